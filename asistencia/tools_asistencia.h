#pragma once

#include <QString>

namespace cardo {

class ClientDataSet;
class VelaLookupDataSet;

// The punch rules that the attendance data module and its screens share.

// Punch kinds 5 to 10: authorizations, which a punch list never edits.
bool esTipoAutorizacion(int tipo);
// The typed punch time in its stored form: blanks removed, then one digit d → 0d00, two digits
// hh → hh00, three digits hmm → 0hmm, an empty text → 0000.
QString normalizaChecada(const QString &texto);
// The normalised time when it is four digits with hours 00-47 and minutes 00-59; any other text
// raises the ValidationError "Hora "hh:mm" Inválida" with its first four characters.
QString validaChecada(const QString &texto);
// The adjusted time as the punch list shows it: empty and "----" as stored, else hh:mm of the time
// taken back into the card's day (2530 → 01:30).
QString textoHoraAjustada(const QString &hora);
// "Hora hh:mm" with the colon (edit mask "00:00;0") of the normalised time.
QString checadaConDosPuntos(const QString &hora);

// The punctual time of a schedule in the catalogue `horarios` (HO_CODIGO, HO_TIPO, HO_INTIME,
// HO_OUTTIME): tipo 0 the entry, 1 the exit. False with the message in `checada` when the code
// is empty, unknown or the kind is not 0 or 1.
bool checadaPuntualHorario(ClientDataSet &horarios, const QString &horario, int tipo, QString &checada);

// A code checked against a lookup table: nothing for an empty code; else "No Existe el Código:
// %s en %s" or "No está Activo el Código: %s en %s" with the lookup's name.
void validaLookup(const QString &valor, const QString &filtro, VelaLookupDataSet &lookup);

} // namespace cardo
