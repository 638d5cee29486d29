#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class CampoOpciones;
class ClientDataSet;
class GrupoOpciones;
struct DatosImpresion;

// Merges the rows of a listing's data file into a Word (.docx) template: the document body is
// repeated once per row, a page apart, with every MERGEFIELD (simple or complex) replaced by its
// row's value, and the result is opened with its program. Other parts of the template are kept
// as they are. .DOC and .RTF templates are refused.
class DmMailMerge final
{
public:
    using AbreDocumento = std::function<void(const QString &archivo)>;

    void setAbreDocumento(AbreDocumento abre) { m_abre = std::move(abre); }

    // Reads the data file (delimited text with a title line, as the text report writes it for a
    // mail merge, in Windows-1252) and merges it into docFile, writing the merged document at
    // destino (empty: a temporary file of the reports' folder); returns the merged document's
    // name. Raises with a Spanish message, writing nothing, when the template or the data file
    // cannot be used.
    QString ejecuta(const QString &docFile, const QString &dataFile,
                    const QString &separador = QStringLiteral(","), const QString &destino = {});

    // A mail-merge run of a listing: writes the data file datos.exportacion with the text report
    // writer (delimited, with its title line), then merges it into docFile, the merged document
    // going to destino.
    QString combinaListado(const QString &docFile, ClientDataSet &dataSet, const DatosImpresion &datos,
                           const QList<CampoOpciones *> &campos, const QList<GrupoOpciones *> &grupos,
                           const QString &destino = {});

    // The merged document's name for the file the user named: that name with the extension
    // ".docx" (a data file's ".TXT" replaced).
    static QString documentoCombinado(const QString &archivo);

    // The same over rows already read: titles name the fields.
    QString combina(const QString &docFile, const QStringList &titulos, const QList<QStringList> &renglones,
                    const QString &destino);

private:
    AbreDocumento m_abre;
};

} // namespace cardo
