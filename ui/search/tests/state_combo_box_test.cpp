/*
 * Checks StateComboBox in two roles: as a fixed or custom list whose rows map to an index or a
 * key, and as an editable combo that checks typed numbers. The list tests work on a bare widget.
 * The editable test needs real focus changes and an Enter key, so it runs a modal dialog through
 * ModalScript, collects what happened in local lists and compares them once the dialog has closed.
 */
#include "ui/search/state_combo_box.h"

#include "foundation/error.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace cardo {

TEST(StateComboBox, aMonthComboGivesTheIndexFromItsOffset)
{
    StateComboBox meses;
    meses.offset = 1;
    meses.setListaFija(ListasFijas::lfMeses);
    ASSERT_EQ(meses.count(), 12);
    // Marzo is at row 2, and offset 1 makes its index 3. setIndice takes the offset off again: 13
    // asks for row 12, past the last row 11, and leaves nothing selected, while 12 gives row 11.
    meses.setCurrentIndex(meses.findText(QStringLiteral("Marzo")));
    EXPECT_EQ(meses.indice(), 3);
    meses.setIndice(13);
    EXPECT_EQ(meses.currentIndex(), -1);
    meses.setIndice(12);
    EXPECT_EQ(meses.currentText(), QStringLiteral("Diciembre"));
    EXPECT_THROW(meses.llave(), Error) << "a fixed list without hidden blanks has no key list";
}

TEST(StateComboBox, hidingBlanksKeepsEachItemsCode)
{
    StateComboBox combo;
    combo.esconderVacios = true;
    combo.setListaFija(ListasFijas::lfMeses);
    EXPECT_EQ(combo.llaves(1), QStringLiteral("1"));
    // The month keys start at 0, so key 2 is the third month.
    combo.setLlave(QStringLiteral("2"));
    EXPECT_EQ(combo.descripcion(), QStringLiteral("Marzo"));
    StateComboBox lista;
    lista.setLista({QStringLiteral("A=Uno"), QStringLiteral("B=Dos")});
    lista.setLlave(QStringLiteral("B"));
    EXPECT_EQ(lista.currentText(), QStringLiteral("Dos"));
    lista.setLlave(QStringLiteral("Z"));
    EXPECT_EQ(lista.currentText(), QStringLiteral("Dos")) << "an unknown key changes nothing";
}

// Holds the combo under test and a second field whose only use is to take the focus away from it.
class StateComboDialogo final : public VelaDlgModal
{
public:
    StateComboDialogo()
    {
        auto *layout = new QVBoxLayout(areaCliente());
        combo = new StateComboBox(areaCliente());
        combo->setEditable(true);
        combo->offset = 1994;
        combo->maxItems = 2;
        otro = new QLineEdit(areaCliente());
        layout->addWidget(combo);
        layout->addWidget(otro);
    }
    StateComboBox *combo;
    QLineEdit *otro;
};

TEST(StateComboBox, anEditableYearComboValidatesTypedValuesAndKeepsAHistory)
{
    ModalScript script;
    QStringList validados;
    QStringList historia;
    script.answer([&](QDialog &dialogo) {
        auto &d = static_cast<StateComboDialogo &>(dialogo);
        d.combo->onLookUp = [&](bool &ok) {
            validados.append(d.combo->currentText());
            ok = d.combo->valorEntero() != 1999;
        };
        // Types a value as a user would. Selecting all first makes the new text replace the old,
        // and moving the focus to the other field makes the combo validate. Events are processed
        // after each focus change so that it takes effect before the next step.
        const auto escribe = [&](const char *texto) {
            d.combo->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            d.combo->lineEdit()->selectAll();
            QTest::keyClicks(d.combo->lineEdit(), QString::fromLatin1(texto));
            d.otro->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        };
        escribe("2020");
        escribe("0");
        escribe("abc");
        escribe("1999");
        escribe("2021");
        escribe("2020");
        escribe("2022");
        // With room for 2 items the accepted values give 2020, then 2021 2020, then 2020 2021,
        // then 2022 2020. The list is read before 2023 is typed, so 2023 appears only among the
        // validated values.
        for (int i = 0; i < d.combo->count(); ++i) {
            historia.append(d.combo->itemText(i));
        }
        // Enter in the combo validates and does not close the dialog.
        d.combo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        d.combo->lineEdit()->selectAll();
        QTest::keyClicks(d.combo->lineEdit(), QStringLiteral("2023"));
        QTest::keyClick(d.combo, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Ends the modal loop; without it ejecutaModal would not return to the checks below.
        d.cancelar()->click();
    });
    StateComboDialogo dialogo;
    ejecutaModal(dialogo);
    EXPECT_EQ(validados,
              (QStringList{QStringLiteral("2020"), QStringLiteral("1999"), QStringLiteral("2021"),
                           QStringLiteral("2020"), QStringLiteral("2022"), QStringLiteral("2023")}))
        << "0 and letters never reach the handler";
    EXPECT_EQ(historia, (QStringList{QStringLiteral("2022"), QStringLiteral("2020")}))
        << "most recent first, without duplicates, at most maxItems; a rejected value stays out";
}

} // namespace cardo
