#pragma once

// The PDF library's headers need C++17 (their JSON type is incomplete where C++20 instantiates
// it), so every use of the library goes through this header, which includes none of ours.

#include <QByteArray>
#include <QString>

namespace cardo {

// What is changed in a written PDF: encryption with its passwords and permissions (bits: copy
// 1, modify 2, print 4, annotate 8, fill forms 16, accessibility 32, assembly 64, high-resolution
// print 128), compression and the viewer's settings.
struct AjustesPdf final
{
    bool cifrado = false;
    bool aes128 = false; // 128 bits (AES); else 40 bits
    QString claveUsuario;
    QString claveDueno;
    int permisos = 0;
    bool compresion = true;
    int nivelCompresion = 2;   // 0 fastest, 1 normal, 2 maximum
    int disposicionPagina = 0; // 0 single page, 1 one column, 2 two columns left, 3 right
    int modoPagina = 0;        // 0 none, 1 outlines, 2 thumbnails, 3 full screen
    bool ocultaMenu = false;
    bool ocultaBarra = false;
    bool ocultaVentana = false;
    // The presentation-mode transition of every page: the effect (0 none; 1 to 16 as the export
    // options list them) and its seconds (0: the viewer's default).
    int efectoTransicion = 0;
    int duracionTransicion = 0;
};

// The document rewritten with the settings; raises std::runtime_error with the library's text.
QByteArray ajustaPdf(const QByteArray &pdf, const AjustesPdf &ajustes);

// What a PDF says about itself when read with the password (empty: none).
struct LecturaPdf final
{
    bool legible = false;
    QString error;
    int paginas = 0;
    bool advertencias = false;
    bool cifrado = false;
    bool aes = false;
    bool permiteCopiar = false;
    bool permiteImprimir = false;
    bool permiteModificar = false;
    bool permiteAnotar = false;
    QString modoPagina;
    // The first page's transition style ("/Dissolve"...), empty when it has none, and its seconds.
    QString transicion;
    double duracionTransicion = 0;
};
LecturaPdf leePdf(const QByteArray &pdf, const QString &clave = {});

} // namespace cardo
