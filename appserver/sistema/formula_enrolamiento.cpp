/*
 * Turns a formula's text into a tree of nodes once, then computes that tree for as many rows as
 * wanted. The constructor runs a recursive-descent reader whose only moving state is a cursor into
 * the text, and a syntax error, an unknown name or a wrong number of arguments throws there. The
 * evaluation walks the finished tree recursively and calls the Global callback each time it meets
 * a GLOBAL node.
 */
#include "appserver/sistema/formula_enrolamiento.h"

#include "foundation/error.h"

#include <vector>

namespace cardo {

// Texto and Campo nodes have no children; a Suma leaves valor empty and holds two or more.
struct FormulaEnrolamiento::Nodo
{
    enum class Tipo : quint8 { Texto, Campo, Suma, Funcion };
    Tipo tipo = Tipo::Texto;
    QString valor; // the literal, the column or the function's name
    std::vector<Nodo> hijos;
};

namespace {

using Nodo = FormulaEnrolamiento::Nodo;

struct FuncionFormula
{
    const char *nombre;
    int minimo;
    int maximo;
};

// A function added here also needs its branch in formulaEvalua, where a name that matches no
// branch is computed as GLOBAL.
constexpr FuncionFormula kFormulaFunciones[] = {
    {"LEFT", 2, 2},  {"RIGHT", 2, 2}, {"SUBSTR", 2, 3}, {"COPY", 3, 3},   {"UPPER", 1, 1},
    {"LOWER", 1, 1}, {"TRIM", 1, 1},  {"STR", 1, 1},    {"GLOBAL", 1, 1},
};

const FuncionFormula *formulaFuncion(const QString &nombre)
{
    for (const FuncionFormula &f : kFormulaFunciones) {
        if (nombre == QLatin1String(f.nombre)) {
            return &f;
        }
    }
    return nullptr;
}

// Keeps references to the constructor's arguments and never rewinds its cursor, so one object
// reads one formula, while those arguments live.
class LectorFormula
{
public:
    LectorFormula(const QString &nombre, const QString &texto, const QSet<QString> &columnas)
        : m_nombre(nombre)
        , m_texto(texto)
        , m_columnas(columnas)
    {}

    Nodo lee()
    {
        Nodo raiz = expresion();
        espacios();
        if (m_pos < m_texto.size()) {
            falla(QString::fromUtf8("sobra \"%1\"").arg(m_texto.mid(m_pos, 20)));
        }
        return raiz;
    }

private:
    [[noreturn]] void falla(const QString &motivo) const
    {
        throw Error(QString::fromUtf8("La fórmula de %1 no es válida: %2").arg(m_nombre, motivo));
    }

    void espacios()
    {
        while (m_pos < m_texto.size() && m_texto.at(m_pos).isSpace()) {
            ++m_pos;
        }
    }

    bool toma(QChar c)
    {
        espacios();
        if (m_pos < m_texto.size() && m_texto.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void exige(QChar c)
    {
        if (!toma(c)) {
            falla(QString::fromUtf8("se esperaba \"%1\"").arg(c));
        }
    }

    // A lone term is returned without a Suma around it. The GLOBAL check depends on that:
    // GLOBAL(5) has a Texto as its argument, while GLOBAL(5 + 1) has a Suma and is refused.
    Nodo expresion()
    {
        Nodo primero = termino();
        if (!toma(u'+')) {
            return primero;
        }
        Nodo suma;
        suma.tipo = Nodo::Tipo::Suma;
        suma.hijos.push_back(std::move(primero));
        do {
            suma.hijos.push_back(termino());
        } while (toma(u'+'));
        return suma;
    }

    // Upper-casing here lets formulas be written in either case, since the function table and the
    // columns are in upper case. With no valid character at the cursor the result is empty.
    QString identificador()
    {
        const qsizetype inicio = m_pos;
        while (m_pos < m_texto.size() &&
               (m_texto.at(m_pos).isLetterOrNumber() || m_texto.at(m_pos) == u'_')) {
            ++m_pos;
        }
        return m_texto.mid(inicio, m_pos - inicio).toUpper();
    }

    Nodo termino()
    {
        espacios();
        if (m_pos >= m_texto.size()) {
            falla(QString::fromUtf8("termina antes de tiempo"));
        }
        const QChar c = m_texto.at(m_pos);
        Nodo nodo;
        if (c == u'\'') {
            ++m_pos;
            while (true) {
                if (m_pos >= m_texto.size()) {
                    falla(QString::fromUtf8("falta cerrar un texto"));
                }
                // A doubled quote stands for one quote inside the text: 'a''b' reads as a'b.
                if (m_texto.at(m_pos) == u'\'') {
                    if (m_pos + 1 < m_texto.size() && m_texto.at(m_pos + 1) == u'\'') {
                        nodo.valor += u'\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                nodo.valor += m_texto.at(m_pos++);
            }
            return nodo;
        }
        // An unsigned number becomes a Texto, so 12 and '12' give the same node.
        if (c.isDigit()) {
            while (m_pos < m_texto.size() && m_texto.at(m_pos).isDigit()) {
                nodo.valor += m_texto.at(m_pos++);
            }
            return nodo;
        }
        if (c == u'(') {
            ++m_pos;
            nodo = expresion();
            exige(u')');
            return nodo;
        }
        if (!c.isLetter() && c != u'_') {
            falla(QString::fromUtf8("no se esperaba \"%1\"").arg(c));
        }
        QString nombre = identificador();
        if (toma(u'(')) {
            const FuncionFormula *funcion = formulaFuncion(nombre);
            if (funcion == nullptr) {
                falla(QString::fromUtf8("la función %1 no existe").arg(nombre.left(30)));
            }
            nodo.tipo = Nodo::Tipo::Funcion;
            nodo.valor = nombre;
            // Empty parentheses skip the loop and leave zero arguments, which the table's minimums
            // then refuse.
            if (!toma(u')')) {
                do {
                    nodo.hijos.push_back(expresion());
                } while (toma(u','));
                exige(u')');
            }
            const int argumentos = int(nodo.hijos.size());
            if (argumentos < funcion->minimo || argumentos > funcion->maximo) {
                falla(QString::fromUtf8("%1 no lleva %2 argumentos").arg(nombre).arg(argumentos));
            }
            // toInt gives 0 for text that is no number, so GLOBAL(0) is refused along with
            // GLOBAL('x'). The arity check above guarantees that hijos[0] exists.
            if (nombre == QLatin1String("GLOBAL") &&
                (nodo.hijos[0].tipo != Nodo::Tipo::Texto || !nodo.hijos[0].valor.toInt())) {
                falla(QString::fromUtf8("GLOBAL lleva el número de un global"));
            }
            return nodo;
        }
        // The prefix counts only when a dot follows; COLABORA alone is looked up as a column.
        if (nombre == QLatin1String("COLABORA") && toma(u'.')) {
            espacios();
            nombre = identificador();
        }
        if (!m_columnas.contains(nombre)) {
            falla(QString::fromUtf8("el campo %1 no existe").arg(nombre.left(30)));
        }
        nodo.tipo = Nodo::Tipo::Campo;
        nodo.valor = nombre;
        return nodo;
    }

    const QString &m_nombre;
    const QString &m_texto;
    const QSet<QString> &m_columnas;
    qsizetype m_pos = 0;
};

QString formulaEvalua(const Nodo &nodo, const FormulaEnrolamiento::Fila &fila,
                      const FormulaEnrolamiento::Global &global)
{
    switch (nodo.tipo) {
    case Nodo::Tipo::Texto:
        return nodo.valor;
    case Nodo::Tipo::Campo: {
        // A column missing from the row reads as null and gives an empty text. Values are trimmed
        // but literals are not, so the blank in A + ' ' + B survives.
        const QVariant valor = fila.value(nodo.valor);
        return valor.isNull() ? QString() : valor.toString().trimmed();
    }
    case Nodo::Tipo::Suma: {
        QString texto;
        for (const Nodo &hijo : nodo.hijos) {
            texto += formulaEvalua(hijo, fila, global);
        }
        return texto;
    }
    case Nodo::Tipo::Funcion:
        break;
    }
    const QString f = nodo.valor;
    const auto arg = [&](std::size_t i) { return formulaEvalua(nodo.hijos[i], fila, global); };
    // Text that is no number counts as 0 and a negative number is raised to 0, because QString
    // takes a negative length as the whole text.
    const auto numero = [&](std::size_t i) { return qMax(0, arg(i).trimmed().toInt()); };
    if (f == QLatin1String("LEFT")) {
        return arg(0).left(numero(1));
    }
    if (f == QLatin1String("RIGHT")) {
        return arg(0).right(numero(1));
    }
    if (f == QLatin1String("SUBSTR") || f == QLatin1String("COPY")) {
        // Positions count from 1 in the formula and from 0 in mid: SUBSTR('ABCDEF', 2, 3) becomes
        // mid(1, 3), which is BCD. A start of 0 acts as 1.
        const qsizetype desde = qMax(1, numero(1)) - 1;
        return nodo.hijos.size() > 2 ? arg(0).mid(desde, numero(2)) : arg(0).mid(desde);
    }
    if (f == QLatin1String("UPPER")) {
        return arg(0).toUpper();
    }
    if (f == QLatin1String("LOWER")) {
        return arg(0).toLower();
    }
    if (f == QLatin1String("TRIM") || f == QLatin1String("STR")) {
        return arg(0).trimmed();
    }
    // GLOBAL: the number was checked when the formula was read.
    return global ? global(nodo.hijos[0].valor.toInt()).trimmed() : QString();
}

} // namespace

FormulaEnrolamiento::FormulaEnrolamiento(const QString &nombre, const QString &texto,
                                         const QSet<QString> &columnas, Global global)
    : m_global(std::move(global))
{
    // A blank formula leaves m_raiz null, which evalua answers with an empty text.
    if (!texto.trimmed().isEmpty()) {
        m_raiz = std::make_unique<Nodo>(LectorFormula(nombre, texto, columnas).lee());
    }
}

// Defaulted here because unique_ptr needs the complete Nodo to destroy it, and the header only
// declares that type.
FormulaEnrolamiento::~FormulaEnrolamiento() = default;
FormulaEnrolamiento::FormulaEnrolamiento(FormulaEnrolamiento &&) noexcept = default;
FormulaEnrolamiento &FormulaEnrolamiento::operator=(FormulaEnrolamiento &&) noexcept = default;

QString FormulaEnrolamiento::evalua(const Fila &fila) const
{
    return m_raiz ? formulaEvalua(*m_raiz, fila, m_global).trimmed() : QString();
}

} // namespace cardo
