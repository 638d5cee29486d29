#pragma once

#include "ui/forms/base_grid_lectura.h"

class QPushButton;

namespace cardo {

class DmNomina;
class VelaClientDataSet;
struct PantallaExcepcionesPeriodo;

// The query screens of the active period's exceptions, one row of a table each: "Excepciones de
// Días/Horas" (NomExcepciones), "Excepciones de Montos" (NomExcepMontos) and "Excepciones
// Globales" (NomExcepGlobales). Adding and modifying go through the period grid ("Modificar
// Todos" opens it on every row) or, for the global ones, through their dialog; every change is
// refused for a posted period (the global ones for a partly posted one too) and, on a row, for an
// employee whose own payroll is posted.
class NomExcepcionesPeriodo final : public BaseGridLectura
{
    Q_OBJECT
public:
    // clase: one of the three screen classes.
    NomExcepcionesPeriodo(const QString &clase, DmNomina &dm, QWidget *parent = nullptr);
    static QStringList clases();
    QPushButton *modificarTodos() const { return m_modificarTodos; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    bool puedeCapturar(const QString &operacion, QString &mensaje) const;
    void modificaTodos();
    VelaClientDataSet &dataSet() const;

    const PantallaExcepcionesPeriodo &m_pantalla;
    DmNomina &m_dm;
    QPushButton *m_modificarTodos = nullptr;
};

} // namespace cardo
