/*
 * Warns that an employee has a pending vacation balance and returns the user's choice to settle it
 * or not as a bool. The free function gets the window, fills it through muestra and runs it
 * modally, so the labels are always written before they are seen. The choice travels as the
 * dialog's result code.
 */
#include "recursos/widgets/show_adv_vaca_pendientes.h"

#include "foundation/date_utils.h"
#include "foundation/number_format.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/widgets/formas_empleado.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

// The module parameter is unnamed because nothing is read from it: the values shown arrive through
// muestra, and until then the data labels are empty.
ShowAdvVacaPendientes::ShowAdvVacaPendientes(DmRecursos &, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowAdvVacaPendientes"));
    setWindowTitle(QStringLiteral("Advertencia"));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(this);
    vertical->addWidget(new QLabel(QString::fromUtf8("¡ Existe un saldo pendiente de Vacaciones !"), this));
    auto *datos = new QFormLayout();
    m_empleado = new QLabel(this);
    m_ingreso = new QLabel(this);
    m_antiguedad = new QLabel(this);
    datos->addRow(QStringLiteral("Empleado:"), m_empleado);
    datos->addRow(QStringLiteral("Fecha de Reingreso:"), m_ingreso);
    datos->addRow(QString::fromUtf8("Fecha Antigüedad:"), m_antiguedad);
    vertical->addLayout(datos);
    auto *saldos = new QGroupBox(QStringLiteral("Saldo al Reingreso:"), this);
    auto *formaSaldos = new QFormLayout(saldos);
    m_gozo = new QLabel(saldos);
    m_pago = new QLabel(saldos);
    m_prima = new QLabel(saldos);
    formaSaldos->addRow(QStringLiteral("Gozo:"), m_gozo);
    formaSaldos->addRow(QStringLiteral("Pago:"), m_pago);
    formaSaldos->addRow(QStringLiteral("Prima:"), m_prima);
    vertical->addWidget(saldos);
    vertical->addWidget(new QLabel(QString::fromUtf8("¿ Qué desea hacer ?"), this));
    auto *botones = new QHBoxLayout();
    m_saldar = new QPushButton(QStringLiteral("&Saldar "), this);
    m_saldar->setObjectName(QStringLiteral("Saldar"));
    m_saldar->setToolTip(QStringLiteral("Saldar vacaciones."));
    m_noSaldar = new QPushButton(QStringLiteral("&No Saldar"), this);
    m_noSaldar->setObjectName(QStringLiteral("NoSaldar"));
    m_noSaldar->setToolTip(QStringLiteral("No saldar vacaciones."));
    botones->addStretch(1);
    botones->addWidget(m_saldar);
    botones->addWidget(m_noSaldar);
    vertical->addLayout(botones);
    connect(m_saldar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Closes with kNoSaldar, 5, which differs from both of Qt's own codes, Rejected (0) and
    // Accepted (1).
    connect(m_noSaldar, &QPushButton::clicked, this, [this] { done(kNoSaldar); });
}

// Writes all six labels, so a window used again keeps nothing of the previous employee. The
// balances show at most two decimals: 7.50 reads 7.5 and 6 reads 6.
void ShowAdvVacaPendientes::muestra(int empleado, DateTime ingreso, DateTime antiguedad, Currency gozo,
                                    Currency pago, Currency prima)
{
    m_empleado->setText(QString::number(empleado));
    m_ingreso->setText(fechaCorta(ingreso));
    m_antiguedad->setText(fechaCorta(antiguedad));
    m_gozo->setText(formatFloat(QStringLiteral("0.##"), gozo.toDouble()));
    m_pago->setText(formatFloat(QStringLiteral("0.##"), pago.toDouble()));
    m_prima->setText(formatFloat(QStringLiteral("0.##"), prima.toDouble()));
}

// Qt also calls this when the window is closed from its frame, so that counts as settling too.
// Declining takes the other button.
void ShowAdvVacaPendientes::reject()
{
    // Esc is the settle button.
    done(QDialog::Accepted);
}

// True for Accepted, which both the settle button and reject give; the code 5 of the other button
// gives false.
bool muestraAdvVacaPendientes(DmRecursos &dm, int empleado, DateTime ingreso, DateTime antiguedad,
                              Currency gozo, Currency pago, Currency prima)
{
    ShowAdvVacaPendientes &d = formaEmpleado<ShowAdvVacaPendientes>(dm);
    d.muestra(empleado, ingreso, antiguedad, gozo, pago, prima);
    return ejecutaModal(d) == QDialog::Accepted;
}

} // namespace cardo
