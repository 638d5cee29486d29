#pragma once

#include "session/derechos_acceso.h"

#include <QString>

#include <vector>

namespace cardo {

// What an action of the main window runs: a screen of the form registry (by its identifier, such
// as "efcInicio"), a process wizard (by the process's name, such as "prRHImportarAltas"), a
// command of the window or of a data module (a description of the call), or nothing at all.
enum class DestinoAccion { Ninguno, Forma, Proceso, Comando };

// The handler that sets an action's Enabled whenever the window refreshes its actions and just
// before the action runs; it overrides what the rights pass set.
enum class ActualizaAccion {
    Ninguna,
    HayEmpresaAbierta, // a company is open
    HayFormaAbierta,   // a screen is open
    FormaBuscaCodigo,  // a screen is open and it can look up a code
    EmpleadoPrimero,   // open and the employee list's start has not been reached
    EmpleadoUltimo,    // open and its end has not been reached
    PeriodoAnterior,   // open and the period list's start has not been reached
    PeriodoSiguiente,  // open and its end has not been reached
    CambiaServidor,    // the machine part of the settings store is writable
};

// The rule of the rights pass for one action: which state it sets (Enabled or Visible) from which
// test of the rights table, optionally with the company-open condition.
struct ReglaAccion final
{
    enum class Efecto { Ninguno, Enabled, Visible };
    enum class Prueba {
        Consulta,     // bit 1 of the entry
        Bit,          // the given bit of the entry
        AlgunDerecho, // any bit of the entry
        Forma,        // bit 1 of the rights entry of the screen named in forma
        Nunca,        // always false
    };
    Efecto efecto = Efecto::Ninguno;
    Prueba prueba = Prueba::Consulta;
    int indice = 0;
    int bit = kBitConsulta;
    bool abierta = false; // and a company is open
    const char *forma = nullptr;
};

// One action of the main window's action list, verbatim: its name, category, caption (an
// ampersand before the accelerator letter), hint, shortcut (in the key sequence's portable text),
// its rule, its update handler and what it runs.
struct AccionShellInfo final
{
    const char *nombre;
    const char *categoria;
    const char *caption;
    const char *shortcut;
    DestinoAccion destino;
    const char *objetivo; // screen identifier, process name or command description
    ReglaAccion regla = {};
    ActualizaAccion actualiza = ActualizaAccion::Ninguna;
    const char *hint = "";
    bool ocultaInicio = false; // created hidden, and nothing shows it
    int derechoEjecutar = 0;   // a consult right checked again when it runs (0: none)
};

// Every action of the main window, in the order of their tables.
const std::vector<AccionShellInfo> &accionesShellTabla();
// The row of the name; null when there is none.
const AccionShellInfo *accionShellInfo(const QString &nombre);

} // namespace cardo
