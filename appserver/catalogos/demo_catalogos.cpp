#include "appserver/catalogos/demo_catalogos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

struct DemoCatalogosFila
{
    const char *sql;
    std::initializer_list<const char *> valores;
};

} // namespace

void DemoCatalogos::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt() > 0) {
        return;
    }
    static const char *const kConcepto =
        "INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO) VALUES (?, ?, ?, ?)";
    static const char *const kTipoSat = "INSERT INTO TIPO_SAT (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_SAT_CLA, "
                                        "TB_SAT_NUM, TB_ACTIVO) VALUES (?, ?, ?, ?, ?, 'S')";
    static const char *const kTabla = "INSERT INTO TABLA_AMORT (AT_CODIGO, AT_DESCRIP, AT_INGLES, AT_NUMERO, "
                                      "AT_ACTIVO) VALUES (?, ?, ?, ?, ?)";
    static const char *const kCosto =
        "INSERT INTO COSTO_AMORT (AT_CODIGO, AC_EDADINI, AC_EDADFIN, AC_CHOMBRE, "
        "AC_CMUJER) VALUES (?, ?, ?, ?, ?)";
    static const char *const kTool =
        "INSERT INTO TOOL (TO_CODIGO, TO_DESCRIP, TO_INGLES, TO_COSTO, TO_VAL_REP, "
        "TO_VAL_BAJ, TO_VIDA, TO_DESCTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    const DemoCatalogosFila filas[] = {
        {kConcepto, {"1", "Sueldo", "S", "1"}},
        {kConcepto, {"2", "Horas extras dobles", "S", "1"}},
        {kConcepto, {"3", "Horas extras triples", "S", "1"}},
        {kConcepto, {"5", "Prima vacacional", "S", "1"}},
        {kConcepto, {"6", "Aguinaldo", "S", "1"}},
        {kConcepto, {"10", "Premio de puntualidad", "S", "1"}},
        {kConcepto, {"11", "Premio de asistencia", "S", "1"}},
        {kConcepto, {"12", "Bono de productividad", "N", "1"}},
        {kConcepto, {"51", "ISPT", "S", "2"}},
        {kConcepto, {"52", "Cuota IMSS obrera", "S", "2"}},
        {kConcepto, {"60", "Aportación fondo de ahorro", "S", "2"}},
        {kConcepto, {"61", "Aportación empresa fondo", "S", "1"}},
        {kConcepto, {"62", "Aportación caja de ahorro", "S", "2"}},
        {kConcepto, {"63", "Rendimiento caja de ahorro", "S", "1"}},
        {kConcepto, {"64", "Ahorro voluntario", "S", "2"}},
        {kConcepto, {"65", "Ahorro navideño", "N", "2"}},
        {kConcepto, {"70", "Abono préstamo personal", "S", "2"}},
        {kConcepto, {"71", "Interés préstamo personal", "S", "2"}},
        {kConcepto, {"72", "Abono crédito Fonacot", "S", "2"}},
        {kConcepto, {"73", "Interés crédito Fonacot", "S", "2"}},
        {kConcepto, {"74", "Abono préstamo de auto", "S", "2"}},
        {kConcepto, {"1000", "Total de percepciones", "S", "4"}},
        {kConcepto, {"1001", "Total de deducciones", "S", "4"}},
        {kConcepto, {"1002", "Neto a pagar", "S", "4"}},
        {kTipoSat, {"001", "Sueldos, Salarios Rayas y Jornales", "Salaries and wages", "1", "1"}},
        {kTipoSat, {"002", "Gratificación Anual (Aguinaldo)", "Christmas bonus", "1", "2"}},
        {kTipoSat, {"019", "Horas extra", "Overtime", "1", "19"}},
        {kTipoSat, {"D001", "Seguridad social", "Social security", "2", "1"}},
        {kTipoSat, {"D002", "ISR", "Income tax", "2", "2"}},
        {kTipoSat, {"D004", "Otros", "Other deductions", "2", "4"}},
        {kTipoSat, {"O002", "Subsidio para el empleo", "Employment subsidy", "4", "2"}},
        {kTabla, {"BASICA", "Plan básico 2027", "Basic plan", "1", "S"}},
        {kTabla, {"EJECUT", "Plan ejecutivo 2027", "Executive plan", "2", "S"}},
        {kCosto, {"BASICA", "0", "17", "4850", "4850"}},
        {kCosto, {"BASICA", "18", "40", "7200", "8900"}},
        {kCosto, {"BASICA", "41", "64", "13400", "14100"}},
        {kCosto, {"BASICA", "65", "99", "29800", "27600"}},
        {kCosto, {"EJECUT", "0", "29", "9600", "11200"}},
        {kCosto, {"EJECUT", "30", "54", "15800", "17300"}},
        {kCosto, {"EJECUT", "55", "99", "38500", "36200"}},
        {kTool, {"CASCO", "Casco de seguridad", "Hard hat", "185", "210", "40", "365", "2"}},
        {kTool, {"BOTAS", "Botas con casquillo", "Safety boots", "890", "950", "150", "180", "2"}},
        {kTool, {"GOGLES", "Lentes de seguridad", "Safety goggles", "95", "110", "0", "0", "0"}},
        {kTool, {"GUANTE", "Guantes de carnaza", "Leather gloves", "65", "70", "0", "30", "3"}},
        {kTool, {"RADIO", "Radio portátil", "Two-way radio", "2450", "2800", "600", "730", "1"}},
    };
    SqlTransaction transaction(base);
    for (const DemoCatalogosFila &f : filas) {
        QSqlQuery query = sqlPrepare(base, QString::fromLatin1(f.sql));
        int posicion = 0;
        for (const char *v : f.valores) {
            query.bindValue(posicion++, QString::fromUtf8(v));
        }
        sqlRun(query);
    }
    transaction.commit();
}

} // namespace cardo
