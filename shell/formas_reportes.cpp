/*
 * Supplies the report screens and editors with what they need from the rest of the program, as
 * structures of callbacks, and registers them. The builders in the anonymous namespace fill one
 * structure per editor and reuse each other's pieces, mainly the run context made for listings.
 * registraFormasReportes hooks screens, editors and pickers to the shell and the data modules, and
 * instalaFuentesConstructores feeds the formula and filter builders. Most callbacks hold the
 * DataModules by reference and query it when invoked, so it must outlive whatever keeps them, and
 * they see the session as it is at that moment.
 */
#include "shell/formas_reportes.h"
#include "reportes/widgets/pagina_suscripciones_reporte.h"
#include "sistema/dm_sistema.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/alta_reportes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/disenador_formas.h"
#include "reportes/widgets/edit_diccion.h"
#include "reportes/widgets/forma_lookup_reporte.h"
#include "reportes/widgets/impresion_rapida.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/formas.h"
#include "reportes/widgets/listados.h"
#include "reportes/widgets/opciones_exportacion.h"
#include "reportes/widgets/poliza.h"
#include "reportes/widgets/query_gral.h"
#include "reportes/widgets/reportes.h"
#include "reportes/widgets/tabla_principal.h"
#include "foundation/os_utils.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "settings/dm_global.h"
#include "sistema/dm_sistema.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_lookups.h"
#include "ui/core/cursor_espera.h"
#include "ui/search/busqueda.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/search/busca_campos.h"
#include "ui/search/construye_filtro.h"
#include "ui/search/construye_formula.h"
#include "ui/search/diccionario_busqueda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QFileInfo>
#include <QScopeGuard>

namespace cardo {

namespace {

// Builds the services common to the report editors registered below. It is called anew whenever an
// editor opens, so what is read here directly, and not inside a callback, is refreshed at the next
// opening.
ServiciosEditorReportes frServiciosEditor(DataModules &dm)
{
    ServiciosEditorReportes s;
    s.escogeCampo = [&dm](int entidad) {
        // The DiccionarioBusqueda is a temporary adapter over the shared dictionary and lasts just
        // for this call, so nothing may keep a reference to it afterwards.
        return buscaCampoDiccionario(DiccionarioBusqueda(dm.diccionario()), entidad, true, true);
    };
    s.editaFormula = [](int entidad, QString &formula, const QStringList &parametros) {
        return editaFormulaParams(entidad, formula, int(formula.size()), TipoEvaluador::evReporte,
                                  &parametros);
    };
    s.clasificaciones = [&dm] { return dm.diccionario().getListaClasifi(); };
    s.modoCardo = [&dm] { return dm.cliente().modoCardo(); };
    s.modoSuper = [&dm] { return dm.cliente().modoSuper(); };
    s.derechosClasifi = [&dm](int clasifi) { return dm.diccionario().getDerechosClasifi(clasifi); };
    // The report's subscribers and scheduled sendings, for the users who may subscribe others.
    if (dm.cliente().derechos().tieneDerecho(DmReportes::kDerechoSuscribirUsuarios, 1)) {
        // Assigned only when the right is held; otherwise the member stays as
        // ServiciosEditorReportes initialises it, so users of the page must allow for its absence.
        // The right is tested while the services are built, not when the page is requested.
        s.paginaSuscripciones = [&dm](QWidget *padre) -> std::unique_ptr<PaginaEditorExterna> {
            return std::make_unique<PaginaSuscripcionesReporte>(dm.reportes(), dm.dmSistema(), padre);
        };
    }
    s.condiciones = [&dm] {
        QStringList codigos;
        // This is the catalogue's own dataset, not a copy: the loop moves its cursor and leaves it
        // past the last record. Callers that need a particular condition have to locate it again,
        // as filtroCondicion does.
        VelaLookupDataSet &condiciones = dm.catalogos().cdsCondiciones();
        condiciones.conectar();
        for (condiciones.first(); !condiciones.eof(); condiciones.next()) {
            codigos.append(condiciones.field(QStringLiteral("QU_CODIGO")).asString().trimmed());
        }
        return codigos;
    };
    return s;
}

// Takes a snapshot of the user's confidentiality and mode. Those three values stay fixed in the
// returned structure, while listaEmpleados still asks the client module on each call. Code that
// needs current values must call this again, as the sesionConsulta callback does.
SesionConsultaReporte frSesion(DataModules &dm)
{
    SesionConsultaReporte s;
    s.confidencialidad = dm.cliente().confidencialidad();
    s.confidencialidadListaIN = dm.cliente().confidencialidadListaIN();
    s.modoSuper = dm.cliente().modoSuper();
    s.listaEmpleados = [&dm](const QString &campo) { return dm.cliente().getListaEmpleados(campo); };
    return s;
}

// Builds the listing services. Their corrida part is also the base of the form, ledger, new report
// and quick print services, so a change to it reaches those editors too.
ServiciosListados frServiciosListados(DataModules &dm)
{
    ServiciosListados s;
    s.corrida.sesion = frSesion(dm);
    s.corrida.hayImpresoras = [] { return !impresorasInstaladas().isEmpty(); };
    s.corrida.impresorasInstaladas = [] { return impresorasInstaladas(); };
    s.corrida.filtroCondicion = [&dm](const QString &codigo) {
        VelaLookupDataSet &condiciones = dm.catalogos().cdsCondiciones();
        condiciones.conectar();
        // An unknown code yields an empty filter, the same answer as a condition whose QU_FILTRO
        // is empty, so the caller can't tell the two apart. A successful locate leaves the shared
        // dataset on the found record, which is where the filter is read from.
        return condiciones.locate(QStringLiteral("QU_CODIGO"), codigo)
                   ? condiciones.field(QStringLiteral("QU_FILTRO")).asString()
                   : QString();
    };
    s.corrida.escogeArchivo = [&dm](TipoFormato formato, QString &archivo) {
        // The callback receives the format first and the file second, but escogeArchivoExportacion
        // takes them the other way round. The templates folder is asked for at call time.
        return escogeArchivoExportacion(archivo, formato, dm.dirPlantillas());
    };
    s.escogeTablaPrincipal = [&dm](int &entidad, int clasifi, bool cambiaClasificacion) {
        DmDiccionario &d = dm.diccionario();
        // The nested lambda lets the picker fetch the tables of another classification while it is
        // open. It captures d, a reference to the dictionary module itself, so it doesn't depend
        // on a local object.
        return escogeTablaPrincipal(entidad, clasifi, cambiaClasificacion, d.getListaClasifi(),
                                    [&d](int c) { return d.tablasPorClasificacion(c); });
    };
    s.confirmaIncompatibles = [](const QStringList &bitacora) { return confirmaIncompatibles(bitacora); };
    s.entidadValida = [&dm](int principal, int entidad) {
        return dm.diccionario().entidadValida(principal, entidad);
    };
    s.tablaDeEntidad = [&dm](int entidad, QString &tabla, bool &nivel0) {
        DmDiccionario &d = dm.diccionario();
        // The two getters below take no entity and so answer from the dictionary's current state.
        // They must be read right after this check, with no other dictionary lookup in between.
        // When the entity isn't found, tabla and nivel0 are left untouched.
        if (!d.existeEntidadEnTablasPorClasificacion(entidad)) {
            return false;
        }
        tabla = d.getNombreTabla();
        nivel0 = d.getEsTablaNivel0();
        return true;
    };
    s.nombreEntidad = [&dm](int entidad) { return dm.reportes().obtieneEntidad(entidad); };
    s.impresoras = [] {
        // Puts the default printer first and skips it in the loop so that it isn't listed twice:
        // with B as default and A, B, C installed the result is B, A, C. Without a default the
        // installed order is kept.
        QStringList nombres;
        const QString omision = impresoraOmision();
        if (!omision.isEmpty()) {
            nombres.append(omision);
        }
        for (const QString &n : impresorasInstaladas()) {
            if (n != omision) {
                nombres.append(n);
            }
        }
        return nombres;
    };
    s.abreDisenador = [&dm](const QString &plantilla, QString &error) {
        // The active company and user are read when the designer is opened, not when the services
        // are built, so the designer works on the company active at that moment.
        const DatosCompania compania = dm.cliente().getDatosEmpresaActiva();
        return abreDisenadorFormas(QStringLiteral("Listado"), QCoreApplication::applicationDirPath(),
                                   {.empresa = compania.codigo,
                                    .usuario = dm.cliente().usuario(),
                                    .clave = dm.cliente().passwordUsuario()},
                                   plantilla, dm.dirPlantillas(), error);
    };
    return s;
}

// Builds the services of the form editor, which also serves labels. Pieces of the listing services
// are copied one by one because the rest of that structure isn't needed here.
ServiciosFormas frServiciosFormas(DataModules &dm)
{
    ServiciosFormas s;
    // A local used just as a source of callbacks. They are copied into s and capture dm or
    // nothing, so they stay valid once this object is gone.
    const ServiciosListados listados = frServiciosListados(dm);
    s.corrida.sesion = frSesion(dm);
    s.corrida.hayImpresoras = listados.corrida.hayImpresoras;
    s.corrida.filtroCondicion = listados.corrida.filtroCondicion;
    s.corrida.escogeArchivo = listados.corrida.escogeArchivo;
    s.corrida.dirDocumentos = [] { return directorioDocumentos(); };
    // Here the printers come in their installed order and the default is offered by a separate
    // callback, whereas the listing services merge both into one list.
    s.impresoras = [] { return impresorasInstaladas(); };
    s.impresoraDefault = [] { return impresoraOmision(); };
    s.escogePlantilla = [&dm](const QString &nombre) { return escogePlantilla(nombre, dm.dirPlantillas()); };
    s.escogeArchivo = [&dm](const QString &nombre, int salida) {
        return escogeArchivoExportaForma(nombre, salida, dm.dirPlantillas());
    };
    s.abreDisenador = listados.abreDisenador;
    s.preferencias = [](TipoFormato formato) { muestraPreferenciasExportacion(formato); };
    return s;
}

// Builds the services of the two ledger editors, trPoliza and trPolizaConcepto. It takes the run
// context from the listing services and adds the concept lookups and the account structure.
ServiciosPoliza frServiciosPoliza(DataModules &dm)
{
    ServiciosPoliza s;
    s.corrida = frServiciosListados(dm).corrida;
    s.conceptos = [&dm]() -> ClientDataSet * {
        // The caller receives a pointer to the catalogue module's dataset, connected first so that
        // it can be read at once. It isn't a copy and must not be deleted; moving its cursor is
        // visible to buscaConcepto, which uses the same dataset.
        VelaLookupDataSet &conceptos = dm.catalogos().cdsConceptosLookUp();
        conceptos.conectar();
        return &conceptos;
    };
    s.buscaConcepto = [&dm](QString &numero) {
        VelaLookupDataSet &conceptos = dm.catalogos().cdsConceptosLookUp();
        conceptos.conectar();
        QString descripcion;
        // The chosen key comes back through numero, while the description that the search also
        // returns is discarded.
        return muestraBusqueda(conceptos, QString(), numero, descripcion, false, false, false);
    };
    // The ShellLookups lives for this one expression, so the result may not rely on that object
    // after the call.
    s.lookup = [&dm](int entidad) { return ShellLookups(dm).getLookUpDataSet(entidad); };
    s.leeEstructura = [] {
        // The registry may be absent. Reading then gives an empty structure, and grabaEstructura
        // below drops the value without reporting it.
        return clientRegistry() != nullptr ? clientRegistry()->estructuraCuenta() : QString();
    };
    s.grabaEstructura = [](const QString &estructura) {
        if (clientRegistry() != nullptr) {
            clientRegistry()->setEstructuraCuenta(estructura);
        }
    };
    s.escogeArchivoCuentas = [](bool guardar, QString &archivo) {
        const QString filtro = QStringLiteral("Archivos Temporales (*.cds);;Todos (*.*)");
        // The suggested path joins the documents folder and archivo; if archivo is already
        // absolute, QDir::filePath returns it as it is. Both dialogs return an empty string on
        // cancel, and archivo then keeps its earlier value.
        const QString elegido =
            guardar ? QFileDialog::getSaveFileName(nullptr, QStringLiteral("Exportar Archivo Temporal"),
                                                   QDir(directorioDocumentos()).filePath(archivo), filtro)
                    : QFileDialog::getOpenFileName(nullptr, QStringLiteral("Importar Archivo Temporal"),
                                                   QDir(directorioDocumentos()).filePath(archivo), filtro);
        if (elegido.isEmpty()) {
            return false;
        }
        // A name without an extension gets .cds: "cuentas" becomes "cuentas.cds", while
        // "cuentas.txt" stays as chosen.
        archivo = QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".cds") : elegido;
        return true;
    };
    return s;
}

// Builds the services for creating a report. Global settings are read through callbacks, so a
// change made while the dialog is open is seen at the next query.
ServiciosAltaReportes frServiciosAlta(DataModules &dm)
{
    ServiciosAltaReportes s;
    s.modoCardo = [&dm] { return dm.cliente().modoCardo(); };
    s.globalBooleano = [&dm](int global) { return dm.global().getGlobalBooleano(global); };
    s.globalTexto = [&dm](int global) { return dm.global().getGlobalString(global); };
    s.escogePlantilla = [&dm](const QString &nombre) { return escogePlantilla(nombre, dm.dirPlantillas()); };
    s.corrida = frServiciosListados(dm).corrida;
    return s;
}

// Supplies the report picker with the classifications and the user's rights over them. It is used
// both by the quick print and by the lookup of a report by key.
ServiciosLookupReporte frServiciosLookup(DataModules &dm)
{
    ServiciosLookupReporte s;
    s.clasificaciones = [&dm] { return dm.diccionario().getListaClasifi(); };
    s.derechosClasifi = [&dm](int clasifi) { return dm.diccionario().getDerechosClasifi(clasifi); };
    return s;
}

// The quick print's run: the machine's ports, the printers catalogue's codes and the user's
// choices of a file, of a path that is no port and of a network printer.
ContextoCorridaIRapida frContextoIRapida(DataModules &dm)
{
    ContextoCorridaIRapida c;
    c.corrida = frServiciosListados(dm).corrida;
    // An empty answer means that no destination is known, either because there is no registry or
    // because the registry returned nothing for that port.
    c.puertos.destino = [](const QString &puerto) {
        return clientRegistry() != nullptr ? clientRegistry()->puertoImpresion(puerto) : QString();
    };
    c.puertos.escogeArchivo = [](QString &archivo) {
        // The dialog's result overwrites archivo even on cancel, when it becomes empty; the
        // returned value tells the caller whether there is a file to use.
        archivo = QFileDialog::getSaveFileName(nullptr, QString::fromUtf8("Impresión Rápida"), QString(),
                                               QStringLiteral("Texto (*.txt);;Todos (*.*)"));
        return !archivo.isEmpty();
    };
    // A port this machine does not map: the user sends it to a print queue or to a file, and the
    // answer stays as the port's setting for the next runs.
    c.puertos.asignaPuerto = [](const QString &puerto, QString &destino) {
        const QString archivo = QString::fromUtf8("Archivo…");
        QStringList opciones = destinosImpresion(PuertosImpresion());
        // The file option is appended after the print queues, so the list is never empty and the
        // front() call below is valid even on a machine without queues. The dialog then starts on
        // the file option.
        opciones.append(archivo);
        QInputDialog dialogo;
        dialogo.setObjectName(QStringLiteral("PuertoNoAsignado"));
        dialogo.setWindowTitle(QStringLiteral("Impresora no Asignada al Puerto"));
        dialogo.setLabelText(
            QString::fromUtf8("El puerto %1 no tiene impresora asignada en esta computadora.\n"
                              "¿A dónde desea enviar la impresión?")
                .arg(puerto));
        dialogo.setComboBoxItems(opciones);
        dialogo.setComboBoxEditable(false);
        dialogo.setTextValue(opciones.front());
        if (ejecutaModal(dialogo) != mrOk) {
            return false;
        }
        QString elegido = dialogo.textValue();
        // The file option is recognised by its label, so the comparison must use the same string
        // that was added to the list. Any other text is taken as a print queue.
        if (elegido == archivo) {
            // Proposes a name made from the port in the documents folder: for LPT1 it is LPT1.txt.
            // Cancelling this second dialog returns before anything is stored, so neither the
            // port's setting nor destino changes.
            QString nombre = QDir(directorioDocumentos()).filePath(puerto + QStringLiteral(".txt"));
            if (!escogeArchivoGuarda(nombre, QStringLiteral("txt"),
                                     QStringLiteral("Texto|*.txt|Documento PDF|*.pdf|Todos|*.*"))) {
                return false;
            }
            // The path is made absolute because it is kept as the port's setting; a relative one
            // would depend on the working directory of a later run.
            elegido = QFileInfo(nombre).absoluteFilePath();
        }
        if (clientRegistry() != nullptr) {
            clientRegistry()->setPuertoImpresion(puerto, elegido);
        }
        // The destination is handed back even when there is no registry to store it in, so the
        // current run can go on although the choice isn't remembered.
        destino = elegido;
        return true;
    };
    c.puertos.confirmaRuta = [](const QString &ruta) {
        return dsDialogoAdvertenciaConfirma(
            QString::fromUtf8("Impresión Rápida"),
            QString::fromUtf8("El reporte escribirá en «%1», que no es un puerto configurado.\r\n"
                              "¿ Desea continuar ?")
                .arg(ruta));
    };
    // The explicit reference return matters: with a deduced type the lambda would return a dataset
    // by value instead of the module's own one. The lambda is a local, so the two callbacks below
    // capture it by copy; what it refers to is dm.
    const auto aseguraImpresoras = [&dm]() -> VelaClientDataSet & {
        VelaClientDataSet &impresoras = dm.dmSistema().cdsImpresoras();
        impresoras.conectar();
        return impresoras;
    };
    c.impresoras = [aseguraImpresoras] {
        QStringList nombres;
        VelaClientDataSet &impresoras = aseguraImpresoras();
        for (impresoras.first(); !impresoras.eof(); impresoras.next()) {
            nombres.append(impresoras.field(QStringLiteral("PI_NOMBRE")).asString().trimmed());
        }
        return nombres;
    };
    c.codigosImpresora = [aseguraImpresoras](const QString &nombre) {
        VelaClientDataSet &impresoras = aseguraImpresoras();
        // A name that isn't in the catalogue yields default-constructed codes. When it is found,
        // deRenglon reads from the record on which locate left the dataset, so the cursor must not
        // move in between.
        return impresoras.locate(QStringLiteral("PI_NOMBRE"), OleVariant(nombre))
                   ? CodigosImpresora::deRenglon(impresoras)
                   : CodigosImpresora();
    };
    // The caller keeps the wait cursor for as long as it holds the returned handle. The type is
    // erased to void so that the run needs no knowledge of the interface class, and shared_ptr
    // still destroys the CursorEspera correctly.
    c.ocupado = [](const QString &) -> std::shared_ptr<void> { return std::make_shared<CursorEspera>(); };
    c.informa = [](const QString &titulo, const QString &texto) { dsDialogoInformacion(titulo, texto); };
    return c;
}

ServiciosImpresionRapida frServiciosIRapida(DataModules &dm)
{
    ServiciosImpresionRapida s;
    s.corrida = frContextoIRapida(dm);
    s.escogeReporte = [&dm](int &reporte) {
        QString nombre;
        return escogeReporteLookup(dm.reportes(), frServiciosLookup(dm), reporte, nombre,
                                   QStringLiteral("RE_TIPO = 5"), false);
    };
    // Captures its own copy of the ports, taken when this line runs, so s.corrida must already be
    // filled. Later changes to s.corrida.puertos don't reach this callback.
    s.escogeImpresoraRed = [puertos = s.corrida.puertos](QString &destino) {
        const QStringList destinos = destinosImpresion(puertos);
        // The empty case has to leave here, because the preselection below calls front() on the
        // list.
        if (destinos.isEmpty()) {
            dsDialogoInformacion(
                QStringLiteral("Impresoras de Red"),
                QString::fromUtf8("No se encontraron impresoras de red en esta computadora"));
            return false;
        }
        QInputDialog dialogo;
        dialogo.setObjectName(QStringLiteral("ImpresorasRed"));
        dialogo.setWindowTitle(QStringLiteral("Impresoras de Red"));
        dialogo.setLabelText(QStringLiteral("Impresora:"));
        dialogo.setComboBoxItems(destinos);
        // The destination carries the prefix CUPS: but the list shows bare names, so the five
        // characters are removed before comparing: "CUPS:Laser" preselects "Laser". If that name
        // isn't in the list, the first one is preselected. The prefix is put back when the choice
        // is accepted.
        const QString actual = destino.startsWith(QLatin1String("CUPS:")) ? destino.mid(5) : destino;
        dialogo.setTextValue(destinos.contains(actual) ? actual : destinos.front());
        if (ejecutaModal(dialogo) != mrOk) {
            return false;
        }
        destino = QStringLiteral("CUPS:") + dialogo.textValue();
        return true;
    };
    return s;
}

} // namespace

// Makes the connections once for the given modules; the screens and dialogs themselves are created
// later, when the registered callbacks run. The screens receive the owner passed by the shell,
// while the editors are locals that live until their modal dialog closes.
void registraFormasReportes(DataModules &dm)
{
    CardoShell::registraForma(QueryGral::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        return new QueryGral(dm.reportes(), owner);
    });
    CardoShell::registraForma(Reportes::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        ServiciosExplorador s;
        s.clasificaciones = [&dm] { return dm.diccionario().getListaClasifi(); };
        s.derechosClasifi = [&dm](int clasifi) { return dm.diccionario().getDerechosClasifi(clasifi); };
        s.usuario = [&dm] { return dm.cliente().usuario(); };
        s.modoSuper = [&dm] { return dm.cliente().modoSuper(); };
        s.escogeArchivosImportar = [](const QString &carpeta, QStringList &archivos) {
            // Cancelling gives an empty list, which also replaces what archivos held before; the
            // result is true when at least one file was chosen.
            archivos = QFileDialog::getOpenFileNames(nullptr, QStringLiteral("Importar"), carpeta,
                                                     QStringLiteral("Reportes (*.RP1);;Todos (*.*)"));
            return !archivos.isEmpty();
        };
        s.carpetaDefault = [&dm] { return dm.dirPlantillas(); };
        // The services are rebuilt for each new report, so the session snapshot inside their run
        // context is taken at that moment.
        s.altaReporte = [&dm] { altaReporte(dm.reportes(), dm.diccionario(), frServiciosAlta(dm)); };
        return new Reportes(dm.reportes(), std::move(s), owner);
    });
    // A report looked up by its key is chosen in the report picker, without its main table.
    dm.reportes().cdsLookupReportes().onLookupSearch = [&dm](VelaLookupDataSet &, bool &ok, const QString &,
                                                             QString &llave, QString &descripcion) {
        int numero = 0;
        QString nombre;
        // The key and description are written only after a choice is accepted, so a cancelled
        // search leaves the caller's values alone. Choosing report 125 returns "125" as the key
        // and the report's name as the description.
        ok = escogeReporteLookup(dm.reportes(), frServiciosLookup(dm), numero, nombre, {}, false);
        if (ok) {
            llave = QString::number(numero);
            descripcion = nombre;
        }
    };
    dm.diccionario().contexto().editaCampo = [&dm] {
        EditDiccion dialogo(dm.diccionario());
        ejecutaModal(dialogo);
    };
    dm.reportes().registraEditor(
        TipoReporte::trListado, [&dm](DmReportes &reportes, bool soloLectura, bool soloImpresion) {
            // The editor and its services are created for this opening. Both modes must be set
            // before ejecutaModal, which doesn't return until the dialog closes; the other editors
            // follow the same order.
            Listados editor(reportes, frServiciosEditor(dm), frServiciosListados(dm));
            editor.setSoloLectura(soloLectura);
            editor.setSoloImpresion(soloImpresion);
            ejecutaModal(editor);
        });
    dm.reportes().registraEditor(TipoReporte::trImpresionRapida,
                                 [&dm](DmReportes &reportes, bool soloLectura, bool soloImpresion) {
                                     // Declared outside the inner block because its run context is
                                     // needed again after the editor has been destroyed.
                                     ServiciosImpresionRapida rapida = frServiciosIRapida(dm);
                                     bool subsecuentes = false;
                                     {
                                         ImpresionRapida editor(reportes, frServiciosEditor(dm), rapida);
                                         editor.setSoloLectura(soloLectura);
                                         editor.setSoloImpresion(soloImpresion);
                                         ejecutaModal(editor);
                                         // Copies the request out while the editor still exists.
                                         // The block then ends and destroys the dialog before the
                                         // subsequent reports are printed, so they run without it.
                                         subsecuentes = editor.subsecuentesPedidos();
                                     }
                                     if (subsecuentes) {
                                         imprimeSubsecuentesActivo(reportes, rapida.corrida);
                                     }
                                 });
    // Forms and labels share one editor. The lambda doesn't capture tipo, so the editor has to
    // take any difference between them from the report itself.
    for (const TipoReporte tipo : {TipoReporte::trForma, TipoReporte::trEtiqueta}) {
        dm.reportes().registraEditor(tipo, [&dm](DmReportes &reportes, bool soloLectura, bool soloImpresion) {
            Formas editor(reportes, frServiciosEditor(dm), frServiciosFormas(dm));
            editor.setSoloLectura(soloLectura);
            editor.setSoloImpresion(soloImpresion);
            ejecutaModal(editor);
        });
    }
    dm.reportes().registraEditor(TipoReporte::trPoliza,
                                 [&dm](DmReportes &reportes, bool soloLectura, bool soloImpresion) {
                                     Poliza editor(reportes, frServiciosEditor(dm), frServiciosPoliza(dm));
                                     editor.setSoloLectura(soloLectura);
                                     editor.setSoloImpresion(soloImpresion);
                                     ejecutaModal(editor);
                                 });
    dm.reportes().registraEditor(
        TipoReporte::trPolizaConcepto, [&dm](DmReportes &reportes, bool soloLectura, bool soloImpresion) {
            PolizaConcepto editor(reportes, frServiciosEditor(dm), frServiciosPoliza(dm));
            editor.setSoloLectura(soloLectura);
            editor.setSoloImpresion(soloImpresion);
            ejecutaModal(editor);
        });
    dm.reportes().contexto().sesionConsulta = [&dm] { return frSesion(dm); };
    // A report chosen in a report chooser opens read-only, to be run.
    dm.reportes().contexto().editaReporte = [&dm](int reporte, TipoReporte tipo, bool soloLectura) {
        DmReportes &reportes = dm.reportes();
        // Clears both modes however this function is left, including by an exception, so a
        // read-only opening doesn't carry over to the next report. It sets them to false instead
        // of restoring earlier values, and it is created before they are changed.
        const auto restaura = qScopeGuard([&reportes] {
            reportes.setSoloLectura(false);
            reportes.setSoloImpresion(false);
        });
        // The report is made active and its definition read before the editor is opened, so that
        // the editor finds the chosen report loaded.
        reportes.setReporteActivo(reporte);
        reportes.leeDefinicion(reporte);
        reportes.setSoloLectura(soloLectura);
        // One argument drives both modes: true opens the report read-only and for printing only,
        // false leaves it fully editable.
        reportes.setSoloImpresion(soloLectura);
        reportes.editaReporte(tipo);
    };
}

// Gives the formula and filter builders their sources through static setters, so the sources
// belong to the classes and not to one dialog. Because they hold pointers and references, both dm
// and lookups must outlive any use of the builders.
void instalaFuentesConstructores(DataModules &dm, ShellLookups &lookups)
{
    FuentesFormula formula;
    // These four are addresses of datasets that remain in their modules. They aren't connected
    // here, unlike the catalogue datasets in the callbacks above.
    formula.funciones = &dm.diccionario().cdsFunciones();
    formula.globales = &dm.diccionario().cdsGlobal();
    formula.parametros = &dm.catalogos().cdsNomParam();
    formula.conceptos = &dm.catalogos().cdsConceptos();
    formula.escogeCampo = [&dm](int entidad, bool relaciones) {
        return escogeCampoFormula(DiccionarioBusqueda(dm.diccionario()), entidad, relaciones);
    };
    // The parameter list is received but left unnamed: the test passes on just the text, the
    // entity and the evaluator type. The text goes by reference, so pruebaFormula is able to
    // change it.
    formula.prueba = [&dm](QString &texto, int entidad, TipoEvaluador tipo, const QStringList *) {
        return dm.diccionario().pruebaFormula(texto, entidad, tipo);
    };
    ConstruyeFormula::setFuentes(std::move(formula));

    FuentesFiltro filtro;
    filtro.escogeCampo = [&dm](int entidad, bool conRelaciones) {
        return buscaCampoDiccionario(DiccionarioBusqueda(dm.diccionario()), entidad, true, conRelaciones);
    };
    filtro.buscaDialogo = [&lookups](int entidad, QString &llave) {
        QString descripcion;
        // Starts the search with an empty filter and returns the key through llave; the
        // description is discarded because the filter builder's callback has no place for it.
        return lookups.buscaDialogo(entidad, QString(), llave, descripcion);
    };
    // The builder handles the kind of active value as a plain integer, so tipo has to be a value
    // of RDDValorActivo for the cast to be meaningful.
    filtro.valorActivo = [&dm](int tipo) { return dm.diccionario().getValorActivo(RDDValorActivo(tipo)); };
    filtro.fechaDefault = [&dm] { return dm.cliente().fechaDefault(); };
    ConstruyeFiltro::setFuentes(std::move(filtro));
}

} // namespace cardo
