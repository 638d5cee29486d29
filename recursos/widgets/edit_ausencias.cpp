/*
 * Builds the tabbed dialogs that edit an employee's disabilities, leaves and vacations, and
 * installs the callbacks that open the first two. The constructors lay out the pages and bind the
 * controls to fields, conectaLookups and conectaDatos attach the catalogs and the history, and
 * showEvent brings the controls back in line with the row. After that the DataSource signals drive
 * the refreshes: a named field means that field changed, and a null field is treated as a change
 * of the whole row. Handlers that could set off more notifications stop when nothing is left to
 * change or when they are already running.
 */
#include "recursos/widgets/edit_ausencias.h"

#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/incapacidades.h"
#include "recursos/permisos.h"
#include "recursos/vacaciones.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace cardo {

namespace {

// Right index and bit that decide whether the vacation dialog shows its page of amounts.
constexpr int kAusSalarios = 268;
constexpr int kAusVerSalarios = 1;
constexpr char kAusSinDatos[] = "No Hay Datos para Imprimir";
constexpr char kAusSoloLectura[] = "No es posible modificar vacaciones anteriores a la fecha de antigüedad";

bool ausDerecho(int indice, int bit)
{
    return ServiciosForma::actuales().derecho(indice, bit);
}

// Gives 0 when the data set is closed or lacks the field, so a caller cannot tell those cases from
// a stored 0.
int ausEntero(const VelaClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr ? 0 : f->asInteger();
}

// A row to read: a stored one, or the one being inserted into an empty history.
bool ausHayRenglon(const VelaClientDataSet &ds)
{
    return ds.isActive() && (!ds.isEmpty() || ds.state() == DataSetState::Insert);
}

// A null field is never a match. Handlers that must also react to a change of the whole row have
// to test for null themselves.
bool ausEsCampo(const Field *campo, const char *nombre)
{
    return campo != nullptr && campo->fieldName() == QLatin1String(nombre);
}

} // namespace

// ---- Common ---------------------------------------------------------------------------------

EditAusencia::EditAusencia(DmRecursos &dm, Rds rds, const char *clase, const char *caption, int derecho,
                           int ayuda, int entidad, QWidget *parent)
    : EditHistorial(dm, rds, clase, caption, derecho, ayuda, parent)
    , m_entidad(entidad)
{
    // The tabs are created here, in the base constructor, because the derived constructors call
    // pagina() as soon as their own bodies start.
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    forma()->addRow(m_paginas);
}

QFormLayout *EditAusencia::pagina(const char *titulo)
{
    // The layout is constructed on the page widget, which ties the two together: padreDe() can
    // later get the page back from the layout alone.
    auto *p = new QWidget(m_paginas);
    auto *f = new QFormLayout(p);
    f->setVerticalSpacing(4);
    m_paginas->addTab(p, QString::fromUtf8(titulo));
    return f;
}

// Controls must be children of the page and not of the dialog, or they would not be shown and
// hidden with their tab. This works only for a layout already installed on a widget, as pagina()
// does.
QWidget *EditAusencia::padreDe(QFormLayout *forma)
{
    return forma->parentWidget();
}

// Needs a stored row and a print service. An empty or closed history is reported first, so the
// message about the missing service appears only when there is something to print.
void EditAusencia::imprimirForma()
{
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QString::fromLatin1(kAusSinDatos), 0);
        return;
    }
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    // The service is a callable that may be unset, so it is tested before the call below.
    if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    s.imprimeFormaRegistro(m_entidad, ds);
}

// Hands back the type and number controls through the reference parameters, because the callers
// keep them for later synchronisation. The year control stays reachable only through its binding.
// The group is a child of the page but is not yet in its layout: the caller has to add it with
// addRow.
QGroupBox *EditAusencia::grupoNomina(QFormLayout *en, const char *prefijo, VelaDBKeyCombo *&tipo,
                                     VelaDBKeyLookup *&numero)
{
    const QByteArray p(prefijo);
    auto *grupo = new QGroupBox(QStringLiteral("Nómina a Pagar "), padreDe(en));
    grupo->setObjectName(QStringLiteral("gbNomina"));
    auto *forma = new QFormLayout(grupo);
    // The prefix selects the table's own fields: "IN_" binds IN_NOMTIPO, IN_NOMNUME and
    // IN_NOMYEAR, while "VA_" binds VA_NOMTIPO and so on. The joined name is a temporary that
    // lives until the end of this statement.
    tipo = creaControlCampo<VelaDBKeyCombo>((p + "NOMTIPO").constData(), grupo, dataSource());
    tipo->setLlaveNumerica(true);
    tipo->setListaFija(ListasFijas::lfTipoPeriodo);
    agregaRenglon(forma, "Ti&po:", tipo);
    numero = creaControlCampo<VelaDBKeyLookup>((p + "NOMNUME").constData(), grupo, dataSource());
    agregaRenglon(forma, "Nú&mero:", numero);
    auto *year = creaControlCampo<VelaDBNumero>((p + "NOMYEAR").constData(), grupo, dataSource());
    year->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    agregaRenglon(forma, "&Año:", year);
    return grupo;
}

// ---- Disability -----------------------------------------------------------------------------

EditHisIncapaci::EditHisIncapaci(DmRecursos &dm, QWidget *parent)
    : EditAusencia(dm, Rds::HisIncapaci, FormaRecursos::kEditHisIncapaci, "Incapacidades", 19, 11512,
                   IncapacidadesRecursos::kEntidadIncapacidades, parent)
{
    // The order of the pagina() calls is the order of the tabs, and showEvent returns to index 0,
    // which is this page.
    QFormLayout *generales = pagina("Generales");
    auto *inicio = controlEn<VelaDBFecha>(generales, "IN_FEC_INI");
    agregaRenglon(generales, "&Fecha Inicio:", inicio);
    auto *dias = controlEn<VelaDBNumero>(generales, "IN_DIAS");
    dias->setMascaraNumerica(MascaraNumerica::mnDias);
    agregaRenglon(generales, "&Días:", dias);
    agregaRenglon(generales, "Regresa:", controlEn<VelaDBTextBox>(generales, "IN_FEC_FIN"));
    m_tipo = controlEn<VelaDBKeyLookup>(generales, "IN_TIPO");
    agregaRenglon(generales, "&Tipo:", m_tipo);
    auto *numero = controlEn<VelaDBEdit>(generales, "IN_NUMERO");
    numero->setValidator(new ValidadorMayusculas(numero));
    numero->setMaxLength(8);
    agregaRenglon(generales, "&Número:", numero);
    auto *comenta = controlEn<VelaDBEdit>(generales, "IN_COMENTA");
    comenta->setMaxLength(30);
    agregaRenglon(generales, "&Observaciones:", comenta);
    m_motivo = controlEn<VelaDBKeyCombo>(generales, "IN_MOTIVO");
    m_motivo->setLlaveNumerica(true);
    m_motivo->setListaFija(ListasFijas::lfMotivoIncapacidad);
    agregaRenglon(generales, "&Motivo Médico:", m_motivo);
    m_fin = controlEn<VelaDBKeyCombo>(generales, "IN_FIN");
    m_fin->setLlaveNumerica(true);
    m_fin->setListaFija(ListasFijas::lfFinIncapacidad);
    agregaRenglon(generales, "Fin de &Incapacidad:", m_fin);
    // The rate and its label are both kept as members, since finCambio enables and disables them
    // together.
    m_tasa = controlEn<VelaDBNumero>(generales, "IN_TASA_IP");
    m_tasa->setMascaraNumerica(MascaraNumerica::mnTasa);
    m_tasaLbl = agregaRenglon(generales, "% &Permanente:", m_tasa);
    agregaRenglon(generales, "Registro en &RH:", controlEn<VelaDBFecha>(generales, "IN_FEC_RH"));
    agregaRenglon(generales, "Modificado:", controlEn<VelaDBTextBox>(generales, "IN_CAPTURA"));
    agregaRenglon(generales, "Modificó:", controlEn<VelaDBTextBox>(generales, "US_DESCRIP"));

    QFormLayout *pago = pagina("Pago");
    auto *subsidio = controlEn<VelaDBNumero>(pago, "IN_DIASSUB");
    subsidio->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    agregaRenglon(pago, "Días a &Subsidiar:", subsidio);
    // This fills m_nomTipo and m_numero. It has to run before the connections below are made, as
    // their handlers pass m_numero on.
    pago->addRow(grupoNomina(pago, "IN_", m_nomTipo, m_numero));

    QFormLayout *imss = pagina("Fechas para IMSS");
    agregaRenglon(imss, "I&nicio:", controlEn<VelaDBFecha>(imss, "IN_SUA_INI"));
    agregaRenglon(imss, "Regresa:", controlEn<VelaDBTextBox>(imss, "IN_SUA_FIN"));

    setFirstControl(inicio);
    resize(480, 520);
    connect(m_fin, &VelaKeyCombo::cambio, this, &EditHisIncapaci::finCambio);
    connect(m_tipo, &VelaKeyLookup::validLookup, this, &EditHisIncapaci::tipoCambio);
    // A null field refreshes both dependent controls, because another row may have another type
    // and another end. The periods are not synchronised on null, since ausEsCampo rejects it: that
    // is left to conectaDatos and to the return to Browse.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || ausEsCampo(campo, "IN_TIPO")) {
            tipoCambio();
        }
        if (campo == nullptr || ausEsCampo(campo, "IN_FIN")) {
            finCambio();
        }
        if (ausEsCampo(campo, "IN_NOMYEAR") || ausEsCampo(campo, "IN_NOMTIPO")) {
            sincronizaPeriodos("IN_", m_numero);
        }
    });
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        // Back in Browse, an edit has been saved or dropped, so the row's year and type may differ
        // from the last ones typed. The period list is matched to the row again.
        if (estado == DataSetState::Browse) {
            sincronizaPeriodos("IN_", m_numero);
        }
    });
}

// The number lookup takes its rows from periodos(), and sincronizaPeriodos later moves those to
// the year and type of the row.
void EditHisIncapaci::conectaLookups()
{
    VelaLookupDataSet *incidencias = lookup("cdsIncidencias");
    m_tipo->setLookupDataset(incidencias);
    m_tipo->setFiltro(IncapacidadesRecursos::getFiltroIncapacidad());
    m_numero->setLookupDataset(periodos());
}

// The base connects the data first. The synchronisation works from the row's year and type, so it
// has to come after.
void EditHisIncapaci::conectaDatos()
{
    EditAusencia::conectaDatos();
    sincronizaPeriodos("IN_", m_numero);
}

// The dialog can be shown again on another row, so it starts on the first page and recomputes both
// dependent states once the base has handled the event.
void EditHisIncapaci::showEvent(QShowEvent *event)
{
    paginas()->setCurrentIndex(0);
    EditAusencia::showEvent(event);
    finCambio();
    tipoCambio();
}

// Enables the permanent rate only for an end of kFinPermanente: with IN_FIN = 2 the rate and its
// label are enabled, with 1 or 0 they are disabled. Only the enabled state changes here; a rate
// already entered keeps its value.
void EditHisIncapaci::finCambio()
{
    const VelaClientDataSet &ds = historia();
    // The field wins over the combo whenever there is a row. The combo's own key is used only when
    // there is none to read.
    const int fin = ausHayRenglon(ds) ? ausEntero(ds, "IN_FIN") : m_fin->llaveEntero();
    const bool permanente = fin == kFinPermanente;
    m_tasa->setEnabled(permanente);
    m_tasaLbl->setEnabled(permanente);
}

// Forces the reason of a "LIC" disability to kMotivoNinguno and locks the combo. For any other
// type it only unlocks the combo and leaves the stored reason alone, so a row changed from LIC to
// another type keeps reason 3 until someone picks a new one.
void EditHisIncapaci::tipoCambio()
{
    VelaClientDataSet &ds = historia();
    if (!ausHayRenglon(ds)) {
        return;
    }
    // Padding is ignored but case is not: "LIC " matches, "lic" does not.
    const bool licencia = ds.field(QStringLiteral("IN_TIPO")).asString().trimmed() == QLatin1String("LIC");
    if (licencia) {
        Field &motivo = ds.field(QStringLiteral("IN_MOTIVO"));
        // Writing only when the value differs is what ends the cycle of notifications. A LIC row
        // with reason 1 is written as 3; if that leads back here, the reason is already 3 and
        // nothing is written.
        if (motivo.asInteger() != kMotivoNinguno) {
            // A row in Browse has to be put into edit before its field is written. A row already
            // being edited or inserted is left in its state.
            if (!ds.isEditing()) {
                ds.edit();
            }
            motivo.setAsInteger(kMotivoNinguno);
        }
    }
    m_motivo->setEnabled(!licencia);
}

// ---- Leave ----------------------------------------------------------------------------------

EditHisPermiso::EditHisPermiso(DmRecursos &dm, QWidget *parent)
    : EditAusencia(dm, Rds::HisPermiso, FormaRecursos::kEditHisPermiso, "Permisos", 20, 10134,
                   PermisosRecursos::kEntidadPermisos, parent)
{
    QFormLayout *generales = pagina("Generales");
    auto *inicio = controlEn<VelaDBFecha>(generales, "PM_FEC_INI");
    agregaRenglon(generales, "&Fecha Inicio:", inicio);
    auto *dias = controlEn<VelaDBNumero>(generales, "PM_DIAS");
    dias->setMascaraNumerica(MascaraNumerica::mnDias);
    agregaRenglon(generales, "&Días:", dias);
    m_regreso = controlEn<VelaDBFecha>(generales, "PM_FEC_FIN");
    m_regresoLbl = agregaRenglon(generales, "Regresa:", m_regreso);
    m_clase = controlEn<VelaDBKeyCombo>(generales, "PM_CLASIFI");
    m_clase->setLlaveNumerica(true);
    m_clase->setListaFija(ListasFijas::lfTipoPermiso);
    agregaRenglon(generales, "&Clase:", m_clase);
    m_tipo = controlEn<VelaDBKeyLookup>(generales, "PM_TIPO");
    agregaRenglon(generales, "&Tipo:", m_tipo);
    auto *numero = controlEn<VelaDBEdit>(generales, "PM_NUMERO");
    numero->setMaxLength(8);
    agregaRenglon(generales, "&Referencia:", numero);
    auto *comenta = controlEn<VelaDBEdit>(generales, "PM_COMENTA");
    comenta->setMaxLength(40);
    agregaRenglon(generales, "&Observaciones:", comenta);
    // Shown for information only: the box is bound read-only and disabled as well, so a click
    // cannot change PM_GLOBAL.
    auto *global = controlEn<CheckTabla>(generales, "PM_GLOBAL");
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    agregaRenglon(generales, "Registro Global:", global);
    agregaRenglon(generales, "Modificado:", controlEn<VelaDBTextBox>(generales, "PM_CAPTURA"));
    agregaRenglon(generales, "Modificó:", controlEn<VelaDBTextBox>(generales, "US_DESCRIP"));
    // This dialog has a single page, so the tab bar would offer nothing to choose.
    paginas()->tabBar()->hide();
    setFirstControl(inicio);
    resize(460, 400);
    connect(m_clase, &VelaKeyCombo::cambio, this, &EditHisPermiso::filtraTipoPermiso);
    connect(m_tipo, &VelaKeyLookup::validKey, this, &EditHisPermiso::filtraTipoPermiso);
    // The field is ignored on purpose: whichever one changed, the filter is rebuilt from the row's
    // current class, which also covers a change of row.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { filtraTipoPermiso(); });
}

void EditHisPermiso::conectaLookups()
{
    m_tipo->setLookupDataset(lookup("cdsIncidencias"));
}

// The filter depends on the class stored in the row, so it is built after the base has connected
// the history.
void EditHisPermiso::conectaDatos()
{
    EditAusencia::conectaDatos();
    filtraTipoPermiso();
}

// Reads the setting on each show, so a change to it takes effect the next time the dialog opens.
// The control, its enabled state and its label are switched together, and only the editable
// variant gets a keyboard shortcut in its label.
void EditHisPermiso::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = dm().contexto();
    // An unset globalBooleano counts as the setting being off.
    const bool habiles = c.globalBooleano && c.globalBooleano(PermisosRecursos::kGlobalDiasHabiles);
    m_regreso->setReadOnlyBound(!habiles);
    m_regreso->setEnabled(habiles);
    m_regresoLbl->setText(habiles ? QStringLiteral("Fecha Re&greso:") : QStringLiteral("Regresa:"));
    EditAusencia::showEvent(event);
}

// Limits the type lookup to the leave types that fit the chosen class. Types with TB_PERMISO = -1
// pass for every class. For class 2 the filter becomes "TB_INCIDEN = 4 AND ((TB_PERMISO = -1) OR
// (TB_PERMISO = 2))".
void EditHisPermiso::filtraTipoPermiso()
{
    const QString filtro = QStringLiteral("TB_INCIDEN = %1").arg(kClasePermiso);
    const VelaClientDataSet &ds = historia();
    const Field *campo = ausHayRenglon(ds) ? ds.findField(QStringLiteral("PM_CLASIFI")) : nullptr;
    // With neither a field to read nor a key in the combo there is no class yet, so all leave
    // types are offered. Without this case an empty key would be turned into a number and filter
    // by it.
    if (campo == nullptr && m_clase->llave().trimmed().isEmpty()) {
        m_tipo->setFiltro(filtro);
        return;
    }
    const int clase = campo != nullptr ? campo->asInteger() : m_clase->llaveEntero();
    m_tipo->setFiltro(
        QStringLiteral("%1 AND ((TB_PERMISO = -1) OR (TB_PERMISO = %2))").arg(filtro).arg(clase));
}

// ---- Vacation -------------------------------------------------------------------------------

EditHisVacacion::EditHisVacacion(DmRecursos &dm, QWidget *parent)
    : EditAusencia(dm, Rds::HisVacacion, FormaRecursos::kEditHisVacacion, "Vacaciones",
                   VacacionesRecursos::kDerechoVacaciones, 11510, 70, parent)
{
    // Both constructors share construye(), so the read-only variant has the same controls and
    // differs only in its data set and form class.
    construye();
}

EditHisVacacion::EditHisVacacion(DmRecursos &dm, Rds rds, const char *clase, QWidget *parent)
    : EditAusencia(dm, rds, clase, "Vacaciones", VacacionesRecursos::kDerechoVacaciones, 11510, 70, parent)
{
    construye();
}

// Builds the header and the three pages, then makes the connections. The connections come last
// because their handlers use nearly all the members filled in before them.
void EditHisVacacion::construye()
{
    auto *cabeza = new QWidget(areaEdicion());
    auto *lineas = new QHBoxLayout(cabeza);
    lineas->setContentsMargins(0, 0, 0, 0);
    auto *fechas = new QFormLayout();
    auto *inicio = creaControlCampo<VelaDBFecha>("VA_FEC_INI", cabeza, dataSource());
    agregaRenglon(fechas, "&Fecha de Inicio:", inicio);
    auto *gozo = creaControlCampo<VelaDBNumero>("VA_GOZO", cabeza, dataSource());
    gozo->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    agregaRenglon(fechas, "Días &Gozados:", gozo);
    agregaRenglon(fechas, "&Regresa:", creaControlCampo<VelaDBFecha>("VA_FEC_FIN", cabeza, dataSource()));
    m_recalculo = new QPushButton(QString::fromUtf8("Forzar Recálculo de Días Gozados"), cabeza);
    m_recalculo->setObjectName(QStringLiteral("BtnRecalculo"));
    m_regreso = new QPushButton(QString::fromUtf8("Forzar Recálculo de Fecha de Regreso"), cabeza);
    m_regreso->setObjectName(QStringLiteral("BtnRegreso"));
    fechas->addRow(m_recalculo);
    fechas->addRow(m_regreso);
    lineas->addLayout(fechas);
    m_saldos = new QGroupBox(QStringLiteral(" Saldos "), cabeza);
    m_saldos->setObjectName(QStringLiteral("gbSaldos"));
    auto *formaSaldos = new QFormLayout(m_saldos);
    static const char *const nombres[] = {"Gozo:", "Pago:", "Prima:"};
    // The index is the contract with muestraSaldos: 0 is Gozo, 1 is Pago and 2 is Prima, in the
    // same order as its saldo array.
    for (int i = 0; i < 3; ++i) {
        m_saldo[i] = new QLabel(m_saldos);
        m_saldo[i]->setObjectName(QStringLiteral("lSaldo%1").arg(i));
        m_saldo[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        formaSaldos->addRow(QString::fromUtf8(nombres[i]), m_saldo[i]);
    }
    m_aniversario = new QRadioButton(QStringLiteral("Saldo al Aniversario"), m_saldos);
    m_aniversario->setObjectName(QStringLiteral("rbAniversario"));
    m_aniversario->setChecked(true);
    m_aFecha = new QRadioButton(QStringLiteral("Saldo a la Fecha"), m_saldos);
    m_aFecha->setObjectName(QStringLiteral("rbFecha"));
    formaSaldos->addRow(m_aniversario);
    formaSaldos->addRow(m_aFecha);
    lineas->addWidget(m_saldos);
    // The base constructor has already added the tabs to this form, so row 0 puts the dates and
    // balances above them.
    forma()->insertRow(0, cabeza);

    QFormLayout *dias = pagina("Días a Pagar");
    auto *pago = controlEn<VelaDBNumero>(dias, "VA_PAGO");
    pago->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    agregaRenglon(dias, "Días a &Pagar:", pago);
    auto *diasPrima = controlEn<VelaDBNumero>(dias, "VA_P_PRIMA");
    diasPrima->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    agregaRenglon(dias, "Días prima &vacacional:", diasPrima);
    auto *periodo = controlEn<VelaDBEdit>(dias, "VA_PERIODO");
    periodo->setMaxLength(30);
    agregaRenglon(dias, "Período &Trabajado:", periodo);
    auto *comenta = controlEn<VelaDBEdit>(dias, "VA_COMENTA");
    comenta->setMaxLength(100);
    agregaRenglon(dias, "&Observaciones:", comenta);
    m_nomina = grupoNomina(dias, "VA_", m_nomTipo, m_numero);
    dias->addRow(m_nomina);

    // This must stay the second page: showEvent hides it by index 1 when the user lacks the salary
    // right.
    QFormLayout *montos = pagina("Montos a Pagar");
    agregaRenglon(montos, "Salario Diario:", controlEn<VelaDBTextBox>(montos, "CB_SALARIO"));
    auto *monto = controlEn<VelaDBTextBox>(montos, "VA_MONTO");
    agregaRenglon(montos, "Vacaciones:", monto);
    agregaRenglon(montos, "Séptimo Día:", controlEn<VelaDBTextBox>(montos, "VA_SEVEN"));
    auto *prima = controlEn<VelaDBTextBox>(montos, "VA_PRIMA");
    agregaRenglon(montos, "Prima Vacacional:", prima);
    auto *otros = controlEn<VelaDBNumero>(montos, "VA_OTROS");
    otros->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaRenglon(montos, "O&tros:", otros);
    agregaRenglon(montos, "Total Pago:", controlEn<VelaDBTextBox>(montos, "VA_TOTAL"));

    QFormLayout *generales = pagina("Generales");
    agregaRenglon(generales, "Tabla Prestaciones:", controlEn<VelaDBTextBox>(generales, "CB_TABLASS"));
    agregaRenglon(generales, "Modificado:", controlEn<VelaDBTextBox>(generales, "VA_CAPTURA"));
    agregaRenglon(generales, "Modificó:", controlEn<VelaDBTextBox>(generales, "US_DESCRIP"));
    auto *global = controlEn<CheckTabla>(generales, "VA_GLOBAL");
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    agregaRenglon(generales, "Registro Global:", global);
    agregaRenglon(generales, "Año de Antigüedad:", controlEn<VelaDBTextBox>(generales, "VA_YEAR"));

    // What habilitaPago switches as a block. Disabling the payroll group also disables the type,
    // number and year controls inside it.
    m_pago = {m_nomina, pago, diasPrima, monto, prima};
    setFirstControl(inicio);
    resize(620, 520);

    // Sets both buttons explicitly, so exactly one is checked whichever was clicked, and then
    // recomputes the balances. setChecked does not emit clicked, so this does not call itself
    // again.
    const auto saldosClick = [this](QRadioButton *pulsado) {
        m_aniversario->setChecked(pulsado == m_aniversario);
        m_aFecha->setChecked(pulsado == m_aFecha);
        muestraSaldos();
    };
    // The lambda is captured by value because construye() has long returned when the click
    // arrives.
    connect(m_aniversario, &QRadioButton::clicked, this, [this, saldosClick] { saldosClick(m_aniversario); });
    connect(m_aFecha, &QRadioButton::clicked, this, [this, saldosClick] { saldosClick(m_aFecha); });
    connect(m_recalculo, &QPushButton::clicked, this,
            enSlot(this, [this] { VacacionesRecursos::recalculaVacaDiasGozados(this->dm()); }));
    connect(m_regreso, &QPushButton::clicked, this,
            enSlot(this, [this] { VacacionesRecursos::recalculaVacaFechaRegreso(this->dm()); }));
    connect(m_numero, &VelaKeyLookup::validKey, this, &EditHisVacacion::filtraPeriodos);
    // The periods are matched to the row only on the return to Browse, but the balances and the
    // payment controls depend on the state itself: entering Insert shows the balances and allows
    // payment, and leaving it hides them and brings the period check back.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            sincronizaPeriodos("VA_", m_numero);
            filtraPeriodos();
        }
        muestraSaldos();
        habilitaPago();
    });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (ausEsCampo(campo, "VA_NOMYEAR") || ausEsCampo(campo, "VA_NOMTIPO")) {
            // Synchronise first, filter second: the open-period filter is applied again to the
            // list that now belongs to the new year or type.
            sincronizaPeriodos("VA_", m_numero);
            filtraPeriodos();
        }
        // The start date is an input of the balance calculation, so changing it while adding
        // refreshes the figures.
        if (ausEsCampo(campo, "VA_FEC_INI")) {
            muestraSaldos();
        }
        if (campo == nullptr) {
            habilitaPago();
        }
    });
}

void EditHisVacacion::conectaLookups()
{
    m_numero->setLookupDataset(periodos());
}

void EditHisVacacion::conectaDatos()
{
    EditAusencia::conectaDatos();
    sincronizaPeriodos("VA_", m_numero);
    filtraPeriodos();
}

// The amounts page is shown or hidden before the base handles the event. The remaining calls
// follow it because they depend on the row and its state at the time of showing.
void EditHisVacacion::showEvent(QShowEvent *event)
{
    paginas()->setCurrentIndex(0);
    paginas()->setTabVisible(1, ausDerecho(kAusSalarios, kAusVerSalarios));
    EditAusencia::showEvent(event);
    habilitaPago();
    filtraPeriodos();
    muestraSaldos();
}

// Lifts the open-period filter that showEvent applied to the lookup, so that it lasts only as long
// as the dialog is visible.
void EditHisVacacion::hideEvent(QHideEvent *event)
{
    filtraPeriodosAbiertos(m_numero, false);
    EditAusencia::hideEvent(event);
}

void EditHisVacacion::filtraPeriodos()
{
    filtraPeriodosAbiertos(m_numero, true);
}

// A row being inserted may always be paid. For a stored row puedePagarVacaciones decides from its
// payroll number, and with the history closed everything in m_pago is disabled.
void EditHisVacacion::habilitaPago()
{
    const VelaClientDataSet &ds = historia();
    const bool permitido =
        ds.isActive() && (ds.state() == DataSetState::Insert ||
                          VacacionesRecursos::puedePagarVacaciones(dm(), ausEntero(ds, "VA_NOMNUME")));
    for (QWidget *w : m_pago) {
        w->setEnabled(permitido);
    }
}

// The balances matter only while a record is being added: in any other state the group is hidden
// and nothing is calculated.
void EditHisVacacion::muestraSaldos()
{
    const VelaClientDataSet &ds = historia();
    const bool agregando = ds.isActive() && ds.state() == DataSetState::Insert;
    m_saldos->setVisible(agregando);
    // m_muestra stops re-entry. If the calls below change the row, the resulting notification can
    // lead back here, and without the flag the calculation would start again inside itself.
    if (!agregando || m_muestra) {
        return;
    }
    m_muestra = true;
    // Clears the flag on every way out, an exception included. Left set, it would freeze the
    // balances for the life of the dialog.
    const auto fin = qScopeGuard([this] { m_muestra = false; });
    Currency saldo[3];
    // Must run before setDiasPrimasVacaciones, which takes the Prima balance filled in here as
    // saldo[2]. The first radio button alone picks the basis: checked means at the anniversary,
    // otherwise at the date.
    VacacionesRecursos::setSaldosVacaciones(dm(), m_aniversario->isChecked(), saldo[0], saldo[1], saldo[2]);
    for (int i = 0; i < 3; ++i) {
        m_saldo[i]->setText(formatFloat(QStringLiteral("#,0.00"), saldo[i].toDouble()));
    }
    const DateTime inicio = ds.field(QStringLiteral("VA_FEC_INI")).asDateTime();
    VacacionesRecursos::setDiasPrimasVacaciones(dm(), formatDateTime(QStringLiteral("dd/mm/yy"), inicio),
                                                saldo[2]);
}

// ---- Read-only vacation ---------------------------------------------------------------------

EditHisVacacionSoloLectura::EditHisVacacionSoloLectura(DmRecursos &dm, QWidget *parent)
    : EditHisVacacion(dm, Rds::HisVacacionSoloLectura, FormaRecursos::kEditHisVacacionSoloLectura, parent)
{}

// Refuses in every case, whatever the row or the user's rights, and gives the reason in mensaje.
bool EditHisVacacionSoloLectura::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kAusSoloLectura);
    return false;
}

// Runs the normal show first and then switches off automatic editing and the add and modify
// buttons, so these settings have the last word on each show.
void EditHisVacacionSoloLectura::showEvent(QShowEvent *event)
{
    EditHisVacacion::showEvent(event);
    dataSource()->setAutoEdit(false);
    barra()->agregar()->setEnabled(false);
    barra()->modificar()->setEnabled(false);
}

// ---- Wiring ---------------------------------------------------------------------------------

void instalaEdicionAusencias(DmRecursos &dm, const std::function<bool(const QString &forma)> &abre)
{
    // The callable is copied into the lambda because the stored callback outlives this call and
    // the reference passed to it. Its bool result is not used.
    dm.estado<EstadoIncapacidades>().abreEdicion = [abre] {
        abre(QString::fromLatin1(FormaRecursos::kEditHisIncapaci));
    };
    dm.estado<EstadoPermisos>().abreEdicion = [abre] {
        abre(QString::fromLatin1(FormaRecursos::kEditHisPermiso));
    };
}

} // namespace cardo
