#include "process/cedula_fonacot.h"

#include "foundation/code_page.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"

#include <QSaveFile>

#include <array>

namespace cardo {

namespace {

enum class FonacotValor : quint8 { Texto, Entero, Numero };

struct FonacotColumna
{
    const char *campo;
    FonacotValor valor;
};

const FonacotColumna kFonacotCreditos[] = {
    {"NO_FONACOT", FonacotValor::Texto},
    {"RFC", FonacotValor::Texto},
    {"NOMBRE", FonacotValor::Texto},
    {"NO_CREDITO", FonacotValor::Texto},
    {"RETENCION_MENSUAL", FonacotValor::Numero},
    {"CLAVE_EMPLEADO", FonacotValor::Entero},
    {"PLAZO", FonacotValor::Entero},
    {"MESES", FonacotValor::Entero},
    {"RETENCION_REAL", FonacotValor::Numero},
    {"INCIDENCIA", FonacotValor::Texto},
    {"FECHA_INI_BAJA", FonacotValor::Texto},
    {"FECHA_FIN", FonacotValor::Texto},
    {"REUBICADO", FonacotValor::Texto},
};

const FonacotColumna kFonacotEmpleados[] = {
    {"NO_CT", FonacotValor::Entero},        {"ANIO_EMISION", FonacotValor::Entero},
    {"MES_EMISION", FonacotValor::Entero},  {"NO_FONACOT", FonacotValor::Texto},
    {"RFC", FonacotValor::Texto},           {"NO_SS", FonacotValor::Texto},
    {"NOMBRE", FonacotValor::Texto},        {"CLAVE_EMPLEADO", FonacotValor::Entero},
    {"CTD_CREDITOS", FonacotValor::Entero}, {"RETENCION_MENSUAL", FonacotValor::Numero},
    {"TIPO", FonacotValor::Texto},          {"RETENCION_REAL", FonacotValor::Numero},
    {"FECHA_BAJA", FonacotValor::Texto},    {"FECHA_INI", FonacotValor::Texto},
    {"FECHA_FIN", FonacotValor::Texto},
};

// The header lines name the columns as the institute's layout does.
const char *const kFonacotEncabezadoCreditos =
    "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO,MESES,RETENCION_REAL,INCIDENCIA,"
    "FECHA_INI_BAJA,FECHA_FIN,REUBICADO";
const char *const kFonacotEncabezadoEmpleados = "NO_CT,ANIO_EMISION,MES_EMISION,NO_FONACOT,RFC,NO_SS,NOMBRE,"
                                                "CLAVE_EMPLEADO,CTD_CREDITOS,RETENCION_MENSUAL,TIPO,"
                                                "RETENCION_REAL,FECHA_BAJA,FECHA_INI,FECHA_FIN";

QString fonacotTexto(const Field &campo, FonacotValor valor)
{
    switch (valor) {
    case FonacotValor::Entero:
        return QString::number(campo.asInteger());
    case FonacotValor::Numero:
        // The institute reads a point whatever the workstation's settings: a ',' would add a column.
        return floatToWireText(campo.asFloat());
    case FonacotValor::Texto:
        break;
    }
    return campo.asString();
}

QString fonacotParametro(const VelaParams &parametros, const QString &nombre)
{
    const int i = parametros.indexOf(nombre);
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(nombre));
    }
    return parametros.at(i).value.toString();
}

// The line's bytes in the OEM code page, or in Windows-1252 when it has a character that the OEM
// page lacks; false when neither holds it.
bool fonacotBytes(const QString &linea, QByteArray &salida)
{
    bool ascii = true;
    for (const QChar c : linea) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        salida.append(linea.toLatin1());
        return true;
    }
    for (const CodePage pagina : {CodePage::Cp850, CodePage::Windows1252}) {
        const QByteArray bytes = encodeCodePage(linea, pagina);
        if (decodeCodePage(bytes, pagina) == linea) {
            salida.append(bytes);
            return true;
        }
    }
    return false;
}

struct FonacotEscritura
{
    int escritos = 0;
    QStringList omitidos;
};

// The rows of the data set as lines after the header. A text with a comma, a carriage return or a
// line feed would shift the institute's columns: its row is left out and named, as is a row that
// cannot be read or converted.
template <std::size_t N>
FonacotEscritura fonacotRenglones(const char *encabezado, const FonacotColumna (&columnas)[N],
                                  ClientDataSet &ds, QByteArray &bytes)
{
    FonacotEscritura r;
    bytes.append(encabezado);
    bytes.append("\r\n");
    std::array<const Field *, N> campos{};
    QString falta;
    for (std::size_t i = 0; i < N; ++i) {
        campos[i] = ds.findField(QString::fromLatin1(columnas[i].campo));
        if (campos[i] == nullptr && falta.isEmpty()) {
            falta = QString::fromLatin1(columnas[i].campo);
        }
    }
    const Field *credito = ds.findField(QStringLiteral("NO_FONACOT"));
    QString linea;
    int numero = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        ++numero;
        const QString nombre =
            QStringLiteral("Renglón %1%2")
                .arg(numero)
                .arg(credito != nullptr ? QStringLiteral(" (No. Fonacot %1)").arg(credito->asString())
                                        : QString());
        if (!falta.isEmpty()) {
            r.omitidos << nombre + QString::fromUtf8(": falta el campo %1").arg(falta);
            continue;
        }
        linea.clear();
        QString problema;
        for (std::size_t i = 0; i < N; ++i) {
            const QString texto = fonacotTexto(*campos[i], columnas[i].valor);
            if (texto.contains(u',') || texto.contains(u'\r') || texto.contains(u'\n')) {
                problema = QString::fromUtf8(": el campo %1 lleva una coma o un salto de línea")
                               .arg(QString::fromLatin1(columnas[i].campo));
                break;
            }
            if (i > 0) {
                linea += u',';
            }
            linea += texto;
        }
        if (problema.isEmpty()) {
            const qsizetype antes = bytes.size();
            if (fonacotBytes(linea, bytes)) {
                bytes.append("\r\n");
                ++r.escritos;
                continue;
            }
            bytes.truncate(antes);
            problema = QString::fromUtf8(": tiene un carácter que el archivo no puede llevar");
        }
        r.omitidos << nombre + problema;
    }
    return r;
}

} // namespace

QString CedulaFonacot::genera(const OleVariant &cargo, ClientDataSet &cdsDataSet,
                              QString &rutaArchivoGenerado)
{
    VelaParams parametros;
    parametros.setVarValues(cargo.at(0));
    const QString archivo = fonacotParametro(parametros, QStringLiteral("CedulaPago"));
    const int tipoCedula = fonacotParametro(parametros, QStringLiteral("TipoCedula")).toInt();
    rutaArchivoGenerado = archivo;
    cdsDataSet.close();
    cdsDataSet.setData(cargo.at(1).toByteArray());
    const int recibidos = cdsDataSet.recordCount();

    QByteArray bytes;
    bytes.reserve(qsizetype(recibidos + 1) * 128);
    const FonacotEscritura escritura =
        tipoCedula == 0 ? fonacotRenglones(kFonacotEncabezadoCreditos, kFonacotCreditos, cdsDataSet, bytes)
                        : fonacotRenglones(kFonacotEncabezadoEmpleados, kFonacotEmpleados, cdsDataSet, bytes);
    cdsDataSet.close();

    // Written whole or not at all: a file that cannot be created or saved keeps the old one, and
    // the failure is the result.
    QSaveFile file(archivo);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Error Al Abrir Archivo ") + archivo + QStringLiteral("\r\n") +
               file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Error Al Escribir Archivo ") + archivo + QStringLiteral("\r\n") + error;
    }
    QString resultado = QStringLiteral("Se generaron: ") + QStringLiteral("\r\n") +
                        ExportaProcesos::cuentaTexto(escritura.escritos) +
                        QString::fromUtf8(" registros en la cédula de pago Fonacot") +
                        QStringLiteral("\r\n") + QStringLiteral("Archivo: ") + archivo;
    if (recibidos == 0) {
        resultado += QStringLiteral("\r\n") + QStringLiteral("No Hay Datos A Vaciar En El Archivo ASCII");
    }
    if (!escritura.omitidos.isEmpty()) {
        resultado += QStringLiteral("\r\n") +
                     QString::fromUtf8("No se escribieron %1 registros:").arg(escritura.omitidos.size()) +
                     QStringLiteral("\r\n") + escritura.omitidos.join(QStringLiteral("\r\n"));
    }
    return resultado;
}

} // namespace cardo
