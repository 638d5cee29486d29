#include "process/cedula_fonacot.h"

#include "foundation/cell_view.h"
#include "foundation/code_page.h"
#include "foundation/column_store.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/texto_utf8.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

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

// A column of the packet and how the line reads it.
struct FonacotCampo
{
    int columna = -1;
    FieldType tipo = FieldType::Unknown;
    FonacotValor valor = FonacotValor::Texto;
    // Read straight from the store's arrays when its storage is the usual one for the value: a
    // whole number of 32 bits, an amount of a Float field, a text's UTF-8.
    bool directo = false;
    const std::uint64_t *nulos = nullptr;
    const std::int32_t *enteros = nullptr;
    const double *numeros = nullptr;
    // A text column: the texts' ends and bytes, by slot, or by code for a shared column.
    const std::uint32_t *finales = nullptr;
    const char *bytes = nullptr;
    const std::uint16_t *codigos = nullptr;
};

// The position of the packet's field of that name, found as a data set finds its fields (the
// name as spelled first, then with its case folded), or -1.
int fonacotColumna(const PacketContent &paquete, const QString &nombre)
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

// Room for a number's text: a whole number, or an amount as floatToWireText writes it.
constexpr qsizetype kFonacotNumero = 32;

// The whole number at p; the end of its digits.
char *fonacotEntero(char *p, int valor)
{
    return std::to_chars(p, p + kFonacotNumero, valor).ptr;
}

// The amount at p as floatToWireText writes it; the end of its text. An amount in whole cents
// (what the credits carry) is the decimal of its cents, its trailing zeros dropped, without
// working out its 15 significant digits: the double nearest to that decimal rounds back to it.
// floatToWireText writes both zeros as "0".
char *fonacotNumero(char *p, double valor)
{
    if (valor == 0.0) {
        *p++ = '0';
        return p;
    }
    // Any rounding to a whole number of cents does: only the one that gives the amount back passes.
    const double centavos = valor * 100.0;
    const qint64 entero = std::fabs(centavos) < 1e15 ? qint64(centavos + (centavos < 0 ? -0.5 : 0.5)) : 0;
    if (entero == 0 || double(entero) / 100.0 != valor) {
        // Digits, sign, point and exponent: ASCII.
        const QString texto = floatToWireText(valor);
        for (const QChar c : texto) {
            *p++ = char(c.unicode());
        }
        return p;
    }
    if (entero < 0) {
        *p++ = '-';
    }
    const quint64 absoluto = entero < 0 ? quint64(-entero) : quint64(entero);
    p = std::to_chars(p, p + kFonacotNumero, absoluto / 100).ptr;
    const int resto = int(absoluto % 100);
    if (resto != 0) {
        *p++ = '.';
        *p++ = char('0' + resto / 10);
        if (resto % 10 != 0) {
            *p++ = char('0' + resto % 10);
        }
    }
    return p;
}

// The bytes among the eight (four) that are not ASCII or are a comma, a carriage return or a line
// feed, by their high bit; the lowest bit set is that of the first one.
template <typename T> T fonacotEspeciales(T bytes)
{
    constexpr T kUnos = T(0x0101010101010101ULL);
    constexpr T kAltos = T(0x8080808080808080ULL);
    const auto ceros = [](T x) { return T((x - kUnos) & ~x & kAltos); };
    return T((bytes & kAltos) | ceros(bytes ^ T(kUnos * ',')) | ceros(bytes ^ T(kUnos * '\r')) |
             ceros(bytes ^ T(kUnos * '\n')));
}

template <typename T> T fonacotCarga(const char *s)
{
    T bytes;
    std::memcpy(&bytes, s, sizeof bytes);
    return bytes;
}

using FonacotTabla = std::array<quint8, 0x800>;

// The text at p in CP850, from its stored UTF-8 (each character takes one byte, so the room of
// its bytes does); the end of it. nullptr when the general formatting has to decide: a comma, a
// carriage return or a line feed in it, or a character that CP850 lacks or that takes four bytes.
char *fonacotTextoEnSitio(char *p, std::string_view utf8, const FonacotTabla &tabla)
{
    const char *const s = utf8.data();
    const std::size_t n = utf8.size();
    // Ordinary ASCII goes by words, the last word overlapping the one before; the first byte of
    // any other kind sends the rest of the text one character at a time.
    std::size_t i = 0;
    if (n >= 8) {
        for (; i + 8 <= n; i += 8) {
            if (fonacotEspeciales(fonacotCarga<quint64>(s + i)) != 0) {
                break;
            }
            std::memcpy(p + i, s + i, 8);
        }
        if (i + 8 > n && (i == n || fonacotEspeciales(fonacotCarga<quint64>(s + n - 8)) == 0)) {
            std::memcpy(p + n - 8, s + n - 8, 8);
            return p + n;
        }
    } else if (n >= 4 && fonacotEspeciales(fonacotCarga<quint32>(s)) == 0 &&
               fonacotEspeciales(fonacotCarga<quint32>(s + n - 4)) == 0) {
        std::memcpy(p, s, 4);
        std::memcpy(p + n - 4, s + n - 4, 4);
        return p + n;
    }
    p += i;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (b == ',' || b == '\r' || b == '\n') {
                return nullptr;
            }
            *p++ = char(b);
            ++i;
            continue;
        }
        const auto sigue = [s, n, i](std::size_t k) {
            return i + k < n && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80
                       ? int(static_cast<unsigned char>(s[i + k]) & 0x3F)
                       : -1;
        };
        quint8 byte = 0;
        if (b >= 0xC2 && b <= 0xDF && sigue(1) >= 0) {
            byte = tabla[std::size_t(((b & 0x1F) << 6) | sigue(1))];
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && sigue(1) >= 0 && sigue(2) >= 0) {
            const unsigned u = ((b & 0x0Fu) << 12) | (unsigned(sigue(1)) << 6) | unsigned(sigue(2));
            byte = u >= 0x800 && (u < 0xD800 || u > 0xDFFF) ? codePageByte(char16_t(u), CodePage::Cp850) : 0;
            i += 3;
        }
        if (byte < 0x80) {
            return nullptr;
        }
        *p++ = char(byte);
    }
    return p;
}

// The texts of a shared column in the file's bytes, each made the first time a row has it: the
// few texts of such a column (names, flags, dates) are then placed rather than converted.
class FonacotCompartidos
{
public:
    // How far a placed text may be copied past its end: the bytes are kept this far beyond.
    static constexpr std::size_t kHolgura = 16;

    // The file's bytes of the text of that code and their length; nullptr when the text takes
    // the general formatting.
    const char *bytes(const FonacotCampo &c, std::uint16_t codigo, std::size_t &largo,
                      const FonacotTabla &tabla)
    {
        if (codigo >= m_inicios.size() || m_inicios[codigo] == kSinHacer) [[unlikely]] {
            hace(c, codigo, tabla);
        }
        largo = m_largos[codigo];
        const std::int64_t inicio = m_inicios[codigo];
        return inicio >= 0 ? m_bytes.data() + inicio : nullptr;
    }

private:
    static constexpr std::int64_t kSinHacer = -1;
    static constexpr std::int64_t kGeneral = -2;

    Q_NEVER_INLINE void hace(const FonacotCampo &c, std::uint16_t codigo, const FonacotTabla &tabla)
    {
        if (codigo >= m_inicios.size()) {
            m_inicios.resize(std::size_t(codigo) + 1, kSinHacer);
            m_largos.resize(std::size_t(codigo) + 1, 0);
        }
        const std::string_view texto(c.bytes + c.finales[codigo], c.finales[codigo + 1] - c.finales[codigo]);
        const std::size_t desde = m_usados;
        m_bytes.resize(desde + texto.size() + kHolgura);
        const char *fin = fonacotTextoEnSitio(m_bytes.data() + desde, texto, tabla);
        m_inicios[codigo] = fin != nullptr ? std::int64_t(desde) : kGeneral;
        m_largos[codigo] = fin != nullptr ? std::size_t(fin - (m_bytes.data() + desde)) : 0;
        m_usados += m_largos[codigo];
        m_bytes.resize(m_usados + kHolgura);
    }

    std::vector<std::int64_t> m_inicios;
    std::vector<std::size_t> m_largos;
    std::vector<char> m_bytes;
    std::size_t m_usados = 0;
};

// Appends the field's value to the line as the file writes it, reading it as a data set's field
// does; false when it holds a comma, a carriage return or a line feed, which would shift the
// institute's columns.
bool fonacotAgrega(const ColumnStore &celdas, ColumnStore::Slot fila, const FonacotCampo &c, QString &linea)
{
    const CellView celda(&celdas, fila, c.columna, c.tipo);
    char numero[kFonacotNumero];
    switch (c.valor) {
    case FonacotValor::Entero:
        linea.append(QLatin1StringView(numero, fonacotEntero(numero, celda.asInteger()) - numero));
        return true;
    case FonacotValor::Numero:
        // The institute reads a point whatever the workstation's settings: a ',' would add a column.
        linea.append(QLatin1StringView(numero, fonacotNumero(numero, celda.asFloat()) - numero));
        return true;
    case FonacotValor::Texto:
        break;
    }
    const qsizetype desde = linea.size();
    if (celdas.kind(c.columna) == StorageKind::Text) {
        const std::string_view bytes = celda.rawBytes();
        for (const char b : bytes) {
            if (b == ',' || b == '\r' || b == '\n') {
                return false;
            }
        }
        agregaUtf8(bytes, linea);
        return true;
    }
    linea.append(celda.asString());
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

// The file's lines gathered in blocks: a line is built in the room past the whole lines, and a
// full block goes to the file.
class FonacotBloque
{
public:
    explicit FonacotBloque(QSaveFile &file)
        : m_file(file)
    {
        m_bytes.resize(kFonacotBloque + 4096);
    }

    // Room for at most maximo bytes of the next line and its CR LF; a line reserved and not
    // ended is dropped by the next reservation.
    char *reserva(qsizetype maximo)
    {
        if (m_bytes.size() < m_fin + maximo + 2) {
            m_bytes.resize(m_fin + maximo + 2);
        }
        return m_bytes.data() + m_fin;
    }
    // Ends the line reserved at its bytes up to fin; a full block then goes to the file.
    void termina(char *fin)
    {
        *fin++ = '\r';
        *fin++ = '\n';
        m_fin = fin - m_bytes.constData();
        if (m_fin >= kFonacotBloque) {
            vacia();
        }
    }
    // Writes the whole lines to the file; a file that does not take them all is failed.
    void vacia()
    {
        m_falla = m_falla || m_file.write(m_bytes.constData(), m_fin) != m_fin;
        m_fin = 0;
    }
    bool falla() const { return m_falla; }

private:
    QSaveFile &m_file;
    QByteArray m_bytes;
    qsizetype m_fin = 0;
    bool m_falla = false;
};

// Writes the header and a line for each row of the packet to the file, in the packet's order, as
// a data set loaded with it would walk them. A row whose values are all of the usual storage is
// written straight in the file's bytes; any other row, and one whose text needs more than CP850
// or holds a comma, a carriage return or a line feed, takes the general formatting, which leaves
// the latter out (it would shift the institute's columns) and names it, as it does every row of
// a packet that lacks a column.
template <std::size_t N>
FonacotEscritura fonacotRenglones(const char *encabezado, const FonacotColumna (&columnas)[N],
                                  const PacketContent &paquete, QSaveFile &file)
{
    FonacotEscritura r;
    FonacotBloque bloque(file);
    {
        const qsizetype largo = qsizetype(std::strlen(encabezado));
        char *p = bloque.reserva(largo);
        std::memcpy(p, encabezado, std::size_t(largo));
        bloque.termina(p + largo);
    }
    const ColumnStore &celdas = paquete.rows;
    std::array<FonacotCampo, N> campos{};
    QString falta;
    for (std::size_t i = 0; i < N; ++i) {
        FonacotCampo &c = campos[i];
        c.columna = fonacotColumna(paquete, QString::fromLatin1(columnas[i].campo));
        c.valor = columnas[i].valor;
        if (c.columna < 0) {
            if (falta.isEmpty()) {
                falta = QString::fromLatin1(columnas[i].campo);
            }
            continue;
        }
        c.tipo = paquete.fields[std::size_t(c.columna)].type;
        const StorageKind guarda = celdas.kind(c.columna);
        c.nulos = celdas.nullBits(c.columna);
        switch (c.valor) {
        case FonacotValor::Entero:
            c.directo = guarda == StorageKind::Int32;
            c.enteros = c.directo ? celdas.int32Data(c.columna) : nullptr;
            break;
        case FonacotValor::Numero:
            c.directo = guarda == StorageKind::Double && c.tipo == FieldType::Float;
            c.numeros = c.directo ? celdas.doubleData(c.columna) : nullptr;
            break;
        case FonacotValor::Texto:
            c.directo = guarda == StorageKind::Text;
            if (c.directo) {
                c.finales = celdas.offsetData(c.columna);
                c.bytes = celdas.byteData(c.columna);
                c.codigos = celdas.isShared(c.columna) ? celdas.codeData(c.columna) : nullptr;
            }
            break;
        }
    }
    const bool directos = falta.isEmpty() && std::all_of(campos.begin(), campos.end(),
                                                         [](const FonacotCampo &c) { return c.directo; });
    const int credito = fonacotColumna(paquete, QStringLiteral("NO_FONACOT"));
    // The row's name in the result, built only for a row left out.
    const auto nombre = [&](ColumnStore::Slot fila) {
        const QString numero =
            credito >= 0
                ? CellView(&celdas, fila, credito, paquete.fields[std::size_t(credito)].type).asString()
                : QString();
        return QStringLiteral("Renglón %1%2")
            .arg(fila + 1)
            .arg(credito >= 0 ? QStringLiteral(" (No. Fonacot %1)").arg(numero) : QString());
    };
    const FonacotTabla &tabla = codePageBytesBelow800(CodePage::Cp850);
    std::array<FonacotCompartidos, N> compartidos;
    // Per text column of the row being written: its UTF-8, or its bytes already made.
    std::array<std::string_view, N> textos{};
    std::array<const char *, N> hechos{};
    QString linea;
    QByteArray general;
    const ColumnStore::Slot filas = celdas.slotCount();
    for (ColumnStore::Slot fila = 0; fila < filas && !bloque.falla(); ++fila) {
        if (!falta.isEmpty()) {
            r.omitidos << nombre(fila) + QString::fromUtf8(": falta el campo %1").arg(falta);
            continue;
        }
        if (directos) {
            const auto nulo = [fila](const FonacotCampo &c) {
                return ((c.nulos[fila >> 6] >> (fila & 63)) & 1u) != 0;
            };
            qsizetype maximo = qsizetype(N) * (kFonacotNumero + 1) + qsizetype(FonacotCompartidos::kHolgura);
            bool sitio = true;
            for (std::size_t i = 0; i < N && sitio; ++i) {
                const FonacotCampo &c = campos[i];
                if (c.valor != FonacotValor::Texto) {
                    continue;
                }
                if (c.codigos != nullptr) {
                    std::size_t largo = 0;
                    hechos[i] = compartidos[i].bytes(c, c.codigos[fila], largo, tabla);
                    textos[i] = std::string_view(hechos[i], largo);
                    sitio = hechos[i] != nullptr;
                } else {
                    textos[i] =
                        std::string_view(c.bytes + c.finales[fila], c.finales[fila + 1] - c.finales[fila]);
                }
                maximo += qsizetype(textos[i].size());
            }
            char *p = sitio ? bloque.reserva(maximo) : nullptr;
            for (std::size_t i = 0; i < N && p != nullptr; ++i) {
                if (i > 0) {
                    *p++ = ',';
                }
                const FonacotCampo &c = campos[i];
                switch (c.valor) {
                case FonacotValor::Entero:
                    p = fonacotEntero(p, nulo(c) ? 0 : c.enteros[fila]);
                    break;
                case FonacotValor::Numero:
                    p = fonacotNumero(p, nulo(c) ? 0.0 : c.numeros[fila]);
                    break;
                case FonacotValor::Texto:
                    if (c.codigos == nullptr) {
                        p = fonacotTextoEnSitio(p, textos[i], tabla);
                    } else if (textos[i].size() <= FonacotCompartidos::kHolgura) {
                        // The room and the bytes made both reach that far.
                        std::memcpy(p, hechos[i], FonacotCompartidos::kHolgura);
                        p += textos[i].size();
                    } else {
                        std::memcpy(p, hechos[i], textos[i].size());
                        p += textos[i].size();
                    }
                    break;
                }
            }
            if (p != nullptr) {
                bloque.termina(p);
                ++r.escritos;
                continue;
            }
        }
        linea.resize(0);
        QString problema;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) {
                linea += u',';
            }
            // A value that does not read as its column's kind leaves out its row alone.
            try {
                if (!fonacotAgrega(celdas, fila, campos[i], linea)) {
                    problema = QString::fromUtf8(": el campo %1 lleva una coma o un salto de línea")
                                   .arg(QString::fromLatin1(columnas[i].campo));
                    break;
                }
            } catch (const ConversionError &error) {
                problema = QStringLiteral(": el campo %1: %2")
                               .arg(QString::fromLatin1(columnas[i].campo), error.message());
                break;
            }
        }
        if (problema.isEmpty()) {
            general.resize(0);
            if (fonacotBytes(linea, general)) {
                char *p = bloque.reserva(general.size());
                std::memcpy(p, general.constData(), std::size_t(general.size()));
                bloque.termina(p + general.size());
                ++r.escritos;
                continue;
            }
            problema = QString::fromUtf8(": tiene un carácter que el archivo no puede llevar");
        }
        r.omitidos << nombre(fila) + problema;
    }
    if (!bloque.falla()) {
        bloque.vacia();
    }
    r.fallaEscritura = bloque.falla();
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
    // The lines are written from the packet's columns, with no data set between.
    cdsDataSet.close();
    const PacketContent paquete = DataPacket::decode(cargo.at(1).toByteArray());
    if (paquete.kind != PacketKind::Data) {
        throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
    }
    const int recibidos = int(paquete.rows.slotCount());

    // Written whole or not at all: a file that cannot be created or saved keeps the old one, and
    // the failure is the result.
    QSaveFile file(archivo);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Error Al Abrir Archivo ") + archivo + QStringLiteral("\r\n") +
               file.errorString();
    }
    const FonacotEscritura escritura =
        tipoCedula == 0 ? fonacotRenglones(kFonacotEncabezadoCreditos, kFonacotCreditos, paquete, file)
                        : fonacotRenglones(kFonacotEncabezadoEmpleados, kFonacotEmpleados, paquete, file);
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
