/*
 * Builds, checks and stores scheduled report sendings through two wizards that share a base for
 * the calendar pages. Each constructor fills its controls from the system data module and installs
 * a check that runs before the page changes. cargaParametros then writes the answers to
 * parameterList and a readable summary to descripciones, and ejecutarWizard hands that parameter
 * list to the module, so the list must be filled first. After a successful store the table is
 * cancelled and refreshed. The openers run a wizard modally and cancel the table's pending edit
 * whatever the outcome.
 */
#include "reportes/widgets/wiz_calendario_reportes.h"

#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kCalDerechoSuscribirOtros = 528;

// A missing field and a null one both give an empty text, so callers can load a new row and a
// stored one in the same way.
QString calCampo(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Missing and null both read as 0. The callers count on this: a CA_FOLIO of 0 stands for a sending
// not yet stored, and a CA_REPEMP of 0 for no employee list.
int calEnteroCampo(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// The session's year, or the clock's.
std::function<int()> calYear(DmSistema &dm, const ServiciosCalendarioReportes &s)
{
    // The fallback keeps a reference to dm and asks the clock at each call, so dm must outlive the
    // wizard that holds the function.
    return s.year ? s.year : std::function<int()>([&dm] { return dm.ahora().date().year(); });
}

// Works on its own copy and fills in the services left unset, so the full wizard can call these
// three without testing them. The year is not completed here because calYear has its own fallback.
// With the default reportes both report lists stay empty, and validaParametros then lets nobody
// past the first page.
ServiciosCalendarioReportes calCompleta(ServiciosCalendarioReportes s)
{
    if (!s.escogeDirectorio) {
        s.escogeDirectorio = [](const QString &inicial) {
            return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Buscar directorio"), inicial);
        };
    }
    if (!s.existeDirectorio) {
        s.existeDirectorio = [](const QString &d) { return QDir(d).exists(); };
    }
    if (!s.reportes) {
        s.reportes = [](const QString &) { return QList<QPair<int, QString>>(); };
    }
    return s;
}

// The parameters that both wizards send before the calendar, in their order.
void calParametrosEnvio(VelaParams &p, int folio, const QString &nombre, const QString &descripcion,
                        const QString &empresa, bool activo, int reporteEmpleados, const QString &reporte,
                        const QString &salida, int usuario, int suscribir, const QDate &hoy)
{
    p.addInteger(QStringLiteral("Folio"), folio);
    p.addString(QStringLiteral("Nombre"), nombre);
    p.addString(QStringLiteral("Descripcion"), descripcion);
    p.addString(QStringLiteral("Empresa"), empresa);
    // The flag travels as the text S or N, the same letters that CA_ACTIVO is compared with when a
    // row is loaded.
    p.addString(QStringLiteral("Activo"), activo ? QStringLiteral("S") : QStringLiteral("N"));
    p.addInteger(QStringLiteral("ReporteEmpleados"), reporteEmpleados);
    p.addString(QStringLiteral("Reportes"), reporte);
    p.addString(QStringLiteral("SalidaArchivo"), salida);
    // Derived from the folder alone, so the two parameters cannot disagree: an empty salida sends
    // 0, any other text sends 1.
    p.addInteger(QStringLiteral("Salida"), salida.isEmpty() ? 0 : 1);
    p.addString(QStringLiteral("Evaluar"), QStringLiteral("S"));
    p.addInteger(QStringLiteral("Usuario"), usuario);
    p.addInteger(QStringLiteral("SuscribirUsuario"), suscribir);
    p.addDate(QStringLiteral("FechaModifico"), DateTime::fromQDate(hoy));
}

} // namespace

// The base is initialised before the members, so calYear reads servicios before std::move takes
// its contents. The body builds the controls first, then loads the row, and connects the change
// handlers last.
WizSistCalendarioReportes::WizSistCalendarioReportes(DmSistema &dm, ServiciosCalendarioReportes servicios,
                                                     QWidget *parent)
    : WizReportesBaseFiltro([&dm] { return dm.ahora(); }, calYear(dm, servicios), true, parent)
    , m_dm(dm)
    , m_servicios(calCompleta(std::move(servicios)))
{
    setObjectName(QStringLiteral("WizSistCalendarioReportes"));
    const QString titulo = dm.tituloProceso
                               ? QStringLiteral("Registro de Administrador de envíos programados")
                               : QString::fromUtf8("Crear envío programado");
    setWindowTitle(titulo);
    setEncabezado(paginaParametros(), titulo,
                  QString::fromUtf8(
                      "Indicar los parámetros generales de la solicitud de envíos para generar reportes."));
    // Goes in as null and must come back set by preparaPaginas: the group boxes below are added to
    // this layout, under the rows of the form.
    QVBoxLayout *columna = nullptr;
    QFormLayout *forma = preparaPaginas(
        QString::fromUtf8(
            "Al aplicar el registro se agregará el envío al administrador de envíos programados."),
        columna);
    m_nombre = new QLineEdit(paginaParametros());
    m_nombre->setObjectName(QStringLiteral("CA_NOMBRE"));
    m_nombre->setMaxLength(50);
    forma->addRow(QString::fromUtf8("&Nombre del envío:"), m_nombre);
    m_descripcion = new QPlainTextEdit(paginaParametros());
    m_descripcion->setObjectName(QStringLiteral("CA_DESCRIP"));
    m_descripcion->setMaximumHeight(54);
    forma->addRow(QString::fromUtf8("&Descripción:"), m_descripcion);
    m_empresa = new QComboBox(paginaParametros());
    m_empresa->setObjectName(QStringLiteral("CM_CODIGO"));
    VelaLookupDataSet &empresas = dm.cdsEmpresas();
    // The table has to be connected before it is walked. Each item shows the company's name and
    // carries its trimmed code as data; the row's code is trimmed too before the search, so
    // padding does not spoil the match.
    empresas.conectar();
    for (empresas.first(); !empresas.eof(); empresas.next()) {
        m_empresa->addItem(empresas.field(QStringLiteral("CM_NOMBRE")).asString(),
                           empresas.field(QStringLiteral("CM_CODIGO")).asString().trimmed());
    }
    forma->addRow(QStringLiteral("E&mpresa:"), m_empresa);
    m_reporte = new QComboBox(paginaParametros());
    m_reporte->setObjectName(QStringLiteral("CA_REPORT"));
    forma->addRow(QStringLiteral("&Reporte:"), m_reporte);
    auto *filaFrec = new QHBoxLayout;
    filaFrec->addWidget(frecuencia());
    m_activa = new QCheckBox(QStringLiteral("Acti&va"), paginaParametros());
    m_activa->setObjectName(QStringLiteral("CA_ACTIVO"));
    filaFrec->addWidget(m_activa);
    filaFrec->addStretch();
    auto *etiquetaFrecuencia = new QLabel(QStringLiteral("&Frecuencia:"), paginaParametros());
    etiquetaFrecuencia->setBuddy(frecuencia());
    forma->addRow(etiquetaFrecuencia, filaFrec);
    auto *tipo = new QGroupBox(QString::fromUtf8("Tipo de envío: "), paginaParametros());
    auto *filasTipo = new QVBoxLayout(tipo);
    m_rolesUsuarios = new QRadioButton(QStringLiteral("Enviar a r&oles y/o usuarios"), tipo);
    m_rolesUsuarios->setObjectName(QStringLiteral("rdRolesUsuario"));
    m_listaEmpleados = new QRadioButton(QStringLiteral("Enviar a lista de &empleados"), tipo);
    m_listaEmpleados->setObjectName(QStringLiteral("rdListaEmpleados"));
    // Both buttons have tipo as parent, so checking one clears the other.
    m_rolesUsuarios->setChecked(true);
    filasTipo->addWidget(m_rolesUsuarios);
    filasTipo->addWidget(m_listaEmpleados);
    auto *filaLista = new QHBoxLayout;
    filaLista->addSpacing(20);
    filaLista->addWidget(new QLabel(QStringLiteral("Reporte:"), tipo));
    m_reporteLista = new QComboBox(tipo);
    m_reporteLista->setObjectName(QStringLiteral("ReporteLista"));
    filaLista->addWidget(m_reporteLista, 1);
    filasTipo->addLayout(filaLista);
    columna->addWidget(tipo);
    m_guardarCopia = new QGroupBox(QStringLiteral("&Guardar copia de reportes en disco"), paginaParametros());
    m_guardarCopia->setObjectName(QStringLiteral("chkGuardarCopia"));
    // A checkable group box disables its children while unchecked, so the folder and its button
    // need no enabling code of their own.
    m_guardarCopia->setCheckable(true);
    m_guardarCopia->setChecked(false);
    auto *filaArchivo = new QHBoxLayout(m_guardarCopia);
    m_archivo = new QLineEdit(m_guardarCopia);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    auto *buscar = new QToolButton(m_guardarCopia);
    buscar->setText(QStringLiteral("..."));
    buscar->setToolTip(QStringLiteral("Buscar directorio"));
    filaArchivo->addWidget(m_archivo, 1);
    filaArchivo->addWidget(buscar);
    columna->addWidget(m_guardarCopia);
    columna->addStretch();
    // An empty answer means the chooser was cancelled, and the folder already typed stays.
    connect(buscar, &QToolButton::clicked, this, [this] {
        const QString elegido = m_servicios.escogeDirectorio(m_archivo->text());
        if (!elegido.isEmpty()) {
            m_archivo->setText(QDir::toNativeSeparators(elegido));
        }
    });
    // Covers changes of the button only. If loading the row leaves it as it was, no signal comes,
    // hence the direct call of habilitaListaEmpleados after the load.
    connect(m_listaEmpleados, &QRadioButton::toggled, this, [this] { habilitaListaEmpleados(); });

    // The row: its company first (the reports are that company's), then its values.
    VelaClientDataSet &ds = tarea();
    const QString empresaFila = calCampo(ds, "CM_CODIGO").trimmed();
    // A row without a company takes the open one. If the code is not in the list, findData gives
    // -1 and max turns it into 0, the first company. An empty list still ends with no selection,
    // which validaParametros refuses.
    const int iEmpresa = m_empresa->findData(empresaFila.isEmpty() ? dm.codigoEmpresaAbierta() : empresaFila);
    m_empresa->setCurrentIndex(std::max(0, iEmpresa));
    m_empresa->setEnabled(!dm.envioProgramadoXEmpresa());
    // Must run before the two report lists are positioned below, since findData searches the items
    // that this call adds.
    llenaReportes();
    m_nombre->setText(calCampo(ds, "CA_NOMBRE"));
    m_descripcion->setPlainText(calCampo(ds, "CA_DESCRIP"));
    // Anything but N counts as active, so a new row with a null CA_ACTIVO starts checked.
    m_activa->setChecked(calCampo(ds, "CA_ACTIVO") != QLatin1String("N"));
    // A stored report that the company no longer lists gives -1 and leaves the box blank, so the
    // user has to pick another before moving on.
    m_reporte->setCurrentIndex(m_reporte->findData(calEnteroCampo(ds, "CA_REPORT")));
    // Above 0 it is the report that supplies the employees, and the employee button is checked
    // below. With 0 the roles and users button is checked.
    const int lista = calEnteroCampo(ds, "CA_REPEMP");
    m_reporteLista->setCurrentIndex(m_reporteLista->findData(lista));
    (lista > 0 ? m_listaEmpleados : m_rolesUsuarios)->setChecked(true);
    m_archivo->setText(calCampo(ds, "CA_FSALIDA"));
    m_guardarCopia->setChecked(calEnteroCampo(ds, "CA_TSALIDA") == 1);
    cargaCalendario(ds);
    habilitaListaEmpleados();
    // This and the next handler are connected only after the row is loaded, so setting the company
    // and the calendar above does not trigger them. Otherwise a frequency set during loading would
    // call reiniciaFechas in the middle of it.
    connect(m_empresa, &QComboBox::currentIndexChanged, this, [this] { llenaReportes(); });
    connect(frecuencia(), &QComboBox::currentIndexChanged, this, [this] { reiniciaFechas(); });
    // The parameters are checked only when going forward from their page, so going back is
    // possible with incomplete data. antesDeMoverBase runs on every move and receives canMove as
    // the check left it.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros()) {
            canMove = validaParametros();
        }
        antesDeMoverBase(canMove);
    });
    setParametrosControl(m_nombre);
}

VelaClientDataSet &WizSistCalendarioReportes::tarea()
{
    return m_dm.tareaEnCurso();
}

void WizSistCalendarioReportes::llenaReportes()
{
    const QString empresa = m_empresa->currentData().toString();
    // Same company with a filled list: nothing is reloaded and both selections survive. An empty
    // list is asked for again, even for the same company.
    if (empresa == m_empresaReportes && m_reporte->count() > 0) {
        return;
    }
    m_empresaReportes = empresa;
    m_reporte->clear();
    m_reporteLista->clear();
    for (const auto &[codigo, nombre] : m_servicios.reportes(empresa)) {
        m_reporte->addItem(nombre, codigo);
        m_reporteLista->addItem(nombre, codigo);
    }
    // A combo box selects its first item when it is added to an empty list. Resetting both to -1
    // keeps an unchosen report from passing as chosen.
    m_reporte->setCurrentIndex(-1);
    m_reporteLista->setCurrentIndex(-1);
}

void WizSistCalendarioReportes::habilitaListaEmpleados()
{
    m_reporteLista->setEnabled(m_listaEmpleados->isChecked());
}

// No selection gives 0, which validaParametros rejects with its "<= 0" tests where a report is
// required.
int WizSistCalendarioReportes::codigoDe(const QComboBox *combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Stops at the first failure, and the result of errorEnControl becomes the answer that decides the
// move. The employee report and the folder are checked only when their option is on, so leftovers
// in a disabled control do not block the user.
bool WizSistCalendarioReportes::validaParametros()
{
    if (m_nombre->text().trimmed().isEmpty()) {
        return errorEnControl(QString::fromUtf8("El nombre del envío no puede ir vacío."), m_nombre);
    }
    if (m_empresa->currentIndex() < 0) {
        return errorEnControl(QString::fromUtf8("La empresa no puede ir vacía."), m_empresa);
    }
    if (codigoDe(m_reporte) <= 0) {
        return errorEnControl(QString::fromUtf8("No hay ningún reporte seleccionado."), m_reporte);
    }
    if (m_listaEmpleados->isChecked() && codigoDe(m_reporteLista) <= 0) {
        return errorEnControl(QString::fromUtf8("La lista de reportes para empleados esta vacío."),
                              m_reporteLista);
    }
    if (m_guardarCopia->isChecked()) {
        const QString carpeta = m_archivo->text().trimmed();
        if (carpeta.isEmpty()) {
            return errorEnControl(
                QString::fromUtf8("El directorio para guardar copia de reportes esta vacío."), m_archivo);
        }
        // Tests the trimmed text, which is also what cargaParametros sends.
        if (!m_servicios.existeDirectorio(carpeta)) {
            return errorEnControl(
                QString::fromUtf8("El directorio para guardar copia de reportes no existe."), m_archivo);
        }
    }
    return true;
}

void WizSistCalendarioReportes::cargaParametros()
{
    VelaParams &p = parameterList();
    const int folio = calEnteroCampo(tarea(), "CA_FOLIO");
    // Options that are off are sent as empty, whatever their controls still hold. With roles and
    // users chosen, ReporteEmpleados is 0 even if the disabled list shows a report; with the copy
    // unchecked, the folder goes empty and Salida becomes 0. The 0 before the date is
    // SuscribirUsuario: nobody is subscribed from here. Without a usuario function in the context,
    // user 0 is sent.
    calParametrosEnvio(p, folio, m_nombre->text().trimmed(), m_descripcion->toPlainText(),
                       m_empresa->currentData().toString(), m_activa->isChecked(),
                       m_listaEmpleados->isChecked() ? codigoDe(m_reporteLista) : 0,
                       QString::number(codigoDe(m_reporte)),
                       m_guardarCopia->isChecked() ? m_archivo->text().trimmed() : QString(),
                       m_dm.contexto().usuario ? m_dm.contexto().usuario() : 0, 0, m_dm.ahora().date());
    cargaParametrosCalendario();
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Nombre del envío"), m_nombre->text().trimmed());
    d.addString(QString::fromUtf8("Descripción"), m_descripcion->toPlainText());
    d.addString(QStringLiteral("Empresa"), m_empresa->currentText());
    d.addString(QStringLiteral("Reporte"), QString::number(codigoDe(m_reporte)));
    describeCalendario();
}

bool WizSistCalendarioReportes::ejecutarWizard()
{
    VelaClientDataSet &ds = tarea();
    // Read before the cancel and refresh below, which can leave the table on another row.
    const int folio = calEnteroCampo(ds, "CA_FOLIO");
    QString error;
    // On failure the table is not touched and the answers remain in the controls.
    if (!m_dm.agregarTareaCalendarioReportes(parameterList(), error)) {
        dialogoError(windowTitle(), error, 0);
        return false;
    }
    // The pending edit is dropped before the reload, since the sending was stored through the
    // parameters and not by posting this row.
    ds.cancel();
    ds.refrescar();
    // An edited sending is found again by its number. A new one had folio 0 and its number is not
    // known here, so the cursor goes to the last row.
    if (folio > 0) {
        ds.locate(QStringLiteral("CA_FOLIO"), OleVariant(folio));
    } else {
        ds.last();
    }
    return true;
}

// Only the year of servicios is used here, so the struct is neither completed nor kept.
WizSuscripcionReportes::WizSuscripcionReportes(DmSistema &dm, ServiciosCalendarioReportes servicios,
                                               QWidget *parent)
    : WizReportesBaseFiltro([&dm] { return dm.ahora(); }, calYear(dm, servicios), false, parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("WizSuscripcionReportes"));
    setEncabezado(
        paginaParametros(), QString::fromUtf8("Suscripción a envío programado"),
        QString::fromUtf8("Elija el usuario y frecuencia para programar el envío del reporte a suscribir."));
    QVBoxLayout *columna = nullptr;
    QFormLayout *forma = preparaPaginas(
        QString::fromUtf8(
            "Al aplicar el registro se agregará el envío a la solicitud de envíos programados."),
        columna);
    m_usuario = new QComboBox(paginaParametros());
    m_usuario->setObjectName(QStringLiteral("Usuario"));
    VelaLookupDataSet &usuarios = dm.cdsUsuarios();
    usuarios.conectar();
    for (usuarios.first(); !usuarios.eof(); usuarios.next()) {
        const int codigo = usuarios.field(QStringLiteral("US_CODIGO")).asInteger();
        // The text joins code and name, such as "5 = ANA" for code 5, while the bare code is the
        // item's data, used for searching and sending.
        m_usuario->addItem(
            QStringLiteral("%1 = %2").arg(codigo).arg(usuarios.field(QStringLiteral("US_NOMBRE")).asString()),
            codigo);
    }
    // An unset tieneDerecho counts as no right. The list is then disabled and stays on the
    // session's own user.
    m_usuario->setEnabled(dm.contexto().tieneDerecho &&
                          dm.contexto().tieneDerecho(kCalDerechoSuscribirOtros, 1));
    auto *etiqueta = new QLabel(QStringLiteral("&Usuario:"), paginaParametros());
    etiqueta->setBuddy(m_usuario);
    forma->addRow(etiqueta, m_usuario);
    forma->addRow(QStringLiteral("&Frecuencia:"), frecuencia());
    columna->addStretch();
    VelaClientDataSet &tareas = dm.cdsSistTareaCalendario();
    tareas.conectar();
    // The table must already be connected for locate to find the sending. When editing, only the
    // calendar changes, so the user list is emptied of its selection and hidden together with its
    // label.
    if (dm.editarCalendario) {
        tareas.locate(QStringLiteral("CA_FOLIO"), OleVariant(dm.folioCalendario));
        m_usuario->setCurrentIndex(-1);
        m_usuario->hide();
        etiqueta->hide();
        setWindowTitle(QStringLiteral("Envío programado del reporte '%1' ").arg(dm.nombreReporte));
        cargaCalendario(tareas);
    } else {
        // Preselects the session's user. If that user is not listed, findData gives -1 and the
        // check before moving stops the wizard.
        const int propio = dm.contexto().usuario ? dm.contexto().usuario() : 0;
        m_usuario->setCurrentIndex(m_usuario->findData(propio));
        setWindowTitle(
            QStringLiteral("Registro de envío programado del reporte '%1' ").arg(dm.nombreReporte));
        // The calendar controls are loaded from the table first; reiniciaFechas comes after, so
        // the dates it sets are the ones a new sending opens with.
        cargaCalendario(tareas);
        reiniciaFechas();
    }
    // A missing user blocks only a new sending. While editing, the index is -1 on purpose and must
    // not stop the move.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
            !m_dm.editarCalendario && m_usuario->currentIndex() < 0) {
            canMove = errorEnControl(QString::fromUtf8("No hay ningún usuario seleccionado."), m_usuario);
        }
        antesDeMoverBase(canMove);
    });
    setParametrosControl(m_usuario);
}

void WizSuscripcionReportes::cargaParametros()
{
    m_nombreTarea = QString::fromUtf8("Envío de ") + m_dm.nombreReporte;
    // 0 means that no one is subscribed, as when only the calendar of an existing sending is
    // edited.
    const int suscribir = m_dm.editarCalendario ? 0 : m_usuario->currentData().toInt();
    // Folio 0 goes with a new sending and folioCalendario with an edited one. The task name serves
    // as both name and description, and the sending is always active, with no employee report and
    // no folder, so Salida is 0.
    calParametrosEnvio(parameterList(), m_dm.editarCalendario ? m_dm.folioCalendario : 0, m_nombreTarea,
                       m_nombreTarea, m_dm.codigoEmpresaAbierta(), true, 0, m_dm.codigoReporte, QString(),
                       m_dm.contexto().usuario ? m_dm.contexto().usuario() : 0, suscribir,
                       m_dm.ahora().date());
    cargaParametrosCalendario();
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Nombre del envío"), m_nombreTarea);
    d.addString(QString::fromUtf8("Descripción"), m_nombreTarea);
    d.addString(QStringLiteral("Empresa"), m_dm.codigoEmpresaAbierta());
    d.addString(QStringLiteral("Reporte"), m_dm.codigoReporte + QStringLiteral(" - ") + m_dm.nombreReporte);
    // The user appears in the summary only for a new sending, with "5 = ANA" rewritten as "5 -
    // ANA".
    if (!m_dm.editarCalendario) {
        d.addString(QStringLiteral("Usuario"),
                    m_usuario->currentText().replace(QStringLiteral(" = "), QStringLiteral(" - ")));
    }
    describeCalendario();
}

bool WizSuscripcionReportes::ejecutarWizard()
{
    QString error;
    // A refusal by the module is shown and returned as false before the table is touched.
    if (!m_dm.agregarTareaCalendarioReportes(parameterList(), error)) {
        dialogoError(windowTitle(), error, 0);
        return false;
    }
    VelaClientDataSet &tareas = m_dm.cdsSistTareaCalendario();
    // The edit is cancelled before the reload. Unlike the full wizard, this one does not look for
    // the stored row afterwards.
    tareas.cancel();
    tareas.refrescar();
    return true;
}

bool abreWizSistCalendarioReportes(DmSistema &dm, const ServiciosCalendarioReportes &servicios)
{
    WizSistCalendarioReportes wizard(dm, servicios);
    // The result is kept so that the row can be cancelled after the wizard closes, whether it
    // stored the sending or not.
    const bool hecho = muestraWizard(wizard);
    // What the row took while the wizard was open was never stored.
    dm.tareaEnCurso().cancel();
    return hecho;
}

bool abreWizSuscripcionReportes(DmSistema &dm, const ServiciosCalendarioReportes &servicios)
{
    WizSuscripcionReportes wizard(dm, servicios);
    const bool hecho = muestraWizard(wizard);
    // Runs after either outcome. When the sending was stored, ejecutarWizard has already cancelled
    // and refreshed this table; when the user gave up, this call is what drops a pending edit.
    dm.cdsSistTareaCalendario().cancel();
    return hecho;
}

} // namespace cardo
