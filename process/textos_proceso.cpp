/*
 * Writes the texts of certain processes to files and opens them with the desktop's program. A
 * review goes to a file named by the caller and opens only after a question, while a log goes to a
 * file chosen by process number and opens at once. Both paths save first, so the program finds the
 * new content.
 */
#include "process/textos_proceso.h"

#include "foundation/error.h"
#include "foundation/shell_tools.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"

#include <QFileInfo>

namespace cardo {

namespace {

struct TextosBitacora
{
    int proceso;
    const char *patron;
};

// %1 takes the folder exactly as given. For process 91, "C:\Temp\" gives
// "C:\Temp\ActualizarTarjeta.log", while "C:\Temp" would give "C:\TempActualizarTarjeta.log".
const TextosBitacora kTextosBitacoras[] = {
    {91, "%1ActualizarTarjeta.log"},
    {224, "%1ActualizarGafete.log"},
    {225, "%1ActualizarTarjetaB2.log"},
    {180, "%1ImportaTerminales.log"},
};

} // namespace

QString TextosProceso::guardaRevisionStps(const OleVariant &cargo, const QString &archivo,
                                          const Confirma &confirma)
{
    if (archivo.trimmed().isEmpty()) {
        throw Error(QStringLiteral("No se encontró el parámetro 'Archivo'"));
    }
    ExportaProcesos::guardaTexto(archivo, cargo.at(1).toString());
    const QFileInfo info(archivo);
    const QString texto = QStringLiteral("El archivo '%1'").arg(info.fileName()) +
                          QString::fromUtf8(" fué Creado con Éxito.") + QStringLiteral("\r\n") +
                          QStringLiteral("¿Desea verlo?");
    // The callback is tested first because calling an empty std::function throws. A No still
    // leaves the saved file in place.
    if (confirma && confirma(QString::fromUtf8("Revisión de Datos para STPS"), texto)) {
        ejecutaArchivo(info.absoluteFilePath(), QString(), info.absolutePath(), kMostrarDefault);
    }
    return QString();
}

QString TextosProceso::archivoBitacora(int proceso, const QString &carpeta)
{
    for (const TextosBitacora &bitacora : kTextosBitacoras) {
        if (bitacora.proceso == proceso) {
            return QString::fromLatin1(bitacora.patron).arg(carpeta);
        }
    }
    return QString();
}

QString TextosProceso::guardaBitacoraProceso(int proceso, const QString &texto, const QString &carpeta)
{
    const QString archivo = archivoBitacora(proceso, carpeta);
    // A process outside the table leaves here, before anything is written or opened.
    if (archivo.isEmpty()) {
        return QString();
    }
    ExportaProcesos::guardaTexto(archivo, texto);
    const QFileInfo info(archivo);
    ejecutaArchivo(info.absoluteFilePath(), QString(), info.absolutePath(), kMostrarDefault);
    return QString();
}

} // namespace cardo
