#pragma once

#include "ui/forms/base_consulta.h"

#include <memory>

class QLabel;

namespace cardo {

class DmCatalogos;
class VelaClientDataSet;
class VelaGrid;

// "Identidad de Conceptos": the identities of the payroll concepts in three read-only grids, each
// under its title bar: the identities with the concepts that hold them, the exempt identities with
// the concepts that pay them, and the identities of the stamped receipt. The identities are fixed
// by the system, so every editing, print and export action is refused with its own error box.
class PantallaIdentidades final : public BaseConsulta
{
    Q_OBJECT
public:
    explicit PantallaIdentidades(DmCatalogos &dm, QWidget *parent = nullptr);
    ~PantallaIdentidades() override;
    static QString clase() { return QStringLiteral("CatIdentidades"); }

    // The grids from the top: per concept, exempt, stamping.
    VelaGrid *grid(int vista) const;
    void doLookup() override;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimir() override;
    void imprimirForma() override;
    void exportar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;

private:
    void lee();
    void suelta();

    DmCatalogos &m_dm;
    VelaGrid *m_grids[3] = {};
    std::unique_ptr<VelaClientDataSet> m_vistas[3];
};

} // namespace cardo
