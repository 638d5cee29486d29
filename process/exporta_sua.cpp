#include "process/exporta_sua.h"

#include "foundation/ascii_export.h"
#include "foundation/cell_view.h"
#include "foundation/code_page.h"
#include "foundation/column_store.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/money.h"
#include "foundation/text_utils.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/recorte_numeros_fijos.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardo {

namespace {

const QString kSuaLinea = QStringLiteral("\r\n");

// How a column's text comes from its field.
enum class SuaValor : quint8 {
    Texto,      // as sent
    Entero,     // the integer
    Fecha,      // ddmmyyyy; blanks for no date
    Monto100,   // the value x 100 in 7 zero-padded digits
    Dias,       // the days as a whole number in 2 zero-padded digits
    Ceros3,     // the integer padded with zeros to 3
    Inca,       // the value rounded, in 3 zero-padded digits
    Vdes,       // the credit's discount value, 8 digits without the point
    CredTexto,  // as sent; blanks without credit
    CredFecha,  // date; blanks without credit
    CredEntero, // the integer; a blank without credit
    Loan,       // eight zeros without credit; x 1000 for type 2, x 10000 otherwise
};

struct SuaColumna
{
    const char *campo;
    quint16 ancho;
    TipoGlobal tipo;
    SuaValor valor;
};

constexpr TipoGlobal kSuaTx = TipoGlobal::tgTexto;
constexpr TipoGlobal kSuaNu = TipoGlobal::tgNumero;
constexpr TipoGlobal kSuaFl = TipoGlobal::tgFloat;

const SuaColumna kSuaAsegurados[] = {
    {"SUA_E_PAT", 11, kSuaTx, SuaValor::Texto},      {"SUA_E_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_E_RFC", 13, kSuaTx, SuaValor::Texto},      {"SUA_E_CUR", 18, kSuaTx, SuaValor::Texto},
    {"SUA_E_NOMB", 50, kSuaTx, SuaValor::Texto},     {"SUA_E_MODP", 1, kSuaNu, SuaValor::Entero},
    {"SUA_E_JORN", 1, kSuaNu, SuaValor::Entero},     {"SUA_E_INGR", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_E_WAGE", 7, kSuaFl, SuaValor::Monto100},   {"SUA_E_ID", 17, kSuaTx, SuaValor::Texto},
    {"SUA_E_CRED", 10, kSuaTx, SuaValor::CredTexto}, {"SUA_E_FE_P", 8, kSuaTx, SuaValor::CredFecha},
    {"SUA_E_TIPO", 1, kSuaNu, SuaValor::CredEntero}, {"SUA_E_LOAN", 8, kSuaTx, SuaValor::Loan},
};

const SuaColumna kSuaAfiliatorios[] = {
    {"SUA_E_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_E_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_E_CODP", 5, kSuaTx, SuaValor::Texto},  {"SUA_E_FE_N", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_E_LNAC", 25, kSuaTx, SuaValor::Texto}, {"SUA_E_CNAC", 2, kSuaTx, SuaValor::Texto},
    {"SUA_E_CLIN", 3, kSuaTx, SuaValor::Texto},  {"SUA_E_OCUP", 12, kSuaTx, SuaValor::Texto},
    {"SUA_E_SEXO", 1, kSuaTx, SuaValor::Texto},  {"SUA_E_T_SA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_E_HORA", 1, kSuaTx, SuaValor::Texto},
};

const SuaColumna kSuaCreditos[] = {
    {"SUA_F_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_F_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_F_CRED", 10, kSuaTx, SuaValor::Texto}, {"SUA_F_TMOV", 2, kSuaTx, SuaValor::Texto},
    {"SUA_F_FMOV", 8, kSuaTx, SuaValor::Fecha},  {"SUA_F_TDES", 1, kSuaNu, SuaValor::Entero},
    {"SUA_F_VDES", 8, kSuaTx, SuaValor::Vdes},   {"SUA_F_DISM", 1, kSuaTx, SuaValor::Texto},
};

const SuaColumna kSuaMovimientos[] = {
    {"SUA_M_PAT", 11, kSuaTx, SuaValor::Texto},    {"SUA_M_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_M_TIPO", 2, kSuaTx, SuaValor::Texto},    {"SUA_M_DATE", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_M_INCA", 8, kSuaTx, SuaValor::Texto},    {"SUA_M_DIAS", 2, kSuaTx, SuaValor::Dias},
    {"SUA_M_MONT", 7, kSuaTx, SuaValor::Monto100},
};

const SuaColumna kSuaIncapacidades[] = {
    {"SUA_I_PAT", 11, kSuaTx, SuaValor::Texto},  {"SUA_I_SS", 11, kSuaTx, SuaValor::Texto},
    {"SUA_I_TIPO", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_FINI", 8, kSuaTx, SuaValor::Fecha},
    {"SUA_I_FOLIO", 8, kSuaTx, SuaValor::Texto}, {"SUA_I_DIAS", 3, kSuaNu, SuaValor::Ceros3},
    {"SUA_I_INCA", 3, kSuaTx, SuaValor::Inca},   {"SUA_I_RAMA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_I_RSGO", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_SCLA", 1, kSuaNu, SuaValor::Entero},
    {"SUA_I_CTIN", 1, kSuaNu, SuaValor::Entero}, {"SUA_I_FFIN", 8, kSuaTx, SuaValor::Fecha},
};

// A packet of the server decoded for its files: the rows read by column where they lie, with no
// data set in between, and its fields found by name as a data set finds them (the name as spelled
// first, then ignoring case; the last of equal names).
class SuaPaquete final
{
public:
    explicit SuaPaquete(const OleVariant &datos)
        : m_contenido(DataPacket::decode(datos.toByteArray()))
    {
        if (m_contenido.kind != PacketKind::Data) {
            throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
        }
    }

    const ColumnStore &store() const { return m_contenido.rows; }
    ColumnStore::Slot filas() const { return m_contenido.rows.slotCount(); }

    // The column of a field, -1 when the packet lacks it.
    int columna(const char *nombre) const
    {
        const QString buscado = QString::fromLatin1(nombre);
        const QString plegado = buscado.toCaseFolded();
        int exacto = -1;
        int sinCaso = -1;
        for (std::size_t i = 0; i < m_contenido.fields.size(); ++i) {
            const QString &campo = m_contenido.fields[i].name;
            if (campo == buscado) {
                exacto = int(i);
            }
            if (campo.toCaseFolded() == plegado) {
                sinCaso = int(i);
            }
        }
        return exacto >= 0 ? exacto : sinCaso;
    }

    CellView celda(int columna, ColumnStore::Slot slot) const
    {
        return CellView(&m_contenido.rows, slot, columna, m_contenido.fields[std::size_t(columna)].type);
    }
    // The cell of a field looked up by columna: one the packet lacks raises the error that looking
    // it up in a data set raises.
    CellView celda(int columna, const char *nombre, ColumnStore::Slot slot) const
    {
        if (columna < 0) {
            throw DataSetError(QStringLiteral("Campo '%1' no encontrado").arg(QString::fromLatin1(nombre)));
        }
        return celda(columna, slot);
    }

private:
    PacketContent m_contenido;
};

// Where a column's cells lie in the store, for a walk that reads them without an accessor per
// cell. Valid while the store stays as it is.
struct SuaVista
{
    const std::uint64_t *nulos = nullptr;
    const double *f64 = nullptr;
    const std::int32_t *i32 = nullptr;
    const std::uint16_t *codigos = nullptr;
    const std::uint32_t *offsets = nullptr;
    const char *bytes = nullptr;
    bool doble = false;

    static SuaVista de(const ColumnStore &store, int columna)
    {
        SuaVista v;
        if (columna < 0) {
            return v;
        }
        v.nulos = store.nullBits(columna);
        switch (store.kind(columna)) {
        case StorageKind::Double:
            v.f64 = store.doubleData(columna);
            v.doble = true;
            break;
        case StorageKind::Int32:
            v.i32 = store.int32Data(columna);
            break;
        case StorageKind::Text:
        case StorageKind::Bytes:
            v.offsets = store.offsetData(columna);
            v.bytes = store.byteData(columna);
            v.codigos = store.isShared(columna) ? store.codeData(columna) : nullptr;
            break;
        case StorageKind::Int64:
        case StorageKind::Bool:
            break;
        }
        return v;
    }

    bool nulo(ColumnStore::Slot s) const { return (nulos[s >> 6] >> (s & 63)) & 1u; }
    // A float or 32-bit integer cell as a float; 0 for a null.
    double flotante(ColumnStore::Slot s) const { return nulo(s) ? 0.0 : doble ? f64[s] : double(i32[s]); }
    qint64 entero(ColumnStore::Slot s) const { return nulo(s) ? 0 : i32[s]; }
    // A plain text cell's bytes; a null reads as empty.
    std::string_view texto(ColumnStore::Slot s) const
    {
        return nulo(s) ? std::string_view()
                       : std::string_view(bytes + offsets[s], offsets[s + 1] - offsets[s]);
    }
    // A shared text cell's code (a null takes the empty text's).
    std::uint16_t codigo(ColumnStore::Slot s) const { return codigos[s]; }
    std::string_view textoDeCodigo(std::uint16_t codigo) const
    {
        return std::string_view(bytes + offsets[codigo], offsets[codigo + 1] - offsets[codigo]);
    }
};

// The rows of a packet whose date field falls on or after a day.
struct SuaDesde
{
    const char *campo;
    double dias;
};

// The rows of a packet that a file takes, in order; the others are walked past. The filter's
// field is looked up only when the packet has rows.
class SuaFilas final : public AsciiExportDataSet
{
public:
    SuaFilas(const SuaPaquete &paquete, const std::optional<SuaDesde> &desde)
        : m_filas(paquete.filas())
    {
        if (!desde) {
            m_cuenta = int(m_filas);
            return;
        }
        m_toma.resize(m_filas);
        if (m_filas == 0) {
            return;
        }
        const int columna = paquete.columna(desde->campo);
        const CellView primera = paquete.celda(columna, desde->campo, 0);
        const ColumnStore &store = paquete.store();
        if (store.kind(columna) == StorageKind::Double) {
            const SuaVista v = SuaVista::de(store, columna);
            for (ColumnStore::Slot s = 0; s < m_filas; ++s) {
                m_toma[s] = (v.nulo(s) ? 0.0 : v.f64[s]) >= desde->dias ? 1 : 0;
                m_cuenta += m_toma[s];
            }
            return;
        }
        for (ColumnStore::Slot s = 0; s < m_filas; ++s) {
            m_toma[s] =
                (s == 0 ? primera : paquete.celda(columna, s)).asDateTime().days() >= desde->dias ? 1 : 0;
            m_cuenta += m_toma[s];
        }
    }

    QString name() const override { return QStringLiteral("cdsDataSet"); }
    void open() override {}
    void close() override {}
    void first() override
    {
        m_slot = 0;
        salta();
    }
    void next() override
    {
        ++m_slot;
        salta();
    }
    bool eof() const override { return m_slot >= m_filas; }
    int recordCount() const override { return m_cuenta; }
    ColumnStore::Slot slot() const { return m_slot; }

private:
    void salta()
    {
        while (!m_toma.empty() && m_slot < m_filas && !m_toma[m_slot]) {
            ++m_slot;
        }
    }

    ColumnStore::Slot m_filas = 0;
    ColumnStore::Slot m_slot = 0;
    std::vector<std::uint8_t> m_toma;
    int m_cuenta = 0;
};

VelaParams suaParametros(const OleVariant &valores)
{
    VelaParams parametros;
    parametros.setVarValues(valores);
    return parametros;
}

const OleVariant &suaParametro(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QString::fromLatin1(nombre));
    if (i < 0) {
        throw Error(QStringLiteral("No se encontró el parámetro '%1'").arg(QString::fromLatin1(nombre)));
    }
    return parametros.at(i).value;
}

// The day, month and year of a date as QDate reckons them (the proleptic Gregorian calendar), for
// a whole number of days after 30 December 1899.
void suaDiaMesAnio(std::uint32_t dias, int &dia, int &mes, int &anio)
{
    // Days since 1 March of the year 0, counted in eras of 400 years (never negative here).
    const std::uint32_t z = dias - 25569 + 719468;
    const std::uint32_t era = z / 146097;
    const std::uint32_t doe = z - era * 146097;
    const std::uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint32_t mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    anio = int(yoe + era * 400 + (mes <= 2 ? 1 : 0));
}

// redondeaMonto(x, 0): a non-negative amount below 10^14 by the same steps inline (the whole
// part, then the fraction in ten-thousandths rounded half to even, half a unit or more rounding
// up), any other through redondeaMonto itself.
Currency suaRedondeaEntero(double x)
{
    if (!(x >= 0.0 && x < 1.0e14)) {
        return redondeaMonto(x, 0);
    }
    const double entero = std::trunc(x);
    const double diezMilesimos = (x - entero) * 10000.0;
    // roundHalfEven(diezMilesimos) >= 5000 exactly when diezMilesimos >= 4999.5 (4999 is odd).
    return Currency::fromRaw((qint64(entero) + (diezMilesimos >= 4999.5 ? 1 : 0)) * Currency::kScale);
}

// The two digits of each number from 0 to 99.
constexpr std::array<char, 200> kSuaDosCifras = [] {
    std::array<char, 200> cifras{};
    for (int i = 0; i < 100; ++i) {
        cifras[std::size_t(2 * i)] = char('0' + i / 10);
        cifras[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return cifras;
}();

// n (not negative) in exactly `digitos` digits with leading zeros: its last ones when it has more.
void suaDigitos(quint64 n, int digitos, char *destino)
{
    int d = digitos;
    while (d >= 2) {
        d -= 2;
        std::memcpy(destino + d, kSuaDosCifras.data() + 2 * (n % 100), 2);
        n /= 100;
    }
    if (d == 1) {
        destino[0] = char('0' + n % 10);
    }
}

// ddmmyyyy as formatDateTime writes it (zeros for a value outside the calendar); blanks for no date.
QString suaFecha(const CellView &campo)
{
    if (campo.isNull()) {
        return QString();
    }
    const DateTime valor = campo.asDateTime();
    if (valor.days() == 0.0) {
        return QString();
    }
    const QDate fecha = valor.toQDate();
    const int partes[3][2] = {{fecha.day(), 2}, {fecha.month(), 2}, {fecha.year(), 4}};
    QString texto(8, QLatin1Char('0'));
    QChar *c = texto.data();
    for (const auto &[numero, digitos] : partes) {
        if (numero < 0 || numero >= (digitos == 2 ? 100 : 10000)) {
            return formatDateTime(QStringLiteral("ddmmyyyy"), valor);
        }
        for (int d = digitos - 1, n = numero; d >= 0; --d, n /= 10) {
            c[d] = QLatin1Char(char('0' + n % 10));
        }
        c += digitos;
    }
    return texto;
}

// montoConCeros(monto, ancho, 0) for a whole amount: a non-negative one that fits goes straight
// into its zeros, any other through montoConCeros itself.
QString suaCeros(Currency monto, int ancho)
{
    const qint64 raw = monto.raw();
    if (raw < 0 || raw % Currency::kScale != 0 || ancho < 1 || ancho > 18) {
        return montoConCeros(monto, ancho, 0);
    }
    qint64 n = raw / Currency::kScale;
    QString texto(ancho, QLatin1Char('0'));
    for (int d = ancho - 1; d >= 0 && n > 0; --d, n /= 10) {
        texto[d] = QLatin1Char(char('0' + n % 10));
    }
    return n > 0 ? montoConCeros(monto, ancho, 0) : texto;
}

// Copies a few bytes by moves of fixed size (a call to memcpy costs more than these short
// values).
inline void suaCopia(char *destino, const char *origen, std::size_t n)
{
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(destino + i, origen + i, 8);
        }
        if (i < n) {
            std::memcpy(destino + n - 8, origen + n - 8, 8);
        }
    } else if (n >= 4) {
        std::memcpy(destino, origen, 4);
        std::memcpy(destino + n - 4, origen + n - 4, 4);
    } else if (n > 0) {
        destino[0] = origen[0];
        destino[n / 2] = origen[n / 2];
        destino[n - 1] = origen[n - 1];
    }
}

constexpr std::array<char, 64> kSuaBlancos = [] {
    std::array<char, 64> blancos{};
    for (char &c : blancos) {
        c = ' ';
    }
    return blancos;
}();

inline void suaBlancos(char *destino, std::size_t n)
{
    while (n > kSuaBlancos.size()) {
        suaCopia(destino, kSuaBlancos.data(), kSuaBlancos.size());
        destino += kSuaBlancos.size();
        n -= kSuaBlancos.size();
    }
    suaCopia(destino, kSuaBlancos.data(), n);
}

// The bytes of a column's value as the exporter places it in a fixed-width CP850 line: a text
// left-aligned in its width (blanks on the right, or its first characters), a number
// right-aligned (blanks on the left). False when the value is a number wider than its column,
// which the exporter's own route cuts and reports.
bool suaColocaAscii(const char *texto, int largo, int ancho, bool numero, char *destino)
{
    if (numero) {
        if (largo > ancho) {
            return false;
        }
        suaBlancos(destino, std::size_t(ancho - largo));
        suaCopia(destino + (ancho - largo), texto, std::size_t(largo));
        return true;
    }
    const int n = std::min(largo, ancho);
    suaCopia(destino, texto, std::size_t(n));
    suaBlancos(destino + n, std::size_t(ancho - n));
    return true;
}

// The CP850 bytes of the first `cabe` characters of a UTF-8 text, encoded by a table into
// destino; leidos receives the text's bytes read. -1 when the exporter's own route must decide:
// a line break, a character that CP850 lacks or that takes three UTF-8 bytes or more (box
// drawing, a character outside the basic plane).
int suaCp850(std::string_view texto, int cabe, char *destino, std::size_t &leidos)
{
    static const std::array<quint8, 0x800> &tabla = codePageBytesBelow800(CodePage::Cp850);
    const auto *p = reinterpret_cast<const unsigned char *>(texto.data());
    const std::size_t fin = texto.size();
    int n = 0;
    std::size_t i = 0;
    while (i < fin && n < cabe) {
        // Eight plain ASCII characters at a time: no high bit, no CR, no LF.
        if (i + 8 <= fin && n + 8 <= cabe) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, 8);
            constexpr std::uint64_t unos = 0x0101010101010101ull;
            constexpr std::uint64_t altos = 0x8080808080808080ull;
            const std::uint64_t cr = w ^ (unos * '\r');
            const std::uint64_t lf = w ^ (unos * '\n');
            if (((w | ((cr - unos) & ~cr) | ((lf - unos) & ~lf)) & altos) == 0) {
                std::memcpy(destino + n, p + i, 8);
                n += 8;
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c < 0x80) {
            if (c == '\r' || c == '\n') {
                return -1;
            }
            destino[n++] = char(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < fin) {
            const quint8 b = tabla[((c & 0x1F) << 6) | (p[i + 1] & 0x3F)];
            if (b == 0) {
                return -1;
            }
            destino[n++] = char(b);
            i += 2;
        } else {
            return -1;
        }
    }
    leidos = i;
    return n;
}

// The same placement for a text in UTF-8, encoded in CP850 (see suaCp850). False also for a line
// break in the part cut off, and for a number wider than its column.
bool suaColocaUtf8(std::string_view texto, int ancho, bool numero, char *destino)
{
    std::size_t leidos = 0;
    if (numero) {
        char bytes[64];
        if (ancho > int(sizeof bytes)) {
            return false;
        }
        const int n = suaCp850(texto, ancho, bytes, leidos);
        return n >= 0 && leidos == texto.size() && suaColocaAscii(bytes, n, ancho, true, destino);
    }
    const int n = suaCp850(texto, ancho, destino, leidos);
    if (n < 0) {
        return false;
    }
    if (leidos < texto.size()) {
        // Cut off: only a line break there still matters.
        const std::string_view resto = texto.substr(leidos);
        if (resto.find('\r') != std::string_view::npos || resto.find('\n') != std::string_view::npos) {
            return false;
        }
    }
    suaBlancos(destino + n, std::size_t(ancho - n));
    return true;
}

// How a column's value is put in a line by the plain route, from the storage of its field.
enum class SuaRuta : quint8 {
    Lenta,  // through the texts the exporter places
    Texto,  // UTF-8 cells
    Entero, // 32-bit integer cells
    Numero, // floats or 32-bit integers read as floats
    Fecha,  // floats read as dates
};

// The ddmmyyyy of a whole day last written, kept by the day's low bits: the dates of a file
// repeat over its rows.
struct SuaFechaHecha
{
    std::uint32_t dia = 0;
    std::array<char, 8> texto{};
};
constexpr std::size_t kSuaFechasHechas = 4096;

// The columns of one file over a packet. The line of a row comes by one of two routes that give
// the same bytes: the plain one builds it in CP850 straight from the cells (dates and zero-padded
// amounts formatted in place, texts encoded by a table, each distinct text of a shared column
// once), and holds for every value that needs nothing more; the exporter's route fills the
// columns' texts for the exporter to build, cut and encode the line, and takes every other row: a
// number wider than its column, a character outside the plain table, a line break, a value of
// another storage, a field the packet lacks.
template <std::size_t N> class SuaColumnas final
{
public:
    SuaColumnas(const SuaPaquete &paquete, const SuaColumna (&lista)[N])
        : m_paquete(paquete)
        , m_columnas(lista)
    {
        const ColumnStore &store = paquete.store();
        m_loan = paquete.columna("SUA_E_LOAN");
        m_tipoCredito = paquete.columna("SUA_E_TIPO");
        m_tipoDescuento = paquete.columna("SUA_F_TDES");
        m_puntoDecimal = FormatSettings::current().decimalSeparator == QLatin1Char('.');
        for (std::size_t i = 0; i < N; ++i) {
            const SuaColumna &col = m_columnas[i];
            m_indices[i] = paquete.columna(col.campo);
            m_inicio[i] = m_largo;
            m_largo += col.ancho;
            m_rutas[i] = ruta(col.valor, m_indices[i]);
            m_usaCredito = m_usaCredito || col.valor == SuaValor::Loan;
            if (m_rutas[i] == SuaRuta::Texto && store.isShared(m_indices[i])) {
                m_compartidas[i] = true;
            }
        }
        // The credit columns also read the loan and the credit type.
        m_directa = !m_usaCredito || (esNumero(m_loan) && leGuarda(m_tipoCredito, StorageKind::Int32));
        bool fechas = false;
        for (std::size_t i = 0; i < N; ++i) {
            m_directa = m_directa && m_rutas[i] != SuaRuta::Lenta;
            m_vistas[i] = SuaVista::de(store, m_indices[i]);
            const SuaColumna &col = m_columnas[i];
            m_numeros[i] = col.tipo == TipoGlobal::tgNumero || col.tipo == TipoGlobal::tgFloat;
            m_deCredito[i] = col.valor == SuaValor::CredTexto || col.valor == SuaValor::CredFecha ||
                             col.valor == SuaValor::CredEntero;
            fechas = fechas || m_rutas[i] == SuaRuta::Fecha;
        }
        m_vistaLoan = SuaVista::de(store, m_loan);
        m_vistaTipoCredito = SuaVista::de(store, m_tipoCredito);
        m_vistaTipoDescuento = SuaVista::de(store, m_tipoDescuento);
        if (m_directa && fechas) {
            m_fechas.resize(kSuaFechasHechas);
        }
    }

    // The bytes of a whole line.
    int largo() const { return m_largo; }
    // Whether the file has the loan column, whose credit decides the credit columns.
    bool usaCredito() const { return m_usaCredito; }

    bool sinCredito(ColumnStore::Slot s) const
    {
        return redondeaMonto(m_paquete.celda(m_loan, "SUA_E_LOAN", s).asFloat() * 10000.0, 0) <
               Currency::fromInt(1);
    }

    // The exporter's route: the text of column i.
    QString texto(std::size_t i, ColumnStore::Slot s, bool sinCredito) const
    {
        const SuaColumna &col = m_columnas[i];
        const CellView campo = m_paquete.celda(m_indices[i], col.campo, s);
        switch (col.valor) {
        case SuaValor::Texto:
            return campo.asString();
        case SuaValor::Entero:
            return QString::number(campo.asInteger());
        case SuaValor::Fecha:
            return suaFecha(campo);
        case SuaValor::Monto100:
            return suaCeros(redondeaMonto(campo.asFloat() * 100.0, 0), 7);
        case SuaValor::Dias:
            return suaCeros(redondeaMonto(campo.asFloat(), 0), 2);
        case SuaValor::Ceros3:
            return rellenaCeros(QString::number(campo.asInteger()), 3);
        case SuaValor::Inca:
            return suaCeros(redondeaMonto(campo.asFloat(), 0), 3);
        case SuaValor::Vdes: {
            const bool tipo2 = m_paquete.celda(m_tipoDescuento, "SUA_F_TDES", s).asInteger() == 2;
            const int decimales = tipo2 ? 3 : 4;
            return montoConCeros(redondeaMonto(campo.asFloat(), decimales), 9, decimales)
                .remove(QLatin1Char('.'));
        }
        case SuaValor::CredTexto:
            return sinCredito ? QString() : campo.asString();
        case SuaValor::CredFecha:
            return sinCredito ? QString() : suaFecha(campo);
        case SuaValor::CredEntero:
            return sinCredito ? QString() : QString::number(campo.asInteger());
        case SuaValor::Loan: {
            if (sinCredito) {
                return QStringLiteral("00000000");
            }
            const double factor =
                m_paquete.celda(m_tipoCredito, "SUA_E_TIPO", s).asInteger() == 2 ? 1000.0 : 10000.0;
            return suaCeros(redondeaMonto(campo.asFloat() * factor, 0), 8);
        }
        }
        return QString();
    }

    // The plain route: the row's whole line in linea (largo() bytes), or false when the row needs
    // the exporter's route.
    bool directo(ColumnStore::Slot s, char *linea)
    {
        if (!m_directa) {
            return false;
        }
        try {
            return llena(s, linea);
        } catch (const std::exception &) {
            // The exporter's route meets the same failure and reports it.
            return false;
        }
    }

private:
    SuaRuta ruta(SuaValor valor, int columna) const
    {
        if (columna < 0) {
            return SuaRuta::Lenta;
        }
        switch (valor) {
        case SuaValor::Texto:
        case SuaValor::CredTexto:
            return leGuarda(columna, StorageKind::Text) ? SuaRuta::Texto : SuaRuta::Lenta;
        case SuaValor::Entero:
        case SuaValor::Ceros3:
        case SuaValor::CredEntero:
            return leGuarda(columna, StorageKind::Int32) ? SuaRuta::Entero : SuaRuta::Lenta;
        case SuaValor::Fecha:
        case SuaValor::CredFecha:
            return leGuarda(columna, StorageKind::Double) ? SuaRuta::Fecha : SuaRuta::Lenta;
        case SuaValor::Monto100:
        case SuaValor::Dias:
        case SuaValor::Inca:
        case SuaValor::Loan:
            return esNumero(columna) ? SuaRuta::Numero : SuaRuta::Lenta;
        case SuaValor::Vdes:
            // Its text carries the decimal separator of the settings, dropped only when it is a point.
            return esNumero(columna) && leGuarda(m_tipoDescuento, StorageKind::Int32) && m_puntoDecimal
                       ? SuaRuta::Numero
                       : SuaRuta::Lenta;
        }
        return SuaRuta::Lenta;
    }
    bool leGuarda(int columna, StorageKind kind) const
    {
        return columna >= 0 && m_paquete.store().kind(columna) == kind;
    }
    bool esNumero(int columna) const
    {
        return leGuarda(columna, StorageKind::Double) || leGuarda(columna, StorageKind::Int32);
    }

    // A whole amount in exactly `digitos` zero-padded digits, as suaCeros writes it; false for
    // one that is negative, not whole or too wide (asterisks, which the exporter's route writes).
    static bool ceros(Currency monto, int digitos, char *destino)
    {
        const qint64 raw = monto.raw();
        if (raw < 0 || raw % Currency::kScale != 0) {
            return false;
        }
        const qint64 n = raw / Currency::kScale;
        qint64 tope = 1;
        for (int d = 0; d < digitos; ++d) {
            tope *= 10;
        }
        if (n >= tope) {
            return false;
        }
        suaDigitos(quint64(n), digitos, destino);
        return true;
    }

    // The ddmmyyyy of a date that is not empty; false outside the calendar.
    bool fecha(double dias, char *destino)
    {
        int dia = 0;
        int mes = 0;
        int anio = 0;
        if (dias > 0.0 && dias < DateTime::kMaxDays && dias == std::trunc(dias)) {
            const auto entero = std::uint32_t(dias);
            SuaFechaHecha &hecha = m_fechas[entero % kSuaFechasHechas];
            if (hecha.dia != entero) {
                suaDiaMesAnio(entero, dia, mes, anio);
                suaDigitos(quint64(dia), 2, hecha.texto.data());
                suaDigitos(quint64(mes), 2, hecha.texto.data() + 2);
                suaDigitos(quint64(anio), 4, hecha.texto.data() + 4);
                hecha.dia = entero;
            }
            std::memcpy(destino, hecha.texto.data(), 8);
            return true;
        }
        const DateTime valor(dias);
        if (!valor.isValid()) {
            return false;
        }
        valor.toQDate().getDate(&anio, &mes, &dia);
        suaDigitos(quint64(dia), 2, destino);
        suaDigitos(quint64(mes), 2, destino + 2);
        suaDigitos(quint64(anio), 4, destino + 4);
        return true;
    }

    bool llena(ColumnStore::Slot s, char *linea)
    {
        const bool sinCred =
            m_usaCredito && suaRedondeaEntero(m_vistaLoan.flotante(s) * 10000.0) < Currency::fromInt(1);
        for (std::size_t i = 0; i < N; ++i) {
            const SuaColumna &col = m_columnas[i];
            const SuaVista &v = m_vistas[i];
            const int ancho = col.ancho;
            const bool numero = m_numeros[i];
            char *destino = linea + m_inicio[i];
            if (sinCred && m_deCredito[i]) {
                suaBlancos(destino, std::size_t(ancho));
                continue;
            }
            char cifras[24];
            switch (col.valor) {
            case SuaValor::Texto:
            case SuaValor::CredTexto:
                if (m_compartidas[i]) {
                    if (!compartido(i, v.codigo(s), destino)) {
                        return false;
                    }
                } else if (!suaColocaUtf8(v.texto(s), ancho, numero, destino)) {
                    return false;
                }
                break;
            case SuaValor::Entero:
            case SuaValor::CredEntero: {
                const auto [fin, error] = std::to_chars(cifras, cifras + sizeof cifras, v.entero(s));
                if (error != std::errc() ||
                    !suaColocaAscii(cifras, int(fin - cifras), ancho, numero, destino)) {
                    return false;
                }
                break;
            }
            case SuaValor::Ceros3: {
                const qint64 n = v.entero(s);
                if (n < 0 || n > 999) {
                    return false;
                }
                suaDigitos(quint64(n), 3, cifras);
                if (!suaColocaAscii(cifras, 3, ancho, numero, destino)) {
                    return false;
                }
                break;
            }
            case SuaValor::Fecha:
            case SuaValor::CredFecha:
                if (v.nulo(s) || v.f64[s] == 0.0) {
                    suaBlancos(destino, std::size_t(ancho));
                } else if (!fecha(v.f64[s], cifras) || !suaColocaAscii(cifras, 8, ancho, numero, destino)) {
                    return false;
                }
                break;
            case SuaValor::Monto100:
            case SuaValor::Dias:
            case SuaValor::Inca:
            case SuaValor::Loan: {
                int digitos = 0;
                Currency monto;
                if (col.valor == SuaValor::Monto100) {
                    digitos = 7;
                    monto = suaRedondeaEntero(v.flotante(s) * 100.0);
                } else if (col.valor == SuaValor::Loan) {
                    digitos = 8;
                    if (sinCred) {
                        std::memset(cifras, '0', 8);
                        if (!suaColocaAscii(cifras, 8, ancho, numero, destino)) {
                            return false;
                        }
                        break;
                    }
                    const double factor = m_vistaTipoCredito.entero(s) == 2 ? 1000.0 : 10000.0;
                    monto = suaRedondeaEntero(v.flotante(s) * factor);
                } else {
                    digitos = col.valor == SuaValor::Dias ? 2 : 3;
                    monto = suaRedondeaEntero(v.flotante(s));
                }
                if (!ceros(monto, digitos, cifras) ||
                    !suaColocaAscii(cifras, digitos, ancho, numero, destino)) {
                    return false;
                }
                break;
            }
            case SuaValor::Vdes: {
                // The amount to 3 or 4 decimals in 9 characters without the point: its units of the
                // last decimal in 8 digits.
                const bool tipo2 = m_vistaTipoDescuento.entero(s) == 2;
                const Currency monto = redondeaMonto(v.flotante(s), tipo2 ? 3 : 4);
                const qint64 unidades = monto.raw() / (tipo2 ? 10 : 1);
                if (monto.raw() < 0 || unidades >= 100000000 ||
                    !ceros(Currency::fromRaw(unidades * Currency::kScale), 8, cifras) ||
                    !suaColocaAscii(cifras, 8, ancho, numero, destino)) {
                    return false;
                }
                break;
            }
            }
        }
        return true;
    }

    // A text of a shared column, placed once per distinct text.
    bool compartido(std::size_t i, std::uint16_t codigo, char *destino)
    {
        std::vector<std::int32_t> &posicion = m_posiciones[i];
        if (codigo >= posicion.size()) {
            posicion.resize(std::size_t(codigo) + 1, 0);
        }
        const int ancho = m_columnas[i].ancho;
        std::int32_t &p = posicion[codigo];
        if (p == 0) {
            std::string &bytes = m_colocados[i];
            const std::size_t inicio = bytes.size();
            bytes.resize(inicio + std::size_t(ancho));
            const std::string_view texto = m_vistas[i].textoDeCodigo(codigo);
            const bool numero =
                m_columnas[i].tipo == TipoGlobal::tgNumero || m_columnas[i].tipo == TipoGlobal::tgFloat;
            if (suaColocaUtf8(texto, ancho, numero, bytes.data() + inicio)) {
                p = std::int32_t(inicio) + 1;
            } else {
                bytes.resize(inicio);
                p = -1;
            }
        }
        if (p < 0) {
            return false;
        }
        suaCopia(destino, m_colocados[i].data() + (p - 1), std::size_t(ancho));
        return true;
    }

    const SuaPaquete &m_paquete;
    const SuaColumna (&m_columnas)[N];
    std::array<int, N> m_indices{};
    std::array<int, N> m_inicio{};
    std::array<SuaRuta, N> m_rutas{};
    std::array<bool, N> m_compartidas{};
    std::array<SuaVista, N> m_vistas{};
    // Right-aligned columns; columns left blank without a credit.
    std::array<bool, N> m_numeros{};
    std::array<bool, N> m_deCredito{};
    SuaVista m_vistaLoan;
    SuaVista m_vistaTipoCredito;
    SuaVista m_vistaTipoDescuento;
    std::vector<SuaFechaHecha> m_fechas;
    // Shared columns: per code, 0 not placed yet, -1 for the exporter's route, else 1 + where its
    // bytes start in m_colocados.
    std::array<std::vector<std::int32_t>, N> m_posiciones;
    std::array<std::string, N> m_colocados;
    int m_largo = 0;
    int m_loan = -1;
    int m_tipoCredito = -1;
    int m_tipoDescuento = -1;
    bool m_usaCredito = false;
    bool m_puntoDecimal = true;
    bool m_directa = false;
};

// One SUA file: the columns of the table, filled from each row the filter lets through. The
// observer sees each row before it is written (for the counts by kind). Returns the exporter's
// count (the rows the filter lets through, written or not), or -1 when the file could not be
// created or put in place (the old file stays; status then holds why); otherwise status receives
// the exporter's error and the notice of numbers cut with a loss; escritos, when given, the rows
// written.
template <std::size_t N>
int suaEscribe(const QString &archivo, const SuaColumna (&columnas)[N], const SuaPaquete &paquete,
               const std::optional<SuaDesde> &desde, QString &status,
               const std::function<void(AsciiExport &exporta, const SuaFilas &filas)> &observa = {},
               int *escritos = nullptr)
{
    status.clear();
    AsciiExport exporta;
    QString falla;
    exporta.setAvisaError(
        [&falla](const QString &, const QString &, const QString &error) { falla = error; });
    if (!exporta.abre(archivo, true)) {
        status = falla;
        return -1;
    }
    for (const SuaColumna &columna : columnas) {
        exporta.agregaColumna(QString::fromLatin1(columna.campo), columna.tipo, columna.ancho);
    }
    RecorteNumerosFijos recorte(FormatoASCII::faASCIIFijo);
    SuaColumnas<N> campos(paquete, columnas);
    SuaFilas filas(paquete, desde);
    std::string linea(std::size_t(campos.largo()), ' ');
    exporta.setRenglonDirecto([&](AsciiExport &sender, AsciiExportDataSet &) {
        recorte.cuentaRegistro();
        if (observa) {
            observa(sender, filas);
        }
        if (!campos.directo(filas.slot(), linea.data())) {
            return false;
        }
        sender.agregaRenglonBytes(QByteArrayView(linea.data(), qsizetype(linea.size())));
        return true;
    });
    exporta.setAlExportarColumnas([&](AsciiExport &sender, AsciiExportDataSet &) {
        const ColumnStore::Slot s = filas.slot();
        const bool sinCredito = campos.usaCredito() && campos.sinCredito(s);
        for (std::size_t i = 0; i < N; ++i) {
            sender.getColumn(int(i))->setDatos(campos.texto(i, s, sinCredito));
        }
        recorte.aplica(sender);
    });
    const int cuenta = filas.recordCount();
    const int escritas = exporta.exporta(FormatoASCII::faASCIIFijo, filas);
    if (escritos) {
        *escritos = escritas;
    }
    if (observa) {
        observa(exporta, filas);
    }
    try {
        exporta.cierra();
    } catch (const std::exception &error) {
        status = mensajeError(error);
        return -1;
    }
    status = exporta.hayError() ? exporta.status() : QString();
    const QString aviso = recorte.aviso(cuenta);
    if (!aviso.isEmpty()) {
        status = status.isEmpty() ? aviso : status + kSuaLinea + aviso;
    }
    return cuenta;
}

QString suaFallaArchivo(const QString &archivo, const QString &status)
{
    return QStringLiteral("Error Al Exportar Archivo ") + archivo + kSuaLinea + status;
}

QString suaConcatena(const QString &a, const QString &b)
{
    return a + kSuaLinea + b;
}

QString suaConStatus(const QString &mensaje, const QString &status)
{
    return status.isEmpty() ? mensaje : suaConcatena(mensaje, status);
}

} // namespace

ExportaSua::ExportaSua(QString carpetaSua, Borrador borrador)
    : m_carpetaSua(std::move(carpetaSua))
    , m_borrador(std::move(borrador))
{}

void ExportaSua::validaNumeroRegistro(const QString &numero)
{
    if (numero.contains(QLatin1Char('/')) || numero.contains(QLatin1Char('\\')) ||
        numero.contains(QDir::separator()) || numero.contains(QStringLiteral(".."))) {
        throw Error(
            QString::fromUtf8("El número de registro patronal '%1' no es válido para un nombre de archivo")
                .arg(numero));
    }
}

QString ExportaSua::nombreArchivo(const QString &actual, const QString &tipo, const QString &numero, int mes,
                                  int year)
{
    const int corte = std::max(actual.lastIndexOf(QLatin1Char('/')), actual.lastIndexOf(QDir::separator()));
    const QString carpeta = corte >= 0 ? actual.left(corte + 1) : QString();
    return carpeta + tipo + QLatin1Char('_') + numero + QLatin1Char('_') +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QLatin1Char('_') +
           QString::number(year).trimmed() + QStringLiteral(".txt");
}

QString ExportaSua::termina(const OleVariant &cargo, ClientDataSet &cdsDataSet)
{
    if (m_espera.muestra) {
        m_espera.muestra(QStringLiteral("Exportando SUA"));
    }
    struct SuaCierraEspera
    {
        const std::function<void()> &cierra;
        ~SuaCierraEspera()
        {
            if (cierra) {
                cierra();
            }
        }
    } cierraEspera{m_espera.cierra};
    const VelaParams p = suaParametros(cargo.at(0));
    const QString patron = suaParametro(p, "NumeroRegistro").toString();
    validaNumeroRegistro(patron);
    const bool enviarEmpleados = suaParametro(p, "EnviarEmpleados").toBool();
    const bool borrarEmpleados = suaParametro(p, "BorrarEmpleados").toBool();
    const bool enviarMovimientos = suaParametro(p, "EnviarMovimientos").toBool();
    const int borrarMovimientosNumero = suaParametro(p, "BorrarMovimientos").toInt();
    if (borrarMovimientosNumero < 0 || borrarMovimientosNumero > int(BorrarMovimSUA::bsMes)) {
        throw Error(
            QStringLiteral("Valor de BorrarMovimientos fuera de rango: %1").arg(borrarMovimientosNumero));
    }
    const auto borrarMovimientos = BorrarMovimSUA(borrarMovimientosNumero);
    const int year = suaParametro(p, "Year").toInt();
    const int mes = suaParametro(p, "Mes").toInt();
    const int versionSua = suaParametro(p, "VersionSUA").toInt();
    const bool esBimestral = suaParametro(p, "EsBimestral").toBool();
    m_licencia140Incluir = suaParametro(p, "IncluirLicencia140").toBool();

    QString resultado;
    QString status;
    // Appends the line of a file: its count text with the exporter's notices, or its failure.
    auto agrega = [&resultado, &status](const QString &archivo, int n, const QString &texto) {
        resultado =
            suaConcatena(resultado, n >= 0 ? suaConStatus(texto, status) : suaFallaArchivo(archivo, status));
    };
    if (enviarEmpleados) {
        // Both files come from the same rows, decoded once.
        const QString aseg = suaParametro(p, "ArchivoEmpleados").toString();
        const SuaPaquete empleados(cargo.at(1));
        const int n = suaEscribe(aseg, kSuaAsegurados, empleados, {}, status);
        agrega(aseg, n,
               suaConcatena(QString(),
                            ExportaProcesos::cuentaTexto(n) + QStringLiteral(" Empleados Exportados")));
        const QString afil = suaParametro(p, "ArchivoDatosAfiliatorios").toString();
        const int m = suaEscribe(afil, kSuaAfiliatorios, empleados, {}, status);
        agrega(afil, m,
               suaConcatena(QString(), ExportaProcesos::cuentaTexto(m) +
                                           QStringLiteral(" Datos afiliatorios exportados")));
    }
    if (enviarMovimientos) {
        // SUA keeps what it is not told to delete: the history goes whole only when it goes.
        const bool historiaCompleta = borrarEmpleados || borrarMovimientos == BorrarMovimSUA::bsTodo;
        m_fechaLimiteMovSua = historiaCompleta ? DateTime() : DateTime::encodeDate(year, mes, 1);
        const DateTime limite = m_fechaLimiteMovSua;
        const double desde = limite.days();

        m_movimientos = 0;
        const QString movtos = suaParametro(p, "ArchivoMovimientos").toString();
        int n = 0;
        int escritos = 0;
        {
            const SuaPaquete movimientos(cargo.at(2));
            n = suaEscribe(movtos, kSuaMovimientos, movimientos, SuaDesde{"SUA_M_DATE", desde}, status, {},
                           &escritos);
        }
        if (n >= 0) {
            m_movimientos = escritos;
        }
        agrega(movtos, n,
               ExportaProcesos::cuentaTexto(m_movimientos) + QStringLiteral(" Movimientos exportados"));

        // Each row is counted by its branch once the exporter has written it: the lines of the
        // file grow by one exactly when the row before was written.
        m_incidencias = 0;
        m_licencia140Bis = 0;
        const QString inca = suaParametro(p, "ArchivoIncapacidad").toString();
        int m = 0;
        {
            const SuaPaquete incapacidades(cargo.at(4));
            int lineas = 0;
            bool hayPrevio = false;
            bool previoEs140 = false;
            int rama = -1;
            auto observa = [&](AsciiExport &exporta, const SuaFilas &filas) {
                if (hayPrevio && exporta.renglones() > lineas) {
                    ++(previoEs140 ? m_licencia140Bis : m_incidencias);
                }
                lineas = exporta.renglones();
                hayPrevio = !filas.eof();
                if (hayPrevio && m_licencia140Incluir && rama < 0) {
                    rama = incapacidades.columna("SUA_I_RAMA");
                }
                previoEs140 = hayPrevio && m_licencia140Incluir &&
                              incapacidades.celda(rama, "SUA_I_RAMA", filas.slot()).asInteger() == 4;
            };
            m = suaEscribe(inca, kSuaIncapacidades, incapacidades, SuaDesde{"SUA_I_FINI", desde}, status,
                           observa);
        }
        if (m < 0) {
            m_incidencias = 0;
            m_licencia140Bis = 0;
        }
        QString texto = suaConcatena(QString(), ExportaProcesos::cuentaTexto(m_incidencias) +
                                                    QStringLiteral(" Datos de Incapacidades exportados"));
        texto = suaConcatena(texto, QString::number(m_licencia140Bis) +
                                        QStringLiteral(" Datos de Licencia 140 Bis exportados"));
        agrega(inca, m, texto);

        if (esBimestral) {
            const QString cred = suaParametro(p, "ArchivoInfonavit").toString();
            const SuaPaquete creditos(cargo.at(3));
            const int c = suaEscribe(cred, kSuaCreditos, creditos, {}, status);
            agrega(cred, c,
                   suaConcatena(QString(), ExportaProcesos::cuentaTexto(c) +
                                               QStringLiteral(" Datos de Infonavit exportados")));
        }
    }
    cdsDataSet.close();

    if (borrarEmpleados || borrarMovimientos != BorrarMovimSUA::bsNinguno) {
        if (versionSua == 1) {
            if (m_borrador) {
                try {
                    m_borrador(
                        BorradoSua{patron, borrarEmpleados, borrarMovimientos, m_carpetaSua, year, mes});
                } catch (const std::exception &error) {
                    resultado =
                        suaConcatena(resultado, QStringLiteral("Error Al Borrar Archivos de SUA En") +
                                                    kSuaLinea + QDir::toNativeSeparators(m_carpetaSua) +
                                                    kSuaLinea + mensajeError(error));
                }
            }
        } else if (versionSua != 0) {
            resultado = suaConcatena(
                resultado,
                QString::fromUtf8("No se tiene implementado mecanismo de borrado para esta versión de SUA"));
        }
    }
    return resultado;
}

} // namespace cardo
