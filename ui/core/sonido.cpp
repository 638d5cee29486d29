/*
 * Beeps through Qt and counts each beep in a process-wide counter that only grows.
 */
#include "ui/core/sonido.h"

#include <QApplication>

namespace cardo {

static quint64 s_uiSonidosEmitidos = 0;

void sonidoExclamacion()
{
    ++s_uiSonidosEmitidos;
    QApplication::beep();
}

quint64 sonidosEmitidos()
{
    return s_uiSonidosEmitidos;
}

} // namespace cardo
