#include "appserver/core/request_reader.h"

#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace cardo {

RequestReader::RequestReader(const QJsonObject &request, QString operationName)
    : m_request(request)
    , m_operation(std::move(operationName))
{}

bool RequestReader::has(QLatin1String name) const
{
    return m_request.contains(name);
}

QJsonValue RequestReader::member(QLatin1String name) const
{
    const QJsonValue value = m_request.value(name);
    if (value.isUndefined()) {
        throw Error(QStringLiteral("A la solicitud de la operación %1 le falta el miembro \"%2\"")
                        .arg(m_operation, name));
    }
    return value;
}

void RequestReader::wrongKind(QLatin1String name, const QString &expected) const
{
    throw Error(QStringLiteral("El miembro \"%1\" de la solicitud de la operación %2 no es %3")
                    .arg(name, m_operation, expected));
}

void RequestReader::invalid(QLatin1String name, const QString &problem) const
{
    throw Error(QStringLiteral("El miembro \"%1\" de la solicitud de la operación %2 no es válido: %3")
                    .arg(name, m_operation, problem));
}

int RequestReader::integer(QLatin1String name) const
{
    const QJsonValue value = member(name);
    const QString expected = QStringLiteral("un número entero");
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) &&
            number >= double(std::numeric_limits<int>::min()) &&
            number <= double(std::numeric_limits<int>::max())) {
            return int(number);
        }
        wrongKind(name, expected);
    }
    if (!value.isString()) {
        wrongKind(name, expected);
    }
    const QString text = value.toString();
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    bool digits = i < text.size() && text.size() <= 11;
    for (; digits && i < text.size(); ++i) {
        digits = text[i] >= u'0' && text[i] <= u'9';
    }
    bool ok = false;
    const int number = digits ? text.toInt(&ok, 10) : 0;
    if (!ok) {
        wrongKind(name, expected);
    }
    return number;
}

QString RequestReader::text(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isString()) {
        wrongKind(name, QStringLiteral("un texto"));
    }
    return wireText(value);
}

bool RequestReader::boolean(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isBool()) {
        wrongKind(name, QStringLiteral("un valor lógico (true o false)"));
    }
    return value.toBool();
}

double RequestReader::number(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        wrongKind(name, QStringLiteral("un número"));
    }
    return value.toDouble();
}

DateTime RequestReader::date(QLatin1String name) const
{
    const QString value = text(name);
    try {
        return jsonToDate(value);
    } catch (const Error &error) {
        invalid(name, error.message());
    }
}

OleVariant RequestReader::variant(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isObject()) {
        wrongKind(name, QStringLiteral("una variante"));
    }
    try {
        return jsonToOleVariant(value);
    } catch (const Error &error) {
        invalid(name, error.message());
    }
}

OleVariant RequestReader::array(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isArray() && !value.isObject()) {
        wrongKind(name, QStringLiteral("un arreglo"));
    }
    OleVariant result;
    try {
        result = value.isArray() ? jsonToVarArray(value) : jsonToOleVariant(value);
    } catch (const Error &error) {
        invalid(name, error.message());
    }
    if (!result.isArray() || result.dimCount() != 1 || result.isByteArray()) {
        wrongKind(name, QStringLiteral("un arreglo de una dimensión"));
    }
    return result;
}

OleVariant RequestReader::matrix(QLatin1String name) const
{
    const QJsonValue value = member(name);
    if (!value.isArray()) {
        wrongKind(name, QStringLiteral("una matriz"));
    }
    try {
        return jsonToVarMatrix(value);
    } catch (const Error &error) {
        invalid(name, error.message());
    }
}

VelaParams RequestReader::parametros(QLatin1String name) const
{
    VelaParams p;
    const OleVariant valores = variant(name);
    if (!valores.isEmpty() && !valores.isNull()) {
        try {
            p.setVarValues(valores);
        } catch (const Error &e) {
            throw Error(QString::fromUtf8("%1: la lista de parámetros no es válida (%2)")
                            .arg(m_operation, e.message()));
        }
    }
    return p;
}

} // namespace cardo
