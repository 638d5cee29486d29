#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

// The desktop calculator: the first of the usual calculator programs found in the search path
// (or in the folders given); empty when none is installed.
QString buscaCalculadora(const QStringList &carpetas = {});

// "Calc&uladora": starts the calculator found (in the folders given, or the search path) detached,
// with no arguments; without one, or when it does not start, an error box says so. Test seam: an
// installed starter receives the program in place of the system (an empty function returns to
// QProcess::startDetached).
void abreCalculadora(const QStringList &carpetas = {});
void instalaArrancaPrograma(std::function<bool(const QString &programa)> arranca);

} // namespace cardo
