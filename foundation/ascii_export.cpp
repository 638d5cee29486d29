/*
 * Turns the records of a data set into lines, one at a time, and gathers what went wrong into one
 * status text. exporta() walks the cursor; for each record either the direct handler writes the
 * line, or the columns' handler fills the values and escribeRenglon() places them by type and
 * format. The line is built in the buffer of AsciiOut, which encodes and writes it, so the file
 * must be open before exporta() reaches a record. A failure while making a line costs only that
 * record as long as the file stays open; otherwise it ends the walk.
 */
#include "foundation/ascii_export.h"

#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QStringList>

#include <exception>

namespace cardo {

static const QString kAsciiExportSinDatos = QStringLiteral("No Hay Datos A Vaciar En El Archivo ASCII");
static const QString kAsciiExportError = QStringLiteral("Error Al Exportar Archivo ");
static const QString kAsciiExportRegistro = QStringLiteral("Registro %1: %2");
static const QString kAsciiExportNoEscritos = QStringLiteral("Registros No Escritos: %1 De %2");
static const QString kAsciiExportNoCabe =
    QString::fromUtf8("El valor «%1» de la columna %2 no cabe en %3 caracteres");
static const QString kAsciiExportSalto =
    QString::fromUtf8("El valor de la columna %1 tiene un salto de línea");
static const QString kAsciiExportSeparador =
    QString::fromUtf8("El valor «%1» de la columna %2 contiene el separador o el delimitador");
static const QString kAsciiExportLineaFin = QStringLiteral("\r\n");

// Failed records listed one by one in the status; the rest are only counted.
static constexpr int kAsciiExportDetalleMaximo = 10;

static bool asciiExportTieneSalto(const QString &text)
{
    // One pass over a column's short value.
    for (const QChar c : text) {
        // A CR or an LF alone is enough, since either can end the line early for a reader.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            return true;
        }
    }
    return false;
}

// The text left-aligned in ancho characters at the end of the line: blanks on the right, or its
// first ancho characters when longer.
static void asciiExportIzquierda(QString &linea, const QString &texto, int ancho)
{
    if (ancho <= 0) {
        return;
    }
    if (texto.size() < ancho) {
        linea.append(texto);
        // With a width of 4, "AB" gets two blanks after it, and "ABCDE" goes through the other
        // branch as "ABCD".
        linea.resize(linea.size() + (ancho - texto.size()), QLatin1Char(' '));
    } else {
        linea.append(QStringView(texto).left(ancho));
    }
}

// The text right-aligned in ancho characters: blanks on the left, or its last ancho characters.
static void asciiExportDerecha(QString &linea, const QString &texto, int ancho)
{
    if (ancho <= 0) {
        return;
    }
    if (texto.size() < ancho) {
        // The blanks go in before the text: "12.5" in a width of 6 gets two blanks and then its
        // four characters.
        linea.resize(linea.size() + (ancho - texto.size()), QLatin1Char(' '));
        linea.append(texto);
    } else {
        linea.append(QStringView(texto).right(ancho));
    }
}

AsciiExport::AsciiExport()
{
    // A line that code page 850 cannot hold is tried in Windows-1252 by bytesDeRenglon() before it
    // fails.
    setOemConvert(true);
}

AsciiExportItem &AsciiExport::agregaColumna(const QString &nombre, TipoGlobal tipo, quint16 ancho)
{
    // Each column has its own allocation, so the reference returned stays valid while later
    // columns make the vector grow.
    m_columnas.push_back(std::make_unique<AsciiExportItem>(nombre, tipo, ancho));
    return *m_columnas.back();
}

AsciiExportItem *AsciiExport::columnByName(const QString &nombre) const
{
    for (const auto &columna : m_columnas) {
        if (columna->nombre() == nombre) {
            return columna.get();
        }
    }
    return nullptr;
}

AsciiExportItem *AsciiExport::getColumn(int index) const
{
    // The range is checked while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    if (index < 0 || index >= columnCount()) {
        return nullptr;
    }
    return m_columnas[std::size_t(index)].get();
}

bool AsciiExport::hayError() const
{
    return textoLleno(m_status);
}

void AsciiExport::escribeRenglon(FormatoASCII formato)
{
    const bool fijo = formato == FormatoASCII::faASCIIFijo;
    // Starting afresh also discards what a record that failed halfway left in the buffer. Nothing
    // of such a record reaches the file, because the line is handed over only in renglonEnd().
    renglonBegin();
    for (const auto &columna : m_columnas) {
        const QString &datos = columna->datos();
        const int ancho = columna->ancho();
        switch (columna->tipo()) {
        case TipoGlobal::tgFloat:
        case TipoGlobal::tgNumero:
            if (fijo) {
                // A number is refused rather than cut, because losing digits would give another
                // valid-looking number: "12345" in a width of 4 would read 2345.
                if (datos.size() > ancho) {
                    // The values go in a single arg() call, so a "%2" inside the data is not taken
                    // for a placeholder.
                    throw Error(kAsciiExportNoCabe.arg(datos, columna->nombre(), QString::number(ancho)));
                }
                if (asciiExportTieneSalto(datos)) {
                    throw Error(kAsciiExportSalto.arg(columna->nombre()));
                }
                // The field is marked first because the padded text is appended straight to the
                // buffer, without addCampo().
                marcaCampo();
                asciiExportDerecha(renglon(), datos, ancho);
            } else {
                // Numbers are written without quotes, so nothing would protect a separator inside
                // one: "1,234" would be read as two fields.
                if (asciiExportTieneSalto(datos) || (!separador().isEmpty() && datos.contains(separador())) ||
                    (!delimitador().isEmpty() && datos.contains(delimitador()))) {
                    throw Error(kAsciiExportSeparador.arg(datos, columna->nombre()));
                }
                addCampo(datos);
            }
            break;
        case TipoGlobal::tgFecha:
        case TipoGlobal::tgTexto:
            if (fijo) {
                if (asciiExportTieneSalto(datos)) {
                    throw Error(kAsciiExportSalto.arg(columna->nombre()));
                }
                marcaCampo();
                asciiExportIzquierda(renglon(), datos, ancho);
            } else {
                // Quoting lets a text hold the separator, so it needs no such check here.
                agregaCampoString(datos);
            }
            break;
        case TipoGlobal::tgBooleano:
        case TipoGlobal::tgMemo:
        case TipoGlobal::tgAutomatico:
        case TipoGlobal::tgBlob:
            // Columns of these types take no place in the line, neither a separator nor blanks, so
            // the next column follows the previous one directly.
            break;
        }
    }
    renglonEnd();
}

int AsciiExport::exporta(FormatoASCII formato, AsciiExportDataSet &dataSet)
{
    m_status.clear();
    int total = 0;
    int escritos = 0;
    int fallidos = 0;
    QStringList detalle;
    QString falloGeneral;
    try {
        dataSet.open();
        dataSet.first();
        total = dataSet.recordCount();
        if (total > 0) {
            // marcaCampo() puts the separator between fields; an empty one makes fixed-width
            // columns touch, so each starts at the sum of the widths before it.
            setSeparador(formato == FormatoASCII::faASCIIFijo ? QString() : QStringLiteral(","));
            // Checked once before the walk, so a file that is not open gives one general failure
            // instead of one per record. With no records the file is not required.
            exigeAbierto();
            int registro = 0;
            while (!dataSet.eof()) {
                ++registro;
                try {
                    if (!m_renglonDirecto || !m_renglonDirecto(*this, dataSet)) {
                        if (m_alExportarColumnas) {
                            m_alExportarColumnas(*this, dataSet);
                        }
                        escribeRenglon(formato);
                    }
                    ++escritos;
                } catch (const std::exception &failure) {
                    // A file abandoned after a failed write takes no more lines.
                    if (!abierto()) {
                        // The outer handler keeps this as the general failure; the record is not
                        // added to fallidos.
                        throw;
                    }
                    ++fallidos;
                    // With 25 failures in 100 records, the status lists the first ten and then
                    // gives the count as 25 of 100.
                    if (detalle.size() < kAsciiExportDetalleMaximo) {
                        detalle.append(
                            kAsciiExportRegistro.arg(QString::number(registro), mensajeError(failure)));
                    }
                }
                // A failed record is stepped over too; otherwise the loop would stay on it.
                dataSet.next();
            }
        }
    } catch (const std::exception &failure) {
        falloGeneral = mensajeError(failure);
    }
    try {
        // Closing has its own try so that it runs after a failed walk as well; its error is kept
        // only when there is no earlier one, which is nearer the cause.
        dataSet.close();
    } catch (const std::exception &failure) {
        if (falloGeneral.isEmpty()) {
            falloGeneral = mensajeError(failure);
        }
    }
    if (fallidos > 0 || !falloGeneral.isEmpty()) {
        m_status = kAsciiExportError + dataSet.name();
        for (const QString &linea : detalle) {
            m_status += kAsciiExportLineaFin + linea;
        }
        if (fallidos > 0) {
            m_status += kAsciiExportLineaFin +
                        kAsciiExportNoEscritos.arg(QString::number(fallidos), QString::number(total));
        }
        if (!falloGeneral.isEmpty()) {
            m_status += kAsciiExportLineaFin + falloGeneral;
        }
    } else if (total <= 0) {
        // An empty data set is reported only when nothing failed, since a failed open() also
        // leaves total at 0. hayError() looks at this same text.
        m_status = kAsciiExportSinDatos;
    }
    // Counts lines accepted by the writer; the last ones may still wait in memory until cierra().
    return escritos;
}

} // namespace cardo
