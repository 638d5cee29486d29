#pragma once

#include <QString>

namespace cardo {

// What the registry of screens gives for a screen number: the access-rights entry that governs
// the screen and the name of the screen class (empty: the number has no screen).
struct FormaConsultaInfo final
{
    int indexDerechos = 0;
    QString clase;
};

// The screen numbers that the navigation trees keep in their nodes, 0 to 228.
constexpr int kNumFormasConsulta = 229;

// The fixed table of screens. A number outside 0..228 gives rights index 0 and no class.
FormaConsultaInfo getFormaConsultaInfo(int forma);
// The screen number's identifier ("efcTOTallas"); empty outside the table.
QString nombreFormaConsulta(int forma);
// The number of the identifier; -1 when no screen has it.
int formaConsultaPorNombre(const QString &nombre);

} // namespace cardo
