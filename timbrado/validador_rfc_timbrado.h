#pragma once

#include "recursos/validador_rfc.h"

#include <QString>

namespace cardo {

class DmTimbrado;

// The payload of one RFC's check: the RFCS element with the code, escaped, each line ending in a
// line feed and a carriage return.
QString cargaRFCSencillo(const QString &rfc);

// The employee screens' RFC check through the stamping service, with the data module's legal
// entities, accounts and settings.
class RfcValidatorTimbrado final : public RfcValidator
{
public:
    explicit RfcValidatorTimbrado(DmTimbrado &dm);
    QString valida(const QString &rfc) override;

private:
    DmTimbrado &m_dm;
};

} // namespace cardo
