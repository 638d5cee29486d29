#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace cardo {

// The formulas that build an enrolled user's login name, password, e-mail and domain user from an
// employee's row, read by a small evaluator that never reaches a statement:
//
//   expr   := term { '+' term }                      (texts joined)
//   term   := 'text' | number | field | call | '(' expr ')'
//   field  := [ COLABORA '.' ] column                 (a column of the employee table)
//   call   := LEFT(e, n) | RIGHT(e, n) | SUBSTR(e, from [, length]) | COPY(e, from, length)
//           | UPPER(e) | LOWER(e) | TRIM(e) | STR(e) | GLOBAL(n)
//
// Anything else (an unknown column or function, a stray sign) is refused when the formula is read,
// with a message that names the formula.
class FormulaEnrolamiento final
{
public:
    using Fila = QHash<QString, QVariant>;
    // The text of a company setting, by its number (GLOBAL(n)).
    using Global = std::function<QString(int numero)>;

    // Reads the formula over the given columns (upper case); an empty formula gives an empty text.
    FormulaEnrolamiento(const QString &nombre, const QString &texto, const QSet<QString> &columnas,
                        Global global);
    ~FormulaEnrolamiento();
    FormulaEnrolamiento(FormulaEnrolamiento &&) noexcept;
    FormulaEnrolamiento &operator=(FormulaEnrolamiento &&) noexcept;

    // The formula's text for an employee's row (keys in upper case), trimmed.
    QString evalua(const Fila &fila) const;

    struct Nodo;

private:
    std::unique_ptr<Nodo> m_raiz;
    Global m_global;
};

} // namespace cardo
