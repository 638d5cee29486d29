#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

namespace cardo {

class VelaClientRegistry;

// The slides of the welcome presentation, one at a time; the arrows to move between them show
// while the cursor is over the images.
class SliderBienvenida final : public QWidget
{
    Q_OBJECT
public:
    explicit SliderBienvenida(QWidget *parent = nullptr);

    int actual() const { return m_actual; }
    int cuenta() const;
    void muestra(int indice);
    void siguiente();
    void anterior();
    QToolButton *botonAnterior() const { return m_anterior; }
    QToolButton *botonSiguiente() const { return m_siguiente; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void actualiza();

    QLabel *m_imagen;
    QToolButton *m_anterior;
    QToolButton *m_siguiente;
    int m_actual = 0;
};

// The welcome presentation, shown once per version after a company has been opened.
class VBienvenida final : public QDialog
{
    Q_OBJECT
public:
    explicit VBienvenida(QWidget *parent = nullptr);

    SliderBienvenida *slider() const { return m_slider; }
    bool noMostrarPresentacion() const;

private:
    SliderBienvenida *m_slider;
    QCheckBox *m_noMostrar;
};

// The version whose presentation the welcome shows.
inline constexpr const char *kVersionPresentacion = "2020.0";

// Shows the welcome presentation; when the user ticks "No volver a mostrar la presentación" the
// user's settings remember the version (only when the user store is writable).
void muestraBienvenida(VelaClientRegistry *registro);
// The same with the application's settings object.
void muestraBienvenida();

} // namespace cardo
