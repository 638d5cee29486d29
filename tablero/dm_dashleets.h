#pragma once

#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

class DmCliente;

// The client side of the dashboards: opens or renews the dashboard session and reads the board
// list, the dashlet definitions of a board and the result of one dashlet. None of them raises:
// a failed session call gives 0, a failed read the integer 0 and the message in sError.
//
// The session call reads the session's active values (main thread). The reads only need the
// company record, which is copied when the object is made, so a loader thread may own one.
class DmDashleets final
{
public:
    explicit DmDashleets(DmCliente &cliente);
    // Reads only (no session call): for a loader thread.
    explicit DmDashleets(OleVariant empresa);

    int setSesionGraficas();
    OleVariant getListaTableros(QString &sError, int iSesionID) const;
    OleVariant getConsultaDashletsTablero(QString &sError, int iSesionID, int iTableroID) const;
    OleVariant ejecutarDashlet(QString &sError, int iSesionID, int iDashletID) const;

    const OleVariant &empresa() const { return m_empresa; }

private:
    DmCliente *m_cliente = nullptr;
    OleVariant m_empresa;
};

} // namespace cardo
