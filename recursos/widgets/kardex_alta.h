#pragma once

#include "recursos/widgets/kardex_cambio.h"

#include <array>

namespace cardo {

class VelaTextBox;

// The hire movement ("Alta", ALTA): everything of the salary change plus the hiring data (payroll
// type, plaza, position, classification, shift, employer registration, contract, seniority date
// and the organisation levels). The benefits table can be chosen here; the previous salaries are
// not shown. Without the salary right (268, 1) the salary and fixed-perception pages are hidden
// and the movement can still be saved. With plazas in use and a plaza on the movement, the plaza
// supplies the classification, shift, registration and levels. The tabulator uses the
// classification typed, even before it is posted.
class KardexAlta final : public KardexCambio
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 31311;
    static constexpr int kNiveles = 9;

    explicit KardexAlta(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBKeyLookup *puesto() const { return m_puesto; }
    VelaDBKeyLookup *clasificacion() const { return m_clasifi; }
    VelaDBKeyLookup *plaza() const { return m_plaza; }
    VelaTextBox *antiguedad() const { return m_antiguedad; }

protected:
    QString clasificacionKardex() const override;
    void conectaMovimiento() override;
    void showEvent(QShowEvent *event) override;

private:
    void habilitaPlaza();
    void habilitaVencimiento();
    void muestraAntiguedad();
    void puestoSalida();
    void clasificacionSalida();

    VelaDBKeyLookup *m_plaza;
    VelaDBKeyLookup *m_puesto;
    VelaDBKeyLookup *m_clasifi;
    VelaDBKeyLookup *m_turno;
    VelaDBKeyLookup *m_patron;
    VelaDBKeyLookup *m_contrato;
    VelaDBFecha *m_vencimiento;
    VelaTextBox *m_antiguedad;
    QPushButton *m_calendario;
    QWidget *m_paginaArea;
    std::array<VelaDBKeyLookup *, kNiveles> m_niveles{};
    std::array<QLabel *, kNiveles> m_etiquetas{};
    QString m_sPuesto;
    QString m_sClasifi;
    bool m_usaPlazas = false;
};

} // namespace cardo
