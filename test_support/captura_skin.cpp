/*
 * Takes pictures of widgets for the tests when an environment variable names a folder, and
 * otherwise leaves the application and the widget untouched.
 */
#include "test_support/captura_skin.h"

#include "test_support/captura.h"
#include "ui/core/skin.h"

#include <QApplication>
#include <QTabWidget>

namespace cardo::testing {

namespace {

// The folder that pictures are asked for in, with the skin on the application; empty when none.
QString carpetaCapturasConSkin()
{
    const QString carpeta = qEnvironmentVariable("CARDO_CAPTURAS");
    if (!carpeta.isEmpty()) {
        // The static's initializer runs once per process, so later pictures do not apply the skin
        // again.
        static const bool conSkin = [] {
            applySkin(*qApp);
            return true;
        }();
        Q_UNUSED(conSkin);
    }
    return carpeta;
}

} // namespace

void capturaSiSePide(QWidget *widget, const QString &nombre)
{
    const QString carpeta = carpetaCapturasConSkin();
    if (!carpeta.isEmpty() && widget != nullptr) {
        guardaCaptura(widget, carpeta, nombre);
    }
}

void capturaPestanasSiSePide(QWidget *widget, QTabWidget *tabs, const QString &nombre)
{
    const QString carpeta = carpetaCapturasConSkin();
    if (carpeta.isEmpty() || widget == nullptr || tabs == nullptr) {
        return;
    }
    // Remembered because the loop leaves the last tab selected. With three tabs the files end in
    // _0, _1 and _2.
    const int actual = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        guardaCaptura(widget, carpeta, QStringLiteral("%1_%2").arg(nombre).arg(i));
    }
    tabs->setCurrentIndex(actual);
}

} // namespace cardo::testing
