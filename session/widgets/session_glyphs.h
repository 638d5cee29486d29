#pragma once

#include <QPixmap>
#include <QSize>

namespace cardo {

// The artwork of the session dialogs, drawn in code in the program's purple so that it needs no
// image files and looks the same under every style.

inline constexpr int kImagenListaLado = 16;

// The station settings button of the login dialog (23 x 23).
QPixmap glyphConfiguraEstacion();
// The key beside the password recovery link (16 x 16).
QPixmap imagenRecuperaClave();
// The padlock at the left of the login dialog (48 x 48).
QPixmap imagenLogin();
// The icon of a company type, by its index in the list of company types (0 to 5); a null pixmap
// for any other index.
QPixmap imagenTipoEmpresa(int indice);
// The network browser's images (0 to 9); a null pixmap for any other index.
QPixmap imagenRecursoRed(int indice);
inline constexpr int kImagenesRecursoRed = 10;
// One slide of the welcome presentation (numero from 0 to kDiapositivas - 1).
QPixmap imagenDiapositiva(int numero, QSize tamano);
inline constexpr int kDiapositivas = 4;
// The white chevron of the slider's buttons (20 x 32), pointing to the next slide or the previous.
QPixmap glyphFlechaDiapositiva(bool siguiente);

} // namespace cardo
