#pragma once

#include "recursos/widgets/edit_emp_dlg.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

namespace cardo {

class DmRecursos;
class GrupoOpciones;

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

    GrupoOpciones *tipo() const { return m_tipo; }
    GrupoOpciones *tipoPlaza() const { return m_tipoPlaza; }
    GrupoOpciones *operacion() const { return m_operacion; }
    OperacionKardex operacionElegida() const;
    // The kardex type of the movement chosen.
    QString getTipoMov() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool usaPlazas() const;

    DmRecursos &m_dm;
    GrupoOpciones *m_tipo;
    GrupoOpciones *m_tipoPlaza;
    GrupoOpciones *m_operacion;
};

} // namespace cardo
