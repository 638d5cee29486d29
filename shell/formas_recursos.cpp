#include "shell/formas_recursos.h"

#include "recursos/capacitacion_recursos.h"
#include "recursos/widgets/grids_certificaciones.h"
#include "recursos/widgets/kardex_certificaciones.h"
#include "recursos/widgets/organigrama.h"
#include "recursos/widgets/wiz_plazas.h"

#include "reportes/widgets/escoge_reporte.h"

#include "foundation/widgets/documentos_blob.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "recursos/registros_personales.h"
#include "recursos/widgets/captura_foto.h"
#include "recursos/widgets/fuente_video.h"
#include "recursos/widgets/edit_his_tools.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/formas_kardex.h"
#include "recursos/widgets/his_acumulados_rs.h"
#include "recursos/widgets/his_kardex.h"
#include "recursos/widgets/his_vacacion.h"
#include "recursos/widgets/his_plan_capacita.h"
#include "recursos/widgets/formas_capacitacion.h"
#include "recursos/widgets/his_cursos.h"
#include "recursos/widgets/reserva_aula.h"
#include "recursos/widgets/sesiones.h"
#include "recursos/widgets/matrices_competencias.h"
#include "recursos/widgets/plan_vacacion.h"
#include "recursos/widgets/his_tools.h"
#include "recursos/widgets/kardex_reingreso.h"
#include "recursos/widgets/salda_vacaciones.h"
#include "recursos/widgets/wizard_recursos.h"
#include "recursos/widgets/wizard_transferencia.h"
#include "catalogos/dm_catalogos.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "settings/dm_global.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"
#include "recursos/widgets/show_adv_vaca_pendientes.h"
#include "recursos/vacaciones.h"
#include "recursos/formas_recursos.h"
#include "catalogos/periodos.h"
#include "catalogos/turnos.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/emp_area.h"
#include "recursos/widgets/emp_contratacion.h"
#include "recursos/widgets/emp_foto.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "recursos/widgets/emp_experiencia.h"
#include "recursos/widgets/emp_identifica.h"
#include "recursos/widgets/emp_percepcion.h"
#include "recursos/widgets/emp_otros.h"
#include "recursos/widgets/emp_personal.h"
#include "recursos/widgets/emp_adicionales.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "recursos/widgets/f_grid_info_alta.h"
#include "recursos/widgets/emp_gafete_biometrico.h"
#include "recursos/alta_empleado.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "settings/dm_global.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"
#include "session/dm_cliente.h"
#include "settings/datos_sistema.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/search/busca_plazas.h"

namespace cardo {

namespace {

template <class Pagina> void registraPaginaEmpleado(DmRecursos &recursos)
{
    CardoShell::registraForma(Pagina::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new Pagina(recursos, owner);
    });
}

// The pages of the employee file and the two matrices of many employees, each with the employee
// records module.
void registraPaginasEmpleado(DmRecursos &recursos)
{
    registraPaginaEmpleado<EmpIdentifica>(recursos);
    registraPaginaEmpleado<EmpContratacion>(recursos);
    registraPaginaEmpleado<EmpArea>(recursos);
    registraPaginaEmpleado<EmpPercepcion>(recursos);
    registraPaginaEmpleado<EmpExperiencia>(recursos);
    registraPaginaEmpleado<EmpPersonal>(recursos);
    registraPaginaEmpleado<EmpOtros>(recursos);
    registraPaginaEmpleado<EmpFoto>(recursos);
    registraPaginaEmpleado<EmpAdicionales>(recursos);
    registraPaginaEmpleado<EmpGafeteBiometrico>(recursos);
    registraPaginaEmpleado<HisPlanCapacita>(recursos);
    registraPaginaEmpleado<Sesiones>(recursos);
    registraPaginaEmpleado<ReservaAula>(recursos);
    registraPaginaEmpleado<HisCursos>(recursos);
    registraPaginaEmpleado<HisCursosProg>(recursos);
    registraPaginaEmpleado<MatrizHabilidades>(recursos);
    registraPaginaEmpleado<MatrizCursos>(recursos);
    for (const PaginaGridEmpleado &pagina : paginasGridEmpleado()) {
        CardoShell::registraForma(QString::fromLatin1(pagina.clase),
                                  [&recursos, &pagina](QWidget *owner) -> BaseConsulta * {
                                      return new EmpGridPagina(recursos, pagina, owner);
                                  });
    }
}

// A value into the new row's field when the row has it and the value is not empty.
void asignaDefaultAlta(ClientDataSet &registro, const char *campo, const QString &valor)
{
    Field *f = registro.findField(QString::fromLatin1(campo));
    if (f != nullptr && !valor.isEmpty()) {
        f->setAsString(valor);
    }
}

// The company's defaults of a new employee and the additional fields' defaults.
void instalaAltaEmpleado(DataModules &dm)
{
    EstadoAlta &alta = dm.recursos().estado<EstadoAlta>();
    alta.defaultsEmpresa = [&dm](ClientDataSet &registro) {
        const EmpDefault d = dm.global().getEmpDefault();
        const auto sn = [](bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); };
        const std::pair<const char *, QString> textos[] = {
            {"CB_CIUDAD", d.ciudad},       {"CB_ESTADO", d.estado},           {"CB_MUNICIP", d.municipio},
            {"CB_CHECA", sn(d.checa)},     {"CB_NACION", d.nacion},           {"CB_SEXO", d.sexo},
            {"CB_CREDENC", d.credencial},  {"CB_EDO_CIV", d.estadoCivil},     {"CB_VIVEEN", d.viveEn},
            {"CB_VIVECON", d.viveCon},     {"CB_MED_TRA", d.medioTransporte}, {"CB_ESTUDIO", d.estudio},
            {"CB_AUTOSAL", sn(d.autoSal)}, {"CB_ZONA_GE", d.zonaGeografica},  {"CB_PATRON", d.patron},
            {"CB_CONTRAT", d.contrato},    {"CB_PUESTO", d.puesto},           {"CB_CLASIFI", d.clasifi},
            {"CB_TURNO", d.turno},         {"CB_TABLASS", d.tablaSS},         {"CB_BANCO", d.banco},
        };
        for (const auto &[campo, valor] : textos) {
            asignaDefaultAlta(registro, campo, valor);
        }
        for (int i = 0; i < 9; ++i) {
            asignaDefaultAlta(registro, QByteArray("CB_NIVEL" + QByteArray::number(i + 1)).constData(),
                              d.nivel[i]);
        }
        if (Field *salario = registro.findField(QStringLiteral("CB_SALARIO"))) {
            salario->setAsCurrency(d.salario);
        }
        if (Field *regimen = registro.findField(QStringLiteral("CB_REGIMEN"))) {
            regimen->setAsInteger(d.regimen);
        }
    };
    alta.adicionalesDefault = [&dm](ClientDataSet &registro) {
        dm.dmSistema().asignaAdicionalesDefault(registro);
    };
    alta.revisaAdicionales = [&dm](const ClientDataSet &registro) {
        dm.dmSistema().revisaAdicionalesRequeridos(registro);
    };
    ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    s.setEmpleadoNumero = [&dm](int empleado) { return dm.cliente().activaEmpleado(empleado); };
    s.camposAdicionales = [&dm](ListaCampos &campos, ListaClasificaciones &grupos) {
        dm.sistema().cargaCamposAdicionales(campos, grupos, true);
    };
    s.entidadAdicional = [&dm](qint16 entidad) { return dm.tablas().getEntidadAdicionalConnect(entidad); };
    if (VelaClientDataSet *empleado = dm.recursos().cdsDatosEmpleado()) {
        empleado->alAgregar = [&dm](VelaClientDataSet &) { abreEmpAltaOtros(dm.recursos()); };
    }
}

// The badge and biometric page on the system module's biometric operations; enrolling opens the
// fingerprint enrolment through the system dialogs.
void instalaGafeteBiometrico(DataModules &dm)
{
    ServiciosGafeteBiometrico &s = ServiciosGafeteBiometrico::actuales();
    DmSistema &sistema = dm.dmSistema();
    s.tieneFacial = [&sistema](int empleado, int idBio) {
        return sistema.tieneHuellaEmpleado(empleado, idBio);
    };
    s.cantidadHuellas = [&sistema](int empleado, int idBio) {
        // The count holds the facial template too.
        const int todas = sistema.cantidadHuellaEmpleado(empleado, idBio, 0);
        return todas - (todas > 0 && sistema.tieneHuellaEmpleado(empleado, idBio) ? 1 : 0);
    };
    s.obtenMaxIdBio = [&sistema] { return sistema.obtenMaxIdBio(); };
    s.actualizaIdBio = [&sistema](int empleado, int idBio, const QString &grupo) {
        return sistema.actualizaIdBioRepetido(empleado, idBio, grupo, 0);
    };
    s.nuevoGafete = [&sistema](int empleado, const QString &gafete) {
        return sistema.getNuevoGafete(empleado, gafete);
    };
    s.eliminaHuella = [&sistema](int empleado, int tipo) { sistema.eliminaHuella(empleado, 0, tipo); };
    s.gruposTerminales = [&sistema]() -> VelaLookupDataSet * { return &sistema.cdsListaGrupos(); };
    s.enrola = [&sistema](int empleado, int idBio) { sistema.abreEnrolamiento(idBio, empleado, 0); };
    s.archivoLocal = [&sistema] { return sistema.archivoTemporalBio(); };
}

constexpr int kProcesoEnrolarSupervisores = 218;
constexpr int kProcesoImportarSupervisores = 220;
constexpr int kProcesoCambioSupervisores = 221;

// The system module's lookups that the mass enrolments of users show, connected when asked for.
VelaLookupDataSet *lookupSistemaWizard(DmSistema &sistema, const QString &nombre)
{
    VelaLookupDataSet *ds = nullptr;
    if (nombre == QLatin1String("cdsGrupos")) {
        ds = &sistema.cdsGrupos();
    } else if (nombre == QLatin1String("cdsGruposSupervisores")) {
        ds = &sistema.cdsGruposSupervisores();
    } else if (nombre == QLatin1String("cdsRoles")) {
        ds = &sistema.cdsRoles();
    } else if (nombre == QLatin1String("cdsUsuariosLookup")) {
        sistema.conectarUsuariosLookup();
        return &sistema.cdsUsuariosLookup();
    }
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

// The HR process wizards, each in the slot of its process number.
void registraWizardsRecursos(DataModules &dm)
{
    std::vector<int> procesos;
    for (const DefinicionWizardRecursos &definicion : definicionesWizardRecursos()) {
        procesos.push_back(definicion.proceso);
    }
    procesos.push_back(WizardTransferencia::kProceso);
    for (const int proceso : procesos) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            // The supervisors' wizards need the org level that holds the supervisors and the switch.
            if ((proceso == kProcesoEnrolarSupervisores || proceso == kProcesoImportarSupervisores ||
                 proceso == kProcesoCambioSupervisores) &&
                !(dm.global().getGlobalInteger(120) > 0 && dm.global().getGlobalBooleano(288))) {
                dialogoError(
                    proceso == kProcesoEnrolarSupervisores    ? QStringLiteral("Enrolar supervisor")
                    : proceso == kProcesoImportarSupervisores ? QStringLiteral("Importar supervisor")
                                                              : QStringLiteral("Cambio de supervisor"),
                    QStringLiteral("No se tiene configurados correctamente los parámetros en Globales | "
                                   "Supervisor."),
                    0);
                return;
            }
            ContextoWizardRecursos contexto;
            contexto.procesos = &dm.procesos();
            contexto.arrancadores = &dm.arrancadores();
            contexto.recursos = &dm.recursos();
            contexto.cliente = &dm.cliente();
            contexto.global = &dm.global();
            contexto.condiciones = &dm.catalogos().cdsCondiciones();
            contexto.lookup = [&dm](const QString &nombre) -> VelaLookupDataSet * {
                if (VelaLookupDataSet *tabla = dm.tablas().lookup(nombre)) {
                    return tabla;
                }
                if (VelaLookupDataSet *sistema = lookupSistemaWizard(dm.dmSistema(), nombre)) {
                    return sistema;
                }
                return dm.catalogos().lookup(nombre);
            };
            contexto.nombreNivel = [&dm](int nivel) { return dm.global().nombreNivel(nivel); };
            contexto.periodos = [&dm](int year, int tipo) -> VelaLookupDataSet * {
                VelaLookupDataSet &periodos = dm.catalogos().cdsPeriodo();
                const bool mismos = periodos.isActive() && !periodos.isEmpty() &&
                                    periodos.field(QStringLiteral("PE_YEAR")).asInteger() == year &&
                                    periodos.field(QStringLiteral("PE_TIPO")).asInteger() == tipo;
                if (!mismos) {
                    PeriodosCatalogos::getDatosPeriodo(dm.catalogos(), year, tipo);
                }
                return &periodos;
            };
            contexto.empresas = &dm.sistema().cdsEmpresas();
            contexto.tiposKardexEmpresa = [&dm](const OleVariant &empresa) {
                return &dm.tablas().cdsMovKardexCambiaEmpresa(empresa);
            };
            if (muestraWizardRecursos(proceso, contexto)) {
                dm.procesos().reconectaMenu();
            }
        });
    }
}

} // namespace

void registraFormasRecursos(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    DmRecursos &recursos = dm.recursos();
    recursos.avisaCambio = std::move(avisaCambio);
    instalaEdicionRecursos(recursos);
    // Plaza searches and the documents of the employee file go through the shared routines.
    recursos.estado<EstadoPlazas>().buscaPlaza = &buscaPlaza;
    EstadoRegistrosPersonales &registros = recursos.estado<EstadoRegistrosPersonales>();
    registros.abreDocumento = &abreDocumento;
    registros.arrancaCambioMasivo = [&dm](const VelaParams &parametros, ClientDataSet &lista,
                                          bool verificacion) {
        return dm.arrancadores().arrancaDeDataSet(QStringLiteral("CambioMasivoTurnos"), parametros, lista,
                                                  verificacion);
    };
    registros.cargaDocumento = &cargaDocumento;
    registros.descripcionTipoDocumento = &descripcionTipoDocumento;
    registros.fuenteFotografia = std::make_shared<CapturaFotoVideo>(recursos, fuenteVideoCamara());
    CardoShell::registraForma(KardexCertificaciones::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new KardexCertificaciones(recursos, owner);
    });
    CardoShell::registraForma(HisCertificacionesProg::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisCertificacionesProg(recursos, owner);
    });
    CardoShell::registraForma(Organigrama::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        ServiciosOrganigrama servicios;
        servicios.nombreEmpresa = [&dm] {
            const Field *nombre = dm.cliente().cdsCompany().findField(QStringLiteral("CM_NOMBRE"));
            return nombre != nullptr ? nombre->asString() : QString();
        };
        servicios.buscaEmpleado = [&dm](int &numero, QString &nombre) {
            QString llave;
            if (!dm.cliente().cdsEmpleadoLookUp().search(QString(), llave, nombre)) {
                return false;
            }
            numero = llave.toInt();
            return true;
        };
        servicios.activaEmpleado = [&dm](int numero) {
            if (!dm.cliente().setEmpleadoNumero(numero)) {
                return false;
            }
            if (const auto &cambia = dm.recursos().contexto().cambiaEmpleadoActivos) {
                cambia();
            }
            return true;
        };
        servicios.agregaPlazas = [&dm](int &reportaA) {
            ServiciosWizPlazas wiz;
            wiz.buscaEmpleado = [&dm](const QString &filtro, int &numero) {
                QString llave;
                QString nombre;
                if (!dm.cliente().cdsEmpleadoLookUp().search(filtro, llave, nombre)) {
                    return false;
                }
                numero = llave.toInt();
                return true;
            };
            wiz.tiposNomina = [&dm] { return dm.cliente().listaTipoPeriodoConfidencial(); };
            WizPlazas wizard(dm.recursos(), std::move(wiz));
            wizard.setReportaA(reportaA);
            if (!muestraWizard(wizard)) {
                return false;
            }
            reportaA = wizard.reportaA();
            return true;
        };
        return new Organigrama(dm.recursos(), std::move(servicios), owner);
    });
    CardoShell::registraForma(HisTools::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisTools(recursos, owner);
    });
    CardoShell::registraForma(HisKardex::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        auto *kardex = new HisKardex(dm.recursos(), owner);
        kardex->grupo = [&dm] { return dm.cliente().getGrupoActivo(); };
        return kardex;
    });
    CardoShell::registraForma(HisAcumuladosRS::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        auto *acumulados = new HisAcumuladosRS(dm.recursos(), owner);
        acumulados->razonSocial = [&dm] { return dm.cliente().razonSocial(); };
        acumulados->setRazonSocial = [&dm](const QString &razon) { dm.cliente().setRazonSocial(razon); };
        return acumulados;
    });
    CardoShell::registraForma(HisVacacion::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisVacacion(recursos, owner);
    });
    CardoShell::registraForma(PlanVacacion::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new PlanVacacion(recursos, owner);
    });
    registraPaginasEmpleado(recursos);
    recursos.estado<EstadoVacaciones>().advertenciaPendientes =
        [&recursos](int empleado, DateTime ingreso, DateTime antiguedad, Currency gozo, Currency pago,
                    Currency prima) {
            return muestraAdvVacaPendientes(recursos, empleado, ingreso, antiguedad, gozo, pago, prima);
        };
    instalaFormasKardex(recursos);
    instalaFormasAnexos(recursos);
    instalaFormasCapacitacion(recursos);
    // The re-hire and settlement dialogs are this folder's.
    recursos.contexto().abreForma = [&recursos,
                                     previa = recursos.contexto().abreForma](const QString &forma) {
        if (forma == QLatin1String(FormaRecursos::kKardexReingreso)) {
            return abreKardexReingreso(recursos);
        }
        if (forma == QLatin1String(FormaRecursos::kSaldaVacaciones)) {
            return abreSaldaVacaciones(recursos);
        }
        if (forma == QLatin1String(FormaRecursos::kGridInfoAlta)) {
            return abreFGridInfoAlta(recursos);
        }
        if (forma == QLatin1String(FormaCapacitacion::kEditKardexCertificaciones)) {
            return abreEditKardexCertificaciones(recursos);
        }
        if (forma == QLatin1String(FormaCapacitacion::kGridEmpCertific)) {
            return abreGridEmpCertific(recursos);
        }
        if (forma == QLatin1String(FormaCapacitacion::kGridGlobalCertific)) {
            return abreGridGlobalCertific(recursos);
        }
        return previa ? previa(forma) : false;
    };
    // A screen's "Imprimir forma" chooses among the form reports of its entity for its record.
    ServiciosEmpleado::actuales().imprimeFormaRegistro = [&dm](int entidad, ClientDataSet &registro) {
        imprimeFormaRegistro(dm.reportes(), entidad, registro);
    };
    ServiciosEmpleado::actuales().reiniciaNIP = [&dm](int empleado) {
        return dm.sistema().reiniciaNIP(empleado);
    };
    instalaAltaEmpleado(dm);
    instalaGafeteBiometrico(dm);
    ServiciosEmpleado::actuales().muestraCalendarioTurno = [&dm](const QString &turno) {
        showCalendarioRitmo(dm.catalogos(), turno);
    };
    registraWizardsRecursos(dm);
}

} // namespace cardo
