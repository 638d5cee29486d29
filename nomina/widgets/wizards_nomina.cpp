/*
 * Builds the payroll wizards that calculate, close, reopen, mark and settle a payroll and that
 * define its periods, all on shared base wizards. Each constructor puts its controls on the
 * parameters page or on a page of its own, and cargaParametros() later turns them into process
 * parameters and a readable summary. The showEvent() and cargaParametros() overrides call a base
 * first and then add their own part. Two wizards also check the user's choices in
 * wizardBeforeMove(), on forward moves only. Period, year and rights come from contexto().cliente,
 * which may be null and is tested before use.
 */
#include "nomina/widgets/wizards_nomina.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/nomina_numeros.h"
#include "server_api/procesos/tipos_calculo.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_text_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Texts of the calculation wizard.
const char *const kWizCalcCaption = "Calcular Nómina";
const char *const kWizCalcDescripcion = "Proceso que calcula para cada empleado, las horas de asistencia y "
                                        "excepciones registradas en el periodo.";
const char *const kWizCalcTipoTitulo = "Tipo de Cálculo";
const char *const kWizCalcTipoDescripcion = "Seleccione los parámetros para el tipo de cálculo.";
const char *const kWizCalcGrupo = " &Tipo de Cálculo ";
const char *const kWizCalcTiempos = "&Mostrar Tiempos de Cálculo";
const char *const kWizCalcScript = "&Incluir Sentencia de SQL en Bitácora";
const char *const kWizCalcAdvertencia =
    "Al aplicar este proceso se calcularán los montos a pagar para los empleados indicados.";
const int kWizCalcAyuda = 30341;

// The members without parameters of their own.
struct WizNomSimpleFila
{
    // The key that the WizNomSimple constructor looks for; a process number without a row here
    // makes it throw.
    int proceso = 0;
    const char *caption = "";
    int ayuda = 0;
    const char *titulo = "";
    const char *descripcion = "";
    const char *advertencia = "";
    const char *arrancador = "";
    // Whether the seleccionar() button is shown. Rows that leave it out keep false, so of the rows
    // below only process 26 shows the button.
    bool verifica = false;
};

// One row per process that WizNomSimple can serve. A new row is enough for the constructor to
// accept its number. The designated initializers must follow the order in which the fields are
// declared.
const WizNomSimpleFila kWizNomSimples[] = {
    {.proceso = 18,
     .caption = "Afectar Nómina",
     .ayuda = 30342,
     .titulo = "Afectar nómina",
     .descripcion =
         "Proceso que cierra una nómina a cualquier modificación y suma sus montos a los acumulados "
         "correspondientes.",
     .advertencia = "Al aplicar este proceso se afectarán los acumulados con los totales de la nómina, y la "
                    "nómina quedará con estatus de afectada.",
     .arrancador = "AfectarNomina"},
    {.proceso = 22,
     .caption = "Desafectar Nómina",
     .ayuda = 30349,
     .titulo = "Desafectar nómina",
     .descripcion = "El proceso resta de los acumulados, los montos del período previamente afectado.",
     .advertencia = "El proceso resta de los acumulados, los montos del periodo previamente afectado. Al "
                    "desafectar una nómina, su estatus pasa a 'Calculada total' lo que permite modificarla y "
                    "recalcularla.",
     .arrancador = "DesafectarNomina"},
    {.proceso = 26,
     .caption = "Pagar Por Fuera",
     .ayuda = 33413,
     .titulo = "Pagar por fuera",
     .descripcion =
         "Proceso que pone una marca en los registros de nómina de los empleados seleccionados para "
         "que puedan ser filtrados en recibos y listados.",
     .advertencia =
         "Al aplicar el proceso se marcarán las nóminas de los empleados indicados, y no podrán ser "
         "modificadas, ni se les podrá agregar nuevas excepciones de montos",
     .arrancador = "PagarPorFuera",
     .verifica = true},
};

// Texts of the global settlement wizard.
const char *const kWizLiqCaption = "Liquidación Global";
const char *const kWizLiqTitulo = "Liquidación global";
const char *const kWizLiqDescripcion =
    "Proceso que facilita la labor de liquidar o indemnizar a un conjunto de empleados.";
const char *const kWizLiqAdvertencia =
    "Al aplicar el proceso se realizará el cálculo de liquidaciones de los empleados indicados.";
// The position is the radio's id and the value of indiceTipo(), so the order matters: 0 is
// "Liquidación" and 1 is "Indemnización". The process parameter is that index plus one.
const char *const kWizLiqTipos[] = {"Liquidación", "Indemnización"};
const int kWizLiqAyuda = 33415;
// The most characters the observations edit accepts. Both captions of kWizLiqTipos must fit in it,
// since they are written to that edit and a longer text would be cut.
const int kWizLiqMaxObservaciones = 30;

// Texts of the global severance simulation wizard and of its calculation.
const char *const kWizLiqSimCaption = "Liquidación Global de Finiquitos";
const char *const kWizLiqSimDescripcion =
    "Liquidación global de finiquitos detecta a los empleados que fueron dados de baja en la nómina activa y "
    "cálcula la liquidación de cada uno de ellos.";
const char *const kWizLiqSimAdvertencia =
    "Se efectuará un balance de los conceptos pendientes de pago del empleado para saldarlos.";
const char *const kWizLiqSimPrevias = "Simulaciones previas";
const char *const kWizLiqSimPreviasDescripcion =
    "Indique qué hacer con los empleados que ya tienen una simulación aprobada o aplicada en el año.";
// The position is the button id in both groups of previous simulations: setEncimar() checks id 1
// to overwrite and encima() compares with 1. Swapping the texts would turn the meaning of the
// answer around.
const char *const kWizLiqSimOpciones[] = {"Dejar la Anterior", "Encimar Nueva"};
const int kWizLiqSimAyuda = 383000;
const char *const kWizCalcSimDescripcion = "Proceso que permite visualizar los montos que se le tendrían que "
                                           "entregar a un empleado si es despedido o "
                                           "renunciará.";
const char *const kWizCalcSimAdvertencia =
    "Se efectuará el cálculo de nómina de finiquito para los empleados seleccionados.";
const int kWizCalcSimAyuda = 10020530;

// The settlement kind of the two global settlement wizards: "Liquidación" or "Indemnización", and
// the observations that take the kind's caption whenever another kind is chosen.
struct WizLiqTipo
{
    // Plain pointers to widgets owned by their Qt parents; the struct only carries them from
    // wizLiqTipo() to the constructor that keeps them.
    QRadioButton *liquidacion;
    QRadioButton *indemnizacion;
    QButtonGroup *grupo;
    QLineEdit *observaciones;
};

// Adds the kind's group box and the observations edit as two rows of forma, with caja as their
// parent. It starts on "Liquidación" with that caption as the observations, so a user who touches
// nothing still sends a text. Both settlement wizards call it, so a change here reaches both.
WizLiqTipo wizLiqTipo(QWidget *caja, QFormLayout *forma)
{
    WizLiqTipo t{};
    auto *tipo = new QGroupBox(QStringLiteral("Tipo"), caja);
    tipo->setObjectName(QStringLiteral("GRTipo"));
    auto *columnas = new QHBoxLayout(tipo);
    // The group belongs to the box and lives as long as the radios. It gives them the ids 0 and 1
    // that the click handler uses as an index.
    t.grupo = new QButtonGroup(tipo);
    t.liquidacion = new QRadioButton(QString::fromUtf8(kWizLiqTipos[0]), tipo);
    t.liquidacion->setObjectName(QStringLiteral("GRTipo_0"));
    t.indemnizacion = new QRadioButton(QString::fromUtf8(kWizLiqTipos[1]), tipo);
    t.indemnizacion->setObjectName(QStringLiteral("GRTipo_1"));
    t.grupo->addButton(t.liquidacion, 0);
    t.grupo->addButton(t.indemnizacion, 1);
    columnas->addWidget(t.liquidacion);
    columnas->addWidget(t.indemnizacion);
    forma->addRow(tipo);
    t.observaciones = new QLineEdit(caja);
    t.observaciones->setObjectName(QStringLiteral("Observaciones"));
    t.observaciones->setMaxLength(kWizLiqMaxObservaciones);
    t.observaciones->setMinimumWidth(240);
    forma->addRow(QStringLiteral("Observaciones:"), t.observaciones);
    t.liquidacion->setChecked(true);
    t.observaciones->setText(QString::fromUtf8(kWizLiqTipos[0]));
    // The lambda copies this pointer, not t, because t is a local that is gone when the user
    // clicks.
    QLineEdit *observaciones = t.observaciones;
    // idClicked comes from the user's clicks and not from setChecked(), so setting a kind in code
    // leaves the observations as they are. A click replaces whatever was typed: with "Baja de
    // marzo" in the edit, choosing id 1 leaves "Indemnización". The edit is the context object, so
    // the connection ends when it is destroyed.
    QObject::connect(t.grupo, &QButtonGroup::idClicked, observaciones, [observaciones](int id) {
        observaciones->setText(QString::fromUtf8(kWizLiqTipos[id == 1 ? 1 : 0]));
    });
    return t;
}

// Texts of the define periods wizard.
const char *const kWizDefCaption = "Definir Periodos";
const char *const kWizDefDescripcion =
    "Este proceso genera los periodos de nómina que se utilizarán para el año.";
const char *const kWizDefAdvertencia =
    "Al aplicar el proceso se crearán los periodos del tipo de nómina indicado.";
const char *const kWizDefTipoInvalido = "El tipo de nómina es invalido.";
const char *const kWizDefInicial = "El Periodo Inicial Tiene Que Ser Mayor o Igual a Uno";
const char *const kWizDefFinal = "El Periodo Final Tiene Que Ser Mayor o Igual Al Período Inicial";
// "%1" takes the name of the payroll type that was refused.
const char *const kWizDefConfidencial = "No es posible definir periodos para el tipo de nómina: '%1' ";
const int kWizDefAyuda = 30351;

// Creates the two-column form the parameter controls sit in and installs it on dueno. Fields keep
// their size hint, so a combo or a spin box does not stretch over the width of the page.
QFormLayout *wizNomForma(QWidget *dueno)
{
    auto *forma = new QFormLayout(dueno);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forma->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return forma;
}

// nombre becomes the object name and is read as Latin-1, so it must stay plain ASCII or Latin-1
// text.
QSpinBox *wizNomEntero(const char *nombre, int minimo, int maximo, int valor, QWidget *padre)
{
    auto *spin = new QSpinBox(padre);
    spin->setObjectName(QString::fromLatin1(nombre));
    // The range goes before the value because a QSpinBox clamps what it is given to its current
    // range, which is 0 to 99 by default. In the other order a start value of 150 would end as 99.
    spin->setRange(minimo, maximo);
    spin->setValue(valor);
    spin->setMinimumWidth(90);
    return spin;
}

// Returns the page's vertical layout, or creates one with the margins used here when the page has
// none. The page must have no layout or a QVBoxLayout: a widget holds one layout, and Qt does not
// install a second over it.
QVBoxLayout *wizNomCuerpo(QWidget *pagina)
{
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

// Adds a widget to the parameters page before its closing stretch.
void wizNomAgregaAParametros(QWidget *pagina, QWidget *widget)
{
    QVBoxLayout *cuerpo = wizNomCuerpo(pagina);
    // The last item is taken to be the stretch, so the widget goes just before it: with 4 items it
    // is inserted at index 3. A layout without items gives -1, which max() raises to 0.
    cuerpo->insertWidget(std::max(0, cuerpo->count() - 1), widget);
}

} // namespace

// ---- Calculation kinds ----

TiposCalculoOfrecidos tiposCalculoOfrecidos(StatusPeriodo status, UsoPeriodo uso, TipoRangoActivo filtro)
{
    // A range or a list counts as a limited selection of employees; the other filter values count
    // as no limit.
    const bool limita = filtro == TipoRangoActivo::raRango || filtro == TipoRangoActivo::raLista;
    TiposCalculoOfrecidos r;
    if (uso == UsoPeriodo::upEspecial) {
        const bool rango = limita;
        // In a special period kind 3 is open when the employees are limited or the payroll is
        // partly calculated. Partly calculated without a limit gives {true, true, false, true}
        // with 3 preselected; with a list all four are enabled and 2 is preselected.
        const bool pendiente = rango || status == StatusPeriodo::spCalculadaParcial;
        r.habilitados = {true, true, rango, pendiente};
        if (status == StatusPeriodo::spNueva) {
            r.preseleccion = 0;
        } else {
            // The order of preference is the limited selection, then the pending part, then kind
            // 1. Kinds 2 and 3 are picked here only under the same conditions that enabled them.
            r.preseleccion = rango ? 2 : (pendiente ? 3 : 1);
        }
        return r;
    }
    // Tested before the filter: a new period that is not special offers kind 0 alone, even when a
    // range or a list was chosen.
    if (status == StatusPeriodo::spNueva) {
        r.habilitados = {true, false, false, false};
        r.preseleccion = 0;
    } else if (limita) {
        // With limited employees the status no longer counts, so kinds 0 and 1 are closed for
        // partly calculated and partly closed periods too.
        r.habilitados = {false, false, true, true};
        r.preseleccion = 2;
    } else if (status == StatusPeriodo::spCalculadaParcial) {
        r.habilitados = {true, true, false, true};
        r.preseleccion = 3;
    } else if (status == StatusPeriodo::spAfectadaParcial) {
        // A partly closed payroll does not offer kind 0; the other three stay open without a limit
        // on the employees.
        r.habilitados = {false, true, true, true};
        r.preseleccion = 3;
    } else {
        // The remaining statuses, without a limit, offer kinds 0 and 1.
        r.habilitados = {true, true, false, false};
        r.preseleccion = 1;
    }
    return r;
}

// ---- Calcular Nómina ----

WizNomCalcular::WizNomCalcular(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomCalcular"));
    setWindowTitle(QString::fromUtf8(kWizCalcCaption));
    setProperty("ayuda", kWizCalcAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizCalcCaption),
                  QString::fromUtf8(kWizCalcDescripcion));
    setArrancador("CalcularNomina");

    // Created without a parent and then handed to agregaPagina(). The simulation wizard derived
    // from this class takes the page out again, so nothing here may rely on it staying in the
    // stack.
    m_paginaTipo = new QWidget;
    m_paginaTipo->setObjectName(QStringLiteral("TipoCalculo"));
    QVBoxLayout *cuerpo = wizNomCuerpo(m_paginaTipo);
    auto *grupo = new QGroupBox(QString::fromUtf8(kWizCalcGrupo), m_paginaTipo);
    grupo->setObjectName(QStringLiteral("GBTipoCalculo"));
    auto *radios = new QVBoxLayout(grupo);
    for (const TipoCalculoNomina &fila : kTiposCalculoNomina) {
        auto *radio = new QRadioButton(obtieneElemento(ListasFijas::lfTipoCalculo, fila.tipo), grupo);
        radio->setObjectName(QString::fromLatin1(fila.radio));
        radios->addWidget(radio);
        // Stored under the kind's number and not in the order of creation, so m_tipos can be
        // indexed by kind whatever the order of the rows in kTiposCalculoNomina.
        m_tipos.at(std::size_t(fila.tipo)) = radio;
    }
    cuerpo->addWidget(grupo);
    m_muestraTiempos = new QCheckBox(QString::fromUtf8(kWizCalcTiempos), m_paginaTipo);
    m_muestraTiempos->setObjectName(QStringLiteral("CBMuestraTiempos"));
    m_script = new QCheckBox(QString::fromUtf8(kWizCalcScript), m_paginaTipo);
    m_script->setObjectName(QStringLiteral("CBScript"));
    cuerpo->addWidget(m_muestraTiempos);
    cuerpo->addWidget(m_script);
    cuerpo->addStretch(1);
    agregaPagina(m_paginaTipo, QString::fromUtf8(kWizCalcTipoTitulo),
                 QString::fromUtf8(kWizCalcTipoDescripcion));
}

// Both options start unchecked whenever the wizard is shown. The warning is written after the base
// handler has run, so this text stands over anything set there.
void WizNomCalcular::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    m_muestraTiempos->setChecked(false);
    m_script->setChecked(false);
    advertencia()->setText(QString::fromUtf8(kWizCalcAdvertencia));
}

// Tests the radios of kinds 0 to 2 and takes 3 for what remains, so 3 is also the result when no
// radio is checked. aplicaTiposCalculo() checks one before the user reaches the page.
int WizNomCalcular::tipoCalculo() const
{
    for (int tipo = 0; tipo < 3; ++tipo) {
        if (m_tipos.at(std::size_t(tipo))->isChecked()) {
            return tipo;
        }
    }
    return 3;
}

// Puts the answer of tiposCalculoOfrecidos() on the radios. It reads tipoRango(), so it has to run
// after the user has chosen the employees. Without a client a default DatosPeriodo decides.
void WizNomCalcular::aplicaTiposCalculo()
{
    DmCliente *cliente = contexto().cliente;
    const DatosPeriodo periodo = cliente != nullptr ? cliente->getDatosPeriodoActivo() : DatosPeriodo();
    const TiposCalculoOfrecidos ofrecidos = tiposCalculoOfrecidos(periodo.status, periodo.uso, tipoRango());
    for (std::size_t i = 0; i < m_tipos.size(); ++i) {
        m_tipos.at(i)->setEnabled(ofrecidos.habilitados.at(i));
    }
    // The radios share one parent and are mutually exclusive, so this also unchecks a kind chosen
    // earlier, even one that has just been disabled.
    m_tipos.at(std::size_t(ofrecidos.preseleccion))->setChecked(true);
}

// On the way forward it refreshes the kinds when the filters are left and checks the user's right
// when the kind page is left. Moves back pass without either step.
void WizNomCalcular::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    // Runs on each forward pass from the filters, because another range can change what is
    // offered. A kind picked before going back to the filters is therefore replaced by the
    // preselected one.
    if (actual == paginaFiltros() && wizardControl()->widget(iNewPage) == m_paginaTipo) {
        aplicaTiposCalculo();
    } else if (actual == m_paginaTipo) {
        const int tipo = tipoCalculo();
        const TipoCalculoNomina *fila = tipoCalculoNomina(tipo);
        DmCliente *cliente = contexto().cliente;
        // The kinds share one right and each has its own bit in it, so a user may be allowed one
        // kind and refused another. The refusal names the kind and points to its radio.
        if (fila != nullptr && cliente != nullptr &&
            !cliente->derechos().tieneDerecho(kDerechoCalcularNomina, fila->bit)) {
            canMove = errorEnControl(QString::fromUtf8(kSinDerechoTipoCalculo)
                                         .arg(obtieneElemento(ListasFijas::lfTipoCalculo, tipo)),
                                     m_tipos.at(std::size_t(tipo)));
        }
    }
}

// Each choice is recorded twice: in parameterList() as a typed value under a code name, and in
// descripciones() under a readable caption. A new option needs both entries.
void WizNomCalcular::cargaParametros()
{
    WizNomBase::cargaParametros();
    const int tipo = tipoCalculo();
    parameterList().addBoolean(QStringLiteral("MuestraTiempos"), m_muestraTiempos->isChecked());
    parameterList().addBoolean(QStringLiteral("MuestraScript"), m_script->isChecked());
    parameterList().addInteger(QStringLiteral("TipoCalculo"), tipo);
    descripciones().addBoolean(QStringLiteral("Muestra tiempos"), m_muestraTiempos->isChecked());
    descripciones().addBoolean(QStringLiteral("Muestra script SQL"), m_script->isChecked());
    descripciones().addString(QString::fromUtf8("Tipo de cálculo"),
                              obtieneElemento(ListasFijas::lfTipoCalculo, tipo));
}

// ---- Afectar, Desafectar, Pagar por fuera ----

WizNomSimple::WizNomSimple(int proceso, const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
    , m_proceso(proceso)
{
    const WizNomSimpleFila *fila = nullptr;
    for (const WizNomSimpleFila &f : kWizNomSimples) {
        if (f.proceso == proceso) {
            fila = &f;
        }
    }
    if (fila == nullptr) {
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de nómina").arg(proceso));
    }
    setObjectName(QStringLiteral("WizNomSimple%1").arg(proceso));
    setWindowTitle(QString::fromUtf8(fila->caption));
    setProperty("ayuda", fila->ayuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(fila->titulo), QString::fromUtf8(fila->descripcion));
    setArrancador(fila->arrancador);
    seleccionar()->setVisible(fila->verifica);
    // Kept as a member because showEvent() writes it later, when fila is out of reach.
    m_advertencia = QString::fromUtf8(fila->advertencia);
}

void WizNomSimple::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(m_advertencia);
}

// ---- Liquidación Global ----

WizNomLiquidacionGlobal::WizNomLiquidacionGlobal(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomLiquidacionGlobal"));
    setWindowTitle(QString::fromUtf8(kWizLiqCaption));
    setProperty("ayuda", kWizLiqAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizLiqTitulo),
                  QString::fromUtf8(kWizLiqDescripcion));
    setArrancador("LiquidacionGlobal");
    seleccionar()->show();

    auto *caja = new QWidget(paginaParametros());
    const WizLiqTipo tipo = wizLiqTipo(caja, wizNomForma(caja));
    m_liquidacion = tipo.liquidacion;
    m_indemnizacion = tipo.indemnizacion;
    m_observaciones = tipo.observaciones;
    wizNomAgregaAParametros(paginaParametros(), caja);
}

void WizNomLiquidacionGlobal::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kWizLiqAdvertencia));
}

// Gives 0 for settlement and 1 for indemnity, the index into kWizLiqTipos. With neither radio
// checked it would be 0.
int WizNomLiquidacionGlobal::indiceTipo() const
{
    return m_indemnizacion->isChecked() ? 1 : 0;
}

void WizNomLiquidacionGlobal::cargaParametros()
{
    WizNomBase::cargaParametros();
    // The parameter counts from one: "Liquidación" goes as 1 and "Indemnización" as 2.
    parameterList().addInteger(QStringLiteral("TipoLiquidacion"), indiceTipo() + 1);
    parameterList().addString(QStringLiteral("Observaciones"), m_observaciones->text());
    // "N" marks a real settlement; LiquidacionGlobal sends the same parameter as "S".
    parameterList().addString(QStringLiteral("Simulacion"), QStringLiteral("N"));
    descripciones().addString(QString::fromUtf8("Tipo Liquidación"),
                              QString::fromUtf8(kWizLiqTipos[indiceTipo()]));
    descripciones().addString(QStringLiteral("Observaciones"), m_observaciones->text());
}

// ---- Liquidación Global de Finiquitos ----

LiquidacionGlobal::LiquidacionGlobal(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBasico(contexto, parent)
{
    setObjectName(QStringLiteral("LiquidacionGlobal"));
    setWindowTitle(QString::fromUtf8(kWizLiqSimCaption));
    setProperty("ayuda", kWizLiqSimAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizLiqSimCaption),
                  QString::fromUtf8(kWizLiqSimDescripcion));
    setArrancador("LiquidacionGlobalSimulacion");
    seleccionar()->show();

    auto *caja = new QWidget(paginaParametros());
    QFormLayout *forma = wizNomForma(caja);
    const WizLiqTipo tipo = wizLiqTipo(caja, forma);
    m_liquidacion = tipo.liquidacion;
    m_indemnizacion = tipo.indemnizacion;
    m_observaciones = tipo.observaciones;
    m_fecha = new VelaFecha(caja);
    m_fecha->setObjectName(QStringLiteral("FechaSimulacion"));
    forma->addRow(QString::fromUtf8("Fecha de Liquidación:"), m_fecha);
    m_incluirBajas = new QCheckBox(QStringLiteral("Incluir Bajas desde: "), caja);
    m_incluirBajas->setObjectName(QStringLiteral("IncluirBajas"));
    m_fechaBajas = new VelaFecha(caja);
    m_fechaBajas->setObjectName(QStringLiteral("FechaBaja"));
    m_fechaBajas->setEnabled(false);
    // The check box takes the label's place in the row, so it reads as the caption of the date it
    // enables.
    forma->addRow(m_incluirBajas, m_fechaBajas);
    wizNomAgregaAParametros(paginaParametros(), caja);
    // The date can be edited only while the box is checked. It was disabled above to match the
    // unchecked box, since toggled is not emitted until the state changes.
    connect(m_incluirBajas, &QCheckBox::toggled, m_fechaBajas, &QWidget::setEnabled);

    m_previas = new QWidget;
    m_previas->setObjectName(QStringLiteral("SimulacionesPrevias"));
    QVBoxLayout *cuerpo = wizNomCuerpo(m_previas);
    // Builds one box with its two radios and returns it. The button group goes out through the
    // reference parameter, so each call fills both the box member and its group member. Ids 0 and
    // 1 follow kWizLiqSimOpciones.
    const auto grupo = [this, cuerpo](const char *nombre, QButtonGroup *&botones) {
        auto *caja = new QGroupBox(m_previas);
        caja->setObjectName(QString::fromLatin1(nombre));
        auto *radios = new QVBoxLayout(caja);
        botones = new QButtonGroup(caja);
        for (int i = 0; i < 2; ++i) {
            auto *radio = new QRadioButton(QString::fromUtf8(kWizLiqSimOpciones[i]), caja);
            radio->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
            botones->addButton(radio, i);
            radios->addWidget(radio);
        }
        cuerpo->addWidget(caja);
        return caja;
    };
    m_grupoAprobadas = grupo("GrSimAprobadas", m_encimarAprobadas);
    m_grupoAplicadas = grupo("GrSimAplicadas", m_encimarAplicadas);
    cuerpo->addStretch(1);
    // The question about earlier simulations comes before the employees are filtered.
    agregaPaginaAntesDeFiltros(m_previas, QString::fromUtf8(kWizLiqSimPrevias),
                               QString::fromUtf8(kWizLiqSimPreviasDescripcion));
}

// Sets both dates to the client's default date, writes the default year into the group titles and
// returns both answers to keeping the earlier simulation. Without a client the dates are default
// DateTime values and the year reads 0.
void LiquidacionGlobal::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kWizLiqSimAdvertencia));
    DmCliente *cliente = contexto().cliente;
    const DateTime hoy = cliente != nullptr ? cliente->fechaDefault() : DateTime();
    m_fecha->setValue(hoy);
    m_fechaBajas->setValue(hoy);
    const int year = cliente != nullptr ? cliente->yearDefault() : 0;
    m_grupoAprobadas->setTitle(QStringLiteral("Si ya existen simulaciones aprobadas en el %1").arg(year));
    m_grupoAplicadas->setTitle(QStringLiteral("Si ya existen simulaciones aplicadas en el %1").arg(year));
    // The question about approved simulations appears only when the global setting requires
    // approval. Without a settings module the group is hidden, and encima() then answers false for
    // it.
    m_grupoAprobadas->setVisible(
        contexto().global != nullptr &&
        contexto().global->getGlobalBooleano(NominaNumeros::kGlobalRequiereAprobacion));
    setEncimar(m_grupoAprobadas, false);
    setEncimar(m_grupoAplicadas, false);
}

// Checks "Encimar Nueva" or "Dejar la Anterior" in the group given. Any box other than
// m_grupoAprobadas is taken as the applied one.
void LiquidacionGlobal::setEncimar(QGroupBox *grupo, bool encimar)
{
    QButtonGroup *botones = grupo == m_grupoAprobadas ? m_encimarAprobadas : m_encimarAplicadas;
    botones->button(encimar ? 1 : 0)->setChecked(true);
}

int LiquidacionGlobal::indiceTipo() const
{
    return m_indemnizacion->isChecked() ? 1 : 0;
}

// True when overwriting is chosen in that group. It asks isHidden() because isVisible() would also
// be false while another page of the wizard is in front. With id 1 checked in the approved group
// and that group hidden, the result is false and "N" is sent.
bool LiquidacionGlobal::encima(const QButtonGroup *grupo) const
{
    // A hidden group (the company does not approve simulations) leaves the approved ones.
    return grupo->checkedId() == 1 && (grupo != m_encimarAprobadas || !m_grupoAprobadas->isHidden());
}

void LiquidacionGlobal::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const bool aprobadas = encima(m_encimarAprobadas);
    const bool aplicadas = encima(m_encimarAplicadas);
    const bool conBajas = m_incluirBajas->isChecked();
    parameterList().addInteger(QStringLiteral("TipoLiquidacion"), indiceTipo() + 1);
    parameterList().addString(QStringLiteral("Observaciones"), m_observaciones->text());
    parameterList().addString(QStringLiteral("Simulacion"), QStringLiteral("S"));
    parameterList().addString(QStringLiteral("EncimarAprobada"),
                              aprobadas ? QStringLiteral("S") : QStringLiteral("N"));
    parameterList().addString(QStringLiteral("EncimarAplicada"),
                              aplicadas ? QStringLiteral("S") : QStringLiteral("N"));
    parameterList().addDate(QStringLiteral("FechaSimulacion"), m_fecha->value());
    // FechaBaja is sent either way, as a default DateTime when the box is unchecked, so a date
    // left in the disabled edit does not travel. The summary leaves the line out in that case.
    parameterList().addDate(QStringLiteral("FechaBaja"), conBajas ? m_fechaBajas->value() : DateTime());
    const auto siNo = [](bool si) { return si ? QString::fromUtf8("Sí") : QStringLiteral("No"); };
    descripciones().addString(QString::fromUtf8("Tipo liquidación"),
                              QString::fromUtf8(kWizLiqTipos[indiceTipo()]));
    descripciones().addString(QStringLiteral("Observaciones"), m_observaciones->text());
    descripciones().addString(QStringLiteral("Encimar aprobadas"), siNo(aprobadas));
    descripciones().addString(QStringLiteral("Encimar aplicadas"), siNo(aplicadas));
    descripciones().addDate(QString::fromUtf8("Fecha de liquidación"), m_fecha->value());
    if (conBajas) {
        descripciones().addDate(QString::fromUtf8("Incluír bajas desde"), m_fechaBajas->value());
    }
}

// ---- Calcular Nómina de la simulación global ----

WizNomCalcularSimulacion::WizNomCalcularSimulacion(const ContextoWizardNomina &contexto,
                                                   int periodoSimulacion, std::function<bool(int)> calcula,
                                                   QWidget *parent)
    : WizNomCalcular(contexto, parent)
    , m_periodo(periodoSimulacion)
    , m_calcula(std::move(calcula))
{
    setObjectName(QStringLiteral("WizNomCalcularSimulacion"));
    setProperty("ayuda", kWizCalcSimAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizCalcCaption),
                  QString::fromUtf8(kWizCalcSimDescripcion));
    quitaPaginaFiltros();
    // removeWidget() takes the page out of the stack without deleting it. It has to stay alive
    // because WizNomCalcular::showEvent() still writes to its check boxes, so the dialog becomes
    // its parent and it is kept hidden.
    wizardControl()->removeWidget(paginaTipoCalculo());
    paginaTipoCalculo()->setParent(this);
    paginaTipoCalculo()->hide();
    seleccionar()->hide();
    // There is no going back from the summary: the parameters page holds nothing to change.
    connect(wizardControl(), &QStackedWidget::currentChanged, anterior(),
            [this] { anterior()->setEnabled(false); });
}

void WizNomCalcularSimulacion::showEvent(QShowEvent *event)
{
    WizNomCalcular::showEvent(event);
    // Must follow the call above, which writes the warning of the ordinary calculation.
    advertencia()->setText(QString::fromUtf8(kWizCalcSimAdvertencia));
    // The connection made in the constructor acts on page changes only, so the first page needs
    // the button disabled here.
    anterior()->setEnabled(false);
}

// Calls WizNomBase and skips WizNomCalcular on purpose of the result: the kind and the two options
// are not added, since their page is not shown. The period goes only into the summary here; the
// calculation gets it through ejecutarWizard().
void WizNomCalcularSimulacion::cargaParametros()
{
    WizNomBase::cargaParametros();
    descripciones().addInteger(QString::fromUtf8("Periodo de simulación"), m_periodo);
}

// Calls the function given to the constructor with the simulation period and returns its answer.
// An empty function is reported as an Error with a readable text, where calling it would throw
// std::bad_function_call.
bool WizNomCalcularSimulacion::ejecutarWizard()
{
    if (!m_calcula) {
        throw Error(QString::fromUtf8("No hay un módulo de procesos"));
    }
    return m_calcula(m_periodo);
}

// ---- Definir Periodos ----

WizNomDefinirPeriodos::WizNomDefinirPeriodos(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomDefinirPeriodos"));
    setWindowTitle(QString::fromUtf8(kWizDefCaption));
    setProperty("ayuda", kWizDefAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizDefCaption),
                  QString::fromUtf8(kWizDefDescripcion));
    setArrancador("DefinirPeriodos");
    ocultaPeriodo();
    quitaPaginaFiltros();
    advertencia()->setText(QString::fromUtf8(kWizDefAdvertencia));

    auto *caja = new QWidget(paginaParametros());
    auto *forma = wizNomForma(caja);
    m_tipo = new QComboBox(caja);
    m_tipo->setObjectName(QStringLiteral("iTipoPeriodo"));
    m_tipo->setMinimumWidth(220);
    forma->addRow(QString::fromUtf8("&Tipo de Nómina:"), m_tipo);
    m_referencia = new VelaFecha(caja);
    m_referencia->setObjectName(QStringLiteral("dReferencia"));
    forma->addRow(QString::fromUtf8("Fecha Inicial Periodo #&1:"), m_referencia);
    m_dias = wizNomEntero("iDias", 0, 999, 5, caja);
    forma->addRow(QString::fromUtf8("&Días de Fondo:"), m_dias);
    // Both period spin boxes accept zero and negative numbers, so the limits are enforced in
    // wizardBeforeMove(), where the user gets a message.
    m_perIni = wizNomEntero("iPerIni", -9999, 9999, 1, caja);
    forma->addRow(QString::fromUtf8("Período &Inicial:"), m_perIni);
    m_perFin = wizNomEntero("iPerFin", -9999, 9999, 0, caja);
    forma->addRow(QString::fromUtf8("Período &Final:"), m_perFin);
    wizNomAgregaAParametros(paginaParametros(), caja);
    setParametrosControl(m_tipo);

    DmCliente *cliente = contexto.cliente;
    if (cliente != nullptr && cliente->yearDefault() > 0) {
        // Proposes January 1 of the default year. Without a client or a year above zero the edit
        // keeps its own initial value.
        m_referencia->setValue(DateTime::encodeDate(cliente->yearDefault(), 1, 1));
    }
    // Comes last because it fills m_tipo, which must exist by then.
    llenaTipos();
}

// Refills the combo from the refreshed payroll types and selects one. The combo stays empty when
// there is no client, when one of the three fields is not found or when no row passes;
// wizardBeforeMove() then stops the user.
void WizNomDefinirPeriodos::llenaTipos()
{
    m_tipo->clear();
    DmCliente *cliente = contexto().cliente;
    if (cliente == nullptr) {
        return;
    }
    VelaLookupDataSet &tipos = cliente->cdsTPeriodos();
    tipos.refrescar();
    const QStringList visibles = cliente->listaTipoPeriodoConfidencial();
    // The fields are looked up once and read again for each row as the cursor moves.
    const Field *codigo = tipos.findField(QStringLiteral("TP_TIPO"));
    const Field *descripcion = tipos.findField(QStringLiteral("TP_DESCRIP"));
    const Field *clase = tipos.findField(QStringLiteral("TP_CLAS"));
    if (codigo == nullptr || descripcion == nullptr || clase == nullptr) {
        return;
    }
    for (tipos.first(); !tipos.eof(); tipos.next()) {
        const int tipo = codigo->asInteger();
        // A type is offered only with a description that is not blank, a class other than 0 and a
        // code in the client's confidential list.
        if (descripcion->asString().trimmed().isEmpty() || clase->asInteger() == 0 ||
            codigoEnLista(visibles, tipo).isEmpty()) {
            continue;
        }
        // The code is stored as the item's data; findData() below and the later steps work with it
        // and not with the visible text.
        m_tipo->addItem(valorDeListaPorCodigo(visibles, tipo), tipo);
    }
    tipos.first();
    if (m_tipo->count() > 0) {
        m_tipo->setCurrentIndex(0);
    }
    // Prefers the active period's type unless its classification is tpDiario. findData() gives -1
    // when that type was filtered out, and the first item then stays selected.
    if (cliente->periodoClasificacion() != ClasifiPeriodo::tpDiario) {
        const int activo = m_tipo->findData(int(cliente->periodoTipo()));
        if (activo >= 0) {
            m_tipo->setCurrentIndex(activo);
        }
    }
}

// Checks the page when it is left forward and stops at the first problem, so the user sees one
// message at a time, tied to its control.
void WizNomDefinirPeriodos::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // An index below zero means that nothing is selected, as when llenaTipos() found no type to
    // offer.
    if (m_tipo->currentIndex() < 0) {
        canMove = errorEnControl(QString::fromUtf8(kWizDefTipoInvalido), m_tipo);
        return;
    }
    if (m_perIni->value() <= 0) {
        canMove = errorEnControl(QString::fromUtf8(kWizDefInicial), m_perIni);
        return;
    }
    // A final period of zero or less skips the comparison, so the initial values 1 and 0 pass.
    // With 5 as the initial period, 3 is refused and 5 is accepted.
    if (m_perFin->value() > 0 && m_perFin->value() < m_perIni->value()) {
        canMove = errorEnControl(QString::fromUtf8(kWizDefFinal), m_perFin);
        return;
    }
    DmCliente *cliente = contexto().cliente;
    const int tipo = m_tipo->currentData().toInt();
    // The list is asked for again here, so the type is checked against what the client returns now
    // and not when the combo was filled.
    if (cliente != nullptr && codigoEnLista(cliente->listaTipoPeriodoConfidencial(), tipo).isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizDefConfidencial)
                                     .arg(valorDeListaPorCodigo(cliente->listaTipoPeriodo(), tipo)),
                                 m_tipo);
    }
}

void WizNomDefinirPeriodos::cargaParametros()
{
    WizNomBase::cargaParametros();
    DmCliente *cliente = contexto().cliente;
    const int tipo = m_tipo->currentData().toInt();
    // Stays 0 when there is no client, the data set is not active or the type is not found.
    int clasifi = 0;
    if (cliente != nullptr) {
        VelaLookupDataSet &tipos = cliente->cdsTPeriodos();
        // The combo holds just the code, so the class is looked up in the data set. locate() moves
        // the cursor of the client's shared data set, and the class is read from the row it lands
        // on.
        if (tipos.isActive() && tipos.locate(QStringLiteral("TP_TIPO"), OleVariant(tipo))) {
            clasifi = tipos.field(QStringLiteral("TP_CLAS")).asInteger();
        }
    }
    parameterList().addInteger(QStringLiteral("Tipo"), tipo);
    parameterList().addInteger(QStringLiteral("Clasifi"), clasifi);
    parameterList().addDate(QStringLiteral("Fecha"), m_referencia->value());
    parameterList().addInteger(QStringLiteral("Dias"), m_dias->value());
    parameterList().addInteger(QStringLiteral("PeriodoInicial"), m_perIni->value());
    parameterList().addInteger(QStringLiteral("PeriodoFinal"), m_perFin->value());
    parameterList().addInteger(QStringLiteral("Year"), cliente != nullptr ? cliente->yearDefault() : 0);
    descripciones().addString(QStringLiteral("Tipo"), m_tipo->currentText());
    descripciones().addDate(QStringLiteral("Fecha Inicial"), m_referencia->value());
    descripciones().addInteger(QStringLiteral("Dias de Fondo"), m_dias->value());
    descripciones().addInteger(QStringLiteral("Periodo Inicial"), m_perIni->value());
    descripciones().addInteger(QStringLiteral("Periodo Final"), m_perFin->value());
}

} // namespace cardo
