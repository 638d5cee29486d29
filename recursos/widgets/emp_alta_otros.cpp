/*
 * Runs the start of a hire as a dialog with two states: capture, where number, position and plaza
 * are entered, and finished, where the employee's name, hire date and data buttons appear.
 * salidaNumero chooses the state when the number changes, and accept carries out the hire and,
 * once it succeeds, moves to the finished state. m_empleado mirrors the number last handled, and
 * m_existe tells whether the lookup of a typed number found an employee. muestraEmpleado reads the
 * active employee from the context, so the active employee must be switched before it is called.
 */
#include "recursos/usuarios_empleado.h"
#include "recursos/widgets/emp_alta_otros.h"

#include "foundation/date_utils.h"
#include "recursos/registros_personales.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/plazas.h"
#include "recursos/servicios_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/emp_alta.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// These texts hold accented letters and inverted marks as UTF-8 bytes, so they must go through
// QString::fromUtf8; read as Latin-1 they would show wrong characters.
const char *const kAltaOtrosCaption = "Alta del Empleado";
const char *const kAltaOtrosSinPuesto = "¡ Falta Especificar el Puesto del Empleado !";
const char *const kAltaOtrosSinPlaza = "¡ Falta Especificar la Plaza del Empleado !";
const char *const kAltaOtrosSinDerechoUsuarios =
    "El empleado quedó dado de alta sin Acceso a Sistema: el usuario no tiene derecho a crear usuarios.";

} // namespace

// Builds the widgets and connects them, but loads no catalog and checks no right. That waits for
// showEvent, which runs again each time the dialog is shown.
EmpAltaOtros::EmpAltaOtros(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EmpAltaOtros"));
    setWindowTitle(QString::fromUtf8(kAltaOtrosCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *forma = new QFormLayout();
    auto *filaNumero = new QHBoxLayout();
    m_numero = new VelaNumero(areaCliente());
    m_numero->setObjectName(QStringLiteral("ZEmpleado"));
    m_numero->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    filaNumero->addWidget(m_numero, 1);
    m_sugiere = new QPushButton(QStringLiteral("..."), areaCliente());
    m_sugiere->setObjectName(QStringLiteral("BtnSugiere"));
    m_sugiere->setToolTip(QStringLiteral("Sugiere Ultimo Empleado Disponible"));
    filaNumero->addWidget(m_sugiere);
    auto *numeroLbl = new QLabel(QStringLiteral("&Empleado:"), areaCliente());
    numeroLbl->setObjectName(QStringLiteral("ZEmpleadolbl"));
    numeroLbl->setBuddy(m_numero);
    forma->addRow(numeroLbl, filaNumero);
    m_puesto = new VelaKeyLookup(areaCliente());
    m_puesto->setObjectName(QStringLiteral("ZPuesto"));
    m_puesto->setEditarSoloActivos(true);
    auto *puestoLbl = new QLabel(QStringLiteral("&Puesto:"), areaCliente());
    puestoLbl->setObjectName(QStringLiteral("ZPuestolbl"));
    puestoLbl->setBuddy(m_puesto);
    forma->addRow(puestoLbl, m_puesto);
    m_plaza = new VelaKeyLookup(areaCliente());
    m_plaza->setObjectName(QStringLiteral("zPlaza"));
    m_plaza->setEditarSoloActivos(true);
    // The lookup itself accepts an empty plaza; accept demands one, and only while plazas are in
    // use.
    m_plaza->setOpcional(true);
    m_plazaLbl = new QLabel(QStringLiteral("P&laza:"), areaCliente());
    m_plazaLbl->setBuddy(m_plaza);
    forma->addRow(m_plazaLbl, m_plaza);
    vertical->addLayout(forma);

    // Name, hire date and data buttons share this one container, so modoCaptura and modoTerminado
    // hide or show them together.
    m_botones = new QWidget(areaCliente());
    m_botones->setObjectName(QStringLiteral("PBotones"));
    auto *rejilla = new QGridLayout(m_botones);
    m_nombre = new QLabel(m_botones);
    m_nombre->setObjectName(QStringLiteral("ZNombre"));
    m_ingreso = new QLabel(m_botones);
    m_ingreso->setObjectName(QStringLiteral("ZIngreso"));
    rejilla->addWidget(new QLabel(QStringLiteral("Nombre:"), m_botones), 0, 0);
    rejilla->addWidget(m_nombre, 0, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Ingreso:"), m_botones), 1, 0);
    rejilla->addWidget(m_ingreso, 1, 1, 1, 3);
    // The first text of each pair becomes the object name that boton() searches for. The match is
    // case sensitive, so "btnUsuarios" and "BtnFoto" must keep their different first letters
    // wherever they are used.
    const std::pair<const char *, const char *> botones[] = {
        {"BtnFoto", "         &Foto"},        {"BtnParientes", "     Pa&rientes"},
        {"BtnCursos", "&Cursos Anteriores"},  {"BtnPuestos", "Puestos An&teriores"},
        {"BtnPrestamos", "     &Préstamos"},  {"BtnAhorros", "     A&horros"},
        {"btnUsuarios", "&Acceso a Sistema"}, {"btnUsuarioSupervisor", "&Usuario Supervisor"},
    };
    int i = 0;
    for (const auto &[nombre, texto] : botones) {
        auto *b = new QPushButton(QString::fromUtf8(texto), m_botones);
        b->setObjectName(QString::fromLatin1(nombre));
        // Two buttons per row, each two columns wide, below the two label rows. Index 5,
        // BtnAhorros, goes to row 2 + 5 / 2 = 4 and column (5 % 2) * 2 = 2.
        rejilla->addWidget(b, 2 + i / 2, (i % 2) * 2, 1, 2);
        ++i;
    }
    boton("btnUsuarios")->setToolTip(QStringLiteral("Acceso a Sistema CARDO"));
    vertical->addWidget(m_botones);
    vertical->addStretch(1);

    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    m_otra = new QPushButton(QStringLiteral("Otra &Alta"), panelBotones());
    m_otra->setObjectName(QStringLiteral("Otra"));
    m_otra->setToolTip(QStringLiteral("Realizar la alta de otro empleado"));
    // Inserting at the index of OK puts the new button just before it; adding it to the layout
    // would put it last.
    if (auto *fila = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        fila->insertWidget(fila->indexOf(ok()), m_otra);
    }
    cancelar()->setText(QStringLiteral("  &Salir"));
    cancelar()->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
    resize(460, 330);

    // The signal also comes when the box loses focus without a change; salidaNumero filters that
    // out by comparing with m_empleado.
    connect(m_numero, &QLineEdit::editingFinished, this, enSlot(this, [this] { salidaNumero(); }));
    // The button proposes the next free number also where numbers are typed by hand (the reset
    // alone would leave 0 there).
    connect(m_sugiere, &QPushButton::clicked, this, enSlot(this, [this] {
                reinicia();
                if (m_empleado == 0) {
                    m_empleado = m_dm.consultas().proximoEmpleado();
                    m_numero->setValue(m_empleado);
                }
            }));
    connect(m_otra, &QPushButton::clicked, this, enSlot(this, [this] { reinicia(); }));
    // A new position narrows the plazas to the vacant ones for it. The plaza chosen before may
    // belong to another position, so it is cleared along with the change of filter.
    connect(m_puesto, &VelaKeyLookup::validKey, this, enSlot(this, [this] {
                const ContextoRecursos &c = m_dm.contexto();
                if (c.usaPlazas && c.usaPlazas()) {
                    m_plaza->setFiltro(PlazasRecursos(m_dm).filtroPlazaVacantes(m_puesto->llave(), 0));
                    m_plaza->setLlave(QString());
                }
            }));
    // The slot keeps a reference to the data set and not a copy, so the data set must live as long
    // as the dialog.
    const auto agrega = [this](const char *nombre, VelaClientDataSet &ds) {
        connect(boton(nombre), &QPushButton::clicked, this, enSlot(this, [this, &ds] { agregaEn(ds); }));
    };
    agrega("BtnFoto", m_dm.cdsEmpFoto());
    agrega("BtnParientes", m_dm.cdsEmpParientes());
    agrega("BtnCursos", m_dm.cdsEmpAntesCur());
    agrega("BtnPuestos", m_dm.cdsEmpAntesPto());
    agrega("BtnPrestamos", m_dm.cdsHisPrestamos());
    agrega("BtnAhorros", m_dm.cdsHisAhorros());
    connect(boton("btnUsuarios"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreAccesoSistemaEmpleado(m_dm, windowTitle()); }));
    connect(boton("btnUsuarioSupervisor"), &QPushButton::clicked, this,
            enSlot(this, [this] { agregaUsuarioSupervisorEmpleado(m_dm, windowTitle()); }));
}

EmpAltaOtros::~EmpAltaOtros() = default;

// Returns null for a name that is not in the constructor's table. The callers here use the result
// without a test, so a renamed button has to be renamed in each of those calls too.
QPushButton *EmpAltaOtros::boton(const char *nombre) const
{
    return m_botones->findChild<QPushButton *>(QString::fromLatin1(nombre));
}

// Starts a new row in one of the employee's data sets. That needs either an add handler on the
// data set or a registered edit dialog for its name; with neither, the user gets a message and the
// data set is left untouched.
void EmpAltaOtros::agregaEn(VelaClientDataSet &ds)
{
    // The photo, relatives and previous jobs open the edit dialog of their rows.
    if (!ds.alAgregar && !RegistrosPersonales(m_dm).hayEdicion(ds.name())) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    // The data set is connected first so that the new row is added to an open set.
    ds.conectar();
    ds.agregar();
}

// Prepares the dialog afresh on each showing: filters and data sets of the lookups, an empty
// capture state, the lists of savings and loan types, and the rights of the user. Settings that
// changed since the last showing are picked up here.
void EmpAltaOtros::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = m_dm.contexto();
    VelaLookupDataSet *puestos =
        c.dataSetCatalogos
            ? dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(QStringLiteral("cdsPuestos")))
            : nullptr;
    m_puesto->setFiltro(AltaEmpleado::filtroLookupPuestos());
    conectaLookup(puestos);
    m_puesto->setLookupDataset(puestos);
    // The position is cleared here and not in reinicia, so "Otra &Alta" keeps it for the next hire
    // while the plaza has to be chosen again.
    m_puesto->setLlave(QString());
    const bool plazas = c.usaPlazas && c.usaPlazas();
    m_plazaLbl->setEnabled(plazas);
    m_plaza->setEnabled(plazas);
    if (plazas) {
        m_plaza->setLookupDataset(&m_dm.cdsPlazasLookup());
        // No position is chosen yet, so the filter is built with an empty one; the validKey slot
        // replaces it once there is a position.
        m_plaza->setFiltro(PlazasRecursos(m_dm).filtroPlazaVacantes(QString(), 0));
    }
    m_plaza->setLlave(QString());
    VelaDlgModal::showEvent(event);
    // Runs after the base class has handled the event, so the number, the state and the focus set
    // by the reset are the ones that remain.
    reinicia();
    // The savings and loans of the new employee are read after the hire, where they are offered.
    m_ahorros = AltaEmpleado::tiposAlta(m_dm, true);
    m_prestamos = AltaEmpleado::tiposAlta(m_dm, false);
    const bool automatico = c.globalBooleano && c.globalBooleano(kGlobalNumeroAutomatico);
    // A context without the rights callback counts as having no right, so the controls that depend
    // on it stay disabled.
    const auto derecho = [&c](int indice, int bit) { return c.tieneDerecho && c.tieneDerecho(indice, bit); };
    // With manual numbering the number can be typed by anyone who gets here. With automatic
    // numbering it takes the right, and without it the box is read-only and the suggest button is
    // disabled.
    const bool editable = !automatico || derecho(EmpAlta::kDerecho, 8);
    m_numero->setReadOnly(!editable);
    findChild<QWidget *>(QStringLiteral("ZEmpleadolbl"))->setEnabled(editable);
    m_sugiere->setEnabled(editable);
    boton("btnUsuarios")->setEnabled(derecho(kDerechoUsuarios, kBitAgregarUsuario));
    boton("btnUsuarioSupervisor")->setEnabled(derecho(UsuariosEmpleado::kDerechoUsuarioSupervisor, 1));
}

// Returns to an empty capture state. The number is the next free one under automatic numbering and
// 0 otherwise.
void EmpAltaOtros::reinicia()
{
    const ContextoRecursos &c = m_dm.contexto();
    const bool automatico = c.globalBooleano && c.globalBooleano(kGlobalNumeroAutomatico);
    m_empleado = automatico ? m_dm.consultas().proximoEmpleado() : 0;
    // The box and m_empleado get the same value, so leaving the box unchanged does not make
    // salidaNumero look up the number just proposed.
    m_numero->setValue(m_empleado);
    m_plaza->setLlave(QString());
    m_plaza->resetMemory();
    // Must be cleared, or accept would still stop as if the previous number's employee were on
    // screen.
    m_existe = false;
    modoCaptura();
    m_numero->setFocus(Qt::OtherFocusReason);
}

// Undoes what modoTerminado set. The use of plazas is asked again because modoTerminado disables
// the plaza box in both cases, and here it may only come back if plazas are in use.
void EmpAltaOtros::modoCaptura()
{
    const ContextoRecursos &c = m_dm.contexto();
    m_botones->setVisible(false);
    m_otra->setVisible(false);
    ok()->setVisible(true);
    m_puesto->setEnabled(true);
    findChild<QWidget *>(QStringLiteral("ZPuestolbl"))->setEnabled(true);
    const bool plazas = c.usaPlazas && c.usaPlazas();
    m_plaza->setEnabled(plazas);
    m_plazaLbl->setEnabled(plazas);
}

// Closes the position and plaza to changes but leaves the number box alone, so typing another
// number can bring the capture state back through salidaNumero. OK is hidden, which leaves no
// button to repeat the hire.
void EmpAltaOtros::modoTerminado(bool otraAlta)
{
    m_botones->setVisible(true);
    ok()->setVisible(false);
    m_puesto->setEnabled(false);
    m_plaza->setEnabled(false);
    // Shown after a hire only; when the number led to an existing employee, salidaNumero passes
    // false.
    m_otra->setVisible(otraAlta);
}

// Fills the finished state from the context's active employee, not from m_empleado. The six data
// buttons follow whether that employee is active; the two user buttons are left out because their
// state comes from the rights read in showEvent.
void EmpAltaOtros::muestraEmpleado()
{
    const ContextoRecursos &c = m_dm.contexto();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    m_nombre->setText(info.nombre);
    m_ingreso->setText(fechaCorta(info.ingreso));
    for (const char *nombre :
         {"BtnFoto", "BtnParientes", "BtnCursos", "BtnPuestos", "BtnPrestamos", "BtnAhorros"}) {
        boton(nombre)->setEnabled(info.activo);
    }
}

void EmpAltaOtros::salidaNumero()
{
    const int numero = int(m_numero->value());
    // An unchanged number needs no second lookup. This also lets accept call this method freely,
    // whether or not the box has already lost the focus.
    if (numero == m_empleado) {
        return;
    }
    // Stored before any dialog opens: a dialog takes the focus, which can send editingFinished
    // again, and that second call then ends at the test above.
    m_empleado = numero;
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    // Zero and negative numbers are never passed to the service and count as not existing. A
    // successful call also selects the employee, which the reads of infoEmpleado below depend on.
    m_existe = numero > 0 && s.setEmpleadoNumero && s.setEmpleadoNumero(numero);
    if (!m_existe) {
        modoCaptura();
        m_puesto->setFocus(Qt::OtherFocusReason);
        return;
    }
    const ContextoRecursos &c = m_dm.contexto();
    if (c.cambiaEmpleadoActivos) {
        c.cambiaEmpleadoActivos();
    }
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    if (info.activo) {
        dialogoAdvertencia(QStringLiteral("Alta de Empleado"),
                           QStringLiteral("Empleado : %1 Ya Existe ").arg(numero), 0, MsgDlgBtn::mbOK);
    } else if (dialogoConfirma(QStringLiteral("Alta del Empleado"),
                               QStringLiteral("El Empleado Se Encuentra Dado De Baja. Desea Reingresarlo? "),
                               0, MsgDlgBtn::mbYes)) {
        m_dm.kardex().procesaReingreso();
    }
    // Reads the employee again instead of using info, since a re-hire just done may have changed
    // the hire date and the active state. A declined re-hire also comes here and shows the
    // employee with the data buttons disabled.
    muestraEmpleado();
    modoTerminado(false);
    m_numero->setFocus(Qt::OtherFocusReason);
}

// Carries out the hire in order: checks, append, defaults, position or plaza data, hire form, then
// the steps that need a saved employee. It does not call the base accept, so the dialog stays open
// to show the result.
void EmpAltaOtros::accept()
{
    atrapaError(windowTitle(), [this] {
        // OK may be triggered before the exit of the number box was handled, so the number is
        // settled first. If it belongs to an existing employee, salidaNumero has already shown
        // that employee and there is nothing to hire.
        salidaNumero();
        if (m_existe) {
            return;
        }
        const ContextoRecursos &c = m_dm.contexto();
        const bool plazas = c.usaPlazas && c.usaPlazas();
        // The position is required even when plazas are in use; the plaza is an additional
        // requirement then.
        if (m_puesto->llave().trimmed().isEmpty()) {
            dialogoError(windowTitle(), QString::fromUtf8(kAltaOtrosSinPuesto), 0);
            m_puesto->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (plazas && m_plaza->valor() == 0) {
            dialogoError(windowTitle(), QString::fromUtf8(kAltaOtrosSinPlaza), 0);
            m_plaza->setFocus(Qt::OtherFocusReason);
            return;
        }
        VelaClientDataSet *registro = m_dm.cdsDatosEmpleado();
        if (registro == nullptr) {
            return;
        }
        registro->conectar();
        // A plaza that is gone is refused before any row is appended.
        if (plazas && !PlazasRecursos(m_dm).plazaEnLookup(m_plaza->valor())) {
            throw Error(QStringLiteral("La plaza especificada no existe"));
        }
        registro->append();
        AltaEmpleado::asignaDefaults(m_dm, *registro);
        // Set after the defaults so that the number on screen is the one the record ends up with.
        registro->field(QStringLiteral("CB_CODIGO")).setAsInteger(m_empleado);
        // The row is already appended here. If copying the data fails, the row is cancelled before
        // the error goes on, or the half-filled record would stay in edit.
        try {
            if (plazas) {
                AltaEmpleado::setDatosPlaza(m_dm, m_plaza->valor());
            } else {
                AltaEmpleado::setDatosPuesto(m_dm, m_puesto->llave());
            }
        } catch (...) {
            registro->cancel();
            throw;
        }
        abreEmpAlta(m_dm);
        // A hire given up leaves the record back on the active employee.
        if (registro->isEditing()) {
            registro->cancel();
        }
        // Drops changes that are still pending in the data set after the form closes, so they
        // cannot be saved along with a later hire.
        if (registro->changeCount() > 0) {
            registro->cancelUpdates();
        }
        // The number is read back from the record because the saved one may differ from the one
        // proposed. With employee 120 active and 351 proposed, reading 120 means no hire took
        // place, while 351 or 352 is taken as the new employee.
        const int guardado =
            registro->isEmpty() ? 0 : registro->field(QStringLiteral("CB_CODIGO")).asInteger();
        if (guardado == m_dm.empleado()) {
            m_numero->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_empleado = guardado;
        m_numero->setValue(m_empleado);
        const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
        // Makes the new employee the active one. The enrolments, the system access and the display
        // below all work on the active employee, so they are not started if this fails.
        if (!s.setEmpleadoNumero || !s.setEmpleadoNumero(m_empleado)) {
            modoCaptura();
            m_numero->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (c.cambiaEmpleadoActivos) {
            c.cambiaEmpleadoActivos();
        }
        muestraEmpleado();
        // The finished state is set before the optional steps, so an error in one of them still
        // leaves the new employee on screen.
        modoTerminado(true);
        m_otra->setFocus(Qt::OtherFocusReason);
        inscribeAhorrosPrestamos();
        accesoSistema();
        const Field *candidato = registro->findField(QStringLiteral("CB_CANDIDA"));
        // A record without the candidate field passes 0.
        m_dm.consultas().agregarFotoSeleccion(candidato != nullptr ? candidato->asInteger() : 0);
    });
}

// Offers the types read in showEvent, first savings and then loans. The hire date comes from the
// active employee, so accept must have switched to the new one before this call.
void EmpAltaOtros::inscribeAhorrosPrestamos()
{
    const ContextoRecursos &c = m_dm.contexto();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    for (const auto *lista : {&m_ahorros, &m_prestamos}) {
        if (lista->empty()) {
            continue;
        }
        VelaClientDataSet &ds = lista == &m_ahorros ? m_dm.cdsHisAhorros() : m_dm.cdsHisPrestamos();
        // Refreshed first so that the set holds the new employee's rows and not those of the one
        // shown before.
        ds.refrescar();
        bool alguno = false;
        for (const TipoAltaAhorro &tipo : *lista) {
            if (!tipo.pregunta) {
                continue;
            }
            const QString mensaje =
                QString::fromUtf8("¿ Desea Inscribirlo en el %1 [%2] ?")
                    .arg(tipo.ahorro ? QStringLiteral("Ahorro") : QString::fromUtf8("Préstamo"), tipo.texto);
            if (dialogoConfirma(windowTitle(), mensaje, 0, MsgDlgBtn::mbYes)) {
                // inscribe stands on the left of || on purpose: the other way round, the first
                // success would skip the enrolment in the types that follow.
                alguno = AltaEmpleado::inscribe(m_dm, tipo, info.ingreso) || alguno;
            }
        }
        // The edit opens once per list, and only if at least one enrolment in it succeeded.
        if (alguno) {
            ds.modificar();
        }
    }
}

// Gives the new employee a system user according to the global: 1 does it without asking, 2 asks
// first, and other values, or a missing callback, do nothing.
void EmpAltaOtros::accesoSistema()
{
    const ContextoRecursos &c = m_dm.contexto();
    const int acceso = c.globalEntero ? c.globalEntero(kGlobalAccesoEmpleado) : 0;
    if (acceso != 1 && acceso != 2) {
        return;
    }
    // Only a user who may create users gives the new employee one; the hire stands either way.
    if (!(c.tieneDerecho && c.tieneDerecho(kDerechoUsuarios, kBitAgregarUsuario))) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kAltaOtrosSinDerechoUsuarios), 0);
        return;
    }
    SistemaRecursos *sistema = m_dm.sistema();
    if (sistema == nullptr) {
        return;
    }
    if (acceso == 2) {
        const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
        if (!dialogoConfirma(
                windowTitle(),
                QString::fromUtf8("¿ Desea darle Acceso a Cardo al Empleado %1 ?").arg(info.nombre), 0,
                MsgDlgBtn::mbYes)) {
            return;
        }
    }
    sistema->agregaEmpleadoUsuario();
}

// Enter moves to the next field, and Shift+Enter to the previous one, so that typing through the
// fields does not set off OK. On a push button the key goes to the base class, where it can still
// press the button.
void EmpAltaOtros::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QPushButton *>(focusWidget()) == nullptr) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

void abreEmpAltaOtros(DmRecursos &dm)
{
    abreFormaEmpleado<EmpAltaOtros>(dm);
}

} // namespace cardo
