/*
 * Draws lists of text lines into a PDF with Qt's PDF writer and supplies sample lines to draw.
 * lineaMovimientoIdse makes one movement line, paginasIdse puts such lines under the heading of a
 * layout, and pdfIdsePrueba turns the resulting pages into bytes, which escribePdfIdsePrueba sends
 * to a file. The version number picks the layout in both text functions, so a caller passes the
 * same one to each.
 */
#include "imss/tests/pdf_idse_prueba.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace cardo {

QByteArray pdfIdsePrueba(const std::vector<QStringList> &paginas)
{
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in an inner block because the PDF is finished when they are
        // destroyed; datos is complete only after that.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one unit is one point, so the baselines fall at 30, 41, 52 and so
        // on. Nothing breaks a long list, so the caller keeps each page short enough.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setCreator(QStringLiteral("pruebas"));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setPointSize(8);
        painter.setFont(font);
        bool primera = true;
        for (const QStringList &lineas : paginas) {
            // The writer starts with a page already open, so three lists need two newPage calls.
            if (!primera) {
                writer.newPage();
            }
            primera = false;
            int y = 30;
            for (const QString &linea : lineas) {
                // An empty line draws nothing but still moves y down, leaving a gap.
                if (!linea.isEmpty()) {
                    painter.drawText(20, y, linea);
                }
                y += 11;
            }
        }
    }
    return datos;
}

bool escribePdfIdsePrueba(const QString &archivo, const std::vector<QStringList> &paginas)
{
    QFile file(archivo);
    // write gives -1 on failure, and flush makes an error in the buffered data count too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(pdfIdsePrueba(paginas)) >= 0 &&
           file.flush();
}

QString lineaMovimientoIdse(int version, int tipo, const QString &nss, const QString &nombre,
                            const QString &fecha)
{
    const QString t = QString::number(tipo);
    switch (version) {
    case 1:
        return QStringLiteral("%1 %2 %3 350.50 %4").arg(t, nss, nombre, fecha);
    case 2:
        return QStringLiteral("%1 %2 %3 412.30 1 ALT 0 %4").arg(t, nss, nombre, fecha);
    case 3:
        return QStringLiteral("%1 %2 %3 $ 412.30 1 ALT 0 %4").arg(t, nss, nombre, fecha);
    case 4:
        // The NSS with its check digit apart: only the fall-back patterns read it.
        return QStringLiteral("%1 %2 %3 $ 412.30 %4").arg(t, nss, nombre, fecha);
    // Takes 5 and any number outside 1 to 4, with two blanks after the type digit.
    default:
        return QStringLiteral("%1  %2 %3 412.30 %4").arg(t, nss, nombre, fecha);
    }
}

std::vector<QStringList> paginasIdse(int version, const QStringList &movimientos)
{
    const QString titulo = QString::fromUtf8("Constancia de transmisión de movimientos afiliatorios");
    switch (version) {
    case 1:
        // The counts are constants (1 + 2 + 3 = 6), not taken from movimientos.
        return {{titulo, QString::fromUtf8("Lote número 000123456"),
                 QStringLiteral("Registro Patronal Y5410012101-3"),
                 QString::fromUtf8("Fecha transacción 15/Mar/2021 10:22"),
                 QStringLiteral("Movimientos 0 0 0 0 1 2 3 6 0 0 0 6")},
                QStringList{QString::fromUtf8("Tipo NSS Nombre Salario Fecha")} + movimientos};
    case 2:
        return {{titulo, QString::fromUtf8("Lote número 000123456"), QString::fromUtf8("PATRÓN Y54100"),
                 QStringLiteral("Registro Patronal Y5410012101"),
                 QString::fromUtf8("Fecha de transmisión 15/MAR/2021"),
                 QStringLiteral("0 0 0 0 1 2 3 6 0 0 0 6")},
                movimientos};
    case 3:
        return {QStringList{titulo, QString::fromUtf8("Número de lote 000123456"),
                            QStringLiteral("Registro patronal Y54100121"),
                            QString::fromUtf8("PATRÓN Y5410012101"),
                            QString::fromUtf8("Fecha y hora de recepción del lote 2021-03-15 10:22"),
                            QStringLiteral("1 2 3 6 0 0 0 0 0 0 0 0")} +
                movimientos};
    case 4:
        return {QStringList{titulo, QString::fromUtf8("Información general"), QStringLiteral("Y5410012101"),
                            QStringLiteral("2021-03-15 10:22"), QStringLiteral("000123456"),
                            QStringLiteral("Nombre: EMPRESA DEMO 1 2 3 6 0 0 0 0 0 0 0 0")} +
                movimientos};
    default:
        // A second registration follows the expected one, so reading the last would give
        // Z9999999999.
        return {QStringList{titulo, QString::fromUtf8("Número de lote: 000123456"),
                            QStringLiteral("Registro patronal: Y5410012101"),
                            QStringLiteral("Registro patronal: Z9999999999"),
                            QString::fromUtf8("Fecha y hora de recepción del lote: 2021-03-15 10:22:41"),
                            QStringLiteral("Totales 0 0 0 0 1 2 3 6 0 0 0 6")} +
                movimientos};
    }
}

} // namespace cardo
