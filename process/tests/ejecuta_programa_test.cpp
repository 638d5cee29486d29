#include "process/ejecuta_programa.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cardo {

namespace {

QString ejeFixture()
{
    return QString::fromUtf8(CARDO_PROGRAMA_FIXTURE);
}

QStringList ejeLineas(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The parameters text reaches the program as arguments split on blanks and quotes alone: what a
// shell would expand, chain or redirect arrives as typed.
TEST(EjecutaPrograma, argumentsPassUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archivo = dir.filePath(QStringLiteral("poll.dat"));
    const struct
    {
        const char *parametros;
        QStringList esperados;
    } casos[] = {
        {"uno dos", {"uno", "dos"}},
        {"\"dos palabras\" tres", {"dos palabras", "tres"}},
        {"a;b $HOME *.dat", {"a;b", "$HOME", "*.dat"}},
        {"x|y `id` && z > salida.txt", {"x|y", "`id`", "&&", "z", ">", "salida.txt"}},
        {"reloj=01 café", {"reloj=01", "café"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parametros);
        QFile::remove(archivo);
        const QString parametros =
            QStringLiteral("escribe \"%1\" ").arg(archivo) + QString::fromUtf8(c.parametros);
        EXPECT_EQ(EjecutaPrograma::ejecuta(ejeFixture(), parametros, archivo), QString());
        EXPECT_EQ(ejeLineas(archivo), c.esperados);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("salida.txt"))));
}

TEST(EjecutaPrograma, failuresAreReportedWithTheirMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archivo = dir.filePath(QStringLiteral("poll.dat"));
    const QString noHay = dir.filePath(QStringLiteral("noexiste.bat"));
    const struct
    {
        const char *caso;
        QString programa;
        QString parametros;
        int limiteMs;
        QString mensaje;
    } casos[] = {
        {"a hang hits the limit", ejeFixture(), QStringLiteral("cuelga"), 300,
         QStringLiteral(
             "Error al ejecutar el programa: %1\r\nEl programa no terminó en 0.3 segundos y fue detenido")
             .arg(ejeFixture())},
        {"a missing program", noHay, QStringLiteral("x"), 1000,
         QString::fromUtf8("El programa: %1/noexiste.bat no fué encontrado").arg(dir.path())},
        {"a name on no path", QStringLiteral("programa-poll-que-no-existe"), QString(), 1000,
         QString::fromUtf8("El programa: programa-poll-que-no-existe no fué encontrado")},
        {"an exit code", ejeFixture(), QStringLiteral("falla 4"), 60000,
         QStringLiteral("Error al ejecutar el programa: %1\r\nEl programa terminó con el código 4")
             .arg(ejeFixture())},
        {"no file written", ejeFixture(), QStringLiteral("nada"), 60000,
         QString::fromUtf8("Archivo %1 no fué creado").arg(archivo)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(archivo);
        EXPECT_EQ(EjecutaPrograma::ejecuta(c.programa, c.parametros, archivo, c.limiteMs), c.mensaje);
    }
}

} // namespace cardo
