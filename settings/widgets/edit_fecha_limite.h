#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

namespace cardo {

class VelaFecha;
class VelaTextBox;

// The limit date of attendance-card changes, with who changed it last and when. It is read from
// and written to the server through the settings object; the user may change it only with the
// right to edit the limit date.
class EditFechaLimite final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kDerechoFechaLimite = 398;
    static constexpr int kBitFechaLimite = 32;

    struct Fuentes
    {
        // The server's array: [0] the last change, [1] the date as "yyyymmdd", [2] the user who
        // made it (0 when the server adjusted it), [3] the date of the change.
        std::function<OleVariant()> getFechaLimite;
        // True when the server accepts the date.
        std::function<bool(DateTime)> setFechaLimite;
        // The name of a user; empty when not found.
        std::function<QString(int usuario)> nombreUsuario;
        std::function<bool(int indice, int bit)> tieneDerecho;
        // Today, for a company without a limit date yet.
        std::function<DateTime()> hoy;
    };

    explicit EditFechaLimite(Fuentes fuentes, QWidget *parent = nullptr);

    void muestraFechaLimite();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicaDerechos();
    void alAceptar();

    Fuentes m_fuentes;
    VelaFecha *m_fecha;
    VelaTextBox *m_descripcion;
};

} // namespace cardo
