/*
 * Ties a check box to a text field through a data link: a change in the record repaints the box,
 * and a click opens the edit and writes the letter at once.
 */
#include "recursos/widgets/check_regreso.h"

#include "foundation/field.h"

namespace cardo {

CheckRegreso::CheckRegreso(const QString &texto, QWidget *parent)
    : QCheckBox(texto, parent)
{
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    connect(this, &QCheckBox::clicked, this, [this] {
        if (m_link.loading()) {
            return;
        }
        // Starting the edit shows the record again: the user's click is what is kept.
        const bool marcado = isChecked();
        if (!m_link.edit()) {
            muestraCampo();
            return;
        }
        {
            // Restores the click without emitting toggled, since the repaint caused by edit() may
            // have undone it.
            const QSignalBlocker bloqueo(this);
            setChecked(marcado);
        }
        m_link.modified();
        escribeCampo();
    });
}

CheckRegreso::~CheckRegreso()
{
    // The link's callbacks capture this object, so it is detached before the members go.
    m_link.setDataSource(nullptr);
}

void CheckRegreso::muestraCampo()
{
    const Field *f = m_link.field();
    const QSignalBlocker bloqueo(this);
    setChecked(f != nullptr && !f->isNull() && f->asString() == QLatin1String("N"));
}

void CheckRegreso::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr || !m_link.isEditing()) {
        return;
    }
    const QString valor = isChecked() ? QStringLiteral("N") : QStringLiteral("S");
    // A null field is written even when the box is unchecked, so it becomes "S"; an equal value is
    // left untouched.
    if (f->isNull() || f->asString() != valor) {
        f->setAsString(valor);
    }
}

} // namespace cardo
