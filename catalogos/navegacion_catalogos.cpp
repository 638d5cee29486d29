/*
 * Keeps the code of the condition that filters the employee navigation and answers its list,
 * description and formula, along with two questions put to the server. Only the code is stored;
 * description and formula are looked up in the module's conditions data set at each call, so
 * reloaded rows count at once. That data set is shared, so the list puts its filter and index back
 * and the lookup restores the cursor. Run initActivosNavegacion when a company opens, before the
 * rest is used.
 */
#include "catalogos/navegacion_catalogos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/validaciones.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/login/api_cliente_login.h"
#include "session/basico_cliente.h"

namespace cardo {

namespace {

const QString kNavCatTodos = QStringLiteral("Todos");
const QString kNavCatDescripcion = QStringLiteral("Navegación: ");
const QString kNavCatCodigo = QStringLiteral("QU_CODIGO");
const QString kNavCatDescrip = QStringLiteral("QU_DESCRIP");
const QString kNavCatFiltro = QStringLiteral("QU_FILTRO");

// Restores the cursor of a data set that a scan moved.
class NavCatCursor final
{
public:
    // The members are set in declaration order, so controls are already disabled when the record
    // number is read. The destructor body moves the cursor back before m_sinControles is
    // destroyed, so bound controls do not follow the scan.
    explicit NavCatCursor(ClientDataSet &dataSet)
        : m_dataSet(dataSet)
        , m_sinControles(dataSet)
        , m_recNo(dataSet.recNo())
    {}
    ~NavCatCursor() { m_dataSet.setRecNo(m_recNo); }
    NavCatCursor(const NavCatCursor &) = delete;
    NavCatCursor &operator=(const NavCatCursor &) = delete;

private:
    ClientDataSet &m_dataSet;
    ClientDataSet::ControlsDisabled m_sinControles;
    int m_recNo;
};

} // namespace

NavegacionCatalogos::NavegacionCatalogos(DmCatalogos &catalogos)
    : m_catalogos(catalogos)
{}

VelaClientDataSet &NavegacionCatalogos::cdsCondiciones()
{
    return m_catalogos.cdsCondiciones();
}

void NavegacionCatalogos::initActivosNavegacion()
{
    // The rows of the company opened before are not this company's.
    cdsCondiciones().close();
    cdsCondiciones().conectar();
    m_navegacion.clear();
}

int NavegacionCatalogos::llenaNavegacion(std::vector<ItemNavegacion> &lista, const QString &sCodigo)
{
    lista.clear();
    lista.push_back({kNavCatTodos, QString()});
    int indice = 0;
    if (!cdsCondiciones().isActive()) {
        return indice;
    }
    const ClientDataSet::ControlsDisabled sinControles(cdsCondiciones());
    const QString indices = cdsCondiciones().indexFieldNames();
    const QString filtro = cdsCondiciones().filter();
    const bool filtrado = cdsCondiciones().isFiltered();
    // Used on both the normal and the exception path. The filter is switched off while its text is
    // replaced, so the old text takes effect only together with the old on or off state.
    const auto restaura = [&] {
        cdsCondiciones().setFiltered(false);
        cdsCondiciones().setFilter(filtro);
        cdsCondiciones().setFiltered(filtrado);
        cdsCondiciones().setIndexFieldNames(indices);
    };
    try {
        cdsCondiciones().setFiltered(false);
        cdsCondiciones().setFilter(QStringLiteral("QU_NAVEGA = 'S' "));
        cdsCondiciones().setFiltered(true);
        cdsCondiciones().setIndexFieldNames(QStringLiteral("QU_ORDEN;QU_DESCRIP"));
        for (cdsCondiciones().first(); !cdsCondiciones().eof(); cdsCondiciones().next()) {
            const QString codigo = cdsCondiciones().field(kNavCatCodigo).asString();
            lista.push_back({cdsCondiciones().field(kNavCatDescrip).asString(), codigo});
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
        if (cdsCondiciones().isActive()) {
            cdsCondiciones().locate(kNavCatCodigo, OleVariant(value));
        }
        m_navegacion = value;
    }
}

QString NavegacionCatalogos::campoCondicion(const QString &codigo, const QString &campo)
{
    if (codigo.isEmpty() || !cdsCondiciones().isActive()) {
        return {};
    }
    // Made only once the data set is known to be open. It is destroyed after the returned text has
    // been built, so the field is read on the matching row and the cursor moves back afterwards.
    const NavCatCursor cursor(cdsCondiciones());
    for (cdsCondiciones().first(); !cdsCondiciones().eof(); cdsCondiciones().next()) {
        if (cdsCondiciones().field(kNavCatCodigo).asString() == codigo) {
            return cdsCondiciones().field(campo).asString();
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
    // A formula made only of blanks comes back empty, the same as no filter.
    return campoCondicion(m_navegacion, kNavCatFiltro).trimmed();
}

bool NavegacionCatalogos::existeModificacionPreNomina()
{
    // The bar's mark only: the server refuses the question to a session without the pre-payroll
    // screen's right, and the bar shows no mark.
    try {
        // The qualified name reaches the free function; unqualified, it would find this method,
        // which takes no argument.
        return cardo::existeModificacionPreNomina(m_catalogos);
    } catch (const Error &) {
        // Any Error ends here as no mark, not only a refused right; exceptions of other types pass
        // through.
        return false;
    }
}

ConteosTimbrado NavegacionCatalogos::conteosTimbrado(const DatosPeriodo &periodo)
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("Anio"), periodo.year);
    parametros.addInteger(QStringLiteral("Tipo"), periodo.tipo);
    parametros.addInteger(QStringLiteral("Numero"), periodo.numero);
    const OleVariant empresa = m_catalogos.empresa();
    // A company record that ends before this position sends an empty Nivel0, so the parameter is
    // present in every request.
    const bool conNivel = empresa.isArray() && empresa.highBound(1) >= BasicoCliente::kEmpresaNivel0;
    parametros.addString(QStringLiteral("Nivel0"),
                         conNivel ? empresa.at(BasicoCliente::kEmpresaNivel0).toString() : QString());
    const VelaParams respuesta = APIClienteLogin::getSingleton().getStatusTimbrado(empresa, parametros);
    const auto entero = [&respuesta](const char *nombre) {
        const int i = respuesta.indexOf(QString::fromLatin1(nombre));
        // A count missing from the answer reads as 0, so a 0 does not show whether the server sent
        // it.
        return i < 0 ? 0 : respuesta.at(i).value.toInt();
    };
    ConteosTimbrado conteos;
    conteos.timbradas = entero("Timbradas");
    conteos.pendientes = entero("Pendientes");
    conteos.timbradoPendientes = entero("TimbradoPendientes");
    conteos.cancelacionPendiente = entero("CancelacionPendiente");
    conteos.pruebasPendientes = entero("TimbradasPruebasPendientes");
    return conteos;
}

} // namespace cardo
