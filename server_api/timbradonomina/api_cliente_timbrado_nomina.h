#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "timbradonomina": stamping a payroll, the employee look-ups of the stamping
// screens, the stamping status of payrolls and the reconciliation of stamped receipts. Empresa is the
// session's company record. Every method makes its own module client for its one call, so the main thread and
// the process threads may call the one facade at once; var and out parameters are replaced from the reply in
// the order that it is read, and a refused call leaves them as they went out (out variants empty).
class APIClienteTimbradoNomina final : public APICliente
{
public:
    static APIClienteTimbradoNomina &getSingleton();

    OleVariant timbrarNominasLista(const OleVariant &empresa, const OleVariant &lista,
                                   const OleVariant &parametros) const;
    OleVariant timbrarNominasGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    bool getLookupEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos, int tipoLookup) const;
    OleVariant getEmpleadosBuscadosDevExTimbrado(const OleVariant &empresa, const QString &sPista) const;
    OleVariant getEmpleadosBuscadosDevExTimbradoAvanzada(const OleVariant &empresa, const QString &sPaterno,
                                                         const QString &sMaterno, const QString &sNombre,
                                                         const QString &sRFC, const QString &sNSS,
                                                         const QString &sBanca) const;
    bool iniciarConciliacionTimbradoPeriodos(OleVariant &parametros) const;
    bool aplicarConciliacionTimbradoPeriodos(OleVariant &parametros) const;
    OleVariant obtenerPeriodosAConciliarTimbrado(const OleVariant &empresa, int iYear, int iMes,
                                                 const QString &sRsCodigo) const;
    OleVariant obtenerXMLEmpleadosAConciliarTimbrado(const OleVariant &empresa, OleVariant &params,
                                                     QString &xml, QString &error) const;
    OleVariant setEmpleadosPendienteTimbrado(const OleVariant &empresa, const OleVariant &lista,
                                             const OleVariant &parametros) const;
    OleVariant getXMLAutidoriaConceptoTimbrado(const OleVariant &empresa, const OleVariant &params) const;
    OleVariant timbradoConciliaManejarErrorNube(const OleVariant &empresa, OleVariant &params) const;

private:
    APIClienteTimbradoNomina()
        : APICliente(ServerModule::TimbradoNomina)
    {}
};

} // namespace cardo
