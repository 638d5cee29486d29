#pragma once

#include "shell/arbol_usuario_datos.h"
#include "shell/navegacion_catalogo.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QAction;
class QCheckBox;
class QProgressBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

// "Configuración de Árbol": puts together the own navigation tree of the user on which the users'
// list is positioned. The left tree is the whole catalogue, the right one the user's tree, and
// the box below it the default node. Nodes are copied from the left by dragging or "&Agregar a
// Usuario", moved within the own tree by dragging, renamed, deleted, and the tree is exported to
// and imported from files. OK saves the user's settings and rows.
class ArbolConfigura final : public VelaDlgModal
{
    Q_OBJECT
public:
    struct Servicios
    {
        NavegacionContexto contexto;
        // After saving the logged user's tree: the navigation bar is built again.
        std::function<void()> reconstruyeNavBar;
        // The file of an export (guardar) or an import; empty when the user gave up.
        std::function<QString(bool guardar, const QString &propuesto)> escogeArchivo;
    };

    ArbolConfigura(ArbolUsuarioDatos &datos, Servicios servicios, QWidget *parent = nullptr);

    QTreeWidget *arbolSistema() const { return m_arbolSistema; }
    QTreeWidget *arbolUsuario() const { return m_arbolUsuario; }
    QTreeWidget *arbolDefault() const { return m_arbolDefault; }
    QCheckBox *incluirSistema() const { return m_incluirSistema; }
    QAction *accion(const char *nombre) const;
    bool huboCambios() const { return m_huboCambios; }
    int usuario() const { return m_usuario; }
    // The node number of the default box's node; 0 when it is empty.
    int nodoDefaultNumero() const;

    // The editing operations, as the actions, the drops and the popups run them.
    void cargaArbolUsuario(const QString &archivo);
    // Copies the selected node of the source tree, with its branch, into the nearest folder at
    // or above destino (the root when none is given).
    void copiaDeSistema(QTreeWidgetItem *destino);
    // Moves a node of the own tree with its branch: into destino when it is a folder, in front of
    // it otherwise.
    void mueveEnUsuario(QTreeWidgetItem *nodo, QTreeWidgetItem *destino);
    void agregaRama();
    void borraRama();
    void borraTodo();
    void renombrar();
    void marcaNodoDefault();
    void exportar();
    void importar();
    // Writes the own tree into the tree rows.
    void grabaArbol();
    void graba();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape presses "&Salir" only while nothing is changed; with changes it closes nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void creaControles();
    void marcaCambio();
    void actualizaBotones();
    static int nivelDe(const QTreeWidgetItem *item);

    ArbolUsuarioDatos &m_datos;
    Servicios m_servicios;
    int m_usuario = 0;
    bool m_huboCambios = false;
    bool m_cargando = false;
    QTreeWidget *m_arbolSistema = nullptr;
    QTreeWidget *m_arbolUsuario = nullptr;
    QTreeWidget *m_arbolDefault = nullptr;
    QCheckBox *m_incluirSistema = nullptr;
    QProgressBar *m_gauge = nullptr;
    QToolBar *m_barra = nullptr;
};

} // namespace cardo
