#include "session/widgets/network_browser.h"

#include "foundation/widgets/dialog_script.h"
#include "session/widgets/enumerador_red_local.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// A network in memory: each resource's children by the parent's text ("" for the top level),
// and the answer codes of the nodes whose enumeration fails.
class NetBrowserRedPrueba final : public EnumeradorRed
{
public:
    int enumera(const NetResA *padre, bool impresoras, std::vector<NetResA> &recursos) override
    {
        const QString clave = padre == nullptr ? QString() : padre->texto();
        llamadas.push_back(clave);
        ultimaImpresoras = impresoras;
        if (const auto e = errores.find(clave); e != errores.end()) {
            return e->second;
        }
        const auto it = hijos.find(clave);
        if (it != hijos.end()) {
            for (const NetResA &r : it->second) {
                if (!impresoras || r.resourceType() != recurso_red::kTypeDisk) {
                    recursos.push_back(r);
                }
            }
        }
        return 0;
    }

    static NetResA recurso(const char *remoto, int display, int tipo = recurso_red::kTypeAny,
                           const char *proveedor = "")
    {
        NetResA r;
        r.setRemoteName(QString::fromUtf8(remoto));
        r.setProvider(QString::fromUtf8(proveedor));
        r.setDisplayType(display);
        r.setResourceType(tipo);
        return r;
    }

    std::map<QString, std::vector<NetResA>> hijos;
    std::map<QString, int> errores;
    std::vector<QString> llamadas;
    bool ultimaImpresoras = false;
};

static NetBrowserRedPrueba netBrowserRedEjemplo()
{
    using namespace recurso_red;
    NetBrowserRedPrueba red;
    red.hijos[QString()] = {NetBrowserRedPrueba::recurso("", kDisplayNetwork, kTypeAny, "Red de Oficina")};
    red.hijos[QStringLiteral("Red de Oficina")] = {NetBrowserRedPrueba::recurso("NOMINAS", kDisplayDomain),
                                                   NetBrowserRedPrueba::recurso("ALMACEN", kDisplayDomain)};
    red.hijos[QStringLiteral("NOMINAS")] = {NetBrowserRedPrueba::recurso("\\\\BETA", kDisplayServer),
                                            NetBrowserRedPrueba::recurso("\\\\ALFA", kDisplayServer)};
    red.hijos[QStringLiteral("\\\\ALFA")] = {
        NetBrowserRedPrueba::recurso("\\\\ALFA\\Laser", kDisplayShare, kTypePrint),
        NetBrowserRedPrueba::recurso("\\\\ALFA\\Datos", kDisplayShare, kTypeDisk)};
    return red;
}

static QTreeWidgetItem *netBrowserBusca(QTreeWidget *tree, const char *texto)
{
    const QList<QTreeWidgetItem *> items =
        tree->findItems(QString::fromUtf8(texto), Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.front();
}

static void netBrowserDobleClic(QTreeWidget *tree, QTreeWidgetItem *item)
{
    emit tree->itemDoubleClicked(item, 0);
    sesDlgProcesa();
}

TEST(NetworkBrowser, serversAreLeavesAndContainersLoadOnDoubleClick)
{
    NetBrowserRedPrueba red = netBrowserRedEjemplo();
    NetworkBrowser browser(&red);
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Read Network Resources"));
    EXPECT_EQ(browser.property("helpCtx").toInt(), 80084);
    browser.setUpForServers();
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Seleccione El Servidor Deseado"));
    QTreeWidget *tree = browser.treeView();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // A resource without a remote name shows its provider.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Red de Oficina"));
    EXPECT_EQ(browser.selectedValue(), QStringLiteral("Red de Oficina"));

    netBrowserDobleClic(tree, tree->topLevelItem(0));
    QTreeWidgetItem *red0 = tree->topLevelItem(0);
    EXPECT_TRUE(red0->isExpanded());
    ASSERT_EQ(red0->childCount(), 2);
    // Sorted by text, the first child selected.
    EXPECT_EQ(red0->child(0)->text(0), QStringLiteral("ALMACEN"));
    EXPECT_EQ(browser.selectedValue(), QStringLiteral("ALMACEN"));

    QTreeWidgetItem *nominas = netBrowserBusca(tree, "NOMINAS");
    netBrowserDobleClic(tree, nominas);
    QTreeWidgetItem *alfa = netBrowserBusca(tree, "\\\\ALFA");
    ASSERT_NE(alfa, nullptr);
    EXPECT_TRUE(browser.recurso(alfa)->isLeaf());
    EXPECT_FALSE(browser.recurso(nominas)->isLeaf());
    EXPECT_TRUE(browser.recurso(nominas)->loaded());
    EXPECT_EQ(browser.selectedValue(), QStringLiteral("\\\\ALFA"));

    // A node loaded once is not enumerated again.
    const size_t llamadas = red.llamadas.size();
    netBrowserDobleClic(tree, nominas);
    EXPECT_EQ(red.llamadas.size(), llamadas);
    EXPECT_FALSE(red.ultimaImpresoras);
}

TEST(NetworkBrowser, printersHangBelowTheirServer)
{
    NetBrowserRedPrueba red = netBrowserRedEjemplo();
    NetworkBrowser browser(&red);
    browser.setUpForPrinters();
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Seleccione La Impresora de Red Deseada"));
    QTreeWidget *tree = browser.treeView();
    netBrowserDobleClic(tree, tree->topLevelItem(0));
    netBrowserDobleClic(tree, netBrowserBusca(tree, "NOMINAS"));
    QTreeWidgetItem *alfa = netBrowserBusca(tree, "\\\\ALFA");
    EXPECT_FALSE(browser.recurso(alfa)->isLeaf());
    netBrowserDobleClic(tree, alfa);
    EXPECT_TRUE(red.ultimaImpresoras);
    ASSERT_EQ(alfa->childCount(), 1);
    QTreeWidgetItem *laser = alfa->child(0);
    EXPECT_EQ(laser->text(0), QStringLiteral("\\\\ALFA\\Laser"));
    EXPECT_TRUE(browser.recurso(laser)->isLeaf());
    EXPECT_EQ(browser.recurso(laser)->imagen(), 9);

    // Double-click on a leaf is OK.
    ModalScript script;
    script.answer([&](QDialog &) { netBrowserDobleClic(tree, laser); });
    EXPECT_EQ(ejecutaModal(browser), mrOk);
    EXPECT_EQ(browser.selectedValue(), QStringLiteral("\\\\ALFA\\Laser"));
}

TEST(NetworkBrowser, anEmptyNodeIsToldEveryTimeAndEnumeratedOnce)
{
    NetBrowserRedPrueba red = netBrowserRedEjemplo();
    NetworkBrowser browser(&red);
    browser.setUpForServers();
    QTreeWidget *tree = browser.treeView();
    netBrowserDobleClic(tree, tree->topLevelItem(0));
    QTreeWidgetItem *almacen = netBrowserBusca(tree, "ALMACEN");
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});
    netBrowserDobleClic(tree, almacen);
    netBrowserDobleClic(tree, almacen);
    EXPECT_EQ(std::count(red.llamadas.begin(), red.llamadas.end(), QStringLiteral("ALMACEN")), 1);
    EXPECT_TRUE(browser.recurso(almacen)->isEmpty());
    ASSERT_EQ(cajas.shown().size(), 2u);
    for (const ShownDialog &caja : cajas.shown()) {
        EXPECT_EQ(caja.tipo, MsgDlgType::mtInformation);
        EXPECT_EQ(caja.titulo, QStringLiteral("Seleccione El Servidor Deseado"));
        EXPECT_EQ(caja.mensaje, QString::fromUtf8("¡ No Hay Servidores !"));
    }
}

TEST(NetworkBrowser, enumerationErrorsAreToldAndTheTreeKept)
{
    const struct
    {
        int codigo;
        MsgDlgType tipo;
        const char *mensaje;
    } casos[] = {
        {53, MsgDlgType::mtError, "WNETOPEN/WNETENUMTRESOURCE Error 53"},
        {recurso_red::kErrorNoMoreItems, MsgDlgType::mtInformation, "¡ No Hay Impresoras !"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        NetBrowserRedPrueba red = netBrowserRedEjemplo();
        red.errores[QStringLiteral("NOMINAS")] = c.codigo;
        NetworkBrowser browser(&red);
        browser.setUpForPrinters();
        QTreeWidget *tree = browser.treeView();
        netBrowserDobleClic(tree, tree->topLevelItem(0));
        DialogScript cajas;
        cajas.answer(mrOk);
        QTreeWidgetItem *nominas = netBrowserBusca(tree, "NOMINAS");
        netBrowserDobleClic(tree, nominas);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].tipo, c.tipo);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Seleccione La Impresora de Red Deseada"));
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        EXPECT_FALSE(browser.recurso(nominas)->loaded());
    }
}

TEST(NetworkBrowser, chosenTextOrTheDefault)
{
    NetBrowserRedPrueba red = netBrowserRedEjemplo();
    const SesDlgRedInstalada instalada(&red);
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgHijo<QTreeWidget>(form, "TreeView")->clearSelection();
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    script.answer([](QDialog &form) { sesDlgHijo<QPushButton>(form, "Cancelar")->click(); });
    script.answer([](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Seleccione La Impresora de Red Deseada"));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    EXPECT_EQ(buscaServidorRed(QStringLiteral("ANTES")), QString());
    EXPECT_EQ(buscaServidorRed(QStringLiteral("ANTES")), QStringLiteral("ANTES"));
    EXPECT_EQ(buscaImpresoraRed(QStringLiteral("ANTES")), QStringLiteral("Red de Oficina"));
}

TEST(NetResA, imageFollowsTheResourceKind)
{
    using namespace recurso_red;
    const struct
    {
        int tipo;
        int display;
        int imagen;
    } casos[] = {
        {kTypePrint, kDisplayServer, 9},     {kTypeAny, kDisplayGeneric, 5},
        {kTypeAny, kDisplayNdsContainer, 5}, {kTypeAny, kDisplayDomain, 8},
        {kTypeAny, kDisplayGroup, 8},        {kTypeAny, kDisplayServer, 6},
        {kTypeDisk, kDisplayShare, 4},       {kTypeAny, kDisplayFile, 4},
        {kTypeAny, kDisplayDirectory, 4},    {kTypeAny, kDisplayNetwork, 7},
        {kTypeAny, kDisplayRoot, 3},         {kTypeAny, kDisplayTree, 3},
        {kTypeAny, kDisplayShareAdmin, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.display);
        NetResA r;
        r.setResourceType(c.tipo);
        r.setDisplayType(c.display);
        EXPECT_EQ(r.imagen(), c.imagen);
    }
}

TEST(EnumeradorRedLocal, readsTheHostsAndThePrintQueues)
{
    cardo::testing::TempDir dir;
    dir.writeFile(QStringLiteral("hosts"), "127.0.0.1\tlocalhost\n"
                                           "127.0.1.1\testa\n"
                                           "::1 localhost ip6-localhost ip6-loopback\n"
                                           "ff02::1 ip6-allnodes\n"
                                           "# servidores\n"
                                           "192.168.1.10  nomina nomina.empresa.mx   # el de nómina\n"
                                           "192.168.1.11  NOMINA almacen\n"
                                           "\n"
                                           "solo-una-palabra\n");
    dir.writeFile(QStringLiteral("printcap"), "# This file was automatically generated\n"
                                              "Laser|HP Laser del piso 2:rm=esta:rp=Laser:\n"
                                              "Recibos:rm=esta:rp=Recibos:\n"
                                              "\t:continuacion:\n");
    EXPECT_EQ(EnumeradorRedLocal::hostsDeTexto(QString::fromUtf8(dir.readFile(QStringLiteral("hosts")))),
              (QStringList{QStringLiteral("nomina"), QStringLiteral("nomina.empresa.mx"),
                           QStringLiteral("almacen")}));

    EnumeradorRedLocal::Archivos archivos;
    archivos.hosts = dir.filePath(QStringLiteral("hosts"));
    archivos.printcap = {dir.filePath(QStringLiteral("no-existe")), dir.filePath(QStringLiteral("printcap"))};
    archivos.computadora = QStringLiteral("ESTA");
    EnumeradorRedLocal local(archivos);

    std::vector<NetResA> servidores;
    ASSERT_EQ(local.enumera(nullptr, false, servidores), 0);
    QStringList nombres;
    for (const NetResA &r : servidores) {
        EXPECT_EQ(r.displayType(), recurso_red::kDisplayServer);
        nombres.append(r.remoteName());
    }
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("ESTA"), QStringLiteral("nomina"),
                                    QStringLiteral("nomina.empresa.mx"), QStringLiteral("almacen")}));

    std::vector<NetResA> arriba;
    ASSERT_EQ(local.enumera(nullptr, true, arriba), 0);
    ASSERT_EQ(arriba.size(), 1u);
    std::vector<NetResA> colas;
    ASSERT_EQ(local.enumera(&arriba[0], true, colas), 0);
    ASSERT_EQ(colas.size(), 2u);
    EXPECT_EQ(colas[0].remoteName(), QStringLiteral("Laser"));
    EXPECT_EQ(colas[1].remoteName(), QStringLiteral("Recibos"));
    EXPECT_EQ(colas[0].resourceType(), recurso_red::kTypePrint);
    EXPECT_EQ(colas[0].displayType(), recurso_red::kDisplayShare);

    std::vector<NetResA> nada;
    EXPECT_EQ(local.enumera(&servidores[1], true, nada), recurso_red::kErrorNoMoreItems);

    // Through the browser: this computer, then its queues as leaves.
    NetworkBrowser browser(&local);
    browser.setUpForPrinters();
    QTreeWidget *tree = browser.treeView();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    netBrowserDobleClic(tree, tree->topLevelItem(0));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(browser.recurso(tree->topLevelItem(0)->child(0))->isLeaf());
}

} // namespace cardo
