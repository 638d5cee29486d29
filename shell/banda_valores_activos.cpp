/*
 * Shows the session's active employee, payroll period, year and dates in a band and three status
 * bar groups, and lets the user change several of them. A choice of employee, period or year runs
 * inside protege, sets the value in m_cliente, is read back from there into the labels, and ends
 * in avisa, which tells the rest of the program. Methods starting with carga or muestra fill
 * controls without notifying, those starting with cambia also notify. muestraStatusPeriodo and
 * ajustaAncho share m_tempRangoFechas, which holds the period's range for when its label has no
 * room.
 */
#include "shell/banda_valores_activos.h"

#include "ui/core/control_glyphs.h"

#include "foundation/date_utils.h"
#include "foundation/datos_periodo.h"
#include "foundation/vela_params.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/widgets/vela_dialogo.h"
#include "server_api/login/api_cliente_login.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "settings/widgets/edit_fecha_limite.h"
#include "shell/forma_consulta.h"
#include "catalogos/navegacion_catalogos.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/search/state_combo_box.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <QPointer>

namespace cardo {

namespace {

const QString kBandaHintNavegacion = QStringLiteral("Filtro de Navegación");
const QString kBandaNavegacionTodos = QStringLiteral("Navegación: Todos");
const QString kBandaNavegacionNuevo = QStringLiteral("Nuevo...");
const QString kBandaHintFechaLimite = QStringLiteral("Editar Fecha Límite de Cambios a Tarjetas");
const QString kBandaTimbradoSinTimbrar = QStringLiteral("Sin timbrar");
const QString kBandaTimbradoParcial = QStringLiteral("Timbrada Parcial %1/%2");
const QString kBandaTimbradoTimbrada = QStringLiteral("Timbrada ");
const QString kBandaTimbradoPendiente =
    QStringLiteral("Timbrado pendiente ( existen %1 recibos que ocupan intentar timbrarse de nuevo )");
const QString kBandaTimbradoCancelacion =
    QStringLiteral("Cancelación pendiente ( existen %1 recibos que ocupan intentar cancelarse de nuevo )");
const QString kBandaTimbradoNoAplica = QStringLiteral("No Aplica");
const QString kBandaTimbradoPruebas = QStringLiteral("Timbrado Pruebas %1/%2");
const QString kBandaHintEmpleado = QStringLiteral("Empleado Default en el Sistema");
const QString kBandaNomina = QStringLiteral("Nómina:");
const QString kBandaHintTipo = QStringLiteral("Tipo de Nómina Activo");
const QString kBandaHintNumero = QStringLiteral("Número  de Nómina Activo");
const QString kBandaEmpleadoPanel = QStringLiteral("Empleado: ");
const QString kBandaError = QStringLiteral("Error");
const QString kBandaAviso = QStringLiteral("Aviso");
const QString kBandaEmpleadoNoEncontrado = QStringLiteral("! Empleado no encontrado !");
const QString kBandaPeriodoNoExiste = QStringLiteral("! No Existe El Período De Nómina !");
const QString kBandaSinPeriodos = QStringLiteral("No Se Ha Definido Ningún Período ");
const QString kBandaSinDefinir = QStringLiteral(" Sin Definir ");
const QString kBandaPeriodos = QStringLiteral("Períodos ");
const QString kBandaNoDefinidos = QStringLiteral(" No Han Sido Definidos");
const QString kBandaAl = QStringLiteral(" al ");
const QString kBandaPreNomina = QStringLiteral("Calcular Pre-Nómina");
const QString kBandaAnio = QStringLiteral("Año:");
const QString kBandaAtras = QStringLiteral("Atrás");
const QString kBandaHintAtras = QStringLiteral("Ir al año anterior");
const QString kBandaAdelante = QStringLiteral("Adelante");
const QString kBandaHintAdelante = QStringLiteral("Ir al siguiente año");
const QString kBandaHintAnio = QStringLiteral("Año activo del Sistema");
const QString kBandaFechaSistema = QStringLiteral("Fecha Sistema:");
const QString kBandaLimite = QStringLiteral("Límite ajuste a tarjetas:");
const QString kBandaEditarFecha = QStringLiteral("...");

// Form numbers: the first is opened by a double click on the status mark, the second only serves
// to find the index of the right that allows a new condition.
constexpr int kBandaFormaHisKardex = 14;
constexpr int kBandaFormaCatCondiciones = 71;
constexpr int kBandaMaxRenglonesNavegacion = 12;
// Numbers of two settings read from m_global: the first, when true, hides the limit date group,
// the second is the date shown in it.
constexpr int kBandaGlobalSinBloqueo = 187;
constexpr int kBandaGlobalFechaLimite = 182;

// The stamping texts searched, by picture index (0 has no text), and the colour of each picture.
const char *const kBandaTextosTimbrado[] = {
    "",          "Pendiente",          "Timbrada Parcial",
    "Timbrada",  "Timbrado pendiente", "Cancelación pendiente",
    "No Aplica", "Pruebas pendiente",
};
// The pictures are drawn as a coloured tile with a sign.
struct BandaImagenTimbrado
{
    const char *color;
    const char *signo;
};
// Runs parallel to kBandaTextosTimbrado: imagenTimbrado finds a position there and muestraTimbrado
// uses it here without a range check, so both arrays need the same length and order. A null
// colour, as in entry 0, means no tile.
const BandaImagenTimbrado kBandaImagenesTimbrado[] = {
    {nullptr, ""},    {"#9a9a9a", "…"}, {"#1e6fd9", "½"}, {"#2e8b57", "✓"},
    {"#e67e22", "↻"}, {"#c0392b", "✗"}, {"#7f8c8d", "–"}, {"#8e44ad", "P"},
};

// The status captions of an employee and their picture; the picture is drawn as a coloured mark.
struct BandaStatusEmpleado
{
    const char *caption;
    const char *color;
};
const BandaStatusEmpleado kBandaStatusEmpleado[] = {
    {"Activo", "#2e8b57"},
    {"Reingreso", "#1e6fd9"},
    {"Baja", "#c0392b"},
    {"Antes ingreso", "#b8860b"},
};

QLabel *bandaEtiqueta(const QString &texto, QWidget *parent, const char *nombre = nullptr)
{
    auto *label = new QLabel(texto, parent);
    if (nombre != nullptr) {
        label->setObjectName(QString::fromLatin1(nombre));
    }
    return label;
}

QToolButton *bandaBoton(const QString &texto, const QString &hint, QWidget *parent, const char *nombre)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setText(texto);
    boton->setToolTip(hint);
    boton->setAutoRaise(true);
    return boton;
}

} // namespace

BandaValoresActivos::BandaValoresActivos(DmCliente &cliente, DmGlobal &global, Servicios servicios,
                                         QWidget *parent)
    : QWidget(parent)
    , m_cliente(cliente)
    , m_global(global)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("DevEx_BandaValActivos"));
    // A plain child widget does not paint its background by itself; without this the Window colour
    // set below would not show.
    setAutoFillBackground(true);
    QPalette banda = palette();
    banda.setColor(QPalette::Window, QColor(237, 230, 249));
    setPalette(banda);
    creaBanda();
    creaBarras();
    if (m_servicios.navegacion != nullptr) {
        // A condition saved in its dialog shows in the navigation list at once.
        m_servicios.navegacion->alCambiarCondiciones = [banda = QPointer<BandaValoresActivos>(this)] {
            // The navigation object may call this after the band is gone; the QPointer is then
            // null and nothing happens.
            if (banda) {
                banda->refrescaNavegacionInfo();
            }
        };
    }
}

// Asks the caller for the action of each command name and puts a button for it beside its combo. A
// name that yields null gets no button. The button takes its text, icon, enabled state and click
// from the action. The band's layout must exist, and each call inserts a new set of buttons.
void BandaValoresActivos::colocaBotonesAcciones(const std::function<QAction *(const char *accion)> &accion)
{
    auto *fila = qobject_cast<QHBoxLayout *>(layout());
    if (fila == nullptr) {
        return;
    }
    struct Boton
    {
        const char *nombre;
        const char *accion;
        QStyle::StandardPixmap imagen;
    };
    const auto coloca = [&](QWidget *despuesDe, std::initializer_list<Boton> botones) {
        // The first button goes right after the combo and each insertion moves the position on:
        // with the employee combo at 1, the buttons land at 2, 3, 4 and so on. A skipped action
        // leaves no gap.
        int posicion = fila->indexOf(despuesDe) + 1;
        for (const Boton &b : botones) {
            QAction *a = accion(b.accion);
            if (a == nullptr) {
                continue;
            }
            // An icon the action already has is kept. A new one is set on the action itself, so
            // other places that show the action get it too; SP_CustomBase serves as the mark for
            // the drawn magnifier.
            if (a->icon().isNull()) {
                a->setIcon(b.imagen == QStyle::SP_CustomBase ? QIcon(glyphLupa())
                                                             : style()->standardIcon(b.imagen));
            }
            auto *boton = new QToolButton(this);
            boton->setObjectName(QString::fromLatin1(b.nombre));
            boton->setAutoRaise(true);
            boton->setDefaultAction(a);
            fila->insertWidget(posicion++, boton);
        }
    };
    coloca(m_empleadoNumero, {{"btnBuscarEmp_DevEx", "_E_BuscarEmpleado", QStyle::SP_CustomBase},
                              {"btnEmplPrimero_DevEx", "_Emp_Primero", QStyle::SP_MediaSkipBackward},
                              {"btnEmpAnterior_DevEx", "_Emp_Anterior", QStyle::SP_MediaSeekBackward},
                              {"btnEmpSiguiente_DevEx", "_Emp_Siguiente", QStyle::SP_MediaSeekForward},
                              {"btnEmpUltimo_DevEx", "_Emp_Ultimo", QStyle::SP_MediaSkipForward}});
    coloca(m_periodoNumero, {{"PeriodoPrimero_DevEx", "_Per_Primero", QStyle::SP_MediaSkipBackward},
                             {"PeriodoAnterior_DevEx", "_Per_Anterior", QStyle::SP_MediaSeekBackward},
                             {"PeriodoSiguiente_DevEx", "_Per_Siguiente", QStyle::SP_MediaSeekForward},
                             {"PeriodoUltimo_DevEx", "_Per_Ultimo", QStyle::SP_MediaSkipForward}});
}

void BandaValoresActivos::creaBanda()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(6);

    m_navegacion = new StateComboBox(this);
    m_navegacion->setObjectName(QStringLiteral("NavegacionCB_DevEx"));
    m_navegacion->setLista({QStringLiteral("0=Todos")});
    m_navegacion->setToolTip(kBandaHintNavegacion);
    m_navegacion->setMaxVisibleItems(kBandaMaxRenglonesNavegacion);
    m_navegacion->setMinimumWidth(110);
    m_navegacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes only from the user's choice, so the setCurrentIndex of llenaNavegacionCB
    // does not start navegacionSelect again.
    connect(m_navegacion, &QComboBox::activated, this,
            [this](int i) { protege([this, i] { navegacionSelect(i); }); });
    layout->addWidget(m_navegacion);

    m_empleadoNumero = new StateComboBox(this);
    m_empleadoNumero->setObjectName(QStringLiteral("EmpleadoNumeroCB_DevEx"));
    m_empleadoNumero->setEditable(true);
    m_empleadoNumero->setToolTip(kBandaHintEmpleado);
    m_empleadoNumero->setMinimumWidth(90);
    if (m_empleadoNumero->lineEdit() != nullptr) {
        // Nine digits give at most 999999999, which still fits a 32-bit integer.
        m_empleadoNumero->lineEdit()->setMaxLength(9);
    }
    m_empleadoNumero->onLookUp = [this](bool &ok) { protege([&] { lookupEmpleado(ok); }); };
    layout->addWidget(m_empleadoNumero);

    m_imagenStatus = new QLabel(this);
    m_imagenStatus->setObjectName(QStringLiteral("ImagenStatus_DevEx"));
    m_imagenStatus->setFixedSize(23, 23);
    m_imagenStatus->installEventFilter(this);
    layout->addWidget(m_imagenStatus);

    m_empleadoNombre = bandaEtiqueta(QString(), this, "EmpleadoPrettyName_DevEx");
    QFont negrita = m_empleadoNombre->font();
    negrita.setBold(true);
    m_empleadoNombre->setFont(negrita);
    layout->addWidget(m_empleadoNombre);
    layout->addSpacing(18);

    layout->addWidget(bandaEtiqueta(kBandaNomina, this, "PeriodoTipoLBL_DevEx"));
    m_periodoTipo = new StateComboBox(this);
    m_periodoTipo->setObjectName(QStringLiteral("PeriodoTipoCB_DevEx2"));
    m_periodoTipo->esconderVacios = true;
    m_periodoTipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    m_periodoTipo->setToolTip(kBandaHintTipo);
    m_periodoTipo->onLookUp = [this](bool &ok) { protege([&] { lookupPeriodoTipo(ok); }); };
    layout->addWidget(m_periodoTipo);

    m_periodoNumero = new StateComboBox(this);
    m_periodoNumero->setObjectName(QStringLiteral("PeriodoNumeroCB_DevEx2"));
    m_periodoNumero->setEditable(true);
    m_periodoNumero->setToolTip(kBandaHintNumero);
    m_periodoNumero->setMinimumWidth(70);
    if (m_periodoNumero->lineEdit() != nullptr) {
        m_periodoNumero->lineEdit()->setMaxLength(9);
    }
    m_periodoNumero->onLookUp = [this](bool &ok) { protege([&] { lookupPeriodoNumero(ok); }); };
    layout->addWidget(m_periodoNumero);

    m_rangoFechas = bandaEtiqueta(QString(), this, "PanelRangoFechas");
    m_rangoFechas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_rangoFechas);
    m_periodoStatus = bandaEtiqueta(QString(), this, "PanelPeriodoStatus");
    layout->addWidget(m_periodoStatus);
    m_timbradoStatus = bandaEtiqueta(QString(), this, "TimbradoStatus_DevEx");
    m_timbradoStatus->setFixedSize(24, 24);
    m_timbradoStatus->setAlignment(Qt::AlignCenter);
    m_timbradoStatus->setProperty("imagen", 0);
    layout->addWidget(m_timbradoStatus);
    m_preNominaImagen = bandaEtiqueta(QStringLiteral("!"), this, "PreNominaStatus_DevEx");
    m_preNominaImagen->setFixedSize(16, 16);
    m_preNominaImagen->setAlignment(Qt::AlignCenter);
    m_preNominaImagen->setStyleSheet(
        QStringLiteral("background: #e9b200; color: white; border-radius: 8px; font-weight: bold;"));
    m_preNominaImagen->setToolTip(kBandaPreNomina);
    m_preNominaImagen->hide();
    layout->addWidget(m_preNominaImagen);
    m_preNomina = bandaEtiqueta(kBandaPreNomina, this, "PreNominaStatusLBL_DevEx");
    m_preNomina->setToolTip(kBandaPreNomina);
    QPalette amarillo = m_preNomina->palette();
    amarillo.setColor(QPalette::WindowText, QColor(233, 178, 0));
    m_preNomina->setPalette(amarillo);
    m_preNomina->hide();
    layout->addWidget(m_preNomina);
    layout->addStretch(1);
}

// Builds three groups without a parent, since they belong in the status bar and not in this band's
// layout; they get an owner when the window that takes them inserts them. Their minimum widths are
// only starting values, raised later when the text needs more.
void BandaValoresActivos::creaBarras()
{
    auto barra = [](const char *nombre) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(nombre));
        // The status bar squeezes its panels: these keep their size, the hint panel gives way.
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        return w;
    };
    m_barraAnio = barra("ToolBarStatusBarAnio");
    m_barraAnio->layout()->addWidget(bandaEtiqueta(kBandaAnio, m_barraAnio));
    m_yearBefore = bandaBoton(kBandaAtras, kBandaHintAtras, m_barraAnio, "btnYearBefore_DevEx");
    m_sistemaYear = new QLineEdit(m_barraAnio);
    m_sistemaYear->setObjectName(QStringLiteral("SistemaYear_DevEx"));
    m_sistemaYear->setToolTip(kBandaHintAnio);
    m_sistemaYear->setMaxLength(4);
    m_sistemaYear->setFixedWidth(
        QFontMetrics(m_sistemaYear->font()).horizontalAdvance(QStringLiteral("00000")) + 8);
    m_yearNext = bandaBoton(kBandaAdelante, kBandaHintAdelante, m_barraAnio, "btnYearNext_DevEx");
    m_barraAnio->layout()->addWidget(m_yearBefore);
    m_barraAnio->layout()->addWidget(m_sistemaYear);
    m_barraAnio->layout()->addWidget(m_yearNext);
    connect(m_yearBefore, &QToolButton::clicked, this, [this] {
        // While the flag is up, yearEditado ignores edits, so an arrow's change of year is not
        // taken for a typed one.
        m_cambiandoAnio = true;
        protege([this] { cambiaYearActivo(1); });
        m_cambiandoAnio = false;
    });
    connect(m_yearNext, &QToolButton::clicked, this, [this] {
        m_cambiandoAnio = true;
        protege([this] { cambiaYearActivo(2); });
        m_cambiandoAnio = false;
    });
    // textEdited reports typing only; the setText in cambiaYearActivo does not come back here.
    connect(m_sistemaYear, &QLineEdit::textEdited, this, &BandaValoresActivos::yearEditado);

    m_barraFechaSistema = barra("ToolBarStatusBarFechaSistema");
    m_barraFechaSistema->layout()->addWidget(bandaEtiqueta(kBandaFechaSistema, m_barraFechaSistema));
    m_fechaSistemaValor = bandaEtiqueta(QString(), m_barraFechaSistema, "dxStaticFechaSistemaValor");
    m_fechaSistemaDia = bandaEtiqueta(QString(), m_barraFechaSistema, "dxStaticSistemaFechaDia");
    m_barraFechaSistema->layout()->addWidget(m_fechaSistemaValor);
    m_barraFechaSistema->layout()->addWidget(m_fechaSistemaDia);

    m_barraFechaAsistencia = barra("ToolBarStatusBarFechaAsistencia");
    m_barraFechaAsistencia->layout()->addWidget(bandaEtiqueta(kBandaLimite, m_barraFechaAsistencia));
    m_fechaAsistenciaValor = bandaEtiqueta(QString(), m_barraFechaAsistencia, "dxStaticFechaAsistenciaValor");
    m_barraFechaAsistencia->layout()->addWidget(m_fechaAsistenciaValor);
    m_editarFecha = bandaBoton(kBandaEditarFecha, kBandaHintFechaLimite, m_barraFechaAsistencia,
                               "dxBarButtonEditarFecha");
    m_editarFecha->setEnabled(false);
    connect(m_editarFecha, &QToolButton::clicked, this, [this] { protege([this] { editaFechaLimite(); }); });
    m_barraFechaAsistencia->layout()->addWidget(m_editarFecha);
    m_barraFechaAsistencia->setMinimumWidth(250);
    m_barraFechaSistema->setMinimumWidth(107);
}

bool BandaValoresActivos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imagenStatus && event->type() == QEvent::MouseButtonDblClick) {
        if (m_servicios.abreFormaConsulta) {
            protege([this] { m_servicios.abreFormaConsulta(kBandaFormaHisKardex); });
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The one way out for notifications. For the employee it first records who is being announced and
// drops the pending mark, so code called back from cambioValorActivo already finds both up to
// date.
void BandaValoresActivos::avisa(TipoEstado tipo)
{
    if (tipo == TipoEstado::stEmpleado) {
        m_empleadoAvisado = m_cliente.empleado();
        m_empleadoPendiente = false;
    }
    if (m_servicios.cambioValorActivo) {
        m_servicios.cambioValorActivo(tipo);
    }
}

// Measures with the band's own font and keeps the last result. A new text or a new font, compared
// on each call, makes it measure again.
int BandaValoresActivos::anchoTexto(const QString &texto) const
{
    // The range of the period shown again is measured once.
    if (texto != m_anchoMedido.texto || font() != m_anchoMedido.fuente) {
        m_anchoMedido = {texto, font(), QFontMetrics(font()).horizontalAdvance(texto)};
    }
    return m_anchoMedido.ancho;
}

int BandaValoresActivos::anchoVentana() const
{
    if (m_anchoForzado > 0) {
        return m_anchoForzado;
    }
    return window() != nullptr ? window()->width() : width();
}

// Runs an action started by a control, so that ordinary failures do not escape into Qt's event
// loop. The logic_error handler must come first because that class derives from std::exception: it
// passes programming errors on, while the rest go to manejaExcepcion.
void BandaValoresActivos::protege(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &error) {
        if (m_servicios.manejaExcepcion) {
            m_servicios.manejaExcepcion(error);
        }
    }
}

// ---- Employee ----

void BandaValoresActivos::muestraEmpleadoActivo()
{
    // The band writes four status panels: 1 the employee, 2 the period, 3 the IMSS values, 4 the
    // navigation filter.
    if (m_servicios.setPanel) {
        m_servicios.setPanel(kBandaEmpleadoPanel + QString::number(m_cliente.empleado()), 1);
    }
    const InfoEmpleado info = m_cliente.getDatosEmpleadoActivo();
    m_empleadoNombre->setText(info.nombre);
    QString caption;
    QString hint;
    QColor color;
    m_cliente.getStatusEmpleado(info, caption, hint, color);
    for (const BandaStatusEmpleado &s : kBandaStatusEmpleado) {
        // The caption is compared as exact text with what getStatusEmpleado gives, so a caption
        // worded differently there needs the same change in the table.
        if (caption == QString::fromUtf8(s.caption)) {
            // A style sheet set again is parsed and applied again: the next employee of the same
            // status keeps it.
            const QString hoja =
                QStringLiteral("background: %1; border-radius: 11px;").arg(QString::fromLatin1(s.color));
            if (m_imagenStatus->styleSheet() != hoja) {
                m_imagenStatus->setStyleSheet(hoja);
            }
            m_imagenStatus->setToolTip(hint);
            m_imagenStatus->setProperty("status", caption);
        }
    }
}

// Fills the number combo and the employee's data from the client and tells nobody; the methods
// below differ in whether and when they notify.
void BandaValoresActivos::cargaEmpleadoActivos()
{
    m_empleadoNumero->setValorEntero(m_cliente.empleado());
    muestraEmpleadoActivo();
}

// Notifies in any case, even for the same employee, as refrescaEmpleado needs when the data
// changed under an unchanged number.
void BandaValoresActivos::cambiaEmpleadoActivos()
{
    cargaEmpleadoActivos();
    avisa(TipoEstado::stEmpleado);
}

// Notifies only when the active employee differs from the last one announced.
void BandaValoresActivos::avisaEmpleadoSiCambio()
{
    cargaEmpleadoActivos();
    if (m_cliente.empleado() != m_empleadoAvisado) {
        avisa(TipoEstado::stEmpleado);
    }
}

// Shows the employee now and leaves the notification for later. With 100 announced, moving to 101
// and 102 shows both but only marks the change; avisaEmpleadoPendiente then notifies once, for
// 102. Moving back to 100 clears the mark and nothing is sent.
void BandaValoresActivos::muestraEmpleadoPendiente()
{
    cargaEmpleadoActivos();
    m_empleadoPendiente = m_cliente.empleado() != m_empleadoAvisado;
}

void BandaValoresActivos::avisaEmpleadoPendiente()
{
    if (m_empleadoPendiente) {
        avisaEmpleadoSiCambio();
    }
}

void BandaValoresActivos::refrescaEmpleado()
{
    m_cliente.refrescaEmpleado();
    cambiaEmpleadoActivos();
}

// Leaves the number combo alone, because lookupEmpleado calls this when the number in it is the
// one just accepted.
void BandaValoresActivos::notificaEmpleadoActivo()
{
    muestraEmpleadoActivo();
    avisa(TipoEstado::stEmpleado);
}

void BandaValoresActivos::lookupEmpleado(bool &ok)
{
    bool encontrado = false;
    {
        // The wait cursor lives only in this block, so it is gone before the notification or the
        // error message.
        const CursorEspera espera(CursorEspera::Dibujo::Ahora);
        encontrado = m_cliente.setEmpleadoNumero(m_empleadoNumero->valorEntero());
    }
    if (encontrado) {
        notificaEmpleadoActivo();
    } else {
        dialogoInformacion(kBandaError, kBandaEmpleadoNoEncontrado, 0);
        ok = false;
    }
}

// ---- Payroll period ----

void BandaValoresActivos::inicializaTipoNomina()
{
    const int tipo = m_cliente.getDatosPeriodoActivo().tipo;
    m_periodoTipo->setEnabled(tipo >= 0);
    m_periodoTipo->cargaListaFija();
    m_periodoTipo->setLlave(QString::number(tipo));
    // The active type is missing from the list: the first one listed becomes active in the client
    // too, and the change is notified. When the type is found, nothing is notified.
    if (m_periodoTipo->currentIndex() < 0 && tipo >= 0 && m_periodoTipo->count() > 0) {
        m_periodoTipo->setCurrentIndex(0);
        m_cliente.setPeriodoTipo(qint16(m_periodoTipo->llave().toInt()));
        cambioPeriodoActivo();
    }
}

void BandaValoresActivos::cargaPeriodoActivos()
{
    m_periodoTipo->setLlave(QString::number(m_cliente.periodoTipo()));
    m_periodoNumero->setValorEntero(m_cliente.periodoNumero());
    muestraStatusPeriodo();
}

void BandaValoresActivos::cambiaPeriodoActivos()
{
    cargaPeriodoActivos();
    avisa(TipoEstado::stPeriodo);
}

// Unlike cambiaPeriodoActivos it does not write the type combo, since in lookupPeriodoTipo that
// combo is the source of the change.
void BandaValoresActivos::cambioPeriodoActivo()
{
    m_periodoNumero->setValorEntero(m_cliente.periodoNumero());
    muestraStatusPeriodo();
    avisa(TipoEstado::stPeriodo);
}

void BandaValoresActivos::reinitPeriodo()
{
    if (m_cliente.periodoNumero() == 0) {
        m_cliente.initActivosPeriodo();
    }
}

// Called with the type and number of a deleted period, and acts only if that was the active one.
// The next period is tried first and the previous one only if there is no next. The type is then
// set again from the combo, with 0 for a key that is not a number, before the band reads the
// result.
void BandaValoresActivos::buscaNuevoPeriodo(int iTipo, int iPeriodoBorrado)
{
    if (iTipo == m_cliente.periodoTipo() && iPeriodoBorrado == m_cliente.periodoNumero()) {
        if (!m_cliente.getPeriodoSiguiente()) {
            m_cliente.getPeriodoAnterior();
        }
        bool esNumero = false;
        const int tipo = m_periodoTipo->llave().toInt(&esNumero);
        m_cliente.setPeriodoTipo(qint16(esNumero ? tipo : 0));
        cambioPeriodoActivo();
    }
}

// The flag is left unnamed because a type is not rejected here: one without periods stays active
// with number 0, the band shows it as undefined and a message follows.
void BandaValoresActivos::lookupPeriodoTipo(bool &)
{
    {
        const CursorEspera espera(CursorEspera::Dibujo::Ahora);
        bool esNumero = false;
        const int tipo = m_periodoTipo->llave().toInt(&esNumero);
        m_cliente.setPeriodoTipo(qint16(esNumero ? tipo : 0));
    }
    cambioPeriodoActivo();
    if (m_cliente.getDatosPeriodoActivo().numero == 0) {
        dialogoInformacion(kBandaAviso, kBandaSinPeriodos + m_periodoTipo->currentText(), 0);
    }
}

void BandaValoresActivos::lookupPeriodoNumero(bool &ok)
{
    bool encontrado = false;
    {
        const CursorEspera espera(CursorEspera::Dibujo::Ahora);
        encontrado = m_cliente.setPeriodoNumero(m_periodoNumero->valorEntero());
    }
    if (encontrado) {
        muestraStatusPeriodo();
        avisa(TipoEstado::stPeriodo);
    } else {
        dialogoInformacion(kBandaError, kBandaPeriodoNoExiste, 0);
        ok = false;
    }
}

// Redraws everything that depends on the active period: panel 2, date range, status, stamping
// mark, pre-payroll notice and limit date. It reads the client and notifies nobody, so callers add
// the notification. The text of the range is also kept in m_tempRangoFechas, where the status
// tooltip or a later ajustaAncho finds it if the label is empty.
void BandaValoresActivos::muestraStatusPeriodo()
{
    const DatosPeriodo periodo = m_cliente.getDatosPeriodoActivo();
    if (m_servicios.setPanel) {
        m_servicios.setPanel(m_cliente.getPeriodoDescripcion(), 2);
    }
    m_preNomina->hide();
    m_preNominaImagen->hide();
    // Each label is given its final text once (both branches below give the status its text): a
    // period shown again leaves the band's texts as they were, with nothing to lay out anew.
    m_periodoStatus->setToolTip(QString());
    QString rango;
    const QString inicio = fechaCorta(periodo.inicio);
    if (!inicio.isEmpty() && inicio != QStringLiteral(" ")) {
        m_tempRangoFechas =
            QStringLiteral(" ") + inicio + kBandaAl + fechaCorta(periodo.fin) + QStringLiteral(" ");
        if (anchoVentana() > kAnchoMinimoVentana) {
            // setFixedWidth pins both limits, so both are released before a new text may take its
            // natural width.
            m_rangoFechas->setMinimumWidth(0);
            m_rangoFechas->setMaximumWidth(QWIDGETSIZE_MAX);
            if (anchoTexto(m_tempRangoFechas) >= kAnchoMaximoRango) {
                // A range too wide for the label shrinks it to one pixel; rango stays empty and
                // the dates go to the status tooltip.
                m_rangoFechas->setFixedWidth(1);
            } else {
                rango = m_tempRangoFechas;
            }
        }
    }
    m_rangoFechas->setText(rango);
    QPalette paleta = m_periodoStatus->palette();
    if (periodo.numero == 0) {
        paleta.setColor(QPalette::WindowText, Qt::red);
        m_periodoStatus->setPalette(paleta);
        m_periodoStatus->setText(kBandaSinDefinir);
        m_periodoStatus->setToolTip(kBandaPeriodos + m_periodoTipo->currentText() + kBandaNoDefinidos);
        m_timbradoStatus->setStyleSheet(QString());
        m_timbradoStatus->clear();
        m_timbradoStatus->setProperty("imagen", 0);
        m_timbradoStatus->setToolTip(QString());
    } else {
        // The status number picks the colour: up to 4 blue, 5 and 6 green, above that the band's
        // normal text colour. A status of 5 is thus green and 7 normal.
        const int status = int(periodo.status);
        if (status <= 4) {
            paleta.setColor(QPalette::WindowText, Qt::blue);
        } else if (status <= 6) {
            paleta.setColor(QPalette::WindowText, QColor(0, 128, 0));
        } else {
            paleta.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        }
        m_periodoStatus->setPalette(paleta);
        m_periodoStatus->setText(QStringLiteral(" ") + statusPeriodoTexto(periodo.status) +
                                 QStringLiteral(" "));
        // The conditions stop at the first false one, so a new period or a missing navigation
        // object never reaches the query.
        if (periodo.status != StatusPeriodo::spNueva && m_servicios.navegacion != nullptr &&
            m_servicios.navegacion->existeModificacionPreNomina()) {
            m_preNominaImagen->show();
            m_preNomina->show();
        }
        muestraTimbrado(periodo);
        // The label's text is already final here: an empty one sends the range to the tooltip, and
        // a shown one needs none.
        m_periodoStatus->setToolTip(m_rangoFechas->text().isEmpty() ? m_tempRangoFechas : QString());
    }
    // The settings are read again: what another user changed in them reaches this session.
    getFechaLimiteShell();
}

// Turns the stamping status into a picture index by way of its text: the fixed list gives the text
// and its position in kBandaTextosTimbrado is the index, so "Timbrada" gives 3. An unknown text
// gives 0, no picture.
int BandaValoresActivos::imagenTimbrado(StatusTimbrado timbrado, StatusPeriodo status)
{
    const QString texto = obtieneElemento(ListasFijas::lfStatusTimbrado, int(timbrado));
    int indice = -1;
    for (int i = 0; i < int(std::size(kBandaTextosTimbrado)); ++i) {
        if (texto == QString::fromUtf8(kBandaTextosTimbrado[i])) {
            indice = i;
            break;
        }
    }
    if (indice < 0) {
        return 0;
    }
    // A pending stamping shows no picture while the period's status number is 4 or less; from 5 on
    // it gets one. A stamping that does not apply gets none at any status.
    if ((timbrado == StatusTimbrado::estiPendiente && int(status) <= 4) ||
        timbrado == StatusTimbrado::estiNoAplica) {
        return 0;
    }
    if (timbrado == StatusTimbrado::estiTimbradoPruebasPendiente) {
        return 6;
    }
    return indice;
}

// Four of the texts need a period affected in part or in full and the stamped one needs it in
// full; without that the hint is empty. With 40 stamped and 10 pending the partial text ends in
// 40/50.
QString BandaValoresActivos::hintTimbrado(StatusTimbrado timbrado, StatusPeriodo status,
                                          const ConteosTimbrado &conteos)
{
    const bool afectada =
        status == StatusPeriodo::spAfectadaParcial || status == StatusPeriodo::spAfectadaTotal;
    // Added in 64 bits, so two large counts do not overflow.
    const qint64 total = qint64(conteos.timbradas) + conteos.pendientes;
    switch (timbrado) {
    case StatusTimbrado::estiPendiente:
        return afectada ? kBandaTimbradoSinTimbrar : QString();
    case StatusTimbrado::estiTimbradoParcial:
        return afectada ? kBandaTimbradoParcial.arg(conteos.timbradas).arg(total) : QString();
    case StatusTimbrado::estiTimbrado:
        return status == StatusPeriodo::spAfectadaTotal ? kBandaTimbradoTimbrada : QString();
    case StatusTimbrado::estiTimbradoPendiente:
        return afectada ? kBandaTimbradoPendiente.arg(conteos.timbradoPendientes) : QString();
    case StatusTimbrado::estiCancelacionPendiente:
        return afectada ? kBandaTimbradoCancelacion.arg(conteos.cancelacionPendiente) : QString();
    case StatusTimbrado::estiNoAplica:
        return kBandaTimbradoNoAplica;
    case StatusTimbrado::estiTimbradoPruebasPendiente:
        return kBandaTimbradoPruebas.arg(conteos.pruebasPendientes).arg(total);
    default:
        return QString();
    }
}

void BandaValoresActivos::muestraTimbrado(const DatosPeriodo &periodo)
{
    const int imagen = imagenTimbrado(periodo.statusTimbrado, periodo.status);
    const BandaImagenTimbrado &dibujo = kBandaImagenesTimbrado[imagen];
    m_timbradoStatus->setStyleSheet(dibujo.color == nullptr
                                        ? QString()
                                        : QStringLiteral("background: %1; color: white; border-radius: 4px; "
                                                         "font-weight: bold;")
                                              .arg(QString::fromLatin1(dibujo.color)));
    m_timbradoStatus->setText(QString::fromUtf8(dibujo.signo));
    m_timbradoStatus->setProperty("imagen", imagen);
    // Cleared before the counts are asked for: if there is no navigation object, or the query
    // throws, the hint of the previous period does not remain.
    m_timbradoStatus->setToolTip(QString());
    if (m_servicios.navegacion == nullptr) {
        return;
    }
    const ConteosTimbrado conteos = m_servicios.navegacion->conteosTimbrado(periodo);
    m_timbradoStatus->setToolTip(hintTimbrado(periodo.statusTimbrado, periodo.status, conteos));
}

// Moves the range between its label and m_tempRangoFechas as the window crosses
// kAnchoMinimoVentana. Narrow: the label is emptied and shrunk and the dates go to the status
// tooltip. Wide: they return to the label, and the stored copy is cleared so that further wide
// calls change nothing.
void BandaValoresActivos::ajustaAncho(int anchoVentanaActual)
{
    if (anchoVentanaActual <= kAnchoMinimoVentana) {
        // The label is read only when nothing is stored: on a second narrow call it is already
        // empty and would otherwise wipe the saved text.
        if (m_tempRangoFechas.trimmed().isEmpty()) {
            m_tempRangoFechas = m_rangoFechas->text();
        }
        if (!m_tempRangoFechas.trimmed().isEmpty()) {
            m_periodoStatus->setToolTip(m_tempRangoFechas);
        }
        m_rangoFechas->clear();
        m_rangoFechas->setFixedWidth(1);
    } else if (!m_tempRangoFechas.trimmed().isEmpty()) {
        const int ancho = anchoTexto(m_tempRangoFechas);
        m_rangoFechas->setMinimumWidth(0);
        m_rangoFechas->setMaximumWidth(QWIDGETSIZE_MAX);
        m_rangoFechas->setText(m_tempRangoFechas);
        m_tempRangoFechas.clear();
        // The label never gets narrower than kAnchoMaximoRango here; a text 20 pixels wider than
        // that gets its own width plus 5.
        m_rangoFechas->setFixedWidth(ancho >= kAnchoMaximoRango ? ancho + 5 : kAnchoMaximoRango);
        m_periodoStatus->setToolTip(QString());
    }
}

// ---- IMSS, system values, attendance ----

void BandaValoresActivos::muestraIMSSActivo()
{
    if (m_servicios.setPanel) {
        m_servicios.setPanel(m_cliente.getIMSSDescripcion(), 3);
    }
}

void BandaValoresActivos::cambiaIMSSActivos()
{
    muestraIMSSActivo();
    avisa(TipoEstado::stIMSS);
}

// The two notifications go first and the panel is written from the client after them, so it shows
// what the listeners left there.
void BandaValoresActivos::refrescaIMSSActivoPublico()
{
    avisa(TipoEstado::stIMSS);
    avisa(TipoEstado::stRazonSocial);
    if (m_servicios.setPanel) {
        m_servicios.setPanel(m_cliente.getIMSSDescripcion(), 3);
    }
}

void BandaValoresActivos::cargaSistemaActivos()
{
    m_sistemaYear->setText(QString::number(m_cliente.yearDefault()));
    m_fechaSistemaValor->setText(fechaCorta(m_cliente.fechaDefault()));
    muestraFechaSistema();
}

void BandaValoresActivos::muestraFechaSistema()
{
    m_fechaSistemaDia->setText(nombreDiaSemana(m_cliente.fechaDefault()));
    m_barraFechaSistema->setMinimumWidth(std::max(107, m_barraFechaSistema->sizeHint().width()));
}

void BandaValoresActivos::cambiaSistemaActivos()
{
    cargaSistemaActivos();
    avisa(TipoEstado::stSistema);
}

// Brings the year into the allowed range and says which arrows may stay enabled. One year above
// kAnioMaximo returns kAnioMaximo with adelante false; kAnioMaximo itself leaves both true, so the
// arrow is disabled when a step goes past the limit and not on reaching it.
int BandaValoresActivos::limitaAnio(int anio, bool &atras, bool &adelante)
{
    atras = true;
    adelante = true;
    if (anio > kAnioMaximo) {
        adelante = false;
        return kAnioMaximo;
    }
    if (anio < kAnioMinimo) {
        atras = false;
        return kAnioMinimo;
    }
    return anio;
}

void BandaValoresActivos::cambiaYearActivo(int modo)
{
    int anio = m_cliente.yearDefault();
    if (modo == 0) {
        bool esNumero = false;
        anio = m_sistemaYear->text().trimmed().toInt(&esNumero);
        if (!esNumero) {
            // Thrown before the client or a button has changed, so a text that is not a number
            // leaves the active year as it was.
            throw ConversionError(
                QStringLiteral("'%1' no es un valor entero válido").arg(m_sistemaYear->text()));
        }
    } else if (modo == 1) {
        --anio;
    } else {
        ++anio;
    }
    const CursorEspera espera(CursorEspera::Dibujo::Ahora);
    bool atras = true;
    bool adelante = true;
    anio = limitaAnio(anio, atras, adelante);
    m_yearBefore->setEnabled(atras);
    m_yearNext->setEnabled(adelante);
    // The year goes into the client before the rest, because the period and the date shown below
    // are read back from it. Listeners hear of the period first and of the system values last.
    m_cliente.setYearDefault(anio);
    m_sistemaYear->setText(QString::number(m_cliente.yearDefault()));
    cambioPeriodoActivo();
    muestraFechaSistema();
    avisa(TipoEstado::stSistema);
}

void BandaValoresActivos::yearEditado(const QString &texto)
{
    const bool abierta = m_servicios.empresaAbierta ? m_servicios.empresaAbierta() : true;
    // The year is taken at the fourth character: 202 waits, 2025 is applied at once.
    if (texto.trimmed().size() == 4 && abierta && !m_cambiandoAnio) {
        protege([this] { cambiaYearActivo(0); });
    }
}

void BandaValoresActivos::setAsistencia(DateTime fecha)
{
    // An empty date or the one already active causes no change and no notification;
    // asistenciaFechaValid below sets and notifies without this test.
    if (fecha != m_cliente.fechaAsistencia() && fecha != DateTime()) {
        m_cliente.setFechaAsistencia(fecha);
        avisa(TipoEstado::stFecha);
    }
}

void BandaValoresActivos::asistenciaFechaValid(DateTime fecha)
{
    m_cliente.setFechaAsistencia(fecha);
    avisa(TipoEstado::stFecha);
}

void BandaValoresActivos::setBloqueo()
{
    const bool abierta = m_servicios.empresaAbierta ? m_servicios.empresaAbierta() : false;
    // The setting is read only with a company open, as && stops at abierta. With none open the
    // group stays visible and its button disabled.
    m_barraFechaAsistencia->setVisible(!(abierta && m_global.getGlobalBooleano(kBandaGlobalSinBloqueo)));
    m_editarFecha->setEnabled(abierta);
}

// Gives the dialog its data as functions that hold references to global and cliente, so both must
// outlive the returned object.
EditFechaLimite::Fuentes BandaValoresActivos::fuentesFechaLimite(DmGlobal &global, DmCliente &cliente)
{
    EditFechaLimite::Fuentes fuentes;
    fuentes.getFechaLimite = [&global] { return global.getFechaLimite(); };
    fuentes.setFechaLimite = [&global](DateTime fecha) { return global.setFechaLimite(fecha); };
    fuentes.nombreUsuario = [&cliente](int usuario) {
        return usuario == cliente.usuario() ? cliente.getDatosUsuarioActivo().nombre : QString();
    };
    fuentes.tieneDerecho = [&cliente](int indice, int bit) {
        return cliente.derechos().tieneDerecho(indice, bit);
    };
    fuentes.hoy = [] { return DateTime::fromQDate(QDate::currentDate()); };
    return fuentes;
}

void BandaValoresActivos::editaFechaLimite()
{
    {
        EditFechaLimite dialogo(fuentesFechaLimite(m_global, m_cliente), window());
        ejecutaModal(dialogo);
    }
    // The settings are read again: the dialog saved the date, or another user did meanwhile.
    getFechaLimiteShell();
}

// Rebuilds the list with one row for each filter plus, where allowed, the row for a new condition
// at the end. m_codigosNavegacion gets one entry per row, so navegacionSelect can turn a row
// number into a code; the two must be rebuilt together.
void BandaValoresActivos::llenaNavegacionCB()
{
    std::vector<NavegacionCatalogos::ItemNavegacion> items;
    int indice = 0;
    if (m_servicios.navegacion != nullptr) {
        indice = m_servicios.navegacion->llenaNavegacion(items, m_servicios.navegacion->navegacion());
    } else {
        items.push_back({QStringLiteral("Todos"), QString()});
    }
    const int derechos = getFormaConsultaInfo(kBandaFormaCatCondiciones).indexDerechos;
    // Needs all three: the navigation object, its edit form opener and the right to add.
    // navegacionSelect relies on this flag when it calls the opener without testing it.
    m_ofreceNuevo = m_servicios.navegacion != nullptr && m_servicios.navegacion->abreFormaEdicionCondicion &&
                    m_cliente.derechos().tieneDerecho(derechos, kBitAlta);
    if (m_ofreceNuevo) {
        items.push_back({kBandaNavegacionNuevo, QString()});
    }
    QStringList lista;
    m_codigosNavegacion.clear();
    for (int i = 0; i < int(items.size()); ++i) {
        // The row number is the key: row 2 with text Activos becomes 2=Activos, and its code is at
        // position 2.
        lista << QStringLiteral("%1=%2").arg(i).arg(items[i].texto);
        m_codigosNavegacion.push_back(items[i].codigo);
    }
    m_navegacion->setLista(lista);
    m_navegacion->setCurrentIndex(indice);
    m_navegacion->setMaxVisibleItems(std::min(int(items.size()), kBandaMaxRenglonesNavegacion));
    if (m_servicios.setPanel) {
        m_servicios.setPanel(m_servicios.navegacion != nullptr
                                 ? m_servicios.navegacion->getNavegacionDescripcion()
                                 : kBandaNavegacionTodos,
                             4);
    }
}

void BandaValoresActivos::navegacionSelect(int i)
{
    // Before the list is filled there are no codes, so a choice of the initial row is ignored.
    if (i < 0 || i >= int(m_codigosNavegacion.size())) {
        return;
    }
    NavegacionCatalogos *navegacion = m_servicios.navegacion;
    if (i == 0) {
        if (m_servicios.setPanel) {
            m_servicios.setPanel(kBandaNavegacionTodos, 4);
        }
        if (navegacion != nullptr) {
            navegacion->setNavegacion(QString());
        }
    } else if (m_ofreceNuevo && i == int(m_codigosNavegacion.size()) - 1) {
        // This branch must come before the general one: the row has an empty code, which would
        // otherwise be set as the filter.
        navegacion->abreFormaEdicionCondicion();
        // The new condition, when it was saved, is the filter now; "Nuevo..." never stays chosen.
        llenaNavegacionCB();
    } else if (navegacion != nullptr) {
        navegacion->setNavegacion(m_codigosNavegacion[std::size_t(i)]);
        if (m_servicios.setPanel) {
            m_servicios.setPanel(navegacion->getNavegacionDescripcion(), 4);
        }
    }
    // Runs after the filter is set, whichever branch set it, so the client's employee navigator
    // starts again under the new one.
    m_cliente.initNavegadorEmpleado();
}

void BandaValoresActivos::getFechaLimiteShell()
{
    // Connects first, because muestraFechaLimite compares the version that m_global has after it.
    m_global.conectar();
    muestraFechaLimite();
}

void BandaValoresActivos::muestraFechaLimite()
{
    // The same version means the same settings, so the text and width already shown are kept.
    if (m_versionFechaLimite == m_global.version()) {
        return;
    }
    m_versionFechaLimite = m_global.version();
    m_fechaAsistenciaValor->setText(fechaCorta(m_global.getGlobalDate(kBandaGlobalFechaLimite)));
    m_barraFechaAsistencia->setMinimumWidth(std::max(250, m_barraFechaAsistencia->sizeHint().width()));
}

} // namespace cardo
