/*
 * Checks how the external forms designer is started, with a shell script in its place that writes
 * down what it receives. abreDisenadorFormas() takes the program's folder, the session values and
 * the template, and hands back the process through its last argument. The later steps cover a
 * missing template, a missing program and how a template name becomes a path.
 */
#include "reportes/widgets/disenador_formas.h"

#include "foundation/tests/vcds_test_dialogs.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace cardo {

// The forms designer gets the company, the user and the template as separate arguments and the
// password only on its standard input; a quote in a template name stays inside its argument.
TEST(DisenadorFormas, thePasswordGoesOnTheInputAndEachValueInItsOwnArgument)
{
    testing::TempDir programa;
    // Kept apart from the program's folder, so that this one can later serve as a folder without
    // the designer.
    testing::TempDir plantillas;
    const QString salida = programa.filePath(QStringLiteral("recibido.txt"));
    // Each argument is written in brackets on its own line, so one split at a space or quote would
    // show as two. cat then appends the standard input and ends only when that input is closed;
    // otherwise the wait below would time out.
    programa.writeFile(QStringLiteral("CardoDisena"),
                       QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '%1'\n"
                                      "cat >> '%1'\n")
                           .arg(salida)
                           .toUtf8());
    // The script cannot be started without the execute permission.
    QFile::setPermissions(programa.filePath(QStringLiteral("CardoDisena")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    plantillas.writeFile(QStringLiteral("NOM \"A\".QR2"), "x");
    // The trailing slash is needed because file names are appended directly.
    const QString dir = plantillas.path() + QLatin1Char('/');

    QString error;
    QProcess *proceso = nullptr;
    ASSERT_TRUE(abreDisenadorFormas(
        QStringLiteral("Listado"), programa.path(),
        {.empresa = QStringLiteral("DEMO"), .usuario = 7, .clave = QStringLiteral("s3cr3t o'k")},
        QStringLiteral("NOM \"A\""), dir, error, &proceso))
        << error.toStdString();
    ASSERT_NE(proceso, nullptr);
    const QStringList argumentos = proceso->arguments();
    // The script must have ended before its file is read, or the text could be incomplete.
    ASSERT_TRUE(proceso->waitForFinished(30'000));
    EXPECT_EQ(argumentos,
              (QStringList{QStringLiteral("EMPRESA=DEMO"), QStringLiteral("USUARIO=7"),
                           QStringLiteral("PLANTILLA=") + dir + QStringLiteral("NOM \"A\".QR2")}));
    EXPECT_FALSE(argumentos.join(QLatin1Char(' ')).contains(QStringLiteral("s3cr3t")));
    QFile recibido(salida);
    ASSERT_TRUE(recibido.open(QIODevice::ReadOnly));
    // The password has a space and an apostrophe, and both must arrive unchanged after PASS=.
    EXPECT_EQ(QString::fromUtf8(recibido.readAll()),
              QStringLiteral("[EMPRESA=DEMO]\n[USUARIO=7]\n[PLANTILLA=%1NOM \"A\".QR2]\nPASS=s3cr3t o'k\n")
                  .arg(dir));

    // A missing template is offered to be created; without the program, its message.
    VcdsTestDialogs dialogos;
    dialogos.answer = true;
    // The yes answer carries the call past the question to the search for the program, which this
    // folder does not hold.
    EXPECT_FALSE(abreDisenadorFormas(QStringLiteral("Listado"), plantillas.path(), {}, QStringLiteral("OTRA"),
                                     dir, error));
    EXPECT_EQ(
        dialogos.shown,
        QStringList{QString::fromUtf8("sino|Listado|La plantilla %1OTRA.QR2 no existe.\r\n ¿ Desea abrir el "
                                      "diseñador de formas para crearla ?")
                        .arg(dir)});
    EXPECT_EQ(error, QString::fromUtf8("No se encontró el Diseñador de Formas en \"%1/CardoDisena\"")
                         .arg(plantillas.path()));
    // An empty name gives DEFAULT.QR2 in the templates folder; a full path is kept as it is.
    EXPECT_EQ(plantillaDisenador(QString(), dir), dir + QStringLiteral("DEFAULT.QR2"));
    EXPECT_EQ(plantillaDisenador(QStringLiteral("/otra/RECIBO.QR2"), dir),
              QStringLiteral("/otra/RECIBO.QR2"));
}

} // namespace cardo
