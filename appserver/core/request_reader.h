#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

namespace cardo {

// Typed reading of the members of a request, in the forms the client writes them. A member
// that is missing or not of its form raises an Error that names the member and the operation;
// nothing in a request is trusted to be what it claims until it is read through here.
class RequestReader final
{
public:
    RequestReader(const QJsonObject &request, QString operationName);

    bool has(QLatin1String name) const;

    // A JSON string of decimal digits with an optional minus sign (a JSON number without a
    // fraction is taken too), within 32 bits.
    int integer(QLatin1String name) const;
    QString text(QLatin1String name) const;
    // JSON true or false.
    bool boolean(QLatin1String name) const;
    // A finite JSON number.
    double number(QLatin1String name) const;
    // The date text: empty for the zero date, otherwise ISO 8601.
    DateTime date(QLatin1String name) const;
    // The variant object {"Content", "tipo"}, written in either mode.
    OleVariant variant(QLatin1String name) const;
    // A one-dimensional array given as the bare variant-array form or as a variant object
    // that holds one; Empty and Null are refused.
    OleVariant array(QLatin1String name) const;
    // The bare matrix form.
    OleVariant matrix(QLatin1String name) const;
    // The parameter list (a VelaParams' values) of the member; an Empty or Null value gives the
    // empty list, anything that is not a list is refused naming the operation.
    VelaParams parametros(QLatin1String name = QLatin1String("Parametros")) const;

    const QString &operationName() const { return m_operation; }

private:
    QJsonValue member(QLatin1String name) const;
    [[noreturn]] void wrongKind(QLatin1String name, const QString &expected) const;
    [[noreturn]] void invalid(QLatin1String name, const QString &problem) const;

    const QJsonObject &m_request;
    const QString m_operation;
};

} // namespace cardo
