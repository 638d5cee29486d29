#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

namespace cardo {

class VelaFecha;
class VelaKeyLookup;

// "Entrega Global": one tool delivered to several employees on one date. OK gives every row the
// tool, the date, the held flag and the session user.
class GridGlobalTools final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11614;
    static constexpr int kDerecho = 289;

    explicit GridGlobalTools(DmRecursos &dm, QWidget *parent = nullptr);
    VelaKeyLookup *herramienta() const { return m_herramienta; }
    VelaFecha *fecha() const { return m_fecha; }
    void buscar() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    bool enMayusculas(const Field &campo) const override;

private:
    VelaKeyLookup *m_herramienta;
    VelaFecha *m_fecha;
};

} // namespace cardo
