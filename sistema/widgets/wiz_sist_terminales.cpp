/*
 * Builds the wizards that maintain the biometric terminals, their punches and the employees' card
 * numbers, from purging the log to rewriting a punch file. A constructor looks up its texts by
 * process number, lays out the parameters page and hangs its page check on the wizard's
 * before-move hook. Data then goes from the controls through cargaParametros() into
 * parameterList() for the run and descripciones() for the summary, and ejecutarWizard() hands the
 * list to a starter chosen by name. The two employee wizards add a list step in between, loaded by
 * cargaListaVerificacion() and shown by verificar(). What they share arrives in a
 * ContextoTerminales, whose pointers and callbacks may be unset, so the helpers and wizards test
 * them before use.
 */
#include "sistema/widgets/wiz_sist_terminales.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_select.h"
#include "process/widgets/muestra_grid_select.h"
#include "sistema/dm_sistema.h"
#include "sistema/lista_terminales.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Qt file dialog syntax: ";;" separates the filters and the first one is selected when the dialog
// opens.
const char *const kWstFiltroTerminales = "Todos (*.*);;Archivos de Texto (*.txt);;Archivos de Datos (*.dat)";
const char *const kWstFiltroReloj = "ASCII Reloj (*.dat);;Todos (*.*)";
const char *const kWstSinArchivoTerminales = "¡ Error ! Es necesario especificar un archivo de terminales";

// One row of fixed texts per process. The texts shown to the user are decoded as UTF-8 and may
// hold accents; nombre is decoded as Latin-1, so it has to stay plain ASCII.
struct WstTextos
{
    // The key of the row. Lookups stop at the first match, so a number must appear once in the
    // table.
    int proceso;
    const char *nombre;
    const char *caption;
    // 0 means that no help context is set, as for process 180.
    int ayuda;
    // Title and description head the parameters page. They are empty for 91, 224 and 225, whose
    // wizard takes that page out.
    const char *titulo;
    const char *descripcion;
    // Initial warning on the execution page. It is empty for 196, which composes its own once the
    // terminal is known.
    const char *advertencia;
};

// The order of the rows carries no meaning, as both lookups compare proceso one row at a time. A
// wizard whose number is missing here cannot be built, because wstInicia() asks for its row first.
const WstTextos kWstTextos[] = {
    {171, "WizDepuraBitBiometrico", "Borrar Bitácora Terminales Vrx", 476000,
     "Borrar bitácora de registros biométricos",
     "Proceso que permite depurar la información de la bitácora para liberar espacio en la base de datos.",
     "Al aplicar este proceso se eliminarán todos los registros biométricos en las fechas indicadas."},
    {172, "WizAsignaNumBiometricos", "Asignación de Números Biométricos", 474000,
     "Asignación de números biométricos",
     "Proceso que asigna el número de biométrico y grupo de terminales a un grupo de empleados.",
     "Al aplicar el proceso serán asignados los números biométricos al grupo de empleados indicados."},
    {173, "WizAsignaGrupoTerminales", "Asigna Grupo de Terminales", 475000,
     "Asignación de grupos de terminales",
     "Proceso que permite asignar un grupo de terminales a un conjunto de empleados con número biométrico "
     "asignado.",
     "Al aplicar el proceso será asignado el grupo de terminal en los empleados indicados."},
    {180, "WizSistImportaTerminales", "Importa Terminales", 0, "Importación de Terminales",
     "Proceso que permite importar terminales al sistema.",
     "Al aplicar el proceso serán importadas las terminales definidas en el archivo de importación."},
    {196, "WizSistExtraerChecadasReloj", "Extraer checadas de bitácora de Terminales Vrx", 80850,
     "Extraer checadas de bitácora de terminales Vrx",
     "Proceso que genera un archivo con extensión .DAT que contiene las checadas de la bitácora de la "
     "terminal Vrx seleccionada.",
     ""},
    {197, "WizSistRecuperaChecadas", "Transformar archivo de checadas", 80851,
     "Transformar archivo de checadas",
     "Proceso que transforma el archivo extraido de la terminal al formato Reloj.DAT.",
     "Al aplicar el proceso se transformará la información del archivo que contiene las checadas al formato "
     "Reloj.DAT."},
    {91, "WizSistNumeroTarjeta", "Número de Tarjeta", 11625, "", "",
     "Se realizará la Actualización del Número de Tarjeta para cada Empleado de la lista de Empresas que se "
     "tienen en la Base de Datos Comparte."},
    {224, "WizSistNumeroGafete", "Número de Gafete", 1002021, "", "",
     "Se realizará la Actualización del Número de Gafete para cada Empleado de la lista de Empresas que se "
     "tienen en la Base de Datos Comparte."},
    {225, "FWizSistActualizarTarjetaB2", "Sincronizar tarjetas (B2)", 1002022, "", "",
     "Se realizará la sincronización de los valores de las tarjetas de código de barras y proximidad para la "
     "empresa."},
};

// Returns a reference into the static table, so it stays valid for the whole run. An unknown
// number throws; captionWizardTerminales() answers the same case with an empty text instead.
const WstTextos &wstTextos(int proceso)
{
    for (const WstTextos &t : kWstTextos) {
        if (t.proceso == proceso) {
            return t;
        }
    }
    throw Error(QStringLiteral("El proceso %1 no es de terminales").arg(proceso));
}

// The caption, help and headers of the process's wizard.
void wstInicia(CxBaseWizard &w, int proceso)
{
    // The lookup comes first so that an unknown process throws before the wizard is changed at
    // all.
    const WstTextos &t = wstTextos(proceso);
    w.setObjectName(QString::fromLatin1(t.nombre));
    w.setWindowTitle(QString::fromUtf8(t.caption));
    if (t.ayuda != 0) {
        w.setProperty("ayuda", t.ayuda);
        setContextoAyuda(&w, t.ayuda);
    }
    w.setEncabezado(w.paginaParametros(), QString::fromUtf8(t.titulo), QString::fromUtf8(t.descripcion));
    w.setEncabezado(w.paginaEjecucion(), QStringLiteral("Presione aplicar para iniciar el proceso"),
                    QString());
    w.advertencia()->setText(QString::fromUtf8(t.advertencia));
}

// Common last step of the wizards that run with parameters. A missing starter module is raised as
// an Error instead of returning false, so it reaches the user with a reason. The starter's own
// result goes back unchanged as the result of ejecutarWizard().
bool wstArranca(const ContextoTerminales &c, const char *arrancador, const VelaParams &p,
                bool verificacion = false)
{
    if (c.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return c.arrancadores->arranca(QString::fromLatin1(arrancador), p, verificacion);
}

// The context's folder callback wins; without one, the platform's writable documents folder is
// used.
QString wstCarpeta(const ContextoTerminales &c)
{
    return c.carpetaDocumentos ? c.carpetaDocumentos()
                               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Picks a starting date in three steps: f when it is set, else the context's fechaDefault, else
// today's date. Process 171 passes an empty f to go straight to the second step, while 196 passes
// the period's start and end.
DateTime wstFecha(const std::function<DateTime()> &f, const ContextoTerminales &c)
{
    if (f) {
        return f();
    }
    return c.fechaDefault ? c.fechaDefault() : DateTime::fromQDate(QDate::currentDate());
}

VelaFecha *wstFechaControl(QWidget *padre, const char *nombre, DateTime valor)
{
    auto *fecha = new VelaFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    fecha->setValue(valor);
    return fecha;
}

// A file edit with its chooser button, in a row of the form.
QLineEdit *wstArchivo(QFormLayout *forma, QWidget *padre, const char *etiqueta, const char *nombre,
                      QToolButton *&boton)
{
    // The field of this row is a layout holding the edit and its button, and the button goes back
    // through the reference so that the caller can connect it. The button's object name is derived
    // from the edit's: "Archivo" gives "ArchivoSeek".
    auto *fila = new QHBoxLayout;
    auto *edit = new QLineEdit(padre);
    edit->setObjectName(QString::fromLatin1(nombre));
    fila->addWidget(edit, 1);
    boton = new QToolButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Seek"));
    boton->setText(QStringLiteral("..."));
    boton->setToolTip(QStringLiteral("Buscar archivo"));
    fila->addWidget(boton);
    auto *label = new QLabel(QString::fromUtf8(etiqueta), padre);
    // QFormLayout sets a label's buddy by itself for a widget field but not for a layout, so it is
    // set by hand. Without it the "&" shortcuts in labels such as "&Archivo POLL:" would lead
    // nowhere.
    label->setBuddy(edit);
    forma->addRow(label, fila);
    return edit;
}

// The chooser starts at the edit's folder and name; a cancelled one keeps the text.
void wstConectaBuscar(CxBaseWizard &w, const ContextoTerminales &c, QToolButton *boton, QLineEdit *edit,
                      const char *filtro, const char *extension, bool guardar)
{
    // The context is captured by value because the slot runs long after the caller's reference may
    // be gone. filtro and extension are captured as bare pointers and must therefore point to text
    // that outlives the wizard, such as literals. The wizard is the connection's context object,
    // so the slot is dropped along with it.
    QObject::connect(boton, &QToolButton::clicked, &w, [&w, c, edit, filtro, extension, guardar] {
        const QString actual = edit->text();
        const QString titulo = w.windowTitle();
        QString elegido;
        // A chooser supplied by the context replaces the Qt dialog entirely. It receives the
        // extension as written, with or without its dot.
        if (c.escogeArchivo) {
            elegido = c.escogeArchivo(titulo, actual, QString::fromUtf8(filtro),
                                      QString::fromLatin1(extension), guardar);
        } else {
            QFileDialog dialogo(&w, titulo, actual, QString::fromUtf8(filtro));
            // Callers write the extension both ways, "dat" for 196 and ".dat" for the output of
            // 197; dropping the dot makes both "dat".
            dialogo.setDefaultSuffix(QString::fromLatin1(extension).remove(u'.'));
            dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // An output file may not exist yet, so saving accepts a new name; opening insists on a
            // file that is there.
            dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // The replace question is the wizard's own.
            dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
            if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
                elegido = dialogo.selectedFiles().constFirst();
            }
        }
        // An empty choice means cancelled and puts the former text back as it was. A chosen path
        // comes with forward slashes from Qt and is shown with the platform's separators.
        edit->setText(elegido.isEmpty() ? actual : QDir::toNativeSeparators(elegido));
    });
}

// A folder does not count as a file. That matters for 197, whose source edit starts out holding
// just a folder: Next is refused until a file is named.
bool wstExisteArchivo(const QString &nombre)
{
    const QFileInfo info(nombre);
    return !nombre.isEmpty() && info.exists() && info.isFile();
}

// The replace question of an output file that exists; No by default.
bool wstReemplaza(const CxBaseWizard &w, const QString &archivo)
{
    return dialogoConfirma(w.windowTitle(),
                           QStringLiteral("El archivo ") + archivo + QStringLiteral(" ya existe") +
                               QStringLiteral("\r\n") + QStringLiteral("¿ Desea reemplazarlo ? "),
                           0, MsgDlgBtn::mbNo);
}

// The verification grid of 172 and 173.
class EmpBiometricoGridSelect final : public BaseGridSelect
{
public:
    // Takes no dataset, as verificar() builds the grid through a factory with no arguments.
    // Whatever depends on the fields waits for showEvent().
    EmpBiometricoGridSelect()
    {
        setObjectName(QStringLiteral("EmpBiometricoGridSelect"));
        setWindowTitle(QStringLiteral("Lista de empleados a procesar"));
    }

protected:
    // Prepares the columns when the grid is shown, since the constructor has no dataset to look
    // at. Titles go to the fields, then the columns outside kColumnas are hidden, and the base
    // class gets the event last, with the columns already settled. To show another column, add its
    // field and title to the table.
    void showEvent(QShowEvent *event) override
    {
        // The group is shown by its description (the code when it has none), which the list carries.
        static const struct
        {
            const char *campo;
            const char *titulo;
        } kColumnas[] = {{"CB_CODIGO", "Código"},
                         {"PRETTYNAME", "Nombre"},
                         {"CB_ID_BIO", "Número biométrico"},
                         {"GP_DESCRIP", "Grupo de terminales"}};
        // Both the dataset and a single field may be missing; either is skipped, and the grid
        // opens with what there is.
        if (ClientDataSet *ds = dataset()) {
            for (const auto &c : kColumnas) {
                if (Field *campo = ds->findField(QLatin1String(c.campo))) {
                    campo->setDisplayLabel(QString::fromUtf8(c.titulo));
                }
            }
        }
        // A column stays visible when its field name matches one of the four, whatever the case. A
        // column with no field behind it is hidden. Hiding instead of removing leaves the data of
        // the list untouched.
        for (int i = 0; i < grid()->model()->columnCount(); ++i) {
            const Field *campo = grid()->tableModel()->fieldAt(i);
            bool visible = false;
            for (const auto &c : kColumnas) {
                visible =
                    visible || (campo != nullptr &&
                                campo->fieldName().compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0);
            }
            grid()->setColumnHidden(i, !visible);
        }
        // The titles were changed on the fields, behind the view's back, so the header is told to
        // read them again. The last section is the count minus one, which would be -1 with no
        // columns; hence the guard.
        if (grid()->model()->columnCount() > 0) {
            emit grid()->model()->headerDataChanged(Qt::Horizontal, 0, grid()->model()->columnCount() - 1);
        }
        BaseGridSelect::showEvent(event);
    }
};

} // namespace

// For callers that need the title without building a wizard. An empty text means that the number
// is not in the table.
QString captionWizardTerminales(int proceso)
{
    for (const WstTextos &t : kWstTextos) {
        if (t.proceso == proceso) {
            return QString::fromUtf8(t.caption);
        }
    }
    return {};
}

// ---- 171: terminals log purge ----

WizDepuraBitBiometrico::WizDepuraBitBiometrico(ContextoTerminales contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wstInicia(*this, kProceso);
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *forma = new QFormLayout;
    m_empresa = new VelaKeyLookup(paginaParametros());
    m_empresa->setObjectName(QStringLiteral("Empresa"));
    // Without the system module the lookup is still created, just with no list behind it, so later
    // reads of m_empresa stay valid.
    if (m_contexto.sistema != nullptr) {
        m_contexto.sistema->cdsEmpresasLookUp().conectar();
        m_empresa->setLookupDataset(&m_contexto.sistema->cdsEmpresasLookUp());
    }
    // Proposes the active company; the user can still pick another, and cargaParametros() reads
    // whatever key is left in the control.
    if (m_contexto.empresaActiva) {
        m_empresa->setLlave(m_contexto.empresaActiva());
    }
    forma->addRow(QStringLiteral("Empresa:"), m_empresa);
    columna->addLayout(forma);
    auto *rango = new QGroupBox(QStringLiteral(" Rango de fechas: "), paginaParametros());
    auto *fechas = new QFormLayout(rango);
    // Keeps the date fields at their natural width instead of stretching them across the group.
    fechas->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Both ends start on the same day, so the range proposed covers a single day.
    const DateTime hoy = wstFecha({}, m_contexto);
    m_inicio = wstFechaControl(rango, "FechaInicio", hoy);
    m_fin = wstFechaControl(rango, "FechaFin", hoy);
    fechas->addRow(QStringLiteral("Inicio:"), m_inicio);
    fechas->addRow(QStringLiteral("Fin:"), m_fin);
    columna->addWidget(rango);
    columna->addStretch(1);
    // Checked when going forward from the parameters page; going back or leaving another page is
    // not held up. The comparison drops the time of day, so the 5th to the 5th passes while the
    // 6th to the 5th stops with the focus sent to the start date.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
            m_inicio->value().toQDate() > m_fin->value().toQDate()) {
            canMove =
                errorEnControl(QString::fromUtf8("¡Error en rango de fechas! La fecha final debe ser mayor "
                                                 "o igual a la fecha inicial"),
                               m_inicio);
        }
    });
    setParametrosControl(m_empresa);
}

// Fills two lists from the same controls. The keys in parameterList() are the names the process
// receives, such as "FechaInicio", and must not be altered for looks; those in descripciones() are
// labels for the summary, such as "Fecha Inicial".
void WizDepuraBitBiometrico::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicio"), m_inicio->value());
    p.addDate(QStringLiteral("FechaFin"), m_fin->value());
    p.addString(QStringLiteral("Empresa"), m_empresa->llave());
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Empresa"), m_empresa->llave());
    d.addDate(QStringLiteral("Fecha Inicial"), m_inicio->value());
    d.addDate(QStringLiteral("Fecha Final"), m_fin->value());
}

bool WizDepuraBitBiometrico::ejecutarWizard()
{
    return wstArranca(m_contexto, "DepuraBitacoraBio", parameterList());
}

// ---- 172, 173: biometric ids and terminal groups ----

WizAsignaBiometricos::WizAsignaBiometricos(int proceso, ContextoTerminales contexto, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_proceso(proceso)
    , m_contexto(std::move(contexto))
{
    // The process number picks the texts here and, kept in m_proceso, the starter later on. Any
    // number other than kAsignaNumeros is run as the group assignment.
    wstInicia(*this, proceso);
    auto *forma = new QFormLayout(paginaParametros());
    m_grupo = new VelaKeyLookup(paginaParametros());
    m_grupo->setObjectName(QStringLiteral("Grupo"));
    if (m_contexto.sistema != nullptr) {
        m_contexto.sistema->cdsListaGrupos().conectar();
        m_grupo->setLookupDataset(&m_contexto.sistema->cdsListaGrupos());
    }
    forma->addRow(QStringLiteral("Grupo de terminales:"), m_grupo);
    seleccionar()->show();
    // The group is required by both processes. The key is trimmed for the test, so one made of
    // blanks counts as missing.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
            m_grupo->llave().trimmed().isEmpty()) {
            canMove = errorEnControl(
                QStringLiteral("¡ Error ! Es necesario especificar un grupo de terminales"), m_grupo);
        }
    });
    setParametrosControl(m_grupo);
}

// The base class loads its own parameters first, and the group and company are then added to the
// same list. Without a callback for the active company the parameter still travels, as an empty
// text.
void WizAsignaBiometricos::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    parameterList().addString(QStringLiteral("Grupo"), m_grupo->llave());
    parameterList().addString(QStringLiteral("Empresa"),
                              m_contexto.empresaActiva ? m_contexto.empresaActiva() : QString());
    descripciones().addString(QStringLiteral("Grupo de terminales"), m_grupo->llave());
}

// Requests the list of employees with the parameters of cargaParametros(), which must have run
// before. The name has to be the same one ejecutarWizard() uses for the process, or the user would
// check one list and run another.
void WizAsignaBiometricos::cargaListaVerificacion()
{
    if (m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    m_contexto.arrancadores->getLista(m_proceso == kAsignaNumeros ? QStringLiteral("AsignaNumBiometricos")
                                                                  : QStringLiteral("AsignaGrupoTerminales"),
                                      parameterList());
}

// Shows the process module's dataset for the user to check before the run. With no module there is
// nothing to show and the verification counts as not accepted.
bool WizAsignaBiometricos::verificar()
{
    if (m_contexto.procesos == nullptr) {
        return false;
    }
    return muestraGridSelect(
        m_contexto.procesos->cdsDataSet(),
        [] { return std::unique_ptr<BasicoGridSelect>(new EmpBiometricoGridSelect); }, true);
}

// Tells two cases apart: -1 when there is no process module to ask, and 0 when there is one but
// its dataset is not open. Otherwise it is the number of records now in the list.
int WizAsignaBiometricos::renglonesVerificados() const
{
    if (m_contexto.procesos == nullptr) {
        return -1;
    }
    const ClientDataSet &ds = m_contexto.procesos->cdsDataSet();
    return ds.isActive() ? ds.recordCount() : 0;
}

// Unlike the other wizards here, this one passes verificacion() on, so the starter knows whether
// the run follows a verification.
bool WizAsignaBiometricos::ejecutarWizard()
{
    return wstArranca(m_contexto,
                      m_proceso == kAsignaNumeros ? "AsignaNumBiometricos" : "AsignaGrupoTerminales",
                      parameterList(), verificacion());
}

// ---- 180: terminals import ----

WizSistImportaTerminales::WizSistImportaTerminales(ContextoTerminales contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wstInicia(*this, kProceso);
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *forma = new QFormLayout;
    m_archivo = wstArchivo(forma, paginaParametros(), "Archivo de terminales:", "Archivo", m_buscar);
    columna->addLayout(forma);
    columna->addStretch(1);
    wstConectaBuscar(*this, m_contexto, m_buscar, m_archivo, kWstFiltroTerminales, "txt", false);
    // Two outcomes for a bad file: a missing one stops the move, while one with unusable lines
    // just warns. In the second case canMove is left alone, so the wizard goes on with the lines
    // that could be read.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
            return;
        }
        const QString nombre = m_archivo->text().trimmed();
        if (!wstExisteArchivo(nombre)) {
            canMove = errorEnControl(QString::fromUtf8(kWstSinArchivoTerminales), m_archivo);
            return;
        }
        // The lines that are no scrambled record are named before anything runs; the rest goes on.
        const LecturaTerminales lectura = ListaTerminales::lee(ListaTerminales::lineasArchivo(nombre));
        // Lists the skipped lines one under another. The reading itself is dropped when the check
        // ends; cargaParametros() makes its own.
        if (!lectura.omitidos.isEmpty()) {
            dialogoAdvertencia(windowTitle(),
                               QString::fromUtf8("Estos renglones del archivo no se importarán:") +
                                   QStringLiteral("\r\n") + lectura.omitidos.join(QStringLiteral("\r\n")),
                               0, MsgDlgBtn::mbOK);
        }
    });
    setParametrosControl(m_archivo);
}

// Reads the file again instead of reusing the page check's result, so what is sent is its content
// at this moment. The skipped lines are kept in m_omitidos and replaced on each load, which keeps
// them in step with the list sent.
void WizSistImportaTerminales::cargaParametros()
{
    LecturaTerminales lectura;
    const QString nombre = m_archivo->text().trimmed();
    // A file gone since the page's check gives an empty list: the server imports nothing.
    if (wstExisteArchivo(nombre)) {
        lectura = ListaTerminales::lee(ListaTerminales::lineasArchivo(nombre));
    }
    m_omitidos = lectura.omitidos;
    parameterList().addString(QStringLiteral("ListaTerminales"), lectura.lista);
    // The summary names the file rather than saying that the process takes no parameters.
    descripciones().addString(QStringLiteral("Archivo de terminales"), nombre);
}

bool WizSistImportaTerminales::ejecutarWizard()
{
    return wstArranca(m_contexto, "ImportaTerminales", parameterList());
}

// ---- 196: punches of the terminals log ----

WizSistExtraerChecadasReloj::WizSistExtraerChecadasReloj(ContextoTerminales contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wstInicia(*this, kProceso);
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *forma = new QFormLayout;
    m_archivo = wstArchivo(forma, paginaParametros(), "&Archivo POLL:", "Archivo", m_buscar);
    // A full path is proposed, for example the documents folder followed by "Reloj.Dat", so the
    // user can go on without opening the chooser.
    m_archivo->setText(
        QDir::toNativeSeparators(QDir(wstCarpeta(m_contexto)).filePath(QStringLiteral("Reloj.Dat"))));
    wstConectaBuscar(*this, m_contexto, m_buscar, m_archivo, kWstFiltroReloj, "dat", true);
    // The current period is proposed when the context supplies it; otherwise each date falls back
    // on its own to the default date.
    m_inicio = wstFechaControl(paginaParametros(), "Inicio", wstFecha(m_contexto.inicioPeriodo, m_contexto));
    m_fin = wstFechaControl(paginaParametros(), "Fin", wstFecha(m_contexto.finPeriodo, m_contexto));
    auto *etiquetaInicio = new QLabel(QStringLiteral("Fecha &inicial:"), paginaParametros());
    etiquetaInicio->setBuddy(m_inicio);
    auto *etiquetaFin = new QLabel(QStringLiteral("Fecha &final:"), paginaParametros());
    etiquetaFin->setBuddy(m_fin);
    forma->addRow(etiquetaInicio, m_inicio);
    forma->addRow(etiquetaFin, m_fin);
    m_terminal = new VelaKeyLookup(paginaParametros());
    m_terminal->setObjectName(QStringLiteral("Terminal"));
    // Leaving the terminal blank is a valid answer and means all of them.
    m_terminal->setOpcional(true);
    if (m_contexto.sistema != nullptr) {
        m_contexto.sistema->cdsTerminales().conectar();
        m_terminal->setLookupDataset(&m_contexto.sistema->cdsTerminales());
    }
    auto *etiquetaTerminal = new QLabel(QStringLiteral("&Terminal:"), paginaParametros());
    // The lookup is a composite control, so the shortcut is tied to its inner key edit, where the
    // user types.
    etiquetaTerminal->setBuddy(m_terminal->editLlave());
    forma->addRow(etiquetaTerminal, m_terminal);
    columna->addLayout(forma);
    columna->addStretch(1);
    wizard().setBeforeMove([this](int &, bool &canMove) { antesDeMover(canMove); });
    setParametrosControl(m_archivo);
}

// Checks in order the file name, the replacement of an existing file and the date range, and stops
// at the first that fails. When all pass it writes the warning of the execution page, which is
// about to be shown. Moves backwards and from other pages leave at once.
void WizSistExtraerChecadasReloj::antesDeMover(bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const QString nombre = m_archivo->text().trimmed();
    // Looks at the name without its last extension, so a path needs a real name: "Reloj.Dat"
    // leaves "Reloj" and passes, whereas ".dat" or a path ending in a separator leaves nothing and
    // is refused.
    if (nombre.isEmpty() ||
        QFileInfo(QDir::fromNativeSeparators(nombre)).completeBaseName().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8("El nombre del archivo no puede quedar vacío"), m_archivo);
        return;
    }
    // Declining the replacement is no error: no message follows, and the focus returns to the file
    // for another name.
    if (QFileInfo::exists(QDir::fromNativeSeparators(nombre)) && !wstReemplaza(*this, nombre)) {
        m_archivo->setFocus();
        canMove = false;
        return;
    }
    // Time of day is ignored, so a range within one day is valid.
    if (m_fin->value().toQDate() < m_inicio->value().toQDate()) {
        canMove = errorEnControl(QStringLiteral("La fecha inicial debe ser menor o igual a la fecha final"),
                                 m_inicio);
        return;
    }
    // A value above 0 is one terminal, named in the warning with its code and description; 0 or
    // less means all of them. The text is set again on each pass, so changing the terminal after
    // going back changes the warning too.
    const int terminal = m_terminal->valor();
    advertencia()->setText(
        terminal > 0 ? QString::fromUtf8(
                           "Al aplicar el proceso se efectuará la exportación de las checadas de la terminal "
                           "%1: %2 para las fechas seleccionadas.")
                           .arg(terminal)
                           .arg(m_terminal->descripcion())
                     : QString::fromUtf8(
                           "Al aplicar el proceso se efectuará la exportación de las checadas de todas las "
                           "terminales para las fechas seleccionadas."));
}

// Saves the values that antesDeMover() accepted, trimming the file name in the same way so that
// the name checked is the name sent.
void WizSistExtraerChecadasReloj::cargaParametros()
{
    const QString archivo = m_archivo->text().trimmed();
    // Brings anything below zero to 0, the value for all terminals, in line with the warning: -1
    // becomes 0, and 3 stays 3.
    const int terminal = std::max(0, m_terminal->valor());
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Archivo"), archivo);
    p.addInteger(QStringLiteral("Terminal"), terminal);
    p.addDate(QStringLiteral("Inicio"), m_inicio->value());
    p.addDate(QStringLiteral("Fin"), m_fin->value());
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Archivo"), archivo);
    d.addInteger(QStringLiteral("Terminal"), terminal);
    d.addDate(QStringLiteral("Fecha inicial"), m_inicio->value());
    d.addDate(QStringLiteral("Fecha final"), m_fin->value());
}

bool WizSistExtraerChecadasReloj::ejecutarWizard()
{
    return wstArranca(m_contexto, "ExtraerChecadasBitTerminales", parameterList());
}

// ---- 197: a terminal's punch file transformed ----

WizSistRecuperaChecadas::WizSistRecuperaChecadas(ContextoTerminales contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wstInicia(*this, kProceso);
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *forma = new QFormLayout;
    m_fuente =
        wstArchivo(forma, paginaParametros(), "&Ruta de archivo:", "RutaArchivoFuente", m_buscarFuente);
    m_salida = wstArchivo(forma, paginaParametros(), "&Archivo POLL:", "RutaSalidaArchivo", m_buscarSalida);
    const QDir carpeta(wstCarpeta(m_contexto));
    // The closing separator marks this as a folder, giving the chooser a place to start while
    // leaving the file still to be named.
    m_fuente->setText(QDir::toNativeSeparators(carpeta.absolutePath() + QDir::separator()));
    m_salida->setText(QDir::toNativeSeparators(carpeta.filePath(QStringLiteral("RELOJ.DAT"))));
    wstConectaBuscar(*this, m_contexto, m_buscarFuente, m_fuente, kWstFiltroTerminales, "txt", false);
    wstConectaBuscar(*this, m_contexto, m_buscarSalida, m_salida, kWstFiltroTerminales, ".dat", true);
    columna->addLayout(forma);
    columna->addStretch(1);
    wizard().setBeforeMove([this](int &, bool &canMove) { antesDeMover(canMove); });
    setParametrosControl(m_fuente);
}

// Requires a source file that exists, then asks about replacing the output, then requires an
// extension on the output. The source comes first so that nobody is asked to replace a file when
// there is nothing to transform.
void WizSistRecuperaChecadas::antesDeMover(bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const QString fuente = m_fuente->text().trimmed();
    const QString salida = m_salida->text().trimmed();
    if (!wstExisteArchivo(QDir::fromNativeSeparators(fuente))) {
        canMove = errorEnControl(
            QString::fromUtf8("¡ Error ! Es necesario especificar un archivo de terminales."), m_fuente);
        return;
    }
    if (QFileInfo::exists(QDir::fromNativeSeparators(salida)) && !wstReemplaza(*this, salida)) {
        m_fuente->setFocus();
        canMove = false;
        return;
    }
    // One test covers two cases. "RELOJ.DAT" has the suffix "DAT" and passes; "RELOJ" has none and
    // is refused, and so is an empty output path, which no earlier check catches.
    if (QFileInfo(QDir::fromNativeSeparators(salida)).suffix().isEmpty()) {
        canMove = errorEnControl(
            QString::fromUtf8("¡ Error ! Es necesario especificar un nombre al archivo de salida."),
            m_salida);
    }
}

// Sends the content of the source, not its path: the file is read here and travels as bytes, while
// the output goes as a path. A failed read does not throw at this point but is noted in
// m_fallaFuente for ejecutarWizard().
void WizSistRecuperaChecadas::cargaParametros()
{
    const QString fuente = m_fuente->text().trimmed();
    const QString salida = m_salida->text().trimmed();
    QFile file(QDir::fromNativeSeparators(fuente));
    // Cleared on each load, so a failure from an earlier try does not block a run whose file can
    // now be read.
    m_fallaFuente.clear();
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        // The source's lines, each ended by CR LF whatever ended it in the file.
        QByteArray contenido = file.readAll();
        // The pairs must go first. Turning each CR into LF beforehand would make two breaks out of
        // CR LF and put an empty line after each real one.
        contenido.replace("\r\n", "\n");
        contenido.replace('\r', '\n');
        QList<QByteArray> lineas = contenido.split('\n');
        // A file that ends in a line break leaves one empty piece after the split, which is not a
        // line. Just that piece is dropped, so blank lines inside or at the end survive: "a", LF,
        // LF gives "a" and one blank line. An empty file gives no lines and no bytes.
        if (!lineas.isEmpty() && lineas.constLast().isEmpty()) {
            lineas.removeLast();
        }
        for (const QByteArray &linea : lineas) {
            bytes += linea;
            bytes += "\r\n";
        }
    } else {
        // Applying says so and starts nothing.
        m_fallaFuente =
            QString::fromUtf8("No se pudo leer el archivo %1: %2").arg(fuente, file.errorString());
    }
    // In spite of its key, the parameter holds the normalized content. After a failed read it is
    // empty, and ejecutarWizard() throws before it can be sent.
    parameterList().addVariant(QStringLiteral("RutaArchivoFuente"), OleVariant::fromByteArray(bytes));
    parameterList().addString(QStringLiteral("RutaSalidaArchivo"), salida);
    descripciones().addString(QStringLiteral("Archivo de terminales"), fuente);
    descripciones().addString(QStringLiteral("Salida de archivo POLL"), salida);
}

bool WizSistRecuperaChecadas::ejecutarWizard()
{
    // Raised here and not while loading, so that the message appears when the user applies. It
    // must precede the start, or the process would run with an empty source.
    if (!m_fallaFuente.isEmpty()) {
        throw Error(m_fallaFuente);
    }
    return wstArranca(m_contexto, "RecuperaChecadas", parameterList());
}

// ---- 91, 224, 225: card and badge numbers ----

WizSistNumeroTarjeta::WizSistNumeroTarjeta(int proceso, ContextoTerminales contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_proceso(proceso)
    , m_contexto(std::move(contexto))
{
    // Still run first, although the parameters page is about to go: it sets the titles, help and
    // warning that the execution page needs.
    wstInicia(*this, proceso);
    // Nothing to ask: the wizard is its execution page, with no way back.
    wizardControl()->removeWidget(paginaParametros());
    // QStackedWidget does not delete a page it removes, so paginaParametros() remains a valid
    // pointer; hiding it keeps it off the screen.
    paginaParametros()->hide();
    wizardControl()->setCurrentWidget(paginaEjecucion());
    // No move of the user leads to this page, so its state and summary are brought up to date by
    // hand, once it is the current one.
    actualizaPagina();
    muestraResumen();
}

// These processes run without parameters, so the starter is called through arrancaSinParametros()
// and wstArranca() is not used; its check for a missing module is repeated here. Any process other
// than kTarjeta or kGafete takes the last branch, the B2 card synchronization.
bool WizSistNumeroTarjeta::ejecutarWizard()
{
    if (m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    const char *arrancador = m_proceso == kTarjeta  ? "NumeroTarjeta"
                             : m_proceso == kGafete ? "NumeroGafete"
                                                    : "ActualizarNumeroTarjetaB2";
    return m_contexto.arrancadores->arrancaSinParametros(QString::fromLatin1(arrancador));
}

} // namespace cardo
