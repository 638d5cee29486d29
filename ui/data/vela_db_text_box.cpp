/*
 * Shows a field as formatted text and follows the link's data changes. Only onDataChange is
 * connected, so there is neither a type check nor a way back to the field. textoCampo builds the
 * text and may throw, while muestraCampo puts it in the box and turns an Error into an empty text.
 * Changing a format or the handler goes through muestraCampo too, so the box is refreshed at once.
 */
#include "ui/data/vela_db_text_box.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_text.h"
#include "foundation/money.h"
#include "ui/data/bound_control_support.h"

namespace cardo {

VelaDBTextBox::VelaDBTextBox(QWidget *parent)
    : VelaTextBox(parent)
    , m_formatFloat(QStringLiteral("%14.2n"))
    , m_formatCurrency(QStringLiteral("%m"))
{
    m_link.onDataChange = [this] { muestraCampo(); };
}

void VelaDBTextBox::setFormatFloat(const QString &format)
{
    if (format != m_formatFloat) {
        m_formatFloat = format;
        // A format that raises an Error leaves the box empty; the error does not reach the caller
        // of the setter.
        muestraCampo();
    }
}

void VelaDBTextBox::setFormatCurrency(const QString &format)
{
    if (format != m_formatCurrency) {
        m_formatCurrency = format;
        muestraCampo();
    }
}

void VelaDBTextBox::setOnGetText(GetTextHandler handler)
{
    m_onGetText = std::move(handler);
    muestraCampo();
}

// The field's own get-text handler, when set, replaces the formatting by type. The box's handler
// runs last in both cases, so it receives the finished text, also for a null field, and has the
// final word.
QString VelaDBTextBox::textoCampo() const
{
    const Field *f = m_link.field();
    if (f == nullptr) {
        return QString();
    }
    QString texto;
    if (const_cast<Field *>(f)->events().onGetText) {
        texto = f->displayText();
    } else {
        switch (f->dataType()) {
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::FixedChar:
        case FieldType::FixedWideChar:
            texto = f->asString();
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::LargeInt:
            // A null integer shows as blank, so it can be told from a stored 0.
            texto = f->isNull() ? QString() : QString::number(f->asLargeInt());
            break;
        case FieldType::Boolean:
            texto = boolAStrSN(f->asBoolean());
            break;
        case FieldType::Float:
        case FieldType::BCD:
        case FieldType::FMTBcd:
            // The initial format gives two decimals and pads the text to at least 14 characters.
            texto = format(m_formatFloat, {f->asFloat()});
            break;
        case FieldType::Currency:
            texto = format(m_formatCurrency, {f->asCurrency()});
            break;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            // The flag chooses the date form; DateTime and TimeStamp take it as well as Date, and
            // only Time passes false.
            texto = fechaOHoraATexto(f->asDateTime(), true);
            break;
        case FieldType::Time:
            texto = fechaOHoraATexto(f->asDateTime(), false);
            break;
        default:
            // A type with no format shows a visible marker. The first two characters of the type's
            // name give way to "ft": in a box named "total", the name "ftBlob" gives "¿total?
            // ftBlob".
            texto = QStringLiteral("¿") + objectName() + QStringLiteral("? ft") +
                    nombreTipoCampo(f->dataType()).mid(2);
            break;
        }
    }
    if (m_onGetText) {
        m_onGetText(*f, texto, true);
    }
    return texto;
}

void VelaDBTextBox::muestraCampo()
{
    try {
        // Only Error is absorbed; an exception of an unrelated type leaves this method.
        setValue(textoCampo());
    } catch (const Error &) {
        // A value the box cannot format shows as nothing rather than stopping the data set.
        setValue(QString());
    }
}

} // namespace cardo
