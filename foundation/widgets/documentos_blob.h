#pragma once

#include <QString>

namespace cardo {

class ClientDataSet;

// Documents kept in a data set as a blob field (the file's bytes) beside a text field holding the
// file's extension in upper case without its dot (PDF, DOCX). These routines move a document
// between the current row and the file system and report problems through the message boxes.
// Documents opened for viewing are written, under names that begin with "~~T", to a folder of
// this run's own inside the temporary folder (carpetaDocumentosTemporales, readable by the user
// only); borraTemporalesDocumentos removes that folder with everything in it, and the program does
// so on its way out (LimpiaDocumentosAlSalir).

// Loads a file into the current row, which must be in edit or insert state. False for a blank
// file name or a blob field that does not exist or is not a blob. When the file exists, the
// extension field gets its extension (upper case, without the dot, at most 255 characters) and
// the blob field its bytes, and the result is true. A missing file shows the error box "El
// Archivo ... no Existe " and gives false, with the fields unchanged. A file that cannot be read,
// or fields that cannot be set now, raise their errors to the caller.
bool cargaDocumento(ClientDataSet &dataSet, const QString &archivo, const QString &campoBlob,
                    const QString &campoExtension);

// Saves the blob of the current row to the chosen file. A null blob shows an information box
// and gives false; a blank file name gives false. An existing file is replaced only when the
// user says Yes to the question (No is the default). The file is written whole or not at all.
// The result is whether the file exists afterwards; any error while saving is shown and gives
// false.
bool guardaDocumento(ClientDataSet &dataSet, const QString &archivo, const QString &campoBlob);

// Writes the blob of the current row to a new temporary document file with the row's extension
// and opens it with the desktop; the file stays until borraTemporalesDocumentos. A null blob, a
// type the desktop may not open, or a failure to write or open shows the error box and leaves
// no file behind. The name of the file opened, or an empty text.
QString abreDocumento(ClientDataSet &dataSet, const QString &campoBlob, const QString &campoExtension);

// The desktop's name of a document type ("PDF document"); "Archivo de " + extension when it
// knows none, "Archivo Indefinido" for an extension that cannot name a file type.
QString descripcionTipoDocumento(const QString &extension);

// The private folder of the documents opened for viewing (mode 0700), made on first use; raises
// an Error when it cannot be made.
QString carpetaDocumentosTemporales();

// Removes the private folder of the documents with every file in it; the next document opened
// gets a new folder. Nothing outside that folder is touched.
void borraTemporalesDocumentos();

// Held by the program's main for its whole run: however main is left, the documents opened for
// viewing go with it.
class LimpiaDocumentosAlSalir final
{
public:
    LimpiaDocumentosAlSalir() = default;
    ~LimpiaDocumentosAlSalir();
    LimpiaDocumentosAlSalir(const LimpiaDocumentosAlSalir &) = delete;
    LimpiaDocumentosAlSalir &operator=(const LimpiaDocumentosAlSalir &) = delete;
};

// Opens the folder of the file with the desktop (the desktop decides whether the file is
// selected). False when the file does not exist or the desktop refuses.
bool muestraEnCarpeta(const QString &archivo);

} // namespace cardo
