/*
 * Settles an employee's vacation balance by writing an adjustment into the current cdsHisVacacion
 * record. The chosen option sets the date in the record, the balances are asked for again and kept
 * in m_gozo, m_pago and m_prima, and accept writes those amounts, less what the user typed when
 * editing. m_puedeCerrar ties the exits together: until a send succeeds or the user confirms
 * leaving, closing the window goes through the question in reject.
 */
#include "recursos/widgets/salda_vacaciones.h"

#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/vacaciones.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kSaldaCaption = "Saldar Vacaciones";
const char *const kSaldaPregunta =
    "Al cancelar los cambios, quedará aún un saldo pendiente de vacaciones \r\n¿Esta "
    "seguro que desea salir del proceso?";

// Reads a date of the employee. A missing or closed data set, an unknown field and a null value
// all give an empty DateTime, so callers need no checks of their own.
DateTime saldaFechaEmpleado(DmRecursos &dm, const char *campo)
{
    const VelaClientDataSet *e = dm.cdsDatosEmpleado();
    const Field *f = e != nullptr && e->isActive() ? e->findField(QString::fromLatin1(campo)) : nullptr;
    return f != nullptr && !f->isNull() ? f->asDateTime() : DateTime();
}

} // namespace

SaldaVacaciones::SaldaVacaciones(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("SaldaVacaciones"));
    setWindowTitle(QString::fromUtf8(kSaldaCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    m_saldaReingreso = new QRadioButton(QStringLiteral("Saldar en Cero"), areaCliente());
    m_saldaReingreso->setObjectName(QStringLiteral("SaldaReingreso"));
    m_saldaBaja = new QRadioButton(QStringLiteral("Saldar a la Baja"), areaCliente());
    m_saldaBaja->setObjectName(QStringLiteral("SaldaBaja"));
    m_editaSaldo = new QRadioButton(QStringLiteral("Editar Saldo al Reingreso"), areaCliente());
    m_editaSaldo->setObjectName(QStringLiteral("EditaSaldo"));
    for (QRadioButton *r : {m_saldaReingreso, m_saldaBaja, m_editaSaldo}) {
        vertical->addWidget(r);
        // clicked answers the user and not setChecked, so the reset in showEvent does not run
        // opcionClick and leaves the record alone.
        connect(r, &QRadioButton::clicked, this, enSlot(this, [this] { opcionClick(); }));
    }
    m_saldos = new QGroupBox(QStringLiteral("Saldo al Reingreso"), areaCliente());
    m_saldos->setObjectName(QStringLiteral("gbSaldos"));
    auto *forma = new QFormLayout(m_saldos);
    const auto caja = [this](const char *nombre) {
        auto *c = new VelaTextBox(m_saldos);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    m_saldoGozo = caja("ZSaldoGozo");
    m_saldoPago = caja("ZSaldoPago");
    m_saldoPrima = caja("ZSaldoPrima");
    forma->addRow(QStringLiteral("Gozo:"), m_saldoGozo);
    forma->addRow(QStringLiteral("Pago:"), m_saldoPago);
    forma->addRow(QStringLiteral("Prima:"), m_saldoPrima);
    vertical->addWidget(m_saldos);
    auto *edicion = new QFormLayout();
    const auto numero = [this, edicion](const char *nombre, const char *etiqueta) {
        auto *n = new VelaNumero(areaCliente());
        n->setObjectName(QString::fromLatin1(nombre));
        auto *l = new QLabel(QString::fromUtf8(etiqueta), areaCliente());
        edicion->addRow(l, n);
        // The label is kept next to its number so that habilitaEdicion greys both.
        m_edicion.push_back(n);
        m_edicion.push_back(l);
        return n;
    };
    m_derechoPago = numero("DerechoPago", "Por Pagar:");
    m_derechoGozo = numero("DerechoGozo", "Por Gozar:");
    m_derechoPrima = numero("DerechoPrima", "Prima Vacacional:");
    vertical->addLayout(edicion);
    resize(360, 360);
}

// Since setChecked does not run opcionClick, the balances and the enabling are refreshed here by
// hand, after the option and the typed amounts are reset.
void SaldaVacaciones::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Every use starts again, whatever the last one left.
    m_puedeCerrar = false;
    m_saldaReingreso->setChecked(true);
    for (VelaNumero *n : {m_derechoPago, m_derechoGozo, m_derechoPrima}) {
        n->setValue(0);
    }
    m_saldos->setTitle(QStringLiteral("Saldo al Reingreso"));
    muestraSaldos();
    habilitaEdicion();
}

// The members are cleared before the call that fills them by reference, so amounts from the
// previous option cannot linger. The boxes show formatted text, 12.5 as 12.50, while accept uses
// the members and does not read the text back.
void SaldaVacaciones::muestraSaldos()
{
    m_gozo = Currency();
    m_pago = Currency();
    m_prima = Currency();
    VacacionesRecursos::setSaldosVacaciones(m_dm, false, m_gozo, m_pago, m_prima);
    const QString formato = QStringLiteral("#,0.00");
    m_saldoGozo->setValue(formatFloat(formato, m_gozo.toDouble()));
    m_saldoPago->setValue(formatFloat(formato, m_pago.toDouble()));
    m_saldoPrima->setValue(formatFloat(formato, m_prima.toDouble()));
}

void SaldaVacaciones::habilitaEdicion()
{
    for (QWidget *w : m_edicion) {
        w->setEnabled(m_editaSaldo->isChecked());
    }
}

// The record is put in edit first because a field cannot be set otherwise. The date goes in before
// muestraSaldos, whose balance call receives the data module and no date.
void SaldaVacaciones::opcionClick()
{
    VelaClientDataSet &d = m_dm.cdsHisVacacion();
    if (d.isActive() && !d.isEditing()) {
        d.edit();
    }
    const bool baja = m_saldaBaja->isChecked();
    if (d.isActive()) {
        d.field(QStringLiteral("VA_FEC_INI"))
            .setAsDateTime(saldaFechaEmpleado(m_dm, baja ? "CB_FEC_BAJ" : "CB_FEC_ING"));
    }
    m_saldos->setTitle(baja ? QStringLiteral("Saldo a la Baja") : QStringLiteral("Saldo al Reingreso"));
    muestraSaldos();
    habilitaEdicion();
}

// Writes the adjustment, sends it and closes only when nothing is left pending. An exception on
// the way skips the closing, so the dialog stays open.
void SaldaVacaciones::accept()
{
    atrapaError(windowTitle(), [this] {
        VelaClientDataSet &d = m_dm.cdsHisVacacion();
        if (!d.isActive()) {
            return;
        }
        // After a failed send the record is already posted, so a second OK has to open it for edit
        // again.
        if (!d.isEditing()) {
            d.edit();
        }
        const DateTime ingreso = saldaFechaEmpleado(m_dm, "CB_FEC_ING");
        // Both dates become the hiring date, also after "Saldar a la Baja", where opcionClick had
        // put the leaving date. That option differs in the balances already held in the members.
        d.field(QStringLiteral("VA_FEC_INI")).setAsDateTime(ingreso);
        d.field(QStringLiteral("VA_FEC_FIN")).setAsDateTime(ingreso);
        Currency gozo = m_gozo;
        Currency pago = m_pago;
        Currency prima = m_prima;
        // The typed amount is what should remain. With a balance of 12 and 5 typed in "Por Gozar",
        // VA_GOZO gets 12 - 5 = 7; the other two options write the full 12.
        if (m_editaSaldo->isChecked()) {
            gozo = gozo - Currency::fromDouble(m_derechoGozo->value());
            pago = pago - Currency::fromDouble(m_derechoPago->value());
            prima = prima - Currency::fromDouble(m_derechoPrima->value());
        }
        d.field(QStringLiteral("VA_GOZO")).setAsCurrency(gozo);
        d.field(QStringLiteral("VA_PAGO")).setAsCurrency(pago);
        d.field(QStringLiteral("VA_P_PRIMA")).setAsCurrency(prima);
        d.field(QStringLiteral("VA_COMENTA")).setAsString(QStringLiteral(" AJUSTE DE SALDO AL REINGRESO"));
        d.field(QStringLiteral("VA_AJUSTE")).setAsString(QStringLiteral("S"));
        // Amounts and payroll references are zeroed where the field exists; findField gives null
        // for an absent one and it is skipped.
        for (const char *cero : {"CB_SALARIO", "VA_MONTO", "VA_SEVEN", "VA_PRIMA", "VA_TOTAL"}) {
            if (Field *f = d.findField(QString::fromLatin1(cero))) {
                f->setAsFloat(0);
            }
        }
        for (const char *cero : {"VA_NOMYEAR", "VA_NOMTIPO", "VA_NOMNUME"}) {
            if (Field *f = d.findField(QString::fromLatin1(cero))) {
                f->setAsInteger(0);
            }
        }
        d.field(QStringLiteral("VA_GLOBAL")).setAsString(QStringLiteral("N"));
        d.post();
        d.enviar();
        // A change count of zero after the send means that no row is still waiting. Otherwise
        // m_puedeCerrar stays false and leaving asks the question.
        if (d.changeCount() == 0) {
            m_puedeCerrar = true;
            VelaDlgModal::accept();
        }
    });
}

// After a yes, the open edit is cancelled first and then cancelUpdates drops the changes already
// posted but not sent, such as those of a failed accept. A no leaves the dialog and the record as
// they are.
void SaldaVacaciones::reject()
{
    if (m_puedeCerrar) {
        VelaDlgModal::reject();
        return;
    }
    if (!dialogoConfirma(windowTitle(), QString::fromUtf8(kSaldaPregunta), 0, MsgDlgBtn::mbNo)) {
        return;
    }
    VelaClientDataSet &d = m_dm.cdsHisVacacion();
    if (d.isActive()) {
        if (d.isEditing()) {
            d.cancel();
        }
        d.cancelUpdates();
    }
    // Set before the base closes the dialog, so a close event from here on passes closeEvent
    // without asking again.
    m_puedeCerrar = true;
    VelaDlgModal::reject();
}

void SaldaVacaciones::closeEvent(QCloseEvent *event)
{
    // The frame closes as Cancel does: with its question.
    if (!m_puedeCerrar) {
        // The event is refused because reject does the closing itself if the user confirms.
        event->ignore();
        reject();
        return;
    }
    VelaDlgModal::closeEvent(event);
}

// True when the adjustment was sent and the dialog accepted; leaving through the question gives
// false.
bool abreSaldaVacaciones(DmRecursos &dm)
{
    return abreFormaEmpleado<SaldaVacaciones>(dm) == mrOk;
}

} // namespace cardo
