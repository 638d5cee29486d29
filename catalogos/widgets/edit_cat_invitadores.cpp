/*
 * Edits an inviter together with the card, biometric identity and fingerprints that go with it.
 * The services for fingerprints, employees and enrolment arrive in a context kept in the data
 * module, which instalaEdicionInvitadores fills and the dialog reads when it needs it. The
 * record's notices feed datosCambiaron, which refreshes the card box, the fingerprint count and
 * the buttons, and clears the identity when the employee changes. Without a biometric service the
 * dialog still works, with that part disabled. User rights are asked for when the dialog is shown
 * and again when a button acts.
 */
#include "catalogos/widgets/edit_cat_invitadores.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/biometricos_invitadores.h"
#include "catalogos/invitadores.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kInvitadoresCaption = QStringLiteral("Invitadores");
const QString kInvitadoresNoImplementada = QString::fromUtf8("Esta opción no ha sido implementada");
const QString kInvitadoresTituloHuellas = QString::fromUtf8("Eliminación de Huellas");
const QString kInvitadoresConfirmaHuellas =
    QString::fromUtf8("Se eliminarán todas las huellas del invitador.\r\n¿Desea continuar?");
constexpr int kInvitadoresAyuda = 60662;

// Kept by the data module under this type, so the installer and the dialogs of the same module
// share one context without knowing each other.
struct EdicionInvitadoresEstado
{
    ContextoInvitadores contexto;
};

// Carries out the biometric operations through the server API and the inviters' own module. It
// holds the data module by reference, here and inside the group loader, so it must not outlive
// that module.
class BiometricoInvitadorServidor final : public BiometricoInvitador
{
public:
    BiometricoInvitadorServidor(DmCatalogos &dm, QString carpeta)
        : m_dm(dm)
        , m_carpeta(std::move(carpeta))
    {
        m_grupos.setLookupName(QStringLiteral("Lista de Grupos"));
        m_grupos.setLookupKeyField(QStringLiteral("GP_CODIGO"));
        m_grupos.setLookupDescriptionField(QStringLiteral("GP_DESCRIP"));
        // The company code is read when the list is loaded, not when this object is built, so a
        // load uses the company in force at that time. The index goes on after the data it sorts.
        m_grupos.alAdquirirDatos = [&dm](VelaClientDataSet &ds) {
            ds.setData(APIClienteSistema::getSingleton()
                           .consultaListaGrupos(OleVariant(codigoEmpresaInvitadores(dm)))
                           .toByteArray());
            ds.setIndexFieldNames(QStringLiteral("GP_CODIGO"));
        };
    }

    VelaLookupDataSet *gruposTerminales() override { return &m_grupos; }
    int obtenMaxIdBio() override { return biometricosInvitadores(m_dm).obtenIdBioMaximo(); }
    int cantidadHuellas(int empleado, int idBio, int invitador) override
    {
        return APIClienteSistema::getSingleton().cantidadHuellaRegistrada(m_dm.empresa(), empleado, idBio,
                                                                          invitador);
    }
    void eliminaHuellas(int invitador) override { biometricosInvitadores(m_dm).eliminaHuellas(invitador); }
    QString carpetaTemporal() override { return m_carpeta; }
    // Without a folder there is no file name either. borraHuellas takes the empty name as nothing
    // to delete; otherwise it would build the path "/temp.tem".
    QString archivoTemporal() override
    {
        return m_carpeta.isEmpty() ? QString() : QStringLiteral("temp.tem");
    }

private:
    DmCatalogos &m_dm;
    QString m_carpeta;
    VelaLookupDataSet m_grupos;
};

} // namespace

std::shared_ptr<BiometricoInvitador> biometricoInvitadorDelServidor(DmCatalogos &dm, QString carpetaTemporal)
{
    return std::make_shared<BiometricoInvitadorServidor>(dm, std::move(carpetaTemporal));
}

// Replaces the whole context. An open dialog sees the new services on its next use, but the
// lookups keep the data sets they were given in conectaDatos.
void instalaEdicionInvitadores(DmCatalogos &dm, ContextoInvitadores contexto)
{
    dm.estado<EdicionInvitadoresEstado>().contexto = std::move(contexto);
}

// Brings a card number to one form by trimming blanks and leading zeros: " 00123 " gives "123".
// Empty text stays empty, which is how a card is removed.
QString EditCatInvitadores::numeroTarjeta(const QString &texto)
{
    const QString limpio = texto.trimmed();
    int i = 0;
    while (i < limpio.size() && limpio.at(i) == QLatin1Char('0')) {
        ++i;
    }
    // The loop ran to the end, so the text was made of zeros alone. "000" becomes "0" and not an
    // empty text, which would mean no card.
    if (i == limpio.size() && !limpio.isEmpty()) {
        return QStringLiteral("0");
    }
    return limpio.mid(i);
}

EditCatInvitadores::EditCatInvitadores(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatInvitadores"));
    setWindowTitle(kInvitadoresCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kInvitadoresAyuda);
    // Works with the label's parent taken from the control, so it serves the plain area and the
    // group boxes alike. It returns the label because the caller keeps the group's one, to disable
    // it along with its field.
    const auto agrega = [this](QFormLayout *forma, const char *campo, const QString &etiqueta,
                               QWidget *control) {
        control->setObjectName(QString::fromLatin1(campo));
        auto *texto = new QLabel(etiqueta, control->parentWidget());
        texto->setBuddy(control);
        forma->addRow(texto, control);
        m_controles.agrega(control);
        return texto;
    };
    auto *caja = new QVBoxLayout(areaEdicion());
    auto *encabezado = new QFormLayout;
    auto *codigo = new VelaDBNumero(areaEdicion());
    codigo->setMascaraNumerica(MascaraNumerica::mnDigitos3);
    codigo->setMaximumWidth(90);
    agrega(encabezado, "IV_CODIGO", QStringLiteral("Número:"), codigo);
    agrega(encabezado, "IV_NOMBRE", QStringLiteral("Nombre:"), new VelaDBEdit(areaEdicion()));
    agrega(encabezado, "IV_ACTIVO", QStringLiteral("Activo:"), new CheckTabla(QString(), areaEdicion()));
    caja->addLayout(encabezado);

    auto *identificacion = new QGroupBox(QStringLiteral(" Identificación "), areaEdicion());
    auto *formaId = new QFormLayout(identificacion);
    auto *empleado = new VelaDBKeyLookup(identificacion);
    empleado->setFiltro(QStringLiteral("CB_ACTIVO='S'"));
    agrega(formaId, "CB_CODIGO", QStringLiteral("# de Empleado:"), empleado);
    caja->addWidget(identificacion);

    auto *medios = new QHBoxLayout;
    auto *proximidad = new QGroupBox(QStringLiteral(" Proximidad "), areaEdicion());
    auto *formaProx = new QFormLayout(proximidad);
    // An ordinary edit that isn't in m_controles: datosCambiaron fills it from the record and
    // salioTarjeta writes it back when the focus leaves, after normalising the number.
    m_tarjeta = new QLineEdit(proximidad);
    m_tarjeta->setObjectName(QStringLiteral("IV_ID_NUM"));
    m_tarjeta->installEventFilter(this);
    formaProx->addRow(QStringLiteral("Número tarjeta:"), m_tarjeta);
    medios->addWidget(proximidad);

    auto *bio = new QGroupBox(QString::fromUtf8(" Biométrico "), areaEdicion());
    bio->setObjectName(QStringLiteral("Biometrico"));
    auto *formaBio = new QFormLayout(bio);
    m_etiquetaGrupo =
        agrega(formaBio, "IV_ID_GPO", QStringLiteral("Grupo de terminales:"), new VelaDBKeyLookup(bio));
    auto *lineaId = new QWidget(bio);
    auto *cajaId = new QHBoxLayout(lineaId);
    cajaId->setContentsMargins(0, 0, 0, 0);
    auto *id = new VelaDBNumero(lineaId);
    id->setObjectName(QStringLiteral("IV_ID_BIO"));
    id->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    // The identifier can't be typed. It changes through the two buttons beside it or when another
    // employee is chosen, which keeps it in step with the group field.
    id->setReadOnlyBound(true);
    m_controles.agrega(id);
    m_asignar = new QPushButton(QStringLiteral("+"), lineaId);
    m_asignar->setObjectName(QStringLiteral("AsignarIdBio"));
    m_asignar->setToolTip(QString::fromUtf8("Asignar identificador biométrico"));
    m_limpiar = new QPushButton(QStringLiteral("-"), lineaId);
    m_limpiar->setObjectName(QStringLiteral("BorrarIdBio"));
    m_limpiar->setToolTip(QString::fromUtf8("Borrar identificador biométrico"));
    cajaId->addWidget(id, 1);
    cajaId->addWidget(m_asignar);
    cajaId->addWidget(m_limpiar);
    m_etiquetaId = new QLabel(QString::fromUtf8("Identificador biométrico:"), bio);
    formaBio->addRow(m_etiquetaId, lineaId);
    m_cantidad = new QLabel(QStringLiteral("0"), bio);
    m_cantidad->setObjectName(QStringLiteral("CantidadHuellas"));
    m_etiquetaCantidad = new QLabel(QStringLiteral("Cantidad de huellas:"), bio);
    formaBio->addRow(m_etiquetaCantidad, m_cantidad);
    auto *lineaHuellas = new QHBoxLayout;
    m_enrolar = new QPushButton(QStringLiteral("Enrolar"), bio);
    m_enrolar->setObjectName(QStringLiteral("Enrolar"));
    m_borrarHuellas = new QPushButton(QStringLiteral("Borrar"), bio);
    m_borrarHuellas->setObjectName(QStringLiteral("BorrarHuellas"));
    m_borrarHuellas->setToolTip(QStringLiteral("Borrar Huellas"));
    m_enrolar->setToolTip(QStringLiteral("Enrolar huella digital"));
    // Without autoDefault, Enter in a field doesn't press one of these buttons. They start
    // disabled until showEvent and registroBiometrico know the rights and the record.
    for (QPushButton *b : {m_asignar, m_limpiar, m_enrolar, m_borrarHuellas}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
    }
    lineaHuellas->addWidget(m_enrolar);
    lineaHuellas->addWidget(m_borrarHuellas);
    lineaHuellas->addStretch(1);
    formaBio->addRow(lineaHuellas);
    medios->addWidget(bio, 1);
    caja->addLayout(medios);

    auto *abajo = new QHBoxLayout;
    auto *topes = new QGroupBox(QStringLiteral(" Tope diario "), areaEdicion());
    auto *rejilla = new QGridLayout(topes);
    static const char *const kTopes[] = {"IV_TOPE_1", "IV_TOPE_2", "IV_TOPE_3", "IV_TOPE_4", "IV_TOPE_5",
                                         "IV_TOPE_6", "IV_TOPE_7", "IV_TOPE_8", "IV_TOPE_9"};
    for (int i = 0; i < 9; ++i) {
        auto *tope = new VelaDBNumero(topes);
        tope->setObjectName(QString::fromLatin1(kTopes[i]));
        tope->setMascaraNumerica(MascaraNumerica::mnEmpleado);
        m_controles.agrega(tope);
        // Fills five rows and then goes on in a second pair of columns. For i = 7 the label is
        // "Tipo 8:", the row is 7 % 5 = 2, the label's column is 2 and the number's is 3.
        rejilla->addWidget(new QLabel(QStringLiteral("Tipo %1:").arg(i + 1), topes), i % 5, (i / 5) * 2);
        rejilla->addWidget(tope, i % 5, (i / 5) * 2 + 1);
    }
    abajo->addWidget(topes, 1);
    auto *vigencia = new QGroupBox(QStringLiteral(" Vigencia "), areaEdicion());
    auto *formaVig = new QFormLayout(vigencia);
    agrega(formaVig, "IV_FEC_INI", QStringLiteral("Fecha Inicial:"), new VelaDBFecha(vigencia));
    agrega(formaVig, "IV_FEC_FIN", QStringLiteral("Fecha Final:"), new VelaDBFecha(vigencia));
    abajo->addWidget(vigencia, 1);
    caja->addLayout(abajo);
    setFirstControl(codigo);

    connect(m_asignar, &QPushButton::clicked, this, enSlot(this, [this] { asignaIdentificador(); }));
    connect(m_limpiar, &QPushButton::clicked, this, enSlot(this, [this] { limpiaIdentificador(); }));
    connect(m_borrarHuellas, &QPushButton::clicked, this, enSlot(this, [this] { borraHuellas(); }));
    connect(m_enrolar, &QPushButton::clicked, this, enSlot(this, [this] { enrolaHuellas(); }));
    connect(dataSource(), &DataSource::dataChanged, this,
            [this](const Field *campo) { datosCambiaron(campo); });
    // Going from edit to browse may change no field, yet enrolling and deleting depend on that
    // state, so the buttons also follow the state notice.
    connect(dataSource(), &DataSource::stateChanged, this, [this] { registroBiometrico(); });
    resize(620, 520);
}

// May be null when no service was installed, so callers test it. The context keeps ownership; the
// pointer is for immediate use and not for storing.
BiometricoInvitador *EditCatInvitadores::biometrico() const
{
    return m_dm.estado<EdicionInvitadoresEstado>().contexto.biometrico.get();
}

bool EditCatInvitadores::derecho(int bit) const
{
    return ServiciosForma::actuales().derecho(kDerecho, bit);
}

// Employees are optional, and without them the lookup is left untouched. The group lookup is given
// its data set even when that is null, which drops a list from an earlier service. Both lists are
// ready before the record is bound.
void EditCatInvitadores::conectaDatos()
{
    const ContextoInvitadores &c = m_dm.estado<EdicionInvitadoresEstado>().contexto;
    if (VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr) {
        empleados->conectar();
        qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("CB_CODIGO")))->setLookupDataset(empleados);
    }
    VelaLookupDataSet *grupos = biometrico() != nullptr ? biometrico()->gruposTerminales() : nullptr;
    if (grupos != nullptr) {
        grupos->conectar();
    }
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("IV_ID_GPO")))->setLookupDataset(grupos);
    VelaLookupDataSet &invitadores = m_dm.cdsInvitadores();
    invitadores.conectar();
    dataSource()->setDataSet(&invitadores);
    m_controles.enlaza(dataSource());
}

void EditCatInvitadores::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    const bool hay = biometrico() != nullptr;
    const bool bio = hay && derecho(kBitBiometrico);
    // These depend on the service and the user's right alone. Enrol and delete are left out,
    // because they also need a suitable record and registroBiometrico decides on them.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_etiquetaId, control(QStringLiteral("IV_ID_BIO")), m_etiquetaGrupo,
             control(QStringLiteral("IV_ID_GPO")), m_asignar, m_limpiar, m_etiquetaCantidad, m_cantidad}) {
        w->setEnabled(bio);
    }
    const QString hint = hay ? QString() : kInvitadoresNoImplementada;
    // With a service present each button keeps the hint it already has; without one, the hint
    // explains why the button is disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{m_asignar, m_limpiar, m_borrarHuellas}) {
        w->setToolTip(hay ? w->toolTip() : hint);
    }
    const bool enrola = hay && m_dm.estado<EdicionInvitadoresEstado>().contexto.enrola;
    m_enrolar->setToolTip(enrola ? QStringLiteral("Enrolar huella digital") : kInvitadoresNoImplementada);
    // Acts as a whole-record notice, so card box, count and buttons are right from the first
    // moment. It comes last, after the controls have been enabled or disabled by right.
    datosCambiaron(nullptr);
}

void EditCatInvitadores::cuentaHuellas()
{
    BiometricoInvitador *b = biometrico();
    const ClientDataSet *ds = dataSetEdicion();
    // With no service, no active data set or no record there is nothing to ask for, so 0 is shown
    // without calling the server.
    if (b == nullptr || ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        m_cantidad->setText(QStringLiteral("0"));
        return;
    }
    const int invitador = ds->field(QStringLiteral("IV_CODIGO")).asInteger();
    // An inviter without a number yet (its code being typed) has nothing stored.
    if (invitador <= 0) {
        m_cantidad->setText(QStringLiteral("0"));
        return;
    }
    const int cantidad = b->cantidadHuellas(ds->field(QStringLiteral("CB_CODIGO")).asInteger(),
                                            ds->field(QStringLiteral("IV_ID_BIO")).asInteger(), invitador);
    m_cantidad->setText(QString::number(cantidad));
}

// Sets the two fingerprint buttons. They need a record at rest with an identifier other than 0 and
// a group that isn't blank: identifier 12 with a group of spaces leaves both off. Each one then
// needs its own right, and enrolling also needs the installed function.
void EditCatInvitadores::registroBiometrico()
{
    const ClientDataSet *ds = dataSetEdicion();
    const bool registro = biometrico() != nullptr && ds != nullptr && ds->isActive() && !ds->isEmpty() &&
                          ds->state() == DataSetState::Browse &&
                          ds->field(QStringLiteral("IV_ID_BIO")).asInteger() != 0 &&
                          !ds->field(QStringLiteral("IV_ID_GPO")).asString().trimmed().isEmpty();
    m_enrolar->setEnabled(registro && derecho(kBitEnrolar) &&
                          bool(m_dm.estado<EdicionInvitadoresEstado>().contexto.enrola));
    m_borrarHuellas->setEnabled(registro && derecho(kBitBorrarHuellas));
}

// Keeps the screen in step with the record. m_codigo and m_empleado hold the values last seen, so
// that a real change can be told from a repeated notice.
void EditCatInvitadores::datosCambiaron(const Field *campo)
{
    const ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const bool vacio = ds->isEmpty();
    const int empleado = vacio ? 0 : ds->field(QStringLiteral("CB_CODIGO")).asInteger();
    const int codigo = vacio ? 0 : ds->field(QStringLiteral("IV_CODIGO")).asInteger();
    if (campo == nullptr) {
        // While the user is typing in the box its text is ahead of the record, and refreshing it
        // would wipe out what was typed.
        if (!m_tarjeta->hasFocus()) {
            m_tarjeta->setText(vacio ? QString() : ds->field(QStringLiteral("IV_ID_NUM")).asString());
        }
        // Counting may mean a call to the server, so it isn't repeated on record notices during an
        // edit of the same inviter. Moving from inviter 7 to 8, or returning to browse, does count
        // again.
        if (ds->state() == DataSetState::Browse || codigo != m_codigo) {
            atrapaError(windowTitle(), [this] { cuentaHuellas(); });
        }
        // Taking the employee as seen here means that moving to another inviter isn't mistaken for
        // a change of employee, which would erase that inviter's identity.
        m_empleado = empleado;
        m_codigo = codigo;
    } else if (campo->fieldName() == QLatin1String("IV_CODIGO") && codigo != m_codigo) {
        m_codigo = codigo;
        atrapaError(windowTitle(), [this] { cuentaHuellas(); });
    } else if (campo->fieldName() == QLatin1String("CB_CODIGO") && empleado != m_empleado) {
        // Stored before quitaIdentidad touches the fields, so the notices raised by that call find
        // the employee already up to date. The identity belonged to the previous employee; the
        // test below avoids rewriting one that is already empty.
        m_empleado = empleado;
        if (ds->field(QStringLiteral("IV_ID_BIO")).asInteger() != 0 ||
            !ds->field(QStringLiteral("IV_ID_GPO")).asString().isEmpty()) {
            quitaIdentidad();
        }
    }
    registroBiometrico();
}

void EditCatInvitadores::asignaIdentificador()
{
    BiometricoInvitador *b = biometrico();
    ClientDataSet *ds = dataSetEdicion();
    if (b == nullptr || ds == nullptr || !ds->isActive() || !derecho(kBitBiometrico)) {
        return;
    }
    // Asked for before the record enters edit mode, so if the request throws, the record is left
    // as it was.
    const int id = b->obtenMaxIdBio();
    if (!ds->isEditing()) {
        ds->edit();
    }
    ds->field(QStringLiteral("IV_ID_BIO")).setAsInteger(id);
    // A group makes sense with an identifier, so the field opens when the number isn't 0;
    // quitaIdentidad closes it again.
    control(QStringLiteral("IV_ID_GPO"))->setEnabled(id != 0);
}

void EditCatInvitadores::limpiaIdentificador()
{
    // The right is checked here and not in quitaIdentidad, because a change of employee must clear
    // the identity whatever the user's rights are.
    if (biometrico() != nullptr && derecho(kBitBiometrico)) {
        quitaIdentidad();
    }
}

// Clears identifier and group together, so that neither is left without the other. The record
// stays in edit mode, and the user still has to save or cancel.
void EditCatInvitadores::quitaIdentidad()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    if (!ds->isEditing()) {
        ds->edit();
    }
    ds->field(QStringLiteral("IV_ID_BIO")).setAsInteger(0);
    ds->field(QStringLiteral("IV_ID_GPO")).setAsString(QString());
    control(QStringLiteral("IV_ID_GPO"))->setEnabled(false);
}

void EditCatInvitadores::borraHuellas()
{
    BiometricoInvitador *b = biometrico();
    ClientDataSet *ds = dataSetEdicion();
    // The question comes last in the condition, so the user isn't asked to confirm something that
    // couldn't go ahead.
    if (b == nullptr || ds == nullptr || !ds->isActive() || ds->isEmpty() || !derecho(kBitBorrarHuellas) ||
        !dialogoConfirma(kInvitadoresTituloHuellas, kInvitadoresConfirmaHuellas, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    b->eliminaHuellas(ds->field(QStringLiteral("IV_CODIGO")).asInteger());
    const QString archivo = b->archivoTemporal();
    // The local file goes after the stored fingerprints, so a failure in the deletion above leaves
    // it in place. If the file doesn't exist, remove just returns false and nothing else happens.
    if (!archivo.isEmpty()) {
        QFile::remove(b->carpetaTemporal() + QLatin1Char('/') + archivo);
    }
    cuentaHuellas();
}

void EditCatInvitadores::enrolaHuellas()
{
    const auto &enrola = m_dm.estado<EdicionInvitadoresEstado>().contexto.enrola;
    ClientDataSet *ds = dataSetEdicion();
    // Tests the function, the record and the right again at the moment of the click, since the
    // button's state dates from the last notice.
    if (!enrola || ds == nullptr || !ds->isActive() || ds->isEmpty() || !derecho(kBitEnrolar)) {
        return;
    }
    enrola(ds->field(QStringLiteral("CB_CODIGO")).asInteger(),
           ds->field(QStringLiteral("IV_ID_BIO")).asInteger(),
           ds->field(QStringLiteral("IV_CODIGO")).asInteger());
    // The count is asked for again after enrolment, as nothing in the record itself has changed to
    // trigger it.
    cuentaHuellas();
}

void EditCatInvitadores::salioTarjeta()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    const QString numero = numeroTarjeta(m_tarjeta->text());
    m_tarjeta->setText(numero);
    // Compared after normalising and before edit(), so passing through the box doesn't put the
    // record in edit mode. With "123" stored, typing "00123" shows "123" and changes nothing.
    if (numero == ds->field(QStringLiteral("IV_ID_NUM")).asString()) {
        return;
    }
    if (!ds->isEditing()) {
        ds->edit();
    }
    ds->field(QStringLiteral("IV_ID_NUM")).setAsString(numero);
}

bool EditCatInvitadores::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tarjeta && event->type() == QEvent::FocusOut) {
        // The event still goes on to the base and to the box, which needs it to finish losing the
        // focus.
        atrapaError(windowTitle(), [this] { salioTarjeta(); });
    }
    return BaseEdicion::eventFilter(watched, event);
}

void EditCatInvitadores::doLookup()
{
    VelaLookupDataSet &invitadores = m_dm.cdsInvitadores();
    QString llave;
    QString descripcion;
    if (invitadores.searchDevEx(QString(), llave, descripcion, false, false)) {
        // The search returns the key as text, while IV_CODIGO is handled as an integer, so it is
        // converted before locating the record.
        invitadores.locate(QStringLiteral("IV_CODIGO"), OleVariant(llave.toInt()));
    }
}

} // namespace cardo
