/*
 * Ties a date edit to a date field through a field link, writing each change at once instead of
 * waiting for a post. A new date goes through guardaValor, which marks the link modified, stores
 * the date and asks the link to update the record; escribeCampo then copies it to the field. The
 * day mask follows the record's edit mode.
 */
#include "ui/data/vela_db_fecha.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

namespace cardo {

static const char *const kDbFechaTipoInvalido =
    "TVelaDBFecha.DataField can only be connected to columns of type Date, DateTime";
static const char *const kDbFechaConfirma = "¿ Desea Cambiar Esta Fecha ?";

VelaDBFecha::VelaDBFecha(QWidget *parent)
    : VelaFecha(parent)
{
    m_link.checkField = [](const Field &field) {
        if (field.dataType() != FieldType::Date && field.dataType() != FieldType::DateTime) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbFechaTipoInvalido));
        }
    };
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    m_link.onEditingChange = [this] { cambioEdicion(); };
    muestraCampo();
}

void VelaDBFecha::setReadOnlyBound(bool readOnly)
{
    m_link.setReadOnly(readOnly);
    setReadOnly(readOnly);
}

void VelaDBFecha::muestraCampo()
{
    const Field *f = m_link.field();
    DateTime fecha;
    if (f != nullptr && !f->isNull()) {
        fecha = f->asDateTime();
    }
    // No field, a null field and a date that is not valid all end as the default DateTime, the
    // empty date.
    if (!fecha.isValid()) {
        fecha = DateTime();
    }
    setValue(fecha);
}

void VelaDBFecha::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    escribeFechaEnlazada(*f, value());
}

void VelaDBFecha::cambioEdicion()
{
    if (m_link.isEditing() && !mascaraActiva()) {
        setMascaraActiva(true);
        setValue(value());
    } else if (!m_link.isEditing() && mascaraActiva() && !hasFocus()) {
        // The mask stays while the edit has the focus, even once the record leaves edit mode. The
        // value is set again after the switch so that the date is shown in the new form.
        setMascaraActiva(false);
        setValue(value());
    }
}

bool VelaDBFecha::puedeEditarValor()
{
    return puedeEditarEnlazado(m_link, m_confirmEdit, m_confirmMsg, QString::fromUtf8(kDbFechaConfirma));
}

void VelaDBFecha::guardaValor(DateTime fecha)
{
    const bool delCampo = m_link.loading();
    if (!delCampo) {
        m_link.modified();
    }
    // Stored before updateRecord, since escribeCampo reads the date back with value(); the other
    // order would write the previous date.
    VelaFecha::guardaValor(fecha);
    if (!delCampo && m_link.isEditing()) {
        try {
            m_link.updateRecord();
        } catch (const std::exception &e) {
            muestraErrorEnlazado(e);
        }
    }
}

} // namespace cardo
