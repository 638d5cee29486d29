#pragma once

#include "process/widgets/base_grid_select.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "foundation/client_data_set.h"
#include "recursos/widgets/wizard_recursos.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;

namespace cardo {

class VelaGrid;

// Titles and formats of the columns of a table (see ColumnaGridWizard) given to the data set's
// fields, every other column of the grid hidden.
void aplicaColumnasImportacion(ClientDataSet &dataSet, VelaGrid &grid,
                               const std::vector<ColumnaGridWizard> &columnas);

// The error list of an import file ("Lista de Errores Detectados"): the rows the server parsed
// with errors, the columns of its table between the line number and the errors.
class ErroresImportacionGridShow final : public BaseGridShow
{
    Q_OBJECT
public:
    explicit ErroresImportacionGridShow(std::vector<ColumnaGridWizard> columnas, QWidget *parent = nullptr);
    // The captions of the columns shown, in order.
    QStringList titulosVisibles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::vector<ColumnaGridWizard> m_columnas;
};

// The hire import's list ("Lista de Empleados"): above, the rows with errors in red, in a box of
// their own over a private copy; below, the good rows, which are what the run sends. Without good
// rows only the error box shows and the list cannot be accepted.
class ListaEmpGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    // nombreNivel: the names of the org levels in use (one column each); empty for none.
    explicit ListaEmpGridSelect(std::vector<QString> nombresNiveles = {}, QWidget *parent = nullptr);
    ~ListaEmpGridSelect() override;

    QGroupBox *cajaErrores() const { return m_cajaErrores; }
    VelaGrid *gridErrores() const { return m_gridErrores; }
    ClientDataSet &errores() { return m_errores; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::vector<QString> m_niveles;
    QGroupBox *m_cajaErrores;
    VelaGrid *m_gridErrores;
    ClientDataSet m_errores;
};

// The codes of a hire file missing from their tables ("Lista de Tablas y Catálogos No
// Existentes"); nothing to take out.
class EmpVerificaTablasGridSelect final : public BasicoGridSelect
{
    Q_OBJECT
public:
    explicit EmpVerificaTablasGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// The review of the business e-mail import ("Importar"): accepting a list in which some employee
// already has a business e-mail asks first, Cancel being the default.
class CorreoEmpresarialGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit CorreoEmpresarialGridSelect(QWidget *parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace cardo
