/*
 * Shows the registered databases in a table screen, edits one entry in a dialog, and changes that
 * entry's location and login in two smaller modal dialogs. They work on the same dataset,
 * cdsSistBaseDatos of DmSistema, and on its current row, so nothing is passed between them but the
 * DmSistema reference. The location and login dialogs put the dataset in edit mode and write its
 * fields directly; the entry's dialog shows the result through its bound controls and then
 * recomputes which controls are enabled. The location dialog has to be loaded with carga before it
 * is run.
 */
#include "sistema/widgets/sist_base_datos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/edita_tabla.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kBaseDatosCaption = "Bases de Datos";
constexpr int kBaseDatosAyuda = 10020220;
constexpr int kTipoCardoPrueba = 4;

// A field that is missing from the dataset and one that is null both give an empty string, so
// callers test a single case. findField is used because its null result can be checked here.
QString sbdTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

void sbdEdita(ClientDataSet &ds)
{
    // The dialogs opened from the entry's dialog may find it already being edited; edit() is then
    // skipped and the changes in progress go on.
    if (!ds.isEditing()) {
        ds.edit();
    }
}

ConfigPantallaTabla configPantallaBaseDatos(DmSistema &dm)
{
    // The source lambda keeps a reference to dm, so the data module has to outlive the screen. It
    // ignores its argument: the same dataset is given whatever text is passed.
    return {.dataSet = "cdsSistBaseDatos",
            .caption = kBaseDatosCaption,
            .ayuda = kBaseDatosAyuda,
            .derecho = DmBaseSistema::kDerechoBasesDatos,
            .columnas = {{"DB_CODIGO", "Código"},
                         {"DB_DESCRIP", "Descripción"},
                         {"DB_DATOS", "Ubicación"},
                         {"DB_TIPO", "Tipo"},
                         {"DB_VERSION", "Versión"},
                         {"DB_EMPLEADOS", "Empleados"},
                         {"DB_SIZE", "Tamaño MB"},
                         {"DB_ESPC", "¿Es Especial?"},
                         {"DB_OK", "¿Conexión?"},
                         {"DB_ERROR", "Error"}},
            .fuente = [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsSistBaseDatos(); },
            .busqueda = BusquedaTabla::Ninguna,
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

} // namespace

// ---- The screen ----

SistBaseDatos::SistBaseDatos(DmSistema &sistema, ServiciosBaseDatos servicios, QWidget *parent)
    : PantallaTabla(configPantallaBaseDatos(sistema), parent)
    , m_servicios(std::move(servicios))
{
    setObjectName(clase());
    creaBotones();
}

void SistBaseDatos::creaBotones()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelHerramientas"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(4, 2, 4, 2);
    // Builds one button and adds it to the row in call order, so the order of the three calls
    // below is the order on screen. Auto-default is turned off so that Enter does not press one of
    // these buttons when the screen sits in a dialog.
    const auto boton = [panel, fila](const char *nombre, const char *texto, const char *hint) {
        auto *b = new QPushButton(QString::fromUtf8(texto), panel);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        b->setAutoDefault(false);
        fila->addWidget(b);
        return b;
    };
    m_importar = boton("btImportar", "Importar XML", "Importar tablas desde archivo XML");
    m_exportar = boton("btExportar", "Exportar XML", "Exportar tablas a archivos XML");
    m_importarCSV = boton("btImportarCSV", "Importar CSV", "Importar tablas desde archivo CSV");
    fila->addStretch(1);
    agregaPanel(panel);
    // Both import buttons go through the same service and differ only in the process constant they
    // pass. The service is tested at click time because calling an empty std::function throws;
    // without it the click does nothing.
    connect(m_importar, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.muestraWizardProceso) {
                    m_servicios.muestraWizardProceso(kProcesoImportarXML);
                }
            }));
    connect(m_importarCSV, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.muestraWizardProceso) {
                    m_servicios.muestraWizardProceso(kProcesoImportarCSV);
                }
            }));
    connect(m_exportar, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.exportarTablas) {
                    m_servicios.exportarTablas();
                }
            }));
}

// The rights are read again on each show, not once in the constructor, so a screen that is kept
// and reopened follows the rights in force at that moment.
void SistBaseDatos::showEvent(QShowEvent *event)
{
    const ServiciosForma &s = ServiciosForma::actuales();
    m_importar->setEnabled(s.derecho(DmBaseSistema::kDerechoBasesDatos, kBitImportarXML));
    m_exportar->setEnabled(s.derecho(DmBaseSistema::kDerechoBasesDatos, kBitExportarXML));
    m_importarCSV->setEnabled(s.derecho(DmBaseSistema::kDerechoBasesDatos, kBitImportarCSV));
    PantallaTabla::showEvent(event);
}

// ---- The entry's dialog ----

EditSistBaseDatos::EditSistBaseDatos(DmSistema &sistema, QWidget *parent)
    : BaseEdicion(parent)
    , m_sistema(sistema)
{
    setObjectName(clase());
    setWindowTitle(QString::fromLatin1(kBaseDatosCaption));
    setIndexDerechos(DmBaseSistema::kDerechoBasesDatos);
    setContextoAyuda(this, kBaseDatosAyuda);
    for (QAction *a : {barra()->imprimir(), barra()->imprimirForma(), barra()->exportar(), barra()->cortar(),
                       barra()->copiar(), barra()->pegar(), barra()->deshacer()}) {
        a->setVisible(false);
    }
    auto *forma = new QFormLayout(areaEdicion());
    // The object name doubles as the field name: conectaDatos binds these edits with
    // setDataField(objectName()). Renaming one of them here changes the column it reads and
    // writes.
    const auto edit = [this](const char *campo) {
        auto *e = new VelaDBEdit(areaEdicion());
        e->setObjectName(QLatin1String(campo));
        return e;
    };
    const auto conBoton = [](QWidget *control, QPushButton *boton) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(control, 1);
        fila->addWidget(boton);
        return fila;
    };
    const auto boton = [this](const char *nombre, const char *hint) {
        auto *b = new QPushButton(QStringLiteral("..."), areaEdicion());
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedWidth(32);
        b->setAutoDefault(false);
        return b;
    };
    m_codigo = edit("DB_CODIGO");
    m_codigo->setValidator(creaValidadorMayusculas(m_codigo));
    m_codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    m_codigo->setMaximumWidth(120);
    forma->addRow(QString::fromUtf8("&Código:"), m_codigo);
    m_descripcion = edit("DB_DESCRIP");
    forma->addRow(QString::fromUtf8("Descripción de BD:"), m_descripcion);
    m_usuario = edit("DB_USRNAME");
    // Read-only because this value changes through its button's dialog, which also sets the
    // default flag and the password along with it. The location below follows the same pattern,
    // since its text joins two parts.
    m_usuario->setReadOnlyBound(true);
    m_cambiarUsuario = boton("btCambiarUsuario", "Modificar Usuario");
    forma->addRow(QStringLiteral("Usuario:"), conBoton(m_usuario, m_cambiarUsuario));
    m_ubicacion = edit("DB_DATOS");
    m_ubicacion->setReadOnlyBound(true);
    m_cambiarUbicacion = boton("btCambiarUbicacion", "Modificar Ubicación");
    forma->addRow(QString::fromUtf8("Ubicación:"), conBoton(m_ubicacion, m_cambiarUbicacion));
    m_tipo = new VelaDBKeyCombo(areaEdicion());
    m_tipo->setObjectName(QStringLiteral("DB_TIPO"));
    m_tipo->setListaFija(ListasFijas::lfTipoCompanyName);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    m_especial = new CheckTabla(QString(), areaEdicion());
    m_especial->setObjectName(QStringLiteral("chbEspecial"));
    forma->addRow(QStringLiteral("Programación Especial:"), m_especial);
    setFirstControl(m_codigo);

    // Runs one of the two dialogs and then refreshes the controls, even when the dialog was
    // cancelled; the returned bool is not used. The slots below capture this lambda by value,
    // because it is a local that ends with the constructor.
    const auto trasDialogo = [this](bool (*abre)(DmSistema &, QWidget *)) {
        abre(m_sistema, this);
        habilitaControles();
    };
    connect(m_cambiarUbicacion, &QPushButton::clicked, this,
            enSlot(this, [trasDialogo] { trasDialogo(&modificaUbicacionBD); }));
    connect(m_cambiarUsuario, &QPushButton::clicked, this,
            enSlot(this, [trasDialogo] { trasDialogo(&modificaUsuarioBD); }));
    // A null field stands for a change wider than one field, such as moving to another row;
    // changes to a single field are ignored. While the dialog is hidden nothing is done, because
    // showEvent computes the state when it appears.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        if (field == nullptr && isVisible()) {
            habilitaTipo();
        }
    });
    resize(470, 300);
}

void EditSistBaseDatos::conectaDatos()
{
    // The dataset is connected before the data source receives it, so the controls bind to a
    // dataset that is already set up.
    VelaLookupDataSet &bases = m_sistema.cdsSistBaseDatos();
    bases.conectar();
    dataSource()->setDataSet(&bases);
    for (VelaDBEdit *e : {m_codigo, m_descripcion, m_usuario, m_ubicacion}) {
        e->setDataSource(dataSource());
        e->setDataField(e->objectName());
    }
    m_tipo->setDataSource(dataSource());
    m_tipo->setDataField(QStringLiteral("DB_TIPO"));
    m_especial->setDataSource(dataSource());
    m_especial->setDataField(QStringLiteral("DB_ESPC"));
}

void EditSistBaseDatos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    habilitaTipo();
}

// A test database stays one; any other entry may change its type, a new one always.
void EditSistBaseDatos::habilitaTipo()
{
    VelaLookupDataSet &bases = m_sistema.cdsSistBaseDatos();
    if (!bases.isActive()) {
        return;
    }
    // Only Insert and Browse decide. In Edit the combo keeps the state that Browse gave it, so
    // picking the test type during an edit does not lock the combo before the user can change his
    // mind.
    if (bases.state() == DataSetState::Insert) {
        m_tipo->setEnabled(true);
    } else if (bases.state() == DataSetState::Browse) {
        const Field *tipo = bases.findField(QStringLiteral("DB_TIPO"));
        // With DB_TIPO 4 the combo is disabled; with 3, with a null or without the field it stays
        // enabled.
        m_tipo->setEnabled(tipo == nullptr || tipo->isNull() || tipo->asInteger() != kTipoCardoPrueba);
    }
}

void EditSistBaseDatos::hideEvent(QHideEvent *event)
{
    BaseEdicion::hideEvent(event);
    if (m_sistema.actualizarBD()) {
        // The flag is cleared before the refresh, so a refresh that fails is not tried again at
        // the next hide. atrapaError keeps the error from leaving the event handler, which Qt does
        // not support.
        m_sistema.setActualizarBD(false);
        atrapaError(windowTitle(), [this] { m_sistema.cdsSistBaseDatos().refrescar(); });
    }
}

// ---- The location ----

EditUbicaBaseDatos::EditUbicaBaseDatos(DmSistema &sistema, QWidget *parent)
    : VelaDlgModal(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("EditUbicaBaseDatos"));
    setWindowTitle(QString::fromUtf8("Ubicación de Base de Datos"));
    setContextoAyuda(this, kBaseDatosAyuda);
    auto *forma = new QFormLayout(areaCliente());
    m_servidor = new QLineEdit(areaCliente());
    m_servidor->setObjectName(QStringLiteral("edServidor"));
    // The filter lets this dialog see when the server box loses focus, which is what reloads the
    // database list.
    m_servidor->installEventFilter(this);
    forma->addRow(QStringLiteral("Servidor:"), m_servidor);
    m_bases = new QComboBox(areaCliente());
    m_bases->setObjectName(QStringLiteral("cbBasesDatos"));
    m_bases->setMinimumWidth(260);
    forma->addRow(QStringLiteral("Base de Datos:"), m_bases);
    // Any change of index enables OK, including a change to no selection, so accept still has to
    // test for an empty choice.
    connect(m_bases, &QComboBox::currentIndexChanged, this, [this] { ok()->setEnabled(true); });
    resize(400, 150);
}

// Fills the list with the databases of one server. The list is cleared before the query, so if the
// query throws, the names of the previous server do not remain. The wait cursor lasts until the
// method ends, by either way out.
void EditUbicaBaseDatos::llenaBases(const QString &servidor)
{
    const CursorEspera espera;
    m_bases->clear();
    m_sistema.getBasesDatos(servidor.trimmed(), QString(), QString());
    VelaClientDataSet &bases = m_sistema.cdsBasesDatos();
    for (bases.first(); !bases.eof(); bases.next()) {
        m_bases->addItem(bases.field(QStringLiteral("NAME")).asString());
    }
}

// Splits DB_DATOS at its first dot: "SRV1.Nomina" gives server SRV1 and database Nomina, and
// "SRV1.a.b" gives database a.b. A new entry, or one with a blank location, starts from
// getServer(). Throws when the stored database is not in the server's list, and
// modificaUbicacionBD then doesn't open the dialog.
void EditUbicaBaseDatos::carga()
{
    VelaLookupDataSet &entradas = m_sistema.cdsSistBaseDatos();
    const QString datos = sbdTexto(entradas, "DB_DATOS");
    const QString servidor = entradas.state() == DataSetState::Insert || datos.trimmed().isEmpty()
                                 ? m_sistema.getServer()
                                 : datos.section(u'.', 0, 0);
    // setText also resets the edit's modified flag, so leaving the box without typing does not
    // query the server again.
    m_servidor->setText(servidor);
    llenaBases(servidor);
    const QString base = datos.contains(u'.') ? datos.section(u'.', 1).trimmed() : QString();
    // A QComboBox selects its first item by itself when an empty list is filled. Removing that
    // selection keeps an entry with no database from appearing to have one.
    m_bases->setCurrentIndex(-1);
    if (base.isEmpty()) {
        return;
    }
    for (int i = 0; i < m_bases->count(); ++i) {
        // Both sides are trimmed, but the comparison is case-sensitive: "nomina" does not match
        // "Nomina".
        if (m_bases->itemText(i).trimmed() == base) {
            m_bases->setCurrentIndex(i);
            return;
        }
    }
    throw Error(QString::fromUtf8("No se ha encontrado la Base de Datos '%1' en el servidor.").arg(base));
}

// Reacts to a server the user has changed. A blank one empties the list, warns and takes the focus
// back; any other reloads the list and selects its first database, as the earlier choice belonged
// to the other server.
void EditUbicaBaseDatos::servidorSalida()
{
    if (m_servidor->text().trimmed().isEmpty()) {
        m_bases->clear();
        dialogoAdvertencia(QStringLiteral("Advertencia"),
                           QString::fromUtf8("Campo Servidor No Puede Estar Vacío"), 0, MsgDlgBtn::mbOK);
        m_servidor->setFocus();
        return;
    }
    atrapaError(windowTitle(), [this] {
        llenaBases(m_servidor->text());
        if (m_bases->count() > 0) {
            m_bases->setCurrentIndex(0);
        }
    });
}

bool EditUbicaBaseDatos::eventFilter(QObject *watched, QEvent *event)
{
    // isModified is true only after typing, so just passing through the box costs no query. The
    // flag is cleared before the call because servidorSalida may open a message and move the
    // focus, which could bring another FocusOut here.
    if (watched == m_servidor && event->type() == QEvent::FocusOut && m_servidor->isModified()) {
        m_servidor->setModified(false);
        servidorSalida();
    }
    return VelaDlgModal::eventFilter(watched, event);
}

// Joins the two parts in the form that carga splits: server " SRV1 " and database "Nomina" are
// stored as "SRV1.Nomina". The value is only set in the dataset; this method does not post it.
void EditUbicaBaseDatos::accept()
{
    const QString base = m_bases->currentText().trimmed();
    if (base.isEmpty()) {
        dialogoAdvertencia(QStringLiteral("Advertencia"),
                           QString::fromUtf8("Campo Base de Datos no puede quedar vacío"), 0,
                           MsgDlgBtn::mbOK);
        m_bases->setFocus();
        return;
    }
    VelaLookupDataSet &entradas = m_sistema.cdsSistBaseDatos();
    // Edit mode starts only after the check above, so a refused accept leaves the entry as it was.
    sbdEdita(entradas);
    entradas.field(QStringLiteral("DB_DATOS")).setAsString(m_servidor->text().trimmed() + u'.' + base);
    VelaDlgModal::accept();
}

// The dialog runs only if carga succeeds; otherwise atrapaError has dealt with the error and
// nothing opens. The result is true in every case, so it does not tell whether the location
// changed; the dataset does.
bool modificaUbicacionBD(DmSistema &sistema, QWidget *parent)
{
    EditUbicaBaseDatos dialogo(sistema, parent);
    if (atrapaError(dialogo.windowTitle(), [&dialogo] { dialogo.carga(); })) {
        dialogo.basesDatos()->setFocus();
        ejecutaModal(dialogo);
    }
    return true;
}

// ---- The login ----

EditUsuarioBaseDatos::EditUsuarioBaseDatos(DmSistema &sistema, QWidget *parent)
    : VelaDlgModal(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("EditUsuarioBaseDatos"));
    setWindowTitle(QStringLiteral("Usuario de MSSQL"));
    setContextoAyuda(this, kBaseDatosAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    m_default = new QRadioButton(QString::fromUtf8("Usuario y clave default (Configuración del Sistema)"),
                                 areaCliente());
    m_default->setObjectName(QStringLiteral("rbDefault"));
    m_otro = new QRadioButton(QStringLiteral("Utilizar otro usuario y clave de acceso:"), areaCliente());
    m_otro->setObjectName(QStringLiteral("rbOtro"));
    vertical->addWidget(m_default);
    vertical->addWidget(m_otro);
    auto *forma = new QFormLayout;
    forma->setContentsMargins(24, 0, 0, 0);
    // The clave flag selects the masked echo mode, used by the password and its confirmation. The
    // three boxes take at most 30 characters.
    const auto edit = [this](const char *nombre, bool clave) {
        auto *e = new QLineEdit(areaCliente());
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(30);
        if (clave) {
            e->setEchoMode(QLineEdit::Password);
        }
        return e;
    };
    m_usuario = edit("edUsuario", false);
    m_clave = edit("edPassword", true);
    m_confirmacion = edit("edConfirmacion", true);
    forma->addRow(QStringLiteral("Usuario:"), m_usuario);
    forma->addRow(QStringLiteral("Clave:"), m_clave);
    forma->addRow(QString::fromUtf8("Confirmación:"), m_confirmacion);
    vertical->addLayout(forma);
    m_default->setChecked(true);
    // Listening to one radio button is enough: both share a parent, so Qt keeps them exclusive and
    // m_default toggles whenever m_otro does. The connection comes after setChecked, so that first
    // change is not heard and habilita is called by hand below.
    connect(m_default, &QRadioButton::toggled, this, [this] { habilita(); });
    habilita();
    m_default->setFocus();
    resize(420, 210);
}

void EditUsuarioBaseDatos::habilita()
{
    for (QLineEdit *e : {m_usuario, m_clave, m_confirmacion}) {
        e->setEnabled(m_otro->isChecked());
    }
}

// Writes the login chosen to the current entry: DB_USRDFLT "S" with the system's user name, or "N"
// with the user and password typed here. The checks come before sbdEdita, so a refused login
// changes no field and the dialog stays open.
void EditUsuarioBaseDatos::accept()
{
    VelaLookupDataSet &entradas = m_sistema.cdsSistBaseDatos();
    if (m_default->isChecked()) {
        // Read before edit mode starts, so an error while getting the name leaves the entry
        // untouched.
        const QString usuario = m_sistema.getSQLUserName();
        sbdEdita(entradas);
        entradas.field(QStringLiteral("DB_USRDFLT")).setAsString(QStringLiteral("S"));
        entradas.field(QStringLiteral("DB_USRNAME")).setAsString(usuario);
        // Emptied so that a password from an earlier login of its own does not stay in an entry
        // that now uses the default one.
        entradas.field(QStringLiteral("DB_PASSWRD")).setAsString(QString());
        VelaDlgModal::accept();
        return;
    }
    if (m_usuario->text().trimmed().isEmpty()) {
        dialogoError(QString::fromUtf8("¡ Error en Usuario !"),
                     QStringLiteral("Campo Usuario no puede quedar vacío"), 0);
        m_usuario->setFocus();
        return;
    }
    // Compared exactly as typed, with case and spaces counting, because the masked boxes give the
    // user no other way to notice a slip.
    if (m_clave->text() != m_confirmacion->text()) {
        dialogoError(QString::fromUtf8("¡ Error en Clave !"),
                     QStringLiteral("Por favor, confirme su clave correctamente"), 0);
        m_confirmacion->setFocus();
        return;
    }
    sbdEdita(entradas);
    entradas.field(QStringLiteral("DB_USRDFLT")).setAsString(QStringLiteral("N"));
    entradas.field(QStringLiteral("DB_USRNAME")).setAsString(m_usuario->text());
    entradas.field(QStringLiteral("DB_PASSWRD")).setAsString(m_clave->text());
    VelaDlgModal::accept();
}

// Returns true on cancel as well. It shares its signature with modificaUbicacionBD so that the
// entry's dialog can run either one through the same function pointer.
bool modificaUsuarioBD(DmSistema &sistema, QWidget *parent)
{
    EditUsuarioBaseDatos dialogo(sistema, parent);
    ejecutaModal(dialogo);
    return true;
}

} // namespace cardo
