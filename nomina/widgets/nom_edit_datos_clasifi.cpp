/*
 * Edits one payroll record on five tabs and makes the user explain a change of the stamping flag.
 * The constructor builds the controls, and conectaDatos binds them to cdsDatosClasifi, remembers
 * the flag as loaded in m_timbreContado and chooses which tabs show. The paid and e-banking boxes
 * are plain check boxes: muestraPago fills them from the record and their click handlers write
 * back. On saving, escribirCambios settles the payment date, compares the flag with its baseline
 * and, if they differ, goes through capturaNota before the base writes anything.
 */
#include "nomina/widgets/nom_edit_datos_clasifi.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditClasifiCaption = "Clasificación";
const char *const kNotaClasiCaption = "Capturar nota";

} // namespace

EditCapturaNotaClasi::EditCapturaNotaClasi(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EditCapturaNotaClasi"));
    setWindowTitle(QString::fromUtf8(kNotaClasiCaption));
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->addWidget(new QLabel(
        QStringLiteral("Agregue el texto que desee incorporar al resto de las notas de la clasificación:"),
        areaCliente()));
    vertical->addWidget(
        new QLabel(QStringLiteral("(Esto para explicar los cambios de configuración o simple recordatorio)"),
                   areaCliente()));
    m_nota = new QPlainTextEdit(areaCliente());
    m_nota->setObjectName(QStringLiteral("tNota"));
    vertical->addWidget(m_nota, 1);
    ok()->setText(QStringLiteral("  &Continuar"));
    resize(460, 260);
}

void EditCapturaNotaClasi::showEvent(QShowEvent *event)
{
    // The dialog is reused, so the text of the previous note is cleared here. Clearing on show and
    // not on close matters: capturaNota reads the text after the dialog has closed.
    VelaDlgModal::showEvent(event);
    m_nota->clear();
    m_nota->setFocus();
}

void EditCapturaNotaClasi::accept()
{
    // Blanks and line breaks alone do not count as a note. Returning without calling the base
    // keeps the dialog open, so an accepted dialog holds some visible text.
    if (m_nota->toPlainText().trimmed().isEmpty()) {
        dialogoInformacion(QString::fromUtf8(kEditClasifiCaption),
                           QStringLiteral("Es necesario dejar una nota para poder continuar"), 0);
        return;
    }
    VelaDlgModal::accept();
}

NomEditDatosClasifi::NomEditDatosClasifi(DmNomina &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("NomEditDatosClasifi"));
    setWindowTitle(QString::fromUtf8(kEditClasifiCaption));
    setIndexDerechos(NominaNumeros::kDerechoClasifi);
    setContextoAyuda(this, NominaNumeros::kAyudaClasifi);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *vertical = new QVBoxLayout(areaEdicion());
    m_pestanias = new QTabWidget(areaEdicion());
    m_pestanias->setObjectName(QStringLiteral("Pestanias"));
    m_pestanias->setTabPosition(QTabWidget::South);
    vertical->addWidget(m_pestanias);
    // Adds a tab and returns its form layout. The order of these calls fixes the tab indexes that
    // conectaDatos relies on: 0 Clasificación, 1 Niveles, 2 Pagos y Folios, 3 Timbrado, 4
    // Bitácora.
    const auto pagina = [this](const char *titulo) {
        auto *p = new QWidget(m_pestanias);
        m_pestanias->addTab(p, QString::fromUtf8(titulo));
        return new QFormLayout(p);
    };
    // The edit is left unbound here. Its object name is the field name, and conectaDatos uses that
    // name to bind it, so renaming the control would leave it without data.
    const auto edita = [](QFormLayout *forma, const char *campo, const char *titulo) {
        auto *e = new VelaDBEdit(forma->parentWidget());
        e->setObjectName(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(titulo), e);
        return e;
    };
    // Read-only boxes are bound at once, since the data source already exists even though it has
    // no data set yet.
    const auto lectura = [this](QFormLayout *forma, const char *campo, const char *titulo) {
        auto *t = new VelaDBTextBox(forma->parentWidget());
        t->setObjectName(QString::fromLatin1(campo));
        t->setDataSource(dataSource());
        t->setDataField(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(titulo), t);
        return t;
    };
    const auto busca = [this](QFormLayout *forma, const char *campo, const char *titulo, const char *lookup) {
        agregaLookupNomina(m_dm, dataSource(), forma, campo, QString::fromUtf8(titulo), lookup, false);
    };

    QFormLayout *clasifi = pagina("Clasificación");
    auto *zona = new VelaDBKeyCombo(clasifi->parentWidget());
    zona->setObjectName(QStringLiteral("CB_ZONA_GE"));
    // The keys of this list are letters, so they cannot be handled as numbers.
    zona->setLlaveNumerica(false);
    zona->setLista({QStringLiteral("A=A"), QStringLiteral("B=B"), QStringLiteral("C=C")});
    clasifi->addRow(QStringLiteral("Zona Geográfica:"), zona);
    busca(clasifi, "CB_TURNO", "T&urno:", "cdsTurnos");
    busca(clasifi, "CB_PUESTO", "&Puesto:", "cdsPuestos");
    busca(clasifi, "CB_CLASIFI", "&Clasificación:", "cdsClasifi");
    edita(clasifi, "CB_PATRON", "Registro Patronal:");
    auto *pago = new VelaDBKeyCombo(clasifi->parentWidget());
    pago->setObjectName(QStringLiteral("NO_PAGO"));
    pago->setListaFija(ListasFijas::lfMetodoPagoSAT);
    clasifi->addRow(QStringLiteral("Método de Pago:"), pago);
    m_banca = new QCheckBox(clasifi->parentWidget());
    // The name is deliberately not that of a field: the box stands for whether CB_BAN_ELE holds an
    // account, a translation made by muestraPago and bancaClick.
    m_banca->setObjectName(QStringLiteral("ChkDepositoBanca"));
    clasifi->addRow(QString::fromUtf8("Depósito Banca Electrónica:"), m_banca);
    edita(clasifi, "NO_OBSERVA", "Observaciones:");
    lectura(clasifi, "NO_STATUS", "Status:");
    lectura(clasifi, "NO_LIQUIDA", "Tipo Liquidación:");

    agregaNivelesNomina(m_dm, dataSource(), pagina("Niveles"), false);

    QFormLayout *pagos = pagina("Pagos y Folios");
    // Gives NO_FOLIO_1 to NO_FOLIO_5, each bound here because the search by name in conectaDatos
    // looks for text edits and key combos.
    for (int n = 1; n <= 5; ++n) {
        const QString campo = QStringLiteral("NO_FOLIO_%1").arg(n);
        auto *folio = new VelaDBNumero(pagos->parentWidget());
        folio->setObjectName(campo);
        folio->setMascaraNumerica(MascaraNumerica::mnEmpleado); // a receipt number: no decimals
        folio->setDataSource(dataSource());
        folio->setDataField(campo);
        pagos->addRow(QStringLiteral("Folio %1:").arg(n), folio);
    }
    m_pagado = new QCheckBox(QStringLiteral("Pagado"), pagos->parentWidget());
    m_pagado->setObjectName(QStringLiteral("CBPagado"));
    m_fechaPago = new VelaDBFecha(pagos->parentWidget());
    m_fechaPago->setObjectName(QStringLiteral("NO_FEC_PAG"));
    // The check box takes the place of the row's label, next to the date it governs.
    pagos->addRow(m_pagado, m_fechaPago);
    lectura(pagos, "NO_USR_PAG", "Capturó:");

    QFormLayout *timbrado = pagina("Timbrado");
    lectura(timbrado, "NO_TIMBRO", "Estatus de Timbrado:");
    lectura(timbrado, "NO_FACUUID", "Folio UUID:");
    m_timbrar = new CheckTabla(QString(), timbrado->parentWidget());
    m_timbrar->setObjectName(QStringLiteral("NO_TIM_CHK"));
    // Checked stands for S and unchecked for N, the same letters escribirCambios compares.
    m_timbrar->setValores(QStringLiteral("S"), QStringLiteral("N"));
    timbrado->addRow(QStringLiteral("Debe timbrarse:"), m_timbrar);

    QFormLayout *bitacora = pagina("Bitácora");
    m_notas = new VelaDBTextBox(bitacora->parentWidget());
    m_notas->setObjectName(QStringLiteral("NO_NOTAS"));
    muestraMemoNomina(m_notas);
    m_notas->setMinimumHeight(120);
    bitacora->addRow(QStringLiteral("Notas:"), m_notas);
    auto *agregaNota = new QPushButton(QStringLiteral("  Agregar nota"), bitacora->parentWidget());
    agregaNota->setObjectName(QStringLiteral("btnAgregarNota"));
    agregaNota->setToolTip(QStringLiteral("Agregar nota a la bitácora"));
    bitacora->addRow(QString(), agregaNota);
    lectura(bitacora, "US_FEC_MOD", "Modificado:");
    lectura(bitacora, "US_CODIGO", "Modificó:");
    resize(520, 420);
    // clicked is emitted for the user's action and not for setChecked, so filling the boxes in
    // muestraPago does not put the record into editing.
    connect(m_pagado, &QCheckBox::clicked, this, &NomEditDatosClasifi::pagadoClick);
    connect(m_banca, &QCheckBox::clicked, this, &NomEditDatosClasifi::bancaClick);
    connect(agregaNota, &QPushButton::clicked, this, [this] { capturaNota(); });
}

void NomEditDatosClasifi::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsDatosClasifi();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    // Binds the controls whose object name is a field of the data set. Tabs, labels and the plain
    // check boxes match no field and are passed over.
    for (QWidget *w : areaEdicion()->findChildren<QWidget *>()) {
        const QString campo = w->objectName();
        if (ds.findField(campo) == nullptr) {
            continue;
        }
        if (auto *e = qobject_cast<VelaDBEdit *>(w)) {
            e->setDataSource(dataSource());
            e->setDataField(campo);
        } else if (auto *c = qobject_cast<VelaDBKeyCombo *>(w)) {
            c->setDataSource(dataSource());
            c->setDataField(campo);
        }
    }
    m_fechaPago->setDataSource(dataSource());
    m_fechaPago->setDataField(QStringLiteral("NO_FEC_PAG"));
    m_timbrar->setDataSource(dataSource());
    m_timbrar->setDataField(QStringLiteral("NO_TIM_CHK"));
    m_notas->setDataSource(dataSource());
    m_notas->setDataField(QStringLiteral("NO_NOTAS"));
    // The flag before any edit is the baseline for escribirCambios. It has to be read here, since
    // later the field may already hold the user's choice.
    m_timbreContado = ds.isEmpty() ? QString() : ds.field(QStringLiteral("NO_TIM_CHK")).asString();
    muestraPago();
    // A payroll posted in part or in full opens on its stamping: its classification, levels and
    // payments are no longer shown.
    const bool afectada = !ds.isEmpty() && ds.field(QStringLiteral("NO_STATUS")).asInteger() > 4;
    // With NO_STATUS 5 tabs 0 to 2 are hidden and the form opens on tab 3; with 4 everything shows
    // and it opens on tab 0. Both cases are set explicitly because the form can be connected again
    // for another record.
    for (int i = 0; i < 3; ++i) {
        m_pestanias->setTabVisible(i, !afectada);
    }
    m_pestanias->setCurrentIndex(afectada ? 3 : 0);
    // When the period itself is marked N the flag cannot be changed by hand.
    m_timbrar->setEnabled(m_dm.periodo().debeTimbrar != QStringLiteral("N"));
}

void NomEditDatosClasifi::muestraPago()
{
    ClientDataSet &ds = m_dm.cdsDatosClasifi();
    // Paid is not stored as such: a record counts as paid when it has a payment date.
    const bool pagado =
        ds.isActive() && !ds.isEmpty() && !ds.field(QStringLiteral("NO_FEC_PAG")).asDateTime().isEmpty();
    m_pagado->setChecked(pagado);
    m_fechaPago->setEnabled(pagado);
    // The deposit can be asked for when the employee has an e-banking account, and undone.
    const bool deposito = ds.isActive() && !ds.isEmpty() &&
                          !ds.field(QStringLiteral("CB_BAN_ELE")).asString().trimmed().isEmpty();
    m_banca->setChecked(deposito);
    // A record that already has a deposit can be unticked even if the employee no longer has an
    // account; without either one the box is disabled.
    m_banca->setEnabled(deposito || !cuentaBancaEmpleado().isEmpty());
}

QString NomEditDatosClasifi::cuentaBancaEmpleado() const
{
    const ContextoNomina &c = m_dm.contexto();
    // The employee's data set comes from an optional callback of the context. No callback, a null
    // or closed data set, no rows or no such field all give an empty account.
    const VelaClientDataSet *empleado = c.cdsEmpleado ? c.cdsEmpleado() : nullptr;
    const Field *cuenta = empleado != nullptr && empleado->isActive() && !empleado->isEmpty()
                              ? empleado->findField(QStringLiteral("CB_BAN_ELE"))
                              : nullptr;
    return cuenta != nullptr ? cuenta->asString().trimmed() : QString();
}

void NomEditDatosClasifi::bancaClick()
{
    ClientDataSet &ds = m_dm.cdsDatosClasifi();
    if (!ds.isActive()) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    // Ticking copies the employee's account into the payroll record, and unticking empties it
    // there; the employee's own record is not touched.
    ds.field(QStringLiteral("CB_BAN_ELE")).setAsString(m_banca->isChecked() ? cuentaBancaEmpleado() : QString());
}

void NomEditDatosClasifi::pagadoClick()
{
    ClientDataSet &ds = m_dm.cdsDatosClasifi();
    if (!ds.isActive()) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    m_fechaPago->setEnabled(m_pagado->isChecked());
    // Ticking proposes today only when there is no date, so an existing one is kept. Unticking
    // just disables the date: the field is cleared in escribirCambios, and ticking again before
    // saving brings the old date back into use.
    if (m_pagado->isChecked() && ds.field(QStringLiteral("NO_FEC_PAG")).asDateTime().isEmpty()) {
        ds.field(QStringLiteral("NO_FEC_PAG")).setAsDateTime(DateTime::fromQDate(QDate::currentDate()));
    }
}

bool NomEditDatosClasifi::capturaNota()
{
    // One dialog serves every instance of this form. It is created on first use without a parent,
    // and the QPointer turns null if it is destroyed elsewhere, in which case the next call makes
    // another.
    static QPointer<EditCapturaNotaClasi> dialogo;
    if (dialogo.isNull()) {
        dialogo = new EditCapturaNotaClasi();
        registraFormaDeAplicacion(dialogo.data());
    }
    // Cancelling returns before the record is touched, and escribirCambios takes the false as an
    // order not to save.
    if (ejecutaModal(*dialogo) != mrOk) {
        return false;
    }
    ClientDataSet &ds = m_dm.cdsDatosClasifi();
    if (!ds.isEditing()) {
        ds.edit();
    }
    // The new text is merged with the notes already in the record, so the current NO_NOTAS has to
    // be passed in or they would be lost.
    ds.field(QStringLiteral("NO_NOTAS"))
        .setAsString(m_dm.notasConNota(dialogo->nota()->toPlainText(),
                                       ds.field(QStringLiteral("US_CODIGO")).asInteger(),
                                       ds.field(QStringLiteral("NO_NOTAS")).asString()));
    // The flag the field holds now counts as explained. For an existing record, a note added with
    // the button therefore also covers a flag change already in the field, and saving does not ask
    // again.
    m_timbreContado = ds.field(QStringLiteral("NO_TIM_CHK")).asString();
    return true;
}

void NomEditDatosClasifi::escribirCambios()
{
    ClientDataSet &ds = m_dm.cdsDatosClasifi();
    // An unticked Pagado removes the payment date only now. This comes before the base writes, so
    // that the cleared date is part of the same save.
    if (ds.isActive() && !m_pagado->isChecked() &&
        !ds.field(QStringLiteral("NO_FEC_PAG")).asDateTime().isEmpty()) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("NO_FEC_PAG")).clear();
    }
    const QString elegido = m_timbrar->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // A new record has no earlier flag, so the period's value is the baseline, and an empty one
    // counts as N. With an empty period value, a ticked box gives S against N and asks for a note;
    // an unticked one gives N against N and does not.
    const QString contado = insertando() ? (m_dm.periodo().debeTimbrar.isEmpty() ? QStringLiteral("N")
                                                                                 : m_dm.periodo().debeTimbrar)
                                         : m_timbreContado;
    // A change of the stamping flag is saved only with a note that explains it.
    if (elegido != contado && !capturaNota()) {
        return;
    }
    BaseEdicion::escribirCambios();
    // No pending changes means the write went through, and the saved flag becomes the baseline for
    // the next edit. If changes remain, the baseline is left alone.
    if (ds.changeCount() == 0) {
        m_timbreContado = ds.isEmpty() ? QString() : ds.field(QStringLiteral("NO_TIM_CHK")).asString();
    }
}

bool NomEditDatosClasifi::puedeAgregar(QString &mensaje) const
{
    if (!BaseEdicion::puedeAgregar(mensaje)) {
        return false;
    }
    // Checked here as well as in the read-only screen, with the same limit: a partly posted period
    // and the statuses after it refuse.
    if (m_dm.periodo().status >= StatusPeriodo::spAfectadaParcial) {
        mensaje = QStringLiteral("No Se Puede Agregar A Una Nómina Ya Afectada");
        return false;
    }
    return true;
}

bool NomEditDatosClasifi::puedeBorrar(QString &mensaje) const
{
    if (!BaseEdicion::puedeBorrar(mensaje)) {
        return false;
    }
    if (m_dm.periodo().status >= StatusPeriodo::spAfectadaParcial) {
        mensaje = QStringLiteral("No Se Puede Borrar Una Nómina Ya Afectada");
        return false;
    }
    return true;
}

} // namespace cardo
