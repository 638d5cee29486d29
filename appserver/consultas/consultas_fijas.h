#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cardo {

class RightsTable;
struct Session;

// The answer of a fixed query template: reads the company's own tables with the template's
// integers bound (never spliced) and gives the rows as a data packet.
using RespuestaPlantilla = QByteArray (*)(const QSqlDatabase &db, const std::vector<int> &argumentos);
// The same for a template that also takes quoted texts, given in their order without their quotes.
using RespuestaPlantillaTextos = QByteArray (*)(const QSqlDatabase &db, const std::vector<int> &enteros,
                                                const QStringList &textos);

// The answers of the templates, each beside the tables it reads.
// plantillas_consulta.cpp: the process that runs now (PROCESO), whether a period's pre-payroll
// changed (PERIODO_RECIBOS) and the legal entities of the imported payment schedules (PCED_ENC).
QByteArray plantillaRevisaProceso(const QSqlDatabase &db, const std::vector<int> &argumentos);
QByteArray plantillaModificacionPreNomina(const QSqlDatabase &db, const std::vector<int> &argumentos);
QByteArray plantillaCedulasImportadas(const QSqlDatabase &db, const std::vector<int> &argumentos);
// conceptos_versiones_consulta.cpp (appserver/catalogos): a concept's last version and its last five.
QByteArray plantillaVersionConcepto(const QSqlDatabase &db, const std::vector<int> &argumentos);
QByteArray plantillaListadoVersionesConcepto(const QSqlDatabase &db, const std::vector<int> &argumentos);
// timbrado_consultas.cpp (appserver/timbrado): the legal entities registered under an account.
QByteArray plantillaContribuyentesCuenta(const QSqlDatabase &db, const std::vector<int> &enteros,
                                         const QStringList &textos);
// The stamping status of a period per legal entity and in total, and of one legal entity, counted
// from the payrolls' stamping status (NOMINA.NO_TIMBRO).
QByteArray plantillaPeriodosAfectados(const QSqlDatabase &db, const std::vector<int> &enteros,
                                      const QStringList &textos);
QByteArray plantillaPeriodosAfectadosTotal(const QSqlDatabase &db, const std::vector<int> &enteros,
                                           const QStringList &textos);
QByteArray plantillaStatusTimbradoRazonSocial(const QSqlDatabase &db, const std::vector<int> &enteros,
                                              const QStringList &textos);
QByteArray plantillaTimbrarValidarRazonSocial(const QSqlDatabase &db, const std::vector<int> &enteros,
                                              const QStringList &textos);

// Who may send a text to the free-query operations, and what the server answers for the fixed
// texts of the client's screens. Those are recognised in one table of templates (compared after
// folding blanks and case; each "%d" stands for an integer of at most nine digits, which is
// parsed strictly, and each '%s' for a quoted text of at most 255 characters, with its quotes
// doubled inside, which is only ever bound; any other quoted text must be the template's own,
// letter for letter): each is allowed under the right of the screen that sends it, and a template
// with an answer is answered by it from the server's own tables instead of being run. A text
// that calls any other database function ("dbo.") is refused and never run. Any other text is a
// user's own query: it needs the right of the SQL query screen and runs under GeneralQuery's
// read-only rules.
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

    // Throws the Spanish refusal when the text calls a database function that no template
    // answers, or when the session's group may not send the text in the company.
    static void verifica(RightsTable &rights, const Session &session, const QString &empresa,
                         const QString &sql);

    // The answer of a template that has one; nothing for a text that is run as a query.
    static std::optional<QByteArray> responde(const QSqlDatabase &db, const QString &sql);

    // The text as the table compares it: blanks folded to one (none next to punctuation), lower
    // case, without a final ";".
    static QString normaliza(const QString &sql);
};

} // namespace cardo
