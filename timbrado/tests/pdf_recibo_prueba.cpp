/*
 * Assembles a minimal PDF in memory: five numbered objects, the cross-reference table and the
 * trailer. Each object's byte offset is noted just before it is appended, because the table must
 * point at those exact positions.
 */
#include "timbrado/tests/pdf_recibo_prueba.h"

#include <vector>

namespace cardo::testing {

QByteArray pdfReciboPrueba(const QString &texto, int relleno)
{
    // The text goes unescaped into a PDF string, so it must be Latin-1 without backslashes or
    // unpaired parentheses.
    QByteArray contenido = "BT /F1 24 Tf 72 700 Td (" + texto.toLatin1() + ") Tj ET\n";
    // Padding comes in whole lines of 79 bytes until the stream, text included, reaches relleno.
    while (contenido.size() < relleno) {
        contenido += "% " + QByteArray(76, 'x') + "\n";
    }
    const std::vector<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(contenido.size()) + " >>\nstream\n" + contenido + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> posiciones;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        posiciones.push_back(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Six entries: the free object 0 and the five real ones.
    pdf += "xref\n0 " + QByteArray::number(qulonglong(objetos.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qsizetype p : posiciones) {
        // Entries have a fixed length of 20 bytes, hence the ten padded digits and the blank
        // before the newline.
        pdf += QByteArray::number(qlonglong(p)).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(objetos.size() + 1)) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    return pdf;
}

} // namespace cardo::testing
