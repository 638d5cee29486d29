#pragma once

// What the benchmarks of the employee screens share: the data modules and the main window signed
// in to the bench's stand-in server as ADMIN, with the demo company open and its active values
// set as the shell sets them, every right granted to the screens.
#include "bench/bench_cliente.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/forms/servicios_forma.h"

#include <memory>

namespace cardo {

// False when the login or the company failed.
inline bool benchAbreSesionDemo(BenchCliente &b, std::unique_ptr<DataModules> &dm,
                                std::unique_ptr<CardoShell> &shell)
{
    dm = std::make_unique<DataModules>();
    shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{b.registro, {b.credenciales}});
    if (!shell->login(false)) {
        return false;
    }
    DmCliente &cliente = dm->cliente();
    if (cliente.initCompany() < 1 || !cliente.findCompany(QStringLiteral("DEMO")) ||
        !cliente.checkVersion()) {
        return false;
    }
    cliente.setCompany();
    cliente.setCacheLookup();
    cliente.cargaArregloDerechos();
    cliente.setEmpresaAbierta(true);
    dm->global().conectar();
    cliente.initActivosSistema();
    cliente.initArrayTPeriodo();
    cliente.initActivosAsistencia();
    cliente.initActivosEmpleado();
    cliente.initActivosPeriodo();
    cliente.initActivosIMSS();
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    return true;
}

} // namespace cardo
