/*
 * Applies global severance simulations to the payroll for a list of employees the user has
 * accepted. Moving forward to the execution page loads that list, for which verificar supplies the
 * grid, and the move succeeds only if the list then counts as verified. cargaParametros adds the
 * resend choice to what the base collects, and changing that choice discards the verification.
 */
#include "nomina/widgets/wiz_nom_sim_aplicar_fin_global.h"

#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace cardo {

namespace {

const char *const kAplFinCaption = "Aplicar Finiquito Global";
const char *const kAplFinGrid = "Selecciona los empleados a aplicar finiquito";
const char *const kAplFinDescripcion =
    "Copia las simulaciones de finiquito hacia la nómina del periodo de baja de cada empleado.";
const char *const kAplFinAdvertencia =
    "Se copiarán las liquidaciones globales hacia el periodo de baja del empleado y las simulaciones "
    "globales quedarán con estatus aplicada.";
const char *const kAplFinReEnviar = "Reenviar simulaciones aplicadas";

} // namespace

EmpleadoGridSelectAplicaFiniquito::EmpleadoGridSelectAplicaFiniquito(QWidget *parent)
    : EmpleadoGridSelect(parent)
{
    setObjectName(QStringLiteral("EmpleadoGridSelectAplicaFiniquito"));
    setWindowTitle(QString::fromUtf8(kAplFinGrid));
}

WizNomSimAplicarFinGlobal::WizNomSimAplicarFinGlobal(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomSimAplicarFinGlobal"));
    setWindowTitle(QString::fromUtf8(kAplFinCaption));
    setProperty("ayuda", 0);
    setEncabezado(paginaParametros(), QString::fromUtf8(kAplFinCaption),
                  QString::fromUtf8(kAplFinDescripcion));
    setArrancador("AplicarFiniquitosGlobales");
    seleccionar()->show();
    m_reEnviar = new QCheckBox(QString::fromUtf8(kAplFinReEnviar), paginaFiltros());
    m_reEnviar->setObjectName(QStringLiteral("chReEnviar"));
    m_reEnviar->setGeometry(76, 270, 300, 22);
    // A list verified without the applied simulations is not the list with them.
    connect(m_reEnviar, &QCheckBox::toggled, this, [this] { olvidaVerificacion(); });
}

void WizNomSimAplicarFinGlobal::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kAplFinAdvertencia));
}

// The base decides first and its refusal stands. The list is loaded only on a forward step into
// the execution page from another page; other moves end at the first test.
void WizNomSimAplicarFinGlobal::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    WizNomBase::wizardBeforeMove(iNewPage, canMove);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() == paginaEjecucion() ||
        wizardControl()->widget(iNewPage) != paginaEjecucion()) {
        return;
    }
    // A failure of the server while the list loads is shown here: it may not leave the move.
    try {
        seleccionarClick();
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), mensajeError(error), 0);
    }
    // Decided by the state of the verification, also after an error: a load without an exception
    // is not enough, as the user may not have accepted the grid.
    canMove = verificacion();
}

// The choice is recorded twice: as a boolean for the run and as a Sí or No text for the
// descriptions.
void WizNomSimAplicarFinGlobal::cargaParametros()
{
    WizNomBase::cargaParametros();
    parameterList().addBoolean(QStringLiteral("ReEnviarAplicadas"), m_reEnviar->isChecked());
    descripciones().addString(QStringLiteral("Reenviar aplicadas"),
                              m_reEnviar->isChecked() ? QString::fromUtf8("Sí") : QStringLiteral("No"));
}

// Without the process module there is no data set to show, so the list cannot be verified. The
// grid is passed as a factory, which leaves its creation to muestraGridSelect.
bool WizNomSimAplicarFinGlobal::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(),
        [] { return std::make_unique<EmpleadoGridSelectAplicaFiniquito>(); }, false);
}

// The hook may be empty. It is called after the base and does not change the result; an exception
// from the base skips it.
bool WizNomSimAplicarFinGlobal::ejecutarWizard()
{
    const bool iniciado = WizNomBase::ejecutarWizard();
    if (alEjecutar) {
        alEjecutar();
    }
    return iniciado;
}

} // namespace cardo
