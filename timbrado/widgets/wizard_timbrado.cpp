/*
 * Leads the user through six pages to check a payroll period and send its receipts to the stamping
 * service. Moving forward validates each page, entering the reports page loads the receipts, and
 * Aplicar starts a run that sends one package at a time through a request manager. Each finished
 * request comes back as a signal, its answer is merged into the module's respuestaQuorix, and the
 * next package goes out until none is left, the service refuses or the user cancels. The result
 * grids point into that shared answer, so they are unbound before it is replaced. Every way out of
 * a run passes through terminaEnvio.
 */
#include "timbrado/widgets/wizard_timbrado.h"

#include "foundation/client_tools.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "session/vela_client_registry.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/widgets/vela_cx_wizard.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_timbrado.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/salida_forma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

// Doubles as a state mark: alCancelar compares the button's caption with this text to know that a
// run has ended and no question is needed. The button must therefore be given this same constant.
const char *const kWtSalir = "Salir";
const char *const kWtErrorTransaccion =
    "No fue posible Realizar la Transacción en el Sistema de Timbrado, Intente de "
    "nuevo el proceso.  \n\rPara mayor detalle revise la Bitácora de Sistema "
    "CARDO.";
const char *const kWtSinServidor =
    "No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado";
// These names are also keys: notificarStatusReporte finds a report's lines by comparing its title
// with them exactly, so they must equal the titles the module reports.
const char *const kWtReportes[] = {"1.2 Timbrado de nómina", "1.2 Timbrado detalle concepto",
                                   "1.2 Timbrado tiempo extra", "1.2 Timbrado incapacidades",
                                   "1.2 Timbrado subcontratos"};
// The option that enables each report after the first: detail, overtime, disabilities, subcontracts.
const int kWtOpcionReporte[] = {-1, 0, 3, 1, 2};
const char *const kWtDetalles[] = {"Montos por concepto.", "Incapacidades.", "Subcontratos.",
                                   "Tiempo extra."};
// The global defaults of the four options, in the same order.
const int kWtGlobalDetalles[] = {266, 265, 329, 264};
const char *const kWtPestanas[] = {"Errores (%1)", "Advertencias (%1)", "Avisos (%1)"};
const char *const kWtTitulosExportar[] = {"Errores de Timbrado", "Advertencias de Timbrado",
                                          "Avisos de Timbrado"};
const int kWtRolImagen = Qt::UserRole + 1;
const char *const kWtDescripcionUltima = "Al iniciar el proceso se cerrará el asistente, al concluir "
                                         "recibirá una notificación presentando la bitácora "
                                         "con los resultados del proceso";
const char *const kWvTitulos[] = {"Validar timbrado",           "Opciones de validación",
                                  "Filtro de Empleados ",       "Reportes",
                                  "Lista de recibos a validar", "Presione Aplicar para iniciar el proceso"};
const char *const kWvDescripciones[] = {
    "Mecanismo para validar el periodo para que esté listo para timbrarse.",
    "Active y configure las opciones con las que se requiera validar la nómina.",
    "Genera la lista de empleados a los cuales se les aplicará en el proceso.",
    "Consulta y estatus de reportes de Timbrado de Nómina. ",
    "Verifique que sea correcta la lista de empleados a los cuales se les validará la nómina.",
    kWtDescripcionUltima};

// The empty image is a transparent pixmap of the same size and not a null icon, so a line keeps
// its space for the icon and its text does not shift when a status arrives. Any value other than
// the none, finished and error ones is painted blue.
QIcon wtImagen(int imagen)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    if (imagen == WizardTimbradoThreadForm::kImagenNinguna) {
        return QIcon(pixmap);
    }
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = imagen == WizardTimbradoThreadForm::kImagenTermino ? QColor(46, 139, 87)
                         : imagen == WizardTimbradoThreadForm::kImagenError ? QColor(200, 30, 30)
                                                                            : QColor(30, 100, 200);
    p.setPen(QPen(color, 2));
    p.setBrush(color);
    p.drawEllipse(QRectF(2, 2, 10, 10));
    return QIcon(pixmap);
}

QPushButton *wtBoton(const char *nombre, const QString &texto, QWidget *parent)
{
    auto *boton = new QPushButton(texto, parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoDefault(false);
    return boton;
}

QLabel *wtValor(const char *nombre, QWidget *parent)
{
    auto *valor = new QLabel(parent);
    valor->setObjectName(QString::fromLatin1(nombre));
    valor->setFrameShape(QFrame::StyledPanel);
    valor->setMinimumWidth(110);
    return valor;
}

// Accepts one or more digits and nothing else: "120" passes, "-5", "1.5" and "12a" do not. An
// empty text fails as well, so callers test for emptiness first where a blank is allowed.
bool wtSoloNumeros(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    return numero.match(texto).hasMatch();
}

// The columns to their contents (a sample of the rows) and at least to their titles.
void wtAjustaColumnas(VelaGrid &grid)
{
    grid.resizeColumnsToContents();
    grid.ajustaAnchosMinimos();
}

// A missing or closed dataset counts as 0, so the answer's lists can be counted before a run has
// filled them.
int wtCuenta(const DataSetCompartido &ds)
{
    return ds && ds->isActive() ? ds->recordCount() : 0;
}

} // namespace

// Both arrays must hold six texts in page order; the loop reads six without knowing their length.
WizardTimbradoThreadForm::Textos WizardTimbradoThreadForm::textos(const char *caption,
                                                                  const char *const *titulos,
                                                                  const char *const *descripciones)
{
    Textos t;
    t.caption = QString::fromUtf8(caption);
    for (int i = 0; i < 6; ++i) {
        t.titulos[i] = QString::fromUtf8(titulos[i]);
        t.descripciones[i] = QString::fromUtf8(descripciones[i]);
    }
    return t;
}

WizardTimbradoThreadForm::Textos WizardTimbradoThreadForm::textosBase()
{
    static const char *const titulos[] = {
        "Timbrado de nómina", "Opciones de timbrado",       "Filtro de Empleados ",
        "Reportes",           "Lista de recibos a timbrar", "Presione Aplicar para iniciar el proceso"};
    static const char *const descripciones[] = {
        "Mecanismo para timbrar el periodo de nómina.",
        "Active y configure las opciones con las que se requiera timbrar la nómina.",
        "Genera la lista de empleados a los cuales se les aplicará en el proceso.",
        "Consulta y estatus de reportes de Timbrado de Nómina. ",
        "Verifique que sea correcta la lista de empleados a los cuales se les timbrará la nómina.",
        kWtDescripcionUltima};
    return textos("Timbrado de Recibos de Nómina", titulos, descripciones);
}

WizardTimbradoThreadForm::WizardTimbradoThreadForm(const ContextoWizardTimbrado &contexto, QWidget *parent)
    : WizardTimbradoThreadForm(contexto, textosBase(), parent)
{}

// The module is bound to a reference, so a context without one is refused with an Error before any
// widget is built. m_yo is a shared handle to this window that callbacks keep in place of a bare
// pointer; the destructor clears it.
WizardTimbradoThreadForm::WizardTimbradoThreadForm(const ContextoWizardTimbrado &contexto,
                                                   const Textos &textos, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ctx(contexto)
    , m_dm(contexto.timbrado != nullptr
               ? *contexto.timbrado
               : throw Error(QStringLiteral("No hay un módulo de timbrado para validar la nómina")))
    , m_control(new VelaCXWizard(this))
    , m_yo(std::make_shared<QPointer<WizardTimbradoThreadForm>>(this))
{
    setObjectName(QStringLiteral("WizardTimbradoThreadForm"));
    setModal(true);
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    // The widgets have to exist first: everything below connects, fills or reads them.
    construye(textos);

    m_control->setPageControl(m_paginas);
    m_control->setBeforeMove([this](int &pagina, bool &puede) { antesDeMover(pagina, puede); });
    m_control->setAfterMove([this] { alCambiarPagina(); });
    connect(m_siguiente, &QPushButton::clicked, this, [this] { m_control->siguiente(); });
    connect(m_atras, &QPushButton::clicked, this, [this] {
        // Back from the receipts keeps them; the reports page reloads only coming from the filter.
        m_recargarReportes = false;
        m_control->anterior();
    });
    connect(m_aplicar, &QPushButton::clicked, this, &WizardTimbradoThreadForm::alAplicar);
    connect(m_cancelar, &QPushButton::clicked, this, &WizardTimbradoThreadForm::alCancelar);

    // Creation: the tabs at 0, the filter on every employee, the period and the taxpayer.
    actualizaPestanas();
    m_pestanas->setCurrentIndex(tabErrores);
    habilitaRango(TipoRangoActivo::raTodos);
    // The list of conditions is optional. Without it the lookup has no dataset and filtroCondicion
    // gives an empty filter.
    if (m_ctx.condiciones != nullptr) {
        if (!m_ctx.condiciones->isActive()) {
            m_ctx.condiciones->conectar();
        }
        m_eCondicion->setLookupDataset(m_ctx.condiciones);
    }
    m_dm.cdsRSocial().conectar();
    m_dm.cdsCuentasQuorix().conectar();
    VelaClientDataSet &periodos = m_dm.dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    m_gridPeriodos->setDataSet(&periodos);
    m_gridPeriodos->muestraSoloColumnas({{QStringLiteral("RS_NOMBRE"), QStringLiteral("Contribuyente")},
                                         {QStringLiteral("PE_NUM_EMP"), QStringLiteral("Empleados")},
                                         {QStringLiteral("TIMBRADOS"), QStringLiteral("Timbrados")},
                                         {QStringLiteral("PORTIMBRAR"), QStringLiteral("A validar")}});
    wtAjustaColumnas(*m_gridPeriodos);
    // Moving to another row changes the taxpayer at once, so the company used by the rest of the
    // program follows the grid.
    connect(m_gridPeriodos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { seleccionaContribuyente(); });
    llenaPeriodo();
    // The company is cleared before one is chosen, so a value from earlier use does not linger.
    if (m_ctx.setRazonSocial) {
        m_ctx.setRazonSocial(QString());
    }
    seleccionaContribuyente();
    // The global settings only propose the initial ticks; the user can change them on the options
    // page. Without a way to read the globals all four start unticked.
    for (int i = 0; i < 4; ++i) {
        m_detalles[i]->setChecked(m_ctx.globalBooleano && m_ctx.globalBooleano(kWtGlobalDetalles[i]));
    }
    // This comes after the ticks because it greys the reports whose option is off.
    reiniciaReportes();
    m_paginas->setCurrentIndex(pgInicio);
    // Called by hand for the first page so that the buttons start in the right state: Atrás and
    // Aplicar disabled, Siguiente enabled.
    alCambiarPagina();
    resize(760, 560);
}

// Clearing the shared handle makes status texts still queued by the worker find no window and do
// nothing. The manager is released while the widgets still exist. The grids and the lookup then
// let go of their datasets, which belong to the module, the context or the answer and not to this
// window.
WizardTimbradoThreadForm::~WizardTimbradoThreadForm()
{
    *m_yo = nullptr;
    liberaManejador();
    m_eCondicion->setLookupDataset(nullptr);
    m_gridPeriodos->setDataSet(nullptr);
    m_gridRecibos->setDataSet(nullptr);
    for (VelaGrid *grid : m_resultados) {
        grid->setDataSet(nullptr);
    }
}

// Builds every page with the same heading and an empty body layout, then fills the bodies one by
// one. The pages are added in the order of the pg constants, which serve as indexes into both the
// stack and cuerpos. Inserting or moving a page means changing the names, the titles and those
// constants together.
void WizardTimbradoThreadForm::construye(const Textos &textos)
{
    setWindowTitle(textos.caption);
    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("dxWizardControl1"));
    const char *nombres[] = {"dxWizardControlPageInicio",      "dxWizardControlPageOpciones",
                             "dxWizardControlFiltroEmpleados", "dxWizardControlPageReportes",
                             "dxWizardControlPageRecibos",     "dxWizardControlPageTimbrado"};
    QVBoxLayout *cuerpos[6];
    for (int i = 0; i < 6; ++i) {
        auto *pagina = new QWidget(m_paginas);
        pagina->setObjectName(QString::fromLatin1(nombres[i]));
        auto *capas = new QVBoxLayout(pagina);
        capas->setContentsMargins(0, 0, 0, 0);
        auto *encabezado = new QFrame(pagina);
        encabezado->setObjectName(QStringLiteral("Encabezado"));
        encabezado->setAutoFillBackground(true);
        QPalette fondo = encabezado->palette();
        fondo.setColor(QPalette::Window, Qt::white);
        encabezado->setPalette(fondo);
        auto *titulo = new QLabel(textos.titulos[i], encabezado);
        titulo->setObjectName(QStringLiteral("TituloPagina"));
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        auto *texto = new QLabel(textos.descripciones[i], encabezado);
        texto->setObjectName(QStringLiteral("DescripcionPagina"));
        texto->setWordWrap(true);
        auto *cabeza = new QVBoxLayout(encabezado);
        cabeza->setContentsMargins(14, 10, 14, 10);
        cabeza->addWidget(titulo);
        cabeza->addWidget(texto);
        capas->addWidget(encabezado);
        cuerpos[i] = new QVBoxLayout;
        cuerpos[i]->setContentsMargins(14, 10, 14, 10);
        capas->addLayout(cuerpos[i], 1);
        m_paginas->addWidget(pagina);
    }

    // Start: the period and the taxpayers to stamp.
    QWidget *inicio = m_paginas->widget(pgInicio);
    auto *gbPeriodo = new QGroupBox(QStringLiteral(" Periodo: "), inicio);
    m_tipo = wtValor("PeriodoTipo", gbPeriodo);
    m_numero = wtValor("PeriodoNumero", gbPeriodo);
    m_numeroDescripcion = new QLabel(gbPeriodo);
    m_numeroDescripcion->setObjectName(QStringLiteral("PeriodoNumeroDescripcion"));
    m_del = wtValor("PeriodoDel", gbPeriodo);
    m_al = wtValor("PeriodoAl", gbPeriodo);
    m_status = wtValor("PeriodoStatus", gbPeriodo);
    m_uso = wtValor("PeriodoUso", gbPeriodo);
    m_descripcion = new QComboBox(gbPeriodo);
    m_descripcion->setObjectName(QStringLiteral("cbDescripcion"));
    m_descripcion->setEditable(true);
    m_descripcion->addItems({QString::fromUtf8("Pago de nómina"), QStringLiteral("Aguinaldo"),
                             QStringLiteral("Prima vacacional"), QStringLiteral("Fondo de ahorro"),
                             QString::fromUtf8("Liquidación "), QStringLiteral("Finiquito")});
    m_descripcion->setToolTip(QString::fromUtf8("Seleccione o captura le descripción de nómina a timbrar"));
    m_periodicidad = new QComboBox(gbPeriodo);
    m_periodicidad->setObjectName(QStringLiteral("cbPeriodicidad"));
    // The position matters, not just the text: llenaPeriodo selects an entry by frequency minus
    // one and the run sends the position. The order must stay that of the numbers, and "12=Otra"
    // must stay last because it is picked as the last entry.
    m_periodicidad->addItems(
        {QStringLiteral("1=Semana"), QStringLiteral("2=Decena"), QStringLiteral("3=Catorcena"),
         QStringLiteral("4=Quincena"), QStringLiteral("5=Mes"), QStringLiteral("6=Eventual"),
         QString::fromUtf8("7=Día"), QStringLiteral("8=Bimestre"), QStringLiteral("9=Unidad de Obra"),
         QString::fromUtf8("10=Comisión"), QStringLiteral("11=Precio Alzado"), QStringLiteral("12=Otra")});
    m_periodicidad->setToolTip(QStringLiteral("Seleccione la periodicidad de nómina a timbrar"));
    auto *datos = new QGridLayout(gbPeriodo);
    datos->addWidget(new QLabel(QStringLiteral("Tipo:"), gbPeriodo), 0, 0);
    datos->addWidget(m_tipo, 0, 1);
    datos->addWidget(new QLabel(QString::fromUtf8("Número:"), gbPeriodo), 1, 0);
    datos->addWidget(m_numero, 1, 1);
    datos->addWidget(m_numeroDescripcion, 1, 2, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Del:"), gbPeriodo), 2, 0);
    datos->addWidget(m_del, 2, 1);
    datos->addWidget(new QLabel(QStringLiteral("Al:"), gbPeriodo), 2, 2);
    datos->addWidget(m_al, 2, 3);
    datos->addWidget(new QLabel(QStringLiteral("Status:"), gbPeriodo), 3, 0);
    datos->addWidget(m_status, 3, 1);
    datos->addWidget(new QLabel(QStringLiteral("Uso:"), gbPeriodo), 3, 2);
    datos->addWidget(m_uso, 3, 3);
    datos->addWidget(new QLabel(QString::fromUtf8("Descripción:"), gbPeriodo), 4, 0);
    datos->addWidget(m_descripcion, 4, 1, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Periodicidad:"), gbPeriodo), 5, 0);
    datos->addWidget(m_periodicidad, 5, 1, 1, 3);
    datos->setColumnStretch(3, 1);
    cuerpos[pgInicio]->addWidget(gbPeriodo);
    m_gridPeriodos = new VelaGrid(inicio);
    m_gridPeriodos->setObjectName(QStringLiteral("gridPeriodos"));
    m_gridPeriodos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridPeriodos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridPeriodos->setToolTip(QStringLiteral("No hay Periodos"));
    cuerpos[pgInicio]->addWidget(m_gridPeriodos, 1);

    // Options.
    QWidget *opciones = m_paginas->widget(pgOpciones);
    auto *gbDetalle = new QGroupBox(QStringLiteral(" Enviar detalle de: "), opciones);
    auto *detalles = new QVBoxLayout(gbDetalle);
    for (int i = 0; i < 4; ++i) {
        m_detalles[i] = new QCheckBox(QString::fromUtf8(kWtDetalles[i]), gbDetalle);
        m_detalles[i]->setObjectName(QStringLiteral("cbDetalle%1").arg(i));
        detalles->addWidget(m_detalles[i]);
    }
    cuerpos[pgOpciones]->addWidget(gbDetalle);
    cuerpos[pgOpciones]->addStretch(1);

    // The employee filter.
    QWidget *filtro = m_paginas->widget(pgFiltro);
    auto *gbRango = new QGroupBox(QStringLiteral(" Para Generar Lista de Empleados: "), filtro);
    m_rbTodos = new QRadioButton(QStringLiteral("&Todos"), gbRango);
    m_rbRango = new QRadioButton(QStringLiteral("&Rango"), gbRango);
    m_rbLista = new QRadioButton(QStringLiteral("&Lista"), gbRango);
    m_eInicial = new QLineEdit(gbRango);
    m_eInicial->setObjectName(QStringLiteral("EInicial"));
    // Nine digits at most, so the largest number that fits is 999999999, which is still within a
    // 32-bit integer.
    m_eInicial->setMaxLength(9);
    m_eFinal = new QLineEdit(gbRango);
    m_eFinal->setObjectName(QStringLiteral("EFinal"));
    m_eFinal->setMaxLength(9);
    m_eLista = new QLineEdit(gbRango);
    m_eLista->setObjectName(QStringLiteral("ELista"));
    const QString lupa = QStringLiteral("...");
    m_bInicial = wtBoton("BInicial", lupa, gbRango);
    m_bFinal = wtBoton("BFinal", lupa, gbRango);
    m_bLista = wtBoton("BLista", lupa, gbRango);
    for (QPushButton *b : {m_bInicial, m_bFinal, m_bLista}) {
        b->setToolTip(QStringLiteral("Buscar empleado"));
        b->setFixedWidth(32);
    }
    auto *rango = new QGridLayout(gbRango);
    rango->addWidget(m_rbTodos, 0, 0);
    rango->addWidget(m_rbRango, 1, 0);
    rango->addWidget(new QLabel(QStringLiteral("Inicial:"), gbRango), 1, 1);
    rango->addWidget(m_eInicial, 1, 2);
    rango->addWidget(m_bInicial, 1, 3);
    rango->addWidget(new QLabel(QStringLiteral("Final:"), gbRango), 1, 4);
    rango->addWidget(m_eFinal, 1, 5);
    rango->addWidget(m_bFinal, 1, 6);
    rango->addWidget(m_rbLista, 2, 0);
    rango->addWidget(m_eLista, 2, 1, 1, 5);
    rango->addWidget(m_bLista, 2, 6);
    rango->setColumnStretch(7, 1);
    cuerpos[pgFiltro]->addWidget(gbRango);
    auto *filtros = new QFormLayout;
    m_eCondicion = new VelaKeyLookup(filtro);
    m_eCondicion->setObjectName(QStringLiteral("ECondicion"));
    filtros->addRow(QStringLiteral("Con&dición:"), m_eCondicion);
    m_sFiltro = new QPlainTextEdit(filtro);
    m_sFiltro->setObjectName(QStringLiteral("sFiltro"));
    m_sFiltro->setMaximumHeight(90);
    m_bFormula = wtBoton("BAgregaCampo", QStringLiteral("..."), filtro);
    m_bFormula->setToolTip(QString::fromUtf8("Abrir constructor de fórmulas"));
    m_bFormula->setFixedWidth(32);
    auto *filaFiltro = new QHBoxLayout;
    filaFiltro->addWidget(m_sFiltro, 1);
    filaFiltro->addWidget(m_bFormula, 0, Qt::AlignTop);
    auto *lbFiltro = new QLabel(QStringLiteral("&Filtro:"), filtro);
    lbFiltro->setBuddy(m_sFiltro);
    filtros->addRow(lbFiltro, filaFiltro);
    cuerpos[pgFiltro]->addLayout(filtros);
    cuerpos[pgFiltro]->addStretch(1);
    // The handlers hang on clicked, which Qt emits for the user's action and not for setChecked.
    // habilitaRango can therefore set the three buttons without calling itself again.
    connect(m_rbTodos, &QRadioButton::clicked, this, [this] { habilitaRango(TipoRangoActivo::raTodos); });
    connect(m_rbRango, &QRadioButton::clicked, this, [this] { habilitaRango(TipoRangoActivo::raRango); });
    connect(m_rbLista, &QRadioButton::clicked, this, [this] { habilitaRango(TipoRangoActivo::raLista); });
    connect(m_bInicial, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eInicial, false); });
    connect(m_bFinal, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eFinal, false); });
    connect(m_bLista, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eLista, true); });
    connect(m_bFormula, &QPushButton::clicked, this, [this] {
        // Without a formula builder the button does nothing. Otherwise the builder gets the
        // current text and the cursor's position, and what it returns replaces the whole filter.
        // The entity it works on depends on the same global setting that filtroCondicion and the
        // employee search consult.
        if (!m_ctx.construyeFormula) {
            return;
        }
        const bool transferidos = m_ctx.globalBooleano && m_ctx.globalBooleano(kGlobalTransferidos);
        m_sFiltro->setPlainText(m_ctx.construyeFormula(transferidos ? kEntidadTransferidos : kEntidadNomina,
                                                       m_sFiltro->toPlainText(),
                                                       m_sFiltro->textCursor().position()));
    });

    // Reports: a pair of lines per receipt report.
    m_reportes = new QListWidget(m_paginas->widget(pgReportes));
    m_reportes->setObjectName(QStringLiteral("cxCheckListReportes"));
    m_reportes->setSelectionMode(QAbstractItemView::NoSelection);
    m_reportes->setFocusPolicy(Qt::NoFocus);
    QPalette blanco = m_reportes->palette();
    blanco.setColor(QPalette::Base, Qt::white);
    m_reportes->setPalette(blanco);
    m_reportes->setStyleSheet(QStringLiteral("QListWidget::item { padding-left: 3px; }"));
    for (int i = 0; i < 10; ++i) {
        m_reportes->addItem(QString());
    }
    cuerpos[pgReportes]->addWidget(m_reportes, 1);

    // Receipts.
    QWidget *recibos = m_paginas->widget(pgRecibos);
    m_gridRecibos = new VelaGrid(recibos);
    m_gridRecibos->setObjectName(QStringLiteral("gridRecibos"));
    m_gridRecibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridRecibos->setToolTip(QStringLiteral("No hay Recibos"));
    m_exportarRecibos = wtBoton("ExportarExcelEmpleados", QStringLiteral("Exportar"), recibos);
    m_exportarRecibos->setToolTip(QStringLiteral("Exportar a Excel"));
    cuerpos[pgRecibos]->addWidget(m_gridRecibos, 1);
    cuerpos[pgRecibos]->addWidget(m_exportarRecibos, 0, Qt::AlignRight);
    connect(m_exportarRecibos, &QPushButton::clicked, this, &WizardTimbradoThreadForm::exportaRecibos);

    // The last page: progress and the service's answer.
    QWidget *ultima = m_paginas->widget(pgTimbrado);
    m_nota = new QLabel(ultima);
    m_nota->setObjectName(QStringLiteral("Nota"));
    m_nota->setWordWrap(true);
    cuerpos[pgTimbrado]->addWidget(m_nota);
    auto *gbEnvio = new QGroupBox(QString::fromUtf8(" Envío y Procesamiento de Recibos "), ultima);
    m_avance = new QProgressBar(gbEnvio);
    m_avance->setObjectName(QStringLiteral("Avance"));
    m_avance->setRange(0, 100);
    m_avance->setValue(0);
    m_estado = new QLabel(gbEnvio);
    m_estado->setObjectName(QStringLiteral("Estado"));
    m_aValidar = wtValor("AValidar", gbEnvio);
    m_saldo = wtValor("Saldo", gbEnvio);
    m_timbrados = wtValor("Timbrados", gbEnvio);
    // These two labels are hidden and have no place in the layout below, but a run still writes
    // the balance and the number of stamped receipts to them.
    m_saldo->hide();
    m_timbrados->hide();
    auto *envio = new QGridLayout(gbEnvio);
    envio->addWidget(new QLabel(QStringLiteral("Avance:"), gbEnvio), 0, 0);
    envio->addWidget(m_avance, 0, 1, 1, 3);
    envio->addWidget(m_estado, 1, 1, 1, 3);
    envio->addWidget(new QLabel(QStringLiteral("A validar:"), gbEnvio), 2, 0);
    envio->addWidget(m_aValidar, 2, 1);
    envio->setColumnStretch(3, 1);
    cuerpos[pgTimbrado]->addWidget(gbEnvio);
    auto *gbRespuesta = new QGroupBox(QStringLiteral(" Respuesta del Sistema de Timbrado"), ultima);
    m_pestanas = new QTabWidget(gbRespuesta);
    m_pestanas->setObjectName(QStringLiteral("PageControlRespuesta"));
    // The three grids are in the order errors, warnings, notices. Every array of answer lists,
    // captions and export titles in this class is indexed the same way.
    for (int i = 0; i < 3; ++i) {
        m_resultados[i] = new VelaGrid(m_pestanas);
        m_resultados[i]->setObjectName(QStringLiteral("gridResultado%1").arg(i));
        m_resultados[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_pestanas->addTab(m_resultados[i], QString());
    }
    m_exportarResultados = wtBoton("ExportarResultados", QStringLiteral("Exportar"), gbRespuesta);
    m_exportarResultados->setToolTip(QStringLiteral("Exportar a Excel"));
    auto *respuesta = new QVBoxLayout(gbRespuesta);
    respuesta->addWidget(m_pestanas, 1);
    respuesta->addWidget(m_exportarResultados, 0, Qt::AlignRight);
    cuerpos[pgTimbrado]->addWidget(gbRespuesta, 1);
    connect(m_exportarResultados, &QPushButton::clicked, this, &WizardTimbradoThreadForm::exportaResultados);

    auto *botones = new QFrame(this);
    m_atras = wtBoton("Anterior", QStringLiteral("&Atras"), botones);
    m_siguiente = wtBoton("Siguiente", QStringLiteral("&Siguiente"), botones);
    m_aplicar = wtBoton("Aplicar", QStringLiteral("&Aplicar"), botones);
    m_cancelar = wtBoton("Cancelar", QStringLiteral("&Cancelar"), botones);
    auto *filaBotones = new QHBoxLayout(botones);
    filaBotones->addStretch(1);
    for (QPushButton *b : {m_atras, m_siguiente, m_aplicar, m_cancelar}) {
        b->setMinimumWidth(90);
        filaBotones->addWidget(b);
    }
    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 6);
    forma->addWidget(m_paginas, 1);
    forma->addWidget(botones);
}

void WizardTimbradoThreadForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    wtAjustaColumnas(*m_resultados[tabErrores]);
}

// Shows the period's data and proposes the periodicity. Each source may be missing or empty: a
// context without a period gives a default one, and a closed dataset or an absent field leaves its
// label blank or the first periodicity selected.
void WizardTimbradoThreadForm::llenaPeriodo()
{
    m_periodo = m_ctx.periodo ? m_ctx.periodo() : DatosPeriodo();
    m_tipo->setText(obtieneElemento(ListasFijas::lfTipoPeriodo, m_periodo.tipo));
    m_numero->setText(m_periodo.numero > 0 ? QString::number(m_periodo.numero) : QString());
    m_numeroDescripcion->setText(m_ctx.descripcionPeriodo ? m_ctx.descripcionPeriodo() : QString());
    const FormatSettings &fs = FormatSettings::current();
    m_del->setText(m_periodo.inicio.isEmpty() ? QString()
                                              : formatDateTime(fs.shortDateFormat, m_periodo.inicio));
    m_al->setText(m_periodo.fin.isEmpty() ? QString() : formatDateTime(fs.shortDateFormat, m_periodo.fin));
    m_uso->setText(obtieneElemento(ListasFijas::lfUsoPeriodo, int(m_periodo.uso)));
    VelaClientDataSet &total = m_dm.dataSet(QStringLiteral("cdsPeriodosAfectadosTotal"));
    const Field *timbro = total.isActive() ? total.findField(QStringLiteral("PE_TIMBRO")) : nullptr;
    m_status->setText(timbro != nullptr && !total.isEmpty()
                          ? obtieneElemento(ListasFijas::lfStatusTimbrado, timbro->asInteger())
                          : QString());
    VelaClientDataSet &afectados = m_dm.dataSet(QStringLiteral("cdsPeriodosAfectados"));
    int indice = 0;
    if (afectados.isActive() && !afectados.isEmpty()) {
        const Field *uso = afectados.findField(QStringLiteral("Uso"));
        const Field *frecuencia = afectados.findField(QStringLiteral("Frecuencia"));
        // A Uso of 2 selects the last entry whatever the frequency is. Otherwise the frequency
        // counts from 1 and the list from 0: 4 selects position 3, "4=Quincena". The clamp brings
        // 0 to the first entry and 15 to the twelfth.
        if (uso != nullptr && uso->asInteger() == 2) {
            indice = m_periodicidad->count() - 1;
        } else if (frecuencia != nullptr) {
            indice = std::clamp(frecuencia->asInteger() - 1, 0, m_periodicidad->count() - 1);
        }
    }
    m_periodicidad->setCurrentIndex(indice);
}

// Takes the taxpayer from the grid's current row and passes its code to the context. It also
// leaves cdsRSocial on that taxpayer's record, which campoContribuyente reads, so it is called
// before the checks that look at the taxpayer's data. With no periods, or with a code that
// cdsRSocial does not have, the code passed is empty.
void WizardTimbradoThreadForm::seleccionaContribuyente()
{
    VelaClientDataSet &periodos = m_dm.dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    QString razon;
    if (periodos.isActive() && !periodos.isEmpty()) {
        const QModelIndex actual = m_gridPeriodos->currentIndex();
        if (actual.isValid()) {
            // Grid rows count from 0 and records from 1, so row 0 is record 1.
            periodos.setRecNo(actual.row() + 1);
        }
        razon = periodos.field(QStringLiteral("RS_CODIGO")).asString();
        if (!m_dm.cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(razon))) {
            razon.clear();
        }
    }
    if (m_ctx.setRazonSocial) {
        m_ctx.setRazonSocial(razon);
    }
}

// Reads from the record on which seleccionaContribuyente left the list. A closed or empty list and
// an unknown field all give an empty text, so callers cannot tell them from a blank value.
QString WizardTimbradoThreadForm::campoContribuyente(const QString &campo) const
{
    VelaLookupDataSet &razones = m_dm.cdsRSocial();
    if (!razones.isActive() || razones.isEmpty()) {
        return QString();
    }
    const Field *f = razones.findField(campo);
    return f == nullptr ? QString() : f->asString().trimmed();
}

// Decides whether the wizard may leave the page and where it goes. Back is always one page and is
// not checked. Forward is always the next page, whatever number comes in, and each case holds the
// conditions for entering that page. A refusal sets puede to false and returns before pagina is
// changed.
void WizardTimbradoThreadForm::antesDeMover(int &pagina, bool &puede)
{
    const int actual = m_paginas->currentIndex();
    if (!m_control->adelante()) {
        if (actual == pgReportes) {
            m_siguiente->setEnabled(true);
        }
        pagina = actual - 1;
        return;
    }
    const int destino = actual + 1;
    const QString caption = windowTitle();
    switch (destino) {
    case pgOpciones:
        m_dm.avisoDetalle.clear();
        m_dm.avisoURL.clear();
        seleccionaContribuyente();
        // An unset message hook lets the user go on; one that returns false keeps the user on the
        // page.
        if (muestraMensajesServicio && !muestraMensajesServicio(MensajesServicio::avisosContribuyente)) {
            puede = false;
            return;
        }
        break;
    case pgFiltro:
        seleccionaContribuyente();
        if (muestraMensajesServicio && !muestraMensajesServicio(MensajesServicio::cartaServicio)) {
            puede = false;
            return;
        }
        break;
    case pgReportes:
        // The numbers are checked before anything else because the filter built from them is used
        // as soon as the reports page opens.
        if (!validaNumeros()) {
            puede = false;
            return;
        }
        seleccionaContribuyente();
        // An empty or non-numeric id converts to 0, so it is refused in the same way as a taxpayer
        // that was never registered.
        if (campoContribuyente(QStringLiteral("RS_CONTID")).toInt() <= 0) {
            dialogoAdvertencia(
                caption,
                QString::fromUtf8("La razón social %1 no está registrada en el Sistema de Timbrado ")
                    .arg(campoContribuyente(QStringLiteral("RS_NOMBRE"))),
                0, MsgDlgBtn::mbOK);
            puede = false;
            return;
        }
        // Coming from the filter always asks for a new load, since the range, the condition or the
        // options may have changed. The report lines are reset first so that the statuses of an
        // earlier load are not left on show.
        m_recargarReportes = true;
        reiniciaReportes();
        break;
    case pgRecibos:
        // Set by the last load of the reports page: without receipts there is nothing to look at
        // or send.
        if (!m_allowTimbrarHayDatos) {
            puede = false;
            return;
        }
        break;
    case pgTimbrado: {
        seleccionaContribuyente();
        m_nota->setText(QString::fromUtf8("Al aplicar el proceso se procederá a validar los recibos de los "
                                          "empleados seleccionados correspondientes al periodo %1 %2 del año "
                                          "%3, contribuyente %4.")
                            .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, m_periodo.tipo))
                            .arg(m_periodo.numero)
                            .arg(m_periodo.year)
                            .arg(campoContribuyente(QStringLiteral("RS_CODIGO"))));
        if (campoContribuyente(QStringLiteral("CT_CODIGO")).isEmpty()) {
            dialogoAdvertencia(caption, QStringLiteral("No se ha especificado la Cuenta de Timbrado"), 0,
                               MsgDlgBtn::mbOK);
            puede = false;
            return;
        }
        break;
    }
    default:
        break;
    }
    pagina = destino;
}

// Sets the buttons for the page just shown and, on the reports page, loads the receipts when a
// reload was asked for. The load happens here and not in antesDeMover so that the page is already
// current while the reports announce their status.
void WizardTimbradoThreadForm::alCambiarPagina()
{
    const int actual = m_paginas->currentIndex();
    const bool ultima = actual == pgTimbrado;
    m_atras->setEnabled(actual > pgInicio && !m_enviando);
    m_siguiente->setEnabled(!ultima);
    m_aplicar->setEnabled(ultima && !m_enviando);
    if (actual == pgReportes && m_recargarReportes) {
        // Siguiente stays off during the load: the status notices process events, and a click
        // handled then would move the wizard on before the receipts are ready.
        m_siguiente->setEnabled(false);
        bool ok = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ok = listaRecibosAValidar();
        } catch (const Error &e) {
            // The wait cursor is lifted for the dialog and put back, because override cursors
            // stack and the restore below expects exactly one. After an error ok is still false,
            // so the message about having no receipts follows this one.
            QApplication::restoreOverrideCursor();
            dialogoError(windowTitle(), e.message(), 0);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QApplication::restoreOverrideCursor();
        // The request for a reload is used up even when the load failed; going back to the filter
        // and forward again makes a new one.
        m_recargarReportes = false;
        m_allowTimbrarHayDatos = ok;
        if (ok) {
            m_siguiente->setEnabled(true);
        } else {
            dialogoError(windowTitle(), QStringLiteral("No hay Recibos por Timbrar "), 0);
        }
    } else if (actual == pgReportes) {
        // Coming back from the receipts reloads nothing, so the button follows the result of the
        // last load.
        m_siguiente->setEnabled(m_allowTimbrarHayDatos);
    }
}

// Returns the five pairs of lines to their state before a load. The first report has no option and
// is always enabled; the others are greyed with a blank status when theirs is unticked. Overtime,
// for example, is report 2 and looks at option 3.
void WizardTimbradoThreadForm::reiniciaReportes()
{
    for (int i = 0; i < 5; ++i) {
        const bool habilitado = kWtOpcionReporte[i] < 0 || m_detalles[kWtOpcionReporte[i]]->isChecked();
        QListWidgetItem *cabeza = m_reportes->item(2 * i);
        QListWidgetItem *estado = m_reportes->item(2 * i + 1);
        cabeza->setText(QStringLiteral("Reporte \"%1\".").arg(QString::fromUtf8(kWtReportes[i])));
        estado->setText(habilitado ? QStringLiteral("Estatus: .") : QString());
        cabeza->setData(kWtRolImagen, kImagenNinguna);
        cabeza->setIcon(wtImagen(kImagenNinguna));
        const QColor color = habilitado ? QColor(Qt::black) : QColor(128, 128, 128);
        cabeza->setForeground(color);
        estado->setForeground(color);
    }
}

// Writes one report's status on its two lines. A title that is not among the known reports is
// ignored. With enable false the status passed is not used: the lines go grey, without image or
// status text.
void WizardTimbradoThreadForm::notificarStatusReporte(const QString &titulo, const QString &descripcion,
                                                      const QString &detalle, int statusOk, bool enable)
{
    int par = -1;
    for (int i = 0; i < 5; ++i) {
        if (titulo == QString::fromUtf8(kWtReportes[i])) {
            par = 2 * i;
        }
    }
    if (par < 0) {
        return;
    }
    QListWidgetItem *cabeza = m_reportes->item(par);
    QListWidgetItem *estado = m_reportes->item(par + 1);
    const int imagen = enable ? statusOk : kImagenNinguna;
    cabeza->setText(QStringLiteral("Reporte \"%1\".").arg(titulo));
    estado->setText(enable ? QStringLiteral("Estatus: ") + descripcion + u'.' + detalle : QString());
    // The image's number is stored beside the icon because an icon cannot be turned back into a
    // number; imagenReporte reads it from here.
    cabeza->setData(kWtRolImagen, imagen);
    cabeza->setIcon(wtImagen(imagen));
    const QColor color = !enable                  ? QColor(128, 128, 128)
                         : imagen == kImagenError ? QColor(200, 0, 0)
                                                  : QColor(Qt::black);
    cabeza->setForeground(color);
    estado->setForeground(color);
    // The load runs on the interface thread, so events are processed here to let each status be
    // seen as it arrives and not all at the end.
    QApplication::processEvents();
}

int WizardTimbradoThreadForm::imagenReporte(int reporte) const
{
    const QListWidgetItem *cabeza = m_reportes->item(2 * reporte);
    return cabeza == nullptr ? -1 : cabeza->data(kWtRolImagen).toInt();
}

bool WizardTimbradoThreadForm::listaRecibosAValidar()
{
    seleccionaContribuyente();
    VelaClientDataSet &recibos = m_dm.dataSet(QStringLiteral("cdsRecibosTimbrar"));
    // The grid lets go of the receipts while the module refills them, so it does not follow a
    // dataset whose fields and rows are changing. muestraRecibos binds it again, and that happens
    // whenever the dataset is open, even if the load reports failure.
    m_gridRecibos->setDataSet(nullptr);
    const bool ok = m_dm.getRecibosDataSet(
        {filtroRango(), filtroCondicion(), filtroFormula(), QStringLiteral("NOMINA.CB_CODIGO")},
        [this](const QString &titulo, const QString &descripcion, const QString &detalle, int status) {
            notificarStatusReporte(titulo, descripcion, detalle, status, true);
        },
        m_detalles[0]->isChecked(), m_detalles[1]->isChecked(), m_detalles[3]->isChecked(),
        m_detalles[2]->isChecked());
    if (recibos.isActive()) {
        muestraRecibos();
    }
    return ok;
}

// Finds the report's columns by label, since the field names are not fixed here, and keeps two
// lists: the caption the grid shows for each field, and the label the report gave it. The second
// is needed when a run starts, because the request is built from the report's own labels.
void WizardTimbradoThreadForm::muestraRecibos()
{
    VelaClientDataSet &recibos = m_dm.dataSet(QStringLiteral("cdsRecibosTimbrar"));
    // The report's columns by their labels, whatever their case.
    const std::pair<const char *, const char *> etiquetas[] = {
        {"NUMERO", "Empleado"}, {"NOMBRE", "Nombre"}, {"RFC", "RFC"}, {"TOTPER", "Percepciones"}};
    m_columnasRecibos.clear();
    m_etiquetasRecibos.clear();
    for (const auto &[etiqueta, columna] : etiquetas) {
        for (int i = 0; i < recibos.fieldCount(); ++i) {
            const Field &f = recibos.fieldAt(i);
            // A label such as "Numero" matches NUMERO and its column is shown as "Empleado". The
            // first field that matches is taken, and a label that no field has simply leaves that
            // column out.
            if (f.displayLabel().toUpper() == QLatin1String(etiqueta)) {
                m_columnasRecibos.emplace_back(f.fieldName(), QString::fromLatin1(columna));
                m_etiquetasRecibos.emplace_back(f.fieldName(), f.displayLabel());
                break;
            }
        }
    }
    // The labels have been collected by now; showing the columns puts the grid's captions on the
    // fields, after which the originals could no longer be read.
    m_gridRecibos->setDataSet(&recibos);
    m_gridRecibos->muestraSoloColumnas(m_columnasRecibos);
    wtAjustaColumnas(*m_gridRecibos);
    m_aValidar->setText(QString::number(recibos.recordCount()));
}

// Turns the chosen mode into a condition on the employee number. Everyone, and the active mode
// too, gives an empty text, which means no restriction by number.
QString WizardTimbradoThreadForm::filtroRango() const
{
    static const QString kCodigo = QStringLiteral("NOMINA.CB_CODIGO");
    switch (m_tipoRango) {
    case TipoRangoActivo::raRango:
        return filtroRangoParentesis(kCodigo, m_eInicial->text().trimmed(), m_eFinal->text().trimmed());
    case TipoRangoActivo::raLista: {
        QStringList partes;
        // Blank pieces are dropped, so stray commas and spaces do no harm: " 12, ,15," becomes
        // "12,15".
        for (const QString &p : m_eLista->text().split(u',')) {
            if (!p.trimmed().isEmpty()) {
                partes << p.trimmed();
            }
        }
        return filtroLista(kCodigo, partes.join(u',').trimmed());
    }
    case TipoRangoActivo::raTodos:
    case TipoRangoActivo::raActivo:
        break;
    }
    return QString();
}

// Looks up the chosen condition by its key and returns its filter text. No key, no list, a closed
// list or a key that is not found all give an empty text, so the employees are then not limited by
// a condition.
QString WizardTimbradoThreadForm::filtroCondicion() const
{
    const QString llave = m_eCondicion->llave().trimmed();
    VelaLookupDataSet *condiciones = m_ctx.condiciones;
    if (llave.isEmpty() || condiciones == nullptr || !condiciones->isActive() ||
        !condiciones->locate(condiciones->lookupKeyField(), OleVariant(llave))) {
        return QString();
    }
    const Field *f = condiciones->findField(QStringLiteral("QU_FILTRO"));
    QString filtro = f == nullptr ? QString() : f->asString().trimmed();
    // With this setting on, the table name is replaced throughout the text and in any case:
    // "colabora.CB_CODIGO > 100" becomes "V_EMP_TIMB.CB_CODIGO > 100". It is a plain text
    // replacement, so the name is also changed where it is part of a longer word.
    if (m_ctx.globalBooleano && m_ctx.globalBooleano(kGlobalTransferidos)) {
        filtro.replace(QStringLiteral("COLABORA"), QStringLiteral("V_EMP_TIMB"), Qt::CaseInsensitive);
    }
    return filtro;
}

QString WizardTimbradoThreadForm::filtroFormula() const
{
    return m_sFiltro->toPlainText().trimmed();
}

// Checks only the fields of the active mode, so a wrong text left in a disabled field does not
// stop the user. Blanks are accepted: an empty bound, or an empty piece of the list. The first
// wrong piece is the one reported: for "12, 4a, x" the message quotes "4a".
bool WizardTimbradoThreadForm::validaNumeros()
{
    QString mensaje;
    if (m_tipoRango == TipoRangoActivo::raRango) {
        for (const QLineEdit *e : {m_eInicial, m_eFinal}) {
            if (!e->text().trimmed().isEmpty() && !wtSoloNumeros(e->text().trimmed())) {
                mensaje =
                    QString::fromUtf8("El rango de empleados debe tener sólo números de empleado: \"%1\".")
                        .arg(e->text().trimmed());
                break;
            }
        }
    } else if (m_tipoRango == TipoRangoActivo::raLista) {
        for (const QString &p : m_eLista->text().split(u',')) {
            if (!p.trimmed().isEmpty() && !wtSoloNumeros(p.trimmed())) {
                mensaje =
                    QString::fromUtf8("La lista de empleados debe tener sólo números de empleado separados "
                                      "por comas: \"%1\".")
                        .arg(p.trimmed());
                break;
            }
        }
    }
    if (mensaje.isEmpty()) {
        return true;
    }
    dialogoError(windowTitle(), mensaje, 0);
    (m_tipoRango == TipoRangoActivo::raLista ? m_eLista : m_eInicial)->setFocus();
    return false;
}

// The single place where the mode changes: it keeps m_tipoRango, the three buttons and the enabled
// fields in step. The texts of the disabled fields are kept, so going back to a mode finds them as
// they were.
void WizardTimbradoThreadForm::habilitaRango(TipoRangoActivo tipo)
{
    m_tipoRango = tipo;
    m_rbTodos->setChecked(tipo == TipoRangoActivo::raTodos);
    m_rbRango->setChecked(tipo == TipoRangoActivo::raRango);
    m_rbLista->setChecked(tipo == TipoRangoActivo::raLista);
    const bool rango = tipo == TipoRangoActivo::raRango;
    const bool lista = tipo == TipoRangoActivo::raLista;
    for (QWidget *w : std::initializer_list<QWidget *>{m_eInicial, m_eFinal, m_bInicial, m_bFinal}) {
        w->setEnabled(rango);
    }
    m_eLista->setEnabled(lista);
    m_bLista->setEnabled(lista);
}

void WizardTimbradoThreadForm::buscaEmpleadoEn(QLineEdit *edit, bool agrega)
{
    QString numero;
    const bool transferidos = m_ctx.globalBooleano && m_ctx.globalBooleano(kGlobalTransferidos);
    // Without a search, when the search is given up or when it returns no number, the field stays
    // as it was.
    if (!m_ctx.buscaEmpleado || !m_ctx.buscaEmpleado(transferidos, numero) || numero.isEmpty()) {
        return;
    }
    // The list adds the number after a comma, so "12" and a found 15 give "12,15"; the range
    // fields are overwritten.
    edit->setText(agrega && !edit->text().isEmpty() ? edit->text() + u',' + numero : numero);
}

void WizardTimbradoThreadForm::setEstado(const QString &texto)
{
    m_estado->setText(texto);
    emit estadoCambiado(texto);
}

// Puts the number of rows in each tab's caption. A list is counted only while its grid is bound,
// so the tabs read 0 when the window opens or a run starts, even if the module still holds an
// earlier answer.
void WizardTimbradoThreadForm::actualizaPestanas()
{
    const Resultado &r = m_dm.respuestaQuorix.resultado;
    const DataSetCompartido ds[] = {r.erroresDS, r.avisosAdvertencias, r.avisosInformativoErrorDS};
    for (int i = 0; i < 3; ++i) {
        const bool enlazado = m_resultados[i]->dataSet() != nullptr;
        m_pestanas->setTabText(i, QString::fromUtf8(kWtPestanas[i]).arg(enlazado ? wtCuenta(ds[i]) : 0));
        if (enlazado) {
            wtAjustaColumnas(*m_resultados[i]);
        }
    }
    m_timbrados->setText(m_resultados[0]->dataSet() != nullptr ? QString::number(wtCuenta(r.facturasDS))
                                                               : QString());
}

// Binds the three grids to the lists of the current answer, or unbinds them. The grids get bare
// pointers to datasets that the answer shares, so they must be unbound before respuestaQuorix is
// assigned anew, or they could point to lists that no longer exist. A list that is missing or
// closed leaves its grid unbound.
void WizardTimbradoThreadForm::enlazaResultados(bool enlazar)
{
    const Resultado &r = m_dm.respuestaQuorix.resultado;
    const DataSetCompartido ds[] = {r.erroresDS, r.avisosAdvertencias, r.avisosInformativoErrorDS};
    const std::vector<std::pair<QString, QString>> columnas[] = {
        {{QStringLiteral("NUMERO"), QStringLiteral("Empleado")},
         {QStringLiteral("ERRORID"), QStringLiteral("Error ID")},
         {QStringLiteral("DESCRIPCION"), QString::fromUtf8("Descripción")},
         {QStringLiteral("DETALLE"), QStringLiteral("Detalle")}},
        {{QStringLiteral("NUMERO"), QStringLiteral("Empleado")},
         {QStringLiteral("ERRORID"), QStringLiteral("Advertencia ID")},
         {QStringLiteral("DESCRIPCION"), QString::fromUtf8("Descripción")},
         {QStringLiteral("DETALLE"), QStringLiteral("Detalle")}},
        {{QStringLiteral("AVICTEID"), QStringLiteral("Aviso ID")},
         {QStringLiteral("TIPOAVISOCLASE"), QStringLiteral("Tipo Aviso")},
         {QStringLiteral("AVISORESUMEN"), QString::fromUtf8("Descripción")},
         {QStringLiteral("AVISODETALLE"), QStringLiteral("Detalle")}}};
    for (int i = 0; i < 3; ++i) {
        VelaClientDataSet *d = enlazar && ds[i] && ds[i]->isActive() ? ds[i].get() : nullptr;
        m_resultados[i]->setDataSet(d);
        if (d != nullptr) {
            m_resultados[i]->muestraSoloColumnas(columnas[i]);
        }
    }
    // Comes after the binding because the counts depend on which grids have a dataset.
    actualizaPestanas();
}

void WizardTimbradoThreadForm::muestraRespuesta(bool primera)
{
    enlazaResultados(true);
    // Only the first package's answer chooses the tab. Later ones refresh the lists and leave the
    // user on the tab being read.
    if (!primera) {
        return;
    }
    const Resultado &r = m_dm.respuestaQuorix.resultado;
    const DataSetCompartido ds[] = {r.erroresDS, r.avisosAdvertencias, r.avisosInformativoErrorDS};
    int pestana = tabErrores;
    // Walking from the last list to the first lets the lowest one with rows win, so errors come
    // before warnings and warnings before notices. Counts of 0, 3 and 5 open the warnings; with no
    // rows at all the errors tab stays.
    for (int i = 2; i >= 0; --i) {
        pestana = wtCuenta(ds[i]) > 0 ? i : pestana;
    }
    m_pestanas->setCurrentIndex(pestana);
}

void WizardTimbradoThreadForm::exportaRecibos()
{
    if (!dialogoConfirma(QStringLiteral("Exportar..."),
                         QStringLiteral("¿ Desea exportar a Excel la información de %1 ?").arg(windowTitle()),
                         0, MsgDlgBtn::mbYes)) {
        return;
    }
    ServiciosForma::Encabezado encabezado{QStringLiteral("Empleados a Timbrar"), QString(),
                                          TipoEstado::stTodos, TipoEstado::stNinguno};
    exportaGridDeForma(*this, *m_gridRecibos, encabezado);
}

// Offers each list that has rows in turn with its own question, so the user can export one and
// decline another. If none has rows a single error is shown and nothing is asked.
void WizardTimbradoThreadForm::exportaResultados()
{
    bool alguno = false;
    for (VelaGrid *grid : m_resultados) {
        alguno = alguno || (grid->dataSet() != nullptr && !grid->dataSet()->isEmpty());
    }
    if (!alguno) {
        dialogoError(
            QStringLiteral("Error en ") + windowTitle(),
            QString::fromUtf8("¡Se encontró un Error! \r\nEl grid de respuesta del sistema de timbrado "
                              "está vacío"),
            0);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        ClientDataSet *ds = m_resultados[i]->dataSet();
        if (ds == nullptr || ds->isEmpty()) {
            continue;
        }
        const QString titulo = QString::fromUtf8(kWtTitulosExportar[i]);
        if (dialogoConfirma(QStringLiteral("Exportar..."),
                            QStringLiteral("¿ Desea exportar a Excel la información de %1 ?").arg(titulo), 0,
                            MsgDlgBtn::mbYes)) {
            ServiciosForma::Encabezado encabezado{titulo, QString(), TipoEstado::stTodos,
                                                  TipoEstado::stNinguno};
            exportaGridDeForma(*this, *m_resultados[i], titulo, encabezado);
        }
    }
}

void WizardTimbradoThreadForm::bitacora(const QString &detalle)
{
    m_dm.escribeBitacoraCARDO(windowTitle(), detalle);
}

// Serves both as cancel and as exit. During a run it only asks the run to stop and the window
// stays open; the closing comes from terminaEnvio. Outside a run it closes the window, after a
// question unless the button already reads "Salir".
void WizardTimbradoThreadForm::alCancelar()
{
    if (m_enviando) {
        // A second press while the cancellation is under way is ignored, without asking again.
        if (m_cancelado ||
            !dialogoConfirma(
                windowTitle(),
                QString::fromUtf8("¿Desea cancelar el proceso de timbrado de recibos de nómina?"), 0,
                MsgDlgBtn::mbNo)) {
            return;
        }
        setEstado(QString::fromUtf8("Cancelando proceso de timbrado de recibos de nómina..."));
        // From here on the worker's queued texts are discarded, so the cancelling message stays on
        // the label.
        m_cancelado = true;
        // The pause before a retry and the call in progress both end now; the run stops when the
        // worker gives the request back.
        if (m_peticion && m_manejador) {
            m_manejador->cancela(*m_peticion);
            m_manejador->stop();
        }
        return;
    }
    if (m_cancelar->text() != QString::fromUtf8(kWtSalir) &&
        !dialogoConfirma(windowTitle(), QString::fromUtf8("¿Está seguro de cancelar y salir del proceso?"), 0,
                         MsgDlgBtn::mbNo)) {
        return;
    }
    // done() is called directly because reject() is overridden to come back to this method.
    done(QDialog::Rejected);
}

// Escape and the window's close button arrive here in a QDialog, so they get the same questions as
// the button and cannot close the window in the middle of a run.
void WizardTimbradoThreadForm::reject()
{
    alCancelar();
}

// Starts a run and returns while the packages are still being sent; the rest happens in
// alTerminarPeticion. The flag and the disabled buttons keep a second run from starting. The wait
// cursor set here is restored once, in terminaEnvio, so every path has to reach that method
// exactly once.
void WizardTimbradoThreadForm::alAplicar()
{
    if (m_enviando) {
        return;
    }
    m_aplicar->setEnabled(false);
    m_atras->setEnabled(false);
    m_enviando = true;
    m_cancelado = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool sigue = false;
    try {
        sigue = iniciaEnvio();
    } catch (const Error &e) {
        // falla ends the run itself, so returning here avoids ending it twice.
        falla(e.message());
        return;
    }
    // False means that nothing was sent, so no signal will come to finish the run and it has to be
    // closed here.
    if (!sigue) {
        terminaEnvio(false);
    }
}

// Prepares a run and sends its first package. Returns true only when a request is on its way; a
// missing server, no receipts or no documents give false and the caller closes the run. An Error
// thrown on the way goes up to alAplicar.
bool WizardTimbradoThreadForm::iniciaEnvio()
{
    const VelaClientRegistry *registro = m_dm.contexto().registro ? m_dm.contexto().registro() : nullptr;
    OpcionesPeticiones opciones =
        registro != nullptr ? OpcionesPeticiones::de(*registro) : OpcionesPeticiones();
    // A wait given in the context takes the place of the one in the options.
    if (m_ctx.espera) {
        opciones.espera = m_ctx.espera;
    }
    m_manejador = std::make_unique<ManejadorPeticiones>(this, std::move(opciones));
    connect(m_manejador.get(), &ManejadorPeticiones::peticionTerminada, this,
            &WizardTimbradoThreadForm::alTerminarPeticion);
    m_avance->setValue(0);
    m_timbrados->clear();
    // The order matters: the grids are unbound first and only then is the answer they point into
    // replaced by an empty one.
    enlazaResultados(false);
    m_dm.respuestaQuorix = RespuestaStruct();
    m_dm.huboRespuestaQuorix = false;
    // Both texts go into the log when something fails; clearing them keeps an earlier run's
    // package from being logged with this one.
    m_ultimaPeticion.clear();
    m_ultimaRespuesta.clear();

    const QString base = registro != nullptr ? leeTimbradoURL(*registro) : QString();
    // Without a registry the address is empty too, so both cases end here. The wait cursor is
    // lifted while the dialog is open and set again, which leaves the one cursor that terminaEnvio
    // restores.
    if (base.trimmed().isEmpty()) {
        QApplication::restoreOverrideCursor();
        dialogoError(windowTitle(), QString::fromUtf8(kWtSinServidor), 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bitacora(QString::fromUtf8(kWtSinServidor) + u' ');
        return false;
    }
    setEstado(QStringLiteral("Conectando a Servidor..."));
    VelaClientDataSet &recibos = m_dm.dataSet(QStringLiteral("cdsRecibosTimbrar"));
    if (!recibos.isActive() || recibos.isEmpty()) {
        QApplication::restoreOverrideCursor();
        dialogoAdvertencia(windowTitle(),
                           QString::fromUtf8(" No hay Recibos por Timbrar, Se recalculó Status de Timbrado"),
                           0, MsgDlgBtn::mbOK);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    m_dm.fechaPagoTimbrado = m_periodo.pago;
    VelaParams fechas;
    VelaParams periodicidad;
    // The position in the list is sent, counted from 0: with "4=Quincena" selected the value is 3.
    periodicidad.addInteger(QStringLiteral("PeriodicidadNomina"), m_periodicidad->currentIndex());
    DmTimbrado::OpcionesRecibosTimbrado detalle{.detalle = m_detalles[0]->isChecked(),
                                                .incapacidades = m_detalles[1]->isChecked(),
                                                .tiempoExtra = m_detalles[3]->isChecked(),
                                                .subContratos = m_detalles[2]->isChecked(),
                                                .descripcion = m_descripcion->currentText()};
    // The request reads the report's own labels; the grid shows its captions again afterwards.
    for (const auto &[campo, etiqueta] : m_etiquetasRecibos) {
        if (Field *f = recibos.findField(campo)) {
            f->setDisplayLabel(etiqueta);
        }
    }
    m_documentos = m_dm.getRecibosList(fechas, periodicidad, detalle);
    // Must follow getRecibosList, which needs the report's labels restored just above.
    m_gridRecibos->muestraSoloColumnas(m_columnasRecibos);
    m_aValidar->setText(QString::number(recibos.recordCount()));
    setEstado(QStringLiteral("Enviando Recibos..."));
    m_avance->setValue(0);
    m_saldo->clear();
    m_indice = 0;
    // With no documents the run ends here. It also guarantees that the percentage in
    // alTerminarPeticion never divides by zero.
    if (m_documentos.isEmpty()) {
        return false;
    }
    enviaPaquete();
    return true;
}

// Sends the document at m_indice. One request is out at a time: the next is created only after
// alTerminarPeticion has read the answer to this one, so the answers are merged in order.
void WizardTimbradoThreadForm::enviaPaquete()
{
    const VelaClientRegistry *registro = m_dm.contexto().registro ? m_dm.contexto().registro() : nullptr;
    m_ultimaPeticion = m_documentos.at(m_indice);
    auto peticion = std::make_shared<PeticionWS>();
    peticion->tipoPeticion = TipoPeticionWS::peticionTimbrado;
    peticion->sPeticion = m_ultimaPeticion;
    peticion->sURL = registro != nullptr ? obtieneURLServicioTimbrado(*registro) : QString();
    peticion->lTimeoutsPaquete = true;
    // The worker's texts reach the label through this thread's event loop, and only while the
    // wizard lives.
    peticion->aCallbackMensaje = [yo = m_yo](const QString &texto) {
        QMetaObject::invokeMethod(
            qApp,
            [yo, texto] {
                if (WizardTimbradoThreadForm *w = yo->data(); w != nullptr && !w->m_cancelado) {
                    w->setEstado(texto);
                }
            },
            Qt::QueuedConnection);
    };
    peticion->lCancelar = m_cancelado;
    peticion->lProceso = true;
    // The request is stored before it is handed over, because alTerminarPeticion recognises a
    // finished request by comparing it with m_peticion.
    m_peticion = peticion;
    m_manejador->agregarPeticionWS(peticion);
    emit paqueteEnviado(m_indice);
}

// Takes the answer to the package in progress and decides whether the run goes on. It stops on a
// cancellation, on an answer that cannot be read, on status "2" or after the last package;
// otherwise it sends the next one.
void WizardTimbradoThreadForm::alTerminarPeticion(quintptr id)
{
    // The id is the request's address. A signal for another request, or for one still marked as in
    // process, is ignored.
    if (!m_peticion || id != quintptr(m_peticion.get()) || m_peticion->lProceso) {
        return;
    }
    // Moving the pointer empties the member, so a repeated signal is ignored above and
    // liberaManejador sees no request left to cancel. The local copy keeps the answer alive while
    // it is read.
    const std::shared_ptr<PeticionWS> peticion = std::move(m_peticion);
    // The answer of a cancelled run is not read, even if it arrived complete.
    if (m_cancelado) {
        terminaEnvio(false);
        return;
    }
    QString txStatus;
    try {
        m_ultimaRespuesta = peticion->sRespuesta;
        // The first answer becomes the module's shared one and the later ones are added to it, so
        // the grids end up with the rows of every package. The status looked at below is that of
        // this package alone.
        if (!m_dm.huboRespuestaQuorix) {
            m_dm.respuestaQuorix = leeRespuestaTimbrado(m_ultimaRespuesta, false);
            m_dm.huboRespuestaQuorix = true;
            txStatus = m_dm.respuestaQuorix.resultado.txStatus;
            muestraRespuesta(true);
        } else {
            txStatus = acumulaRespuestaTimbrado(m_dm.respuestaQuorix, m_ultimaRespuesta);
            muestraRespuesta(false);
        }
    } catch (const Error &e) {
        falla(e.message());
        return;
    }
    const Resultado &r = m_dm.respuestaQuorix.resultado;
    m_saldo->setText(r.saldo);
    const int n = int(m_documentos.size());
    // Integer share of the packages answered: with three of them the bar shows 33, 66 and 100.
    m_avance->setValue(int((m_indice + 1) * 100 / n));
    // The service refused the transaction: the exchange is logged and the remaining packages are
    // not sent. The run still ends as answered, because this answer was read and has results to
    // show.
    if (txStatus == QLatin1String("2")) {
        bitacora(QString::fromUtf8(kWtErrorTransaccion) + QStringLiteral("\n\rEnvío:\n\r") +
                 m_ultimaPeticion + QString::fromUtf8("Recepción:\n\r") + m_ultimaRespuesta);
        terminaEnvio(true);
        return;
    }
    ++m_indice;
    if (m_indice < n) {
        enviaPaquete();
        return;
    }
    terminaEnvio(true);
}

// Ends a run that broke with an Error. The user sees the general message, while the log also gets
// the reason, the last package and the last answer. The wait cursor is set again after the dialog
// because terminaEnvio restores it.
void WizardTimbradoThreadForm::falla(const QString &mensaje)
{
    m_peticion.reset();
    QApplication::restoreOverrideCursor();
    dialogoError(windowTitle(), QString::fromUtf8(kWtErrorTransaccion), 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bitacora(QString::fromUtf8(kWtErrorTransaccion) + u' ' + mensaje + QString::fromUtf8("\n\rEnvío:\n\r") +
             m_ultimaPeticion + QString::fromUtf8("Recepción:\n\r") + m_ultimaRespuesta);
    terminaEnvio(false);
}

// The end of the run: respondio says whether the packages' answers were all read (a run that
// the service refused with TX_STATUS 2 included).
void WizardTimbradoThreadForm::terminaEnvio(bool respondio)
{
    // Dropped first, so that liberaManejador finds no request in progress and simply releases the
    // manager.
    m_peticion.reset();
    liberaManejador();
    QApplication::restoreOverrideCursor();
    bool cierra = false;
    // Copied because the member is reset before the window is closed, and the last step still has
    // to know.
    const bool cancelado = m_cancelado;
    // The closing question is asked only when there is an answer to look at. After a failure, or a
    // run that never sent anything, the window stays open without asking.
    if (respondio && !cancelado && m_dm.huboRespuestaQuorix) {
        const RespuestaStruct &r = m_dm.respuestaQuorix;
        if (r.resultado.errores) {
            bitacora(QString::fromUtf8(kWtErrorTransaccion) + QStringLiteral("\n\r") +
                     r.bitacora.eventos->join(u'\n') + QString::fromUtf8("\n\rEnvío:\n\r") +
                     m_ultimaPeticion + QString::fromUtf8("Recepción:\n\r") + m_ultimaRespuesta);
            // A run that ended with errors puts the bar back to 0, even though every package may
            // have been sent.
            m_avance->setValue(0);
        } else {
            m_avance->setValue(100);
            setEstado(QString());
        }
        // The question is whether to look at the results, so a no closes the window and a yes
        // leaves it open on them.
        cierra = !dialogoConfirma(
            windowTitle(),
            QString::fromUtf8("Se finalizó el proceso de timbrado de nómina, ¿Desea consultar "
                              "los resultados del proceso?"),
            0, MsgDlgBtn::mbNo);
    }
    // The state is reset before the signal, so whoever listens to envioTerminado already finds the
    // wizard idle.
    m_enviando = false;
    m_cancelado = false;
    emit envioTerminado(cierra);
    if (cancelado) {
        done(QDialog::Rejected);
    } else if (cierra) {
        done(QDialog::Accepted);
    } else {
        // The window stays for reading only: Aplicar and Atrás are disabled and the other button
        // turns into the exit, so the window makes no second run.
        m_aplicar->setEnabled(false);
        m_atras->setEnabled(false);
        m_cancelar->setText(QString::fromUtf8(kWtSalir));
    }
}

// Can be called with no manager, as when the window closes without a run. The signals are
// disconnected first, so a request that finishes during the release does not reach a run that is
// already over.
void WizardTimbradoThreadForm::liberaManejador()
{
    if (!m_manejador) {
        return;
    }
    disconnect(m_manejador.get(), nullptr, this, nullptr);
    if (m_peticion) {
        // A request still out: the worker lets it go on its own, nobody waits for it.
        m_manejador->cancela(*m_peticion);
        m_manejador->stop();
        m_manejador->abandona();
        m_peticion.reset();
    }
    m_manejador.reset();
}

// Only the texts and the object name differ from the base wizard; the pages, the checks and the
// sending are inherited as they are.
WizardValidarTimbradoThreadHerenciaForm::WizardValidarTimbradoThreadHerenciaForm(
    const ContextoWizardTimbrado &contexto, QWidget *parent)
    : WizardTimbradoThreadForm(contexto, textos("Validar timbrado", kWvTitulos, kWvDescripciones), parent)
{
    setObjectName(QStringLiteral("WizardValidarTimbradoThreadHerenciaForm"));
}

} // namespace cardo
