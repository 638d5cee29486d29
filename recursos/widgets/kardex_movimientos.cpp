/*
 * Records employee movements, one dialog for each kind, from a change of area to a termination. A
 * constructor creates the controls on their fields through KardexBase, conectaMovimiento later
 * attaches the catalogues, and signals of the data source keep dependent controls in step with the
 * record. Saving is left to the base except in KardexPuesto, where a tabulator salary makes the
 * change travel through the employee record instead of the movement. That path turns on a
 * module-wide switch and judges success by the refresh state the save leaves behind. KardexBaja
 * also reloads the payroll periods whenever the year or type of the last payroll no longer matches
 * those loaded.
 */
#include "recursos/widgets/kardex_movimientos.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/plazas.h"
#include "recursos/tipos_kardex.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kMovCalendario = "Mostrar Calendario del Turno";
const char *const kMovTabuladorPregunta =
    "Empleado tiene Tabulador de Salario. Desea Generar cambio de Salario ?";
const char *const kMovTabuladorTitulo = "Cambio de Clasificación";

// The key lookup over a catalogue, refusing newly typed keys of inactive entries.
void movEnlaza(VelaDBKeyLookup *control, VelaLookupDataSet *lookup)
{
    control->setEditarSoloActivos(true);
    control->setLookupDataset(lookup);
}

// Tells whether a data source notice concerns one of the fields named. A null field means the
// whole record may have changed, so it counts as a match: with CB_TURNO asked for, null and
// CB_TURNO give true and CB_NOTA gives false. Callers that must ignore whole-record notices test
// for null themselves.
bool movFieldChanged(const Field *campo, std::initializer_list<const char *> nombres)
{
    if (campo == nullptr) {
        return true;
    }
    for (const char *n : nombres) {
        if (campo->fieldName() == QLatin1String(n)) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---- Area -----------------------------------------------------------------------------------

KardexArea::KardexArea(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Area", "Área", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexArea"));
    // All kNiveles controls are created, whatever the number in use, and muestraNiveles shows or
    // hides them later. Levels count from 1 and the arrays from 0: n = 1 is field CB_NIVEL1 in
    // slot 0.
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        auto *c = control<VelaDBKeyLookup>(campo.constData());
        c->setEditarSoloActivos(true);
        m_niveles.at(std::size_t(n - 1)) = c;
        m_etiquetas.at(std::size_t(n - 1)) =
            renglon(QByteArray("Nivel" + QByteArray::number(n) + ":").constData(), c);
    }
    muestraNiveles();
}

// With no hook every level is shown. A larger answer is cut to kNiveles, because the callers index
// the arrays with it and at() would throw; an answer of 0 hides them all.
int KardexArea::nivelesVisibles() const
{
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    return plazas.numNiveles ? std::min(plazas.numNiveles(), int(kNiveles)) : kNiveles;
}

void KardexArea::muestraNiveles()
{
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    const int visibles = nivelesVisibles();
    // Control and label are switched together so that no label is left alone. With 3 levels in
    // use, n = 1 to 3 are shown and the rest hidden. The label keeps its built-in text when there
    // is no hook for the names.
    for (int n = 1; n <= kNiveles; ++n) {
        const bool visible = n <= visibles;
        const std::size_t i = std::size_t(n - 1);
        m_niveles.at(i)->setVisible(visible);
        m_etiquetas.at(i)->setVisible(visible);
        if (visible && plazas.nombreNivel) {
            m_etiquetas.at(i)->setText(plazas.nombreNivel(n) + QLatin1Char(':'));
        }
    }
}

void KardexArea::showEvent(QShowEvent *event)
{
    // The number and names of the levels come from hooks, so they are read again at each showing
    // instead of trusting what the constructor found.
    muestraNiveles();
    KardexBase::showEvent(event);
}

void KardexArea::conectaMovimiento()
{
    // Only the levels in use ask for their catalogue (cdsNivel1, cdsNivel2 and so on); the hidden
    // ones are left without one.
    const int visibles = nivelesVisibles();
    for (int n = 1; n <= visibles; ++n) {
        m_niveles.at(std::size_t(n - 1))
            ->setLookupDataset(lookup(QByteArray("cdsNivel" + QByteArray::number(n)).constData()));
    }
}

// ---- Position -------------------------------------------------------------------------------

KardexPuesto::KardexPuesto(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Puesto", "Puesto", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexPuesto"));
    m_puesto = control<VelaDBKeyLookup>("CB_PUESTO");
    m_puesto->setEditarSoloActivos(true);
    renglon("&Puesto:", m_puesto);
    m_clasifi = control<VelaDBKeyLookup>("CB_CLASIFI");
    m_clasifi->setEditarSoloActivos(true);
    renglon("&Clasificación:", m_clasifi);
    m_rango = control<VelaDBNumero>("CB_RANGO_S");
    m_rango->setMascaraNumerica(MascaraNumerica::mnTasa);
    m_rangoLbl = renglon("&Rango Salarial:", m_rango);
    // Hidden until showEvent knows the customer switch, the tabulator and whether the record is
    // new.
    m_rango->setVisible(false);
    m_rangoLbl->setVisible(false);
    connect(m_puesto, &VelaKeyLookup::validKey, this, &KardexPuesto::puestoSalida);
    // A null field means another record or a reload, so the position is taken again as the one
    // that escribirCambios compares with. A notice for a single field leaves it alone; otherwise
    // the user's own change would become the reference and would go unchecked.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            m_oldPuesto = texto("CB_PUESTO");
            return;
        }
        // The range starts disabled and opens once the position or the classification changes.
        // grabaConTabulador sends it only while enabled, so this also decides whether a range is
        // saved. Focus jumps to it only after a change of classification.
        if (m_rango->isVisible() && movFieldChanged(campo, {"CB_PUESTO", "CB_CLASIFI"})) {
            m_rango->setEnabled(true);
            m_rangoLbl->setEnabled(true);
            if (campo->fieldName() == QLatin1String("CB_CLASIFI")) {
                m_rango->setFocus(Qt::OtherFocusReason);
            }
        }
    });
}

void KardexPuesto::conectaMovimiento()
{
    movEnlaza(m_puesto, lookup("cdsPuestos"));
    movEnlaza(m_clasifi, lookup("cdsClasifi"));
    // Both start at the record's position but part later: m_sPuesto follows the last key handled
    // by puestoSalida, while m_oldPuesto stays at the position before the change.
    m_sPuesto = texto("CB_PUESTO");
    m_oldPuesto = m_sPuesto;
}

KardexPlaza::KardexPlaza(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Plaza", "Plaza", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexPlaza"));
    m_plaza = control<VelaDBKeyLookup>("CB_PLAZA");
    m_plaza->setEditarSoloActivos(true);
    renglon("&Plaza:", m_plaza);
    // These four only inform: the plaza is the one key typed here, so they are read only and
    // disabled.
    for (const auto &[campo, etiqueta] :
         std::initializer_list<std::pair<const char *, const char *>>{{"CB_PUESTO", "Puesto:"},
                                                                      {"CB_CLASIFI", "Clasificación:"},
                                                                      {"CB_TURNO", "Turno:"},
                                                                      {"CB_PATRON", "Registro Patronal:"}}) {
        auto *valor = control<VelaDBKeyLookup>(campo);
        valor->setReadOnly(true);
        valor->setEnabled(false);
        renglon(etiqueta, valor);
    }
}

void KardexPlaza::conectaMovimiento()
{
    static const std::pair<const char *, const char *> lookups[] = {{"CB_PUESTO", "cdsPuestos"},
                                                                    {"CB_CLASIFI", "cdsClasifi"},
                                                                    {"CB_TURNO", "cdsTurnos"},
                                                                    {"CB_PATRON", "cdsRPatron"}};
    for (const auto &[campo, nombre] : lookups) {
        // The constructor keeps no pointers to these controls. They are found by object name,
        // which is the field name, and one that is not found is skipped.
        if (auto *valor = findChild<VelaDBKeyLookup *>(QString::fromLatin1(campo))) {
            movEnlaza(valor, lookup(nombre));
        }
    }
    m_plaza->setLookupDataset(&dm().cdsPlazasLookup());
    const VelaClientDataSet &ds = kardex();
    // The filter is built with the record's own plaza number. With the set inactive there is no
    // field to read, so 0 is passed.
    m_plaza->setFiltro(PlazasRecursos(dm()).filtroPlazaVacantes(
        QString(), ds.isActive() ? ds.field(QStringLiteral("CB_PLAZA")).asInteger() : 0));
}

void KardexPuesto::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = dm().contexto();
    const bool nordlake = c.nordlake && c.nordlake();
    // The base runs first, so the enabled and visible states set below are the ones that remain.
    KardexBase::showEvent(event);
    // The range needs all three: the customer switch, a salary by tabulator and a new record. A
    // missing hook counts as no.
    const bool rango = nordlake && texto("CB_AUTOSAL") == QLatin1String("S") && insertando();
    m_rango->setVisible(rango);
    m_rangoLbl->setVisible(rango);
    m_rango->setEnabled(false);
    m_rangoLbl->setEnabled(false);
    // When the company works with plazas the position cannot be typed here, so the dialog serves
    // to change the classification and its title says so.
    const bool plazas = c.usaPlazas && c.usaPlazas();
    m_puesto->setEnabled(!plazas);
    setWindowTitle(plazas ? QString::fromUtf8("Cambio de Clasificación")
                          : QStringLiteral("Cambio de Puesto"));
}

// Proposes the classification that the catalogue holds for the chosen position. A blank key or the
// key already handled is ignored, so a classification the user typed afterwards is not overwritten
// when the same position is confirmed again.
void KardexPuesto::puestoSalida()
{
    const QString puesto = m_puesto->llave();
    if (puesto.trimmed().isEmpty() || puesto == m_sPuesto) {
        return;
    }
    // Noted before the search, so a code that is not in the catalogue is not searched again until
    // the key changes.
    m_sPuesto = puesto;
    VelaLookupDataSet *puestos = m_puesto->lookupDataset();
    if (puestos == nullptr || !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return;
    }
    const Field *clasifi = puestos->findField(QStringLiteral("PU_CLASIFI"));
    // A position without a classification leaves the one in the record as it is.
    if (clasifi != nullptr && !clasifi->asString().trimmed().isEmpty()) {
        VelaClientDataSet &ds = kardex();
        // A field can be written only while the set is editing, and the user may not have typed
        // anything that started it.
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("CB_CLASIFI")).setAsString(clasifi->asString());
    }
}

// Saves the change of position or classification. A changed position is validated first; then a
// record without tabulator takes the base's save, and one with it asks how to treat the salary.
// Each path that does not save returns to editing, so the dialog stays open with what was typed.
void KardexPuesto::escribirCambios()
{
    VelaClientDataSet &ds = kardex();
    if (!ds.isActive()) {
        return;
    }
    // Moves what was typed into the row, so the checks below read the values that would be saved.
    if (ds.isEditing()) {
        ds.post();
    }
    const QString puesto = texto("CB_PUESTO");
    // The check runs only for a changed position, so a change of classification alone is not held
    // up by it.
    if (puesto != m_oldPuesto && !puestoValido(puesto)) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        return;
    }
    if (texto("CB_AUTOSAL") != QLatin1String("S")) {
        KardexBase::escribirCambios();
        return;
    }
    const ModalResult respuesta =
        dialogoSiNoCancelar(QString::fromUtf8(kMovTabuladorTitulo), QString::fromUtf8(kMovTabuladorPregunta),
                            0, MsgDlgBtn::mbYes);
    // Yes saves through the employee record, with the new salary. No turns the tabulator off in
    // the movement and saves it the ordinary way. Cancel, or closing the question, saves nothing
    // and goes back to editing.
    if (respuesta == mrYes) {
        grabaConTabulador();
    } else if (respuesta == mrNo) {
        // The post above ended the editing state, so it has to be opened again before the field is
        // written.
        ds.edit();
        ds.field(QStringLiteral("CB_AUTOSAL")).setAsString(QStringLiteral("N"));
        KardexBase::escribirCambios();
    } else if (!ds.isEditing()) {
        ds.edit();
    }
}

// Saves position and classification through the employee record instead of the movement's own set.
// The movement's date, comment and notes go along in the module state, and the movement's set is
// then emptied of pending changes. Any refusal leaves the movement in the dialog.
void KardexPuesto::grabaConTabulador()
{
    VelaClientDataSet &ds = kardex();
    VelaClientDataSet *emp = dm().cdsDatosEmpleado();
    // Puts the movement back in edit mode for the exits that do not save. An inactive or empty set
    // has no row to edit, and one already editing is left alone.
    const auto sigueEditando = [&ds] {
        if (ds.isActive() && !ds.isEditing() && !ds.isEmpty()) {
            ds.edit();
        }
    };
    if (emp == nullptr || !emp->isActive()) {
        sigueEditando();
        return;
    }
    // The present salary is compared with the one the new classification gives. This comes before
    // anything is written, so a refusal has nothing to undo in the employee record.
    const Currency actual = emp->field(QStringLiteral("CB_SALARIO")).asCurrency();
    const Currency nuevo = dm().kardex().getSalClasifi(texto("CB_CLASIFI"));
    if (!dm().consultas().validaSalario(actual, nuevo)) {
        sigueEditando();
        return;
    }
    EstadoRecursos &estado = dm().estadoModulo();
    RefrescoKardex &refresco = dm().refrescoKardex();
    // Cleared before sending, because the check after the save takes a set state as proof that
    // this save went through. A state left by an earlier save would pass for success.
    refresco.clear();
    {
        // The switch is off again on every path, a refused or failed save included.
        estado.cambiosMultiples = true;
        const auto apaga = qScopeGuard([&estado] { estado.cambiosMultiples = false; });
        // Three values in fixed positions: date, comment and notes. A change of order here has to
        // be matched where they are read.
        estado.otrosDatos = varArrayOf({OleVariant(ds.field(QStringLiteral("CB_FECHA")).asDateTime()),
                                        OleVariant(texto("CB_COMENTA")), OleVariant(texto("CB_NOTA"))});
        if (!emp->isEditing()) {
            emp->edit();
        }
        emp->field(QStringLiteral("CB_PUESTO")).setAsString(texto("CB_PUESTO"));
        emp->field(QStringLiteral("CB_CLASIFI")).setAsString(texto("CB_CLASIFI"));
        // A range that is hidden or still disabled was not given by the user, so the employee's
        // own stays untouched.
        if (m_rango->isVisible() && m_rango->isEnabled()) {
            emp->field(QStringLiteral("CB_RANGO_S"))
                .setAsCurrency(ds.field(QStringLiteral("CB_RANGO_S")).asCurrency());
        }
        try {
            emp->enviar();
        } catch (...) {
            // The employee record drops the unsent changes before the exception goes on; otherwise
            // the next save of that set would send them too. The guard turns the switch off while
            // the exception passes.
            emp->cancelUpdates();
            sigueEditando();
            throw;
        }
    }
    // A send that throws nothing is not yet a success. The refresh state must be set, no change
    // may remain pending and the record must be out of editing; if one fails, the save counts as
    // refused.
    const bool grabado = refresco.isSet() && emp->changeCount() == 0 && !emp->isEditing();
    if (!grabado) {
        // The movement stays pending in the dialog; the record goes back to what the server holds.
        emp->cancelUpdates();
        sigueEditando();
        return;
    }
    // The change has already reached the server with the employee record, so the movement's
    // pending row is dropped here; left in place, it could be sent a second time.
    ds.cancelUpdates();
    ds.mergeChangeLog();
    dm().kardex().refrescaKardex(QString::fromLatin1(kKardexCambio));
    desconectaDatos();
    // The call names the base class, so it skips any accept defined further down and only closes.
    // The data is disconnected first, while the dialog is still open.
    VelaDlgModal::accept();
}

// ---- Contract -------------------------------------------------------------------------------

KardexRenova::KardexRenova(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Contrato", "Contrato", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexRenova"));
    m_contrato = control<VelaDBKeyLookup>("CB_CONTRAT");
    m_contrato->setEditarSoloActivos(true);
    renglon("&Tipo de Contrato:", m_contrato);
    m_vencimiento = control<VelaDBFecha>("CB_FEC_COV");
    m_vencimientoLbl = renglon("Fecha &Vencimiento:", m_vencimiento);
    // The expiry depends on the date and the contract type, so a change of either, or of the
    // expiry itself, decides again whether it can be typed.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (movFieldChanged(campo, {"CB_FECHA", "CB_CONTRAT", "CB_FEC_COV"})) {
            habilitaVencimiento();
        }
    });
}

void KardexRenova::conectaMovimiento()
{
    movEnlaza(m_contrato, lookup("cdsContratos"));
    habilitaVencimiento();
}

void KardexRenova::cancelarCambios()
{
    // The base restores the record first; the expiry is judged afterwards, on the restored value.
    KardexBase::cancelarCambios();
    habilitaVencimiento();
}

void KardexRenova::habilitaVencimiento()
{
    const VelaClientDataSet &ds = kardex();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_FEC_COV")) : nullptr;
    // The expiry can be typed only while it holds a date. An inactive set, a missing field or an
    // empty date disables both the control and its label.
    const bool vence = f != nullptr && !f->asDateTime().isEmpty();
    m_vencimiento->setEnabled(vence);
    m_vencimientoLbl->setEnabled(vence);
}

// ---- Shift ----------------------------------------------------------------------------------

KardexTurno::KardexTurno(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Turno", "Turno", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexTurno"));
    m_turno = control<VelaDBKeyLookup>("CB_TURNO");
    m_turno->setEditarSoloActivos(true);
    renglon("&Turno:", m_turno);
    m_calendario = new QPushButton(QString::fromUtf8(kMovCalendario), paginaGeneral());
    m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
    formaGeneral()->addRow(QString(), m_calendario);
    connect(m_calendario, &QPushButton::clicked, this, [this] {
        // The services are looked up at each click, so a calendar registered after the dialog was
        // built is still found. Without one the user gets the notice that the function is not
        // available.
        const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
        if (s.muestraCalendarioTurno) {
            s.muestraCalendarioTurno(texto("CB_TURNO"));
        } else {
            dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        }
    });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (movFieldChanged(campo, {"CB_TURNO"})) {
            habilitaCalendario();
        }
    });
}

void KardexTurno::conectaMovimiento()
{
    movEnlaza(m_turno, lookup("cdsTurnos"));
    habilitaCalendario();
}

void KardexTurno::habilitaCalendario()
{
    // The calendar needs a shift to show; a code made only of spaces counts as none.
    m_calendario->setEnabled(!texto("CB_TURNO").trimmed().isEmpty());
}

// ---- Benefits table -------------------------------------------------------------------------

KardexPresta::KardexPresta(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Prestaciones", "Prestaciones", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexPresta"));
    m_tabla = control<VelaDBKeyLookup>("CB_TABLASS");
    m_tabla->setEditarSoloActivos(true);
    renglon("Tabla de &Prestaciones:", m_tabla);
}

void KardexPresta::conectaMovimiento()
{
    movEnlaza(m_tabla, lookup("cdsSSocial"));
}

// ---- Payroll type ---------------------------------------------------------------------------

KardexTipoNomina::KardexTipoNomina(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Cambio de Tipo de Nómina", "Tipo Nómina", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexTipoNomina"));
    m_nomina = control<VelaDBKeyCombo>("CB_NOMINA");
    m_nomina->setLlaveNumerica(true);
    m_nomina->setListaFija(ListasFijas::lfTipoPeriodo);
    renglon("Tipo de &Nómina:", m_nomina);
}

// ---- General --------------------------------------------------------------------------------

QString KardexGeneral::filtroTipos()
{
    // Lets through the types that are not of the system, plus two system codes. A row with
    // TB_SISTEMA 'S' passes if its code is EVENTO or TASINF, and is left out if its code is
    // CAMBIO.
    return QStringLiteral("( TB_SISTEMA = 'N' ) OR ( TB_CODIGO = 'TASINF' ) OR ( TB_CODIGO = 'EVENTO' )");
}

KardexGeneral::KardexGeneral(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Kardex General", "General", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexGeneral"));
    m_tipo = control<VelaDBKeyLookup>("CB_TIPO");
    renglon("&Tipo:", m_tipo);
    auto *monto = control<VelaDBNumero>("CB_MONTO");
    monto->setMascaraNumerica(MascaraNumerica::mnPesos);
    renglon("&Monto:", monto);
}

void KardexGeneral::conectaMovimiento()
{
    m_tipo->setLookupDataset(lookup("cdsMovKardex"));
    m_tipo->setFiltro(filtroTipos());
}

// ---- Termination ----------------------------------------------------------------------------

KardexBaja::KardexBaja(DmRecursos &dm, QWidget *parent)
    : KardexBase(dm, "Baja ", "Baja", kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexBaja"));
    fechaLabel()->setText(QStringLiteral("Fecha de &RH:"));
    m_motivo = control<VelaDBKeyLookup>("CB_MOT_BAJ");
    renglon("&Motivo de Baja:", m_motivo);
    renglon("Baja ante &IMSS:", control<VelaDBFecha>("CB_FECHA_2"));
    renglon("Es Re&contratable:", control<CheckTabla>("CB_RECONTR"));
    m_ultimaNomina = new QGroupBox(QString::fromUtf8("Ultima Nómina"), paginaGeneral());
    m_ultimaNomina->setObjectName(QStringLiteral("UltimaNomina"));
    auto *forma = new QFormLayout(m_ultimaNomina);
    // The three payroll controls are created inside the group, so disabling the group in
    // habilitaNomina disables them as well.
    m_tipoNomina = control<VelaDBKeyCombo>("CB_NOMTIPO", m_ultimaNomina);
    m_tipoNomina->setLlaveNumerica(true);
    m_tipoNomina->setListaFija(ListasFijas::lfTipoPeriodo);
    agregaRenglon(forma, "&Tipo:", m_tipoNomina);
    m_year = control<VelaDBNumero>("CB_NOMYEAR", m_ultimaNomina);
    m_year->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    agregaRenglon(forma, "&Año:", m_year);
    m_numero = control<VelaDBKeyLookup>("CB_NOMNUME", m_ultimaNomina);
    agregaRenglon(forma, "&Número:", m_numero);
    formaGeneral()->addRow(m_ultimaNomina);

    auto *idse = new QWidget(paginas());
    idse->setObjectName(QStringLiteral("MovimientoIDSE"));
    auto *idseLayout = new QVBoxLayout(idse);
    auto *grupo = new QGroupBox(QString::fromUtf8(" Validación IDSE "), idse);
    auto *formaIdse = new QFormLayout(grupo);
    agregaRenglon(formaIdse, "Fecha de Transacción:", control<VelaDBFecha>("CB_FEC_IDS", grupo));
    agregaRenglon(formaIdse, "Número de Lote:", control<VelaDBEdit>("CB_LOT_IDS", grupo));
    idseLayout->addWidget(grupo);
    idseLayout->addStretch(1);
    paginas()->insertTab(1, idse, QStringLiteral("Movimiento IDSE"));

    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        // movFieldChanged accepts a null field, so the test for null comes first: whole-record
        // notices do not reload the periods here. Those cases are covered by the change to Browse
        // below and by conectaMovimiento.
        if (campo != nullptr && movFieldChanged(campo, {"CB_NOMYEAR", "CB_NOMTIPO"})) {
            sincronizaPeriodos();
        }
    });
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            sincronizaPeriodos();
        }
    });
}

void KardexBaja::conectaMovimiento()
{
    m_motivo->setLookupDataset(lookup("cdsMotivoBaja"));
    // The number is separated from its catalogue and emptied while the periods may be reloaded,
    // then attached again at the end. Otherwise it could look its key up among the periods of
    // another year or type. m_periodos must be set before the synchronization, which does nothing
    // while it is null.
    m_numero->setLookupDataset(nullptr);
    m_numero->setLlaveDescripcion(QString(), QString());
    m_periodos = lookup("cdsPeriodo");
    sincronizaPeriodos();
    m_numero->setLookupDataset(m_periodos);
}

void KardexBaja::sincronizaPeriodos()
{
    const VelaClientDataSet &ds = kardex();
    if (m_periodos == nullptr || !ds.isActive() || ds.findField(QStringLiteral("CB_NOMYEAR")) == nullptr) {
        return;
    }
    const int year = ds.field(QStringLiteral("CB_NOMYEAR")).asInteger();
    const int tipo = ds.field(QStringLiteral("CB_NOMTIPO")).asInteger();
    // One period of the record's year and type is enough to keep the list. With 2024 and type 1
    // loaded, a record of 2024 and type 1 asks for nothing, while changing the type to 2 calls
    // getDatosPeriodo(2024, 2). The search also moves the catalogue's current row when it finds
    // one.
    if (m_periodos->isActive() && !m_periodos->isEmpty() &&
        m_periodos->locate(QStringLiteral("PE_YEAR;PE_TIPO"), QList<OleVariant>{year, tipo})) {
        return;
    }
    const ContextoRecursos &c = dm().contexto();
    if (c.getDatosPeriodo) {
        c.getDatosPeriodo(year, tipo);
    }
}

void KardexBaja::showEvent(QShowEvent *event)
{
    KardexBase::showEvent(event);
    // Runs after the base's showing, so the enabled states set here are the last ones applied.
    habilitaNomina();
}

void KardexBaja::habilitaNomina()
{
    const ContextoRecursos &c = dm().contexto();
    constexpr int kRecontrataciones = 4;
    // Without this special project, or without its hook, the controls keep the state the base gave
    // them.
    if (!(c.proyectoEspecial && c.proyectoEspecial(kRecontrataciones))) {
        return;
    }
    const VelaClientDataSet &ds = kardex();
    // The last payroll is open on a new movement, on one marked CB_GLOBAL, or while its year or
    // number is 0. A saved row with year 2024, number 12 and CB_GLOBAL 'N' is locked; the same row
    // with number 0 is open.
    const bool libre = insertando() || texto("CB_GLOBAL") == QLatin1String("S") ||
                       (ds.isActive() && (ds.field(QStringLiteral("CB_NOMYEAR")).asInteger() == 0 ||
                                          ds.field(QStringLiteral("CB_NOMNUME")).asInteger() == 0));
    // The movement's date is locked together with the payroll, although it lies outside the group.
    for (QWidget *w :
         std::initializer_list<QWidget *>{fecha(), m_year, m_tipoNomina, m_numero, m_ultimaNomina}) {
        w->setEnabled(libre);
    }
}

} // namespace cardo
