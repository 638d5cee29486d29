/*
 * Turns a Fuente, a set of flags indexed by TipoFuente, into radio buttons and check boxes and
 * back again. The constructor builds the controls in three groups and shows an empty set on them;
 * muestra puts a set on the controls and fuente reads one off them. editaCodigosImpresion joins
 * the two around a modal run and writes to the caller's set only after OK.
 */
#include "reportes/widgets/tipo_fuentes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The enumerator's value is the position in the set. fuente() writes with the same cast, so the
// two must change together.
bool tfTiene(const Fuente &f, TipoFuente t)
{
    return f.test(std::size_t(t));
}

} // namespace

TipoFuentes::TipoFuentes(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("TipoFuentes_DevEx"));
    setWindowTitle(QString::fromUtf8("Códigos de Impresión"));
    ok()->setText(QStringLiteral("   &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    cancelar()->setText(QStringLiteral("&Cancelar"));
    cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));
    // The group box passed as padre owns the button and also makes it exclusive: radio buttons
    // exclude each other only among siblings. That is why pitch and line spacing need separate
    // parents.
    const auto radio = [](const char *texto, const char *nombre, QWidget *padre) {
        auto *r = new QRadioButton(QString::fromUtf8(texto), padre);
        r->setObjectName(QString::fromLatin1(nombre));
        return r;
    };
    const auto caja = [](const char *texto, const char *nombre, QWidget *padre) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), padre);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    auto *pulgada = new QGroupBox(QStringLiteral("Caracteres por Pulgada"), areaCliente());
    m_ancho10 = radio("10 caracteres (Ancho normal)", "rbAncho10", pulgada);
    m_ancho12 = radio("12 caracteres", "rbAncho12", pulgada);
    m_ancho17 = radio("17 caracteres (Comprimido)", "rbAncho17", pulgada);
    auto *lp = new QVBoxLayout(pulgada);
    for (QRadioButton *r : {m_ancho10, m_ancho12, m_ancho17}) {
        lp->addWidget(r);
    }
    auto *lineas = new QGroupBox(QString::fromUtf8("Líneas por Pulgada"), areaCliente());
    m_lineas6 = radio("6 líneas (Default)", "rbLineas6", lineas);
    m_lineas8 = radio("8 líneas", "rbLineas8", lineas);
    auto *ll = new QVBoxLayout(lineas);
    ll->addWidget(m_lineas6);
    ll->addWidget(m_lineas8);
    ll->addStretch(1);
    auto *atributos = new QGroupBox(QStringLiteral("Atributos"), areaCliente());
    m_negrita = caja("Negrita", "cbNegrita", atributos);
    m_subrayado = caja("Subrayado", "cbSubrayado", atributos);
    m_italica = caja("Itálica", "cbItalica", atributos);
    m_landscape = caja("Landscape", "cbLandscape", atributos);
    m_eject = caja("Salto de Página", "cbEject", atributos);
    m_reset = caja("Reset de Impresora", "cbReset", atributos);
    auto *la = new QVBoxLayout(atributos);
    for (QCheckBox *c : {m_negrita, m_subrayado, m_italica, m_landscape, m_eject, m_reset}) {
        la->addWidget(c);
    }
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(pulgada);
    izquierda->addWidget(lineas);
    auto *layout = new QHBoxLayout(areaCliente());
    layout->addLayout(izquierda);
    layout->addWidget(atributos);
    // An empty set checks 10 characters and 6 lines, so both radio groups have a choice even if
    // muestra is not called again.
    muestra(Fuente());
}

void TipoFuentes::muestra(const Fuente &f)
{
    // The order decides when a set holds more than one pitch: with eAncho12 and eComprimido both
    // on, 12 is shown. eAncho10 is not tested, being the fallback for a set without either.
    if (tfTiene(f, TipoFuente::eAncho12)) {
        m_ancho12->setChecked(true);
    } else if (tfTiene(f, TipoFuente::eComprimido)) {
        m_ancho17->setChecked(true);
    } else {
        m_ancho10->setChecked(true);
    }
    (tfTiene(f, TipoFuente::eLineas8) ? m_lineas8 : m_lineas6)->setChecked(true);
    // Each box is set on or off, so a second call leaves nothing from the set shown before.
    m_negrita->setChecked(tfTiene(f, TipoFuente::eNegrita));
    m_subrayado->setChecked(tfTiene(f, TipoFuente::eSubrayado));
    m_italica->setChecked(tfTiene(f, TipoFuente::eItalica));
    m_landscape->setChecked(tfTiene(f, TipoFuente::eLandscape));
    m_eject->setChecked(tfTiene(f, TipoFuente::eEject));
    m_reset->setChecked(tfTiene(f, TipoFuente::eReset));
}

Fuente TipoFuentes::fuente() const
{
    Fuente f;
    // Writes one flag per control. A set holding just eAncho12 and eNegrita, shown and read back,
    // returns with eLineas6 as well, since a line spacing is always checked.
    const auto pon = [&f](TipoFuente t, bool on) { f.set(std::size_t(t), on); };
    pon(TipoFuente::eAncho10, m_ancho10->isChecked());
    pon(TipoFuente::eAncho12, m_ancho12->isChecked());
    pon(TipoFuente::eComprimido, m_ancho17->isChecked());
    pon(TipoFuente::eLineas6, m_lineas6->isChecked());
    pon(TipoFuente::eLineas8, m_lineas8->isChecked());
    pon(TipoFuente::eNegrita, m_negrita->isChecked());
    pon(TipoFuente::eSubrayado, m_subrayado->isChecked());
    pon(TipoFuente::eItalica, m_italica->isChecked());
    pon(TipoFuente::eLandscape, m_landscape->isChecked());
    pon(TipoFuente::eEject, m_eject->isChecked());
    pon(TipoFuente::eReset, m_reset->isChecked());
    return f;
}

bool editaCodigosImpresion(Fuente &fuente, QWidget *parent)
{
    TipoFuentes dialogo(parent);
    dialogo.muestra(fuente);
    // Any result but mrOk leaves the caller's set as it was. True means accepted, not changed.
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    fuente = dialogo.fuente();
    return true;
}

} // namespace cardo
