/*
 * Checks and carries out the payroll processes that act on one period or define new ones:
 * numbering and renumbering receipts, creating periods, and posting or unposting a payroll, which
 * is handed on to CalculoNomina. Work goes in two steps that share no state, so each reads its
 * named parameters again: revisa throws on a refused run using the read-only connection, and
 * aplica then writes. The helpers for numbering and periods serve both steps through their
 * soloRevisa flag, so a check and its write follow the same code. Call revisa before aplica,
 * because the period status and confidentiality checks are made only in revisa.
 */
#include "appserver/nomina/procesos_periodo_nomina.h"

#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/server_storage.h"
#include "appserver/nomina/calculo_nomina.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"
#include "foundation/date_time.h"
#include "foundation/vela_params.h"
#include "server_api/procesos/tipos_calculo.h"

#include <QDate>
#include <QSqlQuery>

#include <QRegularExpression>
#include <QVariant>

namespace cardo {

namespace {

// Process numbers on which revisa and aplica branch. A number that neither of them names passes
// through both without effect.
constexpr int kPpnCalcula = 17;
constexpr int kPpnAfecta = 18;
constexpr int kPpnDesafecta = 22;
constexpr int kPpnLimpiaAcumulados = 23;
constexpr int kPpnRecalculaAcumulados = 38;
constexpr int kPpnFoliar = 31;
constexpr int kPpnDefinePeriodos = 32;
constexpr int kPpnReFoliar = 59;
// Tied to the payroll columns NO_FOLIO_1 to NO_FOLIO_5 and to the wording of the error in
// ppnSerie, so raising it means changing those too.
constexpr int kPpnMaximoFolios = 5;

// The columns a receipt series may sort by, each as the numbering reads it.
struct PpnCampoOrden
{
    // Compared after the client's text has been put in upper case, so a lower-case entry here
    // would never match.
    const char *campo;
    // Placed as it stands in the ORDER BY, so it must be a fixed SQL expression that uses the
    // aliases N (NOMINA) and E (EMPLEADO) of the query in ppnFoliar.
    const char *columna;
};
// The levels CB_NIVEL1 to CB_NIVEL9 are not listed because ppnOrden accepts them by pattern.
// PRETTYNAME wraps the second surname in COALESCE because joining text with NULL gives NULL in
// SQL, which would lose the whole name as a sort key.
constexpr PpnCampoOrden kPpnCamposOrden[] = {
    {"CB_CODIGO", "N.CB_CODIGO"},
    {"NO_NETO", "N.NO_NETO"},
    {"NO_PERCEPC", "N.NO_PERCEPC"},
    {"NO_DEDUCCI", "N.NO_DEDUCCI"},
    {"CB_APE_PAT", "E.CB_APE_PAT"},
    {"CB_APE_MAT", "E.CB_APE_MAT"},
    {"CB_NOMBRES", "E.CB_NOMBRES"},
    {"CB_NIVEL0", "E.CB_NIVEL0"},
    {"CB_PATRON", "E.CB_PATRON"},
    {"PRETTYNAME", "E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES"},
};

OleVariant ppnValor(const OleVariant &parametros, const char *nombre)
{
    // Parameters that are not an array leave this list unfilled, so the lookup ends in an empty
    // variant instead of an error.
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// The three values that together pick out one payroll period in PERIODO and NOMINA.
struct PpnPeriodo
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
};

PpnPeriodo ppnPeriodo(const OleVariant &parametros)
{
    return {ppnValor(parametros, "Year").toInt(), ppnValor(parametros, "Tipo").toInt(),
            ppnValor(parametros, "Numero").toInt()};
}

// The ORDER BY of a series' sort text ("CB_CODIGO,NO_NETO DESC "): only allow-listed columns.
QString ppnOrden(const QString &orden)
{
    // Builds the clause from the columns of the allow list and never from the client's own words,
    // since ORDER BY columns can't be bound as parameters. For example "CB_CODIGO,NOMINA.NO_NETO
    // desc" becomes "N.CB_CODIGO, N.NO_NETO DESC, N.CB_CODIGO".
    QStringList partes;
    for (const QString &item : orden.split(u',', Qt::SkipEmptyParts)) {
        QStringList palabras = item.simplified().split(u' ');
        const bool descendente =
            palabras.size() == 2 && palabras.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        // An item is one field, or a field followed by DESC in any case. "NO_NETO ASC" or three
        // words are refused.
        if (palabras.isEmpty() || palabras.size() > 2 || (palabras.size() == 2 && !descendente)) {
            throw Error(QString::fromUtf8("El ordenamiento del folio no es válido: %1").arg(item.left(40)));
        }
        // The series name their fields as the receipts' query does: "COLABORA.CB_NIVEL1", "NOMINA.NO_NETO".
        QString campo = palabras.front().toUpper();
        // The table name is only dropped, not checked against the field: the allow list alone
        // decides which table a column is read from.
        for (const char *tabla : {"COLABORA.", "EMPLEADO.", "NOMINA."}) {
            if (campo.startsWith(QLatin1String(tabla))) {
                campo = campo.mid(int(qstrlen(tabla)));
            }
        }
        QString columna;
        for (const PpnCampoOrden &c : kPpnCamposOrden) {
            if (campo == QLatin1String(c.campo)) {
                columna = QString::fromLatin1(c.columna);
            }
        }
        // One digit from 1 to 9 and nothing after it. The anchors matter because the matched text
        // itself goes into the SQL.
        static const QRegularExpression kNivel(QStringLiteral("^CB_NIVEL[1-9]$"));
        if (columna.isEmpty() && kNivel.match(campo).hasMatch()) {
            columna = QStringLiteral("E.") + campo;
        }
        if (columna.isEmpty()) {
            throw Error(QString::fromUtf8("El campo de ordenamiento no es válido: %1")
                            .arg(palabras.front().left(40)));
        }
        partes << columna + (descendente ? QStringLiteral(" DESC") : QString());
    }
    // The employee number closes every sort so that ties, such as two equal net amounts, are
    // numbered in the same order on each run. With an empty sort text it is the only key.
    partes << QStringLiteral("N.CB_CODIGO");
    return partes.join(QStringLiteral(", "));
}

// The series number of a numbering: 1 to 5, from an integer or its text.
int ppnSerie(const OleVariant &valor)
{
    // Stays true for values that are not text; only the text conversion can clear it. So " 3 "
    // gives 3, while "abc" is refused through ok and an empty value becomes 0 and is refused by
    // the range.
    bool ok = true;
    const VarType tipo = valor.basicType();
    const bool texto = tipo == varOleStr || tipo == varString || tipo == varUString;
    const int serie = texto ? valor.toString().trimmed().toInt(&ok) : (valor.isEmpty() ? 0 : valor.toInt());
    if (!ok || serie < 1 || serie > kPpnMaximoFolios) {
        throw Error(QString::fromUtf8("El Número De Folio Debe Estar Entre Uno Y Cinco"));
    }
    return serie;
}

// The column of a series' folio on the payroll (the series already checked to be 1 to 5).
QString ppnColumnaFolio(int serie)
{
    // The result is spliced into SQL as a column name, so the number must have come through
    // ppnSerie.
    return QStringLiteral("NO_FOLIO_%1").arg(serie);
}

// Gives the employees' payrolls of the period the folios from folio on, in their order; the next
// folio.
int ppnNumera(const QSqlDatabase &db, const PpnPeriodo &p, int serie, const QList<int> &empleados, int folio)
{
    const QString sentencia =
        QStringLiteral("UPDATE NOMINA SET %1 = ? WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND "
                       "CB_CODIGO = ?")
            .arg(ppnColumnaFolio(serie));
    // The order of the list decides the numbers: starting at 100, three employees get 100, 101 and
    // 102, and 103 is returned. An empty list returns folio unchanged.
    for (const int empleado : empleados) {
        sqlExec(db, sentencia, {folio++, p.year, p.tipo, p.numero, empleado});
    }
    return folio;
}

// soloRevisa: the checks and reads only, before the process is recorded.
void ppnFoliar(const QSqlDatabase &db, const OleVariant &parametros, const PpnPeriodo &p, bool soloRevisa)
{
    VelaParams leidos;
    leidos.setVarValues(parametros);
    const int serie = ppnSerie(ppnValor(parametros, "Folio"));
    // Zero is accepted as a first folio, but ppnReFoliar selects only folios above zero, so a
    // receipt numbered 0 is not picked up by a later renumbering.
    int folio = ppnValor(parametros, "FolioInicial").toInt();
    if (folio < 0) {
        throw Error(QString::fromUtf8("El Número Inicial De Folio Debe Ser Mayor O Igual A Cero"));
    }
    const QString orden = ppnOrden(ppnValor(parametros, "Orden").toString());
    // The binary search below needs this list in ascending order.
    const QList<int> permitidos = ListaVerificacion::empleados(db, leidos, QStringLiteral("FoliarRecibos"));
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = "
                               "N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_TIPO = ? AND N.PE_NUMERO = ? "
                               "ORDER BY ") +
                    orden,
                {p.year, p.tipo, p.numero});
    // The query sets the order and the list of chosen employees only filters it, so those left out
    // use up no number and leave no gap.
    QList<int> empleados;
    while (q.next()) {
        const int empleado = q.value(0).toInt();
        if (std::binary_search(permitidos.begin(), permitidos.end(), empleado)) {
            empleados.append(empleado);
        }
    }
    if (soloRevisa) {
        return;
    }
    const int inicial = folio;
    folio = ppnNumera(db, p, serie, empleados, folio);
    // Without employees, folio - 1 would fall below the first folio, so the series keeps its
    // recorded range. With 100 as the first folio and three receipts, the range stored is 100 to
    // 102.
    if (!empleados.isEmpty()) {
        sqlExec(db, QStringLiteral("UPDATE FOLIO_REC SET FL_INICIAL = ?, FL_FINAL = ? WHERE FL_CODIGO = ?"),
                {inicial, folio - 1, serie});
    }
}

void ppnReFoliar(const QSqlDatabase &db, const OleVariant &parametros, const PpnPeriodo &p, bool soloRevisa)
{
    const int serie = ppnSerie(ppnValor(parametros, "Folio"));
    if (soloRevisa) {
        return;
    }
    // Both ends are included. If the first is greater than the last, BETWEEN matches nothing and
    // no receipt changes.
    const int del = ppnValor(parametros, "RenumerarDel").toInt();
    const int al = ppnValor(parametros, "RenumerarAl").toInt();
    int folio = ppnValor(parametros, "FolioInicial").toInt();
    const QString columna = ppnColumnaFolio(serie);
    QSqlQuery q = sqlExec(db,
                          QStringLiteral("SELECT CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                         "PE_NUMERO = ? AND %1 BETWEEN ? AND ? AND %1 > 0 ORDER BY %1")
                              .arg(columna),
                          {p.year, p.tipo, p.numero, del, al});
    // The employees are read in full before any update, because the updates change the very column
    // that the query filters and sorts by. Folios 10, 12 and 15 renumbered from 100 become 100,
    // 101 and 102: the order is kept and the gaps close. The range in FOLIO_REC is not touched
    // here.
    QList<int> empleados;
    while (q.next()) {
        empleados.append(q.value(0).toInt());
    }
    ppnNumera(db, p, serie, empleados, folio);
}

// The start and end of period n of a classification from the start of period 1.
std::pair<QDate, QDate> ppnFechasPeriodo(int clasifi, const QDate &primero, int n)
{
    switch (clasifi) {
    case 3: { // quincenal: halves of the months
        // Two periods make a month, so integer division gives the months to move. With a first
        // period starting on 1 January, n = 4 moves one month and takes the second half: 16
        // February to the last day of that month.
        const QDate mes = primero.addMonths((n - 1) / 2);
        const bool segunda = ((n - 1) % 2 == 1) != (primero.day() > 15);
        const QDate inicio(mes.year(), mes.month(), segunda ? 16 : 1);
        const QDate fin =
            segunda ? QDate(mes.year(), mes.month(), mes.daysInMonth()) : QDate(mes.year(), mes.month(), 15);
        return {inicio, fin};
    }
    case 4: { // mensual
        const QDate inicio = primero.addMonths(n - 1);
        // The end is the day before the next start: a period starting on 1 February ends on the
        // last day of February, leap year or not.
        return {inicio, inicio.addMonths(1).addDays(-1)};
    }
    default: {
        // Classes 1 and 2 last 7 and 14 days and the remaining ones 10. With 7 days from 1
        // January, n = 3 runs from 15 to 21 January.
        const int dias = clasifi == 1 ? 7 : (clasifi == 2 ? 14 : 10);
        const QDate inicio = primero.addDays(qint64(dias) * (n - 1));
        return {inicio, inicio.addDays(dias - 1)};
    }
    }
}

int ppnPeriodosDelAnio(int clasifi)
{
    // Used only when the client gives 0 as the last period. The cases must agree with the lengths
    // in ppnFechasPeriodo, where the default is also the ten-day class.
    switch (clasifi) {
    case 1:
        return 52;
    case 2:
        return 26;
    case 3:
        return 24;
    case 4:
        return 12;
    default:
        return 36;
    }
}

QStringList ppnDefinePeriodos(const QSqlDatabase &db, const OleVariant &parametros, bool soloRevisa)
{
    const int year = ppnValor(parametros, "Year").toInt();
    const int tipo = ppnValor(parametros, "Tipo").toInt();
    const int inicial = ppnValor(parametros, "PeriodoInicial").toInt();
    int final = ppnValor(parametros, "PeriodoFinal").toInt();
    const int fondo = ppnValor(parametros, "Dias").toInt();
    const QDate primero = ppnValor(parametros, "Fecha").toDateTime().toQDate();
    const QVariant clase =
        sqlScalar(db, QStringLiteral("SELECT TP_CLAS FROM TPERIODO WHERE TP_TIPO = ?"), {tipo});
    // A type with no row, a null class or class 0 is refused here, so the code that works out
    // dates never sees them.
    if (!clase.isValid() || clase.isNull() || clase.toInt() == 0) {
        throw Error(QString::fromUtf8("El tipo de nómina es invalido."));
    }
    if (inicial < 1) {
        throw Error(QString::fromUtf8("El Periodo Inicial Tiene Que Ser Mayor o Igual a Uno"));
    }
    const int clasifi = clase.toInt();
    if (final == 0) {
        final = ppnPeriodosDelAnio(clasifi);
    }
    // The difference may reach 999, so one run covers at most 1000 periods. As inicial is already
    // known to be at least 1 and the order is tested first, the subtraction can't overflow.
    if (final < inicial || final - inicial > 999 || !primero.isValid() || year < 1900 || fondo < 0 ||
        fondo > 999) {
        throw Error(QString::fromUtf8("Los parámetros de los periodos no son válidos"));
    }
    QStringList avisos;
    if (soloRevisa) {
        return avisos;
    }
    for (int n = inicial; n <= final; ++n) {
        // Dates are counted from period 1 and not from the first period requested: with
        // PeriodoInicial 5, Fecha must still be the start of period 1.
        const auto [inicio, fin] = ppnFechasPeriodo(clasifi, primero, n);
        const QVariant existe =
            sqlScalar(db,
                      QStringLiteral(
                          "SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                      {year, tipo, n});
        // An existing period keeps its dates and status, so a run can be repeated to fill in
        // missing numbers; the notice tells the user which ones were left alone.
        if (existe.toInt() > 0) {
            avisos << QString::fromUtf8("El periodo %1 ya existe: se conservó").arg(n);
            continue;
        }
        // The payment date is the last day, and the month is that of the last day, so a week from
        // 29 January to 4 February counts as February. The attendance dates are the same range
        // moved back by fondo days. PE_DIAS counts both ends: the 1st to the 15th is 14 days
        // apart, hence 15.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_FEC_INI, PE_FEC_FIN, "
                    "PE_FEC_PAG, PE_ASI_INI, PE_ASI_FIN, PE_DIAS, PE_STATUS, PE_MES) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {year, tipo, n, QStringLiteral("Periodo %1").arg(n), inicio.toString(Qt::ISODate),
                 fin.toString(Qt::ISODate), fin.toString(Qt::ISODate),
                 inicio.addDays(-fondo).toString(Qt::ISODate), fin.addDays(-fondo).toString(Qt::ISODate),
                 int(inicio.daysTo(fin) + 1), fin.month()});
    }
    // Runs after the loop, even when all the periods already existed, and on the same connection,
    // so it belongs to the transaction opened by aplica.
    PeriodosHandlers::llenaAcumulados(db, year, tipo);
    return avisos;
}

// The company's confidentiality levels must reach the type's: a type that the company's users do not
// see gets no periods, whatever the client offered.
void ppnRevisaConfidencialidad(ServerStorage &storage, const QString &empresa, int tipo)
{
    // The company's levels come from the system database and the type's from the company's own
    // database, so they are compared here and not in one query.
    const QString niveles =
        sqlScalar(storage.sistema(), QStringLiteral("SELECT CM_NIVEL0 FROM COMPANY WHERE CM_CODIGO = ?"),
                  {empresa})
            .toString();
    QSqlQuery q =
        sqlExec(storage.empresaSoloLectura(empresa),
                QStringLiteral("SELECT TP_NIVEL0, TP_DESCRIP FROM TPERIODO WHERE TP_TIPO = ?"), {tipo});
    // A type without a row passes, which is why revisa runs ppnDefinePeriodos first: that call has
    // already refused an unknown type.
    if (q.next() && !listasSeIntersectan(niveles, q.value(0).toString())) {
        throw Error(QString::fromUtf8("No es posible definir periodos para el tipo de nómina: '%1' ")
                        .arg(q.value(1).toString()));
    }
}

} // namespace

void ProcesosPeriodoNomina::revisaTipoCalculo(const OleVariant &parametros,
                                              const std::function<bool(int)> &tieneBit)
{
    // A missing calculation type counts as type 0. The type is looked up before the right is asked
    // for, so an unknown number gets its own error and never reaches tieneBit.
    const OleVariant valor = ppnValor(parametros, "TipoCalculo");
    const TipoCalculoNomina *tipo = tipoCalculoNomina(valor.isEmpty() ? 0 : valor.toInt());
    if (tipo == nullptr) {
        throw Error(QString::fromUtf8("El tipo de cálculo no es válido"));
    }
    if (!tieneBit(tipo->bit)) {
        throw Error(QString::fromUtf8(kSinDerechoTipoCalculo).arg(QString::fromUtf8(tipo->texto)));
    }
}

QString ProcesosPeriodoNomina::textoRastreo(const OleVariant &parametros)
{
    const PpnPeriodo p = ppnPeriodo(parametros);
    // Line by line: a name or formula that holds "%1" must not take the next value.
    const QStringList lineas = {
        QString::fromUtf8("Rastreo del cálculo"),
        QStringLiteral("Empleado: ") + QString::number(ppnValor(parametros, "Empleado").toInt()) + u' ' +
            ppnValor(parametros, "Nombre").toString(),
        QStringLiteral("Concepto: ") + QString::number(ppnValor(parametros, "NumeroConcepto").toInt()) +
            u' ' + ppnValor(parametros, "DesConcepto").toString(),
        QStringLiteral("Periodo: %1 tipo %2 número %3").arg(p.year).arg(p.tipo).arg(p.numero),
        QString::fromUtf8("Fórmula: ") + ppnValor(parametros, "Formula").toString(),
        QString::fromUtf8("El servidor de pruebas registra el rastreo; no calcula la nómina."),
    };
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool ProcesosPeriodoNomina::condicionConceptosValida(const QString &condicion)
{
    // The condition must match from end to end. "(CO_NUMERO >= 10) AND (CO_NUMERO <= 50)" passes;
    // an OR, another column or any further text does not. Nine digits at most keep each number
    // within a 32-bit integer.
    static const QRegularExpression kRango(
        QStringLiteral(
            R"(^\s*\(\s*CO_NUMERO\s*(>=|<=)\s*\d{1,9}\s*\)(\s*AND\s*\(\s*CO_NUMERO\s*<=\s*\d{1,9}\s*\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // The list form, such as "(CO_NUMERO in (1, 2, 30))". It needs at least one number, so an
    // empty pair of brackets is refused.
    static const QRegularExpression kLista(
        QStringLiteral(R"(^\s*\(\s*CO_NUMERO\s+in\s*\(\s*\d{1,9}(\s*,\s*\d{1,9})*\s*\)\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // A blank condition is valid and means that no concept condition was given.
    return condicion.trimmed().isEmpty() || kRango.match(condicion).hasMatch() ||
           kLista.match(condicion).hasMatch();
}

void ProcesosPeriodoNomina::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                                   const OleVariant &parametros, const QString &operationName)
{
    // These two processes have only their concept condition checked here, and aplica does nothing
    // for them.
    if (proceso == kPpnLimpiaAcumulados || proceso == kPpnRecalculaAcumulados) {
        if (!condicionConceptosValida(ppnValor(parametros, "Conceptos").toString())) {
            throw Error(QStringLiteral("%1: la condición de conceptos no es un rango ni una lista de números "
                                       "enteros")
                            .arg(operationName));
        }
        return;
    }
    if (proceso == kPpnDefinePeriodos) {
        // The notices are dropped, as the checking pass returns before it looks for existing
        // periods.
        ppnDefinePeriodos(storage.empresaSoloLectura(empresa), parametros, true);
        ppnRevisaConfidencialidad(storage, empresa, ppnValor(parametros, "Tipo").toInt());
        return;
    }
    if (proceso == kPpnFoliar || proceso == kPpnReFoliar) {
        const PpnPeriodo p = ppnPeriodo(parametros);
        if (proceso == kPpnFoliar) {
            ppnFoliar(storage.empresaSoloLectura(empresa), parametros, p, true);
        } else {
            ppnReFoliar(storage.empresaSoloLectura(empresa), parametros, p, true);
        }
        return;
    }
    // Other processes have nothing to check here, and leaving now keeps them clear of the employee
    // and status checks below.
    if (proceso != kPpnCalcula && proceso != kPpnAfecta && proceso != kPpnDesafecta) {
        return;
    }
    // The employees that the run names must read.
    CalculoNomina::revisa(storage.empresaSoloLectura(empresa), parametros, operationName);
    // Unposting must leave before the status test, since a posted period is exactly what it works
    // on.
    if (proceso == kPpnDesafecta) {
        return;
    }
    const PpnPeriodo p = ppnPeriodo(parametros);
    const QVariant status = sqlScalar(
        storage.empresaSoloLectura(empresa),
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {p.year, p.tipo, p.numero});
    // Status 6 and above counts as posted and blocks both calculating and posting again. A period
    // with no row, or with a null status, is not refused by this test.
    if (status.isValid() && !status.isNull() && status.toInt() >= 6) {
        throw Error(proceso == kPpnCalcula ? QStringLiteral("La Nómina Ya Fué Afectada, No Se Puede Calcular")
                                           : QStringLiteral("La Nómina Ya Fué Afectada"));
    }
}

QStringList ProcesosPeriodoNomina::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                          const OleVariant &parametros)
{
    if (proceso == kPpnDefinePeriodos) {
        const QSqlDatabase db = storage.empresa(empresa);
        // Covers all the inserts and the accumulator step: if one of them throws, commit is not
        // reached.
        SqlTransaction transaction(db);
        const QStringList avisos = ppnDefinePeriodos(db, parametros, false);
        transaction.commit();
        return avisos;
    }
    if (proceso == kPpnAfecta || proceso == kPpnDesafecta) {
        // One call serves both directions, and the last argument tells them apart: true posts,
        // false unposts. No transaction is opened here around it.
        CalculoNomina::afecta(storage, empresa, parametros,
                              proceso == kPpnAfecta ? QStringLiteral("AfectarNomina")
                                                    : QStringLiteral("DesafectarNomina"),
                              proceso == kPpnAfecta);
        return {};
    }
    // The calculation marks its period in its own transaction (CalculoNomina).
    if (proceso != kPpnFoliar && proceso != kPpnReFoliar) {
        return {};
    }
    const PpnPeriodo p = ppnPeriodo(parametros);
    // Without a year or a number there is no period to number, so the run ends with nothing
    // written and no error.
    if (p.year == 0 || p.numero == 0) {
        return {};
    }
    const QSqlDatabase db = storage.empresa(empresa);
    // The folios of the employees and the range of the series are written together, so a failure
    // midway never reaches the commit with only some receipts numbered.
    SqlTransaction transaction(db);
    if (proceso == kPpnFoliar) {
        ppnFoliar(db, parametros, p, false);
    } else {
        ppnReFoliar(db, parametros, p, false);
    }
    transaction.commit();
    return {};
}

} // namespace cardo
