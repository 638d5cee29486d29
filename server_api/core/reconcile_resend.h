#pragma once

#include "foundation/ole_variant.h"

#include <functional>
#include <optional>

namespace cardo {

// What a save that may be sent again leaves: the reconcile packet of the rows that its last send
// refused (Null when none) with their count, and how many times it went out.
struct ReconcileOutcome final
{
    OleVariant reconcile = OleVariant::null();
    int errorCount = 0;
    int sends = 0;
};

// The user's choice once a save has refused rows, given the reconcile packet and the count: the
// delta to send once more (what the caller's reconcile handling left pending), or nothing to stop.
using ResendChoice = std::function<std::optional<OleVariant>(const OleVariant &reconcile, int errorCount)>;

// One send of a save: the delta and the error count that goes out (0); returns the reconcile
// packet and sets the count of refused rows.
using ReconcileSave = std::function<OleVariant(const OleVariant &delta, int &errorCount)>;

// Sends the delta, and sends again only when the user chooses to: after each send that refused
// rows the choice is asked once, and one more send follows only when it returns a delta. The
// sends stop when no row was refused, when the choice returns nothing (or there is no choice),
// and when a send refuses the same rows as the send before it (the same reconcile packet), so
// that a save that cannot succeed is not repeated without end. A failed send raises its error.
inline ReconcileOutcome saveWithResend(OleVariant delta, const ReconcileSave &save,
                                       const ResendChoice &choice)
{
    ReconcileOutcome outcome;
    for (;;) {
        int errorCount = 0;
        OleVariant reconcile = save(delta, errorCount);
        const bool refusedAgain = outcome.sends > 0 && reconcile == outcome.reconcile;
        ++outcome.sends;
        outcome.reconcile = std::move(reconcile);
        outcome.errorCount = errorCount;
        if (errorCount <= 0 || refusedAgain || !choice) {
            return outcome;
        }
        std::optional<OleVariant> again = choice(outcome.reconcile, outcome.errorCount);
        if (!again) {
            return outcome;
        }
        delta = std::move(*again);
    }
}

} // namespace cardo
