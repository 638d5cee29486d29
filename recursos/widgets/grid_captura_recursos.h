#pragma once

#include "foundation/date_time.h"
#include "ui/forms/base_grid_edicion.h"

#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;

namespace cardo {

class DmRecursos;
class VelaKeyLookup;
class EditorFlotante;
class Field;
class VelaClientDataSet;
class VelaLookupDataSet;

// What the capture grids of the employee records share: the columns of their data set under their
// titles (the rest hidden), the employee search (Ctrl+F on "CB_CODIGO"), the editors that float over
// the date and list columns, and the save of the module (rows the server refuses stay in the grid,
// pending, with their message).
class GridCapturaRecursos : public BaseGridEdicion
{
    Q_OBJECT
public:
    using Columna = std::pair<const char *, const char *>;

    GridCapturaRecursos(DmRecursos &dm, const char *nombre, const char *caption, int ayuda, int derecho,
                        QWidget *parent = nullptr);

    DmRecursos &dm() const { return m_dm; }
    const std::vector<EditorFlotante *> &flotantes() const { return m_flotantes; }
    void buscar() override;

protected:
    // Binds the grid to the data set, showing the columns (read-only ones marked so).
    void enlaza(VelaClientDataSet &ds, std::initializer_list<Columna> columnas,
                std::initializer_list<const char *> soloLectura = {});
    // A date editor floating over the field's column.
    void flotaFecha(const char *campo);
    // A list floating over the field's column.
    void flotaLista(const char *campo, int listaFija, int renglones);
    // The field of the grid's current column; nullptr when none.
    Field *campoActual() const;
    // The panel above the grid, for the grid's own controls.
    QWidget *panelSuperior();
    // A captioned control in the row of the panel above the grid.
    void agregaSuperior(const char *etiqueta, QWidget *control, QLabel **label = nullptr);
    // The session's employee lookup (connected), or nullptr.
    VelaLookupDataSet *lookupEmpleados() const;
    // The lookup shows the active employee, number and name.
    void muestraEmpleadoActivo(VelaKeyLookup &lookup) const;
    // The session user and default date.
    int usuario() const;
    DateTime fechaDefault() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A character typed on a column; true when the grid took it (the base: never).
    virtual bool filtraCaracter(const Field &campo, QChar caracter) const;
    // The columns whose lower-case ASCII letters are entered in upper case (the base: none).
    virtual bool enMayusculas(const Field &campo) const;
    // The search of a lookup table for the current column: the chosen code different from the
    // cell's is written (the row put in edit). False when the table is missing.
    bool buscaEnTabla(VelaLookupDataSet *tabla, const QString &filtro = QString());

private:
    void anchosColumnas();

    DmRecursos &m_dm;
    std::vector<EditorFlotante *> m_flotantes;
    QWidget *m_panel = nullptr;
};

} // namespace cardo
