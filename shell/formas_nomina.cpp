#include "shell/formas_nomina.h"

#include "reportes/catalogo/dm_reportes.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/escoge_reporte.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/dialogos_periodo_nomina.h"
#include "nomina/widgets/fonacot_consultas.h"
#include "nomina/widgets/nom_datos_clasifi.h"
#include "nomina/widgets/nom_dias_horas.h"
#include "nomina/widgets/nom_excepciones_periodo.h"
#include "nomina/widgets/nom_montos.h"
#include "nomina/widgets/nom_polizas.h"
#include "nomina/widgets/nom_totales.h"
#include "nomina/widgets/simula_montos.h"
#include "nomina/widgets/simula_montos_global.h"
#include "nomina/widgets/wiz_nom_poliza.h"
#include "nomina/widgets/wiz_nom_sim_aplicar_fin_global.h"
#include "nomina/widgets/wizard_simulacion.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "nomina/widgets/wizards_costeo.h"
#include "nomina/widgets/wizards_fonacot.h"
#include "nomina/widgets/wizards_movimientos.h"
#include "nomina/widgets/wizards_anuales.h"
#include "nomina/widgets/wizards_nomina.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "catalogos/validaciones.h"
#include "tablas/dm_tablas.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "settings/dm_global.h"
#include "reportes/widgets/impresion_reporte.h"
#include "process/arrancadores_asistentes.h"
#include "session/dm_cliente.h"
#include "ui/search/busca_periodo.h"
#include "ui/search/busqueda.h"
#include "ui/search/diccionario_busqueda.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/core/modal_script.h"

#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace cardo {

ContextoWizardNomina contextoWizardNomina(DataModules &dm)
{
    ContextoWizardNomina contexto;
    contexto.procesos = &dm.procesos();
    contexto.arrancadores = &dm.arrancadores();
    contexto.cliente = &dm.cliente();
    contexto.global = &dm.global();
    contexto.condiciones = &dm.catalogos().cdsCondiciones();
    return contexto;
}

namespace {

// The payroll process wizards, each in the slot of its process number.
void registraWizardsNomina(DataModules &dm)
{
    for (const int proceso : procesosWizardsNomina()) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsNomina contexto;
            contexto.proceso = contextoWizardNomina(dm);
            contexto.conceptos = &dm.catalogos().cdsConceptos();
            contexto.folios = &dm.catalogos().cdsFolios();
            contexto.ordenFolios = &dm.catalogos().cdsOrdFolios();
            contexto.buscaConcepto = [&dm](const QString &filtro, QString &numero) {
                VelaLookupDataSet &conceptos = dm.catalogos().cdsConceptos();
                conceptos.conectar();
                QString descripcion;
                return muestraBusqueda(conceptos, filtro, numero, descripcion, false, false, false);
            };
            atrapaError(QStringLiteral("Procesos de Nómina"), [&] {
                if (muestraWizardNomina(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

// The wizards of the payroll movements files: the imports and the export.
void registraWizardsMovimientos(DataModules &dm)
{
    for (const int proceso : procesosWizardsMovimientos()) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            const ContextoWizardNomina contexto = contextoWizardNomina(dm);
            atrapaError(QStringLiteral("Procesos de Nómina"), [&] {
                if (muestraWizardMovimientos(
                        proceso, contexto,
                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

// The journal of the active period, from the format of the report catalogue that its type names.
void registraWizardPoliza(DataModules &dm)
{
    constexpr int kProcesoPoliza = 21;
    dm.asistentes().registra(kProcesoPoliza, [&dm] {
        atrapaError(QString::fromUtf8("Generar Póliza Contable"), [&dm] {
            FormatosPoliza formatos;
            formatos.reportes = [&dm]() -> ClientDataSet * {
                VelaLookupDataSet &lookup = dm.reportes().cdsLookupReportes();
                lookup.conectar();
                return &lookup;
            };
            formatos.filtros = [&dm](int reporte) { return dm.reportes().filtrosReporte(reporte); };
            WizNomPoliza wizard(contextoWizardNomina(dm), &dm.catalogos().cdsTiposPoliza(),
                                std::move(formatos));
            wizard.setBuscaPeriodo([&dm](int &numero) {
                VelaLookupDataSet &periodos = dm.catalogos().cdsPeriodo();
                periodos.conectar();
                QString llave;
                QString descripcion;
                if (!buscaPeriodo(periodos, QString(), llave, descripcion)) {
                    return false;
                }
                numero = llave.toInt();
                return true;
            });
            if (muestraWizard(wizard)) {
                dm.procesos().reconectaMenu();
            }
        });
    });
}

// The wizards of the cost transfers and the costing calculation.
void registraWizardsCosteo(DataModules &dm)
{
    for (const int proceso : procesosWizardsCosteo()) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsCosteo contexto;
            contexto.proceso = contextoWizardNomina(dm);
            contexto.tablaCosteo = [&dm](bool levantaError) {
                return dm.tablas().getDataSetTransferencia(levantaError);
            };
            contexto.motivos = dm.tablas().lookup(QStringLiteral("cdsMotivoTransfer"));
            SistemaRecursos *sistema = dm.recursos().sistema();
            contexto.usuarios = sistema != nullptr ? &sistema->cdsUsuariosLookup() : nullptr;
            contexto.puedeCambiarTarjeta = [&dm] { return dm.cliente().puedeModificarTarjetasAnteriores(); };
            atrapaError(QStringLiteral("Procesos de Nómina"), [&] {
                contexto.nombreCosteo = dm.global().nombreCosteo();
                if (muestraWizardCosteo(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

// The wizards of the credit institute's month.
void registraWizardsFonacot(DataModules &dm)
{
    // The end of a schedule import opens its summary, one dialog for the session.
    auto detalle = std::make_shared<std::unique_ptr<DetalleImportacionCedula>>();
    dm.arrancadores().setTerminacion(QStringLiteral("ImportarFonacot"), [&dm, detalle] {
        if (!*detalle) {
            *detalle = std::make_unique<DetalleImportacionCedula>(dm.nomina());
        }
        ejecutaModal(**detalle);
    });
    for (const int proceso : procesosWizardsFonacot()) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsFonacot contexto;
            contexto.proceso = contextoWizardNomina(dm);
            contexto.calculos = &dm.calculos();
            contexto.razonesCedulas = [&dm](int year, int mes) {
                DmCatalogos &catalogos = dm.catalogos();
                getDatosRSCedulasImportadas(catalogos, QString::number(year), QString::number(mes));
                VelaClientDataSet &ds = catalogos.cdsRSCedulasImportadas();
                std::vector<std::pair<QString, QString>> razones;
                for (ds.first(); !ds.eof(); ds.next()) {
                    razones.emplace_back(ds.field(QStringLiteral("CODIGO")).asString().trimmed(),
                                         ds.field(QStringLiteral("NOMBRE")).asString().trimmed());
                }
                return razones;
            };
            contexto.periodosAnio = [&dm](int year) {
                DmCatalogos &catalogos = dm.catalogos();
                VelaLookupDataSet &ds = catalogos.cdsPeriodoOtro();
                if (!ds.isActive() || ds.isEmpty() ||
                    ds.field(QStringLiteral("PE_YEAR")).asInteger() != year) {
                    PeriodosCatalogos::getDatosPeriodoOtro(catalogos, year);
                }
                std::vector<PeriodoFonacot> periodos;
                for (ds.first(); !ds.eof(); ds.next()) {
                    PeriodoFonacot p;
                    p.tipo = ds.field(QStringLiteral("PE_TIPO")).asInteger();
                    p.numero = ds.field(QStringLiteral("PE_NUMERO")).asInteger();
                    p.mes = ds.field(QStringLiteral("PE_MES")).asInteger();
                    if (const Field *f = ds.findField(QStringLiteral("PE_MES_FON"))) {
                        p.mesFonacot = f->asInteger();
                    }
                    p.calendario = ds.field(QStringLiteral("PE_CAL")).asString() == QLatin1String("S");
                    p.inicio = ds.field(QStringLiteral("PE_FEC_INI")).asDateTime();
                    p.fin = ds.field(QStringLiteral("PE_FEC_FIN")).asDateTime();
                    periodos.push_back(p);
                }
                std::sort(periodos.begin(), periodos.end(),
                          [](const PeriodoFonacot &a, const PeriodoFonacot &b) {
                              return std::pair(a.tipo, a.numero) < std::pair(b.tipo, b.numero);
                          });
                return periodos;
            };
            contexto.globalTexto = [&dm](int global) { return dm.global().getGlobalString(global); };
            contexto.globalBooleano = [&dm](int global) { return dm.global().getGlobalBooleano(global); };
            contexto.razonesSociales = dm.nomina().contexto().razonesSociales;
            contexto.buscaEmpleado = dm.nomina().contexto().buscaEmpleado;
            contexto.tipoCedula = [&dm](int year, int mes, const QString &razonSocial) {
                return dm.nomina().fonacotTipoCedula(year, mes, razonSocial);
            };
            contexto.statusFonacot = [&dm](int mes, int year) {
                return dm.nomina().getStatusFonacot(mes, year);
            };
            contexto.tiposPrestamo = dm.tablas().lookup(QStringLiteral("cdsTPresta"));
            contexto.conceptoPrestamo = [&dm](const QString &tipo) {
                return dm.tablas().getConcepto(tipo, true, true);
            };
            atrapaError(QStringLiteral("Procesos de Nómina"), [&] {
                if (muestraWizardFonacot(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

// The wizards of the payroll year (pairs of payrolls, year-end distributions, annual tax).
void registraWizardsAnuales(DataModules &dm)
{
    for (const int proceso : procesosWizardsAnuales()) {
        dm.asistentes().registra(proceso, [&dm, proceso] {
            ContextoWizardsAnuales contexto;
            ContextoWizardsNomina &nomina = contexto.pares.nomina;
            nomina.proceso = contextoWizardNomina(dm);
            nomina.conceptos = &dm.catalogos().cdsConceptos();
            nomina.buscaConcepto = [&dm](const QString &filtro, QString &numero) {
                VelaLookupDataSet &conceptos = dm.catalogos().cdsConceptos();
                conceptos.conectar();
                QString descripcion;
                return muestraBusqueda(conceptos, filtro, numero, descripcion, false, false, false);
            };
            contexto.pares.buscaPeriodo = [&dm](int year, int numero, int tipo, int &status) {
                return PeriodosCatalogos::buscaPeriodo(dm.catalogos(), year, numero, tipo, status);
            };
            contexto.tiposAhorro = dm.tablas().lookup(QStringLiteral("cdsTAhorro"));
            contexto.tiposPrestamo = dm.tablas().lookup(QStringLiteral("cdsTPresta"));
            contexto.numericas = dm.tablas().lookup(QStringLiteral("cdsNumericas"));
            contexto.prestaciones = &dm.catalogos().cdsSSocial();
            contexto.periodos = &dm.catalogos().cdsPeriodo();
            contexto.periodosAd = &dm.catalogos().cdsPeriodoAd();
            contexto.cargaPeriodos = [&dm](bool adicional, int year, int tipo) {
                if (adicional) {
                    PeriodosCatalogos::getDatosPeriodoAd(dm.catalogos(), year, tipo);
                } else {
                    PeriodosCatalogos::getDatosPeriodo(dm.catalogos(), year, tipo);
                }
            };
            contexto.declaraciones = &dm.nomina().cdsDeclaracionesAnuales();
            contexto.camposEntidad = [&dm](int entidad, ClientDataSet &destino) {
                DiccionarioBusqueda(dm.diccionario()).datosTabla(entidad, true, false, destino);
            };
            // The program's folder is not writable: the files go to the user's documents.
            nomina.carpetaDocumentos = [] {
                return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            };
            contexto.salNetoBruto = [&dm](VelaParams &p) {
                // A refused calculation is shown; the calculator keeps its previous result.
                dm.calculos().setManejaError([](const QString &mensaje) {
                    dialogoError(QString::fromUtf8("Calcular Salario Neto/Bruto"), mensaje, 0);
                });
                return dm.calculos().salNetoBruto(p);
            };
            contexto.imprimeListado = [](QAbstractItemView &grid, ClientDataSet &ds, const QString &titulo,
                                         const VelaParams &encabezado) {
                imprimirGridParams(grid, &ds, titulo, encabezado);
            };
            contexto.exportaListado = [](QAbstractItemView &grid, ClientDataSet &ds, const QString &titulo,
                                         const VelaParams &parametros) {
                ServiciosForma::Encabezado encabezado;
                encabezado.texto1 = paramsATexto(parametros);
                exportarGrid(grid, &ds, titulo, encabezado, TipoFormato::tfXLS);
            };
            atrapaError(QStringLiteral("Procesos de Nómina"), [&] {
                if (muestraWizardAnual(proceso, contexto)) {
                    dm.procesos().reconectaMenu();
                }
            });
        });
    }
}

// "Simulación de Nómina" (process 219) over the session's engine; the engine's change notices are
// the payroll module's, the shell's.
void registraSimulacion(DataModules &dm)
{
    DmNomina *nomina = &dm.nomina();
    dm.simulacion().contexto().avisaCambio = [nomina](const std::vector<int> &entidades) {
        if (nomina->contexto().avisaCambio) {
            nomina->contexto().avisaCambio(entidades);
        }
    };
    dm.asistentes().registra(219, [&dm] {
        ContextoWizardSimulacion contexto;
        contexto.motor = &dm.simulacion();
        contexto.cliente = &dm.cliente();
        contexto.global = &dm.global();
        contexto.escenarios = [&dm] {
            return APIClienteSistema::getSingleton().getEscenarios(dm.cliente().empresa());
        };
        contexto.conceptos = [&dm] {
            std::vector<std::pair<int, QString>> conceptos;
            VelaLookupDataSet &ds = dm.catalogos().cdsConceptos();
            ds.conectar();
            const Field &numero = ds.field(QStringLiteral("CO_NUMERO"));
            const Field &descripcion = ds.field(QStringLiteral("CO_DESCRIP"));
            for (ds.first(); !ds.eof(); ds.next()) {
                conceptos.emplace_back(numero.asInteger(), descripcion.asString());
            }
            return conceptos;
        };
        atrapaError(QString::fromUtf8("Simulación de Nómina"), [&] {
            WizNominaContinuaSimulacion wizard(contexto);
            if (muestraWizard(wizard)) {
                dm.procesos().reconectaMenu();
            }
        });
    });
}

} // namespace

void registraFormasNomina(DataModules &dm, AccionesShell &acciones, ShellNomina shell)
{
    DmNomina &nomina = dm.nomina();
    ContextoNomina &c = nomina.contexto();
    c.avisaCambio = std::move(shell.avisaCambio);
    c.buscaNuevoPeriodo = std::move(shell.buscaNuevoPeriodo);
    c.cambiaEmpleadoActivos = std::move(shell.cambiaEmpleadoActivos);
    DmCliente &cliente = dm.cliente();
    instalaDialogosNomina(nomina, [&cliente](ClientDataSet *renglon, QString &mensaje) {
        return cliente.puedeCambiarTarjeta(renglon, mensaje);
    });
    instalaDialogosPeriodoNomina(nomina);
    registraComandosPeriodoNomina(nomina, [&acciones](const QString &accion, std::function<void()> ejecuta) {
        acciones.setComando(accion, std::move(ejecuta));
    });
    CardoShell::registraForma(NomTotales::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new NomTotales(nomina, owner);
    });
    CardoShell::registraForma(NomDiasHoras::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new NomDiasHoras(nomina, owner);
    });
    CardoShell::registraForma(NomMontos::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new NomMontos(nomina, owner);
    });
    CardoShell::registraForma(NomDatosClasifi::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new NomDatosClasifi(nomina, owner);
    });
    // "Mostrar totales" opens the global simulation screen.
    CardoShell::registraForma(
        SimulaMontos::clase(),
        [&nomina, &dm, abre = shell.abreFormaConsulta](QWidget *owner) -> BaseConsulta * {
            auto *forma = new SimulaMontos(nomina, owner);
            if (abre) {
                forma->abreTotales = [abre] { abre(NominaNumeros::kFormaSimulaMontosGlobal); };
            }
            forma->imprimeFormaRegistro = [&dm](int entidad, ClientDataSet &registro) {
                imprimeFormaRegistro(dm.reportes(), entidad, registro);
            };
            return forma;
        });
    // "Modificar" opens the row's simulation in the per-employee screen, its employee and payroll
    // type made the active ones.
    const auto abrePorEmpleado = [&nomina, &cliente, abre = shell.abreFormaConsulta,
                                  cambiaPeriodo = shell.cambiaPeriodoActivos](int empleado, int tipo) {
        if (tipo != cliente.periodoTipo()) {
            cliente.setPeriodoTipo(qint16(tipo));
            if (cambiaPeriodo) {
                cambiaPeriodo();
            }
        }
        const ContextoNomina &contexto = nomina.contexto();
        if (contexto.setEmpleadoNumero && contexto.setEmpleadoNumero(empleado) &&
            contexto.cambiaEmpleadoActivos) {
            contexto.cambiaEmpleadoActivos();
        }
        if (abre) {
            abre(NominaNumeros::kFormaSimulaMontos);
        }
    };
    CardoShell::registraForma(
        SimulaMontosGlobal::clase(), [&nomina, &dm, abrePorEmpleado](QWidget *owner) -> BaseConsulta * {
            auto *forma = new SimulaMontosGlobal(nomina, owner);
            forma->abrePorEmpleado = abrePorEmpleado;
            const auto contextoWizard = [&dm] { return contextoWizardNomina(dm); };
            forma->muestraAplicarFiniquitos = [contextoWizard, &nomina] {
                WizNomSimAplicarFinGlobal wizard(contextoWizard());
                wizard.alEjecutar = [&nomina] { nomina.cdsSimulaGlobales().refrescar(); };
                muestraWizard(wizard);
            };
            forma->muestraLiquidacionGlobal = [contextoWizard] {
                LiquidacionGlobal wizard(contextoWizard());
                muestraWizard(wizard);
            };
            forma->muestraCalcularNomina = [contextoWizard, &dm] {
                WizNomCalcularSimulacion wizard(
                    contextoWizard(), dm.global().getGlobalInteger(NominaNumeros::kGlobalPeriodoSimulacion),
                    [&dm](int periodo) { return dm.calculos().calcularSimulacionGlobal(periodo); });
                muestraWizard(wizard);
            };
            return forma;
        });
    for (const QString &clase : NomExcepcionesPeriodo::clases()) {
        CardoShell::registraForma(clase, [&nomina, clase](QWidget *owner) -> BaseConsulta * {
            return new NomExcepcionesPeriodo(clase, nomina, owner);
        });
    }
    registraWizardsNomina(dm);
    registraSimulacion(dm);
    acciones.setComando(QStringLiteral("_Per_Liquidacion"), [&nomina] {
        atrapaError(QString::fromUtf8("Liquidación de Empleado"),
                    [&nomina] { nomina.liquidaEmpleadoActivo(); });
    });
    registraWizardsMovimientos(dm);
    registraWizardPoliza(dm);
    registraWizardsCosteo(dm);
    registraWizardsFonacot(dm);
    CardoShell::registraForma(NomPolizas::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new NomPolizas(nomina, owner);
    });
    c.refrescaIMSS = std::move(shell.refrescaIMSS);
    CardoShell::registraForma(FonacotDatosTot::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new FonacotDatosTot(nomina, owner);
    });
    CardoShell::registraForma(FonacotDatosEmpleado::clase(), [&nomina](QWidget *owner) -> BaseConsulta * {
        return new FonacotDatosEmpleado(nomina, owner);
    });
    // A journal comes from the journal process's wizard.
    c.generaPoliza = [&dm] { dm.asistentes().muestraWizardProceso(21); };
    registraWizardsAnuales(dm);
    acciones.setComando(QStringLiteral("_Per_BorrarNominaActiva"), [&nomina] {
        atrapaError(QStringLiteral("Borrar Nómina"), [&nomina] { nomina.borrarNominaActiva(true); });
    });
}

void liberaFormasNomina()
{
    liberaDialogosNomina();
}

} // namespace cardo
