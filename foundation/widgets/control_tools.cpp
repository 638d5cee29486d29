/*
 * Gathers helpers for file dialogs, checkable lists, enabling controls, pixel scaling and a
 * percentage combo. The file functions form a chain: abreDialogoArchivo calls eligeDialogoArchivo,
 * which fills in the DialogoArchivo and hands it to the installed runner or, without one, to a
 * QFileDialog. The runner is shared by the whole program. The two checklist functions mirror each
 * other, both taking a row's code as its position plus the list's first code.
 */
#include "foundation/widgets/control_tools.h"

#include "foundation/client_tools.h"
#include "foundation/text_utils.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include <cmath>
#include <limits>

namespace cardo {

static EjecutorDialogoArchivo &controlToolsDialogRunner()
{
    static EjecutorDialogoArchivo runner;
    return runner;
}

void instalaEjecutorDialogoArchivo(EjecutorDialogoArchivo ejecutor)
{
    // Installing an empty function brings the QFileDialog back, since eligeDialogoArchivo tests
    // the runner before calling it.
    controlToolsDialogRunner() = std::move(ejecutor);
}

QStringList filtrosDialogoQt(const QString &filtro)
{
    const QStringList parts = filtro.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        // A description that already ends with its patterns ("Archivos SUA (*.sua)") keeps them
        // once: the dialog reads the patterns from the last parentheses.
        QString descripcion = parts[i].trimmed();
        const qsizetype abre = descripcion.lastIndexOf(QLatin1Char('('));
        if (abre >= 0 && descripcion.endsWith(QLatin1Char(')'))) {
            QString propios = descripcion.mid(abre + 1, descripcion.size() - abre - 2);
            propios.replace(QLatin1Char(';'), QLatin1Char(' '));
            // Only parentheses that repeat the patterns are replaced; "Datos (viejos)|*.dat" keeps
            // its own and becomes "Datos (viejos) (*.dat)".
            if (propios.simplified() == patterns) {
                filters.append(descripcion.left(abre).trimmed() + QStringLiteral(" (") + patterns +
                               QLatin1Char(')'));
                continue;
            }
        }
        filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

static std::optional<QString> controlToolsRunFileDialog(const DialogoArchivo &dialogo)
{
    QFileDialog dialog(QApplication::activeWindow(), dialogo.titulo, dialogo.carpeta);
    dialog.setAcceptMode(dialogo.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(dialogo.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(dialogo.extensionDefault);
    const QStringList filters = filtrosDialogoQt(dialogo.filtro);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!dialogo.archivo.isEmpty()) {
        dialog.selectFile(dialogo.archivo);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

QString abreDialogoArchivo(DialogoArchivo &dialogo, const QString &archivo, const QString &extension)
{
    // Cancelling gives archivo back, so a caller that must tell a cancel from choosing the same
    // file needs eligeDialogoArchivo.
    return eligeDialogoArchivo(dialogo, archivo, extension).value_or(archivo);
}

std::optional<QString> eligeDialogoArchivo(DialogoArchivo &dialogo, const QString &archivo,
                                           const QString &extension)
{
    dialogo.extensionDefault = extension;
    if (textoVacio(dialogo.filtro)) {
        dialogo.filtro = extension + QStringLiteral("|*.") + extension + QStringLiteral("|Todos|*.*");
    }
    const QFileInfo info(archivo);
    dialogo.archivo = archivo.isEmpty() ? QString() : info.fileName();
    dialogo.carpeta = archivo.isEmpty() ? QString() : info.path();
    const EjecutorDialogoArchivo &runner = controlToolsDialogRunner();
    return runner ? runner(dialogo) : controlToolsRunFileDialog(dialogo);
}

QString listaChecksMarcados(const QListWidget &lista, ListasFijas listaFija)
{
    const int first = primerCodigoLista(listaFija);
    QStringList codes;
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.item(i)->checkState() == Qt::Checked) {
            // With a first code of 1, checked rows 0 and 2 give "1,3". The sum is made in 64 bits
            // so that it cannot overflow an int.
            codes.append(QString::number(qint64(i) + first));
        }
    }
    return codes.join(QLatin1Char(','));
}

void marcaListaChecks(QListWidget &lista, const QString &codigos, ListasFijas listaFija)
{
    const int first = primerCodigoLista(listaFija);
    QString list = codigos;
    list.remove(QLatin1Char(' '));
    // Commas at both ends let each code be sought as a whole item: ",2," is not found in ",1,12,",
    // while a bare "2" would be. Blanks are removed first so that "1, 12" matches as well.
    list = QLatin1Char(',') + list + QLatin1Char(',');
    for (int i = 0; i < lista.count(); ++i) {
        const QString code = QLatin1Char(',') + QString::number(qint64(i) + first) + QLatin1Char(',');
        // Each row is set either way, so marks left from an earlier list are cleared.
        lista.item(i)->setCheckState(list.contains(code) ? Qt::Checked : Qt::Unchecked);
    }
}

void habilitaControles(QWidget &contenedor, bool habilitar)
{
    // Direct children are enough, because Qt disables whatever lies inside a disabled widget. The
    // container's own state is not changed.
    const QList<QWidget *> children = contenedor.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->setEnabled(habilitar);
    }
}

void habilitaControlYEtiqueta(QWidget &control, QWidget *etiqueta, bool habilitar)
{
    // isHidden is true for a control hidden explicitly, not for one whose window has yet to be
    // shown, so a form can be set up before it appears.
    if (control.isHidden()) {
        return;
    }
    control.setEnabled(habilitar);
    if (etiqueta != nullptr) {
        etiqueta->setEnabled(habilitar);
    }
}

int escalaPixeles(int pixeles, double puntosPorPulgada)
{
    // The negated comparison also catches NaN; infinity needs the second test.
    if (!(puntosPorPulgada > 0.0) || !std::isfinite(puntosPorPulgada)) {
        return pixeles;
    }
    // 96 dots per inch is the scale of 1. At 120, 10 pixels give 12.5 and become 12, and -10
    // becomes -12, as trunc cuts toward zero.
    const double scaled = std::trunc(double(pixeles) * puntosPorPulgada / 96.0);
    // The limits are applied before the cast, since converting a double outside the range of int
    // is undefined.
    if (scaled >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (scaled <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return int(scaled);
}

int escalaPixeles(int pixeles)
{
    // The cast gives null when there is no application or only a QCoreApplication; the pixels then
    // come back unscaled.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) {
        return pixeles;
    }
    return escalaPixeles(pixeles, screen->logicalDotsPerInch());
}

void llenaOpcionesPorcentaje(QComboBox &combo)
{
    combo.clear();
    const QStringList choices = opcionesPorcentaje();
    // Paired with opcionesPorcentaje by position, so both lists must keep the same length and
    // order. The number travels as the item's data.
    const int values[] = {0, 20, 25, 30};
    for (qsizetype i = 0; i < choices.size(); ++i) {
        combo.addItem(choices[i], values[i]);
    }
}

} // namespace cardo
