#pragma once

#include "foundation/error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

// A value of a report expression: an integer, a float, a text, a yes/no value or nothing yet
// (the error kind, which an aggregate holds before its first record).
struct ValorExpr final
{
    enum class Tipo : quint8 { Entero, Flotante, Texto, Booleano, Error };

    Tipo tipo = Tipo::Error;
    qint64 entero = 0;
    double flotante = 0;
    QString texto;
    bool booleano = false;

    static ValorExpr deEntero(qint64 valor);
    static ValorExpr deFlotante(double valor);
    static ValorExpr deTexto(QString valor);
    static ValorExpr deBooleano(bool valor);

    bool esNumero() const { return tipo == Tipo::Entero || tipo == Tipo::Flotante; }
    double comoFlotante() const;
    // Integers as they are, floats truncated, texts read as an integer (0 when not one), else 0.
    qint64 comoEntero() const;
    QString comoTexto() const;

    friend bool operator==(const ValorExpr &a, const ValorExpr &b);
};

// An expression that cannot be read, or a function that refuses its arguments; the print stops.
class ErrorExpresion final : public Error
{
public:
    using Error::Error;
};

// Where an expression finds the fields of the current row: the index of a field by name (-1
// when there is none) and the value at an index.
class FuenteCampos
{
public:
    virtual ~FuenteCampos() = default;
    virtual int indiceCampo(const QString &nombre) const = 0;
    virtual ValorExpr valorCampo(int indice) const = 0;
};

// The arguments of one function call, evaluated on request (a conditional evaluates only the
// branch it chooses).
class ArgumentosExpr
{
public:
    virtual ~ArgumentosExpr() = default;
    virtual int cuantos() const = 0;
    virtual ValorExpr valor(int indice) const = 0;
};

// A function of the evaluator. Aggregates see every record through agrega() and give their
// running result through calcula(); reinicia() starts them over (a group break).
class FuncionExpr
{
public:
    virtual ~FuncionExpr() = default;
    virtual ValorExpr calcula(const ArgumentosExpr &args) = 0;
    virtual bool esAgregado() const { return false; }
    virtual void agrega(const ArgumentosExpr &) {}
    virtual void reinicia() {}
};

// The functions that expressions may call, by name (any case). Each call site gets its own
// function object, so aggregates keep their own state.
class RegistroFunciones final
{
public:
    using Fabrica = std::function<std::unique_ptr<FuncionExpr>()>;

    // The evaluator's own functions: SUM, COUNT, AVERAGE, MIN, MAX, IF, PAGENUMBER, REPORTTITLE
    // and COLUMNNUMBER.
    RegistroFunciones();

    void registra(const QString &nombre, Fabrica fabrica);
    bool existe(const QString &nombre) const;
    std::unique_ptr<FuncionExpr> crea(const QString &nombre) const;

    // The page number and the report title that PAGENUMBER and REPORTTITLE give.
    std::function<int()> paginaActual;
    QString tituloReporte;

    // The registry of the running program, with every function that the registrations added.
    static RegistroFunciones &programa();

private:
    QHash<QString, Fabrica> m_fabricas;
};

// A compiled report expression: fields, literals ('text' or "text", numbers, TRUE, FALSE),
// + - * / (+ also joins texts), comparisons = <> < > <= >=, AND, OR, NOT, parentheses and
// function calls. Reading it raises ErrorExpresion naming the problem.
class Expresion final
{
public:
    struct Nodo;

    Expresion();
    ~Expresion();
    Expresion(Expresion &&) noexcept;
    Expresion &operator=(Expresion &&) noexcept;

    static Expresion compila(const QString &texto, const FuenteCampos *campos,
                             const RegistroFunciones &registro = RegistroFunciones::programa());

    const QString &texto() const { return m_texto; }
    bool vacia() const { return m_raiz == nullptr; }
    // True when some call in it is an aggregate.
    bool tieneAgregados() const { return !m_agregados.empty(); }

    // The value for the current row (an empty expression is an empty text).
    ValorExpr evalua() const;
    // Feeds the current row to every aggregate in it.
    void agrega();
    // Starts every aggregate over.
    void reinicia();

private:
    QString m_texto;
    std::unique_ptr<Nodo> m_raiz;
    std::vector<Nodo *> m_agregados;
};

} // namespace cardo
