/*
 * Collects what the journal run of the active payroll period needs on one parameters page and then
 * launches it. The chosen journal type's row gives a report number, kept in m_formato, and that
 * number finds the format's row in the report catalogue. The entity of that row decides whether
 * the list of payrolls is shown, checked and sent. tomaFormato has to run after the type changes,
 * because the other methods work from m_formato and not from the key. Both lookups are datasets
 * passed in from outside, and each search moves their cursor.
 */
#include "nomina/widgets/wiz_nom_poliza.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "settings/widgets/controles_globales.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kWizPolCaption = "Generar Póliza Contable";
const char *const kWizPolTitulo = "Generar póliza contable";
const char *const kWizPolDescripcion =
    "Este proceso genera la póliza contable para el período de nómina activo en "
    "base a un formato prestablecido.";
const char *const kWizPolAdvertencia =
    "Al ejecutar el proceso se obtiene la póliza contable del periodo de nómina "
    "activa.";
const char *const kWizPolSinTipo = "¡ Tipo de Póliza no puede quedar vacío !";
const char *const kWizPolSinFormato = "¡ El Tipo de Póliza no tiene un formato de Póliza válido !";
const char *const kWizPolPeriodos = "¡ Los números de período no son válidos !";
const char *const kWizPolNoLookup = "Error al posicionar LookUp de Póliza";
const char *const kWizPolBuscaHint = "Buscar periodo de nómina";
const int kWizPolAyuda = 30346;

} // namespace

WizNomPoliza::WizNomPoliza(const ContextoWizardNomina &contexto, VelaLookupDataSet *tiposPoliza,
                           FormatosPoliza formatos, QWidget *parent)
    : WizNomBase(contexto, parent)
    , m_tipos(tiposPoliza)
    , m_formatos(std::move(formatos))
{
    setObjectName(QStringLiteral("WizNomPoliza"));
    setWindowTitle(QString::fromUtf8(kWizPolCaption));
    setProperty("ayuda", kWizPolAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizPolTitulo),
                  QString::fromUtf8(kWizPolDescripcion));
    quitaPaginaFiltros();

    auto *hoja = new QWidget(paginaParametros());
    auto *forma = new QFormLayout(hoja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tipo = new VelaKeyLookup(hoja);
    m_tipo->setObjectName(QStringLiteral("TipoPoliza"));
    m_tipo->setLookupDataset(m_tipos);
    setNumeroGlobal(m_tipo, kGlobalTipoPoliza);
    forma->addRow(QStringLiteral("Tipo de &Póliza:"), m_tipo);
    auto *fila = new QWidget(hoja);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    m_rango = new QLineEdit(fila);
    m_rango->setObjectName(QStringLiteral("eRangoNominas"));
    m_buscaPeriodo = new QPushButton(QStringLiteral("..."), fila);
    m_buscaPeriodo->setObjectName(QStringLiteral("bRangoPeriodo"));
    m_buscaPeriodo->setToolTip(QString::fromUtf8(kWizPolBuscaHint));
    // Qt makes push buttons in a dialog auto-default, so without this Enter in the edit could open
    // the period search.
    m_buscaPeriodo->setAutoDefault(false);
    m_buscaPeriodo->setFixedWidth(36);
    h->addWidget(m_rango);
    h->addWidget(m_buscaPeriodo);
    m_etiquetaRango = new QLabel(QStringLiteral("Sumar las nóminas:"), hoja);
    m_etiquetaRango->setObjectName(QStringLiteral("lbRangonominas"));
    forma->addRow(m_etiquetaRango, fila);
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout())) {
        cuerpo->insertWidget(1, hoja);
    }
    // A new type can name a format of another entity, so the format and the visibility of the list
    // are worked out again on each valid lookup.
    connect(m_tipo, &VelaKeyLookup::validLookup, this, [this] { tomaFormato(); });
    connect(m_buscaPeriodo, &QPushButton::clicked, this, [this] {
        int numero = 0;
        if (m_busca && m_busca(numero)) {
            const QString texto = m_rango->text().trimmed();
            // Appends to what is there: with "3" in the edit, picking 5 gives "3,5", while an
            // empty edit gives "5". A number already in the list is added again.
            m_rango->setText(texto.isEmpty() ? QString::number(numero)
                                             : texto + u',' + QString::number(numero));
        }
    });
    setParametrosControl(m_tipo);
}

void WizNomPoliza::showEvent(QShowEvent *event)
{
    if (m_tipos != nullptr) {
        try {
            // A failed refresh is reported and the page still opens; tomaFormato then copes with a
            // lookup that is not active by leaving the format at 0.
            m_tipos->refrescar();
        } catch (const Error &error) {
            dialogoError(windowTitle(), error.message(), 0);
        }
    }
    WizNomBase::showEvent(event);
    m_rango->clear();
    tomaFormato();
    advertencia()->setText(QString::fromUtf8(kWizPolAdvertencia));
}

void WizNomPoliza::tomaFormato()
{
    // Reset first, so that an empty key, an inactive lookup or a type that is not found leaves 0,
    // which posicionaFormato treats as no format, and not the number of the type chosen before.
    m_formato = 0;
    if (m_tipos != nullptr && m_tipos->isActive() && !m_tipo->llave().trimmed().isEmpty() &&
        m_tipos->locate(QStringLiteral("PT_CODIGO"), OleVariant(m_tipo->llave().trimmed()))) {
        if (const Field *f = m_tipos->findField(QStringLiteral("PT_REPORTE"))) {
            m_formato = f->asInteger();
        }
    }
    const bool rango = entidadFormato() == kEntidadRango;
    m_etiquetaRango->setVisible(rango);
    // The parent is the row widget holding the edit and the search button, so both hide together.
    // The text stays in the hidden edit, which is why later steps test the entity again before
    // using it.
    m_rango->parentWidget()->setVisible(rango);
}

ClientDataSet *WizNomPoliza::posicionaFormato() const
{
    // The dataset is asked for on each call and comes back standing on the format's row. The
    // pointer is good for reading fields only until something else moves that cursor.
    ClientDataSet *reportes = m_formatos.reportes ? m_formatos.reportes() : nullptr;
    if (reportes == nullptr || m_formato == 0 || !reportes->isActive() ||
        !reportes->locate(QStringLiteral("RE_CODIGO"), OleVariant(m_formato))) {
        return nullptr;
    }
    return reportes;
}

int WizNomPoliza::entidadFormato() const
{
    const ClientDataSet *reporte = posicionaFormato();
    // The -1 for a missing row differs from kEntidadRango, so without a format the list of
    // payrolls stays hidden.
    return reporte != nullptr ? reporte->field(QStringLiteral("RE_ENTIDAD")).asInteger() : -1;
}

void WizNomPoliza::wizardBeforeMove(int &, bool &canMove)
{
    // Only a forward move off the parameters page is checked; going back is possible with
    // incomplete data.
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    if (m_tipo->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizPolSinTipo), m_tipo);
        return;
    }
    tomaFormato();
    const ClientDataSet *reporte = posicionaFormato();
    // A format the report lookup has not shows no key or description: refused like no format.
    if (m_formato == 0 || reporte == nullptr ||
        reporte->field(QStringLiteral("RE_CODIGO")).asString().isEmpty() ||
        reporte->field(QStringLiteral("RE_NOMBRE")).asString().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizPolSinFormato), m_tipo);
        return;
    }
    // The list counts only while it shows: a format of another entity sends none.
    const QString rango = m_rango->text().trimmed();
    if (!rango.isEmpty() && entidadFormato() == kEntidadRango) {
        for (const QString &item : rango.split(u',')) {
            bool ok = false;
            // toInt runs first and sets ok, which the right side then reads, so the order of the
            // two tests matters. "3, 5" passes because items are trimmed, and 0 passes too;
            // "3,,5", "3,x" and "3,-1" are refused, the first because an empty item is not a
            // number.
            if (item.trimmed().toInt(&ok) < 0 || !ok) {
                canMove = errorEnControl(QString::fromUtf8(kWizPolPeriodos), m_rango);
                return;
            }
        }
    }
}

void WizNomPoliza::cargaParametros()
{
    WizNomBase::cargaParametros();
    const ClientDataSet *reporte = posicionaFormato();
    const bool rango = entidadFormato() == kEntidadRango;
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("CodigoTipo"), m_tipo->llave().trimmed());
    p.addInteger(QStringLiteral("CodigoReporte"), m_formato);
    p.addString(QStringLiteral("RangoNominas"), rango ? m_rango->text().trimmed() : QString());
    p.addInteger(QStringLiteral("TipoPolizaReporte"),
                 reporte != nullptr ? reporte->field(QStringLiteral("RE_TIPO")).asInteger() : 0);
    // Left empty here and given their values in ejecutarWizard, from the format row found at that
    // moment.
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    descripciones().addString(QStringLiteral("Tipo de póliza"),
                              m_tipo->llave() + QStringLiteral(": ") + m_tipo->descripcion());
    if (rango && !m_rango->text().trimmed().isEmpty()) {
        descripciones().addString(QStringLiteral("Sumar las nóminas"), m_rango->text().trimmed());
    }
}

bool WizNomPoliza::ejecutarWizard()
{
    // The row is searched again because the catalogue's cursor may have moved since the page was
    // checked. With no row the run stops with an exception instead of starting without the
    // format's condition and filter.
    const ClientDataSet *reporte = posicionaFormato();
    if (reporte == nullptr) {
        throw Error(QString::fromUtf8(kWizPolNoLookup));
    }
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Condicion"), reporte->field(QStringLiteral("QU_FILTRO")).asString());
    p.addString(QStringLiteral("Filtro"), reporte->field(QStringLiteral("RE_FILTRO")).asString());
    // Without a filter source the launcher gets a Null variant, the same value the source gives
    // for a report that has no filter items.
    const OleVariant filtros = m_formatos.filtros ? m_formatos.filtros(m_formato) : OleVariant::null();
    ArrancadoresProcesos *arrancadores = contexto().arrancadores;
    if (arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return arrancadores->arrancaConArgumento(QStringLiteral("Poliza"), p, filtros);
}

} // namespace cardo
