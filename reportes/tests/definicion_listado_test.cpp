/*
 * Checks the definition of a report listing by saving it to item rows, loading it back and
 * comparing, and then exercises the checks and rewrites a definition goes through before its query
 * and output. Several cases start from one sample listing and change it by index, so the order of
 * its items is part of what they expect. The saving cases write it to an in-memory data set and
 * read it into a second definition, while the others work on the definition directly. The last
 * case leaves listings aside and follows report conditions and employee limits into the filters of
 * a query agent.
 */
#include "reportes/definicion_listado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/condiciones_reporte.h"
#include "reportes/sql_agente_client.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

// An item data set with the columns of the report item rows.
class DefinicionListadoFilas
{
public:
    // The column definitions must be in place before createDataSet builds the columns from them.
    // Text columns are 255 wide, so a title that comes back shorter was cut by the listing and not
    // by its column.
    DefinicionListadoFilas()
    {
        for (const char *c : {"CR_TITULO", "CR_FORMULA", "CR_REQUIER", "CR_MASCARA", "CR_DESCRIP"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::String, 255});
        }
        for (const char *c : {"RE_CODIGO", "CR_POSICIO", "CR_TIPO", "CR_TABLA", "CR_CALC", "CR_ANCHO",
                              "CR_TFIELD", "CR_OPER", "CR_SHOW", "CR_ALINEA", "CR_SUBPOS", "CR_COLOR"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::Integer});
        }
        ds.createDataSet();
    }

    // Every row as "NAME=value" texts, in row order.
    QStringList renglones()
    {
        QStringList lineas;
        // The walk leaves the cursor past the last row. The reload test calls carga right after
        // such a walk, so carga has to go to the first row by itself.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (int i = 0; i < ds.fieldCount(); ++i) {
                valores.append(ds.fieldAt(i).fieldName() + QLatin1Char('=') + ds.fieldAt(i).asString());
            }
            lineas.append(valores.join(QLatin1Char(' ')));
        }
        return lineas;
    }

    // The kind, position and sub-position of every row.
    std::vector<std::tuple<int, int, int>> claves()
    {
        std::vector<std::tuple<int, int, int>> r;
        for (ds.first(); !ds.eof(); ds.next()) {
            r.emplace_back(ds.field(QStringLiteral("CR_TIPO")).asInteger(),
                           ds.field(QStringLiteral("CR_POSICIO")).asInteger(),
                           ds.field(QStringLiteral("CR_SUBPOS")).asInteger());
        }
        return r;
    }

    ClientDataSet ds;
};

namespace {

// Mask, width and type are the same for every field built here, so a test can compare them with
// fixed values after a reload, such as the mask "#,0.00". calculado is 0 unless the caller passes
// another value.
CampoListado dltCampo(const char *titulo, const char *formula, int entidad, TipoOperacionCampo op,
                      int calculado = 0)
{
    CampoListado c;
    c.titulo = QString::fromUtf8(titulo);
    c.formula = QString::fromUtf8(formula);
    c.entidad = entidad;
    c.operacion = op;
    c.calculado = calculado;
    c.mascara = QStringLiteral("#,0.00");
    c.ancho = 12;
    c.requiere = QStringLiteral("X");
    c.tipoCampo = TipoGlobal::tgFloat;
    return c;
}

FiltroOpciones dltFiltro(TipoRango rango, TipoRangoActivo activo, const char *titulo)
{
    FiltroOpciones f;
    f.titulo = QString::fromUtf8(titulo);
    // The formula is derived from the title: "Puesto" gives COLABORA.CB_PUESTO.
    f.formula = QStringLiteral("COLABORA.CB_") + f.titulo.toUpper();
    f.entidad = 10;
    f.tipoRango = rango;
    f.tipoRangoActivo = activo;
    f.numero = 41;
    return f;
}

// A listing with every kind of item: five filters, one of each range kind, orders (one
// descending, one a formula), ten parameters, two groups with flags and items, fields.
DefinicionListado dltListado()
{
    DefinicionListado d;
    // The range members that get a value differ with the range kind: free text in rangoInicial,
    // two ends for an entity, a comma list, a date period and a position for the boolean. A save
    // that skipped one of them would show up as a missing value after the reload.
    FiltroOpciones libre = dltFiltro(TipoRango::rNinguno, TipoRangoActivo::raTodos, "Libre");
    libre.rangoInicial = QStringLiteral("COLABORA.CB_SALARIO > 100");
    FiltroOpciones entidad = dltFiltro(TipoRango::rRangoEntidad, TipoRangoActivo::raRango, "Puesto");
    entidad.rangoInicial = QStringLiteral("A01");
    entidad.rangoFinal = QStringLiteral("Z99");
    FiltroOpciones lista = dltFiltro(TipoRango::rRangoListas, TipoRangoActivo::raLista, "Turno");
    lista.lista = QStringLiteral("1,3,5");
    FiltroOpciones fechas = dltFiltro(TipoRango::rFechas, TipoRangoActivo::raTodos, "Ingreso");
    fechas.rangoFechas = RangoFechas::rfMesPasado;
    FiltroOpciones booleano = dltFiltro(TipoRango::rBool, TipoRangoActivo::raTodos, "Activo");
    booleano.posicion = 1;
    d.filtros = {libre, entidad, lista, fechas, booleano};

    OrdenOpciones nombre;
    nombre.titulo = QStringLiteral("Nombre");
    nombre.formula = QStringLiteral("COLABORA.PRETTYNAME");
    nombre.entidad = 10;
    nombre.direccionOrden = 1;
    d.ordenes.push_back(nombre);
    // The method appends an order with its own defaults and just the formula is set here. The
    // reload test later finds it with calculado -1 and the title "Título".
    d.agregaFormulaOrden();
    d.ordenes.back().formula = QStringLiteral("COLABORA.CB_SALARIO * 2");

    // Fills the list up to its limit. Each formula is the index times ten, so the tenth reads 90
    // and a shifted parameter would be noticed. EXPECT is used because ASSERT needs a function
    // that returns void.
    for (int i = 0; i < DefinicionListado::kMaxParametros; ++i) {
        EXPECT_TRUE(d.agregaParametro());
        d.parametros.back().formula = QStringLiteral("%1").arg(i * 10);
    }

    // The company group comes first and has no formula; tests reach it as group 0 and the
    // department as group 1.
    GrupoListado empresa;
    empresa.grupo.titulo = QStringLiteral("Grupo Nivel Empresa");
    empresa.grupo.totalizar = true;
    empresa.grupo.pieGrupo = true;
    empresa.pie.push_back(dltCampo("Total", "COLABORA.CB_SALARIO", 10, TipoOperacionCampo::ocSuma));
    GrupoListado depto;
    depto.grupo.titulo = QStringLiteral("Departamento");
    depto.grupo.formula = QStringLiteral("COLABORA.CB_NIVEL1");
    depto.grupo.entidad = 10;
    depto.grupo.saltoPagina = true;
    depto.grupo.encabezado = true;
    depto.grupo.master = true;
    depto.encabezado.push_back(dltCampo("Clave", "COLABORA.CB_NIVEL1", 10, TipoOperacionCampo::ocNinguno));
    depto.encabezado.push_back(dltCampo("Nombre", "NIVEL1.TB_ELEMENT", 41, TipoOperacionCampo::ocNinguno));
    depto.pie.push_back(dltCampo("Cuantos", "COLABORA.CB_CODIGO", 10, TipoOperacionCampo::ocCuantos));
    d.grupos = {empresa, depto};

    d.campos.push_back(dltCampo("Número", "COLABORA.CB_CODIGO", 10, TipoOperacionCampo::ocNinguno));
    d.campos.push_back(dltCampo("Salario", "COLABORA.CB_SALARIO", 10, TipoOperacionCampo::ocSuma));
    // Puts a separator line after row 0, so the columns become Número, separator and Salario.
    // Later tests rely on the salary being at index 2.
    d.agregaRenglonNuevo(0);
    return d;
}

} // namespace

TEST(DefinicionListado, aSavedListingReloadsEveryItemAndSavesTheSameRowsInOrder)
{
    DefinicionListadoFilas filas;
    dltListado().graba(filas.ds, 42);
    const QStringList primera = filas.renglones();

    using C = std::tuple<int, int, int>;
    // Kinds found in CR_TIPO: 5 filter, 2 order, 6 parameter, 1 group, 3 header item, 4 footer
    // item, 0 column. The position is the index in the item's own list, or the group's index for
    // header and footer items. Their sub-position counts inside the band; the other rows carry -1
    // there.
    std::vector<C> esperadas;
    for (int i = 0; i < 5; ++i) {
        esperadas.emplace_back(5, i, -1);
    }
    esperadas.emplace_back(2, 0, -1);
    esperadas.emplace_back(2, 1, -1);
    for (int i = 0; i < 10; ++i) {
        esperadas.emplace_back(6, i, -1);
    }
    // Header and footer items follow the row of their group, headers first: group 0 with one
    // total, group 1 with two header items and one footer item, then the three columns. In all 5 +
    // 2 + 10 + 9 = 26 rows.
    esperadas.insert(esperadas.end(), {C{1, 0, -1}, C{4, 0, 0}, C{1, 1, -1}, C{3, 1, 0}, C{3, 1, 1},
                                       C{4, 1, 0}, C{0, 0, -1}, C{0, 1, -1}, C{0, 2, -1}});
    EXPECT_EQ(filas.claves(), esperadas);

    DefinicionListado leida;
    leida.carga(filas.ds);
    // Sizes are asserted before the lists are indexed, because a short list would make the lines
    // after it read past its end.
    ASSERT_EQ(leida.filtros.size(), 5U);
    EXPECT_EQ(leida.filtros[0].rangoInicial, QStringLiteral("COLABORA.CB_SALARIO > 100"));
    EXPECT_EQ(leida.filtros[1].rangoInicial, QStringLiteral("A01"));
    EXPECT_EQ(leida.filtros[1].rangoFinal, QStringLiteral("Z99"));
    EXPECT_EQ(leida.filtros[2].lista, QStringLiteral("1,3,5"));
    EXPECT_EQ(leida.filtros[3].rangoFechas, RangoFechas::rfMesPasado);
    EXPECT_EQ(leida.filtros[4].posicion, 1);
    ASSERT_EQ(leida.ordenes.size(), 2U);
    EXPECT_EQ(leida.ordenes[0].direccionOrden, 1);
    EXPECT_EQ(leida.ordenes[1].calculado, -1);
    EXPECT_EQ(leida.ordenes[1].titulo, QString::fromUtf8("Título"));
    ASSERT_EQ(leida.parametros.size(), 10U);
    EXPECT_EQ(leida.parametros[0].titulo, QString::fromUtf8("Parámetro1"));
    EXPECT_EQ(leida.parametros[9].titulo, QString::fromUtf8("Parámetro10"));
    EXPECT_EQ(leida.parametros[9].formula, QStringLiteral("90"));
    ASSERT_EQ(leida.grupos.size(), 2U);
    const GrupoListado &depto = leida.grupos[1];
    EXPECT_TRUE(depto.grupo.saltoPagina);
    EXPECT_TRUE(depto.grupo.encabezado);
    EXPECT_TRUE(depto.grupo.master);
    // The flags left off are checked as well as the three turned on, so a load that simply set
    // every flag would fail.
    EXPECT_FALSE(depto.grupo.totalizar);
    EXPECT_FALSE(depto.grupo.pieGrupo);
    ASSERT_EQ(depto.encabezado.size(), 2U);
    EXPECT_EQ(depto.encabezado[1].formula, QStringLiteral("NIVEL1.TB_ELEMENT"));
    ASSERT_EQ(depto.pie.size(), 1U);
    EXPECT_EQ(depto.pie[0].operacion, TipoOperacionCampo::ocCuantos);
    ASSERT_EQ(leida.campos.size(), 3U);
    EXPECT_EQ(leida.campos[1].calculado, -2);
    EXPECT_EQ(leida.campos[2].operacion, TipoOperacionCampo::ocSuma);
    EXPECT_EQ(leida.campos[2].mascara, QStringLiteral("#,0.00"));
    EXPECT_TRUE(leida.avisos().isEmpty());

    // Writes to a data set that still holds the first save. Equal texts prove that graba replaces
    // the old rows; if it appended, there would be 52 rows instead of 26.
    leida.graba(filas.ds, 42);
    EXPECT_EQ(filas.renglones(), primera);
}

TEST(DefinicionListado, emptyTitlesLongTitlesAndTheTenthParameter)
{
    DefinicionListado d = dltListado();
    // The sample already has the ten parameters allowed. A refused addition returns false and
    // leaves the list as it was, and erasing one makes room again.
    EXPECT_FALSE(d.puedeAgregarParametro());
    EXPECT_FALSE(d.agregaParametro());
    EXPECT_EQ(d.parametros.size(), 10U);
    d.parametros.erase(d.parametros.begin() + 3);
    EXPECT_TRUE(d.agregaParametro());

    // On the way through the rows an empty title is replaced by a fixed text and one of 45
    // characters is cut to 30. The comparison is made on the reloaded listing, not on the one that
    // was saved.
    d.campos[0].titulo.clear();
    d.campos[2].titulo = QString(45, QLatin1Char('x'));
    DefinicionListadoFilas filas;
    d.graba(filas.ds, 7);
    DefinicionListado leida;
    leida.carga(filas.ds);
    EXPECT_EQ(leida.campos[0].titulo, QStringLiteral("< TITULO VACIO >"));
    EXPECT_EQ(leida.campos[2].titulo, QString(30, QLatin1Char('x')));
}

TEST(DefinicionListado, headerAndFooterItemsWithoutTheirGroupAreKeptWithAWarning)
{
    DefinicionListado d = dltListado();
    DefinicionListadoFilas filas;
    d.graba(filas.ds, 42);
    // Another program left a footer item of a fifth group that the report does not have.
    filas.ds.append();
    filas.ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(42);
    filas.ds.field(QStringLiteral("CR_TIPO")).setAsInteger(4);
    filas.ds.field(QStringLiteral("CR_POSICIO")).setAsInteger(5);
    filas.ds.field(QStringLiteral("CR_SUBPOS")).setAsInteger(0);
    filas.ds.field(QStringLiteral("CR_TITULO")).setAsString(QStringLiteral("Suma perdida"));
    filas.ds.post();

    DefinicionListado leida;
    leida.carga(filas.ds);
    ASSERT_EQ(leida.sinGrupo.size(), 1U);
    // The stray item must not end up in the last group, whose footer keeps its single item.
    EXPECT_EQ(leida.grupos[1].pie.size(), 1U);
    const QStringList avisos = leida.avisos();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Suma perdida"))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("#5"))) << avisos[0].toStdString();

    // A second round trip shows that graba writes the stray items too, under their own group
    // number 5. Dropping or renumbering them would lose a user's item or tie it to another group.
    leida.graba(filas.ds, 42);
    DefinicionListado otraVez;
    otraVez.carga(filas.ds);
    ASSERT_EQ(otraVez.sinGrupo.size(), 1U);
    EXPECT_EQ(otraVez.sinGrupo[0].grupo, 5);
    EXPECT_EQ(otraVez.sinGrupo[0].item.titulo, QStringLiteral("Suma perdida"));
}

TEST(DefinicionListado, aReportWithoutTheCompanyGroupIsWarned)
{
    DefinicionListado d = dltListado();
    // avisos looks at the definition itself, so no save or load is needed. The comparison is with
    // a whole list: the missing group gives one warning and nothing else.
    d.grupos.erase(d.grupos.begin());
    EXPECT_EQ(d.avisos(), QStringList{QStringLiteral("El Reporte no Tiene \"Grupo Nivel Empresa\"")});
}

TEST(DefinicionListado, itemsOfAnotherTableAreListedAndRemovedOnAMainTableChange)
{
    DefinicionListado d = dltListado();
    d.filtros[3].entidad = 55;
    d.filtros[3].titulo = QStringLiteral("Ingreso");
    d.grupos[1].grupo.entidad = 41;
    // Table 41 is related to 20, table 55 is not.
    const EntidadValida valida = [](int principal, int entidad) { return principal == 20 && entidad == 41; };

    // A line names the kind of item, its index and its title, filled with blanks to 40 characters.
    EXPECT_TRUE(
        d.listaIncompatibles(10, valida).contains(QStringLiteral("Filtro # 3 : Ingreso").leftJustified(40)));
    // One order, five filters and two columns give 8 lines. The header and footer fields of table
    // 10 inside the groups add none.
    const QStringList lineas = d.listaIncompatibles(20, valida);
    for (const QString &l : lineas) {
        EXPECT_EQ(l.size(), 40) << l.toStdString();
    }
    // The dictionary items of table 10 and the filter of table 55; the formula order, the
    // separator line and the company group fit.
    EXPECT_EQ(lineas.size(), 1 + 5 + 2) << lineas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineas.front(), QStringLiteral("Orden # 0 : Nombre").leftJustified(40));

    // Removal has to follow the same rule as the listing, so nothing is left to list afterwards.
    // The formula order (-1), both groups and the separator line (-2) stay.
    d.quitaIncompatibles(20, valida);
    EXPECT_TRUE(d.listaIncompatibles(20, valida).isEmpty());
    ASSERT_EQ(d.ordenes.size(), 1U);
    EXPECT_EQ(d.ordenes[0].calculado, -1);
    ASSERT_EQ(d.grupos.size(), 2U);
    EXPECT_EQ(d.grupos[0].grupo.titulo, QStringLiteral("Grupo Nivel Empresa"));
    ASSERT_EQ(d.campos.size(), 1U);
    EXPECT_EQ(d.campos[0].calculado, -2);
}

TEST(DefinicionListado, theOutputChecksRefuseOnTheirPageInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder in this path is not created, while dir itself exists. That separates the message
    // for a missing folder from the one for a missing file name.
    const QString falta = dir.filePath(QStringLiteral("no-esta/listado.pdf"));
    struct Caso
    {
        const char *nombre;
        // Each function spoils one thing in a listing and output that would otherwise pass. The
        // printer flag is a reference so that a case can take the printers away.
        std::function<void(DefinicionListado &, SalidaListado &, bool &hayImpresoras)> prepara;
        PaginaEditor pagina;
        const char *mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin impresoras", [](DefinicionListado &, SalidaListado &, bool &h) { h = false; },
         PaginaEditor::peImpresora, "La Computadora No tiene Impresoras Instaladas"},
        {"carpeta que no existe",
         [&](DefinicionListado &, SalidaListado &s, bool &) {
             s.formato = TipoFormato::tfPDF;
             s.archivo = falta;
         },
         PaginaEditor::peImpresora, "El Directorio No Existe"},
        {"archivo sin nombre",
         [&](DefinicionListado &, SalidaListado &s, bool &) {
             s.formato = TipoFormato::tfPDF;
             // An existing folder followed by a name of one blank: the folder check passes and the
             // blank counts as no name.
             s.archivo = dir.path() + QStringLiteral("/ ");
         },
         PaginaEditor::peImpresora, "No se especificó un nombre de archivo"},
        {"sin campos", [](DefinicionListado &d, SalidaListado &, bool &) { d.campos.clear(); },
         PaginaEditor::peCampos, "No se agregó ninguna Columna"},
        {"sólo totales sin totales",
         [](DefinicionListado &d, SalidaListado &s, bool &) {
             // Index 2 is the salary, the one column built with an operation. The groups still
             // hold footer fields with ocSuma and ocCuantos, so the refusal shows that totals
             // inside groups do not count for this check.
             s.soloTotales = true;
             d.campos[2].operacion = TipoOperacionCampo::ocNinguno;
         },
         PaginaEditor::peCampos, "Ningun campo tiene criterio de totalización"},
        {"parámetro sin título",
         [](DefinicionListado &d, SalidaListado &, bool &) { d.parametros[4].titulo = QStringLiteral(" "); },
         PaginaEditor::peParametros, "El Parámetro #5 no tiene título"},
    };
    for (const Caso &caso : casos) {
        // A fresh listing and output per case keep one spoiled value from causing the message of
        // the next. The blank parameter title at index 4 is reported as #5, counted from one.
        DefinicionListado d = dltListado();
        SalidaListado salida;
        bool hayImpresoras = true;
        caso.prepara(d, salida, hayImpresoras);
        try {
            verificaSalidaListado(d, salida, hayImpresoras, salida.formato != TipoFormato::tfImpresora);
            // Reached when nothing was thrown; without it a check that stopped refusing would pass
            // unnoticed.
            ADD_FAILURE() << caso.nombre;
        } catch (const ErrorEnPagina &e) {
            EXPECT_EQ(e.pagina(), caso.pagina) << caso.nombre;
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensaje)) << caso.nombre;
        }
    }

    DefinicionListado d = dltListado();
    SalidaListado salida;
    // A file export is accepted with no printers installed. Values that cannot be used are
    // replaced and not refused: page "x" becomes 1 and 0 copies become 1, while the last page,
    // left unset, comes out as 9999.
    salida.formato = TipoFormato::tfPDF;
    salida.archivo = dir.filePath(QStringLiteral("listado.pdf"));
    salida.paginaInicial = QStringLiteral("x");
    salida.copias = 0;
    const DatosImpresion datos = verificaSalidaListado(d, salida, false, true);
    EXPECT_EQ(datos.exportacion, salida.archivo);
    EXPECT_EQ(datos.pagInicial, 1);
    EXPECT_EQ(datos.pagFinal, 9999);
    EXPECT_EQ(datos.copias, 1);

    salida.formato = TipoFormato::tfCSV;
    salida.archivo = dir.filePath(QStringLiteral("listado.csv"));
    // With no separator set, CSV output gets a comma. A longer text such as "|;" is cut to its
    // first character.
    EXPECT_EQ(verificaSalidaListado(d, salida, true, true).separador, QStringLiteral(","));
    salida.separador = QStringLiteral("|;");
    EXPECT_EQ(verificaSalidaListado(d, salida, true, true).separador, QStringLiteral("|"));
}

TEST(DefinicionListado, aServersRefusalOfAFormulaGoesToThePageAndRowOfItsItem)
{
    DefinicionListado d;
    const auto item = [](const char *formula) {
        CampoListado c;
        c.formula = QString::fromUtf8(formula);
        return c;
    };
    // The second formula has outer blanks and a leading @, while the message quotes it as
    // UPPER(CB_RFC). The search has to ignore both to find row 1.
    d.campos = {item("COLABORA.CB_CODIGO"), item("  @UPPER(CB_RFC)  ")};
    // Group 0 gets no formula; group 1 gets one of its own and one in a footer field. Both must
    // lead to row 1 of the groups list, because the row given for a footer field is that of its
    // group.
    d.grupos.resize(2);
    d.grupos[1].grupo.formula = QStringLiteral("COLABORA.CB_TURNO");
    d.grupos[1].pie = {item("CUENTA_RARA")};
    d.ordenes.resize(1);
    d.ordenes[0].formula = QStringLiteral("ORDEN_RARO");
    d.filtros.resize(2);
    d.filtros[1].formula = QStringLiteral("FILTRO_RARO");
    d.parametros.resize(1);
    d.parametros[0].formula = QStringLiteral("PARAM_RARO");
    // The row comes from finding the quoted formula in the definition, not from the number in the
    // text: "Columna 4" ends at group row 1 and "Parámetro 1" at row 0. Where a message quotes two
    // formulas, as the second case does, the first one decides.
    const struct
    {
        const char *mensaje;
        PaginaEditor pagina;
        const char *control;
        int renglon;
    } casos[] = {
        {"Columna 1: la fórmula «UPPER(CB_RFC)» deja un paréntesis sin cerrar", PaginaEditor::peCampos,
         "LbCampos", 1},
        {"Columna 4: la fórmula «CUENTA_RARA» no se puede evaluar en este servidor\nOrden 0: la fórmula "
         "«ORDEN_RARO» no se puede evaluar en este servidor",
         PaginaEditor::peGrupos, "LbGrupos", 1},
        {"la fórmula «COLABORA.CB_TURNO» trae «;»", PaginaEditor::peGrupos, "LbGrupos", 1},
        {"Orden 0: la fórmula «ORDEN_RARO» no se puede evaluar", PaginaEditor::peOrden, "LbOrden", 0},
        {"la fórmula «FILTRO_RARO» tiene un texto sin cerrar", PaginaEditor::peFiltros, "LbFiltros", 1},
        {"Parámetro 1: la fórmula «PARAM_RARO»", PaginaEditor::peParametros, "LbParametros", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        const std::optional<ErrorEnPagina> e = errorEnPaginaDeFormula(d, QString::fromUtf8(c.mensaje));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->pagina(), c.pagina);
        EXPECT_EQ(e->control(), QLatin1String(c.control));
        EXPECT_EQ(e->renglon(), c.renglon);
        EXPECT_EQ(e->message(), QString::fromUtf8(c.mensaje));
    }
    // Text without quotes, a formula that no item has, an empty quote and an unclosed quote all
    // give no result. The empty quote matters because filter 0 and group 0 were given no formula
    // here and must not count as a match.
    for (const char *otro :
         {"Error de conexión", "la fórmula «OTRA» no se puede evaluar", "«» vacío", "«sin cierre"}) {
        SCOPED_TRACE(otro);
        EXPECT_FALSE(errorEnPaginaDeFormula(d, QString::fromUtf8(otro)).has_value());
    }
}

TEST(DefinicionListado, theLevelsOfEntity132ReplaceUpToFiveDictionaryGroups)
{
    // totalizar starts true so that its clearing can be seen, and posAgente 7 gives a description
    // column, COLUMNA7, that can be recognised in the result.
    const auto grupo = [](const char *titulo, const char *formula, int calculado) {
        GrupoListado g;
        g.grupo.titulo = QString::fromLatin1(titulo);
        g.grupo.formula = QString::fromLatin1(formula);
        g.grupo.calculado = calculado;
        g.grupo.totalizar = true;
        CampoListado clave;
        clave.titulo = QStringLiteral("Clave");
        clave.formula = QString::fromLatin1(formula);
        CampoListado nombre;
        nombre.titulo = QStringLiteral("Nombre");
        nombre.posAgente = 7;
        g.encabezado = {clave, nombre};
        return g;
    };
    DefinicionListado d;
    d.grupos = {grupo("Grupo Nivel Empresa", "", -1), grupo("Departamento", "COLABORA.CB_NIVEL1", 0),
                grupo("Empleado", "COLABORA.CB_CODIGO", 0)};
    // The company group yields no level, and each of the two groups after it yields one entry. The
    // department's entry keeps the old formula, the title of its key field and the description
    // column; the employee group's entry stays empty but holds its place.
    const auto niveles = d.convierteGruposNivel(132, false);
    ASSERT_EQ(niveles.size(), 2U);
    EXPECT_EQ(niveles[0].formula, QStringLiteral("COLABORA.CB_NIVEL1"));
    EXPECT_EQ(niveles[0].titulo, QStringLiteral("Clave"));
    EXPECT_EQ(niveles[0].campoDescripcion, QStringLiteral("COLUMNA7"));
    EXPECT_TRUE(niveles[1].formula.isEmpty()) << "the employee number's group is no level";
    ASSERT_EQ(d.grupos.size(), 3U) << "a skipped group: no employee group is added";
    // The group formula becomes TMPLISTA.TA_NIVEL plus the level number. The first header field
    // turns into TITULO(1) with width 100 and the name field shrinks to 0, while the employee
    // group keeps its formula.
    EXPECT_EQ(d.grupos[1].grupo.formula, QStringLiteral("TMPLISTA.TA_NIVEL1"));
    EXPECT_EQ(d.grupos[1].encabezado[0].formula, QStringLiteral("TITULO(1)"));
    EXPECT_EQ(d.grupos[1].encabezado[0].ancho, 100);
    EXPECT_EQ(d.grupos[1].encabezado[1].ancho, 0);
    EXPECT_EQ(d.grupos[2].grupo.formula, QStringLiteral("COLABORA.CB_CODIGO"));
    // totalizar is cleared on the company group and on the skipped group as well, not just on the
    // converted one.
    for (const GrupoListado &g : d.grupos) {
        EXPECT_FALSE(g.grupo.totalizar);
    }

    DefinicionListado solo;
    // With nothing but the company group no level is returned, and an employee group that reads
    // from TMPLISTA is added after it.
    solo.grupos = {grupo("Grupo Nivel Empresa", "", -1)};
    EXPECT_TRUE(solo.convierteGruposNivel(132, false).empty());
    ASSERT_EQ(solo.grupos.size(), 2U);
    EXPECT_EQ(solo.grupos[1].grupo.formula, QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(solo.grupos[1].grupo.tabla, QStringLiteral("TMPLISTA"));
    EXPECT_EQ(solo.grupos[1].encabezado.front().formula, QStringLiteral("TITULO(1)"));

    DefinicionListado ocho;
    // One company group and seven equal ones make eight. Five levels are returned, so group 5
    // becomes TA_NIVEL5 and group 6 is the first one beyond the limit.
    ocho.grupos = {grupo("Grupo Nivel Empresa", "", -1)};
    for (int i = 1; i < 8; ++i) {
        ocho.grupos.push_back(grupo("Nivel", "COLABORA.CB_NIVEL2", 0));
    }
    EXPECT_EQ(ocho.convierteGruposNivel(132, true).size(), 5U);
    EXPECT_EQ(ocho.grupos[5].grupo.formula, QStringLiteral("TMPLISTA.TA_NIVEL5"));
    EXPECT_EQ(ocho.grupos[6].grupo.formula, QStringLiteral("COLABORA.CB_NIVEL2"))
        << "past the fifth, as they are";
    EXPECT_EQ(ocho.grupos.size(), 8U) << "totals only: no employee group";
}

TEST(CondicionesReporte, confidentialityAndSupervisorConditionsReachTheQueryInParentheses)
{
    struct Caso
    {
        int entidad;
        const char *tabla;
        const char *sinEmpleado;
    };
    // The texts are compared down to their blanks, since they get joined to the end of another
    // condition. Entity 114 has no leading blank, 106 has no text at all and 81 compares PO_NUMERO
    // instead of CB_CODIGO.
    for (const Caso &c : {Caso{114, "INVITA", "or INVITA.CB_CODIGO = 0"}, Caso{106, "X", ""},
                          Caso{81, "PLAZAS", " or PLAZAS.PO_NUMERO = 0"},
                          Caso{10, "COLABORA", " or COLABORA.CB_CODIGO = 0"}}) {
        EXPECT_EQ(condicionSinEmpleado(c.entidad, QString::fromLatin1(c.tabla)),
                  QString::fromLatin1(c.sinEmpleado));
    }

    SesionConsultaReporte sesion;
    sesion.confidencialidad = QStringLiteral("A,B");
    sesion.confidencialidadListaIN = QStringLiteral("('A','B')");
    sesion.modoSuper = true;
    // The answer contains an "or". Next to other filters joined by "and", it would split the whole
    // condition in two without parentheses, so the expected text below has them around it.
    sesion.listaEmpleados = [](const QString &campo) { return campo + QStringLiteral(" in (1,2) or 1=1"); };
    EncabezadoConsultaReporte encabezado;
    encabezado.entidad = 10;
    encabezado.enTabla = QStringLiteral("COLABORA");
    encabezado.filtro = QStringLiteral("COLABORA.CB_ACTIVO = 'S' or COLABORA.CB_CODIGO = 5");
    // The leading @ has to stay in front of the parenthesis: this becomes "@(COLABORA.CB_SALARIO >
    // 0)".
    encabezado.condicion = QStringLiteral("@COLABORA.CB_SALARIO > 0");

    SQLAgenteClient agente;
    agente.entidad = 10;
    EXPECT_TRUE(agregaFiltrosReporte(agente, encabezado, sesion, 0));
    agregaLimiteSupervisor(agente, encabezado, sesion, 0);
    QStringList formulas;
    for (const SQLFiltro &f : agente.filtros()) {
        formulas.append(f.formula);
    }
    // The expected order is condition, report filter, employee number above zero, confidentiality
    // and, from the second call, the supervisor's employees. One of the two blanks before "or" is
    // the leading blank of the text from condicionSinEmpleado.
    EXPECT_EQ(formulas,
              (QStringList{QStringLiteral("@(COLABORA.CB_SALARIO > 0)"),
                           QStringLiteral("(COLABORA.CB_ACTIVO = 'S' or COLABORA.CB_CODIGO = 5)"),
                           QStringLiteral("(COLABORA.CB_CODIGO > 0  or COLABORA.CB_CODIGO = 0)"),
                           QStringLiteral("(COLABORA.CB_NIVEL0 in ('A','B')  or COLABORA.CB_CODIGO = 0)"),
                           QStringLiteral("(COLABORA.CB_CODIGO in (1,2) or 1=1)")}));
    ASSERT_EQ(agente.numColumnas(), 1);
    EXPECT_EQ(agente.columnas()[0].alias, QStringLiteral("EMPLEADO_SUPERVISOR"));

    // One form for one record: its condition replaces the report's filters, never the limits.
    SQLAgenteClient forma;
    forma.entidad = 10;
    encabezado.filtroEspecial = QStringLiteral("COLABORA.CB_CODIGO = 7");
    EXPECT_FALSE(agregaFiltrosReporte(forma, encabezado, sesion, 0));
    agregaLimiteSupervisor(forma, encabezado, sesion, 0);
    // Four filters instead of five: the special one takes the place of both the condition and the
    // report filter, and the three limits follow, with confidentiality at index 2.
    ASSERT_EQ(forma.numFiltros(), 4);
    EXPECT_EQ(forma.filtros()[0].formula, QStringLiteral("(COLABORA.CB_CODIGO = 7)"));
    EXPECT_TRUE(forma.filtros()[2].formula.contains(QStringLiteral("CB_NIVEL0")));

    // A table without employees gets no limits.
    SQLAgenteClient catalogo;
    EncabezadoConsultaReporte otra;
    // This header sets no filter and no condition while the session keeps its limits, so a filter
    // found here could have come from those limits alone.
    otra.entidad = 600;
    agregaFiltrosReporte(catalogo, otra, sesion, 0);
    agregaLimiteSupervisor(catalogo, otra, sesion, 0);
    EXPECT_EQ(catalogo.numFiltros(), 0);
    EXPECT_EQ(catalogo.numColumnas(), 0);
}

} // namespace cardo
