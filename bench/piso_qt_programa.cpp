// The bare Qt floor of a program's start, as a program of its own: it is launched as the client
// program is (offscreen, the same environment), reads the census of the windows a start of the
// client showed (written by shell_arranque_bench, bench/bench_piso_qt.h), builds them again from
// plain Qt widgets and shows them; with the last main window still shown it prints the line the
// client prints once its main window shows, and ends. The start-up bench times it to that line:
// the least any Qt program showing the same windows pays from its own process start.
#include "bench/bench_piso_qt.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    std::vector<cardo::PisoVentana> ventanas;
    if (argumentos.size() != 2 || !cardo::pisoLeeCenso(argumentos.at(1), ventanas)) {
        std::fprintf(stderr, "uso: piso_qt_programa <censo de ventanas>\n");
        return 2;
    }
    // The main window is the last window of its own that is no dialog; it stays shown.
    std::size_t principal = ventanas.size();
    for (std::size_t i = 0; i < ventanas.size(); ++i) {
        if (!ventanas[i].dialogo) {
            principal = i;
        }
    }
    for (std::size_t i = 0; i < ventanas.size(); ++i) {
        if (i != principal) {
            cardo::pisoMuestra(ventanas[i]);
        }
    }
    std::vector<std::unique_ptr<cardo::PisoModelo>> modelos;
    std::unique_ptr<QWidget> ventana;
    if (principal < ventanas.size()) {
        ventana = cardo::pisoConstruye(ventanas[principal], modelos);
        ventana->show();
    }
    QTimer::singleShot(0, &app, [] {
        std::printf("ventana principal mostrada\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int resultado = app.exec();
    ventana.reset();
    return resultado;
}
