#include "process/importa_archivo.h"

#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

void ImportaArchivo::cargaArchivoEnDataSet(ClientDataSet &dataSet, const QString &archivo)
{
    if (dataSet.isActive()) {
        dataSet.close();
    }
    AsciiServer lector;
    const bool hayLinea = lector.open(archivo);
    dataSet.createDataSet();
    if (hayLinea) {
        Field &campo = dataSet.fieldAt(0);
        do {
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
