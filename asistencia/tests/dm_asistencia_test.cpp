#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/super/api_cliente_super.h"
#include "asistencia/tests/asistencia_end_to_end.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace cardo {

using namespace AsistenciaNumeros;

namespace {

const char *const kAsisTodos[] = {"cdsAsisTarjeta",          "cdsAutorizaciones",
                                  "cdsAsisCalendario",       "cdsChecadas",
                                  "cdsHorarioTemp",          "cdsErrores",
                                  "cdsAutoXAprobar",         "cdsClasifiTemp",
                                  "cdsCalendarioEmpleado",   "cdsGridTarjetasPeriodo",
                                  "cdsCosteoTransferencias", "cdsCosteoTarjetaLookup"};

QStringList asisMarcados(DmAsistencia &dm)
{
    QStringList marcados;
    for (const char *nombre : kAsisTodos) {
        VelaClientDataSet &ds = dm.dataSet(QString::fromLatin1(nombre));
        if (ds.hayQueRefrescar()) {
            marcados << QString::fromLatin1(nombre);
        }
        ds.resetDataChange();
    }
    return marcados;
}

} // namespace

TEST(DmAsistencia, changeNoticesFlagTheDataSetsOfEachRule)
{
    const struct
    {
        const char *nombre;
        std::vector<int> entidades;
        TipoEstado estado;
        bool registrando;
        QStringList marcados;
    } cases[] = {
        {"ausencia",
         {kEntidadAusencia},
         TipoEstado::stNinguno,
         false,
         {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsAsisCalendario", "cdsClasifiTemp"}},
        {"empleado",
         {},
         TipoEstado::stEmpleado,
         false,
         {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsAsisCalendario"}},
        {"fecha", {}, TipoEstado::stFecha, false, {"cdsAsisTarjeta", "cdsAutorizaciones", "cdsClasifiTemp"}},
        {"periodo", {}, TipoEstado::stPeriodo, false, {}},
        {"checadas", {kEntidadChecadas}, TipoEstado::stNinguno, false, {"cdsAsisTarjeta"}},
        {"transferencias",
         {kEntidadTransferencias},
         TipoEstado::stNinguno,
         false,
         {"cdsAsisTarjeta", "cdsCosteoTransferencias"}},
        {"nomina", {kEntidadNomina, kEntidadPeriodo}, TipoEstado::stNinguno, false, {}},
        {"ausencia registrando",
         {kEntidadAusencia},
         TipoEstado::stNinguno,
         true,
         {"cdsAutorizaciones", "cdsAsisCalendario", "cdsClasifiTemp"}},
        {"fecha registrando", {}, TipoEstado::stFecha, true, {"cdsAutorizaciones", "cdsClasifiTemp"}},
        {"checadas registrando", {kEntidadChecadas}, TipoEstado::stNinguno, true, {"cdsAsisTarjeta"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ContextoAsistencia contexto;
        std::vector<int> entidades = c.entidades;
        TipoEstado estado = c.estado;
        std::unique_ptr<DmAsistencia> dm;
        QStringList vistos;
        contexto.abreForma = [&](const QString &) {
            dm->notifyDataChange(entidades, estado);
            vistos = asisMarcados(*dm);
            return true;
        };
        dm = std::make_unique<DmAsistencia>(std::move(contexto));
        if (c.registrando) {
            dm->registraTarjetas(TipoRegTarjeta::eRegistroTarjeta);
        } else {
            dm->notifyDataChange(entidades, estado);
            vistos = asisMarcados(*dm);
        }
        QStringList esperados = c.marcados;
        esperados.sort();
        vistos.sort();
        EXPECT_EQ(vistos, esperados);
    }
}

namespace {

// A punch list of one card, as the server sends it, with the given (time, kind, user) rows.
QByteArray asisChecadasPaquete(const std::vector<std::tuple<const char *, int, int>> &filas)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("AU_FECHA"), FieldType::Date, 0});
    ds.addFieldDef({QStringLiteral("CH_H_REAL"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("CH_TIPO"), FieldType::SmallInt, 0});
    ds.addFieldDef({QStringLiteral("CH_H_AJUS"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("CH_SISTEMA"), FieldType::String, 1});
    ds.addFieldDef({QStringLiteral("CH_GLOBAL"), FieldType::String, 1});
    ds.addFieldDef({QStringLiteral("CH_RELOJ"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("CH_MOTIVO"), FieldType::String, 6});
    ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer, 0});
    ds.createDataSet();
    for (const auto &[hora, tipo, usuario] : filas) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        ds.field(QStringLiteral("AU_FECHA")).setAsDateTime(DateTime::encodeDate(2026, 3, 2));
        ds.field(QStringLiteral("CH_H_REAL")).setAsString(QString::fromLatin1(hora));
        ds.field(QStringLiteral("CH_H_AJUS")).setAsString(QString::fromLatin1(hora));
        ds.field(QStringLiteral("CH_TIPO")).setAsInteger(tipo);
        ds.field(QStringLiteral("CH_SISTEMA")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

} // namespace

TEST(DmAsistencia, punchTimesAndKindsFollowThePunchRules)
{
    const struct
    {
        const char *nombre;
        int tipo;
        const char *tecleado;
        const char *guardado;
        const char *mensaje;
    } cases[] = {
        {"siete", 1, "7", "0700", ""},
        {"tres cifras", 2, "930", "0930", ""},
        {"día siguiente", 2, "2530", "2530", ""},
        {"límite", 2, "4759", "4759", ""},
        {"horas 48", 1, "4800", "", "Hora \"48:00\" Inválida"},
        {"minutos 60", 1, "2460", "", "Hora \"24:60\" Inválida"},
        {"letras", 1, "8h30", "", "Hora \"8h:30\" Inválida"},
        {"autorización", 7, "0800", "", "No Se Pueden Modificar Las Autorizaciones"},
        {"permiso entrada", 10, "0800", "", "No Se Pueden Modificar Las Autorizaciones"},
        {"prepagadas", 11, "0800", "0800", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ContextoAsistencia contexto;
        contexto.usuario = [] { return 7; };
        DmAsistencia dm(std::move(contexto));
        VelaClientDataSet &checadas = dm.cdsChecadas();
        checadas.setData(asisChecadasPaquete({{"0600", c.tipo, 0}}));
        checadas.first();
        checadas.edit();
        Field &hora = checadas.field(QStringLiteral("CH_H_REAL"));
        if (*c.guardado != '\0') {
            hora.setText(QString::fromUtf8(c.tecleado));
            checadas.post();
            EXPECT_EQ(hora.asString(), QString::fromLatin1(c.guardado));
            EXPECT_EQ(checadas.field(QStringLiteral("CH_H_AJUS")).asString(),
                      QString::fromLatin1(c.guardado));
            EXPECT_EQ(checadas.field(QStringLiteral("US_CODIGO")).asInteger(), 7);
            continue;
        }
        try {
            hora.setText(QString::fromUtf8(c.tecleado));
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(hora.asString(), QStringLiteral("0600"));
    }
}

TEST(DmAsistencia, manualPunchMotivesFollowTheGlobals)
{
    const struct
    {
        const char *nombre;
        bool permite;
        bool obligatorio;
        int usuario; // of the punch before the edit; 0 a clock punch
        bool tecleaHora;
        const char *motivo;
        const char *mensaje; // empty: posted
        const char *guardado;
    } cases[] = {
        {"obligatorio sin motivo", true, true, 0, true, "", "Motivo no puede quedar vacío ", ""},
        {"obligatorio con motivo", true, true, 0, true, "olv", "", "OLV"},
        {"permitido sin motivo", true, false, 0, true, "", "", ""},
        {"sólo obligatorio", false, true, 0, true, "", "", ""},
        {"motivo en checada de reloj", true, false, 0, false, "OLV",
         "No se puede especificar Motivo: No es una checada Manual", ""},
        {"motivo sin permitir en reloj", false, false, 0, false, "olv", "", ""},
        {"motivo en checada manual", true, false, 3, false, "tar", "", "TAR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ContextoAsistencia contexto;
        contexto.usuario = [] { return 7; };
        contexto.globalBooleano = [&c](int global) {
            return (global == kGlobalPermiteMotivoChecada && c.permite) ||
                   (global == kGlobalMotivoChecadaObligatorio && c.obligatorio);
        };
        DmAsistencia dm(std::move(contexto));
        VelaClientDataSet &checadas = dm.cdsChecadas();
        checadas.setData(asisChecadasPaquete({{"0600", 1, c.usuario}}));
        checadas.first();
        checadas.edit();
        try {
            if (c.tecleaHora) {
                checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("0615"));
            }
            checadas.field(QStringLiteral("CH_MOTIVO")).setAsString(QString::fromLatin1(c.motivo));
            checadas.post();
            EXPECT_STREQ(c.mensaje, "") << "posted";
            if (*c.guardado != '\0' || !c.permite) {
                EXPECT_EQ(checadas.field(QStringLiteral("CH_MOTIVO")).asString(),
                          *c.guardado != '\0' ? QString::fromLatin1(c.guardado)
                                              : QString::fromLatin1(c.motivo));
            }
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(checadas.isEditing());
        }
    }
}

TEST(DmAsistencia, aPunchMotiveBecomesTheNextManualPunchDefault)
{
    ContextoAsistencia contexto;
    contexto.usuario = [] { return 7; };
    DmAsistencia dm(std::move(contexto));
    VelaClientDataSet &checadas = dm.cdsChecadas();
    checadas.setData(asisChecadasPaquete({{"0600", 1, 0}, {"1500", 2, 0}}));
    checadas.first();
    checadas.edit();
    checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("615"));
    checadas.field(QStringLiteral("CH_MOTIVO")).setAsString(QStringLiteral("olv"));
    checadas.post();
    checadas.locate(QStringLiteral("CH_H_REAL"), OleVariant(QStringLiteral("1500")));
    checadas.edit();
    checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("1510"));
    EXPECT_EQ(checadas.field(QStringLiteral("CH_MOTIVO")).asString(), QStringLiteral("OLV"));
    checadas.cancel();
    // A cancel forgets the default.
    checadas.edit();
    checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("1520"));
    EXPECT_EQ(checadas.field(QStringLiteral("CH_MOTIVO")).asString(), QString());
}

TEST(DmAsistencia, punctualPunchesRefuseATimeAlreadyPunched)
{
    const struct
    {
        const char *nombre;
        const char *checada;
        bool obligatorio;
        const char *mensaje;
        int filas;
        bool insertando;
    } cases[] = {
        {"nueva", "0800", false, "", 3, false},
        {"repetida", "0700", false, "Ya existe checada a las 07:00", 2, false},
        {"repetida sin ceros", "7", false, "Ya existe checada a las 07:00", 2, false},
        {"con motivo obligatorio", "1800", true, "", 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ContextoAsistencia contexto;
        contexto.usuario = [] { return 7; };
        contexto.globalBooleano = [&c](int) { return c.obligatorio; };
        DmAsistencia dm(std::move(contexto));
        dm.cdsChecadas().setData(asisChecadasPaquete({{"0700", 1, 0}, {"1600", 2, 0}}));
        try {
            dm.registrarTarjetaPuntual(QString::fromLatin1(c.checada));
            EXPECT_STREQ(c.mensaje, "");
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(dm.cdsChecadas().isEditing(), c.insertando);
        if (c.insertando) {
            dm.cdsChecadas().field(QStringLiteral("CH_MOTIVO")).setAsString(QStringLiteral("olv"));
            dm.cdsChecadas().post();
        }
        EXPECT_EQ(dm.cdsChecadas().recordCount(), c.filas);
    }
}

TEST(DmAsistencia, punctualColumnOfThePeriodGridIsTheFirstFreeOne)
{
    ClientDataSet fila;
    for (int n = 1; n <= 4; ++n) {
        fila.addFieldDef({QStringLiteral("CHECADA%1").arg(n), FieldType::String, 4});
    }
    fila.createDataSet();
    const struct
    {
        const char *checadas[4];
        const char *entrada;
        const char *salida;
    } cases[] = {
        {{"", "", "", ""}, "CHECADA1", "CHECADA2"},
        {{"0800", "", "", ""}, "", "CHECADA2"},
        {{"0800", "1400", "", ""}, "", "CHECADA4"},
        {{"0800", "1400", "1500", "1800"}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.checadas[0]);
        fila.emptyDataSet();
        fila.append();
        for (int n = 0; n < 4; ++n) {
            fila.field(QStringLiteral("CHECADA%1").arg(n + 1))
                .setAsString(QString::fromLatin1(c.checadas[n]));
        }
        fila.post();
        EXPECT_EQ(campoChecadaPuntual(fila, 0), QString::fromLatin1(c.entrada));
        EXPECT_EQ(campoChecadaPuntual(fila, 1), QString::fromLatin1(c.salida));
    }
}

TEST_F(AsistenciaEndToEndTest, entryDialogSavesCardsOfSeveralEmployeesAndDatesInARow)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    auto dm = crea(demoAdmin());
    // Days past the demo month have no card; the first day of the period has the demo's.
    const DateTime sinTarjeta = periodo.finAsis + 40;
    const struct
    {
        int empleado;
        DateTime fecha;
        std::vector<const char *> checadas;
    } capturas[] = {
        {2, sinTarjeta, {"8", "1730"}},
        {3, sinTarjeta + 1, {"0755"}},
        {1, periodo.inicioAsis, {"2130"}},
    };
    QStringList mostradas;
    double horasAntes =
        sqlScalar(demo(),
                  QStringLiteral("SELECT AU_HORASCK FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND "
                                 "AU_FECHA = ?"),
                  {periodo.inicioAsis.toQDate().toString(Qt::ISODate)})
            .toDouble();
    const QStringList antesDelTercero = checadasGuardadas(1, periodo.inicioAsis);
    alAbrir = [&] {
        for (const auto &c : capturas) {
            dm->setEmpleadoRegTarjeta(c.empleado);
            dm->setFechaRegTarjeta(c.fecha);
            VelaClientDataSet &tarjeta = dm->cdsAsisTarjeta();
            tarjeta.refrescar();
            if (tarjeta.isEmpty()) {
                tarjeta.append();
                tarjeta.field(QStringLiteral("HO_CODIGO")).setAsString(QStringLiteral("MAT"));
            }
            VelaClientDataSet &checadas = dm->cdsChecadas();
            for (const char *hora : c.checadas) {
                checadas.append();
                checadas.field(QStringLiteral("CH_H_REAL")).setText(QString::fromLatin1(hora));
                checadas.field(QStringLiteral("CH_TIPO")).setAsInteger(1);
                checadas.post();
            }
            tarjeta.enviar();
            // The card shown is the one typed, with what the server stored.
            EXPECT_EQ(tarjeta.field(QStringLiteral("CB_CODIGO")).asInteger(), c.empleado);
            EXPECT_EQ(tarjeta.field(QStringLiteral("AU_FECHA")).asDateTime(), c.fecha);
            mostradas << checadasMostradas(checadas).join(u',');
        }
    };
    dm->registraTarjetas(TipoRegTarjeta::eRegistroTarjeta);
    EXPECT_EQ(formas, QStringList{QStringLiteral("RegTarjeta")});
    EXPECT_EQ(dialogos.shown, QStringList());
    EXPECT_FALSE(dm->registrandoTarjetas());
    EXPECT_EQ(mostradas[0], QStringLiteral("0800,1730"));
    EXPECT_EQ(mostradas[1], QStringLiteral("0755"));
    EXPECT_TRUE(mostradas[2].endsWith(QStringLiteral("2130"))) << mostradas[2].toStdString();
    EXPECT_EQ(checadasGuardadas(2, sinTarjeta), (QStringList{"0800/1/1", "1730/1/1"}));
    EXPECT_EQ(checadasGuardadas(3, sinTarjeta + 1), (QStringList{"0755/1/1"}));
    EXPECT_EQ(checadasGuardadas(1, periodo.inicioAsis), QStringList(antesDelTercero) << "2130/1/1");
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM AUSENCIA_NOM WHERE AU_FECHA = ? AND CB_CODIGO = 2 AND "
                              "HO_CODIGO = 'MAT' AND US_CODIGO = 1"),
               {sinTarjeta.toQDate().toString(Qt::ISODate)}),
        1);
    // A card whose only changes were punches travels with its hours raised by one to reach the
    // server; that mark is not kept: the server counts the card's hours from its punches.
    const double horasDespues =
        sqlScalar(demo(),
                  QStringLiteral("SELECT AU_HORASCK FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ?"),
                  {periodo.inicioAsis.toQDate().toString(Qt::ISODate)})
            .toDouble();
    EXPECT_NE(horasDespues, horasAntes + 1);
    EXPECT_GT(horasDespues, 0.0);
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0], (std::vector<int>{kEntidadAusencia, kEntidadChecadas, kEntidadPeriodo}));
    EXPECT_FALSE(dm->grabandoTarjeta());
}

TEST_F(AsistenciaEndToEndTest, aRefusedCardStaysInEditWithWhatWasTypedAndTheNextFetchAsksTheServer)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    auto dm = crea(demoAdmin());
    const DateTime dia = periodo.finAsis + 50;
    fechaAsistencia = dia;
    VelaClientDataSet &tarjeta = dm->cdsAsisTarjeta();
    tarjeta.conectar();
    ASSERT_TRUE(tarjeta.isEmpty());
    // Another user stores the card meanwhile.
    sqlExec(
        demo(),
        QStringLiteral(
            "INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, HO_CODIGO, AU_HORASCK) VALUES (1, ?, 'VES', 3)"),
        {dia.toQDate().toString(Qt::ISODate)});
    tarjeta.append();
    tarjeta.field(QStringLiteral("HO_CODIGO")).setAsString(QStringLiteral("MAT"));
    VelaClientDataSet &checadas = dm->cdsChecadas();
    checadas.append();
    checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("0810"));
    checadas.post();
    tarjeta.enviar();
    EXPECT_TRUE(tarjeta.isEditing());
    EXPECT_EQ(tarjeta.field(QStringLiteral("HO_CODIGO")).asString(), QStringLiteral("MAT"));
    EXPECT_EQ(checadasMostradas(checadas), QStringList{QStringLiteral("0810")});
    EXPECT_GT(checadas.changeCount(), 0);
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].contains(QStringLiteral("Código Ya Existe")))
        << dialogos.shown[0].toStdString();
    EXPECT_TRUE(checadasGuardadas(1, dia).isEmpty());
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(dm->grabandoTarjeta());
    tarjeta.cancel();
    tarjeta.refrescar();
    EXPECT_EQ(tarjeta.field(QStringLiteral("HO_CODIGO")).asString(), QStringLiteral("VES"));
}

TEST_F(AsistenciaEndToEndTest, theGateDecidesByRightLockDateAndPayrollStatusAndTheServerAgrees)
{
    const QString inicio = periodo.inicioAsis.toQDate().toString(Qt::ISODate);
    const struct
    {
        const char *nombre;
        bool derechoAnteriores;
        bool bloqueoStatus;
        int diasLimite; // the lock date, counted from the card's date
        int statusPeriodo;
        int statusLimite;
        const char *mensaje; // empty: allowed
    } cases[] = {
        {"fecha después del límite", false, false, -1, 6, 4, ""},
        {"fecha en el límite", false, false, 0, 0, 4,
         "No se Puede Cambiar Tarjetas Anteriores \r\n A la Fecha Límite"},
        {"derecho a anteriores", true, false, 5, 6, 0, ""},
        {"status bajo el límite", false, true, 5, 2, 4, ""},
        {"status en el límite", false, true, 5, 4, 4, ""},
        {"status mayor", false, true, -5, 5, 4,
         "No se Puede Modificar Tarjetas de Nóminas con Status Mayor a Calculada Total"},
        {"afectada con derecho", true, true, 5, 6, 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 55, 0xFF);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 398,
                                       c.derechoAnteriores ? 64 : 0);
        global(187, c.bloqueoStatus ? QStringLiteral("S") : QStringLiteral("N"));
        global(182, periodo.inicioAsis.toQDate().addDays(c.diasLimite).toString(Qt::ISODate));
        global(132, QString::number(c.statusLimite));
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = ? WHERE PE_TIPO = 1 AND PE_NUMERO = 3"),
                {c.statusPeriodo});
        SessionCookies::processWide().clear();
        entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        usuario = 2;
        auto dm = crea(demoUsuario());
        if (c.bloqueoStatus && !c.derechoAnteriores) {
            QString mensaje;
            EXPECT_EQ(dm->puedeCambiarTarjetaStatus(periodo.inicioAsis, 1, StatusPeriodo(c.statusLimite),
                                                    false, mensaje),
                      *c.mensaje == '\0');
            EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        }
        const QStringList antes = checadasGuardadas(1, periodo.inicioAsis);
        VelaClientDataSet &tarjeta = dm->cdsAsisTarjeta();
        tarjeta.refrescar();
        VelaClientDataSet &checadas = dm->cdsChecadas();
        checadas.append();
        checadas.field(QStringLiteral("CH_H_REAL")).setText(QStringLiteral("2233"));
        checadas.post();
        try {
            tarjeta.enviar();
            EXPECT_STREQ(c.mensaje, "") << "saved";
            EXPECT_EQ(checadasGuardadas(1, periodo.inicioAsis).size(), antes.size() + 1);
            sqlExec(demo(), QStringLiteral("DELETE FROM CHECADAS WHERE CH_H_REAL = '2233'"));
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.mensaje))) << e.message().toStdString();
            EXPECT_NE(*c.mensaje, '\0');
            EXPECT_EQ(checadasGuardadas(1, periodo.inicioAsis), antes);
        }
        EXPECT_EQ(cuenta(QStringLiteral(
                             "SELECT COUNT(*) FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ? AND "
                             "US_CODIGO = 2"),
                         {inicio}),
                  *c.mensaje == '\0' ? 1 : 0);
        sqlExec(demo(), QStringLiteral("UPDATE AUSENCIA_NOM SET US_CODIGO = 1 WHERE CB_CODIGO = 1"));
    }
}

// The supervisors module lists the employees of the areas that the session's user has in charge,
// as of the date asked: hired by then and not gone before; the employee filters narrow the list,
// and a filter that is not one is refused.
TEST_F(AsistenciaEndToEndTest, theSupervisorsEmployeesAreThoseOfTheAreasInChargeOnTheDate)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const QDate dia = periodo.inicioAsis.toQDate();
    const QString antes = dia.addDays(-10).toString(Qt::ISODate);
    const QString despues = dia.addDays(10).toString(Qt::ISODate);
    sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 120"));
    sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (120, '1')"));
    sqlExec(demo(), QStringLiteral("DELETE FROM SUPER WHERE US_CODIGO = 1"));
    sqlExec(demo(), QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (1, 'PROD')"));
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'ADM'"));
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'PROD', CB_FEC_ING = ? WHERE CB_CODIGO IN "
                           "(1, 2, 3, 4)"),
            {antes});
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N', CB_FEC_BAJ = ? WHERE CB_CODIGO = 2"),
            {antes});
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N', CB_FEC_BAJ = ? WHERE CB_CODIGO = 3"),
            {despues});
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = ? WHERE CB_CODIGO = 4"), {despues});
    const auto empleados = [&](const QString &rango, const QString &condicion) {
        VelaParams p;
        p.addDate(QStringLiteral("Fecha"), periodo.inicioAsis);
        p.addString(QStringLiteral("RangoLista"), rango);
        p.addString(QStringLiteral("Condicion"), condicion);
        p.addString(QStringLiteral("Filtro"), QString());
        p.addInteger(QStringLiteral("FiltroFijo"), 0);
        p.addBoolean(QStringLiteral("LaborActivado"), false);
        ClientDataSet ds;
        ds.setData(APIClienteSuper::getSingleton().getEmpleados(demoAdmin(), p.varValues()).toByteArray());
        QStringList filas;
        for (ds.first(); !ds.eof(); ds.next()) {
            filas << ds.field(QStringLiteral("CB_CODIGO")).asString() + QLatin1Char('|') +
                         ds.field(QStringLiteral("CB_NIVEL")).asString();
        }
        return filas;
    };
    EXPECT_EQ(empleados(QString(), QString()),
              (QStringList{QStringLiteral("1|PROD"), QStringLiteral("3|PROD")}));
    EXPECT_EQ(empleados(QStringLiteral("(COLABORA.CB_CODIGO in ( 3 ))"), QString()),
              QStringList{QStringLiteral("3|PROD")});
    EXPECT_EQ(empleados(QString(), QStringLiteral("CB_CODIGO > 1")), QStringList{QStringLiteral("3|PROD")});
    EXPECT_THROW(empleados(QString(), QStringLiteral("1 = 1; DELETE FROM EMPLEADO")), Error);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = 1")).toInt(),
              1);
    // Without a supervisors' level nobody is in charge of anyone.
    sqlExec(demo(), QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = '0' WHERE GL_CODIGO = 120"));
    EXPECT_TRUE(empleados(QString(), QString()).isEmpty());
}

TEST_F(AsistenciaEndToEndTest, periodGridReadsBackWhatItSaved)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    derechos = {{kDerechoAprobar, kBitAprobar}};
    auto dm = crea(demoAdmin());
    VelaClientDataSet &grid = dm->cdsGridTarjetasPeriodo();
    grid.refrescar();
    ASSERT_EQ(grid.recordCount(), int(periodo.finAsis.days() - periodo.inicioAsis.days()) + 1);
    ASSERT_TRUE(grid.locate(QStringLiteral("AU_FECHA"), OleVariant(periodo.inicioAsis + 1)));
    // The day's text names its own weekday.
    EXPECT_TRUE(grid.field(QStringLiteral("AU_FECHA"))
                    .displayText()
                    .endsWith(QStringLiteral(" -  ") + nombreDiaSemana(periodo.inicioAsis + 1)))
        << grid.field(QStringLiteral("AU_FECHA")).displayText().toStdString();
    const QString entrada = grid.field(QStringLiteral("CHECADA1")).asString();
    grid.edit();
    grid.field(QStringLiteral("CHECADA2")).setText(QStringLiteral("1815"));
    grid.field(QStringLiteral("HRS_EXTRAS")).setText(QStringLiteral("1.5"));
    grid.field(QStringLiteral("M_HRS_EXTRAS")).setAsString(QStringLiteral("EXT"));
    grid.post();
    grid.enviar();
    EXPECT_EQ(grid.changeCount(), 0);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0],
              (std::vector<int>{kEntidadAusencia, kEntidadChecadas, kEntidadNomina, kEntidadPeriodo}));
    grid.refrescar();
    ASSERT_TRUE(grid.locate(QStringLiteral("AU_FECHA"), OleVariant(periodo.inicioAsis + 1)));
    EXPECT_EQ(grid.field(QStringLiteral("CHECADA1")).asString(), entrada);
    EXPECT_EQ(grid.field(QStringLiteral("CHECADA2")).asString(), QStringLiteral("1815"));
    EXPECT_EQ(grid.field(QStringLiteral("US_CHECADA2")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(grid.field(QStringLiteral("HRS_EXTRAS")).asFloat(), 1.5);
    EXPECT_EQ(grid.field(QStringLiteral("M_HRS_EXTRAS")).asString(), QStringLiteral("EXT"));
}

TEST_F(AsistenciaEndToEndTest, withoutTheApprovalRightAuthorizedHoursIgnoreInputAndTheServerRefusesThem)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 55, 0xFF);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    usuario = 2;
    auto dm = crea(demoUsuario());
    VelaClientDataSet &grid = dm->cdsGridTarjetasPeriodo();
    grid.refrescar();
    ASSERT_TRUE(grid.locate(QStringLiteral("AU_FECHA"), OleVariant(periodo.inicioAsis + 1)));
    grid.edit();
    grid.field(QStringLiteral("HRS_EXTRAS")).setText(QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(grid.field(QStringLiteral("HRS_EXTRAS")).asFloat(), 0.0);
    // Written past the grid's rule, the server still refuses the hours and keeps the day as it was.
    grid.field(QStringLiteral("HRS_EXTRAS")).setAsFloat(3);
    grid.post();
    grid.enviar();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CHECADAS WHERE CB_CODIGO = 1 AND AU_FECHA = ? AND "
                                    "CH_TIPO = 7"),
                     {(periodo.inicioAsis + 1).toQDate().toString(Qt::ISODate)}),
              0);
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(
        dialogos.shown[0].contains(QStringLiteral("No tiene derecho a modificar las horas autorizadas")))
        << dialogos.shown[0].toStdString();
    EXPECT_EQ(grid.changeCount(), 0);
}

TEST_F(AsistenciaEndToEndTest, calendarsAnswerTheDaysOfTheRange)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    auto dm = crea(demoAdmin());
    fechaAsistencia = periodo.inicioAsis + 3;
    dm->setCalendarioInicio();
    EXPECT_EQ(dm->calFechaIni(), inicioMes(fechaAsistencia));
    EXPECT_EQ(dm->calFechaFin(), fechaAsistencia);
    VelaClientDataSet &calendario = dm->cdsAsisCalendario();
    calendario.refrescar();
    EXPECT_EQ(calendario.recordCount(), int(fechaAsistencia.days() - dm->calFechaIni().days()) + 1);
    const DateTime inicio = periodo.finAsis + 60;
    dm->resetCalendarioEmpleadoActivo(inicio, inicio + 13);
    VelaClientDataSet &dias = dm->cdsCalendarioEmpleado();
    EXPECT_EQ(dias.recordCount(), 14);
    for (dias.first(); !dias.eof(); dias.next()) {
        const int diaSemana = dias.field(QStringLiteral("AU_FECHA")).asDateTime().toQDate().dayOfWeek();
        SCOPED_TRACE(diaSemana);
        EXPECT_EQ(dias.field(QStringLiteral("AU_STATUS")).asInteger() != 0, diaSemana >= 6);
    }
}

// The stand-in's day walk on a week of its own: Monday to Friday working, each worth 1.2 for a
// vacation, a holiday on the first Wednesday, Saturday and Sunday off.
TEST(AsistenciaDiasLaborales, returnDatesTakeWholeDaysAndComeBackOnAWorkingDay)
{
    const QDate lunes(2027, 3, 1);
    const QDate festivo = lunes.addDays(2);
    const AsistenciaHandlers::ValorDia semana = [&](const QDate &d) {
        const bool habil = d.dayOfWeek() <= 5 && d != festivo;
        return AsistenciaHandlers::DiaLaboral{habil ? 1.2 : 0.0, habil};
    };
    EXPECT_DOUBLE_EQ(AsistenciaHandlers::diasHabiles(semana, lunes, lunes.addDays(7)), 4 * 1.2);
    EXPECT_EQ(AsistenciaHandlers::diasHabiles(semana, lunes, lunes), 0);
    EXPECT_EQ(AsistenciaHandlers::diasHabiles(semana, lunes.addDays(7), lunes), 0);
    const struct
    {
        double dias;
        QDate regreso;
        double rango; // the days the range covers, as they count
    } casos[] = {
        {0.5, lunes, 0},              // less than a day: back the same day
        {1.2, lunes.addDays(1), 1.2}, // Monday
        {2.4, lunes.addDays(3), 2.4}, // Monday and Tuesday; the holiday is skipped
        {3.0, lunes.addDays(3), 2.4}, // a fraction that does not fit is spent on the return day
        {4.8, lunes.addDays(7), 4.8}, // the whole week, not its seven calendar days
        {6.0, lunes.addDays(8), 6.0}, // and the next Monday too
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        double rango = -1;
        EXPECT_EQ(AsistenciaHandlers::fechaRegreso(semana, lunes, c.dias, rango), c.regreso);
        EXPECT_DOUBLE_EQ(rango, c.rango);
    }
    // A shift without a single working day refuses instead of walking for ever.
    const AsistenciaHandlers::ValorDia descanso = [](const QDate &) {
        return AsistenciaHandlers::DiaLaboral{};
    };
    double rango = 0;
    EXPECT_THROW(AsistenciaHandlers::fechaRegreso(descanso, lunes, 3, rango), Error);
    const AsistenciaHandlers::ValorDia sinRegreso = [](const QDate &) {
        return AsistenciaHandlers::DiaLaboral{1, false};
    };
    EXPECT_THROW(AsistenciaHandlers::fechaRegreso(sinRegreso, lunes, 3, rango), Error);
}

// The leave and vacation questions through the module count the days of the employee's shift: its
// week (a Saturday-type day is not a working day), its rhythm and its holidays, and the vacation
// values of the shift; without a shift, Sundays are the only days off.
TEST_F(AsistenciaEndToEndTest, leaveAndVacationDaysFollowTheShiftRhythmAndHolidays)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    auto dm = crea(demoAdmin());
    // A Monday far from the demo's cards, with a holiday of the morning shift on its Wednesday and
    // no other holiday.
    sqlExec(demo(), QStringLiteral("DELETE FROM FESTIVO"));
    QDate lunes = periodo.finAsis.toQDate().addDays(60);
    while (lunes.dayOfWeek() != Qt::Monday) {
        lunes = lunes.addDays(1);
    }
    sqlExec(demo(),
            QStringLiteral("INSERT INTO FESTIVO (TU_CODIGO, FE_MES, FE_DIA, FE_YEAR, FE_TIPO, FE_DESCRIP) "
                           "VALUES ('MAT', ?, ?, ?, 0, 'Prueba')"),
            {lunes.addDays(2).month(), lunes.addDays(2).day(), lunes.addDays(2).year()});
    // The rotating shift starts its four working days on that Monday.
    sqlExec(demo(), QStringLiteral("UPDATE TURNO SET TU_RIT_INI = ? WHERE TU_CODIGO = '4X3'"),
            {lunes.toString(Qt::ISODate)});
    const DateTime inicio = DateTime::fromQDate(lunes);
    const struct
    {
        const char *turno;
        double permisoSemana; // working days from Monday to the next Monday
        double vacaSemana;    // vacation days in the same week
        int permiso;          // a leave of that many days ...
        int regresoPermiso;   // ... comes back that many days after the Monday
        double vaca;          // a vacation of that many days ...
        int regresoVaca;      // ... comes back that many days after the Monday
    } casos[] = {
        // Monday to Friday but the Wednesday holiday; Saturday-type and Sunday off.
        {"MAT", 4, 4, 4, 7, 4, 7},
        // Monday to Friday worth 1.2 each in vacations.
        {"MIX", 5, 6, 5, 7, 6, 7},
        // Four working days and three of rest.
        {"4X3", 4, 4, 5, 8, 3, 3},
        // No shift: Monday to Saturday.
        {"", 6, 6, 6, 7, 2, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.turno);
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_TURNO = ? WHERE CB_CODIGO = 1"),
                {QString::fromLatin1(c.turno)});
        EXPECT_DOUBLE_EQ(dm->getPermisoDiasHabiles(1, inicio, inicio + 7).toDouble(), c.permisoSemana);
        EXPECT_DOUBLE_EQ(dm->getVacaDiasGozar(1, inicio, inicio + 7).toDouble(), c.vacaSemana);
        double rango = -1;
        EXPECT_EQ(dm->getPermisoFechaRegreso(1, inicio, c.permiso, rango), inicio + c.regresoPermiso);
        EXPECT_DOUBLE_EQ(rango, c.permiso) << "the days the range covers, not its calendar days";
        rango = -1;
        EXPECT_EQ(dm->getVacaFechaRegreso(1, inicio, Currency::fromDouble(c.vaca), rango),
                  inicio + c.regresoVaca);
        EXPECT_DOUBLE_EQ(rango, c.vaca);
    }
}

} // namespace cardo
