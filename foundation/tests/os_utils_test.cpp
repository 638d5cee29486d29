/*
 * Checks the helpers for paths, temporary names, file dates, machine facts, disk sizes, unit
 * conversion and the warning beep against real files and the real environment. Tests that need a
 * folder make a TempDir, and where a helper depends on an environment variable, OsUtilsTestEnv
 * points that variable into it. Variables and the beep handler belong to the whole process, so the
 * tests that change them undo the change before they end. Where the answer depends on the machine,
 * bounds and shape are checked instead of a fixed value.
 */
#include "foundation/os_utils.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

// Sets an environment variable for the life of the object and puts the old value back.
class OsUtilsTestEnv final
{
public:
    OsUtilsTestEnv(const char *name, const QString &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        // The member initializers have already saved the old value by the time this body
        // overwrites it.
        qputenv(name, QFile::encodeName(value));
    }
    ~OsUtilsTestEnv()
    {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    OsUtilsTestEnv(const OsUtilsTestEnv &) = delete;
    OsUtilsTestEnv &operator=(const OsUtilsTestEnv &) = delete;

private:
    // Kept as a pointer, not a copy, so the name must outlive the object; the tests pass string
    // literals.
    const char *m_name;
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // decides between restoring and unsetting.
    bool m_had;
    QByteArray m_old;
};

static int osUtilsTestBeeps = 0;
static void osUtilsTestBeep()
{
    ++osUtilsTestBeeps;
}

TEST(OsUtils, settingsFileLivesInTheUsersVireoFolder)
{
    EXPECT_EQ(bitsPlataforma(), QStringLiteral("64"));
    EXPECT_EQ(nombreArchivoConfiguracion(), QStringLiteral("ConfiguracionSistemaCARDO_64bits.ini"));

    const testing::TempDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    // Declared after dir, so it is destroyed first and the variable no longer names the folder
    // when dir goes.
    const OsUtilsTestEnv env("XDG_CONFIG_HOME", config);
    const QString path = rutaArchivoConfiguracion();
    EXPECT_EQ(path, config + QStringLiteral("/Vireo/ConfiguracionSistemaCARDO_64bits.ini"));
    const QFileInfo folder(config + QStringLiteral("/Vireo"));
    // Nothing in the test makes this folder, so the call above must have created it, unreadable to
    // group and others, without creating the .ini file.
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(rutaArchivoConfiguracion(), path);
}

TEST(OsUtils, combinaRutaAndExtension)
{
    EXPECT_EQ(combinaRuta(QStringLiteral("/datos"), QStringLiteral("a.txt")), QStringLiteral("/datos/a.txt"));
    EXPECT_EQ(combinaRuta(QStringLiteral("/datos/"), QStringLiteral("a.txt")),
              QStringLiteral("/datos/a.txt"));

    // The extension is what follows the last dot of the last path part, in its own case:
    // reporte.final.pdf gives pdf, while the dot in carpeta.v2/archivo belongs to the folder and
    // gives nothing. A leading dot counts, so .perfil gives perfil.
    const struct
    {
        const char *archivo;
        const char *extension;
    } cases[] = {
        {"reporte.final.pdf", "pdf"}, {"sin_extension", ""},        {"a.PDF", "PDF"}, {"archivo.", ""},
        {"carpeta.v2/archivo", ""},   {"/datos/.perfil", "perfil"}, {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archivo);
        EXPECT_EQ(extensionSinPunto(QString::fromUtf8(c.archivo)), QString::fromUtf8(c.extension));
    }
}

TEST(OsUtils, temporaryNamesAreFreshAndInTheTemporaryFolder)
{
    const testing::TempDir dir;
    const OsUtilsTestEnv env("TMPDIR", dir.path());
    EXPECT_EQ(directorioTemporal(), QDir::cleanPath(dir.path()) + QLatin1Char('/'));

    const QString first = nombreArchivoTemporal(QStringLiteral("Recibos"), QStringLiteral("pdf"));
    const QString second = nombreArchivoTemporal(QStringLiteral("Recibos"), QStringLiteral("pdf"));
    EXPECT_NE(first, second);
    for (const QString &name : {first, second}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.startsWith(directorioTemporal() + QStringLiteral("Rec")));
        EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
        EXPECT_FALSE(QFileInfo::exists(name));
    }
    // Names must be fresh without leaving placeholder files behind; Hidden makes dot files show up
    // as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(QFileInfo(nombreArchivoTemporal(QString(), QString())).fileName().size() >= 6);
    // A separator with .. in either argument could lead out of the temporary folder, so both are
    // tried.
    EXPECT_THROW(nombreArchivoTemporal(QStringLiteral("../x"), QStringLiteral("pdf")), ValidationError);
    EXPECT_THROW(nombreArchivoTemporal(QStringLiteral("a"), QStringLiteral("x/../../y")), ValidationError);
}

TEST(OsUtils, fechasArchivoReadsLocalTimes)
{
    const testing::TempDir dir;
    dir.writeFile(QStringLiteral("a.txt"), QByteArrayLiteral("x"));
    const QDateTime written(QDate(2021, 3, 4), QTime(10, 20, 30));
    const QDateTime read(QDate(2022, 7, 8), QTime(23, 59, 0));
    {
        // setFileTime needs an open file; the braces close it before fechasArchivo reads the
        // dates.
        QFile file(dir.filePath(QStringLiteral("a.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        ASSERT_TRUE(file.setFileTime(read, QFileDevice::FileAccessTime));
    }
    // A date unlike the ones set above marks the outputs, so one left alone can be told from one
    // written.
    const DateTime untouched = DateTime::encodeDate(1999, 1, 1);
    DateTime creacion = untouched;
    DateTime acceso = untouched;
    DateTime escritura = untouched;
    ASSERT_TRUE(fechasArchivo(dir.filePath(QStringLiteral("a.txt")), creacion, acceso, escritura));
    EXPECT_EQ(escritura, DateTime::fromQDateTime(written));
    EXPECT_EQ(acceso, DateTime::fromQDateTime(read));
    // Not every file system records a creation time, so this output may stay as it was.
    EXPECT_TRUE(creacion == untouched || creacion.isValid());

    DateTime a = untouched;
    DateTime b = untouched;
    DateTime c = untouched;
    EXPECT_FALSE(fechasArchivo(dir.filePath(QStringLiteral("no_existe.txt")), a, b, c));
    EXPECT_EQ(a, untouched);
    EXPECT_EQ(b, untouched);
    EXPECT_EQ(c, untouched);
}

TEST(OsUtils, machineFactsAreSane)
{
    const QString computer = nombreComputadora();
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_LE(computer.size(), 15);
    EXPECT_FALSE(computer.contains(QLatin1Char('.')));

    const QString system = directorioSistema();
    EXPECT_TRUE(QFileInfo(system).isDir()) << system.toStdString();
    EXPECT_FALSE(system.endsWith(QLatin1Char('/')));

    const QString documents = directorioDocumentos();
    EXPECT_TRUE(documents.isEmpty() || QDir::isAbsolutePath(documents));
}

TEST(OsUtils, diskSizes)
{
    const testing::TempDir dir;
    EXPECT_EQ(tamanoDisco(dir.filePath(QStringLiteral("no_existe"))), Currency());
    EXPECT_EQ(espacioLibreDisco(dir.filePath(QStringLiteral("no_existe"))), Currency());
    EXPECT_EQ(tamanoDisco(QString()), Currency());
    EXPECT_GE(espacioLibreDisco(dir.path()), Currency());
    EXPECT_LE(espacioLibreDisco(dir.path()), tamanoDisco(dir.path()));

    EXPECT_FALSE(esDiscoFijo(dir.filePath(QStringLiteral("no_existe"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // An existing plain folder is not a fixed disk, and neither is /proc, a mount with no disk
    // behind it.
    EXPECT_FALSE(esDiscoFijo(dir.filePath(QStringLiteral("sub"))));
    EXPECT_FALSE(esDiscoFijo(QStringLiteral("/proc")));
}

TEST(OsUtils, bytesToGigasAndMegas)
{
    // raw counts ten-thousandths: 1610612736 bytes are 1.5 times 1073741824, hence 15000. The two
    // limits at the end catch a plain bytes * 10000, which would overflow qint64.
    const struct
    {
        qint64 bytes;
        qint64 raw;
    } cases[] = {
        {0, 0},
        {1073741824, 10000},
        {1610612736, 15000},
        {1, 0},
        {53687, 0},       // 0.49999... ten-thousandths
        {53688, 1},       // 0.50002...
        {33554432, 312},  // exactly 312.5: ties go to the even neighbour
        {100663296, 938}, // exactly 937.5
        {-1073741824, -10000},
        {std::numeric_limits<qint64>::max(), 85899345920000},
        {std::numeric_limits<qint64>::min(), -85899345920000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(bytesAGigas(c.bytes).raw(), c.raw);
    }
    EXPECT_EQ(bytesAMegas(1572864), 1.5);
    EXPECT_EQ(bytesAMegas(0), 0.0);
}

TEST(OsUtils, beepGoesToTheInstalledHandler)
{
    // The static counter would keep its value if the test ran again in the same process. Only the
    // two calls made between installing the handler and removing it may count; the other two must
    // simply return.
    osUtilsTestBeeps = 0;
    suenaAviso();
    instalaManejadorAviso(&osUtilsTestBeep);
    suenaAviso();
    suenaAviso();
    instalaManejadorAviso(nullptr);
    suenaAviso();
    EXPECT_EQ(osUtilsTestBeeps, 2);
}

} // namespace cardo
