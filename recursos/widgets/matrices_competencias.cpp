/*
 * Builds two pivot screens, one of employees against competencies and one of employees against
 * programmed courses, over data sets owned by DmRecursos. The shared base turns a ConfigPivote
 * into a ModeloPivote, a row of filter combos and a tree view, and muestraMatriz reloads all of
 * them from the data set. The derived screens write their lookups and checks into the parameters
 * kept in the shared state, so llenaFiltros has to run before the matrix is read. Actions on
 * selected cells work from the codes and record numbers the model keeps per cell, then refresh the
 * matrix or patch it locally.
 */
#include "recursos/widgets/matrices_competencias.h"

#include "foundation/atomic_file.h"
#include "foundation/date_utils.h"
#include "foundation/sql_filter.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/dialogos_matriz_cursos.h"
#include "recursos/widgets/evaluacion_multiple.h"
#include "reportes/motor/exportacion.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

constexpr int kAyudaMatrizHabilidades = 496000;
constexpr int kAyudaMatrizCursos = 494500;
// First entry of every filter combo; the handler in the constructor turns index 0 into an empty
// string, which means no filter.
const char *const kTodos = "(Todos)";
const char *const kTituloHabilidades = "Matriz de Habilidades";
const char *const kSinCeldaHabilidades = "Seleccionar al menos una celda de la Matriz de Habilidades";
const char *const kConfirmaEvaluar = "¿ Desea evaluar a los empleados seleccionados ?";
const char *const kSoloAgrupaciones =
    "La Evaluación es sobre los registros de empleados y competencias. No sobre agrupaciones";
const char *const kSinRegistrosCursos =
    "No hay registros de cursos programados que cumplan con el criterio de búsqueda";
const char *const kSinDerechoConsulta = "No tiene derechos de consulta en el historial de cursos tomados.";
const char *const kSinDerechoAgregar = "No tiene derechos de agregar en el historial de cursos tomados.";
const char *const kSinCeldaCursos = "Seleccionar una celda del plan de cursos programados.";
const char *const kSeleccionInvalida =
    "No se puede consultar el historial. Se debe seleccionar el empleado y curso a consultar.";
const char *const kNoAgregaTomado =
    "No se puede agregar el curso tomado. Se debe seleccionar el empleado y curso a consultar.";
const char *const kSinHistorial = "No se encontró historial del curso seleccionado.";

// The colours of the two matrices (the platform's BGR values as RGB).
const QColor kColorRojo(0xF7, 0x92, 0x8C);
const QColor kColorVerde(0xB8, 0xFF, 0x9F);
const QColor kColorAzul(0x00, 0xA5, 0xFF);
const QColor kColorAmbar(0xFF, 0xBF, 0x00);

// A filter kind of the course matrix: its lookup (of the catalogs or the tables module), its
// label and its parameter.
struct TipoFiltroCurso
{
    // Kind number as stored in the configured filter list.
    int numero;
    const char *dataSet;
    // Chooses which callback of the context resolves dataSet: true goes to lookupTablas, false to
    // dataSetCatalogos.
    bool deTablas;
    const char *etiqueta;
    // Name under which llenaFiltros sends the key typed in the lookup.
    const char *parametro;
};

// Indexed by kind minus 1, so the entries must stay in the order of their numbers with no gaps:
// kind 3 reads entry 2, Tipo de Curso. Kinds 6 to 14 are the organisation levels and are worked
// out in preparaLookups instead. A new entry here would need the range tests in preparaLookups and
// llenaFiltros changed with it.
constexpr TipoFiltroCurso kTiposFiltroCurso[] = {
    {1, "cdsPuestos", false, "Puesto", "Puesto"},
    {2, "cdsTurnos", false, "Turno", "Turno"},
    {3, "cdsTipoCursos", true, "Tipo de Curso", "TipoCurso"},
    {4, "cdsClasifiCurso", true, "Clase de Curso", "ClaseCurso"},
    {5, "cdsCursos", false, "Curso", "Curso"},
};

// Returns null when the callback is not set, and for a catalog also when the data set found is not
// a lookup one; callers have to accept a null source.
VelaLookupDataSet *mcLookup(DmRecursos &dm, const QString &nombre, bool deTablas)
{
    const ContextoRecursos &c = dm.contexto();
    if (deTablas) {
        return c.lookupTablas ? c.lookupTablas(nombre) : nullptr;
    }
    return dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos ? c.dataSetCatalogos(nombre) : nullptr);
}

// Without a rights callback the answer is no, so the action is refused.
bool mcDerecho(DmRecursos &dm, int indice, int bit)
{
    const ContextoRecursos &c = dm.contexto();
    return c.tieneDerecho && c.tieneDerecho(indice, bit);
}

// Falls back to a generic caption when there is no callback or the name is blank: level 3 becomes
// "Nivel 3".
QString mcNombreNivel(DmRecursos &dm, int nivel)
{
    const EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(dm);
    const QString nombre = e.nombreNivel ? e.nombreNivel(nivel).trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("Nivel %1").arg(nivel) : nombre;
}

// Both matrices: positions and their employees as rows (ordered by the employees' numbers), the
// columns told apart by their codes.
ConfigPivote mcConfigEmpleados(const char *columna, const char *codigoColumna, const char *valor,
                               ConfigPivote::Resumen resumen)
{
    ConfigPivote c;
    c.campoGrupo = QStringLiteral("PU_DESCRIP");
    c.campoRenglon = QStringLiteral("PRETTYNAME");
    // Rows are named by PRETTYNAME but identified by CB_CODIGO, so two employees with the same
    // name keep separate rows, and the actions can read the employee's number back from a cell.
    c.campoCodigoRenglon = QStringLiteral("CB_CODIGO");
    c.campoColumna = QString::fromLatin1(columna);
    c.campoCodigoColumna = QString::fromLatin1(codigoColumna);
    c.campoValor = QString::fromLatin1(valor);
    c.resumen = resumen;
    c.tituloGrupo = QStringLiteral("Puesto");
    c.tituloRenglon = QStringLiteral("Nombre Empleado");
    return c;
}

// Pivot of PC_PESO summarised as a percentage, with one column per competency.
ConfigPivote mcConfigHabilidades()
{
    ConfigPivote c =
        mcConfigEmpleados("CC_ELEMENT", "CC_CODIGO", "PC_PESO", ConfigPivote::Resumen::Porcentaje);
    c.filtros = {{QStringLiteral("CP_ELEMENT"), QStringLiteral("Grupo de Competencias")},
                 {QStringLiteral("NC_DESCRIP"), QStringLiteral("Nivel Competencia")}};
    // The status picks the entry of colores: a value of 0 gives 1 (red), 1 or more gives 2
    // (green), and anything between, such as 0.5, gives 0, which has no colour. The other two
    // arguments are not needed here.
    c.estatus = [](double valor, bool, int) { return valor == 0 ? 1 : valor >= 1 ? 2 : 0; };
    c.colores = {QColor(), kColorRojo, kColorVerde};
    return c;
}

// Counts TOMADO as a proportion. Its estatus and textoCelda functions are not set here because
// they depend on the screen's date, days and check box; the MatrizCursos constructor adds them.
ConfigPivote mcConfigCursos()
{
    ConfigPivote c = mcConfigEmpleados("CU_NOMBRE", "CU_CODIGO", "TOMADO", ConfigPivote::Resumen::Proporcion);
    c.filtros = {{QStringLiteral("CT_ELEMENT"), QStringLiteral("Tipo de Curso")},
                 {QStringLiteral("CC_ELEMENT"), QStringLiteral("Clase de Curso")},
                 {QStringLiteral("TU_DESCRIP"), QStringLiteral("Turno")}};
    // Indexed by EstatusCeldaCurso.
    c.colores = {QColor(), kColorVerde, kColorAzul, kColorAmbar, kColorRojo};
    return c;
}

} // namespace

// Everything built here works from config and the model alone. The data set is reached through
// matriz(), which the derived classes implement, so no matrix can be loaded until they are
// constructed.
MatrizPivoteBase::MatrizPivoteBase(DmRecursos &dm, const char *clase, const char *caption, int derecho,
                                   int ayuda, ConfigPivote config, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(QString::fromLatin1(clase));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    // The level filters must be added before config is moved into the model on the next line. From
    // then on the moved parameter is not to be used, which is why the loop below reads the filters
    // back from the model.
    agregaNiveles(dm, config);
    m_modelo = std::make_unique<ModeloPivote>(std::move(config));
    resize(1000, 560);
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(2);
    m_panel = new QWidget(areaCliente());
    m_panel->setObjectName(QStringLiteral("PanelSuperior"));
    vertical->addWidget(m_panel);
    m_panelFiltros = new QWidget(areaCliente());
    m_panelFiltros->setObjectName(QStringLiteral("PanelFiltrosPivote"));
    auto *filtros = new QHBoxLayout(m_panelFiltros);
    filtros->setContentsMargins(6, 2, 6, 2);
    const ConfigPivote &c = m_modelo->config();
    // One combo per filter, pushed in the same order, so position f means the same filter in
    // m_combos, in the configuration and in the model's filter calls.
    for (std::size_t f = 0; f < c.filtros.size(); ++f) {
        auto *etiqueta = new QLabel(c.filtros[f].titulo + QLatin1Char(':'), m_panelFiltros);
        auto *combo = new QComboBox(m_panelFiltros);
        combo->setObjectName(QStringLiteral("Filtro_") + c.filtros[f].campo);
        combo->setMinimumContentsLength(12);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        etiqueta->setBuddy(combo);
        filtros->addWidget(etiqueta);
        filtros->addWidget(combo);
        m_combos.push_back(combo);
        // activated fires only when the user picks an entry, so refilling a combo from code does
        // not change the model's filter. f and combo are captured by value because both are gone
        // when the loop ends.
        connect(combo, &QComboBox::activated, this, enSlot(this, [this, f, combo] {
                    const int i = combo->currentIndex();
                    m_modelo->eligeFiltro(int(f), i <= 0 ? QString() : combo->itemText(i));
                    // Choosing a filter can rebuild the rows, and a tree view shows new branches
                    // collapsed, so they are opened again.
                    m_vista->expandAll();
                }));
    }
    filtros->addStretch(1);
    vertical->addWidget(m_panelFiltros);
    m_vista = new QTreeView(areaCliente());
    m_vista->setObjectName(QStringLiteral("Pivote"));
    m_vista->setModel(m_modelo.get());
    m_vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_vista->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_vista->setUniformRowHeights(true);
    m_vista->setAlternatingRowColors(false);
    m_vista->setContextMenuPolicy(Qt::CustomContextMenu);
    m_vista->header()->setDefaultSectionSize(110);
    m_vista->header()->setSectionsClickable(false);
    m_vista->header()->setStretchLastSection(false);
    vertical->addWidget(m_vista, 1);
    m_menu = new QMenu(this);
    // The position arrives in viewport coordinates and the popup needs global ones. The menu is
    // empty here; the derived constructors add their entries through menu().
    connect(m_vista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(m_vista->viewport()->mapToGlobal(p)); });
    armaFiltros();
}

MatrizPivoteBase::~MatrizPivoteBase() = default;

// Adds the organisation levels after the filters particular to the matrix. The count is held
// between 0 and 9, so 12 configured levels would give the fields Nivel_1 to Nivel_9, and no
// callback gives none.
void MatrizPivoteBase::agregaNiveles(DmRecursos &dm, ConfigPivote &config)
{
    const EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(dm);
    const int niveles = std::clamp(e.numNiveles ? e.numNiveles() : 0, 0, 9);
    for (int n = 1; n <= niveles; ++n) {
        config.filtros.push_back({QStringLiteral("Nivel_%1").arg(n), mcNombreNivel(dm, n)});
    }
}

// Null when the context has no catalog callback; conectaDatos tests the result for that reason.
VelaClientDataSet *MatrizPivoteBase::catalogo(const QString &nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.dataSetCatalogos ? c.dataSetCatalogos(nombre) : nullptr;
}

// Finds the combo by the field of its filter, relying on both lists having the same order. An
// unknown field gives null.
QComboBox *MatrizPivoteBase::comboFiltro(const QString &campo) const
{
    const auto &filtros = m_modelo->config().filtros;
    for (std::size_t f = 0; f < filtros.size(); ++f) {
        if (filtros[f].campo == campo) {
            return m_combos[f];
        }
    }
    return nullptr;
}

// Refills the combos from the values the model holds now, so it has to run after the model is
// loaded or cleared.
void MatrizPivoteBase::armaFiltros()
{
    for (std::size_t f = 0; f < m_combos.size(); ++f) {
        QComboBox *combo = m_combos[f];
        // Clearing and adding entries moves the current index; the blocker keeps those changes
        // from reaching any listener.
        const QSignalBlocker quieto(combo);
        combo->clear();
        combo->addItem(QString::fromLatin1(kTodos));
        combo->addItems(m_modelo->valoresFiltro(int(f)));
        const int elegido = combo->findText(m_modelo->filtroElegido(int(f)));
        combo->setCurrentIndex(std::max(elegido, 0));
    }
}

// Brings the whole screen in line with the data set: model first, then the combos that depend on
// its values, then the view. It reads nothing from the server itself, and an inactive data set
// leaves an empty pivot.
void MatrizPivoteBase::muestraMatriz()
{
    VelaClientDataSet &ds = matriz();
    if (ds.isActive()) {
        m_modelo->carga(ds);
    } else {
        m_modelo->limpia();
    }
    armaFiltros();
    m_vista->expandAll();
    // Every column as wide as its caption and cells, the data columns no narrower than a date.
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        m_vista->resizeColumnToContents(c);
        // Column 0 holds the position and employee captions and keeps the width of its contents;
        // the others get at least 80 pixels.
        if (c > 0) {
            m_vista->setColumnWidth(c, std::max(m_vista->columnWidth(c), 80));
        }
    }
}

// Returns the selection in reading order, since Qt does not promise any order for selectedIndexes.
// Captions, totals and group cells are included, so callers have to skip what they cannot use.
QModelIndexList MatrizPivoteBase::celdasSeleccionadas() const
{
    QModelIndexList celdas = m_vista->selectionModel()->selectedIndexes();
    std::sort(celdas.begin(), celdas.end(), [](const QModelIndex &a, const QModelIndex &b) {
        // The key is group row, employee row, column, with -1 as the employee row of a group. The
        // cell of group 2 in column 3 gives (2, -1, 3) and so comes before (2, 0, 3), its first
        // employee's cell in that column.
        const auto llave = [](const QModelIndex &i) {
            return std::tuple(i.parent().isValid() ? i.parent().row() : i.row(),
                              i.parent().isValid() ? i.row() : -1, i.column());
        };
        return llave(a) < llave(b);
    });
    return celdas;
}

// Exports the expanded table whatever branches are open in the view. The workbook is built in
// memory first and then written atomically, so a failed write does not leave half a file under the
// chosen name.
void MatrizPivoteBase::escribeXlsx(const QString &archivo) const
{
    writeFileAtomically(archivo, libroXlsxDeTabla(m_modelo->tablaExpandida()));
}

void MatrizPivoteBase::exportar()
{
    DialogoArchivo dialogo;
    dialogo.titulo = windowTitle();
    dialogo.filtro = QStringLiteral("Libro de Excel|*.xlsx|Todos|*.*");
    dialogo.guardar = true;
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> elegido =
        eligeDialogoArchivo(dialogo, QDir(carpeta).filePath(archivoExportacion()), QStringLiteral("xlsx"));
    // A cancelled dialog and a blank name both end the export without a message.
    if (!elegido || elegido->trimmed().isEmpty()) {
        return;
    }
    QString archivo = *elegido;
    // The extension is added only when the name has none: "plan" becomes "plan.xlsx", while
    // "plan.xls" is kept as typed.
    if (QFileInfo(archivo).suffix().isEmpty()) {
        archivo += QStringLiteral(".xlsx");
    }
    // Created after the dialog has closed, so the wait cursor covers only the building and writing
    // of the file.
    const CursorEspera espera;
    escribeXlsx(archivo);
}

// Asks the model and not the data set, so the answer matches what the pivot is showing.
bool MatrizPivoteBase::noHayDatos() const
{
    return m_modelo->rowCount() == 0;
}

// The answer is no on both paths; what differs is the message. When the base class refuses first,
// its own explanation is kept, otherwise the matrix gives its own. puedeBorrar and puedeModificar
// follow the same pattern.
bool MatrizPivoteBase::puedeAgregar(QString &mensaje) const
{
    if (!BaseConsulta::puedeAgregar(mensaje)) {
        return false;
    }
    mensaje = QStringLiteral("No Se puede Agregar");
    return false;
}

bool MatrizPivoteBase::puedeBorrar(QString &mensaje) const
{
    if (!BaseConsulta::puedeBorrar(mensaje)) {
        return false;
    }
    // The one refusal whose text differs between the two matrices, so the derived class supplies
    // it.
    mensaje = textoNoBorrar();
    return false;
}

bool MatrizPivoteBase::puedeModificar(QString &mensaje) const
{
    if (!BaseConsulta::puedeModificar(mensaje)) {
        return false;
    }
    mensaje = QStringLiteral("No Se puede Modificar");
    return false;
}

// ---- Skills matrix ----

MatrizHabilidades::MatrizHabilidades(DmRecursos &dm, QWidget *parent)
    : MatrizPivoteBase(dm, "MatrizHabilidades", kTituloHabilidades, kDerecho, kAyudaMatrizHabilidades,
                       mcConfigHabilidades(), parent)
{
    auto *fila = new QHBoxLayout(panelSuperior());
    fila->setContentsMargins(6, 4, 6, 4);
    // Builds a labelled lookup and adds it to the row. A valid key only rewrites the parameters;
    // the matrix itself is read when the user refreshes or the screen connects.
    const auto llave = [this, fila](const char *nombre, const char *etiqueta) {
        auto *l = new VelaKeyLookup(panelSuperior());
        l->setObjectName(QString::fromLatin1(nombre));
        l->setWidthLlave(60);
        l->setMinimumWidth(260);
        l->setEditarSoloActivos(true);
        auto *texto = new QLabel(QString::fromUtf8(etiqueta), panelSuperior());
        texto->setBuddy(l->editLlave());
        fila->addWidget(texto);
        fila->addWidget(l);
        connect(l, &VelaKeyLookup::validKey, this, [this] { llenaFiltros(); });
        return l;
    };
    m_puesto = llave("Puestos", "Puesto:");
    m_grupo = llave("GrupoCompetencias", "Grupo de Competencias:");
    fila->addStretch(1);
    m_evaluar = new QPushButton(QStringLiteral("Evaluar Competencias"), panelSuperior());
    m_evaluar->setObjectName(QStringLiteral("btnEvaluacionMultiple"));
    m_evaluar->setToolTip(QStringLiteral("Evaluar Empleados Seleccionados"));
    fila->addWidget(m_evaluar);
    m_refrescar = new QPushButton(QStringLiteral("Refrescar Matriz de Habilidades"), panelSuperior());
    m_refrescar->setObjectName(QStringLiteral("btnRefrescar"));
    m_refrescar->setToolTip(QString::fromUtf8("Refrescar información de la Matriz de Habilidades"));
    fila->addWidget(m_refrescar);
    QAction *entrada = menu()->addAction(QStringLiteral("Evaluar Competencias"));
    entrada->setObjectName(QStringLiteral("EvaluarCompetencias"));
    // The button insists on a selection before asking for confirmation. The menu entry below goes
    // straight to evaluarCompetencias, which reports afterwards if no usable cell was found.
    connect(m_evaluar, &QPushButton::clicked, this, enSlot(this, [this] {
                if (celdasSeleccionadas().isEmpty()) {
                    dialogoInformacion(windowTitle(), QString::fromUtf8(kSinCeldaHabilidades), 0);
                    return;
                }
                evaluarCompetencias();
            }));
    connect(entrada, &QAction::triggered, this, enSlot(this, [this] { evaluarCompetencias(); }));
    connect(m_refrescar, &QPushButton::clicked, this, enSlot(this, [this] { doRefresh(); }));
}

MatrizHabilidades::~MatrizHabilidades() = default;

VelaClientDataSet &MatrizHabilidades::matriz() const
{
    return m_dm.cdsMatrizHabilidades();
}

QString MatrizHabilidades::textoNoBorrar() const
{
    return QStringLiteral("No se Puede Borrar en la Matriz");
}

// Publishes the two keys in the shared state as the parameters of the skills matrix.
void MatrizHabilidades::llenaFiltros()
{
    VelaParams &f = CompetenciasEmpleado::estado(m_dm).filtroMatHabilidades;
    // Starting from an empty set keeps parameters of an earlier call from lingering.
    f = VelaParams();
    f.addString(QStringLiteral("Puesto"), m_puesto->llave().trimmed());
    f.addString(QStringLiteral("Grupo"), m_grupo->llave().trimmed());
}

void MatrizHabilidades::conectaDatos()
{
    // The catalogs are connected before their lookups are attached below; one that the context
    // cannot supply is skipped.
    for (const char *nombre : {"cdsCompetencias", "cdsCatPerfiles", "cdsPuestos"}) {
        if (VelaClientDataSet *ds = catalogo(QString::fromLatin1(nombre))) {
            ds->conectar();
        }
    }
    m_puesto->setLookupDataset(mcLookup(m_dm, QStringLiteral("cdsPuestos"), false));
    m_grupo->setLookupDataset(mcLookup(m_dm, QStringLiteral("cdsCatPerfiles"), false));
    llenaFiltros();
    // The matrix is opened only when a position or a group is given. With both blank nothing is
    // requested here, and muestraMatriz shows the rows already loaded, or an empty pivot.
    if (!m_puesto->llave().trimmed().isEmpty() || !m_grupo->llave().trimmed().isEmpty()) {
        matriz().conectar();
    }
    muestraMatriz();
}

void MatrizHabilidades::refrescaDatos()
{
    // The wait cursor lasts until the method returns, so it covers both the read and the
    // redrawing.
    const CursorEspera espera;
    // The parameters have to be current before the read. Unlike conectaDatos, an explicit refresh
    // reads the matrix even with both lookups blank.
    llenaFiltros();
    matriz().refrescar();
    muestraMatriz();
}

// Turns the selected incomplete cells into rows of cdsEvaluacionSel, lets the user edit them in a
// modal dialog and reloads the matrix if it was accepted.
void MatrizHabilidades::evaluarCompetencias()
{
    if (!dialogoConfirma(QString::fromUtf8(kTituloHabilidades), QString::fromUtf8(kConfirmaEvaluar), 0,
                         MsgDlgBtn::mbYes)) {
        return;
    }
    EvaluacionMultiple::preparaRenglones(m_dm);
    // Created on first use and kept for later evaluations. The unique_ptr owns it although it has
    // a parent: members are destroyed before QWidget deletes its remaining children, so it is
    // deleted once.
    if (!m_evaluacion) {
        m_evaluacion = std::make_unique<EvaluacionMultiple>(m_dm, this);
    }
    VelaClientDataSet &sel = m_dm.cdsEvaluacionSel();
    const VelaClientDataSet &filas = matriz();
    // Either field may be missing from the matrix; the loop then leaves the matching column of the
    // new row unset.
    const Field *requerido = filas.findField(QStringLiteral("NC_REQUIER"));
    const Field *nivel = filas.findField(QStringLiteral("NC_DESCRIP"));
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
    {
        e.agregandoMatriz = true;
        // Lowers the flag on every way out, including an exception from append or post; left
        // raised, it would mark later additions as coming from the matrix.
        const auto fin = qScopeGuard([&e] { e.agregandoMatriz = false; });
        for (const QModelIndex &celda : celdasSeleccionadas()) {
            // An employee's incomplete cell, by the codes the cell keeps; totals never.
            if (celda.column() == 0 || celda.data(ModeloPivote::RolEsTotal).toBool() ||
                celda.data(ModeloPivote::RolRegistros).toInt() == 0 ||
                celda.data(ModeloPivote::RolSuma).toDouble() != 0) {
                // A cell qualifies with at least one record and a sum of 0, the ones shown in red.
                // With a sum of 0.5 or 1 it is skipped, and so is an empty crossing, where there
                // is no competency to evaluate.
                continue;
            }
            // A missing code converts to 0, so the test below also drops cells that belong to no
            // single employee.
            const int empleado = celda.data(ModeloPivote::RolCodigoRenglon).toInt();
            const QString competencia = celda.data(ModeloPivote::RolCodigoColumna).toString();
            // Number of the cell's first record in the matrix; the required level and its
            // description are taken from that record.
            const int primero = celda.data(ModeloPivote::RolPrimerRegistro).toInt();
            if (empleado < 1 || competencia.isEmpty()) {
                continue;
            }
            sel.append();
            sel.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
            sel.field(QStringLiteral("CC_CODIGO")).setAsString(competencia);
            // Column 0 of the same row holds the employee's name as displayed.
            sel.field(QStringLiteral("PRETTYNAME")).setAsString(celda.siblingAtColumn(0).data().toString());
            sel.field(QStringLiteral("CC_ELEMENT"))
                .setAsString(modelo()->headerData(celda.column(), Qt::Horizontal).toString());
            if (requerido != nullptr) {
                sel.field(QStringLiteral("NC_NIVEL")).setAsInteger(requerido->cellAt(primero).asInteger());
            }
            if (nivel != nullptr) {
                sel.field(QStringLiteral("NC_DESCRIP")).setAsString(nivel->cellAt(primero).asString());
            }
            sel.post();
        }
    }
    // Reached when the selection held only totals, groups, captions, empty crossings or cells that
    // already have some weight.
    if (sel.isEmpty()) {
        dialogoInformacion(QString::fromUtf8(kTituloHabilidades), QString::fromUtf8(kSoloAgrupaciones), 0);
        return;
    }
    // Appending left the cursor on the last row; the dialog opens on the first.
    sel.first();
    if (ejecutaModal(*m_evaluacion) == mrOk) {
        refrescaDatos();
    }
}

// ---- Plan of programmed courses ----

MatrizCursos::MatrizCursos(DmRecursos &dm, QWidget *parent)
    : MatrizPivoteBase(dm, "MatrizCursos", "Plan de Cursos Programados", kDerecho, kAyudaMatrizCursos,
                       mcConfigCursos(), parent)
{
    modelo()->setObjectName(QStringLiteral("ModeloCursos"));
    auto *paneles = new QVBoxLayout(panelSuperior());
    paneles->setContentsMargins(6, 4, 6, 2);
    auto *filtros = new QHBoxLayout;
    // The lookups are created without a source or caption. preparaLookups gives them both
    // according to the configured kinds, and hides those that are not in use.
    for (int i = 0; i < kMaxFiltros; ++i) {
        auto *etiqueta = new QLabel(panelSuperior());
        etiqueta->setObjectName(QStringLiteral("lblLookup%1").arg(i + 1));
        auto *l = new VelaKeyLookup(panelSuperior());
        l->setObjectName(QStringLiteral("Lookup%1").arg(i + 1));
        l->setWidthLlave(60);
        l->setMinimumWidth(200);
        etiqueta->setBuddy(l->editLlave());
        filtros->addWidget(etiqueta);
        filtros->addWidget(l, 1);
        m_etiquetas.push_back(etiqueta);
        m_lookups.push_back(l);
        // Changing a key updates the parameters but leaves the matrix as it is until the user
        // refreshes.
        connect(l, &VelaKeyLookup::validKey, this, [this] { llenaFiltros(); });
    }
    paneles->addLayout(filtros);
    auto *checks = new QHBoxLayout;
    m_opcionales = new QCheckBox(QStringLiteral("Incluir Cursos Opcionales"), panelSuperior());
    m_opcionales->setObjectName(QStringLiteral("Opcionales"));
    m_soloStps = new QCheckBox(QStringLiteral("Incluir solo Cursos de STPS"), panelSuperior());
    m_soloStps->setObjectName(QStringLiteral("SoloSTPS"));
    m_refrescar = new QPushButton(QStringLiteral("Refrescar Datos"), panelSuperior());
    m_refrescar->setObjectName(QStringLiteral("btnRefrescar"));
    m_refrescar->setToolTip(QString::fromUtf8("Refrescar información del plan de cursos programados"));
    m_configurar = new QPushButton(QStringLiteral("Configurar filtros"), panelSuperior());
    m_configurar->setObjectName(QStringLiteral("btnConfigurar"));
    m_configurar->setToolTip(QStringLiteral("Configurar los filtros a aplicar"));
    checks->addWidget(m_opcionales);
    checks->addWidget(m_soloStps);
    checks->addStretch(1);
    checks->addWidget(m_refrescar);
    checks->addWidget(m_configurar);
    paneles->addLayout(checks);
    auto *opciones = new QHBoxLayout;
    m_mostrarFecha = new QCheckBox(QString::fromUtf8("Mostrar fecha de programación"), panelSuperior());
    m_mostrarFecha->setObjectName(QStringLiteral("MostrarFecha"));
    m_mostrarFecha->setChecked(true);
    m_dias = new QSpinBox(panelSuperior());
    m_dias->setObjectName(QStringLiteral("DiasAviso"));
    m_dias->setRange(0, 9999);
    m_dias->setValue(30);
    m_referencia = new VelaFecha(panelSuperior());
    m_referencia->setObjectName(QStringLiteral("Referencia"));
    m_referencia->setMinimumWidth(120);
    const ContextoRecursos &c = dm.contexto();
    // The context's default date is preferred; today's date is the fallback.
    m_referencia->setValue(c.fechaDefault ? c.fechaDefault() : DateTime::fromQDate(QDate::currentDate()));
    m_registrar = new QPushButton(QStringLiteral("Registrar"), panelSuperior());
    m_registrar->setObjectName(QStringLiteral("btnRegistrar"));
    m_registrar->setToolTip(QStringLiteral("Registrar en expediente de cursos tomados"));
    m_verHistorial = new QPushButton(QStringLiteral("Ver Historial"), panelSuperior());
    m_verHistorial->setObjectName(QStringLiteral("btnVerHistorial"));
    m_verHistorial->setToolTip(QStringLiteral("Consultar Historial del Curso"));
    auto *advertir = new QLabel(QStringLiteral("Advertir:"), panelSuperior());
    advertir->setBuddy(m_dias);
    auto *referencia = new QLabel(QStringLiteral("Fecha de Referencia:"), panelSuperior());
    referencia->setBuddy(m_referencia);
    opciones->addWidget(m_mostrarFecha);
    opciones->addSpacing(12);
    opciones->addWidget(advertir);
    opciones->addWidget(m_dias);
    opciones->addWidget(new QLabel(QString::fromUtf8("días antes"), panelSuperior()));
    opciones->addSpacing(12);
    opciones->addWidget(referencia);
    opciones->addWidget(m_referencia);
    opciones->addStretch(1);
    opciones->addWidget(m_registrar);
    opciones->addWidget(m_verHistorial);
    paneles->addLayout(opciones);
    auto *leyenda = new QHBoxLayout;
    leyenda->addWidget(new QLabel(QStringLiteral("Estatus de los cursos programados:"), panelSuperior()));
    for (const auto &[texto, color] :
         {std::pair{"Tomado", kColorVerde}, std::pair{"Programado", kColorAzul},
          std::pair{"Por vencer", kColorAmbar}, std::pair{"Vencido", kColorRojo}}) {
        auto *muestra = new QLabel(QString::fromUtf8(texto), panelSuperior());
        muestra->setObjectName(QStringLiteral("Leyenda_") + QString::fromUtf8(texto));
        muestra->setAutoFillBackground(true);
        muestra->setMargin(3);
        muestra->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(color.name()));
        leyenda->addWidget(muestra);
    }
    leyenda->addStretch(1);
    paneles->addLayout(leyenda);
    QAction *registra = menu()->addAction(QStringLiteral("Registrar"));
    registra->setObjectName(QStringLiteral("mnuRegistrar"));
    QAction *historial = menu()->addAction(QStringLiteral("Ver Historial"));
    historial->setObjectName(QStringLiteral("mnuVerHistorial"));

    // The pivot's statuses and the dates it shows follow the screen's options.
    ConfigPivote &config = modelo()->config();
    // Set on the model's own configuration, through a reference, because these functions need the
    // controls created above. They read the controls at the moment of the call, so recalculating
    // is enough to reflect a change.
    config.estatus = [this](double valor, bool deRenglon, int primero) {
        return estatusCelda(valor, deRenglon, primero);
    };
    // Gives the programmed date for a cell still pending. Cells taken or without status, cells
    // without a record, and all of them when the box is unchecked get an empty text.
    config.textoCelda = [this](double, int estatus, int primero) -> QString {
        if (!m_mostrarFecha->isChecked() || estatus == int(EstatusCeldaCurso::Tomado) ||
            estatus == int(EstatusCeldaCurso::Ninguno) || primero < 0) {
            return {};
        }
        const Field *programado = matriz().findField(QStringLiteral("KC_FEC_PRO"));
        const DateTime fecha = programado != nullptr ? programado->cellAt(primero).asDateTime() : DateTime();
        return fechaCorta(fecha);
    };

    connect(m_refrescar, &QPushButton::clicked, this, enSlot(this, [this] { doRefresh(); }));
    connect(m_configurar, &QPushButton::clicked, this, enSlot(this, [this] { configuraFiltros(); }));
    connect(m_registrar, &QPushButton::clicked, this, enSlot(this, [this] { registraCurso(); }));
    connect(registra, &QAction::triggered, this, enSlot(this, [this] { registraCurso(); }));
    connect(m_verHistorial, &QPushButton::clicked, this, enSlot(this, [this] { consultaHistorial(); }));
    connect(historial, &QAction::triggered, this, enSlot(this, [this] { consultaHistorial(); }));
    // These two options change which rows are wanted, so they only update the parameters and wait
    // for a refresh.
    for (QCheckBox *check : {m_opcionales, m_soloStps}) {
        connect(check, &QCheckBox::clicked, this, [this] { llenaFiltros(); });
    }
    connect(m_mostrarFecha, &QCheckBox::clicked, this, [this] { repinta(); });
    // editingFinished comes on Enter or on leaving the box, so typing 120 recalculates once and
    // not after every digit.
    connect(m_dias, &QSpinBox::editingFinished, this, [this] { repinta(); });
    connect(m_referencia, &VelaFecha::valueChanged, this, [this] { repinta(); });
    // Has to come last: it ends in llenaFiltros, which reads the check boxes, the reference date
    // and the lookups.
    preparaLookups();
}

MatrizCursos::~MatrizCursos() = default;

VelaClientDataSet &MatrizCursos::matriz() const
{
    return m_dm.cdsMatrizCursos();
}

QString MatrizCursos::textoNoBorrar() const
{
    return QStringLiteral("No se Puede Borrar");
}

// Passes the cell's value and dates to the common status rule, together with the reference date
// and the days of warning. It depends on the controls, so repinta must run when they change.
int MatrizCursos::estatusCelda(double valor, bool deRenglon, int primero) const
{
    const VelaClientDataSet &ds = matriz();
    const Field *tomado = ds.findField(QStringLiteral("KC_FEC_TOM"));
    const Field *programado = ds.findField(QStringLiteral("KC_FEC_PRO"));
    // Dates belong to a single employee's record. For a group row, or a cell without records,
    // empty dates are passed and the status rests on the value.
    const bool conRegistro = deRenglon && primero >= 0;
    return int(CompetenciasEmpleado::estatusCeldaCurso(
        valor, deRenglon,
        conRegistro && tomado != nullptr ? tomado->cellAt(primero).asDateTime() : DateTime(),
        conRegistro && programado != nullptr ? programado->cellAt(primero).asDateTime() : DateTime(),
        m_referencia->value(), m_dias->value()));
}

// Recolours the cells without reading them again. The parameters are rewritten too because the
// reference date is one of them and has to be right for the next read.
void MatrizCursos::repinta()
{
    llenaFiltros();
    modelo()->recalculaEstatus();
}

// Assigns a kind to every lookup slot from the stored comma separated list, then sets its source,
// caption and visibility. Any key typed before is lost.
void MatrizCursos::preparaLookups()
{
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
    // The stored list replaces the one in memory when it can be read; otherwise the current value
    // of the state is used.
    if (e.leeFiltroCursos) {
        e.filtroCursos = e.leeFiltroCursos();
    }
    // Kind 0 means an unused slot. Positions missing from the list keep it, numbers beyond
    // kMaxFiltros are ignored, and a piece that is not a number also converts to 0.
    m_tiposLookup.assign(kMaxFiltros, 0);
    const QStringList numeros = e.filtroCursos.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < kMaxFiltros && i < numeros.size(); ++i) {
        m_tiposLookup[std::size_t(i)] = numeros.at(i).trimmed().toInt();
    }
    for (int i = 0; i < kMaxFiltros; ++i) {
        const int tipo = m_tiposLookup[std::size_t(i)];
        VelaKeyLookup *l = m_lookups[std::size_t(i)];
        QLabel *etiqueta = m_etiquetas[std::size_t(i)];
        VelaLookupDataSet *fuente = nullptr;
        QString texto;
        if (tipo >= 1 && tipo <= 5) {
            const TipoFiltroCurso &t = kTiposFiltroCurso[tipo - 1];
            fuente = mcLookup(m_dm, QString::fromLatin1(t.dataSet), t.deTablas);
            texto = QString::fromUtf8(t.etiqueta);
        } else if (tipo >= 6 && tipo <= 14) {
            // Kinds 6 to 14 stand for levels 1 to 9: kind 8 uses cdsNivel3, captioned with the
            // name given to level 3.
            fuente = mcLookup(m_dm, QStringLiteral("cdsNivel%1").arg(tipo - 5), true);
            texto = mcNombreNivel(m_dm, tipo - 5);
        }
        const bool visible = tipo >= 1 && tipo <= 14;
        l->setVisible(visible);
        etiqueta->setVisible(visible);
        l->setLookupDataset(visible ? fuente : nullptr);
        // The slot may have changed kind, and a key from the previous catalog would have no
        // meaning in the new one.
        l->setLlave(QString());
        etiqueta->setText(visible ? texto + QLatin1Char(':') : QString());
        if (visible && fuente != nullptr) {
            fuente->conectar();
        }
    }
    // Called explicitly so that the parameters drop the names and keys of the former slots,
    // without depending on the lookups to signal it.
    llenaFiltros();
}

// Rebuilds the parameters of the course matrix from nothing, so a filter removed from the
// configuration is no longer sent.
void MatrizCursos::llenaFiltros()
{
    VelaParams &f = CompetenciasEmpleado::estado(m_dm).filtroMatCursos;
    f = VelaParams();
    f.addBoolean(QStringLiteral("Opcionales"), m_opcionales->isChecked());
    f.addBoolean(QStringLiteral("SoloSTPS"), m_soloStps->isChecked());
    f.addDate(QStringLiteral("Referencia"), m_referencia->value());
    for (int i = 0; i < kMaxFiltros; ++i) {
        const int tipo = m_tiposLookup[std::size_t(i)];
        QString parametro;
        if (tipo >= 1 && tipo <= 5) {
            parametro = QString::fromLatin1(kTiposFiltroCurso[tipo - 1].parametro);
        } else if (tipo >= 6 && tipo <= 14) {
            // The same numbering as in preparaLookups: kind 8 is sent as Nivel3.
            parametro = QStringLiteral("Nivel%1").arg(tipo - 5);
        } else {
            continue;
        }
        // A visible lookup left blank is still sent, with an empty value.
        f.addString(parametro, m_lookups[std::size_t(i)]->llave().trimmed());
    }
}

// Does not read the matrix: the first time it shows what the data set already holds, and the user
// asks for the rows with the refresh button. The slots are set up on every call to follow the
// stored configuration, which also clears their keys.
void MatrizCursos::conectaDatos()
{
    if (!m_enlazada) {
        m_enlazada = true;
        muestraMatriz();
    }
    preparaLookups();
}

void MatrizCursos::refrescaDatos()
{
    const CursorEspera espera;
    llenaFiltros();
    VelaClientDataSet &ds = matriz();
    ds.refrescar();
    muestraMatriz();
    // Tested after the pivot is redrawn, so the message appears over an already empty matrix.
    if (ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSinRegistrosCursos), 0);
    }
}

void MatrizCursos::configuraFiltros()
{
    if (!m_configuracion) {
        m_configuracion = std::make_unique<ConfigFiltroCursos>(m_dm, this);
    }
    // Cancelling keeps the current slots and the keys typed in them.
    if (ejecutaModal(*m_configuracion) != mrOk) {
        return;
    }
    preparaLookups();
    VelaKeyLookup *primero = m_lookups.front();
    // The first slot is hidden when its kind is not a known one, and then the focus stays where it
    // was.
    if (primero->isVisible() && primero->isEnabled()) {
        primero->editLlave()->setFocus();
    }
}

// Reduces the selection to the one cell the actions can work on. It is usable with exactly one
// cell left after dropping captions and totals, and that cell must have an employee, a course and
// at least one record.
MatrizCursos::Seleccion MatrizCursos::leeSeleccion() const
{
    Seleccion s;
    int examinadas = 0;
    bool valida = false;
    const VelaClientDataSet &ds = matriz();
    const Field *tomado = ds.findField(QStringLiteral("KC_FEC_TOM"));
    for (const QModelIndex &celda : celdasSeleccionadas()) {
        if (celda.column() == 0 || celda.data(ModeloPivote::RolEsTotal).toBool()) {
            continue;
        }
        ++examinadas;
        // Kept even when the selection turns out not to be usable, so that enfocaCelda can return
        // to the last cell examined.
        s.ultima = celda;
        const int registros = celda.data(ModeloPivote::RolRegistros).toInt();
        const int primero = celda.data(ModeloPivote::RolPrimerRegistro).toInt();
        // -1 means the course is not programmed for the employee, 0 that it is pending and 1 that
        // it was taken. Only 0 lets registraCursoDe continue.
        s.estatus = registros == 0 ? -1 : int(celda.data(ModeloPivote::RolSuma).toDouble());
        // A cell marked as taken but without a date counts as pending.
        if (s.estatus == 1 && primero >= 0 && tomado != nullptr &&
            tomado->cellAt(primero).asDateTime().isEmpty()) {
            s.estatus = 0;
        }
        // The cell's own codes: never the texts shown.
        s.empleado = celda.data(ModeloPivote::RolCodigoRenglon).toInt();
        s.curso = celda.data(ModeloPivote::RolCodigoColumna).toString();
        s.nombreCurso = modelo()->headerData(celda.column(), Qt::Horizontal).toString();
        valida = s.empleado >= 1 && !s.curso.isEmpty() && registros > 0;
    }
    // With two cells selected the fields describe the last one, but examinadas is 2 and the
    // selection is refused.
    s.usable = examinadas == 1 && valida;
    return s;
}

void MatrizCursos::enfocaCelda(const Seleccion &s)
{
    // The selection stays as the user made it.
    const QModelIndex celda = s.ultima.isValid() ? QModelIndex(s.ultima)
                              : s.usable         ? modelo()->indiceCelda(s.empleado, s.curso)
                                                 : QModelIndex();
    if (celda.isValid()) {
        vista()->selectionModel()->setCurrentIndex(celda, QItemSelectionModel::NoUpdate);
    }
}

// Common path of the two cell actions: it checks the right, reads the cell, makes its employee the
// active one and then runs the action. The order matters, because the history data set used by the
// actions works on the active employee.
void MatrizCursos::conCelda(int bit, const char *sinDerecho,
                            const std::function<void(const Seleccion &)> &accion)
{
    if (!mcDerecho(m_dm, kDerechoHisCursos, bit)) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(sinDerecho), 0);
        return;
    }
    if (celdasSeleccionadas().isEmpty()) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSinCeldaCursos), 0);
        return;
    }
    // Read before the employee is switched, and declared before the guard, which uses it when the
    // method ends.
    const Seleccion s = leeSeleccion();
    const int anterior = m_dm.empleado();
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
    // Whatever happens, the employee active before and the cell examined come back.
    const auto fin = qScopeGuard([&] {
        // Switching back is skipped when the employee did not change, for example because the cell
        // belongs to the one already active.
        if (m_dm.empleado() != anterior && e.setEmpleadoNumero) {
            e.setEmpleadoNumero(anterior);
        }
        enfocaCelda(s);
    });
    // The last condition is what actually switches the employee; it is evaluated only for a usable
    // cell, and a refusal is reported like an invalid selection.
    if (!s.usable || !e.setEmpleadoNumero || !e.setEmpleadoNumero(s.empleado)) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSeleccionInvalida), 0);
        return;
    }
    accion(s);
}

void MatrizCursos::consultaHistorial()
{
    // Bit 1 of the course history right allows consulting; registraCurso asks for bit 2, adding.
    conCelda(1, kSinDerechoConsulta, [this](const Seleccion &s) { muestraHistorial(s); });
}

// Expects conCelda to have made the cell's employee active, so the refresh brings that employee's
// history.
void MatrizCursos::muestraHistorial(const Seleccion &s)
{
    VelaClientDataSet &historia = m_dm.cdsHisCursos();
    historia.refrescar();
    // The history data set is shared, so the filter has to go on every exit, including the early
    // one with no rows.
    const auto sinFiltro = qScopeGuard([&historia] {
        historia.setFiltered(false);
        historia.setFilter(QString());
    });
    // The code is text inside a filter expression and needs its quotes: A1 gives CU_CODIGO = 'A1'.
    historia.setFilter(QStringLiteral("CU_CODIGO = %1").arg(agregaApostrofes(s.curso)));
    historia.setFiltered(true);
    if (historia.isEmpty()) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSinHistorial), 0);
        return;
    }
    if (!m_historial) {
        m_historial = std::make_unique<VerHistorialMatrizCursos>(this);
    }
    const ContextoRecursos &c = m_dm.contexto();
    m_historial->muestra(&historia, c.empleadoDescripcion ? c.empleadoDescripcion() : QString(),
                         QStringLiteral("%1 : %2").arg(s.curso, s.nombreCurso));
    ejecutaModal(*m_historial);
    // The dialog is kept for the next time, so it lets go of the data set here, before the guard
    // removes the filter and the full history would show in it.
    m_historial->muestra(nullptr, QString(), QString());
}

void MatrizCursos::registraCurso()
{
    conCelda(2, kSinDerechoAgregar, [this](const Seleccion &s) { registraCursoDe(s); });
}

void MatrizCursos::registraCursoDe(const Seleccion &s)
{
    // Refuses cells already taken (1), and any sum above 1.
    if (s.estatus != 0) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kNoAgregaTomado), 0);
        return;
    }
    VelaClientDataSet &historia = m_dm.cdsHisCursos();
    historia.conectar();
    EstadoCapacitacionRecursos &cap = CapacitacionRecursos(m_dm).estado();
    // The state carries the course over to the add operation, which takes no arguments here.
    cap.ultimoCurso = s.curso;
    // Cleared before adding so that a value left by an earlier registration is not mistaken for a
    // new one. If it is still false afterwards, the matrix is left untouched.
    cap.cambioMatrizCursos = false;
    historia.agregar();
    if (!cap.cambioMatrizCursos) {
        return;
    }
    // The saved record's date turns the cell, without another read of the matrix.
    const DateTime fecha = historia.field(QStringLiteral("KC_FEC_TOM")).asDateTime();
    VelaClientDataSet &ds = matriz();
    // Employee and course together identify the row. If it is not among those loaded, nothing is
    // changed on the screen.
    if (ds.locate(QStringLiteral("CB_CODIGO;CU_CODIGO"),
                  QList<OleVariant>{OleVariant(s.empleado), OleVariant(s.curso)})) {
        ds.edit();
        ds.field(QStringLiteral("TOMADO")).setAsInteger(1);
        ds.field(QStringLiteral("KC_FEC_TOM")).setAsDateTime(fecha);
        ds.post();
        // Merges the edit into the data as already applied; otherwise the row would stay in the
        // change log as a pending change, although the course was saved through the history.
        ds.mergeChangeLog();
        // Reloads the model from the patched rows, so the cell's colour and the totals above it
        // are worked out again.
        muestraMatriz();
    }
}

} // namespace cardo
