// Provisional implementation; replaced by the full pattern translator.
#include "foundation/date_format.h"

#include "foundation/error.h"

namespace cardo {

QString formatDateTime(const QString &, DateTime value, const FormatSettings &)
{
    return value.toQDateTime().toString(Qt::ISODate);
}

QString dateToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(fs.shortDateFormat, value, fs);
}

QString timeToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(fs.longTimeFormat, value, fs);
}

QString dateTimeToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(QString(), value, fs);
}

bool tryStrToDateTime(const QString &text, DateTime &value, const FormatSettings &)
{
    const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    value = DateTime::fromQDateTime(dt);
    return dt.isValid();
}

DateTime strToDateTime(const QString &text, const FormatSettings &fs)
{
    DateTime value;
    if (!tryStrToDateTime(text, value, fs)) {
        throw ConversionError(QStringLiteral("'%1' no es una fecha válida").arg(text));
    }
    return value;
}

} // namespace cardo
