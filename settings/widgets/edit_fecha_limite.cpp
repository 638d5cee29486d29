/*
 * Shows the limit date with a sentence on its last change, and lets a user with the right replace
 * it. The data comes through the callbacks in Fuentes, and each one is tested before it is called.
 * On showing, the date is loaded first and the right applied afterwards, so the right still rules
 * the buttons when loading fails. Accepting hands the date to setFechaLimite and closes the dialog
 * only on a true answer.
 */
#include "settings/widgets/edit_fecha_limite.h"

#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_text_box.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace cardo {

static const char *const kFechaLimiteCaption = "Fecha Límite De Cambios A Tarjetas";
static const char *const kFechaLimiteCambio = "%1 el Día %2 %3Por %4=%5";
static const char *const kFechaLimiteAutomatica =
    "Ajustada Automáticamente el Día %1 %2Por Cambio de Estatus de la %3";

EditFechaLimite::EditFechaLimite(Fuentes fuentes, QWidget *parent)
    : VelaDlgModal(parent)
    , m_fuentes(std::move(fuentes))
{
    setObjectName(QStringLiteral("EditFechaLimite"));
    setWindowTitle(QString::fromUtf8(kFechaLimiteCaption));
    auto *f = new QFormLayout(areaCliente());
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("FechaLimite"));
    auto *etiqueta = new QLabel(QStringLiteral("&Fecha Límite:"), areaCliente());
    etiqueta->setBuddy(m_fecha);
    f->addRow(etiqueta, m_fecha);
    m_descripcion = new VelaTextBox(areaCliente());
    m_descripcion->setObjectName(QStringLiteral("GL_DESCRIP"));
    m_descripcion->setMinimumSize(320, 48);
    m_descripcion->setWordWrap(true);
    f->addRow(QStringLiteral("Comentarios:"), m_descripcion);
    // A click must not run accept directly: alAceptar closes the dialog only after the date has
    // been stored.
    disconnect(ok(), &QPushButton::clicked, this, &VelaDlgModal::accept);
    connect(ok(), &QPushButton::clicked, this, [this] { alAceptar(); });
}

void EditFechaLimite::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; reloading then would overwrite a date still being edited.
    if (!event->spontaneous()) {
        try {
            muestraFechaLimite();
        } catch (const std::exception &error) {
            dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
        }
        aplicaDerechos();
    }
}

void EditFechaLimite::muestraFechaLimite()
{
    const OleVariant valores = m_fuentes.getFechaLimite ? m_fuentes.getFechaLimite() : OleVariant();
    // Gives an empty variant when the answer is no array or the index lies outside its bounds, so
    // a short answer is never read past its end.
    const auto elemento = [&valores](int i) {
        return valores.isArray() && i >= valores.lowBound(1) && i <= valores.highBound(1) ? valores.at(i)
                                                                                          : OleVariant();
    };
    const DateTime fecha = aaaammddAFecha(elemento(1).toString());
    if (fecha.isEmpty()) {
        // With no limit date there is no change to describe, so only a proposed date is set: today
        // from the callback, or else from the system clock.
        m_fecha->setValue(m_fuentes.hoy ? m_fuentes.hoy() : DateTime::fromQDate(QDate::currentDate()));
        return;
    }
    m_fecha->setValue(fecha);
    const int usuario = elemento(2).isEmpty() ? 0 : elemento(2).toInt();
    const QString cambio = elemento(3).isEmpty() ? QString() : dateToStr(elemento(3).toDateTime());
    const QString salto = QStringLiteral("\r\n");
    if (usuario != 0) {
        const QString nombre = m_fuentes.nombreUsuario ? m_fuentes.nombreUsuario(usuario) : QString();
        // One arg call fills all five places, so a percent sign inside a name is not taken for a
        // placeholder. User 7 ends the text with "Por 7=" and the name.
        m_descripcion->setValue(
            QString::fromUtf8(kFechaLimiteCambio)
                .arg(elemento(0).toString(), cambio, salto, QString::number(usuario), nombre));
    } else {
        m_descripcion->setValue(
            QString::fromUtf8(kFechaLimiteAutomatica).arg(cambio, salto, elemento(0).toString()));
    }
}

void EditFechaLimite::aplicaDerechos()
{
    // Without a rights callback the answer is false, and the dialog becomes a read-only view whose
    // one visible button of the two closes it.
    const bool puede = m_fuentes.tieneDerecho && m_fuentes.tieneDerecho(kDerechoFechaLimite, kBitFechaLimite);
    ok()->setVisible(puede);
    ok()->setEnabled(puede);
    m_fecha->setReadOnly(!puede);
    cancelar()->setText(puede ? QStringLiteral("&Cancelar") : QStringLiteral("&Salir"));
    cancelar()->setToolTip(puede ? QStringLiteral("Cancelar Cambios")
                                 : QStringLiteral("Cerrar Pantalla y Salir"));
}

void EditFechaLimite::alAceptar()
{
    if (!ok()->isEnabled()) {
        return;
    }
    bool grabada = false;
    try {
        // A missing callback, a false answer or an exception all leave grabada false, which keeps
        // the dialog open with the typed date.
        grabada = m_fuentes.setFechaLimite && m_fuentes.setFechaLimite(m_fecha->value());
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
    }
    if (grabada) {
        done(mrOk);
    }
}

} // namespace cardo
