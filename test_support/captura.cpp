/*
 * Renders a widget to a PNG file, and returns false before touching it when the widget is null or
 * the folder cannot be created.
 */
#include "test_support/captura.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace cardo::testing {

bool guardaCaptura(QWidget *widget, const QString &carpeta, const QString &nombre)
{
    if (widget == nullptr || !QDir().mkpath(carpeta)) {
        return false;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return widget->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

} // namespace cardo::testing
