#pragma once

#include <QString>

namespace cardo {

// The message boxes of the session's rules (time cards, the employee record). The session
// cannot show windows itself: the shell gives it the ones that open the system's message
// dialog, and tests give a scripted one. Without one nothing is shown and every question is
// answered No.
class DialogosSesion
{
public:
    virtual ~DialogosSesion() = default;

    // A warning box with the OK button.
    virtual void advertencia(const QString &caption, const QString &mensaje) = 0;
    // An information box with the OK button.
    virtual void informacion(const QString &caption, const QString &mensaje) = 0;
    // An error box with the OK button.
    virtual void error(const QString &caption, const QString &mensaje) = 0;
    // A Yes/No question; true for Yes.
    virtual bool preguntaSiNo(const QString &caption, const QString &mensaje, bool defaultSi,
                              int helpContext) = 0;
};

} // namespace cardo
