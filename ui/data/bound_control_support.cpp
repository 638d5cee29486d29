/*
 * Writes the values of data-bound controls to their Field, opens edits and reports errors for
 * them. The escribe functions share one pattern: an emptied value goes to escribeVacioEnlazado
 * first, and otherwise the field is written when it is null or differs. An unchanged control thus
 * leaves its field alone.
 */
#include "ui/data/bound_control_support.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/v_dialogo.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/field_data_link.h"

namespace cardo {

// An emptied value: nothing for a null field, null where the field allows it; false when the
// field is required and takes the control's empty value itself.
static bool escribeVacioEnlazado(Field &field)
{
    // A field that is already null is not cleared again, so nothing is written to it.
    if (field.isNull()) {
        return true;
    }
    if (!field.isRequired()) {
        field.clear();
        return true;
    }
    return false;
}

void escribeTextoEnlazado(Field &field, const QString &texto)
{
    if (texto.isEmpty() && escribeVacioEnlazado(field)) {
        return;
    }
    if (field.isNull() || field.asString() != texto) {
        field.setAsString(texto);
    }
}

void escribeFechaEnlazada(Field &field, DateTime fecha)
{
    // A date whose days() is 0 stands for an emptied control.
    if (fecha.days() == 0 && escribeVacioEnlazado(field)) {
        return;
    }
    if (field.isNull() || field.asDateTime() != fecha) {
        field.setAsDateTime(fecha);
    }
}

void escribeEnteroEnlazado(Field &field, int valor, bool vacio)
{
    // Emptiness comes as a flag of its own because 0 is a valid integer. On a required field that
    // is not null, the code goes on and writes valor.
    if (vacio && escribeVacioEnlazado(field)) {
        return;
    }
    // The null test stands apart from the comparison so that a null field given 0 is written even
    // if it reads as 0.
    if (field.isNull() || field.asInteger() != valor) {
        field.setAsInteger(valor);
    }
}

QString nombreTipoCampo(FieldType type)
{
    struct Nombre
    {
        FieldType type;
        const char *nombre;
    };
    static const Nombre nombres[] = {
        {FieldType::Unknown, "ftUnknown"},
        {FieldType::String, "ftString"},
        {FieldType::SmallInt, "ftSmallint"},
        {FieldType::Integer, "ftInteger"},
        {FieldType::Word, "ftWord"},
        {FieldType::Boolean, "ftBoolean"},
        {FieldType::Float, "ftFloat"},
        {FieldType::Currency, "ftCurrency"},
        {FieldType::BCD, "ftBCD"},
        {FieldType::Date, "ftDate"},
        {FieldType::Time, "ftTime"},
        {FieldType::DateTime, "ftDateTime"},
        {FieldType::Bytes, "ftBytes"},
        {FieldType::VarBytes, "ftVarBytes"},
        {FieldType::AutoInc, "ftAutoInc"},
        {FieldType::Blob, "ftBlob"},
        {FieldType::Memo, "ftMemo"},
        {FieldType::Graphic, "ftGraphic"},
        {FieldType::FmtMemo, "ftFmtMemo"},
        {FieldType::FixedChar, "ftFixedChar"},
        {FieldType::WideString, "ftWideString"},
        {FieldType::LargeInt, "ftLargeint"},
        {FieldType::DataSet, "ftDataSet"},
        {FieldType::Variant, "ftVariant"},
        {FieldType::TimeStamp, "ftTimeStamp"},
        {FieldType::FMTBcd, "ftFMTBcd"},
        {FieldType::FixedWideChar, "ftFixedWideChar"},
        {FieldType::WideMemo, "ftWideMemo"},
    };
    // Looked up by type, so the table need not follow the order of the enum. A type that is not
    // listed gives "ftUnknown".
    for (const Nombre &n : nombres) {
        if (n.type == type) {
            return QString::fromLatin1(n.nombre);
        }
    }
    return QStringLiteral("ftUnknown");
}

bool puedeEditarEnlazado(FieldDataLink &link, bool confirmEdit, const QString &confirmMsg,
                         const QString &mensajeDefault)
{
    // Without a field, or with an edit already open, no question is asked, so the user confirms
    // when an edit starts and not at every key.
    if (link.field() == nullptr || link.isEditing()) {
        return true;
    }
    // Asked before link.edit(), so a refusal leaves the link out of edit mode.
    if (confirmEdit && !dialogoAtencion(confirmMsg.isEmpty() ? mensajeDefault : confirmMsg)) {
        return false;
    }
    return link.edit();
}

void muestraErrorEnlazado(const std::exception &problema)
{
    // Tested first so that a silent abort ends without a dialog, whatever else it derives from.
    if (dynamic_cast<const SilentAbort *>(&problema) != nullptr) {
        return;
    }
    if (const auto *error = dynamic_cast<const Error *>(&problema)) {
        dialogoError(QString(), error->message(), 0);
    } else {
        // Other exceptions offer only the bytes of what(), which are read in the system's local
        // encoding.
        dialogoError(QString(), QString::fromLocal8Bit(problema.what()), 0);
    }
}

} // namespace cardo
