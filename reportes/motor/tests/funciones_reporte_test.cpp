/*
 * Checks report expression functions by compiling formula text against an in-memory row and
 * comparing the value, or the message of the thrown ErrorExpresion, with the expected one.
 * Formulas draw on two sources: fields of the row, and the parameters, globals, saved results and
 * titles in the process-wide EstadoFuncionesReporte. That state outlives a single test, so the
 * fixture rebuilds it before each one. Plain formulas are compiled and evaluated in one go, while
 * aggregates and saved results are compiled once, fed with agrega per record, and cleared with
 * reinicia between groups.
 */
#include "reportes/motor/funciones_reporte.h"

#include <gtest/gtest.h>

#include <QHash>

namespace cardo {
namespace {

// Fields of one row, by name (any case).
class FilaPrueba final : public FuenteCampos
{
public:
    // Gives -1 for a name the row lacks. The match works in any case because pon stores names in
    // upper case and the lookup raises its argument the same way.
    int indiceCampo(const QString &nombre) const override
    {
        const int i = int(nombres.indexOf(nombre.toUpper()));
        return i;
    }
    // Does no range check, so the index has to be a non-negative one obtained from indiceCampo.
    ValorExpr valorCampo(int indice) const override { return valores[indice]; }

    // Overwriting keeps the field at its position, so an index taken before the change still
    // reaches the same field with its new value. A test can therefore compile once and then change
    // the record.
    void pon(const QString &nombre, ValorExpr valor)
    {
        const int i = indiceCampo(nombre);
        if (i >= 0) {
            valores[i] = std::move(valor);
            return;
        }
        // Both lists grow together; a name and its value share one index.
        nombres << nombre.toUpper();
        valores << std::move(valor);
    }

    QStringList nombres;
    QList<ValorExpr> valores;
};

// Builds a parameter entry as a 1-based array of three: the value goes in element 2 and its type
// code in element 3. Element 1 is left unset.
OleVariant parametro(const OleVariant &valor, TipoGlobal tipo)
{
    OleVariant p = OleVariant::createArray(1, 3);
    p.setAt(2, valor);
    p.setAt(3, OleVariant(int(tipo)));
    return p;
}

class FuncionesReporteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EstadoFuncionesReporte &e = EstadoFuncionesReporte::programa();
        // Replaces the whole state before anything is installed, which drops slots, levels and
        // grid settings left by an earlier test. Done later, it would wipe the callbacks and
        // parameters set below.
        e = EstadoFuncionesReporte{};
        e.global = [](int n) {
            if (n == 12)
                return ValorExpr::deTexto(QStringLiteral("Doce"));
            if (n == 1)
                return ValorExpr::deTexto(QStringLiteral("Compañía Ñandú"));
            return ValorExpr::deEntero(n * 10);
        };
        // Only two parameters are defined, so PARAM(3) is within the accepted range yet has no
        // definition, which is a different error from PARAM(11).
        e.parametros = OleVariant::createArray(1, 2);
        e.parametros.setAt(1, parametro(OleVariant(QStringLiteral("Sí")), TipoGlobal::tgTexto));
        e.parametros.setAt(2, parametro(OleVariant(2.5), TipoGlobal::tgFloat));
        // Holds a pointer to this fixture, so it is valid only while the current test runs; the
        // next SetUp installs a new one. An absent column gives a text value instead of an error.
        e.columnaResultado = [this](const QString &columna) {
            const int i = fila.indiceCampo(columna);
            return i < 0 ? ValorExpr::deTexto({}) : fila.valorCampo(i);
        };
        // Runs again for each test, so registering the same functions repeatedly has to be
        // harmless.
        registraFuncionTitulo();
        registraFuncionesGlobales();
        registraFuncionesMatematicas();
        registraFuncionesResultado();
    }

    ValorExpr evalua(const QString &texto) { return Expresion::compila(texto, &fila).evalua(); }

    // Returns a marker text when nothing is thrown, so an expression that unexpectedly succeeds
    // shows up as a readable mismatch.
    QString error(const QString &texto)
    {
        try {
            evalua(texto);
        } catch (const ErrorExpresion &e) {
            return e.message();
        }
        return QStringLiteral("(sin error)");
    }

    FilaPrueba fila;
};

TEST_F(FuncionesReporteTest, CadaFuncionDaSuValor)
{
    fila.pon(QStringLiteral("MONTO"), ValorExpr::deFlotante(-3.7));
    fila.pon(QStringLiteral("NOMBRE"), ValorExpr::deTexto(QStringLiteral("José")));
    // The cases pin down conversions and rounding: INT cuts toward zero (-3.7 gives -3, not -4),
    // ROUND takes halves away from zero (-2.5 gives -3), and numeric text such as '2' is accepted
    // as a number. The 1/0 in two IF cases sits in the branch not chosen and must not disturb the
    // result. A doubled quote inside a quoted text stands for one quote.
    const struct
    {
        const char *expresion;
        ValorExpr esperado;
    } casos[] = {
        {"Global('12')", ValorExpr::deTexto(QStringLiteral("Doce"))},
        {"GLOBAL(3.9)", ValorExpr::deEntero(30)},
        {"global(1)", ValorExpr::deTexto(QStringLiteral("Compañía Ñandú"))},
        {"Global('x')", ValorExpr::deEntero(0)},
        {"FILTRO()", ValorExpr::deTexto({})},
        {"ABS(MONTO)", ValorExpr::deFlotante(3.7)},
        {"INT(-3.7)", ValorExpr::deEntero(-3)},
        {"INT(MONTO)", ValorExpr::deEntero(-3)},
        {"ROUND(2.5, 0)", ValorExpr::deFlotante(3)},
        {"ROUND(-2.5, 0)", ValorExpr::deFlotante(-3)},
        {"ROUND(2.345, '2')", ValorExpr::deFlotante(2.35)},
        {"vMAXIMO(2, 7.5)", ValorExpr::deFlotante(7.5)},
        {"vMINIMO(2, 7.5)", ValorExpr::deFlotante(2)},
        {"IF(NOMBRE = 'José', 'sí', 1/0)", ValorExpr::deTexto(QStringLiteral("sí"))},
        {"IF(1 > 2, 1/0, 4)", ValorExpr::deEntero(4)},
        {"PARAM(1)", ValorExpr::deTexto(QStringLiteral("Sí"))},
        {"PARAM(2.9)", ValorExpr::deFlotante(2.5)},
        {"PARAM('2') * 2", ValorExpr::deFlotante(5)},
        {"SUMA_RESUL(5, 4)", ValorExpr::deFlotante(0)},
        {"REPORTE(2)", ValorExpr::deTexto(QStringLiteral("Impresión de Gráfica"))},
        {"REPORTE(3)", ValorExpr::deTexto(QStringLiteral("IGRAFICA"))},
        {"REPORTE(6)", ValorExpr::deTexto({})},
        {"REPORTE(99)", ValorExpr::deTexto({})},
        {"'a' + NOMBRE + \"\"\"\"", ValorExpr::deTexto(QStringLiteral("aJosé\""))},
        {"NOT (1 = 1) OR 2 * 3 - 1 >= 5", ValorExpr::deBooleano(true)},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.expresion);
        const ValorExpr v = evalua(QString::fromUtf8(caso.expresion));
        // The type is compared on its own because 3 as an integer and 3 as a float are different
        // results here.
        EXPECT_EQ(int(v.tipo), int(caso.esperado.tipo));
        // Floats get a tolerance, since values such as 2.35 have no exact binary form; other types
        // must match exactly.
        if (v.tipo == ValorExpr::Tipo::Flotante)
            EXPECT_NEAR(v.flotante, caso.esperado.flotante, 1e-9);
        else
            EXPECT_EQ(v, caso.esperado) << v.comoTexto().toStdString();
    }
}

TEST_F(FuncionesReporteTest, ArgumentosRechazadosDanSuMensaje)
{
    // The limits shown are 1 to 10 for PARAM and 1 to 100 for result slots. RESULT(100, 101) names
    // the offending 101, not the first argument, and SUMA_RESUL reports under the name RESULT. The
    // missing parenthesis is reported at position 7, one past the six characters of the text.
    const struct
    {
        const char *expresion;
        const char *mensaje;
    } casos[] = {
        {"Global(TRUE)", "Parametro #1 No es Numérico"},
        {"Global()", "Faltan Parametros Fijos"},
        {"ABS('x')", "Parámetro No es Numérico"},
        {"INT()", "Faltan Parametros Fijos"},
        {"ROUND(2)", "Faltan Parametros Fijos"},
        {"vMAXIMO(1)", "Faltan Parametros Fijos"},
        {"vMINIMO(1, 'b')", "Parámetro No es Numérico"},
        {"IF(1, 2, 3)", "Parametro No es Lógico"},
        {"IF(TRUE, 2)", "Faltan Parametros Fijos"},
        {"PARAM(0)", "Parámetro Fuera de Rango \r\nParam( 0 )"},
        {"PARAM(11)", "Parámetro Fuera de Rango \r\nParam( 11 )"},
        {"PARAM(3)", "Parámetro No está Definido\r\nParam( 3 )"},
        {"SAVE_RES(0, 1)", "Resultado Fuera de Rango\r\nSAVE_RES( 0 )"},
        {"SAVE_RES(101, 1)", "Resultado Fuera de Rango\r\nSAVE_RES( 101 )"},
        {"RESULT(100, 101)", "Resultado Fuera de Rango\r\nRESULT( 101 )"},
        {"SUMA_RESUL(0)", "Resultado Fuera de Rango\r\nRESULT( 0 )"},
        {"TITULO(0)", "Nivel Fuera de Rango\r\nTITULO( 0 )"},
        {"TITULO(9)", "Nivel Fuera de Rango\r\nTITULO( 9 )"},
        {"NOEXISTE(1)", "Función Desconocida: NOEXISTE"},
        {"CAMPO_X + 1", "Campo o Función Desconocida: CAMPO_X"},
        {"(1 + 2", "Falta un Paréntesis en la posición 7: (1 + 2"},
    };
    // With two levels, 0 and 9 are both refused by TITULO; the title test below uses level 4 with
    // three levels.
    EstadoFuncionesReporte::programa().nivelesTitulo = 2;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.expresion);
        // Save and read run when records are fed; compile-time errors show at once.
        QString mensaje;
        try {
            Expresion e = Expresion::compila(QString::fromUtf8(caso.expresion), &fila);
            e.agrega();
            e.evalua();
            mensaje = QStringLiteral("(sin error)");
        } catch (const ErrorExpresion &e) {
            mensaje = e.message();
        }
        EXPECT_EQ(mensaje, QString::fromUtf8(caso.mensaje));
    }
}

TEST_F(FuncionesReporteTest, ParametroConTipoIndefinido)
{
    // Parameter 2 stays defined but carries a type PARAM does not deliver, so the message is about
    // an undefined value and not an undefined parameter.
    EstadoFuncionesReporte::programa().parametros.setAt(2, parametro(OleVariant(1), TipoGlobal::tgBlob));
    EXPECT_EQ(error(QStringLiteral("PARAM(2)")), QStringLiteral("Valor Indefinido\r\nParam( 2 )"));
}

TEST_F(FuncionesReporteTest, ResultadosGuardadosSeSumanEntreGrupos)
{
    // Two groups: each footer saves its running sum in its slot; a later formula sums slots.
    fila.pon(QStringLiteral("MONTO"), ValorExpr::deFlotante(0));
    // MONTO is already in the row at this point, because a name the row lacks ends in an unknown
    // field error.
    Expresion guardaA = Expresion::compila(QStringLiteral("SAVE_RES(5, SUM(MONTO))"), &fila);
    Expresion guardaB = Expresion::compila(QStringLiteral("SAVE_RES(6, MONTO)"), &fila);
    for (const double monto : {1.23456, 2.0}) {
        fila.pon(QStringLiteral("MONTO"), ValorExpr::deFlotante(monto));
        guardaA.agrega();
    }
    // SAVE_RES hands back the sum at full precision; only the stored copy is rounded to four
    // decimals.
    EXPECT_NEAR(guardaA.evalua().flotante, 3.23456, 1e-12);
    // Slots are numbered from 1 but stored from index 0, as integers scaled by 10000: slot 5 is
    // index 4, and 3.23456 becomes 32345.6, stored as 32346.
    EXPECT_EQ(EstadoFuncionesReporte::programa().resultados[4], 32346); // ties to even of 32345.6
    // Clears the running sum for the next group but leaves slot 5 filled, which the sums below
    // rely on.
    guardaA.reinicia();
    fila.pon(QStringLiteral("MONTO"), ValorExpr::deEntero(7));
    // Feeding the record is enough to fill the slot; guardaB is never evaluated.
    guardaB.agrega();
    EXPECT_EQ(EstadoFuncionesReporte::programa().resultados[5], 70000);
    EXPECT_NEAR(evalua(QStringLiteral("SUMA_RESUL(5)")).flotante, 3.2346, 1e-12);
    // The range includes both ends: 3.2346 from slot 5 plus 7 from slot 6.
    EXPECT_NEAR(evalua(QStringLiteral("RESULT(5, 6)")).flotante, 10.2346, 1e-12);

    // Saving to a used slot replaces its content: 12346 takes the place of 32346 and is not added
    // to it.
    Expresion unico = Expresion::compila(QStringLiteral("SAVE_RES(5, 1.23456)"), &fila);
    unico.agrega();
    EXPECT_EQ(EstadoFuncionesReporte::programa().resultados[4], 12346);
    EXPECT_NEAR(evalua(QStringLiteral("SUMA_RESUL(5)")).flotante, 1.2346, 1e-12);

    // Registering again also empties the slots, so the sum over the full range drops to zero
    // although 5 and 6 were filled.
    registraFuncionesResultado();
    EXPECT_EQ(evalua(QStringLiteral("RESULT(1, 100)")).flotante, 0.0);
}

TEST_F(FuncionesReporteTest, AgregadosSeReinicianPorGrupo)
{
    fila.pon(QStringLiteral("ACTIVO"), ValorExpr::deTexto(QStringLiteral("S")));
    fila.pon(QStringLiteral("MONTO"), ValorExpr::deEntero(0));
    Expresion suma = Expresion::compila(QStringLiteral("SUM(MONTO)"), &fila);
    Expresion cuenta = Expresion::compila(QStringLiteral("COUNT()"), &fila);
    // Counts records that meet a condition by adding 1 or 0 for each.
    Expresion si = Expresion::compila(QStringLiteral("SUM(IF( ACTIVO= \"S\" ,1,0))"), &fila);
    Expresion promedio = Expresion::compila(QStringLiteral("AVERAGE(MONTO)"), &fila);
    Expresion maximo = Expresion::compila(QStringLiteral("MAX(MONTO)"), &fila);
    // Sets both fields before feeding, so the five aggregates see the same complete record.
    const auto alimenta = [&](qint64 monto, const char *activo) {
        fila.pon(QStringLiteral("MONTO"), ValorExpr::deEntero(monto));
        fila.pon(QStringLiteral("ACTIVO"), ValorExpr::deTexto(QString::fromLatin1(activo)));
        for (Expresion *e : {&suma, &cuenta, &si, &promedio, &maximo})
            e->agrega();
    };
    alimenta(10, "S");
    alimenta(30, "N");
    EXPECT_EQ(suma.evalua(), ValorExpr::deEntero(40));
    EXPECT_EQ(cuenta.evalua(), ValorExpr::deEntero(2));
    EXPECT_EQ(si.evalua(), ValorExpr::deEntero(1));
    // The average is a float even for integer input: 40 / 2 gives 20.0.
    EXPECT_EQ(promedio.evalua(), ValorExpr::deFlotante(20));
    EXPECT_EQ(maximo.evalua(), ValorExpr::deEntero(30));
    for (Expresion *e : {&suma, &cuenta, &si, &promedio, &maximo})
        e->reinicia();
    // A value below the earlier maximum of 30 shows that reinicia really forgot the first group;
    // otherwise MAX would still give 30.
    alimenta(5, "S");
    EXPECT_EQ(suma.evalua(), ValorExpr::deEntero(5));
    EXPECT_EQ(cuenta.evalua(), ValorExpr::deEntero(1));
    EXPECT_EQ(maximo.evalua(), ValorExpr::deEntero(5));
}

TEST_F(FuncionesReporteTest, ReporteDeUnGridDaSusEncabezados)
{
    EstadoFuncionesReporte &e = EstadoFuncionesReporte::programa();
    // Switches REPORTE(2) and REPORTE(3) from the chart texts expected in the first test to the
    // table ones.
    e.imprimeGrid = true;
    e.caption = QStringLiteral("Empleados");
    e.tipoValor1 = TipoEstado::stEmpleado;
    e.valor1 = QStringLiteral("12");
    e.tipoValor2 = TipoEstado::stFecha;
    e.valor2 = QStringLiteral("01/02/2021");
    EXPECT_EQ(evalua(QStringLiteral("Reporte(6)")).texto,
              QStringLiteral("Empleado : 12\r\nFecha : 01/02/2021"));
    EXPECT_EQ(evalua(QStringLiteral("REPORTE(1)")).texto, QStringLiteral("Empleados"));
    EXPECT_EQ(evalua(QStringLiteral("REPORTE(8)")).texto, QStringLiteral("Empleados"));
    EXPECT_EQ(evalua(QStringLiteral("REPORTE(2)")).texto, QStringLiteral("Impresión de Tabla"));
    EXPECT_EQ(evalua(QStringLiteral("REPORTE(3)")).texto, QStringLiteral("IGRID"));
    // Without a first filter its line disappears along with the line break, so the second one
    // stands alone.
    e.tipoValor1 = TipoEstado::stNinguno;
    e.valor1.clear();
    EXPECT_EQ(evalua(QStringLiteral("Reporte(6)")).texto, QStringLiteral("Fecha : 01/02/2021"));
}

TEST_F(FuncionesReporteTest, TituloDeNivelesYTotales)
{
    EstadoFuncionesReporte &e = EstadoFuncionesReporte::programa();
    e.nivelesTitulo = 3;
    // The third member names the column that holds the description. Only the first level has one,
    // so titles of the second end right after the colon.
    e.niveles[0] = {QStringLiteral("CB_NIVEL1"), QStringLiteral("Planta"), QStringLiteral("DESC1")};
    e.niveles[1] = {QStringLiteral("CB_NIVEL2"), QStringLiteral("Depto"), QString()};
    e.niveles[2] = {QStringLiteral("CB_NIVEL3"), QStringLiteral("Área"), QString()};
    // Fills a complete result row. Codes are supplied as TA_NIVELn, and the surname carries spaces
    // to show that names are trimmed. TA_NIVEL3 returns to A1 on each call.
    const auto renglon = [&](const char *n1, const char *n2, qint64 empleado, qint64 total) {
        fila.pon(QStringLiteral("TA_NIVEL1"), ValorExpr::deTexto(QString::fromUtf8(n1)));
        fila.pon(QStringLiteral("TA_NIVEL2"), ValorExpr::deTexto(QString::fromUtf8(n2)));
        fila.pon(QStringLiteral("TA_NIVEL3"), ValorExpr::deTexto(QStringLiteral("A1")));
        fila.pon(QStringLiteral("DESC1"), ValorExpr::deTexto(QStringLiteral("Mérida")));
        fila.pon(QStringLiteral("CB_CODIGO"), ValorExpr::deEntero(empleado));
        fila.pon(QStringLiteral("TA_TOTAL"), ValorExpr::deEntero(total));
        fila.pon(QStringLiteral("CB_APE_PAT"), ValorExpr::deTexto(QStringLiteral(" Núñez ")));
        fila.pon(QStringLiteral("CB_APE_MAT"), ValorExpr::deTexto(QStringLiteral("Peña")));
        fila.pon(QStringLiteral("CB_NOMBRES"), ValorExpr::deTexto(QStringLiteral("María")));
    };
    // A level code made of þ marks a totals row for the level above: TITULO(2) then totals Planta
    // MER, while TITULO(1) on the same row still gives the ordinary heading.
    renglon("MER", "þþþ", 0, 4);
    EXPECT_EQ(evalua(QStringLiteral("TITULO(2)")).texto,
              QStringLiteral("Totales de Planta MER: Mérida -- 4 Empleados"));
    EXPECT_EQ(evalua(QStringLiteral("TITULO(1)")).texto, QStringLiteral("       Planta MER: Mérida"));
    renglon("MER", "D01", 0, 1);
    EXPECT_EQ(evalua(QStringLiteral("TITULO(2)")).texto, QStringLiteral("       Depto D01: "));
    // Level 4 is one past the three configured levels and gives the employee line.
    renglon("MER", "D01", 25, 1);
    EXPECT_EQ(evalua(QStringLiteral("TITULO(4)")).texto,
              QStringLiteral("    Empleado 25 : Núñez Peña, María"));
    // With the first level marked too there is no level above, so the total is for the whole
    // Empresa. The marker is recognised with five characters as well as three.
    renglon("þþþþþ", "þþþþþ", 0, 9);
    // Has to follow renglon, which would put A1 back in this field.
    fila.pon(QStringLiteral("TA_NIVEL3"), ValorExpr::deTexto(QStringLiteral("þþþþþ")));
    fila.pon(QStringLiteral("TA_NIVEL4"), ValorExpr::deTexto(QStringLiteral("þþþþþ")));
    EXPECT_EQ(evalua(QStringLiteral("TITULO(1)")).texto, QStringLiteral("Totales de Empresa -- 9 Empleados"));
    EXPECT_EQ(evalua(QStringLiteral("TITULO(4)")).texto, QString());
    // In this mode the heading loses its indent and gains the head count, with the singular
    // Empleado for 1.
    e.titulosConConteo = true;
    e.nivelesTitulo = 1;
    renglon("MER", "D01", 0, 1);
    EXPECT_EQ(evalua(QStringLiteral("TITULO(1)")).texto, QStringLiteral("Planta MER: Mérida -- 1 Empleado"));
}

} // namespace
} // namespace cardo
