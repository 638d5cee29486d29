#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"

#include <functional>
#include <vector>

namespace cardo {

class APIClienteRecursos;
class VelaLookupDataSet;

// What the employee records module needs from the session and the shell: the company record sent
// with every call, the active employee, the session's default date and user. The shell fills it;
// the tests give their own.
struct ContextoRecursos final
{
    std::function<OleVariant()> empresa;
    std::function<int()> empleado;
    std::function<DateTime()> fechaDefault;
    std::function<int()> usuario;
};

// The human-resources data module: the histories of the active employee, read and written through
// the human-resources module of the server. Today it holds the tools history (cdsHisTools): the
// tools and work items delivered to the active employee, whether they came back and when.
//
// The tool descriptions come from the tools catalogue, which another module owns: it is given with
// setToolsLookup and must outlive the history's fields (until the next fetch or this module goes).
// The edit dialog of a history row is opened through abreEdicionHisTools, which the widgets layer
// installs.
class DmRecursos final
{
public:
    static constexpr int kTagHisTools = 48;
    static constexpr int kEntidadTools = 158;
    static constexpr int kEntidadPrestamos = 57;

    explicit DmRecursos(ContextoRecursos contexto);
    ~DmRecursos();
    DmRecursos(const DmRecursos &) = delete;
    DmRecursos &operator=(const DmRecursos &) = delete;

    const ContextoRecursos &contexto() const { return m_contexto; }

    VelaClientDataSet &cdsHisTools() { return m_hisTools; }

    // The tools catalogue (key TO_CODIGO, description TO_DESCRIP); not owned, nullptr for none.
    // The history is fetched again at its next connect so that its descriptions follow.
    void setToolsLookup(VelaLookupDataSet *tools);
    VelaLookupDataSet *toolsLookup() const { return m_tools; }
    // The sizes and the return reasons that the edit dialog of a history row offers; not owned.
    void setTallasLookup(VelaLookupDataSet *tallas) { m_tallas = tallas; }
    VelaLookupDataSet *tallasLookup() const { return m_tallas; }
    void setMotivosLookup(VelaLookupDataSet *motivos) { m_motivos = motivos; }
    VelaLookupDataSet *motivosLookup() const { return m_motivos; }

    // Opens the edit dialog of the current tools-history row (nothing without one).
    std::function<void()> abreEdicionHisTools;
    // Tells the shell the entities that a send changed (tools and loans after a tool save).
    std::function<void(const std::vector<int> &)> avisaCambio;

    // Connects the tools catalogue, then the tools history of the active employee: fetched again
    // when it is stale or was fetched for another employee.
    void conectaHisTools();
    // The employee whose tools the history holds (0 before the first fetch).
    int empleadoHisTools() const { return m_empleadoHisTools; }

    // Flags the data sets that the entities (or, with none, the kind of active value) concern.
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    OperacionConflicto operacion() const { return m_operacion; }
    int empleadoTools() const { return m_empleadoTools; }
    void setEmpleadoTools(int empleado) { m_empleadoTools = empleado; }

    // The tools reconcile routine for a refused row of any tool data set, starting from accion.
    ReconcileAction reconciliaTools(ClientDataSet &row, const ReconcileError &error, ReconcileAction accion);

private:
    APIClienteRecursos &servidor() const;
    void instalaHisTools();
    // The send of the tool data sets: re-sends while the user accepts the tool conflicts.
    void enviaTools(VelaClientDataSet &ds);

    ContextoRecursos m_contexto;
    VelaClientDataSet m_hisTools;
    VelaLookupDataSet *m_tools = nullptr;
    VelaLookupDataSet *m_tallas = nullptr;
    VelaLookupDataSet *m_motivos = nullptr;
    int m_empleadoHisTools = 0;
    int m_empleadoTools = 0;
    OperacionConflicto m_operacion = OperacionConflicto::ocReportar;
};

} // namespace cardo
