#include "appserver/catalogos/demo_parametros.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QVariant>

namespace cardo {

void DemoParametros::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM NOMPARAM")).toInt() > 0 ||
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM OTRASPER")).toInt() > 0) {
        return;
    }
    const struct
    {
        int folio;
        const char *nombre;
        const char *descripcion;
        const char *formula;
        int tipo;
        const char *activo;
    } parametros[] = {
        {1, "SAL_DIARIO", "Salario diario", "CB_SALARIO", 1, "S"},
        {2, "SAL_INTEG", "Salario diario integrado", "CB_SAL_INT", 1, "S"},
        {3, "ANTIGUEDAD", "Años de antigüedad", "YEARS( CB_FEC_ANT, FECHA_FIN )", 2, "S"},
        {4, "PREMIO_ASIS", "Premio de asistencia sin faltas",
         "IF( NO_FALTAS = 0, CB_SALARIO * 0.10 * NO_DIAS, 0 )", 1, "S"},
        {5, "FEC_INGRESO", "Fecha de ingreso", "CB_FEC_ING", 3, "S"},
        {6, "CON_CREDITO", "Tiene crédito Infonavit", "CB_INFCRED <> ''", 0, "S"},
        {7, "DESPENSA_ANT", "Despensa del esquema anterior", "CB_SALARIO * 0.05", 1, "N"},
    };
    const struct
    {
        const char *codigo;
        const char *elemento;
        const char *ingles;
        int tipo;
        double monto;
        double tasa;
        int imss;
        int ispt;
        double tope;
    } percepciones[] = {
        {"AYUTRA", "Ayuda de transporte", "Transport aid", 0, 350, 0, 1, 1, 0},
        {"DESPEN", "Vales de despensa", "Grocery vouchers", 1, 0, 10, 3, 0, 3200},
        {"PREASI", "Premio de asistencia", "Attendance bonus", 1, 0, 10, 2, 1, 0},
        {"COMPEN", "Compensación garantizada", "Guaranteed compensation", 0, 1200, 0, 1, 1, 0},
        {"ALIMEN", "Ayuda de alimentación", "Meal aid", 0, 480, 0, 0, 0, 0},
    };
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    SqlTransaction transaction(base);
    for (const auto &p : parametros) {
        sqlExec(base,
                QStringLiteral("INSERT INTO NOMPARAM (NP_FOLIO, NP_NOMBRE, NP_DESCRIP, NP_FORMULA, NP_TIPO, "
                               "NP_ACTIVO) VALUES (?, ?, ?, ?, ?, ?)"),
                {p.folio, texto(p.nombre), texto(p.descripcion), texto(p.formula), p.tipo, texto(p.activo)});
    }
    for (const auto &o : percepciones) {
        sqlExec(base,
                QStringLiteral("INSERT INTO OTRASPER (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_TIPO, TB_MONTO, "
                               "TB_TASA, TB_IMSS, TB_ISPT, TB_TOPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {texto(o.codigo), texto(o.elemento), texto(o.ingles), o.tipo, o.monto, o.tasa, o.imss, o.ispt,
                 o.tope});
    }
    // The classifications' fixed perceptions and accounting sub-accounts.
    for (const auto &[clasificacion, op1, op2, op3, subcuenta] :
         {std::tuple{"A", "COMPEN", "AYUTRA", "", "6100-010"},
          std::tuple{"B", "AYUTRA", "PREASI", "", "6100-020"},
          std::tuple{"C", "AYUTRA", "PREASI", "ALIMEN", "5100-030"},
          std::tuple{"D", "PREASI", "ALIMEN", "DESPEN", "5100-040"}}) {
        sqlExec(base,
                QStringLiteral(
                    "UPDATE CLASIFI SET TB_OP1 = ?, TB_OP2 = ?, TB_OP3 = NULLIF(?, ''), TB_SUB_CTA = ? "
                    "WHERE TB_CODIGO = ?"),
                {texto(op1), texto(op2), texto(op3), texto(subcuenta), texto(clasificacion)});
    }
    // The contract types' SAT classes.
    for (const auto &[contrato, sat] : {std::pair{"I", "01"}, std::pair{"P", "05"}, std::pair{"D", "03"}}) {
        sqlExec(base, QStringLiteral("UPDATE CONTRATO SET TB_SAT_CON = ? WHERE TB_CODIGO = ?"),
                {texto(sat), texto(contrato)});
    }
    transaction.commit();
}

} // namespace cardo
