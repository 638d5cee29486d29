/*
 * Checks the rules behind a quick print form: how its lines are shared out, how printer options
 * and control codes are stored, which formulas are special and where a new field lands. Most tests
 * run a table of cases through one function. Where a stored form exists, it is also read back, so
 * the writing and the reading side must change together.
 */
#include "foundation/error.h"
#include "reportes/definicion_irapida.h"

#include <gtest/gtest.h>

namespace cardo {
namespace {

TEST(DefinicionIRapida, geometryRules)
{
    // Each geometry is lines per form, header and detail. The edited number decides who gives way:
    // a detail of 70 exceeds the 66 - 10 = 56 lines available, so the last accepted 40 returns
    // with an error. A header of 30 is valid and silently cuts the detail to 66 - 30 = 36.
    const struct
    {
        const char *nombre;
        GeometriaForma nueva;
        LineaEditada editada;
        GeometriaForma esperada;
        const char *error;
    } casos[] = {
        {"the footer has what is left", {66, 10, 40}, LineaEditada::leDetalle, {66, 10, 40}, ""},
        {"too many detail lines put the last ones back",
         {66, 10, 70},
         LineaEditada::leDetalle,
         {66, 10, 40},
         "Líneas de Detalle Debe Ser Menor o Igual a: 56 Líneas"},
        {"fewer lines per form shrink the detail", {30, 10, 40}, LineaEditada::leForma, {30, 10, 20}, ""},
        {"a header over the form's lines is put back",
         {66, 70, 40},
         LineaEditada::leEncabezado,
         {66, 10, 40},
         "Líneas de Encabezado Debe Ser Menor o Igual a: 66 Líneas"},
        {"a header growing into the detail shrinks it",
         {66, 30, 40},
         LineaEditada::leEncabezado,
         {66, 30, 36},
         ""},
        {"fewer lines than the header take it all", {8, 10, 40}, LineaEditada::leForma, {8, 8, 0}, ""},
    };
    // This is the last valid state, the source of the numbers put back when an edit is refused.
    const GeometriaForma aceptada{66, 10, 40};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const AjusteGeometria r = calculaLineas(c.nueva, aceptada, c.editada);
        EXPECT_EQ(r.geometria.lineas, c.esperada.lineas);
        EXPECT_EQ(r.geometria.encabezado, c.esperada.encabezado);
        EXPECT_EQ(r.geometria.detalle, c.esperada.detalle);
        // The footer is not stored but is what header and detail leave over, so no adjustment may
        // let those two exceed the form.
        EXPECT_GE(r.geometria.pie(), 0);
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
    }
    EXPECT_EQ((GeometriaForma{66, 10, 40}.pie()), 16);
}

TEST(DefinicionIRapida, reportCodesStoredAndDescribed)
{
    const auto conjunto = [](std::initializer_list<TipoFuente> tipos) {
        Fuente f;
        for (TipoFuente t : tipos) {
            f.set(std::size_t(t));
        }
        return f;
    };
    // The options are spread over two numbers. colnum is a sum of bits, so bold and six lines give
    // 1 + 64 = 65, and italic and six lines give 2 + 64 = 66. The character pitch is kept apart in
    // marSup: 0 for 10, 1 for 12 and 2 for compressed. A description without bold starts with the
    // separator.
    const struct
    {
        Fuente fuente;
        int colnum;
        int marSup;
        const char *texto;
    } casos[] = {
        {conjunto({TipoFuente::eNegrita, TipoFuente::eLineas6, TipoFuente::eComprimido}), 65, 2,
         "Negrita | 6 Líneas | 17 Caracteres"},
        {conjunto({TipoFuente::eItalica, TipoFuente::eLineas6, TipoFuente::eAncho10}), 66, 0,
         " | Itálica | 6 Líneas | 10 Caracteres"},
        {conjunto({TipoFuente::eSubrayado, TipoFuente::eLandscape, TipoFuente::eEject, TipoFuente::eReset,
                   TipoFuente::eLineas8, TipoFuente::eAncho12}),
         4 + 8 + 16 + 32 + 128, 1,
         " | Subrayado | Hoja Horizontal | Salto de Página | Reset de Impresora | 8 Líneas | 12 Caracteres"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(colnumDeFuente(c.fuente), c.colnum);
        EXPECT_EQ(marSupDeFuente(c.fuente), c.marSup);
        EXPECT_EQ(descripcionFuente(c.fuente), QString::fromUtf8(c.texto));
        // Decoding must give back the same set, so no option may be lost or share a bit with
        // another.
        EXPECT_EQ(fuenteDeEncabezado(c.colnum, c.marSup), c.fuente);
    }
    EXPECT_EQ(descripcionFuente(fuenteNueva()), QString::fromUtf8(" | 6 Líneas | 10 Caracteres"));
    EXPECT_EQ(fuenteDeEncabezado(0, 7), Fuente()) << "an unknown pitch sets none";
}

TEST(DefinicionIRapida, initialAndFinalCodesStoredAsCharacters)
{
    const QString general = codificaCodigosInicioFin(QStringLiteral("27,64"), QStringLiteral("12"));
    // The text has fixed places: 20 characters for the initial codes and 10 for the final ones,
    // with unused places filled with character 255. Here 2 codes and 18 fillers are followed by 1
    // code and 9 fillers.
    QString esperado =
        QString(QChar(27)) + QChar(64) + QString(18, QChar(255)) + QChar(12) + QString(9, QChar(255));
    EXPECT_EQ(general, esperado);
    EXPECT_EQ(codificaCodigosInicioFin(QStringLiteral("27,,64, "), QStringLiteral(" 12")), general)
        << "blank entries are skipped";
    QString inicial;
    QString final;
    decodificaCodigosInicioFin(general, inicial, final);
    EXPECT_EQ(inicial, QStringLiteral("27,64"));
    EXPECT_EQ(final, QStringLiteral("12"));
    decodificaCodigosInicioFin(QString(), inicial, final);
    EXPECT_EQ(inicial + final, QString());

    // With 21 and 11 codes each list is one too long. The extra code is dropped without an error,
    // so the final codes still start at their fixed place.
    const QString largo =
        codificaCodigosInicioFin(QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"),
                                 QStringLiteral("1,2,3,4,5,6,7,8,9,10,11"));
    decodificaCodigosInicioFin(largo, inicial, final);
    EXPECT_EQ(largo.size(), 30);
    EXPECT_EQ(inicial, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"));
    EXPECT_EQ(final, QStringLiteral("1,2,3,4,5,6,7,8,9,10"));

    // Each entry has to be a whole number that fits the range of a character code; letters, 256,
    // negatives and decimals are refused.
    for (const char *malo : {"27,x", "27,256", "-1", "1.5"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(codificaCodigosInicioFin(QString::fromLatin1(malo), QString()), ConversionError);
    }
}

TEST(DefinicionIRapida, cycleFormulaChecks)
{
    // Upper or lower case and blanks do not matter. A wrong number of parameters has its own
    // message, while a zero, negative or non-numeric parameter gets the other one.
    const struct
    {
        const char *formula;
        int concepto;
        int monto;
        const char *error;
    } casos[] = {
        {"CICLO(5,1000)", 5, 1000, ""},
        {" ciclo( 5 , 1000 ) ", 5, 1000, ""},
        {"CICLO(5)", 0, 0,
         "No se Especificaron los Parámetros Correctos para la Función CICLO(Concepto,Monto)"},
        {"CICLO(0,1000)", 0, 0, "Los Parámetros de la Función CICLO(Concepto,Monto), NO son Válidos"},
        {"CICLO(5,-3)", 0, 0, "Los Parámetros de la Función CICLO(Concepto,Monto), NO son Válidos"},
        {"CICLO(A,1000)", 0, 0, "Los Parámetros de la Función CICLO(Concepto,Monto), NO son Válidos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        const QString formula = QString::fromLatin1(c.formula);
        // Only the function's name is recognised here, so this holds for the faulty cases too;
        // leeFuncionCiclo is the one that checks the parameters.
        EXPECT_TRUE(esFormulaCiclo(formula));
        try {
            const FuncionCiclo f = leeFuncionCiclo(formula);
            EXPECT_EQ(f.concepto, c.concepto);
            EXPECT_EQ(f.monto, c.monto);
            // This line is reached only without an exception, so it fails a case that expected an
            // error and got none.
            EXPECT_STREQ(c.error, "");
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
    }
    for (const char *p : {"PAGINA", "pagina()", "Pagina( )"}) {
        EXPECT_TRUE(esFormulaPagina(QString::fromLatin1(p))) << p;
    }
    EXPECT_FALSE(esFormulaPagina(QStringLiteral("PAGINA(1)")));
    EXPECT_TRUE(esFormulaCicloLetra(QStringLiteral("cicloletra")));
    // The whole name has to match, otherwise CICLOLETRA would be taken for a CICLO with bad
    // parameters.
    EXPECT_FALSE(esFormulaCiclo(QStringLiteral("CICLOLETRA")));
}

TEST(DefinicionIRapida, newFieldsFollowTheLastOne)
{
    CamposIRapida campos;
    const GeometriaForma g{66, 10, 40};
    CampoIRapida pie;
    pie.banda = TipoBanda::tbPiePagina;
    pie.ancho = 10;
    campos.posicionNuevoCampo(pie, g);
    // The footer starts after the header and the detail: 10 + 40 + 1 = 51.
    EXPECT_EQ(pie.renglon, 51);
    EXPECT_EQ(pie.columna, 1);
    // posicionNuevoCampo only sets the position. The field must be added to its band before the
    // next one can be placed after it.
    campos.pie.push_back(pie);
    CampoIRapida otro;
    otro.banda = TipoBanda::tbPiePagina;
    campos.posicionNuevoCampo(otro, g);
    EXPECT_EQ(otro.renglon, 51);
    // The new field keeps the line of the last one and leaves one blank column: 1 + 10 + 1 = 12.
    EXPECT_EQ(otro.columna, 12);
    CampoIRapida encabezado;
    // The two footer fields do not affect this one: its own band is still empty, so it starts at
    // the first line and column.
    campos.posicionNuevoCampo(encabezado, g);
    EXPECT_EQ(encabezado.renglon, 1);
    EXPECT_EQ(encabezado.columna, 1);
}

} // namespace
} // namespace cardo
