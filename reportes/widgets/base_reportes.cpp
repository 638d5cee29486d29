/*
 * Runs the editing dialog of a report: its header, sort orders and filters. The constructor only
 * builds and wires the widgets; showing the window calls conecta, which copies the header of
 * cdsEditReporte into the controls and the rows of cdsCampoRep into m_def, whose vectors stay
 * parallel to the rows of the lists. User changes reach marcaCambio, which moves m_modo from
 * consultation to editing and so enables Guardar. grabar goes the other way, from the controls and
 * m_def into both data sets, and then sends them. m_modo also decides in preguntaCerrar whether
 * closing asks first.
 */
#include "reportes/widgets/base_reportes.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/guardar_como.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/search/panel_rango_filtro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Stored by guardaOrden in place of a blank title, so that the row in the list of orders can still
// be seen and picked.
const char *const kTituloVacio = "< TITULO VACIO >";
// The classification bit that lets a group change its reports, and subscribe users to them.
constexpr int kDerechoClasifiModifica = 8;

// The header of the report: a stored one, or the new one being inserted (not posted yet).
bool brHayEncabezado(const ClientDataSet &h)
{
    return h.isActive() && (!h.isEmpty() || h.state() == DataSetState::Insert);
}

// A column that is missing or null reads as an empty text, so the callers need not test for
// either.
QString brTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asString() : QString();
}

// A column the data set does not have is skipped without an error.
void brPon(ClientDataSet &ds, const char *campo, const QString &valor)
{
    if (Field *f = ds.findField(QString::fromLatin1(campo))) {
        f->setAsString(valor);
    }
}

// Push buttons in a dialog are auto-default in Qt, so Enter in a text field could press one of
// them; setAutoDefault(false) prevents that for the buttons made here.
QPushButton *brBoton(const QString &texto, const char *nombre, QStyle::StandardPixmap icono, QWidget *parent)
{
    auto *b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Reads nothing from the data module: the controls stay empty until conecta runs. The signals are
// connected before any data is loaded, which is why conecta has to hold m_conectando while it
// fills the controls.
BaseReportes::BaseReportes(DmReportes &dm, ServiciosEditorReportes servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_servicios(std::move(servicios))
    , m_dm(dm)
{
    setObjectName(QStringLiteral("BaseReportes_DevEx"));
    // Guardar ends in accept(), which saves and leaves the window open; Salir ends in reject(),
    // which asks first when there are changes.
    ok()->setText(QStringLiteral("&Guardar"));
    cancelar()->setText(QStringLiteral("&Salir"));

    auto *barra = new QHBoxLayout;
    m_imprimirBtn = brBoton(QStringLiteral("Imprimir"), "BImprimir", QStyle::SP_DialogSaveButton, this);
    m_imprimirBtn->setToolTip(QStringLiteral("Impresión del Reporte (Ctrl + I)"));
    m_preliminarBtn =
        brBoton(QStringLiteral("Preliminar"), "BPreeliminar", QStyle::SP_FileDialogContentsView, this);
    m_preliminarBtn->setToolTip(QStringLiteral("Vista Preliminar (Ctrl + P)"));
    m_guardarComoBtn =
        brBoton(QStringLiteral("Guardar Como..."), "BGuardarComo", QStyle::SP_DriveFDIcon, this);
    m_favoritosBtn = brBoton(QStringLiteral("Favoritos"), "bbFavoritos", QStyle::SP_DialogYesButton, this);
    m_favoritosBtn->setToolTip(QStringLiteral("Agregar a Mis Favoritos"));
    m_suscribirseBtn =
        brBoton(QStringLiteral("Suscribirse"), "bbSuscripcion", QStyle::SP_MessageBoxInformation, this);
    m_suscribirseBtn->setToolTip(QStringLiteral("Suscribirse a un Reporte"));
    // Stays hidden unless agregaPaginaSuscripciones is called, and even then habilitaControles
    // decides whether it can be pressed.
    m_suscribirseBtn->setVisible(false);
    m_suscribirseBtn->setEnabled(false);
    for (QPushButton *b :
         {m_imprimirBtn, m_preliminarBtn, m_guardarComoBtn, m_favoritosBtn, m_suscribirseBtn}) {
        barra->addWidget(b);
    }
    barra->addStretch(1);

    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));

    // Generales.
    auto *generales = new QWidget;
    generales->setObjectName(QStringLiteral("tsGenerales"));
    m_codigo = new QLabel(generales);
    m_codigo->setObjectName(QStringLiteral("RE_CODIGO"));
    // A line of text: the page's spare height stays below the form.
    m_codigo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_nombre = new QLineEdit(generales);
    m_nombre->setObjectName(QStringLiteral("RE_NOMBRE"));
    m_nombre->setMaxLength(30);
    m_titulo = new QPlainTextEdit(generales);
    m_titulo->setObjectName(QStringLiteral("RE_TITULO"));
    m_titulo->setMaximumHeight(70);
    m_clasifi = new QComboBox(generales);
    m_clasifi->setObjectName(QStringLiteral("RE_CLASIFI"));
    m_candado = new QCheckBox(generales);
    m_candado->setObjectName(QStringLiteral("RE_CANDADO"));
    auto *paginaGenerales = new QVBoxLayout(generales);
    auto *formaGenerales = new QFormLayout;
    paginaGenerales->addLayout(formaGenerales);
    // The page's spare height stays below the form.
    paginaGenerales->addStretch(1);
    formaGenerales->addRow(QString::fromUtf8("Código:"), m_codigo);
    formaGenerales->addRow(QStringLiteral("Nombre:"), m_nombre);
    formaGenerales->addRow(QString::fromUtf8("Título:"), m_titulo);
    formaGenerales->addRow(QString::fromUtf8("Guardar en Clasificación:"), m_clasifi);
    formaGenerales->addRow(QString::fromUtf8("Sólo Autor Puede Cambiar:"), m_candado);
    agregaPagina(generales, QStringLiteral("Generales"), PaginaEditor::peGenerales);

    // Orden.
    auto *orden = new QWidget;
    orden->setObjectName(QStringLiteral("tsOrden"));
    auto *grupoOrden = new QGroupBox(QStringLiteral("Ordenar Por"), orden);
    m_lbOrden = new QListWidget(grupoOrden);
    m_lbOrden->setObjectName(QStringLiteral("LbOrden"));
    auto *agregaOrdenBtn =
        brBoton(QStringLiteral("Agrega Campo"), "BAgregaOrden", QStyle::SP_FileDialogNewFolder, orden);
    auto *formulaOrdenBtn =
        brBoton(QString::fromUtf8("Agrega Fórmula"), "BAgregaFormulaOrden", QStyle::SP_FileIcon, orden);
    m_borraOrden = brBoton(QStringLiteral("Borra Campo"), "BBorraOrden", QStyle::SP_TrashIcon, orden);
    auto *subeOrden = brBoton(QStringLiteral("Subir Registro"), "BArribaOrden", QStyle::SP_ArrowUp, orden);
    auto *bajaOrden = brBoton(QStringLiteral("Bajar Registro"), "BAbajoOrden", QStyle::SP_ArrowDown, orden);
    auto *botonesOrden = new QVBoxLayout;
    for (QPushButton *b : {agregaOrdenBtn, formulaOrdenBtn, m_borraOrden, subeOrden, bajaOrden}) {
        botonesOrden->addWidget(b);
    }
    botonesOrden->addStretch(1);
    auto *layoutGrupoOrden = new QHBoxLayout(grupoOrden);
    layoutGrupoOrden->addWidget(m_lbOrden, 1);
    layoutGrupoOrden->addLayout(botonesOrden);
    m_tituloOrden = new QLineEdit(orden);
    m_tituloOrden->setObjectName(QStringLiteral("ETituloOrden"));
    m_tituloOrden->setMaxLength(30);
    m_formulaOrden = new QLineEdit(orden);
    m_formulaOrden->setObjectName(QStringLiteral("eFormulaOrden"));
    m_bFormulaOrden = new QToolButton(orden);
    m_bFormulaOrden->setObjectName(QStringLiteral("bFormulaOrden"));
    m_bFormulaOrden->setText(QStringLiteral("..."));
    m_bFormulaOrden->setToolTip(QString::fromUtf8("Abrir el constructor de fórmulas"));
    m_ascendente = new QRadioButton(QStringLiteral("Ascendente"), orden);
    m_ascendente->setObjectName(QStringLiteral("RGOrdenAscendente"));
    m_descendente = new QRadioButton(QStringLiteral("Descendente"), orden);
    m_descendente->setObjectName(QStringLiteral("RGOrdenDescendente"));
    // The ids are the values kept in direccionOrden: 0 ascending, 1 descending.
    auto *direccion = new QButtonGroup(orden);
    direccion->addButton(m_ascendente, 0);
    direccion->addButton(m_descendente, 1);
    auto *propiedadesOrden = new QGridLayout;
    propiedadesOrden->addWidget(new QLabel(QString::fromUtf8("Título:"), orden), 0, 0);
    propiedadesOrden->addWidget(m_tituloOrden, 0, 1, 1, 2);
    propiedadesOrden->addWidget(new QLabel(QString::fromUtf8("Fórmula:"), orden), 1, 0);
    propiedadesOrden->addWidget(m_formulaOrden, 1, 1);
    propiedadesOrden->addWidget(m_bFormulaOrden, 1, 2);
    propiedadesOrden->addWidget(m_ascendente, 2, 1);
    propiedadesOrden->addWidget(m_descendente, 3, 1);
    auto *layoutOrden = new QVBoxLayout(orden);
    layoutOrden->addWidget(grupoOrden, 1);
    layoutOrden->addLayout(propiedadesOrden);
    agregaPagina(orden, QStringLiteral("Orden"), PaginaEditor::peOrden);
    connect(agregaOrdenBtn, &QPushButton::clicked, this, &BaseReportes::agregaOrden);
    connect(formulaOrdenBtn, &QPushButton::clicked, this, &BaseReportes::agregaFormulaOrden);
    connect(m_borraOrden, &QPushButton::clicked, this, &BaseReportes::borraOrden);
    // Swaps only the options in m_def; subeBaja swaps the texts of the list, and the two together
    // keep row i of the list on ordenes[i].
    const auto intercambiaOrden = [this](int a, int b) { std::swap(m_def.ordenes[a], m_def.ordenes[b]); };
    connect(subeOrden, &QPushButton::clicked, this,
            [this, intercambiaOrden] { subeBaja(m_lbOrden, -1, intercambiaOrden); });
    connect(bajaOrden, &QPushButton::clicked, this,
            [this, intercambiaOrden] { subeBaja(m_lbOrden, 1, intercambiaOrden); });
    connect(m_lbOrden, &QListWidget::currentRowChanged, this, &BaseReportes::muestraOrden);
    // editingFinished comes with Enter or when the field loses the focus, so typed text is not in
    // m_def before that.
    connect(m_tituloOrden, &QLineEdit::editingFinished, this, &BaseReportes::guardaOrden);
    connect(m_formulaOrden, &QLineEdit::editingFinished, this, &BaseReportes::guardaOrden);
    // idClicked answers to clicks and not to setChecked, so muestraOrden can set the direction of
    // the row it shows without writing it back through guardaOrden.
    connect(direccion, &QButtonGroup::idClicked, this, [this](int) { guardaOrden(); });
    connect(m_bFormulaOrden, &QToolButton::clicked, this, [this] {
        const int fila = m_lbOrden->currentRow();
        if (fila < 0) {
            return;
        }
        QString formula = m_formulaOrden->text();
        if (editaFormula(formula)) {
            OrdenOpciones &o = m_def.ordenes[std::size_t(fila)];
            o.formula = formula;
            // An order taken from a field has calculado 0. Once its formula is edited it becomes
            // -1, and since muestraOrden treats anything other than 0 as a formula, its title and
            // formula open for editing while its direction closes. An order already below 0 keeps
            // its value.
            if (o.calculado >= 0) {
                o.calculado = -1;
            }
            marcaCambio();
            // The row has not changed, so no signal would refresh the details; they are shown
            // again by hand for the new formula and the controls it enables.
            muestraOrden(fila);
        }
    });

    // Filtros.
    auto *filtros = new QWidget;
    filtros->setObjectName(QStringLiteral("tsFiltros"));
    m_subFiltros = new QTabWidget(filtros);
    m_subFiltros->setObjectName(QStringLiteral("PageFiltros"));
    auto *filtrosSub = new QWidget;
    auto *grupoFiltros = new QGroupBox(QStringLiteral("Filtrar Por"), filtrosSub);
    m_lbFiltros = new QListWidget(grupoFiltros);
    m_lbFiltros->setObjectName(QStringLiteral("LbFiltros"));
    auto *agregaFiltroBtn =
        brBoton(QStringLiteral("Agrega Filtro"), "BAgregaFiltro", QStyle::SP_FileDialogNewFolder, filtrosSub);
    m_borraFiltro = brBoton(QStringLiteral("Borra Filtro"), "BBorraFiltro", QStyle::SP_TrashIcon, filtrosSub);
    auto *subeFiltro =
        brBoton(QStringLiteral("Subir Registro"), "BArribaFiltro", QStyle::SP_ArrowUp, filtrosSub);
    auto *bajaFiltro =
        brBoton(QStringLiteral("Bajar Registro"), "BAbajoFiltro", QStyle::SP_ArrowDown, filtrosSub);
    auto *botonesFiltro = new QVBoxLayout;
    for (QPushButton *b : {agregaFiltroBtn, m_borraFiltro, subeFiltro, bajaFiltro}) {
        botonesFiltro->addWidget(b);
    }
    botonesFiltro->addStretch(1);
    m_formulaFiltro = new QLineEdit(grupoFiltros);
    m_formulaFiltro->setObjectName(QStringLiteral("EFormulaFiltro"));
    m_formulaFiltro->setReadOnly(true);
    auto *layoutGrupoFiltros = new QGridLayout(grupoFiltros);
    layoutGrupoFiltros->addWidget(m_lbFiltros, 0, 0);
    layoutGrupoFiltros->addLayout(botonesFiltro, 0, 1);
    layoutGrupoFiltros->addWidget(m_formulaFiltro, 1, 0, 1, 2);
    m_panelFiltro = new PanelRangoFiltro(filtrosSub);
    // The panel is given a pointer to the filter in m_def by muestraFiltro, so all that is left to
    // do here is to mark the report as changed.
    m_panelFiltro->alCambiar = [this] { marcaCambio(); };
    auto *layoutFiltrosSub = new QHBoxLayout(filtrosSub);
    layoutFiltrosSub->addWidget(grupoFiltros, 1);
    layoutFiltrosSub->addWidget(m_panelFiltro, 1);
    m_subFiltros->addTab(filtrosSub, QStringLiteral("Filtros"));
    auto *especiales = new QWidget;
    m_condicion = new QComboBox(especiales);
    m_condicion->setObjectName(QStringLiteral("QU_CODIGO"));
    m_condicion->setEditable(true);
    m_reFiltro = new QPlainTextEdit(especiales);
    m_reFiltro->setObjectName(QStringLiteral("RE_FILTRO"));
    auto *constructor =
        brBoton(QString::fromUtf8(" &Constructor de Fórmulas"), "BitBtn", QStyle::SP_FileIcon, especiales);
    auto *formaEspeciales = new QFormLayout(especiales);
    formaEspeciales->addRow(QString::fromUtf8("Condición:"), m_condicion);
    formaEspeciales->addRow(QStringLiteral("Filtro:"), m_reFiltro);
    formaEspeciales->addRow(QString(), constructor);
    m_subFiltros->addTab(especiales, QStringLiteral("Filtros Especiales"));
    auto *layoutFiltros = new QVBoxLayout(filtros);
    layoutFiltros->addWidget(m_subFiltros);
    agregaPagina(filtros, QStringLiteral("Filtros"), PaginaEditor::peFiltros);
    // The special filters are a tab inside the Filtros page, not a page of m_paginas, so
    // agregaPagina cannot register them. With the key added here pagina() still finds them, but
    // m_paginas cannot be switched to that widget; muestraErrorEnPagina handles the case.
    m_claves.emplace_back(PaginaEditor::peFiltrosEspeciales, especiales);
    connect(agregaFiltroBtn, &QPushButton::clicked, this, &BaseReportes::agregaFiltro);
    connect(m_borraFiltro, &QPushButton::clicked, this, &BaseReportes::borraFiltro);
    const auto intercambiaFiltro = [this](int a, int b) { std::swap(m_def.filtros[a], m_def.filtros[b]); };
    connect(subeFiltro, &QPushButton::clicked, this,
            [this, intercambiaFiltro] { subeBaja(m_lbFiltros, -1, intercambiaFiltro); });
    connect(bajaFiltro, &QPushButton::clicked, this,
            [this, intercambiaFiltro] { subeBaja(m_lbFiltros, 1, intercambiaFiltro); });
    connect(m_lbFiltros, &QListWidget::currentRowChanged, this, &BaseReportes::muestraFiltro);
    // The text is watched instead of the index because the box is editable: a typed code counts as
    // a change just as a picked one does.
    connect(m_condicion, &QComboBox::currentTextChanged, this, [this](const QString &) { marcaCambio(); });
    connect(m_reFiltro, &QPlainTextEdit::textChanged, this, [this] { marcaCambio(); });
    connect(constructor, &QPushButton::clicked, this, [this] {
        QString formula = m_reFiltro->toPlainText();
        if (editaFormula(formula)) {
            m_reFiltro->setPlainText(formula);
        }
    });

    // textEdited fires for typing but not for setText, so loading a name in conecta or guardarComo
    // leaves the report's title alone. Typing in the name replaces the whole title each time,
    // including one that was written by hand.
    connect(m_nombre, &QLineEdit::textEdited, this, [this](const QString &) {
        muestraTitulo();
        m_titulo->setPlainText(m_nombre->text());
        marcaCambio();
    });
    connect(m_titulo, &QPlainTextEdit::textChanged, this, [this] { marcaCambio(); });
    connect(m_clasifi, &QComboBox::currentIndexChanged, this, [this](int) { marcaCambio(); });
    connect(m_candado, &QCheckBox::toggled, this, [this](bool) { marcaCambio(); });
    connect(m_imprimirBtn, &QPushButton::clicked, this, [this] { ejecutaReporte(0); });
    connect(m_preliminarBtn, &QPushButton::clicked, this, [this] { ejecutaReporte(1); });
    connect(m_favoritosBtn, &QPushButton::clicked, this, &BaseReportes::agregaFavoritos);
    connect(m_suscribirseBtn, &QPushButton::clicked, this, &BaseReportes::suscribirse);
    // The name is required because the proposed one is built from it: "Ventas" is offered as
    // "Copia de Ventas". When it is blank the user is taken to the field instead.
    connect(m_guardarComoBtn, &QPushButton::clicked, this, [this] {
        if (m_nombre->text().trimmed().isEmpty()) {
            dsDialogoError(windowTitle(), QString::fromUtf8("Nombre del Reporte está vacío"));
            m_paginas->setCurrentWidget(pagina(PaginaEditor::peGenerales));
            m_nombre->setFocus(Qt::OtherFocusReason);
            return;
        }
        QString nombre = QStringLiteral("Copia de ") + m_nombre->text();
        if (muestraGuardarComo(nombre)) {
            guardarComo(nombre);
        }
    });

    auto *estados = new QHBoxLayout;
    // Label 0 holds the introductory text and takes only the width it needs; labels 1 (favourites)
    // and 2 (subscriptions) share the rest.
    for (int i = 0; i < 3; ++i) {
        m_estado[i] = new QLabel(areaCliente());
        m_estado[i]->setObjectName(QStringLiteral("StatusBarRep%1").arg(i));
        estados->addWidget(m_estado[i], i == 0 ? 0 : 1);
    }
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(barra);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(estados);
    resize(820, 560);
}

BaseReportes::~BaseReportes() = default;

// insertTab appends the page when the index is out of range. The key recorded here is what
// pagina() searches, so a page added to m_paginas directly could not be found by error messages or
// by the choice of the initial page.
void BaseReportes::agregaPagina(QWidget *pagina, const QString &titulo, PaginaEditor clave, int indice)
{
    m_paginas->insertTab(indice, pagina, titulo);
    m_claves.emplace_back(clave, pagina);
}

// The button is shown even when no service supplies the page, so subscribing works without it; the
// other methods test m_suscripciones before using the page.
void BaseReportes::agregaPaginaSuscripciones()
{
    m_conSuscripciones = true;
    m_suscribirseBtn->setVisible(true);
    if (m_servicios.paginaSuscripciones) {
        m_suscripciones = m_servicios.paginaSuscripciones(this);
        m_suscripciones->alCambiar = [this] { marcaCambio(); };
        agregaPagina(m_suscripciones->widget(), tituloPagina(PaginaEditor::peSuscripciones),
                     PaginaEditor::peSuscripciones);
    }
}

// Reads the header without checking that there is one, so it may only be called once conecta has
// found it. It also reads m_modo, which must be set beforehand: the page stays disabled for a new
// report and for a read-only one.
void BaseReportes::muestraSuscripciones()
{
    if (!m_suscripciones) {
        return;
    }
    const ClientDataSet &h = m_dm.cdsEditReporte();
    m_suscripciones->muestraReporte(h.field(QStringLiteral("RE_CODIGO")).asInteger(), brTexto(h, "RE_NOMBRE"),
                                    m_modo == moAlta);
    m_suscripciones->habilita(m_modo != moAlta && !m_soloLectura);
}

// Group 1 passes at once. Anyone else needs puedeAbrirCandado and bit 8 of the rights over the
// active classification: rights of 12 (8 + 4) pass, rights of 7 (4 + 2 + 1) do not, and an unset
// service counts as 0. After that, propio and otros each add their own right to the test, so a
// right that was not asked for is not required.
bool BaseReportes::puedeSuscribir(bool propio, bool otros) const
{
    const ContextoReportes &c = m_dm.contexto();
    if (c.grupo && c.grupo() == 1) {
        return true;
    }
    const int derechos = m_servicios.derechosClasifi ? m_servicios.derechosClasifi(m_clasificacionActiva) : 0;
    if (!m_dm.puedeAbrirCandado() || (derechos & kDerechoClasifiModifica) == 0) {
        return false;
    }
    return (!propio || m_dm.puedeSuscribirse()) && (!otros || m_dm.puedeSuscribirUsuarios());
}

// An error ends the method before anything is refreshed. A plain false only skips the message: the
// page and the status labels are still brought up to date.
void BaseReportes::suscribirse()
{
    ClientDataSet &h = m_dm.cdsEditReporte();
    try {
        if (m_dm.agregaSuscripciones(h)) {
            dialogoInformacion(
                QStringLiteral("Explorador de Reportes"),
                QStringLiteral("Reporte \"%1\" Agregado a Mis Suscripciones").arg(brTexto(h, "RE_NOMBRE")),
                0);
        }
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
        return;
    }
    if (m_suscripciones) {
        m_suscripciones->suscritoPropio();
    }
    muestraClasificaciones();
}

// Null when the key was not registered. showEvent relies on this when it asks for peGrupos and
// peImpresora, which this class does not add itself: a null never equals a real tab.
QWidget *BaseReportes::pagina(PaginaEditor clave) const
{
    for (const auto &[c, w] : m_claves) {
        if (c == clave) {
            return w;
        }
    }
    return nullptr;
}

// A panel out of range gives the nearest label: -1 gives label 0 and 5 gives label 2.
QLabel *BaseReportes::estado(int panel) const
{
    return m_estado[std::clamp(panel, 0, 2)];
}

// Gives 0 when there is no header, so the formula and field choosers can be called without testing
// for one.
int BaseReportes::entidad() const
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    return brHayEncabezado(h) ? h.field(QStringLiteral("RE_ENTIDAD")).asInteger() : 0;
}

void BaseReportes::conecta()
{
    // Filling the controls fires their change signals; while this flag is set setModo ignores
    // them, so a report just opened does not appear edited. The guard clears the flag on the throw
    // below as well, otherwise no later change would be noticed.
    m_conectando = true;
    const auto fin = qScopeGuard([this] { m_conectando = false; });
    ClientDataSet &h = m_dm.cdsEditReporte();
    if (!brHayEncabezado(h)) {
        throw Error(QString::fromUtf8("¡ Ventana No Pudo Ser Conectada A Sus Datos !"));
    }
    m_listaClasifi =
        m_servicios.clasificaciones ? m_servicios.clasificaciones() : QList<std::pair<QString, int>>{};
    m_clasifi->clear();
    for (const auto &[nombre, codigo] : m_listaClasifi) {
        m_clasifi->addItem(nombre, codigo);
    }
    // A classification missing from the list gives index -1, which leaves the box with nothing
    // selected; grabar then keeps the stored code instead of overwriting it.
    m_clasifi->setCurrentIndex(m_clasifi->findData(h.field(QStringLiteral("RE_CLASIFI")).asInteger()));
    m_clasifi->setEnabled(!m_servicios.modoCardo || m_servicios.modoCardo());
    m_codigo->setText(brTexto(h, "RE_CODIGO"));
    m_nombre->setText(brTexto(h, "RE_NOMBRE"));
    m_titulo->setPlainText(brTexto(h, "RE_TITULO"));
    m_candado->setChecked(brTexto(h, "RE_CANDADO").toInt() != 0);
    m_condicion->clear();
    // The blank first entry is how a report is left without a condition.
    m_condicion->addItem(QString());
    if (m_servicios.condiciones) {
        m_condicion->addItems(m_servicios.condiciones());
    }
    m_condicion->setCurrentText(brTexto(h, "QU_CODIGO").trimmed());
    m_reFiltro->setPlainText(brTexto(h, "RE_FILTRO"));
    // Must be set before habilitaControles, because puedeSuscribir looks up the rights of this
    // classification.
    m_clasificacionActiva = h.field(QStringLiteral("RE_CLASIFI")).asInteger();
    // m_def has to be loaded before the lists, which are filled from it.
    cargaDefinicion(m_dm.cdsCampoRep());
    cargaListas();
    muestraTitulo();
    // Assigned directly because setModo does nothing while m_conectando is set. The three calls
    // below depend on the result: a header being inserted opens as a new report, with Guardar
    // enabled from the start and favourites and subscriptions disabled.
    m_modo = h.state() == DataSetState::Insert ? moAlta : moConsulta;
    habilitaControles();
    muestraClasificaciones();
    muestraSuscripciones();
}

void BaseReportes::cargaDefinicion(ClientDataSet &items)
{
    m_def.carga(items);
}

void BaseReportes::grabaItems(ClientDataSet &items, int reporte)
{
    m_def.graba(items, reporte);
}

void BaseReportes::cargaListas()
{
    refrescaOrden();
    refrescaFiltros();
}

void BaseReportes::refrescaOrden()
{
    // With the signals blocked, clearing and refilling the list does not show details row by row;
    // muestraOrden is called once at the end instead. An empty list gives row -1, which blanks the
    // details.
    const QSignalBlocker bloqueo(m_lbOrden);
    m_lbOrden->clear();
    for (const OrdenOpciones &o : m_def.ordenes) {
        m_lbOrden->addItem(o.titulo);
    }
    m_lbOrden->setCurrentRow(m_def.ordenes.empty() ? -1 : 0);
    muestraOrden(m_lbOrden->currentRow());
}

void BaseReportes::refrescaFiltros()
{
    const QSignalBlocker bloqueo(m_lbFiltros);
    m_lbFiltros->clear();
    for (const FiltroOpciones &f : m_def.filtros) {
        m_lbFiltros->addItem(f.titulo);
    }
    m_lbFiltros->setCurrentRow(m_def.filtros.empty() ? -1 : 0);
    // Called by hand even when the row is 0 again, because the panel must receive the address of
    // the filter now in m_def and not keep one from before the reload or the deletion.
    muestraFiltro(m_lbFiltros->currentRow());
}

// Takes the name from the text field and not from the header, so the window's caption follows the
// typing. Without a header the kind falls back to 0.
void BaseReportes::muestraTitulo()
{
    const ClientDataSet &h = m_dm.cdsEditReporte();
    const int tipo = brHayEncabezado(h) ? h.field(QStringLiteral("RE_TIPO")).asInteger() : 0;
    setWindowTitle(obtieneElemento(ListasFijas::lfTipoReporte, tipo) + QStringLiteral(": ") +
                   m_nombre->text());
}

void BaseReportes::muestraClasificaciones()
{
    // Cleared first so that nothing from an earlier state stays when the method leaves early or
    // the report has left a classification.
    for (QLabel *l : m_estado) {
        l->clear();
    }
    ClientDataSet &h = m_dm.cdsEditReporte();
    if (!m_dm.cdsReportes().isActive() || !brHayEncabezado(h)) {
        return;
    }
    const int reporte = h.field(QStringLiteral("RE_CODIGO")).asInteger();
    if (m_dm.estaEnClasifi(reporte, QStringLiteral("US_FAVORITO"))) {
        m_estado[1]->setText(m_dm.obtieneClasificacion(DmReportes::kClasifiFavoritos));
    }
    if (m_dm.estaEnClasifi(reporte, QStringLiteral("US_SUSCRITO"))) {
        m_estado[2]->setText(m_dm.obtieneClasificacion(DmReportes::kClasifiSuscripciones));
    }
    // The introductory text depends on the other two labels, so it is decided last; a report in
    // neither classification shows nothing.
    if (!m_estado[1]->text().isEmpty() || !m_estado[2]->text().isEmpty()) {
        m_estado[0]->setText(QString::fromUtf8("Este Reporte está en"));
    }
}

// Changes are ignored for a read-only report and while conecta fills the controls. Code that must
// change the mode regardless, as after a save, assigns m_modo and then calls habilitaControles
// itself.
void BaseReportes::setModo(int modo)
{
    if (modo == m_modo) {
        return;
    }
    if (!m_soloLectura && !m_conectando) {
        m_modo = modo;
        habilitaControles();
    }
}

void BaseReportes::marcaCambio()
{
    // A new report stays new however much it is edited. Passing it to moEdicion would enable the
    // favourites and subscriptions, which work on a stored report.
    if (m_modo == moAlta) {
        return;
    }
    setModo(moEdicion);
}

// Must be called after any direct assignment to m_modo, since the buttons do not follow it by
// themselves. Guardar Como depends only on the print-only flag, so a read-only report can still be
// saved under another name.
void BaseReportes::habilitaControles()
{
    ok()->setEnabled(!m_soloLectura && (m_modo == moEdicion || m_modo == moAlta));
    m_favoritosBtn->setEnabled(!m_dm.checaFavoritos() && m_modo != moAlta);
    m_guardarComoBtn->setEnabled(!m_soloImpresion);
    const bool activa = m_modo != moAlta && !m_soloLectura;
    m_suscribirseBtn->setEnabled(m_conSuscripciones && activa &&
                                 !(m_servicios.modoSuper && m_servicios.modoSuper()) &&
                                 puedeSuscribir(true, false));
    if (m_suscripciones) {
        m_suscripciones->habilita(activa);
    }
}

QStringList BaseReportes::nombresParametros() const
{
    QStringList nombres;
    for (const CampoMaster &p : m_def.parametros) {
        nombres.append(p.titulo);
    }
    return nombres;
}

// False when the service is unset or answers false; nothing is marked as changed then, and the
// callers leave their own copy of the formula as it was.
bool BaseReportes::editaFormula(QString &formula)
{
    if (!m_servicios.editaFormula || !m_servicios.editaFormula(entidad(), formula, nombresParametros())) {
        return false;
    }
    marcaCambio();
    return true;
}

// Moves the current row by delta, ignoring moves past either end: in a list of 3, row 2 with delta
// 1 would give 3, which is not below the count. The test on fila is needed apart from that, since
// with no selection -1 + 1 gives 0, a valid row.
void BaseReportes::subeBaja(QListWidget *lista, int delta, const std::function<void(int, int)> &intercambia)
{
    const int fila = lista->currentRow();
    const int otra = fila + delta;
    if (fila < 0 || otra < 0 || otra >= lista->count()) {
        return;
    }
    // The options are swapped before the row is changed, because setCurrentRow fires the signal
    // that shows the details, and those are read from m_def at the new position.
    intercambia(fila, otra);
    const QString texto = lista->item(fila)->text();
    lista->item(fila)->setText(lista->item(otra)->text());
    lista->item(otra)->setText(texto);
    lista->setCurrentRow(otra);
    // The change is marked on the editor that is the list's window; with a list in some other
    // window the rows are swapped and nothing is marked.
    if (auto *editor = qobject_cast<BaseReportes *>(lista->window())) {
        editor->marcaCambio();
    }
}

// A row outside the vector, -1 included, blanks and disables the details. An order from a field
// can change its direction but not its title or formula, and a formula the opposite. The direction
// does not depend on the print-only flag, so it can still be chosen before printing.
void BaseReportes::muestraOrden(int fila)
{
    const bool hay = fila >= 0 && fila < int(m_def.ordenes.size());
    const bool formula = hay && m_def.ordenes[std::size_t(fila)].calculado != 0;
    const QSignalBlocker b1(m_tituloOrden);
    const QSignalBlocker b2(m_formulaOrden);
    m_tituloOrden->setText(hay ? m_def.ordenes[std::size_t(fila)].titulo : QString());
    m_formulaOrden->setText(hay ? m_def.ordenes[std::size_t(fila)].formula : QString());
    (hay && m_def.ordenes[std::size_t(fila)].direccionOrden != 0 ? m_descendente : m_ascendente)
        ->setChecked(true);
    const bool editable = !m_soloImpresion;
    m_tituloOrden->setEnabled(formula && editable);
    m_formulaOrden->setEnabled(formula && editable);
    m_bFormulaOrden->setEnabled(hay && editable);
    m_borraOrden->setEnabled(hay && editable);
    m_ascendente->setEnabled(hay && !formula);
    m_descendente->setEnabled(hay && !formula);
}

// Writes the details back into the order of the current row. It also runs when a field merely
// loses the focus, so it compares first and leaves if nothing differs; otherwise walking through
// the fields would mark the report as edited. The blank title is replaced before comparing, so one
// already stored as "< TITULO VACIO >" does not count as a change again.
void BaseReportes::guardaOrden()
{
    const int fila = m_lbOrden->currentRow();
    if (fila < 0 || fila >= int(m_def.ordenes.size())) {
        return;
    }
    OrdenOpciones &o = m_def.ordenes[std::size_t(fila)];
    const QString titulo =
        m_tituloOrden->text().trimmed().isEmpty() ? QString::fromLatin1(kTituloVacio) : m_tituloOrden->text();
    const int direccion = m_descendente->isChecked() ? 1 : 0;
    if (o.titulo == titulo && o.formula == m_formulaOrden->text() && o.direccionOrden == direccion) {
        return;
    }
    o.titulo = titulo;
    o.formula = m_formulaOrden->text();
    o.direccionOrden = direccion;
    m_lbOrden->item(fila)->setText(o.titulo);
    marcaCambio();
}

// Does nothing without the chooser or when it returns an empty field. The order goes into m_def
// before its row is selected, because the selection shows the details straight from m_def.
void BaseReportes::agregaOrden()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord campo = m_servicios.escogeCampo(entidad());
    if (campo.vacio()) {
        return;
    }
    OrdenOpciones o;
    asignaDiccionCampo(campo, o);
    m_def.ordenes.push_back(o);
    m_lbOrden->addItem(o.titulo);
    m_lbOrden->setCurrentRow(m_lbOrden->count() - 1);
    marcaCambio();
}

void BaseReportes::agregaFormulaOrden()
{
    m_def.agregaFormulaOrden();
    m_lbOrden->addItem(m_def.ordenes.back().titulo);
    m_lbOrden->setCurrentRow(m_lbOrden->count() - 1);
    marcaCambio();
    // The title is left focused and selected so that typing replaces the default one.
    m_tituloOrden->setFocus(Qt::OtherFocusReason);
    m_tituloOrden->selectAll();
}

// The rebuilt list starts at row 0, so the selection is moved back near the deleted row. Deleting
// row 2 of 3 selects min(2, 1) = 1; deleting the only row gives min(0, -1) = -1, with nothing
// selected.
void BaseReportes::borraOrden()
{
    const int fila = m_lbOrden->currentRow();
    if (fila < 0) {
        return;
    }
    m_def.ordenes.erase(m_def.ordenes.begin() + fila);
    refrescaOrden();
    m_lbOrden->setCurrentRow(std::min(fila, m_lbOrden->count() - 1));
    marcaCambio();
}

// Gives the panel the address of the element itself, not a copy. Whatever adds, removes or moves
// filters has to call this again, since the vector may relocate its elements or put another filter
// at that address.
void BaseReportes::muestraFiltro(int fila)
{
    const bool hay = fila >= 0 && fila < int(m_def.filtros.size());
    m_panelFiltro->muestra(hay ? &m_def.filtros[std::size_t(fila)] : nullptr);
    m_formulaFiltro->setText(hay ? m_def.filtros[std::size_t(fila)].formula : QString());
    m_borraFiltro->setEnabled(hay && !m_soloImpresion);
}

void BaseReportes::agregaFiltro()
{
    if (!m_servicios.escogeCampo) {
        return;
    }
    const DiccionRecord campo = m_servicios.escogeCampo(entidad());
    if (campo.vacio()) {
        return;
    }
    // The title is what identifies a filter here: choosing a field whose title is already listed
    // adds nothing and shows no message.
    for (const FiltroOpciones &f : m_def.filtros) {
        if (f.titulo == campo.titulo) {
            return;
        }
    }
    FiltroOpciones f;
    f.asignaDiccionCampo(campo);
    // The field's rangoac gives the starting value, and its meaning depends on the kind of range.
    // With rNinguno it is an index into a list of defaults, capped at 5 for numbers and at 1 for
    // texts, so a 7 takes entry 5 or entry 1. With rBool it is the position itself. Other ranges
    // keep what asignaDiccionCampo set.
    if (f.tipoRango == TipoRango::rNinguno) {
        if (f.tipoCampo == TipoGlobal::tgFloat || f.tipoCampo == TipoGlobal::tgNumero) {
            f.rangoInicial = obtieneElemento(ListasFijas::lfRDDDefaultsFloat, std::min(campo.rangoac, 5));
        } else if (f.tipoCampo == TipoGlobal::tgTexto) {
            f.rangoInicial = obtieneElemento(ListasFijas::lfRDDDefaultsTexto, std::min(campo.rangoac, 1));
        }
    } else if (f.tipoRango == TipoRango::rBool) {
        f.posicion = campo.rangoac;
    }
    m_def.filtros.push_back(f);
    m_lbFiltros->addItem(f.titulo);
    // Selecting the new row also gives the panel a fresh address, needed because push_back may
    // have moved the filters already there.
    m_lbFiltros->setCurrentRow(m_lbFiltros->count() - 1);
    marcaCambio();
}

void BaseReportes::borraFiltro()
{
    const int fila = m_lbFiltros->currentRow();
    if (fila < 0) {
        return;
    }
    // The panel lets go of the filter before it is erased, as its pointer would otherwise refer to
    // an element that is gone or has been replaced by the next one.
    m_panelFiltro->muestra(nullptr);
    m_def.filtros.erase(m_def.filtros.begin() + fila);
    refrescaFiltros();
    m_lbFiltros->setCurrentRow(std::min(fila, m_lbFiltros->count() - 1));
    marcaCambio();
}

// Copies the controls and m_def into the data sets and sends them. False means that nothing was
// saved, with the mode left as it was so the user can try again; errors are thrown to the caller,
// which shows them. The header and items must be complete before enviaDefinicion, and the mode
// returns to consultation only after it succeeds.
bool BaseReportes::grabar()
{
    if (m_soloLectura) {
        return false;
    }
    ClientDataSet &h = m_dm.cdsEditReporte();
    if (!h.isEditing()) {
        h.edit();
    }
    brPon(h, "RE_NOMBRE", m_nombre->text());
    brPon(h, "RE_TITULO", m_titulo->toPlainText());
    // With no classification selected the header keeps the code it had.
    if (m_clasifi->currentIndex() >= 0) {
        h.field(QStringLiteral("RE_CLASIFI")).setAsInteger(m_clasifi->currentData().toInt());
    }
    h.field(QStringLiteral("RE_CANDADO")).setAsInteger(m_candado->isChecked() ? 1 : 0);
    brPon(h, "QU_CODIGO", m_condicion->currentText().trimmed());
    brPon(h, "RE_FILTRO", m_reFiltro->toPlainText());
    grabaControles();
    grabaItems(m_dm.cdsCampoRep(), h.field(QStringLiteral("RE_CODIGO")).asInteger());
    // The page is given the report's code before the definition is sent, so its subscribers are
    // ready at that point.
    if (m_suscripciones) {
        m_suscripciones->grabaConReporte(h.field(QStringLiteral("RE_CODIGO")).asInteger());
    }
    if (!m_dm.enviaDefinicion()) {
        return false;
    }
    m_codigo->setText(brTexto(h, "RE_CODIGO"));
    m_modo = moConsulta;
    habilitaControles();
    muestraClasificaciones();
    muestraSuscripciones();
    return true;
}

// Writes the current definition into the data sets and has the data module store it as a report
// called nombre. The name on the page is not copied into the header here; it travels as the
// argument and is read back from the header afterwards. False leaves the mode unchanged.
bool BaseReportes::guardarComo(const QString &nombre)
{
    grabaControles();
    ClientDataSet &h = m_dm.cdsEditReporte();
    if (!h.isEditing()) {
        h.edit();
    }
    brPon(h, "RE_TITULO", m_titulo->toPlainText());
    brPon(h, "QU_CODIGO", m_condicion->currentText().trimmed());
    brPon(h, "RE_FILTRO", m_reFiltro->toPlainText());
    grabaItems(m_dm.cdsCampoRep(), h.field(QStringLiteral("RE_CODIGO")).asInteger());
    if (!m_dm.guardaComo(nombre)) {
        return false;
    }
    // From here on the editor shows what the header now holds, so later saves act on that report.
    m_codigo->setText(brTexto(h, "RE_CODIGO"));
    m_nombre->setText(brTexto(h, "RE_NOMBRE"));
    muestraTitulo();
    m_modo = moConsulta;
    habilitaControles();
    muestraSuscripciones();
    return true;
}

void BaseReportes::agregaFavoritos()
{
    if (m_dm.agregaFavoritos(m_dm.cdsEditReporte())) {
        dsDialogoInformacion(windowTitle(),
                             QStringLiteral("Reporte \"%1\" Agregado a Mis Favoritos").arg(m_nombre->text()));
    }
    // Refreshed whether or not the report was added, so the label agrees with the data either way.
    muestraClasificaciones();
}

// Takes the user to the place of an error and then shows its message, so the page is already in
// view behind the dialog. If the page is not in this editor only the message appears.
void BaseReportes::muestraErrorEnPagina(const ErrorEnPagina &error)
{
    if (QWidget *p = pagina(error.pagina())) {
        // Both filter keys live under the Filtros tab, so that one is opened first and the inner
        // tab is then chosen: 0 for the filters, 1 for the special ones.
        if (error.pagina() == PaginaEditor::peFiltrosEspeciales ||
            error.pagina() == PaginaEditor::peFiltros) {
            m_paginas->setCurrentWidget(pagina(PaginaEditor::peFiltros));
            m_subFiltros->setCurrentIndex(error.pagina() == PaginaEditor::peFiltros ? 0 : 1);
        } else {
            m_paginas->setCurrentWidget(p);
        }
        // The control is found by its object name, so the names given in the constructor are part
        // of the contract with whoever raises the error: changing one silently loses the focus on
        // that control.
        if (auto *control = p->findChild<QWidget *>(error.control())) {
            auto *lista = qobject_cast<QListWidget *>(control);
            // An error without a row, or with one the list no longer has, leaves the selection
            // alone.
            if (lista != nullptr && error.renglon() >= 0 && error.renglon() < lista->count()) {
                lista->setCurrentRow(error.renglon());
            }
            control->setFocus(Qt::OtherFocusReason);
        }
    }
    dsDialogoError(windowTitle(), error.message());
}

// The argument tells the two uses apart: 0 from Imprimir and Ctrl+I, 1 from Preliminar and Ctrl+P.
void BaseReportes::ejecutaReporte(int) {}

void BaseReportes::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // The load happens on showing and not in the constructor, so the header must be in the data
    // module before the window is shown. An error is reported here instead of leaving the event
    // handler, and the window still appears.
    try {
        conecta();
    } catch (const Error &e) {
        dsDialogoError(QString::fromUtf8("¡ Error Al Conectar Forma !"),
                       QString::fromUtf8("¡ Ventana No Pudo Ser Conectada A Sus Datos !\r\n") + e.message());
    }
    // The tabs are all restored first, so those hidden by an earlier print-only showing come back.
    for (int i = 0; i < m_paginas->count(); ++i) {
        m_paginas->setTabVisible(i, true);
    }
    // Print-only leaves just the pages that affect a run (order, groups, filters and printer) and
    // starts on the filters.
    if (m_soloImpresion) {
        for (int i = 0; i < m_paginas->count(); ++i) {
            QWidget *w = m_paginas->widget(i);
            const bool ve = w == pagina(PaginaEditor::peOrden) || w == pagina(PaginaEditor::peGrupos) ||
                            w == pagina(PaginaEditor::peFiltros) || w == pagina(PaginaEditor::peImpresora);
            m_paginas->setTabVisible(i, ve);
        }
        m_paginas->setCurrentWidget(pagina(PaginaEditor::peFiltros));
    } else if (QWidget *inicial = pagina(paginaInicial())) {
        m_paginas->setCurrentWidget(inicial);
    }
    m_subFiltros->setCurrentIndex(0);
}

// Answers whether the window may close; reject and closeEvent both depend on it. Without pending
// changes it does not ask. Otherwise answer 1 saves and allows closing only if the save worked,
// answer 5 discards, and any other keeps the window open.
bool BaseReportes::preguntaCerrar()
{
    if (m_soloLectura || (m_modo != moEdicion && m_modo != moAlta)) {
        // What a run wrote into the header of a report that is not saved goes with the editor.
        ClientDataSet &h = m_dm.cdsEditReporte();
        // Only a header in Edit is cancelled here; one still being inserted is left as it is.
        if (h.isActive() && h.state() == DataSetState::Edit) {
            h.cancel();
        }
        return true;
    }
    switch (preguntaCerrarEdicionDevEx()) {
    case ModalResult(1):
        try {
            return grabar();
        } catch (const Error &e) {
            dsDialogoError(windowTitle(), e.message());
            return false;
        }
    case ModalResult(5): {
        ClientDataSet &h = m_dm.cdsEditReporte();
        if (h.isEditing()) {
            h.cancel();
        }
        // The items are undone apart from the header, because cancelling one data set does not
        // touch the other.
        m_dm.cdsCampoRep().cancelUpdates();
        // Nor does a subscriber removed on the page go with a later save of the subscriptions.
        if (m_suscripciones && m_dm.contexto().suscripciones != nullptr) {
            m_dm.contexto().suscripciones->vacia();
        }
        // Closing by the frame can pass through here twice, since QDialog's closeEvent calls
        // reject(). With the mode back in consultation the second pass does not ask again.
        m_modo = moConsulta;
        return true;
    }
    default:
        return false;
    }
}

void BaseReportes::reject()
{
    if (preguntaCerrar()) {
        VelaDlgModal::reject();
    }
}

// Saves without calling the base accept(), so the window stays open and editing can go on. A save
// that fails leaves Guardar enabled.
void BaseReportes::accept()
{
    try {
        grabar();
    } catch (const Error &e) {
        dsDialogoError(windowTitle(), e.message());
    }
}

void BaseReportes::closeEvent(QCloseEvent *event)
{
    if (!preguntaCerrar()) {
        // Ignoring the event is what keeps the window open in Qt; returning alone would not.
        event->ignore();
        return;
    }
    VelaDlgModal::closeEvent(event);
}

// Both shortcuts return without passing the key on; other keys go to the base class.
void BaseReportes::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier) && event->key() == Qt::Key_I) {
        ejecutaReporte(0);
        return;
    }
    if (event->modifiers().testFlag(Qt::ControlModifier) && event->key() == Qt::Key_P) {
        ejecutaReporte(1);
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

} // namespace cardo
