#include "process/exporta_procesos.h"

#include "foundation/ascii_export.h"
#include "foundation/code_page.h"
#include "foundation/column_store.h"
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

#include <charconv>
#include <cmath>
#include <iterator>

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

void exportaCarga(ClientDataSet &cdsDataSet, const OleVariant &datos)
{
    cdsDataSet.close();
    cdsDataSet.setData(datos.toByteArray());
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

// The amount in its picture; a negative one in the fixed layout puts its sign in place of the
// first leading zero, so that it keeps the column's 18 characters without losing the sign.
// The picture "000000000000000.00" written as the fixed-point text padded with zeros, which is
// what that picture gives, without reading the picture again for every row.
void exportaMontoMovimiento(double monto, FormatoASCII formato, QString &texto)
{
    texto.resize(0);
    // Below a billion the 15 significant digits that formatFixedFloat rounds to first keep six
    // decimals, moving the amount by less than a thousandth of a cent: an amount that far from
    // the middle of two cents rounds to the nearest cent either way, so that cent is its text.
    // Any other amount (and zero, whose sign the general formatting decides) goes through it.
    const double centavos = monto * 100.0;
    const qint64 entero = std::fabs(monto) < 1e9 ? qint64(std::llround(centavos)) : 0;
    if (entero != 0 && 0.5 - std::fabs(centavos - double(entero)) > 1e-3) {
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

// The field's text written over texto: a stored text straight from its UTF-8.
void exportaTexto(const Field &campo, bool utf8, QString &texto)
{
    if (utf8) {
        texto.resize(0);
        agregaUtf8(campo.cell().rawBytes(), texto);
        return;
    }
    texto = campo.asString();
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
    exportaCarga(cdsDataSet, datos);
    AsciiExport exporta;
    const QString fallaAbrir = exportaAbre(exporta, archivo);
    if (!fallaAbrir.isEmpty()) {
        cdsDataSet.close();
        return fallaAbrir;
    }
    exporta.agregaColumna(QStringLiteral("CB_CODIGO"), TipoGlobal::tgNumero, 9);
    exporta.agregaColumna(QStringLiteral("CO_NUMERO"), TipoGlobal::tgNumero, 5);
    exporta.agregaColumna(QStringLiteral("MO_MONTO"), TipoGlobal::tgFloat, 18);
    exporta.agregaColumna(QStringLiteral("MO_REFEREN"), TipoGlobal::tgTexto, 10);
    RecorteNumerosFijos recorte(formato);
    // The fields once, not by name for every row; a packet without one fails each row as before.
    const Field *campos[] = {
        cdsDataSet.findField(QStringLiteral("CB_CODIGO")), cdsDataSet.findField(QStringLiteral("CO_NUMERO")),
        cdsDataSet.findField(QStringLiteral("MO_MONTO")), cdsDataSet.findField(QStringLiteral("MO_REFEREN"))};
    const bool referenciaUtf8 = campos[3] != nullptr && campos[3]->fieldKind() == FieldKind::Data &&
                                storageKindOf(campos[3]->dataType()) == StorageKind::Text;
    // The columns' values are written in place, each keeping its room from one row to the next.
    QString *valores[] = {&exporta.getColumn(0)->datosEnSitio(), &exporta.getColumn(1)->datosEnSitio(),
                          &exporta.getColumn(2)->datosEnSitio(), &exporta.getColumn(3)->datosEnSitio()};
    exporta.setAlExportarColumnas(recorte.envuelve([&, formato](AsciiExport &, AsciiExportDataSet &) {
        for (const Field *campo : campos) {
            if (campo == nullptr) {
                throw Error(
                    QStringLiteral("Los movimientos no traen empleado, concepto, monto y referencia"));
            }
        }
        exportaEnteroDerecha(campos[0]->asInteger(), 9, *valores[0]);
        exportaEnteroDerecha(campos[1]->asInteger(), 5, *valores[1]);
        exportaMontoMovimiento(campos[2]->asFloat(), formato, *valores[2]);
        exportaTexto(*campos[3], referenciaUtf8, *valores[3]);
    }));
    AsciiClienteDataSet filas(cdsDataSet, QStringLiteral("cdsDataSet"));
    const int recibidos = filas.recordCount();
    QString fallaGuardar;
    // The count is the lines in the file: a row left out is reported in the status, not counted.
    const int escritos = exportaEscribe(exporta, formato, filas, fallaGuardar);
    cdsDataSet.close();
    if (escritos < 0) {
        return fallaGuardar;
    }
    return exportaConStatus(cuentaTexto(escritos) + QStringLiteral(" Movimientos Exportados"), exporta,
                            recorte.aviso(recibidos));
}

QString ExportaProcesos::exportaChecadas(int proceso, const OleVariant &parametros, const OleVariant &datos,
                                         ClientDataSet &cdsDataSet)
{
    const bool extrae = proceso == 196;
    const QString campo = extrae ? QStringLiteral("WS_MIENT") : QStringLiteral("CHECADA_RELOJ");
    const VelaParams lista = exportaParametros(parametros);
    const QString archivo = exportaParametroTexto(lista, extrae ? QStringLiteral("Archivo")
                                                                : QStringLiteral("RutaSalidaArchivo"));
    exportaCarga(cdsDataSet, datos);
    AsciiExport exporta;
    const QString fallaAbrir = exportaAbre(exporta, archivo);
    if (!fallaAbrir.isEmpty()) {
        cdsDataSet.close();
        return fallaAbrir;
    }
    exporta.agregaColumna(campo, TipoGlobal::tgTexto, 31);
    exporta.setAlExportarColumnas([campo](AsciiExport &sender, AsciiExportDataSet &filas) {
        ClientDataSet &ds = static_cast<AsciiClienteDataSet &>(filas).dataSet();
        sender.getColumn(0)->setDatos(ds.field(campo).asString());
    });
    AsciiClienteDataSet filas(cdsDataSet, QStringLiteral("cdsDataSet"));
    QString fallaGuardar;
    const int escritos = exportaEscribe(exporta, FormatoASCII::faASCIIFijo, filas, fallaGuardar);
    cdsDataSet.close();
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
