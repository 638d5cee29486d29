/*
 * Takes a re-hire from date entry to finished record in one dialog with two states, told apart by
 * m_terminado: capture, where the date can be typed, and done, where it is locked and the buttons
 * lead to the employee's other data. Showing the dialog enters capture with what the kardex
 * prepared. Accepting checks the date, applies the hire movement and reads the employee again; if
 * he is now active, savings and Infonavit are settled and the done state follows, otherwise the
 * dialog closes. Savings must come after the movement, because they take the hire date from the
 * refreshed employee data.
 */
#include "recursos/usuarios_empleado.h"
#include "recursos/widgets/kardex_reingreso.h"

#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "session/base_cliente.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/edit_emp_adicionales.h"
#include "recursos/widgets/edit_emp_experiencia.h"
#include "recursos/widgets/edit_emp_identific.h"
#include "recursos/widgets/edit_emp_otros.h"
#include "recursos/widgets/edit_emp_personal.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_fecha.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kReingresoCaption = "Reingreso del Empleado";
const char *const kReingresoTitulo = "Reingreso";

} // namespace

KardexReingreso::KardexReingreso(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("KardexReingreso"));
    setWindowTitle(QString::fromUtf8(kReingresoCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    m_empleado = new QLabel(areaCliente());
    m_empleado->setObjectName(QStringLiteral("ValorActivo1"));
    vertical->addWidget(m_empleado);
    auto *forma = new QFormLayout();
    m_reingreso = new VelaFecha(areaCliente());
    m_reingreso->setObjectName(QStringLiteral("ZReingreso"));
    forma->addRow(QStringLiteral("Fecha Reingreso:"), m_reingreso);
    vertical->addLayout(forma);
    m_botones = new QWidget(areaCliente());
    m_botones->setObjectName(QStringLiteral("PBotones"));
    auto *rejilla = new QGridLayout(m_botones);
    // The table order is the screen order, and the names are the keys that boton() searches by.
    const std::pair<const char *, const char *> botones[] = {
        {"btnIdentificacion", "  &Identificación"}, {"btnPersonales", "    &Personales"},
        {"btnExperiencia", "     &Experiencia"},    {"btnOtros", "        O&tros"},
        {"btnAdicionales", "   &Adicionales"},      {"btnAhorro", "      A&horros"},
        {"btnAccesoACardo", "Acceso a Sistema"},    {"btnUsuarioSupervisor", "&Usuario Supervisor"},
    };
    int i = 0;
    for (const auto &[nombre, texto] : botones) {
        auto *b = new QPushButton(QString::fromUtf8(texto), m_botones);
        b->setObjectName(QString::fromLatin1(nombre));
        // Two buttons per row: btnAhorro, with index 5, lands in row 2, column 1.
        rejilla->addWidget(b, i / 2, i % 2);
        ++i;
    }
    vertical->addWidget(m_botones);
    vertical->addStretch(1);
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    resize(420, 300);

    // The connections look the buttons up by object name, so they have to follow the loop that
    // creates them.
    connect(boton("btnIdentificacion"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreEditEmpIdentific(m_dm); }));
    connect(boton("btnPersonales"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreEditEmpPersonal(m_dm); }));
    connect(boton("btnExperiencia"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreEditEmpExperiencia(m_dm); }));
    connect(boton("btnOtros"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreEditEmpOtros(m_dm, 7); }));
    // This button adds a savings record through the data set itself, where its neighbours call a
    // function that opens a form.
    connect(boton("btnAhorro"), &QPushButton::clicked, this,
            enSlot(this, [this] { m_dm.cdsHisAhorros().agregar(); }));
    connect(boton("btnAdicionales"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreEditEmpAdicionales(m_dm); }));
    boton("btnAccesoACardo")->setToolTip(QStringLiteral("Modificar Acceso a Sistema CARDO"));
    connect(boton("btnAccesoACardo"), &QPushButton::clicked, this,
            enSlot(this, [this] { abreAccesoSistemaEmpleado(m_dm, windowTitle()); }));
    connect(boton("btnUsuarioSupervisor"), &QPushButton::clicked, this,
            enSlot(this, [this] { agregaUsuarioSupervisorEmpleado(m_dm, windowTitle()); }));
}

// Searches the children of the button panel by object name. A name that is not in the
// constructor's table gives null, and the callers here use the result without a check, so a
// renamed entry must be renamed in each call too.
QPushButton *KardexReingreso::boton(const char *nombre) const
{
    return m_botones->findChild<QPushButton *>(QString::fromLatin1(nombre));
}

// Goes back to capture on a show event, so a done state left by an earlier re-hire does not carry
// over to the next one.
void KardexReingreso::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    modoCaptura();
}

// Reverses what modoTerminado() changed in visibility, captions and the date control. The enabling
// of the buttons is left alone, since they are hidden here and their rights are worked out again
// on entering the done state.
void KardexReingreso::modoCaptura()
{
    m_terminado = false;
    const DatosReingreso &d = m_dm.kardex().datosReingreso();
    m_empleado->setText(d.descripcion);
    m_reingreso->setValue(d.fecha);
    m_botones->setVisible(false);
    m_reingreso->setEnabled(true);
    ok()->setVisible(true);
    cancelar()->setText(QStringLiteral("&Cancelar"));
    cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));
    m_reingreso->setFocus(Qt::OtherFocusReason);
}

// Locks the date and offers the follow-up buttons according to the user's rights. From here on
// accept() does nothing, and the cancel button serves as the exit.
void KardexReingreso::modoTerminado()
{
    m_terminado = true;
    const ContextoRecursos &c = m_dm.contexto();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    // Shows the hire date the employee now has instead of the typed one, so the screen reflects
    // what was recorded.
    m_reingreso->setValue(info.ingreso);
    m_reingreso->setEnabled(false);
    m_botones->setVisible(true);
    ok()->setVisible(false);
    cancelar()->setText(QStringLiteral("  &Salir"));
    cancelar()->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
    // Without a rights hook the answer is no, so the buttons that depend on a right stay disabled.
    const auto derecho = [&c](int indice, int bit) { return c.tieneDerecho && c.tieneDerecho(indice, bit); };
    boton("btnIdentificacion")->setEnabled(derecho(3, 8));
    boton("btnPersonales")->setEnabled(derecho(10, 8));
    boton("btnExperiencia")->setEnabled(derecho(13, 8));
    boton("btnAdicionales")->setEnabled(derecho(8, 8));
    // One form serves several rights, so holding a single one of them is enough to enable its
    // button.
    bool otros = false;
    for (const int indice : {686, 688, 684, 685, 687, 691, 690}) {
        otros = otros || derecho(indice, 8);
    }
    boton("btnOtros")->setEnabled(otros);
    boton("btnAhorro")->setEnabled(derecho(24, 2));
    boton("btnUsuarioSupervisor")->setEnabled(derecho(UsuariosEmpleado::kDerechoUsuarioSupervisor, 1));
    cancelar()->setFocus(Qt::OtherFocusReason);
}

void KardexReingreso::accept()
{
    // Hiding OK does not stop accept() from being called in other ways, and a second pass would
    // apply the movement again.
    if (m_terminado) {
        return;
    }
    atrapaError(windowTitle(), [this] {
        const DatosReingreso &d = m_dm.kardex().datosReingreso();
        const DateTime fecha = m_reingreso->value();
        const QString titulo = QString::fromUtf8(kReingresoTitulo);
        // The comparison is strict: with a termination on 10 March, 10 March is refused and 11
        // March passes.
        if (fecha <= d.baja) {
            dialogoError(titulo,
                         QStringLiteral("La fecha  de Reingreso:") + dateToStr(fecha) +
                             QStringLiteral("\r\n") + QStringLiteral("DEBE ser mayor que :") +
                             QStringLiteral("\r\n") + dateToStr(d.baja) + QStringLiteral("\r\n") +
                             QStringLiteral("Fecha de Baja del Empleado "),
                         0);
            m_reingreso->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The IMSS date can be later than the termination, so it needs its own check. With a
        // termination on 10 March and an IMSS date of 15 March, 12 March passes the first test and
        // is refused here.
        if (fecha <= d.fecha2) {
            dialogoError(titulo,
                         QStringLiteral("La fecha de reingreso: ") + dateToStr(fecha) +
                             QStringLiteral("\r\n") + QStringLiteral("debe ser mayor que") +
                             QStringLiteral("\r\n") + QStringLiteral("fecha de baja ante IMSS: ") +
                             dateToStr(d.fecha2),
                         0);
            m_reingreso->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_dm.kardex().aplicaKardexReingreso(fecha);
        const ContextoRecursos &c = m_dm.contexto();
        const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
        // The outcome is judged by the employee's state after the movement, not by a return value.
        // If he is still not active, savings and credit must stay untouched, so the dialog closes
        // before they are decided.
        if (!info.activo) {
            VelaDlgModal::reject();
            return;
        }
        decideAhorros();
        decideInfonavit();
        modoTerminado();
    });
}

// Walks the savings catalogue and settles each type by its TB_ALTA. For an account the employee
// already has, 0 and 2 ask whether to keep it, 1 keeps it unasked and other values close it. For
// one he lacks, 1 enrols him, 2 asks first and the rest skip it.
void KardexReingreso::decideAhorros()
{
    const ContextoRecursos &c = m_dm.contexto();
    VelaLookupDataSet *tipos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsTAhorro")) : nullptr;
    if (tipos == nullptr) {
        return;
    }
    tipos->conectar();
    VelaClientDataSet &ahorros = m_dm.cdsHisAhorros();
    ahorros.refrescar();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    const QString caption = windowTitle();
    for (tipos->first(); !tipos->eof(); tipos->next()) {
        const QString codigo = tipos->field(QStringLiteral("TB_CODIGO")).asString();
        const QString lista =
            codigo + QLatin1Char('=') + tipos->field(QStringLiteral("TB_ELEMENT")).asString();
        const Field *altaCampo = tipos->findField(QStringLiteral("TB_ALTA"));
        // A catalogue without the TB_ALTA field behaves as 0: existing accounts are asked about
        // and no new ones are opened.
        const int alta = altaCampo != nullptr ? altaCampo->asInteger() : 0;
        // A successful locate also places the data set on the row that edit() changes below.
        if (ahorros.locate(QStringLiteral("AH_TIPO"), OleVariant(codigo))) {
            bool conserva = false;
            if (alta == 0 || alta == 2) {
                conserva =
                    dialogoConfirma(caption, QStringLiteral("¿ Desea conservar el ahorro [%1] ?").arg(lista),
                                    0, MsgDlgBtn::mbYes);
            } else {
                conserva = alta == 1;
            }
            // The date question depends on the first answer: an account that is not kept never
            // reaches it, and its date stays as it was.
            const bool actualiza =
                conserva &&
                dialogoConfirma(
                    caption,
                    QStringLiteral("¿ Desea actualizar la fecha del ahorro [%1] a la de reingreso?")
                        .arg(lista),
                    0, MsgDlgBtn::mbYes);
            ahorros.edit();
            // An account that is not kept stays in the history with status 1; the row is not
            // deleted.
            ahorros.field(QStringLiteral("AH_STATUS")).setAsInteger(conserva ? 0 : 1);
            if (actualiza) {
                ahorros.field(QStringLiteral("AH_FECHA")).setAsDateTime(info.ingreso);
            }
            ahorros.post();
        } else if (alta == 1 ||
                   (alta == 2 &&
                    dialogoConfirma(caption,
                                    QStringLiteral("¿ Desea Inscribirlo en el ahorro [%1] ?").arg(lista), 0,
                                    MsgDlgBtn::mbYes))) {
            ahorros.append();
            ahorros.field(QStringLiteral("AH_TIPO")).setAsString(codigo);
            ahorros.field(QStringLiteral("AH_FECHA")).setAsDateTime(info.ingreso);
            ahorros.post();
        }
    }
    // Sent once after the loop, so the decisions on all types go together.
    ahorros.enviar();
}

// Asks about an active credit and, if it is not to be kept, records its suspension as a new row in
// the credit history. The credit flag of the employee record is read but not changed here.
void KardexReingreso::decideInfonavit()
{
    const ContextoRecursos &c = m_dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpInfonavit));
    }
    // The guard resets the employee lookup on every way out, including the early returns and an
    // exception.
    const auto restaura = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    VelaClientDataSet *empleado = m_dm.cdsDatosEmpleado();
    if (empleado == nullptr || !empleado->isActive() ||
        empleado->field(QStringLiteral("CB_INFACT")).asString() != QStringLiteral("S")) {
        return;
    }
    if (dialogoConfirma(
            QString::fromUtf8("¡ Atención !"),
            QString::fromUtf8("El Empleado cuenta con crédito INFONAVIT, ¿Desea mantener activo su crédito?"),
            0, MsgDlgBtn::mbYes)) {
        // Keeping the credit needs no record, so nothing is written.
        return;
    }
    VelaClientDataSet &creditos = m_dm.cdsHisCreInfonavit();
    creditos.conectar();
    creditos.append();
    creditos.field(QStringLiteral("KI_TIPO")).setAsInteger(1);
    // The suspension is dated on the termination, not on the re-hire: leaving on 10 March and
    // returning on 2 May gives a row of 10 March.
    creditos.field(QStringLiteral("KI_FECHA")).setAsDateTime(m_dm.kardex().datosReingreso().baja);
    creditos.field(QStringLiteral("KI_COMENTA")).setAsString(QString::fromUtf8("Suspensión al Reingreso"));
    creditos.post();
    creditos.enviar();
}

bool abreKardexReingreso(DmRecursos &dm)
{
    return abreFormaEmpleado<KardexReingreso>(dm) == mrOk;
}

} // namespace cardo
