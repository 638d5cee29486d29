/*
 * Lays out a small dialog whose default button hands the typed text to buscaNodoArbol and leaves
 * the dialog open, so that repeated presses step through the matches. The tree and the message
 * caption come from the setters; with no tree a press finds nothing.
 */
#include "shell/busca_arbol.h"

#include "shell/busqueda_arbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kBuscaArbolCaption = QStringLiteral("Búsqueda en Árbol");
const QString kBuscaArbolEtiqueta = QStringLiteral("Forma a Buscar:");
const QString kBuscaArbolSiguiente = QStringLiteral("&Siguiente");
const QString kBuscaArbolSalir = QStringLiteral("   &Salir");

} // namespace

BuscaArbol::BuscaArbol(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BuscaArbol_DevEx"));
    setWindowTitle(kBuscaArbolCaption);
    auto *etiqueta = new QLabel(kBuscaArbolEtiqueta, this);
    etiqueta->setObjectName(QStringLiteral("NodoLBL"));
    m_nodo = new QLineEdit(this);
    m_nodo->setObjectName(QStringLiteral("Nodo"));
    etiqueta->setBuddy(m_nodo);
    m_ok = new QPushButton(kBuscaArbolSiguiente, this);
    m_ok->setObjectName(QStringLiteral("OK_DevEx"));
    // Enter in the text box presses this button, so the matches can be walked from the keyboard.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_salir = new QPushButton(kBuscaArbolSalir, this);
    m_salir->setObjectName(QStringLiteral("Salir_DevEx"));
    m_salir->setToolTip(QStringLiteral("Salir"));
    m_salir->setAutoDefault(false);

    auto *linea = new QHBoxLayout;
    linea->addWidget(etiqueta);
    linea->addWidget(m_nodo, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(m_ok);
    botones->addWidget(m_salir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linea);
    layout->addStretch(1);
    layout->addLayout(botones);
    resize(380, 110);

    connect(m_ok, &QPushButton::clicked, this, &BuscaArbol::busca);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
}

// A reopened dialog still holds its old text; selecting it lets the user type over it or search
// for it again.
void BuscaArbol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_nodo->setFocus(Qt::OtherFocusReason);
    m_nodo->selectAll();
}

void BuscaArbol::busca()
{
    // Blank text is skipped because every caption contains the empty string. The trim serves this
    // test alone: the search receives the text with its spaces.
    if (!m_nodo->text().trimmed().isEmpty()) {
        buscaNodoArbol(m_arbol, m_caption, m_nodo->text());
    }
    m_nodo->setFocus(Qt::OtherFocusReason);
    m_nodo->selectAll();
}

} // namespace cardo
