#pragma once

#include "ui/forms/base_asistencia.h"

namespace cardo {

class DataSource;
class DmAsistencia;

// "Tarjeta Diaria": the time card of the active employee on the attendance date, its schedule,
// status and hours above and its punches in the grid. Add and modify open the daily card entry
// dialog; delete asks and sends the deletion, after the card gate.
class AsisTarjeta final : public BaseAsisConsulta
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20211;
    AsisTarjeta(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("AsisTarjeta"); }
    DataSource *tarjeta() const { return m_tarjeta; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool noHayDatos() const override;

private:
    DmAsistencia &m_dm;
    DataSource *m_tarjeta;
};

} // namespace cardo
