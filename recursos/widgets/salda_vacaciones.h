#pragma once

#include "foundation/currency.h"
#include "ui/core/vela_dlg_modal.h"

#include <vector>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace cardo {

class DmRecursos;
class VelaNumero;
class VelaTextBox;

// "Saldar Vacaciones": the adjustment row that settles the vacation balance left at a re-hire,
// to zero, to the balance at the termination, or to the balance the user gives. OK writes and
// sends the row; Cancel, Esc and the window's frame all ask whether to leave with the balance
// pending, and leaving cancels the row. Every showing starts again: a use that ended never lets a
// later one close with its row pending.
class SaldaVacaciones final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10153;

    explicit SaldaVacaciones(DmRecursos &dm, QWidget *parent = nullptr);

    QRadioButton *saldaReingreso() const { return m_saldaReingreso; }
    QRadioButton *saldaBaja() const { return m_saldaBaja; }
    QRadioButton *editaSaldo() const { return m_editaSaldo; }
    VelaNumero *derechoGozo() const { return m_derechoGozo; }
    VelaNumero *derechoPago() const { return m_derechoPago; }
    VelaNumero *derechoPrima() const { return m_derechoPrima; }
    QGroupBox *saldos() const { return m_saldos; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void opcionClick();
    void muestraSaldos();
    void habilitaEdicion();

    DmRecursos &m_dm;
    QRadioButton *m_saldaReingreso;
    QRadioButton *m_saldaBaja;
    QRadioButton *m_editaSaldo;
    QGroupBox *m_saldos;
    VelaTextBox *m_saldoGozo;
    VelaTextBox *m_saldoPago;
    VelaTextBox *m_saldoPrima;
    VelaNumero *m_derechoPago;
    VelaNumero *m_derechoGozo;
    VelaNumero *m_derechoPrima;
    std::vector<QWidget *> m_edicion;
    Currency m_gozo;
    Currency m_pago;
    Currency m_prima;
    bool m_puedeCerrar = false;
};

bool abreSaldaVacaciones(DmRecursos &dm);

} // namespace cardo
