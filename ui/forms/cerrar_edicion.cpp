/*
 * Asks what to do with unsaved changes when an edit dialog closes. Each button ends the dialog
 * through done() with its own result, which ejecutaModal hands back to the caller. The two public
 * functions each keep one dialog, one per wording, built at the first question and shown again
 * later, so whatever must be fresh at each showing belongs in showEvent and not in the
 * constructor.
 */
#include "ui/forms/cerrar_edicion.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace cardo {

static constexpr int kCerrarEdicionHelpCtx = 95001;

CerrarEdicion::CerrarEdicion(Estilo estilo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    const bool actual = estilo == Estilo::Actual;
    setObjectName(actual ? QStringLiteral("CerrarEdicion_DevEx") : QStringLiteral("CerrarEdicion"));
    setWindowTitle(QStringLiteral("Advertencia"));
    setContextoAyuda(this, kCerrarEdicionHelpCtx);
    setModal(true);

    auto *imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image"));
    imagen->setPixmap(imagenTipo(MsgDlgType::mtWarning));
    m_mensaje = new QLabel(actual ? QString::fromUtf8("¡¡¡ Existen datos pendientes de guardar !!!")
                                  : QString::fromUtf8("¡¡¡ Existen Datos Pendientes de Guardar !!!"),
                           this);
    m_mensaje->setObjectName(QStringLiteral("Mensaje"));
    QFont negritas = m_mensaje->font();
    negritas.setBold(true);
    m_mensaje->setFont(negritas);
    m_pregunta = new QLabel(
        actual ? QString::fromUtf8("¿ Qué desea hacer ?") : QString::fromUtf8("¿ Qué Desea Hacer ?"), this);
    m_pregunta->setObjectName(QStringLiteral("Pregunta"));

    // The result is captured by value, since the connection outlives this helper and its
    // arguments.
    const auto boton = [this](const char *nombre, const char *caption, ModalResult resultado) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Buttons in a dialog are auto-default, so Enter would press whichever has the focus. With
        // that off, Enter goes to the default button, Guardar, even when the focus is on another
        // one; Space still presses the focused one.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        return b;
    };
    m_guardar =
        boton(actual ? "Guardar_DevEx" : "Guardar", actual ? "&Guardar y salir" : "&Guardar y Salir", mrOk);
    m_salirSinGuardar = boton(actual ? "SalirSinGuardar_DevEx" : "SalirSinGuardar",
                              actual ? "Salir y &no guardar" : "Salir y &No Guardar", mrIgnore);
    // Escape and the close box do not pass through this button but through reject(); callers take
    // any result other than mrOk and mrIgnore as staying.
    m_noSalir = boton(actual ? "NoSalir_DevEx" : "NoSalir", actual ? "No &salir" : "No &Salir", mrCancel);
    m_guardar->setDefault(true);

    auto *textos = new QGridLayout;
    textos->addWidget(imagen, 0, 0, 2, 1, Qt::AlignTop);
    textos->addWidget(m_mensaje, 0, 1);
    textos->addWidget(m_pregunta, 1, 1);
    textos->setHorizontalSpacing(14);
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_guardar);
    botones->addWidget(m_salirSinGuardar);
    botones->addWidget(m_noSalir);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addLayout(textos);
    layout->addLayout(botones);
}

// The dialog is reused, so without this it could reappear with the focus on the button pressed
// last time.
void CerrarEdicion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_guardar->setFocus(Qt::OtherFocusReason);
}

// The QPointer turns null if the dialog is destroyed elsewhere, and the next question then builds
// a new one. estilo counts only at that moment, so each wording needs its own pointer.
static ModalResult cerrarEdicionPregunta(QPointer<CerrarEdicion> &forma, CerrarEdicion::Estilo estilo)
{
    if (forma.isNull()) {
        forma = new CerrarEdicion(estilo);
        registraFormaDeAplicacion(forma.data());
    }
    return ejecutaModal(*forma);
}

ModalResult preguntaCerrarEdicionDevEx()
{
    static QPointer<CerrarEdicion> forma;
    return cerrarEdicionPregunta(forma, CerrarEdicion::Estilo::Actual);
}

ModalResult preguntaCerrarEdicion()
{
    static QPointer<CerrarEdicion> forma;
    return cerrarEdicionPregunta(forma, CerrarEdicion::Estilo::Anterior);
}

} // namespace cardo
