/*
 * Edits the code and name of one Clasificacion that belongs to the caller and is reached through a
 * plain pointer. The caller gives the group, the list and the mode before showing the dialog;
 * showEvent copies the group into the edits, and accept checks the texts and copies them back.
 * Nothing is written until every check has passed, so a cancelled dialog leaves the group as it
 * was. The pointers must stay valid while the dialog is in use.
 */
#include "settings/widgets/edit_clasificacion.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"

#include <QFormLayout>
#include <QLabel>
#include <QShowEvent>

namespace cardo {

static const char *const kClasificacionAgregar = "Agregar Clasificación";
static const char *const kClasificacionModificar = "Modificar Clasificación";
static const char *const kClasificacionSinCodigo = "Código No Puede Quedar Vacío";
static const char *const kClasificacionSinNombre = "La Descripción No Puede Quedar Vacía";
static const char *const kClasificacionRepetida = "Existe Otro Grupo Con Los Mismos Datos";

EditClasificacion::EditClasificacion(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EditClasificacion"));
    auto *forma = new QFormLayout(areaCliente());
    m_codigo = new VelaEdit(areaCliente());
    m_codigo->setObjectName(QStringLiteral("Codigo"));
    m_codigo->setMaxLength(6);
    m_codigo->setMaximumWidth(80);
    m_codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    // Codes are upper case, whatever is typed.
    connect(m_codigo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // setText sends the cursor to the end, so its place is kept: typing "b" between "A" and
        // "C" gives "ABC" with the cursor still at 2. textEdited fires only for the user's edits,
        // so setText does not call this handler again.
        const int cursor = m_codigo->cursorPosition();
        m_codigo->setText(texto.toUpper());
        m_codigo->setCursorPosition(cursor);
    });
    auto *etiqueta = new QLabel(QString::fromUtf8("Có&digo:"), areaCliente());
    etiqueta->setBuddy(m_codigo);
    forma->addRow(etiqueta, m_codigo);
    m_descripcion = new VelaEdit(areaCliente());
    m_descripcion->setObjectName(QStringLiteral("Descripcion"));
    m_descripcion->setMaxLength(50);
    m_descripcion->setMinimumWidth(280);
    etiqueta = new QLabel(QString::fromUtf8("D&escripción:"), areaCliente());
    etiqueta->setBuddy(m_descripcion);
    forma->addRow(etiqueta, m_descripcion);
    // Comes last because it uses m_codigo; it sets the title and makes the code writable.
    setEsAlta(true);
}

void EditClasificacion::setEsAlta(bool alta)
{
    m_esAlta = alta;
    setWindowTitle(QString::fromUtf8(alta ? kClasificacionAgregar : kClasificacionModificar));
    m_codigo->setReadOnly(!alta);
}

void EditClasificacion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // The window system sends spontaneous show events, as when a minimized window is restored;
    // reloading then would discard what was typed.
    if (event->spontaneous()) {
        return;
    }
    m_codigo->setValue(m_clasificacion != nullptr ? m_clasificacion->codigo : QString());
    m_descripcion->setValue(m_clasificacion != nullptr ? m_clasificacion->nombre : QString());
    enfoca();
}

// The code is read-only when modifying, so the focus goes to the description in that case.
void EditClasificacion::enfoca()
{
    (m_esAlta ? m_codigo : m_descripcion)->setFocus(Qt::OtherFocusReason);
}

void EditClasificacion::accept()
{
    // Upper case is applied again because a code loaded by showEvent does not raise textEdited.
    const QString codigo = m_codigo->text().trimmed().toUpper();
    const QString nombre = m_descripcion->text().trimmed();
    if (codigo.isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kClasificacionSinCodigo), 0);
        m_codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (nombre.isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kClasificacionSinNombre), 0);
        m_descripcion->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A copy of the values before the change, which repetido receives along with the new ones;
    // without a group it is a default one.
    const Clasificacion original = m_clasificacion != nullptr ? *m_clasificacion : Clasificacion{};
    if (m_lista != nullptr && m_lista->repetido(codigo, nombre, original)) {
        dialogoError(windowTitle(), QString::fromUtf8(kClasificacionRepetida), 0);
        enfoca();
        return;
    }
    // Written before the base class closes the dialog, so the caller finds the new values as soon
    // as it is accepted.
    if (m_clasificacion != nullptr) {
        m_clasificacion->codigo = codigo;
        m_clasificacion->nombre = nombre;
    }
    VelaDlgModal::accept();
}

} // namespace cardo
