/*
 * Binds the key lookup to a text or integer field. muestraCampo loads the code from the field, as
 * text or as a number according to the field's type, and escribeCampo stores it the same way. A
 * typed code is validated on exit by validaAlSalir before the link is told to update the record; a
 * record updated earlier makes escribeCampo validate the pending code itself.
 */
#include "ui/data/vela_db_key_lookup.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

namespace cardo {

static const char *const kDbLookupTipoInvalido =
    "TVelaDBKeyLookup.DataField can only be connected to columns of type Integer, SmallInt, Word, String";

static bool dbLookupEsEntero(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word;
}

VelaDBKeyLookup::VelaDBKeyLookup(QWidget *parent)
    : VelaKeyLookup(parent)
{
    m_link.checkField = [this](const Field &field) {
        if (field.dataType() != FieldType::String && !dbLookupEsEntero(field.dataType())) {
            throw InvalidFieldTypeError(QString::fromUtf8(kDbLookupTipoInvalido));
        }
        // A text field also hands its size to the lookup as the key size; integer fields give
        // none.
        if (field.dataType() == FieldType::String) {
            fijaTamanoLlave(field.size());
        }
    };
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
}

VelaDBKeyLookup::~VelaDBKeyLookup()
{
    // Detached here because the callbacks use this object, which must still be whole if the link
    // calls them.
    m_link.setDataSource(nullptr);
}

void VelaDBKeyLookup::setReadOnly(bool readOnly)
{
    // Both flags are set together: the base governs the control and the link governs the field.
    VelaKeyLookup::setReadOnly(readOnly);
    m_link.setReadOnly(readOnly);
}

void VelaDBKeyLookup::muestraCampo()
{
    const Field *f = m_link.field();
    if (f == nullptr || f->isNull()) {
        setLlave(QString());
    } else if (f->dataType() == FieldType::String) {
        // Padding around a stored code is dropped, so "A1  " is looked up as "A1".
        setLlave(f->asString().trimmed());
    } else if (dbLookupEsEntero(f->dataType())) {
        setValor(f->asInteger());
    } else {
        setLlave(QString());
    }
}

void VelaDBKeyLookup::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    // A record posted while a typed code has not been validated yet takes that code when it is
    // found, rather than an empty one.
    if (llaveCambiada()) {
        // The result is not used: the write goes on with whatever llave() and valor() hold
        // afterwards.
        validaLlave(false);
    }
    if (f->dataType() == FieldType::String) {
        escribeTextoEnlazado(*f, llave());
    } else if (dbLookupEsEntero(f->dataType())) {
        escribeEnteroEnlazado(*f, valor(), llave().isEmpty());
    }
}

bool VelaDBKeyLookup::puedeEditarLlave()
{
    if (!m_link.isEditing()) {
        return m_link.edit();
    }
    return true;
}

void VelaDBKeyLookup::llaveModificada()
{
    VelaKeyLookup::llaveModificada();
    // A code that arrives while the link is loading comes from the field itself and must not mark
    // the record as changed.
    if (m_link.isEditing() && !m_link.loading()) {
        m_link.modified();
    }
}

bool VelaDBKeyLookup::validaAlSalir()
{
    if (!m_link.isEditing()) {
        return true;
    }
    // An unknown code returns false before the link is marked, so it is not written on exit.
    if (!validaLlave(true)) {
        return false;
    }
    m_link.modified();
    try {
        m_link.updateRecord();
    } catch (...) {
        // The focus returns to the code before the error goes on to the caller, which has to
        // report it.
        enfocaLlave();
        throw;
    }
    return true;
}

} // namespace cardo
