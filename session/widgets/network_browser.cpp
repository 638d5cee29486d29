#include "session/widgets/network_browser.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/enumerador_red_local.h"
#include "session/widgets/session_glyphs.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace cardo {

static const char *const kNetBrowserCaptionInicial = "Read Network Resources";
static const char *const kNetBrowserCaptionImpresoras = "Seleccione La Impresora de Red Deseada";
static const char *const kNetBrowserCaptionServidores = "Seleccione El Servidor Deseado";
static const char *const kNetBrowserSinImpresoras = "¡ No Hay Impresoras !";
static const char *const kNetBrowserSinServidores = "¡ No Hay Servidores !";
static const char *const kNetBrowserErrorEnum = "WNETOPEN/WNETENUMTRESOURCE Error ";

static EnumeradorRed *s_netBrowserEnumerador = nullptr;
static QPointer<NetworkBrowser> s_netBrowser;

static EnumeradorRed &netBrowserEnumeradorLocal()
{
    static EnumeradorRedLocal local;
    return local;
}

void instalaEnumeradorRed(EnumeradorRed *enumerador)
{
    s_netBrowserEnumerador = enumerador;
}

NetworkBrowser::NetworkBrowser(EnumeradorRed *enumerador, QWidget *parent)
    : VelaDlgModal(parent)
    , m_enumerador(enumerador)
{
    setObjectName(QStringLiteral("NetworkBrowser"));
    setWindowTitle(QString::fromUtf8(kNetBrowserCaptionInicial));
    setContextoAyuda(this, kHelpContext);

    m_tree = new QTreeWidget(areaCliente());
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setColumnCount(1);
    m_tree->header()->hide();
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(0, Qt::AscendingOrder);
    m_tree->setIconSize(QSize(kImagenListaLado, kImagenListaLado));
    m_tree->setMinimumSize(320, 300);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tree);

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        const NetResA *r = recurso(item);
        if (r != nullptr && r->isLeaf()) {
            ok()->click();
        } else {
            cargaNodo(item);
        }
    });
}

NetworkBrowser::~NetworkBrowser() = default;

EnumeradorRed &NetworkBrowser::enumerador() const
{
    if (m_enumerador != nullptr) {
        return *m_enumerador;
    }
    return s_netBrowserEnumerador != nullptr ? *s_netBrowserEnumerador : netBrowserEnumeradorLocal();
}

void NetworkBrowser::setUpForPrinters()
{
    setUp(true, kNetBrowserCaptionImpresoras);
}

void NetworkBrowser::setUpForServers()
{
    setUp(false, kNetBrowserCaptionServidores);
}

void NetworkBrowser::setUp(bool impresoras, const char *caption)
{
    m_readPrinters = impresoras;
    limpia();
    cargaNodo(nullptr);
    setWindowTitle(QString::fromUtf8(caption));
}

void NetworkBrowser::limpia()
{
    m_tree->clear();
    m_recursos.clear();
}

QString NetworkBrowser::selectedValue() const
{
    const QList<QTreeWidgetItem *> seleccion = m_tree->selectedItems();
    return seleccion.isEmpty() ? QString() : seleccion.front()->text(0);
}

const NetResA *NetworkBrowser::recurso(const QTreeWidgetItem *item) const
{
    const auto it = m_recursos.find(item);
    return it == m_recursos.end() ? nullptr : it->second.get();
}

void NetworkBrowser::avisaVacio()
{
    dialogoInformacion(
        windowTitle(),
        QString::fromUtf8(m_readPrinters ? kNetBrowserSinImpresoras : kNetBrowserSinServidores), 0);
}

void NetworkBrowser::cargaNodo(QTreeWidgetItem *item)
{
    NetResA *padre = nullptr;
    if (item != nullptr) {
        const auto it = m_recursos.find(item);
        if (it == m_recursos.end()) {
            return;
        }
        padre = it->second.get();
        if (padre->loaded()) {
            if (padre->isEmpty()) {
                avisaVacio();
            }
            return;
        }
        if (padre->isLeaf()) {
            return;
        }
    }

    std::vector<NetResA> hijos;
    int codigo = 0;
    {
        const CursorEspera espera;
        codigo = enumerador().enumera(padre, m_readPrinters, hijos);
    }
    if (codigo != 0) {
        if (codigo == recurso_red::kErrorNoMoreItems) {
            avisaVacio();
        } else {
            dialogoError(windowTitle(), QString::fromUtf8(kNetBrowserErrorEnum) + QString::number(codigo), 0);
        }
        return;
    }
    if (hijos.empty()) {
        if (padre != nullptr) {
            padre->setLoaded(true);
            padre->setIsEmpty(true);
        }
        avisaVacio();
        return;
    }

    QTreeWidgetItem *primero = nullptr;
    for (NetResA &hijo : hijos) {
        const int hoja = m_readPrinters ? recurso_red::kDisplayShare : recurso_red::kDisplayServer;
        hijo.setIsLeaf(hijo.displayType() == hoja);
        auto *nodo = item != nullptr ? new QTreeWidgetItem(item) : new QTreeWidgetItem(m_tree);
        nodo->setText(0, hijo.texto());
        nodo->setIcon(0, QIcon(imagenRecursoRed(hijo.imagen())));
        m_recursos.emplace(nodo, std::make_unique<NetResA>(std::move(hijo)));
    }
    if (padre != nullptr) {
        padre->setLoaded(true);
        item->setExpanded(true);
        primero = item->child(0);
    } else {
        primero = m_tree->topLevelItem(0);
    }
    if (primero != nullptr) {
        m_tree->setCurrentItem(primero);
    }
}

QString buscaRecursoRed(bool impresoras, const QString &porOmision)
{
    if (s_netBrowser.isNull()) {
        s_netBrowser = new NetworkBrowser();
        registraFormaDeAplicacion(s_netBrowser.data());
    }
    NetworkBrowser &browser = *s_netBrowser;
    if (impresoras) {
        browser.setUpForPrinters();
    } else {
        browser.setUpForServers();
    }
    if (ejecutaModal(browser) == mrOk) {
        return browser.selectedValue();
    }
    return porOmision;
}

QString buscaImpresoraRed(const QString &porOmision)
{
    return buscaRecursoRed(true, porOmision);
}

QString buscaServidorRed(const QString &porOmision)
{
    return buscaRecursoRed(false, porOmision);
}

} // namespace cardo
