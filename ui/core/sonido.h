#pragma once

#include <QtGlobal>

namespace cardo {

// The exclamation sound with which the controls refuse a key or a text. Every refusal goes
// through here, so tests can tell a refusal with sound from a silent one by the count.
void sonidoExclamacion();
// How many sounds this process has made (main thread only).
quint64 sonidosEmitidos();

} // namespace cardo
