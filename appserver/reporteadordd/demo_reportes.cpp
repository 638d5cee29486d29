#include "appserver/reporteadordd/demo_reportes.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDateTime>
#include <QVariant>

namespace cardo {

namespace {

struct DemoReporte
{
    int codigo;
    const char *nombre;
    const char *titulo;
    int tipo;
    int entidad;
    const char *plantilla;
    const char *confidencial;
    int usuario;
    int mes; // of the last change, in the demo year
    int dia;
};

// Kinds: 0 listing, 1 form, 2 label, 5 quick print. Entities: 10 employees, 89 payroll-period
// balance.
const DemoReporte kDemoReportes[] = {
    {1, "Constancia de empleo", "Constancia de empleo", 1, 10, "CONSTANCIA.QR2", "N", 1, 1, 14},
    {2, "Carta de ingresos", "Carta de ingresos para trámite de crédito", 1, 10, "CONSTANCIA.QR2", "S", 1, 2,
     3},
    {3, "Constancia de antigüedad", "Constancia de antigüedad en la empresa", 1, 10, "CONSTANCIA.QR2", "N", 2,
     3, 21},
    {4, "Gafete de identificación", "Gafete de identificación", 2, 10, "ETIQUETA.QR2", "N", 1, 1, 9},
    {5, "Empleados activos", "Listado de empleados activos", 0, 10, "DEFAULT", "N", 1, 1, 20},
    {6, "Plantilla por departamento", "Plantilla de personal por departamento", 0, 10, "DEFAULT", "N", 2, 2,
     11},
    {7, "Sueldos por departamento", "Sueldos diarios por departamento", 0, 10, "DEFAULT", "S", 1, 2, 28},
    {8, "Listado de nómina", "Listado de nómina del periodo", 0, 89, "DEFAULT", "N", 1, 1, 16},
    {9, "Resumen de percepciones", "Resumen de percepciones y deducciones", 0, 89, "DEFAULT", "N", 2, 3, 2},
    {10, "Nómina con salarios", "Nómina del periodo con salarios integrados", 0, 89, "DEFAULT", "S", 1, 3, 5},
    {11, "Recibo de nómina (carta)", "Recibo de nómina en hoja carta", 5, 89, "LPT1", "N", 1, 1, 7},
    {12, "Recibo de nómina (media)", "Recibo de nómina en media hoja", 5, 89, "LPT1", "N", 2, 2, 19},
};

} // namespace

void DemoReportes::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoReporte &r : kDemoReportes) {
        const QDateTime fecha(QDate(year, r.mes, r.dia), QTime(9, 30 + r.codigo));
        sqlExec(base,
                QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, "
                               "RE_FECHA, US_CODIGO, RE_REPORTE, RE_CONFIDE, RE_CLASIFI) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.codigo, QString::fromUtf8(r.nombre), QString::fromUtf8(r.titulo), r.tipo, r.entidad, fecha,
                 r.usuario, QString::fromLatin1(r.plantilla), QString::fromLatin1(r.confidencial),
                 r.entidad == 10 ? 4 : 2});
    }
    transaction.commit();
}

} // namespace cardo
