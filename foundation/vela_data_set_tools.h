#pragma once

#include <QChar>
#include <QString>

namespace cardo {

class ClientDataSet;
class Field;

// Helpers for data modules that build tables on the client or propose the code of a new row.

// Makes a data set ready for new field definitions: closed, not filtered, no filter text, natural
// order, no definitions. The fields go when the next definitions are made into a data set.
void initTempDataset(ClientDataSet &dataSet);

// The highest value of a field over all rows (texts: the code of their first character, 0 when
// blank; integers; dates and times: the whole day), or inicial when that is higher. An empty data
// set gives inicial at once; in edit or insert state it refuses. The cursor comes back to its row.
int maximoValorCampo(ClientDataSet &dataSet, const QString &fieldName, int inicial);
// maximoValorCampo + 1, wide enough for a maximum of the largest integer.
qint64 siguienteCodigo(ClientDataSet &dataSet, const QString &fieldName, int inicial);
// The next free one-character code: from the digits on ("0" for no codes), then "A" after "9",
// "a" after "Z", and the character 0 (no code) after "z"; with cualquiera any character from the
// blank on.
QChar siguienteLetraCodigo(ClientDataSet &dataSet, const QString &fieldName, bool cualquiera);
// Whether copying fuente into destino would change it. Without vacios a source that holds no
// value (null, a blank text, a number below 1 or not above 0, no date) never counts.
bool valorDiferente(const Field &fuente, const Field &destino, bool vacios);
// Copies fuente into destino, putting its data set in edit state, when valorDiferente says so.
void forzaCambioCampo(const Field &fuente, Field &destino, bool vacios);

} // namespace cardo
