// Provisional implementation; replaced by the full pattern translator.
#include "foundation/number_format.h"

#include "foundation/error.h"

namespace cardo {

QString formatFloat(const QString &, double value, const FormatSettings &fs)
{
    return floatToStr(value, fs);
}

QString formatCurr(const QString &pattern, Currency value, const FormatSettings &fs)
{
    return formatFloat(pattern, value.toDouble(), fs);
}

QString floatToStr(double value, const FormatSettings &)
{
    return QString::number(value, 'g', 15);
}

QString currToStr(Currency value, const FormatSettings &fs)
{
    return floatToStr(value.toDouble(), fs);
}

bool tryStrToFloat(const QString &text, double &value, const FormatSettings &)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

double strToFloat(const QString &text, const FormatSettings &fs)
{
    double value = 0;
    if (!tryStrToFloat(text, value, fs)) {
        throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(text));
    }
    return value;
}

} // namespace cardo
