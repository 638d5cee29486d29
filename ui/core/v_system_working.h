#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

namespace cardo {

// The busy window: a small borderless white window with a picture and one line of text, shown
// modeless while a long operation runs (opening a company, calculating, printing a batch). At
// most one exists at a time; muestraSystemWorking and cierraSystemWorking show and remove it,
// and callers pair them so that the window also goes away when the work fails.
class VSystemWorking final : public QWidget
{
    Q_OBJECT
public:
    explicit VSystemWorking(QWidget *parent = nullptr);

    QString mensaje() const;
    void setMensaje(const QString &mensaje);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ajustaAncho();

    QFrame *m_panelGlobal;
    QLabel *m_imagen;
    QFrame *m_panel1;
    QLabel *m_panelMensaje;
};

// Closes any busy window, then shows a new one with the message and paints it at once, so that it
// is on the screen before the caller starts its blocking work.
void muestraSystemWorking(const QString &mensaje);
// Frees the busy window; nothing when none is shown.
void cierraSystemWorking();
// The busy window shown now, or nullptr.
VSystemWorking *systemWorkingActual();

} // namespace cardo
