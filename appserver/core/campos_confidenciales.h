#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

namespace cardo {

class RightsTable;
struct FieldDef;
struct Session;

// The server's one rule for confidential data: a field that the company's dictionary marks
// confidential (R_ATRIBUTO.AT_CONFIDE = 'S') reaches only a session whose group holds right 268
// bit 1 in that company, on every road that answers it.
//
// The router opens a Scope around each call of a session in a company. While it lives on the
// calling thread, every data packet that the server writes (DataPacketWriter) carries null in
// place of the values of the fields that the dictionary marks confidential, by column name, for
// a session without the right; the generic delta application does not hold those columns to
// their original values (the client has only nulls for them). A read whose screen needs a
// right of its own that shows those fields (an OperationRow's derechoConfidencial) keeps them for
// the sessions that hold that right. Reads that answer such values outside a data packet, and
// statements that a user writes (reports, the free query), ask retiene() or campos() themselves.
class CamposConfidenciales final
{
public:
    static constexpr int kDerecho = 268;
    static constexpr int kBit = 1;

    // Whether the session may see confidential fields in the company.
    static bool puedeVer(RightsTable &rights, const Session &session, const QString &empresa);
    // The column names (upper case) that the company's dictionary marks confidential.
    static QSet<QString> campos(const QSqlDatabase &empresa);

    // A handler whose screen shows the fields by the right it has checked opens a Scope of its own
    // with nothing withheld around what it writes.
    class Scope final
    {
    public:
        // The names withheld while the scope lives; empty: nothing is withheld.
        explicit Scope(QSet<QString> retenidos);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QSet<QString> m_retenidos;
        const Scope *m_anterior;
        friend class CamposConfidenciales;
    };

    // Whether the call under way withholds any column.
    static bool hayRetenidos();
    // Whether the call under way withholds the values of the column (any case).
    static bool retiene(const QString &columna);
    // The first column that the SQL text names (a whole word) and the call under way withholds;
    // empty when there is none.
    static QString retenidaEnExpresion(const QString &expresion);
    // The value, or null when the call under way withholds the column.
    static QVariant valor(const QString &columna, const QVariant &valor);
    // The indexes of the fields whose values the call under way withholds.
    static std::vector<int> retenidos(const std::vector<FieldDef> &fields);
    // The message of a refusal of a confidential field.
    static QString mensaje(const QString &operacion, const QString &campo);
};

} // namespace cardo
