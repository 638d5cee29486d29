/*
 * Answers the questions asked before a payroll process starts or a concept is changed, and loads
 * the identity and legal entity lists. The payroll questions build a query text from integers,
 * read one field of the first row through valFuncion and turn it into a yes or no, with a dialog
 * where the user must know or decide. validaInicioProcesoNomina chains them for one process. The
 * concept questions and identity lists go to the catalogue facade instead. The one piece of state
 * is the query function that setConsultaValidaciones may replace.
 */
#include "catalogos/validaciones.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "session/derechos_acceso.h"

#include <optional>

namespace cardo {

namespace {

// The numbered marks are filled one arg call at a time, lowest mark first, so the calls must keep
// the order process, user, year, type and number. This works because the values are integers and
// cannot bring in a new mark.
const QString kValQueryProceso =
    QStringLiteral("select dbo.FN_RevisaProceso_Wizard(%1,%2,%3,%4,%5) as PROCESO");
const QString kValErrorProceso = QStringLiteral("Error al revisar FN_RevisaProceso_Wizard: %1");
const QString kValTituloProceso = QString::fromUtf8("Calcular Nómina");
const QString kValTextoProceso = QString::fromUtf8("No es posible %1 en este momento, porque se está %2");
const QString kValQueryPreNomina =
    QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(%1,%2,%3) as MODIFICACION_PRENOMINA");
const QString kValErrorPreNomina = QStringLiteral("Error al revisar FN_EXISTE_MODIFICACION_PRENOMINA: %1");
const QString kValQueryCedulas = QStringLiteral(
    "select PCED_ENC.RS_CODIGO AS CODIGO, COALESCE(NULL, RSOCIAL.RS_NOMBRE, PCED_ENC.RS_CODIGO) AS NOMBRE, "
    "PCED_ENC.PE_YEAR, PCED_ENC.PE_MES FROM PCED_ENC LEFT JOIN RSOCIAL ON PCED_ENC.RS_CODIGO = "
    "RSOCIAL.RS_CODIGO WHERE PE_YEAR = %1 AND PE_MES = %2");
const QString kValErrorCedulas = QStringLiteral("Error al consultar razones sociales: %1");

constexpr int kValDerechoPermisoEspecial = 790;

// The names of a payroll process in the box that refuses to start one: the requested process
// and the running one.
struct ValNombreProceso
{
    int proceso;
    const char *pedido;
    const char *corriendo;
};

// Both calculation numbers share their texts, so the user sees the same wording whichever of the
// two is running.
constexpr ValNombreProceso kValNombresProceso[] = {
    {kProcesoCalcular, "Calcular nómina", "Calculando nómina"},
    {kProcesoCalcularNueva, "Calcular nómina", "Calculando nómina"},
    {kProcesoAfectar, "Afectar nómina", "Afectando nómina"},
    {kProcesoDesafectar, "Desafectar nómina", "Desafectando nómina"},
};

// Gives null for a process outside the table, so callers must test the result before they use the
// names.
const ValNombreProceso *valNombre(int proceso)
{
    for (const ValNombreProceso &n : kValNombresProceso) {
        if (n.proceso == proceso) {
            return &n;
        }
    }
    return nullptr;
}

struct ValidacionesEstado
{
    std::function<OleVariant(const QString &sql)> consulta;
};

// The rows that the server answers for a query text.
void valConsulta(DmCatalogos &dm, const QString &sql, ClientDataSet &respuesta)
{
    // A function set by setConsultaValidaciones takes precedence; an empty one leads back to the
    // server.
    const auto &consulta = dm.estado<ValidacionesEstado>().consulta;
    const OleVariant datos =
        consulta ? consulta(sql) : APIClienteConsultas::getSingleton().getQueryGralTodos(dm.empresa(), sql);
    respuesta.setData(datos.toByteArray());
}

// The value of a database function read through its query text: the field of the answer's first
// row, nothing without a row. A failure is raised with the function's wrapping text.
std::optional<OleVariant> valFuncion(DmCatalogos &dm, const QString &sql, const QString &error,
                                     const QString &campo)
{
    ClientDataSet respuesta;
    // Loading the answer is inside the try as well, so a packet that raises an Error is reported
    // with the function's text like a failed query.
    try {
        valConsulta(dm, sql, respuesta);
    } catch (const Error &e) {
        throw Error(error.arg(e.message()));
    }
    if (respuesta.isEmpty()) {
        return std::nullopt;
    }
    respuesta.first();
    return respuesta.field(campo).value();
}

// A decimal text of the caller as the integer that goes into a query text.
int valEntero(const QString &texto, const char *nombre)
{
    // Blanks around the number are accepted, so " 2024 " gives 2024, while "2024.5" or an empty
    // text is refused. The message quotes the text as the caller gave it.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok) {
        throw Error(
            QStringLiteral("El %1 \"%2\" no es un número entero").arg(QString::fromUtf8(nombre), texto));
    }
    return valor;
}

std::unique_ptr<VelaClientDataSet> valIdentidades(OleVariant datos)
{
    auto ds = std::make_unique<VelaClientDataSet>();
    ds->setData(datos.toByteArray());
    return ds;
}

} // namespace

void setConsultaValidaciones(DmCatalogos &dm, std::function<OleVariant(const QString &sql)> consulta)
{
    dm.estado<ValidacionesEstado>().consulta = std::move(consulta);
}

bool getValidarProceso(DmCatalogos &dm, int proceso)
{
    // Without a session function the question is still asked, with a default period and user 0.
    const DatosPeriodo periodo = dm.contexto().periodoActivo ? dm.contexto().periodoActivo() : DatosPeriodo();
    const int usuario = dm.contexto().usuarioActivo ? dm.contexto().usuarioActivo().codigo : 0;
    const std::optional<OleVariant> valor = valFuncion(
        dm,
        kValQueryProceso.arg(proceso).arg(usuario).arg(periodo.year).arg(periodo.tipo).arg(periodo.numero),
        kValErrorProceso, QStringLiteral("PROCESO"));
    // No row means that the state of the processes is unknown, so the start is refused.
    if (!valor) {
        return false;
    }
    const int corriendo = valor->toInt();
    if (corriendo == 0) {
        return true;
    }
    const ValNombreProceso *otro = valNombre(corriendo);
    // A running process that is not in the table does not block the start, since only calculation,
    // posting and unposting stand in each other's way here.
    if (otro == nullptr) {
        return true;
    }
    const ValNombreProceso *pedido = valNombre(proceso);
    // With 17 requested while 18 runs, the box reads "No es posible Calcular nómina en este
    // momento, porque se está Afectando nómina".
    dsDialogoError(kValTituloProceso,
                   kValTextoProceso.arg(pedido != nullptr ? QString::fromUtf8(pedido->pedido) : QString(),
                                        QString::fromUtf8(otro->corriendo)));
    return false;
}

bool existeModificacionPreNomina(DmCatalogos &dm)
{
    if (!dm.contexto().periodoActivo) {
        return false;
    }
    const DatosPeriodo periodo = dm.contexto().periodoActivo();
    const std::optional<OleVariant> valor =
        valFuncion(dm, kValQueryPreNomina.arg(periodo.year).arg(periodo.tipo).arg(periodo.numero),
                   kValErrorPreNomina, QStringLiteral("MODIFICACION_PRENOMINA"));
    // Only an exact capital S counts as a change; no row or another value means none.
    return valor && valor->toString() == QLatin1String("S");
}

bool validaModificacionPreNomina(DmCatalogos &dm)
{
    const DatosPeriodo periodo = dm.contexto().periodoActivo ? dm.contexto().periodoActivo() : DatosPeriodo();
    // The status is tested first, so a new period costs no query.
    if (periodo.status == StatusPeriodo::spNueva || !existeModificacionPreNomina(dm)) {
        return true;
    }
    const QString advertencia = QStringLiteral("Advertencia");
    if (!dsDialogoAdvertenciaSiNo(
            advertencia, QString::fromUtf8("Se detectaron cambios en la Pre-Nómina, deberá calcularla antes "
                                           "de continuar.\n¿ Desea Continuar ?"))) {
        return false;
    }
    // This second box only informs: the answer was already yes, and the process goes on after it.
    dsDialogoAdvertencia(
        advertencia,
        QString::fromUtf8("Al continuar con el proceso, los ajustes realizados en las tarjetas no "
                          "serán incluidos en el pago de esta nómina."));
    return true;
}

bool validaInicioProcesoNomina(DmCatalogos &dm, int proceso)
{
    switch (proceso) {
    case kProcesoCalcular:
    case kProcesoCalcularNueva:
        // The && chain stops at the first refusal, so the user gets one refusal box at most. The
        // pre-payroll question comes last because there is no point in asking about a process that
        // cannot start.
        return getValidarProceso(dm, kProcesoCalcularNueva) && getValidarProceso(dm, kProcesoCalcular) &&
               validaModificacionPreNomina(dm);
    case kProcesoAfectar:
        return getValidarProceso(dm, kProcesoAfectar) && getValidarProceso(dm, kProcesoDesafectar) &&
               validaModificacionPreNomina(dm);
    case kProcesoDesafectar:
        return getValidarProceso(dm, kProcesoDesafectar) && getValidarProceso(dm, kProcesoAfectar);
    default:
        return true;
    }
}

bool validaConceptoCalculado(DmCatalogos &dm, int codigo)
{
    return dm.servidorCatalogos().validaConceptoCalculado(dm.empresa(), codigo);
}

bool validarCondicionEnConcepto(DmCatalogos &dm, const QString &codigo, QString &conceptos)
{
    // The caller's text is overwritten on each call, also when the answer is false.
    conceptos = dm.servidorCatalogos().validarCondicionEnConceptos(dm.empresa(), codigo);
    return !conceptos.trimmed().isEmpty();
}

bool esIdentidadReservada(DmCatalogos &dm, int idNumero)
{
    if (idNumero < 1) {
        return false;
    }
    VelaLookupDataSet &identidades = dm.cdsIdentidadesLookUp();
    identidades.conectar();
    // The lookup is shared with the screens, so the search runs with its controls disabled and the
    // row number is put back after a hit; otherwise a bound list would jump to the identity.
    const ClientDataSet::ControlsDisabled sinControles(identidades);
    const int recNo = identidades.recNo();
    bool reservada = false;
    if (identidades.locate(QStringLiteral("ID_NUMERO"), OleVariant(idNumero))) {
        reservada = identidades.field(QStringLiteral("ID_P_EDIT")).asString() != QLatin1String("S");
        identidades.setRecNo(recNo);
    }
    return reservada;
}

bool esConceptoPermisoEspecial(DmCatalogos &dm)
{
    const ContextoCatalogos &contexto = dm.contexto();
    // A missing rights function counts as no right, and the group is looked at only once the right
    // is held.
    if (!contexto.tieneDerecho || !contexto.tieneDerecho(kValDerechoPermisoEspecial, kBitConsulta)) {
        return false;
    }
    return contexto.usuarioActivo && contexto.usuarioActivo().grupo > 1;
}

void getDatosRSCedulasImportadas(DmCatalogos &dm, const QString &year, const QString &month)
{
    // Both texts are converted outside the try, so a bad number shows its own message without the
    // query's wrapping text.
    const int anio = valEntero(year, "año");
    const int mes = valEntero(month, "mes");
    ClientDataSet respuesta;
    try {
        valConsulta(dm, kValQueryCedulas.arg(anio).arg(mes), respuesta);
    } catch (const Error &error) {
        throw Error(kValErrorCedulas.arg(error.message()));
    }
    // The answer was first loaded into a local data set, so a failed query leaves the previous
    // list in place.
    dm.cdsRSCedulasImportadas().setData(respuesta.data());
}

void getIdentidadesLookup(DmCatalogos &dm, int concepto)
{
    // This replaces the contents of the same data set that instalaValidaciones fills with the full
    // identity list, and esIdentidadReservada searches whichever of the two is loaded.
    dm.cdsIdentidadesLookUp().setData(
        dm.servidorCatalogos().getIdentidadesLookup(dm.empresa(), concepto).toByteArray());
}

std::unique_ptr<VelaClientDataSet> getIdentidadesExentas(DmCatalogos &dm)
{
    return valIdentidades(dm.servidorCatalogos().getIdentidadesExento(dm.empresa()));
}

std::unique_ptr<VelaClientDataSet> getIdentidadesTimbrado(DmCatalogos &dm)
{
    return valIdentidades(dm.servidorCatalogos().getIdentidadesTimbrado(dm.empresa()));
}

std::unique_ptr<VelaClientDataSet> getIdentidadesXConcepto(DmCatalogos &dm)
{
    return valIdentidades(dm.servidorCatalogos().getVistaIdentidades(dm.empresa()));
}

// The concept identities are read from the server as a cached lookup.
void instalaValidaciones(DmCatalogos &dm)
{
    // The hook runs when the lookup needs its data, not now. It holds dm by reference, so dm must
    // outlive it.
    dm.cdsIdentidadesLookUp().alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getIdentidades(dm.empresa()).toByteArray());
    };
}

} // namespace cardo
