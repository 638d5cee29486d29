#pragma once

#include "sistema/widgets/sist_edit_usuarios.h"
#include "ui/forms/base_grid_lectura.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class DmSistema;
class Field;

// What the users screen asks beyond the user dialog's services: the session's active group and
// the system lock of the server.
struct ServiciosUsuarios
{
    ServiciosEditUsuarios edicion;
    std::function<int()> grupoActivo;
    std::function<void(bool bloquear)> grabaBloqueoSistema;
    // The enrolment lists made anew with the user's levels, and their save after an OK.
    std::function<void(int usuario)> preparaNiveles;
    std::function<void(bool deSupervisores, int usuario)> grabaNiveles;
};

// "Usuarios": the users of the session's groups, filtered by name, status and group, with the
// buttons that act on all users or on the whole system. Rows of users inside the system are red.
class SistUsuarios final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 80813;
    static QString clase() { return QStringLiteral("SistUsuarios"); }
    SistUsuarios(DmSistema &dm, ServiciosUsuarios servicios, QWidget *parent = nullptr);

    QLineEdit *busca() const { return m_busca; }
    QPushButton *botonBusca() const { return m_botonBusca; }
    QComboBox *status() const { return m_status; }
    QComboBox *grupos() const { return m_grupos; }
    QPushButton *activaTodos() const { return m_activa; }
    QPushButton *bloqueaTodos() const { return m_bloquea; }
    QPushButton *bloqueoSistema() const { return m_bloqueoSistema; }
    QPushButton *supervisores() const { return m_supervisores; }
    QPushButton *superSupervisores() const { return m_superSupervisores; }
    QPushButton *areas() const { return m_areas; }
    QPushButton *ccosto() const { return m_ccosto; }
    QLabel *estado() const { return m_estado; }

    // The three filters as the screen applies them: each alone, or together.
    bool pasaFiltro(ClientDataSet &ds) const;
    void aplicaFiltro();

    void supervisoresClick(bool deSupervisores);
    void areasClick(bool ccosto);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void antesDesconectar() override;
    void despuesConectar() override;

private:
    void aseguraGrupo();
    void muestraEstado();
    void llenaGrupos();
    bool hayEmpresa() const;

    DmSistema &m_dm;
    ServiciosUsuarios m_servicios;
    QLineEdit *m_busca;
    QPushButton *m_botonBusca;
    QComboBox *m_status;
    QComboBox *m_grupos;
    QPushButton *m_activa;
    QPushButton *m_bloquea;
    QPushButton *m_supervisores;
    QPushButton *m_superSupervisores;
    QPushButton *m_areas;
    QPushButton *m_ccosto;
    QPushButton *m_bloqueoSistema;
    QLabel *m_estado;
    // The filter the screen applies: name (upper case; empty while the search button is up),
    // status (0 active, 1 inactive, other none) and group (0 for all).
    QString m_textoFiltro;
    int m_statusFiltro = 0;
    int m_grupoFiltro = 0;
    // The users' fields that the filter reads, held only while aplicaFiltro filters.
    struct CamposFiltro
    {
        const ClientDataSet *ds = nullptr;
        const Field *nombre = nullptr;
        const Field *activo = nullptr;
        const Field *grupo = nullptr;
    };
    CamposFiltro m_campos;
};

// "Supervisores": the supervisor users, searched by their login name, name or e-mail; they are
// added and changed in the supervisor user's dialog, never deleted here.
class EmpConsultaSupervisores final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 783;
    static constexpr int kAyuda = 33428;
    static QString clase() { return QStringLiteral("EmpConsultaSupervisores"); }
    explicit EmpConsultaSupervisores(DmSistema &dm, QWidget *parent = nullptr);

    QLineEdit *busca() const { return m_busca; }
    QPushButton *botonBusca() const { return m_botonBusca; }
    void aplicaFiltro();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override {}
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;
    void antesDesconectar() override;
    void despuesConectar() override;

private:
    DmSistema &m_dm;
    QLineEdit *m_busca;
    QPushButton *m_botonBusca;
    QString m_texto;
};

// "Grupos de Usuarios": the groups of the session's group, with the door to the group map.
class SistGrupos final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 80812;
    static QString clase() { return QStringLiteral("SistGrupos"); }
    SistGrupos(DmSistema &dm, std::function<int()> grupoActivo, QWidget *parent = nullptr);

    QPushButton *mapa() const { return m_mapa; }
    void mapaClick();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    DmSistema &m_dm;
    std::function<int()> m_grupoActivo;
    QPushButton *m_mapa;
};

// "Mapa de Grupos de Usuarios": the groups as a tree under the session's group, in which a group
// is moved under another by dragging it there; OK sends the moves, Cancel undoes them.
class SistArbolGrupos final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 80819;
    SistArbolGrupos(DmSistema &dm, int grupoActivo, QWidget *parent = nullptr);

    QTreeWidget *arbol() const { return m_arbol; }
    // Builds the tree anew from the groups data set; false (after the warning) for a cycle, with
    // the groups placed so far shown.
    bool construye();
    // Whether the group of the node may be dropped on the target, and the drop itself (false
    // when refused or when the data set refused the change: nothing moves then).
    static bool aceptaSoltar(const QTreeWidgetItem *arrastrado, const QTreeWidgetItem *destino);
    bool suelta(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino);
    // The node of a group; nullptr without one.
    QTreeWidgetItem *nodo(int grupo) const;
    static int llave(const QTreeWidgetItem *item);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // Closing with moves not sent asks first: save (the map closes once nothing is left pending),
    // leave without them, or stay.
    void closeEvent(QCloseEvent *event) override;

private:
    void actualizaBotones();
    void cancelaCambios();
    bool hayCambios() const;

    DmSistema &m_dm;
    int m_grupoActivo;
    QTreeWidget *m_arbol;
};

} // namespace cardo
