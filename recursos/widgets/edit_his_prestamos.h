#pragma once

#include "foundation/currency.h"
#include "recursos/widgets/edit_cargos_abonos.h"

#include <array>

class QLabel;

namespace cardo {

class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDbGrid;
class VelaDBTextBox;

// "Préstamos": one loan of the active employee with its charges and credits, its interest and,
// for the Fonacot loan type, the credit data and the monthly retentions of the schedule. The pages
// follow the type and setting 328; "Motivo:" is offered only for a Fonacot loan administered by the
// schedule that is no longer active. A changed term or monthly retention of a Fonacot loan offers
// the amount as their product; every other loan keeps the amount the module computes.
class EditHisPrestamos final : public EditCargosAbonos
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 25;
    static constexpr int kAyuda = 10142;
    enum Pagina { kResumen = 0, kCargos = 1, kIntereses = 2, kFonacot = 3, kPagosMensuales = 4 };

    explicit EditHisPrestamos(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditHisPrestamos() override;
    // The Fonacot loan exports its monthly grid; any other its charges.
    void exportar() override;

    QWidget *pagina(Pagina p) const { return m_paginas[std::size_t(p)]; }
    bool paginaVisible(Pagina p) const;
    VelaDBKeyLookup *tipoPrestamo() const { return m_tipo; }
    VelaDBKeyCombo *status() const { return m_status; }
    VelaDBKeyCombo *motivo() const { return m_motivo; }
    VelaDbGrid *gridFonacot() const { return m_gridFonacot; }
    QLabel *totalFonacot() const { return m_totalFonacot; }
    QLabel *totalRetencion() const { return m_totalRetencion; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;
    void imprimir() override;

private:
    bool esFonacot() const;
    bool cedula() const;
    void configuraPaginas();
    void habilitaMotivoFonacot();
    void llenaTotales();
    void recuerdaPlazo();
    void cambioRegistro();
    void cambioTipo();
    Currency monto(const char *campo) const;
    double numero(const char *campo) const;

    std::array<QWidget *, 5> m_paginas{};
    VelaDBKeyLookup *m_tipo;
    VelaDBKeyCombo *m_status;
    QLabel *m_motivoLbl;
    VelaDBKeyCombo *m_motivo;
    VelaDbGrid *m_gridFonacot;
    DataSource *m_dsFonacot;
    QLabel *m_totalFonacot;
    QLabel *m_totalRetencion;
    std::vector<QWidget *> m_controles;
    QString m_tipoAntes;
    bool m_puedeRefrescar = true;
    bool m_conectando = false;
    // The term and the monthly retention as shown when the dialog was last shown.
    double m_plazo = 0;
    Currency m_retencion;
};

} // namespace cardo
