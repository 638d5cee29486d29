/*
 * Shows a widget, turns the event loop five times so that posted layout and paint events run, then
 * records the picture's name as written or failed.
 */
#include "tools/capturas/capturador.h"

#include "test_support/captura.h"

#include <QApplication>
#include <QWidget>

namespace cardo {

void Capturador::guarda(QWidget &widget, const QString &nombre)
{
    widget.show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    if (testing::guardaCaptura(&widget, m_carpeta, nombre)) {
        m_escritas.append(nombre);
    } else {
        m_fallidas.append(nombre);
    }
}

} // namespace cardo
