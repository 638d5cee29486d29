#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>
#include <vector>

namespace cardo {

class ClientDataSet;
class VelaClientDataSet;

// Writes accounting sub-accounts into the rows of a catalog from a file that pairs codes with
// sub-accounts: a text file (one "code,sub-account" per line, UTF-8; everything before the first
// comma is the code, everything after it the sub-account, neither trimmed; lines without a
// comma are skipped) or a data-set file (the code in the first column, the sub-account in
// SUBCUENTA). The whole file is checked first: a file that cannot be read as UTF-8 or that has
// bad lines is refused with one message naming every bad line by its number, and nothing is
// written. Otherwise every matching row gets its sub-account and the catalog is sent once; a row
// the catalog refuses locally undoes the whole import. Lines whose code no row holds and rows the
// server refused are named in one message (the refused ones taken back); "El archivo %1 fué
// importado." shows only when every line reached the server.
class ImportaSubCuentas final
{
public:
    QString campoCodigo;
    QString campoSubCuenta;
    VelaClientDataSet *dataSetCatalogo = nullptr;

    void importaAscii(const QString &archivo);
    void importaDataset(const QString &archivo);

    // The file-open dialog of importaSubCuentasArchivo; tests replace it (empty: cancelled).
    static std::function<QString()> &pideArchivo();

private:
    // A line of the file: its code and sub-account as UTF-8, viewing the file's bytes (or the
    // texts the data-set file gave), which outlive the import.
    struct Par
    {
        int renglon = 0;
        std::string_view codigo;
        std::string_view subCuenta;
        QString textoCodigo() const { return QString::fromUtf8(codigo.data(), qsizetype(codigo.size())); }
    };
    QStringList revisa(const std::vector<Par> &pares) const;
    void aplica(const std::vector<Par> &pares, const QString &archivo);
};

// The toolbar action "Importación de Subcuentas Contables": asks for the file and imports it as
// text, or as a data-set file when its extension is ".cds".
void importaSubCuentasArchivo(VelaClientDataSet &dataSet, const QString &campoCodigo,
                              const QString &campoSubCuenta);

} // namespace cardo
