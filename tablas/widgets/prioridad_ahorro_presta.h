#pragma once

#include "server_api/tablas/tablas_numeros.h"
#include "ui/core/vela_dlg_modal.h"

class QListWidget;
class QToolButton;

namespace cardo {

class DmTablas;

// "Prioridad de Ahorros y Préstamos": every savings and loan type in the order payroll deducts
// them, the first deducted first; Subir and Bajar move the selected type while the user may
// modify both the savings and the loan types. OK writes the order; Cancelar (or Salir) leaves
// without writing. Every show fetches the stored order again.
class PrioridadAhorroPresta final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit PrioridadAhorroPresta(DmTablas &dm, QWidget *parent = nullptr);

    QListWidget *lista() const { return m_lista; }
    QToolButton *subir() const { return m_subir; }
    QToolButton *bajar() const { return m_bajar; }
    bool editando() const { return m_editando; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llenaLista();
    void habilitaBotones();
    void setEditando(bool on);
    void mueve(int paso);

    DmTablas &m_dm;
    QListWidget *m_lista;
    QToolButton *m_subir;
    QToolButton *m_bajar;
    bool m_tieneDerechos = false;
    bool m_editando = false;
};

} // namespace cardo
