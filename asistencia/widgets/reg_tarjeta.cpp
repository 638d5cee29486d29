/*
 * Runs the daily card dialog over two data sets reached through the attendance module: the card
 * and its punches. The widgets are views on those sets; the handlers work on the sets inside a
 * guard that turns an Error into a message box, and habilita() then recomputes what may be
 * clicked. Changing the employee or the date goes through leeTarjeta(), which moves the module's
 * own employee and date before it reads the card again. OK sends the card and leaves the window
 * open, while closing cancels pending edits before the base dialog ends.
 */
#include "asistencia/widgets/reg_tarjeta.h"

#include "asistencia/dm_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/campos_lectura.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// UTF-8 bytes, so both uses go through QString::fromUtf8: the window title and the error boxes of
// rtProtegido().
const char *const kRegTarjetaCaption = "Tarjeta Diaria";

// A button's work: a failure is shown under the dialog's caption and goes no further.
template <class F> bool rtProtegido(const F &trabajo)
{
    // The result is true just when the work ran to its end; leeTarjeta() and grabaTarjeta() build
    // their own result on it.
    try {
        trabajo();
        return true;
    } catch (const SilentAbort &) {
        // The work was abandoned on purpose: no box is shown here and the caller sees false, as
        // with an error.
        return false;
    } catch (const Error &e) {
        dsDialogoError(QString::fromUtf8(kRegTarjetaCaption), e.message());
        return false;
    }
}

} // namespace

// The data sources stay unattached while the form is built, so the field widgets are bound by name
// first and get their values when the card set is attached near the end.
RegTarjeta::RegTarjeta(DmAsistencia &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_tarjeta(new DataSource(this))
    , m_fuenteChecadas(new DataSource(this))
{
    setObjectName(QStringLiteral("RegTarjeta"));
    setWindowTitle(QString::fromUtf8(kRegTarjetaCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *arriba = new QHBoxLayout();
    m_empleado = new QLineEdit(areaCliente());
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    // Nine digits fit in a 32-bit int, so the toInt() in leeTarjeta() cannot overflow on a number
    // this validator accepts.
    m_empleado->setValidator(new QIntValidator(1, 999999999, m_empleado));
    m_empleado->setMaximumWidth(110);
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("AU_FECHA"));
    arriba->addWidget(new QLabel(QStringLiteral("Empleado:"), areaCliente()));
    arriba->addWidget(m_empleado);
    arriba->addSpacing(12);
    arriba->addWidget(new QLabel(QStringLiteral("Fecha:"), areaCliente()));
    arriba->addWidget(m_fecha);
    arriba->addStretch(1);
    m_nueva = new QPushButton(QStringLiteral("&Nueva Tarjeta"), areaCliente());
    m_nueva->setObjectName(QStringLiteral("btnNuevaTarjeta"));
    m_borrar = new QPushButton(QStringLiteral("Borrar Tarjeta"), areaCliente());
    m_borrar->setObjectName(QStringLiteral("btnBorrarTarjeta"));
    arriba->addWidget(m_nueva);
    arriba->addWidget(m_borrar);
    vertical->addLayout(arriba);

    auto *horario = new QFormLayout();
    auto *codigo = new VelaDBEdit(areaCliente());
    codigo->setObjectName(QStringLiteral("HO_CODIGO"));
    codigo->setDataSource(m_tarjeta);
    codigo->setDataField(QStringLiteral("HO_CODIGO"));
    codigo->setMaximumWidth(110);
    horario->addRow(QStringLiteral("Horario:"), codigo);
    vertical->addLayout(horario);
    vertical->addWidget(creaCamposLectura(m_tarjeta,
                                          {{"AU_DIA_SEM", "Día:"},
                                           {"AU_STATUS", "Status:"},
                                           {"AU_TIPODIA", "Tipo de Día:"},
                                           {"AU_HORASCK", "Ordinarias:"},
                                           {"CB_TURNO", "Turno:"},
                                           {"US_CODIGO", "Modificó:"}},
                                          3, areaCliente()));

    auto *checadas = new QHBoxLayout();
    checadas->addWidget(new QLabel(QStringLiteral("Checadas:"), areaCliente()));
    checadas->addStretch(1);
    m_agregarChecada = new QPushButton(QStringLiteral("Agregar Checada"), areaCliente());
    m_agregarChecada->setObjectName(QStringLiteral("btnAgregarChecada"));
    m_entrada = new QToolButton(areaCliente());
    m_entrada->setObjectName(QStringLiteral("btnEntradaPuntual"));
    m_entrada->setText(QStringLiteral("E"));
    m_entrada->setToolTip(QStringLiteral("Agregar entrada puntual"));
    m_salida = new QToolButton(areaCliente());
    m_salida->setObjectName(QStringLiteral("btnSalidaPuntual"));
    m_salida->setText(QStringLiteral("S"));
    m_salida->setToolTip(QStringLiteral("Agregar salida puntual"));
    checadas->addWidget(m_agregarChecada);
    checadas->addWidget(m_entrada);
    checadas->addWidget(m_salida);
    vertical->addLayout(checadas);
    m_grid = new VelaDbGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridRenglones"));
    vertical->addWidget(m_grid, 1);
    resize(720, 520);

    // Both boxes are filled before their signals are connected, so this start does not run
    // leeTarjeta(); the first read is the explicit refresh further down.
    m_empleado->setText(QString::number(m_dm.empleadoRegTarjeta()));
    m_fecha->setValue(m_dm.fechaRegTarjeta());
    connect(m_empleado, &QLineEdit::editingFinished, this, [this] { leeTarjeta(); });
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] { leeTarjeta(); });
    connect(m_nueva, &QPushButton::clicked, this, [this] {
        rtProtegido([this] {
            VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
            // A day holds one card, so a new one is started just when the set has no row and no
            // insert is already open.
            if (tarjeta.isEmpty() && !tarjeta.isEditing()) {
                tarjeta.append();
            }
        });
        habilita();
    });
    connect(m_borrar, &QPushButton::clicked, this, [this] {
        rtProtegido([this] {
            VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
            // The return leaves the lambda and not the handler, so habilita() still runs after the
            // message.
            if (tarjeta.isEmpty()) {
                dsDialogoInformacion(windowTitle(), QStringLiteral("No hay datos para Borrar"));
                return;
            }
            tarjeta.borrar();
        });
        habilita();
    });
    connect(m_agregarChecada, &QPushButton::clicked, this, [this] { nuevaChecada(); });
    connect(m_entrada, &QToolButton::clicked, this, [this] { checadaPuntual(0); });
    connect(m_salida, &QToolButton::clicked, this, [this] { checadaPuntual(1); });
    // The card is read before the sets are attached, so the widgets first see loaded data. An
    // error while reading is shown and skips the attaching; habilita() runs in either case.
    rtProtegido([this] {
        m_dm.cdsAsisTarjeta().refrescar();
        m_tarjeta->setDataSet(&m_dm.cdsAsisTarjeta());
        m_fuenteChecadas->setDataSet(&m_dm.cdsChecadas());
        m_grid->setDataSet(&m_dm.cdsChecadas());
    });
    habilita();
}

// Pending means a row still open in edit or a posted change not yet sent, in the card or in its
// punches. The punches may not be open yet, so their change count is asked for after isActive().
bool RegTarjeta::hayCambios() const
{
    const VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    const VelaClientDataSet &checadas = m_dm.cdsChecadas();
    return tarjeta.isEditing() || tarjeta.changeCount() > 0 || checadas.isEditing() ||
           (checadas.isActive() && checadas.changeCount() > 0);
}

// Example: after "Nueva Tarjeta" the card is in edit, so New, Delete, the employee and the date
// are all disabled until the card is saved.
void RegTarjeta::habilita()
{
    const VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    // A card being inserted counts as present even before it is posted.
    const bool hay = tarjeta.isActive() && (!tarjeta.isEmpty() || tarjeta.isEditing());
    m_nueva->setEnabled(tarjeta.isActive() && tarjeta.isEmpty() && !tarjeta.isEditing());
    m_borrar->setEnabled(hay && !hayCambios());
    m_empleado->setEnabled(!hayCambios());
    m_fecha->setEnabled(!hayCambios());
}

bool RegTarjeta::leeTarjeta()
{
    const int numero = m_empleado->text().toInt();
    const DateTime dia = m_fecha->value();
    // Empty text converts to 0 and a blank date has 0 days, and both are ignored. The same
    // employee and date with the card already open is ignored too, since editingFinished also
    // fires when the box just loses focus.
    if (numero <= 0 || dia.days() == 0 ||
        (numero == m_dm.empleadoRegTarjeta() && dia == m_dm.fechaRegTarjeta() &&
         m_dm.cdsAsisTarjeta().isActive())) {
        return false;
    }
    // The boxes are disabled by habilita(), which runs after the dialog's own actions, so text
    // typed straight into a bound field may leave them enabled. This check then puts back the
    // module's employee and date and keeps the typed card.
    if (hayCambios()) {
        m_empleado->setText(QString::number(m_dm.empleadoRegTarjeta()));
        m_fecha->setValue(m_dm.fechaRegTarjeta());
        return false;
    }
    // refrescar() takes no key, so the module must hold the new employee and date before the card
    // is read.
    m_dm.setEmpleadoRegTarjeta(numero);
    m_dm.setFechaRegTarjeta(dia);
    const bool ok = rtProtegido([this] {
        // Lives inside the lambda, so it is destroyed before rtProtegido() shows an error box.
        const CursorEspera espera;
        m_dm.cdsAsisTarjeta().refrescar();
    });
    habilita();
    return ok;
}

bool RegTarjeta::grabaTarjeta()
{
    const bool ok = rtProtegido([this] {
        const CursorEspera espera;
        m_dm.cdsAsisTarjeta().enviar();
    });
    habilita();
    // A send that ends without an exception can still leave rows pending, so both conditions are
    // needed.
    return ok && !hayCambios();
}

void RegTarjeta::nuevaChecada()
{
    // A punch still being typed in its cell is written first.
    m_grid->terminaEdicionCelda();
    rtProtegido([this] {
        VelaClientDataSet &checadas = m_dm.cdsChecadas();
        // An open punch row is posted first, so append() starts the new row from a set that is not
        // in edit.
        if (checadas.isEditing()) {
            checadas.post();
        }
        checadas.append();
    });
    // The punch is typed into the new row, never over the one the grid was on.
    m_grid->irAlRenglonActual(QStringLiteral("CH_H_REAL"));
    // The button that was clicked may hold the focus; the next keys must reach the punch cell.
    m_grid->setFocus();
    habilita();
}

// The type is 0 for a punctual entry and 1 for a punctual exit, as the two buttons pass it.
void RegTarjeta::checadaPuntual(int tipo)
{
    rtProtegido([this, tipo] {
        VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
        // The card being typed has its schedule too.
        const QString horario = tarjeta.isActive() && (!tarjeta.isEmpty() || tarjeta.isEditing())
                                    ? tarjeta.field(QStringLiteral("HO_CODIGO")).asString()
                                    : QString();
        // Carries the punch when getChecadaPuntual() returns true and the refusal text when it
        // returns false. The schedule passed is empty when there is no card.
        QString checada;
        if (!m_dm.getChecadaPuntual(horario, tipo, checada)) {
            dsDialogoError(windowTitle(), checada);
            return;
        }
        m_dm.registrarTarjetaPuntual(checada);
    });
    habilita();
}

void RegTarjeta::accept()
{
    // OK saves and stays open for the next card.
    grabaTarjeta();
}

// Open edits are cancelled first, the punches before the card they belong to, and then the posted
// but unsent changes are dropped with cancelUpdates().
void RegTarjeta::reject()
{
    VelaClientDataSet &tarjeta = m_dm.cdsAsisTarjeta();
    VelaClientDataSet &checadas = m_dm.cdsChecadas();
    rtProtegido([&] {
        if (checadas.isEditing()) {
            checadas.cancel();
        }
        if (tarjeta.isEditing()) {
            tarjeta.cancel();
        }
        tarjeta.cancelUpdates();
        if (checadas.isActive()) {
            checadas.cancelUpdates();
        }
    });
    // The data sets belong to the module's side and go on after this dialog, so the grid and the
    // card source let go of them before the base class closes the window.
    m_grid->setDataSet(nullptr);
    m_tarjeta->setDataSet(nullptr);
    VelaDlgModal::reject();
}

} // namespace cardo
