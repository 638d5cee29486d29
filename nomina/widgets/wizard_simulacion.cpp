/*
 * Collects the parameters of a continuous payroll simulation and drives its run. The pages go from
 * the scenario, which dictates year and months, through the optional aguinaldo and PTU to the
 * execution page, with beforeMove checking forward steps. cargaParametros fills three lists, and
 * ejecutarWizard hands them to the engine after installing the progress callbacks. While
 * m_corriendo is true, attempts to close the dialog become a request in m_cancelado, which avance
 * passes to the engine. The engine's terminado signal leads to alTerminar, which reports the
 * outcome and decides whether the dialog closes.
 */
#include "nomina/widgets/wizard_simulacion.h"

#include "foundation/client_data_set.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_fecha.h"
#include "ui/search/construye_formula.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kWizSimCaption = "Simulación de Nómina";
const char *const kWizSimTitulo = "Simulación calculo nómina continua.";
const char *const kWizSimDescripcion =
    "Proceso que se encarga de aplicar los casos de prueba, y calcula todas las "
    "nóminas que se tengan configuradas.";
const char *const kWizSimAguinaldoTitulo = "Calcular aguinaldo";
const char *const kWizSimAguinaldoDescripcion =
    "Si se desea presupuestar el pago de aguinaldo, marque la casilla y complete los parámetros.";
const char *const kWizSimPTUTitulo = "Calcular PTU";
const char *const kWizSimPTUDescripcion =
    "Si se desea presupuestar el reparto de utilidades, marque la casilla y complete los parámetros.";
const char *const kWizSimAdvertencia =
    "Al aplicar el proceso se iniciará la simulación, la barra avanzará conforme "
    "vaya aplicando los supuestos.";
const char *const kWizSimSinYear = "¡ Año no fué especificado !";
const char *const kWizSimMeses = "¡ Mes final debe ser mayor o igual al inicial !";
const char *const kWizSimSinEscenario = "¡ Debe seleccionar un Escenario de pruebas !";
const char *const kWizSimSinUtilidad = "¡ Utilidad a repartir debe ser mayor que cero !";
const char *const kWizSimSinSumaDias = "¡ Fórmula de suma de días no fué especificada !";
const char *const kWizSimSinPercepciones = "¡ Fórmula de percepciones no fué especificada !";
const char *const kWizSimSinConcepto = "¡ No se especificó el concepto de nómina !";
const char *const kWizSimCorrecto = "La simulación terminó correctamente.";
const char *const kWizSimConErrores = "Error en proceso de simulación.";
const char *const kWizSimCancelada =
    "La simulación fue cancelada; las nóminas de los periodos ya simulados quedan "
    "como las dejó.";
const char *const kWizSimErrorEjecutar = "Error al ejecutar wizard";
const char *const kWizSimIniciando = "Iniciando presupuesto";
const char *const kWizSimTerminada = "Simulación terminada";
constexpr int kWizSimAyuda = 10192;
constexpr int kWizSimEntidadEmpleado = 10;

// Position and value differ by one: the item at index 0 carries month 1, so index 11 is month 12
// and the last, index 12, is month 13. The callers select by index, but validation and parameters
// read currentData.
QComboBox *wizSimMeses(const char *nombre, QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    for (int mes = 1; mes <= 13; ++mes) {
        combo->addItem(DmCalculoNominaContinua::textoMes(mes), mes);
    }
    return combo;
}

// Here index and value are equal, unlike in wizSimMeses. The second entry is the default.
QComboBox *wizSimPeriodoMes(const char *nombre, QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    for (int i = 0; i < 2; ++i) {
        combo->addItem(obtieneElemento(ListasFijas::lfTipoPeriodoMes, i), i);
    }
    combo->setCurrentIndex(1);
    return combo;
}

} // namespace

// contexto is moved into m_contexto before the body runs, so only the member may be used from here
// on. The engine pointer in it may be null: the dialog can still be built, and ejecutarWizard
// raises the error.
WizNominaContinuaSimulacion::WizNominaContinuaSimulacion(ContextoWizardSimulacion contexto, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_contexto(std::move(contexto))
{
    setObjectName(QStringLiteral("WizNominaContinuaSimulacion"));
    setWindowTitle(QString::fromUtf8(kWizSimCaption));
    setProperty("ayuda", kWizSimAyuda);
    setCliente(m_contexto.cliente);
    setGlobal(m_contexto.global);
    quitaPaginaFiltros();
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizSimTitulo),
                  QString::fromUtf8(kWizSimDescripcion));
    // The session's year wins when it is positive; otherwise, or without a client, today's year is
    // used. It also sets the default aguinaldo dates: 2024 gives 1 January to 31 December 2024.
    const int yearSesion = m_contexto.cliente != nullptr && m_contexto.cliente->yearDefault() > 0
                               ? m_contexto.cliente->yearDefault()
                               : QDate::currentDate().year();

    // ---- Parametros ----
    auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout());
    if (cuerpo == nullptr) {
        cuerpo = new QVBoxLayout(paginaParametros());
    }
    auto *forma = new QFormLayout();
    m_year = new QSpinBox(paginaParametros());
    m_year->setObjectName(QStringLiteral("YearPresup"));
    m_year->setRange(0, 9999);
    // The user cannot edit the year or the two months below. eligeEscenario fills them from the
    // chosen scenario, so the run follows the range that scenario states.
    m_year->setReadOnly(true);
    m_year->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_year->setValue(yearSesion);
    m_year->setFixedWidth(80);
    forma->addRow(QString::fromUtf8("Año:"), m_year);
    cuerpo->addLayout(forma);
    auto *nominas = new QGroupBox(QString::fromUtf8(" Cálculo de Nóminas "), paginaParametros());
    auto *formaNominas = new QFormLayout(nominas);
    m_mesInicial = wizSimMeses("MesInicial", nominas);
    m_mesInicial->setEnabled(false);
    m_mesFinal = wizSimMeses("MesFinal", nominas);
    m_mesFinal->setCurrentIndex(11);
    m_mesFinal->setEnabled(false);
    formaNominas->addRow(QStringLiteral("Mes inicial:"), m_mesInicial);
    formaNominas->addRow(QStringLiteral("Mes final:"), m_mesFinal);
    cuerpo->addWidget(nominas);
    auto *grupoEscenario = new QGroupBox(QStringLiteral("Escenario"), paginaParametros());
    auto *lineaEscenario = new QHBoxLayout(grupoEscenario);
    m_escenario = new QComboBox(grupoEscenario);
    m_escenario->setObjectName(QStringLiteral("ES_CODIGO"));
    m_escenario->setMinimumWidth(320);
    lineaEscenario->addWidget(m_escenario);
    cuerpo->addWidget(grupoEscenario);
    cuerpo->addStretch(1);
    setParametrosControl(m_escenario);

    // ---- TabAguinaldo ----
    m_paginaAguinaldo = new QWidget;
    m_paginaAguinaldo->setObjectName(QStringLiteral("TabAguinaldo"));
    auto *vAguinaldo = new QVBoxLayout(m_paginaAguinaldo);
    m_aguinaldo = new QCheckBox(QStringLiteral("Calcular aguinaldo"), m_paginaAguinaldo);
    m_aguinaldo->setObjectName(QStringLiteral("CBAguinaldoCalcular"));
    vAguinaldo->addWidget(m_aguinaldo);
    auto *gbAguinaldo = new QGroupBox(m_paginaAguinaldo);
    gbAguinaldo->setObjectName(QStringLiteral("GBAguinaldo"));
    auto *fAguinaldo = new QFormLayout(gbAguinaldo);
    m_mesAguinaldo = wizSimMeses("VKAguinaldoMes", gbAguinaldo);
    m_mesAguinaldo->setCurrentIndex(11);
    fAguinaldo->addRow(QStringLiteral("Pagar en mes:"), m_mesAguinaldo);
    m_periodoAguinaldo = wizSimPeriodoMes("VKAguinaldoPeriodo", gbAguinaldo);
    fAguinaldo->addRow(QString::fromUtf8("Período:"), m_periodoAguinaldo);
    m_fechaIni = new VelaFecha(gbAguinaldo);
    m_fechaIni->setObjectName(QStringLiteral("VAguinaldoFechaIni"));
    m_fechaIni->setValue(DateTime::encodeDate(yearSesion, 1, 1));
    fAguinaldo->addRow(QStringLiteral("Fecha inicial:"), m_fechaIni);
    m_fechaFin = new VelaFecha(gbAguinaldo);
    m_fechaFin->setObjectName(QStringLiteral("VAguinaldoFechaFin"));
    m_fechaFin->setValue(DateTime::encodeDate(yearSesion, 12, 31));
    fAguinaldo->addRow(QStringLiteral("Fecha final:"), m_fechaFin);
    // Builds one formula editor with its button and adds the row to the given form. The button
    // replaces the whole text with what construyeFormula returns, after giving it the current text
    // and cursor position. setNumeroGlobal ties the editor to a numbered setting.
    const auto memo = [this](const char *nombre, QWidget *padre, QFormLayout *f, const char *etiqueta,
                             TipoEvaluador evaluador, int global) {
        auto *texto = new QPlainTextEdit(padre);
        texto->setObjectName(QString::fromLatin1(nombre));
        texto->setFixedHeight(40);
        setNumeroGlobal(texto, global);
        auto *boton = new QPushButton(QStringLiteral("..."), padre);
        boton->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(nombre));
        boton->setToolTip(QString::fromUtf8("Constructor de fórmulas"));
        boton->setFixedWidth(26);
        auto *linea = new QHBoxLayout();
        linea->addWidget(texto, 1);
        linea->addWidget(boton, 0, Qt::AlignTop);
        f->addRow(QString::fromUtf8(etiqueta), linea);
        connect(boton, &QPushButton::clicked, this, [texto, evaluador] {
            texto->setPlainText(construyeFormula(kWizSimEntidadEmpleado, texto->toPlainText(),
                                                 texto->textCursor().position(), evaluador));
        });
        return texto;
    };
    m_faltas = memo("AguinaldoFaltas", gbAguinaldo, fAguinaldo,
                    "Descontar faltas:", TipoEvaluador::evAguinaldo, 2011);
    m_incapacidades = memo("AguinaldoIncapacidades", gbAguinaldo, fAguinaldo,
                           "Descontar incapacidades:", TipoEvaluador::evAguinaldo, 2012);
    m_anticipos = memo("AguinaldoAnticipos", gbAguinaldo, fAguinaldo,
                       "Descontar anticipos:", TipoEvaluador::evAguinaldo, 2013);
    auto *proporcional = new QGroupBox(QStringLiteral(" Proporcional a "), gbAguinaldo);
    proporcional->setObjectName(QStringLiteral("RGAguinaldoProp"));
    auto *hProporcional = new QHBoxLayout(proporcional);
    m_porIngreso = new QRadioButton(QStringLiteral("Fecha de ingreso"), proporcional);
    m_porAntiguedad = new QRadioButton(QString::fromUtf8("Fecha de antigüedad"), proporcional);
    m_porIngreso->setChecked(true);
    hProporcional->addWidget(m_porIngreso);
    hProporcional->addWidget(m_porAntiguedad);
    fAguinaldo->addRow(proporcional);
    vAguinaldo->addWidget(gbAguinaldo);
    vAguinaldo->addStretch(1);
    agregaPagina(m_paginaAguinaldo, QString::fromUtf8(kWizSimAguinaldoTitulo),
                 QString::fromUtf8(kWizSimAguinaldoDescripcion));

    // ---- TabPTU ----
    m_paginaPTU = new QWidget;
    m_paginaPTU->setObjectName(QStringLiteral("TabPTU"));
    auto *vPTU = new QVBoxLayout(m_paginaPTU);
    m_ptu = new QCheckBox(QStringLiteral("Calcular PTU"), m_paginaPTU);
    m_ptu->setObjectName(QStringLiteral("CBPTUCalcular"));
    vPTU->addWidget(m_ptu);
    auto *gbPTU = new QGroupBox(m_paginaPTU);
    gbPTU->setObjectName(QStringLiteral("GBPTU"));
    auto *fPTU = new QFormLayout(gbPTU);
    m_mesPTU = wizSimMeses("VKPTUMes", gbPTU);
    m_mesPTU->setCurrentIndex(4);
    fPTU->addRow(QStringLiteral("Pagar en mes:"), m_mesPTU);
    m_periodoPTU = wizSimPeriodoMes("VKPTUPeriodo", gbPTU);
    fPTU->addRow(QString::fromUtf8("Período:"), m_periodoPTU);
    // The range starts at 0, so negative amounts cannot be typed. Zero is possible; beforeMove
    // refuses it for the profit to share but not for the salary cap.
    const auto dinero = [](const char *nombre, QWidget *padre, int global) {
        auto *edit = new QDoubleSpinBox(padre);
        edit->setObjectName(QString::fromLatin1(nombre));
        edit->setRange(0, 999999999999.0);
        edit->setDecimals(2);
        edit->setGroupSeparatorShown(true);
        setNumeroGlobal(edit, global);
        return edit;
    };
    m_utilidad = dinero("VNPTUUtilidad", gbPTU, 2031);
    fPTU->addRow(QStringLiteral("Utilidad a repartir:"), m_utilidad);
    m_salarioTope = dinero("VNPTUSalarioTope", gbPTU, 2037);
    fPTU->addRow(QStringLiteral("Salario tope:"), m_salarioTope);
    m_sumaDias = memo("PTUSumaDias", gbPTU, fPTU, "Suma de días:", TipoEvaluador::evBase, 2032);
    m_percepciones = memo("PTUPercepciones", gbPTU, fPTU, "Percepciones:", TipoEvaluador::evBase, 2033);
    m_director = memo("PTUFiltroDirector", gbPTU, fPTU, "Filtro de director:", TipoEvaluador::evBase, 2034);
    m_planta = memo("PTUFiltroPlanta", gbPTU, fPTU, "Filtro de planta:", TipoEvaluador::evBase, 2035);
    m_eventual = memo("PTUFiltroEventual", gbPTU, fPTU, "Filtro de eventual:", TipoEvaluador::evBase, 2036);
    m_concepto = new QComboBox(gbPTU);
    m_concepto->setObjectName(QStringLiteral("KLPTUConcepto"));
    fPTU->addRow(QStringLiteral("Concepto:"), m_concepto);
    vPTU->addWidget(gbPTU);
    agregaPagina(m_paginaPTU, QString::fromUtf8(kWizSimPTUTitulo), QString::fromUtf8(kWizSimPTUDescripcion));

    // ---- Ejecucion: the progress ----
    auto *panel = new QGroupBox(paginaEjecucion());
    panel->setObjectName(QStringLiteral("ProgressPanelGlobal"));
    auto *vPanel = new QVBoxLayout(panel);
    m_avance = new QLabel(panel);
    m_avance->setObjectName(QStringLiteral("ProgressPanelTexto"));
    m_avance->setAlignment(Qt::AlignCenter);
    m_barra = new QProgressBar(panel);
    m_barra->setObjectName(QStringLiteral("ProgressBarGlobal"));
    m_barra->setTextVisible(false);
    // A range of 0 to 0 would make the bar show a busy animation, so an idle bar has a maximum of
    // 1.
    m_barra->setRange(0, 1);
    m_barra->setValue(0);
    vPanel->addWidget(m_avance);
    vPanel->addWidget(m_barra);
    if (auto *ejecucion = qobject_cast<QVBoxLayout *>(paginaEjecucion()->layout())) {
        ejecucion->addWidget(panel);
    }

    // Sets each descendant of the group, at any depth, from the state of the checkbox. toggled
    // only fires on a change, so the helper is called once by hand for the starting state.
    // Disabled fields keep their values and cargaParametros still sends them, together with the
    // flags CalcularAguinaldo and CalcularPTU.
    const auto habilita = [](QCheckBox *caja, QGroupBox *grupo) {
        for (QWidget *w : grupo->findChildren<QWidget *>()) {
            w->setEnabled(caja->isChecked());
        }
    };
    habilita(m_aguinaldo, gbAguinaldo);
    habilita(m_ptu, gbPTU);
    connect(m_aguinaldo, &QCheckBox::toggled, this, [=, this] { habilita(m_aguinaldo, gbAguinaldo); });
    connect(m_ptu, &QCheckBox::toggled, this, [=, this] { habilita(m_ptu, gbPTU); });
    // activated reports only choices made by the user. Filling the combo in llenaEscenarios or
    // setting its index in eligeEscenario does not come back here.
    connect(m_escenario, &QComboBox::activated, this,
            [this](int i) { eligeEscenario(m_escenario->itemData(i).toString()); });
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
    // During a run Cancel is only a request: ok = false keeps the wizard open, and alTerminar
    // closes it once the engine has stopped.
    wizard().setAlCancelar([this](bool &ok) {
        if (m_corriendo) {
            pideCancelar();
            ok = false;
        }
    });
    if (m_contexto.motor != nullptr) {
        connect(m_contexto.motor, &DmCalculoNominaContinua::terminado, this, [this] { alTerminar(); });
    }
    resize(600, 560);
}

// The callbacks hold this, so they are removed before the engine is told to stop; otherwise
// stopping could call into a dialog that is being destroyed. Without an active run the engine is
// left alone.
WizNominaContinuaSimulacion::~WizNominaContinuaSimulacion()
{
    if (m_contexto.motor != nullptr && m_corriendo) {
        m_contexto.motor->limpiaCallBacks();
        m_contexto.motor->detiene();
    }
}

// Reloads scenarios and concepts each time the dialog is shown, which also puts both combos back
// on their blank first entry.
void WizNominaContinuaSimulacion::showEvent(QShowEvent *event)
{
    BaseCxWizardFiltro::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kWizSimAdvertencia));
    llenaEscenarios();
    m_concepto->clear();
    // The blank entry carries 0, the value beforeMove takes as no concept chosen.
    m_concepto->addItem(QString(), 0);
    if (m_contexto.conceptos) {
        for (const auto &[numero, descripcion] : m_contexto.conceptos()) {
            // Concepts from 1000 upwards are not offered: 999 is listed, 1000 is not.
            if (numero < 1000) {
                m_concepto->addItem(QStringLiteral("%1 = %2").arg(numero).arg(descripcion), numero);
            }
        }
    }
}

// Each scenario item holds its code as the normal data and a list of code, year, first and last
// month under the next role. The blank first item has no such list, and its empty code is what
// beforeMove refuses. Without a scenario source only the blank item remains.
void WizNominaContinuaSimulacion::llenaEscenarios()
{
    m_escenario->clear();
    m_escenario->addItem(QString(), QString());
    if (!m_contexto.escenarios) {
        return;
    }
    ClientDataSet escenarios;
    escenarios.setData(m_contexto.escenarios().toByteArray());
    for (escenarios.first(); !escenarios.eof(); escenarios.next()) {
        const QString codigo = escenarios.field(QStringLiteral("EscenarioCodigo")).asString().trimmed();
        QVariantList datos{codigo,
                           escenarios.field(QStringLiteral("EscenarioYear")).asString().trimmed().toInt(),
                           escenarios.field(QStringLiteral("EscenarioMesIni")).asInteger(),
                           escenarios.field(QStringLiteral("EscenarioMesFin")).asInteger()};
        // cargaParametros cuts the description out of this text by the length of the code plus
        // two, so the separator must stay exactly two characters long.
        m_escenario->addItem(codigo + QStringLiteral(": ") +
                                 escenarios.field(QStringLiteral("EscenarioDesc")).asString().trimmed(),
                             codigo);
        m_escenario->setItemData(m_escenario->count() - 1, datos, Qt::UserRole + 1);
    }
}

// An unknown code changes nothing. The blank item can be selected but carries no list of four
// values, so the year and months shown before stay as they were.
void WizNominaContinuaSimulacion::eligeEscenario(const QString &codigo)
{
    const int i = m_escenario->findData(codigo);
    if (i < 0) {
        return;
    }
    m_escenario->setCurrentIndex(i);
    const QVariantList datos = m_escenario->itemData(i, Qt::UserRole + 1).toList();
    if (datos.size() == 4) {
        m_year->setValue(datos.at(1).toInt());
        // The scenario's month is used as a position, not as a month number: 0 selects month 1 and
        // 11 selects month 12. Values outside 0 to 12 are brought to the nearest end, so the combo
        // does not end up without a selection.
        m_mesInicial->setCurrentIndex(std::clamp(datos.at(2).toInt(), 0, 12));
        m_mesFinal->setCurrentIndex(std::clamp(datos.at(3).toInt(), 0, 12));
    }
}

// Only forward steps that have not been refused yet are checked, and the first failure is the one
// reported. Equal months pass: 5 to 5 is a range of one month. The PTU fields count only while its
// box is checked, and the aguinaldo page has no checks.
void WizNominaContinuaSimulacion::beforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || !canMove) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        if (m_year->value() <= 0) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinYear), m_year);
        } else if (m_mesFinal->currentData().toInt() < m_mesInicial->currentData().toInt()) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimMeses), m_mesFinal);
        } else if (m_escenario->currentData().toString().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinEscenario), m_escenario);
        }
    } else if (actual == m_paginaPTU && m_ptu->isChecked()) {
        if (m_utilidad->value() <= 0) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinUtilidad), m_utilidad);
        } else if (m_sumaDias->toPlainText().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinSumaDias), m_sumaDias);
        } else if (m_percepciones->toPlainText().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinPercepciones), m_percepciones);
        } else if (m_concepto->currentData().toInt() == 0) {
            canMove = errorEnControl(QString::fromUtf8(kWizSimSinConcepto), m_concepto);
        }
    }
}

// Gathers the fields into three lists: the general one of the base, one for the aguinaldo and one
// for the PTU. ejecutarWizard passes all three to the engine, so they have to be filled before it
// runs. The last two are filled even when their box is unchecked.
void WizNominaContinuaSimulacion::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    const int year = m_year->value();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("MesInicial"), m_mesInicial->currentData().toInt());
    p.addInteger(QStringLiteral("MesFinal"), m_mesFinal->currentData().toInt());
    p.addBoolean(QStringLiteral("TodosSupuestosRH"), true);
    p.addBoolean(QStringLiteral("TodasNominas"), false);
    // The year is that of the aguinaldo start date, not of the year field: a start on 15 March
    // 2024 gives 1 January 2024 here and 31 December 2024 below.
    p.addDate(QStringLiteral("FechaRH1"), DateTime::encodeDate(m_fechaIni->value().toQDate().year(), 1, 1));
    p.addDate(QStringLiteral("FechaRH2"), DateTime::encodeDate(m_fechaIni->value().toQDate().year(), 12, 31));
    p.addBoolean(QStringLiteral("CalcularAguinaldo"), m_aguinaldo->isChecked());
    p.addInteger(QStringLiteral("MesAguinaldo"), m_mesAguinaldo->currentData().toInt());
    p.addInteger(QStringLiteral("PeriodoAguinaldo"), m_periodoAguinaldo->currentData().toInt());
    p.addBoolean(QStringLiteral("CalcularPTU"), m_ptu->isChecked());
    p.addInteger(QStringLiteral("MesPTU"), m_mesPTU->currentData().toInt());
    p.addInteger(QStringLiteral("PeriodoPTU"), m_periodoPTU->currentData().toInt());
    const QString codigo = m_escenario->currentData().toString();
    const QString texto = m_escenario->currentText();
    // Takes off the code and the colon and space after it: with code E1, the text E1: Base is cut
    // at position 4 and leaves Base.
    const QString descripcion = texto.mid(codigo.size() + 2);
    p.addString(QStringLiteral("Escenario"), codigo);
    p.addString(QStringLiteral("EscenarioDescripcion"), descripcion);

    VelaParams &a = m_parametrosAguinaldo;
    a.addInteger(QStringLiteral("Year"), year);
    // 0 stands for the entry date and 1 for the seniority date; the two buttons exclude each
    // other, so testing one is enough.
    a.addInteger(QStringLiteral("Proporcional"), m_porAntiguedad->isChecked() ? 1 : 0);
    a.addDate(QStringLiteral("dInicial"), m_fechaIni->value());
    a.addDate(QStringLiteral("dFinal"), m_fechaFin->value());
    a.addString(QStringLiteral("Faltas"), m_faltas->toPlainText());
    a.addString(QStringLiteral("Incapacidades"), m_incapacidades->toPlainText());
    a.addString(QStringLiteral("Anticipos"), m_anticipos->toPlainText());
    a.addInteger(QStringLiteral("YearAguinaldo"), year);

    VelaParams &t = m_parametrosPTU;
    t.addInteger(QStringLiteral("Year"), year);
    t.addFloat(QStringLiteral("Utilidad"), m_utilidad->value());
    t.addFloat(QStringLiteral("SalarioTope"), m_salarioTope->value());
    t.addString(QStringLiteral("Percepciones"), m_percepciones->toPlainText());
    t.addString(QStringLiteral("SumaDias"), m_sumaDias->toPlainText());
    t.addString(QStringLiteral("FiltroDirector"), m_director->toPlainText());
    t.addString(QStringLiteral("FiltroPlanta"), m_planta->toPlainText());
    t.addString(QStringLiteral("FiltroEventual"), m_eventual->toPlainText());
    t.addInteger(QStringLiteral("YearPTU"), year);
    t.addInteger(QStringLiteral("Concepto"), m_concepto->currentData().toInt());

    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Escenario"), codigo + QStringLiteral(": ") + descripcion);
    d.addInteger(QString::fromUtf8("Año"), year);
    d.addString(QString::fromUtf8("Calcular nóminas"), QStringLiteral("Rango de meses"));
    d.addString(QStringLiteral("Mes inicial"),
                DmCalculoNominaContinua::textoMes(m_mesInicial->currentData().toInt()));
    d.addString(QStringLiteral("Mes final"),
                DmCalculoNominaContinua::textoMes(m_mesFinal->currentData().toInt()));
    d.addBoolean(QStringLiteral("Calcular aguinaldo"), m_aguinaldo->isChecked());
    d.addBoolean(QStringLiteral("Calcular PTU"), m_ptu->isChecked());
}

// paso is the position reached, not an increment. The bar is capped at its maximum, and a blank
// message is replaced by a percentage, so step 25 of 200 reads Avance 12.5 %.
void WizNominaContinuaSimulacion::avance(const QString &mensaje, int paso, bool &continuar)
{
    m_barra->setValue(std::min(paso, m_barra->maximum()));
    if (mensaje.trimmed().isEmpty() && m_barra->maximum() > 0) {
        m_avance->setText(QStringLiteral("Avance %1 %").arg(paso * 100.0 / m_barra->maximum(), 4, 'f', 1));
    } else {
        m_avance->setText(mensaje);
    }
    // A cancellation reaches the engine here, at its next progress call, and not at the moment the
    // user asks for it.
    continuar = !m_cancelado;
}

// The returned true says nothing about the outcome, which alTerminar reports. A missing engine
// throws before any state changes, so the dialog can still be closed normally.
bool WizNominaContinuaSimulacion::ejecutarWizard()
{
    DmCalculoNominaContinua *motor = m_contexto.motor;
    if (motor == nullptr) {
        throw Error(QString::fromUtf8("No hay un motor de simulación"));
    }
    motor->setOnCallBackStart([this](const QString &mensaje, int maximo) {
        // A maximum of 0 is raised to 1, which avoids the busy bar and keeps the division in
        // avance valid.
        m_barra->setRange(0, std::max(maximo, 1));
        m_barra->setValue(0);
        m_avance->setText(mensaje.trimmed().isEmpty() ? QString::fromUtf8(kWizSimIniciando) : mensaje);
    });
    motor->setOnCallBack(
        [this](const QString &mensaje, int paso, bool &continuar) { avance(mensaje, paso, continuar); });
    motor->setOnCallBackEnd([this](const QString &mensaje) {
        m_barra->setValue(m_barra->maximum());
        m_avance->setText(mensaje.trimmed().isEmpty() ? QString::fromUtf8(kWizSimTerminada) : mensaje);
    });
    // Both flags are set before inicia, because the run may end inside that call and alTerminar
    // ignores a run that is not marked as active. A cancellation left from an earlier run has to
    // be cleared too, or avance would tell the new one to stop at its first step.
    m_cancelado = false;
    m_corriendo = true;
    anterior()->setEnabled(false);
    motor->inicia(parameterList(), m_parametrosAguinaldo, m_parametrosPTU);
    // m_corriendo is tested again, since a run that already ended in inicia must not be driven
    // further. With m_automatico off, corre is not called from here.
    if (m_corriendo && m_automatico) {
        motor->corre();
    }
    return true;
}

void WizNominaContinuaSimulacion::terminaWizard()
{
    // The wizard closes when the run ends (alTerminar).
}

// Only sets the flag and the text, so repeated calls do no harm. The dialog stays open until the
// engine reports its end.
void WizNominaContinuaSimulacion::pideCancelar()
{
    m_cancelado = true;
    m_avance->setText(QStringLiteral("Cancelando..."));
}

// Handles each run once: a signal without an active run is ignored. m_corriendo is cleared before
// the message dialogs, so that from then on reject and closeEvent no longer turn into cancel
// requests.
void WizNominaContinuaSimulacion::alTerminar()
{
    if (!m_corriendo) {
        return;
    }
    m_corriendo = false;
    DmCalculoNominaContinua *motor = m_contexto.motor;
    motor->limpiaCallBacks();
    anterior()->setEnabled(true);
    using R = DmCalculoNominaContinua::Resultado;
    switch (motor->resultado()) {
    case R::Correcto:
        dialogoInformacion(windowTitle(), QString::fromUtf8(kWizSimCorrecto), 0);
        break;
    case R::ConErrores:
        dialogoError(windowTitle(), QString::fromUtf8(kWizSimConErrores), 0);
        break;
    case R::Cancelado:
        dialogoInformacion(windowTitle(), QString::fromUtf8(kWizSimCancelada), 0);
        break;
    case R::Fallido:
        // The wizard stays open and keeps what was chosen; the settings are not written back.
        dialogoError(windowTitle(),
                     QString::fromUtf8(kWizSimErrorEjecutar) + QStringLiteral("\n") + motor->error(), 0);
        // Only this outcome leaves the dialog open; the execute button is enabled again so the
        // same choices can be tried once more.
        ejecutar()->setEnabled(true);
        return;
    }
    // A run with errors closes like a correct one, as accepted and after descargaDefaults. A
    // cancelled one skips descargaDefaults and goes straight to QDialog's reject, passing over the
    // one of this class and its base.
    if (motor->resultado() != R::Cancelado) {
        descargaDefaults();
        accept();
    } else {
        QDialog::reject();
    }
}

// Escape arrives here in a QDialog. While the engine runs it only asks for cancellation.
void WizNominaContinuaSimulacion::reject()
{
    if (m_corriendo) {
        pideCancelar();
        return;
    }
    BaseCxWizardFiltro::reject();
}

// The window's close button comes here. The event has to be ignored explicitly, or the window
// would close while the engine still calls back into it.
void WizNominaContinuaSimulacion::closeEvent(QCloseEvent *event)
{
    if (m_corriendo) {
        event->ignore();
        pideCancelar();
        return;
    }
    BaseCxWizardFiltro::closeEvent(event);
}

} // namespace cardo
