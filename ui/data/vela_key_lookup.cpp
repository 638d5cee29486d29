#include "ui/data/vela_key_lookup.h"

#include "foundation/text_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/core/control_glyphs.h"
#include "ui/core/sonido.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/bound_control_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace cardo {

static const char *const kLookupNoEncontrado = "???";
static const char *const kLookupInactivo = "Código Inactivo!!!";
static constexpr int kLookupAnchoInicial = 300;
static constexpr int kLookupAltoInicial = 21;
static constexpr int kLookupLadoBoton = 23;

// ---- the key edit ----------------------------------------------------------------------------

VelaLlave::VelaLlave(VelaKeyLookup *keyLookup)
    : VelaEdit(keyLookup)
    , m_keyLookup(keyLookup)
{}

void VelaLlave::copyToClipboard()
{
    m_keyLookup->copyToClipboard();
}

void VelaLlave::cutToClipboard()
{
    m_keyLookup->cutToClipboard();
}

void VelaLlave::pegaTexto(const QString &texto)
{
    m_keyLookup->pegaLlave(texto);
}

void VelaLlave::keyPressEvent(QKeyEvent *event)
{
    const bool borra = (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::ShiftModifier)) ||
                       event->key() == Qt::Key_Backspace;
    const bool caracter = esCaracter(event);
    if (borra || caracter) {
        m_keyLookup->preparaEdicion();
    }
    if (caracter && event->text() != event->text().toUpper()) {
        QKeyEvent mayusculas(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                             event->isAutoRepeat(), ushort(event->count()));
        VelaEdit::keyPressEvent(&mayusculas);
        event->setAccepted(mayusculas.isAccepted());
        return;
    }
    VelaEdit::keyPressEvent(event);
}

void VelaLlave::focusInEvent(QFocusEvent *event)
{
    VelaEdit::focusInEvent(event);
    if (m_keyLookup != nullptr) {
        m_keyLookup->entraLlave();
    }
}

void VelaLlave::focusOutEvent(QFocusEvent *event)
{
    VelaEdit::focusOutEvent(event);
    // Another window or a pop-up taking the focus is no exit from the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        m_keyLookup == nullptr) {
        return;
    }
    m_keyLookup->saleLlave();
}

// ---- the lookup ------------------------------------------------------------------------------

VelaKeyLookup::VelaKeyLookup(QWidget *parent)
    : QWidget(parent)
{
    m_llave = new VelaLlave(this);
    m_llave->setObjectName(QStringLiteral("FLlave"));
    m_llave->setReglaCaracteres(ReglaCaracteres::Cualquiera);
    m_descripcion = new VelaTextBox(this);
    m_descripcion->setObjectName(QStringLiteral("FDescripcion"));
    m_descripcion->setBrushColor(QColor(0xff, 0xff, 0xe1));
    m_buscar = new QPushButton(this);
    m_buscar->setObjectName(QStringLiteral("FBuscar"));
    m_buscar->setFocusPolicy(Qt::NoFocus);
    m_buscar->setIcon(QIcon(glyphLupa()));
    m_buscar->setAutoDefault(false);
    m_buscar->setIconSize(QSize(16, 16));
    // The skin's padding is meant for captioned buttons; this one holds just its glyph.
    m_buscar->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; min-height: 0px; min-width: 0px; }"));
    m_buscar->resize(kLookupLadoBoton, kLookupLadoBoton);
    m_llave->setLookUpBtn(m_buscar);
    setFocusProxy(m_llave);
    resize(kLookupAnchoInicial, kLookupAltoInicial);

    connect(m_llave, &QLineEdit::textChanged, this, [this] { llaveModificada(); });
    connect(m_buscar, &QPushButton::clicked, this, [this] {
        try {
            buscaLlave();
        } catch (const std::exception &e) {
            muestraErrorEnlazado(e);
        }
    });
}

VelaKeyLookup::~VelaKeyLookup()
{
    // The key edit, destroyed after this part of the control, may lose the focus on its way out.
    m_llave->sueltaLookup();
}

void VelaKeyLookup::setLookupDataset(VelaLookupDataSet *dataSet)
{
    if (dataSet == m_lookupDataset) {
        return;
    }
    m_lookupDataset = dataSet;
    if (dataSet != nullptr) {
        m_buscar->setToolTip(QStringLiteral("Buscar ") + dataSet->lookupName() +
                             QStringLiteral(" ( Ctrl-F )"));
    } else {
        m_buscar->setToolTip(toolTip());
    }
}

void VelaKeyLookup::setFiltro(const QString &filtro)
{
    if (filtro == m_filtro) {
        return;
    }
    m_filtro = filtro;
    validaLlave(false);
}

void VelaKeyLookup::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_llave->setReadOnly(readOnly);
}

void VelaKeyLookup::setWidthLlave(int width)
{
    m_widthLlave = std::max(0, width);
    acomoda();
}

bool VelaKeyLookup::tabStop() const
{
    return (m_llave->focusPolicy() & Qt::TabFocus) != 0;
}

void VelaKeyLookup::setTabStop(bool tabStop)
{
    m_llave->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

QString VelaKeyLookup::textoLlave() const
{
    const QString texto = m_llave->text();
    return textoVacio(texto) ? QString() : texto;
}

QString VelaKeyLookup::llave() const
{
    return m_changed ? QString() : textoLlave();
}

void VelaKeyLookup::setLlave(const QString &llave)
{
    escribeTexto(llave);
    validaLlave(false);
}

int VelaKeyLookup::valor() const
{
    const QString k = llave();
    return k.isEmpty() ? 0 : textoAEntero(k);
}

void VelaKeyLookup::setValor(int valor)
{
    setLlave(valor > 0 ? QString::number(valor) : QString());
}

QString VelaKeyLookup::descripcion() const
{
    return m_descripcion->value();
}

void VelaKeyLookup::setLlaveDescripcion(const QString &llave, const QString &descripcion)
{
    escribeTexto(llave);
    m_oldKey = llave;
    m_oldDescription = descripcion;
    m_descripcion->setValue(descripcion);
}

void VelaKeyLookup::escribeTexto(const QString &texto)
{
    // Writing the same text again would lose the selection: the first key of a change puts a
    // bound record in edit mode, which shows the field's code again before the key is typed.
    if (m_llave->text() == texto) {
        return;
    }
    const bool antes = m_setting;
    m_setting = true;
    m_llave->setText(texto);
    m_setting = antes;
}

void VelaKeyLookup::copyToClipboard()
{
    QApplication::clipboard()->setText(llave());
}

void VelaKeyLookup::cutToClipboard()
{
    if (m_readOnly || !puedeEditarLlave()) {
        return;
    }
    copyToClipboard();
    setLlave(QString());
}

void VelaKeyLookup::pasteFromClipboard()
{
    m_llave->pasteFromClipboard();
}

void VelaKeyLookup::pegaLlave(const QString &texto)
{
    if (m_readOnly || m_lookupDataset == nullptr || !puedeEditarLlave()) {
        return;
    }
    escribeTexto(m_llave->textoPegado(texto).toUpper());
    validaLlave(true);
}

bool VelaKeyLookup::validaLlave(bool mostrar)
{
    const QString k = textoLlave();
    if (k.isEmpty()) {
        m_descripcion->setValue(QString());
        m_changed = false;
        return true;
    }
    if (k == m_oldKey) {
        m_descripcion->setValue(m_oldDescription);
        m_changed = false;
        return true;
    }
    if (m_lookupDataset == nullptr) {
        return true;
    }
    QString d;
    bool activo = true;
    bool confidencial = false;
    if (!m_lookupDataset->lookupKey(k, m_filtro, d, activo, confidencial)) {
        m_descripcion->setValue(QString::fromUtf8(kLookupNoEncontrado));
        if (mostrar) {
            sonidoExclamacion();
            enfocaLlave();
        }
        return false;
    }
    if (!m_editarSoloActivos) {
        activo = true;
    }
    if (m_ignorarConfidencialidad) {
        confidencial = false;
    }
    if (mostrar && (!activo || confidencial)) {
        m_descripcion->setValue(QString::fromUtf8(confidencial ? kLookupNoEncontrado : kLookupInactivo));
        sonidoExclamacion();
        enfocaLlave();
        return false;
    }
    m_descripcion->setValue(d);
    m_oldKey = k;
    m_oldDescription = d;
    m_changed = false;
    // Told once the code is the control's own: a handler reads it through llave().
    emit validLookup();
    return true;
}

bool VelaKeyLookup::validaAlSalir()
{
    return validaLlave(true);
}

bool VelaKeyLookup::puedeEditarLlave()
{
    return true;
}

void VelaKeyLookup::llaveModificada()
{
    if (!m_setting) {
        m_changed = true;
    }
}

void VelaKeyLookup::preparaEdicion()
{
    if (m_readOnly) {
        return;
    }
    if (puedeEditarLlave() && !m_llave->hasFocus()) {
        m_llave->selectAll();
        enfocaLlave();
    }
}

void VelaKeyLookup::enfocaLlave()
{
    if (!m_llave->isVisible() || !m_llave->isEnabled() || m_llave->focusPolicy() == Qt::NoFocus) {
        return;
    }
    if (m_saliendo) {
        // The focus is moving on while the exit is checked; it comes back once the move is over.
        QMetaObject::invokeMethod(
            m_llave,
            [this] {
                if (m_llave->isVisible() && m_llave->isEnabled()) {
                    m_llave->setFocus(Qt::OtherFocusReason);
                    m_llave->selectAll();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    m_llave->setFocus(Qt::OtherFocusReason);
    m_llave->selectAll();
}

void VelaKeyLookup::fijaTamanoLlave(int tamano)
{
    if (m_keySizeSet || tamano <= 0) {
        return;
    }
    m_llave->setMaxLength(tamano);
    m_keySizeSet = true;
}

void VelaKeyLookup::entraLlave()
{
    if (m_lookupDataset != nullptr) {
        fijaTamanoLlave(m_lookupDataset->lookupKeyFieldSize());
    }
}

void VelaKeyLookup::saleLlave()
{
    bool valida = false;
    m_saliendo = true;
    try {
        valida = validaAlSalir();
    } catch (const std::exception &e) {
        m_saliendo = false;
        muestraErrorEnlazado(e);
        return;
    }
    m_saliendo = false;
    if (valida) {
        emit salio();
        emit validKey();
    }
}

void VelaKeyLookup::buscaLlave()
{
    QString s = llave();
    QString d;
    if (m_llave->isVisible() && m_llave->isEnabled() && m_llave->focusPolicy() != Qt::NoFocus) {
        m_llave->setFocus(Qt::OtherFocusReason);
    }
    if (!isEnabled() || m_readOnly || m_lookupDataset == nullptr || !m_llave->hasFocus()) {
        return;
    }
    if (!m_lookupDataset->searchDevEx(m_filtro, s, d, true, !m_ignorarConfidencialidad)) {
        return;
    }
    preparaEdicion();
    escribeTexto(s);
    m_descripcion->setValue(s.isEmpty() ? QString() : d);
    if (m_llave->hasFocus() || m_buscar->hasFocus()) {
        m_llave->pasaAlSiguiente();
    } else {
        emit validKey();
    }
}

QSize VelaKeyLookup::sizeHint() const
{
    return {kLookupAnchoInicial, std::max({kLookupAltoInicial, m_llave->sizeHint().height(),
                                           m_descripcion->minimumSizeHint().height()})};
}

QSize VelaKeyLookup::minimumSizeHint() const
{
    // A layout may make it narrower, never lower than its text.
    const int alto = sizeHint().height();
    return {m_widthLlave + alto + 6, alto};
}

void VelaKeyLookup::acomoda()
{
    const int w = width();
    const int h = height();
    const int wl = m_widthLlave;
    const int a = std::max(0, w - wl - h - 6);
    m_llave->setGeometry(0, 0, wl, h);
    m_descripcion->setGeometry(wl + 2, 0, a, h);
    m_buscar->setGeometry(a + wl + 4, 0, h, h);
}

void VelaKeyLookup::resizeEvent(QResizeEvent *event)
{
    acomoda();
    QWidget::resizeEvent(event);
}

void VelaKeyLookup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        acomoda();
    }
    QWidget::changeEvent(event);
}

} // namespace cardo
