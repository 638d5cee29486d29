#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class ClientDataSet;

// Writes a data set into a named sheet of an existing workbook (.xlsx or .xlsm) from a given row
// and column, headed by the report's captions: the sheet's cells are replaced by the new ones,
// written as numbers, dates and inline strings, and every other part of the workbook is kept
// byte for byte. The template itself is left untouched: the filled workbook is a new file,
// opened with its program. .xls workbooks are refused.
class ExcelAppender final
{
public:
    static constexpr int kMaxRenglones = 1048576;
    static constexpr int kMaxColumnas = 16384;

    // Asks the user to go on past a limit of the sheet (OK/Cancel, Cancel by default).
    using Confirma = std::function<bool(const QString &caption, const QString &texto)>;
    using AbreDocumento = std::function<void(const QString &archivo)>;

    void setConfirma(Confirma confirma) { m_confirma = std::move(confirma); }
    void setAbreDocumento(AbreDocumento abre) { m_abre = std::move(abre); }
    // Where the filled workbook is written; by default a new file in the report engine's
    // private temporary folder, with the template's extension.
    void setDestino(const QString &archivo) { m_destino = archivo; }

    // Checks the workbook and reads its sheets; false with errorMessage() when it cannot be used.
    bool abreArchivoBase(const QString &archivo);
    // Puts the captions in renglon (counted from 1) from columna (counted from 1) and the
    // records below in the sheet named hoja, in place of its cells. With no record the sheet is
    // left empty. False with errorMessage() when the sheet is missing or the user declines a
    // limit warning (then nothing is written).
    bool vaciaDSWorkSheet(ClientDataSet &dataSet, const QString &hoja, int renglon, int columna,
                          const QStringList &campos, bool formatCelda = false);
    // Marks the workbook to recalculate and refresh its pivot tables when it is opened.
    void refrescarWorkBook() { m_refrescar = true; }
    // Saves the filled workbook to the destination and opens it with its program; false with
    // errorMessage() when it cannot be saved (an existing destination is then kept).
    bool showExcelApp();

    const QString &errorMessage() const { return m_errorMessage; }
    const QString &destino() const { return m_destino; }
    QStringList hojas() const { return m_hojas; }

private:
    void refresca();

    Confirma m_confirma;
    AbreDocumento m_abre;
    QString m_fileName;
    QString m_destino;
    QString m_errorMessage;
    QStringList m_hojas;
    QHash<QString, QString> m_partesHoja; // sheet name -> part name
    QHash<QString, QByteArray> m_partes;  // the parts that change
    bool m_ok = false;
    bool m_refrescar = false;
};

} // namespace cardo
