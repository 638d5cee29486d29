#include "appserver/demo_company.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "asistencia/asistencia_numeros.h"
#include "asistencia/tests/asistencia_end_to_end.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"

#include <gtest/gtest.h>

namespace cardo {

using namespace AsistenciaNumeros;

namespace {

// The authorizations of a date in the stand-in's table: "employee/kind/hours/approved/approver".
QStringList autGuardadas(const QSqlDatabase &db, DateTime dia, int empleado)
{
    QStringList filas;
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT CB_CODIGO, CH_TIPO, CH_HOR_ORD, CH_HOR_DES, US_COD_OK, US_CODIGO "
                               "FROM CHECADAS WHERE AU_FECHA = ? AND CB_CODIGO = ? AND CH_TIPO >= 5 "
                               "ORDER BY CH_TIPO"),
                {dia.toQDate().toString(Qt::ISODate), empleado});
    while (q.next()) {
        filas << QStringLiteral("%1/%2/%3/%4/%5/%6")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toDouble())
                     .arg(q.value(3).toDouble())
                     .arg(q.value(4).toInt())
                     .arg(q.value(5).toInt());
    }
    return filas;
}

void autNueva(VelaClientDataSet &ds, int empleado, int tipo, double horas, const QString &motivo = QString())
{
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(tipo);
    ds.field(QStringLiteral("HORAS")).setAsFloat(horas);
    ds.field(QStringLiteral("CH_RELOJ")).setAsString(motivo);
    ds.post();
}

} // namespace

class AutorizacionesTest : public AsistenciaEndToEndTest
{
protected:
    void SetUp() override
    {
        AsistenciaEndToEndTest::SetUp();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = crea(demoAdmin());
    }

    std::unique_ptr<DmAsistencia> dm;
};

// The motive rules: kind × motive × the mandatory-motive setting of the kind.
TEST_F(AutorizacionesTest, motiveRulesDecideByKindMotiveAndSetting)
{
    VelaClientDataSet &ds = dm->cdsAutorizaciones();
    ds.refrescar();
    const struct
    {
        int tipo;
        const char *motivo;
        bool obligatorio;
        const char *error; // nullptr: the row posts
    } casos[] = {
        {7, "HEX", false, nullptr},
        {7, "", false, nullptr},
        {7, "", true, "Falta Especificar El Motivo de Autorización de Horas Extras"},
        {7, "hex", true, nullptr},
        {8, "HEX", false, "El Motivo de Autorización es Inválido: HEX"},
        {8, "GRAL", false, nullptr},
        {5, "CMED", false, nullptr},
        {6, "CMED", false, "El Motivo de Autorización es Inválido: CMED"},
        {7, "NADA", false, "El Motivo de Autorización es Inválido: NADA"},
        // Codes as long as the catalogue allows stay whole.
        {7, "EXTRA", false, nullptr},
        {5, "TODOS", false, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.tipo)
                         .arg(QString::fromLatin1(c.motivo))
                         .arg(c.obligatorio)
                         .toStdString());
        global(169 + c.tipo - 5, c.obligatorio ? QStringLiteral("S") : QStringLiteral("N"));
        QString error;
        try {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
            ds.field(QStringLiteral("CH_TIPO")).setAsInteger(c.tipo);
            ds.field(QStringLiteral("HORAS")).setAsFloat(2);
            ds.field(QStringLiteral("CH_RELOJ")).setAsString(QString::fromLatin1(c.motivo));
            ds.post();
        } catch (const ValidationError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
        if (ds.isEditing()) {
            ds.cancel();
        }
        ds.cancelUpdates();
    }
    // A kind that the motive does not serve empties it; a motive of every kind stays.
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(7);
    ds.field(QStringLiteral("CH_RELOJ")).setAsString(QStringLiteral("HEX"));
    EXPECT_EQ(ds.field(QStringLiteral("MOTIVOAUTO")).asString(), QStringLiteral("Carga de trabajo extra"));
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(8);
    EXPECT_EQ(ds.field(QStringLiteral("CH_RELOJ")).asString(), QString());
    ds.field(QStringLiteral("CH_RELOJ")).setAsString(QStringLiteral("GRAL"));
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(5);
    EXPECT_EQ(ds.field(QStringLiteral("CH_RELOJ")).asString(), QStringLiteral("GRAL"));
    ds.cancel();
}

TEST_F(AutorizacionesTest, aNewRowTakesTheDefaultsAndTheLastPostedValues)
{
    VelaClientDataSet &ds = dm->cdsAutorizaciones();
    ds.refrescar();
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    EXPECT_EQ(ds.field(QStringLiteral("AU_FECHA")).asDateTime(), fechaAsistencia);
    EXPECT_EQ(ds.field(QStringLiteral("CH_TIPO")).asInteger(), 7);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HORAS")).asFloat(), 1.0);
    EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    EXPECT_EQ(ds.field(QStringLiteral("CH_H_REAL")).asString(), QStringLiteral("----"));
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(5);
    ds.field(QStringLiteral("HORAS")).setAsFloat(3);
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("CAMBIO")).asInteger(), 1);
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
    EXPECT_EQ(ds.field(QStringLiteral("CH_TIPO")).asInteger(), 5);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HORAS")).asFloat(), 3.0);
    ds.cancel();
    // Each refusal of the post, in its order.
    const struct
    {
        int empleado;
        double horas;
        int tipo;
        const char *mensaje;
    } refusals[] = {
        {0, 1, 7, "Número de Empleado no Puede Quedar Vacío"},
        {5, 0, 7, "Horas de Autorización Deben Ser Mayor a Cero"},
        {5, 1, 0, "Tipo de Autorización no Puede Quedar Vacío"},
    };
    for (const auto &r : refusals) {
        ds.append();
        if (r.empleado != 0) {
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(r.empleado);
        } else {
            ds.field(QStringLiteral("AU_FECHA")).setAsDateTime(fechaAsistencia);
        }
        ds.field(QStringLiteral("HORAS")).setAsFloat(r.horas);
        ds.field(QStringLiteral("CH_TIPO")).setAsInteger(r.tipo);
        try {
            ds.post();
            ADD_FAILURE() << r.mensaje;
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensaje));
        }
        ds.cancel();
    }
}

// A repeated authorization: each answer stores the right hours once; "report" hands back the
// stored one with its approval.
TEST_F(AutorizacionesTest, aRepeatedAuthorizationIsKeptAddedOrReplacedOnce)
{
    const DateTime dia = periodo.inicioAsis;
    const struct
    {
        int respuesta;
        OperacionConflicto previa;
        double guardadas;
        bool preguntada;
    } casos[] = {
        {1, OperacionConflicto::ocReportar, 2.0, true},   {2, OperacionConflicto::ocReportar, 3.5, true},
        {3, OperacionConflicto::ocReportar, 1.5, true},   {1, OperacionConflicto::ocSumar, 3.5, false},
        {1, OperacionConflicto::ocSustituir, 1.5, false}, {1, OperacionConflicto::ocIgnorar, 2.0, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.respuesta).arg(int(c.previa)).toStdString());
        sqlExec(demo(),
                QStringLiteral(
                    "UPDATE CHECADAS SET CH_HOR_ORD = 2, CH_HOR_DES = 2, US_COD_OK = 1 WHERE CB_CODIGO = 2 "
                    "AND AU_FECHA = ? AND CH_TIPO = 7"),
                {dia.toQDate().toString(Qt::ISODate)});
        repetidas.clear();
        respuestaRepetida = c.respuesta;
        dm->setOperacionConflicto(c.previa);
        VelaClientDataSet &ds = dm->cdsAutorizaciones();
        ds.refrescar();
        autNueva(ds, 2, 7, 1.5, QStringLiteral("HEX"));
        ds.enviar();
        EXPECT_EQ(ds.changeCount(), 0);
        ASSERT_EQ(repetidas.size(), c.preguntada ? 1u : 0u);
        if (c.preguntada) {
            EXPECT_EQ(repetidas[0].empleado, 2);
            EXPECT_EQ(repetidas[0].tipo, QStringLiteral("Horas Extras"));
            EXPECT_DOUBLE_EQ(repetidas[0].anterior, 2.0);
            EXPECT_DOUBLE_EQ(repetidas[0].nuevo, 1.5);
            EXPECT_DOUBLE_EQ(repetidas[0].aprobadas, 2.0);
            EXPECT_EQ(repetidas[0].usuarioAprobo, 1);
        }
        const QStringList guardadas = autGuardadas(demo(), dia, 2);
        ASSERT_EQ(guardadas.size(), 1);
        EXPECT_TRUE(guardadas[0].startsWith(QStringLiteral("2/7/%1/").arg(c.guardadas)))
            << guardadas[0].toStdString();
        EXPECT_EQ(dialogos.shown, QStringList());
    }
}

// A save that the server refuses for reasons the client cannot mend stops after one pass: the
// error shows once, the row keeps what was typed and the grid goes on working.
TEST_F(AutorizacionesTest, aRefusedSaveStopsAndKeepsWhatWasTyped)
{
    // An employee that the client does not check and the server does not know.
    dm->contexto().empleadoLookup = nullptr;
    VelaClientDataSet &ds = dm->cdsAutorizaciones();
    ds.refrescar();
    autNueva(ds, 999, 5, 2.5);
    ds.enviar();
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("No Existe el Empleado #999")))
        << dialogos.shown[0].toStdString();
    EXPECT_EQ(ds.changeCount(), 1);
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), OleVariant(999)));
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HORAS")).asFloat(), 2.5);
    // The row is mended in the grid and the same pending change goes through.
    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    ds.field(QStringLiteral("HORAS")).setAsFloat(3);
    ds.post();
    dialogos.shown.clear();
    ds.enviar();
    EXPECT_EQ(dialogos.shown, QStringList());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(autGuardadas(demo(), periodo.inicioAsis, 5).contains(QStringLiteral("5/5/3/0/0/1")));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), (std::vector<int>{kEntidadAusencia, kEntidadChecadas, kEntidadPeriodo}));
}

// Approval on and off, with and without the right: what the grid shows, the mass actions and the
// server's stamps.
TEST_F(AutorizacionesTest, approvalShowsAndChangesWhatEachUserMay)
{
    const DateTime dia = periodo.inicioAsis;
    fechaAsistencia = dia;
    const int deLaFecha =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE AU_FECHA = ? AND CH_TIPO >= 5"),
               {dia.toQDate().toString(Qt::ISODate)});
    const int sinAprobar = cuenta(
        QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE AU_FECHA = ? AND CH_TIPO >= 5 AND US_COD_OK = 0"),
        {dia.toQDate().toString(Qt::ISODate)});
    ASSERT_GT(sinAprobar, 0);
    ASSERT_LT(sinAprobar, deLaFecha);
    const struct
    {
        bool aprobacion;
        bool derecho;
        bool soloAltas;
        int visibles;
    } casos[] = {
        {false, false, false, deLaFecha},
        {true, true, false, deLaFecha},
        {true, false, false, sinAprobar},
        {true, false, true, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.aprobacion).arg(c.derecho).arg(c.soloAltas).toStdString());
        global(180, c.aprobacion ? QStringLiteral("S") : QStringLiteral("N"));
        derechos.clear();
        if (c.derecho) {
            derechos.insert({kDerechoAprobar, kBitAprobar});
        }
        int visibles = -1;
        alAbrir = [&] { visibles = dm->cdsAutorizaciones().recordCount(); };
        dm->editarGridAutorizaciones(c.soloAltas);
        EXPECT_EQ(visibles, c.visibles);
        EXPECT_FALSE(dm->soloAltas());
        EXPECT_FALSE(dm->cdsAutorizaciones().isFiltered());
    }
    alAbrir = nullptr;

    // The approval grid: "Aprobar Todas" on overtime copies the authorized hours of the unapproved
    // overtime rows only, asking the gate once for the date.
    global(180, QStringLiteral("S"));
    derechos = {{kDerechoAprobar, kBitAprobar}};
    dm->editarGridAprobarAutorizaciones();
    EXPECT_EQ(dm->fechaGridAuto(), dia);
    VelaClientDataSet &ap = dm->cdsAutoXAprobar();
    ap.refrescar();
    ap.setFilter(QStringLiteral("( US_COD_OK = 0 )"));
    ap.setFiltered(true);
    consultasPuerta.clear();
    const int aprobadas = dm->aprobarTodas(true, QStringLiteral("7"), QString(), QStringLiteral("2"));
    EXPECT_GT(aprobadas, 0);
    EXPECT_EQ(consultasPuerta.size(), 1u);
    EXPECT_TRUE(ap.isFiltered());
    EXPECT_EQ(ap.filter(), QStringLiteral("( US_COD_OK = 0 )"));
    ap.enviar();
    EXPECT_EQ(ap.changeCount(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE AU_FECHA = ? AND CH_TIPO = 7 AND "
                                    "(US_COD_OK <> 1 OR CH_HOR_DES <> CH_HOR_ORD)"),
                     {dia.toQDate().toString(Qt::ISODate)}),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE AU_FECHA = ? AND CH_TIPO <> 7 AND "
                                    "CH_TIPO >= 5 AND US_COD_OK = 0"),
                     {dia.toQDate().toString(Qt::ISODate)}),
              sinAprobar - aprobadas);
    // "Desaprobar Todas" clears the approved hours and the approver.
    ap.refrescar();
    EXPECT_GT(dm->aprobarTodas(false, QString(), QString(), QString()), 0);
    ap.enviar();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE AU_FECHA = ? AND CH_TIPO >= 5 AND "
                                    "(US_COD_OK <> 0 OR CH_HOR_DES <> 0)"),
                     {dia.toQDate().toString(Qt::ISODate)}),
              0);
    ap.close();
    ap.refrescar();
    dialogos.shown.clear();
    EXPECT_EQ(dm->aprobarTodas(true, QStringLiteral("12"), QString(), QString()), 0);
}

// A user without the approval right who writes approved hours past the client's rules is refused
// by the server, in both saves; the approver is always the session's user.
TEST_F(AutorizacionesTest, aForgedApprovalIsRefusedByTheServer)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerechoAprobar,
                                   0xFF & ~kBitAprobar);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    usuario = 2;
    auto dmUsuario = crea(demoUsuario());
    global(180, QStringLiteral("S"));
    const DateTime dia = periodo.inicioAsis;
    const QStringList antes = autGuardadas(demo(), dia, 2);
    fechaAsistencia = dia;
    dmUsuario->setFechaGridAuto(dia);
    VelaClientDataSet &ap = dmUsuario->cdsAutoXAprobar();
    ap.refrescar();
    ASSERT_TRUE(ap.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    ap.edit();
    ap.field(QStringLiteral("CH_HOR_DES")).setAsFloat(9);
    ap.post();
    ap.enviar();
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("No tiene derecho a aprobar autorizaciones")))
        << dialogos.shown[0].toStdString();
    dialogos.shown.clear();
    VelaClientDataSet &ds = dmUsuario->cdsAutorizaciones();
    ds.refrescar();
    autNueva(ds, 5, 6, 1);
    ds.edit();
    ds.field(QStringLiteral("CH_HOR_DES")).setAsFloat(1);
    ds.field(QStringLiteral("US_COD_OK")).setAsInteger(1);
    ds.post();
    ds.enviar();
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("No tiene derecho a aprobar autorizaciones")));
    // An approved authorization is not the user's to change or delete any more.
    ASSERT_TRUE(
        ds.locate(QStringLiteral("CB_CODIGO;CH_TIPO"), QList<OleVariant>{OleVariant(2), OleVariant(7)}));
    ds.cancelUpdates();
    ASSERT_TRUE(
        ds.locate(QStringLiteral("CB_CODIGO;CH_TIPO"), QList<OleVariant>{OleVariant(2), OleVariant(7)}));
    dialogos.shown.clear();
    ds.deleteRecord();
    ds.enviar();
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(
        dialogos.shown[0].contains(QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada")));
    EXPECT_EQ(autGuardadas(demo(), dia, 2), antes);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE CB_CODIGO = 5 AND CH_TIPO = 6")), 0);
}

TEST_F(AutorizacionesTest, temporarySchedulesAskForARangeAndStoreTheDaysSetByHand)
{
    dm->editarGridHorarioTemp();
    EXPECT_EQ(rangoPropuesto, std::make_pair(fechaAsistencia, fechaAsistencia));
    EXPECT_EQ(formas, QStringList());
    const DateTime inicio = periodo.finAsis + 70;
    rangoElegido = std::make_pair(inicio, inicio + 2);
    alAbrir = [&] {
        VelaClientDataSet &ds = dm->cdsHorarioTemp();
        ds.refrescar();
        ASSERT_EQ(ds.recordCount(), 3);
        ds.first();
        ds.edit();
        ds.field(QStringLiteral("HO_CODIGO")).setAsString(QString());
        EXPECT_THROW(ds.post(), ValidationError);
        ds.field(QStringLiteral("HO_CODIGO")).setAsString(QStringLiteral("VES"));
        ds.field(QStringLiteral("AU_STATUS")).setAsInteger(0);
        ds.post();
        ds.enviar();
        EXPECT_EQ(ds.changeCount(), 0);
    };
    dm->editarGridHorarioTemp();
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridHorarioTemp")});
    EXPECT_EQ(dm->horarioTempInicio(), inicio);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ? AND "
                              "HO_CODIGO = 'VES' AND AU_HOR_MAN = 'S' AND US_CODIGO = 1"),
               {inicio.toQDate().toString(Qt::ISODate)}),
        1);
    // The next opening starts from the range chosen last.
    rangoElegido.reset();
    dm->editarGridHorarioTemp();
    EXPECT_EQ(rangoPropuesto, std::make_pair(inicio, inicio + 2));
}

// Temporary classifications of the attendance date: the demo's rows, a new one stamped with the
// session's user and reported, the employee's name filled from the lookup, and the field rights
// and the catalogs checked by the server, which changes nothing it refuses.
TEST_F(AutorizacionesTest, temporaryClassificationsStoreWhatTheFieldRightsAllow)
{
    fechaAsistencia = periodo.inicioAsis;
    VelaClientDataSet &ds = dm->cdsClasifiTemp();
    ds.refrescar();
    const int demoDelDia = cuenta(QStringLiteral("SELECT COUNT(*) FROM CLASITMP WHERE AU_FECHA = ?"),
                                  {fechaAsistencia.toQDate().toString(Qt::ISODate)});
    EXPECT_GE(demoDelDia, 2);
    EXPECT_EQ(ds.recordCount(), demoDelDia);
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    EXPECT_EQ(ds.field(QStringLiteral("US_DESCRIP")).displayText(), QStringLiteral("Usuario 1"));

    // An employee without a temporary classification that day.
    const int otro = cuenta(QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_CODIGO > 5"));
    ASSERT_GT(otro, 5);
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), empleado);
    EXPECT_EQ(ds.field(QStringLiteral("AU_FECHA")).asDateTime(), fechaAsistencia);
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(otro);
    EXPECT_EQ(ds.field(QStringLiteral("PRETTYNAME")).asString(),
              sqlScalar(demo(),
                        QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE "
                                       "CB_CODIGO = ?"),
                        {otro})
                  .toString());
    ds.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("VES"));
    ds.post();
    ds.enviar();
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'|').toStdString();
    EXPECT_EQ(ds.changeCount(), 0);
    const QString dia = fechaAsistencia.toQDate().toString(Qt::ISODate);
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral(
                            "SELECT CB_TURNO || '/' || US_CODIGO || '/' || US_COD_OK FROM CLASITMP WHERE "
                            "CB_CODIGO = ? AND AU_FECHA = ?"),
                        {otro, dia})
                  .toString(),
              QStringLiteral("VES/1/-1"));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), std::vector<int>{kEntidadClasifiTemp});

    // A user whose field rights open the position only: changing the shift, or a position that
    // is not in the catalog, is refused with its reason and nothing is stored.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), kDerechoClasifiTemp,
                                   0xFF);
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   kDerechoCamposClasifiTemp, kBitCampoPuesto | bitCampoNivel(1));
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    usuario = 2;
    auto dmUsuario = crea(demoUsuario());
    VelaClientDataSet &du = dmUsuario->cdsClasifiTemp();
    du.refrescar();
    const struct
    {
        const char *campo;
        const char *valor;
        const char *mensaje;
    } casos[] = {
        {"CB_TURNO", "MAT", "No tiene derecho a cambiar el turno"},
        {"CB_PUESTO", "ZZZ", "El código ZZZ de el puesto no existe o no está activo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        const QString antes =
            sqlScalar(
                demo(),
                QStringLiteral("SELECT CB_PUESTO || '/' || CB_TURNO FROM CLASITMP WHERE CB_CODIGO = ? AND "
                               "AU_FECHA = ?"),
                {otro, dia})
                .toString();
        ASSERT_TRUE(du.locate(QStringLiteral("CB_CODIGO"), OleVariant(otro)));
        du.edit();
        du.field(QString::fromLatin1(c.campo)).setAsString(QString::fromLatin1(c.valor));
        du.post();
        du.enviar();
        ASSERT_EQ(dialogos.shown.size(), 1);
        EXPECT_TRUE(dialogos.shown[0].contains(QString::fromUtf8(c.mensaje)))
            << dialogos.shown[0].toStdString();
        dialogos.shown.clear();
        EXPECT_EQ(du.changeCount(), 1);
        du.cancelUpdates();
        EXPECT_EQ(
            sqlScalar(demo(),
                      QStringLiteral("SELECT CB_PUESTO || '/' || CB_TURNO FROM CLASITMP WHERE CB_CODIGO = ? "
                                     "AND AU_FECHA = ?"),
                      {otro, dia})
                .toString(),
            antes);
    }
    // The position it may change is stored, captured by the user.
    const QString puesto =
        sqlScalar(demo(), QStringLiteral("SELECT MAX(PU_CODIGO) FROM PUESTO WHERE PU_ACTIVO = 'S'"))
            .toString();
    ASSERT_TRUE(du.locate(QStringLiteral("CB_CODIGO"), OleVariant(otro)));
    du.edit();
    du.field(QStringLiteral("CB_PUESTO")).setAsString(puesto);
    du.post();
    du.enviar();
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'|').toStdString();
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT CB_PUESTO || '/' || US_CODIGO FROM CLASITMP WHERE CB_CODIGO = ? AND "
                                 "AU_FECHA = ?"),
                  {otro, dia})
            .toString(),
        puesto + QStringLiteral("/2"));
    // A deletion is sent at once.
    ASSERT_TRUE(du.locate(QStringLiteral("CB_CODIGO"), OleVariant(otro)));
    du.deleteRecord();
    EXPECT_EQ(du.changeCount(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CLASITMP WHERE CB_CODIGO = ?"), {otro}), 0);
}

} // namespace cardo
