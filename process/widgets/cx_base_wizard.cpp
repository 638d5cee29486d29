/*
 * Runs the common course of a process wizard: it loads the defaults into the controls on showing,
 * builds a summary on reaching the execution page, then confirms, starts the process and stores
 * the defaults. m_descripciones links these steps: it is rebuilt for each summary, and
 * descripcionesWizard lends it to the grids that print their list. The defaults are written only
 * after a successful start, just before the wizard closes.
 */
#include "process/widgets/cx_base_wizard.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/money.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStackedWidget>

#include <algorithm>

namespace cardo {

static const char *const kBaseWizardSinParametros = "El proceso no requiere parámetros.";
static const char *const kBaseWizardErrorEjecutar = "Error al ejecutar wizard";
static const char *const kBaseWizardErrorLeerDefaults = "Error al leer defaults del wizard";
static const char *const kBaseWizardErrorEscribirDefaults = "Error al escribir defaults del wizard";

// Borrowed from the wizard built last, never owned. It turns null when that wizard is destroyed,
// even if an earlier one is still open.
static const VelaParams *s_baseWizardDescripciones = nullptr;

CxBaseWizard::CxBaseWizard(QWidget *parent)
    : CxWizardBasico(parent)
{
    wizard().setAfterMove([this] { wizardAfterMove(); });
    wizard().setAlEjecutar([this](bool &lOk) { wizardAlEjecutar(lOk); });
    s_baseWizardDescripciones = &m_descripciones;
}

CxBaseWizard::~CxBaseWizard()
{
    // An older wizard destroyed after a newer one was built must leave the newer one's list
    // registered.
    if (s_baseWizardDescripciones == &m_descripciones) {
        s_baseWizardDescripciones = nullptr;
    }
}

const VelaParams *CxBaseWizard::descripcionesWizard()
{
    return s_baseWizardDescripciones;
}

void CxBaseWizard::showEvent(QShowEvent *event)
{
    CxWizardBasico::showEvent(event);
    cargaDefaults();
    enfocaParametro();
}

void CxBaseWizard::cargaDefaults()
{
    if (m_global == nullptr) {
        return;
    }
    try {
        const CursorEspera espera;
        // Each showing starts from an empty list; descargaDefaults later passes the same list to
        // descargaControles.
        m_globales = VelaParams();
        cargaControles(*m_global, m_globales, *this);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseWizardErrorLeerDefaults), error, 0);
    }
}

void CxBaseWizard::descargaDefaults()
{
    if (m_global == nullptr) {
        return;
    }
    // A failure is reported but goes no further, so terminaWizard still closes the wizard: by then
    // the process has started.
    try {
        const CursorEspera espera;
        descargaControles(*m_global, m_globales, *this, false);
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseWizardErrorEscribirDefaults), error, 0);
    }
}

// The result is false in every case, so a check can report the error and fail in one return
// statement.
bool CxBaseWizard::errorEnControl(const QString &mensaje, QWidget *control)
{
    dialogoError(windowTitle(), mensaje, 0);
    if (control != nullptr) {
        control->setFocus();
    }
    return false;
}

void CxBaseWizard::enfocaParametro()
{
    // A control on a page that is not the current one counts as not visible, and the focus then
    // stays where it is.
    if (m_parametrosControl != nullptr && m_parametrosControl->isVisible() &&
        m_parametrosControl->isEnabled()) {
        m_parametrosControl->setFocus();
    }
}

void CxBaseWizard::wizardAfterMove()
{
    // The descriptions are made anew on each arrival, so a value changed after going back shows in
    // the summary. The object is assigned in place, which keeps the registered pointer to it
    // valid.
    if (wizardControl()->currentWidget() == paginaEjecucion()) {
        // The parameter list is never emptied while the wizard is open: a name added in an
        // earlier pass keeps its place and its last value.
        m_descripciones = VelaParams();
        cargaParametros();
        muestraResumen();
        alMostrarResumen();
    }
    enfocaParametro();
}

void CxBaseWizard::muestraResumen()
{
    QGroupBox *parametros = grupoParametros();
    // findChildren returns a list of its own, so deleting the widgets while walking it does not
    // disturb the loop. Deeper widgets go with their parents.
    for (QWidget *hijo : parametros->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        delete hijo;
    }
    // The rows go in a scrolled area that fills the group: a long summary scrolls rather than
    // running past the page's end.
    delete parametros->layout();
    auto *area = new QScrollArea(parametros);
    area->setObjectName(QStringLiteral("ResumenArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    // A widget takes a new layout only when it has none, which is why the old one is deleted
    // first.
    auto *capa = new QVBoxLayout(parametros);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(area);
    auto *grupo = new QWidget;
    grupo->setObjectName(QStringLiteral("ResumenFilas"));
    grupo->setAutoFillBackground(false);
    area->setWidget(grupo);
    // Widgets added to a parent that is already visible stay hidden until they are shown, here and
    // for the rows below.
    area->show();
    if (m_descripciones.isEmpty()) {
        auto *label = new QLabel(QString::fromUtf8(kBaseWizardSinParametros), grupo);
        label->setGeometry(8, 20, 300, 18);
        label->show();
        return;
    }
    // The labels' column fits the longest caption in the labels' own font (the skin may give labels
    // another font than their group's), so that none is cut.
    int ancho = 135;
    {
        QLabel medida(grupo);
        medida.ensurePolished();
        const QFontMetrics letras = medida.fontMetrics();
        // Only the captions that will be drawn are measured: one of 150 pixels makes the column
        // 158 wide, one of 100 leaves it at 135.
        for (int i = m_paramInicial; i < m_descripciones.count(); ++i) {
            ancho = std::max(ancho, letras.horizontalAdvance(m_descripciones.at(i).name + u':') + 8);
        }
    }
    // Each row as high as its value box needs, and the group as high as its rows, so that the
    // layout of the page makes room for every row.
    int alto = 18;
    {
        VelaTextBox medida(grupo);
        medida.ensurePolished();
        alto = std::max(alto, medida.sizeHint().height());
    }
    // Value boxes 24 high give rows 26 apart; boxes of 18 or less give rows 22 apart.
    const int paso = std::max(22, alto + 2);
    int renglon = 1;
    // Descriptions before m_paramInicial are left out of the summary but stay in the list that
    // printing uses. Rows count from 1, which leaves one step free at the top.
    for (int i = m_paramInicial; i < m_descripciones.count(); ++i, ++renglon) {
        const VelaParam &descripcion = m_descripciones.at(i);
        auto *label = new QLabel(descripcion.name + u':', grupo);
        label->setObjectName(QStringLiteral("ResumenEtiqueta%1").arg(renglon));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, renglon * paso, ancho, alto);
        label->show();
        auto *valor = new VelaTextBox(grupo);
        valor->setObjectName(QStringLiteral("ResumenValor%1").arg(renglon));
        QString texto;
        switch (descripcion.value.basicType()) {
        case varBoolean:
            texto = boolATextoSiNo(descripcion.value.toBool());
            break;
        case varDate:
            texto = dateToStr(descripcion.value.toDateTime());
            break;
        default:
            texto = descripcion.value.toString();
            break;
        }
        valor->setValue(texto);
        // A group 600 wide with a label column of 135 gives 441; in a narrow group the box keeps
        // 240 and the area scrolls.
        valor->setGeometry(ancho + 8, renglon * paso, std::max(240, parametros->width() - ancho - 24), alto);
        valor->show();
    }
    // The rows have no layout, so the scroll area learns their extent from this minimum. After
    // three rows renglon is 4: with steps of 26 that gives 104, just below the last row's end at
    // 102.
    grupo->setMinimumSize(ancho + 8 + std::max(240, parametros->width() - ancho - 24), renglon * paso);
}

void CxBaseWizard::wizardAlEjecutar(bool &lOk)
{
    // A refusal here and a failed start below end alike: lOk is false and the button is enabled
    // for another try.
    if (!confirmaEjecucion()) {
        lOk = false;
        ejecutar()->setEnabled(true);
        return;
    }
    // A start that fails or is refused leaves the wizard open, ready to apply again.
    bool iniciado = false;
    try {
        const CursorEspera espera;
        // If this throws an Error, iniciado stays false, and espera is destroyed before the
        // handler opens its box. Exceptions of other types pass through.
        iniciado = ejecutarWizard();
    } catch (const Error &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBaseWizardErrorEjecutar), error, 0);
    }
    if (!iniciado) {
        lOk = false;
        ejecutar()->setEnabled(true);
        return;
    }
    terminaWizard();
}

void CxBaseWizard::terminaWizard()
{
    descargaDefaults();
    accept();
}

bool muestraWizard(CxBaseWizard &wizard)
{
    // The modal result is ignored: the answer is whether the wizard was executed.
    ejecutaModal(wizard);
    return wizard.wizard().ejecutado();
}

} // namespace cardo
