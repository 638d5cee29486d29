#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

// Joins receipt PDFs into one file: pairs of files merged in passes, each pair on a thread of its
// own (at most four at once), until one file remains, whose pages are those of the list in order.
//
// Every file a pass writes ("Merge_Thread_<pair>_<pass>.pdf") goes into a private temporary
// folder, never beside the user's files; each is checked (the merge raised nothing and holds the
// pages of both of its inputs). The final file is checked again and then takes its name in the
// destination as a whole or not at all. Only then are the listed files deleted. Any failure keeps
// every listed file, removes the temporary files and answers false, with the reason in error().
class PDFMerge final
{
public:
    static constexpr int kMaxHilos = 4;

    // The folder of the list-based operations, which this system does not use.
    void setPathOrigen(const QString &value) { m_pathOrigen = value; }
    const QString &pathOrigen() const { return m_pathOrigen; }
    // The folder of the merged file; a trailing separator is added when missing.
    void setPathDestino(const QString &value);
    const QString &pathDestino() const { return m_pathDestino; }

    // Merges the files (full paths, in page order) into pathDestino() + baseName. False for an
    // empty list, a base name that is not a plain file name, or any failure.
    bool testMerge(const QStringList &listPDF, const QString &baseName);

    // Why the last testMerge answered false.
    const QString &error() const { return m_error; }

private:
    bool mergeTotal(const QStringList &listPDF, const QString &destino, const QString &temporal);

    QString m_pathOrigen;
    QString m_pathDestino;
    QString m_error;
};

// The number of pages of a PDF file; raises an Error when the file cannot be read as one.
int paginasPDF(const QString &archivo);

} // namespace cardo
