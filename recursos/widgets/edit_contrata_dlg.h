#pragma once

#include "recursos/widgets/edit_emp_dlg.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

namespace cardo {

class DmRecursos;
class GrupoRadios;

// "Modificación de Contratación": which kind of contract movement (hire and employer
// registration, contract, position or classification, shift or plaza, payroll type) and whether
// to correct the last one or to record a new one. Every showing starts on "Corregir Error de
// Captura"; with plazas in use the plaza list of movements shows instead of the shift one.
class EditContrataDlg final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11121;

    explicit EditContrataDlg(DmRecursos &dm, QWidget *parent = nullptr);

    GrupoRadios *tipo() const { return m_tipo; }
    GrupoRadios *tipoPlaza() const { return m_tipoPlaza; }
    GrupoRadios *operacion() const { return m_operacion; }
    OperacionKardex operacionElegida() const;
    // The kardex type of the movement chosen.
    QString getTipoMov() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool usaPlazas() const;

    DmRecursos &m_dm;
    GrupoRadios *m_tipo;
    GrupoRadios *m_tipoPlaza;
    GrupoRadios *m_operacion;
};

} // namespace cardo
