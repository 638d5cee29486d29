#pragma once

#include "ui/forms/base_consulta.h"

#include <functional>
#include <memory>

namespace cardo {

class DataModules;
class ServidorNotificaciones;
class ServidorSeguridad;
class SistGlobales;
class VelaLookupDataSet;

// The company's settings ("Globales de Empresa") as a screen of the main window: the settings
// screen over the company's global settings, with the system data (devices, self-service pages,
// additional fields) and the session's notification values with the notified roles of the system
// data handed in, docked in a tab like every other screen.
class FormaSistGlobales final : public BaseConsulta
{
    Q_OBJECT
public:
    // The registry's name of the screen.
    static QString clase() { return QStringLiteral("SistGlobales"); }

    // lookup: the lookup data set of an entity (the additional fields' lookups); alCambiarBloqueo:
    // what runs after the attendance lock's settings or its date were saved; reconstruyeNavegacion:
    // what rebuilds the navigation tree after the org-level names or the additional fields were
    // saved.
    FormaSistGlobales(DataModules &dm, std::function<VelaLookupDataSet *(int entidad)> lookup,
                      std::function<void()> alCambiarBloqueo = {},
                      std::function<void()> reconstruyeNavegacion = {}, QWidget *parent = nullptr);
    ~FormaSistGlobales() override;

    SistGlobales &sistGlobales() const { return *m_sistGlobales; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;

private:
    std::unique_ptr<ServidorNotificaciones> m_notificaciones;
    std::unique_ptr<ServidorSeguridad> m_seguridad;
    SistGlobales *m_sistGlobales;
};

} // namespace cardo
