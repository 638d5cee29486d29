#include "appserver/catalogos/demo_parametros.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

struct ParametrosDemoFila
{
    const char *sql;
    std::initializer_list<const char *> valores;
};

} // namespace

void DemoParametros::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NOMPARAM")).toInt() > 0 ||
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM OTRASPER")).toInt() > 0) {
        return;
    }
    static const char *const kParametro =
        "INSERT INTO NOMPARAM (NP_FOLIO, NP_NOMBRE, NP_DESCRIP, NP_FORMULA, "
        "NP_TIPO, NP_ACTIVO) VALUES (?, ?, ?, ?, ?, ?)";
    static const char *const kPercepcion =
        "INSERT INTO OTRASPER (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_TIPO, TB_MONTO, TB_TASA, TB_IMSS, "
        "TB_ISPT, TB_TOPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const ParametrosDemoFila filas[] = {
        {kParametro, {"1", "SAL_DIARIO", "Salario diario", "CB_SALARIO", "1", "S"}},
        {kParametro, {"2", "SAL_INTEG", "Salario diario integrado", "CB_SAL_INT", "1", "S"}},
        {kParametro, {"3", "ANTIGUEDAD", "Años de antigüedad", "YEARS( CB_FEC_ANT, FECHA_FIN )", "2", "S"}},
        {kParametro,
         {"4", "PREMIO_ASIS", "Premio de asistencia sin faltas",
          "IF( NO_FALTAS = 0, CB_SALARIO * 0.10 * NO_DIAS, 0 )", "1", "S"}},
        {kParametro, {"5", "FEC_INGRESO", "Fecha de ingreso", "CB_FEC_ING", "3", "S"}},
        {kParametro, {"6", "CON_CREDITO", "Tiene crédito Infonavit", "CB_INFCRED <> ''", "0", "S"}},
        {kParametro, {"7", "DESPENSA_ANT", "Despensa del esquema anterior", "CB_SALARIO * 0.05", "1", "N"}},
        {kPercepcion, {"AYUTRA", "Ayuda de transporte", "Transport aid", "0", "350", "0", "1", "1", "0"}},
        {kPercepcion, {"DESPEN", "Vales de despensa", "Grocery vouchers", "1", "0", "10", "3", "0", "3200"}},
        {kPercepcion, {"PREASI", "Premio de asistencia", "Attendance bonus", "1", "0", "10", "2", "1", "0"}},
        {kPercepcion,
         {"COMPEN", "Compensación garantizada", "Guaranteed compensation", "0", "1200", "0", "1", "1", "0"}},
        {kPercepcion, {"ALIMEN", "Ayuda de alimentación", "Meal aid", "0", "480", "0", "0", "0", "0"}},
    };
    SqlTransaction transaction(base);
    for (const ParametrosDemoFila &f : filas) {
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
