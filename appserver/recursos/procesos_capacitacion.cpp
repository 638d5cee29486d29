#include "appserver/recursos/procesos_capacitacion.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace cardo {

namespace {

constexpr int kPcCursoTomado = 9;
constexpr int kPcBorrarCursoTomado = 84;
constexpr int kPcCursoProgramado = 158;
constexpr int kPcCancelarProgramado = 159;
constexpr int kPcFoliarStps = 162;
constexpr int kPcReiniciarStps = 179;
constexpr int kPcRevisarStps = 178;
constexpr int kPcImportarCursos = 98;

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

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString pcCsv(const QString &texto)
{
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r')) {
        return texto;
    }
    return u'"' + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// Numbers the course records of the period of the employees kept (process 162, or 179 with
// "ReinicioFolio"); the log lines.
QStringList pcFolia(const QSqlDatabase &db, const VelaParams &p, const std::optional<QSet<int>> &elegidos,
                    const std::vector<QHash<QString, QVariant>> &filas)
{
    QSet<int> empleados;
    for (const auto &fila : filas) {
        const int empleado = fila.value(QStringLiteral("CB_CODIGO")).toInt();
        if (!elegidos || elegidos->contains(empleado)) {
            empleados.insert(empleado);
        }
    }
    const bool reinicio = valorParametro(p, "ReinicioFolio").toBool();
    int folio = std::max(valorParametro(p, "FolioInicial").toInt(), 1);
    if (!reinicio) {
        folio = std::max(
            folio,
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(KC_FOLIO), 0) FROM KARCURSO")).toInt() + 1);
    }
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral("SELECT CB_CODIGO, CU_CODIGO, KC_FEC_TOM FROM KARCURSO WHERE KC_FEC_TOM >= ? AND "
                       "KC_FEC_TOM <= ?%1 ORDER BY KC_FEC_TOM, CB_CODIGO, CU_CODIGO")
            .arg(reinicio ? QString() : QStringLiteral(" AND COALESCE(KC_FOLIO, 0) = 0")),
        {fechaParametro(p, "FechaInicio"), fechaParametro(p, "FechaFin")});
    struct Registro
    {
        QVariant empleado;
        QVariant curso;
        QVariant fecha;
    };
    std::vector<Registro> registros;
    while (q.next()) {
        if (empleados.contains(q.value(0).toInt())) {
            registros.push_back({q.value(0), q.value(1), q.value(2)});
        }
    }
    const int primero = folio;
    for (const Registro &r : registros) {
        sqlExec(db,
                QStringLiteral("UPDATE KARCURSO SET KC_FOLIO = ? WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND "
                               "KC_FEC_TOM = ?"),
                {folio++, r.empleado, r.curso, r.fecha});
    }
    QStringList log{QString::fromUtf8("Capacitaciones foliadas: %1").arg(registros.size())};
    if (!registros.empty()) {
        log << QString::fromUtf8("Folios del %1 al %2").arg(primero).arg(folio - 1);
    }
    return log;
}

// One line of the import file as the list brings it.
struct PcLinea
{
    int renglon;
    QString texto;
};

// The lines of the import's list: "TEXTO" (else the first text column) and "RENGLON" (else the
// place in the list). A list that is no data packet or has no text column is refused.
std::vector<PcLinea> pcLineas(const OleVariant &lista, const QString &operacion)
{
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: no se recibió la lista de renglones del archivo").arg(operacion));
    }
    ClientDataSet filas;
    try {
        filas.setData(lista.toByteArray());
    } catch (const Error &error) {
        throw Error(
            QString::fromUtf8("%1: la lista de renglones no es válida: %2").arg(operacion, error.message()));
    }
    const Field *texto = filas.findField(QStringLiteral("TEXTO"));
    for (int i = 0; texto == nullptr && i < filas.fieldCount(); ++i) {
        if (filas.fieldAt(i).isTextField()) {
            texto = &filas.fieldAt(i);
        }
    }
    if (texto == nullptr) {
        throw Error(QString::fromUtf8("%1: la lista no trae el texto de los renglones").arg(operacion));
    }
    const Field *renglon = filas.findField(QStringLiteral("RENGLON"));
    std::vector<PcLinea> lineas;
    int numero = 0;
    for (filas.first(); !filas.eof(); filas.next()) {
        ++numero;
        lineas.push_back({renglon != nullptr && renglon->asInteger() > 0 ? renglon->asInteger() : numero,
                          texto->asString()});
    }
    return lineas;
}

// Applies one line of the import; the reason it was not applied, empty when it was.
QString pcImportaLinea(const QSqlDatabase &db, const QString &linea, int formato, int usuario)
{
    if (linea.trimmed().isEmpty()) {
        return QString::fromUtf8("renglón vacío");
    }
    QStringList campos;
    try {
        campos = ImportacionesServidor::campos(linea, formato, {9, 9, 10});
    } catch (const Error &error) {
        return error.message();
    }
    bool ok = false;
    const int empleado = campos.at(0).toInt(&ok);
    if (!ok || empleado <= 0) {
        return QString::fromUtf8("el número de empleado \"%1\" no es válido").arg(campos.at(0));
    }
    const int grupo = campos.at(1).toInt(&ok);
    if (!ok || grupo <= 0) {
        return QString::fromUtf8("el grupo \"%1\" no es válido").arg(campos.at(1));
    }
    double evaluacion = 0;
    if (!campos.at(2).isEmpty()) {
        evaluacion = campos.at(2).toDouble(&ok);
        if (!ok || !std::isfinite(evaluacion) || evaluacion < 0) {
            return QString::fromUtf8("la evaluación \"%1\" no es válida").arg(campos.at(2));
        }
    }
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado}).isValid()) {
        return QString::fromUtf8("el empleado %1 no existe").arg(empleado);
    }
    QSqlQuery sesion =
        sqlExec(db, QStringLiteral("SELECT CU_CODIGO, SE_FEC_INI FROM SESION WHERE SE_FOLIO = ?"), {grupo});
    if (!sesion.next()) {
        return QString::fromUtf8("el grupo %1 no existe").arg(grupo);
    }
    const QString curso = sesion.value(0).toString();
    if (sqlScalar(
            db,
            QStringLiteral("SELECT 1 FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND KC_FEC_TOM = ?"),
            {empleado, curso, sesion.value(1)})
            .isValid()) {
        return QString::fromUtf8("el empleado %1 ya tiene el curso %2 en esa fecha").arg(empleado).arg(curso);
    }
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_FEC_FIN, KC_HORAS, KC_EVALUA, "
                "KC_REVISIO, KC_EST, MA_CODIGO, SE_FOLIO, CB_PUESTO, CB_TURNO, CB_CLASIFI, US_CODIGO) "
                "SELECT E.CB_CODIGO, S.CU_CODIGO, S.SE_FEC_INI, S.SE_FEC_FIN, COALESCE(S.SE_HORAS, 0), ?, "
                "S.SE_REVISIO, S.SE_EST, S.MA_CODIGO, S.SE_FOLIO, E.CB_PUESTO, E.CB_TURNO, E.CB_CLASIFI, "
                "? FROM EMPLEADO E, SESION S WHERE E.CB_CODIGO = ? AND S.SE_FOLIO = ?"),
            {evaluacion, usuario, empleado, grupo});
    sqlExec(
        db,
        QStringLiteral("UPDATE SESION SET SE_APROBADO = (SELECT COUNT(*) FROM KARCURSO K WHERE K.SE_FOLIO = "
                       "SESION.SE_FOLIO) WHERE SE_FOLIO = ?"),
        {grupo});
    return {};
}

// The import of courses taken (process 98); the log lines.
QStringList pcImporta(ServerStorage &storage, const QString &empresa, const VelaParams &p,
                      const OleVariant &lista, int usuario, const QString &operacion)
{
    const std::vector<PcLinea> lineas = pcLineas(lista, operacion);
    const int formato = valorParametro(p, "Formato").toInt();
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    QStringList log;
    int aplicados = 0;
    for (const PcLinea &linea : lineas) {
        const QString motivo = pcImportaLinea(db, linea.texto, formato, usuario);
        if (motivo.isEmpty()) {
            ++aplicados;
        } else {
            log << QString::fromUtf8("Renglón %1 no aplicado: %2").arg(linea.renglon).arg(motivo);
        }
    }
    transaction.commit();
    log.prepend(QString::fromUtf8("Cursos tomados importados: %1").arg(aplicados));
    return log;
}

} // namespace

QStringList ProcesosCapacitacion::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                         const OleVariant &parametros, const OleVariant &lista, int usuario,
                                         const QString &operacion)
{
    if (proceso == kPcImportarCursos) {
        const VelaParams p = parametrosProceso(parametros);
        if (p.indexOf(QLatin1String("Formato")) < 0) {
            return {QString::fromUtf8("Cursos tomados importados: 0 (sin formato ASCII)")};
        }
        return pcImporta(storage, empresa, p, lista, usuario, operacion);
    }
    if (proceso == kPcFoliarStps || proceso == kPcReiniciarStps) {
        const VelaParams p = parametrosProceso(parametros);
        if (!fechaParametro(p, "FechaInicio").isValid() || !fechaParametro(p, "FechaFin").isValid()) {
            return {QString::fromUtf8("Capacitaciones foliadas: 0 (sin periodo)")};
        }
        const QSqlDatabase db = storage.empresa(empresa);
        const std::optional<QSet<int>> elegidos = pcElegidos(lista, operacion);
        SqlTransaction transaction(db);
        const auto filas = ListasProcesosRecursos::filas(db, kPcFoliarStps, parametros, operacion);
        QStringList log = pcFolia(db, p, elegidos, filas.value_or(std::vector<QHash<QString, QVariant>>()));
        transaction.commit();
        return log;
    }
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

void ProcesosCapacitacion::revisa(int proceso, const OleVariant &parametros, const OleVariant &lista,
                                  const QString &operacion)
{
    if (proceso == kPcImportarCursos) {
        // As the other runs: a run that carries no format is recorded and writes nothing.
        const VelaParams p = parametrosProceso(parametros);
        if (p.indexOf(QLatin1String("Formato")) < 0) {
            return;
        }
        const OleVariant formato = valorParametro(p, "Formato");
        if (formato.isNull() || formato.isEmpty() || (formato.toInt() != 0 && formato.toInt() != 1)) {
            throw Error(QString::fromUtf8("%1: el formato ASCII no es válido").arg(operacion));
        }
        pcLineas(lista, operacion);
        return;
    }
    if (proceso != kPcFoliarStps && proceso != kPcReiniciarStps && proceso != kPcRevisarStps) {
        return;
    }
    // A value the run carries must be sound; a run without them is recorded and writes nothing.
    const VelaParams p = parametrosProceso(parametros);
    const auto trae = [&p](const char *nombre) { return p.indexOf(QLatin1String(nombre)) >= 0; };
    if (proceso == kPcRevisarStps) {
        if (trae("Year") && valorParametro(p, "Year").toInt() <= 1900) {
            throw Error(QString::fromUtf8("%1: ¡ El año no es válido !").arg(operacion));
        }
        return;
    }
    if (trae("FechaInicio") && trae("FechaFin")) {
        const QDate inicio = fechaParametro(p, "FechaInicio");
        const QDate fin = fechaParametro(p, "FechaFin");
        if (!inicio.isValid() || !fin.isValid() || fin < inicio) {
            throw Error(QString::fromUtf8("%1: el periodo de capacitaciones no es válido").arg(operacion));
        }
    }
    if (trae("FolioInicial") && valorParametro(p, "FolioInicial").toInt() < 1) {
        throw Error(
            QStringLiteral("%1: El folio inicial debe de tener un valor igual o mayor a 1").arg(operacion));
    }
}

QString ProcesosCapacitacion::revisionStps(ServerStorage &storage, const QString &empresa, int proceso,
                                           const OleVariant &parametros)
{
    if (proceso != kPcRevisarStps) {
        return {};
    }
    const VelaParams p = parametrosProceso(parametros);
    const int year = valorParametro(p, "Year").toInt();
    const QVariant desde = QDate(year, 1, 1);
    const QVariant hasta = QDate(year, 12, 31);
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    QStringList lineas{QString::fromUtf8("Tipo,Clave,Nombre,Observación")};
    const auto agrega = [&lineas](const char *tipo, const QString &clave, const QString &nombre,
                                  const char *observacion) {
        lineas << QStringList{QString::fromUtf8(tipo), pcCsv(clave), pcCsv(nombre),
                              QString::fromUtf8(observacion)}
                      .join(u',');
    };
    QSqlQuery empleados =
        sqlExec(db,
                QStringLiteral(
                    "SELECT E.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                    "E.CB_NOMBRES, COALESCE(E.CB_CURP, ''), COALESCE(E.CB_RFC, '') FROM EMPLEADO E WHERE "
                    "EXISTS (SELECT 1 FROM KARCURSO K WHERE K.CB_CODIGO = E.CB_CODIGO AND K.KC_FEC_TOM >= ? "
                    "AND K.KC_FEC_TOM <= ?) ORDER BY E.CB_CODIGO"),
                {desde, hasta});
    while (empleados.next()) {
        const QString clave = empleados.value(0).toString();
        if (empleados.value(2).toString().trimmed().isEmpty()) {
            agrega("Empleado", clave, empleados.value(1).toString(), "Sin CURP");
        }
        if (empleados.value(3).toString().trimmed().isEmpty()) {
            agrega("Empleado", clave, empleados.value(1).toString(), "Sin RFC");
        }
    }
    QSqlQuery cursos = sqlExec(
        db,
        QStringLiteral("SELECT C.CU_CODIGO, C.CU_NOMBRE, COALESCE(C.CU_FOLIO, ''), COALESCE(C.CU_HORAS, 0), "
                       "COALESCE(C.CU_OBJETIV, 0), COALESCE(C.CU_MODALID, 0), COALESCE(C.MA_CODIGO, '') FROM "
                       "CURSO C WHERE EXISTS (SELECT 1 FROM KARCURSO K WHERE K.CU_CODIGO = C.CU_CODIGO AND "
                       "K.KC_FEC_TOM >= ? AND K.KC_FEC_TOM <= ?) ORDER BY C.CU_CODIGO"),
        {desde, hasta});
    while (cursos.next()) {
        const QString clave = cursos.value(0).toString();
        const QString nombre = cursos.value(1).toString();
        if (cursos.value(2).toString().trimmed().isEmpty()) {
            agrega("Curso", clave, nombre, "Sin clave de registro ante la STPS");
        }
        if (cursos.value(3).toDouble() <= 0) {
            agrega("Curso", clave, nombre, "Sin duración");
        }
        if (cursos.value(4).toInt() <= 0) {
            agrega("Curso", clave, nombre, "Sin objetivo");
        }
        if (cursos.value(5).toInt() <= 0) {
            agrega("Curso", clave, nombre, "Sin modalidad");
        }
        if (cursos.value(6).toString().trimmed().isEmpty()) {
            agrega("Curso", clave, nombre, "Sin instructor");
        }
    }
    if (valorParametro(p, "Establecimiento").toBool()) {
        QSqlQuery registros = sqlExec(
            db,
            QStringLiteral("SELECT CB_CODIGO, CU_CODIGO, KC_FEC_TOM FROM KARCURSO WHERE KC_FEC_TOM >= ? AND "
                           "KC_FEC_TOM <= ? AND COALESCE(KC_EST, '') = '' ORDER BY CB_CODIGO, KC_FEC_TOM"),
            {desde, hasta});
        while (registros.next()) {
            agrega("Curso tomado", registros.value(0).toString(),
                   registros.value(1).toString() + u' ' + registros.value(2).toDate().toString(Qt::ISODate),
                   "Sin establecimiento");
        }
    }
    if (lineas.size() == 1) {
        lineas << QStringLiteral("Sin observaciones");
    }
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace cardo
