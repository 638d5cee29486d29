#pragma once

#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/forms/base_edicion_renglon.h"

namespace cardo {

class CheckTabla;
class DmCatalogos;
class VelaDBEdit;
class VelaDBNumero;

// The edit dialog of a premium quotation table of the medical insurance: its code, names, number,
// text and active flag, and on the page "Costos Pólizas SGM" the grid of its costs by age range
// with buttons to add, modify and delete a range. While it is shown the catalogs module keeps the
// list of the table's age ranges with which it refuses overlapping ones; OK saves the table and
// its costs together.
class EditaTablaAmortizacion final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = kCatalogoTablasAmortizacion.derecho;
    static constexpr int kAyuda = kCatalogoTablasAmortizacion.ayuda;
    explicit EditaTablaAmortizacion(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void doLookup() override;

private:
    void filtraCostos();
    bool puedeModificarCostos();
    void agregaCosto();
    void modificaCosto();
    void borraCosto();

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
};

} // namespace cardo
