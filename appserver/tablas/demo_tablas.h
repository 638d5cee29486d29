#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The rows of the demo company's own code tables that a new company does not bring: kardex
// movement types and absence kinds of its own, authorization and tool-return reasons,
// neighbourhoods, study-level codes of the national grades and national competences.
// Deterministic; does nothing when the neighbourhoods already hold rows.
class DemoTablas final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
