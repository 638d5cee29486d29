#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's job valuation: a released template of three factors and five subfactors
// with their scales and its grade table, a template still in design, and the valuations of the
// production supervisor (finished and graded) and of the operator (in process). Runs after the
// positions are there; does nothing when templates already exist.
class DemoValuacion final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
