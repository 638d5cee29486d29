#include "recursos/widgets/matrices_competencias.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/competencias_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/evaluacion_multiple.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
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
    muestraColumnas(*this, ds, cols);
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
    auto *evaluar = new QPushButton(QStringLiteral("Evaluar Competencias"), panelFiltros());
    evaluar->setObjectName(QStringLiteral("btnEvaluacionMultiple"));
    evaluar->setToolTip(QStringLiteral("Evaluar Empleados Seleccionados"));
    static_cast<QHBoxLayout *>(panelFiltros()->layout())->addWidget(evaluar);
    auto *menu = popupMenu()->addAction(QStringLiteral("Evaluar Competencias"));
    menu->setObjectName(QStringLiteral("EvaluarCompetencias"));
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // An incomplete pair in red, a complete one in green.
    grid()->setPintaRenglon(
        [this](int renglon, bool seleccionado) -> std::optional<VelaGrid::ColoresRenglon> {
            const std::optional<bool> completo = completa(renglon);
            if (seleccionado || !completo) {
                return std::nullopt;
            }
            return VelaGrid::ColoresRenglon{QColor(Qt::black),
                                            *completo ? QColor(0xB8, 0xFF, 0x9F) : QColor(0xF7, 0x92, 0x8C)};
        });
    connect(evaluar, &QPushButton::clicked, this, enSlot(this, [this] { evaluarCompetencias(true); }));
    connect(menu, &QAction::triggered, this, enSlot(this, [this] { evaluarCompetencias(false); }));
}

std::optional<bool> MatrizHabilidades::completa(int renglon) const
{
    const DataSetTableModel *modelo = grid()->tableModel();
    const int requerido = modelo->columnOf(QStringLiteral("NC_REQUIER"));
    const int actual = modelo->columnOf(QStringLiteral("NC_NIVEL"));
    if (requerido < 0 || actual < 0 || renglon < 0 || renglon >= modelo->rowCount()) {
        return std::nullopt;
    }
    return modelo->cellText(renglon, actual).toInt() >= modelo->cellText(renglon, requerido).toInt();
}

void MatrizHabilidades::evaluarCompetencias(bool desdeBoton)
{
    const QModelIndexList renglones = grid()->selectionModel()->selectedRows();
    QList<int> seleccion;
    for (const QModelIndex &i : renglones) {
        seleccion << i.row();
    }
    if (seleccion.isEmpty() && grid()->currentIndex().isValid() && !desdeBoton) {
        seleccion << grid()->currentIndex().row();
    }
    if (seleccion.isEmpty()) {
        dialogoInformacion(windowTitle(),
                           QStringLiteral("Seleccionar al menos una celda de la Matriz de Habilidades"), 0);
        return;
    }
    if (!dialogoConfirma(QStringLiteral("Matriz de Habilidades"),
                         QStringLiteral("¿ Desea evaluar a los empleados seleccionados ?"), 0,
                         MsgDlgBtn::mbYes)) {
        return;
    }
    std::sort(seleccion.begin(), seleccion.end());
    EvaluacionMultiple::preparaRenglones(m_dm);
    VelaClientDataSet &sel = m_dm.cdsEvaluacionSel();
    const DataSetTableModel *modelo = grid()->tableModel();
    const auto texto = [modelo](int renglon, const char *campo) {
        const int columna = modelo->columnOf(QLatin1String(campo));
        return columna < 0 ? QString() : modelo->cellText(renglon, columna);
    };
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
    {
        e.agregandoMatriz = true;
        const auto fin = qScopeGuard([&e] { e.agregandoMatriz = false; });
        for (const int renglon : seleccion) {
            // The pair's own codes, never found again by the names shown.
            const int empleado = texto(renglon, "CB_CODIGO").toInt();
            const QString competencia = texto(renglon, "CC_CODIGO").trimmed();
            if (completa(renglon).value_or(true) || empleado < 1 || competencia.isEmpty()) {
                continue;
            }
            sel.append();
            sel.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
            sel.field(QStringLiteral("CC_CODIGO")).setAsString(competencia);
            sel.field(QStringLiteral("PRETTYNAME")).setAsString(texto(renglon, "PRETTYNAME"));
            sel.field(QStringLiteral("CC_ELEMENT")).setAsString(texto(renglon, "CC_ELEMENT"));
            const int nivel = texto(renglon, "NC_REQUIER").toInt();
            QString nombreNivel = QString::number(nivel);
            if (VelaLookupDataSet *niveles = meCatalogo(m_dm, "cdsCompNiveles")) {
                niveles->conectar();
                ClientDataSet todos;
                todos.cloneCursor(*niveles, true, false);
                if (todos.locate(QStringLiteral("CC_CODIGO;NC_NIVEL"),
                                 QList<OleVariant>{OleVariant(competencia), OleVariant(nivel)})) {
                    nombreNivel = todos.field(QStringLiteral("NC_DESCRIP")).asString();
                }
            }
            sel.field(QStringLiteral("NC_NIVEL")).setAsInteger(nivel);
            sel.field(QStringLiteral("NC_DESCRIP")).setAsString(nombreNivel);
            sel.post();
        }
    }
    if (sel.isEmpty()) {
        dialogoInformacion(
            QStringLiteral("Matriz de Habilidades"),
            QStringLiteral("La Evaluación es sobre los registros de empleados y competencias. No sobre "
                           "agrupaciones"),
            0);
        return;
    }
    sel.first();
    EvaluacionMultiple dialogo(m_dm, this);
    if (ejecutaModal(dialogo) == mrOk) {
        refrescaDatos();
    }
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
