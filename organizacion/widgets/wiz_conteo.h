#pragma once

#include "process/widgets/cx_base_wizard.h"

#include <array>

class QLabel;
class QListWidget;
class QGroupBox;

namespace cardo {

class DmConteo;
class VelaKeyLookup;

// "Agregar Presupuestos": adds budget rows under the node selected in the budget editor. The codes
// of the node's ancestors are fixed, the codes of the other upper criteria are chosen, and one
// budget row is appended for each ticked code of the last criterion. Nothing is sent: the rows go
// with the editor's OK. The editor sets the level to add (nivelActual); a level that has nothing
// left to add is refused with its message and the wizard is not shown.
class WizConteo final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50551;

    explicit WizConteo(DmConteo &dm, QWidget *parent = nullptr);

    int nivelActual() const { return m_nivel; }
    // The level being added (the selected node's level + 1); 0 when refused.
    void setNivelActual(int nivel);
    QString llave(int i) const;
    VelaKeyLookup *lookup(int i) const { return m_lookups[std::size_t(i)]; }
    QListWidget *presupuesto() const { return m_presupuesto; }

protected:
    void showEvent(QShowEvent *event) override;
    bool ejecutarWizard() override;

private:
    void marcaTodos(bool marca);
    bool llenaDetalle();

    DmConteo &m_dm;
    int m_nivel = 0;
    std::array<QLabel *, 4> m_etiquetas{};
    std::array<VelaKeyLookup *, 4> m_lookups{};
    QGroupBox *m_grupo;
    QListWidget *m_presupuesto;
};

} // namespace cardo
