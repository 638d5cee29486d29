/*
 * Builds and runs the attendance process wizards: clock polling, card processing, pre-payroll
 * calculation, automatic punches, date correction, card recalculation and disability adjustment.
 * muestraWizardAsistencia picks one by process number and runs it. A constructor lays out the
 * controls, a before-move hook checks a page when the user leaves it going forward, and
 * cargaParametros copies the controls into two lists, parameterList for the launcher and
 * descripciones with readable captions. The two wizards built directly on CxBaseWizard call their
 * launcher through waArranca, while the others name theirs with setArrancador. The wa helpers hold
 * the answers given when a session, the globals or the launchers are absent.
 */
#include "asistencia/widgets/wizards_procesos_asistencia.h"

#include "asistencia/asistencia_numeros.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/controles_globales.h"
#include "ui/forms/edicion_comun.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <memory>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

// Longest text accepted in both the program and the parameters edits of the poll wizard. The POLL
// file edit gets no such limit.
constexpr int kWaLargoPrograma = 79;
// Taken from the class constant so that the right tested by WizAsistRecalcular::derecho has one
// definition.
constexpr int kWaDerechoRecalcular = WizAsistRecalcular::kDerecho;
// This right and the bit below are read together when the recalculation's parameters are loaded.
// The answer travels as AprobarAutorizaciones, and no control of the wizard can change it.
constexpr int kWaDerechoAprobar = 265;
constexpr int kWaBitAprobar = 32;

// The texts with accents are UTF-8 bytes and must go through QString::fromUtf8. With fromLatin1
// the two bytes of "á" would become two characters, "Ã¡".
const char *const kPollCaption = "POLL de Relojes";
const char *const kPollTitulo = "Recolecta de información de relojes";
const char *const kPollDescripcion = "Se recolectarán las checadas de los dispositivos seleccionados.";
const char *const kPollAdvertencia =
    "Si eligió la opción Procesar Tarjetas, se registrarán las checadas en la tarjeta diaria de cada "
    "empleado, borrándolas de la tabla POLL.";
const char *const kPollSinParametros = "No Existen Parámetros para Ejecutar Poll de Relojes";
// Caption and pattern alternate, separated by bars, so this string holds three filters. A caption
// added without its pattern would shift the pairs after it.
const char *const kPollFiltroPrograma = "Batch ( *.bat )|*.bat|Ejecutables ( *.exe )|*.exe|Todos ( *.* )|*.*";
const char *const kPollFiltroArchivo =
    "Archivos DAT ( *.dat )|*.dat|Archivos TXT ( *.txt )|*.txt|Todos ( *.* )|*.*";

const char *const kProCaption = "Procesar Tarjetas";
const char *const kProAdvertencia =
    "Las checadas de la tabla POLL serán registradas a los empleados en su tarjeta diaria.";

const char *const kPreCaption = "Cálculo de Prenómina";
const char *const kPreTitulo = "Calcular Prenómina";
const char *const kPreDescripcion = "Proceso que realiza el cálculo de prenómina de un grupo de empleados.";
const char *const kPreTipoTitulo = "Tipo de Cálculo";
const char *const kPreTipoDescripcion = "Selección del tipo de cálculo  que se realizara.";
const char *const kPreAdvertencia =
    "Se realizará el cálculo de totales de días y hora sumando las tarjetas diarias de los empleados.";
// The %1 receives the caption of the chosen radio button, so the message names the kind of
// calculation that was refused.
const char *const kPreSinDerecho = "No Tiene Derecho para Calcular Pre-Nómina como %1";

const char *const kRegCaption = "Registros Automáticos de Checadas";
const char *const kRegTitulo = "Registros automáticos de checadas";
const char *const kRegDescripcion =
    "Proceso que utiliza el horario del empleado para insertar en su tarjeta la entrada y/o salida en un "
    "rango de fechas especificado.";
const char *const kRegAdvertencia =
    "Se registrarán las checadas en las fechas indicadas a los empleados seleccionados. ";
const char *const kRegSinOpcion = "Tiene Que Seleccionarse Una Opción De Agregar Checadas";
const char *const kRegSinMotivo = "Motivo no puede quedar vacío";

const char *const kCorCaption = "Corrección de Fechas Globales";
const char *const kCorTitulo = "Corregir de Fechas Globales";
const char *const kCorDescripcion = "Se realizaran la correccion de Fechas segun calendario.";
const char *const kCorAdvertencia = "Se transferirán las checadas hacia la fecha indicada.";
const char *const kCorIguales = "La Fecha Actual y Fecha Nueva Deben Ser Diferentes";

const char *const kRecCaption = "Recálculo Tarjetas de Asistencia";
const char *const kRecTitulo = "Recalcular Tarjetas de Asistencia";
const char *const kRecDescripcion = "Se realizará la corrección sobre las tarjetas.";
const char *const kRecCanTitulo = "Efectuar cancelaciones";
const char *const kRecCanDescripcion =
    "Seleccione las opciones deseadas para efectuar cancelaciones de horarios temporales o de "
    "autorizaciones.";
const char *const kRecAdvertencia =
    "Se recalcularán las tarjetas de los empleados seleccionados en el rango de fechas especificado.";
const char *const kRecSinDigito =
    "No se puede Reprocesar Tarjetas sino se tiene un  # Dígito asignado a la Empresa";
// First half of a sentence that ends in kRecDiaDespues. Both are appended, on lines of their own,
// to the reason the session gives for refusing a reprocess.
const char *const kRecDiaAntes = "Al Reprocesar tarjetas se requiere revisar un día antes";
const char *const kRecDiaDespues = "y un día después del rango indicado";

const char *const kAjuCaption = "Ajuste de Incapacidades en Calendario";
const char *const kAjuTitulo = "Ajustar Incapacidades en Calendario";
const char *const kAjuDescripcion =
    "Se realizará la corrección incapacidades según el calendario del empleado.";
const char *const kAjuAdvertencia =
    "Se registrará el ajuste de Incapacidades en calendario, de las diferencias detectadas en las tarjetas "
    "seleccionadas, para el rango de fechas indicado en el proceso.";
const char *const kAjuRango =
    "¡ Error En Rango De Fechas. ! La Fecha Final Debe Ser Mayor o Igual A La Fecha Inicial";
const char *const kAjuConfirma =
    "Los cambios realizados por este proceso no se pueden deshacer \r\n automáticamente, en caso de "
    "requerirlo, deberá hacerse manualmente. \r\n ¿Desea continuar con el proceso? ";

// The date edit belongs to its Qt parent, so callers keep a plain pointer and don't delete it. The
// object name is the handle by which the control can be found from outside.
VelaFecha *waFecha(const char *nombre, QWidget *padre, int x, int y, DateTime valor)
{
    auto *fecha = new VelaFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    fecha->setGeometry(x, y, 136, 22);
    fecha->setValue(valor);
    return fecha;
}

// The caption is part of the box here, so the width has to leave room for the text. Compare
// waCheckIzquierda, where the box is a bare 22 by 22 square and the text is a separate label.
QCheckBox *waCheck(const char *nombre, const char *texto, QWidget *padre, int x, int y, int ancho,
                   bool marcado)
{
    auto *check = new QCheckBox(QString::fromUtf8(texto), padre);
    check->setObjectName(QString::fromLatin1(nombre));
    check->setGeometry(x, y, ancho, 22);
    check->setChecked(marcado);
    return check;
}

// A check box whose caption sits on its left, as the attendance wizards lay them out.
QCheckBox *waCheckIzquierda(const char *nombre, const char *texto, QWidget *padre, int y, bool marcado)
{
    // Built without a text because the caption is a label of its own. The label starts at 8 and is
    // 240 wide, so it ends at 248, four pixels before the box at 252.
    auto *check = new QCheckBox(padre);
    check->setObjectName(QString::fromLatin1(nombre));
    check->setGeometry(252, y, 22, 22);
    check->setChecked(marcado);
    etiquetaDe(QString::fromUtf8(texto), check, padre, 8, y, 240);
    return check;
}

// Answers false without a session, so a wizard opened that way sends PuedeCambiarTarjeta as false
// to its launcher.
bool waPuedeCambiarTarjetas(const ContextoWizardNomina &c)
{
    return c.cliente != nullptr && c.cliente->puedeModificarTarjetasAnteriores();
}

// A right counts as denied when there is no session. This is the opposite of waPuerta, which lets
// the move go on, so the two can't be swapped in a check.
bool waDerecho(const ContextoWizardNomina &c, int indice, int bit)
{
    return c.cliente != nullptr && c.cliente->derechos().tieneDerecho(indice, bit);
}

// A global that can't be read counts as switched off. For the automatic punches this means no
// motive is shown or demanded.
bool waGlobal(const ContextoWizardNomina &c, int global)
{
    return c.global != nullptr && c.global->getGlobalBooleano(global);
}

// The session's card gate over a range; without a session it may.
bool waPuerta(const ContextoWizardNomina &c, DateTime inicial, DateTime final)
{
    return c.cliente == nullptr || c.cliente->puedeCambiarTarjetaDlg(inicial, final, 0);
}

// Passes on the launcher's own answer as the result of the run. A context without launchers is
// reported by an exception and not by false, so it isn't taken for a run that the launcher turned
// down.
bool waArranca(const ContextoWizardNomina &c, const char *arrancador, const VelaParams &parametros)
{
    if (c.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return c.arrancadores->arranca(QString::fromLatin1(arrancador), parametros);
}

// True when the move goes forward and starts on the given page. The before-move hooks return early
// otherwise, so going back, or leaving another page, never triggers the page's checks.
bool waAdelanteDesde(CxBaseWizard &w, QWidget *pagina)
{
    return w.wizard().adelante() && w.wizardControl()->currentWidget() == pagina;
}

} // namespace

// ---- POLL de Relojes ----

WizAsistPollRelojes::WizAsistPollRelojes(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistPollRelojes"));
    setWindowTitle(QString::fromUtf8(kPollCaption));
    setProperty("ayuda", kAyuda);
    // Done before the edits are built, since these are tied to their global numbers by
    // setNumeroGlobal in the lambda below.
    setGlobal(contexto.proceso.global);
    setEncabezado(paginaParametros(), QString::fromUtf8(kPollTitulo), QString::fromUtf8(kPollDescripcion));
    QWidget *pagina = paginaParametros();
    // Both lambdas capture the page by value and make it the parent of what they build. The edit
    // and its search button take the same y, which keeps them on one row.
    const auto edit = [pagina](const char *nombre, int y, int global) {
        auto *e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(132, y, 300, 22);
        setNumeroGlobal(e, global);
        return e;
    };
    const auto boton = [pagina](const char *nombre, const char *pista, int y) {
        auto *b = new QPushButton(QStringLiteral("..."), pagina);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(pista));
        b->setGeometry(436, y, 34, 24);
        return b;
    };
    m_programa = edit("Programa", 20, kGlobalPrograma);
    m_programa->setMaxLength(kWaLargoPrograma);
    etiquetaDe(QStringLiteral("&Programa:"), m_programa, pagina, 4, 20, 124);
    m_programaSeek = boton("ProgramaSeek", "Buscar Programa", 20);
    m_comandos = edit("Comandos", 50, kGlobalComandos);
    m_comandos->setMaxLength(kWaLargoPrograma);
    etiquetaDe(QString::fromUtf8("Pa&rámetros:"), m_comandos, pagina, 4, 50, 124);
    m_archivo = edit("Archivo", 80, kGlobalArchivo);
    etiquetaDe(QStringLiteral("Arc&hivo POLL:"), m_archivo, pagina, 4, 80, 124);
    m_archivoSeek = boton("ArchivoSeek", "Buscar Archivo POLL", 80);
    m_procesar = new QCheckBox(pagina);
    m_procesar->setObjectName(QStringLiteral("ProcesarTarjeta"));
    m_procesar->setGeometry(132, 110, 22, 22);
    // Ticked from the start, so an empty POLL file is accepted until the user unticks it;
    // beforeMove demands a file or this option.
    m_procesar->setChecked(true);
    etiquetaDe(QStringLiteral("Procesar &Tarjetas:"), m_procesar, pagina, 4, 110, 124);

    connect(m_programaSeek, &QPushButton::clicked, this, [this] {
        DialogoArchivo d;
        d.titulo = QStringLiteral("Seleccione El Programa Deseado");
        d.filtro = QString::fromUtf8(kPollFiltroPrograma);
        // The dialog starts from the current text, and whatever the function returns replaces it,
        // with BAT as the default extension.
        m_programa->setText(abreDialogoArchivo(d, m_programa->text(), QStringLiteral("BAT")));
    });
    connect(m_archivoSeek, &QPushButton::clicked, this, [this] {
        DialogoArchivo d;
        d.titulo = QStringLiteral("Seleccione El Archivo Deseado");
        d.filtro = QString::fromUtf8(kPollFiltroArchivo);
        m_archivo->setText(abreDialogoArchivo(d, m_archivo->text(), QStringLiteral("DAT")));
    });
    // This wizard derives from CxBaseWizard and installs its check as a callback, whereas the
    // WizNomBase and WizNomBasico wizards override wizardBeforeMove. The lambda captures this,
    // which is sound as long as the wizard object owns the callback's holder.
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
    setParametrosControl(m_programa);
}

void WizAsistPollRelojes::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    // Set after the base class has handled the event, so this text is the one that stays. The
    // other wizards follow the same order.
    advertencia()->setText(QString::fromUtf8(kPollAdvertencia));
}

// Leaving the parameters page is what runs the external program, before the wizard's own process
// is launched. Going back and then forward again runs it a second time. The order matters: the
// parameters are checked first, so the program isn't started for a page that will be refused.
void WizAsistPollRelojes::beforeMove(int &, bool &canMove)
{
    if (!canMove || !waAdelanteDesde(*this, paginaParametros())) {
        return;
    }
    const QString archivo = m_archivo->text().trimmed();
    // Either a file or the processing option is enough. An empty file with the option ticked
    // passes, as does a file with the option unticked; only the lack of both is refused. A file
    // name made of spaces counts as empty because it was trimmed.
    if (archivo.isEmpty() && !m_procesar->isChecked()) {
        canMove = errorEnControl(QString::fromUtf8(kPollSinParametros), m_archivo);
        return;
    }
    // Without a program there is nothing to run and the move is allowed, so the wizard can work on
    // a file that already exists or on the pending punches.
    if (m_programa->text().trimmed().isEmpty()) {
        return;
    }
    QString mensaje;
    {
        // The inner block ends the life of the wait cursor object before errorEnControl is called,
        // so the error isn't shown under a busy cursor.
        const CursorEspera espera;
        mensaje = EjecutaPrograma::ejecuta(m_programa->text(), m_comandos->text(), archivo,
                                           m_contexto.limitePrograma);
    }
    // An empty message means the program ran without a complaint. Any other text is shown at the
    // program edit and decides canMove.
    if (!mensaje.isEmpty()) {
        canMove = errorEnControl(mensaje, m_programa);
    }
}

// The command parameters go out exactly as typed, while the file and the program are trimmed. The
// permission to change earlier cards goes into the launcher's list but is left out of the
// descriptions, as it isn't something the user chose here.
void WizAsistPollRelojes::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addString(QStringLiteral("Programa"), m_programa->text().trimmed());
    p.addString(QStringLiteral("Comandos"), m_comandos->text());
    p.addBoolean(QStringLiteral("ProcesarTarjetas"), m_procesar->isChecked());
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), waPuedeCambiarTarjetas(m_contexto.proceso));
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Programa"), m_programa->text().trimmed());
    d.addString(QStringLiteral("Parametros"), m_comandos->text());
    d.addString(QStringLiteral("Archivo POll"), m_archivo->text().trimmed());
    d.addBoolean(QStringLiteral("Procesar Tarjetas"), m_procesar->isChecked());
}

bool WizAsistPollRelojes::ejecutarWizard()
{
    return waArranca(m_contexto.proceso, "Poll", parameterList());
}

// ---- Procesar Tarjetas ----

WizAsistProcesarTarjetas::WizAsistProcesarTarjetas(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistProcesarTarjetas"));
    setWindowTitle(QString::fromUtf8(kProCaption));
    setProperty("ayuda", kAyuda);
    setGlobal(contexto.proceso.global);
    // No parameters: the wizard is its execution page.
    wizardControl()->removeWidget(paginaParametros());
    // Removing a page from a QStackedWidget doesn't delete it. Making the wizard its parent keeps
    // it alive for the base class, which still hands it out through paginaParametros(), and hiding
    // it keeps it from being drawn over the execution page.
    paginaParametros()->setParent(this);
    paginaParametros()->hide();
    wizardControl()->setCurrentWidget(paginaEjecucion());
    grupoParametros()->hide();
}

void WizAsistProcesarTarjetas::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kProAdvertencia));
}

void WizAsistProcesarTarjetas::cargaParametros()
{
    parameterList().addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                               waPuedeCambiarTarjetas(m_contexto.proceso));
}

bool WizAsistProcesarTarjetas::ejecutarWizard()
{
    // There is no parameters page to leave in this wizard, so the list is filled right before the
    // launch. Without this call PuedeCambiarTarjeta might not reach the launcher.
    cargaParametros();
    return waArranca(m_contexto.proceso, "ProcesarTarjetasPendientes", parameterList());
}

// ---- Cálculo de Prenómina ----

WizAsistCalculoPrenomina::WizAsistCalculoPrenomina(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : WizNomBase(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistCalculoPrenomina"));
    setWindowTitle(QString::fromUtf8(kPreCaption));
    setProperty("ayuda", kAyuda);
    // The launcher is only named here. This class has no ejecutarWizard in contrast to the two
    // wizards above, and leaves the launch to its base.
    setArrancador("CalcularPrenomina");
    setEncabezado(paginaParametros(), QString::fromUtf8(kPreTitulo), QString::fromUtf8(kPreDescripcion));
    seleccionar()->hide();
    m_paginaTipo = new QWidget(this);
    m_paginaTipo->setObjectName(QStringLiteral("TipoCalculo"));
    auto *grupo = new QGroupBox(QString::fromUtf8(" &Tipo de Cálculo "), m_paginaTipo);
    grupo->setObjectName(QStringLiteral("gbTipoCalculo"));
    grupo->setGeometry(40, 20, 240, 80);
    // Both radio buttons have the group box as parent, which is what makes Qt treat them as
    // mutually exclusive. Their captions come from the fixed list at positions 0 and 1, the same
    // numbers that cargaParametros sends as TipoCalculo.
    m_nueva = new QRadioButton(obtieneElemento(ListasFijas::lfTipoCalculo, 0), grupo);
    m_nueva->setObjectName(QStringLiteral("rbTipoNueva"));
    m_nueva->setGeometry(16, 22, 200, 22);
    m_todos = new QRadioButton(obtieneElemento(ListasFijas::lfTipoCalculo, 1), grupo);
    m_todos->setObjectName(QStringLiteral("rbTipoTodos"));
    m_todos->setGeometry(16, 48, 200, 22);
    agregaPagina(m_paginaTipo, QString::fromUtf8(kPreTipoTitulo), QString::fromUtf8(kPreTipoDescripcion));
    // A period with status 0, or no session at all, starts on the first kind and disables the
    // second. With another status, say 3, the second kind is selected and both stay available. The
    // status is read once, when the wizard is built.
    const bool nueva = contexto.proceso.cliente == nullptr ||
                       contexto.proceso.cliente->getDatosPeriodoActivo().status == StatusPeriodo(0);
    m_nueva->setChecked(nueva);
    m_todos->setChecked(!nueva);
    m_todos->setEnabled(!nueva);
}

void WizAsistCalculoPrenomina::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kPreAdvertencia));
}

// Two pages are checked with different rules, so this tests the direction first and the page
// afterwards instead of using waAdelanteDesde. The period's status is checked on leaving the
// parameters page, and the user's right on leaving the kind page. Without a session the first
// check is skipped, while waDerecho answers false in the second.
void WizAsistCalculoPrenomina::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    const ContextoWizardNomina &c = m_contexto.proceso;
    if (actual == paginaParametros() && c.cliente != nullptr) {
        // The status is read again here and not kept from the constructor, so the check uses the
        // active period as it is at the moment of the move.
        canMove = c.cliente->validaTarjetaStatusDlg(c.cliente->getDatosPeriodoActivo().status);
    } else if (actual == m_paginaTipo) {
        const bool nueva = m_nueva->isChecked();
        // Each kind of calculation has its own bit of the same right: 1 for the first radio button
        // and 2 for the second. A user with bit 1 alone can go on with the first kind and is
        // stopped at the second.
        if (!waDerecho(c, kDerechoCalculaPrenomina, nueva ? 1 : 2)) {
            QRadioButton *rb = nueva ? m_nueva : m_todos;
            canMove = errorEnControl(QString::fromUtf8(kPreSinDerecho).arg(rb->text()), rb);
        }
    }
}

void WizAsistCalculoPrenomina::cargaParametros()
{
    // The base class loads its own parameters first, and this wizard adds to the same lists.
    // Leaving the call out would lose what the base contributes to the launch.
    WizNomBase::cargaParametros();
    // One number serves as the parameter and as the index of its description, so the summary shows
    // the same caption as the selected radio button.
    const int tipo = m_nueva->isChecked() ? 0 : 1;
    parameterList().addInteger(QStringLiteral("TipoCalculo"), tipo);
    parameterList().addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                               waPuedeCambiarTarjetas(m_contexto.proceso));
    descripciones().addString(QString::fromUtf8("Tipo de Cálculo"),
                              obtieneElemento(ListasFijas::lfTipoCalculo, tipo));
}

// ---- Registros Automáticos ----

WizAsistRegistrosAut::WizAsistRegistrosAut(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistRegistrosAut"));
    setWindowTitle(QString::fromUtf8(kRegCaption));
    setProperty("ayuda", kAyuda);
    setArrancador("RegistrosAutomaticos");
    setEncabezado(paginaParametros(), QString::fromUtf8(kRegTitulo), QString::fromUtf8(kRegDescripcion));
    seleccionar()->hide();
    QWidget *pagina = paginaParametros();
    // Both ends of the range start on the session's attendance date, which makes the default a
    // single day. Without a session they take the DateTime default.
    const DateTime fecha =
        contexto.proceso.cliente != nullptr ? contexto.proceso.cliente->fechaAsistencia() : DateTime();
    m_inicial = waFecha("FechaInicial", pagina, 256, 12, fecha);
    etiquetaDe(QStringLiteral("Fecha &Inicial:"), m_inicial, pagina, 8, 12, 240);
    m_final = waFecha("FechaFinal", pagina, 256, 40, fecha);
    etiquetaDe(QStringLiteral("Fecha &Final:"), m_final, pagina, 8, 40, 240);
    m_entrada = waCheckIzquierda("lEntrada", "Agregar Checada de E&ntrada:", pagina, 72, true);
    m_salida = waCheckIzquierda("lSalida", "Agregar Checada de Sa&lida:", pagina, 100, false);
    m_sabados = waCheckIzquierda("lSabados", "Considerar Sá&bados:", pagina, 128, true);
    m_descanso = waCheckIzquierda("lDescanso", "Considerar Días de &Descanso:", pagina, 156, true);
    m_motivo = new VelaKeyLookup(pagina);
    m_motivo->setObjectName(QStringLiteral("CH_MOTIVO"));
    // Whether a motive is required depends on the globals and is decided in wizardBeforeMove, so
    // the control itself is marked as optional.
    m_motivo->setOpcional(true);
    m_motivo->setGeometry(256, 186, 260, 22);
    // The dataset comes from the context and may be null, which is why showEvent tests it before
    // connecting.
    m_motivo->setLookupDataset(contexto.motivosChecada);
    m_motivoEtiqueta = etiquetaDe(QStringLiteral("&Motivo:"), m_motivo, pagina, 8, 186, 240);
    setParametrosControl(m_inicial);
}

// Answers from the global and not from the widget. QWidget::isVisible would be false while another
// wizard page is in front, so using it when the parameters are loaded could drop a motive that the
// user did choose.
bool WizAsistRegistrosAut::motivoVisible() const
{
    return waGlobal(m_contexto.proceso, kGlobalPermiteMotivoChecada);
}

void WizAsistRegistrosAut::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    // The motives are connected when the wizard is shown and the field will be used. If the global
    // is off, the lookup isn't opened at all.
    if (VelaLookupDataSet *motivos = m_motivo->lookupDataset(); motivos != nullptr && motivoVisible()) {
        motivos->conectar();
    }
    m_motivo->setVisible(motivoVisible());
    m_motivoEtiqueta->setVisible(motivoVisible());
    advertencia()->setText(QString::fromUtf8(kRegAdvertencia));
}

// The checks go from the local ones to the session gate, which may show its own message, so the
// user isn't asked about the dates while an option is still missing. One of entry or exit is
// enough: with exit alone ticked the first test passes.
void WizAsistRegistrosAut::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !waAdelanteDesde(*this, paginaParametros())) {
        return;
    }
    if (!m_entrada->isChecked() && !m_salida->isChecked()) {
        // The motive is demanded when two globals agree, the one that shows it and the one that
        // makes it compulsory. The second alone has no effect, since the user would have no field
        // to fill. A motive of blanks is trimmed and counts as empty.
        canMove = errorEnControl(QString::fromUtf8(kRegSinOpcion), m_entrada);
    } else if (motivoVisible() && waGlobal(m_contexto.proceso, kGlobalMotivoChecadaObligatorio) &&
               m_motivo->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kRegSinMotivo), m_motivo);
    } else {
        canMove = waPuerta(m_contexto.proceso, m_inicial->value(), m_final->value());
    }
}

void WizAsistRegistrosAut::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicial"), m_inicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_final->value());
    p.addBoolean(QStringLiteral("AgregarEntrada"), m_entrada->isChecked());
    p.addBoolean(QStringLiteral("AgregarSalida"), m_salida->isChecked());
    p.addBoolean(QStringLiteral("AgregarSabados"), m_sabados->isChecked());
    p.addBoolean(QStringLiteral("AgregarDescanso"), m_descanso->isChecked());
    // The parameter is sent even when the field is hidden, then with an empty text, so the
    // launcher finds the name in both cases. The description, in contrast, is added only when the
    // user could see the field.
    p.addString(QStringLiteral("Motivo"), motivoVisible() ? m_motivo->llave().trimmed() : QString());
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), waPuedeCambiarTarjetas(m_contexto.proceso));
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha Inicial"), m_inicial->value());
    d.addDate(QStringLiteral("Fecha Final"), m_final->value());
    d.addBoolean(QStringLiteral("Agregar Entrada"), m_entrada->isChecked());
    d.addBoolean(QStringLiteral("Agregar Salida"), m_salida->isChecked());
    d.addBoolean(QString::fromUtf8("Considerar Sábados"), m_sabados->isChecked());
    d.addBoolean(QStringLiteral("Considerar Descanso"), m_descanso->isChecked());
    if (motivoVisible()) {
        d.addString(QStringLiteral("Motivo"), m_motivo->llave().trimmed());
    }
}

// ---- Corrección de Fechas Globales ----

WizAsistCorregirFechas::WizAsistCorregirFechas(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistCorregirFechas"));
    setWindowTitle(QString::fromUtf8(kCorCaption));
    setProperty("ayuda", kAyuda);
    setArrancador("CorregirFechas");
    setEncabezado(paginaParametros(), QString::fromUtf8(kCorTitulo), QString::fromUtf8(kCorDescripcion));
    seleccionar()->hide();
    QWidget *pagina = paginaParametros();
    // Both dates start with the same value, and equal dates are refused on moving forward. The
    // user therefore has to change at least one of them before the wizard can go on.
    const DateTime fecha =
        contexto.proceso.cliente != nullptr ? contexto.proceso.cliente->fechaDefault() : DateTime();
    auto *fechas = new QGroupBox(QStringLiteral(" Fechas "), pagina);
    fechas->setObjectName(QStringLiteral("gbFechas"));
    fechas->setGeometry(60, 12, 280, 84);
    m_actual = waFecha("FechaActual", fechas, 120, 22, fecha);
    etiquetaDe(QStringLiteral("&Actual:"), m_actual, fechas, 8, 22, 108);
    m_nueva = waFecha("FechaNueva", fechas, 120, 52, fecha);
    etiquetaDe(QStringLiteral("&Nueva:"), m_nueva, fechas, 8, 52, 108);
    m_revisar = waCheck("lRevisar", "&Revisar Horario en Fecha Nueva", pagina, 72, 108, 300, true);
    setParametrosControl(m_actual);
}

void WizAsistCorregirFechas::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kCorAdvertencia));
}

// Each date is put to the card gate as a range of one day. Moving punches from day 10 to day 15
// asks about 10 and then about 15, not about the days between. If the first is refused the second
// isn't asked, so the user gets one refusal and not two.
void WizAsistCorregirFechas::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !waAdelanteDesde(*this, paginaParametros())) {
        return;
    }
    if (m_actual->value() == m_nueva->value()) {
        canMove = errorEnControl(QString::fromUtf8(kCorIguales), m_actual);
        return;
    }
    // The punches leave one date and land on the other: both cards change.
    canMove = waPuerta(m_contexto.proceso, m_actual->value(), m_actual->value()) &&
              waPuerta(m_contexto.proceso, m_nueva->value(), m_nueva->value());
}

void WizAsistCorregirFechas::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaActual"), m_actual->value());
    p.addDate(QStringLiteral("FechaNueva"), m_nueva->value());
    // Sent as a fixed value: no control of this wizard sets it, and it has no entry in the
    // descriptions.
    p.addInteger(QStringLiteral("Cambio"), 0);
    p.addBoolean(QStringLiteral("RevisarHorario"), m_revisar->isChecked());
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), waPuedeCambiarTarjetas(m_contexto.proceso));
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha Actual"), m_actual->value());
    d.addDate(QStringLiteral("Fecha Nueva"), m_nueva->value());
    d.addBoolean(QStringLiteral("R. Hor. en Fecha Nueva"), m_revisar->isChecked());
}

// ---- Recálculo de Tarjetas ----

WizAsistRecalcular::WizAsistRecalcular(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistRecalcular"));
    setWindowTitle(QString::fromUtf8(kRecCaption));
    setProperty("ayuda", kAyuda);
    setArrancador("RecalcularTarjetas");
    setEncabezado(paginaParametros(), QString::fromUtf8(kRecTitulo), QString::fromUtf8(kRecDescripcion));
    seleccionar()->hide();
    QWidget *pagina = paginaParametros();
    const DateTime fecha =
        contexto.proceso.cliente != nullptr ? contexto.proceso.cliente->fechaDefault() : DateTime();
    auto *fechas = new QGroupBox(QStringLiteral("Fechas de asistencia"), pagina);
    fechas->setGeometry(20, 8, 420, 84);
    m_inicial = waFecha("FechaInicial", fechas, 140, 22, fecha);
    etiquetaDe(QStringLiteral("Fecha &Inicial:"), m_inicial, fechas, 8, 22, 128);
    m_final = waFecha("FechaFinal", fechas, 140, 52, fecha);
    etiquetaDe(QStringLiteral("Fecha &Final:"), m_final, fechas, 8, 52, 128);
    auto *clasificacion = new QGroupBox(QString::fromUtf8("Clasificación de tarjeta"), pagina);
    clasificacion->setGeometry(20, 98, 420, 76);
    m_revisa = waCheck("lRevisa", "Revisar &Horarios Actuales", clasificacion, 16, 20, 380, true);
    m_reclasificar =
        waCheck("Reclasificar", "&Revisar Puesto, Area y Tipo de nómina", clasificacion, 16, 46, 380, false);
    auto *reproceso = new QGroupBox(QStringLiteral("Reprocesar"), pagina);
    reproceso->setGeometry(20, 180, 420, 52);
    m_reprocesar = waCheck("lReprocesarTarjetas", "&Reprocesar Tar&jetas", reproceso, 16, 20, 380, false);

    m_cancelaciones = new QWidget(this);
    m_cancelaciones->setObjectName(QStringLiteral("Cancelaciones"));
    auto *efectuar = new QGroupBox(QStringLiteral("Efectuar cancelaciones de:"), m_cancelaciones);
    efectuar->setGeometry(20, 8, 420, 230);
    auto *autorizaciones = new QGroupBox(QStringLiteral(" Autorizaciones "), efectuar);
    autorizaciones->setGeometry(16, 22, 388, 166);
    // Rows are 28 apart, so the five boxes sit at 22, 50, 78, 106 and 134. The last ends at 156,
    // inside the group's height of 166; a sixth would need a taller group.
    int y = 22;
    for (const auto &[nombre, texto] :
         {std::pair{"lAutExtras", "Horas E&xtras"}, std::pair{"lAutDescanso", "&Descanso Trabajado"},
          std::pair{"lAutConGoce", "Permisos C&on Goce"}, std::pair{"lAutSinGoce", "Permisos S&in Goce"},
          std::pair{"lAutHorasPrep", "Horas Prepagadas"}}) {
        // The order of this list is a contract with cargaParametros, which reads the boxes by
        // position: 0 overtime, 1 rest day worked, 2 with pay, 3 without pay, 4 prepaid hours.
        // Reordering the rows without changing those positions would cancel the wrong kind.
        m_autorizaciones.push_back(waCheck(nombre, texto, autorizaciones, 16, y, 340, false));
        y += 28;
    }
    m_temporales = waCheck("lTemporales", "Horarios &Temporales", efectuar, 32, 196, 340, false);
    agregaPaginaAntesDeFiltros(m_cancelaciones, QString::fromUtf8(kRecCanTitulo),
                               QString::fromUtf8(kRecCanDescripcion));
    // The clicked signal comes from the user's clicks and not from setChecked, so habilita can
    // clear boxes without calling itself again.
    for (QCheckBox *c : {m_revisa, m_reclasificar, m_reprocesar}) {
        connect(c, &QCheckBox::clicked, this, [this] { habilita(); });
    }
    // Runs before the page may be taken out, so the cancellation boxes are already cleared for a
    // user without the rights. They still exist afterwards, and cargaParametros reads them as
    // false.
    habilita();
    // The cancellation page stays if either right is held, 2 for authorizations or 8 for temporary
    // schedules. With neither, all its boxes would be disabled, so the page is removed from the
    // sequence.
    if (!derecho(2) && !derecho(8)) {
        wizardControl()->removeWidget(m_cancelaciones);
        m_cancelaciones->hide();
    }
    setParametrosControl(m_inicial);
}

// Without a session this is false for any bit, which disables all the options and removes the
// cancellation page.
bool WizAsistRecalcular::derecho(int bit) const
{
    return waDerecho(m_contexto.proceso, kWaDerechoRecalcular, bit);
}

// Asks the stacked widget itself whether it holds the page, since indexOf gives -1 once removed.
// No separate flag has to be kept in step.
bool WizAsistRecalcular::conCancelaciones() const
{
    return wizardControl()->indexOf(m_cancelaciones) >= 0;
}

void WizAsistRecalcular::habilita()
{
    // Disabling a box also clears it, so an option the user has no right to can't be sent as true.
    // Enabling leaves the tick as it was.
    const auto pon = [](QCheckBox *c, bool habilitado) {
        c->setEnabled(habilitado);
        if (!habilitado) {
            c->setChecked(false);
        }
    };
    // Must come before the temporary schedules below, whose state depends on this box. A user with
    // right 8 but not 1 gets this one cleared first, and the other is then disabled too.
    pon(m_revisa, derecho(1));
    pon(m_reclasificar, derecho(1));
    // Cancelling temporary schedules requires that schedules be reviewed. Unticking the review
    // clears this option as well, and ticking the review again enables it without restoring its
    // tick.
    pon(m_temporales, derecho(8) && m_revisa->isChecked());
    for (QCheckBox *c : m_autorizaciones) {
        pon(c, derecho(2));
    }
    pon(m_reprocesar, derecho(4));
}

void WizAsistRecalcular::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kRecAdvertencia));
}

// The dates are checked in two ways. A plain recalculation asks the gate about the chosen range.
// Reprocessing first needs a company digit and then asks about a wider range, with a message that
// explains the extra days.
void WizAsistRecalcular::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !waAdelanteDesde(*this, paginaParametros())) {
        return;
    }
    const ContextoWizardNomina &c = m_contexto.proceso;
    if (!m_reprocesar->isChecked()) {
        canMove = waPuerta(c, m_inicial->value(), m_final->value());
        return;
    }
    // The callback may be unset, and calling an empty std::function would throw, so it is tested
    // first. A digit made of blanks counts as none.
    if (!m_contexto.digitoEmpresa || m_contexto.digitoEmpresa().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kRecSinDigito), m_reprocesar);
        return;
    }
    // Reprocessing reads the day before and the day after the range.
    QString mensaje;
    // For a range from day 10 to day 12 the session is asked about 9 to 13. The variant that
    // returns its message is used here instead of the one with a dialog, so the explanation of the
    // two extra days can be added to it. Without a session the move is allowed.
    if (c.cliente != nullptr &&
        !c.cliente->puedeCambiarTarjeta(DateTime(m_inicial->value().days() - 1),
                                        DateTime(m_final->value().days() + 1), 0, mensaje)) {
        dialogoAdvertencia(QStringLiteral("Mensaje"),
                           mensaje + u'\n' + QString::fromUtf8(kRecDiaAntes) + u'\n' +
                               QString::fromUtf8(kRecDiaDespues),
                           0, MsgDlgBtn::mbOK);
        canMove = false;
    }
}

void WizAsistRecalcular::cargaParametros()
{
    WizNomBasico::cargaParametros();
    const ContextoWizardNomina &c = m_contexto.proceso;
    VelaParams &p = parameterList();
    VelaParams &d = descripciones();
    p.addDate(QStringLiteral("FechaInicial"), m_inicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_final->value());
    d.addDate(QStringLiteral("Fecha Inicial"), m_inicial->value());
    d.addDate(QStringLiteral("Fecha Final"), m_final->value());
    const bool aprobar = waDerecho(c, kWaDerechoAprobar, kWaBitAprobar);
    const bool puede = waPuedeCambiarTarjetas(c);
    // One row feeds both lists, so a parameter and its description can't end up with different
    // values. The last four rows aren't all user choices: the approval and the permission to
    // change cards come from the session's rights.
    const std::tuple<const char *, const char *, bool> opciones[] = {
        {"RevisarHorarios", "Revisar Horarios", m_revisa->isChecked()},
        {"CancelarTemporales", "Cancelar Temporales", m_temporales->isChecked()},
        {"CancelarExtras", "Cancelar Extras", m_autorizaciones.at(0)->isChecked()},
        {"CancelarDescansos", "Cancelar Descansos", m_autorizaciones.at(1)->isChecked()},
        {"CancelarPermisosConGoce", "Cancelar Permisos C. Goce", m_autorizaciones.at(2)->isChecked()},
        {"CancelarPermisosSinGoce", "Cancelar Permisos S. Goce", m_autorizaciones.at(3)->isChecked()},
        {"CancelarHorasPrepagadas", "Cancelar H. Prepagadas", m_autorizaciones.at(4)->isChecked()},
        {"Reclasificar", "Reclasificar", m_reclasificar->isChecked()},
        {"AprobarAutorizaciones", "Aprobar Autorizaciones", aprobar},
        {"ReprocesarTarjetas", "Reprocesar Tarjetas", m_reprocesar->isChecked()},
        {"PuedeCambiarTarjeta", "Puede Cambiar Tarjeta", puede},
    };
    for (const auto &[parametro, descripcion, valor] : opciones) {
        p.addBoolean(QString::fromLatin1(parametro), valor);
        d.addBoolean(QString::fromUtf8(descripcion), valor);
    }
}

// ---- Ajuste de Incapacidades en Calendario ----

AsisAjusIncapaCalGridSelect::AsisAjusIncapaCalGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("AsisAjusIncapaCalGridSelect"));
    setWindowTitle(QStringLiteral("Seleccione las tarjetas de Asistencia"));
    // The button takes out the rows the user doesn't want adjusted, so the tooltip speaks of the
    // selected movements.
    excluir()->setToolTip(QStringLiteral("Excluir Los Movimientos Seleccionados"));
}

// Prepares the dataset's fields before the base class shows the grid, so captions and formats are
// in place by then. A field that the dataset lacks is skipped, and without a dataset the
// preparation is left out.
void AsisAjusIncapaCalGridSelect::showEvent(QShowEvent *event)
{
    if (ClientDataSet *ds = dataset()) {
        for (const auto &[campo, lista] : {std::pair{"AU_STATUS", ListasFijas::lfStatusAusencia},
                                           std::pair{"AU_TIPODIA", ListasFijas::lfTipoDiaAusencia}}) {
            if (Field *f = ds->findField(QLatin1String(campo))) {
                // These fields hold integers but are displayed as words from a fixed list, so they
                // are aligned as text.
                f->setAlignment(FieldAlignment::Left);
                // The list is captured by value under a new name, since the handler outlives the
                // loop and C++17 doesn't allow capturing a structured binding directly. It holds
                // no pointer to this window, so it stays valid after the window is gone.
                f->events().onGetText = [l = lista](const Field &valor, bool) {
                    return obtieneElemento(l, valor.asInteger());
                };
            }
        }
        // Captions are matched by field name, so the order of the columns in the dataset doesn't
        // matter here.
        for (const auto &[campo, titulo] : {
                 std::pair{"CB_CODIGO", "Código"},
                 std::pair{"PRETTYNAME", "Nombre"},
                 std::pair{"AU_FECHA", "Fecha"},
                 std::pair{"AU_TIPO", "Incidencia"},
                 std::pair{"TB_ELEMENT", "Tipo Incapacidad"},
                 std::pair{"IN_SUA_INI", "Fecha Inicial"},
                 std::pair{"IN_SUA_FIN", "Fecha Final"},
                 std::pair{"IN_NUMERO", "# de Incapacidad"},
                 std::pair{"AU_STATUS", "Día"},
                 std::pair{"AU_TIPODIA", "Tipo"},
             }) {
            if (Field *f = ds->findField(QLatin1String(campo))) {
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
        if (Field *f = ds->findField(QStringLiteral("AU_FECHA"))) {
            // A null date is shown as an empty cell; without the test it would be formatted as if
            // it were a real date.
            f->events().onGetText = [](const Field &valor, bool) {
                return valor.isNull() ? QString()
                                      : formatDateTime(QStringLiteral("dd/mmm/yyyy"), valor.asDateTime());
            };
        }
    }
    BaseGridSelect::showEvent(event);
}

WizAsistAjustIncapaCal::WizAsistAjustIncapaCal(const ContextoWizardsAsistencia &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizAsistAjustIncapaCal"));
    setWindowTitle(QString::fromUtf8(kAjuCaption));
    setProperty("ayuda", kAyuda);
    setArrancador("AjusteIncapaCal");
    setEncabezado(paginaParametros(), QString::fromUtf8(kAjuTitulo), QString::fromUtf8(kAjuDescripcion));
    // The wizards above that have this control hide it. This one shows it and provides the list of
    // cards to choose from in verificar.
    seleccionar()->show();
    QWidget *pagina = paginaParametros();
    const DateTime fecha =
        contexto.proceso.cliente != nullptr ? contexto.proceso.cliente->fechaAsistencia() : DateTime();
    auto *rango = new QGroupBox(QStringLiteral("Rango de fechas de ajuste:"), pagina);
    rango->setObjectName(QStringLiteral("gbRango"));
    rango->setGeometry(60, 12, 300, 84);
    m_inicial = waFecha("vFechaInicial", rango, 120, 22, fecha);
    etiquetaDe(QStringLiteral("&Inicial:"), m_inicial, rango, 8, 22, 108);
    m_final = waFecha("vFechaFinal", rango, 120, 52, fecha);
    etiquetaDe(QStringLiteral("&Final:"), m_final, rango, 8, 52, 108);
    m_bajas = new QCheckBox(pagina);
    m_bajas->setObjectName(QStringLiteral("chbBajas"));
    m_bajas->setGeometry(180, 108, 22, 22);
    etiquetaDe(QString::fromUtf8("Incluír &bajas:"), m_bajas, pagina, 60, 108, 116);
    setParametrosControl(m_inicial);
}

void WizAsistAjustIncapaCal::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kAjuAdvertencia));
}

void WizAsistAjustIncapaCal::wizardBeforeMove(int &, bool &canMove)
{
    // Equal dates are a valid range of one day: 5 to 5 passes, 6 to 5 is refused and the error is
    // placed on the initial date.
    if (canMove && waAdelanteDesde(*this, paginaParametros()) && m_inicial->value() > m_final->value()) {
        canMove = errorEnControl(QString::fromUtf8(kAjuRango), m_inicial);
    }
}

void WizAsistAjustIncapaCal::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("dInicial"), m_inicial->value());
    p.addDate(QStringLiteral("dFinal"), m_final->value());
    // The launcher receives this option as the letter S or N, unlike the boolean options of the
    // other wizards. The description below keeps it as a boolean.
    p.addString(QStringLiteral("Bajas"), m_bajas->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha Inicial"), m_inicial->value());
    d.addDate(QStringLiteral("Fecha Final"), m_final->value());
    d.addBoolean(QStringLiteral("Incluir Bajas"), m_bajas->isChecked());
}

// Opens the selection window over the process module's dataset and returns its answer. Without a
// process module there are no rows to show, and the check fails. The window is made by a callback,
// so its creation is left to muestraGridSelect.
bool WizAsistAjustIncapaCal::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(), [] { return std::make_unique<AsisAjusIncapaCalGridSelect>(); },
        true);
}

// Last question before cards are adjusted, since the process has no automatic undo. True lets the
// run continue; a refusal returns false after closing the wizard, so the user isn't left on the
// execution page.
bool WizAsistAjustIncapaCal::confirmaEjecucion()
{
    if (dialogoConfirma(QString::fromUtf8("¡ Atención !"), QString::fromUtf8(kAjuConfirma), 0,
                        MsgDlgBtn::mbNo)) {
        return true;
    }
    // "No" gives up the run: the wizard closes.
    reject();
    return false;
}

// ---- The factory ----

const std::vector<int> &procesosWizardsAsistencia()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. It must list the same numbers as the switch below, because a number listed here
    // without a case there ends in an exception. Process 13 is absent because it belongs to
    // WizAsistAutorizarHoras.
    static const std::vector<int> procesos = {10, 11, 12, 14, 15, 16, 160};
    return procesos;
}

bool muestraWizardAsistencia(int proceso, const ContextoWizardsAsistencia &contexto)
{
    // The wizard is created without a parent, so this pointer is its owner. It lives until the
    // function returns, which covers the whole of muestraWizard, and is also released if that call
    // throws.
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case 10:
        wizard = std::make_unique<WizAsistPollRelojes>(contexto);
        break;
    case 11:
        wizard = std::make_unique<WizAsistProcesarTarjetas>(contexto);
        break;
    case 12:
        wizard = std::make_unique<WizAsistCalculoPrenomina>(contexto);
        break;
    case 14:
        wizard = std::make_unique<WizAsistRegistrosAut>(contexto);
        break;
    case 15:
        wizard = std::make_unique<WizAsistCorregirFechas>(contexto);
        break;
    case 16:
        wizard = std::make_unique<WizAsistRecalcular>(contexto);
        break;
    case 160:
        wizard = std::make_unique<WizAsistAjustIncapaCal>(contexto);
        break;
    default:
        // An unknown number is a caller's mistake and is reported with its value. Returning false
        // would look the same as a wizard that didn't run.
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de asistencia").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
