/*
 * Fixes the behaviour of the text helpers case by case: trimming, number reading, padding,
 * replacing, Spanish letters, bits, lists and e-mail forms. Most tests walk a table of inputs and
 * expected results, with SCOPED_TRACE naming the row that fails. Tables with accented letters go
 * through textTestU8, and texts that need control or zero characters are built with textTestCodes.
 * Much of what is checked is the edge: empty input, negative widths, numbers one past the limit
 * and characters outside Latin-1.
 */
#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace cardo {

// Decodes UTF-8, needed wherever a literal holds letters outside ASCII: fromLatin1 would make two
// characters of the two bytes of ñ.
static QString textTestU8(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds the text code by code, so it can hold a zero character, at which a C string would end.
static QString textTestCodes(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t c : codes) {
        text.append(QChar(c));
    }
    return text;
}

TEST(TextUtils, emptinessCountsBlanksAndControlsAsEmpty)
{
    const struct
    {
        const char *text;
        // True when something is left after blanks and control characters are trimmed from the
        // ends: a control character followed by x still leaves the x.
        bool lleno;
    } cases[] = {
        {"", false}, {"   ", false}, {"\t\r\n ", false}, {"  a ", true}, {"\x01x", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textoLleno(textTestU8(c.text)), c.lleno);
        EXPECT_EQ(textoVacio(textTestU8(c.text)), !c.lleno);
    }
    EXPECT_EQ(textoODefault(QStringLiteral("  "), QStringLiteral("x")), QStringLiteral("x"));
    // Only the test for blank ignores the outer blanks; a text that passes is returned with them.
    EXPECT_EQ(textoODefault(QStringLiteral(" a "), QStringLiteral("x")), QStringLiteral(" a "));
    EXPECT_EQ(trimControls(QStringLiteral("\t a b\r\n")), QStringLiteral("a b"));
}

TEST(TextUtils, readsIntegersOrGivesZero)
{
    // Decimal numbers must fit a signed 32-bit int, so 2147483648 fails by one. Hexadecimal ones,
    // marked $ or 0x, may use all 32 bits: 0xFFFFFFFF reads as -1, while $100000000 needs a 33rd
    // bit and fails. A sign may stand before the mark, as in -$10, which is -16.
    const struct
    {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {" 42 ", true, 42},
        {"-17", true, -17},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$1F", true, 31},
        {"0xFFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"-$10", true, -16},
        {"", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"-", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int value = 99;
        EXPECT_EQ(tryTextoAEntero(QString::fromLatin1(c.text), value), c.ok);
        // The value is compared only after a successful read, so nothing is promised about it
        // after a failure. textoAEntero gives 0 then, which is why failing rows carry 0.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(textoAEntero(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(TextUtils, takesPiecesAndRepeats)
{
    const QString abc = QStringLiteral("abc");
    EXPECT_EQ(izquierdaTexto(abc, 2), QStringLiteral("ab"));
    // A count beyond the length gives the whole text, and a zero or negative one gives an empty
    // text.
    EXPECT_EQ(izquierdaTexto(abc, 9), abc);
    EXPECT_EQ(izquierdaTexto(abc, -1), QString());
    EXPECT_EQ(derechaTexto(abc, 2), QStringLiteral("bc"));
    EXPECT_EQ(derechaTexto(abc, 5), abc);
    EXPECT_EQ(derechaTexto(abc, 0), QString());
    EXPECT_EQ(derechaTexto(abc, -3), QString());
    EXPECT_EQ(quitaUltimoCaracter(abc), QStringLiteral("ab"));
    EXPECT_EQ(quitaUltimoCaracter(QString()), QString());
    EXPECT_EQ(repiteTexto(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(repiteTexto(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(espacios(3), QStringLiteral("   "));
    EXPECT_EQ(espacios(-2), QString());
    // The text sought comes first and positions count from 1: the last "ab" of "abcab" starts at
    // index 3, so the answer is 4. Zero means not found, also for an empty search text.
    EXPECT_EQ(ultimaPosicion(QStringLiteral("ab"), QStringLiteral("abcab")), 4);
    // Matches may overlap: the last "aa" of "aaa" starts at its second character.
    EXPECT_EQ(ultimaPosicion(QStringLiteral("aa"), QStringLiteral("aaa")), 2);
    EXPECT_EQ(ultimaPosicion(QStringLiteral("x"), abc), 0);
    EXPECT_EQ(ultimaPosicion(QString(), abc), 0);
}

TEST(TextUtils, fillsAndCutsToAWidth)
{
    const QChar zero = QLatin1Char('0');
    const QString digits = QStringLiteral("12345");
    // A text that is too long loses characters on the side being filled: the left version keeps
    // the last three digits, the right version the first three.
    EXPECT_EQ(rellenaIzquierda(digits, 3, zero), QStringLiteral("345"));
    EXPECT_EQ(rellenaDerecha(digits, 3, zero), QStringLiteral("123"));
    EXPECT_EQ(rellenaIzquierda(QStringLiteral("7"), 3, zero), QStringLiteral("007"));
    EXPECT_EQ(rellenaDerecha(QStringLiteral("7"), 3, QLatin1Char('*')), QStringLiteral("7**"));
    EXPECT_EQ(rellenaIzquierda(digits, -1, zero), QString());
    EXPECT_EQ(rellenaDerecha(digits, 0, zero), QString());
    EXPECT_EQ(rellenaDerEspacios(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(rellenaIzqEspacios(QStringLiteral("ab"), 4), QStringLiteral("  ab"));

    const struct
    {
        const char *text;
        int n;
        // An odd blank goes to the right: "ab" in width 5 needs three, one before and two after.
        // When cutting, the start is half the excess rounded down: "abcdef" to 3 drops three and
        // starts at index 1, giving "bcd".
        const char *centred;
    } centre[] = {
        {"ab", 5, " ab  "}, {"abcdef", 3, "bcd"}, {"abc", 3, "abc"}, {"", 2, "  "},
        {"abcd", 1, "b"},   {"ab", 0, ""},        {"ab", -4, ""},    {"a", 4, " a  "},
    };
    for (const auto &c : centre) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(centraTexto(QString::fromLatin1(c.text), c.n), QString::fromLatin1(c.centred));
    }
    EXPECT_EQ(rellenaCentro(QStringLiteral("ab"), 6, QLatin1Char('-')), QStringLiteral("--ab--"));
}

TEST(TextUtils, fillsNumbersKeepingTheSignFirst)
{
    const struct
    {
        // The sign counts towards the width and stays before zeros, so -5 in width 3 gets one
        // zero; with blanks it stays beside the digits. A number wider than n is never cut. The
        // last row is the smallest qint64, whose positive counterpart the type cannot hold.
        qint64 value;
        int n;
        // Added whole until the width is reached, so "ab" in width 4 passes from "ab5" to "abab5",
        // one more than asked. An empty fill can never reach the width and leaves the number as it
        // is.
        const char *fill;
        const char *text;
    } cases[] = {
        {7, 3, "0", "007"},     {-5, 3, "0", "-05"},
        {-5, 2, "0", "-5"},     {123, 2, "0", "123"},
        {0, 0, "0", "0"},       {42, 5, " ", "   42"},
        {-42, 5, " ", "  -42"}, {5, 4, "ab", "abab5"},
        {5, 4, "", "5"},        {-9223372036854775807LL - 1, 21, "0", "-09223372036854775808"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rellenaNumeroIzq(c.value, c.n, QString::fromLatin1(c.fill)), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(numeroConCeros(7, 3), QStringLiteral("007"));
    EXPECT_EQ(numeroConCeros(-5, 3), QStringLiteral("-05"));

    // Outer blanks are trimmed before filling. Unlike rellenaIzquierda, a text that is already too
    // long is kept whole.
    EXPECT_EQ(rellenaCeros(QStringLiteral(" 7 "), 3), QStringLiteral("007"));
    EXPECT_EQ(rellenaCeros(QStringLiteral("12345"), 3), QStringLiteral("12345"));
    EXPECT_EQ(rellenaCeros(QString(), 2), QStringLiteral("00"));
    EXPECT_EQ(quitaCerosIzquierda(QStringLiteral("000120")), QStringLiteral("120"));
    // Nothing is spared for a text of zeros only: the result is empty, not "0".
    EXPECT_EQ(quitaCerosIzquierda(QStringLiteral("000")), QString());
    EXPECT_EQ(quitaCerosIzquierda(QStringLiteral("0a0")), QStringLiteral("a0"));
    // A leading blank ends the search for zeros, so nothing is removed.
    EXPECT_EQ(quitaCerosIzquierda(QStringLiteral(" 01")), QStringLiteral(" 01"));
}

TEST(TextUtils, replacesTextsIgnoringCaseWhenAsked)
{
    const QString s = QStringLiteral("aXbxc");
    // The last argument asks for case to be ignored: with true both X and x are replaced, with
    // false only x.
    EXPECT_EQ(reemplazaTexto(s, QStringLiteral("x"), QStringLiteral("-"), true), QStringLiteral("a-b-c"));
    EXPECT_EQ(reemplazaTexto(s, QStringLiteral("x"), QStringLiteral("-"), false), QStringLiteral("aXb-c"));
    EXPECT_EQ(reemplazaTexto(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("b"), false),
              QStringLiteral("bb"));
    // The search goes on after the inserted text: the first two letters become one a, the third is
    // copied, and the new pair is not replaced again.
    EXPECT_EQ(reemplazaTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("a"), false),
              QStringLiteral("aa"));
    // An empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(reemplazaTexto(s, QString(), QStringLiteral("-"), true), s);
    EXPECT_EQ(reemplazaTexto(textTestU8("PEÑA peña"), textTestU8("ñ"), QStringLiteral("n"), true),
              textTestU8("PEnA pena"));

    EXPECT_EQ(cambiaPrimerTexto(QStringLiteral("abcb"), QStringLiteral("b"), QStringLiteral("B")),
              QStringLiteral("abcb"));
    // The match ignores case: the B comes first and is replaced, while the later b stays.
    EXPECT_EQ(cambiaPrimerTexto(QStringLiteral("aBcb"), QStringLiteral("b"), QStringLiteral("x")),
              QStringLiteral("axcb"));
    EXPECT_EQ(cambiaPrimerTexto(QStringLiteral("abc"), QStringLiteral("z"), QStringLiteral("x")),
              QStringLiteral("abc"));
    EXPECT_EQ(cambiaPrimerTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));
}

TEST(TextUtils, cleansLineBreaksSeparatorsAndAccents)
{
    // Each break character becomes one blank, so the pair \r\n leaves two.
    EXPECT_EQ(quitaSaltosLinea(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a  b c d"));
    EXPECT_EQ(agregaDiagonal(QStringLiteral("http://servidor")), QStringLiteral("http://servidor/"));
    EXPECT_EQ(agregaDiagonal(QStringLiteral("http://servidor/")), QStringLiteral("http://servidor/"));
    // An empty or blank text gets no slash, so a missing address does not turn into "/".
    EXPECT_EQ(agregaDiagonal(QString()), QString());
    EXPECT_EQ(agregaDiagonal(QStringLiteral("  ")), QStringLiteral("  "));
    EXPECT_EQ(agregaSeparador(QStringLiteral("C:"), QLatin1Char('\\')), QStringLiteral("C:\\"));

    // Ñ is converted along with the small letters, and the opening signs ¡ and ¿ become their
    // closing forms.
    EXPECT_EQ(quitaAcentos(textTestU8("¡¿Ñáéíñóúü?!")), QStringLiteral("!?Naeinouu?!"));
    // Capital accented vowels and other letters are left alone.
    EXPECT_EQ(quitaAcentos(textTestU8("ÁÉÍÓÚÜàç")), textTestU8("ÁÉÍÓÚÜàç"));
}

TEST(TextUtils, capitalisesProperNamesWithAccentedLetters)
{
    const struct
    {
        const char *text;
        // A word starts only after a blank, so the letter after a hyphen or parenthesis is written
        // small. Outer blanks go, while a run of blanks between words is kept.
        const char *name;
    } cases[] = {
        {"MUÑOZ JOSÉ", "Muñoz José"},
        {"MARÍA", "María"},
        {"ÁNGEL", "Ángel"},
        {"  jUAN   pérez ", "Juan   Pérez"},
        {"ÑANDÚ ÚRSULA ÉDGAR", "Ñandú Úrsula Édgar"},
        {"ángel", "Ángel"},
        {"GÜERO DE LA O", "Güero De La O"},
        {"JUAN-PABLO (2DO)", "Juan-pablo (2do)"},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nombrePropio(textTestU8(c.text)), textTestU8(c.name));
    }
}

TEST(TextUtils, buildsCharactersFromCodes)
{
    EXPECT_EQ(caracteresDeCodigos(QStringLiteral("7,27")), textTestCodes({7, 27}));
    EXPECT_EQ(caracteresDeCodigos(QStringLiteral("27,64,1")), textTestCodes({27, 64, 1}));
    // No codes give no characters, not one zero character.
    EXPECT_EQ(caracteresDeCodigos(QString()), QString());
    // An item that is not a number becomes a zero character, so the items after it keep their
    // places.
    EXPECT_EQ(caracteresDeCodigos(QStringLiteral("65, x ,66")), textTestCodes({'A', 0, 'B'}));
    // The empty item after a final comma adds nothing.
    EXPECT_EQ(caracteresDeCodigos(QStringLiteral("27,")), QString(QChar(27)));
    // Both codes lie outside the 16 bits of a character. They give zero instead of wrapping, which
    // would turn 70000 into 4464.
    EXPECT_EQ(caracteresDeCodigos(QStringLiteral("-1,70000")), textTestCodes({0, 0}));
}

TEST(TextUtils, removesAndFindsSignsAndCharacterSets)
{
    // The set of signs is fixed: ¿ belongs to it, but ¡ and the signs - + = { } ~ do not, as the
    // next check shows.
    EXPECT_EQ(quitaSignos(textTestU8("a!\"#$%&'()*,./:;<>?@[\\]^_`|¿b")), QStringLiteral("ab"));
    EXPECT_EQ(quitaSignos(textTestU8("a -+={}~¡b")), textTestU8("a -+={}~¡b"));
    EXPECT_TRUE(tieneSignos(QStringLiteral("a.b")));
    EXPECT_TRUE(tieneSignos(textTestU8("¿")));
    EXPECT_FALSE(tieneSignos(textTestU8("a-b ¡")));

    const ConjuntoCaracteres set = conjuntoDe(textTestU8("aé\u0101"));
    EXPECT_EQ(set.count(), 2u); // the character above 255 is never a member
    // Characters above 255 cannot be in the set, so removal always keeps them. Here both a's and
    // the é go, while ñ stays because it was not listed.
    EXPECT_EQ(quitaCaracteresDeConjunto(textTestU8("bañé\u0101a"), set), textTestU8("bñ\u0101"));
    EXPECT_EQ(quitaCaracteresDeConjunto(QString(), set), QString());
    EXPECT_TRUE(tieneCaracteresDeConjunto(textTestU8("xé"), set));
    EXPECT_FALSE(tieneCaracteresDeConjunto(textTestU8("x\u0101"), set));
    EXPECT_FALSE(tieneCaracteresDeConjunto(QStringLiteral("x"), ConjuntoCaracteres()));
}

TEST(TextUtils, classifiesBasicLatinCharactersOnly)
{
    EXPECT_TRUE(esDigito(QLatin1Char('0')));
    EXPECT_TRUE(esDigito(QLatin1Char('9')));
    EXPECT_FALSE(esDigito(QChar(0x0663))); // an Arabic-Indic digit
    EXPECT_TRUE(esMinuscula(QLatin1Char('z')));
    EXPECT_FALSE(esMinuscula(QChar(0xF1))); // ñ
    EXPECT_TRUE(esMayuscula(QLatin1Char('A')));
    EXPECT_FALSE(esMayuscula(QChar(0xD1))); // Ñ
    EXPECT_TRUE(esLetra(QLatin1Char('q')));
    EXPECT_FALSE(esLetra(QChar(0xE1)));
    EXPECT_FALSE(esLetra(QLatin1Char('[')));
    // The result is the code less 0x20, kept in 16 bits: 0x61 gives 0x41, and 0 wraps round to
    // 0xFFE0.
    EXPECT_EQ(aMayuscula('a'), quint16('A'));
    EXPECT_EQ(aMayuscula(0), quint16(0xFFE0));
}

TEST(TextUtils, readsAndSetsBits)
{
    EXPECT_TRUE(bitEncendido(0x80, 7));
    EXPECT_FALSE(bitEncendido(0x80, 6));
    // A byte has bits 0 to 7. Any other number reads as off, and setting or clearing it returns
    // the byte unchanged.
    EXPECT_FALSE(bitEncendido(0xFF, 8));
    EXPECT_FALSE(bitEncendido(0xFF, -1));
    // Bit 3 is worth 8, so 0x01 becomes 0x09 and the bit already on stays.
    EXPECT_EQ(enciendeBit(0x01, 3), 0x09);
    EXPECT_EQ(enciendeBit(0x01, 9), 0x01);
    EXPECT_EQ(apagaBit(0xFF, 0), 0xFE);
    EXPECT_EQ(apagaBit(0xFF, 31), 0xFF);

    const struct
    {
        int bit;
        const char *hex;
        // The text is read as a number of at most 32 bits. Leading zeros do not count towards
        // that, so ten digits can be valid, but 100000001 needs 33 bits and reads as off although
        // its bit 0 is set. Text that is not hexadecimal, a sign or a bit outside 0 to 31 also
        // gives false.
        bool on;
    } cases[] = {
        {4, "10", true},         {4, "0F", false},        {4, "zz", false},        {0, "", false},
        {0, "f", true},          {31, "80000000", true},  {31, "7FFFFFFF", false}, {0, "100000001", false},
        {0, "0000000001", true}, {32, "FFFFFFFF", false}, {-1, "1", false},        {0, "-1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(bitActivoEnHexa(c.bit, QString::fromLatin1(c.hex)), c.on);
    }
}

TEST(TextUtils, splitsCommaTextsLikeTheStringLists)
{
    const struct
    {
        const char *text;
        // Blanks and control characters separate items as commas do, and blanks around a comma add
        // no item. Two commas together, or one at either end, do give an empty item. Double quotes
        // protect separators, a doubled quote inside them stands for one, a closing quote ends the
        // item, and an unclosed one takes the rest.
        QStringList items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"A,B,C", {"A", "B", "C"}},
        {"A, B,C", {"A", "B", "C"}},
        {"a b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"x,y\" \"say \"\"hi\"\"\"", {"x,y", "say \"hi\""}},
        {"\"open", {"open"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"a\tb\nc", {"a", "b", "c"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitCommaText(QString::fromLatin1(c.text)), c.items);
    }
    // A zero character separates like a blank; it has to come from codes because a literal would
    // end there.
    EXPECT_EQ(splitCommaText(textTestCodes({'a', 0, 'b'})), QStringList({"a", "b"}));
}

TEST(TextUtils, checksIntegerListsAndIntersections)
{
    EXPECT_TRUE(listaEnterosValida(QStringLiteral("1, 2,3")));
    EXPECT_FALSE(listaEnterosValida(QStringLiteral("1,x")));
    EXPECT_TRUE(listaEnterosValida(QString()));
    EXPECT_TRUE(listaEnterosValida(QStringLiteral("  ")));
    // The second number has only digits but does not fit an int, so the whole list is refused.
    EXPECT_FALSE(listaEnterosValida(QStringLiteral("1,99999999999")));
    // Split at the blanks, this gives the items OR and 1=1, which are not integers, so a condition
    // cannot pass as a list.
    EXPECT_FALSE(listaEnterosValida(QStringLiteral("1 OR 1=1")));

    // A blank list on either side means no restriction and meets any other list.
    EXPECT_TRUE(listasSeIntersectan(QString(), QStringLiteral("A,B")));
    EXPECT_TRUE(listasSeIntersectan(QStringLiteral("A,B"), QStringLiteral(" ")));
    EXPECT_TRUE(listasSeIntersectan(QStringLiteral("C,a"), QStringLiteral("B,A")));
    EXPECT_FALSE(listasSeIntersectan(QStringLiteral("C"), QStringLiteral("A,B")));
    // Ignoring case covers ñ and Ñ, but a letter with an accent never equals the plain one.
    EXPECT_TRUE(listasSeIntersectan(textTestU8("ñ"), textTestU8("Ñ")));
    EXPECT_FALSE(listasSeIntersectan(textTestU8("á"), QStringLiteral("a")));
}

TEST(TextUtils, comparesAndUpperCasesSpanishTexts)
{
    EXPECT_TRUE(textosIguales(textTestU8("Muñoz"), textTestU8("MUÑOZ")));
    EXPECT_FALSE(textosIguales(textTestU8("Ávila"), QStringLiteral("avila")));

    // Letters beyond Latin-1 such as ő are raised too, but ÿ, ß and µ stay. Turning ß into SS
    // would also change the length of the text.
    EXPECT_EQ(upperLatin(textTestU8("áéíóúñüçàÿ straße µ ő")), textTestU8("ÁÉÍÓÚÑÜÇÀÿ STRAßE µ Ő"));
    // The sign ÷ (0xF7) lies exactly 0x20 above × (0xD7), the distance between small and capital
    // letters, so it must be left out or it would become ×.
    EXPECT_EQ(upperLatin(textTestU8("Número ×÷")), textTestU8("NÚMERO ×÷"));

    QStringList names;
    for (const char *n :
         {"Olvera", "ñandú", "Zapata", "Nuñez", "Nava", "Óscar", "Muñoz", "Munoz", "Ávila", "avena"}) {
        names.append(textTestU8(n));
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return comparaTextos(a, b) < 0; });
    QStringList expected;
    // Accented vowels sort with the plain ones, and ñ is a letter after n: ñandú follows Nuñez
    // although a comes before u. Case plays no part, so avena comes first.
    for (const char *n :
         {"avena", "Ávila", "Munoz", "Muñoz", "Nava", "Nuñez", "ñandú", "Olvera", "Óscar", "Zapata"}) {
        expected.append(textTestU8(n));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(comparaTextos(QStringLiteral("nava"), QStringLiteral("NAVA")), 0);
    // The accent is ignored only while other letters decide the order; two texts that differ just
    // in it are not equal.
    EXPECT_NE(comparaTextos(QStringLiteral("avila"), textTestU8("Ávila")), 0);
}

TEST(TextUtils, givesTheMessageOfAnException)
{
    EXPECT_EQ(mensajeError(ValidationError(textTestU8("Código inválido"))), textTestU8("Código inválido"));
    // A standard exception carries only a char text, while ValidationError above is built from a
    // QString whose accents must survive.
    EXPECT_EQ(mensajeError(std::runtime_error("disco lleno")), QStringLiteral("disco lleno"));
}

TEST(TextUtils, validatesTheFormOfEmailAddresses)
{
    const struct
    {
        const char *text;
        // The domain needs at least two labels, each starting with a letter and not ending in a
        // hyphen, though two hyphens inside one are accepted. Before the @, dots may not come
        // first, last or in pairs. Blanks and an escaped quote are allowed there only inside
        // double quotes that are closed.
        bool valid;
    } cases[] = {
        {"juan.perez@empresa.mx", true},
        {"\"juan perez\"@mi-empresa.com", true},
        {"a@b.c", true},
        {"x_y+z@sub.dominio.com.mx", true},
        {"\"a\\\"b\"@dominio.mx", true},
        {"juan@empresa", false},
        {"juan@1empresa.mx", false},
        {"juan@empresa.1mx", false},
        {"juan..perez@empresa.mx", false},
        {"juan@empresa.mx.", false},
        {"juan@empresa-.mx", false},
        {"juan@empresa.mx-", false},
        {"juan.@empresa.mx", false},
        {".juan@empresa.mx", false},
        {"juan@@empresa.mx", false},
        {"juan perez@empresa.mx", false},
        {"@empresa.mx", false},
        {"juan@", false},
        {"", false},
        {"\"abierta@empresa.mx", false},
        {"a@b--c.mx", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validaEmail(QString::fromLatin1(c.text)), c.valid);
    }
    EXPECT_TRUE(validaEmail(textTestU8("josé@empresa.mx"))); // codes 128-255 are atom characters
    // U+0101 lies above 255 and is refused, unlike the é before it.
    EXPECT_FALSE(validaEmail(textTestU8("jo\u0101@empresa.mx")));
    // The domain takes no accented letters, even those accepted before the @.
    EXPECT_FALSE(validaEmail(textTestU8("juan@empresá.mx")));
    // Quotes admit a blank but not a bare carriage return.
    EXPECT_FALSE(validaEmail(QStringLiteral("\"a\rb\"@empresa.mx")));
}

} // namespace cardo
