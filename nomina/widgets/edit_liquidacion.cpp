/*
 * Runs the severance dialog: three tabs that edit one record through a shared DataSource and show
 * the employee's seniority and levels beside it. The widgets are built once in the constructor,
 * and each showing binds the record, refreshes the labels and decides whether the dialog is
 * locked. Changes of date or type go through m_dm or straight into the record; accepting sends it,
 * and cancelling discards a pending edit. While locked, the dialog turns down cancelling, closing
 * and Escape. The simulation variant reuses this flow with another dataset and its own titles.
 */
#include "nomina/widgets/edit_liquidacion.h"

#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace cardo {

namespace {

const char *const kLiqDlgCaption = "Liquidación de Empleado";
const char *const kLiqDlgSimulaCaption = "Liquidación de empleado";
constexpr int kLiqDlgAyuda = 30335;

// Answers an empty text for a null, closed or empty dataset, a field that isn't there or a date
// without a value, so callers can put the result in a label without checks of their own.
QString liqDlgFecha(const ClientDataSet *ds, const char *campo)
{
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return QString();
    }
    const Field *f = ds->findField(QString::fromLatin1(campo));
    return f != nullptr && !f->asDateTime().isEmpty() ? dateToStr(f->asDateTime()) : QString();
}

// Has the same tolerance as liqDlgFecha. Callers that turn the text into a number therefore get 0
// when there is no record, because toInt of an empty string is 0.
QString liqDlgTexto(const ClientDataSet *ds, const char *campo)
{
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return QString();
    }
    const Field *f = ds->findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asString() : QString();
}

// The description of a code in a lookup of the session, or nothing when it has none.
QString liqDlgDescripcion(DmNomina &dm, const char *lookup, const QString &codigo)
{
    if (codigo.isEmpty()) {
        return QString();
    }
    VelaLookupDataSet *ds = lookupNomina(dm, QString::fromLatin1(lookup));
    return ds != nullptr ? ds->getDescripcion(codigo) : QString();
}

} // namespace

// Builds the widgets without touching the record. The DataSource has no dataset yet, so the bound
// controls are attached to it here and receive their data when conecta runs.
EditLiquidacion::EditLiquidacion(DmNomina &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_fuente(new DataSource(this))
{
    setObjectName(QStringLiteral("EditLiquidacion"));
    setWindowTitle(QString::fromUtf8(kLiqDlgCaption));
    setContextoAyuda(this, kLiqDlgAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *encabezado = new QHBoxLayout();
    m_valorActivo1 = new QLabel(areaCliente());
    m_valorActivo1->setObjectName(QStringLiteral("ValorActivo1"));
    m_valorActivo2 = new QLabel(areaCliente());
    m_valorActivo2->setObjectName(QStringLiteral("ValorActivo2"));
    encabezado->addWidget(m_valorActivo1, 1);
    encabezado->addWidget(m_valorActivo2, 0, Qt::AlignRight);
    vertical->addLayout(encabezado);
    m_pestanias = new QTabWidget(areaCliente());
    m_pestanias->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_pestanias, 1);

    // The field name doubles as the object name, so a control can be found by the field it edits.
    // With lectura the control is made read-only for the binding and also disabled, which keeps it
    // out of the tab order.
    const auto numero = [this](QWidget *padre, const char *campo, MascaraNumerica mascara, bool lectura) {
        auto *n = new VelaDBNumero(padre);
        n->setObjectName(QString::fromLatin1(campo));
        n->setMascaraNumerica(mascara);
        n->setDataSource(m_fuente);
        n->setDataField(QString::fromLatin1(campo));
        if (lectura) {
            n->setReadOnlyBound(true);
            n->setEnabled(false);
        }
        return n;
    };

    // ---- Liquidación ----
    auto *liquidacion = new QWidget(m_pestanias);
    m_pestanias->addTab(liquidacion, QString::fromUtf8("Liquidación"));
    auto *columnas = new QGridLayout(liquidacion);
    auto *generales = new QFormLayout();
    m_fechaBaja = new VelaFecha(liquidacion);
    m_fechaBaja->setObjectName(QStringLiteral("FechaBaja"));
    generales->addRow(QStringLiteral("&Fecha de Baja:"), m_fechaBaja);
    auto *tipo = new QGroupBox(QStringLiteral(" Tipo "), liquidacion);
    tipo->setObjectName(QStringLiteral("NO_LIQUIDA"));
    auto *filaTipo = new QHBoxLayout(tipo);
    // The ids given to the buttons, 0 and 1, are the values stored in NO_LIQUIDA: tipoCambio
    // writes the id as it comes, and the readers compare against 1. Changing an id changes what is
    // saved.
    m_grupoTipo = new QButtonGroup(this);
    m_liquidacion = new QRadioButton(QString::fromUtf8("&Liquidación"), tipo);
    m_liquidacion->setObjectName(QStringLiteral("NO_LIQUIDA_0"));
    m_indemnizacion = new QRadioButton(QString::fromUtf8("&Indemnización"), tipo);
    m_indemnizacion->setObjectName(QStringLiteral("NO_LIQUIDA_1"));
    m_grupoTipo->addButton(m_liquidacion, 0);
    m_grupoTipo->addButton(m_indemnizacion, 1);
    filaTipo->addWidget(m_liquidacion);
    filaTipo->addWidget(m_indemnizacion);
    generales->addRow(tipo);
    m_observa = new VelaDBEdit(liquidacion);
    m_observa->setObjectName(QStringLiteral("NO_OBSERVA"));
    m_observa->setDataSource(m_fuente);
    m_observa->setDataField(QStringLiteral("NO_OBSERVA"));
    generales->addRow(QStringLiteral("Obser&vaciones:"), m_observa);
    columnas->addLayout(generales, 0, 0);

    auto *horas = new QGroupBox(QStringLiteral(" Horas Pendientes "), liquidacion);
    auto *formaHoras = new QFormLayout(horas);
    // These six controls are also collected in m_horas, which lets bloquea enable or disable them
    // together and showEvent reach the first one.
    for (const auto &[campo, titulo] :
         {std::pair{"NO_HORAS", "Ordi&narias:"}, std::pair{"NO_DOBLES", "&Dobles:"},
          std::pair{"NO_TRIPLES", "&Triples:"}, std::pair{"NO_ADICION", "&Adicionales:"},
          std::pair{"NO_HORA_PD", "Prima Do&minical:"}, std::pair{"NO_TARDES", "Ta&rdes:"}}) {
        VelaDBNumero *h = numero(horas, campo, MascaraNumerica::mnHoras, false);
        m_horas.append(h);
        formaHoras->addRow(QString::fromUtf8(titulo), h);
    }
    columnas->addWidget(horas, 1, 0);

    auto *vacaciones = new QGroupBox(QStringLiteral(" Vacaciones "), liquidacion);
    auto *formaVacaciones = new QFormLayout(vacaciones);
    formaVacaciones->addRow(QString::fromUtf8("Años Anteriores:"),
                            numero(vacaciones, "VA_ANTES", MascaraNumerica::mnDiasFraccion, true));
    formaVacaciones->addRow(QString::fromUtf8("(+) Año Actual:"),
                            numero(vacaciones, "VA_ACTUAL", MascaraNumerica::mnDiasFraccion, true));
    m_diasVa = numero(vacaciones, "NO_DIAS_VA", MascaraNumerica::mnDiasFraccion, false);
    formaVacaciones->addRow(QStringLiteral("(=) &Saldo:"), m_diasVa);
    m_diasPv = numero(vacaciones, "NO_DIAS_PV", MascaraNumerica::mnDiasFraccion, false);
    formaVacaciones->addRow(QStringLiteral("Prima Vac.:"), m_diasPv);
    columnas->addWidget(vacaciones, 0, 1);

    auto *aguinaldo = new QGroupBox(QStringLiteral(" Aguinaldo "), liquidacion);
    auto *formaAguinaldo = new QFormLayout(aguinaldo);
    formaAguinaldo->addRow(QString::fromUtf8("Días en Curso:"),
                           numero(aguinaldo, "NO_DIAS_CU", MascaraNumerica::mnDiasFraccion, true));
    formaAguinaldo->addRow(QStringLiteral("(-) Faltas:"),
                           numero(aguinaldo, "NO_DIAS_FI", MascaraNumerica::mnDiasFraccion, true));
    formaAguinaldo->addRow(QStringLiteral("(-) Incapacidades:"),
                           numero(aguinaldo, "NO_DIAS_IN", MascaraNumerica::mnDiasFraccion, true));
    formaAguinaldo->addRow(QString::fromUtf8("(=) Días Considerados:"),
                           numero(aguinaldo, "NO_DIAS_CO", MascaraNumerica::mnDiasFraccion, true));
    m_diasAg = numero(aguinaldo, "NO_DIAS_AG", MascaraNumerica::mnDiasFraccion, false);
    auto *proporcional = new QHBoxLayout();
    proporcional->addWidget(m_diasAg);
    proporcional->addWidget(new QLabel(QStringLiteral("="), aguinaldo));
    proporcional->addWidget(numero(aguinaldo, "AG_FORMULA", MascaraNumerica::mnDiasFraccion, true));
    // QFormLayout sets a label's buddy by itself when the row holds a widget. This row holds a
    // layout, so the buddy is set by hand; without it the mnemonic wouldn't reach m_diasAg.
    auto *tituloProporcional = new QLabel(QStringLiteral("&Proporcional:"), aguinaldo);
    tituloProporcional->setBuddy(m_diasAg);
    formaAguinaldo->addRow(tituloProporcional, proporcional);
    m_antAgTitulo = new QLabel(QString::fromUtf8("Días ya Pagados:"), aguinaldo);
    m_antAgTitulo->setObjectName(QStringLiteral("lblNO_ANT_AG"));
    m_antAg = new VelaDBTextBox(aguinaldo);
    m_antAg->setObjectName(QStringLiteral("NO_ANT_AG"));
    m_antAg->setDataSource(m_fuente);
    m_antAg->setDataField(QStringLiteral("NO_ANT_AG"));
    formaAguinaldo->addRow(m_antAgTitulo, m_antAg);
    columnas->addWidget(aguinaldo, 1, 1);

    // ---- Antigüedad ----
    auto *antiguedad = new QWidget(m_pestanias);
    m_pestanias->addTab(antiguedad, QString::fromUtf8("Antigüedad"));
    auto *formaAntiguedad = new QFormLayout(antiguedad);
    const auto etiqueta = [](QWidget *padre, const char *nombre) {
        auto *l = new QLabel(padre);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    m_ingreso = etiqueta(antiguedad, "CB_FEC_ING");
    formaAntiguedad->addRow(QStringLiteral("Ingreso:"), m_ingreso);
    m_antiguedadDesde = etiqueta(antiguedad, "CB_FEC_ANT");
    formaAntiguedad->addRow(QString::fromUtf8("Antigüedad desde:"), m_antiguedadDesde);
    m_antiguedad = etiqueta(antiguedad, "Antiguedad");
    formaAntiguedad->addRow(QString(), m_antiguedad);
    m_puesto = etiqueta(antiguedad, "CB_PUESTO");
    formaAntiguedad->addRow(QStringLiteral("Puesto:"), m_puesto);
    m_turno = etiqueta(antiguedad, "CB_TURNO");
    formaAntiguedad->addRow(QStringLiteral("Turno:"), m_turno);
    m_bajaEmpleado = etiqueta(antiguedad, "CB_FEC_BAJ");
    formaAntiguedad->addRow(QStringLiteral("Fecha Baja:"), m_bajaEmpleado);

    // ---- Niveles ----
    auto *niveles = new QWidget(m_pestanias);
    m_pestanias->addTab(niveles, QStringLiteral("Niveles"));
    auto *formaNiveles = new QFormLayout(niveles);
    // Nine rows are created regardless of how many levels are in use, and muestraAntiguedad shows
    // or hides them. Level n sits at index n - 1 in both lists.
    for (int n = 1; n <= 9; ++n) {
        auto *titulo = new QLabel(niveles);
        // The temporary byte array lives until the end of the full statement, so the pointer is
        // good during the call. etiqueta must copy the name, as it does through fromLatin1, and
        // not keep the pointer.
        auto *valor = etiqueta(niveles, QStringLiteral("CB_NIVEL%1").arg(n).toLatin1().constData());
        m_nivelesTitulo.append(titulo);
        m_niveles.append(valor);
        formaNiveles->addRow(titulo, valor);
    }
    resize(640, 430);

    // The title is read when the signal arrives, not when it is connected, so the simulation's
    // errors appear under its own caption.
    connect(m_fechaBaja, &VelaFecha::valueChanged, this,
            [this](DateTime fecha) { atrapaError(windowTitle(), [this, fecha] { fechaCambio(fecha); }); });
    // idClicked comes from the user's clicks and not from setChecked. Selecting a button from code
    // therefore doesn't enter tipoCambio, which would put the record in edit and replace its
    // observations.
    connect(m_grupoTipo, &QButtonGroup::idClicked, this,
            [this](int indice) { atrapaError(windowTitle(), [this, indice] { tipoCambio(indice); }); });
}

VelaClientDataSet &EditLiquidacion::dataSet()
{
    return m_dm.cdsLiquidacion();
}

// Called on showing and not from the constructor: while the base part is being constructed,
// dataSet() would still resolve to this class, and the simulation would be bound to the wrong
// record.
void EditLiquidacion::conecta()
{
    m_fuente->setDataSet(&dataSet());
}

// Prepares the dialog for the current employee and period. The record is bound first because the
// steps below read it, and the lock comes after the widgets are filled.
void EditLiquidacion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    conecta();
    const ContextoNomina &c = m_dm.contexto();
    VelaClientDataSet *emp = c.cdsEmpleado ? c.cdsEmpleado() : nullptr;
    const bool activo = emp == nullptr || liqDlgTexto(emp, "CB_ACTIVO") != QLatin1String("N");
    // The flag makes fechaCambio ignore a change signal caused by this assignment; otherwise
    // showing the dialog could be taken for the user choosing a new date.
    m_cambiandoFecha = true;
    m_fechaBaja->setValue(m_dm.fechaBajaLiquidacion);
    m_cambiandoFecha = false;
    m_fechaBaja->setEnabled(activo);
    // The context's callbacks are optional. Without one, the header falls back to the employee
    // number here and to a name built from year, type and number for the period.
    m_valorActivo1->setText(QStringLiteral("   ") + (c.empleadoDescripcion
                                                         ? c.empleadoDescripcion()
                                                         : QString::number(m_dm.empleado())));
    const DatosPeriodo p = m_dm.periodo();
    m_valorActivo2->setText(
        (c.periodoDescripcion ? c.periodoDescripcion() : nombrePeriodo(p.year, p.tipo, p.numero)) +
        QStringLiteral("   "));
    VelaClientDataSet &ds = dataSet();
    // Any value other than 1 selects Liquidación, including the 0 that results from a missing
    // record or an empty field.
    const int tipo = liqDlgTexto(&ds, "NO_LIQUIDA").toInt();
    (tipo == 1 ? m_indemnizacion : m_liquidacion)->setChecked(true);
    // The order of the tests matters: field() is reached after findField has proved that the
    // column exists. The days already paid are shown under the same condition that makes graba ask
    // its question.
    const bool preguntaAguinaldo = ds.isActive() && !ds.isEmpty() &&
                                   ds.findField(QStringLiteral("NO_ASK_AG")) != nullptr &&
                                   ds.field(QStringLiteral("NO_ASK_AG")).asBoolean();
    m_antAgTitulo->setVisible(preguntaAguinaldo);
    m_antAg->setVisible(preguntaAguinaldo);
    muestraAntiguedad();
    m_pestanias->setCurrentIndex(0);
    const bool recontrataciones =
        c.proyectoEspecial && c.proyectoEspecial(NominaNumeros::kProyectoRecontrataciones);
    // Both conditions are needed to lock: the rehiring project must be on and m_dm must be
    // applying a termination.
    bloquea(recontrataciones && m_dm.aplicandoBaja);
    if (m_fechaBaja->isEnabled()) {
        m_fechaBaja->setFocus();
    } else if (recontrataciones && m_horas.first()->isEnabled()) {
        m_horas.first()->setFocus();
    }
}

// Fills the labels of the Antigüedad and Niveles tabs from the employee's dataset, which may be
// null. The seniority text depends on m_dm.fechaBajaLiquidacion, so this has to run again after
// that date changes.
void EditLiquidacion::muestraAntiguedad()
{
    const ContextoNomina &c = m_dm.contexto();
    VelaClientDataSet *emp = c.cdsEmpleado ? c.cdsEmpleado() : nullptr;
    m_ingreso->setText(liqDlgFecha(emp, "CB_FEC_ING"));
    m_antiguedadDesde->setText(liqDlgFecha(emp, "CB_FEC_ANT"));
    m_bajaEmpleado->setText(liqDlgFecha(emp, "CB_FEC_BAJ"));
    QString antiguedad;
    if (emp != nullptr && emp->isActive() && !emp->isEmpty()) {
        if (const Field *f = emp->findField(QStringLiteral("CB_FEC_ANT"));
            f != nullptr && !f->asDateTime().isEmpty()) {
            // Times of day are dropped from both dates, and the 1 added counts both the first and
            // the last day. With seniority from day 100 and a termination at day 110.5, the result
            // is 110 - 100 + 1 = 11 days; the same day gives 1.
            antiguedad = tiempoEnTexto(
                std::floor(m_dm.fechaBajaLiquidacion.days()) - std::floor(f->asDateTime().days()) + 1, 2);
        }
    }
    m_antiguedad->setText(antiguedad);
    const QString puesto = liqDlgTexto(emp, "CB_PUESTO");
    // An empty code leaves the label blank. A code without a description still shows the
    // separator, so "A1" reads "A1 = ".
    m_puesto->setText(puesto.isEmpty()
                          ? QString()
                          : puesto + QStringLiteral(" = ") + liqDlgDescripcion(m_dm, "cdsPuestos", puesto));
    const QString turno = liqDlgTexto(emp, "CB_TURNO");
    m_turno->setText(turno.isEmpty()
                         ? QString()
                         : turno + QStringLiteral(" = ") + liqDlgDescripcion(m_dm, "cdsTurnos", turno));
    // Capped at the nine rows built in the constructor. With 3 levels, rows 1 to 3 are shown and 4
    // to 9 hidden; a count of 12 shows nine; without the callback none is shown.
    const int enUso = c.numNiveles ? std::min(9, c.numNiveles()) : 0;
    for (int n = 1; n <= 9; ++n) {
        const bool visible = n <= enUso;
        QLabel *titulo = m_nivelesTitulo.at(n - 1);
        QLabel *valor = m_niveles.at(n - 1);
        titulo->setVisible(visible);
        valor->setVisible(visible);
        if (!visible) {
            continue;
        }
        titulo->setText((c.nombreNivel ? c.nombreNivel(n) : QStringLiteral("Nivel %1").arg(n)) + u':');
        const QString codigo = liqDlgTexto(emp, QStringLiteral("CB_NIVEL%1").arg(n).toLatin1().constData());
        valor->setText(codigo.isEmpty()
                           ? QString()
                           : codigo + QStringLiteral(" = ") +
                                 liqDlgDescripcion(m_dm,
                                                   QStringLiteral("cdsNivel%1").arg(n).toLatin1().constData(),
                                                   codigo));
    }
}

// Hands the new date to m_dm, which may decline it. Changes made by the dialog itself are filtered
// out by the flag, so restoring the old date below doesn't start a second round.
void EditLiquidacion::fechaCambio(DateTime fecha)
{
    if (m_cambiandoFecha) {
        return;
    }
    CursorEspera espera;
    if (!m_dm.cambiaFechaBaja(dataSet(), fecha)) {
        // The same date, or the user kept the edits: the old date stays.
        m_cambiandoFecha = true;
        m_fechaBaja->setValue(m_dm.fechaBajaLiquidacion);
        m_cambiandoFecha = false;
        return;
    }
    // The record may hold other values once the date is accepted, so the type is read again. The
    // seniority is also recomputed, since it runs up to the termination date.
    const int tipo = liqDlgTexto(&dataSet(), "NO_LIQUIDA").toInt();
    (tipo == 1 ? m_indemnizacion : m_liquidacion)->setChecked(true);
    muestraAntiguedad();
}

// Stores the chosen type and replaces the observations with the list's text for it, so anything
// typed there before is lost. Without an open record the click changes no data.
void EditLiquidacion::tipoCambio(int indice)
{
    VelaClientDataSet &ds = dataSet();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("NO_LIQUIDA")).setAsInteger(indice);
    // The list is read one position ahead of the button's id: id 0 takes element 1 and id 1 takes
    // element 2.
    ds.field(QStringLiteral("NO_OBSERVA")).setAsString(obtieneElemento(ListasFijas::lfLiqNomina, indice + 1));
}

// Records the lock for reject, closeEvent and keyPressEvent, and disables the inputs listed along
// with the cancel button. A new way of leaving the dialog must test m_bloqueado too.
void EditLiquidacion::bloquea(bool bloqueado)
{
    m_bloqueado = bloqueado;
    for (QWidget *w : std::initializer_list<QWidget *>{m_fechaBaja, m_liquidacion, m_indemnizacion, m_diasVa,
                                                       m_diasPv, m_diasAg, cancelar()}) {
        w->setEnabled(!bloqueado);
    }
    for (VelaDBNumero *h : m_horas) {
        h->setEnabled(!bloqueado);
    }
    if (!bloqueado) {
        m_fechaBaja->setEnabled(true);
    }
    // Changing a window flag makes Qt hide a visible window, so the earlier state is noted and the
    // dialog is shown again. That show() raises another show event, which leads back here with the
    // flag already at the wanted value, so the window isn't hidden a second time.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, !bloqueado);
    if (visible && !isVisible()) {
        show();
    }
}

// Sends the record and answers true, or answers false with nothing sent when the user cancels the
// year-end bonus question. An error raised by enviar passes through to accept.
bool EditLiquidacion::graba()
{
    VelaClientDataSet &ds = dataSet();
    CursorEspera espera;
    const bool preguntaAguinaldo = ds.isActive() && !ds.isEmpty() &&
                                   ds.findField(QStringLiteral("NO_ASK_AG")) != nullptr &&
                                   ds.field(QStringLiteral("NO_ASK_AG")).asBoolean();
    if (preguntaAguinaldo) {
        // The year in the question comes from the record's own termination date and not from the
        // date control.
        const int anio = ds.field(QStringLiteral("CB_FEC_BAJ")).asDateTime().toQDate().year();
        const ModalResult r = dialogoSiNoCancelar(
            QStringLiteral("Aviso"),
            QString::fromUtf8(
                "Ya se ha Pagado Aguinaldo a Este Empleado en el Año %1\n¿ Desea Pagar Aguinaldo en la "
                "Liquidación ?")
                .arg(anio),
            0, MsgDlgBtn::mbCancel);
        if (r == mrCancel) {
            return false;
        }
        // Answering No sets the bonus days to 0 before sending, so 12.5 days go out as 0.
        // Answering Yes leaves them at 12.5. The record must be in edit before the field is
        // written.
        if (r == mrNo) {
            if (!ds.isEditing()) {
                ds.edit();
            }
            ds.field(QStringLiteral("NO_DIAS_AG")).setAsFloat(0);
        }
    }
    ds.enviar();
    return true;
}

void EditLiquidacion::accept()
{
    // A save the server refuses shows its text and keeps the dialog open with what was typed.
    bool grabado = false;
    // An exception skips the assignment, so grabado stays false, just as when the question is
    // cancelled. In both cases the base accept isn't called.
    atrapaError(windowTitle(), [this, &grabado] { grabado = graba(); });
    if (grabado) {
        VelaDlgModal::accept();
    }
}

// A pending edit is cancelled before the dialog closes; otherwise the dataset, which belongs to
// m_dm and outlives the dialog, would remain in edit with the discarded values.
void EditLiquidacion::reject()
{
    if (m_bloqueado) {
        return;
    }
    VelaClientDataSet &ds = dataSet();
    if (ds.isEditing()) {
        ds.cancel();
    }
    VelaDlgModal::reject();
}

// Close events arrive already accepted, so ignore() is what keeps a locked window open; returning
// without it would let it close.
void EditLiquidacion::closeEvent(QCloseEvent *event)
{
    if (m_bloqueado) {
        event->ignore();
        return;
    }
    VelaDlgModal::closeEvent(event);
}

// Accepting the event marks the key as handled, so it reaches neither the base class nor the
// parent widget. Alt+F4 may also arrive as a close request from the window system, which
// closeEvent covers. Other keys follow their normal course while locked.
void EditLiquidacion::keyPressEvent(QKeyEvent *event)
{
    if (m_bloqueado && (event->key() == Qt::Key_Escape ||
                        (event->key() == Qt::Key_F4 && event->modifiers().testFlag(Qt::AltModifier)))) {
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

// The base constructor has already set its own name, title and help context, so the values
// assigned here replace them.
EditSimulaLiquidacion::EditSimulaLiquidacion(DmNomina &dm, QWidget *parent)
    : EditLiquidacion(dm, parent)
    , m_dmSimula(dm)
{
    setObjectName(QStringLiteral("EditSimulaLiquidacion"));
    setWindowTitle(QString::fromUtf8(kLiqDlgSimulaCaption));
    setContextoAyuda(this, 0);
}

// Redirects the inherited binding, editing and sending to the simulation's record, leaving the
// real one out of this dialog's edits.
VelaClientDataSet &EditSimulaLiquidacion::dataSet()
{
    return m_dmSimula.cdsSimulaLiquidacion();
}

// The base fills the header with the period's description on each showing, so the text must be
// cleared after that call and not before it.
void EditSimulaLiquidacion::showEvent(QShowEvent *event)
{
    EditLiquidacion::showEvent(event);
    valorActivo2()->clear();
}

} // namespace cardo
