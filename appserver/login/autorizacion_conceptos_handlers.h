#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;
class SessionStore;

// The authorization of payroll concept changes in the module "login": whether the authorizer
// may authorize (GetDerechoUsuarioAutorizacionConcepto) and the approval of a concept version
// (AprobarConceptoNomina).
//
// The authorizer is never the client's word: it is the user whose password the session's own
// login check verified (UsuarioLogin without lRegistrarIngresoLogin records him in the session,
// SessionStore::autorizador) and whose group holds the right to authorize in the company. An
// approval naming anyone else, or sent without such a check, is refused and changes nothing. An
// imported approval (IMPORTACION) needs the same verified authorizer: the version is recorded as
// approved by him at the server's time, never by the user and date that the imported file claims.
class AutorizacionConceptosHandlers final
{
public:
    // The concepts' rights entry and its bit that lets a group authorize concept changes.
    static constexpr int kDerechoConceptos = 144;
    static constexpr int kBitAutorizaConceptos = 32;

    static std::vector<OperationRow> operacionesLogin(ServerStorage &storage, SessionStore &sessions,
                                                      RightsTable &rights);
};

} // namespace cardo
