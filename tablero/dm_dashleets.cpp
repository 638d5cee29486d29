/*
 * Packs the arguments of each dashboard request into named parameters and sends them through the
 * APIClienteConsultas singleton. The three reads share dashleetsLee, which turns an exception into
 * text, and use the company record held by the object. The session call instead goes back to the
 * client for current values and renews that record on the way, so later reads of the same object
 * use it.
 */
#include "tablero/dm_dashleets.h"

#include "foundation/vela_params.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "session/dm_cliente.h"

#include <exception>

namespace cardo {

namespace {

using DashleetsLectura = OleVariant (APIClienteConsultas::*)(const OleVariant &, const VelaParams &,
                                                             int &) const;

// The member pointer selects which read to run, so the error handling exists once. The text is
// cleared first: an empty sError after the call then belongs to this call and not to an earlier
// one.
OleVariant dashleetsLee(const OleVariant &empresa, DashleetsLectura lectura, const VelaParams &parametros,
                        QString &sError)
{
    sError.clear();
    try {
        int errorCount = 0;
        return (APIClienteConsultas::getSingleton().*lectura)(empresa, parametros, errorCount);
    } catch (const std::exception &error) {
        sError = QString::fromUtf8(error.what());
    }
    return OleVariant(0);
}

} // namespace

// Keeps a pointer to the client, which must outlive this object.
DmDashleets::DmDashleets(DmCliente &cliente)
    : m_cliente(&cliente)
    , m_empresa(cliente.empresa())
{}

// Leaves m_cliente null, and setSesionGraficas then returns 0 without calling the server.
DmDashleets::DmDashleets(OleVariant empresa)
    : m_empresa(std::move(empresa))
{}

int DmDashleets::setSesionGraficas()
{
    if (m_cliente == nullptr) {
        return 0;
    }
    try {
        m_empresa = m_cliente->empresa();
        const DatosPeriodo periodo = m_cliente->getDatosPeriodoActivo();
        VelaParams parametros;
        // Sends the session id the client holds now. The id returned is not stored here; keeping
        // it is up to the caller.
        parametros.addInteger(QStringLiteral("SesionIDActual"), m_cliente->sesionIDDashlet);
        parametros.addInteger(QStringLiteral("US_CODIGO"), m_cliente->usuario());
        parametros.addString(QStringLiteral("CM_CODIGO"), m_cliente->compania());
        parametros.addInteger(QStringLiteral("PE_TIPO"), periodo.tipo);
        parametros.addInteger(QStringLiteral("PE_YEAR"), periodo.year);
        parametros.addInteger(QStringLiteral("PE_NUMERO"), periodo.numero);
        parametros.addDate(QStringLiteral("FechaActiva"), m_cliente->fechaAsistencia());
        int errorCount = 0;
        return APIClienteConsultas::getSingleton().setSesionGraficas(m_empresa, parametros, errorCount);
    } catch (const std::exception &) {
        // The message is dropped, so a caller cannot tell a failed call from an object made
        // without a client.
        return 0;
    }
}

OleVariant DmDashleets::getListaTableros(QString &sError, int iSesionID) const
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("SesionID"), iSesionID);
    return dashleetsLee(m_empresa, &APIClienteConsultas::getListaTableros, parametros, sError);
}

OleVariant DmDashleets::getConsultaDashletsTablero(QString &sError, int iSesionID, int iTableroID) const
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("SesionID"), iSesionID);
    parametros.addInteger(QStringLiteral("TableroID"), iTableroID);
    return dashleetsLee(m_empresa, &APIClienteConsultas::getConsultaDashletsTablero, parametros, sError);
}

OleVariant DmDashleets::ejecutarDashlet(QString &sError, int iSesionID, int iDashletID) const
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("SesionID"), iSesionID);
    parametros.addInteger(QStringLiteral("DashletID"), iDashletID);
    return dashleetsLee(m_empresa, &APIClienteConsultas::ejecutarDashlet, parametros, sError);
}

} // namespace cardo
