/*
 * Answers the preview lists of the HR processes from one static table, where an entry pairs an
 * operation name and a process number with columns, and a column carries the function that
 * computes its cell. agrega registers a handler for the table entries the router does not serve
 * yet; a call then passes the session and right checks, has its parameters read, runs a query over
 * EMPLEADO and writes the rows as a data packet. filas sends a process number through the same
 * query and the same column functions for callers inside the server, so both paths give the same
 * figures for the same parameters and data.
 */
#include "appserver/recursos/listas_procesos_recursos.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/catalogos/demo_prestaciones.h"
#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/procesos/filtros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/catalogos/factor_integracion.h"
#include "server_api/recursos/recursos_operations.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace cardo {

namespace {

using LprValor = std::function<QVariant(const QSqlRecord &, const VelaParams &)>;

// One output column: its packet field and the function that gives its cell from an employee record
// and the parameters. The name is a plain pointer that is not copied, so it must point to a string
// literal or to other text that lives as long as the table. The length is set for text columns and
// 0 for the other types.
struct LprColumna
{
    const char *nombre;
    FieldType tipo;
    int largo;
    LprValor valor;
};

// The process number serves both the right check in lprResponde and the search in filas, which
// stops at the first match, so two entries must not share one. An entry with no columns still
// lists the employee number and name.
struct LprLista
{
    const char *operacion;
    int proceso;
    std::vector<LprColumna> columnas;
};

// The employee columns the lists read.
const char *const kLprColumnasEmpleado =
    "CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_SALARIO, CB_SAL_INT, CB_PER_VAR, CB_FAC_INT, "
    "CB_FEC_ANT, CB_FEC_ING, CB_TOT_GOZ, CB_TOT_PAG, CB_TOT_PV, CB_CLASIFI, CB_RFC";

// A null column reads as 0, and so does a column missing from the record. A new list column must
// therefore have its source in kLprColumnasEmpleado, or its figure becomes 0 without an error.
double lprNumero(const QSqlRecord &r, const char *campo)
{
    return r.value(QLatin1String(campo)).toDouble();
}

double lprRedondea(double valor)
{
    // Two decimals, with halves going away from zero: 123.456 becomes 12345.6, then 12346, then
    // 123.46.
    return std::round(valor * 100.0) / 100.0;
}

// Gives a date as the day number that the packet's date columns carry. Null or unreadable input
// gives an empty value, so the cell stays blank.
QVariant lprFecha(const QVariant &valor)
{
    if (valor.isNull()) {
        return {};
    }
    // A driver may hand the date over as text, perhaps with a time behind it; the first ten
    // characters hold the yyyy-mm-dd part.
    const QDate fecha = valor.typeId() == QMetaType::QDate
                            ? valor.toDate()
                            : QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? QVariant(DateTime::fromQDate(fecha).days()) : QVariant();
}

// The result points into p, so it is good only while p lives unchanged. Null means the request did
// not send the parameter, and the callers choose their own default for that.
const VelaParam *lprParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? nullptr : &p.at(i);
}

LprValor lprCampo(const char *campo)
{
    // Passes the stored value on untouched, so a null stays null here, unlike in lprNumero. The
    // lambda keeps the pointer and not a copy of the text, which is why the column names are
    // literals.
    return [campo](const QSqlRecord &r, const VelaParams &) { return r.value(QLatin1String(campo)); };
}

LprValor lprCampoFecha(const char *campo)
{
    return
        [campo](const QSqlRecord &r, const VelaParams &) { return lprFecha(r.value(QLatin1String(campo))); };
}

LprValor lprParametroTexto(const char *nombre)
{
    return [nombre](const QSqlRecord &, const VelaParams &p) {
        const VelaParam *v = lprParametro(p, nombre);
        // A missing parameter gives empty text, while lprParametroFecha gives a null and
        // lprParametroNumero a 0.
        return v == nullptr ? QVariant(QString()) : QVariant(v->value.toString());
    };
}

LprValor lprParametroFecha(const char *nombre)
{
    return [nombre](const QSqlRecord &, const VelaParams &p) {
        const VelaParam *v = lprParametro(p, nombre);
        return v == nullptr ? QVariant() : QVariant(v->value.toDateTime().days());
    };
}

LprValor lprParametroNumero(const char *nombre)
{
    return [nombre](const QSqlRecord &, const VelaParams &p) {
        const VelaParam *v = lprParametro(p, nombre);
        return QVariant(v == nullptr ? 0.0 : v->value.toDouble());
    };
}

// The value is settled when the table is built and is the same for all employees and requests.
LprValor lprFijo(QVariant valor)
{
    return [valor](const QSqlRecord &, const VelaParams &) { return valor; };
}

// A stand-in rule for a figure the server would compute: the stored value times the factor.
LprValor lprFactor(const char *campo, double factor)
{
    // The product is rounded to cents before it is shown: 100.55 with a factor of 1.08 is 108.594
    // and gives 108.59.
    return [campo, factor](const QSqlRecord &r, const VelaParams &) {
        return QVariant(lprRedondea(lprNumero(r, campo) * factor));
    };
}

LprValor lprDiferencia(const char *campo, double factor)
{
    return [campo, factor](const QSqlRecord &r, const VelaParams &) {
        // Both terms are rounded before the subtraction, so the difference agrees with the two
        // amounts on the screen: 108.59 less 100.55 gives 8.04 for a factor of 1.08.
        return QVariant(lprRedondea(lprNumero(r, campo) * factor) - lprRedondea(lprNumero(r, campo)));
    };
}

LprValor lprPorcentaje(double factor)
{
    // The percentage depends on the factor alone, so it is worked out once: 1.08 gives 8. The
    // rounding removes the binary residue that 1.08 - 1.0 leaves.
    return lprFijo(QVariant(lprRedondea((factor - 1.0) * 100.0)));
}

// The new salary of the global salary change: the rate as a percentage or the fixed amount.
double lprNuevoSalario(const QSqlRecord &r, const VelaParams &p)
{
    const double actual = lprNumero(r, "CB_SALARIO");
    const VelaParam *tipo = lprParametro(p, "TipoAumento");
    const VelaParam *tasa = lprParametro(p, "Tasa");
    const VelaParam *cantidad = lprParametro(p, "Cantidad");
    // Type 1 applies the rate; another type, or none, adds the amount. A salary of 300 becomes 315
    // with a Tasa of 5, or 320 with a Cantidad of 20. If the parameter that the branch needs is
    // missing, the salary stays as it is apart from rounding.
    if (tipo != nullptr && tipo->value.toInt() == 1) {
        return lprRedondea(actual * (1.0 + (tasa == nullptr ? 0.0 : tasa->value.toDouble()) / 100.0));
    }
    return lprRedondea(actual + (cantidad == nullptr ? 0.0 : cantidad->value.toDouble()));
}

// Reads the same inputs as lprFecha but keeps a QDate for the calendar arithmetic of factorLegal.
// Null or unreadable input gives an invalid date.
QDate lprDia(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate();
    }
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// The recalculated integrated salary: the salary times the legal minimum factor of the employee's
// year of service on the reference date, plus the variable part.
double lprNuevoIntegrado(const QSqlRecord &r, const VelaParams &p)
{
    // Without the reference date an invalid one goes to factorLegal, which then answers with the
    // first year's factor.
    const VelaParam *fecha = lprParametro(p, "Fecha");
    const double factor =
        ListasProcesosRecursos::factorLegal(lprDia(r.value(QStringLiteral("CB_FEC_ANT"))),
                                            fecha == nullptr ? QDate() : fecha->value.toDateTime().toQDate());
    // The factor itself is not rounded, just the final sum. With a factor of 1.05, a salary of 300
    // and a variable part of 20 give 335.
    return lprRedondea(lprNumero(r, "CB_SALARIO") * factor + lprNumero(r, "CB_PER_VAR"));
}

// The days a global vacation records: the balance when the run settles them to the date, the
// fixed days it gives otherwise; the balance itself when the run pays the days not taken.
LprValor lprDiasVacacion(const char *saldo, const char *saldar, const char *fijos)
{
    return [saldo, saldar, fijos](const QSqlRecord &r, const VelaParams &p) {
        const VelaParam *agrega = lprParametro(p, "ProcesoVaca");
        const VelaParam *aFecha = lprParametro(p, saldar);
        // The balance is the answer in two cases: ProcesoVaca is missing or false, or it is true
        // and the settling flag is true as well. The fixed days are left for ProcesoVaca true with
        // the flag false or missing: Gozados 6 then gives 6 to an employee whatever the CB_TOT_GOZ
        // balance.
        if (agrega == nullptr || !agrega->value.toBool() || (aFecha != nullptr && aFecha->value.toBool())) {
            return QVariant(lprNumero(r, saldo));
        }
        const VelaParam *dias = lprParametro(p, fijos);
        return QVariant(dias == nullptr ? 0.0 : dias->value.toDouble());
    };
}

// The user column that the three cancellation lists of kardex, vacations and leaves share, fixed
// at user 1.
LprColumna lprUsuario()
{
    return {"US_CODIGO", FieldType::SmallInt, 0, lprFijo(QVariant(1))};
}

// The renewal and the deletion share these columns and differ in the two date parameters and the
// remark. The parameter names are kept as pointers by the column functions, so callers pass
// literals; the remark is copied into a QString at once.
std::vector<LprColumna> lprColumnasSgm(const char *inicio, const char *fin, const char *observa)
{
    return {{"EP_TIPO_DESC", FieldType::String, 20, lprFijo(QVariant(QStringLiteral("Titular")))},
            {"DEPENDIENT", FieldType::String, 60, lprFijo(QVariant(QString()))},
            {"PA_DESC_REL", FieldType::String, 30, lprFijo(QVariant(QString()))},
            {"EP_CERTIFI", FieldType::String, 20, lprParametroTexto("PV_REFEREN")},
            {"RN_FEC_INI", FieldType::Date, 0, lprParametroFecha(inicio)},
            {"RN_FEC_FIN", FieldType::Date, 0, lprParametroFecha(fin)},
            {"EP_CFIJO", FieldType::Float, 0, lprFijo(QVariant(0.0))},
            {"EP_CPOLIZA", FieldType::Float, 0, lprFijo(QVariant(0.0))},
            {"EP_CTOTAL", FieldType::Float, 0, lprFijo(QVariant(0.0))},
            {"EP_CTITULA", FieldType::Float, 0, lprFijo(QVariant(0.0))},
            {"EP_CEMPRES", FieldType::Float, 0, lprFijo(QVariant(0.0))},
            {"EP_OBSERVA", FieldType::String, 30, lprFijo(QVariant(QString::fromLatin1(observa)))}};
}

const std::vector<LprLista> &lprListas()
{
    constexpr double kVariables = 1.08;
    constexpr double kTabulador = 1.05;
    // Built once, on the first call, and left in place until the program ends. agrega relies on
    // that, since its handlers keep pointers to the entries. The column order is also the order of
    // the cells in a row.
    static const std::vector<LprLista> listas = {
        {"SalarioIntegradoGetLista",
         1,
         {{"CB_SAL_INT", FieldType::Float, 0, lprCampo("CB_SAL_INT")},
          {"NUEVO_INT", FieldType::Float, 0,
           [](const QSqlRecord &r, const VelaParams &p) { return QVariant(lprNuevoIntegrado(r, p)); }},
          {"DIFERENCIA", FieldType::Float, 0,
           [](const QSqlRecord &r, const VelaParams &p) {
               // Rounded again because subtracting two amounts in cents can leave a binary
               // residue. The new salary is worked out afresh for NUEVO_INT, DIFERENCIA and
               // PORCENTAJE by the same function, so the three agree.
               return QVariant(lprRedondea(lprNuevoIntegrado(r, p) - lprNumero(r, "CB_SAL_INT")));
           }},
          {"PORCENTAJE", FieldType::Float, 0,
           [](const QSqlRecord &r, const VelaParams &p) {
               const double actual = lprNumero(r, "CB_SAL_INT");
               // An employee with no current integrated salary gets 0 instead of a division by
               // zero. Otherwise 315 going to 330.75 gives 5.
               return QVariant(actual > 0 ? lprRedondea((lprNuevoIntegrado(r, p) / actual - 1.0) * 100.0)
                                          : 0.0);
           }}}},
        {"CambioSalarioGetLista",
         2,
         {{"CB_SALARIO", FieldType::Float, 0, lprCampo("CB_SALARIO")},
          {"NUEVO_SAL", FieldType::Float, 0,
           [](const QSqlRecord &r, const VelaParams &p) { return QVariant(lprNuevoSalario(r, p)); }}}},
        {"PromediarVariablesGetLista",
         3,
         {{"CB_PER_VAR", FieldType::Float, 0, lprCampo("CB_PER_VAR")},
          {"NUEVA_PERC", FieldType::Float, 0, lprFactor("CB_PER_VAR", kVariables)},
          {"DIFERENCIA", FieldType::Float, 0, lprDiferencia("CB_PER_VAR", kVariables)},
          {"PORCENTAJE", FieldType::Float, 0, lprPorcentaje(kVariables)}}},
        {"AplicarTabuladorGetLista",
         5,
         {{"CB_SALARIO", FieldType::Float, 0, lprCampo("CB_SALARIO")},
          {"SAL_CLASIF", FieldType::Float, 0, lprFactor("CB_SALARIO", kTabulador)}}},
        {"CancelarKardexGetLista",
         8,
         {{"CB_FECHA", FieldType::Date, 0, lprParametroFecha("FechaReferencia")},
          {"CB_FEC_CAP", FieldType::Date, 0, lprParametroFecha("FechaReferencia")},
          {"CB_TIPO", FieldType::String, 6, lprParametroTexto("Movimiento")},
          lprUsuario()}},
        {"CancelarVacacionesGetLista",
         62,
         {{"VA_GOZO", FieldType::Float, 0, lprFijo(QVariant(5.0))},
          {"VA_PAGO", FieldType::Float, 0, lprFijo(QVariant(5.0))},
          {"VA_P_PRIMA", FieldType::Float, 0, lprFijo(QVariant(5.0))},
          {"VA_FEC_INI", FieldType::Date, 0, lprParametroFecha("Fecha")},
          {"VA_CAPTURA", FieldType::Date, 0, lprParametroFecha("Fecha")},
          lprUsuario()}},
        {"CierreGlobalVacacionesGetLista",
         69,
         {{"FECHA_CIERRE", FieldType::Date, 0, lprParametroFecha("Fecha")},
          {"D_GOZO", FieldType::Float, 0, lprCampo("CB_TOT_GOZ")},
          {"D_PAGO", FieldType::Float, 0, lprCampo("CB_TOT_PAG")},
          {"D_PRIMA", FieldType::Float, 0, lprCampo("CB_TOT_PV")}}},
        {"EntregarHerramientaGetLista",
         70,
         {{"TO_CODIGO", FieldType::String, 6, lprParametroTexto("Herramienta")},
          {"KT_FEC_INI", FieldType::Date, 0, lprParametroFecha("Fecha")}}},
        {"RegresarHerramientaGetLista",
         71,
         {{"TO_CODIGO", FieldType::String, 6, lprParametroTexto("Tool")},
          {"KT_FEC_INI", FieldType::Date, 0, lprCampoFecha("CB_FEC_ING")},
          {"KT_REFEREN", FieldType::String, 8, lprParametroTexto("Referencia")},
          {"KT_TALLA", FieldType::String, 6, lprParametroTexto("Talla")}}},
        {"CancelarCierreVacacionesGetLista",
         99,
         {{"VA_FEC_INI", FieldType::Date, 0, lprParametroFecha("UnaFecha")},
          {"VA_D_GOZO", FieldType::Float, 0, lprCampo("CB_TOT_GOZ")},
          {"VA_D_PAGO", FieldType::Float, 0, lprCampo("CB_TOT_PAG")},
          {"VA_D_PRIMA", FieldType::Float, 0, lprCampo("CB_TOT_PV")}}},
        {"CancelarPermisosGlobalesGetLista",
         110,
         {{"PM_FEC_INI", FieldType::Date, 0, lprParametroFecha("Fecha")},
          {"PM_DIAS", FieldType::Integer, 0, lprFijo(QVariant(1))},
          {"PM_CLASIFI", FieldType::SmallInt, 0, lprFijo(QVariant(0))},
          {"PM_TIPO", FieldType::String, 6, lprParametroTexto("Tipo")},
          {"PM_NUMERO", FieldType::String, 8, lprParametroTexto("Referencia")},
          {"PM_CAPTURA", FieldType::Date, 0, lprParametroFecha("Fecha")},
          lprUsuario()}},
        // The renumbering by an amount: each number plus or minus it.
        {"RenumeraGetLista",
         79,
         {{"CB_CODIGO_OLD", FieldType::Integer, 0, lprCampo("CB_CODIGO")},
          {"CB_CODIGO_NEW", FieldType::Integer, 0,
           [](const QSqlRecord &r, const VelaParams &p) {
               const VelaParam *cantidad = lprParametro(p, "Cantidad");
               const VelaParam *operacion = lprParametro(p, "Operacion");
               const int monto = cantidad == nullptr ? 0 : cantidad->value.toInt();
               // Operation 1 subtracts, and another value or a missing one adds. Employee 120 with
               // an amount of 100 becomes 20 under operation 1 and 220 otherwise; without an
               // amount the number stays the same.
               const int signo = operacion != nullptr && operacion->value.toInt() == 1 ? -1 : 1;
               return QVariant(r.value(QStringLiteral("CB_CODIGO")).toInt() + signo * monto);
           }}}},
        {"EmpCambioSupervisoresGetLista", 221, {}},
        // The medical insurance renewal and deletion: each employee as the policy's holder, with the
        // validity the request names; the stand-in keeps no costs of its own.
        {"RenovarSGMGetLista", 175, lprColumnasSgm("NuevaFechaInicio", "NuevaFechaFin", "")},
        {"BorrarSGMGetLista", 176, lprColumnasSgm("FechaInicio", "FechaFin", "BoRrAnDo")},
        {"RecalculaSaldosVacaGetLista",
         112,
         {{"CB_FEC_ANT", FieldType::Date, 0, lprCampoFecha("CB_FEC_ANT")}}},
        {"VacacionesGetLista",
         4,
         {{"ANIV_VENCE", FieldType::Date, 0, lprCampoFecha("CB_FEC_ANT")},
          {"FEC_LIMITE", FieldType::Date, 0, lprParametroFecha("FechaReferencia")},
          {"CB_TOT_GOZ", FieldType::Float, 0, lprDiasVacacion("CB_TOT_GOZ", "SaldarGozados", "Gozados")},
          {"CB_TOT_PAG", FieldType::Float, 0, lprDiasVacacion("CB_TOT_PAG", "SaldarPagados", "Pagados")},
          {"CB_TOT_PV", FieldType::Float, 0, lprDiasVacacion("CB_TOT_PV", "SaldarPrima", "PrimaPagados")}}},
        {"PermisoGlobalGetLista",
         80,
         {{"PM_FEC_INI", FieldType::Date, 0, lprParametroFecha("FechaIni")},
          {"PM_DIAS", FieldType::Integer, 0,
           [](const QSqlRecord &, const VelaParams &p) {
               const VelaParam *dias = lprParametro(p, "Dias");
               return QVariant(dias == nullptr ? 0 : dias->value.toInt());
           }},
          {"PM_FEC_FIN", FieldType::Date, 0,
           [](const QSqlRecord &, const VelaParams &p) {
               const VelaParam *inicio = lprParametro(p, "FechaIni");
               const VelaParam *dias = lprParametro(p, "Dias");
               // Without a start there is nothing to count from, so the end date stays blank.
               if (inicio == nullptr) {
                   return QVariant();
               }
               // Day numbers add up directly, so three days from the 10th give the 13th: the day
               // after the last day of leave, not that last day.
               return QVariant(inicio->value.toDateTime().days() +
                               (dias == nullptr ? 0 : dias->value.toInt()));
           }}}},
        // The global course wizards: the course and its dates as the run writes or removes them.
        {"CursoTomadoGetLista",
         9,
         {{"CU_CODIGO", FieldType::String, 6, lprParametroTexto("Curso")},
          {"KC_FEC_TOM", FieldType::Date, 0, lprParametroFecha("Inicio")},
          {"KC_HORAS", FieldType::Float, 0, lprParametroNumero("Horas")},
          {"KC_EVALUA", FieldType::Float, 0, lprParametroNumero("Evaluacion")},
          {"KC_REVISIO", FieldType::String, 10, lprParametroTexto("Revision")}}},
        {"BorrarCursoTomadoGetLista",
         84,
         {{"CU_CODIGO", FieldType::String, 6, lprParametroTexto("Curso")},
          {"KC_FEC_TOM", FieldType::Date, 0, lprParametroFecha("Inicio")},
          {"KC_FEC_FIN", FieldType::Date, 0, lprParametroFecha("Final")}}},
        {"CursoProgGlobalGetLista", 158, {}},
        {"CancelarCursoProgGlobalGetLista", 159, {}},
        // The numbering's employees; its verification list, a row per course record, is served by
        // ProcesosCapacitacion.
        {"FoliarCapacitacionesSTPSGetLista", 162, {}},
        // The events' outcome: the first event of the request's list, a kardex movement of the
        // stand-in's rule for each employee.
        {"EventosGetLista",
         6,
         {{"EV_CODIGO", FieldType::String, 6,
           [](const QSqlRecord &, const VelaParams &p) {
               const VelaParam *lista = lprParametro(p, "ListaEventos");
               // A column function sees just the record and the parameters, so the event list is
               // parsed again for each row. A missing or empty list gives an empty code through
               // the isEmpty check, which also keeps front() from being called on an empty list.
               const QStringList codigos = FiltrosProceso::leeEventos(
                   lista == nullptr ? QString() : lista->value.toString(), QString());
               return QVariant(codigos.isEmpty() ? QString() : codigos.front());
           }},
          {"TV_FECHA", FieldType::Date, 0, lprParametroFecha("FechaRegistro")},
          {"TV_CAMBSAL", FieldType::String, 1, lprFijo(QVariant(QStringLiteral("N")))},
          {"TV_SALARIO", FieldType::Float, 0, lprCampo("CB_SALARIO")},
          {"TV_KARDEX", FieldType::String, 6, lprFijo(QVariant(QStringLiteral("EVENTO")))},
          {"TV_MONTO", FieldType::Float, 0, lprFijo(QVariant(0.0))}}},
        // The mass RFC check: each employee's RFC and the two columns the check fills in.
        {"VerificacionEmpleadosRFCGetLista",
         215,
         {{"CB_RFC", FieldType::String, 30, lprCampo("CB_RFC")},
          {"FILTROS", FieldType::String, 2, lprFijo(QVariant(QString()))},
          {"ERROR", FieldType::String, 255, lprFijo(QVariant(QString()))}}},
    };
    return listas;
}

// Joins the surnames with a space and the given names after a comma. A null part reads as empty
// text and the separators stay.
QString lprPrettyName(const QSqlRecord &r)
{
    return r.value(QStringLiteral("CB_APE_PAT")).toString() + u' ' +
           r.value(QStringLiteral("CB_APE_MAT")).toString() + QStringLiteral(", ") +
           r.value(QStringLiteral("CB_NOMBRES")).toString();
}

// What a list adds to the process filters: the RFC check takes the employees hired from the date
// "FechaAltas" (none without one).
SqlCondition lprCondicionPropia(const LprLista &lista, const VelaParams &parametros)
{
    // For the other processes the condition is empty, and lprRecorre then leaves the filters as
    // they are.
    if (lista.proceso != 215) {
        return {};
    }
    const VelaParam *fecha = lprParametro(parametros, "FechaAltas");
    if (fecha == nullptr || fecha->value.toDateTime().isEmpty()) {
        // A condition that is false for all rows makes the list empty. Returning no condition here
        // would list the employees of the whole company instead.
        return {QStringLiteral("0 = 1"), {}};
    }
    // The date is bound as ISO text, whose alphabetical order is also date order. An employee with
    // a null hire date does not meet the comparison and stays out.
    return {QStringLiteral("CB_FEC_ING >= ?"), {fecha->value.toDateTime().toQDate().toString(Qt::ISODate)}};
}

// The list's rows: the employee number and name, then the list's columns, for each employee the
// filters keep; `cada` also gets the employee's record.
void lprRecorre(const QSqlDatabase &db, const LprLista &lista, const VelaParams &parametros,
                const QString &operacion,
                const std::function<void(const QSqlRecord &, const std::vector<QVariant> &)> &cada)
{
    const TableDef tabla = FiltrosProceso::empleados(db);
    FiltrosProceso::revisa(parametros, operacion, tabla);
    SqlCondition condicion = FiltrosProceso::condicion(parametros, operacion, tabla);
    const SqlCondition propia = lprCondicionPropia(lista, parametros);
    if (!propia.isEmpty()) {
        // The parentheses keep an OR inside the filters from changing the meaning: a OR b AND c
        // would be read as a OR (b AND c). Both texts go into one arg call, so a percent sign with
        // a digit inside the filter text is not taken for a placeholder.
        condicion.sql =
            condicion.isEmpty() ? propia.sql : QStringLiteral("(%1) AND (%2)").arg(condicion.sql, propia.sql);
        // Placeholders are positional, so the list's own values must follow those of the filters,
        // just as its condition follows theirs in the SQL.
        condicion.values += propia.values;
    }
    QSqlQuery q =
        sqlPrepare(db, QStringLiteral("SELECT %1 FROM EMPLEADO%2 ORDER BY CB_CODIGO")
                           .arg(QLatin1String(kLprColumnasEmpleado),
                                condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion.sql));
    for (const QVariant &valor : condicion.values) {
        q.addBindValue(valor);
    }
    sqlRun(q);
    // One vector is reused for all the rows. The callback gets a reference to it that the next row
    // overwrites, so it must copy what it wants to keep.
    std::vector<QVariant> fila;
    while (q.next()) {
        const QSqlRecord registro = q.record();
        fila.clear();
        // Places 0 and 1 are the number and the name, and the list's columns start at 2. The field
        // list in lprResponde and the index arithmetic in filas both depend on this layout.
        fila.push_back(registro.value(QStringLiteral("CB_CODIGO")));
        fila.push_back(lprPrettyName(registro));
        for (const LprColumna &c : lista.columnas) {
            fila.push_back(c.valor(registro, parametros));
        }
        cada(registro, fila);
    }
}

// Turns a failure to read the parameters into a message that names the operation, so the user can
// tell which request was wrong. The text of the first error is dropped.
VelaParams lprParametrosDe(const OleVariant &valores, const QString &operacion)
{
    VelaParams parametros;
    try {
        parametros.setVarValues(valores);
    } catch (const Error &) {
        throw Error(QString::fromUtf8("%1: los parámetros no son una lista de parámetros").arg(operacion));
    }
    return parametros;
}

void lprResponde(ServerStorage &storage, RightsTable &rights, const LprLista &lista, OperationCall &call,
                 JsonWriter &out)
{
    // The session and company come first because the right check and the database choice both use
    // the call. The parameters are not read until both checks have passed.
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    if (!ProcesosHandlers::permitido(rights, lista.proceso, call)) {
        throw Error(textoSinDerecho());
    }
    const RequestReader r(call.request, call.operationName);
    const VelaParams parametros = lprParametrosDe(r.variant(QLatin1String("Parametros")), call.operationName);
    // These fields must stay in the order in which lprRecorre fills the row: number, name, then
    // the list's columns.
    std::vector<FieldDef> campos = {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                    {QStringLiteral("PRETTYNAME"), FieldType::String, 92}};
    for (const LprColumna &c : lista.columnas) {
        campos.push_back({QLatin1String(c.nombre), c.tipo, c.largo});
    }
    // The list is the process's own screen, which its right shows whole (the salaries of a salary
    // change with them): nothing of it is withheld from whoever may run the process.
    const CamposConfidenciales::Scope muestraTodo({});
    DataPacketWriter writer(campos, {0});
    // The list changes no data, so it takes the read-only connection. addRow runs once for each
    // employee, in the order of CB_CODIGO.
    lprRecorre(storage.empresaSoloLectura(call.empresa), lista, parametros, call.operationName,
               [&writer](const QSqlRecord &, const std::vector<QVariant> &fila) { writer.addRow(fila); });
    DeltaRequest::writePacket(out, writer.packet());
}

} // namespace

void ListasProcesosRecursos::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    // The handlers run long after this method returns, so the storage and the rights table they
    // point to must live at least as long as the router.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    for (const LprLista &lista : lprListas()) {
        // The table knows its operations by name alone; the client's own definition is looked up
        // here, and an entry without one is not registered.
        const ServerOperation *cliente = nullptr;
        for (const ServerOperation &o : recursosOperations()) {
            if (o.name == QLatin1String(lista.operacion)) {
                cliente = &o;
            }
        }
        // A row that is already in the router wins. The order in which modules register therefore
        // decides who serves an operation that two of them offer.
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
            continue;
        }
        // Points into the static table and not to a local copy, so it stays valid after the loop.
        const LprLista *const fila = &lista;
        ProcesosHandlers::agregaFila(router, ServerModule::Recursos, *cliente,
                                     [almacen, derechos, fila](OperationCall &call, JsonWriter &out) {
                                         lprResponde(*almacen, *derechos, *fila, call, out);
                                     });
    }
}

std::optional<std::vector<QHash<QString, QVariant>>>
ListasProcesosRecursos::filas(const QSqlDatabase &db, int proceso, const OleVariant &parametros,
                              const QString &operacion)
{
    // No value at the end means the process has no list, while an empty vector means that the
    // filters kept no employee. The session and right checks belong to lprResponde; this path
    // takes a database that is already open and starts at the filters.
    for (const LprLista &lista : lprListas()) {
        if (lista.proceso != proceso) {
            continue;
        }
        std::vector<QHash<QString, QVariant>> filas;
        lprRecorre(db, lista, lprParametrosDe(parametros, operacion), operacion,
                   [&filas, &lista](const QSqlRecord &registro, const std::vector<QVariant> &fila) {
                       QHash<QString, QVariant> valores;
                       for (int i = 0; i < registro.count(); ++i) {
                           // The names are put in upper case because drivers may report them
                           // differently, and callers look the values up by name.
                           valores.insert(registro.fieldName(i).toUpper(), registro.value(i));
                       }
                       valores.insert(QStringLiteral("PRETTYNAME"), fila[1]);
                       for (std::size_t i = 0; i < lista.columnas.size(); ++i) {
                           // This comes after the record's columns on purpose, since an equal name
                           // replaces the stored value. For process 4, CB_TOT_GOZ ends up as the
                           // days the list shows and not the raw balance. The 2 skips the number
                           // and the name at the front of the row.
                           valores.insert(QLatin1String(lista.columnas[i].nombre), fila[i + 2]);
                       }
                       filas.push_back(std::move(valores));
                   });
        return filas;
    }
    return std::nullopt;
}

double ListasProcesosRecursos::factorLegal(const QDate &antiguedad, const QDate &fecha)
{
    // Stays at the first year if either date is invalid or if the reference date is not later than
    // the seniority date.
    int year = 1;
    if (antiguedad.isValid() && fecha.isValid() && fecha > antiguedad) {
        // The difference in years counts one too many until the anniversary arrives. From
        // 2020-06-15 to 2024-03-01 it is 4, the anniversary of 2024-06-15 is still ahead, so 3
        // years are complete and the employee is in year 4.
        year = fecha.year() - antiguedad.year();
        // The day is held to the length of the month, because a seniority date of February 29 has
        // no such day in a common year: in 2023 the anniversary falls on February 28. Without this
        // the QDate would be invalid and the comparison meaningless.
        if (QDate(fecha.year(), antiguedad.month(),
                  std::min(antiguedad.day(), QDate(fecha.year(), antiguedad.month(), 1).daysInMonth())) >
            fecha) {
            --year;
        }
        year = std::max(year, 0) + 1;
    }
    PrestacionAnual ley;
    // Of the values set here just the vacation days depend on the year, so they are what moves the
    // factor with seniority.
    ley.diasVacaciones = DemoPrestaciones::diasVacacionesLey(year);
    ley.primaVacacional = 25;
    ley.diasAguinaldo = 15;
    ley.pagaSeptimo = true;
    return factorIntegracion(ley);
}

} // namespace cardo
