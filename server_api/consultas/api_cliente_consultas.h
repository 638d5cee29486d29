#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the queries module: free SQL queries, the process list, one process and its log,
// the cancelling of a running process, the system log, the headcount budget and the dashboards
// of the start page. Empresa is the session's company record. Every errorCount goes out with the
// caller's value and comes back with the server's.
class APIClienteConsultas final : public APICliente
{
public:
    static APIClienteConsultas &getSingleton();

    // ---- Queries, processes and logs ----
    OleVariant getQueryGral(const OleVariant &empresa, const QString &sSQL, bool bDerechoCampoConfi) const;
    OleVariant getQueryGralTodos(const OleVariant &empresa, const QString &sSQL) const;
    // status is the index of the status filter ("Abiertos" 0 to "Todos" 5); a zero date goes out as
    // the empty text.
    OleVariant getProcessList(const OleVariant &empresa, int status, int proceso, int usuario,
                              DateTime fechaInicial, DateTime fechaFinal) const;
    OleVariant getProcess(const OleVariant &empresa, int folio) const;
    OleVariant getProcessLog(const OleVariant &empresa, int folio) const;
    void cancelaProceso(const OleVariant &empresa, int folio) const;
    OleVariant getBitacora(const OleVariant &empresa, const VelaParams &parametros) const;

    // ---- Headcount ----
    OleVariant getConteo(const OleVariant &empresa) const;
    // Returns the reconcile packet; oNewConteo receives the budget as the server holds it after the
    // save (it always goes out empty).
    OleVariant grabaConteo(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                           OleVariant &oNewConteo) const;

    // ---- Dashboards ----
    // The dashboard session, sent afterwards as "SesionID".
    int setSesionGraficas(const OleVariant &empresa, const VelaParams &parametros, int &errorCount) const;
    OleVariant getListaTableros(const OleVariant &empresa, const VelaParams &parametros,
                                int &errorCount) const;
    OleVariant getConsultaDashletsTablero(const OleVariant &empresa, const VelaParams &parametros,
                                          int &errorCount) const;
    // Called from the dashboard loader thread too.
    OleVariant ejecutarDashlet(const OleVariant &empresa, const VelaParams &parametros,
                               int &errorCount) const;
    OleVariant getRolTablerosConsulta(const OleVariant &empresa, const VelaParams &parametros,
                                      int &errorCount) const;
    OleVariant getRolEmpresas(const OleVariant &empresa, const VelaParams &parametros, int &errorCount) const;
    OleVariant getRolTableros(const OleVariant &empresa, const VelaParams &parametros, int &errorCount) const;
    OleVariant grabaRolTablero(const OleVariant &empresa, const VelaParams &parametros,
                               int &errorCount) const;

private:
    APIClienteConsultas()
        : APICliente(ServerModule::Consultas)
    {}
};

} // namespace cardo
