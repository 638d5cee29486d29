/*
 * Asks for a name in a modal dialog. One dialog object serves each call and is refilled with the
 * proposed name, and the caller's string changes only when a name that is not blank is accepted.
 */
#include "reportes/widgets/guardar_como.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

namespace cardo {

GuardarComo::GuardarComo(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("GuardarComo"));
    setWindowTitle(QStringLiteral("Guardar Como..."));
    auto *forma = new QFormLayout(areaCliente());
    m_nombre = new QLineEdit(areaCliente());
    m_nombre->setObjectName(QStringLiteral("ENombre"));
    m_nombre->setMaxLength(kLargoNombre);
    m_nombre->setMinimumWidth(m_nombre->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 22);
    m_nombre->setProperty("enterAcepta", true);
    forma->addRow(QStringLiteral("Nombre:"), m_nombre);
}

void GuardarComo::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_nombre->setFocus(Qt::OtherFocusReason);
    m_nombre->selectAll();
}

bool muestraGuardarComo(QString &nombre)
{
    // QPointer turns null if the dialog is destroyed elsewhere, so the next call builds a new one
    // instead of using a dangling pointer.
    static QPointer<GuardarComo> dialogo;
    if (dialogo.isNull()) {
        dialogo = new GuardarComo();
        registraFormaDeAplicacion(dialogo.data());
    }
    dialogo->nombre()->setText(nombre);
    if (ejecutaModal(*dialogo) != mrOk) {
        return false;
    }
    // Blanks alone trim to empty and count as a cancel, leaving nombre as it was.
    const QString escrito = dialogo->nombre()->text().trimmed();
    if (escrito.isEmpty()) {
        return false;
    }
    nombre = escrito;
    return true;
}

} // namespace cardo
