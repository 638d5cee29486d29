#include "process/cedula_fonacot.h"

#include "foundation/code_page.h"
#include "foundation/column_store.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/texto_utf8.h"

#include <QSaveFile>

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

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

// A column's field and how its value is read. A text of a stored data field is read from the
// store's UTF-8, which for the ASCII texts of most credits needs no text of its own.
struct FonacotCampo
{
    const Field *campo = nullptr;
    FonacotValor valor = FonacotValor::Texto;
    bool utf8 = false;
};

// Appends the amount as floatToWireText writes it. An amount in whole cents (what the credits
// carry) is the decimal of its cents, its trailing zeros dropped, without working out its 15
// significant digits: the double nearest to that decimal rounds back to it.
void fonacotAgregaNumero(double valor, QString &linea)
{
    const double centavos = valor * 100.0;
    if (!(std::fabs(centavos) < 1e15) || valor == 0.0) {
        linea.append(floatToWireText(valor));
        return;
    }
    const qint64 entero = qint64(std::llround(centavos));
    if (double(entero) / 100.0 != valor) {
        linea.append(floatToWireText(valor));
        return;
    }
    char texto[32];
    char *fin = texto;
    if (entero < 0) {
        *fin++ = '-';
    }
    const quint64 absoluto = entero < 0 ? quint64(-entero) : quint64(entero);
    fin = std::to_chars(fin, std::end(texto), absoluto / 100).ptr;
    const int resto = int(absoluto % 100);
    if (resto != 0) {
        *fin++ = '.';
        *fin++ = char('0' + resto / 10);
        if (resto % 10 != 0) {
            *fin++ = char('0' + resto % 10);
        }
    }
    linea.append(QLatin1StringView(texto, fin - texto));
}

// Appends the field's value to the line as the file writes it; false when it holds a comma, a
// carriage return or a line feed, which would shift the institute's columns.
bool fonacotAgrega(const FonacotCampo &c, QString &linea)
{
    switch (c.valor) {
    case FonacotValor::Entero: {
        char cifras[16];
        const auto fin = std::to_chars(std::begin(cifras), std::end(cifras), c.campo->asInteger()).ptr;
        linea.append(QLatin1StringView(cifras, fin - cifras));
        return true;
    }
    case FonacotValor::Numero:
        // The institute reads a point whatever the workstation's settings: a ',' would add a column.
        fonacotAgregaNumero(c.campo->asFloat(), linea);
        return true;
    case FonacotValor::Texto:
        break;
    }
    const qsizetype desde = linea.size();
    if (c.utf8) {
        const std::string_view bytes = c.campo->cell().rawBytes();
        for (const char b : bytes) {
            if (b == ',' || b == '\r' || b == '\n') {
                return false;
            }
        }
        agregaUtf8(bytes, linea);
        return true;
    }
    linea.append(c.campo->asString());
    const QStringView texto = QStringView(linea).sliced(desde);
    return !texto.contains(u',') && !texto.contains(u'\r') && !texto.contains(u'\n');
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
// page lacks; false, leaving salida as it was, when neither holds it.
bool fonacotBytes(const QString &linea, QByteArray &salida)
{
    return appendCodePage(linea, CodePage::Cp850, salida) < 0 ||
           appendCodePage(linea, CodePage::Windows1252, salida) < 0;
}

struct FonacotEscritura
{
    int escritos = 0;
    QStringList omitidos;
    // The file's failure to take the bytes; nothing more is written after it.
    bool fallaEscritura = false;
};

// The bytes gathered before they go to the file: big enough that writing costs little per line,
// small enough to stay in the cache.
constexpr qsizetype kFonacotBloque = 256 * 1024;

// Writes the header and a line for each row of the data set to the file. A text with a comma, a
// carriage return or a line feed would shift the institute's columns: its row is left out and
// named, as is a row that cannot be read or converted.
template <std::size_t N>
FonacotEscritura fonacotRenglones(const char *encabezado, const FonacotColumna (&columnas)[N],
                                  ClientDataSet &ds, QSaveFile &file)
{
    FonacotEscritura r;
    QByteArray bytes;
    bytes.reserve(kFonacotBloque + 4096);
    const auto vacia = [&file, &bytes, &r] {
        if (file.write(bytes) != bytes.size()) {
            r.fallaEscritura = true;
        }
        bytes.resize(0);
    };
    bytes.append(encabezado);
    bytes.append("\r\n");
    std::array<FonacotCampo, N> campos{};
    QString falta;
    for (std::size_t i = 0; i < N; ++i) {
        const Field *campo = ds.findField(QString::fromLatin1(columnas[i].campo));
        campos[i].campo = campo;
        campos[i].valor = columnas[i].valor;
        campos[i].utf8 = campo != nullptr && campo->fieldKind() == FieldKind::Data &&
                         storageKindOf(campo->dataType()) == StorageKind::Text;
        if (campo == nullptr && falta.isEmpty()) {
            falta = QString::fromLatin1(columnas[i].campo);
        }
    }
    const Field *credito = ds.findField(QStringLiteral("NO_FONACOT"));
    // The row's name in the result, built only for a row left out.
    const auto nombre = [credito](int numero) {
        return QStringLiteral("Renglón %1%2")
            .arg(numero)
            .arg(credito != nullptr ? QStringLiteral(" (No. Fonacot %1)").arg(credito->asString())
                                    : QString());
    };
    QString linea;
    int numero = 0;
    for (ds.first(); !ds.eof() && !r.fallaEscritura; ds.next()) {
        ++numero;
        if (!falta.isEmpty()) {
            r.omitidos << nombre(numero) + QString::fromUtf8(": falta el campo %1").arg(falta);
            continue;
        }
        linea.resize(0);
        QString problema;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) {
                linea += u',';
            }
            if (!fonacotAgrega(campos[i], linea)) {
                problema = QString::fromUtf8(": el campo %1 lleva una coma o un salto de línea")
                               .arg(QString::fromLatin1(columnas[i].campo));
                break;
            }
        }
        if (problema.isEmpty()) {
            if (fonacotBytes(linea, bytes)) {
                bytes.append("\r\n");
                ++r.escritos;
                if (bytes.size() >= kFonacotBloque) {
                    vacia();
                }
                continue;
            }
            problema = QString::fromUtf8(": tiene un carácter que el archivo no puede llevar");
        }
        r.omitidos << nombre(numero) + problema;
    }
    if (!r.fallaEscritura) {
        vacia();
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

    // Written whole or not at all: a file that cannot be created or saved keeps the old one, and
    // the failure is the result.
    QSaveFile file(archivo);
    if (!file.open(QIODevice::WriteOnly)) {
        cdsDataSet.close();
        return QStringLiteral("Error Al Abrir Archivo ") + archivo + QStringLiteral("\r\n") +
               file.errorString();
    }
    const FonacotEscritura escritura =
        tipoCedula == 0 ? fonacotRenglones(kFonacotEncabezadoCreditos, kFonacotCreditos, cdsDataSet, file)
                        : fonacotRenglones(kFonacotEncabezadoEmpleados, kFonacotEmpleados, cdsDataSet, file);
    cdsDataSet.close();
    if (escritura.fallaEscritura || !file.commit()) {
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
