#include "nomina/widgets/nom_totales.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using Campos = std::vector<std::pair<const char *, const char *>>;

const char *const kNomTotalesCaption = "Totales de Nómina";
const char *const kNomTotalesNivel = "Nivel de confidencialidad:";
const char *const kNomTotalesTodos = "< Todos >";

const std::pair<const char *, Campos> kNomTotalesGrupos[] = {
    {"",
     {{"PE_DESCRIP", "Descripción:"},
      {"PE_USO", "Uso de Nómina:"},
      {"PE_STATUS", "Nómina:"},
      {"PE_TIMBRO", "Timbrado:"}}},
    {" Acumulados ",
     {{"PE_POS_MES", "Período en el Mes:"},
      {"PE_PER_MES", "de:"},
      {"PE_NUMERO", "Período en el Año:"},
      {"PE_PER_TOT", "de:"},
      {"PE_MES", "Acumula a:"}}},
    {" Días ", {{"PE_DIAS", "Esta Nómina:"}, {"PE_DIAS_AC", "Acumulados en Mes:"}, {"PE_DIA_MES", "de:"}}},
    {" Fechas de asistencia ", {{"PE_ASI_INI", "Asistencia Del:"}, {"PE_ASI_FIN", "al:"}}},
    {" Fechas del período ",
     {{"PE_FEC_INI", "Período Del:"}, {"PE_FEC_FIN", "al:"}, {"PE_FEC_PAG", "Fecha de Pago:"}}},
    {" Fonacot ", {{"PE_MES_FON", "Cédula de pago:"}}},
    {" Opciones ",
     {{"PE_AHORRO", "Descontar Ahorros:"},
      {"PE_PRESTAM", "Descontar Préstamos:"},
      {"PE_SOLO_EX", "Sólo Excepciones:"},
      {"PE_INC_BAJ", "Incluir Bajas:"},
      {"PE_TIM_CHK", "Debe timbrarse:"}}},
    {" Totales",
     {{"PE_NUM_EMP", "Empleados:"},
      {"PE_TOT_PER", "Percepciones:"},
      {"PE_TOT_DED", "Deducciones:"},
      {"PE_TOT_NET", "Neto a Pagar:"}}},
    {" Empleados ",
     {{"PE_TOT_TIM", "Timbrados:"}, {"PE_TOT_PTI", "Por timbrar:"}, {"PE_TOT_NTI", "No se timbran:"}}},
};

const Campos kNomTotalesBitacora = {
    {"PE_FEC_MOD", "Modificada:"}, {"US_CODIGO", "Modificó:"}, {"PE_NOTAS", "Notas:"}};

} // namespace

NomTotales::NomTotales(DmNomina &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomTotalesCaption));
    setIndexDerechos(NominaNumeros::kDerechoTotales);
    setContextoAyuda(this, NominaNumeros::kAyudaTotales);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);

    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(6, 6, 6, 6);
    m_panelNiveles = new QWidget(areaCliente());
    m_panelNiveles->setObjectName(QStringLiteral("PanelNiveles"));
    auto *fila = new QHBoxLayout(m_panelNiveles);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(new QLabel(QString::fromUtf8(kNomTotalesNivel), m_panelNiveles));
    m_niveles = new QComboBox(m_panelNiveles);
    m_niveles->setObjectName(QStringLiteral("NivelConfidencialidad"));
    m_niveles->setMinimumWidth(200);
    fila->addWidget(m_niveles);
    fila->addStretch(1);
    vertical->addWidget(m_panelNiveles);

    auto *pestanias = new QTabWidget(areaCliente());
    pestanias->setObjectName(QStringLiteral("Pestanias"));
    auto *general = new QWidget(pestanias);
    auto *rejilla = new QGridLayout(general);
    int n = 0;
    for (const auto &[titulo, campos] : kNomTotalesGrupos) {
        auto *grupo = new QGroupBox(QString::fromUtf8(titulo), general);
        auto *dentro = new QVBoxLayout(grupo);
        dentro->setContentsMargins(2, 2, 2, 2);
        dentro->addWidget(creaPestaniaCampos(dataSource(), campos, 1, grupo));
        rejilla->addWidget(grupo, n / 3, n % 3);
        ++n;
    }
    pestanias->addTab(general, QStringLiteral("Totales"));
    pestanias->addTab(creaPestaniaCampos(dataSource(), kNomTotalesBitacora, 1, pestanias),
                      QStringLiteral("Bitácora"));
    vertical->addWidget(pestanias, 1);
    resize(900, 560);

    connect(m_niveles, &QComboBox::currentIndexChanged, this, &NomTotales::cambiaNivel);
}

void NomTotales::conectaDatos()
{
    const ContextoNomina &c = m_dm.contexto();
    if (VelaClientDataSet *periodos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr) {
        const DatosPeriodo p = m_dm.periodo();
        if ((!periodos->isActive() || periodos->isEmpty() ||
             periodos->field(QStringLiteral("PE_TIPO")).asInteger() != p.tipo) &&
            c.getDatosPeriodo) {
            c.getDatosPeriodo(p.year, p.tipo);
        }
    }
    m_llenando = true;
    const auto fin = qScopeGuard([this] { m_llenando = false; });
    m_niveles->clear();
    m_niveles->addItem(QString::fromUtf8(kNomTotalesTodos), QString());
    const auto niveles =
        c.nivelesConfidencialidad ? c.nivelesConfidencialidad() : std::vector<std::pair<QString, QString>>{};
    for (const auto &[codigo, descripcion] : niveles) {
        m_niveles->addItem(codigo + u'=' + descripcion, codigo);
    }
    if (niveles.empty()) {
        m_panelNiveles->hide();
        m_dm.nivelConfidencialidad.clear();
    } else if (c.confidencialidad && !c.confidencialidad().isEmpty()) {
        const QString propio = c.confidencialidadDefault ? c.confidencialidadDefault() : QString();
        m_niveles->setCurrentIndex(propio.isEmpty() ? -1 : m_niveles->findData(propio));
        m_dm.nivelConfidencialidad = propio;
        m_niveles->setEnabled(false);
    } else {
        m_niveles->setCurrentIndex(0);
        m_dm.nivelConfidencialidad.clear();
    }
    m_dm.cdsTotales().conectar();
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_dm.cdsTotales());
}

void NomTotales::cambiaNivel(int indice)
{
    if (m_llenando || indice < 0) {
        return;
    }
    m_dm.nivelConfidencialidad = m_niveles->itemData(indice).toString();
    m_dm.cdsTotales().refrescar();
}

void NomTotales::refrescaDatos()
{
    m_dm.cdsTotales().refrescar();
}

bool NomTotales::noHayDatos() const
{
    return m_dm.cdsTotales().isActive() && m_dm.cdsTotales().isEmpty();
}

QScopeGuard<std::function<void()>> NomTotales::conDerechoPeriodos() const
{
    // The period's rights, not the screen's, decide what may be done with the period.
    auto *yo = const_cast<NomTotales *>(this);
    yo->setIndexDerechos(NominaNumeros::kDerechoPeriodos);
    return QScopeGuard<std::function<void()>>([yo] { yo->setIndexDerechos(NominaNumeros::kDerechoTotales); });
}

bool NomTotales::puedeAgregar(QString &mensaje) const
{
    const auto derecho = conDerechoPeriodos();
    return BaseConsulta::puedeAgregar(mensaje);
}

bool NomTotales::puedeBorrar(QString &mensaje) const
{
    const auto derecho = conDerechoPeriodos();
    return BaseConsulta::puedeBorrar(mensaje);
}

bool NomTotales::puedeModificar(QString &mensaje) const
{
    const auto derecho = conDerechoPeriodos();
    return BaseConsulta::puedeModificar(mensaje);
}

void NomTotales::agregar()
{
    const ContextoNomina &c = m_dm.contexto();
    if (VelaClientDataSet *periodos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr) {
        periodos->agregar();
    }
}

void NomTotales::borrar()
{
    m_dm.borrarNominaActiva(true);
}

void NomTotales::modificar()
{
    const ContextoNomina &c = m_dm.contexto();
    VelaClientDataSet *periodos =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr;
    VelaClientDataSet &totales = m_dm.cdsTotales();
    if (periodos == nullptr || !periodos->isActive() || totales.isEmpty()) {
        return;
    }
    if (periodos->locate(
            QStringLiteral("PE_NUMERO;PE_TIPO;PE_YEAR"),
            QList<OleVariant>{OleVariant(totales.field(QStringLiteral("PE_NUMERO")).asInteger()),
                              OleVariant(totales.field(QStringLiteral("PE_TIPO")).asInteger()),
                              OleVariant(totales.field(QStringLiteral("PE_YEAR")).asInteger())})) {
        if (c.modificaPeriodoTotales) {
            c.modificaPeriodoTotales(totales);
        } else {
            periodos->modificar();
        }
    }
    totales.refrescar();
}

} // namespace cardo
