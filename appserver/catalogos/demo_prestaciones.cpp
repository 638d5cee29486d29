#include "appserver/catalogos/demo_prestaciones.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "server_api/catalogos/factor_integracion.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

struct DemoPrestacionesTabla
{
    const char *codigo;
    const char *nombre;
    const char *ingles;
    double prima;
    double aguinaldo;
    double adicionales; // vacation days above the law's
};

constexpr DemoPrestacionesTabla kDemoPrestacionesTablas[] = {
    {"1", "Ley", "Statutory", 25, 15, 0},
    {"2", "Confianza", "Management staff", 50, 30, 4},
};

struct DemoTipoPension
{
    const char *codigo;
    const char *nombre;
    const char *nor;
    const char *liq;
    const char *ind;
    const char *percep;
    const char *presta;
    const char *conceptos;
    const char *descuentos;
};

constexpr DemoTipoPension kDemoTiposPension[] = {
    {"PAG", "Pensión alimenticia general", "S", "S", "S", "S", "N", "", "51,52"},
    {"PAS", "Pensión sobre sueldo", "S", "N", "N", "N", "N", "1,2,3", "51"},
    {"PAF", "Pensión en finiquito", "N", "S", "S", "N", "S", "5,6", ""},
};

} // namespace

int DemoPrestaciones::diasVacacionesLey(int year)
{
    if (year <= 5) {
        return 10 + 2 * year;
    }
    return 22 + 2 * ((year - 6) / 5);
}

void DemoPrestaciones::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM SSOCIAL")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoPrestacionesTabla &t : kDemoPrestacionesTablas) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO SSOCIAL (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_ACTIVO, TB_PRIMAVA, "
                           "TB_DIAS_AG, TB_PAGO_7, TB_PRIMA_7, TB_PRIMADO, TB_DIAS_AD) "
                           "VALUES (?, ?, ?, 'S', ?, ?, 'S', 'N', 0, 0)"),
            {QString::fromLatin1(t.codigo), QString::fromUtf8(t.nombre), QString::fromUtf8(t.ingles), t.prima,
             t.aguinaldo});
        QSqlQuery renglon = sqlPrepare(
            base,
            QStringLiteral("INSERT INTO PRESTACI (TB_CODIGO, PT_YEAR, PT_DIAS_VA, PT_PRIMAVA, PT_DIAS_AG, "
                           "PT_DIAS_AD, PT_PRIMADO, PT_PAGO_7, PT_PRIMA_7, PT_FACTOR) "
                           "VALUES (?, ?, ?, ?, ?, 0, 0, 'S', 'N', ?)"));
        for (int year = 1; year <= kUltimoYear; ++year) {
            PrestacionAnual p;
            p.diasVacaciones = diasVacacionesLey(year) + t.adicionales;
            p.primaVacacional = t.prima;
            p.diasAguinaldo = t.aguinaldo;
            p.pagaSeptimo = true;
            renglon.bindValue(0, QString::fromLatin1(t.codigo));
            renglon.bindValue(1, year);
            renglon.bindValue(2, p.diasVacaciones);
            renglon.bindValue(3, p.primaVacacional);
            renglon.bindValue(4, p.diasAguinaldo);
            renglon.bindValue(5, factorIntegracion(p));
            sqlRun(renglon);
        }
    }
    for (const DemoTipoPension &p : kDemoTiposPension) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO TPENSION (TP_CODIGO, TP_NOMBRE, TP_APL_NOR, TP_APL_LIQ, TP_APL_IND, "
                           "TP_PERCEP, TP_PRESTA, TP_CO_PENS, TP_CO_DESC, TP_DESC_N, US_CODIGO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 1)"),
            {QString::fromLatin1(p.codigo), QString::fromUtf8(p.nombre), QString::fromLatin1(p.nor),
             QString::fromLatin1(p.liq), QString::fromLatin1(p.ind), QString::fromLatin1(p.percep),
             QString::fromLatin1(p.presta), QString::fromLatin1(p.conceptos),
             QString::fromLatin1(p.descuentos)});
    }
    transaction.commit();
}

} // namespace cardo
