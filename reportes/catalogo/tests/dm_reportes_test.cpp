/*
 * Runs a report data module end to end: the tests sign a user in, let the module list the reports
 * of entity 10, place the list on one of them and print it under a filter that may be empty. The
 * fixture replaces the preview service with a function that stores the prepared report, so pages
 * and texts are read from memory. The sign-in has to come before the module is used, because its
 * context asks the session for the company and the rights. Expected employee data comes from the
 * DEMO database by direct SQL.
 */
#include "reportes/catalogo/dm_reportes.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/forma_registro.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/motor/salida_reporte.h"
#include "session/tests/sesion_e2e_support.h"

#include <gtest/gtest.h>

namespace cardo {

// A form report of the catalogue printed for one record through the stand-in server: the chooser's
// list, the template from the server, the query restricted to the record's key and the preview.
class DmReportesTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        // This state is reached through a static call and outlives a single test, so it goes back
        // to its defaults; values left by an earlier report would otherwise reach the next one.
        EstadoFuncionesReporte::programa() = EstadoFuncionesReporte{};
        ServiciosSalida::actuales().preview = [this](std::shared_ptr<ReportePreparado> r,
                                                     const QString &nombre, bool) {
            previews.push_back(std::move(r));
            nombres.append(nombre);
        };
    }
    void TearDown() override
    {
        // The preview function holds a pointer to this fixture, so it is removed before the
        // fixture is destroyed; a later print would otherwise call into a dead object.
        ServiciosSalida::actuales() = ServiciosSalida{};
        SesionEndToEndTest::TearDown();
    }

    // The ASSERT needs a function that returns void, and on failure it leaves this helper only:
    // the company is then not chosen, but the calling test goes on with its next line.
    void entra(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-FORMAS"), false, true), LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
    }

    // The first two functions capture the fixture and ask the session at each call, so the context
    // must not outlive the fixture. User names are made up from the number, user 2 giving "Usuario
    // 2", which is what the list is compared with.
    ContextoReportes contexto()
    {
        ContextoReportes c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.nombreUsuario = [](int usuario) { return QStringLiteral("Usuario %1").arg(usuario); };
        return c;
    }

    // The employees' forms listed, on the employment certificate.
    static bool eligeConstancia(DmReportes &dm)
    {
        // The entity and the type are set before the refresh, so that the list is read for them.
        // The result is false when report 1 is not listed, which is why callers assert on it.
        dm.setEntidadReporte(10);
        dm.setTipoReporte(TipoReporte::trForma);
        dm.cdsEscogeReporte().refrescar();
        return dm.cdsEscogeReporte().locate(QStringLiteral("RE_CODIGO"), 1);
    }

    // The texts of the first page of the last preview, in reading order.
    QStringList textos() const
    {
        // Needs at least one stored preview, since back() on an empty vector is undefined; the
        // caller checks the size first.
        QStringList t;
        for (const ItemPagina *i : previews.back()->textosEnOrden(0)) {
            t.append(i->texto);
        }
        return t;
    }

    // Shared ownership keeps each report readable after the print call has returned. Entries with
    // the same index here and in nombres belong to the same print.
    std::vector<std::shared_ptr<ReportePreparado>> previews;
    QStringList nombres;
};

TEST_F(DmReportesTest, printsTheChosenFormForTheRecordToThePreview)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DmReportes dm(contexto());
    dm.setEntidadReporte(10);
    dm.setTipoReporte(TipoReporte::trForma);
    VelaClientDataSet &lista = dm.cdsEscogeReporte();
    lista.refrescar();
    QStringList filas;
    for (lista.first(); !lista.eof(); lista.next()) {
        filas.append(QStringList{lista.field(QStringLiteral("RE_NOMBRE")).asString(),
                                 lista.field(QStringLiteral("RE_TIPO")).displayText(),
                                 lista.field(QStringLiteral("US_DESCRIP")).asString()}
                         .join(QLatin1Char('|')));
    }
    EXPECT_EQ(filas, (QStringList{QString::fromUtf8("Constancia de antigüedad|Forma|Usuario 2"),
                                  QString::fromUtf8("Constancia de empleo|Forma|Usuario 1")}))
        << "the confidential letter is not listed without right 268";

    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Descending order takes the employee with the highest number, so with several employees a
    // form printed for merely the first one would fail the checks below.
    QSqlQuery empleado =
        sqlExec(demo, QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES FROM "
                                     "EMPLEADO ORDER BY CB_CODIGO DESC"));
    ASSERT_TRUE(empleado.next());
    const int numero = empleado.value(0).toInt();
    const QString nombre = empleado.value(1).toString() + QLatin1Char(' ') + empleado.value(2).toString() +
                           QStringLiteral(", ") + empleado.value(3).toString();
    // Ends the result set, so that this query holds no open cursor on the database while the
    // report runs its own.
    empleado.finish();

    ClientDataSet registro;
    registro.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    registro.createDataSet();
    registro.append();
    registro.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
    registro.post();
    // An integer key goes into the filter without quotes: employee 25 gives COLABORA.CB_CODIGO=25.
    const QString filtro = filtroFormaRegistro(llaveParaImprimir(10, registro));
    EXPECT_EQ(filtro, QStringLiteral("COLABORA.CB_CODIGO=%1").arg(numero));

    // Collects messages in its list shown, which keeps growing during the test; the later checks
    // therefore see everything reported since this point.
    VcdsTestDialogs dialogos;
    ASSERT_TRUE(lista.locate(QStringLiteral("RE_CODIGO"), 1));
    ASSERT_TRUE(dm.imprimeUnaForma(filtro)) << dialogos.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(nombres.back(), QStringLiteral("Constancia de empleo"));
    EXPECT_EQ(previews.back()->paginas.size(), 1u) << "one form: the record's";
    const QString texto = textos().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSTANCIA DE EMPLEO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(nombre)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("número de empleado %1,").arg(numero)))
        << texto.toStdString();

    // The chooser stays open: another report for the same record.
    ASSERT_TRUE(lista.locate(QStringLiteral("RE_CODIGO"), 3));
    ASSERT_TRUE(dm.imprimeUnaForma(filtro));
    EXPECT_EQ(previews.size(), 2u);
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(QLatin1Char('\n')).toStdString();

    // A key that no row has: the no-records message, and no preview.
    const QString nadie =
        filtroFormaRegistro({{QStringLiteral("COLABORA.CB_CODIGO")}, {QStringLiteral("999999")}});
    EXPECT_FALSE(dm.imprimeUnaForma(nadie));
    // The list still stands on report 3, whose name is the title of the message. Comparing the
    // whole list also proves that exactly one message was given.
    EXPECT_EQ(
        dialogos.shown,
        QStringList{QString::fromUtf8(
            "error|Constancia de antigüedad|No Hay Registros que Cumplan con los Filtros Especificados")});
    EXPECT_EQ(previews.size(), 2u);
}

// Without a key (a form printed for no one record) every row of the entity gets its form: a blank
// dictionary filter restricts nothing and breaks no statement.
TEST_F(DmReportesTest, withoutAKeyEveryRowGetsItsForm)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DmReportes dm(contexto());
    ASSERT_TRUE(eligeConstancia(dm));
    VcdsTestDialogs dialogos;
    ASSERT_TRUE(dm.imprimeUnaForma(QString())) << dialogos.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(previews.size(), 1u);
    int formas = 0;
    for (int p = 0; p < int(previews.back()->paginas.size()); ++p) {
        for (const ItemPagina *i : previews.back()->textosEnOrden(p)) {
            // The heading stands for one form: with 3 employees it must be found 3 times, whether
            // or not the forms share pages.
            formas += i->texto == QStringLiteral("CONSTANCIA DE EMPLEO") ? 1 : 0;
        }
    }
    EXPECT_EQ(formas, sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                QStringLiteral("SELECT COUNT(*) FROM EMPLEADO"))
                          .toInt());
}

TEST_F(DmReportesTest, aHostileKeyValueStaysOneLiteral)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DmReportes dm(contexto());
    ASSERT_TRUE(eligeConstancia(dm));
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const int empleados = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt();

    // A text key field holding SQL: quoted as one literal, so it matches no employee.
    ClientDataSet registro;
    registro.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::String, 40});
    registro.createDataSet();
    registro.append();
    registro.field(QStringLiteral("CB_CODIGO")).setAsString(QStringLiteral("1 OR 1=1"));
    registro.post();
    const QString filtro = filtroFormaRegistro(llaveParaImprimir(10, registro));
    EXPECT_EQ(filtro, QStringLiteral("COLABORA.CB_CODIGO='1 OR 1=1'"));
    // The refusal arrives as an exception, unlike a key that no row has, for which the call
    // returns false.
    EXPECT_THROW(dm.imprimeUnaForma(filtro), Error) << "refused by the server's filter grammar";
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(), empleados);
}

} // namespace cardo
