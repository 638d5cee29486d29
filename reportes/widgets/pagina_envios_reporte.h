#pragma once

#include "reportes/widgets/base_reportes.h"

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class DmSistema;

// The scheduled sendings of the report in the editor's page "Suscripciones": the tree of the
// sendings with their roles and users, and the buttons that add a sending through the subscription
// wizard, change its calendar, assign roles and users (their dialogs, through the system module's
// editors) and remove a sending (only without members) or an assignment. A report being inserted
// shows nothing and allows nothing.
class PaginaEnviosReporte final : public QWidget, public PaginaEditorExterna
{
    Q_OBJECT
public:
    explicit PaginaEnviosReporte(DmSistema &dm, QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void muestraReporte(int reporte, const QString &nombre, bool nuevo) override;

    QTreeWidget *arbol() const { return m_arbol; }
    QPushButton *agregar() const { return m_agregar; }
    QPushButton *editar() const { return m_editar; }
    QPushButton *roles() const { return m_roles; }
    QPushButton *usuarios() const { return m_usuarios; }
    QPushButton *eliminar() const { return m_eliminar; }
    QPushButton *expandir() const { return m_expandir; }
    QPushButton *compactar() const { return m_compactar; }
    void refresca();

private:
    // Locates the row of the node's ORDEN (a folder takes its sending's); false when none.
    bool localiza(QTreeWidgetItem *nodo);
    void agregarClick();
    void editarClick();
    void miembrosClick(bool deUsuarios);
    void eliminarClick();
    void actualizaBotones();
    void abre(const QString &clase);

    DmSistema &m_dm;
    bool m_nuevo = true;
    QTreeWidget *m_arbol;
    QPushButton *m_agregar;
    QPushButton *m_editar;
    QPushButton *m_roles;
    QPushButton *m_usuarios;
    QPushButton *m_eliminar;
    QPushButton *m_expandir;
    QPushButton *m_compactar;
};

} // namespace cardo
