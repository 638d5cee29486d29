#pragma once

#include "foundation/date_time.h"
#include "foundation/field_type.h"

#include <QString>

#include <exception>

namespace cardo {

class Field;
class FieldDataLink;

// What the data-bound controls share.

// The type's name as the field type messages show it ("ftString", "ftBlob").
QString nombreTipoCampo(FieldType type);

// Whether a bound control may change its value now: always without a bound field or while the
// record is edited; otherwise, when confirmEdit, after the "¡ Atención !" box answered with OK
// (asking confirmMsg, or mensajeDefault when that is empty), as long as the record then enters
// edit mode.
bool puedeEditarEnlazado(FieldDataLink &link, bool confirmEdit, const QString &confirmMsg,
                         const QString &mensajeDefault);

// What a bound control writes into its field when the record is updated: nothing when the field
// already holds the control's value (for a null field, an empty text, no date or, with vacio, no
// number), so that an edit of other fields leaves a null as it was; null for a value the user
// emptied where the field allows it (not required); the value otherwise.
void escribeTextoEnlazado(Field &field, const QString &texto);
void escribeFechaEnlazada(Field &field, DateTime fecha);
void escribeEnteroEnlazado(Field &field, int valor, bool vacio);

// The application's error box for a failure that the control swallows (a record update after a
// value change); an abandoned operation shows nothing.
void muestraErrorEnlazado(const std::exception &problema);

} // namespace cardo
