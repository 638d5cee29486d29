#include "tools/capturas/capturador.h"
#include "ui/core/skin.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

// Pictures of the program's screens for a person to look at, under the program's skin:
//
//     cardo-capturas <carpeta> [grupo...]
//
// writes <carpeta>/<pantalla>.png for every screen of the groups named (all of them by default).
// Run it under a display server (xvfb-run) or with QT_QPA_PLATFORM=offscreen; scripts/capturas
// does both the build and the run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    cardo::applySkin(app);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const struct
    {
        const char *nombre;
        std::function<void(cardo::Capturador &)> toma;
    } grupos[] = {
        {"busquedas", cardo::capturaBusquedas},
        {"paginas_sistema", cardo::capturaPaginasSistema},
    };

    QStringList argumentos = app.arguments().mid(1);
    if (argumentos.isEmpty() || argumentos.front().startsWith(QLatin1Char('-'))) {
        err << "uso: cardo-capturas <carpeta> [grupo...]\ngrupos:";
        for (const auto &g : grupos) {
            err << ' ' << g.nombre;
        }
        err << '\n';
        return 2;
    }
    const QString carpeta = QDir(argumentos.takeFirst()).absolutePath();
    for (const QString &pedido : argumentos) {
        bool existe = false;
        for (const auto &g : grupos) {
            existe = existe || pedido == QLatin1String(g.nombre);
        }
        if (!existe) {
            err << "grupo desconocido: " << pedido << '\n';
            return 2;
        }
    }

    cardo::Capturador capturador(carpeta);
    for (const auto &g : grupos) {
        if (argumentos.isEmpty() || argumentos.contains(QLatin1String(g.nombre))) {
            try {
                g.toma(capturador);
            } catch (const std::exception &e) {
                err << g.nombre << ": " << e.what() << '\n';
                return 1;
            }
        }
    }
    for (const QString &nombre : capturador.escritas()) {
        out << QDir(carpeta).filePath(nombre + QStringLiteral(".png")) << '\n';
    }
    for (const QString &nombre : capturador.fallidas()) {
        err << "no se pudo escribir " << nombre << ".png\n";
    }
    return capturador.fallidas().isEmpty() ? 0 : 1;
}
