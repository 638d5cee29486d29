#pragma once

#include "ui/forms/base_grid_edicion.h"

#include <span>

class QComboBox;

namespace cardo {

class DmNomina;
class EditorFlotante;

// One hot letter of the day and hour kinds: the letter, the kind ("D" days, "H" hours), the
// motive and its text, in the order of the type chooser's list.
struct LetraExcepcion final
{
    char letra = ' ';
    const char *tipo = "H";
    int motivo = 0;
    const char *texto = "";
};
// The 22 kinds in the chooser's order; nullptr for a key that is no hot letter (either case).
const LetraExcepcion *letraExcepcion(QChar letra);
std::span<const LetraExcepcion> letrasExcepcion();

// "Excepciones de Días y Horas": the day and hour exceptions of every employee of the active
// period, typed row by row. In "Tipo" a hot letter sets the row's kind and motive and moves on to
// "Fecha", where a date editor lies over the cell and takes what is typed; Enter goes from "Fecha"
// to "Horas" on an hour row and from "Días" to the next row on a day row. "Si ya Existe:" tells the server
// what to do with a row already stored; a reported one is resolved row by row. A row the server refuses stays
// with its text in the "Error" column.
class GridDiasHoras final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridDiasHoras(DmNomina &dm, QWidget *parent = nullptr);
    QComboBox *operacion() const { return m_operacion; }
    EditorFlotante *editorFecha() const { return m_fecha; }
    int siguienteColumna() const override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    // Ctrl+F: the employee search on "Número", the type chooser on "Tipo".
    void buscar() override;

private:
    QString campoActual() const;
    void vaAColumna(const char *campo);

    DmNomina &m_dm;
    QComboBox *m_operacion;
    EditorFlotante *m_fecha;
};

// Shared by the period grids: the visible fields and their titles, in order, on the data set; the
// "Error" column shows only after a save left some row refused.
void columnasGridPeriodo(BaseGridEdicion &grid, ClientDataSet &ds,
                         std::initializer_list<std::pair<const char *, const char *>> columnas);
void muestraColumnaError(BaseGridEdicion &grid, bool hayErrores);
// The row above a period grid with the label and the combo of what to do with a row already
// stored (the four answers in the order of OperacionConflicto), on the current answer.
QComboBox *creaOperacionGrid(BaseGridEdicion &grid, const char *etiqueta, const char *const (&textos)[4],
                             const char *nombre, int actual);
// The field of the period grid's current column (nullptr while its data set is closed).
Field *campoGridPeriodo(const BaseGridEdicion &grid);
// Puts the grid's row in edit (when it is not) and gives the field a key that a search chose.
void asignaBusquedaGrid(BaseGridEdicion &grid, Field &campo, int llave);
// Ctrl+F on the employee number: the search of the session's employees; false for another field
// or when the search is cancelled.
bool buscaEmpleadoGrid(DmNomina &dm, BaseGridEdicion &grid, Field &campo);

} // namespace cardo
