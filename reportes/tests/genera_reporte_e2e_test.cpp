#include "reportes/agrega_sql.h"
#include "reportes/sql_agente_client.h"

#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "session/tests/sesion_e2e_support.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace cardo {

// A report run through the stand-in server's report generation, as the report data module makes
// it: the description filled from report items, sent with the run parameters, the rows read back.
class GeneraReporteE2eTest : public SesionEndToEndTest
{
protected:
    void entra(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-REPORTES"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
    }

    // The listing of the employees: number and surname as detail, the department as a group,
    // the surname as order, the hiring dates of 2015 to 2025 as filter, the salary times
    // parameter 1 with its total.
    void llenaListado(SQLAgenteClient &agente)
    {
        agente.entidad = 10;
        OleVariant params = OleVariant::createArray(1, 1);
        OleVariant p = OleVariant::createArray(1, 3);
        p.setAt(1, QStringLiteral("Factor"));
        p.setAt(2, 2.0);
        p.setAt(3, int(TipoGlobal::tgFloat));
        params.setAt(1, p);
        agente.parametros = params;
        const DatosImpresion datos;
        const auto campo = [&](const char *formula, TipoGlobal tipo, TipoOperacionCampo op) {
            CampoListado c;
            c.formula = QString::fromLatin1(formula);
            c.entidad = 10;
            c.tipoCampo = tipo;
            c.operacion = op;
            c.calculado = c.formula.startsWith(u'@') ? 1 : 0;
            agregaSQLCampo(agente, c, datos, -1, 1);
            return c.posAgente;
        };
        campo("COLABORA.CB_CODIGO", TipoGlobal::tgNumero, TipoOperacionCampo::ocCuantos);
        campo("COLABORA.CB_APE_PAT", TipoGlobal::tgTexto, TipoOperacionCampo::ocNinguno);
        campo("@COLABORA.CB_SALARIO * #PARAM1", TipoGlobal::tgFloat, TipoOperacionCampo::ocSuma);
        GrupoOpciones grupo;
        grupo.formula = QStringLiteral("COLABORA.CB_NIVEL1");
        grupo.entidad = 10;
        agregaSQLGrupo(agente, grupo, 1);
        OrdenOpciones orden;
        orden.formula = QStringLiteral("COLABORA.CB_APE_PAT");
        orden.entidad = 10;
        agregaSQLOrden(agente, orden, 1);
        FiltroOpciones fechas;
        fechas.formula = QStringLiteral("COLABORA.CB_FEC_ING");
        fechas.titulo = QStringLiteral("Fecha de ingreso");
        fechas.entidad = 10;
        fechas.tipoRango = TipoRango::rFechas;
        fechas.tipoCampo = TipoGlobal::tgFecha;
        fechas.fechaInicial = DateTime::fromQDate(QDate(2015, 1, 1));
        fechas.fechaFinal = DateTime::fromQDate(QDate(2025, 12, 31));
        QString texto;
        QString descrip;
        agregaSQLFiltro(agente, fechas, texto, descrip, ContextoReporte());
    }

    OleVariant corre(SQLAgenteClient &agente, VelaParams parametros, QString &error)
    {
        OleVariant alambre = agente.agenteToVariant();
        OleVariant params = parametros.varValues();
        const OleVariant datos =
            APIClienteReporteadorDD::getSingleton().generaSQL(sesion.empresa(), alambre, params, error);
        agente.variantToAgente(alambre);
        return datos;
    }

    // The server's error for a run, or "" when it ran.
    QString rechazo(SQLAgenteClient &agente, const VelaParams &parametros = {})
    {
        QString error;
        try {
            corre(agente, parametros, error);
        } catch (const Error &e) {
            return e.message();
        }
        return {};
    }

    QStringList esperado(const char *sql)
    {
        QStringList filas;
        QSqlQuery q = sqlExec(server->storage().empresa(QStringLiteral("DEMO")), QString::fromLatin1(sql));
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas.append(q.value(i).toString());
            }
            filas.append(celdas.join(QLatin1Char('|')));
        }
        return filas;
    }

    static QStringList filas(ClientDataSet &ds, const QStringList &campos)
    {
        QStringList resultado;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (const QString &c : campos) {
                const Field &f = ds.field(c);
                celdas.append(f.isNull() ? QString() : f.asString());
            }
            resultado.append(celdas.join(QLatin1Char('|')));
        }
        return resultado;
    }
};

TEST_F(GeneraReporteE2eTest, aListingReturnsItsRowsAndItsTotals)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    SQLAgenteClient agente;
    llenaListado(agente);
    QString error;
    ClientDataSet ds;
    ds.setData(corre(agente, {}, error).toByteArray());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(agente.numErrores(), 0) << agente.listaErrores.join(QLatin1Char('\n')).toStdString();
    const QStringList detalle = filas(ds, {QStringLiteral("COLUMNA3"), QStringLiteral("COLUMNA0"),
                                           QStringLiteral("COLUMNA1"), QStringLiteral("COLUMNA2")});
    const QStringList directo =
        esperado("SELECT CB_NIVEL1, CB_CODIGO, CB_APE_PAT, CB_SALARIO * 2 FROM EMPLEADO WHERE CB_FEC_ING >= "
                 "'2015-01-01' AND CB_FEC_ING <= '2025-12-31' ORDER BY CB_NIVEL1, CB_APE_PAT");
    ASSERT_FALSE(directo.isEmpty()) << "the demo has employees hired in those years";
    EXPECT_EQ(detalle, directo);
    EXPECT_EQ(agente.getColumna(0)->tipoFormula, TipoGlobal::tgNumero);
    EXPECT_EQ(agente.getColumna(1)->ancho, 30) << "the width of the dictionary";
    EXPECT_EQ(agente.getColumna(0)->posCampo, 0);
    EXPECT_EQ(agente.getOrden(1)->posColumna, 1) << "the order finds its column";
    ASSERT_EQ(agente.sql().size(), 1);
    EXPECT_TRUE(agente.sql().at(0).startsWith(QStringLiteral("SELECT ")));

    VelaParams totales;
    totales.addBoolean(QStringLiteral("SoloTotales"), true);
    SQLAgenteClient soloTotales;
    llenaListado(soloTotales);
    ClientDataSet grupos;
    grupos.setData(corre(soloTotales, totales, error).toByteArray());
    EXPECT_EQ(
        filas(grupos, {QStringLiteral("COLUMNA3"), QStringLiteral("TOTAL_0"), QStringLiteral("TOTAL_2")}),
        esperado("SELECT CB_NIVEL1, COUNT(CB_CODIGO), SUM(CB_SALARIO * 2) FROM EMPLEADO WHERE CB_FEC_ING >= "
                 "'2015-01-01' AND CB_FEC_ING <= '2025-12-31' GROUP BY CB_NIVEL1 ORDER BY CB_NIVEL1"));
}

TEST_F(GeneraReporteE2eTest, theStandInRefusesAndChangesNothing)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const int empleados = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt();

    const auto conFiltro = [](const char *formula, bool diccion, int entidad = 10) {
        SQLAgenteClient a;
        a.entidad = entidad;
        a.agregaColumna(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, TipoGlobal::tgNumero, 0, {},
                        TipoOperacionCampo::ocNinguno, false, -1);
        a.agregaFiltro(QString::fromLatin1(formula), diccion, diccion ? entidad : -1);
        return a;
    };
    const auto conColumna = [](const char *formula, int entidad = 10) {
        SQLAgenteClient a;
        a.entidad = entidad;
        a.agregaColumna(QString::fromLatin1(formula), false, -1, TipoGlobal::tgTexto, 0, {},
                        TipoOperacionCampo::ocNinguno, false, -1);
        return a;
    };
    VelaParams forjado;
    forjado.addBoolean(QStringLiteral("VerConfidencial"), true);
    const struct
    {
        const char *caso;
        SQLAgenteClient agente;
        VelaParams parametros;
        const char *motivo;
    } casos[] = {
        {"a condition outside the grammar",
         conFiltro("COLABORA.CB_CODIGO = 1 OR EXISTS (SELECT 1)", true),
         {},
         "no es válido"},
        {"a function in a dictionary filter",
         conFiltro("LENGTH(COLABORA.CB_RFC) > 3", true),
         {},
         "no es válido"},
        {"a free condition without the entity right",
         conFiltro("NOMINA.NO_PERCEPC > 0", false, 50),
         {},
         "derecho de consulta"},
        {"a raw column naming an entity without the right",
         conColumna("@(SELECT MAX(NO_PERCEPC) FROM NOMINA)"),
         {},
         "derecho de consulta"},
        {"a formula that writes", conColumna("@(DELETE FROM EMPLEADO)"), {}, ""},
        {"stacked statements", conColumna("@1); DELETE FROM EMPLEADO; SELECT (1"), {}, ";"},
        {"a comment that cuts the statement", conColumna("@1 --"), {}, "--"},
        {"a forged VerConfidencial", conColumna("COLABORA.CB_SALARIO"), forjado, "confidencial"},
        {"a temporary table", conColumna("'x'", 133), {}, "133"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SQLAgenteClient agente = c.agente;
        const QString motivo = rechazo(agente, c.parametros);
        EXPECT_FALSE(motivo.isEmpty()) << "ran";
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(), empleados);

    SQLAgenteClient libre = conFiltro("COLABORA.CB_CODIGO > 0", false);
    EXPECT_EQ(rechazo(libre), QString()) << "a free condition on an entity the group may consult";
}

} // namespace cardo
