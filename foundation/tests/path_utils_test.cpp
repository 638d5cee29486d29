/*
 * Checks that joining a folder and a file name puts one slash between them, and that program paths
 * resolve beside the running executable.
 */
#include "foundation/path_utils.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace cardo {

TEST(PathUtils, agregaArchivoARutaPutsOneSeparator)
{
    // An empty folder adds no slash, so a relative name does not turn absolute; an empty name
    // still leaves the folder with its closing slash.
    const struct
    {
        const char *ruta;
        const char *archivo;
        const char *expected;
    } cases[] = {
        {"/datos", "a.txt", "/datos/a.txt"},
        {"/datos/", "a.txt", "/datos/a.txt"},
        {"/datos", "/a.txt", "/datos/a.txt"},
        {"/datos/", "/a.txt", "/datos/a.txt"},
        {"/", "a.txt", "/a.txt"},
        {"", "a.txt", "a.txt"},
        {"datos", "sub/a.txt", "datos/sub/a.txt"},
        {"/datos", "", "/datos/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ruta) + " + " + c.archivo);
        EXPECT_EQ(agregaArchivoARuta(QString::fromUtf8(c.ruta), QString::fromUtf8(c.archivo)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(PathUtils, rutaEnDirectorioProgramaIsNextToTheExecutable)
{
    const QString folder = QCoreApplication::applicationDirPath();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(directorioPrograma(), folder);
    EXPECT_EQ(rutaEnDirectorioPrograma(QStringLiteral("CLASIFICACIONES.DAT")),
              folder + QStringLiteral("/CLASIFICACIONES.DAT"));
    // The running test binary is the one file sure to be in that folder, so its own name proves
    // the path is real.
    EXPECT_TRUE(QFileInfo::exists(
        rutaEnDirectorioPrograma(QFileInfo(QCoreApplication::applicationFilePath()).fileName())));
}

} // namespace cardo
