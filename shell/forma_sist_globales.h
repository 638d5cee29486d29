#pragma once

#include "ui/forms/base_consulta.h"

#include <functional>

namespace cardo {

class DataModules;
class SistGlobales;
class VelaLookupDataSet;

// The company's settings ("Globales de Empresa") as a screen of the main window: the settings
// screen over the company's global settings, with the system data (devices, self-service pages,
// additional fields) handed in, docked in a tab like every other screen.
class FormaSistGlobales final : public BaseConsulta
{
    Q_OBJECT
public:
    // The registry's name of the screen.
    static QString clase() { return QStringLiteral("SistGlobales"); }

    // lookup: the lookup data set of an entity (the additional fields' lookups).
    FormaSistGlobales(DataModules &dm, std::function<VelaLookupDataSet *(int entidad)> lookup,
                      QWidget *parent = nullptr);

    SistGlobales &sistGlobales() const { return *m_sistGlobales; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;

private:
    SistGlobales *m_sistGlobales;
};

} // namespace cardo
