/*
 * Pins down how the list functions turn a list and a number into a text. obtieneElemento looks up
 * one text and llenaListaFija fills a whole QStringList, while definicionListaFija tells where a
 * list gets its texts. Fixed lists are read by position from constant arrays; the period and
 * payroll lists are read by code from "code=text" lines that creaListaEnEjecucion stores and
 * destruyeListaEnEjecucion removes. Those stored lines outlive the call, so the tests that create
 * them clear them before and after running. The last tests call the line parsers directly and
 * check which processes can be consulted.
 */
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/listas_fijas_textos.h"

#include <gtest/gtest.h>

#include <map>

namespace cardo {

TEST(ListasFijas, holdEveryTextOnceInItsOwnArray)
{
    // An array shared by several lists is counted once, at its full length.
    std::map<const QStringView *, int> arreglos;
    // Walking the numbers from 0 to kNumListasFijas - 1 checks that the definition found for a
    // number carries that same number, so a definition out of step with the enumeration fails
    // here.
    for (int n = 0; n < kNumListasFijas; ++n) {
        const DefinicionListaFija &d = definicionListaFija(ListasFijas(n));
        EXPECT_EQ(int(d.lista), n);
        // Lists of another origin must declare zero lengths. They skip the map, so their pointers
        // are not counted as arrays.
        if (d.origen != OrigenListaFija::Textos) {
            EXPECT_EQ(d.numConsulta, 0);
            EXPECT_EQ(d.numLlenado, 0);
            continue;
        }
        // The map is keyed by array address and a new entry starts at 0, so the maximum also works
        // on the first visit. If one list uses 7 texts of an array and another uses 8, the entry
        // ends at 8, where a sum would give 15. Lookup and fill arrays share the map, so a list
        // that uses one array for both adds it once.
        int &c = arreglos[d.consulta];
        c = std::max(c, int(d.numConsulta));
        int &l = arreglos[d.llenado];
        l = std::max(l, int(d.numLlenado));
    }
    int textos = 0;
    for (const auto &[arreglo, cuantos] : arreglos) {
        textos += cuantos;
    }
    // Adding or dropping a text or an array shifts these totals, so such an edit has to update
    // them too.
    EXPECT_EQ(arreglos.size(), 325u);
    EXPECT_EQ(textos, 1962);
    // The last enumerator must equal the count minus one. The two fixed numbers below it catch a
    // list inserted or removed ahead of them, which would renumber the lists that follow.
    EXPECT_EQ(int(ListasFijas::lfTipoGafeteTerminal), kNumListasFijas - 1);
    EXPECT_EQ(int(ListasFijas::lfMeses), 61);
    EXPECT_EQ(int(ListasFijas::lfStatusPeriodo), 16);
}

TEST(ListasFijas, readTheTextAtEachPositionVerbatim)
{
    const struct
    {
        ListasFijas lista;
        // Zero-based position in the list, so December is 11 and not 12.
        int valor;
        const char *texto;
    } cases[] = {
        {ListasFijas::lfNivelUsuario, 1, "Prioridad Máxima"},
        {ListasFijas::lfNivelUsuario, 7, "Prioridad Mínima"},
        {ListasFijas::lfStatusPeriodo, 1, "Pre-Nómina Parcial"},
        {ListasFijas::lfStatusPeriodo, 6, "Afectada Total"},
        {ListasFijas::lfMeses, 0, "Enero"},
        {ListasFijas::lfMeses, 11, "Diciembre"},
        {ListasFijas::lfMes13, 12, "Mes 13"},
        {ListasFijas::lfDiasSemana, 6, "Sábado"},
        {ListasFijas::lfTipoFormato, 4, "CSV  (Hoja de Cálculo)"},
        {ListasFijas::lfTipoFormato, 24, "Mail Merge - Microsoft Excel"},
        {ListasFijas::lfRDDDefaultsTexto, 0, "<>''"},
        {ListasFijas::lfYears, 30, "2024"},
        {ListasFijas::lfTipoRegimenesSAT, 5, "Asimilados a Salarios, Miembros de las Socieda..."},
        {ListasFijas::lfClaseBitacora, 195, "Empleados - Cambio de supervisor"},
        {ListasFijas::lfClaseSistBitacora, 2, "Sistema - Cátalogo de Grupos de Usuario"},
        {ListasFijas::lfProcesos, 0, "0"},
        {ListasFijas::lfProcesos, 113, "Adm. de Guardias - Cálculo de Tarjetas"},
        {ListasFijas::lfProcesos, 225, "Sistema - Sincronizar tarjetas (B2)"},
        {ListasFijas::lfStatusTEvento, 1, "Éxito"},
        {ListasFijas::lfTPDias7, 5, "10.13"},
        {ListasFijas::lfTipoGafeteTerminal, 1, "Terminal Vrx B2"},
        // Empty texts are elements of their lists.
        {ListasFijas::lfExtFormato, 0, ""},
        {ListasFijas::lfCamposConteo, 0, ""},
        {ListasFijas::lfIdTerminales, 0, ""},
        {ListasFijas::lfIdTerminales, 5, "Reconocimiento facial"},
        // The lookup of lfSexo and lfTipoLiqMov reads the codes; lfTipoGlobal still has "Blob".
        {ListasFijas::lfSexo, 0, "M"},
        {ListasFijas::lfSexo, 1, "F"},
        {ListasFijas::lfTipoLiqMov, 0, "M"},
        {ListasFijas::lfTipoLiqMov, 1, "B"},
        {ListasFijas::lfTipoGlobal, 7, "Blob"},
        {ListasFijas::lfTipoGlobalAuto, 7, "Blob"},
        // Lists that exist only as a number.
        {ListasFijas::lfNinguna, 0, ""},
        {ListasFijas::lfTipoKind, 3, ""},
        {ListasFijas::lfPelicanoPeriodoTipoBono, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.lista) << " " << c.valor);
        const QString texto = obtieneElemento(c.lista, c.valor);
        // The expected literals hold accented letters as UTF-8; reading them as Latin-1 would turn
        // one such letter into two characters and fail the comparison.
        EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        // A list that exists only as a number answers with an empty text even for position -1,
        // where a list with texts would answer "-1=Indefinido".
        EXPECT_FALSE(texto.endsWith(QStringLiteral("=Indefinido")));
    }
}

TEST(ListasFijas, markPositionsOutsideTheListUndefinedWithoutFolding)
{
    const struct
    {
        ListasFijas lista;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
        // int, so negating that literal would not give an int.
        int valor;
        const char *texto;
    } cases[] = {
        {ListasFijas::lfStatusPeriodo, 7, "7=Indefinido"},
        {ListasFijas::lfStatusPeriodo, -1, "-1=Indefinido"},
        // 262 and 256 would name elements 6 and 0 if cut to 8 bits.
        {ListasFijas::lfStatusPeriodo, 262, "262=Indefinido"},
        {ListasFijas::lfMeses, 256, "256=Indefinido"},
        {ListasFijas::lfMeses, 12, "12=Indefinido"},
        {ListasFijas::lfSexo, 2, "2=Indefinido"},
        {ListasFijas::lfProcesos, 226, "226=Indefinido"},
        {ListasFijas::lfProcesos, 2147483647, "2147483647=Indefinido"},
        {ListasFijas::lfTipoGafeteTerminal, -2147483647 - 1, "-2147483648=Indefinido"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(obtieneElemento(c.lista, c.valor), QString::fromLatin1(c.texto));
    }
    // A list number outside the enumeration is a list without texts.
    EXPECT_EQ(obtieneElemento(ListasFijas(kNumListasFijas), 0), QString());
    // QString() compares equal to any empty string, so these checks accept a null or an empty
    // result but reject "0=Indefinido".
    EXPECT_EQ(obtieneElemento(ListasFijas(0xFFFF), 0), QString());
}

TEST(ListasFijas, fillWithTheTextsInOrder)
{
    const struct
    {
        ListasFijas lista;
        // Number of texts a fill yields, which can be smaller than what a lookup reaches:
        // lfTipoGlobal fills 7, yet its position 7 still reads "Blob".
        int cuantos;
        const char *primero;
        const char *ultimo;
    } cases[] = {
        {ListasFijas::lfNivelUsuario, 8, "Sin Prioridad", "Prioridad Mínima"},
        {ListasFijas::lfMeses, 12, "Enero", "Diciembre"},
        {ListasFijas::lfMes13, 13, "Enero", "Mes 13"},
        {ListasFijas::lfSexo, 2, "Masculino", "Femenino"},
        {ListasFijas::lfTipoLiqMov, 2, "Mensual", "Bimestral"},
        {ListasFijas::lfTipoGlobal, 7, "Lógico", "Automático"},
        {ListasFijas::lfTipoGlobalAuto, 8, "Lógico", "Blob"},
        {ListasFijas::lfProcesos, 226, "0", "Sistema - Sincronizar tarjetas (B2)"},
        {ListasFijas::lfClaseBitacora, 196, "< Ninguno >", "Empleados - Cambio de supervisor"},
        {ListasFijas::lfYears, 31, "1994", "2024"},
        {ListasFijas::lfExtFormato, 25, "", "XLS"},
        {ListasFijas::lfStatusTimbrado, 11, "Pendiente", "Pruebas pendiente"},
        // Lists that some callers only read and others only fill work both ways.
        {ListasFijas::lfStatusLiqIMSS, 4, "Sin Calcular", "Afectada Total"},
        {ListasFijas::lfStatusSimFiniquitos, 3, "Sin Aprobar", "Aplicada"},
        {ListasFijas::lfClasifiPeriodo, 6, "Diario", "Decenal"},
        {ListasFijas::lfAccionRegistros, 2, "Sobreescribir", "Ignorar"},
        {ListasFijas::lfFechaMovInfonavit, 2, "Al inicio del bimestre", "Al inicio del siguiente bimestre"},
        {ListasFijas::lfAplicaDescuentoCoutoObrero, 2, "Salario diario MAYOR al Salario Mínimo Oficial",
         "Salario diario MAYOR ó IGUAL al Salario Mínimo Oficial"},
        {ListasFijas::lfTipoGafeteTerminal, 2, "Terminal Vrx", "Terminal Vrx B2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.lista));
        // The old line must be gone after the fill: fixed texts replace the contents of the
        // destination instead of being appended.
        QStringList destino{QStringLiteral("anterior")};
        llenaListaFija(c.lista, destino);
        // A wrong size ends the test here, because first() and last() must not be called on an
        // empty list.
        ASSERT_EQ(destino.size(), c.cuantos);
        EXPECT_EQ(destino.first(), QString::fromUtf8(c.primero));
        EXPECT_EQ(destino.last(), QString::fromUtf8(c.ultimo));
        // These two lists look up codes but fill with descriptions: position 0 of lfSexo reads "M"
        // while the fill starts with "Masculino". For the others both ways must agree at the first
        // and last position.
        if (c.lista != ListasFijas::lfSexo && c.lista != ListasFijas::lfTipoLiqMov) {
            EXPECT_EQ(obtieneElemento(c.lista, 0), destino.first());
            EXPECT_EQ(obtieneElemento(c.lista, c.cuantos - 1), destino.last());
        }
    }
}

TEST(ListasFijas, fillOfListsWithoutTextsKeepsTheDestination)
{
    // Without fixed texts the fill must not even clear the destination, unlike the lists above.
    // lfTipoPeriodoKardex belongs here too: it answers lookups from a run-time list but adds no
    // lines to a fill.
    for (const ListasFijas lista :
         {ListasFijas::lfNinguna, ListasFijas::lfClasifiReporte, ListasFijas::lfTipoKind,
          ListasFijas::lfStatusSincronizacionDiurna, ListasFijas::lfTipoPeriodoKardex}) {
        SCOPED_TRACE(int(lista));
        QStringList destino{QStringLiteral("a"), QStringLiteral("b")};
        llenaListaFija(lista, destino);
        EXPECT_EQ(destino, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }
}

TEST(ListasFijas, handOutTheConstantTextsThemselves)
{
    QStringList destino;
    llenaListaFija(ListasFijas::lfNivelUsuario, destino);
    const QString elemento = obtieneElemento(ListasFijas::lfNivelUsuario, 1);
    // Comparing the data pointers proves that the fill and the lookup hand out the same characters
    // without copying them. constData() is needed because data() on a non-const string could
    // detach it and change the address.
    EXPECT_EQ(elemento.constData(), destino.at(1).constData());
    EXPECT_EQ(elemento.constData(), obtieneElemento(ListasFijas::lfNivelUsuario, 1).constData());
    // Changing a copy never touches the constant.
    QString copia = elemento;
    // The non-const index makes copia detach to its own buffer before the write, so elemento and
    // the constant keep their text.
    copia[0] = QLatin1Char('X');
    EXPECT_EQ(obtieneElemento(ListasFijas::lfNivelUsuario, 1), QString::fromUtf8("Prioridad Máxima"));
}

TEST(ListasFijas, numberMonthsFromOne)
{
    // Month lists start at code 1 although their texts start at position 0; the other lists
    // checked here, lfMesesFonacot included, start at 0.
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfMeses), 1);
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfMes13), 1);
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfDiasSemana), 0);
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfMesesFonacot), 0);
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfNinguna), 0);
    EXPECT_EQ(primerCodigoLista(ListasFijas::lfTipoPeriodo), 0);
    const int marzo = 3;
    // A code becomes a position by subtracting the first code: 3 - 1 = 2, which is "Marzo".
    // Passing the 3 directly would give April.
    EXPECT_EQ(obtieneElemento(ListasFijas::lfMeses, marzo - primerCodigoLista(ListasFijas::lfMeses)),
              QStringLiteral("Marzo"));
}

TEST(ListasFijas, describeTheirEnumerations)
{
    const struct
    {
        ListasFijas lista;
        // The last value of the enumeration, so that the position after it falls outside the list.
        int valor;
        const char *texto;
    } cases[] = {
        {ListasFijas::lfStatusPeriodo, int(StatusPeriodo::spAfectadaTotal), "Afectada Total"},
        {ListasFijas::lfUsoPeriodo, int(UsoPeriodo::upEspecial), "Especial"},
        {ListasFijas::lfClasifiPeriodo, int(ClasifiPeriodo::tpDecenal), "Decenal"},
        {ListasFijas::lfTipoChecadas, int(TipoChecadas::chPrepagDentroJornada),
         "Autoriza prepagadas D/Jornada"},
        {ListasFijas::lfTipoFormato, int(TipoFormato::tfMailMergeXLS), "Mail Merge - Microsoft Excel"},
        {ListasFijas::lfCamposConteo, int(CamposConteo::coNivel9), "CB_NIVEL9"},
        {ListasFijas::lfStatusTimbrado, int(StatusTimbrado::estiTimbradoPruebasLimpiar), "Pruebas pendiente"},
        {ListasFijas::lfMotivoFaltaDias, int(MotivoFaltaDias::mfdPrimaVacacional), "Días Prima Vacacional"},
        {ListasFijas::lfRangoFechas, int(RangoFechas::rfYearPasado), "Año Pasado"},
        {ListasFijas::lfTipoGlobal, int(TipoGlobal::tgBlob), "Blob"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(obtieneElemento(c.lista, c.valor), QString::fromUtf8(c.texto));
        // One past the enumerator must be undefined, which ties the length of the list to the
        // enumeration. spAfectadaTotal reads position 6 and the next lookup gives "7=Indefinido";
        // a text added without its enumerator would fail here.
        EXPECT_TRUE(obtieneElemento(c.lista, c.valor + 1).endsWith(QStringLiteral("=Indefinido")));
    }
    Fuente fuente;
    // The TipoFuente value is used as an index into Fuente, so it has to stay below the 13
    // positions checked next.
    fuente.set(std::size_t(TipoFuente::eLandscape));
    EXPECT_EQ(fuente.size(), 13u);
}

// Each case starts and ends with none of the run-time lists in existence.
class ListasEnEjecucionTest : public testing::Test
{
protected:
    // The lists are shared by the whole process, so one left behind would change the answers in a
    // later test. SetUp normally finds none of them, which means this relies on destroying an
    // absent list being harmless.
    static void destruyeTodas()
    {
        for (const ListaEnEjecucion lista :
             {ListaEnEjecucion::ListaTipoPeriodo, ListaEnEjecucion::ListaTipoNomina,
              ListaEnEjecucion::ListaTipoPeriodoConfidencial, ListaEnEjecucion::ListaClasificacionPeriodo}) {
            destruyeListaEnEjecucion(lista);
        }
    }
    void SetUp() override { destruyeTodas(); }
    // Runs after failed assertions as well, so a failing test does not leave its lists to the next
    // one.
    void TearDown() override { destruyeTodas(); }
};

TEST_F(ListasEnEjecucionTest, doNotExistUntilTheSessionCreatesThem)
{
    // The optional tells a list that was not created from one that is empty, and lookups keep that
    // difference: "1=Indefinido" for the first, an empty text for the second.
    EXPECT_FALSE(listaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo).has_value());
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 1), QStringLiteral("1=Indefinido"));
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoNomina, 1), QStringLiteral("1=Indefinido"));
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodoConfidencial, 1), QStringLiteral("1=Indefinido"));
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodoKardex, 1), QStringLiteral("1=Indefinido"));
    QStringList destino{QStringLiteral("0=Previa")};
    llenaListaFija(ListasFijas::lfTipoPeriodo, destino);
    // Filling from a list that does not exist leaves the earlier line in place.
    EXPECT_EQ(destino, QStringList{QStringLiteral("0=Previa")});

    // An empty list exists: lookups find nothing, without being undefined.
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, {});
    EXPECT_TRUE(listaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo).has_value());
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 1), QString());
}

TEST_F(ListasEnEjecucionTest, serveThePeriodAndPayrollTypeLists)
{
    creaListaEnEjecucion(
        ListaEnEjecucion::ListaTipoPeriodo,
        {QStringLiteral("0=Diario"), QStringLiteral("1=Semanal"), QStringLiteral("3=Quincenal")});
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoNomina, {QStringLiteral("1=Nómina Semanal")});
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodoConfidencial, {QStringLiteral("3=Quincenal")});

    const struct
    {
        ListasFijas lista;
        // A code, not a position. Code 3 finds "Quincenal" although it is the third line, at
        // position 2, and code 2 finds nothing because no line carries it. lfTipoPeriodoKardex
        // searches the lines of ListaTipoPeriodo but answers "ENCONTRADO" instead of the text.
        int valor;
        const char *texto;
    } cases[] = {
        {ListasFijas::lfTipoPeriodo, 1, "Semanal"},
        {ListasFijas::lfTipoPeriodo, 3, "Quincenal"},
        {ListasFijas::lfTipoPeriodo, 2, ""},
        // The whole code is looked up: 257 is not 1.
        {ListasFijas::lfTipoPeriodo, 257, ""},
        {ListasFijas::lfTipoNomina, 1, "Nómina Semanal"},
        {ListasFijas::lfTipoNomina, 0, ""},
        {ListasFijas::lfTipoPeriodoConfidencial, 1, ""},
        {ListasFijas::lfTipoPeriodoConfidencial, 3, "Quincenal"},
        {ListasFijas::lfTipoPeriodoKardex, 0, "ENCONTRADO"},
        {ListasFijas::lfTipoPeriodoKardex, 3, "ENCONTRADO"},
        {ListasFijas::lfTipoPeriodoKardex, 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.lista) << " " << c.valor);
        EXPECT_EQ(obtieneElemento(c.lista, c.valor), QString::fromUtf8(c.texto));
    }

    QStringList destino{QStringLiteral("ya estaba")};
    llenaListaFija(ListasFijas::lfTipoNomina, destino);
    // Run-time lists are appended as whole lines, code included, and what was there stays. A
    // caller that wants only these lines has to pass an empty destination.
    EXPECT_EQ(destino, QStringList({QStringLiteral("ya estaba"), QString::fromUtf8("1=Nómina Semanal")}));
    llenaListaFija(ListasFijas::lfTipoPeriodoConfidencial, destino);
    // One earlier line plus one from each of the two fills.
    EXPECT_EQ(destino.size(), 3);
    EXPECT_EQ(destino.last(), QStringLiteral("3=Quincenal"));

    // Refilling replaces the lines.
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, {QStringLiteral("5=Mensual")});
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 1), QString());
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 5), QStringLiteral("Mensual"));
}

TEST_F(ListasEnEjecucionTest, makeABadLineBeforeTheMatchUndefined)
{
    creaListaEnEjecucion(
        ListaEnEjecucion::ListaTipoPeriodo,
        {QStringLiteral("1=Semanal"), QStringLiteral("Quincenal"), QStringLiteral("3=Mensual")});
    // Lines are read from the top and the search stops at the match, so the bad second line does
    // no harm to code 1.
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 1), QStringLiteral("Semanal"));
    // Reaching code 3 means reading "Quincenal" as a number first. The lookup reports the failed
    // conversion as undefined instead of throwing, and does not skip ahead to the good line.
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodo, 3), QStringLiteral("3=Indefinido"));
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodoKardex, 1), QStringLiteral("ENCONTRADO"));
    // The same bad line gives an empty text here, so for this list a malformed line looks the same
    // as a missing code.
    EXPECT_EQ(obtieneElemento(ListasFijas::lfTipoPeriodoKardex, 3), QString());
}

TEST(ListasNombreValor, findTheLineOfACode)
{
    // Names are compared as numbers, so "02" matches 2 and " 7 " matches 7. The value starts after
    // the first equals sign, giving "A=B" for -4, and the first of two lines with code 1 wins.
    const QStringList lista{QStringLiteral("1=Semanal"),  QStringLiteral("02=Catorcenal"),
                            QStringLiteral("-4=A=B"),     QStringLiteral(" 7 =Siete"),
                            QStringLiteral("1=Repetido"), QStringLiteral("9=")};
    const struct
    {
        int codigo;
        const char *valor;
        const char *encontrado;
    } cases[] = {
        {1, "Semanal", "ENCONTRADO"}, {2, "Catorcenal", "ENCONTRADO"}, {-4, "A=B", "ENCONTRADO"},
        {7, "Siete", "ENCONTRADO"},   {9, "", "ENCONTRADO"},           {5, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(valorDeListaPorCodigo(lista, c.codigo), QString::fromLatin1(c.valor));
        // Code 9 has a line with an empty value and code 5 has no line; both values read as empty,
        // and only codigoEnLista tells them apart.
        EXPECT_EQ(codigoEnLista(lista, c.codigo), QString::fromLatin1(c.encontrado));
    }
    EXPECT_EQ(valorDeListaPorCodigo({}, 1), QString());
    EXPECT_EQ(codigoEnLista({}, 1), QString());

    const QStringList conNombreMalo{QStringLiteral("1=Semanal"), QStringLiteral("x=Otro"),
                                    QStringLiteral("3=Mensual")};
    EXPECT_EQ(valorDeListaPorCodigo(conNombreMalo, 1), QStringLiteral("Semanal"));
    // Called directly, the parser throws on the name "x" that stands before code 3, while
    // codigoEnLista answers the same search with an empty text. Code 1 matches earlier and never
    // reaches that name.
    EXPECT_THROW(valorDeListaPorCodigo(conNombreMalo, 3), ConversionError);
    EXPECT_EQ(codigoEnLista(conNombreMalo, 3), QString());
}

TEST(ListasNombreValor, readSmallNumbersStrictly)
{
    const QStringList lista{QStringLiteral("1=3"),  QStringLiteral("2=255"), QStringLiteral("3=256"),
                            QStringLiteral("4=-1"), QStringLiteral("5=x"),   QStringLiteral("6="),
                            QStringLiteral("07=1"), QStringLiteral("8= 4 ")};
    // Accepted values run up to 255, and blanks around the digits are ignored, as in " 4 ".
    EXPECT_EQ(valorNumericoDeLista(lista, 1), 3);
    EXPECT_EQ(valorNumericoDeLista(lista, 2), 255);
    EXPECT_EQ(valorNumericoDeLista(lista, 8), 4);
    // Values past 8 bits are refused, never cut to another value.
    EXPECT_THROW(valorNumericoDeLista(lista, 3), ConversionError);
    EXPECT_THROW(valorNumericoDeLista(lista, 4), ConversionError);
    EXPECT_THROW(valorNumericoDeLista(lista, 5), ConversionError);
    // An empty value is an error and is not read as 0.
    EXPECT_THROW(valorNumericoDeLista(lista, 6), ConversionError);
    // The line is named with the code in decimal.
    EXPECT_THROW(valorNumericoDeLista(lista, 7), ConversionError);
    EXPECT_THROW(valorNumericoDeLista(lista, 99), ConversionError);
    // EXPECT_THROW discards the exception, so the call is repeated to read its message. The quotes
    // in it are empty because a missing line yields an empty value. If nothing were thrown this
    // block would pass, which is why the check above is needed as well.
    try {
        valorNumericoDeLista(lista, 99);
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("'' no es un valor entero válido"));
    }
}

TEST(ProcesosConsultables, leaveOutTheProcessesTheLogDoesNotOffer)
{
    const ConjuntoProcesos &procesos = procesosConsultables();
    // The subtracted numbers are the sizes of the gaps whose edges are tested below: 113 to 133 is
    // 21, 136 to 144 is 9, 150 to 153 is 4, then 161 and 224 alone. With 226 processes that leaves
    // 190.
    EXPECT_EQ(procesos.count(), std::size_t(kNumProcesos - 21 - 9 - 4 - 1 - 1));
    const struct
    {
        int proceso;
        bool consultable;
    } cases[] = {
        {0, true},    {112, true}, {113, false}, {133, false}, {134, true},  {135, true},  {136, false},
        {144, false}, {145, true}, {149, true},  {150, false}, {153, false}, {154, true},  {160, true},
        {161, false}, {162, true}, {223, true},  {224, false}, {225, true},  {226, false}, {-1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proceso);
        // Numbers outside the range, -1 and 226, must answer false like an excluded process.
        EXPECT_EQ(esProcesoConsultable(c.proceso), c.consultable);
    }
    QStringList titulos;
    llenaListaFija(ListasFijas::lfProcesos, titulos);
    // The titles still include the excluded processes, so a position in this list remains the
    // process number.
    EXPECT_EQ(titulos.size(), kNumProcesos);
}

} // namespace cardo
