#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// Small catalogues of the system database that the administration screens keep, each read whole
// and written as a delta with the reconcile of the refused rows under its screen's right: the
// printer definitions (table PRINTER, control sequences of text-mode printing), the pending clock
// punches (table POLL) and the device catalogue (DISPOSIT, whose company assignment the settings
// pages keep). A read needs the right's consult bit; a save, the add, delete and modify bits of
// the changes it carries. The system log (BITACORA) is read through the filters of its screen and
// never written from a client. A cafeteria station's configuration (CAF_CONFIG) and calendar
// (CAF_CALEND) are read together and saved together in one transaction. The terminals that
// registered themselves (TERMINAL), the messages (MENSAJE) and their schedule per terminal
// (TERM_MSG) are read through their screens' filters, parsed by the filter grammar (the terminals'
// screen sends "S" or "N" for the active or inactive ones); the requests
// left for the terminals (TERM_SOLICITUD) carry the session's user. The roles that receive the
// e-mail notifications (ROL_NOTIFICA) are those of the session's company.
class CatalogosSistemaHandlers final
{
public:
    static constexpr int kDerechoImpresoras = 249;
    static constexpr int kDerechoPoll = 206;
    static constexpr int kDerechoDispositivos = 608;
    static constexpr int kDerechoBitacora = 526;
    static constexpr int kDerechoTerminales = 667;
    // The messages' catalogue, and their schedule on the terminals.
    static constexpr int kDerechoMensajes = 665;
    static constexpr int kDerechoMensajesPorTerminal = 666;
    // The notifications and warnings page of the company settings.
    static constexpr int kDerechoNotificaciones = 748;
    // The device list's bit of the cafeteria configuration.
    static constexpr int kBitConfiguraCafeteria = 32;

    static const TableCatalog &catalogo();
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
