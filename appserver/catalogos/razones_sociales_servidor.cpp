#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/server_storage.h"
#include "foundation/error.h"
#include "foundation/sello_sat.h"

#include <QDateTime>

#include <optional>
#include <string_view>

namespace cardo {

// The server side of the legal entities (RSOCIAL, catalogue 49), read by every session of the
// company (other catalogues look them up) and written by GrabaCatalogo under their right.
//
// The read never carries the private key of a seal: RS_KEY_PR comes empty and RS_LLAVE says
// whether the row holds one ("S") or not ("N"). The key is kept as it came, encrypted with its
// password; a save that leaves RS_KEY_PR alone keeps the stored key. A row that brings a key in
// the clear, or a seal whose certificate cannot be read or is not in force on the server's day, is
// refused on its own with the reason; the other rows of the save are kept.
void catalogosRazonesSocialesTablas(TableCatalog &catalog)
{
    std::vector<TableColumn> rsocial = {columna("RS_CODIGO", FieldType::String, 6, true),
                                        columna("RS_NOMBRE", FieldType::String, 100, true)};
    const struct
    {
        const char *nombre;
        int largo;
    } textos[] = {{"RS_CALLE", 50},  {"RS_NUMEXT", 10}, {"RS_NUMINT", 10}, {"RS_COLONIA", 50},
                  {"RS_CIUDAD", 50}, {"RS_ENTIDAD", 6}, {"RS_CODPOST", 8}, {"RS_TEL", 30},
                  {"RS_FAX", 30},    {"RS_EMAIL", 255}, {"RS_WEB", 255},   {"RS_RFC", 30},
                  {"RS_INFO", 30},   {"RS_GUIA", 30}};
    for (const auto &t : textos) {
        rsocial.push_back(columna(t.nombre, FieldType::String, t.largo));
    }
    rsocial.push_back(columna("RS_SUBSID", FieldType::Float));
    rsocial.push_back(columna("RS_CURP", FieldType::String, 30));
    rsocial.push_back(columna("RS_RLEGAL", FieldType::String, 100));
    rsocial.push_back(columna("RS_RL_RFC", FieldType::String, 30));
    rsocial.push_back(columna("RS_RL_CURP", FieldType::String, 30));
    rsocial.push_back(columna("RS_GIRO", FieldType::String, 255));
    rsocial.push_back(columna("RS_STPS", FieldType::String, 30));
    rsocial.push_back(columna("RS_STPS_R1", FieldType::String, 100));
    rsocial.push_back(columna("RS_STPS_R2", FieldType::String, 100));
    rsocial.push_back(columna("RS_CONTID", FieldType::Integer));
    rsocial.push_back(columna("CT_CODIGO", FieldType::String, 6));
    rsocial.push_back(columna("RS_SELLO", FieldType::String, 1));
    rsocial.push_back(columna("RS_CERT", FieldType::Memo));
    rsocial.push_back(columna("RS_SERIAL", FieldType::String, 60));
    rsocial.push_back(columna("RS_ISSUETO", FieldType::String, 255));
    rsocial.push_back(columna("RS_ISSUEBY", FieldType::String, 255));
    rsocial.push_back(columna("RS_VAL_INI", FieldType::DateTime));
    rsocial.push_back(columna("RS_VAL_FIN", FieldType::DateTime));
    rsocial.push_back(columna("RS_KEY_PU", FieldType::Memo));
    rsocial.push_back(columna("RS_KEY_PR", FieldType::Memo));
    rsocial.push_back(columna("RS_LLAVE", FieldType::String, 1, false,
                              QStringLiteral("CASE WHEN RS_KEY_PR IS NULL OR TRIM(RS_KEY_PR) = '' THEN 'N' "
                                             "ELSE 'S' END"),
                              true));
    catalog.add(tablaDef("RSOCIAL", std::move(rsocial), {QStringLiteral("RS_CODIGO")}));
}

namespace {

const char *const kRazonesNoValidados =
    "Los archivos del SAT no han sido validados correctamente.\r\nFavor de volver a indicarlos y validarlos";
const char *const kRazonesLlaveEnClaro =
    "La llave privada del sello digital no viene cifrada con su contraseña; no se guarda una llave en "
    "claro.\r\nFavor de volver a indicar y validar los archivos del SAT";
const char *const kRazonesCertificadoIlegible =
    "El certificado del sello digital no se puede leer.\r\nFavor de volver a indicar y validar los archivos "
    "del SAT";
const char *const kRazonesNoVigente = "El certificado del sello digital no está vigente al %1 (fecha del "
                                      "servidor): su vigencia va del %2 al %3";

// The fields of the seal in a delta, by position (-1: the delta does not carry it).
struct RazonesCampos
{
    int sello = -1;
    int certificado = -1;
    int llave = -1;

    explicit RazonesCampos(const PacketContent &delta)
    {
        for (std::size_t f = 0; f < delta.fields.size(); ++f) {
            const QString &n = delta.fields[f].name;
            if (n.compare(QLatin1String("RS_SELLO"), Qt::CaseInsensitive) == 0) {
                sello = int(f);
            } else if (n.compare(QLatin1String("RS_CERT"), Qt::CaseInsensitive) == 0) {
                certificado = int(f);
            } else if (n.compare(QLatin1String("RS_KEY_PR"), Qt::CaseInsensitive) == 0) {
                llave = int(f);
            }
        }
    }
};

// Whether the row at the slot sets the field (an insert sets what it carries).
bool razonesCambia(const PacketContent &delta, ColumnStore::Slot s, int campo)
{
    return campo >= 0 && !(delta.status[s] == DeltaStatus::Modified && delta.isUnchanged(s, campo));
}

// The value of a field after the change: a modified row's unchanged field is its original row's,
// which precedes it. Empty when null or absent.
QByteArray razonesValor(const PacketContent &delta, ColumnStore::Slot s, int campo)
{
    if (campo < 0) {
        return {};
    }
    const ColumnStore::Slot de = razonesCambia(delta, s, campo) || s == 0 ? s : s - 1;
    if (delta.rows.isNull(campo, de)) {
        return {};
    }
    const std::string_view texto = delta.rows.bytesAt(campo, de);
    return QByteArray(texto.data(), qsizetype(texto.size()));
}

// Why a legal entity's row may not be kept, empty when it may. A private key that the row brings
// must be encrypted PKCS#8 whatever the seal's flag; with the seal on, a row that brings or turns
// on its seal needs a key and a certificate that can be read and is in force on the server's day.
// A stored key that the row leaves alone was checked when it came.
QString razonesRechazo(const PacketContent &delta, const RazonesCampos &campos, ColumnStore::Slot s,
                       const QDate &hoy)
{
    const QByteArray llave = razonesValor(delta, s, campos.llave).trimmed();
    const bool traeLlave = razonesCambia(delta, s, campos.llave) && !llave.isEmpty();
    if (traeLlave && !esLlavePrivadaCifrada(llave)) {
        return QString::fromUtf8(kRazonesLlaveEnClaro);
    }
    if (razonesValor(delta, s, campos.sello) != "S") {
        return {};
    }
    const bool nuevo = delta.status[s] == DeltaStatus::Inserted;
    if (!nuevo && !razonesCambia(delta, s, campos.sello) && !razonesCambia(delta, s, campos.certificado) &&
        !traeLlave) {
        return {};
    }
    if (nuevo && !traeLlave) {
        return QString::fromUtf8(kRazonesNoValidados);
    }
    const std::optional<VigenciaCertificado> vigencia =
        leeVigenciaCertificado(razonesValor(delta, s, campos.certificado).trimmed());
    if (!vigencia) {
        return QString::fromUtf8(kRazonesCertificadoIlegible);
    }
    if (!selloVigente(vigencia->desde, vigencia->hasta, hoy)) {
        const QString formato = QStringLiteral("dd/MM/yyyy");
        return QString::fromUtf8(kRazonesNoVigente)
            .arg(hoy.toString(formato), vigencia->desde.toQDate().toString(formato),
                 vigencia->hasta.toQDate().toString(formato));
    }
    return {};
}

} // namespace

// The delta applied without the rows whose seal is refused, which come back on the reconcile
// with their message beside any refusal of the database.
DeltaResult catalogosGrabaRazonesSociales(CatalogosServidor &servidor, OperationCall &call,
                                          const QString &tabla, const PacketContent &delta)
{
    if (delta.fields.empty()) {
        return servidor.apply(call, tabla, delta);
    }
    const QDate hoy = QDateTime::fromMSecsSinceEpoch(servidor.storage().clock()()).date();
    const RazonesCampos campos(delta);
    return DeltaRequest::applyExcept(
        delta,
        [&](ColumnStore::Slot s) {
            return delta.status[s] == DeltaStatus::Deleted ? QString()
                                                           : razonesRechazo(delta, campos, s, hoy);
        },
        [&](const PacketContent &d) { return servidor.apply(call, tabla, d); });
}

QByteArray catalogosLeeRazonesSociales(CatalogosServidor &servidor, const OperationCall &call)
{
    static const TableDef lectura = [] {
        TableDef def = CatalogosModule::catalogo().table(QStringLiteral("RSOCIAL"));
        for (TableColumn &c : def.columns) {
            if (c.name == QLatin1String("RS_KEY_PR")) {
                c.source = QStringLiteral("NULL");
            }
        }
        return def;
    }();
    TableRead read;
    read.operationName = call.operationName;
    return DataSetOperations::readTable(servidor.db(call), lectura, read);
}

void catalogosRazonesSocialesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetRSocial", [&servidor](OperationCall &call, JsonWriter &out) {
        DeltaRequest::writePacket(out, catalogosLeeRazonesSociales(servidor, call));
    });
    servidor.registraGrabado(descriptorCatalogo(Cds::RSocial).numero,
                             [&servidor](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                 DeltaRequest::writeReconcile(
                                     out, catalogosGrabaRazonesSociales(
                                              servidor, call, QString::fromLatin1(catalogo.tabla), delta));
                             });
}

} // namespace cardo
