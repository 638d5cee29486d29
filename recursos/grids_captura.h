#pragma once

#include "foundation/ole_variant.h"
#include "session/base_cliente.h"

#include <QString>

#include <functional>

namespace cardo {

class DmRecursos;

// The names of the capture grids of the employee records module, opened through
// GridsCaptura::abreGrid. The employee screens map each name to its grid; tests script them.
namespace GridRecursos {
inline constexpr char kGridEmpTools[] = "GridEmpTools";
inline constexpr char kGridGlobalTools[] = "GridGlobalTools";
inline constexpr char kGridRegresarTools[] = "GridRegresarTools";
inline constexpr char kGridPrestamos[] = "GridPrestamos";
} // namespace GridRecursos

// What the capture-grid openers of the module need from the session and the employee screens,
// kept in the module (dm.estado<GridsCaptura>()); the shell fills it, the tests give their own.
// Every member may be left unset: the grid then does not open and the lookup mode is left alone.
struct GridsCaptura final
{
    // The session's employee lookup: the kind that the grid's rows need, and back to general.
    std::function<void(TipoLookupEmpleado)> setLookupEmpleado;
    std::function<void()> resetLookupEmpleado;
    // Opens a grid modally by its GridRecursos name with its General value.
    std::function<void(const QString &grid, const OleVariant &general)> abreGrid;
};

// Switches the session's employee lookup for the life of the object and restores it on every
// way out, exceptions included.
class ModoLookupEmpleado final
{
public:
    ModoLookupEmpleado(const GridsCaptura &grids, TipoLookupEmpleado tipo)
        : m_grids(grids)
    {
        if (m_grids.setLookupEmpleado) {
            m_grids.setLookupEmpleado(tipo);
        }
    }
    ~ModoLookupEmpleado()
    {
        if (m_grids.resetLookupEmpleado) {
            m_grids.resetLookupEmpleado();
        }
    }
    ModoLookupEmpleado(const ModoLookupEmpleado &) = delete;
    ModoLookupEmpleado &operator=(const ModoLookupEmpleado &) = delete;

private:
    const GridsCaptura &m_grids;
};

class ClientDataSet;

// Drops from a capture grid's changes the rows that hold what they held when read (an edit typed
// back) and the new rows left blank, so that they are never sent; the cursor stays on its row
// when that row remains. Returns how many rows it took out.
int podaGridCaptura(ClientDataSet &grid);

// Opens a grid of the module when an opener is installed.
void abreGridRecursos(DmRecursos &dm, const char *grid, const OleVariant &general);

} // namespace cardo
