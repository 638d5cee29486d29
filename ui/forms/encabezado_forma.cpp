/*
 * Builds the strip at the top of a form: a "!" mark, hidden at first, and a splitter with two text
 * panels. disponePorTipos stores the two kinds and decides from them what is visible, while
 * asignaValoresActivos only fills the texts from ServiciosForma. valores joins the stored kinds
 * with the label texts for printing and export.
 */
#include "ui/forms/encabezado_forma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

namespace cardo {

// Returns the panel and hands its label back through texto, so one call fills both members of a
// side. The label belongs to the panel and the panel to its parent, so neither is deleted by hand.
static QFrame *encabezadoCreaPanel(const char *nombre, QLabel *&texto, Qt::Alignment alineacion,
                                   const char *nombreTexto, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(nombre));
    panel->setFrameShape(QFrame::NoFrame);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    texto = new QLabel(panel);
    texto->setObjectName(QString::fromLatin1(nombreTexto));
    texto->setAlignment(alineacion | Qt::AlignVCenter);
    layout->addWidget(texto);
    return panel;
}

EncabezadoForma::EncabezadoForma(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelIdentifica"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(19);

    m_imgNoRecord = new QLabel(this);
    m_imgNoRecord->setObjectName(QStringLiteral("ImgNoRecord"));
    m_imgNoRecord->setFixedWidth(16);
    m_imgNoRecord->setToolTip(QString::fromUtf8("No Existe Información"));
    m_imgNoRecord->setText(QStringLiteral("!"));
    m_imgNoRecord->setAlignment(Qt::AlignCenter);
    m_imgNoRecord->hide();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Slider"));
    m_splitter->setChildrenCollapsible(false);
    m_valor1 = encabezadoCreaPanel("ValorActivo1", m_texto1, Qt::AlignLeft, "textoValorActivo1", m_splitter);
    m_valor1->setMinimumWidth(40);
    m_valor2 = encabezadoCreaPanel("ValorActivo2", m_texto2, Qt::AlignRight, "textoValorActivo2", m_splitter);
    m_splitter->addWidget(m_valor1);
    m_splitter->addWidget(m_valor2);
    // Panel 1 keeps its width when the strip is resized: 100 pixels more all go to panel 2.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({240, 400});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_imgNoRecord);
    layout->addWidget(m_splitter, 1);
    // A new header stays hidden until disponePorTipos gets at least one kind other than stNinguno.
    disponePorTipos(TipoEstado::stNinguno, TipoEstado::stNinguno);
}

void EncabezadoForma::disponePorTipos(TipoEstado tipo1, TipoEstado tipo2)
{
    m_tipo1 = tipo1;
    m_tipo2 = tipo2;
    const bool sin1 = tipo1 == TipoEstado::stNinguno;
    const bool sin2 = tipo2 == TipoEstado::stNinguno;
    setVisible(!(sin1 && sin2));
    m_valor1->setVisible(!sin1);
    m_valor2->setVisible(!sin2);
    // With one panel the splitter has nothing to split; its handle goes with it.
    m_splitter->setHandleWidth(sin1 || sin2 ? 0 : 4);
}

// Call it with the kinds given to disponePorTipos: valores returns the stored kinds beside these
// texts, so other kinds here would pair a text with the wrong kind.
void EncabezadoForma::asignaValoresActivos(TipoEstado tipo1, TipoEstado tipo2)
{
    const ServiciosForma &servicios = ServiciosForma::actuales();
    m_texto1->setText(servicios.textoValorActivo(tipo1));
    m_texto2->setText(servicios.textoValorActivo(tipo2));
}

ServiciosForma::Encabezado EncabezadoForma::valores() const
{
    return {m_texto1->text(), m_texto2->text(), m_tipo1, m_tipo2};
}

} // namespace cardo
