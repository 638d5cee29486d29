#pragma once

#include <QString>

namespace cardo {

class Field;
class VelaLookupDataSet;

// The texts of the costing grids: a transfer reason as its code, "=" and its description (empty
// for a blank code), and a user as the number, "=" and the name (empty for user 0). Without the
// lookup, or for a key it has not, the code or number alone.
QString textoMotivoTransferencia(VelaLookupDataSet *motivos, const QString &codigo);
QString textoUsuarioCosteo(VelaLookupDataSet *usuarios, int numero);

// Puts those texts on the fields of a list (TR_MOTIVO; US_CODIGO and TR_APRUEBA); a field the list
// lacks is skipped. The lookups are not owned and must outlive the list's display.
void textosMotivoTransferencia(Field *motivo, VelaLookupDataSet *motivos);
void textosUsuarioCosteo(Field *usuario, VelaLookupDataSet *usuarios);

} // namespace cardo
