#pragma once

#include "sistema/editor_accesos.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class DmSistema;

// Fills a tree view with the nodes of a rights tree, each item carrying its node's index, and
// draws every node's tick; pintaArbolAccesos draws the ticks again after they change.
void llenaArbolAccesos(QTreeWidget *vista, const ArbolAccesos &arbol);
void pintaArbolAccesos(QTreeWidget *vista, const ArbolAccesos &arbol);

// What the rights editor asks of the program: the company's use of job positions, the search
// dialog over a tree, and the printout's preview and export of the print data set.
struct ServiciosEditAccesos
{
    std::function<bool()> usaPlazas;
    std::function<void(QTreeWidget *arbol, const QString &caption)> buscaEnArbol;
    std::function<void(ClientDataSet &datos, const QString &empresa, const QString &grupo)> preview;
    std::function<void(ClientDataSet &datos, const QString &empresa, const QString &grupo)> exporta;
};

// "Asignación de Derechos de Acceso": the rights of the group in the company current in the groups'
// dialog, as three trees of ticks (screens with the additional-data groups, report classifications,
// dictionary entities) that the administrator ticks, copies from another group, prints and saves.
// Every showing rebuilds the trees and reads the rights again; OK saves and closes, and a save that
// fails keeps the editor open with its ticks, saying which trees were saved.
class SistEditAccesos final : public VelaDlgModal
{
    Q_OBJECT
public:
    SistEditAccesos(DmSistema &sistema, ServiciosEditAccesos servicios, QWidget *parent = nullptr);

    EditorAccesos &editor() { return m_editor; }
    QTreeWidget *arbolBase() const { return m_arbolBase; }
    QTreeWidget *arbolClasifi() const { return m_arbolClasifi; }
    QTreeWidget *arbolEntidades() const { return m_arbolEntidades; }
    QTabWidget *pageControl() const { return m_paginas; }
    QTabWidget *reporteador() const { return m_reporteador; }
    // The tree that the visible tab shows, and its store.
    QTreeWidget *arbolActivo() const;
    ArbolDerechos arbolSeleccionado() const;
    // The node index of an item of a tree.
    static int indiceDe(const QTreeWidgetItem *item);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *creaArbol(QWidget *parent, const char *nombre);
    void pintaTodos();
    ArbolAccesos &modeloDe(QTreeWidget *vista);
    void cambiaNodo();
    void fijaEstado(bool prendido);
    void copiar();
    void imprime(bool exportar);

    DmSistema &m_sistema;
    ServiciosEditAccesos m_servicios;
    EditorAccesos m_editor;
    QLineEdit *m_grupo = nullptr;
    QLineEdit *m_company = nullptr;
    QTabWidget *m_paginas = nullptr;
    QTabWidget *m_reporteador = nullptr;
    QTreeWidget *m_arbolBase = nullptr;
    QTreeWidget *m_arbolClasifi = nullptr;
    QTreeWidget *m_arbolEntidades = nullptr;
};

} // namespace cardo
