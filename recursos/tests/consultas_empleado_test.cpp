#include "recursos/consultas_empleado.h"

#include "appserver/recursos/demo_identidad.h"
#include "appserver/recursos/identidad_handlers.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/tests/recursos_test_support.h"

#include <QDate>

#include <gtest/gtest.h>

namespace cardo {

TEST(ConsultasEmpleadoVencimiento, isTheLastDayOfTheContractOrEmpty)
{
    const struct
    {
        QDate inicio;
        int dias;
        QDate fin; // invalid: the empty date
    } casos[] = {
        {QDate(2027, 3, 1), 30, QDate(2027, 3, 30)},
        {QDate(2027, 3, 1), 1, QDate(2027, 3, 1)},
        {QDate(2027, 1, 31), 30, QDate(2027, 3, 1)},
        {QDate(2028, 2, 1), 29, QDate(2028, 2, 29)},
        {QDate(2027, 3, 1), 0, QDate()},
        {QDate(2027, 3, 1), -5, QDate()},
        {QDate(), 30, QDate()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString() + " + " + std::to_string(c.dias));
        const DateTime fin = ConsultasEmpleado::calculaVencimiento(
            c.inicio.isValid() ? DateTime::fromQDate(c.inicio) : DateTime(), c.dias);
        if (c.fin.isValid()) {
            EXPECT_EQ(fin.toQDate(), c.fin);
        } else {
            EXPECT_TRUE(fin.isEmpty());
        }
    }
}

// The queries against the stand-in server, with a recruiting company (SELEC) that holds the demo's
// candidates and an employee record of the test (employee 1 as read, browsing).
class ConsultasEmpleadoTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("SELEC"),
                                 QString::fromUtf8("Selección de Personal"));
        sqlExec(sistema(), QStringLiteral("UPDATE COMPANY SET CM_TIPO = ? WHERE CM_CODIGO = 'SELEC'"),
                {IdentidadHandlers::kTipoRecluta});
        DemoIdentidad::llenaCandidatos(server->storage(), QStringLiteral("SELEC"));

        registro.setName(QStringLiteral("cdsEmpleado"));
        registro.init();
        registro.addIntegerField(QStringLiteral("CB_CODIGO"));
        registro.addIntegerField(QStringLiteral("CB_CANDIDA"));
        for (const char *campo :
             {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES", "CB_SEXO",    "CB_EDO_CIV", "CB_TEL",
              "CB_CURP",    "CB_RFC",     "CB_CALLE",   "CB_COLONIA", "CB_CODPOST", "CB_CIUDAD",
              "CB_ESTADO",  "CB_LUG_NAC", "CB_NUM_EXT", "CB_NUM_INT", "CB_ESTUDIO", "CB_HABLA",
              "CB_IDIOMA",  "CB_G_TEX_1", "CB_G_LOG_1"}) {
            registro.addStringField(QLatin1String(campo), 30);
        }
        registro.addFloatField(QStringLiteral("CB_G_NUM_1"));
        registro.addDateField(QStringLiteral("CB_FEC_NAC"));
        registro.addDateField(QStringLiteral("CB_FEC_RES"));
        registro.createTempDataset();
        registro.append();
        registro.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        registro.field(QStringLiteral("CB_RFC")).setAsString(QStringLiteral("DEL-REGISTRO"));
        registro.field(QStringLiteral("CB_IDIOMA")).setAsString(QStringLiteral("Italiano 10%"));
        registro.field(QStringLiteral("CB_HABLA")).setAsString(QStringLiteral("S"));
        registro.post();
        registro.mergeChangeLog();

        ContextoRecursos &c = dm->contexto();
        c.cdsEmpleado = [this] { return &registro; };
        c.empresaSeleccion = [] { return appserverTestEmpresa(QStringLiteral("SELEC"), 1, 1); };
        c.codigoEstudio = [](int estudios) {
            return estudios == 6 ? QStringLiteral("LIC") : QStringLiteral("?");
        };
        c.abreForma = [this](const QString &forma) {
            formas.append(forma);
            return eleccion(forma);
        };
    }

    VelaParams nombres(const char *paterno)
    {
        VelaParams p;
        p.addString(QStringLiteral("SO_APE_PAT"), QString::fromUtf8(paterno));
        p.addString(QStringLiteral("SO_APE_MAT"), QString());
        p.addString(QStringLiteral("SO_NOMBRES"), QString());
        return p;
    }

    // The list of candidates chooses the candidate of that folio (0: cancelled).
    void eligeCandidato(int folio)
    {
        eleccion = [this, folio](const QString &forma) {
            if (forma != QLatin1String(FormaRecursos::kCandidatosGridShow) || folio == 0) {
                return false;
            }
            return dm->cdsInfoCandidato().locate(QStringLiteral("SO_FOLIO"), OleVariant(folio));
        };
    }

    QString campo(const char *nombre) { return registro.field(QLatin1String(nombre)).asString(); }

    VelaClientDataSet registro;
    QStringList formas;
    std::function<bool(const QString &)> eleccion = [](const QString &) { return false; };
};

TEST_F(ConsultasEmpleadoTest, aChosenCandidateIsCopiedWithItsLanguagesAndAdditionalFields)
{
    const struct
    {
        int folio;
        const char *habla;
        const char *idioma;
        const char *rfc;
        const char *telefono;
        const char *adicional;
    } casos[] = {
        // English and a second language, a telephone longer than the record's 30 characters.
        {1, "S", "Inglés 80%,Francés 40%", "RAOM940512AB1", "(81) 8340-1122 ext. 204 casa d", "Turno mixto"},
        // No language: CB_HABLA "N" and the languages as they were; no RFC: the record's stays.
        {2, "N", "Italiano 10%", "DEL-REGISTRO", "8112345678", ""},
        // Only the second language.
        {3, "S", "Alemán 60%", "PESA980227QW3", "8187654321", "Montacargas"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.folio);
        registro.cancel();
        eligeCandidato(caso.folio);
        dm->consultas().buscaCandidato(nombres(""));
        EXPECT_EQ(registro.state(), DataSetState::Edit);
        EXPECT_EQ(campo("CB_CANDIDA"), QString::number(caso.folio));
        EXPECT_EQ(campo("CB_HABLA"), QString::fromLatin1(caso.habla));
        EXPECT_EQ(campo("CB_IDIOMA"), QString::fromUtf8(caso.idioma));
        EXPECT_EQ(campo("CB_RFC"), QString::fromLatin1(caso.rfc));
        EXPECT_EQ(campo("CB_TEL"), QString::fromUtf8(caso.telefono));
        EXPECT_EQ(campo("CB_G_TEX_1"), QString::fromUtf8(caso.adicional));
        EXPECT_EQ(registro.field(QStringLiteral("CB_G_NUM_1")).asFloat(), caso.folio * 1.5);
        EXPECT_EQ(campo("CB_CIUDAD"), QStringLiteral("Monterrey"));
        EXPECT_EQ(campo("CB_LUG_NAC"), QString::fromUtf8("México"));
    }
    EXPECT_EQ(campo("CB_ESTUDIO"), QStringLiteral("LIC"));
    EXPECT_EQ(campo("CB_APE_PAT"), QString::fromUtf8("Peña"));
    EXPECT_EQ(registro.field(QStringLiteral("CB_FEC_NAC")).asDateTime().toQDate(), QDate(1998, 2, 27));
    EXPECT_EQ(formas, QStringList(3, QString::fromLatin1(FormaRecursos::kCandidatosGridShow)));
}

TEST_F(ConsultasEmpleadoTest, noCandidateOrACancelledListLeavesTheRecordAsItWas)
{
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        dm->consultas().buscaCandidato(nombres("Zamora"));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtWarning);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Se Encontraron Candidatos Contratados"));
    }
    EXPECT_TRUE(formas.isEmpty());
    eligeCandidato(0);
    dm->consultas().buscaCandidato(nombres("Ramírez"));
    EXPECT_EQ(dm->cdsInfoCandidato().recordCount(), 1); // the one of them who was hired
    EXPECT_EQ(formas.size(), 1);
    EXPECT_EQ(registro.state(), DataSetState::Browse);
    EXPECT_EQ(campo("CB_RFC"), QStringLiteral("DEL-REGISTRO"));
}

TEST_F(ConsultasEmpleadoTest, theCandidatesPhotoBecomesTheEmployeesOrItsFailureIsShown)
{
    dm->consultas().agregarFotoSeleccion(0);
    EXPECT_TRUE(avisos.empty());
    dm->consultas().agregarFotoSeleccion(1);
    EXPECT_EQ(avisos, std::vector<std::vector<int>>{{28}});
    dm->consultas().getOrganigramaFoto(1);
    ASSERT_EQ(dm->cdsFotoOrganigrama().recordCount(), 1);
    EXPECT_EQ(dm->cdsFotoOrganigrama().field(QStringLiteral("IM_BLOB")).asBytes(),
              DemoIdentidad::fotoCandidato());
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        dm->consultas().agregarFotoSeleccion(4); // a candidate who was not hired
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Se Pudo Transferir La Foto Del Candidato"));
    }
    EXPECT_EQ(avisos.size(), 1u);
    // The photo of the same employee is not read again.
    server->stop();
    dm->consultas().getOrganigramaFoto(1);
    EXPECT_EQ(dm->cdsFotoOrganigrama().recordCount(), 1);
}

TEST_F(ConsultasEmpleadoTest, theDataOfAHireAreCheckedAndTheFoundListDecides)
{
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_RFC = 'HERJ800101AB1' WHERE CB_CODIGO = 2"));
    VelaParams p;
    p.addString(QStringLiteral("CB_RFC"), QStringLiteral("XAXX010101000"));
    EXPECT_TRUE(dm->consultas().revisaInformacionParams(p));
    EXPECT_TRUE(formas.isEmpty());
    p.addString(QStringLiteral("CB_RFC"), QStringLiteral("HERJ800101AB1"));
    for (const bool continua : {false, true}) {
        eleccion = [continua](const QString &) { return continua; };
        EXPECT_EQ(dm->consultas().revisaInformacionParams(p), continua);
        EXPECT_EQ(recursosRenglones(dm->cdsInfoEmp(), {QStringLiteral("CB_CODIGO")}),
                  QStringList{QStringLiteral("2")});
    }
    EXPECT_EQ(formas, QStringList(2, QString::fromLatin1(FormaRecursos::kGridInfoAlta)));
}

TEST_F(ConsultasEmpleadoTest, aLowerSalaryAsksFirst)
{
    {
        DialogScript boxes;
        EXPECT_TRUE(dm->consultas().validaSalario(Currency::fromDouble(300), Currency::fromDouble(300)));
        EXPECT_TRUE(dm->consultas().validaSalario(Currency::fromDouble(300), Currency::fromDouble(1300.5)));
        EXPECT_TRUE(boxes.shown().empty());
    }
    for (const ModalResult respuesta : {mrOk, mrCancel}) {
        DialogScript boxes;
        boxes.answer(respuesta);
        EXPECT_EQ(dm->consultas().validaSalario(Currency::fromDouble(1234.5), Currency::fromDouble(-2)),
                  respuesta == mrOk);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(
            boxes.shown()[0].mensaje,
            QString::fromUtf8("El Salario Nuevo (-2.00) es Menor Al Salario Actual (1,234.50)\r\n\r\n¿ Desea "
                              "Continuar ?"));
    }
}

TEST_F(ConsultasEmpleadoTest, theSmallQueriesReadTheServer)
{
    const int ultimo = cuentaServidor(QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO"));
    EXPECT_EQ(dm->consultas().proximoEmpleado(), ultimo + 1);
    const QDate ingreso = QDate::fromString(
        enServidor(QStringLiteral("SELECT MAX(CB_FEC_ING) FROM EMPLEADO")).left(10), Qt::ISODate);
    ASSERT_TRUE(ingreso.isValid());
    // Hires from the date on: the last hire's day has one, the day after none.
    EXPECT_FALSE(dm->consultas().getExistenEmpleadosAlta(DateTime::fromQDate(ingreso.addDays(1))));
    EXPECT_TRUE(dm->consultas().getExistenEmpleadosAlta(DateTime::fromQDate(ingreso)));

    dm->contexto().yearDefault = [] { return 2027; };
    EXPECT_TRUE(dm->consultas().checaAcumulados());
    sqlExec(demo(),
            QStringLiteral("INSERT INTO ACUMULA (CB_CODIGO, AC_YEAR, CO_NUMERO, AC_ANUAL) VALUES (1, 2027, "
                           "1, 5000)"));
    EXPECT_FALSE(dm->consultas().checaAcumulados());
    empleado = 2;
    EXPECT_TRUE(dm->consultas().checaAcumulados());

    const DateTime hoy = DateTime::encodeDate(2027, 7, 1);
    EXPECT_EQ(dm->consultas().getStatus(1, hoy), StatusEmpleado::steEmpleado);
    EXPECT_EQ(dm->consultas().getStatus(1, DateTime::fromQDate(ingreso.addYears(-20))),
              StatusEmpleado::steAnterior);
    EXPECT_EQ(dm->consultas().getDatosClasificacion(1, hoy).puesto,
              enServidor(
                  QStringLiteral("SELECT CB_PUESTO FROM KARDEX WHERE CB_CODIGO = 1 AND CB_PUESTO IS NOT NULL "
                                 "ORDER BY CB_FECHA DESC")));
    EXPECT_EQ(
        dm->consultas().getDatosSalario(1, hoy, hoy).diario.toDouble(),
        sqlScalar(demo(), QStringLiteral("SELECT CB_SALARIO FROM EMPLEADO WHERE CB_CODIGO = 1")).toDouble());
}

} // namespace cardo
