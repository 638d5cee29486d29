#pragma once

#include "ui/core/vela_dlg_modal.h"

class QPushButton;

namespace cardo {

class DmRecursos;
class VelaGrid;

// "Evaluación múltiple": one competence evaluation per selected incomplete cell of the skills
// matrix (cdsEvaluacionSel), each at the level its group requires unless the user changes it;
// OK records them all in one save of the evaluations.
class EvaluacionMultiple final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EvaluacionMultiple(DmRecursos &dm, QWidget *parent = nullptr);
    ~EvaluacionMultiple() override;

    VelaGrid *grid() const { return m_grid; }
    QPushButton *cambiarNivel() const { return m_cambiarNivel; }
    // The level search of the current row's competence; the chosen level goes into the row.
    void cambiaNivel();
    void accept() override;

    // Makes the evaluation rows' fields (empty) when they are not there, and empties them.
    static void preparaRenglones(DmRecursos &dm);

protected:
    // The columns fit the rows of this use.
    void showEvent(QShowEvent *event) override;

private:
    DmRecursos &m_dm;
    VelaGrid *m_grid;
    QPushButton *m_cambiarNivel;
};

} // namespace cardo
