#pragma once

#include "ui/forms/base_edicion.h"

class QLabel;

namespace cardo {

class CheckTabla;
class DmRecursos;
class VelaDBEdit;
class VelaDBFecha;
class VelaDBKeyLookup;

// The edit dialog of one row of the tools history ("Entrega de Herramienta"): the delivery date,
// the tool, reference, size and comment, and the return (whether it came back, when and why).
// The return date and reason are enabled only while "Regresó" is checked; checking it while
// editing proposes the session's default date and the first return reason.
class EditHisTools final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10138;
    static constexpr int kDerecho = 287;

    explicit EditHisTools(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBFecha *fechaIni() const { return m_fechaIni; }
    VelaDBKeyLookup *herramienta() const { return m_herramienta; }
    VelaDBEdit *referencia() const { return m_referencia; }
    VelaDBKeyLookup *talla() const { return m_talla; }
    VelaDBEdit *comenta() const { return m_comenta; }
    CheckTabla *regreso() const { return m_regreso; }
    VelaDBFecha *fechaFin() const { return m_fechaFin; }
    VelaDBKeyLookup *motivo() const { return m_motivo; }

protected:
    void conectaDatos() override;

private:
    void habilitaDevolucion();
    void regresoClick();

    DmRecursos &m_dm;
    VelaDBFecha *m_fechaIni;
    VelaDBKeyLookup *m_herramienta;
    VelaDBEdit *m_referencia;
    VelaDBKeyLookup *m_talla;
    VelaDBEdit *m_comenta;
    CheckTabla *m_regreso;
    QLabel *m_fechaFinLabel;
    VelaDBFecha *m_fechaFin;
    QLabel *m_motivoLabel;
    VelaDBKeyLookup *m_motivo;
};

// Makes the tools history's modify open the dialog above (one kept for the module's life).
void instalaEdicionRecursos(DmRecursos &dm);
// Frees the dialog that the module opened (before the module goes).
void liberaEdicionRecursos();

} // namespace cardo
