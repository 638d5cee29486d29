#pragma once

#include "foundation/rango_salarial.h"
#include "ui/core/vela_dlg_modal.h"

class QLineEdit;

namespace cardo {

class VelaKeyCombo;

// The read-only detail of one chosen fixed perception ("Percepciones Fijas"): its text, amount,
// taxable part and IMSS criterion. Its only button closes it.
class DatosPer final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DatosPer(QWidget *parent = nullptr);

    void muestra(const QString &texto, const OtrasPer &percepcion);
    QLineEdit *percepcion() const { return m_percepcion; }
    QLineEdit *monto() const { return m_monto; }
    QLineEdit *gravado() const { return m_gravado; }
    VelaKeyCombo *criterio() const { return m_criterio; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_percepcion;
    QLineEdit *m_monto;
    QLineEdit *m_gravado;
    VelaKeyCombo *m_criterio;
};

} // namespace cardo
