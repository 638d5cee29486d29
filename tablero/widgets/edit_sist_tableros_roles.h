#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QStringList>

namespace cardo {

// The caption of the boxes that show a failed save of an assignment.
inline constexpr const char *kTablerosRolesGrabaCaption = "Tableros por roles de usuario";

class DmCliente;
class DmTablerosRoles;
class VelaKeyCombo;
class VelaKeyLookup;

// "Agregar Rol - Tablero": adds one assignment of a board to a role in a company. It opens on the
// company, board and role chosen on the list screen (positions in the lists with the entry of all
// first, 0 being that entry) and stays open when the save fails.
class EditSistTablerosRoles final : public VelaDlgModal
{
    Q_OBJECT
public:
    EditSistTablerosRoles(DmCliente &cliente, DmTablerosRoles &datos, QWidget *parent = nullptr);

    void setIEmpresa(int value) { m_iEmpresa = value; }
    void setITablero(int value) { m_iTablero = value; }
    void setSRol(const QString &value) { m_sRol = value; }

    VelaKeyCombo *empresa() const { return m_empresa; }
    VelaKeyCombo *tablero() const { return m_tablero; }
    VelaKeyLookup *rol() const { return m_rol; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmCliente &m_cliente;
    DmTablerosRoles &m_datos;
    QStringList m_listaEmpresa;
    QStringList m_listaTablero;
    VelaKeyCombo *m_tablero;
    VelaKeyLookup *m_rol;
    VelaKeyCombo *m_empresa;
    int m_iEmpresa = 0;
    int m_iTablero = 0;
    QString m_sRol;
};

} // namespace cardo
