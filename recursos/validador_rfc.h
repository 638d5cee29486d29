#pragma once

#include <QString>

namespace cardo {

// The stamping service's check of an employee's RFC against the tax authority's list. The answer
// is empty when the RFC is registered, kSinConectividad when the service cannot be reached,
// kRSInvalido when the company has no registered taxpayer to ask with, kRFCInvalido when the RFC
// is not registered, or any other text of the service.
class RfcValidator
{
public:
    static constexpr char kSinConectividad[] = "No hay conectividad con el Sistema de Timbrado. ";
    static constexpr char kRSInvalido[] = "RSInvalido";
    static constexpr char kRFCInvalido[] = "RFCInvalido";

    virtual ~RfcValidator() = default;
    virtual QString valida(const QString &rfc) = 0;
};

// The check while this installation has no stamping service client: the service is never reached.
class RfcValidatorSinServicio final : public RfcValidator
{
public:
    QString valida(const QString &) override { return QString::fromLatin1(kSinConectividad); }
};

} // namespace cardo
