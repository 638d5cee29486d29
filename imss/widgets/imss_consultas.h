#pragma once

#include "imss/widgets/base_grid_lectura_imss.h"

#include <utility>
#include <vector>

namespace cardo {

class VelaClientDataSet;

// What distinguishes one IMSS query screen: its class and caption, help and rights, the data set
// of the upper panel and that of the grid, the panel's groups of fields, the grid's columns and
// the texts with which it refuses add, delete and modify.
struct ConsultaImssInfo
{
    using Campos = std::vector<std::pair<const char *, const char *>>;
    struct Grupo
    {
        Grupo(const char *t, Campos c, const char *n = "")
            : titulo(t)
            , campos(std::move(c))
            , nombre(n)
        {}
        const char *titulo = nullptr; // nullptr: no frame
        Campos campos;
        const char *nombre = "";
    };

    const char *clase = "";
    const char *caption = "";
    int ayuda = 0;
    int derecho = 0;
    bool empleado = false;
    const char *dataSetPanel = "";
    const char *dataSetGrid = "";
    std::vector<Grupo> grupos;
    Campos columnas;
    const char *noAgregar = "";
    const char *noBorrar = "";
    // Every column as wide as its caption plus 40 pixels, and fitted to its content after showing.
    bool anchoMinimo = false;
    // The Infonavit conciliation: the group shown follows the global setting of its discount type,
    // and the differences turn red.
    bool conciliacion = false;
};

// The read-only IMSS query screens: the monthly and bimonthly data of the active employee with
// their movements, the monthly and bimonthly histories of the registration with one row per
// employee, and the Infonavit conciliation of the active employee.
class ImssConsulta final : public BaseGridLecturaImss
{
    Q_OBJECT
public:
    ImssConsulta(DmIMSS &dm, const ConsultaImssInfo &info, QWidget *parent = nullptr);

    // The five screens.
    static const std::vector<ConsultaImssInfo> &consultas();
    const ConsultaImssInfo &info() const { return m_info; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    VelaClientDataSet &panel() const;
    VelaClientDataSet &lista() const;
    void muestraColumnas();
    void coloreaDiferencias();

    const ConsultaImssInfo &m_info;
    bool m_sumatoria = false;
};

} // namespace cardo
