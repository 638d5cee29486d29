#include "ui/core/skin.h"

#include <QApplication>
#include <QFile>

// The resources of a static library must be registered by hand before their first use; the
// macro cannot be used inside a namespace.
static void uiCoreInitResources()
{
    Q_INIT_RESOURCE(ui_core);
}

namespace cardo {

QString skinStyleSheet()
{
    uiCoreInitResources();
    QFile file(QStringLiteral(":/ui/core/skin/cardo_morado.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void applySkin(QApplication &app)
{
    app.setStyleSheet(skinStyleSheet());
}

} // namespace cardo
