/*
 * Supplies the format lists for choosing an export file and settles the final names of template
 * and export files. One table links each format's text, mask and type, and its row order is a
 * contract: the filter builders walk it and formatoFormaToTipo reads it by position. The two
 * verifica functions complete a partial name with folder and extension, and report a missing file
 * or folder through mensaje while still returning the name, leaving the decision to the caller.
 */
#include "reportes/archivos_reporte.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"

#include <QDir>
#include <QFileInfo>

namespace cardo {

namespace {

// The position of a row is its filter index, so inserting or moving a row shifts the meaning of
// the later indexes. The texts are UTF-8 and must be read with fromUtf8.
struct ArFormato
{
    const char *texto;
    const char *mascara;
    TipoFormato tipo;
};

// The form-report formats by filter index; 0 is the printer.
const ArFormato kArFormatosForma[] = {
    {"", "", TipoFormato::tfImpresora},
    {"HTML (Páginas Internet)", "*.HTML", TipoFormato::tfHTML},
    {"QRP  (Tipo Preliminar)", "*.QRP", TipoFormato::tfQRP},
    {"TXT  (Archivos Texto)", "*.TXT", TipoFormato::tfTXT},
    {"XLSX (Excel - Hoja de Cálculo)", "*.XLSX", TipoFormato::tfXLS},
    {"RTF  (Texto Enriquecido)", "*.RTF", TipoFormato::tfRTF},
    {"WMF  (Archivos MetaData)", "*.WMF", TipoFormato::tfWMF},
    {"PDF  (Documento de Acrobat)", "*.PDF", TipoFormato::tfPDF},
    {"BMP  (Imagen - Bitmap)", "*.BMP", TipoFormato::tfBMP},
    {"TIF  (Imagen - Tagged Image File)", "*.TIF", TipoFormato::tfTIF},
    {"PNG  (Imagen - Portable Network Graphics)", "*.PNG", TipoFormato::tfPNG},
    {"JPEG (Imagen - JPEG File Interchange Format)", " *.JPG", TipoFormato::tfJPEG},
    {"EMF  (Imagen - Enhanced Metafiles)", "*.EMF", TipoFormato::tfEMF},
    {"SVG  (Scalable Vector Graphics)", "*.SVG", TipoFormato::tfSVG},
    {"HTM  (Extended HyperText Markup Language)", "*.HTM", TipoFormato::tfHTM},
    {"WB1  (Quattro Pro para Windows)", "*.WB1", TipoFormato::tfWB1},
    {"WK2  (Lotus 1-2-3)", "*.WK2", TipoFormato::tfWK2},
    {"DIF  (Excel - Data Interchange Format)", "*.DIF", TipoFormato::tfDIF},
    {"SLK  (Excel - Symbolic Link)", "*.SLK", TipoFormato::tfSLK},
};

// Each pair ends in its own bar, so pairs can be joined by plain concatenation: "A|*.A|" followed
// by "B|*.B|".
QString arPar(const char *texto, const char *mascara)
{
    return QString::fromUtf8(texto) + QLatin1Char('|') + QString::fromUtf8(mascara) + QLatin1Char('|');
}

QString arSeparador()
{
    return QString(QDir::separator());
}

// Qt accepts "/" on every platform, so it counts as a folder mark even where the native separator
// differs.
bool arTieneCarpeta(const QString &nombre)
{
    return nombre.contains(QDir::separator()) || nombre.contains(QLatin1Char('/'));
}

// Works on the text alone, without needing the file to exist. A bare name yields the current
// folder, "." plus the separator.
QString arCarpetaDe(const QString &nombre)
{
    const QString carpeta = QFileInfo(nombre).path();
    return carpeta.endsWith(arSeparador()) ? carpeta : carpeta + arSeparador();
}

} // namespace

// An empty folder stays empty; adding a separator would turn a relative name into one at the root.
QString getDirPlantillas(const QString &carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(arSeparador())) {
        return carpeta;
    }
    return carpeta + arSeparador();
}

TipoFormato formatoFormaToTipo(int indice)
{
    if (indice < 0 || indice >= int(std::size(kArFormatosForma))) {
        throw Error(QString::fromUtf8("El formato %1 de la exportación de formas no existe").arg(indice));
    }
    return kArFormatosForma[indice].tipo;
}

// Starts at 1 because the printer row has no file mask. The n-th pair thus belongs to row n: the
// third is TXT, and formatoFormaToTipo(3) gives tfTXT.
QString filtroFormatosForma()
{
    QString filtro;
    for (std::size_t i = 1; i < std::size(kArFormatosForma); ++i) {
        filtro += arPar(kArFormatosForma[i].texto, kArFormatosForma[i].mascara);
    }
    return filtro;
}

QString filtroFormatosListado()
{
    QString filtro = arPar("HTML (Páginas Internet)", "*.HTML") + arPar("QRP  (Tipo Preliminar)", "*.QRP") +
                     arPar("XLSX (Excel con Presentación)", "*.XLSX") +
                     arPar("RTF  (Texto Enriquecido)", "*.RTF") + arPar("WMF  (Archivos MetaData)", "*.WMF") +
                     arPar("Mail Merge - Microsoft Word", "*.TXT");
    // The six pairs above stand in for rows 1 to 6 with wording of their own. From row 7, PDF, the
    // table is shared, so a row added before it would require changing this start.
    for (std::size_t i = 7; i < std::size(kArFormatosForma); ++i) {
        filtro += arPar(kArFormatosForma[i].texto, kArFormatosForma[i].mascara);
    }
    return filtro + arPar("XLS  (Excel - Hoja de Cálculo)", "*.XLS");
}

// Apart from the two named cases the index follows from the numeric value of the enum, for
// instance 11 gives 7, so reordering TipoFormato changes the result.
int indiceFiltroFormato(TipoFormato tipo)
{
    switch (tipo) {
    case TipoFormato::tfHTML:
        return 1;
    case TipoFormato::tfQRP:
        return 2;
    default:
        return int(tipo) - 4;
    }
}

// Shortens a chosen path to its file name when it lies directly in the template folder, ignoring
// case; verificaPlantilla puts the folder back later. A file in a subfolder keeps its full path.
QString nombreRelativoPlantillas(const QString &elegido, const QString &dirPlantillas)
{
    if (!dirPlantillas.isEmpty() &&
        arCarpetaDe(elegido).toUpper() == getDirPlantillas(dirPlantillas).toUpper()) {
        return QFileInfo(elegido).fileName();
    }
    return elegido;
}

QString verificaPlantilla(const DatosImpresion &datos, const QString &dirPlantillas, bool conArchivos,
                          QString &mensaje)
{
    mensaje.clear();
    const QString carpeta = getDirPlantillas(dirPlantillas);
    QString nombre = datos.archivo.trimmed();
    if (nombre.isEmpty()) {
        // The default template is returned without checking that it exists, and mensaje stays
        // empty.
        return carpeta + QStringLiteral("DEFAULT.QR2");
    }
    // "ventas" becomes "ventas.QR2", while "ventas.v1" already has a suffix and is kept.
    if (QFileInfo(nombre).suffix().isEmpty()) {
        nombre += QStringLiteral(".QR2");
    }
    if (!arTieneCarpeta(nombre)) {
        nombre = carpeta + nombre;
    }
    // These formats skip the existence check, so a missing template raises no question for them.
    const bool sinPlantilla = datos.tipo == TipoFormato::tfASCIIFijo ||
                              datos.tipo == TipoFormato::tfASCIIDel || datos.tipo == TipoFormato::tfCSV ||
                              datos.tipo == TipoFormato::tfMailMerge ||
                              datos.tipo == TipoFormato::tfMailMergeXLS;
    if (!sinPlantilla && conArchivos && !QFileInfo::exists(nombre)) {
        mensaje = QStringLiteral("La Plantilla \"") + nombre +
                  QString::fromUtf8("\" no Existe, ¿Desea que el Listado se Genere sin Plantilla?");
    }
    return nombre;
}

QString verificaArchivoExportacion(const DatosImpresion &datos, const QString &extensionDefault,
                                   const QString &dirPlantillas, QString &mensaje)
{
    mensaje.clear();
    if (datos.tipo == TipoFormato::tfImpresora) {
        return {};
    }
    QString nombre = datos.exportacion.trimmed();
    // Covers both an empty name and one that ends in a folder: "salidas/" becomes
    // "salidas/Reporte".
    if (QFileInfo(nombre).fileName().isEmpty()) {
        nombre += QStringLiteral("Reporte");
    }
    const QFileInfo info(nombre);
    // HTML and PDF force their extension, others only fill in a missing one. With tfPDF and "pdf"
    // in the list, "Ventas.txt" is cut to 10 - 3 - 1 = 6 characters and becomes "Ventas.pdf".
    // extensionDefault serves when the list has no entry.
    if (datos.tipo == TipoFormato::tfHTML || datos.tipo == TipoFormato::tfPDF || info.suffix().isEmpty()) {
        const QString ext = obtieneElemento(ListasFijas::lfExtFormato, int(datos.tipo));
        const QString base =
            info.suffix().isEmpty() ? nombre : nombre.left(nombre.size() - info.suffix().size() - 1);
        nombre = base + QLatin1Char('.') + (ext.isEmpty() ? extensionDefault : ext);
    }
    // A bare name lands in the template folder. This must precede the folder check below, which
    // tests the final location and does not create it.
    if (!arTieneCarpeta(nombre)) {
        nombre = getDirPlantillas(dirPlantillas) + nombre;
    }
    const QString carpeta = arCarpetaDe(nombre);
    if (!QFileInfo(carpeta).isDir()) {
        mensaje = QStringLiteral("El Directorio : ") + carpeta + QStringLiteral(" No Existe");
    }
    return nombre;
}

} // namespace cardo
