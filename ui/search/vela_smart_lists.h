#pragma once

#include "ui/search/vela_smart_list_box.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace cardo {

class VelaSmartListsButton;

// Ties an available list, a chosen list and their buttons on one form: it moves items between
// the lists (choose, reject), orders the chosen ones (up, down) and keeps the buttons' states in
// step. The form follows every move through the events to keep its own data in step.
class VelaSmartLists : public QObject
{
    Q_OBJECT
public:
    // For one item: its object, which the handler may replace, and its text.
    using Evento = std::function<void(QVariant &objeto, const QString &texto)>;
    // Lets the form change an item's text while it is copied into the other list.
    using EventoCambiaTexto = std::function<void(const QVariant &objeto, QString &texto)>;

    // The owner is the form; its buttons are collected on the first refresh.
    explicit VelaSmartLists(QWidget *owner);
    ~VelaSmartLists() override;

    VelaSmartListBox *listaDisponibles() const { return m_disponibles; }
    VelaSmartListBox *listaEscogidos() const { return m_escogidos; }
    // Links both lists (either may be the same list box, or null).
    void setListas(VelaSmartListBox *disponibles, VelaSmartListBox *escogidos);
    QWidget *control() const { return m_control; }
    void setControl(QWidget *control) { m_control = control; }

    bool borrarAlCopiar = false;
    bool copiarObjetos = false;
    // Set before each alEscoger or alRechazar; the handler clears it to keep the item in place.
    bool ok2Move = true;

    Evento alEscoger;
    Evento alRechazar;
    Evento alSubir;
    Evento alBajar;
    Evento alSeleccionar;
    EventoCambiaTexto alCambiarTexto;

    bool hayElementosDisponibles() const;
    bool hayElementosEscogidos() const;
    bool primerEscogido() const;
    bool ultimoEscogido() const;

    void escoger();
    void rechazar();
    void subir();
    void bajar();
    void refrescar();
    void selectEscogido(int index);
    void refrescaBotones();

    // Called by the linked list boxes and buttons when they go.
    void listaDestruida(VelaSmartListBox *lista);
    void botonDestruido(VelaSmartListsButton *boton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SmlMovimiento { Escoger, Rechazar };
    void mueve(SmlMovimiento movimiento);
    void ordena(bool arriba);
    void clickEscogidos();

    QWidget *m_owner;
    VelaSmartListBox *m_disponibles = nullptr;
    VelaSmartListBox *m_escogidos = nullptr;
    QPointer<QWidget> m_control;
    std::vector<VelaSmartListsButton *> m_botones;
    bool m_botonesLeidos = false;
};

} // namespace cardo
