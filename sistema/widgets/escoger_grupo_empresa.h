#pragma once

#include "sistema/dm_base_sistema.h"
#include "ui/core/vela_dlg_modal.h"

class QTreeWidget;

namespace cardo {

// "Escoger Derechos de Acceso a Copiar": the groups whose rights the user may copy to the group
// being edited, each with the companies in which it has rights. OK closes only on a company.
class EscogerGrupoEmpresa final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EscogerGrupoEmpresa(DmBaseSistema &sistema, QWidget *parent = nullptr);

    // Fills the tree with the sources the server allows; false (after saying so) when there are
    // none.
    bool cargar();
    // The tree of a list of sources: a group node each time the group changes, its companies
    // below; the edited group's node (or the first) expanded and selected.
    void llena(GruposEmpresas lista, int iDefault);
    QTreeWidget *arbol() const { return m_arbol; }
    int grupo() const { return m_grupo; }
    const QString &grupoName() const { return m_grupoName; }
    const QString &empresa() const { return m_empresa; }
    const QString &empresaName() const { return m_empresaName; }

    void accept() override;

private:
    DmBaseSistema &m_sistema;
    QTreeWidget *m_arbol;
    GruposEmpresas m_lista;
    int m_grupo = -1;
    QString m_grupoName;
    QString m_empresa;
    QString m_empresaName;
};

// The chooser and the confirmation: true with the chosen group and company when the user chose one
// and confirmed the copy.
bool escogeDerechosACopiar(DmBaseSistema &sistema, int &grupo, QString &empresa);

} // namespace cardo
