/*
 * Drives the line writer against temporary folders and compares the files byte by byte. It covers
 * the choice of code page, lines added whole, by field or through reserved memory, and the opening
 * and closing of files. Two rules run through the tests: a refused or unfinished line leaves no
 * trace, and the old file stays as it was until a close succeeds. Files are read back after cierra
 * or destruction, except where a test looks at the old content on purpose.
 */
#include "foundation/ascii_file.h"
#include "foundation/ascii_out.h"
#include "foundation/error.h"

#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace cardo {

static QString asciiOutTestU8(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The message of the Error that the call raises; empty when it raises none.
template <typename F> static QString asciiOutTestError(F &&call)
{
    // Only Error is caught; another kind of exception escapes and fails the test.
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// The same text is written with and without the OEM option, and the bytes differ: ñ is F1 in
// Windows-1252 and A4 in CP850. Some byte strings are split in two because a hexadecimal escape
// takes in every hex digit that follows, so the a after F1 would become part of it.
TEST(AsciiOut, writesAccentedTextsWithTheBytesOfEachCodePage)
{
    const struct
    {
        bool oem;
        const char *text;
        // Expected content of the whole file, with the line end that the writer adds even to an
        // empty text.
        QByteArray bytes;
    } cases[] = {
        {false, "ñÑáéíóúü", QByteArray("\xF1\xD1\xE1\xE9\xED\xF3\xFA\xFC\r\n")},
        {true, "ñÑáéíóúü", QByteArray("\xA4\xA5\xA0\x82\xA1\xA2\xA3\x81\r\n")},
        {false, "ÁÉÍÓÚ¿¡°", QByteArray("\xC1\xC9\xCD\xD3\xDA\xBF\xA1\xB0\r\n")},
        {true, "ÁÉÍÓÚ¿¡°", QByteArray("\xB5\x90\xD6\xE0\xE9\xA8\xAD\xF8\r\n")},
        {false, "Peña 1",
         QByteArray("Pe\xF1"
                    "a 1\r\n")},
        {true, "Peña 1",
         QByteArray("Pe\xA4"
                    "a 1\r\n")},
        {false, "", QByteArray("\r\n")},
        // CP850 has no euro sign: the whole line goes in Windows-1252, the ñ included.
        {true, "Año €5",
         QByteArray("A\xF1o \x80"
                    "5\r\n")},
        {false, "“Sí”", QByteArray("\x93S\xED\x94\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        testing::TempDir dir;
        AsciiOut out;
        out.setOemConvert(c.oem);
        ASSERT_TRUE(out.abre(dir.filePath(QStringLiteral("a.txt")), true));
        out.agregaRenglon(asciiOutTestU8(c.text));
        EXPECT_EQ(out.renglones(), 1);
        out.cierra();
        EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), c.bytes);
    }
}

// The message names the first character that fits neither code page: Ł stops the line, though ź
// would not fit either.
TEST(AsciiOut, refusesALineThatNoCodePageHolds)
{
    for (const bool oem : {false, true}) {
        SCOPED_TRACE(oem);
        testing::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        AsciiOut out;
        out.setOemConvert(oem);
        ASSERT_TRUE(out.abre(path, true));
        out.agregaRenglon(QStringLiteral("uno"));
        EXPECT_EQ(asciiOutTestError([&] { out.agregaRenglon(asciiOutTestU8("Łódź")); }),
                  QStringLiteral("Error Al Escribir Archivo ") + path +
                      asciiOutTestU8(": el carácter «Ł» no existe en la página de códigos del archivo"));
        // The emoji takes two UTF-16 units; the message must show it whole and not half of the
        // pair. The "ok " before it must not reach the file.
        EXPECT_EQ(asciiOutTestError([&] { out.agregaRenglon(asciiOutTestU8("ok 😀")); }),
                  QStringLiteral("Error Al Escribir Archivo ") + path +
                      asciiOutTestU8(": el carácter «😀» no existe en la página de códigos del archivo"));
        // The refused lines are neither written nor counted, and the file goes on.
        EXPECT_TRUE(out.abierto());
        out.agregaRenglon(QStringLiteral("dos"));
        EXPECT_EQ(out.renglones(), 2);
        out.cierra();
        EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("uno\r\ndos\r\n"));
    }
}

// The lines add up to 208,890 bytes, enough to make the writer pass on its gathered lines many
// times, so a line lost, repeated or moved between blocks would show in the comparison.
TEST(AsciiOut, writesTheLinesOfManyBlocksInOrder)
{
    testing::TempDir dir;
    AsciiOut out;
    out.setOemConvert(true);
    ASSERT_TRUE(out.abre(dir.filePath(QStringLiteral("a.txt")), true));
    QByteArray esperado;
    for (int i = 0; i < 20000; ++i) {
        out.agregaRenglon(asciiOutTestU8("Año %1").arg(i));
        // The ñ is given as its CP850 byte; the o after it is not a hex digit, so the literal
        // needs no split.
        esperado += "A\xA4o " + QByteArray::number(i) + "\r\n";
        if (i == 15000) {
            // A refused line in a later block leaves the lines gathered before it.
            EXPECT_FALSE(asciiOutTestError([&] { out.agregaRenglon(asciiOutTestU8("Łódź")); }).isEmpty());
        }
    }
    // The refused line is not counted: 20000 calls succeeded and one threw.
    EXPECT_EQ(out.renglones(), 20000);
    out.cierra();
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), esperado);
}

// Lines whose bytes the writer places itself go between whole lines in order, over many blocks;
// a reserved line that is never ended leaves nothing, whatever comes after it.
TEST(AsciiOut, placesReservedLinesAmongWholeOnesAndDropsAnUnendedOne)
{
    testing::TempDir dir;
    AsciiOut out;
    out.setOemConvert(true);
    ASSERT_TRUE(out.abre(dir.filePath(QStringLiteral("a.txt")), true));
    QByteArray esperado;
    for (int i = 0; i < 20000; ++i) {
        // Already in CP850, because the bytes of a reserved line go to the file without
        // conversion. The whole lines start from Unicode text and must come out the same.
        const QByteArray bytes = "L\xA4nea " + QByteArray::number(i);
        // Every third line is whole and the two after it are reserved, so both kinds follow each
        // other in both orders.
        if (i % 3 == 0) {
            out.agregaRenglon(asciiOutTestU8("Lñnea %1").arg(i));
        } else {
            // Ten bytes more than needed: the length of the line comes from the pointer given to
            // terminaRenglon, not from the size reserved, so the spare bytes must not appear.
            char *p = out.reservaRenglon(bytes.size() + 10);
            std::memcpy(p, bytes.constData(), std::size_t(bytes.size()));
            // The pointer is one past the last byte written; the writer adds the line end itself.
            out.terminaRenglon(p + bytes.size());
        }
        esperado += bytes + "\r\n";
        if (i % 1000 == 7) {
            // Begun and given up: the next line, reserved or whole, takes its place.
            std::memset(out.reservaRenglon(40), 'x', 40);
        }
    }
    // The twenty abandoned lines are not counted.
    EXPECT_EQ(out.renglones(), 20000);
    // Nothing follows this one, so cierra itself has to drop it.
    std::memset(out.reservaRenglon(40), 'x', 40);
    out.cierra();
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), esperado);

    AsciiOut cerrado;
    // Reserving without an open file raises an Error instead of returning a pointer.
    EXPECT_FALSE(asciiOutTestError([&] { cerrado.reservaRenglon(10); }).isEmpty());
}

// Separator and delimiter are changed between lines, and each line uses those in force when its
// fields are added. Fields made by addCampo go in as they are, agregaCampoString adds delimiters
// and doubles those inside, and agregaFijoString cuts or pads to the width.
TEST(AsciiOut, buildsLinesFieldByField)
{
    testing::TempDir dir;
    AsciiOut out;
    EXPECT_FALSE(out.oemConvert());
    EXPECT_EQ(out.separador(), QStringLiteral(","));
    EXPECT_EQ(out.delimitador(), QStringLiteral("\""));
    ASSERT_TRUE(out.abre(dir.filePath(QStringLiteral("a.txt")), true));

    out.renglonBegin();
    out.addCampo(QStringLiteral("a"));
    out.agregaCampoString(QStringLiteral("Dice \"hola\""));
    // Fixed fields still get the separator between them: ABCDEFG is cut to ABCDE, and ab is padded
    // to 4 characters.
    out.agregaFijoString(QStringLiteral("ABCDEFG"), 5);
    out.agregaFijoString(QStringLiteral("ab"), 4);
    out.renglonEnd();

    // An empty first field still counts as a field.
    out.renglonBegin();
    // The separator before x depends on a field having been added, not on the line having any text
    // yet.
    out.addCampo(QString());
    out.addCampo(QStringLiteral("x"));
    out.renglonEnd();

    out.setSeparador(QStringLiteral("|"));
    out.setDelimitador(QStringLiteral("'"));
    out.renglonBegin();
    // Doubling follows the current delimiter, so the apostrophe is doubled here while a double
    // quote would stay single.
    out.agregaCampoString(QStringLiteral("O'Brien"));
    // An empty text still gets its pair of delimiters.
    out.agregaCampoString(QString());
    out.renglonEnd();

    out.setSeparador(QString());
    out.setDelimitador(QString());
    out.renglonBegin();
    // With no delimiter there is nothing to put around the text or to double, so the quote stays
    // single; with no separator the c follows at once.
    out.agregaCampoString(QStringLiteral("a\"b"));
    out.addCampo(QStringLiteral("c"));
    out.renglonEnd();

    EXPECT_EQ(out.renglones(), 4);
    out.cierra();
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("a,\"Dice \"\"hola\"\"\",ABCDE,ab  \r\n"
                                                                ",x\r\n"
                                                                "'O''Brien'|''\r\n"
                                                                "a\"bc\r\n"));
}

TEST(AsciiOut, asksBeforeOverwritingAnExistingFile)
{
    testing::TempDir dir;
    dir.writeFile(QStringLiteral("a.txt"), "viejo");
    const QString path = dir.filePath(QStringLiteral("a.txt"));

    QStringList preguntas;
    bool respuesta = false;
    bool avisos = false;
    AsciiOut out;
    // Without a confirmation the file is never overwritten.
    EXPECT_FALSE(out.abre(path, false));
    // The answer is read through a reference, so changing respuesta later changes what the same
    // callback returns.
    out.setConfirmaSobreescribir([&](const QString &caption, const QString &texto) {
        preguntas << caption << texto;
        return respuesta;
    });
    // Declining is the user's choice and not a failure, so this must not be called at any point of
    // the test.
    out.setAvisaError([&](const QString &, const QString &, const QString &) { avisos = true; });

    EXPECT_FALSE(out.abre(path, false));
    // After a refusal no file is open, and the old content is untouched.
    EXPECT_FALSE(out.abierto());
    EXPECT_EQ(preguntas, QStringList({asciiOutTestU8("¡ Archivo Ya Existe !"),
                                      QStringLiteral("El Archivo ") + path +
                                          asciiOutTestU8(" Ya Existe\n¿ Desea Sobreescribirlo ?")}));
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("viejo"));

    respuesta = true;
    ASSERT_TRUE(out.abre(path, false));
    out.agregaRenglon(QStringLiteral("nuevo"));
    out.cierra();
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("nuevo\r\n"));

    // Overwriting allowed, or a new file: no question.
    preguntas.clear();
    // Closed without a single line, the new file still replaces the old one, which is why a.txt is
    // empty at the end.
    ASSERT_TRUE(out.abre(path, true));
    out.cierra();
    ASSERT_TRUE(out.abre(dir.filePath(QStringLiteral("b.txt")), false));
    out.cierra();
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_FALSE(avisos);
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray());
}

// Three paths that cannot be opened for writing: one below a plain file, one that is a folder, and
// an empty one. abre returns false and tells the user through the callback; only a later attempt
// to write throws.
TEST(AsciiOut, reportsAFileThatCannotBeCreated)
{
    testing::TempDir dir;
    dir.writeFile(QStringLiteral("plano"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    const QString dentroDeArchivo = dir.filePath(QStringLiteral("plano/a.txt"));
    for (const QString &path : {dentroDeArchivo, dir.filePath(QStringLiteral("carpeta")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        QStringList aviso;
        AsciiOut out;
        out.setAvisaError([&](const QString &caption, const QString &texto, const QString &error) {
            aviso << caption << texto;
            EXPECT_FALSE(error.isEmpty());
        });
        EXPECT_FALSE(out.abre(path, true));
        EXPECT_FALSE(out.abierto());
        // The path is kept even though opening failed, and the error of the next write names it.
        EXPECT_EQ(out.name(), path);
        // Exactly two texts, so the notice is given once for each failed abre.
        EXPECT_EQ(aviso, QStringList({asciiOutTestU8("¡ Error Al Crear Archivo ASCII !"),
                                      QStringLiteral("Error Al Abrir Archivo ") + path}));
        EXPECT_EQ(asciiOutTestError([&] { out.agregaRenglon(QStringLiteral("x")); }),
                  QStringLiteral("Error Al Escribir Archivo ") + path +
                      asciiOutTestU8(": el archivo no está abierto"));
    }
    bool avisado = false;
    // The constructor does not throw when the file cannot be created; the owner learns it from the
    // callback or from abierto().
    const AsciiFile file(dentroDeArchivo,
                         [&](const QString &, const QString &, const QString &) { avisado = true; });
    EXPECT_FALSE(file.abierto());
    EXPECT_TRUE(avisado);
    EXPECT_EQ(dir.readFile(QStringLiteral("plano")), QByteArray("x"));
}

TEST(AsciiOut, replacesTheOldFileOnlyWhenClosed)
{
    testing::TempDir dir;
    dir.writeFile(QStringLiteral("a.txt"), "viejo");
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    {
        AsciiFile file(path);
        ASSERT_TRUE(file.abierto());
        file.agregaRenglon(QStringLiteral("uno"));
        // The first line has been accepted, but under the final name the old content is still
        // there.
        EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("viejo"));
        file.agregaRenglon(QStringLiteral("dos"));
        EXPECT_EQ(file.renglones(), 2);
    }
    // Destruction closes the file.
    EXPECT_EQ(dir.readFile(QStringLiteral("a.txt")), QByteArray("uno\r\ndos\r\n"));
    // No temporary or backup file is left beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("a.txt")}));
}

// Two ways for a write to end badly: the close itself fails, or an exception destroys the writer
// halfway. In both the earlier file must survive.
TEST(AsciiOut, keepsTheOldFileWhenWritingFails)
{
    testing::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("uno")));
    dir.writeFile(QStringLiteral("uno/a.txt"), "viejo");
    const QString path = dir.filePath(QStringLiteral("uno/a.txt"));

    // The folder moves away while the file is written, so the new file cannot be put in place.
    AsciiOut out;
    ASSERT_TRUE(out.abre(path, true));
    out.agregaRenglon(QStringLiteral("nuevo"));
    // Moves the old file along with its folder, so it is checked under dos further down.
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("uno"), QStringLiteral("dos")));
    const QString error = asciiOutTestError([&] { out.cierra(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error Al Guardar Archivo ") + path)) << error.toStdString();
    // A failed close still ends the writing; the lines are lost and a second cierra has nothing to
    // do, so it does not throw.
    EXPECT_FALSE(out.abierto());
    EXPECT_EQ(dir.readFile(QStringLiteral("dos/a.txt")), QByteArray("viejo"));
    EXPECT_NO_THROW(out.cierra());

    // A writer destroyed by an exception leaves the old file as it was.
    dir.writeFile(QStringLiteral("b.txt"), "viejo");
    try {
        AsciiFile file(dir.filePath(QStringLiteral("b.txt")));
        file.agregaRenglon(QStringLiteral("a medias"));
        // Leaves the block by an exception, so the destructor must give up the new file, where an
        // ordinary end of scope would put it in place.
        throw std::runtime_error("fallo");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(dir.readFile(QStringLiteral("b.txt")), QByteArray("viejo"));
}

} // namespace cardo
