#pragma once

#include <QString>

class QWidget;

namespace cardo::testing {

// Saves a picture of the widget as <carpeta>/<nombre>.png, creating the folder, after the pending
// events have been processed so that the picture shows the widget as it stands.
// False when the picture could not be written.
bool guardaCaptura(QWidget *widget, const QString &carpeta, const QString &nombre);

} // namespace cardo::testing
