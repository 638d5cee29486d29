#pragma once

#include "server_api/recursos/recursos_numeros.h"
#include "ui/forms/base_grid_lectura.h"

#include <QString>

#include <utility>
#include <vector>

namespace cardo {

class DmRecursos;

// One of the grid pages of the employee file: the relatives, the courses taken and the positions
// held before joining. Each row names its form class, caption, rights, help, data set, columns
// and footer.
struct PaginaGridEmpleado final
{
    const char *clase;
    const char *caption;
    int derecho;
    int ayuda;
    Rds rds;
    std::vector<std::pair<const char *, const char *>> columnas;
    // The column summed in the footer after its text (none: nullptr).
    const char *columnaSuma = nullptr;
    const char *textoSuma = nullptr;
};

// The rows of the relatives, previous courses and previous positions pages.
const std::vector<PaginaGridEmpleado> &paginasGridEmpleado();

// A grid page of the employee file over one history of the active employee in the employee
// records module: the header shows the employee, every connection fetches the history again when
// the employee changed, the footer counts the rows. Add and modify open the row's dialog through
// the module; delete asks, deletes and saves.
class EmpGridPagina final : public BaseGridLectura
{
    Q_OBJECT
public:
    EmpGridPagina(DmRecursos &dm, const PaginaGridEmpleado &pagina, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    VelaClientDataSet &historia() const;
    bool conDialogo() const;
    void enlaza();

    DmRecursos &m_dm;
    const PaginaGridEmpleado &m_pagina;
    bool m_sumatoria = false;
};

} // namespace cardo
