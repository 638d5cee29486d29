#pragma once

#include "foundation/ole_variant.h"

#include <QString>

#include <optional>

namespace cardo {

class APIClienteRecursos;
class ClientDataSet;

// The save of the account capture grids (electronic banking, grocery and fuel cards). Each row
// of a grid is an employee with the number of its account field and the number that the
// employee had when the grid was read (the previous-value field). Rows whose number is back to
// its previous value are taken out of the delta by reverting them: they are never deleted, so a
// save never carries a deletion of an employee for a row that did not change.
class CuentasGrabado final
{
public:
    // The previous-value field of an account field of a grid: "BANCAOLD" for "CB_BAN_ELE",
    // "CTAVALOLD" for "CB_CTA_VAL", "CTAGASOLD" for "CB_CTA_GAS" (any case); any other name,
    // the Fonacot number among them (it has no grid), is refused with an Error.
    static QString campoAnterior(const QString &campo);

    // Posts a pending edit, then reverts every row whose number (the field campo) equals its
    // previous value, compared as texts (a null is the empty text): an edited row gets its read
    // values back and a row the user added goes. The rows whose number changed, and those the user
    // deleted, stay pending. Returns how many rows with changes were reverted; the cursor stays on its row
    // when that row remains. A grid without either field is refused with an Error before
    // anything changes.
    static int preparaDelta(ClientDataSet &grid, const QString &campo);

    // Prepares the grid and, with changes pending, sends its delta with the field and returns the
    // server's reconcile packet, with the count of refused rows in errorCount; the caller
    // reconciles the grid with it. With nothing pending it sends nothing, sets errorCount to 0
    // and returns nothing.
    static std::optional<OleVariant> graba(const APIClienteRecursos &recursos, const OleVariant &empresa,
                                           ClientDataSet &grid, const QString &campo, int &errorCount);
};

} // namespace cardo
