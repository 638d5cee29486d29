/*
 * Turns the text of a row filter into a tree of tests and runs that tree against single rows of a
 * column store. Parsing cuts the text into tokens, then a recursive descent parser builds the
 * nodes, looking up fields in the data set and converting literals to the storage of the field
 * they meet. Syntax errors, unknown fields and unfit literals therefore raise DataSetError at
 * parse time, not while rows are tested. Testing a row only reads the tree and the store, by the
 * column numbers taken during parsing, so the store must have the column layout the data set had
 * then.
 */
#include "foundation/filter_expression.h"

#include "foundation/cell_view.h"
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <QDate>

#include <cmath>
#include <cstring>
#include <vector>

namespace cardo {

// One test in the tree. Parents own their children through unique_ptr to this base, so the
// destructor has to be virtual.
struct FilterExpression::Node
{
    virtual ~Node() = default;
    virtual bool test(const ColumnStore &store, ColumnStore::Slot slot) const = 0;
};

namespace {

using FltNodePtr = std::unique_ptr<FilterExpression::Node>;
using FltSlot = ColumnStore::Slot;

enum class FltTok { End, Word, String, Number, LParen, RParen, Comma, Eq, Ne, Lt, Gt, Le, Ge };
enum class FltCmp { Eq, Ne, Lt, Gt, Le, Ge };

struct FltToken
{
    FltTok kind = FltTok::End;
    QString text;
    // Counted in UTF-16 units from the start of the filter text, for use in error messages.
    int pos = 0; // 1-based
};

[[noreturn]] void fltFail(const QString &what)
{
    throw DataSetError(QStringLiteral("Filtro inválido: %1").arg(what));
}

[[noreturn]] void fltExpected(const char *what, int pos)
{
    fltFail(QStringLiteral("se esperaba %1 en la posición %2").arg(QString::fromUtf8(what)).arg(pos));
}

// The result is never empty: it ends with an End token, even for an empty text. The parser counts
// on this to look at the current token, and one past a Word, without checking bounds.
std::vector<FltToken> fltTokenize(const QString &text)
{
    std::vector<FltToken> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Control characters such as tabs and line breaks separate tokens just as spaces do.
        if (c.unicode() <= 32) {
            ++i;
            continue;
        }
        FltToken t;
        t.pos = int(i) + 1;
        if (c == QLatin1Char('\'')) {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == QLatin1Char('\'')) {
                    // Two apostrophes in a row stand for one inside the text, so 'O''Hara' gives
                    // O'Hara. This has to be tested before the single apostrophe is taken as the
                    // end.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) {
                fltFail(QStringLiteral("falta cerrar el texto que empieza en la posición %1").arg(t.pos));
            }
            t.kind = FltTok::String;
            t.text = value;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && text[i + 1].isDigit())) {
            // A minus sign is part of the number only when a digit follows it directly: -5 is one
            // token, while "- 5" stops with the unexpected character error.
            const qsizetype start = i;
            ++i;
            while (i < n && text[i].isDigit()) {
                ++i;
            }
            // The point needs a digit after it. In "5." the number ends at 5 and the point fails
            // as an unexpected character on the next turn; ".5" fails the same way.
            if (i + 1 < n && text[i] == QLatin1Char('.') && text[i + 1].isDigit()) {
                ++i;
                while (i < n && text[i].isDigit()) {
                    ++i;
                }
            }
            t.kind = FltTok::Number;
            t.text = text.mid(start, i - start);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_'))) {
                ++i;
            }
            t.kind = FltTok::Word;
            t.text = text.mid(start, i - start);
        } else {
            // At the end of the text this is a null QChar, which equals neither '>' nor '=', so a
            // final '<' or '>' becomes a one-character operator.
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            ++i;
            switch (c.unicode()) {
            case '(':
                t.kind = FltTok::LParen;
                break;
            case ')':
                t.kind = FltTok::RParen;
                break;
            case ',':
                t.kind = FltTok::Comma;
                break;
            case '=':
                t.kind = FltTok::Eq;
                break;
            case '<':
                if (next == QLatin1Char('>')) {
                    t.kind = FltTok::Ne;
                    ++i;
                } else if (next == QLatin1Char('=')) {
                    t.kind = FltTok::Le;
                    ++i;
                } else {
                    t.kind = FltTok::Lt;
                }
                break;
            case '>':
                if (next == QLatin1Char('=')) {
                    t.kind = FltTok::Ge;
                    ++i;
                } else {
                    t.kind = FltTok::Gt;
                }
                break;
            default:
                fltFail(QStringLiteral("carácter inesperado '%1' en la posición %2").arg(c).arg(t.pos));
            }
        }
        out.push_back(t);
    }
    FltToken end;
    // One past the last character, so a filter that stops too early is reported at the place where
    // more was expected.
    end.pos = int(n) + 1;
    out.push_back(end);
    return out;
}

// ---- values ---------------------------------------------------------------------------------

struct FltValue
{
    enum Type { Null, Number, Bool, Text } type = Null;
    double number = 0;
    bool boolean = false;
    QString text;
};

// Needs only == and < from the type; the other four operators are made from those two.
template <typename T> bool fltOrder(const T &a, const T &b, FltCmp op)
{
    switch (op) {
    case FltCmp::Eq:
        return a == b;
    case FltCmp::Ne:
        return !(a == b);
    case FltCmp::Lt:
        return a < b;
    case FltCmp::Gt:
        return b < a;
    case FltCmp::Le:
        return !(b < a);
    case FltCmp::Ge:
        return !(a < b);
    }
    return false;
}

// Applies an operator to a three-way comparison result: with c = -1, meaning a sorts before b, Lt
// gives -1 < 0, true, and Ge gives false.
bool fltOrderInt(int c, FltCmp op)
{
    return fltOrder(c, 0, op);
}

QString fltAsText(const FltValue &v)
{
    switch (v.type) {
    case FltValue::Number:
        return floatToStr(v.number);
    case FltValue::Bool:
        return v.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case FltValue::Text:
        return v.text;
    case FltValue::Null:
        break;
    }
    return QString();
}

// Compares values of possibly different types. Two texts compare as texts, a Boolean on either
// side makes it a comparison of truth values, and other pairs compare as numbers. Where a side
// can't be read as a number, both fall back to their text forms.
bool fltCompareValues(const FltValue &a, const FltValue &b, FltCmp op)
{
    // Null fails every operator, Ne included, so neither x = y nor x <> y accepts a row where one
    // side is null.
    if (a.type == FltValue::Null || b.type == FltValue::Null) {
        return false;
    }
    if (a.type == FltValue::Text && b.type == FltValue::Text) {
        return fltOrderInt(QString::compare(a.text, b.text, Qt::CaseSensitive), op);
    }
    auto asNumber = [](const FltValue &v, double &out) {
        switch (v.type) {
        case FltValue::Number:
            out = v.number;
            return true;
        case FltValue::Bool:
            out = v.boolean ? -1.0 : 0.0;
            return true;
        case FltValue::Text: {
            bool ok = false;
            out = v.text.trimmed().toDouble(&ok);
            return ok;
        }
        case FltValue::Null:
            break;
        }
        return false;
    };
    // Both sides are reduced to zero or not zero, so TRUE = 5 holds although TRUE itself converts
    // to -1. False sorts before true.
    if (a.type == FltValue::Bool || b.type == FltValue::Bool) {
        double x = 0;
        double y = 0;
        if (asNumber(a, x) && asNumber(b, y)) {
            return fltOrder(x != 0.0, y != 0.0, op);
        }
    } else {
        double x = 0;
        double y = 0;
        // The text '10' against the number 9 compares as 10 and 9, so it is greater; as texts "10"
        // would sort before "9".
        if (asNumber(a, x) && asNumber(b, y)) {
            return fltOrder(x, y, op);
        }
    }
    // Reached when a text is no number: 'abc' against 9 compares "abc" with "9", by case-sensitive
    // character order.
    return fltOrderInt(QString::compare(fltAsText(a), fltAsText(b), Qt::CaseSensitive), op);
}

// ---- operands -------------------------------------------------------------------------------

struct FltOperand
{
    enum Kind { FieldRef, Upper, Literal } kind = Literal;
    int pos = 0;
    // FieldRef
    int column = 0;
    FieldType type = FieldType::Unknown;
    // Read while the constants are made, for the field name in an error message; testing rows uses
    // column and type only.
    const Field *field = nullptr;
    // Upper
    std::unique_ptr<FltOperand> inner;
    // Literal
    FltValue literal;
    // Lets a number meet a text field as it was written: 007 is compared as "007", not as the "7"
    // its value would give.
    bool literalIsNumberText = false; // written as a number, kept for exact integers
    QString literalText;

    FltValue evaluate(const ColumnStore &store, FltSlot slot) const
    {
        switch (kind) {
        case Literal:
            return literal;
        case Upper: {
            FltValue v = inner->evaluate(store, slot);
            // Null passes through UPPER unchanged, so the comparison around it still sees a null
            // and fails; an empty text would compare like a real value.
            if (v.type == FltValue::Null) {
                return v;
            }
            FltValue out;
            out.type = FltValue::Text;
            out.text = fltAsText(v).toUpper();
            return out;
        }
        case FieldRef: {
            FltValue v;
            if (store.isNull(column, slot)) {
                return v;
            }
            const CellView cell(&store, slot, column, type);
            switch (store.kind(column)) {
            case StorageKind::Text:
            case StorageKind::Bytes:
                v.type = FltValue::Text;
                v.text = cell.asString();
                break;
            case StorageKind::Bool:
                v.type = FltValue::Bool;
                v.boolean = cell.asBoolean();
                break;
            // Integers, currency amounts and floating point columns all become a double here. A
            // field compared with a literal doesn't come this way; it goes through FltConstant and
            // the native storage.
            default:
                v.type = FltValue::Number;
                v.number = cell.asFloat();
                break;
            }
            return v;
        }
        }
        return FltValue();
    }

    // The text a LIKE tests: a field's own text, not a number's general form.
    bool likeText(const ColumnStore &store, FltSlot slot, QByteArray &out) const
    {
        if (kind == FieldRef) {
            if (store.isNull(column, slot)) {
                return false;
            }
            const CellView cell(&store, slot, column, type);
            out = cell.asString().toUtf8();
            return true;
        }
        const FltValue v = evaluate(store, slot);
        if (v.type == FltValue::Null) {
            return false;
        }
        out = fltAsText(v).toUtf8();
        return true;
    }
};

// A literal in the storage of the field it is compared with.
struct FltConstant
{
    bool isNull = false;
    bool useReal = false; // an integer field against a fractional number
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
    std::string bytes;
};

// Month comes first: '3/4/2024' is the fourth of March. The time of day is optional, with or
// without seconds. On failure days keeps its old value and the result is false.
bool fltParseUsDate(const QString &text, double &days)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"M/d/yyyy", "M/d/yyyy H:mm", "M/d/yyyy H:mm:ss"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            days = DateTime::fromQDateTime(dt).days();
            return true;
        }
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            days = DateTime::fromQDate(d).days();
            return true;
        }
    }
    return false;
}

[[noreturn]] void fltBadLiteral(const FltOperand &lit, const Field &field)
{
    fltFail(QStringLiteral("'%1' no es un valor para el campo '%2' (posición %3)")
                .arg(fltAsText(lit.literal), field.fieldName())
                .arg(lit.pos));
}

// Converts a literal once, at parse time, so that testing a row needs no parsing or type
// conversion of the literal. A literal that can't be converted fails the whole filter, even if the
// data set has no rows.
FltConstant fltConstantFor(const FltOperand &fieldOp, const FltOperand &lit)
{
    FltConstant c;
    const FltValue &v = lit.literal;
    const Field &field = *fieldOp.field;
    const FieldType type = fieldOp.type;
    const std::optional<StorageKind> kind = storageKindOf(type);
    // Reads the literal as a number. TRUE counts as -1, so an integer field equals TRUE only when
    // it holds -1. Texts must convert to a finite number.
    auto number = [&](double &out) {
        if (v.type == FltValue::Number) {
            out = v.number;
            return true;
        }
        if (v.type == FltValue::Bool) {
            out = v.boolean ? -1.0 : 0.0;
            return true;
        }
        double d = 0;
        if (tryStrToFloat(trimControls(v.text), d) && std::isfinite(d)) {
            out = d;
            return true;
        }
        return false;
    };
    switch (*kind) {
    case StorageKind::Int32:
    case StorageKind::Int64: {
        // Other 64-bit types are stored as the raw integer of a Currency, so the literal has to
        // take the same raw form; comparing its plain value with the stored integer would give
        // wrong matches.
        if (*kind == StorageKind::Int64 && type != FieldType::LargeInt) {
            double d = 0;
            Currency cur;
            if (!number(d) || !Currency::tryFromDouble(d, cur)) {
                fltBadLiteral(lit, field);
            }
            c.integer = cur.raw();
            break;
        }
        int small = 0;
        if (v.type == FltValue::Text && tryTextoAEntero(v.text, small)) {
            c.integer = small;
            break;
        }
        double d = 0;
        if (!number(d)) {
            fltBadLiteral(lit, field);
        }
        // 5.0 becomes the integer 5, but 2.5 stays real: cut down to 2 it would make qty = 2.5
        // accept a row holding 2. The bound keeps the cast within qint64, since converting a
        // larger double is undefined.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e18) {
            c.integer = qint64(d);
        } else {
            c.useReal = true;
            c.real = d;
        }
        break;
    }
    case StorageKind::Double:
        // A text against a date-time field must be a date in the month-first form. A number is
        // taken as it is and compared with the stored double directly.
        if (isDateTimeType(type) && v.type == FltValue::Text) {
            if (!fltParseUsDate(v.text, c.real)) {
                fltBadLiteral(lit, field);
            }
        } else if (!number(c.real)) {
            fltBadLiteral(lit, field);
        }
        break;
    case StorageKind::Bool:
        // Accepts TRUE and FALSE, the same words as a text in any case, and numbers, where
        // anything but zero is true. A text such as 'yes' is neither and fails the filter.
        if (v.type == FltValue::Bool) {
            c.boolean = v.boolean;
        } else if (v.type == FltValue::Text &&
                   (v.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                    v.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)) {
            c.boolean = v.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else {
            double d = 0;
            if (!number(d)) {
                fltBadLiteral(lit, field);
            }
            c.boolean = d != 0.0;
        }
        break;
    case StorageKind::Text: {
        // A number literal keeps its written form here, leading zeros included; other literals use
        // their general text form.
        const QString text =
            v.type == FltValue::Number && lit.literalIsNumberText ? lit.literalText : fltAsText(v);
        c.bytes = text.toStdString();
        break;
    }
    case StorageKind::Bytes:
        c.bytes = fltAsText(v).toLatin1().toStdString();
        break;
    }
    return c;
}

// Applies whichever operator op names, not only equality. The caller must have ruled out a null
// cell, since nothing here checks for one.
bool fltCellEquals(const ColumnStore &store, int column, FltSlot slot, const FltConstant &c, FltCmp op)
{
    switch (store.kind(column)) {
    case StorageKind::Int32:
        // A fractional literal is compared in double, so 3 > 2.5 holds; otherwise both sides are
        // 64-bit integers and the comparison is exact.
        return c.useReal ? fltOrder(double(store.int32At(column, slot)), c.real, op)
                         : fltOrder(qint64(store.int32At(column, slot)), c.integer, op);
    case StorageKind::Int64:
        return c.useReal ? fltOrder(double(store.int64At(column, slot)), c.real, op)
                         : fltOrder(qint64(store.int64At(column, slot)), c.integer, op);
    case StorageKind::Double:
        return fltOrder(store.doubleAt(column, slot), c.real, op);
    case StorageKind::Bool:
        return fltOrder(store.boolAt(column, slot), c.boolean, op);
    case StorageKind::Text:
    case StorageKind::Bytes: {
        // Texts compare byte by byte, so case matters and 'a' sorts after 'Z'. No QString is built
        // for the row.
        const std::string_view cell = store.bytesAt(column, slot);
        return fltOrderInt(cell.compare(std::string_view(c.bytes)), op);
    }
    }
    return false;
}

// ---- nodes ----------------------------------------------------------------------------------

struct FltConstNode final : FilterExpression::Node
{
    explicit FltConstNode(bool v)
        : value(v)
    {}
    bool test(const ColumnStore &, FltSlot) const override { return value; }
    bool value;
};

struct FltAndNode final : FilterExpression::Node
{
    FltAndNode(FltNodePtr l, FltNodePtr r)
        : left(std::move(l))
        , right(std::move(r))
    {}
    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        // The right side runs only if the left one accepts the row.
        return left->test(s, slot) && right->test(s, slot);
    }
    FltNodePtr left, right;
};

struct FltOrNode final : FilterExpression::Node
{
    FltOrNode(FltNodePtr l, FltNodePtr r)
        : left(std::move(l))
        , right(std::move(r))
    {}
    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        return left->test(s, slot) || right->test(s, slot);
    }
    FltNodePtr left, right;
};

struct FltNotNode final : FilterExpression::Node
{
    explicit FltNotNode(FltNodePtr i)
        : inner(std::move(i))
    {}
    // Plain negation, with no third state for null: x = 1 is false for a null x, so NOT x = 1
    // accepts that row, while x <> 1 and x NOT IN (1) reject it.
    bool test(const ColumnStore &s, FltSlot slot) const override { return !inner->test(s, slot); }
    FltNodePtr inner;
};

// The direct path for a field against a literal. The null check must come first, because
// fltCellEquals reads the cell without one.
struct FltFieldCompareNode final : FilterExpression::Node
{
    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        return !s.isNull(column, slot) && fltCellEquals(s, column, slot, constant, op);
    }
    int column = 0;
    FltCmp op = FltCmp::Eq;
    FltConstant constant;
};

// For pairs that have no constant prepared, such as two fields or an UPPER; both sides are
// evaluated again for each row.
struct FltGenericCompareNode final : FilterExpression::Node
{
    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        return fltCompareValues(a->evaluate(s, slot), b->evaluate(s, slot), op);
    }
    std::unique_ptr<FltOperand> a, b;
    FltCmp op = FltCmp::Eq;
};

// The byte length of a character, judged by its first byte alone. Malformed bytes may give a
// length past the end of the text, so callers limit the result to its size.
std::size_t fltUtf8Length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return 2;
}

// % matches any run, _ one character; literal bytes compare exactly. Backtracks only to the last
// %, so the time stays linear in practice and quadratic at worst.
bool fltLikeMatch(std::string_view s, std::string_view p)
{
    std::size_t si = 0;
    std::size_t pi = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starS = 0;
    while (si < s.size()) {
        // The wildcards are tested before the literal byte, so a '_' or '%' in the pattern keeps
        // its special meaning even when the text holds the same character. There is no way to
        // escape them.
        if (pi < p.size() && p[pi] == '_') {
            si = std::min(s.size(), si + fltUtf8Length(static_cast<unsigned char>(s[si])));
            ++pi;
        } else if (pi < p.size() && p[pi] == '%') {
            // Lets % match nothing at first and remembers this place. For "abcbd" LIKE 'a%bd', the
            // b at index 1 matches but c fails against d, so % grows until the b at index 3 fits.
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++si;
            ++pi;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            // % takes one more whole character, not one byte; otherwise a '_' after it could start
            // in the middle of a multi-byte character.
            starS = std::min(s.size(), starS + fltUtf8Length(static_cast<unsigned char>(s[starS])));
            si = starS;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be % signs, each matching an
    // empty run.
    while (pi < p.size() && p[pi] == '%') {
        ++pi;
    }
    return pi == p.size();
}

// Tests a text against a pattern. setPattern sorts the pattern once into one of the simple modes,
// which need only a comparison or a search, or into General for fltLikeMatch.
struct FltLikeNode final : FilterExpression::Node
{
    enum Mode { Exact, Prefix, Contains, General };

    // Without '_', 'ab' is Exact, 'ab%' is Prefix with "ab" and '%ab%' is Contains with "ab"; the
    // rest, such as '%ab', is General. A lone '%' becomes a Prefix with nothing before it and
    // accepts every text that isn't null.
    void setPattern(const QString &text)
    {
        pattern = text.toStdString();
        const std::string_view p(pattern);
        const bool hasOne = p.find('_') != std::string_view::npos;
        const std::size_t first = p.find('%');
        const std::size_t count = std::size_t(std::count(p.begin(), p.end(), '%'));
        if (hasOne) {
            mode = General;
        } else if (count == 0) {
            mode = Exact;
            fixed = pattern;
        } else if (count == 1 && first == p.size() - 1) {
            mode = Prefix;
            fixed = pattern.substr(0, first);
        } else if (count == 2 && first == 0 && p.back() == '%' && p.size() >= 2) {
            mode = Contains;
            fixed = pattern.substr(1, p.size() - 2);
        } else {
            mode = General;
        }
    }

    bool matches(std::string_view s) const
    {
        switch (mode) {
        case Exact:
            return s == std::string_view(fixed);
        case Prefix:
            // substr stops at the end of a shorter text, which then differs from the prefix
            // instead of throwing.
            return s.substr(0, fixed.size()) == std::string_view(fixed);
        case Contains:
            return s.find(std::string_view(fixed)) != std::string_view::npos;
        case General:
            return fltLikeMatch(s, pattern);
        }
        return false;
    }

    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        // A field with Text storage is matched on its stored bytes, without the conversion to
        // QString and back that likeText makes.
        if (directText) {
            if (s.isNull(operand->column, slot)) {
                return false;
            }
            // Comparing with negate turns the result round for NOT LIKE. Null returned before
            // this, so neither LIKE nor NOT LIKE accepts it.
            return matches(s.bytesAt(operand->column, slot)) != negate;
        }
        QByteArray text;
        if (!operand->likeText(s, slot, text)) {
            return false;
        }
        return matches(std::string_view(text.constData(), std::size_t(text.size()))) != negate;
    }

    std::unique_ptr<FltOperand> operand;
    bool directText = false;
    bool negate = false;
    Mode mode = General;
    std::string pattern;
    std::string fixed;
};

// Tests a value against a list. A field uses constants, already in its own storage; other operands
// are evaluated once for the row and compared with the literals by the general rules.
struct FltInNode final : FilterExpression::Node
{
    bool test(const ColumnStore &s, FltSlot slot) const override
    {
        if (fieldColumn >= 0) {
            if (s.isNull(fieldColumn, slot)) {
                return false;
            }
            for (const FltConstant &c : constants) {
                if (fltCellEquals(s, fieldColumn, slot, c, FltCmp::Eq)) {
                    return !negate;
                }
            }
            return negate;
        }
        const FltValue v = operand->evaluate(s, slot);
        if (v.type == FltValue::Null) {
            return false;
        }
        for (const FltOperand &lit : literals) {
            if (fltCompareValues(v, lit.literal, FltCmp::Eq)) {
                return !negate;
            }
        }
        return negate;
    }

    std::unique_ptr<FltOperand> operand;
    // -1 when the tested operand is not a plain field; operand and literals are used then.
    int fieldColumn = -1;
    std::vector<FltConstant> constants;
    std::vector<FltOperand> literals;
    bool negate = false;
};

// ---- parser ---------------------------------------------------------------------------------

class FltParser
{
public:
    FltParser(const QString &text, const ClientDataSet &dataSet)
        : m_tokens(fltTokenize(text))
        , m_dataSet(dataSet)
    {}

    FltNodePtr run()
    {
        FltNodePtr root = parseExpr();
        // A complete expression may still be followed by leftovers, as in a = 1 b = 2, which must
        // not be dropped silently.
        if (peek().kind != FltTok::End) {
            fltExpected("AND, OR o el final del filtro", peek().pos);
        }
        return root;
    }

private:
    const FltToken &peek() const { return m_tokens[m_at]; }
    const FltToken &take() { return m_tokens[m_at++]; }
    bool isWord(const char *keyword) const
    {
        return peek().kind == FltTok::Word &&
               peek().text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
    void expect(FltTok kind, const char *what)
    {
        if (peek().kind != kind) {
            fltExpected(what, peek().pos);
        }
        ++m_at;
    }

    FltNodePtr parseExpr()
    {
        FltNodePtr left = parseTerm();
        while (isWord("OR")) {
            ++m_at;
            left = std::make_unique<FltOrNode>(std::move(left), parseTerm());
        }
        return left;
    }

    FltNodePtr parseTerm()
    {
        FltNodePtr left = parseFactor();
        while (isWord("AND")) {
            ++m_at;
            left = std::make_unique<FltAndNode>(std::move(left), parseFactor());
        }
        return left;
    }

    FltNodePtr parseFactor()
    {
        // m_depth counts the parseFactor and parseOperand calls now open, so that deep nesting
        // ends in an error and not in a stack overflow. The predicate inside the parentheses takes
        // two levels itself, which leaves room for 198 nested pairs.
        if (++m_depth > 200) {
            fltFail(QStringLiteral("el filtro anida demasiados paréntesis (posición %1)").arg(peek().pos));
        }
        FltNodePtr out;
        if (isWord("NOT")) {
            ++m_at;
            // NOT takes just the next factor: NOT a = 1 AND b = 2 means (NOT a = 1) AND b = 2.
            out = std::make_unique<FltNotNode>(parseFactor());
        } else if (peek().kind == FltTok::LParen) {
            ++m_at;
            // An opening parenthesis here starts a whole expression, so (a) = 1 is rejected: the
            // parser wants an operator before the ')'.
            out = parseExpr();
            expect(FltTok::RParen, "')'");
        } else {
            out = parsePredicate();
        }
        --m_depth;
        return out;
    }

    std::unique_ptr<FltOperand> parseOperand()
    {
        if (++m_depth > 200) {
            fltFail(QStringLiteral("el filtro anida demasiados paréntesis (posición %1)").arg(peek().pos));
        }
        auto op = std::make_unique<FltOperand>();
        // The reference stays good while m_at moves on, because the token list isn't changed after
        // construction.
        const FltToken &t = peek();
        op->pos = t.pos;
        switch (t.kind) {
        case FltTok::String:
            ++m_at;
            op->literal.type = FltValue::Text;
            op->literal.text = t.text;
            break;
        case FltTok::Number: {
            ++m_at;
            op->literal.type = FltValue::Number;
            op->literal.number = t.text.toDouble();
            op->literalIsNumberText = true;
            op->literalText = t.text;
            break;
        }
        case FltTok::Word:
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                ++m_at;
                op->literal.type = FltValue::Bool;
                op->literal.boolean = t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            } else if (t.text.compare(QLatin1String("UPPER"), Qt::CaseInsensitive) == 0 &&
                       m_tokens[m_at + 1].kind == FltTok::LParen) {
                m_at += 2;
                op->kind = FltOperand::Upper;
                op->inner = parseOperand();
                expect(FltTok::RParen, "')'");
            } else {
                ++m_at;
                const Field *f = m_dataSet.findField(t.text);
                if (f == nullptr) {
                    fltFail(QStringLiteral("no existe el campo '%1' (posición %2)").arg(t.text).arg(t.pos));
                }
                // Only fields of kind Data go on, since the tests read the value from a store
                // column.
                if (f->fieldKind() != FieldKind::Data) {
                    fltFail(QStringLiteral("no se puede filtrar por el campo '%1' (posición %2)")
                                .arg(t.text)
                                .arg(t.pos));
                }
                op->kind = FltOperand::FieldRef;
                op->field = f;
                op->column = f->storeColumn();
                op->type = f->dataType();
            }
            break;
        default:
            fltExpected("un campo o un valor", t.pos);
        }
        --m_depth;
        return op;
    }

    // The operator to use once the sides are swapped: 5 < qty becomes qty > 5. Eq and Ne read the
    // same both ways.
    static FltCmp mirror(FltCmp op)
    {
        switch (op) {
        case FltCmp::Lt:
            return FltCmp::Gt;
        case FltCmp::Gt:
            return FltCmp::Lt;
        case FltCmp::Le:
            return FltCmp::Ge;
        case FltCmp::Ge:
            return FltCmp::Le;
        default:
            return op;
        }
    }

    FltNodePtr parsePredicate()
    {
        std::unique_ptr<FltOperand> left = parseOperand();
        bool negate = false;
        if (isWord("NOT")) {
            ++m_at;
            negate = true;
            // After an operand NOT may only introduce LIKE or IN; other comparisons are negated by
            // a NOT before the predicate.
            if (!isWord("LIKE") && !isWord("IN")) {
                fltExpected("LIKE o IN", peek().pos);
            }
        }
        if (isWord("LIKE")) {
            ++m_at;
            if (peek().kind != FltTok::String) {
                fltExpected("un texto entre apóstrofos", peek().pos);
            }
            auto node = std::make_unique<FltLikeNode>();
            node->setPattern(take().text);
            node->negate = negate;
            // Worked out before left is moved into the node, as left is null after that.
            node->directText =
                left->kind == FltOperand::FieldRef && storageKindOf(left->type) == StorageKind::Text;
            node->operand = std::move(left);
            return node;
        }
        if (isWord("IN")) {
            ++m_at;
            expect(FltTok::LParen, "'('");
            auto node = std::make_unique<FltInNode>();
            node->negate = negate;
            for (;;) {
                // At least one value is required: for IN () this call meets ')' and fails, and so
                // does a comma with nothing after it.
                std::unique_ptr<FltOperand> lit = parseOperand();
                if (lit->kind != FltOperand::Literal) {
                    fltExpected("un valor", lit->pos);
                }
                node->literals.push_back(std::move(*lit));
                if (peek().kind == FltTok::Comma) {
                    ++m_at;
                    continue;
                }
                expect(FltTok::RParen, "',' o ')'");
                break;
            }
            if (left->kind == FltOperand::FieldRef) {
                node->fieldColumn = left->column;
                // Each literal is converted for the field, so one unfit value in the list fails
                // the whole filter.
                for (const FltOperand &lit : node->literals) {
                    node->constants.push_back(fltConstantFor(*left, lit));
                }
            }
            node->operand = std::move(left);
            return node;
        }
        FltCmp op;
        switch (peek().kind) {
        case FltTok::Eq:
            op = FltCmp::Eq;
            break;
        case FltTok::Ne:
            op = FltCmp::Ne;
            break;
        case FltTok::Lt:
            op = FltCmp::Lt;
            break;
        case FltTok::Gt:
            op = FltCmp::Gt;
            break;
        case FltTok::Le:
            op = FltCmp::Le;
            break;
        case FltTok::Ge:
            op = FltCmp::Ge;
            break;
        default:
            // Doesn't return, so op is set whenever the code below runs.
            fltExpected("un operador de comparación, LIKE o IN", peek().pos);
        }
        ++m_at;
        std::unique_ptr<FltOperand> right = parseOperand();
        // Puts the field on the left so that a literal written first still gets the direct
        // comparison with a prepared constant.
        if (left->kind == FltOperand::Literal && right->kind == FltOperand::FieldRef) {
            std::swap(left, right);
            op = mirror(op);
        }
        if (left->kind == FltOperand::FieldRef && right->kind == FltOperand::Literal) {
            auto node = std::make_unique<FltFieldCompareNode>();
            node->column = left->column;
            node->op = op;
            node->constant = fltConstantFor(*left, *right);
            return node;
        }
        if (left->kind == FltOperand::Literal && right->kind == FltOperand::Literal) {
            return std::make_unique<FltConstNode>(fltCompareValues(left->literal, right->literal, op));
        }
        auto node = std::make_unique<FltGenericCompareNode>();
        node->a = std::move(left);
        node->b = std::move(right);
        node->op = op;
        return node;
    }

    std::vector<FltToken> m_tokens;
    // Index of the current token. It doesn't pass the End token, which no branch accepts as a
    // match.
    std::size_t m_at = 0;
    int m_depth = 0;
    const ClientDataSet &m_dataSet;
};

} // namespace

// The special members are defined here because destroying the tree needs the full definition of
// Node.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&) noexcept = default;

// Throws DataSetError if the text isn't a valid filter for this data set, in which case no partly
// built expression is returned.
FilterExpression FilterExpression::parse(const QString &text, const ClientDataSet &dataSet)
{
    FilterExpression out;
    // A blank text leaves the root null, which accepts uses as "no filter".
    if (trimControls(text).isEmpty()) {
        return out;
    }
    FltParser parser(text, dataSet);
    out.m_root = parser.run();
    return out;
}

bool FilterExpression::accepts(const ColumnStore &store, ColumnStore::Slot slot) const
{
    return m_root == nullptr || m_root->test(store, slot);
}

} // namespace cardo
