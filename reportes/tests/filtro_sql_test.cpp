/*
 * These tests pin the exact SQL text, description text and error messages that report choices turn
 * into. Filters go in as option records and come back as conditions and descriptions, while
 * columns, groups, orders and filters are collected in one agent whose positions are checked after
 * each addition. Parameter references, temporary-table parameters and relative date ranges are
 * checked the same way, against literal results. A fixed context supplies the active value, the
 * default date and today, so no result depends on the clock. Strings are compared in full, so a
 * changed space or line break in the output fails a test.
 */
#include "reportes/filtro_sql.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "reportes/agrega_sql.h"
#include "reportes/parametros_reporte.h"
#include "reportes/rango_fechas.h"
#include "reportes/sql_agente_client.h"

#include <QDate>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// A report parameter as the catalogue makes it: title, value and type at 1 to 3.
OleVariant fsParametro(const char *titulo, const OleVariant &valor, TipoGlobal tipo)
{
    // The array is 1-based: value and type are found by position 2 and 3, so the order of these
    // slots is part of the format. A parameter that is not such an array is rejected when it is
    // referenced.
    OleVariant p = OleVariant::createArray(1, 3);
    p.setAt(1, QString::fromUtf8(titulo));
    p.setAt(2, valor);
    p.setAt(3, int(tipo));
    return p;
}

DateTime fsFecha(int y, int m, int d)
{
    return DateTime::fromQDate(QDate(y, m, d));
}

// Just the active employee has a value here, "25"; every other active value comes back empty,
// which the undefined-value error case relies on. The default date and today are far apart, so a
// result shows which of the two was used.
ContextoReporte fsContexto()
{
    ContextoReporte c;
    c.valorActivo = [](RDDValorActivo v) {
        return v == RDDValorActivo::vaEmpleado ? QStringLiteral("25") : QString();
    };
    c.fechaDefault = fsFecha(2021, 1, 31);
    c.hoy = [] { return fsFecha(2026, 12, 17); };
    return c;
}

// The formula is "F" and the title "T", so an expected text shows at once which one was used:
// conditions start from the formula, descriptions from the title.
FiltroOpciones fsFiltro(TipoRango rango, TipoGlobal tipo, TipoRangoActivo eleccion)
{
    FiltroOpciones f;
    f.formula = QStringLiteral("F");
    f.titulo = QStringLiteral("T");
    f.tipoRango = rango;
    f.tipoCampo = tipo;
    f.tipoRangoActivo = eleccion;
    return f;
}

// Returns the message of the Error thrown by the action, or a marker text when nothing is thrown.
// A missing error therefore shows up as a plain string mismatch, and a test can also compare with
// the marker to assert success. Exceptions of other types are not caught here and fail the test
// through the framework.
QString fsError(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const Error &e) {
        return e.message();
    }
    return QStringLiteral("(sin error)");
}

} // namespace

// Each row fills one filter, then checks its condition, its flag and its description together, so
// the two texts cannot drift apart unnoticed.
TEST(FiltroSQL, eachRangeGivesItsConditionAndDescription)
{
    const struct
    {
        const char *caso;
        TipoRango rango;
        TipoGlobal tipo;
        TipoRangoActivo eleccion;
        // Lower bound of a range, but for rNinguno it holds the free condition itself: "> 1000"
        // becomes "F > 1000".
        const char *inicial;
        const char *final;
        // Comma-separated items. For numbers, blanks and empty items are dropped, so "1, 2,,3"
        // gives "F in ( 1,2,3 )"; text items become equalities joined with OR.
        const char *lista;
        // Choice of a yes/no filter: 0 asks for 'S', 1 for 'N', and 2 accepts both and so gives no
        // condition and no description.
        int posicion;
        // An empty date means that bound is not given. With just the last date there is a single
        // "<=" test; with neither, the context's default date serves as both bounds.
        DateTime desde;
        DateTime hasta;
        const char *condicion;
        const char *descripcion;
    } casos[] = {
        {"yes",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         "F='S'",
         "T=Si"},
        {"no",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         1,
         {},
         {},
         "F='N'",
         "T=No"},
        {"both",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         2,
         {},
         {},
         "",
         ""},
        {"numeric list",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raLista,
         "",
         "",
         "1, 2,,3",
         0,
         {},
         {},
         "F in ( 1,2,3 )",
         "T= ( 1,2,3 )"},
        {"text list",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raLista,
         "",
         "",
         "a,b",
         0,
         {},
         {},
         "F = 'a' OR F = 'b'",
         "T = a,b"},
        {"text list with a quote",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raLista,
         "",
         "",
         "O'Brien",
         0,
         {},
         {},
         "F = 'O''Brien'",
         "T = O'Brien"},
        {"text range",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raRango,
         "A",
         "C",
         "",
         0,
         {},
         {},
         "F>='A' AND F<='C'",
         "T>=A AND <=C"},
        {"range with a quote",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raRango,
         "A' OR 'x'='x",
         "",
         "",
         0,
         {},
         {},
         "F>='A'' OR ''x''=''x'",
         "T>=A' OR 'x'='x"},
        {"numeric range, one bound",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raRango,
         "",
         "9",
         "",
         0,
         {},
         {},
         "F<=9",
         "T<=9"},
        {"active employee",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raActivo,
         "",
         "",
         "",
         0,
         {},
         {},
         "F = 25",
         "T = 25"},
        {"all",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         "",
         ""},
        {"last date only",
         TipoRango::rFechas,
         TipoGlobal::tgFecha,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         fsFecha(2021, 1, 31),
         "F <= '01/31/2021'",
         "T Al \"31/01/2021\""},
        {"both dates", TipoRango::rFechas, TipoGlobal::tgFecha, TipoRangoActivo::raTodos, "", "", "", 0,
         fsFecha(2021, 1, 1), fsFecha(2021, 1, 15), "F >= '01/01/2021' AND F <= '01/15/2021'",
         "T Del \"01/01/2021\" Al \"15/01/2021\""},
        {"no dates: the default date",
         TipoRango::rFechas,
         TipoGlobal::tgFecha,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         "F >= '01/31/2021' AND F <= '01/31/2021'",
         "T Del \"31/01/2021\" Al \"31/01/2021\""},
        {"free condition",
         TipoRango::rNinguno,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raTodos,
         "> 1000",
         "",
         "",
         0,
         {},
         {},
         "F > 1000",
         "T > 1000"},
        {"fixed list, codes",
         TipoRango::rRangoListas,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raLista,
         "",
         "",
         "0,2",
         0,
         {},
         {},
         "F = 0 OR F = 2",
         "T:Antes Ingreso,Vacaciones"},
    };
    const ContextoReporte contexto = fsContexto();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FiltroOpciones f = fsFiltro(c.rango, c.tipo, c.eleccion);
        // Set for every row, though a row such as the yes/no one gives a result that does not use
        // it. The "active employee" row turns it into "F = 25" through the context.
        f.valorActivo = RDDValorActivo::vaEmpleado;
        // Names the fixed list that codes are looked up in: codes 0 and 2 stay as numbers in the
        // condition but read "Antes Ingreso,Vacaciones" in the description.
        f.numero = int(ListasFijas::lfStatusEmpleado);
        f.rangoInicial = QString::fromUtf8(c.inicial);
        f.rangoFinal = QString::fromUtf8(c.final);
        f.lista = QString::fromUtf8(c.lista);
        f.posicion = c.posicion;
        f.fechaInicial = c.desde;
        f.fechaFinal = c.hasta;
        // Starts as false in each row, so a true value afterwards can only come from the call. It
        // stays false for a free condition.
        bool diccion = false;
        // Quotes inside text values must come out doubled, as in 'O''Brien', so the value stays
        // one SQL literal. Dates are written month first: 31 January 2021 is '01/31/2021'.
        EXPECT_EQ(filtroToSQL(f, diccion, false, contexto), QString::fromUtf8(c.condicion));
        EXPECT_EQ(diccion, c.rango != TipoRango::rNinguno);
        // The description is for reading, not for SQL: quotes are not doubled and dates are day
        // first, so the same 31 January reads "31/01/2021".
        EXPECT_EQ(filtroToDescripcion(f, contexto), QString::fromUtf8(c.descripcion));
    }
}

TEST(FiltroSQL, filterErrorsShowTheirTexts)
{
    const ContextoReporte contexto = fsContexto();
    FiltroOpciones letras =
        fsFiltro(TipoRango::rRangoEntidad, TipoGlobal::tgNumero, TipoRangoActivo::raLista);
    letras.titulo = QStringLiteral("Turno");
    letras.lista = QStringLiteral("1,x");
    bool diccion = false;
    EXPECT_EQ(fsError([&] { filtroToSQL(letras, diccion, false, contexto); }),
              QStringLiteral("Error en Filtro : Turno.\r\nNo Se Aceptan Letras"));
    letras.tipoRangoActivo = TipoRangoActivo::raRango;
    letras.rangoInicial = QStringLiteral("1 OR 1=1");
    EXPECT_EQ(fsError([&] { filtroToSQL(letras, diccion, false, contexto); }),
              QStringLiteral("Error en Filtro : Turno.\r\nNo Se Aceptan Letras"))
        << "a numeric bound goes in unquoted, so it must be a number";

    FiltroOpciones vacio = fsFiltro(TipoRango::rNinguno, TipoGlobal::tgTexto, TipoRangoActivo::raTodos);
    vacio.titulo = QStringLiteral("Sueldo");
    // Two blanks count as an empty condition. Both the SQL and the description call must refuse it
    // with the same message.
    vacio.rangoInicial = QStringLiteral("  ");
    const QString textoVacio = QString::fromUtf8("El Filtro  \"Sueldo\" Se encuentra vacío");
    EXPECT_EQ(fsError([&] { filtroToSQL(vacio, diccion, false, contexto); }), textoVacio);
    EXPECT_EQ(fsError([&] { filtroToDescripcion(vacio, contexto); }), textoVacio);

    FiltroOpciones activo =
        fsFiltro(TipoRango::rRangoEntidad, TipoGlobal::tgNumero, TipoRangoActivo::raActivo);
    // The context returns an empty string for this active value, and that must raise an error
    // rather than yield a condition with nothing to compare to.
    activo.valorActivo = RDDValorActivo::vaNumeroNomina;
    EXPECT_EQ(fsError([&] { filtroToSQL(activo, diccion, false, contexto); }),
              QString::fromUtf8("El valor activo Número de Nómina no está definido"));
}

// One agent is used from start to end, so the expected positions depend on the order of the calls:
// an item added earlier shifts the indexes checked later.
TEST(AgregaSQL, itemsBecomeColumnsFiltersAndOrders)
{
    SQLAgenteClient agente;
    agente.entidad = 10;
    DatosImpresion csv;
    csv.tipo = TipoFormato::tfCSV;
    DatosImpresion fijo;
    fijo.tipo = TipoFormato::tfASCIIFijo;

    CampoListado separador;
    separador.formula = QStringLiteral("X");
    // With this value the column keeps its place and width but loses its formula: "X" is not
    // passed on, and the column's entity is -1.
    separador.calculado = -2;
    separador.ancho = 12;
    agregaSQLCampo(agente, separador, fijo, -1, 0);
    EXPECT_EQ(separador.posAgente, 0);
    EXPECT_EQ(agente.getColumna(0)->formula, QString());
    EXPECT_EQ(agente.getColumna(0)->ancho, 12);
    EXPECT_EQ(agente.getColumna(0)->entidad, -1);

    CampoListado nombre;
    nombre.formula = QStringLiteral("COLABORA.PRETTYNAME");
    nombre.titulo = QStringLiteral("Nombre");
    nombre.entidad = 10;
    nombre.ancho = 12;
    agregaSQLCampoAlias(agente, nombre, csv, 2, 0);
    EXPECT_EQ(agente.getColumna(1)->ancho, 0) << "no width in comma-separated text";
    EXPECT_EQ(agente.getColumna(1)->alias, QStringLiteral("Nombre"));
    EXPECT_EQ(agente.getColumna(1)->entidad, 10);
    EXPECT_EQ(agente.getColumna(1)->banda, 2);

    // A group adds two things, a column marked as a group expression and an ascending order. Its
    // posAgente is the column index, 2, after the two fields; the width is 30 though none is set
    // here.
    GrupoOpciones grupo;
    grupo.formula = QStringLiteral("COLABORA.CB_NIVEL1");
    grupo.entidad = 10;
    agregaSQLGrupo(agente, grupo, 0);
    EXPECT_EQ(grupo.posAgente, 2);
    EXPECT_TRUE(agente.getColumna(2)->groupExp);
    EXPECT_EQ(agente.getColumna(2)->ancho, 30);
    EXPECT_TRUE(agente.getOrden(0)->ascendente);

    OrdenOpciones orden;
    orden.formula = QStringLiteral("COLABORA.CB_FEC_ING");
    // Direction 1 means descending. The order lands at position 1 because the group above already
    // took order 0.
    orden.direccionOrden = 1;
    agregaSQLOrden(agente, orden, 0);
    EXPECT_EQ(orden.posAgente, 1);
    EXPECT_FALSE(agente.getOrden(1)->ascendente);
    EXPECT_EQ(agente.numColumnas(), 3) << "an order adds no column";

    // The condition text grows with a line break before each filter, even one with an empty
    // condition: "A" becomes "A\r\n", then "A\r\n\r\nF='S'". A filter without a condition is not
    // added to the agent and gets position -1.
    QString texto = QStringLiteral("A");
    QString descrip;
    FiltroOpciones todos = fsFiltro(TipoRango::rRangoEntidad, TipoGlobal::tgTexto, TipoRangoActivo::raTodos);
    agregaSQLFiltro(agente, todos, texto, descrip, fsContexto());
    EXPECT_EQ(agente.numFiltros(), 0);
    EXPECT_EQ(todos.posAgente, -1);
    EXPECT_EQ(texto, QStringLiteral("A\r\n"));
    FiltroOpciones si = fsFiltro(TipoRango::rBool, TipoGlobal::tgBooleano, TipoRangoActivo::raTodos);
    si.entidad = 10;
    agregaSQLFiltro(agente, si, texto, descrip, fsContexto());
    EXPECT_EQ(si.posAgente, 0);
    EXPECT_EQ(agente.filtros()[0].entidad, 10);
    EXPECT_EQ(texto, QStringLiteral("A\r\n\r\nF='S'"));
    EXPECT_EQ(descrip, QStringLiteral("T=Si")) << "the empty description of the first filter adds no line";

    // The ends are trimmed and the line break turns into one space, which with the blank already
    // after it leaves two spaces before AND. The filter takes the agent's entity, 10.
    agregaSQLFiltroFormula(agente, QStringLiteral("  CB_ACTIVO = 'S'\r\n AND CB_SALARIO > 0 "), true, 0);
    EXPECT_EQ(agente.filtros()[1].formula, QStringLiteral("CB_ACTIVO = 'S'  AND CB_SALARIO > 0"));
    EXPECT_EQ(agente.filtros()[1].entidad, 10);
    // A formula of nothing but blanks and line breaks adds no filter, so the count stays at 2.
    agregaSQLFiltroFormula(agente, QStringLiteral(" \r\n "), true, 0);
    EXPECT_EQ(agente.numFiltros(), 2);
}

TEST(AgregaSQL, parameterReferencesGetTheirLiterals)
{
    OleVariant params = OleVariant::createArray(1, 10);
    for (int i = 1; i <= 10; ++i) {
        // Parameter i is worth i * 100, so a result tells which one was read: 1000 can only come
        // from #PARAM10 and 500 from #PARAM5. The first three are replaced below by a date, a
        // boolean and a text.
        params.setAt(i, fsParametro("P", OleVariant(i * 100), TipoGlobal::tgNumero));
    }
    params.setAt(1, fsParametro("Fecha", OleVariant(fsFecha(2021, 3, 5)), TipoGlobal::tgFecha));
    params.setAt(2, fsParametro("Activo", OleVariant(true), TipoGlobal::tgBooleano));
    // The value holds a quote and also something that looks like a reference. Inserted text must
    // not be scanned again, so #PARAM4 stays as it is in the result.
    params.setAt(3, fsParametro("Nombre", OleVariant("O'Brien #PARAM4"), TipoGlobal::tgTexto));

    const struct
    {
        const char *formula;
        // How many parameters may be referenced. With 10, "#PARAM10" is the tenth; with 5 it is
        // read as #PARAM1 followed by a "0", giving '05/03/2021'0. With 0 the reference is left
        // alone.
        int params;
        // Controls quoting of text values: without it O'Brien goes in bare and undoubled. The
        // boolean 'S' keeps its quotes either way.
        bool comillas;
        const char *resultado;
    } casos[] = {
        {"@CB_FEC_ING >= #PARAM1", 10, true, "@CB_FEC_ING >= '05/03/2021'"},
        {"@#param10 + #PARAM1", 10, true, "@1000 + '05/03/2021'"},
        {"@#PARAM10", 5, true, "@'05/03/2021'0"},
        {"@#PARAM2", 10, true, "@'S'"},
        {"@#PARAM2", 10, false, "@'S'"},
        {"@#PARAM3", 10, true, "@'O''Brien #PARAM4'"},
        {"@#PARAM3", 10, false, "@O'Brien #PARAM4"},
        {"CB_FEC_ING >= #PARAM1", 10, true, "CB_FEC_ING >= #PARAM1"},
        {"@#PARAM1", 0, true, "@#PARAM1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        // With false as the fourth argument, a formula must begin with "@" to have its references
        // replaced; without it the text comes back unchanged. Upper and lower case references both
        // work.
        EXPECT_EQ(reemplazaParametros(QString::fromUtf8(c.formula), c.params, params, false, c.comillas),
                  QString::fromUtf8(c.resultado));
    }
    // With true instead, the reference is replaced though there is no leading "@", and the date
    // goes in without quotes.
    EXPECT_EQ(reemplazaParametros(QStringLiteral("Al #PARAM1"), 10, params, true, false),
              QStringLiteral("Al 05/03/2021"));

    OleVariant roto = params;
    // A plain text in place of the three-slot array leaves parameter 4 without a value and a type.
    roto.setAt(4, OleVariant("no es un arreglo"));
    EXPECT_EQ(fsError([&] { reemplazaParametrosSQL(QStringLiteral("@X = #PARAM4"), 10, roto); }),
              QString::fromUtf8("El parámetro 4 del reporte no se puede leer: no tiene valor y tipo"));
    EXPECT_EQ(reemplazaParametrosSQL(QStringLiteral("@X = #PARAM5"), 10, roto), QStringLiteral("@X = 500"))
        << "only a reference to the broken parameter stops the run";

    SQLAgenteClient agente;
    agente.parametros = roto;
    CampoListado campo;
    campo.formula = QStringLiteral("@#PARAM4 * 2");
    EXPECT_THROW(agregaSQLCampo(agente, campo, DatosImpresion(), -1, 10), Error);
    // The error must come before the column is added, so a failed call leaves no half-made column
    // in the agent.
    EXPECT_EQ(agente.numColumnas(), 0);
}

TEST(ParametrosReporte, temporaryTablesAndFolioErrors)
{
    const ContextoReporte contexto = fsContexto();
    VelaParams params;
    // The same text goes into both the range start and the list, so the chosen kind of range alone
    // differs between calls. All calls share params, which is why the folio stored by the last
    // successful one can be read afterwards.
    const auto folio = [&](TipoRangoActivo eleccion, const char *valor) {
        FiltroOpciones f = fsFiltro(TipoRango::rRangoEntidad, TipoGlobal::tgNumero, eleccion);
        f.formula = QStringLiteral("TMPFOLIO.TO_FOLIO_X");
        f.rangoInicial = QString::fromLatin1(valor);
        f.lista = QString::fromLatin1(valor);
        return fsError([&] { agregaParametrosTablaTemporal(133, params, {&f}, {}, contexto); });
    };
    EXPECT_EQ(fsError([&] { agregaParametrosTablaTemporal(133, params, {}, {}, contexto); }),
              QString::fromUtf8("No se Especificó Número de Folio a Conciliar"));
    // "x" is not a number and is reported with the message for zero. A real number must lie
    // between 1 and 5, so 6 is refused and 3 is stored.
    EXPECT_EQ(folio(TipoRangoActivo::raLista, "x"),
              QString::fromUtf8("Número de Folio a Conciliar, No Puede Ser Cero"));
    EXPECT_EQ(folio(TipoRangoActivo::raRango, "6"),
              QString::fromUtf8("Número de Folio a Conciliar,  Debe Estar entre 1 y 5"));
    EXPECT_EQ(folio(TipoRangoActivo::raRango, "3"), QStringLiteral("(sin error)"));
    EXPECT_EQ(params.at(params.indexOf(QStringLiteral("iFolio"))).value, OleVariant(3));

    // With no date filter, both ends of the period fall back to the context's default date.
    agregaParametrosTablaTemporal(109, params, {}, {}, contexto);
    EXPECT_EQ(params.at(params.indexOf(QStringLiteral("dRotaInicial"))).value.toDateTime(),
              contexto.fechaDefault);
    EXPECT_EQ(params.at(params.indexOf(QStringLiteral("dRotaFinal"))).value.toDateTime(),
              contexto.fechaDefault);

    // Not every group becomes a level. This first one, without a formula, and the employee group
    // are left out, so Departamento is level 1, Puesto is level 2 and the count is 2.
    GrupoOpciones empresa;
    GrupoOpciones depto;
    depto.formula = QStringLiteral("COLABORA.CB_NIVEL1");
    depto.titulo = QStringLiteral("Departamento");
    GrupoOpciones empleado;
    empleado.formula = QStringLiteral("COLABORA.CB_CODIGO");
    empleado.totalizar = false;
    GrupoOpciones puesto;
    puesto.formula = QStringLiteral("COLABORA.CB_PUESTO");
    puesto.titulo = QStringLiteral("Puesto");
    VelaParams niveles;
    agregaParametrosTablaTemporal(132, niveles, {}, {&empresa, &depto, &empleado, &puesto}, contexto);
    const auto valor = [&niveles](const char *nombre) {
        return niveles.at(niveles.indexOf(QString::fromLatin1(nombre))).value;
    };
    EXPECT_EQ(valor("TA_NIVEL1"), OleVariant("COLABORA.CB_NIVEL1"));
    EXPECT_EQ(valor("TIT_NIVEL1"), OleVariant("Departamento"));
    EXPECT_EQ(valor("TIT_NIVEL2"), OleVariant("Puesto")) << "a level after the employee group";
    EXPECT_EQ(valor("CountGrupos"), OleVariant(2));
    EXPECT_EQ(valor("TotalesNeto"), OleVariant(false));
}

TEST(RangoFechas, relativeRangesAndJournalEntities)
{
    // Not const, because each row puts its own reference date in fechaDefault; the ranges are
    // computed from that date. The active payroll row is the exception and gives today's date from
    // the context.
    ContextoReporte c = fsContexto();
    const struct
    {
        RangoFechas tipo;
        DateTime fecha;
        DateTime desde;
        DateTime hasta;
    } casos[] = {
        {RangoFechas::rfSemanaActual, fsFecha(2021, 3, 10), fsFecha(2021, 3, 8), fsFecha(2021, 3, 14)},
        {RangoFechas::rfLunesPasado, fsFecha(2021, 3, 8), fsFecha(2021, 3, 8), fsFecha(2021, 3, 8)},
        {RangoFechas::rfBimestrePasado, fsFecha(2021, 3, 10), fsFecha(2021, 1, 1), fsFecha(2021, 2, 28)},
        {RangoFechas::rfQuincenaActual, fsFecha(2021, 2, 20), fsFecha(2021, 2, 16), fsFecha(2021, 2, 28)},
        {RangoFechas::rfMesPasado, fsFecha(2021, 3, 31), fsFecha(2021, 2, 1), fsFecha(2021, 2, 28)},
        {RangoFechas::rfYearPasado, fsFecha(2021, 3, 31), fsFecha(2020, 1, 1), fsFecha(2020, 12, 31)},
        {RangoFechas::rfAyer, fsFecha(2021, 3, 1), fsFecha(2021, 2, 28), fsFecha(2021, 2, 28)},
        {RangoFechas::rfNominaActiva, fsFecha(2021, 3, 1), fsFecha(2026, 12, 17), fsFecha(2026, 12, 17)},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        c.fechaDefault = caso.fecha;
        // The dates are chosen at the edges. Weeks run Monday to Sunday, and the past Monday of a
        // Monday is that same day. From 31 March the past month must end on 28 February, not carry
        // day 31 over; the second half of a month runs from day 16 to its last day.
        const auto [desde, hasta] = getRangoFechas(caso.tipo, c);
        EXPECT_EQ(desde, caso.desde);
        EXPECT_EQ(hasta, caso.hasta);
    }
    EXPECT_EQ(getEntidadPoliza(3), 50);
    // The two functions are not full inverses: kind 3 gives entity 50, but 50 gives back kind 0.
    // Kind 2 does survive the round trip.
    EXPECT_EQ(getTipoPolizaEntidad(50), 0);
    EXPECT_EQ(getTipoPolizaEntidad(getEntidadPoliza(2)), 2);

    DiccionRecord baja;
    baja.tabla = QStringLiteral("COLABORA");
    baja.nombre = QStringLiteral("CB_MOT_BAJ");
    baja.lookDescrip = QStringLiteral("TF(10,COLABORA.CB_MOT_BAJ)");
    // The first argument decides here: with 33 the lookup is rebuilt as a T(...) call, while with
    // 5 the record's own lookDescrip is returned.
    EXPECT_EQ(getFormulaDescripcion(33, 10, baja), QStringLiteral("T(10,COLABORA.CB_MOT_BAJ,1)"));
    EXPECT_EQ(getFormulaDescripcion(5, 10, baja), baja.lookDescrip);
    // Copied from baja, so lookDescrip still names the other field. That makes the fallback easy
    // to tell from the TPUESTO(1) formula, which is given for 10 as second argument but not for
    // 11.
    DiccionRecord puesto = baja;
    puesto.nombre = QStringLiteral("CB_PUESTO");
    EXPECT_EQ(getFormulaDescripcion(5, 10, puesto), QStringLiteral("TPUESTO(1)"));
    EXPECT_EQ(getFormulaDescripcion(5, 11, puesto), puesto.lookDescrip);
}

} // namespace cardo
