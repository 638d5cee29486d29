/*
 * Imports an organization chart in two calls that share LineaOrg as their form of a line, which
 * counts as good while its error list is empty. The first call parses the text lines, checks them
 * against each other and the company, and answers a packet with the rows and their errors, without
 * writing to the database. The second takes such rows back, repeats the checks and creates the
 * positions with their first movements in one transaction, bosses ahead of the people who report
 * to them. The ordinary process handler runs after that commit.
 */
#include "appserver/recursos/organigrama_importacion.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/recursos/recursos_operations.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <optional>

namespace cardo {

namespace {

// One width for each field, in the order orgLeeLinea reads them: employee, boss, name, code, type,
// relation, start and end. They add up to 90 characters, and the 30 and 20 match the limits
// checked for the name and the code.
const std::vector<int> kOrgAnchos = {9, 9, 30, 20, 1, 1, 10, 10};

// A line of the chart in the form both calls use. A boss of 0 means nobody above, and an invalid
// end date means that the position has no end.
struct LineaOrg
{
    int renglon = 0;
    int empleado = 0;
    int jefe = 0;
    QString nombre;
    QString codigo;
    int tipo = 0;
    int relacion = 0;
    QDate inicio;
    QDate fin;
    QStringList errores;
};

// What the checks and the new position need from an employee. A default one, with blank texts,
// stands in for a number the company does not have when the packet is built.
struct EmpleadoOrg
{
    QString nombre;
    bool activo = false;
    QString puesto;
    QString clasifi;
    QString turno;
    QString patron;
    QStringList niveles;
    int plaza = 0;
};

// Indexed directly by the type and the relation, so the caller must check that the number is 0 or
// 1 first.
const QString kOrgTipos[] = {QStringLiteral("Planta"), QStringLiteral("Eventual")};
const QString kOrgRelaciones[] = {QStringLiteral("Linea"), QStringLiteral("Staff")};

int orgParametroEntero(const VelaParams &p, const char *nombre, int porOmision)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? porOmision : p.at(i).value.toInt();
}

bool orgParametroSi(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i >= 0 && p.at(i).value.toBool();
}

// Reads the whole employee table once, so that checking the lines and creating the positions need
// no query per employee.
QHash<int, EmpleadoOrg> orgEmpleados(const QSqlDatabase &db)
{
    QHash<int, EmpleadoOrg> empleados;
    QString niveles;
    for (int n = 1; n <= 9; ++n) {
        niveles += QStringLiteral(", COALESCE(CB_NIVEL%1, '')").arg(n);
    }
    // The COALESCE calls matter in the joined name, since joining text with a null gives null and
    // the whole name would be lost. The nine level columns are appended at the end and so take
    // places 8 to 16 of the result.
    QSqlQuery q =
        sqlExec(db, QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' "
                                   "|| CB_NOMBRES, CB_ACTIVO, COALESCE(CB_PUESTO, ''), "
                                   "COALESCE(CB_CLASIFI, ''), COALESCE(CB_TURNO, ''), "
                                   "COALESCE(CB_PATRON, ''), COALESCE(CB_PLAZA, 0)%1 FROM EMPLEADO")
                        .arg(niveles));
    while (q.next()) {
        EmpleadoOrg e;
        e.nombre = q.value(1).toString();
        e.activo = q.value(2).toString() == QLatin1String("S");
        e.puesto = q.value(3).toString();
        e.clasifi = q.value(4).toString();
        e.turno = q.value(5).toString();
        e.patron = q.value(6).toString();
        e.plaza = q.value(7).toInt();
        for (int n = 0; n < 9; ++n) {
            e.niveles << q.value(8 + n).toString();
        }
        empleados.insert(q.value(0).toInt(), e);
    }
    return empleados;
}

// The positions of the company by holder: the folio and the name.
QHash<int, std::pair<int, QString>> orgPlazasPorTitular(const QSqlDatabase &db)
{
    // Positions whose employee number is 0 or null have no holder and stay out. If an employee
    // holds several, the last row read is the one kept.
    QHash<int, std::pair<int, QString>> plazas;
    QSqlQuery q =
        sqlExec(db, QStringLiteral("SELECT CB_CODIGO, PL_FOLIO, PL_NOMBRE FROM PLAZA WHERE CB_CODIGO > 0"));
    while (q.next()) {
        plazas.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toString()});
    }
    return plazas;
}

// An optional keeps text that is not a number apart from a real 0, which is a valid value in
// several fields.
std::optional<int> orgEntero(const QString &texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Collects the errors of a line instead of stopping at the first, so the user can correct the file
// in one go.
LineaOrg orgLeeLinea(const QString &texto, int renglon, int formato, int formatoFecha)
{
    LineaOrg l;
    l.renglon = renglon;
    QStringList c;
    try {
        // A line that cannot be split has no fields to check, so it returns with its number and
        // that one message. The code after this reads places 0 to 7 and counts on eight fields.
        c = ImportacionesServidor::campos(texto, formato, kOrgAnchos);
    } catch (const Error &e) {
        l.errores << e.message();
        return l;
    }
    // Empty text is 0 for an optional field and an error for a required one. Bad text leaves a
    // message and gives 0, which lets the remaining fields be checked and passes the range tests
    // of type and relation without a second message.
    const auto entero = [&l](const QString &valor, const char *campo, bool requerido) {
        if (valor.isEmpty() && !requerido) {
            return 0;
        }
        const std::optional<int> v = orgEntero(valor);
        if (!v) {
            l.errores << QString::fromUtf8("El campo %1 no es un número: '%2'")
                             .arg(QLatin1String(campo), valor.left(20));
        }
        return v.value_or(0);
    };
    l.empleado = entero(c.at(0), "CB_CODIGO", true);
    l.jefe = entero(c.at(1), "CB_JEFE", false);
    l.nombre = c.at(2);
    l.codigo = c.at(3);
    l.tipo = entero(c.at(4), "PL_TIPO", false);
    l.relacion = entero(c.at(5), "PL_TIREP", false);
    if (l.nombre.isEmpty()) {
        l.errores << QString::fromUtf8("Falta el nombre de la plaza");
    } else if (l.nombre.size() > 30) {
        l.errores << QString::fromUtf8("El nombre de la plaza tiene más de 30 caracteres");
    }
    // An empty code is accepted here, since orgCrea makes one from the job code and the order.
    if (l.codigo.size() > 20) {
        l.errores << QString::fromUtf8("El código de la plaza tiene más de 20 caracteres");
    }
    if (l.tipo < 0 || l.tipo > 1) {
        l.errores << QString::fromUtf8("El tipo de plaza %1 no existe").arg(l.tipo);
    }
    if (l.relacion < 0 || l.relacion > 1) {
        l.errores << QString::fromUtf8("La relación %1 no existe").arg(l.relacion);
    }
    l.inicio = ImportacionesServidor::fecha(c.at(6), formatoFecha);
    if (!l.inicio.isValid()) {
        l.errores << QString::fromUtf8("La fecha de inicio no es válida: '%1'").arg(c.at(6).left(20));
    }
    // The end may be blank, and then stays invalid. The order is compared just when both dates are
    // readable, and an end equal to the start is refused too: 2024-01-01 to 2024-01-01 is an
    // error.
    if (!c.at(7).isEmpty()) {
        l.fin = ImportacionesServidor::fecha(c.at(7), formatoFecha);
        if (!l.fin.isValid()) {
            l.errores
                << QString::fromUtf8("La fecha de vencimiento no es válida: '%1'").arg(c.at(7).left(20));
        } else if (l.inicio.isValid() && l.fin <= l.inicio) {
            l.errores << QString::fromUtf8("La fecha final de vigencia debe ser mayor a la fecha de inicio");
        }
    }
    return l;
}

// The checks of the lines against each other and the company; borrarOrg: the current positions
// will go, so none counts as a boss's or as taken.
void orgRevisa(std::vector<LineaOrg> &lineas, const QHash<int, EmpleadoOrg> &empleados,
               const QHash<int, std::pair<int, QString>> &plazas, bool borrarOrg)
{
    // Counted before the main loop so that a repeated employee is reported on all of its lines,
    // not just from the second on.
    QHash<int, int> porEmpleado;
    for (const LineaOrg &l : lineas) {
        porEmpleado[l.empleado] += 1;
    }
    // The boss of each employee in the file, used to climb the chart. For a repeated employee the
    // last line counts, and those lines already carry an error.
    QHash<int, int> jefeDe;
    for (const LineaOrg &l : lineas) {
        jefeDe.insert(l.empleado, l.jefe);
    }
    for (LineaOrg &l : lineas) {
        // These four cases exclude one another, so a line gets at most one of these messages. The
        // repetition test after them is separate and can add its own.
        const auto e = empleados.constFind(l.empleado);
        if (e == empleados.cend()) {
            l.errores << QStringLiteral("No Existe el Empleado #%1").arg(l.empleado);
        } else if (!e->activo) {
            l.errores << QString::fromUtf8("El Empleado # %1 está dado de baja").arg(l.empleado);
        } else if (e->puesto.isEmpty()) {
            l.errores << QString::fromUtf8("El Empleado # %1 no tiene puesto").arg(l.empleado);
        } else if (!borrarOrg && plazas.contains(l.empleado)) {
            l.errores << QStringLiteral("Empleado ya tiene asignada plaza");
        }
        if (porEmpleado.value(l.empleado) > 1) {
            l.errores << QString::fromUtf8("El Empleado # %1 está en más de un renglón").arg(l.empleado);
        }
        // A line without a boss is a top of the chart. The file may have several.
        if (l.jefe == 0) {
            continue;
        }
        if (l.jefe == l.empleado) {
            l.errores << QString::fromUtf8("El empleado no puede ser su propio jefe");
            continue;
        }
        // A boss needs a line in the file or a position in the company. With borrarOrg the present
        // positions do not count, because they will be deleted before the new ones are created.
        if (!jefeDe.contains(l.jefe) && (borrarOrg || !plazas.contains(l.jefe))) {
            l.errores << QString::fromUtf8("El jefe # %1 no está en el archivo ni tiene plaza").arg(l.jefe);
            continue;
        }
        // Climbs from the boss until it reaches 0 or someone outside the file; meeting a number
        // twice means a cycle. With 1 under 2, 2 under 3 and 3 under 1, the climb from 1 passes 2
        // and 3 and finds 1 again. An employee who hangs from such a ring is reported as well.
        // Since each step adds a new number to the set or stops, the loop ends.
        QSet<int> camino{l.empleado};
        for (int j = l.jefe; j != 0 && jefeDe.contains(j); j = jefeDe.value(j)) {
            if (camino.contains(j)) {
                l.errores << QString::fromUtf8("El jefe # %1 forma un ciclo en el organigrama").arg(l.jefe);
                break;
            }
            camino.insert(j);
        }
    }
}

// The boss's columns come before the employee's: the error list shows the fields in this order.
const std::vector<FieldDef> &orgCamposRenglon()
{
    // orgPaquete fills its rows by position, so a change of order here must be made there too.
    // orgLineasDeLista finds the fields by name when the rows come back.
    static const std::vector<FieldDef> campos = {
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_JEFE"), FieldType::Integer},
        {QStringLiteral("NOMBRE_JEFE"), FieldType::String, 92},
        {QStringLiteral("PLAZA_JEF"), FieldType::Integer},
        {QStringLiteral("NOMBRE_PLJEF"), FieldType::String, 30},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("PL_NOMBRE"), FieldType::String, 30},
        {QStringLiteral("PL_CODIGO"), FieldType::String, 20},
        {QStringLiteral("PL_TIPO"), FieldType::SmallInt},
        {QStringLiteral("PL_TIPO_DESC"), FieldType::String, 30},
        {QStringLiteral("PL_TIREP"), FieldType::SmallInt},
        {QStringLiteral("PL_TIREP_DESC"), FieldType::String, 30},
        {QStringLiteral("PL_FEC_INI"), FieldType::Date},
        {QStringLiteral("PL_FEC_FIN"), FieldType::Date},
        {QStringLiteral("CB_PUESTO"), FieldType::String, 6},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    };
    return campos;
}

// An invalid date goes out as null, which orgLineasDeLista turns back into an invalid date; a
// position without an end survives the round trip that way.
QVariant orgFecha(const QDate &fecha)
{
    return fecha.isValid() ? QVariant(DateTime::fromQDate(fecha).days()) : QVariant();
}

// The count given back through errores is of lines with errors, not of messages: a line with three
// messages adds 1 to it and shows 3 in its own NUM_ERROR.
QByteArray orgPaquete(const std::vector<LineaOrg> &lineas, const QHash<int, EmpleadoOrg> &empleados,
                      const QHash<int, std::pair<int, QString>> &plazas, int &errores)
{
    DataPacketWriter writer(orgCamposRenglon());
    errores = 0;
    for (const LineaOrg &l : lineas) {
        errores += l.errores.isEmpty() ? 0 : 1;
        const EmpleadoOrg e = empleados.value(l.empleado);
        // The boss's position is the one the company has now. A boss who appears just in the file
        // has none yet, so the folio is 0 and the name blank.
        const std::pair<int, QString> plazaJefe = plazas.value(l.jefe, {0, QString()});
        // A number out of range has already left an error on its line, but the row is still
        // written; these tests keep it from indexing past the two names.
        const bool tipoValido = l.tipo >= 0 && l.tipo <= 1;
        const bool relacionValida = l.relacion >= 0 && l.relacion <= 1;
        // The texts are cut to the sizes declared in orgCamposRenglon. NUM_ERROR still counts all
        // the messages when the joined text loses its end at 255 characters.
        writer.addRow({l.renglon, l.jefe, empleados.value(l.jefe).nombre, plazaJefe.first, plazaJefe.second,
                       l.empleado, e.nombre, l.nombre.left(30), l.codigo.left(20), l.tipo,
                       tipoValido ? kOrgTipos[l.tipo] : QString(), l.relacion,
                       relacionValida ? kOrgRelaciones[l.relacion] : QString(), orgFecha(l.inicio),
                       orgFecha(l.fin), e.puesto, int(l.errores.size()),
                       l.errores.join(QStringLiteral("; ")).left(255)});
    }
    return writer.packet();
}

void orgParsea(ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    const VelaParams p = r.parametros();
    ClientDataSet renglones;
    ImportacionesServidor::leePaquete(call, "ListaASCII", renglones);
    const int formato = orgParametroEntero(p, "Formato", 0);
    const int formatoFecha = orgParametroEntero(p, "FormatoImpFecha", 1);
    const bool borrarOrg = orgParametroSi(p, "BorrarOrg");
    Field *texto = nullptr;
    // The line is taken from the first text field of the packet, whatever its name. If there is
    // none, the lines read as empty and the answer has no rows.
    for (int i = 0; i < renglones.fieldCount() && texto == nullptr; ++i) {
        if (renglones.fieldAt(i).isTextField()) {
            texto = &renglones.fieldAt(i);
        }
    }
    std::vector<LineaOrg> lineas;
    int numero = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        // Counted before blank lines are skipped, so the number matches the place in the user's
        // file: with a blank second line, the next one is still row 3.
        ++numero;
        const QString linea = texto != nullptr ? texto->asString() : QString();
        if (linea.trimmed().isEmpty()) {
            continue;
        }
        lineas.push_back(orgLeeLinea(linea, numero, formato, formatoFecha));
    }
    // This call just looks at the data, so the read-only connection is enough.
    const QSqlDatabase db = storage.empresaSoloLectura(call.empresa);
    const QHash<int, EmpleadoOrg> empleados = orgEmpleados(db);
    const QHash<int, std::pair<int, QString>> plazas = orgPlazasPorTitular(db);
    // Must come before orgPaquete, which counts and writes the errors that the lines hold by then.
    orgRevisa(lineas, empleados, plazas, borrarOrg);
    int errores = 0;
    const QByteArray paquete = orgPaquete(lineas, empleados, plazas, errores);
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errores);
    out.name(QLatin1String("Result"));
    DeltaRequest::writePacket(out, paquete);
    out.endObject();
}

// The rows of the run as lines again: each field that the parse answered.
std::vector<LineaOrg> orgLineasDeLista(ClientDataSet &lista)
{
    // A field missing from the packet gives empty text, 0 or an invalid date, with no failure
    // here. If the name or the start date is missing, the check at the end of the loop catches it.
    std::vector<LineaOrg> lineas;
    const auto texto = [&lista](const char *campo) {
        const Field *f = lista.findField(QLatin1String(campo));
        return f != nullptr ? f->asString() : QString();
    };
    const auto entero = [&lista](const char *campo) {
        const Field *f = lista.findField(QLatin1String(campo));
        return f != nullptr && !f->isNull() ? f->asInteger() : 0;
    };
    const auto fecha = [&lista](const char *campo) {
        const Field *f = lista.findField(QLatin1String(campo));
        if (f == nullptr || f->isNull()) {
            return QDate();
        }
        const DateTime d = f->asDateTime();
        // An empty date value becomes an invalid QDate, the form the other functions use for no
        // date.
        return d.isEmpty() ? QDate() : d.toQDate();
    };
    for (lista.first(); !lista.eof(); lista.next()) {
        LineaOrg l;
        l.renglon = entero("RENGLON");
        l.empleado = entero("CB_CODIGO");
        l.jefe = entero("CB_JEFE");
        l.nombre = texto("PL_NOMBRE");
        l.codigo = texto("PL_CODIGO");
        l.tipo = entero("PL_TIPO");
        l.relacion = entero("PL_TIREP");
        l.inicio = fecha("PL_FEC_INI");
        l.fin = fecha("PL_FEC_FIN");
        // The rows have been out to the client and may have changed since the parse, so the limits
        // of orgLeeLinea are tested again, with one message for all of them. The errors the parse
        // wrote into the packet are not read back.
        if (l.nombre.isEmpty() || l.nombre.size() > 30 || l.codigo.size() > 20 || !l.inicio.isValid() ||
            l.tipo < 0 || l.tipo > 1 || l.relacion < 0 || l.relacion > 1 ||
            (l.fin.isValid() && l.fin <= l.inicio)) {
            l.errores << QString::fromUtf8("Los datos del renglón %1 no son válidos").arg(l.renglon);
        }
        lineas.push_back(l);
    }
    return lineas;
}

void orgCrea(ServerStorage &storage, const OperationCall &call)
{
    const RequestReader r(call.request, call.operationName);
    const VelaParams p = r.parametros();
    const bool borrarOrg = orgParametroSi(p, "BorrarOrg");
    const bool copiarContrato = orgParametroSi(p, "CopiarContrato");
    ClientDataSet lista;
    ImportacionesServidor::leePaquete(call, "Employees", lista);
    std::vector<LineaOrg> lineas = orgLineasDeLista(lista);
    const QSqlDatabase db = storage.empresa(call.empresa);
    // Opened before the employees and positions are read, so checks and writes belong to the same
    // transaction. The commit is the last step, and an exception on the way leaves without
    // reaching it.
    SqlTransaction transaction(db);
    const QHash<int, EmpleadoOrg> empleados = orgEmpleados(db);
    QHash<int, std::pair<int, QString>> plazas = orgPlazasPorTitular(db);
    orgRevisa(lineas, empleados, plazas, borrarOrg);
    // One bad line refuses the whole file. Nothing has been written yet at this point.
    for (const LineaOrg &l : lineas) {
        if (!l.errores.isEmpty()) {
            throw Error(
                QString::fromUtf8("Renglón %1: %2").arg(l.renglon).arg(l.errores.join(QStringLiteral("; "))));
        }
    }
    if (borrarOrg) {
        // The movements go first because they refer to the positions by folio. The map is emptied
        // too, so that no new position can report to a folio that was just deleted.
        sqlExec(db, QStringLiteral("DELETE FROM PLAZA_MOV"));
        sqlExec(db, QStringLiteral("DELETE FROM PLAZA"));
        plazas.clear();
    }
    // Read after the deletion, so the numbering starts again at 1 when the old chart goes and
    // continues after the highest folio otherwise.
    int folio = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(PL_FOLIO), 0) FROM PLAZA")).toInt();
    // The last order used for each job, read from the database the first time the job appears and
    // counted in memory from then on.
    QHash<QString, int> ordenes;
    // Bosses first: a line goes once its boss has a position.
    QSet<int> pendientes;
    for (const LineaOrg &l : lineas) {
        // The employees who still lack their new position. orgRevisa has refused repeated
        // employees, so each number here stands for one line.
        pendientes.insert(l.empleado);
    }
    QString columnasNivel;
    QString marcasNivel;
    for (int n = 1; n <= 9; ++n) {
        columnasNivel += QStringLiteral(", PL_NIVEL%1").arg(n);
        marcasNivel += QStringLiteral(", ?");
    }
    // There are 14 fixed columns, nine levels and the user: 24 placeholders, which must match the
    // number and order of the values appended below. The relation comes before the type in both.
    const QString inserta = QStringLiteral("INSERT INTO PLAZA (PL_FOLIO, PL_ORDEN, PL_NOMBRE, PL_CODIGO, "
                                           "PU_CODIGO, CB_CODIGO, PL_REPORTA, PL_TIREP, "
                                           "PL_TIPO, PL_FEC_INI, PL_FEC_FIN, PL_CLASIFI, PL_TURNO, "
                                           "PL_PATRON%1, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, ?, ?%2, ?)")
                                .arg(columnasNivel, marcasNivel);
    // Goes over the lines until none is pending. If the file lists 3 under 2, 2 under 1 and then
    // 1, the first pass creates 1, the second 2 and the third 3. A file with the bosses first
    // needs a single pass.
    while (!pendientes.isEmpty()) {
        bool avanzo = false;
        for (const LineaOrg &l : lineas) {
            // A boss outside the file is not pending, so the line can go at once and reports to
            // the position that boss already has.
            if (!pendientes.contains(l.empleado) || (l.jefe != 0 && pendientes.contains(l.jefe))) {
                continue;
            }
            const EmpleadoOrg &e = empleados[l.empleado];
            const int reporta = l.jefe == 0 ? 0 : plazas.value(l.jefe).first;
            if (!ordenes.contains(e.puesto)) {
                ordenes.insert(
                    e.puesto,
                    sqlScalar(
                        db,
                        QStringLiteral("SELECT COALESCE(MAX(PL_ORDEN), 0) FROM PLAZA WHERE PU_CODIGO = ?"),
                        {e.puesto})
                        .toInt());
            }
            // Raises the stored order and uses the result: if the highest order of the job was 6,
            // this position gets 7 and the next one 8.
            const int orden = ++ordenes[e.puesto];
            // Without a code in the file, one is made from the job and the order in at least three
            // digits: job ANL with order 7 gives ANL007. The result is cut at 20 characters, the
            // limit for codes in the file.
            const QString codigo =
                l.codigo.isEmpty()
                    ? (e.puesto + QStringLiteral("%1").arg(orden, 3, 10, QLatin1Char('0'))).left(20)
                    : l.codigo;
            // The folio is raised as it enters the list, and the movement below uses that same
            // number. A position without an end is stored with 1899-12-30 and not with a null.
            // Without CopiarContrato the employee's contract columns go in blank.
            QVariantList valores = {++folio,
                                    orden,
                                    l.nombre,
                                    codigo,
                                    e.puesto,
                                    l.empleado,
                                    reporta,
                                    l.relacion,
                                    l.tipo,
                                    l.inicio,
                                    l.fin.isValid() ? l.fin : QDate(1899, 12, 30),
                                    copiarContrato ? e.clasifi : QString(),
                                    copiarContrato ? e.turno : QString(),
                                    copiarContrato ? e.patron : QString()};
            for (int n = 0; n < 9; ++n) {
                valores.append(copiarContrato ? e.niveles.value(n) : QString());
            }
            valores.append(call.session->usuario);
            QSqlQuery insercion = sqlPrepare(db, inserta);
            for (const QVariant &v : std::as_const(valores)) {
                insercion.addBindValue(v);
            }
            sqlRun(insercion);
            // The position starts its history with movement 1, dated on its start and not on the
            // day of the import.
            sqlExec(
                db,
                QStringLiteral(
                    "INSERT INTO PLAZA_MOV (PL_FOLIO, PM_FOLIO, PM_FECHA, CB_CODIGO, PM_OBSERVA, US_CODIGO) "
                    "VALUES (?, 1, ?, ?, ?, ?)"),
                {folio, l.inicio, l.empleado, QStringLiteral("Importar Organigrama"), call.session->usuario});
            // Recorded before the employee leaves the pending set, so that lines later in this
            // same pass find the folio they report to.
            plazas.insert(l.empleado, {folio, l.nombre});
            pendientes.remove(l.empleado);
            avanzo = true;
        }
        // A pass that creates nothing would repeat forever, because nothing would change for the
        // next one. orgRevisa refuses cycles earlier, so this is the guard that keeps the loop
        // finite in any case.
        if (!avanzo) {
            throw Error(QString::fromUtf8("El organigrama del archivo forma un ciclo"));
        }
    }
    // Works the link out again for the whole company and not just for the imported employees, so
    // those whose position was deleted go back to 0. An employee with several positions gets the
    // lowest folio.
    sqlExec(db, QStringLiteral(
                    "UPDATE EMPLEADO SET CB_PLAZA = COALESCE((SELECT MIN(P.PL_FOLIO) FROM PLAZA P WHERE "
                    "P.CB_CODIGO = EMPLEADO.CB_CODIGO), 0)"));
    transaction.commit();
}

const ServerOperation *orgOperacion(const char *nombre)
{
    for (const ServerOperation &o : recursosOperations()) {
        if (o.name == QLatin1String(nombre)) {
            return &o;
        }
    }
    return nullptr;
}

} // namespace

void OrganigramaImportacion::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    // Registered just if the client defines the operation and the router has no row for it. The
    // session check runs at each call, ahead of the parse.
    if (const ServerOperation *cliente = orgOperacion("ImportarOrganigramaGetASCII");
        cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
        ProcesosHandlers::agregaFila(router, ServerModule::Recursos, *cliente,
                                     [almacen, derechos](OperationCall &call, JsonWriter &out) {
                                         ImportacionesServidor::revisaSesion(
                                             *derechos, OrganigramaImportacion::kProceso, call);
                                         orgParsea(*almacen, call, out);
                                     });
    }
    if (const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Recursos, QStringLiteral("ImportarOrganigramaLista"))) {
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente(*fila);
        if (cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
            // The ordinary handler of the process, made here once and copied into the new one,
            // which puts the import in front of it.
            OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila);
            ProcesosHandlers::agregaFila(router, ServerModule::Recursos, *cliente,
                                         [almacen, derechos, registra](OperationCall &call, JsonWriter &out) {
                                             ImportacionesServidor::revisaSesion(
                                                 *derechos, OrganigramaImportacion::kProceso, call);
                                             // The import goes first: if it throws, registra is
                                             // not reached. When registra does run, the positions
                                             // are already committed.
                                             orgCrea(*almacen, call);
                                             registra(call, out);
                                         });
        }
    }
}

} // namespace cardo
