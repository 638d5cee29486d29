#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the IMSS module. Empresa is the session's company record and parametros the
// values of the process's parameter list. Out variants are cleared before the call and come back
// as the server sent them (a null packet stays null); a call that the server refuses leaves the
// var and out parameters as they went out.
class APIClienteIMSS final : public APICliente
{
public:
    static APIClienteIMSS &getSingleton();

    OleVariant getIMSSDatosBim(const OleVariant &empresa, int year, int mes, int tipo, int empleadoNumero,
                               const QString &patron) const;
    OleVariant getMovIMSSDatosBim(const OleVariant &empresa, int year, int mes, int tipo, int empleadoNumero,
                                  const QString &patron) const;
    OleVariant getIMSSDatosMen(const OleVariant &empresa, int year, int mes, int tipo, int empleadoNumero,
                               const QString &patron) const;
    OleVariant getMovIMSSDatosMen(const OleVariant &empresa, int year, int mes, int tipo, int empleadoNumero,
                                  const QString &patron) const;
    OleVariant getIMSSDatosTot(const OleVariant &empresa, int year, int mes, int tipo,
                               const QString &patron) const;
    OleVariant getIMSSHisMen(const OleVariant &empresa, int year, int mes, int tipo,
                             const QString &patron) const;
    OleVariant getMovIMSSHisMen(const OleVariant &empresa, int year, int mes, int tipo,
                                const QString &patron) const;
    OleVariant getIMSSHisBim(const OleVariant &empresa, int year, int mes, int tipo,
                             const QString &patron) const;
    OleVariant getMovIMSSHisBim(const OleVariant &empresa, int year, int mes, int tipo,
                                const QString &patron) const;
    OleVariant grabaIMSSDatosTot(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant calcularTasaINFONAVIT(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calcularPagosIMSS(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calcularRecargosIMSS(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant revisarSUA(const OleVariant &empresa, const OleVariant &parametros) const;
    // The four SUA packets come back in the out variants, the process result as the function's.
    OleVariant exportarSUA(const OleVariant &empresa, const OleVariant &parametros, OleVariant &empleados,
                           OleVariant &movimientos, OleVariant &infonavit, OleVariant &incapacidades) const;
    // The risk premium of the registration on that date, read from the reply's number text ("."
    // as the decimal point).
    double getPrimaRiesgo(const OleVariant &empresa, DateTime fecha, const QString &patron) const;
    OleVariant calcularPrimaRiesgo(const OleVariant &empresa, const OleVariant &parametros,
                                   OleVariant &datos) const;
    OleVariant getDatosConciliaInfo(const OleVariant &empresa, int imssYear, int imssMes, int empleado) const;
    OleVariant ajusteRetInfonavit(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajusteRetInfonavitGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ajusteRetInfonavitLista(const OleVariant &empresa, const OleVariant &lista,
                                       const OleVariant &parametros) const;
    OleVariant validarMovimientosIDSE(const OleVariant &empresa, const OleVariant &lista,
                                      const OleVariant &parametros) const;

private:
    APIClienteIMSS()
        : APICliente(ServerModule::Imss)
    {}
};

} // namespace cardo
