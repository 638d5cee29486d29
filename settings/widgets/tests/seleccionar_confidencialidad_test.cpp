#include "settings/widgets/seleccionar_confidencialidad.h"

#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

struct SeleccionarConfidenPrueba
{
    static QStringList valores()
    {
        return {QStringLiteral("A=Administración"), QStringLiteral("D=Dirección"),
                QStringLiteral("O=Operación"), QStringLiteral("S=Sindicalizados")};
    }

    // Each item as "x" (ticked) or "-", and "!" after it when it cannot be changed.
    static QString marcas(const SeleccionarConfidencialidad &d)
    {
        QString texto;
        for (int i = 0; i < d.lista()->count(); ++i) {
            const QListWidgetItem *item = d.lista()->item(i);
            texto += item->checkState() == Qt::Checked ? u'x' : u'-';
            if (!(item->flags() & Qt::ItemIsEnabled)) {
                texto += u'!';
            }
        }
        return texto;
    }

    // A click on the check box of an item, as the user ticks it.
    static void marca(SeleccionarConfidencialidad &d, int fila)
    {
        QListWidget *lista = d.lista();
        QStyleOptionViewItem opcion;
        opcion.initFrom(lista);
        opcion.rect = lista->visualItemRect(lista->item(fila));
        opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect caja =
            lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, lista);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caja.center());
    }
};

// The record's levels are ticked; for a catalogue record only the company's levels can change,
// every level when the company has none; a company's own levels are never restricted.
TEST(SeleccionarConfidencialidad, ticksTheRecordsLevelsAndRestrictsToTheCompanys)
{
    const struct
    {
        const char *actuales;
        bool catalogo;
        const char *empresa;
        const char *marcas;
    } casos[] = {
        {"", true, "", "----"},
        {"  ", true, "A,O", "--!--!"},
        {"D,S", true, "", "-x-x"},
        {" s , a ", true, " A , O ", "x-!-x!"},
        {"D", true, "A,O", "-x!--!"},
        // A company's levels: the company list counts for nothing.
        {"D", false, "A", "-x--"},
        {"\"O\",Z", false, "", "--x-"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.actuales) + " / " + c.empresa);
        SeleccionarConfidencialidad d;
        d.preparaLista(QString::fromLatin1(c.actuales), SeleccionarConfidenPrueba::valores(), c.catalogo,
                       QString::fromLatin1(c.empresa));
        EXPECT_EQ(SeleccionarConfidenPrueba::marcas(d), QString::fromLatin1(c.marcas));
    }
}

// OK gives the ticked codes in the order of the lines, whatever the order of the clicks; Cancelar
// gives back the record's levels exactly as they came.
TEST(SeleccionarConfidencialidad, okGivesTheTickedCodesInOrderAndCancelTheRecordsLevels)
{
    SeleccionarConfidencialidad d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccione Confidencialidad"));
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &s = static_cast<SeleccionarConfidencialidad &>(form);
            s.show();
            SeleccionarConfidenPrueba::marca(s, 3);
            SeleccionarConfidenPrueba::marca(s, 0);
            SeleccionarConfidenPrueba::marca(s, 1);
            EXPECT_EQ(SeleccionarConfidenPrueba::marcas(s), QStringLiteral("xx-x"));
            testing::capturaSiSePide(&s, QStringLiteral("SeleccionarConfidencialidad"));
            s.ok()->click();
        });
        EXPECT_EQ(d.getConfidencialidad(QString(), SeleccionarConfidenPrueba::valores(), true, QString()),
                  QStringLiteral("A,D,S"));
    }
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &s = static_cast<SeleccionarConfidencialidad &>(form);
            SeleccionarConfidenPrueba::marca(s, 1);
            s.cancelar()->click();
        });
        EXPECT_EQ(d.getConfidencialidad(QStringLiteral(" S , a"), SeleccionarConfidenPrueba::valores(), true,
                                        QString()),
                  QStringLiteral(" S , a"));
    }
    // Unticking every level gives the empty text: every level applies.
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &s = static_cast<SeleccionarConfidencialidad &>(form);
            s.show();
            SeleccionarConfidenPrueba::marca(s, 2);
            s.ok()->click();
        });
        EXPECT_EQ(
            d.getConfidencialidad(QStringLiteral("O"), SeleccionarConfidenPrueba::valores(), true, QString()),
            QString());
    }
}

// A level outside the company's cannot be ticked or unticked, and a level of the record that
// the company does not cover stays in the result.
TEST(SeleccionarConfidencialidad, theSessionsConfidentialityLimitsWhatChanges)
{
    ModalScript forms;
    forms.answer([](QDialog &form) {
        auto &s = static_cast<SeleccionarConfidencialidad &>(form);
        s.show();
        SeleccionarConfidenPrueba::marca(s, 1); // Dirección: not the company's
        SeleccionarConfidenPrueba::marca(s, 3); // Sindicalizados: not the company's, ticked
        SeleccionarConfidenPrueba::marca(s, 2);
        EXPECT_EQ(SeleccionarConfidenPrueba::marcas(s), QStringLiteral("-!-!xx!"));
        s.ok()->click();
    });
    SeleccionarConfidencialidad d;
    EXPECT_EQ(d.getConfidencialidad(QStringLiteral("S"), SeleccionarConfidenPrueba::valores(), true,
                                    QStringLiteral("O")),
              QStringLiteral("O,S"));
}

} // namespace cardo
