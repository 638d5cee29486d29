#include "foundation/text_utils.h"

#include "foundation/error.h"

#include <QCollator>
#include <QLocale>

#include <limits>

namespace cardo {

QString trimControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) {
        ++start;
    }
    while (end > start && text.at(end - 1).unicode() <= 32) {
        --end;
    }
    return text.mid(start, end - start);
}

bool textoLleno(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 32) {
            return true;
        }
    }
    return false;
}

bool textoVacio(const QString &text)
{
    return !textoLleno(text);
}

QString textoODefault(const QString &text, const QString &defaultText)
{
    return textoVacio(text) ? defaultText : text;
}

QString izquierdaTexto(const QString &text, int n)
{
    return n <= 0 ? QString() : text.left(n);
}

QString derechaTexto(const QString &text, int n)
{
    return n <= 0 ? QString() : text.right(n);
}

QString quitaUltimoCaracter(const QString &text)
{
    QString result = text;
    result.chop(1);
    return result;
}

QString repiteTexto(const QString &text, quint16 count)
{
    return text.repeated(count);
}

QString espacios(int count)
{
    return count <= 0 ? QString() : QString(count, QLatin1Char(' '));
}

int ultimaPosicion(const QString &sub, const QString &text)
{
    if (sub.isEmpty()) {
        return 0;
    }
    return int(text.lastIndexOf(sub)) + 1;
}

QString rellenaDerecha(const QString &text, int n, QChar fill)
{
    if (n <= 0) {
        return QString();
    }
    if (text.size() < n) {
        return text + QString(n - text.size(), fill);
    }
    return text.left(n);
}

QString rellenaIzquierda(const QString &text, int n, QChar fill)
{
    if (n <= 0) {
        return QString();
    }
    if (text.size() < n) {
        return QString(n - text.size(), fill) + text;
    }
    return text.right(n);
}

QString rellenaDerEspacios(const QString &text, int n)
{
    return rellenaDerecha(text, n, QLatin1Char(' '));
}

QString rellenaIzqEspacios(const QString &text, int n)
{
    return rellenaIzquierda(text, n, QLatin1Char(' '));
}

QString rellenaCentro(const QString &text, int n, QChar fill)
{
    // Integer division truncates toward zero: a shorter text gets the smaller half of the fill
    // on the left, a longer one loses the smaller half of its excess at the start.
    const qint64 length = text.size();
    const qint64 leftWidth = length + (qint64(n) - length) / 2;
    const QString left = leftWidth <= 0 ? QString() : rellenaIzquierda(text, int(leftWidth), fill);
    return rellenaDerecha(left, n, fill);
}

QString centraTexto(const QString &text, int n)
{
    return rellenaCentro(text, n, QLatin1Char(' '));
}

bool tryTextoAEntero(const QString &text, int &value)
{
    const QString t = trimControls(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < t.size() && t.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t.at(i) == QLatin1Char('0') &&
               (t.at(i + 1) == QLatin1Char('x') || t.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) {
        return false;
    }
    qint64 result = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        result = result * base + digit;
        if (result > (base == 16 ? qint64(0xFFFFFFFFLL) : qint64(std::numeric_limits<int>::max()) + 1)) {
            return false;
        }
    }
    if (base == 16 && !negative && result <= 0xFFFFFFFFLL) {
        // Hexadecimal texts may write the whole 32 bits, as the platform allows.
        value = int(quint32(result));
        return true;
    }
    if (negative) {
        result = -result;
    }
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
        return false;
    }
    value = int(result);
    return true;
}

int textoAEntero(const QString &text)
{
    int value = 0;
    return tryTextoAEntero(text, value) ? value : 0;
}

QString rellenaNumeroIzq(qint64 value, int n, const QString &fill)
{
    QString digits = QString::number(value);
    if (fill.isEmpty()) {
        return digits;
    }
    const bool zeroFill = fill.count(QLatin1Char('0')) == fill.size();
    QString sign;
    if (zeroFill && value < 0) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    while (sign.size() + digits.size() < n) {
        digits.prepend(fill);
    }
    return sign + digits;
}

QString numeroConCeros(qint64 value, int n)
{
    return rellenaNumeroIzq(value, n, QStringLiteral("0"));
}

QString rellenaCeros(const QString &text, int n)
{
    const QString trimmed = trimControls(text);
    if (trimmed.size() >= n) {
        return trimmed;
    }
    return QString(n - trimmed.size(), QLatin1Char('0')) + trimmed;
}

QString quitaCerosIzquierda(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0')) {
        ++i;
    }
    return text.mid(i);
}

bool textosIguales(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

int comparaTextos(const QString &a, const QString &b)
{
    // One collator per thread: a collator is not safe to share, and building one is costly.
    static thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Mexico));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

QChar upperLatin(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        return QChar(char16_t(u - 32));
    }
    if (u < 0xE0) {
        return c;
    }
    if (u <= 0xFE) {
        return u == 0xF7 ? c : QChar(char16_t(u - 32));
    }
    if (u == 0xFF) {
        return c;
    }
    return c.toUpper();
}

QString upperLatin(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        c = upperLatin(c);
    }
    return result;
}

// The lower-case counterpart of upperLatin, one character for one.
static QChar textLowerLatinChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') {
        return QChar(char16_t(u + 32));
    }
    if (u < 0xC0) {
        return c;
    }
    if (u <= 0xDE) {
        return u == 0xD7 ? c : QChar(char16_t(u + 32));
    }
    if (u <= 0xFF) {
        return c;
    }
    return c.toLower();
}

QString cambiaPrimerTexto(const QString &text, const QString &searched, const QString &newText)
{
    if (searched.isEmpty() || textosIguales(searched, newText)) {
        return text;
    }
    const qsizetype at = text.indexOf(searched, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return text;
    }
    QString result = text;
    result.replace(at, searched.size(), newText);
    return result;
}

QString reemplazaTexto(const QString &text, const QString &searched, const QString &newText, bool ignoreCase)
{
    if (searched.isEmpty()) {
        return text;
    }
    QString result = text;
    result.replace(searched, newText, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return result;
}

QString quitaSaltosLinea(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
    }
    return result;
}

QString agregaSeparador(const QString &text, QChar separator)
{
    if (textoVacio(text) || text.endsWith(separator)) {
        return text;
    }
    return text + separator;
}

QString agregaDiagonal(const QString &text)
{
    return agregaSeparador(text, QLatin1Char('/'));
}

QString quitaAcentos(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        switch (c.unicode()) {
        case u'¡':
            c = QLatin1Char('!');
            break;
        case u'¿':
            c = QLatin1Char('?');
            break;
        case u'Ñ':
            c = QLatin1Char('N');
            break;
        case u'á':
            c = QLatin1Char('a');
            break;
        case u'é':
            c = QLatin1Char('e');
            break;
        case u'í':
            c = QLatin1Char('i');
            break;
        case u'ñ':
            c = QLatin1Char('n');
            break;
        case u'ó':
            c = QLatin1Char('o');
            break;
        case u'ú':
        case u'ü':
            c = QLatin1Char('u');
            break;
        default:
            break;
        }
    }
    return result;
}

QString nombrePropio(const QString &text)
{
    QString result = trimControls(text);
    bool wordStart = true;
    for (QChar &c : result) {
        if (c == QLatin1Char(' ')) {
            wordStart = true;
        } else if (wordStart) {
            c = upperLatin(c);
            wordStart = false;
        } else {
            c = textLowerLatinChar(c);
        }
    }
    return result;
}

QString caracteresDeCodigos(const QString &codes)
{
    QString result;
    qsizetype start = 0;
    while (start < codes.size()) {
        qsizetype comma = codes.indexOf(QLatin1Char(','), start);
        if (comma < 0) {
            comma = codes.size();
        }
        int code = 0;
        if (!tryTextoAEntero(codes.mid(start, comma - start), code) || code < 0 || code > 0xFFFF) {
            code = 0;
        }
        result.append(QChar(char16_t(code)));
        start = comma + 1;
    }
    return result;
}

bool esSigno(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 42) || u == 44 || u == 46 || u == 47 || u == 58 || u == 59 || u == 60 ||
           u == 62 || u == 63 || u == 64 || (u >= 91 && u <= 96) || u == 124 || u == 191;
}

QString quitaSignos(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!esSigno(c)) {
            result.append(c);
        }
    }
    return result;
}

bool tieneSignos(const QString &text)
{
    for (const QChar c : text) {
        if (esSigno(c)) {
            return true;
        }
    }
    return false;
}

ConjuntoCaracteres conjuntoDe(const QString &characters)
{
    ConjuntoCaracteres set;
    for (const QChar c : characters) {
        if (c.unicode() <= 255) {
            set.set(c.unicode());
        }
    }
    return set;
}

static bool textInCharSet(QChar c, const ConjuntoCaracteres &set)
{
    return c.unicode() <= 255 && set.test(c.unicode());
}

QString quitaCaracteresDeConjunto(const QString &text, const ConjuntoCaracteres &set)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!textInCharSet(c, set)) {
            result.append(c);
        }
    }
    return result;
}

bool tieneCaracteresDeConjunto(const QString &text, const ConjuntoCaracteres &set)
{
    for (const QChar c : text) {
        if (textInCharSet(c, set)) {
            return true;
        }
    }
    return false;
}

bool esDigito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool esMinuscula(QChar c)
{
    return c.unicode() >= u'a' && c.unicode() <= u'z';
}

bool esMayuscula(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

bool esLetra(QChar c)
{
    return esMinuscula(c) || esMayuscula(c);
}

quint16 aMayuscula(quint16 code)
{
    return quint16(code - 32);
}

bool bitEncendido(quint8 value, int bit)
{
    return bit >= 0 && bit <= 7 && (value & (1u << bit)) != 0;
}

quint8 enciendeBit(quint8 value, int bit)
{
    return bit >= 0 && bit <= 7 ? quint8(value | (1u << bit)) : value;
}

quint8 apagaBit(quint8 value, int bit)
{
    return bit >= 0 && bit <= 7 ? quint8(value & ~(1u << bit)) : value;
}

bool bitActivoEnHexa(int bit, const QString &hexText)
{
    if (bit < 0 || bit > 31) {
        return false;
    }
    const QString t = trimControls(hexText);
    if (t.isEmpty()) {
        return false;
    }
    quint64 value = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9') {
            digit = u - u'0';
        } else if (u >= u'a' && u <= u'f') {
            digit = u - u'a' + 10;
        } else if (u >= u'A' && u <= u'F') {
            digit = u - u'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        value = value * 16 + quint64(digit);
        if (value > 0xFFFFFFFFULL) {
            return false;
        }
    }
    return (value & (quint64(1) << bit)) != 0;
}

QStringList splitCommaText(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    const auto isBlank = [&text](qsizetype i) { return text.at(i).unicode() <= 32; };
    qsizetype i = 0;
    while (i < n && isBlank(i)) {
        ++i;
    }
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(text.at(i));
                ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(i) && text.at(i) != QLatin1Char(',')) {
                ++i;
            }
            item = text.mid(start, i - start);
        }
        items.append(item);
        while (i < n && isBlank(i)) {
            ++i;
        }
        if (i < n && text.at(i) == QLatin1Char(',')) {
            if (i + 1 == n) {
                items.append(QString());
            }
            ++i;
            while (i < n && isBlank(i)) {
                ++i;
            }
        }
    }
    return items;
}

bool listaEnterosValida(const QString &list)
{
    const QString trimmed = trimControls(list);
    if (trimmed.isEmpty()) {
        return true;
    }
    for (const QString &item : splitCommaText(trimmed)) {
        int value = 0;
        if (!tryTextoAEntero(item, value)) {
            return false;
        }
    }
    return true;
}

bool listasSeIntersectan(const QString &a, const QString &b)
{
    const QString ta = trimControls(a);
    const QString tb = trimControls(b);
    if (ta.isEmpty() || tb.isEmpty()) {
        return true;
    }
    const QStringList itemsB = splitCommaText(tb);
    for (const QString &item : splitCommaText(ta)) {
        if (itemsB.contains(item, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString mensajeError(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error)) {
        return own->message();
    }
    return QString::fromUtf8(error.what());
}

static bool textEmailAtomChar(char16_t u)
{
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
        (u >= 128 && u <= 255)) {
        return true;
    }
    switch (u) {
    case u'!':
    case u'#':
    case u'$':
    case u'%':
    case u'&':
    case u'\'':
    case u'*':
    case u'+':
    case u'-':
    case u'=':
    case u'?':
    case u'^':
    case u'_':
    case u'`':
    case u'{':
    case u'|':
    case u'}':
    case u'~':
        return true;
    default:
        return false;
    }
}

static bool textEmailLabelStart(char16_t u)
{
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

static bool textEmailLabelChar(char16_t u)
{
    return textEmailLabelStart(u) || (u >= u'0' && u <= u'9');
}

bool validaEmail(const QString &text)
{
    enum class State { Start, Word, Quoted, Escaped, AfterQuote, AfterDot, LabelStart, Label, Hyphen };
    State state = State::Start;
    int domainDots = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 255 && state != State::Escaped) {
            return false;
        }
        switch (state) {
        case State::Start:
        case State::AfterDot:
            if (textEmailAtomChar(u)) {
                state = State::Word;
            } else if (u == u'"') {
                state = State::Quoted;
            } else {
                return false;
            }
            break;
        case State::Word:
            if (u == u'@') {
                state = State::LabelStart;
            } else if (u == u'.') {
                state = State::AfterDot;
            } else if (!textEmailAtomChar(u)) {
                return false;
            }
            break;
        case State::Quoted:
            if (u == u'\\') {
                state = State::Escaped;
            } else if (u == u'"') {
                state = State::AfterQuote;
            } else if (u == 13) {
                return false;
            }
            break;
        case State::Escaped:
            state = State::Quoted;
            break;
        case State::AfterQuote:
            if (u == u'@') {
                state = State::LabelStart;
            } else if (u == u'.') {
                state = State::AfterDot;
            } else {
                return false;
            }
            break;
        case State::LabelStart:
            if (!textEmailLabelStart(u)) {
                return false;
            }
            state = State::Label;
            break;
        case State::Label:
            if (u == u'.') {
                state = State::LabelStart;
                ++domainDots;
            } else if (u == u'-') {
                state = State::Hyphen;
            } else if (!textEmailLabelChar(u)) {
                return false;
            }
            break;
        case State::Hyphen:
            if (textEmailLabelChar(u)) {
                state = State::Label;
            } else if (u != u'-') {
                return false;
            }
            break;
        }
    }
    return state == State::Label && domainDots > 0;
}

} // namespace cardo
