/*
 * Builds the definitions of three wizards: mass enrolment of employees, its import from a text
 * file, and enrolment of supervisors. Each definition is data (controls, parameters, summary
 * lines, result columns) plus callbacks that read the running wizard only when they are called.
 * The two enrolment wizards share the four formula boxes: wetFormulas declares them,
 * wetBotonesFormula adds their buttons in alCrear, and wetDefaults fills them from the company
 * settings in alMostrar. Controls are tied to parameters, descriptions, checks and helpers by name
 * strings alone, so a renamed control must be renamed everywhere it is mentioned.
 */
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/wizard_recursos.h"

#include "foundation/client_data_set.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "settings/dm_base_global.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;

// The formulas are built over the employee table.
constexpr int kWetEntidadEmpleado = 10;
// Numbers of the company settings read through DmBaseGlobal. 218 to 221 feed the four formula
// boxes, 222 the default group, 223 and 224 the default roles, and 288 decides whether "ReportaA"
// is shown.
constexpr int kWetGlobalUsuario = 218;
constexpr int kWetGlobalClave = 219;
constexpr int kWetGlobalCorreo = 220;
constexpr int kWetGlobalDominio = 221;
constexpr int kWetGlobalGrupo = 222;
constexpr int kWetGlobalRoles = 223;
constexpr int kWetGlobalRoles2 = 224;
constexpr int kWetGlobalEnrolaSupervisores = 288;
// Written between code and name by wetLlenaRoles and cut at by wetRolesAsignados, so both must use
// this same constant. A role code must not contain it, or the code would be cut short when read
// back.
const char *const kWetSeparadorRol = " : ";
// These must match the control names in wetFormulas. The helpers that loop over them use the
// control pointer without a null test, so a wizard that calls them must declare all four boxes.
const char *const kWetFormulas[] = {"Usuario", "Clave", "Correo", "FormulaAD"};

// The four formula boxes; the domain user's only while habilitaCon is ticked, when given.
std::vector<ControlWizard> wetFormulas(const char *etiquetaCorreo, const char *habilitaCon)
{
    // Callers append their own controls to this list, so the formula boxes come first. A null
    // habilitaCon leaves the domain user's box tied to no check box.
    return {
        {.nombre = "Usuario", .tipo = T::Memo, .etiqueta = "Usuario:"},
        {.nombre = "Clave", .tipo = T::Memo, .etiqueta = "Contraseña:"},
        {.nombre = "Correo", .tipo = T::Memo, .etiqueta = etiquetaCorreo},
        {.nombre = "FormulaAD",
         .tipo = T::Memo,
         .etiqueta = "Usuario del dominio:",
         .habilitaCon = habilitaCon},
    };
}

// "Abrir constructor de fórmulas" beside each formula box: the builder on the box's text at the
// cursor, its result put back. The button follows its box's enabled state.
void wetBotonesFormula(WizardRecursos &w)
{
    for (const char *nombre : kWetFormulas) {
        auto *memo = w.control<QPlainTextEdit>(nombre);
        memo->setFixedHeight(46);
        auto *boton = new QPushButton(QStringLiteral("..."), memo->parentWidget());
        // The name is how wetSigueBotones finds the button again: "Usuario" gives
        // "FormulaUsuario", and "FormulaAD" gives "FormulaFormulaAD". Both places must build it
        // the same way.
        boton->setObjectName(QStringLiteral("Formula%1").arg(QString::fromLatin1(nombre)));
        boton->setToolTip(QString::fromUtf8("Abrir constructor de fórmulas"));
        // Push buttons inside a dialog are auto-default, so without this the Enter key could open
        // the formula builder.
        boton->setAutoDefault(false);
        boton->setFixedWidth(34);
        // In a form layout the box's field cell is taken over by a small row widget that holds the
        // box and its button side by side.
        if (auto *forma = qobject_cast<QFormLayout *>(memo->parentWidget()->layout())) {
            auto *fila = new QWidget(memo->parentWidget());
            auto *h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            // The swap must come before the box is added to the row: adding it reparents the box
            // and takes it out of the form, and replaceWidget would then find nothing to replace.
            // The call returns the old layout item, which the caller owns; deleting it frees the
            // item and not the box.
            delete forma->replaceWidget(memo, fila);
            h->addWidget(memo, 1);
            h->addWidget(boton, 0, Qt::AlignTop);
        }
        // The box is the connection's context object, so the connection ends when the box is
        // destroyed and the captured pointer is not used afterwards.
        QObject::connect(boton, &QPushButton::clicked, memo, [memo] {
            // The result replaces the whole text, not just the part at the cursor, and
            // setPlainText also clears the box's undo history.
            memo->setPlainText(construyeFormula(kWetEntidadEmpleado, memo->toPlainText(),
                                                memo->textCursor().position(), TipoEvaluador::evBase));
        });
        // This copies the state once. Later changes to the box reach the button only through
        // wetSigueBotones.
        boton->setEnabled(memo->isEnabled());
    }
}

// The formulas and the default group from the company settings (read only: a run does not write
// them back).
void wetDefaults(WizardRecursos &w)
{
    const DmBaseGlobal *global = w.contexto().global;
    // With no settings at hand, the boxes and the group keep what they already hold.
    if (global == nullptr) {
        return;
    }
    // Pairs each box with its setting. The names must be those of the controls, since each one is
    // looked up and used without a null test.
    const std::pair<const char *, int> formulas[] = {{"Usuario", kWetGlobalUsuario},
                                                     {"Clave", kWetGlobalClave},
                                                     {"Correo", kWetGlobalCorreo},
                                                     {"FormulaAD", kWetGlobalDominio}};
    for (const auto &[control, numero] : formulas) {
        w.control<QPlainTextEdit>(control)->setPlainText(global->getGlobalString(numero));
    }
    const int grupo = global->getGlobalInteger(kWetGlobalGrupo);
    // Zero or a negative number means no default group and leaves the lookup empty instead of
    // showing a key "0": 5 gives "5", 0 gives "".
    w.control<VelaKeyLookup>("Grupo")->setLlave(grupo > 0 ? QString::number(grupo) : QString());
}

// The buttons take their box's state again (after a box was enabled or disabled).
void wetSigueBotones(WizardRecursos &w)
{
    for (const char *nombre : kWetFormulas) {
        auto *memo = w.control<QPlainTextEdit>(nombre);
        // The button is searched for by name and skipped when it is not there, so this may be
        // called before wetBotonesFormula has run.
        if (auto *boton =
                w.findChild<QPushButton *>(QStringLiteral("Formula%1").arg(QString::fromLatin1(nombre)))) {
            boton->setEnabled(memo->isEnabled());
        }
    }
}

// The codes of the default roles: globals 223 and 224 as one comma list, each code whole and
// trimmed.
QSet<QString> wetRolesDefault(const WizardRecursos &w)
{
    QSet<QString> codigos;
    if (w.contexto().global == nullptr) {
        return codigos;
    }
    // The two texts are joined with nothing between them, so a code split across the settings
    // becomes whole again: "ADM,SU" and "P,RH" give ADM, SUP and RH.
    const QString texto = w.contexto().global->getGlobalString(kWetGlobalRoles) +
                          w.contexto().global->getGlobalString(kWetGlobalRoles2);
    for (const QString &parte : texto.split(u',')) {
        // Blank pieces, such as those left by a trailing comma, are dropped, and codes are kept in
        // upper case: "adm, rh,," gives ADM and RH. The set absorbs repeated codes.
        if (!parte.trimmed().isEmpty()) {
            codigos.insert(parte.trimmed().toUpper());
        }
    }
    return codigos;
}

// The roles' check list: every role as "code : name", the default ones ticked.
void wetLlenaRoles(WizardRecursos &w)
{
    auto *lista = w.control<QListWidget>("Roles");
    // Clearing first keeps a second call from listing every role twice. It also discards the
    // user's ticks, so the list goes back to the defaults each time it is filled.
    lista->clear();
    // The lookup callback may be unset, which counts as having no data set. The list then stays
    // empty and wetRolesAsignados returns an empty text.
    VelaLookupDataSet *roles =
        w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsRoles")) : nullptr;
    if (roles == nullptr || !roles->isActive()) {
        return;
    }
    const QSet<QString> marcados = wetRolesDefault(w);
    // The fields are looked up once and read the current record as the loop moves. Without a code
    // field no role is listed, while a missing name field only leaves the name blank.
    const Field *codigo = roles->findField(QStringLiteral("RO_CODIGO"));
    const Field *nombre = roles->findField(QStringLiteral("RO_NOMBRE"));
    if (codigo == nullptr) {
        return;
    }
    // The walk moves the data set's own cursor and leaves it past the last record.
    for (roles->first(); !roles->eof(); roles->next()) {
        const QString clave = codigo->asString().trimmed();
        // Passing the list to the constructor adds the item to it and gives the list ownership.
        auto *item = new QListWidgetItem(clave + QString::fromLatin1(kWetSeparadorRol) +
                                             (nombre != nullptr ? nombre->asString().trimmed() : QString()),
                                         lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The code is put in upper case to match the set from wetRolesDefault, so case does not
        // matter. The state is set for unticked roles too, because an item without a check state
        // shows no check box.
        item->setCheckState(marcados.contains(clave.toUpper()) ? Qt::Checked : Qt::Unchecked);
    }
}

// "RolesAsignados": the code of each ticked role (the item's text up to " : ", trimmed) followed
// by ",", in list order.
OleVariant wetRolesAsignados(const WizardRecursos &w)
{
    auto *lista = w.control<QListWidget>("Roles");
    QString codigos;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked) {
            // Only the text before the first separator is taken, so a name that contains " : "
            // does no harm. With ADM and RH ticked the result is "ADM,RH,"; with none ticked it is
            // empty.
            codigos +=
                lista->item(i)->text().section(QString::fromLatin1(kWetSeparadorRol), 0, 0).trimmed() + u',';
        }
    }
    return OleVariant(codigos);
}

// One test serves the control's visibility, its parameter and its description, so the three always
// agree: when setting 288 is on, the control is hidden, 0 is sent and the description is blank.
bool wetReportaVisible(const WizardRecursos &w)
{
    return !w.globalBooleano(kWetGlobalEnrolaSupervisores);
}

OleVariant wetTexto(const WizardRecursos &w, const char *control)
{
    return OleVariant(w.texto(control));
}

// Definition of the employee enrolment, the only one of the three with a role list and a
// "ReportaA" lookup.
DefinicionWizardRecursos wetEnrolamiento()
{
    std::vector<ControlWizard> controles = wetFormulas("Correo Electrónico:", nullptr);
    controles.push_back(
        {.nombre = "Grupo", .tipo = T::Lookup, .etiqueta = "Grupo Default:", .lookup = "cdsGrupos"});
    // Declared without entries; wetLlenaRoles fills it from alMostrar.
    controles.push_back({.nombre = "Roles", .tipo = T::Marcas, .etiqueta = "Roles Default:"});
    controles.push_back({.nombre = "UsaPortal", .tipo = T::Check, .etiqueta = "¿ Usa Portal ?", .entero = 1});
    controles.push_back({.nombre = "ReportaA",
                         .tipo = T::Lookup,
                         .etiqueta = "R&eporta a:",
                         .lookup = "cdsUsuariosLookup",
                         .visible = wetReportaVisible});
    // An entry reads a control directly through .control, or computes its value through .valor.
    // Parameter and control names are separate: "CorreoElectrónico" takes its value from the
    // control "Correo".
    return {
        .proceso = 145,
        .caption = "Enrolamiento masivo",
        .ayuda = 10020600,
        .titulo = "Enrolamiento masivo",
        .descripcion =
            "Proceso que permite enrolar a un grupo de empleados para que puedan trabajar en otros "
            "módulos.",
        .advertencia =
            "Al aplicar el proceso se tendrán a los usuarios enrolados con la configuración indicada.",
        .arrancador = "EnrolarUsuarios",
        .controles = controles,
        .parametros =
            {
                {.nombre = "Usuario", .tipo = P::Texto, .control = "Usuario"},
                {.nombre = "Clave", .tipo = P::Texto, .control = "Clave"},
                {.nombre = "CorreoElectrónico", .tipo = P::Texto, .control = "Correo"},
                {.nombre = "GrupoUsuarios",
                 .tipo = P::Entero,
                 .valor = [](const WizardRecursos &w) { return OleVariant(w.entero("Grupo")); }},
                {.nombre = "UsaPortal", .tipo = P::Booleano, .control = "UsaPortal"},
                {.nombre = "RolesAsignados", .tipo = P::Texto, .valor = wetRolesAsignados},
                {.nombre = "ReportaA",
                 .tipo = P::Entero,
                 .valor =
                     [](const WizardRecursos &w) {
                         // A hidden control must not contribute a leftover key, so 0 is sent in
                         // its place.
                         return OleVariant(wetReportaVisible(w) ? w.entero("ReportaA") : 0);
                     }},
                {.nombre = "FormulaAD", .tipo = P::Texto, .control = "FormulaAD"},
            },
        .descripciones =
            {
                {.etiqueta = "Usuario", .control = "Usuario"},
                {.etiqueta = "Clave", .control = "Clave"},
                {.etiqueta = "Correo Electrónico", .control = "Correo"},
                {.etiqueta = "Usuario del Dominio", .control = "FormulaAD"},
                {.etiqueta = "Grupo Usuarios", .control = "Grupo", .formato = F::Lookup},
                {.etiqueta = "Usa Portal", .control = "UsaPortal"},
                {.etiqueta = "Roles asignados",
                 .valor = [](const WizardRecursos &w) { return wetRolesAsignados(w); }},
                {.etiqueta = "Reporta a",
                 .valor =
                     [](const WizardRecursos &w) {
                         return OleVariant(wetReportaVisible(w) ? w.descripcionLookup("ReportaA")
                                                                : QString());
                     }},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"US_NOMBRE", "Nombre"},
                     {"US_CORTO", "Usuario"},
                     {"US_PASSWRD", "Clave", FormatoColumna::Texto, 0, false},
                     {"US_EMAIL", "Correo Electrónico"},
                     {"US_DOMAIN", "Usuario del dominio"}},
        .alCrear = wetBotonesFormula,
        .alMostrar =
            [](WizardRecursos &w) {
                // Done when the wizard is shown, not when the definition is built, because both
                // calls need the live controls and the context's settings and lookups.
                wetDefaults(w);
                wetLlenaRoles(w);
            },
    };
}

// Definition of the supervisors' enrolment. The "AccesoCardo" box governs the domain user and the
// group, which are enabled only while it is ticked.
DefinicionWizardRecursos wetEnrolamientoSupervisores()
{
    std::vector<ControlWizard> controles = wetFormulas("Correo Empresarial:", "AccesoCardo");
    controles.push_back({.nombre = "Grupo",
                         .tipo = T::Lookup,
                         .etiqueta = "Grupo Default:",
                         .habilitaCon = "AccesoCardo",
                         .lookup = "cdsGruposSupervisores"});
    controles.push_back({.nombre = "UsaQtz", .tipo = T::Check, .etiqueta = "Usa Qtz:", .entero = 1});
    controles.push_back({.nombre = "AccesoCardo", .tipo = T::Check, .etiqueta = "Acceso a CARDO:"});
    return {
        .proceso = 218,
        .caption = "Enrolamiento masivo de supervisores",
        .ayuda = 206,
        .titulo = "Enrolamiento masivo",
        .descripcion =
            "Proceso que permite enrolar a un grupo de empleados para que puedan trabajar en otros "
            "modulos",
        .advertencia = "Al aplicar el proceso se tendrán a los supervisores enrolados con la configuración "
                       "indicada.",
        .arrancador = "EnrolarUsuariosSupervisores",
        .controles = controles,
        .parametros =
            {
                {.nombre = "Usuario", .tipo = P::Texto, .control = "Usuario"},
                {.nombre = "Clave", .tipo = P::Texto, .control = "Clave"},
                {.nombre = "CorreoEmpresarial", .tipo = P::Texto, .control = "Correo"},
                {.nombre = "GrupoUsuarios",
                 .tipo = P::Entero,
                 .valor =
                     [](const WizardRecursos &w) {
                         // Without access the group does not apply, so 0 is sent even if the
                         // disabled lookup still holds the default group from wetDefaults.
                         return OleVariant(w.booleano("AccesoCardo") ? w.entero("Grupo") : 0);
                     }},
                {.nombre = "UsaQtz", .tipo = P::Booleano, .control = "UsaQtz"},
                {.nombre = "AccesoCardo", .tipo = P::Booleano, .control = "AccesoCardo"},
                {.nombre = "FormulaAD",
                 .tipo = P::Texto,
                 .valor = [](const WizardRecursos &w) { return wetTexto(w, "FormulaAD"); }},
            },
        .descripciones =
            {
                {.etiqueta = "Usuario", .control = "Usuario"},
                {.etiqueta = "Clave", .control = "Clave"},
                {.etiqueta = "Correo Empresarial", .control = "Correo"},
                {.etiqueta = "Usuario del Dominio", .control = "FormulaAD"},
                {.etiqueta = "Grupo Usuarios",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Follows the same condition as the parameter, so the summary does not
                         // show a group that will not be sent.
                         return OleVariant(w.booleano("AccesoCardo") ? w.descripcionLookup("Grupo")
                                                                     : QString());
                     }},
                {.etiqueta = "Usa Qtz", .control = "UsaQtz"},
                {.etiqueta = "Acceso CARDO", .control = "AccesoCardo"},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // Fails only when both boxes are unticked; either one alone is enough to
                         // go on.
                         return !w.booleano("UsaQtz") && !w.booleano("AccesoCardo");
                     },
                 .mensaje =
                     "Se debe tener marcada la casilla Usa Qtz o Acceso a CARDO \r\npara poder continuar con "
                     "el proceso",
                 .control = "AccesoCardo"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The group is required only with access ticked, since otherwise its
                         // lookup is disabled and the user could not fill it in.
                         return w.booleano("AccesoCardo") && w.entero("Grupo") == 0;
                     },
                 .mensaje = "Grupo Default no debe estar vacío",
                 .control = "Grupo"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"US_NOMBRE", "Nombre"},
                     {"US_CORTO", "Usuario"},
                     {"US_PASSWRD", "Clave", FormatoColumna::Texto, 0, false},
                     {"US_EMAIL", "Correo Empresarial"},
                     {"US_USA_QTZ", "Usa Qtz"},
                     {"US_A_CARDO", "Acceso CARDO"},
                     {"US_DOMAIN", "Usuario del dominio"}},
        .alCrear =
            [](WizardRecursos &w) {
                wetBotonesFormula(w);
                // Connected in alCrear because connecting in alMostrar would add another
                // connection at each showing. The handler copies the boxes' enabled state, so the
                // wizard must have updated the boxes before it runs; Qt calls slots in the order
                // they were connected.
                QObject::connect(w.control<QCheckBox>("AccesoCardo"), &QCheckBox::toggled, &w,
                                 [&w] { wetSigueBotones(w); });
            },
        .alMostrar =
            [](WizardRecursos &w) {
                wetDefaults(w);
                // The toggled signal fires only on a change, so the buttons are also matched to
                // their boxes here, when the wizard is shown.
                wetSigueBotones(w);
            },
    };
}

// Definition of the import. It has no formula boxes, so it needs neither alCrear nor alMostrar.
DefinicionWizardRecursos wetImportacion()
{
    // The parameters below read "Formato" and "Archivo", which are not added here, so they must
    // come from this shared list of file controls.
    std::vector<ControlWizard> controles = controlesArchivoWizard(1);
    controles.push_back({.nombre = "Accion",
                         .tipo = T::Combo,
                         .etiqueta = "&A Usuarios Existentes:",
                         .lista = ListasFijas::lfAccionRegistros,
                         .entero = 1});
    return {
        .proceso = 146,
        .caption = "Importar Enrolamiento Masivo",
        .ayuda = 10020610,
        .titulo = "Importar enrolamiento masivo",
        .descripcion = "Proceso que realiza el enrolamiento desde un archivo de texto.",
        .advertencia = "Al aplicar el proceso se importarán los usuarios que se especificaron en el archivo.",
        .arrancador = "ImportarEnrolamientoMasivo",
        .paramInicial = 0,
        .controles = controles,
        .parametros =
            {
                {.nombre = "Formato", .tipo = P::Entero, .control = "Formato"},
                {.nombre = "Archivo", .tipo = P::Texto, .control = "Archivo"},
                {.nombre = "Accion", .tipo = P::Entero, .control = "Accion"},
            },
        .descripciones =
            {
                {.etiqueta = "Formato ASCII", .control = "Formato", .formato = F::Item},
                {.etiqueta = "Archivo", .control = "Archivo"},
                {.etiqueta = "A Usuarios Existentes", .control = "Accion", .formato = F::Item},
            },
        .filtro = false,
        .importacion =
            ImportacionWizard{
                .preCarga = "ImportarEnrolamientoMasivoGetListaASCII",
                .errores =
                    [](WizardRecursos &) {
                        // Each call creates a new error grid, which the caller owns. The explicit
                        // unique_ptr to the base class makes the lambda return that type and not a
                        // pointer to the derived grid.
                        return std::unique_ptr<BaseGridShow>(std::make_unique<ErroresImportacionGridShow>(
                            std::vector<ColumnaGridWizard>{{"RENGLON", "Renglón"},
                                                           {"CB_CODIGO", "Código Empleado"},
                                                           {"US_CORTO", "Usuario"},
                                                           {"US_DOMAIN", "Usuario del dominio"},
                                                           {"US_JEFE", "Reporta a"},
                                                           {"GR_CODIGO", "Grupo "},
                                                           {"US_ROLES", "Roles"},
                                                           {"NUM_ERROR", "Errores"},
                                                           {"DESC_ERROR", "Descripción de Errores"}}));
                    },
            },
    };
}

} // namespace

// Each call builds new definitions, in the order of processes 145, 146 and 218. Their callbacks
// capture nothing, so a definition can be copied and can outlive this call.
std::vector<DefinicionWizardRecursos> definicionesWizardEnrolamiento()
{
    std::vector<DefinicionWizardRecursos> d;
    d.push_back(wetEnrolamiento());
    d.push_back(wetImportacion());
    d.push_back(wetEnrolamientoSupervisores());
    return d;
}

} // namespace cardo
