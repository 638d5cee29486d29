/*
 * Checks the free helper functions that the dialogs share: file dialogs and their filters, check
 * lists, enabling of controls, pixel scaling and a percentage combo. No real file dialog opens,
 * because a scope object installs a runner that records each request and gives a fixed reply. The
 * other tests call a helper on widgets that are not shown and compare the state left in them.
 * Check lists are filled from the same fixed list that later translates rows into codes, so both
 * steps must name the same list.
 */
#include "foundation/listas_fijas.h"
#include "foundation/widgets/control_tools.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// Installs a scripted file dialog for one test: it records what each dialog would have shown and
// answers with the given choice.
class ControlToolsDialogScope final
{
public:
    // The runner holds a pointer to this object, which is why the scope can't be copied. The
    // choice is copied into it and answers each dialog; nullopt plays a cancelled one.
    explicit ControlToolsDialogScope(std::optional<QString> choice)
    {
        instalaEjecutorDialogoArchivo([this, choice](const DialogoArchivo &dialogo) {
            m_shown.push_back(dialogo);
            return choice;
        });
    }
    // An empty function replaces the runner, whose pointer would dangle after this. An earlier
    // runner is not put back, so scopes follow one another instead of nesting.
    ~ControlToolsDialogScope() { instalaEjecutorDialogoArchivo({}); }
    ControlToolsDialogScope(const ControlToolsDialogScope &) = delete;
    ControlToolsDialogScope &operator=(const ControlToolsDialogScope &) = delete;
    const std::vector<DialogoArchivo> &shown() const { return m_shown; }

private:
    std::vector<DialogoArchivo> m_shown;
};

TEST(ControlToolsFileDialog, setsUpTheDialogAndReturnsTheChoice)
{
    {
        const ControlToolsDialogScope scope(QStringLiteral("/datos/nuevo.csv"));
        DialogoArchivo dialogo;
        // The given path is split into the starting folder and the proposed name. The empty filter
        // is built from the extension, with a catch-all entry after it.
        EXPECT_EQ(abreDialogoArchivo(dialogo, QStringLiteral("/home/ana/export/empleados.csv"),
                                     QStringLiteral("csv")),
                  QStringLiteral("/datos/nuevo.csv"));
        ASSERT_EQ(scope.shown().size(), 1u);
        const DialogoArchivo &shown = scope.shown()[0];
        EXPECT_EQ(shown.extensionDefault, QStringLiteral("csv"));
        EXPECT_EQ(shown.filtro, QStringLiteral("csv|*.csv|Todos|*.*"));
        EXPECT_EQ(shown.carpeta, QStringLiteral("/home/ana/export"));
        EXPECT_EQ(shown.archivo, QStringLiteral("empleados.csv"));
    }
    {
        const ControlToolsDialogScope scope(std::nullopt);
        DialogoArchivo dialogo;
        dialogo.filtro = QStringLiteral("Texto|*.txt");
        // Cancelling returns the path passed in, and a filter set by the caller is kept.
        EXPECT_EQ(abreDialogoArchivo(dialogo, QStringLiteral("/tmp/a.txt"), QStringLiteral("txt")),
                  QStringLiteral("/tmp/a.txt"));
        EXPECT_EQ(scope.shown().at(0).filtro, QStringLiteral("Texto|*.txt"));
    }
    EXPECT_EQ(filtrosDialogoQt(QStringLiteral("csv|*.csv|Todos|*.*")),
              (QStringList{QStringLiteral("csv (*.csv)"), QStringLiteral("Todos (*.*)")}));
    // Pieces are read in pairs of description and patterns. "Sin patrón" is the third piece and
    // has no partner, so it is dropped.
    EXPECT_EQ(filtrosDialogoQt(QStringLiteral("Hojas|*.xls;*.xlsx|Sin patrón")),
              (QStringList{QStringLiteral("Hojas (*.xls *.xlsx)")}));
    EXPECT_TRUE(filtrosDialogoQt(QString()).isEmpty());
    // A description that already names its patterns is shown once, not with them doubled; one
    // that names other patterns than it filters gets the real ones.
    EXPECT_EQ(filtrosDialogoQt(QStringLiteral("Archivos SUA (*.sua)|*.sua|Todos (*.*)|*.*")),
              (QStringList{QStringLiteral("Archivos SUA (*.sua)"), QStringLiteral("Todos (*.*)")}));
    // The blank after the semicolon does not make the patterns differ, so they appear once.
    EXPECT_EQ(filtrosDialogoQt(QStringLiteral("Hojas (*.xls; *.xlsx)|*.xls;*.xlsx")),
              (QStringList{QStringLiteral("Hojas (*.xls *.xlsx)")}));
    EXPECT_EQ(filtrosDialogoQt(QStringLiteral("Textos (*.txt)|*.txt;*.log")),
              (QStringList{QStringLiteral("Textos (*.txt) (*.txt *.log)")}));
}

struct ControlToolsCheckKit
{
    // An item built with the list as its parent is appended to it, so rows keep the order of the
    // texts.
    static void fill(QListWidget &lista, ListasFijas listaFija)
    {
        QStringList texts;
        llenaListaFija(listaFija, texts);
        for (const QString &text : texts) {
            auto *item = new QListWidgetItem(text, &lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box for an item only once it has a check state; the flag alone is
            // not enough.
            item->setCheckState(Qt::Unchecked);
        }
    }
};

TEST(ControlToolsCheckList, codesOfCheckedItems)
{
    QListWidget meses;
    ControlToolsCheckKit::fill(meses, ListasFijas::lfMeses);
    ASSERT_EQ(meses.count(), 12);
    EXPECT_EQ(listaChecksMarcados(meses, ListasFijas::lfMeses), QString());
    meses.item(0)->setCheckState(Qt::Checked);
    meses.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(listaChecksMarcados(meses, ListasFijas::lfMeses), QStringLiteral("1,3"));

    // Exactly the listed codes: 1 must not match 11 or 12, and earlier checks go.
    marcaListaChecks(meses, QStringLiteral("11, 2,12"), ListasFijas::lfMeses);
    // Codes come back in row order, whatever the order in the marked text.
    EXPECT_EQ(listaChecksMarcados(meses, ListasFijas::lfMeses), QStringLiteral("2,11,12"));
    marcaListaChecks(meses, QString(), ListasFijas::lfMeses);
    EXPECT_EQ(listaChecksMarcados(meses, ListasFijas::lfMeses), QString());

    QListWidget tipos;
    // Here row 0 holds code 0, while for the months it holds code 1, so a code can't be worked out
    // from the row number alone.
    ControlToolsCheckKit::fill(tipos, ListasFijas::lfStatusPeriodo);
    ASSERT_GT(tipos.count(), 2);
    marcaListaChecks(tipos, QStringLiteral("0,2"), ListasFijas::lfStatusPeriodo);
    EXPECT_EQ(tipos.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(tipos.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(listaChecksMarcados(tipos, ListasFijas::lfStatusPeriodo), QStringLiteral("0,2"));
}

TEST(ControlToolsEnabling, groupsAndLabels)
{
    QWidget panel;
    auto *label = new QLabel(QStringLiteral("Nombre:"), &panel);
    auto *edit = new QLineEdit(&panel);
    // Declared after its parent, so it is destroyed first and leaves the panel before the panel
    // deletes its children.
    QWidget inner(&panel);
    auto *grandChild = new QLineEdit(&inner);
    grandChild->setEnabled(true);
    habilitaControles(panel, false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(inner.isEnabled());
    // isEnabled() would be false here, since the parent is disabled.
    EXPECT_TRUE(grandChild->isEnabledTo(&inner)); // only direct children are switched
    EXPECT_TRUE(panel.isEnabled());
    habilitaControles(panel, true);
    EXPECT_TRUE(edit->isEnabled());

    habilitaControlYEtiqueta(*edit, label, false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    habilitaControlYEtiqueta(*edit, nullptr, true);
    EXPECT_TRUE(edit->isEnabled());
    edit->hide();
    // The hidden edit is enabled all the same, but its label stays disabled.
    habilitaControlYEtiqueta(*edit, label, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(label->isEnabled());
}

TEST(ControlToolsScaling, pixelsByResolution)
{
    // Pixels are scaled by dpi / 96 and cut towards zero: 7 at 120 gives 8.75, so 8, and -7 gives
    // -8. A dpi of zero or less leaves the number alone, and 4000000000 is held at the largest
    // int.
    const struct
    {
        int pixeles;
        double dpi;
        int result;
    } cases[] = {
        {100, 96.0, 100}, {100, 120.0, 125}, {10, 144.0, 15},  {7, 120.0, 8},
        {-7, 120.0, -8},  {100, 0.0, 100},   {100, -1.0, 100}, {2000000000, 192.0, 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pixeles);
        EXPECT_EQ(escalaPixeles(c.pixeles, c.dpi), c.result);
    }
    EXPECT_GE(escalaPixeles(96), 1);
}

TEST(ControlToolsPercentages, fillsTheFourChoices)
{
    QComboBox combo;
    // This entry must be gone afterwards, or the count would be 5.
    combo.addItem(QStringLiteral("viejo"));
    llenaOpcionesPorcentaje(combo);
    ASSERT_EQ(combo.count(), 4);
    const struct
    {
        const char *text;
        int value;
    } items[] = {{"Ninguna", 0}, {"20", 20}, {"25", 25}, {"30", 30}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo.itemText(i), QString::fromLatin1(items[i].text));
        EXPECT_EQ(combo.itemData(i).toInt(), items[i].value);
    }
}

} // namespace cardo
