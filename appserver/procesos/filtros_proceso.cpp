/*
 * Turns the text parameters of a process request (employee range, conditions, event codes, order)
 * into checked values and a parameterised SQL condition on the employee table. Each text must
 * match a fixed grammar or a known column, and anything else ends in an Error that names the
 * operation and the parameter. A table definition, such as the one empleados builds, comes first,
 * because condicion and leeOrden check column names against it. condicion then joins the range
 * with the two free filters, while revisa runs the same parsing only for its exceptions. The
 * methods share no state beyond regular expressions built once.
 */
#include "appserver/procesos/filtros_proceso.h"

#include "appserver/core/sql_dialect.h"

#include "foundation/error.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace cardo {

namespace {

// A missing parameter and a blank one both come back as empty text, which the readers below take
// as "no restriction" rather than as an error.
QString filtrosProcesoTexto(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QString::fromLatin1(nombre));
    return i < 0 ? QString() : parametros.at(i).value.toString().trimmed();
}

// Builds the error without throwing it, so each caller writes the throw itself and the end of its
// path stays visible.
Error filtrosProcesoRechazo(const QString &operacion, const char *parametro)
{
    return Error(
        QString::fromUtf8("%1: el parámetro \"%2\" no es válido").arg(operacion, QLatin1String(parametro)));
}

// Each part gets its own parentheses so that an OR inside it cannot escape the AND: "a" joined
// with "b OR c" gives "(a) AND (b OR c)".
void filtrosProcesoUne(SqlCondition &total, const SqlCondition &parte)
{
    if (parte.isEmpty()) {
        return;
    }
    total.sql += (total.sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + parte.sql +
                 QLatin1Char(')');
    // Values are appended in the same order as the text, since the "?" marks are matched to them
    // by position.
    total.values += parte.values;
}

// toInt also fails on overflow, so a number too large for an int is refused rather than wrapped.
// The error names RangoLista, so this helper suits only that parameter.
int filtrosProcesoEntero(const QString &texto, const QString &operacion)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n < 0) {
        throw filtrosProcesoRechazo(operacion, "RangoLista");
    }
    return n;
}

} // namespace

TableDef FiltrosProceso::empleados(const QSqlDatabase &db)
{
    TableDef t;
    t.name = QStringLiteral("EMPLEADO");
    t.key = QStringList{QStringLiteral("CB_CODIGO")};
    // An invalid connection gives an empty record, which leads to the fixed column list further
    // down.
    const QSqlRecord registro =
        db.isValid() ? SqlDialect::record(db, QStringLiteral("EMPLEADO")) : QSqlRecord();
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField campo = registro.field(i);
        // Types not listed in the switch stay String.
        FieldType tipo = FieldType::String;
        switch (campo.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            tipo = FieldType::Integer;
            break;
        case QMetaType::Double:
            tipo = FieldType::Float;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            tipo = FieldType::Date;
            break;
        default:
            break;
        }
        // Names are stored in upper case because leeOrden upper-cases the requested name and then
        // compares exactly.
        t.columns.push_back(
            TableColumn::of(campo.name().toUpper(), tipo, tipo == FieldType::String ? 255 : 0));
    }
    // With no columns read, leeOrden would refuse every name, so a short list stands in, all typed
    // as String.
    if (t.columns.empty()) {
        for (const char *nombre :
             {"CB_CODIGO", "CB_ACTIVO", "CB_NIVEL0", "CB_NOMINA", "CB_PATRON", "CB_SALARIO"}) {
            t.columns.push_back(TableColumn::of(QLatin1String(nombre), FieldType::String, 255));
        }
    }
    return t;
}

FiltrosProceso::Rango FiltrosProceso::leeRango(const QString &texto, const QString &operacion)
{
    Rango rango;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return rango;
    }
    // The optional prefix is a non-capturing group, so adding it to a pattern does not shift the
    // capture numbers used below.
    static const QString llave = QStringLiteral("(?:@TABLA\\.|COLABORA\\.|NOMINA\\.)?CB_CODIGO");
    // Nine digits at most keeps the value within an int, whose limit is 2147483647.
    static const QRegularExpression mitad(
        QStringLiteral("^\\(\\s*%1\\s*(>=|<=)\\s*(\\d{1,9})\\s*\\)$").arg(llave),
        QRegularExpression::CaseInsensitiveOption);
    // Accepts only the lower bound first: "(CB_CODIGO >= 10) AND (CB_CODIGO <= 20)" gives desde 10
    // and hasta 20.
    static const QRegularExpression ambas(
        QStringLiteral(
            "^\\(\\s*%1\\s*>=\\s*(\\d{1,9})\\s*\\)\\s+AND\\s+\\(\\s*%1\\s*<=\\s*(\\d{1,9})\\s*\\)$")
            .arg(llave),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lista(
        QStringLiteral("^\\(\\s*%1\\s+IN\\s*\\(\\s*([0-9][0-9, ]*)\\)\\s*\\)$").arg(llave),
        QRegularExpression::CaseInsensitiveOption);
    // The chosen employees of a stamping run: lists of at most a thousand numbers joined by OR,
    // the whole in parentheses.
    static const QString trozo = QStringLiteral("%1\\s+IN\\s*\\(\\s*[0-9][0-9, ]*\\)").arg(llave);
    static const QRegularExpression listas(QStringLiteral("^\\(\\s*%1(?:\\s+OR\\s+%1)*\\s*\\)$").arg(trozo),
                                           QRegularExpression::CaseInsensitiveOption);
    // Finds only parentheses that open on a digit, so the outer pair around the whole text is
    // passed over. "(CB_CODIGO IN (1,2) OR CB_CODIGO IN (3))" yields "1,2" and "3", and numeros
    // ends as 1, 2, 3.
    static const QRegularExpression numerosTrozo(QStringLiteral("\\(\\s*([0-9][0-9, ]*)\\)"));
    if (const QRegularExpressionMatch m = ambas.match(t); m.hasMatch()) {
        rango.desde = filtrosProcesoEntero(m.captured(1), operacion);
        rango.hasta = filtrosProcesoEntero(m.captured(2), operacion);
        return rango;
    }
    if (const QRegularExpressionMatch m = mitad.match(t); m.hasMatch()) {
        const int n = filtrosProcesoEntero(m.captured(2), operacion);
        (m.captured(1) == QLatin1String(">=") ? rango.desde : rango.hasta) = n;
        return rango;
    }
    QStringList trozos;
    if (const QRegularExpressionMatch m = lista.match(t); m.hasMatch()) {
        trozos << m.captured(1);
    } else if (listas.match(t).hasMatch()) {
        for (auto it = numerosTrozo.globalMatch(t); it.hasNext();) {
            trozos << it.next().captured(1);
        }
    }
    if (!trozos.isEmpty()) {
        rango.lista = true;
        static const QRegularExpression separador(QStringLiteral("[,\\s]+"));
        for (const QString &texto : trozos) {
            const QStringList partes = texto.split(separador, Qt::SkipEmptyParts);
            if (partes.isEmpty()) {
                throw filtrosProcesoRechazo(operacion, "RangoLista");
            }
            for (const QString &parte : partes) {
                // The list patterns do not limit the digits of a number, so the nine-digit limit
                // of the bounds is applied here.
                if (parte.size() > 9) {
                    throw filtrosProcesoRechazo(operacion, "RangoLista");
                }
                rango.numeros.push_back(filtrosProcesoEntero(parte, operacion));
            }
        }
        return rango;
    }
    throw filtrosProcesoRechazo(operacion, "RangoLista");
}

// Returns the codes without their quotes: "'A1', 'B2'" gives A1 and B2. Splitting on commas is
// enough because a code cannot contain one, and an empty item, as after a trailing comma, is
// refused.
QStringList FiltrosProceso::leeEventos(const QString &texto, const QString &operacion)
{
    QStringList codigos;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return codigos;
    }
    static const QRegularExpression codigo(QStringLiteral("^'([A-Za-z0-9_\\-]{1,6})'$"));
    for (const QString &parte : t.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = codigo.match(parte.trimmed());
        if (!m.hasMatch()) {
            throw filtrosProcesoRechazo(operacion, "ListaEventos");
        }
        codigos << m.captured(1);
    }
    return codigos;
}

SqlCondition FiltrosProceso::condicion(const VelaParams &parametros, const QString &operacion,
                                       const TableDef &tabla)
{
    SqlCondition total;
    const Rango rango = leeRango(filtrosProcesoTexto(parametros, "RangoLista"), operacion);
    SqlCondition delRango;
    if (rango.lista) {
        QStringList marcas;
        // One mark and one value per number, so the numbers travel as bound values and never as
        // SQL text.
        for (const int n : rango.numeros) {
            marcas << QStringLiteral("?");
            delRango.values << n;
        }
        delRango.sql = QStringLiteral("CB_CODIGO IN (%1)").arg(marcas.join(u','));
    } else {
        QStringList partes;
        if (rango.desde > 0) {
            partes << QStringLiteral("CB_CODIGO >= ?");
            delRango.values << rango.desde;
        }
        if (rango.hasta > 0) {
            partes << QStringLiteral("CB_CODIGO <= ?");
            delRango.values << rango.hasta;
        }
        delRango.sql = partes.join(QStringLiteral(" AND "));
    }
    filtrosProcesoUne(total, delRango);
    for (const char *nombre : {"Condicion", "Filtro"}) {
        QString texto = filtrosProcesoTexto(parametros, nombre);
        // Prefixes are removed before parsing so that the filter names bare columns, as the table
        // definition does.
        texto.replace(QStringLiteral("@TABLA."), QString(), Qt::CaseInsensitive);
        texto.replace(QStringLiteral("COLABORA."), QString(), Qt::CaseInsensitive);
        try {
            filtrosProcesoUne(total, SqlFilter::parse(texto, tabla, operacion));
        } catch (const Error &error) {
            // The parser's error is wrapped to say which of the two filters failed. All three
            // texts go into a single arg call, so a "%1" inside the parser's message is not
            // substituted again.
            throw Error(QString::fromUtf8("%1: el parámetro \"%2\" no es válido: %3")
                            .arg(operacion, QLatin1String(nombre), error.message()));
        }
    }
    return total;
}

// Gives terms for an ORDER BY, built from the upper-cased column name and not from the raw text:
// "colabora.cb_nomina desc, CB_CODIGO asc" becomes "CB_NOMINA DESC" and "CB_CODIGO". ASC is
// dropped because it is the SQL default.
QStringList FiltrosProceso::leeOrden(const QString &texto, const QString &operacion, const TableDef &tabla)
{
    QStringList orden;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return orden;
    }
    static const QRegularExpression columna(
        QStringLiteral(
            "^(?:@TABLA\\.|COLABORA\\.|NOMINA\\.)?([A-Za-z_][A-Za-z0-9_]{0,30})(?:\\s+(ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &parte : t.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = columna.match(parte.trimmed());
        if (!m.hasMatch()) {
            throw filtrosProcesoRechazo(operacion, "Orden");
        }
        const QString nombre = m.captured(1).toUpper();
        // The pattern only proves that the name is well formed; this lookup ties it to a column of
        // the table.
        const bool conocida = std::any_of(tabla.columns.begin(), tabla.columns.end(),
                                          [&nombre](const TableColumn &c) { return c.name == nombre; });
        if (!conocida) {
            throw filtrosProcesoRechazo(operacion, "Orden");
        }
        orden << (m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                      ? nombre + QStringLiteral(" DESC")
                      : nombre);
    }
    return orden;
}

// Results are discarded: returning normally means that the range, both filters and the event list
// can be read. Orden is not covered here, and leeOrden checks it when called.
void FiltrosProceso::revisa(const VelaParams &parametros, const QString &operacion, const TableDef &tabla)
{
    condicion(parametros, operacion, tabla);
    leeEventos(filtrosProcesoTexto(parametros, "ListaEventos"), operacion);
}

} // namespace cardo
