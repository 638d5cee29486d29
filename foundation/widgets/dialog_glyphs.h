#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QPixmap>
#include <QString>

namespace cardo {

// The artwork of the message boxes, drawn in code so that it needs no image files and looks the
// same under every style: 32 x 32 images for the kinds of message and 23 x 23 button glyphs.
inline constexpr int kImagenTipoLado = 32;
inline constexpr int kGlyphBotonLado = 23;

// A null pixmap for mtCustom, which has no image.
QPixmap imagenTipo(MsgDlgType tipo);
// Glyphs by name, without regard to case: "okGlyph", "CancelGlyph", "RefreshGlyph",
// "WarningGlyph", "HelpGlyph". A null pixmap for any other name.
QPixmap glyphBoton(const QString &nombre);

} // namespace cardo
