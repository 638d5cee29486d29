#pragma once

#include <QPointer>
#include <QToolButton>

namespace cardo {

class VelaSmartLists;

// The moves a button of a two-list chooser runs.
enum class BotonSmartLists { bsSubir, bsBajar, bsEscoger, bsRechazar };

// A 26 by 26 button of a two-list chooser: its glyph and hint follow its kind, a click runs its
// move, and its enabled state follows what the move can do.
class VelaSmartListsButton : public QToolButton
{
    Q_OBJECT
public:
    explicit VelaSmartListsButton(QWidget *parent = nullptr);
    ~VelaSmartListsButton() override;

    BotonSmartLists tipo() const { return m_tipo; }
    void setTipo(BotonSmartLists tipo);
    VelaSmartLists *smartLists() const;
    void setSmartLists(VelaSmartLists *smartLists);
    void desliga();

    // Recomputes the enabled state against its chooser; without one it keeps its state.
    void actualizaEstado();

private:
    BotonSmartLists m_tipo = BotonSmartLists::bsEscoger;
    QPointer<VelaSmartLists> m_smartLists;
};

} // namespace cardo
