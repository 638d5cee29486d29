#pragma once

#include <QString>

class QApplication;

namespace cardo {

// The program's purple skin: one Qt style sheet kept as a resource of this library.
// The text of the sheet; empty only if the resource is missing from the build.
QString skinStyleSheet();
// Puts the sheet on the whole application. The client calls it once at start-up.
void applySkin(QApplication &app);

} // namespace cardo
