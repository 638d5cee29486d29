/*
 * Chooses a picture number for the tabs of a tool box from their captions, then draws the icon for
 * that number. calcula works on plain lists and may rename a caption; llenaOpcionesGrupos feeds it
 * the tab texts and writes texts, icons and numbers back to the tabs. Later rules in calcula
 * overwrite earlier ones, so their order counts.
 */
#include "shell/imagenes_grupos.h"

#include <QPainter>
#include <QPixmap>
#include <QToolBox>

namespace cardo {

namespace {

const QString kGruposSinDerechos = QStringLiteral("No tiene derechos");
const QString kGruposArbolClasico = QStringLiteral("Árbol Clásico");
const QString kGruposSistema = QStringLiteral("Sistema");
const QString kGruposEmpleados = QStringLiteral("Empleados");
constexpr int kGruposImagenSistema = 9;
constexpr int kGruposImagenSinDerechos = 12;

struct GruposImagen
{
    const char *caption;
    int imagen;
};
const GruposImagen kGruposImagenes[] = {
    {"Empleados", 1}, {"Asistencia", 2}, {"Nóminas", 3}, {"Pagos IMSS", 4}, {"Capacitación", 5},
    {"Consultas", 6}, {"Catálogos", 7},  {"Tablas", 8},  {"Sistema", 9},    {"Árbol Clásico", 10},
};

// One colour and letter per picture number; the pictures themselves are the program's own.
struct GruposDibujo
{
    const char *color;
    char letra;
};
// The position in the array is the picture number, from 0 to 12, so a row inserted in the middle
// shifts the pictures of those after it.
const GruposDibujo kGruposDibujos[] = {
    {"#7b3fa0", 'U'}, {"#5b2c83", 'E'}, {"#2e86c1", 'A'}, {"#1e8449", 'N'}, {"#b9770e", 'I'},
    {"#a93226", 'C'}, {"#117a65", 'Q'}, {"#6c3483", 'K'}, {"#2874a6", 'T'}, {"#4d5656", 'S'},
    {"#7d6608", 'R'}, {"#884ea0", 'X'}, {"#922b21", '!'},
};

} // namespace

std::vector<int> ImagenesGrupos::calcula(QStringList &captions, bool empresaAbierta, bool tieneDerechos)
{
    std::vector<int> imagenes(std::size_t(captions.size()), kSinImagen);
    // Without an open company the first tab gets picture 9, the rest keep kSinImagen and no
    // caption changes.
    if (!empresaAbierta) {
        if (!imagenes.empty()) {
            imagenes[0] = kGruposImagenSistema;
        }
        return imagenes;
    }
    for (int i = 0; i < captions.size(); ++i) {
        for (const GruposImagen &g : kGruposImagenes) {
            if (captions.at(i) == QString::fromUtf8(g.caption)) {
                imagenes[std::size_t(i)] = g.imagen;
            }
        }
        if (!tieneDerechos && captions.at(i) == kGruposArbolClasico) {
            captions[i] = kGruposSinDerechos;
            imagenes[0] = kGruposImagenSinDerechos;
        }
    }
    if (captions.size() == 1) {
        // The caption may have just been replaced in the loop or have come in already replaced;
        // both cases end with picture 12.
        if (captions.at(0) == kGruposSinDerechos) {
            imagenes[0] = kGruposImagenSinDerechos;
        } else if (captions.at(0) == kGruposSistema) {
            imagenes[0] = 0;
        }
    } else if (captions.size() > 1 && captions.at(1) == kGruposEmpleados) {
        // This overrides the loop: without rights, a first tab followed by Empleados and Árbol
        // Clásico gets 12 in the loop and 0 here.
        imagenes[0] = 0;
    }
    return imagenes;
}

void ImagenesGrupos::llenaOpcionesGrupos(QToolBox &barra, bool empresaAbierta, bool tieneDerechos)
{
    QStringList captions;
    for (int i = 0; i < barra.count(); ++i) {
        captions.append(barra.itemText(i));
    }
    const std::vector<int> imagenes = calcula(captions, empresaAbierta, tieneDerechos);
    for (int i = 0; i < barra.count(); ++i) {
        barra.setItemText(i, captions.at(i));
        const int imagen = imagenes[std::size_t(i)];
        // A tab without a picture number keeps the icon and the property it already had.
        if (imagen != kSinImagen) {
            barra.setItemIcon(i, icono(imagen));
            barra.widget(i)->setProperty("imagenGrupo", imagen);
        }
    }
}

QIcon ImagenesGrupos::icono(int imagen)
{
    // Numbers outside 0 to 12 give an empty icon instead of reading past the table.
    if (imagen < 0 || imagen >= int(std::size(kGruposDibujos))) {
        return {};
    }
    const GruposDibujo &d = kGruposDibujos[imagen];
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(QString::fromLatin1(d.color)));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString(QChar::fromLatin1(d.letra)));
    // Painting ends before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace cardo
