#pragma once

#include <QString>

namespace cardo {

class RightsTable;
struct Session;

// Who may send a text to the free-query operations. The client's screens send fixed texts
// through them as well; those are recognised in a table (compared after folding blanks and
// case, with their integer parameters in place) and each is allowed under the right of the
// screen that sends it. Any other text is a user's own query and needs the right of the SQL
// query screen.
class ConsultasFijas final
{
public:
    // The SQL query screen's right and the bit that lets a user run a query of their own.
    static constexpr int kDerechoConsultaSQL = 133;
    static constexpr int kBitConsultaSQL = 1;

    struct Derecho
    {
        int numero = kDerechoConsultaSQL; // 0: any session that may open the company
        int mascara = kBitConsultaSQL;
    };

    // The right that the text needs.
    static Derecho derechoDe(const QString &sql);

    // Throws the Spanish refusal when the session's group may not send the text in the company.
    static void verifica(RightsTable &rights, const Session &session, const QString &empresa,
                         const QString &sql);

    // The text as the table compares it: blanks folded to one (none next to punctuation), lower
    // case, without a final ";".
    static QString normaliza(const QString &sql);
};

} // namespace cardo
