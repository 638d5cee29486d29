/*
 * Shortens numbers that are too wide for a fixed-width column and collects the text that tells the
 * user about lost values. For each row envuelve counts it, lets the handler fill the columns and
 * then has aplica cut them. The counter and the detail lines are never reset, so they add up over
 * the life of the object.
 */
#include "process/recorte_numeros_fijos.h"

namespace cardo {

static const QString kRecorteRegistro = QString::fromUtf8(
    "Registro %1: el valor «%2» de la columna %3 no cabe en %4 caracteres; se escribió «%5»");
static const QString kRecorteTotal = QStringLiteral("Registros Con Valores Recortados: %1 De %2");
static const QString kRecorteLinea = QStringLiteral("\r\n");

// Rows listed one by one in the notice; the rest are only counted.
static constexpr int kRecorteDetalleMaximo = 10;

// Keeps the right end: "0012345" at width 5 becomes "12345". A negative width means no cut.
QString RecorteNumerosFijos::recorta(const QString &datos, int ancho)
{
    if (ancho < 0 || datos.size() <= ancho) {
        return datos;
    }
    return datos.right(ancho);
}

// Looks only at the part that would be cut off. At width 5, "0012345" loses "00" and gives false,
// while "-12345" loses the sign and gives true.
bool RecorteNumerosFijos::pierdeValor(const QString &datos, int ancho)
{
    if (ancho < 0 || datos.size() <= ancho) {
        return false;
    }
    const QStringView perdido = QStringView(datos).left(datos.size() - ancho);
    for (const QChar c : perdido) {
        if (c == QLatin1Char('-') || (c.isDigit() && c != QLatin1Char('0'))) {
            return true;
        }
    }
    return false;
}

void RecorteNumerosFijos::aplica(AsciiExport &exporta)
{
    if (m_formato != FormatoASCII::faASCIIFijo) {
        return;
    }
    // Counts the row once however many of its columns lose something, while the detail gets a line
    // per column: two such columns in one row give two lines and one row in the total.
    bool conPerdida = false;
    for (int i = 0; i < exporta.columnCount(); ++i) {
        AsciiExportItem *columna = exporta.getColumn(i);
        if (columna->tipo() != TipoGlobal::tgNumero && columna->tipo() != TipoGlobal::tgFloat) {
            continue;
        }
        if (columna->datos().size() <= columna->ancho()) {
            continue;
        }
        const QString datos = columna->datos();
        const QString corto = recorta(datos, columna->ancho());
        if (pierdeValor(datos, columna->ancho())) {
            conPerdida = true;
            if (m_detalle.size() < kRecorteDetalleMaximo) {
                // The arg overload with several strings replaces all places in one pass, so a
                // percent sign inside the value is not taken for a placeholder.
                m_detalle.append(kRecorteRegistro.arg(QString::number(m_registro), datos, columna->nombre(),
                                                      QString::number(columna->ancho()), corto));
            }
        }
        columna->setDatos(corto);
    }
    if (conPerdida) {
        ++m_recortados;
    }
}

AsciiExport::ExportEvent RecorteNumerosFijos::envuelve(AsciiExport::ExportEvent handler)
{
    // The returned handler keeps a pointer to this object, which must outlive the export that uses
    // it.
    return [this, handler = std::move(handler)](AsciiExport &sender, AsciiExportDataSet &dataSet) {
        cuentaRegistro();
        if (handler) {
            handler(sender, dataSet);
        }
        aplica(sender);
    };
}

QString RecorteNumerosFijos::aviso(int total) const
{
    if (m_recortados == 0) {
        return QString();
    }
    QString texto = m_detalle.join(kRecorteLinea);
    texto += kRecorteLinea + kRecorteTotal.arg(QString::number(m_recortados), QString::number(total));
    return texto;
}

} // namespace cardo
