#include "appserver/recursos/demo_personales.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace cardo {

namespace {

// The conditions of one active employee, which the plazas they hold copy.
struct DemoPerEmpleado
{
    int numero = 0;
    QString clasifi;
    QString turno;
    QString patron;
    QString nivel1;
};

struct DemoPerPlaza
{
    int folio;
    const char *nombre;
    const char *puesto;
    int reporta;
    int titular; // index into the active employees; -1: vacant
    int tipo;    // 0 permanent, 1 temporary
    bool vencida;
};

const DemoPerPlaza kDemoPerPlazas[] = {
    {1, "Gerente de planta", "GER", 0, 0, 0, false},
    {2, "Supervisor de línea A", "SUP", 1, 1, 0, false},
    {3, "Supervisor de línea B", "SUP", 1, -1, 0, false},
    {4, "Operador de producción A1", "OPE", 2, 2, 0, false},
    {5, "Operador de producción A2", "OPE", 2, -1, 0, false},
    {6, "Operador de producción B1", "OPE", 3, -1, 1, false},
    {7, "Almacenista", "ALM", 1, 3, 0, false},
    {8, "Auxiliar de oficina temporal", "AUX", 1, -1, 1, true},
};

struct DemoPerPariente
{
    int empleado; // index into the active employees
    int relacion;
    int folio;
    const char *nombres;
    const char *paterno;
    const char *materno;
    const char *sexo;
    int anio;
    int mes;
    int dia;
    bool beneficiario;
    double porcentaje;
};

const DemoPerPariente kDemoPerParientes[] = {
    {0, 4, 1, "María José", "Ibáñez", "Ocaña", "F", 1978, 4, 12, true, 60},
    {0, 3, 1, "Iñaki", "Sánchez", "Ibáñez", "M", 2006, 9, 3, true, 40},
    {0, 2, 1, "Ramona", "Núñez", "Peña", "F", 1951, 1, 30, false, 0},
    {1, 4, 1, "José Ángel", "Martínez", "Muñoz", "M", 1983, 11, 21, true, 100},
    {2, 1, 1, "Jesús", "Gómez", "Avendaño", "M", 1949, 6, 8, false, 0},
};

} // namespace

void DemoPersonales::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT 1 FROM PLAZA")).isValid() ||
        sqlScalar(base, QStringLiteral("SELECT 1 FROM PARIENTE")).isValid()) {
        return;
    }
    std::vector<DemoPerEmpleado> activos;
    QSqlQuery q =
        sqlExec(base, QStringLiteral("SELECT CB_CODIGO, COALESCE(CB_CLASIFI, ''), COALESCE(CB_TURNO, ''), "
                                     "COALESCE(CB_PATRON, ''), COALESCE(CB_NIVEL1, '') FROM EMPLEADO "
                                     "WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    while (q.next() && activos.size() < 4) {
        activos.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString()});
    }
    if (activos.size() < 4) {
        return;
    }
    SqlTransaction transaction(base);
    const QDate inicio(year - 2, 1, 1);
    for (const DemoPerPlaza &p : kDemoPerPlazas) {
        // A vacant plaza takes the conditions of the plaza it reports to.
        const DemoPerEmpleado &e = activos[std::size_t(p.titular >= 0 ? p.titular : 0)];
        const int titular = p.titular >= 0 ? e.numero : 0;
        const QDate fin = p.vencida ? QDate(year - 1, 12, 31) : QDate(1899, 12, 30);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PLAZA (PL_FOLIO, PL_ORDEN, PL_NOMBRE, PU_CODIGO, CB_CODIGO, PL_REPORTA, "
                    "PL_TIREP, PL_TIPO, PL_ZONA_GE, PL_FEC_INI, PL_FEC_FIN, PL_CLASIFI, PL_TURNO, "
                    "PL_PATRON, PL_NIVEL1, PL_TABULA) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'A', ?, ?, ?, ?, ?, "
                    "?, 'S')"),
                {p.folio, p.folio, QString::fromUtf8(p.nombre), QString::fromLatin1(p.puesto), titular,
                 p.reporta, p.tipo, inicio, fin, e.clasifi, e.turno, e.patron, e.nivel1});
        if (titular > 0) {
            // The holder's record follows the kardex, which carries the plaza.
            sqlExec(base, QStringLiteral("UPDATE KARDEX SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, titular});
            sqlExec(base, QStringLiteral("UPDATE EMPLEADO SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, titular});
        }
    }
    sqlExec(base,
            QStringLiteral("UPDATE PLAZA SET PL_SALARIO = COALESCE((SELECT C.TB_SALARIO FROM CLASIFI C WHERE "
                           "C.TB_CODIGO = PLAZA.PL_CLASIFI), 0)"));
    for (const DemoPerPariente &p : kDemoPerParientes) {
        const QString nombres = QString::fromUtf8(p.nombres);
        const QString paterno = QString::fromUtf8(p.paterno);
        const QString materno = QString::fromUtf8(p.materno);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PARIENTE (CB_CODIGO, PA_RELACIO, PA_FOLIO, PA_NOMBRES, PA_APE_PAT, "
                    "PA_APE_MAT, PA_NOMBRE, PA_SEXO, PA_FEC_NAC, PA_BENEFIC, PA_PORCENT) VALUES (?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?)"),
                {activos[std::size_t(p.empleado)].numero, p.relacion, p.folio, nombres, paterno, materno,
                 nombres + QLatin1Char(' ') + paterno + QLatin1Char(' ') + materno,
                 QString::fromLatin1(p.sexo), QDate(p.anio, p.mes, p.dia),
                 p.beneficiario ? QStringLiteral("S") : QStringLiteral("N"), p.porcentaje});
    }
    const int primero = activos.front().numero;
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO ANTESCUR (CB_CODIGO, AR_FOLIO, AR_FECHA, AR_CURSO, AR_LUGAR) VALUES (?, 1, ?, "
                "?, ?)"),
            {primero, QDate(year - 12, 3, 15), QString::fromUtf8("Seguridad e higiene industrial"),
             QString::fromUtf8("Centro de Capacitación de Monterrey")});
    sqlExec(base,
            QStringLiteral("INSERT INTO ANTESPTO (CB_CODIGO, AP_FOLIO, AP_FEC_INI, AP_FEC_FIN, AP_EMPRESA, "
                           "AP_PUESTO) VALUES (?, 1, ?, ?, ?, ?)"),
            {primero, QDate(year - 15, 2, 1), QDate(year - 11, 6, 30),
             QString::fromUtf8("Aceros del Norte, S.A. de C.V."), QString::fromUtf8("Jefe de turno")});
    const QByteArray contrato = QByteArray(
        "Contrato individual de trabajo por tiempo indeterminado.\r\nFirmado por ambas partes.\r\n");
    sqlExec(
        base,
        QStringLiteral("INSERT INTO DOCUMENTO (CB_CODIGO, DO_TIPO, DO_NOMBRE, DO_BLOB, DO_EXT, DO_OBSERVA) "
                       "VALUES (?, 'CONTRATO', ?, ?, 'TXT', ?)"),
        {primero, QString::fromUtf8("Contrato de trabajo"), contrato,
         QString::fromUtf8("Copia digital del contrato firmado")});
    transaction.commit();
}

} // namespace cardo
