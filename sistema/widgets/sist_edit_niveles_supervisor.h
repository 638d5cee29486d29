#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cardo {

class ClientDataSet;

// "Asignar área": the elements of the supervisors' level that a user supervises (or whose
// supervisors he supervises), ticked in the column "Asignada" of the enrolment list. An element
// that another supervisor has is shown greyed and cannot be ticked. OK keeps the ticks in the
// list for the caller to save with the user.
class SistEditNivelesSupervisor final : public VelaDlgModal
{
    Q_OBJECT
public:
    struct Servicios
    {
        // OK: the list's ticks are to be saved with the user (the user's row goes into edit).
        std::function<void()> aceptado;
        // Cancel: the list is built again for the user.
        std::function<void()> cancelado;
        // " Agregar &Registro" (only in the levels dialog): enabled while this answers yes; the
        // user added as a new element of the level, refusing with a message.
        std::function<bool()> puedeAgregarRegistro;
        std::function<void()> agregaRegistro;
    };

    // deSupervisores: the list of the supervisors the user supervises, without the add button.
    SistEditNivelesSupervisor(ClientDataSet &lista, bool deSupervisores, Servicios servicios,
                              QWidget *parent = nullptr);

    QTableWidget *tabla() const { return m_tabla; }
    QLineEdit *busca() const { return m_busca; }
    QCheckBox *soloActivos() const { return m_soloActivos; }
    QPushButton *agregaRegistro() const { return m_agrega; }
    // The codes of the rows shown, and of those ticked.
    QStringList visibles() const;
    QStringList asignados() const;
    // Ticks or clears a row's element; false when the element may not be changed.
    bool marca(int renglon, bool asignada);
    void aplicaFiltro();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llena();

    ClientDataSet &m_lista;
    bool m_deSupervisores;
    Servicios m_servicios;
    QTableWidget *m_tabla;
    QLineEdit *m_busca;
    QCheckBox *m_soloActivos;
    QPushButton *m_agrega;
    bool m_llenando = false;
};

} // namespace cardo
