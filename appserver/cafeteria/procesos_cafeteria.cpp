/*
 * Runs the cafeteria's processes: group meals from a list of employees or from a punch file, the
 * correction of a wrong date, and the copy of one station's configuration to others. At the end
 * each is hung on the router inside a wrapper that demands an open company and the process's
 * right, does the work and has the run recorded. The group meals do their work inside that record,
 * as a step whose counts and messages it takes; the other two commit their changes first and are
 * recorded afterwards. Each function checks its parameters before it opens its transaction.
 */
#include "appserver/cafeteria/procesos_cafeteria.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/core/router.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/procesos/procesos_derechos.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

namespace cardo {

namespace {

// A run that carries none of the parameters given applies nothing: it is only recorded.
bool pcSinParametros(const VelaParams &p, std::initializer_list<const char *> nombres)
{
    // One name present is enough to make it false, whatever its value. A run that sends only
    // "Fecha" is therefore not taken as empty and goes on to be refused for the missing hour.
    for (const char *nombre : nombres) {
        if (p.indexOf(QString::fromLatin1(nombre)) >= 0) {
            return false;
        }
    }
    return true;
}

// One meal of the parameters for each employee; the employees that already have a meal at that
// date and time keep theirs.
// A meal of the employee at that date and time, unless one is there already: false then.
bool pcAgregaComida(const QSqlDatabase &db, const OperationCall &call, int empleado, const QDate &fecha,
                    const QString &hora, int tipo, int cantidad, const QString &reloj)
{
    // The test and the insert are one statement: the SELECT yields its single row only if no meal
    // is found, so one affected row means inserted and none means there was one already. It also
    // sees rows put in earlier in the same transaction, which is how repeats within a file are
    // caught. The type is not compared: a meal of type 2 is refused where one of type 1 has the
    // same hour. The last three bound values repeat the employee, date and hour for the test.
    const QString dia = fecha.toString(Qt::ISODate);
    return sqlExec(db,
                   QStringLiteral(
                       "INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                       "CF_RELOJ, US_CODIGO, CL_CODIGO, CF_REG_EXT) SELECT ?, ?, ?, ?, ?, 0, ?, ?, '0', 'N' "
                       "WHERE NOT EXISTS (SELECT 1 FROM CAF_COME WHERE CB_CODIGO = ? AND CF_FECHA = ? AND "
                       "CF_HORA = ?)"),
                   {empleado, dia, hora, tipo, cantidad, reloj, call.session->usuario, empleado, dia, hora})
               .numRowsAffected() > 0;
}

// The employees it went through are the run's count, the last of them its last employee.
HechosProceso pcComidasGrupales(ServerStorage &storage, const OperationCall &call, const VelaParams &p,
                                const QList<int> &empleados)
{
    HechosProceso hechos;
    if (pcSinParametros(p, {"Fecha", "Hora", "TipoComida", "Cantidad"})) {
        return hechos;
    }
    const QDate fecha = fechaParametro(p, "Fecha");
    // Not const, because horaValida can leave the normalised hour in it, and that form is the one
    // stored.
    QString hora = valorParametro(p, "Hora").toString().trimmed();
    const int tipo = valorParametro(p, "TipoComida").toInt();
    const int cantidad = valorParametro(p, "Cantidad").toInt();
    // Cut to the four characters of CF_RELOJ; the punch file, by contrast, refuses a longer
    // station.
    const QString reloj = valorParametro(p, "Reloj").toString().trimmed().left(4);
    // The checks stand before the connection is asked for, so a bad value ends the run with no
    // meal written.
    if (!fecha.isValid()) {
        throw Error(QStringLiteral("%1: falta la fecha del registro").arg(call.operationName));
    }
    if (!horaValida(hora, QStringLiteral("48"))) {
        throw Error(QString::fromUtf8("%1: la hora del registro no es válida").arg(call.operationName));
    }
    // Nine is also the number of meal type names that a station's configuration holds, CF_TCOM_1
    // to CF_TCOM_9.
    if (tipo < 1 || tipo > 9) {
        throw Error(
            QStringLiteral("%1: el tipo de comida debe ser un valor entre 1 a 9").arg(call.operationName));
    }
    if (cantidad <= 0) {
        throw Error(QStringLiteral("%1: la cantidad debe de ser mayor que cero").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    SqlTransaction transaction(db);
    for (const int empleado : empleados) {
        // The result is left aside on purpose of the count: with three employees of whom one
        // already has that meal, two rows are written and procesados is 3.
        pcAgregaComida(db, call, empleado, fecha, hora, tipo, cantidad, reloj);
        ++hechos.procesados;
        hechos.ultimo = empleado;
    }
    transaction.commit();
    return hechos;
}

// The kind of log line that names a refused line of the punch file.
constexpr int kPcMensajeError = 2;
// The obligatory fields. As positions start at 0, the same number is the position of the optional
// station.
constexpr int kPcCamposLinea = 5;
// The width of CF_RELOJ in the catalogue.
constexpr qsizetype kPcMaximoEstacion = 4;
constexpr qsizetype kPcMaximoTextoLinea = 80;

// The meals of a punch file, one a line: "employee,date,time,type,count[,station]", the date as
// YYYYMMDD and the time as HHMM (compact times normalised, hours up to 47). Each good line is a
// meal of its employee; a bad line, or one whose employee already has a meal at that date and
// time (in the table or earlier in the file), is left out and written to the run's log with its
// reason. Blank lines are passed over. One transaction for the whole file.
HechosProceso pcComidasDeArchivo(ServerStorage &storage, const OperationCall &call, const OleVariant &lista)
{
    HechosProceso hechos;
    // A run without a list is no error: it is recorded with nothing processed.
    if (lista.isNull() || lista.isEmpty()) {
        return hechos;
    }
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: la lista de checadas no es válida").arg(call.operationName));
    }
    ClientDataSet lineas;
    // Whatever the reason the packet cannot be read, the user gets the same message as for a list
    // of the wrong kind.
    try {
        lineas.setData(lista.toByteArray());
    } catch (const Error &) {
        throw Error(QString::fromUtf8("%1: la lista de checadas no es válida").arg(call.operationName));
    }
    // The text of each line is taken from the first field, so there must be at least one.
    if (lineas.fieldCount() < 1) {
        throw Error(QString::fromUtf8("%1: la lista de checadas no es válida").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    // Loads all the codes once, so that checking a line costs no query. There is no filter by
    // CB_ACTIVO: employees who are no longer active are accepted too.
    QSet<int> existentes;
    for (QSqlQuery q = sqlExec(db, QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO")); q.next();) {
        existentes.insert(q.value(0).toInt());
    }
    int renglon = 0;
    int registradas = 0;
    // Holds renglon by reference, so each message gets the number of the line being read at that
    // moment.
    const auto rechaza = [&hechos, &renglon](const QString &linea, const QString &motivo) {
        QString texto = linea.trimmed();
        if (texto.size() > kPcMaximoTextoLinea) {
            texto = texto.left(kPcMaximoTextoLinea) + QStringLiteral("…");
        }
        // The text and the reason go in with one call of arg, which replaces both at once. In
        // separate calls, a "%3" typed in the file's line would be taken for the place of the
        // reason.
        hechos.mensajes.push_back({kPcMensajeError,
                                   QString::fromUtf8("Renglón %1 («%2»): %3").arg(renglon).arg(texto, motivo),
                                   {}});
    };
    // A refused line only skips to the next one, so the good lines are still committed together;
    // an error thrown midway ends the run before the commit.
    SqlTransaction transaction(db);
    // Fetched once and used for all rows: the field gives the value of the row on which the cursor
    // stands.
    const Field &campo = lineas.fieldAt(0);
    for (lineas.first(); !lineas.eof(); lineas.next()) {
        ++renglon;
        const QString linea = campo.asString();
        if (linea.trimmed().isEmpty()) {
            continue;
        }
        ++hechos.procesados;
        // Empty parts are kept, so "12,,0730,1,1" still has five fields and is refused for its
        // empty date instead of reading the hour as the date.
        QStringList campos = linea.split(QLatin1Char(','));
        for (QString &c : campos) {
            c = c.trimmed();
        }
        // Only too few fields are refused; anything after the sixth is ignored.
        if (campos.size() < kPcCamposLinea) {
            rechaza(linea,
                    QString::fromUtf8("faltan datos; se esperan empleado, fecha, hora, tipo y cantidad"));
            continue;
        }
        bool ok = false;
        const int empleado = campos.at(0).toInt(&ok);
        // toInt gives 0 and clears ok when the text is no number or does not fit; the second test
        // refuses zero and negative codes.
        if (!ok || empleado <= 0) {
            rechaza(linea, QString::fromUtf8("el número de empleado «%1» no es válido").arg(campos.at(0)));
            continue;
        }
        if (!existentes.contains(empleado)) {
            rechaza(linea, QString::fromUtf8("el empleado %1 no existe").arg(empleado));
            continue;
        }
        const QDate fecha = QDate::fromString(campos.at(1), QStringLiteral("yyyyMMdd"));
        // Both tests are needed for the promised format: exactly eight characters, and a day that
        // exists. "20240230" has the length but is no date.
        if (campos.at(1).size() != 8 || !fecha.isValid()) {
            rechaza(linea, QString::fromUtf8("la fecha «%1» no es válida (AAAAMMDD)").arg(campos.at(1)));
            continue;
        }
        QString hora = campos.at(2);
        // The message quotes the field as it came in the file, since horaValida may have changed
        // the copy in hora.
        if (!horaValida(hora, QStringLiteral("48"))) {
            rechaza(linea, QString::fromUtf8("la hora «%1» no es válida").arg(campos.at(2)));
            continue;
        }
        const int tipo = campos.at(3).toInt(&ok);
        if (!ok || tipo < 1 || tipo > 9) {
            rechaza(linea, QStringLiteral("el tipo de comida debe ser un valor entre 1 a 9"));
            continue;
        }
        const int cantidad = campos.at(4).toInt(&ok);
        if (!ok || cantidad <= 0) {
            rechaza(linea, QStringLiteral("la cantidad debe de ser mayor que cero"));
            continue;
        }
        // A line of exactly five fields has no station and its meal is stored with an empty one.
        const QString reloj = campos.size() > kPcCamposLinea ? campos.at(kPcCamposLinea) : QString();
        if (reloj.size() > kPcMaximoEstacion) {
            rechaza(linea, QString::fromUtf8("la estación «%1» tiene más de %2 caracteres")
                               .arg(reloj)
                               .arg(kPcMaximoEstacion));
            continue;
        }
        // Last of the checks, as it is the one that writes: a line gets here only when all its
        // fields are good.
        if (!pcAgregaComida(db, call, empleado, fecha, hora, tipo, cantidad, reloj)) {
            // The hour is shown with a colon, "0730" as "07:30"; the slices rely on the four digit
            // form.
            rechaza(linea, QString::fromUtf8("el empleado %1 ya tiene una comida el %2 a las %3")
                               .arg(empleado)
                               .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                    hora.left(2) + u':' + hora.mid(2)));
            continue;
        }
        ++registradas;
    }
    transaction.commit();
    // Added even when no line was good. With ten lines that are not blank and three of them
    // refused it reads 7 of 10.
    hechos.mensajes.push_back({0,
                               QString::fromUtf8("Comidas registradas del archivo: %1 de %2 renglones")
                                   .arg(registradas)
                                   .arg(hechos.procesados),
                               {}});
    return hechos;
}

// Moves meals from one date to another. Corregir chooses which: 0 moves those of employees and of
// inviters, 1 only the employees', 2 only the inviters'.
void pcCorregirFechas(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    if (pcSinParametros(p, {"FechaActual", "FechaNueva", "Corregir"})) {
        return;
    }
    const QDate actual = fechaParametro(p, "FechaActual");
    const QDate nueva = fechaParametro(p, "FechaNueva");
    const int corregir = valorParametro(p, "Corregir").toInt();
    // Equal dates are refused as well as invalid ones, since there would be nothing to move.
    if (!actual.isValid() || !nueva.isValid() || actual == nueva) {
        throw Error(
            QStringLiteral("%1: la fecha actual y la nueva deben ser diferentes").arg(call.operationName));
    }
    if (corregir < 0 || corregir > 2) {
        throw Error(QStringLiteral("%1: no se sabe qué corregir").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    const QString de = actual.toString(Qt::ISODate);
    const QString a = nueva.toString(Qt::ISODate);
    QList<int> empleados;
    // The filters of the run apply to employees only, so they are not evaluated when just the
    // inviters' rows move; the list stays empty and the loop below does nothing.
    if (corregir != 2) {
        empleados = ListaVerificacion::empleados(db, p, call.operationName);
    }
    SqlTransaction transaction(db);
    for (const int empleado : empleados) {
        // A meal whose hour is already taken on the new date stays where it is, because moving it
        // would repeat the key. If the employee has 0700 and 1300 on the old date and 1300 on the
        // new one, only 0700 moves. The values are bound as new date, employee, old date and new
        // date again.
        sqlExec(
            db,
            QStringLiteral("UPDATE CAF_COME SET CF_FECHA = ? WHERE CB_CODIGO = ? AND CF_FECHA = ? AND NOT "
                           "EXISTS (SELECT 1 FROM CAF_COME C WHERE C.CB_CODIGO = CAF_COME.CB_CODIGO AND "
                           "C.CF_FECHA = ? AND C.CF_HORA = CAF_COME.CF_HORA)"),
            {a, empleado, de, a});
    }
    if (corregir != 1) {
        // Takes the rows of all inviters, with no filter. The type is compared too, as it is part
        // of this table's key: a type 1 at 1300 moves even if the new date has a type 2 at that
        // hour.
        sqlExec(db,
                QStringLiteral(
                    "UPDATE CAF_INV SET CF_FECHA = ? WHERE CF_FECHA = ? AND NOT EXISTS (SELECT 1 FROM "
                    "CAF_INV C WHERE C.IV_CODIGO = CAF_INV.IV_CODIGO AND C.CF_FECHA = ? AND C.CF_HORA = "
                    "CAF_INV.CF_HORA AND C.CF_TIPO = CAF_INV.CF_TIPO)"),
                {a, de, a});
    }
    transaction.commit();
}

// The configuration's columns of each category that the copy names.
const struct
{
    // Compared letter by letter with the names that the run sends, so a change here must be made
    // in the texts of the wizard too. "Calendario" is a category as well, but its rows are in
    // CAF_CALEND and it is handled apart.
    const char *categoria;
    std::vector<const char *> columnas;
} kPcCategorias[] = {
    {"General",
     {"CF_TIP_COM", "CF_CHECK_S", "CF_REINICI", "CF_T_ESP", "CF_DEF_COM", "CF_DEF_CRE", "CF_FOTO", "CF_COM",
      "CF_SIG_COM", "CF_TECLADO", "CF_PRE_TIP", "CF_PRE_QTY", "CF_BANNER", "CF_VELOCI"}},
    {"Tipos de comida",
     {"CF_TCOM_1", "CF_TCOM_2", "CF_TCOM_3", "CF_TCOM_4", "CF_TCOM_5", "CF_TCOM_6", "CF_TCOM_7", "CF_TCOM_8",
      "CF_TCOM_9"}},
    {"Seguridad", {"CF_GAFETE", "CF_CLAVE", "CF_A_PRINT", "CF_A_CANC"}},
};

// The source station's configuration copied to the cafeterias of the company that the run names:
// all, those without configuration, or a list; of the categories named (all of them by default).
// The texts are read as the wizard writes them; a name that is no cafeteria of the company is
// passed over.
void pcCopiaConfiguracion(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    // Any of the three names makes the run a real copy, which then needs a configured source
    // station.
    if (pcSinParametros(p, {"De", "Hacia", "Categorias"})) {
        return;
    }
    const QString de = valorParametro(p, "De").toString().trimmed();
    const QString hacia = valorParametro(p, "Hacia").toString().trimmed();
    const QString categorias = valorParametro(p, "Categorias").toString().trimmed();
    const QSqlDatabase db = storage.sistema();
    // Used twice: with more conditions to check the source, and alone to list the possible
    // targets. The company's code is its first bound value in both cases.
    const QString delaEmpresa = QStringLiteral("SELECT D.DI_NOMBRE FROM DISPOSIT D JOIN DISXCOM X ON "
                                               "X.DI_NOMBRE = D.DI_NOMBRE AND X.DI_TIPO = D.DI_TIPO "
                                               "WHERE D.DI_TIPO = 1 AND X.CM_CODIGO = ?");
    // The source must be a cafeteria of this company and have a configuration row; the query gives
    // no value if either fails. The subquery repeats type 1 because a device is known by its name
    // and type together.
    if (!sqlScalar(db,
                   delaEmpresa +
                       QStringLiteral(" AND D.DI_NOMBRE = ? AND EXISTS (SELECT 1 FROM CAF_CONFIG C WHERE "
                                      "C.CF_NOMBRE = D.DI_NOMBRE AND C.DI_TIPO = 1)"),
                   {call.empresa, de})
             .isValid()) {
        throw Error(QString::fromUtf8("%1: la estación %2 no es una cafetería configurada de la empresa")
                        .arg(call.operationName, de));
    }
    QStringList destinos;
    QSqlQuery q = sqlExec(db, delaEmpresa, {call.empresa});
    QStringList nombrados;
    // The two fixed texts are compared whole; any other text is read as a list of station names
    // separated by commas.
    const bool todas = hacia == QString::fromUtf8("Todas las cafeterías");
    const bool sinConfiguracion = hacia == QString::fromUtf8("Cafeterías registradas sin configuración");
    if (!todas && !sinConfiguracion) {
        for (const QString &nombre : hacia.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            nombrados << nombre.trimmed();
        }
    }
    // Walks the company's own stations, not the names received, so a name from another company
    // never becomes a target.
    while (q.next()) {
        const QString nombre = q.value(0).toString();
        // The source is left out even under "all": as a target its calendar would be deleted
        // before it could be copied from.
        if (nombre == de || (!todas && !sinConfiguracion && !nombrados.contains(nombre))) {
            continue;
        }
        // In this mode a station that has a configuration is passed over and keeps its own.
        if (sinConfiguracion &&
            sqlScalar(db, QStringLiteral("SELECT 1 FROM CAF_CONFIG WHERE CF_NOMBRE = ? AND DI_TIPO = 1"),
                      {nombre})
                .isValid()) {
            continue;
        }
        destinos << nombre;
    }
    QStringList elegidas;
    for (const QString &c : categorias.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        elegidas << c.trimmed();
    }
    // An empty text, or one with nothing but commas, means all categories, the same as the full
    // phrase.
    const bool todasCategorias =
        elegidas.isEmpty() || categorias == QString::fromUtf8("Todas las categorías");
    const auto copia = [&](const char *categoria) {
        return todasCategorias || elegidas.contains(QString::fromUtf8(categoria));
    };
    SqlTransaction transaction(db);
    for (const QString &destino : destinos) {
        // A station without configuration starts from the source's whole row.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM CAF_CONFIG WHERE CF_NOMBRE = ? AND DI_TIPO = 1"),
                       {destino})
                 .isValid()) {
            // Puts in only the key and CF_TIP_COM, so that the updates below find a row to work
            // on; the columns then taken from the source are those of the chosen categories.
            sqlExec(
                db,
                QStringLiteral("INSERT INTO CAF_CONFIG (CF_NOMBRE, DI_TIPO, CF_TIP_COM) VALUES (?, 1, 1)"),
                {destino});
        }
        for (const auto &c : kPcCategorias) {
            if (!copia(c.categoria)) {
                continue;
            }
            // Each column gets its own subquery on the source's row, and each subquery has one
            // placeholder. The column names go into the text itself, as a name cannot be bound;
            // they come from the constant table above, never from the request.
            QStringList asignaciones;
            for (const char *columna : c.columnas) {
                // The column names are this server's own.
                asignaciones
                    << QStringLiteral(
                           "%1 = (SELECT S.%1 FROM CAF_CONFIG S WHERE S.CF_NOMBRE = ? AND S.DI_TIPO = 1)")
                           .arg(QLatin1String(columna));
            }
            // The values must match the placeholders in number and order: the source once per
            // column and then the target. "Seguridad" has four columns, so five values are bound.
            QVariantList valores;
            for (std::size_t i = 0; i < c.columnas.size(); ++i) {
                valores << de;
            }
            valores << destino;
            // Copying a category also sets CF_CAMBIOS to 'S' on the target.
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE CAF_CONFIG SET %1, CF_CAMBIOS = 'S' WHERE CF_NOMBRE = ? AND DI_TIPO = 1")
                        .arg(asignaciones.join(QStringLiteral(", "))),
                    valores);
        }
        // The old entries go first, so the target ends with exactly the source's calendar and not
        // a mixture of both. If the source has no entries, the target is left with none.
        if (copia("Calendario")) {
            sqlExec(db, QStringLiteral("DELETE FROM CAF_CALEND WHERE CF_NOMBRE = ? AND DI_TIPO = 1"),
                    {destino});
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO CAF_CALEND (CF_NOMBRE, DI_TIPO, SEMANA, HORA, ACCION, CONTADOR, SYNC) "
                        "SELECT ?, 1, SEMANA, HORA, ACCION, CONTADOR, SYNC FROM CAF_CALEND WHERE CF_NOMBRE "
                        "= ? AND DI_TIPO = 1"),
                    {destino, de});
        }
        // Done for each target whatever the categories chosen, in the same transaction as the
        // copy.
        sqlExec(db, QStringLiteral("UPDATE DISPOSIT SET STATUS = 1 WHERE DI_NOMBRE = ? AND DI_TIPO = 1"),
                {destino});
    }
    transaction.commit();
}

// The processes take the company's code from the call to choose a database or the stations, so
// they cannot start without one.
void pcEmpresaAbierta(const OperationCall &call)
{
    if (call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
}

// The list operation is looked up with this number and its right is found by it, so the two must
// go together.
constexpr int kPcProcesoGrupal = 86;

} // namespace

void ProcesosCafeteria::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    // The handlers stay in the router after this function returns, so they copy these pointers
    // instead of capturing the parameters by reference. The storage and the rights must live as
    // long as the router.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    // aplica is work done before the run is recorded; paso is work done within the record. Each
    // process below uses one of the two, and the group meals pass an empty aplica.
    const auto envuelve = [&](const char *operacion, auto aplica,
                              ServerModule modulo = ServerModule::Cafeteria, PasoProceso paso = {}) {
        const OperacionProceso *fila = ProcesosHandlers::busca(modulo, QString::fromLatin1(operacion));
        const ServerOperation *cliente =
            fila != nullptr ? ProcesosHandlers::operacionCliente(*fila) : nullptr;
        // Nothing is added for an operation without a client counterpart or for one that already
        // has its row in the router, so an earlier registration is kept and not doubled.
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, modulo, *cliente)) {
            return;
        }
        // Copied as a number so that the handler does not have to hold fila.
        const int proceso = fila->proceso;
        OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila, std::move(paso));
        ProcesosHandlers::agregaFila(
            router, modulo, *cliente,
            [almacen, derechos, proceso, registra, aplica](OperationCall &call, JsonWriter &out) {
                // The order matters: company, right, work, record. aplica writes and commits, so
                // the right must be asked before it. If it throws, registra is not reached; if
                // registra fails, the changes already committed remain.
                pcEmpresaAbierta(call);
                if (!ProcesosHandlers::permitido(*derechos, proceso, call)) {
                    throw Error(textoSinDerecho());
                }
                aplica(*almacen, call);
                registra(call, out);
            });
    };
    // The meals are written inside the run's record, which counts them.
    envuelve(
        "ComidasGrupales", [](ServerStorage &, const OperationCall &) {}, ServerModule::Cafeteria,
        [almacen](const OperationCall &call) {
            // The employees are worked out from the run's filters on the read-only connection;
            // pcComidasGrupales opens the writable one itself.
            const RequestReader r(call.request, call.operationName);
            const VelaParams p = r.parametros();
            return pcComidasGrupales(*almacen, call, p,
                                     ListaVerificacion::empleados(almacen->empresaSoloLectura(call.empresa),
                                                                  p, call.operationName));
        });
    // The list is either the verified employees (the manual mode) or the lines of a punch file
    // (the file mode, "GenerarChecadas" False), whose meals are applied inside the run's record.
    const auto deArchivo = [](const VelaParams &p) {
        // The parameter must be present and false. A run that does not carry it is not in file
        // mode, although its value would also read as false.
        return !pcSinParametros(p, {"GenerarChecadas"}) && !valorParametro(p, "GenerarChecadas").toBool();
    };
    envuelve(
        "ComidasGrupalesLista", [](ServerStorage &, const OperationCall &) {}, ServerModule::Cafeteria,
        [almacen, deArchivo](const OperationCall &call) {
            const RequestReader r(call.request, call.operationName);
            const VelaParams p = r.parametros();
            if (deArchivo(p)) {
                return pcComidasDeArchivo(*almacen, call, r.variant(QLatin1String("Lista")));
            }
            // Past the file mode the parameter is either true or absent, so this catches the run
            // without it: nothing is applied and the record has no counts.
            if (!valorParametro(p, "GenerarChecadas").toBool()) {
                return HechosProceso{};
            }
            // Differs from the operation above only in where the employees come from: here the
            // list that the client sends back, there the filters alone.
            return pcComidasGrupales(
                *almacen, call, p,
                ListaVerificacion::empleadosDeLista(almacen->empresaSoloLectura(call.empresa), p,
                                                    r.variant(QLatin1String("Lista")), call.operationName));
        });
    // The group meal's verification list: the employees its filters keep, under its right.
    if (const ServerOperation *lista = ProcesosHandlers::operacionCliente(
            {ServerModule::Cafeteria, "ComidasGrupalesGetLista", kPcProcesoGrupal});
        lista != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Cafeteria, *lista)) {
        // Without a right known for the process, the operation is listed with right 0 and no bits.
        const DerechoProceso *derecho = derechoDeProceso(kPcProcesoGrupal);
        router.moduleTable(ServerModule::Cafeteria)
            .operations.push_back(ListaVerificacion::operacion(storage, "ComidasGrupalesGetLista",
                                                               derecho != nullptr ? derecho->derecho : 0,
                                                               derecho != nullptr ? derecho->bits : 0));
    }
    // Passed as aplica, with no step for the record: the dates are corrected and committed before
    // the run is written down.
    envuelve("CorregirFechasCafe", [](ServerStorage &s, const OperationCall &call) {
        const RequestReader r(call.request, call.operationName);
        pcCorregirFechas(s, call, r.parametros());
    });
    // Goes into the system module's table, unlike the others, and writes to the system database.
    // It still needs an open company, as the stations it may read or change are that company's.
    envuelve(
        "CopiarConfiguracionCafeteria",
        [](ServerStorage &s, const OperationCall &call) {
            const RequestReader r(call.request, call.operationName);
            pcCopiaConfiguracion(s, call, r.parametros());
        },
        ServerModule::Sistema);
}

} // namespace cardo
