/*
 * Pins down how settings are stored in an INI file: typed values, name matching, kept layout,
 * encodings, safe saving and sharing between objects and threads. IniFile works on a path, saves
 * at each write that changes something and looks at the file again for each read, so the tests
 * often write through one object and check through a second one or through the raw bytes.
 * IniDocument is the parsed text itself and is tested in memory by the last test. The fixture
 * gives each IniFile test its own temporary folder.
 */
#include "session/ini_document.h"
#include "session/ini_file.h"

#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <stdexcept>

namespace cardo {

// The file does not exist when a test starts; a test that needs contents writes them first.
class IniFileTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }
    QByteArray bytes() const { return m_dir.readFile(QStringLiteral("config.ini")); }

    // Permission bits of a file, or -1 when it cannot be queried, a value that no mode can equal.
    static int iniFileTestMode(const QString &file)
    {
        // The struct keyword is required, since the function stat hides the type of the same name.
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
            return -1;
        }
        // The mask drops the file type bits, so the result compares directly with values such as
        // 0600.
        return int(st.st_mode & 0777);
    }

    cardo::testing::TempDir m_dir;
};

// Writes one value of each kind, including the awkward ones, and reads them back through a second
// object, so what is compared has gone through the file.
TEST_F(IniFileTest, typedValuesRoundTrip)
{
    const QString sec = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\Prueba");
    // Texts that a careless writer or reader would change: blanks at the ends, quotes that belong
    // to the value, further equals signs, a final backslash, and starts that look like a comment
    // or a section.
    const QString texts[] = {
        QString(),
        QStringLiteral("texto"),
        QStringLiteral("con espacios dentro"),
        QStringLiteral("  blancos al inicio y al final  "),
        QStringLiteral("\"entre comillas\""),
        QStringLiteral("'simples'"),
        QStringLiteral("a=b=c"),
        QStringLiteral("C:\\Archivos\\Cardo\\"),
        QStringLiteral(";no es comentario"),
        QStringLiteral("[no es sección]"),
        QString::fromUtf8("ñandú Ávila €"),
    };
    // Both ends of the int range are included, where a parser that reads the digits before
    // applying the sign would overflow on INT_MIN.
    const int integers[] = {0, 42, -1, INT_MAX, INT_MIN};
    const double floats[] = {0.0, 0.5, -1234.5, 3.14159265358979, 1e-5, 1e20};
    const DateTime date = DateTime::encodeDate(2024, 2, 29);
    // Days are the unit of DateTime, so the time is added as a fraction: 13:45:30 is about 0.57326
    // of a day.
    const DateTime dateTime = date + DateTime::encodeTime(13, 45, 30).days();
    const DateTime times[] = {DateTime::encodeTime(13, 45, 30), DateTime::encodeTime(0, 0, 1)};
    // An empty block, one with a zero byte that would cut a C string short, and one of 300 bytes,
    // which takes 600 hex digits on its line.
    const QByteArray binaries[] = {QByteArray(), QByteArray::fromHex("00FF107F"), QByteArray(300, '\x5A')};

    {
        IniFile ini(path());
        for (int i = 0; i < int(std::size(texts)); ++i) {
            ini.writeString(sec, QStringLiteral("Texto%1").arg(i), texts[i]);
        }
        for (int i = 0; i < int(std::size(integers)); ++i) {
            ini.writeInteger(sec, QStringLiteral("Entero%1").arg(i), integers[i]);
        }
        for (int i = 0; i < int(std::size(floats)); ++i) {
            ini.writeFloat(sec, QStringLiteral("Flotante%1").arg(i), floats[i]);
        }
        ini.writeBool(sec, QStringLiteral("Verdadero"), true);
        ini.writeBool(sec, QStringLiteral("Falso"), false);
        ini.writeDate(sec, QStringLiteral("Fecha"), date);
        ini.writeDateTime(sec, QStringLiteral("FechaHora"), dateTime);
        for (int i = 0; i < int(std::size(times)); ++i) {
            ini.writeTime(sec, QStringLiteral("Hora%1").arg(i), times[i]);
        }
        for (int i = 0; i < int(std::size(binaries)); ++i) {
            ini.writeBinaryStream(sec, QStringLiteral("Binario%1").arg(i), binaries[i]);
        }
    }

    const IniFile ini(path());
    for (int i = 0; i < int(std::size(texts)); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        // The default differs from the stored texts, so an empty text that was lost would come
        // back as def and fail.
        EXPECT_EQ(ini.readString(sec, QStringLiteral("Texto%1").arg(i), QStringLiteral("def")), texts[i]);
    }
    for (int i = 0; i < int(std::size(integers)); ++i) {
        EXPECT_EQ(ini.readInteger(sec, QStringLiteral("Entero%1").arg(i), 77), integers[i]);
    }
    for (int i = 0; i < int(std::size(floats)); ++i) {
        EXPECT_DOUBLE_EQ(ini.readFloat(sec, QStringLiteral("Flotante%1").arg(i), 77.0), floats[i]);
    }
    // Each default is the opposite of the stored value, so a missing value cannot pass for a right
    // one.
    EXPECT_TRUE(ini.readBool(sec, QStringLiteral("Verdadero"), false));
    EXPECT_FALSE(ini.readBool(sec, QStringLiteral("Falso"), true));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Verdadero")), QStringLiteral("1"));
    EXPECT_EQ(ini.readDate(sec, QStringLiteral("Fecha"), DateTime()), date);
    // Date and time go through text, so a small difference is allowed: 1e-6 of a day is under a
    // tenth of a second.
    EXPECT_NEAR(ini.readDateTime(sec, QStringLiteral("FechaHora"), DateTime()).days(), dateTime.days(), 1e-6);
    for (int i = 0; i < int(std::size(times)); ++i) {
        EXPECT_NEAR(ini.readTime(sec, QStringLiteral("Hora%1").arg(i), DateTime()).days(), times[i].days(),
                    1e-6);
    }
    for (int i = 0; i < int(std::size(binaries)); ++i) {
        EXPECT_EQ(ini.readBinaryStream(sec, QStringLiteral("Binario%1").arg(i)), binaries[i]);
    }
    // Binary data is stored as uppercase hex digits with no separators.
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Binario1")), QStringLiteral("00FF107F"));
}

TEST_F(IniFileTest, integersBooleansAndOtherTextsFollowTheIniRules)
{
    // Each stored text is read as an integer with default 77 and as a boolean with default false.
    // Hex takes 0x or $ in front and wraps to 32 bits, so 0xFFFFFFFF is -1. A decimal out of
    // range, a fraction or a bare 0x gives the default. The boolean is true for a readable number
    // other than 0.
    const struct
    {
        const char *stored;
        int integer;
        int asBoolDefaultFalse;
    } cases[] = {
        {"0x1F", 31, 1},        {"0X1f", 31, 1}, {"0x", 77, 0},   {"0xG1", 77, 0}, {"0xFFFFFFFF", -1, 1},
        {"$1F", 31, 1},         {" 42 ", 42, 1}, {"-17", -17, 1}, {"abc", 77, 0},  {"", 77, 0},
        {"99999999999", 77, 0}, {"2.5", 77, 0},  {"2", 2, 1},     {"0", 0, 0},     {"-1", -1, 1},
    };
    IniFile ini(path());
    const QString sec = QStringLiteral("Valores");
    for (const auto &c : cases) {
        // The same name is reused, so each case replaces the one before it.
        ini.writeString(sec, QStringLiteral("v"), QString::fromLatin1(c.stored));
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ini.readInteger(sec, QStringLiteral("v"), 77), c.integer);
        EXPECT_EQ(ini.readBool(sec, QStringLiteral("v"), false), c.asBoolDefaultFalse != 0);
    }
    EXPECT_EQ(ini.readInteger(sec, QStringLiteral("falta"), 5), 5);
    EXPECT_TRUE(ini.readBool(sec, QStringLiteral("falta"), true));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("falta"), QStringLiteral("def")), QStringLiteral("def"));

    ini.writeString(sec, QStringLiteral("malo"), QStringLiteral("no es número"));
    // A text that does not parse gives the caller's default and no exception, as a missing value
    // does.
    EXPECT_DOUBLE_EQ(ini.readFloat(sec, QStringLiteral("malo"), 1.5), 1.5);
    EXPECT_EQ(ini.readDate(sec, QStringLiteral("malo"), DateTime(3.0)), DateTime(3.0));
    EXPECT_EQ(ini.readTime(sec, QStringLiteral("malo"), DateTime(0.25)), DateTime(0.25));
    ini.writeString(sec, QStringLiteral("hex"), QStringLiteral("0A,ff,01,zz,02"));
    // Bytes may be split by commas and written in lower case. Reading stops at the first pair that
    // is not hex, so the 02 after zz is dropped too.
    EXPECT_EQ(ini.readBinaryStream(sec, QStringLiteral("hex")), QByteArray::fromHex("0AFF01"));
    EXPECT_TRUE(ini.readBinaryStream(sec, QStringLiteral("falta")).isEmpty());
}

// Section and value names are matched without regard to case but otherwise in full: blanks and
// backslashes count, and the start of a name is not enough.
TEST_F(IniFileTest, namesIgnoreCaseAndKeepSpacesAndBackslashes)
{
    IniFile ini(path());
    const QString sec = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client");
    ini.writeString(sec, QStringLiteral("Server Computer Name"), QStringLiteral("SERVIDOR"));
    ini.writeString(sec + QStringLiteral("\\Sistema"), QStringLiteral("Files Cache Folder"),
                    QStringLiteral("/tmp/c"));
    ini.writeString(sec, QStringLiteral("Ruta\\Con\\Diagonales"), QStringLiteral("x"));

    const QString other = QStringLiteral("hkey_local_machine\\SOFTWARE\\vireo\\cardowin\\CLIENT");
    EXPECT_EQ(ini.readString(other, QStringLiteral("server computer NAME")), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(ini.readString(other + QStringLiteral("\\SISTEMA"), QStringLiteral("files cache folder")),
              QStringLiteral("/tmp/c"));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("ruta\\con\\diagonales")), QStringLiteral("x"));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Server Computer")), QString());
    EXPECT_FALSE(ini.valueExists(sec, QStringLiteral("ServerComputerName")));

    // A write in another case replaces the value under its first spelling.
    ini.writeString(other, QStringLiteral("SERVER COMPUTER NAME"), QStringLiteral("OTRO"));
    EXPECT_EQ(ini.readSection(sec),
              (QStringList{QStringLiteral("Server Computer Name"), QStringLiteral("Ruta\\Con\\Diagonales")}));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Server Computer Name")), QStringLiteral("OTRO"));
    // The write under the other spelling must not add a third section next to the first one and
    // its Sistema subsection.
    EXPECT_EQ(ini.readSections().size(), 2);
}

// A file that people edit must come back with its comments, blank lines, spacing and order as they
// were, apart from the values written.
TEST_F(IniFileTest, fileEditedByHandReadsAndKeepsItsLayout)
{
    m_dir.writeFile(QStringLiteral("config.ini"), "; Configuración de la estación\n"
                                                  "\n"
                                                  "[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client]\n"
                                                  "  ServerURL = http://srv/cardo/CardoHTTPSrvr.dll  \n"
                                                  "# comentario = no es valor\n"
                                                  "TipoConexion=1\n"
                                                  "Nombre=\"  con blancos  \"\n"
                                                  "línea sin igual\n"
                                                  "\n"
                                                  "; la siguiente sección\n"
                                                  "[ Otra ]\n"
                                                  "a=1\n");
    IniFile ini(path());
    const QString sec = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client");
    EXPECT_EQ(ini.readString(sec, QStringLiteral("ServerURL")),
              QStringLiteral("http://srv/cardo/CardoHTTPSrvr.dll"));
    EXPECT_EQ(ini.readInteger(sec, QStringLiteral("TipoConexion"), 0), 1);
    // The outer quotes are taken off on reading; they are what keeps the blanks at the ends, since
    // an unquoted value is trimmed.
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Nombre")), QStringLiteral("  con blancos  "));
    EXPECT_FALSE(ini.valueExists(sec, QStringLiteral("# comentario")));
    EXPECT_FALSE(ini.valueExists(sec, QString::fromUtf8("línea sin igual")));
    // Three values count: the comment with an equals sign and the line without one are kept in the
    // file but are not values.
    EXPECT_EQ(ini.readSection(sec).size(), 3);
    // The blanks inside the brackets are not part of the section name.
    EXPECT_EQ(ini.readInteger(QStringLiteral("otra"), QStringLiteral("A"), 0), 1);

    // The line changes where it stands and keeps the spelling TipoConexion, although the write
    // uses lower case.
    ini.writeInteger(sec, QStringLiteral("tipoconexion"), 0);
    // A new value goes right after the last value of its section, so it lands before the loose
    // line and the comment that introduces the next section.
    ini.writeString(sec, QStringLiteral("Nuevo"), QStringLiteral("n"));
    // An unknown section is created at the end of the file.
    ini.writeString(QStringLiteral("Tercera"), QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(bytes(), QByteArray("; Configuración de la estación\n"
                                  "\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client]\n"
                                  "  ServerURL = http://srv/cardo/CardoHTTPSrvr.dll  \n"
                                  "# comentario = no es valor\n"
                                  "TipoConexion=0\n"
                                  "Nombre=\"  con blancos  \"\n"
                                  "Nuevo=n\n"
                                  "línea sin igual\n"
                                  "\n"
                                  "; la siguiente sección\n"
                                  "[ Otra ]\n"
                                  "a=1\n"
                                  "[Tercera]\n"
                                  "b=2\n"));
}

TEST_F(IniFileTest, keepsWindowsLineEndsAndReadsOtherEncodings)
{
    // Starts with a UTF-8 byte order mark, uses CRLF and has no line break at the end.
    m_dir.writeFile(QStringLiteral("config.ini"), "\xEF\xBB\xBF[S]\r\nuno=1\r\n; nota\r\n[T]\r\nx=\xC3\xB1");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger(QStringLiteral("s"), QStringLiteral("uno"), 0), 1);
    EXPECT_EQ(ini.readString(QStringLiteral("T"), QStringLiteral("x")), QString::fromUtf8("ñ"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("dos"), QStringLiteral("2"));
    // The added line takes the CRLF of the others and the last line still has no break, while the
    // byte order mark is not written back.
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nuno=1\r\ndos=2\r\n; nota\r\n[T]\r\nx=\xC3\xB1"));

    // The byte F1 followed by a plain letter is not valid UTF-8, so the text has to be read as
    // Latin-1. The literal is split because the a would otherwise be taken as part of the hex
    // escape.
    m_dir.writeFile(QStringLiteral("latin1.ini"), "[S]\nx=Espa\xF1"
                                                  "a\n");
    EXPECT_EQ(IniFile(m_dir.filePath(QStringLiteral("latin1.ini")))
                  .readString(QStringLiteral("S"), QStringLiteral("x")),
              QString::fromUtf8("España"));
}

// A save that breaks off halfway must leave either the old contents or the new ones, never a mix,
// and no stray files.
TEST_F(IniFileTest, interruptedSaveLeavesTheOldFileWhole)
{
    IniFile ini(path());
    ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("viejo"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("b"), QString(200, QLatin1Char('x')));
    const QByteArray before = bytes();

    // The hook runs during the save, before the new contents take the place of the old, so an
    // exception here stands for a crash at that point.
    ini.setInterrupcionGuardado([] { throw std::runtime_error("corte de energía"); });
    EXPECT_THROW(ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("nuevo")),
                 std::runtime_error);
    EXPECT_EQ(bytes(), before);
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("config.ini")});
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("viejo"));

    ini.setInterrupcionGuardado({});
    // The same object must still save this value. Had it kept the text of the interrupted write,
    // it would take the value as already stored and skip the save.
    ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("nuevo"));
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("nuevo"));
}

// The parent of the path is an ordinary file, so the write fails whatever rights the user running
// the test has.
TEST_F(IniFileTest, refusedWriteRaisesTheFileError)
{
    m_dir.writeFile(QStringLiteral("no_es_carpeta"), "x");
    const QString file = m_dir.filePath(QStringLiteral("no_es_carpeta/config.ini"));
    IniFile ini(file);
    // There is no file to read, and that counts as readable and empty: reads give their defaults,
    // and just the write reports an error.
    EXPECT_TRUE(ini.archivoLegible());
    EXPECT_FALSE(ini.archivoEscribible());
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("def")),
              QStringLiteral("def"));
    try {
        ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("b"));
        // Reached if no exception came; it ends the test at once.
        FAIL() << "the write should fail";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to ") + file);
    }
    EXPECT_EQ(m_dir.readFile(QStringLiteral("no_es_carpeta")), QByteArray("x"));
}

// A folder under the name of the file exists but cannot be read as one. This differs from a
// missing file: writing over it could destroy settings that nobody has seen, so the write throws.
TEST_F(IniFileTest, fileThatCannotBeReadIsNeverReplaced)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("config.ini")));
    IniFile ini(path());
    EXPECT_FALSE(ini.archivoLegible());
    EXPECT_FALSE(ini.archivoEscribible());
    // Reads stay quiet even here and give the default, so a caller that must tell the cases apart
    // has to ask archivoLegible.
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("a"), 9), 9);
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("S")));
    EXPECT_THROW(ini.writeInteger(QStringLiteral("S"), QStringLiteral("a"), 1), Error);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(IniFileTest, fileIsReadableAndWritableByItsOwnerOnly)
{
    IniFile ini(path());
    ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(iniFileTestMode(path()), 0600);

    const QString other = m_dir.filePath(QStringLiteral("abierto.ini"));
    m_dir.writeFile(QStringLiteral("abierto.ini"), "[S]\na=1\n");
    // Set explicitly, because the mode of a new file depends on the umask of the process.
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0644), 0);
    IniFile(other).writeString(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2"));
    // Saving also narrows the mode of a file that others could read before.
    EXPECT_EQ(iniFileTestMode(other), 0600);
}

// Both objects exist before the first write, so neither may rely on what it read when it was made,
// and a write must start from the current file or it would drop the other's value.
TEST_F(IniFileTest, objectsOnTheSameFileSeeEachOthersWrites)
{
    IniFile a(path());
    IniFile b(path());
    a.writeString(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("de a"));
    EXPECT_EQ(b.readString(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("de a"));
    b.writeString(QStringLiteral("S"), QStringLiteral("y"), QStringLiteral("de b"));
    EXPECT_EQ(a.readString(QStringLiteral("S"), QStringLiteral("y")), QStringLiteral("de b"));
    EXPECT_EQ(a.readString(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("de a"));
}

// A write of the text that the file holds already saves nothing, whatever the case of the names
// and the blanks around the value in the file; any other text, a missing value or another
// section is saved.
TEST_F(IniFileTest, aWriteOfTheValueAlreadyStoredSavesNothing)
{
    // The blanks around the first value and the hex number are there to show what counts as the
    // same: values are compared as trimmed text, not as numbers.
    const QByteArray inicial("; a mano\n[S]\n  texto = tal cual  \nvacio=\nn=7\nb=1\nhex=0x1F\n");
    struct Caso
    {
        const char *nombre;
        std::function<void(IniFile &)> escribe;
        // Whether the write must reach the file.
        bool guarda;
        // Section and value to look up afterwards, with the text they must hold, whether or not a
        // save took place.
        const char *seccion;
        const char *valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {"same text, names in another case",
         [](IniFile &ini) {
             ini.writeString(QStringLiteral("s"), QStringLiteral("TEXTO"), QStringLiteral("tal cual"));
         },
         false, "S", "texto", "tal cual"},
        {"same empty text",
         [](IniFile &ini) { ini.writeString(QStringLiteral("S"), QStringLiteral("vacio"), {}); }, false, "S",
         "vacio", ""},
        {"same integer", [](IniFile &ini) { ini.writeInteger(QStringLiteral("S"), QStringLiteral("n"), 7); },
         false, "S", "n", "7"},
        {"same boolean", [](IniFile &ini) { ini.writeBool(QStringLiteral("S"), QStringLiteral("b"), true); },
         false, "S", "b", "1"},
        {"text in another case",
         [](IniFile &ini) {
             ini.writeString(QStringLiteral("S"), QStringLiteral("texto"), QStringLiteral("Tal cual"));
         },
         true, "S", "texto", "Tal cual"},
        {"another integer",
         [](IniFile &ini) { ini.writeInteger(QStringLiteral("S"), QStringLiteral("n"), 8); }, true, "S", "n",
         "8"},
        {"the same number in another text",
         [](IniFile &ini) { ini.writeInteger(QStringLiteral("S"), QStringLiteral("hex"), 31); }, true, "S",
         "hex", "31"},
        {"a missing value, though empty",
         [](IniFile &ini) { ini.writeString(QStringLiteral("S"), QStringLiteral("falta"), {}); }, true, "S",
         "falta", ""},
        {"the same name in another section",
         [](IniFile &ini) {
             ini.writeString(QStringLiteral("T"), QStringLiteral("texto"), QStringLiteral("tal cual"));
         },
         true, "T", "texto", "tal cual"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts again from the same file, so their order does not matter.
        m_dir.writeFile(QStringLiteral("config.ini"), inicial);
        IniFile ini(path());
        int guardados = 0;
        // The hook serves as a counter here: it does not throw, so the save goes on after it.
        ini.setInterrupcionGuardado([&guardados] { ++guardados; });
        caso.escribe(ini);
        EXPECT_EQ(guardados, caso.guarda ? 1 : 0);
        if (!caso.guarda) {
            // Comparing the bytes also shows that the hand-made spacing was left alone.
            EXPECT_EQ(bytes(), inicial);
        }
        const QString seccion = QString::fromLatin1(caso.seccion);
        const QString valor = QString::fromLatin1(caso.valor);
        // Asked apart from the text, because a missing value and an empty one both read as an
        // empty string.
        EXPECT_TRUE(IniFile(path()).valueExists(seccion, valor));
        EXPECT_EQ(IniFile(path()).readString(seccion, valor), QString::fromLatin1(caso.esperado));
    }
}

// A reader that keeps what it parsed, and a new reader after it, still see every change of the file
// at their next read: changes of the same size in quick succession from another object, an edit in
// place, a removed file and a file put back.
TEST_F(IniFileTest, aReaderSeesEveryChangeOfTheFile)
{
    // Both objects live through the whole test, so the reader has something old to hold on to at
    // each step.
    IniFile lector(path());
    IniFile escritor(path());
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // The texts all have the same length and follow each other quickly, so size or a coarse
        // time stamp would not reveal a change. The last round, 19, leaves valor9, which the next
        // step looks for.
        escritor.writeString(QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("valor%1").arg(i % 10));
        EXPECT_EQ(lector.readString(QStringLiteral("S"), QStringLiteral("v")),
                  QStringLiteral("valor%1").arg(i % 10));
    }
    {
        // The same bytes but one, written over the file itself (same inode, same size).
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        const qsizetype at = text.indexOf("valor9");
        ASSERT_GE(at, 0);
        // Offset 5 is the digit after the five letters of valor, so valor9 becomes valor7.
        text[at + 5] = '7';
        // Reading left the position at the end; without going back the text would be appended.
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(text), text.size());
    }
    EXPECT_EQ(lector.readString(QStringLiteral("S"), QStringLiteral("v")), QStringLiteral("valor7"));
    // So does a reader made afterwards, though an earlier one parsed the text before the edit.
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("v")), QStringLiteral("valor7"));
    // Once the file is gone, the reader must give the default and not the value it parsed earlier.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(lector.readString(QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("sin")),
              QStringLiteral("sin"));
    m_dir.writeFile(QStringLiteral("config.ini"), "[S]\nv=otra vez\n");
    EXPECT_EQ(lector.readString(QStringLiteral("S"), QStringLiteral("v")), QStringLiteral("otra vez"));
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("v")),
              QStringLiteral("otra vez"));
}

// Three threads with an object each write 15 values to one file. A save rewrites the file, so
// reading, changing and replacing it must be one step across threads, or one save would undo
// another.
TEST_F(IniFileTest, writesFromSeveralThreadsAreNotLost)
{
    constexpr int kThreads = 3;
    constexpr int kWrites = 15;
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop variable changes before the
        // thread may read it.
        threads.append(QThread::create([this, t] {
            IniFile ini(path());
            for (int i = 0; i < kWrites; ++i) {
                ini.writeInteger(QStringLiteral("Hilo%1").arg(t), QStringLiteral("v%1").arg(i), i);
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        // Waiting comes first because destroying a QThread that is still running aborts the
        // program.
        thread->wait();
        delete thread;
    }
    const IniFile ini(path());
    for (int t = 0; t < kThreads; ++t) {
        // The names v0 to v14 are distinct, so a lower count means that a write was lost.
        EXPECT_EQ(ini.readSection(QStringLiteral("Hilo%1").arg(t)).size(), kWrites);
    }
}

// Backslashes in section names act as levels, and a section that appears twice in the file is
// treated as one.
TEST_F(IniFileTest, sectionOperations)
{
    m_dir.writeFile(QStringLiteral("config.ini"), "[Raiz]\nr=1\n"
                                                  "[Raiz\\Uno]\na=1\nb=2\n"
                                                  "[Raiz\\Uno\\Hondo]\nc=3\n"
                                                  "[raiz\\dos]\n"
                                                  "[Otra]\nd=4\n"
                                                  "[RAIZ\\UNO]\na=duplicado\ne=5\n");
    IniFile ini(path());
    // The repeated section is listed once, at its first place and in its first spelling.
    EXPECT_EQ(ini.readSections(), (QStringList{QStringLiteral("Raiz"), QStringLiteral("Raiz\\Uno"),
                                               QStringLiteral("Raiz\\Uno\\Hondo"),
                                               QStringLiteral("raiz\\dos"), QStringLiteral("Otra")}));
    // With a parent given, the sections at any depth below it are listed with their full names,
    // without the parent itself.
    EXPECT_EQ(ini.readSections(QStringLiteral("RAIZ")),
              (QStringList{QStringLiteral("Raiz\\Uno"), QStringLiteral("Raiz\\Uno\\Hondo"),
                           QStringLiteral("raiz\\dos")}));
    // Names here are relative to the parent, and deeper levels appear when the second argument is
    // true.
    EXPECT_EQ(ini.readSubSections(QStringLiteral("Raiz")),
              (QStringList{QStringLiteral("Uno"), QStringLiteral("dos")}));
    EXPECT_EQ(ini.readSubSections(QStringLiteral("Raiz"), true),
              (QStringList{QStringLiteral("Uno"), QStringLiteral("Uno\\Hondo"), QStringLiteral("dos")}));
    // The two blocks are merged and the first value wins: a stays 1 and not duplicado, while e
    // comes from the second block.
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("raiz\\uno")),
              (QStringList{QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("e=5")}));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("Raiz\\Uno")));
    // A section without values does not count as existing, although readSections lists it.
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Raiz\\Dos")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Falta")));

    ini.deleteKey(QStringLiteral("Raiz\\Uno"), QStringLiteral("B"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Raiz\\Uno"), QStringLiteral("b")));
    // Deleting a value that is not there is not an error.
    ini.deleteKey(QStringLiteral("Raiz\\Uno"), QStringLiteral("falta"));
    ini.eraseSection(QStringLiteral("raiz\\UNO"));
    // The value e stood in the second block, so this shows that both blocks were erased. The
    // deeper Hondo section stays, since erasing does not go down the levels.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Raiz\\Uno"), QStringLiteral("e")));
    EXPECT_EQ(ini.readSections(), (QStringList{QStringLiteral("Raiz"), QStringLiteral("Raiz\\Uno\\Hondo"),
                                               QStringLiteral("raiz\\dos"), QStringLiteral("Otra")}));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Otra"), QStringLiteral("d"), 0), 4);
}

// Such texts would be read back as something else: a name with an equals sign would be cut there,
// a line break would start another line, and a leading bracket or semicolon would look like a
// section or a comment.
TEST_F(IniFileTest, namesAndValuesThatALineCannotHoldAreRefused)
{
    const struct
    {
        const char *section;
        const char *name;
        const char *value;
    } cases[] = {
        {"S", "a=b", "v"}, {"S", "a\nb", "v"}, {"S", "", "v"},   {"S", " a", "v"}, {"S", "[a", "v"},
        {"S", ";a", "v"},  {"S", "a", "v\nw"}, {"S]", "a", "v"}, {"  ", "a", "v"}, {"S\n", "a", "v"},
    };
    IniFile ini(path());
    // Gives the file some contents, so the comparison at the end can show that no refused write
    // touched it.
    ini.writeString(QStringLiteral("S"), QStringLiteral("ok"), QStringLiteral("1"));
    const QByteArray before = bytes();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.name + "/" + c.value);
        EXPECT_THROW(ini.writeString(QString::fromLatin1(c.section), QString::fromLatin1(c.name),
                                     QString::fromLatin1(c.value)),
                     ValidationError);
    }
    EXPECT_EQ(bytes(), before);
}

// Found by fuzzing: a last line that ends in a carriage return without a line feed lost it on
// the second read, and of several byte order marks each read dropped one, so a file written back
// read differently.
TEST(IniDocument, writingAndReadingAgainGivesTheSameDocument)
{
    // The two cases that contain zero bytes give their length, because a plain literal would end
    // at the first zero.
    const QByteArray cases[] = {
        QByteArray("oritde_Sr]\r\nURLout\0\0\0\x03\n\x0c\n; comentario\r\n[Usuario]\r\nNombre=CDMIN\r\r", 64),
        "[A]\r\nB=1\r",
        "[A]\nB=1\r\r\n",
        "B=1\r",
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\0\n\0\n\0\n\0\n", 20),
        "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nB=1\n",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        const QByteArray written = IniDocument::parse(bytes).toBytes();
        // Compared with the first output and not with the input, since byte order marks are
        // dropped on the way; from then on the bytes must stay the same.
        EXPECT_EQ(IniDocument::parse(written).toBytes(), written);
    }
    // A carriage return alone at the end of the text is kept as it is, neither removed nor
    // completed to CRLF.
    EXPECT_EQ(IniDocument::parse("[A]\r\nB=1\r").toBytes(), QByteArray("[A]\r\nB=1\r"));
    // A mark left in front of the bracket would keep the line from being seen as a section, and B
    // would not be found under A.
    EXPECT_EQ(IniDocument::parse("\xEF\xBB\xBF\xEF\xBB\xBF[A]\nB=1\n")
                  .value(QStringLiteral("A"), QStringLiteral("B")),
              QStringLiteral("1"));
}

} // namespace cardo
