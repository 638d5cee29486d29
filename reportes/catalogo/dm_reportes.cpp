#include "reportes/catalogo/dm_reportes.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "reportes/datos_impresion.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/parametros_reporte.h"
#include "reportes/sql_agente_client.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

#include <QFileInfo>

#include <algorithm>

namespace cardo {

namespace {

const char *const kDmReportesSinPlantilla = "La Forma no se Puede Generar si no se Indica una Plantilla";
const char *const kDmReportesSinRegistros = "No Hay Registros que Cumplan con los Filtros Especificados";

const char *const kDmReportesSinEditor = "Esta opción no ha sido implementada";

constexpr int kDmReportesDerechoConsulta = 1;

} // namespace

DmReportes::DmReportes(ContextoReportes contexto, QObject *parent)
    : QObject(parent)
    , m_contexto(std::move(contexto))
{
    m_escogeReporte.setName(QStringLiteral("cdsEscogeReporte"));
    m_escogeReporte.setOwnerName(QStringLiteral("dmReportes"));
    m_escogeReporte.alAdquirirDatos = [this](VelaClientDataSet &ds) { leeEscogeReporte(ds); };
    m_escogeReporte.alCrearCampos = [this](VelaClientDataSet &ds) { creaCamposEscogeReporte(ds); };
    m_escogeReporte.alModificar = [this](VelaClientDataSet &ds) {
        if (!ds.isActive() || ds.isEmpty()) {
            return;
        }
        if (!m_contexto.editaReporte) {
            dsDialogoInformacion(ds.field(QStringLiteral("RE_NOMBRE")).asString(),
                                 QString::fromUtf8(kDmReportesSinEditor));
            return;
        }
        m_contexto.editaReporte(ds.field(QStringLiteral("RE_CODIGO")).asInteger(),
                                TipoReporte(ds.field(QStringLiteral("RE_TIPO")).asInteger()), true);
    };
}

DmReportes::~DmReportes() = default;

bool DmReportes::verConfidencial() const
{
    return m_contexto.tieneDerecho &&
           m_contexto.tieneDerecho(kDerechoVerConfidencial, kDmReportesDerechoConsulta);
}

void DmReportes::leeEscogeReporte(VelaClientDataSet &ds)
{
    const OleVariant empresa = m_contexto.empresa ? m_contexto.empresa() : OleVariant();
    ds.setData(APIClienteReporteadorDD::getSingleton()
                   .getEscogeReporte(empresa, m_entidadReporte, int(m_tipoReporte), verConfidencial())
                   .toByteArray());
}

void DmReportes::creaCamposEscogeReporte(VelaClientDataSet &ds)
{
    ds.maskFecha(QStringLiteral("RE_FECHA"));
    ds.listaFija(QStringLiteral("RE_TIPO"), ListasFijas::lfTipoReporte);
    if (ds.findField(QStringLiteral("US_DESCRIP")) == nullptr) {
        ds.addCalculatedField(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
    }
    ds.events().onCalcFields = [this](ClientDataSet &r) {
        const int usuario = r.field(QStringLiteral("US_CODIGO")).asInteger();
        r.field(QStringLiteral("US_DESCRIP"))
            .setAsString(usuario != 0 && m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario)
                                                                  : QString());
    };
}

FuentePlantillas DmReportes::fuentePlantillas() const
{
    FuentePlantillas fuente;
    // This client reaches its server over REST whatever connection kind the settings hold, so a
    // template or logo the templates folder lacks is always asked of the server (the engine reads
    // the folder first and caps what either gives).
    fuente.delServidor = true;
    fuente.plantilla = [](const QString &nombre) {
        const QByteArray bytes = APIClienteReporteadorDD::getSingleton().getPlantilla(nombre).toByteArray();
        if (bytes.isEmpty()) {
            throw Error(QStringLiteral("La Plantilla \"%1\" no Existe en el servidor").arg(nombre));
        }
        return bytes;
    };
    fuente.logo = [](const QString &nombre) {
        return APIClienteReporteadorDD::getSingleton().getPlantilla(nombre).toByteArray();
    };
    return fuente;
}

bool DmReportes::imprimeUnaForma(const QString &filtro)
{
    VelaClientDataSet &reporte = m_escogeReporte;
    if (!reporte.isActive() || reporte.isEmpty()) {
        return false;
    }
    const QString nombre = reporte.field(QStringLiteral("RE_NOMBRE")).asString();
    const int entidad = reporte.field(QStringLiteral("RE_ENTIDAD")).asInteger();
    QString plantilla = reporte.field(QStringLiteral("RE_REPORTE")).asString().trimmed();
    if (plantilla.isEmpty()) {
        dsDialogoError(nombre, QString::fromUtf8(kDmReportesSinPlantilla));
        return false;
    }
    if (QFileInfo(plantilla).suffix().isEmpty()) {
        plantilla += QStringLiteral(".QR2");
    }
    DatosImpresion datos;
    datos.archivo = plantilla;
    datos.copias = std::max(1, reporte.field(QStringLiteral("RE_COPIAS")).asInteger());

    // The template names the fields; the record's key is the only filter, read by the server's
    // filter grammar over the entity's fields.
    SQLAgenteClient agente;
    agente.entidad = entidad;
    ReporteForma forma(fuentePlantillas());
    bool hayImagenes = false;
    const QString dir = m_contexto.dirPlantillas ? m_contexto.dirPlantillas() : QString();
    if (!forma.init(agente, datos, 0, hayImagenes, dir)) {
        return false;
    }
    agente.agregaFiltro(filtro, true, entidad);
    VelaParams parametros;
    if (m_contexto.cargaActivosTodos) {
        m_contexto.cargaActivosTodos(parametros);
    }
    agregaParametrosReporte(reporte, nullptr, parametros, filtro, QString(), false, verConfidencial(), false,
                            hayImagenes);
    OleVariant alambre = agente.agenteToVariant();
    OleVariant valores = parametros.varValues();
    QString error;
    const OleVariant empresa = m_contexto.empresa ? m_contexto.empresa() : OleVariant();
    ClientDataSet resultados;
    resultados.setData(
        APIClienteReporteadorDD::getSingleton().generaSQL(empresa, alambre, valores, error).toByteArray());
    if (resultados.isEmpty()) {
        dsDialogoError(nombre, error.isEmpty() ? QString::fromUtf8(kDmReportesSinRegistros) : error);
        return false;
    }
    agente.variantToAgente(alambre);
    registraFuncionesResultado();
    return forma.generaForma(nombre, true, resultados);
}

} // namespace cardo
