/*
 * Drives a complete two-list chooser, with both list boxes and the four buttons on one form,
 * through clicks, direct calls and the Enter key. After each action the tests compare the texts of
 * both lists, the current row and the enabled state of the buttons. The first test runs a table of
 * selections with moving, copying and vetoing. The others follow one form through a sequence, so
 * each step there depends on the state the previous one left.
 */
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace cardo {

// A form with an available and a chosen list and the four buttons.
class SmartListsForma
{
public:
    // Builds the form in the order the chooser needs: lists and buttons first, then the links,
    // then the items. Each item's object is its text in lower case, so a test can tell whether the
    // object followed the text. The widgets and the chooser are children of forma, which deletes
    // them.
    SmartListsForma()
    {
        auto *layout = new QHBoxLayout(&forma);
        disponibles = new VelaSmartListBox(&forma);
        escogidos = new VelaSmartListBox(&forma);
        layout->addWidget(disponibles);
        for (BotonSmartLists tipo : {BotonSmartLists::bsEscoger, BotonSmartLists::bsRechazar,
                                     BotonSmartLists::bsSubir, BotonSmartLists::bsBajar}) {
            auto *boton = new VelaSmartListsButton(&forma);
            boton->setTipo(tipo);
            botones.push_back(boton);
            layout->addWidget(boton);
        }
        layout->addWidget(escogidos);
        listas = new VelaSmartLists(&forma);
        listas->setListas(disponibles, escogidos);
        for (VelaSmartListsButton *boton : botones) {
            boton->setSmartLists(listas);
        }
        for (const char *texto : {"Uno", "Dos", "Tres", "Cuatro"}) {
            disponibles->agrega(QString::fromLatin1(texto), QString::fromLatin1(texto).toLower());
        }
        // Adding items to the available list does not refresh the buttons, so this call sets their
        // first states. It is also the refresh that collects the buttons, which is why all four
        // must exist by now.
        listas->refrescaBotones();
    }
    static QString textos(const QListWidget *lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i) {
            t.append(lista->item(i)->text());
        }
        return t.join(QLatin1Char(','));
    }
    // One digit per button, 1 for enabled. For example 1000 means that only choosing is possible,
    // as when nothing has been chosen yet.
    QString estados() const
    {
        QString e;
        for (const VelaSmartListsButton *boton : botones) {
            e += boton->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return e; // escoger, rechazar, subir, bajar
    }
    void selecciona(QListWidget *lista, std::initializer_list<int> filas)
    {
        lista->clearSelection();
        for (int f : filas) {
            lista->item(f)->setSelected(true);
            lista->setCurrentRow(f, QItemSelectionModel::Select);
        }
    }

    QWidget forma;
    VelaSmartListBox *disponibles;
    VelaSmartListBox *escogidos;
    std::vector<VelaSmartListsButton *> botones;
    VelaSmartLists *listas;
};

TEST(VelaSmartLists, movesAllSomeAndNone)
{
    // Each row gives the selection mode, whether choosing deletes the original, the selected rows
    // and whether the handler vetoes, followed by the expected texts and button states. In the
    // first case nothing stays available and the last chosen item is selected, so choose and down
    // are off: 0110.
    const struct
    {
        const char *caso;
        bool multiple;
        bool borrar;
        std::vector<int> filas;
        bool veta;
        const char *disponibles;
        const char *escogidos;
        const char *estados;
    } casos[] = {
        {"all moved", true, true, {0, 1, 2, 3}, false, "", "Uno,Dos,Tres,Cuatro", "0110"},
        {"some moved", true, true, {1, 3}, false, "Uno,Tres", "Dos,Cuatro", "1110"},
        {"some copied", true, false, {0, 2}, false, "Uno,Dos,Tres,Cuatro", "Uno,Tres", "1110"},
        {"none selected", false, true, {}, false, "Uno,Dos,Tres,Cuatro", "", "1000"},
        {"all vetoed", true, true, {0, 1}, true, "Uno,Dos,Tres,Cuatro", "", "1000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SmartListsForma f;
        f.listas->borrarAlCopiar = c.borrar;
        // Without this the new items would carry no object, and the check on the object further
        // down would fail.
        f.listas->copiarObjetos = true;
        f.disponibles->setSelectionMode(c.multiple ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::SingleSelection);
        QStringList eventos;
        f.listas->alEscoger = [&](QVariant &objeto, const QString &texto) {
            eventos.append(texto + QLatin1Char('=') + objeto.toString());
            // The chooser sets ok2Move back to true before each item, so the veto has to be
            // repeated in every call.
            if (c.veta) {
                f.listas->ok2Move = false;
            }
        };
        f.disponibles->clearSelection();
        for (int fila : c.filas) {
            f.disponibles->item(fila)->setSelected(true);
        }
        f.botones[0]->click();
        EXPECT_EQ(SmartListsForma::textos(f.disponibles), QString::fromLatin1(c.disponibles));
        EXPECT_EQ(SmartListsForma::textos(f.escogidos), QString::fromLatin1(c.escogidos));
        EXPECT_EQ(f.estados(), QString::fromLatin1(c.estados));
        EXPECT_EQ(eventos.size(), qsizetype(c.filas.size())) << "one event per item, last first";
        // The vetoed case and the one with no selection leave the chosen list empty, so there is
        // no first item to look at.
        if (!c.veta && f.escogidos->count() > 0) {
            EXPECT_EQ(VelaSmartListBox::objeto(f.escogidos->item(0)),
                      QVariant(f.escogidos->item(0)->text().toLower()))
                << "the object travels with its text";
            EXPECT_EQ(f.escogidos->currentRow(), f.escogidos->count() - 1);
        }
    }
}

TEST(VelaSmartLists, rejectsOrdersAndSelects)
{
    SmartListsForma f;
    f.listas->borrarAlCopiar = true;
    QStringList seleccionados;
    f.listas->alSeleccionar = [&](QVariant &, const QString &texto) { seleccionados.append(texto); };
    for (int i = 0; i < 3; ++i) {
        // Each move takes row 0 away, so the same row gives Uno, Dos and Tres in turn.
        f.disponibles->setCurrentRow(0);
        f.listas->escoger();
    }
    EXPECT_EQ(SmartListsForma::textos(f.escogidos), QStringLiteral("Uno,Dos,Tres"));
    EXPECT_EQ(seleccionados.back(), QStringLiteral("Tres"));
    EXPECT_EQ(f.estados(), QStringLiteral("1110")) << "the last chosen item cannot go down";

    // Up on the first and down on the last do nothing and raise nothing.
    int ordenes = 0;
    f.listas->alSubir = [&](QVariant &, const QString &) { ++ordenes; };
    f.listas->alBajar = [&](QVariant &, const QString &) { ++ordenes; };
    // Tres is selected at row 2 of 3, so down has no row to go to; after selecting row 0, up has
    // none either. Both return before their event, and the counter stays at 0.
    f.listas->bajar();
    f.listas->selectEscogido(0);
    f.listas->subir();
    EXPECT_EQ(ordenes, 0);
    // Uno goes from row 0 to row 1 and stays the current item, so a repeated call would move the
    // same item again.
    f.listas->bajar();
    EXPECT_EQ(SmartListsForma::textos(f.escogidos), QStringLiteral("Dos,Uno,Tres"));
    EXPECT_EQ(f.escogidos->currentRow(), 1);
    EXPECT_EQ(ordenes, 1);

    // An index past the end is cut to the last row, here 2, which is Tres. Rejecting it leaves two
    // items, and the selection falls back to row 1.
    f.listas->selectEscogido(99);
    EXPECT_EQ(f.escogidos->currentRow(), 2);
    f.listas->rechazar();
    EXPECT_EQ(SmartListsForma::textos(f.disponibles), QStringLiteral("Cuatro,Tres"))
        << "a rejected item goes to the end, not to its old place";
    EXPECT_EQ(f.escogidos->currentRow(), 1);

    // Enter in the available list with nothing selected chooses its first item.
    f.disponibles->clearSelection();
    f.disponibles->setCurrentRow(-1);
    // The key filter selects row 0, Cuatro, before choosing, and the item is added after Dos and
    // Uno.
    QTest::keyClick(f.disponibles, Qt::Key_Return);
    EXPECT_EQ(SmartListsForma::textos(f.escogidos), QStringLiteral("Dos,Uno,Cuatro"));
}

TEST(VelaSmartLists, copyingTwiceAndRejectingOneCopy)
{
    SmartListsForma f;
    f.listas->borrarAlCopiar = false;
    // The star is added only to the copy, so the two lists can be told apart: the available list
    // keeps Dos while the chosen one receives Dos*.
    f.listas->alCambiarTexto = [](const QVariant &, QString &texto) { texto += QLatin1Char('*'); };
    f.disponibles->setCurrentRow(1);
    f.listas->escoger();
    f.disponibles->setCurrentRow(1);
    f.listas->escoger();
    EXPECT_EQ(SmartListsForma::textos(f.escogidos), QStringLiteral("Dos*,Dos*"));
    // With borrarAlCopiar off the original never left the available list, so rejecting just
    // deletes the selected copy and puts nothing back.
    f.listas->rechazar();
    EXPECT_EQ(SmartListsForma::textos(f.escogidos), QStringLiteral("Dos*"));
    EXPECT_EQ(SmartListsForma::textos(f.disponibles), QStringLiteral("Uno,Dos,Tres,Cuatro"));
    // An empty chosen list: selecting and rejecting do nothing.
    f.listas->rechazar();
    // The call above removed the last copy; this one finds an empty list and returns early.
    f.listas->rechazar();
    f.listas->selectEscogido(0);
    EXPECT_EQ(f.escogidos->count(), 0);
    EXPECT_EQ(f.estados(), QStringLiteral("1000"));
}

} // namespace cardo
