/*
 * Turns a net salary into the gross one, or a gross into the net, over a parameters page and a
 * results page. beforeMove checks the input and clears old figures on the way to the results;
 * there calcula packs the fields with cargaLista, calls the context's salNetoBruto and reads the
 * answer from the same parameter list. The five monthly amounts go to m_mensuales, and
 * montoPeriodo scales them both for the table and for the data set that llenaResultados builds for
 * printing and exporting. Neither of those proceeds unless m_hayResultado is true.
 */
#include "nomina/widgets/wiz_nom_sal_neto_bruto.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_text.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/vela_lookup_data_set.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kNetoCaption = "Calcular Salario Neto/Bruto";
const char *const kNetoCaptionBruto = "Calcular Salario Bruto";
const char *const kNetoCaptionNeto = "Calcular Salario Neto";
const char *const kNetoTitulo = "Calcular salario neto/bruto";
const char *const kNetoDescripcion =
    "Proceso que determina el salario del empleado de acuerdo al monto en un período especificado.";
const char *const kNetoTituloResultados = "Cálculo del salario neto/bruto";
const char *const kNetoDescripcionResultados =
    "Al dar clic en el botón calcular el proceso mostrará los calculos "
    "de acuerdo a los parámetros establecidos.";
const char *const kNetoSalarioInvalido = "¡ Salario Inválido !";
const char *const kNetoTipoInvalido = "El tipo de nómina es invalido";
const char *const kNetoColumnas[] = {
    "", "Salario ", "    + Otros   ", "    - ISPT    ", "    - IMSS    ", "= Neto"};
// Field names of the results data set, in the same order as m_mensuales. The table has the period
// name in column 0, so column c pairs with entry c - 1 here: column 5 is Neto, entry 4.
const char *const kNetoCampos[] = {"Salario", "Otros", "ISPT", "IMSS", "Neto"};
const int kNetoAyuda = 33416;
const int kNetoGlobalRedondeo = 39;
const int kNetoGlobalSubsidio = 43;

double netoRedondea(double valor)
{
    return redondeaMonto(valor, 2).toDouble();
}

} // namespace

// Row 3 is the monthly one and skips the division, so it keeps the monthly amount to the cent. The
// other rows go through one day's pay: 30400 a month is 1000 a day, 7000 a week, 14000 in fourteen
// days, 15200 in a half-month and 10130 in ten days. renglon must be from 1 to 6, since it indexes
// the array unchecked.
double WizNomSalNetoBruto::montoPeriodo(double mensual, int renglon)
{
    if (renglon == 3) {
        return netoRedondea(mensual);
    }
    // The days of each period kind in a month of 30.4: daily, weekly, (monthly), fourteen-day,
    // half-month and ten-day.
    const double dias[] = {1.0, 7.0, 0.0, 14.0, 15.2, 10.13};
    // Rounding comes last, after the multiplication: 1000 a month is 230.26 a week, whereas
    // rounding the daily amount to 32.89 first would give 230.23.
    return netoRedondea(mensual / 30.4 * dias[renglon - 1]);
}

QString WizNomSalNetoBruto::textoCelda(double monto)
{
    return format(QStringLiteral("%14.2n"), {monto});
}

WizNomSalNetoBruto::WizNomSalNetoBruto(const ContextoWizardsAnuales &contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomSalNetoBruto"));
    setWindowTitle(QString::fromUtf8(kNetoCaption));
    setProperty("ayuda", kNetoAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kNetoTitulo), QString::fromUtf8(kNetoDescripcion));

    auto *caja = new QWidget(paginaParametros());
    auto *forma = new QFormLayout(caja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *que = new QGroupBox(QStringLiteral(" Calcular "), caja);
    que->setObjectName(QStringLiteral("QueCalcular"));
    auto *h = new QHBoxLayout(que);
    m_bruto = new QRadioButton(QStringLiteral("Salario Bruto"), que);
    m_bruto->setObjectName(QStringLiteral("QueCalcular_0"));
    m_neto = new QRadioButton(QStringLiteral("Salario Neto"), que);
    m_neto->setObjectName(QStringLiteral("QueCalcular_1"));
    h->addWidget(m_bruto);
    h->addWidget(m_neto);
    forma->addRow(que);
    m_salario = new VelaNumero(caja);
    m_salario->setObjectName(QStringLiteral("rSalario"));
    m_salario->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_salario->setValue(0);
    m_etiquetaSalario = new QLabel(caja);
    m_etiquetaSalario->setBuddy(m_salario);
    forma->addRow(m_etiquetaSalario, m_salario);
    m_periodo = new VelaKeyCombo(caja);
    m_periodo->setObjectName(QStringLiteral("nPeriodo"));
    m_periodo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    m_periodo->setMinimumWidth(200);
    forma->addRow(QString::fromUtf8("&Período:"), m_periodo);
    m_prestaciones = new VelaKeyLookup(caja);
    m_prestaciones->setObjectName(QStringLiteral("sTablaPresta"));
    m_prestaciones->setMinimumWidth(300);
    if (contexto.prestaciones != nullptr) {
        m_prestaciones->setLookupDataset(contexto.prestaciones);
    }
    forma->addRow(QStringLiteral("&Tabla de Prestaciones:"), m_prestaciones);
    m_zona = new QComboBox(caja);
    m_zona->setObjectName(QStringLiteral("sZonaGe"));
    m_zona->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    forma->addRow(QString::fromUtf8("&Zona Geográfica:"), m_zona);
    m_antiguedad = new VelaNumero(caja);
    m_antiguedad->setObjectName(QStringLiteral("nAntig"));
    m_antiguedad->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    m_antiguedad->setValue(1);
    forma->addRow(QString::fromUtf8("Antigü&edad en Años:"), m_antiguedad);
    m_otras = new QLineEdit(caja);
    m_otras->setObjectName(QStringLiteral("sOtrasPer"));
    forma->addRow(QStringLiteral("&Otras Percepciones:"), m_otras);
    m_fecha = new VelaFecha(caja);
    m_fecha->setObjectName(QStringLiteral("dReferencia"));
    forma->addRow(QStringLiteral("&Fecha de Referencia:"), m_fecha);
    m_redondeo = new VelaNumero(caja);
    m_redondeo->setObjectName(QStringLiteral("rRedondeo"));
    m_redondeo->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    forma->addRow(QStringLiteral("&Redondeo:"), m_redondeo);
    // Carries a global setting to the server through cargaLista. It is hidden and gets no row in
    // the form, so the user neither sees nor edits it.
    m_subsidio = new VelaNumero(caja);
    m_subsidio->setObjectName(QStringLiteral("SubsidioAcreditable"));
    m_subsidio->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    m_subsidio->hide();
    auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout());
    if (cuerpo == nullptr) {
        cuerpo = new QVBoxLayout(paginaParametros());
    }
    cuerpo->addWidget(caja);
    cuerpo->addStretch(1);

    m_resultados = new QWidget;
    m_resultados->setObjectName(QStringLiteral("Resultados"));
    auto *v = new QVBoxLayout(m_resultados);
    v->setContentsMargins(16, 10, 16, 10);
    auto *datos = new QFormLayout;
    const auto etiqueta = [this](const char *nombre) {
        auto *l = new QLabel(m_resultados);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        return l;
    };
    m_salMin = etiqueta("SalarioMinimo");
    m_factor = etiqueta("FactorIntegracion");
    m_integrado = etiqueta("SalarioIntegrado");
    datos->addRow(QString::fromUtf8("Salario Mínimo:"), m_salMin);
    datos->addRow(QString::fromUtf8("Factor de Integración:"), m_factor);
    datos->addRow(QString::fromUtf8("Salario Integrado:"), m_integrado);
    v->addLayout(datos);
    m_tabla = new QTableWidget(7, 6, m_resultados);
    m_tabla->setObjectName(QStringLiteral("StringGrid"));
    m_tabla->horizontalHeader()->hide();
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setColumnWidth(0, 130);
    QStringList renglones;
    llenaListaFija(ListasFijas::lfClasifiPeriodoConfidencial, renglones);
    for (int c = 0; c < 6; ++c) {
        m_tabla->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(kNetoColumnas[c])));
        if (c > 0) {
            m_tabla->setColumnWidth(c, 104);
        }
    }
    // Rows by the days of the period kind: daily, weekly, monthly, fourteen-day, half-month, ten-day
    // (the list's classifications 0, 1, 4, 2, 3 and 5).
    const int clasificaciones[] = {0, 1, 4, 2, 3, 5};
    // The row order has to match the days array in montoPeriodo, since both are indexed by row -
    // 1: row 3 takes entry 4 of the list, row 4 takes entry 2. A list that is too short gives a
    // blank name. Each amount cell gets its item now, because limpiaResultados and calcula use
    // item(r, c) without a null check.
    for (int r = 1; r <= 6; ++r) {
        const int clase = clasificaciones[r - 1];
        m_tabla->setItem(r, 0,
                         new QTableWidgetItem(clase < renglones.size() ? renglones.at(clase) : QString()));
        for (int c = 1; c < 6; ++c) {
            auto *celda = new QTableWidgetItem;
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_tabla->setItem(r, c, celda);
        }
    }
    v->addWidget(m_tabla, 1);
    auto *botones = new QHBoxLayout;
    const auto boton = [this](const char *nombre, const char *texto, const char *hint) {
        auto *b = new QPushButton(QString::fromUtf8(texto), m_resultados);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        // A push button in a dialog is auto-default, so Enter in a field could press it; this
        // stops that.
        b->setAutoDefault(false);
        return b;
    };
    m_calcular = boton("cxButton1", "Calcular ", "Calcular salario");
    m_imprimir = boton("Imprimir", "Imprimir", "Imprimir");
    m_exportar = boton("Exportar", "Exportar", "Exportar a Excel");
    botones->addWidget(m_calcular);
    botones->addWidget(m_imprimir);
    botones->addWidget(m_exportar);
    botones->addStretch(1);
    v->addLayout(botones);
    m_grid = new VelaGrid(m_resultados);
    m_grid->setObjectName(QStringLiteral("GridResultados"));
    m_grid->hide();
    agregaPagina(m_resultados, QString::fromUtf8(kNetoTituloResultados),
                 QString::fromUtf8(kNetoDescripcionResultados));
    // The calculator runs nothing in the background: no summary page and no Apply.
    wizardControl()->removeWidget(paginaEjecucion());
    // removeWidget neither deletes the page nor changes its parent. The wizard takes it over here,
    // so paginaEjecucion() stays valid although the page is no longer among those of the wizard
    // control.
    paginaEjecucion()->setParent(this);
    paginaEjecucion()->hide();
    m_imprimir->setEnabled(false);
    m_exportar->setEnabled(false);

    // Set before the connection below, so the label and the title need the explicit call to
    // aplicaDireccion. Listening to m_bruto alone is enough afterwards: the two buttons share a
    // parent and exclude each other, so choosing either one toggles m_bruto.
    m_bruto->setChecked(true);
    aplicaDireccion();
    connect(m_bruto, &QRadioButton::toggled, this, [this] { aplicaDireccion(); });
    connect(m_calcular, &QPushButton::clicked, this, [this] { calcula(); });
    connect(m_imprimir, &QPushButton::clicked, this, [this] { imprime(); });
    connect(m_exportar, &QPushButton::clicked, this, [this] { exporta(); });
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
    setParametrosControl(m_salario);
    resize(760, 500);

    DmCliente *cliente = contexto.pares.nomina.proceso.cliente;
    if (cliente != nullptr) {
        m_periodo->setLlaveEntero(cliente->periodoTipo());
        m_fecha->setValue(cliente->fechaDefault());
    }
    if (DmBaseGlobal *global = contexto.pares.nomina.proceso.global) {
        m_redondeo->setValue(global->getGlobalReal(kNetoGlobalRedondeo));
        m_subsidio->setValue(global->getGlobalReal(kNetoGlobalSubsidio));
    }
}

// The data set is a member and is destroyed before the QWidget base deletes its children, the grid
// among them, so the link has to be cut in this body.
WizNomSalNetoBruto::~WizNomSalNetoBruto()
{
    // The hidden grid outlives the results' data set it shows.
    m_grid->setDataSet(nullptr);
}

// Opens the table of benefits if it is not open yet and preselects its first row, but only while
// the lookup has no key, so a choice made earlier survives a later show.
void WizNomSalNetoBruto::showEvent(QShowEvent *event)
{
    VelaLookupDataSet *tablas = m_contexto.prestaciones;
    if (tablas != nullptr) {
        // An error is reported on the spot, since an exception must not pass through Qt's event
        // handling; the wizard then still opens, without a preselected table.
        try {
            if (!tablas->isActive()) {
                tablas->conectar();
            }
            tablas->first();
            if (m_prestaciones->llave().isEmpty() && !tablas->isEmpty()) {
                m_prestaciones->setLlave(tablas->field(tablas->lookupKeyField()).asString());
            }
        } catch (const Error &error) {
            errorEnControl(error.message(), nullptr);
        }
    }
    CxBaseWizard::showEvent(event);
    // The finish button stays disabled: the calculator has nothing to apply.
    ejecutar()->setEnabled(false);
}

// What the user types is the opposite of what is calculated: with Salario Bruto checked the field
// asks for the net salary, while the title names the gross. The title matters beyond the window,
// as imprime and exporta pass it on.
void WizNomSalNetoBruto::aplicaDireccion()
{
    const bool bruto = m_bruto->isChecked();
    m_etiquetaSalario->setText(bruto ? QStringLiteral("Salario Neto:") : QStringLiteral("Salario Bruto:"));
    setWindowTitle(QString::fromUtf8(bruto ? kNetoCaptionBruto : kNetoCaptionNeto));
}

// Blanks the texts only; captions and period names stay, and so do the numbers in m_mensuales. The
// caller also has to drop m_hayResultado, or the old numbers could still be printed.
void WizNomSalNetoBruto::limpiaResultados()
{
    for (QLabel *l : {m_salMin, m_factor, m_integrado}) {
        l->clear();
    }
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c < 6; ++c) {
            m_tabla->item(r, c)->setText(QString());
        }
    }
}

// Runs before a page change and can refuse it through canMove. Stepping back is never checked;
// leaving the results that way restores the next button and switches off printing and exporting.
void WizNomSalNetoBruto::beforeMove(int &iNewPage, bool &canMove)
{
    QWidget *actual = wizardControl()->currentWidget();
    if (!wizard().adelante()) {
        if (actual == m_resultados) {
            m_imprimir->setEnabled(false);
            m_exportar->setEnabled(false);
            siguiente()->setEnabled(true);
        }
        return;
    }
    if (actual == m_resultados) {
        canMove = false;
        return;
    }
    if (actual == paginaParametros()) {
        // Zero counts as missing, whichever direction is calculated. The value errorEnControl
        // returns becomes the answer to the move, here and below.
        if (m_salario->value() <= 0) {
            canMove = errorEnControl(QString::fromUtf8(kNetoSalarioInvalido), m_salario);
            return;
        }
        if (m_periodo->currentIndex() < 0) {
            canMove = errorEnControl(QString::fromUtf8(kNetoTipoInvalido), m_periodo);
            return;
        }
        // The results start blank on each entry, because the parameters may have changed since the
        // last calculation. The next button is disabled as this is the last page.
        if (wizardControl()->widget(iNewPage) == m_resultados) {
            limpiaResultados();
            m_hayResultado = false;
            siguiente()->setEnabled(false);
        }
    }
}

// Salario means the net or the gross depending on CalcularBruto, so the two must travel together.
// Clasifi is looked up by the period code in the client's list and is 0 without a client.
void WizNomSalNetoBruto::cargaLista(VelaParams &p) const
{
    DmCliente *cliente = m_contexto.pares.nomina.proceso.cliente;
    const int tipo = m_periodo->llaveEntero();
    const int clasifi =
        cliente != nullptr ? valorDeListaPorCodigo(cliente->listaClasificacionPeriodo(), tipo).toInt() : 0;
    p.addBoolean(QStringLiteral("CalcularBruto"), m_bruto->isChecked());
    p.addFloat(QStringLiteral("Salario"), m_salario->value());
    p.addInteger(QStringLiteral("Periodo"), tipo);
    p.addInteger(QStringLiteral("Clasifi"), clasifi);
    p.addString(QStringLiteral("TablaPrestaciones"), m_prestaciones->llave().trimmed());
    p.addString(QStringLiteral("ZonaGeografica"), m_zona->currentText());
    p.addFloat(QStringLiteral("Antiguedad"), m_antiguedad->value());
    p.addString(QStringLiteral("OtrasPercepciones"), m_otras->text());
    p.addDate(QStringLiteral("Fecha"), m_fecha->value());
    p.addFloat(QStringLiteral("Redondeo"), m_redondeo->value());
    p.addFloat(QStringLiteral("Subsidio"), m_subsidio->value());
}

// Must run after the labels are set, because it copies their texts. The list is emptied first so
// that nothing of an earlier calculation remains, such as other perceptions the user has since
// erased.
void WizNomSalNetoBruto::cargaDescripciones()
{
    VelaParams &d = descripciones();
    d = VelaParams();
    d.addString(QString::fromUtf8("Salario mínimo"), m_salMin->text());
    d.addString(QString::fromUtf8("Factor de integración"), m_factor->text());
    d.addString(QStringLiteral("Salario integrado"), m_integrado->text());
    d.addString(QStringLiteral("Prestaciones"),
                m_prestaciones->llave() + u' ' + m_prestaciones->descripcion());
    d.addString(QString::fromUtf8("Zona geográfica"), m_zona->currentText());
    if (!m_otras->text().isEmpty()) {
        d.addString(QStringLiteral("Otras percepciones"), m_otras->text());
    }
    d.addFloat(QString::fromUtf8("Antigüedad"), m_antiguedad->value());
    d.addDate(QStringLiteral("Fecha"), m_fecha->value());
    d.addString(QStringLiteral("Periodo"), m_periodo->currentText());
    d.addFloat(QStringLiteral("Redondeo"), m_redondeo->value());
}

// The same list goes out with the questions and comes back with the answers, which is why the
// results are read from p after the call. Nothing on screen is touched until the call has
// succeeded; a missing handler counts as a failure.
bool WizNomSalNetoBruto::calcula()
{
    VelaParams p;
    cargaLista(p);
    if (!m_contexto.salNetoBruto || !m_contexto.salNetoBruto(p)) {
        return false;
    }
    // A value the answer lacks reads as 0 instead of failing.
    const auto valor = [&p](const char *nombre) {
        const int i = p.indexOf(QLatin1String(nombre));
        return i >= 0 ? p.at(i).value.toDouble() : 0.0;
    };
    parameterList() = p;
    m_salMin->setText(textoCelda(netoRedondea(valor("SalMin"))));
    m_integrado->setText(textoCelda(netoRedondea(valor("Integrado"))));
    m_factor->setText(format(QStringLiteral("%14.5n"), {valor("Factor")}));
    const double bruto = valor("Bruto");
    const double otros = valor("MontoOtrasP");
    const double ispt = valor("ISPT");
    const double imss = valor("IMSS");
    // The net is worked out here and not read from the answer: 10000 + 500 - 1200 - 300 gives
    // 9000, and the weekly row then shows 2072.37. Each cell is rounded on its own from its
    // monthly amount, so the net of a row may differ by cents from the sum of the cells beside it.
    m_mensuales = {bruto, otros, ispt, imss, netoRedondea(bruto + otros - ispt - imss)};
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c < 6; ++c) {
            m_tabla->item(r, c)->setText(textoCelda(montoPeriodo(m_mensuales.at(std::size_t(c - 1)), r)));
        }
    }
    m_hayResultado = true;
    cargaDescripciones();
    m_imprimir->setEnabled(true);
    m_exportar->setEnabled(true);
    return true;
}

// Like exporta, rebuilds the data set on each call and does nothing when there is no result or the
// context supplies no handler.
void WizNomSalNetoBruto::imprime()
{
    if (llenaResultados() && m_contexto.imprimeListado) {
        m_contexto.imprimeListado(*m_grid, m_cdsResultados, windowTitle(), descripciones());
    }
}

void WizNomSalNetoBruto::exporta()
{
    if (llenaResultados() && m_contexto.exportaListado) {
        m_contexto.exportaListado(*m_grid, m_cdsResultados, windowTitle(), descripciones());
    }
}

// Builds one row per period kind with the same montoPeriodo as the table. The fields are defined
// and the grid attached on the first call only; later calls empty the data set and refill it, so
// rows do not pile up.
bool WizNomSalNetoBruto::llenaResultados()
{
    if (!m_hayResultado) {
        return false;
    }
    if (m_cdsResultados.fieldDefs().empty()) {
        m_cdsResultados.addFieldDef({QStringLiteral("Periodo"), FieldType::String, 20});
        for (const char *campo : kNetoCampos) {
            m_cdsResultados.addFieldDef({QString::fromLatin1(campo), FieldType::Float});
        }
        m_cdsResultados.createDataSet();
        m_grid->setDataSet(&m_cdsResultados);
    } else {
        m_cdsResultados.emptyDataSet();
    }
    for (int r = 1; r <= 6; ++r) {
        m_cdsResultados.append();
        m_cdsResultados.field(QStringLiteral("Periodo")).setAsString(m_tabla->item(r, 0)->text());
        for (int c = 1; c < 6; ++c) {
            m_cdsResultados.field(QString::fromLatin1(kNetoCampos[c - 1]))
                .setAsFloat(montoPeriodo(m_mensuales.at(std::size_t(c - 1)), r));
        }
        m_cdsResultados.post();
    }
    m_cdsResultados.mergeChangeLog();
    return true;
}

} // namespace cardo
