/*
 * Checks line-by-line reading of single-byte text files, a writer whose output the reader must
 * accept, and a log that swallows its own failures. Opening a file already loads its first line,
 * so data() is valid before the first read(), and read() then moves on one line at a time until it
 * returns false. Each test works in its own temporary folder, so no file passes from one test to
 * another.
 */
#include "foundation/ascii_log.h"
#include "foundation/ascii_out.h"
#include "foundation/ascii_server.h"
#include "foundation/error.h"

#include "test_support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace cardo {

TEST(AsciiServer, readsLinesEndingInCrLfOrLf)
{
    testing::TempDir dir;
    // Mixed line endings, one blank line and a last line with no ending. The bytes 0xF1 and 0x80
    // are ñ and € in Windows-1252; read as UTF-8 or Latin-1 they would not give the text expected
    // below.
    const QByteArray bytes("uno\r\ndos\nA\xF1o \x80\r\n\r\nfin");
    dir.writeFile(QStringLiteral("a.txt"), bytes);
    const QString path = dir.filePath(QStringLiteral("a.txt"));

    AsciiServer server;
    EXPECT_EQ(server.recordCount(), 0);
    EXPECT_FALSE(server.used());
    EXPECT_TRUE(server.endOfFile());
    EXPECT_FALSE(server.read());

    ASSERT_TRUE(server.open(path));
    EXPECT_TRUE(server.used());
    EXPECT_EQ(server.fileName(), path);
    EXPECT_EQ(server.fileSize(), bytes.size());
    EXPECT_EQ(server.bytes(), bytes.size());
    EXPECT_EQ(server.data(), QStringLiteral("uno"));
    EXPECT_EQ(server.recordSize(), 3);
    // The count is an estimate, the file size over the length of the current line: 21 / 3 = 7
    // here, although the file holds five lines. It is no bound for a reading loop.
    EXPECT_EQ(server.recordCount(), bytes.size() / 3);
    EXPECT_FALSE(server.endOfFile());

    QStringList lines;
    while (server.read()) {
        lines << server.data();
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("dos"), QString::fromUtf8("Año €"), QString(),
                                  QStringLiteral("fin")}));
    EXPECT_TRUE(server.endOfFile());
    EXPECT_EQ(server.data(), QString());
    EXPECT_EQ(server.recordSize(), 0);
    EXPECT_EQ(server.recordCount(), 0);

    server.close();
    EXPECT_FALSE(server.used());
    EXPECT_FALSE(server.read());
}

TEST(AsciiServer, opensEmptyAndMissingFiles)
{
    testing::TempDir dir;
    dir.writeFile(QStringLiteral("vacio.txt"), QByteArray());
    dir.writeFile(QStringLiteral("salto.txt"), QByteArray("\r\n"));
    AsciiServer server;
    // With no bytes there is no first line, so open() returns false although the file is now in
    // use. A lone CR LF does hold one line, an empty one, and open() returns true.
    EXPECT_FALSE(server.open(dir.filePath(QStringLiteral("vacio.txt"))));
    EXPECT_TRUE(server.used());
    EXPECT_TRUE(server.endOfFile());
    EXPECT_TRUE(server.open(dir.filePath(QStringLiteral("salto.txt"))));
    EXPECT_EQ(server.data(), QString());
    EXPECT_FALSE(server.read());

    // On the first pass salto.txt is still open, so the used() check also shows that a failed open
    // lets go of the earlier file.
    for (const QString &path : {dir.filePath(QStringLiteral("no.txt")), dir.path(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            server.open(path);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Archivo No Existe"));
        }
        EXPECT_FALSE(server.used());
    }
}

TEST(AsciiServer, readsWhatTheWriterWrote)
{
    testing::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    AsciiOut out;
    ASSERT_TRUE(out.abre(path, true));
    out.agregaRenglon(QString::fromUtf8("Señor Núñez"));
    out.agregaRenglon(QString::fromUtf8("¿Qué?"));
    out.cierra();

    AsciiServer server;
    ASSERT_TRUE(server.open(path));
    EXPECT_EQ(server.data(), QString::fromUtf8("Señor Núñez"));
    ASSERT_TRUE(server.read());
    EXPECT_EQ(server.data(), QString::fromUtf8("¿Qué?"));
    EXPECT_FALSE(server.read());
}

TEST(AsciiLog, appendsLinesAndNeverRaises)
{
    testing::TempDir dir;
    AsciiLog log;
    EXPECT_NO_THROW(log.writeTexto(QStringLiteral("sin archivo")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    dir.writeFile(QStringLiteral("log.txt"), "antes\r\n");
    log.init(dir.filePath(QStringLiteral("log.txt")));
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(log.events(), 0);
    log.writeTexto(QString::fromUtf8("Nómina 1"));
    log.writeTexto(QString());
    // The old content stays in front, ó is the single byte 0xF3, and a null text still writes its
    // CR LF.
    EXPECT_EQ(dir.readFile(QStringLiteral("log.txt")), QByteArray("antes\r\nN\xF3mina 1\r\n\r\n"));

    log.init(dir.filePath(QStringLiteral("nuevo.txt")));
    log.writeTexto(QStringLiteral("uno"));
    EXPECT_EQ(dir.readFile(QStringLiteral("nuevo.txt")), QByteArray("uno\r\n"));

    // log.txt is a regular file, so nothing can be created beneath it and the write has to fail
    // quietly.
    log.init(dir.filePath(QStringLiteral("log.txt/dentro.txt")));
    EXPECT_NO_THROW(log.writeTexto(QStringLiteral("perdido")));
}

} // namespace cardo
