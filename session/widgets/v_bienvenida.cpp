/*
 * Shows a welcome presentation: one slide at a time, with arrows that appear while the pointer is
 * over it, and a check box below. The arrows go through anterior and siguiente to muestra, which
 * checks the index, stores it in m_actual and has actualiza draw the slide and set the arrows.
 * muestraBienvenida runs the dialog modally and reads the check box afterwards to decide whether
 * to record the presentation's version in the registry.
 */
#include "session/widgets/v_bienvenida.h"

#include "foundation/widgets/msg_dlg_types.h"
#include "session/vela_client_registry.h"
#include "session/widgets/session_glyphs.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBienvenidaCaption = "Bienvenido a Sistema CARDO";
static const char *const kBienvenidaIndicaciones =
    "Posicione el cursor sobre la imagen para navegar en la presentación";
static const char *const kBienvenidaNoMostrar = "No volver a mostrar la presentación";

static constexpr int kBienvenidaAnchoDiapositiva = 640;
static constexpr int kBienvenidaAltoDiapositiva = 360;

// The arrow starts hidden because the pointer decides when it shows. NoFocus keeps a click on it
// from taking the keyboard away from the dialog's other controls.
static QToolButton *bienvenidaFlecha(const char *nombre, bool siguiente, QWidget *parent)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    const QPixmap flecha = glyphFlechaDiapositiva(siguiente);
    boton->setIcon(QIcon(flecha));
    // Taking the icon size from the pixmap draws the arrow at its own size instead of the style's
    // default.
    boton->setIconSize(flecha.size());
    boton->setAutoRaise(true);
    boton->setFixedSize(36, 56);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setStyleSheet(QStringLiteral("QToolButton { background-color: rgba(0, 0, 0, 60); border: none; "
                                        "border-radius: 4px; } QToolButton:hover { background-color: "
                                        "rgba(0, 0, 0, 110); }"));
    boton->hide();
    return boton;
}

SliderBienvenida::SliderBienvenida(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Slider_DevEx"));
    // Comes first because rect() below, and the size() that actualiza asks the slide for, depend
    // on it.
    setFixedSize(kBienvenidaAnchoDiapositiva, kBienvenidaAltoDiapositiva);
    // The image is created before the arrows: Qt stacks later siblings on top, so in the other
    // order the slide would cover them.
    m_imagen = new QLabel(this);
    m_imagen->setObjectName(QStringLiteral("ImagenDiapositiva"));
    m_imagen->setGeometry(rect());
    m_anterior = bienvenidaFlecha("AnteriorDiapositiva", false, this);
    m_siguiente = bienvenidaFlecha("SiguienteDiapositiva", true, this);
    connect(m_anterior, &QToolButton::clicked, this, &SliderBienvenida::anterior);
    connect(m_siguiente, &QToolButton::clicked, this, &SliderBienvenida::siguiente);
    actualiza();
}

int SliderBienvenida::cuenta() const
{
    return kDiapositivas;
}

// An index out of range is ignored and the slide stays. That lets siguiente and anterior step
// without checks: on slide 0, anterior asks for -1 and nothing happens.
void SliderBienvenida::muestra(int indice)
{
    if (indice < 0 || indice >= cuenta()) {
        return;
    }
    m_actual = indice;
    actualiza();
}

void SliderBienvenida::siguiente()
{
    muestra(m_actual + 1);
}

void SliderBienvenida::anterior()
{
    muestra(m_actual - 1);
}

void SliderBienvenida::actualiza()
{
    m_imagen->setPixmap(imagenDiapositiva(m_actual, size()));
    // The slide can change while the pointer is elsewhere, as in the constructor's first call, and
    // the arrows must then stay hidden.
    const bool dentro = underMouse();
    m_anterior->setVisible(dentro && m_actual > 0);
    // On the last slide m_actual + 1 equals cuenta(), so the arrow that would lead nowhere is
    // hidden.
    m_siguiente->setVisible(dentro && m_actual + 1 < cuenta());
}

void SliderBienvenida::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_anterior->setVisible(m_actual > 0);
    m_siguiente->setVisible(m_actual + 1 < cuenta());
}

// Moving onto an arrow does not bring the pointer here, since the arrows are children of this
// widget; they stay up and can be clicked.
void SliderBienvenida::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_anterior->hide();
    m_siguiente->hide();
}

// Qt holds back the resize event of a widget that has not been shown, so the label and the arrows
// exist by the time this runs, although the constructor sets the size before creating them.
void SliderBienvenida::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imagen->setGeometry(rect());
    // Centres the arrows by height and keeps them 8 pixels from the sides: at 640 by 360, y is
    // (360 - 56) / 2 = 152 and the right arrow starts at 640 - 36 - 8 = 596.
    const int y = (height() - m_anterior->height()) / 2;
    m_anterior->move(8, y);
    m_siguiente->move(width() - m_siguiente->width() - 8, y);
}

// CustomizeWindowHint drops the default title bar buttons, so the title and the close button have
// to be asked for by name.
VBienvenida::VBienvenida(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("VBienvenida_DevEx"));
    setWindowTitle(QString::fromUtf8(kBienvenidaCaption));
    setModal(true);

    m_slider = new SliderBienvenida(this);
    auto *indicaciones = new QLabel(QString::fromUtf8(kBienvenidaIndicaciones), this);
    indicaciones->setObjectName(QStringLiteral("cxlblIndicaciones"));
    indicaciones->setAlignment(Qt::AlignCenter);
    indicaciones->setStyleSheet(QStringLiteral("color: #6D4BA3;"));
    m_noMostrar = new QCheckBox(QString::fromUtf8(kBienvenidaNoMostrar), this);
    m_noMostrar->setObjectName(QStringLiteral("NoMostrarPresentacion_DevEx"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(m_slider, 0, Qt::AlignHCenter);
    layout->addWidget(indicaciones);
    layout->addWidget(m_noMostrar);
    // Holds the dialog at the size its contents ask for, so the user cannot stretch it around the
    // fixed slide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool VBienvenida::noMostrarPresentacion() const
{
    return m_noMostrar->isChecked();
}

// The modal result is not looked at: a checked box counts however the dialog was closed. With a
// null registro the presentation still runs, but the choice is not stored.
void muestraBienvenida(VelaClientRegistry *registro)
{
    VBienvenida forma;
    ejecutaModal(forma);
    if (forma.noMostrarPresentacion() && registro != nullptr) {
        registro->setVsPresentacion(QString::fromLatin1(kVersionPresentacion));
    }
}

void muestraBienvenida()
{
    muestraBienvenida(clientRegistry());
}

} // namespace cardo
