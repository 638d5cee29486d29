/*
 * Builds the page-by-page dialogs for adding a database: a basic wizard with its parameter,
 * access, registration and progress pages, and a derived one that adds a size page. Moving forward
 * runs the checks of the page being left and then looks for the next page not marked hidden; on
 * arrival, the new page gets its labels and starting control. Slow server calls go to a worker
 * thread while a local event loop keeps the window painting, and their result or exception comes
 * back to the caller. Derived wizards build optional pages by calling the page builders, so
 * several methods test for null widgets before using them.
 */
#include "sistema/widgets/wiz_agregar_base_datos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/forms/edicion_comun.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <mutex>
#include <thread>

namespace cardo {

namespace {

// These texts hold accented UTF-8, so they are converted with QString::fromUtf8 where used;
// fromLatin1 would garble the accents. Those containing %1 also need an arg() call.
const char *const kWabTerminado = "  Terminado";
const char *const kWabError = "  Error";
const char *const kWabAgregada = "La base de datos fue agregada correctamente.";
const char *const kWabErrorAgregar = "Error al agregar base de datos.";
const char *const kWabErrorAgregarDos = "Error al agregar base de datos:\r\n";
const char *const kWabCodigoRepetido = "El código de base de datos: %1 ya se encuentra dado de alta";
const char *const kWabNombreRepetido = "Base de datos: %1 ya existe. Proporcione otro nombre.";
const char *const kWabUsuarioVacio = "El campo Usuario no puede quedar vacío.";
const char *const kWabClaveVacia = "El campo Clave no puede quedar vacío.";
const char *const kWabNombreVacio = "El campo nombre de base de datos no puede quedar vacío.";
const char *const kWabYaExiste = "La base de datos: %1 ya existe. Proporcione otro nombre.";
const char *const kWabEspacios = "El nombre de la base de datos no puede contener espacios";
const char *const kWabNombreInvalido =
    "El nombre de la base de datos sólo puede tener letras, dígitos y \"_\", y debe empezar con una letra.";
const char *const kWabCodigoVacio = "El campo Código no puede quedar vacío.";
const char *const kWabCodigoEspacios = "El campo código no puede contener espacios";
const char *const kWabCodigoAgregado = "El código  '%1' ya se encuentra agregado al sistema.";
const char *const kWabDescripcionVacia = "El campo Descripción no puede quedar vacío.";

// Guards the hook below, which is written by setAntesDeLlamada and read in corre.
std::mutex s_wabAntesMutex;
// One hook shared by all wizard instances, not one per dialog. When empty, corre goes straight to
// the call.
std::function<void()> s_wabAntes;

QRadioButton *wabRadio(const char *nombre, const QString &texto, QWidget *padre, int x, int y, int ancho)
{
    auto *radio = new QRadioButton(texto, padre);
    radio->setObjectName(QString::fromLatin1(nombre));
    radio->setGeometry(x, y, ancho, 20);
    return radio;
}

QLineEdit *wabEdit(const char *nombre, QWidget *padre, int x, int y, int ancho)
{
    auto *edit = new QLineEdit(padre);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setGeometry(x, y, ancho, 22);
    return edit;
}

} // namespace

WizBasicoAgregarBaseDatos::WizBasicoAgregarBaseDatos(DmSistema &dm, const QString &caption, QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
{
    setWindowTitle(caption);
    QWidget *parametros = paginaParametros();
    m_rbBDNueva =
        wabRadio("rbBDNueva", QStringLiteral("C&rear base de datos nueva"), parametros, 20, 10, 300);
    // Checked before the toggled handler is connected further down, so that handler does not run
    // during construction. This is why the combo box has to be disabled by hand.
    m_rbBDNueva->setChecked(true);
    m_txtBaseDatos = wabEdit("txtBaseDatos", parametros, 220, 36, 240);
    etiquetaDe(QStringLiteral("Nombre de la base de datos:"), m_txtBaseDatos, parametros, 40, 36, 176, 22)
        ->setObjectName(QStringLiteral("lbNombreBD"));
    m_rbBDExistente =
        wabRadio("rbBDExistente", QStringLiteral("&Base de datos existente:"), parametros, 20, 76, 300);
    m_cbBasesDatos = new QComboBox(parametros);
    m_cbBasesDatos->setObjectName(QStringLiteral("cbBasesDatos"));
    m_cbBasesDatos->setGeometry(220, 102, 240, 22);
    m_cbBasesDatos->setEnabled(false);
    etiquetaDe(QStringLiteral("Seleccionar base de datos:"), m_cbBasesDatos, parametros, 40, 102, 176, 22)
        ->setObjectName(QStringLiteral("lblSeleccionarBD"));

    m_grupoAvance = new QGroupBox(QStringLiteral("Avance"), paginaEjecucion());
    m_grupoAvance->setObjectName(QStringLiteral("GrupoAvance"));
    m_memoPasos = new QPlainTextEdit(m_grupoAvance);
    m_memoPasos->setObjectName(QStringLiteral("cxMemoPasos"));
    m_memoStatus = new QPlainTextEdit(m_grupoAvance);
    m_memoStatus->setObjectName(QStringLiteral("cxMemoStatus"));
    // One line per step in both lists, so that they read as one table.
    for (QPlainTextEdit *memo : {m_memoPasos, m_memoStatus}) {
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setFrameShape(QFrame::NoFrame);
    }
    // The step texts are right-aligned so that each ends next to its status in the neighbouring
    // list.
    QTextOption derecha = m_memoPasos->document()->defaultTextOption();
    derecha.setAlignment(Qt::AlignRight);
    m_memoPasos->document()->setDefaultTextOption(derecha);
    m_memoPasos->setMinimumWidth(300);
    // The steps list shows no scroll bar of its own; it follows the status list through the
    // connection below, which keeps both on the same row.
    m_memoPasos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_memoStatus->verticalScrollBar(), &QScrollBar::valueChanged, m_memoPasos->verticalScrollBar(),
            &QScrollBar::setValue);
    auto *avance = new QHBoxLayout(m_grupoAvance);
    avance->setSpacing(0);
    avance->addWidget(m_memoPasos, 3);
    avance->addWidget(m_memoStatus, 2);
    // The cast yields null if the execution page has another kind of layout or none; the group
    // then remains a plain child without being placed in a layout.
    if (auto *capa = qobject_cast<QVBoxLayout *>(paginaEjecucion()->layout())) {
        capa->addWidget(m_grupoAvance, 1);
    }
    // Hidden until paso reports the first step, so an empty progress box is not shown beforehand.
    m_grupoAvance->hide();
    setEncabezado(
        paginaEjecucion(), QStringLiteral("Aplicar proceso"),
        QString::fromUtf8("Al dar clic en Aplicar se iniciará el proceso mostrando el avance en el  "
                          "recuadro inferior."));

    wizard().setSaltoEspecial(true);
    // Both arguments are references: mueve answers by rewriting the destination index or by
    // clearing canMove.
    wizard().setBeforeMove([this](int &destino, bool &canMove) { mueve(destino, canMove); });
    connect(wizardControl(), &QStackedWidget::currentChanged, this,
            [this](int i) { entraPagina(wizardControl()->widget(i)); });
    // Listening to one button is enough: the two radio buttons share a parent and are mutually
    // exclusive, so choosing the other one toggles this one off.
    connect(m_rbBDNueva, &QRadioButton::toggled, this, [this](bool nueva) {
        m_txtBaseDatos->setEnabled(nueva);
        m_cbBasesDatos->setEnabled(!nueva);
        (nueva ? static_cast<QWidget *>(m_txtBaseDatos) : m_cbBasesDatos)->setFocus();
    });
    resize(600, 600);
}

// Optional page. Until this runs, its pointers are null and the wizard behaves as if no other user
// had been chosen.
QWidget *WizBasicoAgregarBaseDatos::agregaNuevaBD2()
{
    m_nuevaBD2 = new QWidget;
    m_nuevaBD2->setObjectName(QStringLiteral("NuevaBD2"));
    agregaPagina(m_nuevaBD2, QString::fromUtf8(" Ubicación y acceso"),
                 QStringLiteral("Capturar el usuario y clave para el acceso a la base de datos."));
    m_lblDatoUbicacion = new QLabel(m_nuevaBD2);
    m_lblDatoUbicacion->setObjectName(QStringLiteral("lblDatoUbicacion"));
    m_lblDatoUbicacion->setGeometry(110, 10, 400, 22);
    etiquetaDe(QString::fromUtf8("Ubicación:"), m_lblDatoUbicacion, m_nuevaBD2, 20, 10, 86, 22)
        ->setObjectName(QStringLiteral("lblUbicacion"));
    auto *grupo = new QGroupBox(QStringLiteral("Usuario de MSSQL para crear y acceder a la BD:"), m_nuevaBD2);
    grupo->setObjectName(QStringLiteral("GBUsuariosMSSQL"));
    grupo->setGeometry(20, 44, 500, 150);
    m_rbSameUser =
        wabRadio("rbSameUser", QString::fromUtf8("Usuario y clave default (Configuración del Sistema)"),
                 grupo, 12, 24, 460);
    m_rbOtroUser = wabRadio("rbOtroUser", QStringLiteral("Utilizar otro usuario y clave de acceso:"), grupo,
                            12, 50, 460);
    m_txtUsuario = wabEdit("txtUsuario", grupo, 140, 80, 200);
    etiquetaDe(QStringLiteral("Usuario:"), m_txtUsuario, grupo, 40, 80, 96, 22);
    m_txtClave = wabEdit("txtClave", grupo, 140, 110, 200);
    m_txtClave->setEchoMode(QLineEdit::Password);
    etiquetaDe(QStringLiteral("Clave:"), m_txtClave, grupo, 40, 110, 96, 22);
    m_rbSameUser->setChecked(true);
    connect(m_rbOtroUser, &QRadioButton::toggled, this, [this](bool otro) {
        // Emptying both fields matters because construyeConexion reads them without looking at the
        // radio buttons. Text left here would still end up in the connection string after
        // returning to the default user.
        if (!otro) {
            m_txtUsuario->clear();
            m_txtClave->clear();
        }
        m_txtUsuario->setEnabled(otro);
        m_txtClave->setEnabled(otro);
        if (otro) {
            m_txtUsuario->setFocus();
        }
    });
    // The default option was checked before the handler was connected, so the initial disabled
    // state is set explicitly.
    m_txtUsuario->setEnabled(false);
    m_txtClave->setEnabled(false);
    return m_nuevaBD2;
}

QWidget *WizBasicoAgregarBaseDatos::agregaEstructura()
{
    m_estructura = new QWidget;
    m_estructura->setObjectName(QStringLiteral("Estructura"));
    agregaPagina(m_estructura, QStringLiteral("Registro de Base de Datos"),
                 QStringLiteral("Ingrese los campos con los cuales se va a identificar a la base de datos."));
    m_txtCodigo = wabEdit("txtCodigo", m_estructura, 130, 20, 120);
    m_txtCodigo->setMaxLength(10);
    // Codes are forced to upper case while typing. setText moves the cursor to the end, so its
    // position is saved and restored, which lets the user edit in the middle of a code. textEdited
    // is not emitted by setText, so the handler does not call itself.
    connect(m_txtCodigo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = m_txtCodigo->cursorPosition();
            m_txtCodigo->setText(texto.toUpper());
            m_txtCodigo->setCursorPosition(cursor);
        }
    });
    etiquetaDe(QString::fromUtf8("Código:"), m_txtCodigo, m_estructura, 20, 20, 106, 22);
    m_txtDescripcion = wabEdit("txtDescripcion", m_estructura, 130, 52, 360);
    m_txtDescripcion->setMaxLength(50);
    etiquetaDe(QString::fromUtf8("Descripción:"), m_txtDescripcion, m_estructura, 20, 52, 106, 22);
    return m_estructura;
}

// Each showing starts with the default user and an empty progress list. Rechecking the default
// button also clears a previously typed user and password through the toggled handler.
void WizBasicoAgregarBaseDatos::showEvent(QShowEvent *event)
{
    if (m_rbSameUser != nullptr) {
        m_rbSameUser->setChecked(true);
    }
    limpiaAvance();
    m_grupoAvance->hide();
    CxBaseWizard::showEvent(event);
    llenaBasesServidor();
    m_txtBaseDatos->setFocus();
}

bool WizBasicoAgregarBaseDatos::confirmaEjecucion()
{
    return true;
}

// Asks the data module until it gets a non-empty name and then keeps it, so the wizard goes on
// using the same server.
QString WizBasicoAgregarBaseDatos::servidor()
{
    if (m_servidor.isEmpty()) {
        m_servidor = m_dm.getServer();
    }
    return m_servidor;
}

void WizBasicoAgregarBaseDatos::terminaWizard()
{
    VelaLookupDataSet &catalogo = m_dm.cdsSistBaseDatos();
    // A catalogue that nobody has opened is left closed. The refresh runs inside atrapaError,
    // before the base class finishes the wizard.
    if (catalogo.isActive()) {
        atrapaError(windowTitle(), [&catalogo] { catalogo.refrescar(); });
    }
    CxBaseWizard::terminaWizard();
}

void WizBasicoAgregarBaseDatos::llenaBasesServidor()
{
    // The data set is requested at every showing, but the combo box is filled only while empty, so
    // showing the dialog again does not duplicate names.
    m_dm.getBasesDatos(servidor(), QString(), QString());
    if (m_cbBasesDatos->count() > 0) {
        return;
    }
    VelaClientDataSet &bases = m_dm.cdsBasesDatos();
    for (bases.first(); !bases.eof(); bases.next()) {
        m_cbBasesDatos->addItem(bases.field(QStringLiteral("NAME")).asString());
    }
    // Adding the first item to an empty combo box selects it; -1 removes that selection so the
    // user has to choose a database.
    m_cbBasesDatos->setCurrentIndex(-1);
}

// Fills a combo box supplied by the caller, showing the description and keeping the code as item
// data. A box that already has items is left untouched, and nothing is selected at the end.
void WizBasicoAgregarBaseDatos::llenaBasesRegistradas(QComboBox *combo)
{
    if (combo->count() > 0) {
        return;
    }
    VelaLookupDataSet &catalogo = m_dm.cdsSistBaseDatos();
    catalogo.conectar();
    for (catalogo.first(); !catalogo.eof(); catalogo.next()) {
        const int tipo = catalogo.field(QStringLiteral("DB_TIPO")).asInteger();
        // Only these two DB_TIPO values are offered; records of other types are skipped.
        if (tipo == 0 || tipo == 4) {
            combo->addItem(catalogo.field(QStringLiteral("DB_DESCRIP")).asString(),
                           catalogo.field(QStringLiteral("DB_CODIGO")).asString());
        }
    }
    combo->setCurrentIndex(-1);
}

QString WizBasicoAgregarBaseDatos::construyeConexion() const
{
    // The const_cast is needed because servidor() may store the server name on first use. Without
    // the access page, user and password are passed as null strings.
    return DmSistema::construyeConexion(const_cast<WizBasicoAgregarBaseDatos *>(this)->servidor(),
                                        m_txtUsuario ? m_txtUsuario->text() : QString(),
                                        m_txtClave ? m_txtClave->text() : QString());
}

// Returns false with an empty message when no other user is selected, so callers have to check
// that option first, as revisaNuevaBD2 does. With another user, both fields must be filled before
// the server is contacted.
bool WizBasicoAgregarBaseDatos::probarConexion(QString &mensaje)
{
    mensaje.clear();
    if (m_rbOtroUser == nullptr || !m_rbOtroUser->isChecked()) {
        return false;
    }
    if (m_txtUsuario->text().isEmpty()) {
        mensaje = QString::fromUtf8(kWabUsuarioVacio);
        return false;
    }
    if (m_txtClave->text().isEmpty()) {
        mensaje = QString::fromUtf8(kWabClaveVacia);
        return false;
    }
    const QString conexion = construyeConexion();
    // The worker writes into mensaje by reference; this is sound because corre joins the thread
    // before returning.
    return corre([&] { return m_dm.conectarseServer(conexion, mensaje); });
}

// Compares against the names loaded in the combo box, without a new server query. Case is ignored,
// so "nomina" matches "NOMINA".
bool WizBasicoAgregarBaseDatos::existeBaseDatos() const
{
    const QString nombre = m_txtBaseDatos->text().toUpper();
    for (int i = 0; i < m_cbBasesDatos->count(); ++i) {
        if (m_cbBasesDatos->itemText(i).toUpper() == nombre) {
            return true;
        }
    }
    return false;
}

bool WizBasicoAgregarBaseDatos::nombreBaseDatosValido(const QString &nombre)
{
    // One ASCII letter followed by up to 63 letters, digits or underscores, 64 characters in
    // total. "Nomina_2" passes, while "2Nomina", "Año" and an empty name fail. The pattern is
    // static, so it is built once.
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    return patron.match(nombre).hasMatch();
}

void WizBasicoAgregarBaseDatos::setPaginaVisible(QWidget *pagina, bool visible)
{
    // Only updates the set of hidden pages; it does not leave the page currently shown.
    if (visible) {
        m_ocultas.erase(pagina);
    } else {
        m_ocultas.insert(pagina);
    }
}

void WizBasicoAgregarBaseDatos::setAntesDeLlamada(std::function<void()> antes)
{
    const std::lock_guard lock(s_wabAntesMutex);
    s_wabAntes = std::move(antes);
}

// Runs the call on a new thread and blocks the caller in a local event loop until it ends. The
// call must not touch widgets, since Qt allows them only on the GUI thread.
bool WizBasicoAgregarBaseDatos::corre(const std::function<bool()> &llamada)
{
    std::function<void()> antes;
    {
        // The hook is copied under the lock and run outside it, so a slow hook does not block
        // setAntesDeLlamada.
        const std::lock_guard lock(s_wabAntesMutex);
        antes = s_wabAntes;
    }
    bool resultado = false;
    std::exception_ptr problema;
    QEventLoop espera;
    std::thread hilo([&] {
        try {
            if (antes) {
                antes();
            }
            resultado = llamada();
        } catch (...) {
            // An exception leaving a std::thread function would terminate the program, so it is
            // stored here and rethrown on the calling thread.
            problema = std::current_exception();
        }
        // Queued, so quit runs in the thread that owns the loop. If the call ends before exec
        // starts, the event waits in the queue and still ends the loop; a direct quit at that
        // moment would be lost.
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // User input is held back while waiting, so a click cannot start a second operation over this
    // one; repaints and timers still run.
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // The lambda uses locals of this function by reference, so the thread has to end before they
    // are read or destroyed. The join also makes resultado and problema readable without a lock.
    hilo.join();
    if (problema) {
        std::rethrow_exception(problema);
    }
    return resultado;
}

void WizBasicoAgregarBaseDatos::limpiaAvance()
{
    m_memoPasos->clear();
    m_memoStatus->clear();
}

void WizBasicoAgregarBaseDatos::agregaEstatus(bool ok)
{
    m_memoStatus->appendPlainText(QString::fromUtf8(ok ? kWabTerminado : kWabError));
}

// Adds the step text before the call, so the user sees what is running, and its status afterwards.
bool WizBasicoAgregarBaseDatos::paso(const QString &texto, const std::function<bool()> &llamada)
{
    m_grupoAvance->show();
    m_memoPasos->appendPlainText(texto);
    bool ok = false;
    try {
        ok = corre(llamada);
    } catch (...) {
        // A failed step also gets its status line; without it, later statuses would sit beside the
        // wrong steps. The exception then continues to the caller.
        agregaEstatus(false);
        throw;
    }
    agregaEstatus(ok);
    return ok;
}

// The result is false in every case, so a check can warn and fail in one expression, either with
// return or after ||.
bool WizBasicoAgregarBaseDatos::advertenciaEnControl(const QString &mensaje, QWidget *control)
{
    dialogoAdvertencia(windowTitle(), mensaje, 0, MsgDlgBtn::mbOK);
    if (control != nullptr) {
        control->setFocus();
    }
    return false;
}

void WizBasicoAgregarBaseDatos::muestraExcepcion(const std::exception &error, bool conNombre)
{
    // The project's own Error carries its text as a QString; other exceptions give only what(),
    // read here as UTF-8.
    const auto *propio = dynamic_cast<const Error *>(&error);
    const QString texto = propio ? propio->message() : QString::fromUtf8(error.what());
    const QString mayusculas = texto.toUpper();
    QString mensaje;
    // The cause is recognised by words in the server's message, compared in upper case. A primary
    // key violation is reported as a repeated code, and this test comes first, so it wins if both
    // phrases appear. "ALREADY EXISTS" is taken as a repeated database name only if conNombre is
    // set; other errors keep their original text.
    if (mayusculas.contains(QLatin1String("PRIMARY KEY"))) {
        mensaje = QString::fromUtf8(kWabErrorAgregarDos) +
                  QString::fromUtf8(kWabCodigoRepetido).arg(m_txtCodigo->text());
    } else if (conNombre && mayusculas.contains(QLatin1String("ALREADY EXISTS"))) {
        mensaje = QString::fromUtf8(kWabErrorAgregarDos) +
                  QString::fromUtf8(kWabNombreRepetido).arg(m_txtBaseDatos->text().trimmed());
    } else {
        mensaje = QString::fromUtf8(kWabErrorAgregarDos) + texto;
    }
    dialogoError(windowTitle(), mensaje, 0);
}

void WizBasicoAgregarBaseDatos::muestraResultado(bool ok)
{
    if (ok) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kWabAgregada), 0);
    } else {
        dialogoError(windowTitle(), QString::fromUtf8(kWabErrorAgregar), 0);
    }
}

// Chooses the destination of a move. Going forward validates the current page first; going back
// does not, so the user can return from a page with incomplete data.
void WizBasicoAgregarBaseDatos::mueve(int &destino, bool &canMove)
{
    setParametrosControl(nullptr);
    QStackedWidget *paginas = wizardControl();
    const int actual = paginas->currentIndex();
    if (wizard().adelante()) {
        try {
            if (!revisaPagina(paginas->currentWidget())) {
                canMove = false;
                return;
            }
        } catch (const std::exception &error) {
            // Checks that query the server may rethrow a worker's exception here. It is shown and
            // the move is refused, which keeps the user on the page.
            dialogoExcepcion(windowTitle(), QString(), error, 0);
            canMove = false;
            return;
        }
        // Skips hidden pages: from page 1 with page 2 hidden, destino becomes 3. If no visible
        // page follows, destino keeps the value it came with.
        for (int i = actual + 1; i < paginas->count(); ++i) {
            if (paginaVisible(paginas->widget(i))) {
                destino = i;
                return;
            }
        }
        return;
    }
    for (int i = actual - 1; i >= 0; --i) {
        if (paginaVisible(paginas->widget(i))) {
            destino = i;
            return;
        }
    }
}

bool WizBasicoAgregarBaseDatos::revisaPagina(QWidget *pagina)
{
    if (pagina == m_nuevaBD2) {
        return revisaNuevaBD2();
    }
    return true;
}

void WizBasicoAgregarBaseDatos::entraPagina(QWidget *pagina)
{
    if (pagina == m_nuevaBD2 && m_lblDatoUbicacion != nullptr) {
        // Rebuilt at each entry because the database name may have changed on the parameters page.
        m_lblDatoUbicacion->setText(QStringLiteral(" %1.%2 ").arg(servidor(), m_txtBaseDatos->text()));
    }
    if (pagina == m_estructura) {
        setParametrosControl(m_txtCodigo);
    }
    if (pagina == paginaParametros()) {
        setParametrosControl(m_txtBaseDatos);
    }
}

bool WizBasicoAgregarBaseDatos::revisaNuevaBD2()
{
    if (m_rbOtroUser == nullptr || !m_rbOtroUser->isChecked()) {
        return true;
    }
    QString mensaje;
    if (!probarConexion(mensaje)) {
        return advertenciaEnControl(mensaje, m_txtUsuario);
    }
    return true;
}

// The checks go from specific to general, so the user gets the most precise message. The pattern
// would also reject an empty name or one with spaces, but with a less exact explanation.
// conServidor decides whether the name is compared with the server's list.
bool WizBasicoAgregarBaseDatos::revisaNombreNuevo(bool conServidor)
{
    const QString nombre = m_txtBaseDatos->text().trimmed();
    if (nombre.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWabNombreVacio), m_txtBaseDatos);
    }
    if (conServidor && existeBaseDatos()) {
        return advertenciaEnControl(QString::fromUtf8(kWabYaExiste).arg(nombre), m_txtBaseDatos);
    }
    if (nombre.contains(u' ')) {
        return advertenciaEnControl(QString::fromUtf8(kWabEspacios), m_txtBaseDatos);
    }
    if (!nombreBaseDatosValido(nombre)) {
        return advertenciaEnControl(QString::fromUtf8(kWabNombreInvalido), m_txtBaseDatos);
    }
    return true;
}

bool WizBasicoAgregarBaseDatos::revisaCodigoVacio()
{
    return !m_txtCodigo->text().trimmed().isEmpty() ||
           advertenciaEnControl(QString::fromUtf8(kWabCodigoVacio), m_txtCodigo);
}

bool WizBasicoAgregarBaseDatos::revisaCodigoSinEspacios()
{
    return !m_txtCodigo->text().trimmed().contains(u' ') ||
           advertenciaEnControl(QString::fromUtf8(kWabCodigoEspacios), m_txtCodigo);
}

bool WizBasicoAgregarBaseDatos::revisaCodigoRegistrado()
{
    const QString codigo = m_txtCodigo->text().trimmed();
    // existeBD_DBINFO returning true means the code is taken, so the result is negated. An
    // exception from the query reaches the caller instead of counting as a free code.
    return !corre([&] { return m_dm.existeBD_DBINFO(codigo); }) ||
           advertenciaEnControl(QString::fromUtf8(kWabCodigoAgregado).arg(m_txtCodigo->text()), m_txtCodigo);
}

bool WizBasicoAgregarBaseDatos::revisaDescripcion()
{
    return !m_txtDescripcion->text().trimmed().isEmpty() ||
           advertenciaEnControl(QString::fromUtf8(kWabDescripcionVacia), m_txtDescripcion);
}

// ---- The size page ----

WizBaseAgregarBaseDatos::WizBaseAgregarBaseDatos(DmSistema &dm, const QString &caption, QWidget *parent)
    : WizBasicoAgregarBaseDatos(dm, caption, parent)
{}

QWidget *WizBaseAgregarBaseDatos::agregaNuevaBD1(const QString &titulo, const QString &descripcion,
                                                 const QString &etiqueta)
{
    m_nuevaBD1 = new QWidget;
    m_nuevaBD1->setObjectName(QStringLiteral("NuevaBD1"));
    agregaPagina(m_nuevaBD1, titulo, descripcion);
    // Sliders start at their minimum, so the first calculation already has valid values.
    const auto barra = [this](const char *nombre, int minimo, int maximo, int marcas, int y) {
        auto *slider = new QSlider(Qt::Horizontal, m_nuevaBD1);
        slider->setObjectName(QString::fromLatin1(nombre));
        slider->setRange(minimo, maximo);
        slider->setValue(minimo);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(marcas);
        slider->setGeometry(170, y, 280, 30);
        return slider;
    };
    m_tbEmpleados = barra("tbEmpleados", 300, 5000, 1200, 10);
    etiquetaDe(etiqueta, m_tbEmpleados, m_nuevaBD1, 20, 14, 146, 22);
    m_lblCantEmp = new QLabel(m_nuevaBD1);
    m_lblCantEmp->setObjectName(QStringLiteral("lblCantEmpSeleccion"));
    m_lblCantEmp->setGeometry(460, 14, 60, 22);
    m_tbDocumentos = barra("tbDocumentos", 1, 12, 3, 52);
    etiquetaDe(QStringLiteral("Documentos digitales:"), m_tbDocumentos, m_nuevaBD1, 20, 56, 146, 22);
    m_lblDoc = new QLabel(m_nuevaBD1);
    m_lblDoc->setObjectName(QStringLiteral("lblDocSeleccion"));
    m_lblDoc->setGeometry(460, 56, 60, 22);
    const auto valor = [this](const char *nombre, const QString &texto, int y) {
        auto *label = new QLabel(m_nuevaBD1);
        label->setObjectName(QString::fromLatin1(nombre));
        label->setGeometry(170, y, 300, 22);
        etiquetaDe(texto, label, m_nuevaBD1, 20, y, 146, 22);
        return label;
    };
    m_lblBaseDatosValor = valor("lblBaseDatosValor", QStringLiteral("Base de Datos:"), 100);
    m_lblTamano = valor("lblTamanoSugeridoValor", QString::fromUtf8("Tamaño sugerido:"), 126);
    m_lblLog = valor("lblLogTransaccionesValor", QStringLiteral("Log de transacciones:"), 152);
    // Connected last because calculaTamanio uses both sliders and all the labels; an earlier
    // signal would find some of them null.
    connect(m_tbEmpleados, &QSlider::valueChanged, this, [this] { calculaTamanio(); });
    connect(m_tbDocumentos, &QSlider::valueChanged, this, [this] { calculaTamanio(); });
    return m_nuevaBD1;
}

// Recomputes the suggested size in MB, the log at a quarter of it, and the labels. With 300
// employees and 1 document: 600 + 30000 / 1024 = 629.30 MB, and a log of 157.32 MB. At the
// maximum, 5000 and 12: 10000 + 5859.375 = 15859.375 MB, shown as 15.49 GB.
void WizBaseAgregarBaseDatos::calculaTamanio()
{
    // The employee slider stands for the whole page: if it is null, the size page was not built.
    if (m_tbEmpleados == nullptr) {
        return;
    }
    const int e = m_tbEmpleados->value();
    const int d = m_tbDocumentos->value();
    m_paramTamanioDB = (e * 2048.0) / 1024.0 + double(qint64(e) * d * 100) / 1024.0;
    m_paramLog = 0.25 * m_paramTamanioDB;
    m_lblCantEmp->setText(QString::number(e));
    m_lblDoc->setText(QString::number(d));
    m_lblBaseDatosValor->setText(txtBaseDatos()->text().trimmed());
    m_tamanio = formateaTamanio(m_paramTamanioDB);
    m_log = formateaTamanio(m_paramLog);
    m_lblTamano->setText(m_tamanio);
    m_lblLog->setText(m_log);
}

QString WizBaseAgregarBaseDatos::formateaTamanio(double megas)
{
    // Exactly 1024 still reads "1024.00 MB"; above that the value changes to GB, so 1536 gives
    // "1.50 GB".
    if (megas > 1024) {
        return QString::number(megas / 1024.0, 'f', 2) + QStringLiteral(" GB");
    }
    return QString::number(megas, 'f', 2) + QStringLiteral(" MB");
}

// Gives the size in whole MB, rounded to nearest: 629 for 300 employees and 1 document, or 0
// without the size page. It repeats the formula of calculaTamanio from the live slider values, so
// both must change together or the size shown will differ from the one returned.
int WizBaseAgregarBaseDatos::maxSize() const
{
    if (m_tbEmpleados == nullptr) {
        return 0;
    }
    const int e = m_tbEmpleados->value();
    const int d = m_tbDocumentos->value();
    return int(std::lround((e * 2048.0) / 1024.0 + double(qint64(e) * d * 100) / 1024.0));
}

void WizBaseAgregarBaseDatos::entraPagina(QWidget *pagina)
{
    WizBasicoAgregarBaseDatos::entraPagina(pagina);
    if (pagina == m_nuevaBD1) {
        // Entering the page recalculates even if no slider moved: this fills the labels the first
        // time and picks up a database name changed on an earlier page.
        calculaTamanio();
    }
}

} // namespace cardo
