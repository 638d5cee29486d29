#pragma once

#include "foundation/enumeraciones.h"
#include "session/ini_file.h"

#include <QColor>
#include <QString>

namespace cardo {

// The export options file "3Formatos.INI": one section per output format, named by the
// format's list text, read under the section of the format in use. It lives in the user's
// configuration folder (mode 0600); a missing file or key reads as its default, and the file is
// made by the first write. Passwords are kept scrambled (cifraClave).
class ExportIniFile final : public IniFile
{
public:
    // The file in the user's configuration folder.
    ExportIniFile();
    explicit ExportIniFile(const QString &archivo);

    static QString rutaDefault();

    TipoFormato formato() const { return m_formato; }
    void setFormato(TipoFormato formato);
    const QString &descripcionFormato() const { return m_seccion; }

    QString leeTexto(const QString &ident, const QString &defecto) const;
    void escribeTexto(const QString &ident, const QString &valor);
    bool leeLogico(const QString &ident, bool defecto) const;
    void escribeLogico(const QString &ident, bool valor);
    int leeEntero(const QString &ident, int defecto) const;
    void escribeEntero(const QString &ident, int valor);
    // A scrambled text, plain; an empty stored value gives the empty text.
    QString leeClave(const QString &ident) const;
    void escribeClave(const QString &ident, const QString &valor);

private:
    TipoFormato m_formato = TipoFormato::tfImpresora;
    QString m_seccion;
};

// The page navigator of an HTML export written one file per page: links to the first, previous,
// next and last pages.
struct NavegadorHtml final
{
    bool mostrar = true;            // "Show Navigator"
    QColor fondo = Qt::white;       // "Color BackGround"
    QColor fondoEncima = Qt::blue;  // "Color BackGround Hover"
    QColor textoEncima = Qt::white; // "Color ForeGround Hover"
    QString fuente = QStringLiteral("Wingdings");
    QColor colorFuente = QColor(0, 0, 128);
    int tamanoFuente = 14;
    bool negrita = false, cursiva = false, subrayado = false, tachado = false;
    int tipo = 0;        // 0 fitted to the screen, 1 to the page
    int orientacion = 0; // 0 horizontal, 1 vertical
    int posicion = 0;    // 0 top left ... 8 bottom right, by rows
    bool ligasTexto = true;
    QString textos[4]; // first, previous, next, last
    QString graficos[4];
};

// A colour of the options file: 24 bits, blue in the high byte and red in the low one.
QColor colorDeOpciones(int valor);

// The options of one export, read from the file under the format's section with their defaults.
struct OpcionesExportacion final
{
    QString paginas;         // "Pages To Render": empty for all, else "1,3,5-12"
    bool renderTexto = true; // "Render Text"
    bool renderFiguras = true;
    bool renderImagenes = true;
    bool archivoUnico = true; // "Single File" (HTML, XHTML, TXT)
    bool lineasFinPagina = true;
    bool saltosPagina = true; // "Insert Page Breaks" (TXT)
    NavegadorHtml navegador;
    bool optimizaIE = true; // "Optimize for IE": the pages are plain HTML either way
    // Spreadsheets.
    int espacioColumnas = 0;   // "Column Spacing": empty columns between columns
    int espacioRenglones = -1; // "Row Spacing": below 1, no empty rows between rows
    double escalaX = 1, escalaY = 1;
    int referencia = 0;
    bool formatoCeldas = false;    // "Auto Format Cells": numbers keep the look of their text
    bool margenesPagina = false;   // XLSX: the sheet keeps the page's margins
    bool lineasCuadricula = false; // XLSX: the grid lines are printed
    int paginasPorHoja = 0;        // XLSX: 0 every page in one sheet
    // RTF.
    bool graficosBinarios = true; // "Graphic Data In Binary"
    int codificacionRtf = 0;      // "Document Enconding Type": 0 exact position, 1 easy to edit
    // Filled by the export engine: the file name without folder, suffix or extension, and the
    // extension, for the links between the files of one export.
    QString nombreBase;
    QString extension;
    // PDF.
    bool compresion = true;
    int nivelCompresion = 2;
    bool cifrado = false;
    int nivelCifrado = 0; // 0 40 bits, 1 128 bits (AES)
    QString claveDueno;
    QString claveUsuario;
    int permisos =
        1 | 2 |
        4; // copy, modify, print, annotation 8, forms 16, accessibility 32, assembly 64, high print 128
    int disposicionPagina = 0;
    int modoPagina = 0;
    bool ocultaMenu = false;
    bool ocultaBarra = false;
    bool ocultaVentana = false;
    int efectoTransicion = 0; // "Page Transition Effect": 0 none, 1 to 16
    int duracionTransicion = 0;
    // Read for the options dialog; the PDF writer always embeds subsets of Unicode fonts.
    int codificacionFuente = 0;
    int fuentesTrueType = 0;
    bool ligasActivas = true; // "Active Links" (HTML, RTF, PDF): reports hold no links yet

    static OpcionesExportacion lee(ExportIniFile &ini, TipoFormato formato);
};

// The pages (0-based) of a count of pages that a "Pages To Render" text names; an empty text
// names all. A part that is not a page number or range raises a clear Error.
std::vector<int> paginasARenderizar(const QString &texto, int cuantas);

// The same text as a test of one page (numbered from 1) at a time, for a report whose count of
// pages is not known yet. The constructor raises the same Error on a text that is not valid.
class PaginasElegidas final
{
public:
    explicit PaginasElegidas(const QString &texto);
    bool incluye(int numero) const;

private:
    bool m_todas = true;
    std::vector<std::pair<int, int>> m_rangos;
};

} // namespace cardo
