/*
 * Adds the report functions to the shared registry, so that expressions can call them by name. The
 * registra functions must run before an expression that uses these names is compiled, because the
 * reader refuses unknown names. What the functions answer comes mostly from the one
 * EstadoFuncionesReporte, read when an expression is evaluated and not when the function is
 * registered. SAVE_RES writes the result slots there, and RESULT and SUMA_RESUL read them back.
 * Bad arguments are reported by throwing ErrorExpresion.
 */
#include "reportes/motor/funciones_reporte.h"

#include "foundation/date_time.h"
#include "foundation/money.h"

#include <cmath>

namespace cardo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void fallaFuncion(const QString &texto)
{
    throw ErrorExpresion(texto);
}

EstadoFuncionesReporte &estado()
{
    return EstadoFuncionesReporte::programa();
}

// Call it before reading the arguments: a missing one may otherwise arrive as an error value and
// be reported as something else, or pass as 0.
void pideArgumentos(const ArgumentosExpr &args, int minimo)
{
    if (args.cuantos() < minimo)
        fallaFuncion(QStringLiteral("Faltan Parametros Fijos"));
}

// Stricter than comoFlotante, which would turn a text or an error value into a number: here even
// the text '5' is refused.
double numero(const ValorExpr &v)
{
    if (!v.esNumero())
        fallaFuncion(QStringLiteral("Parámetro No es Numérico"));
    return v.comoFlotante();
}

// An integer, a float (truncated) or a text read as an integer.
qint64 enteroDe(const ValorExpr &v, const QString &errorNoNumerico)
{
    // A text that is not an integer gives 0 and no error, so PARAM('abc') goes on with 0 and is
    // refused by the range check.
    if (v.esNumero() || v.tipo == ValorExpr::Tipo::Texto)
        return v.comoEntero();
    fallaFuncion(errorNoNumerico);
}

// Wraps a plain calculation as a function factory. Each call in an expression gets its own Funcion
// with a copy of the calculation. They are not aggregates, so they are not fed records; SAVE_RES
// needs that and has its own class.
template <typename F> RegistroFunciones::Fabrica fabrica(F calculo)
{
    class Funcion final : public FuncionExpr
    {
    public:
        explicit Funcion(F f)
            : m_f(std::move(f))
        {}
        ValorExpr calcula(const ArgumentosExpr &args) override { return m_f(args); }

    private:
        F m_f;
    };
    return [calculo] { return std::make_unique<Funcion>(calculo); };
}

// Slots are numbered from 1 in expressions, so callers subtract 1 to index the array. Checking
// before the cast keeps a large qint64 from being cut down to a valid int.
int slotValido(qint64 i, const char *funcion)
{
    if (i < 1 || i > EstadoFuncionesReporte::kMaxResultados)
        fallaFuncion(QStringLiteral("Resultado Fuera de Rango") + kCrLf + QString::fromLatin1(funcion) +
                     QStringLiteral("( ") + QString::number(i) + QStringLiteral(" )"));
    return int(i);
}

QString etiquetaTipo(TipoEstado tipo)
{
    switch (tipo) {
    case TipoEstado::stEmpleado:
        return QStringLiteral("Empleado : ");
    case TipoEstado::stFecha:
    case TipoEstado::stSistema:
        return QStringLiteral("Fecha : ");
    default:
        return {};
    }
}

ValorExpr reporte(const ArgumentosExpr &args)
{
    // Without an argument the option is 0, which falls to the default and gives an empty text.
    const qint64 k = args.cuantos() > 0 ? args.valor(0).comoEntero() : 0;
    const EstadoFuncionesReporte &e = estado();
    switch (k) {
    case 1:
    case 8:
        return ValorExpr::deTexto(e.caption);
    case 2:
        return ValorExpr::deTexto(e.imprimeGrid ? QStringLiteral("Impresión de Tabla")
                                                : QStringLiteral("Impresión de Gráfica"));
    case 3:
        return ValorExpr::deTexto(e.imprimeGrid ? QStringLiteral("IGRID") : QStringLiteral("IGRAFICA"));
    case 6: {
        if (!e.imprimeGrid)
            return ValorExpr::deTexto({});
        QString texto = etiquetaTipo(e.tipoValor1) + e.valor1;
        // The line break follows whenever the first part shows anything, and a label alone is
        // enough: with stEmpleado and an empty valor1 the first line is still 'Empleado : '.
        if (!texto.trimmed().isEmpty())
            texto += kCrLf;
        texto += etiquetaTipo(e.tipoValor2) + e.valor2;
        return ValorExpr::deTexto(texto);
    }
    default:
        return ValorExpr::deTexto({});
    }
}

QString columna(const QString &nombre)
{
    const EstadoFuncionesReporte &e = estado();
    // While no column source is set, each column reads as empty text, and titulo works on from
    // that.
    return e.columnaResultado ? e.columnaResultado(nombre).comoTexto() : QString();
}

// Builds the title line of level n for the current row: a group heading, an employee line or a
// totals line. The number of levels and the row's TA_NIVEL column for n decide which; a
// combination with nothing to show gives an empty text.
ValorExpr titulo(const ArgumentosExpr &args)
{
    const EstadoFuncionesReporte &e = estado();
    const qint64 n = args.cuantos() > 0 ? args.valor(0).comoEntero() : 0;
    const int niveles = qMin(e.nivelesTitulo, EstadoFuncionesReporte::kMaxNiveles);
    const QString totalEmpresa = QStringLiteral("þþþþþ");
    const QString totalNivel = QStringLiteral("þþþ");
    const QString nueves = QStringLiteral("999999999");

    const auto nivel = [](qint64 k) { return columna(QStringLiteral("TA_NIVEL") + QString::number(k)); };
    QString empleado = columna(QStringLiteral("CB_CODIGO"));
    // A code that is missing, not a number or below 1 becomes all nines, which the comparisons
    // further down treat as a row without an employee.
    if (empleado.trimmed().toLongLong() < 1)
        empleado = nueves;
    const QString total = columna(QStringLiteral("TA_TOTAL"));
    // Gives ' -- 1 Empleado' for one and ' -- 5 Empleados' for five.
    const QString conteo = QStringLiteral(" -- ") + total + QStringLiteral(" Empleado") +
                           (total.toLongLong() > 1 ? QStringLiteral("s") : QString());
    const auto lineaEmpleado = [&] {
        if (empleado.isEmpty())
            return QString();
        return QStringLiteral("    Empleado ") + empleado + QStringLiteral(" : ") +
               columna(QStringLiteral("CB_APE_PAT")).trimmed() + u' ' +
               columna(QStringLiteral("CB_APE_MAT")).trimmed() + QStringLiteral(", ") +
               columna(QStringLiteral("CB_NOMBRES")).trimmed();
    };
    // Levels are numbered from 1 and the array from 0. The error quotes n, the argument as written
    // in the expression, even when k is the level above it.
    const auto datosNivel = [&](qint64 k) -> const EstadoFuncionesReporte::NivelTitulo & {
        if (k < 1 || k > EstadoFuncionesReporte::kMaxNiveles)
            fallaFuncion(QStringLiteral("Nivel Fuera de Rango") + kCrLf + QStringLiteral("TITULO( ") +
                         QString::number(n) + QStringLiteral(" )"));
        return e.niveles[std::size_t(k - 1)];
    };
    const auto descripcion = [&](qint64 k) {
        const QString campo = datosNivel(k).campoDescripcion.trimmed();
        return campo.isEmpty() ? QString() : columna(campo);
    };
    // Callers pass k equal to n, so the level title and the value from nivel(n) belong to the same
    // level.
    const auto encabezado = [&](qint64 k) {
        return QString(7, u' ') + datosNivel(k).titulo + u' ' + nivel(n) + QStringLiteral(": ") +
               descripcion(k);
    };
    const auto encabezadoConTotal = [&](qint64 k) {
        if (nivel(n) == totalEmpresa)
            return QString();
        const QString h = encabezado(k);
        // Adding the count also trims the heading, which removes its indent of seven blanks.
        return e.titulosConConteo ? h.trimmed() + conteo : h;
    };
    const auto totales = [&](qint64 k) {
        // An out-of-range level gives an empty text here instead of an error. With
        // titulosConConteo on, the deepest level has no totals line: with two levels, totales(2)
        // is empty and totales(1) is written.
        if (k < 1 || k > EstadoFuncionesReporte::kMaxNiveles || (e.titulosConConteo && k >= niveles))
            return QString();
        const QString m = nivel(k);
        if (m == totalNivel)
            return QString();
        return QStringLiteral("Totales de ") + datosNivel(k).titulo + u' ' + m + QStringLiteral(": ") +
               descripcion(k) + conteo;
    };

    const QString l = nivel(n);
    QString resultado;
    if (niveles < 1) {
        // This compares texts, not numbers: '1234' sorts before '999999999' because '1' is less
        // than '9', and '99' does because it is a prefix. The replacement code itself is not less,
        // so it fails the test.
        if (empleado < nueves)
            resultado = lineaEmpleado();
        else if (l == totalEmpresa)
            resultado = QStringLiteral("Totales de Empresa") + conteo;
    } else if (n == niveles + 1) {
        // One past the last level is the employee line: with two levels, TITULO(3). A row without
        // an employee shows the totals of level n - 1 instead. Testing this case first keeps n
        // from reaching datosNivel when all kMaxNiveles levels are in use.
        if (empleado < nueves)
            resultado = lineaEmpleado();
        else if (l != totalEmpresa)
            resultado = totales(n - 1);
    } else if (n == 1) {
        if (l != totalEmpresa)
            resultado = niveles == 1 ? encabezadoConTotal(1) : encabezado(1);
        else
            resultado = QStringLiteral("Totales de Empresa") + conteo;
    } else if (l != totalNivel) {
        resultado = encabezadoConTotal(n);
    } else {
        // Called for its range check alone: it raises for an n outside the levels, where totales(n
        // - 1) could just return an empty text.
        datosNivel(n);
        resultado = totales(n - 1);
    }
    return ValorExpr::deTexto(resultado);
}

ValorExpr param(const ArgumentosExpr &args)
{
    pideArgumentos(args, 1);
    const qint64 n = enteroDe(args.valor(0), QStringLiteral("Parámetro No es Numérico"));
    const QString cola = kCrLf + QStringLiteral("Param( ") + QString::number(n) + QStringLiteral(" )");
    if (n < 1 || n > 10)
        fallaFuncion(QStringLiteral("Parámetro Fuera de Rango ") + cola);
    const OleVariant &p = estado().parametros;
    OleVariant elemento;
    // The bounds are tested before reading, so a parameter number outside the array leaves
    // elemento unset and ends in the 'not defined' error below.
    if (p.isArray() && n >= p.lowBound() && n <= p.highBound())
        elemento = p.at(int(n));
    // Each parameter is itself an array with its value at index 2 and its type at index 3, so both
    // indexes must lie within its bounds. The isArray test comes first so that bounds are asked of
    // an array.
    if (!elemento.isArray() || elemento.highBound() < 3 || elemento.lowBound() > 2 ||
        elemento.at(2).isNull() || elemento.at(2).isEmpty())
        fallaFuncion(QStringLiteral("Parámetro No está Definido") + cola);
    const OleVariant valor = elemento.at(2);
    switch (TipoGlobal(elemento.at(3).toInt())) {
    case TipoGlobal::tgBooleano:
        return ValorExpr::deBooleano(valor.toBool());
    case TipoGlobal::tgFloat:
        return ValorExpr::deFlotante(valor.toDouble());
    case TipoGlobal::tgFecha:
        // Expressions have no date kind, so a date becomes a float holding its days.
        return ValorExpr::deFlotante(valor.toDateTime().days());
    case TipoGlobal::tgNumero:
        return ValorExpr::deEntero(valor.toInt64());
    case TipoGlobal::tgTexto:
        return ValorExpr::deTexto(valor.toString());
    default:
        fallaFuncion(QStringLiteral("Valor Indefinido") + cola);
    }
}

// An aggregate, so that it runs once per record; each record overwrites the slot, which ends with
// the last value. In SAVE_RES(1, SUM(X)) the inner SUM is fed first, so the saved total includes
// the current row. reinicia is not overridden, so a group break clears neither the slot nor
// m_ultimo.
class GuardaResultado final : public FuncionExpr
{
public:
    bool esAgregado() const override { return true; }
    void agrega(const ArgumentosExpr &args) override
    {
        pideArgumentos(args, 2);
        const int i = slotValido(args.valor(0).comoEntero(), "SAVE_RES");
        m_ultimo = args.valor(1);
        // Slots hold amounts as integers in ten-thousandths: the integer 12 is stored as 120000. A
        // value that is not a number stores 0, though calcula still returns it unchanged.
        qint64 guardado = 0;
        if (m_ultimo.tipo == ValorExpr::Tipo::Entero)
            guardado = m_ultimo.entero * 10000;
        else if (m_ultimo.tipo == ValorExpr::Tipo::Flotante)
            guardado = Currency::fromDouble(m_ultimo.flotante).raw();
        estado().resultados[std::size_t(i - 1)] = guardado;
    }
    ValorExpr calcula(const ArgumentosExpr &) override { return m_ultimo; }

private:
    ValorExpr m_ultimo;
};

// Adds slots i to j, both included; with one argument it reads that slot alone. The sum is made on
// the scaled integers and divided once at the end: 120000 + 5000 gives 12.5.
ValorExpr sumaResultado(const ArgumentosExpr &args)
{
    pideArgumentos(args, 1);
    const qint64 i = args.valor(0).comoEntero();
    const qint64 j = args.cuantos() > 1 ? args.valor(1).comoEntero() : i;
    // An inverted range is an empty sum, and it is tested before the slot numbers: RESULT(5, 0)
    // gives 0 rather than a range error.
    if (j < i)
        return ValorExpr::deFlotante(0);
    slotValido(i, "RESULT");
    slotValido(j, "RESULT");
    qint64 suma = 0;
    for (qint64 k = i; k <= j; ++k)
        suma += estado().resultados[std::size_t(k - 1)];
    return ValorExpr::deFlotante(double(suma) / 10000.0);
}

} // namespace

// Built on first use and shared by the whole program, so what one report leaves in it is seen by
// the next until it is set again.
EstadoFuncionesReporte &EstadoFuncionesReporte::programa()
{
    static EstadoFuncionesReporte e;
    return e;
}

// Types without a case of their own are read as text, unlike in param, where they raise an error.
// Dates become a float number of days.
ValorExpr valorGlobalTipado(TipoGlobal tipo, const OleVariant &valor)
{
    switch (tipo) {
    case TipoGlobal::tgBooleano:
        return ValorExpr::deBooleano(valor.toBool());
    case TipoGlobal::tgFloat:
        return ValorExpr::deFlotante(valor.toDouble());
    case TipoGlobal::tgNumero:
        return ValorExpr::deEntero(valor.toInt64());
    case TipoGlobal::tgFecha:
        return ValorExpr::deFlotante(valor.toDateTime().days());
    default:
        return ValorExpr::deTexto(valor.toString());
    }
}

void registraFuncionTitulo()
{
    RegistroFunciones::programa().registra(QStringLiteral("TITULO"), fabrica(titulo));
}

void registraFuncionesGlobales()
{
    RegistroFunciones &r = RegistroFunciones::programa();
    r.registra(QStringLiteral("GLOBAL"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 1);
                   const qint64 n = enteroDe(args.valor(0), QStringLiteral("Parametro #1 No es Numérico"));
                   const auto &fuente = estado().global;
                   // Without a source of globals the result is an empty text. The source is looked
                   // up at each call, so it may be set after registering.
                   return fuente ? fuente(int(n)) : ValorExpr::deTexto({});
               }));
    r.registra(QStringLiteral("REPORTE"), fabrica(reporte));
    r.registra(QStringLiteral("FILTRO"),
               fabrica([](const ArgumentosExpr &) { return ValorExpr::deTexto({}); }));
}

void registraFuncionesMatematicas()
{
    RegistroFunciones &r = RegistroFunciones::programa();
    r.registra(QStringLiteral("ABS"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 1);
                   // Gives a float even for an integer: ABS(-3) is the float 3.
                   return ValorExpr::deFlotante(std::fabs(numero(args.valor(0))));
               }));
    r.registra(QStringLiteral("INT"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 1);
                   const ValorExpr v = args.valor(0);
                   // Called for its check alone. Without it a text would pass and come back as an
                   // integer or 0. The value is then cut towards zero: INT(-2.7) is -2.
                   numero(v);
                   return ValorExpr::deEntero(v.comoEntero());
               }));
    r.registra(QStringLiteral("ROUND"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 2);
                   const double x = numero(args.valor(0));
                   const qint64 d = enteroDe(args.valor(1), QStringLiteral("Parámetro No es Numérico"));
                   try {
                       return ValorExpr::deFlotante(
                           redondeaMonto(x, int(qBound<qint64>(qint64(-1), d, qint64(6)))).toDouble());
                   } catch (const Error &e) {
                       // Rethrown as ErrorExpresion, so that a rounding failure reaches the caller
                       // as the same type as the other argument errors.
                       fallaFuncion(e.message());
                   }
               }));
    r.registra(QStringLiteral("PARAM"), fabrica(param));
    r.registra(QStringLiteral("VMAXIMO"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 2);
                   return ValorExpr::deFlotante(maxReal(numero(args.valor(0)), numero(args.valor(1))));
               }));
    r.registra(QStringLiteral("VMINIMO"), fabrica([](const ArgumentosExpr &args) {
                   pideArgumentos(args, 2);
                   return ValorExpr::deFlotante(minReal(numero(args.valor(0)), numero(args.valor(1))));
               }));
    // IF is the evaluator's own conditional, which already checks its condition.
}

// Besides registering, it clears the result slots and turns imprimeGrid off, so calling it again
// discards what SAVE_RES stored. REPORTE(6) then gives an empty text until imprimeGrid is set.
void registraFuncionesResultado()
{
    EstadoFuncionesReporte &e = estado();
    e.imprimeGrid = false;
    e.resultados.fill(0);
    RegistroFunciones &r = RegistroFunciones::programa();
    r.registra(QStringLiteral("SUMA_RESUL"), fabrica(sumaResultado));
    r.registra(QStringLiteral("RESULT"), fabrica(sumaResultado));
    r.registra(QStringLiteral("SAVE_RES"), [] { return std::make_unique<GuardaResultado>(); });
}

} // namespace cardo
