#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/xml_data_set.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace cardo {

namespace {

const char *const kExcVista = "V_CONCEPAU";
const char *const kExcTitulo = "Exportar conceptos - ";
const char *const kExcSinDirectorio = "Directorio indicado no existe";
const char *const kExcYaExiste = "Archivo %1 ya existe\r\n¿Desea remplazarlo? ";
const char *const kExcExportado = "Archivo: %1 exportado con éxito";

QString excParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? QString() : p.at(i).value.toString();
}

} // namespace

bool DmSistema::validaDirectorio(const VelaParams &parametros)
{
    const QString archivo = excParametro(parametros, "Archivo");
    if (!archivo.trimmed().isEmpty() && QFileInfo(archivo).absoluteDir().exists()) {
        return true;
    }
    if (DataSetDialogs *cajas = DataSetDialogs::current()) {
        cajas->dialogoAdvertencia(QStringLiteral("A"), QString::fromUtf8(kExcSinDirectorio));
    }
    return false;
}

void DmSistema::escribeBitacora(const QString &mensaje, const QString &detalle, int tipo)
{
    VelaParams p;
    p.addString(QStringLiteral("Titulo"), QString::fromUtf8(kExcTitulo) + mensaje);
    p.addString(QStringLiteral("Descripcion"), detalle);
    APIClienteTimbradoSistema::getSingleton().crearBitacora(contexto().empresa(), tipo, p.varValues());
}

bool DmSistema::exportarConceptosAutorizados(const VelaParams &parametros)
{
    const QString archivo = excParametro(parametros, "Archivo");
    const QString titulo = excParametro(parametros, "Titulo");
    if (!validaDirectorio(parametros)) {
        return false;
    }
    DataSetDialogs *cajas = DataSetDialogs::current();
    if (QFileInfo::exists(archivo)) {
        const QString pregunta =
            QString::fromUtf8(kExcYaExiste).arg(QLatin1String(kExcVista) + QStringLiteral(".xml"));
        if (cajas == nullptr || !cajas->dialogoConfirmaSiNo(titulo, pregunta, true)) {
            return false;
        }
    }
    try {
        ClientDataSet conceptos;
        getTablaInfoConceptoAutorizado(QLatin1String(kExcVista), conceptos);
        const QByteArray xml = escribeXmlDataPacket(xmlDeDataSet(conceptos));
        QSaveFile salida(archivo);
        if (!salida.open(QIODevice::WriteOnly) || salida.write(xml) != xml.size() || !salida.commit()) {
            throw Error(
                QStringLiteral("No se pudo escribir el archivo %1: %2").arg(archivo, salida.errorString()));
        }
    } catch (const std::exception &error) {
        const auto *propio = dynamic_cast<const Error *>(&error);
        const QString mensaje = propio ? propio->message() : QString::fromUtf8(error.what());
        try {
            escribeBitacora(mensaje, mensaje, 2);
        } catch (const std::exception &) {
            // The failure is shown below; a log that cannot be written adds nothing to it.
        }
        if (cajas != nullptr) {
            cajas->dialogoError(titulo, mensaje);
        }
        return false;
    }
    const QString texto = QString::fromUtf8(kExcExportado).arg(archivo);
    try {
        escribeBitacora(texto, texto, 0);
    } catch (const std::exception &) {
        // The file is written: a log entry that fails does not undo the export.
    }
    if (cajas != nullptr) {
        cajas->dialogoInformacion(titulo, texto);
    }
    return true;
}

} // namespace cardo
