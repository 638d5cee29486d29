/*
 * Checks employees' RFCs against the stamping service in batches: obtieneRFCEmpleados turns the
 * next slice of the employee list into XML, and lanzaPeticionWSEmpleadosRFC sends that XML and
 * reads the answer into one result row per RFC. ultimoEmpleadoRFC carries the position from one
 * batch to the next, so the batches of a run must be built in order over an unchanged list. Both
 * methods report failure by returning false with the reason in sError, and turn a raised Error
 * into the same form. The free functions build the request envelope, send a request and extract
 * the failure text.
 */
#include "timbrado/validacion_rfc_masiva.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_timbrado.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace cardo {

namespace {

const QString kSinServidorRfc =
    QStringLiteral("No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado");
const QString kSinRespuestaRfc = QStringLiteral("No hay conectividad con el Sistema de Timbrado. ");

} // namespace

// Callers make sure the data set is active and has a row first, as the fields are read straight
// after moving to the first one. The trim only decides whether the detail counts as blank; the
// text returned keeps its spaces.
QString primerErrorRespuesta(VelaClientDataSet &errores)
{
    errores.first();
    const QString detalle = errores.field(QStringLiteral("DETALLE")).asString();
    return detalle.trimmed().isEmpty() ? errores.field(QStringLiteral("DESCRIPCION")).asString() : detalle;
}

// The log comes first: with events "A" and "B" the result is "A\r\nB\r\n". An answer marked as
// failed with no events gives an empty string, which is still a failure and differs from nullopt.
std::optional<QString> fallaDeRespuesta(const RespuestaStruct &respuesta)
{
    if (respuesta.resultado.errores) {
        QString texto;
        for (const QString &e : *respuesta.bitacora.eventos) {
            texto += e + QStringLiteral("\r\n");
        }
        return texto;
    }
    // These rows count as errors here whatever they hold. An answer from leeRespuestaRFC keeps the
    // results of its RFCs in this data set, so its caller has to test resultado.errores before
    // asking for a failure text.
    VelaClientDataSet &errores = *respuesta.resultado.erroresDS;
    if (errores.isActive() && !errores.isEmpty()) {
        return primerErrorRespuesta(errores);
    }
    return std::nullopt;
}

QString peticionConDatos(const QString &encabezado, const QString &datos)
{
    QString limpios = datos;
    // XML allows a declaration only at the very start of a document, so one left inside DATA would
    // make the whole request malformed. Each of the two forms is removed once, at its first
    // occurrence; data without either passes unchanged.
    for (const QString &declaracion :
         {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"),
          QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>")}) {
        const qsizetype at = limpios.indexOf(declaracion);
        if (at >= 0) {
            limpios.remove(at, declaracion.size());
        }
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\r<PROCESS>\n\r") +
           encabezado + QStringLiteral("<DATA>\n\r") + limpios + QStringLiteral("</DATA>\n\r</PROCESS>\n\r");
}

// Three outcomes must be told apart: nullopt means nothing was sent and sError says why, an empty
// text means no answer came in time, and other text is the answer. sError has to be empty on
// entry, because a leftover message would be taken for a failure of construye.
std::optional<QString> enviaPeticionServicio(DmTimbrado &dm, TipoPeticionWS tipo,
                                             const std::function<QString(QString &sError)> &construye,
                                             QString &sError, ILogBitacora *forma, int limiteMs)
{
    const VelaClientRegistry *registro = dm.contexto().registro ? dm.contexto().registro() : nullptr;
    if (registro == nullptr || leeTimbradoURL(*registro).trimmed().isEmpty()) {
        sError = kSinServidorRfc;
        return std::nullopt;
    }
    // Shared ownership lets the request outlive this function when the wait runs out while a
    // worker still has it.
    auto peticion = std::make_shared<PeticionWS>();
    peticion->tipoPeticion = tipo;
    peticion->sPeticion = construye(sError);
    if (!sError.isEmpty()) {
        return std::nullopt;
    }
    // The request is filled in completely before it is handed to the manager, since from then on a
    // worker may be reading it.
    peticion->sURL = obtieneURLServicioTimbrado(*registro);
    peticion->lProceso = true;
    ManejadorPeticiones manejador(forma, OpcionesPeticiones::de(*registro));
    manejador.agregarPeticionWS(peticion);
    if (!esperaPeticion(manejador, *peticion, limiteMs)) {
        // An empty text, not nullopt: the request did go out. lanzaPeticionWSEmpleadosRFC turns it
        // into the no-connectivity message, just as it does a blank answer.
        return QString();
    }
    return peticion->sRespuesta;
}

RespuestaStruct leeRespuestaRFC(const QString &respuesta, ClientDataSet *empleados,
                                const std::function<void()> &avance)
{
    RespuestaStruct r = leeRespuestaRecibos(respuesta, false);
    r.transaccion = TipoTransaccion::tcEmpleadosValidacionRFC;
    // An error of the service is no RFC's result: it fails the batch like the log's events.
    VelaClientDataSet &servicio = *r.resultado.erroresDS;
    if (servicio.isActive() && !servicio.isEmpty()) {
        r.bitacora.eventos->append(primerErrorRespuesta(servicio));
        r.resultado.errores = true;
    }
    auto rfcs = std::make_shared<VelaClientDataSet>();
    rfcs->addFieldDef({.name = QStringLiteral("CB_RFC"), .type = FieldType::String, .size = 50});
    rfcs->addFieldDef({.name = QStringLiteral("ERROR"), .type = FieldType::String, .size = 10});
    rfcs->addFieldDef({.name = QStringLiteral("DESCRIPCION"), .type = FieldType::String, .size = 255});
    rfcs->addFieldDef({.name = QStringLiteral("CB_NOMBRE"), .type = FieldType::String, .size = 255});
    rfcs->addFieldDef({.name = QStringLiteral("VALIDO"), .type = FieldType::String, .size = 2});
    rfcs->addFieldDef({.name = QStringLiteral("CB_CODIGO"), .type = FieldType::Integer});
    rfcs->createDataSet();
    // The first employee of each RFC, by its text; the list's position is kept.
    QHash<QString, std::pair<QString, int>> porRfc;
    if (empleados != nullptr && empleados->isActive() && !empleados->isEmpty() &&
        empleados->findField(QStringLiteral("CB_RFC")) != nullptr) {
        const int posicion = empleados->recNo();
        // The field references follow the cursor: they are taken once and give the value of
        // whichever row the loop stands on. PRETTYNAME and CB_CODIGO are optional, and without
        // them the name stays empty and the code 0.
        const Field &rfc = empleados->field(QStringLiteral("CB_RFC"));
        const Field *nombre = empleados->findField(QStringLiteral("PRETTYNAME"));
        const Field *codigo = empleados->findField(QStringLiteral("CB_CODIGO"));
        for (empleados->first(); !empleados->eof(); empleados->next()) {
            const QString clave = rfc.asString();
            // QHash::insert would overwrite an existing key, so this test is what keeps the first
            // employee when several share an RFC.
            if (!porRfc.contains(clave)) {
                porRfc.insert(clave, {nombre == nullptr ? QString() : nombre->asString(),
                                      codigo == nullptr ? 0 : codigo->asInteger()});
            }
        }
        empleados->setRecNo(posicion);
    }
    const std::unique_ptr<XmlDocument> documento = XmlDocument::parse(respuesta);
    for (const XmlNode *n : seleccionaNodos(documento->root(), u"SALIDA/RFCS/RFC")) {
        const QString valido = n->attribute(QStringLiteral("Valido")).value_or(QString());
        rfcs->append();
        rfcs->field(QStringLiteral("CB_RFC")).setAsString(n->text());
        rfcs->field(QStringLiteral("ERROR")).setAsString(valido);
        rfcs->field(QStringLiteral("DESCRIPCION"))
            .setAsString(n->attribute(QStringLiteral("Problema")).value_or(QString()));
        rfcs->field(QStringLiteral("VALIDO"))
            .setAsString(valido == QLatin1String("true") ? QStringLiteral("Si") : QStringLiteral("No"));
        // The lookup needs the exact text, with no trimming or change of case. Without a match the
        // row is still added, with its name and employee code left unset.
        const auto empleado = porRfc.constFind(n->text());
        if (empleado != porRfc.cend()) {
            rfcs->field(QStringLiteral("CB_NOMBRE")).setAsString(empleado->first);
            rfcs->field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado->second);
        }
        if (avance) {
            avance();
        }
        rfcs->post();
    }
    // From here on erroresDS holds results, good and bad alike, so its having rows says nothing
    // about failure; resultado.errores does.
    r.resultado.erroresDS = rfcs;
    return r;
}

QString loteRfc(ClientDataSet &empleados, int desde, int hasta, const std::function<void()> &avance)
{
    const Field &rfc = empleados.field(QStringLiteral("CB_RFC"));
    QString lote = QStringLiteral("<RFCS>");
    // The two RFC tags take 11 characters, which leaves 13 for the code in each 24; the 16 cover
    // the enclosing RFCS pair. It is only an estimate, and longer escaped text makes the string
    // grow.
    lote.reserve(qsizetype(hasta - desde) * 24 + 16);
    // The range counts rows from 0 while setRecNo counts from 1, so desde 100 goes to record 101.
    // An empty range leaves the cursor alone and gives an RFCS element with nothing in it.
    if (desde < hasta) {
        empleados.setRecNo(desde + 1);
    }
    for (int i = desde; i < hasta; ++i, empleados.next()) {
        lote += QLatin1String("<RFC>");
        lote += rfc.asString().trimmed().toHtmlEscaped();
        lote += QLatin1String("</RFC>");
        if (avance) {
            avance();
        }
    }
    lote += QLatin1String("</RFCS>");
    return lote;
}

// With 250 employees and 100 per batch, successive calls cover rows 0 to 99, 100 to 199 and 200 to
// 249. A further call still returns true, with an empty RFCS element, so the end of the list shows
// in ultimoEmpleadoRFC and not in the result.
bool DmTimbrado::obtieneRFCEmpleados(QString &sXML, QString &sError, ClientDataSet &empleados,
                                     const std::function<void()> &avance)
{
    sXML.clear();
    try {
        VelaLookupDataSet &razones = cdsRSocial();
        razones.refrescar();
        razones.setFiltered(false);
        // The contributor number is compared as the number it is.
        razones.setFilter(QStringLiteral("RS_CONTID > 0"));
        razones.setFiltered(true);
        // The legal entities' screens share the data set: it is never left filtered.
        const auto sinFiltro = qScopeGuard([&razones] { razones.setFiltered(false); });
        if (razones.isEmpty()) {
            sError = QStringLiteral("No se cuenta con un contribuyente registrado\r\nen Sistema Cardo para "
                                    "validar el RFC del empleado en la lista del SAT.");
            return false;
        }
        if (empleados.findField(QStringLiteral("CB_RFC")) == nullptr) {
            throw Error(QStringLiteral("La lista de empleados no trae su RFC (CB_RFC)"));
        }
        const int total = empleados.isActive() ? empleados.recordCount() : 0;
        const int desde = std::max(ultimoEmpleadoRFC, 0);
        // A batch size of 0 or less counts as 1; otherwise the position would not advance and a
        // caller looping to the end of the list would not finish.
        const int hasta = std::min(total, desde + std::max(rfcPorLote, 1));
        const QString lote = loteRfc(empleados, desde, hasta, avance);
        // Moved on only once the batch is built, so an Error raised while reading the rows leaves
        // the position where it was and the same batch can be asked for again.
        ultimoEmpleadoRFC = hasta;
        sXML = lote;
        return true;
    } catch (const Error &e) {
        sError = e.message();
        return false;
    }
}

bool DmTimbrado::lanzaPeticionWSEmpleadosRFC(const QString &sXML, QString &sError, RespuestaStruct &respuesta,
                                             ClientDataSet *empleados, const std::function<void()> &avance,
                                             ILogBitacora *forma)
{
    // enviaPeticionServicio takes any text in sError as a failure to build the request, so a
    // message from an earlier batch must not survive to this point.
    sError.clear();
    try {
        const std::optional<QString> texto = enviaPeticionServicio(
            *this, TipoPeticionWS::peticionRFCEmpleados,
            [this, &sXML](QString &e) { return getPeticionEmpleadosRFC(sXML, e); }, sError, forma, 0);
        if (!texto) {
            return false;
        }
        if (texto->trimmed().isEmpty()) {
            sError = kSinRespuestaRfc;
            return false;
        }
        respuesta = leeRespuestaRFC(*texto, empleados, avance);
        // The answer's rows are the RFCs' results: only its log (where the reader put the
        // service's own errors) fails the batch.
        if (respuesta.resultado.errores) {
            sError = fallaDeRespuesta(respuesta).value_or(QString());
            return false;
        }
        return true;
    } catch (const Error &e) {
        sError = e.message();
        return false;
    }
}

} // namespace cardo
