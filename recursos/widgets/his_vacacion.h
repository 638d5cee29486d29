#pragma once

#include "ui/forms/base_consulta.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>

class QPushButton;
class QTabWidget;

namespace cardo {

class DmRecursos;
class VelaGrid;

// The vacation history of the active employee ("Historial de Vacaciones") on four tabs: the
// balance per anniversary (only with setting 296), and the days enjoyed, the days paid and the
// premium paid, each with its account as the server computed it (right, pending, used, subtotal,
// proportional, current balance) above the history. The screen shows the stored figures and
// computes nothing. Add, modify and delete go to the vacation history's handlers, which open the
// vacation or closing dialog and keep the kardex in step; the balance tab modifies nothing.
class HisVacacion final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 18;
    static constexpr int kAyuda = 10132;
    static constexpr int kEntidad = 70;
    static constexpr int kGlobalSaldo = 296;

    explicit HisVacacion(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisVacacion"); }

    QTabWidget *paginas() const { return m_paginas; }
    VelaGrid *gridDe(int tab) const { return m_grids.at(std::size_t(tab)); }
    // The text of a summary figure as shown (by field name), empty when it is not on the screen.
    QString figura(const QString &campo) const;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimirForma() override;
    void showEvent(QShowEvent *event) override;

private:
    VelaGrid *gridActivo() const;
    void muestraColumnas();
    // The grid's columns in the order of the list.
    static void ordena(VelaGrid *grid, const std::pair<const char *, const char *> *columnas,
                       std::size_t cuantas);
    bool conSaldos() const;

    DmRecursos &m_dm;
    QTabWidget *m_paginas;
    std::array<VelaGrid *, 4> m_grids{};
    DataSource *m_saldos;
    DataSource *m_totales;
    DataSource *m_historia;
    std::array<QPushButton *, 2> m_calendarios{};
    bool m_primeraVez = true;
};

} // namespace cardo
