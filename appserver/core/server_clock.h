#pragma once

#include <QtGlobal>

#include <functional>

namespace cardo {

// The server's notion of "now", in milliseconds since 1970-01-01 UTC. Sessions and the process
// log read time only through one of these, so that tests can set the time they need.
using ServerClock = std::function<qint64()>;

// The wall clock of the machine.
ServerClock systemServerClock();

} // namespace cardo
