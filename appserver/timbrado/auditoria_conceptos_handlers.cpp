/*
 * Answers one operation with an XML text that lists the concepts of a company and how each one is
 * stamped. operaciones registers the operation under the right that guards the concepts catalogue;
 * the call then reads CONCEPTO through the read-only connection, builds the XML in memory and
 * sends it as the single cell of a data packet.
 */
#include "appserver/timbrado/auditoria_conceptos_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamWriter>

namespace cardo {

namespace {

// The concept columns that say how each concept goes into the receipt, with their attributes.
const char *const kAuditoriaColumnas[][2] = {
    {"CO_NUMERO", "Numero"},          {"CO_DESCRIP", "Descripcion"},    {"CO_TIPO", "Tipo"},
    {"CO_ACTIVO", "Activo"},          {"CO_TIMBRA", "Timbra"},          {"CO_SAT_CLP", "ClasePercepcion"},
    {"CO_SAT_TPP", "TipoPercepcion"}, {"CO_SAT_CLN", "ClaseDeduccion"}, {"CO_SAT_TPN", "TipoDeduccion"},
    {"CO_SAT_EXE", "Exento"},         {"CO_SAT_CON", "ConceptoExento"},
};

void getXMLAuditoria(ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    // The writer appends to this string, so the declaration stays in front of the root element.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("CONCEPTOS"));
    QStringList columnas;
    for (const auto &c : kAuditoriaColumnas) {
        columnas << QLatin1String(c[0]);
    }
    QSqlQuery q =
        sqlExec(storage.empresaSoloLectura(call.empresa),
                QStringLiteral("SELECT %1 FROM CONCEPTO ORDER BY CO_NUMERO").arg(columnas.join(u',')));
    while (q.next()) {
        w.writeStartElement(QStringLiteral("CONCEPTO"));
        // The SELECT lists the columns in the order of kAuditoriaColumnas, so value i belongs to
        // attribute i; a NULL gives an empty attribute.
        for (int i = 0; i < int(std::size(kAuditoriaColumnas)); ++i) {
            w.writeAttribute(QLatin1String(kAuditoriaColumnas[i][1]), q.value(i).toString());
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    DataPacketWriter writer({{QStringLiteral("ConceptosXML"), FieldType::Memo}}, {});
    writer.addRow({xml});
    DeltaRequest::writePacket(out, writer.packet());
}

} // namespace

std::vector<OperationRow> AuditoriaConceptosHandlers::operaciones(ServerStorage &storage)
{
    // The row's function outlives this call, so it keeps a pointer; storage has to outlive the
    // rows.
    ServerStorage *const almacen = &storage;
    return {{QStringLiteral("GetXMLAutidoriaConceptoTimbrado"), Acceso::ConDerecho,
             descriptorCatalogo(Cds::Conceptos).derecho, 1,
             [almacen](OperationCall &call, JsonWriter &out) { getXMLAuditoria(*almacen, call, out); },
             true}};
}

} // namespace cardo
