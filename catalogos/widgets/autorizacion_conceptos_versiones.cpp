/*
 * Asks an authorised user for a name and password before changes to a concept are written, in two
 * dialogs that share one login block: one shows the concept with its list of versions, the other a
 * fixed notice. The two free functions at the end run the dialogs modally: they copy the request
 * into a form, execute it, and return the result with what was typed. Nothing here checks the
 * credentials; the caller does so and may ask again, passing the attempt number and the previous
 * reply, which decide on showing whether the error label appears. The install function hooks both
 * into the catalogs module.
 */
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "session/rechazos_login.h"
#include "ui/data/vela_grid.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The ampersands mark Alt shortcuts, which on a label work only through its buddy, so Alt+U and
// Alt+V reach the edits while Alt+A and Alt+C press the buttons.
const char *const kAcvUsuario = "&Usuario:";
const char *const kAcvClave = "Cla&ve:";
const char *const kAcvIncorrectos = "Usuario o Clave Incorrectos.";
const char *const kAcvAutorizar = "&Autorizar";
const char *const kAcvAutorizarHint = "Aceptar y Escribir Datos";
const char *const kAcvCancelar = "&Cancelar";

// The columns of the version list, in the order shown.
struct ColumnaVersiones
{
    // Matched against the dataset's field names without regard to case.
    const char *campo;
    const char *titulo;
    int ancho;
};

// The order here is the visual order in the grid. The widths add up to 795, which fits the 840 of
// the dialog. Titles carry accents, so they have to be read as UTF-8; the field names are plain
// ASCII.
constexpr ColumnaVersiones kAcvColumnas[] = {
    {"KC_VERSION", "Versión", 60},    {"CO_DESCRIP", "Descripción", 170}, {"CO_FORMULA", "Formula", 190},
    {"CO_X_ISPT", "Exento ISPT", 90}, {"US_FEC_MOD", "Modificado", 90},   {"US_CODIGO", "Usuario", 120},
    {"AUTORIZADO", "Autorizado", 75},
};

const char *const kAcpLinea1 = "Se realizaron cambios en la configuración del concepto, para";
const char *const kAcpLinea2 = "autorizar los cambios el usuario autorizado debe ingresar sus datos:";

// The buttons of both dialogs.
void acvBotones(VelaDlgModal &dialogo)
{
    dialogo.ok()->setText(QString::fromUtf8(kAcvAutorizar));
    dialogo.ok()->setToolTip(QString::fromUtf8(kAcvAutorizarHint));
    // Enter in either edit triggers this button, and so the check in accept().
    dialogo.ok()->setDefault(true);
    dialogo.cancelar()->setText(QString::fromUtf8(kAcvCancelar));
}

} // namespace

// The block is not a widget itself: the edits and labels belong to padre, while the form layout
// has no owner until the dialog adds it to its own layout.
LoginAutorizador::LoginAutorizador(QWidget *padre)
{
    m_user = new QLineEdit(padre);
    m_user->setObjectName(QStringLiteral("User"));
    m_password = new QLineEdit(padre);
    m_password->setObjectName(QStringLiteral("PassWord"));
    m_password->setEchoMode(QLineEdit::Password);
    // Qt takes the mask character as a Unicode number; 42 is the asterisk.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_respuesta = new QLabel(QString::fromUtf8(kAcvIncorrectos), padre);
    m_respuesta->setObjectName(QStringLiteral("lblRespuestaLogin"));
    m_respuesta->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden from the start, so a first attempt shows no error.
    m_respuesta->hide();
    auto *usuario = new QLabel(QString::fromUtf8(kAcvUsuario), padre);
    usuario->setBuddy(m_user);
    auto *clave = new QLabel(QString::fromUtf8(kAcvClave), padre);
    clave->setBuddy(m_password);
    m_forma = new QFormLayout;
    m_forma->addRow(usuario, m_user);
    m_forma->addRow(clave, m_password);
    m_forma->addRow(QString(), m_respuesta);
}

// Called from each dialog's showEvent. With intento 1 the error label is left alone; from 2 on the
// previous reply decides, and a reply that yields no value leaves the label as it was.
void LoginAutorizador::alMostrar(int intento, LogReply respuestaAnterior)
{
    if (intento > 1) {
        if (const std::optional<bool> muestra = muestraClaveIncorrecta(respuestaAnterior)) {
            m_respuesta->setVisible(*muestra);
        }
    }
    m_user->setFocus();
}

// Stops at the first empty edit and puts the focus there, so the user sees what is missing. The
// text is not trimmed: a single space counts as filled in.
bool LoginAutorizador::puedeAceptar()
{
    if (m_user->text().isEmpty()) {
        m_user->setFocus();
        return false;
    }
    if (m_password->text().isEmpty()) {
        m_password->setFocus();
        return false;
    }
    return true;
}

// m_login is built before the body runs, with the client area as parent, so its form is ready to
// be placed under the grid.
AutorizacionConceptosVersiones::AutorizacionConceptosVersiones(QWidget *parent)
    : VelaDlgModal(parent)
    , m_login(areaCliente())
{
    setObjectName(QStringLiteral("AutorizacionConceptosVersiones"));
    setWindowTitle(captionAutorizacionConcepto());

    auto *panel = new QFrame(areaCliente());
    m_panel = panel;
    panel->setObjectName(QStringLiteral("PanelConcepto"));
    panel->setFrameShape(QFrame::StyledPanel);
    m_numero = new QLabel(panel);
    m_numero->setObjectName(QStringLiteral("CO_NUMERO"));
    m_descripcion = new QLabel(panel);
    m_descripcion->setObjectName(QStringLiteral("CO_DESCRIP"));
    // QFont is a value: the copy is made bold once and then given to both labels.
    QFont fuerte = m_numero->font();
    fuerte.setBold(true);
    m_numero->setFont(fuerte);
    m_descripcion->setFont(fuerte);
    auto *p = new QHBoxLayout(panel);
    p->addWidget(m_numero);
    p->addWidget(m_descripcion, 1);

    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridVersiones"));
    // The user can neither click nor drag the headers; moveSection() in setDataListaConcepto still
    // works, since this limits only the mouse.
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->setMinimumHeight(140);

    auto *l = new QVBoxLayout(areaCliente());
    l->addWidget(panel);
    l->addWidget(m_grid, 1);
    l->addLayout(m_login.forma());
    acvBotones(*this);
    resize(840, 380);
}

QString AutorizacionConceptosVersiones::userName() const
{
    return m_login.user()->text();
}

QString AutorizacionConceptosVersiones::userPassword() const
{
    return m_login.password()->text();
}

// Call it after setDataConcepto: the visibility of the concept panel is decided here from
// m_concepto. A null list hides the grid, and a list that is not open keeps its fields' settings.
void AutorizacionConceptosVersiones::setDataListaConcepto(ClientDataSet *lista)
{
    if (lista != nullptr && lista->isActive()) {
        // Only the columns of the list, titled; the other fields stay out of the grid.
        for (int i = 0; i < lista->fieldCount(); ++i) {
            Field &f = lista->fieldAt(i);
            // Every field is hidden first and shown again only on a match, so a field missing from
            // the table stays out whatever its earlier state.
            f.setVisible(false);
            for (const ColumnaVersiones &columna : kAcvColumnas) {
                if (f.fieldName().compare(QLatin1String(columna.campo), Qt::CaseInsensitive) == 0) {
                    f.setVisible(true);
                    f.setDisplayLabel(QString::fromUtf8(columna.titulo));
                    if (f.fieldName() == QLatin1String("US_CODIGO")) {
                        f.setAlignment(FieldAlignment::Left);
                    }
                }
            }
        }
    }
    // Assigned once the fields have their visibility and titles, so the grid starts from the final
    // settings.
    m_grid->setDataSet(lista);
    m_grid->setVisible(lista != nullptr);
    m_panel->setVisible(m_concepto != nullptr);
    QHeaderView *header = m_grid->horizontalHeader();
    int lugar = 0;
    for (const ColumnaVersiones &columna : kAcvColumnas) {
        const int c = m_grid->tableModel()->columnOf(QLatin1String(columna.campo));
        if (c >= 0) {
            // columnOf gives a logical index, while moveSection works with visual ones, hence the
            // conversion. lugar advances only for columns found: without CO_FORMULA, CO_X_ISPT
            // takes place 2 instead of 3 and no gap is left.
            header->moveSection(header->visualIndex(c), lugar++);
            header->resizeSection(c, columna.ancho);
        }
    }
}

// The name is read at once and again on each show, so a server that changes in between is picked
// up. An empty function gives an empty name.
void AutorizacionConceptosVersiones::setFuenteServidorName(std::function<QString()> fuente)
{
    m_fuenteServidor = std::move(fuente);
    m_servidorName = m_fuenteServidor ? m_fuenteServidor() : QString();
}

void AutorizacionConceptosVersiones::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (m_fuenteServidor) {
        m_servidorName = m_fuenteServidor();
    }
    // The labels are filled on show, from the record current at that moment. A null, closed or
    // empty concept, or a missing field, leaves its label blank.
    const bool hayConcepto = m_concepto != nullptr && m_concepto->isActive() && !m_concepto->isEmpty();
    const Field *numero = hayConcepto ? m_concepto->findField(QStringLiteral("CO_NUMERO")) : nullptr;
    const Field *descripcion = hayConcepto ? m_concepto->findField(QStringLiteral("CO_DESCRIP")) : nullptr;
    m_numero->setText(numero != nullptr ? numero->displayText() : QString());
    m_descripcion->setText(descripcion != nullptr ? descripcion->displayText() : QString());
    m_login.alMostrar(m_intento, m_respuestaLogin);
}

// With an edit empty the base accept() is not reached, so the dialog stays open.
void AutorizacionConceptosVersiones::accept()
{
    if (m_login.puedeAceptar()) {
        VelaDlgModal::accept();
    }
}

AutorizacionConceptosProduccion::AutorizacionConceptosProduccion(QWidget *parent)
    : VelaDlgModal(parent)
    , m_login(areaCliente())
{
    setObjectName(QStringLiteral("AutorizacionConceptosVersiones_Produccion"));
    setWindowTitle(captionAutorizacionConcepto());
    auto *texto = new QLabel(
        QString::fromUtf8(kAcpLinea1) + QLatin1Char('\n') + QString::fromUtf8(kAcpLinea2), areaCliente());
    texto->setObjectName(QStringLiteral("PanelSuperior"));
    texto->setContentsMargins(4, 4, 4, 8);
    auto *l = new QVBoxLayout(areaCliente());
    l->addWidget(texto);
    l->addLayout(m_login.forma());
    l->addStretch(1);
    acvBotones(*this);
    // The height is taken last, when the layout already holds the notice and the login form.
    resize(440, minimumSizeHint().height());
}

QString AutorizacionConceptosProduccion::userName() const
{
    return m_login.user()->text();
}

QString AutorizacionConceptosProduccion::userPassword() const
{
    return m_login.password()->text();
}

void AutorizacionConceptosProduccion::setUserName(const QString &nombre)
{
    m_login.user()->setText(nombre);
}

void AutorizacionConceptosProduccion::setUserPassword(const QString &clave)
{
    m_login.password()->setText(clave);
}

void AutorizacionConceptosProduccion::clear()
{
    m_login.user()->clear();
    m_login.password()->clear();
}

void AutorizacionConceptosProduccion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_login.alMostrar(m_intento, m_respuestaLogin);
}

void AutorizacionConceptosProduccion::accept()
{
    if (m_login.puedeAceptar()) {
        VelaDlgModal::accept();
    }
}

// The form lives only for this call, so name and password are copied out before it is destroyed.
// They are returned after a cancel too: look at aceptado before using them.
RespuestaAutorizacionConcepto
muestraAutorizacionConceptosProduccion(const PeticionAutorizacionConcepto &peticion)
{
    AutorizacionConceptosProduccion forma;
    forma.clear();
    forma.setWindowTitle(peticion.caption);
    forma.setNumeroIntentosLogin(peticion.intento);
    forma.setRespuestaLogin(peticion.respuestaAnterior);
    forma.setVersionConceptoAutorizar(peticion.version);
    RespuestaAutorizacionConcepto respuesta;
    respuesta.aceptado = ejecutaModal(forma) == mrOk;
    respuesta.usuario = forma.userName();
    respuesta.clave = forma.userPassword();
    return respuesta;
}

RespuestaAutorizacionConcepto
muestraAutorizacionConceptosVersiones(const PeticionAutorizacionConcepto &peticion)
{
    AutorizacionConceptosVersiones forma;
    forma.setWindowTitle(peticion.caption);
    forma.setFuenteServidorName(peticion.servidorName);
    forma.setNumeroIntentosLogin(peticion.intento);
    forma.setRespuestaLogin(peticion.respuestaAnterior);
    forma.setVersionConceptoAutorizar(peticion.version);
    // Has to come before the list, whose setter reads the concept to show or hide its panel.
    forma.setDataConcepto(peticion.concepto);
    forma.setDataListaConcepto(peticion.listaVersiones);
    if (peticion.listaVersiones == nullptr) {
        // Without a list the grid is already hidden and the layout no longer counts its minimum
        // height of 140, so the dialog shrinks from 840 by 380 to a narrow login form.
        forma.resize(420, forma.minimumSizeHint().height());
    }
    RespuestaAutorizacionConcepto respuesta;
    respuesta.aceptado = ejecutaModal(forma) == mrOk;
    respuesta.usuario = forma.userName();
    respuesta.clave = forma.userPassword();
    return respuesta;
}

// The versions dialog replaces whatever was installed, while a production dialog already set is
// kept. Calling it twice therefore changes nothing more.
void instalaAutorizacionConceptosVersiones(DmCatalogos &dm)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    a.dialogoPruebas = &muestraAutorizacionConceptosVersiones;
    if (!a.dialogoProduccion) {
        a.dialogoProduccion = &muestraAutorizacionConceptosProduccion;
    }
}

} // namespace cardo
