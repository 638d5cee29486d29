#pragma once

#include "session/dialogos_sesion.h"

#include <memory>

namespace cardo {

class ArbolUsuarioDatos;
class ArrancadoresAsistentes;
class ArrancadoresCalculos;
class ArrancadoresProcesos;
class DatosSistema;
class DmSistema;
class DmAsistencia;
class DmCafeteria;
class DmCatalogos;
class DmCalculoNominaContinua;
class DmCliente;
class DmConteo;
class DmGlobal;
class DmIMSS;
class DmNomina;
class DmProcesos;
class DmRecursos;
class DmReportes;
class DmDiccionario;
class SuscripcionesSistema;
class DmTablas;
class DmTimbrado;
class GlobalesSesion;
class NavegacionCatalogos;

// The owner of the client's data modules: they are created in one fixed order when the main
// window is created and freed in another fixed order when it goes. Code reaches them through
// this object, never through globals of their own.
class DataModules final
{
public:
    DataModules();
    ~DataModules();
    DataModules(const DataModules &) = delete;
    DataModules &operator=(const DataModules &) = delete;

    DmGlobal &global() { return *m_global; }
    DmCliente &cliente() { return *m_cliente; }
    DmTablas &tablas() { return *m_tablas; }
    // The saved conditions, the navigation filter and the pre-payroll question of the catalogs.
    NavegacionCatalogos &navegacion();
    DmCatalogos &catalogos() { return *m_catalogos; }
    DmRecursos &recursos() { return *m_recursos; }
    DmAsistencia &asistencia() { return *m_asistencia; }
    DmNomina &nomina() { return *m_nomina; }
    DmCalculoNominaContinua &simulacion() { return *m_simulacion; }
    DmIMSS &imss() { return *m_imss; }
    // The headcount budget.
    DmConteo &conteo() { return *m_conteo; }
    // The report choosers' list and the printing of a form for a record.
    DmReportes &reportes() { return *m_reportes; }
    DmDiccionario &diccionario() { return *m_diccionario; }
    // The meals, invitations and gatehouse punches.
    DmCafeteria &cafeteria() { return *m_cafeteria; }
    // The stamping of payroll receipts: its accounts, legal entities and runs.
    DmTimbrado &timbrado() { return *m_timbrado; }
    // The company's templates folder (its setting 61), ending in the separator; empty when unset.
    QString dirPlantillas() const;
    // The system data that the company settings pages work on.
    DatosSistema &sistema();
    // The system administration data: companies, groups, the database catalogue and rights.
    DmSistema &dmSistema() { return *m_sistema; }
    // The process launcher, its starters and the wizard of each process number.
    DmProcesos &procesos() { return *m_procesos; }
    ArrancadoresProcesos &arrancadores() { return *m_arrancadores; }
    ArrancadoresAsistentes &asistentes() { return *m_asistentes; }
    // The payroll operations that run on the main thread (the one-employee calculation).
    ArrancadoresCalculos &calculos() { return *m_calculos; }

    // The order in which the modules were created and freed (for the checks of that order).
    using Bitacora = std::function<void(const char *modulo, bool creado)>;
    static void setBitacora(Bitacora bitacora);

private:
    // The plazas' and personal records' hooks into the settings, the system data and the process
    // starters.
    void conectaPlazasYRegistros();
    // The attendance module's context, and its lock of cards by payroll status as the session's.
    void creaAsistencia();
    // The payroll module's context: the session's values, the catalogs and the users' names.
    void creaNomina();
    // The IMSS module's context, and its SUA cleaner as the process module's.
    void creaIMSS();
    // The report module's context: the session, the users' names and the templates folder.
    void creaReportes();
    // The headcount budget's context: the session, the settings, the lookups by entity and the rights.
    void creaConteo();
    void creaDiccionario();
    // The cafeteria module's context: the session, the employee lookup, the catalogs' inviters and
    // access rules, the schedules of the attendance module and the stations of the system module.
    void creaCafeteria();
    void creaTimbrado();
    // The name of a user, from the users' list that the shell reads for the navigation trees (read
    // on the first call).
    QString nombreUsuario(int usuario);
    std::unique_ptr<DmGlobal> m_global;
    std::unique_ptr<GlobalesSesion> m_globalesSesion;
    std::unique_ptr<DialogosSesion> m_dialogos;
    std::unique_ptr<DmCliente> m_cliente;
    std::unique_ptr<DmSistema> m_sistema;
    std::unique_ptr<DmTablas> m_tablas;
    std::unique_ptr<DmCatalogos> m_catalogos;
    std::unique_ptr<DmRecursos> m_recursos;
    std::unique_ptr<ArbolUsuarioDatos> m_usuarios;
    std::unique_ptr<DmAsistencia> m_asistencia;
    std::unique_ptr<DmNomina> m_nomina;
    std::unique_ptr<DmIMSS> m_imss;
    std::unique_ptr<SuscripcionesSistema> m_suscripciones;
    std::unique_ptr<DmReportes> m_reportes;
    std::unique_ptr<DmCafeteria> m_cafeteria;
    std::unique_ptr<DmDiccionario> m_diccionario;
    std::unique_ptr<DmProcesos> m_procesos;
    std::unique_ptr<ArrancadoresProcesos> m_arrancadores;
    std::unique_ptr<ArrancadoresAsistentes> m_asistentes;
    std::unique_ptr<ArrancadoresCalculos> m_calculos;
    std::unique_ptr<DmConteo> m_conteo;
    std::unique_ptr<DmCalculoNominaContinua> m_simulacion;
    std::unique_ptr<DmTimbrado> m_timbrado;
};

} // namespace cardo
