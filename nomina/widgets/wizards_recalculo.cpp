#include "nomina/widgets/wizards_recalculo.h"

#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_base_global.h"
#include "ui/data/vela_key_lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

struct RecalculoTextos
{
    const char *objeto;
    const char *caption;
    int ayuda;
    const char *descripcion;
    const char *advertencia;
    const char *grupo;
    const char *todos;
    const char *todosNombre;
    const char *uno;
    const char *unoNombre;
    const char *lookup;
    const char *sinTipo;
    const char *confirma;
    const char *arrancador;
};

const RecalculoTextos kRecalculoTextos[] = {
    {"WizNomRecalculoAhorros", "Recalcular Ahorros", 33425,
     "Este proceso recalcula los saldos de ahorros considerando las nóminas afectadas de los empleados "
     "seleccionados.",
     "El proceso recalcula los saldos de ahorros considerando las nóminas afectadas para el grupo de "
     "empleados "
     "seleccionados.",
     "RecalcularAhorros", "Todos los ahorros", "TodosAhorros", "Sólo un tipo de ahorro:", "SoloUnAhorro",
     "AH_TIPO", "Debe seleccionar un tipo de ahorro",
     "Este proceso realiza ajustes a los ahorros de los empleados seleccionados", "RecalculoAhorros"},
    {"WizNomRecalculoPrestamos", "Recalcular Préstamos", 394005,
     "Este proceso recalcula los préstamos considerando las nóminas afectadas de los empleados "
     "seleccionados.",
     "El proceso recalcula los préstamos considerando las nóminas afectadas para el grupo de empleados "
     "seleccionados.",
     "RecalcularPrestamos", "Todos los préstamos", "TodosPrestamos",
     "Sólo un tipo de préstamo:", "SoloUnPrestamo", "PR_TIPO", "Debe seleccionar un tipo de préstamo",
     "Este proceso realiza ajustes a los préstamos de los empleados seleccionados", "RecalculoPrestamos"},
};

const char *const kRecalculoConfirmaResto =
    "\n y no existe un proceso masivo para la recuperación de los saldos anteriores.\n¿Desea continuar?";
const char *const kRecalculoFonacot = "No es posible usar el tipo de préstamo Fonacot si está activo el "
                                      "mecanismo\npara Administrar préstamos sin conciliación en Globales de "
                                      "Nómina.";
const int kRecalculoGlobalFonacot = 211;
const int kRecalculoGlobalCedula = 328;

} // namespace

WizNomRecalculo::WizNomRecalculo(bool prestamos, const ContextoWizardsAnuales &contexto, QWidget *parent)
    : WizNomBasico(contexto.pares.nomina.proceso, parent)
    , m_prestamos(prestamos)
    , m_contexto(contexto)
{
    const RecalculoTextos &t = kRecalculoTextos[prestamos ? 1 : 0];
    setObjectName(QString::fromLatin1(t.objeto));
    setWindowTitle(QString::fromUtf8(t.caption));
    setProperty("ayuda", t.ayuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(t.caption), QString::fromUtf8(t.descripcion));
    setArrancador(t.arrancador);
    auto *grupo = new QGroupBox(paginaParametros());
    grupo->setObjectName(QString::fromLatin1(t.grupo));
    auto *rejilla = new QGridLayout(grupo);
    m_todos = new QRadioButton(QString::fromUtf8(t.todos), grupo);
    m_todos->setObjectName(QString::fromLatin1(t.todosNombre));
    m_soloUno = new QRadioButton(QString::fromUtf8(t.uno), grupo);
    m_soloUno->setObjectName(QString::fromLatin1(t.unoNombre));
    m_tipo = new VelaKeyLookup(grupo);
    m_tipo->setObjectName(QString::fromLatin1(t.lookup));
    m_tipo->setMinimumWidth(300);
    if (VelaLookupDataSet *ds = prestamos ? contexto.tiposPrestamo : contexto.tiposAhorro) {
        m_tipo->setLookupDataset(ds);
    }
    rejilla->addWidget(m_todos, 0, 0, 1, 2);
    rejilla->addWidget(m_soloUno, 1, 0);
    rejilla->addWidget(m_tipo, 1, 1);
    auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout());
    if (cuerpo == nullptr) {
        cuerpo = new QVBoxLayout(paginaParametros());
    }
    cuerpo->addWidget(grupo);
    cuerpo->addStretch(1);
    m_todos->setChecked(true);
    m_tipo->setEnabled(false);
    connect(m_soloUno, &QRadioButton::toggled, m_tipo, &QWidget::setEnabled);
    setParametrosControl(m_todos);
    advertencia()->setText(QString::fromUtf8(t.advertencia));
}

void WizNomRecalculo::showEvent(QShowEvent *event)
{
    VelaLookupDataSet *ds = m_prestamos ? m_contexto.tiposPrestamo : m_contexto.tiposAhorro;
    if (ds != nullptr && !ds->isActive()) {
        try {
            ds->conectar();
        } catch (const Error &error) {
            errorEnControl(error.message(), nullptr);
        }
    }
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kRecalculoTextos[m_prestamos ? 1 : 0].advertencia));
}

void WizNomRecalculo::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros() ||
        !m_soloUno->isChecked()) {
        return;
    }
    const QString llave = m_tipo->llave().trimmed();
    if (llave.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kRecalculoTextos[m_prestamos ? 1 : 0].sinTipo), m_tipo);
        return;
    }
    DmBaseGlobal *global = contexto().global;
    if (m_prestamos && global != nullptr && global->getGlobalBooleano(kRecalculoGlobalCedula) &&
        llave == global->getGlobalString(kRecalculoGlobalFonacot).trimmed()) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kRecalculoFonacot), 0);
        canMove = false;
    }
}

void WizNomRecalculo::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    const bool uno = m_soloUno->isChecked();
    p.addInteger(QStringLiteral("Mes"), 0);
    p.addInteger(QStringLiteral("Year"), 0);
    p.addBoolean(QStringLiteral("Acumulados"), false);
    p.addBoolean(QStringLiteral("Ahorros"), !m_prestamos);
    p.addBoolean(QStringLiteral("Prestamos"), m_prestamos);
    const QString clave = m_prestamos ? QStringLiteral("TipoPrestamo") : QStringLiteral("TipoAhorro");
    p.addString(clave, uno ? m_tipo->llave().trimmed() : QString());
    if (uno) {
        p.addString(clave + QStringLiteral("Descripcion"),
                    m_prestamos ? m_tipo->descripcion().trimmed() : m_tipo->descripcion());
    }
    const RecalculoTextos &t = kRecalculoTextos[m_prestamos ? 1 : 0];
    if (uno) {
        descripciones().addString(QString::fromUtf8(t.uno).chopped(1), m_tipo->descripcion());
    } else {
        descripciones().addBoolean(QString::fromUtf8(t.todos), true);
    }
}

bool WizNomRecalculo::confirmaEjecucion()
{
    const RecalculoTextos &t = kRecalculoTextos[m_prestamos ? 1 : 0];
    return dialogoAdvertenciaSiNo(windowTitle(),
                                  QString::fromUtf8(t.confirma) + QString::fromUtf8(kRecalculoConfirmaResto),
                                  0, MsgDlgBtn::mbNo);
}

} // namespace cardo
