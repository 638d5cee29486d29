/*
 * Answers how far the stamping of a payroll period's receipts has got, and fills the demo company
 * with data to show it. A request's parameters are checked and turned into a year, type and
 * number, one read gathers the counts and the pre-payroll flag, and the counts go back as named
 * parameters. The flag is not part of that reply; it is offered through a separate function that
 * uses the same read.
 */
#include "appserver/login/valores_activos_handlers.h"

#include "appserver/demo_fecha.h"

#include "appserver/timbrado/conteo_timbrado.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The receipts of a period as the stamping service left them (the payrolls' stamping status) and
// whether its pre-payroll changed since its calculation.
struct ValoresActivosRecibos
{
    int timbradas = 0;
    int pendientes = 0;
    int timbradoPendientes = 0;
    int cancelacionPendiente = 0;
    int pruebasPendientes = 0;
    bool preNominaModificada = false;
};

ValoresActivosRecibos valoresActivosLeeRecibos(const QSqlDatabase &db, int year, int tipo, int numero)
{
    const ConteoTimbradoPeriodo conteo = timbradoCuentaPeriodo(db, year, tipo, numero, QString(), QString());
    ValoresActivosRecibos recibos;
    recibos.timbradas = conteo.timbradas;
    recibos.pendientes = conteo.pendientes;
    recibos.timbradoPendientes = conteo.timbradoPendientes;
    recibos.cancelacionPendiente = conteo.cancelacionPendiente;
    recibos.pruebasPendientes = conteo.pruebasPendientes;
    // Only the exact text "S" counts as changed; a null or any other text gives false.
    recibos.preNominaModificada =
        sqlScalar(
            db,
            QStringLiteral("SELECT PR_PRE_MOD FROM PERIODO_RECIBOS WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                           "PE_NUMERO = ?"),
            {year, tipo, numero})
            .toString() == QLatin1String("S");
    return recibos;
}

// Keeps a reference to the storage, which must therefore outlive the service and every handler
// that holds it.
class ValoresActivosServicio final
{
public:
    explicit ValoresActivosServicio(ServerStorage &storage)
        : m_storage(storage)
    {}

    void getStatusTimbrado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams parametros;
        parametros.setVarValues(r.variant(QLatin1String("Parametros")));
        // Reads a required whole number by name. The value passes through text, so 12 and "12" are
        // both accepted, while an empty text or "12.5" raises an error naming the parameter and
        // the operation.
        const auto entero = [&](const char *name) {
            const int i = parametros.indexOf(QString::fromLatin1(name));
            // Must come before at(i), since a missing name gives a negative index.
            if (i < 0) {
                throw Error(QStringLiteral("Falta el parámetro %1 en %2")
                                .arg(QString::fromLatin1(name), call.operationName));
            }
            bool ok = false;
            const int valor = parametros.at(i).value.toString().toInt(&ok);
            if (!ok) {
                throw Error(QStringLiteral("El parámetro %1 de %2 no es un número entero")
                                .arg(QString::fromLatin1(name), call.operationName));
            }
            return valor;
        };
        // C++ does not fix the order in which these arguments are evaluated, so when several
        // parameters are bad, which one the error names is not guaranteed.
        const ValoresActivosRecibos recibos = valoresActivosLeeRecibos(
            m_storage.empresa(call.empresa), entero("Anio"), entero("Tipo"), entero("Numero"));
        // These names are what the caller looks the counts up by. The last one,
        // TimbradasPruebasPendientes, differs from the field it is filled from, pruebasPendientes.
        VelaParams respuesta;
        respuesta.addInteger(QStringLiteral("Timbradas"), recibos.timbradas);
        respuesta.addInteger(QStringLiteral("Pendientes"), recibos.pendientes);
        respuesta.addInteger(QStringLiteral("TimbradoPendientes"), recibos.timbradoPendientes);
        respuesta.addInteger(QStringLiteral("CancelacionPendiente"), recibos.cancelacionPendiente);
        respuesta.addInteger(QStringLiteral("TimbradasPruebasPendientes"), recibos.pruebasPendientes);
        oleVariantToJson(out, respuesta.varValues(), true);
    }

private:
    ServerStorage &m_storage;
};

} // namespace

std::vector<OperationRow> ValoresActivosHandlers::operacionesLogin(ServerStorage &storage)
{
    // Shared ownership keeps the service alive after this function returns: the handler captures
    // the pointer by value, and copies of the handler use the same service.
    const auto servicio = std::make_shared<ValoresActivosServicio>(storage);
    return {{QStringLiteral("GetStatusTimbrado"), Acceso::ConSesion, 0, 0,
             [servicio](OperationCall &call, JsonWriter &out) { servicio->getStatusTimbrado(call, out); },
             true}};
}

// Runs the full read, counts included, and keeps only the flag, so the rule for "changed" stays in
// one place.
bool ValoresActivosHandlers::preNominaModificada(const QSqlDatabase &db, int year, int tipo, int numero)
{
    return valoresActivosLeeRecibos(db, year, tipo, numero).preNominaModificada;
}

void ValoresActivosHandlers::llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Any row in QUERYS means the demo data is already there. The check covers the period changes
    // below too, so a repeated call neither duplicates conditions nor resets a period's status.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM QUERYS")).toInt() > 0) {
        return;
    }
    // Conditions and period changes must be stored together. If only the conditions were kept, the
    // next call would return at the check above and the period data would never be written.
    SqlTransaction transaction(base);
    struct DemoCondicion
    {
        const char *codigo;
        const char *descripcion;
        const char *filtro;
        const char *navega;
        int orden;
    };
    // Each filtro is a condition on employee columns, stored as text and not run here.
    const DemoCondicion condiciones[] = {
        {"ACTIVOS", "Empleados activos", "CB_ACTIVO = 'S'", "S", 1},
        {"SEMANAL", "Nómina semanal", "CB_NOMINA = 1", "S", 2},
        {"MUJERES", "Empleadas", "CB_SEXO = 'F'", "N", 0},
    };
    // The description is read as UTF-8 because "Nómina" has an accented letter, which Latin-1
    // would turn into two wrong characters; the other texts are plain ASCII.
    for (const DemoCondicion &c : condiciones) {
        sqlExec(base,
                QStringLiteral("INSERT INTO QUERYS (QU_CODIGO, QU_DESCRIP, QU_FILTRO, QU_NIVEL, QU_NAVEGA, "
                               "QU_ORDEN, QU_CANDADO, US_CODIGO) VALUES (?, ?, ?, 0, ?, ?, 'N', 1)"),
                {QString::fromLatin1(c.codigo), QString::fromUtf8(c.descripcion),
                 QString::fromLatin1(c.filtro), QString::fromLatin1(c.navega), c.orden});
    }
    // The second posted week has a pre-payroll changed since its calculation.
    sqlExec(base,
            QStringLiteral(
                "UPDATE PERIODO SET PE_TIMBRO = ? WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
            {2, hoy.semana(-2).year, hoy.semana(-2).numero});
    // Year and number come from the same semana() result, so a week that falls in the previous
    // year is still matched correctly. An UPDATE that matches no row changes nothing, so the
    // periods must exist before this runs.
    sqlExec(base,
            QStringLiteral(
                "UPDATE PERIODO SET PE_TIMBRO = ? WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
            {1, hoy.semana(-1).year, hoy.semana(-1).numero});
    // With this row preNominaModificada gives true for last week's period of type 1.
    sqlExec(
        base,
        QStringLiteral(
            "INSERT INTO PERIODO_RECIBOS (PE_YEAR, PE_TIPO, PE_NUMERO, PR_PRE_MOD) VALUES (?, 1, ?, 'S')"),
        {hoy.semana(-1).year, hoy.semana(-1).numero});
    transaction.commit();
}

} // namespace cardo
