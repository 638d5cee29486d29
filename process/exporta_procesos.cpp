#include "process/exporta_procesos.h"

#include "foundation/ascii_export.h"
#include "foundation/ascii_export_data_set.h"
#include "foundation/cell_view.h"
#include "foundation/code_page.h"
#include "foundation/column_store.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "foundation/vela_params.h"
#include "process/ascii_cliente_data_set.h"
#include "process/recorte_numeros_fijos.h"
#include "process/texto_utf8.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

namespace cardo {

namespace {

const QString kExportaLinea = QStringLiteral("\r\n");

VelaParams exportaParametros(const OleVariant &valores)
{
    VelaParams parametros;
    parametros.setVarValues(valores);
    return parametros;
}

QString exportaParametroTexto(const VelaParams &parametros, const QString &nombre)
{
    const int i = parametros.indexOf(nombre);
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(nombre));
    }
    return parametros.at(i).value.toString();
}

int exportaParametroEntero(const VelaParams &parametros, const QString &nombre)
{
    const int i = parametros.indexOf(nombre);
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(nombre));
    }
    return parametros.at(i).value.toInt();
}

QString exportaConStatus(QString mensaje, const AsciiExport &exporta, const QString &aviso = QString())
{
    if (!exporta.status().isEmpty()) {
        mensaje += kExportaLinea + exporta.status();
    }
    if (!aviso.isEmpty()) {
        mensaje += kExportaLinea + aviso;
    }
    return mensaje;
}

// Files are read by other systems and by the import: the point is the decimal separator whatever
// the workstation's settings (a ',' would add a column to the delimited layout).
const FormatSettings &exportaFormatoArchivo()
{
    static const FormatSettings formato = [] {
        FormatSettings fs = FormatSettings::current();
        fs.decimalSeparator = QLatin1Char('.');
        fs.thousandSeparator = QLatin1Char(',');
        return fs;
    }();
    return formato;
}

// Opens the file for the writer; on failure the message ("Error Al Abrir Archivo " + name and the
// system's reason) that the result shows in place of the count.
QString exportaAbre(AsciiExport &exporta, const QString &archivo)
{
    QString falla;
    exporta.setAvisaError([&falla](const QString &, const QString &texto, const QString &error) {
        falla = error.isEmpty() ? texto : texto + kExportaLinea + error;
    });
    const bool abierto = exporta.abre(archivo, true);
    exporta.setAvisaError({});
    if (!abierto && falla.isEmpty()) {
        falla = QStringLiteral("Error Al Abrir Archivo ") + archivo;
    }
    return abierto ? QString() : falla;
}

// Writes the rows and puts the file in place; the rows written, or -1 with the failure in falla
// when the file could not be saved (the old one is then kept).
int exportaEscribe(AsciiExport &exporta, FormatoASCII formato, AsciiExportDataSet &filas, QString &falla)
{
    const int escritos = exporta.exporta(formato, filas);
    try {
        exporta.cierra();
    } catch (const Error &error) {
        falla = error.message();
        return -1;
    }
    return escritos;
}

// The amount in cents when its cents are its text: below a billion the 15 significant digits that
// formatFixedFloat rounds to first keep six decimals, moving the amount by less than a thousandth
// of a cent, so an amount that far from the middle of two cents rounds to the nearest cent either
// way. 0 for any other amount (and for zero, whose sign the general formatting decides).
qint64 exportaCentavos(double monto)
{
    // Any rounding to the nearest cent does: a tie, or anything near one, is refused below.
    const double centavos = monto * 100.0;
    const qint64 entero = std::fabs(monto) < 1e9 ? qint64(centavos < 0 ? centavos - 0.5 : centavos + 0.5) : 0;
    return entero != 0 && 0.5 - std::fabs(centavos - double(entero)) > 1e-3 ? entero : 0;
}

// The amount in its picture; a negative one in the fixed layout puts its sign in place of the
// first leading zero, so that it keeps the column's 18 characters without losing the sign.
// The picture "000000000000000.00" written as the fixed-point text padded with zeros, which is
// what that picture gives, without reading the picture again for every row.
void exportaMontoMovimiento(double monto, FormatoASCII formato, QString &texto)
{
    texto.resize(0);
    if (const qint64 entero = exportaCentavos(monto); entero != 0) {
        char cifras[24];
        const quint64 absoluto = entero < 0 ? quint64(-entero) : quint64(entero);
        char *fin = std::to_chars(std::begin(cifras), std::end(cifras), absoluto / 100).ptr;
        *fin++ = '.';
        *fin++ = char('0' + absoluto % 100 / 10);
        *fin++ = char('0' + absoluto % 10);
        if (entero < 0) {
            texto.append(QLatin1Char('-'));
        }
        texto.append(QLatin1StringView(cifras, fin - cifras));
    } else {
        texto.append(formatFixedFloat(monto, 2, false, exportaFormatoArchivo()));
    }
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    const int digitos = int(texto.size()) - (negativo ? 1 : 0);
    // 15 integer digits, 14 for a negative amount of the fixed layout when it fits in them.
    int ancho = 18;
    if (negativo && !(formato == FormatoASCII::faASCIIFijo && digitos < 18)) {
        ancho = 19;
    }
    const int faltan = ancho - int(texto.size());
    if (faltan > 0) {
        texto.insert(negativo ? 1 : 0, QString(faltan, QLatin1Char('0')));
    }
}

// The whole number right-aligned in ancho characters with blanks, as rellenaNumeroIzq with a
// blank does, written over texto.
void exportaEnteroDerecha(int valor, int ancho, QString &texto)
{
    char cifras[16];
    const auto fin = std::to_chars(std::begin(cifras), std::end(cifras), valor).ptr;
    const qsizetype largo = fin - cifras;
    texto.resize(0);
    if (largo < ancho) {
        texto.resize(ancho - largo, QLatin1Char(' '));
    }
    texto.append(QLatin1StringView(cifras, largo));
}

// The rows of a decoded packet, walked in their order by the exporter.
// The width of a punch's line in the clock punch files.
constexpr int kExportaAnchoChecada = 31;

class ExportaFilasPaquete final : public AsciiExportDataSet
{
public:
    explicit ExportaFilasPaquete(ColumnStore::Slot filas)
        : m_filas(filas)
    {}

    QString name() const override { return QStringLiteral("cdsDataSet"); }
    void open() override {}
    void close() override {}
    void first() override { m_fila = 0; }
    void next() override { ++m_fila; }
    bool eof() const override { return m_fila >= m_filas; }
    int recordCount() const override { return int(m_filas); }
    ColumnStore::Slot fila() const { return m_fila; }

private:
    ColumnStore::Slot m_filas;
    ColumnStore::Slot m_fila = 0;
};

// The position of the packet's field of that name, found as a data set finds its fields (the
// name as spelled first, then with its case folded), or -1.
int exportaColumna(const PacketContent &paquete, const QString &nombre)
{
    for (std::size_t i = 0; i < paquete.fields.size(); ++i) {
        if (paquete.fields[i].name == nombre) {
            return int(i);
        }
    }
    const QString plegado = nombre.toCaseFolded();
    for (std::size_t i = 0; i < paquete.fields.size(); ++i) {
        if (paquete.fields[i].name.toCaseFolded() == plegado) {
            return int(i);
        }
    }
    return -1;
}

// The digits of a whole number written backwards, ending at fin, two at a time; the first digit.
char *exportaCifrasAtras(char *fin, quint64 valor)
{
    static constexpr char kPares[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (valor >= 100) {
        const auto par = std::size_t(valor % 100) * 2;
        valor /= 100;
        *--fin = kPares[par + 1];
        *--fin = kPares[par];
    }
    if (valor >= 10) {
        *--fin = kPares[valor * 2 + 1];
        *--fin = kPares[valor * 2];
    } else {
        *--fin = char('0' + valor);
    }
    return fin;
}

// The whole number right-aligned in ancho blanks (ancho at most 16) at p, with room for 16 bytes
// there; nullptr when it is wider, which the fixed layout cuts and reports (the delimited layout
// writes it whole). The column is made in a buffer of blanks and copied in one fixed-size move,
// whatever its width: what it leaves past the column is written over by the rest of the line.
char *exportaEnteroEnSitio(char *p, int valor, int ancho, bool fijo)
{
    char campo[32];
    std::memset(campo, ' ', sizeof campo);
    char *const fin = campo + 16;
    const char *inicio = fin;
    if (valor >= 0) {
        inicio = exportaCifrasAtras(fin, quint64(valor));
    } else {
        char cifras[16];
        const char *hasta = std::to_chars(std::begin(cifras), std::end(cifras), valor).ptr;
        inicio = fin - (hasta - cifras);
        std::memcpy(fin - (hasta - cifras), cifras, std::size_t(hasta - cifras));
    }
    const int largo = int(fin - inicio);
    if (largo > ancho && fijo) {
        return nullptr;
    }
    const int ocupa = std::max(largo, ancho);
    std::memcpy(p, fin - ocupa, 16);
    return p + ocupa;
}

// The amount in cents at p in the picture of exportaMontoMovimiento: 18 characters, and 19 for a
// negative amount of the delimited layout; zeros between the sign and the digits.
char *exportaCentavosEnSitio(char *p, qint64 centavos, bool fijo)
{
    const bool negativo = centavos < 0;
    quint64 absoluto = negativo ? quint64(-centavos) : quint64(centavos);
    char *const fin = p + (negativo && !fijo ? 19 : 18);
    char *q = fin;
    *--q = char('0' + absoluto % 10);
    absoluto /= 10;
    *--q = char('0' + absoluto % 10);
    absoluto /= 10;
    *--q = '.';
    q = exportaCifrasAtras(q, absoluto);
    char *const primero = p + (negativo ? 1 : 0);
    while (q > primero) {
        *--q = '0';
    }
    if (negativo) {
        *p = '-';
    }
    return fin;
}

// The reference at p in CP850, from its stored UTF-8: its first `maximo` characters followed by
// blanks up to that width in the fixed layout, all of them between quotes with a quote doubled in
// the delimited one (maximo < 0). nullptr when the general formatting has to decide: a line break
// anywhere in it, or a character among those written that CP850 has not (or that takes two UTF-16
// code units).
char *exportaReferenciaEnSitio(char *p, std::string_view utf8, int maximo)
{
    const bool fijo = maximo >= 0;
    if (!fijo) {
        *p++ = '"';
    }
    int caracteres = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b == '\r' || b == '\n') {
            return nullptr;
        }
        if (fijo && caracteres >= maximo) {
            continue;
        }
        ++caracteres;
        if (b < 0x80) {
            *p++ = char(b);
            if (b == '"' && !fijo) {
                *p++ = '"';
            }
            continue;
        }
        const auto sigue = [&utf8, i](std::size_t k) {
            return i + k < utf8.size() && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80
                       ? static_cast<unsigned char>(utf8[i + k]) & 0x3F
                       : -1;
        };
        char16_t u = 0;
        if (b >= 0xC2 && b <= 0xDF && sigue(1) >= 0) {
            u = char16_t(((b & 0x1F) << 6) | sigue(1));
            i += 1;
        } else if (b >= 0xE0 && b <= 0xEF && sigue(1) >= 0 && sigue(2) >= 0) {
            u = char16_t(((b & 0x0F) << 12) | (sigue(1) << 6) | sigue(2));
            i += 2;
        } else {
            return nullptr;
        }
        const quint8 byte = codePageByte(u, CodePage::Cp850);
        if (byte < 0x80) {
            return nullptr;
        }
        *p++ = char(byte);
    }
    if (fijo) {
        std::memset(p, ' ', std::size_t(maximo - caracteres));
        p += maximo - caracteres;
    } else {
        *p++ = '"';
    }
    return p;
}

// A movement's line written straight in the file's bytes when its values need none of the
// general formatting: numbers that fit their columns, an amount whose cents are its text, a
// reference that CP850 holds without a line break. False, with nothing of the line kept, for any
// other row.
bool exportaMovimientoEnSitio(AsciiExport &exporta, bool fijo, int empleado, int concepto, double monto,
                              std::string_view referencia)
{
    const qint64 centavos = exportaCentavos(monto);
    if (centavos == 0) {
        return false;
    }
    char *const inicio = exporta.reservaRenglon(qsizetype(64 + 2 * referencia.size()));
    char *p = exportaEnteroEnSitio(inicio, empleado, 9, fijo);
    if (p != nullptr && !fijo) {
        *p++ = ',';
    }
    p = p != nullptr ? exportaEnteroEnSitio(p, concepto, 5, fijo) : nullptr;
    if (p == nullptr) {
        return false;
    }
    if (!fijo) {
        *p++ = ',';
    }
    p = exportaCentavosEnSitio(p, centavos, fijo);
    if (!fijo) {
        *p++ = ',';
    }
    p = exportaReferenciaEnSitio(p, referencia, fijo ? 10 : -1);
    if (p == nullptr) {
        return false;
    }
    exporta.terminaRenglon(p);
    return true;
}

} // namespace

QString ExportaProcesos::cuentaTexto(int cuenta)
{
    return formatFloat(QStringLiteral("#,###,###,###,##0"), double(cuenta));
}

QString ExportaProcesos::exportaMovimientosNomina(const OleVariant &parametros, const OleVariant &datos,
                                                  ClientDataSet &cdsDataSet)
{
    const VelaParams lista = exportaParametros(parametros);
    const QString archivo = exportaParametroTexto(lista, QStringLiteral("Archivo"));
    const FormatoASCII formato = exportaParametroEntero(lista, QStringLiteral("Formato")) == 1
                                     ? FormatoASCII::faASCIIDel
                                     : FormatoASCII::faASCIIFijo;
    const bool fijo = formato == FormatoASCII::faASCIIFijo;
    // The lines are written from the packet's columns, with no data set between: the rows are
    // read once, in the packet's order, as a data set loaded with them would walk them.
    cdsDataSet.close();
    const PacketContent paquete = DataPacket::decode(datos.toByteArray());
    if (paquete.kind != PacketKind::Data) {
        throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
    }
    const ColumnStore &celdas = paquete.rows;
    AsciiExport exporta;
    const QString fallaAbrir = exportaAbre(exporta, archivo);
    if (!fallaAbrir.isEmpty()) {
        return fallaAbrir;
    }
    exporta.agregaColumna(QStringLiteral("CB_CODIGO"), TipoGlobal::tgNumero, 9);
    exporta.agregaColumna(QStringLiteral("CO_NUMERO"), TipoGlobal::tgNumero, 5);
    exporta.agregaColumna(QStringLiteral("MO_MONTO"), TipoGlobal::tgFloat, 18);
    exporta.agregaColumna(QStringLiteral("MO_REFEREN"), TipoGlobal::tgTexto, 10);
    RecorteNumerosFijos recorte(formato);
    // The fields once, not by name for every row; a packet without one fails each row.
    const int columnas[] = {exportaColumna(paquete, QStringLiteral("CB_CODIGO")),
                            exportaColumna(paquete, QStringLiteral("CO_NUMERO")),
                            exportaColumna(paquete, QStringLiteral("MO_MONTO")),
                            exportaColumna(paquete, QStringLiteral("MO_REFEREN"))};
    const bool completos =
        std::all_of(std::begin(columnas), std::end(columnas), [](int c) { return c >= 0; });
    const auto tipo = [&paquete](int columna) { return paquete.fields[std::size_t(columna)].type; };
    // The columns of the usual storage are read from their arrays; any other through its type's
    // conversions, as a data set's fields read them.
    const bool directas = completos && celdas.kind(columnas[0]) == StorageKind::Int32 &&
                          celdas.kind(columnas[1]) == StorageKind::Int32 &&
                          celdas.kind(columnas[2]) == StorageKind::Double &&
                          celdas.kind(columnas[3]) == StorageKind::Text;
    // The columns' values for the rows that take the general formatting, each keeping its room
    // from one row to the next.
    QString *valores[] = {&exporta.getColumn(0)->datosEnSitio(), &exporta.getColumn(1)->datosEnSitio(),
                          &exporta.getColumn(2)->datosEnSitio(), &exporta.getColumn(3)->datosEnSitio()};
    ExportaFilasPaquete filas(celdas.slotCount());
    exporta.setRenglonDirecto([&](AsciiExport &, AsciiExportDataSet &) {
        recorte.cuentaRegistro();
        if (!completos) {
            throw Error(QStringLiteral("Los movimientos no traen empleado, concepto, monto y referencia"));
        }
        const ColumnStore::Slot fila = filas.fila();
        if (directas) {
            const auto nulo = [&](int i) { return celdas.isNull(columnas[i], fila); };
            const int empleado = nulo(0) ? 0 : celdas.int32At(columnas[0], fila);
            const int concepto = nulo(1) ? 0 : celdas.int32At(columnas[1], fila);
            const double monto = nulo(2) ? 0.0 : celdas.doubleAt(columnas[2], fila);
            const std::string_view referencia =
                nulo(3) ? std::string_view() : celdas.bytesAt(columnas[3], fila);
            if (exportaMovimientoEnSitio(exporta, fijo, empleado, concepto, monto, referencia)) {
                return true;
            }
            exportaEnteroDerecha(empleado, 9, *valores[0]);
            exportaEnteroDerecha(concepto, 5, *valores[1]);
            exportaMontoMovimiento(monto, formato, *valores[2]);
            valores[3]->resize(0);
            agregaUtf8(referencia, *valores[3]);
        } else {
            const auto celda = [&](int i) { return CellView(&celdas, fila, columnas[i], tipo(columnas[i])); };
            exportaEnteroDerecha(celda(0).asInteger(), 9, *valores[0]);
            exportaEnteroDerecha(celda(1).asInteger(), 5, *valores[1]);
            exportaMontoMovimiento(celda(2).asFloat(), formato, *valores[2]);
            *valores[3] = celda(3).asString();
        }
        recorte.aplica(exporta);
        exporta.escribeRenglon(formato);
        return true;
    });
    const int recibidos = filas.recordCount();
    QString fallaGuardar;
    // The count is the lines in the file: a row left out is reported in the status, not counted.
    const int escritos = exportaEscribe(exporta, formato, filas, fallaGuardar);
    if (escritos < 0) {
        return fallaGuardar;
    }
    // The result dialog shows it below the process's own lines: it opens with a line break.
    return exportaConStatus(kExportaLinea + cuentaTexto(escritos) + QStringLiteral(" Movimientos Exportados"),
                            exporta, recorte.aviso(recibidos));
}

QString ExportaProcesos::exportaChecadas(int proceso, const QString &archivo, const OleVariant &datos,
                                         ClientDataSet &cdsDataSet)
{
    const bool extrae = proceso == 196;
    const QString campo = extrae ? QStringLiteral("WS_MIENT") : QStringLiteral("CHECADA_RELOJ");
    // The lines are written from the packet's column, with no data set between.
    cdsDataSet.close();
    const PacketContent paquete = DataPacket::decode(datos.toByteArray());
    if (paquete.kind != PacketKind::Data) {
        throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
    }
    const ColumnStore &celdas = paquete.rows;
    AsciiExport exporta;
    const QString fallaAbrir = exportaAbre(exporta, archivo);
    if (!fallaAbrir.isEmpty()) {
        return fallaAbrir;
    }
    exporta.agregaColumna(campo, TipoGlobal::tgTexto, kExportaAnchoChecada);
    const int columna = exportaColumna(paquete, campo);
    const bool directa = columna >= 0 && celdas.kind(columna) == StorageKind::Text;
    QString &valor = exporta.getColumn(0)->datosEnSitio();
    ExportaFilasPaquete filas(celdas.slotCount());
    exporta.setRenglonDirecto([&](AsciiExport &, AsciiExportDataSet &) {
        if (columna < 0) {
            throw Error(QStringLiteral("Las checadas no traen la columna %1").arg(campo));
        }
        const ColumnStore::Slot fila = filas.fila();
        if (directa) {
            const std::string_view texto =
                celdas.isNull(columna, fila) ? std::string_view() : celdas.bytesAt(columna, fila);
            // A punch that CP850 holds as it is goes straight into the file's bytes.
            char *const inicio =
                exporta.reservaRenglon(qsizetype(2 * texto.size()) + 2 * kExportaAnchoChecada);
            if (char *fin = exportaReferenciaEnSitio(inicio, texto, kExportaAnchoChecada)) {
                exporta.terminaRenglon(fin);
                return true;
            }
            valor.resize(0);
            agregaUtf8(texto, valor);
        } else {
            valor = CellView(&celdas, fila, columna, paquete.fields[std::size_t(columna)].type).asString();
        }
        exporta.escribeRenglon(FormatoASCII::faASCIIFijo);
        return true;
    });
    QString fallaGuardar;
    const int escritos = exportaEscribe(exporta, FormatoASCII::faASCIIFijo, filas, fallaGuardar);
    if (escritos < 0) {
        return fallaGuardar;
    }
    return exportaConStatus(cuentaTexto(escritos) + QStringLiteral(" Checadas exportadas"), exporta);
}

void ExportaProcesos::guardaTexto(const QString &archivo, const QString &texto)
{
    QString contenido = toCrLf(texto);
    if (!contenido.isEmpty() && !contenido.endsWith(kExportaLinea)) {
        contenido += kExportaLinea;
    }
    // Written whole or not at all: a failure keeps the old file.
    QSaveFile file(archivo);
    const QByteArray bytes = encodeCodePage(contenido, CodePage::Windows1252);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(archivo));
    }
}

} // namespace cardo
