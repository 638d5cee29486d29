#pragma once

#include "ui/forms/base_asistencia.h"

class QPushButton;
class QTabWidget;

namespace cardo {

class DmAsistencia;
class VelaDBFecha;
class VelaDBKeyLookup;

// "Calendario": one day of the attendance calendar, its hours (read only), its classification,
// schedule and kind, and its levels. The date is typed only on a new day; modifying and deleting
// pass the card gate of the day. Every lookup offers only active codes.
class EditCalendario final : public BaseAsisEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 22131;
    EditCalendario(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    ~EditCalendario() override;

    VelaDBFecha *fecha() const { return m_fecha; }
    QPushButton *calendarioTurno() const { return m_calendario; }
    QTabWidget *pestanias() const { return m_pestanias; }
    // The level lookups shown, level 1 first.
    const std::vector<VelaDBKeyLookup *> &niveles() const { return m_niveles; }

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;

private:
    void habilitaCalendario();

    DmAsistencia &m_dm;
    VelaDBFecha *m_fecha;
    QWidget *m_status;
    QPushButton *m_calendario;
    QTabWidget *m_pestanias;
    std::vector<VelaDBKeyLookup *> m_niveles;
};

} // namespace cardo
