/*
 * Serves the reads and saves of the stamping accounts and of the legal entities, and fills their
 * demo data. The two operaciones functions bind operation names to the methods of a service
 * object, which checks the session's rights and then works on the system database or hands over to
 * the catalogue's functions. Saves share one path: decode the delta, derive the needed rights from
 * it, apply it, and write the reconcile answer. The only state shared between services is the
 * account table's definition, built once on first use.
 */
#include "appserver/timbrado/timbrado_handlers.h"

#include "appserver/demo_fecha.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/cifrado.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <memory>

namespace cardo {

namespace {

// Describes CUENTA_TIM with CT_CODIGO as its key. Both the read and the save of the accounts go by
// this definition, so a column missing here is unknown to both.
TableCatalog timbradoCreaCatalogoSistema()
{
    TableCatalog catalog;
    catalog.add(tablaDef("CUENTA_TIM",
                         {columna("CT_CODIGO", FieldType::String, 6, true),
                          columna("CT_DESCRIP", FieldType::String, 100), columna("CT_ID", FieldType::Integer),
                          columna("CT_PASSWRD", FieldType::String, 255)},
                         {QStringLiteral("CT_CODIGO")}));
    return catalog;
}

// The reference points into the catalogue that catalogoSistema keeps for the whole run of the
// program, so callers may hold on to it.
const TableDef &timbradoCuentas()
{
    return TimbradoHandlers::catalogoSistema().table(QStringLiteral("CUENTA_TIM"));
}

// The stamping modules' deltas and packets travel in the bare stream form.
PacketContent timbradoDelta(const OperationCall &call)
{
    const QLatin1String miembro("oDelta");
    const OleVariant valor =
        call.request.contains(miembro) ? jsonToOleVariantStream(call.request.value(miembro)) : OleVariant();
    // A missing member, a value that is not bytes and an empty byte array are all taken as a delta
    // without changes. The kind is set by hand so that later steps still see a delta packet.
    if (!valor.isByteArray() || valor.toByteArray().isEmpty()) {
        PacketContent vacio;
        vacio.kind = PacketKind::Delta;
        return vacio;
    }
    return DataSetOperations::decodeDelta(valor.toByteArray());
}

// Writes the answer common to both saves. The values the server set while saving are merged into
// the reconcile packet first, so they travel in the same Result as the rejected rows.
void timbradoEscribeReconcilia(JsonWriter &out, const DeltaResult &result)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(result.errorCount);
    out.name(QLatin1String("Result"));
    oleVariantStreamToJson(
        out, OleVariant::fromByteArray(DataPacket::withServerValues(result.reconcile, result.serverValues)));
    out.endObject();
}

// The stamping modules' handlers over the catalogue's server: its rights check, and the legal
// entities' reader and save as the catalogue registers them.
class TimbradoServicio final
{
public:
    TimbradoServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_catalogos(storage, rights)
    {}

    void getCuentasTimbrado(OperationCall &call, JsonWriter &out)
    {
        // The right is checked against the company of the call, although the accounts themselves
        // are read from the system database.
        requiere(call, TimbradoHandlers::kDerechoCuentasTimbrado, kBitConsulta);
        oleVariantStreamToJson(out, OleVariant::fromByteArray(DataSetOperations::readTable(
                                        m_storage.sistema(), timbradoCuentas())));
    }

    void grabaCuentasTimbrado(OperationCall &call, JsonWriter &out)
    {
        // The delta is decoded before the rights check because its contents decide which bits are
        // needed; nothing is written until the check has passed.
        const PacketContent delta = timbradoDelta(call);
        // The qMax sets a floor: when a delta needs no bits at all, 0 becomes 1, so even an empty
        // save demands the read right.
        requiere(call, TimbradoHandlers::kDerechoCuentasTimbrado,
                 qMax(DataSetOperations::bitsNeeded(delta), int(kBitConsulta)));
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        timbradoEscribeReconcilia(out, DeltaRequest::apply(m_storage.sistema(),
                                                           TimbradoHandlers::catalogoSistema(),
                                                           timbradoCuentas(), delta, options));
    }

    void getRSocial(OperationCall &call, JsonWriter &out)
    {
        requiere(call, descriptorCatalogo(Cds::RSocial).derecho, kBitConsulta);
        oleVariantStreamToJson(out,
                               OleVariant::fromByteArray(catalogosLeeRazonesSociales(m_catalogos, call)));
    }

    void grabaCatalogoRazonesSociales(OperationCall &call, JsonWriter &out)
    {
        const DescriptorCatalogo &catalogo = descriptorCatalogo(Cds::RSocial);
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iCatalogo"));
        // The request names the catalogue it wants to save. Any number but that of the legal
        // entities is refused before the delta is decoded, so this operation cannot be used to
        // write another catalogue.
        if (numero != catalogo.numero) {
            throw Error(QStringLiteral("%1: el catálogo %2 no es el de razones sociales")
                            .arg(call.operationName)
                            .arg(numero));
        }
        const PacketContent delta = timbradoDelta(call);
        requiere(call, catalogo.derecho, qMax(DataSetOperations::bitsNeeded(delta), int(kBitConsulta)));
        timbradoEscribeReconcilia(out, catalogosGrabaRazonesSociales(
                                           m_catalogos, call, QString::fromLatin1(catalogo.tabla), delta));
    }

private:
    static constexpr int kBitConsulta = 1;

    void requiere(const OperationCall &call, int derecho, int bits)
    {
        // A call without a company fails before the rights are asked for, and with the same
        // message as a missing right.
        if (call.empresa.isEmpty() || !m_catalogos.tieneBits(call, derecho, bits)) {
            throw Error(textoSinDerecho());
        }
    }

    // Held by reference, so the storage must outlive the service.
    ServerStorage &m_storage;
    CatalogosServidor m_catalogos;
};

} // namespace

const TableCatalog &TimbradoHandlers::catalogoSistema()
{
    // A function-level static: built on the first call, with thread-safe initialisation, and
    // shared by all later ones.
    static const TableCatalog catalog = timbradoCreaCatalogoSistema();
    return catalog;
}

std::vector<OperationRow> TimbradoHandlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using S = TimbradoServicio;
    // These rows are not marked as needing a company, unlike the catalogue ones; the check in
    // requiere still refuses a call that has none.
    return filasConSesion(
        std::make_shared<S>(storage, rights),
        {{"getcuentastimbrado", &S::getCuentasTimbrado}, {"grabacuentastimbrado", &S::grabaCuentasTimbrado}});
}

std::vector<OperationRow> TimbradoHandlers::operacionesCatalogos(ServerStorage &storage, RightsTable &rights)
{
    using S = TimbradoServicio;
    std::vector<OperationRow> rows = filasConSesion(
        std::make_shared<S>(storage, rights),
        {{"GetRSocial", &S::getRSocial}, {"GrabaCatalogoRazonesSociales", &S::grabaCatalogoRazonesSociales}});
    for (OperationRow &row : rows) {
        row.empresa = true;
    }
    return rows;
}

void TimbradoHandlers::llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase sistema = storage.sistema();
    // The accounts go in only while the table is empty, so running the demo again does not
    // duplicate them or overwrite edited ones.
    if (sqlScalar(sistema, QStringLiteral("SELECT COUNT(*) FROM CUENTA_TIM")).toInt() == 0) {
        // Both inserts share one transaction and are committed together, so the table is not left
        // with a single account that would block the next fill.
        SqlTransaction transaction(sistema);
        const QString inserta = QStringLiteral(
            "INSERT INTO CUENTA_TIM (CT_CODIGO, CT_DESCRIP, CT_ID, CT_PASSWRD) VALUES (?, ?, ?, ?)");
        sqlExec(sistema, inserta,
                {QStringLiteral("PRUEBA"), QString::fromUtf8("Cuenta de pruebas del timbrado"), 1001,
                 cifraClave(QStringLiteral("Prueba2026"))});
        sqlExec(sistema, inserta,
                {QStringLiteral("NORTE"), QString::fromUtf8("Cuenta de la región norte"), 1002,
                 cifraClave(QStringLiteral("Norte2026"))});
        transaction.commit();
    }
    const QSqlDatabase base = storage.empresa(codigo);
    // These updates are repeatable, since they set fixed values. An RS_CONTID above 0 is what
    // makes an entity count in plantillaContribuyentesCuenta: with both rows present, the first
    // account has at least 2.
    sqlExec(base, QStringLiteral(
                      "UPDATE RSOCIAL SET CT_CODIGO = 'PRUEBA', RS_CONTID = 25 WHERE RS_CODIGO = 'BAJIO'"));
    sqlExec(base, QStringLiteral(
                      "UPDATE RSOCIAL SET CT_CODIGO = 'PRUEBA', RS_CONTID = 26 WHERE RS_CODIGO = 'NORTE'"));
    // The second posted week is stamped in part: its last receipt is still to stamp.
    const SemanaDemo semana = hoy.semana(-1);
    // MAX gives null when the week has no payrolls. The update below then compares CB_CODIGO with
    // null, matches nothing and changes nothing.
    const QVariant ultimo = sqlScalar(
        base,
        QStringLiteral(
            "SELECT MAX(CB_CODIGO) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
        {semana.year, semana.numero});
    // Status 0 falls among the pending ones in timbradoCuentaPeriodo. If the week's highest
    // employee number is 120, only that employee's payroll goes back to pending.
    sqlExec(
        base,
        QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ? "
                       "AND CB_CODIGO = ?"),
        {semana.year, semana.numero, ultimo});
}

} // namespace cardo
