#pragma once

#include "foundation/listas_fijas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
class QWidget;

namespace cardo {

// Routines over controls that the screens and wizards share.

// How a file dialog is to be shown. The filter is the system's form: pairs of a description and a
// pattern separated by vertical bars ("Texto|*.txt|Todos|*.*").
struct DialogoArchivo final
{
    QString titulo;
    QString filtro;
    QString extensionDefault; // added to a name typed without one
    QString carpeta;          // where the dialog starts
    QString archivo;          // the name it starts on, without its folder
    bool guardar = false;     // a dialog to save a file (the chosen file need not exist)
};

// Sets the dialog's default extension; when its filter is blank, sets it to extension, "|*.",
// extension and "|Todos|*.*"; starts it on the folder and file name of archivo. Returns the file
// the user chose, or archivo when the dialog was cancelled.
QString abreDialogoArchivo(DialogoArchivo &dialogo, const QString &archivo, const QString &extension);
// The same dialog, but std::nullopt when it was cancelled (for callers that must then do nothing).
std::optional<QString> eligeDialogoArchivo(DialogoArchivo &dialogo, const QString &archivo,
                                           const QString &extension);

// The system's filter as the name filters of a Qt file dialog: "Texto (*.txt)", "Todos (*.*)".
// A description without its pattern is left out.
QStringList filtrosDialogoQt(const QString &filtro);

// Test seam: while a runner is installed, abreDialogoArchivo calls it in place of showing a
// QFileDialog; it gives the chosen file or std::nullopt for a cancelled dialog. An empty
// function returns to the real dialog.
using EjecutorDialogoArchivo = std::function<std::optional<QString>(const DialogoArchivo &)>;
void instalaEjecutorDialogoArchivo(EjecutorDialogoArchivo ejecutor);

// A check-list box holding the texts of a fixed list (checkable items of a QListWidget): the code
// of item i is i plus the list's first code.
// The comma list, without blanks, of the codes of the checked items.
QString listaChecksMarcados(const QListWidget &lista, ListasFijas listaFija);
// Checks exactly the items whose code is in the comma list codigos (blanks around the codes are
// ignored) and unchecks the rest.
void marcaListaChecks(QListWidget &lista, const QString &codigos, ListasFijas listaFija);

// Enables or disables every direct child widget of the container.
void habilitaControles(QWidget &contenedor, bool habilitar);
// Enables or disables the control and its label (which may be null), unless the control has been
// hidden: a hidden control is left as it is.
void habilitaControlYEtiqueta(QWidget &control, QWidget *etiqueta, bool habilitar);

// pixeles × the screen's logical dots per inch / 96, truncated; the pixels unchanged when there is
// no screen.
int escalaPixeles(int pixeles);
// The same for a given resolution; a resolution that is not positive leaves the pixels unchanged.
int escalaPixeles(int pixeles, double puntosPorPulgada);

// Replaces the items of the combo by the percentage choices "Ninguna", "20", "25" and "30"; each
// item's data is its value (0 for "Ninguna").
void llenaOpcionesPorcentaje(QComboBox &combo);

} // namespace cardo
