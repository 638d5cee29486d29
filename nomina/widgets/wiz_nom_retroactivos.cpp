/*
 * Gathers the parameters of the retroactive pay calculation: a date and period range, optionally a
 * second range in another year, the concepts to consider and the concept to pay under. The
 * constructor puts two pages ahead of the base's own and proposes values from the active period;
 * wizardBeforeMove checks each page as it is left going forward, and cargaParametros turns the
 * controls into run parameters and readable descriptions. The ticked concepts travel through the
 * hidden edit m_global: showEvent ticks the list from it, leaving the concepts page writes it
 * back, and the parameters read it, never the list.
 */
#include "nomina/widgets/wiz_nom_retroactivos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kRetCaption = "Calcular Retroactivos";
const char *const kRetAdvertencia = "Al aplicar el proceso se efectuará el cálculo de retroactivos para los "
                                    "empleados seleccionados de acuerdo a los parámetros de nómina que se "
                                    "especificaron.";
const char *const kRetAnioVacio = "El Año no puede ser cero ó vacío";
const char *const kRetPeriodosVacios = "Los Periodos no pueden quedar vacíos";
const char *const kRetInicialMayor = "El Periodo Inicial no puede ser mayor al Periodo Final";
const char *const kRetFinalActivo = "El Periodo Final debe ser menor al Periodo Activo";
const char *const kRetSinConceptos = "Se debe de seleccionar por lo menos un Concepto";
const char *const kRetSinConcepto = "El Concepto a pagar no puede ser vacío";
const char *const kRetFiltroPeriodos = "PE_STATUS >= 4";
const int kRetAyuda = 33423;
const int kRetGlobalLista = 2055;
const int kRetGlobalConcepto = 2056;
// Goes with the filter "CO_NUMERO < 1000" on the concept to pay: both stop at 999, so a change to
// one limit needs the other.
const int kRetMaximoConcepto = 999;

// Returns the page's own vertical layout when it has one, as a widget can hold only one layout;
// otherwise it creates one owned by the page. Callers can therefore add content without knowing
// whether the page was already laid out.
QVBoxLayout *retCuerpo(QWidget *pagina)
{
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

VelaKeyLookup *retPeriodo(const char *nombre, VelaLookupDataSet *ds, QWidget *padre)
{
    auto *lookup = new VelaKeyLookup(padre);
    lookup->setObjectName(QString::fromLatin1(nombre));
    lookup->setMinimumWidth(260);
    if (ds != nullptr) {
        lookup->setLookupDataset(ds);
    }
    // Each of the four period lookups gets this filter here, so both bounds of both ranges offer
    // the same kind of period.
    lookup->setFiltro(QString::fromLatin1(kRetFiltroPeriodos));
    return lookup;
}

} // namespace

void WizNomRetroactivos::llenaListaConceptos(QListWidget &lista, ClientDataSet &conceptos,
                                             const QString &recordada)
{
    QSet<int> marcados;
    for (const QString &entrada : recordada.split(u',', Qt::SkipEmptyParts)) {
        // Trimming lets a list typed as "3, 7" match as well as "3,7".
        marcados.insert(entrada.trimmed().toInt());
    }
    // Cleared before the activity test, so a dataset that is not open leaves an empty list and not
    // the rows of an earlier filling.
    lista.clear();
    if (!conceptos.isActive()) {
        return;
    }
    const QString indice = conceptos.indexFieldNames();
    // The ascending order is what allows the loop to stop at the first number above 999; in
    // another order the break would drop valid concepts. The caller's order is put back at the
    // end, since the payment concept lookup uses the same dataset.
    conceptos.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    const Field &numero = conceptos.field(QStringLiteral("CO_NUMERO"));
    const Field &descripcion = conceptos.field(QStringLiteral("CO_DESCRIP"));
    for (conceptos.first(); !conceptos.eof(); conceptos.next()) {
        const int n = numero.asInteger();
        if (n > kRetMaximoConcepto) {
            break;
        }
        // Giving the list as parent also adds the item to it. The " = " separator is read back by
        // wizardBeforeMove to recover the number, so the two must stay alike.
        auto *item =
            new QListWidgetItem(QString::number(n) + QStringLiteral(" = ") + descripcion.asString(), &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(n) ? Qt::Checked : Qt::Unchecked);
    }
    conceptos.setIndexFieldNames(indice);
    conceptos.first();
}

WizNomRetroactivos::WizNomRetroactivos(const ContextoWizardsAnuales &contexto, QWidget *parent)
    : WizNomBase(contexto.pares.nomina.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomRetroactivos"));
    setWindowTitle(QString::fromUtf8(kRetCaption));
    setProperty("ayuda", kRetAyuda);
    // This class has no ejecutarWizard of its own: the run is left to the base, which receives
    // just this launcher name.
    setArrancador("CalculaRetroactivos");
    seleccionar()->show();
    setEncabezado(paginaParametros(), QStringLiteral("Pago de Retroactivo "),
                  QStringLiteral("Seleccione los parámetros del concepto retroactivo."));
    const QString tipo = nombreTipo();

    m_paginaRango = new QWidget;
    m_paginaRango->setObjectName(QStringLiteral("tsCalculaRetroactivos"));
    auto *forma = new QFormLayout;
    m_nuevoSalario = new VelaFecha(m_paginaRango);
    m_nuevoSalario->setObjectName(QStringLiteral("zfNuevoSalario"));
    forma->addRow(QStringLiteral("Fecha del Nuevo Salario:"), m_nuevoSalario);
    auto *grupo = new QGroupBox(QStringLiteral(" Rango de Periodos a Calcular "), m_paginaRango);
    auto *rango = new QFormLayout(grupo);
    m_anio = new QSpinBox(grupo);
    m_anio->setObjectName(QStringLiteral("znAnio"));
    m_anio->setRange(0, 9999);
    m_desde = retPeriodo("LkpDesdeSem", contexto.periodos, grupo);
    m_hasta = retPeriodo("lkpHastaSem", contexto.periodos, grupo);
    rango->addRow(QString::fromUtf8("Año:"), m_anio);
    rango->addRow(QStringLiteral("Desde %1:").arg(tipo), m_desde);
    rango->addRow(QStringLiteral("Hasta %1:").arg(tipo), m_hasta);
    m_incluir = new QCheckBox(QString::fromUtf8("Incluir Año adicional"), grupo);
    m_incluir->setObjectName(QStringLiteral("chbIncluirAnio"));
    rango->addRow(m_incluir);
    m_anioAd = new QSpinBox(grupo);
    m_anioAd->setObjectName(QStringLiteral("znAnioAd"));
    m_anioAd->setRange(0, 9999);
    m_desdeAd = retPeriodo("LkpDesdeSemAd", contexto.periodosAd, grupo);
    m_hastaAd = retPeriodo("lkpHastaSemAd", contexto.periodosAd, grupo);
    for (VelaKeyLookup *l : {m_desdeAd, m_hastaAd}) {
        l->botonBuscar()->setToolTip(QString::fromUtf8("Buscar un Periodo de Nómina"));
    }
    auto *lAnio = new QLabel(QString::fromUtf8("Año:"), grupo);
    auto *lDesde = new QLabel(QStringLiteral("Desde %1:").arg(tipo), grupo);
    auto *lHasta = new QLabel(QStringLiteral("Hasta %1:").arg(tipo), grupo);
    rango->addRow(lAnio, m_anioAd);
    rango->addRow(lDesde, m_desdeAd);
    rango->addRow(lHasta, m_hastaAd);
    // The labels are in the group too, so the whole second range is enabled or greyed as one by
    // habilitaAdicional.
    m_adicionales = {m_anioAd, m_desdeAd, m_hastaAd, lAnio, lDesde, lHasta};
    QVBoxLayout *cuerpo = retCuerpo(m_paginaRango);
    cuerpo->addLayout(forma);
    cuerpo->addWidget(grupo);
    cuerpo->addStretch(1);
    setEncabezado(
        m_paginaRango, QStringLiteral("Calcular retroactivos"),
        QString::fromUtf8("Proceso que es utilizado para pagar en la nómina actual la aplicación del "
                          "nuevo salario a través de un rango de periodos de nómina."));

    m_paginaConceptos = new QWidget;
    m_paginaConceptos->setObjectName(QStringLiteral("tsConceptos"));
    m_lista = new QListWidget(m_paginaConceptos);
    m_lista->setObjectName(QStringLiteral("ListaConceptos"));
    m_global = new QLineEdit(m_paginaConceptos);
    m_global->setObjectName(QStringLiteral("edGlobalRetroactivo"));
    m_global->hide();
    // The edit is never shown: it holds the comma list of concepts and is the control tied to the
    // global number, as the list widget itself holds only check marks.
    setNumeroGlobal(m_global, kRetGlobalLista);
    retCuerpo(m_paginaConceptos)->addWidget(m_lista);
    setEncabezado(m_paginaConceptos, QStringLiteral("Conceptos a considerar"),
                  QStringLiteral("Seleccione los parámetros de Conceptos."));
    // Both go in at index 0, so the later one ends up first: range, then concepts, then the pages
    // the base already had. Swapping these lines would swap the pages.
    wizardControl()->insertWidget(0, m_paginaConceptos);
    wizardControl()->insertWidget(0, m_paginaRango);

    auto *pagina = new QWidget(paginaParametros());
    auto *formaPago = new QFormLayout(pagina);
    m_concepto = new VelaKeyLookup(pagina);
    m_concepto->setObjectName(QStringLiteral("lkpConcepto"));
    m_concepto->setMinimumWidth(300);
    if (contexto.pares.nomina.conceptos != nullptr) {
        m_concepto->setLookupDataset(contexto.pares.nomina.conceptos);
    }
    m_concepto->setFiltro(QStringLiteral("CO_NUMERO < 1000"));
    setNumeroGlobal(m_concepto, kRetGlobalConcepto);
    m_existe = new QComboBox(pagina);
    m_existe->setObjectName(QStringLiteral("cbExisteConcepto"));
    m_existe->addItems({QStringLiteral("Sustituir"), QStringLiteral("Sumar")});
    formaPago->addRow(QStringLiteral("Concepto:"), m_concepto);
    formaPago->addRow(QStringLiteral("Si Ya Existe La Excepción:"), m_existe);
    QVBoxLayout *cuerpoPago = retCuerpo(paginaParametros());
    // Places the form before the last item of the body. With three items the index is 2; with an
    // empty layout max keeps it at 0 instead of -1.
    cuerpoPago->insertWidget(std::max(0, cuerpoPago->count() - 1), pagina);

    DmCliente *cliente = contexto.pares.nomina.proceso.cliente;
    const DatosPeriodo activo = cliente != nullptr ? cliente->getDatosPeriodoActivo() : DatosPeriodo();
    m_existe->setCurrentIndex(0);
    m_anio->setValue(activo.year);
    m_nuevoSalario->setValue(cliente != nullptr ? cliente->fechaDefault() : DateTime());
    // The periods are loaded before the keys are set below, so that the lookups have the active
    // year's rows to find them in. A load error is shown and construction goes on.
    if (m_contexto.cargaPeriodos && activo.tipo >= 0) {
        try {
            m_contexto.cargaPeriodos(false, activo.year, activo.tipo);
        } catch (const Error &error) {
            errorEnControl(error.message(), nullptr);
        }
    }
    // Both bounds propose the period just before the active one, because revisaRango refuses the
    // active period itself: with period 12 active, both start at 11.
    m_desde->setLlave(QString::number(activo.numero - 1));
    m_hasta->setLlave(QString::number(activo.numero - 1));
    // Without a client or a known payroll type there are no periods to choose from, so the lookups
    // are disabled.
    if (tipo.isEmpty() || cliente == nullptr || cliente->periodoTipo() == -1) {
        for (VelaKeyLookup *l : {m_desde, m_hasta, m_desdeAd, m_hastaAd}) {
            l->setEnabled(false);
        }
        m_desdeAd->setLlave(QString());
        m_hastaAd->setLlave(QString());
    }
    connect(m_anio, &QSpinBox::editingFinished, this, [this] {
        DmCliente *c = this->contexto().cliente;
        if (m_contexto.cargaPeriodos && c != nullptr) {
            m_contexto.cargaPeriodos(false, m_anio->value(), c->periodoTipo());
        }
    });
    connect(m_incluir, &QCheckBox::toggled, this, [this] {
        habilitaAdicional();
        // Proposes the year before the main one, 2023 for 2024. setValue does not emit
        // editingFinished, so the periods have to be loaded by the explicit call that follows.
        m_anioAd->setValue(m_anio->value() - 1);
        cargaAdicional();
    });
    connect(m_anioAd, &QSpinBox::editingFinished, this, [this] { cargaAdicional(); });
    habilitaAdicional();
    setParametrosControl(m_nuevoSalario);
    advertencia()->setText(QString::fromUtf8(kRetAdvertencia));
}

// The empty string for a missing client or a negative type is also a signal: the constructor
// disables the period lookups on it.
QString WizNomRetroactivos::nombreTipo() const
{
    DmCliente *cliente = contexto().cliente;
    if (cliente == nullptr || cliente->periodoTipo() < 0) {
        return QString();
    }
    return valorDeListaPorCodigo(cliente->listaTipoNomina(), cliente->periodoTipo());
}

void WizNomRetroactivos::habilitaAdicional()
{
    for (QWidget *w : m_adicionales) {
        w->setEnabled(m_incluir->isChecked());
    }
}

void WizNomRetroactivos::cargaAdicional()
{
    DmCliente *cliente = contexto().cliente;
    VelaLookupDataSet *ds = m_contexto.periodosAd;
    // Leaves the bounds as they are when there is nothing to load with.
    if (cliente == nullptr || cliente->periodoTipo() == -1 || ds == nullptr || !m_contexto.cargaPeriodos) {
        return;
    }
    try {
        m_contexto.cargaPeriodos(true, m_anioAd->value(), cliente->periodoTipo());
        // The last ordinary period posted in full proposes both bounds.
        int ultimo = 0;
        if (ds->isActive()) {
            for (ds->first(); !ds->eof(); ds->next()) {
                if (ds->field(QStringLiteral("PE_USO")).asInteger() == 0 &&
                    ds->field(QStringLiteral("PE_STATUS")).asInteger() == 6) {
                    // The maximum is kept because the rows are not assumed to come in number
                    // order. Given 50 with use 0 and status 6, 51 with use 1 and status 6, and 52
                    // with use 0 and status 4, the result is 50. If no row qualifies, 0 remains
                    // and both bounds are blanked, which revisaRango refuses until the user fills
                    // them.
                    ultimo = std::max(ultimo, ds->field(QStringLiteral("PE_NUMERO")).asInteger());
                }
            }
            ds->first();
        }
        m_desdeAd->setLlave(ultimo > 0 ? QString::number(ultimo) : QString());
        m_hastaAd->setLlave(ultimo > 0 ? QString::number(ultimo) : QString());
    } catch (const Error &error) {
        errorEnControl(error.message(), nullptr);
    }
}

void WizNomRetroactivos::showEvent(QShowEvent *event)
{
    VelaLookupDataSet *conceptos = m_contexto.pares.nomina.conceptos;
    if (conceptos != nullptr && !conceptos->isActive()) {
        try {
            // The dataset is opened before the list is filled, since llenaListaConceptos leaves
            // the list empty when it is closed.
            conceptos->conectar();
        } catch (const Error &error) {
            errorEnControl(error.message(), nullptr);
        }
    }
    WizNomBase::showEvent(event);
    if (conceptos != nullptr) {
        // Done after the base has handled the event, so the ticks follow the text the hidden edit
        // holds by then.
        llenaListaConceptos(*m_lista, *conceptos, m_global->text());
    }
    habilitaAdicional();
    advertencia()->setText(QString::fromUtf8(kRetAdvertencia));
    m_nuevoSalario->setFocus();
}

// Checks one range and stops at the first failure, pointing at the control to correct. principal
// is true just for the main range: only its end is measured against the active period, as the
// numbers of the additional year belong to a separate sequence.
bool WizNomRetroactivos::revisaRango(QSpinBox *anio, VelaKeyLookup *desde, VelaKeyLookup *hasta,
                                     bool principal)
{
    if (anio->value() == 0) {
        return errorEnControl(QString::fromUtf8(kRetAnioVacio), anio);
    }
    if (desde->llave().trimmed().isEmpty() || hasta->llave().trimmed().isEmpty()) {
        return errorEnControl(QString::fromUtf8(kRetPeriodosVacios),
                              desde->llave().trimmed().isEmpty() ? desde : hasta);
    }
    // Compared as integers because the keys are text, and as text "10" would sort before "9".
    // Equal bounds pass and mean a single period.
    const int inicial = desde->llave().trimmed().toInt();
    const int final = hasta->llave().trimmed().toInt();
    if (inicial > final) {
        return errorEnControl(QString::fromUtf8(kRetInicialMayor), desde);
    }
    DmCliente *cliente = contexto().cliente;
    // The active period is the one that gets paid, so it cannot be part of the range: with 12
    // active, an end of 12 is refused and 11 passes.
    if (principal && cliente != nullptr && final >= cliente->periodoNumero()) {
        return errorEnControl(QString::fromUtf8(kRetFinalActivo), hasta);
    }
    return true;
}

void WizNomRetroactivos::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == m_paginaRango) {
        // Short-circuiting shows one error at a time and skips the second range while its box is
        // off, so blank additional bounds do not block the move.
        canMove = revisaRango(m_anio, m_desde, m_hasta, true) &&
                  (!m_incluir->isChecked() || revisaRango(m_anioAd, m_desdeAd, m_hastaAd, false));
    } else if (actual == m_paginaConceptos) {
        QStringList numeros;
        for (int i = 0; i < m_lista->count(); ++i) {
            QListWidgetItem *item = m_lista->item(i);
            if (item->checkState() == Qt::Checked) {
                // Only the part before the first " = " is taken, so a description containing the
                // same separator does no harm: "12 = A = B" gives "12".
                numeros << item->text().section(QStringLiteral(" = "), 0, 0).trimmed();
            }
        }
        // Written before the empty check, so the edit matches the ticks even when the move is
        // refused. With 3, 7 and 12 ticked it holds "3,7,12", in list order.
        m_global->setText(numeros.join(u','));
        if (numeros.isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kRetSinConceptos), m_lista);
        }
    } else if (actual == paginaParametros() && m_concepto->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kRetSinConcepto), m_concepto);
    }
}

void WizNomRetroactivos::cargaParametros()
{
    WizNomBase::cargaParametros();
    DmCliente *cliente = contexto().cliente;
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("CambioSalario"), m_nuevoSalario->value());
    p.addInteger(QStringLiteral("NominaYear"), m_anio->value());
    p.addInteger(QStringLiteral("NominaDesde"), m_desde->llave().trimmed().toInt());
    p.addInteger(QStringLiteral("NominaHasta"), m_hasta->llave().trimmed().toInt());
    // Comes from the hidden edit, so it reflects the ticks as of the last forward move off the
    // concepts page.
    p.addString(QStringLiteral("ListaConceptos"), m_global->text());
    p.addInteger(QStringLiteral("ConceptoRetroactivo"), m_concepto->llave().trimmed().toInt());
    p.addInteger(QStringLiteral("NominaAPagar"), cliente != nullptr ? cliente->periodoNumero() : 0);
    // The combo position is the value sent, 0 for "Sustituir" and 1 for "Sumar"; reordering the
    // items would change what the run receives.
    p.addInteger(QStringLiteral("ExcepcionOp"), m_existe->currentIndex());
    p.addBoolean(QStringLiteral("MuestraTiempos"), false);
    p.addBoolean(QStringLiteral("MuestraScript"), false);
    p.addInteger(QStringLiteral("TipoCalculo"), 1);
    // The additional year and bounds below are sent whether or not the box is ticked, with a blank
    // key becoming 0, so this flag is what tells whether they count.
    p.addBoolean(QStringLiteral("IncluyeAnio"), m_incluir->isChecked());
    p.addInteger(QStringLiteral("NominaYearAd"), m_anioAd->value());
    p.addInteger(QStringLiteral("NominaDesdeAd"), m_desdeAd->llave().trimmed().toInt());
    p.addInteger(QStringLiteral("NominaHastaAd"), m_hastaAd->llave().trimmed().toInt());
    const QString tipo = nombreTipo();
    // Formats a bound as "key: description", and gives an empty text for a blank key so that no
    // lone ": " appears in the summary.
    const auto periodo = [](VelaKeyLookup *l) {
        return l->llave().trimmed().isEmpty()
                   ? QString()
                   : l->llave().trimmed() + QStringLiteral(": ") + l->descripcion();
    };
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha del nuevo salario"), m_nuevoSalario->value());
    d.addInteger(QString::fromUtf8("Año a calcular"), m_anio->value());
    d.addString(QStringLiteral("Desde %1").arg(tipo), periodo(m_desde));
    d.addString(QStringLiteral("Hasta %1").arg(tipo), periodo(m_hasta));
    d.addBoolean(QString::fromUtf8("Incluye Año Adicional"), m_incluir->isChecked());
    // Unlike the parameters, the summary lists the second range only when it is included.
    if (m_incluir->isChecked()) {
        d.addInteger(QString::fromUtf8("Año Adicional a calcular"), m_anioAd->value());
        d.addString(QStringLiteral("Adicional Desde %1").arg(tipo), periodo(m_desdeAd));
        d.addString(QStringLiteral("Adicional Hasta %1").arg(tipo), periodo(m_hastaAd));
    }
    d.addString(QStringLiteral("Conceptos a considerar"), m_global->text());
    d.addString(QStringLiteral("Concepto retroactivo"),
                m_concepto->llave().trimmed().isEmpty()
                    ? QString()
                    : m_concepto->llave().trimmed() + QStringLiteral(": ") + m_concepto->descripcion());
    d.addString(QString::fromUtf8("Si ya existe la excepción"), m_existe->currentText());
}

} // namespace cardo
