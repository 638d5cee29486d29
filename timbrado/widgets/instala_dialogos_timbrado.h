#pragma once

namespace cardo {

class ArrancadoresProcesos;
class DmTimbrado;
class VelaClientDataSet;

// What the stamping dialogs open from besides the stamping module: the process starters (the mass
// RFC check's end) and the check's two lists of the employee module.
struct ServiciosDialogosTimbrado final
{
    ArrancadoresProcesos *arrancadores = nullptr;
    VelaClientDataSet *empleadosRFC = nullptr;
    VelaClientDataSet *erroresRFC = nullptr;
};

// Installs the stamping module's dialogs: the account edit dialog on the accounts' modify, the
// stamping employee search on the stamping lookup, and the RFC check's result on the end of
// process 215 ("ValidacionRFC"). Called once at start-up.
void instalaDialogosTimbrado(DmTimbrado &dm, const ServiciosDialogosTimbrado &servicios);

} // namespace cardo
