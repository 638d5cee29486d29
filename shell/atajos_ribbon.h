#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QLabel;
class QTabWidget;

namespace cardo {

// The key tips of the ribbon's tabs. Pressing and releasing Alt alone shows each visible tab's
// letter in a small label over it; the letter then opens its tab, Escape, Alt again, a click or
// leaving the window hide the labels. Alt with a tab's letter opens the tab directly. Two tabs
// that share a letter are opened in turn: each press goes to the next visible tab that carries
// it after the current one, and the labels stay up while the letter is shared so that the user
// can press it again. A tab carries its letter in the "keyTip" property of its page. Alt with a
// tab's letter wins over a button's mnemonic of the same letter.
class AtajosRibbon final : public QObject
{
    Q_OBJECT
public:
    explicit AtajosRibbon(QTabWidget *ribbon);
    ~AtajosRibbon() override;

    bool visibles() const { return !m_etiquetas.empty(); }
    void muestra();
    void oculta();
    // The tab that the letter opens now; -1 when no visible tab carries it.
    int tabDeLetra(QChar letra) const;
    // Opens the tab of the letter; false when no visible tab carries it.
    bool abre(QChar letra);
    // The label shown over the tab of that page name; null while hidden.
    QLabel *etiqueta(const QString &tab) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enVentana(QObject *watched) const;
    std::vector<int> tabsDeLetra(QChar letra) const;
    static QChar letraDeTecla(int tecla);
    bool teclaConTips(QEvent *event, int tecla, Qt::KeyboardModifiers modificadores);

    QTabWidget *m_ribbon;
    std::vector<QPointer<QLabel>> m_etiquetas;
    bool m_altSolo = false;
};

} // namespace cardo
