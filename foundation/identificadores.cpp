/*
 * Builds the RFC and CURP from a person's data, and computes or checks the digit that closes an
 * NSS or a credit number. Both keys follow one path: signs and particles leave the names, up to
 * four letters are picked from the rest, a listed word among them is altered, and the date and
 * closing characters follow. Check digits come last because they weigh the characters before them
 * by position. No state is kept between calls. Missing personal data gives an empty key, while a
 * character that cannot be weighed raises an error.
 */
#include "foundation/identificadores.h"

#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace cardo {

namespace {

// The count is part of the type: a longer list does not compile, and a shorter one leaves null
// pointers at the end.
constexpr std::array<const char *, 81> kIdfPalabrasInconvenientes = {
    "BACA", "BAKA", "BUEI", "BUEY", "CACA", "CACO", "CAGA", "CAGO", "CAKA", "CAKO", "COGE", "COGI",
    "COJA", "COJE", "COJI", "COJO", "COLA", "CULO", "FALO", "FETO", "GETA", "GUEI", "GUEY", "JETA",
    "JOTO", "KACA", "KACO", "KAGA", "KAGO", "KAKA", "KAKO", "KOGE", "KOGI", "KOJA", "KOJE", "KOJI",
    "KOJO", "KOLA", "KULO", "LILO", "LOCA", "LOCO", "LOKA", "LOKO", "MAME", "MAMO", "MEAR", "MEAS",
    "MEON", "MIAR", "MION", "MOCO", "MOKO", "MULA", "MULO", "NACA", "NACO", "PEDA", "PEDO", "PENE",
    "PIPI", "PITO", "POPO", "PUTA", "PUTO", "QULO", "RATA", "ROBA", "ROBE", "ROBO", "RUIN", "SENO",
    "TETA", "VACA", "VAGA", "VAGO", "VAKA", "VUEI", "VUEY", "WUEI", "WUEY",
};

constexpr std::array<const char *, 6> kIdfParticulasRFC = {"DE", "LA", "LOS", "DEL", "LAS", "Y"};
// The RFC's six and four prefixes more, so one surname can give different letters in each key:
// "MAC GREGOR" becomes "GREGOR" here and stays whole for the RFC.
constexpr std::array<const char *, 10> kIdfParticulasCURP = {"DE", "LA", "LOS", "DEL", "LAS",
                                                             "Y",  "MC", "MAC", "VON", "VAN"};
constexpr std::array<const char *, 3> kIdfNombresOmitidos = {"JOSE", "MARIA", "MA"};

template <std::size_t N> bool idfInList(const QString &word, const std::array<const char *, N> &list)
{
    return std::any_of(list.begin(), list.end(), [&word](const char *w) { return word == QLatin1String(w); });
}

bool idfIsBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Knows plain capitals only, so the text must be normalised first: an accented or lower-case vowel
// would pass for a consonant.
bool idfIsVowel(QChar c)
{
    return c == QLatin1Char('A') || c == QLatin1Char('E') || c == QLatin1Char('I') || c == QLatin1Char('O') ||
           c == QLatin1Char('U');
}

// Narrower than QChar::isDigit, which accepts digits of other scripts; taking '0' from an accepted
// character gives 0 to 9.
bool idfIsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Upper case one character for one; a Latin-1 character whose capital lies outside Latin-1
// (ÿ, µ) stays as it is.
QChar idfUpper(QChar c)
{
    const QChar u = c.toUpper();
    return c.unicode() < 256 && u.unicode() >= 256 ? c : u;
}

// A word made of four name letters that reads as a listed word. Only a whole four-letter text
// can match.
bool idfEsInconveniente(const QString &letras)
{
    return letras.size() == 4 && idfInList(letras, kIdfPalabrasInconvenientes);
}

// Drops the listed words except in last place, so a name made only of particles still leaves one:
// "DE LA CRUZ" gives "CRUZ" and "DE LA" gives "LA".
template <std::size_t N>
QString idfQuitaParticulas(const QString &texto, const std::array<const char *, N> &particulas)
{
    const QString normalizado = normalizaNombre(texto);
    QStringList words;
    qsizetype start = -1;
    // Runs one step past the end, which counts as a blank; otherwise the last word would never be
    // added.
    for (qsizetype i = 0; i <= normalizado.size(); ++i) {
        const bool blank = i == normalizado.size() || idfIsBlank(normalizado.at(i));
        if (blank && start >= 0) {
            words.append(normalizado.mid(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    QStringList kept;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i == words.size() - 1 || !idfInList(words.at(i), particulas)) {
            kept.append(words.at(i));
        }
    }
    return kept.join(QLatin1Char(' '));
}

// The century is lost here: 7 March 1905 and 7 March 2005 both give 050307, and calculaCURP tells
// them apart with a later character.
QString idfYYMMDD(DateTime fecha)
{
    return numeroConCeros(fecha.year() % 100, 2) + numeroConCeros(fecha.month(), 2) +
           numeroConCeros(fecha.day(), 2);
}

bool idfFechaAusente(DateTime fecha)
{
    return fecha.isEmpty() || !fecha.isValid();
}

// The value of a digit 0-9 at `index`, raising a ConversionError that names what was read.
int idfDigito(const QString &texto, qsizetype index, const char *que)
{
    if (index >= texto.size() || !idfIsDigit(texto.at(index))) {
        throw ConversionError(QString::fromUtf8("El %1 «%2» no tiene un dígito en la posición %3")
                                  .arg(QString::fromUtf8(que), texto)
                                  .arg(index + 1));
    }
    return texto.at(index).unicode() - u'0';
}

} // namespace

int valorDigitoRFC(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'N') {
        return u - u'A' + 10;
    }
    if (u == u'&') {
        return 24;
    }
    if (u >= u'O' && u <= u'Z') {
        return u - u'O' + 25;
    }
    if (u == u' ') {
        return 37;
    }
    if (u == u'Ñ') {
        return 38;
    }
    return 0;
}

int valorHomonimia(QChar c)
{
    char16_t u = c.unicode();
    switch (u) {
    case u'Á':
    case u'á':
        u = u'A';
        break;
    case u'É':
    case u'é':
        u = u'E';
        break;
    case u'Í':
    case u'í':
        u = u'I';
        break;
    case u'Ó':
    case u'ó':
        u = u'O';
        break;
    case u'Ú':
    case u'ú':
    case u'Ü':
    case u'ü':
        u = u'U';
        break;
    case u'ñ':
        u = u'Ñ';
        break;
    default:
        if (u >= u'a' && u <= u'z') {
            u = char16_t(u - u'a' + u'A');
        }
        break;
    }
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u == u'Ñ') {
        return 10;
    }
    if (u >= u'A' && u <= u'I') {
        return u - u'A' + 11;
    }
    if (u >= u'J' && u <= u'R') {
        return u - u'J' + 21;
    }
    if (u >= u'S' && u <= u'Z') {
        return u - u'S' + 32;
    }
    return 0;
}

QChar caracterHomoclave(int n)
{
    // O is left out, so the letters after N move up one place: 22 gives N and 23 gives P.
    static const char kLetras[] = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
    if (n >= 0 && n <= 8) {
        return QLatin1Char(char('1' + n));
    }
    if (n >= 9 && n <= 33) {
        return QLatin1Char(kLetras[n - 9]);
    }
    return QLatin1Char(' ');
}

QString normalizaNombre(const QString &texto)
{
    QString result;
    result.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'Á':
        case u'á':
            result.append(QLatin1Char('a'));
            break;
        case u'É':
        case u'é':
            result.append(QLatin1Char('e'));
            break;
        case u'Í':
        case u'í':
            result.append(QLatin1Char('i'));
            break;
        case u'Ó':
        case u'ó':
            result.append(QLatin1Char('o'));
            break;
        case u'Ú':
        case u'ú':
        case u'Ü':
        case u'ü':
            result.append(QLatin1Char('u'));
            break;
        case u'.':
            break;
        default:
            result.append(c);
            break;
        }
    }
    // Trimming comes after the dots are removed, so a blank that stood beside a dot goes too:
    // "PEREZ ." gives "PEREZ".
    result = trimControls(result);
    for (QChar &c : result) {
        c = idfUpper(c);
    }
    return result;
}

QString quitaParticulasRFC(const QString &texto)
{
    return idfQuitaParticulas(texto, kIdfParticulasRFC);
}

QString quitaParticulasCURP(const QString &texto)
{
    return idfQuitaParticulas(texto, kIdfParticulasCURP);
}

// After a skipped name the whole remainder comes back, not one word: "JOSE LUIS ANGEL" gives "LUIS
// ANGEL". A lone "MARIA" is kept.
QString primerNombre(const QString &nombres)
{
    const QString texto = normalizaNombre(nombres);
    const qsizetype blank = std::find_if(texto.begin(), texto.end(), idfIsBlank) - texto.begin();
    if (blank == texto.size()) {
        return texto;
    }
    const QString primero = texto.left(blank);
    // Several blanks may follow a skipped name; the next name starts after all of them.
    return idfInList(primero, kIdfNombresOmitidos) ? trimControls(texto.mid(blank + 1)) : primero;
}

QChar inicialPrimerNombre(const QString &nombres)
{
    const QString primero = primerNombre(nombres);
    return primero.isEmpty() ? QChar(u'\0') : primero.at(0);
}

// The search starts at the second character, so an initial vowel is not taken twice: "ICAZA" gives
// "IA". A one-letter word gives just that letter.
QString letraYVocalInterna(const QString &palabra)
{
    if (palabra.isEmpty()) {
        return {};
    }
    for (qsizetype i = 1; i < palabra.size(); ++i) {
        if (idfIsVowel(palabra.at(i))) {
            return QString(palabra.at(0)) + palabra.at(i);
        }
    }
    return palabra.left(2);
}

QChar consonanteInterna(const QString &palabra)
{
    // A compound name ("DA SILVA", "LE BLANC") gives the consonant of its first word, as the
    // RFC takes its letters: the blank between the words is never a consonant.
    const qsizetype blank = std::find_if(palabra.begin(), palabra.end(), idfIsBlank) - palabra.begin();
    // The part before the blank holds no other, so this recurses once at most. "LE BLANC" leaves
    // "LE", too short, and gives X.
    if (blank < palabra.size()) {
        return consonanteInterna(palabra.left(blank));
    }
    if (palabra.size() > 2) {
        for (qsizetype i = 1; i < palabra.size(); ++i) {
            const QChar c = palabra.at(i);
            if (!idfIsVowel(c)) {
                return c == QChar(u'Ñ') || esSigno(c) ? QLatin1Char('X') : c;
            }
        }
    }
    return QLatin1Char('X');
}

QString sexoCURP(const QString &sexo)
{
    const QString s = trimControls(sexo);
    if (s == QLatin1String("M")) {
        return QStringLiteral("H");
    }
    if (s == QLatin1String("F")) {
        return QStringLiteral("M");
    }
    return QStringLiteral("X");
}

// Writes each character as two digits after a leading 0, then adds every overlapping pair times
// its second digit. For "A", of value 11, the digits are 011, the sum is 1 × 1 + 11 × 1 = 12, and
// the key is "1D".
QString calculaHomoclave(const QString &nombreCompleto)
{
    QString digits = QStringLiteral("0");
    digits.reserve(1 + 2 * nombreCompleto.size());
    for (const QChar c : nombreCompleto) {
        digits.append(numeroConCeros(valorHomonimia(c), 2));
    }
    qint64 sum = 0;
    // A second digit of 0 adds nothing, so a blank at the end, or a repeated one between words,
    // leaves the key unchanged.
    for (qsizetype i = 0; i + 1 < digits.size(); ++i) {
        const int a = digits.at(i).unicode() - u'0';
        const int b = digits.at(i + 1).unicode() - u'0';
        sum += qint64(a * 10 + b) * b;
    }
    // The remainder is at most 999, so the quotient by 34 is at most 29 and the rest at most 33,
    // both known to caracterHomoclave.
    const int r = int(sum % 1000);
    return QString(caracterHomoclave(r / 34)) + caracterHomoclave(r % 34);
}

QString agregaDigitoRFC(const QString &primerosDiez, const QString &homoclave)
{
    const QString texto = primerosDiez + homoclave;
    qint64 sum = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // The first character weighs 13 and the twelfth 2. A text of more than fourteen reaches
        // negative weights, hence the added 11 when the remainder is taken.
        sum += qint64(valorDigitoRFC(texto.at(i))) * (13 - i);
    }
    const int r = int((sum % 11 + 11) % 11);
    // The digit is 11 less the remainder; a remainder of 1 would give 10, two characters, and is
    // written A.
    QChar digito;
    if (r == 0) {
        digito = QLatin1Char('0');
    } else if (r == 1) {
        digito = QLatin1Char('A');
    } else {
        digito = QLatin1Char(char('0' + 11 - r));
    }
    return homoclave + digito;
}

QString digitoVerificadorCURP(const QString &primeros17)
{
    if (primeros17.size() < 17) {
        return QStringLiteral("0");
    }
    qint64 sum = 0;
    for (int i = 0; i < 17; ++i) {
        const char16_t u = primeros17.at(i).unicode();
        int value = 0;
        if (u >= u'0' && u <= u'9') {
            value = u - u'0';
        } else if (u >= u'A' && u <= u'N') {
            value = u - u'A' + 10;
        } else if (u == u'Ñ') {
            // Ñ has to be tested before the branch for codes above 90, where its code, 209, would
            // weigh 155 instead of 24.
            value = 24;
        } else if (u >= u'O' && u <= u'Z') {
            value = u - u'O' + 25;
        } else if (u > 90) {
            value = int(u) - 54;
        } else {
            throw ConversionError(
                QString::fromUtf8("La CURP tiene un carácter no válido en la posición %1").arg(i + 1));
        }
        sum += qint64(value) * (18 - i);
    }
    return QString(QLatin1Char(char('0' + (10 - sum % 10) % 10)));
}

// X fills the place of a missing letter: PEREZ, LOPEZ, JUAN gives PELJ; PEREZ and JUAN alone give
// PEXJ; LI, GOMEZ, ANA gives LXGA. With no surname at all, only the initial precedes the date.
QString claveNombreFechaCURP(const QString &paterno, const QString &materno, const QString &nombres,
                             DateTime nacimiento)
{
    const QString p = quitaParticulasCURP(quitaSignos(paterno));
    const QString m = quitaParticulasCURP(quitaSignos(materno));
    // Without the particles removed, the name after a skipped MARIA could be one of them: "MARIA
    // DE LOS ANGELES" must give the A of "ANGELES", not a D.
    const QString f = primerNombre(quitaParticulasCURP(quitaSignos(nombres)));
    const QChar inicial = inicialPrimerNombre(f);
    const QString x = QStringLiteral("X");

    QString letras;
    if (!p.isEmpty() && !m.isEmpty()) {
        letras = p.size() > 2 ? letraYVocalInterna(p) + m.at(0) + inicial : p.at(0) + x + m.at(0) + inicial;
    } else if (!p.isEmpty() || !m.isEmpty()) {
        const QString &s = p.isEmpty() ? m : p;
        letras = s.size() == 1 ? s + x + x + inicial : letraYVocalInterna(s) + x + inicial;
    } else {
        letras = inicial;
    }
    if (idfEsInconveniente(letras)) {
        letras[3] = QLatin1Char('X');
    }
    return letras + idfYYMMDD(nacimiento);
}

QString calculaCURP(const QString &paterno, const QString &materno, const QString &nombres,
                    DateTime nacimiento, const QString &sexo, const QString &estado)
{
    const QString estadoLimpio = trimControls(estado);
    if (trimControls(nombres).isEmpty() || trimControls(sexo).isEmpty() || estadoLimpio.isEmpty() ||
        idfFechaAusente(nacimiento)) {
        return {};
    }
    // Given names made only of signs leave no initial: no CURP is offered, as for the RFC.
    if (primerNombre(quitaParticulasCURP(quitaSignos(nombres))).isEmpty()) {
        return {};
    }
    // With four name letters, the steps up to the century character give 10 + 1 + 2 + 3 + 1 = 17
    // characters, the length the check digit needs; their order fixes each one's weight.
    QString curp = claveNombreFechaCURP(paterno, materno, nombres, nacimiento);
    curp += sexoCURP(sexo);
    curp += estadoLimpio.size() >= 2 ? estadoLimpio.right(2) : QStringLiteral("X") + estadoLimpio;
    // The consonants come from names with their signs still in, unlike the letters above, so
    // consonanteInterna can meet a sign and answer X.
    curp += consonanteInterna(quitaParticulasCURP(paterno));
    curp += consonanteInterna(quitaParticulasCURP(materno));
    curp += consonanteInterna(primerNombre(quitaParticulasCURP(nombres)));
    curp += nacimiento.year() >= 2000 ? QLatin1Char('A') : QLatin1Char('0');
    curp += digitoVerificadorCURP(curp);
    return curp;
}

QString calculaRFC(const QString &paterno, const QString &materno, const QString &nombres,
                   DateTime nacimiento)
{
    if (trimControls(nombres).isEmpty() || idfFechaAusente(nacimiento)) {
        return {};
    }
    const QString p0 = quitaSignos(paterno);
    const QString m0 = quitaSignos(materno);
    const QString n0 = quitaSignos(nombres);
    const QString p = quitaParticulasRFC(p0);
    const QString m = quitaParticulasRFC(m0);
    const QString f = primerNombre(quitaParticulasRFC(n0));
    // Given names made only of signs leave no initial: there is no RFC to offer, as when the
    // names are missing, rather than one holding the character 0.
    if (f.isEmpty()) {
        return {};
    }
    const QChar inicial = inicialPrimerNombre(f);

    QString letras;
    if (!p.isEmpty() && !m.isEmpty()) {
        // A short paternal surname is made up for with a second letter of the given name: LI,
        // GOMEZ, ANA gives LGAN.
        letras = p.size() > 2 ? letraYVocalInterna(p) + m.at(0) + inicial : p.left(1) + m.at(0) + f.left(2);
    } else if (!p.isEmpty() || !m.isEmpty()) {
        const QString &s = p.isEmpty() ? m : p;
        letras = (s.size() == 1 ? s + s : letraYVocalInterna(s)) + f.left(2);
    } else {
        letras = inicial;
    }
    if (idfEsInconveniente(letras)) {
        letras = letras.left(3) + QLatin1Char('X');
    }
    const QString clave = letras + idfYYMMDD(nacimiento);
    // The key covers the full name, given names first and particles kept, so people whose first
    // ten characters agree can still differ. A missing surname leaves only an extra blank, which
    // adds nothing to the sum.
    const QString homoclave = calculaHomoclave(normalizaNombre(n0) + QLatin1Char(' ') + normalizaNombre(p0) +
                                               QLatin1Char(' ') + normalizaNombre(m0));
    return clave + agregaDigitoRFC(clave, homoclave);
}

QString calculaDigitoNSS(const QString &nss)
{
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int product = idfDigito(nss, i, "NSS") * (i % 2 == 0 ? 1 : 2);
        // Taking 9 from a two-digit product equals adding its digits: 8 × 2 = 16 gives 7. For
        // 1234567890 the sum is 47 and the check digit 3.
        if (product >= 10) {
            product -= 9;
        }
        sum += product;
    }
    return QString(QLatin1Char(char('0' + (10 - sum % 10) % 10)));
}

bool validaDigitoNSS(const QString &nss)
{
    // An NSS is exactly eleven characters: a longer text is not one, whatever it ends in.
    if (nss.size() != 11) {
        return false;
    }
    // Tested first because calculaDigitoNSS raises at a non-digit, while this function answers
    // false.
    for (int i = 0; i < 10; ++i) {
        if (!idfIsDigit(nss.at(i))) {
            return false;
        }
    }
    return nss.at(10) == calculaDigitoNSS(nss).at(0);
}

QString calculaDigitoCredito(const QString &credito)
{
    int a = 0;
    int b = 0;
    for (int i = 0; i < 9; ++i) {
        (i % 2 == 0 ? a : b) += idfDigito(credito, i, "número de crédito");
    }
    // Reduced before the formula because a / 5 depends on it. For 123456789, a is 25 and becomes
    // 5, b is 20 and becomes 0, and the digit is (1 + 10 + 0) % 10 = 1.
    a %= 10;
    b %= 10;
    return QString(QLatin1Char(char('0' + (a / 5 + 2 * a + b) % 10)));
}

bool validaNumeroCredito(const QString &credito, QString &mensaje)
{
    mensaje.clear();
    QString texto = trimControls(credito);
    while (texto.size() < 10) {
        texto.prepend(QLatin1Char('0'));
    }
    // The order matters: an empty text, now ten zeros, is caught by the second test, and at the
    // last one the text is exactly ten digits, so calculaDigitoCredito cannot raise.
    if (!std::all_of(texto.begin(), texto.end(), idfIsDigit)) {
        mensaje = QString::fromUtf8("Contiene Caracteres Inválidos");
    } else if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == QLatin1Char('0'); })) {
        mensaje = QStringLiteral("VACIO o con CEROS");
    } else if (texto.size() > 10) {
        mensaje = QString::fromUtf8("Más de 10 Dígitos");
    } else if (texto.at(9) != calculaDigitoCredito(texto).at(0)) {
        mensaje = QString::fromUtf8("Dígito Verificador");
    }
    return mensaje.isEmpty();
}

} // namespace cardo
