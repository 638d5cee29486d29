/*
 * Edits one authorization of extra hours or permission, on the current row of cdsAutorizaciones().
 * Most controls are bound to fields; the minutes box is not, and is kept in step with HORAS by
 * muestraMinutos() in one direction and tomaMinutos() in the other. Changes in the data source
 * also refresh the motive filter and the locking of the controls. The approval setting, the user's
 * right and the row's approver together decide whether a stored row can be changed or deleted.
 * accept() prepares the conflict handling before the base saves.
 */
#include "asistencia/widgets/edit_autorizaciones.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>
#include <utility>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

const char *const kEditAutorizacionesCaption = "Autorización de Horas Extras y Permisos";

// Gives null when there is no data set, when it is closed or when it lacks the field, so the
// callers can run before the data is connected.
Field *eaCampo(const ClientDataSet *ds, const char *nombre)
{
    return ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(nombre)) : nullptr;
}

} // namespace

EditAutorizaciones::EditAutorizaciones(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisEdicion(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditAutorizaciones"));
    setWindowTitle(QString::fromUtf8(kEditAutorizacionesCaption));
    setIndexDerechos(kDerechoAprobar);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stFecha, TipoEstado::stNinguno);
    auto *forma = new QFormLayout(areaEdicion());
    const ContextoAsistencia &c = m_dm.contexto();
    VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr;
    // With an employee source the number is looked up; without one it is typed in a plain edit.
    // The rest of the class sees either one as m_empleado.
    if (empleados != nullptr) {
        auto *lookup = new VelaDBKeyLookup(areaEdicion());
        lookup->setLookupDataset(empleados);
        lookup->setDataSource(dataSource());
        lookup->setDataField(QStringLiteral("CB_CODIGO"));
        m_empleado = lookup;
    } else {
        auto *edit = new VelaDBEdit(areaEdicion());
        edit->setDataSource(dataSource());
        edit->setDataField(QStringLiteral("CB_CODIGO"));
        m_empleado = edit;
    }
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    forma->addRow(QStringLiteral("&Empleado:"), m_empleado);

    m_tipo = new VelaDBKeyCombo(areaEdicion());
    m_tipo->setObjectName(QStringLiteral("CH_TIPO"));
    // The stored kinds start at 5, and filtraMotivos() subtracts the same 5 to get the motive
    // index. The two numbers must change together.
    m_tipo->setOffset(5);
    m_tipo->setListaFija(ListasFijas::lfAutorizaChecadas);
    m_tipo->setDataSource(dataSource());
    m_tipo->setDataField(QStringLiteral("CH_TIPO"));
    forma->addRow(QStringLiteral("&Autorización:"), m_tipo);

    auto *filaHoras = new QHBoxLayout();
    m_horas = new VelaDBNumero(areaEdicion());
    m_horas->setObjectName(QStringLiteral("HORAS"));
    m_horas->setMascaraNumerica(MascaraNumerica::mnHoras);
    m_horas->setDataSource(dataSource());
    m_horas->setDataField(QStringLiteral("HORAS"));
    // This box has no data field: what is typed here reaches the row only through tomaMinutos(),
    // when editing of the box finishes.
    m_minutos = new VelaNumero(areaEdicion());
    m_minutos->setObjectName(QStringLiteral("HorasMin"));
    m_minutos->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    filaHoras->addWidget(m_horas);
    filaHoras->addWidget(new QLabel(QStringLiteral("="), areaEdicion()));
    filaHoras->addWidget(m_minutos);
    filaHoras->addWidget(new QLabel(QStringLiteral("Minutos"), areaEdicion()));
    filaHoras->addStretch(1);
    auto *etiquetaHoras = new QLabel(QStringLiteral("&Horas:"), areaEdicion());
    etiquetaHoras->setBuddy(m_horas);
    forma->addRow(etiquetaHoras, filaHoras);

    m_motivo = new VelaDBKeyLookup(areaEdicion());
    m_motivo->setObjectName(QStringLiteral("MotivoAutorizacion"));
    m_motivo->setLookupDataset(m_dm.lookupConectado(QStringLiteral("cdsMotAuto")));
    m_motivo->setDataSource(dataSource());
    m_motivo->setDataField(QStringLiteral("CH_RELOJ"));
    forma->addRow(QStringLiteral("&Motivo:"), m_motivo);

    auto *usuario = new VelaDBTextBox(areaEdicion());
    usuario->setObjectName(QStringLiteral("US_DESCRIP"));
    usuario->setDataSource(dataSource());
    usuario->setDataField(QStringLiteral("US_DESCRIP"));
    forma->addRow(QStringLiteral("&Usuario:"), usuario);

    auto *filaAprobadas = new QHBoxLayout();
    m_aprobadas = new VelaDBNumero(areaEdicion());
    m_aprobadas->setObjectName(QStringLiteral("CH_HOR_DES"));
    m_aprobadas->setMascaraNumerica(MascaraNumerica::mnHoras);
    m_aprobadas->setDataSource(dataSource());
    m_aprobadas->setDataField(QStringLiteral("CH_HOR_DES"));
    m_aprobadasPor = new QLabel(QStringLiteral("por:"), areaEdicion());
    m_aprobadasPor->setObjectName(QStringLiteral("AprobadasPorlbl"));
    auto *usuarioOk = new VelaDBTextBox(areaEdicion());
    usuarioOk->setObjectName(QStringLiteral("US_DES_OK"));
    usuarioOk->setDataSource(dataSource());
    usuarioOk->setDataField(QStringLiteral("US_DES_OK"));
    m_usuarioOk = usuarioOk;
    filaAprobadas->addWidget(m_aprobadas);
    filaAprobadas->addWidget(m_aprobadasPor);
    filaAprobadas->addWidget(usuarioOk, 1);
    m_aprobadasTitulo = new QLabel(QStringLiteral("Ho&ras Aprobadas:"), areaEdicion());
    m_aprobadasTitulo->setObjectName(QStringLiteral("HorasAprobadaslbl"));
    m_aprobadasTitulo->setBuddy(m_aprobadas);
    forma->addRow(m_aprobadasTitulo, filaAprobadas);

    setFirstControl(m_empleado);
    connect(m_minutos, &VelaNumero::editingFinished, this, &EditAutorizaciones::tomaMinutos);
    // A null field means that the row as a whole may have changed, so everything derived from it
    // is redone. A change of the hours touches only the minutes, and a change of kind only the
    // motives.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("HORAS")) {
            muestraMinutos();
        }
        if (campo == nullptr || campo->fieldName() == QLatin1String("CH_TIPO")) {
            filtraMotivos();
        }
        if (campo == nullptr) {
            habilitaCaptura();
        }
    });
    resize(460, 300);
}

EditAutorizaciones::~EditAutorizaciones()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// The approval setting is read each time the dialog is shown, and the approved hours, their labels
// and the approver appear only when it is on.
void EditAutorizaciones::showEvent(QShowEvent *event)
{
    BaseAsisEdicion::showEvent(event);
    const bool aprobacion = m_dm.aprobarPrendido();
    for (QWidget *w : {static_cast<QWidget *>(m_aprobadasTitulo), static_cast<QWidget *>(m_aprobadas),
                       static_cast<QWidget *>(m_aprobadasPor), m_usuarioOk}) {
        w->setVisible(aprobacion);
    }
}

void EditAutorizaciones::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsAutorizaciones();
    ds.conectar();
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
    // Called directly because the data set is not assigned again when it is already attached, so
    // no notice from the source can be counted on here.
    muestraMinutos();
    filtraMotivos();
    habilitaCaptura();
}

// A row counts as approved when it has an approver's number above zero; with no such field at hand
// it counts as not approved.
bool EditAutorizaciones::aprobada() const
{
    const Field *ok = eaCampo(dataSource()->dataSet(), "US_COD_OK");
    return ok != nullptr && ok->asInteger() > 0;
}

// Keeps the motives marked -1, which serve every kind, and those of the current kind: kind 7 gives
// index 2, so the list has the motives with -1 or 2. With no kind field the index is -1 and only
// the general motives remain.
void EditAutorizaciones::filtraMotivos()
{
    const Field *tipo = eaCampo(dataSource()->dataSet(), "CH_TIPO");
    const int indice = tipo != nullptr ? tipo->asInteger() - 5 : -1;
    m_motivo->setFiltro(QStringLiteral("TB_TIPO = -1 or TB_TIPO = %1").arg(indice));
}

void EditAutorizaciones::muestraMinutos()
{
    const Field *horas = eaCampo(dataSource()->dataSet(), "HORAS");
    // Halves go to the even minute.
    m_minutos->setValue(horas != nullptr ? std::nearbyint(horas->asFloat() * 60.0) : 0.0);
}

// Turns the typed minutes into hours, so 90 stores 1.5. Nothing is written without a row, when the
// box is disabled, or when the hours come out equal; leaving an untouched 90 over 1.5 hours thus
// does not put the row in edit.
void EditAutorizaciones::tomaMinutos()
{
    ClientDataSet *ds = dataSource()->dataSet();
    Field *horas = eaCampo(ds, "HORAS");
    if (horas == nullptr || ds->isEmpty()) {
        return;
    }
    const double nuevas = m_minutos->value() / 60.0;
    if (horas->asFloat() == nuevas || !m_minutos->isEnabled()) {
        return;
    }
    // The row must be in edit or insert before the field is set; a row already being edited is
    // left in its state.
    if (!editando()) {
        ds->edit();
    }
    horas->setAsFloat(nuevas);
}

// The lock needs all four conditions, so a new row is never locked, nor is any row while approval
// is off. The approved hours follow the right alone, whatever the state of the row.
void EditAutorizaciones::habilitaCaptura()
{
    const bool bloqueada =
        m_dm.aprobarPrendido() && !insertando() && !m_dm.tieneDerechoAprobar() && aprobada();
    for (QWidget *w : {static_cast<QWidget *>(m_tipo), static_cast<QWidget *>(m_horas),
                       static_cast<QWidget *>(m_minutos), static_cast<QWidget *>(m_motivo)}) {
        w->setEnabled(!bloqueada);
    }
    m_aprobadas->setEnabled(m_dm.tieneDerechoAprobar());
}

void EditAutorizaciones::habilitaControles()
{
    // A stored authorization keeps its employee; a new one is typed from its employee on.
    m_empleado->setEnabled(insertando());
    // On a stored row the employee is disabled and cannot take the focus, so entry starts at the
    // kind.
    setFirstControl(insertando() ? m_empleado : static_cast<QWidget *>(m_tipo));
    BaseAsisEdicion::habilitaControles();
    // Runs after the base so that the lock on an approved row has the last word over what the base
    // enables.
    habilitaCaptura();
}

// A refusal by the base stands with its own message; the approval test runs only when the base
// agrees.
bool EditAutorizaciones::puedeBorrar(QString &mensaje) const
{
    if (!BaseAsisEdicion::puedeBorrar(mensaje)) {
        return false;
    }
    if (m_dm.aprobarPrendido() && aprobada() && !m_dm.tieneDerechoAprobar()) {
        mensaje = QStringLiteral("Usuario No Puede Borrar Autorización Ya Aprobada");
        return false;
    }
    return true;
}

// Tests the same approval, right and approver as habilitaCaptura(), so refusing the edit and
// disabling the controls should change together.
bool EditAutorizaciones::puedeModificar(QString &mensaje) const
{
    if (!BaseAsisEdicion::puedeModificar(mensaje)) {
        return false;
    }
    if (m_dm.aprobarPrendido() && aprobada() && !m_dm.tieneDerechoAprobar()) {
        mensaje = QStringLiteral("Usuario No Puede Modificar Autorización Ya Aprobada");
        return false;
    }
    return true;
}

// Both settings go in before the base saves: conflicts are to be reported, and the change flag is
// cleared so that a true value afterwards belongs to this save and not to an earlier one.
void EditAutorizaciones::accept()
{
    m_dm.setOperacionConflicto(OperacionConflicto::ocReportar);
    m_dm.setCambioAutorizacion(false);
    BaseAsisEdicion::accept();
    if (!m_dm.cambioAutorizacion()) {
        return;
    }
    // The repeat was added to or replaced the stored one: show the merged authorization.
    VelaClientDataSet &ds = m_dm.cdsAutorizaciones();
    // The employee, date and kind are copied before the refresh, which rereads the rows and may
    // leave another one current; locate() then uses them to return to the same authorization.
    const OleVariant empleado(ds.field(QStringLiteral("CB_CODIGO")).asInteger());
    const OleVariant fecha(ds.field(QStringLiteral("AU_FECHA")).asDateTime());
    const OleVariant tipo(ds.field(QStringLiteral("CH_TIPO")).asInteger());
    ds.refrescar();
    ds.locate(QStringLiteral("CB_CODIGO;AU_FECHA;CH_TIPO"), QList<OleVariant>{empleado, fecha, tipo});
}

} // namespace cardo
