/*
 * Turns a grid model and a wizard's descriptions into a Listado, the Listado into an HTML
 * document, and prints that. A caller fills the Listado with deModelo and, if wanted,
 * deDescripciones, then calls imprime, which builds the document through documento. The PDF path
 * is one value shared by the whole program and decides where the one-argument imprime sends its
 * output.
 */
#include "process/widgets/impresion_listado.h"

#include "foundation/date_format.h"
#include "foundation/money.h"
#include "foundation/vela_params.h"

#include <QAbstractItemModel>
#include <QPrinter>
#include <QTextDocument>

namespace cardo {

namespace {

// A static inside the function is created on first use, so there is no dependence on
// initialization order between source files. The reference is writable because setArchivoPdf
// assigns through it.
QString &impresionListadoArchivo()
{
    static QString archivo;
    return archivo;
}

QString impresionListadoValor(const OleVariant &valor)
{
    switch (valor.basicType()) {
    case varBoolean:
        return boolATextoSiNo(valor.toBool());
    case varDate:
        return dateToStr(valor.toDateTime());
    default:
        return valor.toString();
    }
}

} // namespace

// Appends to the Listado without clearing it, so a second call on the same one adds its columns
// and rows after the first. It reads top-level rows only, as no parent index is passed.
void ImpresionListado::deModelo(const QAbstractItemModel &modelo, Listado &listado)
{
    for (int c = 0; c < modelo.columnCount(); ++c) {
        listado.columnas << modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    for (int r = 0; r < modelo.rowCount(); ++r) {
        QStringList renglon;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            renglon << modelo.data(modelo.index(r, c), Qt::DisplayRole).toString();
        }
        listado.renglones << renglon;
    }
}

void ImpresionListado::deDescripciones(const VelaParams &descripciones, Listado &listado)
{
    for (int i = 0; i < descripciones.count(); ++i) {
        listado.encabezado.append(
            {descripciones.at(i).name, impresionListadoValor(descripciones.at(i).value)});
    }
}

std::unique_ptr<QTextDocument> ImpresionListado::documento(const Listado &listado)
{
    QString html = QStringLiteral("<html><body><h3>%1</h3>").arg(listado.titulo.toHtmlEscaped());
    if (!listado.encabezado.isEmpty()) {
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
        for (const auto &[nombre, valor] : listado.encabezado) {
            // Both texts go into a single arg call, so a "%2" inside a name is not taken for a
            // placeholder. Names, values, titles and cells are escaped so that "<" or "&" prints
            // as text instead of being read as markup.
            html += QStringLiteral("<tr><td align=\"right\"><b>%1:</b></td><td>%2</td></tr>")
                        .arg(nombre.toHtmlEscaped(), valor.toHtmlEscaped());
        }
        html += QStringLiteral("</table><br/>");
    }
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr>");
    for (const QString &columna : listado.columnas) {
        html += QStringLiteral("<th bgcolor=\"#e8e0f0\">%1</th>").arg(columna.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    for (qsizetype r = 0; r < listado.renglones.size(); ++r) {
        // enRojo may be shorter than the rows: with two entries, row 5 fails the size test first
        // and is printed in the normal colour.
        const bool rojo = r < listado.enRojo.size() && listado.enRojo.at(r);
        html += QStringLiteral("<tr>");
        for (const QString &celda : listado.renglones.at(r)) {
            html += rojo ? QStringLiteral("<td><font color=\"red\">%1</font></td>").arg(celda.toHtmlEscaped())
                         : QStringLiteral("<td>%1</td>").arg(celda.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

void ImpresionListado::imprime(const Listado &listado, QPrinter &printer)
{
    const std::unique_ptr<QTextDocument> doc = documento(listado);
    printer.setDocName(listado.titulo);
    doc->print(&printer);
}

void ImpresionListado::imprime(const Listado &listado)
{
    QPrinter printer(QPrinter::HighResolution);
    // With no path set, the printer keeps its default output.
    if (!impresionListadoArchivo().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(impresionListadoArchivo());
    }
    imprime(listado, printer);
}

// The path stays in force for later listings until it is set again; an empty one returns to the
// printer.
void ImpresionListado::setArchivoPdf(const QString &archivo)
{
    impresionListadoArchivo() = archivo;
}

const QString &ImpresionListado::archivoPdf()
{
    return impresionListadoArchivo();
}

} // namespace cardo
