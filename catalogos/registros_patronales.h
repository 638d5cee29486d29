#pragma once

#include <QDate>

#include <functional>

namespace cardo {

class DmCatalogos;

// The employer registrations (cdsRPatron, catalogue 20) with the history of their work-risk
// premium nested in each registration (cdsPRiesgo on the field "qryDetail"): a registration is
// written with its premium rows at once, on each post and each deletion; the server takes a
// deleted registration's premiums with it.
class RegistrosPatronales final
{
public:
    static constexpr const char *kRazonSocialVacia = "La razón social no puede quedar vacía";

    // The day a new premium row is dated (the machine's date by default).
    static void setHoy(DmCatalogos &dm, std::function<QDate()> hoy);
    static QDate hoy(DmCatalogos &dm);
};

} // namespace cardo
