/*
 * Offers the file pickers of the report editors, all built on one request and answer pair. Each
 * picker fills a PedidoArchivo, and daMuestra answers it, either through the installed test
 * function or with a real QFileDialog. Pickers that go through daPide start at the current name's
 * own folder, while the others set the starting folder themselves. Filter indexes count from 1 in
 * requests and answers.
 */
#include "reportes/widgets/dialogos_archivo.h"

#include "foundation/widgets/control_tools.h"
#include "reportes/archivos_reporte.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace cardo {

namespace {

// Holds the test function for the whole process. Being a local static, it exists from its first
// use, whatever the order in which other statics are built; the reference lets the setter replace
// it.
std::function<RespuestaArchivo(const PedidoArchivo &)> &daPrueba()
{
    static std::function<RespuestaArchivo(const PedidoArchivo &)> prueba;
    return prueba;
}

RespuestaArchivo daMuestra(const PedidoArchivo &pedido)
{
    // With a test function set no window is created, so its answer must supply all that the dialog
    // would: acceptance, full name and filter index.
    if (daPrueba()) {
        return daPrueba()(pedido);
    }
    QFileDialog dialogo(QApplication::activeWindow());
    dialogo.setAcceptMode(pedido.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(pedido.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDirectory(pedido.carpeta);
    dialogo.selectFile(pedido.nombre);
    dialogo.setDefaultSuffix(pedido.extension);
    const QStringList filtros = filtrosDialogoQt(pedido.filtro);
    dialogo.setNameFilters(filtros);
    // The request counts from 1 and the list from 0: index 2 selects filtros.at(1). An index out
    // of range leaves the dialog's own initial filter.
    if (pedido.indiceFiltro >= 1 && pedido.indiceFiltro <= filtros.size()) {
        dialogo.selectNameFilter(filtros.at(pedido.indiceFiltro - 1));
    }
    RespuestaArchivo respuesta;
    // exec() must run first, since the selection is final only once the dialog has closed. An
    // accepted dialog with no file counts as cancelled.
    respuesta.aceptado = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    respuesta.nombre = respuesta.aceptado ? dialogo.selectedFiles().constFirst() : QString();
    // Filled in on cancel too. indexOf gives -1 for a filter that is not in the list, which
    // becomes 0 here.
    respuesta.indiceFiltro = int(filtros.indexOf(dialogo.selectedNameFilter())) + 1;
    return respuesta;
}

// The dialog starting at the name's folder and file (the user's documents without a name); the
// chosen full name on confirm.
bool daPide(PedidoArchivo pedido, QString &nombre)
{
    if (nombre.isEmpty()) {
        pedido.carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    } else {
        // A name without a folder gives ".", the current directory, and not the user's documents.
        pedido.carpeta = QFileInfo(nombre).path();
        pedido.nombre = QFileInfo(nombre).fileName();
    }
    const RespuestaArchivo respuesta = daMuestra(pedido);
    // On cancel the caller's name stays as it was.
    if (respuesta.aceptado) {
        nombre = respuesta.nombre;
    }
    return respuesta.aceptado;
}

// Leaves guardar false, so the dialog opens files. The filter is read as UTF-8, the extension as
// Latin-1.
bool daAbre(QString &nombre, const char *extension, const char *filtro)
{
    PedidoArchivo pedido;
    pedido.extension = QString::fromLatin1(extension);
    pedido.filtro = QString::fromUtf8(filtro);
    return daPide(pedido, nombre);
}

} // namespace

// An empty function brings the real dialogs back, because daMuestra tests for one before calling
// it.
void setDialogoArchivoPrueba(std::function<RespuestaArchivo(const PedidoArchivo &)> prueba)
{
    daPrueba() = std::move(prueba);
}

QString escogePlantilla(const QString &nombre, const QString &dirPlantillas)
{
    PedidoArchivo pedido;
    pedido.extension = QStringLiteral("QR2");
    pedido.filtro = QStringLiteral("Plantillas (*.QR2)|*.QR2|Todos (*.*)|*.*");
    pedido.carpeta = getDirPlantillas(dirPlantillas);
    pedido.nombre = nombre;
    // The native separator is tested as well as "/", which matters on Windows, where a stored name
    // may use backslashes. A name with a folder overrides the templates folder set above.
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QDir::separator())) {
        pedido.carpeta = QFileInfo(nombre).path();
        pedido.nombre = QFileInfo(nombre).fileName();
    }
    const RespuestaArchivo respuesta = daMuestra(pedido);
    // Only a newly chosen name is made relative to the templates folder; on cancel the old one
    // returns untouched.
    return respuesta.aceptado ? nombreRelativoPlantillas(respuesta.nombre, dirPlantillas) : nombre;
}

bool escogeArchivoTexto(QString &nombre)
{
    return daAbre(nombre, "TXT", "Archivos Texto (*.TXT)|*.TXT|Todos (*.*)|*.*");
}

bool escogeArchivoAbre(QString &nombre, const QString &extension, const QString &filtro)
{
    PedidoArchivo pedido;
    pedido.extension = extension;
    pedido.filtro = filtro;
    return daPide(pedido, nombre);
}

bool escogeDocumentoWord(QString &nombre)
{
    // The merge fills .docx templates only: .doc and .rtf files are not offered.
    return daAbre(nombre, "docx", "Documentos - Microsoft Word (*.docx)|*.docx|Todos (*.*)|*.*");
}

bool escogeLibroExcel(QString &nombre)
{
    return daAbre(
        nombre, "XLSX",
        "Todos los Documentos - Microsoft Excel (*.XLSX)|*.XLSX|*.XLS|*.XLS*|*.XL*|*.XLT|*.XLW|*.XLA|"
        "*.XLC|*.XLM|Todos (*.*)|*.*");
}

QString dialogoGuardaArchivo(const QString &nombre, const QString &extension, const QString &filtro,
                             int &indice, const QString &dirPlantillas)
{
    PedidoArchivo pedido;
    pedido.guardar = true;
    pedido.extension = extension;
    pedido.filtro = filtro;
    pedido.indiceFiltro = indice;
    pedido.carpeta = getDirPlantillas(dirPlantillas);
    pedido.nombre = nombre;
    const RespuestaArchivo respuesta = daMuestra(pedido);
    // The index is replaced even on cancel, with the filter that was showing when the dialog
    // closed.
    indice = respuesta.indiceFiltro;
    // On cancel the proposed file name is placed in the templates folder and any folder it had is
    // dropped. The result therefore does not tell the caller whether the user confirmed.
    const QString elegido =
        respuesta.aceptado ? respuesta.nombre : QDir(pedido.carpeta).filePath(QFileInfo(nombre).fileName());
    return nombreRelativoPlantillas(elegido, dirPlantillas);
}

// Name and index change together and only on confirm, unlike in dialogoGuardaArchivo. No extension
// is requested, so Qt adds none to a name typed without one.
bool escogeArchivoGuardaFiltro(QString &nombre, const QString &filtro, int &indice)
{
    PedidoArchivo pedido;
    pedido.guardar = true;
    pedido.filtro = filtro;
    pedido.indiceFiltro = indice;
    pedido.carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    pedido.nombre = nombre;
    const RespuestaArchivo respuesta = daMuestra(pedido);
    if (!respuesta.aceptado) {
        return false;
    }
    nombre = respuesta.nombre;
    indice = respuesta.indiceFiltro;
    return true;
}

QString escogeArchivoExportaForma(const QString &nombre, int indice, const QString &dirPlantillas)
{
    // A local copy receives the filter chosen in the dialog; the caller gets only the name.
    int elegido = indice;
    return dialogoGuardaArchivo(nombre, QFileInfo(nombre).suffix(), filtroFormatosForma(), elegido,
                                dirPlantillas);
}

bool escogeArchivoFormato(QString &nombre, TipoFormato tipo, const QString &dirPlantillas)
{
    PedidoArchivo pedido;
    pedido.guardar = true;
    // The default extension follows the current name: "lista.pdf" proposes pdf, and a name without
    // a suffix proposes none.
    pedido.extension = QFileInfo(nombre).suffix();
    pedido.filtro = filtroFormatosListado();
    pedido.indiceFiltro = indiceFiltroFormato(tipo);
    pedido.carpeta = getDirPlantillas(dirPlantillas);
    pedido.nombre = nombre;
    const RespuestaArchivo respuesta = daMuestra(pedido);
    if (respuesta.aceptado) {
        nombre = nombreRelativoPlantillas(respuesta.nombre, dirPlantillas);
    }
    return respuesta.aceptado;
}

bool escogeArchivoExportacion(QString &nombre, TipoFormato tipo, const QString &dirPlantillas)
{
    // The two branches return different kinds of name: the text dialog gives the full path, while
    // the format dialog passes it through nombreRelativoPlantillas.
    if (tipo == TipoFormato::tfASCIIFijo || tipo == TipoFormato::tfASCIIDel || tipo == TipoFormato::tfCSV ||
        tipo == TipoFormato::tfTXT) {
        return escogeArchivoTexto(nombre);
    }
    return escogeArchivoFormato(nombre, tipo, dirPlantillas);
}

bool escogeArchivoGuarda(QString &nombre, const QString &extension, const QString &filtro)
{
    PedidoArchivo pedido;
    pedido.guardar = true;
    pedido.extension = extension;
    pedido.filtro = filtro;
    return daPide(pedido, nombre);
}

} // namespace cardo
