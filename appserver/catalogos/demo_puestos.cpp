#include "appserver/catalogos/demo_puestos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

#include <tuple>

namespace cardo {

void DemoPuestos::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM AREA")).toInt() > 0) {
        return;
    }
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    SqlTransaction transaction(base);
    const struct
    {
        const char *codigo;
        const char *nombre;
    } areas[] = {
        {"PRO", "Producción"},         {"ALM", "Almacén y logística"}, {"MAN", "Mantenimiento"},
        {"CAL", "Control de calidad"}, {"RH", "Recursos humanos"},     {"ADM", "Administración y finanzas"},
    };
    for (const auto &a : areas) {
        sqlExec(base,
                QStringLiteral("INSERT INTO AREA (TB_CODIGO, TB_ELEMENT, TB_ACTIVO) VALUES (?, ?, 'S')"),
                {texto(a.codigo), texto(a.nombre)});
    }
    if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = 'NOM'")).isValid()) {
        sqlExec(base, QStringLiteral("INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP) VALUES ('NOM', ?)"),
                {texto("Analista de nómina")});
    }
    // Kind (0 employee, 1 executive, 2 manager, 3 assistant), headcount, area, salary in the
    // classification's tabulator or not, and time cards.
    const struct
    {
        const char *codigo;
        int tipo;
        int plazas;
        const char *area;
        const char *autoSal;
        const char *checa;
    } puestos[] = {
        {"GER", 2, 1, "ADM", "N", "N"}, {"SUP", 0, 4, "PRO", "G", "S"}, {"OPE", 0, 40, "PRO", "S", "S"},
        {"ALM", 0, 6, "ALM", "S", "S"}, {"AUX", 3, 3, "ADM", "G", "G"}, {"CHO", 0, 5, "ALM", "S", "S"},
        {"MAN", 0, 6, "MAN", "S", "S"}, {"NOM", 0, 2, "RH", "G", "N"},
    };
    for (const auto &p : puestos) {
        sqlExec(base,
                QStringLiteral("UPDATE PUESTO SET PU_TIPO = ?, PU_PLAZAS = ?, PU_AREA = ?, PU_AUTOSAL = ?, "
                               "PU_CHECA = ? WHERE PU_CODIGO = ?"),
                {p.tipo, p.plazas, texto(p.area), texto(p.autoSal), texto(p.checa), texto(p.codigo)});
    }
    const struct
    {
        const char *puesto;
        std::initializer_list<const char *> percepciones;
        std::initializer_list<const char *> herramientas;
    } detalles[] = {
        {"OPE", {"AYUTRA", "DESPEN"}, {"CASCO", "BOTAS", "GOGLES", "GUANTE"}},
        {"SUP", {"AYUTRA", "DESPEN", "PREASI"}, {"CASCO", "BOTAS", "RADIO"}},
        {"ALM", {"DESPEN", "ALIMEN"}, {"BOTAS", "GUANTE"}},
        {"MAN", {"DESPEN"}, {"CASCO", "BOTAS", "GOGLES", "GUANTE"}},
        {"NOM", {"DESPEN"}, {}},
        {"GER", {"COMPEN", "DESPEN"}, {"RADIO"}},
    };
    for (const auto &d : detalles) {
        int folio = 0;
        for (const char *percepcion : d.percepciones) {
            sqlExec(base,
                    QStringLiteral("INSERT INTO PTOFIJAS (PU_CODIGO, PF_FOLIO, PF_CODIGO) VALUES (?, ?, ?)"),
                    {texto(d.puesto), ++folio, texto(percepcion)});
        }
        for (const char *herramienta : d.herramientas) {
            sqlExec(base, QStringLiteral("INSERT INTO PTOTOOLS (PU_CODIGO, TO_CODIGO) VALUES (?, ?)"),
                    {texto(d.puesto), texto(herramienta)});
        }
    }
    sqlExec(base,
            QStringLiteral(
                "UPDATE RPATRON SET RS_CODIGO = 'BAJIO', TB_MODULO = 1, TB_CLASE = 3, TB_FRACC = 351, "
                "TB_CALLE = ?, TB_NUMEXT = '1520', TB_COLONIA = ?, TB_CIUDAD = ?, TB_ENTIDAD = 'GTO', "
                "TB_CODPOST = '37500', TB_PLANPER = 'S', TB_PLANPRE = 'S', TB_TEL = '477 712 3400', "
                "TB_EMAIL = 'imss@bajio.example', TB_SIEM = 'SIEM-11-2043', TB_PLANFOL = 'DC2-2026-0417' "
                "WHERE TB_CODIGO = '1'"),
            {texto("Blvd. Adolfo López Mateos"), texto("Jardines del Moral"), texto("León")});
    // The positions' defaults and places in the plant's chart.
    for (const auto &[puesto, patron, subcuenta] :
         {std::tuple{"OPE", "1", "5101-001"}, std::tuple{"SUP", "1", "5101-002"},
          std::tuple{"GER", "1", "6101-001"}, std::tuple{"ALM", "2", "5102-001"}}) {
        sqlExec(base,
                QStringLiteral(
                    "UPDATE PUESTO SET PU_PATRON = ?, PU_SUB_CTA = ?, PU_ZONA_GE = 'A' WHERE PU_CODIGO = ?"),
                {texto(patron), texto(subcuenta), texto(puesto)});
    }
    // Every position's classification, English name and benefits table ("2" for management);
    // those without one above get their sub-account.
    for (const auto &[puesto, clasificacion, ingles, tabla, subcuenta] :
         {std::tuple{"GER", "A", "Plant manager", "2", ""},
          std::tuple{"SUP", "B", "Line supervisor", "2", ""},
          std::tuple{"NOM", "B", "Payroll analyst", "1", "6102-001"},
          std::tuple{"MAN", "C", "Maintenance technician", "1", "5103-001"},
          std::tuple{"AUX", "C", "Administrative assistant", "1", "6102-002"},
          std::tuple{"OPE", "D", "Production operator", "1", ""},
          std::tuple{"ALM", "D", "Warehouse clerk", "1", ""},
          std::tuple{"CHO", "D", "Delivery driver", "1", "5104-001"}}) {
        sqlExec(
            base,
            QStringLiteral("UPDATE PUESTO SET PU_CLASIFI = ?, PU_INGLES = ?, PU_TABLASS = ?, "
                           "PU_SUB_CTA = COALESCE(NULLIF(?, ''), PU_SUB_CTA), PU_CONTRAT = 'I', "
                           "PU_TURNO = CASE WHEN PU_CODIGO IN ('OPE', 'ALM', 'MAN', 'CHO', 'SUP') THEN 'MAT' "
                           "ELSE 'MIX' END WHERE PU_CODIGO = ?"),
            {texto(clasificacion), texto(ingles), texto(tabla), texto(subcuenta), texto(puesto)});
    }
    sqlExec(
        base,
        QStringLiteral("UPDATE RPATRON SET RS_CODIGO = 'NORTE', TB_MODULO = 2, TB_CLASE = 2, TB_FRACC = 869, "
                       "TB_CALLE = ?, TB_NUMEXT = '233', TB_COLONIA = 'Centro', TB_CIUDAD = 'Monterrey', "
                       "TB_ENTIDAD = 'NL', TB_CODPOST = '64000' WHERE TB_CODIGO = '2'"),
        {texto("Av. Constitución")});
    // The premium that the yearly declaration fixes applies from March, with the figures it came
    // from: the minimum premium (M), the days subsidised (S), the permanent disability
    // percentages (I), the deaths (D), the average workers exposed (N) and the factor (F).
    const struct
    {
        double prima;
        double m;
        double s;
        double i;
        double d;
        double n;
        double f;
    } primas[] = {
        {2.59840, 0.5, 412, 0.35, 0, 388, 2.3}, {2.49840, 0.5, 366, 0.25, 0, 395, 2.3},
        {2.39840, 0.5, 301, 0.20, 0, 402, 2.3}, {2.47515, 0.5, 355, 0.30, 0, 410, 2.3},
        {2.37515, 0.5, 280, 0.15, 0, 417, 2.3},
    };
    double anterior = 0;
    for (int k = 0; k < int(std::size(primas)); ++k) {
        const auto &p = primas[std::size_t(k)];
        const QDate desde(year - int(std::size(primas)) + 1 + k, 3, 1);
        sqlExec(
            base,
            QStringLiteral("INSERT INTO PRIESGO (TB_CODIGO, RT_FECHA, RT_PRIMA, RT_PTANT, RT_M, RT_S, RT_I, "
                           "RT_D, RT_N, RT_F) VALUES ('1', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {desde, p.prima, anterior, p.m, p.s, p.i, p.d, p.n, p.f});
        anterior = p.prima;
    }
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO PRIESGO (TB_CODIGO, RT_FECHA, RT_PRIMA, RT_PTANT) VALUES ('2', ?, 1.13065, 0)"),
            {QDate(year, 3, 1)});
    transaction.commit();
}

} // namespace cardo
