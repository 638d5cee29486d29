#pragma once

#include "ui/forms/base_asistencia.h"

namespace cardo {

class DmAsistencia;
class VelaFecha;

// "Calendario de Asistencia": the active employee's cards between two dates, one row a day with
// its hours. The range starts as the first of the attendance date's month to that date; changing
// either date fetches again.
class AsisCalendario final : public BaseAsisConsulta
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20213;
    AsisCalendario(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("AsisCalendario"); }
    VelaFecha *fechaIni() const { return m_fechaIni; }
    VelaFecha *fechaFin() const { return m_fechaFin; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void cambiaRango();

    DmAsistencia &m_dm;
    VelaFecha *m_fechaIni;
    VelaFecha *m_fechaFin;
};

} // namespace cardo
