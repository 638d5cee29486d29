/*
 * Ties the system module's dialogs, screens and processes to the shell. It fills a table of dialog
 * openers keyed by class name, hands screen factories to CardoShell and gives the assistants a
 * launcher for each process number; formasSistemaAbreEdicion, installed in the system module, then
 * opens a dialog by name. Many dialogs are made on their first opening and kept in function-local
 * QPointer slots, others live on the stack for one opening. The lambdas hold references to
 * DataModules and its modules, so those objects must outlive the registrations.
 * registraFormasSistema does the wiring, and liberaFormasSistema must run while the modules still
 * exist, because it clears callbacks inside them.
 */
#include "shell/formas_sistema.h"
#include "sistema/widgets/sist_lst_dispositivos.h"
#include "sistema/widgets/edit_terminales.h"
#include "sistema/widgets/terminales_pantallas.h"
#include "sistema/widgets/wiz_sist_copiar_configuracion_cafeteria.h"
#include "process/arrancadores_asistentes.h"
#include "foundation/widgets/atrapa_error.h"
#include "session/vela_client_registry.h"
#include "ui/core/modal_script.h"

#include "foundation/date_format.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/asistentes_bases_datos.h"
#include "sistema/widgets/wiz_sist_importar_tablas.h"
#include "reportes/motor/exportacion.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/preview.h"
#include "shell/busqueda_arbol.h"
#include "shell/cardo_shell.h"
#include "sistema/widgets/catalogos_impresoras_niveles.h"
#include "sistema/widgets/catalogos_poll_escenarios.h"
#include "sistema/widgets/exportar_tablas.h"
#include "sistema/widgets/wiz_sist_borrar.h"
#include "sistema/widgets/wiz_sist_terminales.h"
#include "nomina/dm_nomina.h"
#include "catalogos/dm_catalogos.h"
#include "sistema/widgets/sist_bitacoras.h"
#include "process/dm_procesos.h"
#include "sistema/widgets/sist_base_datos.h"
#include "sistema/widgets/sist_empresas.h"
#include "settings/widgets/seleccionar_confidencialidad.h"
#include "sistema/rep_derechos.h"
#include "sistema/widgets/sist_edit_accesos.h"
#include "sistema/widgets/sist_edit_grupos.h"
#include "sistema/widgets/sist_edit_usuarios.h"
#include "sistema/widgets/sist_usuarios.h"
#include "sistema/widgets/enrolamiento.h"
#include "sistema/widgets/sist_edit_enrolamiento_super.h"
#include "sistema/widgets/sist_edit_niveles_supervisor.h"
#include "sistema/widgets/cat_roles.h"
#include "sistema/widgets/sist_edit_listas_usuario.h"
#include "sistema/widgets/emp_datos_usuario.h"
#include "sistema/widgets/sist_calendario_reportes.h"
#include "sistema/widgets/sist_monitor_envios.h"
#include "reportes/widgets/wiz_calendario_reportes.h"
#include "reportes/catalogo/dm_reportes.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "shell/cardo_shell.h"
#include "settings/dm_global.h"
#include "tablas/dm_tablas.h"
#include "sistema/lector_huellas.h"
#include "ui/core/cursor_espera.h"

#include <QDate>
#include <QHash>
#include <QPointer>

#include <memory>

namespace cardo {

namespace {

// Table from class name to the function that opens its dialog, shared by the registration, opening
// and release functions. Being a function-local static, it is built at the first call, so it does
// not depend on the order in which static objects of other units are initialised.
QHash<QString, std::function<void()>> &formasSistemaEdiciones()
{
    static QHash<QString, std::function<void()>> ediciones;
    return ediciones;
}

// The groups' dialog and the rights editor: each created on its first use and kept.
QPointer<SistEditGrupos> &formasSistemaGrupos()
{
    // A QPointer turns null by itself when its dialog is destroyed, so the isNull test in the
    // opener also covers a dialog that died elsewhere: the next opening makes a new one. Returning
    // a reference lets the opener store the new dialog in the slot.
    static QPointer<SistEditGrupos> forma;
    return forma;
}

// Slot of the user dialog, filled by formasSistemaAbreUsuarios and emptied when
// liberaFormasSistema deletes the dialog.
QPointer<SistEditUsuarios> &formasSistemaUsuarios()
{
    static QPointer<SistEditUsuarios> forma;
    return forma;
}

QPointer<CatRolesEdit> &formasSistemaRoles()
{
    static QPointer<CatRolesEdit> forma;
    return forma;
}

// One slot serves two class names: claseEnrolamiento and claseEdicionSupervisor are registered
// with the same opener, so both show the same dialog object.
QPointer<SistEditEnrolamientoSuper> &formasSistemaEnrolamiento()
{
    static QPointer<SistEditEnrolamientoSuper> forma;
    return forma;
}

// Slot of the rights editor, which has no class name in the table here: the groups' dialog reaches
// it through its abreEditorAccesos service.
QPointer<SistEditAccesos> &formasSistemaAccesos()
{
    static QPointer<SistEditAccesos> forma;
    return forma;
}

// The rights printout of the editor's tree: previewed at 100 %, or exported to the file and format
// that the user chooses.
RepDerechos formasSistemaRepDerechos(const QString &empresa, const QString &grupo)
{
    // Preview and export both start from this setup, so for the same company and group they print
    // the same content.
    RepDerechos rep;
    rep.setTodos(true);
    rep.setEmpresa(empresa);
    rep.setGrupo(grupo);
    return rep;
}

// The date is read at each call and not kept, so a session that runs past midnight prints the new
// day.
QString formasSistemaFechaImpresion()
{
    return formatDateTime(QStringLiteral("dd/mmm/yyyy"), DateTime::fromQDate(QDate::currentDate()));
}

void formasSistemaPreviewDerechos(ClientDataSet &datos, const QString &empresa, const QString &grupo)
{
    // The prepared report sits in a shared_ptr because the window that shows it goes on living
    // after this function has returned.
    auto reporte = std::make_shared<ReportePreparado>(
        formasSistemaRepDerechos(empresa, grupo).prepara(datos, formasSistemaFechaImpresion()));
    // A report without pages opens no window and gives no message; the caller is not told either,
    // since the function returns nothing.
    if (reporte->cuantasPaginas() == 0) {
        return;
    }
    auto *preview = new Preview(std::move(reporte), QString::fromUtf8(RepDerechos::kCaption));
    // The editor that asks for it is modal: the preview is too, so that it takes the input.
    preview->setWindowModality(Qt::ApplicationModal);
    // The zoom is set before the window is shown. showMaximized does not wait for the window to
    // close, so control goes back to the rights editor with the preview still open.
    preview->zoom100();
    preview->showMaximized();
}

void formasSistemaExportaDerechos(ClientDataSet &datos, const QString &empresa, const QString &grupo)
{
    // The name goes into the file dialog as the proposal and comes back as the user's choice. The
    // filter index works the same way and starts at 1, the first filter.
    QString archivo = QString::fromLatin1(RepDerechos::kNombreArchivo);
    int indice = 1;
    // Cancelling leaves here, before the report is prepared, so a cancelled export costs nothing
    // and writes no file.
    if (!escogeArchivoGuardaFiltro(archivo, QString::fromUtf8(RepDerechos::kFiltro), indice)) {
        return;
    }
    const ReportePreparado reporte =
        formasSistemaRepDerechos(empresa, grupo).prepara(datos, formasSistemaFechaImpresion());
    // The same filter index gives both the format and the file extension, so the two agree
    // whichever filter the user picked.
    DmExportEngine engine;
    engine.exporta(reporte, RepDerechos::formatoDeFiltro(indice), RepDerechos::conExtension(archivo, indice));
}

// Opens the rights editor modally. It is reached from the groups' dialog, itself modal, so two
// modal loops are then nested and closing the editor returns to the groups.
void formasSistemaAbreAccesos(DataModules &dm)
{
    // The slot must be taken by reference: a copy would receive the new dialog while the slot
    // stayed null, and each opening would build another one.
    QPointer<SistEditAccesos> &forma = formasSistemaAccesos();
    if (forma.isNull()) {
        // The wait cursor object lives only inside this block, so it is gone before the modal loop
        // starts; declared further out, it would last as long as the editor is open.
        const CursorEspera espera;
        ServiciosEditAccesos servicios;
        // The services are functions and not values because the editor is kept: each call asks the
        // session again, so a company opened after the editor was built is taken into account.
        servicios.usaPlazas = [&dm] { return dm.cliente().usaPlazas(); };
        servicios.buscaEnArbol = [](QTreeWidget *arbol, const QString &caption) {
            muestraBusquedaArbol(arbol, caption);
        };
        // Plain function pointers suffice for the preview and the export, since they need nothing
        // from the session: data set, company and group arrive as arguments.
        servicios.preview = &formasSistemaPreviewDerechos;
        servicios.exporta = &formasSistemaExportaDerechos;
        forma = new SistEditAccesos(dm.dmSistema(), std::move(servicios));
        // Done once for each instance, inside the creation block; reopening a kept dialog does not
        // register it again.
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
}

void formasSistemaAbreGrupos(DataModules &dm)
{
    // Same scheme as the rights editor: create when the slot is empty, then run the kept dialog.
    QPointer<SistEditGrupos> &forma = formasSistemaGrupos();
    if (forma.isNull()) {
        ServiciosEditGrupos servicios;
        // Group, company and rights are asked at the moment of use, so the kept dialog follows a
        // change of user or company without being rebuilt.
        servicios.grupoActivo = [&dm] { return dm.cliente().getGrupoActivo(); };
        servicios.compania = [&dm] { return dm.cliente().compania(); };
        servicios.tieneDerecho = [&dm](int indice, int bit) {
            return dm.cliente().derechos().tieneDerecho(indice, bit);
        };
        servicios.abreEditorAccesos = [&dm] { formasSistemaAbreAccesos(dm); };
        forma = new SistEditGrupos(dm.dmSistema(), std::move(servicios));
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
}

// The levels a user supervises (the lookup tables' enrolment list) or whose supervisors he
// supervises (the system module's): true on OK, the ticks then to be saved with the user.
bool formasSistemaAbreNiveles(DataModules &dm, bool deSupervisores)
{
    // These are references to the modules themselves. The lambdas below capture them by reference
    // and so reach the modules, not local copies.
    DmSistema &sistema = dm.dmSistema();
    DmTablas &tablas = dm.tablas();
    DmGlobal &global = dm.global();
    DmCliente &cliente = dm.cliente();
    // The user whose levels these are: the supervisor user's row when the supervisor-user dialog
    // opened the levels, the users' row otherwise.
    const auto fila = [&sistema]() -> ClientDataSet & {
        // Tested at each call and not once, so the services given to the dialog read the row that
        // is right at that moment.
        if (sistema.pantallaNivelSugerido() == DmBaseSistema::kNivelSugeridoSupervisor) {
            return sistema.cdsUsuariosSuperEnrolamiento();
        }
        return sistema.cdsUsuarios();
    };
    const auto usuarioFila = [fila] {
        // A missing US_CODIGO column and a null value both give user 0, so the loads below are
        // called with 0 and not with a null field.
        const Field *f = fila().findField(QStringLiteral("US_CODIGO"));
        return f != nullptr && !f->isNull() ? f->asInteger() : 0;
    };
    SistEditNivelesSupervisor::Servicios s;
    // Accepting the levels sets a flag in the system module for a forced check of the e-mail;
    // cancelling leaves the flag as it was.
    s.aceptado = [&sistema] { sistema.setForzarRevisionCorreo(true); };
    ClientDataSet *lista = &sistema.cdsAsignaEnrolamientoSupervisor();
    // The list of supervisors works with the accept service alone. The list of supervised levels
    // also gets cancelling and adding, and takes its rows from the lookup tables' module instead
    // of the system module.
    if (!deSupervisores) {
        lista = &tablas.cdsAsignaEnrolamientoSupervisor();
        // Cancelling loads the list again from the user's levels, in the same order as the first
        // load further down, so ticks made in the dialog are dropped. It also turns adding back on
        // for the next opening.
        s.cancelado = [&tablas, usuarioFila] {
            tablas.enrolamientoSupervisor();
            tablas.cargaSuperNiveles(usuarioFila());
            tablas.setLAgregarSuper(true);
        };
        s.puedeAgregarRegistro = [&tablas] { return tablas.lAgregarSuper(); };
        s.agregaRegistro = [&sistema, &tablas, &global, &cliente, fila] {
            const QString titulo = QString::fromUtf8("Asignar área");
            // Number of the organisation level that holds the supervisors, from the global
            // settings. A value under 1 means that none is configured; the enrolment setting must
            // be on as well.
            const int nivel = global.getGlobalInteger(SistEditUsuarios::kGlobalNivelSupervisores);
            if (nivel < 1 || !global.getGlobalBooleano(SistEditUsuarios::kGlobalEnrolaSupervisores)) {
                dialogoError(
                    titulo,
                    QString::fromUtf8(
                        "No se tiene configurados correctamente los parámetros en Globales | Supervisor."),
                    0);
                return;
            }
            // The rights of the levels lie in two separate ranges. Levels 1 to 9 use 172 + level,
            // so level 3 asks for right 175 and level 9 for 181; from level 10 on it is 591 +
            // level, so level 10 asks for 601 and level 12 for 603.
            const int derecho = nivel <= 9 ? 172 + nivel : 591 + nivel;
            // Only the right to add is asked, since the service does nothing but add an element to
            // the list.
            if (!cliente.derechos().tieneDerecho(derecho, kBitAlta)) {
                dialogoError(titulo,
                             QStringLiteral("No se cuenta con el derecho de acceso para agregar registros"),
                             0);
                return;
            }
            // The user goes into the list as a new, ticked element; OK of the user's dialog
            // adds it to the level.
            if (tablas.cdsSupervisores() != nullptr) {
                // The row comes from fila, so the supervisor dialog and the user dialog each add
                // their own user. Without a supervisors' lookup the request ends here with no
                // message.
                sistema.agregarNivelSupervisor(fila(), tablas.cdsAsignaEnrolamientoSupervisor());
            }
        };
    }
    // A list that is already active is shown as it stands, ticks included. Loading it again would
    // lose the ticks accepted in an earlier opening and not yet saved with the user.
    if (!lista->isActive()) {
        const int usuario = usuarioFila();
        if (deSupervisores) {
            sistema.enrolamientoSupervisor();
            // The supervisors' levels are filled from the lookup, so without one only the empty
            // list is prepared; the dialog opens in either case.
            if (VelaLookupDataSet *supervisores = tablas.cdsSupervisores()) {
                sistema.cargarNivelesSupervisores(*supervisores, usuario);
            }
        } else {
            // The list is prepared first and the user's levels are loaded into it afterwards; the
            // other order would have the preparation come after the ticks.
            tablas.enrolamientoSupervisor();
            tablas.cargaSuperNiveles(usuario);
        }
    }
    // The dialog lives on the stack and works directly on the module's list, so the ticks stay in
    // that list after the dialog is gone and can be saved later.
    SistEditNivelesSupervisor forma(*lista, deSupervisores, std::move(s));
    return ejecutaModal(forma) == mrOk;
}

// What the user dialog and the users screen ask of the session and the other modules.
ServiciosEditUsuarios formasSistemaServiciosUsuarios(DataModules &dm,
                                                     const std::function<void(int usuario)> &abrePreferencias)
{
    // Collects in one object all that the user dialog needs from outside the system module. It is
    // built for the kept dialog and again for each users screen, so it must hold no state of its
    // own.
    ServiciosEditUsuarios s;
    DmCliente &cliente = dm.cliente();
    DmTablas &tablas = dm.tablas();
    DmGlobal &global = dm.global();
    // With no company open the text is empty; compania() is not asked in that case.
    s.compania = [&cliente] { return cliente.empresaAbierta() ? cliente.compania() : QString(); };
    s.tieneDerecho = [&cliente](int indice, int bit) { return cliente.derechos().tieneDerecho(indice, bit); };
    s.globalEntero = [&global](int g) { return global.getGlobalInteger(g); };
    s.globalBooleano = [&global](int g) { return global.getGlobalBooleano(g); };
    s.globalTexto = [&global](int g) { return global.getGlobalString(g); };
    s.nombreCosteo = [&global] { return global.nombreCosteo(); };
    // The answer is the return value; the text in mensaje travels back through the reference for
    // the dialog to show.
    s.hayTransferencia = [&tablas](QString &mensaje) { return tablas.hayDataSetTransferencia(mensaje); };
    s.enrolamientoTablas = [&tablas] { tablas.enrolamientoSupervisor(); };
    // Returns the current pointer at each call, which may be null, so callers must test it and not
    // store it.
    s.cdsSupervisores = [&tablas]() -> ClientDataSet * { return tablas.cdsSupervisores(); };
    s.cargaSuperNiveles = [&tablas](int usuario) { tablas.cargaSuperNiveles(usuario); };
    s.verificarNivelesTablas = [&tablas] { return tablas.verificarNiveles(); };
    s.agregarSupervisor = [&tablas] { tablas.agregarSupervisor(); };
    s.setAgregarSuper = [&tablas](bool on) { tablas.setLAgregarSuper(on); };
    // The two level classes are treated apart from the table because their opener needs to know
    // which list to use and gives back whether the user accepted.
    const auto niveles = [](const QString &clase) {
        return clase == SistEditUsuarios::claseSupervisores() ||
               clase == SistEditUsuarios::claseSuperSupervisores();
    };
    // Must stay in step with abreDialogo: a class counts as available if it is one of the two
    // level classes or has an entry in the table.
    s.disponible = [niveles](const QString &clase) {
        return niveles(clase) || formasSistemaEdiciones().contains(clase);
    };
    // The result has two meanings. For the level classes, true says that the user pressed OK; for
    // a class of the table, it says only that an opener was found and run, whatever the user did
    // in the dialog.
    s.abreDialogo = [&dm, niveles](const QString &clase) {
        if (niveles(clase)) {
            return formasSistemaAbreNiveles(dm, clase == SistEditUsuarios::claseSuperSupervisores());
        }
        // constFind leaves the table as it is. Indexing with an unknown class would insert an
        // empty opener, and disponible would then report that class as available.
        const auto abre = formasSistemaEdiciones().constFind(clase);
        // Two cases end here: a class without an entry, and an entry whose function is empty.
        // Calling an empty std::function would throw.
        if (abre == formasSistemaEdiciones().cend() || !*abre) {
            return false;
        }
        (*abre)();
        return true;
    };
    s.abrePreferencias = abrePreferencias;
    return s;
}

// The user dialog, created on its first use and kept; each opening sets its record navigation.
void formasSistemaAbreUsuarios(DataModules &dm, const std::function<void(int usuario)> &abrePreferencias)
{
    // The services, abrePreferencias among them, are taken only when the dialog is created; a
    // different function passed in a later call has no effect while the dialog lives.
    QPointer<SistEditUsuarios> &forma = formasSistemaUsuarios();
    if (forma.isNull()) {
        ServiciosEditUsuarios s = formasSistemaServiciosUsuarios(dm, abrePreferencias);
        forma = new SistEditUsuarios(dm.dmSistema(), std::move(s));
        registraFormaDeAplicacion(forma.data());
    }
    // Stands outside the creation block because the kept dialog may last have been opened with
    // another setting; it has to be set before the modal loop starts.
    forma->habilitaNavegacion(dm.dmSistema().navegacionUsuarios());
    ejecutaModal(*forma);
}

// The printers' and the confidentiality levels' dialogs, and their screens.
constexpr const char *kEdicionesImpresorasNiveles[] = {"EditImpresoras", "EditNivel0"};

// Registers both dialogs of the list through one shared opening function. The same list drives the
// release, so a class added to it is registered and removed with no other change.
void formasSistemaRegistraImpresorasNiveles(DataModules &dm)
{
    for (const char *clase : kEdicionesImpresorasNiveles) {
        // The lambda copies only the pointer. That holds after the loop because it points to a
        // string literal, which lives as long as the program.
        registraEdicionSistema(QString::fromLatin1(clase), [&dm, clase] {
            abreEdicionImpresorasNiveles(dm.dmSistema(), QString::fromLatin1(clase));
        });
    }
    // The factory runs when the shell asks for the screen, and the configuration is built anew at
    // that moment for each screen.
    CardoShell::registraForma(QStringLiteral("Impresoras"), [&dm](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaImpresoras(dm.dmSistema()), owner);
    });
    CardoShell::registraForma(QStringLiteral("Nivel0"), [&dm](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaNivel0(dm.dmSistema()), owner);
    });
}

// Both logs with a log entry's detail, the process list, the pending punches and the test
// scenarios: their screens and dialogs.
constexpr const char *kEdicionesPollEscenarios[] = {"SistEditPoll", "SistEditEscenarioPrueba",
                                                    "SistEditCasosPrueba", "SistEditEventoPrueba"};

// The export of tables, created on its first use and kept.
QPointer<ExportarTablas> &formasSistemaExportarTablas()
{
    static QPointer<ExportarTablas> forma;
    return forma;
}

// The terminals, their groups, messages and log: their screens and dialogs, each dialog created
// on its first use and kept.
template <class Crea> void formasSistemaDialogoTerminal(const QString &clase, Crea crea)
{
    // The class name and the creator are captured by value: the lambda stays in the table long
    // after the arguments of this call are gone.
    registraEdicionSistema(clase, [clase, crea] {
        // This static belongs to one instantiation of the template. Each creator lambda has a type
        // of its own, so each call in formasSistemaRegistraTerminales gets a separate table; the
        // key by class name keeps dialogs apart even if one creator type served several classes.
        static QHash<QString, QPointer<QDialog>> formas;
        // Indexing is wanted here: at the first opening it inserts a null pointer, which the next
        // test turns into a new dialog stored in the same place.
        QPointer<QDialog> &forma = formas[clase];
        if (forma.isNull()) {
            forma = crea();
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    });
}

void formasSistemaRegistraTerminales(DataModules &dm)
{
    // Capturing these reference variables by reference binds the lambdas to the modules, not to
    // the local names, so they remain valid after this function has returned.
    DmSistema &sistema = dm.dmSistema();
    DmCliente &cliente = dm.cliente();
    // The creators return different dialog types; each is stored as a QDialog pointer, which is
    // all that the shared opener needs to run them.
    formasSistemaDialogoTerminal(EditTerminales::clase(), [&sistema] { return new EditTerminales(sistema); });
    formasSistemaDialogoTerminal(QStringLiteral("EditSistListaGrupos"),
                                 [&sistema] { return new EditaTabla(configEditGruposTerminales(sistema)); });
    formasSistemaDialogoTerminal(QStringLiteral("EditMensajes"),
                                 [&sistema] { return new EditaTabla(configEditMensajes(sistema)); });
    formasSistemaDialogoTerminal(EditMensajesPorTerminal::clase(),
                                 [&sistema] { return new EditMensajesPorTerminal(sistema); });
    formasSistemaDialogoTerminal(EditBitacoraRegBio::clase(),
                                 [&sistema] { return new EditBitacoraRegBio(sistema); });
    CardoShell::registraForma(Terminales::clase(), [&dm, &sistema](QWidget *owner) -> BaseConsulta * {
        Terminales::Importacion importacion;
        // Whether the import exists is asked when the screen wants to know, not now, so a process
        // registered after this screen factory still counts.
        importacion.disponible = [&dm] { return dm.asistentes().disponible(Terminales::kProcesoImportar); };
        importacion.abre = [&dm] { dm.asistentes().muestraWizardProceso(Terminales::kProcesoImportar); };
        return new Terminales(sistema, std::move(importacion), owner);
    });
    CardoShell::registraForma(QStringLiteral("SistListaGrupos"),
                              [&sistema](QWidget *owner) -> BaseConsulta * {
                                  return new PantallaTabla(configPantallaGruposTerminales(sistema), owner);
                              });
    CardoShell::registraForma(SistDispPorGrupo::clase(), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new SistDispPorGrupo(sistema, owner);
    });
    CardoShell::registraForma(MensajesPorTerminal::clase(), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new MensajesPorTerminal(sistema, owner);
    });
    CardoShell::registraForma(
        BitacoraRegBio::clase(), [&sistema, &cliente](QWidget *owner) -> BaseConsulta * {
            // The log's default date comes through a function and is read when the screen needs
            // it, while the companies' lookup is passed as a pointer to the system module's own
            // data set.
            return new BitacoraRegBio(
                sistema, [&cliente] { return cliente.fechaDefault(); }, &sistema.cdsEmpresasLookUp(), owner);
        });
}

void formasSistemaRegistraBitacorasPoll(DataModules &dm)
{
    DmSistema &sistema = dm.dmSistema();
    ConsultaProcesos &consultas = dm.procesos().consultas();
    DmCliente &cliente = dm.cliente();
    // A factory and not one shared object: each log or process screen gets its own set of
    // services, built when the screen is created.
    const auto servicios = [&sistema, &cliente] {
        ServiciosBitacora s;
        s.fechaDefault = [&cliente] { return cliente.fechaDefault(); };
        s.usuarios = &sistema.cdsUsuarios();
        s.empleados = &cliente.cdsEmpleadoLookUp();
        s.modoSuper = [&cliente] { return cliente.modoSuper(); };
        s.usuario = [&cliente] { return cliente.usuario(); };
        return s;
    };
    // Lets the process queries turn a user number into a name through the session, without
    // depending on the client module.
    consultas.setNombreUsuario([&cliente](int usuario) { return cliente.nombreUsuario(usuario); });
    // The company log opens its detail through a hook on the data set and not through the table of
    // openers. liberaFormasSistema therefore has to clear this hook by itself.
    consultas.cdsBitacora().alModificar = [](VelaClientDataSet &ds) {
        muestraEditBitacora(BaseEditBitacora::Tipo::Empresa, ds);
    };
    // The system log has its own data set in the system module and is opened by name; only the
    // type passed here tells the shared detail dialog which log it shows.
    registraEdicionSistema(QStringLiteral("EditBitacoraSistema"), [&sistema] {
        muestraEditBitacora(BaseEditBitacora::Tipo::Sistema, sistema.cdsBitacora());
    });
    registraEdicionSistema(QStringLiteral("ExportarTablas"), [&sistema] {
        QPointer<ExportarTablas> &forma = formasSistemaExportarTablas();
        if (forma.isNull()) {
            ServiciosExportarTablas s;
            // The module fills the list that it is handed, so a local one is made for each request
            // and returned.
            s.listaTablas = [&sistema] {
                QStringList tablas;
                sistema.getListaTablas(tablas);
                return tablas;
            };
            s.cargaTabla = [&sistema](const QString &tabla, ClientDataSet &destino) {
                sistema.getTablaInfo(tabla, destino);
            };
            // The services are moved into the dialog once; since they call the system module at
            // each use, the kept dialog reads the list of tables afresh.
            forma = new ExportarTablas(sistema.cdsSistBaseDatos(), std::move(s));
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    });
    DmTablas &tablas = dm.tablas();
    for (const char *clase : kEdicionesPollEscenarios) {
        // Here too the captured class name is a pointer to a literal of the static list. The
        // lookup function lets the dialogs find a table by name without knowing the tables'
        // module.
        registraEdicionSistema(QString::fromLatin1(clase), [&sistema, &tablas, clase] {
            abreEdicionPollEscenarios(sistema, QString::fromLatin1(clase),
                                      [&tablas](const QString &nombre) { return tablas.lookup(nombre); });
        });
    }
    CardoShell::registraForma(SistBitacora::clase(),
                              [&consultas, servicios](QWidget *owner) -> BaseConsulta * {
                                  return new SistBitacora(consultas, servicios(), owner);
                              });
    // Unlike the company log, which queries through the process queries, this screen gets the data
    // set together with a function that refreshes it with the given parameters.
    CardoShell::registraForma(
        SistBitacoraSistema::clase(), [&sistema, servicios](QWidget *owner) -> BaseConsulta * {
            return new SistBitacoraSistema(
                sistema.cdsBitacora(), [&sistema](const VelaParams &p) { sistema.refrescarBitacora(p); },
                servicios(), owner);
        });
    CardoShell::registraForma(SistProcesos::clase(),
                              [&consultas, servicios](QWidget *owner) -> BaseConsulta * {
                                  return new SistProcesos(consultas, servicios(), owner);
                              });
    CardoShell::registraForma(QStringLiteral("SistPOLL"), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaPoll(sistema), owner);
    });
    CardoShell::registraForma(QStringLiteral("SisEscenarioPrueba"),
                              [&sistema](QWidget *owner) -> BaseConsulta * {
                                  return new PantallaTabla(configPantallaEscenarios(sistema), owner);
                              });
    CardoShell::registraForma(SistCasosPrueba::clase(), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new SistCasosPrueba(sistema, owner);
    });
    // The purge wizards.
    const auto contexto = [&dm, &cliente] {
        // Built for each wizard at its launch. Only plain pointers and functions are stored, so
        // the wizard reads the active period and date of the session as they are when it asks.
        ContextoBorrar c;
        c.arrancadores = &dm.arrancadores();
        c.fechaDefault = [&cliente] { return cliente.fechaDefault(); };
        c.yearPeriodo = [&cliente] { return cliente.getDatosPeriodoActivo().year; };
        c.tipoPeriodo = [&cliente] { return int(cliente.getDatosPeriodoActivo().tipo); };
        DmNomina &nomina = dm.nomina();
        c.validaPeriodoNomina = [&nomina](int year, int tipo, int inicial, int final) {
            return nomina.validaPeriodoNomina(year, tipo, inicial, final);
        };
        // Each line has the form type=class. For type 3, the line "3=1" gives 3 before the sign
        // and 1 after it, so the result is 1. The first matching line wins, and a type found in no
        // line gives 0.
        c.clasificacion = [&cliente](int tipo) {
            for (const QString &linea : cliente.listaClasificacionPeriodo()) {
                if (linea.section(u'=', 0, 0).toInt() == tipo) {
                    return linea.section(u'=', 1).toInt();
                }
            }
            return 0;
        };
        DmTablas &tablas = dm.tablas();
        DmCatalogos &catalogos = dm.catalogos();
        // The tools' lookup belongs to the catalogues' module, so its name is handled here; other
        // names go to the lookup tables' module, whose answer is passed on as it is.
        c.lookup = [&tablas, &catalogos](const QString &nombre) -> VelaLookupDataSet * {
            return nombre == QLatin1String("cdsTools") ? &catalogos.cdsTools() : tablas.lookup(nombre);
        };
        DmSistema &sistemaWizard = dm.dmSistema();
        c.exportaConceptos = [&sistemaWizard](const VelaParams &p) {
            return sistemaWizard.exportarConceptosAutorizados(p);
        };
        return c;
    };
    // Common registration of the wizards below: it adds the process to the assistants and gives a
    // new wizard its global settings and, where it applies, its filter data before showing it.
    const auto registraWizard = [&dm, &cliente](int proceso, const QString &caption,
                                                std::function<std::unique_ptr<CxBaseWizard>()> crea) {
        // The creator is moved into the launcher, which the assistants keep; it runs at each
        // launch and not at registration.
        dm.asistentes().registra(proceso, [caption, crea = std::move(crea), &dm, &cliente] {
            // Creation, setup and running all happen inside this call, so an error in any of the
            // three is handled under the wizard's caption.
            atrapaError(caption, [&] {
                // Each launch has its own wizard, destroyed at the end of the block, so no choice
                // made in one run is carried into the next.
                std::unique_ptr<CxBaseWizard> wizard = crea();
                wizard->setGlobal(&dm.global());
                // Only wizards that select employees through a filter need the client and the
                // conditions. For the others the cast gives null and the step is skipped.
                if (auto *filtro = dynamic_cast<BaseCxWizardFiltro *>(wizard.get())) {
                    filtro->setCliente(&cliente);
                    filtro->setCondiciones(&dm.catalogos().cdsCondiciones());
                }
                muestraWizard(*wizard);
            });
        });
    };
    // contexto() is called inside the creator, so the context belongs to the launch. Calling it
    // here and capturing the result would share one context among all launches.
    registraWizard(WizSistBorrarPoll::kProceso, QStringLiteral("Borrar POLL Pendientes"),
                   [contexto] { return std::make_unique<WizSistBorrarPoll>(contexto()); });
    registraWizard(WizSistBorrarBitacora::kProceso, QString::fromUtf8("Borrar Registros de Bitácora"),
                   [contexto] { return std::make_unique<WizSistBorrarBitacora>(contexto()); });
    registraWizard(WizSistBorrarTarjetas::kProceso, QStringLiteral("Borrar Tarjetas"),
                   [contexto] { return std::make_unique<WizSistBorrarTarjetas>(contexto()); });
    registraWizard(WizSistBorrarBajas::kProceso, QStringLiteral("Borrar Empleados Dados De Baja"),
                   [contexto] { return std::make_unique<WizSistBorrarBajas>(contexto()); });
    registraWizard(WizSistBorrarHerramientas::kProceso, QStringLiteral("Borrar Herramientas"),
                   [contexto] { return std::make_unique<WizSistBorrarHerramientas>(contexto()); });
    registraWizard(WizSistExportarConceptos::kProceso, QStringLiteral("Exportar Conceptos"),
                   [contexto] { return std::make_unique<WizSistExportarConceptos>(contexto()); });
    // One wizard class serves both processes. The number passed to its constructor tells it which
    // one to run, so caption and number must be chosen together.
    for (const int proceso : {54, 55}) {
        registraWizard(
            proceso, proceso == 54 ? QStringLiteral("Cerrar Ahorros") : QString::fromUtf8("Cerrar Préstamos"),
            [contexto, proceso] { return std::make_unique<WizSistCerrar>(proceso, contexto()); });
    }
    // As above, one class for two processes; the loop variable is captured by value because it no
    // longer exists when the creator runs.
    for (const int proceso : {56, 195}) {
        registraWizard(
            proceso,
            proceso == 56 ? QString::fromUtf8("Borrar Nóminas")
                          : QString::fromUtf8("Borrar estatus de timbrado en nóminas"),
            [contexto, proceso] { return std::make_unique<WizSistBorrarNominas>(proceso, contexto()); });
    }
    // The terminal, card and punch wizards.
    const auto terminales = [&dm, &cliente] {
        // These wizards work with the processes' and the system module directly, so their context
        // carries pointers to both besides the session functions.
        ContextoTerminales c;
        c.arrancadores = &dm.arrancadores();
        c.procesos = &dm.procesos();
        c.sistema = &dm.dmSistema();
        c.empresaActiva = [&cliente] { return cliente.compania(); };
        c.fechaDefault = [&cliente] { return cliente.fechaDefault(); };
        c.inicioPeriodo = [&cliente] { return cliente.getDatosPeriodoActivo().inicio; };
        c.finPeriodo = [&cliente] { return cliente.getDatosPeriodoActivo().fin; };
        return c;
    };
    // The captions of this group come from captionWizardTerminales, so the title given to the
    // error handling is found by process number and not repeated here.
    registraWizard(WizDepuraBitBiometrico::kProceso,
                   captionWizardTerminales(WizDepuraBitBiometrico::kProceso),
                   [terminales] { return std::make_unique<WizDepuraBitBiometrico>(terminales()); });
    // Assigning numbers and assigning a group are two processes of one wizard class, told apart by
    // the number.
    for (const int proceso : {WizAsignaBiometricos::kAsignaNumeros, WizAsignaBiometricos::kAsignaGrupo}) {
        registraWizard(proceso, captionWizardTerminales(proceso), [terminales, proceso] {
            return std::make_unique<WizAsignaBiometricos>(proceso, terminales());
        });
    }
    registraWizard(WizSistImportaTerminales::kProceso,
                   captionWizardTerminales(WizSistImportaTerminales::kProceso),
                   [terminales] { return std::make_unique<WizSistImportaTerminales>(terminales()); });
    registraWizard(WizSistExtraerChecadasReloj::kProceso,
                   captionWizardTerminales(WizSistExtraerChecadasReloj::kProceso),
                   [terminales] { return std::make_unique<WizSistExtraerChecadasReloj>(terminales()); });
    registraWizard(WizSistRecuperaChecadas::kProceso,
                   captionWizardTerminales(WizSistRecuperaChecadas::kProceso),
                   [terminales] { return std::make_unique<WizSistRecuperaChecadas>(terminales()); });
    // Three card processes share one wizard class; each is registered apart so that it can be
    // launched by its own number.
    for (const int proceso :
         {WizSistNumeroTarjeta::kTarjeta, WizSistNumeroTarjeta::kGafete, WizSistNumeroTarjeta::kTarjetaB2}) {
        registraWizard(proceso, captionWizardTerminales(proceso), [terminales, proceso] {
            return std::make_unique<WizSistNumeroTarjeta>(proceso, terminales());
        });
    }
}

// The companies' and the databases' catalogues with their dialogs, each dialog made on its first
// use and kept.
QPointer<SistEditEmpresas> &formasSistemaEmpresas()
{
    static QPointer<SistEditEmpresas> forma;
    return forma;
}

QPointer<EditSistBaseDatos> &formasSistemaBaseDatos()
{
    static QPointer<EditSistBaseDatos> forma;
    return forma;
}

// The dialog registered under a class name; a class without one says so.
void formasSistemaAbreEdicion(const QString &clase)
{
    // Looks only in the table. The two level classes that abreDialogo handles on its own are not
    // resolved here, and no result tells the caller whether a dialog was opened.
    const auto abre = formasSistemaEdiciones().constFind(clase);
    if (abre == formasSistemaEdiciones().cend() || !*abre) {
        dialogoInformacion(QStringLiteral("CARDO"), QStringLiteral("Esta opción no ha sido implementada"), 0);
        return;
    }
    (*abre)();
}

void formasSistemaRegistraEmpresasBaseDatos(DataModules &dm)
{
    DmSistema &sistema = dm.dmSistema();
    // The openers capture only the system module; the dialog itself is found through its slot, so
    // the release function can delete it without touching the lambda.
    registraEdicionSistema(SistEditEmpresas::clase(), [&sistema] {
        QPointer<SistEditEmpresas> &forma = formasSistemaEmpresas();
        if (forma.isNull()) {
            // The picker of confidentiality levels is passed as a function, so the companies'
            // dialog does not depend on the settings' widgets.
            forma = new SistEditEmpresas(sistema, &SeleccionarConfidencialidad::selecciona);
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    });
    registraEdicionSistema(EditSistBaseDatos::clase(), [&sistema] {
        QPointer<EditSistBaseDatos> &forma = formasSistemaBaseDatos();
        if (forma.isNull()) {
            forma = new EditSistBaseDatos(sistema);
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    });
    CardoShell::registraForma(QStringLiteral("SistEmpresas"), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaEmpresas(sistema), owner);
    });
    // The screen starts wizards by process number through the assistants, which are asked at the
    // moment of the click, so it needs to know none of the wizard classes.
    CardoShell::registraForma(SistBaseDatos::clase(), [&dm, &sistema](QWidget *owner) -> BaseConsulta * {
        ServiciosBaseDatos s;
        ArrancadoresAsistentes &asistentes = dm.asistentes();
        s.muestraWizardProceso = [&asistentes](int proceso) { asistentes.muestraWizardProceso(proceso); };
        s.exportarTablas = [&sistema] { sistema.invocarExportarTablasXML(); };
        return new SistBaseDatos(sistema, std::move(s), owner);
    });
}

// The openers are removed before the dialogs are deleted, so no entry is left that could build a
// dialog again. Deleting a null pointer does nothing, so a dialog that was never opened needs no
// test, and the QPointer slots become null by themselves.
void formasSistemaLiberaEmpresasBaseDatos()
{
    formasSistemaEdiciones().remove(SistEditEmpresas::clase());
    formasSistemaEdiciones().remove(EditSistBaseDatos::clase());
    delete formasSistemaEmpresas().data();
    delete formasSistemaBaseDatos().data();
}

} // namespace

// Registering a class again replaces its earlier opener. An empty function can be stored, but the
// openers treat it like a class that is not registered.
void registraEdicionSistema(const QString &clase, std::function<void()> abre)
{
    formasSistemaEdiciones().insert(clase, std::move(abre));
}

// The scheduled report sendings: their two lists, the sending wizard (also process 207), the
// sendings of a user, and the screens of the requests, the log and the e-mails.
void formasSistemaRegistraEnvios(DataModules &dm)
{
    DmSistema &sistema = dm.dmSistema();
    DmCliente &cliente = dm.cliente();
    DmReportes &reportes = dm.reportes();
    // A factory again: each opening of the two wizards gets services of its own, all reaching the
    // same modules.
    const auto servicios = [&sistema, &cliente, &reportes] {
        ServiciosCalendarioReportes s;
        // The open company's reports come from its lookup; another company's are read with
        // that company's record (a failed read says so and leaves the list empty).
        s.reportes = [&sistema, &reportes](const QString &empresa) {
            QList<QPair<int, QString>> lista;
            // A blank company code gives an empty list without a message, as no company has been
            // chosen yet.
            if (empresa.trimmed().isEmpty()) {
                return lista;
            }
            // The comparison ignores case, so "abc" and "ABC" count as the same company and the
            // open company's lookup is used instead of a separate read.
            if (empresa.compare(sistema.codigoEmpresaAbierta(), Qt::CaseInsensitive) != 0) {
                // The exception is caught here and does not reach the wizard: the user sees which
                // company failed and can go on with an empty list.
                try {
                    lista = reportes.listaReportesEmpresa(sistema.buildEmpresa(empresa));
                } catch (const std::exception &error) {
                    dialogoExcepcion(QStringLiteral("Reportes"),
                                     QStringLiteral("No se pudo leer la lista de reportes de la empresa ") +
                                         empresa,
                                     error, 0);
                }
                return lista;
            }
            VelaLookupDataSet &ds = reportes.cdsLookupReportes();
            // The lookup has to be connected before it is walked; the loop then takes the code and
            // the name of each of its rows.
            ds.conectar();
            for (ds.first(); !ds.eof(); ds.next()) {
                lista.append({ds.field(QStringLiteral("RE_CODIGO")).asInteger(),
                              ds.field(QStringLiteral("RE_NOMBRE")).asString()});
            }
            return lista;
        };
        s.year = [&cliente] { return cliente.yearDefault(); };
        return s;
    };
    // The wizard runs inside atrapaError, so an exception while it is built or run is handled
    // under the caption given here.
    registraEdicionSistema(QStringLiteral("WizSistCalendarioReportes"), [&sistema, servicios] {
        atrapaError(QString::fromUtf8("Crear envío programado"),
                    [&] { abreWizSistCalendarioReportes(sistema, servicios()); });
    });
    registraEdicionSistema(QStringLiteral("WizSuscripcionReportes"), [&sistema, servicios] {
        atrapaError(QString::fromUtf8("Suscripción a envío programado"),
                    [&] { abreWizSuscripcionReportes(sistema, servicios()); });
    });
    // Launching the process does not name the wizard: it connects the calendar of tasks and then
    // asks that data set for a new row. The connection comes first because the row is added to the
    // open data set.
    dm.asistentes().registra(WizSistCalendarioReportes::kProceso, [&sistema] {
        sistema.tituloProceso = false;
        sistema.cdsSistTareaCalendario().conectar();
        sistema.cdsSistTareaCalendario().agregar();
    });
    // One dialog class under two names: true registers the members that are users, false those
    // that are roles. The flag is captured by value and so stays tied to its name.
    for (const bool deUsuarios : {true, false}) {
        registraEdicionSistema(deUsuarios ? QStringLiteral("SistSuscripcionUsuarios")
                                          : QStringLiteral("SistSuscripcionRoles"),
                               [&sistema, deUsuarios] {
                                   SistSuscripcionMiembros dialogo(sistema, deUsuarios);
                                   ejecutaModal(dialogo);
                               });
    }
    // Registered under the name that the user dialog knows, so its abreDialogo service finds this
    // entry in the table. The dialog is made for each opening and keeps nothing between two users.
    registraEdicionSistema(SistEditUsuarios::claseSuscripciones(), [&sistema] {
        FormaSuscribeUsuario forma(sistema);
        ejecutaModal(forma);
    });
    // The requests and the two logs are one screen class; the type picks both the registered name
    // and the content, so the two cannot get out of step.
    for (const auto tipo : {SistMonitorEnvios::Tipo::Solicitudes, SistMonitorEnvios::Tipo::BitacoraReportes,
                            SistMonitorEnvios::Tipo::BitacoraCorreos}) {
        CardoShell::registraForma(
            SistMonitorEnvios::clase(tipo), [&sistema, &cliente, tipo](QWidget *owner) -> BaseConsulta * {
                return new SistMonitorEnvios(
                    sistema, tipo, [&cliente] { return cliente.fechaDefault().toQDate(); }, owner);
            });
    }
    // An e-mail of the log edited through its data set.
    registraEdicionSistema(QStringLiteral("EditSistSolicitudReportes"), [&sistema] {
        // The type is fixed because this entry is for the e-mails' log alone.
        DetalleEnvio detalle(sistema, SistMonitorEnvios::Tipo::BitacoraCorreos);
        ejecutaModal(detalle);
    });
    // The administrator's list and the company's list share one screen class, told apart by the
    // type in the same way.
    for (const auto tipo :
         {SistCalendarioReportes::Tipo::Administrador, SistCalendarioReportes::Tipo::Empresa}) {
        CardoShell::registraForma(SistCalendarioReportes::clase(tipo),
                                  [&sistema, tipo](QWidget *owner) -> BaseConsulta * {
                                      return new SistCalendarioReportes(sistema, tipo, owner);
                                  });
    }
}

// Entry point of the wiring, called with the modules already built. avisaCambio goes to the system
// module, and abrePreferencias is copied into both the user dialog's opener and the users screen's
// factory.
void registraFormasSistema(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio,
                           std::function<void(int usuario)> abrePreferencias)
{
    dm.dmSistema().setAvisaCambio(std::move(avisaCambio));
    registraEdicionSistema(QStringLiteral("SistEditGrupos"), [&dm] { formasSistemaAbreGrupos(dm); });
    registraEdicionSistema(DmSistema::claseEdicionUsuarios(),
                           [&dm, abrePreferencias] { formasSistemaAbreUsuarios(dm, abrePreferencias); });
    // The check lists of the current user's areas, cost centres and roles.
    const auto abreLista = [&dm](SistEditListaUsuario::Tipo tipo) {
        SistEditListaUsuario::Servicios s;
        DmGlobal &global = dm.global();
        DmTablas &tablas = dm.tablas();
        DmCliente &cliente = dm.cliente();
        s.nombreAreas = [&global] { return global.getGlobalString(SistEditUsuarios::kGlobalNombreAreas); };
        s.nombreCosteo = [&global] { return global.nombreCosteo(); };
        s.nivelCosteo = [&tablas]() -> ClientDataSet * { return tablas.getDataSetTransferencia(false); };
        // Roles may be changed only with the modification bit of the roles' right; the right is
        // asked at the moment of use, as the session holds it then.
        s.modificaRoles = [&cliente] {
            return cliente.derechos().tieneDerecho(DmSistema::kDerechoRoles, kBitModificacion);
        };
        SistEditListaUsuario forma(dm.dmSistema(), tipo, std::move(s));
        ejecutaModal(forma);
    };
    registraEdicionSistema(SistEditUsuarios::claseAreas(),
                           [abreLista] { abreLista(SistEditListaUsuario::Tipo::Areas); });
    registraEdicionSistema(SistEditUsuarios::claseCCosto(),
                           [abreLista] { abreLista(SistEditListaUsuario::Tipo::CCosto); });
    registraEdicionSistema(SistEditUsuarios::claseRoles(),
                           [abreLista] { abreLista(SistEditListaUsuario::Tipo::Roles); });
    // The roles' dialog is kept like the user dialog, but needs no services because it works with
    // the system module alone.
    registraEdicionSistema(DmSistema::claseEdicionRoles(), [&dm] {
        QPointer<CatRolesEdit> &forma = formasSistemaRoles();
        if (forma.isNull()) {
            forma = new CatRolesEdit(dm.dmSistema());
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    });
    // The supervisor user's dialog, on the supervisor-user data set in use.
    const auto abreEnrolamiento = [&dm] {
        // On its first use the dialog gets its services; later openings reuse them, which works
        // because they ask the modules anew at each call.
        QPointer<SistEditEnrolamientoSuper> &forma = formasSistemaEnrolamiento();
        if (forma.isNull()) {
            DmSistema &sistema = dm.dmSistema();
            DmTablas &tablas = dm.tablas();
            SistEditEnrolamientoSuper::Servicios s;
            // Prepares both lists for the given user: each module readies its list first and the
            // user's levels are loaded into it afterwards. The supervisors' levels need the lookup
            // and are left out when there is none.
            s.preparaNiveles = [&sistema, &tablas](int usuario) {
                sistema.enrolamientoSupervisor();
                tablas.enrolamientoSupervisor();
                if (VelaLookupDataSet *supervisores = tablas.cdsSupervisores()) {
                    sistema.cargarNivelesSupervisores(*supervisores, usuario);
                }
                tablas.cargaSuperNiveles(usuario);
            };
            // One level in either list is enough. The system module is asked only if the tables'
            // module finds none, as the second operand is not evaluated otherwise.
            s.hayNivelAsignado = [&sistema, &tablas] {
                return tablas.verificarNiveles() || sistema.verificarNiveles();
            };
            // Passes on whether the levels were accepted with OK, so the dialog can tell
            // acceptance from cancelling.
            s.abreNiveles = [&dm](bool deSupervisores) {
                return formasSistemaAbreNiveles(dm, deSupervisores);
            };
            s.agregarSupervisor = [&tablas] { tablas.agregarSupervisor(); };
            forma = new SistEditEnrolamientoSuper(sistema, std::move(s));
            registraFormaDeAplicacion(forma.data());
        }
        ejecutaModal(*forma);
    };
    // Two names for one dialog: the system module may ask for the enrolment or for the edition of
    // a supervisor, and both reach the same kept instance.
    registraEdicionSistema(DmSistema::claseEnrolamiento(), abreEnrolamiento);
    registraEdicionSistema(DmSistema::claseEdicionSupervisor(), abreEnrolamiento);
    CardoShell::registraForma(EmpConsultaSupervisores::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        return new EmpConsultaSupervisores(dm.dmSistema(), owner);
    });
    CardoShell::registraForma(CatRoles::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        return new CatRoles(dm.dmSistema(), owner);
    });
    CardoShell::registraForma(
        SistUsuarios::clase(), [&dm, abrePreferencias](QWidget *owner) -> BaseConsulta * {
            ServiciosUsuarios s;
            // The screen gets the same kind of services as the user dialog, built anew for each
            // screen; the entries that follow are what only the screen needs.
            s.edicion = formasSistemaServiciosUsuarios(dm, abrePreferencias);
            DmCliente &cliente = dm.cliente();
            s.grupoActivo = [&cliente] { return cliente.getGrupoActivo(); };
            s.grabaBloqueoSistema = [&cliente](bool bloquear) { cliente.grabaBloqueoSistema(bloquear); };
            DmSistema &sistema = dm.dmSistema();
            DmTablas &tablas = dm.tablas();
            // Same preparation as in the supervisor user's dialog, with one step more: adding to
            // the list is turned on again for the user about to be edited.
            s.preparaNiveles = [&sistema, &tablas](int usuario) {
                sistema.enrolamientoSupervisor();
                tablas.enrolamientoSupervisor();
                if (VelaLookupDataSet *supervisores = tablas.cdsSupervisores()) {
                    sistema.cargarNivelesSupervisores(*supervisores, usuario);
                }
                tablas.cargaSuperNiveles(usuario);
                tablas.setLAgregarSuper(true);
            };
            // Saves the ticks of one list. For the supervisors the system module writes its own
            // list; for the levels, the tables' module saves the user's level first and the system
            // module then writes the tables' list. The flag given to grabarUsuarioSupervisor must
            // match the list passed.
            s.grabaNiveles = [&sistema, &tablas](bool deSupervisores, int usuario) {
                if (deSupervisores) {
                    sistema.grabarUsuarioSupervisor(sistema.cdsAsignaEnrolamientoSupervisor(), true, usuario);
                } else {
                    tablas.grabaNivelUsuarioSuper(usuario, false);
                    sistema.grabarUsuarioSupervisor(tablas.cdsAsignaEnrolamientoSupervisor(), false, usuario);
                }
            };
            return new SistUsuarios(dm.dmSistema(), std::move(s), owner);
        });
    CardoShell::registraForma(EmpDatosUsuario::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        ServiciosEmpDatosUsuario s;
        DmCliente &cliente = dm.cliente();
        DmTablas &tablas = dm.tablas();
        DmGlobal &global = dm.global();
        // Returns the client's own employee data set and not a copy, so the screen follows the
        // employee who is active in the session.
        s.empleado = [&cliente]() -> ClientDataSet * { return &cliente.cdsEmpleado(); };
        s.compania = [&cliente] { return cliente.empresaAbierta() ? cliente.compania() : QString(); };
        s.hayTransferencia = [&tablas](QString &mensaje) { return tablas.hayDataSetTransferencia(mensaje); };
        s.nivelCosteo = [&tablas]() -> ClientDataSet * { return tablas.getDataSetTransferencia(false); };
        s.nombreCosteo = [&global] { return global.nombreCosteo(); };
        // The resources' module may have no system part; the request to add the employee as a user
        // then does nothing.
        s.agregaEmpleadoUsuario = [&dm] {
            if (SistemaRecursos *sistema = dm.recursos().sistema()) {
                sistema->agregaEmpleadoUsuario();
            }
        };
        return new EmpDatosUsuario(dm.dmSistema(), std::move(s), owner);
    });
    CardoShell::registraForma(SistGrupos::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        DmCliente &cliente = dm.cliente();
        return new SistGrupos(
            dm.dmSistema(), [&cliente] { return cliente.getGrupoActivo(); }, owner);
    });
    DmSistema &sistema = dm.dmSistema();
    CardoShell::registraForma(SistLstDispositivos::clase(), [&sistema](QWidget *owner) -> BaseConsulta * {
        return new SistLstDispositivos(sistema, owner);
    });
    // The wizard is made on the stack at each launch, so every run starts with an empty copy
    // setup.
    dm.asistentes().registra(WizSistCopiarConfiguracionCafeteria::kProceso, [&dm, &sistema] {
        atrapaError(QStringLiteral("Copiar Configuración"), [&] {
            WizSistCopiarConfiguracionCafeteria wizard(sistema, &dm.arrancadores());
            muestraWizard(wizard);
        });
    });
    registraEdicionSistema(QStringLiteral("EditSistLstDispositivos"), [&sistema] {
        EditSistLstDispositivos dialogo(sistema);
        ejecutaModal(dialogo);
    });
    registraEdicionSistema(QStringLiteral("FormaConfigura"), [&sistema] {
        // The administrator's badge is taken from this computer's settings before the dialog is
        // built. Without a registry the step is skipped and the system module keeps the badge that
        // it had.
        if (const VelaClientRegistry *registro = clientRegistry()) {
            sistema.setGafeteAdministrador(registro->gafeteAdministradorCafeteria());
        }
        FormaConfigura dialogo(sistema);
        ejecutaModal(dialogo);
    });
    // The enrolment of fingerprints, on the reader's library that this computer's settings name.
    registraEdicionSistema(DmSistema::claseEnrolamientoHuellas(), [&sistema] {
        Enrolamiento::Servicios s;
        // The dialog calls this when it needs the reader, so the library is loaded only then and
        // with the setting of that moment. The unique_ptr makes the dialog the owner of the
        // reader, and motivo carries back the reason of a failed load.
        s.lector = [](QString *motivo) -> std::unique_ptr<LectorBiometrico> {
            const VelaClientRegistry *registro = clientRegistry();
            return BibliotecaLector::carga(
                registro != nullptr ? registro->lectorHuellasBiblioteca() : QString(), motivo);
        };
        Enrolamiento dialogo(sistema, std::move(s));
        ejecutaModal(dialogo);
    });
    // Each of these functions registers one group under names of its own, so no group needs
    // another to be registered first.
    formasSistemaRegistraImpresorasNiveles(dm);
    formasSistemaRegistraBitacorasPoll(dm);
    formasSistemaRegistraTerminales(dm);
    formasSistemaRegistraEmpresasBaseDatos(dm);
    formasSistemaRegistraEnvios(dm);
    // The system module gets only the function, not the table. Names are looked up at each
    // opening, so dialogs registered later through registraEdicionSistema are found too.
    dm.dmSistema().setAbreEdicion(&formasSistemaAbreEdicion);
    DmCliente &cliente = dm.cliente();
    ContextoPresupuestos presupuestos;
    presupuestos.yearDefault = [&cliente] { return cliente.yearDefault(); };
    // Tells whether the company has a monthly payroll type in use: a row of the monthly class
    // whose description is not blank. A monthly row with a description of spaces does not count,
    // and the walk ends at the first row that does.
    presupuestos.hayNominaMensual = [&cliente] {
        VelaLookupDataSet &tipos = cliente.cdsTPeriodos();
        tipos.conectar();
        // The data set is shared with the rest of the session, so its position is noted before the
        // walk and restored after it; otherwise other users of the lookup would find it on another
        // row.
        const int actual = tipos.recNo();
        bool hay = false;
        for (tipos.first(); !tipos.eof() && !hay; tipos.next()) {
            hay = tipos.field(QStringLiteral("TP_CLAS")).asInteger() == int(ClasifiPeriodo::tpMensual) &&
                  !tipos.field(QStringLiteral("TP_DESCRIP")).asString().trimmed().isEmpty();
        }
        // A position of 0 or less means that there was no current row, as in an empty data set, so
        // there is nothing to go back to.
        if (actual > 0) {
            tipos.setRecNo(actual);
        }
        return hay;
    };
    // The context is moved into the registration, so it must be filled before this call and not
    // used afterwards.
    registraAsistentesBasesDatos(dm.asistentes(), dm.dmSistema(), std::move(presupuestos));
    ContextoImportarTablas importar;
    importar.procesos = &dm.procesos();
    importar.arrancadores = &dm.arrancadores();
    registraAsistentesImportarTablas(dm.asistentes(), dm.dmSistema(), std::move(importar));
}

// Undoes the wiring at shutdown. It uses the system and process modules, so it has to run before
// they are destroyed.
void liberaFormasSistema(DataModules &dm)
{
    // The callbacks go first: once they are empty, the system module can no longer reach the table
    // of openers while its entries are being removed.
    dm.dmSistema().setAvisaCambio({});
    dm.dmSistema().setAbreEdicion({});
    formasSistemaEdiciones().remove(QStringLiteral("SistEditGrupos"));
    // delete accepts a null pointer, so a dialog never opened, or already destroyed elsewhere,
    // needs no test here or below.
    delete formasSistemaRoles().data();
    delete formasSistemaEnrolamiento().data();
    for (const QString &clase :
         {DmSistema::claseEdicionUsuarios(), DmSistema::claseEdicionRoles(), SistEditUsuarios::claseAreas(),
          SistEditUsuarios::claseCCosto(), SistEditUsuarios::claseRoles()}) {
        formasSistemaEdiciones().remove(clase);
    }
    for (const char *clase : kEdicionesImpresorasNiveles) {
        formasSistemaEdiciones().remove(QString::fromLatin1(clase));
    }
    // These dialogs are not kept in the slots of this code, so the functions that open them have a
    // release of their own.
    liberaEdicionImpresorasNiveles();
    for (const char *clase : kEdicionesPollEscenarios) {
        formasSistemaEdiciones().remove(QString::fromLatin1(clase));
    }
    formasSistemaEdiciones().remove(QStringLiteral("EditBitacoraSistema"));
    formasSistemaEdiciones().remove(QStringLiteral("ExportarTablas"));
    delete formasSistemaExportarTablas().data();
    // Clears the hook set when the logs were registered, so editing a row of the company log no
    // longer opens the detail dialog.
    dm.procesos().consultas().cdsBitacora().alModificar = {};
    liberaEdicionPollEscenarios();
    formasSistemaLiberaEmpresasBaseDatos();
    // The groups' opener was removed from the table above, so nothing can create the dialog again
    // through its name after this delete.
    delete formasSistemaGrupos().data();
    delete formasSistemaUsuarios().data();
    delete formasSistemaAccesos().data();
}

} // namespace cardo
