/*
 * Shows one user row of cdsUsuarios in a tabbed edit dialog and saves or cancels the changes made
 * to it. The base class builds the common controls, binds them in conectaDatos and decides what
 * may be edited; the derived class adds the employee, mail, superior and supervisor parts. After
 * binding, the data source's signals drive the form: a changed field or row reaches
 * alCambiarDatos, which recomputes ticks, rights and enabled controls from the fields. Rights,
 * company data and the secondary dialogs come through callbacks in m_servicios, which are tested
 * before use because they may be empty. Both classes work on the same current row, so moving it
 * changes what every handler sees.
 */
#include "sistema/widgets/sist_edit_usuarios.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/check_tabla.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditUsuariosCaption = "Usuarios";
constexpr int kEditUsuariosAyuda = 80813;
constexpr int kEditUsuariosMaxClave = 14;
const char *const kEditUsuariosSinPermiso = "No Tiene Permiso Para Modificar Registros";
const char *const kEditUsuariosNoImplementada = "Esta opción no ha sido implementada";

// Auto-default is turned off because Qt makes push buttons in a dialog auto-default, so Enter
// pressed in a field could otherwise click one of these.
QPushButton *euBoton(const QString &texto, const QString &nombre, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

// The object name is also the binding: conectaDatos reads it back as the data field. Renaming the
// object therefore ties the box to another field.
CheckTabla *euCheck(const QString &texto, const char *campo, QWidget *parent)
{
    auto *c = new CheckTabla(texto, parent);
    c->setObjectName(QLatin1String(campo));
    return c;
}

// As with the check boxes, the object name given here becomes the data field when conectaDatos
// binds the control.
VelaDBEdit *euEdit(const char *campo, QWidget *parent)
{
    auto *e = new VelaDBEdit(parent);
    e->setObjectName(QLatin1String(campo));
    return e;
}

// Here the object name does not bind the control: conectaDatos gives each lookup its field
// explicitly, so a change of field has to be made in both places.
VelaDBKeyLookup *euLookup(const char *campo, QWidget *parent)
{
    auto *l = new VelaDBKeyLookup(parent);
    l->setObjectName(QLatin1String(campo));
    l->setWidthLlave(60);
    l->setEditarSoloActivos(false);
    return l;
}

// The buddy is what makes the "&" letter of the caption work: Alt plus that letter moves the focus
// to the control beside the label.
QLabel *euEtiqueta(const QString &texto, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// ---- SistBaseEditUsuarios ----

SistBaseEditUsuarios::SistBaseEditUsuarios(DmSistema &sistema, ServiciosEditUsuarios servicios,
                                           QWidget *parent)
    : BaseEdicion(parent)
    , m_sistema(sistema)
    , m_servicios(std::move(servicios))
{
    // The constructor builds and places controls but opens no data set; the fields arrive with
    // conectaDatos, which must run before the form has a row to show.
    setObjectName(QStringLiteral("SistEditUsuarios"));
    setWindowTitle(QString::fromUtf8(kEditUsuariosCaption));
    setIndexDerechos(DmBaseSistema::kDerechoUsuarios);
    setContextoAyuda(this, kEditUsuariosAyuda);
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas);
    m_acceso = new QWidget(m_paginas);
    m_acceso->setObjectName(QStringLiteral("Acceso"));
    m_operacion = new QWidget(m_paginas);
    m_operacion->setObjectName(QStringLiteral("Operacion"));
    m_supervisores = new QWidget(m_paginas);
    m_supervisores->setObjectName(QStringLiteral("Supervisores"));
    m_paginas->addTab(m_acceso, QStringLiteral("Acceso"));
    m_paginas->addTab(m_operacion, QString::fromUtf8("Operación"));
    m_paginas->addTab(m_supervisores, QStringLiteral("Supervisores"));

    auto *rejilla = new QGridLayout(m_acceso);
    int fila = 0;
    m_codigo = new VelaDBNumero(m_acceso);
    m_codigo->setObjectName(QStringLiteral("US_CODIGO"));
    m_codigo->setMascaraNumerica(MascaraNumerica::mnDias);
    m_codigo->setMaximumWidth(80);
    // This is just the text of the question. SistEditUsuarios::alCambiarDatos decides through
    // setConfirmEdit whether it applies to the current row.
    m_codigo->setConfirmMsg(QString::fromUtf8(
        "Este usuario puede pertenecer a un Supervisor Enrolado en esta o en alguna otra de sus empresas. Si "
        "cambia el código de este usuario puede quedar algún Supervisor sin enrolar.¿Está seguro que desea "
        "cambiar el código de este usuario?"));
    rejilla->addWidget(euEtiqueta(QStringLiteral("&Número:"), m_codigo, m_acceso), fila, 0);
    rejilla->addWidget(m_codigo, fila, 1, Qt::AlignLeft);
    m_activo = euCheck(QStringLiteral("¿ Activo ?"), "US_ACTIVO", m_acceso);
    rejilla->addWidget(m_activo, fila++, 2);

    m_corto = euEdit("US_CORTO", m_acceso);
    m_repetidoCorto =
        euBoton(QStringLiteral("¿ Usuario repetido ?"), QStringLiteral("RepetidoCorto"), m_acceso);
    rejilla->addWidget(euEtiqueta(QStringLiteral("&Usuario:"), m_corto, m_acceso), fila, 0);
    rejilla->addWidget(m_corto, fila, 1);
    rejilla->addWidget(m_repetidoCorto, fila++, 2);

    m_nombre = euEdit("US_NOMBRE", m_acceso);
    m_nombreLbl = euEtiqueta(QStringLiteral("Nom&bre:"), m_nombre, m_acceso);
    rejilla->addWidget(m_nombreLbl, fila, 0);
    rejilla->addWidget(m_nombre, fila++, 1, 1, 2);

    m_dominio = euEdit("US_DOMAIN", m_acceso);
    m_dominioLbl = euEtiqueta(QStringLiteral("Usuario del &dominio:"), m_dominio, m_acceso);
    m_repetidoDominio =
        euBoton(QStringLiteral("¿ Usuario repetido ?"), QStringLiteral("RepetidoDominio"), m_acceso);
    rejilla->addWidget(m_dominioLbl, fila, 0);
    rejilla->addWidget(m_dominio, fila, 1);
    rejilla->addWidget(m_repetidoDominio, fila++, 2);

    m_clave = euEdit("US_PASSWRD", m_acceso);
    m_clave->setEchoMode(QLineEdit::Password);
    m_clave->setMaxLength(kEditUsuariosMaxClave);
    m_clave->setMaximumWidth(160);
    m_claveLbl = euEtiqueta(QStringLiteral("Cla&ve:"), m_clave, m_acceso);
    m_cambia = euCheck(QStringLiteral("Ca&mbiar Clave"), "US_CAMBIA", m_acceso);
    rejilla->addWidget(m_claveLbl, fila, 0);
    rejilla->addWidget(m_clave, fila, 1, Qt::AlignLeft);
    rejilla->addWidget(m_cambia, fila++, 2);

    m_grupo = euLookup("GR_CODIGO", m_acceso);
    m_grupoLbl = euEtiqueta(QStringLiteral("&Grupo:"), m_grupo, m_acceso);
    rejilla->addWidget(m_grupoLbl, fila, 0);
    rejilla->addWidget(m_grupo, fila++, 1, 1, 2);

    m_nivel = new VelaDBKeyCombo(m_acceso);
    m_nivel->setObjectName(QStringLiteral("US_NIVEL"));
    m_nivel->setListaFija(ListasFijas::lfNivelUsuario);
    rejilla->addWidget(euEtiqueta(QStringLiteral("&Prioridad:"), m_nivel, m_acceso), fila, 0);
    rejilla->addWidget(m_nivel, fila++, 1);

    m_lugar = euEdit("US_LUGAR", m_acceso);
    rejilla->addWidget(euEtiqueta(QString::fromUtf8("&Teléfono:"), m_lugar, m_acceso), fila, 0);
    rejilla->addWidget(m_lugar, fila++, 1);
    // Remembers the first free row so that a derived form can continue the grid. The eight rows
    // above use 0 to 7, so this is 8.
    m_accesoFila = fila;

    m_grupoAcceso = new QGroupBox(QStringLiteral(" Acceso Al Sistema "), m_acceso);
    auto *acceso = new QGridLayout(m_grupoAcceso);
    const std::pair<const char *, const char *> fechas[] = {{"US_FEC_IN", "Ultima Entrada:"},
                                                            {"US_FEC_OUT", "Ultima Salida:"},
                                                            {"US_FEC_SUS", "Ultima Suspensión:"},
                                                            {"US_MAQUINA", "Ultima Máquina:"}};
    int f = 0;
    for (const auto &[campo, caption] : fechas) {
        auto *caja = new VelaDBTextBox(m_grupoAcceso);
        caja->setObjectName(QLatin1String(campo));
        caja->setMinimumWidth(150);
        m_ultimos.push_back(caja);
        // Fills two rows, column pair by column pair: f = 0 and 1 go to rows 0 and 1 of column 0,
        // f = 2 and 3 to rows 0 and 1 of column 2. Each box stands one column to the right of its
        // label, which leaves row 2 for the two check boxes. A fifth entry would land on row 0,
        // column 4.
        acceso->addWidget(euEtiqueta(QString::fromUtf8(caption), caja, m_grupoAcceso), f % 2, (f / 2) * 2);
        acceso->addWidget(caja, f % 2, (f / 2) * 2 + 1);
        ++f;
    }
    m_bloquea = euCheck(QStringLiteral("Pro&hibir"), "US_BLOQUEA", m_grupoAcceso);
    m_dentro = euCheck(QStringLiteral("&Dentro del Sistema"), "US_DENTRO", m_grupoAcceso);
    acceso->addWidget(m_bloquea, 2, 1);
    acceso->addWidget(m_dentro, 2, 3);
    // Row 99 keeps this group at the bottom whatever rows a derived form adds from m_accesoFila
    // on, and the stretch on row 98 takes up the space between. Added rows must stay below 98.
    rejilla->addWidget(m_grupoAcceso, 99, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(98, 1);
    setFirstControl(m_codigo);

    connect(m_repetidoCorto, &QPushButton::clicked, this, enSlot(this, [this] { revisaRepetido(false); }));
    connect(m_repetidoDominio, &QPushButton::clicked, this, enSlot(this, [this] { revisaRepetido(true); }));
    // Notifications that come while the form is hidden are dropped, so a form being bound does no
    // work for rows nobody sees. SistEditUsuarios::showEvent makes up for it by calling
    // alCambiarDatos itself. Errors are caught here because the handler runs from a signal and not
    // from a button.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        if (isVisible()) {
            atrapaError(windowTitle(), [this, field] { alCambiarDatos(field); });
        }
    });
    connect(dataSource(), &DataSource::stateChanged, this, [this] {
        if (isVisible()) {
            habilitaControles();
        }
    });
}

// Without a rights callback the answer is no, so the controls that depend on it stay disabled.
bool SistBaseEditUsuarios::tieneDerecho(int indice, int bit) const
{
    return m_servicios.tieneDerecho && m_servicios.tieneDerecho(indice, bit);
}

// A company code made of blanks counts as no company.
bool SistBaseEditUsuarios::hayEmpresa() const
{
    return m_servicios.compania && !m_servicios.compania().trimmed().isEmpty();
}

// Judges the current row of cdsUsuarios, so the answer must be asked for again whenever the row
// changes.
bool SistBaseEditUsuarios::propioPermitido() const
{
    return m_sistema.puedeModificarUsuarioPropio(m_sistema.cdsUsuarios());
}

// A field that does not exist and a null field both read as empty text, so callers can compare
// without checking first.
QString SistBaseEditUsuarios::textoCampo(const char *campo) const
{
    const Field *f = m_sistema.cdsUsuarios().findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Null and missing fields read as 0. That is why the callers test employee and group with "> 0": 0
// stands for none.
int SistBaseEditUsuarios::enteroCampo(const char *campo) const
{
    const Field *f = m_sistema.cdsUsuarios().findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// The groups and users are opened before any control is bound, and the data source has its data
// set before the controls are attached to it. An overriding form opens its own lookup sets first
// and then calls this.
void SistBaseEditUsuarios::conectaDatos()
{
    VelaLookupDataSet &usuarios = m_sistema.cdsUsuarios();
    m_sistema.cdsGrupos().conectar();
    usuarios.conectar();
    dataSource()->setDataSet(&usuarios);
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("US_CODIGO"));
    // These edits carry their field name as object name, so an edit added to the list needs no
    // line of its own, but its object name must be a field of the users.
    for (VelaDBEdit *e : {m_corto, m_nombre, m_dominio, m_clave, m_lugar}) {
        e->setDataSource(dataSource());
        e->setDataField(e->objectName());
    }
    // Set again after the binding, so that the limit of 14 holds whatever length the control took
    // while it was attached to its field.
    m_clave->setMaxLength(kEditUsuariosMaxClave);
    for (CheckTabla *c : {m_activo, m_cambia, m_bloquea, m_dentro}) {
        c->setDataSource(dataSource());
        c->setDataField(c->objectName());
    }
    for (VelaDBTextBox *caja : m_ultimos) {
        caja->setDataSource(dataSource());
        caja->setDataField(caja->objectName());
    }
    m_grupo->setLookupDataset(&m_sistema.cdsGrupos());
    m_grupo->setDataSource(dataSource());
    m_grupo->setDataField(QStringLiteral("GR_CODIGO"));
    m_nivel->setDataSource(dataSource());
    m_nivel->setDataField(QStringLiteral("US_NIVEL"));
}

// The general check of the base form comes first and its message wins; the rule on the user's own
// row is asked only when that passes. The message is set here only on refusal.
bool SistBaseEditUsuarios::puedeModificar(QString &mensaje) const
{
    if (!BaseEdicion::puedeModificar(mensaje)) {
        return false;
    }
    if (!propioPermitido()) {
        mensaje = QString::fromUtf8(kEditUsuariosSinPermiso);
        return false;
    }
    return true;
}

// The repeat buttons look at the text in the controls and not at the fields, as revisaRepetido
// does, so that what is checked is what the user sees. Blank text has nothing to search for.
void SistBaseEditUsuarios::habilitaControles()
{
    BaseEdicion::habilitaControles();
    const bool edita = editando();
    m_repetidoCorto->setEnabled(edita && !m_corto->text().trimmed().isEmpty());
    m_repetidoDominio->setEnabled(edita && !m_dominio->text().trimmed().isEmpty());
}

// A null field means that the whole row changed; otherwise just that field did. The overriding
// method relies on the same convention.
void SistBaseEditUsuarios::alCambiarDatos(const Field *field)
{
    const bool renglon = field == nullptr;
    // The box is available only while the field says "S": a user marked as inside can be cleared
    // by hand, but one who is not inside cannot be marked as such.
    m_dentro->setEnabled(textoCampo("US_DENTRO") == QLatin1String("S"));
    // The originals are taken only outside editing, so during an edit they still hold the stored
    // names. They are trimmed and put in capitals because revisaUsuarioRepetido compares them with
    // text treated the same way.
    if (renglon && !editando()) {
        m_cortoOriginal = textoCampo("US_CORTO").trimmed().toUpper();
        m_dominioOriginal = textoCampo("US_DOMAIN").trimmed().toUpper();
        const bool propio = propioPermitido();
        // Typing in a control may open the edit by itself only when the row's own rule and the
        // modification right both allow it.
        dataSource()->setAutoEdit(propio && checkDerechos(kBitModificacion));
        const bool bloqueado = textoCampo("US_BLOQUEA") == QLatin1String("S");
        // Lifting a block and setting one are separate rights, chosen by the stored state: "S"
        // asks for the right to activate, anything else for the right to block. As this runs only
        // outside editing, ticking the box does not switch to the other right halfway and lock the
        // user out of undoing the tick.
        m_bloquea->setEnabled(bloqueado
                                  ? tieneDerecho(SistEditUsuarios::kDerechoActivaUsuarios, kBitConsulta)
                                  : tieneDerecho(SistEditUsuarios::kDerechoBloqueaUsuarios, kBitConsulta));
    }
    habilitaControles();
}

// Compares without regard to case or outer blanks: "caja1 " is searched as "CAJA1". The search
// moves the cursor of the data set it is given, so the caller passes the lookup copy and not the
// set being edited. The result is only reported in a message; nothing is returned and saving is
// not stopped here.
void revisaUsuarioRepetido(VelaLookupDataSet &todos, const QString &texto, const QString &original,
                           bool edita, int usuario, bool dominio, const QString &titulo)
{
    const QString buscado = texto.trimmed().toUpper();
    const QString sinRepetir = dominio ? QStringLiteral("No existe Usuario del Dominio repetido")
                                       : QStringLiteral("No existe Usuario repetido");
    // A stored user whose name is unchanged is not searched for. New users arrive with edita false
    // and go through the search, since their original text does not describe a stored name of
    // their own.
    if (edita && buscado == original) {
        dialogoInformacion(titulo, sinRepetir, 0);
        return;
    }
    todos.conectar();
    const QString campo = dominio ? QStringLiteral("US_DOMAIN") : QStringLiteral("US_CORTO");
    bool repetido = false;
    // The step to the next row still runs after a match, before the condition ends the loop, so
    // the cursor is left one row past the repeated user. Read nothing from it afterwards; the flag
    // is all that counts.
    for (todos.first(); !todos.eof() && !repetido; todos.next()) {
        const Field &f = todos.field(campo);
        // Null names never match, and the row with the user's own number is skipped, so a user is
        // not reported as a repeat of himself.
        repetido = !f.isNull() && f.asString().trimmed().toUpper() == buscado &&
                   todos.field(QStringLiteral("US_CODIGO")).asInteger() != usuario;
    }
    if (repetido) {
        dialogoError(titulo,
                     (dominio ? QStringLiteral("El Usuario del Dominio: %1 está repetido")
                              : QStringLiteral("El Usuario: %1 está repetido"))
                         .arg(buscado),
                     0);
    } else {
        dialogoInformacion(titulo, sinRepetir, 0);
    }
}

// Takes the text from the control, so a name not yet written to its field is checked too. A user
// without a number is passed as 0.
void SistBaseEditUsuarios::revisaRepetido(bool dominio)
{
    revisaUsuarioRepetido(m_sistema.cdsUsuariosLookup(), (dominio ? m_dominio : m_corto)->text(),
                          dominio ? m_dominioOriginal : m_cortoOriginal, editando() && !insertando(),
                          enteroCampo("US_CODIGO"), dominio, windowTitle());
}

// ---- SistEditUsuarios ----

SistEditUsuarios::SistEditUsuarios(DmSistema &sistema, ServiciosEditUsuarios servicios, QWidget *parent)
    : SistBaseEditUsuarios(sistema, std::move(servicios), parent)
{
    // The cast is unchecked: it depends on the base constructor having given this page a
    // QGridLayout. Changing the layout there means changing this line.
    auto *rejilla = static_cast<QGridLayout *>(m_acceso->layout());
    auto *marcas = new QHBoxLayout;
    m_esEmpleado = euCheck(QStringLiteral("Empleado"), "US_ES_EMP", m_acceso);
    m_usaQtz = euCheck(QStringLiteral("Usa Qtz"), "US_USA_QTZ", m_acceso);
    m_aCardo = euCheck(QStringLiteral("Acceso a CARDO"), "US_A_CARDO", m_acceso);
    m_portal = euCheck(QStringLiteral("¿ Usa portal ?"), "US_PORTAL", m_acceso);
    // The box stays hidden and in no layout, yet conectaDatos still binds it to US_PORTAL like the
    // others.
    m_portal->hide();
    marcas->addWidget(m_esEmpleado);
    marcas->addWidget(m_usaQtz);
    marcas->addWidget(m_aCardo);
    marcas->addStretch(1);
    // Continues the grid where the base stopped: with m_accesoFila at 8 the marks take row 8, the
    // company row 9 and the employee row 10, above the access group on row 99.
    rejilla->addLayout(marcas, m_accesoFila, 1, 1, 2);
    int fila = m_accesoFila + 1;
    m_empresa = euLookup("CM_CODIGO", m_acceso);
    m_empresa->setWidthLlave(90);
    m_empresaLbl = euEtiqueta(QStringLiteral("&Empresa:"), m_empresa, m_acceso);
    rejilla->addWidget(m_empresaLbl, fila, 0);
    rejilla->addWidget(m_empresa, fila++, 1, 1, 2);
    m_empleado = euLookup("CB_CODIGO", m_acceso);
    m_empleado->setWidthLlave(90);
    m_empleadoLbl = euEtiqueta(QStringLiteral("Emp&leado:"), m_empleado, m_acceso);
    rejilla->addWidget(m_empleadoLbl, fila, 0);
    rejilla->addWidget(m_empleado, fila++, 1, 1, 2);

    // Operación: e-mail, subordination, roles and the navigation tree.
    auto *operacion = new QVBoxLayout(m_operacion);
    auto *marcoCorreo = new QGroupBox(QStringLiteral(" Correo "), m_operacion);
    auto *correo = new QGridLayout(marcoCorreo);
    m_correo = euEdit("US_EMAIL", marcoCorreo);
    correo->addWidget(euEtiqueta(QStringLiteral("C&orreo empresarial:"), m_correo, marcoCorreo), 0, 0);
    correo->addWidget(m_correo, 0, 1);
    m_importaCorreo = euBoton(QStringLiteral("Importar"), QStringLiteral("ImportaCorreo"), marcoCorreo);
    m_importaCorreo->setToolTip(
        QStringLiteral("Importar correo electrónico empresarial del empleado relacionado"));
    correo->addWidget(m_importaCorreo, 0, 2);
    operacion->addWidget(marcoCorreo);
    auto *marcoJefe = new QGroupBox(QStringLiteral(" Subordinación "), m_operacion);
    auto *jefe = new QGridLayout(marcoJefe);
    m_jefe = euLookup("US_JEFE", marcoJefe);
    m_jefeLbl = euEtiqueta(QStringLiteral("R&eporta a:"), m_jefe, marcoJefe);
    jefe->addWidget(m_jefeLbl, 0, 0);
    jefe->addWidget(m_jefe, 0, 1);
    jefe->setColumnStretch(1, 1);
    operacion->addWidget(marcoJefe);
    auto *botones = new QHBoxLayout;
    m_btnRoles = euBoton(QStringLiteral("Roles"), QStringLiteral("btnRoles"), m_operacion);
    m_btnRoles->setToolTip(QStringLiteral("Roles del usuario"));
    m_btnArbol = euBoton(QString::fromUtf8("&Preferencias Árbol Explorador De Formas"),
                         QStringLiteral("btnArbol"), m_operacion);
    m_btnSuscripciones =
        euBoton(QStringLiteral("&Suscripciones"), QStringLiteral("btnSuscripciones"), m_operacion);
    m_btnSuscripciones->setToolTip(QStringLiteral("Suscripciones a reportes via e-mail"));
    botones->addWidget(m_btnRoles);
    botones->addWidget(m_btnArbol);
    botones->addWidget(m_btnSuscripciones);
    botones->addStretch(1);
    operacion->addLayout(botones);
    operacion->addStretch(1);

    // Supervisores: supervised levels, labour areas and the cost centres.
    auto *supervisores = new QVBoxLayout(m_supervisores);
    auto *marcoSuper = new QGroupBox(QStringLiteral("Supervisores"), m_supervisores);
    auto *superLayout = new QVBoxLayout(marcoSuper);
    m_btnSupervisores =
        euBoton(QStringLiteral("&Supervisores A Su Cargo"), QStringLiteral("btnSupervisores"), marcoSuper);
    m_btnSupervisores->setToolTip(QStringLiteral("Configurar Supervisores A Su Cargo"));
    m_btnSuperSupervisores = euBoton(QStringLiteral("&Supervisor de supervisores"),
                                     QStringLiteral("btnSuperSupervisores"), marcoSuper);
    m_btnSuperSupervisores->setToolTip(QStringLiteral("Configurar Supervisor de supervisor"));
    superLayout->addWidget(m_btnSupervisores);
    superLayout->addWidget(m_btnSuperSupervisores);
    supervisores->addWidget(marcoSuper);
    auto *marcoLabor = new QGroupBox(QStringLiteral("Labor"), m_supervisores);
    auto *labor = new QVBoxLayout(marcoLabor);
    m_btnAreas = euBoton(QStringLiteral("&Areas A Su Cargo"), QStringLiteral("btnAreas"), marcoLabor);
    labor->addWidget(m_btnAreas);
    supervisores->addWidget(marcoLabor);
    m_grupoCosteo = new QGroupBox(QString::fromUtf8("Costeo de nómina"), m_supervisores);
    auto *costeo = new QVBoxLayout(m_grupoCosteo);
    m_btnCCosto =
        euBoton(QStringLiteral("&Centros de costo A Su Cargo"), QStringLiteral("btnCCosto"), m_grupoCosteo);
    costeo->addWidget(m_btnCCosto);
    supervisores->addWidget(m_grupoCosteo);
    supervisores->addStretch(1);

    // These boxes use clicked and not toggled because Qt emits clicked only for the user's action
    // and not for setChecked. With toggled, a tick set by code or by a row change could run the
    // handlers that clear fields.
    connect(m_aCardo, &QCheckBox::clicked, this, enSlot(this, [this] { aCardoClick(); }));
    connect(m_esEmpleado, &QCheckBox::clicked, this, enSlot(this, [this] { esEmpleadoClick(); }));
    connect(m_usaQtz, &QCheckBox::clicked, this, enSlot(this, [this] { usaQtzClick(); }));
    // Both signals lead to the same handler, and they may come one after the other for one choice.
    // The second does no harm: empresaSalio has already stored the key as the original and finds
    // no change.
    connect(m_empresa, &VelaKeyLookup::salio, this, enSlot(this, [this] { empresaSalio(); }));
    connect(m_empresa, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { empresaSalio(); }));
    connect(m_empleado, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { empleadoValido(); }));
    connect(m_importaCorreo, &QPushButton::clicked, this, enSlot(this, [this] { importaCorreoClick(); }));
    connect(m_btnSupervisores, &QPushButton::clicked, this, enSlot(this, [this] { supervisoresClick(); }));
    connect(m_btnSuperSupervisores, &QPushButton::clicked, this,
            enSlot(this, [this] { superSupervisoresClick(); }));
    connect(m_btnAreas, &QPushButton::clicked, this, enSlot(this, [this] { areasClick(); }));
    connect(m_btnCCosto, &QPushButton::clicked, this, enSlot(this, [this] { ccostoClick(); }));
    connect(m_btnRoles, &QPushButton::clicked, this, enSlot(this, [this] { rolesClick(); }));
    connect(m_btnArbol, &QPushButton::clicked, this, enSlot(this, [this] { arbolClick(); }));
    connect(m_btnSuscripciones, &QPushButton::clicked, this, enSlot(this, [this] { suscripcionesClick(); }));
    resize(600, 560);
}

// Gives 0 when there is no company or no callback, and callers take 0 as "no level of
// supervisors", so they leave the lists of levels alone.
int SistEditUsuarios::nivelSupervisores() const
{
    return hayEmpresa() && m_servicios.globalEntero ? m_servicios.globalEntero(kGlobalNivelSupervisores) : 0;
}

// With false the form serves the user of a single employee: it is governed by another right, and
// the same flag later turns off the navigator and adding, and changes what deleting does. The
// controls are refreshed only on a visible form, because showing it refreshes them anyway.
void SistEditUsuarios::habilitaNavegacion(bool valor)
{
    m_navegacion = valor;
    setIndexDerechos(valor ? DmBaseSistema::kDerechoUsuarios : kDerechoEmpleadoUsuario);
    if (isVisible()) {
        habilitaControles();
    }
}

// The companies and the lookup of users are opened before the base binds the common controls, so
// that the lookups have their rows when attached.
void SistEditUsuarios::conectaDatos()
{
    m_sistema.cdsEmpresasPortal().conectar();
    m_sistema.cdsUsuariosLookup().conectar();
    SistBaseEditUsuarios::conectaDatos();
    m_sistema.setForzarRevisionCorreo(false);
    for (CheckTabla *c : {m_esEmpleado, m_usaQtz, m_aCardo, m_portal}) {
        c->setDataSource(dataSource());
        c->setDataField(c->objectName());
    }
    m_empresa->setLookupDataset(&m_sistema.cdsEmpresasPortal());
    m_empresa->setDataSource(dataSource());
    m_empresa->setDataField(QStringLiteral("CM_CODIGO"));
    m_empleado->setLookupDataset(&m_sistema.cdsEmpleadosPortal());
    m_empleado->setDataSource(dataSource());
    m_empleado->setDataField(QStringLiteral("CB_CODIGO"));
    m_jefe->setLookupDataset(&m_sistema.cdsUsuariosLookup());
    m_jefe->setDataSource(dataSource());
    m_jefe->setDataField(QStringLiteral("US_JEFE"));
    m_correo->setDataSource(dataSource());
    m_correo->setDataField(QStringLiteral("US_EMAIL"));
    // The base constructor set the right for navigation; this puts in force the one that matches
    // m_navegacion, even if habilitaNavegacion was not called.
    setIndexDerechos(m_navegacion ? DmBaseSistema::kDerechoUsuarios : kDerechoEmpleadoUsuario);
}

void SistEditUsuarios::showEvent(QShowEvent *event)
{
    // -1 means "not shown yet". Row changes raised while the base shows the form then do not
    // reload the supervisors, which are loaded once further down.
    m_codigoUsuario = -1;
    m_paginas->setCurrentIndex(0);
    SistBaseEditUsuarios::showEvent(event);
    atrapaError(windowTitle(), [this] {
        const QString areas =
            m_servicios.globalTexto ? m_servicios.globalTexto(kGlobalNombreAreas).trimmed() : QString();
        // The company may have its own name for the areas: "Zonas" gives "&Zonas A Su Cargo", and
        // a blank name falls back to "Areas". The cost centres below follow the same pattern.
        const QString nombreAreas = areas.isEmpty() ? QStringLiteral("Areas") : areas;
        m_btnAreas->setText(QStringLiteral("&%1 A Su Cargo").arg(nombreAreas));
        m_btnAreas->setToolTip(QStringLiteral("Configurar %1 A Su Cargo").arg(nombreAreas));
        const QString costeo = m_servicios.nombreCosteo ? m_servicios.nombreCosteo().trimmed() : QString();
        const QString nombreCosteo = costeo.isEmpty() ? QStringLiteral("Centros de costo") : costeo;
        m_btnCCosto->setText(QStringLiteral("&%1 A Su Cargo").arg(nombreCosteo));
        m_btnCCosto->setToolTip(QStringLiteral("Configurar %1 A Su Cargo").arg(nombreCosteo));
        const bool enrola = hayEmpresa() && m_servicios.globalBooleano &&
                            m_servicios.globalBooleano(kGlobalEnrolaSupervisores);
        // When supervisors are enrolled in the company the superior cannot be chosen by hand, so
        // both the lookup and its label are disabled.
        m_jefe->setEnabled(!enrola);
        m_jefeLbl->setEnabled(!enrola);
        QString mensaje;
        // The message with the reason is not shown here; the group is just hidden. ccostoClick
        // asks again and does show it.
        m_grupoCosteo->setVisible(hayEmpresa() && m_servicios.hayTransferencia &&
                                  m_servicios.hayTransferencia(mensaje));
        preparaSupervisores();
        if (m_servicios.setAgregarSuper) {
            m_servicios.setAgregarSuper(true);
        }
        // The number is stored after the supervisors are loaded and before the refresh, so that
        // alCambiarDatos finds the same user and does not load them a second time.
        m_codigoUsuario = enteroCampo("US_CODIGO");
        alCambiarDatos(nullptr);
    });
}

// Prepares the enrolment for the current user; without a company it does nothing. It has to run
// again whenever the user, the employee or a cancelled edit changes what the lists should hold, so
// showEvent, alCambiarDatos, empleadoValido and cancelarCambios all call it.
void SistEditUsuarios::preparaSupervisores()
{
    if (!hayEmpresa()) {
        return;
    }
    m_sistema.enrolamientoSupervisor();
    if (m_servicios.enrolamientoTablas) {
        m_servicios.enrolamientoTablas();
    }
    if (nivelSupervisores() >= 1) {
        const int usuario = enteroCampo("US_CODIGO");
        // Either the callback or the list it returns may be null; the levels are then skipped and
        // the second-level lists are still loaded.
        if (ClientDataSet *nivel = m_servicios.cdsSupervisores ? m_servicios.cdsSupervisores() : nullptr) {
            m_sistema.cargarNivelesSupervisores(*nivel, usuario);
        }
        if (m_servicios.cargaSuperNiveles) {
            m_servicios.cargaSuperNiveles(usuario);
        }
    }
}

void SistEditUsuarios::alCambiarDatos(const Field *field)
{
    const QString nombre = field != nullptr ? field->fieldName() : QString();
    // Taken only outside editing, so that during an edit empresaSalio can tell a new company from
    // the stored one.
    if (field == nullptr && !editando()) {
        m_empresaOriginal = textoCampo("CM_CODIGO").trimmed();
    }
    if (field == nullptr || nombre == QLatin1String("CB_CODIGO")) {
        const int empleado = enteroCampo("CB_CODIGO");
        // An employee number together with a company makes the user an employee, without waiting
        // for the tick. The test for "S" ends any repetition: the notification raised by this
        // write finds the field already set.
        if (empleado > 0 && !textoCampo("CM_CODIGO").trimmed().isEmpty() && editando() &&
            textoCampo("US_ES_EMP") != QLatin1String("S")) {
            m_sistema.cdsUsuarios().field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("S"));
        }
    }
    // The employee mark is settled before the base refreshes the form, and the steps below come
    // after it because they read the refreshed controls.
    SistBaseEditUsuarios::alCambiarDatos(field);
    // With supervisors enrolled the earlier way, a stored user's number is changed only after
    // the warning.
    const bool enrola =
        hayEmpresa() && m_servicios.globalBooleano && m_servicios.globalBooleano(kGlobalEnrolaSupervisores);
    m_codigo->setConfirmEdit(enrola && !insertando());
    derivaACardo();
    habilitaEmpleado();
    habilitaImportaCorreo();
    if (field == nullptr) {
        const int usuario = enteroCampo("US_CODIGO");
        // Reloads the lists only on a real move to another user: from 12 to 15 reloads, while a
        // refresh of 12 does not. A number changed during an edit is ignored, since the row is
        // still the same user.
        if (m_codigoUsuario != -1 && usuario != m_codigoUsuario && !editando()) {
            m_codigoUsuario = usuario;
            if (nivelSupervisores() > 0) {
                preparaSupervisores();
            }
        }
        m_sistema.setForzarRevisionCorreo(false);
    }
}

// The tick is worked out, not just read: a row without "S" but with group 3 is shown ticked, and
// so is one with both names filled in. A name without a domain name is not enough.
void SistEditUsuarios::derivaACardo()
{
    const bool marcado = textoCampo("US_A_CARDO") == QLatin1String("S");
    const bool conGrupo = enteroCampo("GR_CODIGO") > 0;
    const bool conNombres =
        !textoCampo("US_NOMBRE").trimmed().isEmpty() && !textoCampo("US_DOMAIN").trimmed().isEmpty();
    // A stored user that enters with a group or a domain name shows the access ticked, without
    // the tick clearing its fields; OK writes it.
    const QSignalBlocker bloqueo(m_aCardo);
    m_aCardo->setChecked(marcado || conGrupo || conNombres);
    habilitaAccesos();
}

// Goes by the box and not by US_A_CARDO, because derivaACardo may have ticked the box while the
// field still says otherwise.
void SistEditUsuarios::habilitaAccesos()
{
    const bool acceso = m_aCardo->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_nombre, m_nombreLbl, m_dominio, m_dominioLbl,
                                                       m_clave, m_claveLbl, m_cambia, m_grupo, m_grupoLbl}) {
        w->setEnabled(acceso);
    }
}

// The controls open in steps: the mark opens the company, and the company opens the employee, who
// is looked up within it. The company is read from the field, so it has to be written there before
// the employee opens.
void SistEditUsuarios::habilitaEmpleado()
{
    const bool empleado = m_esEmpleado->isChecked();
    m_empresa->setEnabled(empleado);
    m_empresaLbl->setEnabled(empleado);
    const bool conEmpresa = empleado && !textoCampo("CM_CODIGO").trimmed().isEmpty();
    m_empleado->setEnabled(conEmpresa);
    m_empleadoLbl->setEnabled(conEmpresa);
}

// Available only when there is mail to import, which is found by asking the same method that
// importaCorreoClick uses, with its last argument false. An error in that query is not shown; it
// just leaves the button disabled. The query may run at each data change during an edit, so it
// should stay cheap.
void SistEditUsuarios::habilitaImportaCorreo()
{
    const int empleado = enteroCampo("CB_CODIGO");
    bool hay = false;
    if (editando() && empleado > 0 && m_esEmpleado->isChecked()) {
        try {
            hay = m_sistema.getEmailEmpleadoColabora(m_sistema.cdsUsuarios(), empleado, false);
        } catch (const Error &) {
            hay = false;
        }
    }
    m_importaCorreo->setEnabled(hay);
}

void SistEditUsuarios::aCardoClick()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    // Outside an edit no field may be written, so the click is undone by working the tick out
    // again from the row.
    if (!ds.isEditing()) {
        derivaACardo();
        return;
    }
    // The tick is kept in a local because the writes below notify alCambiarDatos, and derivaACardo
    // then recomputes the box from emptied fields. Without restoring it at the end, a box just
    // ticked could come out clear.
    const bool marcado = m_aCardo->isChecked();
    if (!m_excepcion) {
        if (marcado) {
            // Ticking leaves the group null, still to be chosen, while unticking stores 0. For
            // enteroCampo both read as 0, so the difference matters only in what is saved.
            ds.field(QStringLiteral("GR_CODIGO")).clear();
        } else {
            ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(0);
        }
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(QString());
        ds.field(QStringLiteral("US_DOMAIN")).setAsString(QString());
    }
    m_excepcion = false;
    const QSignalBlocker bloqueo(m_aCardo);
    m_aCardo->setChecked(marcado);
    habilitaAccesos();
}

void SistEditUsuarios::esEmpleadoClick()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    // A user who stops being an employee keeps neither company nor number. The remembered company
    // is emptied too, so that choosing the same one again counts as a change and empresaSalio sets
    // it anew.
    if (ds.isEditing() && !m_esEmpleado->isChecked()) {
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(QString());
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
        m_empresaOriginal.clear();
    }
    habilitaEmpleado();
    habilitaImportaCorreo();
}

void SistEditUsuarios::usaQtzClick()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    if (ds.isEditing()) {
        m_sistema.modificarCorreoColabora(ds, enteroCampo("CB_CODIGO"), m_usaQtz->isChecked());
    }
}

// Runs on leaving the company and when a valid one is chosen. Changing from "A" to "B" resets the
// employee to 0, because the number belonged to "A", and points the employee lookup to "B".
// Leaving the field with "A" still in it keeps the employee.
void SistEditUsuarios::empresaSalio()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    const QString clave = m_empresa->llave().trimmed();
    if (ds.isEditing() && clave != m_empresaOriginal) {
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
        m_empresaOriginal = clave;
        m_sistema.setEmpresaPortal(clave, QString());
    }
    // Must come before the focus is moved: the next step looks at whether the employee is enabled
    // and otherwise goes on to the blocking box.
    habilitaEmpleado();
    if (ds.isEditing() && !clave.isEmpty()) {
        (m_empleado->isEnabled() ? static_cast<QWidget *>(m_empleado) : m_bloquea)->setFocus();
    }
}

// A new employee changes the enrolment, the mail that can be imported and, during an edit, the
// data that modificarCorreoColabora keeps in the user's row.
void SistEditUsuarios::empleadoValido()
{
    preparaSupervisores();
    habilitaImportaCorreo();
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    if (ds.isEditing()) {
        m_sistema.modificarCorreoColabora(ds, enteroCampo("CB_CODIGO"), m_usaQtz->isChecked());
    }
}

void SistEditUsuarios::importaCorreoClick()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    if (ds.isEditing()) {
        m_sistema.getEmailEmpleadoColabora(ds, enteroCampo("CB_CODIGO"), true);
    }
}

// Each button needs a company and a dialog registered for its class. The "not implemented" hint
// appears only when there is a company and the dialog is lacking; without a company the button is
// just disabled and keeps its hint.
void SistEditUsuarios::habilitaBotonesEmpresa()
{
    const bool empresa = hayEmpresa();
    const auto disponible = [this](const QString &clase) {
        return m_servicios.disponible && m_servicios.disponible(clase);
    };
    m_btnSupervisores->setEnabled(empresa && disponible(claseSupervisores()));
    m_btnSuperSupervisores->setEnabled(empresa && disponible(claseSuperSupervisores()));
    m_btnAreas->setEnabled(empresa && disponible(claseAreas()));
    m_btnCCosto->setEnabled(empresa && disponible(claseCCosto()));
    // The sendings to which the user is subscribed.
    m_btnSuscripciones->setEnabled(empresa && disponible(claseSuscripciones()));
    for (QPushButton *b : {m_btnSupervisores, m_btnSuperSupervisores, m_btnAreas, m_btnCCosto}) {
        if (!b->isEnabled() && empresa) {
            b->setToolTip(QString::fromUtf8(kEditUsuariosNoImplementada));
        }
    }
}

void SistEditUsuarios::habilitaControles()
{
    SistBaseEditUsuarios::habilitaControles();
    // Calls that arrive before the constructor has created the buttons stop here, once the common
    // controls are set.
    if (m_btnArbol == nullptr) {
        return;
    }
    const bool edita = editando();
    // Moving to another row or adding one is barred during an edit, and entirely when the form
    // serves a single employee.
    barra()->setNavegadorEnabled(!edita && m_navegacion);
    barra()->agregar()->setEnabled(!edita && m_navegacion);
    m_btnArbol->setEnabled(!edita && m_servicios.abrePreferencias != nullptr);
    // Any one of the three rights on roles enables the button, but rolesClick still demands that
    // the user may be modified.
    const bool roles = tieneDerecho(DmSistema::kDerechoRoles, kBitConsulta) ||
                       tieneDerecho(DmSistema::kDerechoRoles, kBitModificacion) ||
                       tieneDerecho(DmSistema::kDerechoRoles, kBitAlta);
    m_btnRoles->setEnabled(!edita && roles && m_servicios.disponible && m_servicios.disponible(claseRoles()));
    habilitaBotonesEmpresa();
}

// Without navigation the form belongs to an employee who already has a user, so adding is refused
// before the general rights are looked at.
bool SistEditUsuarios::puedeAgregar(QString &mensaje) const
{
    if (!m_navegacion) {
        mensaje = QStringLiteral("El Empleado ya tiene Acceso a Sistema Cardo");
        return false;
    }
    return SistBaseEditUsuarios::puedeAgregar(mensaje);
}

// Deletes the row when navigating; otherwise it takes the access away from the active employee.
// That employee comes from the context and not from the row's CB_CODIGO, and is 0 when the context
// has none. The question has No as its default answer.
void SistEditUsuarios::borrar()
{
    if (m_navegacion) {
        SistBaseEditUsuarios::borrar();
        return;
    }
    if (!dialogoConfirma(
            windowTitle(),
            QString::fromUtf8(
                "El Empleado puede estar como un Supervisor Enrolado en esta o en alguna otra de "
                "sus empresas. Si le quita el Acceso a Sistema CARDO puede quedar algún Supervisor "
                "sin enrolar.¿ Desea quitarle el Acceso a Sistema Cardo al Empleado ?"),
            0, MsgDlgBtn::mbNo)) {
        return;
    }
    const int empleado = m_sistema.contexto().empleadoActivo ? m_sistema.contexto().empleadoActivo() : 0;
    {
        // The wait cursor lives in its own block so that it ends before the dialog closes.
        const CursorEspera espera;
        m_sistema.bajaUsuario(empleado, true);
    }
    done(mrOk);
}

void SistEditUsuarios::escribirCambios()
{
    ClientDataSet &ds = m_sistema.cdsUsuarios();
    // Asks for at least one assigned level when the user works with Qtz. The tables are asked
    // first and verificarNiveles only when they have none. Returning here comes before any write,
    // so the row stays in edit with what was typed.
    if (m_usaQtz->isChecked()) {
        const bool tablas = m_servicios.verificarNivelesTablas && m_servicios.verificarNivelesTablas();
        if (!tablas && !m_sistema.verificarNiveles()) {
            dialogoError(
                windowTitle(),
                QString::fromUtf8(
                    "Se debe indicar al menos un área a su cargo para poder actualizar el registro."),
                0);
            return;
        }
    }
    // Writes ticks that the form worked out under blocked signals and that never reached their
    // field: a user with group 3 and US_A_CARDO "N" is shown ticked and gets "S" here. It only
    // sets "S" and never clears, and it opens the edit only if there is something to write.
    const auto marca = [&ds](const CheckTabla *box, const char *campo) {
        Field &f = ds.field(QLatin1String(campo));
        if (box->isChecked() && f.asString() != QLatin1String("S")) {
            if (!ds.isEditing()) {
                ds.edit();
            }
            f.setAsString(QStringLiteral("S"));
        }
    };
    marca(m_aCardo, "US_A_CARDO");
    marca(m_esEmpleado, "US_ES_EMP");
    // The supervisor is added before the base saves, so that he goes along with the user's row.
    if (nivelSupervisores() > 0 && m_servicios.globalBooleano &&
        m_servicios.globalBooleano(kGlobalEnrolaSupervisores) && m_servicios.agregarSupervisor) {
        m_servicios.agregarSupervisor();
    }
    // The mark covers just the save done by the base form.
    m_sistema.setEditandoUsuarios(true);
    // Must be read before saving, because a row that has been posted is no longer in the insert
    // state.
    const bool nuevo = ds.state() == DataSetState::Insert;
    SistBaseEditUsuarios::escribirCambios();
    m_sistema.setEditandoUsuarios(false);
    // No pending changes and no open edit mean that the save went through; only then does a new
    // user get as far as the default roles.
    if (nuevo && ds.changeCount() == 0 && !ds.isEditing()) {
        QStringList roles;
        m_sistema.cargaListaRolesDefault(roles);
    }
    m_sistema.setGrabarSuper(false);
    if (m_servicios.setAgregarSuper) {
        m_servicios.setAgregarSuper(true);
    }
}

// The base first restores the row; the lists of supervisors and the access tick are then built
// again from it, since both may have been changed during the edit.
void SistEditUsuarios::cancelarCambios()
{
    SistBaseEditUsuarios::cancelarCambios();
    preparaSupervisores();
    derivaACardo();
}

// The buttons that open secondary dialogs pass through here, because being enabled does not prove
// that the current row may be modified.
bool SistEditUsuarios::revisaModificar()
{
    QString mensaje;
    if (!puedeModificar(mensaje)) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        return false;
    }
    return true;
}

bool SistEditUsuarios::revisaPropio()
{
    if (!propioPermitido()) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kEditUsuariosSinPermiso), 0);
        return false;
    }
    return true;
}

void SistEditUsuarios::supervisoresClick()
{
    if (!revisaModificar() || !revisaPropio()) {
        return;
    }
    // Cleared before opening, so that a cancelled dialog leaves no supervisors marked to be saved.
    m_sistema.setGrabarSuper(false);
    m_sistema.setPantallaNivelSugerido(DmBaseSistema::kNivelSugeridoUsuario);
    if (m_servicios.abreDialogo && m_servicios.abreDialogo(claseSupervisores())) {
        // The ticks live in a list apart from the user's row. Putting the row into edit is what
        // lets OK save them even when no field of the user has changed; the mark is then set so
        // that the save includes them.
        if (!m_sistema.cdsUsuarios().isEditing()) {
            m_sistema.cdsUsuarios().edit();
        }
        habilitaControles();
        m_sistema.setGrabarSuper(true);
    }
}

// Same order as supervisoresClick, without a suggested level: clear the mark, open the dialog, and
// only if it is accepted put the row into edit and set the mark.
void SistEditUsuarios::superSupervisoresClick()
{
    if (!revisaModificar() || !revisaPropio()) {
        return;
    }
    m_sistema.setGrabarSuper(false);
    if (m_servicios.abreDialogo && m_servicios.abreDialogo(claseSuperSupervisores())) {
        if (!m_sistema.cdsUsuarios().isEditing()) {
            m_sistema.cdsUsuarios().edit();
        }
        habilitaControles();
        m_sistema.setGrabarSuper(true);
    }
}

// Unlike the supervisors, the areas do not put the user's row into edit: the dialog's answer is
// not used.
void SistEditUsuarios::areasClick()
{
    if (revisaModificar() && revisaPropio() && m_servicios.abreDialogo) {
        m_servicios.abreDialogo(claseAreas());
    }
}

void SistEditUsuarios::ccostoClick()
{
    if (!revisaModificar() || !revisaPropio()) {
        return;
    }
    QString mensaje;
    // Asked again at the click, here to show the reason for a refusal.
    if (!m_servicios.hayTransferencia || !m_servicios.hayTransferencia(mensaje)) {
        dialogoInformacion(QStringLiteral("Usuarios"), mensaje, 0);
        return;
    }
    if (m_servicios.abreDialogo) {
        m_servicios.abreDialogo(claseCCosto());
    }
}

void SistEditUsuarios::rolesClick()
{
    if (revisaModificar() && m_servicios.abreDialogo) {
        m_servicios.abreDialogo(claseRoles());
    }
}

// Right 527 subscribes the user to reports, 528 other users: the row must be one the rights reach.
void SistEditUsuarios::suscripcionesClick()
{
    const bool mismo = tieneDerecho(kDerechoSuscribeseMismo, kBitConsulta);
    const bool otros = tieneDerecho(kDerechoSuscribeOtros, kBitConsulta);
    if (!mismo && !otros) {
        return;
    }
    const ContextoAdministracion &c = m_sistema.contexto();
    const bool propio = enteroCampo("US_CODIGO") == (c.usuario ? c.usuario() : 0);
    // Both rights together allow any row. With just one, the row must match it: user 7 with only
    // the right over himself is refused on row 12, and with only the right over others he is
    // refused on row 7.
    if (mismo != otros) {
        if (mismo && !propio) {
            dialogoError(QStringLiteral("Reportes"),
                         QStringLiteral("No se tiene derecho de suscribir a otros usuarios"), 0);
            return;
        }
        if (otros && propio) {
            dialogoError(QStringLiteral("Reportes"),
                         QStringLiteral("No se tiene derecho de suscribirse a un reporte"), 0);
            return;
        }
    }
    if (m_servicios.abreDialogo) {
        m_servicios.abreDialogo(claseSuscripciones());
    }
}

// The preferences are opened by user number and work apart from the row, which is not put into
// edit.
void SistEditUsuarios::arbolClick()
{
    if (revisaModificar() && m_servicios.abrePreferencias) {
        m_servicios.abrePreferencias(enteroCampo("US_CODIGO"));
    }
}

} // namespace cardo
