/*
 * Asks for the password of a seal's private key and reports a failure with the seal's files.
 * preguntaPassWordSAT reuses one PreguntaPassWordSAT form, so the text has to be removed from the
 * edit after each use, on OK and on Cancel alike. ErrorArchivosSello opens low with the headline
 * and the causes, and grows once when its detail is requested.
 */
#include "catalogos/widgets/dialogos_sello.h"

#include "ui/core/modal_script.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kSelloCaptionPassword = QString::fromUtf8("Contraseña");
const QString kSelloGrupoPassword = QString::fromUtf8("Contraseña de la Llave Privada");
const QString kSelloCausas = QString::fromUtf8(
    ". Las posibles causas que no le permiten continuar pueden ser:\r\n  1. La contraseña de la llave "
    "privada es "
    "incorrecta.\r\n  2. No tiene registrados debidamente los componentes (dlls) del cliente o servidor. "
    "\r\n  3. "
    "Los archivos de la llave privada y certificado no coinciden.\r\n  4. Los archivos de la llave privada o "
    "certificado no fueron expedidos por el SAT.");
const QString kSelloMensaje = QString::fromUtf8(
    "Si el problema continúa, envíe la información del detalle a su asesor para obtener asistencia.");
const QString kSelloVerDetalle = QStringLiteral("&Ver detalle");
constexpr int kSelloAltoBreve = 218;
constexpr int kSelloAltoDetalle = 510;

} // namespace

PreguntaPassWordSAT::PreguntaPassWordSAT(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("PreguntaPassWordSAT"));
    setWindowTitle(kSelloCaptionPassword);
    auto *grupo = new QGroupBox(kSelloGrupoPassword, areaCliente());
    m_password = new QLineEdit(grupo);
    m_password->setObjectName(QStringLiteral("ePassWord"));
    m_password->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    auto *g = new QVBoxLayout(grupo);
    g->addWidget(m_password);
    auto *l = new QVBoxLayout(areaCliente());
    l->addWidget(grupo);
    resize(320, 130);
}

// The text is copied out before the edit is cleared; the returned QString keeps its value.
QString PreguntaPassWordSAT::tomaClave()
{
    QString clave = m_password->text();
    m_password->clear();
    return clave;
}

void PreguntaPassWordSAT::showEvent(QShowEvent *event)
{
    // Cleared before the base class shows the dialog, so no earlier text can appear; the focus is
    // set last, once the show handling is done.
    m_password->clear();
    VelaDlgModal::showEvent(event);
    m_password->setFocus();
}

std::optional<QString> preguntaPassWordSAT()
{
    static QPointer<PreguntaPassWordSAT> forma;
    const bool ok = abreDlgModal(forma) == mrOk;
    // Taken before the result is looked at, so a text typed and then cancelled does not stay in
    // the kept form. OK with an empty edit returns an empty password, which differs from the
    // nullopt of Cancel.
    QString clave = forma->tomaClave();
    if (!ok) {
        return std::nullopt;
    }
    return clave;
}

ErrorArchivosSello::ErrorArchivosSello(const QString &error, const QString &detalle, QWidget *parent)
    : VelaDlgModal(parent)
    , m_error(error)
{
    setObjectName(QStringLiteral("ErrorArchivosSello"));
    setWindowTitle(QStringLiteral("Error al procesar archivos"));
    cancelar()->hide();
    m_lblError = new QLabel(areaCliente());
    m_lblError->setObjectName(QStringLiteral("lblError"));
    m_lblError->setWordWrap(true);
    auto *mensaje = new QLabel(kSelloMensaje, areaCliente());
    mensaje->setObjectName(QStringLiteral("lblMensaje"));
    mensaje->setWordWrap(true);
    m_verDetalle = new QPushButton(kSelloVerDetalle, areaCliente());
    m_verDetalle->setObjectName(QStringLiteral("btnVerDetalle"));
    m_pnlDetalle = new QWidget(areaCliente());
    m_pnlDetalle->setObjectName(QStringLiteral("pnlErrorDetalle"));
    m_detalle = new QPlainTextEdit(m_pnlDetalle);
    m_detalle->setObjectName(QStringLiteral("memErrorDetalle"));
    m_detalle->setReadOnly(true);
    m_detalle->setPlainText(detalle);
    auto *p = new QVBoxLayout(m_pnlDetalle);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(m_detalle);
    m_pnlDetalle->hide();
    auto *l = new QVBoxLayout(areaCliente());
    l->addWidget(m_lblError);
    l->addWidget(mensaje);
    l->addWidget(m_verDetalle, 0, Qt::AlignLeft);
    l->addWidget(m_pnlDetalle, 1);
    l->addStretch();
    resize(520, kSelloAltoBreve);
    connect(m_verDetalle, &QPushButton::clicked, this, &ErrorArchivosSello::verDetalle);
}

void ErrorArchivosSello::showEvent(QShowEvent *event)
{
    // The headline replaces the constructor's title and also starts the label. kSelloCausas begins
    // with a full stop, so both parts read as continuous text.
    setWindowTitle(m_error);
    m_lblError->setText(m_error + kSelloCausas);
    VelaDlgModal::showEvent(event);
    m_verDetalle->setFocus();
}

// Works in one direction: the panel opens, the height goes from 218 to 510 with the width kept,
// and the button is disabled. The focus moves to OK because a disabled button cannot hold it.
void ErrorArchivosSello::verDetalle()
{
    m_pnlDetalle->show();
    resize(width(), kSelloAltoDetalle);
    m_verDetalle->setEnabled(false);
    ok()->setFocus();
}

void muestraErrorArchivosSello(const QString &error, const QString &detalle)
{
    ErrorArchivosSello forma(error, detalle);
    ejecutaModal(forma);
}

} // namespace cardo
