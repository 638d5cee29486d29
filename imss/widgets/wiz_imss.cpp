/*
 * Builds the IMSS process wizards and turns what the user enters into a parameter list for a start
 * callback. WizImssBaseFiltro holds the choice of settlement that WizImssCalcular and
 * WizImssRecargos extend; the other two wizards build straight on CxBaseWizard. The constructors
 * create the widgets, wizardBeforeMove can refuse to leave the first page, and cargaParametros
 * fills parameterList() for the process and descripciones() for the user. Overrides call their
 * base first, as they add to its lists or depend on its checks. Starting values come from the
 * session's active settlement in DmIMSS.
 */
#include "imss/widgets/wiz_imss.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/control_tools.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace cardo {

static const int kGlobalSeguroVivienda = 2074;

// Places a right-aligned label in padre's coordinates and makes control its buddy, so that the
// letter after & in texto moves the focus to that control. The label belongs to padre; the pointer
// is returned for callers that rename or disable it.
QLabel *wizImssEtiqueta(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho)
{
    auto *label = new QLabel(texto, padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, y, ancho, 22);
    label->setBuddy(control);
    return label;
}

static VelaNumero *wizImssNumero(const char *nombre, MascaraNumerica mascara, QWidget *padre)
{
    auto *numero = new VelaNumero(padre);
    numero->setObjectName(QString::fromLatin1(nombre));
    numero->setMascaraNumerica(mascara);
    return numero;
}

// True for the even months, which close a two-month period: 4 gives true and 5 false. The test on
// mes > 0 is there because 0 % 2 is also 0, and a month not yet set must not count.
static bool esFinDeBimestre(int mes)
{
    return mes > 0 && mes % 2 == 0;
}

// Creates the four settlement controls in one group and then loads them from the active
// settlement. The values go in last, once the combos have their lists and the lookup its data set
// to find them in.
WizImssBaseFiltro::WizImssBaseFiltro(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_dm(dm)
    , m_arranca(std::move(arranca))
{
    m_periodo = new QGroupBox(paginaParametros());
    m_periodo->setObjectName(QStringLiteral("PeriodoGB"));
    m_periodo->setGeometry(8, 4, 440, 128);

    m_anio = wizImssNumero("Anio", MascaraNumerica::mnDias, m_periodo);
    m_anio->setGeometry(150, 14, 60, 22);
    wizImssEtiqueta(QString::fromUtf8("Añ&o:"), m_anio, m_periodo, 8, 14, 138);

    m_mes = new VelaKeyCombo(m_periodo);
    m_mes->setObjectName(QStringLiteral("Mes"));
    m_mes->setOffset(1);
    m_mes->setListaFija(ListasFijas::lfMeses);
    m_mes->setGeometry(150, 40, 130, 22);
    wizImssEtiqueta(QStringLiteral("&Mes:"), m_mes, m_periodo, 8, 40, 138);

    m_patron = new VelaKeyLookup(m_periodo);
    m_patron->setObjectName(QStringLiteral("Patron"));
    m_patron->setWidthLlave(60);
    if (m_dm.contexto().registrosPatronales) {
        m_patron->setLookupDataset(m_dm.contexto().registrosPatronales());
    }
    m_patron->setGeometry(150, 66, 280, 22);
    wizImssEtiqueta(QStringLiteral("Re&gistro Patronal:"), m_patron, m_periodo, 8, 66, 138);

    m_tipo = new VelaKeyCombo(m_periodo);
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    m_tipo->setListaFija(ListasFijas::lfTipoLiqIMSS);
    m_tipo->setGeometry(150, 92, 130, 22);
    wizImssEtiqueta(QString::fromUtf8("Tipo de Liquidación:"), m_tipo, m_periodo, 8, 92, 138);

    const ActivosIMSS activos = m_dm.activos();
    m_patron->setLlave(activos.patron);
    m_tipo->setValor(int(activos.tipo));
    m_anio->setValue(activos.year);
    m_mes->setValor(activos.mes);

    // This hook serves the derived wizards too. The lambda calls wizardBeforeMove at the time of
    // the move, so the version in WizImssRecargos runs without a registration of its own.
    wizard().setBeforeMove([this](int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); });
}

ActivosIMSS WizImssBaseFiltro::elegidos() const
{
    ActivosIMSS a;
    a.patron = m_patron->llave();
    a.year = int(m_anio->valorEntero());
    a.mes = m_mes->valor();
    // Clamped before the cast, so that a value outside the list still gives one from 0 to 2: -1
    // becomes 0 and 5 becomes 2.
    a.tipo = TipoLiqIMSS(qBound(0, m_tipo->valor(), 2));
    return a;
}

// Checks the form only on a forward move from the parameters page, so going back with incomplete
// data stays possible. A move already refused is left alone. The first failed check decides, and
// what errorEnControl returns becomes canMove.
void WizImssBaseFiltro::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    Q_UNUSED(iNewPage);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const int year = int(m_anio->valorEntero());
    if (m_patron->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8("El valor del Registro Patronal no puede quedar vacío"),
                                 m_patron);
    } else if (year == 0) {
        canMove = errorEnControl(QString::fromUtf8("El valor del Año no puede quedar vacío"), m_anio);
    } else if (year <= 1995 || year >= 3000) {
        // Accepts 1996 to 2999; 1995 and 3000 are both refused. Year 0 would fail here as well,
        // but the branch before catches it to give the message about an empty field.
        canMove = errorEnControl(QString::fromUtf8("El valor del año no es válido"), m_anio);
    }
}

// The base has to run first; called last, it would put the session's active settlement back over
// the chosen one.
void WizImssBaseFiltro::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    // The chosen settlement, in place of the session's active one that the base added.
    const ActivosIMSS a = elegidos();
    parameterList().addString(QStringLiteral("RegistroPatronal"), a.patron);
    parameterList().addInteger(QStringLiteral("IMSSYear"), a.year);
    parameterList().addInteger(QStringLiteral("IMSSMes"), a.mes);
    parameterList().addInteger(QStringLiteral("IMSSTipo"), int(a.tipo));
    descripciones().addString(QStringLiteral("Registro patronal"),
                              a.patron + QStringLiteral(": ") + m_patron->descripcion());
    descripciones().addString(QStringLiteral("Mes"), m_mes->currentText());
    descripciones().addInteger(QString::fromUtf8("Año"), a.year);
    descripciones().addString(QString::fromUtf8("Tipo de liquidación"), m_tipo->currentText());
}

// Starts the named process with the chosen settlement active and tells whether it started. After a
// successful start the choice stays active; after a refusal or an exception the earlier settlement
// is set again. Without a start callback nothing is touched and the result is false.
bool WizImssBaseFiltro::arranca(const QString &arrancador)
{
    if (!m_arranca) {
        return false;
    }
    // The starters add the session's active IMSS values to the parameters, so the choice is made
    // active for the start and put back when the process does not start.
    const ContextoIMSS &c = m_dm.contexto();
    const ActivosIMSS anteriores = m_dm.activos();
    const auto fija = [&c](const ActivosIMSS &a) {
        if (c.setActivos) {
            c.setActivos(a);
        }
    };
    fija(elegidos());
    bool iniciado = false;
    try {
        iniciado = m_arranca(arrancador, parameterList());
    } catch (...) {
        // Restores on the way out and passes the exception on, so a failed start does not leave
        // the session on a settlement for which nothing was run.
        fija(anteriores);
        throw;
    }
    if (!iniciado) {
        fija(anteriores);
        return false;
    }
    // Only after a start: in the other cases the earlier settlement is back and there is nothing
    // new to show.
    if (c.refrescaIMSS) {
        c.refrescaIMSS();
    }
    return true;
}

WizImssCalcular::WizImssCalcular(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent)
    : WizImssBaseFiltro(dm, std::move(arranca), parent)
{
    setWindowTitle(QStringLiteral("Calcular Pago IMSS"));
    setEncabezado(paginaParametros(), QStringLiteral("Calcular Pago IMSS"),
                  QString::fromUtf8("Indique la liquidación de la que se calculan las cuotas."));
    quitaPaginaFiltros();
    auto *grupo = new QGroupBox(paginaParametros());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 136, 440, 92);
    m_seguroVivienda = wizImssNumero("SeguroVivienda", MascaraNumerica::mnPesos, grupo);
    m_seguroVivienda->setGeometry(220, 12, 100, 22);
    setNumeroGlobal(m_seguroVivienda, kGlobalSeguroVivienda);
    m_lblSeguroVivienda = wizImssEtiqueta(QString::fromUtf8("Seguro de &daños a vivienda:"), m_seguroVivienda,
                                          grupo, 8, 12, 208);
    m_lblSeguroVivienda->setObjectName(QStringLiteral("LblSeguroVivienda"));
    m_ausentismos = new QCheckBox(QStringLiteral("Ausentismos con Fecha de &Baja:   "), grupo);
    m_ausentismos->setObjectName(QStringLiteral("lAusentismos"));
    m_ausentismos->setLayoutDirection(Qt::RightToLeft);
    m_ausentismos->setGeometry(8, 38, 236, 22);
    m_ausentismos->setChecked(true);
    m_cuotaFija = new QCheckBox(QStringLiteral("Enviar Como Cuota &Fija:"), grupo);
    m_cuotaFija->setObjectName(QStringLiteral("lCuotaFija"));
    m_cuotaFija->setLayoutDirection(Qt::RightToLeft);
    m_cuotaFija->setGeometry(8, 62, 236, 22);
    // Created but hidden, so its unchecked state still reaches the process as EnviarCuotaFija =
    // false while cargaParametros() keeps it out of the summary.
    m_cuotaFija->hide();
}

void WizImssCalcular::showEvent(QShowEvent *event)
{
    WizImssBaseFiltro::showEvent(event);
    // The insurance amount is open only when the session's active month closes a two-month period:
    // month 6 enables field and label, month 7 disables them.
    const bool bimestre = esFinDeBimestre(dm().activos().mes);
    m_seguroVivienda->setEnabled(bimestre);
    m_lblSeguroVivienda->setEnabled(bimestre);
    advertencia()->setText(QString::fromUtf8("Al ejecutar el proceso se generan las cuotas IMSS, Retiro e "
                                             "INFONAVIT para cada empleado del mes correspondiente."));
}

void WizImssCalcular::cargaParametros()
{
    WizImssBaseFiltro::cargaParametros();
    parameterList().addBoolean(QStringLiteral("Ausentismos"), m_ausentismos->isChecked());
    parameterList().addBoolean(QStringLiteral("EnviarCuotaFija"), m_cuotaFija->isChecked());
    parameterList().addFloat(QStringLiteral("SeguroVivienda"), m_seguroVivienda->value());
    descripciones().addBoolean(QStringLiteral("Ausentismos"), m_ausentismos->isChecked());
    // isHidden and not isVisible: a box on a page that is not on view is invisible too, but only
    // hide() on the box itself should drop it from the summary.
    if (!m_cuotaFija->isHidden()) {
        descripciones().addBoolean(QStringLiteral("Enviar cuota fija"), m_cuotaFija->isChecked());
    }
    descripciones().addString(QStringLiteral("Seguro vivienda"), m_seguroVivienda->valorAsText());
}

// Adds rate and update factor to the settlement form, without the filter page. The factor starts
// at 1, the lowest value that wizardBeforeMove() accepts, so an untouched factor passes that
// check.
WizImssRecargos::WizImssRecargos(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent)
    : WizImssBaseFiltro(dm, std::move(arranca), parent)
{
    setWindowTitle(QStringLiteral("Calcular Recargos"));
    setEncabezado(
        paginaParametros(), QStringLiteral("Calcular Recargos"),
        QString::fromUtf8("Indique la liquidación, la tasa de recargos y el factor de actualización."));
    quitaPaginaFiltros();
    auto *grupo = new QGroupBox(paginaParametros());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 136, 440, 68);
    m_tasa = wizImssNumero("VTasa", MascaraNumerica::mnTasa, grupo);
    m_tasa->setGeometry(220, 12, 100, 22);
    wizImssEtiqueta(QStringLiteral("&Tasa de Recargos:"), m_tasa, grupo, 8, 12, 208);
    m_factor = wizImssNumero("VFactor", MascaraNumerica::mnNumeroGlobal, grupo);
    m_factor->setGeometry(220, 38, 100, 22);
    wizImssEtiqueta(QString::fromUtf8("&Factor de Actualización:"), m_factor, grupo, 8, 38, 208);
    m_factor->setValue(1);
    setParametrosControl(m_factor);
}

void WizImssRecargos::showEvent(QShowEvent *event)
{
    WizImssBaseFiltro::showEvent(event);
    advertencia()->setText(
        QString::fromUtf8("Al aplicar el proceso se generan las actualizaciones y recargos "
                          "de IMSS/INFONAVIT del mes correspondiente."));
}

// The base runs first, and its refusal skips the factor check, which avoids a second message.
// Direction and page are tested again because the base also leaves canMove true when it had
// nothing to check, as on a move back. A factor of 0.99 is refused and 1 is accepted.
void WizImssRecargos::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    WizImssBaseFiltro::wizardBeforeMove(iNewPage, canMove);
    if (canMove && wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
        m_factor->value() < 1) {
        canMove = errorEnControl(QString::fromUtf8("¡ Factor debe ser igual ó mayor a 1 !"), m_factor);
    }
}

void WizImssRecargos::cargaParametros()
{
    WizImssBaseFiltro::cargaParametros();
    parameterList().addFloat(QStringLiteral("Tasa"), m_tasa->value());
    parameterList().addFloat(QStringLiteral("Factor"), m_factor->value());
    descripciones().addString(QStringLiteral("Tasa de recargos"), m_tasa->valorAsText());
    descripciones().addString(QString::fromUtf8("Factor de actualización"), m_factor->valorAsText());
}

WizImssRevisarSua::WizImssRevisarSua(ArrancaProcesoImss arranca, QWidget *parent)
    : CxBaseWizard(parent)
    , m_arranca(std::move(arranca))
{
    setWindowTitle(QStringLiteral("Revisar Datos para SUA"));
    // removeWidget takes the page out of the stack without deleting it. The dialog becomes its
    // parent so that paginaParametros() stays valid, and it is hidden explicitly because otherwise
    // it would appear together with the dialog.
    wizardControl()->removeWidget(paginaParametros());
    paginaParametros()->setParent(this);
    paginaParametros()->hide();
    setEncabezado(paginaEjecucion(), QStringLiteral("Revisar Datos para SUA"),
                  QString::fromUtf8("Revisa los datos de los empleados que requiere la aplicación SUA."));
    // No parameters are loaded and no summary is built on moves.
    wizard().setAfterMove([] {});
}

void WizImssRevisarSua::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    advertencia()->setText(QString::fromUtf8("Al ejecutar el proceso genera un reporte detallado con los "
                                             "problemas detectados en los datos de los empleados."));
}

// An empty callback gives false without a call. This class itself puts nothing in parameterList().
bool WizImssRevisarSua::ejecutarWizard()
{
    return m_arranca && m_arranca(QStringLiteral("RevisarSUA"), parameterList());
}

// Builds the form for the risk premium and ties its fields together by signals. carpeta is just
// the folder of the proposed trace file; year, registration, premium and date are filled in
// showEvent().
WizImssPrimaRiesgo::WizImssPrimaRiesgo(DmIMSS &dm, ArrancaProcesoImss arranca, const QString &carpeta,
                                       QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
    , m_arranca(std::move(arranca))
{
    setWindowTitle(QStringLiteral("Calcular Prima de Riesgo"));
    setEncabezado(paginaParametros(), QStringLiteral("Calcular Prima de Riesgo"),
                  QString::fromUtf8("Indique el registro patronal y el año de los riesgos de trabajo."));
    auto *grupo = new QGroupBox(paginaParametros());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 4, 470, 186);

    m_year = wizImssNumero("Year", MascaraNumerica::mnEmpleado, grupo);
    m_year->setMaxLength(4);
    m_year->setGeometry(170, 14, 70, 22);
    wizImssEtiqueta(QString::fromUtf8("&Año:"), m_year, grupo, 8, 14, 158);

    m_patron = new VelaKeyLookup(grupo);
    m_patron->setObjectName(QStringLiteral("RegistroPatronal"));
    m_patron->setWidthLlave(60);
    if (m_dm.contexto().registrosPatronales) {
        m_patron->setLookupDataset(m_dm.contexto().registrosPatronales());
    }
    m_patron->setGeometry(170, 40, 290, 22);
    wizImssEtiqueta(QStringLiteral("&Registro Patronal:"), m_patron, grupo, 8, 40, 158);

    m_prima = wizImssNumero("Prima", MascaraNumerica::mnNumeroGlobal, grupo);
    m_prima->setGeometry(170, 66, 100, 22);
    wizImssEtiqueta(QStringLiteral("&Prima de Riesgo Anterior:"), m_prima, grupo, 8, 66, 158);

    m_fechaPrima = new VelaFecha(grupo);
    m_fechaPrima->setObjectName(QStringLiteral("FechaPrima"));
    m_fechaPrima->setToolTip(QStringLiteral("Fecha para la Nueva Prima de Riesgo"));
    m_fechaPrima->setGeometry(170, 92, 130, 22);
    wizImssEtiqueta(QStringLiteral("&Fecha Nueva:"), m_fechaPrima, grupo, 8, 92, 158);

    m_archivo = new QLineEdit(grupo);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setGeometry(170, 118, 256, 22);
    m_archivo->setText(QDir::toNativeSeparators(QDir(carpeta).filePath(QStringLiteral("P_RIESGO.TXT"))));
    wizImssEtiqueta(QStringLiteral("Archi&vo de Rastreo:"), m_archivo, grupo, 8, 118, 158);
    m_archivoSeek = new QPushButton(QStringLiteral("..."), grupo);
    m_archivoSeek->setObjectName(QStringLiteral("ArchivoSeek"));
    m_archivoSeek->setToolTip(QStringLiteral("Buscar Nombre de Archivo"));
    // In a Qt dialog push buttons can take Enter by default; without this, Enter in an edit could
    // open the file dialog.
    m_archivoSeek->setAutoDefault(false);
    m_archivoSeek->setGeometry(430, 118, 30, 22);
    connect(m_archivoSeek, &QPushButton::clicked, this, [this] { buscaArchivo(); });

    m_acreditaStps = new QCheckBox(QString::fromUtf8("Acreditación S&TPS:"), grupo);
    m_acreditaStps->setObjectName(QStringLiteral("lAcreditaSTPS"));
    m_acreditaStps->setLayoutDirection(Qt::RightToLeft);
    m_acreditaStps->setGeometry(8, 146, 177, 22);

    setParametrosControl(m_patron);
    // editingFinished comes on Enter or loss of focus, so the premium is not looked up for each
    // digit of a half-typed year. The year decides premium and date; the registration, below,
    // decides premium and accreditation.
    connect(m_year, &QLineEdit::editingFinished, this, [this] {
        cargaPrima();
        cargaFecha();
    });
    connect(m_patron, &VelaKeyLookup::validKey, this, [this] {
        cargaPrima();
        cargaAcreditacion();
    });
    wizard().setBeforeMove([this](int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); });
}

// Child widgets are deleted in the QWidget destructor, after this class's part is gone but before
// QObject drops the connections. The links must therefore be cut here, while the fields that the
// lambdas use still exist.
WizImssPrimaRiesgo::~WizImssPrimaRiesgo()
{
    // The edits lose the focus while the dialog is destroyed; their handlers must not run then.
    m_year->disconnect(this);
    m_patron->disconnect(this);
}

// Fills the form from the active settlement at each show event, proposing the year before the
// active one: 2024 gives 2023. The three loads come after year and key are set, because they read
// those controls, and are called directly so as not to depend on a signal.
void WizImssPrimaRiesgo::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    const ActivosIMSS activos = m_dm.activos();
    m_year->setValue(activos.year - 1);
    m_patron->setLlave(activos.patron);
    cargaPrima();
    cargaFecha();
    cargaAcreditacion();
    advertencia()->setText(
        QString::fromUtf8("Al ejecutar el proceso se genera un archivo con la nueva prima de "
                          "riesgo con los parámetros del cálculo y registra la nueva prima "
                          "en el Registro Patronal."));
}

// Replaces the previous premium, typed or loaded, with the one that DmIMSS gives for the year and
// registration on the form. With an empty key there is nothing to look up and the field keeps its
// value.
void WizImssPrimaRiesgo::cargaPrima()
{
    const QString llave = m_patron->llave().trimmed();
    if (!llave.isEmpty()) {
        m_prima->setValue(m_dm.getPrimaRiesgo(int(m_year->valorEntero()), llave));
    }
}

// The new premium is dated 1 March of the year after the one on the form: 2023 gives 1 March 2024.
void WizImssPrimaRiesgo::cargaFecha()
{
    m_fechaPrima->setValue(DateTime::encodeDate(int(m_year->valorEntero()) + 1, 3, 1));
}

// Ticks the box when the registration's row has "S" in TB_STYPS. The result starts as false and is
// set on every path, so an empty or unknown key, a closed or absent data set or a missing field
// clears the tick of the previous registration.
void WizImssPrimaRiesgo::cargaAcreditacion()
{
    bool acredita = false;
    const QString llave = m_patron->llave().trimmed();
    VelaLookupDataSet *registros =
        m_dm.contexto().registrosPatronales ? m_dm.contexto().registrosPatronales() : nullptr;
    QString descripcion;
    if (!llave.isEmpty() && registros != nullptr && registros->isActive() &&
        registros->lookupKey(llave, QString(), descripcion)) {
        const Field *stps = registros->findField(QStringLiteral("TB_STYPS"));
        acredita = stps != nullptr && stps->asString() == QLatin1String("S");
    }
    m_acreditaStps->setChecked(acredita);
}

void WizImssPrimaRiesgo::buscaArchivo()
{
    DialogoArchivo dialogo;
    dialogo.titulo = QStringLiteral("Escoja el Archivo de Resultados del Rastreo");
    dialogo.filtro = QStringLiteral("Archivos Texto (*.txt)|*.txt|Todos los Archivos|*.*");
    // A save dialog, because the file is a result of the process and need not exist yet.
    // Cancelling leaves the earlier name in place.
    dialogo.guardar = true;
    if (const std::optional<QString> elegido =
            eligeDialogoArchivo(dialogo, m_archivo->text(), QStringLiteral("txt"))) {
        m_archivo->setText(QDir::toNativeSeparators(*elegido));
    }
}

// Checks only on a forward move from the parameters page. Registration comes before file name, so
// with both empty only the first is reported. Blanks count as empty, in line with the trimming in
// cargaParametros().
void WizImssPrimaRiesgo::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    Q_UNUSED(iNewPage);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    if (m_patron->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8("¡ Registro Patronal no puede quedar vacío !"), m_patron);
    } else if (m_archivo->text().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8("¡ Nombre de archivo no puede quedar vacío !"), m_archivo);
    }
}

// The names here, such as Patron and Year, differ from RegistroPatronal and IMSSYear in
// WizImssBaseFiltro, so the two lists are not interchangeable.
void WizImssPrimaRiesgo::cargaParametros()
{
    CxBaseWizard::cargaParametros();
    VelaParams &p = parameterList();
    const QString llave = m_patron->llave().trimmed();
    p.addString(QStringLiteral("Patron"), llave);
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addInteger(QStringLiteral("Year"), int(m_year->valorEntero()));
    p.addFloat(QStringLiteral("Prima"), m_prima->value());
    p.addDate(QStringLiteral("FechaPrima"), m_fechaPrima->value());
    p.addBoolean(QStringLiteral("AcreditaSTPS"), m_acreditaStps->isChecked());
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), int(m_year->valorEntero()));
    d.addString(QStringLiteral("Registro Patronal"), llave + QStringLiteral(": ") + m_patron->descripcion());
    d.addBoolean(QString::fromUtf8("Acreditación STPS"), m_acreditaStps->isChecked());
    d.addString(QStringLiteral("Prima de riesgo anterior"), m_prima->valorAsText());
    d.addDate(QStringLiteral("Fecha nueva"), m_fechaPrima->value());
    d.addString(QStringLiteral("Archivo de rastreo"), m_archivo->text().trimmed());
}

// Unlike WizImssBaseFiltro::arranca(), this does not switch the session's active settlement:
// registration and year travel in the parameters. An empty callback gives false.
bool WizImssPrimaRiesgo::ejecutarWizard()
{
    return m_arranca && m_arranca(QStringLiteral("CalcularPrimaRiesgo"), parameterList());
}

} // namespace cardo
