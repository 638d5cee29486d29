/*
 * Turns the parameters of one purge run into a DELETE on BITACORA or POLL and returns the line
 * that the run's log shows. The process number picks the branch; the parameters are then read by
 * name through a small wrapper in which a missing one reads as null, false, zero or an invalid
 * date, so a run without its limits ends before it deletes. The company's log is purged inside a
 * transaction, the system database's tables with a single statement. Dates and codes are bound,
 * and the one piece of SQL text that varies is a column name chosen here.
 */
#include "appserver/sistema/depuraciones_sistema.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

namespace cardo {

namespace {

struct DepParametros
{
    VelaParams p;

    const OleVariant *valor(const char *nombre) const
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 ? nullptr : &p.at(i).value;
    }
    bool booleano(const char *nombre) const
    {
        const OleVariant *v = valor(nombre);
        return v != nullptr && v->toBool();
    }
    int entero(const char *nombre) const
    {
        // A null reads as 0 just like a missing parameter, so a caller for whom 0 has a meaning
        // must test the presence itself with valor, as the POLL branch does for Operacion.
        const OleVariant *v = valor(nombre);
        return v == nullptr || v->isNull() ? 0 : v->toInt();
    }
    // An invalid date when the parameter is missing.
    QDate fecha(const char *nombre) const
    {
        const OleVariant *v = valor(nombre);
        return v == nullptr || v->isNull() ? QDate() : v->toDateTime().toQDate();
    }
    // "1,4,7" as the codes it lists; anything but digits and commas is refused.
    QList<int> lista() const
    {
        // Empty pieces are skipped, so "1,,4," gives 1 and 4, and a missing parameter gives an
        // empty list. A piece such as "x" or "-1" throws, which stops the run before its DELETE.
        const OleVariant *v = valor("Lista");
        QList<int> codigos;
        for (const QString &parte :
             (v == nullptr ? QString() : v->toString()).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int codigo = parte.trimmed().toInt(&ok);
            if (!ok || codigo < 0) {
                throw Error(QStringLiteral("La lista del proceso no es una lista de códigos"));
            }
            codigos << codigo;
        }
        return codigos;
    }
};

// Deletes the rows of the log before the date whose column holds one of the codes; the count.
int depBorraBitacora(const QSqlDatabase &db, const QString &columna, const QList<int> &codigos,
                     const QDate &antes)
{
    if (codigos.isEmpty()) {
        return 0;
    }
    QStringList marcas;
    // The date comes first because its placeholder does: the codes 1, 4 and 7 give BI_FECHA < ?
    // AND BI_CLASE IN (?,?,?) with four values. Rows of the date itself stay, as the comparison is
    // strict.
    QVariantList valores = {antes};
    for (const int codigo : codigos) {
        marcas << QStringLiteral("?");
        valores << codigo;
    }
    QSqlQuery q = sqlExec(db,
                          QStringLiteral("DELETE FROM BITACORA WHERE BI_FECHA < ? AND %1 IN (%2)")
                              .arg(columna, marcas.join(u',')),
                          valores);
    return q.numRowsAffected();
}

} // namespace

QStringList DepuracionesSistema::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                        const OleVariant &valores)
{
    if (proceso != kProcesoBorrarBitacora && proceso != kProcesoBorrarPoll) {
        return {};
    }
    DepParametros p;
    if (valores.isArray()) {
        p.p.setVarValues(valores);
    }
    // A run that does not say what to delete deletes nothing and adds nothing to its log.
    if (proceso == kProcesoBorrarPoll) {
        if (p.valor("Operacion") == nullptr) {
            return {};
        }
        const QDate inicial = p.fecha("FechaInicial");
        const QDate final = p.fecha("FechaFinal");
        // Operation 0 empties the table and needs no dates; another number needs both ends of the
        // range, and BETWEEN includes them.
        if (p.entero("Operacion") != 0 && (!inicial.isValid() || !final.isValid())) {
            return {};
        }
        QSqlQuery q = p.entero("Operacion") == 0
                          ? sqlExec(storage.sistema(), QStringLiteral("DELETE FROM POLL"))
                          : sqlExec(storage.sistema(),
                                    QStringLiteral("DELETE FROM POLL WHERE PO_FECHA BETWEEN ? AND ?"),
                                    {inicial, final});
        return {QStringLiteral("Checadas pendientes borradas: %1").arg(q.numRowsAffected())};
    }
    const QDate antes = p.fecha("Fecha");
    // The date is tested before Lista is read, so a run without it ends quietly even when its list
    // is malformed.
    if (!antes.isValid()) {
        return {};
    }
    const QList<int> codigos = p.lista();
    // The first flag that is set decides: a run with both Empresa and Sistema purges the company's
    // log alone.
    if (p.booleano("Empresa")) {
        const QSqlDatabase db = storage.empresa(empresa);
        SqlTransaction transaction(db);
        // Procesos makes the same list mean process numbers, matched on BI_PROC_ID; without it the
        // codes are entry classes.
        const int borrados = depBorraBitacora(
            db, p.booleano("Procesos") ? QStringLiteral("BI_PROC_ID") : QStringLiteral("BI_CLASE"), codigos,
            antes);
        transaction.commit();
        return {QString::fromUtf8("Registros de bitácora de la empresa borrados: %1").arg(borrados)};
    }
    if (p.booleano("Sistema")) {
        const int borrados = depBorraBitacora(storage.sistema(), QStringLiteral("BI_CLASE"), codigos, antes);
        return {QString::fromUtf8("Registros de bitácora de sistema borrados: %1").arg(borrados)};
    }
    if (p.booleano("Kiosco") || p.booleano("Cafeteria")) {
        return {QString::fromUtf8(
            "Esta instalación no guarda la bitácora indicada: no hay registros que borrar")};
    }
    return {};
}

} // namespace cardo
