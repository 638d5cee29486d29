#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

#include <functional>

namespace cardo {

class ClientDataSet;

// Whether the time card of a row (its AU_FECHA and CB_CODIGO) may still change; false with the
// reason. The session's card-change gate, handed in by the screen's owner.
using PuertaTarjeta = std::function<bool(ClientDataSet *renglon, QString &mensaje)>;

// The attendance query screen: the rights of the read-only grid, and a deletion passes the card
// gate on the current row too. Without a gate nothing more is asked.
class BaseAsisConsulta : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit BaseAsisConsulta(PuertaTarjeta puerta, QWidget *parent = nullptr);

protected:
    bool puedeBorrar(QString &mensaje) const override;
    const PuertaTarjeta &puerta() const { return m_puerta; }

private:
    PuertaTarjeta m_puerta;
};

// The attendance edit dialog: deleting and modifying pass the card gate on the current row after
// the dialog's rights; adding is never gated.
class BaseAsisEdicion : public BaseEdicion
{
    Q_OBJECT
public:
    explicit BaseAsisEdicion(PuertaTarjeta puerta, QWidget *parent = nullptr);

protected:
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    PuertaTarjeta m_puerta;
};

} // namespace cardo
