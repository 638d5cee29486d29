#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;

// "Advertencia": the re-hired employee still has a vacation balance; "&Saldar " (also Esc)
// settles it, "&No Saldar" leaves it.
class ShowAdvVacaPendientes final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10153;
    static constexpr int kNoSaldar = 5;

    explicit ShowAdvVacaPendientes(DmRecursos &dm, QWidget *parent = nullptr);

    void muestra(int empleado, DateTime ingreso, DateTime antiguedad, Currency gozo, Currency pago,
                 Currency prima);
    QPushButton *saldar() const { return m_saldar; }
    QPushButton *noSaldar() const { return m_noSaldar; }

    void reject() override;

private:
    QLabel *m_empleado;
    QLabel *m_ingreso;
    QLabel *m_antiguedad;
    QLabel *m_gozo;
    QLabel *m_pago;
    QLabel *m_prima;
    QPushButton *m_saldar;
    QPushButton *m_noSaldar;
};

// The warning (made once) for the module's vacation balance after a re-hire: true for "&Saldar ".
bool muestraAdvVacaPendientes(DmRecursos &dm, int empleado, DateTime ingreso, DateTime antiguedad,
                              Currency gozo, Currency pago, Currency prima);

} // namespace cardo
