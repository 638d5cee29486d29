#pragma once

#include "ui/search/escoge_grid.h"

class QLineEdit;
class QPushButton;

namespace cardo {

// The chooser of system functions, with a search over their names, titles and keywords.
class EscogeFuncion : public EscogeGrid
{
    Q_OBJECT
public:
    explicit EscogeFuncion(QWidget *parent = nullptr);

    QLineEdit *buscarEdit() const { return m_buscarEdit; }
    QPushButton *buscarBtn() const { return m_buscarBtn; }
    QPushButton *ayudaBtn() const { return m_ayuda; }
    // Opens the help of a function keyword; the program sets it.
    std::function<void(const QString &clave)> abreAyuda;

    void buscar();

protected:
    QString getFormula() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool enterEsDelControl(const QWidget *widget) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_buscarEdit;
    QPushButton *m_buscarBtn;
    QPushButton *m_ayuda;
};

} // namespace cardo
