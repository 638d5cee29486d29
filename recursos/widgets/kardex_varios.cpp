/*
 * Edits several kardex data of one employee at a time and lets the user move to another employee
 * without closing the dialog. Bound controls write to the employee record; datoCambio() reacts by
 * bringing in a new position's defaults and adjusting what is enabled, and escribirCambios() asks
 * its questions before handing the save to the base class. Two kinds of remembered values must
 * stay in step with the record: m_puestoActual, which tells a real change of position from a
 * repeated notice, and the m_old values, retaken when the record returns to Browse. Both are
 * renewed after an employee change.
 */
#include "recursos/widgets/kardex_varios.h"

#include "foundation/field.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/plazas.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/controles_edicion.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/cerrar_edicion.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kVariosCaption = "Cambios Múltiples";
const char *const kVariosNoEncontrado = "! Empleado No Encontrado !";
const char *const kVariosTabuladorPregunta =
    "Empleado tiene Tabulador de Salario. Desea Generar cambio de Salario ?";
const char *const kVariosTabuladorTitulo = "Cambio de Clasificación";

// The position's defaults that a new position brings to the employee.
const std::pair<const char *, const char *> kVariosDatosPuesto[] = {
    {"PU_AUTOSAL", "CB_AUTOSAL"}, {"PU_CLASIFI", "CB_CLASIFI"}, {"PU_TURNO", "CB_TURNO"},
    {"PU_CONTRAT", "CB_CONTRAT"}, {"PU_NIVEL1", "CB_NIVEL1"},   {"PU_NIVEL2", "CB_NIVEL2"},
    {"PU_NIVEL3", "CB_NIVEL3"},   {"PU_NIVEL4", "CB_NIVEL4"},   {"PU_NIVEL5", "CB_NIVEL5"},
    {"PU_NIVEL6", "CB_NIVEL6"},   {"PU_NIVEL7", "CB_NIVEL7"},   {"PU_NIVEL8", "CB_NIVEL8"},
    {"PU_NIVEL9", "CB_NIVEL9"},
};

} // namespace

KardexVarios::KardexVarios(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("KardexVarios"));
    setWindowTitle(QString::fromUtf8(kVariosCaption));
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    // The record is picked through the employee lookup, so the actions to add, delete, modify and
    // navigate are hidden.
    for (QAction *accion : {barra()->agregar(), barra()->borrar(), barra()->modificar(), barra()->primero(),
                            barra()->anterior(), barra()->siguiente(), barra()->ultimo()}) {
        accion->setVisible(false);
    }
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    auto *arriba = new QFormLayout();
    m_empleado = new VelaKeyLookup(area);
    m_empleado->setObjectName(QStringLiteral("ZEmpleado"));
    arriba->addRow(QStringLiteral("&Empleado:"), m_empleado);
    m_fecha = new VelaFecha(area);
    m_fecha->setObjectName(QStringLiteral("ZFecha"));
    arriba->addRow(QStringLiteral("&Fecha:"), m_fecha);
    m_descripcion = new VelaEdit(area);
    m_descripcion->setObjectName(QStringLiteral("ZDescripcion"));
    m_descripcion->setMaxLength(50);
    arriba->addRow(QString::fromUtf8("&Descripción:"), m_descripcion);
    vertical->addLayout(arriba);

    m_paginas = new QTabWidget(area);
    m_paginas->setObjectName(QStringLiteral("Paginas"));
    m_cambios = new QWidget(m_paginas);
    m_cambios->setObjectName(QStringLiteral("Cambios"));
    auto *forma = new QFormLayout(m_cambios);
    // Builds a lookup bound to one field and limited to active entries for editing; the level
    // controls below use it too.
    const auto lookupCampo = [this](const char *campo, QWidget *padre) {
        auto *c = creaControlCampo<VelaDBKeyLookup>(campo, padre, dataSource());
        c->setEditarSoloActivos(true);
        return c;
    };
    m_puesto = lookupCampo("CB_PUESTO", m_cambios);
    agregaRenglon(forma, "&Puesto:", m_puesto);
    m_clasifi = lookupCampo("CB_CLASIFI", m_cambios);
    agregaRenglon(forma, "&Clasificación:", m_clasifi);
    m_turno = lookupCampo("CB_TURNO", m_cambios);
    agregaRenglon(forma, "&Turno:", m_turno);
    m_calendario = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), m_cambios);
    m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
    forma->addRow(QString(), m_calendario);
    m_contrato = lookupCampo("CB_CONTRAT", m_cambios);
    agregaRenglon(forma, "C&ontrato:", m_contrato);
    m_vencimiento = creaControlCampo<VelaDBFecha>("CB_FEC_COV", m_cambios, dataSource());
    agregaRenglon(forma, "Fecha &Vencimiento:", m_vencimiento);
    m_paginas->addTab(m_cambios, QStringLiteral("&Cambios"));
    m_area = new QWidget(m_paginas);
    m_area->setObjectName(QStringLiteral("Area"));
    new QFormLayout(m_area);
    m_paginas->addTab(m_area, QStringLiteral("&Area"));
    auto *general = new QWidget(m_paginas);
    general->setObjectName(QStringLiteral("General"));
    auto *formaGeneral = new QVBoxLayout(general);
    formaGeneral->addWidget(new QLabel(QStringLiteral("Observaciones:"), general));
    m_observaciones = new QPlainTextEdit(general);
    m_observaciones->setObjectName(QStringLiteral("ZObservaciones"));
    formaGeneral->addWidget(m_observaciones);
    m_paginas->addTab(general, QStringLiteral("&General"));
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        const std::size_t i = std::size_t(n - 1);
        // The levels get a parent here but no layout row, because the page they belong on depends
        // on how many are in use; acomodaNiveles() places them on showing.
        m_niveles.at(i) = lookupCampo(campo.constData(), m_cambios);
        m_etiquetas.at(i) = new QLabel(QStringLiteral("Nivel%1:").arg(n), m_cambios);
        m_etiquetas.at(i)->setBuddy(m_niveles.at(i));
    }
    vertical->addWidget(m_paginas, 1);
    setFirstControl(m_empleado);
    resize(520, 460);

    connect(m_empleado, &VelaKeyLookup::validKey, this, &KardexVarios::cambiaEmpleado);
    connect(m_calendario, &QPushButton::clicked, this, [this] {
        // The service is looked up at each click, and the shift comes from the record, so the
        // calendar matches the value stored there. Without the service an information message
        // takes its place.
        const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
        if (s.muestraCalendarioTurno) {
            s.muestraCalendarioTurno(texto("CB_TURNO"));
        } else {
            dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        }
    });
    connect(dataSource(), &DataSource::dataChanged, this, &KardexVarios::datoCambio);
    // Coming back to Browse marks a new starting point, so the values used for comparison on
    // saving are taken again.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            recuerdaOriginales();
        }
    });
    // The dialog stays open for the next employee.
    connect(ok(), &QPushButton::clicked, this, [this] { m_empleado->setFocus(Qt::OtherFocusReason); });
}

// Can be null, which is why the methods here test it before use.
VelaClientDataSet *KardexVarios::registro() const
{
    return m_dm.cdsDatosEmpleado();
}

// Gives an empty string when there is no record, it is not active or it lacks the field, so
// callers can compare values without checking each case.
QString KardexVarios::texto(const char *campo) const
{
    const VelaClientDataSet *ds = registro();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f == nullptr ? QString() : f->asString();
}

VelaLookupDataSet *KardexVarios::lookup(const char *nombre) const
{
    return m_dm.lookupConectado(nombre);
}

// Places the level controls according to how many levels are in use. Up to six fit on the changes
// page; with more, all of them move to the area page, not just the surplus. With seven in use, the
// nine controls go to the area page, seven are shown and the last two are hidden.
void KardexVarios::acomodaNiveles()
{
    const EstadoPlazas &plazas = m_dm.estado<EstadoPlazas>();
    // Capped at kNiveles because the control arrays have that size; without the hook all nine
    // count as in use.
    const int visibles = plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : kNiveles;
    const bool conArea = visibles > 6;
    auto *formaCambios = static_cast<QFormLayout *>(m_cambios->layout());
    auto *formaArea = static_cast<QFormLayout *>(m_area->layout());
    for (int n = 1; n <= kNiveles; ++n) {
        const std::size_t i = std::size_t(n - 1);
        QWidget *nivel = m_niveles.at(i);
        QLabel *etiqueta = m_etiquetas.at(i);
        QWidget *destino = conArea ? m_area : m_cambios;
        // A control changes page only when its parent is not the right one. It must leave the old
        // layout first, or that layout would go on managing a widget of another page.
        if (nivel->parentWidget() != destino) {
            QFormLayout *origen = nivel->parentWidget() == m_area ? formaArea : formaCambios;
            origen->removeWidget(nivel);
            origen->removeWidget(etiqueta);
            nivel->setParent(destino);
            etiqueta->setParent(destino);
        }
        (conArea ? formaArea : formaCambios)->addRow(etiqueta, nivel);
        const bool visible = n <= visibles;
        // Has to follow setParent(), which in Qt hides the widget it moves.
        nivel->setVisible(visible);
        etiqueta->setVisible(visible);
        if (visible && plazas.nombreNivel) {
            etiqueta->setText(plazas.nombreNivel(n) + QLatin1Char(':'));
        }
    }
    // The area page holds nothing but levels, so its tab disappears when they fit on the first
    // page.
    m_paginas->setTabVisible(m_paginas->indexOf(m_area), conArea);
}

// The levels are arranged before the base class shows the form. The date falls back to an empty
// value without a default date hook, and automatic editing is switched on last so that the base's
// show handling cannot override it.
void KardexVarios::showEvent(QShowEvent *event)
{
    acomodaNiveles();
    const ContextoRecursos &c = m_dm.contexto();
    m_fecha->setValue(c.fechaDefault ? c.fechaDefault() : DateTime());
    m_paginas->setCurrentIndex(0);
    BaseEdicion::showEvent(event);
    dataSource()->setAutoEdit(true);
}

// Connects the catalogues before the record, so the bound lookups can already resolve their keys
// when the data arrives. Levels beyond those in use get no catalogue.
void KardexVarios::conectaDatos()
{
    m_puesto->setLookupDataset(lookup("cdsPuestos"));
    m_clasifi->setLookupDataset(lookup("cdsClasifi"));
    m_turno->setLookupDataset(lookup("cdsTurnos"));
    m_contrato->setLookupDataset(lookup("cdsContratos"));
    const EstadoPlazas &plazas = m_dm.estado<EstadoPlazas>();
    const int visibles = plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : kNiveles;
    for (int n = 1; n <= visibles; ++n) {
        m_niveles.at(std::size_t(n - 1))
            ->setLookupDataset(lookup(QByteArray("cdsNivel" + QByteArray::number(n)).constData()));
    }
    const ContextoRecursos &c = m_dm.contexto();
    // The cast gives null when the hook returns another kind of data set; the employee control
    // then keeps the lookup it had.
    if (auto *empleados =
            c.cdsEmpleadoLookup ? dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup()) : nullptr) {
        m_empleado->setLookupDataset(empleados);
    }
    dataSource()->setDataSet(registro());
    muestraEmpleado();
    recuerdaOriginales();
    // Starts from the position already stored, so a first notice with that same value does not
    // copy the position's defaults over the employee's own data.
    m_puestoActual = texto("CB_PUESTO");
}

// Puts the current employee's number and name in the lookup. It also undoes a number typed for a
// change that did not go through, since it reads the employee in effect and not the control.
void KardexVarios::muestraEmpleado()
{
    const ContextoRecursos &c = m_dm.contexto();
    const int numero = m_dm.empleado();
    QString nombre;
    if (c.empleadoLookup) {
        c.empleadoLookup(numero, nombre);
    }
    m_empleado->setLlaveDescripcion(QString::number(numero), nombre);
}

void KardexVarios::recuerdaOriginales()
{
    m_oldPuesto = texto("CB_PUESTO");
    m_oldClasif = texto("CB_CLASIFI");
    m_oldTabula = texto("CB_AUTOSAL");
}

// Handles both kinds of notice: a null field stands for the record as a whole and refreshes just
// the enabling, while a named field acts on what depends on it. Defaults are therefore copied on a
// change to the position field, not when a record is loaded.
void KardexVarios::datoCambio(const Field *campo)
{
    const auto es = [campo](const char *nombre) {
        return campo != nullptr && campo->fieldName() == QLatin1String(nombre);
    };
    if (es("CB_PUESTO") && campo->asString() != m_puestoActual) {
        // Updated before the copying, because each value set below can bring another notice into
        // this method.
        m_puestoActual = campo->asString();
        VelaLookupDataSet *puestos = m_puesto->lookupDataset();
        VelaClientDataSet *ds = registro();
        if (puestos != nullptr && ds != nullptr &&
            puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(m_puestoActual))) {
            for (const auto &[origen, destino] : kVariosDatosPuesto) {
                const Field *f = puestos->findField(QLatin1String(origen));
                Field *d = ds->findField(QLatin1String(destino));
                // A blank default leaves the employee's value alone, and an equal one is skipped
                // to avoid a needless change. With PU_TURNO "2" over a shift "1" the record gets
                // "2"; with a blank PU_TURNO it keeps "1".
                if (f != nullptr && d != nullptr && !f->asString().trimmed().isEmpty() &&
                    d->asString() != f->asString()) {
                    d->setValue(f->value());
                }
            }
        }
    }
    if (campo == nullptr || es("CB_TURNO")) {
        m_calendario->setEnabled(!texto("CB_TURNO").trimmed().isEmpty());
    }
    // What decides is whether CB_FEC_COV holds a date, not the contract code. The contract is
    // watched as well because changing it can alter that date.
    if (campo == nullptr || es("CB_CONTRAT") || es("CB_FEC_COV")) {
        const VelaClientDataSet *ds = registro();
        const Field *f =
            ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CB_FEC_COV")) : nullptr;
        m_vencimiento->setEnabled(f != nullptr && !f->asDateTime().isEmpty());
    }
}

// Refuses a position just when the catalogue marks it "N". A blank code, one not found, a missing
// catalogue or a missing PU_ACTIVO field all pass. The search moves the catalogue's cursor.
bool KardexVarios::puestoValido(const QString &puesto) const
{
    VelaLookupDataSet *puestos = m_puesto->lookupDataset();
    if (puestos == nullptr || puesto.trimmed().isEmpty() ||
        !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return true;
    }
    const Field *activo = puestos->findField(QStringLiteral("PU_ACTIVO"));
    if (activo == nullptr || activo->asString() != QLatin1String("N")) {
        return true;
    }
    dialogoError(QStringLiteral("Error"), QString::fromUtf8("¡ El Puesto Seleccionado No Está Activo !"), 0);
    return false;
}

// Decides whether the save may go on; the saving itself is left to the base class in the last
// line. Each earlier return ends the attempt, and those after a refusal reopen the record so the
// user can correct it.
void KardexVarios::escribirCambios()
{
    VelaClientDataSet *ds = registro();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    // Posting first brings the edit in progress into changeCount(), so the test below sees it.
    if (ds->isEditing()) {
        ds->post();
    }
    if (ds->changeCount() == 0) {
        return;
    }
    // The post above closed the edit, so a refusal has to open it again. An empty data set has no
    // row to edit and is left alone.
    const auto sigue = [ds] {
        if (!ds->isEditing() && !ds->isEmpty()) {
            ds->edit();
        }
    };
    if (texto("CB_PUESTO") != m_oldPuesto && !puestoValido(texto("CB_PUESTO"))) {
        sigue();
        return;
    }
    // Date, description and observations are not bound to the record, so they travel in the
    // module's state. They must be there before the base saves, and their order is part of the
    // agreement with whoever reads them.
    m_dm.estadoModulo().otrosDatos =
        varArrayOf({OleVariant(m_fecha->value()), OleVariant(m_descripcion->text()),
                    OleVariant(m_observaciones->toPlainText())});
    if (texto("CB_AUTOSAL") == QLatin1String("S") &&
        (texto("CB_CLASIFI") != m_oldClasif || texto("CB_AUTOSAL") != m_oldTabula)) {
        const ModalResult respuesta =
            dialogoSiNoCancelar(QString::fromUtf8(kVariosTabuladorTitulo),
                                QString::fromUtf8(kVariosTabuladorPregunta), 0, MsgDlgBtn::mbYes);
        if (respuesta == mrYes) {
            const Currency actual = ds->field(QStringLiteral("CB_SALARIO")).asCurrency();
            const Currency nuevo = m_dm.kardex().getSalClasifi(texto("CB_CLASIFI"));
            // The new classification's salary is checked against the present one before saving; if
            // it is refused, nothing is sent.
            if (!m_dm.consultas().validaSalario(actual, nuevo)) {
                sigue();
                return;
            }
        } else if (respuesta == mrNo) {
            // Answering No saves the change with the tabulator switched off. The record was posted
            // above, so it must be edited again before the field can be set.
            ds->edit();
            ds->field(QStringLiteral("CB_AUTOSAL")).setAsString(QStringLiteral("N"));
        } else {
            sigue();
            return;
        }
    }
    BaseEdicion::escribirCambios();
}

// Moves the dialog to the employee typed in the lookup. Pending changes are resolved first, and on
// any failure or refusal the lookup returns to the employee still in effect.
void KardexVarios::cambiaEmpleado()
{
    // Changing the employee can set off the lookup's signal again; the flag stops that nested
    // call.
    if (m_cambiandoEmpleado) {
        return;
    }
    bool ok = false;
    const int numero = m_empleado->llave().toInt(&ok);
    // Text that is not a number is ignored, and so is the number already in effect, which keeps
    // regresa() from starting another change.
    if (!ok || numero == m_dm.empleado()) {
        return;
    }
    const auto regresa = [this] { muestraEmpleado(); };
    VelaClientDataSet *ds = registro();
    // The changes typed belong to the employee shown: they are saved, left or kept first.
    if (ds != nullptr && ds->isActive() && (ds->isEditing() || ds->changeCount() > 0)) {
        const ModalResult respuesta = preguntaCerrarEdicionDevEx();
        if (respuesta == mrOk) {
            okClick();
            // okClick() reports no result here, so leftover changes are the sign that the save did
            // not go through.
            if (ds->isEditing() || ds->changeCount() > 0) {
                regresa();
                return;
            }
        } else if (respuesta == mrIgnore) {
            // Drops the changes already posted; an edit still open is then cancelled separately.
            ds->cancelUpdates();
            if (ds->isEditing()) {
                ds->cancel();
            }
        } else {
            regresa();
            return;
        }
    }
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    bool encontrado = false;
    {
        // The block ends the wait cursor and lowers the flag before a message can appear.
        const CursorEspera espera;
        m_cambiandoEmpleado = true;
        const auto fin = qScopeGuard([this] { m_cambiandoEmpleado = false; });
        // With no service to change the employee, the result is the same as not finding him.
        encontrado = s.setEmpleadoNumero && s.setEmpleadoNumero(numero);
    }
    if (!encontrado) {
        dialogoInformacion(QStringLiteral("Error"), QString::fromUtf8(kVariosNoEncontrado), 0);
        regresa();
        return;
    }
    if (ds != nullptr && ds->isActive() && ds->state() != DataSetState::Browse) {
        ds->cancel();
    }
    recuerdaOriginales();
    // Without this, a stale position would make the new employee's own one look like a change:
    // with "A1" remembered and "B2" in his record, a notice for "B2" would copy its defaults over
    // his data.
    m_puestoActual = texto("CB_PUESTO");
    muestraEmpleado();
}

} // namespace cardo
