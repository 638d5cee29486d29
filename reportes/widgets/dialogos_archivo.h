#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

#include <functional>

namespace cardo {

// The file dialogs of the report editors: templates, text files, Word documents, Excel books and
// export files. Filters are given as "text|mask|text|mask|..." pairs.

// What a dialog is asked to show, and what the user did.
struct PedidoArchivo final
{
    bool guardar = false;
    QString carpeta;
    QString nombre; // the file name the dialog starts with
    QString extension;
    QString filtro;
    int indiceFiltro = 1; // 1-based
};
struct RespuestaArchivo final
{
    bool aceptado = false;
    QString nombre; // full name
    int indiceFiltro = 1;
};

// Test seam: while set, the dialogs ask it instead of opening a window.
void setDialogoArchivoPrueba(std::function<RespuestaArchivo(const PedidoArchivo &)> prueba);

// The template (".QR2") dialog, starting in the templates folder (or the name's own folder); the
// chosen name is kept without folder when it is in the templates folder. Cancel keeps the old name.
QString escogePlantilla(const QString &nombre, const QString &dirPlantillas);
// Open dialogs starting in the name's folder (or the user's documents); true when confirmed.
bool escogeArchivoTexto(QString &nombre);
// The open dialog with one extension and filter.
bool escogeArchivoAbre(QString &nombre, const QString &extension, const QString &filtro);
bool escogeDocumentoWord(QString &nombre);
bool escogeLibroExcel(QString &nombre);
// The save dialog in the templates folder; whatever the user does, the dialog's file name (only
// the name when in the templates folder); indice returns the chosen filter.
QString dialogoGuardaArchivo(const QString &nombre, const QString &extension, const QString &filtro,
                             int &indice, const QString &dirPlantillas);
QString escogeArchivoExportaForma(const QString &nombre, int indice, const QString &dirPlantillas);
bool escogeArchivoFormato(QString &nombre, TipoFormato tipo, const QString &dirPlantillas);
// Text formats open the text dialog, the others the list-report save dialog.
bool escogeArchivoExportacion(QString &nombre, TipoFormato tipo, const QString &dirPlantillas);
// The save dialog starting at the name (its folder and file), with one filter; true and the
// chosen full name when confirmed.
bool escogeArchivoGuarda(QString &nombre, const QString &extension, const QString &filtro);
// The save dialog in the user's documents proposing the name, with several filters starting at
// indice; true, the chosen full name and the chosen filter (1-based) when confirmed.
bool escogeArchivoGuardaFiltro(QString &nombre, const QString &filtro, int &indice);

} // namespace cardo
