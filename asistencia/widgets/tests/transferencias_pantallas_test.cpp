/*
 * Runs the transfers screen and its edit dialog against a demo database, with the application
 * around them replaced by callbacks. The fixture fills two lookup sets, hands the callbacks to a
 * DmAsistencia, and records message boxes in a script. The callbacks capture the fixture and read
 * its members when called, so a test changes a right or the cost level by assigning a member
 * before it opens the screen. The tests then drive the widgets and compare three things: the
 * parameters last sent, the rows in the grid and what SQL finds in the tables.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/core/sql_exec.h"
#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/transferencias.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace cardo {

// The transfers screen and dialog against the stand-in, cost level 1 named "Departamento", with the
// screen's range over the demo's January transfers.
class TransferenciasPantallasTest : public NominaEndToEndTest
{
protected:
    // The base goes first because the lookups below already query demo(). The box script is in
    // place before a test can open a screen, so any message raised there is recorded.
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        cajas = std::make_unique<DialogScript>();
        llenaLookup(niveles, QStringLiteral("cdsNivel1"),
                    QStringLiteral("SELECT TB_CODIGO, TB_ELEMENT FROM NIVEL1"));
        llenaLookup(motivos, QStringLiteral("cdsMotivoTransfer"),
                    QStringLiteral("SELECT TB_CODIGO, TB_ELEMENT FROM MOT_TRANSFER"));
        ContextoAsistencia c;
        c.empresa = [] { return demoAdmin(); };
        c.empleado = [this] { return empleado; };
        c.usuario = [] { return 1; };
        c.fechaAsistencia = [this] { return periodo.inicioAsis; };
        // Only this copy is widened to 1–31 January; the fixture's periodo keeps its own dates,
        // and fechaAsistencia still answers from it.
        c.periodoActivo = [this] {
            DatosPeriodo p = periodo;
            p.inicio = DateTime::fromQDate(QDate(periodo.year, 1, 1));
            p.fin = DateTime::fromQDate(QDate(periodo.year, 1, 31));
            return p;
        };
        // Grants everything except one pair: with tarjetasAnteriores false, (398, 64) gives !true
        // || false, so it is denied, while (398, 32) gives !false and is granted.
        c.tieneDerecho = [this](int indice, int bit) {
            return !(indice == 398 && bit == 64) || tarjetasAnteriores;
        };
        c.globalEntero = [this](int numero) { return numero == 294 ? nivel : 0; };
        c.nombreCosteo = [] { return QStringLiteral("Departamento"); };
        // There are three outcomes: level 1 returns the filled set, any other level throws when
        // levantaError is true, and returns null when it is false. The thrown text is what the
        // test without a cost level looks for in the message box.
        c.tablaCosteo = [this](bool levantaError) -> VelaLookupDataSet * {
            if (nivel == 1) {
                return &niveles;
            }
            if (levantaError) {
                throw Error(QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
            }
            return nullptr;
        };
        c.lookupTablas = [this](const QString &nombre) -> VelaLookupDataSet * {
            return nombre == QStringLiteral("cdsMotivoTransfer") ? &motivos : nullptr;
        };
        // An employee counts as found when the name is not empty. nombre is overwritten in both
        // cases, so an unknown number leaves it blank.
        c.empleadoLookup = [this](int numero, QString &nombre) {
            nombre = sqlScalar(demo(), QStringLiteral("SELECT CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                               {numero})
                         .toString();
            return !nombre.isEmpty();
        };
        // The date is ignored: the level comes from the employee's row as it stands now. A test
        // can therefore set an employee's level with a plain UPDATE before using the dialog.
        c.datosClasificacion = [this](int numero, DateTime) {
            DatosClasificacion d;
            d.nivel1 = sqlScalar(demo(), QStringLiteral("SELECT CB_NIVEL1 FROM EMPLEADO WHERE CB_CODIGO = ?"),
                                 {numero})
                           .toString();
            return d;
        };
        c.nombreUsuario = [](int numero) { return QStringLiteral("Usuario %1").arg(numero); };
        c.abreForma = [this](const QString &forma) {
            formas << forma;
            return true;
        };
        asistencia = std::make_unique<DmAsistencia>(std::move(c));
    }

    // A message box nobody expected fails the test, so the script must be read before it is
    // released. asistencia is released here, ahead of the base, because its callbacks use demo()
    // and periodo. Left to the destructor, it would also outlive niveles and motivos, which are
    // declared after it and so destroyed first.
    void TearDown() override
    {
        for (const ShownDialog &caja : cajas->shown()) {
            if (!cajasEsperadas) {
                ADD_FAILURE() << "caja: " << caja.titulo.toStdString() << " / " << caja.mensaje.toStdString();
            }
        }
        cajas.reset();
        asistencia.reset();
        NominaEndToEndTest::TearDown();
    }

    // Builds an in-memory code and description table from a query. The fields must exist before
    // createTempDataset, and the query must select the code first and the description second,
    // since values are read by position. The final merge keeps the loaded rows from counting as
    // pending edits.
    void llenaLookup(VelaLookupDataSet &ds, const QString &nombre, const QString &sql)
    {
        ds.setName(nombre);
        ds.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        ds.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        ds.init();
        ds.addStringField(QStringLiteral("TB_CODIGO"), 6);
        ds.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        ds.createTempDataset();
        QSqlQuery q = sqlExec(demo(), sql);
        while (q.next()) {
            ds.append();
            ds.field(QStringLiteral("TB_CODIGO")).setAsString(q.value(0).toString());
            ds.field(QStringLiteral("TB_ELEMENT")).setAsString(q.value(1).toString());
            ds.post();
        }
        ds.mergeChangeLog();
    }

    // Looks the name up again on each call, so it shows the parameters as they stand after the
    // latest fetch. A name that is not there gives an empty value instead of indexing with a
    // negative position.
    OleVariant parametro(const char *nombre)
    {
        const VelaParams &p = asistencia->parametrosTransferencias();
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i >= 0 ? p.at(i).value : OleVariant();
    }

    // Takes the display text of each cell, which is what the user reads, not the stored code.
    QStringList fila(QAbstractItemModel *modelo, int renglon)
    {
        QStringList celdas;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            celdas << modelo->index(renglon, c).data().toString();
        }
        return celdas;
    }

    std::unique_ptr<DmAsistencia> asistencia;
    std::unique_ptr<DialogScript> cajas;
    // Set to true by a test that provokes a message box; otherwise TearDown reports each one as a
    // failure.
    bool cajasEsperadas = false;
    VelaLookupDataSet niveles;
    VelaLookupDataSet motivos;
    QStringList formas;
    int nivel = 1;
    bool tarjetasAnteriores = true;
};

TEST_F(TransferenciasPantallasTest, theScreenOpensOnThePeriodAndItsFiltersReachTheServer)
{
    CosteoTransferencias pantalla(*asistencia, {});
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QAbstractItemModel *modelo = pantalla.grid()->model();
    // Stays attached for the whole test, so the model's consistency is checked again through every
    // refetch below.
    QAbstractItemModelTester tester(modelo);
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Transferencias"));
    // In these three filters -1 means no restriction, which is why the row count further down
    // equals the whole table.
    EXPECT_EQ(parametro("Tipo").toInt(), -1);
    EXPECT_EQ(parametro("Globales").toInt(), -1);
    EXPECT_EQ(parametro("Status").toInt(), -1);
    EXPECT_FALSE(parametro("SoloNegativos").toBool());
    EXPECT_FALSE(parametro("ModuloSupervisores").toBool());
    EXPECT_TRUE(parametro("PuedeCambiarTarjeta").toBool());
    EXPECT_EQ(parametro("FechaIni").toDateTime().toQDate(), QDate(periodo.year, 1, 1));
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos,
              (QStringList{"Fecha", "Número", "Nombre Completo", "Origen", "Destino", "Horas", "Asistencia",
                           "Tipo", "Motivo", "Status", "Transfiere", "Recibe", "¿Global?"}));
    const int todas = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TRANSFER")).toInt();
    // Stops here on an empty table, since row 0 is read next and counts of zero would prove
    // nothing.
    ASSERT_GT(todas, 0);
    EXPECT_EQ(modelo->rowCount(), todas);
    // The codes read as their texts.
    const QStringList primera = fila(modelo, 0);
    // Positions follow the titles above, from zero: 7 is Tipo, 8 is Motivo and 10 is Transfiere.
    // The reason's text comes from the motivos lookup and the user's from nombreUsuario.
    EXPECT_EQ(primera.at(7), QStringLiteral("Ordinarias"));
    EXPECT_EQ(primera.at(8), QStringLiteral("PRO=Apoyo a otro proyecto"));
    EXPECT_EQ(primera.at(10), QStringLiteral("2=Usuario 2"));
    testing::capturaSiSePide(&pantalla, QStringLiteral("costeo_transferencias"));

    // The cases run in order on one screen and each inherits the buttons left by the one before.
    // That is why the second resets tipo to 0, or type 1 would still restrict its rows. A button's
    // index is one above the value sent: tipo(2) sends 1, globales(1) sends 0. The last case
    // leaves the individual filter on for the checks after the loop.
    const struct
    {
        const char *caso;
        std::function<void()> accion;
        const char *parametro;
        int valor;
        const char *sql;
    } casos[] = {
        {"Extras",
         [&] {
             pantalla.tipo(2)->setChecked(true);
             pantalla.filtrar()->click();
         },
         "Tipo", 1, "SELECT COUNT(*) FROM TRANSFER WHERE TR_TIPO = 1"},
        {"Globales",
         [&] {
             pantalla.tipo(0)->setChecked(true);
             pantalla.globales(2)->setChecked(true);
             pantalla.filtrar()->click();
         },
         "Globales", 1, "SELECT COUNT(*) FROM TRANSFER WHERE TR_GLOBAL = 'S'"},
        {"Individuales",
         [&] {
             pantalla.globales(1)->setChecked(true);
             pantalla.filtrar()->click();
         },
         "Globales", 0, "SELECT COUNT(*) FROM TRANSFER WHERE TR_GLOBAL = 'N'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.accion();
        EXPECT_EQ(parametro(c.parametro).toInt(), c.valor);
        EXPECT_EQ(modelo->rowCount(), sqlScalar(demo(), QString::fromLatin1(c.sql)).toInt());
    }
    // Ticking the box refetches at once: the demo's days have no attendance hours, so every
    // individual transfer is over its attendance.
    pantalla.soloNegativos()->click();
    EXPECT_TRUE(parametro("SoloNegativos").toBool());
    EXPECT_EQ(modelo->rowCount(),
              sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TRANSFER WHERE TR_GLOBAL "
                                               "= 'N'"))
                  .toInt());
    // A change of the first date refetches too.
    pantalla.fechaIni()->setValue(DateTime::fromQDate(QDate(periodo.year, 1, 10)));
    EXPECT_EQ(parametro("FechaIni").toDateTime().toQDate(), QDate(periodo.year, 1, 10));
}

// With level 0 the cost table cannot be supplied, so connecting must fail with a message and leave
// the dataset closed.
TEST_F(TransferenciasPantallasTest, withoutACostLevelTheScreenDoesNotOpen)
{
    nivel = 0;
    tarjetasAnteriores = false;
    cajasEsperadas = true;
    CosteoTransferencias pantalla(*asistencia, {});
    // The answer is queued first because the box appears inside doConnect.
    cajas->answer(mrOk);
    EXPECT_FALSE(pantalla.doConnect());
    // Must hold before front() is used, which needs at least one recorded box.
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_TRUE(cajas->shown().front().mensaje.contains(
        QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido.")))
        << cajas->shown().front().mensaje.toStdString();
    EXPECT_FALSE(asistencia->cdsCosteoTransferencias().isActive());
}

TEST_F(TransferenciasPantallasTest, theDialogAddsOneTransferAfterAnotherAndShowsTheOrigin)
{
    // Gives employee 2 a known level, which the dialog is expected to show as the origin.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'PROD' WHERE CB_CODIGO = 2"));
    CosteoTransferencias pantalla(*asistencia, {});
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    const int antes = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TRANSFER")).toInt();
    ModalScript script;
    // This only queues the callback; it runs later, inside doInsert, once the dialog is up. The
    // cast is by reference, so a dialog of another class throws instead of yielding null.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditCosteoTransferencias &>(forma);
        EXPECT_EQ(d.lbOrigen()->text(), QStringLiteral("Departamento Origen:"));
        EXPECT_EQ(d.lbDestino()->text(), QStringLiteral("Departamento Destino:"));
        VelaClientDataSet &ds = asistencia->cdsCosteoTransferencias();
        // Values go straight into the dataset the dialog edits. CC_ORIGEN is never written here,
        // so finding PROD in it shows it was filled in from the employee.
        ds.field(QStringLiteral("AU_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(periodo.year, 1, 20)));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
        ds.field(QStringLiteral("TR_HORAS")).setAsFloat(3.5);
        ds.field(QStringLiteral("CC_CODIGO")).setAsString(QStringLiteral("VTAS"));
        ds.field(QStringLiteral("TR_MOTIVO")).setAsString(QStringLiteral("PRO"));
        EXPECT_EQ(ds.field(QStringLiteral("CC_ORIGEN")).asString(), QStringLiteral("PROD"));
        EXPECT_FALSE(d.global()->isChecked());
        testing::capturaSiSePide(&d, QStringLiteral("edit_costeo_transferencias"));
        d.ok()->click();
        // The dialog stays open on the next transfer, with the last one's values.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ds.state(), DataSetState::Insert);
        EXPECT_EQ(ds.field(QStringLiteral("TR_HORAS")).asFloat(), 3.5);
        d.cancelar()->click();
        // If the first cancel leaves the dialog up, a second is needed, or the modal call would
        // not return.
        if (d.isVisible()) {
            d.cancelar()->click();
        }
    });
    instalaDialogoTransferencias(*asistencia, {});
    pantalla.doInsert();
    // Zero proves the dialog did open; otherwise the checks inside the callback would have been
    // skipped unnoticed.
    EXPECT_EQ(script.pendingAnswers(), 0);
    // Exactly one more row: the first transfer was saved and the second, cancelled, was not.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TRANSFER")).toInt(), antes + 1);
    // Joins destination, hours and user into one text to compare at once. The 1 is the number the
    // usuario callback returns, and CC_CODIGO in the dataset is stored as CC_DESTINO.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT CC_DESTINO || '/' || TR_HORAS || '/' || US_CODIGO FROM "
                                       "TRANSFER WHERE CB_CODIGO = 2 AND AU_FECHA = ?"),
                        {QDate(periodo.year, 1, 20).toString(Qt::ISODate)})
                  .toString(),
              QStringLiteral("VTAS/3.5/1"));
    // The new row shows in the grid because 20 January falls within the screen's range.
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), antes + 1);
}

} // namespace cardo
