/*
 * Shows and edits an employee's card number, biometric number with its terminal group, and bar
 * code badge. The page displays the values, and its add and modify both open the dialog.
 * Everything outside the data set, such as counting or deleting templates, enrolling and producing
 * numbers, goes through the optional functions in ServiciosGafeteBiometrico, tested before each
 * call. The dialog keeps a snapshot of the stored number and group, because template work follows
 * what is saved and not what is being typed; it is taken in conectaDatos and again after each
 * save.
 */
#include "recursos/widgets/emp_gafete_biometrico.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGafeteCaption = "Gafete y biométrico";
const QString kGafeteTituloBorrarId = QString::fromUtf8("Borrar ID biométrico");
const QString kGafeteTituloHuellas = QString::fromUtf8("Eliminación de Huellas");
const QString kGafeteTituloFacial = QString::fromUtf8("Eliminación de Facial");
// The kind passed to eliminaHuella: 1 for fingerprints, 2 for the face. Removing a biometric
// number uses both, one after the other.
constexpr int kGafeteTipoHuellas = 1;
constexpr int kGafeteTipoFacial = 2;

ServiciosGafeteBiometrico &serviciosGafete()
{
    return ServiciosGafeteBiometrico::actuales();
}

} // namespace

// One set of functions for the whole process, created on first use. It is returned by reference,
// so whatever is assigned to it is seen by the page and the dialog alike.
ServiciosGafeteBiometrico &ServiciosGafeteBiometrico::actuales()
{
    static ServiciosGafeteBiometrico servicios;
    return servicios;
}

// ---- The page ----

EmpGafeteBiometrico::EmpGafeteBiometrico(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kGafeteCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *columna = new QVBoxLayout(areaCliente());
    auto *proximidad = new QGroupBox(QStringLiteral(" Proximidad "), areaCliente());
    auto *formaProx = new QFormLayout(proximidad);
    VelaDBTextBox *tarjeta = caja("CB_ID_NUM");
    tarjeta->setParent(proximidad);
    renglon(formaProx, "Número tarjeta:", tarjeta);
    columna->addWidget(proximidad);

    auto *bio = new QGroupBox(QString::fromUtf8(" Biométrico "), areaCliente());
    auto *formaBio = new QFormLayout(bio);
    VelaDBTextBox *id = caja("CB_ID_BIO");
    id->setParent(bio);
    VelaDBTextBox *grupo = caja("CB_GP_COD");
    grupo->setParent(bio);
    // Labels are kept next to their boxes so that showEvent can grey out both together.
    m_biometricos = {renglon(formaBio, "Identificador biométrico:", id), id,
                     renglon(formaBio, "Grupo de terminales:", grupo), grupo};
    m_cantidad = cajaTexto("CANTIDAD_HUELLAS");
    m_cantidad->setParent(bio);
    m_cantidades = {renglon(formaBio, "Cantidad de huellas:", m_cantidad), m_cantidad};
    m_facial = new QCheckBox(bio);
    m_facial->setObjectName(QStringLiteral("Facial"));
    // The box reports whether a face template exists; it is set from refrescaBiometrico and the
    // user cannot toggle it.
    m_facial->setEnabled(false);
    renglon(formaBio, "Reconocimiento facial:", m_facial);
    columna->addWidget(bio);

    auto *barras = new QGroupBox(QString::fromUtf8(" Código de barras "), areaCliente());
    auto *formaBarras = new QFormLayout(barras);
    VelaDBTextBox *credencial = caja("CB_CREDENC");
    credencial->setParent(barras);
    renglon(formaBarras, "Letra credencial:", credencial);
    columna->addWidget(barras);
    columna->addStretch(1);
}

// Rights are read on each show and not in the constructor, so a page that is shown again picks up
// the current ones. The number and group follow one right, the fingerprint count another.
void EmpGafeteBiometrico::showEvent(QShowEvent *event)
{
    BaseEmpleado::showEvent(event);
    const ServiciosForma &f = ServiciosForma::actuales();
    for (QWidget *w : m_biometricos) {
        w->setEnabled(f.derecho(kDerecho, kBitIdBiometrico));
    }
    for (QWidget *w : m_cantidades) {
        w->setEnabled(f.derecho(kDerecho, kBitEnrolar));
    }
}

// The employee number is tested first, so the services are not called when there is no employee. A
// missing service gives an unchecked box and a count of 0.
void EmpGafeteBiometrico::refrescaBiometrico()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    const int numero = entero("CB_CODIGO");
    const int idBio = entero("CB_ID_BIO");
    m_facial->setChecked(numero > 0 && s.tieneFacial && s.tieneFacial(numero, idBio));
    m_cantidad->setValue(
        QString::number(numero > 0 && s.cantidadHuellas ? s.cantidadHuellas(numero, idBio) : 0));
}

void EmpGafeteBiometrico::conectaDatos()
{
    // The base runs first: refrescaBiometrico reads the employee and biometric numbers from the
    // record that it connects.
    BaseEmpleado::conectaDatos();
    refrescaBiometrico();
}

void EmpGafeteBiometrico::refrescaDatos()
{
    BaseEmpleado::refrescaDatos();
    refrescaBiometrico();
}

// Adding here means editing the same employee record, so it needs the permission to modify and
// reports the same message.
bool EmpGafeteBiometrico::puedeAgregar(QString &mensaje) const
{
    return puedeModificar(mensaje);
}

bool EmpGafeteBiometrico::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("No se puede borrar en Gafete y biométrico");
    return false;
}

void EmpGafeteBiometrico::agregar()
{
    modificar();
}

void EmpGafeteBiometrico::modificar()
{
    abreEditGafeteBiometrico(dm(), kDerecho);
    // Enrolling and deleting templates in the dialog happen through the services and change no
    // field, so the count and the face mark have to be asked for again afterwards.
    atrapaError(windowTitle(), [this] { refrescaBiometrico(); });
}

// ---- The dialog ----

QString EditEmpGafeteBiometrico::numeroTarjeta(const QString &texto)
{
    // Trims the text and drops leading zeros but keeps the last character, whatever it is: "
    // 000123 " gives "123", "000" gives "0" and an empty text stays empty. The test on i + 1 is
    // what saves that last zero and also keeps the index in range.
    const QString limpio = texto.trimmed();
    qsizetype i = 0;
    while (i + 1 < limpio.size() && limpio.at(i) == QLatin1Char('0')) {
        ++i;
    }
    return limpio.mid(i);
}

EditEmpGafeteBiometrico::EditEmpGafeteBiometrico(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, kGafeteCaption, EmpGafeteBiometrico::kDerecho, EmpGafeteBiometrico::kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpGafeteBiometrico"));
    auto *caja = new QVBoxLayout(areaEdicion());

    auto *proximidad = new QGroupBox(QStringLiteral(" Proximidad "), areaEdicion());
    auto *formaProx = new QFormLayout(proximidad);
    m_tarjeta = new QLineEdit(proximidad);
    m_tarjeta->setObjectName(QStringLiteral("CB_ID_NUM"));
    m_tarjeta->setMaxLength(30);
    // This is a plain edit with no data binding. The filter catches the loss of focus, which is
    // when salioTarjeta copies the text to the record; showEvent does the opposite copy.
    m_tarjeta->installEventFilter(this);
    formaProx->addRow(new QLabel(QStringLiteral("Número tarjeta:"), proximidad), m_tarjeta);
    caja->addWidget(proximidad);

    auto *bio = new QGroupBox(QString::fromUtf8(" Biométrico "), areaEdicion());
    auto *formaBio = new QFormLayout(bio);
    auto *id = control<VelaDBNumero>("CB_ID_BIO", bio);
    id->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    id->setReadOnlyBound(true);
    id->setMaximumWidth(120);
    m_idBio = id;
    m_etiquetaId = renglon(formaBio, "Identificador biométrico:", id);
    auto *grupo = control<VelaDBKeyLookup>("CB_GP_COD", bio);
    grupo->setToolTip(QStringLiteral("Grupo Dispositivos"));
    m_grupo = grupo;
    m_etiquetaGrupo = renglon(formaBio, "Grupo de terminales:", grupo);
    auto *lineaId = new QHBoxLayout;
    m_asignarBio = new QPushButton(QString::fromUtf8("Asignar identificador biométrico"), bio);
    m_asignarBio->setObjectName(QStringLiteral("btnAsignarBio"));
    m_borrarBio = new QPushButton(QString::fromUtf8("Borrar identificador biométrico"), bio);
    m_borrarBio->setObjectName(QStringLiteral("btnBorrarBio"));
    lineaId->addWidget(m_asignarBio);
    lineaId->addWidget(m_borrarBio);
    lineaId->addStretch(1);
    formaBio->addRow(lineaId);

    auto *plantillas = new QHBoxLayout;
    m_huellas = new QGroupBox(QStringLiteral(" Huella digital "), bio);
    auto *formaHuellas = new QFormLayout(m_huellas);
    m_cantidad = new QLabel(QStringLiteral("0"), m_huellas);
    m_cantidad->setObjectName(QStringLiteral("CantidadHuellas"));
    m_etiquetaCantidad = new QLabel(QStringLiteral("Cantidad:"), m_huellas);
    formaHuellas->addRow(m_etiquetaCantidad, m_cantidad);
    auto *botonesHuella = new QHBoxLayout;
    m_enrolar = new QPushButton(QStringLiteral("   Enrolar"), m_huellas);
    m_enrolar->setObjectName(QStringLiteral("BtnEnrolar"));
    m_enrolar->setToolTip(QStringLiteral("Enrolar huella digital"));
    m_borrarHuellas = new QPushButton(QStringLiteral("   Borrar"), m_huellas);
    m_borrarHuellas->setObjectName(QStringLiteral("btnBorrarHuellas"));
    m_borrarHuellas->setToolTip(QStringLiteral("Borrar huella digital"));
    botonesHuella->addWidget(m_enrolar);
    botonesHuella->addWidget(m_borrarHuellas);
    formaHuellas->addRow(botonesHuella);
    plantillas->addWidget(m_huellas, 1);
    auto *rostro = new QGroupBox(QStringLiteral(" Reconocimiento facial "), bio);
    auto *formaRostro = new QFormLayout(rostro);
    m_facial = new QCheckBox(rostro);
    m_facial->setObjectName(QStringLiteral("TieneFacial"));
    m_facial->setEnabled(false);
    formaRostro->addRow(new QLabel(QStringLiteral("Tiene plantilla: "), rostro), m_facial);
    m_borrarFacial = new QPushButton(QStringLiteral("   Borrar"), rostro);
    m_borrarFacial->setObjectName(QStringLiteral("BtnBorrarFacial"));
    m_borrarFacial->setToolTip(QStringLiteral("Borrar plantilla facial"));
    formaRostro->addRow(m_borrarFacial);
    plantillas->addWidget(rostro, 1);
    formaBio->addRow(plantillas);
    caja->addWidget(bio);

    auto *barras = new QGroupBox(QString::fromUtf8(" Código de barras "), areaEdicion());
    auto *formaBarras = new QFormLayout(barras);
    auto *credencial = control<VelaDBEdit>("CB_CREDENC", barras);
    credencial->setValidator(new ValidadorMayusculas(credencial));
    credencial->setMaxLength(1);
    credencial->setMaximumWidth(40);
    m_credencial = credencial;
    renglon(formaBarras, "Letra credencial:", credencial);
    auto *lineaGafete = new QHBoxLayout;
    auto *gafete = control<VelaDBEdit>("CB_GAFETE", barras);
    gafete->setReadOnly(true);
    m_gafete = gafete;
    m_generar = new QPushButton(QStringLiteral("Generar nuevo"), barras);
    m_generar->setObjectName(QStringLiteral("GenerarGafete"));
    m_generar->setToolTip(QStringLiteral("Generar gafete nuevo"));
    lineaGafete->addWidget(gafete, 1);
    lineaGafete->addWidget(m_generar);
    formaBarras->addRow(new QLabel(QStringLiteral("Gafete:"), barras), lineaGafete);
    caja->addWidget(barras);
    caja->addStretch(1);

    for (QPushButton *b :
         {m_asignarBio, m_borrarBio, m_enrolar, m_borrarHuellas, m_borrarFacial, m_generar}) {
        // Without this, Enter in one of the edits could press a button of the dialog, and some of
        // these delete templates. They start disabled until configuraControles has looked at
        // rights, settings and services.
        b->setAutoDefault(false);
        b->setEnabled(false);
    }
    // Ties a button to a member function and runs it inside atrapaError under the window's title,
    // so the actions themselves carry no error handling.
    const auto en = [this](QPushButton *b, void (EditEmpGafeteBiometrico::*accion)()) {
        connect(b, &QPushButton::clicked, this,
                [this, accion] { atrapaError(windowTitle(), [this, accion] { (this->*accion)(); }); });
    };
    en(m_asignarBio, &EditEmpGafeteBiometrico::asignaBio);
    en(m_borrarBio, &EditEmpGafeteBiometrico::borraBio);
    en(m_enrolar, &EditEmpGafeteBiometrico::enrola);
    en(m_borrarHuellas, &EditEmpGafeteBiometrico::borraHuellas);
    en(m_borrarFacial, &EditEmpGafeteBiometrico::borraFacial);
    en(m_generar, &EditEmpGafeteBiometrico::generaGafete);
    setFirstControl(grupo);
    resize(560, 470);
}

bool EditEmpGafeteBiometrico::derecho(int bit) const
{
    return tieneDerecho(EmpGafeteBiometrico::kDerecho, bit);
}

// Returns 0 when there is no employee record to read; refrescaHuellas takes that as "no employee"
// and skips the services.
int EditEmpGafeteBiometrico::numeroEmpleado() const
{
    const VelaClientDataSet *ds = empleado();
    return ds == nullptr || !ds->isActive() || ds->isEmpty()
               ? 0
               : ds->field(QStringLiteral("CB_CODIGO")).asInteger();
}

// The number in the record right now, including unsaved edits. m_idGuardado holds the stored one,
// and the two differ between an assignment or removal and its save.
int EditEmpGafeteBiometrico::idBio() const
{
    const VelaClientDataSet *ds = empleado();
    return ds == nullptr || !ds->isActive() || ds->isEmpty()
               ? 0
               : ds->field(QStringLiteral("CB_ID_BIO")).asInteger();
}

// Trimmed, so a group code made of blanks counts as no group.
QString EditEmpGafeteBiometrico::grupoAsignado() const
{
    const VelaClientDataSet *ds = empleado();
    return ds == nullptr || !ds->isActive() || ds->isEmpty()
               ? QString()
               : ds->field(QStringLiteral("CB_GP_COD")).asString().trimmed();
}

void EditEmpGafeteBiometrico::conectaDatos()
{
    auto *grupo = qobject_cast<VelaDBKeyLookup *>(m_grupo);
    VelaLookupDataSet *grupos =
        serviciosGafete().gruposTerminales ? serviciosGafete().gruposTerminales() : nullptr;
    if (grupos != nullptr) {
        grupos->conectar();
    }
    // The lookup is attached before the base connects the data, so the group's table is in place
    // when the control receives its code. With no service the lookup is set to null.
    grupo->setLookupDataset(grupos);
    EdicionEmpleado::conectaDatos();
    // The snapshot has to follow the base call, which connects the record it is read from. A
    // deletion left pending by an earlier use of the dialog is dropped here.
    m_idGuardado = idBio();
    m_grupoGuardado = grupoAsignado();
    m_borraPlantillas = false;
}

// The card edit is filled by hand since it is not bound, and is emptied when there is no record.
// The controls are set up after that, on each show.
void EditEmpGafeteBiometrico::showEvent(QShowEvent *event)
{
    EdicionEmpleado::showEvent(event);
    const VelaClientDataSet *ds = empleado();
    m_tarjeta->setText(ds != nullptr && ds->isActive() && !ds->isEmpty()
                           ? ds->field(QStringLiteral("CB_ID_NUM")).asString()
                           : QString());
    atrapaError(windowTitle(), [this] { configuraControles(); });
}

void EditEmpGafeteBiometrico::configuraControles()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    const ContextoRecursos &c = dm().contexto();
    // The setting chooses how the badge is made: 0 leaves the credential letter editable and no
    // generation, 1 allows generation without the letter, and any other value allows both.
    // Generation also needs its service. A missing settings function counts as 0.
    const int tipo = c.globalEntero ? c.globalEntero(kGlobalTipoGafete) : 0;
    if (tipo == 0) {
        m_credencial->setEnabled(true);
        m_generar->setEnabled(false);
    } else if (tipo == 1) {
        m_credencial->setEnabled(false);
        m_generar->setEnabled(bool(s.nuevoGafete));
    } else {
        m_credencial->setEnabled(true);
        m_generar->setEnabled(bool(s.nuevoGafete));
    }

    const bool bio = derecho(EmpGafeteBiometrico::kBitIdBiometrico);
    for (QWidget *w : std::initializer_list<QWidget *>{m_etiquetaId, m_idBio, m_etiquetaGrupo}) {
        w->setEnabled(bio);
    }
    m_asignarBio->setEnabled(bio && bool(s.obtenMaxIdBio));
    m_borrarBio->setEnabled(bio);
    // A terminal group makes sense with a biometric number, so it stays closed while the number is
    // 0.
    m_grupo->setEnabled(bio && idBio() != 0);
    const bool cuenta = derecho(EmpGafeteBiometrico::kBitEnrolar);
    m_etiquetaCantidad->setEnabled(cuenta);
    m_cantidad->setEnabled(cuenta);
    // Last step, because it decides the fingerprint and face buttons from fresh counts.
    refrescaHuellas();
}

// Asks the services with the stored number, not the edited one. The face mark and m_cuenta must
// both be set before habilitaBotonesHuella, which reads them to decide whether there is anything
// to delete.
void EditEmpGafeteBiometrico::refrescaHuellas()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    const int numero = numeroEmpleado();
    m_facial->setChecked(numero > 0 && s.tieneFacial && s.tieneFacial(numero, m_idGuardado));
    m_cuenta = numero > 0 && s.cantidadHuellas ? s.cantidadHuellas(numero, m_idGuardado) : 0;
    m_cantidad->setText(QString::number(m_cuenta));
    habilitaBotonesHuella();
}

void EditEmpGafeteBiometrico::habilitaBotonesHuella()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    const VelaClientDataSet *ds = empleado();
    // The stored registration is what the terminals know: while it changes nothing is enrolled.
    const bool guardado = ds != nullptr && ds->state() == DataSetState::Browse && m_idGuardado != 0 &&
                          !m_grupoGuardado.isEmpty() && !grupoAsignado().isEmpty();
    // Each action needs the saved registration, its own right and its service; deleting also needs
    // something to delete. With number 57 and group "A" saved and no fingerprints, enrolling can
    // be open while deleting is closed. As soon as the record enters edit, guardado is false and
    // all three buttons close.
    const bool enrola = guardado && derecho(EmpGafeteBiometrico::kBitEnrolar) && bool(s.enrola);
    const bool borraHuellas =
        guardado && derecho(EmpGafeteBiometrico::kBitBorrarHuellas) && m_cuenta > 0 && bool(s.eliminaHuella);
    m_enrolar->setEnabled(enrola);
    m_borrarHuellas->setEnabled(borraHuellas);
    m_borrarFacial->setEnabled(guardado && derecho(EmpGafeteBiometrico::kBitBorrarFacial) &&
                               m_facial->isChecked() && bool(s.eliminaHuella));
    // Qt disables the children along with their box, so with neither action available the count is
    // greyed out too.
    m_huellas->setEnabled(enrola || borraHuellas);
}

// Any change in the record can take it in or out of edit or alter the group, so the buttons are
// judged again whichever field it was.
void EditEmpGafeteBiometrico::calculaTextos(const Field *campo)
{
    Q_UNUSED(campo);
    habilitaBotonesHuella();
}

// The event is passed on after the copy and not consumed, so the edit still does its own focus
// handling.
bool EditEmpGafeteBiometrico::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tarjeta && event->type() == QEvent::FocusOut) {
        atrapaError(windowTitle(), [this] { salioTarjeta(); });
    }
    return EdicionEmpleado::eventFilter(watched, event);
}

void EditEmpGafeteBiometrico::salioTarjeta()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    const QString numero = numeroTarjeta(m_tarjeta->text());
    m_tarjeta->setText(numero);
    // Writes when the cleaned number differs from the record's. Typing "00123" over a stored "123"
    // just shows "123" again, and tabbing through does not put the record in edit.
    if (numero != ds->field(QStringLiteral("CB_ID_NUM")).asString()) {
        editaRegistro();
        ds->field(QStringLiteral("CB_ID_NUM")).setAsString(numero);
    }
}

void EditEmpGafeteBiometrico::asignaBio()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !s.obtenMaxIdBio || !derecho(EmpGafeteBiometrico::kBitIdBiometrico)) {
        return;
    }
    // The number is requested before the record enters edit, so if the service fails the record is
    // untouched.
    const int id = s.obtenMaxIdBio();
    editaRegistro();
    ds->field(QStringLiteral("CB_ID_BIO")).setAsInteger(id);
    m_grupo->setEnabled(id != 0);
    // Cancels a removal made earlier in the same edit: the record has a number again, so the save
    // must not delete the templates. m_idGuardado stays as it was until that save.
    m_borraPlantillas = false;
}

void EditEmpGafeteBiometrico::borraBio()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !derecho(EmpGafeteBiometrico::kBitIdBiometrico)) {
        return;
    }
    // Templates left under a number nobody holds would stay on the terminals: they go with it.
    const bool plantillas = m_idGuardado != 0 && (m_facial->isChecked() || m_cuenta > 0);
    // The question appears when the stored number has a face template or fingerprints, with No as
    // the default button. Otherwise the removal goes ahead without asking.
    if (plantillas &&
        !dialogoConfirma(kGafeteTituloBorrarId,
                         QString::fromUtf8("El empleado tiene plantillas asignadas.\r\n¿Desea continuar?"), 0,
                         MsgDlgBtn::mbNo)) {
        return;
    }
    editaRegistro();
    ds->field(QStringLiteral("CB_ID_BIO")).setAsInteger(0);
    ds->field(QStringLiteral("CB_GP_COD")).setAsString(QString());
    m_grupo->setEnabled(false);
    // The deletion is just noted here and carried out in despuesDeGrabar. If the edit is
    // cancelled, the stored number and its templates both remain.
    m_borraPlantillas = plantillas;
}

void EditEmpGafeteBiometrico::enrola()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    // The button's state carries the conditions worked out in habilitaBotonesHuella, so testing it
    // repeats the checks on right, saved number and group for a call that does not come from a
    // click.
    if (!s.enrola || !m_enrolar->isEnabled()) {
        return;
    }
    s.enrola(numeroEmpleado(), m_idGuardado);
    // The count may have grown, and with it the delete button may have to open.
    refrescaHuellas();
}

void EditEmpGafeteBiometrico::borraHuellas()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    if (!s.eliminaHuella || !m_borrarHuellas->isEnabled()) {
        return;
    }
    const int numero = numeroEmpleado();
    // No is the default answer. The message to the user comes after eliminaHuella returns, so a
    // deletion that throws is not announced as done.
    if (dialogoConfirma(
            kGafeteTituloHuellas,
            QString::fromUtf8("Se eliminarán todas las plantillas del empleado.\r\n¿Desea continuar?"), 0,
            MsgDlgBtn::mbNo)) {
        s.eliminaHuella(numero, kGafeteTipoHuellas);
        dialogoInformacion(kGafeteTituloHuellas,
                           QStringLiteral("Se eliminaron las plantillas del empleado %1.").arg(numero), 0);
    }
    // The reader's file starts anew on the next enrolment either way.
    const QString local = s.archivoLocal ? s.archivoLocal() : QString();
    // Runs for both answers, and is skipped when there is no service or it gives an empty path.
    if (!local.isEmpty()) {
        QFile::remove(local);
    }
    refrescaHuellas();
}

void EditEmpGafeteBiometrico::borraFacial()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    if (!s.eliminaHuella || !m_borrarFacial->isEnabled()) {
        return;
    }
    const int numero = numeroEmpleado();
    if (dialogoConfirma(kGafeteTituloFacial,
                        QString::fromUtf8("Se eliminara la plantilla facial empleado.\r\n¿Desea continuar?"),
                        0, MsgDlgBtn::mbNo)) {
        s.eliminaHuella(numero, kGafeteTipoFacial);
        dialogoInformacion(kGafeteTituloFacial,
                           QString::fromUtf8("Se elimino la plantilla facial del empleado %1.").arg(numero),
                           0);
    }
    // Sets up all the controls again and ends in refrescaHuellas, which reads the face mark anew
    // and closes this button once the template is gone.
    configuraControles();
}

void EditEmpGafeteBiometrico::generaGafete()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !s.nuevoGafete) {
        return;
    }
    // The service receives the employee number and the current badge and returns the next one. As
    // in asignaBio, it is called before the record enters edit. The CB_GAFETE box is read-only, so
    // this button is how the dialog changes it.
    const QString nuevo = s.nuevoGafete(numeroEmpleado(), ds->field(QStringLiteral("CB_GAFETE")).asString());
    editaRegistro();
    ds->field(QStringLiteral("CB_GAFETE")).setAsString(nuevo);
}

bool EditEmpGafeteBiometrico::antesDeGrabar()
{
    // Saving from the keyboard can leave the focus in the card edit, so no FocusOut has copied its
    // text yet. Without this call the number just typed would be missing from the save.
    salioTarjeta();
    return true;
}

// The save gave the number out (the server's next one when it changed) and registered it, or freed
// the removed one: a removed number's templates go now.
void EditEmpGafeteBiometrico::despuesDeGrabar()
{
    const ServiciosGafeteBiometrico &s = serviciosGafete();
    // The test on the saved number means a record that ended up with one keeps its templates. The
    // service is given the employee number, which still identifies them now that the biometric
    // number is 0.
    if (m_borraPlantillas && idBio() == 0 && s.eliminaHuella) {
        s.eliminaHuella(numeroEmpleado(), kGafeteTipoHuellas);
        s.eliminaHuella(numeroEmpleado(), kGafeteTipoFacial);
    }
    m_borraPlantillas = false;
    // The snapshot is renewed before configuraControles, whose counts and buttons depend on it.
    // After a first number and group are saved, this is what lets enrolling open without closing
    // the dialog.
    m_idGuardado = idBio();
    m_grupoGuardado = grupoAsignado();
    configuraControles();
}

// The index passed in replaces the one given at construction. The button rights are not affected
// by it: derecho asks with the page's own kDerecho.
void abreEditGafeteBiometrico(DmRecursos &dm, int indice)
{
    EditEmpGafeteBiometrico &d = formaEmpleado<EditEmpGafeteBiometrico>(dm);
    d.setIndexDerechos(indice);
    ejecutaModal(d);
}

} // namespace cardo
