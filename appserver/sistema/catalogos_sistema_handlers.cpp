#include "appserver/sistema/catalogos_sistema_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/globales_sistema_handlers.h"
#include "appserver/sistema/sistema_comun.h"

#include <memory>

namespace cardo {

namespace {

TableCatalog catsisCreaCatalogo()
{
    TableCatalog catalog;
    std::vector<TableColumn> impresora = {columna("PI_NOMBRE", FieldType::String, 30, true)};
    for (const char *secuencia :
         {"PI_CHAR_10", "PI_CHAR_12", "PI_CHAR_17", "PI_UNDE_ON", "PI_UNDE_OF", "PI_BOLD_ON", "PI_BOLD_OF",
          "PI_ITAL_ON", "PI_ITAL_OF", "PI_EJECT", "PI_RESET", "PI_6_LINES", "PI_8_LINES", "PI_LANDSCA",
          "PI_EXTRA_1", "PI_EXTRA_2"}) {
        impresora.push_back(columna(secuencia, FieldType::String, 50));
    }
    catalog.add(tablaDef("PRINTER", std::move(impresora), {QStringLiteral("PI_NOMBRE")}));
    catalog.add(tablaDef(
        "POLL",
        {columna("PO_LINX", FieldType::String, 30), columna("PO_EMPRESA", FieldType::String, 1, true),
         columna("PO_NUMERO", FieldType::Integer, 0, true), columna("PO_LETRA", FieldType::String, 1, true),
         columna("PO_FECHA", FieldType::Date, 0, true), columna("PO_HORA", FieldType::String, 4, true)},
        {QStringLiteral("PO_EMPRESA"), QStringLiteral("PO_NUMERO"), QStringLiteral("PO_LETRA"),
         QStringLiteral("PO_FECHA"), QStringLiteral("PO_HORA")}));
    return catalog;
}

// One catalogue of the system database under the right of its screen.
class CatalogoSistemaServicio final
{
public:
    CatalogoSistemaServicio(ServerStorage &storage, RightsTable &rights, const TableCatalog &catalog,
                            const char *tabla, int derecho, int derechoLectura,
                            PacketContent (*prepara)(const PacketContent &))
        : m_storage(storage)
        , m_rights(rights)
        , m_catalog(catalog)
        , m_tabla(QString::fromLatin1(tabla))
        , m_derecho(derecho)
        , m_derechoLectura(derechoLectura)
        , m_prepara(prepara)
    {}

    void lee(OperationCall &call, JsonWriter &out)
    {
        if (!sistemaTieneDerecho(m_rights, *call.session, m_derecho, DerechoConsulta) &&
            (m_derechoLectura == 0 ||
             !sistemaTieneDerecho(m_rights, *call.session, m_derechoLectura, DerechoConsulta))) {
            sistemaNiega(call);
        }
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.sistema(), tabla(), read));
    }

    void graba(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, tabla());
            return;
        }
        sistemaExigeDerecho(m_rights, call, m_derecho, DataSetOperations::bitsNeeded(delta));
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        DeltaRequest::writeReconcile(out, DeltaRequest::apply(m_storage.sistema(), m_catalog, tabla(),
                                                              m_prepara ? m_prepara(delta) : delta, options));
    }

private:
    const TableDef &tabla() const { return m_catalog.table(m_tabla); }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableCatalog &m_catalog;
    QString m_tabla;
    int m_derecho;
    // Another screen's right that may read the catalogue too (0: none).
    int m_derechoLectura;
    // The delta as it is applied (null: as it came).
    PacketContent (*m_prepara)(const PacketContent &);
};

// A punch typed without its time clock is of none.
PacketContent catsisPollConDefaults(const PacketContent &delta)
{
    return sistemaConDefaults(delta, {{"PO_LINX", QStringLiteral("")}});
}

} // namespace

const TableCatalog &CatalogosSistemaHandlers::catalogo()
{
    static const TableCatalog catalog = catsisCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> CatalogosSistemaHandlers::operacionesSistema(ServerStorage &storage,
                                                                       RightsTable &rights)
{
    using S = CatalogoSistemaServicio;
    std::vector<OperationRow> rows;
    // The device catalogue is the table of the settings page that assigns devices to a company,
    // which reads it under its own right.
    const struct
    {
        const char *lee;
        const char *graba;
        const TableCatalog &catalog;
        const char *tabla;
        int derecho;
        int derechoLectura;
        PacketContent (*prepara)(const PacketContent &);
        // The company record that the operation brings, checked by the router.
        bool empresa;
    } catalogos[] = {
        {"GetImpresoras", "GrabaImpresoras", catalogo(), "PRINTER", kDerechoImpresoras, 0, nullptr, false},
        {"GetPoll", "GrabaPoll", catalogo(), "POLL", kDerechoPoll, 0, &catsisPollConDefaults, false},
        {"GetSistLstDispositivos", "GrabaSistLstDispositivos", GlobalesSistemaHandlers::catalogoSistema(),
         "DISPOSIT", kDerechoDispositivos, GlobalesSistemaHandlers::kDerechoDispositivos, nullptr, true},
    };
    for (const auto &c : catalogos) {
        const auto servicio =
            std::make_shared<S>(storage, rights, c.catalog, c.tabla, c.derecho, c.derechoLectura, c.prepara);
        for (const auto &fila : {std::pair{c.lee, &S::lee}, std::pair{c.graba, &S::graba}}) {
            const auto metodo = fila.second;
            rows.push_back({QString::fromLatin1(fila.first), Acceso::ConSesion, 0, 0,
                            [servicio, metodo](OperationCall &call, JsonWriter &out) {
                                ((*servicio).*metodo)(call, out);
                            },
                            c.empresa});
        }
    }
    return rows;
}

} // namespace cardo
