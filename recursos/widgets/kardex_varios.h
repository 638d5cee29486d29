#pragma once

#include "ui/forms/base_edicion.h"

#include <QString>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

class DmRecursos;
class Field;
class VelaEdit;
class VelaFecha;
class VelaKeyLookup;
class VelaDBKeyLookup;
class VelaDBFecha;

// "Cambios Múltiples": several employment data of the employee changed at once on the employee
// record itself (position, classification, shift, contract and its expiry, the organisation
// levels), with the date, description and notes of the movement that the server records with them
// (MULTIP). It stays open after each save and moves from employee to employee through its employee
// lookup; typing another employee while the current one holds unsaved changes asks first (save,
// leave them or stay), so that no change is dropped or lands on the wrong employee. A change of
// classification or tabulator flag of an employee paid by tabulator asks whether to take the
// tabulator's salary.
class KardexVarios final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11516;
    static constexpr int kNiveles = 9;

    explicit KardexVarios(DmRecursos &dm, QWidget *parent = nullptr);

    VelaKeyLookup *empleado() const { return m_empleado; }
    VelaFecha *fecha() const { return m_fecha; }
    VelaEdit *descripcion() const { return m_descripcion; }
    QPlainTextEdit *observaciones() const { return m_observaciones; }
    QTabWidget *paginas() const { return m_paginas; }
    VelaDBKeyLookup *puesto() const { return m_puesto; }
    VelaDBKeyLookup *clasificacion() const { return m_clasifi; }
    // Makes the employee typed the active one (after asking about unsaved changes).
    void cambiaEmpleado();

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    VelaClientDataSet *registro() const;
    QString texto(const char *campo) const;
    VelaLookupDataSet *lookup(const char *nombre) const;
    void recuerdaOriginales();
    void muestraEmpleado();
    void acomodaNiveles();
    void datoCambio(const Field *campo);
    bool puestoValido(const QString &puesto) const;

    DmRecursos &m_dm;
    VelaKeyLookup *m_empleado;
    VelaFecha *m_fecha;
    VelaEdit *m_descripcion;
    QPlainTextEdit *m_observaciones;
    QTabWidget *m_paginas;
    QWidget *m_cambios;
    QWidget *m_area;
    VelaDBKeyLookup *m_puesto;
    VelaDBKeyLookup *m_clasifi;
    VelaDBKeyLookup *m_turno;
    VelaDBKeyLookup *m_contrato;
    VelaDBFecha *m_vencimiento;
    QPushButton *m_calendario;
    std::array<VelaDBKeyLookup *, kNiveles> m_niveles{};
    std::array<QLabel *, kNiveles> m_etiquetas{};
    QString m_oldPuesto;
    QString m_oldClasif;
    QString m_oldTabula;
    QString m_puestoActual;
    bool m_cambiandoEmpleado = false;
};

} // namespace cardo
