#pragma once

#include "session/widgets/enumerador_red.h"
#include "session/widgets/net_res_a.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <memory>
#include <unordered_map>

class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

// A tree of the machines or the printers of the network, from which the user picks one. Nodes
// are enumerated when first opened; a leaf (a server when browsing servers, a printer share when
// browsing printers) is what can be chosen.
class NetworkBrowser final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 80084;

    // enumerador: not owned; null uses the one installed for the application.
    explicit NetworkBrowser(EnumeradorRed *enumerador = nullptr, QWidget *parent = nullptr);
    ~NetworkBrowser() override;

    // Clear the tree, load the top level of the network and set the caption.
    void setUpForPrinters();
    void setUpForServers();
    bool readPrinters() const { return m_readPrinters; }

    // The selected node's text, or empty.
    QString selectedValue() const;
    // The resource of a node of the tree; null for an item that is not one.
    const NetResA *recurso(const QTreeWidgetItem *item) const;
    QTreeWidget *treeView() const { return m_tree; }

    // Enumerates the node's children (null: the top level) by the browser's rules.
    void cargaNodo(QTreeWidgetItem *item);

private:
    void setUp(bool impresoras, const char *caption);
    void limpia();
    void avisaVacio();
    EnumeradorRed &enumerador() const;

    EnumeradorRed *m_enumerador;
    QTreeWidget *m_tree;
    bool m_readPrinters = false;
    std::unordered_map<const QTreeWidgetItem *, std::unique_ptr<NetResA>> m_recursos;
};

// Installs the network source that the browsers without their own use (not owned; null goes
// back to the local one).
void instalaEnumeradorRed(EnumeradorRed *enumerador);

// Shows the application's network browser (created on first use and kept for the run), set up
// for printers or servers. On OK the chosen node's text (empty when none is selected), else
// `porOmision`.
QString buscaRecursoRed(bool impresoras, const QString &porOmision);
QString buscaImpresoraRed(const QString &porOmision);
QString buscaServidorRed(const QString &porOmision);

} // namespace cardo
