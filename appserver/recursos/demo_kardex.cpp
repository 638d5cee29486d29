#include "appserver/recursos/demo_kardex.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/kardex_handlers.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

struct DemoMovimiento
{
    int empleado;
    int mes;
    int dia;
    const char *tipo;
    const char *comentario;
};

const DemoMovimiento kDemoMovimientos[] = {
    {2, 1, 16, "PRESTA", "Tabla de prestaciones de confianza"},
    {2, 2, 2, "TIPNOM", "Cambio a nómina quincenal"},
    {2, 2, 16, "MULTIP", "Reorganización del área de ventas"},
    {2, 3, 1, "EVENTO", "Evento de integración"},
    {3, 1, 17, "PRESTA", "Revisión de prestaciones"},
    {3, 2, 3, "TIPNOM", "Regreso a nómina semanal"},
    {3, 2, 17, "MULTIP", "Cambio de turno y área"},
    {3, 3, 2, "EVENTO", "Reconocimiento por antigüedad"},
};

const char *const kDemoKardexColumnas =
    "CB_SALARIO, CB_TABLASS, CB_ZONA_GE, CB_CLASIFI, CB_PUESTO, CB_TURNO, "
    "CB_CONTRAT, CB_PATRON, CB_NIVEL1, CB_NIVEL2, CB_NIVEL3, CB_NIVEL4, "
    "CB_NIVEL5, CB_NIVEL6, CB_NIVEL7, CB_NIVEL8, CB_NIVEL9, CB_FEC_ING, "
    "CB_FEC_ANT, CB_NOMINA";

} // namespace

void DemoKardex::llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    // The movements run from January to March: of this year once they have happened, else of the
    // year before.
    const int year = hoy.anioHasta(3, 2);
    const QSqlDatabase db = storage.empresa(codigo);
    if (sqlScalar(db, QStringLiteral(
                          "SELECT COUNT(*) FROM KARDEX WHERE CB_TIPO = 'PRESTA' AND CB_CODIGO IN (2, 3)"))
            .toInt() > 0) {
        return;
    }
    SqlTransaction transaction(db);
    for (const DemoMovimiento &m : kDemoMovimientos) {
        const QDate fecha(year, m.mes, m.dia);
        const QVariant ingreso = sqlScalar(
            db, QStringLiteral("SELECT CB_FEC_ING FROM EMPLEADO WHERE CB_CODIGO = ?"), {m.empleado});
        if (!ingreso.isValid() || ingreso.toDate() > fecha) {
            continue;
        }
        const QString columnas = QString::fromLatin1(kDemoKardexColumnas);
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_COMENTA, CB_GLOBAL, "
                    "CB_REINGRE, US_CODIGO, %1) SELECT CB_CODIGO, ?, ?, 5, ?, 'N', 'N', 1, %1 FROM "
                    "EMPLEADO WHERE CB_CODIGO = ?")
                    .arg(columnas),
                {fecha, QString::fromLatin1(m.tipo), QString::fromUtf8(m.comentario), m.empleado});
    }
    for (const int empleado : {2, 3}) {
        KardexHandlers::sincronizaEmpleado(db, empleado);
    }
    transaction.commit();
}

} // namespace cardo
