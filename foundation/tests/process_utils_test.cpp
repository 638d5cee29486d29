#include "foundation/process_utils.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace cardo {

static QString processTestTool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromUtf8(name));
    if (path.isEmpty()) {
        ADD_FAILURE() << "missing tool " << name;
    }
    return path;
}

TEST(ProcessUtils, missingProgramStartsNothing)
{
    const testing::TempDir dir;
    EXPECT_EQ(ejecutaProgramaEspera(dir.filePath(QStringLiteral("no_existe")), QStringList()),
              kProgramaNoExiste);
    EXPECT_EQ(ejecutaProgramaEspera(QString(), QStringList()), kProgramaNoExiste);
    // A bare name is a file in the current folder, never a program found on the search path.
    EXPECT_EQ(ejecutaProgramaEspera(QStringLiteral("true-que-no-existe"), QString()), kProgramaNoExiste);
}

TEST(ProcessUtils, programThatCannotStartGivesMinusOne)
{
    const testing::TempDir dir;
    dir.writeFile(QStringLiteral("no_ejecutable.sh"), QByteArrayLiteral("#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("no_ejecutable.sh")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ejecutaProgramaEspera(dir.filePath(QStringLiteral("no_ejecutable.sh")), QStringList()),
              kProgramaNoInicio);
    EXPECT_EQ(ejecutaProgramaEspera(dir.path(), QStringList()), kProgramaNoInicio);
}

TEST(ProcessUtils, exitCodeDoesNotEnterTheResult)
{
    EXPECT_EQ(ejecutaProgramaEspera(processTestTool("true"), QStringList()), kProgramaTermino);
    EXPECT_EQ(ejecutaProgramaEspera(processTestTool("false"), QStringList()), kProgramaTermino);
}

TEST(ProcessUtils, argumentsReachTheProgramUntouched)
{
    const testing::TempDir dir;
    // Names a shell would read as commands, variables and patterns.
    const QString source = QStringLiteral("origen; rm -rf x $(id) *.txt 'ñ'");
    const QString target = QStringLiteral("destino `id` $HOME && echo");
    dir.writeFile(source, QByteArrayLiteral("contenido"));
    EXPECT_EQ(
        ejecutaProgramaEspera(processTestTool("cp"), QStringList{dir.filePath(source), dir.filePath(target)}),
        kProgramaTermino);
    EXPECT_EQ(dir.readFile(target), QByteArrayLiteral("contenido"));
}

TEST(ProcessUtils, parameterTextIsSplitNotInterpreted)
{
    const testing::TempDir dir;
    dir.writeFile(QStringLiteral("a b.txt"), QByteArrayLiteral("uno"));
    const QString text =
        QStringLiteral("\"%1\" \"%2\"")
            .arg(dir.filePath(QStringLiteral("a b.txt")), dir.filePath(QStringLiteral("c;d $x.txt")));
    EXPECT_EQ(ejecutaProgramaEspera(processTestTool("cp"), text), kProgramaTermino);
    EXPECT_EQ(dir.readFile(QStringLiteral("c;d $x.txt")), QByteArrayLiteral("uno"));

    // A blank text passes no argument at all, not one empty argument.
    const QString script = dir.filePath(QStringLiteral("cuenta.sh"));
    dir.writeFile(
        QStringLiteral("cuenta.sh"),
        QStringLiteral("#!/bin/sh\necho $# > \"%1\"\n").arg(dir.filePath(QStringLiteral("n"))).toUtf8());
    ASSERT_TRUE(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    EXPECT_EQ(ejecutaProgramaEspera(script, QStringLiteral(" \t ")), kProgramaTermino);
    EXPECT_EQ(dir.readFile(QStringLiteral("n")), QByteArrayLiteral("0\n"));
    EXPECT_EQ(ejecutaProgramaEspera(script, QStringLiteral("uno \"dos tres\"")), kProgramaTermino);
    EXPECT_EQ(dir.readFile(QStringLiteral("n")), QByteArrayLiteral("2\n"));
}

TEST(ProcessUtils, waitIsBounded)
{
    try {
        ejecutaProgramaEspera(processTestTool("sleep"), QStringList{QStringLiteral("600")}, 1);
        FAIL() << "the wait should end with an error";
    } catch (const Error &error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("El programa «%1» no terminó dentro del límite de espera de 1 s y se detuvo.")
                .arg(processTestTool("sleep")));
    }
}

} // namespace cardo
