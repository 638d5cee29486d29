/*
 * Carries the audit of stamped payroll concepts from the payroll server to the stamping service
 * and brings result files back. One method reads the XML from the server, another wraps it with
 * the account's header, a third sends that request and checks the reply, and the last downloads a
 * file into a local folder. They share the data module's datasets and context, and turn an Error
 * into a text in sError plus false or an empty string.
 */
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/validacion_rfc_masiva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace cardo {

namespace {

const QString kSinRespuestaAuditoria = QStringLiteral("No hay conectividad con el Sistema de Timbrado. ");

// A plain file name: no folder of any system, no parent, nothing that leads elsewhere.
bool esNombreBase(const QString &nombre)
{
    // "informe.zip" passes; "../informe.zip", "C:informe.zip" and a blank name do not. Two dots in
    // a row are refused anywhere, so "a..b.zip" fails as well.
    return !nombre.trimmed().isEmpty() && !nombre.contains(u'/') && !nombre.contains(u'\\') &&
           !nombre.contains(QLatin1String("..")) && !nombre.contains(u':') && nombre != QLatin1String(".");
}

// An address of the stamping service's host, over https or over the service's own scheme.
bool esDelServicio(const QUrl &url, const QUrl &servicio)
{
    // The empty host is refused explicitly: with no service address configured both hosts would be
    // empty and would compare equal.
    if (!url.isValid() || url.host().isEmpty() ||
        url.host().compare(servicio.host(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString esquema = url.scheme().toLower();
    // With a service on http, both http and https pass; with one on https, just https does.
    return esquema == QLatin1String("https") || esquema == servicio.scheme().toLower();
}

} // namespace

// False has two meanings here: with no rows sError is left as it came, while an Error fills it. A
// caller that tells them apart must clear sError first.
bool DmTimbrado::obtieneInformacionConceptosTimbrado(QString &sXML, QString &sError)
{
    try {
        VelaParams parametros;
        parametros.addInteger(QStringLiteral("Parametro1"), 1);
        VelaClientDataSet &ds = cdsAuditoriaConceptosTimbradoXML();
        ds.setData(serverNominaTimbrado()
                       .getXMLAutidoriaConceptoTimbrado(m_ctx.empresa ? m_ctx.empresa() : OleVariant(),
                                                        parametros.varValues())
                       .toByteArray());
        QCoreApplication::processEvents();
        if (ds.isEmpty()) {
            return false;
        }
        ds.first();
        sXML = ds.field(QStringLiteral("ConceptosXML")).asString();
        return true;
    } catch (const Error &e) {
        sError = e.message();
        return false;
    }
}

QString DmTimbrado::getPeticionAuditoriaConceptoNube(const QString &sXMLAuditoria, QString &sError)
{
    sError.clear();
    try {
        cdsCuentasQuorix().conectar();
        const int contribuyente = cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger();
        // The header carries the contributor id of the current row of cdsRSocial, so that row
        // decides in whose name the request goes.
        return peticionConDatos(escribeEncabezado(contribuyente, 0, false), sXMLAuditoria);
    } catch (const Error &e) {
        sError = e.message();
        return QString();
    }
}

bool DmTimbrado::lanzaPeticionWSAuditoriaConceptos(const QString &sXML, QString &sError,
                                                   RespuestaStruct &respuesta, ILogBitacora *forma)
{
    sError.clear();
    try {
        // The request text is built by the callback, which reports its own failure through the
        // string it is given.
        const std::optional<QString> texto = enviaPeticionServicio(
            *this, TipoPeticionWS::peticionAuditoriaConceptosTimbrado,
            [this, &sXML](QString &e) { return getPeticionAuditoriaConceptoNube(sXML, e); }, sError, forma,
            0);
        if (!texto) {
            return false;
        }
        // A blank reply is caught before parsing, so that it is reported as lost connectivity and
        // not as a malformed answer.
        if (texto->trimmed().isEmpty()) {
            sError = kSinRespuestaAuditoria;
            return false;
        }
        respuesta = leeRespuestaRecibos(*texto, false);
        QCoreApplication::processEvents();
        // A reply that was read can still carry a failure of the service; respuesta is already
        // filled then, although the result is false.
        if (const std::optional<QString> falla = fallaDeRespuesta(respuesta)) {
            sError = *falla;
            return false;
        }
        return true;
    } catch (const Error &e) {
        sError = e.message();
        return false;
    }
}

// Returns the full path of the saved file, or an empty string with the same general message in
// sError whatever step failed.
QString DmTimbrado::descargaArchivoAuditoria(const QString &url, const QString &carpeta,
                                             const QString &nombre, QString &sError, ILogBitacora *forma)
{
    const QString fallo =
        QStringLiteral("Error al descargar archivo del sistema de timbrado: %1").arg(nombre);
    try {
        const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
        // Without a registry the service address is empty, and esDelServicio then refuses every
        // url.
        const QUrl servicio(registro == nullptr ? QString() : leeTimbradoURL(*registro).trimmed());
        if (!esNombreBase(nombre) || !esDelServicio(QUrl(url), servicio)) {
            sError = fallo;
            return QString();
        }
        QDir destino(carpeta);
        if (!destino.exists() && !destino.mkpath(QStringLiteral("."))) {
            sError = fallo;
            return QString();
        }
        QString ruta = destino.filePath(nombre);
        // An existing file is kept: if "a.zip" is there the new one becomes "(2) a.zip", then "(3)
        // a.zip". The name is put in last, so a percent mark in it is not taken for a placeholder.
        for (int n = 2; QFileInfo::exists(ruta); ++n) {
            ruta = destino.filePath(QStringLiteral("(%1) %2").arg(n).arg(nombre));
        }
        QString temporal;
        {
            // Made in the destination folder, so the later rename stays within one folder. The
            // object deletes its file at the end of the block; what goes on is the name.
            QTemporaryFile archivo(destino.filePath(QStringLiteral("RECXXXXXX.zip")));
            if (!archivo.open()) {
                sError = fallo;
                return QString();
            }
            temporal = archivo.fileName();
        }
        auto peticion = std::make_shared<PeticionWS>();
        peticion->tipoPeticion = TipoPeticionWS::peticionDownloadFile;
        peticion->sArchivoOrigen = url;
        peticion->sLocalFile = temporal;
        peticion->sArchivoDestino = nombre;
        peticion->aCallback = [](const QString &, std::uint32_t, std::uint32_t, std::uint32_t) {
            return true;
        };
        peticion->lProceso = true;
        ManejadorPeticiones manejador(forma, registro == nullptr ? OpcionesPeticiones()
                                                                 : OpcionesPeticiones::de(*registro));
        manejador.agregarPeticionWS(peticion);
        // The download result is read after this wait, from the request object shared with the
        // handler.
        esperaPeticion(manejador, *peticion);
        // QFile::rename does not overwrite, so a file that has meanwhile appeared at ruta makes
        // this fail, and the download is removed.
        if (!peticion->lResultadoDownload || !QFile::rename(temporal, ruta)) {
            QFile::remove(temporal);
            sError = fallo;
            return QString();
        }
        return ruta;
    } catch (const Error &) {
        sError = fallo;
        return QString();
    }
}

} // namespace cardo
