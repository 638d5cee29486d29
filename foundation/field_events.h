#pragma once

#include <QString>

#include <functional>

namespace cardo {

class Field;

// The handlers of a field's events, as data modules assign them when the fields are made.
struct FieldEvents final
{
    // The text of the value: displayText true for grids and labels, false for an edit control.
    std::function<QString(const Field &, bool displayText)> onGetText;
    // Takes a text typed by the user in place of the plain conversion.
    std::function<void(Field &, const QString &)> onSetText;
    // Runs after a new value is set, reading it; throwing puts the old value back and the
    // exception reaches the code that set it.
    std::function<void(Field &)> onValidate;
    // Runs after a new value is set and validated.
    std::function<void(Field &)> onChange;
};

} // namespace cardo
