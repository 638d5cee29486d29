#include "sistema/widgets/escoger_grupo_empresa.h"

#include "foundation/widgets/vela_dialogo.h"
#include "sistema/widgets/imagenes_accesos.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/core/sonido.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace cardo {

namespace {

const char *const kEscogerCaption = "Escoger Derechos de Acceso a Copiar";
constexpr int kEscogerEntrada = Qt::UserRole + 1;

} // namespace

EscogerGrupoEmpresa::EscogerGrupoEmpresa(DmBaseSistema &sistema, QWidget *parent)
    : VelaDlgModal(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("EscogerGrupoEmpresa"));
    setWindowTitle(QString::fromUtf8(kEscogerCaption));
    auto *vertical = new QVBoxLayout(areaCliente());
    m_arbol = new QTreeWidget(areaCliente());
    m_arbol->setObjectName(QStringLiteral("TreeView"));
    m_arbol->setHeaderHidden(true);
    m_arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vertical->addWidget(m_arbol);
    connect(m_arbol, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(380, 420);
}

bool EscogerGrupoEmpresa::cargar()
{
    const CursorEspera espera;
    m_grupo = -1;
    m_empresa.clear();
    int iDefault = 0;
    GruposEmpresas lista;
    if (!m_sistema.cargarGruposAccesos(lista, iDefault)) {
        dialogoError(QString::fromUtf8(kEscogerCaption),
                     QStringLiteral("No Hay Otro Grupo Con Derechos De Acceso"), 0);
        return false;
    }
    llena(std::move(lista), iDefault);
    return true;
}

void EscogerGrupoEmpresa::llena(GruposEmpresas lista, int iDefault)
{
    m_lista = std::move(lista);
    m_grupo = -1;
    m_empresa.clear();
    m_arbol->clear();
    QTreeWidgetItem *grupoNodo = nullptr;
    QTreeWidgetItem *recordado = nullptr;
    for (std::size_t i = 0; i < m_lista.size(); ++i) {
        const GrupoEmpresa &entrada = m_lista[i];
        if (grupoNodo == nullptr || m_lista[i - 1].grupo != entrada.grupo) {
            grupoNodo = new QTreeWidgetItem(m_arbol, {entrada.groupDescription()});
            grupoNodo->setIcon(0, imagenGrupoAcceso());
            if (entrada.grupo == iDefault && recordado == nullptr) {
                recordado = grupoNodo;
            }
        }
        auto *empresaNodo = new QTreeWidgetItem(grupoNodo, {entrada.empresaDescription()});
        empresaNodo->setIcon(0, imagenEmpresaAcceso());
        empresaNodo->setData(0, kEscogerEntrada, qlonglong(i));
    }
    m_arbol->collapseAll();
    if (recordado == nullptr) {
        recordado = m_arbol->topLevelItem(0);
    }
    if (recordado == nullptr) {
        return;
    }
    recordado->setExpanded(true);
    m_arbol->setCurrentItem(recordado);
    m_arbol->scrollToItem(recordado, QAbstractItemView::PositionAtTop);
    m_arbol->setFocus();
}

void EscogerGrupoEmpresa::accept()
{
    const QTreeWidgetItem *nodo = m_arbol->currentItem();
    const QVariant entrada = nodo != nullptr ? nodo->data(0, kEscogerEntrada) : QVariant();
    if (!entrada.isValid() || entrada.toLongLong() < 0 ||
        std::size_t(entrada.toLongLong()) >= m_lista.size()) {
        sonidoExclamacion();
        m_arbol->setFocus();
        return;
    }
    const GrupoEmpresa &e = m_lista[std::size_t(entrada.toLongLong())];
    m_grupo = e.grupo;
    m_grupoName = e.grupoName;
    m_empresa = e.empresa;
    m_empresaName = e.empresaName;
    VelaDlgModal::accept();
}

bool escogeDerechosACopiar(DmBaseSistema &sistema, int &grupo, QString &empresa)
{
    const auto escoger = std::make_unique<EscogerGrupoEmpresa>(sistema);
    if (!escoger->cargar() || ejecutaModal(*escoger) != mrOk) {
        return false;
    }
    if (!dialogoConfirma(
            QString::fromUtf8(kEscogerCaption),
            QString::fromUtf8("¿Desea importar los Derechos de Acceso de la Empresa\r\n%1\r\ndel Grupo "
                              "%2?\r\nSólo se copiarán los Derechos de la Pestaña Seleccionada.")
                .arg(escoger->empresaName(), escoger->grupoName()),
            0, MsgDlgBtn::mbNo)) {
        return false;
    }
    grupo = escoger->grupo();
    empresa = escoger->empresa();
    return true;
}

} // namespace cardo
