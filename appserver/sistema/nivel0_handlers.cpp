/*
 * Reads and saves the NIVEL0 table of the system database. Both operations work from one table
 * definition, held in a catalogue that is built on first use, so the packet that goes out and the
 * delta that comes back describe the same columns. The save answers an empty delta at once;
 * otherwise it derives the needed rights from the changes, checks them, and only then applies the
 * delta and returns the reconcile.
 */
#include "appserver/sistema/nivel0_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

TableCatalog nivel0CreaCatalogo()
{
    TableCatalog catalog;
    TableDef nivel0;
    nivel0.name = QStringLiteral("NIVEL0");
    nivel0.columns = {TableColumn::of(QStringLiteral("TB_CODIGO"), FieldType::String, 6, true),
                      TableColumn::of(QStringLiteral("TB_ELEMENT"), FieldType::String, 30, true)};
    nivel0.key = QStringList{QStringLiteral("TB_CODIGO")};
    catalog.add(std::move(nivel0));
    return catalog;
}

class Nivel0Servicio final
{
public:
    Nivel0Servicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getNivel0(OperationCall &, JsonWriter &out)
    {
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.sistema(), tabla()));
    }

    void grabaNivel0(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // A delta without fields carries no change to weigh against the rights, so it is answered
        // before the check.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, tabla());
            return;
        }
        // The administrators hold every right; any other group, the bits that it holds in the
        // session's company.
        const Session &session = *call.session;
        // The needed bits come from the delta itself: one with a new row and a deleted row needs
        // both the add and the delete bit.
        const int bits = DataSetOperations::bitsNeeded(delta);
        // The table is common to all companies but rights are held per company, so outside the
        // administrators a session without a company is refused. The empty test comes first and
        // spares the lookup.
        if (session.grupo != RightsTable::kGrupoAdministradores &&
            (session.empresa.isEmpty() ||
             !m_rights.tieneDerecho(session.grupo, session.empresa, Nivel0Handlers::kDerechoNivel0, bits))) {
            throw Error(textoSinDerecho());
        }
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        DeltaRequest::writeReconcile(out, DeltaRequest::apply(m_storage.sistema(), Nivel0Handlers::catalogo(),
                                                              tabla(), delta, options));
    }

private:
    // Looked up in the static catalogue, so the reference outlives the call.
    static const TableDef &tabla() { return Nivel0Handlers::catalogo().table(QStringLiteral("NIVEL0")); }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &Nivel0Handlers::catalogo()
{
    static const TableCatalog catalog = nivel0CreaCatalogo();
    return catalog;
}

std::vector<OperationRow> Nivel0Handlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using S = Nivel0Servicio;
    // GrabaNivel0 checks the bits of the changes that the delta carries.
    return filasConSesion(std::make_shared<S>(storage, rights),
                          {{"GetNivel0", &S::getNivel0}, {"GrabaNivel0", &S::grabaNivel0}});
}

} // namespace cardo
