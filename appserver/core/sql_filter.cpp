/*
 * Turns a filter written in a small SQL-like language into a parenthesised SQL condition, the
 * values for its placeholders and the names of the columns it uses. SqlFilter::parse checks the
 * text's length and hands it to SqlfParser, which reads one token at a time and builds the SQL as
 * it recognises each construct. Columns are looked up in the TableDef and constants become bound
 * values, so constant text is never spliced into the statement. Any mistake throws an Error with
 * the position in the text. The two functions at the end strip accents and case, one in SQL and
 * the other in memory.
 */
#include "appserver/core/sql_filter.h"

#include "foundation/error.h"

#include <QDate>

#include <optional>
#include <utility>

namespace cardo {

namespace {

// Keywords have no kind of their own: AND, LIKE or NULL arrive as Name and are recognised by their
// text where the grammar expects them.
enum class SqlfTok { End, Name, Text, Number, Symbol };

struct SqlfToken
{
    SqlfTok kind = SqlfTok::End;
    QString text; // a name upper-cased, a text unquoted, a number or a symbol as written
    int position = 0;
};

// An operand as read: a column (possibly under UPPER or FOLD) or a constant.
struct SqlfOperand
{
    // -1 means that the operand is a constant, held in the last field; otherwise this is the index
    // in the table's columns. FOLD sets both flags below, so a test of upper covers both
    // functions.
    int column = -1;
    bool upper = false;
    bool fold = false;
    SqlfToken constant;
};

// The Spanish accented letters and the plain capital each one folds to.
constexpr std::pair<const char16_t *, char> kSqlfAcentos[] = {
    {u"á", 'A'}, {u"é", 'E'}, {u"í", 'I'}, {u"ó", 'O'}, {u"ú", 'U'}, {u"ü", 'U'}, {u"ñ", 'N'},
    {u"Á", 'A'}, {u"É", 'E'}, {u"Í", 'I'}, {u"Ó", 'O'}, {u"Ú", 'U'}, {u"Ü", 'U'}, {u"Ñ", 'N'},
};

// A recursive descent parser with one token of lookahead: m_token is the next token not yet
// consumed, and each method leaves it on the first token after its own construct. Values are
// appended in the order in which their placeholders appear in the SQL, which positional binding
// depends on. An instance parses its text once, since run() moves the results out.
class SqlfParser final
{
public:
    SqlfParser(const QString &text, const TableDef &table, const QString &operation)
        : m_text(text)
        , m_table(table)
        , m_operation(operation)
    {
        // Loads the first token, which run() expects to find; a bad first character therefore
        // throws from the constructor.
        advance();
    }

    SqlCondition run()
    {
        SqlCondition result;
        result.sql = QStringLiteral("(") + expr(0) + QStringLiteral(")");
        // expr() stops at the first token it cannot continue with. Without this check "A = 1 B =
        // 2" would be accepted as "A = 1" and the rest silently ignored.
        if (m_token.kind != SqlfTok::End) {
            fail(m_token.position, QStringLiteral("sobra texto"));
        }
        result.values = std::move(m_values);
        result.columns = std::move(m_columns);
        return result;
    }

private:
    [[noreturn]] void fail(int position, const QString &problem) const
    {
        throw Error(QStringLiteral("El filtro de %1 no es válido en la posición %2: %3")
                        .arg(m_operation)
                        .arg(position)
                        .arg(problem));
    }

    // Reads the next token into m_token and leaves m_pos just after it. At the end of the text the
    // token keeps the kind End, so calling this again there is harmless.
    void advance()
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text.at(m_pos).isSpace()) {
            ++m_pos;
        }
        m_token = SqlfToken();
        // Positions count from 1 for the error messages and are set before the end check, so an
        // error at the end of the text has one too.
        m_token.position = int(m_pos) + 1;
        if (m_pos >= n) {
            return;
        }
        const QChar c = m_text.at(m_pos);
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < n && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_')) {
                ++m_pos;
            }
            // TABLE.COLUMN, for the tables whose columns are declared under such names.
            if (m_pos + 1 < n && m_text.at(m_pos) == u'.' &&
                (m_text.at(m_pos + 1).isLetter() || m_text.at(m_pos + 1) == u'_')) {
                ++m_pos;
                while (m_pos < n && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_')) {
                    ++m_pos;
                }
            }
            m_token.kind = SqlfTok::Name;
            // Upper case lets keywords and column names be written in any case; quoted texts keep
            // theirs.
            m_token.text = m_text.mid(start, m_pos - start).toUpper();
            return;
        }
        if (c == u'\'') {
            QString value;
            ++m_pos;
            while (true) {
                if (m_pos >= n) {
                    fail(m_token.position, QStringLiteral("falta cerrar el texto"));
                }
                if (m_text.at(m_pos) == u'\'') {
                    // A doubled quote stands for one quote inside the text: 'O''Higgins' gives
                    // O'Higgins. A single one closes it.
                    if (m_pos + 1 < n && m_text.at(m_pos + 1) == u'\'') {
                        value.append(u'\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value.append(m_text.at(m_pos++));
            }
            m_token.kind = SqlfTok::Text;
            m_token.text = value;
            return;
        }
        // A minus belongs to a number only when a digit follows; there is no arithmetic. "-5.25"
        // is one token, while "5." gives the number 5 and then fails on the point, which no token
        // starts with.
        const bool minus = c == u'-' && m_pos + 1 < n && m_text.at(m_pos + 1).isDigit();
        if (c.isDigit() || minus) {
            const qsizetype start = m_pos;
            if (minus) {
                ++m_pos;
            }
            while (m_pos < n && m_text.at(m_pos).isDigit()) {
                ++m_pos;
            }
            if (m_pos + 1 < n && m_text.at(m_pos) == u'.' && m_text.at(m_pos + 1).isDigit()) {
                ++m_pos;
                while (m_pos < n && m_text.at(m_pos).isDigit()) {
                    ++m_pos;
                }
            }
            m_token.kind = SqlfTok::Number;
            m_token.text = m_text.mid(start, m_pos - start);
            return;
        }
        // Tried before the single characters, or "<=" would be read as "<" followed by "=".
        static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        for (const QString &s : twoChar) {
            if (QStringView(m_text).mid(m_pos).startsWith(s)) {
                m_token.kind = SqlfTok::Symbol;
                m_token.text = s;
                m_pos += 2;
                return;
            }
        }
        if (QStringLiteral("()=<>,").contains(c)) {
            m_token.kind = SqlfTok::Symbol;
            m_token.text = QString(c);
            ++m_pos;
            return;
        }
        fail(m_token.position, QStringLiteral("el carácter '%1' no se admite").arg(c));
    }

    bool isSymbol(const char *s) const
    {
        return m_token.kind == SqlfTok::Symbol && m_token.text == QLatin1String(s);
    }
    bool isKeyword(const char *s) const
    {
        return m_token.kind == SqlfTok::Name && m_token.text == QLatin1String(s);
    }
    void expectSymbol(const char *s)
    {
        if (!isSymbol(s)) {
            fail(m_token.position, QStringLiteral("se esperaba '%1'").arg(QLatin1String(s)));
        }
        advance();
    }

    // Bounds the recursion of expr() and factor(), so that a long run of parentheses or NOTs ends
    // in an error and does not exhaust the stack.
    void enter(int depth) const
    {
        if (depth > SqlFilter::kMaxDepth) {
            fail(m_token.position, QStringLiteral("demasiados niveles de paréntesis"));
        }
    }

    // OR binds loosest because its operands are whole terms: "A = 1 OR B = 2 AND C = 3" groups as
    // A = 1 OR (B = 2 AND C = 3). The text emitted keeps that order, and SQL's own precedence
    // groups it the same way. Chained ORs loop here and add no depth.
    QString expr(int depth)
    {
        enter(depth);
        QString sql = term(depth);
        while (isKeyword("OR")) {
            advance();
            sql += QStringLiteral(" OR ") + term(depth);
        }
        return sql;
    }

    QString term(int depth)
    {
        QString sql = factor(depth);
        while (isKeyword("AND")) {
            advance();
            sql += QStringLiteral(" AND ") + factor(depth);
        }
        return sql;
    }

    // NOT applies to the next factor alone, so "NOT A = 1 AND B = 2" negates just the first
    // comparison. The recursion accepts "NOT NOT" and counts each NOT as a level.
    QString factor(int depth)
    {
        if (isKeyword("NOT")) {
            advance();
            enter(depth + 1);
            return QStringLiteral("(NOT ") + factor(depth + 1) + QStringLiteral(")");
        }
        if (isSymbol("(")) {
            advance();
            const QString inner = expr(depth + 1);
            expectSymbol(")");
            return QStringLiteral("(") + inner + QStringLiteral(")");
        }
        return predicate();
    }

    SqlfOperand operand()
    {
        SqlfOperand result;
        if (m_token.kind == SqlfTok::Text || m_token.kind == SqlfTok::Number) {
            result.constant = m_token;
            advance();
            return result;
        }
        if (m_token.kind != SqlfTok::Name) {
            fail(m_token.position, QStringLiteral("se esperaba un campo o una constante"));
        }
        // Copied because advance() overwrites m_token, and the parenthesis after the name decides
        // whether it is a function or a column.
        const SqlfToken name = m_token;
        advance();
        if ((name.text == QLatin1String("UPPER") || name.text == QLatin1String("FOLD")) && isSymbol("(")) {
            advance();
            if (m_token.kind != SqlfTok::Name) {
                fail(m_token.position, QStringLiteral("se esperaba un campo"));
            }
            // This replaces the whole operand, so the flags must be set after it.
            result = columnOperand(m_token);
            result.upper = true;
            result.fold = name.text == QLatin1String("FOLD");
            advance();
            expectSymbol(")");
            return result;
        }
        return columnOperand(name);
    }

    // The gate for every name that reaches the SQL: it must be a column of the table and not a
    // word of the language, even if the table declares a column so named. A name accepted is also
    // recorded once, in order of first appearance, for the result's columns.
    SqlfOperand columnOperand(const SqlfToken &name) const
    {
        static const QStringList reserved = {
            QStringLiteral("AND"),  QStringLiteral("OR"),    QStringLiteral("NOT"),
            QStringLiteral("LIKE"), QStringLiteral("IN"),    QStringLiteral("IS"),
            QStringLiteral("NULL"), QStringLiteral("UPPER"), QStringLiteral("FOLD")};
        const int column = m_table.column(name.text);
        if (column < 0 || reserved.contains(name.text)) {
            fail(name.position, QStringLiteral("%1 no es un campo de %2").arg(name.text, m_table.name));
        }
        SqlfOperand result;
        result.column = column;
        const QString &nombre = m_table.columns[std::size_t(column)].name;
        if (!m_columns.contains(nombre)) {
            m_columns.append(nombre);
        }
        return result;
    }

    // Uses the column's source as the table defines it, which need not be the name written in the
    // filter.
    QString columnSql(const SqlfOperand &o) const
    {
        const QString source = m_table.sourceOf(m_table.columns[std::size_t(o.column)]);
        if (o.fold) {
            return sqlTextoPlano(source);
        }
        return o.upper ? QStringLiteral("UPPER(") + source + QStringLiteral(")") : source;
    }

    // Binds a constant as a value of the column's type and answers its placeholder.
    QString bind(const SqlfToken &constant, const SqlfOperand &against)
    {
        const TableColumn &c = m_table.columns[std::size_t(against.column)];
        QVariant value;
        // UPPER and FOLD yield text whatever the column's type, so the constant is then bound as
        // text. It is bound as written: the case or accents of the constant are not changed here.
        if (against.upper || isTextType(c.type)) {
            value = constant.text;
        } else if (isIntegerType(c.type)) {
            bool ok = false;
            // The token's kind is not looked at, so '12' in quotes serves an integer column as
            // well as 12 does; 1.5 is rejected.
            const qlonglong number = constant.text.toLongLong(&ok);
            if (!ok) {
                fail(constant.position,
                     QStringLiteral("%1 no es un entero para %2").arg(constant.text, c.name));
            }
            value = number;
        } else if (isNumericType(c.type)) {
            bool ok = false;
            const double number = constant.text.toDouble(&ok);
            if (!ok) {
                fail(constant.position,
                     QStringLiteral("%1 no es un número para %2").arg(constant.text, c.name));
            }
            value = number;
        } else if (isDateTimeType(c.type)) {
            // The ISO form is tried first, then month before day: '03/04/2024' is the 4th of
            // March. The date must be quoted, as unquoted digits are a Number token.
            QDate date = QDate::fromString(constant.text, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid()) {
                date = QDate::fromString(constant.text, QStringLiteral("MM/dd/yyyy"));
            }
            if (!date.isValid() || constant.kind != SqlfTok::Text) {
                fail(constant.position,
                     QStringLiteral("%1 no es una fecha para %2").arg(constant.text, c.name));
            }
            value = date;
        } else {
            fail(constant.position, QStringLiteral("el campo %1 no se puede comparar").arg(c.name));
        }
        m_values.append(value);
        return QStringLiteral("?");
    }

    // Reads one condition: a null test, LIKE, IN or a comparison. Each comes back in its own
    // parentheses, so that callers can join it with AND, OR or NOT without regrouping it.
    QString predicate()
    {
        const int start = m_token.position;
        const SqlfOperand left = operand();
        if (isKeyword("IS")) {
            advance();
            const bool negated = isKeyword("NOT");
            if (negated) {
                advance();
            }
            if (!isKeyword("NULL") || left.column < 0) {
                fail(m_token.position, QStringLiteral("se esperaba campo IS [NOT] NULL"));
            }
            advance();
            return QStringLiteral("(") + columnSql(left) +
                   (negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        }
        // A NOT after the operand belongs to LIKE or IN, unlike the leading NOT that factor()
        // handles. "EDAD NOT IN (1, 2)" on an integer column gives "(EDAD NOT IN (?, ?))" with the
        // values 1 and 2, if EDAD is also the column's source.
        bool negated = false;
        if (isKeyword("NOT")) {
            negated = true;
            advance();
            if (!isKeyword("LIKE") && !isKeyword("IN")) {
                fail(m_token.position, QStringLiteral("se esperaba LIKE o IN"));
            }
        }
        if (isKeyword("LIKE") || isKeyword("IN")) {
            const bool like = isKeyword("LIKE");
            if (left.column < 0) {
                fail(start, QStringLiteral("se esperaba un campo"));
            }
            advance();
            const QString not_ = negated ? QStringLiteral(" NOT") : QString();
            if (like) {
                if (m_token.kind != SqlfTok::Text) {
                    fail(m_token.position, QStringLiteral("se esperaba un texto"));
                }
                // The pattern is bound as text without passing through bind(), whatever the
                // column's type, so % and _ keep their meaning as wildcards.
                m_values.append(m_token.text);
                advance();
                return QStringLiteral("(") + columnSql(left) + not_ + QStringLiteral(" LIKE ?)");
            }
            expectSymbol("(");
            QStringList items;
            while (true) {
                // Checked before each item, so an empty list and a comma before the closing
                // parenthesis are both errors.
                if (m_token.kind != SqlfTok::Text && m_token.kind != SqlfTok::Number) {
                    fail(m_token.position, QStringLiteral("se esperaba una constante"));
                }
                items.append(bind(m_token, left));
                advance();
                if (!isSymbol(",")) {
                    break;
                }
                advance();
            }
            expectSymbol(")");
            return QStringLiteral("(") + columnSql(left) + not_ + QStringLiteral(" IN (") +
                   items.join(QStringLiteral(", ")) + QStringLiteral("))");
        }
        // Symbols are the operators plus the parentheses and the comma; ruling those three out
        // leaves =, <, >, <>, <= and >=, which SQL spells the same and can be copied as they are.
        if (m_token.kind != SqlfTok::Symbol || m_token.text == QLatin1String("(") ||
            m_token.text == QLatin1String(")") || m_token.text == QLatin1String(",")) {
            fail(m_token.position, QStringLiteral("se esperaba una comparación"));
        }
        const QString op = m_token.text;
        advance();
        const SqlfOperand right = operand();
        // A constant takes its type from the column on the other side, so at least one side must
        // be a column. This also means that at most one value is bound below, and the order of the
        // two binds cannot upset the placeholders.
        if (left.column < 0 && right.column < 0) {
            fail(start, QStringLiteral("una comparación debe nombrar un campo"));
        }
        QString leftSql = left.column >= 0 ? columnSql(left) : QString();
        QString rightSql = right.column >= 0 ? columnSql(right) : QString();
        if (left.column < 0) {
            leftSql = bind(left.constant, right);
        }
        if (right.column < 0) {
            rightSql = bind(right.constant, left);
        }
        return QStringLiteral("(") + leftSql + QStringLiteral(" ") + op + QStringLiteral(" ") + rightSql +
               QStringLiteral(")");
    }

    // References, not copies: the text, table and operation name must outlive the parser, as they
    // do in parse(), where it is a temporary.
    const QString &m_text;
    const TableDef &m_table;
    const QString &m_operation;
    qsizetype m_pos = 0;
    SqlfToken m_token;
    QVariantList m_values;
    // Mutable because columnOperand(), a const lookup, records the columns it accepts.
    mutable QStringList m_columns;
};

} // namespace

SqlCondition SqlFilter::parse(const QString &text, const TableDef &table, const QString &operationName)
{
    // A blank filter is not an error: the condition comes back default-constructed, without the
    // parentheses that run() would add, and the caller must expect that.
    if (text.trimmed().isEmpty()) {
        return {};
    }
    if (text.size() > kMaxLength) {
        throw Error(QStringLiteral("El filtro de %1 es demasiado largo").arg(operationName));
    }
    return SqlfParser(text, table, operationName).run();
}

// Wraps the expression in one REPLACE per listed letter and then in UPPER. The accents go first
// because SQLite's built-in UPPER changes ASCII letters only; that is why the list holds both
// cases of each letter.
QString sqlTextoPlano(const QString &expresion)
{
    QString sql = expresion;
    for (const auto &[acento, letra] : kSqlfAcentos) {
        // All three arguments go in one arg() call, so a "%2" inside the expression built so far
        // is not taken for a placeholder.
        sql = QStringLiteral("REPLACE(%1, '%2', '%3')")
                  .arg(sql, QString::fromUtf16(acento), QString(QLatin1Char(letra)));
    }
    return QStringLiteral("UPPER(") + sql + QLatin1Char(')');
}

// The in-memory counterpart of sqlTextoPlano(): decomposing splits "ñ" into "n" and a combining
// tilde, and dropping the marks leaves "n", so "Muñoz" gives "MUNOZ". It removes the accent of any
// letter that decomposes this way, so "à" becomes "A" here while the SQL form, limited to its
// list, keeps it.
QString textoPlano(const QString &texto)
{
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString plano;
    plano.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.category() != QChar::Mark_NonSpacing) {
            plano.append(c);
        }
    }
    return plano.toUpper();
}

} // namespace cardo
