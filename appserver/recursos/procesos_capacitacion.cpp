#include "appserver/recursos/procesos_capacitacion.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QSet>

#include <optional>

namespace cardo {

namespace {

constexpr int kPcCursoTomado = 9;
constexpr int kPcBorrarCursoTomado = 84;
constexpr int kPcCursoProgramado = 158;
constexpr int kPcCancelarProgramado = 159;

std::optional<QSet<int>> pcElegidos(const OleVariant &lista, const QString &operacion)
{
    if (!lista.isByteArray()) {
        return std::nullopt;
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
    if (codigo == nullptr) {
        throw Error(QStringLiteral("%1: la lista no trae el empleado").arg(operacion));
    }
    QSet<int> elegidos;
    for (filas.first(); !filas.eof(); filas.next()) {
        elegidos.insert(codigo->asInteger());
    }
    return elegidos;
}

QString pcTexto(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toString().trimmed();
}

QVariant pcFecha(const VelaParams &p, const char *nombre)
{
    const QDate fecha = fechaParametro(p, nombre);
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

} // namespace

QStringList ProcesosCapacitacion::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                         const OleVariant &parametros, const OleVariant &lista, int usuario,
                                         const QString &operacion)
{
    if (proceso != kPcCursoTomado && proceso != kPcBorrarCursoTomado && proceso != kPcCursoProgramado &&
        proceso != kPcCancelarProgramado) {
        return {};
    }
    const VelaParams p = parametrosProceso(parametros);
    const QString curso = pcTexto(p, proceso >= kPcCursoProgramado ? "CodigoCurso" : "Curso");
    if (curso.isEmpty()) {
        // The wizard never sends a run without its course; such a run is recorded and writes nothing.
        return {QString::fromUtf8("Empleados aplicados: 0 (sin curso)")};
    }
    const QSqlDatabase db = storage.empresa(empresa);
    const std::optional<QSet<int>> elegidos = pcElegidos(lista, operacion);
    SqlTransaction transaction(db);
    const auto filas = ListasProcesosRecursos::filas(db, proceso, parametros, operacion);
    QStringList log;
    int aplicados = 0;
    for (const auto &fila : filas.value_or(std::vector<QHash<QString, QVariant>>())) {
        const int empleado = fila.value(QStringLiteral("CB_CODIGO")).toInt();
        if (elegidos && !elegidos->contains(empleado)) {
            continue;
        }
        switch (proceso) {
        case kPcCursoTomado: {
            const QVariant inicio = pcFecha(p, "Inicio");
            if (sqlScalar(db,
                          QStringLiteral("SELECT 1 FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND "
                                         "KC_FEC_TOM = ?"),
                          {empleado, curso, inicio})
                    .isValid()) {
                log << QString::fromUtf8("Empleado %1 no aplicado: ya tiene el curso %2 en esa fecha")
                           .arg(empleado)
                           .arg(curso);
                continue;
            }
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_FEC_FIN, KC_HORAS, "
                        "KC_EVALUA, KC_REVISIO, KC_EST, MA_CODIGO, SE_FOLIO, CB_PUESTO, CB_TURNO, "
                        "CB_CLASIFI, US_CODIGO, KC_GLOBAL) SELECT E.CB_CODIGO, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "0, E.CB_PUESTO, E.CB_TURNO, E.CB_CLASIFI, ?, 'S' FROM EMPLEADO E WHERE "
                        "E.CB_CODIGO = ?"),
                    {curso, inicio, pcFecha(p, "Final"), valorParametro(p, "Horas").toDouble(),
                     valorParametro(p, "Evaluacion").toDouble(), pcTexto(p, "Revision"),
                     pcTexto(p, "Establec"), pcTexto(p, "Maestro"), usuario, empleado});
            break;
        }
        case kPcBorrarCursoTomado: {
            const QString maestro = pcTexto(p, "Maestro");
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND KC_GLOBAL = 'S' "
                        "AND KC_FEC_TOM >= ? AND KC_FEC_TOM <= ? AND (? = '' OR MA_CODIGO = ?)"),
                    {empleado, curso, pcFecha(p, "Inicio"), pcFecha(p, "Final"), maestro, maestro});
            break;
        }
        case kPcCursoProgramado: {
            if (sqlScalar(db, QStringLiteral("SELECT 1 FROM EMP_PROG WHERE CB_CODIGO = ? AND CU_CODIGO = ?"),
                          {empleado, curso})
                    .isValid()) {
                log << QString::fromUtf8("Empleado %1 no aplicado: ya tiene programado el curso %2")
                           .arg(empleado)
                           .arg(curso);
                continue;
            }
            sqlExec(
                db,
                QStringLiteral("INSERT INTO EMP_PROG (CB_CODIGO, CU_CODIGO, EP_PORDIAS, EP_DIAS, EP_FECHA, "
                               "EP_OPCIONA, EP_GLOBAL) VALUES (?, ?, 'N', 0, ?, ?, 'S')"),
                {empleado, curso, pcFecha(p, "dFecha"),
                 pcTexto(p, "chbOpcional") == QLatin1String("S") ? QStringLiteral("S")
                                                                 : QStringLiteral("N")});
            break;
        }
        default:
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM EMP_PROG WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND EP_GLOBAL = 'S'"),
                    {empleado, curso});
            break;
        }
        ++aplicados;
    }
    transaction.commit();
    log.prepend(QString::fromUtf8("Empleados aplicados: %1").arg(aplicados));
    return log;
}

} // namespace cardo
