#pragma once

// The value of a field as a stamping request's attribute carries it, written straight (display
// text when it differs, number and date formats, yes/no as S/N, the ANSI code page, no double
// quotes): what the references of the request benchmarks write with QXmlStreamWriter.
#include "foundation/code_page.h"
#include "foundation/date_time.h"
#include "foundation/field.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace cardo {

inline QString benchValorXml(const Field &f, QByteArray &bytes)
{
    QString valor;
    const QString display = f.displayText();
    const QString texto = f.asString();
    if (display != texto) {
        valor = display;
    } else {
        switch (f.dataType()) {
        case FieldType::Integer:
            valor = QString::number(f.isNull() ? 0 : f.asInteger());
            break;
        case FieldType::Float:
            valor = QString::number(f.isNull() ? 0.0 : f.asFloat(), 'f', 2);
            break;
        case FieldType::Date:
            valor = f.asDateTime().days() > 0
                        ? f.asDateTime().toQDate().toString(QStringLiteral("yyyy-MM-dd"))
                        : QString();
            break;
        case FieldType::Boolean:
            valor = f.asBoolean() ? QStringLiteral("S") : QStringLiteral("N");
            break;
        default:
            valor = texto;
            break;
        }
    }
    bytes.clear();
    if (appendCodePage(valor, CodePage::Windows1252, bytes) >= 0) {
        valor = decodeCodePage(encodeCodePage(valor, CodePage::Windows1252), CodePage::Windows1252);
    }
    valor.remove(QLatin1Char('"'));
    return valor;
}

} // namespace cardo
