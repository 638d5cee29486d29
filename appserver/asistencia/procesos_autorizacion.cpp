/*
 * Builds the verification lists, checks the parameters and performs the runs for authorizing
 * hours, authorizing the pre-payroll and importing temporary classifications. The lists work on a
 * read-only connection, while aplica writes through the normal one, with one transaction for each
 * run and a log that opens with the totals. revisa throws on bad parameters and aplica does not
 * repeat those checks, so revisa has to come first with the same parameters. The import is the
 * exception: its text lines pass through analiza, and its rows are validated again both when
 * listed and when written.
 */
#include "appserver/asistencia/procesos_autorizacion.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/asistencia/autorizaciones_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/procesos/parametros_proceso.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/procesos/procesos_derechos.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace cardo {

namespace {

using PA = ProcesosAutorizacion;

// When this setting is on, a run that does not approve may neither cancel nor change an
// authorization that somebody has already approved.
constexpr int kPaGlobalAprobar = 180;
// The setting of the first kind that requires a motive; the kinds follow in list order.
constexpr int kPaGlobalMotivoBase = 169;
// Width of DESC_ERROR; analiza cuts the joined fault texts to this length.
constexpr int kPaLargoDescError = 255;

// An SQL expression, not a column: a query that uses it must give EMPLEADO the alias E. COALESCE
// is needed because a null second surname would turn the whole concatenation into null.
const char *const kPaNombre = "(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES)";

// The eight authorization kinds in list order: the parameters of the run and the card kind.
struct PaTipoAutorizacion
{
    const char *autorizar;
    const char *horas;
    const char *motivo;
    // The value stored in CH_TIPO for this kind.
    int tipoChecada;
};

// The position of an entry carries meaning, so the order must not change. revisa adds the index to
// kPaGlobalMotivoBase and compares it with the motive's TB_TIPO. AutorizarExtras, for example, has
// index 2: its motive setting is 169 + 2 = 171, it accepts motives of type 2, and its cards are
// stored with kind 7.
const PaTipoAutorizacion kPaTipos[] = {
    {"AutorizarConGoce", "ConGoce", "MotivoConGoce", 5},
    {"AutorizarSinGoce", "SinGoce", "MotivoSinGoce", 6},
    {"AutorizarExtras", "Extras", "MotivoExtras", 7},
    {"AutorizarDescanso", "Descanso", "MotivoDescanso", 8},
    {"AutorizarConGoceE", "ConGoceE", "MotivoConGoceE", 9},
    {"AutorizarSinGoceE", "SinGoceE", "MotivoSinGoceE", 10},
    {"AutorizarPrepFueraJor", "PrepFueraJor", "MotivoPrepFueraJor", 11},
    {"AutorizarPrepDentroJor", "PrepDentroJor", "MotivoPrepDentroJor", 12},
};

// The cancel options and the card kinds each one removes.
struct PaCancelacion
{
    const char *parametro;
    std::initializer_list<int> tipos;
};

// The numbers are the tipoChecada values of kPaTipos. The two leave options cover two kinds each,
// so one option can remove two authorizations from the same day.
const PaCancelacion kPaCancelaciones[] = {
    {"CancelarExtras", {7}},
    {"CancelarDescansos", {8}},
    {"CancelarPermisosConGoce", {5, 9}},
    {"CancelarPermisosSinGoce", {6, 10}},
    {"CancelarHorasPrepagadas", {11, 12}},
};

// The classification fields of the import, with the catalog their codes must be in.
struct PaCampoClasifi
{
    const char *campo;
    const char *nombre;
    const char *tabla;
    const char *codigo;
};

// This order is shared by the packet fields, the codes of an imported line from its third field
// on, and the columns read from EMPLEADO and written to CLASITMP. A new entry therefore changes
// the line layout and needs a column of the same name in both tables.
const PaCampoClasifi kPaCampos[] = {
    {"CB_PUESTO", "el puesto", "PUESTO", "PU_CODIGO"},
    {"CB_CLASIFI", "la clasificación", "CLASIFI", "TB_CODIGO"},
    {"CB_TURNO", "el turno", "TURNO", "TU_CODIGO"},
    {"CB_NIVEL1", "el nivel 1", "NIVEL1", "TB_CODIGO"},
    {"CB_NIVEL2", "el nivel 2", "NIVEL2", "TB_CODIGO"},
    {"CB_NIVEL3", "el nivel 3", "NIVEL3", "TB_CODIGO"},
    {"CB_NIVEL4", "el nivel 4", "NIVEL4", "TB_CODIGO"},
    {"CB_NIVEL5", "el nivel 5", "NIVEL5", "TB_CODIGO"},
    {"CB_NIVEL6", "el nivel 6", "NIVEL6", "TB_CODIGO"},
    {"CB_NIVEL7", "el nivel 7", "NIVEL7", "TB_CODIGO"},
    {"CB_NIVEL8", "el nivel 8", "NIVEL8", "TB_CODIGO"},
    {"CB_NIVEL9", "el nivel 9", "NIVEL9", "TB_CODIGO"},
};
constexpr int kPaCamposClasifi = int(std::size(kPaCampos));
// The widths handed to the line splitter: number, date and twelve codes, 9 + 10 + 12 * 6 = 91
// characters in total. The code width is also the longest code that paFaltasCodigos accepts.
constexpr int kPaAnchoNumero = 9;
constexpr int kPaAnchoFecha = 10;
constexpr int kPaAnchoCodigo = 6;

// A null or empty value counts as false, so an option that carries no value is simply off.
bool paBooleano(const VelaParams &p, const char *nombre)
{
    const OleVariant v = valorParametro(p, nombre);
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

// Null, empty and blank values all come back as an empty text, so callers need only isEmpty.
QString paTexto(const VelaParams &p, const char *nombre)
{
    const OleVariant v = valorParametro(p, nombre);
    return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed();
}

QString paIso(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

QString paCorta(const QDate &fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// Does not test the date itself; callers pass one they have already found valid.
double paDias(const QDate &fecha)
{
    return DateTime::fromQDate(fecha).days();
}

// A placeholder can stand for a value but not for a name, so the table and column are put into the
// text while the value is bound.
bool paExiste(const QSqlDatabase &db, const char *tabla, const char *columna, const QVariant &valor)
{
    // Table and column come from the constant lists above, never from the request.
    return sqlScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(tabla), QLatin1String(columna)),
                     {valor})
               .toInt() > 0;
}

bool paExisteEmpleado(const QSqlDatabase &db, int empleado)
{
    return empleado > 0 && paExiste(db, "EMPLEADO", "CB_CODIGO", empleado);
}

// The administrators' group passes without a lookup in the rights table. A call without a session
// holds no right.
bool paTieneDerecho(RightsTable &rights, const OperationCall &call, int derecho, int bit)
{
    return call.session && (call.session->grupo == RightsTable::kGrupoAdministradores ||
                            rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bit));
}

// Whether the run may change cards of locked dates: asked for and the right held.
bool paPuedeCambiarTarjeta(RightsTable &rights, const OperationCall &call, const VelaParams &p)
{
    // The permission may come under either of two parameter names. Asking for it without holding
    // the right is not an error here: the result is just false, and each card is then judged by
    // rechazoTarjeta without it.
    const bool pedido = paBooleano(p, "PuedeCambiarTarjeta") || paBooleano(p, "PuedeCambiarTarjetas");
    return pedido && paTieneDerecho(rights, call, AsistenciaHandlers::kDerechoTarjetasAnteriores,
                                    AsistenciaHandlers::kBitTarjetasAnteriores);
}

// An empty result means that the card may be changed; any other text is the reason for the
// refusal, which callers put in their log.
QString paRechazo(const QSqlDatabase &db, RightsTable &rights, const OperationCall &call, bool puedeCambiar,
                  const QDate &fecha, int empleado)
{
    return AsistenciaHandlers::rechazoTarjeta(db, rights, call, fecha, empleado, puedeCambiar);
}

// ---- Lists ----

OperationRow paOperacionLista(ServerStorage &storage, RightsTable &rights, const char *nombre, int proceso,
                              QByteArray (*lista)(const QSqlDatabase &, const OperationCall &,
                                                  const VelaParams &))
{
    // The handler is kept in the returned row and runs later, so it holds pointers; storage and
    // rights must outlive that row.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    // The row itself asks only for a session and names no right, because the right of the process
    // is tested inside the handler through ProcesosHandlers::permitido.
    return {QString::fromLatin1(nombre),
            Acceso::ConSesion,
            0,
            0,
            [almacen, derechos, proceso, lista](OperationCall &call, JsonWriter &out) {
                if (!call.session || call.empresa.isEmpty()) {
                    throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                }
                if (!ProcesosHandlers::permitido(*derechos, proceso, call)) {
                    throw Error(textoSinDerecho());
                }
                const RequestReader r(call.request, call.operationName);
                DeltaRequest::writePacket(
                    out, lista(almacen->empresaSoloLectura(call.empresa), call, r.parametros()));
            },
            true};
}

// The filters choose the employees, and each one is then looked up in the payroll of the requested
// year, type and period. An employee with no NOMINA row there is left out instead of appearing
// with zeros.
QByteArray paListaPrenomina(const QSqlDatabase &db, const OperationCall &call, const VelaParams &p)
{
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("NO_HORAS"), FieldType::Float},
        {QStringLiteral("NO_DOBLES"), FieldType::Float},
        {QStringLiteral("NO_TRIPLES"), FieldType::Float},
        {QStringLiteral("NO_HORA_CG"), FieldType::Float},
        {QStringLiteral("NO_HORA_SG"), FieldType::Float},
        {QStringLiteral("NO_DES_TRA"), FieldType::Float},
        {QStringLiteral("NO_DIAS_IN"), FieldType::Float},
        {QStringLiteral("NO_DIAS_VA"), FieldType::Float},
        {QStringLiteral("NO_SUP_OK"), FieldType::Integer},
    });
    const int year = valorParametro(p, "Anio").toInt();
    const int tipo = valorParametro(p, "Tipo").toInt();
    const int numero = valorParametro(p, "Periodo").toInt();
    for (const int empleado : ListaVerificacion::empleados(db, p, call.operationName)) {
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral(
                        "SELECT %1, N.NO_HORAS, N.NO_DOBLES, N.NO_TRIPLES, N.NO_HORA_CG, N.NO_HORA_SG, "
                        "N.NO_DES_TRA, N.NO_DIAS_IN, N.NO_DIAS_VA, N.NO_SUP_OK FROM NOMINA N JOIN EMPLEADO "
                        "E ON E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_TIPO = ? AND "
                        "N.PE_NUMERO = ? AND N.CB_CODIGO = ?")
                        .arg(QLatin1String(kPaNombre)),
                    {year, tipo, numero, empleado});
        if (!q.next()) {
            continue;
        }
        std::vector<QVariant> fila{empleado, q.value(0).toString()};
        // Columns 1 to 8 are the hours and days, in the same order in the SELECT and in the
        // writer; a null amount becomes 0. NO_SUP_OK comes last as an integer: paAutorizaPrenomina
        // stores there the number of the authorizing user, or 0.
        for (int c = 1; c <= 8; ++c) {
            fila.push_back(q.value(c).toDouble());
        }
        fila.push_back(q.value(9).toInt());
        writer.addRow(fila);
    }
    return writer.packet();
}

// Serves two layouts of twenty columns each. The analysis has line number, employee and date, then
// twelve codes, three upper levels and two error columns. The verification list has employee,
// name, two event columns and date, then the same codes and levels. The rows are filled by
// position, so a change here must be repeated in analiza or in paListaClasificaciones.
std::vector<FieldDef> paCamposClasificacion(bool conAnalisis)
{
    std::vector<FieldDef> campos;
    if (conAnalisis) {
        campos.push_back({QStringLiteral("RENGLON"), FieldType::Integer});
    }
    campos.push_back({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    if (!conAnalisis) {
        campos.push_back({QStringLiteral("PRETTYNAME"), FieldType::String, 92});
        campos.push_back({QStringLiteral("EV_CODIGO"), FieldType::String, 6});
        campos.push_back({QStringLiteral("TV_FECHA"), FieldType::Date});
    }
    campos.push_back({QStringLiteral("AU_FECHA"), FieldType::Date});
    for (const PaCampoClasifi &c : kPaCampos) {
        campos.push_back({QString::fromLatin1(c.campo), FieldType::String, kPaAnchoCodigo});
    }
    // Levels 10 to 12 are in the packet but not in kPaCampos, so they travel empty, are not
    // checked against a catalog and are not written by the import.
    for (int nivel = 10; nivel <= 12; ++nivel) {
        campos.push_back({QStringLiteral("CB_NIVEL%1").arg(nivel), FieldType::String, kPaAnchoCodigo});
    }
    if (conAnalisis) {
        campos.push_back({QStringLiteral("NUM_ERROR"), FieldType::Integer});
        campos.push_back({QStringLiteral("DESC_ERROR"), FieldType::String, kPaLargoDescError});
    }
    return campos;
}

// The codes that are not in their catalogs.
QStringList paFaltasCodigos(const QSqlDatabase &db, const QStringList &codigos)
{
    QStringList faltas;
    // Stops at the shorter of the two lists, so codes absent from the end of a line are no fault,
    // just like empty ones.
    for (int i = 0; i < kPaCamposClasifi && i < codigos.size(); ++i) {
        const QString codigo = codigos.at(i).trimmed().toUpper();
        if (codigo.isEmpty()) {
            continue;
        }
        // The length is tested first, which spares the query for a code that cannot fit. The
        // message shows only the first six characters: "ABCDEFGH" is reported as "ABCDEF".
        if (codigo.size() > kPaAnchoCodigo ||
            !paExiste(db, kPaCampos[i].tabla, kPaCampos[i].codigo, codigo)) {
            faltas << QString::fromUtf8("No existe %1 \"%2\"")
                          .arg(QString::fromUtf8(kPaCampos[i].nombre), codigo.left(kPaAnchoCodigo));
        }
    }
    return faltas;
}

// The classification codes of the list's current row, in the order of kPaCampos (empty for a
// field the list lacks), trimmed and in capitals.
QStringList paCodigosClasificacion(const ClientDataSet &filas)
{
    QStringList codigos;
    for (const PaCampoClasifi &c : kPaCampos) {
        const Field *f = filas.findField(QString::fromLatin1(c.campo));
        codigos << (f != nullptr ? f->asString().trimmed().toUpper() : QString());
    }
    return codigos;
}

// The faults of one classification: the employee, the date and each code against its catalog.
QStringList paFaltasClasificacion(const QSqlDatabase &db, int empleado, const QDate &fecha,
                                  const QStringList &codigos)
{
    // Gathers the faults instead of stopping at the first, so that a rejected row can be corrected
    // in one go.
    QStringList faltas;
    if (!paExisteEmpleado(db, empleado)) {
        faltas << QString::fromUtf8("No existe el empleado #%1").arg(empleado);
    }
    if (!fecha.isValid()) {
        faltas << QString::fromUtf8("La fecha no es válida");
    }
    return faltas + paFaltasCodigos(db, codigos);
}

// The line is taken from the first text field of the current row, whatever its name. A packet
// without a text field yields an empty line, which analiza reports as an empty one.
QString paLinea(const ClientDataSet &renglones)
{
    for (int i = 0; i < renglones.fieldCount(); ++i) {
        const Field &campo = renglones.fieldAt(i);
        if (campo.isTextField()) {
            return campo.asString();
        }
    }
    return {};
}

// The rows come back from the client, so each one is validated again against the current catalogs
// before it is shown for verification.
QByteArray paListaClasificaciones(const QSqlDatabase &db, const OperationCall &call, const VelaParams &,
                                  const OleVariant &lista)
{
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: Lista no es un paquete de datos").arg(call.operationName));
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    DataPacketWriter writer(paCamposClasificacion(false));
    // Looked up once before the loop: a field reads the row on which the data set stands, so the
    // same pointers serve for each step.
    const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
    const Field *fecha = filas.findField(QStringLiteral("AU_FECHA"));
    if (codigo == nullptr || fecha == nullptr) {
        throw Error(QStringLiteral("%1: la lista no trae el empleado y la fecha").arg(call.operationName));
    }
    for (filas.first(); !filas.eof(); filas.next()) {
        const int empleado = codigo->asInteger();
        // A null date becomes an invalid QDate, which paFaltasClasificacion reports as a fault, so
        // paDias below receives only valid dates.
        const QDate dia = fecha->isNull() ? QDate() : fecha->asDateTime().toQDate();
        const QStringList codigos = paCodigosClasificacion(filas);
        // A row that does not hold any longer stays out of the list.
        if (!paFaltasClasificacion(db, empleado, dia, codigos).isEmpty()) {
            continue;
        }
        const QString nombre =
            sqlScalar(db, QStringLiteral("SELECT %1 FROM EMPLEADO E WHERE E.CB_CODIGO = ?").arg(kPaNombre),
                      {empleado})
                .toString();
        // The empty text and the null value fill EV_CODIGO and TV_FECHA, for which the imported
        // rows carry nothing; without them the columns that follow would shift.
        std::vector<QVariant> fila{empleado, nombre, QString(), QVariant(), paDias(dia)};
        for (const QString &c : codigos) {
            fila.push_back(c);
        }
        for (int nivel = 10; nivel <= 12; ++nivel) {
            fila.push_back(QString());
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

OperationRow paOperacionAnalisis(ServerStorage &storage, RightsTable &rights, const char *nombre)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    // Decided once from the name, since both operations share the session and right checks and the
    // reading of the list.
    const bool esLista = qstrcmp(nombre, "GetClasificacionTempGetLista") == 0;
    return {QString::fromLatin1(nombre),
            Acceso::ConSesion,
            0,
            0,
            [almacen, derechos, esLista](OperationCall &call, JsonWriter &out) {
                if (!call.session || call.empresa.isEmpty()) {
                    throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                }
                if (!ProcesosHandlers::permitido(*derechos, PA::kProcesoImportarClasificaciones, call)) {
                    throw Error(textoSinDerecho());
                }
                const RequestReader r(call.request, call.operationName);
                const VelaParams p = r.parametros();
                const OleVariant lista = r.variant(QLatin1String("Lista"));
                const QSqlDatabase db = almacen->empresaSoloLectura(call.empresa);
                // The two answers differ in shape: the list is written as a bare packet, while the
                // analysis is an object with the error count beside its packet.
                if (esLista) {
                    DeltaRequest::writePacket(out, paListaClasificaciones(db, call, p, lista));
                    return;
                }
                if (!lista.isByteArray()) {
                    throw Error(
                        QString::fromUtf8("%1: Lista no es un paquete de datos").arg(call.operationName));
                }
                int errores = 0;
                const QByteArray analizado =
                    PA::analiza(db, lista.toByteArray(), valorParametro(p, "Formato").toInt(),
                                valorParametro(p, "FormatoImpFecha").toInt(), errores);
                out.beginObject();
                out.name(QLatin1String("ErrorCount")).number(errores);
                out.name(QLatin1String("Result"));
                DeltaRequest::writePacket(out, analizado);
                out.endObject();
            },
            true};
}

// ---- Runs ----

struct PaCuenta
{
    // Employee-days touched by a schedule or day kind change; one day counts once even if both
    // change.
    int tarjetas = 0;
    // Rows whose temporary schedule mark was really removed.
    int temporales = 0;
    // Authorizations inserted or updated, one for each kind and day.
    int registradas = 0;
    // Authorizations deleted, one for each kind and day.
    int canceladas = 0;
};

// Creates the card when the employee has none for that day, and otherwise updates it. The caller
// makes sure that at least one of the two changes was asked for.
void paCambiaTarjeta(const QSqlDatabase &db, int empleado, const QDate &fecha, const VelaParams &p,
                     int usuario)
{
    const bool horario = paBooleano(p, "CambiarHorario");
    const bool tipoDia = paBooleano(p, "CambiarTipoDia");
    const bool existe = sqlScalar(db,
                                  QStringLiteral("SELECT COUNT(*) FROM AUSENCIA_NOM WHERE CB_CODIGO = ? AND "
                                                 "AU_FECHA = ?"),
                                  {empleado, paIso(fecha)})
                            .toInt() > 0;
    // A new card takes the requested values; what was not requested starts with no schedule, day
    // kind 0 and the manual schedule mark "N".
    if (!existe) {
        sqlExec(db,
                QStringLiteral("INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, HO_CODIGO, AU_STATUS, "
                               "AU_HOR_MAN, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?)"),
                {empleado, paIso(fecha), horario ? paTexto(p, "Horario").toUpper() : QString(),
                 tipoDia ? valorParametro(p, "TipoDia").toInt() : 0,
                 horario ? QStringLiteral("S") : QStringLiteral("N"), usuario});
        return;
    }
    // Each change has its own UPDATE, so the one that was not requested keeps its stored value.
    // Setting a schedule also marks it as manual, which is the mark that CancelarHorarioTemporal
    // looks for.
    if (horario) {
        sqlExec(db,
                QStringLiteral("UPDATE AUSENCIA_NOM SET HO_CODIGO = ?, AU_HOR_MAN = 'S', US_CODIGO = ? WHERE "
                               "CB_CODIGO = ? AND AU_FECHA = ?"),
                {paTexto(p, "Horario").toUpper(), usuario, empleado, paIso(fecha)});
    }
    if (tipoDia) {
        sqlExec(db,
                QStringLiteral("UPDATE AUSENCIA_NOM SET AU_STATUS = ?, US_CODIGO = ? WHERE CB_CODIGO = ? AND "
                               "AU_FECHA = ?"),
                {valorParametro(p, "TipoDia").toInt(), usuario, empleado, paIso(fecha)});
    }
}

// One card of the global authorization: what it changes, cancels and registers.
void paAutorizaTarjeta(const QSqlDatabase &db, const VelaParams &p, int empleado, const QDate &fecha,
                       int usuario, bool aprueba, bool aprobacion, PaCuenta &cuenta, QStringList &log)
{
    // The steps run in a fixed order: changes to the card, cancellations, then registrations. As
    // the cancellations come first, a run that cancels and authorizes the same kind deletes the
    // old row and inserts a new one, and ExisteAnterior then finds nothing to act on.
    const QString dia = paIso(fecha);
    if (paBooleano(p, "CambiarHorario") || paBooleano(p, "CambiarTipoDia")) {
        paCambiaTarjeta(db, empleado, fecha, p, usuario);
        ++cuenta.tarjetas;
    }
    if (paBooleano(p, "CancelarHorarioTemporal")) {
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("UPDATE AUSENCIA_NOM SET AU_HOR_MAN = 'N', US_CODIGO = ? WHERE "
                                             "CB_CODIGO = ? AND AU_FECHA = ? AND AU_HOR_MAN = 'S'"),
                              {usuario, empleado, dia});
        // Only cards marked "S" match, so the count reflects real changes. numRowsAffected gives
        // -1 when the number is unknown, and max keeps that from lowering the total.
        cuenta.temporales += std::max(0, q.numRowsAffected());
    }
    for (const PaCancelacion &c : kPaCancelaciones) {
        if (!paBooleano(p, c.parametro)) {
            continue;
        }
        for (const int tipo : c.tipos) {
            // The authorizations registered further down store "----" in CH_H_REAL where a clock
            // reading would have its hour. The condition is repeated in each statement so that
            // other CHECADAS rows of the same day stay untouched.
            QSqlQuery q = sqlExec(db,
                                  QStringLiteral("SELECT US_COD_OK FROM CHECADAS WHERE CB_CODIGO = ? AND "
                                                 "AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = '----'"),
                                  {empleado, dia, tipo});
            if (!q.next()) {
                continue;
            }
            // US_COD_OK above zero means that a user has approved the row. With the approval
            // setting on, a run without approval keeps such a row and logs it; a run that approves
            // may delete it.
            if (aprobacion && !aprueba && q.value(0).toInt() > 0) {
                log << QString::fromUtf8("Empleado %1, %2: la autorización ya aprobada no se canceló")
                           .arg(empleado)
                           .arg(paCorta(fecha));
                continue;
            }
            sqlExec(
                db,
                QStringLiteral("DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ? "
                               "AND CH_H_REAL = '----'"),
                {empleado, dia, tipo});
            ++cuenta.canceladas;
        }
    }
    // What to do when the day already has an authorization of the kind: -1 leaves it and logs
    // that, 0 leaves it silently, 1 adds the new hours and 2 replaces them. With 2 hours stored
    // and 1.5 requested, 1 gives 3.5 and 2 gives 1.5.
    const int existeAnterior = valorParametro(p, "ExisteAnterior").toInt();
    for (const PaTipoAutorizacion &t : kPaTipos) {
        if (!paBooleano(p, t.autorizar)) {
            continue;
        }
        const double horas = valorParametro(p, t.horas).toDouble();
        const QString motivo = paTexto(p, t.motivo).toUpper();
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("SELECT CH_HOR_ORD, US_COD_OK FROM CHECADAS WHERE CB_CODIGO = ? "
                                             "AND AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = '----'"),
                              {empleado, dia, t.tipoChecada});
        if (q.next()) {
            const double anterior = q.value(0).toDouble();
            if (existeAnterior < 0) {
                log << QString::fromUtf8("Empleado %1, %2: ya tiene autorización de %3 horas; no se registró")
                           .arg(empleado)
                           .arg(paCorta(fecha), QString::number(anterior));
                continue;
            }
            if (existeAnterior == 0) {
                continue;
            }
            if (aprobacion && !aprueba && q.value(1).toInt() > 0) {
                log << QString::fromUtf8("Empleado %1, %2: la autorización ya aprobada no se modificó")
                           .arg(empleado)
                           .arg(paCorta(fecha));
                continue;
            }
            // Adding happens here once: the run sends the new hours as typed.
            const double total = existeAnterior == 1 ? anterior + horas : horas;
            // The approval is rewritten along with the hours. An approving run stores the total as
            // approved hours together with its user, and any other run sets both to 0, so an
            // authorization changed without approval is pending again.
            sqlExec(db,
                    QStringLiteral("UPDATE CHECADAS SET CH_HOR_ORD = ?, CH_RELOJ = ?, CH_GLOBAL = 'S', "
                                   "US_CODIGO = ?, CH_HOR_DES = ?, US_COD_OK = ? WHERE CB_CODIGO = ? AND "
                                   "AU_FECHA = ? AND CH_TIPO = ? AND CH_H_REAL = '----'"),
                    {total, motivo, usuario, aprueba ? total : 0.0, aprueba ? usuario : 0, empleado, dia,
                     t.tipoChecada});
            ++cuenta.registradas;
            continue;
        }
        // With no earlier row ExisteAnterior plays no part, and the hours are stored as requested.
        // CH_HOR_DES and US_COD_OK follow the same approval rule as in the update.
        sqlExec(
            db,
            QStringLiteral("INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                           "CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_HOR_ORD, CH_HOR_DES, US_CODIGO, US_COD_OK) "
                           "VALUES (?, ?, '----', ?, '----', 'N', 'S', ?, ?, ?, ?, ?)"),
            {empleado, dia, t.tipoChecada, motivo, horas, aprueba ? horas : 0.0, usuario,
             aprueba ? usuario : 0});
        ++cuenta.registradas;
    }
}

// Visits each day of the range for each listed employee, so two employees over three days make six
// cards. A refused card is logged and skipped while the others go on. The dates are not checked
// here; the loop relies on revisa having bounded the range.
QStringList paAutorizaHoras(const QSqlDatabase &db, RightsTable &rights, const OperationCall &call,
                            const VelaParams &p, const OleVariant &lista)
{
    const QDate inicio = fechaParametro(p, "FechaInicial");
    const QDate fin = fechaParametro(p, "FechaFinal");
    const bool puedeCambiar = paPuedeCambiarTarjeta(rights, call, p);
    // Asking for approval without holding the right does not stop the run: the hours are still
    // registered, but as pending.
    const bool aprueba = paBooleano(p, "AprobarAutorizaciones") &&
                         paTieneDerecho(rights, call, AutorizacionesHandlers::kDerechoAutorizaciones,
                                        AutorizacionesHandlers::kBitAprobar);
    const bool aprobacion = AsistenciaHandlers::globalBooleano(db, kPaGlobalAprobar);
    const int usuario = call.session->usuario;
    PaCuenta cuenta;
    QStringList log;
    int rechazadas = 0;
    // Covers the whole run: the commit comes after the last card, so an exception on the way
    // leaves nothing committed.
    SqlTransaction transaccion(db);
    for (const int empleado : ListaVerificacion::empleadosDeLista(db, p, lista, call.operationName)) {
        for (QDate fecha = inicio; fecha <= fin; fecha = fecha.addDays(1)) {
            const QString rechazo = paRechazo(db, rights, call, puedeCambiar, fecha, empleado);
            if (!rechazo.isEmpty()) {
                ++rechazadas;
                log << QString::fromUtf8("Empleado %1, %2: %3").arg(empleado).arg(paCorta(fecha), rechazo);
                continue;
            }
            paAutorizaTarjeta(db, p, empleado, fecha, usuario, aprueba, aprobacion, cuenta, log);
        }
    }
    transaccion.commit();
    // The summary is put at the head only now because its totals are known after the loop. Each
    // further arg call fills the lowest marker still open, so the calls must follow the order of
    // the numbers in the text.
    log.prepend(QString::fromUtf8("Del %1 al %2: tarjetas cambiadas %3, horarios temporales cancelados %4, "
                                  "autorizaciones registradas %5, autorizaciones canceladas %6, tarjetas "
                                  "rechazadas %7")
                    .arg(paCorta(inicio), paCorta(fin))
                    .arg(cuenta.tarjetas)
                    .arg(cuenta.temporales)
                    .arg(cuenta.registradas)
                    .arg(cuenta.canceladas)
                    .arg(rechazadas));
    return log;
}

// Authorizing stores the number of the session's user in NO_SUP_OK, and removing the authorization
// stores 0. Any value of Autorizacion other than 0 would count as a removal here, which is why
// revisa admits only 0 and 1.
QStringList paAutorizaPrenomina(const QSqlDatabase &db, const OperationCall &call, const VelaParams &p,
                                const OleVariant &lista)
{
    const bool autoriza = valorParametro(p, "Autorizacion").toInt() == 0;
    const int year = valorParametro(p, "Anio").toInt();
    const int tipo = valorParametro(p, "Tipo").toInt();
    const int numero = valorParametro(p, "Periodo").toInt();
    int cambiadas = 0;
    SqlTransaction transaccion(db);
    for (const int empleado : ListaVerificacion::empleadosDeLista(db, p, lista, call.operationName)) {
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("UPDATE NOMINA SET NO_SUP_OK = ? WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                   "AND PE_NUMERO = ? AND CB_CODIGO = ?"),
                    {autoriza ? call.session->usuario : 0, year, tipo, numero, empleado});
        // An employee without a payroll row in that period matches nothing and adds nothing to the
        // total.
        cambiadas += std::max(0, q.numRowsAffected());
    }
    transaccion.commit();
    return {autoriza ? QString::fromUtf8("Prenóminas autorizadas: %1").arg(cambiadas)
                     : QString::fromUtf8("Prenóminas desautorizadas: %1").arg(cambiadas)};
}

// Trusts nothing from the earlier analysis: each row is validated again, and a faulty one is
// logged and skipped while the good ones are written in the same transaction.
QStringList paImportaClasificaciones(const QSqlDatabase &db, RightsTable &rights, const OperationCall &call,
                                     const VelaParams &p, const OleVariant &lista)
{
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: no llegó la lista de clasificaciones").arg(call.operationName));
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
    const Field *fecha = filas.findField(QStringLiteral("AU_FECHA"));
    if (codigo == nullptr || fecha == nullptr) {
        throw Error(QStringLiteral("%1: la lista no trae el empleado y la fecha").arg(call.operationName));
    }
    const bool puedeCambiar = paPuedeCambiarTarjeta(rights, call, p);
    QStringList log;
    int escritas = 0;
    SqlTransaction transaccion(db);
    for (filas.first(); !filas.eof(); filas.next()) {
        const int empleado = codigo->asInteger();
        const QDate dia = fecha->isNull() ? QDate() : fecha->asDateTime().toQDate();
        const QStringList codigos = paCodigosClasificacion(filas);
        QStringList faltas = paFaltasClasificacion(db, empleado, dia, codigos);
        // Whether the card may be changed is asked only when the employee and the date are known
        // to be valid.
        if (faltas.isEmpty()) {
            const QString rechazo = paRechazo(db, rights, call, puedeCambiar, dia, empleado);
            if (!rechazo.isEmpty()) {
                faltas << rechazo;
            }
        }
        if (!faltas.isEmpty()) {
            log << QString::fromUtf8("Empleado %1, %2: %3")
                       .arg(empleado)
                       .arg(dia.isValid() ? paCorta(dia) : QStringLiteral("?"),
                            faltas.join(QStringLiteral("; ")));
            continue;
        }
        // An empty code keeps the employee's own.
        QStringList columnas;
        for (const PaCampoClasifi &c : kPaCampos) {
            columnas << QLatin1String(c.campo);
        }
        // The columns are read in the order of kPaCampos, so value i of this query is the
        // employee's own value for code i of the row.
        QSqlQuery propio = sqlExec(
            db, QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(columnas.join(u',')),
            {empleado});
        // The result is not tested because paFaltasClasificacion has already found the employee.
        propio.next();
        QVariantList valores{empleado, paIso(dia)};
        // A row that brings only CB_TURNO stores that shift together with the employee's own
        // values in the other eleven columns, so the temporary record is complete.
        for (int i = 0; i < kPaCamposClasifi; ++i) {
            // The table's texts are NOT NULL: an employee without the value keeps an empty text.
            const QString valor =
                codigos.at(i).isEmpty() ? propio.value(i).toString().trimmed() : codigos.at(i);
            valores << (valor.isEmpty() ? QStringLiteral("") : valor);
        }
        valores << call.session->usuario;
        // Deleting first makes the import replace an earlier classification of the same day. If
        // the list repeats an employee and date, the last row stands, though each one counts as
        // written.
        sqlExec(db, QStringLiteral("DELETE FROM CLASITMP WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                {empleado, paIso(dia)});
        // The markers must match the values in number and order: employee and date, twelve codes
        // and the user, fifteen in all. The column names come from kPaCampos; the data is bound.
        QSqlQuery inserta =
            sqlPrepare(db, QStringLiteral("INSERT INTO CLASITMP (CB_CODIGO, AU_FECHA, %1, "
                                          "US_CODIGO) VALUES (?, ?%2, ?)")
                               .arg(columnas.join(u','), QStringLiteral(", ?").repeated(kPaCamposClasifi)));
        for (int i = 0; i < valores.size(); ++i) {
            inserta.bindValue(i, valores.at(i));
        }
        sqlRun(inserta);
        ++escritas;
    }
    transaccion.commit();
    // The remarks appear only in the summary line; they are not stored with the classifications.
    const QString observaciones = paTexto(p, "Observaciones");
    log.prepend(QString::fromUtf8("Clasificaciones temporales importadas: %1%2")
                    .arg(escritas)
                    .arg(observaciones.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(observaciones)));
    return log;
}

} // namespace

std::vector<OperationRow> ProcesosAutorizacion::operaciones(ServerStorage &storage, RightsTable &rights)
{
    std::vector<OperationRow> filas;
    // These four lists need only the employees that the filters keep, so the shared
    // ListaVerificacion::operacion builds them and receives the right of the process. The three
    // rows added afterwards have handlers of their own, which test the right themselves.
    for (const auto &[nombre, proceso] :
         {std::pair{"AutorizarHorasGetLista", kProcesoAutorizarHoras},
          std::pair{"IntercambioFestivoGetLista", kProcesoIntercambioFestivo},
          std::pair{"CancelarExcepcionesFestivosGetLista", kProcesoCancelarExcepciones},
          std::pair{"RegistrarExcepcionesFestivoGetLista", kProcesoRegistrarExcepciones}}) {
        // A process without an entry gives a null pointer, and the row is then built with right 0
        // and bits 0.
        const DerechoProceso *derecho = derechoDeProceso(proceso);
        filas.push_back(ListaVerificacion::operacion(storage, nombre,
                                                     derecho != nullptr ? derecho->derecho : 0,
                                                     derecho != nullptr ? derecho->bits : 0));
    }
    filas.push_back(paOperacionLista(storage, rights, "AutorizacionPreNominaGetLista",
                                     kProcesoAutorizacionPrenomina, &paListaPrenomina));
    filas.push_back(paOperacionAnalisis(storage, rights, "GetClasificacionTempLista"));
    filas.push_back(paOperacionAnalisis(storage, rights, "GetClasificacionTempGetLista"));
    return filas;
}

// Turns each text line into one output row, faulty lines included, so the user sees them all with
// their reasons. errores counts lines with at least one fault, not the faults themselves: a line
// with three faults adds 1.
QByteArray ProcesosAutorizacion::analiza(const QSqlDatabase &db, const QByteArray &lineas, int formato,
                                         int formatoFecha, int &errores)
{
    ClientDataSet renglones;
    renglones.setData(lineas);
    DataPacketWriter writer(paCamposClasificacion(true));
    // Fourteen widths, in the order in which the fields are read below: number, date and the
    // twelve codes.
    std::vector<int> anchos{kPaAnchoNumero, kPaAnchoFecha};
    anchos.insert(anchos.end(), kPaCamposClasifi, kPaAnchoCodigo);
    errores = 0;
    int numero = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        // Counted before any check, so RENGLON is the line's position in the list even after empty
        // or faulty lines.
        ++numero;
        const QString linea = paLinea(renglones);
        QStringList faltas;
        QStringList campos;
        int empleado = 0;
        QDate dia;
        if (linea.trimmed().isEmpty()) {
            faltas << QString::fromUtf8("Renglón vacío");
        } else {
            try {
                // Any format other than 1 is passed on as 0. An Error from the splitter becomes a
                // fault of this line alone, and the reading goes on with the next.
                campos = ImportacionesServidor::campos(linea, formato == 1 ? 1 : 0, anchos);
            } catch (const Error &error) {
                faltas << error.message();
            }
        }
        // The fields are examined only if the line could be split; otherwise the one fault already
        // noted is enough.
        if (faltas.isEmpty()) {
            bool ok = false;
            empleado = campos.at(0).toInt(&ok);
            if (!ok || empleado <= 0) {
                // Back to 0 so that "-5" does not reach the output row as an employee, and so that
                // the existence check below does not add a second fault for the same field.
                empleado = 0;
                faltas << QString::fromUtf8("El número de empleado no es válido: \"%1\"")
                              .arg(campos.at(0).left(20));
            }
            dia = ImportacionesServidor::fecha(campos.at(1), formatoFecha);
            if (!dia.isValid()) {
                faltas << QString::fromUtf8("La fecha no es válida: \"%1\"").arg(campos.at(1).left(20));
            }
            if (empleado > 0 && !paExisteEmpleado(db, empleado)) {
                faltas << QString::fromUtf8("No existe el empleado #%1").arg(empleado);
            }
            // Skips the number and the date, which puts the remaining fields in step with
            // kPaCampos.
            faltas += paFaltasCodigos(db, campos.mid(2));
        }
        if (!faltas.isEmpty()) {
            ++errores;
        }
        // A faulty line still shows what could be read from it; an invalid date goes as null
        // because paDias needs a valid one.
        std::vector<QVariant> fila{numero, empleado, dia.isValid() ? QVariant(paDias(dia)) : QVariant()};
        for (int i = 0; i < kPaCamposClasifi; ++i) {
            // Code i is field i + 2 of the line. Fields that a short line lacks become empty
            // texts, so the row keeps its twenty columns.
            fila.push_back(i + 2 < campos.size() ? campos.at(i + 2).toUpper().left(kPaAnchoCodigo)
                                                 : QString());
        }
        for (int nivel = 10; nivel <= 12; ++nivel) {
            fila.push_back(QString());
        }
        // The number is the full count of faults, even when the text beside it is cut.
        fila.push_back(int(faltas.size()));
        fila.push_back(faltas.join(QStringLiteral("; ")).left(kPaLargoDescError));
        writer.addRow(fila);
    }
    return writer.packet();
}

// Only reads and throws: returning normally means that the run may start. The messages are meant
// for the user, and the first problem found ends the check.
void ProcesosAutorizacion::revisa(ServerStorage &storage, RightsTable &rights, const OperationCall &call,
                                  int proceso, const OleVariant &parametros)
{
    // The other processes have no checks here; the import validates its own rows while it writes
    // them.
    if (proceso != kProcesoAutorizarHoras && proceso != kProcesoAutorizacionPrenomina) {
        return;
    }
    const VelaParams p = parametrosProceso(parametros);
    const QSqlDatabase db = storage.empresaSoloLectura(call.empresa);
    if (proceso == kProcesoAutorizacionPrenomina) {
        const int accion = valorParametro(p, "Autorizacion").toInt();
        if (accion != 0 && accion != 1) {
            throw Error(QString::fromUtf8("La acción sobre la prenómina no es válida: %1").arg(accion));
        }
        // Authorizing and removing the authorization are separate bits of the same right, so a
        // user may hold one without the other.
        if (!paTieneDerecho(rights, call, kDerechoPrenomina,
                            accion == 0 ? kBitAutorizarPrenomina : kBitDesautorizarPrenomina)) {
            throw Error(accion == 0 ? QString::fromUtf8("No tiene derecho a autorizar prenóminas")
                                    : QString::fromUtf8("No tiene derecho a desautorizar prenóminas"));
        }
        return;
    }
    const QDate inicio = fechaParametro(p, "FechaInicial");
    const QDate fin = fechaParametro(p, "FechaFinal");
    if (!inicio.isValid() || !fin.isValid()) {
        throw Error(QString::fromUtf8("Las fechas del proceso no pueden quedar vacías"));
    }
    if (inicio > fin) {
        throw Error(QString::fromUtf8("Fecha Inicial Mayor A Fecha Final"));
    }
    // Both ends count as days, so the difference is one less than the length: 1 to 31 January
    // gives 30 for 31 days. Hence >=, which still admits a range of exactly kMaximoDias days.
    if (inicio.daysTo(fin) >= kMaximoDias) {
        throw Error(QString::fromUtf8("El rango de fechas pasa de %1 días").arg(kMaximoDias));
    }
    if (paBooleano(p, "CambiarHorario")) {
        // Put in capitals before the lookup, as paCambiaTarjeta does before storing, so the code
        // that is checked is the code that is written.
        const QString horario = paTexto(p, "Horario").toUpper();
        if (horario.isEmpty() || !paExiste(db, "HORARIO", "HO_CODIGO", horario)) {
            throw Error(QString::fromUtf8("El horario no existe: \"%1\"").arg(horario.left(6)));
        }
    }
    if (paBooleano(p, "CambiarTipoDia")) {
        const int tipoDia = valorParametro(p, "TipoDia").toInt();
        if (tipoDia < 0 || tipoDia > 2) {
            throw Error(QString::fromUtf8("El tipo de día no es válido: %1").arg(tipoDia));
        }
    }
    const int existeAnterior = valorParametro(p, "ExisteAnterior").toInt();
    // The four values that paAutorizaTarjeta tells apart. There any value above 1 would replace
    // the hours and any negative one would skip the row, so the limits are enforced here.
    if (existeAnterior < -1 || existeAnterior > 2) {
        throw Error(QString::fromUtf8("La operación con la autorización existente no es válida: %1")
                        .arg(existeAnterior));
    }
    for (int indice = 0; indice < int(std::size(kPaTipos)); ++indice) {
        const PaTipoAutorizacion &t = kPaTipos[indice];
        if (!paBooleano(p, t.autorizar)) {
            continue;
        }
        const double horas = valorParametro(p, t.horas).toDouble();
        // Written as a negation so that a value that is not a number fails too; exactly 24 is
        // accepted.
        if (!(horas > 0) || horas > 24) {
            throw Error(QString::fromUtf8("Las horas a autorizar deben ser más de cero y a lo más 24"));
        }
        const QString motivo = paTexto(p, t.motivo).toUpper();
        if (motivo.isEmpty()) {
            // Each kind has its own setting: AutorizarPrepDentroJor, at index 7, reads 169 + 7 =
            // 176. If the motive is not required, an empty one is accepted and there is no code to
            // look up.
            if (AsistenciaHandlers::globalBooleano(db, kPaGlobalMotivoBase + indice)) {
                throw Error(QString::fromUtf8("Falta Especificar El Motivo de Autorización"));
            }
            continue;
        }
        const QVariant tipoMotivo =
            sqlScalar(db, QStringLiteral("SELECT TB_TIPO FROM MOT_AUTO WHERE TB_CODIGO = ?"), {motivo});
        // An invalid value means that the code is not in MOT_AUTO. A motive of type -1 serves any
        // kind; otherwise its type must equal the index in kPaTipos, so one of type 2 is good only
        // for AutorizarExtras.
        if (!tipoMotivo.isValid() || (tipoMotivo.toInt() != -1 && tipoMotivo.toInt() != indice)) {
            throw Error(QString::fromUtf8("El Motivo de Autorización es Inválido: %1").arg(motivo.left(6)));
        }
    }
}

// Opens the writable connection only for the three processes handled here, and passes on their
// log. Any other process gets an empty list, not an error.
QStringList ProcesosAutorizacion::aplica(ServerStorage &storage, RightsTable &rights,
                                         const OperationCall &call, int proceso, const OleVariant &parametros,
                                         const OleVariant &lista)
{
    const VelaParams p = parametrosProceso(parametros);
    switch (proceso) {
    case kProcesoAutorizarHoras:
        return paAutorizaHoras(storage.empresa(call.empresa), rights, call, p, lista);
    case kProcesoAutorizacionPrenomina:
        return paAutorizaPrenomina(storage.empresa(call.empresa), call, p, lista);
    case kProcesoImportarClasificaciones:
        return paImportaClasificaciones(storage.empresa(call.empresa), rights, call, p, lista);
    default:
        return {};
    }
}

} // namespace cardo
