#include "process/importa_archivo.h"

#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/column_store.h"
#include "foundation/error.h"
#include "foundation/field.h"

namespace cardo {

namespace {

// The refusal of a line that does not fit the field, rather than sent cut short.
Error importaRenglonLargo(int numero, qsizetype largo, int limite)
{
    return Error(QString::fromUtf8("El renglón %1 del archivo tiene %2 caracteres; un renglón no "
                                   "puede tener más de %3. No se envió el archivo.")
                     .arg(numero)
                     .arg(largo)
                     .arg(limite));
}

// The lines into the data set one by one, for data sets of any shape.
void importaPorRenglon(ClientDataSet &dataSet, AsciiServer &lector, bool hayLinea)
{
    dataSet.createDataSet();
    if (hayLinea) {
        Field &campo = dataSet.fieldAt(0);
        int numero = 0;
        do {
            ++numero;
            if (campo.isTextField() && campo.size() > 0 && lector.data().size() > campo.size()) {
                const qsizetype largo = lector.data().size();
                lector.close();
                throw importaRenglonLargo(numero, largo, campo.size());
            }
            dataSet.append();
            campo.setAsString(lector.data());
            dataSet.post();
        } while (lector.read());
    }
}

// The bytes read at a time: the file is never held whole.
constexpr qint64 kImportaBloque = 1 << 20;

// A data set of one text field: the lines go straight into the rows' column, decoded to UTF-8
// from the code page in place, and the data set takes the column as its rows. Each byte of a
// single-byte code page is one character, so the line's length is its bytes'.
void importaPorBloques(ClientDataSet &dataSet, AsciiServer &lector, bool hayLinea, CodePage codePage)
{
    const std::vector<FieldDef> &defs = dataSet.fieldDefs();
    const int limite = defs.front().size;
    ColumnStore renglones({*storageKindOf(defs.front().type)});
    if (hayLinea) {
        if (limite > 0 && lector.data().size() > limite) {
            const qsizetype largo = lector.data().size();
            lector.close();
            throw importaRenglonLargo(1, largo, limite);
        }
        const QByteArray primera = lector.data().toUtf8();
        // The rows that lines like the first would make, and the file's bytes with room for its
        // accents: a start that the column grows from when the guess falls short.
        const auto tamano = std::size_t(lector.fileSize());
        renglones.reserve(tamano / (std::size_t(primera.size()) + 2) + 1, {tamano + tamano / 16});
        renglones.appendBytes(0, std::string_view(primera.constData(), std::size_t(primera.size())));
        renglones.endSlot();
        int numero = 1;
        QByteArray resto;
        qsizetype desde = 0;
        bool fin = false;
        while (!fin) {
            QByteArray bloque = lector.readRaw(kImportaBloque);
            fin = bloque.isEmpty();
            if (!fin) {
                resto.remove(0, desde);
                desde = 0;
                resto.append(bloque);
            }
            while (desde < resto.size()) {
                qsizetype salto = resto.indexOf('\n', desde);
                if (salto < 0 && !fin) {
                    break;
                }
                const qsizetype hasta = salto < 0 ? resto.size() : salto;
                QByteArrayView linea(resto.constData() + desde, hasta - desde);
                if (linea.endsWith('\r')) {
                    linea.chop(1);
                }
                ++numero;
                if (limite > 0 && linea.size() > limite) {
                    lector.close();
                    throw importaRenglonLargo(numero, linea.size(), limite);
                }
                const auto espacio = std::size_t(3 * linea.size());
                char *destino = renglones.extendBytes(0, espacio);
                const char *hecho = writeCodePageUtf8(linea, codePage, destino);
                renglones.truncateBytes(0, espacio - std::size_t(hecho - destino));
                renglones.finishBytes(0);
                renglones.endSlot();
                desde = salto < 0 ? resto.size() : salto + 1;
            }
        }
    }
    lector.close();
    dataSet.setRows(std::move(renglones));
}

} // namespace

void ImportaArchivo::cargaArchivoEnDataSet(ClientDataSet &dataSet, const QString &archivo, CodePage codePage)
{
    if (dataSet.isActive()) {
        dataSet.close();
    }
    AsciiServer lector;
    lector.setCodePage(codePage);
    const bool hayLinea = lector.open(archivo);
    const std::vector<FieldDef> &defs = dataSet.fieldDefs();
    if (defs.size() == 1 && defs.front().type == FieldType::String) {
        importaPorBloques(dataSet, lector, hayLinea, codePage);
    } else {
        importaPorRenglon(dataSet, lector, hayLinea);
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
