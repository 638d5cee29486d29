#include "appserver/nomina/demo_escenarios.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QVariant>

namespace cardo {

namespace {

struct DemoSimEvento
{
    int empleado; // 0: the test case names no employee
    const char *descripcion;
    const char *comentario;
    int tipo;
    int subTipo;
    int diaInicio;
    int diaFin;
    int horas;
    const char *incidencia;
    const char *motivo;
    const char *entra;
    const char *sale;
};

const DemoSimEvento kDemoSimEventos[] = {
    {1, "Checadas de la planta", "Asistencia completa del trimestre", 0, 0, 0, 0, 0, "", "", "S", "S"},
    {2, "Tiempo extra de cierre", "Tres horas extra diarias en el cierre de enero", 1, 0, 24, 30, 3, "", "",
     "S", "S"},
    {3, "Retardos de febrero", "Una hora de retardo por semana", 2, 0, 31, 58, 1, "", "", "S", "S"},
    {8, "Faltas en marzo", "Dos días sin presentarse", 3, 0, 60, 61, 0, "FI", "", "N", "N"},
    {1, "Permiso con goce", "Trámite de escrituras", 4, 0, 45, 47, 0, "PCG", "", "N", "N"},
    {2, "Incapacidad por enfermedad", "Infección respiratoria", 5, 0, 15, 21, 0, "INC", "", "N", "N"},
    {3, "Vacaciones de Semana Santa", "Periodo vacacional", 6, 0, 80, 85, 0, "", "", "N", "N"},
    {5, "Reingreso", "Regresa a la planta en marzo", 7, 0, 62, 62, 0, "", "", "N", "N"},
    {8, "Baja con liquidación", "Renuncia voluntaria", 8, 1, 75, 75, 0, "", "REN", "N", "N"},
};

} // namespace

void DemoEscenarios::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM ESCENARIO")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO ESCENARIO (EscenarioCodigo, EscenarioDesc, EscenarioYear, EscenarioMesIni, "
                "EscenarioMesFin) VALUES (?, ?, ?, 0, 2)"),
            {QString::fromLatin1(kEscenario), QString::fromUtf8("Presupuesto del primer trimestre"),
             QString::number(year)});
    int caso = 0;
    for (const DemoSimEvento &e : kDemoSimEventos) {
        ++caso;
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO CASO_PRUEBA (PruebaCasoID, EscenarioCodigo, PruebaDesc, PruebaComenta, "
                    "CB_CODIGO) VALUES (?, ?, ?, ?, ?)"),
                {caso, QString::fromLatin1(kEscenario), QString::fromUtf8(e.descripcion),
                 QString::fromUtf8(e.comentario), e.empleado});
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO EVENTO_CASO (EventoID, PruebaCasoID, EventoTipo, EventoSubTipo, "
                    "EventoDiaInicio, EventoDiaFin, EventoHoras, EventoIncidencia, EventoMotivo, "
                    "EventoCHEntra, EventoCHSalida, EventoCHSabado, EventoCHDomingo) VALUES (?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, 'N', 'N')"),
                {caso, caso, e.tipo, e.subTipo, e.diaInicio, e.diaFin, e.horas,
                 QString::fromLatin1(e.incidencia), QString::fromLatin1(e.motivo),
                 QString::fromLatin1(e.entra), QString::fromLatin1(e.sale)});
    }
    transaction.commit();
}

} // namespace cardo
