#include "process/exporta_procesos.h"

#include "foundation/ascii_export.h"
#include "foundation/code_page.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "foundation/vela_params.h"
#include "process/ascii_cliente_data_set.h"
#include "process/recorte_numeros_fijos.h"

#include <QFile>
#include <QSaveFile>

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
QString exportaMontoMovimiento(double monto, FormatoASCII formato)
{
    QString texto = formatFixedFloat(monto, 2, false, exportaFormatoArchivo());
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
    return texto;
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
    const QChar blanco = QLatin1Char(' ');
    exporta.setAlExportarColumnas(recorte.envuelve([&, formato](AsciiExport &sender, AsciiExportDataSet &) {
        for (const Field *campo : campos) {
            if (campo == nullptr) {
                throw Error(
                    QStringLiteral("Los movimientos no traen empleado, concepto, monto y referencia"));
            }
        }
        // Blanks on the left up to the width, as rellenaNumeroIzq with a blank, in one allocation.
        sender.getColumn(0)->setDatos(QString::number(campos[0]->asInteger()).rightJustified(9, blanco));
        sender.getColumn(1)->setDatos(QString::number(campos[1]->asInteger()).rightJustified(5, blanco));
        sender.getColumn(2)->setDatos(exportaMontoMovimiento(campos[2]->asFloat(), formato));
        sender.getColumn(3)->setDatos(campos[3]->asString());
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
