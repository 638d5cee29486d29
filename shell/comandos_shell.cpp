/*
 * Holds the table of the shell's commands and connects those that have a handler here to their
 * actions. A row carries the action's name, its origin, a text on what it opens and, for the Tabla
 * origin, the function to run. registraComandosShell walks the table and installs a command for
 * the Tabla rows, which at each trigger builds a context of window, data modules and action info
 * and passes it to the function. Rows of other origins only record that the action exists and
 * where it belongs. comandoShell finds a row by action name through an index built on first use.
 */
#include "shell/comandos_shell.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "foundation/vela_client_data_set.h"
#include "imss/dm_imss.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/tipos_kardex.h"
#include "reportes/widgets/escoge_reporte.h"
#include "session/dm_cliente.h"
#include "sistema/dm_sistema.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/calculadora.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/escoge_impresora.h"
#include "shell/formas_timbrado.h"
#include "shell/navegacion_catalogo.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/state_combo_box.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBox>
#include <QTreeWidget>

namespace cardo {

namespace {

using Cs = ComandoShell;
using CsO = ComandoShell::Origen;

// For commands that the window binds itself, such as "_A_Imprimir" in CardoShell::creaRibbon. No
// function is given, and registraComandosShell passes the row over.
constexpr Cs csVentana(const char *accion)
{
    return {accion, CsO::Ventana, ""};
}
// Like csVentana, a row without a function; only the origin differs, and that alone keeps
// registraComandosShell from binding it.
constexpr Cs csModulo(const char *accion)
{
    return {accion, CsO::Modulo, ""};
}
// The second text describes the screen in words rather than naming a class. No command is bound
// here for such a row.
constexpr Cs csEspera(const char *accion, const char *pantalla)
{
    return {accion, CsO::Espera, pantalla};
}
// The one kind of row that registraComandosShell binds. The function is a plain pointer, so a
// lambda in the table cannot capture anything and must take what it needs from the Contexto. The
// abre text may be empty, and binding does not read it.
constexpr Cs csTabla(const char *accion, const char *abre, Cs::Ejecuta ejecuta)
{
    return {accion, CsO::Tabla, abre, ejecuta};
}

// A movement of the kardex for the active employee, in the dialog of its type (the general one,
// where the type is chosen, for the empty type).
template <const char *Tipo> void csKardex(Cs::Contexto &c)
{
    // The type is a template argument because a table row has no room for a parameter:
    // csKardex<kKardexTurno> and csKardex<kKardexArea> are two separate functions, each with its
    // type built in.
    c.dm.recursos().kardex().agregaKardex(QString::fromLatin1(Tipo));
}
// A named array, because a string literal cannot itself be a template argument of type const char
// *.
constexpr char kCsKardexGeneral[] = "";

// The search of an employee; the one chosen goes into the active-values bar's employee box, whose
// lookup makes it the active employee.
void csBuscaEmpleado(Cs::Contexto &c)
{
    QString numero;
    QString nombre;
    // A search that returns false leaves the bar and the active employee unchanged. The name is
    // filled by the search but not used.
    if (buscaEmpleado(c.dm.cliente(), QString(), numero, nombre)) {
        // The number arrives as text and is converted, so "00123" becomes 123; text that is not a
        // number would give 0.
        c.shell.valoresActivos().empleadoNumero()->asignaValorEntero(numero.toInt());
    }
}

// The session's employee record: appended (its add event opens the hire), or read again and
// deleted (its delete event terminates or removes the active employee).
void csAltaEmpleado(Cs::Contexto &c)
{
    if (VelaClientDataSet *empleado = c.dm.recursos().cdsDatosEmpleado()) {
        empleado->conectar();
        empleado->agregar();
    }
}
void csBajaEmpleado(Cs::Contexto &c)
{
    // Reading again comes before the delete because the delete acts on the record the set holds,
    // which might otherwise date from an earlier read. Without a data set nothing happens.
    if (VelaClientDataSet *empleado = c.dm.recursos().cdsDatosEmpleado()) {
        empleado->refrescar();
        empleado->borrar();
    }
}

// The report chooser of the action's call, "EscogeUnReporteSwitch("caption", entity, kind)". The
// listing and the receipts of the payroll start on their usual reports.
void csEscogeReporte(Cs::Contexto &c)
{
    // Compiled once and anchored at both ends, so the call must match exactly, with one space
    // after each comma. The groups are the caption, which cannot contain a quote, the entity
    // number and the kind.
    static const QRegularExpression llamada(QString::fromLatin1(
        "^EscogeUnReporteSwitch\\(\"([^\"]*)\", (\\d+), (trListado|trImpresionRapida)\\)$"));
    const QRegularExpressionMatch m = llamada.match(QString::fromUtf8(c.info.objetivo));
    // An action whose target is not such a call opens nothing and shows no message.
    if (!m.hasMatch()) {
        return;
    }
    const QString accion = QString::fromLatin1(c.info.nombre);
    // The two payroll actions preselect a report number; for the other actions 0 is passed.
    const int reporteDefault = accion == QLatin1String("_Per_ImprimirListado")   ? 2004
                               : accion == QLatin1String("_Per_ImprimirRecibos") ? 2005
                                                                                 : 0;
    // For example, the target EscogeUnReporteSwitch("Recibos", 5, trListado) passes "Recibos", 5
    // and TipoReporte::trListado. The pattern admits just two kinds, so whatever is not trListado
    // here is trImpresionRapida.
    muestraEscogeReporte(c.dm.reportes(), m.captured(1), m.captured(2).toInt(),
                         m.captured(3) == QLatin1String("trListado") ? TipoReporte::trListado
                                                                     : TipoReporte::trImpresionRapida,
                         reporteDefault);
}

// "Ver nombres originales": after the confirmation, the first navigation group's tree shows the
// catalogue captions again, for this session only.
void csArbolOriginal(Cs::Contexto &c)
{
    if (!dialogoConfirma(QStringLiteral("Edición Del Arbol De Formas"),
                         QStringLiteral("Este Cambio Es Sólo Temporal\r\n¿ Desea Continuar ? "), 0,
                         MsgDlgBtn::mbYes)) {
        return;
    }
    // The count is tested first so that group 0 is not asked for when the navigation has no
    // groups; the group may still have no tree, and then nothing is restored.
    if (QTreeWidget *arbol = c.shell.navBar()->count() > 0 ? c.shell.arbolGrupo(0) : nullptr) {
        restauraNombresArbol(*arbol, c.shell.contextoNavegacion());
    }
}

// Shared text of the rows run by csEscogeReporte. Those rows use one function, which tells them
// apart by the info of the action that was triggered.
constexpr const char *kCsEscogeReporte = "EscogeReporte";
constexpr const char *kCsSistema = "the system module's screens (companies, users)";

// An action name should appear once: the index in comandoShell keeps the last row of a repeated
// name. A new Tabla row also needs its action to be known to accionShellInfo, or it is not bound.
// The rows must stay unchanged at run time, since the index points into this vector.
const std::vector<ComandoShell> kComandosShell = {
    // ---- Archivo ----
    csVentana("_A_OtraEmpresa"),
    csVentana("_A_Imprimir"),
    csVentana("_A_ImprimirForma"),
    csTabla("_A_ConfigurarImpresora", "EscogeImpresora",
            [](Cs::Contexto &c) { configuraImpresora(c.shell); }),
    csVentana("_A_ClaveAcceso"),
    csVentana("_A_Preferencias"),
    csVentana("_A_Servidor"),
    csVentana("_A_Exportar"),
    csVentana("_A_SalirSistema"),
    // ---- Editar ----
    csVentana("_E_Agregar"),
    csVentana("_E_Borrar"),
    csVentana("_E_Modificar"),
    csVentana("_E_Exportar_DevEx"),
    csVentana("_E_Refrescar"),
    csVentana("_E_BuscarCodigo"),
    csTabla("_E_BuscarEmpleado", "BuscaEmpleado", &csBuscaEmpleado),
    csTabla("_E_CambiarEmpleado", "",
            [](Cs::Contexto &c) { c.shell.valoresActivos().empleadoNumero()->setFocus(); }),
    // ---- Ventana ----
    csVentana("_V_Cerrar"),
    csVentana("_V_CerrarTodas"),
    csVentana("_V_MostrarNavBar"),
    csVentana("_V_BuscarForma"),
    csVentana("_V_ExpanderArbol"),
    csVentana("_V_CompactarArbol"),
    csTabla("_V_Calculadora", "", [](Cs::Contexto &) { abreCalculadora(); }),
    csTabla("_V_ArbolOriginal", "", &csArbolOriginal),
    csTabla("_V_Empleados", "",
            [](Cs::Contexto &c) { c.shell.valoresActivos().empleadoNumero()->setFocus(); }),
    csTabla("_V_Nomina", "", [](Cs::Contexto &c) { c.shell.valoresActivos().periodoNumero()->setFocus(); }),
    csTabla("_V_Sistema", "", [](Cs::Contexto &c) { c.shell.valoresActivos().sistemaYear()->setFocus(); }),
    // ---- Ayuda ----
    csVentana("_H_Contenido"),
    csVentana("_H_NuevoCardo"),
    csVentana("_H_Glosario"),
    csVentana("_H_UsoTeclado"),
    csVentana("_H_ComoUsarAyuda"),
    csVentana("_H_AcercaDe"),
    // ---- Navigation of the active values ----
    csVentana("_Emp_Primero"),
    csVentana("_Emp_Anterior"),
    csVentana("_Emp_Siguiente"),
    csVentana("_Emp_Ultimo"),
    csVentana("_Per_Primero"),
    csVentana("_Per_Anterior"),
    csVentana("_Per_Siguiente"),
    csVentana("_Per_Ultimo"),
    // ---- Empleado ----
    csTabla("_Emp_Alta", "EmpAltaOtros", &csAltaEmpleado),
    csTabla("_Emp_Baja", "", &csBajaEmpleado),
    csTabla("_Emp_Reingreso", "", [](Cs::Contexto &c) { c.dm.recursos().kardex().procesaReingreso(); }),
    csTabla("_Emp_Cambio_plaza", "KardexPlaza", &csKardex<kKardexPlaza>),
    csTabla("_Emp_Cambio_Puesto", "KardexPuesto", &csKardex<kKardexPuesto>),
    csTabla("_Emp_Cambio_Turno", "KardexTurno", &csKardex<kKardexTurno>),
    csTabla("_Emp_Cambio_Area", "KardexArea", &csKardex<kKardexArea>),
    csTabla("_Emp_Cambio_Contrato", "KardexRenova", &csKardex<kKardexRenova>),
    csTabla("_Emp_Cambio_Prestacion", "KardexPresta", &csKardex<kKardexPresta>),
    csTabla("_Emp_Cambio_Tipo_Nomina", "KardexTipoNomina", &csKardex<kKardexTipNom>),
    csTabla("_Emp_Cambios_Multiples", "KardexVarios",
            [](Cs::Contexto &c) { c.dm.recursos().kardex().agregaKardexMultiple(); }),
    csTabla("_Emp_Kardex", "KardexGeneral", &csKardex<kCsKardexGeneral>),
    csTabla("_Emp_Cambio_Salario", "KardexCambio", &csKardex<kKardexCambio>),
    csModulo("_Emp_Banca_Elec"),
    csModulo("_Emp_Tarjetas_Gasolina"),
    csModulo("_Emp_Tarjetas_Despensa"),
    csModulo("_Emp_EntregaHerramienta"),
    csModulo("_Emp_EntregaGlobal"),
    csModulo("_Emp_RegresarHerramienta"),
    csTabla("_Emp_Supervisor_Agregar_Super", "SistEditEnrolamientoSuper",
            [](Cs::Contexto &c) { c.dm.dmSistema().agregaSupervisor(); }),
    // ---- Expediente ----
    csTabla("_Emp_Vacaciones", "EditHisVacacion", &csKardex<kKardexVaca>),
    csTabla("_Emp_Cerrar_Vacaciones", "EditHisVacacion",
            [](Cs::Contexto &c) { c.dm.recursos().kardex().agregaCierreVacacion(); }),
    csModulo("_Emp_Incapacidad"),
    csTabla("_Emp_Permiso", "EditHisPermiso", &csKardex<kKardexPerm>),
    csModulo("_Emp_Prestamos"),
    csModulo("_Emp_Comidas"),
    csModulo("_Emp_Caseta"),
    csEspera("_Emp_Credito_Infonavit", "the Infonavit credit grid of many employees"),
    // ---- Capacitación ----
    csModulo("_Emp_Curso"),
    csTabla("_Emp_Certificaciones", "EditKardexCertificaciones",
            [](Cs::Contexto &c) { CapacitacionRecursos(c.dm.recursos()).agregaCertificacion(); }),
    csTabla("_Emp_Certificaciones_Empleado", "GridEmpCertific",
            [](Cs::Contexto &c) { CapacitacionRecursos(c.dm.recursos()).editarGridEmpCertific(); }),
    csTabla("_Emp_Empleados_Certificados", "GridGlobalCertific",
            [](Cs::Contexto &c) { CapacitacionRecursos(c.dm.recursos()).editarGridGlobalCertific(); }),
    // ---- Nómina ----
    csModulo("_Per_ExcepcionDiaHora"),
    csModulo("_Per_ExcepcionMonto"),
    csModulo("_Per_ExcepcionesGlobales"),
    csModulo("_Per_Liquidacion"),
    csTabla("_Per_Validar_Timbrado", "WizardValidarTimbradoThreadHerenciaForm",
            [](Cs::Contexto &c) { validaTimbradoNominaActiva(c.dm); }),
    csTabla("_Per_ImprimirRecibos", kCsEscogeReporte, &csEscogeReporte),
    csModulo("_Per_PagoRecibos"),
    csTabla("_Per_ImprimirPoliza", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ExportarPoliza", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirListado", kCsEscogeReporte, &csEscogeReporte),
    csModulo("_Per_BorrarNominaActiva"),
    csTabla("_Per_Imprimir_PrevioISR", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_NominaNueva", "EditCatPeriodos",
            [](Cs::Contexto &c) { PeriodosCatalogos::agregaPeriodo(c.dm.catalogos()); }),
    csTabla("_Per_ImprimirAguinaldos", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirReparto", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirPTU", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirComparativo", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirDeclaracionAnual", kCsEscogeReporte, &csEscogeReporte),
    csTabla("_Per_ImprimirDeclaracion", kCsEscogeReporte, &csEscogeReporte),
    // ---- Asistencia ----
    csModulo("_Asi_Autorizar"),
    csModulo("_Asi_AutorizacionesXAprobar"),
    csModulo("_Asi_Horarios_Temporales"),
    csVentana("_Asi_FechaLimite"),
    // ---- IMSS/INFONAVIT ----
    csTabla("_IMSS_PagoNuevo", "ImssPagoNuevo",
            [](Cs::Contexto &c) {
                // The payments are read again before the append, so the new one is added to the
                // current list.
                VelaClientDataSet &pagos = c.dm.imss().cdsIMSSDatosTot();
                pagos.refrescar();
                pagos.agregar();
            }),
    csTabla("_IMSS_BorrarPago", "",
            [](Cs::Contexto &c) {
                // As with the new payment, the list is read first; the delete then works on the
                // record that is current after that read.
                VelaClientDataSet &pagos = c.dm.imss().cdsIMSSDatosTot();
                pagos.refrescar();
                pagos.borrar();
            }),
    // ---- Sistema ----
    csVentana("_Sist_Actualizar_BDs"),
    csTabla("_Sist_Administrador_Envios_Programados", "WizSistCalendarioReportes",
            [](Cs::Contexto &c) {
                // The flag is cleared before agregar, so it is already false when the append and
                // whatever it sets off run. conectar comes first so that the set is open for the
                // new record.
                DmSistema &sistema = c.dm.dmSistema();
                sistema.tituloProceso = false;
                sistema.cdsSistTareaCalendario().conectar();
                sistema.cdsSistTareaCalendario().agregar();
            }),
    csEspera("_Sist_EmpresaNueva", kCsSistema),
};

} // namespace

// Gives the table itself, not a copy; the reference and the rows stay valid while the program
// runs.
const std::vector<ComandoShell> &comandosShellTabla()
{
    return kComandosShell;
}

const ComandoShell *comandoShell(const QString &accion)
{
    // Built on the first call and kept, so later lookups do not walk the table. That first call
    // must come after this file's table is initialised: a call from another file's static
    // initialiser could index an empty table and keep it that way.
    static const QHash<QString, const ComandoShell *> porAccion = [] {
        QHash<QString, const ComandoShell *> mapa;
        for (const ComandoShell &c : kComandosShell) {
            mapa.insert(QString::fromLatin1(c.accion), &c);
        }
        return mapa;
    }();
    // Gives null for a name that has no row, so callers must test the result. The comparison is
    // exact, including upper and lower case.
    return porAccion.value(accion, nullptr);
}

// The window's action set must exist before this call; CardoShell::creaRibbon creates it. The
// installed commands hold the window and the data modules by reference, so both must outlive the
// actions.
void registraComandosShell(CardoShell &shell, DataModules &dm)
{
    for (const ComandoShell &comando : kComandosShell) {
        const AccionShellInfo *info = accionShellInfo(QString::fromLatin1(comando.accion));
        // Three conditions skip a row: an origin other than Tabla, no function, or an action that
        // accionShellInfo does not know. The last one matters because the command dereferences
        // info when it runs.
        if (comando.origen != ComandoShell::Origen::Tabla || comando.ejecuta == nullptr || info == nullptr) {
            continue;
        }
        // The function pointer is copied into the command, while info is kept as a pointer and
        // must remain valid for as long as the action can be triggered.
        shell.acciones().setComando(QString::fromLatin1(comando.accion),
                                    [&shell, &dm, info, ejecuta = comando.ejecuta] {
                                        // The context is made anew for each trigger and ends with
                                        // the call, so a handler must not keep a reference to it
                                        // for later work.
                                        ComandoShell::Contexto contexto{shell, dm, *info};
                                        ejecuta(contexto);
                                    });
    }
}

} // namespace cardo
