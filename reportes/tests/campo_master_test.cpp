/*
 * Checks how report items are built from data rows and how their values become printed text.
 * CampoMasterFilas supplies stored item rows, which creaCampoPorTipo turns into objects of the
 * class that CR_TIPO selects. The CampoOpcionesResultado fixture joins one result row to a query
 * description, so that asTexto and asTextoTotal can find their column. The remaining tests cover
 * the masks by value type and the filling of items from a dictionary record.
 */
#include "reportes/campo_master.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/formatea_valor.h"
#include "reportes/sql_agente_client.h"

#include <QDate>

#include <gtest/gtest.h>

namespace cardo {

// An item data set with the item row columns, one row per call to fila().
class CampoMasterFilas
{
public:
    CampoMasterFilas()
    {
        // The columns must exist before createDataSet, and they have to cover each name the
        // loaders read as well as those passed to fila().
        for (const char *c : {"CR_TITULO", "CR_FORMULA", "CR_REQUIER", "CR_MASCARA", "CR_DESCRIP", "CR_BOLD",
                              "CR_ITALIC", "CR_SUBRAYA", "CR_STRIKE"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::String, 255});
        }
        for (const char *c : {"RE_CODIGO", "CR_POSICIO", "CR_TIPO", "CR_TABLA", "CR_CALC", "CR_ANCHO",
                              "CR_TFIELD", "CR_OPER", "CR_SHOW", "CR_ALINEA", "CR_SUBPOS", "CR_COLOR"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::Integer});
        }
        ds.createDataSet();
    }

    // "NAME=value" pairs; the other columns stay null.
    void fila(std::initializer_list<std::pair<const char *, OleVariant>> valores)
    {
        ds.append();
        // Each row belongs to report 42, the number that the test of the unknown kind looks for in
        // the error text.
        ds.field(QStringLiteral("RE_CODIGO")).setValue(OleVariant(42));
        for (const auto &[nombre, valor] : valores) {
            ds.field(QString::fromLatin1(nombre)).setValue(valor);
        }
        ds.post();
    }

    ClientDataSet ds;
};

TEST(CampoMaster, itemRowsOfEveryKindLoadIntoTheirObjects)
{
    CampoMasterFilas filas;
    // CR_TIPO 0, 3 and 4 all load as CampoListado. This row carries two values that need repair:
    // an empty title, replaced by a visible placeholder, and an operation outside the enumeration,
    // read as ocNinguno.
    filas.fila({{"CR_TIPO", 0},
                {"CR_TITULO", ""},
                {"CR_FORMULA", "COLABORA.CB_CODIGO"},
                {"CR_OPER", 9},
                {"CR_ANCHO", 8},
                {"CR_TFIELD", 2},
                {"CR_TABLA", 10}});
    filas.fila({{"CR_TIPO", 3}, {"CR_TITULO", "Nombre"}, {"CR_OPER", -1}});
    filas.fila({{"CR_TIPO", 4}, {"CR_TITULO", "Sueldo"}, {"CR_OPER", 2}, {"CR_MASCARA", "#,0.00"}});
    // A group row gives the shared columns other meanings. CR_ALINEA holds the only 3 in the row,
    // so the group's calculado of 3 comes from there and not from CR_CALC, which is 0 here and
    // leaves an option switched off.
    filas.fila({{"CR_TIPO", 1},
                {"CR_TITULO", "Departamento"},
                {"CR_FORMULA", "COLABORA.CB_NIVEL1"},
                {"CR_TFIELD", 1},
                {"CR_SHOW", 1},
                {"CR_CALC", 0},
                {"CR_OPER", 1},
                {"CR_ANCHO", 1},
                {"CR_ALINEA", 3}});
    // For an order row CR_CALC is the direction: it holds the only 1 in the row, and
    // direccionOrden is expected to be 1.
    filas.fila({{"CR_TIPO", 2},
                {"CR_TITULO", "Por fecha"},
                {"CR_FORMULA", "COLABORA.CB_FEC_ING"},
                {"CR_CALC", 1},
                {"CR_COLOR", 0}});
    // In a filter row CR_DESCRIP names the active value, either as a known word such as @PATRON or
    // as a number such as 7. This row and the Turno row both have CR_ANCHO 1, but only this one
    // has a usable active value, so this one stays raActivo and Turno becomes raLista.
    filas.fila({{"CR_TIPO", 5},
                {"CR_TITULO", "Registro patronal"},
                {"CR_FORMULA", "COLABORA.CB_PATRON"},
                {"CR_CALC", 1},
                {"CR_DESCRIP", "@PATRON"},
                {"CR_ANCHO", 1},
                {"CR_TFIELD", 4}});
    // With CR_ANCHO 2 the filter is a range, and two text columns are reused for its ends:
    // CR_REQUIER holds the start, "A", and CR_MASCARA the end, "C". In the list filter that
    // follows, CR_REQUIER holds the whole list.
    filas.fila({{"CR_TIPO", 5},
                {"CR_TITULO", "Caja"},
                {"CR_CALC", 1},
                {"CR_DESCRIP", "7"},
                {"CR_ANCHO", 2},
                {"CR_REQUIER", "A"},
                {"CR_MASCARA", "C"}});
    filas.fila({{"CR_TIPO", 5},
                {"CR_TITULO", "Turno"},
                {"CR_CALC", 1},
                {"CR_DESCRIP", "letras"},
                {"CR_ANCHO", 1},
                {"CR_REQUIER", "1,2"}});
    // With CR_CALC 4 the text in CR_REQUIER is read as a position. "x" is no number and must give
    // 0 without raising.
    filas.fila({{"CR_TIPO", 5}, {"CR_TITULO", "Activo"}, {"CR_CALC", 4}, {"CR_REQUIER", "x"}});
    filas.fila({{"CR_TIPO", 6}, {"CR_TITULO", "Fecha de corte"}, {"CR_FORMULA", "DATE()"}, {"CR_TFIELD", 3}});

    std::vector<ItemReporte> lista;
    // The cursor is on the last appended row, so the walk has to go back to the first. Items are
    // added in row order, which is why the checks below can address them by row number.
    for (filas.ds.first(); !filas.ds.eof(); filas.ds.next()) {
        creaCampoPorTipo(filas.ds, lista);
    }
    // This must stop the test on a mismatch, because the lines below index the list without
    // checking its size.
    ASSERT_EQ(lista.size(), 10u);

    const auto *campo = dynamic_cast<CampoListado *>(lista[0].item.get());
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(lista[0].titulo, QStringLiteral("< TITULO VACIO >"));
    EXPECT_EQ(campo->operacion, TipoOperacionCampo::ocNinguno) << "CR_OPER 9 is out of range";
    EXPECT_EQ(campo->ancho, 8);
    EXPECT_EQ(campo->tipoCampo, TipoGlobal::tgNumero);
    EXPECT_EQ(campo->entidad, 10);
    EXPECT_EQ(dynamic_cast<CampoListado &>(*lista[1].item).operacion, TipoOperacionCampo::ocNinguno);
    EXPECT_EQ(dynamic_cast<CampoListado &>(*lista[2].item).operacion, TipoOperacionCampo::ocSuma);

    // A dynamic_cast to a reference throws std::bad_cast for an object of another class, so the
    // cast itself checks which class was created.
    const auto &grupo = dynamic_cast<GrupoOpciones &>(*lista[3].item);
    EXPECT_TRUE(grupo.encabezado);
    EXPECT_TRUE(grupo.pieGrupo);
    EXPECT_FALSE(grupo.saltoPagina);
    EXPECT_TRUE(grupo.totalizar);
    EXPECT_TRUE(grupo.master);
    EXPECT_EQ(grupo.calculado, 3);

    const auto &orden = dynamic_cast<OrdenOpciones &>(*lista[4].item);
    EXPECT_EQ(orden.direccionOrden, 1);

    const auto &patron = dynamic_cast<FiltroOpciones &>(*lista[5].item);
    EXPECT_EQ(patron.valorActivo, RDDValorActivo::vaImssPatron);
    EXPECT_EQ(patron.tipoRangoActivo, TipoRangoActivo::raActivo);
    const auto &caja = dynamic_cast<FiltroOpciones &>(*lista[6].item);
    EXPECT_EQ(caja.valorActivo, RDDValorActivo(7));
    EXPECT_EQ(caja.tipoRangoActivo, TipoRangoActivo::raRango);
    EXPECT_EQ(caja.rangoInicial, QStringLiteral("A"));
    EXPECT_EQ(caja.rangoFinal, QStringLiteral("C"));
    const auto &turno = dynamic_cast<FiltroOpciones &>(*lista[7].item);
    EXPECT_EQ(turno.valorActivo, RDDValorActivo::vaSinValor);
    EXPECT_EQ(turno.tipoRangoActivo, TipoRangoActivo::raLista) << "an active choice without a value";
    EXPECT_EQ(turno.lista, QStringLiteral("1,2"));
    EXPECT_EQ(dynamic_cast<FiltroOpciones &>(*lista[8].item).posicion, 0) << "letters read as no number";

    const CampoMaster &parametro = *lista[9].item;
    // typeid compares the exact class. A dynamic_cast to CampoMaster would also accept the derived
    // items.
    EXPECT_EQ(typeid(parametro), typeid(CampoMaster));
    // Until the item has a place in the query its name is the formula itself. Once posAgente is 4
    // the name becomes that of the result column, COLUMNA4.
    EXPECT_EQ(lista[9].item->nombreCampo(), QStringLiteral("DATE()"));
    lista[9].item->posAgente = 4;
    EXPECT_EQ(lista[9].item->nombreCampo(), QStringLiteral("COLUMNA4"));
}

TEST(CampoMaster, aRowOfAnUnknownKindIsReportedWithItsReportAndRow)
{
    CampoMasterFilas filas;
    filas.fila({{"CR_TIPO", 7}, {"CR_POSICIO", 3}});
    std::vector<ItemReporte> lista;
    // The exception is caught by hand because its text is checked: it has to lead the reader to
    // the report, the row and the bad kind.
    try {
        creaCampoPorTipo(filas.ds, lista);
        ADD_FAILURE() << "an unknown kind";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("reporte 42")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("renglón 3")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("tipo 7")));
    }
    // The row must be refused before anything is added, so a caller that catches the Error finds
    // no half-made item in the list.
    EXPECT_TRUE(lista.empty());
}

TEST(CampoMaster, aQuickPrintFieldReadsItsFontAndPlace)
{
    CampoMasterFilas filas;
    // A quick print field reads the same columns in its own way: CR_SHOW is the print column,
    // CR_SUBPOS the line, CR_COLOR the band, and CR_STRIKE turns on compressed print instead of
    // strikeout.
    filas.fila({{"CR_TIPO", 0},
                {"CR_TITULO", "Clave"},
                {"CR_STRIKE", "S"},
                {"CR_BOLD", "N"},
                {"CR_ALINEA", 1},
                {"CR_SHOW", 12},
                {"CR_SUBPOS", 3},
                {"CR_COLOR", 2}});
    CampoIRapida campo;
    campo.getDatosDataSet(filas.ds);
    EXPECT_TRUE(campo.fuente.test(std::size_t(TipoFuente::eComprimido)));
    EXPECT_FALSE(campo.fuente.test(std::size_t(TipoFuente::eNegrita)));
    // The count proves that "N" and the null style columns set no bit, which testing single bits
    // would not show for the others.
    EXPECT_EQ(campo.fuente.count(), 1u);
    EXPECT_EQ(campo.tCorto, QStringLiteral("Clave"));
    EXPECT_EQ(campo.justificacion, Justificacion::taRightJustify);
    EXPECT_EQ(campo.columna, 12);
    EXPECT_EQ(campo.renglon, 3);
    EXPECT_EQ(campo.banda, TipoBanda::tbPiePagina);
}

// Numbers that cannot be read print as zero in the mask of their type: "abc" gives "0.00" as a
// float and "x" gives "0" as an integer. A mask may have a second section for negatives, so
// -1234.5 through "#,0.00;(#,0.00)" prints as "(1,234.50)". Without a mask, floats get thousands
// separators and two decimals, while integers get no separators.
TEST(FormateaValorCampo, valuesThroughMasksByType)
{
    // Dates are read day first with slashes or year first with dashes, and a time part is dropped.
    // Years below 100 are moved to a nearby century: 0049 becomes 2049 and 0099 becomes 1999. An
    // impossible date such as 30 February prints as nothing. With comillas the result is a quoted
    // literal whose inner quotes are doubled, so O'Brien becomes 'O''Brien'.
    const struct
    {
        const char *valor;
        const char *mascara;
        TipoGlobal tipo;
        bool comillas;
        const char *texto;
    } casos[] = {
        {"1234.5", "", TipoGlobal::tgFloat, false, "1,234.50"},
        {"-1234.5", "#,0.00;(#,0.00)", TipoGlobal::tgFloat, false, "(1,234.50)"},
        {"abc", "", TipoGlobal::tgFloat, false, "0.00"},
        {"", "$#,0.00;-$#,0.00", TipoGlobal::tgFloat, false, "$0.00"},
        {"1500", "", TipoGlobal::tgNumero, false, "1500"},
        {"1500", "#,0;-#,0", TipoGlobal::tgNumero, false, "1,500"},
        {"x", "", TipoGlobal::tgNumero, false, "0"},
        {"05/03/2021", "", TipoGlobal::tgFecha, false, "05/Mar/21"},
        {"05/03/2021", "dd/mm/yyyy", TipoGlobal::tgFecha, true, "'05/03/2021'"},
        {"", "", TipoGlobal::tgFecha, false, ""},
        {"2021-03-05", "", TipoGlobal::tgFecha, false, "05/Mar/21"},
        {" 2021-03-05T10:30:00", "dd/mm/yyyy", TipoGlobal::tgFecha, false, "05/03/2021"},
        {"0049-12-31", "dd/mm/yyyy", TipoGlobal::tgFecha, false, "31/12/2049"},
        {"0099-03-05", "dd/mm/yyyy", TipoGlobal::tgFecha, false, "05/03/1999"},
        {"2021-02-30", "", TipoGlobal::tgFecha, false, ""},
        {"O'Brien", "", TipoGlobal::tgTexto, true, "'O''Brien'"},
        {"0930", "00:00;0", TipoGlobal::tgTexto, false, "09:30"},
        {"texto", "", TipoGlobal::tgMemo, false, "texto"},
    };
    for (const auto &c : casos) {
        // The trace names the value and the mask, since a failure inside the loop would otherwise
        // not tell which case broke.
        SCOPED_TRACE(std::string(c.valor) + " " + c.mascara);
        EXPECT_EQ(
            formateaValorCampo(QString::fromUtf8(c.valor), QString::fromUtf8(c.mascara), c.tipo, c.comillas),
            QString::fromUtf8(c.texto));
    }
    // The mask lists are pinned by size, so adding or removing a mask for a type means changing
    // its number here.
    EXPECT_EQ(llenaListaMascaras(TipoGlobal::tgFloat).size(), 13);
    EXPECT_EQ(llenaListaMascaras(TipoGlobal::tgNumero).size(), 8);
    EXPECT_EQ(llenaListaMascaras(TipoGlobal::tgFecha).size(), 11);
    EXPECT_EQ(llenaListaMascaras(TipoGlobal::tgTexto).size(), 5);
    EXPECT_TRUE(llenaListaMascaras(TipoGlobal::tgAutomatico).isEmpty());
}

// A result data set of the report run: COLUMNA0 (text), COLUMNA1 (float), COLUMNA2 (date) and
// TOTAL_1, one row.
class CampoOpcionesResultado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The field names follow the pattern that the items build from posAgente: COLUMNA and the
        // position for the row's value, TOTAL_ and the position for its total.
        resultado.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 40});
        resultado.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::Float});
        resultado.addFieldDef({QStringLiteral("COLUMNA2"), FieldType::Date});
        resultado.addFieldDef({QStringLiteral("TOTAL_1"), FieldType::Float});
        resultado.createDataSet();
        resultado.append();
        resultado.field(QStringLiteral("COLUMNA0")).setValue(OleVariant("María Elena Ávila"));
        resultado.field(QStringLiteral("COLUMNA1")).setValue(OleVariant(1234.5));
        resultado.field(QStringLiteral("COLUMNA2"))
            .setValue(OleVariant(DateTime::fromQDate(QDate(2021, 3, 5))));
        resultado.field(QStringLiteral("TOTAL_1")).setValue(OleVariant(99000.0));
        resultado.post();
        for (int i = 0; i < 3; ++i) {
            agente.agregaColumna(QStringLiteral("F%1").arg(i), true, 10, TipoGlobal::tgTexto, 0, {},
                                 TipoOperacionCampo::ocNinguno, false, -1);
            // posCampo ties a query column to a field of the result. It is set on the stored
            // column after the add, because agregaColumna has no argument for it.
            agente.getColumna(i)->posCampo = i;
        }
    }

    CampoListado campo(int posicion, TipoGlobal tipo)
    {
        CampoListado c;
        c.formula = QStringLiteral("COLABORA.X");
        c.titulo = QStringLiteral("X");
        c.posAgente = posicion;
        c.tipoImp = tipo;
        // The item only borrows this pointer into the agent's list. The fixture adds its three
        // columns before any item is made, so later adds cannot move them.
        c.sqlColumna = agente.getColumna(posicion);
        return c;
    }

    ClientDataSet resultado;
    SQLAgenteClient agente;
};

TEST_F(CampoOpcionesResultado, asTextoFormatsCutsAndReadsTotals)
{
    // The width cuts by characters and not by UTF-8 bytes: five characters of the name give
    // "María", accent included.
    CampoListado nombre = campo(0, TipoGlobal::tgTexto);
    EXPECT_EQ(nombre.asTexto(resultado), QString::fromUtf8("María Elena Ávila"));
    nombre.ancho = 5;
    EXPECT_EQ(nombre.asTexto(resultado), QString::fromUtf8("María"));
    nombre.formula = QStringLiteral("  ");
    EXPECT_EQ(nombre.asTexto(resultado), QString()) << "a blank formula prints nothing";
    EXPECT_EQ(nombre.asTextoTotal(resultado, false), QString::fromUtf8("María"))
        << "the total ignores the formula";

    CampoListado sueldo = campo(1, TipoGlobal::tgFloat);
    EXPECT_EQ(sueldo.asTexto(resultado), QStringLiteral("1,234.50"));
    // The value 99000 exists only in TOTAL_1 and 1234.5 only in COLUMNA1, so the text shows which
    // field was read. A sum reads the total field. When the last argument is true, opImp decides
    // in place of operacion, and ocNinguno falls back to the row's own value.
    sueldo.operacion = TipoOperacionCampo::ocSuma;
    EXPECT_EQ(sueldo.asTextoTotal(resultado, true, false), QStringLiteral("99,000.00"));
    EXPECT_EQ(sueldo.asTextoTotal(resultado, true, true), QStringLiteral("1,234.50")) << "opImp is ocNinguno";
    // ocAutomatico also reads the row's value, although nombreTotal still gives TOTAL_1. The name
    // alone therefore does not tell which field is printed.
    sueldo.operacion = TipoOperacionCampo::ocAutomatico;
    EXPECT_EQ(sueldo.asTextoTotal(resultado, true, false), QStringLiteral("1,234.50"));
    EXPECT_EQ(sueldo.nombreTotal(), QStringLiteral("TOTAL_1"));

    CampoListado fecha = campo(2, TipoGlobal::tgFecha);
    fecha.mascara = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(fecha.asTexto(resultado), QStringLiteral("05/03/2021"));
    // The server's query may give a date column as its text.
    for (const char *texto : {"2021-03-05", "2021-03-05T00:00:00"}) {
        // COLUMNA0 is a text field, so the date mask can only apply because the item's tipoImp is
        // tgFecha. The field's own type does not decide the format.
        resultado.edit();
        resultado.field(QStringLiteral("COLUMNA0")).setAsString(QString::fromLatin1(texto));
        resultado.post();
        CampoListado comoTexto = campo(0, TipoGlobal::tgFecha);
        comoTexto.mascara = QStringLiteral("dd/mm/yyyy");
        EXPECT_EQ(comoTexto.asTexto(resultado), QStringLiteral("05/03/2021")) << texto;
    }
    resultado.edit();
    resultado.field(QStringLiteral("COLUMNA0")).setAsString(QString::fromUtf8("María Elena Ávila"));
    resultado.post();

    // A posCampo of -1 means that the result has no field for this column, and its value is taken
    // from valorConstante.
    agente.getColumna(0)->posCampo = -1;
    agente.getColumna(0)->valorConstante = QStringLiteral("D'Alba");
    CampoListado constante = campo(0, TipoGlobal::tgTexto);
    EXPECT_EQ(constante.asTexto(resultado), QStringLiteral("D'Alba"));
    // Printing gives the bare constant, while nombreCampo gives it quoted with the inner quote
    // doubled, as an expression needs it.
    EXPECT_EQ(constante.nombreCampo(), QStringLiteral("'D''Alba'")) << "a literal usable in an expression";
}

TEST_F(CampoOpcionesResultado, quickPrintPageCounterAndAlignment)
{
    agente.getColumna(0)->posCampo = -1;
    // The page mark travels as a constant column. When it is printed, the counter's current value
    // takes its place.
    agente.getColumna(0)->valorConstante = QStringLiteral("#PAG#");
    CampoIRapida pagina;
    pagina.formula = QStringLiteral("#PAG#");
    pagina.sqlColumna = agente.getColumna(0);
    pagina.ancho = 4;
    pagina.justificacion = Justificacion::taRightJustify;
    // The counter lives outside the item and is shared by the whole process. It is reset here so
    // that three increments give 3, and again at the end so that no count is left for other tests.
    reiniciaContadorReporte();
    for (int i = 0; i < 3; ++i) {
        incrementaContadorReporte();
    }
    // The field is padded to its width of 4. Right alignment puts three blanks before the digit;
    // centring splits them unevenly, one before and two after.
    EXPECT_EQ(pagina.asTexto(resultado), QStringLiteral("   3"));
    pagina.justificacion = Justificacion::taCenter;
    EXPECT_EQ(pagina.asTexto(resultado), QStringLiteral(" 3  "));
    reiniciaContadorReporte();
}

TEST(CampoMaster, dictionaryRecordIntoItems)
{
    ClientDataSet ds;
    for (const char *c : {"EN_TABLA", "AT_CAMPO", "AT_TITULO", "AT_MASCARA", "AT_TCORTO", "EN_ATDESC"}) {
        ds.addFieldDef({QString::fromLatin1(c), FieldType::String, 60});
    }
    for (const char *c : {"EN_CODIGO", "AT_ANCHO", "AT_TIPO", "AT_TRANGO", "AT_VALORAC", "AT_FILTRO",
                          "AT_TOTAL", "AT_ENTIDAD", "LV_CODIGO"}) {
        ds.addFieldDef({QString::fromLatin1(c), FieldType::Integer});
    }
    ds.createDataSet();
    // Each call adds one attribute of the same table and varies only its name, range kind, entity
    // and list. Any difference between the resulting descriptions therefore comes from these four
    // values.
    const auto fila = [&ds](const char *campo, int trango, int entidad, int lista) {
        ds.append();
        ds.field(QStringLiteral("EN_CODIGO")).setValue(OleVariant(10));
        ds.field(QStringLiteral("EN_TABLA")).setValue(OleVariant("COLABORA"));
        ds.field(QStringLiteral("AT_CAMPO")).setValue(OleVariant(campo));
        ds.field(QStringLiteral("AT_TITULO")).setValue(OleVariant("Título"));
        ds.field(QStringLiteral("AT_TIPO")).setValue(OleVariant(4));
        ds.field(QStringLiteral("AT_TRANGO")).setValue(OleVariant(trango));
        ds.field(QStringLiteral("AT_ENTIDAD")).setValue(OleVariant(entidad));
        ds.field(QStringLiteral("LV_CODIGO")).setValue(OleVariant(lista));
        ds.field(QStringLiteral("EN_ATDESC")).setValue(OleVariant("TPUESTO(1)"));
        ds.post();
    };
    // Range kind 1 looks the description up in an entity and kind 2 in a fixed list. The first row
    // uses the entity's own EN_ATDESC; list 63 and entity 129 have forms of their own, and list 9
    // takes the general TF(list,field) form.
    fila("CB_PUESTO", 1, 20, 0);
    fila("CB_SEXO", 2, 0, 63);
    fila("CB_CONTRAT", 2, 0, 9);
    fila("CB_REGISTRO", 1, 129, 0);

    // Both arrays run parallel to the rows added above, so a new row needs an entry at the same
    // place in each. numero is the entity for kind 1 and the list code for kind 2.
    const char *esperados[] = {"TPUESTO(1)", "SEXO()", "TF(9,COLABORA.CB_CONTRAT)",
                               "TF(14,COLABORA.CB_REGISTRO)"};
    const int numeros[] = {20, 63, 9, 129};
    int i = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++i) {
        const DiccionRecord r = llenaDiccionRecord(ds);
        EXPECT_EQ(r.lookDescrip, QString::fromLatin1(esperados[i]));
        EXPECT_EQ(r.numero, numeros[i]);
        EXPECT_EQ(r.tfield, TipoGlobal::tgTexto);
    }
    // The loop ended past the last row, so the cursor goes back before the first record is read
    // again.
    ds.first();
    CampoListado item;
    asignaDiccionCampo(llenaDiccionRecord(ds), item);
    EXPECT_EQ(item.formula, QStringLiteral("COLABORA.CB_PUESTO"));
    EXPECT_EQ(item.entidad, 10);

    // A record of this class has no table field behind it: its formula is taken whole from
    // requier, not joined from table and field name as above.
    DiccionRecord derivado;
    derivado.clasifi = 104;
    derivado.tabla = QStringLiteral("COLABORA");
    derivado.requier = QStringLiteral("TPUESTO(1)");
    asignaDiccionCampo(derivado, item);
    EXPECT_EQ(item.formula, QStringLiteral("TPUESTO(1)"));

    // The item still holds the values of the earlier assignments, so this also shows that the
    // title, calculado and entidad are overwritten.
    inicializaRenglonNuevo(item);
    EXPECT_EQ(item.titulo, QString(30, QLatin1Char('=')));
    EXPECT_EQ(item.calculado, -2);
    EXPECT_EQ(item.entidad, -1);
}

} // namespace cardo
