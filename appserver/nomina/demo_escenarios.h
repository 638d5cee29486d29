#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's budget scenario: the first quarter of the demo year, with one test case per
// event kind, each on its own employee (the re-hire on one who left last year).
class DemoEscenarios final
{
public:
    static constexpr const char *kEscenario = "PRES1T";
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
