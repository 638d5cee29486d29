#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

#include <vector>

class QFormLayout;

namespace cardo {

class DmAsistencia;
class VelaDBKeyLookup;
class VelaFecha;

// "Clasificaciones Temporales": every employee's temporary classification on the attendance date,
// with a column per organisation level in use. Its date field changes the session's attendance
// date. No card gate applies here.
class ClasifTemporal final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20224;
    explicit ClasifTemporal(DmAsistencia &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("ClasifTemporal"); }
    VelaFecha *fecha() const { return m_fecha; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void muestraFecha();

    DmAsistencia &m_dm;
    VelaFecha *m_fecha;
};

// The dialog of one temporary classification: the employee (typed only on a new row), the levels
// in use, the shift, the classification and the position. Each field shows only with its bit of
// the field rights entry, and the dialog's height follows the level rows left.
class EditClasifTemporal final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditClasifTemporal(DmAsistencia &dm, QWidget *parent = nullptr);
    // The fields whose rows are shown, top to bottom.
    QStringList camposVisibles() const;
    QWidget *empleado() const { return m_empleado; }

protected:
    void conectaDatos() override;
    void habilitaControles() override;

private:
    DmAsistencia &m_dm;
    QFormLayout *m_forma;
    QWidget *m_empleado;
    std::vector<QWidget *> m_controles;
};

} // namespace cardo
