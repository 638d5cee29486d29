#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "recursos/validador_rfc.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/validacion_rfc_masiva.h"
#include "timbrado/validador_rfc_timbrado.h"

#include <QScopeGuard>

namespace cardo {

namespace {

// Whether the answer's list holds a code the service says is not registered.
bool traeRfcNoValido(const QString &respuesta)
{
    const std::unique_ptr<XmlDocument> documento = XmlDocument::parse(respuesta);
    for (const XmlNode *n : seleccionaNodos(documento->root(), u"SALIDA/RFCS/RFC")) {
        const std::optional<QString> valido = n->attribute(QStringLiteral("Valido"));
        if (valido && valido->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

QString cargaRFCSencillo(const QString &rfc)
{
    return QStringLiteral("<RFCS>\n\r<RFC>%1</RFC>\n\r</RFCS>\n\r").arg(rfc.toHtmlEscaped());
}

RfcValidatorTimbrado::RfcValidatorTimbrado(DmTimbrado &dm)
    : m_dm(dm)
{}

QString RfcValidatorTimbrado::valida(const QString &rfc)
{
    QString sError;
    if (m_dm.lanzaPeticionWSRFCValidar(sError, rfc, nullptr)) {
        return sError;
    }
    return sError.isEmpty() ? QString::fromLatin1(kSinConectividad) : sError;
}

QString DmTimbrado::getPeticionEmpleadosRFC(const QString &xmlEmpleadosRFC, QString &sError)
{
    sError.clear();
    try {
        cdsCuentasQuorix().conectar();
        VelaLookupDataSet &razones = cdsRSocial();
        razones.refrescar();
        razones.setFilter(QStringLiteral("RS_CONTID > 0"));
        razones.setFiltered(true);
        // The legal entities' screens share the data set: it is never left filtered.
        const auto sinFiltro = qScopeGuard([&razones] { razones.setFiltered(false); });
        if (razones.isEmpty()) {
            sError = QString::fromLatin1(RfcValidator::kRSInvalido);
            return QString();
        }
        razones.first();
        const int contribuyente = razones.field(QStringLiteral("RS_CONTID")).asInteger();
        return peticionConDatos(escribeEncabezado(contribuyente, 0, false), xmlEmpleadosRFC);
    } catch (const Error &e) {
        sError = e.message();
        return QString();
    }
}

bool DmTimbrado::lanzaPeticionWSRFCValidar(QString &sError, const QString &rfc, ILogBitacora *forma)
{
    sError.clear();
    try {
        const std::optional<QString> texto = enviaPeticionServicio(
            *this, TipoPeticionWS::peticionRFCValidar,
            [this, &rfc](QString &e) { return getPeticionEmpleadosRFC(cargaRFCSencillo(rfc), e); }, sError,
            forma, esperaRfcMs);
        if (!texto) {
            return false;
        }
        if (texto->trimmed().isEmpty()) {
            sError = QString::fromLatin1(RfcValidator::kSinConectividad);
            return false;
        }
        const RespuestaStruct respuesta = leeRespuestaRecibos(*texto, false);
        if (traeRfcNoValido(*texto)) {
            sError = QString::fromLatin1(RfcValidator::kRFCInvalido);
        }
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

} // namespace cardo
