#pragma once

#include <QIcon>
#include <QStringList>

#include <vector>

class QToolBox;

namespace cardo {

// The pictures of the navigation groups, by the group's caption.
class ImagenesGrupos final
{
public:
    static constexpr int kSinImagen = -1;

    // The picture number of each group (kSinImagen: left as it is); a user who fails the rights
    // test of the company sees the classic tree's group captioned "No tiene derechos".
    static std::vector<int> calcula(QStringList &captions, bool empresaAbierta, bool tieneDerechos);
    // Applies them to the bar: captions, icons and the picture number in each page's "imagenGrupo".
    static void llenaOpcionesGrupos(QToolBox &barra, bool empresaAbierta, bool tieneDerechos);
    // The icon of a picture number (0 to 12).
    static QIcon icono(int imagen);
};

} // namespace cardo
