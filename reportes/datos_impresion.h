#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

namespace cardo {

// The options of spreadsheet output.
struct ExcelOpciones final
{
    int col = 0;
    int row = 0;
    QString hoja;
    bool refrescar = false;
};

// How one report run is delivered: the format, the printer, copies and pages, the template file,
// the export file and the format options. Copied whole by the report forms.
struct DatosImpresion final
{
    static constexpr int kMaxSeparador = 255;

    TipoFormato tipo = TipoFormato::tfImpresora;
    int impresora = -1; // a position among the installed printers; below 0 none chosen
    int copias = 1;     // below 1 prints one copy
    int pagInicial = 0;
    int pagFinal = 0;
    QString archivo;     // the report template
    QString exportacion; // the file an export writes
    QString separador;   // at most kMaxSeparador characters
    QString grafica;
    ExcelOpciones excelOpciones;
    bool imprimirAmbosLados = false;

    int copiasEfectivas() const { return copias < 1 ? 1 : copias; }
    void setSeparador(const QString &texto) { separador = texto.left(kMaxSeparador); }
};

} // namespace cardo
