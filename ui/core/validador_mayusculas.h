#pragma once

#include <QValidator>

namespace cardo {

// Turns what is typed into an edit to upper case (the codes that the dialogs take in capitals).
class ValidadorMayusculas final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace cardo
