#pragma once

#include <QString>

namespace cardo {

class ServerStorage;
struct TableRead;

// The terminals' reads and the demo's terminals. The terminals' screen asks for the active ("S")
// or the inactive ("N") terminals, which become a bound condition on TE_ACTIVO; any other filter
// goes through the filter grammar (the messages' screen sends "(TE_CODIGO=n)").
//
// The demo: three terminals with their configuration documents (a full one, a facial-recognition
// terminal with a shorter one, an inactive badge terminal with a minimal one), two groups of
// terminals, the messages scheduled on them and a day of what they reported.
class TerminalesHandlers final
{
public:
    static void filtraTerminales(TableRead &read, const QString &filtro);
    static void llenaDemo(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
