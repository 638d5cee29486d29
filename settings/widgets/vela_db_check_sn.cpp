/*
 * Keeps a check box and a text field in step through a data link: field changes redraw the box,
 * and clicks mark the link as modified so that the field is written when the link asks.
 */
#include "settings/widgets/vela_db_check_sn.h"

#include "foundation/field.h"

namespace cardo {

VelaDbCheckSN::VelaDbCheckSN(QWidget *parent)
    : QCheckBox(parent)
{
    m_link.onDataChange = [this] { muestra(); };
    m_link.onUpdateData = [this] {
        if (Field *f = m_link.field()) {
            f->setAsString(isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        }
    };
    connect(this, &QCheckBox::clicked, this, [this] {
        if (m_link.loading()) {
            return;
        }
        // When editing is refused the box has already toggled, so it is redrawn from the field.
        if (!m_link.edit()) {
            muestra();
            return;
        }
        m_link.modified();
    });
}

VelaDbCheckSN::~VelaDbCheckSN()
{
    m_link.setDataSource(nullptr);
}

void VelaDbCheckSN::muestra()
{
    const Field *f = m_link.field();
    const QSignalBlocker bloqueo(this);
    setChecked(f != nullptr && f->asString() == QLatin1String("S"));
}

} // namespace cardo
