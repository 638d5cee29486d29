#include "ui/data/vela_key_combo.h"

#include "foundation/text_utils.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace cardo {

static QString keyComboNombre(const QString &entrada)
{
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    return igual < 0 ? QString() : entrada.left(igual);
}

static QString keyComboTexto(const QString &entrada)
{
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    return igual < 0 ? QString() : entrada.mid(igual + 1);
}

VelaKeyCombo::VelaKeyCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFrame(true);
    connect(this, &QComboBox::activated, this, [this] { notificaCambio(); });
}

int VelaKeyCombo::textoAEnteroCombo(const QString &texto)
{
    return textoAEntero(texto);
}

void VelaKeyCombo::setLista(const QStringList &lista)
{
    if (m_listaFija != ListasFijas::lfNinguna) {
        return;
    }
    m_lista = lista;
    listaCambio();
}

void VelaKeyCombo::setListaFija(ListasFijas lista)
{
    m_listaFija = lista;
    cargaListaFija();
}

void VelaKeyCombo::setEsconderVacios(bool esconder)
{
    if (esconder == m_esconderVacios) {
        return;
    }
    m_esconderVacios = esconder;
    if (m_listaFija != ListasFijas::lfNinguna) {
        cargaListaFija();
    }
}

void VelaKeyCombo::setValor(int valor)
{
    const int p = valor - m_offset;
    if (p < 0 || p >= count()) {
        return;
    }
    setCurrentIndex(p);
    notificaCambio();
}

QString VelaKeyCombo::llave() const
{
    return currentIndex() < 0 ? QString() : getLlaves(valor());
}

void VelaKeyCombo::setLlave(const QString &llave)
{
    for (qsizetype i = 0; i < m_lista.size(); ++i) {
        if (keyComboNombre(m_lista.at(i)) == llave) {
            setValor(int(i) + m_offset);
            return;
        }
    }
}

QString VelaKeyCombo::descripcion() const
{
    if (currentIndex() < 0) {
        return QString();
    }
    // A fixed list that keeps no keys has its texts as the items: the chosen one is the description.
    if (m_listaFija != ListasFijas::lfNinguna && m_lista.isEmpty()) {
        return currentText();
    }
    return getDescripciones(valor());
}

QString VelaKeyCombo::getLlaves(int valor) const
{
    const qint64 p = qint64(valor) - m_offset;
    if (p < 0 || p >= m_lista.size()) {
        return QString();
    }
    return keyComboNombre(m_lista.at(p));
}

QString VelaKeyCombo::getDescripciones(int valor) const
{
    const QString k = getLlaves(valor);
    if (k.isEmpty()) {
        return QString();
    }
    for (const QString &entrada : m_lista) {
        if (keyComboNombre(entrada) == k) {
            return keyComboTexto(entrada);
        }
    }
    return QString();
}

void VelaKeyCombo::listaCambio()
{
    const QSignalBlocker bloqueo(this);
    clear();
    QStringList items;
    items.reserve(m_lista.size());
    for (qsizetype i = 0; i < m_lista.size(); ++i) {
        items.append(getDescripciones(int(i) + m_offset));
    }
    addItems(items);
    // A list that is filled chooses nothing until the user or the code does.
    setCurrentIndex(-1);
}

void VelaKeyCombo::agregaALista(const QString &entrada)
{
    m_lista.append(entrada);
}

void VelaKeyCombo::cargaListaFija()
{
    if (m_listaFija == ListasFijas::lfNinguna) {
        return;
    }
    m_lista.clear();
    QStringList textos;
    llenaListaFija(m_listaFija, textos);
    {
        const QSignalBlocker bloqueo(this);
        clear();
        addItems(textos);
        setCurrentIndex(-1);
    }
    const bool deSesion = listaDeSesion();
    if (!m_esconderVacios && !deSesion) {
        return;
    }
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString &entrada = textos.at(i);
        if (deSesion) {
            if (entrada.contains(QLatin1Char('=')) &&
                !(m_esconderVacios && textoVacio(keyComboTexto(entrada)))) {
                agregaALista(entrada);
            }
        } else if (!textoVacio(entrada)) {
            agregaALista(QString::number(i) + QLatin1Char('=') + entrada);
        }
    }
    listaCambio();
}

bool VelaKeyCombo::listaDeSesion() const
{
    return m_listaFija == ListasFijas::lfTipoPeriodo || m_listaFija == ListasFijas::lfTipoNomina ||
           m_listaFija == ListasFijas::lfTipoPeriodoConfidencial;
}

void VelaKeyCombo::notificaCambio()
{
    emit cambio();
}

void VelaKeyCombo::keyReleaseEvent(QKeyEvent *event)
{
    if (m_opcional && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        const bool abierta = view() != nullptr && view()->isVisible();
        if (abierta ? currentText().isEmpty() : !isEditable()) {
            setCurrentIndex(-1);
            notificaCambio();
        }
    }
    QComboBox::keyReleaseEvent(event);
}

} // namespace cardo
