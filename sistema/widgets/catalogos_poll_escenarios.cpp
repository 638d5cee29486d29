#include "sistema/widgets/catalogos_poll_escenarios.h"

#include "foundation/field.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_key_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <map>

namespace cardo {

namespace {

constexpr int kDerechoPoll = 206;
constexpr int kAyudaPoll = 80814;
constexpr int kAyudaEscenarios = 10191;
constexpr int kDerechoCasos = 782;
constexpr int kAyudaCasos = 10190;

std::map<QString, QPointer<EditaTabla>> &edicionesPollEscenarios()
{
    static std::map<QString, QPointer<EditaTabla>> formas;
    return formas;
}

} // namespace

ConfigPantallaTabla configPantallaPoll(DmSistema &dm)
{
    return {.dataSet = "cdsPoll",
            .caption = "Poll Pendientes",
            .ayuda = kAyudaPoll,
            .derecho = kDerechoPoll,
            .columnas = {{"PO_EMPRESA", "Empresa"},
                         {"PO_NUMERO", "Número"},
                         {"PO_LETRA", "Letra"},
                         {"PO_FECHA", "Fecha"},
                         {"PO_HORA", "Hora"},
                         {"PO_LINX", "Reloj"}},
            .buscar = false,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsPoll(); },
            .busqueda = BusquedaTabla::Ninguna,
            .agrupa = true,
            .noAgrupables = {"PO_NUMERO", "PO_HORA"},
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigEdicionTabla configEditPoll(DmSistema &dm)
{
    return {
        .dataSet = "cdsPoll",
        .caption = "Poll Pendientes",
        .derecho = kDerechoPoll,
        .ayuda = kAyudaPoll,
        .campos =
            {{.campo = "PO_EMPRESA", .etiqueta = "Dígito Empresa:", .tipo = TipoControlTabla::Mayusculas},
             {.campo = "PO_NUMERO",
              .etiqueta = "Número de Empleado:",
              .tipo = TipoControlTabla::Numero,
              .mascara = MascaraNumerica::mnEmpleado},
             {.campo = "PO_LETRA", .etiqueta = "Letra de Credencial:", .tipo = TipoControlTabla::Mayusculas},
             {.campo = "PO_FECHA", .etiqueta = "Fecha de Checada:", .tipo = TipoControlTabla::Fecha},
             {.campo = "PO_HORA", .etiqueta = "Hora de Checada:"},
             {.campo = "PO_LINX", .etiqueta = "Reloj Checador:"}},
        .alto = 280,
        .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsPoll(); }};
}

ConfigPantallaTabla configPantallaEscenarios(DmSistema &dm)
{
    return {.dataSet = "cdsEscenario",
            .caption = "Escenarios de Prueba",
            .ayuda = kAyudaEscenarios,
            .derecho = DmSistema::kDerechoEscenarios,
            .columnas = {{"EscenarioCodigo", "Código"},
                         {"EscenarioDesc", "Descripción"},
                         {"EscenarioYear", "Año"},
                         {"EscenarioMesIni", "Mes Inicial"},
                         {"EscenarioMesFin", "Mes Final"},
                         {"EscenarioIngles", "Inglés"},
                         {"EscenarioNumero", "Número"},
                         {"EscenarioTexto", "Texto"}},
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEscenario(); },
            .tituloBusqueda = "Escenarios de Prueba",
            .campoBusqueda = "EscenarioCodigo",
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigEdicionTabla configEditEscenario(DmSistema &dm)
{
    return {.dataSet = "cdsEscenario",
            .caption = "",
            .derecho = DmSistema::kDerechoEscenarios,
            .ayuda = kAyudaEscenarios,
            .campos = {{.campo = "EscenarioCodigo", .etiqueta = "Código:", .tipo = TipoControlTabla::Codigo},
                       {.campo = "EscenarioDesc", .etiqueta = "Descripción:"},
                       {.campo = "EscenarioYear", .etiqueta = "Año:"},
                       {.campo = "EscenarioMesIni",
                        .etiqueta = "Mes inicial:",
                        .tipo = TipoControlTabla::Lista,
                        .lista = ListasFijas::lfMeses},
                       {.campo = "EscenarioMesFin",
                        .etiqueta = "Mes final:",
                        .tipo = TipoControlTabla::Lista,
                        .lista = ListasFijas::lfMeses},
                       {.campo = "EscenarioNumero", .etiqueta = "Número:", .tipo = TipoControlTabla::Numero},
                       {.campo = "EscenarioTexto", .etiqueta = "Texto:"},
                       {.campo = "EscenarioIngles", .etiqueta = "Inglés:"}},
            .alto = 320,
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsEscenario(); }};
}

QString filtroCasosEscenario(const QString &escenario)
{
    return QStringLiteral("EscenarioCodigo = '%1'")
        .arg(QString(escenario).replace(u'\'', QStringLiteral("''")));
}

SistCasosPrueba::SistCasosPrueba(DmSistema &dm, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsCasosPrueba",
                                        .caption = "Casos de prueba",
                                        .ayuda = kAyudaCasos,
                                        .derecho = kDerechoCasos,
                                        .columnas = {{"PruebaDesc", "Caso de prueba"},
                                                     {"CB_CODIGO", "Número"},
                                                     {"PRETTYNAME", "Empleado"},
                                                     {"PruebaComenta", "Comentarios"}},
                                        .fuente = [&dm](const QString &) -> VelaClientDataSet * {
                                            return &dm.cdsCasosPrueba();
                                        },
                                        .busqueda = BusquedaTabla::Entero,
                                        .ajuste = kAjusteRefrescar | kAjusteBorrar},
                    parent)
    , m_dm(dm)
{
    setObjectName(clase());
    auto *panel = new QWidget;
    auto *fila = new QHBoxLayout(panel);
    fila->addWidget(new QLabel(QStringLiteral("Escenario:"), panel));
    m_escenario = new VelaKeyLookup(panel);
    m_escenario->setObjectName(QStringLiteral("luEscenario"));
    m_escenario->setOpcional(true);
    m_escenario->setLookupDataset(&m_dm.cdsEscenario());
    fila->addWidget(m_escenario, 1);
    fila->addStretch(1);
    connect(m_escenario, &VelaKeyLookup::validKey, this, &SistCasosPrueba::filtra);
    connect(m_escenario, &VelaKeyLookup::validLookup, this, &SistCasosPrueba::filtra);
    agregaPanel(panel);
}

void SistCasosPrueba::conectaDatos()
{
    m_dm.cdsEscenario().conectar();
    PantallaTabla::conectaDatos();
}

void SistCasosPrueba::filtra()
{
    const CursorEspera espera;
    VelaLookupDataSet &casos = m_dm.cdsCasosPrueba();
    const QString codigo = m_escenario->llave().trimmed();
    if (codigo.isEmpty()) {
        casos.setFiltered(false);
        casos.setFilter(QString());
    } else {
        casos.setFilter(filtroCasosEscenario(codigo));
        casos.setFiltered(true);
    }
    casos.refrescar();
    ajusta();
}

bool SistCasosPrueba::puedeAgregar(QString &mensaje) const
{
    if (m_escenario->llave().trimmed().isEmpty()) {
        mensaje = QStringLiteral("Se requiere seleccionar un escenario para crear caso de prueba");
        return false;
    }
    return PantallaTabla::puedeAgregar(mensaje);
}

bool SistCasosPrueba::puedeModificar(QString &mensaje) const
{
    if (m_escenario->llave().trimmed().isEmpty()) {
        mensaje =
            QStringLiteral("Se requiere seleccionar un escenario para poder modificar un caso de prueba");
        return false;
    }
    return PantallaTabla::puedeModificar(mensaje);
}

bool abreEdicionPollEscenarios(DmSistema &dm, const QString &clase)
{
    QPointer<EditaTabla> &forma = edicionesPollEscenarios()[clase];
    if (forma.isNull()) {
        if (clase == QLatin1String("SistEditPoll")) {
            forma = new EditaTabla(configEditPoll(dm));
        } else if (clase == QLatin1String("SistEditEscenarioPrueba")) {
            forma = new EditaTabla(configEditEscenario(dm));
        } else {
            edicionesPollEscenarios().erase(clase);
            return false;
        }
        forma->setObjectName(clase);
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
    return true;
}

EditaTabla *edicionPollEscenarios(const QString &clase)
{
    const auto it = edicionesPollEscenarios().find(clase);
    return it != edicionesPollEscenarios().end() ? it->second.data() : nullptr;
}

void liberaEdicionPollEscenarios()
{
    for (auto &[clase, forma] : edicionesPollEscenarios()) {
        delete forma.data();
    }
    edicionesPollEscenarios().clear();
}

} // namespace cardo
