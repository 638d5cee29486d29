#include "shell/shell_lookups.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "session/dm_cliente.h"
#include "settings/datos_sistema.h"
#include "shell/busqueda_derechos_acceso.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/busca_periodo.h"
#include "ui/search/busqueda.h"

#include <cstring>

namespace cardo {

namespace {

constexpr int kLookupsEmpleados = 10;
constexpr int kLookupsPeriodos = 54;
constexpr int kLookupsArbolDerechos = 300;
constexpr int kLookupsTiposPeriodo = 129;

const char *const kLookupsCatalogos = "dmCatalogos";
const char *const kLookupsCliente = "dmCliente";
const char *const kLookupsTablas = "dmTablas";
const char *const kLookupsReportes = "dmReportes";
const char *const kLookupsSistema = "dmSistema";
const char *const kLookupsRecursos = "dmRecursos";

constexpr int kLookupsUsuarios = 85;
constexpr int kLookupsNivel0 = 157;
constexpr int kLookupsGruposAdic = 221;

struct LookupsRenglon
{
    int entidad;
    const char *modulo;
    const char *dataSet;
};

const LookupsRenglon kLookupsTabla[] = {
    {9, kLookupsCatalogos, "cdsClasifi"},
    {11, kLookupsCatalogos, "cdsConceptos"},
    {12, kLookupsCatalogos, "cdsContratos"},
    {13, kLookupsCatalogos, "cdsCursos"},
    {18, kLookupsCatalogos, "cdsEventos"},
    {25, kLookupsCatalogos, "cdsFolios"},
    {27, kLookupsCatalogos, "cdsHorarios"},
    {37, kLookupsCatalogos, "cdsMaestros"},
    {51, kLookupsCatalogos, "cdsOtrasPer"},
    {54, kLookupsCatalogos, "cdsPeriodo"},
    {56, kLookupsCatalogos, "cdsPrestaci"},
    {58, kLookupsCatalogos, "cdsPRiesgo"},
    {59, kLookupsCatalogos, "cdsPuestos"},
    {60, kLookupsCatalogos, "cdsCondiciones"},
    {62, kLookupsCatalogos, "cdsRPatron"},
    {63, kLookupsCatalogos, "cdsSSocial"},
    {69, kLookupsCatalogos, "cdsTurnos"},
    {88, kLookupsCatalogos, "cdsProvCap"},
    {98, kLookupsCatalogos, "cdsNomParam"},
    {113, kLookupsCatalogos, "cdsReglas"},
    {116, kLookupsCatalogos, "cdsInvitadores"},
    {128, kLookupsCatalogos, "cdsOrdFolios"},
    {148, kLookupsCatalogos, "cdsAreas"},
    {158, kLookupsCatalogos, "cdsTools"},
    {216, kLookupsCatalogos, "cdsAccReglas"},
    {252, kLookupsCatalogos, "cdsAulas"},
    {262, kLookupsCatalogos, "cdsCertificaciones"},
    {264, kLookupsCatalogos, "cdsTiposPoliza"},
    {267, kLookupsCatalogos, "cdsPerfilesPuesto"},
    {268, kLookupsCatalogos, "cdsSeccionesPerfil"},
    {306, kLookupsCatalogos, "cdsEstablecimientos"},
    {338, kLookupsCatalogos, "cdsCosteoGrupos"},
    {339, kLookupsCatalogos, "cdsCosteoCriterios"},
    {10, kLookupsCliente, "cdsEmpleadoLookUp"},
    {14, kLookupsTablas, "cdsEstadoCivil"},
    {15, kLookupsTablas, "cdsEstado"},
    {17, kLookupsTablas, "cdsEstudios"},
    {19, kLookupsTablas, "cdsExtra1"},
    {20, kLookupsTablas, "cdsExtra2"},
    {21, kLookupsTablas, "cdsExtra3"},
    {22, kLookupsTablas, "cdsExtra4"},
    {30, kLookupsTablas, "cdsIncidencias"},
    {38, kLookupsTablas, "cdsMonedas"},
    {39, kLookupsTablas, "cdsMotivoBaja"},
    {41, kLookupsTablas, "cdsNivel1"},
    {42, kLookupsTablas, "cdsNivel2"},
    {43, kLookupsTablas, "cdsNivel3"},
    {44, kLookupsTablas, "cdsNivel4"},
    {45, kLookupsTablas, "cdsNivel5"},
    {46, kLookupsTablas, "cdsNivel6"},
    {47, kLookupsTablas, "cdsNivel7"},
    {48, kLookupsTablas, "cdsNivel8"},
    {49, kLookupsTablas, "cdsNivel9"},
    {64, kLookupsTablas, "cdsTAhorro"},
    {65, kLookupsTablas, "cdsTipoCursos"},
    {66, kLookupsTablas, "cdsMovKardex"},
    {67, kLookupsTablas, "cdsTPresta"},
    {68, kLookupsTablas, "cdsTransporte"},
    {71, kLookupsTablas, "cdsViveCon"},
    {72, kLookupsTablas, "cdsHabitacion"},
    {80, kLookupsTablas, "cdsNumericas"},
    {123, kLookupsTablas, "cdsMotAuto"},
    {159, kLookupsTablas, "cdsMotTool"},
    {160, kLookupsTablas, "cdsTallas"},
    {188, kLookupsTablas, "cdsClasifiCurso"},
    {220, kLookupsTablas, "cdsColonia"},
    {223, kLookupsTablas, "cdsExtra5"},
    {224, kLookupsTablas, "cdsExtra6"},
    {225, kLookupsTablas, "cdsExtra7"},
    {226, kLookupsTablas, "cdsExtra8"},
    {227, kLookupsTablas, "cdsExtra9"},
    {228, kLookupsTablas, "cdsExtra10"},
    {229, kLookupsTablas, "cdsExtra11"},
    {230, kLookupsTablas, "cdsExtra12"},
    {231, kLookupsTablas, "cdsExtra13"},
    {232, kLookupsTablas, "cdsExtra14"},
    {304, kLookupsTablas, "cdsOcupaNac"},
    {305, kLookupsTablas, "cdsAreaTemCur"},
    {307, kLookupsTablas, "cdsMunicipios"},
    {313, kLookupsTablas, "cdsMotCheca"},
    {384, kLookupsTablas, "cdsBancos"},
    {61, kLookupsReportes, "cdsLookupReportes"},
    {85, kLookupsSistema, "cdsUsuarios"},
    {157, kLookupsSistema, "cdsNivel0"},
    {221, kLookupsSistema, "cdsGruposAdic"},
    {300, kLookupsSistema, "cdsACCArbol"},
    {271, kLookupsRecursos, "cdsPlazasLookup"},
};

} // namespace

LookupEntidad ShellLookups::entradaLookup(int entidad)
{
    for (const LookupsRenglon &r : kLookupsTabla) {
        if (r.entidad == entidad) {
            return {r.modulo, r.dataSet};
        }
    }
    return {};
}

VelaLookupDataSet *ShellLookups::getLookUpDataSet(int entidad) const
{
    const LookupEntidad entrada = entradaLookup(entidad);
    if (entrada.modulo == nullptr) {
        return nullptr;
    }
    const QString nombre = QString::fromLatin1(entrada.dataSet);
    if (std::strcmp(entrada.modulo, kLookupsCliente) == 0) {
        return &m_dm.cliente().cdsEmpleadoLookUp();
    }
    if (std::strcmp(entrada.modulo, kLookupsTablas) == 0) {
        return m_dm.tablas().lookup(nombre);
    }
    if (std::strcmp(entrada.modulo, kLookupsCatalogos) == 0) {
        return m_dm.catalogos().lookup(nombre);
    }
    if (std::strcmp(entrada.modulo, kLookupsReportes) == 0) {
        return &m_dm.reportes().cdsLookupReportes();
    }
    if (std::strcmp(entrada.modulo, kLookupsRecursos) == 0) {
        return &m_dm.recursos().cdsPlazasLookup();
    }
    switch (entidad) {
    case kLookupsUsuarios:
        return &m_dm.dmSistema().cdsUsuarios();
    case kLookupsNivel0:
        return &m_dm.dmSistema().datos().cdsNivel0();
    case kLookupsGruposAdic:
        return &m_dm.dmSistema().datos().cdsGruposAdic();
    case kLookupsArbolDerechos:
        return &m_dm.dmSistema().cdsACCArbol();
    default:
        return nullptr;
    }
}

VelaLookupDataSet &ShellLookups::getLookUpDataSetGeneral(int entidad) const
{
    DmDiccionario &diccionario = m_dm.diccionario();
    VelaLookupDataSet &general = diccionario.cdsLookupGeneral();
    if (diccionario.tablaLookupGeneral() != entidad) {
        diccionario.setTablaLookupGeneral(entidad);
        general.close();
    }
    return general;
}

bool ShellLookups::buscaDialogoEspecial(VelaLookupDataSet &dataSet, int entidad, const QString &,
                                        QString &llave, QString &descripcion, bool &encontrado)
{
    switch (entidad) {
    case kLookupsEmpleados:
        encontrado = buscaEmpleado(m_dm.cliente(), QString(), llave, descripcion);
        return true;
    case kLookupsPeriodos:
        encontrado = buscaPeriodo(dataSet, QString(), llave, descripcion);
        return true;
    case kLookupsArbolDerechos:
        encontrado = buscaDerechoAcceso(dataSet, llave, descripcion);
        return true;
    default:
        return false;
    }
}

bool ShellLookups::buscaDialogo(int entidad, const QString &filtro, QString &llave, QString &descripcion)
{
    VelaLookupDataSet *dataSet = getLookUpDataSet(entidad);
    if (dataSet == nullptr) {
        dataSet = &getLookUpDataSetGeneral(entidad);
    }
    dataSet->conectar();
    bool encontrado = false;
    if (buscaDialogoEspecial(*dataSet, entidad, filtro, llave, descripcion, encontrado)) {
        return encontrado;
    }
    const bool general = entidad != kLookupsTiposPeriodo;
    if (!general) {
        dataSet->setIndexFieldNames(QStringLiteral("TP_TIPO"));
    }
    return muestraBusqueda(*dataSet, filtro, llave, descripcion, general, true, true);
}

} // namespace cardo
