/*
 * Builds the form that adds or edits a supervisor user and ties it to the data set DmSistema
 * provides. Edits travel through the form's DataSource, whose change signal refreshes the e-mail
 * button and the enabled controls. Showing the form points the employee lookup at this record, and
 * hiding it removes that link. The user names are remembered as first shown, for the duplicate
 * checks. Saving is refused until a level has been assigned, which the callbacks in Servicios
 * report.
 */
#include "sistema/widgets/sist_edit_enrolamiento_super.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_edit_usuarios.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kEnrolamientoAyuda = 205;
constexpr int kEnrolamientoMaxClave = 14;

QPushButton *eeBoton(const QString &texto, const char *nombre, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Creates the controls and connects their signals; the fields are bound later, in conectaDatos.
SistEditEnrolamientoSuper::SistEditEnrolamientoSuper(DmSistema &dm, Servicios servicios, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(DmSistema::claseEnrolamiento());
    setWindowTitle(QStringLiteral("Usuario Supervisor"));
    setIndexDerechos(DmSistema::kDerechoAgregarSupervisor);
    setContextoAyuda(this, kEnrolamientoAyuda);
    auto *rejilla = new QGridLayout(areaEdicion());
    const auto etiqueta = [](const QString &texto, QWidget *buddy, QWidget *padre) {
        auto *l = new QLabel(texto, padre);
        // The buddy receives the focus when the label's & shortcut is pressed.
        l->setBuddy(buddy);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    m_codigo = new VelaDBNumero(areaEdicion());
    m_codigo->setObjectName(QStringLiteral("US_CODIGO"));
    m_codigo->setMascaraNumerica(MascaraNumerica::mnDias);
    m_codigo->setReadOnlyBound(true);
    m_codigo->setMaximumWidth(80);
    rejilla->addWidget(etiqueta(QStringLiteral("&Número:"), m_codigo, areaEdicion()), 0, 0);
    rejilla->addWidget(m_codigo, 0, 1, Qt::AlignLeft);
    m_corto = new VelaDBEdit(areaEdicion());
    // The object name is also the field name: conectaDatos binds the edits and check boxes by
    // their objectName(), so renaming one of them here changes the field it shows.
    m_corto->setObjectName(QStringLiteral("US_CORTO"));
    m_repetidoCorto = eeBoton(QStringLiteral("¿ Usuario repetido ?"), "RepetidoCorto", areaEdicion());
    rejilla->addWidget(etiqueta(QStringLiteral("&Usuario:"), m_corto, areaEdicion()), 1, 0);
    rejilla->addWidget(m_corto, 1, 1);
    rejilla->addWidget(m_repetidoCorto, 1, 2);
    auto *marcas = new QHBoxLayout;
    m_esEmpleado = new CheckTabla(QStringLiteral("Empleado"), areaEdicion());
    m_esEmpleado->setObjectName(QStringLiteral("US_ES_EMP"));
    m_usaQtz = new CheckTabla(QStringLiteral("Usa Qtz"), areaEdicion());
    m_usaQtz->setObjectName(QStringLiteral("US_USA_QTZ"));
    m_aCardo = new CheckTabla(QStringLiteral("Acceso a CARDO"), areaEdicion());
    m_aCardo->setObjectName(QStringLiteral("US_A_CARDO"));
    for (CheckTabla *c : {m_esEmpleado, m_usaQtz, m_aCardo}) {
        marcas->addWidget(c);
    }
    marcas->addStretch(1);
    rejilla->addLayout(marcas, 2, 1, 1, 2);

    m_acceso = new QGroupBox(QStringLiteral("   Acceso    "), areaEdicion());
    auto *acceso = new QGridLayout(m_acceso);
    m_nombre = new VelaDBEdit(m_acceso);
    m_nombre->setObjectName(QStringLiteral("US_NOMBRE"));
    m_clave = new VelaDBEdit(m_acceso);
    m_clave->setObjectName(QStringLiteral("US_PASSWRD"));
    m_clave->setEchoMode(QLineEdit::Password);
    m_clave->setMaximumWidth(160);
    m_cambia = new CheckTabla(QStringLiteral("Ca&mbiar Clave"), m_acceso);
    m_cambia->setObjectName(QStringLiteral("US_CAMBIA"));
    m_grupo = new VelaDBKeyLookup(m_acceso);
    m_grupo->setObjectName(QStringLiteral("GR_CODIGO"));
    m_grupo->setWidthLlave(60);
    m_dominio = new VelaDBEdit(m_acceso);
    m_dominio->setObjectName(QStringLiteral("US_DOMAIN"));
    m_repetidoDominio = eeBoton(QStringLiteral("¿ Usuario repetido ?"), "RepetidoDominio", m_acceso);
    acceso->addWidget(etiqueta(QStringLiteral("Nom&bre:"), m_nombre, m_acceso), 0, 0);
    acceso->addWidget(m_nombre, 0, 1, 1, 2);
    acceso->addWidget(etiqueta(QStringLiteral("Cla&ve:"), m_clave, m_acceso), 1, 0);
    acceso->addWidget(m_clave, 1, 1, Qt::AlignLeft);
    acceso->addWidget(m_cambia, 1, 2);
    acceso->addWidget(etiqueta(QStringLiteral("&Grupo:"), m_grupo, m_acceso), 2, 0);
    acceso->addWidget(m_grupo, 2, 1, 1, 2);
    acceso->addWidget(etiqueta(QStringLiteral("Usuario del &dominio:"), m_dominio, m_acceso), 3, 0);
    acceso->addWidget(m_dominio, 3, 1);
    acceso->addWidget(m_repetidoDominio, 3, 2);
    acceso->setColumnStretch(1, 1);
    rejilla->addWidget(m_acceso, 3, 0, 1, 3);

    m_empleado = new VelaDBKeyLookup(areaEdicion());
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    m_empleado->setWidthLlave(80);
    m_empleadoLbl = etiqueta(QStringLiteral("Emp&leado:"), m_empleado, areaEdicion());
    rejilla->addWidget(m_empleadoLbl, 4, 0);
    rejilla->addWidget(m_empleado, 4, 1, 1, 2);
    m_correo = new VelaDBEdit(areaEdicion());
    m_correo->setObjectName(QStringLiteral("US_EMAIL"));
    m_importaCorreo = eeBoton(QStringLiteral("Importar"), "ImportaCorreo", areaEdicion());
    m_importaCorreo->setToolTip(
        QStringLiteral("Importar correo electrónico empresarial del empleado relacionado"));
    rejilla->addWidget(etiqueta(QStringLiteral("Correo empresarial:"), m_correo, areaEdicion()), 5, 0);
    rejilla->addWidget(m_correo, 5, 1);
    rejilla->addWidget(m_importaCorreo, 5, 2);
    auto *botones = new QHBoxLayout;
    m_areas = eeBoton(QString::fromUtf8("Áre&a a su cargo"), "BAreas", areaEdicion());
    m_superSupervisores =
        eeBoton(QStringLiteral("&Supervisor de supervisores"), "BSuperSupervisores", areaEdicion());
    botones->addWidget(m_areas);
    botones->addWidget(m_superSupervisores);
    botones->addStretch(1);
    rejilla->addLayout(botones, 6, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(7, 1);
    setFirstControl(m_corto);

    // The boxes use clicked, which Qt doesn't emit when code sets the check. Moving to another
    // record therefore can't run these handlers and overwrite its fields.
    connect(m_aCardo, &QCheckBox::clicked, this, enSlot(this, [this] { aCardoClick(); }));
    connect(m_esEmpleado, &QCheckBox::clicked, this, enSlot(this, [this] { esEmpleadoClick(); }));
    connect(m_usaQtz, &QCheckBox::clicked, this, enSlot(this, [this] {
                // Field values may be written only while the data set is in an edit state;
                // otherwise the click leaves the record alone.
                if (datos().isEditing()) {
                    m_dm.modificarCorreoColabora(datos(), entero("CB_CODIGO"), m_usaQtz->isChecked());
                }
            }));
    // A newly accepted employee may bring other levels and another e-mail, so the levels are
    // prepared again for this user and the e-mail is then adjusted in the record.
    connect(m_empleado, &VelaKeyLookup::validLookup, this, enSlot(this, [this] {
                if (m_servicios.preparaNiveles) {
                    m_servicios.preparaNiveles(entero("US_CODIGO"));
                }
                if (datos().isEditing()) {
                    m_dm.modificarCorreoColabora(datos(), entero("CB_CODIGO"), m_usaQtz->isChecked());
                }
            }));
    connect(m_importaCorreo, &QPushButton::clicked, this, enSlot(this, [this] { importaCorreo(true); }));
    connect(m_repetidoCorto, &QPushButton::clicked, this, enSlot(this, [this] { revisaRepetido(false); }));
    connect(m_repetidoDominio, &QPushButton::clicked, this, enSlot(this, [this] { revisaRepetido(true); }));
    connect(m_areas, &QPushButton::clicked, this, enSlot(this, [this] { nivelesClick(false); }));
    connect(m_superSupervisores, &QPushButton::clicked, this, enSlot(this, [this] { nivelesClick(true); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        // While hidden the form ignores data changes; showEvent does the same refreshing when it
        // opens.
        if (!isVisible()) {
            return;
        }
        // A null field means the change isn't tied to a single field. Outside editing the stored
        // values are then on display, so they become the new originals for the duplicate checks.
        // Changes to one field, as while typing, leave the originals untouched.
        if (field == nullptr && !editando()) {
            m_cortoOriginal = texto("US_CORTO").trimmed().toUpper();
            m_dominioOriginal = texto("US_DOMAIN").trimmed().toUpper();
            eligeGrupos();
        }
        atrapaError(windowTitle(), [this] {
            importaCorreo(false);
            habilitaAccesos();
            habilitaControles();
        });
    });
    resize(560, 520);
}

// Asked of the data module on each use instead of being kept, because the set behind it can
// differ: esEmpleadoClick tests whether it is cdsUsuariosSupervisorEmp.
ClientDataSet &SistEditEnrolamientoSuper::datos() const
{
    return m_dm.cdsUsuariosSuperEnrolamiento();
}

// A missing field and a null one both give an empty string, so callers needn't check for either.
QString SistEditEnrolamientoSuper::texto(const char *campo) const
{
    const Field *f = datos().findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Missing and null fields give 0, so "no employee" and "no group" look the same as a stored 0.
// Callers test for values above 0.
int SistEditEnrolamientoSuper::entero(const char *campo) const
{
    const Field *f = datos().findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

void SistEditEnrolamientoSuper::conectaDatos()
{
    // The lookup sets are opened before the controls are bound, so that keys can find their
    // descriptions.
    m_dm.cdsEmpresasPortal().conectar();
    m_dm.cdsGrupos().conectar();
    m_dm.cdsGruposSupervisores().conectar();
    VelaLookupDataSet &ds = m_dm.cdsUsuariosSuperEnrolamiento();
    dataSource()->setDataSet(&ds);
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("US_CODIGO"));
    for (VelaDBEdit *e : {m_corto, m_nombre, m_clave, m_dominio, m_correo}) {
        e->setDataSource(dataSource());
        e->setDataField(e->objectName());
    }
    m_clave->setMaxLength(kEnrolamientoMaxClave);
    for (CheckTabla *c : {m_esEmpleado, m_usaQtz, m_aCardo, m_cambia}) {
        c->setDataSource(dataSource());
        c->setDataField(c->objectName());
    }
    m_grupo->setLookupDataset(&m_dm.cdsGruposSupervisores());
    m_grupo->setDataSource(dataSource());
    m_grupo->setDataField(QStringLiteral("GR_CODIGO"));
    m_empleado->setLookupDataset(&m_dm.cdsEmpleadosPortal());
    m_empleado->setDataSource(dataSource());
    m_empleado->setDataField(QStringLiteral("CB_CODIGO"));
    // A positive right from the data module replaces the one set in the constructor. With 0 or
    // less, the form falls back to the right for adding a supervisor.
    const int derecho = m_dm.derechoEnrolamiento();
    setIndexDerechos(derecho > 0 ? derecho : int(DmSistema::kDerechoAgregarSupervisor));
}

void SistEditEnrolamientoSuper::hideEvent(QHideEvent *event)
{
    // Removes the link made in showEvent, so later employee lookups no longer depend on this
    // form's record.
    m_dm.setFuenteEmpleadoPortal(nullptr);
    BaseEdicion::hideEvent(event);
}

void SistEditEnrolamientoSuper::showEvent(QShowEvent *event)
{
    // The employee is looked up in the supervisor user's company, not the users' current row's.
    m_dm.setFuenteEmpleadoPortal(&m_dm.cdsUsuariosSuperEnrolamiento());
    BaseEdicion::showEvent(event);
    atrapaError(windowTitle(), [this] {
        if (m_servicios.preparaNiveles) {
            m_servicios.preparaNiveles(entero("US_CODIGO"));
        }
        // Runs before the title, group and original names are read below, so those reflect
        // whatever it does to the record.
        if (m_dm.usuarioSuperBaja()) {
            m_dm.actualizarBajaUsuarioSupervisor();
        }
        setWindowTitle(insertando() ? QStringLiteral("Agregar supervisor")
                                    : QStringLiteral("Editar supervisor"));
        eligeGrupos();
        // Originals are kept trimmed and in upper case, so " jlopez " is remembered as "JLOPEZ".
        m_cortoOriginal = texto("US_CORTO").trimmed().toUpper();
        m_dominioOriginal = texto("US_DOMAIN").trimmed().toUpper();
        importaCorreo(false);
        habilitaAccesos();
        m_corto->setFocus();
        // Cleared last, after importaCorreo(false) has asked for the e-mail with the flag still as
        // it was set.
        m_dm.setForzarRevisionCorreo(false);
    });
}

// Decides which lookup explains the user's group. With group 0, or while the supervisors' set
// isn't open, the supervisors' groups are used. With group 7, locate searches that set, and if 7
// isn't there the full list of groups takes over.
void SistEditEnrolamientoSuper::eligeGrupos()
{
    // The supervisors' groups are chosen from; a stored user of another group shows its own.
    VelaLookupDataSet &supervisores = m_dm.cdsGruposSupervisores();
    const int grupo = entero("GR_CODIGO");
    const bool deSupervisores = grupo <= 0 || !supervisores.isActive() ||
                                supervisores.locate(QStringLiteral("GR_CODIGO"), OleVariant(grupo));
    VelaLookupDataSet *lookup = deSupervisores ? &supervisores : &m_dm.cdsGrupos();
    // Rebinding is skipped when the lookup is already the right one, since this runs on each
    // showing and whenever another record is displayed.
    if (m_grupo->lookupDataset() != lookup) {
        m_grupo->setLookupDataset(lookup);
        // Bound again, so that the key shows its description from the new lookup.
        m_grupo->setDataSource(nullptr);
        m_grupo->setDataSource(dataSource());
    }
}

// Enables controls from the two check boxes without touching any data: the access box governs
// name, domain, password and group, and the employee box governs the employee key.
void SistEditEnrolamientoSuper::habilitaAccesos()
{
    const bool acceso = m_aCardo->isChecked();
    // The list's type is spelled out because the pointers belong to different widget classes, from
    // which no common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_nombre, m_dominio, m_clave, m_cambia, m_grupo,
                                                       m_repetidoDominio}) {
        w->setEnabled(acceso);
    }
    m_empleado->setEnabled(m_esEmpleado->isChecked());
    m_empleadoLbl->setEnabled(m_esEmpleado->isChecked());
}

void SistEditEnrolamientoSuper::habilitaControles()
{
    BaseEdicion::habilitaControles();
    // Leaves early if the call comes before the constructor has created the button.
    if (m_repetidoCorto == nullptr) {
        return;
    }
    const bool edita = editando();
    // A name made only of spaces counts as empty, so there is nothing to check for duplicates.
    m_repetidoCorto->setEnabled(edita && !m_corto->text().trimmed().isEmpty());
    m_repetidoDominio->setEnabled(edita && m_aCardo->isChecked() && !m_dominio->text().trimmed().isEmpty());
}

// Ticking the box leaves the group null, as not yet chosen, while unticking stores 0. Name, domain
// and password are emptied both ways, so values from the previous state don't linger. Outside
// editing only the enabling changes.
void SistEditEnrolamientoSuper::aCardoClick()
{
    ClientDataSet &ds = datos();
    if (ds.isEditing()) {
        if (m_aCardo->isChecked()) {
            ds.field(QStringLiteral("GR_CODIGO")).clear();
        } else {
            ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(0);
        }
        for (const char *campo : {"US_NOMBRE", "US_DOMAIN", "US_PASSWRD"}) {
            ds.field(QLatin1String(campo)).setAsString(QString());
        }
    }
    habilitaAccesos();
}

void SistEditEnrolamientoSuper::esEmpleadoClick()
{
    ClientDataSet &ds = datos();
    if (ds.isEditing()) {
        if (!m_esEmpleado->isChecked()) {
            // Employee 0 means none, and importaCorreo then disables its button because it needs a
            // number above 0.
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
        } else if (!(&ds == &m_dm.cdsUsuariosSupervisorEmp() && ds.state() == DataSetState::Insert)) {
            const int activo = m_dm.contexto().empleadoActivo ? m_dm.contexto().empleadoActivo() : 0;
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(activo);
        }
    }
    habilitaAccesos();
    importaCorreo(false);
}

// Has two modes. With escribe true it asks the data module to put the employee's e-mail into the
// record, provided it is being edited. With false it only asks whether there is one, and enables
// the button by the answer.
void SistEditEnrolamientoSuper::importaCorreo(bool escribe)
{
    const int empleado = entero("CB_CODIGO");
    if (escribe) {
        if (datos().isEditing()) {
            m_dm.getEmailEmpleadoColabora(datos(), empleado, true);
        }
        return;
    }
    bool hay = false;
    if (editando() && empleado > 0) {
        try {
            hay = m_dm.getEmailEmpleadoColabora(datos(), empleado, false);
        } catch (const std::exception &) {
            hay = false;
        }
    }
    m_importaCorreo->setEnabled(hay);
}

void SistEditEnrolamientoSuper::revisaRepetido(bool dominio)
{
    // Hands over the typed name, its remembered original and the user's number. The fourth
    // argument is true only while an existing record is being changed; it is false for a new one.
    revisaUsuarioRepetido(m_dm.cdsUsuariosLookup(), (dominio ? m_dominio : m_corto)->text(),
                          dominio ? m_dominioOriginal : m_cortoOriginal, editando() && !insertando(),
                          entero("US_CODIGO"), dominio, windowTitle());
}

void SistEditEnrolamientoSuper::nivelesClick(bool deSupervisores)
{
    if (!deSupervisores) {
        m_dm.setPantallaNivelSugerido(DmBaseSistema::kNivelSugeridoSupervisor);
    }
    if (m_servicios.abreNiveles && m_servicios.abreNiveles(deSupervisores)) {
        // Levels are assigned outside this record, so accepting them changes none of its fields
        // here. Putting it in edit state lets the form save, and habilitaControles updates the
        // buttons to match.
        if (!datos().isEditing()) {
            datos().edit();
        }
        habilitaControles();
    }
}

void SistEditEnrolamientoSuper::escribirCambios()
{
    // A missing callback counts as no level assigned, so the save is refused then too. Returning
    // before the base call leaves the record unwritten.
    if (!m_servicios.hayNivelAsignado || !m_servicios.hayNivelAsignado()) {
        dialogoError(windowTitle(),
                     QString::fromUtf8(
                         "Se debe indicar al menos un área a su cargo para poder actualizar el registro."),
                     0);
        return;
    }
    // Runs before the base class writes the record; if it throws, that write doesn't take place.
    if (m_servicios.agregarSupervisor) {
        m_servicios.agregarSupervisor();
    }
    BaseEdicion::escribirCambios();
}

void SistEditEnrolamientoSuper::reject()
{
    BaseEdicion::reject();
    // The base class may leave the form open after a cancel, so the flag is cleared only once the
    // form has really been hidden.
    if (!isVisible()) {
        m_dm.setUsuarioSuperBaja(false);
    }
}

} // namespace cardo
