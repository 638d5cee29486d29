#include "process/importa_archivo.h"

#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

namespace cardo {

void ImportaArchivo::cargaArchivoEnDataSet(ClientDataSet &dataSet, const QString &archivo, CodePage codePage)
{
    if (dataSet.isActive()) {
        dataSet.close();
    }
    AsciiServer lector;
    lector.setCodePage(codePage);
    const bool hayLinea = lector.open(archivo);
    dataSet.createDataSet();
    if (hayLinea) {
        Field &campo = dataSet.fieldAt(0);
        int numero = 0;
        do {
            ++numero;
            // A line that does not fit the field is refused rather than sent cut short.
            if (campo.isTextField() && campo.size() > 0 && lector.data().size() > campo.size()) {
                const qsizetype largo = lector.data().size();
                lector.close();
                throw Error(QString::fromUtf8("El renglón %1 del archivo tiene %2 caracteres; un renglón no "
                                              "puede tener más de %3. No se envió el archivo.")
                                .arg(numero)
                                .arg(largo)
                                .arg(campo.size()));
            }
            dataSet.append();
            campo.setAsString(lector.data());
            dataSet.post();
        } while (lector.read());
    }
    lector.close();
    dataSet.first();
}

void ImportaArchivo::borraRenglonesConError(ClientDataSet &dataSet)
{
    dataSet.first();
    while (!dataSet.eof()) {
        if (dataSet.field(QStringLiteral("NUM_ERROR")).asInteger() >= 1) {
            dataSet.deleteRecord();
        } else {
            dataSet.next();
        }
    }
    dataSet.first();
}

void ImportaArchivo::filtraErrores(ClientDataSet &dataSet, bool filtrar)
{
    if (filtrar) {
        dataSet.setFilter(QStringLiteral("NUM_ERROR > 0"));
        dataSet.setFiltered(true);
    } else {
        dataSet.setFiltered(false);
        dataSet.setFilter(QString());
    }
}

} // namespace cardo
