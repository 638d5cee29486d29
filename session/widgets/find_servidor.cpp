/*
 * Lets the user edit how the client reaches its server: by DCOM, by HTTP, or through a REST
 * service path with its own user and password. The widgets are the only store of these values;
 * datos() and setDatos() copy them to and from a ConfiguracionServidor through the individual
 * accessors. The DCOM and HTTP groups are hidden, yet their radio buttons still decide
 * connectionType(), and through it whether accept() looks for the Internet library.
 * aplicaHabilitado() derives which fields are enabled from the three toggles, so code that changes
 * a toggle must call it afterwards.
 */
#include "session/widgets/find_servidor.h"

#include "foundation/os_utils.h"
#include "foundation/error.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/network_browser.h"
#include "session/widgets/sesion_dialogos_comun.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kFindServidorCaption = "Especificar Nombre Del Servidor Remoto";
static const char *const kFindServidorUsarDcom = "Usar DCOM";
static const char *const kFindServidorRemoteServer = "&Servidor Remoto:";
static const char *const kFindServidorSeekHint = "Buscar Servidor Remoto";
static const char *const kFindServidorUsarHttp = "Usar Internet ";
static const char *const kFindServidorSitioWeb = "Sitio WEB:";
static const char *const kFindServidorUsuario = "Usuario:";
static const char *const kFindServidorContrasena = "Contraseña:";
static const char *const kFindServidorUsarRestful = "Usar CARDO API";
static const char *const kFindServidorRutaServicios = "Ruta de servicios:";
// %1 receives the full path that was looked for, not just the file name.
static const char *const kFindServidorSinInternet =
    "No se encontró instalado el archivo  \"%1\". \r\nConsulte a su Administrador";
// The client's transport is libcurl; it stands where the older access needed the system's
// Internet library.
static const char *const kFindServidorArchivoInternet = "libcurl.so.4";

static QLabel *findServidorEtiqueta(const char *nombre, const char *caption, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromUtf8(nombre));
    return label;
}

// The label must exist first: making the edit its buddy lets the label's mnemonic, such as the
// "&S" in "&Servidor Remoto:", move the focus to the edit. With clave set, the edit goes through
// enmascaraClave().
static QLineEdit *findServidorEdit(const char *nombre, bool clave, QLabel *etiqueta, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(nombre));
    if (clave) {
        enmascaraClave(edit);
    }
    edit->setMinimumWidth(260);
    etiqueta->setBuddy(edit);
    return edit;
}

FindServidor::FindServidor(QWidget *parent)
    : VelaDlgModal(parent)
    , m_archivoInternet(QString::fromLatin1(kFindServidorArchivoInternet))
{
    setObjectName(QStringLiteral("FindServidor"));
    setWindowTitle(QString::fromUtf8(kFindServidorCaption));
    setContextoAyuda(this, kHelpContext);
    QWidget *area = areaCliente();

    m_grupoDcom = new QGroupBox(area);
    m_grupoDcom->setObjectName(QStringLiteral("GrupoDCOM"));
    m_usarDcom = new QRadioButton(QString::fromUtf8(kFindServidorUsarDcom), m_grupoDcom);
    m_usarDcom->setObjectName(QStringLiteral("UsarDCOM"));
    // Qt's automatic exclusion works among buttons with the same parent, and these two radio
    // buttons sit in different group boxes. The clicked handlers below keep them opposite instead.
    m_usarDcom->setAutoExclusive(false);
    m_remoteServerLbl = findServidorEtiqueta("RemoteServerLBL", kFindServidorRemoteServer, m_grupoDcom);
    m_remoteServer = findServidorEdit("RemoteServer", false, m_remoteServerLbl, m_grupoDcom);
    m_servidorSeek = new QPushButton(QStringLiteral("..."), m_grupoDcom);
    m_servidorSeek->setObjectName(QStringLiteral("ServidorSeek_DevEx"));
    m_servidorSeek->setToolTip(QString::fromUtf8(kFindServidorSeekHint));
    auto *dcom = new QGridLayout(m_grupoDcom);
    dcom->addWidget(m_usarDcom, 0, 0, 1, 3);
    dcom->addWidget(m_remoteServerLbl, 1, 0);
    dcom->addWidget(m_remoteServer, 1, 1);
    dcom->addWidget(m_servidorSeek, 1, 2);

    m_grupoHttp = new QGroupBox(area);
    m_grupoHttp->setObjectName(QStringLiteral("GrupoHTTP"));
    m_usarHttp = new QRadioButton(QString::fromUtf8(kFindServidorUsarHttp), m_grupoHttp);
    m_usarHttp->setObjectName(QStringLiteral("UsarHTTP"));
    m_usarHttp->setAutoExclusive(false);
    m_sitioWebLbl = findServidorEtiqueta("SitioWebLBL", kFindServidorSitioWeb, m_grupoHttp);
    m_sitioWeb = findServidorEdit("SitioWeb", false, m_sitioWebLbl, m_grupoHttp);
    m_userNameLbl = findServidorEtiqueta("UserNameLBL", kFindServidorUsuario, m_grupoHttp);
    m_userName = findServidorEdit("UserName", false, m_userNameLbl, m_grupoHttp);
    m_passwordLbl = findServidorEtiqueta("PasswordLBL", kFindServidorContrasena, m_grupoHttp);
    m_password = findServidorEdit("Password", true, m_passwordLbl, m_grupoHttp);
    auto *http = new QGridLayout(m_grupoHttp);
    http->addWidget(m_usarHttp, 0, 0, 1, 2);
    http->addWidget(m_sitioWebLbl, 1, 0);
    http->addWidget(m_sitioWeb, 1, 1);
    http->addWidget(m_userNameLbl, 2, 0);
    http->addWidget(m_userName, 2, 1);
    http->addWidget(m_passwordLbl, 3, 0);
    http->addWidget(m_password, 3, 1);

    m_grupoRestful = new QGroupBox(area);
    m_grupoRestful->setObjectName(QStringLiteral("GrupoRESTful"));
    m_usarRestful = new QCheckBox(QString::fromUtf8(kFindServidorUsarRestful), m_grupoRestful);
    m_usarRestful->setObjectName(QStringLiteral("UsarHTTP_RESTful_2"));
    // Hidden but still in use: its checked state enables the REST fields and is what
    // webUsarCardoApiRestful() returns.
    m_usarRestful->hide();
    m_sitioWebRestfulLbl =
        findServidorEtiqueta("SitioWebLBL_RESTful", kFindServidorRutaServicios, m_grupoRestful);
    m_sitioWebRestful = findServidorEdit("SitioWeb_RESTful", false, m_sitioWebRestfulLbl, m_grupoRestful);
    m_sitioWebRestful->setMinimumWidth(320);
    m_userNameRestfulLbl = findServidorEtiqueta("UserNameLBL_RESTful", kFindServidorUsuario, m_grupoRestful);
    m_userNameRestful = findServidorEdit("UserName_RESTful", false, m_userNameRestfulLbl, m_grupoRestful);
    m_passwordRestfulLbl =
        findServidorEtiqueta("PasswordLBL_RESTful", kFindServidorContrasena, m_grupoRestful);
    m_passwordRestful = findServidorEdit("Password_RESTful", true, m_passwordRestfulLbl, m_grupoRestful);
    auto *rest = new QGridLayout(m_grupoRestful);
    rest->setContentsMargins(12, 12, 12, 12);
    rest->setHorizontalSpacing(10);
    rest->setVerticalSpacing(8);
    rest->addWidget(m_usarRestful, 0, 0, 1, 2);
    rest->addWidget(m_sitioWebRestfulLbl, 1, 0);
    rest->addWidget(m_sitioWebRestful, 1, 1);
    rest->addWidget(m_userNameRestfulLbl, 2, 0);
    rest->addWidget(m_userNameRestful, 2, 1);
    rest->addWidget(m_passwordRestfulLbl, 3, 0);
    rest->addWidget(m_passwordRestful, 3, 1);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_grupoDcom);
    layout->addWidget(m_grupoHttp);
    layout->addWidget(m_grupoRestful);
    // Hiding the groups does not take them out of play: their edits still pass through datos() and
    // setDatos().
    m_grupoDcom->hide();
    m_grupoHttp->hide();

    // Starts as HTTP with REST on. Both radio buttons are set by hand because setChecked() does
    // not emit clicked, so the handlers would not pair them.
    m_usarDcom->setChecked(false);
    m_usarHttp->setChecked(true);
    m_usarRestful->setChecked(true);

    // clicked comes from a click and not from setChecked(), so the two handlers cannot trigger
    // each other. With automatic exclusion off, clicking the checked button clears it and checks
    // the other, which leaves exactly one of them on.
    connect(m_usarDcom, &QRadioButton::clicked, this, [this] {
        m_usarHttp->setChecked(!m_usarDcom->isChecked());
        aplicaHabilitado();
    });
    connect(m_usarHttp, &QRadioButton::clicked, this, [this] {
        m_usarDcom->setChecked(!m_usarHttp->isChecked());
        aplicaHabilitado();
    });
    connect(m_usarRestful, &QCheckBox::clicked, this, &FindServidor::aplicaHabilitado);
    connect(m_servidorSeek, &QPushButton::clicked, this, enSlot(this, [this] { buscaServidorRemoto(); }));

    // Each call places its second widget right after its first, so the calls must follow the
    // chain: path, user, password, OK, Cancel.
    setTabOrder(m_sitioWebRestful, m_userNameRestful);
    setTabOrder(m_userNameRestful, m_passwordRestful);
    setTabOrder(m_passwordRestful, ok());
    setTabOrder(ok(), cancelar());
    // Brings the enabled states in line with the toggles set above, which no handler has done yet.
    aplicaHabilitado();
}

// Like the other text getters, returns the edit's content as it stands, without trimming or
// checking it.
QString FindServidor::servidor() const
{
    return m_remoteServer->text();
}

void FindServidor::setServidor(const QString &value)
{
    m_remoteServer->setText(value);
}

// Reading one radio button is enough, because the setter and the handlers keep the two opposite;
// HTTP unchecked means DCOM.
TipoConexion FindServidor::connectionType() const
{
    return m_usarHttp->isChecked() ? TipoConexion::conxHTTP : TipoConexion::conxDCOM;
}

// Any value other than conxHTTP selects DCOM. Both buttons are set here since their clicked
// handlers do not run for changes made from code.
void FindServidor::setConnectionType(TipoConexion value)
{
    const bool http = value == TipoConexion::conxHTTP;
    m_usarHttp->setChecked(http);
    m_usarDcom->setChecked(!http);
    aplicaHabilitado();
}

QString FindServidor::webPage() const
{
    return m_sitioWeb->text();
}

void FindServidor::setWebPage(const QString &value)
{
    m_sitioWeb->setText(value);
}

QString FindServidor::webUser() const
{
    return m_userName->text();
}

void FindServidor::setWebUser(const QString &value)
{
    m_userName->setText(value);
}

QString FindServidor::webPassword() const
{
    return m_password->text();
}

void FindServidor::setWebPassword(const QString &value)
{
    m_password->setText(value);
}

QString FindServidor::webPageRestful() const
{
    return m_sitioWebRestful->text();
}

void FindServidor::setWebPageRestful(const QString &value)
{
    m_sitioWebRestful->setText(value);
}

QString FindServidor::webUserRestful() const
{
    return m_userNameRestful->text();
}

void FindServidor::setWebUserRestful(const QString &value)
{
    m_userNameRestful->setText(value);
}

QString FindServidor::webPasswordRestful() const
{
    return m_passwordRestful->text();
}

void FindServidor::setWebPasswordRestful(const QString &value)
{
    m_passwordRestful->setText(value);
}

int FindServidor::webUsarCardoApiRestful() const
{
    return m_usarRestful->isChecked() ? 1 : 0;
}

// Only 1 checks the box: a 2 would leave it unchecked and read back as 0. showEvent() checks it
// again, so a 0 set before the dialog is shown reads back as 1 afterwards.
void FindServidor::setWebUsarCardoApiRestful(int value)
{
    m_usarRestful->setChecked(value == 1);
    aplicaHabilitado();
}

// Takes every field whether or not it is enabled, so the DCOM server name is returned even when
// HTTP is selected.
ConfiguracionServidor FindServidor::datos() const
{
    ConfiguracionServidor d;
    d.servidor = servidor();
    d.connectionType = connectionType();
    d.webPage = webPage();
    d.webUser = webUser();
    d.webPassword = webPassword();
    d.webPageRestful = webPageRestful();
    d.webUserRestful = webUserRestful();
    d.webPasswordRestful = webPasswordRestful();
    d.webUsarCardoApiRestful = webUsarCardoApiRestful();
    return d;
}

// The order of the calls does not matter: the text setters touch no toggle, and the two setters
// that do refresh the enabled states themselves.
void FindServidor::setDatos(const ConfiguracionServidor &d)
{
    setServidor(d.servidor);
    setConnectionType(d.connectionType);
    setWebPage(d.webPage);
    setWebUser(d.webUser);
    setWebPassword(d.webPassword);
    setWebPageRestful(d.webPageRestful);
    setWebUserRestful(d.webUserRestful);
    setWebPasswordRestful(d.webPasswordRestful);
    setWebUsarCardoApiRestful(d.webUsarCardoApiRestful);
}

// Adds the '/' only when the system folder lacks it: "/usr/lib" and "/usr/lib/" both give
// "/usr/lib/libcurl.so.4" with the default file name.
QString FindServidor::rutaArchivoInternet() const
{
    QString carpeta = directorioSistema();
    if (!carpeta.endsWith(QLatin1Char('/'))) {
        carpeta += QLatin1Char('/');
    }
    return carpeta + m_archivoInternet;
}

// DCOM closes the dialog at once, while HTTP first needs the Internet library on disk. On failure
// the base accept() is not called, so the dialog stays open with its values after the error box.
// The REST box plays no part in this choice.
void FindServidor::accept()
{
    if (connectionType() != TipoConexion::conxHTTP) {
        VelaDlgModal::accept();
        return;
    }
    QString ruta;
    // An Error raised while working out the path is shown here and treated as a refusal, so it
    // does not leave accept().
    try {
        ruta = rutaArchivoInternet();
    } catch (const Error &e) {
        dialogoError(windowTitle(), e.message(), 0);
        return;
    }
    // isFile() follows symbolic links, so a library name that links to a versioned file passes,
    // while a folder of that name does not.
    if (QFileInfo(ruta).isFile()) {
        VelaDlgModal::accept();
        return;
    }
    dialogoError(windowTitle(), QString::fromUtf8(kFindServidorSinInternet).arg(ruta), 0);
}

// Forces REST on and locks its box each time the dialog is shown, overriding what setDatos() put
// there.
void FindServidor::showEvent(QShowEvent *event)
{
    m_usarRestful->setEnabled(false);
    m_usarRestful->setChecked(true);
    aplicaHabilitado();
    // Must come after aplicaHabilitado(): a disabled edit refuses the focus, and the path edit is
    // disabled if REST was off before.
    m_sitioWebRestful->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::showEvent(event);
}

// Recomputes every enabled state from the toggles alone, so it can be called repeatedly and in any
// order with the text setters. Disabled edits keep their text.
void FindServidor::aplicaHabilitado()
{
    const bool dcom = m_usarDcom->isChecked();
    m_remoteServerLbl->setEnabled(dcom);
    m_remoteServer->setEnabled(dcom);
    m_servidorSeek->setEnabled(dcom);
    const bool http = m_usarHttp->isChecked();
    // The casts give the braced list a single element type; labels and edits mixed would leave the
    // loop's type impossible to deduce.
    for (QWidget *w : {static_cast<QWidget *>(m_sitioWebLbl), static_cast<QWidget *>(m_sitioWeb),
                       static_cast<QWidget *>(m_userNameLbl), static_cast<QWidget *>(m_userName),
                       static_cast<QWidget *>(m_passwordLbl), static_cast<QWidget *>(m_password)}) {
        w->setEnabled(http);
    }
    const bool rest = m_usarRestful->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(m_sitioWebRestfulLbl), static_cast<QWidget *>(m_sitioWebRestful),
          static_cast<QWidget *>(m_userNameRestfulLbl), static_cast<QWidget *>(m_userNameRestful),
          static_cast<QWidget *>(m_passwordRestfulLbl), static_cast<QWidget *>(m_passwordRestful)}) {
        w->setEnabled(rest);
    }
}

// Hands the current name to the network browser and stores whatever comes back, so what a
// cancelled search leaves in the edit depends on buscaServidorRed().
void FindServidor::buscaServidorRemoto()
{
    setServidor(buscaServidorRed(servidor()));
}

} // namespace cardo
