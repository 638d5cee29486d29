/*
 * Builds and runs the dialog for one loan: general data, the sum of its movements, interest,
 * Fonacot credit data and the monthly retention history. The constructor creates the controls and
 * names the bound ones after their fields; conectaDatos later attaches the module's data sets and
 * binds by that name. Two answers steer the rest, esFonacot() from the loan type and cedula() from
 * a global setting: they choose the visible pages, whether the motive can be edited and whether a
 * save may offer a new amount. Changes of type, status or record arrive as signals and repeat
 * those decisions.
 */
#include "recursos/widgets/edit_his_prestamos.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/prestamos_ahorros.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/salida_forma.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kPrestamosCaption = "Préstamos";
const char *const kPrestamosTitulo = "Préstamo";
const char *const kPrestamosTipoVacio =
    "No se Pueden Agregar Cargos o Abonos si el\r\nCódigo del Préstamo está Vacio ";
const char *const kPrestamosModificarMonto = "¿Desea modificar el monto prestado?";
// The %1 in these texts is replaced by the window title when imprimir or exportar asks its
// question.
const char *const kPrestamosImprimir = "¿ Desea imprimir el grid de la pantalla %1 ?";
const char *const kPrestamosImprimirPantalla = "¿ Desea imprimir la pantalla %1 ?";
const char *const kPrestamosExportar = "¿ Desea exportar a excel la información de %1 ?";
const char *const kPrestamosSinGrid = "La pantalla %1 no contiene ningún grid para exportar";
const char *const kPrestamosSinPermisoImprimir = "No tiene permiso para imprimir registros";
const char *const kPrestamosSinPermisoExportar = "No tiene permiso para exportar registros";

// The object name is the field name, and conectaDatos binds the controls of the list by it, so
// renaming a control changes the field it is tied to. The control belongs to padre; controles only
// keeps a pointer for the binding.
VelaDBTextBox *prestamosTexto(const char *campo, QWidget *padre, std::vector<QWidget *> &controles)
{
    auto *t = new VelaDBTextBox(padre);
    t->setObjectName(QString::fromLatin1(campo));
    controles.push_back(t);
    return t;
}

// Follows the same naming rule as prestamosTexto; the mask is set here because the same field can
// be shown on more than one page, each time by a separate control.
VelaDBNumero *prestamosNumero(const char *campo, MascaraNumerica mascara, QWidget *padre,
                              std::vector<QWidget *> &controles)
{
    auto *n = new VelaDBNumero(padre);
    n->setObjectName(QString::fromLatin1(campo));
    n->setMascaraNumerica(mascara);
    controles.push_back(n);
    return n;
}

} // namespace

// Only builds and connects. The data sets are attached in conectaDatos, so nothing here may read a
// field or depend on the loan type.
EditHisPrestamos::EditHisPrestamos(DmRecursos &dm, QWidget *parent)
    : EditCargosAbonos(dm, "PR_TIPO", "PR_FORMULA", kPrestamosTitulo, kPrestamosTipoVacio, parent)
{
    setObjectName(QStringLiteral("EditHisPrestamos"));
    setWindowTitle(QString::fromUtf8(kPrestamosCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);

    QWidget *g = generales();
    auto *forma = new QFormLayout(g);
    forma->setContentsMargins(12, 8, 12, 4);
    forma->setVerticalSpacing(4);
    m_tipo = new VelaDBKeyLookup(g);
    m_tipo->setObjectName(QStringLiteral("PR_TIPO"));
    m_tipo->setEditarSoloActivos(true);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    auto *referencia = new VelaDBEdit(g);
    referencia->setObjectName(QStringLiteral("PR_REFEREN"));
    forma->addRow(QStringLiteral("Referencia:"), referencia);
    auto *fecha = new VelaDBFecha(g);
    fecha->setObjectName(QStringLiteral("PR_FECHA"));
    forma->addRow(QStringLiteral("Fecha de Inicio:"), fecha);
    m_status = new VelaDBKeyCombo(g);
    m_status->setObjectName(QStringLiteral("PR_STATUS"));
    m_status->setListaFija(ListasFijas::lfStatusPrestamo);
    forma->addRow(QStringLiteral("Status:"), m_status);
    m_motivo = new VelaDBKeyCombo(g);
    m_motivo->setObjectName(QStringLiteral("PR_FON_MOT"));
    m_motivo->setListaFija(ListasFijas::lfStatusBajaFonacot);
    m_motivoLbl = new QLabel(QStringLiteral("Motivo:"), g);
    m_motivoLbl->setBuddy(m_motivo);
    forma->addRow(m_motivoLbl, m_motivo);
    // Starts disabled together with its label; habilitaMotivoFonacot decides once there is a
    // record to judge.
    m_motivo->setEnabled(false);
    m_motivoLbl->setEnabled(false);
    auto *subCuenta = new VelaDBEdit(g);
    subCuenta->setObjectName(QStringLiteral("PR_SUB_CTA"));
    forma->addRow(QStringLiteral("Subcuenta:"), subCuenta);
    auto *observa = new VelaDBEdit(g);
    observa->setObjectName(QStringLiteral("PR_OBSERVA"));
    forma->addRow(QStringLiteral("Observaciones:"), observa);
    auto *filaFormula = new QHBoxLayout();
    filaFormula->addWidget(creaFormula(g), 1);
    filaFormula->addWidget(botonFormula(), 0, Qt::AlignTop);
    forma->addRow(QString::fromUtf8("Fórmula:"), filaFormula);
    forma->addRow(QString::fromUtf8("Modificó:"), creaModifico(g));
    // This assignment replaces the whole list, so it has to come before the prestamosTexto and
    // prestamosNumero calls below, which append to it. Moved after them, it would drop their
    // controls and leave those unbound.
    m_controles = {m_tipo, referencia, fecha, m_status, m_motivo, subCuenta, observa};

    // "Resumen": the loan's sum.
    m_paginas[kResumen] = paginaResumen();
    // Resumen and Cargos are pages the base supplies; this class only records them so that
    // pagina() can reach the five pages by their enum value.
    m_paginas[kCargos] = paginaCargos();
    auto *resumen = new QVBoxLayout(paginaResumen());
    auto *numeroForma = new QFormLayout();
    numeroForma->addRow(QStringLiteral("# de Abonos:"),
                        prestamosTexto("PR_NUMERO", paginaResumen(), m_controles));
    resumen->addLayout(numeroForma);
    auto *grupo = new QGroupBox(QStringLiteral("Totales "), paginaResumen());
    grupo->setObjectName(QStringLiteral("Totales"));
    auto *totales = new QGridLayout(grupo);
    agregaTotal(totales, "",
                "Monto Prestado:", prestamosNumero("PR_MONTO", MascaraNumerica::mnPesos, grupo, m_controles));
    agregaTotal(totales, "( -- )", "Abonos años anteriores:",
                prestamosNumero("PR_SALDO_I", MascaraNumerica::mnPesos, grupo, m_controles));
    // The signs spell out how the balance is read: 10,000 lent, less 2,000 of earlier years, 1,500
    // this year and 500 of other credits, plus 200 of other charges, gives 6,200. Nothing is added
    // up here; each row shows its own field. std::tuple turns the literals into const char
    // pointers, which gives the entries one type although their texts differ in length.
    for (const auto &[signo, etiqueta, campo] : {std::tuple{"( -- )", "Abonado este año:", "PR_TOTAL"},
                                                 std::tuple{"( -- )", "Otros Abonos:", "PR_ABONOS"},
                                                 std::tuple{"( + )", "Otros Cargos:", "PR_CARGOS"},
                                                 std::tuple{"( = )", "Saldo Actual:", "PR_SALDO"}}) {
        agregaTotal(totales, signo, etiqueta, prestamosTexto(campo, grupo, m_controles));
    }
    resumen->addWidget(grupo);
    resumen->addStretch(1);

    // "Intereses": what the module computes from the requested amount, the rate and the term.
    auto *intereses = new QWidget(pageControl());
    intereses->setObjectName(QStringLiteral("Intereses"));
    m_paginas[kIntereses] = intereses;
    auto *grupoIntereses = new QGroupBox(intereses);
    auto *formaIntereses = new QFormLayout(grupoIntereses);
    formaIntereses->addRow(QString::fromUtf8("Tasa de interés:"),
                           prestamosNumero("PR_TASA", MascaraNumerica::mnTasa, grupoIntereses, m_controles));
    formaIntereses->addRow(
        QStringLiteral("Monto solicitado:"),
        prestamosNumero("PR_MONTO_S", MascaraNumerica::mnPesos, grupoIntereses, m_controles));
    formaIntereses->addRow(
        QString::fromUtf8("Duración:"),
        prestamosNumero("PR_MESES", MascaraNumerica::mnDiasFraccion, grupoIntereses, m_controles));
    formaIntereses->addRow(QStringLiteral("Intereses:"),
                           prestamosTexto("PR_INTERES", grupoIntereses, m_controles));
    formaIntereses->addRow(QString::fromUtf8("Cuántos pagos:"),
                           prestamosNumero("PR_PAGOS", MascaraNumerica::mnDias, grupoIntereses, m_controles));
    formaIntereses->addRow(QStringLiteral("Cada pago:"),
                           prestamosTexto("PR_PAG_PER", grupoIntereses, m_controles));
    // PR_MONTO is also on Resumen and on the Fonacot page, and PR_MESES, PR_PAGOS and PR_PAG_PER
    // are on two pages. Object names are therefore not unique in this dialog, and a findChild by
    // field name may return the control of another page.
    formaIntereses->addRow(QStringLiteral("Total a pagar:"),
                           prestamosTexto("PR_MONTO", grupoIntereses, m_controles));
    auto *verticalIntereses = new QVBoxLayout(intereses);
    verticalIntereses->addWidget(grupoIntereses);
    verticalIntereses->addStretch(1);

    // "Fonacot": the credit's term and monthly retention.
    auto *fonacot = new QWidget(pageControl());
    fonacot->setObjectName(QStringLiteral("Fonacot"));
    m_paginas[kFonacot] = fonacot;
    auto *formaFonacot = new QFormLayout(fonacot);
    formaFonacot->addRow(QString::fromUtf8("Monto crédito:"),
                         prestamosTexto("PR_MONTO", fonacot, m_controles));
    formaFonacot->addRow(QStringLiteral("Plazo:"),
                         prestamosNumero("PR_MESES", MascaraNumerica::mnDiasFraccion, fonacot, m_controles));
    formaFonacot->addRow(QStringLiteral("Cuotas pagadas:"),
                         prestamosNumero("PR_PAGOS", MascaraNumerica::mnDias, fonacot, m_controles));
    // The same field as "Cada pago:" on Intereses, but here in a numeric control: it is one of the
    // two factors escribirCambios multiplies to offer a new amount.
    formaFonacot->addRow(QString::fromUtf8("Retención mensual:"),
                         prestamosNumero("PR_PAG_PER", MascaraNumerica::mnPesos, fonacot, m_controles));

    // "Pagos mensuales": the schedule's retentions against the payroll's.
    auto *pagos = new QWidget(pageControl());
    pagos->setObjectName(QStringLiteral("PagosMensuales"));
    m_paginas[kPagosMensuales] = pagos;
    // The history has a DataSource of its own, apart from the loan and its charges, so that its
    // notices can refresh the totals under the grid without running cambioRegistro.
    m_dsFonacot = new DataSource(this);
    m_dsFonacot->setObjectName(QStringLiteral("dsHistorialFonacot"));
    m_gridFonacot = new VelaDbGrid(pagos);
    m_gridFonacot->setObjectName(QStringLiteral("GridPagosFonacot"));
    // The view opens no editor and the model is marked read-only as well, since the history is
    // only consulted here.
    m_gridFonacot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridFonacot->tableModel()->setReadOnly(true);
    auto *verticalPagos = new QVBoxLayout(pagos);
    verticalPagos->addWidget(m_gridFonacot, 1);
    auto *filaTotales = new QHBoxLayout();
    filaTotales->addStretch(1);
    filaTotales->addWidget(new QLabel(QStringLiteral("Totales:"), pagos));
    m_totalFonacot = new QLabel(pagos);
    m_totalFonacot->setObjectName(QStringLiteral("TotalFonacot"));
    m_totalRetencion = new QLabel(pagos);
    m_totalRetencion->setObjectName(QStringLiteral("TotalRetencion"));
    for (QLabel *total : {m_totalFonacot, m_totalRetencion}) {
        total->setFrameShape(QFrame::StyledPanel);
        total->setMinimumWidth(110);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filaTotales->addWidget(total);
    }
    verticalPagos->addLayout(filaTotales);

    // The order matters: configuraPaginas uses a tab's position as an index into a table ordered
    // by Pagina. These three must follow Resumen and Cargos as positions 2, 3 and 4.
    pageControl()->addTab(intereses, QStringLiteral("Intereses"));
    pageControl()->addTab(fonacot, QStringLiteral("Fonacot"));
    pageControl()->addTab(pagos, QStringLiteral("Pagos mensuales"));

    setFirstControl(m_tipo);
    resize(560, 600);

    // Both signals may report the same choice. cambioTipo compares with m_tipoAntes, so a repeated
    // notice does not arrange the pages twice.
    connect(m_tipo, &VelaKeyLookup::validKey, this, enSlot(this, [this] { cambioTipo(); }));
    connect(m_tipo, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { cambioTipo(); }));
    // Qt emits activated for a choice of the user and not for a change made by code, so moving
    // between loans does not clear the motive. A motive belongs to the status it was given for,
    // hence the reset to 0 before deciding whether it can be edited.
    connect(m_status, &QComboBox::activated, this, enSlot(this, [this] {
                ClientDataSet *ds = dataSetEdicion();
                if (ds != nullptr && ds->isEditing()) {
                    ds->field(QStringLiteral("PR_FON_MOT")).setAsInteger(0);
                }
                habilitaMotivoFonacot();
            }));
    // Remembers whether the charges are merely being browsed; cambioRegistro must not turn the
    // page while a charge is being entered.
    connect(dsRenglon(), &DataSource::stateChanged, this,
            [this](DataSetState estado) { m_puedeRefrescar = estado == DataSetState::Browse; });
    // A null field means the notice is not about a single field. It is ignored while conectaDatos
    // is still attaching data sets, and before the dialog is visible, because showEvent does that
    // work itself.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr && !m_conectando && isVisible()) {
            atrapaError(windowTitle(), [this] { cambioRegistro(); });
        }
    });
    connect(m_dsFonacot, &DataSource::dataChanged, this, [this](const Field *) { llenaTotales(); });
}

// Reads the tab's own state, so it reflects the last configuraPaginas and not what the current
// type would call for.
bool EditHisPrestamos::paginaVisible(Pagina p) const
{
    return pageControl()->isTabVisible(pageControl()->indexOf(pagina(p)));
}

bool EditHisPrestamos::esFonacot() const
{
    return PrestamosAhorros(dm()).esPrestamoFonacot(tipo());
}

// A context that does not provide the setting counts as having it off.
bool EditHisPrestamos::cedula() const
{
    const ContextoRecursos &c = dm().contexto();
    return c.globalBooleano && c.globalBooleano(PrestamosAhorros::kGlobalCedulaFonacot);
}

// Gives zero when there is no data set, or it is closed, lacks the field or holds null, so callers
// can compare and multiply without checking first.
Currency EditHisPrestamos::monto(const char *campo) const
{
    const ClientDataSet *ds = dataSetEdicion();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f != nullptr && !f->isNull() ? f->asCurrency() : Currency();
}

// The counterpart of monto for plain numbers, with the same zero for a missing or null value.
double EditHisPrestamos::numero(const char *campo) const
{
    const ClientDataSet *ds = dataSetEdicion();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f != nullptr && !f->isNull() ? f->asFloat() : 0.0;
}

void EditHisPrestamos::conectaDatos()
{
    // Attaching data sets sends change notices while the dialog is half connected. The flag holds
    // back cambioRegistro, and the scope guard lowers it even if a connection throws.
    m_conectando = true;
    const auto fin = qScopeGuard([this] { m_conectando = false; });
    DmRecursos &d = dm();
    const ContextoRecursos &c = d.contexto();
    // The lookup may be absent from the context; the type control then simply gets no list.
    VelaLookupDataSet *tipos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsTPresta")) : nullptr;
    if (tipos != nullptr) {
        tipos->conectar();
    }
    m_tipo->setLookupDataset(tipos);
    conectaUsuarios();
    d.cdsHisPrestamos().conectar();
    dataSource()->setDataSet(&d.cdsHisPrestamos());
    // Letting go first makes this a fresh attachment even when the dialog is connected again to
    // the same charges.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&d.cdsPCarAbo());
    columnasCargos({{"CR_FECHA", "Fecha"},
                    {"CR_CARGO", "Cargo"},
                    {"CR_ABONO", "Abono"},
                    {"CR_OBSERVA", "Observaciones"},
                    {"US_DESCRIP", "Modificó"}});
    VelaClientDataSet &fonacot = d.cdsHistorialFonacot();
    // Refreshed before its fields are touched, and checked afterwards because a closed data set
    // has no columns to arrange.
    fonacot.refrescar();
    if (fonacot.isActive()) {
        // Everything is hidden first, so a column the module adds later stays out of the grid
        // until it is listed below.
        for (int i = 0; i < fonacot.fieldCount(); ++i) {
            fonacot.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, titulo] :
             {std::pair{"PF_YEAR", "Año"}, std::pair{"PF_MES", "Mes"},
              std::pair{"PF_PAGO", "Retención cédula"}, std::pair{"PF_NOMINA", "Retención CARDO"},
              std::pair{"PF_RETENCIONCARDO", "Retención CARDO"},
              std::pair{"PERIODO_INICIAL", "Período inicial"}, std::pair{"PERIODO_FINAL", "Período final"}}) {
            // Fields are looked up tolerantly: a listed column that the history does not bring is
            // skipped without an error.
            if (Field *f = fonacot.findField(QString::fromLatin1(campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
    }
    m_dsFonacot->setDataSet(nullptr);
    m_dsFonacot->setDataSet(&fonacot);
    m_gridFonacot->setDataSet(&fonacot);
    // Comes after the loan data set has been attached to dataSource(), so the controls are bound
    // to a source that already has its fields.
    enlazaControlesPorNombre(m_controles, dataSource());
    muestraModifico();
}

// Runs at every showing, not just the first. The pages are arranged without comparing types,
// because the setting may differ although the type is the same; the type is noted beforehand so
// that later notices react only to a real change.
void EditHisPrestamos::showEvent(QShowEvent *event)
{
    EditCargosAbonos::showEvent(event);
    recuerdaPlazo();
    m_tipoAntes = tipo();
    configuraPaginas();
    m_gridFonacot->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    llenaTotales();
    habilitaMotivoFonacot();
}

// Takes the pair that escribirCambios compares against. It is retaken after an accepted
// recalculation, so saving again does not repeat the question.
void EditHisPrestamos::recuerdaPlazo()
{
    m_plazo = numero("PR_MESES");
    m_retencion = monto("PR_PAG_PER");
}

// An ordinary loan shows Resumen, Cargos and Intereses. A Fonacot loan without the schedule shows
// Fonacot in place of Intereses, and one with the schedule shows nothing but the monthly payments.
void EditHisPrestamos::configuraPaginas()
{
    QTabWidget *paginas = pageControl();
    const bool fonacot = esFonacot();
    const bool conCedula = cedula();
    std::array<bool, 5> visibles{true, true, true, false, false};
    Pagina oculta = conCedula ? kPagosMensuales : kFonacot;
    if (fonacot && conCedula) {
        visibles = {false, false, false, false, true};
    } else if (fonacot) {
        visibles = {true, true, false, true, false};
        oculta = kIntereses;
    }
    // Keeps the user's page if it remains visible, otherwise falls back to Resumen. With Intereses
    // active and the type changed to Fonacot without the schedule, position 2 is false and Resumen
    // is chosen.
    QWidget *activa = paginas->currentWidget();
    if (fonacot && conCedula) {
        activa = pagina(kPagosMensuales);
    } else if (activa == pagina(oculta) || !visibles[std::size_t(paginas->indexOf(activa))]) {
        activa = pagina(kResumen);
    }
    // The page to show first, so that hiding the active one never shows a hidden one meanwhile.
    paginas->setTabVisible(paginas->indexOf(activa), true);
    paginas->setCurrentWidget(activa);
    for (int i = 0; i < 5; ++i) {
        paginas->setTabVisible(paginas->indexOf(m_paginas[std::size_t(i)]), visibles[std::size_t(i)]);
    }
    // The grid's page has just become the current one, so its totals and column widths are brought
    // up to date.
    if (fonacot && conCedula) {
        llenaTotales();
        m_gridFonacot->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    }
}

// Without an open data set the loan counts as active, which leaves the motive disabled.
void EditHisPrestamos::habilitaMotivoFonacot()
{
    const ClientDataSet *ds = dataSetEdicion();
    const bool activo = ds == nullptr || !ds->isActive() ||
                        ds->field(QStringLiteral("PR_STATUS")).asInteger() == PrestamosAhorros::kStatusActivo;
    const bool habilita = cedula() && esFonacot() && !activo;
    m_motivo->setEnabled(habilita);
    m_motivoLbl->setEnabled(habilita);
}

// The sums are taken from the module's loan state, not added up from the grid's rows, so they are
// right only after the module has refreshed them.
void EditHisPrestamos::llenaTotales()
{
    const EstadoPrestamos &e = dm().estado<EstadoPrestamos>();
    m_totalFonacot->setText(formatCurr(QStringLiteral("#,0.00"), e.sumaPagosFonacot));
    m_totalRetencion->setText(formatCurr(QStringLiteral("#,0.00"), e.sumaPagosRetencion));
}

// The motive is checked even when the type is unchanged, because it also depends on the status.
void EditHisPrestamos::cambioTipo()
{
    if (tipo() != m_tipoAntes) {
        m_tipoAntes = tipo();
        configuraPaginas();
    }
    habilitaMotivoFonacot();
}

// Reacts to a move to another loan or to a reload; with no loans there is nothing to arrange.
void EditHisPrestamos::cambioRegistro()
{
    VelaClientDataSet &prestamos = dm().cdsHisPrestamos();
    if (prestamos.isEmpty()) {
        return;
    }
    // Returns to the summary for a newly browsed loan, but not while a charge is being edited or
    // has unsaved changes, since that would take the user away from it. With the schedule in use
    // Resumen is hidden, so the page is left alone.
    if (prestamos.state() == DataSetState::Browse && dsRenglon()->dataSet() != nullptr && m_puedeRefrescar &&
        dm().cdsPCarAbo().changeCount() == 0 && !(esFonacot() && cedula())) {
        pageControl()->setCurrentWidget(pagina(kResumen));
    }
    // The history is reloaded only while browsing, and before llenaTotales below, which shows the
    // sums kept with it.
    if (prestamos.state() == DataSetState::Browse) {
        dm().cdsHistorialFonacot().refrescar();
    }
    if (tipo() != m_tipoAntes) {
        m_tipoAntes = tipo();
        configuraPaginas();
    }
    habilitaMotivoFonacot();
    llenaTotales();
}

void EditHisPrestamos::escribirCambios()
{
    // Only a Fonacot loan's amount is its monthly retention times its term; every other loan is
    // paid each payroll period and keeps the requested amount plus its interest.
    if (esFonacot() && !cedula() && !insertando()) {
        const double plazo = numero("PR_MESES");
        const Currency retencion = monto("PR_PAG_PER");
        // Either factor may have changed. If the user declines, the remembered pair stays as it
        // was and the next save asks again.
        if ((plazo != m_plazo || retencion != m_retencion) &&
            dialogoConfirma(windowTitle(), QString::fromUtf8(kPrestamosModificarMonto), 0,
                            MsgDlgBtn::mbYes)) {
            ClientDataSet *ds = dataSetEdicion();
            // The save can be reached with just a charge changed and the loan still browsing; its
            // field can be written only once it is in edit.
            if (ds->state() == DataSetState::Browse) {
                ds->edit();
            }
            // A retention of 500.00 over a term of 12 gives 6,000.00. The product is made in
            // floating point because the term may have a fraction, and then turned back into
            // Currency.
            ds->field(QStringLiteral("PR_MONTO"))
                .setAsCurrency(Currency::fromDouble(retencion.toDouble() * plazo));
            recuerdaPlazo();
        }
    }
    // The base saves last, so that the new amount goes out with the rest of the loan.
    EditCargosAbonos::escribirCambios();
}

// The loan type alone chooses what is printed: the base's output for an ordinary loan, the monthly
// grid for Fonacot. The right is checked before any question is asked.
void EditHisPrestamos::imprimir()
{
    if (!esFonacot()) {
        EditCargosAbonos::imprimir();
        return;
    }
    const QString caption = windowTitle();
    if (!checkDerechos(kBitImpresion)) {
        dialogoInformacion(caption, QString::fromUtf8(kPrestamosSinPermisoImprimir), 0);
        return;
    }
    imprimeFormaGrid(*this, m_gridFonacot, getValoresActivos(),
                     QString::fromUtf8(kPrestamosImprimir).arg(caption),
                     QString::fromUtf8(kPrestamosImprimirPantalla).arg(caption));
}

// Takes the same path as imprimir and asks for the same right, kBitImpresion; only the messages
// and the final call differ.
void EditHisPrestamos::exportar()
{
    if (!esFonacot()) {
        EditCargosAbonos::exportar();
        return;
    }
    const QString caption = windowTitle();
    if (!checkDerechos(kBitImpresion)) {
        dialogoInformacion(caption, QString::fromUtf8(kPrestamosSinPermisoExportar), 0);
        return;
    }
    exportaFormaGrid(*this, m_gridFonacot, getValoresActivos(),
                     QString::fromUtf8(kPrestamosExportar).arg(caption),
                     QString::fromUtf8(kPrestamosSinGrid).arg(caption));
}

EditHisPrestamos::~EditHisPrestamos()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
    disconnect(dsRenglon(), nullptr, this, nullptr);
    // The grid and its source are children that Qt destroys later, in the QWidget destructor. They
    // release the module's history here, while this class's members still exist.
    m_gridFonacot->setDataSet(nullptr);
    m_dsFonacot->setDataSet(nullptr);
}

} // namespace cardo
