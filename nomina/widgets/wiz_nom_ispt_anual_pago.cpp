/*
 * Runs the wizard that sends yearly ISR differences either to a payroll or to employee loans. The
 * constructor builds the first page, with year and method, and both parameter pages; aplicaMetodo
 * then keeps just the one for the chosen method in the page sequence. wizardBeforeMove checks the
 * current page on the way forward, and cargaParametros turns the widgets into process parameters
 * plus a readable summary. Concepts and loan types are held as parallel groups of four, so one
 * index means the same kind of difference in the widgets, captions and parameter names.
 */
#include "nomina/widgets/wiz_nom_ispt_anual_pago.h"

#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kIspCaption = "Diferencias ISR a Nómina";
const char *const kIspAdvertencia =
    " Al aplicar el proceso se enviarán las diferencias (a favor o en contra) hacia "
    "un período de nómina o un préstamo al empleado.";
const char *const kIspSinAnio = "¡ Año no fué especificado !";
const char *const kIspSinConcepto = "¡ No se especificó ningún concepto !";
const char *const kIspSinReferencia = "¡No se especificó una Referencia!";
const char *const kIspSinPrestamo = "¡ No se especificó ningún Tipo de Préstamo !";
const int kIspAyuda = 33514;
const int kIspEntidadPrestamos = 50;
// Each row holds a lookup's object name and its label, where & marks the shortcut key. The row
// order must match kIspTipos, kIspSufijos and the fixed indexes 0 to 3 that cargaParametros uses
// for the summary.
const char *const kIspConceptos[4][2] = {{"AFavor", "C&oncepto a favor:"},
                                         {"ACargo", "Co&ncepto a cargo:"},
                                         {"ISPTNeto", "Conce&pto ISR Neto:"},
                                         {"CreditoSalario", "Concep&to crédito al salario:"}};
const char *const kIspTipos[4][2] = {{"PAFavor", "Préstamo a &favor:"},
                                     {"PACargo", "Préstamo a &cargo:"},
                                     {"PISPTNeto", "Préstamo &ISR Neto:"},
                                     {"PCreditoSalario", "Préstamo crédito al &salario:"}};
// Endings of the parameter names, joined to "Excepcion" or "Prestamo": index 0 gives
// "ExcepcionAFavor" and "PrestamoAFavor". The last one is "Credito", not the "CreditoSalario" of
// the object names, so the two can't be swapped.
const char *const kIspSufijos[4] = {"AFavor", "ACargo", "ISPTNeto", "Credito"};

// Both the dataset and the filter may be null, and each is then left unset. The loan type lookups
// pass no filter. The padre widget owns the lookup.
VelaKeyLookup *ispLookup(const char *nombre, VelaLookupDataSet *ds, const char *filtro, QWidget *padre)
{
    auto *lookup = new VelaKeyLookup(padre);
    lookup->setObjectName(QString::fromLatin1(nombre));
    lookup->setMinimumWidth(300);
    if (ds != nullptr) {
        lookup->setLookupDataset(ds);
    }
    if (filtro != nullptr) {
        lookup->setFiltro(QString::fromLatin1(filtro));
    }
    return lookup;
}

// Gives the text shown in the summary: key "45" with description "Bono" becomes "45: Bono". A
// blank key gives an empty string, so no lone colon appears.
QString ispLlaveDescripcion(VelaKeyLookup *l)
{
    const QString llave = l->llave().trimmed();
    return llave.isEmpty() ? QString() : llave + QStringLiteral(": ") + l->descripcion();
}

} // namespace

WizNomISPTAnualPago::WizNomISPTAnualPago(const ContextoWizardsAnuales &contexto, QWidget *parent)
    : WizNomBase(contexto.pares.nomina.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomISPTAnualPago"));
    setWindowTitle(QString::fromUtf8(kIspCaption));
    setProperty("ayuda", kIspAyuda);
    setArrancador("ISPTAnualPago");
    seleccionar()->show();
    // Shared by the two parameter pages, so the heading reads the same whichever method is chosen.
    const QString descripcionParametros =
        QString::fromUtf8("Complete los parámetros para concluir la información "
                          "del proceso.");
    setEncabezado(paginaParametros(), QString::fromUtf8("Parámetros"), descripcionParametros);

    m_inicio = new QWidget;
    m_inicio->setObjectName(QStringLiteral("Inicio"));
    auto *formaInicio = new QFormLayout;
    m_year = new QSpinBox(m_inicio);
    m_year->setObjectName(QStringLiteral("Year"));
    // Zero stays allowed as the "no year" value, which wizardBeforeMove refuses.
    m_year->setRange(0, 9999);
    formaInicio->addRow(QString::fromUtf8("&Año:"), m_year);
    auto *metodo = new QGroupBox(QStringLiteral(" Enviar diferencias a"), m_inicio);
    metodo->setObjectName(QStringLiteral("Metodo"));
    auto *h = new QHBoxLayout(metodo);
    m_nomina = new QRadioButton(QString::fromUtf8("Nómina"), metodo);
    m_nomina->setObjectName(QStringLiteral("Metodo_0"));
    m_prestamos = new QRadioButton(QString::fromUtf8("Préstamos"), metodo);
    m_prestamos->setObjectName(QStringLiteral("Metodo_1"));
    h->addWidget(m_nomina);
    h->addWidget(m_prestamos);
    auto *cuerpoInicio = new QVBoxLayout(m_inicio);
    cuerpoInicio->setContentsMargins(16, 10, 16, 10);
    cuerpoInicio->addLayout(formaInicio);
    cuerpoInicio->addWidget(metodo);
    cuerpoInicio->addStretch(1);
    setEncabezado(
        m_inicio, QString::fromUtf8("Diferencias ISR a nómina"),
        QString::fromUtf8("Este proceso obtiene las diferencias de ISR de cada empleado y las refleja en "
                          "una nómina o en un préstamo."));
    // Inicio must be in the sequence before aplicaMetodo runs, since that method places the
    // parameter page relative to it.
    wizardControl()->insertWidget(0, m_inicio);

    auto *caja = new QWidget(paginaParametros());
    auto *forma = new QFormLayout(caja);
    for (std::size_t i = 0; i < m_conceptos.size(); ++i) {
        m_conceptos.at(i) =
            ispLookup(kIspConceptos[i][0], contexto.pares.nomina.conceptos, "CO_NUMERO < 1000", caja);
        forma->addRow(QString::fromUtf8(kIspConceptos[i][1]), m_conceptos.at(i));
    }
    auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout());
    if (cuerpo != nullptr) {
        // The lookups go in just before the layout's last item: with 3 items the index is 2. In an
        // empty layout count() - 1 would be -1, so max raises it to 0.
        cuerpo->insertWidget(std::max(0, cuerpo->count() - 1), caja);
    }

    m_prestamo = new QWidget;
    m_prestamo->setObjectName(QStringLiteral("DatosPrestamo"));
    auto *formaPrestamo = new QFormLayout;
    for (std::size_t i = 0; i < m_tipos.size(); ++i) {
        m_tipos.at(i) = ispLookup(kIspTipos[i][0], contexto.tiposPrestamo, nullptr, m_prestamo);
        formaPrestamo->addRow(QString::fromUtf8(kIspTipos[i][1]), m_tipos.at(i));
    }
    m_inicioCompensa = new VelaFecha(m_prestamo);
    m_inicioCompensa->setObjectName(QStringLiteral("PInicio"));
    m_inicioCompensa->setValue(DateTime::fromQDate(QDate::currentDate()));
    formaPrestamo->addRow(QStringLiteral("Compensar &desde:"), m_inicioCompensa);
    m_referencia = new QLineEdit(m_prestamo);
    m_referencia->setObjectName(QStringLiteral("PReferencia"));
    m_referencia->setMaxLength(8);
    formaPrestamo->addRow(QStringLiteral("&Referencia:"), m_referencia);
    m_formula = new QPlainTextEdit(m_prestamo);
    m_formula->setObjectName(QStringLiteral("PFormula"));
    m_formula->setFixedHeight(48);
    auto *boton = new QPushButton(QStringLiteral("..."), m_prestamo);
    boton->setObjectName(QStringLiteral("bPFormula"));
    boton->setToolTip(QString::fromUtf8("Abrir constructor de fórmulas"));
    // Qt makes push buttons in a dialog auto-default, which would let Enter open the formula
    // builder.
    boton->setAutoDefault(false);
    boton->setFixedWidth(28);
    auto *fila = new QWidget(m_prestamo);
    auto *hf = new QHBoxLayout(fila);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->addWidget(m_formula);
    hf->addWidget(boton, 0, Qt::AlignTop);
    formaPrestamo->addRow(QString::fromUtf8("Fór&mula de compensación:"), fila);
    auto *cuerpoPrestamo = new QVBoxLayout(m_prestamo);
    cuerpoPrestamo->setContentsMargins(16, 10, 16, 10);
    cuerpoPrestamo->addLayout(formaPrestamo);
    cuerpoPrestamo->addStretch(1);
    setEncabezado(m_prestamo, QString::fromUtf8("Parámetros"), descripcionParametros);
    // The loan page starts outside the sequence. Making the wizard its parent gives it an owner
    // meanwhile, and hiding it keeps it from being drawn over the wizard.
    m_prestamo->setParent(this);
    m_prestamo->hide();

    DmCliente *cliente = contexto.pares.nomina.proceso.cliente;
    // The reference follows the year, so each change of year replaces whatever was typed in the
    // reference.
    connect(m_year, &QSpinBox::valueChanged, this,
            [this](int valor) { m_referencia->setText(QString::number(valor)); });
    // Proposes the year before the client's default one: 2024 gives 2023, and the connection above
    // copies "2023" into the reference. With no client the year is 0.
    m_year->setValue(cliente != nullptr ? cliente->yearDefault() - 1 : 0);
    // Still needed when the year ends up as 0: the spin box already holds 0, so valueChanged is
    // not emitted and the reference would stay empty.
    m_referencia->setText(QString::number(m_year->value()));
    // Checked before the connection below, so aplicaMetodo does not run during construction;
    // showEvent makes the first call.
    m_nomina->setChecked(true);
    // One connection covers both buttons: they exclude each other within the group box, so
    // choosing Préstamos unchecks m_nomina and toggles it.
    connect(m_nomina, &QRadioButton::toggled, this, [this] { aplicaMetodo(); });
    // The builder receives the current formula and the caret position, and the text it returns
    // replaces the whole formula.
    connect(boton, &QPushButton::clicked, this, [this] {
        m_formula->setPlainText(construyeFormula(kIspEntidadPrestamos, m_formula->toPlainText(),
                                                 m_formula->textCursor().position(), TipoEvaluador::evBase));
    });
    setParametrosControl(m_year);
    advertencia()->setText(QString::fromUtf8(kIspAdvertencia));
}

// Can be called repeatedly: both steps test indexOf first, so a page already in place is neither
// removed nor inserted twice. showEvent and the method buttons both rely on this.
void WizNomISPTAnualPago::aplicaMetodo()
{
    // The page of the method not chosen leaves the sequence; the other stands right after Inicio.
    QWidget *sale = m_nomina->isChecked() ? m_prestamo : paginaParametros();
    QWidget *entra = m_nomina->isChecked() ? paginaParametros() : m_prestamo;
    if (wizardControl()->indexOf(sale) >= 0) {
        wizardControl()->removeWidget(sale);
        // Removing a page from the stack does not delete it, so it is handed back to the wizard
        // and keeps its entered values for a later switch.
        sale->setParent(this);
        sale->hide();
    }
    if (wizardControl()->indexOf(entra) < 0) {
        // The position is worked out after the removal: with Inicio at 0, the page goes in at 1.
        wizardControl()->insertWidget(wizardControl()->indexOf(m_inicio) + 1, entra);
    }
}

void WizNomISPTAnualPago::showEvent(QShowEvent *event)
{
    // The lookup datasets are connected on showing, and those already active are skipped. The try
    // sits inside the loop, so a failure with the concepts is reported and the loan types still
    // get their turn.
    for (VelaLookupDataSet *ds : {m_contexto.pares.nomina.conceptos, m_contexto.tiposPrestamo}) {
        if (ds != nullptr && !ds->isActive()) {
            try {
                ds->conectar();
            } catch (const Error &error) {
                errorEnControl(error.message(), nullptr);
            }
        }
    }
    WizNomBase::showEvent(event);
    aplicaMetodo();
    // Set again after the base handler, so this text stands whatever that handler may have
    // written.
    advertencia()->setText(QString::fromUtf8(kIspAdvertencia));
}

// Checks only the page being left, and only when moving forward, so the user can go back from an
// incomplete page. On a failure canMove takes the value errorEnControl returns; otherwise it is
// left as received.
void WizNomISPTAnualPago::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == m_inicio && m_year->value() < 1) {
        canMove = errorEnControl(QString::fromUtf8(kIspSinAnio), nullptr);
    } else if (actual == paginaParametros()) {
        // One concept is enough; the other three may stay blank. Keys are trimmed, so one made of
        // spaces counts as blank.
        bool alguno = false;
        for (VelaKeyLookup *l : m_conceptos) {
            alguno = alguno || !l->llave().trimmed().isEmpty();
        }
        if (!alguno) {
            canMove = errorEnControl(QString::fromUtf8(kIspSinConcepto), nullptr);
        }
    } else if (actual == m_prestamo) {
        bool alguno = false;
        for (VelaKeyLookup *l : m_tipos) {
            alguno = alguno || !l->llave().trimmed().isEmpty();
        }
        // The reference is required once a loan type is chosen. With both missing, the message is
        // about the loan type, because this branch needs alguno to be true.
        if (alguno && m_referencia->text().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kIspSinReferencia), m_referencia);
        } else if (!alguno) {
            canMove = errorEnControl(QString::fromUtf8(kIspSinPrestamo), nullptr);
        }
    }
}

// Sends the values of both methods whichever is chosen, and EnviarNomina tells them apart. Only
// the summary is limited to the chosen method.
void WizNomISPTAnualPago::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    const bool nomina = m_nomina->isChecked();
    p.addInteger(QStringLiteral("YearActivo"), m_year->value());
    p.addBoolean(QStringLiteral("EnviarNomina"), nomina);
    for (std::size_t i = 0; i < m_conceptos.size(); ++i) {
        // A blank concept is sent as 0, because toInt gives 0 for text that is not a number. Loan
        // type keys below stay strings, so a blank one is sent as empty text.
        p.addInteger(QStringLiteral("Excepcion") + QLatin1String(kIspSufijos[i]),
                     m_conceptos.at(i)->llave().trimmed().toInt());
    }
    for (std::size_t i = 0; i < m_tipos.size(); ++i) {
        p.addString(QStringLiteral("Prestamo") + QLatin1String(kIspSufijos[i]),
                    m_tipos.at(i)->llave().trimmed());
    }
    p.addString(QStringLiteral("PrestamoReferencia"), m_referencia->text());
    p.addString(QStringLiteral("PrestamoFormula"), m_formula->toPlainText());
    p.addDate(QStringLiteral("PrestamoInicio"), m_inicioCompensa->value());
    // The summary starts afresh: neither the active period nor the filters.
    VelaParams &d = descripciones();
    // The reference d is assigned through, so this empties the wizard's own summary. It has to
    // come after the base call, or what that call adds would remain.
    d = VelaParams();
    // Changes only the caption of the fourth entry: 2007 shows "Concepto crédito salario", 2008
    // shows "Concepto subsidio empleo". The parameter sent keeps the ending "Credito" for any
    // year.
    const bool antes2008 = m_year->value() < 2008;
    d.addInteger(QString::fromUtf8("Año"), m_year->value());
    d.addString(QStringLiteral("Enviar diferencias a"),
                nomina ? QString::fromUtf8("Nómina") : QString::fromUtf8("Préstamos"));
    if (nomina) {
        d.addString(QStringLiteral("Concepto a favor"), ispLlaveDescripcion(m_conceptos.at(0)));
        d.addString(QStringLiteral("Concepto a cargo"), ispLlaveDescripcion(m_conceptos.at(1)));
        d.addString(QStringLiteral("Concepto ISR neto"), ispLlaveDescripcion(m_conceptos.at(2)));
        d.addString(antes2008 ? QString::fromUtf8("Concepto crédito salario")
                              : QStringLiteral("Concepto subsidio empleo"),
                    ispLlaveDescripcion(m_conceptos.at(3)));
    } else {
        // The loan summary also lists the start date, reference and formula, which have no part in
        // the payroll one.
        d.addString(QStringLiteral("A favor"), ispLlaveDescripcion(m_tipos.at(0)));
        d.addString(QStringLiteral("A cargo"), ispLlaveDescripcion(m_tipos.at(1)));
        d.addString(QStringLiteral("ISR neto"), ispLlaveDescripcion(m_tipos.at(2)));
        d.addString(antes2008 ? QString::fromUtf8("Crédito al salario")
                              : QStringLiteral("Subsidio al empleo"),
                    ispLlaveDescripcion(m_tipos.at(3)));
        d.addDate(QStringLiteral("Compensar desde"), m_inicioCompensa->value());
        d.addString(QStringLiteral("Referencia"), m_referencia->text());
        d.addString(QString::fromUtf8("Fórmula"), m_formula->toPlainText());
    }
    setParamInicial(0);
}

} // namespace cardo
