/*
 * Drives the company log, the system log and the process list as screens over real server data.
 * The fixture fills both logs with the same three entries, and each test opens a screen through
 * the helpers, changes its filters, presses refresh and compares the parameters sent with the rows
 * and columns shown. The fixture holds one screen at a time, and a test that loops over several
 * disconnects and frees each before opening the next. Rights, today's date and the logged user
 * come from callbacks, so a test can change them without signing in again.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "process/consulta_procesos.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_bitacoras.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace cardo {

namespace {

// The values follow the column order of the company log's insert in SetUp, ending with the
// employee and the process. The entry date and the movement date are chosen to disagree: March by
// entry keeps "Alta" and "Cálculo", while March by movement keeps "Alta" and "Cambio".
const char *const kFilasBitacora[] = {
    "('2026-03-02', '09:00:00', 0, 1, 1, 'Alta', '2026-03-01', 0, 'Alta de empleado', 5, 0)",
    "('2026-03-05', '10:30:00', 2, 2, 2, 'Cálculo', '2026-02-20', 7, 'Sin salario', 8, 40)",
    "('2026-04-01', '11:00:00', 1, 2, 2, 'Cambio', '2026-03-03', 0, '', 5, 0)"};

} // namespace

// Both logs and the process list against the stand-in server, as the demo's administrator, over
// a month of entries in each log.
class SistBitacorasTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // Entries already in either log would mix with the rows the tests compare.
        for (const QSqlDatabase &db : {sistema(), demo()}) {
            sqlExec(db, QStringLiteral("DELETE FROM BITACORA"));
        }
        for (const char *fila : kFilasBitacora) {
            sqlExec(demo(),
                    QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, "
                                   "BI_TEXTO, BI_FEC_MOV, BI_NUMERO, BI_DATA, CB_CODIGO, BI_PROC_ID) "
                                   "VALUES ") +
                        QString::fromUtf8(fila));
            // The system log has neither the employee nor the process.
            QString sistemaFila = QString::fromUtf8(fila);
            // Cuts the text at its second comma from the end and closes the parenthesis again:
            // "... 'Alta de empleado', 5, 0)" becomes "... 'Alta de empleado')". This works while
            // the last two values are plain numbers.
            sistemaFila =
                sistemaFila.left(sistemaFila.lastIndexOf(u',', sistemaFila.lastIndexOf(u',') - 1)) + u')';
            sqlExec(sistema(),
                    QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, "
                                   "US_CODIGO, BI_TEXTO, BI_FEC_MOV, BI_NUMERO, BI_DATA) VALUES ") +
                        sistemaFila);
        }
        DataSetDialogs::install(&cajas);
        // Bit 4 follows puedeBorrar at the moment of each question, so a test can change the right
        // after SetUp. The other bits are granted.
        ServiciosForma::actuales().tieneDerecho = [this](int, int bit) { return bit != 4 || puedeBorrar; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        consultas = std::make_unique<ConsultaProcesos>(
            [] { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); });
        // Counts the questions and says yes to each, since the count is above zero from the first
        // call on.
        consultas->setConfirma([this](const QString &, const QString &) { return ++confirmaciones > 0; });
        // The two logs reach their detail form by different roads: the system log asks the data
        // module to open a class by name, the company log goes through its data set's own modify
        // hook below.
        dm->setAbreEdicion([this](const QString &clase) {
            if (clase == QLatin1String("EditBitacoraSistema")) {
                muestraEditBitacora(BaseEditBitacora::Tipo::Sistema, dm->cdsBitacora());
            }
        });
        consultas->cdsBitacora().alModificar = [](VelaClientDataSet &ds) {
            muestraEditBitacora(BaseEditBitacora::Tipo::Empresa, ds);
        };
    }

    void TearDown() override
    {
        // The screen uses data sets owned by consultas and dm, so it is disconnected and freed
        // before them.
        if (pantalla) {
            pantalla->doDisconnect();
        }
        pantalla.reset();
        consultas.reset();
        dm.reset();
        ServiciosForma::limpia();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The dates are fixed in March 2026, so the results do not depend on the day the tests run.
    // User 2 is the one logged in for the supervisor mode, and usuarios points into dm, which must
    // outlive the screen.
    ServiciosBitacora servicios(bool supervisor = false)
    {
        ServiciosBitacora s;
        s.fechaDefault = [] { return DateTime::fromQDate(QDate(2026, 3, 15)); };
        s.hoy = [] { return QDate(2026, 3, 16); };
        s.usuarios = &dm->cdsUsuarios();
        s.modoSuper = [supervisor] { return supervisor; };
        s.usuario = [] { return 2; };
        return s;
    }

    template <class Pantalla> Pantalla &muestra(std::unique_ptr<Pantalla> nueva)
    {
        // The reference is taken before the pointer moves into pantalla, which owns the screen
        // from then on under its base type. A screen still held there would be destroyed by the
        // assignment.
        Pantalla &p = *nueva;
        pantalla = std::move(nueva);
        // Connecting must not bring up a box; one that appears is caught here and fails the test.
        DialogScript boxes;
        EXPECT_TRUE(p.doConnect());
        EXPECT_TRUE(boxes.shown().empty());
        p.resize(1000, 480);
        p.show();
        return p;
    }

    // The supervisor flag counts only for the company log; the system log is opened without it.
    BaseSistBitacora &abreBitacora(bool empresa, bool supervisor = false)
    {
        std::unique_ptr<BaseSistBitacora> p;
        if (empresa) {
            p = std::make_unique<SistBitacora>(*consultas, servicios(supervisor));
        } else {
            p = std::make_unique<SistBitacoraSistema>(
                dm->cdsBitacora(), [this](const VelaParams &v) { dm->refrescarBitacora(v); }, servicios());
        }
        BaseSistBitacora &b = muestra(std::move(p));
        // The range is set before the refresh, so the rows on return are those of March 2026 by
        // entry date.
        b.fechaInicial()->setValue(DateTime::fromQDate(QDate(2026, 3, 1)));
        b.fechaFinal()->setValue(DateTime::fromQDate(QDate(2026, 3, 31)));
        b.refrescar()->click();
        return b;
    }

    static QStringList enviados(const VelaParams &p)
    {
        // The order is kept because the tests also read parameters by position: 0 is the kind, 1
        // the class, 2 the user, 3 the choice of date and 7 the employee.
        QStringList lista;
        for (int i = 0; i < p.count(); ++i) {
            lista << p.at(i).name + u'=' + p.at(i).value.toString();
        }
        return lista;
    }

    static QStringList textos(ClientDataSet &ds)
    {
        QStringList lista;
        // Leaves the cursor at the end, so a test that goes on to use the current row has to move
        // to one first.
        for (ds.first(); !ds.eof(); ds.next()) {
            lista << ds.field(QStringLiteral("BI_TEXTO")).asString();
        }
        return lista;
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<ConsultaProcesos> consultas;
    std::unique_ptr<BaseConsulta> pantalla;
    bool puedeBorrar = true;
    int confirmaciones = 0;
};

// Each log sends the members of its filter in their order, the kind -1 while its check is off
// whatever the combo shows and the class "< Ninguno >" as 0; the server's rows follow each
// filter, and the dates' columns trade places at the refresh after "Movimiento", not at the click.
TEST_F(SistBitacorasTest, eachLogSendsItsFilterAndShowsTheRowsItKeeps)
{
    // The expected dates become text through the same conversion as the sent ones, so the test
    // does not depend on how a date is written out.
    const QString dia1 = OleVariant(DateTime::fromQDate(QDate(2026, 3, 1))).toString();
    const QString dia31 = OleVariant(DateTime::fromQDate(QDate(2026, 3, 31))).toString();
    for (const bool empresa : {true, false}) {
        SCOPED_TRACE(empresa ? "company" : "system");
        BaseSistBitacora &b = abreBitacora(empresa);
        ClientDataSet &ds = *static_cast<PantallaTabla &>(b).tabla();
        QStringList esperados = {QStringLiteral("Tipo=-1"),
                                 QStringLiteral("Clase=0"),
                                 QStringLiteral("Usuario=0"),
                                 QStringLiteral("FechaCaptura=True"),
                                 QStringLiteral("FechaInicial=") + dia1,
                                 QStringLiteral("FechaFinal=") + dia31,
                                 QStringLiteral("NumProceso=-1")};
        if (empresa) {
            esperados << QStringLiteral("Empleado=0");
        }
        EXPECT_EQ(enviados(b.parametros()), esperados);
        EXPECT_EQ(b.clase()->currentText(), QStringLiteral("< Ninguno >"));
        // The newest entry comes first: 5 March before 2 March. "Cambio" was entered on 1 April
        // and falls outside the range.
        EXPECT_EQ(textos(ds), (QStringList{QString::fromUtf8("Cálculo"), QStringLiteral("Alta")}));
        QStringList titulos = {QStringLiteral("Fecha Cap."), QStringLiteral("Hora"), QStringLiteral("Tipo"),
                               QStringLiteral("Usuario"), QString::fromUtf8("Descripción")};
        if (empresa) {
            titulos << QStringLiteral("Empleado");
        }
        titulos << QStringLiteral("Fecha Mov.");
        if (empresa) {
            titulos << QStringLiteral("Proceso");
        }
        EXPECT_EQ(titulosVisibles(*b.grid()), titulos);
        testing::capturaSiSePide(&b, empresa ? QStringLiteral("bitacora_empresa")
                                             : QStringLiteral("bitacora_sistema"));

        // The kind's combo on "Error" sends nothing while its check is off.
        b.tipo()->setCurrentIndex(2);
        b.refrescar()->click();
        EXPECT_EQ(b.parametros().at(0).value.toInt(), -1);
        b.tipoChk()->setChecked(true);
        EXPECT_TRUE(b.tipo()->isEnabled());
        b.refrescar()->click();
        EXPECT_EQ(b.parametros().at(0).value.toInt(), 2);
        EXPECT_EQ(textos(ds), QStringList{QString::fromUtf8("Cálculo")});
        // Switched off again so that the class is the only filter in the next request.
        b.tipoChk()->setChecked(false);

        // A class by its code, whatever its place in the sorted list.
        b.clase()->setCurrentIndex(b.clase()->findData(2));
        b.refrescar()->click();
        EXPECT_EQ(b.parametros().at(1).value.toInt(), 2);
        EXPECT_EQ(textos(ds), QStringList{QString::fromUtf8("Cálculo")});
        b.clase()->setCurrentIndex(0);

        // The date of the change: the columns move only at the refresh.
        b.deMovimiento()->setChecked(true);
        EXPECT_FALSE(b.deCaptura()->isChecked());
        EXPECT_EQ(titulosVisibles(*b.grid()).first(), QStringLiteral("Fecha Cap."));
        b.refrescar()->click();
        EXPECT_EQ(b.parametros().at(3).value.toBool(), false);
        // By movement date "Cambio" (3 March) and "Alta" (1 March) are in the range, while
        // "Cálculo" moves out with 20 February.
        EXPECT_EQ(textos(ds), (QStringList{QStringLiteral("Cambio"), QStringLiteral("Alta")}));
        const QStringList movidos = titulosVisibles(*b.grid());
        EXPECT_EQ(movidos.first(), QStringLiteral("Fecha Mov."));
        // The entry date takes the place the movement date had: after five columns in the system
        // log, and after six in the company log, which has the employee before it.
        EXPECT_EQ(movidos.at(empresa ? 6 : 5), QStringLiteral("Fecha Cap."));
        pantalla->doDisconnect();
        pantalla.reset();
    }
}

// In supervisor mode the company log asks only for the logged user's entries, the user filter is
// fixed and disabled, and the class takes the user's column; the employee filter is sent.
TEST_F(SistBitacorasTest, supervisorModeShowsOnlyTheLoggedUsersEntriesWithTheirClass)
{
    // The cast holds because the first argument makes the helper build a SistBitacora.
    auto &b = static_cast<SistBitacora &>(abreBitacora(true, true));
    EXPECT_FALSE(b.usuario()->isEnabled());
    EXPECT_FALSE(b.etiquetaUsuario()->isEnabled());
    // The 2 comes from the usuario callback, not from anything typed in the filter.
    EXPECT_EQ(b.parametros().at(2).value.toInt(), 2);
    EXPECT_EQ(textos(*b.tabla()), QStringList{QString::fromUtf8("Cálculo")});
    EXPECT_EQ(titulosVisibles(*b.grid()).at(3), QStringLiteral("Clase"));
    b.deMovimiento()->setChecked(true);
    // Employee 5 has "Alta" and "Cambio", both with a movement date in March. "Alta" belongs to
    // user 1, so the supervisor's filter leaves only "Cambio".
    b.empleado()->setLlave(QStringLiteral("5"));
    b.refrescar()->click();
    EXPECT_EQ(b.parametros().at(7).name, QStringLiteral("Empleado"));
    EXPECT_EQ(b.parametros().at(7).value.toInt(), 5);
    EXPECT_EQ(textos(*b.tabla()), QStringList{QStringLiteral("Cambio")});
    testing::capturaSiSePide(&b, QStringLiteral("bitacora_supervisor"));
}

// Adding and deleting are refused with each log's text; a row's detail opens without the modify
// right, shows the row with its long text and moves through the screen's rows.
TEST_F(SistBitacorasTest, addAndDeleteAreRefusedAndTheDetailMovesThroughTheRows)
{
    for (const bool empresa : {true, false}) {
        SCOPED_TRACE(empresa ? "company" : "system");
        // Replaces the rights given in SetUp with bit 1 alone, so the detail has to open without
        // the right to modify.
        ServiciosForma::actuales().tieneDerecho = [](int, int bit) { return bit == 1; };
        BaseSistBitacora &b = abreBitacora(empresa);
        {
            DialogScript boxes;
            boxes.answer({mrOk, mrOk});
            b.doInsert();
            b.doDelete();
            ASSERT_EQ(boxes.shown().size(), 2U);
            EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("No Se Puede Agregar A La Bitácora"));
            EXPECT_EQ(boxes.shown()[1].mensaje, QString::fromUtf8("No Se Permite Borrar De La Bitácora"));
        }
        // Puts the cursor on the newest entry, "Cálculo", which is the row the detail form must
        // show first.
        b.tabla()->first();
        ModalScript forms;
        // Queued before doEdit, because the form is modal and these checks run while it is open.
        // The OK at the end closes it and lets doEdit return.
        forms.answer([&](QDialog &form) {
            auto &d = static_cast<BaseEditBitacora &>(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Registro de Bitácora"));
            EXPECT_EQ(d.campo(QStringLiteral("BI_TEXTO"))->text(), QString::fromUtf8("Cálculo"));
            EXPECT_EQ(d.campo(QStringLiteral("BI_TIPO"))->text(), QStringLiteral("Error"));
            // The field is missing from the system log's form, where campo gives null, and present
            // in the company's.
            EXPECT_EQ(d.campo(QStringLiteral("CB_CODIGO")) != nullptr, empresa);
            EXPECT_EQ(d.detalle()->toPlainText(), QStringLiteral("Sin salario"));
            EXPECT_FALSE(d.anterior()->isEnabled());
            testing::capturaSiSePide(&d, empresa ? QStringLiteral("detalle_bitacora_empresa")
                                                 : QStringLiteral("detalle_bitacora_sistema"));
            // March has two rows, so one step forward reaches the last one and the button to go on
            // is disabled.
            d.siguiente()->click();
            EXPECT_EQ(d.campo(QStringLiteral("BI_TEXTO"))->text(), QStringLiteral("Alta"));
            EXPECT_EQ(d.detalle()->toPlainText(), QStringLiteral("Alta de empleado"));
            EXPECT_FALSE(d.siguiente()->isEnabled());
            EXPECT_TRUE(d.primero()->isEnabled());
            d.ok()->click();
        });
        b.doEdit();
        // Shows that the form did open; otherwise the checks queued above would have been skipped
        // without notice.
        EXPECT_EQ(forms.pendingAnswers(), 0);
        pantalla->doDisconnect();
        pantalla.reset();
    }
}

// The process list shows the runs of the status chosen; "  Cancelar Proceso" follows the open state
// of the current run only for a user with the delete right, and cancels it on the server; the
// dates changed show the label until the next refresh; adding and deleting are refused.
TEST_F(SistBitacorasTest, aRunningProcessIsCancelledOnlyWithTheDeleteRight)
{
    // The runs are written straight into the server's storage: one stays open and the other is
    // ended, so the list has both states to tell apart.
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const qint64 abierto = recorder.inicia(40, 1);
    const qint64 terminado = recorder.inicia(41, 1);
    recorder.termina(terminado, ProcessStatus::epsOK);
    // The round without the right goes first, since the round with it cancels the open run that
    // both of them need.
    for (const bool derecho : {false, true}) {
        SCOPED_TRACE(derecho);
        puedeBorrar = derecho;
        auto &p = muestra(std::make_unique<SistProcesos>(*consultas, servicios()));
        // The day is taken from the fixture's clock and not from the fixed dates of servicios(),
        // which lie in March 2026.
        const DateTime dia = DateTime::fromQDate(QDateTime::fromMSecsSinceEpoch(clock.now()).date());
        p.fechaInicial()->setValue(dia);
        p.fechaFinal()->setValue(dia);
        EXPECT_FALSE(p.cambioFechas()->isHidden());
        p.refrescarProcesos()->click();
        ClientDataSet &ds = *p.tabla();
        // With the status the screen starts on, the list holds the open run and leaves out the
        // finished one.
        ASSERT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(ds.field(QStringLiteral("PC_NUMERO")).asInteger(), int(abierto));
        EXPECT_EQ(p.cancelarProceso()->isEnabled(), derecho);
        // An open run has colours of its own; the finished one, checked further down, has none and
        // gives an empty optional.
        ASSERT_TRUE(p.grid()->coloresRenglon(0, false).has_value());
        EXPECT_EQ(p.grid()->coloresRenglon(0, false)->texto, QColor(Qt::darkGreen));
        if (!derecho) {
            // The columns of the list, with the progress and the time left of the open run.
            QStringList titulos;
            const QHeaderView *cabecera = p.grid()->horizontalHeader();
            for (int v = 0; v < cabecera->count(); ++v) {
                const int c = cabecera->logicalIndex(v);
                if (!p.grid()->isColumnHidden(c)) {
                    titulos << p.grid()->model()->headerData(c, Qt::Horizontal).toString();
                }
            }
            EXPECT_EQ(titulos, (QStringList{QStringLiteral("Folio"), QStringLiteral("Proceso  "),
                                            QStringLiteral("Avance"), QStringLiteral("Faltan"),
                                            QStringLiteral("Empleado/Reporte"), QStringLiteral("Usuario"),
                                            QStringLiteral("Status"), QStringLiteral("Fecha"),
                                            QStringLiteral("Hora"), QString::fromUtf8("Duración")}));
            EXPECT_EQ(ds.field(QStringLiteral("PC_AVANCE")).asString(), QStringLiteral("1 %"));
            // The time left of the open run is not known yet, and the finished run shows an empty
            // text instead.
            EXPECT_EQ(ds.field(QStringLiteral("PC_FALTA")).asString(), QStringLiteral("???"));
        }
        // No refresh is pressed here: choosing the status is enough to fetch the list again, now
        // with the finished run in it.
        p.status()->setCurrentIndex(5);
        ds.locate(QStringLiteral("PC_NUMERO"), OleVariant(int(terminado)));
        // The button follows the current row, so it goes off on the finished run even in the round
        // with the right, and returns on the open one.
        EXPECT_FALSE(p.cancelarProceso()->isEnabled());
        EXPECT_EQ(ds.field(QStringLiteral("PC_AVANCE")).asString(), QStringLiteral("100 %"));
        EXPECT_TRUE(ds.field(QStringLiteral("PC_FALTA")).asString().isEmpty()) << "a finished run";
        // Record numbers start at 1 and grid rows at 0.
        EXPECT_FALSE(p.grid()->coloresRenglon(ds.recNo() - 1, false).has_value());
        ds.locate(QStringLiteral("PC_NUMERO"), OleVariant(int(abierto)));
        EXPECT_EQ(p.cancelarProceso()->isEnabled(), derecho);
        EXPECT_TRUE(p.cambioFechas()->isHidden());
        testing::capturaSiSePide(&p, QStringLiteral("procesos"));
        {
            DialogScript boxes;
            boxes.answer({mrOk, mrOk});
            p.doInsert();
            p.doDelete();
            ASSERT_EQ(boxes.shown().size(), 2U);
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Se Puede Agregar Un Proceso"));
            EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("No Se Permite Borrar Procesos"));
        }
        if (derecho) {
            ds.locate(QStringLiteral("PC_NUMERO"), OleVariant(int(abierto)));
            p.cancelarProceso()->click();
            EXPECT_EQ(confirmaciones, 1);
            // Read back from the storage and not from the screen, so it proves that the
            // cancellation reached the server.
            EXPECT_EQ(recorder.lee(abierto)->status, ProcessStatus::epsCancelado);
            // The run is made the current row again, because the button's state speaks only for
            // the current row.
            ds.locate(QStringLiteral("PC_NUMERO"), OleVariant(int(abierto)));
            EXPECT_FALSE(p.cancelarProceso()->isEnabled());
        }
        pantalla->doDisconnect();
        pantalla.reset();
    }
}

} // namespace cardo
