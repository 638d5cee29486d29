/*
 * A tool button that performs one of the chooser's four actions and enables itself according to
 * the state of the lists. Its type decides the icon, the hint, the action and the rule for
 * enabling. Clicks go from the button to the chooser, and refreshes come back through
 * actualizaEstado.
 */
#include "ui/search/vela_smart_lists_button.h"

#include "ui/search/vela_smart_lists.h"

#include <QStyle>

namespace cardo {

VelaSmartListsButton::VelaSmartListsButton(QWidget *parent)
    : QToolButton(parent)
{
    setFixedSize(26, 26);
    setIconSize(QSize(22, 22));
    setTipo(BotonSmartLists::bsEscoger);
    // The type is read at the click, so a later setTipo also changes the action. An unlinked
    // button ignores clicks.
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_smartLists.isNull()) {
            return;
        }
        switch (m_tipo) {
        case BotonSmartLists::bsSubir:
            m_smartLists->subir();
            break;
        case BotonSmartLists::bsBajar:
            m_smartLists->bajar();
            break;
        case BotonSmartLists::bsEscoger:
            m_smartLists->escoger();
            break;
        case BotonSmartLists::bsRechazar:
            m_smartLists->rechazar();
            break;
        }
    });
}

// The chooser keeps plain pointers to the buttons it collected, and its next refresh would use
// this one after its end.
VelaSmartListsButton::~VelaSmartListsButton()
{
    if (!m_smartLists.isNull()) {
        m_smartLists->botonDestruido(this);
    }
}

VelaSmartLists *VelaSmartListsButton::smartLists() const
{
    return m_smartLists.data();
}

// Sets only this side of the link, which is enough for clicks. Refreshes reach the button only if
// the chooser finds it among the children of its form.
void VelaSmartListsButton::setSmartLists(VelaSmartLists *smartLists)
{
    m_smartLists = smartLists;
}

void VelaSmartListsButton::desliga()
{
    m_smartLists.clear();
}

// The enabled state is not touched here; it follows the new type at the next refresh.
void VelaSmartListsButton::setTipo(BotonSmartLists tipo)
{
    m_tipo = tipo;
    QStyle::StandardPixmap imagen = QStyle::SP_ArrowRight;
    QString hint;
    switch (tipo) {
    case BotonSmartLists::bsSubir:
        imagen = QStyle::SP_ArrowUp;
        hint = QStringLiteral("Subir Registro");
        break;
    case BotonSmartLists::bsBajar:
        imagen = QStyle::SP_ArrowDown;
        hint = QStringLiteral("Bajar Registro");
        break;
    case BotonSmartLists::bsEscoger:
        imagen = QStyle::SP_ArrowRight;
        hint = QStringLiteral("Escoger Registro");
        break;
    case BotonSmartLists::bsRechazar:
        imagen = QStyle::SP_ArrowLeft;
        hint = QStringLiteral("Rechazar Registro");
        break;
    }
    setIcon(style()->standardIcon(imagen));
    setToolTip(hint);
}

// With a single chosen item selected, that item is both first and last, so up and down are both
// disabled while reject stays enabled. A button without a chooser keeps the state it has.
void VelaSmartListsButton::actualizaEstado()
{
    if (m_smartLists.isNull()) {
        return;
    }
    switch (m_tipo) {
    case BotonSmartLists::bsSubir:
        setEnabled(m_smartLists->hayElementosEscogidos() && !m_smartLists->primerEscogido());
        break;
    case BotonSmartLists::bsBajar:
        setEnabled(m_smartLists->hayElementosEscogidos() && !m_smartLists->ultimoEscogido());
        break;
    case BotonSmartLists::bsEscoger:
        setEnabled(m_smartLists->hayElementosDisponibles());
        break;
    case BotonSmartLists::bsRechazar:
        setEnabled(m_smartLists->hayElementosEscogidos());
        break;
    }
}

} // namespace cardo
