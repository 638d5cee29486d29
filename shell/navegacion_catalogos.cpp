#include "shell/navegacion_catalogos.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "session/dm_cliente.h"

namespace cardo {

namespace {

// Both the first item of the list and the description shown when no condition is found.
const QString kNavCatTodos = QStringLiteral("Todos");
const QString kNavCatDescripcion = QStringLiteral("Navegación: ");
// Filled with year, type and number of the period, in that order; type 1 and number 5 end the call
// in ",1,5)".
const QString kNavCatQueryPreNomina =
    QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(%1,%2,%3) as MODIFICACION_PRENOMINA");
const QString kNavCatErrorPreNomina = QStringLiteral("Error al revisar FN_EXISTE_MODIFICACION_PRENOMINA: %1");
const QString kNavCatCodigo = QStringLiteral("QU_CODIGO");
const QString kNavCatDescrip = QStringLiteral("QU_DESCRIP");
const QString kNavCatFiltro = QStringLiteral("QU_FILTRO");

// Restores the cursor of a data set that a scan moved.
class NavCatCursor final
{
public:
    explicit NavCatCursor(ClientDataSet &dataSet)
        : m_dataSet(dataSet)
        , m_sinControles(dataSet)
        , m_recNo(dataSet.recNo())
    {}
    // The body runs before the members are destroyed, so the row is put back while the controls
    // are still disabled and they do not follow the scan.
    ~NavCatCursor() { m_dataSet.setRecNo(m_recNo); }
    // A copy would put the cursor back a second time, later than intended.
    NavCatCursor(const NavCatCursor &) = delete;
    NavCatCursor &operator=(const NavCatCursor &) = delete;

private:
    ClientDataSet &m_dataSet;
    ClientDataSet::ControlsDisabled m_sinControles;
    int m_recNo;
};

} // namespace

NavegacionCatalogos::NavegacionCatalogos(DmCliente &cliente)
    : m_cliente(cliente)
{
    m_cdsCondiciones.setName(QStringLiteral("cdsCondiciones"));
    // Reads the company when the data is requested, not when the object is built. The lambda holds
    // this, so the object must stay in place while the data set can call it.
    m_cdsCondiciones.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        const OleVariant datos = APIClienteCatalogos::getSingleton().getCondiciones(m_cliente.empresa());
        ds.setData(datos.toByteArray());
    };
}

void NavegacionCatalogos::initActivosNavegacion()
{
    // The rows of the company opened before are not this company's.
    m_cdsCondiciones.close();
    m_cdsCondiciones.conectar();
    m_navegacion.clear();
}

int NavegacionCatalogos::llenaNavegacion(std::vector<ItemNavegacion> &lista, const QString &sCodigo)
{
    lista.clear();
    lista.push_back({kNavCatTodos, QString()});
    int indice = 0;
    if (!m_cdsCondiciones.isActive()) {
        return indice;
    }
    const ClientDataSet::ControlsDisabled sinControles(m_cdsCondiciones);
    const QString indices = m_cdsCondiciones.indexFieldNames();
    const QString filtro = m_cdsCondiciones.filter();
    const bool filtrado = m_cdsCondiciones.isFiltered();
    // Switches filtering off before changing the filter text, then brings back the earlier state
    // and order. Runs on success and on failure; the cursor is not restored.
    const auto restaura = [&] {
        m_cdsCondiciones.setFiltered(false);
        m_cdsCondiciones.setFilter(filtro);
        m_cdsCondiciones.setFiltered(filtrado);
        m_cdsCondiciones.setIndexFieldNames(indices);
    };
    try {
        m_cdsCondiciones.setFiltered(false);
        m_cdsCondiciones.setFilter(QStringLiteral("QU_NAVEGA = 'S' "));
        m_cdsCondiciones.setFiltered(true);
        m_cdsCondiciones.setIndexFieldNames(QStringLiteral("QU_ORDEN;QU_DESCRIP"));
        for (m_cdsCondiciones.first(); !m_cdsCondiciones.eof(); m_cdsCondiciones.next()) {
            const QString codigo = m_cdsCondiciones.field(kNavCatCodigo).asString();
            lista.push_back({m_cdsCondiciones.field(kNavCatDescrip).asString(), codigo});
            if (codigo == sCodigo) {
                indice = int(lista.size()) - 1;
            }
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
    return indice;
}

void NavegacionCatalogos::setNavegacion(const QString &value)
{
    if (value != m_navegacion) {
        if (m_cdsCondiciones.isActive()) {
            // The outcome of the search is ignored: a code without a row is stored all the same,
            // and the lookups then find nothing for it.
            m_cdsCondiciones.locate(kNavCatCodigo, OleVariant(value));
        }
        m_navegacion = value;
    }
}

QString NavegacionCatalogos::campoCondicion(const QString &codigo, const QString &campo)
{
    if (codigo.isEmpty() || !m_cdsCondiciones.isActive()) {
        return {};
    }
    const NavCatCursor cursor(m_cdsCondiciones);
    for (m_cdsCondiciones.first(); !m_cdsCondiciones.eof(); m_cdsCondiciones.next()) {
        if (m_cdsCondiciones.field(kNavCatCodigo).asString() == codigo) {
            // The value is taken before the cursor object is destroyed, so it comes from the
            // matching row and not from the restored one.
            return m_cdsCondiciones.field(campo).asString();
        }
    }
    return {};
}

QString NavegacionCatalogos::getNavegacionDescripcion()
{
    // By the filter's code, not by the cursor: the list of the box and the screens of conditions
    // move the cursor, and "Todos" has no row.
    const QString descripcion = campoCondicion(m_navegacion, kNavCatDescrip);
    return kNavCatDescripcion + (descripcion.isEmpty() ? kNavCatTodos : descripcion);
}

QString NavegacionCatalogos::filtroNavegacion()
{
    return campoCondicion(m_navegacion, kNavCatFiltro).trimmed();
}

bool NavegacionCatalogos::existeModificacionPreNomina()
{
    const DatosPeriodo periodo = m_cliente.getDatosPeriodoActivo();
    ClientDataSet respuesta;
    try {
        const OleVariant datos = APIClienteConsultas::getSingleton().getQueryGralTodos(
            m_cliente.empresa(),
            kNavCatQueryPreNomina.arg(periodo.year).arg(periodo.tipo).arg(periodo.numero));
        respuesta.setData(datos.toByteArray());
    } catch (const Error &error) {
        // Covers a failed request and an answer that cannot be loaded; exceptions of other types
        // pass through unchanged.
        throw Error(kNavCatErrorPreNomina.arg(error.message()));
    }
    // No row counts as not modified, and so does any value other than a capital "S".
    if (respuesta.isEmpty()) {
        return false;
    }
    respuesta.first();
    return respuesta.field(QStringLiteral("MODIFICACION_PRENOMINA")).asString() == QLatin1String("S");
}

} // namespace cardo
