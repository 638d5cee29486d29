/*
 * Imports the monthly Fonacot schedule of credits, calculates the month's payment against what the
 * payrolls retained, and serves the lists, totals and output rows of both. An import starts with
 * two read-only steps, analiza for the raw lines and verificaEmpleados for creditors without an
 * employee; the processes then go through revisa, which throws the reason to refuse a run, and
 * aplica, which relies on those checks and does not repeat them. PCED_ENC and PCED_FON hold the
 * schedule by year, month and legal entity, and PRE_FON_MES the payment due and the amount
 * retained per credit and month. The calculation turns them into FON_CRE, FON_EMP, FON_TOT_RS and
 * FON_TOT, whose status closes the month. FonHandlers answers the client's calls, and operaciones
 * ties each one to its access rule.
 */
#include "appserver/nomina/fonacot_servidor.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/table_catalog.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <memory>

namespace cardo {

namespace {

using F = FonacotServidor;

// SQL expression, so a query that uses it must give EMPLEADO the alias E. The second surname goes
// through COALESCE because concatenating a null would make the whole name null. PEREZ, LOPEZ and
// ANA give "PEREZ LOPEZ, ANA"; without a second surname the result is "PEREZ , ANA", with the
// blank kept before the comma.
const QString kFonNombre =
    QStringLiteral("E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES");
const char *const kFonMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// The only two shapes of the detail's difference filter.
const QString kFonFiltroDiferencias = QStringLiteral("AND DIFERENCIA <> 0");

// Month names are stored from index 0, so month 3 reads entry 2, "Marzo". A number outside 1 to 12
// comes back as its digits instead of reading beyond the array, which lets messages be built from
// unchecked months.
QString fonMes(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kFonMeses[mes - 1]) : QString::number(mes);
}

// Looks a parameter up by name in the packed list of a run. A value that is not an array, or a
// list without that name, yields an empty OleVariant and no error, so a caller that needs the
// parameter has to check the result itself, as fonAnioMes does. The list is unpacked again on each
// call.
OleVariant fonParametro(const OleVariant &parametros, const char *nombre)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// Digits only, with blanks around; false for anything else (an empty text included).
bool fonEntero(const QString &texto, int &valor)
{
    // Nine digits at most keep the value inside an int: 999999999 fits, so toInt cannot overflow.
    // A leading minus passes, and a caller that needs a count refuses negatives itself, as
    // leeLinea does. On failure valor keeps what it had.
    static const QRegularExpression kDigitos(QStringLiteral("^\\s*-?[0-9]{1,9}\\s*$"));
    if (!kDigitos.match(texto).hasMatch()) {
        return false;
    }
    valor = texto.trimmed().toInt();
    return true;
}

// An amount with a point and at most two decimals... or more: the point is the only separator.
bool fonMonto(const QString &texto, double &valor)
{
    static const QRegularExpression kMonto(QStringLiteral("^\\s*-?[0-9]{1,12}(\\.[0-9]{1,6})?\\s*$"));
    if (!kMonto.match(texto).hasMatch()) {
        return false;
    }
    valor = texto.trimmed().toDouble();
    return true;
}

// The fields of a comma-separated line; a field in double quotes may hold commas, a quote inside
// it doubled. abierta: a quote that never closes.
QStringList fonSepara(const QString &linea, bool &abierta)
{
    // One pass, character by character, with the state in entreComillas. The line "PEREZ, ANA",12
    // with its quotes gives two fields: the first comma falls inside the quotes and is text, the
    // second one ends the field.
    QStringList campos;
    QString actual;
    bool entreComillas = false;
    // Remembers that the current field was quoted even after its quote has closed. A quoted field
    // keeps its own blanks, an unquoted one is trimmed, and the flag is cleared at each comma so
    // that it does not leak into the next field.
    bool fueCitado = false;
    abierta = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            if (c == u'"') {
                // Looks one character ahead to tell a doubled quote, which stands for one quote in
                // the text, from the quote that closes the field. The extra ++i skips the second
                // of the pair; without it that quote would be read again and close the field.
                if (i + 1 < linea.size() && linea.at(i + 1) == u'"') {
                    actual += u'"';
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                actual += c;
            }
        } else if (c == u',') {
            campos << (fueCitado ? actual : actual.trimmed());
            actual.clear();
            fueCitado = false;
        } else if (c == u'"' && actual.trimmed().isEmpty()) {
            // A quote opens a quoted field only when nothing but blanks came before it, and those
            // blanks are dropped. In AB"C the quote is an ordinary character and stays in the
            // text.
            actual.clear();
            entreComillas = true;
            fueCitado = true;
        } else {
            actual += c;
        }
    }
    // The last field has no comma after it, so it is added here. A line that ends in a comma
    // therefore yields an empty last field, "a,b," giving three, and an empty line yields one
    // empty field. Both matter to the field counts that leeLinea checks.
    abierta = entreComillas;
    campos << (fueCitado ? actual : actual.trimmed());
    return campos;
}

// Counts the month's schedules that were imported for one legal entity. An empty RS_CODIGO marks
// the schedule of all entities together and is left out; revisa uses the count to keep the two
// kinds from living in the same month.
int fonRazonesContadas(const QSqlDatabase &db, int year, int mes)
{
    return sqlScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM PCED_ENC WHERE PE_YEAR = ? AND PE_MES = ? AND "
                                    "RS_CODIGO <> ''"),
                     {year, mes})
        .toInt();
}

// The loan type under which the credits are kept in PRESTAMO, read from a global setting. A
// missing or blank setting gives an empty text; fonTipoPrestamoExigido is the variant that turns
// this into an error.
QString fonTipoPrestamo(const QSqlDatabase &db)
{
    return sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                     {F::kGlobalTipoPrestamo})
        .toString()
        .trimmed();
}

// The type is part of the key with which fonImporta finds and creates loans, so an import without
// it could not tell its loans from others. revisa calls this for the error alone, fonImporta for
// the value.
QString fonTipoPrestamoExigido(const QSqlDatabase &db)
{
    const QString tipo = fonTipoPrestamo(db);
    if (tipo.isEmpty()) {
        throw Error(QString::fromUtf8("No ha definido el Tipo de préstamo Fonacot en Globales de Nómina."));
    }
    return tipo;
}

// Year and month of a run's parameters, checked.
void fonAnioMes(const OleVariant &parametros, int &year, int &mes)
{
    // Besides refusing nonsense, the range protects later code: with a month from 1 to 12,
    // QDate(year, mes, 1) in fonImporta is a valid date and fonMes finds a name. The outputs are
    // already assigned when the error is thrown, since its text shows them.
    year = fonParametro(parametros, "Year").toInt();
    mes = fonParametro(parametros, "Mes").toInt();
    if (year < 1899 || year > 2050 || mes < 1 || mes > 12) {
        throw Error(QString::fromUtf8("El año %1 y el mes %2 no son válidos").arg(year).arg(mes));
    }
}

// A legal entity's code as it is bound: never a null text, which SQL would not compare.
QString fonNoNulo(const QString &texto)
{
    // QString() and "" compare equal in Qt, but a null QString is bound as SQL NULL, and RS_CODIGO
    // = NULL matches no row. The test is isNull and not isEmpty because only the null one needs
    // replacing; the empty code is a real value, the schedule of all entities.
    return texto.isNull() ? QStringLiteral("") : texto;
}

// The legal entity of a run. A missing, null or blank parameter all end as the same non-null empty
// text, which names the schedule imported for all entities, so the result can be bound directly
// against RS_CODIGO.
QString fonRazon(const OleVariant &parametros)
{
    const OleVariant valor = fonParametro(parametros, "RazonSocial");
    return fonNoNulo(valor.isNull() || valor.isEmpty() ? QString() : valor.toString().trimmed());
}

// Only the closed status stops a run. A month that was never calculated has no row in FON_TOT,
// reads as status 0 and passes.
void fonExigeAbierto(const QSqlDatabase &db, int year, int mes)
{
    if (F::status(db, year, mes) == F::kStatusCerrado) {
        throw Error(QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
    }
}

// The PR_REFEREN under which a line's loan is kept: the credit number in the format by credit, the
// tail of the creditor's number in the format by worker, which brings no credit number. Different
// creditors can share a tail, so the reference is used together with the employee's number. A
// creditor's number shorter than the limit is taken whole.
QString fonReferencia(const LineaCedula &l, int tipoArchivo)
{
    return tipoArchivo == 1 ? l.credito : l.noFonacot.right(F::kLargoReferencia);
}

// The columns of the analysed lines. Their order has to match the addRow call in analiza, which
// fills them by position, and the widths match the left() cuts made there. Their names are the
// contract with fonLineaDeRenglon and verificaEmpleados, which read the packet back by name.
std::vector<FieldDef> fonCamposAnalisis()
{
    return {
        {QStringLiteral("RENGLON"), FieldType::Integer},
        {QStringLiteral("NO_FONACOT"), FieldType::String, 30},
        {QStringLiteral("RFC"), FieldType::String, 30},
        {QStringLiteral("NOMBRE"), FieldType::String, 100},
        {QStringLiteral("NO_CREDITO"), FieldType::String, 30},
        {QStringLiteral("RETENCION_MENSUAL"), FieldType::Float},
        {QStringLiteral("CLAVE_EMPLEADO"), FieldType::Integer},
        {QStringLiteral("PLAZO"), FieldType::Integer},
        {QStringLiteral("CUOTAS_PAGADAS"), FieldType::Integer},
        {QStringLiteral("REUBICADO"), FieldType::String, 10},
        {QStringLiteral("NO_CT"), FieldType::Integer},
        {QStringLiteral("ANIO_EMISION"), FieldType::Integer},
        {QStringLiteral("MES_EMISION"), FieldType::Integer},
        {QStringLiteral("NO_SS"), FieldType::String, 30},
        {QStringLiteral("CTD_CREDITOS"), FieldType::Integer},
        {QStringLiteral("CB_CODIGO"), FieldType::Integer},
        {QStringLiteral("NUM_ERROR"), FieldType::Integer},
        {QStringLiteral("DESC_ERROR"), FieldType::String, 255},
    };
}

// Takes the first text field of the row, whatever it is called, so the client may name its column
// freely. A packet without a text field gives an empty line, which leeLinea reports as an empty
// row.
QString fonLineaDe(const ClientDataSet &renglones)
{
    for (int i = 0; i < renglones.fieldCount(); ++i) {
        if (renglones.fieldAt(i).isTextField()) {
            return renglones.fieldAt(i).asString();
        }
    }
    return {};
}

// Fetches a data packet from the request and refuses anything that is not one, naming the
// operation and the member. The check comes first so that setData receives only bytes.
QByteArray fonPaquete(const OperationCall &call, const char *miembro)
{
    const OleVariant lista = jsonToOleVariant(call.request.value(QLatin1String(miembro)));
    if (!lista.isByteArray()) {
        throw Error(QString::fromUtf8("%1: %2 no es un paquete de datos")
                        .arg(call.operationName, QLatin1String(miembro)));
    }
    return lista.toByteArray();
}

// The text of a row's field; empty when the packet lacks it.
QString fonTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asString().trimmed() : QString();
}

// A missing field and a null one both read as 0. Callers use this on purpose: a packet without
// NUM_ERROR counts as free of errors, and a CLAVE_EMPLEADO of 0 means that the line named no
// employee.
int fonEnteroDe(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

// The same rule for amounts: missing or null reads as 0. The value is passed on as decoded, so it
// may be negative or not finite; fonLineaDeRenglon checks for both.
double fonNumeroDe(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asFloat() : 0.0;
}

// A missing or null flag is false, so in fonAsigna a row without "Elegido" assigns nothing.
bool fonLogicoDe(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() && f->asBoolean();
}

// The employee who holds the creditor's number; 0 when none.
int fonEmpleadoDe(const QSqlDatabase &db, const QString &noFonacot)
{
    // The empty number is answered before the query, because employees without a creditor's number
    // may store an empty text and would match it. MIN always returns one row: null, read as 0,
    // when nobody holds the number, and the lowest employee number should several share it.
    if (noFonacot.isEmpty()) {
        return 0;
    }
    return sqlScalar(db, QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_FONACOT = ?"),
                     {noFonacot})
        .toInt();
}

// The line of a row that the client sent, rebuilt from its fields and checked again.
LineaCedula fonLineaDeRenglon(const ClientDataSet &ds, int tipoArchivo, int year, int mes)
{
    // The rows went from analiza to the client and came back, so the values that decide keys and
    // amounts are checked again here and not taken on the strength of the first analysis. Problems
    // are gathered in l.errores and nothing is thrown; fonImporta leaves out a line that has any
    // and goes on with the next.
    LineaCedula l;
    l.noFonacot = fonTexto(ds, "NO_FONACOT");
    l.rfc = fonTexto(ds, "RFC").toUpper();
    l.nombre = fonTexto(ds, "NOMBRE");
    l.credito = fonTexto(ds, "NO_CREDITO");
    l.retencion = fonNumeroDe(ds, "RETENCION_MENSUAL");
    l.claveEmpleado = fonEnteroDe(ds, "CLAVE_EMPLEADO");
    l.plazo = fonEnteroDe(ds, "PLAZO");
    l.pagadas = fonEnteroDe(ds, "CUOTAS_PAGADAS");
    l.reubicado = fonTexto(ds, "REUBICADO");
    l.noCt = fonEnteroDe(ds, "NO_CT");
    l.anio = fonEnteroDe(ds, "ANIO_EMISION");
    l.mes = fonEnteroDe(ds, "MES_EMISION");
    l.noSs = fonTexto(ds, "NO_SS");
    l.creditos = fonEnteroDe(ds, "CTD_CREDITOS");
    // A row that analiza marked stays out of the import even if its fields look right by
    // themselves. Some of its reasons, such as a repeated credit or an unknown employee key,
    // cannot be seen from the one row.
    if (fonEnteroDe(ds, "NUM_ERROR") > 0) {
        l.errores << QString::fromUtf8("El renglón trae errores");
    }
    if (l.noFonacot.isEmpty()) {
        l.errores << QString::fromUtf8("Falta el número Fonacot");
    }
    // NaN compares false with everything, so the test for a negative amount would let it through;
    // isfinite catches it together with the infinities. A retention of 0 is accepted.
    if (!std::isfinite(l.retencion) || l.retencion < 0) {
        l.errores << QString::fromUtf8("La retención mensual no es válida");
    }
    // In this format the credit number becomes PR_REFEREN whole, without a cut, so an empty or
    // overlong one has to be refused before it is used as a key.
    if (tipoArchivo == 1 && (l.credito.isEmpty() || l.credito.size() > F::kLargoReferencia)) {
        l.errores << QString::fromUtf8("El número de crédito '%1' no es válido").arg(l.credito);
    }
    // Only the format by worker carries its own year and month. In the format by credit the two
    // fields mean nothing, and comparing them would refuse every line.
    if (tipoArchivo == 2 && (l.anio != year || l.mes != mes)) {
        l.errores << QString::fromUtf8("La cédula es del mes %1 del año %2").arg(l.mes).arg(l.anio);
    }
    return l;
}

// What the process counts and leaves out while it imports.
struct FonImportacion
{
    int empleados = 0;
    int nuevos = 0;
    // Counts two cases: the loan was already in PRESTAMO, or the credit stays in the schedule
    // because the chosen option did not replace it.
    int existentes = 0;
    int noAsignados = 0;
    // Every row read, the refused ones included. afectados counts just the rows that were written,
    // so the gap between the two is what was left out or already in place.
    int creditos = 0;
    int afectados = 0;
    int reactivados = 0;
    // Messages for the user, returned after the summary. A creditor without an employee adds none;
    // it shows in noAsignados and in sinProcesar.
    QStringList avisos;
    struct SinProcesar
    {
        QString noFonacot;
        QString credito;
        QString rfc;
        QString nombre;
    };
    // The rows that were not imported, kept in memory until the folio of the import is known and
    // then saved under it.
    std::vector<SinProcesar> sinProcesar;
};

// Ties the creditors chosen on the client to their employees. Every row is checked, whatever the
// client's filter showed: an employee takes one creditor, and one who already holds another
// creditor's number keeps it.
void fonAsigna(const QSqlDatabase &db, const OleVariant &asignaciones, FonImportacion &r)
{
    // No packet means that the user assigned no creditors, which is a normal import and not an
    // error.
    if (!asignaciones.isByteArray()) {
        return;
    }
    ClientDataSet ds;
    ds.setData(asignaciones.toByteArray());
    // Employee number to the creditor's number given to it in this run; the first assignment wins.
    // The same pair appearing twice passes and writes the same value again, while a second
    // creditor for the same employee is refused with a message.
    QHash<int, QString> usados;
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString noFonacot = fonTexto(ds, "NFonacotAntes");
        bool ok = false;
        const int empleado = fonTexto(ds, "NEmpleadoActual").toInt(&ok);
        // Rows that were not chosen, or that bring no usable employee or creditor, are skipped
        // without a message. verificaEmpleados leaves NEmpleadoActual empty when it found nobody,
        // and an empty text does not convert to a number.
        if (!fonLogicoDe(ds, "Elegido") || !ok || empleado <= 0 || noFonacot.isEmpty()) {
            continue;
        }
        // COALESCE gives an employee without a creditor's number an empty text, so an invalid
        // value can only mean that the employee has no row. The two cases are handled differently
        // below.
        const QVariant actual =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(CB_FONACOT, '') FROM EMPLEADO WHERE CB_CODIGO = ?"),
                      {empleado});
        if (!actual.isValid()) {
            r.avisos << QString::fromUtf8("Acreditado %1 no asignado: no existe el empleado #%2")
                            .arg(noFonacot)
                            .arg(empleado);
            continue;
        }
        if (usados.contains(empleado) && usados.value(empleado) != noFonacot) {
            r.avisos << QString::fromUtf8(
                            "Acreditado %1 no asignado: el empleado #%2 ya tiene número Fonacot "
                            "asignado (%3)")
                            .arg(noFonacot)
                            .arg(empleado)
                            .arg(usados.value(empleado));
            continue;
        }
        const QString tiene = actual.toString().trimmed();
        if (!tiene.isEmpty() && tiene != noFonacot) {
            r.avisos << QString::fromUtf8(
                            "Acreditado %1 no asignado: el empleado #%2 ya tiene número Fonacot "
                            "asignado (%3)")
                            .arg(noFonacot)
                            .arg(empleado)
                            .arg(tiene);
            continue;
        }
        // The opposite check: the employee is free, but the creditor's number may belong to
        // somebody else. The query runs on the connection that makes the updates, so it also sees
        // the assignments made earlier in this loop.
        const int otro = fonEmpleadoDe(db, noFonacot);
        if (otro > 0 && otro != empleado) {
            r.avisos << QString::fromUtf8("Acreditado %1 no asignado: ya lo tiene el empleado #%2")
                            .arg(noFonacot)
                            .arg(otro);
            continue;
        }
        usados.insert(empleado, noFonacot);
        sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_FONACOT = ? WHERE CB_CODIGO = ?"),
                {noFonacot, empleado});
    }
}

// Takes out of the schedule what the chosen option replaces; the credits that stay, to skip.
QSet<QString> fonSustituye(const QSqlDatabase &db, int year, int mes, const QString &razon,
                           const OleVariant &parametros)
{
    // Reads the schedule's credits with what the payrolls retained for each, then deletes those
    // that the options cover. With neither option set nothing is deleted and every existing credit
    // is returned, so the import adds only new ones.
    const bool todos = fonParametro(parametros, "SustituirTodos").toBool();
    const bool sinDeducciones = fonParametro(parametros, "SustituirRegistrosSinDeducciones").toBool();
    QSet<QString> quedan;
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral(
                    "SELECT P.CB_CODIGO, P.PR_REFEREN, COALESCE(M.PF_NOMINA, 0), P.PF_RENGLON FROM PCED_FON "
                    "P LEFT JOIN PRE_FON_MES M ON M.CB_CODIGO = P.CB_CODIGO AND M.PR_REFEREN = "
                    "P.PR_REFEREN AND M.PF_YEAR = P.PE_YEAR AND M.PF_MES = P.PE_MES WHERE P.PE_YEAR = ? "
                    "AND P.PE_MES = ? AND P.RS_CODIGO = ?"),
                {year, mes, razon});
    struct Fila
    {
        int empleado;
        QString referencia;
        bool deducido;
        int renglon;
    };
    // The rows are read to the end before the first DELETE, because the loop below removes rows
    // from the tables that the query reads.
    std::vector<Fila> filas;
    while (q.next()) {
        // Less than half a cent counts as nothing retained, which absorbs rounding residue: 0.003
        // is not a deduction, 0.01 is. The absolute value makes a negative retention count as one
        // too.
        filas.push_back({q.value(0).toInt(), q.value(1).toString(), std::abs(q.value(2).toDouble()) > 0.004,
                         q.value(3).toInt()});
    }
    for (const Fila &f : filas) {
        // For a credit with 200.00 retained, only SustituirTodos removes it. For one with nothing
        // retained, either option does.
        const bool quita = todos || (sinDeducciones && !f.deducido);
        if (!quita) {
            // The text must have the same form as llave in fonImporta, employee, bar, reference,
            // or the credits that stay would not be recognised and would be inserted a second
            // time.
            quedan.insert(QStringLiteral("%1|%2").arg(f.empleado).arg(f.referencia));
            continue;
        }
        sqlExec(db,
                QStringLiteral("DELETE FROM PCED_FON WHERE PE_YEAR = ? AND PE_MES = ? AND RS_CODIGO = ? AND "
                               "PF_RENGLON = ?"),
                {year, mes, razon, f.renglon});
        // The month's row of a credit that already had a deduction is kept even though its
        // schedule line goes. It holds PF_NOMINA, the amount retained, which would be lost; when
        // the credit is imported again only its payment is updated.
        if (!f.deducido) {
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM PRE_FON_MES WHERE CB_CODIGO = ? AND PR_REFEREN = ? AND PF_YEAR = ? "
                        "AND PF_MES = ?"),
                    {f.empleado, f.referencia, year, mes});
        }
    }
    return quedan;
}

// Writes the lines chosen on the client into the schedule and into the loans. The steps depend on
// their order: assign creditors to employees, take out what is replaced, then handle each row.
// Everything happens in one transaction that commits after the last insert, and a row that cannot
// be imported is recorded and skipped without stopping the others. The file format and the month's
// status are not checked here; revisa does that.
QStringList fonImporta(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                       const OleVariant &datos, int usuario)
{
    const QSqlDatabase db = storage.empresa(empresa);
    int year = 0;
    int mes = 0;
    fonAnioMes(parametros, year, mes);
    const QString razon = fonRazon(parametros);
    const int tipoArchivo = fonParametro(parametros, "TipoArchivo").toInt();
    // When this is set, a row whose employee has CB_ACTIVO other than "S" is refused with a
    // message. When it is not, the employee's state is not looked at.
    const bool soloActivos = fonParametro(parametros, "EmpleadosBaja").toBool();
    const QString tipoPrestamo = fonTipoPrestamoExigido(db);
    ClientDataSet renglones;
    renglones.setData(datos.toByteArray());

    FonImportacion r;
    SqlTransaction transaction(db);
    // Has to come before the loop: the rows find their employee through CB_FONACOT, so a creditor
    // assigned here is already recognised when its line is read.
    fonAsigna(db, fonParametro(parametros, "EmpleadosEncontrados"), r);
    const QSet<QString> quedan = fonSustituye(db, year, mes, razon, parametros);
    int renglon =
        sqlScalar(db,
                  QStringLiteral("SELECT COALESCE(MAX(PF_RENGLON), 0) FROM PCED_FON WHERE PE_YEAR = ? "
                                 "AND PE_MES = ? AND RS_CODIGO = ?"),
                  {year, mes, razon})
            .toInt();
    QSet<int> empleados;
    // Keys already accepted in this run, so that a credit listed twice is imported once. In the
    // format by worker the second line of a creditor collides too, since the reference comes from
    // the creditor's number.
    QSet<QString> vistos;
    const QDate inicio(year, mes, 1);
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        const int numeroRenglon = fonEnteroDe(renglones, "RENGLON");
        const LineaCedula l = fonLineaDeRenglon(renglones, tipoArchivo, year, mes);
        ++r.creditos;
        if (!l.errores.isEmpty()) {
            r.avisos << QString::fromUtf8("Renglón %1 no importado: %2")
                            .arg(numeroRenglon)
                            .arg(l.errores.join(QStringLiteral("; ")));
            r.sinProcesar.push_back({l.noFonacot, l.credito, l.rfc, l.nombre});
            continue;
        }
        const int empleado = fonEmpleadoDe(db, l.noFonacot);
        // A creditor whom no employee holds is not an error of the line. It gets no message of its
        // own; it is counted and saved with the unprocessed rows.
        if (empleado == 0) {
            ++r.noAsignados;
            r.sinProcesar.push_back({l.noFonacot, l.credito, l.rfc, l.nombre});
            continue;
        }
        if (soloActivos &&
            sqlScalar(db, QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                    .toString() != QLatin1String("S")) {
            r.avisos << QString::fromUtf8("Renglón %1 no importado: el empleado #%2 no está activo")
                            .arg(numeroRenglon)
                            .arg(empleado);
            r.sinProcesar.push_back({l.noFonacot, l.credito, l.rfc, l.nombre});
            continue;
        }
        const QString referencia = fonReferencia(l, tipoArchivo);
        const QString llave = QStringLiteral("%1|%2").arg(empleado).arg(referencia);
        if (vistos.contains(llave)) {
            r.avisos << QString::fromUtf8("Renglón %1 no importado: el crédito %2 está repetido")
                            .arg(numeroRenglon)
                            .arg(referencia);
            r.sinProcesar.push_back({l.noFonacot, l.credito, l.rfc, l.nombre});
            continue;
        }
        vistos.insert(llave);
        // Added before the check for credits that stay, so the number of employees in the summary
        // includes those whose credits were left as they were.
        empleados.insert(empleado);
        // The credit is still in the schedule because the option spared it. Neither its loan nor
        // its payment is changed, even if the new line brings another amount, and no second line
        // is inserted.
        if (quedan.contains(llave)) {
            ++r.existentes;
            continue;
        }
        QSqlQuery prestamo =
            sqlExec(db,
                    QStringLiteral("SELECT PR_STATUS FROM PRESTAMO WHERE CB_CODIGO = ? AND PR_TIPO = ? AND "
                                   "PR_REFEREN = ?"),
                    {empleado, tipoPrestamo, referencia});
        // A loan that exists is reused: it becomes active again, its cancellation motive is
        // cleared and it takes the new payment. Its date, term and balance are left alone. It
        // counts as reactivated only if its status was not 0, while existentes goes up in both
        // cases.
        if (prestamo.next()) {
            ++r.existentes;
            if (prestamo.value(0).toInt() != 0) {
                ++r.reactivados;
            }
            sqlExec(
                db,
                QStringLiteral("UPDATE PRESTAMO SET PR_STATUS = 0, PR_FON_MOT = 0, PR_PAG_PER = ?, US_CODIGO "
                               "= ? WHERE CB_CODIGO = ? AND PR_TIPO = ? AND PR_REFEREN = ?"),
                {l.retencion, usuario, empleado, tipoPrestamo, referencia});
        } else {
            // A new loan is dated on the first day of the schedule's month and starts active, with
            // amount and balances at 0. What it carries from the line is the monthly retention as
            // its payment and the term.
            ++r.nuevos;
            sqlExec(
                db,
                QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_FECHA, PR_STATUS, "
                               "PR_FORMULA, PR_MONTO, PR_SALDO_I, PR_SALDO, PR_PAG_PER, PR_MESES, "
                               "PR_OBSERVA, US_CODIGO) VALUES (?, ?, ?, ?, 0, '', 0, 0, 0, ?, ?, ?, ?)"),
                {empleado, tipoPrestamo, referencia, inicio, l.retencion, l.plazo,
                 QString::fromUtf8("Cédula Fonacot %1 %2").arg(fonMes(mes)).arg(year), usuario});
        }
        ++r.afectados;
        // On a conflict only PF_PAGO changes. PF_NOMINA keeps what the payrolls had already
        // retained for the month, which is why the row is updated in place and not deleted and
        // inserted again; a new row starts it at 0.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO PRE_FON_MES (CB_CODIGO, PR_REFEREN, PF_YEAR, PF_MES, PF_PAGO, "
                    "PF_NOMINA) VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT (CB_CODIGO, PR_REFEREN, PF_YEAR, "
                    "PF_MES) DO UPDATE SET PF_PAGO = excluded.PF_PAGO"),
                {empleado, referencia, year, mes, l.retencion});
        // The line number is raised only when a row gets this far, so refused rows leave no holes.
        // This number is also the order in which paqueteSalida returns the lines.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO PCED_FON (PE_YEAR, PE_MES, RS_CODIGO, PF_RENGLON, CB_CODIGO, PR_TIPO, "
                    "PR_REFEREN, PF_NO_FON, PF_RFC, PF_NOMBRE, PF_NO_SS, PF_NO_CT, PF_CREDITO, PF_PAGO, "
                    "PF_PLAZO, PF_PAGADAS, PF_CREDITOS, PF_REUBICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {year, mes, razon, ++renglon, empleado, tipoPrestamo, referencia, l.noFonacot, l.rfc,
                 l.nombre, l.noSs, l.noCt, l.credito, l.retencion, l.plazo, l.pagadas, l.creditos,
                 l.reubicado});
    }
    // A set, so an employee with three credits counts once.
    r.empleados = int(empleados.size());
    // Marks the month as imported for this entity, even when no row could be written. The format
    // is stored one lower than the parameter, 0 for by credit and 1 for by worker; tipoCedula
    // returns that number, and revisa compares it with tipoArchivo - 1. A repeated import
    // refreshes the date and the user.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO PCED_ENC (PE_YEAR, PE_MES, RS_CODIGO, PC_TIPO, PC_FECHA, US_CODIGO) VALUES "
                "(?, ?, ?, ?, ?, ?) ON CONFLICT (PE_YEAR, PE_MES, RS_CODIGO) DO UPDATE SET PC_TIPO = "
                "excluded.PC_TIPO, PC_FECHA = excluded.PC_FECHA, US_CODIGO = excluded.US_CODIGO"),
            {year, mes, razon, tipoArchivo - 1, QDate::currentDate(), usuario});
    const QString detalle =
        QString::fromUtf8("Empleados: %1 Nuevos: %2 Existentes: %3 No asignados: %4 %5: %6 Préstamos "
                          "afectados: %7 Reactivados: %8")
            .arg(r.empleados)
            .arg(r.nuevos)
            .arg(r.existentes)
            .arg(r.noAsignados)
            .arg(tipoArchivo == 1 ? QString::fromUtf8("Total de créditos")
                                  : QString::fromUtf8("Total de trabajadores"))
            .arg(r.creditos)
            .arg(r.afectados)
            .arg(r.reactivados);
    // The next number after the highest, 1 for the first import ever. It is taken inside the
    // transaction and links the import's record with its unprocessed rows.
    const int folio =
        sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(FI_FOLIO), 0) + 1 FROM FON_IMPORTA")).toInt();
    sqlExec(
        db,
        QStringLiteral("INSERT INTO FON_IMPORTA (FI_FOLIO, FI_YEAR, FI_MES, FI_FECHA, FI_DETALLE, US_CODIGO) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {folio, year, mes, QDateTime::currentDateTime(), detalle, usuario});
    int numero = 0;
    // The texts came from the client without a length check, since these are just the rows that
    // failed, so each is cut to 30 or 100 characters before it is stored. Rows are numbered from 1
    // in the order they were refused, not by their line in the file.
    for (const FonImportacion::SinProcesar &s : r.sinProcesar) {
        sqlExec(
            db,
            QStringLiteral(
                "INSERT INTO FON_IMPORTA_DET (FI_FOLIO, FD_RENGLON, NFonacot, Credito, RFC, Nombre) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
            {folio, ++numero, s.noFonacot.left(30), s.credito.left(30), s.rfc.left(30), s.nombre.left(100)});
    }
    transaction.commit();
    // The summary comes first and the messages follow in the order they arose. The same summary
    // text was saved in FON_IMPORTA.
    QStringList hechos = r.avisos;
    hechos.prepend(detalle);
    return hechos;
}

// Undoes an import: the payments of the month, the loans that existed for it alone, and then the
// schedule with its header. It checks neither that the month is open nor that nothing was
// retained; revisa refuses both cases beforehand, so a month's row with a deduction should not
// reach the DELETE here.
QStringList fonElimina(ServerStorage &storage, const QString &empresa, const OleVariant &parametros)
{
    const QSqlDatabase db = storage.empresa(empresa);
    int year = 0;
    int mes = 0;
    fonAnioMes(parametros, year, mes);
    const QString razon = fonRazon(parametros);
    SqlTransaction transaction(db);
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT CB_CODIGO, PR_TIPO, PR_REFEREN FROM PCED_FON WHERE PE_YEAR = ? AND "
                               "PE_MES = ? AND RS_CODIGO = ?"),
                {year, mes, razon});
    struct Credito
    {
        int empleado;
        QString tipo;
        QString referencia;
    };
    // Collected in full first, since the schedule rows are deleted further down and each credit
    // needs several statements of its own.
    std::vector<Credito> creditos;
    while (q.next()) {
        creditos.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    }
    int cancelados = 0;
    for (const Credito &c : creditos) {
        // Must precede the count below. With this month's row still there the count would be at
        // least 1 and no loan would ever be cancelled.
        sqlExec(db,
                QStringLiteral(
                    "DELETE FROM PRE_FON_MES WHERE CB_CODIGO = ? AND PR_REFEREN = ? AND PF_YEAR = ? AND "
                    "PF_MES = ?"),
                {c.empleado, c.referencia, year, mes});
        // A loan that no other month's schedule holds goes with the schedule.
        if (sqlScalar(
                db, QStringLiteral("SELECT COUNT(*) FROM PRE_FON_MES WHERE CB_CODIGO = ? AND PR_REFEREN = ?"),
                {c.empleado, c.referencia})
                .toInt() == 0) {
            // The condition on PR_STATUS = 0 limits the cancellation to active loans. One that
            // already had another status keeps it and does not add to the number reported, because
            // no row is affected.
            QSqlQuery u =
                sqlExec(db,
                        QStringLiteral("UPDATE PRESTAMO SET PR_STATUS = 1 WHERE CB_CODIGO = ? AND PR_TIPO "
                                       "= ? AND PR_REFEREN = ? AND PR_STATUS = 0"),
                        {c.empleado, c.tipo, c.referencia});
            cancelados += u.numRowsAffected() > 0 ? 1 : 0;
        }
    }
    // Detail and header go together. While the header remained, tipoCedula would still report a
    // schedule, and revisa would refuse an import in the other format.
    sqlExec(db, QStringLiteral("DELETE FROM PCED_FON WHERE PE_YEAR = ? AND PE_MES = ? AND RS_CODIGO = ?"),
            {year, mes, razon});
    sqlExec(db, QStringLiteral("DELETE FROM PCED_ENC WHERE PE_YEAR = ? AND PE_MES = ? AND RS_CODIGO = ?"),
            {year, mes, razon});
    transaction.commit();
    return {
        QString::fromUtf8("Se eliminaron %1 registros de la cédula de %2 de %3; se cancelaron %4 préstamos")
            .arg(creditos.size())
            .arg(fonMes(mes))
            .arg(year)
            .arg(cancelados)};
}

// The month's payment: each credit of the month's schedules against what the payrolls retained.
QStringList fonCalculaPago(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                           int usuario)
{
    // Rebuilds the month's result from nothing each time, so it can be repeated after a new import
    // or payroll. Each table is derived from the one before: credits, then employees, then legal
    // entities and the month's total. revisa has already refused a closed month.
    const QSqlDatabase db = storage.empresa(empresa);
    int year = 0;
    int mes = 0;
    fonAnioMes(parametros, year, mes);
    // Reduced to one character, the width of FT_TAJUST. A missing parameter leaves it empty.
    const QString tipoAjuste = fonParametro(parametros, "TPrestamoAjus").toString().left(1);
    SqlTransaction transaction(db);
    // The three detail tables are emptied, so credits that left the schedule do not survive from
    // an earlier run. FON_TOT is not among them because its row is replaced in place at the end.
    for (const char *tabla : {"FON_CRE", "FON_EMP", "FON_TOT_RS"}) {
        sqlExec(db,
                QStringLiteral("DELETE FROM %1 WHERE FT_YEAR = ? AND FT_MONTH = ?").arg(QLatin1String(tabla)),
                {year, mes});
    }
    // One row per credit of the month, from the schedules of all legal entities. The LEFT JOIN
    // keeps a credit for which there is no row of the month, with 0 retained. The adjustment
    // starts at 0, so a new calculation drops any adjustment the earlier result held.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO FON_CRE (FT_YEAR, FT_MONTH, CB_CODIGO, PR_TIPO, PR_REFEREN, FC_RETENC, "
                "FC_NOMINA, FC_AJUSTE) SELECT P.PE_YEAR, P.PE_MES, P.CB_CODIGO, P.PR_TIPO, P.PR_REFEREN, "
                "P.PF_PAGO, COALESCE(M.PF_NOMINA, 0), 0 FROM PCED_FON P LEFT JOIN PRE_FON_MES M ON "
                "M.CB_CODIGO = P.CB_CODIGO AND M.PR_REFEREN = P.PR_REFEREN AND M.PF_YEAR = P.PE_YEAR AND "
                "M.PF_MES = P.PE_MES WHERE P.PE_YEAR = ? AND P.PE_MES = ?"),
            {year, mes});
    // Sums FON_CRE, so it has to come after it. An employee with CB_ACTIVO 'N' gets incidence 'B'
    // and the date of leaving, anybody else '0' and no date. MAX around the employee's columns
    // changes nothing, since each group holds one employee; the grouping asks for an aggregate.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO FON_EMP (FT_YEAR, FT_MONTH, CB_CODIGO, FE_CUANTOS, FE_RETENC, FE_NOMINA, "
                "FE_AJUSTE, FE_INCIDE, FE_FECHA1) SELECT C.FT_YEAR, C.FT_MONTH, C.CB_CODIGO, COUNT(*), "
                "SUM(C.FC_RETENC), SUM(C.FC_NOMINA), SUM(C.FC_AJUSTE), CASE WHEN MAX(E.CB_ACTIVO) = 'N' "
                "THEN 'B' ELSE '0' END, MAX(CASE WHEN E.CB_ACTIVO = 'N' THEN E.CB_FEC_BAJ END) FROM "
                "FON_CRE C JOIN EMPLEADO E ON E.CB_CODIGO = C.CB_CODIGO WHERE C.FT_YEAR = ? AND "
                "C.FT_MONTH = ? GROUP BY C.FT_YEAR, C.FT_MONTH, C.CB_CODIGO"),
            {year, mes});
    // Totals per legal entity, with employees and leavers counted once each however many credits
    // they have. The empty code is left out, so a month imported for all entities together gets no
    // rows here and has its total only in FON_TOT.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO FON_TOT_RS (FT_YEAR, FT_MONTH, RS_CODIGO, FT_RETENC, FT_NOMINA, FT_AJUSTE, "
                "FT_CUANTOS, FT_TAJUST, FT_EMPLEAD, FT_BAJAS) SELECT P.PE_YEAR, P.PE_MES, P.RS_CODIGO, "
                "SUM(C.FC_RETENC), SUM(C.FC_NOMINA), SUM(C.FC_AJUSTE), COUNT(*), ?, COUNT(DISTINCT "
                "P.CB_CODIGO), COUNT(DISTINCT CASE WHEN E.CB_ACTIVO = 'N' THEN P.CB_CODIGO END) FROM "
                "PCED_FON P JOIN FON_CRE C ON C.FT_YEAR = P.PE_YEAR AND C.FT_MONTH = P.PE_MES AND "
                "C.CB_CODIGO = P.CB_CODIGO AND C.PR_TIPO = P.PR_TIPO AND C.PR_REFEREN = P.PR_REFEREN "
                "JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO WHERE P.PE_YEAR = ? AND P.PE_MES = ? AND "
                "P.RS_CODIGO <> '' GROUP BY P.PE_YEAR, P.PE_MES, P.RS_CODIGO"),
            {tipoAjuste, year, mes});
    // A query of aggregates without grouping returns one row even when there are no employees,
    // which is why the next() below needs no check. COALESCE turns the null sums of that case into
    // 0. Later code reads the columns by position: 3 is the number of credits, 4 of employees, 5
    // of leavers.
    QSqlQuery t =
        sqlExec(db,
                QStringLiteral("SELECT COALESCE(SUM(FE_RETENC), 0), COALESCE(SUM(FE_NOMINA), 0), "
                               "COALESCE(SUM(FE_AJUSTE), 0), COALESCE(SUM(FE_CUANTOS), 0), COUNT(*), "
                               "COALESCE(SUM(CASE WHEN FE_INCIDE = 'B' THEN 1 ELSE 0 END), 0), "
                               "COALESCE(SUM(CASE WHEN FE_INCIDE = 'I' THEN 1 ELSE 0 END), 0) FROM FON_EMP "
                               "WHERE FT_YEAR = ? AND FT_MONTH = ?"),
                {year, mes});
    t.next();
    const QString detalle =
        QString::fromUtf8("Calculado el %1").arg(QDate::currentDate().toString(u"dd/MM/yyyy"));
    // Inserts the month's total or overwrites the earlier one, and sets the status to calculated.
    // This row is what F::status reads, so from here on the month can be closed through
    // grabaTotalesFonacot.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO FON_TOT (FT_YEAR, FT_MONTH, FT_STATUS, FT_RETENC, FT_NOMINA, FT_AJUSTE, "
                "FT_CUANTOS, FT_TAJUST, FT_INCAPA, FT_EMPLEAD, FT_BAJAS, FT_DETALLE, US_CODIGO) VALUES (?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (FT_YEAR, FT_MONTH) DO UPDATE SET "
                "FT_STATUS = excluded.FT_STATUS, FT_RETENC = excluded.FT_RETENC, FT_NOMINA = "
                "excluded.FT_NOMINA, FT_AJUSTE = excluded.FT_AJUSTE, FT_CUANTOS = excluded.FT_CUANTOS, "
                "FT_TAJUST = excluded.FT_TAJUST, FT_INCAPA = excluded.FT_INCAPA, FT_EMPLEAD = "
                "excluded.FT_EMPLEAD, FT_BAJAS = excluded.FT_BAJAS, FT_DETALLE = excluded.FT_DETALLE, "
                "US_CODIGO = excluded.US_CODIGO"),
            {year, mes, F::kStatusCalculado, t.value(0).toDouble(), t.value(1).toDouble(),
             t.value(2).toDouble(), t.value(3).toInt(), tipoAjuste, t.value(6).toInt(), t.value(4).toInt(),
             t.value(5).toInt(), detalle, usuario});
    transaction.commit();
    return {QString::fromUtf8("Pago Fonacot de %1 de %2 calculado: %3 créditos de %4 empleados")
                .arg(fonMes(mes))
                .arg(year)
                .arg(t.value(3).toInt())
                .arg(t.value(4).toInt())};
}

// Incidence text of an employee's month.
QString fonIncidencia(const QString &codigo)
{
    // An empty code is treated like '0', no incidence, and only the first character counts. An
    // unknown letter gives an empty text and not a guess.
    switch (codigo.isEmpty() ? u'0' : codigo.at(0).unicode()) {
    case u'B':
        return QStringLiteral("Baja");
    case u'I':
        return QStringLiteral("Incapacidad");
    case u'0':
        return QStringLiteral("Sin Incidencia");
    default:
        return QString();
    }
}

// The four texts match the column names under which fonacotDetalleDiferencias counts the same
// numbers, so a new motive has to be added in both places. 0 and unknown numbers give an empty
// text.
QString fonMotivo(int motivo)
{
    switch (motivo) {
    case 1:
        return QStringLiteral("PagoDirecto");
    case 2:
        return QStringLiteral("Confirmacion");
    case 3:
        return QStringLiteral("Ausente");
    case 4:
        return QStringLiteral("CanceladoOtro");
    default:
        return QString();
    }
}

// One credit of the month as the two detail operations show it, filled by fonDetalle. The defaults
// describe a credit with nothing retained and no loan found.
struct FonDetalle
{
    int empleado = 0;
    QString nombre;
    QString referencia;
    double pago = 0;
    double nomina = 0;
    double ajuste = 0;
    QString incidencia;
    int statusPrestamo = 0;
    int motivo = 0;
    // Positive when less was retained than the schedule asks: 500 due, 450 retained and 20
    // adjusted leave 30. Rounding to cents removes the binary residue of the subtraction, so
    // callers can compare the result with 0 exactly.
    double diferencia() const { return std::round((pago - nomina - ajuste) * 100.0) / 100.0; }
};

// Reads the month's credits whether or not the payment has been calculated. The calculated amount
// in FON_CRE comes first, so after a calculation the figures stay as they were then; before it,
// the amount in PRE_FON_MES is used. The LEFT JOINs keep credits without a calculation, an
// incidence or a loan. An empty entity means every schedule of the month, which is why razon is
// bound twice.
std::vector<FonDetalle> fonDetalle(const QSqlDatabase &db, int year, int mes, const QString &razonSocial)
{
    const QString razon = fonNoNulo(razonSocial);
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral("SELECT P.CB_CODIGO, ") + kFonNombre +
            QStringLiteral(
                ", P.PR_REFEREN, P.PF_PAGO, COALESCE(C.FC_NOMINA, M.PF_NOMINA, 0), COALESCE(C.FC_AJUSTE, "
                "0), COALESCE(F.FE_INCIDE, '0'), COALESCE(R.PR_STATUS, 0), COALESCE(R.PR_FON_MOT, 0) FROM "
                "PCED_FON P JOIN EMPLEADO E ON E.CB_CODIGO = P.CB_CODIGO LEFT JOIN FON_CRE C ON C.FT_YEAR "
                "= P.PE_YEAR AND C.FT_MONTH = P.PE_MES AND C.CB_CODIGO = P.CB_CODIGO AND C.PR_TIPO = "
                "P.PR_TIPO AND C.PR_REFEREN = P.PR_REFEREN LEFT JOIN PRE_FON_MES M ON M.CB_CODIGO = "
                "P.CB_CODIGO AND M.PR_REFEREN = P.PR_REFEREN AND M.PF_YEAR = P.PE_YEAR AND M.PF_MES = "
                "P.PE_MES LEFT JOIN FON_EMP F ON F.FT_YEAR = P.PE_YEAR AND F.FT_MONTH = P.PE_MES AND "
                "F.CB_CODIGO = P.CB_CODIGO LEFT JOIN PRESTAMO R ON R.CB_CODIGO = P.CB_CODIGO AND "
                "R.PR_TIPO = P.PR_TIPO AND R.PR_REFEREN = P.PR_REFEREN WHERE P.PE_YEAR = ? AND P.PE_MES "
                "= ? AND (? = '' OR P.RS_CODIGO = ?) ORDER BY P.CB_CODIGO, P.PR_REFEREN"),
        {year, mes, razon, razon});
    std::vector<FonDetalle> filas;
    while (q.next()) {
        FonDetalle d;
        d.empleado = q.value(0).toInt();
        d.nombre = q.value(1).toString();
        d.referencia = q.value(2).toString();
        d.pago = q.value(3).toDouble();
        d.nomina = q.value(4).toDouble();
        d.ajuste = q.value(5).toDouble();
        d.incidencia = q.value(6).toString();
        d.statusPrestamo = q.value(7).toInt();
        d.motivo = q.value(8).toInt();
        filas.push_back(d);
    }
    return filas;
}

// Answers the client's operations. One instance serves all of them, so its members are set in the
// constructor and hold nothing that belongs to a single call; the session, company and request
// travel in OperationCall.
class FonHandlers final
{
public:
    FonHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_totales(totalesDef())
        , m_empleado(empleadoDef())
        , m_creditos(creditosDef())
    {
        // Only the month's totals go into the catalog that is handed to the delta's apply. FON_EMP
        // and FON_CRE are read through their own definitions and written by the calculation.
        m_catalogo.add(m_totales);
    }

    void getTotalesFonacot(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        DeltaRequest::writePacket(
            out, totales(call, r.integer(QLatin1String("iYear")), r.integer(QLatin1String("iMes"))));
    }

    void getTotalesFonacotRS(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("iYear"));
        const int mes = r.integer(QLatin1String("iMes"));
        const QString razon = r.text(QLatin1String("RazonSocial")).trimmed();
        // Without an entity the whole month's totals are returned, read from FON_TOT. That packet
        // has other columns: it lacks RS_CODIGO and brings US_CODIGO.
        if (razon.isEmpty()) {
            DeltaRequest::writePacket(out, totales(call, year, mes));
            return;
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DataPacketWriter writer({{QStringLiteral("FT_YEAR"), FieldType::SmallInt},
                                 {QStringLiteral("FT_MONTH"), FieldType::SmallInt},
                                 {QStringLiteral("RS_CODIGO"), FieldType::String, 6},
                                 {QStringLiteral("FT_STATUS"), FieldType::SmallInt},
                                 {QStringLiteral("FT_RETENC"), FieldType::Currency},
                                 {QStringLiteral("FT_NOMINA"), FieldType::Currency},
                                 {QStringLiteral("FT_AJUSTE"), FieldType::Currency},
                                 {QStringLiteral("FT_CUANTOS"), FieldType::Integer},
                                 {QStringLiteral("FT_TAJUST"), FieldType::String, 1},
                                 {QStringLiteral("FT_INCAPA"), FieldType::Integer},
                                 {QStringLiteral("FT_EMPLEAD"), FieldType::Integer},
                                 {QStringLiteral("FT_BAJAS"), FieldType::Integer},
                                 {QStringLiteral("FT_DETALLE"), FieldType::Memo}});
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral("SELECT FT_RETENC, FT_NOMINA, FT_AJUSTE, FT_CUANTOS, FT_TAJUST, FT_INCAPA, "
                           "FT_EMPLEAD, FT_BAJAS, FT_DETALLE FROM FON_TOT_RS WHERE FT_YEAR = ? AND "
                           "FT_MONTH = ? AND RS_CODIGO = ?"),
            {year, mes, razon});
        if (q.next()) {
            // The status is kept per month and not per entity, so it comes from FON_TOT while the
            // amounts come from FON_TOT_RS. An entity without a calculation yields a packet with
            // its columns and no rows.
            writer.addRow({year, mes, razon, F::status(db, year, mes), q.value(0).toDouble(),
                           q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toInt(),
                           q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt(),
                           q.value(8).toString()});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // Lets the client do two things to a month's totals: delete them, or move their status between
    // calculated and closed. Each row of the delta goes through the first function below, which
    // returns an empty text to accept it or the reason to refuse it; the second applies the
    // accepted part. The figures themselves are written by fonCalculaPago alone.
    void grabaTotalesFonacot(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // A delta without fields has no columns to look up by name, so it takes the plain path and
        // skips the row checks.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, m_catalogo, m_totales, delta, options));
            return;
        }
        // Puts the session's user into the delta, so US_CODIGO differs from the original without
        // the client having touched a figure. The comparison further down leaves that column out
        // for this reason.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const int year = campoDelPaquete(delta, "FT_YEAR");
        const int month = campoDelPaquete(delta, "FT_MONTH");
        const int statusCampo = campoDelPaquete(delta, "FT_STATUS");
        // Months whose deletion was accepted, with their year and month. Their detail tables are
        // cleared after the delta has been applied.
        std::vector<std::pair<int, int>> borrados;
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                const DeltaStatus estado = delta.status[slot];
                if (estado == DeltaStatus::Inserted) {
                    return QString::fromUtf8("No Se Puede Agregar A Los Totales De Fonacot");
                }
                // A modified row follows its original in the packet, so the original sits one slot
                // before it; a deleted row is its own original. The key is taken from the
                // original, which makes the checks refer to the stored month even if the client
                // changed the year or month.
                const ColumnStore::Slot original = estado == DeltaStatus::Modified ? slot - 1 : slot;
                const int y = valorDelPaquete(delta, year, original).toInt();
                const int m = valorDelPaquete(delta, month, original).toInt();
                // The status is read from the database and not from the packet. If another user
                // closed the month in the meantime, the client's older copy does not decide.
                const int actual = F::status(db, y, m);
                if (estado == DeltaStatus::Deleted) {
                    // The operation's access rule covers entering it; deleting, closing and
                    // opening each need their own bit of the same right, checked here row by row.
                    if (!tiene(call, F::kBitBorrar)) {
                        return QStringLiteral("No tiene Permiso para Borrar Registros");
                    }
                    if (actual == F::kStatusCerrado) {
                        return QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado");
                    }
                    borrados.emplace_back(y, m);
                    return QString();
                }
                // A change moves only the status: closing 2 to 3, opening 3 to 2.
                for (int i = 0; i < int(delta.fields.size()); ++i) {
                    if (i == statusCampo || campoDelPaquete(delta, "US_CODIGO") == i) {
                        continue;
                    }
                    // Any other changed column refuses the row, the key included. The totals must
                    // agree with FON_CRE and FON_EMP, so they change through a new calculation and
                    // not by editing.
                    if (valorFinalDelPaquete(delta, i, slot) != valorDelPaquete(delta, i, original)) {
                        return QString::fromUtf8("No Se Pueden Modificar Los Totales De Fonacot");
                    }
                }
                const int nuevo = valorFinalDelPaquete(delta, statusCampo, slot).toInt();
                // Nothing to change, so no right is asked. This also covers a client that wants a
                // status the month already has.
                if (nuevo == actual) {
                    return QString();
                }
                // Closing and opening are the two moves allowed, each with its own bit. Any other
                // pair, such as status 0 to closed, falls through to the message at the end.
                if (actual == F::kStatusCalculado && nuevo == F::kStatusCerrado) {
                    return tiene(call, F::kBitCerrar)
                               ? QString()
                               : QString::fromUtf8("No tiene permiso para cerrar el cálculo "
                                                   "de Fonacot");
                }
                if (actual == F::kStatusCerrado && nuevo == F::kStatusCalculado) {
                    return tiene(call, F::kBitAbrir)
                               ? QString()
                               : QString::fromUtf8("No tiene permiso para abrir el cálculo de "
                                                   "Fonacot");
                }
                return QString::fromUtf8("El status de cálculo Fonacot no puede pasar de %1 a %2")
                    .arg(actual)
                    .arg(nuevo);
            },
            [&](const PacketContent &parte) {
                DeltaResult aplicado = DeltaRequest::apply(db, m_catalogo, m_totales, parte, options);
                for (const auto &[y, m] : borrados) {
                    // An accepted deletion can still fail while it is applied and come back as a
                    // conflict. The details are cleared only once the month's total is really
                    // gone; otherwise a total would remain without the rows it sums.
                    if (!sqlScalar(db,
                                   QStringLiteral("SELECT 1 FROM FON_TOT WHERE FT_YEAR = ? AND FT_MONTH = ?"),
                                   {y, m})
                             .isValid()) {
                        for (const char *tabla : {"FON_CRE", "FON_EMP", "FON_TOT_RS"}) {
                            sqlExec(db,
                                    QStringLiteral("DELETE FROM %1 WHERE FT_YEAR = ? AND FT_MONTH = ?")
                                        .arg(QLatin1String(tabla)),
                                    {y, m});
                        }
                    }
                }
                return aplicado;
            });
        DeltaRequest::writeReconcile(out, result);
    }

    void getDatosFonacot(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int tabla = r.integer(QLatin1String("iTabla"));
        TableRead read;
        read.equals = {{QStringLiteral("FT_YEAR"), r.integer(QLatin1String("iYear"))},
                       {QStringLiteral("FT_MONTH"), r.integer(QLatin1String("iMes"))},
                       {QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("iEmpleado"))}};
        read.operationName = call.operationName;
        // 26 reads the employee's totals and 27 the credits behind them. Checking the number first
        // means that the choice below can treat whatever is not 26 as 27. Both tables have the
        // three columns used as a filter.
        if (tabla != 26 && tabla != 27) {
            throw Error(QString::fromUtf8("%1: la tabla %2 no es válida").arg(call.operationName).arg(tabla));
        }
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               tabla == 26 ? m_empleado : m_creditos, read));
    }

    void fonacotDetallePagoCedula(OperationCall &call, JsonWriter &out)
    {
        // The operation is registered with a session alone, so the right to view is checked here,
        // before anything is read.
        exigeConsulta(call);
        const RequestReader r(call.request, call.operationName);
        // The client sends its filter as a piece of SQL, but the text never reaches a query: it is
        // compared with the one accepted form and becomes a flag. simplified() and the
        // case-insensitive comparison tolerate extra blanks and lower case; any other text is an
        // error.
        const QString filtro = r.text(QLatin1String("SoloDiferencias")).simplified();
        if (!filtro.isEmpty() && filtro.compare(kFonFiltroDiferencias, Qt::CaseInsensitive) != 0) {
            throw Error(
                QString::fromUtf8("%1: el filtro de diferencias no es válido").arg(call.operationName));
        }
        const bool soloDiferencias = !filtro.isEmpty();
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                 {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                 {QStringLiteral("PR_REFEREN"), FieldType::String, 8},
                                 {QStringLiteral("PF_PAGO"), FieldType::Currency},
                                 {QStringLiteral("FC_NOMINA"), FieldType::Currency},
                                 {QStringLiteral("FC_AJUSTE"), FieldType::Currency},
                                 {QStringLiteral("DIFERENCIA"), FieldType::Currency},
                                 {QStringLiteral("FE_IN_DESC"), FieldType::String, 30},
                                 {QStringLiteral("PR_STATUS"), FieldType::SmallInt},
                                 {QStringLiteral("PR_FON_MOT"), FieldType::String, 20}});
        for (const FonDetalle &d : fonDetalle(
                 m_storage.empresaSoloLectura(call.empresa), r.integer(QLatin1String("Anio")),
                 r.integer(QLatin1String("Mes")), r.text(QLatin1String("RegistroPatronal")).trimmed())) {
            // The filter is applied to the rounded difference, so a credit that is off by a
            // rounding residue does not appear among the differences.
            if (soloDiferencias && d.diferencia() == 0) {
                continue;
            }
            writer.addRow({d.empleado, d.nombre, d.referencia, d.pago, d.nomina, d.ajuste, d.diferencia(),
                           fonIncidencia(d.incidencia), d.statusPrestamo, fonMotivo(d.motivo)});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // Condenses the same credits that fonacotDetallePagoCedula lists into a single row: the
    // differences by incidence, how many credits were paid over or under, and the cancelled loans
    // by motive.
    void fonacotDetalleDiferencias(OperationCall &call, JsonWriter &out)
    {
        exigeConsulta(call);
        const RequestReader r(call.request, call.operationName);
        double baja = 0;
        double incapacidad = 0;
        double otro = 0;
        int cancelados = 0;
        int mas = 0;
        int menos = 0;
        // Indexed by motive. Position 0 takes cancelled loans without a motive, and the clamp
        // below sends negative numbers there too, while a number above 4 counts as 4, so the index
        // stays inside the array.
        int motivos[5] = {0, 0, 0, 0, 0};
        for (const FonDetalle &d : fonDetalle(
                 m_storage.empresaSoloLectura(call.empresa), r.integer(QLatin1String("Anio")),
                 r.integer(QLatin1String("Mes")), r.text(QLatin1String("RegistroPatronal")).trimmed())) {
            const double dif = d.diferencia();
            // Cancelled loans are counted before the test for a difference, so one that balances
            // is still included.
            if (d.statusPrestamo == 1) {
                ++cancelados;
                ++motivos[std::clamp(d.motivo, 0, 4)];
            }
            // Credits that balance add to neither counter nor amount. For the rest the sign tells
            // the side: 500 due and 520 retained gives -20, which counts in mas, while 450
            // retained gives 50 and counts in menos. The amounts keep their sign, so 30 and -10
            // under one incidence add up to 20.
            if (dif == 0) {
                continue;
            }
            (dif < 0 ? mas : menos) += 1;
            const QChar inc = d.incidencia.isEmpty() ? u'0' : d.incidencia.at(0);
            (inc == u'B' ? baja : inc == u'I' ? incapacidad : otro) += dif;
        }
        DataPacketWriter writer({{QStringLiteral("BajaIMSS"), FieldType::Currency},
                                 {QStringLiteral("Incapacidad"), FieldType::Currency},
                                 {QStringLiteral("Otro"), FieldType::Currency},
                                 {QStringLiteral("Total"), FieldType::Currency},
                                 {QStringLiteral("PrestamoCancelado"), FieldType::Integer},
                                 {QStringLiteral("PagoMas"), FieldType::Integer},
                                 {QStringLiteral("PagoMenos"), FieldType::Integer},
                                 {QStringLiteral("PagoDirecto"), FieldType::Integer},
                                 {QStringLiteral("Confirmacion"), FieldType::Integer},
                                 {QStringLiteral("Ausente"), FieldType::Integer},
                                 {QStringLiteral("CanceladoOtro"), FieldType::Integer},
                                 {QStringLiteral("SubTotal"), FieldType::Integer}});
        // The row follows the order of the columns above. SubTotal adds the four named motives and
        // leaves out position 0, so it is lower than PrestamoCancelado when some loans were
        // cancelled without a motive.
        writer.addRow({baja, incapacidad, otro, baja + incapacidad + otro, cancelados, mas, menos, motivos[1],
                       motivos[2], motivos[3], motivos[4],
                       motivos[1] + motivos[2] + motivos[3] + motivos[4]});
        DeltaRequest::writePacket(out, writer.packet());
    }

    void fonacotTipoCedula(OperationCall &call, JsonWriter &out)
    {
        // The import, the output and the deletion all need the format of an earlier schedule, so
        // the permission for any one of them is enough. The answer is -1 when the month has none.
        exigeAlguno(call, {F::kProcesoImportar, F::kProcesoCedulaPago, F::kProcesoEliminar});
        const RequestReader r(call.request, call.operationName);
        escalar(out, F::tipoCedula(m_storage.empresaSoloLectura(call.empresa),
                                   r.integer(QLatin1String("Anio")), r.integer(QLatin1String("Mes")),
                                   r.text(QLatin1String("RazonSocial")).trimmed()));
    }

    // The verification lists of the adjustment and of its cancellation: among the employees the
    // filters keep, those who hold credits in the month's schedule, in number order.
    void ajusteRetFonacotGetLista(OperationCall &call, JsonWriter &out)
    {
        listaCreditos(call, out, F::kProcesoAjuste, "Parametros");
    }
    void ajusteRetFonacotCancelacionGetLista(OperationCall &call, JsonWriter &out)
    {
        // The cancellation sends its parameters under another member name than the adjustment;
        // apart from that the two lists share one method.
        listaCreditos(call, out, F::kProcesoCancelacion, "Lista");
    }

    void getConteoCedula(OperationCall &call, JsonWriter &out) { conteo(call, out, false); }
    void getConteoCedulaAfectada(OperationCall &call, JsonWriter &out) { conteo(call, out, true); }

    // Tells the import's wizard the status of the month's Fonacot calculation, 0 when it was never
    // calculated. Year and month arrive as text in this call, hence anioMesTexto.
    void getEstatusNomina(OperationCall &call, JsonWriter &out)
    {
        exigeAlguno(call, {F::kProcesoImportar});
        int year = 0;
        int mes = 0;
        anioMesTexto(call, year, mes);
        escalar(out, F::status(m_storage.empresaSoloLectura(call.empresa), year, mes));
    }

    // First step of the import: analyses the raw lines and writes nothing to the database. Lines
    // with errors do not make the call fail; they come back marked, along with their number in
    // ErrorCount, for the user to look at.
    void importarCedulasFonacotGetASCII(OperationCall &call, JsonWriter &out)
    {
        exigeProceso(call, F::kProcesoImportar);
        const OleVariant parametros = jsonToOleVariant(call.request.value(QLatin1String("Parametros")));
        int errores = 0;
        const QByteArray analizado = FonacotServidor::analiza(
            m_storage.empresaSoloLectura(call.empresa), fonPaquete(call, "ListaASCII"), parametros, errores);
        // The answer is opened after analiza has returned, so an error in the analysis does not
        // leave an object half written.
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(errores);
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, analizado);
        out.endObject();
    }

    // Second step of the import: takes the analysed rows and proposes an employee for each
    // creditor that nobody holds. The user's choices return later as the parameter
    // EmpleadosEncontrados, which fonAsigna writes.
    void verificarEmpleadosCedulaFonacot(OperationCall &call, JsonWriter &out)
    {
        exigeProceso(call, F::kProcesoImportar);
        DeltaRequest::writePacket(
            out, FonacotServidor::verificaEmpleados(m_storage.empresaSoloLectura(call.empresa),
                                                    fonPaquete(call, "Datos")));
    }

private:
    // Key and columns of FON_TOT, one row per year and month. grabaTotalesFonacot looks its fields
    // up by these names, and fonCalculaPago fills the same columns.
    static TableDef totalesDef()
    {
        return tablaDef("FON_TOT",
                        {columna("FT_YEAR", FieldType::SmallInt, 0, true),
                         columna("FT_MONTH", FieldType::SmallInt, 0, true),
                         columna("FT_STATUS", FieldType::SmallInt), columna("FT_RETENC", FieldType::Currency),
                         columna("FT_NOMINA", FieldType::Currency), columna("FT_AJUSTE", FieldType::Currency),
                         columna("FT_CUANTOS", FieldType::Integer),
                         columna("FT_TAJUST", FieldType::String, 1), columna("FT_INCAPA", FieldType::Integer),
                         columna("FT_EMPLEAD", FieldType::Integer), columna("FT_BAJAS", FieldType::Integer),
                         columna("FT_DETALLE", FieldType::Memo), columna("US_CODIGO", FieldType::Integer)},
                        {QStringLiteral("FT_YEAR"), QStringLiteral("FT_MONTH")});
    }

    static TableDef empleadoDef()
    {
        return tablaDef("FON_EMP",
                        {columna("FT_YEAR", FieldType::SmallInt, 0, true),
                         columna("FT_MONTH", FieldType::SmallInt, 0, true),
                         columna("CB_CODIGO", FieldType::Integer, 0, true),
                         columna("FE_CUANTOS", FieldType::Integer), columna("FE_RETENC", FieldType::Currency),
                         columna("FE_NOMINA", FieldType::Currency), columna("FE_AJUSTE", FieldType::Currency),
                         columna("FE_INCIDE", FieldType::String, 1), columna("FE_FECHA1", FieldType::Date),
                         columna("FE_FECHA2", FieldType::Date)},
                        {QStringLiteral("FT_YEAR"), QStringLiteral("FT_MONTH"), QStringLiteral("CB_CODIGO")});
    }

    static TableDef creditosDef()
    {
        TableDef def = tablaDef(
            "FON_CRE",
            {columna("FT_YEAR", FieldType::SmallInt, 0, true),
             columna("FT_MONTH", FieldType::SmallInt, 0, true),
             columna("CB_CODIGO", FieldType::Integer, 0, true),
             columna("PR_TIPO", FieldType::String, 1, true),
             columna("PR_REFEREN", FieldType::String, 8, true), columna("FC_RETENC", FieldType::Currency),
             columna("FC_NOMINA", FieldType::Currency), columna("FC_AJUSTE", FieldType::Currency)},
            {QStringLiteral("FT_YEAR"), QStringLiteral("FT_MONTH"), QStringLiteral("CB_CODIGO"),
             QStringLiteral("PR_TIPO"), QStringLiteral("PR_REFEREN")});
        // An employee's credits come back by reference, so their order does not depend on how the
        // rows were inserted.
        def.orderBy = QStringLiteral("PR_REFEREN");
        return def;
    }

    QByteArray totales(const OperationCall &call, int year, int mes)
    {
        TableRead read;
        read.equals = {{QStringLiteral("FT_YEAR"), year}, {QStringLiteral("FT_MONTH"), mes}};
        read.operationName = call.operationName;
        return DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_totales, read);
    }

    // Asks for one bit of the totals' right for the session's group in the call's company. Without
    // a session the answer is no, so callers need not test for it.
    bool tiene(const OperationCall &call, int bit)
    {
        return call.session &&
               m_rights.tieneDerecho(call.session->grupo, call.empresa, F::kDerechoTotales, bit);
    }

    void exigeConsulta(const OperationCall &call)
    {
        if (!tiene(call, DerechoConsulta)) {
            throw Error(textoSinDerecho());
        }
    }

    // One row per credit of the month whose holder the filters keep: for the adjustment, what the
    // payrolls retained against the schedule's payment and the difference as a charge (retained
    // less) or a credit (retained more); for the cancellation, the adjustment recorded in the
    // month's calculation.
    void listaCreditos(OperationCall &call, JsonWriter &out, int proceso, const char *miembro)
    {
        // Each list asks for the permission of its own process, before the parameters are even
        // read.
        exigeProceso(call, proceso);
        const OleVariant parametros = jsonToOleVariant(call.request.value(QLatin1String(miembro)));
        VelaParams p;
        p.setVarValues(parametros);
        int year = 0;
        int mes = 0;
        fonAnioMes(parametros, year, mes);
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // The list has to be in ascending order: the loops below look each employee up with
        // binary_search, which gives wrong answers on an unsorted one.
        const QList<int> filtrados = ListaVerificacion::empleados(db, p, call.operationName);
        const bool cancela = proceso == F::kProcesoCancelacion;
        // Starts from PRE_FON_MES and not from the schedule lines, so a credit with deductions
        // whose line was replaced still appears. The loan is joined by the type sent in TPrestamo;
        // if none matches, the credit stays in the list with payment 0 and no date.
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral("SELECT M.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                           "E.CB_NOMBRES, M.PR_REFEREN, COALESCE(P.PR_PAG_PER, 0), P.PR_FECHA, M.PF_NOMINA, "
                           "M.PF_PAGO, COALESCE(C.FC_AJUSTE, 0) FROM PRE_FON_MES M JOIN EMPLEADO E ON "
                           "E.CB_CODIGO = M.CB_CODIGO LEFT JOIN PRESTAMO P ON P.CB_CODIGO = M.CB_CODIGO AND "
                           "P.PR_REFEREN = M.PR_REFEREN AND P.PR_TIPO = ? LEFT JOIN FON_CRE C ON C.FT_YEAR = "
                           "M.PF_YEAR AND C.FT_MONTH = M.PF_MES AND C.CB_CODIGO = M.CB_CODIGO AND "
                           "C.PR_REFEREN = M.PR_REFEREN WHERE M.PF_YEAR = ? AND M.PF_MES = ? ORDER BY "
                           "M.CB_CODIGO, M.PR_REFEREN"),
            {fonParametro(parametros, "TPrestamo").toString(), year, mes});
        const auto dinero = [](double v) { return std::round(v * 100.0) / 100.0; };
        if (cancela) {
            DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                     {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                     {QStringLiteral("K_PR_REFEREN"), FieldType::String, 8},
                                     {QStringLiteral("K_CARGO_CANCELAR"), FieldType::Float},
                                     {QStringLiteral("K_ABONO_CANCELAR"), FieldType::Float},
                                     {QStringLiteral("K_SALDO_DESPUES"), FieldType::Float}});
            while (q.next()) {
                const int empleado = q.value(0).toInt();
                const double ajuste = q.value(7).toDouble();
                // Only credits with an adjustment on record can be cancelled. The amount goes into
                // one of two columns by its sign: 35.50 is a charge to cancel, and -35.50 a credit
                // to cancel of 35.50.
                if (ajuste != 0 && std::binary_search(filtrados.begin(), filtrados.end(), empleado)) {
                    writer.addRow({empleado, q.value(1).toString(), q.value(2).toString(),
                                   dinero(std::max(ajuste, 0.0)), dinero(std::max(-ajuste, 0.0)), 0.0});
                }
            }
            DeltaRequest::writePacket(out, writer.packet());
            return;
        }
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                 {QStringLiteral("K_PRETTYNAME"), FieldType::String, 92},
                                 {QStringLiteral("K_PR_REFEREN"), FieldType::String, 8},
                                 {QStringLiteral("K_PR_PAG_PER"), FieldType::Float},
                                 {QStringLiteral("K_PR_FECHA"), FieldType::Date},
                                 {QStringLiteral("K_RETENCION"), FieldType::Float},
                                 {QStringLiteral("K_AJUSTE"), FieldType::Float},
                                 {QStringLiteral("K_AJUSTE_CARGO"), FieldType::Float},
                                 {QStringLiteral("K_AJUSTE_FAVOR"), FieldType::Float},
                                 {QStringLiteral("K_PAGO_FONACOT"), FieldType::Float},
                                 {QStringLiteral("K_MONTO_AJUSTE"), FieldType::Float},
                                 {QStringLiteral("K_SALDO"), FieldType::Float},
                                 {QStringLiteral("K_NO_DIAS_VA"), FieldType::Float},
                                 {QStringLiteral("K_NO_DIAS_FV"), FieldType::Float},
                                 {QStringLiteral("K_NO_DIAS_IN"), FieldType::Float},
                                 {QStringLiteral("K_AUSENTISMOS"), FieldType::Float}});
        while (q.next()) {
            const int empleado = q.value(0).toInt();
            if (!std::binary_search(filtrados.begin(), filtrados.end(), empleado)) {
                continue;
            }
            const double retenido = q.value(5).toDouble();
            const double pago = q.value(6).toDouble();
            const double otros = q.value(7).toDouble();
            // What is still missing after the retention and the adjustment already made. With 500
            // due and 450 retained it is 50 and shows as a charge; with 520 retained it is -20 and
            // shows as 20 in the employee's favour. One of the two columns is therefore 0.
            const double diferencia = dinero(pago - retenido - otros);
            // Depending on the database driver the date may arrive as a date or as text. If it
            // does not convert directly, its first ten characters are read as an ISO date, which
            // drops a time that follows.
            const QDate fecha = q.value(4).toDate().isValid()
                                    ? q.value(4).toDate()
                                    : QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
            // The date travels as a number of days, and as a null when the loan has none. The
            // columns for days and absences are sent as 0 because the packet has to carry all its
            // columns.
            writer.addRow({empleado, q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                           fecha.isValid() ? QVariant(double(DateTime::fromQDate(fecha).days())) : QVariant(),
                           retenido, otros, std::max(diferencia, 0.0), std::max(-diferencia, 0.0), pago,
                           diferencia, diferencia, 0.0, 0.0, 0.0, 0.0});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // A process needs a session, a company and the permission that the process itself asks for, so
    // whoever can see its wizard's data can also run it. The first two are tested beforehand
    // because permitido is given the call as it is.
    void exigeProceso(const OperationCall &call, int proceso)
    {
        if (!call.session || call.empresa.isEmpty() ||
            !ProcesosHandlers::permitido(m_rights, proceso, call)) {
            throw Error(textoSinDerecho());
        }
    }

    // The totals' view right, or the right of one of the processes whose wizard asks.
    void exigeAlguno(const OperationCall &call, std::initializer_list<int> procesos)
    {
        // The right to view the totals is enough on its own. Otherwise the first permitted process
        // in the list settles it, and with none the call ends in an error.
        if (tiene(call, DerechoConsulta)) {
            return;
        }
        for (const int proceso : procesos) {
            if (call.session && ProcesosHandlers::permitido(m_rights, proceso, call)) {
                return;
            }
        }
        throw Error(textoSinDerecho());
    }

    // Wraps a single number as an object with the member "Result", the form shared by the
    // operations that answer with a count, a status or a format.
    static void escalar(JsonWriter &out, int valor)
    {
        out.beginObject();
        out.name(QLatin1String("Result")).number(valor);
        out.endObject();
    }

    // Checks that both texts are whole numbers, not that they name a real month. Month 13 passes
    // and just finds nothing, so the count or status comes out as 0.
    static void anioMesTexto(const OperationCall &call, int &year, int &mes)
    {
        const RequestReader r(call.request, call.operationName);
        if (!fonEntero(r.text(QLatin1String("Anio")), year) ||
            !fonEntero(r.text(QLatin1String("Mes")), mes)) {
            throw Error(QString::fromUtf8("%1: el año y el mes deben ser números").arg(call.operationName));
        }
    }

    // Serves both counts. With afectado it counts the schedule lines that already have deductions,
    // without it all the lines; the wizards use the pair to warn before replacing or deleting.
    void conteo(OperationCall &call, JsonWriter &out, bool afectado)
    {
        exigeAlguno(call, {F::kProcesoImportar, F::kProcesoEliminar});
        int year = 0;
        int mes = 0;
        anioMesTexto(call, year, mes);
        const RequestReader r(call.request, call.operationName);
        const QString razon = r.text(QLatin1String("RazonSocial")).trimmed();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        escalar(out, afectado ? F::conteoAfectado(db, year, mes, razon) : F::conteo(db, year, mes, razon));
    }

    // Held by reference: the storage and the rights table must outlive the operation rows, which
    // keep this object alive through a shared pointer.
    ServerStorage &m_storage;
    RightsTable &m_rights;
    TableDef m_totales;
    TableDef m_empleado;
    TableDef m_creditos;
    TableCatalog m_catalogo;
};

} // namespace

LineaCedula FonacotServidor::leeLinea(const QString &linea, int tipoArchivo, int year, int mes)
{
    // Collects every problem it finds in the line, so the user can correct them in one go. It
    // returns early only when the fields cannot be told apart: an empty line, an unknown format or
    // a wrong number of fields. The database is not consulted; analiza adds the checks that need
    // it.
    LineaCedula l;
    if (linea.trimmed().isEmpty()) {
        l.errores << QString::fromUtf8("Renglón vacío");
        return l;
    }
    bool abierta = false;
    const QStringList c = fonSepara(linea, abierta);
    if (abierta) {
        l.errores << QString::fromUtf8("Falta la comilla que cierra el texto");
    }
    // In the format by credit seven fields are required and two may follow, the instalments paid
    // and the relocation. In the format by worker ten are required and the relocation may follow.
    // The c.size() tests further down rely on this range, and c.at() would be out of bounds
    // without it.
    const int minimo = tipoArchivo == 1 ? 7 : 10;
    const int maximo = tipoArchivo == 1 ? 9 : 11;
    if (tipoArchivo != 1 && tipoArchivo != 2) {
        l.errores << QString::fromUtf8("El formato de la cédula no es válido");
        return l;
    }
    if (c.size() < minimo || c.size() > maximo) {
        l.errores << QString::fromUtf8("El renglón tiene %1 campos; se esperan de %2 a %3")
                         .arg(c.size())
                         .arg(minimo)
                         .arg(maximo);
        return l;
    }
    // Reads a whole number that may not be negative. An optional field left blank is 0 without an
    // error, while a bad value adds an error with the field's name and also becomes 0, so the
    // analysed row shows no leftover.
    const auto entero = [&l](const QString &texto, const char *nombre, int &valor, bool opcional) {
        if (opcional && texto.isEmpty()) {
            valor = 0;
            return;
        }
        if (!fonEntero(texto, valor) || valor < 0) {
            l.errores << QString::fromUtf8("%1 inválido: '%2'").arg(QString::fromUtf8(nombre), texto);
            valor = 0;
        }
    };
    QString monto;
    if (tipoArchivo == 1) {
        l.noFonacot = c.at(0);
        l.rfc = c.at(1).toUpper();
        l.nombre = c.at(2);
        l.credito = c.at(3);
        monto = c.at(4);
        entero(c.at(5), "Clave del empleado", l.claveEmpleado, true);
        entero(c.at(6), "Plazo", l.plazo, true);
        if (c.size() > 7) {
            entero(c.at(7), "Cuotas pagadas", l.pagadas, true);
        }
        if (c.size() > 8) {
            l.reubicado = c.at(8);
        }
        // The credit number is stored whole as the loan's reference, so one that is too long is
        // refused and not cut: two credits that differ only at the end would become the same loan.
        if (l.credito.isEmpty()) {
            l.errores << QString::fromUtf8("Falta el número de crédito");
        } else if (l.credito.size() > kLargoReferencia) {
            l.errores << QString::fromUtf8("El número de crédito '%1' tiene más de %2 caracteres")
                             .arg(l.credito)
                             .arg(kLargoReferencia);
        }
    } else {
        entero(c.at(0), "Centro de trabajo", l.noCt, false);
        entero(c.at(1), "Año de emisión", l.anio, false);
        entero(c.at(2), "Mes de emisión", l.mes, false);
        l.noFonacot = c.at(3);
        l.rfc = c.at(4).toUpper();
        l.noSs = c.at(5);
        l.nombre = c.at(6);
        entero(c.at(7), "Clave del empleado", l.claveEmpleado, true);
        entero(c.at(8), "Cantidad de créditos", l.creditos, false);
        monto = c.at(9);
        if (c.size() > 10) {
            l.reubicado = c.at(10);
        }
        // A year or month that could not be read was set to 0 and already has its own error, so
        // the comparison is left out then; it would only add a second, misleading message about
        // the wrong month.
        if (l.anio != 0 && l.mes != 0 && (l.anio != year || l.mes != mes)) {
            l.errores << QString::fromUtf8(
                             "La cédula es del mes %1 del año %2; el proceso es del mes %3 del año %4")
                             .arg(l.mes)
                             .arg(l.anio)
                             .arg(mes)
                             .arg(year);
        }
    }
    static const QRegularExpression kDigitos(QStringLiteral("^[0-9]{1,30}$"));
    // Three or four letters, six digits and, optionally, three more letters or digits:
    // ABCD010203XYZ and ABC010203 pass, AB010203 does not. The field was converted to upper case
    // before, so lower case in the file is accepted.
    static const QRegularExpression kRfc(QString::fromUtf8("^[A-ZÑ&]{3,4}[0-9]{6}([A-Z0-9]{3})?$"));
    if (l.noFonacot.isEmpty()) {
        l.errores << QString::fromUtf8("Falta el número Fonacot");
    } else if (!kDigitos.match(l.noFonacot).hasMatch()) {
        l.errores << QString::fromUtf8("Número Fonacot inválido: '%1'").arg(l.noFonacot);
    }
    if (!kRfc.match(l.rfc).hasMatch()) {
        l.errores << QString::fromUtf8("RFC inválido: '%1'").arg(l.rfc);
    }
    if (l.nombre.isEmpty()) {
        l.errores << QString::fromUtf8("Falta el nombre del acreditado");
    }
    // Here the checks for both formats meet: monto was taken from field 4 or field 9 as text, so
    // that the message can quote what the file said. A retention of 0 is valid, and a refused one
    // is set to 0.
    if (!fonMonto(monto, l.retencion) || l.retencion < 0) {
        l.errores << QString::fromUtf8("Retención mensual inválida: '%1'").arg(monto);
        l.retencion = 0;
    }
    return l;
}

QByteArray FonacotServidor::analiza(const QSqlDatabase &db, const QByteArray &lineas,
                                    const OleVariant &parametros, int &errores)
{
    // Parses each raw line and adds what only the database or the other lines can tell: an unknown
    // employee key, a repeated credit, the employee who holds the number. Every line returns as a
    // row, good or bad, so the client can show the whole file. Nothing is written.
    const int tipoArchivo = fonParametro(parametros, "TipoArchivo").toInt();
    const int year = fonParametro(parametros, "Year").toInt();
    const int mes = fonParametro(parametros, "Mes").toInt();
    ClientDataSet renglones;
    renglones.setData(lineas);
    DataPacketWriter writer(fonCamposAnalisis());
    errores = 0;
    int numero = 1; // the header is line 1
    QHash<QString, int> vistos;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        ++numero;
        LineaCedula l = leeLinea(fonLineaDe(renglones), tipoArchivo, year, mes);
        // Lines that failed to parse skip these checks, since their keys cannot be relied on. They
        // are not remembered in vistos either, so a good line is not called a repetition of a
        // broken one.
        if (l.errores.isEmpty()) {
            // 0 means that the line left the employee key blank, which is allowed, so there is
            // nothing to look up.
            if (l.claveEmpleado > 0 &&
                !sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"),
                           {l.claveEmpleado})
                     .isValid()) {
                l.errores << QString::fromUtf8("No Existe El Empleado #%1").arg(l.claveEmpleado);
            }
            const QString llave = tipoArchivo == 1 ? l.credito : l.noFonacot;
            if (vistos.contains(llave)) {
                l.errores << QString::fromUtf8("%1 repetido: ya está en el renglón %2")
                                 .arg(tipoArchivo == 1 ? QString::fromUtf8("Crédito")
                                                       : QString::fromUtf8("Trabajador"))
                                 .arg(vistos.value(llave));
            } else {
                vistos.insert(llave, numero);
            }
        }
        // CB_CODIGO stays 0 both for a line with errors and for a creditor whom no employee holds.
        // The second is not an error, and verificaEmpleados picks those rows up.
        const int empleado = l.errores.isEmpty() ? fonEmpleadoDe(db, l.noFonacot) : 0;
        if (!l.errores.isEmpty()) {
            // Counts lines, not problems: a line with three errors adds 1 here and carries 3 in
            // NUM_ERROR.
            ++errores;
        }
        // The values follow the order of fonCamposAnalisis and are cut to its widths. Any
        // NUM_ERROR above 0 makes fonLineaDeRenglon refuse the row later, so the count is part of
        // the import's rules and not just information.
        writer.addRow({numero, l.noFonacot.left(30), l.rfc.left(30), l.nombre.left(100), l.credito.left(30),
                       l.retencion, l.claveEmpleado, l.plazo, l.pagadas, l.reubicado.left(10), l.noCt, l.anio,
                       l.mes, l.noSs.left(30), l.creditos, empleado, int(l.errores.size()),
                       l.errores.join(QStringLiteral("; ")).left(255)});
    }
    return writer.packet();
}

QByteArray FonacotServidor::verificaEmpleados(const QSqlDatabase &db, const QByteArray &paquete)
{
    // Returns one row per creditor that still has no employee, with a proposed one and all the
    // candidates. It writes nothing; the proposal takes effect when fonAsigna receives it back,
    // with its own checks.
    ClientDataSet renglones;
    renglones.setData(paquete);
    DataPacketWriter writer({{QStringLiteral("NFonacotAntes"), FieldType::String, 30},
                             {QStringLiteral("NombreAntes"), FieldType::String, 100},
                             {QStringLiteral("RFCAntes"), FieldType::String, 30},
                             {QStringLiteral("NEmpleadoActual"), FieldType::String, 10},
                             {QStringLiteral("NombreActual"), FieldType::String, 120},
                             {QStringLiteral("Elegido"), FieldType::Boolean},
                             {QStringLiteral("EmpleadosEncontrados"), FieldType::String, 1000},
                             {QStringLiteral("Mostrar"), FieldType::Boolean}});
    // A creditor with several credits appears on several lines but is proposed once.
    QSet<QString> vistos;
    // Employees already proposed in this run. If two creditors match employee 125, the first one
    // gets it and the second goes on to its next candidate, or ends as "No encontrado".
    QSet<int> asignados;
    for (renglones.first(); !renglones.eof(); renglones.next()) {
        const QString noFonacot = fonTexto(renglones, "NO_FONACOT");
        // Left out are rows with errors, rows without a number, creditors already handled and
        // those who already have an employee, so the user sees just the ones to decide on.
        if (fonEnteroDe(renglones, "NUM_ERROR") > 0 || noFonacot.isEmpty() || vistos.contains(noFonacot) ||
            fonEmpleadoDe(db, noFonacot) > 0) {
            continue;
        }
        vistos.insert(noFonacot);
        const QString rfc = fonTexto(renglones, "RFC").toUpper();
        const QString nombre = fonTexto(renglones, "NOMBRE");
        const int clave = fonEnteroDe(renglones, "CLAVE_EMPLEADO");
        // Employees without a creditor's number: by RFC, by the schedule's employee key, by name.
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral("SELECT E.CB_CODIGO, ") + kFonNombre +
                QStringLiteral(
                    ", CASE WHEN UPPER(COALESCE(E.CB_RFC, '')) = ? THEN 1 WHEN E.CB_CODIGO = ? THEN 2 ELSE "
                    "3 END AS MOTIVO FROM EMPLEADO E WHERE COALESCE(E.CB_FONACOT, '') = '' AND "
                    "((? <> '' AND UPPER(COALESCE(E.CB_RFC, '')) = ?) OR E.CB_CODIGO = ? OR "
                    "UPPER(E.CB_NOMBRES "
                    "|| ' ' || E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '')) = UPPER(?) OR "
                    "UPPER(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ' ' || E.CB_NOMBRES) = "
                    "UPPER(?)) ORDER BY MOTIVO, E.CB_CODIGO"),
            {rfc, clave, rfc, rfc, clave, nombre, nombre});
        // Candidates arrive with RFC matches first, then the employee key, then the name, and by
        // number within each. The full name is compared in both orders, given names first or
        // surnames first. An empty RFC in the line is excluded as a reason to match, or every
        // employee without one would be a candidate.
        QStringList sugerencias;
        int elegido = 0;
        QString elegidoNombre;
        int motivoElegido = 0;
        while (q.next()) {
            const int numero = q.value(0).toInt();
            const int motivo = q.value(2).toInt();
            const QString texto = q.value(1).toString();
            // Each candidate is packed as number, name and reason with bars between, for example
            // 125|PEREZ LOPEZ, ANA|RFC, and the list is joined with asterisks further down.
            // Candidates that are not chosen are included, so that the user can pick another.
            sugerencias << QStringLiteral("%1|%2|%3")
                               .arg(numero)
                               .arg(texto, motivo == 1   ? QStringLiteral("RFC")
                                           : motivo == 2 ? QStringLiteral("Clave de empleado")
                                                         : QStringLiteral("Nombre completo"));
            // Only RFC and full name assign by themselves, and an employee is assigned once.
            if (elegido == 0 && motivo != 2 && !asignados.contains(numero)) {
                elegido = numero;
                elegidoNombre = texto;
                motivoElegido = motivo;
            }
        }
        if (elegido > 0) {
            asignados.insert(elegido);
        }
        // Mostrar is false only for a match by RFC. A match by name and a creditor without a
        // proposal are both shown for the user to confirm. NEmpleadoActual is text and stays empty
        // without a proposal, which fonAsigna then skips.
        writer.addRow({noFonacot.left(30), nombre.left(100), rfc.left(30),
                       elegido > 0 ? QString::number(elegido) : QString(),
                       elegido > 0 ? QStringLiteral("%1 - %2").arg(elegido).arg(elegidoNombre)
                                   : QStringLiteral("No encontrado"),
                       elegido > 0, sugerencias.join(u'*').left(1000), motivoElegido != 1});
    }
    return writer.packet();
}

// A month that was never calculated has no row and gives 0. That is neither calculated nor closed,
// so checks against the closed status let it pass.
int FonacotServidor::status(const QSqlDatabase &db, int year, int mes)
{
    return sqlScalar(db, QStringLiteral("SELECT FT_STATUS FROM FON_TOT WHERE FT_YEAR = ? AND FT_MONTH = ?"),
                     {year, mes})
        .toInt();
}

// Returns the stored format, 0 by credit or 1 by worker. Since 0 is a real format, a month without
// a schedule needs a value of its own, -1, and callers test for it with >= 0 or < 0.
int FonacotServidor::tipoCedula(const QSqlDatabase &db, int year, int mes, const QString &razonSocial)
{
    const QVariant tipo = sqlScalar(
        db, QStringLiteral("SELECT PC_TIPO FROM PCED_ENC WHERE PE_YEAR = ? AND PE_MES = ? AND RS_CODIGO = ?"),
        {year, mes, fonNoNulo(razonSocial)});
    return tipo.isValid() ? tipo.toInt() : -1;
}

// Counts the lines of exactly one schedule. An empty entity here means the schedule imported for
// all entities together, not the sum of them all, unlike in fonDetalle.
int FonacotServidor::conteo(const QSqlDatabase &db, int year, int mes, const QString &razonSocial)
{
    return sqlScalar(db,
                     QStringLiteral(
                         "SELECT COUNT(*) FROM PCED_FON WHERE PE_YEAR = ? AND PE_MES = ? AND RS_CODIGO = ?"),
                     {year, mes, fonNoNulo(razonSocial)})
        .toInt();
}

// Counts the lines of the schedule for which the payrolls have already retained something in the
// month. revisa refuses to delete a schedule while this is above 0.
int FonacotServidor::conteoAfectado(const QSqlDatabase &db, int year, int mes, const QString &razonSocial)
{
    return sqlScalar(db,
                     QStringLiteral(
                         "SELECT COUNT(*) FROM PCED_FON P JOIN PRE_FON_MES M ON M.CB_CODIGO = P.CB_CODIGO "
                         "AND M.PR_REFEREN = P.PR_REFEREN AND M.PF_YEAR = P.PE_YEAR AND M.PF_MES = "
                         "P.PE_MES WHERE P.PE_YEAR = ? AND P.PE_MES = ? AND P.RS_CODIGO = ? AND "
                         "M.PF_NOMINA <> 0"),
                     {year, mes, fonNoNulo(razonSocial)})
        .toInt();
}

std::vector<OperationRow> FonacotServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = FonHandlers;
    // All rows share one FonHandlers. Those with Acceso::ConDerecho name their right here; those
    // with Acceso::ConSesion ask only for a session, and each of their methods begins by checking
    // a right or a process permission itself. A new operation of the second kind has to do the
    // same.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetTotalesFonacot", Acceso::ConDerecho, kDerechoTotales, &H::getTotalesFonacot);
    filas.agrega("GetTotalesFonacotRS", Acceso::ConDerecho, kDerechoTotales, &H::getTotalesFonacotRS);
    filas.agrega("GrabaTotalesFonacot", Acceso::ConDerecho, kDerechoTotales, &H::grabaTotalesFonacot);
    filas.agrega("GetDatosFonacot", Acceso::ConDerecho, kDerechoEmpleado, &H::getDatosFonacot);
    filas.agrega("FonacotDetallePagoCedula", Acceso::ConSesion, 0, &H::fonacotDetallePagoCedula);
    filas.agrega("FonacotDetalleDiferencias", Acceso::ConSesion, 0, &H::fonacotDetalleDiferencias);
    filas.agrega("FonacotTipoCedula", Acceso::ConSesion, 0, &H::fonacotTipoCedula);
    filas.agrega("AjusteRetFonacotGetLista", Acceso::ConSesion, 0, &H::ajusteRetFonacotGetLista);
    filas.agrega("AjusteRetFonacotCancelacionGetLista", Acceso::ConSesion, 0,
                 &H::ajusteRetFonacotCancelacionGetLista);
    filas.agrega("GetConteoCedula", Acceso::ConSesion, 0, &H::getConteoCedula);
    filas.agrega("GetConteoCedulaAfectada", Acceso::ConSesion, 0, &H::getConteoCedulaAfectada);
    filas.agrega("GetEstatusNomina", Acceso::ConSesion, 0, &H::getEstatusNomina);
    filas.agrega("ImportarCedulasFonacotGetASCII", Acceso::ConSesion, 0, &H::importarCedulasFonacotGetASCII);
    filas.agrega("VerificarEmpleadosCedulaFonacot", Acceso::ConSesion, 0,
                 &H::verificarEmpleadosCedulaFonacot);
    return filas.filas();
}

// Decides whether a process may run and throws the reason if not. It reads through the read-only
// connection and changes nothing. aplica depends on it for the closed month, the file format and
// the presence of the rows.
void FonacotServidor::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                             const OleVariant &parametros, const OleVariant &datos)
{
    // A process that is not one of these six passes unchecked, and its parameters are not even
    // read, since they need not contain a year and month.
    if (proceso != kProcesoAjuste && proceso != kProcesoPago && proceso != kProcesoCancelacion &&
        proceso != kProcesoImportar && proceso != kProcesoCedulaPago && proceso != kProcesoEliminar) {
        return;
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    int year = 0;
    int mes = 0;
    fonAnioMes(parametros, year, mes);
    const QString razon = fonRazon(parametros);
    if (proceso == kProcesoCedulaPago) {
        // The output needs a schedule and nothing more. It returns before the check for a closed
        // month, so the rows can still be produced after the month has been closed.
        if (tipoCedula(db, year, mes, razon) < 0) {
            throw Error(
                razon.isEmpty()
                    ? QString::fromUtf8("No existe cédula de Fonacot importada para el mes correspondiente")
                    : QString::fromUtf8("No existe cédula de Fonacot importada para esa Razón Social y mes "
                                        "correspondiente"));
        }
        return;
    }
    // The import has its own message for a closed month and returns before fonExigeAbierto. The
    // conditions below are ordered so that a missing setting or a bad format is reported ahead of
    // conflicts with earlier schedules.
    if (proceso == kProcesoImportar) {
        if (status(db, year, mes) == kStatusCerrado) {
            throw Error(
                QString::fromUtf8("No es posible realizar proceso ya que el pago Fonacot se encuentra \r\n"
                                  "cerrado (estatus de Afectada Total)."));
        }
        // Called for its error alone; the value is read again when the import runs.
        fonTipoPrestamoExigido(db);
        const int tipoArchivo = fonParametro(parametros, "TipoArchivo").toInt();
        if (tipoArchivo != 1 && tipoArchivo != 2) {
            throw Error(QString::fromUtf8("El formato de la cédula no es válido"));
        }
        // The empty entity stands for all of them and has no row in RSOCIAL, so it is not looked
        // up.
        if (!razon.isEmpty() &&
            !sqlScalar(db, QStringLiteral("SELECT 1 FROM RSOCIAL WHERE RS_CODIGO = ?"), {razon}).isValid()) {
            throw Error(QString::fromUtf8("No existe la razón social '%1'").arg(razon));
        }
        // A month is imported either once for all entities or separately for each, because mixing
        // them would bring the same credits in twice. This is one direction of that rule; the
        // check with fonRazonesContadas is the other.
        if (!razon.isEmpty() && tipoCedula(db, year, mes, QString()) >= 0) {
            throw Error(
                QString::fromUtf8("Ya fue importada previamente una cédula para el mes %1 del año %2 para "
                                  "todas las razones sociales")
                    .arg(fonMes(mes))
                    .arg(year));
        }
        // Importing again is allowed in the same format only, since the format decides how the
        // loans' references are formed. The stored number is one lower than the parameter: with an
        // earlier 0, by credit, a TipoArchivo of 1 passes and 2 is refused.
        const int anterior = tipoCedula(db, year, mes, razon);
        if (anterior >= 0 && anterior != tipoArchivo - 1) {
            throw Error(
                QString::fromUtf8("Ya fue importada previamente una cédula \r\npara el mes %1 del año %2 con "
                                  "el formato %3")
                    .arg(fonMes(mes))
                    .arg(year)
                    .arg(anterior == 0 ? QString::fromUtf8("Cédula por crédito")
                                       : QString::fromUtf8("Cédula por trabajador")));
        }
        if (razon.isEmpty() && fonRazonesContadas(db, year, mes) > 0) {
            throw Error(
                QString::fromUtf8("Ya fue importada previamente una cédula \r\npara el mes de %1 del año %2 "
                                  "por razón social")
                    .arg(fonMes(mes))
                    .arg(year));
        }
        // Checked here because fonImporta reads the rows as bytes without testing them.
        if (!datos.isByteArray()) {
            throw Error(QString::fromUtf8("La importación no trae los renglones de la cédula"));
        }
        return;
    }
    // Reached by the adjustment, its cancellation, the payment and the deletion. All of them
    // change the month, so a closed one refuses them.
    fonExigeAbierto(db, year, mes);
    if (proceso == kProcesoEliminar) {
        // The order gives the fitting message: first that there is a schedule to delete, then that
        // no payroll has deducted from it. Deleting would remove the month's rows that hold those
        // deductions.
        if (conteo(db, year, mes, razon) < 1) {
            throw Error(QString::fromUtf8("No hay registros por eliminar."));
        }
        if (conteoAfectado(db, year, mes, razon) > 0) {
            throw Error(
                QString::fromUtf8("No es posible eliminar registros para la \r\ncédula seleccionada debido a "
                                  "que cuenta con deducciones."));
        }
    }
}

QStringList FonacotServidor::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &parametros, const OleVariant &datos, int usuario)
{
    // Carries out the process and returns the lines for its record. It expects revisa to have
    // accepted the same parameters, and it returns an empty list for a process it does not know.
    switch (proceso) {
    case kProcesoImportar:
        return fonImporta(storage, empresa, parametros, datos, usuario);
    case kProcesoEliminar:
        return fonElimina(storage, empresa, parametros);
    case kProcesoPago:
        return fonCalculaPago(storage, empresa, parametros, usuario);
    // For the adjustment and its cancellation no table is written here: the credits chosen on the
    // client are counted and described in one line.
    case kProcesoAjuste:
    case kProcesoCancelacion: {
        int year = 0;
        int mes = 0;
        fonAnioMes(parametros, year, mes);
        int creditos = 0;
        if (datos.isByteArray()) {
            ClientDataSet filas;
            filas.setData(datos.toByteArray());
            creditos = filas.recordCount();
        }
        // The run's record names its parameters; the credits chosen are counted when there are.
        if (creditos == 0) {
            return {};
        }
        return {QString::fromUtf8("%1 de %2 de %3 registrado para %4 créditos")
                    .arg(proceso == kProcesoAjuste ? QString::fromUtf8("Ajuste de retención Fonacot")
                                                   : QString::fromUtf8("Cancelación del ajuste Fonacot"))
                    .arg(fonMes(mes))
                    .arg(year)
                    .arg(creditos)};
    }
    default:
        return {};
    }
}

QByteArray FonacotServidor::paqueteSalida(ServerStorage &storage, const QString &empresa, int proceso,
                                          const OleVariant &parametros)
{
    // Only the output of the payment schedule has a packet. For any other process the result is an
    // empty array, which the caller can tell from a packet without rows.
    if (proceso != kProcesoCedulaPago) {
        return {};
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    int year = 0;
    int mes = 0;
    fonAnioMes(parametros, year, mes);
    const QString razon = fonRazon(parametros);
    // The rows go back in the format in which the schedule came in, so the stored format picks one
    // of the two layouts below.
    const int tipo = tipoCedula(db, year, mes, razon);
    // One query feeds both layouts, which read it by position, so a new column belongs at the end.
    // Column 8 is the amount really retained, with the adjustment added: 450 and 20 give 470.
    // Before a calculation it uses the amount in PRE_FON_MES. The order is that of the imported
    // lines.
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral(
            "SELECT P.PF_NO_FON, P.PF_RFC, P.PF_NOMBRE, P.PF_CREDITO, P.PF_PAGO, P.CB_CODIGO, P.PF_PLAZO, "
            "P.PF_PAGADAS, COALESCE(C.FC_NOMINA, M.PF_NOMINA, 0) + COALESCE(C.FC_AJUSTE, 0), "
            "COALESCE(F.FE_INCIDE, '0'), F.FE_FECHA1, F.FE_FECHA2, COALESCE(P.PF_REUBICA, ''), P.PF_NO_CT, "
            "COALESCE(P.PF_NO_SS, ''), P.PF_CREDITOS FROM PCED_FON P LEFT JOIN FON_CRE C ON C.FT_YEAR = "
            "P.PE_YEAR AND C.FT_MONTH = P.PE_MES AND C.CB_CODIGO = P.CB_CODIGO AND C.PR_TIPO = P.PR_TIPO "
            "AND C.PR_REFEREN = P.PR_REFEREN LEFT JOIN PRE_FON_MES M ON M.CB_CODIGO = P.CB_CODIGO AND "
            "M.PR_REFEREN = P.PR_REFEREN AND M.PF_YEAR = P.PE_YEAR AND M.PF_MES = P.PE_MES LEFT JOIN "
            "FON_EMP F ON F.FT_YEAR = P.PE_YEAR AND F.FT_MONTH = P.PE_MES AND F.CB_CODIGO = P.CB_CODIGO "
            "WHERE P.PE_YEAR = ? AND P.PE_MES = ? AND P.RS_CODIGO = ? ORDER BY P.PF_RENGLON"),
        {year, mes, razon});
    // Accepts the date as a date or as text, as listaCreditos does, and writes it as
    // day/month/year. A missing date becomes an empty text, since the layouts carry dates as
    // strings.
    const auto fecha = [](const QVariant &v) {
        const QDate d =
            v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(u"dd/MM/yyyy") : QString();
    };
    // Inside the program '0' stands for no incidence; in the output that is a blank.
    const auto incidencia = [](const QString &codigo) {
        return codigo == QLatin1String("0") ? QString() : codigo;
    };
    if (tipo == 0) {
        DataPacketWriter writer({{QStringLiteral("NO_FONACOT"), FieldType::String, 30},
                                 {QStringLiteral("RFC"), FieldType::String, 30},
                                 {QStringLiteral("NOMBRE"), FieldType::String, 100},
                                 {QStringLiteral("NO_CREDITO"), FieldType::String, 30},
                                 {QStringLiteral("RETENCION_MENSUAL"), FieldType::Float},
                                 {QStringLiteral("CLAVE_EMPLEADO"), FieldType::Integer},
                                 {QStringLiteral("PLAZO"), FieldType::Integer},
                                 {QStringLiteral("MESES"), FieldType::Integer},
                                 {QStringLiteral("RETENCION_REAL"), FieldType::Float},
                                 {QStringLiteral("INCIDENCIA"), FieldType::String, 1},
                                 {QStringLiteral("FECHA_INI_BAJA"), FieldType::String, 10},
                                 {QStringLiteral("FECHA_FIN"), FieldType::String, 10},
                                 {QStringLiteral("REUBICADO"), FieldType::String, 10}});
        // This layout has one pair of date columns for every incidence, so both dates are passed
        // on as they are, whatever the code says.
        while (q.next()) {
            writer.addRow({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toDouble(), q.value(5).toInt(),
                           q.value(6).toInt(), q.value(7).toInt(), q.value(8).toDouble(),
                           incidencia(q.value(9).toString()), fecha(q.value(10)), fecha(q.value(11)),
                           q.value(12).toString()});
        }
        return writer.packet();
    }
    DataPacketWriter writer({{QStringLiteral("NO_CT"), FieldType::Integer},
                             {QStringLiteral("ANIO_EMISION"), FieldType::Integer},
                             {QStringLiteral("MES_EMISION"), FieldType::Integer},
                             {QStringLiteral("NO_FONACOT"), FieldType::String, 30},
                             {QStringLiteral("RFC"), FieldType::String, 30},
                             {QStringLiteral("NO_SS"), FieldType::String, 30},
                             {QStringLiteral("NOMBRE"), FieldType::String, 100},
                             {QStringLiteral("CLAVE_EMPLEADO"), FieldType::Integer},
                             {QStringLiteral("CTD_CREDITOS"), FieldType::Integer},
                             {QStringLiteral("RETENCION_MENSUAL"), FieldType::Float},
                             {QStringLiteral("TIPO"), FieldType::String, 1},
                             {QStringLiteral("RETENCION_REAL"), FieldType::Float},
                             {QStringLiteral("FECHA_BAJA"), FieldType::String, 10},
                             {QStringLiteral("FECHA_INI"), FieldType::String, 10},
                             {QStringLiteral("FECHA_FIN"), FieldType::String, 10}});
    while (q.next()) {
        const QString inc = incidencia(q.value(9).toString());
        // Here the leaving date and the start of an incapacity have separate columns, though both
        // come from FE_FECHA1. The incidence decides where it goes: 'B' fills FECHA_BAJA, 'I'
        // fills FECHA_INI and FECHA_FIN, and without an incidence all three stay empty. Year and
        // month are those of the run, which the import has already matched with the lines.
        writer.addRow({q.value(13).toInt(), year, mes, q.value(0).toString(), q.value(1).toString(),
                       q.value(14).toString(), q.value(2).toString(), q.value(5).toInt(), q.value(15).toInt(),
                       q.value(4).toDouble(), inc, q.value(8).toDouble(),
                       inc == QLatin1String("B") ? fecha(q.value(10)) : QString(),
                       inc == QLatin1String("I") ? fecha(q.value(10)) : QString(),
                       inc == QLatin1String("I") ? fecha(q.value(11)) : QString()});
    }
    return writer.packet();
}

} // namespace cardo
