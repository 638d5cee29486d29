/*
 * Creates users in bulk for a company's employees, either from formulas evaluated on each
 * employee's row or from the lines of an imported file. Both routes fill a vector of EmUsuario
 * that the later steps share: emRevisa adds errors or marks rows as ignored, emGraba writes the
 * rest in one transaction and leaves each user's code in its row, and emAsignaAreas needs that
 * code to give supervisors their areas. The operations registered by agrega return the lists;
 * aplica builds the users again with the same readers before it writes, so nothing computed for a
 * list is reused.
 */
#include "appserver/sistema/enrolamiento_masivo.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "appserver/login/login_module.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/sistema/formula_enrolamiento.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"
#include "server_api/sistema/sistema_operations.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

namespace {

// The process number chooses the source of the users: 146 reads file lines, while 145 and 218
// evaluate formulas. Only 218 goes on to assign areas, and only 145 takes roles, a boss and the
// portal flag from the parameters.
constexpr int kEmFormulas = 145;
constexpr int kEmArchivo = 146;
constexpr int kEmSupervisores = 218;
// Longest login accepted. A formula's result is cut to this length, but a longer login in a file
// line is an error of that line.
constexpr int kEmLargoCorto = 15;
constexpr int kEmLargoNombre = 50;
// Value of the "Accion" parameter that skips a file line whose employee already has a user. With
// any other value that user is rewritten.
constexpr int kEmAccionIgnorar = 1;
// The company's default group of enrolled users.
constexpr int kEmGlobalGrupo = 222;
// Company setting whose text is the number of the supervisors' level. emAsignaAreas accepts 1 to 9
// and takes anything else as no level.
constexpr int kEmGlobalNivelSupervisores = 120;

// The parameters of a request member, whichever of the two parameter forms it travels in.
VelaParams emParametros(const OperationCall &call, const char *miembro)
{
    // A member that is absent or null gives empty parameters, not an error, so the callers see
    // each parameter as missing.
    const QJsonValue json = call.request.value(QLatin1String(miembro));
    VelaParams p;
    if (json.isUndefined() || json.isNull()) {
        return p;
    }
    // The two forms are told apart by trying them: a failure of the first is swallowed because the
    // second may still fit. Only when both fail does the caller get an error, which names the
    // operation.
    try {
        p.setVarValues(jsonToOleVariant(json));
        return p;
    } catch (const Error &) {
    }
    try {
        p.setVarValues(jsonToVelaParams(json));
    } catch (const Error &) {
        throw Error(QString::fromUtf8("%1: la lista de parámetros no es válida").arg(call.operationName));
    }
    return p;
}

// A text parameter; its name may carry accents (UTF-8).
QString emTexto(const VelaParams &p, const char *nombre)
{
    // A parameter that did not come gives the same empty text as one that came empty; callers
    // cannot tell them apart.
    const int i = p.indexOf(QString::fromUtf8(nombre));
    return i >= 0 ? p.at(i).value.toString() : QString();
}

// One user that a run would create or rewrite.
struct EmUsuario
{
    // Number of the file line, counted from 1 when the list is built. It stays 0 for users made by
    // formulas, and emGraba then names only the employee in the log.
    int renglon = 0;
    int empleado = 0;
    QString nombre;
    QString corto;
    // The password as plain text, needed for the check of the password rules and for
    // UserDirectory. emListaFormulas replaces it with a mask.
    QString clave;
    QString correo;
    QString dominio;
    int grupo = 0;
    // Code of the user this one reports to; 0 means nobody and skips the check that the code
    // exists.
    int jefe = 0;
    QStringList roles;
    // File lines carry no column for these three flags, so their users keep the defaults given
    // here: no portal, no Qtz, and access to CARDO.
    bool portal = false;
    bool qtz = false;
    bool cardo = true;
    int existente = 0; // the employee's user, rewritten (146 "Sobreescribir")
    int codigo = 0;    // the user written, once the run wrote it
    // Set by emRevisa only for file lines. It is not an error: emGraba logs the row as already
    // having a user, and looks at this flag before the errors.
    bool ignorado = false;
    // One text for each rule broken. A single entry is enough for emGraba to leave the user out,
    // while the other rows go on.
    QStringList errores;
};

// The users already there, by what a new one may not repeat.
struct EmUsuarios
{
    // Keys are normalized by UserDirectory, so a lookup must normalize its name the same way or it
    // will miss a repeated user.
    QHash<QString, int> porCorto;
    QHash<QString, int> porDominio;
    // Employee numbers repeat from one company to another, so only the rows of the open company
    // enter here. Logins, domain users and codes are gathered from all companies.
    QHash<int, int> porEmpleado; // of the open company
    QSet<int> codigos;

    EmUsuarios(ServerStorage &storage, const QString &empresa)
    {
        QSqlQuery q = sqlExec(storage.sistema(),
                              QStringLiteral("SELECT US_CODIGO, US_CORTO, US_DOMAIN, CM_CODIGO, CB_CODIGO "
                                             "FROM USUARIO"));
        while (q.next()) {
            const int codigo = q.value(0).toInt();
            codigos.insert(codigo);
            porCorto.insert(UserDirectory::normalizaNombre(q.value(1).toString()), codigo);
            const QString dominio = UserDirectory::normalizaNombre(q.value(2).toString());
            // Users without a domain user are left out of the index; otherwise they would all
            // share the empty key.
            if (!dominio.isEmpty()) {
                porDominio.insert(dominio, codigo);
            }
            // The company code is compared trimmed and without regard to case. An employee number
            // of 0 or null means a user tied to no employee, which must not be found as somebody's
            // user.
            if (q.value(3).toString().trimmed().compare(empresa, Qt::CaseInsensitive) == 0 &&
                q.value(4).toInt() > 0) {
                porEmpleado.insert(q.value(4).toInt(), codigo);
            }
        }
    }
};

// The employees the filters keep, each as its whole row, and the columns a formula may name.
struct EmEmpleados
{
    QSet<QString> columnas;
    std::vector<FormulaEnrolamiento::Fila> filas;
};

// Turns the current record into a map by column name. Names go to upper case because the readers
// ask for them that way, whatever case the driver reports.
FormulaEnrolamiento::Fila emFila(const QSqlQuery &q)
{
    FormulaEnrolamiento::Fila fila;
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        fila.insert(registro.fieldName(i).toUpper(), q.value(i));
    }
    return fila;
}

// The filters in the parameters give the employee numbers; the whole table is then read and the
// rows outside that set are dropped. The order by CB_CODIGO is also the order in which emGraba
// later numbers the new users.
EmEmpleados emEmpleados(const QSqlDatabase &db, const VelaParams &p, const QString &operacion)
{
    const QList<int> numeros = ListaVerificacion::empleados(db, p, operacion);
    const QSet<int> elegidos(numeros.cbegin(), numeros.cend());
    EmEmpleados empleados;
    QSqlQuery q = sqlExec(db, QStringLiteral("SELECT * FROM EMPLEADO ORDER BY CB_CODIGO"));
    // The columns come from the query's record and not from its rows, so the formulas can be built
    // even when the filters keep no employee.
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        empleados.columnas.insert(registro.fieldName(i).toUpper());
    }
    while (q.next()) {
        if (elegidos.contains(q.value(QStringLiteral("CB_CODIGO")).toInt())) {
            empleados.filas.push_back(emFila(q));
        }
    }
    return empleados;
}

// Joins given names and both surnames with one space, dropping blank parts first so that no double
// space is left: "ANA", "" and "RUIZ" give "ANA RUIZ". The result is cut to 50 characters, the
// width of US_NOMBRE in the list.
QString emNombreEmpleado(const FormulaEnrolamiento::Fila &fila)
{
    const auto t = [&fila](const char *c) { return fila.value(QLatin1String(c)).toString().trimmed(); };
    return QStringList{t("CB_NOMBRES"), t("CB_APE_PAT"), t("CB_APE_MAT")}
        .filter(QRegularExpression(QStringLiteral("\\S")))
        .join(u' ')
        .left(kEmLargoNombre);
}

// The company setting's text (GLOBAL(n) of the formulas).
FormulaEnrolamiento::Global emGlobales(const QSqlDatabase &db)
{
    // The connection is captured by value, since the returned function is called after emGlobales
    // has ended. The setting is queried on each call, and a setting without a row reads as an
    // empty text.
    return [db](int numero) {
        return sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"), {numero})
            .toString();
    };
}

// The users the formulas give the employees the filters keep.
std::vector<EmUsuario> emDeFormulas(ServerStorage &storage, const OperationCall &call, const VelaParams &p,
                                    int proceso)
{
    const QSqlDatabase db = storage.empresaSoloLectura(call.empresa);
    const EmEmpleados empleados = emEmpleados(db, p, call.operationName);
    const FormulaEnrolamiento::Global global = emGlobales(db);
    // Builds a formula from its caption and the text of its parameter, together with the columns
    // it may name and the reader of the settings. All of them are built before the loop and
    // evaluated once for each employee.
    const auto formula = [&](const char *caption, const char *parametro) {
        return FormulaEnrolamiento(QString::fromUtf8(caption), emTexto(p, parametro), empleados.columnas,
                                   global);
    };
    const bool supervisores = proceso == kEmSupervisores;
    const FormulaEnrolamiento usuario = formula("Usuario", "Usuario");
    const FormulaEnrolamiento clave = formula("Clave", "Clave");
    // The two lists send the mail formula under different parameter names. The accented one is
    // found because emTexto reads the name as UTF-8.
    const FormulaEnrolamiento correo = supervisores ? formula("Correo Empresarial", "CorreoEmpresarial")
                                                    : formula("Correo Electrónico", "CorreoElectrónico");
    const FormulaEnrolamiento dominio = formula("Usuario del Dominio", "FormulaAD");
    std::vector<EmUsuario> usuarios;
    for (const FormulaEnrolamiento::Fila &fila : empleados.filas) {
        EmUsuario u;
        u.empleado = fila.value(QStringLiteral("CB_CODIGO")).toInt();
        u.nombre = emNombreEmpleado(fila);
        // Normalized first and cut afterwards, so the 15 characters are counted on the text that
        // will be compared. Two employees whose results differ only after the 15th character get
        // the same login, and emRevisa rejects the second.
        u.corto = UserDirectory::normalizaNombre(usuario.evalua(fila)).left(kEmLargoCorto);
        u.clave = clave.evalua(fila);
        u.correo = correo.evalua(fila);
        u.dominio = dominio.evalua(fila);
        if (supervisores) {
            // Both flags come from the request and are equal for every user of the run. In process
            // 145 they are not read and keep their defaults.
            u.qtz = valorParametro(p, "UsaQtz").toBool();
            u.cardo = valorParametro(p, "AccesoCardo").toBool();
            if (!u.cardo) {
                // Without the desktop system, no domain user and no group, whatever came.
                u.dominio.clear();
            }
        }
        usuarios.push_back(std::move(u));
    }
    return usuarios;
}

// What each user would repeat or break; the rows of one run are checked against each other too.
void emRevisa(ServerStorage &storage, const QString &empresa, std::vector<EmUsuario> &usuarios, int accion,
              bool porArchivo)
{
    // The state before the run, read once. Rows are checked against it and, through the three sets
    // below, against the earlier rows of the same run.
    EmUsuarios existentes(storage, empresa);
    const ReglasSeguridad reglas = SystemSettings(storage).reglasSeguridad();
    QSet<QString> cortos;
    QSet<QString> dominios;
    QSet<int> empleados;
    for (EmUsuario &u : usuarios) {
        // An employee who already has a user is an error for the formulas. For a file it depends
        // on the action: the row is ignored, or it takes that user's code in existente. This must
        // come before the login checks, which compare with existente.
        if (const auto propio = existentes.porEmpleado.constFind(u.empleado);
            propio != existentes.porEmpleado.cend()) {
            if (!porArchivo) {
                u.errores << QString::fromUtf8("El empleado %1 ya tiene usuario").arg(u.empleado);
            } else if (accion == kEmAccionIgnorar) {
                u.ignorado = true;
            } else {
                u.existente = propio.value();
            }
        }
        // Only the second and later rows of an employee get this error; the first one can still be
        // written.
        if (empleados.contains(u.empleado)) {
            u.errores << QString::fromUtf8("El empleado %1 está repetido").arg(u.empleado);
        }
        empleados.insert(u.empleado);
        const QString corto = UserDirectory::normalizaNombre(u.corto);
        if (corto.isEmpty()) {
            // The default passed to value() makes a free name compare equal to existente, so only
            // a name held by another user fails. With ANA held by user 12, a row that rewrites 12
            // passes (12 against 12) and a new user fails (12 against 0).
            u.errores << QString::fromUtf8("El usuario está vacío");
        } else if (cortos.contains(corto) || existentes.porCorto.value(corto, u.existente) != u.existente) {
            u.errores << QString::fromUtf8("El usuario %1 ya existe").arg(corto);
        }
        cortos.insert(corto);
        const QString dominio = UserDirectory::normalizaNombre(u.dominio);
        // The domain user is optional, so an empty one is neither checked nor remembered;
        // otherwise two rows without it would clash. The comparison with existente works as for
        // the login.
        if (!dominio.isEmpty()) {
            if (dominios.contains(dominio) ||
                existentes.porDominio.value(dominio, u.existente) != u.existente) {
                u.errores << QString::fromUtf8("El usuario del dominio %1 ya existe").arg(dominio.left(30));
            }
            dominios.insert(dominio);
        }
        // The codes are those read before the run, so a row cannot report to a user that the same
        // run is about to create.
        if (u.jefe != 0 && !existentes.codigos.contains(u.jefe)) {
            u.errores << QString::fromUtf8("El usuario %1 de Reporta a no existe").arg(u.jefe);
        }
        // A user without CARDO may go without a password, but one that is given must still meet
        // the rules. The exception becomes an error of the row, so one bad password does not stop
        // the others.
        if (u.cardo || !u.clave.isEmpty()) {
            try {
                LoginModule::revisaReglasClave(u.clave, reglas);
            } catch (const Error &error) {
                u.errores << error.message();
            }
        }
    }
}

// A group the session may give a user: one that exists, among the groups the session sees, and
// the administrators' only for an administrator. Empty when it may.
QString emGrupoInvalido(ServerStorage &storage, const Session &sesion, int grupo)
{
    // Existence is asked first so that an unknown group gets its own message; the visible groups
    // are looked at last. The returned text is thrown by the formula runs, where one group serves
    // everybody, and kept as a row error for files.
    if (!sqlScalar(storage.sistema(), QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"), {grupo})
             .isValid()) {
        return QString::fromUtf8("El grupo %1 no existe").arg(grupo);
    }
    if (grupo == RightsTable::kGrupoAdministradores && sesion.grupo != RightsTable::kGrupoAdministradores) {
        return QString::fromUtf8("Sólo un administrador puede dar de alta administradores");
    }
    if (!sistemaGruposVisibles(storage, sesion).contains(grupo)) {
        return QString::fromUtf8("No tiene derecho de asignar el grupo %1").arg(grupo);
    }
    return {};
}

// Codes are stored trimmed and in upper case; emRolInexistente raises its side to upper case as
// well, which makes the match independent of case.
QSet<QString> emRolesExistentes(ServerStorage &storage)
{
    QSet<QString> roles;
    QSqlQuery q = sqlExec(storage.sistema(), QStringLiteral("SELECT RO_CODIGO FROM ROL"));
    while (q.next()) {
        roles.insert(q.value(0).toString().trimmed().toUpper());
    }
    return roles;
}

// Reports the first missing role only; an empty list of roles is valid and gives an empty text.
QString emRolInexistente(const QSet<QString> &existentes, const QStringList &roles)
{
    for (const QString &rol : roles) {
        if (!existentes.contains(rol.toUpper())) {
            return QString::fromUtf8("El rol %1 no existe").arg(rol.left(6));
        }
    }
    return {};
}

// An invalid QVariant is bound as NULL, so a blank mail or domain user is stored as NULL and not
// as an empty text.
QVariant emNuloSiVacio(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

// The flag columns of USUARIO hold "S" or "N", and the lists show the same letters.
QString emSiNo(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

// The users without errors, all in one transaction; a line of the log for each one left out.
QStringList emGraba(ServerStorage &storage, const QString &empresa, std::vector<EmUsuario> &usuarios)
{
    QStringList log;
    UserDirectory directorio(storage);
    const QSqlDatabase db = storage.sistema();
    SqlTransaction transaccion(db);
    // New codes follow the highest one in use: with 57 as the maximum, the first two users created
    // get 58 and 59. COALESCE makes an empty table start at 1. The counter moves only for users
    // created, so rows left out use up no code.
    int siguiente = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(US_CODIGO), 0) FROM USUARIO")).toInt();
    int creados = 0;
    int cambiados = 0;
    for (EmUsuario &u : usuarios) {
        const QString quien =
            u.renglon > 0 ? QString::fromUtf8("Renglón %1 (empleado %2)").arg(u.renglon).arg(u.empleado)
                          : QString::fromUtf8("Empleado %1").arg(u.empleado);
        if (u.ignorado) {
            log << QString::fromUtf8("%1 no aplicado: ya tiene usuario").arg(quien);
            continue;
        }
        if (!u.errores.isEmpty()) {
            log << QString::fromUtf8("%1 no aplicado: %2").arg(quien, u.errores.join(QStringLiteral("; ")));
            continue;
        }
        // Zero means a new user. Any other value is the code that emRevisa put there, and that
        // user keeps its code while login, group, password and roles are replaced; its name is not
        // touched.
        int codigo = u.existente;
        if (codigo == 0) {
            Usuario nuevo;
            nuevo.codigo = codigo = ++siguiente;
            nuevo.corto = u.corto;
            nuevo.nombre = u.nombre;
            nuevo.grupo = u.grupo;
            nuevo.cambiaClave = true;
            directorio.agregaUsuario(nuevo, u.clave);
            ++creados;
        } else {
            sqlExec(db, QStringLiteral("UPDATE USUARIO SET US_CORTO = ?, GR_CODIGO = ? WHERE US_CODIGO = ?"),
                    {UserDirectory::normalizaNombre(u.corto), u.grupo, codigo});
            directorio.cambiaClave(codigo, u.clave);
            // The old roles go first, so the inserts below leave exactly the roles of the row.
            sqlExec(db, QStringLiteral("DELETE FROM USER_ROL WHERE US_CODIGO = ?"), {codigo});
            ++cambiados;
        }
        // A generated or imported password is changed at the next login.
        sqlExec(
            db,
            QStringLiteral("UPDATE USUARIO SET CM_CODIGO = ?, CB_CODIGO = ?, US_ES_EMP = 'S', US_EMAIL = ?, "
                           "US_DOMAIN = ?, US_JEFE = ?, US_PORTAL = ?, US_USA_QTZ = ?, US_A_CARDO = ?, "
                           "US_CAMBIA = 'S' WHERE US_CODIGO = ?"),
            {empresa, u.empleado, emNuloSiVacio(u.correo),
             emNuloSiVacio(UserDirectory::normalizaNombre(u.dominio)), u.jefe, emSiNo(u.portal),
             emSiNo(u.qtz), emSiNo(u.cardo), codigo});
        // The codes reach this point without repetitions, because codigosRoles drops them
        // regardless of case. They are written in upper case, the form in which emRolInexistente
        // checked them.
        for (const QString &rol : u.roles) {
            sqlExec(db, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                    {codigo, rol.toUpper()});
        }
        // Handed on to emAsignaAreas, which skips the rows where it is still 0, those ignored or
        // with errors.
        u.codigo = codigo;
    }
    // Nothing is committed if an exception leaves the loop before this line. Rows left out are not
    // exceptions: they only add to the log.
    transaccion.commit();
    // The summary goes in front of the lines for single rows. What was not applied is the
    // remainder: 5 rows with 3 created and 1 changed give 1.
    log.prepend(QString::fromUtf8("Usuarios creados: %1; modificados: %2; no aplicados: %3")
                    .arg(creados)
                    .arg(cambiados)
                    .arg(int(usuarios.size()) - creados - cambiados));
    return log;
}

// Each supervisor that the run wrote has his employee's area of the supervisors' level (setting
// 120) in charge: the area joins the user's areas, and the area's row names the user when it names
// nobody yet (an area of another supervisor stays his). No supervisors' level, no areas. A line of
// the log for each area given.
void emAsignaAreas(ServerStorage &storage, const QString &empresa, const std::vector<EmUsuario> &usuarios,
                   QStringList &log)
{
    const QSqlDatabase db = storage.empresa(empresa);
    // An absent, blank or non-numeric setting becomes 0 here and ends the function below without
    // an error.
    const int nivel = sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                                {kEmGlobalNivelSupervisores})
                          .toString()
                          .trimmed()
                          .toInt();
    // The range also bounds the text put into the SQL: a setting of 3 gives the column CB_NIVEL3
    // and the table NIVEL3, and no other text of the setting can get there.
    if (nivel < 1 || nivel > 9) {
        return;
    }
    // The level's column and table are server text chosen from the setting's number.
    const QString area = QStringLiteral("SELECT CB_NIVEL%1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(nivel);
    const QString asigna = QStringLiteral("UPDATE NIVEL%1 SET US_CODIGO = ? WHERE TB_CODIGO = ? AND "
                                          "(US_CODIGO IS NULL OR US_CODIGO < 1)")
                               .arg(nivel);
    // This transaction belongs to the company's database, apart from the one emGraba used on the
    // system database. emGraba has already committed when it starts.
    SqlTransaction transaccion(db);
    for (const EmUsuario &u : usuarios) {
        if (u.codigo <= 0) {
            continue;
        }
        // The area is the employee's own value in the supervisors' level; an employee without one
        // gets no area and no line in the log.
        const QString codigo = sqlScalar(db, area, {u.empleado}).toString().trimmed();
        if (codigo.isEmpty()) {
            continue;
        }
        // A rewritten user may already have the area, so the row is looked up first to avoid
        // adding it twice.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM SUPER WHERE US_CODIGO = ? AND CB_NIVEL = ?"),
                       {u.codigo, codigo})
                 .isValid()) {
            sqlExec(db, QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (?, ?)"),
                    {u.codigo, codigo});
        }
        // The condition on US_CODIGO inside the statement protects an area that already names a
        // user: the update then changes no row. The log line is written in both cases, since the
        // area is in SUPER either way.
        sqlExec(db, asigna, {u.codigo, codigo});
        log << QString::fromUtf8("Empleado %1: área a su cargo %2").arg(u.empleado).arg(codigo);
    }
    transaccion.commit();
}

// The parameters of a run by the formulas, checked before anything is written.
void emParametrosFormulas(ServerStorage &storage, const OperationCall &call, const VelaParams &p, int proceso,
                          std::vector<EmUsuario> &usuarios)
{
    // Runs after emDeFormulas and before emRevisa: it fills in the group, roles and boss that are
    // common to all users, and emRevisa needs the boss. A fault here throws and stops the whole
    // run, unlike the errors kept in each row.
    const bool supervisores = proceso == kEmSupervisores;
    bool cardo = true;
    if (supervisores) {
        cardo = valorParametro(p, "AccesoCardo").toBool();
        // A supervisor needs at least one of the two systems. CARDO alone or Qtz alone is enough.
        if (!cardo && !valorParametro(p, "UsaQtz").toBool()) {
            throw Error(
                QString::fromUtf8("Se debe tener marcada la casilla Usa Qtz o Acceso a CARDO para poder "
                                  "continuar con el proceso"));
        }
    }
    // Without the desktop system the request's group counts for nothing: every user has a group,
    // and those take the company's default group of enrolled users (setting 222).
    const int grupo = cardo ? valorParametro(p, "GrupoUsuarios").toInt()
                            : sqlScalar(storage.empresaSoloLectura(call.empresa),
                                        QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                                        {kEmGlobalGrupo})
                                  .toString()
                                  .trimmed()
                                  .toInt();
    // Text that is not a number also arrives here as 0. The message depends on where the group was
    // read from, the request or the company setting.
    if (grupo <= 0) {
        throw Error(cardo
                        ? QString::fromUtf8("Grupo Default no debe estar vacío")
                        : QString::fromUtf8("No se ha indicado el grupo default de los usuarios enrolados en "
                                            "Globales | Enrolamiento de Usuarios"));
    }
    // The group taken from the company setting passes the same check against the session as one
    // sent in the request.
    if (const QString motivo = emGrupoInvalido(storage, *call.session, grupo); !motivo.isEmpty()) {
        throw Error(motivo);
    }
    QStringList roles;
    int jefe = 0;
    // Supervisors get no roles and no boss from the request; both stay empty even if the
    // parameters came.
    if (!supervisores) {
        roles = EnrolamientoMasivo::codigosRoles(emTexto(p, "RolesAsignados"));
        if (const QString motivo = emRolInexistente(emRolesExistentes(storage), roles); !motivo.isEmpty()) {
            throw Error(motivo);
        }
        jefe = valorParametro(p, "ReportaA").toInt();
        if (jefe != 0) {
            sistemaExigeUsuarioVisible(storage, call, jefe);
        }
    }
    for (EmUsuario &u : usuarios) {
        u.grupo = grupo;
        u.roles = roles;
        u.jefe = jefe;
        u.portal = !supervisores && valorParametro(p, "UsaPortal").toBool();
    }
}

// The lines of the file (146), each read into a user with the errors of its own fields.
std::vector<EmUsuario> emDeLineas(ServerStorage &storage, const OperationCall &call,
                                  const std::vector<std::pair<int, QString>> &lineas, int formato)
{
    // Widths in the order of camposArchivo. The positions 0 to 7 read below follow that same
    // order, so a change there must be matched here.
    std::vector<int> anchos;
    for (const EnrolamientoMasivo::CampoArchivo &c : EnrolamientoMasivo::camposArchivo()) {
        anchos.push_back(c.ancho);
    }
    // All employee numbers are read once, so that checking a line needs no query of its own.
    QSet<int> empleados;
    {
        QSqlQuery q = sqlExec(storage.empresaSoloLectura(call.empresa),
                              QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO"));
        while (q.next()) {
            empleados.insert(q.value(0).toInt());
        }
    }
    QHash<int, QString> nombres;
    const QSet<QString> roles = emRolesExistentes(storage);
    std::vector<EmUsuario> usuarios;
    for (const auto &[renglon, linea] : lineas) {
        EmUsuario u;
        u.renglon = renglon;
        QStringList campos;
        try {
            campos = ImportacionesServidor::campos(linea, formato, anchos);
        } catch (const Error &error) {
            // A line that cannot be split still yields a user with its error. One user for each
            // line, in the same order, is what emListaArchivo relies on to pair them by position.
            u.errores << error.message();
            usuarios.push_back(std::move(u));
            continue;
        }
        bool ok = false;
        u.empleado = campos.value(0).toInt(&ok);
        // A failed conversion leaves 0 in empleado, and that also skips the search for the name
        // further down.
        if (!ok || u.empleado <= 0) {
            u.errores << QString::fromUtf8("El código de empleado \"%1\" no es válido")
                             .arg(campos.value(0).left(9));
        } else if (!empleados.contains(u.empleado)) {
            u.errores << QString::fromUtf8("El empleado %1 no existe").arg(u.empleado);
        }
        u.corto = campos.value(1);
        if (u.corto.size() > kEmLargoCorto) {
            u.errores << QString::fromUtf8("El usuario %1 tiene más de %2 caracteres")
                             .arg(u.corto.left(30))
                             .arg(kEmLargoCorto);
        }
        u.clave = campos.value(2);
        u.correo = campos.value(3);
        u.dominio = campos.value(4);
        const QString jefe = campos.value(5);
        // An empty field means that the user reports to nobody. In that case ok still holds the
        // result of the employee number, which is why the next test looks at the text first.
        u.jefe = jefe.isEmpty() ? 0 : jefe.toInt(&ok);
        if (!jefe.isEmpty() && !ok) {
            u.errores << QString::fromUtf8("Reporta a \"%1\" no es un número de usuario").arg(jefe.left(9));
        }
        // Unlike the boss, the group is required: an empty field fails the conversion and is
        // reported as missing.
        u.grupo = campos.value(6).toInt(&ok);
        if (!ok || u.grupo <= 0) {
            u.errores << QString::fromUtf8("Falta el grupo del usuario");
        } else if (const QString motivo = emGrupoInvalido(storage, *call.session, u.grupo);
                   !motivo.isEmpty()) {
            u.errores << motivo;
        }
        u.roles = EnrolamientoMasivo::codigosRoles(campos.value(7));
        if (const QString motivo = emRolInexistente(roles, u.roles); !motivo.isEmpty()) {
            u.errores << motivo;
        }
        if (u.empleado > 0) {
            // Names are kept by employee so a repeated number is queried once. A number without an
            // employee is kept with an empty name, which spares the second query too.
            if (!nombres.contains(u.empleado)) {
                QSqlQuery q =
                    sqlExec(storage.empresaSoloLectura(call.empresa),
                            QStringLiteral("SELECT * FROM EMPLEADO WHERE CB_CODIGO = ?"), {u.empleado});
                nombres.insert(u.empleado, q.next() ? emNombreEmpleado(emFila(q)) : QString());
            }
            u.nombre = nombres.value(u.empleado);
        }
        usuarios.push_back(std::move(u));
    }
    return usuarios;
}

// The lines of a packet member: the first text column of each row, numbered from 1.
std::vector<std::pair<int, QString>> emLineas(const OperationCall &call, const char *miembro)
{
    ClientDataSet renglones;
    ImportacionesServidor::leePaquete(call, miembro, renglones);
    // Points into the dataset, so it gives the value of whichever row is current as the loop
    // advances. Without a text column every row becomes an empty line, still numbered.
    const Field *texto = nullptr;
    for (int i = 0; i < renglones.fieldCount() && texto == nullptr; ++i) {
        if (renglones.fieldAt(i).isTextField()) {
            texto = &renglones.fieldAt(i);
        }
    }
    std::vector<std::pair<int, QString>> lineas;
    int i = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        lineas.emplace_back(++i, texto != nullptr ? texto->asString() : QString());
    }
    return lineas;
}

QByteArray emListaFormulas(const std::vector<EmUsuario> &usuarios, bool supervisores)
{
    // The order of the columns is the order of the values in each row below; the two supervisor
    // columns must be added last in both places.
    std::vector<FieldDef> columnas = {
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("US_NOMBRE"), FieldType::String, kEmLargoNombre},
        {QStringLiteral("US_CORTO"), FieldType::String, kEmLargoCorto},
        {QStringLiteral("US_PASSWRD"), FieldType::String, 30},
        {QStringLiteral("US_EMAIL"), FieldType::String, 255},
        {QStringLiteral("US_DOMAIN"), FieldType::String, 100},
    };
    if (supervisores) {
        columnas.push_back({QStringLiteral("US_USA_QTZ"), FieldType::String, 1});
        columnas.push_back({QStringLiteral("US_A_CARDO"), FieldType::String, 1});
    }
    DataPacketWriter writer(columnas);
    for (const EmUsuario &u : usuarios) {
        // The generated password never travels: the column shows that there is one.
        std::vector<QVariant> fila = {
            u.empleado, u.nombre, u.corto, u.clave.isEmpty() ? QString() : EnrolamientoMasivo::claveOculta(),
            u.correo,   u.dominio};
        if (supervisores) {
            fila.push_back(emSiNo(u.qtz));
            fila.push_back(emSiNo(u.cardo));
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

QByteArray emListaArchivo(const std::vector<EmUsuario> &usuarios,
                          const std::vector<std::pair<int, QString>> &lineas, int &errores)
{
    // US_CORTO is wider here than the 15 characters allowed, so that a login rejected for its
    // length can still be seen. TEXTO and RENGLON are the columns that aplica looks up by name
    // when the list comes back.
    DataPacketWriter writer({
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("US_CORTO"), FieldType::String, 30},
        {QStringLiteral("US_DOMAIN"), FieldType::String, 100},
        {QStringLiteral("US_JEFE"), FieldType::Integer},
        {QStringLiteral("GR_CODIGO"), FieldType::Integer},
        {QStringLiteral("US_ROLES"), FieldType::String, 255},
        {QStringLiteral("US_EMAIL"), FieldType::String, 255},
        {QStringLiteral("TEXTO"), FieldType::String, 4096},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    });
    // Counts rows with errors, not errors: rows with 2, 0 and 1 give 2, while NUM_ERROR holds the
    // figure of each row.
    errores = 0;
    for (std::size_t i = 0; i < usuarios.size(); ++i) {
        const EmUsuario &u = usuarios[i];
        if (!u.errores.isEmpty()) {
            ++errores;
        }
        // The line is taken by the user's index, which holds because emDeLineas returns one user
        // for each line. The joined messages are cut to the 255 characters of DESC_ERROR.
        writer.addRow({u.renglon, u.empleado, u.corto, u.dominio, u.jefe, u.grupo, u.roles.join(u';'),
                       u.correo, lineas[i].second, int(u.errores.size()),
                       u.errores.join(QStringLiteral("; ")).left(255)});
    }
    return writer.packet();
}

// Read in one place for both the list and the run, so the two split the lines according to the
// same parameter.
int emFormato(const VelaParams &p)
{
    return valorParametro(p, "Formato").toInt();
}

} // namespace

// Layout of a file line: the position of each entry is the index emDeLineas reads, and the number
// is its width. Moving an entry or adding one in the middle shifts every later field.
const std::vector<EnrolamientoMasivo::CampoArchivo> &EnrolamientoMasivo::camposArchivo()
{
    static const std::vector<CampoArchivo> campos = {
        {"CB_CODIGO", 9},  {"US_CORTO", 15}, {"US_PASSWRD", 30}, {"US_EMAIL", 100},
        {"US_DOMAIN", 30}, {"US_JEFE", 9},   {"GR_CODIGO", 4},   {"US_ROLES", 60},
    };
    return campos;
}

// Splits a list of roles separated by commas or semicolons, dropping blanks and repetitions. "A;
// b,,a" gives "A" and "b": the first spelling stays and case does not make a code different. The
// text is copied because replace changes it in place.
QStringList EnrolamientoMasivo::codigosRoles(const QString &texto)
{
    QStringList codigos;
    for (const QString &parte : QString(texto).replace(u';', u',').split(u',')) {
        const QString codigo = parte.trimmed();
        if (!codigo.isEmpty() && !codigos.contains(codigo, Qt::CaseInsensitive)) {
            codigos << codigo;
        }
    }
    return codigos;
}

// Carries out the run and returns its log. An empty log means that nothing was enrolled, either
// because the process is not one of the three or because no parameter of theirs came. Faults of
// the request as a whole throw before emGraba is reached; faults of a row end up as lines of the
// log.
QStringList EnrolamientoMasivo::aplica(ServerStorage &storage, const OperationCall &call, int proceso,
                                       const OleVariant &valores, const OleVariant &lista)
{
    if (proceso != kEmFormulas && proceso != kEmArchivo && proceso != kEmSupervisores) {
        return {};
    }
    VelaParams p;
    if (!valores.isNull() && !valores.isEmpty()) {
        p.setVarValues(valores);
    }
    // A run that carries none of its own parameters (nor a list) enrols nothing: it is only recorded.
    bool propios = lista.isByteArray();
    // One of these names is enough, whatever its value. A list in the form of a byte array counts
    // as well, even with no parameters.
    for (const char *nombre :
         {"Usuario", "Clave", "GrupoUsuarios", "UsaQtz", "AccesoCardo", "Formato", "Accion"}) {
        propios = propios || p.indexOf(QLatin1String(nombre)) >= 0;
    }
    if (!propios) {
        return {};
    }
    std::vector<EmUsuario> usuarios;
    if (proceso == kEmArchivo) {
        // Parameters alone can bring a file run this far, so the presence of the list is checked
        // here.
        if (!lista.isByteArray()) {
            throw Error(QString::fromUtf8("%1: no trae los renglones del archivo").arg(call.operationName));
        }
        // The rows come from the client: each line is read and checked again.
        ClientDataSet renglones;
        renglones.setData(lista.toByteArray());
        const Field *texto = renglones.findField(QStringLiteral("TEXTO"));
        const Field *numero = renglones.findField(QStringLiteral("RENGLON"));
        // The text is required because the users are built from it alone; the other columns of the
        // list are not read back, apart from the line number.
        if (texto == nullptr) {
            throw Error(QString::fromUtf8("%1: los renglones no traen su texto").arg(call.operationName));
        }
        std::vector<std::pair<int, QString>> lineas;
        for (renglones.first(); !renglones.eof(); renglones.next()) {
            // Without the RENGLON column the number is 0, and emGraba then names the row by its
            // employee only.
            lineas.emplace_back(numero != nullptr ? numero->asInteger() : 0, texto->asString());
        }
        usuarios = emDeLineas(storage, call, lineas, emFormato(p));
        emRevisa(storage, call.empresa, usuarios, valorParametro(p, "Accion").toInt(), true);
    } else {
        usuarios = emDeFormulas(storage, call, p, proceso);
        emParametrosFormulas(storage, call, p, proceso, usuarios);
        // The action is not used when the users do not come from a file, hence the 0. With
        // formulas, an employee who already has a user is always an error.
        emRevisa(storage, call.empresa, usuarios, 0, false);
    }
    QStringList log = emGraba(storage, call.empresa, usuarios);
    // Needs the codes that emGraba left in the users, so it must come after it. Its lines are
    // added at the end of the same log.
    if (proceso == kEmSupervisores) {
        emAsignaAreas(storage, call.empresa, usuarios, log);
    }
    return log;
}

// Registers the two formula lists and the file list, leaving alone any operation that already has
// a row in the router. The handlers keep pointers to the storage and the rights, so both objects
// must live as long as the router can call them.
void EnrolamientoMasivo::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    // This helper captures by reference because it runs only inside this method. The handler it
    // registers runs later and therefore copies what it needs; miembro is a string literal, so its
    // pointer stays valid.
    const auto agregaLista = [&](const ServerOperation &cliente, int proceso, const char *miembro) {
        if (ProcesosHandlers::tieneFila(router, ServerModule::Sistema, cliente)) {
            return;
        }
        ProcesosHandlers::agregaFila(
            router, ServerModule::Sistema, cliente,
            [almacen, derechos, proceso, miembro](OperationCall &call, JsonWriter &out) {
                // The session is checked against the process before the parameters are read or any
                // employee is queried.
                ImportacionesServidor::revisaSesion(*derechos, proceso, call);
                const VelaParams p = emParametros(call, miembro);
                std::vector<EmUsuario> usuarios = emDeFormulas(*almacen, call, p, proceso);
                DeltaRequest::writePacket(out, emListaFormulas(usuarios, proceso == kEmSupervisores));
            });
    };
    // The two operations carry their parameters under different member names, and the name must
    // match the request exactly or the parameters read as empty.
    agregaLista(kSistemaEnrolamientoMasivoGetLista, kEmFormulas, "oParametros");
    agregaLista(kSistemaEnrolamientoUsuarioSuperMasivoGetLista, kEmSupervisores, "Parametros");
    if (!ProcesosHandlers::tieneFila(router, ServerModule::Sistema,
                                     kSistemaImportarEnrolamientoMasivoGetASCII)) {
        ProcesosHandlers::agregaFila(
            router, ServerModule::Sistema, kSistemaImportarEnrolamientoMasivoGetASCII,
            [almacen, derechos](OperationCall &call, JsonWriter &out) {
                ImportacionesServidor::revisaSesion(*derechos, kEmArchivo, call);
                const VelaParams p = emParametros(call, "Parametros");
                const std::vector<std::pair<int, QString>> lineas = emLineas(call, "ListaASCII");
                std::vector<EmUsuario> usuarios = emDeLineas(*almacen, call, lineas, emFormato(p));
                // The same check with the same action that aplica makes, so the list shows the
                // errors a run would find with the data as it is now. The run repeats it because
                // the data may change in between.
                emRevisa(*almacen, call.empresa, usuarios, valorParametro(p, "Accion").toInt(), true);
                int errores = 0;
                // Fills errores as well, so it must be called before ErrorCount is written.
                const QByteArray paquete = emListaArchivo(usuarios, lineas, errores);
                out.beginObject();
                out.name(QLatin1String("ErrorCount")).number(errores);
                out.name(QLatin1String("Result"));
                DeltaRequest::writePacket(out, paquete);
                out.endObject();
            });
    }
}

} // namespace cardo
