/*
 * Tests the shell's tree search, group search, navigation tree repaints, access-rights search,
 * group pictures, database update prompt and active year limits, each on small widgets or data
 * built in place. Dialogs that block are driven by queuing a lambda in ModalScript before the call
 * that opens them; message boxes are captured by DialogScript and read back through shown(). The
 * searches remember how far they got between calls, so the tree fixture resets that state in SetUp
 * and the order of calls inside a test matters. Table-driven cases run in one loop, and
 * SCOPED_TRACE names the failing row.
 */
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "sistema/widgets/actualiza_bd_confirma.h"
#include "shell/arbol_navegacion.h"
#include "shell/banda_valores_activos.h"
#include "shell/busca_arbol.h"
#include "shell/busqueda_arbol.h"
#include "shell/busqueda_derechos_acceso.h"
#include "shell/imagenes_grupos.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBox>
#include <QVBoxLayout>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// A tree of captions given as "level caption" lines.
class ShellHerramientasArbolTest : public ::testing::Test
{
protected:
    // The searches keep their position and count outside the tree, reachable through
    // estadoBusquedaArbol(), so both are reset before each test; otherwise a search for the same
    // text could go on from where the previous test stopped.
    void SetUp() override
    {
        inicializaBusquedaArbol();
        inicializaBusquedaGrupo();
        llena(arbol,
              {"0 Empleados", "1 Nómina", "2 Ahorros", "0 Nóminas", "1 Datos", "2 Pre-Nómina", "0 Tablas"});
    }

    // Builds the tree from lines in depth-first order. ultimos holds the path to the last item,
    // one entry per level, so its last entry is the parent of the next one. A line may go down by
    // one level at most: a skipped level would leave a null entry as the parent, and the item
    // would not be in the tree.
    static void llena(QTreeWidget &tree, std::initializer_list<const char *> lineas)
    {
        std::vector<QTreeWidgetItem *> ultimos;
        for (const char *linea : lineas) {
            const QString texto = QString::fromUtf8(linea);
            const int nivel = texto.section(u' ', 0, 0).toInt();
            // Cutting the path to the line's level drops the siblings and their descendants. With
            // "2 Ahorros" the path keeps Empleados and Nómina, so Nómina is the parent; the
            // following "0 Nóminas" empties it and makes a top-level item.
            ultimos.resize(std::size_t(nivel));
            auto *item = nivel == 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(ultimos.back());
            // Takes everything after the first space, so a caption may have spaces of its own.
            item->setText(0, texto.section(u' ', 1));
            ultimos.push_back(item);
        }
        tree.expandAll();
    }

    // Gives an empty string when nothing is selected, which lets the tests compare "no selection"
    // like any other caption.
    static QString actual(const QTreeWidget &tree)
    {
        return tree.currentItem() ? tree.currentItem()->text(0) : QString();
    }

    QTreeWidget arbol;
};

TEST_F(ShellHerramientasArbolTest, findsEveryMatchInTreeOrderThenSaysOtraAndStartsOver)
{
    DialogScript boxes;
    boxes.answer(mrOk);
    // Lower case without accents finds the captions with them.
    const char *esperados[] = {"Nómina", "Nóminas", "Pre-Nómina"};
    // Each call with the same text goes on from the last match. The order is that of the tree read
    // from top to bottom, so the child Nómina comes before the top-level Nóminas; the latter
    // matches because the text may be any part of the caption.
    for (const char *esperado : esperados) {
        ASSERT_TRUE(buscaNodoArbol(&arbol, QStringLiteral("Arbol Usuario"), QStringLiteral("nomina")));
        EXPECT_EQ(actual(arbol), QString::fromUtf8(esperado));
    }
    // Three finds are counted when the fourth search fails. That failure is what brings up the
    // box, whose wording says "otra" because there were matches before; compare "ninguna" in the
    // next test.
    EXPECT_EQ(estadoBusquedaArbol().contadorBusquedaArbol, 3);
    EXPECT_FALSE(buscaNodoArbol(&arbol, QStringLiteral("Arbol Usuario"), QStringLiteral("nomina")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtInformation);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Arbol Usuario"));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QStringLiteral("No hay otra Forma que contenga la palabra \r\n< NOMINA >"));
    // The next search with the same text starts at the top again.
    ASSERT_TRUE(buscaNodoArbol(&arbol, QStringLiteral("Arbol Usuario"), QStringLiteral("nomina")));
    EXPECT_EQ(actual(arbol), QStringLiteral("Nómina"));
    // Another text starts at the first node, whatever is selected.
    ASSERT_TRUE(buscaNodoArbol(&arbol, QStringLiteral("Arbol Usuario"), QStringLiteral("EMPLE")));
    EXPECT_EQ(actual(arbol), QStringLiteral("Empleados"));
}

TEST_F(ShellHerramientasArbolTest, aSearchWithoutAnyMatchSaysNingunaAndAnEmptyTreeSaysNothing)
{
    DialogScript boxes;
    // One answer is queued for the one box expected here. The later calls must leave the count of
    // boxes at 1.
    boxes.answer(mrOk);
    EXPECT_FALSE(buscaNodoArbol(&arbol, QStringLiteral("Arbol Sistema"), QStringLiteral("Caseta")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QStringLiteral("No hay ninguna Forma que contenga la palabra \r\n< CASETA >"));
    QTreeWidget vacio;
    // An empty tree has nothing to search, so both searches answer false without a box, the group
    // one even with a null tool box.
    EXPECT_FALSE(buscaNodoArbol(&vacio, QStringLiteral("x"), QStringLiteral("a")));
    EXPECT_FALSE(buscaNodoGrupo(nullptr, 0, &vacio, QStringLiteral("a")));
    EXPECT_EQ(boxes.shown().size(), 1u);
    // A found group never shows a box; a failed one quotes the normalised text.
    avisaNoEncontrado(true, QStringLiteral("Explorador de Formas"), QStringLiteral("x"));
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ShellHerramientasArbolTest, groupSearchesActivateTheGroupAndSelectOnlyInAnExpandedOne)
{
    // The tool box takes over the pages given to addItem, so the trees made with new are deleted
    // with it.
    QToolBox barra;
    auto *otro = new QTreeWidget;
    llena(*otro, {"0 Kardex"});
    auto *propio = new QTreeWidget;
    llena(*propio, {"0 Empleados", "1 Nómina", "0 Nóminas"});
    barra.addItem(otro, QStringLiteral("Expediente"));
    barra.addItem(propio, QStringLiteral("Nóminas"));
    barra.setCurrentIndex(0);

    // Group 0 is "Expediente", which does not contain the text; 5 and -1 lie outside the two pages
    // and must give false rather than reach a page.
    const struct
    {
        int grupo;
        const char *texto;
        bool esperado;
    } grupos[] = {
        {1, "nominas", true}, {1, "NÓM", true}, {0, "nomina", false}, {5, "x", false}, {-1, "x", false}};
    // Normalising drops the accents, turns letters to upper case and changes the opening question
    // mark into a plain one. This is why "NÓM" and "nominas" both match the caption "Nóminas".
    EXPECT_EQ(normalizaBusqueda(QStringLiteral("Árbol Clásico ¿Área?")),
              QStringLiteral("ARBOL CLASICO ?AREA?"));
    for (const auto &c : grupos) {
        SCOPED_TRACE(c.texto);
        // Back to page 0 before each case, so that a page changed by the previous case can't pass
        // for a result of this one.
        barra.setCurrentIndex(0);
        EXPECT_EQ(buscaGrupo(&barra, c.grupo, QString::fromUtf8(c.texto)), c.esperado);
        EXPECT_EQ(barra.currentIndex(), c.esperado ? c.grupo : 0);
    }

    // Collapsed: the group becomes the active one, nothing is selected, and the answer is true.
    barra.setCurrentIndex(0);
    // Collapsed refers to the page of the tool box, not to the nodes, which llena has already
    // expanded. Page 0 is the current one, so this call only brings page 1 forward.
    EXPECT_TRUE(buscaNodoGrupo(&barra, 1, propio, QStringLiteral("nomina")));
    EXPECT_EQ(barra.currentIndex(), 1);
    EXPECT_EQ(propio->currentItem(), nullptr);
    // Expanded: the next matches are selected one by one.
    inicializaBusquedaArbol();
    // Page 1 is now the current one, so the same call searches the tree. It has two matches, and
    // the third call therefore gives false.
    ASSERT_TRUE(buscaNodoGrupo(&barra, 1, propio, QStringLiteral("nomina")));
    EXPECT_EQ(actual(*propio), QStringLiteral("Nómina"));
    ASSERT_TRUE(buscaNodoGrupo(&barra, 1, propio, QStringLiteral("nomina")));
    EXPECT_EQ(actual(*propio), QStringLiteral("Nóminas"));
    EXPECT_FALSE(buscaNodoGrupo(&barra, 1, propio, QStringLiteral("nomina")));
}

TEST_F(ShellHerramientasArbolTest, theTreeSearchDialogWalksTheMatchesWithSiguiente)
{
    DialogScript boxes;
    ModalScript forms;
    QStringList vistos;
    // The lambda is queued first because muestraBusquedaArbol doesn't return until the dialog
    // closes; the clicks happen while it is running.
    forms.answer([&](QDialog &form) {
        auto *dialogo = qobject_cast<BuscaArbol *>(&form);
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Búsqueda en Árbol"));
        EXPECT_EQ(dialogo->siguiente()->text(), QStringLiteral("&Siguiente"));
        EXPECT_TRUE(dialogo->siguiente()->isDefault());
        EXPECT_EQ(dialogo->salir()->text(), QStringLiteral("   &Salir"));
        // A blank text searches nothing.
        dialogo->nodo()->setText(QStringLiteral("  "));
        dialogo->siguiente()->click();
        vistos.append(actual(arbol));
        dialogo->nodo()->setText(QStringLiteral("nóminas"));
        dialogo->siguiente()->click();
        vistos.append(actual(arbol));
        dialogo->nodo()->setText(QStringLiteral("datos"));
        dialogo->siguiente()->click();
        vistos.append(actual(arbol));
        // The searched text is left selected, so the next word typed replaces it.
        EXPECT_EQ(dialogo->nodo()->selectedText(), QStringLiteral("datos"));
        testing::capturaSiSePide(dialogo, QStringLiteral("shell_busca_arbol"));
        dialogo->salir()->click();
    });
    muestraBusquedaArbol(&arbol, QStringLiteral("Arbol Sistema"));
    // The first entry is empty because the blank text selected nothing. The other two are found
    // one after the other, and no search failed, so no box was shown.
    EXPECT_EQ(vistos, (QStringList{QString(), QStringLiteral("Nóminas"), QStringLiteral("Datos")}));
    EXPECT_TRUE(boxes.shown().empty());
}

// The paints of a widget.
class ShellCuentaPintadas final : public QObject
{
public:
    int pintadas = 0;

protected:
    // Counts the paint events and returns false, so the widget still receives every event and
    // paints as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        pintadas += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST(ShellArbolNavegacion, aChangeOfTheActiveWindowRepaintsItOnlyWhenItChangesItsLook)
{
    const struct
    {
        const char *caso;
        bool otroColorInactivo;
        int pintadas; // one for the other window made active, one for its own made active again
    } cases[] = {
        {"the same colours for both states", false, 0},
        {"a highlight of its own when inactive", true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        QWidget ventana;
        auto *layout = new QVBoxLayout(&ventana);
        auto *edit = new QLineEdit(&ventana);
        auto *arbol = new ArbolNavegacion(&ventana);
        layout->addWidget(edit);
        layout->addWidget(arbol);
        auto *item = new QTreeWidgetItem(arbol, {QStringLiteral("Empleados")});
        new QTreeWidgetItem(item, {QStringLiteral("Datos")});
        arbol->expandAll();
        arbol->setCurrentItem(item);
        // Changes the highlight of the inactive state alone. The tree then looks different in an
        // active and an inactive window, which is what makes a repaint necessary.
        if (c.otroColorInactivo) {
            QPalette paleta = arbol->palette();
            paleta.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
            arbol->setPalette(paleta);
        }
        QWidget otra;
        ventana.show();
        otra.show();
        QApplication::setActiveWindow(&ventana);
        // The focus stays in the edit so that the tree neither gains nor loses it as the windows
        // change; a focus change would repaint the tree by itself and spoil the count.
        edit->setFocus();
        // The paints caused by showing the windows are flushed here, before the filter is
        // installed, so the count starts at zero with nothing pending.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        ShellCuentaPintadas cuenta;
        // An item view paints on its viewport, so the filter goes there and not on the tree
        // itself.
        arbol->viewport()->installEventFilter(&cuenta);
        for (QWidget *activa : {&otra, &ventana}) {
            QApplication::setActiveWindow(activa);
            // Pending updates are delivered after each activation. Without this, the repaints of
            // both changes could merge into one and the second case would count 1 instead of 2.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        EXPECT_EQ(cuenta.pintadas, c.pintadas);
        EXPECT_TRUE(ventana.isActiveWindow());
    }
}

// The access-rights tree as the search of rights sees it.
class ShellDerechosAccesoTest : public ::testing::Test
{
protected:
    // The data sets share global state, so it is cleared before the test and again in TearDown.
    // The fields must all be added before createTempDataset builds the set from them.
    void SetUp() override
    {
        VelaClientDataSet::limpiaGlobales();
        arbolDerechos.setLookupName(QStringLiteral("Derechos de Acceso"));
        arbolDerechos.setLookupKeyField(QStringLiteral("AA_CODIGO"));
        arbolDerechos.setLookupDescriptionField(QStringLiteral("AA_DESCRIP"));
        arbolDerechos.setLookupActivoField(QStringLiteral("AA_ACTIVO"));
        for (const char *campo :
             {"AA_CODIGO", "AA_OTRO", "AA_DESCRIP", "AX_NUMERO", "MO_NOMBRE", "AA_SOURCE", "AA_ACTIVO"}) {
            arbolDerechos.addStringField(QString::fromLatin1(campo), 30);
        }
        arbolDerechos.createTempDataset();
        const char *filas[][6] = {{"10", "x", "Kardex", "14", "Recursos", "Empleados"},
                                  {"20", "y", "Nómina", "23", "Nómina", "Periodos"}};
        for (const auto &f : filas) {
            arbolDerechos.append();
            // i advances with the list of names, so the values in filas must follow the same
            // order. AA_ACTIVO is not in that list and gets no value.
            int i = 0;
            for (const char *campo :
                 {"AA_CODIGO", "AA_OTRO", "AA_DESCRIP", "AX_NUMERO", "MO_NOMBRE", "AA_SOURCE"}) {
                arbolDerechos.field(QString::fromLatin1(campo)).setAsString(QString::fromUtf8(f[i++]));
            }
            arbolDerechos.post();
        }
        // Appending leaves the cursor on the last row; the test starts from the first.
        arbolDerechos.first();
    }
    void TearDown() override { VelaClientDataSet::limpiaGlobales(); }

    VelaLookupDataSet arbolDerechos;
};

TEST_F(ShellDerechosAccesoTest, showsFourColumnsInOrderAndGivesTheChosenRight)
{
    QString codigo = QStringLiteral("10");
    QString descripcion = QStringLiteral("sin cambio");
    {
        // The block ends this script before the second one is created further down.
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *dialogo = qobject_cast<BusquedaDerechosAcceso *>(&form);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Búsqueda de Derechos de Acceso"));
            EXPECT_TRUE(dialogo->mostrarActivos()->isHidden());
            // Checks the grid's model for consistency for as long as the lambda runs.
            QAbstractItemModelTester tester(dialogo->grid()->model());
            QHeaderView *header = dialogo->grid()->horizontalHeader();
            QStringList titulos;
            // Walks the columns by visual position and converts each to its logical index, so the
            // titles come out as the user sees them, with hidden columns left out.
            for (int v = 0; v < header->count(); ++v) {
                const int logico = header->logicalIndex(v);
                if (!dialogo->grid()->isColumnHidden(logico)) {
                    titulos.append(dialogo->grid()->model()->headerData(logico, Qt::Horizontal).toString());
                }
            }
            EXPECT_EQ(titulos.join(u'|'), QStringLiteral("Derechos sobre|Módulo|Derecho|Descripción"));
            testing::capturaSiSePide(dialogo, QStringLiteral("shell_busca_derechos"));
            // Row 1 is the second right, code 20, while codigo came in as 10; the change proves
            // that the choice was written back.
            dialogo->grid()->setCurrentIndex(dialogo->grid()->model()->index(1, 0));
            dialogo->ok()->click();
        });
        EXPECT_TRUE(buscaDerechoAcceso(arbolDerechos, codigo, descripcion));
    }
    EXPECT_EQ(codigo, QStringLiteral("20"));
    EXPECT_EQ(descripcion, QStringLiteral("Nómina"));
    // The captions of the fields are the data set's again once the dialog is gone.
    EXPECT_EQ(arbolDerechos.field(QStringLiteral("AX_NUMERO")).displayLabel(), QStringLiteral("AX_NUMERO"));

    ModalScript forms;
    // A cancelled search gives false and leaves both strings as the previous choice set them.
    forms.answer([](QDialog &form) { form.reject(); });
    EXPECT_FALSE(buscaDerechoAcceso(arbolDerechos, codigo, descripcion));
    EXPECT_EQ(codigo, QStringLiteral("20"));
    EXPECT_EQ(descripcion, QStringLiteral("Nómina"));
}

TEST(ShellImagenesGrupos, picturesFollowTheCaptionsAndTheRightsTest)
{
    const struct
    {
        const char *captions;
        bool empresa;
        bool derechos;
        const char *resultado; // captions after, then the pictures
    } casos[] = {
        {"Empleados|Nóminas|Sistema|Árbol Clásico", true, true,
         "Empleados|Nóminas|Sistema|Árbol Clásico 1,3,9,10"},
        {"Tablas|Árbol Clásico", true, false, "Tablas|No tiene derechos 12,10"},
        {"Árbol Clásico", true, false, "No tiene derechos 12"},
        {"Sistema", true, true, "Sistema 0"},
        {"Mi Árbol|Empleados|Tablas", true, true, "Mi Árbol|Empleados|Tablas 0,1,8"},
        {"Sistema", false, true, "Sistema 9"},
        {"", false, true, " "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.captions);
        // Empty parts are skipped, so the empty caption gives an empty list and the expected
        // result is just the separating space.
        QStringList captions = QString::fromUtf8(c.captions).split(u'|', Qt::SkipEmptyParts);
        // calcula may also change the captions it is given. In the cases without rights the last
        // caption becomes "No tiene derechos" and the first picture is 12; with a single group
        // both fall on it.
        const std::vector<int> imagenes = ImagenesGrupos::calcula(captions, c.empresa, c.derechos);
        QStringList numeros;
        for (const int i : imagenes) {
            numeros.append(QString::number(i));
        }
        EXPECT_EQ(captions.join(u'|') + u' ' + numeros.join(u','), QString::fromUtf8(c.resultado));
    }
    QToolBox barra;
    barra.addItem(new QWidget, QStringLiteral("Tablas"));
    barra.addItem(new QWidget, QStringLiteral("Árbol Clásico"));
    ImagenesGrupos::llenaOpcionesGrupos(barra, true, false);
    EXPECT_EQ(barra.itemText(1), QStringLiteral("No tiene derechos"));
    // The picture's number is kept as a property of the page's widget, where it can be read back;
    // the icon itself can't be compared with a number.
    EXPECT_EQ(barra.widget(0)->property("imagenGrupo").toInt(), 12);
    EXPECT_FALSE(barra.itemIcon(0).isNull());
    EXPECT_TRUE(ImagenesGrupos::icono(13).isNull());
}

TEST(ShellActualizaBD, offersTheOptionsTheUserMayTakeAndAnswersTheChosenOne)
{
    EXPECT_EQ(ActualizaBDConfirma::mensaje(410, 455),
              QStringLiteral(
                  "La Base de Datos asociada a la empresa que desea ingresar no cuenta con la estructura "
                  "requerida para la versión de Sistema CARDO instalada.\n\nSe requiere actualizar la "
                  "estructura de la Base de Datos de 410 a 455.\n\nSeleccione una opción para continuar:"));
    const struct
    {
        bool actualizar;
        bool configurar;
        // The word is either one of the two special ways of leaving the dialog or the object name
        // of the radio button to check.
        const char *marcar; // nullptr: the preselected one; "cerrar": closed without OK
        ActualizaBDConfirma::Opcion esperada;
    } casos[] = {
        {true, false, nullptr, ActualizaBDConfirma::kActualizar},
        {false, false, nullptr, ActualizaBDConfirma::kContinuar},
        {false, true, "rbConfigurar", ActualizaBDConfirma::kConfigurarSistema},
        {false, true, "rbOtraEmpresa", ActualizaBDConfirma::kSeleccionarOtra},
        {true, true, "cerrar", ActualizaBDConfirma::kSeleccionarOtra},
        // Escape presses "Continuar": the option checked is the answer.
        {false, true, "escape", ActualizaBDConfirma::kContinuar},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.marcar ? c.marcar : "preseleccion");
        ActualizaBDConfirma::Datos datos;
        datos.empresa = QStringLiteral("Demo");
        datos.versionDatos = 410;
        datos.ultimaVersion = 455;
        datos.puedeActualizar = c.actualizar;
        datos.puedeConfigurar = c.configurar;
        datos.hintActualizar = QStringLiteral("no");
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *dialogo = qobject_cast<ActualizaBDConfirma *>(&form);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Advertencia"));
            EXPECT_EQ(dialogo->ok()->text(), QStringLiteral("Continuar"));
            EXPECT_EQ(dialogo->actualizar()->isEnabled(), c.actualizar);
            EXPECT_EQ(dialogo->configurar()->isEnabled(), c.configurar);
            // The update is preselected when the user may do it, otherwise "Continuar" is. Being
            // allowed to configure doesn't change the preselection.
            EXPECT_EQ(dialogo->actualizar()->isChecked(), c.actualizar);
            EXPECT_EQ(dialogo->continuar()->isChecked(), !c.actualizar);
            testing::capturaSiSePide(dialogo, QStringLiteral("shell_actualiza_bd"));
            // Wrapped in QByteArray to compare the text; two plain char pointers would compare
            // addresses.
            if (c.marcar != nullptr && QByteArray(c.marcar) == "cerrar") {
                // Closing without OK answers kSeleccionarOtra, even though this case has the
                // update allowed and preselected.
                dialogo->reject();
                return;
            }
            if (c.marcar != nullptr && QByteArray(c.marcar) == "escape") {
                // The key goes through the dialog's own key handling, unlike the direct reject()
                // above, and so the two cases end in different answers.
                QTest::keyClick(dialogo, Qt::Key_Escape);
                return;
            }
            if (c.marcar != nullptr) {
                // The name in the table must match the button's object name exactly, since
                // findChild gives null for any other.
                dialogo->findChild<QRadioButton *>(QString::fromLatin1(c.marcar))->setChecked(true);
            }
            dialogo->ok()->click();
        });
        EXPECT_EQ(confirmaActualizarBD(datos), c.esperada);
    }
}

// The year is held between 1899 and 2100. A flag turns false when the year had to be brought back
// from beyond that end, not when it merely sits on it: 1899 leaves both true, while 1800 becomes
// 1899 with atras false.
TEST(ShellBandaValoresActivos, theActiveYearStaysWithinItsLimits)
{
    const struct
    {
        int anio;
        int esperado;
        bool atras;
        bool adelante;
    } casos[] = {{2025, 2025, true, true}, {1800, 1899, false, true}, {1899, 1899, true, true},
                 {2100, 2100, true, true}, {2101, 2100, true, false}, {-5, 1899, false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.anio);
        // Both start as false, so a true in the result must have been written by limitaAnio.
        bool atras = false;
        bool adelante = false;
        EXPECT_EQ(BandaValoresActivos::limitaAnio(c.anio, atras, adelante), c.esperado);
        EXPECT_EQ(atras, c.atras);
        EXPECT_EQ(adelante, c.adelante);
    }
}

} // namespace cardo
