#include "ui/core/vela_dlg_modal.h"

#include "foundation/widgets/dialog_glyphs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace cardo {

static const char *const kDlgModalOkCaption = "  &OK";
static const char *const kDlgModalOkHint = "Aceptar y Escribir Datos";
static const char *const kDlgModalCancelarCaption = "&Cancelar";
static const char *const kDlgModalCancelarHint = "Cancelar Cambios";

static QPushButton *dlgModalCreaBoton(const char *nombre, const char *caption, const char *hint,
                                      const char *glyph, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(caption), parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    const QPixmap imagen = glyphBoton(QString::fromUtf8(glyph));
    if (!imagen.isNull()) {
        boton->setIcon(QIcon(imagen));
        boton->setIconSize(imagen.size());
    }
    boton->setMinimumWidth(90);
    return boton;
}

VelaDlgModal::VelaDlgModal(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setSizeGripEnabled(false);

    m_areaCliente = new QWidget(this);
    m_areaCliente->setObjectName(QStringLiteral("AreaCliente"));

    m_panelBotones = new QFrame(this);
    m_panelBotones->setObjectName(QStringLiteral("PanelBotones"));
    m_ok = dlgModalCreaBoton("OK", kDlgModalOkCaption, kDlgModalOkHint, "okGlyph", m_panelBotones);
    m_cancelar = dlgModalCreaBoton("Cancelar", kDlgModalCancelarCaption, kDlgModalCancelarHint, "CancelGlyph",
                                   m_panelBotones);

    auto *botones = new QHBoxLayout(m_panelBotones);
    botones->setContentsMargins(8, 6, 8, 6);
    botones->setSpacing(6);
    botones->addStretch(1);
    botones->addWidget(m_ok);
    botones->addWidget(m_cancelar);

    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(m_areaCliente, 1);
    forma->addWidget(m_panelBotones);

    connect(m_ok, &QPushButton::clicked, this, &VelaDlgModal::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &VelaDlgModal::reject);
}

VelaDlgModal::~VelaDlgModal()
{
    if (m_filtroInstalado && qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void VelaDlgModal::accept()
{
    done(mrOk);
}

void VelaDlgModal::reject()
{
    done(mrCancel);
}

void VelaDlgModal::done(int resultado)
{
    terminaDialogo(*this, resultado);
}

void VelaDlgModal::showEvent(QShowEvent *event)
{
    // The form sees the keys before its controls do, the way the dialogs always have: an
    // application filter while the form is shown, limited to the form's own widgets.
    if (!m_filtroInstalado) {
        qApp->installEventFilter(this);
        m_filtroInstalado = true;
    }
    // Qt centres a dialog anew on every showing, and the centring looks at every top-level
    // widget of the program. A dialog the program keeps, shown again where Qt put it the last
    // time, with its size and the window and screen it was centred by as they were, would be put
    // in the same place: it stays there. Anything else moved or resized and Qt centres it again.
    if (event->spontaneous() || testAttribute(Qt::WA_Moved)) {
        QDialog::showEvent(event);
        return;
    }
    if (m_colocacion && *m_colocacion == colocacionActual()) {
        setAttribute(Qt::WA_Moved, true);
        QDialog::showEvent(event);
        // Not a position of the program's own, as Qt leaves it after centring.
        setAttribute(Qt::WA_Moved, false);
        return;
    }
    QDialog::showEvent(event);
    m_colocacion = colocacionActual();
}

VelaDlgModal::Colocacion VelaDlgModal::colocacionActual() const
{
    Colocacion c{pos(), size(), {}, {}};
    if (const QWidget *padre = parentWidget()) {
        const QWidget *ventana = padre->window();
        c.ventana = QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
    } else if (const QWindow *propia = windowHandle();
               propia != nullptr && propia->transientParent() != nullptr) {
        c.ventana = propia->transientParent()->geometry();
    }
    // Without a window to be centred over, on a desktop of several screens, Qt takes the screen
    // under the mouse.
    const QScreen *pantalla = screen();
    if (c.ventana.isNull() && pantalla != nullptr && pantalla->virtualSiblings().size() > 1) {
        pantalla = QGuiApplication::screenAt(QCursor::pos());
    }
    if (pantalla != nullptr) {
        c.pantalla = pantalla->availableGeometry();
    }
    return c;
}

void VelaDlgModal::hideEvent(QHideEvent *event)
{
    if (m_filtroInstalado) {
        qApp->removeEventFilter(this);
        m_filtroInstalado = false;
    }
    QDialog::hideEvent(event);
}

bool VelaDlgModal::enterEsDelControl(const QWidget *widget) const
{
    if (qobject_cast<const QAbstractButton *>(widget) != nullptr ||
        qobject_cast<const QTextEdit *>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit *>(widget) != nullptr) {
        return true;
    }
    // A list, a grid or the cell editor that one of them opened, or an editor that floats over a
    // grid's cell (it says so with the property "enterPropio").
    for (const QWidget *w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w) != nullptr || w->property("enterPropio").toBool()) {
            return true;
        }
    }
    return false;
}

bool VelaDlgModal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QDialog::eventFilter(watched, event);
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this) {
        return QDialog::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers otras = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (!enter || otras != Qt::NoModifier) {
        return QDialog::eventFilter(watched, event);
    }
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr || foco->window() != this || enterEsDelControl(foco)) {
        return QDialog::eventFilter(watched, event);
    }
    // A control marked "enterAcepta" (the login's password) takes Return as OK; Shift+Return still
    // walks back.
    if (foco->property("enterAcepta").toBool() && !(key->modifiers() & Qt::ShiftModifier) &&
        m_ok != nullptr && m_ok->isVisible() && m_ok->isEnabled()) {
        m_ok->click();
        return true;
    }
    focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void terminaDialogo(QDialog &dialogo, int resultado)
{
    if (dialogo.testAttribute(Qt::WA_DeleteOnClose) || !dialogo.isVisible()) {
        dialogo.QDialog::done(resultado);
        return;
    }
    // Hidden, the dialog ends its modal run as well.
    const QPointer<QDialog> vive(&dialogo);
    dialogo.setResult(resultado);
    dialogo.hide();
    if (vive.isNull()) {
        return;
    }
    if (resultado == QDialog::Accepted) {
        emit dialogo.accepted();
    } else if (resultado == QDialog::Rejected) {
        emit dialogo.rejected();
    }
    if (!vive.isNull()) {
        emit dialogo.finished(resultado);
    }
}

namespace {

class BloqueoSoloAVentanas final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if ((evento->type() != QEvent::WindowBlocked && evento->type() != QEvent::WindowUnblocked) ||
            !objeto->isWidgetType()) {
            return false;
        }
        const auto *widget = static_cast<const QWidget *>(objeto);
        return widget->isHidden() || !widget->isWindow();
    }
};

} // namespace

void avisaBloqueoSoloAVentanas()
{
    static QPointer<QObject> instalado;
    if (qApp == nullptr || !instalado.isNull()) {
        return;
    }
    instalado = new BloqueoSoloAVentanas(qApp);
    qApp->installEventFilter(instalado);
}

namespace {

std::vector<QPointer<QWidget>> &formasDeAplicacion()
{
    static std::vector<QPointer<QWidget>> formas;
    return formas;
}

} // namespace

void registraFormaDeAplicacion(QWidget *forma)
{
    static const QMetaObject::Connection alSalir =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { liberaFormasDeAplicacion(); });
    Q_UNUSED(alSalir);
    std::vector<QPointer<QWidget>> &formas = formasDeAplicacion();
    // The forms already gone (those of a single opening) leave the list.
    std::erase_if(formas, [](const QPointer<QWidget> &f) { return f.isNull(); });
    if (std::find(formas.begin(), formas.end(), forma) == formas.end()) {
        formas.emplace_back(forma);
    }
}

void liberaFormasDeAplicacion()
{
    // Freeing one may free others (its children): each is looked at when its turn comes.
    std::vector<QPointer<QWidget>> formas = std::move(formasDeAplicacion());
    formasDeAplicacion().clear();
    for (QPointer<QWidget> &f : formas) {
        delete f.data();
    }
}

} // namespace cardo
