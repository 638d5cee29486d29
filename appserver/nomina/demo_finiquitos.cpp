#include "appserver/nomina/demo_finiquitos.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/date_time.h"
#include "foundation/identificadores.h"

#include <QDate>
#include <QVariant>

#include <algorithm>
#include <tuple>
#include <utility>

namespace cardo {

namespace {

struct DemoSimulacion
{
    int empleado;
    int tipo;
    int aprobada; // 0 "Sin Aprobar", 1 "Aprobada", 2 "Aplicada"
    const char *global;
    double percepciones;
    double deducciones;
    double diasVacaciones;
    double diasAguinaldo;
};

const DemoSimulacion kDemoSimulaciones[] = {
    {2, 1, 0, "S", 18450.75, 2210.40, 9.5, 11.25},
    {3, 1, 1, "S", 12980.00, 1530.15, 6.0, 8.75},
    {5, 1, 1, "N", 9875.30, 1120.00, 4.5, 6.1},
    {8, 3, 0, "S", 21340.10, 2874.55, 11.0, 12.4},
    {DemoFiniquitos::kEmpleadoLiquidado, 1, 2, "S", 15620.45, 1840.20, 7.25, 9.6},
};

QString demoFinFecha(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

void DemoFiniquitos::creaPeriodos(const QSqlDatabase &base, int year)
{
    for (const int tipo : {1, 3}) {
        sqlExec(base,
                QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_FEC_INI, "
                               "PE_FEC_FIN, PE_FEC_PAG, PE_ASI_INI, PE_ASI_FIN, PE_DIAS, PE_STATUS, PE_USO, "
                               "PE_MES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 4, 1, 12)"),
                {year, tipo, kPeriodoSimulacion, QString::fromUtf8("Simulación de finiquitos"),
                 demoFinFecha(QDate(year, 12, 1)), demoFinFecha(QDate(year, 12, 31)),
                 demoFinFecha(QDate(year, 12, 31)), demoFinFecha(QDate(year, 12, 1)),
                 demoFinFecha(QDate(year, 12, 31))});
    }
}

void DemoFiniquitos::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const int year = hoy.year();
    const SemanaDemo siguiente = hoy.semana(1);
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = ?"),
                  {kPeriodoSimulacion})
            .toInt() > 0) {
        return;
    }
    QSqlQuery semana = sqlExec(
        base,
        QStringLiteral("SELECT PE_FEC_INI FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
        {siguiente.year, siguiente.numero});
    if (!semana.next()) {
        return;
    }
    const QDate inicio = QDate::fromString(semana.value(0).toString().left(10), Qt::ISODate);
    // He left by the demo's day; his termination payroll is the next week's.
    const QDate baja = std::min(inicio.addDays(2), hoy.hoy());
    SqlTransaction transaction(base);
    for (const auto &[numero, valor] : {std::pair{202, "200"}, std::pair{242, "S"}}) {
        sqlExec(base, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {numero, QString::fromLatin1(valor)});
    }
    // Employee 990 left by the demo's day; his termination payroll is the next week's.
    const QString paterno = QString::fromUtf8("Núñez");
    const QString materno = QString::fromUtf8("Ibáñez");
    const QString nombres = QString::fromUtf8("Rosa Elena");
    const QDate nacimiento(1986, 5, 14);
    const QDate ingreso(year - 2, 3, 16);
    const QString nssBase = QStringLiteral("4%1%2%3")
                                .arg(ingreso.year() % 100, 2, 10, QLatin1Char('0'))
                                .arg(nacimiento.year() % 100, 2, 10, QLatin1Char('0'))
                                .arg(kEmpleadoLiquidado, 5, 10, QLatin1Char('0'));
    const DateTime nac = DateTime::fromQDate(nacimiento);
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                "CB_FEC_ING, CB_FEC_ANT, CB_FEC_BAJ, CB_RECONTR, CB_FEC_NAC, CB_SEXO, CB_RFC, CB_CURP, "
                "CB_SEGSOC, CB_NOMINA, CB_PATRON, CB_SALARIO, CB_NOMYEAR, CB_NOMTIPO, CB_NOMNUME, "
                "CB_MOT_BAJ) VALUES (?, ?, ?, ?, 'N', ?, ?, ?, 'S', ?, 'F', ?, ?, ?, 1, '1', 412.35, ?, "
                "1, ?, 'REN')"),
            {kEmpleadoLiquidado, paterno, materno, nombres, demoFinFecha(ingreso), demoFinFecha(ingreso),
             demoFinFecha(baja), demoFinFecha(nacimiento), calculaRFC(paterno, materno, nombres, nac),
             calculaCURP(paterno, materno, nombres, nac, QStringLiteral("F"), QStringLiteral("NL")),
             nssBase + calculaDigitoNSS(nssBase), siguiente.year, siguiente.numero});
    sqlExec(
        base,
        QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_SALARIO, CB_NOMINA, CB_NOTA) "
                       "VALUES (?, ?, 'ALTA', 412.35, 1, 'Alta de empleado')"),
        {kEmpleadoLiquidado, demoFinFecha(QDate(year - 2, 3, 16))});
    sqlExec(
        base,
        QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_SALARIO, CB_NOMINA, CB_MOT_BAJ, "
                       "CB_NOMYEAR, CB_NOMTIPO, CB_NOMNUME, CB_NOTA) VALUES (?, ?, 'BAJA', 412.35, 1, 'REN', "
                       "?, 1, ?, 'Renuncia voluntaria')"),
        {kEmpleadoLiquidado, demoFinFecha(baja), siguiente.year, siguiente.numero});
    KardexHandlers::sincronizaEmpleado(base, kEmpleadoLiquidado);
    for (const DemoSimulacion &s : kDemoSimulaciones) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_STATUS, NO_LIQUIDA, "
                    "NO_APROBA, NO_GLOBAL, NO_OBSERVA, NO_PERCEPC, NO_DEDUCCI, NO_NETO, NO_DIAS, "
                    "NO_DIAS_VA, NO_DIAS_PV, NO_DIAS_AG, NO_FEC_LIQ, CB_SALARIO, US_CODIGO) VALUES (?, "
                    "?, ?, ?, 4, 1, ?, ?, ?, ?, ?, ?, 7, ?, ?, ?, ?, 412.35, 1)"),
                {year, s.tipo, kPeriodoSimulacion, s.empleado, s.aprobada, QString::fromLatin1(s.global),
                 QString::fromUtf8("Liquidación"), s.percepciones, s.deducciones,
                 s.percepciones - s.deducciones, s.diasVacaciones, s.diasVacaciones * 0.25, s.diasAguinaldo,
                 demoFinFecha(baja)});
        for (const auto &[concepto, percepcion, deduccion] :
             {std::tuple{10, s.percepciones, 0.0}, std::tuple{62, 0.0, s.deducciones}}) {
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                        "MO_REFEREN, MO_ACTIVO, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) VALUES (?, ?, ?, ?, "
                        "?, '', 'S', ?, ?, 1)"),
                    {year, s.tipo, kPeriodoSimulacion, s.empleado, concepto, percepcion, deduccion});
        }
    }
    // The applied simulation of employee 990 is his settlement in the termination payroll.
    const DemoSimulacion &liquidado = kDemoSimulaciones[4];
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_STATUS, NO_LIQUIDA, "
                "NO_APROBA, NO_GLOBAL, NO_OBSERVA, NO_PERCEPC, NO_DEDUCCI, NO_NETO, NO_DIAS, NO_DIAS_VA, "
                "NO_DIAS_PV, NO_DIAS_AG, NO_FEC_LIQ, CB_SALARIO, US_CODIGO) VALUES (?, 1, ?, ?, 2, 1, 2, "
                "'S', ?, ?, ?, ?, 3, ?, ?, ?, ?, 412.35, 1)"),
            {siguiente.year, siguiente.numero, kEmpleadoLiquidado, QString::fromUtf8("Liquidación"),
             liquidado.percepciones, liquidado.deducciones, liquidado.percepciones - liquidado.deducciones,
             liquidado.diasVacaciones, liquidado.diasVacaciones * 0.25, liquidado.diasAguinaldo,
             demoFinFecha(baja)});
    transaction.commit();
}

} // namespace cardo
