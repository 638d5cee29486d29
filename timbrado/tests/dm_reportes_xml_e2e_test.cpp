/*
 * Runs the receipt report generator on the demo company and compares its rows, titles, XML and
 * errors with SQL run straight on the same database. SetUp() opens the session and finds the
 * demo's year; contexto() then hands the generator callbacks that read the fixture's fields, so a
 * test steers a run by setting niveles, transferidos or empleados. nuevoListado() writes report
 * definitions for the cases that need their own. esperado() and filas() both give rows as cells
 * joined by a bar, which lets the two sides be compared as lists. What the generator logs ends in
 * bitacora.
 */
#include "timbrado/dm_reportes_xml.h"
#include "timbrado/peticion_ws.h"
#include "timbrado/reportes_xml.h"

#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "server_api/super/api_cliente_super.h"
#include "session/tests/sesion_e2e_support.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace cardo {

// What the generator wrote to the process log.
class BitacoraGeneradorPrueba final : public ILogBitacora
{
public:
    void escribirBitacoraLog(const QString &mensaje) override { log.append(mensaje); }
    // Kept apart from the plain log, so that a test can demand that no error was written while
    // ordinary entries stay allowed.
    void escribirBitacoraError(const QString &mensaje) override { errores.append(mensaje); }
    QStringList log;
    QStringList errores;
};

// The stamping's receipt reports run through the stand-in server, as the stamping module runs
// them: the demo's week 1 of the weekly payrolls, legal entity BAJIO.
class DmReportesXMLTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // its session; the boxes shown during the login are printed with it.
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                    QStringLiteral("PC-TIMBRADO"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        // The demo's year is looked up, not written here: the earliest one with a week 1 of type
        // 1. Without such a payroll MIN gives null, toInt() turns it into 0 and the assertion
        // below ends the test.
        year =
            sqlScalar(demo(),
                      QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 1"))
                .toInt();
        ASSERT_GT(year, 0);
    }

    // Goes straight to the server's storage, past the session and its API, so a test can prepare
    // or read rows that the client itself could not.
    QSqlDatabase demo() const { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The lambdas hold the fixture and read its fields when the generator calls them, not when the
    // context is made. A field may thus be set after contexto(), but the fixture has to outlive
    // every generator built from it.
    ContextoReportesXML contexto()
    {
        ContextoReportesXML c;
        c.empresa = [this] { return sesion.empresa(); };
        c.cargaActivosTodos = [this](VelaParams &p) { sesion.cargaActivosTodos(p); };
        c.periodoActivo = [this] { return PeriodoTimbrado{1, year, 1}; };
        c.razonSocial = [] { return QStringLiteral("BAJIO"); };
        c.confidencialidad = [this] { return niveles; };
        // The parentheses are added here, so nivelesIN holds just the quoted list: 'CONF' gives
        // ('CONF') and an unset one gives ().
        c.confidencialidadListaIN = [this] { return QStringLiteral("(%1)").arg(nivelesIN); };
        c.considerarTransferidos = [this] { return transferidos; };
        // Calling an empty std::function throws, so a test that sets no employee filter gets an
        // empty text here instead.
        c.filtroEmpleados = [this](const QString &columna) {
            return empleados ? empleados(columna) : QString();
        };
        c.log = &bitacora;
        return c;
    }

    // Reports are found by name, as their codes belong to the demo's data. The names carry
    // accents, hence fromUtf8().
    int codigoReporte(const char *nombre)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT RE_CODIGO FROM REPORTE WHERE RE_NOMBRE = ?"),
                         {QString::fromUtf8(nombre)})
            .toInt();
    }

    // A listing of the payrolls with the items given (kind, group, title, formula, CR_CALC,
    // CR_OPER), totals only when asked.
    int nuevoListado(bool soloTotales,
                     const std::vector<std::tuple<int, int, const char *, const char *, int, int>> &items)
    {
        // One past the highest code in use; the name is built from it too, so several listings in
        // one test differ in both. With 40 as the highest, the new one is 41, named Prueba 41.
        const int codigo =
            sqlScalar(demo(), QStringLiteral("SELECT MAX(RE_CODIGO) + 1 FROM REPORTE")).toInt();
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, RE_FECHA, "
                    "US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI, RE_SOLOT) VALUES (?, ?, ?, 0, ?, "
                    "'2026-01-02 09:00:00', 1, 'DEFAULT', 'N', 2, ?)"),
                {codigo, QStringLiteral("Prueba %1").arg(codigo), QStringLiteral("Prueba"),
                 int(entidad::kNominas), soloTotales ? QStringLiteral("S") : QStringLiteral("N")});
        // Counts over the items of all kinds. Kinds 3 and 4 belong to a group: they put the group
        // in CR_POSICIO and this counter in CR_SUBPOS, while the others put the counter in
        // CR_POSICIO and -1 in CR_SUBPOS. Two items of kind 1, two of kind 3 in group 1 and one of
        // kind 0 get (0,-1), (1,-1), (1,2), (1,3) and (4,-1).
        int posicion = 0;
        for (const auto &[tipo, grupo, titulo, formula, calc, oper] : items) {
            sqlExec(demo(),
                    QStringLiteral(
                        "INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, "
                        "CR_TITULO, CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_CALC, CR_OPER) VALUES (?, ?, ?, "
                        "?, ?, ?, ?, ?, 0, ?, ?)"),
                    {codigo, tipo, tipo == 3 || tipo == 4 ? grupo : posicion,
                     tipo == 3 || tipo == 4 ? posicion : -1, int(entidad::kNominas),
                     QString::fromUtf8(titulo), QString::fromUtf8(formula), int(entidad::kNominas), calc,
                     oper});
            ++posicion;
        }
        return codigo;
    }

    // Each cell goes through toString(), so a null becomes an empty cell. The rows keep the
    // query's order, and a query whose rows are compared one by one needs its ORDER BY.
    QStringList esperado(const QString &sql, const QVariantList &valores = {})
    {
        QStringList filas;
        QSqlQuery q = sqlExec(demo(), sql, valores);
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas.append(q.value(i).toString());
            }
            filas.append(celdas.join(u'|'));
        }
        return filas;
    }

    // Reads the display labels, which carry the report's titles, in field order; the rows play no
    // part, so it works on an empty result too.
    static QStringList etiquetas(const ClientDataSet &ds)
    {
        QStringList l;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            l.append(ds.fieldAt(i).displayLabel());
        }
        return l;
    }

    // Takes field positions, so that a test can pick the columns its direct query selects. It
    // walks the data set's own cursor and leaves it at the end.
    static QStringList filas(ClientDataSet &ds, const QList<int> &campos)
    {
        QStringList resultado;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (const int c : campos) {
                celdas.append(ds.fieldAt(c).asString());
            }
            resultado.append(celdas.join(u'|'));
        }
        return resultado;
    }

    // The description's conditions that hold an OR.
    static QStringList condicionesConOr(const SQLAgenteClient &agente)
    {
        QStringList l;
        for (const SQLFiltro &f : agente.filtros()) {
            // The blanks on both sides keep a name that merely contains these letters from
            // matching. Case is ignored because the confidentiality conditions write "or" and the
            // employee filter in these tests writes "OR".
            if (f.formula.contains(QLatin1String(" or "), Qt::CaseInsensitive)) {
                l.append(f.formula.trimmed());
            }
        }
        return l;
    }

    int year = 0;
    // Plain level list for the generator; nivelesIN below is the same list quoted for SQL. A test
    // that filters by level sets both.
    QString niveles;
    QString nivelesIN;
    bool transferidos = false;
    std::function<QString(const QString &)> empleados;
    BitacoraGeneradorPrueba bitacora;
};

TEST_F(DmReportesXMLTest, theFiveDemoReportsGiveTheirRowsUnderTheirTitles)
{
    // One generator serves all the runs of this test, so each run must replace the name, the
    // result and the query description of the one before.
    DmReportesXML gen(contexto());
    QString nombre;
    const int recibos =
        gen.procesar(QStringLiteral("ReporteNominas"), codigoReporte("1.2 Timbrado de nómina"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("1.2 Timbrado de nómina"));
    // The same selection written by hand. Asking for RS_CODIGO in the WHERE drops the payrolls
    // whose left join found no employer registration, and the ORDER BY is needed because the rows
    // are compared in sequence.
    const QStringList directo = esperado(
        QStringLiteral(
            "SELECT N.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES, "
            "E.CB_RFC, R.TB_NUMREG FROM NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO LEFT JOIN "
            "RPATRON R ON R.TB_CODIGO = N.CB_PATRON WHERE N.NO_TIMBRO <> 7 AND N.NO_STATUS > 3 AND "
            "N.PE_TIPO = 1 AND N.PE_YEAR = ? AND N.PE_NUMERO = 1 AND R.RS_CODIGO = 'BAJIO' ORDER BY "
            "N.CB_CODIGO"),
        {year});
    // Without rows the comparisons below would hold between two empty lists and prove nothing.
    ASSERT_FALSE(directo.isEmpty()) << "the demo has stamped weekly payrolls of BAJIO";
    EXPECT_EQ(recibos, directo.size());
    ClientDataSet &r = gen.resultado();
    EXPECT_EQ(etiquetas(r),
              (QStringList{QStringLiteral("Numero"), QStringLiteral("Nombre"), QStringLiteral("RFC"),
                           QStringLiteral("CURP"), QStringLiteral("Núm. Seguro Social"),
                           QStringLiteral("Registro Patronal"), QStringLiteral("Dias Pagados"),
                           QStringLiteral("Percepciones"), QStringLiteral("Deducciones"),
                           QStringLiteral("Neto"), QStringLiteral("Fecha de Pago")}))
        << "the separator line has no field";
    // Positions 0, 1, 2 and 5 are the number, name, RFC and employer registration, the four
    // columns that the direct query selects.
    EXPECT_EQ(filas(r, {0, 1, 2, 5}), directo);
    const QString xml = obtieneXMLDataSet(&r, QStringLiteral("NOMINAS"), QStringLiteral("NOMINA"));
    EXPECT_TRUE(xml.startsWith(
        QStringLiteral("<NOMINAS><NOMINA Numero=\"%1\" Nombre=\"").arg(directo.first().section(u'|', 0, 0))))
        << xml.left(200).toStdString();
    // The attribute name comes from the title: "Núm. Seguro Social" loses its accent, dot and
    // blanks and becomes NumSeguroSocial.
    EXPECT_TRUE(xml.contains(QStringLiteral(" NumSeguroSocial=\"")));
    // The name and RFC columns read V_EMP_TIMB even though transferidos is false here; what that
    // setting changes is the table of the confidentiality conditions.
    EXPECT_TRUE(gen.sqlAgente().columnas().at(1).formula == QStringLiteral("V_EMP_TIMB.PRETTYNAME"));
    EXPECT_TRUE(gen.sqlAgente().columnas().at(2).formula == QStringLiteral("V_EMP_TIMB.CB_RFC"));

    // Week 1's amounts of the first two receipts.
    for (const QString &f : directo.mid(0, 2)) {
        // Two rows for each receipt, one with just a perception and one with just a deduction, so
        // that a swap of the two columns would show in the XML.
        for (const auto &[concepto, percepcion, deduccion] :
             {std::tuple{1, 1500.5, 0.0}, std::tuple{51, 0.0, 120.25}}) {
            sqlExec(
                demo(),
                QStringLiteral(
                    "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                    "MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) VALUES (?, 1, 1, ?, ?, '', "
                    "'S', 'N', ?, ?, 1)"),
                {year, f.section(u'|', 0, 0).toInt(), concepto, percepcion, deduccion});
        }
    }
    const int movimientos = gen.procesar(QStringLiteral("ReporteNominas"),
                                         codigoReporte("1.2 Timbrado detalle concepto"), nombre);
    EXPECT_EQ(
        movimientos,
        sqlScalar(demo(),
                  QStringLiteral(
                      "SELECT COUNT(*) FROM MOVIMIEN M JOIN NOMINA N ON N.PE_YEAR = M.PE_YEAR AND "
                      "N.PE_TIPO = M.PE_TIPO AND N.PE_NUMERO = M.PE_NUMERO AND N.CB_CODIGO = M.CB_CODIGO "
                      "JOIN RPATRON R ON R.TB_CODIGO = N.CB_PATRON WHERE N.PE_TIPO = 1 AND "
                      "N.PE_YEAR = ? AND N.PE_NUMERO = 1 AND N.NO_STATUS > 3 AND R.RS_CODIGO = 'BAJIO'"),
                  {year})
            .toInt());
    // Two amounts for each of at most two receipts: five receipts give min(4, 10) = 4, a single
    // one gives min(4, 2) = 2. It holds because week 1 has no other amounts in the demo.
    EXPECT_EQ(movimientos, std::min(4, int(directo.size()) * 2));
    EXPECT_EQ(
        etiquetas(gen.resultado()),
        (QStringList{QStringLiteral("Numero"), QStringLiteral("Clase"), QStringLiteral("Concepto"),
                     QStringLiteral("Percepcion"), QStringLiteral("Deduccion"), QStringLiteral("Exento")}));
    const QString montos =
        obtieneXMLDataSet(&gen.resultado(), QStringLiteral("MONTOS"), QStringLiteral("MONTO"));
    // The class is read from the demo's concepts, so the expected XML follows that data instead of
    // repeating it.
    const auto clase = [this](int concepto) {
        return sqlScalar(demo(), QStringLiteral("SELECT CO_TIPO FROM CONCEPTO WHERE CO_NUMERO = ?"),
                         {concepto})
            .toString();
    };
    // The number %1 stands in both elements and is replaced in both. The two must follow each
    // other directly, which also checks the order of the concepts; 1500.5 is written with two
    // decimals as 1500.50 and a missing amount as 0.00.
    EXPECT_TRUE(montos.contains(QStringLiteral("<MONTO Numero=\"%1\" Clase=\"%2\" Concepto=\"1\" "
                                               "Percepcion=\"1500.50\" Deduccion=\"0.00\" Exento=\"0.00\"/>"
                                               "<MONTO Numero=\"%1\" Clase=\"%3\" Concepto=\"51\" "
                                               "Percepcion=\"0.00\" Deduccion=\"120.25\"")
                                    .arg(directo.first().section(u'|', 0, 0), clase(1), clase(51))))
        << montos.left(300).toStdString();

    // These reports may have no rows in the demo. The return value and the count must then agree,
    // and errorServidor() must stay empty, since that text is what marks a failed run.
    for (const char *detalle :
         {"1.2 Timbrado tiempo extra", "1.2 Timbrado incapacidades", "1.2 Timbrado subcontratos"}) {
        SCOPED_TRACE(detalle);
        int cuenta = -1;
        const bool corrio =
            gen.procesarToleraVacio(QStringLiteral("ReporteNominas"), codigoReporte(detalle), nombre, cuenta);
        EXPECT_EQ(nombre, QString::fromUtf8(detalle));
        EXPECT_EQ(corrio, cuenta > 0);
        EXPECT_TRUE(gen.errorServidor().isEmpty())
            << "a run without rows is no failure: " << gen.errorServidor().toStdString();
    }
    // Starts at -1 so that the 0 expected below can only have been written by the call.
    int cuenta = -1;
    EXPECT_FALSE(gen.procesarToleraVacio(QStringLiteral("ReporteNominas"),
                                         codigoReporte("1.2 Timbrado subcontratos"), nombre, cuenta));
    EXPECT_EQ(cuenta, 0) << "the demo has no subcontracting";
    EXPECT_TRUE(bitacora.errores.isEmpty()) << bitacora.errores.join(u'\n').toStdString();
}

TEST_F(DmReportesXMLTest, aMissingReportOrOneThatIsNoListing)
{
    DmReportesXML gen(contexto());
    // Filled beforehand, so that an empty name afterwards shows that the call cleared it and did
    // not just leave it alone.
    QString nombre = QStringLiteral("antes");
    EXPECT_EQ(gen.procesar(QStringLiteral("ReporteNominas"), 99999, nombre), 0);
    EXPECT_TRUE(nombre.isEmpty());
    // FAIL() leaves the test body by returning, not by throwing, so the catch below cannot mistake
    // it for the expected Error.
    try {
        gen.procesar(QStringLiteral("ReporteNominas"), codigoReporte("Constancia de empleo"), nombre);
        FAIL() << "a form ran";
    } catch (const Error &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("El Reporte %1 No Es Un Listado").arg(codigoReporte("Constancia de empleo")));
    }
}

TEST_F(DmReportesXMLTest, totalsOnlyGiveTheTotalsAfterTheLastGroupsHeader)
{
    // One group: only the totals.
    const int uno = nuevoListado(true, {{1, 0, "Registro", "NOMINA.CB_PATRON", 0, 0},
                                        {0, 0, "Numero", "NOMINA.CB_CODIGO", 0, 1},
                                        {0, 0, "Neto", "NOMINA.NO_NETO", 0, 2},
                                        {0, 0, "Nombre", "COLABORA.CB_NOMBRES", 0, 0}});
    DmReportesXML gen(contexto());
    QString nombre;
    ASSERT_GT(gen.procesar(QString(), uno, nombre), 0) << gen.errorServidor().toStdString();
    // Nombre has 0 in CR_OPER and so no total: it leaves no column in a totals-only result, while
    // the count (1) and the sum (2) keep theirs.
    EXPECT_EQ(etiquetas(gen.resultado()), (QStringList{QStringLiteral("Numero"), QStringLiteral("Neto")}));
    // One row per employer registration, as the listing's single group is NOMINA.CB_PATRON. The
    // ORDER BY puts the totals in the order of the groups.
    const QStringList totales = esperado(
        QStringLiteral(
            "SELECT COUNT(N.CB_CODIGO), SUM(N.NO_NETO) FROM NOMINA N LEFT JOIN RPATRON R ON R.TB_CODIGO = "
            "N.CB_PATRON WHERE N.NO_TIMBRO <> 7 AND N.NO_STATUS > 3 AND N.PE_TIPO = 1 AND N.PE_YEAR = ? "
            "AND N.PE_NUMERO = 1 AND R.RS_CODIGO = 'BAJIO' GROUP BY N.CB_PATRON ORDER BY N.CB_PATRON"),
        {year});
    QStringList leidas;
    // Both sides pass through a double, as the data set and the database may write one sum
    // differently, for example 1500.50 and 1500.5.
    for (const QString &f : filas(gen.resultado(), {0, 1})) {
        leidas.append(f.section(u'|', 0, 0) + u'|' + QString::number(f.section(u'|', 1, 1).toDouble()));
    }
    QStringList directas;
    for (const QString &f : totales) {
        directas.append(f.section(u'|', 0, 0) + u'|' + QString::number(f.section(u'|', 1, 1).toDouble()));
    }
    EXPECT_EQ(leidas, directas);

    // Two groups: the last group's header fields first.
    const int dos = nuevoListado(true, {{1, 0, "Registro", "NOMINA.CB_PATRON", 0, 0},
                                        {1, 1, "Empleado", "NOMINA.CB_CODIGO", 0, 0},
                                        {3, 1, "Clave", "NOMINA.CB_CODIGO", 0, 0},
                                        {3, 1, "", "", -2, 0},
                                        {0, 0, "Neto", "NOMINA.NO_NETO", 0, 2}});
    ASSERT_GT(gen.procesar(QString(), dos, nombre), 0) << gen.errorServidor().toStdString();
    // Neither the outer group nor the line with -2 in CR_CALC gives a column: what is left is the
    // header field of the last group, then the total.
    EXPECT_EQ(etiquetas(gen.resultado()), (QStringList{QStringLiteral("Clave"), QStringLiteral("Neto")}));
}

TEST_F(DmReportesXMLTest, theParametersGoAsTheirTitlesValuesAndTypes)
{
    const int codigo =
        nuevoListado(false, {{0, 0, "Numero", "NOMINA.CB_CODIGO", 0, 0},
                             {0, 0, "Bajo", "@CASE WHEN NOMINA.NO_NETO < #PARAM2 THEN 1 ELSE 0 END", 1, 0}});
    // Parameters are items of kind 6 with positions from 0, while the formulas and the parametros
    // array count them from 1. Tope, at position 1, is therefore #PARAM2 and parametro(2).
    for (const auto &[posicion, titulo, formula, tipo] :
         {std::tuple{0, "Incluir", "'S'", 0}, std::tuple{1, "Tope", "1000000", 1}}) {
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, CR_TITULO, "
                    "CR_FORMULA, CR_CLASIFI, CR_TFIELD, CR_CALC) VALUES (?, 6, ?, -1, ?, ?, ?, ?, ?, 0)"),
                {codigo, posicion, int(entidad::kNominas), QString::fromLatin1(titulo),
                 QString::fromLatin1(formula), int(entidad::kNominas), tipo});
    }
    DmReportesXML gen(contexto());
    QString nombre;
    const int recibos = gen.procesar(QString(), codigo, nombre);
    ASSERT_GT(recibos, 0) << gen.errorServidor().toStdString();
    const OleVariant &parametros = gen.sqlAgente().parametros;
    // Elements 1, 2 and 3 of a parameter are its title, value and type; joining them lets one
    // comparison check all three.
    const auto parametro = [&](int i) {
        const OleVariant p = parametros.at(i);
        return QStringLiteral("%1|%2|%3").arg(p.at(1).toString(), p.at(2).toString()).arg(p.at(3).toInt());
    };
    EXPECT_EQ(parametro(1), QStringLiteral("Incluir|True|0")) << "a yes/no parameter that is S is true";
    EXPECT_EQ(parametro(2), QStringLiteral("Tope|1000000|1"));
    // One "1" is expected per receipt: the CASE gives 1 where the net is below the 1000000 of
    // Tope, which holds for the demo's payrolls.
    EXPECT_EQ(filas(gen.resultado(), {1}), QStringList(recibos, QStringLiteral("1")))
        << "#PARAM2 reached the query";
}

TEST_F(DmReportesXMLTest, theConfidentialityFiltersFollowTheTransferredSetting)
{
    const int primero =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(N.CB_CODIGO) FROM NOMINA N JOIN RPATRON R ON R.TB_CODIGO = "
                                 "N.CB_PATRON WHERE N.PE_TIPO = 1 AND N.PE_YEAR = ? AND N.PE_NUMERO = 1 AND "
                                 "N.NO_STATUS > 3 AND R.RS_CODIGO = 'BAJIO'"),
                  {year})
            .toInt();
    // Just this employee is put at the level CONF, so a working filter leaves a single receipt of
    // the week.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL0 = 'CONF' WHERE CB_CODIGO = ?"), {primero});
    niveles = QStringLiteral("CONF");
    nivelesIN = QStringLiteral("'CONF'");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        transferidos = on;
        DmReportesXML gen(contexto());
        QString nombre;
        EXPECT_EQ(gen.procesar(QString(), codigoReporte("1.2 Timbrado de nómina"), nombre), 1)
            << "only the level's employee";
        EXPECT_EQ(gen.resultado().fieldAt(0).asInteger(), primero);
        // The setting moves the conditions from COLABORA to V_EMP_TIMB; the rest of their text
        // stays the same.
        const QString tabla = on ? QStringLiteral("V_EMP_TIMB") : QStringLiteral("COLABORA");
        // AND binds tighter than OR, so without these outer parentheses each OR would split the
        // whole WHERE and let rows past the period and legal entity conditions.
        EXPECT_EQ(
            condicionesConOr(gen.sqlAgente()),
            (QStringList{QStringLiteral("( %1.CB_CODIGO > 0 or NOMINA.CB_CODIGO=0 )").arg(tabla),
                         QStringLiteral("( %1.CB_NIVEL0 in ('CONF') or NOMINA.CB_CODIGO=0 )").arg(tabla)}))
            << "each OR in parentheses of its own";
    }
}

TEST_F(DmReportesXMLTest, theChosenEmployeesInChunksKeepTheOtherConditions)
{
    const QStringList todos = esperado(
        QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN RPATRON R ON R.TB_CODIGO = N.CB_PATRON WHERE "
                       "N.PE_TIPO = 1 "
                       "AND N.PE_YEAR = ? AND N.PE_NUMERO = 1 AND N.NO_STATUS > 3 AND N.NO_TIMBRO <> 7 AND "
                       "R.RS_CODIGO = 'BAJIO' ORDER BY N.CB_CODIGO"),
        {year});
    // With a single employee a filter that did nothing would also give one row.
    ASSERT_GE(todos.size(), 2);
    // Two chunks, as a list of more than 1000 employees comes: the first with numbers that are
    // nobody, the second with one employee; the second chunk's OR must not reach past the period and
    // legal entity conditions.
    empleados = [&todos](const QString &columna) {
        return QStringLiteral("%1 IN (900000,900001) OR %1 IN (%2)").arg(columna, todos.first());
    };
    DmReportesXML gen(contexto());
    QString nombre;
    // Unparenthesised, "period AND entity AND first OR second" would be read as "(period AND
    // entity AND first) OR second" and bring this employee's payrolls of other periods too; the
    // count of 1 rules that out.
    EXPECT_EQ(gen.procesar(QString(), codigoReporte("1.2 Timbrado de nómina"), nombre), 1);
    EXPECT_EQ(filas(gen.resultado(), {0}), QStringList{todos.first()});
    const QStringList conOr = condicionesConOr(gen.sqlAgente());
    // Both chunks stay together in one condition; its beginning and end are checked below.
    ASSERT_EQ(conOr.size(), 1);
    EXPECT_TRUE(conOr.first().startsWith(QStringLiteral("( NOMINA.CB_CODIGO IN (900000,")));
    EXPECT_TRUE(conOr.first().endsWith(QStringLiteral("OR NOMINA.CB_CODIGO IN (%1) )").arg(todos.first())));
}

// A listing of the supervisors' classification runs only for the employees that the session's
// user has in charge, as the supervisors module lists them; a supervisor without employees gets
// no run.
TEST_F(DmReportesXMLTest, aSupervisorsListingRunsForTheEmployeesInCharge)
{
    const QStringList todos = esperado(
        QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN RPATRON R ON R.TB_CODIGO = N.CB_PATRON WHERE "
                       "N.PE_TIPO = 1 AND N.PE_YEAR = ? AND N.PE_NUMERO = 1 AND N.NO_STATUS > 3 AND "
                       "N.NO_TIMBRO <> 7 AND R.RS_CODIGO = 'BAJIO' ORDER BY N.CB_CODIGO"),
        {year});
    ASSERT_GE(todos.size(), 2);
    const int codigo = nuevoListado(false, {{0, 0, "Empleado", "NOMINA.CB_CODIGO", 0, 0}});
    // nuevoListado() files its reports under classification 2; 7 is what makes the generator ask
    // for the employees in charge.
    sqlExec(demo(), QStringLiteral("UPDATE REPORTE SET RE_CLASIFI = 7 WHERE RE_CODIGO = ?"), {codigo});
    // Removed before the insert, so that a row the demo may already hold under this code cannot
    // get in the way. The same is done with the SUPER rows of user 1.
    sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 120"));
    sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (120, '1')"));
    sqlExec(demo(), QStringLiteral("DELETE FROM SUPER WHERE US_CODIGO = 1"));
    sqlExec(demo(), QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (1, 'PROD')"));
    // Everybody is moved to ADM first, which leaves the last employee alone in PROD, the value
    // that user 1 has in charge.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'ADM'"));
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'PROD', CB_ACTIVO = 'S' WHERE CB_CODIGO = ?"),
            {todos.last()});
    // Gives the employee numbers of the run. When it raises an Error the list is empty and the
    // text goes to error, which is otherwise left as it was; the caller checks both to tell the
    // outcomes apart.
    const auto corre = [&](QString &error) {
        ContextoReportesXML c = contexto();
        c.empleadosSupervisor = [this] {
            return APIClienteSuper::getSingleton().getEmpleados(
                sesion.empresa(),
                parametrosEmpleadosSupervisor(DateTime::encodeDate(year, 1, 5)).varValues());
        };
        DmReportesXML gen(std::move(c));
        QString nombre;
        try {
            gen.procesar(QString(), codigo, nombre);
        } catch (const Error &e) {
            error = e.message();
            return QStringList();
        }
        return filas(gen.resultado(), {0});
    };
    QString error;
    EXPECT_EQ(corre(error), QStringList{todos.last()});
    EXPECT_EQ(error, QString());
    sqlExec(demo(), QStringLiteral("DELETE FROM SUPER WHERE US_CODIGO = 1"));
    // Having nobody in charge must refuse the run; going on without the filter would list the
    // whole payroll.
    EXPECT_TRUE(corre(error).isEmpty());
    EXPECT_EQ(error, QString::fromUtf8("El supervisor no tiene empleados a su cargo"));
}

TEST_F(DmReportesXMLTest, titlesThatGiveOneAttributeRefuseTheRunBeforeItIsSent)
{
    // Both titles reduce to NumEmpleado once the accent, the dot and the blank are dropped, and an
    // XML element cannot hold two attributes of one name.
    const int codigo = nuevoListado(false, {{0, 0, "Núm. Empleado", "NOMINA.CB_CODIGO", 0, 0},
                                            {0, 0, "Num Empleado", "NOMINA.PE_NUMERO", 0, 0}});
    DmReportesXML gen(contexto());
    QString nombre;
    // Requests seen so far on this route. The same count after the refusal proves that the titles
    // were checked before anything went to the server.
    const int antes = forwarder->cuenta("/GeneraSQL");
    try {
        gen.procesar(QString(), codigo, nombre);
        FAIL() << "ran";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Núm. Empleado\" y \"Num Empleado\""))) << e.what();
    }
    EXPECT_EQ(forwarder->cuenta("/GeneraSQL"), antes) << "nothing was sent";
}

TEST_F(DmReportesXMLTest, aRunTheServerRefusesIsToldApartFromOneWithoutRows)
{
    // A filter that closes the query and adds a second statement, which the server must refuse.
    sqlExec(demo(), QStringLiteral("UPDATE REPORTE SET RE_FILTRO = ? WHERE RE_CODIGO = ?"),
            {QStringLiteral("NOMINA.CB_CODIGO > 0; DELETE FROM NOMINA"),
             codigoReporte("1.2 Timbrado subcontratos")});
    DmReportesXML gen(contexto());
    QString nombre;
    QString texto;
    try {
        gen.procesar(QString(), codigoReporte("1.2 Timbrado subcontratos"), nombre);
    } catch (const Error &e) {
        texto = e.message();
    }
    EXPECT_FALSE(texto.isEmpty()) << "the server's refusal reaches the caller";
    // The same text has to be found in three places: the Error raised, errorServidor() and the
    // single error entry of the log.
    EXPECT_EQ(gen.errorServidor(), texto);
    ASSERT_EQ(bitacora.errores.size(), 1);
    EXPECT_TRUE(bitacora.errores.first().contains(texto)) << bitacora.errores.first().toStdString();
    // The payrolls are still there, so the DELETE inside the filter was not carried out.
    EXPECT_GT(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM NOMINA")).toInt(), 0);
}

} // namespace cardo
