/*
 * Builds a dialog with three text boxes, for the name and the two surnames, whose text is put in
 * upper case and cleaned on every change. The constructor makes the boxes through creaEdit and
 * lays them out; callers read the result from the boxes themselves, as the class keeps no copy.
 */
#include "ui/search/busca_empleado_nombre.h"

#include "ui/search/texto_busqueda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace cardo {

static const char *const kBenCaption = "Búsqueda de Empleados";

BuscaEmpleadoNombre::BuscaEmpleadoNombre(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BuscaEmpleadoNombre"));
    setWindowTitle(QString::fromUtf8(kBenCaption));
    ok()->setToolTip(QStringLiteral("Aceptar"));
    cancelar()->setToolTip(QStringLiteral("Cancelar"));
    m_nombres = creaEdit("NombresEdit");
    m_paterno = creaEdit("ApellidoPaternoEdit");
    m_materno = creaEdit("ApellidoMaternoEdit");
    auto *layout = new QFormLayout(areaCliente());
    layout->setContentsMargins(12, 12, 12, 8);
    layout->addRow(QStringLiteral("&Nombre(s):"), m_nombres);
    layout->addRow(QStringLiteral("Apellido &Paterno:"), m_paterno);
    layout->addRow(QStringLiteral("Apellido &Materno:"), m_materno);
    setTabOrder(m_nombres, m_paterno);
    setTabOrder(m_paterno, m_materno);
    resize(340, 160);
}

QLineEdit *BuscaEmpleadoNombre::creaEdit(const char *nombre)
{
    auto *edit = new QLineEdit(areaCliente());
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setMaxLength(20);
    // Cleaning can shorten the text, so the caret is limited to the new length: at 4 in a text cut
    // to 3 characters it goes to 3. setText alone would move it to the end and disturb typing in
    // the middle.
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &texto) {
        const QString limpio = limpiaTextoBusqueda(texto.toUpper());
        if (limpio != texto) {
            const int caret = edit->cursorPosition();
            // Without the blocker setText would run this lambda again. Other listeners to
            // textChanged get the text as typed, not the cleaned one.
            const QSignalBlocker bloqueo(edit);
            edit->setText(limpio);
            edit->setCursorPosition(std::min(caret, int(limpio.size())));
        }
    });
    return edit;
}

void BuscaEmpleadoNombre::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_nombres->setFocus(Qt::OtherFocusReason);
}

} // namespace cardo
