/*
 * Prepares temporary data sets, proposes the next code from the values already stored, and copies
 * a field when the copy would change it. Both code proposals rest on one scan: siguienteCodigo and
 * siguienteLetraCodigo add 1 to what maximoValorCampo returns. That scan moves the data set's own
 * cursor, so it refuses to run in edit state and goes back to the starting row at the end.
 * forzaCambioCampo asks valorDiferente first and leaves the destination alone on a no.
 */
#include "foundation/vela_data_set_tools.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QtGlobal>

#include <cmath>

namespace cardo {

void initTempDataset(ClientDataSet &dataSet)
{
    dataSet.close();
    dataSet.setFiltered(false);
    dataSet.setFilter(QString());
    dataSet.setIndexFieldNames(QString());
    dataSet.clearFieldDefs();
}

int maximoValorCampo(ClientDataSet &dataSet, const QString &fieldName, int inicial)
{
    // An empty data set with a row being inserted is not let out here; it goes on to the refusal
    // below.
    if (!dataSet.isActive() || (dataSet.isEmpty() && !dataSet.isEditing())) {
        return inicial;
    }
    if (dataSet.isEditing()) {
        throw Error(
            QString::fromUtf8("No se puede Investigar el Máximo Valor de %1 si está en modo de Edición")
                .arg(fieldName));
    }
    int maximo = inicial;
    const ClientDataSet::ControlsDisabled disabled(dataSet);
    const RecordId saved = dataSet.bookmark();
    const Field *field = dataSet.findField(fieldName);
    if (field != nullptr) {
        const FieldType type = field->dataType();
        for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
            if (field->isNull()) {
                continue;
            }
            int value = 0;
            if (field->isTextField()) {
                const QString text = field->asString();
                // Only the first character counts: "B7" gives 66, just as "B" does.
                value = textoVacio(text) ? 0 : int(text.at(0).unicode());
            } else if (type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Word) {
                value = field->asInteger();
            } else if (field->isDateTimeField()) {
                value = int(std::trunc(field->asDateTime().days()));
            } else {
                continue;
            }
            maximo = qMax(maximo, value);
        }
    }
    if (dataSet.bookmarkValid(saved)) {
        dataSet.gotoBookmark(saved);
    }
    return maximo;
}

qint64 siguienteCodigo(ClientDataSet &dataSet, const QString &fieldName, int inicial)
{
    return qint64(maximoValorCampo(dataSet, fieldName, inicial)) + 1;
}

QChar siguienteLetraCodigo(ClientDataSet &dataSet, const QString &fieldName, bool cualquiera)
{
    const int start = cualquiera ? 32 : 48;
    // The floor is one below the first code, so with no rows 47 comes back and 48, the character
    // "0", is proposed.
    const qint64 n = qint64(maximoValorCampo(dataSet, fieldName, start - 1)) + 1;
    if (n < 32 || n > 255) {
        return QChar(0);
    }
    const QChar c{char16_t(n)};
    if (cualquiera || (n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z')) {
        return c;
    }
    // A stored "9" (57) gives 58, which lies before "A" and becomes "A"; "Z" (90) gives 91 and
    // becomes "a"; "z" (122) gives 123 and falls through to 0.
    if (n < 'A') {
        return QLatin1Char('A');
    }
    if (n < 'a') {
        return QLatin1Char('a');
    }
    return QChar(0);
}

bool valorDiferente(const Field &fuente, const Field &destino, bool vacios)
{
    // A null source never counts, even with vacios, so a null is never copied over a value.
    if (fuente.isNull()) {
        return false;
    }
    if (fuente.isTextField()) {
        const QString text = fuente.asString();
        if (!vacios && textoVacio(text)) {
            return false;
        }
        return text != destino.asString();
    }
    if (fuente.isIntegerField()) {
        // Compared as 64-bit integers, because above 2^53 a double would merge neighbouring
        // values.
        const qint64 value = fuente.asLargeInt();
        if (!vacios && value < 1) {
            return false;
        }
        return value != destino.asLargeInt();
    }
    if (fuente.isNumericField()) {
        const double value = fuente.asFloat();
        // Written as a negation so that NaN, too, is taken as no value.
        if (!vacios && !(value > 0.0)) {
            return false;
        }
        return value != destino.asFloat();
    }
    if (fuente.isDateTimeField()) {
        const double value = fuente.asDateTime().days();
        if (!vacios && !(value > 0.0)) {
            return false;
        }
        return value != destino.asDateTime().days();
    }
    return false;
}

void forzaCambioCampo(const Field &fuente, Field &destino, bool vacios)
{
    if (!valorDiferente(fuente, destino, vacios)) {
        return;
    }
    ClientDataSet &target = destino.dataSet();
    if (!target.isEditing()) {
        target.edit();
    }
    destino.assign(fuente.cell());
}

} // namespace cardo
