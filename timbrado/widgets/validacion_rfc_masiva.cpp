/*
 * Runs the mass RFC check as a wizard: the user gives a hire date, may trim the employees in a
 * selection grid, and the run sends their RFCs to the stamping service batch by batch.
 * ejecutarWizard fills the employee list, drops those the user did not keep and lets validaLotes
 * gather the answers in the results list. The answers are then copied back to the employees by
 * RFC, and the list goes to the process launcher. The module's ultimoEmpleadoRFC is the position
 * that carries over from one batch to the next, so it is zeroed before the first.
 */
#include "timbrado/widgets/validacion_rfc_masiva.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/validacion_rfc_masiva.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/edicion_comun.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kRfcCaption = "Validar RFC de un grupo de empleados";
const char *const kRfcTitulo = "Validación masiva de RFC";
const char *const kRfcDescripcion =
    "Valida en la lista de contribuyentes del SAT, por medio del Sistema de Timbrado, el RFC de los "
    "empleados dados de alta a partir de la fecha indicada.";
const char *const kRfcSinEmpleados = "No se tienen empleados que cumplan con el parámetro especificado.";
const char *const kRfcSinModulo = "No hay un módulo de timbrado para validar los RFC";

// The employees of the list that the user did not keep in the verified one go out of it.
void dejaSoloVerificados(ClientDataSet &empleados, ClientDataSet &verificados)
{
    // The kept numbers go into a set first, so each employee is tested without searching the
    // verified list again. The Field reference is taken once and gives the value of whichever
    // record is current.
    QSet<int> elegidos;
    const Field &codigo = verificados.field(QStringLiteral("CB_CODIGO"));
    for (verificados.first(); !verificados.eof(); verificados.next()) {
        elegidos.insert(codigo.asInteger());
    }
    const Field &empleado = empleados.field(QStringLiteral("CB_CODIGO"));
    empleados.first();
    // deleteRecord leaves the following record current, so next() is called only for a record that
    // stays; calling it after a delete would skip one. With employees 10, 20 and 30 of which 10
    // and 30 were kept, 20 is deleted, the cursor lands on 30 and 30 is tested next. An empty
    // verified list removes every employee.
    while (!empleados.eof()) {
        if (elegidos.contains(empleado.asInteger())) {
            empleados.next();
        } else {
            empleados.deleteRecord();
        }
    }
}

// The results' list of a run: the fields of the service's RFC answers, no rows.
void preparaResultados(VelaClientDataSet &resultados, const VelaClientDataSet &modelo)
{
    // The definitions are replaced while the list is closed and createDataSet opens it again with
    // them, so rows and fields of an earlier run do not survive.
    resultados.close();
    resultados.clearFieldDefs();
    for (int c = 0; c < modelo.fieldCount(); ++c) {
        const Field &f = modelo.fieldAt(c);
        resultados.addFieldDef({.name = f.fieldName(), .type = f.dataType(), .size = f.size()});
    }
    resultados.createDataSet();
}

// Copies the rows by field name and as text, so destino needs every field of origen that holds a
// value; preparaResultados gives it the same ones.
void agregaRenglones(VelaClientDataSet &destino, VelaClientDataSet &origen)
{
    for (origen.first(); !origen.eof(); origen.next()) {
        destino.append();
        for (int c = 0; c < origen.fieldCount(); ++c) {
            const Field &f = origen.fieldAt(c);
            // A null is left unset, so it stays null in the copy instead of turning into an empty
            // text.
            if (!f.isNull()) {
                destino.field(f.fieldName()).setAsString(f.asString());
            }
        }
        destino.post();
    }
    // The answer's rows are dropped once copied, so they cannot be appended a second time with a
    // later batch.
    origen.emptyDataSet();
}

} // namespace

EmpMasivosValidacionRFCGridSelect::EmpMasivosValidacionRFCGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("EmpMasivosValidacionRFCGridSelect"));
    setWindowTitle(QStringLiteral("Seleccione Los Empleados Deseados"));
}

void EmpMasivosValidacionRFCGridSelect::showEvent(QShowEvent *event)
{
    grid()->muestraSoloColumnas({{QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
                                 {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre Completo")},
                                 {QStringLiteral("CB_RFC"), QStringLiteral("RFC")}});
    BaseGridSelect::showEvent(event);
    VelaGrid *tabla = grid();
    for (int c = 0; c < tabla->model()->columnCount(); ++c) {
        const Field *f = tabla->tableModel()->fieldAt(c);
        // The width is set after the base class has handled the show, and 75 is only a floor: a
        // column of 60 grows to 75, one of 90 stays at 90.
        if (f != nullptr && f->fieldName().compare(QLatin1String("CB_CODIGO"), Qt::CaseInsensitive) == 0) {
            tabla->setColumnWidth(c, std::max(75, tabla->columnWidth(c)));
        }
    }
}

WizEmpMasivosValidacionRFC::WizEmpMasivosValidacionRFC(const ContextoWizardNomina &contexto,
                                                       const ContextoValidacionRFC &rfc, QWidget *parent)
    : WizNomBasico(contexto, parent)
    , m_rfc(rfc)
{
    setObjectName(QStringLiteral("WizEmpMasivosValidacionRFC"));
    setWindowTitle(QString::fromUtf8(kRfcCaption));
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    setArrancador("VerificacionEmpleadosRFC");
    setEncabezado(paginaParametros(), QString::fromUtf8(kRfcTitulo), QString::fromUtf8(kRfcDescripcion));
    QWidget *parametros = paginaParametros();
    m_fecha = new VelaFecha(parametros);
    m_fecha->setObjectName(QStringLiteral("dFecha"));
    m_fecha->setGeometry(230, 40, 136, 22);
    etiquetaDe(QStringLiteral("&Validar altas a partir de:"), m_fecha, parametros, 40, 40, 184);
    setParametrosControl(m_fecha);

    auto *panel = new QFrame(paginaEjecucion());
    panel->setObjectName(QStringLiteral("PanelProgressBar"));
    auto *capas = new QVBoxLayout(panel);
    capas->setContentsMargins(8, 4, 8, 4);
    m_descripcion = new QLabel(panel);
    m_descripcion->setObjectName(QStringLiteral("lblDescripcionProgress"));
    m_progreso = new QProgressBar(panel);
    m_progreso->setObjectName(QStringLiteral("ProgressBar"));
    m_progreso->setRange(0, 1);
    m_progreso->setValue(0);
    capas->addWidget(m_descripcion);
    capas->addWidget(m_progreso);
    // The progress panel goes below whatever the execution page already lays out. Without a box
    // layout it is placed by hand in the bottom 56 pixels: on a page 400 high it starts at 344.
    if (auto *capasEjecucion = qobject_cast<QBoxLayout *>(paginaEjecucion()->layout())) {
        capasEjecucion->addWidget(panel);
    } else {
        panel->setGeometry(0, paginaEjecucion()->height() - 56, paginaEjecucion()->width(), 56);
    }
}

void WizEmpMasivosValidacionRFC::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    // The date proposed is the first day of the current month: on 17 March it is 1 March. The
    // clock can be supplied through the context; otherwise the system date is used.
    const QDate hoy = m_rfc.hoy ? m_rfc.hoy() : QDate::currentDate();
    m_fecha->setValue(DateTime::fromQDate(QDate(hoy.year(), hoy.month(), 1)));
}

void WizEmpMasivosValidacionRFC::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    // Going back is not checked, so the user can leave a page whose date is not accepted.
    if (!wizard().adelante()) {
        return;
    }
    QStackedWidget *paginas = wizardControl();
    // An unset existenAltas counts as no hires and also stops the user here.
    if (paginas->currentWidget() == paginaParametros() &&
        !(m_rfc.existenAltas && m_rfc.existenAltas(m_fecha->value()))) {
        canMove = errorEnControl(QString::fromUtf8(kRfcSinEmpleados), m_fecha);
        return;
    }
    if (paginas->widget(iNewPage) == paginaEjecucion()) {
        m_progreso->setRange(0, 1);
        m_progreso->setValue(0);
        m_descripcion->clear();
    }
}

void WizEmpMasivosValidacionRFC::cargaParametros()
{
    WizNomBasico::cargaParametros();
    // The first entry is the value that llenaEmpleados receives through parameterList; the second
    // is the same date under a readable caption.
    parameterList().addDate(QStringLiteral("FechaAltas"), m_fecha->value());
    descripciones().addDate(QStringLiteral("Validar altas a partir de"), m_fecha->value());
}

bool WizEmpMasivosValidacionRFC::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    // The grid works on the process module's own dataset, the same one from which ejecutarWizard
    // later reads the employees that were kept.
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(),
        [] {
            return std::unique_ptr<BasicoGridSelect>(std::make_unique<EmpMasivosValidacionRFCGridSelect>());
        },
        true);
}

void WizEmpMasivosValidacionRFC::setProgreso(const QString &texto)
{
    m_descripcion->setText(texto);
    // The run holds the interface thread, so pending events are handled here to get the text
    // painted. Other waiting events are handled inside this call too.
    QApplication::processEvents();
}

void WizEmpMasivosValidacionRFC::llenaProgreso()
{
    m_progreso->setValue(m_progreso->maximum());
    QApplication::processEvents();
}

void WizEmpMasivosValidacionRFC::avanza()
{
    m_progreso->setValue(std::min(m_progreso->value() + 1, m_progreso->maximum()));
}

// Each round builds a batch, sends it and appends its answer. Nothing here moves
// ultimoEmpleadoRFC, so the loop ends only because the module's calls advance it up to the number
// of employees. The test comes last, so an empty list still makes one round. Rows of earlier
// batches stay in the results when a later one fails; the caller empties them.
bool WizEmpMasivosValidacionRFC::validaLotes(QString &sError)
{
    DmTimbrado &dm = *m_rfc.timbrado;
    VelaClientDataSet &empleados = *m_rfc.empleados;
    const auto avance = [this] { avanza(); };
    bool preparado = false;
    do {
        QString lote;
        RespuestaStruct respuesta;
        if (!dm.obtieneRFCEmpleados(lote, sError, empleados, avance) ||
            !dm.lanzaPeticionWSEmpleadosRFC(lote, sError, respuesta, &empleados, avance, this)) {
            return false;
        }
        setProgreso(QStringLiteral("Validando RFC en el Sistema de Timbrado."));
        // The fields are known only from an actual answer, so the results list is made at the
        // first one. Making it again in a later round would lose the rows already gathered.
        if (!preparado) {
            preparaResultados(*m_rfc.resultados, *respuesta.resultado.erroresDS);
            preparado = true;
        }
        agregaRenglones(*m_rfc.resultados, *respuesta.resultado.erroresDS);
    } while (dm.ultimoEmpleadoRFC < empleados.recordCount());
    return true;
}

bool WizEmpMasivosValidacionRFC::ejecutarWizard()
{
    if (m_rfc.timbrado == nullptr || m_rfc.empleados == nullptr || m_rfc.resultados == nullptr ||
        !m_rfc.llenaEmpleados || contexto().arrancadores == nullptr) {
        throw Error(QString::fromUtf8(kRfcSinModulo));
    }
    VelaClientDataSet &empleados = *m_rfc.empleados;
    VelaClientDataSet &resultados = *m_rfc.resultados;
    setProgreso(QStringLiteral("Inicializando."));
    // A verified list is the user's choice: it is not fetched again.
    if (!verificacion()) {
        cargaListaVerificacion();
    }
    setProgreso(QStringLiteral("Obteniendo RFC de empleados."));
    m_rfc.llenaEmpleados(parameterList().varValues());
    // This must come before the progress range and the batches, which both go by the number of
    // records left in the list.
    if (verificacion() && contexto().procesos != nullptr) {
        dejaSoloVerificados(empleados, contexto().procesos->cdsDataSet());
    }
    // Two steps per employee, one when sent and one when answered: 1500 employees give a range of
    // 0 to 3000. The minimum of 1 keeps the bar from getting the range 0 to 0, which Qt shows as a
    // busy indicator.
    m_progreso->setRange(0, std::max(1, 2 * empleados.recordCount()));
    m_progreso->setValue(0);
    m_rfc.timbrado->ultimoEmpleadoRFC = 0;
    empleados.first();
    // With the list closed, a failure in the first batch finds nothing to empty, and answers of an
    // earlier run cannot be matched below.
    resultados.close();
    QString sError;
    // A failed batch is still recorded as a process, with the reason among its parameters and no
    // employees. The value returned is then the launcher's, not the outcome of the check.
    if (!validaLotes(sError)) {
        parameterList().addString(QStringLiteral("MensajeErrorProceso"), sError);
        setProgreso(QStringLiteral("Hubo un error al terminar el proceso."));
        llenaProgreso();
        if (empleados.isActive() && !empleados.isEmpty()) {
            empleados.emptyDataSet();
        }
        if (resultados.isActive() && !resultados.isEmpty()) {
            resultados.emptyDataSet();
        }
        return contexto().arrancadores->arrancaDeDataSet(
            QStringLiteral("VerificacionEmpleadosRFCErrorProceso"), parameterList(), empleados);
    }
    llenaProgreso();
    const Field &rfc = empleados.field(QStringLiteral("CB_RFC"));
    for (empleados.first(); !empleados.eof(); empleados.next()) {
        // The match is by RFC and not by employee number, so employees who share an RFC get the
        // same answer. One without an answer keeps the FILTROS and ERROR it was filled with.
        if (resultados.isActive() && resultados.locate(QStringLiteral("CB_RFC"), rfc.asString())) {
            empleados.edit();
            empleados.field(QStringLiteral("FILTROS"))
                .setAsString(resultados.field(QStringLiteral("VALIDO")).asString());
            empleados.field(QStringLiteral("ERROR"))
                .setAsString(resultados.field(QStringLiteral("DESCRIPCION")).asString());
            empleados.post();
        }
    }
    return contexto().arrancadores->arrancaDeDataSet(QStringLiteral("VerificacionEmpleadosRFC"),
                                                     parameterList(), empleados);
}

} // namespace cardo
