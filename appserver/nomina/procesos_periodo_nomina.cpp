#include "appserver/nomina/procesos_periodo_nomina.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QRegularExpression>
#include <QVariant>

namespace cardo {

namespace {

constexpr int kPpnCalcula = 17;
constexpr int kPpnAfecta = 18;
constexpr int kPpnDesafecta = 22;
constexpr int kPpnLimpiaAcumulados = 23;
constexpr int kPpnRecalculaAcumulados = 38;

OleVariant ppnValor(const OleVariant &parametros, const char *nombre)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

struct PpnPeriodo
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
};

PpnPeriodo ppnPeriodo(const OleVariant &parametros)
{
    return {ppnValor(parametros, "Year").toInt(), ppnValor(parametros, "Tipo").toInt(),
            ppnValor(parametros, "Numero").toInt()};
}

} // namespace

bool ProcesosPeriodoNomina::condicionConceptosValida(const QString &condicion)
{
    static const QRegularExpression kRango(
        QStringLiteral(
            R"(^\s*\(\s*CO_NUMERO\s*(>=|<=)\s*\d{1,9}\s*\)(\s*AND\s*\(\s*CO_NUMERO\s*<=\s*\d{1,9}\s*\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kLista(
        QStringLiteral(R"(^\s*\(\s*CO_NUMERO\s+in\s*\(\s*\d{1,9}(\s*,\s*\d{1,9})*\s*\)\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return condicion.trimmed().isEmpty() || kRango.match(condicion).hasMatch() ||
           kLista.match(condicion).hasMatch();
}

void ProcesosPeriodoNomina::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                                   const OleVariant &parametros, const QString &operationName)
{
    if (proceso == kPpnLimpiaAcumulados || proceso == kPpnRecalculaAcumulados) {
        if (!condicionConceptosValida(ppnValor(parametros, "Conceptos").toString())) {
            throw Error(QStringLiteral("%1: la condición de conceptos no es un rango ni una lista de números "
                                       "enteros")
                            .arg(operationName));
        }
        return;
    }
    if (proceso != kPpnCalcula && proceso != kPpnAfecta) {
        return;
    }
    const PpnPeriodo p = ppnPeriodo(parametros);
    const QVariant status = sqlScalar(
        storage.empresaSoloLectura(empresa),
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {p.year, p.tipo, p.numero});
    if (status.isValid() && !status.isNull() && status.toInt() >= 6) {
        throw Error(proceso == kPpnCalcula ? QStringLiteral("La Nómina Ya Fué Afectada, No Se Puede Calcular")
                                           : QStringLiteral("La Nómina Ya Fué Afectada"));
    }
}

void ProcesosPeriodoNomina::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                   const OleVariant &parametros)
{
    if (proceso != kPpnCalcula && proceso != kPpnAfecta && proceso != kPpnDesafecta) {
        return;
    }
    const PpnPeriodo p = ppnPeriodo(parametros);
    if (p.year == 0 || p.numero == 0) {
        return;
    }
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    const auto ejecuta = [&db, &p](const char *sentencia) {
        sqlExec(db,
                QString::fromLatin1(sentencia) +
                    QStringLiteral(" WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                {p.year, p.tipo, p.numero});
    };
    if (proceso == kPpnCalcula) {
        ejecuta("UPDATE PERIODO SET PE_STATUS = CASE WHEN PE_STATUS < 5 THEN 4 ELSE PE_STATUS END");
    } else if (proceso == kPpnAfecta) {
        ejecuta("UPDATE PERIODO SET PE_STATUS = 6");
        ejecuta("UPDATE NOMINA SET NO_STATUS = 6");
    } else {
        ejecuta("UPDATE PERIODO SET PE_STATUS = 4");
        ejecuta("UPDATE NOMINA SET NO_STATUS = CASE WHEN NO_STATUS >= 5 THEN 4 ELSE NO_STATUS END");
    }
    transaction.commit();
}

} // namespace cardo
