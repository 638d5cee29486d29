#include "ui/tablas/check_tabla.h"

#include "foundation/field.h"

namespace cardo {

CheckTabla::CheckTabla(const QString &texto, QWidget *parent)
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
            const QSignalBlocker bloqueo(this);
            setChecked(marcado);
        }
        m_link.modified();
        escribeCampo();
    });
}

CheckTabla::~CheckTabla()
{
    // Going away, the box shows nothing more: its parent may be freeing its other children, which
    // setChecked would look through.
    m_destruyendo = true;
    m_link.setDataSource(nullptr);
}

void CheckTabla::setReadOnlyBound(bool readOnly)
{
    m_link.setReadOnly(readOnly);
    setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void CheckTabla::setValores(const QString &marcado, const QString &desmarcado)
{
    m_marcado = marcado;
    m_desmarcado = desmarcado;
    muestraCampo();
}

void CheckTabla::muestraCampo()
{
    if (m_destruyendo) {
        return;
    }
    const Field *f = m_link.field();
    const QSignalBlocker bloqueo(this);
    setChecked(f != nullptr && !f->isNull() && f->asString() == m_marcado);
}

void CheckTabla::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr || !m_link.isEditing()) {
        return;
    }
    const QString &valor = isChecked() ? m_marcado : m_desmarcado;
    if (f->isNull() || f->asString() != valor) {
        f->setAsString(valor);
    }
}

} // namespace cardo
