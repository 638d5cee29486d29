/*
 * Runs the training processes of the module: recording or deleting a course for many employees,
 * scheduling or cancelling one, importing courses taken from a text file, numbering training
 * records, and a yearly review returned as CSV text. A run has up to three steps: handlers
 * registered on the router build the lists the client looks over, revisa refuses unsound
 * parameters by throwing, and aplica writes and returns the log lines. The lists and the writes
 * share the same helpers (pcRegistrosFolio for the numbering, pcRevisaLinea for the import), so
 * what is listed follows the same rules as what is written. Each writing path of aplica does its
 * work in one transaction, committed after the last row. Handlers and the yearly review read
 * through the read-only connection.
 */
#include "appserver/recursos/procesos_capacitacion.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace cardo {

namespace {

// Process numbers as the client sends them. Their order matters in one place: aplica picks the
// name of the course parameter with a comparison against kPcCursoProgramado, so a new number has
// to be checked against that test.
constexpr int kPcCursoTomado = 9;
constexpr int kPcBorrarCursoTomado = 84;
constexpr int kPcCursoProgramado = 158;
constexpr int kPcCancelarProgramado = 159;
constexpr int kPcFoliarStps = 162;
constexpr int kPcReiniciarStps = 179;
constexpr int kPcRevisarStps = 178;
constexpr int kPcImportarCursos = 98;

// The employees the client kept. No packet gives nullopt, which callers take as "no selection,
// keep everyone", while a packet without rows gives an empty set, which keeps nobody. The two
// results must stay distinct. Repeated employees collapse into one.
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

// Trimmed so that a value of blanks counts as empty, which is how aplica detects a run without a
// course.
QString pcTexto(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toString().trimmed();
}

// A date that is absent or does not read becomes a null value and is bound as SQL NULL. A
// comparison with NULL is not true, so a delete by date range with such a bound removes nothing.
QVariant pcFecha(const VelaParams &p, const char *nombre)
{
    const QDate fecha = fechaParametro(p, nombre);
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString pcCsv(const QString &texto)
{
    // Inner quotes are doubled before the whole is wrapped: the text Taller, "A" comes out as
    // "Taller, ""A""". Text without any of the four characters is returned as it is.
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r')) {
        return texto;
    }
    return u'"' + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The day of a column that may arrive as a date or as text. Ten characters are enough for the ISO
// day, so 2024-03-05T08:30:00 gives 2024-03-05. Text that does not read gives an invalid date,
// which callers must expect.
QDate pcDia(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QDate ? valor.toDate()
                                              : QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// A course record of the numbering's period.
struct PcRegistro
{
    // The values stay as the query returned them, because pcFolia binds them again in the WHERE of
    // its UPDATE. Converting them here could stop the row from matching.
    QVariant empleado;
    QVariant curso;
    QVariant fecha;
    QVariant revision;
    // The identity of a record as text, such as 120|SEG01|2024-03-05. The date goes through pcDia
    // so that a record read from the database and a row sent by the client give the same key. The
    // revision is not part of it.
    QString llave() const
    {
        // The last two values go in one arg call, which replaces both markers at once, so a
        // percent sign inside a course code is not taken for a marker.
        return QStringLiteral("%1|%2|%3")
            .arg(empleado.toInt())
            .arg(curso.toString(), pcDia(fecha).toString(Qt::ISODate));
    }
};

// The course records the numbering (process 162, or 179 with "ReinicioFolio") takes: those of
// the period of the employees the filter keeps, without a control number unless it restarts; by
// date taken, employee and course.
std::vector<PcRegistro> pcRegistrosFolio(const QSqlDatabase &db, const VelaParams &p,
                                         const std::vector<QHash<QString, QVariant>> &filas)
{
    // The employee filter is applied in memory: the query reads the whole period and this set
    // decides which rows stay. With no rows from the filter the set is empty and no record is
    // taken.
    QSet<int> empleados;
    for (const auto &fila : filas) {
        empleados.insert(fila.value(QStringLiteral("CB_CODIGO")).toInt());
    }
    const bool reinicio = valorParametro(p, "ReinicioFolio").toBool();
    // Both ends of the period are included, and a null control number counts as 0, that is, not
    // yet numbered. The ORDER BY decides which record gets which number, so changing it changes
    // the numbering as well as the list shown to the client.
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral(
                    "SELECT CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_REVISIO FROM KARCURSO WHERE KC_FEC_TOM >= "
                    "? AND KC_FEC_TOM <= ?%1 ORDER BY KC_FEC_TOM, CB_CODIGO, CU_CODIGO")
                    .arg(reinicio ? QString() : QStringLiteral(" AND COALESCE(KC_FOLIO, 0) = 0")),
                {fechaParametro(p, "FechaInicio"), fechaParametro(p, "FechaFin")});
    std::vector<PcRegistro> registros;
    while (q.next()) {
        if (empleados.contains(q.value(0).toInt())) {
            registros.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
        }
    }
    return registros;
}

// The records of the verification list the client sends back ("employee|course|date"), when its
// rows name them; else nothing.
std::optional<QSet<QString>> pcRegistrosElegidos(const OleVariant &lista)
{
    if (!lista.isByteArray()) {
        return std::nullopt;
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    const Field *empleado = filas.findField(QStringLiteral("CB_CODIGO"));
    const Field *curso = filas.findField(QStringLiteral("CU_CODIGO"));
    const Field *fecha = filas.findField(QStringLiteral("KC_FEC_TOM"));
    // Unlike pcElegidos, a missing column is no error here: nullopt tells pcFolia to fall back to
    // choosing by employee.
    if (empleado == nullptr || curso == nullptr || fecha == nullptr) {
        return std::nullopt;
    }
    QSet<QString> elegidos;
    for (filas.first(); !filas.eof(); filas.next()) {
        // Built through PcRegistro so that both sides of the comparison share one key format. The
        // revision is left empty since llave does not use it.
        elegidos.insert(
            PcRegistro{empleado->asInteger(), curso->asString(), fecha->asDateTime().toQDate(), {}}.llave());
    }
    return elegidos;
}

// Numbers the records of pcRegistrosFolio that the client kept (by record when its list names
// them, else by employee), from "FolioInicial" or, without "ReinicioFolio", from the company's last
// number plus one when higher; the log lines.
QStringList pcFolia(const QSqlDatabase &db, const VelaParams &p, const OleVariant &lista,
                    const QString &operacion, const std::vector<QHash<QString, QVariant>> &filas)
{
    const std::optional<QSet<QString>> registrosElegidos = pcRegistrosElegidos(lista);
    // Read only when the list does not name records, because pcElegidos throws on a packet without
    // the employee column.
    const std::optional<QSet<int>> elegidos = registrosElegidos ? std::nullopt : pcElegidos(lista, operacion);
    std::vector<PcRegistro> registros;
    for (PcRegistro &r : pcRegistrosFolio(db, p, filas)) {
        // Three cases: a list that names records keeps just those, no list at all keeps every
        // record, and a list with employees alone keeps all the period's records of each listed
        // employee.
        if (registrosElegidos ? registrosElegidos->contains(r.llave())
                              : !elegidos || elegidos->contains(r.empleado.toInt())) {
            registros.push_back(std::move(r));
        }
    }
    // An absent or lower first number is raised to 1, since 0 stands for "not numbered" in the
    // query of pcRegistrosFolio.
    int folio = std::max(valorParametro(p, "FolioInicial").toInt(), 1);
    // The highest number is taken over the whole table, not just the period, so new numbers do not
    // collide with those of other periods. With 57 as the highest, a FolioInicial of 10 starts at
    // 58 and one of 100 starts at 100. A restart skips this and begins at FolioInicial.
    if (!valorParametro(p, "ReinicioFolio").toBool()) {
        folio = std::max(
            folio,
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(KC_FOLIO), 0) FROM KARCURSO")).toInt() + 1);
    }
    const int primero = folio;
    for (const PcRegistro &r : registros) {
        // The number advances once per record, in the order of pcRegistrosFolio. The row is found
        // by employee, course and date taken, the same three values that form llave.
        sqlExec(db,
                QStringLiteral("UPDATE KARCURSO SET KC_FOLIO = ? WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND "
                               "KC_FEC_TOM = ?"),
                {folio++, r.empleado, r.curso, r.fecha});
    }
    QStringList log{QString::fromUtf8("Capacitaciones foliadas: %1").arg(registros.size())};
    if (!registros.empty()) {
        // After the loop folio holds the next free number, hence the minus one: three records
        // starting at 58 leave folio at 61 and log 58 to 60. With no records there is no range to
        // report.
        log << QString::fromUtf8("Folios del %1 al %2").arg(primero).arg(folio - 1);
    }
    return log;
}

// The verification list of the numbering: each record it would number, with the employee's name,
// the course, the date taken and the revision.
QByteArray pcListaFolio(const QSqlDatabase &db, const VelaParams &p,
                        const std::vector<QHash<QString, QVariant>> &filas)
{
    // Names come from the same filter rows that pcRegistrosFolio uses to choose employees, so each
    // record listed has an entry here.
    QHash<int, QString> nombres;
    for (const auto &fila : filas) {
        nombres.insert(fila.value(QStringLiteral("CB_CODIGO")).toInt(),
                       fila.value(QStringLiteral("PRETTYNAME")).toString());
    }
    // CB_CODIGO, CU_CODIGO and KC_FEC_TOM are the columns pcRegistrosElegidos looks for when the
    // list comes back. Renaming one would silently turn the choice by record into a choice by
    // employee.
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("CU_CODIGO"), FieldType::String, 6},
        {QStringLiteral("KC_FEC_TOM"), FieldType::Date},
        {QStringLiteral("KC_REVISIO"), FieldType::String, 10},
    });
    for (const PcRegistro &r : pcRegistrosFolio(db, p, filas)) {
        const QDate fecha = pcDia(r.fecha);
        // The date column is written as the day number of DateTime, or as null when the stored
        // date does not read.
        writer.addRow({r.empleado, nombres.value(r.empleado.toInt()), r.curso,
                       fecha.isValid() ? QVariant(DateTime::fromQDate(fecha).days()) : QVariant(),
                       r.revision});
    }
    return writer.packet();
}

// One line of the import file as the list brings it.
struct PcLinea
{
    // The number shown in messages to the user. It comes from the list when that carries a usable
    // one, so it can differ from the position in the list.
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
    // The error is thrown again with the operation's name in front, so the user sees which run
    // refused the list.
    try {
        filas.setData(lista.toByteArray());
    } catch (const Error &error) {
        throw Error(
            QString::fromUtf8("%1: la lista de renglones no es válida: %2").arg(operacion, error.message()));
    }
    const Field *texto = filas.findField(QStringLiteral("TEXTO"));
    // The loop stops at the first text column because its condition tests texto, and it does not
    // run when TEXTO was found.
    for (int i = 0; texto == nullptr && i < filas.fieldCount(); ++i) {
        if (filas.fieldAt(i).isTextField()) {
            texto = &filas.fieldAt(i);
        }
    }
    if (texto == nullptr) {
        throw Error(QString::fromUtf8("%1: la lista no trae el texto de los renglones").arg(operacion));
    }
    // A file's bare lines may come in a text column of that name: only a number is the line's.
    const Field *renglon = filas.findField(QStringLiteral("RENGLON"));
    // Without this, a file's own text would be read as a line number, or one column would serve as
    // both text and number.
    if (renglon != nullptr && (renglon == texto || renglon->isTextField())) {
        renglon = nullptr;
    }
    std::vector<PcLinea> lineas;
    int numero = 0;
    for (filas.first(); !filas.eof(); filas.next()) {
        ++numero;
        lineas.push_back({renglon != nullptr && renglon->asInteger() > 0 ? renglon->asInteger() : numero,
                          texto->asString()});
    }
    return lineas;
}

// A line of the import that reads: the employee, the group with its course and first day, and
// the evaluation.
struct PcCursoTomado
{
    // The zeros matter: pcAnalizaImportacion writes these fields even for a line that was refused,
    // and 0 then shows that the value was not read.
    int empleado = 0;
    int grupo = 0;
    double evaluacion = 0;
    QString curso;
    QVariant fecha;
};

// The import's format, 0 (fixed widths) or 1 (delimited); anything else is refused.
int pcFormato(const VelaParams &p, const QString &operacion)
{
    const OleVariant formato = valorParametro(p, "Formato");
    // Null and empty are tested before the number, so that a missing value does not pass for
    // format 0 and have the file cut by fixed widths.
    if (formato.isNull() || formato.isEmpty() || (formato.toInt() != 0 && formato.toInt() != 1)) {
        throw Error(QString::fromUtf8("%1: el formato ASCII no es válido").arg(operacion));
    }
    return formato.toInt();
}

// Reads and checks one line of the import; the reason it cannot be applied, empty when it can.
QString pcRevisaLinea(const QSqlDatabase &db, const QString &linea, int formato, PcCursoTomado &c)
{
    // The checks run from cheap to costly: first the text, then the numbers, then the database.
    // The first failure is the one reported. It writes nothing, which lets both the parse and the
    // run use it.
    if (linea.trimmed().isEmpty()) {
        return QString::fromUtf8("renglón vacío");
    }
    QStringList campos;
    try {
        // The three fields are read by position below as employee, group and evaluation, so the
        // split must give at least three. A line that cannot be split is refused with the
        // splitter's own message and does not stop the other lines.
        campos = ImportacionesServidor::campos(linea, formato, {9, 9, 10});
    } catch (const Error &error) {
        return error.message();
    }
    bool ok = false;
    c.empleado = campos.at(0).toInt(&ok);
    if (!ok || c.empleado <= 0) {
        // A text such as -5 converts well but is refused, so the field is put back to 0 to keep it
        // out of the parse's answer. The group below gets the same treatment.
        c.empleado = 0;
        return QString::fromUtf8("el número de empleado \"%1\" no es válido").arg(campos.at(0));
    }
    c.grupo = campos.at(1).toInt(&ok);
    if (!ok || c.grupo <= 0) {
        c.grupo = 0;
        return QString::fromUtf8("el grupo \"%1\" no es válido").arg(campos.at(1));
    }
    c.evaluacion = 0;
    // A blank evaluation is accepted as 0. The finite test is needed because the conversion
    // accepts nan and inf, and nan would pass the comparison with 0.
    if (!campos.at(2).isEmpty()) {
        c.evaluacion = campos.at(2).toDouble(&ok);
        if (!ok || !std::isfinite(c.evaluacion) || c.evaluacion < 0) {
            return QString::fromUtf8("la evaluación \"%1\" no es válida").arg(campos.at(2));
        }
    }
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {c.empleado})
             .isValid()) {
        return QString::fromUtf8("el empleado %1 no existe").arg(c.empleado);
    }
    QSqlQuery sesion =
        sqlExec(db, QStringLiteral("SELECT CU_CODIGO, SE_FEC_INI FROM SESION WHERE SE_FOLIO = ?"), {c.grupo});
    if (!sesion.next()) {
        return QString::fromUtf8("el grupo %1 no existe").arg(c.grupo);
    }
    // The course and its date belong to the group, not to the line. They are the values the insert
    // of pcImportaLinea takes from SESION, so the duplicate check that follows looks for exactly
    // the record that would be created.
    c.curso = sesion.value(0).toString();
    c.fecha = sesion.value(1);
    if (sqlScalar(
            db,
            QStringLiteral("SELECT 1 FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND KC_FEC_TOM = ?"),
            {c.empleado, c.curso, c.fecha})
            .isValid()) {
        return QString::fromUtf8("el empleado %1 ya tiene el curso %2 en esa fecha")
            .arg(c.empleado)
            .arg(c.curso);
    }
    return {};
}

// Applies one line of the import; the reason it was not applied, empty when it was.
QString pcImportaLinea(const QSqlDatabase &db, const QString &linea, int formato, int usuario)
{
    PcCursoTomado c;
    // Checked again at the moment of writing, whatever the earlier parse said. Lines inserted
    // before in the same transaction are already visible, so a second line for the same employee,
    // course and date is refused here without a separate memory of the file.
    const QString motivo = pcRevisaLinea(db, linea, formato, c);
    if (!motivo.isEmpty()) {
        return motivo;
    }
    // EMPLEADO and SESION have no join between them: the two conditions pick one employee and one
    // group, both found by pcRevisaLinea just before. The position, shift and classification are
    // copied from the employee as they are at the time of the run.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_FEC_FIN, KC_HORAS, KC_EVALUA, "
                "KC_REVISIO, KC_EST, MA_CODIGO, SE_FOLIO, CB_PUESTO, CB_TURNO, CB_CLASIFI, US_CODIGO) "
                "SELECT E.CB_CODIGO, S.CU_CODIGO, S.SE_FEC_INI, S.SE_FEC_FIN, COALESCE(S.SE_HORAS, 0), ?, "
                "S.SE_REVISIO, S.SE_EST, S.MA_CODIGO, S.SE_FOLIO, E.CB_PUESTO, E.CB_TURNO, E.CB_CLASIFI, "
                "? FROM EMPLEADO E, SESION S WHERE E.CB_CODIGO = ? AND S.SE_FOLIO = ?"),
            {c.evaluacion, usuario, c.empleado, c.grupo});
    // The count is taken again from the records rather than raised by one, so it agrees with
    // KARCURSO even if it was off before.
    sqlExec(
        db,
        QStringLiteral("UPDATE SESION SET SE_APROBADO = (SELECT COUNT(*) FROM KARCURSO K WHERE K.SE_FOLIO = "
                       "SESION.SE_FOLIO) WHERE SE_FOLIO = ?"),
        {c.grupo});
    return {};
}

// The parse of the import's file before the run: each line with its employee, group, text and
// the reason the run would not apply it (a line repeating the course of an earlier good line
// too); the count of lines with a reason.
QByteArray pcAnalizaImportacion(const QSqlDatabase &db, int formato, const std::vector<PcLinea> &lineas,
                                int &errores)
{
    DataPacketWriter writer({
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("SE_SESION"), FieldType::Integer},
        {QStringLiteral("TEXTO"), FieldType::String, 4096},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    });
    QHash<QString, int> previos; // employee, course and date of each good line: its line number
    errores = 0;
    for (const PcLinea &linea : lineas) {
        PcCursoTomado c;
        QString motivo = pcRevisaLinea(db, linea.texto, formato, c);
        if (motivo.isEmpty()) {
            // The parse inserts nothing, so it has to remember the good lines itself to foresee
            // repeats. The key holds the course and date, not the group: two groups of one course
            // starting the same day clash, as they would in the run.
            const QString llave = QStringLiteral("%1|%2|%3").arg(c.empleado).arg(c.curso, c.fecha.toString());
            if (const auto previo = previos.constFind(llave); previo != previos.cend()) {
                motivo =
                    QString::fromUtf8("el renglón %1 ya registra al empleado %2 el curso %3 en esa fecha")
                        .arg(*previo)
                        .arg(c.empleado)
                        .arg(c.curso);
            } else {
                previos.insert(llave, linea.renglon);
            }
        }
        errores += motivo.isEmpty() ? 0 : 1;
        // Refused lines are written too, so the client can show them. The reason is cut to the 255
        // characters that DESC_ERROR declares.
        writer.addRow(
            {linea.renglon, c.empleado, c.grupo, linea.texto, motivo.isEmpty() ? 0 : 1, motivo.left(255)});
    }
    return writer.packet();
}

// The verification list of the import: the employee with his name and the group of each line
// the parse left without errors, its line and text for the run.
QByteArray pcListaImportacion(const QSqlDatabase &db, ClientDataSet &renglones)
{
    // TEXTO and RENGLON are the names pcLineas looks for, so this list can be sent back as the
    // list of the run and keep the file's line numbers.
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("SE_FOLIO"), FieldType::Integer},
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("TEXTO"), FieldType::String, 4096},
    });
    // Fails at once with the missing column's name. The fields returned belong to renglones and
    // are read again on each row as it advances, so the data set must outlive them.
    const auto campo = [&renglones](const char *nombre) -> const Field & {
        const Field *f = renglones.findField(QLatin1String(nombre));
        if (f == nullptr) {
            throw Error(QString::fromUtf8("La lista de renglones no trae %1").arg(QLatin1String(nombre)));
        }
        return *f;
    };
    const Field &empleado = campo("CB_CODIGO");
    // The group travels as SE_SESION in the parse's packet and leaves here as SE_FOLIO.
    const Field &grupo = campo("SE_SESION");
    const Field &renglon = campo("RENGLON");
    const Field &texto = campo("TEXTO");
    // Optional: a list without this column is taken whole, with no line left out.
    const Field *error = renglones.findField(QStringLiteral("NUM_ERROR"));
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        if (error != nullptr && error->asInteger() > 0) {
            continue;
        }
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                   "CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                    {empleado.asInteger()});
        // An employee who is not found still gets a row, with an empty name.
        writer.addRow({empleado.asInteger(), q.next() ? q.value(0).toString() : QString(), grupo.asInteger(),
                       renglon.asInteger(), texto.asString()});
    }
    return writer.packet();
}

// The import of courses taken (process 98); the log lines.
QStringList pcImporta(ServerStorage &storage, const QString &empresa, const VelaParams &p,
                      const OleVariant &lista, int usuario, const QString &operacion)
{
    // The list is read before the transaction opens, so one that cannot be used is refused with
    // nothing started.
    const std::vector<PcLinea> lineas = pcLineas(lista, operacion);
    const int formato = valorParametro(p, "Formato").toInt();
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    QStringList log;
    int aplicados = 0;
    for (const PcLinea &linea : lineas) {
        // A refused line leaves a log entry and the loop goes on, so the good lines are still
        // committed. An exception, on the other hand, leaves the function before the commit.
        const QString motivo = pcImportaLinea(db, linea.texto, formato, usuario);
        if (motivo.isEmpty()) {
            ++aplicados;
        } else {
            log << QString::fromUtf8("Renglón %1 no aplicado: %2").arg(linea.renglon).arg(motivo);
        }
    }
    transaction.commit();
    // Put in front once the total is known, so the summary comes before the refused lines.
    log.prepend(QString::fromUtf8("Cursos tomados importados: %1").arg(aplicados));
    return log;
}

} // namespace

// Returns the log of the run. A process number not handled here gives an empty list and writes
// nothing, while a run lacking its essential parameter gives one line that says so.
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
    // Both numbers take the same path. What makes the numbering restart is the parameter
    // ReinicioFolio, read in pcFolia and pcRegistrosFolio, not the process number.
    if (proceso == kPcFoliarStps || proceso == kPcReiniciarStps) {
        const VelaParams p = parametrosProceso(parametros);
        if (!fechaParametro(p, "FechaInicio").isValid() || !fechaParametro(p, "FechaFin").isValid()) {
            return {QString::fromUtf8("Capacitaciones foliadas: 0 (sin periodo)")};
        }
        const QSqlDatabase db = storage.empresa(empresa);
        SqlTransaction transaction(db);
        // Asked with kPcFoliarStps even for the restart, which is also the number used by the
        // handler that builds the list, so both get their employees from the same filter.
        const auto filas = ListasProcesosRecursos::filas(db, kPcFoliarStps, parametros, operacion);
        QStringList log =
            pcFolia(db, p, lista, operacion, filas.value_or(std::vector<QHash<QString, QVariant>>()));
        transaction.commit();
        return log;
    }
    // Lets through exactly the four processes the switch below handles. Its default case depends
    // on this.
    if (proceso != kPcCursoTomado && proceso != kPcBorrarCursoTomado && proceso != kPcCursoProgramado &&
        proceso != kPcCancelarProgramado) {
        return {};
    }
    const VelaParams p = parametrosProceso(parametros);
    // The scheduling processes (158 and 159) call the course CodigoCurso, and the other two (9 and
    // 84) call it Curso.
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
        // The client's list can only narrow the filter: an employee it names who is not among the
        // filter's rows is not processed.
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
                // This continue belongs to the for loop, not the switch, so it skips the count at
                // the end of the loop. A break would report the employee as applied.
                continue;
            }
            // Selecting from EMPLEADO copies the employee's position, shift and classification
            // into the record. SE_FOLIO is 0 because no group is involved, and KC_GLOBAL is set to
            // 'S' so that process 84 can find the record later. The import leaves that mark unset.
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
            // Removes just the records marked KC_GLOBAL = 'S', so those from the import or entered
            // without the mark stay. Both dates are included, and the instructor is bound twice
            // because the condition has two markers: one tests for a blank, which accepts any
            // instructor, the other compares.
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND KC_GLOBAL = 'S' "
                        "AND KC_FEC_TOM >= ? AND KC_FEC_TOM <= ? AND (? = '' OR MA_CODIGO = ?)"),
                    {empleado, curso, pcFecha(p, "Inicio"), pcFecha(p, "Final"), maestro, maestro});
            break;
        }
        case kPcCursoProgramado: {
            // The check ignores the date: an employee who has the course scheduled for any day is
            // skipped and logged.
            if (sqlScalar(db, QStringLiteral("SELECT 1 FROM EMP_PROG WHERE CB_CODIGO = ? AND CU_CODIGO = ?"),
                          {empleado, curso})
                    .isValid()) {
                log << QString::fromUtf8("Empleado %1 no aplicado: ya tiene programado el curso %2")
                           .arg(empleado)
                           .arg(curso);
                continue;
            }
            // Stored with a fixed date instead of a number of days (EP_PORDIAS 'N', EP_DIAS 0).
            // Anything other than S in chbOpcional is saved as not optional. EP_GLOBAL 'S' is the
            // mark the cancellation looks for.
            sqlExec(
                db,
                QStringLiteral("INSERT INTO EMP_PROG (CB_CODIGO, CU_CODIGO, EP_PORDIAS, EP_DIAS, EP_FECHA, "
                               "EP_OPCIONA, EP_GLOBAL) VALUES (?, ?, 'N', 0, ?, ?, 'S')"),
                {empleado, curso, pcFecha(p, "dFecha"),
                 pcTexto(p, "chbOpcional") == QLatin1String("S") ? QStringLiteral("S")
                                                                 : QStringLiteral("N")});
            break;
        }
        // This is process 159, the one number left after the test above. A new process let through
        // there needs its own case, or it would run this delete.
        default:
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM EMP_PROG WHERE CB_CODIGO = ? AND CU_CODIGO = ? AND EP_GLOBAL = 'S'"),
                    {empleado, curso});
            break;
        }
        // Counts employees processed, not rows: a delete that matches nothing still adds one.
        ++aplicados;
    }
    transaction.commit();
    log.prepend(QString::fromUtf8("Empleados aplicados: %1").arg(aplicados));
    return log;
}

// Checks the parameters without touching the database and throws on the first unsound value.
// Processes that have no checks here return at once.
void ProcesosCapacitacion::revisa(int proceso, const OleVariant &parametros, const OleVariant &lista,
                                  const QString &operacion)
{
    if (proceso == kPcImportarCursos) {
        // As the other runs: a run that carries no format is recorded and writes nothing.
        const VelaParams p = parametrosProceso(parametros);
        if (p.indexOf(QLatin1String("Formato")) < 0) {
            return;
        }
        // Both calls are made for the errors they throw, and their results are dropped. aplica
        // reads the format and the lines again by itself.
        pcFormato(p, operacion);
        pcLineas(lista, operacion);
        return;
    }
    if (proceso != kPcFoliarStps && proceso != kPcReiniciarStps && proceso != kPcRevisarStps) {
        return;
    }
    // A value the run carries must be sound; a run without them is recorded and writes nothing.
    const VelaParams p = parametrosProceso(parametros);
    // Tells a parameter that is absent, which is accepted, from one that is present with a bad
    // value, which is refused.
    const auto trae = [&p](const char *nombre) { return p.indexOf(QLatin1String(nombre)) >= 0; };
    if (proceso == kPcRevisarStps) {
        // 1900 is refused and 1901 is the first year accepted.
        if (trae("Year") && valorParametro(p, "Year").toInt() <= 1900) {
            throw Error(QString::fromUtf8("%1: ¡ El año no es válido !").arg(operacion));
        }
        return;
    }
    // Checked only when both dates are present. Equal dates pass as a period of one day. With one
    // date missing, aplica ends without numbering anything.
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

// Returns the review as CSV text, or an empty string for any process other than 178. It looks at
// the employees and courses with a record in the calendar year, from January 1 to December 31
// inclusive, and writes one line for each datum that is lacking.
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
    // The type and the remark are fixed texts of this function without commas, so they skip pcCsv.
    // The key and the name come from the data and need it: an employee's name is built with a
    // comma and so is always quoted.
    const auto agrega = [&lineas](const char *tipo, const QString &clave, const QString &nombre,
                                  const char *observacion) {
        lineas << QStringList{QString::fromUtf8(tipo), pcCsv(clave), pcCsv(nombre),
                              QString::fromUtf8(observacion)}
                      .join(u',');
    };
    // EXISTS gives each employee once, however many courses were taken in the year. An inner join
    // would repeat the remarks for every course.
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
        // The tests are independent, so an employee lacking both data gets two lines.
        if (empleados.value(2).toString().trimmed().isEmpty()) {
            agrega("Empleado", clave, empleados.value(1).toString(), "Sin CURP");
        }
        if (empleados.value(3).toString().trimmed().isEmpty()) {
            agrega("Empleado", clave, empleados.value(1).toString(), "Sin RFC");
        }
    }
    // COALESCE turns nulls into blanks or zeros, so that one test per column covers both a null
    // and an unfilled value.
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
    // This part is optional and goes record by record, since the establishment belongs to each
    // course taken. Its name column joins the course and the date, for example SEG01 2024-03-05.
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
    // One line means that the header stands alone, so the text says there is nothing to remark
    // instead of looking cut short.
    if (lineas.size() == 1) {
        lineas << QStringLiteral("Sin observaciones");
    }
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ProcesosCapacitacion::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    // The handlers run after this function has returned, so they capture these pointers by value.
    // The storage and the rights table must outlive the router's rows.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    const auto registra = [&router](const char *nombre, OperationHandler handler) {
        const ServerOperation *cliente =
            ProcesosHandlers::operacionCliente({ServerModule::Recursos, nombre, 0});
        // An operation the client's table does not know is left out, and one that already has a
        // row keeps it. The order of registration therefore matters: the first handler added for
        // an operation wins.
        if (cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
            ProcesosHandlers::agregaFila(router, ServerModule::Recursos, *cliente, std::move(handler));
        }
    };
    registra("ImportarAsistenciaSesionesGetASCII", [almacen, derechos](OperationCall &call, JsonWriter &out) {
        // The session check comes first in each of the three handlers, with the number of the
        // process the list prepares, before the request's data is read.
        ImportacionesServidor::revisaSesion(*derechos, kPcImportarCursos, call);
        const RequestReader r(call.request, call.operationName);
        const int formato = pcFormato(r.parametros(), call.operationName);
        ClientDataSet renglones;
        ImportacionesServidor::leePaquete(call, "ListaASCII", renglones);
        // The rows are packed again so that pcLineas, which the run also uses, applies the same
        // rules on text and line number.
        const std::vector<PcLinea> lineas =
            pcLineas(OleVariant::fromByteArray(renglones.data()), call.operationName);
        int errores = 0;
        const QByteArray paquete =
            pcAnalizaImportacion(almacen->empresaSoloLectura(call.empresa), formato, lineas, errores);
        // The answer is opened only after the parse has finished, so an error thrown by it leaves
        // no half-written object. The count must also be known by then, as it is written before
        // the packet.
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(errores);
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, paquete);
        out.endObject();
    });
    registra("FoliarCapacitacionesSTPSGetLista", [almacen, derechos](OperationCall &call, JsonWriter &out) {
        ImportacionesServidor::revisaSesion(*derechos, kPcFoliarStps, call);
        const RequestReader r(call.request, call.operationName);
        const OleVariant parametros = r.variant(QLatin1String("Parametros"));
        const VelaParams p = parametrosProceso(parametros);
        const QSqlDatabase db = almacen->empresaSoloLectura(call.empresa);
        // The same filter as in aplica, but on the read-only connection: the list shows which
        // records would be numbered without giving out any number.
        const auto filas = ListasProcesosRecursos::filas(db, kPcFoliarStps, parametros, call.operationName);
        DeltaRequest::writePacket(
            out, pcListaFolio(db, p, filas.value_or(std::vector<QHash<QString, QVariant>>())));
    });
    registra("ImportarAsistenciaSesionesGetLista", [almacen, derechos](OperationCall &call, JsonWriter &out) {
        ImportacionesServidor::revisaSesion(*derechos, kPcImportarCursos, call);
        ClientDataSet renglones;
        // Expects the columns of the packet pcAnalizaImportacion builds: CB_CODIGO, SE_SESION,
        // RENGLON and TEXTO are required, and NUM_ERROR is used to leave out refused lines.
        ImportacionesServidor::leePaquete(call, "Lista", renglones);
        DeltaRequest::writePacket(out,
                                  pcListaImportacion(almacen->empresaSoloLectura(call.empresa), renglones));
    });
}

} // namespace cardo
