#pragma once

#include "ui/forms/base_edicion.h"

class QPushButton;
class QTabWidget;

namespace cardo {

class VelaDbGrid;

// The edit dialog of a record that owns a list of detail rows: the edit dialog with two pages,
// "Generales" for the record's own fields and "Tabla" for a grid of the detail rows with buttons to
// add, delete and modify a row. While the detail grid has the focus the shortcuts and the toolbar
// act on the detail rows; otherwise on the record. The detail rows may be changed while the dialog
// is editing or with the modify right; without either the row buttons show the refusal.
class BaseEdicionRenglon : public BaseEdicion
{
    Q_OBJECT
public:
    explicit BaseEdicionRenglon(QWidget *parent = nullptr);
    ~BaseEdicionRenglon() override;

    int primerColumna() const { return m_primerColumna; }
    void setPrimerColumna(int column) { m_primerColumna = column; }

    QTabWidget *pageControl() const { return m_pageControl; }
    // Where the record's own controls go.
    QWidget *datos() const { return m_datos; }
    QWidget *tabla() const { return m_tabla; }
    VelaDbGrid *gridRenglones() const { return m_gridRenglones; }
    DataSource *dsRenglon() const { return m_dsRenglon; }
    QPushButton *bbAgregar() const { return m_agregar; }
    QPushButton *bbBorrar() const { return m_borrar; }
    QPushButton *bbModificar() const { return m_modificar; }

    ClientDataSet *dataSetRenglon() const;
    bool enGridRenglones() const;
    virtual int siguienteColumna() const;
    void seleccionaPrimeraColumna();
    void enfocaBotonSalida();

protected:
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void habilitaControles() override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void showEvent(QShowEvent *event) override;

    // True while editing or with the modify right; otherwise the refusal box and false.
    bool puedeEditarRenglones();

private:
    void bbAgregarClick();
    void bbBorrarClick();
    void bbModificarClick();

    int m_primerColumna = 0;
    QTabWidget *m_pageControl;
    QWidget *m_datos;
    QWidget *m_tabla;
    VelaDbGrid *m_gridRenglones;
    DataSource *m_dsRenglon;
    QPushButton *m_agregar;
    QPushButton *m_borrar;
    QPushButton *m_modificar;
};

} // namespace cardo
