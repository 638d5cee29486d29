#pragma once

namespace cardo {

class DmRecursos;
class Field;

// The three capture grids of the tools: delivery to the active employee (cdsGridEmpTools),
// delivery to many employees (cdsGridGlobalTools) and return (cdsGridBackTools), all sent by the
// tools history's send with its conflict handling, and the return offered after a termination.
// A view over the module: its state is the module's.
class HerramientasGrids final
{
public:
    explicit HerramientasGrids(DmRecursos &dm)
        : m_dm(dm)
    {}

    // Opens "Entregar Herramienta" for the active employee.
    void editarGridEmpTools();
    // Opens "Entrega Global" with the session's employee lookup in its general kind, restored
    // whatever happens.
    void editarGridGlobalTools();
    // Opens "Regresar Herramientas" with an empty grid and no employee chosen.
    void editarGridRegresarTools();
    // After a termination was written: the tools that the employee still holds are returned,
    // through the return grid (showGrid) or all at once with the termination date and "BAJA".
    void revisaTools(bool showGrid);

    // The checks of the grids' fields.
    void validaHerramienta(Field &campo) const;
    void validaTalla(Field &campo) const;

    void instala();

private:
    DmRecursos &m_dm;
};

} // namespace cardo
