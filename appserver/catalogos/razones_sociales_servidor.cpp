#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "foundation/error.h"

#include <string_view>

namespace cardo {

// The server side of the legal entities (RSOCIAL, catalogue 49), read by every session of the
// company (other catalogues look them up) and written by GrabaCatalogo under their right.
//
// The read never carries the private key of a seal: RS_KEY_PR comes empty and RS_LLAVE says
// whether the row holds one ("S") or not ("N"). The key is kept as it came, encrypted with its
// password; a save that leaves RS_KEY_PR alone keeps the stored key, and a save that carries a
// key in the clear is refused whole.
void catalogosRazonesSocialesTablas(TableCatalog &catalog)
{
    std::vector<TableColumn> rsocial = {columna("RS_CODIGO", FieldType::String, 6, true),
                                        columna("RS_NOMBRE", FieldType::String, 100, true)};
    const struct
    {
        const char *nombre;
        int largo;
    } textos[] = {{"RS_CALLE", 50},  {"RS_NUMEXT", 10}, {"RS_NUMINT", 10}, {"RS_COLONIA", 50},
                  {"RS_CIUDAD", 50}, {"RS_ENTIDAD", 2}, {"RS_CODPOST", 8}, {"RS_TEL", 30},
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

// Whether a new value of RS_KEY_PR in the delta is a private key that is not encrypted.
bool razonesLlaveEnClaro(const PacketContent &delta)
{
    int campo = -1;
    for (std::size_t f = 0; f < delta.fields.size(); ++f) {
        if (delta.fields[f].name.compare(QLatin1String("RS_KEY_PR"), Qt::CaseInsensitive) == 0) {
            campo = int(f);
        }
    }
    if (campo < 0) {
        return false;
    }
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        const DeltaStatus estado = delta.status[s];
        if ((estado != DeltaStatus::Inserted && estado != DeltaStatus::Modified) ||
            delta.rows.isNull(campo, s) || delta.isUnchanged(s, campo)) {
            continue;
        }
        const std::string_view texto = delta.rows.bytesAt(campo, s);
        if (texto.find("PRIVATE KEY") != std::string_view::npos &&
            texto.find("ENCRYPTED PRIVATE KEY") == std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

void catalogosRazonesSocialesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetRSocial", [&servidor](OperationCall &call, JsonWriter &out) {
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
        DeltaRequest::writePacket(out, DataSetOperations::readTable(servidor.db(call), lectura, read));
    });
    servidor.registraGrabado(descriptorCatalogo(Cds::RSocial).numero,
                             [&servidor](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                 if (razonesLlaveEnClaro(delta)) {
                                     throw Error(QString::fromUtf8(kRazonesNoValidados));
                                 }
                                 DeltaRequest::writeReconcile(
                                     out, servidor.apply(call, QString::fromLatin1(catalogo.tabla), delta));
                             });
}

} // namespace cardo
