/*
 * Builds the display texts of the costing grids from a key and a lookup. Two text functions screen
 * out blank codes and user 0, then share one helper; the field setters hook them to onGetText,
 * which asks for the text at display time.
 */
#include "nomina/textos_costeo.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

namespace cardo {

namespace {

QString textosCosteoClave(VelaLookupDataSet *lookup, const QString &clave)
{
    // A blank description counts as none, so 7 with the name " Ana " gives "7=Ana" and with spaces
    // alone gives "7".
    const QString descripcion = lookup != nullptr ? lookup->getDescripcion(clave).trimmed() : QString();
    return descripcion.isEmpty() ? clave : clave + u'=' + descripcion;
}

} // namespace

QString textoMotivoTransferencia(VelaLookupDataSet *motivos, const QString &codigo)
{
    const QString clave = codigo.trimmed();
    return clave.isEmpty() ? QString() : textosCosteoClave(motivos, clave);
}

QString textoUsuarioCosteo(VelaLookupDataSet *usuarios, int numero)
{
    return numero == 0 ? QString() : textosCosteoClave(usuarios, QString::number(numero));
}

void textosMotivoTransferencia(Field *motivo, VelaLookupDataSet *motivos)
{
    if (motivo != nullptr) {
        motivo->setAlignment(FieldAlignment::Left);
        // The handler keeps the bare lookup pointer, null included.
        motivo->events().onGetText = [motivos](const Field &f, bool) {
            return textoMotivoTransferencia(motivos, f.asString());
        };
    }
}

void textosUsuarioCosteo(Field *usuario, VelaLookupDataSet *usuarios)
{
    if (usuario != nullptr) {
        usuario->setAlignment(FieldAlignment::Left);
        usuario->events().onGetText = [usuarios](const Field &f, bool) {
            return textoUsuarioCosteo(usuarios, f.asInteger());
        };
    }
}

} // namespace cardo
