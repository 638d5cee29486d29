#pragma once

#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace cardo {

// A shown, active window holding the control under test followed by a plain edit named
// "Siguiente", so that Tab can take the focus away from the control.
class UiCoreVentanaPrueba final
{
public:
    explicit UiCoreVentanaPrueba(QWidget *control);
    ~UiCoreVentanaPrueba();

    QWidget &ventana() { return m_ventana; }
    QLineEdit *siguiente() const { return m_siguiente; }
    // Gives the widget the focus as Tab would.
    void enfoca(QWidget *widget);

private:
    QWidget m_ventana;
    QLineEdit *m_siguiente;
};

// Sends keys to the widget: plain characters are typed one by one (those outside ASCII as key
// events carrying the text), and names in braces press a key: {Up} {Down} {Left} {Right} {Home}
// {End} {Tab} {BackTab} {Bs} {Del} {Enter} {Esc} {CtrlF} {CtrlC} {CtrlX} {CtrlV} {ShiftEnter}.
// Posted events are processed after each key, so a control that takes the focus back has done so.
void uiCoreTeclea(QWidget *widget, const QString &guion);
// Types the text as key events that carry it (accented letters included).
void uiCoreEscribe(QWidget *widget, const QString &texto);
void uiCoreProcesaEventos();

} // namespace cardo
