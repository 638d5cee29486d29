/*
 * Builds the definitions of four employee wizards: renumbering, image import, mass shift change
 * and supervisor change. A definition is mostly data (controls, parameters, summary lines, checks)
 * plus hooks that receive the running wizard and read its controls by name. The hooks share no
 * variables of their own: what a forward check or a list load prepares stays in the data sets of
 * the process and employee modules, where the run picks it up. So the image run needs the forward
 * check to have filled its list first. The closing hooks of the image and supervisor wizards undo
 * what those wizards left in the modules.
 */
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/wizard_recursos.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/muestra_grid_select.h"
#include "recursos/dm_recursos.h"
#include "recursos/importacion_imagenes.h"
#include "recursos/kardex.h"
#include "recursos/registros_personales.h"
#include "settings/dm_base_global.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/vela_key_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;
using C = FormatoColumna;

// Key of the integer global that says which level table holds the supervisors;
// wetLookupSupervisores turns its value into a table name.
constexpr int kWetSupervisores = 120;
// Key of the boolean global that turns on the inactive shift check of the shift change wizard.
constexpr int kWetTurnoInactivo = 291;
// Matched character by character against the description a shift lookup shows, so it has to stay
// identical to that text, accent and exclamation marks included. It is not plain ASCII, hence the
// fromUtf8 where it is compared.
const char *const kWetInactivo = "Código Inactivo!!!";

// Used twice, by the review of the pairs read from a file and by the list of the renumbering
// wizard, so both data sets must offer these three field names.
const std::vector<ColumnaGridWizard> kWetParejas = {{"CB_CODIGO_OLD", "Código Actual"},
                                                    {"CB_CODIGO_NEW", "Código Nuevo"},
                                                    {"PRETTYNAME", "Nombre del Empleado"}};
// colArchivo is more than a caption here: wetImportaImagenes reads the same field back as the file
// name, relative to the chosen folder.
const std::vector<ColumnaGridWizard> kWetImagenes = {
    {"CB_CODIGO", "Código"}, {"colNombre", "Nombre"}, {"IM_TIPO", "Tipo"}, {"colArchivo", "Archivo"}};

// Tied to the order of the options of the "Modo" radio: item 0 is the ASCII file, item 1 the
// increment. Swapping them would also break the controls with habilitaValor 0 and the ArchivoAscii
// parameter, which compare with the same 0.
bool wetPorArchivo(const WizardRecursos &w)
{
    return w.entero("Modo") == 0;
}

// Gives the hooks a reference or stops them with a readable Error when the context has no employee
// module. Code that runs on closing tests the pointer itself instead, so that closing a wizard
// without the module does not throw.
DmRecursos &wetRecursos(const WizardRecursos &w)
{
    if (w.contexto().recursos == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de empleados"));
    }
    return *w.contexto().recursos;
}

// The renumbering file: the pairs checked by the server, the errors shown (OK goes on without
// them), then the pairs reviewed. Checked again on every forward move.
bool wetVerificaRenumeracion(WizardRecursos &w)
{
    // Increment mode has no file to check, so the move goes ahead at once and the review of
    // employees is left to the wizard's own list.
    if (!wetPorArchivo(w)) {
        return true;
    }
    auto *edit = w.control<QLineEdit>("edArchivo");
    const QString archivo = edit->text().trimmed();
    if (archivo.isEmpty()) {
        return w.errorEnControl(QStringLiteral("Debe Especificarse un Archivo a Importar"), edit);
    }
    // isFile turns down a folder as well as a path that does not exist.
    if (!QFileInfo(archivo).isFile()) {
        return w.errorEnControl(QStringLiteral("El Archivo %1 No Existe").arg(archivo), edit);
    }
    DmProcesos &procesos = *w.contexto().procesos;
    ClientDataSet &lista = procesos.cdsDataSet();
    // From here on, leaving by a return or by an exception removes the error filter, closes the
    // list and sets the error count to zero, so a refused file leaves nothing behind for the next
    // try. Only the dismiss at the end, once the pairs are accepted, keeps the list open.
    auto descarta = qScopeGuard([&] {
        ImportaArchivo::filtraErrores(lista, false);
        lista.close();
        procesos.setErrorCount(0);
    });
    {
        // The inner block limits the wait cursor to the check itself, so it is gone before one of
        // the grids below waits for the user. The parameters are reloaded first because the call
        // takes the file and format from that same parameter list.
        const CursorEspera espera;
        w.recargaParametros();
        w.contexto().arrancadores->listas().getListaASCII(QStringLiteral("RenumeraVerificaListaASCII"),
                                                          w.parameterList(), true);
    }
    if (procesos.errorCount() > 0) {
        ImportaArchivo::filtraErrores(lista, true);
        // Static so that the lambda below can name it without a capture, and so that it outlives
        // the grid built from it.
        static const std::vector<ColumnaGridWizard> errores = {{"RENGLON", "Renglón"},
                                                               {"CB_CODIGO_OLD", "Código Actual"},
                                                               {"CB_CODIGO_NEW", "Código Nuevo"},
                                                               {"NUM_ERROR", "Errores"},
                                                               {"DESC_ERROR", "Descripción de Errores"}};
        const bool seguir = muestraGridShow(lista, [] {
            return std::unique_ptr<BaseGridShow>(std::make_unique<ErroresImportacionGridShow>(errores));
        });
        // The filter comes off whatever the answer was, because the next steps work on the whole
        // list. With 10 pairs of which 2 have errors, the grid shows the 2; accepting it deletes
        // them and the other 8 go on to the review.
        ImportaArchivo::filtraErrores(lista, false);
        if (!seguir) {
            return false;
        }
        ImportaArchivo::borraRenglonesConError(lista);
        // Folds the deletions into the base data, so the removed rows no longer count as pending
        // changes of the list.
        lista.mergeChangeLog();
    }
    // Reached with or without errors in the file, so the user gets to see the remaining pairs
    // before the move is allowed. Cancelling returns false with the guard still armed, which
    // closes the list.
    if (!muestraGridSelect(
            lista, [] { return creaGridRecursos("Empleados a Procesar", kWetParejas, {}); }, false)) {
        return false;
    }
    // Must stay the last step before success: dismissed earlier, a cancelled review would leave
    // the list open and the error count standing.
    descarta.dismiss();
    return true;
}

// The folder of the images: it must exist and hold regular files of the mask right in it; then
// the list is made and reviewed.
bool wetVerificaImagenes(WizardRecursos &w)
{
    // Same order as the options of the "Filtro" control: 0 is JPEG, 1 bitmaps, 2 everything. An
    // option added there needs a mask here and a new upper bound in qBound, which pulls stray
    // values into range: -1, with nothing selected, becomes 0 and gives *.jpg, while 5 becomes 2.
    static const char *const mascaras[] = {"*.jpg", "*.bmp", "*.*"};
    auto *edit = w.control<QLineEdit>("Directorio");
    const QString directorio = edit->text().trimmed();
    const QString mascara = QString::fromLatin1(mascaras[qBound(0, w.entero("Filtro"), 2)]);
    const CursorEspera espera;
    const QFileInfo carpeta(directorio);
    // The empty text is tested on its own because QDir takes an empty path as the current
    // directory, and the import would then read from wherever the program happens to run.
    if (directorio.isEmpty() || !carpeta.isDir()) {
        dialogoAdvertencia(w.windowTitle(), QStringLiteral("Directorio de imágenes no existe"), 0,
                           MsgDlgBtn::mbOK);
        edit->setFocus();
        return false;
    }
    // One level only: subfolders are neither listed nor searched, while hidden files do count as
    // images found.
    const QStringList archivos =
        QDir(directorio).entryList({mascara}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (archivos.isEmpty()) {
        dialogoAdvertencia(w.windowTitle(),
                           QStringLiteral("No se encontraron imágenes en el folder especificado"), 0,
                           MsgDlgBtn::mbOK);
        edit->setFocus();
        return false;
    }
    w.recargaParametros();
    DmRecursos &recursos = wetRecursos(w);
    VelaClientDataSet &imagenes = recursos.cdsImagenes();
    // The mask goes as a separate argument because the "Filtro" parameter carries the text of the
    // chosen item, not the bare pattern.
    if (!ImportacionImagenes::cargaGridImagenesImportar(recursos, w.parameterList(), mascara)) {
        return false;
    }
    DmProcesos &procesos = *w.contexto().procesos;
    // The process module points at the image list from here until the wizard closes, when its
    // alCerrar hook puts null back. The pointer is set before the review and stays set if the
    // review is cancelled.
    procesos.setCdsDataSet(&imagenes);
    // The freshly loaded rows become base data instead of pending inserts, and the cursor goes to
    // the first one before the grid opens.
    imagenes.mergeChangeLog();
    imagenes.first();
    return muestraGridSelect(
        imagenes, [] { return creaGridRecursos("Importar Imágenes", kWetImagenes, {}); }, false);
}

// The images' run: refused before anything is read when the folder's images would not fit one
// request; otherwise the reviewed rows go with their bytes.
bool wetImportaImagenes(WizardRecursos &w)
{
    DmRecursos &recursos = wetRecursos(w);
    VelaClientDataSet &imagenes = recursos.cdsImagenes();
    const QString directorio = w.texto("Directorio").trimmed();
    // Takes in whatever the review changed, so that the sum below and the package built later
    // start from the same settled rows.
    imagenes.mergeChangeLog();
    // Kept in 64 bits because the sizes are in bytes and a large folder can pass what 32 bits
    // hold. A file that has disappeared since the review adds 0, which is what QFileInfo::size
    // gives for a missing file.
    qint64 total = 0;
    for (imagenes.first(); !imagenes.eof(); imagenes.next()) {
        total += QFileInfo(QDir(directorio).filePath(imagenes.field(QStringLiteral("colArchivo")).asString()))
                     .size();
    }
    // A total equal to the limit still passes. In the message the total is rounded up and the
    // limit down, so the two figures cannot come out equal: 10485761 bytes, one more than 10 MB,
    // is shown as 11 MB.
    if (total > ImportacionImagenes::kLimiteEnvio) {
        throw Error(
            QString::fromUtf8("Las imágenes del folder suman %1 MB y una importación admite hasta %2 MB. "
                              "Importe las imágenes en varias partes.")
                .arg((total + 1024 * 1024 - 1) / (1024 * 1024))
                .arg(ImportacionImagenes::kLimiteEnvio / (1024 * 1024)));
    }
    // Built only after the size test, so an oversized folder is refused before the images are
    // loaded into memory.
    const ImportacionImagenes::PaqueteImagenes envio =
        ImportacionImagenes::paqueteConImagenes(imagenes, directorio);
    // With no rows in the package the condition stops at its first half: nothing is launched and
    // the run reports false.
    return envio.filas > 0 && w.contexto().arrancadores->arrancaConArgumento(
                                  QStringLiteral("ImportarImagenes"), w.parameterList(),
                                  OleVariant::fromByteArray(envio.paquete));
}

// Turns the level number in the globals into the name of its table: 3 gives "cdsNivel3". Without
// globals, or with a value outside 1 to 12 such as 0 or 13, the result is an empty string, which
// the caller takes as having no table to offer.
QString wetLookupSupervisores(const WizardRecursos &w)
{
    const int nivel =
        w.contexto().global != nullptr ? w.contexto().global->getGlobalInteger(kWetSupervisores) : 0;
    return nivel >= 1 && nivel <= 12 ? QStringLiteral("cdsNivel%1").arg(nivel) : QString();
}

// The kardex row the supervisor change started with is only the kind of the movement: nothing of it
// stays to be sent by a later kardex save, whether the wizard ran or not.
void wetDescartaKardex(WizardRecursos &w)
{
    // Returns quietly instead of going through wetRecursos, whose Error would come up while the
    // wizard is closing.
    if (w.contexto().recursos == nullptr) {
        return;
    }
    VelaClientDataSet &kardex = w.contexto().recursos->cdsEditHisKardex();
    // Two stages, in this order: cancel drops the row still being edited, which is not in the
    // change log yet, and cancelUpdates then drops the changes already posted to the log but not
    // sent.
    if (kardex.isActive()) {
        if (kardex.state() == DataSetState::Insert || kardex.state() == DataSetState::Edit) {
            kardex.cancel();
        }
        if (kardex.changeCount() > 0) {
            kardex.cancelUpdates();
        }
    }
    // Outside the test on purpose of order: the flag is cleared even when the kardex data set is
    // not open.
    w.contexto().recursos->estadoModulo().agregandoKardex = false;
}

} // namespace

// Returns a new vector on each call. Within a definition the sections are joined by control names:
// a name used in parametros, descripciones, chequeos or habilitaCon must match a nombre in
// controles. These are plain strings, so a renamed control compiles and fails only when the wizard
// runs. The initializers must also keep the order in which the fields are declared.
std::vector<DefinicionWizardRecursos> definicionesWizardEmpleados()
{
    std::vector<DefinicionWizardRecursos> d;

    // One page serves both modes. The controls with habilitaValor 0 belong to the file, the others
    // that depend on "Modo" belong to the increment, and the kardex pair is common to both. The
    // summary follows the same split through wetPorArchivo, so it shows only the values of the
    // chosen mode.
    d.push_back({
        .proceso = 79,
        .caption = "Renumeración de Empleados",
        .ayuda = 11620,
        .titulo = "Renumerar empleados",
        .descripcion =
            "Mediante este proceso puede renumerar a los empleados, afectando a todos los registros "
            "relacionados con el empleado.",
        .advertencia =
            "Al ejecutar el proceso se cambiarán los códigos que identifican a los empleados que se "
            "enlistaron, este proceso generará movimiento de kardex si se marcó de esta esta manera.",
        .arrancador = "RenumeraEmpleados",
        .controles =
            {
                {.nombre = "Modo",
                 .tipo = T::Radio,
                 .etiqueta = " Renumerar con ",
                 .opciones = "Arc&hivo ASCII|Incremento al Có&digo Actual",
                 .columnas = 2},
                {.nombre = "edArchivo",
                 .tipo = T::Archivo,
                 .etiqueta = "Archi&vo:",
                 .grupo = " Archivo ",
                 .global = 2054,
                 .habilitaCon = "Modo",
                 .habilitaValor = 0},
                {.nombre = "Formato",
                 .tipo = T::Combo,
                 .etiqueta = "&Formato ASCII:",
                 .grupo = " Archivo ",
                 .lista = ListasFijas::lfFormatoASCII,
                 .habilitaCon = "Modo",
                 .habilitaValor = 0},
                {.nombre = "edIncremento",
                 .tipo = T::Entero,
                 .etiqueta = "Can&tidad:",
                 .grupo = " Incremento ",
                 .habilitaCon = "Modo",
                 .minimo = -999999999,
                 .maximo = 999999999},
                {.nombre = "cbOperacion",
                 .tipo = T::Combo,
                 .etiqueta = "&Operación:",
                 .grupo = " Incremento ",
                 .lista = ListasFijas::lfOperacionIncremento,
                 .habilitaCon = "Modo"},
                {.nombre = "ckBajasIncremento",
                 .tipo = T::Check,
                 .etiqueta = "Incluír &Bajas:",
                 .grupo = " Incremento ",
                 .habilitaCon = "Modo"},
                {.nombre = "ckbKardex",
                 .tipo = T::Check,
                 .etiqueta = "Incluír movimiento de &kardex",
                 .grupo = " Kardex "},
                {.nombre = "RegGenerales",
                 .tipo = T::Lookup,
                 .etiqueta = "Tipo de Registro &General:",
                 .grupo = " Kardex ",
                 .habilitaCon = "ckbKardex",
                 .lookup = "cdsMovKardex",
                 .filtroLookup = "TB_SISTEMA='N'"},
            },
        .parametros =
            {
                {.nombre = "ArchivoAscii", .tipo = P::Booleano, .control = "Modo", .igualA = 0},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "edArchivo"},
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Cantidad", .tipo = P::Entero, .control = "edIncremento"},
                {.nombre = "Operacion", .tipo = P::Entero, .control = "cbOperacion"},
                {.nombre = "IncluirBajas", .tipo = P::Booleano, .control = "ckBajasIncremento"},
                {.nombre = "IncluirKardex", .tipo = P::Booleano, .control = "ckbKardex"},
                {.nombre = "KardexGeneral", .tipo = P::Texto, .control = "RegGenerales"},
            },
        .descripciones =
            {
                {.etiqueta = "Tipo de renumeración",
                 .valor =
                     [](const WizardRecursos &w) {
                         return OleVariant(wetPorArchivo(w)
                                               ? QStringLiteral("Archivo ASCII")
                                               : QString::fromUtf8("Incremento al código actual"));
                     }},
                {.etiqueta = "Archivo", .control = "edArchivo", .cuando = wetPorArchivo},
                {.etiqueta = "Formato ASCII",
                 .control = "Formato",
                 .formato = F::Item,
                 .cuando = wetPorArchivo},
                {.etiqueta = "Cantidad",
                 .control = "edIncremento",
                 .cuando = [](const WizardRecursos &w) { return !wetPorArchivo(w); }},
                {.etiqueta = "Operación",
                 .control = "cbOperacion",
                 .formato = F::Item,
                 .cuando = [](const WizardRecursos &w) { return !wetPorArchivo(w); }},
                {.etiqueta = "Incluír Bajas",
                 .control = "ckBajasIncremento",
                 .cuando = [](const WizardRecursos &w) { return !wetPorArchivo(w); }},
                {.etiqueta = "Incluír mov. de kardex",
                 .control = "ckbKardex",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("ckbKardex"); }},
                {.etiqueta = "Tipo de registro general",
                 .control = "RegGenerales",
                 .formato = F::Lookup,
                 .cuando = [](const WizardRecursos &w) { return w.booleano("ckbKardex"); }},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // Zero would leave the codes as they are, so it is refused, but only in
                         // increment mode; with a file the quantity plays no part. Negative
                         // amounts pass, as the control accepts -999999999 to 999999999.
                         return !wetPorArchivo(w) && w.entero("edIncremento") == 0;
                     },
                 .mensaje = "No se puede dejar la cantidad en cero",
                 .control = "edIncremento"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The text is trimmed first, so a code made only of blanks counts as not
                         // given.
                         return !wetPorArchivo(w) && w.booleano("ckbKardex") &&
                                w.texto("RegGenerales").trimmed().isEmpty();
                     },
                 .mensaje = "Falta especificar el tipo de registro general",
                 .control = "RegGenerales"},
            },
        .gridCaption = "Empleados a Procesar",
        .columnas = kWetParejas,
        // The file road skips the employee filter.
        .salto =
            [](const WizardRecursos &w, int actual, bool adelante) {
                // The hook answers with the page to go to, or -1 for no jump. Increment mode does
                // not jump, since it needs the filter to choose its employees.
                if (!wetPorArchivo(w)) {
                    return -1;
                }
                if (adelante) {
                    // With a file, moving forward from page 0 lands on page 2 and page 1 is left
                    // out. The way back below mirrors it, from 2 to 0; without that, going back
                    // would stop at the filter that was skipped.
                    return actual == 0 ? 2 : -1;
                }
                return actual == 2 ? 0 : -1;
            },
        .ejecuta =
            [](WizardRecursos &w) {
                // With a file the last argument is true without asking the wizard, because the
                // pairs were already accepted in wetVerificaRenumeracion. In increment mode it
                // depends on whether the wizard's own list was verified.
                return w.contexto().arrancadores->arranca(QStringLiteral("RenumeraEmpleados"),
                                                          w.parameterList(),
                                                          wetPorArchivo(w) || w.verificado());
            },
        .alAvanzar = wetVerificaRenumeracion,
    });

    // No employee filter here: the folder decides what is imported. The review happens in
    // alAvanzar and the run reads the same image data set, so the two hooks have to agree on its
    // fields. The order of the "Filtro" options is fixed by the mask table in wetVerificaImagenes.
    d.push_back({
        .proceso = 189,
        .caption = "Importar Imágenes",
        .ayuda = 60633,
        .titulo = "Importar Imágenes",
        .descripcion =
            "Este proceso permite importar imágenes que se pueden ligar a un empleado mediante un documento.",
        .advertencia =
            "Al aplicar el proceso las imágenes contenidas en el archivo se agregarán al expediente de "
            "Foto e Imágenes de los empleados indicados.",
        .arrancador = "ImportarImagenes",
        .paramInicial = 0,
        .controles =
            {
                {.nombre = "Directorio", .tipo = T::Directorio, .etiqueta = "&Directorio:"},
                {.nombre = "Filtro",
                 .tipo = T::Lista,
                 .etiqueta = "&Tipo de archivos:",
                 .opciones = "JPEG (*.jpg)|Bitmaps (*.bmp)|Todos ( *.* )"},
                {.nombre = "TipoImagen", .tipo = T::Texto, .etiqueta = "&Tipo de imagen:", .texto = "FOTO"},
                {.nombre = "Observaciones",
                 .tipo = T::Texto,
                 .etiqueta = "Observaciones:",
                 .texto = "IMPORTACION"},
            },
        .parametros =
            {
                {.nombre = "Directorio", .tipo = P::Texto, .control = "Directorio"},
                {.nombre = "Filtro",
                 .tipo = P::Texto,
                 .valor = [](const WizardRecursos &w) { return OleVariant(w.textoItem("Filtro")); }},
                {.nombre = "Tipo", .tipo = P::Texto, .control = "TipoImagen"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "Observaciones"},
            },
        .descripciones =
            {
                {.etiqueta = "Directorio", .control = "Directorio"},
                {.etiqueta = "Filtro", .control = "Filtro", .formato = F::Item},
                {.etiqueta = "Tipo", .control = "TipoImagen"},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .filtro = false,
        .ejecuta = wetImportaImagenes,
        .alAvanzar = wetVerificaImagenes,
        .alCerrar =
            [](WizardRecursos &w) {
                // Undoes the setCdsDataSet of wetVerificaImagenes, so the process module does not
                // keep the image list as its current data set once the wizard is gone. It does no
                // harm if the check never got that far.
                if (w.contexto().procesos != nullptr) {
                    w.contexto().procesos->setCdsDataSet(nullptr);
                }
            },
    });

    // "Empleados" steers this wizard: 0 takes everybody, 1 only those on the shift in
    // "TurnoAnterior" at "FechaTurno". The parameter, the summary and the checks all compare with
    // that 1, so the order of the two options matters.
    d.push_back({
        .proceso = 199,
        .caption = "Cambios Masivos de Turno",
        .ayuda = 506,
        .titulo = "Cambios masivos de turno",
        .descripcion =
            "Proceso que genera un cambio de turno a todos los empleados asignados o los de un turno.",
        .advertencia = "Al presionar el botón Aplicar se cambiará de turno a los empleados indicados.",
        .arrancador = "CambioMasivoTurnos",
        .controles =
            {
                {.nombre = "TurnoNuevo",
                 .tipo = T::Lookup,
                 .etiqueta = "T&urno:",
                 .grupo = " Nuevo Turno: ",
                 .lookup = "cdsTurnos"},
                {.nombre = "FechaMov",
                 .tipo = T::Fecha,
                 .etiqueta = "&A Partir Del:",
                 .grupo = " Nuevo Turno: ",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "Empleados",
                 .tipo = T::Radio,
                 .etiqueta = " Empleados ",
                 .grupo = " Turno Actual: ",
                 .opciones = "&Todos|&Este Turno:",
                 .columnas = 2},
                {.nombre = "TurnoAnterior",
                 .tipo = T::Lookup,
                 .etiqueta = "Turno:",
                 .grupo = " Turno Actual: ",
                 .habilitaCon = "Empleados",
                 .lookup = "cdsTurnos"},
                {.nombre = "FechaTurno",
                 .tipo = T::Fecha,
                 .etiqueta = "&Vigente Al:",
                 .grupo = " Turno Actual: ",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "Empleados"},
                {.nombre = "Descripcion", .tipo = T::Texto, .etiqueta = "&Descripción:", .maxLength = 50},
                {.nombre = "Observaciones", .tipo = T::Texto, .etiqueta = "&Observaciones:"},
            },
        .parametros =
            {
                {.nombre = "TurnoEspecifico", .tipo = P::Booleano, .control = "Empleados", .igualA = 1},
                {.nombre = "TurnoAnterior", .tipo = P::Texto, .control = "TurnoAnterior"},
                {.nombre = "FechaTurno", .tipo = P::Fecha, .control = "FechaTurno"},
                {.nombre = "TurnoNuevo", .tipo = P::Texto, .control = "TurnoNuevo"},
                {.nombre = "FechaMov", .tipo = P::Fecha, .control = "FechaMov"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "Descripcion"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "Observaciones"},
                {.nombre = "EsSupervisores",
                 .tipo = P::Booleano,
                 .valor = [](const WizardRecursos &) { return OleVariant(false); }},
            },
        .descripciones =
            {
                {.etiqueta = "Turno anterior",
                 .valor =
                     [](const WizardRecursos &w) {
                         return OleVariant(w.entero("Empleados") == 1 ? w.descripcionLookup("TurnoAnterior")
                                                                      : QStringLiteral("Todos"));
                     }},
                {.etiqueta = "Vigente al",
                 .control = "FechaTurno",
                 .cuando = [](const WizardRecursos &w) { return w.entero("Empleados") == 1; }},
                {.etiqueta = "Turno nuevo", .control = "TurnoNuevo", .formato = F::Lookup},
                {.etiqueta = "Vigente a partir del", .control = "FechaMov"},
                {.etiqueta = "Descripcion", .control = "Descripcion"},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .chequeos =
            {
                {.falla = [](const WizardRecursos &w) { return w.texto("TurnoNuevo").trimmed().isEmpty(); },
                 .mensaje = "Falta Especificar El Turno Nuevo",
                 .control = "TurnoNuevo"},
                {.falla =
                     [](const WizardRecursos &w) {
                         return w.entero("Empleados") == 1 && w.texto("TurnoAnterior").trimmed().isEmpty();
                     },
                 .mensaje = "Falta Especificar El Turno Específico a Modificar",
                 .control = "TurnoAnterior"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // Compared only for a specific shift: with option 1 and "T1" in both
                         // fields the change would do nothing and is refused. With option 0 the
                         // same codes pass, because the old shift field is then just a leftover.
                         return w.entero("Empleados") == 1 &&
                                w.texto("TurnoAnterior") == w.texto("TurnoNuevo");
                     },
                 .mensaje = "Turno Nuevo Debe Ser Diferente Al Anterior",
                 .control = "TurnoNuevo"},
                // With the setting on, an inactive shift keeps the wizard where it is, silently.
                {.falla =
                     [](const WizardRecursos &w) {
                         const QString inactivo = QString::fromUtf8(kWetInactivo);
                         const auto *nuevo = w.control<VelaKeyLookup>("TurnoNuevo");
                         const auto *anterior = w.control<VelaKeyLookup>("TurnoAnterior");
                         // The setting is read first, so with it off the descriptions are not
                         // looked at and an inactive shift goes through this check.
                         return w.globalBooleano(kWetTurnoInactivo) &&
                                (nuevo->descripcion() == inactivo || anterior->descripcion() == inactivo);
                     },
                 .mensaje = nullptr},
            },
        .cargaLista =
            [](WizardRecursos &w) {
                // RegistrosPersonales is created afresh in this hook and again in the run, so it
                // carries nothing between them. The list lives in the employee module's
                // cdsDataSet, which is where the verifica hook shows it from.
                RegistrosPersonales(wetRecursos(w)).cambioMasivoTurnoGetLista(w.parameterList());
            },
        .verifica = [](WizardRecursos &w) { return muestraGridEmpleados(wetRecursos(w).cdsDataSet(), true); },
        .ejecuta =
            [](WizardRecursos &w) {
                // Passes on whether the list was verified, along with the parameters, and the
                // outcome of the change is the outcome of the run.
                return RegistrosPersonales(wetRecursos(w))
                    .cambioMasivoTurno(w.parameterList(), w.verificado());
            },
    });

    // The two lookups name no table here because it depends on a global setting; alMostrar assigns
    // it when the page is shown. Unlike the other three wizards this one has no ejecuta hook, only
    // the arrancador name.
    d.push_back({
        .proceso = 221,
        .caption = "Cambio de supervisor",
        .ayuda = 33430,
        .titulo = "Cambio de supervisor",
        .descripcion = "Mecanismo que permite cambiar de supervisor a un grupo de empleados",
        .advertencia = "Advertencia: Al presionar el botón Aplicar se cambiará de Supervisor a los empleados "
                       "indicados.",
        .arrancador = "EmpCambioSupervisores",
        .controles =
            {
                {.nombre = "Fecha",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de cambio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "SuperActual", .tipo = T::Lookup, .etiqueta = "Supervisor actual:"},
                {.nombre = "SuperNuevo", .tipo = T::Lookup, .etiqueta = "Supervisor nuevo:"},
            },
        .parametros =
            {
                {.nombre = "FechaCambio", .tipo = P::Fecha, .control = "Fecha"},
                {.nombre = "SuperActual", .tipo = P::Texto, .control = "SuperActual"},
                {.nombre = "SuperNuevo", .tipo = P::Texto, .control = "SuperNuevo"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha de cambio", .control = "Fecha"},
                {.etiqueta = "Supervisor actual", .control = "SuperActual", .formato = F::Lookup},
                {.etiqueta = "Supervisor nuevo", .control = "SuperNuevo", .formato = F::Lookup},
            },
        .chequeos =
            {
                {.falla = [](const WizardRecursos &w) { return w.texto("SuperActual").trimmed().isEmpty(); },
                 .mensaje = "Supervisor actual no puede quedar vacío",
                 .control = "SuperActual"},
                {.falla = [](const WizardRecursos &w) { return w.texto("SuperNuevo").trimmed().isEmpty(); },
                 .mensaje = "Supervisor nuevo no puede quedar vacío",
                 .control = "SuperNuevo"},
                {.falla =
                     [](const WizardRecursos &w) { return w.texto("SuperActual") == w.texto("SuperNuevo"); },
                 .mensaje = "Supervisor actual y Supervisor nuevo no pueden ser iguales",
                 .control = "SuperNuevo"},
            },
        .gridCaption = "Cambio de supervisor",
        .columnas = {{"CB_CODIGO", "Código"}, {"PRETTYNAME", "Nombre"}},
        .alMostrar =
            [](WizardRecursos &w) {
                const QString tabla = wetLookupSupervisores(w);
                // Stays null when the setting gives no level or the context has no lookup
                // function; the function is tested before it is called.
                VelaLookupDataSet *nivel =
                    !tabla.isEmpty() && w.contexto().lookup ? w.contexto().lookup(tabla) : nullptr;
                // Both fields get the same table, so the check that the two codes differ compares
                // like with like. The assignment is made even when the table is null, and before
                // the part that can fail, so neither field keeps an earlier table.
                for (const char *nombre : {"SuperActual", "SuperNuevo"}) {
                    w.control<VelaKeyLookup>(nombre)->setLookupDataset(nivel);
                }
                // An error in here is caught and reported under the wizard's title instead of
                // leaving the hook. Both steps share the block, so if opening the table fails, the
                // kardex row is not started.
                atrapaError(w.windowTitle(), [&w, nivel] {
                    // A table already open is used as it is, which avoids loading it again each
                    // time the page is shown.
                    if (nivel != nullptr && !nivel->isActive()) {
                        nivel->conectar();
                    }
                    if (w.contexto().recursos != nullptr) {
                        // Opens a kardex movement of kind "AREA" in the shared employee module.
                        // wetDescartaKardex is its counterpart on closing and has to stay paired
                        // with it, or the row would remain pending there.
                        w.contexto().recursos->kardex().setNuevoKardex(QStringLiteral("AREA"));
                    }
                });
            },
        .alCerrar = wetDescartaKardex,
    });
    return d;
}

} // namespace cardo
