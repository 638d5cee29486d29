/*
 * Builds the definitions of six import wizards, for kardex, hires, savings and loans, supervisor
 * users, e-mail addresses and the org chart, as data joined with small functions. A definition
 * names its controls, and its parameters, summary lines and lambdas refer to them by the same
 * strings, so a renamed control has to change in those places too. The importing part names the
 * calls that read and list the file, and makes the grids for its errors and the review of its
 * rows. The reviews and the catalogue check share one data set, held by the context's procesos.
 */
#include "recursos/widgets/emp_eventos_grid_select.h"
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/wizard_recursos.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;
using C = FormatoColumna;

// The file beside the program, the default of an import whose name is fixed.
std::function<void(WizardRecursos &)> witArchivoDelPrograma(const char *nombre)
{
    // The lambda keeps the bare pointer and not a copy of the name, so nombre has to be a string
    // literal or other text that outlives the definition. The definitions are kept for the whole
    // run once definicionesWizardRecursos has gathered them.
    return [nombre](WizardRecursos &w) {
        // The control Archivo must exist by the time this runs as alCrear. The path starts from
        // the program's folder and not from the working folder, and the file itself is not looked
        // for here.
        w.control<QLineEdit>("Archivo")->setText(
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nombre)));
    };
}

// The error list of a columns table, between "Renglón" and "Errores".
std::function<std::unique_ptr<BaseGridShow>(WizardRecursos &)>
witErrores(std::vector<ColumnaGridWizard> columnas)
{
    // The parameter arrives by value, so the fixed columns go into this function's own copy. A
    // call with the single column US_CORTO ends with RENGLON, US_CORTO, NUM_ERROR and DESC_ERROR,
    // in that order.
    columnas.insert(columnas.begin(), {"RENGLON", "Renglón"});
    columnas.push_back({"NUM_ERROR", "Errores"});
    columnas.push_back({"DESC_ERROR", "Descripción de Errores"});
    // The list is copied into the returned function, since the callers pass temporary lists that
    // are gone by the time errors have to be shown. A new grid is made on each call and belongs to
    // the caller.
    return [columnas](WizardRecursos &) {
        return std::unique_ptr<BaseGridShow>(std::make_unique<ErroresImportacionGridShow>(columnas));
    };
}

// The review of a columns table (OK is enough, nothing need be taken out).
std::function<bool(WizardRecursos &)> witRevision(const char *caption,
                                                  const std::vector<ColumnaGridWizard> *columnas)
{
    // Both captures are pointers: the caption must be a literal and the column table must live as
    // long as the definition. A table handed in here therefore stands at namespace scope, as
    // kWitSupervisores does, and must not become a local variable.
    return [caption, columnas](WizardRecursos &w) {
        // What goes in is a function that makes the grid, not the grid itself, and the result
        // comes back unchanged as the answer of the review. The last argument is false in the
        // other reviews of this table and in the catalogue check as well.
        return muestraGridSelect(
            w.contexto().procesos->cdsDataSet(),
            [caption, columnas] { return creaGridRecursos(caption, *columnas, {}); }, false);
    };
}

// The field of the data set comes first, then its caption, and the order here is the order handed
// to the grid. witRevision keeps the address of this table, so it has to stay in place for the
// whole run.
const std::vector<ColumnaGridWizard> kWitSupervisores = {
    {"US_CORTO", "Usuario"},
    {"US_NOMBRE", "Nombre"},
    {"US_DOMAIN", "Dominio"},
    {"US_CAMBIA", "Cambiar clave"},
    {"US_ES_EMP", "¿Empleado?"},
    {"US_USA_QTZ", "¿Usa QTZ?"},
    {"US_A_CARDO", "¿Acceso a CARDO?"},
    {"CM_CODIGO", "Código de empresa"},
    {"CB_CODIGO", "Código de empleado"},
    {"GR_CODIGO", "Grupo supervisor"},
    {"US_EMAIL", "Correo empresarial"},
    {"AREAS", "Áreas a su cargo"},
};

// Columns without a third value keep the default format; the two dates ask for C::Fecha. The
// review of the org chart reads this table by name, without going through witRevision.
const std::vector<ColumnaGridWizard> kWitOrganigrama = {
    {"CB_CODIGO", "Empleado"},
    {"PRETTYNAME", "Nombre Empleado"},
    {"CB_JEFE", "Jefe"},
    {"NOMBRE_JEFE", "Nombre Jefe"},
    {"PLAZA_JEF", "Plaza Jefe"},
    {"NOMBRE_PLJEF", "Nombre Plaza Jefe"},
    {"PL_NOMBRE", "Plaza"},
    {"PL_CODIGO", "Folio"},
    {"PL_TIPO_DESC", "Tipo"},
    {"PL_TIREP_DESC", "Relación"},
    {"PL_FEC_INI", "Inicia", C::Fecha},
    {"PL_FEC_FIN", "Termina", C::Fecha},
};

// The controls every import page starts with: the file, its format and the dates' format.
std::vector<ControlWizard> witControlesArchivo(int formato, const char *etiquetaFecha, const char *fecha,
                                               int global)
{
    // Designated initializers must follow the order in which ControlWizard declares its members,
    // so a new field goes in at its declared place. The imports below that set their path in
    // alCrear pass 0 as global; the hire import and the savings import pass a setting number
    // instead, 2046 and 2066.
    std::vector<ControlWizard> controles = {
        {.nombre = "Archivo", .tipo = T::Archivo, .etiqueta = "Arc&hivo:", .global = global},
        {.nombre = "Formato",
         .tipo = T::Combo,
         .etiqueta = "&Formato ASCII:",
         .lista = ListasFijas::lfFormatoASCII,
         .entero = formato},
    };
    // A null name leaves the date format out, as the supervisor and e-mail imports do. Such a
    // definition must not refer to a date format control in its parameters or summary, because no
    // control of that name is created. When present, the combo comes third, after the file and the
    // ASCII format.
    if (fecha != nullptr) {
        controles.push_back({.nombre = fecha,
                             .tipo = T::Combo,
                             .etiqueta = etiquetaFecha,
                             .lista = ListasFijas::lfFormatoImpFecha,
                             .entero = 1});
    }
    return controles;
}

// The session user's number ("Usuario" comes from the login, and the server takes its own).
OleVariant witUsuario(const WizardRecursos &w)
{
    // A missing client gives user 0, so the parameter has a value in either case.
    return OleVariant(w.contexto().cliente != nullptr ? w.contexto().cliente->usuario() : 0);
}

// "Validar Tablas y Catálogos" of the hire import: the codes of the file missing from their
// tables, advisory only.
void witValidaCatalogos(WizardRecursos &w)
{
    // The whole check runs inside atrapaError because it starts from a button's click, and Qt does
    // not support exceptions that leave a slot. The order inside matters: read the parameters, ask
    // for the list, show the result, then tidy up the shared data set.
    atrapaError(w.windowTitle(), [&w] {
        const ContextoWizardRecursos &contexto = w.contexto();
        {
            // The inner block ends the wait cursor before a dialog opens. Declared one level
            // further out, it would stay on while the user reads the grid or the message.
            const CursorEspera espera;
            // The button can be pressed without leaving the page, so the parameters are loaded
            // again right before parameterList is handed over.
            w.recargaParametros();
            contexto.arrancadores->listas().getListaASCII(QStringLiteral("ImportarAltasGetASCIICatalogos"),
                                                          w.parameterList(), true);
        }
        // This is the same data set that the reviews show. The check borrows it, which is why the
        // last steps have to leave it closed.
        ClientDataSet &ds = contexto.procesos->cdsDataSet();
        // A row here is a code that was not found. A data set that is closed or has no rows takes
        // the other branch and is reported as correct.
        if (ds.isActive() && ds.recordCount() > 0) {
            muestraGridSelectBasico(
                ds,
                [] {
                    return std::unique_ptr<BasicoGridSelect>(std::make_unique<EmpVerificaTablasGridSelect>());
                },
                false);
        } else {
            dialogoInformacion(QString::fromUtf8("¡ Atención !"),
                               QString::fromUtf8("Los Catálogos y Tablas verificados están correctos."), 0);
        }
        // The check leaves no list behind: the next move parses the file again.
        ds.close();
        // The count of errors is held by procesos, beside the data set, and would otherwise
        // outlast the list that was just closed.
        contexto.procesos->setErrorCount(0);
        // Goes last, once the data set is closed and the count is zero, so that the wizard does
        // not take the checked file for one that is already loaded.
        w.olvidaArchivo();
    });
}

} // namespace

// Gives definitions built outside this unnamed namespace the same opening controls: the file and
// its ASCII format, with no date format and with 0 as the setting number.
std::vector<ControlWizard> controlesArchivoWizard(int formato)
{
    return witControlesArchivo(formato, nullptr, nullptr, 0);
}

// Returns a fresh vector by value, so the caller may move the elements out, as
// definicionesWizardRecursos does. The process number identifies a definition afterwards.
// definicionWizardRecursos stops at the first match, so a number used twice would hide the later
// definition.
std::vector<DefinicionWizardRecursos> definicionesWizardImportacion()
{
    std::vector<DefinicionWizardRecursos> d;

    // The date format control is called cbFFecha while its parameter is FormatoImpFecha: nombre is
    // what gets sent, control is where the value is read.
    std::vector<ControlWizard> kardex = witControlesArchivo(1, "Formato F&echas:", "cbFFecha", 0);
    kardex.push_back({.nombre = "Observaciones", .tipo = T::Memo, .etiqueta = "&Observaciones:"});
    // preCarga and lista name the two calls of this import, errores makes the grid of faulty lines
    // and revision the grid for looking through the rows. The default file is KARDEX.DAT beside
    // the program.
    d.push_back({
        .proceso = 7,
        .caption = "Importar Kardex",
        .ayuda = 10167,
        .titulo = "Importar Kardex",
        .descripcion = "Proceso que importa movimientos externos al kardex de Sistema CARDO.",
        .advertencia = "Al ejecutar el proceso generará un movimiento de kardex.",
        .arrancador = "ImportarKardex",
        .paramInicial = 0,
        .controles = kardex,
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "FormatoImpFecha", .tipo = P::Entero, .control = "cbFFecha"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "Observaciones"},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Formato fechas", .control = "cbFFecha", .formato = F::Item},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .alCrear = witArchivoDelPrograma("KARDEX.DAT"),
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarKardexGetListaASCII",
                .lista = "ImportarKardexGetLista",
                .errores = witErrores({{"CB_CODIGO", "Empleado"},
                                       {"OPERACION", "Operación"},
                                       {"FECHA", "Fecha", C::Fecha},
                                       {"CODIGO", "Código"},
                                       {"ADICIONALES", "Adicionales"},
                                       {"COMENTARIO", "Comentarios"}}),
                .revision =
                    [](WizardRecursos &w) {
                        // The pointer is copied into the inner functions, so the wizard has to
                        // outlive the grid that asks it for settings.
                        const WizardRecursos *wizard = &w;
                        // The review reuses EmpEventosGridSelect, the grid of the wizard that
                        // applies events. That grid needs two functions, one that reads a boolean
                        // setting by number and one that names the levels.
                        return muestraGridSelect(
                            w.contexto().procesos->cdsDataSet(),
                            [wizard] {
                                return std::unique_ptr<BasicoGridSelect>(new EmpEventosGridSelect(
                                    [wizard](int numero) { return wizard->globalBooleano(numero); },
                                    wizard->contexto().nombreNivel));
                            },
                            false);
                    },
            },
    });

    std::vector<ControlWizard> altas = witControlesArchivo(1, "Formato F&echas:", "cbFFecha", 2046);
    altas.push_back({.nombre = "Observaciones", .tipo = T::Memo, .etiqueta = "&Observaciones:"});
    // This check enables the date below it by name, and in the summary it decides whether the date
    // line appears. The parameters do not depend on it: Fecha is sent in both cases and lRegKardex
    // carries the choice.
    altas.push_back(
        {.nombre = "cbRegKardex", .tipo = T::Check, .etiqueta = "Agregar Registros de Kardex", .entero = 1});
    altas.push_back(
        {.nombre = "Fecha", .tipo = T::Fecha, .etiqueta = "Fe&cha:", .habilitaCon = "cbRegKardex"});
    // No lista and no errores are given here, unlike the kardex import, and among the six
    // definitions this one alone sets minusculas. The file control takes its default from setting
    // 2046, so alCrear is free for the date and the extra button.
    d.push_back({
        .proceso = 77,
        .caption = "Importar Altas",
        .ayuda = 10174,
        .titulo = "Importar Altas",
        .descripcion =
            " Proceso que permite dar de alta a los empleados de manera automática si se tienen los "
            "datos en un archivo de texto ASCII.",
        .advertencia = "Al ejecutar este proceso se darán de alta los empleados contenidos en el archivo de "
                       "importación.",
        .arrancador = "ImportarAltas",
        .paramInicial = 0,
        .controles = altas,
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "Fecha"},
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "FormatoImpFecha", .tipo = P::Entero, .control = "cbFFecha"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "Observaciones"},
                {.nombre = "lRegKardex", .tipo = P::Booleano, .control = "cbRegKardex"},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Formato fechas", .control = "cbFFecha", .formato = F::Item},
                {.etiqueta = "Agregar registros de Kardex con fecha",
                 .control = "Fecha",
                 .cuando = [](const WizardRecursos &w) { return w.booleano("cbRegKardex"); }},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .alCrear =
            [](WizardRecursos &w) {
                // The kardex records' date is today's, not the session's working date.
                w.control<VelaFecha>("Fecha")->setValue(DateTime::fromQDate(QDate::currentDate()));
                // The file control sits in a row widget, and the parent of that row is the page
                // with the form layout; hence the two steps up. With the page as its parent, the
                // button is destroyed together with it.
                auto *validar = new QPushButton(QString::fromUtf8("Validar Tablas y Catálogos"),
                                                w.control("Archivo")->parentWidget()->parentWidget());
                validar->setObjectName(QStringLiteral("btnValidar"));
                // If the page has some other layout, the button still exists as a child of the
                // page but gets no row of its own.
                if (auto *forma = qobject_cast<QFormLayout *>(
                        w.control("Archivo")->parentWidget()->parentWidget()->layout())) {
                    forma->addRow(QString(), validar);
                }
                WizardRecursos *wizard = &w;
                // With the wizard as context object the connection ends when the wizard is
                // destroyed, so the pointer in the lambda is not used after that.
                QObject::connect(validar, &QPushButton::clicked, &w,
                                 [wizard] { witValidaCatalogos(*wizard); });
            },
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarAltasGetListaASCII",
                .minusculas = true,
                .revision =
                    [](WizardRecursos &w) {
                        // Filled when the review opens, then copied into the lambda that makes the
                        // grid.
                        std::vector<QString> niveles;
                        // nombreNivel is a function that may be unset; the grid then gets an empty
                        // list of levels.
                        if (w.contexto().nombreNivel) {
                            for (int n = 1; n <= 9; ++n) {
                                const QString nombre = w.contexto().nombreNivel(n);
                                // Levels are taken without gaps. With names for 1, 2 and 3 and
                                // none for 4, the list holds three entries, and 5 to 9 are not
                                // asked for.
                                if (nombre.isEmpty()) {
                                    break;
                                }
                                niveles.push_back(nombre);
                            }
                        }
                        return muestraGridSelect(
                            w.contexto().procesos->cdsDataSet(),
                            [niveles] {
                                return std::unique_ptr<BasicoGridSelect>(
                                    std::make_unique<ListaEmpGridSelect>(niveles));
                            },
                            false);
                    },
            },
    });

    std::vector<ControlWizard> ahorros = witControlesArchivo(1, "F&ormato de fechas:", "FormatoFecha", 2066);
    // Inserted at the front so that the target comes before the file. The position of an option is
    // its value: 0 loans, 1 savings, 2 loan movements, 3 savings movements. The summary texts and
    // the array of error grids below follow the same order and must change with it.
    ahorros.insert(ahorros.begin(),
                   {.nombre = "grImportar",
                    .tipo = T::Radio,
                    .etiqueta = " Importar hacia ",
                    .opciones = "&Préstamos|&Ahorros|&Cargos/abonos de préstamos|Ca&rgos/abonos de ahorros",
                    .columnas = 2});
    // PuedeActualizar is a constant false and TieneDerechoReglas comes from the user's rights.
    // Neither has a control, so both are filled through valor. This import gives no lista and no
    // revision.
    d.push_back({
        .proceso = 111,
        .caption = "Importar Ahorros o Préstamos",
        .ayuda = 10020520,
        .titulo = "Importar Ahorros o Préstamos",
        .descripcion = "Proceso que permite registrar y actualizar ahorros o préstamos para un conjunto de "
                       "empleados a partir de un archivo ASCII.",
        .advertencia =
            "Al ejecutar el proceso se generarán movimientos en la bitácora de registros importados.",
        .arrancador = "ImportarAhorrosPrestamos",
        .paramInicial = 0,
        .controles = ahorros,
        .parametros =
            {
                {.nombre = "TipoImportar", .tipo = P::Entero, .control = "grImportar"},
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "FormatoFecha", .tipo = P::Entero, .control = "FormatoFecha"},
                {.nombre = "PuedeActualizar",
                 .tipo = P::Booleano,
                 .valor = [](const WizardRecursos &) { return OleVariant(false); }},
                {.nombre = "TieneDerechoReglas",
                 .tipo = P::Booleano,
                 .valor =
                     [](const WizardRecursos &w) {
                         // A missing client counts as not having the right; the null test comes
                         // first so that derechos is not called on it.
                         DmCliente *cliente = w.contexto().cliente;
                         return OleVariant(cliente != nullptr && cliente->derechos().tieneDerecho(25, 32));
                     }},
            },
        .descripciones =
            {
                {.etiqueta = "Tipo importación",
                 .valor =
                     [](const WizardRecursos &w) {
                         static const char *const tipos[] = {"Préstamos", "Ahorros", "Cargo/Abono Préstamo",
                                                             "Cargo/Abono Ahorro"};
                         const int i = w.entero("grImportar");
                         // A value outside 0 to 3, such as -1 for no choice, gives an empty text
                         // instead of reading past the table.
                         return OleVariant(i >= 0 && i < 4 ? QString::fromUtf8(tipos[i]) : QString());
                     }},
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Formato Fecha", .control = "FormatoFecha", .formato = F::Item},
            },
        .filtro = false,
        .activos = true,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarAhorrosPrestamosGetListaASCII",
                .errores =
                    [](WizardRecursos &w) {
                        // Built on the first call and kept, since the four column sets do not
                        // change. The reference column stands in the two loan lists and not in the
                        // two savings lists.
                        static const std::function<std::unique_ptr<BaseGridShow>(WizardRecursos &)> listas[] =
                            {
                                witErrores({{"CB_CODIGO", "Empleado"},
                                            {"PR_TIPO", "Tipo"},
                                            {"PR_REFEREN", "Referencia"},
                                            {"PR_FECHA", "Fecha Inicio", C::Fecha},
                                            {"PR_MONTO", "Monto", C::Moneda}}),
                                witErrores({{"CB_CODIGO", "Empleado"},
                                            {"AH_TIPO", "Tipo"},
                                            {"AH_FECHA", "Fecha Inicio", C::Fecha},
                                            {"AH_SALDO_I", "Saldo Inicial", C::Moneda}}),
                                witErrores({{"CB_CODIGO", "Empleado"},
                                            {"PR_TIPO", "Tipo"},
                                            {"PR_REFEREN", "Referencia"},
                                            {"CR_FECHA", "Fecha", C::Fecha},
                                            {"TIPO_MOV", "Movimiento"},
                                            {"MONTO", "Monto", C::Moneda}}),
                                witErrores({{"CB_CODIGO", "Empleado"},
                                            {"AH_TIPO", "Tipo"},
                                            {"CR_FECHA", "Fecha", C::Fecha},
                                            {"TIPO_MOV", "Movimiento"},
                                            {"MONTO", "Monto", C::Moneda}}),
                            };
                        // qBound keeps the index inside the four entries: 2 stays 2, while -1
                        // becomes 0 and shows the loan columns.
                        return listas[qBound(0, w.entero("grImportar"), 3)](w);
                    },
            },
    });

    // Two parameters have no control and no summary line: RelacionarCorreo is fixed to true and
    // Usuario is the session's number. The review hands over the address of kWitSupervisores, not
    // a copy.
    d.push_back({
        .proceso = 220,
        .caption = "Importar enrolamiento de usuario supervisor",
        .ayuda = 33427,
        .titulo = "Importar enrolamiento masivo",
        .descripcion = "Proceso que realiza el enrolamiento de usuarios de los supervisores desde la "
                       "importación de un archivo de texto.",
        .advertencia = "Al aplicar el proceso se crearán los registros de los supervisores indicados en el "
                       "archivo.",
        .arrancador = "ImportarEmpSupervisor",
        .paramInicial = 0,
        .controles = witControlesArchivo(1, nullptr, nullptr, 0),
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "RelacionarCorreo",
                 .tipo = P::Booleano,
                 .valor = [](const WizardRecursos &) { return OleVariant(true); }},
                {.nombre = "Usuario", .tipo = P::Entero, .valor = witUsuario},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
            },
        .alCrear = witArchivoDelPrograma("Importa.dat"),
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarEmpSupervisorGetListaASCII",
                .lista = "ImportarEmpSupervisorGetLista",
                .errores = witErrores({{"US_CORTO", "Usuario"}}),
                .revision = witRevision("Importar Supervisor", &kWitSupervisores),
            },
    });

    // ActualizarCorreoUsuario is fixed to false and does not appear in the summary. With the fixed
    // columns added by witErrores, the error grid has five: line, address, employee code, error
    // count and description.
    d.push_back({
        .proceso = 222,
        .caption = "Importación de correo empresarial",
        .ayuda = 507,
        .titulo = "Importar correo empresarial",
        .descripcion = "Proceso que realiza la importación del dato de correo electrónico de uno o varios "
                       "empleados por medio de un archivo.",
        .advertencia = "Al dar clic en Aplicar el dato de correo electrónico será guardado en los empleados "
                       "indicados.",
        .arrancador = "ImportarCorreoEmpresarial",
        .paramInicial = 0,
        .controles = witControlesArchivo(1, nullptr, nullptr, 0),
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "Usuario", .tipo = P::Entero, .valor = witUsuario},
                {.nombre = "ActualizarCorreoUsuario",
                 .tipo = P::Booleano,
                 .valor = [](const WizardRecursos &) { return OleVariant(false); }},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
            },
        .alCrear = witArchivoDelPrograma("CORREOS.DAT"),
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarCorreoEmpresarialGetListaASCII",
                .lista = "ImportarCorreoEmpresarialGetLista",
                .errores = witErrores({{"CORREO", "Correo a importar"}, {"CB_CODIGO", "Código"}}),
                .revision =
                    [](WizardRecursos &w) {
                        // CorreoEmpresarialGridSelect is made without arguments, so neither a
                        // caption nor a column table is passed from here.
                        return muestraGridSelect(
                            w.contexto().procesos->cdsDataSet(),
                            [] {
                                return std::unique_ptr<BasicoGridSelect>(
                                    std::make_unique<CorreoEmpresarialGridSelect>());
                            },
                            false);
                    },
            },
    });

    // The org chart: each line an employee, his boss and the position to create for him.
    std::vector<ControlWizard> organigrama = witControlesArchivo(0, "For&mato Fechas:", "FormatoImpFecha", 0);
    // This import passes 0 as the initial ASCII format, where the other five definitions pass 1.
    organigrama.push_back({.nombre = "Observaciones", .tipo = T::Memo, .etiqueta = "&Observaciones:"});
    // Neither this check nor the next one gives an initial value, unlike cbRegKardex, which is
    // given 1.
    organigrama.push_back({.nombre = "CopiarContrato",
                           .tipo = T::Check,
                           .etiqueta = "Copiar Contratación de Empleado a Plaza"});
    organigrama.push_back({.nombre = "BorrarOrg", .tipo = T::Check, .etiqueta = "Borrar Organigrama Actual"});
    // Both checks are sent as booleans and also shown in the summary, so the user can see whether
    // the current chart is to be deleted before running the process.
    d.push_back({
        .proceso = 181,
        .caption = "Importar Organigrama",
        .ayuda = 486000,
        .titulo = "Importar Organigrama",
        .descripcion =
            "Proceso que permite crear el organigrama de la empresa a través de la importación de un "
            "archivo de texto.",
        .advertencia =
            "Al ejecutar el proceso se inicializará el organigrama con los empleados y puestos indicados.",
        .arrancador = "ImportarOrganigrama",
        .paramInicial = 0,
        .controles = organigrama,
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "FormatoImpFecha", .tipo = P::Entero, .control = "FormatoImpFecha"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "Observaciones"},
                {.nombre = "CopiarContrato", .tipo = P::Booleano, .control = "CopiarContrato"},
                {.nombre = "BorrarOrg", .tipo = P::Booleano, .control = "BorrarOrg"},
            },
        .descripciones =
            {
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Formato fechas", .control = "FormatoImpFecha", .formato = F::Item},
                {.etiqueta = "Copiar contrato a Plaza", .control = "CopiarContrato"},
                {.etiqueta = "Borrar organigrama actual", .control = "BorrarOrg"},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .alCrear = witArchivoDelPrograma("Organigrama.DAT"),
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarOrganigramaGetListaASCII",
                .lista = "ImportarOrganigramaGetLista",
                .errores = witErrores({{"CB_JEFE", "Empleado Jefe "},
                                       {"PLAZA_JEF", "Plaza Jefe"},
                                       {"CB_CODIGO", "Empleado"},
                                       {"PL_NOMBRE", "Nombre Plaza"},
                                       {"PL_TIREP_DESC", "Relación"},
                                       {"PL_FEC_INI", "Inicia", C::Fecha},
                                       {"PL_FEC_FIN", "Termina", C::Fecha}}),
                .revision =
                    [](WizardRecursos &w) {
                        // Does the same as witRevision, but reads kWitOrganigrama by name, so the
                        // lambda has nothing to capture.
                        return muestraGridSelect(
                            w.contexto().procesos->cdsDataSet(),
                            [] {
                                return creaGridRecursos("Seleccione Los Empleados Deseados", kWitOrganigrama,
                                                        {});
                            },
                            false);
                    },
            },
    });
    return d;
}

} // namespace cardo
