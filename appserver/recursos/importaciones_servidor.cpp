/*
 * Registers and runs the server side of the file imports: kardex, hires, loans and savings,
 * renumbering, e-mails and supervisors. Its handlers check the session and its right to the
 * process, then impParsea turns a packet of text lines into a packet of typed rows with their
 * error counts and messages. A line goes first to RenglonDirectoImp, which works on its raw bytes,
 * and falls to the QString reading when that declines, so both must give equal rows for equal
 * lines. Other handlers list reviewed rows, find missing catalogue codes, and wrap the runs of
 * loans and supervisors.
 */
#include "appserver/recursos/importaciones_servidor.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "appserver/login/login_module.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/date_time.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardo {

namespace {

// The kind decides both how a text is read and how its column is stored: Entero, Fecha and Numero
// get columns of their own type, while Texto and SiNo share a string column. A new kind needs a
// case in impDef, in RenglonDirectoImp::valor and in the switch of impParsea.
enum class TipoCampoImp : quint8 { Entero, Texto, Fecha, Numero, SiNo };

// One column of an import file. The position in its layout is the position in the line, and some
// checks reach a column by that position, so a layout cannot be reordered on its own.
struct CampoImp
{
    // The parameterless name of the column in the answer's packet and in the error texts. Some
    // names also steer the parse: CB_CODIGO and CB_CODIGO_OLD mark the column that holds the
    // employee's number.
    const char *nombre;
    TipoCampoImp tipo;
    // In fixed width, the characters the field takes in the line. For a Texto column it is also
    // the longest value accepted in either format, and for Texto and SiNo the size of the answer's
    // string field; a number between commas is not held to it.
    int ancho;
    // A blank required field is an error of its line ("Falta ..."); a blank optional one leaves a
    // null cell.
    bool requerido = true;
};

using Tc = TipoCampoImp;

// The layouts of the files, as the header documents them.
const std::vector<CampoImp> kImpKardex = {{"CB_CODIGO", Tc::Entero, 9},
                                          {"OPERACION", Tc::Texto, 6},
                                          {"FECHA", Tc::Fecha, 10},
                                          {"CODIGO", Tc::Texto, 6, false},
                                          {"ADICIONALES", Tc::Texto, 30, false},
                                          {"COMENTARIO", Tc::Texto, 40, false}};
// impCatalogosAltas finds CB_PUESTO, CB_CLASIFI and CB_TURNO here by name (now positions 10, 11
// and 12 from zero), and cuts its lines with the widths of this same layout.
const std::vector<CampoImp> kImpAltas = {
    {"CB_CODIGO", Tc::Entero, 9},         {"CB_APE_PAT", Tc::Texto, 30},
    {"CB_APE_MAT", Tc::Texto, 30, false}, {"CB_NOMBRES", Tc::Texto, 30},
    {"CB_RFC", Tc::Texto, 13, false},     {"CB_SEGSOC", Tc::Texto, 11, false},
    {"CB_CURP", Tc::Texto, 18, false},    {"CB_FEC_ING", Tc::Fecha, 10},
    {"CB_FEC_ANT", Tc::Fecha, 10},        {"CB_CONTRAT", Tc::Texto, 1, false},
    {"CB_PUESTO", Tc::Texto, 6, false},   {"CB_CLASIFI", Tc::Texto, 6, false},
    {"CB_TURNO", Tc::Texto, 6, false},    {"CB_SALARIO", Tc::Numero, 10},
    {"CB_NOMINA", Tc::Entero, 2, false}};
// The layout for TipoImportar 0, and for a number that has no layout of its own.
const std::vector<CampoImp> kImpPrestamos = {{"CB_CODIGO", Tc::Entero, 9},
                                             {"PR_TIPO", Tc::Texto, 1},
                                             {"PR_REFEREN", Tc::Texto, 8},
                                             {"PR_FECHA", Tc::Fecha, 10},
                                             {"PR_MONTO", Tc::Numero, 12}};
const std::vector<CampoImp> kImpAhorros = {{"CB_CODIGO", Tc::Entero, 9},
                                           {"AH_TIPO", Tc::Texto, 1},
                                           {"AH_FECHA", Tc::Fecha, 10},
                                           {"AH_SALDO_I", Tc::Numero, 12}};
// Like the savings charges below, but with PR_REFEREN as a third column, because here a loan is
// named by its type and its reference.
const std::vector<CampoImp> kImpCargosPrestamo = {{"CB_CODIGO", Tc::Entero, 9}, {"PR_TIPO", Tc::Texto, 1},
                                                  {"PR_REFEREN", Tc::Texto, 8}, {"CR_FECHA", Tc::Fecha, 10},
                                                  {"TIPO_MOV", Tc::Texto, 1},   {"MONTO", Tc::Numero, 12}};
const std::vector<CampoImp> kImpCargosAhorro = {{"CB_CODIGO", Tc::Entero, 9},
                                                {"AH_TIPO", Tc::Texto, 1},
                                                {"CR_FECHA", Tc::Fecha, 10},
                                                {"TIPO_MOV", Tc::Texto, 1},
                                                {"MONTO", Tc::Numero, 12}};
// Neither column is called CB_CODIGO, so impParsea adds a CB_CODIGO column to the answer and fills
// it with the old number.
const std::vector<CampoImp> kImpRenumera = {{"CB_CODIGO_OLD", Tc::Entero, 9},
                                            {"CB_CODIGO_NEW", Tc::Entero, 9}};
// The e-mail check reads CORREO as column 1 in both readings, so it must stay second.
const std::vector<CampoImp> kImpCorreos = {{"CB_CODIGO", Tc::Entero, 9}, {"CORREO", Tc::Texto, 100}};
// The supervisor checks of impParsea go by position: 0 is US_CORTO, 2 US_PASSWRD, 8 CM_CODIGO and
// 10 GR_CODIGO. A column put before any of these shifts them, and the checks would then read the
// wrong values.
const std::vector<CampoImp> kImpSupervisores = {
    {"US_CORTO", Tc::Texto, 15},         {"US_NOMBRE", Tc::Texto, 50}, {"US_PASSWRD", Tc::Texto, 30},
    {"US_DOMAIN", Tc::Texto, 30, false}, {"US_CAMBIA", Tc::SiNo, 1},   {"US_ES_EMP", Tc::SiNo, 1},
    {"US_USA_QTZ", Tc::SiNo, 1},         {"US_A_CARDO", Tc::SiNo, 1},  {"CM_CODIGO", Tc::Texto, 10},
    {"CB_CODIGO", Tc::Entero, 9, false}, {"GR_CODIGO", Tc::Entero, 4}, {"US_EMAIL", Tc::Texto, 100, false},
    {"AREAS", Tc::Texto, 100, false}};

// What a parse checks beyond its fields.
enum class RevisionImp : quint8 { EmpleadoExiste, EmpleadoNuevo, Correo, Supervisor, Renumera };

// One parse operation: where its client definition is found, the process whose right it needs, the
// check its lines get and how its layout is chosen. The handlers keep pointers to these rows, so
// they must stay where impParsers built them.
struct ParserImp
{
    ServerModule modulo;
    const char *operacion;
    // The process number that impRevisaSesion asks the rights about; it is not the number of the
    // operation.
    int proceso;
    RevisionImp revision;
    // The layout; by TipoImportar for the savings and loans.
    std::function<const std::vector<CampoImp> &(const VelaParams &)> layout;
    // The request parameter that carries the number of the date format. The savings and loans
    // parse replaces it with "FormatoFecha"; a wrong name here would not fail, it would quietly
    // read the dates by format 1.
    const char *parametroFecha = "FormatoImpFecha";
};

// Null when the request has no such parameter. The pointer goes into p, so it lasts no longer than
// p does.
const VelaParam *impParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? nullptr : &p.at(i);
}

// The default covers only a parameter that is absent: one sent as 0 gives 0, which for "Formato"
// means fixed width rather than the default of 1.
int impEntero(const VelaParams &p, const char *nombre, int porOmision)
{
    const VelaParam *v = impParametro(p, nombre);
    return v == nullptr ? porOmision : v->value.toInt();
}

// The function returned keeps a reference to the layout, so it must be given a vector that
// outlives the parser table, as the constants above do; a temporary would leave it dangling.
std::function<const std::vector<CampoImp> &(const VelaParams &)> impFijo(const std::vector<CampoImp> &layout)
{
    return [&layout](const VelaParams &) -> const std::vector<CampoImp> & { return layout; };
}

// Built once, on the first call, and kept for the life of the process. agrega stores the addresses
// of its elements in the router's handlers, which is why the vector is static and is handed out as
// const.
const std::vector<ParserImp> &impParsers()
{
    static const std::vector<ParserImp> parsers = {
        {ServerModule::Recursos, "ImportarKardexGetASCII", 7, RevisionImp::EmpleadoExiste,
         impFijo(kImpKardex)},
        {ServerModule::Recursos, "ImportarAltasGetASCII", 77, RevisionImp::EmpleadoNuevo, impFijo(kImpAltas)},
        {ServerModule::Recursos, "ImportarAhorrosPrestamosGetASCII", 111, RevisionImp::EmpleadoExiste,
         [](const VelaParams &p) -> const std::vector<CampoImp> & {
             // A request without TipoImportar counts as 0 and gets the loans layout, as does a
             // number outside 1 to 3.
             switch (impEntero(p, "TipoImportar", 0)) {
             case 1:
                 return kImpAhorros;
             case 2:
                 return kImpCargosPrestamo;
             case 3:
                 return kImpCargosAhorro;
             default:
                 return kImpPrestamos;
             }
         },
         "FormatoFecha"},
        {ServerModule::Recursos, "RenumeraValidaASCII", 79, RevisionImp::Renumera, impFijo(kImpRenumera)},
        {ServerModule::Recursos, "ImportarCorreoEmpresarialGetASCII", 222, RevisionImp::Correo,
         impFijo(kImpCorreos)},
        {ServerModule::Sistema, "ImportarEmpSupervisorGetASCII", 220, RevisionImp::Supervisor,
         impFijo(kImpSupervisores)},
    };
    return parsers;
}

// Finds the client's definition of an operation by its exact name, in the table of the system
// module or else in that of human resources. Null when the table has no such name; agrega then
// registers nothing for it.
const ServerOperation *impOperacionCliente(ServerModule modulo, const char *nombre)
{
    const std::span<const ServerOperation> tabla =
        modulo == ServerModule::Sistema ? sistemaOperations() : recursosOperations();
    for (const ServerOperation &o : tabla) {
        if (o.name == QLatin1String(nombre)) {
            return &o;
        }
    }
    return nullptr;
}

// Throws unless the call has a session, an open company and the right to the process. The handlers
// call it before they read the request's packet, so a refused call costs no parse.
void impRevisaSesion(RightsTable &rights, int proceso, const OperationCall &call)
{
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    if (!ProcesosHandlers::permitido(rights, proceso, call)) {
        throw Error(textoSinDerecho());
    }
}

// The rows of a data packet member of the request.
void impLee(const OperationCall &call, const char *miembro, ClientDataSet &renglones)
{
    const RequestReader r(call.request, call.operationName);
    const OleVariant valor = r.variant(QLatin1String(miembro));
    // The kind is tested first, so that a member that is no byte array gets its own message, and
    // setData is given bytes only.
    if (!valor.isByteArray()) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos")
                        .arg(call.operationName, QLatin1String(miembro)));
    }
    // A packet that does not decode is reported again with the names of the operation and the
    // member, which the inner error does not carry.
    try {
        renglones.setData(valor.toByteArray());
    } catch (const Error &error) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos: %3")
                        .arg(call.operationName, QLatin1String(miembro), error.message()));
    }
}

// The lines of the request's packet member, read straight from the decoded packet: the column of
// its first text field holds them (-1: none, every line empty).
struct LineasImp
{
    PacketContent contenido;
    int columna = -1;

    // The bytes of one line, as a view into contenido: it is valid while this object lives and its
    // rows do not change. A null cell reads as an empty line, so it still takes a line number and
    // gets its "Renglón vacío" error.
    std::string_view linea(ColumnStore::Slot renglon) const
    {
        if (columna < 0 || contenido.rows.isNull(columna, renglon)) {
            return {};
        }
        return contenido.rows.bytesAt(columna, renglon);
    }
};

// Does for the parse what impLee does for the other operations, but keeps the decoded packet
// instead of filling a data set, so that the lines can be viewed as bytes without making a QString
// of each.
LineasImp impLeeLineas(const OperationCall &call, const char *miembro)
{
    const RequestReader r(call.request, call.operationName);
    const OleVariant valor = r.variant(QLatin1String(miembro));
    if (!valor.isByteArray()) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos")
                        .arg(call.operationName, QLatin1String(miembro)));
    }
    LineasImp lineas;
    try {
        lineas.contenido = DataPacket::decode(valor.toByteArray());
        if (lineas.contenido.kind != PacketKind::Data) {
            throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
        }
    } catch (const Error &error) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos: %3")
                        .arg(call.operationName, QLatin1String(miembro), error.message()));
    }
    const std::vector<FieldDef> &campos = lineas.contenido.fields;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (isTextType(campos[i].type)) {
            lineas.columna = int(i);
            // The first text field wins and later ones are ignored, the same choice that impLinea
            // makes on a data set.
            break;
        }
    }
    return lineas;
}

// The current row's line: its first text field, or an empty string when the packet has none.
// impCatalogosAltas reads its lines through this.
QString impLinea(const ClientDataSet &renglones)
{
    for (int i = 0; i < renglones.fieldCount(); ++i) {
        if (renglones.fieldAt(i).isTextField()) {
            return renglones.fieldAt(i).asString();
        }
    }
    return {};
}

// The employees by number, with their names.
QHash<int, QString> impEmpleados(ServerStorage &storage, const QString &empresa)
{
    // Loaded once for a whole file, so that checking a line is a hash lookup and not a query. The
    // keys answer whether an employee exists; the names are used by the renumbering rows alone.
    QHash<int, QString> numeros;
    QSqlQuery q =
        sqlExec(storage.empresaSoloLectura(empresa),
                QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES FROM EMPLEADO"));
    while (q.next()) {
        numeros.insert(q.value(0).toInt(), q.value(1).toString() + u' ' + q.value(2).toString() +
                                               QStringLiteral(", ") + q.value(3).toString());
    }
    return numeros;
}

// The answer's field for a layout column. String fields take their size from ancho; the other
// types have a size of their own. No layout gives a currency field, which PaqueteParseImp::agrega
// relies on.
FieldDef impDef(const CampoImp &c)
{
    switch (c.tipo) {
    case Tc::Entero:
        return {QLatin1String(c.nombre), FieldType::Integer};
    case Tc::Fecha:
        return {QLatin1String(c.nombre), FieldType::Date};
    case Tc::Numero:
        return {QLatin1String(c.nombre), FieldType::Float};
    case Tc::Texto:
    case Tc::SiNo:
        break;
    }
    return {QLatin1String(c.nombre), FieldType::String, c.ancho};
}

struct ParseImp
{
    QByteArray paquete;
    // The number of lines that have at least one error, not the sum of the errors: a file with one
    // line of three errors gives 1.
    int errores = 0;
};

// Why a supervisor may not go in that group: one that does not exist, or the administrators' for a
// session that is not an administrator's; empty when it may.
QString impGrupoInvalido(ServerStorage &storage, const Session &sesion, int grupo)
{
    // A query without rows gives an invalid value, which is how an unknown group is told from an
    // existing one.
    if (!sqlScalar(storage.sistema(), QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"), {grupo})
             .isValid()) {
        return QString::fromUtf8("El grupo %1 no existe").arg(grupo);
    }
    // The group number comes from the client's file, so without this test a session that may
    // import supervisors could create a user in the administrators' group.
    if (grupo == RightsTable::kGrupoAdministradores && sesion.grupo != RightsTable::kGrupoAdministradores) {
        return QString::fromUtf8("Sólo un administrador puede dar de alta administradores");
    }
    return QString();
}

// A date read by its format's pattern: each run of a letter takes exactly that many digits, "/"
// itself; over a QString's characters or an ASCII text's bytes.
bool impEsDigito(char c)
{
    // Accepts only "0" to "9". The overload for QString characters also takes the digits of other
    // scripts; a line with those is declined by the byte reading and then read by the general one.
    return c >= '0' && c <= '9';
}

int impDigito(char c)
{
    return c - '0';
}

bool impEsDigito(char16_t c)
{
    return QChar(c).isDigit();
}

int impDigito(char16_t c)
{
    return QChar(c).digitValue();
}

// The date formats, by their number.
const char *const kImpFormatosFecha[] = {"dd/MM/yy", "dd/MM/yyyy", "ddMMyy", "ddMMyyyy",
                                         "MM/dd/yy", "MM/dd/yyyy", "MMddyy", "MMddyyyy",
                                         "yy/MM/dd", "yyyy/MM/dd", "yyMMdd", "yyyyMMdd"};

// Walks the pattern and the text together and gives the parts unchecked against the calendar:
// format 1 on "05/03/2024" gives day 5, month 3 and year 2024, and "45/13/2024" reads too. False
// for an unknown format number, a missing digit or slash, or a text of another length. The parts
// may be half filled on false, so they count only on true.
template <typename Caracter>
bool impPartesFecha(const Caracter *texto, qsizetype largo, int formato, int &anio, int &mes, int &dia)
{
    if (formato < 0 || formato >= int(std::size(kImpFormatosFecha))) {
        return false;
    }
    const char *patron = kImpFormatosFecha[formato];
    dia = 0;
    mes = 0;
    anio = 0;
    int digitosAnio = 0;
    qsizetype i = 0;
    for (const char *p = patron; *p != '\0';) {
        const char letra = *p;
        if (letra == '/') {
            if (i >= largo || texto[i] != Caracter('/')) {
                return false;
            }
            ++i;
            ++p;
            continue;
        }
        int valor = 0;
        int cuenta = 0;
        // The run of equal letters sets how many digits are taken, so "5/3/2024" fails under
        // "dd/MM/yyyy": after the 5 it meets a slash where a second digit is due.
        for (; *p == letra; ++p, ++cuenta) {
            if (i >= largo || !impEsDigito(texto[i])) {
                return false;
            }
            valor = valor * 10 + impDigito(texto[i]);
            ++i;
        }
        if (letra == 'd') {
            dia = valor;
        } else if (letra == 'M') {
            mes = valor;
        } else {
            anio = valor;
            // The number of digits, not the value, tells a short year: "0024" under a four-digit
            // format stays year 24 and is not moved to 2024.
            digitosAnio = cuenta;
        }
    }
    // Characters left after the pattern's end refuse the date, so "01/02/2024" does not pass as
    // "01/02/20" under the two-digit format 0.
    if (i != largo) {
        return false;
    }
    // Two-digit years are of this century up to 50, of the last one above.
    if (digitosAnio == 2) {
        // The limit belongs to the lower side: "50" gives 2050 and "51" gives 1951. impDiasFecha
        // repeats this rule and must change together with it.
        anio += anio <= 50 ? 2000 : 1900;
    }
    return true;
}

// Joins the pattern reading with the calendar's check: "31/02/2024" has well-formed parts but is
// no date. Both failures give a null QDate, so callers need only isValid().
template <typename Caracter> QDate impFecha(const Caracter *texto, qsizetype largo, int formato)
{
    int anio = 0;
    int mes = 0;
    int dia = 0;
    if (!impPartesFecha(texto, largo, formato, anio, mes, dia)) {
        return {};
    }
    const QDate f(anio, mes, dia);
    return f.isValid() ? f : QDate();
}

// The days from the civil calendar's origin to a date of the proleptic Gregorian calendar.
constexpr qint64 impDiasCiviles(qint64 anio, int mes, int dia)
{
    // Years are counted from March, so January and February belong to the year before. The leap
    // day then falls at the very end of a year and needs no case of its own in the sums below.
    anio -= mes <= 2 ? 1 : 0;
    // An era is 400 years, which always hold 146097 days. The -399 makes the division round down
    // for negative years, since C++ division rounds toward zero.
    const qint64 era = (anio >= 0 ? anio : anio - 399) / 400;
    const qint64 anioEra = anio - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m. For 30 December m is
    // 9: 1379 / 5 = 275, plus 30 - 1 gives day 304 of the year.
    const qint64 diaAnio = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const qint64 diaEra = anioEra * 365 + anioEra / 4 - anioEra / 100 + diaAnio;
    return era * 146097 + diaEra;
}

// A date format's pattern laid out once: its length, where its "/" stand and where each part
// starts (the day and the month take two digits, the year two or four).
struct FormaFechaImp
{
    int largo = -1;     // -1: no such format
    quint32 barras = 0; // bit i: a "/" at i
    int dia = 0;
    int mes = 0;
    int anio = 0;
    int digitosAnio = 0;
};

// For format 1, "dd/MM/yyyy", this gives length 10, bits 2 and 5 set for the slashes (36), the day
// at 0, the month at 3 and the year at 6 with four digits. An unknown format number leaves largo
// at -1, and impDiasFecha then refuses any text.
FormaFechaImp impFormaFecha(int formato)
{
    FormaFechaImp forma;
    if (formato < 0 || formato >= int(std::size(kImpFormatosFecha))) {
        return forma;
    }
    int i = 0;
    for (const char *p = kImpFormatosFecha[formato]; *p != '\0';) {
        const char letra = *p;
        if (letra == '/') {
            forma.barras |= 1u << i;
            ++i;
            ++p;
            continue;
        }
        const int desde = i;
        for (; *p == letra; ++p) {
            ++i;
        }
        if (letra == 'd') {
            forma.dia = desde;
        } else if (letra == 'M') {
            forma.mes = desde;
        } else {
            forma.anio = desde;
            forma.digitosAnio = i - desde;
        }
    }
    forma.largo = i;
    return forma;
}

// The date of an ASCII text read by its format as the days of a DateTime, as
// DateTime::fromQDate(impFecha(...)).days() gives them; false when it does not read or is no date
// (the years of four digits have no year 0).
bool impDiasFecha(std::string_view texto, const FormaFechaImp &forma, double &dias)
{
    // The length is tested before anything else, because the loop and the part readings below
    // index the text without a test of their own.
    if (forma.largo < 0 || texto.size() != std::size_t(forma.largo)) {
        return false;
    }
    for (int i = 0; i < forma.largo; ++i) {
        // Each position must hold what the pattern has there, a slash or an ASCII digit. After
        // this loop the parts are known to be digits, so numero does not check them again.
        if (((forma.barras >> i) & 1u) != 0 ? texto[std::size_t(i)] != '/'
                                            : !impEsDigito(texto[std::size_t(i)])) {
            return false;
        }
    }
    const auto numero = [&texto](int desde, int digitos) {
        int valor = 0;
        for (int i = desde; i < desde + digitos; ++i) {
            valor = valor * 10 + impDigito(texto[std::size_t(i)]);
        }
        return valor;
    };
    const int dia = numero(forma.dia, 2);
    const int mes = numero(forma.mes, 2);
    int anio = numero(forma.anio, forma.digitosAnio);
    // Two-digit years are of this century up to 50, of the last one above.
    if (forma.digitosAnio == 2) {
        anio += anio <= 50 ? 2000 : 1900;
    }
    // The month's range has to be settled before it indexes kDiasMes below. Year 0 is refused
    // because QDate has none; the civil count itself would accept it.
    if (anio < 1 || mes < 1 || mes > 12 || dia < 1) {
        return false;
    }
    static constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year by the 400 rule and 1900 is not, so "29/02/1900" is refused while
    // "29/02/2000" reads.
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    if (dia > kDiasMes[mes - 1] + (mes == 2 && bisiesto ? 1 : 0)) {
        return false;
    }
    // 30 December 1899 is day 0 of a DateTime. In the civil count it is 693899, so 01/01/2000,
    // which counts 730425, comes out as 36526.
    static constexpr qint64 kOrigen = impDiasCiviles(1899, 12, 30);
    dias = double(impDiasCiviles(anio, mes, dia) - kOrigen);
    return true;
}

// Space and the ASCII controls from tab to carriage return. A carriage return left at the end of a
// line is therefore trimmed like a space.
bool impEsBlanco(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A field's bytes without the ASCII blanks around it; false when a byte of another script stands
// at an edge (it may be a blank of its own, which the general reading trims).
bool impRecorta(std::string_view &texto)
{
    // Most fields have no blanks around them.
    if (!texto.empty() && !impEsBlanco(texto.front()) && !impEsBlanco(texto.back())) {
        // The text is still untouched here. A byte of 0x80 or more at an edge belongs to a longer
        // character, possibly a non-breaking space that QString::trimmed would remove, so the
        // caller has to leave the line to the general reading.
        return quint8(texto.front()) < 0x80 && quint8(texto.back()) < 0x80;
    }
    std::size_t desde = 0;
    std::size_t hasta = texto.size();
    while (desde < hasta && impEsBlanco(texto[desde])) {
        ++desde;
    }
    // Lines padded to their width end in long runs of spaces: sixteen, then eight at a time.
#if defined(__SSE2__)
    const __m128i espacios = _mm_set1_epi8(' ');
    // The bound is desde + 16, so a load does not reach before the first kept byte. An e-mail of
    // 20 characters padded to 100 loses its 80 spaces in five rounds.
    while (hasta >= desde + 16) {
        const __m128i dieciseis =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto.data() + hasta - 16));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(dieciseis, espacios)) != 0xFFFF) {
            break;
        }
        hasta -= 16;
    }
#endif
    constexpr quint64 kEspacios = 0x2020202020202020ull;
    while (hasta >= desde + 8) {
        quint64 ocho = 0;
        // memcpy reads the eight bytes at an address of any alignment; a cast pointer would not be
        // allowed to. The order of the bytes does not matter, as all eight must be the same space.
        std::memcpy(&ocho, texto.data() + hasta - 8, 8);
        if (ocho != kEspacios) {
            break;
        }
        hasta -= 8;
    }
    // The block steps look for spaces alone and stop at a mixed block, so the last few blanks, and
    // any tab or carriage return, are taken here one by one.
    while (hasta > desde && impEsBlanco(texto[hasta - 1])) {
        --hasta;
    }
    texto = texto.substr(desde, hasta - desde);
    return texto.empty() || (quint8(texto.front()) < 0x80 && quint8(texto.back()) < 0x80);
}

bool impEsAscii(std::string_view texto)
{
    return std::all_of(texto.begin(), texto.end(), [](char c) { return quint8(c) < 0x80; });
}

// The characters of valid UTF-8 as a QString counts them (two for those beyond the first plane).
qsizetype impLargoUtf16(std::string_view texto)
{
    // Counts the bytes that start a character and adds one more for those that start a four-byte
    // sequence: "ñ" has two bytes and counts 1, an emoji of four bytes counts 2, as
    // QString::size() would give.
    qsizetype largo = 0;
    for (const char c : texto) {
        const quint8 b = quint8(c);
        largo += (b & 0xC0) != 0x80 ? 1 : 0;
        largo += b >= 0xF0 ? 1 : 0;
    }
    return largo;
}

// The parse's answer written row by row straight into its packet, with no column store between:
// the same bytes a DataPacketWriter gives for the same rows, and the same refusal of a value that
// does not fit its field (a number that is not finite, a date outside the calendar). Every value
// comes in its field's storage, so the header goes first and the rows straight after it into the
// packet's one buffer.
class PaqueteParseImp final
{
public:
    PaqueteParseImp(std::vector<FieldDef> campos, std::size_t estimado)
        : m_campos(std::move(campos))
        , m_flujo(m_campos, {}, estimado)
    {}

    // A row of cells, one per field, of the kinds the fields store (integers, numbers, UTF-8).
    void agrega(const PacketCell *celdas, std::size_t cuenta)
    {
        // The cells must be in the order of the fields and one for each, as c is both the index in
        // the row and the field's number, and a null is written without a number.
        m_flujo.beginRow();
        for (std::size_t c = 0; c < cuenta; ++c) {
            const PacketCell &celda = celdas[c];
            switch (celda.kind) {
            case PacketCell::Kind::Integer:
                m_flujo.integer(int(c), celda.integer);
                break;
            case PacketCell::Kind::Number:
                m_flujo.real(int(c), celda.number);
                break;
            case PacketCell::Kind::Bytes:
                m_flujo.text(int(c), celda.bytes);
                break;
            case PacketCell::Kind::Null:
            case PacketCell::Kind::Refused:
            case PacketCell::Kind::Currency:
                // A cell kind that these fields do not store ends as a null. The overload that
                // takes values throws on a refused one before it gets here.
                m_flujo.null();
                break;
            }
        }
    }

    // A row of values as the general reading makes them: each checked as a DataPacketWriter checks it.
    void agrega(const std::vector<QVariant> &valores)
    {
        // Gives each cell its own buffer for converted text. The buffers live until the row has
        // been written at the end of the method.
        std::vector<QByteArray> bytes(valores.size());
        std::vector<PacketCell> celdas(valores.size());
        for (std::size_t c = 0; c < valores.size(); ++c) {
            const FieldDef &campo = m_campos[c];
            PacketCell &celda = celdas[c];
            celda = DataPacketWriter::cellOf(campo, valores[c], bytes[c]);
            // Tests the number itself before its type's range: a float must be finite, a date must
            // also be a valid DateTime, and an Integer field must fit 32 bits. The whole row is
            // checked before agrega starts to write it, so a refusal leaves no half row in the
            // stream.
            const bool cabe = celda.kind != PacketCell::Kind::Refused &&
                              (celda.kind != PacketCell::Kind::Number ||
                               (std::isfinite(celda.number) &&
                                (!isDateTimeType(campo.type) || DateTime(celda.number).isValid()))) &&
                              (celda.kind != PacketCell::Kind::Integer || campo.type != FieldType::Integer ||
                               (celda.integer >= std::numeric_limits<qint32>::min() &&
                                celda.integer <= std::numeric_limits<qint32>::max()));
            if (!cabe) {
                throw Error(
                    QStringLiteral("El valor no cabe en el campo %1 del paquete de datos").arg(campo.name));
            }
        }
        agrega(celdas.data(), celdas.size());
    }

    // Closes the stream, so it is called once, after the last row.
    QByteArray paquete() { return m_flujo.finish(); }

private:
    // Declared before m_flujo because the stream is built from it, and members are built in the
    // order of their declaration.
    std::vector<FieldDef> m_campos;
    DataPacketStream m_flujo;
};

// A line whose every field reads plainly, written as the general reading would write it: the
// fields split by the line's format, required ones present, integers and numbers of plain digits
// (a minus sign, one decimal point), ASCII dates that read, texts that fit their width, the
// employee's check passed. Any other line is left to the general reading, which words its errors;
// so is every line of the checks that look beyond the line (renumbering, supervisors).
class RenglonDirectoImp final
{
public:
    RenglonDirectoImp(const std::vector<CampoImp> &layout, int formato, int formatoFecha,
                      RevisionImp revision, bool conCodigo, bool conNombre)
        : m_layout(layout)
        , m_formato(formato)
        , m_formaFecha(impFormaFecha(formatoFecha))
        , m_revision(revision)
        , m_conCodigo(conCodigo)
        , m_usable(!conNombre && (revision == RevisionImp::EmpleadoExiste ||
                                  revision == RevisionImp::EmpleadoNuevo || revision == RevisionImp::Correo))
    {
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (qstrcmp(layout[i].nombre, "CB_CODIGO") == 0) {
                m_campoCodigo = int(i);
            }
        }
        m_textos.resize(layout.size());
        // The cells beside the layout's are RENGLON, NUM_ERROR and DESC_ERROR, and CB_CODIGO when
        // the layout lacks it.
        m_celdas.resize(layout.size() + (conCodigo ? 3 : 4));
        m_error.reserve(512);
    }

    // The line's row written: the number of its errors (0 or more); -1 when the line is left to
    // the general reading and nothing was written.
    int agrega(std::string_view linea, int numero, const QHash<int, QString> &empleados,
               PaqueteParseImp &writer)
    {
        if (!m_usable || !separa(linea)) {
            return -1;
        }
        std::size_t celda = 0;
        m_celdas[celda++] = PacketCell::ofInteger(numero);
        if (!m_conCodigo) {
            m_celdas[celda++] = PacketCell::ofInteger(0);
        }
        int codigo = 0;
        for (std::size_t i = 0; i < m_layout.size(); ++i) {
            PacketCell &c = m_celdas[celda++];
            if (!valor(m_layout[i], m_textos[i], c)) {
                // A field that fails to read is not reported here, even when the line could be
                // worded: the general reading collects the errors of all the fields, so it must
                // see the whole line.
                return -1;
            }
            if (int(i) == m_campoCodigo && c.kind == PacketCell::Kind::Integer) {
                codigo = int(c.integer);
            }
        }
        // The checks of the employee, worded as the general reading words them.
        int errores = 0;
        m_error.clear(); // keeps its room for the next line
        const auto error = [&](const QString &texto) {
            if (errores++ > 0) {
                m_error += "; ";
            }
            m_error += texto.toStdString();
        };
        switch (m_revision) {
        case RevisionImp::EmpleadoExiste:
        case RevisionImp::Correo:
            if (!empleados.contains(codigo)) {
                // The most frequent error of a file, written without a QString.
                constexpr std::string_view kAntes = "El empleado ";
                constexpr std::string_view kDespues = " no existe";
                // Sixteen characters are room enough for any int, whose longest text,
                // "-2147483648", has eleven.
                char texto[kAntes.size() + 16 + kDespues.size()];
                std::memcpy(texto, kAntes.data(), kAntes.size());
                char *fin = std::to_chars(texto + kAntes.size(), texto + kAntes.size() + 16, codigo).ptr;
                std::memcpy(fin, kDespues.data(), kDespues.size());
                fin += kDespues.size();
                // This is the first check, so the count is set and the message assigned; the
                // e-mail check after it goes through error(), which adds "; " and counts on. A
                // line that fails both has 2 errors.
                errores = 1;
                m_error.assign(texto, std::size_t(fin - texto));
            }
            if (m_revision == RevisionImp::Correo && m_textos[1].find('@') == std::string_view::npos) {
                error(QString::fromUtf8("El correo '%1' no es válido")
                          .arg(QString::fromUtf8(m_textos[1].data(), qsizetype(m_textos[1].size()))));
            }
            break;
        case RevisionImp::EmpleadoNuevo:
            // Number 0 is not looked up among the employees, the same exception that the general
            // reading makes.
            if (codigo != 0 && empleados.contains(codigo)) {
                error(QString::fromUtf8("El empleado %1 ya existe").arg(codigo));
            }
            break;
        case RevisionImp::Renumera:
        case RevisionImp::Supervisor:
            return -1;
        }
        // The general reading cuts its message to 255 characters, while this size is in bytes. A
        // message that may need cutting is left to it, so that no character is split.
        if (m_error.size() > 255) {
            return -1;
        }
        m_celdas[celda++] = PacketCell::ofInteger(errores);
        m_celdas[celda++] = PacketCell::ofBytes(m_error);
        writer.agrega(m_celdas.data(), celda);
        return errores;
    }

private:
    // Fills m_textos with one view per layout column, all into the line's own bytes, so they last
    // only as long as the line. False when the cut could differ from the one that
    // ImportacionesServidor::campos makes.
    bool separa(std::string_view linea)
    {
        // Blanks after the last field are trimmed from it either way, so the line is split without
        // them; in fixed width the leading ones place the fields and stay.
        std::string_view entera = linea;
        if (!impRecorta(entera) || entera.empty()) {
            return false;
        }
        if (m_formato == 0) {
            // Drops the trailing blanks but keeps the leading ones: with a number right-aligned in
            // its nine characters, cutting the front would shift each later field.
            linea = linea.substr(0, std::size_t(entera.data() + entera.size() - linea.data()));
            // Widths count characters and the cut below counts bytes. They agree only in pure
            // ASCII: one "ñ" in a name would move the following fields by a byte.
            if (!impEsAscii(linea)) {
                return false;
            }
            std::size_t desde = 0;
            for (std::size_t i = 0; i < m_layout.size(); ++i) {
                const std::size_t ancho = std::size_t(m_layout[i].ancho);
                // A line shorter than the layout gives empty texts for the rest, which valor then
                // accepts or declines by requerido. substr shortens the last piece by itself.
                m_textos[i] = desde < linea.size() ? linea.substr(desde, ancho) : std::string_view();
                impRecorta(m_textos[i]);
                desde += ancho;
            }
            return true;
        }
        linea = entera;
        std::size_t i = 0;
        std::size_t desde = 0;
        for (;;) {
            // Searching bytes for a comma is correct in UTF-8 too, because the bytes of longer
            // characters are all 0x80 or above.
            const std::size_t coma = linea.find(',', desde);
            // More fields than the layout has: the general reading must word the error. A line
            // that ends in a comma counts one more, empty, field.
            if (i == m_layout.size()) {
                return false;
            }
            m_textos[i] =
                linea.substr(desde, coma == std::string_view::npos ? std::string_view::npos : coma - desde);
            if (!impRecorta(m_textos[i])) {
                return false;
            }
            ++i;
            if (coma == std::string_view::npos) {
                break;
            }
            desde = coma + 1;
        }
        // The views are reused from line to line, so the columns that this line does not reach
        // must be emptied or they would keep an earlier line's text.
        for (; i < m_layout.size(); ++i) {
            m_textos[i] = {};
        }
        return true;
    }

    // False means that the line goes to the general reading, not that the value is wrong: "+5" is
    // declined here, since from_chars takes no plus sign, and toInt then reads it as 5.
    bool valor(const CampoImp &campo, std::string_view texto, PacketCell &celda) const
    {
        if (texto.empty()) {
            celda = PacketCell();
            return !campo.requerido;
        }
        const char *fin = texto.data() + texto.size();
        switch (campo.tipo) {
        case Tc::Entero: {
            int n = 0;
            const auto [p, error] = std::from_chars(texto.data(), fin, n);
            celda = PacketCell::ofInteger(n);
            // p must reach the end, as from_chars stops without an error at the first character it
            // cannot use: "12x" would otherwise give 12. A number beyond int sets the error.
            return error == std::errc() && p == fin;
        }
        case Tc::Numero: {
            // Plain digits with a minus sign and one decimal point; exponents and the like are
            // read by the general reading.
            std::size_t i = texto.front() == '-' ? 1 : 0;
            std::size_t digitos = 0;
            bool punto = false;
            for (; i < texto.size(); ++i) {
                if (texto[i] >= '0' && texto[i] <= '9') {
                    ++digitos;
                } else if (texto[i] == '.' && !punto && digitos > 0) {
                    punto = true;
                    // The count restarts after the point so that digits are required on both
                    // sides: "12.50" passes, while "12." and ".5" are left to the general reading.
                    digitos = 0;
                } else {
                    return false;
                }
            }
            double x = 0;
            const auto [p, error] = std::from_chars(texto.data(), fin, x);
            celda = PacketCell::ofNumber(x);
            return digitos > 0 && error == std::errc() && p == fin;
        }
        case Tc::Fecha: {
            double dias = 0;
            const bool lee = impDiasFecha(texto, m_formaFecha, dias);
            celda = PacketCell::ofNumber(dias);
            return lee;
        }
        case Tc::SiNo:
            celda = PacketCell::ofBytes(texto);
            return texto == "S" || texto == "N";
        case Tc::Texto:
            celda = PacketCell::ofBytes(texto);
            // The UTF-16 length cannot exceed the length in bytes, so most texts are settled by
            // the first comparison and only those with more bytes than the width are counted.
            return qsizetype(texto.size()) <= campo.ancho || impLargoUtf16(texto) <= campo.ancho;
        }
        return false;
    }

    const std::vector<CampoImp> &m_layout;
    const int m_formato;
    const FormaFechaImp m_formaFecha;
    const RevisionImp m_revision;
    const bool m_conCodigo;
    const bool m_usable;
    int m_campoCodigo = -1;
    std::vector<std::string_view> m_textos;
    std::vector<PacketCell> m_celdas;
    std::string m_error;
};

// Gives one row for each line, in the file's order, whether it reads or not: an error belongs to
// its row and does not stop the file. What does throw is a request whose packet cannot be read or
// a value that the answer's packet refuses.
ParseImp impParsea(ServerStorage &storage, RightsTable &rights, const ParserImp &parser,
                   const OperationCall &call)
{
    const VelaParams parametros = RequestReader(call.request, call.operationName).parametros();
    const LineasImp lineas = impLeeLineas(call, "ListaASCII");
    const std::vector<CampoImp> &layout = parser.layout(parametros);
    const int formato = impEntero(parametros, "Formato", 1);
    const int formatoFecha = impEntero(parametros, parser.parametroFecha, 1);
    std::vector<int> anchos;
    bool conCodigo = false;
    // The order of the fields is RENGLON, CB_CODIGO if the layout lacks it, the layout, PRETTYNAME
    // for renumbering, NUM_ERROR and DESC_ERROR. RenglonDirectoImp::agrega and fila below follow
    // it by position, so all three change together.
    std::vector<FieldDef> defs = {{QStringLiteral("RENGLON"), FieldType::Integer}};
    for (const CampoImp &c : layout) {
        anchos.push_back(c.ancho);
        conCodigo = conCodigo || qstrcmp(c.nombre, "CB_CODIGO") == 0;
    }
    if (!conCodigo) {
        defs.push_back({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    }
    for (const CampoImp &c : layout) {
        defs.push_back(impDef(c));
    }
    const bool conNombre = parser.revision == RevisionImp::Renumera;
    if (conNombre) {
        defs.push_back({QStringLiteral("PRETTYNAME"), FieldType::String, 92});
    }
    defs.push_back({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    defs.push_back({QStringLiteral("DESC_ERROR"), FieldType::String, 255});
    // Room for every row's fields (the lines' bytes bound them) and a short message.
    const std::size_t bytesLineas =
        lineas.columna < 0 ? 0 : lineas.contenido.rows.columnBytes(lineas.columna);
    PaqueteParseImp writer(defs, std::size_t(lineas.contenido.rows.slotCount()) * 64 + bytesLineas + 4096);

    const QHash<int, QString> empleados = impEmpleados(storage, call.empresa);
    // The new numbers taken by earlier lines of this file, which the employee table cannot know
    // about yet. usuariosArchivo does the same for the supervisors' user names.
    QSet<int> nuevos;
    const ReglasSeguridad reglas = SystemSettings(storage).reglasSeguridad();
    QSet<QString> usuariosArchivo;
    UserDirectory usuarios(storage);
    ParseImp resultado;
    RenglonDirectoImp directo(layout, formato, formatoFecha, parser.revision, conCodigo, conNombre);
    int numero = 0;
    for (ColumnStore::Slot renglon = 0; renglon < lineas.contenido.rows.slotCount(); ++renglon) {
        // Counted before either reading, so RENGLON starts at 1 and also advances on empty lines,
        // matching the position in the user's file.
        ++numero;
        const std::string_view bytes = lineas.linea(renglon);
        // Zero or more means the row is already written. With -1 nothing was written, and the rest
        // of the loop must write it; doing both would give the line two rows.
        if (const int errores = directo.agrega(bytes, numero, empleados, writer); errores >= 0) {
            resultado.errores += errores > 0 ? 1 : 0;
            continue;
        }
        QStringList errores;
        // Starts with invalid values, which become null cells. A line that cannot be split keeps
        // them all, so its row still has every column.
        std::vector<QVariant> valores(layout.size());
        QStringList textos;
        const QString linea = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        if (linea.trimmed().isEmpty()) {
            errores << QString::fromUtf8("Renglón vacío");
        } else {
            try {
                textos = ImportacionesServidor::campos(linea, formato, anchos);
            } catch (const Error &error) {
                errores << error.message();
            }
        }
        int codigo = 0;
        // textos is empty after an empty line or a failed split. Its own bound then skips the
        // fields, so the line shows that one error and not a "Falta" for each required column.
        for (std::size_t i = 0; i < layout.size() && i < std::size_t(textos.size()); ++i) {
            const CampoImp &c = layout[i];
            const QString texto = textos.at(qsizetype(i));
            const QString nombre = QLatin1String(c.nombre);
            if (texto.isEmpty()) {
                if (c.requerido) {
                    errores << QString::fromUtf8("Falta %1").arg(nombre);
                }
                continue;
            }
            bool ok = true;
            switch (c.tipo) {
            case Tc::Entero:
                valores[i] = texto.toInt(&ok);
                break;
            case Tc::Numero: {
                // "inf" and "nan" read as numbers but are no amount: the line errs, not the file.
                const double x = texto.toDouble(&ok);
                ok = ok && std::isfinite(x);
                valores[i] = x;
                break;
            }
            case Tc::Fecha: {
                // Reads the same format number as RenglonDirectoImp, and days() gives the value
                // that impDiasFecha computes for the same text.
                const QDate f = ImportacionesServidor::fecha(texto, formatoFecha);
                ok = f.isValid();
                if (ok) {
                    valores[i] = DateTime::fromQDate(f).days();
                }
                break;
            }
            case Tc::SiNo:
                ok = texto == QLatin1String("S") || texto == QLatin1String("N");
                valores[i] = texto;
                break;
            case Tc::Texto:
                ok = texto.size() <= c.ancho;
                valores[i] = texto;
                break;
            }
            if (!ok) {
                errores << QString::fromUtf8("%1 inválido: '%2'").arg(nombre, texto.left(40));
                // Clears what a failed conversion left behind, such as the 0 of toInt, so that the
                // grid shows no value for it.
                valores[i] = QVariant();
            } else if (nombre == QLatin1String("CB_CODIGO") || nombre == QLatin1String("CB_CODIGO_OLD")) {
                codigo = valores[i].toInt();
            }
        }
        // The checks read values by position and take them as present and well typed, so they run
        // only on a line whose fields all passed.
        if (errores.isEmpty()) {
            switch (parser.revision) {
            case RevisionImp::EmpleadoExiste:
            case RevisionImp::Correo:
                if (!empleados.contains(codigo)) {
                    errores << QString::fromUtf8("El empleado %1 no existe").arg(codigo);
                }
                if (parser.revision == RevisionImp::Correo && !valores[1].toString().contains(u'@')) {
                    errores << QString::fromUtf8("El correo '%1' no es válido").arg(valores[1].toString());
                }
                break;
            case RevisionImp::EmpleadoNuevo:
                if (codigo != 0 && empleados.contains(codigo)) {
                    errores << QString::fromUtf8("El empleado %1 ya existe").arg(codigo);
                }
                break;
            case RevisionImp::Renumera: {
                const int nuevo = valores[1].toInt();
                if (!empleados.contains(codigo)) {
                    errores << QString::fromUtf8("El empleado %1 no existe").arg(codigo);
                }
                if (nuevo <= 0 || empleados.contains(nuevo) || nuevos.contains(nuevo)) {
                    errores << QString::fromUtf8("El número %1 no está disponible").arg(nuevo);
                }
                // Kept even when this line has errors, so a later line asking for the same number
                // errs as well.
                nuevos.insert(nuevo);
                break;
            }
            case RevisionImp::Supervisor: {
                const QString corto = UserDirectory::normalizaNombre(valores[0].toString());
                // revisaReglasClave tells a refused password by throwing. Here that becomes one of
                // the line's errors, so the remaining checks still run; impCreaSupervisores lets
                // the same exception stop its run.
                try {
                    LoginModule::revisaReglasClave(valores[2].toString(), reglas);
                } catch (const Error &error) {
                    errores << error.message();
                }
                if (!rights.accesoEmpresa(call.session->grupo, valores[8].toString())) {
                    errores << QString::fromUtf8("No tiene acceso a la empresa %1")
                                   .arg(valores[8].toString().left(10));
                }
                if (const QString grupo = impGrupoInvalido(storage, *call.session, valores[10].toInt());
                    !grupo.isEmpty()) {
                    errores << grupo;
                }
                // Names are compared in their normalized form, both with the saved users and with
                // those of earlier lines.
                if (usuarios.usuarioPorNombre(corto) || usuariosArchivo.contains(corto)) {
                    errores << QString::fromUtf8("El usuario %1 ya existe").arg(corto);
                }
                usuariosArchivo.insert(corto);
                break;
            }
            }
        }
        // Built in the order of defs. The added CB_CODIGO carries the old number in a renumbering,
        // which is the one layout without that column.
        std::vector<QVariant> fila = {numero};
        if (!conCodigo) {
            fila.push_back(conNombre ? codigo : 0);
        }
        fila.insert(fila.end(), valores.begin(), valores.end());
        if (conNombre) {
            // An employee who does not exist gives an empty name, next to the error that says so.
            fila.push_back(empleados.value(codigo));
        }
        fila.push_back(int(errores.size()));
        // DESC_ERROR holds 255 characters. NUM_ERROR still counts the errors whose text was cut.
        fila.push_back(errores.join(QStringLiteral("; ")).left(255));
        writer.agrega(fila);
        resultado.errores += errores.isEmpty() ? 0 : 1;
    }
    resultado.paquete = writer.paquete();

    return resultado;
}

// Expects a query whose columns 1 to 3 are the two surnames and the given names, with the number
// in column 0; the result has the form that impEmpleados gives.
QString impPrettyName(const QSqlQuery &q)
{
    return q.value(1).toString() + u' ' + q.value(2).toString() + QStringLiteral(", ") +
           q.value(3).toString();
}

// The import lists of the kardex and the e-mails: the parsed rows with the employee's name and
// what the grid of each shows.
QByteArray impLista(ServerStorage &storage, const OperationCall &call, bool correo)
{
    ClientDataSet renglones;
    impLee(call, "Lista", renglones);
    QHash<int, std::pair<QString, QString>> nombres;
    QSqlQuery q = sqlExec(
        storage.empresaSoloLectura(call.empresa),
        QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_E_INSTI FROM EMPLEADO"));
    while (q.next()) {
        nombres.insert(q.value(0).toInt(), {impPrettyName(q), q.value(4).toString()});
    }
    std::vector<FieldDef> defs = {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                  {QStringLiteral("PRETTYNAME"), FieldType::String, 92}};
    if (correo) {
        defs.push_back({QStringLiteral("CORREO"), FieldType::String, 100});
        defs.push_back({QStringLiteral("CB_E_INSTI"), FieldType::String, 100});
    } else {
        defs.push_back({QStringLiteral("EV_CODIGO"), FieldType::String, 6});
        defs.push_back({QStringLiteral("TV_FECHA"), FieldType::Date});
        defs.push_back({QStringLiteral("TV_KARDEX"), FieldType::String, 6});
    }
    DataPacketWriter writer(defs);
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        const Field *numError = renglones.findField(QStringLiteral("NUM_ERROR"));
        // Rows that the parse marked with errors are left out of the list. A packet without
        // NUM_ERROR keeps all its rows.
        if (numError != nullptr && numError->asInteger() > 0) {
            continue;
        }
        const int codigo = renglones.field(QStringLiteral("CB_CODIGO")).asInteger();
        // An employee not found gives empty texts, so the row is listed without a name and is not
        // dropped.
        const auto nombre = nombres.value(codigo);
        const auto texto = [&renglones](const char *campo) {
            const Field *f = renglones.findField(QLatin1String(campo));
            return f != nullptr ? f->asString() : QString();
        };
        if (correo) {
            writer.addRow({codigo, nombre.first, texto("CORREO"), nombre.second});
        } else {
            const Field *fecha = renglones.findField(QStringLiteral("FECHA"));
            // The file's names map to the grid's as CODIGO to EV_CODIGO, FECHA to TV_FECHA and
            // OPERACION to TV_KARDEX. The values go by position, so they follow defs; an absent or
            // null date stays null.
            writer.addRow(
                {codigo, nombre.first, texto("CODIGO"),
                 fecha != nullptr && !fecha->isNull() ? QVariant(fecha->asDateTime().days()) : QVariant(),
                 texto("OPERACION")});
        }
    }
    return writer.packet();
}

// The supervisors' run: a user for each reviewed row, under the password rules and only in the
// companies the session's group may open, then the run recorded as every process is.
void impCreaSupervisores(ServerStorage &storage, RightsTable &rights, const OperationCall &call)
{
    ClientDataSet renglones;
    impLee(call, "Lista", renglones);
    const ReglasSeguridad reglas = SystemSettings(storage).reglasSeguridad();
    UserDirectory usuarios(storage);
    // The first pass only checks. A row that fails throws here, before the transaction opens, so
    // no user has been written by then.
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        const auto texto = [&renglones](const char *campo) {
            const Field *f = renglones.findField(QLatin1String(campo));
            return f != nullptr ? f->asString().trimmed() : QString();
        };
        const QString corto = UserDirectory::normalizaNombre(texto("US_CORTO"));
        const QString clave = texto("US_PASSWRD");
        // Rows are checked again: the list comes from the client.
        LoginModule::revisaReglasClave(clave, reglas);
        if (!rights.accesoEmpresa(call.session->grupo, texto("CM_CODIGO"))) {
            throw Error(
                QString::fromUtf8("No tiene acceso a la empresa %1").arg(texto("CM_CODIGO").left(10)));
        }
        if (corto.isEmpty() || usuarios.usuarioPorNombre(corto)) {
            throw Error(QString::fromUtf8("El usuario %1 ya existe").arg(corto.left(15)));
        }
        const QString grupo = impGrupoInvalido(storage, *call.session,
                                               renglones.field(QStringLiteral("GR_CODIGO")).asInteger());
        if (!grupo.isEmpty()) {
            throw Error(grupo);
        }
    }
    // All the users or none.
    SqlTransaction transaccion(storage.sistema());
    // COALESCE makes an empty table start from 0, so its first user gets code 1; with a highest
    // code of 40 the rows get 41, 42 and so on, in the list's order.
    int siguiente =
        sqlScalar(storage.sistema(), QStringLiteral("SELECT COALESCE(MAX(US_CODIGO), 0) FROM USUARIO"))
            .toInt();
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        Usuario u;
        u.codigo = ++siguiente;
        u.corto = renglones.field(QStringLiteral("US_CORTO")).asString();
        u.nombre = renglones.field(QStringLiteral("US_NOMBRE")).asString();
        u.grupo = renglones.field(QStringLiteral("GR_CODIGO")).asInteger();
        u.cambiaClave = renglones.field(QStringLiteral("US_CAMBIA")).asString() == QLatin1String("S");
        usuarios.agregaUsuario(u, renglones.field(QStringLiteral("US_PASSWRD")).asString());
    }
    transaccion.commit();
}

// The codes of a hire file missing from their tables: one row per table and code, in the order
// they first appear.
QByteArray impCatalogosAltas(ServerStorage &storage, const OperationCall &call, int &faltantes)
{
    const VelaParams parametros = RequestReader(call.request, call.operationName).parametros();
    ClientDataSet lineas;
    impLee(call, "ListaASCII", lineas);
    const int formato = impEntero(parametros, "Formato", 1);
    std::vector<int> anchos;
    for (const CampoImp &c : kImpAltas) {
        anchos.push_back(c.ancho);
    }
    // Ties a column of the hire layout to its table, that table's key and the name shown to the
    // user. existentes is filled in this same order, so one index serves both.
    const struct
    {
        const char *campo;
        const char *tabla;
        const char *llave;
        const char *entidad;
    } catalogos[] = {
        {"CB_PUESTO", "PUESTO", "PU_CODIGO", "Puestos"},
        {"CB_CLASIFI", "CLASIFI", "TB_CODIGO", "Clasificaciones"},
        {"CB_TURNO", "TURNO", "TU_CODIGO", "Turnos"},
    };
    const QSqlDatabase db = storage.empresaSoloLectura(call.empresa);
    std::vector<QSet<QString>> existentes;
    for (const auto &c : catalogos) {
        QSet<QString> codigos;
        // Identifiers cannot be bound as parameters, so they are put into the text; they come from
        // the list above and not from the request.
        QSqlQuery q = sqlExec(
            db, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.llave), QLatin1String(c.tabla)));
        while (q.next()) {
            // Trimmed and in upper case, as the file's codes are below, so "ab1" in a line matches
            // a saved "AB1 ".
            codigos.insert(q.value(0).toString().trimmed().toUpper());
        }
        existentes.push_back(std::move(codigos));
    }
    DataPacketWriter writer({{QStringLiteral("DESC_ENTIDAD"), FieldType::String, 30},
                             {QStringLiteral("CODIGO"), FieldType::String, 6},
                             {QStringLiteral("DESCRIPCION"), FieldType::String, 60}});
    QSet<QString> vistos;
    faltantes = 0;
    int numero = 0;
    for (lineas.first(); !lineas.eof(); lineas.next()) {
        ++numero;
        QStringList textos;
        try {
            textos = ImportacionesServidor::campos(impLinea(lineas), formato, anchos);
        } catch (const Error &) {
            // A line with too many fields is skipped here, since the parse of the same file
            // reports it. numero has already advanced, so the lines after it keep their right
            // numbers.
            continue;
        }
        for (std::size_t t = 0; t < std::size(catalogos); ++t) {
            qsizetype i = 0;
            while (i < qsizetype(kImpAltas.size()) &&
                   qstrcmp(kImpAltas[std::size_t(i)].nombre, catalogos[t].campo) != 0) {
                ++i;
            }
            // value() gives an empty string for a position outside the list, which the next test
            // treats as nothing to look for. A blank code is likewise not a missing one.
            const QString codigo = textos.value(i).trimmed().toUpper();
            // The table's name is part of the key because the same code may be missing from two
            // tables: "PUESTO|A1" and "TURNO|A1" are two rows, while a second line with puesto A1
            // adds none.
            const QString clave = QLatin1String(catalogos[t].tabla) + u'|' + codigo;
            if (codigo.isEmpty() || existentes[t].contains(codigo) || vistos.contains(clave)) {
                continue;
            }
            vistos.insert(clave);
            writer.addRow({QString::fromUtf8(catalogos[t].entidad), codigo.left(6),
                           QString::fromUtf8("No existe (renglón %1)").arg(numero)});
            ++faltantes;
        }
    }
    return writer.packet();
}

} // namespace

void ImportacionesServidor::revisaSesion(RightsTable &rights, int proceso, const OperationCall &call)
{
    impRevisaSesion(rights, proceso, call);
}

void ImportacionesServidor::leePaquete(const OperationCall &call, const char *miembro,
                                       ClientDataSet &renglones)
{
    impLee(call, miembro, renglones);
}

// Format 0 cuts by widths and any other number splits at commas. The result always has one trimmed
// text per width: "12,ALTA,01/02/2024" read with the six kardex widths gives three texts and three
// empty ones.
QStringList ImportacionesServidor::campos(const QString &linea, int formato, const std::vector<int> &anchos)
{
    QStringList campos;
    if (formato == 0) {
        qsizetype desde = 0;
        for (const int ancho : anchos) {
            // Widths count QString characters. With widths 9, 6 and 10 the fields start at 0, 9
            // and 15, and those beyond the end of the line are empty.
            campos << (desde < linea.size() ? linea.mid(desde, ancho).trimmed() : QString());
            desde += ancho;
        }
        return campos;
    }
    // There is no quoting: a comma inside a comment starts a new field. RenglonDirectoImp::separa
    // splits the same way, and the two must stay alike.
    campos = linea.split(u',');
    for (QString &c : campos) {
        c = c.trimmed();
    }
    // Extra fields are an error because they cannot be placed; missing ones at the end are filled
    // as empty, and the caller decides which of them were required.
    if (campos.size() > qsizetype(anchos.size())) {
        throw Error(QString::fromUtf8("El renglón tiene %1 campos; se esperaban %2")
                        .arg(campos.size())
                        .arg(anchos.size()));
    }
    while (campos.size() < qsizetype(anchos.size())) {
        campos << QString();
    }
    return campos;
}

QDate ImportacionesServidor::fecha(QStringView texto, int formato)
{
    return impFecha(texto.utf16(), texto.size(), formato);
}

// The handlers run long after this returns, so they hold pointers: storage and rights must outlive
// the router's use of them. An operation that already has its row, or has no client definition, is
// passed over, so what was registered earlier stays.
void ImportacionesServidor::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    for (const ParserImp &parser : impParsers()) {
        const ServerOperation *cliente = impOperacionCliente(parser.modulo, parser.operacion);
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, parser.modulo, *cliente)) {
            continue;
        }
        const ParserImp *const fila = &parser;
        ProcesosHandlers::agregaFila(router, parser.modulo, *cliente,
                                     [almacen, derechos, fila](OperationCall &call, JsonWriter &out) {
                                         impRevisaSesion(*derechos, fila->proceso, call);
                                         const ParseImp parse = impParsea(*almacen, *derechos, *fila, call);
                                         out.beginObject();
                                         out.name(QLatin1String("ErrorCount")).number(parse.errores);
                                         out.name(QLatin1String("Result"));
                                         DeltaRequest::writePacket(out, parse.paquete);
                                         out.endObject();
                                     });
    }
    if (const ServerOperation *cliente =
            impOperacionCliente(ServerModule::Recursos, "ImportarAltasValidaCatalogos");
        cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
        ProcesosHandlers::agregaFila(router, ServerModule::Recursos, *cliente,
                                     [almacen, derechos](OperationCall &call, JsonWriter &out) {
                                         // Checked under the same process, 77, as the parse of the
                                         // hires.
                                         impRevisaSesion(*derechos, 77, call);
                                         int faltantes = 0;
                                         const QByteArray paquete =
                                             impCatalogosAltas(*almacen, call, faltantes);
                                         out.beginObject();
                                         out.name(QLatin1String("ErrorCount")).number(faltantes);
                                         out.name(QLatin1String("Result"));
                                         DeltaRequest::writePacket(out, paquete);
                                         out.endObject();
                                     });
    }
    for (const auto &[operacion, proceso, correo] :
         {std::tuple{"ImportarKardexGetLista", 7, false},
          std::tuple{"ImportarCorreoEmpresarialGetLista", 222, true}}) {
        const ServerOperation *cliente = impOperacionCliente(ServerModule::Recursos, operacion);
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
            continue;
        }
        const int numero = proceso;
        const bool esCorreo = correo;
        // These two answer with the bare packet, without the object of ErrorCount and Result that
        // the parses give.
        ProcesosHandlers::agregaFila(
            router, ServerModule::Recursos, *cliente,
            [almacen, derechos, numero, esCorreo](OperationCall &call, JsonWriter &out) {
                impRevisaSesion(*derechos, numero, call);
                DeltaRequest::writePacket(out, impLista(*almacen, call, esCorreo));
            });
    }
    // The savings and loans run: the flag that lets loans break their rules counts only when the
    // session holds the right (25, 32).
    if (const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Recursos, QStringLiteral("ImportarAhorrosPrestamos"))) {
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente(*fila);
        if (cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Recursos, *cliente)) {
            // The ordinary handler of the process is made once, here, and copied into the one that
            // wraps it; the wrapper changes the request and leaves the run itself to registra.
            OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila);
            ProcesosHandlers::agregaFila(
                router, ServerModule::Recursos, *cliente,
                [derechos, registra](OperationCall &call, JsonWriter &out) {
                    // The session is tested first because the other two conditions read its group.
                    // An administrator, or a group with the right, goes on with the request as it
                    // came.
                    if (!call.session || call.session->grupo == RightsTable::kGrupoAdministradores ||
                        derechos->tieneDerecho(call.session->grupo, call.empresa, 25, 32)) {
                        registra(call, out);
                        return;
                    }
                    const RequestReader r(call.request, call.operationName);
                    VelaParams parametros = r.parametros();
                    // Without the right, the run is given this flag as false. The test sits on the
                    // server because the parameters come from the client.
                    parametros.addBoolean(QStringLiteral("TieneDerechoReglas"), false);
                    JsonWriter valores;
                    oleVariantToJson(valores, parametros.varValues());
                    QJsonObject request = call.request;
                    // The value is wrapped in brackets because a JSON document is parsed here as
                    // an array; at(0) then takes out the single value that was put in.
                    request.insert(QStringLiteral("Parametros"),
                                   QJsonDocument::fromJson("[" + valores.data() + "]").array().at(0));
                    // The run gets a call of its own with the changed request, and call.request
                    // stays as it came. The session, its token, the names and the company are
                    // carried over.
                    OperationCall sinDerecho{
                        request, call.session, call.sessionToken, call.operationName, call.empresa,
                        {},      false};
                    registra(sinDerecho, out);
                    // The run may set a new session token on its own call; it is copied back
                    // because the caller looks at the original one.
                    call.newSessionToken = sinDerecho.newSessionToken;
                });
        }
    }
    // The supervisors' run creates their users before it is recorded.
    if (const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Sistema, QStringLiteral("ImportarEmpSupervisorLista"))) {
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente(*fila);
        if (cliente != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Sistema, *cliente)) {
            OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila);
            ProcesosHandlers::agregaFila(router, ServerModule::Sistema, *cliente,
                                         [almacen, derechos, registra](OperationCall &call, JsonWriter &out) {
                                             // Order matters: the right is checked before any user
                                             // is created, and the run is recorded last. When a
                                             // row is refused, impCreaSupervisores throws and
                                             // registra is not reached, so no run is recorded for
                                             // it.
                                             impRevisaSesion(*derechos, 220, call);
                                             impCreaSupervisores(*almacen, *derechos, call);
                                             registra(call, out);
                                         });
        }
    }
}

} // namespace cardo
