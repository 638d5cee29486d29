/*
 * Builds the screens for the company log, the system log and the process list, plus the read-only
 * dialog that shows one log entry. In the two logs, lee() turns the filter controls into a
 * parameter set and hands it to leeBitacora(), where each screen reads through its own source, and
 * the grid then shows the resulting data set. The process list passes its filters straight to
 * ConsultaProcesos and keeps its cancel button in step with the current process. All three screens
 * read before the base class connects the data, and read again on refresh. The refresh button's
 * default state is shared with the key handling: Enter refreshes only while that button is the
 * default.
 */
#include "sistema/widgets/sist_bitacoras.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "process/consulta_procesos.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

// Returns true when the key was used up by a refresh. On false the callers pass the event to
// PantallaTabla::keyPressEvent, so Enter keeps its usual meaning there. The isDefault() test links
// this to focoNavegacion(), which takes the default away during navigation.
bool bitacoraEnterRefresca(QPushButton *refrescar, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out because the numeric Enter carries it: Key_Enter with
    // KeypadModifier leaves NoModifier and refreshes, while Shift+Return still leaves
    // ShiftModifier and is refused.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || refrescar == nullptr ||
        !refrescar->isDefault() || !refrescar->isVisible() || !refrescar->isEnabled()) {
        return false;
    }
    // Accepting the event keeps it from travelling on to the parent widget. click() then runs the
    // connected refresh before returning.
    event->accept();
    refrescar->click();
    return true;
}

namespace {

// This right covers both the company log and the process list; the system log has its own.
constexpr int kDerechoBitacora = 161;
constexpr int kDerechoBitacoraSistema = 526;
// Checked in SistProcesos::conectaDatos() to decide whether a process may be cancelled. Deleting
// rows is refused there whatever this bit says.
constexpr int kBitBorrarProceso = 4;

// The columns of both logs; the company log adds the employee before the date of the change, and
// in supervisor mode shows the class in place of the user.
std::vector<std::pair<const char *, const char *>> sistBitacoraColumnas(bool empresa, bool supervisor)
{
    // BI_FECHA comes before BI_FEC_MOV, which agrees with the capture date being the filter chosen
    // at the start, so acomodaFechas() has nothing to swap on a first read. The company log ends
    // up with eight columns, the system log with six.
    std::vector<std::pair<const char *, const char *>> columnas = {
        {"BI_FECHA", "Fecha Cap."},
        {"BI_HORA", "Hora"},
        {"BI_TIPO", "Tipo"},
        supervisor ? std::pair<const char *, const char *>{"BI_CLASE", "Clase"}
                   : std::pair<const char *, const char *>{"US_CODIGO", "Usuario"},
        {"BI_TEXTO", "Descripción"}};
    if (empresa) {
        columnas.emplace_back("CB_CODIGO", "Empleado");
    }
    columnas.emplace_back("BI_FEC_MOV", "Fecha Mov.");
    if (empresa) {
        columnas.emplace_back("BI_NUMERO", "Proceso");
    }
    return columnas;
}

// Settings common to both logs. Only what differs comes in as arguments: title, help context,
// right, column set and the function that supplies the data set.
ConfigPantallaTabla sistBitacoraConfig(const char *caption, int ayuda, int derecho, bool empresa,
                                       bool supervisor,
                                       std::function<VelaClientDataSet *(const QString &)> fuente)
{
    ConfigPantallaTabla config{.dataSet = "cdsBitacora",
                               .caption = caption,
                               .ayuda = ayuda,
                               .derecho = derecho,
                               .columnas = sistBitacoraColumnas(empresa, supervisor),
                               .buscar = false,
                               .fuente = std::move(fuente),
                               .busqueda = BusquedaTabla::Ninguna,
                               .conteo = false,
                               .agrupa = true,
                               .noAgrupables = {"BI_HORA", supervisor ? "BI_CLASE" : "US_CODIGO"},
                               .ajuste = kAjusteRefrescar};
    // The employee column exists only in the company log, so it is barred from grouping only
    // there.
    if (empresa) {
        config.noAgrupables.push_back("CB_CODIGO");
    }
    return config;
}

// The date service may be an empty function; the box then starts on today's date.
VelaFecha *sistBitacoraFecha(QWidget *padre, const char *nombre, const ServiciosBitacora &s)
{
    auto *fecha = new VelaFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    fecha->setValue(s.fechaDefault ? s.fechaDefault() : DateTime::fromQDate(QDate::currentDate()));
    return fecha;
}

// The lookup is optional, so the user may leave it blank, which sistBitacoraValor() turns into 0.
// Without a data set it is still created, just not bound to one, so the layout does not depend on
// the services supplied.
VelaKeyLookup *sistBitacoraLookup(QWidget *padre, const char *nombre, VelaLookupDataSet *datos)
{
    auto *lookup = new VelaKeyLookup(padre);
    lookup->setObjectName(QString::fromLatin1(nombre));
    lookup->setOpcional(true);
    if (datos != nullptr) {
        lookup->setLookupDataset(datos);
    }
    return lookup;
}

// A blank key, or one made only of spaces, gives 0 without asking the lookup for its value. Both
// the logs and the process list use it for their user filter.
int sistBitacoraValor(const VelaKeyLookup *lookup)
{
    return lookup->llave().trimmed().isEmpty() ? 0 : lookup->valor();
}

} // namespace

BaseSistBitacora::BaseSistBitacora(ConfigPantallaTabla config, ServiciosBitacora servicios,
                                   ListasFijas clases, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_servicios(std::move(servicios))
{
    // Needs m_servicios already in place, since the controls take their default dates and user
    // list from it. Nothing is read here: leeBitacora() belongs to the derived class, which is not
    // built yet at this point, so the first read waits for conectaDatos().
    creaFiltros(clases);
}

void BaseSistBitacora::creaFiltros(ListasFijas clases)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *fila = new QHBoxLayout(panel);
    auto *fechas = new QGroupBox(QStringLiteral(" Fecha de "), panel);
    auto *fechasLayout = new QGridLayout(fechas);
    m_deCaptura = new QRadioButton(QStringLiteral("Captura"), fechas);
    m_deCaptura->setObjectName(QStringLiteral("RBDeCaptura"));
    // The two radio buttons share the group box as parent, which makes them exclude each other;
    // checking one is enough to set the pair.
    m_deCaptura->setChecked(true);
    m_deMovimiento = new QRadioButton(QStringLiteral("Movimiento"), fechas);
    m_deMovimiento->setObjectName(QStringLiteral("RBDeMovimiento"));
    m_fechaInicial = sistBitacoraFecha(fechas, "FechaInicial", m_servicios);
    m_fechaFinal = sistBitacoraFecha(fechas, "FechaFinal", m_servicios);
    fechasLayout->addWidget(m_deCaptura, 0, 0);
    fechasLayout->addWidget(m_deMovimiento, 1, 0);
    fechasLayout->addWidget(new QLabel(QStringLiteral("Inicial:"), fechas), 0, 1);
    fechasLayout->addWidget(m_fechaInicial, 0, 2);
    fechasLayout->addWidget(new QLabel(QStringLiteral("Final:"), fechas), 1, 1);
    fechasLayout->addWidget(m_fechaFinal, 1, 2);
    fila->addWidget(fechas);

    auto *filtros = new QGridLayout;
    m_tipoChk = new QCheckBox(QStringLiteral("Tipo:"), panel);
    m_tipoChk->setObjectName(QStringLiteral("TipoChk"));
    m_tipo = new QComboBox(panel);
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoBitacora, tipos);
    m_tipo->addItems(tipos);
    m_tipo->setCurrentIndex(0);
    // Matches the unchecked box at the start. The enabled state is also what lee() looks at to
    // decide whether the type is sent, so disabling this combo, or a widget that contains it, for
    // another reason would drop the filter too.
    m_tipo->setEnabled(false);
    connect(m_tipoChk, &QCheckBox::toggled, m_tipo, &QWidget::setEnabled);
    m_clase = new QComboBox(panel);
    m_clase->setObjectName(QStringLiteral("ClaseBit"));
    m_clase->setMaxVisibleItems(15);
    // Sorted by text, "< Ninguno >" (code 0) first and chosen.
    QStringList textos;
    llenaListaFija(clases, textos);
    std::vector<std::pair<QString, int>> ordenadas;
    // The code of a class is its position in the list before sorting, so it is saved beside the
    // text. With "< Ninguno >", "Zona", "Alta" the combo shows "< Ninguno >", "Alta", "Zona" and
    // carries 0, 2, 1; the index of an item is therefore not its code.
    for (int codigo = 0; codigo < textos.size(); ++codigo) {
        ordenadas.emplace_back(textos[codigo], codigo);
    }
    // The sort starts after the first entry to keep it on top. An empty list has no such entry,
    // and stepping past its start would be undefined, hence the 0.
    std::stable_sort(ordenadas.begin() + (ordenadas.empty() ? 0 : 1), ordenadas.end(),
                     [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto &[texto, codigo] : ordenadas) {
        m_clase->addItem(texto, codigo);
    }
    m_clase->setCurrentIndex(0);
    m_usuario = sistBitacoraLookup(panel, "Usuario", m_servicios.usuarios);
    m_etiquetaUsuario = new QLabel(QStringLiteral("Usuario:"), panel);
    filtros->addWidget(m_tipoChk, 0, 0, Qt::AlignRight);
    filtros->addWidget(m_tipo, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Clase:"), panel), 1, 0, Qt::AlignRight);
    filtros->addWidget(m_clase, 1, 1);
    filtros->addWidget(m_etiquetaUsuario, 2, 0, Qt::AlignRight);
    filtros->addWidget(m_usuario, 2, 1);
    m_propios = new QWidget(panel);
    auto *propiosLayout = new QHBoxLayout(m_propios);
    propiosLayout->setContentsMargins(0, 0, 0, 0);
    filtros->addWidget(m_propios, 3, 0, 1, 2);
    fila->addLayout(filtros);
    m_refrescar = new QPushButton(QStringLiteral("Refrescar"), panel);
    m_refrescar->setObjectName(QStringLiteral("Refrescar_DevEx"));
    m_refrescar->setToolTip(QString::fromUtf8("Actualizar la información de la bitácora"));
    // bitacoraEnterRefresca() asks for this flag before it lets Enter refresh.
    m_refrescar->setDefault(true);
    fila->addWidget(m_refrescar, 0, Qt::AlignBottom);
    fila->addStretch(1);
    connect(m_refrescar, &QPushButton::clicked, this, [this] {
        // The wait cursor object lives until the end of the lambda, so it covers the read and the
        // column adjustment.
        const CursorEspera espera;
        refrescaDatos();
        grid()->setFocus();
    });
    agregaPanel(panel);
    // Giving focus to the screen puts the cursor in the user lookup.
    setFocusProxy(m_usuario);
}

// Collects the filters and reads the log. The parameter set is built anew each time, so nothing
// that a derived class added on an earlier read stays behind.
void BaseSistBitacora::lee()
{
    m_parametros = VelaParams();
    // An unchecked type goes out as -1, because 0 is a real choice: the first type of the list
    // sends 0, the third sends 2.
    m_parametros.addInteger(QStringLiteral("Tipo"), m_tipo->isEnabled() ? m_tipo->currentIndex() : -1);
    // Takes the code stored with the item and not its index, since the combo is sorted by text.
    m_parametros.addInteger(QStringLiteral("Clase"), m_clase->currentData().toInt());
    m_parametros.addInteger(QStringLiteral("Usuario"), sistBitacoraValor(m_usuario));
    // Kept in a member so that acomodaFechas() follows the date kind used in this read, even if
    // the radio buttons change before the next one.
    m_captura = m_deCaptura->isChecked();
    m_parametros.addBoolean(QStringLiteral("FechaCaptura"), m_captura);
    m_parametros.addDate(QStringLiteral("FechaInicial"), m_fechaInicial->value());
    m_parametros.addDate(QStringLiteral("FechaFinal"), m_fechaFinal->value());
    // Fixed at -1 on each read; no filter control of these screens feeds it.
    m_parametros.addInteger(QStringLiteral("NumProceso"), -1);
    leeBitacora(m_parametros);
}

// Puts the date column being filtered by ahead of the other one. It must run after lee(), which
// sets m_captura.
void BaseSistBitacora::acomodaFechas()
{
    QHeaderView *titulos = grid()->horizontalHeader();
    const int captura = grid()->tableModel()->columnOf(QStringLiteral("BI_FECHA"));
    const int movimiento = grid()->tableModel()->columnOf(QStringLiteral("BI_FEC_MOV"));
    // columnOf() gives a negative index for a column the model does not have; there is then
    // nothing to arrange.
    if (captura < 0 || movimiento < 0) {
        return;
    }
    const bool capturaPrimero = titulos->visualIndex(captura) < titulos->visualIndex(movimiento);
    // Only the relative order of the two dates is enforced. With capture at position 0 and
    // movement at 6, filtering by movement swaps them to 6 and 0; a second refresh with the same
    // filter finds the order right and leaves it. Comparing visual positions also respects columns
    // that were moved by hand.
    if (capturaPrimero != m_captura) {
        titulos->swapSections(titulos->visualIndex(captura), titulos->visualIndex(movimiento));
    }
}

void BaseSistBitacora::conectaDatos()
{
    // The read comes before the base class connects the grid, and the date columns are arranged
    // after it, because acomodaFechas() looks them up in the grid's model.
    lee();
    PantallaTabla::conectaDatos();
    acomodaFechas();
}

void BaseSistBitacora::refrescaDatos()
{
    lee();
    acomodaFechas();
    // Runs last, so the adjustment works on the new rows and the final column order.
    ajustaTras(kAjusteRefrescar);
}

bool BaseSistBitacora::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("No Se Puede Agregar A La Bitácora");
    return false;
}

bool BaseSistBitacora::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("No Se Permite Borrar De La Bitácora");
    return false;
}

// Allows the modify action and leaves the message untouched, as there is no refusal to explain.
bool BaseSistBitacora::puedeModificar(QString &) const
{
    return true;
}

// The services are copied to the base class, not moved, because the body still uses them. The data
// source function holds consultas by reference, so that object has to outlive the screen.
SistBitacora::SistBitacora(ConsultaProcesos &consultas, ServiciosBitacora servicios, QWidget *parent)
    : BaseSistBitacora(sistBitacoraConfig("Bitácora", 6065202, kDerechoBitacora, true,
                                          servicios.modoSuper && servicios.modoSuper(),
                                          [&consultas](const QString &) { return &consultas.cdsBitacora(); }),
                       servicios, ListasFijas::lfClaseBitacora, parent)
    , m_consultas(consultas)
{
    setObjectName(clase());
    QWidget *panel = panelPropio();
    panel->layout()->addWidget(new QLabel(QStringLiteral("Empleado:"), panel));
    m_empleado = sistBitacoraLookup(panel, "Empleado", servicios.empleados);
    panel->layout()->addWidget(m_empleado);
    // In supervisor mode the user filter is fixed to the value given by the service, or 0 without
    // one, and locked. Locking does not remove it from the query: lee() reads the lookup's value
    // whether or not it is enabled, unlike the type combo.
    if (servicios.modoSuper && servicios.modoSuper()) {
        setContextoAyuda(this, 60001);
        usuario()->setValor(servicios.usuario ? servicios.usuario() : 0);
        usuario()->setEnabled(false);
        etiquetaUsuario()->setEnabled(false);
    }
}

// Called from lee() once the common filters are in the set. The employee has to be added before
// the query, which takes the finished parameters.
void SistBitacora::leeBitacora(VelaParams &parametros)
{
    parametros.addInteger(QStringLiteral("Empleado"), sistBitacoraValor(m_empleado));
    m_consultas.refrescarBitacora(parametros);
}

// The data set is held by reference in the source function and has to outlive the screen. The
// services can be moved here, as the body does not need them again.
SistBitacoraSistema::SistBitacoraSistema(VelaClientDataSet &bitacora, Lee lee, ServiciosBitacora servicios,
                                         QWidget *parent)
    : BaseSistBitacora(sistBitacoraConfig("Bitácora de Sistema", 319000, kDerechoBitacoraSistema, false,
                                          false, [&bitacora](const QString &) { return &bitacora; }),
                       std::move(servicios), ListasFijas::lfClaseSistBitacora, parent)
    , m_lee(std::move(lee))
{
    setObjectName(clase());
}

void SistBitacoraSistema::leeBitacora(VelaParams &parametros)
{
    // The read function may be empty; the grid then keeps whatever the data set already holds. No
    // employee parameter is added for this log.
    if (m_lee) {
        m_lee(parametros);
    }
}

// While navigating, the button stops being the default, so bitacoraEnterRefresca() returns false
// and Enter reaches the base class.
void BaseSistBitacora::focoNavegacion(bool enNavegacion)
{
    m_refrescar->setDefault(!enNavegacion);
}

void BaseSistBitacora::keyPressEvent(QKeyEvent *event)
{
    if (!bitacoraEnterRefresca(m_refrescar, event)) {
        PantallaTabla::keyPressEvent(event);
    }
}

// ---- Process list ----

void SistProcesos::focoNavegacion(bool enNavegacion)
{
    m_refrescar->setDefault(!enNavegacion);
}

void SistProcesos::keyPressEvent(QKeyEvent *event)
{
    if (!bitacoraEnterRefresca(m_refrescar, event)) {
        PantallaTabla::keyPressEvent(event);
    }
}

// The services are moved into the member before the body runs, because creaFiltros() takes the
// date and the user list from there.
SistProcesos::SistProcesos(ConsultaProcesos &consultas, ServiciosBitacora servicios, QWidget *parent)
    : PantallaTabla(ConfigPantallaTabla{.dataSet = "cdsProcesos",
                                        .caption = "Procesos",
                                        .ayuda = 60655,
                                        .derecho = kDerechoBitacora,
                                        .columnas = {{"PC_NUMERO", "Folio"},
                                                     {"PC_PROC_ID", "Proceso  "},
                                                     {"PC_AVANCE", "Avance"},
                                                     {"PC_FALTA", "Faltan"},
                                                     {"CB_CODIGO", "Empleado/Reporte"},
                                                     {"US_CODIGO", "Usuario"},
                                                     {"PC_ERROR", "Status"},
                                                     {"PC_FEC_INI", "Fecha"},
                                                     {"PC_HOR_INI", "Hora"},
                                                     {"PC_TIEMPO", "Duración"}},
                                        .buscar = false,
                                        .fuente = [&consultas](const QString &) -> VelaClientDataSet * {
                                            return &consultas.cdsProcesos();
                                        },
                                        .busqueda = BusquedaTabla::Ninguna,
                                        .conteo = false,
                                        .ajuste = kAjusteRefrescar},
                    parent)
    , m_consultas(consultas)
    , m_servicios(std::move(servicios))
{
    setObjectName(clase());
    creaFiltros();
    // Colours the text of each row by its process status. The letter is taken with cellAt() by row
    // number, so painting does not move the data set's current record.
    grid()->setPintaRenglon(
        [this](int renglon, bool seleccionado) -> std::optional<VelaGrid::ColoresRenglon> {
            const ClientDataSet &ds = m_consultas.cdsProcesos();
            const Field *letra = ds.isActive() ? ds.findField(QStringLiteral("PC_ERROR")) : nullptr;
            // A selected row keeps the selection colours. The range test covers a paint request
            // for a row that the data set does not have, for instance around a reload.
            if (seleccionado || letra == nullptr || renglon < 0 || renglon >= ds.recordCount()) {
                return std::nullopt;
            }
            const QColor texto = colorProceso(letra->cellAt(renglon).asString());
            if (!texto.isValid()) {
                return std::nullopt;
            }
            return VelaGrid::ColoresRenglon{texto, grid()->palette().color(QPalette::Base)};
        });
}

// Maps the status letter to a text colour. "N" returns an invalid colour, which the painter takes
// as leaving the row alone. Whatever is not "A", "C" or "N" turns red, an empty status or a
// lowercase "a" included.
QColor SistProcesos::colorProceso(const QString &letra)
{
    if (letra == QLatin1String("A")) {
        return QColor(Qt::darkGreen);
    }
    if (letra == QLatin1String("C")) {
        return QColor(Qt::magenta);
    }
    if (letra == QLatin1String("N")) {
        return {};
    }
    return QColor(Qt::red);
}

void SistProcesos::creaFiltros()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *fila = new QGridLayout(panel);
    const DateTime hoy = DateTime::fromQDate(m_servicios.hoy ? m_servicios.hoy() : QDate::currentDate());
    m_status = new QComboBox(panel);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->addItems({QStringLiteral("Abiertos"), QStringLiteral("Terminados"),
                        QStringLiteral("Terminados Con Exito"), QStringLiteral("Terminados Con Error"),
                        QStringLiteral("Cancelados"), QStringLiteral("Todos")});
    m_proceso = new QComboBox(panel);
    m_proceso->setObjectName(QStringLiteral("Process"));
    m_proceso->addItem(QStringLiteral("< Todos >"), 0);
    QStringList procesos;
    llenaListaFija(ListasFijas::lfProcesos, procesos);
    for (int i = 1; i < procesos.size(); ++i) {
        m_proceso->addItem(QStringLiteral("%1=%2").arg(i).arg(procesos[i]), i);
    }
    m_proceso->setMaxVisibleItems(15);
    m_usuario = sistBitacoraLookup(panel, "Usuario", m_servicios.usuarios);
    m_fechaInicial = new VelaFecha(panel);
    m_fechaInicial->setObjectName(QStringLiteral("FechaInicial"));
    m_fechaInicial->setValue(hoy);
    m_fechaFinal = new VelaFecha(panel);
    m_fechaFinal->setObjectName(QStringLiteral("FechaFinal"));
    m_fechaFinal->setValue(hoy);
    m_cambioFechas = new QLabel(QStringLiteral("Cambiaron las fechas, refresque información"), panel);
    m_cambioFechas->setObjectName(QStringLiteral("LblCambioFechas"));
    m_cambioFechas->setStyleSheet(QStringLiteral("color: blue;"));
    m_cambioFechas->hide();
    m_refrescar = new QPushButton(QStringLiteral("Refrescar Procesos"), panel);
    m_refrescar->setObjectName(QStringLiteral("RefrescarProcesos_DevEx"));
    m_refrescar->setToolTip(QString::fromUtf8("Obtener Nuevamente La Bitácora Deseada"));
    m_refrescar->setDefault(true);
    m_cancelar = new QPushButton(QStringLiteral("  Cancelar Proceso"), panel);
    m_cancelar->setObjectName(QStringLiteral("Cancelar_DevEx"));
    m_cancelar->setToolTip(QString::fromUtf8("Cancelar Ejecución del Proceso Selecionado"));
    m_cancelar->setEnabled(false);
    fila->addWidget(new QLabel(QStringLiteral("Mostrar:"), panel), 0, 0, Qt::AlignRight);
    fila->addWidget(m_status, 0, 1);
    fila->addWidget(new QLabel(QStringLiteral("Proceso:"), panel), 1, 0, Qt::AlignRight);
    fila->addWidget(m_proceso, 1, 1);
    fila->addWidget(new QLabel(QStringLiteral("Usuario:"), panel), 2, 0, Qt::AlignRight);
    fila->addWidget(m_usuario, 2, 1);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Inicial:"), panel), 0, 2, Qt::AlignRight);
    fila->addWidget(m_fechaInicial, 0, 3);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Final:"), panel), 1, 2, Qt::AlignRight);
    fila->addWidget(m_fechaFinal, 1, 3);
    fila->addWidget(m_cambioFechas, 2, 2, 1, 2);
    fila->addWidget(m_refrescar, 0, 4);
    fila->addWidget(m_cancelar, 1, 4);
    fila->setColumnStretch(5, 1);
    // Connected after the initial dates are set, so opening the screen does not show the warning.
    // A date change only shows the label; lee() hides it again once the list matches the dates.
    for (VelaFecha *fecha : {m_fechaInicial, m_fechaFinal}) {
        connect(fecha, &VelaFecha::valueChanged, m_cambioFechas, [this] { m_cambioFechas->show(); });
    }
    // A new status reads at once, while the process and user filters wait for the button. The
    // connection has to come after the items are added: filling an empty combo moves its index
    // from -1 to 0, which would call lee() while other controls are still missing.
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] {
        const CursorEspera espera;
        lee();
        ajusta();
    });
    connect(m_refrescar, &QPushButton::clicked, this, [this] {
        const CursorEspera espera;
        refrescaDatos();
        grid()->setFocus();
    });
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        // The list is read again only if the process was really cancelled; the columns are
        // adjusted either way.
        if (m_consultas.cancelarProceso()) {
            lee();
        }
        ajusta();
    });
    agregaPanel(panel);
}

// Reads the list with the current filters. The cancel button is worked out again at the end
// because the current process may be a different one after the read.
void SistProcesos::lee()
{
    m_consultas.refrescarListaProcesos(m_status->currentIndex(), m_proceso->currentData().toInt(),
                                       sistBitacoraValor(m_usuario), m_fechaInicial->value(),
                                       m_fechaFinal->value());
    m_cambioFechas->hide();
    actualizaCancelar();
}

// Cancelling needs both the user's right and a current process that is still open.
void SistProcesos::actualizaCancelar()
{
    m_cancelar->setEnabled(m_puedeCancelar && m_consultas.procesoEstaAbierto());
}

void SistProcesos::conectaDatos()
{
    // The right is fetched before lee(), which already uses it through actualizaCancelar().
    m_puedeCancelar = ServiciosForma::actuales().derecho(indexDerechos(), kBitBorrarProceso);
    lee();
    PantallaTabla::conectaDatos();
    // Keeps the button in step with the data source from here on. The unique flag stops a repeated
    // call from connecting twice; it works with a member function, as here, but not with a lambda.
    connect(dataSource(), &DataSource::dataChanged, this, &SistProcesos::actualizaCancelar,
            Qt::UniqueConnection);
    actualizaCancelar();
}

void SistProcesos::refrescaDatos()
{
    lee();
    ajustaTras(kAjusteRefrescar);
}

// A process is not edited: this action opens the log of the current one. That is why
// puedeModificar() allows it while adding and deleting are refused.
void SistProcesos::modificar()
{
    m_consultas.muestraBitacoraActual();
    ajusta();
}

bool SistProcesos::puedeAgregar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Puede Agregar Un Proceso");
    return false;
}

bool SistProcesos::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Permite Borrar Procesos");
    return false;
}

bool SistProcesos::puedeModificar(QString &) const
{
    return true;
}

// ---- Detail of one entry ----

BaseEditBitacora::BaseEditBitacora(Tipo tipo, ClientDataSet &bitacora, QWidget *parent)
    : VelaDlgModal(parent)
    , m_bitacora(bitacora)
{
    // The kind of log changes the object name, the help context and the presence of the employee
    // box; the rest of the dialog is common to both.
    setObjectName(tipo == Tipo::Empresa ? QStringLiteral("FormaBitacora")
                                        : QStringLiteral("EditBitacoraSistema"));
    setWindowTitle(QString::fromUtf8("Registro de Bitácora"));
    setContextoAyuda(this, tipo == Tipo::Empresa ? 6065202 : 319000);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(areaCliente());
    auto *arriba = new QWidget(areaCliente());
    arriba->setMinimumWidth(438);
    auto *forma = new QFormLayout(arriba);
    // Each box is named after its field, and the same name is stored in m_campos, so adding a pair
    // here is enough for muestra() to fill it and campo() to find it.
    std::vector<std::pair<const char *, const char *>> campos = {
        {"BI_FECHA", "Fecha:"},        {"BI_HORA", "Hora:"},         {"BI_TIPO", "Tipo:"},
        {"BI_FEC_MOV", "Movimiento:"}, {"BI_TEXTO", "Descripción:"}, {"US_CODIGO", "Usuario:"},
        {"BI_CLASE", "Clase:"}};
    if (tipo == Tipo::Empresa) {
        campos.emplace_back("CB_CODIGO", "Empleado:");
    }
    for (const auto &[campo, etiqueta] : campos) {
        auto *caja = new QLineEdit(arriba);
        caja->setObjectName(QString::fromLatin1(campo));
        caja->setReadOnly(true);
        forma->addRow(QString::fromUtf8(etiqueta), caja);
        m_campos.emplace_back(QString::fromLatin1(campo), caja);
    }
    layout->addWidget(arriba);
    m_detalle = new QPlainTextEdit(areaCliente());
    m_detalle->setObjectName(QStringLiteral("BI_DATA"));
    m_detalle->setReadOnly(true);
    // Long lines scroll instead of wrapping, which together with the fixed-width font keeps text
    // laid out in columns aligned.
    m_detalle->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fijo = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's own fixed font is second in the list, for machines without the first one.
    fijo.setFamilies({QStringLiteral("Courier New"), fijo.family()});
    m_detalle->setFont(fijo);
    layout->addWidget(m_detalle, 1);
    auto *navegador = new QHBoxLayout;
    const char *const textos[] = {"Primero", "Anterior", "Siguiente", "Último"};
    const char *const nombres[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        m_navegador[i] = new QPushButton(QString::fromLatin1(nombres[i]), areaCliente());
        m_navegador[i]->setToolTip(QString::fromUtf8(textos[i]));
        // Push buttons in a dialog are auto-default in Qt, so without this Enter could press a
        // navigation button and change the entry.
        m_navegador[i]->setAutoDefault(false);
        navegador->addWidget(m_navegador[i]);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // pressed. The boxes are not bound to the data set, so each move has to be followed by
        // muestra().
        connect(m_navegador[i], &QPushButton::clicked, this, [this, i] {
            switch (i) {
            case 0:
                m_bitacora.first();
                break;
            case 1:
                m_bitacora.prior();
                break;
            case 2:
                m_bitacora.next();
                break;
            default:
                m_bitacora.last();
                break;
            }
            muestra();
        });
    }
    navegador->addStretch(1);
    layout->addLayout(navegador);
    // With read-only boxes there is nothing to cancel.
    cancelar()->hide();
    resize(520, 440);
    muestra();
}

// Returns null for a field the dialog does not have, such as CB_CODIGO in the system log's
// version; callers have to check.
QLineEdit *BaseEditBitacora::campo(const QString &nombre) const
{
    for (const auto &[campo, caja] : m_campos) {
        if (campo == nombre) {
            return caja;
        }
    }
    return nullptr;
}

// Copies the current record into the boxes and sets the navigation buttons. A closed or empty data
// set, or a field it lacks, leaves the box blank and clears what was shown before.
void BaseEditBitacora::muestra()
{
    for (const auto &[campo, caja] : m_campos) {
        const Field *f = m_bitacora.isActive() ? m_bitacora.findField(campo) : nullptr;
        caja->setText(f != nullptr && m_bitacora.recordCount() > 0 ? f->displayText() : QString());
    }
    const Field *datos = m_bitacora.isActive() ? m_bitacora.findField(QStringLiteral("BI_DATA")) : nullptr;
    m_detalle->setPlainText(datos != nullptr && m_bitacora.recordCount() > 0 ? datos->asString() : QString());
    // Record numbers start at 1, and 0 stands for no record. With three records, the first enables
    // only the two forward buttons, the second all four, the third only the two backward ones. A
    // single record or none disables all four.
    const int renglon = m_bitacora.recordCount() > 0 ? m_bitacora.recNo() : 0;
    m_navegador[0]->setEnabled(renglon > 1);
    m_navegador[1]->setEnabled(renglon > 1);
    m_navegador[2]->setEnabled(renglon > 0 && renglon < m_bitacora.recordCount());
    m_navegador[3]->setEnabled(renglon > 0 && renglon < m_bitacora.recordCount());
}

// The dialog is a local object and is destroyed on return. With no active window the parent is
// null and the dialog simply has no owner.
void muestraEditBitacora(BaseEditBitacora::Tipo tipo, ClientDataSet &bitacora)
{
    BaseEditBitacora dialogo(tipo, bitacora, QApplication::activeWindow());
    ejecutaModal(dialogo);
}

} // namespace cardo
