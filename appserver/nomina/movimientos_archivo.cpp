/*
 * Imports payroll movements, accumulated amounts and paid receipts from text lines, and exports a
 * period's movements as a data packet. An import takes two passes: the analysis parses each line,
 * checks it against the company's tables and returns a row with its errors, and later the apply
 * step takes rows back as a packet and writes them in one transaction. Parameters travel as a
 * name/value array, in which "Importacion" equal to 1 selects accumulated amounts instead of
 * period movements. For those two imports revisa has to run before aplica, which does not repeat
 * its checks of month, year and period status.
 */
#include "appserver/nomina/movimientos_archivo.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/nomina/nomina_handlers.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

// Lowest PE_STATUS at which revisa refuses an import into the period: 5 still passes, 6 and
// anything above it throws.
constexpr int kMovArcStatusAfectada = 6;
// The CO_TIPO that sends an amount to MO_DEDUCCI; an amount of any other type goes to MO_PERCEPC.
constexpr int kMovArcTipoDeduccion = 2;

// Looks a parameter up by name. If the variant is not an array, or holds no such name, the result
// is an empty OleVariant and not an error, so callers cannot tell a missing parameter from an
// empty one.
OleVariant movArcParametro(const OleVariant &parametros, const char *nombre)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// A whole number of digits with an optional sign, blanks around allowed.
bool movArcEntero(const QString &texto, int &valor)
{
    // Only the blanks around the number are dropped. Every character left must be a digit, so "
    // 0045 " gives 45 while "4 5", "-5" and "4.5" are refused, as is a blank text.
    const QString limpio = texto.trimmed();
    bool ok = !limpio.isEmpty();
    for (int i = 0; ok && i < limpio.size(); ++i) {
        // isDigit also accepts the decimal digits of other scripts; the limit of 128 keeps the
        // test to ASCII 0 to 9.
        ok = limpio.at(i).isDigit() && limpio.at(i).unicode() < 128;
    }
    // toInt writes ok again, so a run of digits too long for an int, such as 99999999999, is
    // reported as a failure and leaves valor at 0.
    valor = ok ? limpio.toInt(&ok) : 0;
    return ok;
}

// The fields of a delimited line: separated by commas outside quotes; a quoted field loses its
// quotes and a doubled quote inside it is one.
QStringList movArcCampos(const QString &linea, bool &cerrado)
{
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    cerrado = true;
    for (int i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            // This test must come before the one for a single quote, or the first half of a
            // doubled quote would close the field. For example 12,"a ""b"", c",5 gives three
            // fields: 12, then a "b", c with its comma kept, then 5.
            if (c == u'"' && i + 1 < linea.size() && linea.at(i + 1) == u'"') {
                campo += u'"';
                // Steps over the second quote of the pair, which would otherwise be read as the
                // closing one.
                ++i;
            } else if (c == u'"') {
                entreComillas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            entreComillas = true;
        } else if (c == u',') {
            campos << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    // The last field has no comma after it, so it is added here. A line therefore yields at least
    // one field, and a trailing comma yields an empty one at the end.
    campos << campo;
    // A quote still open at the end of the line has swallowed any later commas into one field. The
    // fields are returned all the same, and the caller decides what to report.
    cerrado = !entreComillas;
    return campos;
}

struct MovArcFila
{
    int renglon = 0;
    LineaMovimiento linea;
};

// The checks against the company's catalogues.
void movArcRevisaCatalogos(const QSqlDatabase &db, bool acumulados, LineaMovimiento &l)
{
    // Codes of zero or less are skipped here because the callers check them on their own. The
    // messages are appended to l.errores, and each lookup runs even if an earlier one failed, so
    // one line can collect several.
    if (l.empleado > 0 &&
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {l.empleado})
             .isValid()) {
        l.errores << QStringLiteral("No Existe El Empleado #%1").arg(l.empleado);
    }
    if (l.concepto > 0) {
        const QString limite = NominaHandlers::fueraDeLimite(db, l.concepto, Currency::fromDouble(l.monto));
        // fueraDeLimite also answers with texts about the amount's limits. Here just the "No
        // Existe" answers count as errors, which means the analysis does not report an amount over
        // its limit; aplica makes that check, where the user's right to exceed limits is known.
        if (limite.startsWith(QStringLiteral("No Existe"))) {
            l.errores << limite;
        }
    }
    // An empty legal entity is not looked up; leeLinea has its own error for it.
    if (acumulados && !l.cuarto.isEmpty() &&
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM RSOCIAL WHERE RS_CODIGO = ?"), {l.cuarto}).isValid()) {
        l.errores << QString::fromUtf8("No Existe la Razón Social %1").arg(l.cuarto);
    }
}

// Columns of the analysis packet, in the same order as the values analiza passes to addRow; change
// both together. aplica finds the columns it needs by these names when rows come back.
std::vector<FieldDef> movArcCamposAnalisis()
{
    return {
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("CO_NUMERO"), FieldType::Integer},
        {QStringLiteral("MO_MONTO"), FieldType::Float},
        {QStringLiteral("MO_REFEREN"), FieldType::String, 10},
        {QStringLiteral("RS_CODIGO"), FieldType::String, 6},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    };
}

// Takes the text of the current row from its first text field, whatever that field is called. A
// row set with no text field gives an empty string, which leeLinea then reports as an empty line.
QString movArcLineaDe(const ClientDataSet &renglones)
{
    for (int i = 0; i < renglones.fieldCount(); ++i) {
        if (renglones.fieldAt(i).isTextField()) {
            return renglones.fieldAt(i).asString();
        }
    }
    return {};
}

// The request's list member ("ListaASCII" of a parse, "Lista" of an import list) as a packet.
QByteArray movArcPaquete(const OperationCall &call, const char *miembro)
{
    const OleVariant lista = jsonToOleVariant(call.request.value(QLatin1String(miembro)));
    // Anything but binary data, including a member absent from the request, stops the call here
    // with the operation and member named in the message.
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos")
                        .arg(call.operationName, QLatin1String(miembro)));
    }
    return lista.toByteArray();
}

// The parameters of a call that needs a company open and the right of a process.
OleVariant movArcRevisaLlamada(RightsTable &rights, const OperationCall &call, int proceso)
{
    // The session and company are tested first because the rights check that follows works on the
    // same call.
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    if (!ProcesosHandlers::permitido(rights, proceso, call)) {
        throw Error(textoSinDerecho());
    }
    return jsonToOleVariant(call.request.value(QLatin1String("Parametros")));
}

// Both analyses answer through this function, so clients get the same shape from each: the number
// of lines with errors and the packet of analysed rows.
void movArcRespondeAnalisis(JsonWriter &out, int errores, const QByteArray &analizado)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errores);
    out.name(QLatin1String("Result"));
    DeltaRequest::writePacket(out, analizado);
    out.endObject();
}

void movArcAnalizaResponde(ServerStorage &storage, RightsTable &rights, OperationCall &call, JsonWriter &out)
{
    // The parameters are read before the permission check because "Importacion" decides which
    // process's right is needed. The check still comes before the company's database is opened and
    // the lines are decoded.
    const OleVariant parametros = jsonToOleVariant(call.request.value(QLatin1String("Parametros")));
    const bool acumulados = movArcParametro(parametros, "Importacion").toInt() == 1;
    movArcRevisaLlamada(rights, call,
                        acumulados ? MovimientosArchivo::kProcesoAcumulados
                                   : MovimientosArchivo::kProcesoImportar);
    int errores = 0;
    const QByteArray analizado = MovimientosArchivo::analiza(
        storage.empresaSoloLectura(call.empresa), movArcPaquete(call, "ListaASCII"),
        movArcParametro(parametros, "Formato").toInt(), acumulados, errores);
    movArcRespondeAnalisis(out, errores, analizado);
}

// A statement whose values are built up, bound by position.
QSqlQuery movArcExec(const QSqlDatabase &db, const QString &sentencia, const QVariantList &valores)
{
    QSqlQuery q = sqlPrepare(db, sentencia);
    // Positions count from 0 in the order of the question marks in the statement, so the order of
    // the list is part of each caller's SQL. A value moved in the list without its placeholder
    // would land in the wrong column.
    for (int i = 0; i < valores.size(); ++i) {
        q.bindValue(i, valores.at(i));
    }
    sqlRun(q);
    return q;
}

// Adds, subtracts or puts the amount in the value stored.
double movArcOpera(int operacion, double anterior, double monto)
{
    // With 100 stored and 30 arriving, operation 1 gives 130, operation 2 gives 70 and any other
    // value gives 30. Callers pass 0 for a row that does not exist yet, so subtracting 30 then
    // stores -30.
    switch (operacion) {
    case 1:
        return anterior + monto;
    case 2:
        return anterior - monto;
    default:
        return monto;
    }
}

// Writes one movement by reading the stored row, computing the new amount and then updating or
// inserting. The read sees rows written earlier through the same connection, so with operation 1
// two lines of 100 and 50 for one new key end up as 150.
void movArcEscribeMovimiento(const QSqlDatabase &db, const OleVariant &parametros, const LineaMovimiento &l,
                             int operacion, int usuario)
{
    const int year = movArcParametro(parametros, "Year").toInt();
    const int tipo = movArcParametro(parametros, "Tipo").toInt();
    const int numero = movArcParametro(parametros, "Numero").toInt();
    const bool deduccion =
        sqlScalar(db, QStringLiteral("SELECT CO_TIPO FROM CONCEPTO WHERE CO_NUMERO = ?"), {l.concepto})
            .toInt() == kMovArcTipoDeduccion;
    // No reference is the empty one, never a null that the key cannot hold.
    const QString referencia = l.cuarto.isNull() ? QStringLiteral("") : l.cuarto;
    // The key values are in the order of the WHERE clauses and also of the first six INSERT
    // columns, so the same list serves the three statements. In the UPDATE the new values go in
    // front of it, in the INSERT behind it.
    const QVariantList llave = {year, tipo, numero, l.empleado, l.concepto, referencia};
    QSqlQuery q =
        movArcExec(db,
                   QStringLiteral("SELECT MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN WHERE PE_YEAR = ? AND "
                                  "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ? AND CO_NUMERO = ? AND "
                                  "MO_REFEREN = ?"),
                   llave);
    // q.next() both tells whether the row exists and moves onto it; q.value(0) can be read only
    // after it has returned true.
    const bool existe = q.next();
    const double monto = movArcOpera(operacion, existe ? q.value(0).toDouble() : 0.0, l.monto);
    // The amount goes in one of the two columns and the other is set to 0, which is why their sum,
    // read above and in paqueteSalida, gives the amount back. A deduction of 75 is stored as 0 and
    // 75.
    const double percepc = deduccion ? 0.0 : monto;
    const double deducci = deduccion ? monto : 0.0;
    if (existe) {
        movArcExec(db,
                   QStringLiteral(
                       "UPDATE MOVIMIEN SET MO_PERCEPC = ?, MO_DEDUCCI = ?, US_CODIGO = ? WHERE PE_YEAR = ? "
                       "AND PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ? AND CO_NUMERO = ? AND "
                       "MO_REFEREN = ?"),
                   QVariantList{percepc, deducci, usuario} + llave);
    } else {
        // New rows carry MO_PER_CAL 'N', the value that the export's filter for captured amounts
        // looks for.
        movArcExec(db,
                   QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                                  "MO_REFEREN, MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 'S', 'N', ?, ?, ?)"),
                   llave + QVariantList{percepc, deducci, usuario});
    }
}

// The month's column of an accumulated amount (checked to be 1 to 13 before).
QString movArcColumnaMes(int mes)
{
    // Two digits padded with zero, so month 3 is AC_MES_03 and month 13 is AC_MES_13. A column
    // name cannot be bound as a value, so it is put into the SQL text.
    return QStringLiteral("AC_MES_%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// Builds the sum of the thirteen month columns, "AC_MES_01 + AC_MES_02 + ... + AC_MES_13". In SQL
// one null term makes the whole sum null, so the total depends on every month holding a number.
QString movArcAnual()
{
    QStringList meses;
    for (int mes = 1; mes <= 13; ++mes) {
        meses << movArcColumnaMes(mes);
    }
    return meses.join(QStringLiteral(" + "));
}

// The month of the employee's accumulated amount in one table; extra holds the key columns and
// values beyond employee, year and concept (the legal entity of ACUMULA_RS).
void movArcEscribeAcumulado(const QSqlDatabase &db, const QString &tabla, int year, int mes,
                            const LineaMovimiento &l, int operacion, const QString &extraColumna)
{
    const QString columna = movArcColumnaMes(mes);
    QString donde = QStringLiteral("CB_CODIGO = ? AND AC_YEAR = ? AND CO_NUMERO = ?");
    QVariantList llave = {l.empleado, year, l.concepto};
    // The extra column joins the condition and its value joins the key together, which keeps
    // placeholders and values equal in number, here and in the INSERT below.
    if (!extraColumna.isEmpty()) {
        donde += QStringLiteral(" AND %1 = ?").arg(extraColumna);
        llave << l.cuarto;
    }
    QSqlQuery q =
        movArcExec(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columna, tabla, donde), llave);
    const bool existe = q.next();
    const double monto = movArcOpera(operacion, existe ? q.value(0).toDouble() : 0.0, l.monto);
    // A missing row is first created with its key alone, leaving the other columns to the table's
    // defaults. The UPDATE statements that follow then serve new and existing rows alike.
    if (!existe) {
        movArcExec(db,
                   QStringLiteral("INSERT INTO %1 (CB_CODIGO, AC_YEAR, CO_NUMERO%2) VALUES (?, ?, ?%3)")
                       .arg(tabla, extraColumna.isEmpty() ? QString() : QStringLiteral(", ") + extraColumna,
                            extraColumna.isEmpty() ? QString() : QStringLiteral(", ?")),
                   llave);
    }
    movArcExec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(tabla, columna, donde),
               QVariantList{monto} + llave);
    // The annual total is a separate statement, run after the month is stored. In standard SQL the
    // expressions of an UPDATE read the row as it was before, so joining both would total the old
    // month. Summing the columns again, instead of adding a difference, also holds when the month
    // is replaced.
    movArcExec(db, QStringLiteral("UPDATE %1 SET AC_ANUAL = %2 WHERE %3").arg(tabla, movArcAnual(), donde),
               llave);
}

} // namespace

// Parses one line without touching the database. Errors are collected rather than thrown, so a
// line can report a bad employee, concept and amount at once; an empty line or a wrong number of
// fields returns early because there is nothing reliable to parse.
LineaMovimiento MovimientosArchivo::leeLinea(const QString &linea, int formato, bool acumulados)
{
    LineaMovimiento l;
    if (linea.trimmed().isEmpty()) {
        l.errores << QString::fromUtf8("Renglón vacío");
        return l;
    }
    QString empleado;
    QString concepto;
    QString monto;
    // Format 1 is delimited: 123,45,150.50,REF1 gives employee 123, concept 45, amount 150.5 and
    // REF1 as the fourth field. Any other format is read by fixed columns.
    if (formato == 1) {
        bool cerrado = true;
        const QStringList campos = movArcCampos(linea, cerrado);
        if (!cerrado) {
            l.errores << QString::fromUtf8("Falta la comilla que cierra el texto");
        }
        // Three fields are accepted because a movement may come without a reference. For
        // accumulated amounts the missing fourth field is caught further down as a missing legal
        // entity.
        if (campos.size() < 3 || campos.size() > 4) {
            l.errores << QString::fromUtf8("El renglón tiene %1 campos; se esperan 4").arg(campos.size());
            return l;
        }
        empleado = campos.at(0);
        concepto = campos.at(1);
        monto = campos.at(2);
        l.cuarto = campos.size() > 3 ? campos.at(3).trimmed() : QString();
    } else {
        // Fixed widths, counting from 0: employee in 0 to 8, concept in 9 to 13, amount in 14 to
        // 31, and the rest of the line from 32 as the fourth field. mid() on a short line returns
        // what there is, possibly nothing, so a cut line fails in the number checks below.
        empleado = linea.mid(0, 9);
        concepto = linea.mid(9, 5);
        monto = linea.mid(14, 18);
        l.cuarto = linea.mid(32).trimmed();
    }
    if (!movArcEntero(empleado, l.empleado) || l.empleado <= 0) {
        l.errores << QString::fromUtf8("Número de empleado inválido: '%1'").arg(empleado.trimmed().left(20));
    }
    if (!movArcEntero(concepto, l.concepto) || l.concepto <= 0) {
        l.errores << QString::fromUtf8("Número de concepto inválido: '%1'").arg(concepto.trimmed().left(20));
    }
    const QString montoLimpio = monto.trimmed();
    double valor = 0;
    // Texts with an "e" are refused before the conversion, so exponent notation such as 1e5 is not
    // taken as an amount.
    if (montoLimpio.isEmpty() || montoLimpio.contains(u'e', Qt::CaseInsensitive) ||
        !tryWireTextToFloat(montoLimpio, valor)) {
        l.errores << QString::fromUtf8("Monto inválido: '%1'").arg(montoLimpio.left(20));
    } else {
        l.monto = valor;
    }
    // The fourth field is a legal entity or a reference depending on the import, and each has its
    // own maximum length. A text that is too long is reported, not cut, since it is part of the
    // key of the row to be written.
    const int largo = acumulados ? kLargoRazonSocial : kLargoReferencia;
    if (l.cuarto.size() > largo) {
        l.errores << (acumulados ? QString::fromUtf8("La razón social '%1' tiene más de %2 caracteres")
                                 : QString::fromUtf8("La referencia '%1' tiene más de %2 caracteres"))
                         .arg(l.cuarto.left(20))
                         .arg(largo);
    }
    if (acumulados && l.cuarto.isEmpty()) {
        l.errores << QString::fromUtf8("Falta la razón social");
    }
    return l;
}

// Produces one output row for every input line, wrong ones included, so the user can see each line
// with its errors. Nothing is written to the database.
QByteArray MovimientosArchivo::analiza(const QSqlDatabase &db, const QByteArray &lineas, int formato,
                                       bool acumulados, int &errores)
{
    ClientDataSet renglones;
    renglones.setData(lineas);
    DataPacketWriter writer(movArcCamposAnalisis());
    errores = 0;
    int numero = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        ++numero;
        LineaMovimiento l = leeLinea(movArcLineaDe(renglones), formato, acumulados);
        // The catalogues are queried only for lines that parsed without errors, which saves
        // queries on values already known to be bad.
        if (l.errores.isEmpty()) {
            movArcRevisaCatalogos(db, acumulados, l);
        }
        if (!l.errores.isEmpty()) {
            // Counts lines with errors, not messages: a line with three errors adds 1 here and
            // carries 3 in NUM_ERROR.
            ++errores;
        }
        // The fourth field goes to just one of the two columns, MO_REFEREN or RS_CODIGO, and the
        // other stays empty. The joined messages are cut to 255, the width declared for
        // DESC_ERROR, while NUM_ERROR keeps the full count.
        writer.addRow({numero, l.empleado, l.concepto, l.monto, acumulados ? QString() : l.cuarto,
                       acumulados ? l.cuarto : QString(), int(l.errores.size()),
                       l.errores.join(QStringLiteral("; ")).left(255)});
    }
    return writer.packet();
}

std::vector<OperationRow> MovimientosArchivo::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // The handler keeps these pointers by value and runs after this method has returned, so
    // storage and rights must outlive the rows handed back.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    return {
        {QStringLiteral("ImportarMovimientosGetASCII"), Acceso::ConSesion, 0, 0,
         [almacen, derechos](OperationCall &call, JsonWriter &out) {
             movArcAnalizaResponde(*almacen, *derechos, call, out);
         },
         true},
    };
}

bool MovimientosArchivo::excedeLimites(RightsTable &rights, const OperationCall &call,
                                       const OleVariant &parametros)
{
    // Exceeding the limits takes both the request's parameter and the user's right; asking without
    // the right yields false and no error. The session is tested first because the last condition
    // reads the group from it.
    return call.session && movArcParametro(parametros, "ExcederLimites").toBool() &&
           rights.tieneDerecho(call.session->grupo, call.empresa, NominaHandlers::kDerechoExcederLimites,
                               DerechoConsulta);
}

void MovimientosArchivo::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                                const OleVariant &parametros)
{
    if (proceso != kProcesoImportar && proceso != kProcesoAcumulados) {
        return;
    }
    // Accumulated amounts are addressed by year and month, so the status of a payroll period does
    // not matter to them. Month 13 is valid, as the tables have thirteen month columns.
    if (movArcParametro(parametros, "Importacion").toInt() == 1) {
        const int mes = movArcParametro(parametros, "MesAcum").toInt();
        if (mes < 1 || mes > 13 || movArcParametro(parametros, "YearAcum").toInt() <= 0) {
            throw Error(QString::fromUtf8("El mes o el año de los acumulados no son válidos"));
        }
        return;
    }
    const QVariant status = sqlScalar(
        storage.empresaSoloLectura(empresa),
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {movArcParametro(parametros, "Year").toInt(), movArcParametro(parametros, "Tipo").toInt(),
         movArcParametro(parametros, "Numero").toInt()});
    // A period that does not exist gives no status and passes; aplica then answers with its own
    // message for it.
    if (status.isValid() && status.toInt() >= kMovArcStatusAfectada) {
        throw Error(QString::fromUtf8("Nómina Ya Fué Afectada, No Se Puede Modificar"));
    }
}

// Writes the rows it can and returns one message for each row it leaves out; an empty list means
// that nothing was rejected. Problems with the whole packet are also returned as messages, before
// the transaction begins.
QStringList MovimientosArchivo::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                       const OleVariant &parametros, const OleVariant &datos, int usuario,
                                       bool excede)
{
    if (proceso == PagoRecibosArchivo::kProceso) {
        return PagoRecibosArchivo::aplica(storage, empresa, parametros, datos, usuario);
    }
    if (proceso != kProcesoImportar && proceso != kProcesoAcumulados) {
        return {};
    }
    if (!datos.isByteArray()) {
        return {QString::fromUtf8("No llegaron renglones para importar")};
    }
    const bool acumulados = movArcParametro(parametros, "Importacion").toInt() == 1;
    const int operacion = movArcParametro(parametros, "Operacion").toInt();
    ClientDataSet filas;
    filas.setData(datos.toByteArray());
    // The fields are looked up once and read again on each pass of the loop, where they give the
    // values of the current row. RENGLON and the fourth field are optional; the other three are
    // required.
    const Field *renglon = filas.findField(QStringLiteral("RENGLON"));
    const Field *empleado = filas.findField(QStringLiteral("CB_CODIGO"));
    const Field *concepto = filas.findField(QStringLiteral("CO_NUMERO"));
    const Field *monto = filas.findField(QStringLiteral("MO_MONTO"));
    const Field *cuarto =
        filas.findField(acumulados ? QStringLiteral("RS_CODIGO") : QStringLiteral("MO_REFEREN"));
    if (empleado == nullptr || concepto == nullptr || monto == nullptr) {
        // The run is already recorded: the log says why nothing was written.
        return {
            QString::fromUtf8("Los renglones a importar no traen empleado, concepto y monto; no se importó "
                              "ninguno")};
    }
    const QSqlDatabase db = storage.empresa(empresa);
    // Checked once for the whole import, since the movements all belong to the one period named in
    // the parameters.
    if (!acumulados &&
        !sqlScalar(db,
                   QStringLiteral("SELECT 1 FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                  "PE_NUMERO = ?"),
                   {movArcParametro(parametros, "Year").toInt(), movArcParametro(parametros, "Tipo").toInt(),
                    movArcParametro(parametros, "Numero").toInt()})
             .isValid()) {
        return {QString::fromUtf8("El período de nómina no existe; no se importó ningún movimiento")};
    }
    SqlTransaction transaction(db);
    QStringList avisos;
    int numero = 0;
    for (filas.first(); !filas.eof(); filas.next()) {
        ++numero;
        LineaMovimiento l;
        l.empleado = empleado->asInteger();
        l.concepto = concepto->asInteger();
        l.monto = monto->asFloat();
        l.cuarto = cuarto != nullptr ? cuarto->asString().trimmed() : QString();
        // Messages use the line number from the analysis when the packet has it, so they match the
        // user's file even if rows were removed since. Without it they use the position in this
        // packet.
        const int linea = renglon != nullptr ? renglon->asInteger() : numero;
        // Codes, lengths and catalogues are checked again because these rows arrive as a packet
        // from the caller and need not be what the analysis produced.
        if (l.empleado <= 0 || l.concepto <= 0) {
            l.errores << QString::fromUtf8("Empleado o concepto inválido");
        }
        if (l.cuarto.size() > (acumulados ? kLargoRazonSocial : kLargoReferencia)) {
            l.errores << QString::fromUtf8("Texto demasiado largo: %1").arg(l.cuarto.left(20));
        }
        if (l.errores.isEmpty()) {
            movArcRevisaCatalogos(db, acumulados, l);
        }
        // Limits are tested only for a row with no errors so far, so a missing concept is not
        // reported twice. Without the right to exceed, any text from fueraDeLimite rejects the
        // row, not just the "No Existe" ones.
        if (l.errores.isEmpty() && !excede) {
            const QString limite =
                NominaHandlers::fueraDeLimite(db, l.concepto, Currency::fromDouble(l.monto));
            if (!limite.isEmpty()) {
                l.errores << limite;
            }
        }
        if (!l.errores.isEmpty()) {
            avisos << QString::fromUtf8("Renglón %1 no importado: %2")
                          .arg(linea)
                          .arg(l.errores.join(QStringLiteral("; ")));
            // A rejected row is skipped and the others go on; it does not undo what is already
            // written or prevent the commit.
            continue;
        }
        if (acumulados) {
            const int year = movArcParametro(parametros, "YearAcum").toInt();
            const int mes = movArcParametro(parametros, "MesAcum").toInt();
            // Each accumulated amount is written twice: in ACUMULA_RS under the employee, year,
            // concept and legal entity, and in ACUMULA without the entity. Both writes are inside
            // the same transaction.
            movArcEscribeAcumulado(db, QStringLiteral("ACUMULA_RS"), year, mes, l, operacion,
                                   QStringLiteral("RS_CODIGO"));
            movArcEscribeAcumulado(db, QStringLiteral("ACUMULA"), year, mes, l, operacion, QString());
        } else {
            movArcEscribeMovimiento(db, parametros, l, operacion, usuario);
        }
    }
    transaction.commit();
    return avisos;
}

QByteArray MovimientosArchivo::paqueteSalida(ServerStorage &storage, const QString &empresa, int proceso,
                                             const OleVariant &parametros)
{
    // Other processes get an empty byte array, whereas an export without amounts gets a packet
    // with its columns and no rows.
    if (proceso != kProcesoExportar) {
        return {};
    }
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("CO_NUMERO"), FieldType::Integer},
        {QStringLiteral("MO_MONTO"), FieldType::Float},
        {QStringLiteral("MO_REFEREN"), FieldType::String, 10},
    });
    // "Tipo de Montos": 0 every amount, 1 only the captured ones, 2 none.
    const int tipoMonto = movArcParametro(parametros, "TipoMonto").toInt();
    if (tipoMonto == 2) {
        return writer.packet();
    }
    // An amount is in either MO_PERCEPC or MO_DEDUCCI when it was imported here, so the sum
    // returns it without asking for the concept's type. The ORDER BY makes the lines come out in a
    // repeatable order.
    QSqlQuery q =
        sqlExec(storage.empresaSoloLectura(empresa),
                QStringLiteral("SELECT CB_CODIGO, CO_NUMERO, MO_PERCEPC + MO_DEDUCCI, MO_REFEREN FROM "
                               "MOVIMIEN WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?%1 "
                               "ORDER BY CB_CODIGO, CO_NUMERO, MO_REFEREN")
                    .arg(tipoMonto == 1 ? QStringLiteral(" AND MO_PER_CAL = 'N'") : QString()),
                {movArcParametro(parametros, "Year").toInt(), movArcParametro(parametros, "Tipo").toInt(),
                 movArcParametro(parametros, "Numero").toInt()});
    while (q.next()) {
        writer.addRow({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString()});
    }
    return writer.packet();
}

// ---- Receipts paid ----

LineaRecibo PagoRecibosArchivo::leeLinea(const QString &linea, int formato)
{
    LineaRecibo l;
    if (linea.trimmed().isEmpty()) {
        l.errores << QString::fromUtf8("Renglón vacío");
        return l;
    }
    QString empleado;
    QString tipo;
    QString numero;
    // Unlike the movements, the delimited form needs exactly four fields, as none of them is
    // optional.
    if (formato == 1) {
        bool cerrado = true;
        const QStringList campos = movArcCampos(linea, cerrado);
        if (!cerrado) {
            l.errores << QString::fromUtf8("Falta la comilla que cierra el texto");
        }
        if (campos.size() != 4) {
            l.errores << QString::fromUtf8("El renglón tiene %1 campos; se esperan 4").arg(campos.size());
            return l;
        }
        empleado = campos.at(0);
        l.digito = campos.at(1).trimmed();
        tipo = campos.at(2);
        numero = campos.at(3);
    } else {
        // Sixteen columns: nine for the employee, one for the digit, three for the period type and
        // three for the period number. 000000123A001005 gives employee 123, digit A, type 1 and
        // number 5.
        empleado = linea.mid(0, 9);
        l.digito = linea.mid(9, 1).trimmed();
        tipo = linea.mid(10, 3);
        numero = linea.mid(13, 3);
    }
    if (!movArcEntero(empleado, l.empleado) || l.empleado <= 0) {
        l.errores << QString::fromUtf8("Número de empleado inválido: '%1'").arg(empleado.trimmed().left(20));
    }
    // The type may be 0, so only its format is checked; the employee and the period number must be
    // greater than 0.
    if (!movArcEntero(tipo, l.tipo)) {
        l.errores << QString::fromUtf8("Tipo de período inválido: '%1'").arg(tipo.trimmed().left(20));
    }
    if (!movArcEntero(numero, l.numero) || l.numero <= 0) {
        l.errores << QString::fromUtf8("Número de período inválido: '%1'").arg(numero.trimmed().left(20));
    }
    return l;
}

QByteArray PagoRecibosArchivo::analiza(const QSqlDatabase &db, const QByteArray &lineas,
                                       const OleVariant &parametros, int &errores)
{
    ClientDataSet renglones;
    renglones.setData(lineas);
    // The column order here must match the values given to addRow at the end of the loop. lista
    // reads CB_CODIGO and NUM_ERROR back by name.
    DataPacketWriter writer({
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("CB_DIGITO"), FieldType::String, 1},
        {QStringLiteral("PE_TIPO"), FieldType::Integer},
        {QStringLiteral("PE_NUMERO"), FieldType::Integer},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    });
    const int formato = movArcParametro(parametros, "Formato").toInt();
    const QString digito = movArcParametro(parametros, "DigitoEmpresa").toString().trimmed();
    const int year = movArcParametro(parametros, "Year").toInt();
    const int tipo = movArcParametro(parametros, "Tipo").toInt();
    const int numero = movArcParametro(parametros, "Numero").toInt();
    errores = 0;
    int renglon = 0;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        ++renglon;
        LineaRecibo l = leeLinea(movArcLineaDe(renglones), formato);
        if (l.errores.isEmpty()) {
            // The whole text is compared, ignoring case, so "a" matches "A" but a delimited "AB"
            // does not. A wrong digit does not stop the period check, and a receipt can report
            // both.
            if (l.digito.compare(digito, Qt::CaseInsensitive) != 0) {
                l.errores
                    << QString::fromUtf8("El recibo es de otra empresa (dígito '%1')").arg(l.digito.left(1));
            }
            // The payroll row is looked up only when the receipt's type and number match the
            // parameters; the year is not in the receipt and comes from the parameters alone.
            if (l.tipo != tipo || l.numero != numero) {
                l.errores << QString::fromUtf8("El recibo no es del período activo");
            } else if (!sqlScalar(db,
                                  QStringLiteral("SELECT 1 FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                                 "PE_NUMERO = ? AND CB_CODIGO = ?"),
                                  {year, tipo, numero, l.empleado})
                            .isValid()) {
                l.errores << QString::fromUtf8(
                                 "El Empleado #%1 No Tiene Registro de Nomina Para El Periodo Activo")
                                 .arg(l.empleado);
            }
        }
        if (!l.errores.isEmpty()) {
            ++errores;
        }
        writer.addRow({renglon, l.empleado, l.digito.left(1), l.tipo, l.numero, int(l.errores.size()),
                       l.errores.join(QStringLiteral("; ")).left(255)});
    }
    return writer.packet();
}

// Turns analysed receipts into the list of employees to mark, with name and current payment date.
// An employee appears once, in the order of the first row without errors, even if the file has
// several receipts for him.
QByteArray PagoRecibosArchivo::lista(const QSqlDatabase &db, const QByteArray &renglones,
                                     const OleVariant &parametros)
{
    ClientDataSet filas;
    filas.setData(renglones);
    const Field *empleado = filas.findField(QStringLiteral("CB_CODIGO"));
    const Field *errores = filas.findField(QStringLiteral("NUM_ERROR"));
    if (empleado == nullptr) {
        throw Error(QString::fromUtf8("Los renglones de los recibos no traen el empleado"));
    }
    DataPacketWriter writer({
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
        {QStringLiteral("NO_FEC_PAG"), FieldType::Date},
    });
    QList<int> vistos;
    for (filas.first(); !filas.eof(); filas.next()) {
        const int numero = empleado->asInteger();
        // NUM_ERROR is optional: without that column no row counts as wrong. The null test has to
        // come before the pointer is used.
        if ((errores != nullptr && errores->asInteger() > 0) || vistos.contains(numero)) {
            continue;
        }
        // Noted before the query, so an employee with no payroll row is not looked up again for a
        // repeated receipt.
        vistos << numero;
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                                   "E.CB_NOMBRES, N.NO_FEC_PAG FROM NOMINA N JOIN EMPLEADO E ON "
                                   "E.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_TIPO = ? AND "
                                   "N.PE_NUMERO = ? AND N.CB_CODIGO = ?"),
                    {movArcParametro(parametros, "Year").toInt(), movArcParametro(parametros, "Tipo").toInt(),
                     movArcParametro(parametros, "Numero").toInt(), numero});
        if (!q.next()) {
            continue;
        }
        const QDate pago = q.value(1).toDate();
        // The date is sent as a number of days; a receipt not yet paid has no date and goes as
        // null, not as day 0.
        writer.addRow({numero, q.value(0).toString(),
                       pago.isValid() ? QVariant(double(DateTime::fromQDate(pago).days())) : QVariant()});
    }
    return writer.packet();
}

std::vector<OperationRow> PagoRecibosArchivo::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // As with the movements, the handlers hold these pointers, so both objects must live as long
    // as the rows returned.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    return {
        {QStringLiteral("ImportarPagoRecibosGetASCII"), Acceso::ConSesion, 0, 0,
         [almacen, derechos](OperationCall &call, JsonWriter &out) {
             // The permission check comes first; it also returns the parameters that the analysis
             // needs.
             const OleVariant parametros = movArcRevisaLlamada(*derechos, call, kProceso);
             int errores = 0;
             const QByteArray analizado = analiza(almacen->empresaSoloLectura(call.empresa),
                                                  movArcPaquete(call, "ListaASCII"), parametros, errores);
             movArcRespondeAnalisis(out, errores, analizado);
         },
         true},
        {QStringLiteral("ImportarPagoRecibosGetLista"), Acceso::ConSesion, 0, 0,
         [almacen, derechos](OperationCall &call, JsonWriter &out) {
             const OleVariant parametros = movArcRevisaLlamada(*derechos, call, kProceso);
             DeltaRequest::writePacket(out, lista(almacen->empresaSoloLectura(call.empresa),
                                                  movArcPaquete(call, "Lista"), parametros));
         },
         true},
    };
}

// Marks or unmarks the receipts of one period, according to "Pagado". Running it again with the
// same data leaves the same values, so a repeated employee does no harm.
QStringList PagoRecibosArchivo::aplica(ServerStorage &storage, const QString &empresa,
                                       const OleVariant &parametros, const OleVariant &datos, int usuario)
{
    if (!datos.isByteArray()) {
        return {QString::fromUtf8("No llegaron recibos para marcar")};
    }
    ClientDataSet filas;
    filas.setData(datos.toByteArray());
    const Field *empleado = filas.findField(QStringLiteral("CB_CODIGO"));
    const bool pagado = movArcParametro(parametros, "Pagado").toBool();
    const DateTime fecha = movArcParametro(parametros, "Fecha").toDateTime();
    // The run is already recorded: the log says why nothing was written.
    if (empleado == nullptr) {
        return {QString::fromUtf8("Los recibos no traen el empleado; no se marcó ninguno")};
    }
    // The date is required only to mark as paid; to unmark, any date received is ignored.
    if (pagado && fecha.isEmpty()) {
        return {QString::fromUtf8("Falta la fecha de pago de los recibos; no se marcó ninguno")};
    }
    // Unmarking stores a null date, and the UPDATE below sets the user to 0 with it, so date and
    // user change together.
    const QVariant fechaPago = pagado ? QVariant(fecha.toQDate().toString(Qt::ISODate)) : QVariant();
    const int year = movArcParametro(parametros, "Year").toInt();
    const int tipo = movArcParametro(parametros, "Tipo").toInt();
    const int numero = movArcParametro(parametros, "Numero").toInt();
    const QSqlDatabase db = storage.empresa(empresa);
    SqlTransaction transaction(db);
    QStringList avisos;
    for (filas.first(); !filas.eof(); filas.next()) {
        const int n = empleado->asInteger();
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("UPDATE NOMINA SET NO_FEC_PAG = ?, NO_USR_PAG = ? WHERE PE_YEAR = ? AND "
                                   "PE_TIPO = ? AND PE_NUMERO = ? AND CB_CODIGO = ?"),
                    {fechaPago, pagado ? usuario : 0, year, tipo, numero, n});
        // An employee with no row in NOMINA for the period is found by the UPDATE touching
        // nothing. That adds a message, and the loop goes on with the rest before the single
        // commit.
        if (q.numRowsAffected() == 0) {
            avisos << QString::fromUtf8("El Empleado #%1 No Tiene Registro de Nomina Para El Periodo Activo")
                          .arg(n);
        }
    }
    transaction.commit();
    return avisos;
}

} // namespace cardo
