/*
 * Binds the number edit to integer, floating and money fields. The link's callbacks load the field
 * in muestraCampo, write it in escribeCampo and select the text when editing begins. Leaving the
 * control goes through validaAlSalir, which checks the text first and then has the link update the
 * record. An update started by the data set skips that step, so escribeCampo checks the text again
 * and throws when it is not a number.
 */
#include "ui/data/vela_db_numero.h"

#include "foundation/currency.h"

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

#include <cmath>

namespace cardo {

static const char *const kDbNumeroTipoInvalido =
    "TVelaDBNumero.DataField can only be connected to columns of type Integer, SmallInt, Word, AutoInc, "
    "Float, BCD, FMTBcd.";
static const char *const kDbNumeroTipoDevuelto = "Returned field type was %1 (Ordinal %2)";
static const char *const kDbNumeroConfirma = "¿ Desea Cambiar Este Código ?";
static const char *const kDbNumeroInvalido = "¡ Número Inválido !";

static bool dbNumeroEsEntero(FieldType t)
{
    // LargeInt is in neither this group nor the floating one, so checkField refuses such a field.
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::AutoInc;
}

// Money fields (Currency) are edited as numbers and stored back in their fixed point.
static bool dbNumeroEsFlotante(FieldType t)
{
    return t == FieldType::Float || t == FieldType::BCD || t == FieldType::FMTBcd || t == FieldType::Currency;
}

VelaDBNumero::VelaDBNumero(QWidget *parent)
    : VelaNumero(parent)
{
    m_link.checkField = [](const Field &field) {
        const FieldType t = field.dataType();
        if (!dbNumeroEsEntero(t) && !dbNumeroEsFlotante(t)) {
            throw InvalidFieldTypeError(
                QString::fromUtf8(kDbNumeroTipoInvalido) + QLatin1Char('\n') +
                QString::fromUtf8(kDbNumeroTipoDevuelto).arg(nombreTipoCampo(t)).arg(int(t)));
        }
    };
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    m_link.onEditingChange = [this] { cambioEdicion(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A text change counts only when modificado() confirms an edit, while valueChanged below
        // counts without that test. Both are ignored during loading, when the new content comes
        // from the field.
        if (!m_link.loading() && modificado()) {
            m_link.modified();
        }
    });
    connect(this, &VelaNumero::valueChanged, this, [this] {
        if (!m_link.loading()) {
            m_link.modified();
        }
    });
}

void VelaDBNumero::muestraCampo()
{
    const Field *f = m_link.field();
    if (f == nullptr) {
        // With no field the edit shows 0 and may not be left empty.
        setOpcional(false);
        setValue(0.0);
        return;
    }
    const FieldType t = f->dataType();
    if (!dbNumeroEsEntero(t) && !dbNumeroEsFlotante(t)) {
        return;
    }
    // A decimal field that allows Null may be left empty.
    const bool opcionalCampo = dbNumeroEsFlotante(t) && !f->isRequired();
    if (f->isNull()) {
        // Set before the clear, which depends on it: a null Integer shows 0, whereas a null Float
        // that is not required shows an empty edit.
        setOpcional(opcionalCampo);
        clear();
        return;
    }
    const double valor = dbNumeroEsEntero(t) ? double(f->asLargeInt()) : f->asFloat();
    if (!cabeValor(valor)) {
        // A value the kind cannot hold is never shown cut: the edit stays empty.
        setOpcional(true);
        clear();
        // Optional was switched on just for the clear, which would otherwise leave a 0 that looks
        // like a stored value. The field's own rule returns here.
        setOpcional(opcionalCampo);
        return;
    }
    setValue(valor);
    setOpcional(opcionalCampo);
}

// Writes only real differences, so an unchanged value does not touch the field. Any failure, the
// invalid text included, puts the focus on this edit and is thrown again, so that whoever asked
// for the update learns of it.
void VelaDBNumero::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    try {
        if (!validaTexto()) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
            throw DataSetError(QString::fromUtf8(kDbNumeroInvalido));
        }
        const FieldType t = f->dataType();
        if (isNull()) {
            if (!f->isNull()) {
                f->clear();
            }
        } else if (dbNumeroEsEntero(t)) {
            const qint64 entero = valorEntero();
            // The null test comes first: a null field takes a 0 from the edit as a real value
            // instead of comparing equal to it.
            if (f->isNull() || f->asLargeInt() != entero) {
                f->setAsLargeInt(entero);
            }
        } else if (t == FieldType::Currency) {
            // Comparing in fixed point keeps the binary remainder of the double from counting as a
            // change.
            const Currency monto = Currency::fromDouble(value());
            if (f->isNull() || f->asCurrency() != monto) {
                f->setAsCurrency(monto);
            }
        } else if (dbNumeroEsFlotante(t)) {
            if (f->isNull() || f->asFloat() != value()) {
                f->setAsFloat(value());
            }
        }
    } catch (...) {
        setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void VelaDBNumero::cambioEdicion()
{
    // Without the focus test, a record put in edit mode from elsewhere would select text in an
    // edit the user is not in.
    if (m_link.isEditing() && hasFocus()) {
        selectAll();
    }
}

QString VelaDBNumero::textoEnReposo() const
{
    const Field *f = m_link.field();
    // Only a handler on the field replaces the base's resting text; a display format alone does
    // not.
    return f != nullptr && f->events().onGetText ? f->displayText() : VelaNumero::textoEnReposo();
}

bool VelaDBNumero::puedeEditarValor()
{
    return puedeEditarEnlazado(m_link, m_confirmEdit, m_confirmMsg, QString::fromUtf8(kDbNumeroConfirma));
}

bool VelaDBNumero::validaAlSalir()
{
    if (!m_link.isEditing()) {
        return true;
    }
    // Checked before updateRecord so that bad text simply holds the user here, without the
    // exception escribeCampo would throw.
    if (!validaTexto()) {
        return false;
    }
    try {
        m_link.updateRecord();
    } catch (const std::exception &e) {
        // The refusal is told once: the control goes back to the field's value (and keeps the
        // focus), so that the next move of the focus does not write, and refuse, the same value.
        muestraErrorEnlazado(e);
        // Drops the refused value after the message. The method then returns true, since the edit
        // no longer holds anything pending.
        m_link.reset();
    }
    return true;
}

} // namespace cardo
