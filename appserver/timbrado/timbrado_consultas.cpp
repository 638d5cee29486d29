#include "appserver/consultas/consultas_fijas.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"

namespace cardo {

// The number of legal entities of the company registered with the stamping service under the
// account, the account's code bound.
QByteArray plantillaContribuyentesCuenta(const QSqlDatabase &db, const std::vector<int> &enteros,
                                         const QStringList &textos)
{
    if (!enteros.empty() || textos.size() != 1) {
        throw Error(QStringLiteral("La consulta espera el código de una cuenta de timbrado"));
    }
    const int cuantos =
        sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE CT_CODIGO = ? AND RS_CONTID > 0"),
                  {textos.front()})
            .toInt();
    DataPacketWriter writer({{QStringLiteral("CUANTOS"), FieldType::Integer}});
    writer.addRow({cuantos});
    return writer.packet();
}

} // namespace cardo
