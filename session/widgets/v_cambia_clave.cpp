/*
 * Collects the current password and the new one twice, and closes with OK only after the change
 * function given to the constructor returns without raising an Error. The checks in accept run
 * from cheap to costly: an empty field, then two new passwords that differ, then the call to the
 * session. An empty field keeps what was typed, while a mismatch or a refusal goes through
 * rechaza, which makes the user start over.
 */
#include "session/widgets/v_cambia_clave.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session/widgets/session_glyphs.h"
#include "ui/core/cursor_espera.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

static const char *const kCambiaClaveCaption = "Nueva Clave de Usuario";
static const char *const kCambiaClaveActual = "Clave &Actual:";
static const char *const kCambiaClaveActualHint = "Clave Actual del Usuario";
static const char *const kCambiaClaveNueva = "&Nueva Clave:";
static const char *const kCambiaClaveNuevaHint = "Clave Nueva A Usar";
static const char *const kCambiaClaveConfirmacion = "&Confirmación:";
static const char *const kCambiaClaveConfirmacionHint = "Confirmación de la Clave Nueva";
static const char *const kCambiaClaveDiferentes =
    "La Nueva Clave y su Confirmación Son Diferentes\r\nPor Favor Teclee Clave de Nuevo";

// Builds one row: the label goes in column 1 and the edit in column 2, since column 0 belongs to
// the picture. The buddy link makes the "&" letter of the caption move the focus to the edit. All
// three fields share the mask and the length limit set here.
static QLineEdit *cambiaClaveCampo(QGridLayout *grid, int fila, const char *nombre, const char *caption,
                                   const char *hint, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(nombre));
    enmascaraClave(edit);
    edit->setMaxLength(VCambiaClave::kLongitudMaxima);
    edit->setToolTip(QString::fromUtf8(hint));
    edit->setMinimumWidth(180);
    label->setBuddy(edit);
    grid->addWidget(label, fila, 1);
    grid->addWidget(edit, fila, 2);
    return edit;
}

VCambiaClave::VCambiaClave(ActualizaClaveUsuario actualiza, QWidget *parent)
    : VelaDlgModal(parent)
    , m_actualiza(std::move(actualiza))
{
    setObjectName(QStringLiteral("VCambiaClave_DevEx"));
    setWindowTitle(QString::fromUtf8(kCambiaClaveCaption));
    setContextoAyuda(this, kHelpContext);
    QWidget *area = areaCliente();

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(14, 14, 18, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    auto *imagen = new QLabel(area);
    imagen->setPixmap(imagenLogin());
    imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(imagen, 0, 0, 3, 1);
    m_actual = cambiaClaveCampo(grid, 0, "OPassWord", kCambiaClaveActual, kCambiaClaveActualHint, area);
    m_nueva = cambiaClaveCampo(grid, 1, "NPassWord", kCambiaClaveNueva, kCambiaClaveNuevaHint, area);
    m_confirmacion =
        cambiaClaveCampo(grid, 2, "NPassWord2", kCambiaClaveConfirmacion, kCambiaClaveConfirmacionHint, area);
    grid->setColumnStretch(2, 1);

    // Each call places its second widget right after the first, so the pairs must stay in this
    // chained order.
    setTabOrder(m_actual, m_nueva);
    setTabOrder(m_nueva, m_confirmacion);
    setTabOrder(m_confirmacion, ok());
    setTabOrder(ok(), cancelar());
}

void VCambiaClave::showEvent(QShowEvent *event)
{
    m_actual->setFocus(Qt::OtherFocusReason);
    VelaDlgModal::showEvent(event);
}

// The fields are emptied before the error box opens, so the typed passwords are gone while it
// shows. The focus is set after the box returns, ready for retyping from the first field.
void VCambiaClave::rechaza(const QString &mensaje)
{
    m_actual->clear();
    m_nueva->clear();
    m_confirmacion->clear();
    dialogoError(QString(), mensaje, 0);
    m_actual->setFocus(Qt::OtherFocusReason);
}

void VCambiaClave::accept()
{
    // Follows the order on screen, so the first empty field gets the focus. Only the length
    // counts: a field of blanks passes.
    for (QLineEdit *campo : {m_actual, m_nueva, m_confirmacion}) {
        if (campo->text().isEmpty()) {
            campo->setFocus(Qt::OtherFocusReason);
            suenaAviso();
            return;
        }
    }
    if (m_nueva->text() != m_confirmacion->text()) {
        rechaza(QString::fromUtf8(kCambiaClaveDiferentes));
        return;
    }
    // Without the session's change nothing can be put in force, so OK cannot succeed.
    Q_ASSERT(m_actualiza);
    // Q_ASSERT vanishes in release builds; there this test keeps the dialog open, where calling an
    // empty std::function would throw std::bad_function_call.
    if (!m_actualiza) {
        return;
    }
    try {
        {
            // The inner block ends the life of espera before the dialog closes; when the call
            // throws, unwinding destroys it before rechaza opens its box.
            const CursorEspera espera;
            m_actualiza(m_actual->text(), m_nueva->text());
        }
        VelaDlgModal::accept();
    } catch (const Error &e) {
        rechaza(e.message());
    }
}

} // namespace cardo
