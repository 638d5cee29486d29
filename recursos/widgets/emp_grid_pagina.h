#pragma once

#include "server_api/recursos/recursos_numeros.h"
#include "ui/forms/base_grid_lectura.h"

#include <QString>

#include <functional>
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
    // The footer counts the rows under the first column.
    bool cuentaRegistros = true;
    // The columns the user may group by (grouping is off without any).
    std::vector<const char *> agrupables{};
    // The entity of the record's form report (0: the screen prints no form).
    int entidadForma = 0;
    // Adding is always refused with this text (nullptr: allowed).
    const char *sinAgregar = nullptr;
    // Adding, modifying and deleting are all refused with this text (a read-only screen).
    const char *soloLectura = nullptr;
    // The lookups of the tables or catalogs module connected before the history, and whether the
    // users' names are.
    std::vector<const char *> lookups{};
    bool usuarios = false;
    // The data set's own add and modify open its dialog (not the personal-records hook).
    bool dialogoDelDataSet = false;
    // Add and modify end with a best fit.
    bool ajustaAlEditar = false;
    // Runs before the history connects (an order, a stale mark).
    std::function<void(DmRecursos &)> antesDeConectar{};
    // Whether the record's dialog is there (unset: it is); without it add and modify say that the
    // option is not built.
    std::function<bool(DmRecursos &)> hayDialogo{};
    // The screen opens the current row's document ("Ver Documento").
    bool verDocumento = false;
};

// The columns of the accumulated amounts: the concept, the year and its thirteen months.
std::vector<std::pair<const char *, const char *>> columnasAcumulados();

// The rows of the relatives, previous courses and previous positions pages, and of the history
// screens of disabilities, leaves, savings, loans, accumulated amounts, payrolls, alimony, the
// employee file documents, medical insurance, competencies and their evaluations.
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
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void imprimirForma() override;
    void verDocumento();

    DmRecursos &m_dm;
    const PaginaGridEmpleado &m_pagina;
    bool m_sumatoria = false;
    QAction *m_verDocumento = nullptr;
};

} // namespace cardo
