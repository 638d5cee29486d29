#include "appserver/tests/appserver_module_support.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <future>
#include <vector>

// Makes the tests' templates of the usual start time once for a whole ctest run (the fixture
// cardo_plantillas_prueba, see cmake/CardoBuild.cmake): the folder named on the command line is
// replaced by a new one, which the test programs find through CARDO_TEST_PLANTILLAS.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <carpeta>\n", argv[0]);
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    const QString nueva = carpeta + QStringLiteral(".nueva");
    QDir(nueva).removeRecursively();
    try {
        // Each template on a thread of its own: the whole run waits for this test.
        const qint64 momento = cardo::AppserverTestClock().now();
        std::vector<std::future<void>> hechas;
        for (const auto &[nombre, crea] : cardo::kAppserverTestPlantillas) {
            const QString ruta = QDir(nueva).filePath(cardo::appserverTestNombrePlantilla(nombre, momento));
            if (!QDir().mkpath(ruta)) {
                std::fprintf(stderr, "no se pudo crear %s\n", qPrintable(ruta));
                return 1;
            }
            hechas.push_back(std::async(std::launch::async, crea, ruta, momento));
        }
        for (std::future<void> &hecha : hechas) {
            hecha.get();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "las plantillas de las pruebas no se hicieron: %s\n", error.what());
        return 1;
    }
    if (!QDir(carpeta).removeRecursively() || !QDir().rename(nueva, carpeta)) {
        std::fprintf(stderr, "no se pudo poner %s en lugar de %s\n", qPrintable(nueva), qPrintable(carpeta));
        return 1;
    }
    return 0;
}
