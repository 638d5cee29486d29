/*
 * Builds the editing dialogs for a daily meal, an invitation and a gatehouse punch. A constructor
 * lays out controls bound to the dialog's data source; conectaDatos() later opens the module's
 * data set and hands it to that source, after which the bound controls follow the row. Radio
 * buttons and the inviter and rule labels are not bound, so the code here handles them: clicks
 * write into the row, and the labels are filled by hand. Changes made by clicks put the data set
 * in editing first and run inside atrapaError().
 */
#include "cafeteria/widgets/ediciones_cafeteria.h"

#include "cafeteria/dm_cafeteria.h"
#include "cafeteria/widgets/pantallas_cafeteria.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "settings/widgets/vela_db_check_sn.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_hora.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/barra_edicion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

QStringList cafTiposComida()
{
    QStringList tipos;
    for (int i = 1; i <= 9; ++i) {
        tipos << QString::number(i);
    }
    return tipos;
}

// The edits of a dialog, bound to its data source.
template <class Control> Control *cafControl(BaseEdicion &forma, const char *campo)
{
    // The editing area is the parent and owns the control. The object name is the field's name, so
    // a control can be found by its field.
    auto *control = new Control(forma.areaEdicion());
    control->setObjectName(QString::fromLatin1(campo));
    control->setDataSource(forma.dataSource());
    control->setDataField(QString::fromLatin1(campo));
    return control;
}

// The limit is in hours: the daily meal passes 48, so an hour past midnight such as 2530 fits, and
// the invitation passes 24.
VelaDBHora *cafHora(BaseEdicion &forma, int tope)
{
    auto *hora = new VelaDBHora(forma.areaEdicion());
    hora->setObjectName(QStringLiteral("CF_HORA"));
    hora->setTope(tope);
    hora->setDataSource(forma.dataSource());
    hora->setDataField(QStringLiteral("CF_HORA"));
    return hora;
}

// The meal type as a list of "1" to "9" that follows the row's CF_TIPO and writes the choice into it.
QComboBox *cafTipo(BaseEdicion &forma)
{
    auto *tipo = new QComboBox(forma.areaEdicion());
    tipo->setObjectName(QStringLiteral("CF_TIPO"));
    tipo->addItems(cafTiposComida());
    DataSource *fuente = forma.dataSource();
    // Shows the row's type: "3" selects index 2. No data set, a closed one, a missing or null
    // field, or a text outside "1" to "9" all give index -1, an empty choice.
    const auto muestra = [tipo, fuente] {
        const ClientDataSet *ds = fuente->dataSet();
        const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CF_TIPO")) : nullptr;
        // Keeps the index change made here from being signalled to whatever listens to the combo.
        const QSignalBlocker bloqueo(tipo);
        tipo->setCurrentIndex(f == nullptr || f->isNull() ? -1 : tipo->findText(f->asString()));
    };
    // Both signals are needed: one for changes in the data, the other for when the source gets a
    // different data set, which happens after this control is built.
    QObject::connect(fuente, &DataSource::dataChanged, tipo, muestra);
    QObject::connect(fuente, &DataSource::dataSetReplaced, tipo, muestra);
    // Qt emits activated only for a choice made by the user, so showing the row's value cannot
    // start a write. Choosing the same item again comes here too.
    QObject::connect(tipo, &QComboBox::activated, tipo, [tipo, fuente](int indice) {
        ClientDataSet *ds = fuente->dataSet();
        if (ds == nullptr || !ds->isActive() || indice < 0) {
            return;
        }
        atrapaError(tipo->window()->windowTitle(), [&] {
            // A row being added is already editing, so edit() is called only when no edit is under
            // way.
            if (!ds->isEditing()) {
                ds->edit();
            }
            ds->field(QStringLiteral("CF_TIPO")).setAsString(tipo->itemText(indice));
        });
    });
    return tipo;
}

// The dialog stays on the row it was opened for, so navigation is disabled and its four move
// actions are also hidden.
void cafSinNavegador(BaseEdicion &forma)
{
    forma.barra()->setNavegadorEnabled(false);
    for (QAction *a : {forma.barra()->primero(), forma.barra()->anterior(), forma.barra()->siguiente(),
                       forma.barra()->ultimo()}) {
        a->setVisible(false);
    }
}

} // namespace

// ---- A daily meal ----

EditCafDiarias::EditCafDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCafDiarias"));
    setWindowTitle(QStringLiteral("Comidas Diarias"));
    setIndexDerechos(CafDiarias::kDerecho);
    setContextoAyuda(this, CafDiarias::kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stFecha);
    cafSinNavegador(*this);
    auto *forma = new QFormLayout(areaEdicion());
    VelaDBHora *hora = cafHora(*this, 48);
    forma->addRow(QStringLiteral("Hora:"), hora);
    forma->addRow(QStringLiteral("Tipo:"), cafTipo(*this));
    auto *grupo = new QGroupBox(QStringLiteral("Comidas"), areaEdicion());
    grupo->setObjectName(QStringLiteral("RGComidas"));
    auto *filas = new QFormLayout(grupo);
    m_consumidas = new QRadioButton(QStringLiteral("Consumidas"), grupo);
    m_consumidas->setObjectName(QStringLiteral("RGComidasConsumidas"));
    // setChecked() does not emit clicked, so this default does not call eligeComidas() and writes
    // nothing to the row.
    m_consumidas->setChecked(true);
    m_extras = new QRadioButton(QStringLiteral("Extras autorizadas"), grupo);
    m_extras->setObjectName(QStringLiteral("RGComidasExtras"));
    m_comidas = cafControl<VelaDBNumero>(*this, "CF_COMIDAS");
    m_comidas->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    // cafControl() made the number a child of the editing area; it moves into the group box, whose
    // layout takes it below.
    m_comidas->setParent(grupo);
    m_extrasAutorizadas = cafControl<VelaDBNumero>(*this, "CF_EXTRAS");
    m_extrasAutorizadas->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    m_extrasAutorizadas->setParent(grupo);
    // The radio button stands in the label column, next to the number that it enables.
    filas->addRow(m_consumidas, m_comidas);
    filas->addRow(m_extras, m_extrasAutorizadas);
    forma->addRow(grupo);
    m_estacion = new VelaDBKeyCombo(areaEdicion());
    m_estacion->setObjectName(QStringLiteral("CF_RELOJ"));
    // The keys are texts, the names of the stations, so they are not to be read as numbers.
    m_estacion->setLlaveNumerica(false);
    m_estacion->setDataSource(dataSource());
    m_estacion->setDataField(QStringLiteral("CF_RELOJ"));
    forma->addRow(QString::fromUtf8("Estación:"), m_estacion);
    forma->addRow(QString::fromUtf8("Modificó:"), cafControl<VelaDBTextBox>(*this, "US_CODIGO"));
    forma->addRow(QStringLiteral("Regla:"), cafControl<VelaDBTextBox>(*this, "CL_CODIGO"));
    m_tiempoExtra = cafControl<VelaDbCheckSN>(*this, "CF_REG_EXT");
    forma->addRow(QStringLiteral("En tiempo extra:"), m_tiempoExtra);
    setFirstControl(hora);
    connect(m_consumidas, &QRadioButton::clicked, this, [this] { eligeComidas(true); });
    connect(m_extras, &QRadioButton::clicked, this, [this] { eligeComidas(false); });
    resize(380, 380);
}

// Meals and extras exclude each other: the count not chosen is set to 0 and its number disabled.
// On a row with 2 meals, choosing extras gives CF_COMIDAS 0 and CF_REG_EXT "N", since the overtime
// mark goes with consumed meals only.
void EditCafDiarias::eligeComidas(bool consumidas)
{
    atrapaError(windowTitle(), [&] {
        VelaClientDataSet &ds = m_dm.cdsCafDiarias();
        if (ds.state() == DataSetState::Browse) {
            ds.edit();
        }
        // The field picked is the one to empty: true clears CF_EXTRAS.
        ds.field(consumidas ? QStringLiteral("CF_EXTRAS") : QStringLiteral("CF_COMIDAS")).setAsInteger(0);
        if (!consumidas) {
            ds.field(QStringLiteral("CF_REG_EXT")).setAsString(QStringLiteral("N"));
        }
    });
    m_comidas->setEnabled(consumidas);
    m_tiempoExtra->setEnabled(consumidas);
    m_extrasAutorizadas->setEnabled(!consumidas);
}

void EditCafDiarias::conectaDatos()
{
    const ContextoCafeteria &c = m_dm.contexto();
    QStringList estaciones;
    for (const QString &e : c.estaciones ? c.estaciones() : QStringList()) {
        // The combo takes "key=text" entries and a station serves as both: CAF1 becomes
        // "CAF1=CAF1". The provider may be unset, which leaves the list empty.
        estaciones << e + QLatin1Char('=') + e;
    }
    m_estacion->setLista(estaciones);
    VelaClientDataSet &ds = m_dm.cdsCafDiarias();
    ds.conectar();
    // The source keeps its data set between calls, so it is replaced only when it differs.
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
}

// ---- An invitation ----

EditCafInvita::EditCafInvita(DmCafeteria &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCafInvita"));
    setWindowTitle(QStringLiteral("Invitaciones"));
    setIndexDerechos(CafInvita::kDerecho);
    setContextoAyuda(this, CafInvita::kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    cafSinNavegador(*this);
    auto *forma = new QFormLayout(areaEdicion());
    m_invitador = new QLabel(areaEdicion());
    m_invitador->setObjectName(QStringLiteral("ZInvitador"));
    forma->addRow(QStringLiteral("Invitador:"), m_invitador);
    VelaDBHora *hora = cafHora(*this, 24);
    forma->addRow(QStringLiteral("Hora:"), hora);
    forma->addRow(QStringLiteral("Tipo:"), cafTipo(*this));
    for (const auto &[campo, titulo] :
         {std::pair{"CF_COMIDAS", "Comidas:"}, std::pair{"CF_EXTRAS", "Extras:"}}) {
        auto *cuenta = cafControl<VelaDBNumero>(*this, campo);
        cuenta->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
        forma->addRow(QLatin1String(titulo), cuenta);
    }
    forma->addRow(QStringLiteral("Reloj:"), cafControl<VelaDBTextBox>(*this, "CF_RELOJ"));
    forma->addRow(QString::fromUtf8("Modificó:"), cafControl<VelaDBTextBox>(*this, "US_CODIGO"));
    forma->addRow(QStringLiteral("Regla:"), cafControl<VelaDBTextBox>(*this, "CL_CODIGO"));
    auto *extra = cafControl<VelaDbCheckSN>(*this, "CF_REG_EXT");
    // Shown for information; the dialog does not let it be changed.
    extra->setEnabled(false);
    forma->addRow(QStringLiteral("Extra:"), extra);
    setFirstControl(hora);
    // The label is not bound to a field, so it is filled again on each data change.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { muestraInvitador(); });
    resize(380, 340);
}

void EditCafInvita::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsCafInvita();
    ds.conectar();
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
    // setDataSet() may be skipped above, and then the label cannot count on a signal from it.
    muestraInvitador();
}

void EditCafInvita::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    muestraInvitador();
}

// Puts code and description in one text, such as "7 = Invitador". A null code empties the label, a
// missing description leaves "7 = ", and a closed data set keeps the text there was.
void EditCafInvita::muestraInvitador()
{
    VelaClientDataSet &ds = m_dm.cdsCafInvita();
    if (!ds.isActive()) {
        return;
    }
    const Field *codigo = ds.findField(QStringLiteral("IV_CODIGO"));
    const Field *descripcion = ds.findField(QStringLiteral("IV_DESCRIP"));
    m_invitador->setText(
        codigo == nullptr || codigo->isNull()
            ? QString()
            : codigo->asString() + QStringLiteral(" = ") +
                  (descripcion != nullptr && !descripcion->isNull() ? descripcion->asString() : QString()));
}

// ---- A gatehouse punch ----

EditCasDiarias::EditCasDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCasDiarias"));
    setWindowTitle(QStringLiteral("Checada Diaria"));
    setIndexDerechos(CasDiarias::kDerecho);
    setContextoAyuda(this, 10010110);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stFecha);
    cafSinNavegador(*this);
    auto *forma = new QFormLayout(areaEdicion());
    auto *hora = new VelaDBHora(areaEdicion());
    hora->setObjectName(QStringLiteral("AL_HORA"));
    hora->setTope(48);
    hora->setDataSource(dataSource());
    hora->setDataField(QStringLiteral("AL_HORA"));
    m_entradaPuntual = new QToolButton(areaEdicion());
    m_entradaPuntual->setObjectName(QStringLiteral("EntradaPuntual"));
    m_entradaPuntual->setText(QStringLiteral("E"));
    m_entradaPuntual->setToolTip(QStringLiteral("Agregar Entrada Puntual"));
    m_salidaPuntual = new QToolButton(areaEdicion());
    m_salidaPuntual->setObjectName(QStringLiteral("SalidaPuntual"));
    m_salidaPuntual->setText(QStringLiteral("S"));
    m_salidaPuntual->setToolTip(QStringLiteral("Agregar Salida Puntual"));
    auto *filaHora = new QHBoxLayout();
    filaHora->addWidget(hora);
    filaHora->addWidget(m_entradaPuntual);
    filaHora->addWidget(m_salidaPuntual);
    filaHora->addStretch(1);
    forma->addRow(QStringLiteral("Hora:"), filaHora);
    auto *comentario = cafControl<VelaDBEdit>(*this, "AL_COMENT");
    comentario->setMaxLength(50);
    forma->addRow(QStringLiteral("Observaciones:"), comentario);
    auto *grupo = new QGroupBox(areaEdicion());
    grupo->setObjectName(QStringLiteral("RGEntradaSalida"));
    auto *radios = new QHBoxLayout(grupo);
    m_entrada = new QRadioButton(QStringLiteral("Entrada"), grupo);
    m_entrada->setObjectName(QStringLiteral("RGEntrada"));
    m_salida = new QRadioButton(QStringLiteral("Salida"), grupo);
    m_salida->setObjectName(QStringLiteral("RGSalida"));
    radios->addWidget(m_entrada);
    radios->addWidget(m_salida);
    forma->addRow(QStringLiteral("Tipo:"), grupo);
    forma->addRow(QString::fromUtf8("Modificó:"), cafControl<VelaDBTextBox>(*this, "US_CODIGO"));
    m_regla = new QLabel(areaEdicion());
    m_regla->setObjectName(QStringLiteral("AE_REGLADES"));
    auto *filaRegla = new QHBoxLayout();
    filaRegla->addWidget(cafControl<VelaDBTextBox>(*this, "AE_CODIGO"));
    filaRegla->addWidget(m_regla, 1);
    forma->addRow(QStringLiteral("Regla:"), filaRegla);
    forma->addRow(QStringLiteral("Caseta:"), cafControl<VelaDBTextBox>(*this, "AL_CASETA"));
    auto *manual = cafControl<VelaDbCheckSN>(*this, "AL_OK_MAN");
    manual->setEnabled(false);
    forma->addRow(QStringLiteral("Es Manual:"), manual);
    setFirstControl(hora);
    connect(m_entrada, &QRadioButton::clicked, this, [this] { eligeTipo(true); });
    connect(m_salida, &QRadioButton::clicked, this, [this] { eligeTipo(false); });
    // 0 asks for the entry time, 1 for the exit time.
    connect(m_entradaPuntual, &QToolButton::clicked, this, [this] { ponPuntual(0); });
    connect(m_salidaPuntual, &QToolButton::clicked, this, [this] { ponPuntual(1); });
    resize(420, 360);
}

void EditCasDiarias::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsCasDiarias();
    ds.conectar();
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
}

void EditCasDiarias::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    // The radio buttons have no data source; they take the row's kind when the dialog is shown.
    muestraTipo();
}

// Anything but "S", including a null or missing AL_ENTRADA, is shown as Salida. The rule's text
// comes from a lookup list whose provider may be unset or give null, and then its label is empty.
void EditCasDiarias::muestraTipo()
{
    VelaClientDataSet &ds = m_dm.cdsCasDiarias();
    if (!ds.isActive()) {
        return;
    }
    const Field *entrada = ds.findField(QStringLiteral("AL_ENTRADA"));
    const bool esEntrada =
        entrada != nullptr && !entrada->isNull() && entrada->asString() == QLatin1String("S");
    m_entrada->setChecked(esEntrada);
    m_salida->setChecked(!esEntrada);
    const Field *codigo = ds.findField(QStringLiteral("AE_CODIGO"));
    const ContextoCafeteria &c = m_dm.contexto();
    VelaLookupDataSet *reglas = c.reglasAcceso ? c.reglasAcceso() : nullptr;
    m_regla->setText(reglas != nullptr && codigo != nullptr && !codigo->isNull()
                         ? reglas->getDescripcion(codigo->asString())
                         : QString());
}

// Writes "S" for an entry and "N" for an exit, the values muestraTipo() reads back; a click made
// while adding goes into the new row.
void EditCasDiarias::eligeTipo(bool entrada)
{
    atrapaError(windowTitle(), [&] {
        VelaClientDataSet &ds = m_dm.cdsCasDiarias();
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("AL_ENTRADA"))
            .setAsString(entrada ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

// Fills the hour from the employee's schedule. getHoraEntSalEmp() receives the data set and writes
// the time it finds into the row itself, so only the empty result is handled here.
void EditCasDiarias::ponPuntual(int tipo)
{
    atrapaError(windowTitle(), [&] {
        VelaClientDataSet &ds = m_dm.cdsCasDiarias();
        if (!ds.isEditing()) {
            ds.edit();
        }
        // The schedule of the punch's own day.
        const DateTime dia = ds.field(QStringLiteral("AL_FECHA")).asDateTime();
        const QString hora =
            m_dm.getHoraEntSalEmp(ds, ds.field(QStringLiteral("CB_CODIGO")).asInteger(), dia, tipo);
        // With no time found, an hour already in the row is removed, so that it is not taken for
        // the punctual one.
        if (hora.isEmpty()) {
            ds.field(QStringLiteral("AL_HORA")).clear();
        }
    });
}

} // namespace cardo
