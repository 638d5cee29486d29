#pragma once

namespace cardo {

// The kinds of a payroll calculation (parameter "TipoCalculo" of process 17), each guarded by its
// own bit of the right "Calcular Nómina". The wizard offers and checks them; the server refuses a
// calculation whose kind's bit the session's group lacks.
inline constexpr int kDerechoCalcularNomina = 86;

struct TipoCalculoNomina
{
    int tipo = 0;
    const char *texto = "";
    const char *radio = "";
    int bit = 1;
};

inline constexpr TipoCalculoNomina kTiposCalculoNomina[] = {
    {.tipo = 0, .texto = "Nueva", .radio = "rbTipoNueva", .bit = 1},
    {.tipo = 1, .texto = "Todos", .radio = "rbTipoTodos", .bit = 2},
    {.tipo = 2, .texto = "Rango", .radio = "rbTipoRango", .bit = 4},
    {.tipo = 3, .texto = "Pendiente", .radio = "rbTipoPendientes", .bit = 8},
};

// The row of a kind; nullptr outside 0..3.
inline constexpr const TipoCalculoNomina *tipoCalculoNomina(int tipo)
{
    for (const TipoCalculoNomina &fila : kTiposCalculoNomina) {
        if (fila.tipo == tipo) {
            return &fila;
        }
    }
    return nullptr;
}

// "No Tiene Derecho para Calcular Nómina como %s"
inline constexpr const char *kSinDerechoTipoCalculo = "No Tiene Derecho para Calcular Nómina como %1";

} // namespace cardo
