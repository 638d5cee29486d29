#pragma once

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>

class QLineEdit;
class QPushButton;

namespace cardo {

// "Búsqueda en Árbol": finds the next node of a tree whose caption contains the typed text;
// each press of "&Siguiente" goes on from the node found last.
class BuscaArbol final : public QDialog
{
    Q_OBJECT
public:
    explicit BuscaArbol(QWidget *parent = nullptr);

    void setArbol(QTreeWidget *arbol) { m_arbol = arbol; }
    QTreeWidget *arbol() const { return m_arbol; }
    void setCaption(const QString &caption) { m_caption = caption; }
    const QString &caption() const { return m_caption; }

    QLineEdit *nodo() const { return m_nodo; }
    QPushButton *siguiente() const { return m_ok; }
    QPushButton *salir() const { return m_salir; }

    void busca();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QTreeWidget> m_arbol;
    QString m_caption;
    QLineEdit *m_nodo;
    QPushButton *m_ok;
    QPushButton *m_salir;
};

} // namespace cardo
