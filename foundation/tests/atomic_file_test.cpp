/*
 * Exercises whole-file replacement, by bytes in memory or by copying another file, and the joining
 * of a relative name to a folder it may not leave. After a write the target holds either the
 * complete new content or, on failure, what it held before, with no temporary file beside it.
 * Failures arrive as exceptions whose message names the target. The name checks work on real
 * folders and symbolic links, because a name that looks harmless as text can still lead outside
 * through a link.
 */
#include "foundation/atomic_file.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace cardo {

TEST(AtomicFile, writesNewFileAndReplacesOldOne)
{
    const testing::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("datos.ini"));
    writeFileAtomically(path, QByteArrayLiteral("primero"));
    EXPECT_EQ(dir.readFile(QStringLiteral("datos.ini")), QByteArrayLiteral("primero"));
    writeFileAtomically(path, QByteArrayLiteral("segundo, más largo"));
    EXPECT_EQ(dir.readFile(QStringLiteral("datos.ini")), QByteArrayLiteral("segundo, más largo"));
    // Empty content leaves an existing file of size 0; it does not remove the target.
    writeFileAtomically(path, QByteArray());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // No temporary file is left next to the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("datos.ini")});
}

TEST(AtomicFile, givesRequestedPermissionsAndKeepsExistingOnes)
{
    const testing::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("secreto.ini"));
    dir.writeFile(QStringLiteral("secreto.ini"), QByteArrayLiteral("viejo"));
    // Mode 0644, wider than the 0600 asked for below, so permissions merely carried over from the
    // old file would fail the first check.
    const auto wide =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, wide));

    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    writeFileAtomically(path, QByteArrayLiteral("nuevo"), ownerOnly);
    // Qt also reports the current user's own access in the User flags. The mask drops those,
    // leaving the nine owner, group and other bits to compare exactly.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path).permissions() & modeBits, ownerOnly);

    ASSERT_TRUE(QFile::setPermissions(path, wide));
    // With no permissions argument the old file's mode has to carry over. Reading by others is the
    // telling bit: a replacement created for its owner alone would lose it.
    writeFileAtomically(path, QByteArrayLiteral("otra vez"));
    EXPECT_TRUE(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
    EXPECT_EQ(dir.readFile(QStringLiteral("secreto.ini")), QByteArrayLiteral("otra vez"));
}

TEST(AtomicFile, failedWriteKeepsOldFileAndNamesIt)
{
    const testing::TempDir dir;
    // Tests run as root, which writes anywhere: a folder that is a regular file stops any user.
    dir.writeFile(QStringLiteral("no_carpeta"), QByteArrayLiteral("soy un archivo"));
    const QString impossible = dir.filePath(QStringLiteral("no_carpeta/datos.ini"));
    try {
        writeFileAtomically(impossible, QByteArrayLiteral("x"));
        FAIL() << "the write should fail";
    } catch (const Error &error) {
        // Only the start is compared; the reason after the colon is left open.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("No se pudo guardar el archivo «%1»: ").arg(impossible)))
            << error.message().toStdString();
    }
    EXPECT_EQ(dir.readFile(QStringLiteral("no_carpeta")), QByteArrayLiteral("soy un archivo"));

    // A target that cannot be replaced (a folder with something in it) stays as it was.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ocupado/dentro")));
    // Here the parent folder is writable, so the failure comes from the target itself: a file
    // cannot take the place of a folder that has content.
    EXPECT_THROW(writeFileAtomically(dir.filePath(QStringLiteral("ocupado")), QByteArrayLiteral("x")), Error);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ocupado/dentro"))).isDir());
    // The hidden filter would also reveal a leftover temporary file with a leading dot. Folders
    // are not listed, so ocupado does not appear.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("no_carpeta")});
}

TEST(AtomicFile, copiesALargeFileInPiecesAndKeepsTheOldOneWhenTheSourceIsMissing)
{
    const testing::TempDir dir;
    // More than one piece of the copy, and not a whole number of them.
    QByteArray grande;
    // The running numbers "0,1,2,..." hardly repeat, so a piece lost, doubled or out of order
    // changes the content. The loop stops once it has at least 3145745 bytes.
    for (int i = 0; grande.size() < 3 * 1024 * 1024 + 17; ++i) {
        grande += QByteArray::number(i) + ',';
    }
    dir.writeFile(QStringLiteral("libro.tmp"), grande);
    dir.writeFile(QStringLiteral("libro.xlsx"), QByteArrayLiteral("anterior"));
    const QString destino = dir.filePath(QStringLiteral("libro.xlsx"));
    copyFileAtomically(dir.filePath(QStringLiteral("libro.tmp")), destino);
    EXPECT_EQ(dir.readFile(QStringLiteral("libro.xlsx")), grande);

    // Puts the short content back, so that the check after the failed copy cannot be met by the
    // result of the successful one.
    dir.writeFile(QStringLiteral("libro.xlsx"), QByteArrayLiteral("anterior"));
    try {
        copyFileAtomically(dir.filePath(QStringLiteral("no_existe.tmp")), destino);
        FAIL() << "the copy should fail";
    } catch (const Error &error) {
        // The error names the destination that could not be saved, even though the missing file is
        // the source.
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("No se pudo guardar el archivo «%1»: ").arg(destino)))
            << error.message().toStdString();
    }
    EXPECT_EQ(dir.readFile(QStringLiteral("libro.xlsx")), QByteArrayLiteral("anterior"));
    // libro.tmp is still there: the copy leaves its source in place.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("libro.tmp"), QStringLiteral("libro.xlsx")}));
}

TEST(SafeChildPath, acceptsNamesInsideTheFolder)
{
    const testing::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("enlace"))));
    // The result is cleaned as text but links are not resolved: enlace points to sub, yet
    // enlace/f.txt keeps its name. Two leading dots count only as a whole path component, so
    // ..e.txt is an ordinary name, and nueva need not exist. The backslashes are kept as plain
    // characters.
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"a.txt", "a.txt"},
        {"sub/b.txt", "sub/b.txt"},
        {"./c.txt", "c.txt"},
        {"sub//d.txt", "sub/d.txt"},
        {"..e.txt", "..e.txt"},
        {"enlace/f.txt", "enlace/f.txt"},
        {"nueva/g.txt", "nueva/g.txt"},
        {"a\\..\\b", "a\\..\\b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeChildPath(dir.path(), QString::fromUtf8(c.name)),
                  QDir::cleanPath(dir.path()) + QLatin1Char('/') + QString::fromUtf8(c.expected));
    }
}

TEST(SafeChildPath, refusesNamesLeavingTheFolder)
{
    const testing::TempDir dir;
    // The folder lies one level below the temporary one, so fuera.txt is outside it while still
    // being cleaned up with the test.
    const QString folder = dir.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    dir.writeFile(QStringLiteral("fuera.txt"), QByteArrayLiteral("x"));
    ASSERT_TRUE(QFile::link(dir.path(), folder + QStringLiteral("/arriba")));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("fuera.txt")), folder + QStringLiteral("/sub/archivo")));
    // A dangling link is refused as well, since creating a file through it would put that file
    // outside the folder.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("no_existe")), folder + QStringLiteral("/roto")));
    // A link to a link: cadena leads to arriba, which leads to the parent, so looking at the first
    // target's text alone would find a path inside the folder.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/arriba"), folder + QStringLiteral("/cadena")));

    // Besides climbing and absolute names, the list has "." because it names the folder itself,
    // and a name with an embedded null character, which a system call taking C strings would cut
    // down to "a".
    const QString cases[] = {
        QStringLiteral("../fuera.txt"),
        QStringLiteral("sub/../../fuera.txt"),
        QStringLiteral(".."),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("."),
        QStringLiteral("arriba/fuera.txt"),
        QStringLiteral("sub/archivo"),
        QStringLiteral("roto"),
        QStringLiteral("cadena/x"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
    };
    for (const QString &name : cases) {
        SCOPED_TRACE(name.toStdString());
        try {
            safeChildPath(folder, name);
            ADD_FAILURE() << "the name should be refused";
        } catch (const ValidationError &error) {
            // The message quotes the name as it was given, not a cleaned or resolved form.
            EXPECT_EQ(error.message(),
                      QStringLiteral("El nombre «%1» sale de la carpeta «%2»; no se puede usar.")
                          .arg(name, folder));
        }
    }
    EXPECT_THROW(safeChildPath(folder, QString()), ValidationError);
}

} // namespace cardo
