/*
 * Loads employee search results for stamping: each query goes to the payroll stamping server, and
 * the packet it returns replaces the contents of a data set. The lookup data set gets its two
 * callbacks in conectaEmpleados: a typed key then goes to buscaEmpleadoPorNumero, and a search
 * goes to the handler held in m_ctx.
 */
#include "foundation/error.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "timbrado/dm_timbrado.h"

namespace cardo {

namespace {

// The data set emptied, its fields too, and made the packet's.
void cargaPaquete(VelaClientDataSet &ds, const OleVariant &paquete)
{
    ds.init();
    ds.setData(paquete.toByteArray());
}

} // namespace

void DmTimbrado::getEmpleadosBuscadosDevExTimbrado(const QString &pista, const OleVariant &empresa,
                                                   VelaClientDataSet &ds)
{
    cargaPaquete(ds, serverNominaTimbrado().getEmpleadosBuscadosDevExTimbrado(empresa, pista));
}

void DmTimbrado::getEmpleadosBuscadosDevExTimbradoAvanzada(const QString &paterno, const QString &materno,
                                                           const QString &nombre, const QString &rfc,
                                                           const QString &nss, const QString &banca,
                                                           const OleVariant &empresa, VelaClientDataSet &ds)
{
    cargaPaquete(ds, serverNominaTimbrado().getEmpleadosBuscadosDevExTimbradoAvanzada(
                         empresa, paterno, materno, nombre, rfc, nss, banca));
}

bool DmTimbrado::buscaEmpleadoPorNumero(const QString &llave, QString &descripcion)
{
    bool esNumero = false;
    const int numero = llave.trimmed().toInt(&esNumero);
    // Only a whole positive number passes: " 125 " becomes 125, while "12A", "0" and an empty key
    // give false without a call to the server.
    if (!esNumero || numero <= 0) {
        return false;
    }
    OleVariant datos;
    if (!serverNominaTimbrado().getLookupEmpleado(m_ctx.empresa(), numero, datos, 0)) {
        return false;
    }
    VelaLookupDataSet &empleados = cdsEmpleadoLookUpTimbrado();
    // The description is read from the row just loaded, so the load comes first. A failed lookup
    // has already returned, with descripcion untouched.
    cargaPaquete(empleados, datos);
    descripcion = empleados.getDescription();
    return true;
}

void DmTimbrado::conectaEmpleados()
{
    VelaLookupDataSet &empleados = cdsEmpleadoLookUpTimbrado();
    // Both callbacks capture this, so they may run only while this object lives.
    empleados.onLookupKey = [this](VelaLookupDataSet &, bool &ok, const QString &, const QString &llave,
                                   QString &descripcion) { ok = buscaEmpleadoPorNumero(llave, descripcion); };
    empleados.onLookupSearch = [this](VelaLookupDataSet &ds, bool &ok, const QString &filtro, QString &llave,
                                      QString &descripcion) {
        // The search handler is optional; without one, ok becomes false.
        ok = m_ctx.buscaEmpleadoTimbrado &&
             m_ctx.buscaEmpleadoTimbrado(ds, m_ctx.empresa(), filtro, llave, descripcion);
    };
}

} // namespace cardo
