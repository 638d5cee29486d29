#pragma once

#include "sistema/dm_sistema.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cardo {

// A check list of the current user's areas, cost centres or roles: tick all, clear all, find next,
// and OK saving the ticks through the system module. Opened for the current row of the users.
class SistEditListaUsuario final : public VelaDlgModal
{
    Q_OBJECT
public:
    enum class Tipo { Areas, CCosto, Roles };
    // What the list needs beyond the system module: the labour areas' name, the cost-allocation
    // level (its rows and its name) and whether the roles may be changed.
    struct Servicios
    {
        std::function<QString()> nombreAreas;
        std::function<ClientDataSet *()> nivelCosteo;
        std::function<QString()> nombreCosteo;
        std::function<bool()> modificaRoles;
    };

    SistEditListaUsuario(DmSistema &dm, Tipo tipo, Servicios servicios, QWidget *parent = nullptr);
    ~SistEditListaUsuario() override;

    QListWidget *lista() const { return m_lista; }
    QLineEdit *busca() const { return m_busca; }
    QPushButton *prenderTodos() const { return m_prender; }
    QPushButton *apagarTodos() const { return m_apagar; }
    QCheckBox *soloActivos() const { return m_soloActivos; }
    // The codes ticked now.
    QStringList marcados() const;

    void buscaSiguiente();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void carga();
    void cambio();
    QString nombreElemento() const;

    DmSistema &m_dm;
    Tipo m_tipo;
    Servicios m_servicios;
    DmSistema::ListaSeleccion m_elementos;
    QListWidget *m_lista;
    QLineEdit *m_busca;
    QPushButton *m_buscar;
    QPushButton *m_prender;
    QPushButton *m_apagar;
    QCheckBox *m_soloActivos;
    QString m_ultimoTexto;
    int m_posUltimo = -1;
    bool m_cargando = false;
    // The work data set's rows that the loaders reuse, given back at close.
    QByteArray m_copiaUserSuper;
    bool m_hayCopia = false;
};

} // namespace cardo
