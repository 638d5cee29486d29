#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModel;
class QPrinter;
class QTextDocument;

namespace cardo {

class VelaParams;

// The quick listing of a grid: a title, an optional header of name/value lines (the
// parameters of the wizard that is open), then the grid's columns and rows as a table. Printed
// on the default printer; while a PDF file is set (tests, previews) the listing goes to that
// file and no dialog is shown.
class ImpresionListado final
{
public:
    struct Listado
    {
        QString titulo;
        QList<std::pair<QString, QString>> encabezado;
        QStringList columnas;
        QList<QStringList> renglones;
        QList<bool> enRojo; // rows drawn in red, by index; missing ones are not
    };

    // The columns and rows as the model shows them (display texts).
    static void deModelo(const QAbstractItemModel &modelo, Listado &listado);
    // Name and value of each description, values as the summary page shows them.
    static void deDescripciones(const VelaParams &descripciones, Listado &listado);
    static std::unique_ptr<QTextDocument> documento(const Listado &listado);
    static void imprime(const Listado &listado, QPrinter &printer);
    // Prints on the default printer, or to the PDF file that is set.
    static void imprime(const Listado &listado);
    static void setArchivoPdf(const QString &archivo);
    static const QString &archivoPdf();
};

} // namespace cardo
