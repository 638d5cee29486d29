/*
 * Drives the screens, edit dialogs and editable grids of the form layer over in-memory data sets
 * and checks the captions, messages, focus, rows and sends that result. A modal dialog blocks its
 * caller, so a test queues its steps in a ModalScript before opening the form, and the queued
 * function then runs inside the modal loop and has to close the dialog. Message boxes take their
 * answers from a DialogScript in order and are recorded for checks after the run. Row counts and
 * access rights are set before the form connects. The plain tests at the end need neither fixture
 * and exercise the button and column helpers directly. The moc include closes the source because a
 * Q_OBJECT class is defined in it.
 */
#include "ui_forms_test_support.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/base_edicion_renglon.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tab_form.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace cardo {

// The forms over a table built in memory: five codes, no server.
class BaseFormsTest : public ::testing::Test
{
protected:
    // Only stores the function that builds the table. It reads filas when the data set is
    // acquired, not here, so a test can still set filas to 0 or 1 in its first lines, before
    // anything connects.
    void SetUp() override
    {
        instalaDialogosDataSet();
        dm.adquiere = [this](VelaClientDataSet &ds) {
            ds.init();
            ds.addStringField(QStringLiteral("TB_CODIGO"), 6);
            ds.addStringField(QStringLiteral("TB_ELEMENT"), 30);
            ds.addIntegerField(QStringLiteral("TB_NUMERO"));
            ds.createTempDataset();
            for (int i = 0; i < filas; ++i) {
                ds.append();
                // Codes run backwards while numbers grow: i = 0 gives E, Elemento 0, 1 and i = 4
                // gives A, Elemento 4, 41. Sorting by code therefore visibly reverses the rows. A
                // sixth row would step past the letter A to the character before it.
                ds.field(QStringLiteral("TB_CODIGO")).setAsString(QString(QChar(u'E' - i)));
                ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Elemento %1").arg(i));
                ds.field(QStringLiteral("TB_NUMERO")).setAsInteger(10 * i + 1);
                ds.post();
            }
            // Folds the appended rows into the base data, so that changeCount() and the pending
            // changes seen by the tests come from what the form does and not from this loading.
            ds.mergeChangeLog();
            ds.first();
        };
    }

    // Replaces the rights held under FormsEditaTabla::kIndice. FormsEditaRenglones registers
    // itself under the same index, so this call governs that dialog too.
    void concede(int bits) { derechos.derechos.fijaDerecho(FormsEditaTabla::kIndice, bits); }

    // Number of rows the next acquisition builds. It must change before the data set connects.
    int filas = 5;
    FormsDmPrueba dm;
    FormsDerechosPrueba derechos;
};

TEST_F(BaseFormsTest, headerIsLaidOutByTheTwoKinds)
{
    // One row for each combination of the two header kinds: none, only the second, only the first,
    // and both. The booleans are the expected visibility of the header and of its two value
    // panels.
    const struct
    {
        TipoEstado tipo1;
        TipoEstado tipo2;
        bool encabezado;
        bool valor1;
        bool valor2;
        const char *texto1;
        const char *texto2;
    } casos[] = {
        {TipoEstado::stNinguno, TipoEstado::stNinguno, false, false, false, "", ""},
        {TipoEstado::stNinguno, TipoEstado::stPeriodo, true, false, true, "", "Periodo: 2026 Q 1"},
        {TipoEstado::stEmpleado, TipoEstado::stNinguno, true, true, false, "Empleado: 1 PRUEBA", ""},
        {TipoEstado::stEmpleado, TipoEstado::stPeriodo, true, true, true, "Empleado: 1 PRUEBA",
         "Periodo: 2026 Q 1"},
    };
    for (const auto &c : casos) {
        // Packs both kinds in one number for the failure message: tens for the first, units for
        // the second, as long as the enum values stay below ten.
        SCOPED_TRACE(int(c.tipo1) * 10 + int(c.tipo2));
        FormsPantallaTabla pantalla;
        pantalla.setTiposValorActivo(c.tipo1, c.tipo2);
        ASSERT_TRUE(pantalla.doConnect());
        pantalla.show();
        // Visibility and widths are read only after the events raised by show() have been handled,
        // since the layout is not settled before that.
        uiDataProcesa();
        EncabezadoForma *e = pantalla.encabezado();
        EXPECT_EQ(e->isVisible(), c.encabezado);
        EXPECT_EQ(e->valorActivo1()->isVisible(), c.valor1);
        EXPECT_EQ(e->valorActivo2()->isVisible(), c.valor2);
        EXPECT_EQ(e->texto1()->text(), QString::fromUtf8(c.texto1));
        EXPECT_EQ(e->texto2()->text(), QString::fromUtf8(c.texto2));
        // When the second value stands alone it has to take over the room of the first one. The 20
        // pixels leave space for margins.
        if (c.valor2 && !c.valor1) {
            EXPECT_GE(e->valorActivo2()->width(), e->width() - 20);
        }
        // The values handed to other services must agree with the labels on screen, including the
        // empty text of a kind that is not set.
        const ServiciosForma::Encabezado v = pantalla.getValoresActivos();
        EXPECT_EQ(v.texto1, QString::fromUtf8(c.texto1));
        EXPECT_EQ(v.tipo2, c.tipo2);
    }
}

TEST_F(BaseFormsTest, aConnectFailureIsShownAndLeavesTheHeaderUnset)
{
    FormsPantallaTabla pantalla;
    pantalla.fallaConectar = true;
    DialogScript boxes;
    boxes.answer(mrOk);
    // The failure is reported through the return value and a box, and no exception reaches the
    // caller. The box text joins the fixed sentence and the error's own message with a line break.
    EXPECT_FALSE(pantalla.doConnect());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(boxes.shown()[0].titulo, QString::fromUtf8("¡ Error Al Conectar Forma !"));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QString::fromUtf8("¡ Ventana No Pudo Ser Conectada A Sus Datos !\r\nServidor fuera de linea"));
    EXPECT_TRUE(pantalla.encabezado()->texto1()->text().isEmpty());
}

TEST_F(BaseFormsTest, guardedActionsTestEmptinessBeforeRights)
{
    filas = 0;
    // With the consult right alone and no rows, edit and delete could be refused on two grounds.
    // The messages show which test comes first: emptiness for those two, while both print actions
    // answer with the missing right even though the table is empty.
    concede(kBitConsulta);
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    DialogScript boxes;
    // One answer for each of the four actions, in call order, so shown()[i] belongs to the i-th
    // call.
    boxes.answer({mrOk, mrOk, mrOk, mrOk});
    pantalla.doEdit();
    pantalla.doDelete();
    pantalla.doPrint();
    pantalla.doPrintForma();
    ASSERT_EQ(boxes.shown().size(), 4u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Hay Datos Para Modificar"));
    EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("No Hay Datos Para Borrar"));
    EXPECT_EQ(boxes.shown()[2].mensaje, QStringLiteral("No Tiene Permiso Para Imprimir Registros"));
    EXPECT_EQ(boxes.shown()[3].mensaje, QStringLiteral("No Tiene Permiso Para Imprimir Registros"));
}

// A failure behind a toolbar action, here the server refusing a delete, is shown by the screen
// in its own box and goes no further than the action's slot.
TEST_F(BaseFormsTest, aFailureBehindAnActionIsShownByTheScreen)
{
    // Every right is granted so that the delete is not stopped by the access check and gets as far
    // as the send, which is where the error is thrown.
    concede(DerechosAcceso::kTodos);
    dm.graba = [](const OleVariant &) -> OleVariant {
        throw Error(QStringLiteral("Servidor fuera de linea"));
    };
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    auto *borrar = pantalla.findChild<QAction *>(QStringLiteral("_E_Borrar"));
    ASSERT_NE(borrar, nullptr);
    DialogScript boxes;
    // Two boxes are expected: the first has to be accepted for the delete to go on, and the second
    // is the error itself. That is why the checks below look at index 1.
    boxes.answer({mrOk, mrOk});
    // Qt does not support exceptions that escape a slot into its event code, so the screen has to
    // catch the error before trigger() returns.
    EXPECT_NO_THROW(borrar->trigger());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].tipo, MsgDlgType::mtError);
    EXPECT_EQ(boxes.shown()[1].titulo, QStringLiteral("Estado Civil"));
    EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("Servidor fuera de linea"));
}

TEST_F(BaseFormsTest, printAndExportAskAboutTheFirstGrid)
{
    concede(DerechosAcceso::kTodos);
    int impresos = 0;
    int exportados = 0;
    // Stands in for the print service and checks its arguments: the view's data set is the one of
    // the data module, and the title, the key and the active values come from the screen.
    ServiciosForma::actuales().imprimeGrid = [&](QAbstractItemView &, ClientDataSet *ds,
                                                 const QString &titulo, const QString &clave,
                                                 const ServiciosForma::Encabezado &e) {
        ++impresos;
        EXPECT_EQ(ds, &dm.cds);
        EXPECT_EQ(titulo, QStringLiteral("Estado Civil"));
        EXPECT_EQ(clave, QStringLiteral("IM"));
        EXPECT_EQ(e.tipo1, TipoEstado::stEmpleado);
    };
    ServiciosForma::actuales().exportaGrid = [&](QAbstractItemView &, ClientDataSet *, const QString &,
                                                 const QString &,
                                                 const ServiciosForma::Encabezado &) { ++exportados; };
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    DialogScript boxes;
    // Answers in call order: the first print is accepted, the second declined, the export
    // accepted, and the last box only informs. Hence one print and one export at the end, although
    // doPrint ran twice.
    boxes.answer({mrYes, mrNo, mrYes, mrOk});
    pantalla.doPrint();
    pantalla.doPrint();
    pantalla.doExportar();
    pantalla.doPrintForma();
    ASSERT_EQ(boxes.shown().size(), 4u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Imprimir..."));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QString::fromUtf8("¿ Desea Imprimir El Grid De La Pantalla Estado Civil ?"));
    EXPECT_EQ(boxes.shown()[0].defaultBoton, MsgDlgBtn::mbYes);
    EXPECT_EQ(boxes.shown()[2].titulo, QStringLiteral("Exportar..."));
    EXPECT_EQ(boxes.shown()[2].mensaje,
              QString::fromUtf8("¿ Desea exportar a Excel la información de Estado Civil ?"));
    EXPECT_EQ(boxes.shown()[3].mensaje, QString::fromUtf8("Esta Pantalla no Cuenta con Impresión de Formas"));
    EXPECT_EQ(impresos, 1);
    EXPECT_EQ(exportados, 1);
}

TEST_F(BaseFormsTest, readOnlyGridSortsFitsAndLeavesTheDataSetUnfilteredWhenDisconnected)
{
    concede(DerechosAcceso::kTodos);
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.applyMinWidth();
    pantalla.show();
    uiDataProcesa();
    // Stays attached to the model until the test ends, so its consistency checks also run during
    // the sort, the filter and the reconnection below.
    QAbstractItemModelTester tester(pantalla.grid()->model());
    QHeaderView *titulos = pantalla.grid()->horizontalHeader();
    for (int c = 0; c < pantalla.grid()->model()->columnCount(); ++c) {
        const QString caption = pantalla.grid()->model()->headerData(c, Qt::Horizontal).toString();
        // applyMinWidth() has to leave each column as wide as its caption plus 40 pixels, measured
        // with the screen's own font.
        EXPECT_GE(pantalla.grid()->columnWidth(c), pantalla.fontMetrics().horizontalAdvance(caption) + 40);
    }
    // A width set by hand is limited as well: asking for 5 pixels still gives at least 40.
    pantalla.grid()->setColumnWidth(0, 5);
    EXPECT_GE(pantalla.grid()->columnWidth(0), 40);

    EXPECT_EQ(pantalla.grid()->tableModel()->rowText(0), QStringLiteral("E|Elemento 0|1"));
    // The click goes to the header's viewport, which is the widget that receives the mouse in a
    // scroll area. Five pixels into the first section sorts by TB_CODIGO, and the row with code A,
    // loaded last, comes to the top.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(0) + 5, titulos->height() / 2));
    EXPECT_EQ(pantalla.grid()->tableModel()->rowText(0), QStringLiteral("A|Elemento 4|41"));
    EXPECT_FALSE(pantalla.grid()->model()->flags(pantalla.grid()->model()->index(0, 1)) & Qt::ItemIsEditable);

    // Of the numbers 1, 11, 21, 31 and 41, three are above 20, so three rows stay visible.
    dm.cds.setFilter(QStringLiteral("TB_NUMERO > 20"));
    dm.cds.setFiltered(true);
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 3);
    // The data set belongs to the data module and outlives the connection, so the screen must not
    // leave its filter on it. All five records are back after this call.
    pantalla.doDisconnect();
    EXPECT_FALSE(dm.cds.isFiltered());
    EXPECT_EQ(dm.cds.recordCount(), 5);
    // The filter taken off on disconnecting is put back, so the user returns to the same three
    // rows.
    pantalla.reConnect();
    EXPECT_TRUE(dm.cds.isFiltered());
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 3);
}

TEST_F(BaseFormsTest, shortcutsAndDoubleClickOfTheGridScreenEdit)
{
    // With only the consult right each gesture ends in a refusal, and the wording of the refusal
    // tells which action the gesture reached without changing any data.
    concede(kBitConsulta);
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    formsActiva(&pantalla);
    // The keys are sent to the grid, where the user's focus would be, so this also shows that the
    // screen's shortcuts work from inside it.
    pantalla.grid()->setFocus();
    uiDataProcesa();
    DialogScript boxes;
    boxes.answer({mrOk, mrOk, mrOk, mrOk, mrOk});
    // Shift+Insert adds, Shift+Delete deletes and Ctrl+Insert modifies. The two double clicks that
    // follow, one on a cell and one on the screen near its corner, modify too, which gives the
    // five boxes in this order.
    QTest::keyClick(pantalla.grid(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(pantalla.grid(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(pantalla.grid(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::mouseDClick(pantalla.grid()->viewport(), Qt::LeftButton, {},
                       pantalla.grid()->visualRect(pantalla.grid()->model()->index(1, 0)).center());
    QTest::mouseDClick(&pantalla, Qt::LeftButton, {}, QPoint(pantalla.width() - 5, pantalla.height() - 5));
    uiDataProcesa();
    ASSERT_EQ(boxes.shown().size(), 5u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Tiene Permiso Para Agregar Registros"));
    EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("No Tiene Permiso Para Borrar Registros"));
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(boxes.shown()[i].mensaje, QStringLiteral("No Tiene Permiso Para Modificar Registros"));
    }
    EXPECT_EQ(pantalla.popupMenu()->actions().size(), 4);
    EXPECT_EQ(pantalla.accionImprimir()->text(), QStringLiteral("&Imprimir..."));
}

TEST_F(BaseFormsTest, theTabDocksTheScreen)
{
    QTabWidget pageControl;
    // Created on the heap because setForma() makes the tab its parent, as checked below, and a Qt
    // parent deletes its children.
    auto *pantalla = new FormsPantallaTabla;
    setContextoAyuda(pantalla, 70714);
    ASSERT_TRUE(pantalla->doConnect());
    auto *tab = new TabForm(&pageControl);
    tab->setForma(pantalla);
    EXPECT_EQ(pantalla->pestania(), tab);
    // The tab takes the screen's help topic.
    EXPECT_EQ(contextoAyuda(tab), 70714);
    EXPECT_EQ(pantalla->parentWidget(), tab);
    EXPECT_EQ(pageControl.tabText(pageControl.indexOf(tab)), QStringLiteral("Estado Civil"));
    pageControl.show();
    // Opening the screen also brings its tab to the front of the page control.
    tab->abreForma();
    EXPECT_EQ(pageControl.currentWidget(), tab);
    testing::capturaSiSePide(&pageControl, QStringLiteral("tab_form"));
    // Closing undocks and hides the screen but does not destroy it: the pointer is still used in
    // the two checks that follow.
    tab->cierraForma();
    EXPECT_EQ(pantalla->pestania(), nullptr);
    EXPECT_FALSE(pantalla->isVisible());
}

TEST_F(BaseFormsTest, editDialogOpenedOnceAndDeletingTheLastRecordClosesIt)
{
    // A single record, so that one delete empties the table and triggers the closing of the
    // dialog.
    filas = 1;
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    // Receives the form on the first opening and is passed again on later ones. A QPointer turns
    // null by itself when the form is deleted, which the last check relies on.
    QPointer<FormsEditaTabla> forma;
    ModalScript forms;
    DialogScript boxes;
    // mrNo declines printing the form's image and mrOk confirms the delete.
    boxes.answer({mrNo, mrOk});
    forms.answer([](QDialog &form) {
        auto &d = static_cast<FormsEditaTabla &>(form);
        EXPECT_EQ(d.ok()->toolTip(), QStringLiteral("Aceptar y Escribir Datos"));
        EXPECT_EQ(d.cancelar()->toolTip(), QStringLiteral("Cerrar pantalla y salir"));
        EXPECT_EQ(d.barra()->agregar()->toolTip(), QStringLiteral("Agregar Registro (Shift+Ins)"));
        EXPECT_FALSE(d.barra()->buscar()->isVisible());
        formsActiva(&d);
        // Ctrl+P prints: no grid, so it offers the form's image.
        uiDataTecla(d.descripcion(), Qt::Key_P, Qt::ControlModifier);
        // Nothing in this script presses Cancelar. The modal run ends only because deleting the
        // last record closes the dialog.
        d.barra()->borrar()->trigger();
        uiDataProcesa();
    });
    abreFormaEdicion(forma);
    ASSERT_FALSE(forma.isNull());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea imprimir la pantalla Estado Civil ?"));
    EXPECT_EQ(boxes.shown()[1].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    EXPECT_TRUE(dm.cds.isEmpty());
    // Remembers the address of the first form to show that the second opening reuses it instead of
    // building another one.
    FormsEditaTabla *primera = forma.data();
    forms.answer([](QDialog &form) { static_cast<FormsEditaTabla &>(form).cancelar()->click(); });
    abreFormaEdicion(forma);
    EXPECT_EQ(forma.data(), primera);
    forms.answer([](QDialog &form) { static_cast<FormsEditaTabla &>(form).cancelar()->click(); });
    // This variant opens the same form but frees it once it closes, so the pointer is null
    // afterwards.
    abreFormaEdicionLibera(forma);
    EXPECT_TRUE(forma.isNull());
}

TEST_F(BaseFormsTest, addingTheFirstRecordOfAnEmptyTableKeepsTheDialogOpen)
{
    filas = 0;
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    ModalScript forms;
    forms.answer([](QDialog &form) {
        auto &d = static_cast<FormsEditaTabla &>(form);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.insertando());
        formsActiva(&d);
        d.codigo()->setFocus();
        uiDataEscribe(d.codigo(), QStringLiteral("A"));
        // Accepting posts and sends the new record but leaves the dialog open and out of edit
        // mode. The next click on Cancelar then has no edit to undo and simply closes.
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.editando());
        d.cancelar()->click();
    });
    // Adding through the data set is what opens the dialog here, already inserting. The call
    // returns when the dialog closes.
    dm.cds.agregar();
    // The expectations inside the script run only if the dialog was really opened, and a count of
    // zero proves that it was.
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(dm.cds.recordCount(), 1);
    EXPECT_EQ(dm.envios, 1);
}

TEST_F(BaseFormsTest, cancellingTheFirstRecordOfAnEmptyTableEndsTheRunOnceAndKeepsTheWindow)
{
    filas = 0;
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    ModalScript forms;
    // Native window handle of the first run, compared in the second to show that the dialog kept
    // its window and was not created anew.
    WId ventana = 0;
    std::vector<int> finales;
    QMetaObject::Connection oido;
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<FormsEditaTabla &>(form);
        EXPECT_TRUE(d.insertando());
        ventana = d.winId();
        // Collects each finished signal of the first run. The list is checked for exactly one
        // mrCancel, so a cancel that ended the dialog twice would show up as two entries.
        oido = QObject::connect(&d, &QDialog::finished, &d, [&finales](int r) { finales.push_back(r); });
        // Cancelling the insert in an empty table leaves no record to show, so this one click both
        // drops the row and ends the run.
        d.cancelar()->click();
        EXPECT_FALSE(d.isVisible());
    });
    dm.cds.agregar();
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<FormsEditaTabla &>(form);
        EXPECT_TRUE(d.insertando());
        EXPECT_EQ(d.winId(), ventana);
        // Disconnected before the second cancel, so that the list holds the results of the first
        // run alone.
        QObject::disconnect(oido);
        d.cancelar()->click();
    });
    dm.cds.agregar();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // The first run told its end once.
    EXPECT_EQ(finales, std::vector<int>{mrCancel});
    EXPECT_TRUE(dm.cds.isEmpty());
    EXPECT_EQ(dm.envios, 0);
}

// A record with detail rows kept in a second data set.
class FormsEditaRenglones final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    // Keeps a reference to the detail rows and does not own them, so the data set has to outlive
    // the dialog.
    explicit FormsEditaRenglones(ClientDataSet &renglones)
        : m_renglones(renglones)
    {
        setObjectName(QStringLiteral("EditaRenglones"));
        setWindowTitle(QStringLiteral("Tabla Numérica"));
        setIndexDerechos(FormsEditaTabla::kIndice);
        // Created as a child of the general data page, so the field appears there and not on the
        // page with the detail grid.
        m_codigo = new VelaDBEdit(datos());
        m_codigo->setObjectName(QStringLiteral("TB_CODIGO"));
        auto *layout = new QFormLayout(datos());
        layout->addRow(QString::fromUtf8("Código:"), m_codigo);
        setFirstControl(m_codigo);
        resize(520, 300);
    }

protected:
    // Opens the master table before attaching it, then binds the edit through the dialog's data
    // source. The detail rows go to a second source, so moving or editing in the detail grid works
    // on its own data set.
    void conectaDatos() override
    {
        FormsDmPrueba::actual()->cds.conectar();
        dataSource()->setDataSet(&FormsDmPrueba::actual()->cds);
        m_codigo->setDataSource(dataSource());
        m_codigo->setDataField(QStringLiteral("TB_CODIGO"));
        dsRenglon()->setDataSet(&m_renglones);
    }

private:
    ClientDataSet &m_renglones;
    VelaDBEdit *m_codigo;
};

// Adds a three-row detail data set to the five master records, so a test can tell which of the two
// a button or shortcut acted on.
class BaseEdicionRenglonTest : public BaseFormsTest
{
protected:
    void SetUp() override
    {
        BaseFormsTest::SetUp();
        renglones.addFieldDef(FieldDef{QStringLiteral("RE_LIMITE"), FieldType::Float});
        renglones.addFieldDef(FieldDef{QStringLiteral("RE_TASA"), FieldType::Float});
        renglones.createDataSet();
        for (int i = 0; i < 3; ++i) {
            renglones.append();
            // Limits go down, 3000, 2000, 1000, while rates go up, 0.5, 1.5, 2.5. The order is not
            // the ascending one, so an unwanted sort by limit would change the first row.
            renglones.field(QStringLiteral("RE_LIMITE")).setAsFloat(1000.0 * (3 - i));
            renglones.field(QStringLiteral("RE_TASA")).setAsFloat(i + 0.5);
            renglones.post();
        }
        renglones.first();
        // The master is connected here with the default of five rows. Setting filas in the body of
        // a test of this fixture would come after the table was built.
        dm.cds.conectar();
    }
    // Opens the dialog with every right on its page "Tabla", runs cuerpo in it and cancels it; no
    // message box may be shown.
    void enLaTabla(const std::function<void(FormsEditaRenglones &)> &cuerpo)
    {
        concede(DerechosAcceso::kTodos);
        // No answers are queued, since the body must not bring up a box. The list is checked once
        // the dialog has gone.
        DialogScript boxes;
        ModalScript forms;
        forms.answer([&cuerpo](QDialog &form) {
            auto &d = static_cast<FormsEditaRenglones &>(form);
            formsActiva(&d);
            // The page must be the current one before the body runs, because widgets on a hidden
            // tab page cannot take the focus.
            d.pageControl()->setCurrentWidget(d.tabla());
            cuerpo(d);
            d.cancelar()->click();
        });
        QPointer<FormsEditaRenglones> forma = new FormsEditaRenglones(renglones);
        ejecutaModal(*forma);
        delete forma.data();
        EXPECT_TRUE(boxes.shown().empty());
    }
    ClientDataSet renglones;
};

TEST_F(BaseEdicionRenglonTest, rowButtonsNeedTheModifyRightUnlessEditing)
{
    // Without the modify right, and with the master record not in edit, both row buttons are
    // refused with a message, the three rows stay as they were and the cells cannot be edited.
    concede(kBitConsulta);
    DialogScript boxes;
    boxes.answer({mrOk, mrOk});
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &d = static_cast<FormsEditaRenglones &>(form);
        EXPECT_EQ(d.pageControl()->currentWidget(), d.datos());
        EXPECT_EQ(d.pageControl()->tabText(0), QStringLiteral("Generales"));
        EXPECT_EQ(d.bbAgregar()->text(), QString::fromUtf8(" Agregar Renglón"));
        d.pageControl()->setCurrentWidget(d.tabla());
        testing::capturaSiSePide(&d, QStringLiteral("base_edicion_renglon"));
        d.bbAgregar()->click();
        d.bbBorrar()->click();
        EXPECT_EQ(renglones.recordCount(), 3);
        EXPECT_FALSE(d.gridRenglones()->model()->flags(d.gridRenglones()->model()->index(0, 0)) &
                     Qt::ItemIsEditable);
        d.cancelar()->click();
    });
    QPointer<FormsEditaRenglones> forma = new FormsEditaRenglones(renglones);
    ejecutaModal(*forma);
    delete forma.data();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No tiene permiso para Modificar registros"));
    EXPECT_EQ(boxes.shown()[0].titulo, QString::fromUtf8("Tabla Numérica"));
}

TEST_F(BaseEdicionRenglonTest, shortcutsInTheDetailGridActOnTheRows)
{
    enLaTabla([this](FormsEditaRenglones &d) {
        d.gridRenglones()->setFocus();
        uiDataProcesa();
        // The shortcuts mean detail rows only while the focus is in this grid, so that is made
        // sure of first. The five master records counted at the end show that Shift+Delete did not
        // reach the master.
        ASSERT_TRUE(d.enGridRenglones());
        // Shift+Delete deletes the current detail row without asking.
        uiDataTecla(d.gridRenglones(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(renglones.recordCount(), 2);
        uiDataTecla(d.gridRenglones(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(renglones.state(), DataSetState::Insert);
        // While a detail row is being edited Shift+Insert is left to the grid.
        uiDataTecla(d.gridRenglones(), Qt::Key_Insert, Qt::ShiftModifier);
        // Drops the pending row. Had the second Shift+Insert posted the first one, the count below
        // would be 3 and not 2.
        renglones.cancel();
        EXPECT_EQ(renglones.recordCount(), 2);
        // A title click does not reorder the rows.
        const QString antes = d.gridRenglones()->tableModel()->rowText(0);
        QHeaderView *titulos = d.gridRenglones()->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(0) + 5, titulos->height() / 2));
        EXPECT_EQ(d.gridRenglones()->tableModel()->rowText(0), antes);
        EXPECT_EQ(d.siguienteColumna(), 1);
    });
    EXPECT_EQ(dm.cds.recordCount(), 5);
}

// The add button appends a detail row that waits in the grid for its values: the grid takes the
// focus before the row is appended, since gaining it may move the grid to another row, which would
// post the new row empty. The same for the modify button and the row it puts in edit.
TEST_F(BaseEdicionRenglonTest, theRowButtonsLeaveTheRowOpenInTheGrid)
{
    enLaTabla([this](FormsEditaRenglones &d) {
        // The focus starts on the button, so the click has to move it to the grid. That is the
        // step that could post the row too early.
        d.bbAgregar()->setFocus();
        uiDataProcesa();
        d.bbAgregar()->click();
        uiDataProcesa();
        EXPECT_TRUE(d.enGridRenglones());
        EXPECT_EQ(renglones.state(), DataSetState::Insert);
        // The row being inserted is not counted until it is posted: 3 now, 4 after post().
        EXPECT_EQ(renglones.recordCount(), 3);
        renglones.field(QStringLiteral("RE_LIMITE")).setAsFloat(500.0);
        renglones.post();
        EXPECT_EQ(renglones.recordCount(), 4);

        d.bbModificar()->setFocus();
        // Goes to the row with limit 3000. The check after the click expects the same value, which
        // shows that giving the focus to the grid did not move the edit to another row.
        renglones.first();
        uiDataProcesa();
        d.bbModificar()->click();
        uiDataProcesa();
        EXPECT_TRUE(d.enGridRenglones());
        EXPECT_EQ(renglones.state(), DataSetState::Edit);
        EXPECT_EQ(renglones.field(QStringLiteral("RE_LIMITE")).asFloat(), 3000.0);
        renglones.cancel();
    });
}

TEST_F(BaseFormsTest, editableGridAtTheEndAppendsOnlyWhenAllowed)
{
    // Enter on the last cell with additions allowed gives a sixth row, and the focus stays off the
    // exit button. With additions off the five rows remain and the focus leaves the grid for the
    // exit button.
    const struct
    {
        bool permiteAltas;
        int filas;
        bool focoEnSalida;
    } casos[] = {{true, 6, false}, {false, 5, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.permiteAltas);
        ModalScript forms;
        forms.answer([this, &c](QDialog &form) {
            auto &d = static_cast<FormsGridTabla &>(form);
            d.setPermiteAltas(c.permiteAltas);
            formsActiva(&d);
            d.grid()->setFocus();
            // Row 4, column 2 is TB_NUMERO of the last record, the final cell of the grid.
            d.grid()->setCurrentIndex(d.grid()->model()->index(4, 2));
            uiDataProcesa();
            uiDataTecla(d.grid(), Qt::Key_Return);
            // Only the first case gets here in insert state. The new row is given a code and
            // posted, so that it counts as a pending change for the cancel below.
            if (dm.cds.state() == DataSetState::Insert) {
                dm.cds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("N"));
                dm.cds.post();
            }
            EXPECT_EQ(dm.cds.recordCount(), c.filas);
            EXPECT_EQ(d.cancelar()->hasFocus(), c.focoEnSalida);
            if (d.huboCambios()) {
                // Cancels the pending rows and stays.
                d.cancelar()->click();
                EXPECT_TRUE(d.isVisible());
            }
            EXPECT_EQ(dm.cds.changeCount(), 0);
            // Nothing pending: Esc in the grid leaves.
            uiDataTecla(d.grid(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        QPointer<FormsGridTabla> forma;
        abreGridEdicion(forma, OleVariant());
    }
}

TEST_F(BaseFormsTest, enterInAnOpenCellEditorKeepsTheValueAndMovesOn)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &d = static_cast<FormsGridTabla &>(form);
        formsActiva(&d);
        auto *model = d.grid()->tableModel();
        const int descripcion = model->columnOf(QStringLiteral("TB_ELEMENT"));
        ASSERT_GE(descripcion, 0);
        const QModelIndex celda = model->index(1, descripcion);
        d.grid()->setFocus();
        d.grid()->setCurrentIndex(celda);
        d.grid()->edit(celda);
        uiDataProcesa();
        // An open cell editor takes the focus, so it is reached through the application. If the
        // grid still had the focus, the text below would be typed into the grid instead.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, d.grid()) << "the cell editor is open";
        // Moves the cursor behind the existing text, so that the suffix is added and does not
        // replace a selected value.
        uiDataTecla(editor, Qt::Key_End);
        uiDataEscribe(editor, QStringLiteral(" Bis"));
        uiDataTecla(editor, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.grid()) << "the editor closed";
        EXPECT_NE(d.grid()->currentIndex().column(), descripcion) << "Enter moved to the next cell";
        // Record numbers start at 1 and model rows at 0: record 2 is the row 1 edited above. Going
        // back by number is needed because Enter has moved the current cell.
        dm.cds.setRecNo(2);
        EXPECT_TRUE(dm.cds.field(QStringLiteral("TB_ELEMENT")).asString().endsWith(QStringLiteral(" Bis")));
        // With a change pending the button cancels it and the form stays open, so Esc is still
        // needed to leave.
        d.cancelar()->click();
        uiDataTecla(d.grid(), Qt::Key_Escape);
    });
    QPointer<FormsGridTabla> forma;
    abreGridEdicion(forma, OleVariant());
}

// Enter on the row's last column, in an open cell editor: the text goes to the row, the row is
// posted, and the current cell goes once, straight to the first column of the next row.
TEST_F(BaseFormsTest, enterOnTheLastColumnGoesOnceToTheNextRowWithTheEditorsText)
{
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &d = static_cast<FormsGridTabla &>(form);
        formsActiva(&d);
        auto *model = d.grid()->tableModel();
        int ultima = -1;
        // Finds the last column that is visible and editable instead of assuming its position, so
        // the test holds if the grid hides or locks columns.
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!d.grid()->isColumnHidden(c) && (model->flags(model->index(1, c)) & Qt::ItemIsEditable)) {
                ultima = c;
            }
        }
        // Fails when no column was found, as ultima is then -1, and also when the first column is
        // the only editable one, where changing row would not change column.
        ASSERT_GT(ultima, d.primerColumna());
        const QString campo = model->fieldAt(ultima)->fieldName();
        const QModelIndex celda = model->index(1, ultima);
        d.grid()->setFocus();
        d.grid()->setCurrentIndex(celda);
        d.grid()->edit(celda);
        uiDataProcesa();
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, d.grid()) << "the cell editor is open";
        uiDataEscribe(editor, QStringLiteral("7"));
        // Set up once the editor is open, so it counts only the moves caused by Enter. A stop at a
        // cell in between would make two.
        QSignalSpy movimientos(d.grid()->selectionModel(), &QItemSelectionModel::currentChanged);
        uiDataTecla(editor, Qt::Key_Return);
        EXPECT_EQ(movimientos.count(), 1);
        EXPECT_EQ(d.grid()->currentIndex(), model->index(2, d.primerColumna()));
        EXPECT_EQ(QApplication::focusWidget(), d.grid()) << "the editor closed";
        // Browse state together with a single change shows that the row was posted, and posted
        // once.
        EXPECT_EQ(dm.cds.state(), DataSetState::Browse);
        dm.cds.setRecNo(2);
        EXPECT_TRUE(dm.cds.field(campo).asString().endsWith(QStringLiteral("7")));
        EXPECT_EQ(dm.cds.changeCount(), 1);
        d.cancelar()->click();
        uiDataTecla(d.grid(), Qt::Key_Escape);
    });
    QPointer<FormsGridTabla> forma;
    abreGridEdicion(forma, OleVariant());
}

// The exit button turned to Cancelar and back, as an edit starts and ends, shows each time the
// icon of what it does now, drawn as the first time.
TEST(EdicionComunBoton, showsTheIconOfWhatItDoesAfterEachTurn)
{
    QPushButton boton;
    const QString cancelar = QStringLiteral("&Cancelar");
    const QString salir = QStringLiteral("&Salir");
    botonComoCancelar(boton, cancelar, QStringLiteral("Cancelar Cambios"));
    // A QIcon's cache key changes when its contents do and is shared by its copies. Equal keys on
    // later turns mean the same icon came back and was not drawn again.
    const qint64 iconoCancelar = boton.icon().cacheKey();
    botonComoSalir(boton, salir, QStringLiteral("Cerrar Pantalla y Salir"));
    const qint64 iconoSalir = boton.icon().cacheKey();
    EXPECT_NE(iconoCancelar, iconoSalir);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        botonComoCancelar(boton, cancelar, QStringLiteral("Cancelar Cambios"));
        EXPECT_EQ(boton.text(), cancelar);
        EXPECT_EQ(boton.icon().cacheKey(), iconoCancelar);
        botonComoSalir(boton, salir, QStringLiteral("Cerrar Pantalla y Salir"));
        EXPECT_EQ(boton.text(), salir);
        EXPECT_EQ(boton.toolTip(), QStringLiteral("Cerrar Pantalla y Salir"));
        EXPECT_EQ(boton.icon().cacheKey(), iconoSalir);
    }
    // Compared pixel by pixel, because this icon is built separately and has a cache key of its
    // own.
    EXPECT_EQ(boton.icon().pixmap(24).toImage(), QIcon(BarraEdicion::glyphSalida()).pixmap(24).toImage());
}

// Cancelar keeps one size for both roles, wide enough for either caption: turning it from one to
// the other asks its panel for no new layout. A new font measures it again.
TEST(EdicionComunBoton, keepsOneSizeForBothRolesSoTheTurnLaysNothingOut)
{
    const QString cancelar = QStringLiteral("&Cancelar");
    const QString salir = QStringLiteral("&Salir");
    QWidget panel;
    auto *fila = new QHBoxLayout(&panel);
    auto *boton = new QPushButton(&panel);
    // Lower limit that the measured size has to respect even when both captions would fit in less.
    boton->setMinimumWidth(90);
    fila->addStretch(1);
    fila->addWidget(boton);
    botonComoSalir(*boton, salir, QStringLiteral("Cerrar Pantalla y Salir"));
    // Fixes the size by making the minimum and the maximum equal, with room for the wider of the
    // two captions.
    dimensionaBotonCancelar(*boton, cancelar, salir);
    panel.show();
    // Handles the layout work caused by building and showing the panel, so the size read next is
    // final and no old request is left to be counted later.
    QCoreApplication::sendPostedEvents();
    const QSize tamano = boton->size();
    EXPECT_EQ(boton->minimumSize(), tamano);
    EXPECT_EQ(boton->maximumSize(), tamano);
    EXPECT_GE(tamano.width(), 90);

    // Counts the layout requests that reach the panel. It returns false so that each event still
    // goes on to the panel.
    struct CuentaLayout final : QObject
    {
        int pedidos = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            pedidos += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } cuenta;
    panel.installEventFilter(&cuenta);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        botonComoCancelar(*boton, cancelar, QStringLiteral("Cancelar Cambios"));
        EXPECT_GE(tamano.width(), boton->sizeHint().width());
        botonComoSalir(*boton, salir, QStringLiteral("Cerrar Pantalla y Salir"));
        EXPECT_GE(tamano.width(), boton->sizeHint().width());
    }
    // Layout requests are posted and not delivered at once, so the queue has to be emptied before
    // a count of zero means anything.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cuenta.pedidos, 0);
    EXPECT_EQ(boton->size(), tamano);
    EXPECT_EQ(boton->text(), salir);

    QFont grande = boton->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    // The size is not asked for again here: the button itself has to react to the font change and
    // measure both captions anew.
    boton->setFont(grande);
    EXPECT_GT(boton->minimumWidth(), tamano.width());
    botonComoCancelar(*boton, cancelar, QStringLiteral("Cancelar Cambios"));
    EXPECT_GE(boton->minimumWidth(), boton->sizeHint().width());
    // After the new measure the size is again a single fixed one.
    EXPECT_EQ(boton->minimumSize(), boton->maximumSize());
}

// Enter goes on to the next column as the header shows them: moved sections set the order, and
// hidden or read-only columns are passed over.
TEST(EdicionComunColumnas, theNextColumnFollowsTheShownOrder)
{
    ClientDataSet ds;
    for (const char *campo : {"A", "B", "C", "D", "E"}) {
        ds.addFieldDef({QString::fromLatin1(campo), FieldType::String, 4});
    }
    ds.createDataSet();
    // D takes part in the shown order but cannot be edited, so the search has to step over it.
    ds.field(QStringLiteral("D")).setReadOnly(true);
    // One row is enough, but it is needed: with no rows modelo.index(0, column) would be invalid
    // and there would be no current cell to start from.
    ds.append();
    ds.post();
    DataSetTableModel modelo(&ds);
    QTableView grid;
    grid.setModel(&modelo);
    // Shown as A, C, D, E, B; B hidden later on.
    grid.horizontalHeader()->moveSection(1, 4);
    // Takes and returns model columns, not places on screen: B is 1 even when it is shown last.
    const auto siguiente = [&](int desde) {
        grid.setCurrentIndex(modelo.index(0, desde));
        return siguienteColumnaEditable(grid, modelo, 0);
    };
    EXPECT_EQ(siguiente(0), 2); // A -> C
    EXPECT_EQ(siguiente(2), 4); // C -> E, past the read-only D
    EXPECT_EQ(siguiente(4), 1); // E -> B, shown last
    EXPECT_EQ(siguiente(1), 0); // the last shown: back to the first column
    // With B hidden, E is the last column shown, so going on from it returns to column 0 and not
    // to 1 as before.
    grid.setColumnHidden(1, true);
    EXPECT_EQ(siguiente(4), 0);
}

} // namespace cardo

#include "base_forms_test.moc"
