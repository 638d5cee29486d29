#include "appserver/recursos/demo_personales.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QHash>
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
    QString puesto;
};

// A plaza of the demo's org chart. The holder is an index into the first active employees, or
// kPuesto: the next active employee of the plaza's job who holds no plaza yet (vacant when none is
// left), or kVacante.
struct DemoPerPlaza
{
    int folio;
    const char *nombre;
    const char *puesto;
    int reporta;
    int titular;
    int tipo; // 0 permanent, 1 temporary
    bool vencida;
};

constexpr int kVacante = -1;
constexpr int kPuesto = -2;

// Sixty plazas under the plant manager: two production lines, the plant's departments (production,
// maintenance, warehouse and distribution, administration, quality) with their staff, held and
// vacant plazas, temporary ones and one no longer valid.
const DemoPerPlaza kDemoPerPlazas[] = {
    {1, "Gerente de planta", "GER", 0, 0, 0, false},
    {2, "Supervisor de línea A", "SUP", 1, 1, 0, false},
    {3, "Supervisor de línea B", "SUP", 1, kVacante, 0, false},
    {4, "Operador de producción A1", "OPE", 2, 2, 0, false},
    {5, "Operador de producción A2", "OPE", 2, kVacante, 0, false},
    {6, "Operador de producción B1", "OPE", 3, kVacante, 1, false},
    {7, "Almacenista", "ALM", 1, 3, 0, false},
    {8, "Auxiliar de oficina temporal", "AUX", 1, kVacante, 1, true},
    {9, "Jefe de producción", "SUP", 1, kPuesto, 0, false},
    {10, "Supervisor de ensamble", "SUP", 9, kPuesto, 0, false},
    {11, "Supervisor de pintura", "SUP", 9, kVacante, 0, false},
    {12, "Operador de ensamble 1", "OPE", 10, kPuesto, 0, false},
    {13, "Operador de ensamble 2", "OPE", 10, kPuesto, 0, false},
    {14, "Operador de ensamble 3", "OPE", 10, kPuesto, 0, false},
    {15, "Operador de ensamble 4", "OPE", 10, kVacante, 0, false},
    {16, "Operador de ensamble 5", "OPE", 10, kVacante, 1, false},
    {17, "Operador de pintura 1", "OPE", 11, kPuesto, 0, false},
    {18, "Operador de pintura 2", "OPE", 11, kPuesto, 0, false},
    {19, "Operador de pintura 3", "OPE", 11, kVacante, 0, false},
    {20, "Operador de pintura 4", "OPE", 11, kVacante, 1, false},
    {21, "Operador de producción A3", "OPE", 2, kPuesto, 0, false},
    {22, "Operador de producción A4", "OPE", 2, kVacante, 0, false},
    {23, "Operador de producción B2", "OPE", 3, kPuesto, 0, false},
    {24, "Operador de producción B3", "OPE", 3, kVacante, 1, false},
    {25, "Jefe de mantenimiento", "MAN", 1, kPuesto, 0, false},
    {26, "Técnico electricista", "MAN", 25, kPuesto, 0, false},
    {27, "Técnico mecánico", "MAN", 25, kPuesto, 0, false},
    {28, "Técnico de refrigeración", "MAN", 25, kPuesto, 0, false},
    {29, "Técnico de turno nocturno", "MAN", 25, kVacante, 0, false},
    {30, "Ayudante de mantenimiento", "MAN", 25, kVacante, 1, false},
    {31, "Jefe de almacén", "ALM", 7, kPuesto, 0, false},
    {32, "Almacenista de materias primas", "ALM", 31, kPuesto, 0, false},
    {33, "Almacenista de producto final", "ALM", 31, kPuesto, 0, false},
    {34, "Almacenista de refacciones", "ALM", 31, kPuesto, 0, false},
    {35, "Montacarguista", "ALM", 31, kVacante, 0, false},
    {36, "Auxiliar de inventarios", "ALM", 31, kVacante, 1, false},
    {37, "Coordinador de tráfico", "CHO", 1, kPuesto, 0, false},
    {38, "Chofer de ruta Norte", "CHO", 37, kPuesto, 0, false},
    {39, "Chofer de ruta Sur", "CHO", 37, kPuesto, 0, false},
    {40, "Chofer de ruta Centro", "CHO", 37, kPuesto, 0, false},
    {41, "Chofer de ruta Oriente", "CHO", 37, kPuesto, 0, false},
    {42, "Chofer de ruta Poniente", "CHO", 37, kVacante, 0, false},
    {43, "Chofer foráneo", "CHO", 37, kVacante, 1, false},
    {44, "Coordinador administrativo", "AUX", 1, kPuesto, 0, false},
    {45, "Auxiliar de nóminas", "AUX", 44, kPuesto, 0, false},
    {46, "Auxiliar de contabilidad", "AUX", 44, kPuesto, 0, false},
    {47, "Auxiliar de compras", "AUX", 44, kPuesto, 0, false},
    {48, "Auxiliar de recursos humanos", "AUX", 44, kPuesto, 0, false},
    {49, "Recepcionista", "AUX", 44, kVacante, 0, false},
    {50, "Auxiliar de facturación", "AUX", 44, kVacante, 0, false},
    {51, "Auxiliar de cobranza", "AUX", 44, kVacante, 1, false},
    {52, "Jefe de calidad", "SUP", 1, kPuesto, 0, false},
    {53, "Inspector de ensamble", "OPE", 52, kPuesto, 0, false},
    {54, "Inspector de pintura", "OPE", 52, kVacante, 0, false},
    {55, "Inspector de materiales", "OPE", 52, kVacante, 0, false},
    {56, "Analista de laboratorio", "OPE", 52, kVacante, 1, false},
    {57, "Jefe de seguridad e higiene", "MAN", 1, kVacante, 0, false},
    {58, "Brigadista de seguridad", "MAN", 57, kVacante, 1, false},
    {59, "Auxiliar de embarques", "ALM", 7, kVacante, 0, false},
    {60, "Auxiliar de almacén", "ALM", 7, kVacante, 1, false},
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
    QSqlQuery q = sqlExec(
        base, QStringLiteral("SELECT CB_CODIGO, COALESCE(CB_CLASIFI, ''), COALESCE(CB_TURNO, ''), "
                             "COALESCE(CB_PATRON, ''), COALESCE(CB_NIVEL1, ''), COALESCE(CB_PUESTO, '') "
                             "FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    while (q.next()) {
        activos.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    }
    constexpr std::size_t kNombrados = 4; // the holders the table names by index
    if (activos.size() < kNombrados) {
        return;
    }
    std::vector<bool> ocupado(activos.size(), false);
    // The next active employee of a job who holds no plaza yet; nullptr when none is left.
    const auto delPuesto = [&](const QString &puesto) -> const DemoPerEmpleado * {
        for (std::size_t i = kNombrados; i < activos.size(); ++i) {
            if (!ocupado[i] && activos[i].puesto == puesto) {
                ocupado[i] = true;
                return &activos[i];
            }
        }
        return nullptr;
    };
    SqlTransaction transaction(base);
    const QDate inicio(year - 2, 1, 1);
    QHash<int, DemoPerEmpleado> condiciones; // by folio, for the vacant plazas below each one
    for (const DemoPerPlaza &p : kDemoPerPlazas) {
        const QString puesto = QString::fromLatin1(p.puesto);
        const DemoPerEmpleado *titular = nullptr;
        if (p.titular >= 0) {
            titular = &activos[std::size_t(p.titular)];
            ocupado[std::size_t(p.titular)] = true;
        } else if (p.titular == kPuesto) {
            titular = delPuesto(puesto);
        }
        // A vacant plaza takes the conditions of the plaza it reports to.
        const DemoPerEmpleado e = titular != nullptr                ? *titular
                                  : condiciones.contains(p.reporta) ? condiciones.value(p.reporta)
                                                                    : activos.front();
        condiciones.insert(p.folio, e);
        const int numero = titular != nullptr ? titular->numero : 0;
        const QDate fin = p.vencida ? QDate(year - 1, 12, 31) : QDate(1899, 12, 30);
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO PLAZA (PL_FOLIO, PL_ORDEN, PL_NOMBRE, PU_CODIGO, CB_CODIGO, PL_REPORTA, "
                    "PL_TIREP, PL_TIPO, PL_ZONA_GE, PL_FEC_INI, PL_FEC_FIN, PL_CLASIFI, PL_TURNO, "
                    "PL_PATRON, PL_NIVEL1, PL_TABULA) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'A', ?, ?, ?, ?, ?, "
                    "?, 'S')"),
                {p.folio, p.folio, QString::fromUtf8(p.nombre), puesto, numero, p.reporta, p.tipo, inicio,
                 fin, e.clasifi, e.turno, e.patron, e.nivel1});
        if (numero > 0) {
            // The holder's record follows the kardex, which carries the plaza.
            sqlExec(base, QStringLiteral("UPDATE KARDEX SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, numero});
            sqlExec(base, QStringLiteral("UPDATE EMPLEADO SET CB_PLAZA = ? WHERE CB_CODIGO = ?"),
                    {p.folio, numero});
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
