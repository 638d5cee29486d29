#include "recursos/widgets/matrices_competencias.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/competencias_empleado.h"
#include "recursos/dm_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaMatrizHabilidades = 10020282;
constexpr int kAyudaMatrizCursos = 10020283;
const char *const kMatrizSoloLectura = "La matriz se calcula de los catálogos y del historial de los "
                                       "empleados; no se puede modificar desde esta pantalla";

VelaLookupDataSet *meCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    return dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
}

} // namespace

MatrizEmpleadosBase::MatrizEmpleadosBase(DmRecursos &dm, const char *clase, const char *caption, int derecho,
                                         int ayuda, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(QString::fromLatin1(clase));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    resize(900, 480);
    m_panel = new QWidget(areaCliente());
    m_panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *fila = new QHBoxLayout(m_panel);
    fila->setContentsMargins(6, 4, 6, 4);
    fila->setSpacing(6);
    fila->addStretch(1);
    m_filtrar = new QPushButton(QStringLiteral("&Filtrar"), m_panel);
    m_filtrar->setObjectName(QStringLiteral("btnFiltrar"));
    fila->addWidget(m_filtrar);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, m_panel);
    }
    connect(m_filtrar, &QPushButton::clicked, this, enSlot(this, [this] { refrescaDatos(); }));
}

void MatrizEmpleadosBase::agregaAlPanel(QWidget *control)
{
    auto *fila = static_cast<QHBoxLayout *>(m_panel->layout());
    // Before the stretch and the button.
    fila->insertWidget(fila->count() - 2, control);
}

VelaKeyLookup *MatrizEmpleadosBase::agregaLlave(const char *nombre, const QString &etiqueta,
                                                const char *catalogo)
{
    auto *llave = new VelaKeyLookup(m_panel);
    llave->setObjectName(QString::fromLatin1(nombre));
    llave->setWidthLlave(70);
    llave->setMinimumWidth(240);
    auto *texto = new QLabel(etiqueta, m_panel);
    texto->setBuddy(llave->editLlave());
    agregaAlPanel(texto);
    agregaAlPanel(llave);
    m_llaves.emplace_back(llave, catalogo);
    return llave;
}

void MatrizEmpleadosBase::aplicaFiltros()
{
    for (const auto &[llave, catalogo] : m_llaves) {
        VelaLookupDataSet *fuente = meCatalogo(m_dm, catalogo);
        if (fuente != nullptr) {
            fuente->conectar();
        }
        if (llave->lookupDataset() != fuente) {
            llave->setLookupDataset(fuente);
        }
    }
    llenaFiltros();
}

void MatrizEmpleadosBase::conectaDatos()
{
    aplicaFiltros();
    VelaClientDataSet &ds = matriz();
    if (ds.isActive()) {
        ds.refrescar();
    } else {
        ds.conectar();
    }
    enlaza();
    doBestFit();
}

void MatrizEmpleadosBase::refrescaDatos()
{
    aplicaFiltros();
    matriz().refrescar();
    enlaza();
    doBestFit();
}

void MatrizEmpleadosBase::enlaza()
{
    VelaClientDataSet &ds = matriz();
    const auto cols = columnas();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : cols) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : cols) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        // The count under the names, wide enough for its caption.
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("PRETTYNAME")), 0, QString(),
                             TipoSumatoria::Registros);
    }
}

bool MatrizEmpleadosBase::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kMatrizSoloLectura);
    return false;
}

bool MatrizEmpleadosBase::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kMatrizSoloLectura);
    return false;
}

bool MatrizEmpleadosBase::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kMatrizSoloLectura);
    return false;
}

MatrizHabilidades::MatrizHabilidades(DmRecursos &dm, QWidget *parent)
    : MatrizEmpleadosBase(dm, "MatrizHabilidades", "Matriz de Habilidades", kDerecho, kAyudaMatrizHabilidades,
                          parent)
{
    m_puesto = agregaLlave("Puesto", QStringLiteral("&Puesto:"), "cdsPuestos");
    m_grupo = agregaLlave("Grupo", QStringLiteral("&Grupo:"), "cdsCatPerfiles");
    // The evaluation of the selected pairs belongs to a dialog not built yet.
    auto *evaluar = new QPushButton(QString::fromUtf8("&Evaluación Múltiple"), panelFiltros());
    evaluar->setObjectName(QStringLiteral("btnEvaluacionMultiple"));
    evaluar->setEnabled(false);
    evaluar->setToolTip(QString::fromUtf8("Esta opción no ha sido implementada"));
    static_cast<QHBoxLayout *>(panelFiltros()->layout())->addWidget(evaluar);
}

VelaClientDataSet &MatrizHabilidades::matriz() const
{
    return m_dm.cdsMatrizHabilidades();
}

std::vector<std::pair<const char *, const char *>> MatrizHabilidades::columnas() const
{
    return {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre"},
            {"PU_CODIGO", "Puesto"},
            {"CP_CODIGO", "Grupo"},
            {"CP_ELEMENT", "Descripción del Grupo"},
            {"CC_CODIGO", "Competencia"},
            {"CC_ELEMENT", "Descripción"},
            {"NC_REQUIER", "Nivel Requerido"},
            {"NC_NIVEL", "Nivel Actual"},
            {"PC_PESO", "Peso"},
            {"RC_FEC_INI", "Revisión"}};
}

void MatrizHabilidades::llenaFiltros()
{
    VelaParams &f = CompetenciasEmpleado::estado(m_dm).filtroMatHabilidades;
    f.addString(QStringLiteral("Puesto"), m_puesto->llave().trimmed());
    f.addString(QStringLiteral("Grupo"), m_grupo->llave().trimmed());
}

MatrizCursos::MatrizCursos(DmRecursos &dm, QWidget *parent)
    : MatrizEmpleadosBase(dm, "MatrizCursos", "Plan de Cursos Programados", kDerecho, kAyudaMatrizCursos,
                          parent)
{
    m_puesto = agregaLlave("Puesto", QStringLiteral("&Puesto:"), "cdsPuestos");
    m_curso = agregaLlave("Curso", QStringLiteral("&Curso:"), "cdsCursos");
    m_opcionales = new QCheckBox(QStringLiteral("&Opcionales"), panelFiltros());
    m_opcionales->setObjectName(QStringLiteral("Opcionales"));
    m_opcionales->setChecked(true);
    agregaAlPanel(m_opcionales);
    m_soloStps = new QCheckBox(QStringLiteral("Solo &STPS"), panelFiltros());
    m_soloStps->setObjectName(QStringLiteral("SoloSTPS"));
    agregaAlPanel(m_soloStps);
    m_conReferencia = new QCheckBox(QStringLiteral("Programados &al:"), panelFiltros());
    m_conReferencia->setObjectName(QStringLiteral("ConReferencia"));
    agregaAlPanel(m_conReferencia);
    m_referencia = new VelaFecha(panelFiltros());
    m_referencia->setObjectName(QStringLiteral("Referencia"));
    m_referencia->setEnabled(false);
    m_referencia->setMinimumWidth(130);
    agregaAlPanel(m_referencia);
    connect(m_conReferencia, &QCheckBox::toggled, m_referencia, &QWidget::setEnabled);
}

VelaClientDataSet &MatrizCursos::matriz() const
{
    return m_dm.cdsMatrizCursos();
}

std::vector<std::pair<const char *, const char *>> MatrizCursos::columnas() const
{
    return {{"CB_CODIGO", "Número"},      {"PRETTYNAME", "Nombre"},       {"PU_CODIGO", "Puesto"},
            {"CU_CODIGO", "Curso"},       {"CU_NOMBRE", "Descripción"},   {"EN_OPCIONA", "Opcional"},
            {"KC_FEC_PRO", "Programado"}, {"KC_FEC_TOM", "Último Tomado"}};
}

void MatrizCursos::llenaFiltros()
{
    VelaParams &f = CompetenciasEmpleado::estado(m_dm).filtroMatCursos;
    f.addString(QStringLiteral("Puesto"), m_puesto->llave().trimmed());
    f.addString(QStringLiteral("Curso"), m_curso->llave().trimmed());
    f.addBoolean(QStringLiteral("Opcionales"), m_opcionales->isChecked());
    f.addBoolean(QStringLiteral("SoloSTPS"), m_soloStps->isChecked());
    f.addDate(QStringLiteral("Referencia"),
              m_conReferencia->isChecked() ? m_referencia->value() : DateTime());
}

} // namespace cardo
