/*
 * Builds the employee filter page of a wizard and turns its controls into three filter texts,
 * which cargaParametros puts into the parameters for the server and into the descriptions. The
 * radio buttons drive habilitaRango, whose stored range type decides which edits filtroRangoLista
 * reads. For wizards that verify, seleccionarClick loads the parameters, has the derived class
 * fetch and show a list, and remembers the filters that chose it. The summary later compares those
 * with the current filters to word its note. Showing the wizard resets the filters and the
 * verification.
 */
#include "process/widgets/base_cx_wizard_filtro.h"

#include "foundation/client_tools.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/vela_lookup_data_set.h"
#include "process/widgets/confirma_verificacion.h"
#include "session/dm_cliente.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/construye_formula.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kWizardFiltroTitulo = "Filtros y condiciones";
static const char *const kWizardFiltroDescripcion = "Indique los empleados que el proceso tomará en cuenta.";
static const char *const kWizardFiltroBuscaHint = "Invocar Búsqueda de Empleados";
static const char *const kWizardFiltroFormulaHint = "Abrir constructor de fórmulas";
static const char *const kWizardFiltroSeleccionar = " Verificar Lista de Empleados";
static const char *const kWizardFiltroSeleccionarHint = "Invocar Pantalla de Selección de Empleados";
static const int kWizardFiltroEntidadEmpleado = 10;
static const char *const kWizardFiltroAvisoLista = "Se enviará la lista verificada de %1 empleado(s).";
static const char *const kWizardFiltroAvisoListaSinCuenta = "Se enviará la lista verificada de empleados.";
static const char *const kWizardFiltroAvisoCambio =
    "Los filtros cambiaron después de verificar la lista: el proceso usará la lista verificada, no los "
    "filtros actuales. Para usar los filtros, verifique de nuevo la lista.";

// Shared by the small "..." buttons and the verify button. Auto-default is turned off because in a
// dialog such a button could otherwise take the Enter key meant for the default one.
static QPushButton *wizardFiltroBoton(const char *nombre, const QString &texto, const char *hint,
                                      QWidget *padre)
{
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    // The skin's side padding would leave a single dot of "..." in these narrow buttons.
    boton->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setAutoDefault(false);
    return boton;
}

// Controls are created first and connected afterwards, so building them triggers no handler. No
// radio button is checked here. The closing habilitaRango call sets the enabled state directly,
// and showEvent checks the first button later.
BaseCxWizardFiltro::BaseCxWizardFiltro(QWidget *parent)
    : CxBaseWizard(parent)
    , m_empleadoCodigo(QStringLiteral("@TABLA.CB_CODIGO"))
{
    m_filtros = new QWidget;
    m_filtros->setObjectName(QStringLiteral("FiltrosCondiciones"));

    m_gbRango = new QGroupBox(m_filtros);
    m_gbRango->setObjectName(QStringLiteral("GBRango"));
    m_gbRango->setGeometry(8, 4, 440, 112);
    m_rbTodos = new QRadioButton(QStringLiteral("&Todos"), m_gbRango);
    m_rbTodos->setObjectName(QStringLiteral("RBTodos"));
    m_rbTodos->setGeometry(12, 14, 90, 22);
    m_rbRango = new QRadioButton(QStringLiteral("&Rango"), m_gbRango);
    m_rbRango->setObjectName(QStringLiteral("RBRango"));
    m_rbRango->setGeometry(12, 44, 90, 22);
    m_rbLista = new QRadioButton(QStringLiteral("&Lista"), m_gbRango);
    m_rbLista->setObjectName(QStringLiteral("RBLista"));
    m_rbLista->setGeometry(12, 78, 90, 22);

    // Makes an edit whose validator accepts only the characters of the pattern. Both patterns end
    // in *, so an empty edit is valid too. The edit owns its validator.
    const auto numero = [this](const char *nombre, int x, int y, const QString &patron) {
        auto *edit = new QLineEdit(m_gbRango);
        edit->setObjectName(QString::fromLatin1(nombre));
        edit->setGeometry(x, y, 80, 22);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), edit));
        return edit;
    };
    m_lbInicial = new QLabel(QStringLiteral("Inicial:"), m_gbRango);
    m_lbInicial->setObjectName(QStringLiteral("lbInicial"));
    m_lbInicial->setGeometry(100, 44, 48, 22);
    m_eInicial = numero("EInicial", 150, 44, QStringLiteral("[0-9]*"));
    // Nine digits give at most 999999999, which still fits a signed 32-bit integer.
    m_eInicial->setMaxLength(9);
    m_bInicial = wizardFiltroBoton("BInicial", QStringLiteral("..."), kWizardFiltroBuscaHint, m_gbRango);
    m_bInicial->setGeometry(232, 44, 26, 22);
    m_lbFinal = new QLabel(QStringLiteral("Final:"), m_gbRango);
    m_lbFinal->setObjectName(QStringLiteral("lbFinal"));
    m_lbFinal->setGeometry(268, 44, 40, 22);
    m_eFinal = numero("EFinal", 310, 44, QStringLiteral("[0-9]*"));
    m_eFinal->setMaxLength(9);
    m_bFinal = wizardFiltroBoton("BFinal", QStringLiteral("..."), kWizardFiltroBuscaHint, m_gbRango);
    m_bFinal->setGeometry(392, 44, 26, 22);
    m_eLista = numero("ELista", 100, 78, QStringLiteral("[0-9, ]*"));
    // Replaces the 80-pixel width that the helper gives, since a list needs more room than one
    // number.
    m_eLista->setGeometry(150, 78, 242, 22);
    m_bLista = wizardFiltroBoton("BLista", QStringLiteral("..."), kWizardFiltroBuscaHint, m_gbRango);
    m_bLista->setGeometry(392, 78, 26, 22);

    auto *condicionLbl = new QLabel(QString::fromUtf8("Con&dición:"), m_filtros);
    condicionLbl->setObjectName(QStringLiteral("sCondicionLBl"));
    condicionLbl->setGeometry(8, 128, 64, 22);
    condicionLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_eCondicion = new VelaKeyLookup(m_filtros);
    m_eCondicion->setObjectName(QStringLiteral("ECondicion"));
    m_eCondicion->setGeometry(76, 128, 372, 22);
    m_eCondicion->setEditarSoloActivos(false);
    m_eCondicion->setIgnorarConfidencialidad(true);
    condicionLbl->setBuddy(m_eCondicion->editLlave());

    auto *filtroLbl = new QLabel(QStringLiteral("&Filtro:"), m_filtros);
    filtroLbl->setObjectName(QStringLiteral("sFiltroLBL"));
    filtroLbl->setGeometry(8, 160, 64, 22);
    filtroLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sFiltro = new QPlainTextEdit(m_filtros);
    m_sFiltro->setObjectName(QStringLiteral("sFiltro"));
    m_sFiltro->setGeometry(76, 160, 310, 64);
    m_sFiltro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    filtroLbl->setBuddy(m_sFiltro);
    m_bAjusteIsr =
        wizardFiltroBoton("bAjusteISR", QStringLiteral("..."), kWizardFiltroFormulaHint, m_filtros);
    // Only the size is set here; showEvent places the button beside the formula edit.
    m_bAjusteIsr->resize(26, 22);

    m_seleccionar = wizardFiltroBoton("Seleccionar", QString::fromUtf8(kWizardFiltroSeleccionar),
                                      kWizardFiltroSeleccionarHint, m_filtros);
    m_seleccionar->setGeometry(76, 234, 220, 26);
    m_seleccionar->hide();

    // A child of the execution page, so it appears with the summary and not with the filters. It
    // goes in as the second item of that page's layout and stays hidden until alMostrarResumen has
    // a text for it.
    m_avisoLista = new QLabel(paginaEjecucion());
    m_avisoLista->setObjectName(QStringLiteral("AvisoListaVerificada"));
    m_avisoLista->setWordWrap(true);
    QFont negrita = m_avisoLista->font();
    negrita.setBold(true);
    m_avisoLista->setFont(negrita);
    m_avisoLista->hide();
    if (auto *ejecucion = qobject_cast<QVBoxLayout *>(paginaEjecucion()->layout())) {
        ejecucion->insertWidget(1, m_avisoLista);
    }

    agregaPagina(m_filtros, QString::fromUtf8(kWizardFiltroTitulo),
                 QString::fromUtf8(kWizardFiltroDescripcion));

    const std::pair<QRadioButton *, TipoRangoActivo> rangos[] = {{m_rbTodos, TipoRangoActivo::raTodos},
                                                                 {m_rbRango, TipoRangoActivo::raRango},
                                                                 {m_rbLista, TipoRangoActivo::raLista}};
    for (const auto &[boton, tipo] : rangos) {
        // toggled also fires for the button being switched off, so only the "on" half may set the
        // range type. The tipo = tipo copy is needed because a structured binding cannot be
        // captured directly before C++20.
        connect(boton, &QRadioButton::toggled, this, [this, tipo = tipo](bool on) {
            if (on) {
                habilitaRango(tipo);
            }
        });
    }
    connect(m_bInicial, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eInicial, false); });
    connect(m_bFinal, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eFinal, false); });
    connect(m_bLista, &QPushButton::clicked, this, [this] { buscaEmpleadoEn(m_eLista, true); });
    connect(m_bAjusteIsr, &QPushButton::clicked, this, &BaseCxWizardFiltro::abreFormula);
    connect(m_seleccionar, &QPushButton::clicked, this, [this] {
        // A failure of the server while the list loads is shown here: it may not cross the
        // button's signal.
        try {
            seleccionarClick();
        } catch (const std::exception &error) {
            dialogoError(windowTitle(), mensajeError(error), 0);
        }
    });
    habilitaRango(TipoRangoActivo::raTodos);
}

// The lookup control and filtroCondicion work on this same data set. It may be passed in closed,
// as showEvent opens it when needed.
void BaseCxWizardFiltro::setCondiciones(VelaLookupDataSet *condiciones)
{
    m_condiciones = condiciones;
    m_eCondicion->setLookupDataset(condiciones);
}

// Each show starts without a verified list, condition or formula, so nothing chosen in an earlier
// showing reaches the next run.
void BaseCxWizardFiltro::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    m_bAjusteIsr->move(m_sFiltro->x() + 315, m_sFiltro->y() + 1);
    m_verificacion = false;
    m_filtrosVerificados.clear();
    m_eCondicion->setLlave(QString());
    m_sFiltro->clear();
    // Proposes the active employee as the start of a list. Without a session, or with employee
    // number 0, the edit is left empty.
    m_eLista->setText(m_cliente != nullptr && m_cliente->empleado() > 0
                          ? QString::number(m_cliente->empleado())
                          : QString());
    m_rbTodos->setChecked(true);
    // Needed besides setChecked, which sends no toggled signal when the button is already checked.
    // In that case a range type set directly through habilitaRango would otherwise survive the
    // reset.
    habilitaRango(TipoRangoActivo::raTodos);
    // filtroCondicion returns an empty text while this data set is closed, so a chosen condition
    // would not filter.
    if (m_condiciones != nullptr && !m_condiciones->isActive()) {
        m_condiciones->conectar();
    }
}

// Stores the type that filtroRangoLista reads and enables the matching edits. It does not move the
// radio buttons, so a direct caller must check the right one itself. Disabled edits keep their
// text, but it is ignored: with "12,15" in the list and the type at raTodos, the range filter is
// empty.
void BaseCxWizardFiltro::habilitaRango(TipoRangoActivo tipo)
{
    m_tipoRango = tipo;
    const bool rango = tipo == TipoRangoActivo::raRango;
    const bool lista = tipo == TipoRangoActivo::raLista;
    for (QWidget *w : {static_cast<QWidget *>(m_lbInicial), static_cast<QWidget *>(m_eInicial),
                       static_cast<QWidget *>(m_bInicial), static_cast<QWidget *>(m_lbFinal),
                       static_cast<QWidget *>(m_eFinal), static_cast<QWidget *>(m_bFinal)}) {
        w->setEnabled(rango);
    }
    m_eLista->setEnabled(lista);
    m_bLista->setEnabled(lista);
}

// With agrega the number found is added to the list: "12" and a found 15 give "12,15". Otherwise
// it replaces the text, as a range end holds one number. A search that returns false leaves the
// edit untouched.
void BaseCxWizardFiltro::buscaEmpleadoEn(QLineEdit *edit, bool agrega)
{
    if (m_cliente == nullptr) {
        return;
    }
    QString numero;
    QString nombre;
    if (!buscaEmpleado(*m_cliente, m_empleadoFiltro, numero, nombre)) {
        return;
    }
    if (agrega && !edit->text().isEmpty()) {
        edit->setText(edit->text() + QLatin1Char(',') + numero);
    } else {
        edit->setText(numero);
    }
}

void BaseCxWizardFiltro::abreFormula()
{
    const QString formula = construyeFormula(kWizardFiltroEntidadEmpleado, m_sFiltro->toPlainText(),
                                             m_sFiltro->textCursor().position(), TipoEvaluador::evBase);
    // The returned text replaces the whole formula, not just the part at the cursor, and
    // setPlainText also clears the undo history.
    m_sFiltro->setPlainText(formula);
}

// Removing a page from the stack does not delete it. The wizard becomes its parent, so the page's
// controls stay alive for showEvent, the filter methods and the accessors, which go on using them.
void BaseCxWizardFiltro::quitaPaginaFiltros()
{
    wizardControl()->removeWidget(m_filtros);
    m_filtros->setParent(this);
    m_filtros->hide();
}

// Builds the filter from the stored range type, not from the radio buttons. raTodos and raActivo
// give an empty text, which means no restriction by employee number.
QString BaseCxWizardFiltro::filtroRangoLista() const
{
    switch (m_tipoRango) {
    case TipoRangoActivo::raRango:
        return filtroRangoParentesis(m_empleadoCodigo, m_eInicial->text().trimmed(),
                                     m_eFinal->text().trimmed());
    case TipoRangoActivo::raLista:
        return filtroLista(m_empleadoCodigo, m_eLista->text().trimmed());
    case TipoRangoActivo::raTodos:
    case TipoRangoActivo::raActivo:
        break;
    }
    return QString();
}

// Returns the filter text stored for the chosen condition, not its key. The result is empty when
// no key is chosen, the data set is unset or closed, the key is not found or the field does not
// exist.
QString BaseCxWizardFiltro::filtroCondicion() const
{
    const QString llave = m_eCondicion->llave().trimmed();
    if (llave.isEmpty() || m_condiciones == nullptr || !m_condiciones->isActive()) {
        return QString();
    }
    // locate moves the current row of the data set, and the field read below belongs to that row.
    // The two steps must stay in this order.
    if (!m_condiciones->locate(m_condiciones->lookupKeyField(), OleVariant(llave))) {
        return QString();
    }
    const Field *filtro = m_condiciones->findField(QStringLiteral("QU_FILTRO"));
    return filtro == nullptr ? QString() : filtro->asString().trimmed();
}

QString BaseCxWizardFiltro::filtroFormula() const
{
    return m_sFiltro->toPlainText().trimmed();
}

// Each filter is read once and stored twice, so the descriptions show the same text that the
// server receives. The names differ for the range: "RangoLista" in the parameters, "Lista" in the
// descriptions. The descriptions are emptied first, so a second load starts with none from the
// first.
void BaseCxWizardFiltro::cargaParametros()
{
    descripciones() = VelaParams();
    const QString rango = filtroRangoLista();
    const QString condicion = filtroCondicion();
    const QString filtro = filtroFormula();
    parameterList().addString(QStringLiteral("RangoLista"), rango);
    parameterList().addString(QStringLiteral("Condicion"), condicion);
    parameterList().addString(QStringLiteral("Filtro"), filtro);
    descripciones().addString(QStringLiteral("Lista"), rango);
    descripciones().addString(QStringLiteral("Condicion"), condicion);
    descripciones().addString(QStringLiteral("Filtro"), filtro);
    // The session's active values are added only when there is a client; the filters themselves do
    // not depend on it.
    if (m_cliente != nullptr) {
        m_cliente->cargaActivosIMSS(parameterList());
        m_cliente->cargaActivosPeriodo(parameterList());
        m_cliente->cargaActivosSistema(parameterList());
    }
    setParamInicial(3);
}

// Fetches a new list or shows the one held. With no verified list it fetches without asking.
// Otherwise Yes fetches again, No shows the held list, and any other answer leaves everything as
// it was.
void BaseCxWizardFiltro::seleccionarClick()
{
    bool nueva = true;
    if (m_verificacion) {
        const ModalResult respuesta = confirmaVerificacion();
        if (respuesta == mrNo) {
            nueva = false;
        } else if (respuesta != mrYes) {
            return;
        }
    }
    if (nueva) {
        // Lives only inside this block, so it is gone before the grid waits for the user.
        const CursorEspera espera;
        // The list held before is gone with a failed reload: nothing verified is left then.
        auto sinVerificar = qScopeGuard([this] { m_verificacion = false; });
        descripciones() = VelaParams();
        // Must come before cargaListaVerificacion, which uses these parameters. The call is
        // virtual, so a derived wizard's own parameters are loaded as well.
        cargaParametros();
        cargaListaVerificacion();
        sinVerificar.dismiss();
    }
    // The grid is shown in every case, also to keep a list already verified.
    const bool verificada = verificar();
    // The list held is the one the filters of the last new list chose.
    if (nueva) {
        // Recorded only for a newly fetched list. After a No the old filters stay recorded, so a
        // filter edited since then still counts as changed.
        m_filtrosVerificados = filtrosActuales();
    }
    // A false from verificar does not undo an earlier acceptance: true || false stays true. The
    // flag is cleared by a failed reload, by showEvent or by olvidaVerificacion.
    m_verificacion = m_verificacion || verificada;
}

// The texts are compared position by position, so their order must stay fixed. The condition
// enters as its filter text, so two keys with the same text count as equal, and blanks around the
// formula make no difference because it is trimmed.
QStringList BaseCxWizardFiltro::filtrosActuales() const
{
    return {filtroRangoLista(), filtroCondicion(), filtroFormula()};
}

bool BaseCxWizardFiltro::filtrosCambiados() const
{
    return m_verificacion && filtrosActuales() != m_filtrosVerificados;
}

QString BaseCxWizardFiltro::avisoListaVerificada() const
{
    if (!m_verificacion) {
        return QString();
    }
    const int renglones = renglonesVerificados();
    // 0 is a real count and appears as "0 empleado(s)"; only a negative value, the base class's
    // -1, selects the wording without a number.
    QString aviso = renglones >= 0 ? QString::fromUtf8(kWizardFiltroAvisoLista).arg(renglones)
                                   : QString::fromUtf8(kWizardFiltroAvisoListaSinCuenta);
    if (filtrosCambiados()) {
        aviso += QLatin1Char(' ') + QString::fromUtf8(kWizardFiltroAvisoCambio);
    }
    return aviso;
}

// The note is built anew each time, because the user may have gone back and changed the filters
// since the last summary. An empty note hides the label, so a wizard without a verified list shows
// none.
void BaseCxWizardFiltro::alMostrarResumen()
{
    const QString aviso = avisoListaVerificada();
    m_avisoLista->setText(aviso);
    m_avisoLista->setVisible(!aviso.isEmpty());
}

} // namespace cardo
