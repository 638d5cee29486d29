/*
 * Supplies a clock that reads the machine's time at each call.
 */
#include "appserver/core/server_clock.h"

#include <QDateTime>

namespace cardo {

ServerClock systemServerClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

} // namespace cardo
