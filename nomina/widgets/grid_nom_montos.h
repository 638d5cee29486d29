#pragma once

#include "ui/forms/base_grid_edicion.h"

class QComboBox;

namespace cardo {

class DmNomina;

// "Excepciones de Montos": the amount exceptions of every employee of the active period, typed
// row by row; a new row carries the last concept and amount over. "Si ya existen :" tells the
// server what to do with an amount already stored; a reported one is resolved row by row. A row
// the server refuses stays with its text in the "Error" column.
class GridNomMontos final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridNomMontos(DmNomina &dm, QWidget *parent = nullptr);
    QComboBox *operacion() const { return m_operacion; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    // Ctrl+F: the employee search on "Número", the concept search on "#".
    void buscar() override;

private:
    DmNomina &m_dm;
    QComboBox *m_operacion;
};

} // namespace cardo
