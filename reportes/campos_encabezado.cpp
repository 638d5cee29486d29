/*
 * Looks header fields up with findField, so data sets with different columns can share the same
 * calls.
 */
#include "reportes/campos_encabezado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

QString textoEncabezado(const ClientDataSet &encabezado, const char *campo)
{
    const Field *f = encabezado.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asString() : QString();
}

int enteroEncabezado(const ClientDataSet &encabezado, const char *campo, int siNo)
{
    const Field *f = encabezado.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : siNo;
}

void ponEncabezado(ClientDataSet &encabezado, const char *campo, const QString &valor)
{
    Field *f = encabezado.findField(QString::fromLatin1(campo));
    // A null field may read as the same text as an empty valor, so it is not taken as equal and
    // the write goes ahead.
    if (f == nullptr || (!f->isNull() && f->asString() == valor)) {
        return;
    }
    if (!encabezado.isEditing()) {
        encabezado.edit();
    }
    f->setAsString(valor);
}

} // namespace cardo
