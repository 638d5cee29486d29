/*
 * Keeps one fixed table that ties each server module to its path names, class identifier, envelope
 * and operation count. The table is built on the first call of serverModules, and the two lookups
 * read it through that call: one goes straight to the row whose index is the enum value, the other
 * walks the rows comparing identifiers. The direct lookup relies on the rows standing in the order
 * of the enum, so a new module takes the same place in both.
 */
#include "server_api/codec/server_module.h"

#include <QtGlobal>

#include <array>

namespace cardo {

std::span<const ServerModuleInfo> serverModules()
{
    using M = ServerModule;
    using L = QLatin1String;
    constexpr Envelope A = Envelope::A;
    constexpr Envelope B = Envelope::B;
    // A local static is built once, even with several threads calling, and lives to the end of the
    // program, so the span and the row references handed out stay valid. Rows missing from the 22
    // would be zeroed, with a null classId.
    static const std::array<ServerModuleInfo, 22> modules{{
        {M::Global, L("global"), L("GlobalAPI"), QUuid("{FC480964-88D5-11D3-8BBE-0050DA04EAC5}"), A, 6},
        {M::Login, L("login"), L("LoginAPI"), QUuid("{5B24F01A-8891-11D3-8BBD-0050DA04EAC5}"), B, 35},
        {M::Consultas, L("consultas"), L("ConsultasAPI"), QUuid("{FC480969-88D5-11D3-8BBE-0050DA04EAC5}"), B,
         17},
        {M::Tablas, L("tablas"), L("TablasAPI"), QUuid("{6AA1CF63-88BC-11D3-8BBD-0050DA04EAC5}"), B, 7},
        {M::Sistema, L("sistema"), L("SistemaAPI"), QUuid("{9F7939B4-88BA-11D3-8DEB-0050DA04EAA0}"), B, 184},
        {M::ReporteadorDD, L("reporteadordd"), L("ReporteadorDDAPI"),
         QUuid("{CB7C6272-A65B-48B5-BE0D-B9863C1BA11A}"), B, 38},
        {M::Catalogos, L("catalogos"), L("CatalogosAPI"), QUuid("{390ED404-88B3-11D3-A265-0050DA04EC66}"), B,
         99},
        {M::Recursos, L("recursos"), L("RecursosAPI"), QUuid("{390ED40E-88B3-11D3-A265-0050DA04EC66}"), B,
         211},
        {M::Imss, L("imss"), L("ImssAPI"), QUuid("{746C6AC3-88D4-11D3-9707-0050DA04EA99}"), B, 22},
        {M::DCalcNomina, L("dcalcnomina"), L("DCalcNominaAPI"),
         QUuid("{54C4A329-A9AF-11D3-8E51-0050DA04EAA0}"), B, 13},
        {M::DAnualNomina, L("danualnomina"), L("DAnualNominaAPI"),
         QUuid("{9C27C754-B4B6-11D3-8E68-0050DA04EAA0}"), A, 29},
        {M::Asistencia, L("asistencia"), L("AsistenciaAPI"), QUuid("{A89D2235-88C6-11D3-8BBD-0050DA04EAC5}"),
         B, 53},
        {M::Super, L("super"), L("SuperAPI"), QUuid("{7E81EC65-0B1F-11D4-A33F-0050DA04EC66}"), B, 3},
        {M::TimbradoCatalogos, L("TimbradoCatalogos"), L("TimbradoCatalogosAPI"),
         QUuid("{3A10B2C6-DC89-40CF-A722-89DD17A68E28}"), A, 2},
        {M::Cafeteria, L("cafeteria"), L("CafeteriaAPI"), QUuid("{AD707C14-88D9-11D3-8DEC-0050DA04EAA0}"), A,
         15},
        {M::Nomina, L("nomina"), L("NominaAPI"), QUuid("{390ED409-88B3-11D3-A265-0050DA04EC66}"), B, 85},
        {M::Labor, L("labor"), L("LaborAPI"), QUuid("{27817FA3-1C90-11D4-8C26-0050DA04EAC5}"), A, 1},
        {M::ServerMedico, L("servermedico"), L("ServerMedicoAPI"),
         QUuid("{A659B426-B0A9-4CE1-BA66-4262DBCD3DC9}"), Envelope::None, 0},
        {M::TimbradoNomina, L("timbradonomina"), L("TimbradoNominaAPI"),
         QUuid("{0ED8F668-7E6E-4E9A-BF24-3FCBF7A25432}"), B, 12},
        {M::TimbradoSistema, L("TimbradoSistema"), L("TimbradoSistemaAPI"),
         QUuid("{F67F4524-CDD2-4BD8-8391-AE7A292392A6}"), A, 3},
        {M::Kiosco, L("kiosco"), L("KioscoAPI"), QUuid("{0499AE52-D3FD-448E-A23E-3B7A4652D4B9}"), B, 6},
        {M::Presupuestos, L("presupuestos"), L("PresupuestosAPI"),
         QUuid("{2416AB8B-40E0-4D3B-925C-9209CD3F0717}"), B, 1},
    }};
    return modules;
}

const ServerModuleInfo &serverModuleInfo(ServerModule module)
{
    const auto modules = serverModules();
    const auto index = std::size_t(module);
    // A negative value becomes a huge index, so this one comparison covers both ends. Where
    // asserts are compiled out, the caller gets the first row, Global.
    if (index >= modules.size()) {
        Q_ASSERT_X(false, "serverModuleInfo", "a value outside ServerModule");
        qWarning("serverModuleInfo: %zu is not a server module", index);
        return modules[0];
    }
    // Recursos, for example, has the value 7 and must find itself in row 7.
    Q_ASSERT(modules[index].module == module);
    return modules[index];
}

const ServerModuleInfo *findServerModule(const QUuid &classId)
{
    // Refused before the search, so that a null identifier cannot match a row whose own classId is
    // null.
    if (classId.isNull()) {
        return nullptr;
    }
    for (const ServerModuleInfo &info : serverModules()) {
        if (info.classId == classId) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace cardo
