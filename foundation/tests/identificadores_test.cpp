/*
 * Checks the RFC and CURP keys computed from a person's names, birth date, sex and state, and the
 * check digits of NSS and credit numbers. Whole keys are compared first, then the check digits
 * alone, missing or odd input, and finally the single steps: cleaning names, dropping particles,
 * choosing letters and looking up the value tables. When a whole key fails, the tests of the steps
 * help to find the stage that went wrong.
 */
#include "foundation/identificadores.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

// One person with both expected keys. The texts are UTF-8 and must be decoded as such, because
// accents and Ñ change the result.
struct IdfPersonCase
{
    const char *paterno;
    const char *materno;
    const char *nombres;
    int year, month, day;
    const char *sexo;
    const char *estado;
    const char *rfc;
    const char *curp;
};

// Computes both keys from the same decoded data, so a row shows where the two sets of rules part.
// Sex and state go only into the CURP.
static void idfExpectPerson(const IdfPersonCase &c)
{
    // The trace carries the names, since the keys alone would not tell which row failed.
    SCOPED_TRACE(
        QString::fromUtf8("%1 / %2 / %3")
            .arg(QString::fromUtf8(c.paterno), QString::fromUtf8(c.materno), QString::fromUtf8(c.nombres))
            .toStdString());
    const QString p = QString::fromUtf8(c.paterno);
    const QString m = QString::fromUtf8(c.materno);
    const QString n = QString::fromUtf8(c.nombres);
    const DateTime nacimiento = DateTime::encodeDate(c.year, c.month, c.day);
    EXPECT_EQ(calculaRFC(p, m, n, nacimiento), QString::fromUtf8(c.rfc));
    EXPECT_EQ(calculaCURP(p, m, n, nacimiento, QString::fromLatin1(c.sexo), QString::fromLatin1(c.estado)),
              QString::fromUtf8(c.curp));
}

TEST(Identificadores, computesTheKeysOfTheSystemsExamples)
{
    // In "de la Torre" the particles are dropped and María is skipped as a first given name, so
    // the letters are TO, M and J. The two rows with that name differ only in the year: the RFC
    // keeps its KZ, which depends on the name, and changes its check digit, while the CURP has 0
    // in the 17th place for 1975 and A for 2003. A paternal surname of two letters gives LWAN in
    // the RFC but LXWA in the CURP.
    const IdfPersonCase cases[] = {
        {"Pérez", "García", "Juan", 1980, 5, 15, "M", "DF", "PEGJ800515LN3", "PEGJ800515HDFRRN03"},
        {"de la Torre", "Martínez", "María Josefina", 1975, 12, 1, "F", "JC", "TOMJ751201KZ6",
         "TOMJ751201MJCRRS02"},
        {"de la Torre", "Martínez", "María Josefina", 2003, 12, 1, "F", "JC", "TOMJ031201KZ8",
         "TOMJ031201MJCRRSA6"},
        {"Li", "Wong", "Ana", 1990, 1, 2, "F", "DF", "LWAN900102DF4", "LXWA900102MDFXNN03"},
        {"Gómez", "", "Luis", 1962, 7, 30, "M", "NL", "GOLU6207304T6", "GOXL620730HNLMXS05"},
    };
    for (const auto &c : cases) {
        idfExpectPerson(c);
    }
}

// Names with Ñ, particles, skipped given names, apostrophes and listed words. Every check digit
// here was confirmed with an independent implementation of the published algorithms
// (python-stdnum; for a CURP with Ñ its dictionary value 24 was given to that implementation).
// The RFC digits follow the tax authority's value table, in which Ñ is 38 and "&" is 24: for
// ÑUPB791102QP and PEIÑ010109TK a table with Ñ as 24 would give 6 and 9 instead.
TEST(Identificadores, computedKeysAgreeWithAnIndependentReference)
{
    // Ñ stays as an initial but becomes X among the inner consonants, so the first row has MUÑR
    // and then XXM. "Mc" and "Van" are dropped for the CURP only, which gives MOVE in one key and
    // DOHE in the other. The letters VACA and PEDO are listed words, so their fourth letter
    // becomes X, while PEOO is left alone.
    const IdfPersonCase cases[] = {
        {"Muñoz", "Ñúñez", "Ramón", 1985, 3, 14, "M", "JC", "MUÑR850314R63", "MUÑR850314HJCXXM04"},
        {"Ñúñez", "Peña", "Begoña", 1979, 11, 2, "F", "DF", "ÑUPB791102QP0", "ÑUPB791102MDFXXG03"},
        {"Castañeda", "Ibáñez", "José María", 1990, 6, 30, "M", "NL", "CAIM900630SU4", "CAIM900630HNLSBR08"},
        {"Peña", "", "Iñaki", 2001, 1, 9, "M", "SL", "PEIÑ010109TK1", "PEXI010109HSLXXXA2"},
        {"Hernández", "López", "María de los Ángeles", 1968, 2, 29, "F", "PL", "HELA680229L17",
         "HELA680229MPLRPN02"},
        {"del Río", "y Gasset", "Juan Carlos", 1955, 8, 21, "M", "VZ", "RIGJ550821PW6", "RIGJ550821HVZXSN06"},
        {"Mc Donald", "Van Horn", "Eduardo", 2010, 10, 10, "M", "BC", "MOVE101010LF7", "DOHE101010HBCNRDA2"},
        {"O'Brien", "Sánchez", "Patricia", 1983, 4, 5, "F", "CH", "OISP830405QB1", "OISP830405MCHXNT06"},
        {"Ruiz", "Núñez", "Juana", 1999, 12, 31, "F", "YN", "RUNJ991231234", "RUNJ991231MYNZXN06"},
        {"Ortega", "Anaya", "Ma. Guadalupe", 1972, 9, 16, "F", "GT", "OEAG720916F92", "OEAG720916MGTRND06"},
        {"Vargas", "Cárdenas", "Ángel", 2000, 2, 29, "M", "MC", "VACX000229IN0", "VACX000229HMCRRNA6"},
        {"Yáñez", "Zúñiga", "Úrsula", 1961, 7, 7, "F", "OC", "YAZU610707G61", "YAZU610707MOCXXR09"},
        {"Pedroza", "Ortiz", "Oscar", 1988, 1, 1, "M", "QT", "PEOO880101AN1", "PEOO880101HQTDRS04"},
        {"Pedroza", "Díaz", "Oscar", 1988, 1, 1, "M", "QT", "PEDX880101AU5", "PEDX880101HQTDZS09"},
    };
    for (const auto &c : cases) {
        idfExpectPerson(c);
    }
}

// Each RFC comes in two forms that differ only in the last character, so the test would notice a
// function that accepts everything. The check character can be the letter A, as in two of the
// valid rows.
TEST(Identificadores, rfcCheckDigitAgreesWithAnIndependentReference)
{
    // Real-shaped personal RFCs and whether an independent implementation accepts their check digit.
    const struct
    {
        const char *rfc;
        bool valid;
    } cases[] = {
        {"GODE561231GR8", true}, {"GODE561231GR0", false}, {"VACE460910SX5", true}, {"VACE460910SX6", false},
        {"ÑUÑE700101K21", true}, {"ÑUÑE700101K24", false}, {"MUÑO651215AB2", true}, {"MUÑO651215AB5", false},
        {"PE&A850101T31", true}, {"PE&A850101T34", false}, {"&ARO790512U12", true}, {"&ARO790512U15", false},
        {"LOMP820309L4A", true}, {"LOMP820309L42", false}, {"BAEZ770707QQA", true}, {"BAEZ770707QQ2", false},
        {"CUPU800825568", true}, {"CUPU800825560", false}, {"SAHM661201M13", true}, {"SAHM661201M16", false},
        {"IBÑE930215P78", true}, {"IBÑE930215P70", false}, {"ROSA921010HX9", true}, {"ROSA921010HX1", false},
    };
    for (const auto &c : cases) {
        const QString rfc = QString::fromUtf8(c.rfc);
        SCOPED_TRACE(c.rfc);
        // The key is split into its first ten characters and the two of the homonymy key; the
        // function returns those two with the digit added, which is why three characters are
        // compared. For GODE561231GR8 the values weighted from 13 down to 2 add up to 1026, which
        // leaves 3 when divided by 11, and 11 - 3 = 8.
        EXPECT_EQ(agregaDigitoRFC(rfc.left(10), rfc.mid(10, 2)) == rfc.mid(10), c.valid);
    }
}

TEST(Identificadores, curpCheckDigitAgreesWithAnIndependentReference)
{
    const struct
    {
        const char *curp;
        bool valid;
    } cases[] = {
        {"BOXW310820HNERXN09", true},  {"BOXW310820HNERXN06", false}, {"HEGG560427MVZRRL04", true},
        {"HEGG560427MVZRRL01", false}, {"MAHJ280603MSPRRV09", true},  {"MAHJ280603MSPRRV06", false},
        {"ROAE920120HDFDLD03", true},  {"ROAE920120HDFDLD00", false}, {"LOOA531113HTCPBN07", true},
        {"LOOA531113HTCPBN04", false}, {"SABC560626MDFLRN01", true},  {"SABC560626MDFLRN08", false},
        {"CUPU800825HDFRRR08", true},  {"CUPU800825HDFRRR05", false}, {"GAGJ010301HJCRMNA8", true},
        {"GAGJ010301HJCRMNA5", false}, {"OEAF771012HMCRGR08", true},  {"OEAF771012HMCRGR05", false},
        {"PXNE660720HMCXTN06", true},  {"PXNE660720HMCXTN03", false},
    };
    for (const auto &c : cases) {
        const QString curp = QString::fromLatin1(c.curp);
        SCOPED_TRACE(c.curp);
        // The 18th character is the digit over the 17 before it. For BOXW310820HNERXN0 the values
        // weighted from 18 down to 2 add up to 2551, and the 1 at the end is completed to ten by
        // 9.
        EXPECT_EQ(digitoVerificadorCURP(curp.left(17)) == curp.mid(17), c.valid);
    }
}

TEST(Identificadores, curpCheckDigitWeighsEveryCharacterOrRefusesIt)
{
    // A text shorter than 17 characters gives "0" and no error, so the result alone does not prove
    // that the key was complete.
    EXPECT_EQ(digitoVerificadorCURP(QStringLiteral("BOXW310820HNERXN")), QStringLiteral("0"));
    EXPECT_EQ(digitoVerificadorCURP(QString()), QStringLiteral("0"));
    // Only the first 17 characters count.
    EXPECT_EQ(digitoVerificadorCURP(QStringLiteral("BOXW310820HNERXN0ZZZ")), QStringLiteral("9"));
    // Above "Z" a character weighs its code less 54: "a" weighs 43.
    EXPECT_EQ(digitoVerificadorCURP(QStringLiteral("aOXW310820HNERXN0")), QStringLiteral("3"));
    for (const char16_t bad : {u' ', u'&', u'\0', u'-'}) {
        QString curp = QStringLiteral("BOXW310820HNERXN0");
        // The text keeps its 17 characters, so the bad one is really weighed and the case does not
        // end as a short text. A character without a weight must raise an error, not count as some
        // number.
        curp[5] = QChar(bad);
        SCOPED_TRACE(int(bad));
        EXPECT_THROW(digitoVerificadorCURP(curp), ConversionError);
    }
}

TEST(Identificadores, nssCheckDigitAgreesWithAnIndependentReference)
{
    const struct
    {
        const char *nss;
        bool valid;
    } cases[] = {
        {"31846708530", true}, {"31846708531", false}, {"01234567897", true}, {"01234567898", false},
        {"12345678903", true}, {"12345678904", false}, {"72028001062", true}, {"72028001063", false},
        {"43977000116", true}, {"43977000117", false}, {"99951043282", true}, {"99951043283", false},
        {"00000000000", true}, {"00000000001", false}, {"55086512344", true}, {"55086512345", false},
        {"21669100204", true}, {"21669100205", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nss);
        const QString nss = QString::fromLatin1(c.nss);
        EXPECT_EQ(validaDigitoNSS(nss), c.valid);
        // The same verdict is reached the other way round, by computing the digit from the first
        // ten and comparing it with the eleventh. This keeps the two functions in agreement.
        EXPECT_EQ(calculaDigitoNSS(nss.left(10)) == nss.mid(10), c.valid);
    }
}

TEST(Identificadores, nssChecksNeverReadPastTheText)
{
    // None of these has exactly eleven characters, counting blanks, so each must be refused by its
    // length. Trailing blanks are not trimmed.
    for (const char *text : {"", "1", "1234567890", "12345 7890", "123456789035", "12345678903 "}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(validaDigitoNSS(QString::fromLatin1(text)));
    }
    // The length is right here, so the letter is the reason. The validating function answers false
    // for bad input, while the calculating one below raises an error.
    EXPECT_FALSE(validaDigitoNSS(QStringLiteral("1234A678903")));
    EXPECT_THROW(calculaDigitoNSS(QStringLiteral("123456789")), ConversionError);
    EXPECT_THROW(calculaDigitoNSS(QStringLiteral("12345x7890")), ConversionError);
    // Every second digit is doubled and the digits of the product are added: 1+4+3+8+5+3+7+7+9+0 =
    // 47, and 3 completes it to 50.
    EXPECT_EQ(calculaDigitoNSS(QStringLiteral("1234567890")), QStringLiteral("3"));
    EXPECT_EQ(calculaDigitoNSS(QStringLiteral("0000000000")), QStringLiteral("0"));
}

TEST(Identificadores, creditNumberRules)
{
    // An empty mensaje stands for a valid number. Twelve zeros are reported as zeros and not as
    // too long, so that check comes before the one on length. Blanks around the number are
    // ignored.
    const struct
    {
        const char *text;
        const char *mensaje;
    } cases[] = {
        {"1234567891", ""},
        {"9876543211", ""},
        {"1111111115", ""},
        {"9999999997", ""},
        {"5000000001", ""},
        {"4000000008", ""},
        {"000000012", ""}, // nine digits read with a leading 0
        {"  0000000012 ", ""},
        {"1234567890", "Dígito Verificador"},
        {"1111111116", "Dígito Verificador"},
        {"", "VACIO o con CEROS"},
        {"0000000000", "VACIO o con CEROS"},
        {"000000000000", "VACIO o con CEROS"},
        {"12A4567891", "Contiene Caracteres Inválidos"},
        {"1.5", "Contiene Caracteres Inválidos"},
        {"-123456789", "Contiene Caracteres Inválidos"},
        // Ten valid characters followed by one more: the number is too long whatever it ends in.
        {"12345678915", "Más de 10 Dígitos"},
        {"01234567891", "Más de 10 Dígitos"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with a text in place, so the valid rows prove that the function clears the
        // message and does not merely leave it alone.
        QString mensaje = QStringLiteral("previo");
        const bool ok = validaNumeroCredito(QString::fromLatin1(c.text), mensaje);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ok, mensaje.isEmpty());
    }
    EXPECT_EQ(calculaDigitoCredito(QStringLiteral("123456789")), QStringLiteral("1"));
    // The calculation wants exactly nine digits. Filling up with a leading 0 is done by
    // validaNumeroCredito, not here.
    EXPECT_THROW(calculaDigitoCredito(QStringLiteral("12345678")), ConversionError);
    EXPECT_THROW(calculaDigitoCredito(QStringLiteral("1234 6789")), ConversionError);
}

// Each case leaves out one piece of data and expects a null or empty key, not an exception, so
// callers can compute keys while a form is still incomplete. Names made only of blanks count as
// missing, and so does a date far outside the calendar range.
TEST(Identificadores, missingDataGivesNoKey)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    const QString p = QStringLiteral("Perez");
    const QString m = QStringLiteral("Garcia");
    EXPECT_EQ(calculaRFC(p, m, QStringLiteral("  \t"), fecha), QString());
    EXPECT_EQ(calculaRFC(p, m, QStringLiteral("Juan"), DateTime()), QString());
    EXPECT_EQ(calculaRFC(p, m, QStringLiteral("Juan"), DateTime(1e12)), QString());
    EXPECT_EQ(calculaCURP(p, m, QString(), fecha, QStringLiteral("M"), QStringLiteral("DF")), QString());
    EXPECT_EQ(
        calculaCURP(p, m, QStringLiteral("Juan"), DateTime(), QStringLiteral("M"), QStringLiteral("DF")),
        QString());
    EXPECT_EQ(calculaCURP(p, m, QStringLiteral("Juan"), fecha, QStringLiteral(" "), QStringLiteral("DF")),
              QString());
    EXPECT_EQ(calculaCURP(p, m, QStringLiteral("Juan"), fecha, QStringLiteral("M"), QString()), QString());
    // The sex and state alone do not matter to the RFC.
    EXPECT_EQ(calculaRFC(p, m, QStringLiteral("Juan"), fecha), QStringLiteral("PEGJ800515LN3"));
}

// The search for the inner consonant stops at the first blank. "Da Silva" has none inside DA, so
// its place takes X and not the L of the second word. The same holds for a given name such as
// "José Le Roy", where LE is what remains in front once José is skipped.
TEST(Identificadores, compoundSurnamesAndGivenNamesGiveTheConsonantOfTheirFirstWord)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    const struct
    {
        const char *paterno, *materno, *nombres, *sexo, *estado, *curp;
    } cases[] = {
        {"Da Silva", "Ramos", "Ana", "F", "DF", "DARA800515MDFXMN02"},
        {"Du Pont", "Ortiz", "Luis", "M", "NL", "DUOL800515HNLXRS00"},
        {"Di Stefano", "Le Blanc", "Teresa", "F", "DF", "DILT800515MDFXXR05"},
        {"Ramos", "López", "José Le Roy", "M", "JC", "RALL800515HJCMPX06"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paterno);
        const QString p = QString::fromUtf8(c.paterno);
        const QString m = QString::fromUtf8(c.materno);
        const QString n = QString::fromUtf8(c.nombres);
        EXPECT_EQ(calculaCURP(p, m, n, fecha, QString::fromLatin1(c.sexo), QString::fromLatin1(c.estado)),
                  QString::fromLatin1(c.curp));
        // The RFC takes the same first letters.
        EXPECT_EQ(calculaRFC(p, m, n, fecha).left(4), QString::fromLatin1(c.curp).left(4));
    }
}

TEST(Identificadores, givenNamesOfSignsOnly)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    // No initial can be taken: no RFC is offered, and none holds the character 0.
    EXPECT_EQ(calculaRFC(QStringLiteral("Perez"), QStringLiteral("Garcia"), QStringLiteral("¿...?"), fecha),
              QString());
    // Without surnames the given name is the only source of letters, so this is refused too.
    EXPECT_EQ(calculaRFC(QString(), QString(), QStringLiteral("#$%"), fecha), QString());
    // Nor a CURP: it has no initial to weigh.
    for (const char *nombres : {"#$%", ".", "¿...?"}) {
        // The CURP check digit raises an error for characters it cannot weigh, so an empty key has
        // to be returned before it comes to that.
        SCOPED_TRACE(nombres);
        EXPECT_EQ(calculaCURP(QStringLiteral("Perez"), QStringLiteral("Garcia"), QString::fromUtf8(nombres),
                              fecha, QStringLiteral("M"), QStringLiteral("DF")),
                  QString());
    }
}

TEST(Identificadores, shortLettersAreNeverTakenForListedWords)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    // One letter (no surnames) and three letters that occur inside listed words stay as they are.
    EXPECT_EQ(calculaRFC(QString(), QString(), QStringLiteral("Juan"), fecha).left(7),
              QStringLiteral("J800515"));
    EXPECT_EQ(claveNombreFechaCURP(QString(), QString(), QStringLiteral("Juan"), fecha),
              QStringLiteral("J800515"));
    // One-letter names give C, A and C. A test that only looked for the letters within a listed
    // word would wrongly change them.
    EXPECT_EQ(calculaRFC(QStringLiteral("C"), QStringLiteral("Avila"), QStringLiteral("C"), fecha).left(9),
              QStringLiteral("CAC800515"));
    // Four letters that form a listed word get an X as the fourth.
    EXPECT_EQ(claveNombreFechaCURP(QStringLiteral("Cabrera"), QStringLiteral("Carrillo"),
                                   QStringLiteral("Armando"), fecha),
              QStringLiteral("CACX800515"));
    // The surnames give CA and C and the given name gives A, which makes CACA. The RFC replaces
    // the last letter just as the CURP does.
    EXPECT_EQ(
        calculaRFC(QStringLiteral("Cabrera"), QStringLiteral("Carrillo"), QStringLiteral("Armando"), fecha)
            .left(4),
        QStringLiteral("CACX"));
}

TEST(Identificadores, letterCasesOfTheKeys)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    // The sixth row shows that the two keys skip given names differently. José is skipped for
    // both, which leaves MARIA LUIS; with a short paternal surname the RFC takes the first two
    // letters of that, MA, while the CURP skips María as well and takes L. In the last row "P Y"
    // has no vowel to offer, so the character after the P is used, which is the blank.
    const struct
    {
        const char *paterno, *materno, *nombres, *rfc4, *curp4;
    } cases[] = {
        {"X", "", "Luis", "XXLU", "XXXL"},                   // one surname of one letter
        {"", "Gómez", "Luis", "GOLU", "GOXL"},               // only the maternal surname
        {"Li", "Wong", "Ana", "LWAN", "LXWA"},               // a paternal surname of two letters
        {"Peña", "Li", "Ana", "PELA", "PELA"},               // a maternal surname of two letters
        {"Ruiz", "Soto", "José María Luis", "RUSL", "RUSL"}, // two skipped given names
        {"Li", "Wong", "José María Luis", "LWMA", "LXWL"},
        {"P y", "Soto", "Ana", "P SA", "P SA"}, // no vowel after the first letter
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombres);
        const QString p = QString::fromUtf8(c.paterno);
        const QString m = QString::fromUtf8(c.materno);
        const QString n = QString::fromUtf8(c.nombres);
        EXPECT_EQ(calculaRFC(p, m, n, fecha).left(4), QString::fromUtf8(c.rfc4));
        EXPECT_EQ(claveNombreFechaCURP(p, m, n, fecha).left(4), QString::fromUtf8(c.curp4));
    }
    // A blank among the letters weighs 37 in the tax authority's table.
    const QString rfc =
        calculaRFC(QStringLiteral("P y"), QStringLiteral("Soto"), QStringLiteral("Ana"), fecha);
    // Four letters, six digits of the date, two characters of the homonymy key and the check
    // digit. The slices below rely on this length, with the blank counted as a letter.
    ASSERT_EQ(rfc.size(), 13);
    EXPECT_EQ(agregaDigitoRFC(rfc.left(10), rfc.mid(10, 2)), rfc.mid(10));
}

TEST(Identificadores, nameSteps)
{
    // Capitals, no accents or diaeresis, no points and no outer blanks, but Ñ is kept because the
    // later tables give it a value of its own.
    EXPECT_EQ(normalizaNombre(QString::fromUtf8("  Ángel Núñez Güemes Ma. Élida Ítalo Óscar ")),
              QString::fromUtf8("ANGEL NUÑEZ GUEMES MA ELIDA ITALO OSCAR"));
    // Letters without a replacement pass through unchanged, so later steps cannot rely on finding
    // only A to Z and Ñ.
    EXPECT_EQ(normalizaNombre(QString::fromUtf8("straße ÿ")), QString::fromUtf8("STRAßE ÿ"));

    // A particle goes only when another word follows it, so "De" alone and the last word of "López
    // y" survive and a name never becomes empty this way. The CURP also drops MC and VAN. DER is
    // on neither list, so "Van der Berg" starts with D in the CURP and with V in the RFC.
    const struct
    {
        const char *text, *rfc, *curp;
    } particles[] = {
        {"de la Torre", "TORRE", "TORRE"},
        {"Del Valle", "VALLE", "VALLE"},
        {"García de la Cruz", "GARCIA CRUZ", "GARCIA CRUZ"},
        {"María de los Ángeles", "MARIA ANGELES", "MARIA ANGELES"},
        {"De", "DE", "DE"},
        {"López y", "LOPEZ Y", "LOPEZ Y"},
        {"  Mc   Donald ", "MC DONALD", "DONALD"},
        {"Van der Berg", "VAN DER BERG", "DER BERG"},
        {"", "", ""},
    };
    for (const auto &c : particles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quitaParticulasRFC(QString::fromUtf8(c.text)), QString::fromUtf8(c.rfc));
        EXPECT_EQ(quitaParticulasCURP(QString::fromUtf8(c.text)), QString::fromUtf8(c.curp));
    }

    // Only one common name is skipped, and only if something follows it: "José María Luis" keeps
    // MARIA, and "Ma." alone stays as MA. Several blanks between the words do not matter.
    const struct
    {
        const char *text, *primer;
    } names[] = {
        {"Ma. Guadalupe", "GUADALUPE"},
        {"José", "JOSE"},
        {"Juan José", "JUAN"},
        {"José María Luis", "MARIA LUIS"},
        {"Ma.", "MA"},
        {"José   Luis", "LUIS"},
        {"", ""},
    };
    for (const auto &c : names) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(primerNombre(QString::fromUtf8(c.text)), QString::fromUtf8(c.primer));
    }
    // This step skips a second common name, so the initial comes from LUIS and not from MARIA.
    EXPECT_EQ(inicialPrimerNombre(QStringLiteral("MARIA LUIS")), QLatin1Char('L'));
    // With no name there is no letter to return, and the zero character says so. It must not find
    // its way into a key.
    EXPECT_EQ(inicialPrimerNombre(QString()), QChar(u'\0'));

    // Takes the first letter and the first vowel after it. Where there is no vowel the second
    // character is used, as in XT, and a single letter stays alone.
    EXPECT_EQ(letraYVocalInterna(QStringLiteral("GOMEZ")), QStringLiteral("GO"));
    EXPECT_EQ(letraYVocalInterna(QStringLiteral("XTZ")), QStringLiteral("XT"));
    EXPECT_EQ(letraYVocalInterna(QStringLiteral("A")), QStringLiteral("A"));
    EXPECT_EQ(letraYVocalInterna(QString()), QString());

    // The first letter is never considered, so GOMEZ gives M. X stands for no consonant, for an Ñ
    // and for a sign such as the apostrophe of O'BRIEN, where the search stops without going on to
    // the B.
    const struct
    {
        const char *word;
        char16_t consonante;
    } consonants[] = {
        {"LI", u'X'},       {"AEIOU", u'X'},      {"ÑOÑO", u'X'},     {"O'BRIEN", u'X'},
        {"GOMEZ", u'M'},    {"", u'X'},           {"AB ", u'X'},      {"A B", u'X'},
        {"DA SILVA", u'X'}, {"SAN MARTIN", u'N'}, {"LE BLANC", u'X'}, {"DI STEFANO", u'X'},
    };
    for (const auto &c : consonants) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(consonanteInterna(QString::fromUtf8(c.word)), QChar(c.consonante));
    }

    // The letters change meaning between input and key: M becomes H, and F becomes M. Passing an
    // already converted letter would turn H into X and M into H.
    EXPECT_EQ(sexoCURP(QStringLiteral("M")), QStringLiteral("H"));
    EXPECT_EQ(sexoCURP(QStringLiteral("F")), QStringLiteral("M"));
    EXPECT_EQ(sexoCURP(QStringLiteral("?")), QStringLiteral("X"));
}

TEST(Identificadores, homonymyKeyAndItsTables)
{
    // The two-digit values of the letters are joined behind a 0, and each pair of neighbouring
    // digits is multiplied by its second digit. The products add up to 2702, and the last three
    // digits are 702 = 20 * 34 + 22, which are L and N in the homoclave table.
    EXPECT_EQ(calculaHomoclave(QStringLiteral("JUAN PEREZ GARCIA")), QStringLiteral("LN"));
    // Characters without a value count as a blank; lower case as the capitals.
    EXPECT_EQ(calculaHomoclave(QStringLiteral("ANA-MARIA")), calculaHomoclave(QStringLiteral("ANA MARIA")));
    EXPECT_EQ(calculaHomoclave(QString::fromUtf8("juan pérez garcía")), QStringLiteral("LN"));
    // Without letters the sum is 0, so quotient and remainder both pick the first character of the
    // table, "1".
    EXPECT_EQ(calculaHomoclave(QString()), QStringLiteral("11"));

    const struct
    {
        char16_t c;
        int value;
    } homonimia[] = {
        {u' ', 0},  {u'0', 0},  {u'9', 9},  {u'Ñ', 10}, {u'ñ', 10}, {u'A', 11}, {u'á', 11}, {u'I', 19},
        {u'J', 21}, {u'R', 29}, {u'S', 32}, {u'Z', 39}, {u'Ú', 34}, {u'-', 0},  {u'Ç', 0},
    };
    for (const auto &c : homonimia) {
        EXPECT_EQ(valorHomonimia(QChar(c.c)), c.value) << int(c.c);
    }
    const struct
    {
        int n;
        // The table runs from 0 to 33 and has no O, so 22 is N and 23 is P. Numbers outside it
        // give a blank.
        char16_t c;
    } homoclave[] = {
        {0, u'1'}, {8, u'9'}, {9, u'A'}, {22, u'N'}, {23, u'P'}, {33, u'Z'}, {34, u' '}, {-1, u' '},
    };
    for (const auto &c : homoclave) {
        EXPECT_EQ(caracterHomoclave(c.n), QChar(c.c)) << c.n;
    }
    // This table is separate from the homonymy one: Ñ is 38 here and 10 there, and a blank is 37
    // here and 0 there. Lower case is not converted, so "a" counts 0 and the caller must pass
    // capitals.
    const struct
    {
        char16_t c;
        int value;
    } digito[] = {
        {u'0', 0},  {u'9', 9},  {u'A', 10}, {u'N', 23}, {u'&', 24}, {u'O', 25},
        {u'Z', 36}, {u' ', 37}, {u'Ñ', 38}, {u'-', 0},  {u'a', 0},
    };
    for (const auto &c : digito) {
        EXPECT_EQ(valorDigitoRFC(QChar(c.c)), c.value) << int(c.c);
    }
}

TEST(Identificadores, stateCodeIsFilledOrCut)
{
    const DateTime fecha = DateTime::encodeDate(1980, 5, 15);
    const QString p = QStringLiteral("Perez");
    const QString m = QStringLiteral("Garcia");
    const QString n = QStringLiteral("Juan");
    // The state takes places 11 and 12, counted from 0, after four letters, six digits and the
    // sex. A short code is filled with X on the left and a long one keeps its last two characters.
    EXPECT_EQ(calculaCURP(p, m, n, fecha, QStringLiteral("M"), QStringLiteral("F")).mid(11, 2),
              QStringLiteral("XF"));
    EXPECT_EQ(calculaCURP(p, m, n, fecha, QStringLiteral("M"), QStringLiteral("XDF")).mid(11, 2),
              QStringLiteral("DF"));
    // An unknown sex does not prevent the key; it is written as X. Only a blank one does, as
    // tested above.
    EXPECT_EQ(calculaCURP(p, m, n, fecha, QStringLiteral("?"), QStringLiteral("DF")).mid(10, 1),
              QStringLiteral("X"));
}

} // namespace cardo
