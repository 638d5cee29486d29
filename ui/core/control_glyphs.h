#pragma once

#include <QPixmap>

namespace cardo {

// The artwork of the controls, drawn in code so that it needs no image files and looks the same
// under every style: the glyph of a date edit's calendar button, the two arrows of its up/down
// button, the magnifying glass of a search button and the picture of the busy window.
QPixmap glyphBotonFecha();
QPixmap glyphLupa();
QPixmap glyphBotonUpDown();
QPixmap imagenSystemWorking();

} // namespace cardo
