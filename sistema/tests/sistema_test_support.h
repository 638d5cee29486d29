#pragma once

#include "foundation/data_set_dialogs.h"
#include "sistema/dm_sistema.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace cardo {

// The boxes that the data sets show, kept as their messages.
class CajasSistemaPrueba final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &) override { return true; }
    void mensajeError(const QString &mensaje) override { vistas.append(mensaje); }
    void dialogoError(const QString &, const QString &mensaje) override { vistas.append(mensaje); }
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return true; }
    void dialogoAdvertencia(const QString &, const QString &mensaje) override { vistas.append(mensaje); }
    QStringList vistas;
};

// The system data module of a session of the user and group in the demo company, whose own rights
// tests say yes to everything: the server checks every right again. A clock, when given, is the
// module's moment of now; ajusta, when given, changes the context before the module is made.
std::unique_ptr<DmSistema>
creaDmSistemaPrueba(int usuario, int grupo, std::function<DateTime()> ahora = {},
                    const std::function<void(ContextoAdministracion &)> &ajusta = {});

} // namespace cardo
