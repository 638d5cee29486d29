/*
 * Reads the text of a report expression into a tree of nodes and evaluates that tree for the
 * current row. compila hands the text to Lector, a recursive-descent reader with one method per
 * precedence level, which builds the Nodo objects and notes aggregate calls in m_agregados. The
 * tree owns the nodes; that list just points into it. For each record agrega feeds the aggregates,
 * evalua walks the tree from the root and reads their running results, and reinicia starts them
 * over. RegistroFunciones supplies a separate function object for each call in the text, and
 * problems found here are thrown as ErrorExpresion.
 */
#include "reportes/motor/expresion.h"

#include <QLocale>

#include <cmath>

namespace cardo {

// Like the three factories below, it sets the kind and the one field that goes with it. The other
// fields keep their defaults, so a reader must look at tipo before choosing a field.
ValorExpr ValorExpr::deEntero(qint64 valor)
{
    ValorExpr v;
    v.tipo = Tipo::Entero;
    v.entero = valor;
    return v;
}

ValorExpr ValorExpr::deFlotante(double valor)
{
    ValorExpr v;
    v.tipo = Tipo::Flotante;
    v.flotante = valor;
    return v;
}

ValorExpr ValorExpr::deTexto(QString valor)
{
    ValorExpr v;
    v.tipo = Tipo::Texto;
    v.texto = std::move(valor);
    return v;
}

ValorExpr ValorExpr::deBooleano(bool valor)
{
    ValorExpr v;
    v.tipo = Tipo::Booleano;
    v.booleano = valor;
    return v;
}

double ValorExpr::comoFlotante() const
{
    switch (tipo) {
    case Tipo::Entero:
        return double(entero);
    case Tipo::Flotante:
        return flotante;
    case Tipo::Texto:
        // A text that is not a number gives 0 without an error: ' 3.5 ' gives 3.5 and 'abc' gives
        // 0.
        return texto.trimmed().toDouble();
    case Tipo::Booleano:
        return booleano ? 1 : 0;
    case Tipo::Error:
        break;
    }
    return 0;
}

qint64 ValorExpr::comoEntero() const
{
    switch (tipo) {
    case Tipo::Entero:
        return entero;
    case Tipo::Flotante:
        // Converting a double outside the qint64 range is undefined behaviour, so NaN, infinities
        // and magnitudes from 9.2e18 up, a little under the limit of about 9.223e18, give 0. The
        // fraction is dropped towards zero: -2.7 becomes -2.
        return std::isfinite(flotante) && std::fabs(flotante) < 9.2e18 ? qint64(std::trunc(flotante)) : 0;
    case Tipo::Texto:
        // The whole text must be an integer: '3.7' gives 0 here, although comoFlotante reads it as
        // 3.7.
        return texto.trimmed().toLongLong();
    case Tipo::Booleano:
    case Tipo::Error:
        break;
    }
    return 0;
}

QString ValorExpr::comoTexto() const
{
    switch (tipo) {
    case Tipo::Entero:
        return QString::number(entero);
    case Tipo::Flotante:
        // Fifteen significant digits hide binary rounding noise: the float sum 0.1 + 0.2 is
        // written 0.3, and the float 3.0 is written 3.
        return QString::number(flotante, 'g', 15);
    case Tipo::Texto:
        return texto;
    case Tipo::Booleano:
        return booleano ? QStringLiteral("True") : QStringLiteral("False");
    case Tipo::Error:
        break;
    }
    return {};
}

// Stricter than the = of an expression, which goes through compara: the kinds must match first, so
// the integer 1 and the float 1.0 differ here. Two values of the error kind are equal, since they
// carry nothing to compare.
bool operator==(const ValorExpr &a, const ValorExpr &b)
{
    if (a.tipo != b.tipo)
        return false;
    switch (a.tipo) {
    case ValorExpr::Tipo::Entero:
        return a.entero == b.entero;
    case ValorExpr::Tipo::Flotante:
        return a.flotante == b.flotante;
    case ValorExpr::Tipo::Texto:
        return a.texto == b.texto;
    case ValorExpr::Tipo::Booleano:
        return a.booleano == b.booleano;
    case ValorExpr::Tipo::Error:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tree.

struct Expresion::Nodo
{
    // The kind decides which of the fields below mean something and how many children evalua
    // expects: one for Negativo and No, two for Binario, as many as were written for Llamada, and
    // none for Literal and Campo.
    enum class Clase : quint8 { Literal, Campo, Negativo, No, Binario, Llamada };

    Clase clase = Clase::Literal;
    ValorExpr literal;
    int campo = -1;
    // Not owned. The source given to compila must outlive the expression, because the field is
    // read through this pointer at each evaluation.
    const FuenteCampos *fuente = nullptr;
    // The operator of a Binario node, with words in capitals, or the function name in capitals of
    // a Llamada node.
    QString operador;
    std::vector<std::unique_ptr<Nodo>> hijos;
    // Belongs to this call alone and holds its running state if it is an aggregate, so two SUM
    // calls in one text do not mix their totals.
    std::unique_ptr<FuncionExpr> funcion;

    ValorExpr evalua() const;
};

namespace {

// Presents the children of a call node as its arguments. Nothing is cached: each valor() evaluates
// the child again, and a child that is not asked for is not evaluated. It keeps a reference to the
// node's vector, so it serves for the duration of one call.
class ArgumentosNodo final : public ArgumentosExpr
{
public:
    explicit ArgumentosNodo(const std::vector<std::unique_ptr<Expresion::Nodo>> &hijos)
        : m_hijos(hijos)
    {}
    int cuantos() const override { return int(m_hijos.size()); }
    ValorExpr valor(int indice) const override
    {
        // A missing argument comes back as the error kind instead of raising. Functions that need
        // it must check cuantos(), while SUM and the like simply skip it as not a number.
        if (indice < 0 || indice >= int(m_hijos.size()))
            return {};
        return m_hijos[std::size_t(indice)]->evalua();
    }

private:
    const std::vector<std::unique_ptr<Expresion::Nodo>> &m_hijos;
};

[[noreturn]] void falla(const QString &texto)
{
    throw ErrorExpresion(texto);
}

// Orders two values as -1, 0 or 1 for the comparison operators and for MIN and MAX. Numbers
// compare as numbers and two booleans with false first; any other mix compares as text.
int compara(const ValorExpr &a, const ValorExpr &b)
{
    if (a.esNumero() && b.esNumero()) {
        // Two integers are compared without going through double, which cannot tell neighbours
        // apart above 2^53.
        if (a.tipo == ValorExpr::Tipo::Entero && b.tipo == ValorExpr::Tipo::Entero)
            return a.entero < b.entero ? -1 : (a.entero > b.entero ? 1 : 0);
        const double x = a.comoFlotante(), y = b.comoFlotante();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.tipo == ValorExpr::Tipo::Booleano && b.tipo == ValorExpr::Tipo::Booleano)
        return int(a.booleano) - int(b.booleano);
    // Text order goes character by character: the number 10 against the text '9' gives -1, because
    // '1' sorts before '9'. An error value takes part as an empty text.
    const int c = QString::compare(a.comoTexto(), b.comoTexto());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Computes + - * / for two values that are already evaluated. The result is an integer only when
// both operands are integers, the operator is not / and the result fits in qint64; otherwise it is
// a float, or a text when + joins.
ValorExpr aritmetica(const QString &op, const ValorExpr &a, const ValorExpr &b)
{
    // Must come before the number check: one text operand is enough to make + a join, so 'No. ' +
    // 5 gives 'No. 5', and 2 + '3' gives '23' rather than 5.
    if (op == u"+" && (a.tipo == ValorExpr::Tipo::Texto || b.tipo == ValorExpr::Tipo::Texto))
        return ValorExpr::deTexto(a.comoTexto() + b.comoTexto());
    if (!a.esNumero() || !b.esNumero())
        falla(QStringLiteral("Operación con Valores No Numéricos: ") + op);
    // Division gives a float even for two integers: 7 / 2 is 3.5 and 6 / 2 is the float 3. A zero
    // divisor raises instead of yielding infinity.
    if (op == u"/") {
        const double d = b.comoFlotante();
        if (d == 0)
            falla(QStringLiteral("División entre Cero"));
        return ValorExpr::deFlotante(a.comoFlotante() / d);
    }
    if (a.tipo == ValorExpr::Tipo::Entero && b.tipo == ValorExpr::Tipo::Entero) {
        qint64 r = 0;
        // The builtins report overflow instead of running into undefined signed overflow. When
        // they do, the integer result is dropped and the code below computes the same operation in
        // double, losing low digits but keeping the magnitude.
        const bool desborda = op == u"+"   ? __builtin_add_overflow(a.entero, b.entero, &r)
                              : op == u"-" ? __builtin_sub_overflow(a.entero, b.entero, &r)
                                           : __builtin_mul_overflow(a.entero, b.entero, &r);
        if (!desborda)
            return ValorExpr::deEntero(r);
    }
    const double x = a.comoFlotante(), y = b.comoFlotante();
    return ValorExpr::deFlotante(op == u"+" ? x + y : op == u"-" ? x - y : x * y);
}

} // namespace

// Evaluates the children it needs and combines them, by recursion from the node down. Nothing is
// stored in the tree, so field values follow the source's current row; aggregate calls answer from
// the state that agrega left in them.
ValorExpr Expresion::Nodo::evalua() const
{
    switch (clase) {
    case Clase::Literal:
        return literal;
    case Clase::Campo:
        return fuente->valorCampo(campo);
    case Clase::Negativo: {
        const ValorExpr v = hijos[0]->evalua();
        // The lowest qint64 has no positive counterpart, so negating it would overflow; it goes on
        // to the float path below.
        if (v.tipo == ValorExpr::Tipo::Entero && v.entero != std::numeric_limits<qint64>::min())
            return ValorExpr::deEntero(-v.entero);
        if (!v.esNumero())
            falla(QStringLiteral("Operación con Valores No Numéricos: -"));
        return ValorExpr::deFlotante(-v.comoFlotante());
    }
    case Clase::No: {
        const ValorExpr v = hijos[0]->evalua();
        if (v.tipo != ValorExpr::Tipo::Booleano)
            falla(QStringLiteral("Operación Lógica con un Valor No Lógico: NOT"));
        return ValorExpr::deBooleano(!v.booleano);
    }
    case Clase::Binario: {
        if (operador == u"AND" || operador == u"OR") {
            const ValorExpr a = hijos[0]->evalua();
            if (a.tipo != ValorExpr::Tipo::Booleano)
                falla(QStringLiteral("Operación Lógica con un Valor No Lógico: ") + operador);
            // Short circuit: true when the left side already settles the result. For AND with a
            // false left side this is true != false, so false is returned; for OR with a true left
            // side it is false != true, so true is returned. The right side is then neither
            // evaluated nor checked: FALSE AND 5 is false, while TRUE AND 5 raises.
            if ((operador == u"AND") != a.booleano)
                return a;
            const ValorExpr b = hijos[1]->evalua();
            if (b.tipo != ValorExpr::Tipo::Booleano)
                falla(QStringLiteral("Operación Lógica con un Valor No Lógico: ") + operador);
            return b;
        }
        const ValorExpr a = hijos[0]->evalua();
        const ValorExpr b = hijos[1]->evalua();
        if (operador == u"+" || operador == u"-" || operador == u"*" || operador == u"/")
            return aritmetica(operador, a, b);
        const int c = compara(a, b);
        if (operador == u"=")
            return ValorExpr::deBooleano(c == 0);
        if (operador == u"<>")
            return ValorExpr::deBooleano(c != 0);
        if (operador == u"<")
            return ValorExpr::deBooleano(c < 0);
        if (operador == u">")
            return ValorExpr::deBooleano(c > 0);
        if (operador == u"<=")
            return ValorExpr::deBooleano(c <= 0);
        return ValorExpr::deBooleano(c >= 0);
    }
    case Clase::Llamada:
        return funcion->calcula(ArgumentosNodo(hijos));
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Reading the text.

namespace {

// Reads one text, once, from left to right; m_pos is the next character to read. The methods that
// build nodes leave m_pos just after what they took, and the esPalabra and esSimbolo tests move
// past what they match and otherwise skip blanks at most. The text, registry and aggregate list
// are held by reference and must live as long as the reader.
class Lector final
{
public:
    Lector(const QString &texto, const FuenteCampos *campos, const RegistroFunciones &registro,
           std::vector<Expresion::Nodo *> &agregados)
        : m_texto(texto)
        , m_campos(campos)
        , m_registro(registro)
        , m_agregados(agregados)
    {}

    std::unique_ptr<Expresion::Nodo> lee()
    {
        auto raiz = o();
        saltaBlancos();
        // The grammar stops quietly at the first thing it cannot use, so leftovers have to be
        // refused here. Without this, '1 2' would be accepted as 1.
        if (m_pos < m_texto.size())
            errorEn(QStringLiteral("Se Esperaba el Fin de la Expresión"));
        return raiz;
    }

private:
    using NodoPtr = std::unique_ptr<Expresion::Nodo>;
    using Clase = Expresion::Nodo::Clase;

    [[noreturn]] void errorEn(const QString &que) const
    {
        // The position is given counting from 1, while m_pos counts from 0.
        falla(que + QStringLiteral(" en la posición ") + QString::number(m_pos + 1) + QStringLiteral(": ") +
              m_texto);
    }

    void saltaBlancos()
    {
        while (m_pos < m_texto.size() && m_texto[m_pos].isSpace())
            ++m_pos;
    }

    bool esPalabra(const char *palabra)
    {
        saltaBlancos();
        const QString p = QString::fromLatin1(palabra);
        if (m_texto.mid(m_pos, p.size()).compare(p, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype fin = m_pos + p.size();
        // The word must end here, so that a field called ORDEN is not taken for OR followed by
        // DEN.
        if (fin < m_texto.size() && (m_texto[fin].isLetterOrNumber() || m_texto[fin] == u'_'))
            return false;
        m_pos = fin;
        return true;
    }

    // Matches a plain prefix, so where one symbol starts another, as < starts <=, the caller has
    // to try the longer one first.
    bool esSimbolo(QStringView simbolo)
    {
        saltaBlancos();
        if (!QStringView(m_texto).mid(m_pos).startsWith(simbolo))
            return false;
        m_pos += simbolo.size();
        return true;
    }

    static NodoPtr binario(const QString &op, NodoPtr a, NodoPtr b)
    {
        auto n = std::make_unique<Expresion::Nodo>();
        n->clase = Clase::Binario;
        n->operador = op;
        n->hijos.push_back(std::move(a));
        n->hijos.push_back(std::move(b));
        return n;
    }

    // Lowest precedence. The chain runs o, y, no, comparacion, suma, producto, unario, primario,
    // each binding tighter than the one before, so A OR B AND C becomes A OR (B AND C).
    // Parentheses and call arguments start again from here.
    NodoPtr o()
    {
        auto a = y();
        while (esPalabra("OR"))
            a = binario(QStringLiteral("OR"), std::move(a), y());
        return a;
    }

    NodoPtr y()
    {
        auto a = no();
        while (esPalabra("AND"))
            a = binario(QStringLiteral("AND"), std::move(a), no());
        return a;
    }

    // NOT takes in a whole comparison: NOT A = B means NOT (A = B). Calling itself lets NOT NOT A
    // be read.
    NodoPtr no()
    {
        if (esPalabra("NOT")) {
            auto n = std::make_unique<Expresion::Nodo>();
            n->clase = Clase::No;
            n->hijos.push_back(no());
            return n;
        }
        return comparacion();
    }

    // Takes one comparison at most. In A < B < C the second < is left unread and ends in the error
    // that lee raises for leftovers.
    NodoPtr comparacion()
    {
        auto a = suma();
        // Two-character operators stand first; with < ahead of <=, the = would remain and be read
        // as the start of a value.
        for (const QStringView op : {u"<>", u"<=", u">=", u"=", u"<", u">"}) {
            if (esSimbolo(op))
                return binario(op.toString(), std::move(a), suma());
        }
        return a;
    }

    // Looping instead of recursing on the right side makes equal operators group from the left: 10
    // - 4 - 3 is (10 - 4) - 3 = 3, not 9. producto does the same, so 8 / 2 * 4 is 16.
    NodoPtr suma()
    {
        auto a = producto();
        for (;;) {
            if (esSimbolo(u"+"))
                a = binario(QStringLiteral("+"), std::move(a), producto());
            else if (esSimbolo(u"-"))
                a = binario(QStringLiteral("-"), std::move(a), producto());
            else
                return a;
        }
    }

    NodoPtr producto()
    {
        auto a = unario();
        for (;;) {
            if (esSimbolo(u"*"))
                a = binario(QStringLiteral("*"), std::move(a), unario());
            else if (esSimbolo(u"/"))
                a = binario(QStringLiteral("/"), std::move(a), unario());
            else
                return a;
        }
    }

    NodoPtr unario()
    {
        if (esSimbolo(u"-")) {
            auto n = std::make_unique<Expresion::Nodo>();
            n->clase = Clase::Negativo;
            n->hijos.push_back(unario());
            return n;
        }
        // A leading + leaves no node behind, so it is also accepted before a text or a boolean.
        if (esSimbolo(u"+"))
            return unario();
        return primario();
    }

    NodoPtr literal(ValorExpr v)
    {
        auto n = std::make_unique<Expresion::Nodo>();
        n->literal = std::move(v);
        return n;
    }

    NodoPtr primario()
    {
        saltaBlancos();
        if (m_pos >= m_texto.size())
            errorEn(QStringLiteral("Falta un Valor"));
        const QChar c = m_texto[m_pos];
        if (c == u'(') {
            ++m_pos;
            auto n = o();
            if (!esSimbolo(u")"))
                errorEn(QStringLiteral("Falta un Paréntesis"));
            return n;
        }
        // The text ends at the same quote that opened it; the other kind of quote is an ordinary
        // character inside.
        if (c == u'\'' || c == u'"') {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_texto.size())
                    errorEn(QStringLiteral("Texto sin Terminar"));
                if (m_texto[m_pos] == c) {
                    // A doubled quote stands for one quote character: 'a''b' reads as a'b.
                    if (m_pos + 1 < m_texto.size() && m_texto[m_pos + 1] == c) {
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_texto[m_pos++];
            }
            return literal(ValorExpr::deTexto(s));
        }
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_texto.size() && m_texto[m_pos + 1].isDigit())) {
            const qsizetype inicio = m_pos;
            bool punto = false;
            // Accepts one decimal point. In 1.2.3 the number ends after 1.2, and the leftover .3
            // is then refused.
            while (m_pos < m_texto.size() &&
                   (m_texto[m_pos].isDigit() || (!punto && m_texto[m_pos] == u'.'))) {
                punto = punto || m_texto[m_pos] == u'.';
                ++m_pos;
            }
            const QString numero = m_texto.mid(inicio, m_pos - inicio);
            bool ok = false;
            // Digits without a point give an integer if they fit in qint64. 9223372036854775808 is
            // one too many, so it falls through and becomes a float.
            if (!punto) {
                const qint64 i = numero.toLongLong(&ok);
                if (ok)
                    return literal(ValorExpr::deEntero(i));
            }
            return literal(ValorExpr::deFlotante(numero.toDouble()));
        }
        if (!(c.isLetter() || c == u'_' || c == u'@'))
            errorEn(QStringLiteral("Carácter Inesperado '") + c + u'\'');
        const qsizetype inicio = m_pos;
        // Points and @ belong to the name, so TABLA.CAMPO is looked up as a single field name.
        while (m_pos < m_texto.size() && (m_texto[m_pos].isLetterOrNumber() || m_texto[m_pos] == u'_' ||
                                          m_texto[m_pos] == u'.' || m_texto[m_pos] == u'@'))
            ++m_pos;
        const QString nombre = m_texto.mid(inicio, m_pos - inicio);
        // The order of these tests settles clashes: a name followed by ( is a call, then come TRUE
        // and FALSE, then fields, then functions written without parentheses. A field named COUNT
        // therefore hides the function in COUNT but not in COUNT().
        if (esSimbolo(u"("))
            return llamada(nombre);
        if (nombre.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return literal(ValorExpr::deBooleano(true));
        if (nombre.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return literal(ValorExpr::deBooleano(false));
        // Without a field source no name is a field, so the expression can hold just literals and
        // functions.
        const int indice = m_campos ? m_campos->indiceCampo(nombre) : -1;
        if (indice >= 0) {
            auto n = std::make_unique<Expresion::Nodo>();
            n->clase = Clase::Campo;
            n->campo = indice;
            n->fuente = m_campos;
            return n;
        }
        if (m_registro.existe(nombre))
            return llamadaSinArgumentos(nombre);
        falla(QStringLiteral("Campo o Función Desconocida: ") + nombre);
    }

    NodoPtr llamadaSinArgumentos(const QString &nombre)
    {
        auto n = std::make_unique<Expresion::Nodo>();
        n->clase = Clase::Llamada;
        n->operador = nombre.toUpper();
        n->funcion = m_registro.crea(nombre);
        if (n->funcion->esAgregado())
            m_agregados.push_back(n.get());
        return n;
    }

    NodoPtr llamada(const QString &nombre)
    {
        // Checked before the arguments are read, so that an unknown function is reported by its
        // name and not by some problem inside its parentheses.
        if (!m_registro.existe(nombre))
            falla(QStringLiteral("Función Desconocida: ") + nombre);
        auto n = std::make_unique<Expresion::Nodo>();
        n->clase = Clase::Llamada;
        n->operador = nombre.toUpper();
        if (!esSimbolo(u")")) {
            do {
                n->hijos.push_back(o());
            } while (esSimbolo(u","));
            if (!esSimbolo(u")"))
                errorEn(QStringLiteral("Falta un Paréntesis"));
        }
        n->funcion = m_registro.crea(nombre);
        // After its arguments, so that an aggregate inside another is fed first.
        if (n->funcion->esAgregado())
            m_agregados.push_back(n.get());
        return n;
    }

    const QString &m_texto;
    const FuenteCampos *m_campos;
    const RegistroFunciones &m_registro;
    std::vector<Expresion::Nodo *> &m_agregados;
    qsizetype m_pos = 0;
};

// ---------------------------------------------------------------------------------------------
// The evaluator's own functions.

class Suma final : public FuncionExpr
{
public:
    bool esAgregado() const override { return true; }
    void reinicia() override { m_total = ValorExpr::deEntero(0); }
    void agrega(const ArgumentosExpr &args) override
    {
        const ValorExpr v = args.valor(0);
        // Skips texts, booleans and missing arguments. Letting a text through would make
        // aritmetica join it and turn the total into a text.
        if (!v.esNumero())
            return;
        m_total = aritmetica(QStringLiteral("+"), m_total, v);
    }
    ValorExpr calcula(const ArgumentosExpr &) override { return m_total; }

private:
    ValorExpr m_total = ValorExpr::deEntero(0);
};

class Cuenta final : public FuncionExpr
{
public:
    bool esAgregado() const override { return true; }
    void reinicia() override { m_cuenta = 0; }
    // Counts records without looking at the argument, so COUNT(X) also counts rows where X is
    // empty.
    void agrega(const ArgumentosExpr &) override { ++m_cuenta; }
    ValorExpr calcula(const ArgumentosExpr &) override { return ValorExpr::deEntero(m_cuenta); }

private:
    qint64 m_cuenta = 0;
};

class Promedio final : public FuncionExpr
{
public:
    bool esAgregado() const override { return true; }
    void reinicia() override
    {
        m_suma = 0;
        m_cuenta = 0;
    }
    void agrega(const ArgumentosExpr &args) override
    {
        const ValorExpr v = args.valor(0);
        // A value that is not a number is left out of both the sum and the count: 10, 'x' and 20
        // average 15.
        if (!v.esNumero())
            return;
        m_suma += v.comoFlotante();
        ++m_cuenta;
    }
    ValorExpr calcula(const ArgumentosExpr &) override
    {
        return ValorExpr::deFlotante(m_cuenta == 0 ? 0 : m_suma / double(m_cuenta));
    }

private:
    double m_suma = 0;
    qint64 m_cuenta = 0;
};

class Extremo final : public FuncionExpr
{
public:
    explicit Extremo(bool maximo)
        : m_maximo(maximo)
    {}
    bool esAgregado() const override { return true; }
    void reinicia() override { m_valor = {}; }
    void agrega(const ArgumentosExpr &args) override
    {
        const ValorExpr v = args.valor(0);
        if (v.tipo == ValorExpr::Tipo::Error)
            return;
        // The error kind means that nothing has been kept yet. After that, MAX replaces its value
        // when the new one is greater, and MIN when the new one is not greater, so on a tie MAX
        // keeps the first value and MIN takes the latest.
        if (m_valor.tipo == ValorExpr::Tipo::Error || (compara(v, m_valor) > 0) == m_maximo)
            m_valor = v;
    }
    ValorExpr calcula(const ArgumentosExpr &) override
    {
        return m_valor.tipo == ValorExpr::Tipo::Error ? ValorExpr::deEntero(0) : m_valor;
    }

private:
    bool m_maximo;
    ValorExpr m_valor;
};

// Asks for the condition and then for the chosen branch alone, so IF(B = 0, 0, A / B) does not
// raise the division error when B is 0. Aggregates inside either branch are still fed on every
// agrega(), because that goes through the expression's list and not through here.
class Condicional final : public FuncionExpr
{
public:
    ValorExpr calcula(const ArgumentosExpr &args) override
    {
        if (args.cuantos() < 3)
            falla(QStringLiteral("Faltan Parametros Fijos"));
        const ValorExpr c = args.valor(0);
        if (c.tipo != ValorExpr::Tipo::Booleano)
            falla(QStringLiteral("Parametro No es Lógico"));
        return args.valor(c.booleano ? 1 : 2);
    }
};

// Takes no arguments, but calls its function at each evaluation, so a page number or title that
// changes after compiling is seen.
class Constante final : public FuncionExpr
{
public:
    explicit Constante(std::function<ValorExpr()> valor)
        : m_valor(std::move(valor))
    {}
    ValorExpr calcula(const ArgumentosExpr &) override { return m_valor(); }

private:
    std::function<ValorExpr()> m_valor;
};

} // namespace

// The PAGENUMBER and REPORTTITLE factories keep this pointer, and so do the functions they make.
// The registry must therefore stay at its address and outlive the expressions that use them. While
// paginaActual is not set, the page is 1.
RegistroFunciones::RegistroFunciones()
{
    registra(QStringLiteral("SUM"), [] { return std::make_unique<Suma>(); });
    registra(QStringLiteral("COUNT"), [] { return std::make_unique<Cuenta>(); });
    registra(QStringLiteral("AVERAGE"), [] { return std::make_unique<Promedio>(); });
    registra(QStringLiteral("MIN"), [] { return std::make_unique<Extremo>(false); });
    registra(QStringLiteral("MAX"), [] { return std::make_unique<Extremo>(true); });
    registra(QStringLiteral("IF"), [] { return std::make_unique<Condicional>(); });
    registra(QStringLiteral("PAGENUMBER"), [this] {
        return std::make_unique<Constante>(
            [this] { return ValorExpr::deEntero(paginaActual ? paginaActual() : 1); });
    });
    registra(QStringLiteral("COLUMNNUMBER"),
             [] { return std::make_unique<Constante>([] { return ValorExpr::deEntero(1); }); });
    registra(QStringLiteral("REPORTTITLE"), [this] {
        return std::make_unique<Constante>([this] { return ValorExpr::deTexto(tituloReporte); });
    });
}

// Names are stored in capitals, and existe and crea look them up the same way. Registering a name
// again replaces its factory, but expressions already compiled keep the function objects they
// have.
void RegistroFunciones::registra(const QString &nombre, Fabrica fabrica)
{
    m_fabricas.insert(nombre.toUpper(), std::move(fabrica));
}

bool RegistroFunciones::existe(const QString &nombre) const
{
    return m_fabricas.contains(nombre.toUpper());
}

std::unique_ptr<FuncionExpr> RegistroFunciones::crea(const QString &nombre) const
{
    const auto it = m_fabricas.constFind(nombre.toUpper());
    if (it == m_fabricas.constEnd())
        falla(QStringLiteral("Función Desconocida: ") + nombre);
    return it.value()();
}

RegistroFunciones &RegistroFunciones::programa()
{
    static RegistroFunciones registro;
    return registro;
}

// These are defined here because Nodo is incomplete in the header and unique_ptr needs the full
// type to destroy it. Moving keeps the pointers in m_agregados valid, since the nodes stay where
// they are on the heap.
Expresion::Expresion() = default;
Expresion::~Expresion() = default;
Expresion::Expresion(Expresion &&) noexcept = default;
Expresion &Expresion::operator=(Expresion &&) noexcept = default;

Expresion Expresion::compila(const QString &texto, const FuenteCampos *campos,
                             const RegistroFunciones &registro)
{
    Expresion e;
    e.m_texto = texto;
    // A blank text is not an error: it leaves no root and no aggregates, so vacia() is true and
    // evalua() gives an empty text.
    if (texto.trimmed().isEmpty())
        return e;
    Lector lector(texto, campos, registro, e.m_agregados);
    e.m_raiz = lector.lee();
    // Starts the aggregates from a known state, whatever state their factories gave them.
    e.reinicia();
    return e;
}

ValorExpr Expresion::evalua() const
{
    return m_raiz ? m_raiz->evalua() : ValorExpr::deTexto({});
}

void Expresion::agrega()
{
    // Follows the order in which the reader added the calls, inner aggregates before outer ones,
    // so an outer one reads results that already include this row.
    for (Nodo *n : m_agregados)
        n->funcion->agrega(ArgumentosNodo(n->hijos));
}

void Expresion::reinicia()
{
    for (Nodo *n : m_agregados)
        n->funcion->reinicia();
}

} // namespace cardo
