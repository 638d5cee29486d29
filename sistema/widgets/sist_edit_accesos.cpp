/*
 * Shows three trees of access rights whose ticks can be changed, copied, printed and saved.
 * EditorAccesos holds the ticks; the tree widgets only mirror them, tied to it by a node index
 * stored in each item. A toggle changes the editor's tree first, and the icons are then drawn
 * again from it. Showing the dialog loads the editor before the trees are filled, and hiding it
 * closes the editor. OK closes the dialog only if the save went through.
 */
#include "sistema/widgets/sist_edit_accesos.h"

#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/escoger_grupo_empresa.h"
#include "sistema/widgets/imagenes_accesos.h"
#include "ui/core/cursor_espera.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditAccesosCaption = "Asignación de Derechos de Acceso";
constexpr int kEditAccesosAyuda = 80812;
// llenaArbolAccesos writes the node index under this role and indiceDe reads it back. It lies
// above Qt::UserRole, so it can't clash with the roles Qt uses for text and icons.
constexpr int kEditAccesosNodo = Qt::UserRole + 1;

QPushButton *editAccesosBoton(QWidget *parent, const char *nombre, const char *texto, const char *hint)
{
    auto *boton = new QPushButton(QString::fromUtf8(texto), parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    // Qt makes buttons inside a QDialog auto-default, and Enter could then press one of them.
    boton->setAutoDefault(false);
    return boton;
}

} // namespace

// Builds the items in a single pass, which needs every parent to come before its children in the
// model: a node with padre 2 is hung from items[2], so that slot must be filled by then. A
// negative padre gives a top-level item.
void llenaArbolAccesos(QTreeWidget *vista, const ArbolAccesos &arbol)
{
    vista->setUpdatesEnabled(false);
    vista->clear();
    std::vector<QTreeWidgetItem *> items(std::size_t(arbol.size()), nullptr);
    for (int i = 0; i < arbol.size(); ++i) {
        const NodoAcceso &n = arbol.nodo(i);
        QTreeWidgetItem *item =
            n.padre >= 0 ? new QTreeWidgetItem(items[std::size_t(n.padre)]) : new QTreeWidgetItem(vista);
        item->setText(0, n.caption);
        item->setData(0, kEditAccesosNodo, i);
        items[std::size_t(i)] = item;
    }
    // The icons come after the loop because pintaArbolAccesos finds the items by walking the
    // finished view.
    pintaArbolAccesos(vista, arbol);
    vista->setUpdatesEnabled(true);
    // Selecting the first item gives the toggle button a node to work on at once. An empty tree
    // has no current item, and cambiaNodo then does nothing.
    if (vista->topLevelItemCount() > 0) {
        vista->setCurrentItem(vista->topLevelItem(0));
    }
}

void pintaArbolAccesos(QTreeWidget *vista, const ArbolAccesos &arbol)
{
    for (QTreeWidgetItemIterator it(vista); *it != nullptr; ++it) {
        // The stored index leads from the item to its node. An index outside the model, such as 12
        // in a tree of 10 nodes, is skipped and its icon left as it was.
        const int i = SistEditAccesos::indiceDe(*it);
        if (i >= 0 && i < arbol.size()) {
            (*it)->setIcon(0, arbol.nodo(i).prendido ? imagenPrendido() : imagenApagado());
        }
    }
}

// The services are moved into m_servicios first, and m_editor then takes usaPlazas from the
// member, since the parameter has been emptied by the move. This relies on m_servicios being
// declared before m_editor.
SistEditAccesos::SistEditAccesos(DmSistema &sistema, ServiciosEditAccesos servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_sistema(sistema)
    , m_servicios(std::move(servicios))
    , m_editor(sistema, m_servicios.usaPlazas)
{
    setObjectName(QStringLiteral("SistEditAccesos"));
    setWindowTitle(QString::fromUtf8(kEditAccesosCaption));
    setContextoAyuda(this, kEditAccesosAyuda);
    setSizeGripEnabled(true);
    auto *vertical = new QVBoxLayout(areaCliente());

    auto *titulo = new QFormLayout;
    m_grupo = new QLineEdit(areaCliente());
    m_grupo->setObjectName(QStringLiteral("Grupo"));
    m_grupo->setReadOnly(true);
    m_company = new QLineEdit(areaCliente());
    m_company->setObjectName(QStringLiteral("Company"));
    m_company->setReadOnly(true);
    titulo->addRow(QStringLiteral("Grupo de Usuarios:"), m_grupo);
    titulo->addRow(QString::fromUtf8("Compañía:"), m_company);
    vertical->addLayout(titulo);

    auto *herramientas = new QHBoxLayout;
    QPushButton *prender =
        editAccesosBoton(areaCliente(), "Prender", "Prender/Apagar", "Prender/Apagar Derecho de Acceso");
    QPushButton *prenderTodos =
        editAccesosBoton(areaCliente(), "PrenderTodos", "Prender Todos", "Prender Todos los Derechos");
    QPushButton *apagarTodos =
        editAccesosBoton(areaCliente(), "ApagarTodos", "Apagar Todos", "Apagar Todos los Derechos");
    QPushButton *expander = editAccesosBoton(areaCliente(), "Expander", "Expander", "Expander Todo el Arbol");
    QPushButton *compactar =
        editAccesosBoton(areaCliente(), "Compactar", "Compactar", "Compactar Todo el Arbol");
    QPushButton *buscar = editAccesosBoton(areaCliente(), "Buscar", "Buscar", "Buscar Un Derecho");
    for (QPushButton *b : {prender, prenderTodos, apagarTodos, expander, compactar, buscar}) {
        herramientas->addWidget(b);
    }
    herramientas->addStretch(1);
    vertical->addLayout(herramientas);

    // The order of the tabs matters: arbolActivo takes page 0 as the base tree and, on the other
    // page, inner tab 0 as the classifications.
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    auto *cardo = new QWidget(m_paginas);
    cardo->setObjectName(QStringLiteral("tsCardo"));
    auto *cardoLayout = new QVBoxLayout(cardo);
    m_arbolBase = creaArbol(cardo, "ArbolBase");
    cardoLayout->addWidget(m_arbolBase);
    m_paginas->addTab(cardo, QStringLiteral("Cardo"));
    auto *reporteador = new QWidget(m_paginas);
    reporteador->setObjectName(QStringLiteral("tsReporteador"));
    auto *reporteadorLayout = new QVBoxLayout(reporteador);
    m_reporteador = new QTabWidget(reporteador);
    m_reporteador->setObjectName(QStringLiteral("Reporteador"));
    m_arbolClasifi = creaArbol(m_reporteador, "ArbolClasifi");
    m_arbolEntidades = creaArbol(m_reporteador, "ArbolEntidades");
    m_reporteador->addTab(m_arbolClasifi, QStringLiteral("Clasificaciones"));
    m_reporteador->addTab(m_arbolEntidades, QStringLiteral("Entidades"));
    reporteadorLayout->addWidget(m_reporteador);
    m_paginas->addTab(reporteador, QStringLiteral("Reporteador"));
    vertical->addWidget(m_paginas, 1);

    QPushButton *imprimir =
        editAccesosBoton(panelBotones(), "Imprimir", "&Imprimir", "Imprimir Derechos De Acceso");
    QPushButton *exportar =
        editAccesosBoton(panelBotones(), "Exportar", "&Exportar", "Exportar El Árbol De Accesos");
    QPushButton *botonCopiar =
        editAccesosBoton(panelBotones(), "Copiar", "&Copiar", "Copiar Accesos De Otra Empresa y/o Grupo");
    // Positions 0 to 2 put these buttons ahead of the ones the base dialog already placed in the
    // panel.
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, imprimir);
        botones->insertWidget(1, exportar);
        botones->insertWidget(2, botonCopiar);
    }
    ok()->setText(QStringLiteral("  &OK"));
    cancelar()->setText(QStringLiteral("&Cancelar"));

    connect(prender, &QPushButton::clicked, this, enSlot(this, [this] { cambiaNodo(); }));
    connect(prenderTodos, &QPushButton::clicked, this, enSlot(this, [this] { fijaEstado(true); }));
    connect(apagarTodos, &QPushButton::clicked, this, enSlot(this, [this] { fijaEstado(false); }));
    connect(expander, &QPushButton::clicked, this, [this] {
        const CursorEspera espera;
        arbolActivo()->expandAll();
    });
    connect(compactar, &QPushButton::clicked, this, [this] {
        const CursorEspera espera;
        arbolActivo()->collapseAll();
    });
    connect(buscar, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.buscaEnArbol) {
                    m_servicios.buscaEnArbol(arbolActivo(), windowTitle());
                }
            }));
    // Services are optional, so a button whose function is empty is disabled. Copying uses none of
    // them and stays enabled.
    buscar->setEnabled(bool(m_servicios.buscaEnArbol));
    imprimir->setEnabled(bool(m_servicios.preview));
    exportar->setEnabled(bool(m_servicios.exporta));
    connect(imprimir, &QPushButton::clicked, this, enSlot(this, [this] { imprime(false); }));
    connect(exportar, &QPushButton::clicked, this, enSlot(this, [this] { imprime(true); }));
    connect(botonCopiar, &QPushButton::clicked, this, enSlot(this, [this] { copiar(); }));
    resize(620, 640);
}

QTreeWidget *SistEditAccesos::creaArbol(QWidget *parent, const char *nombre)
{
    auto *arbol = new QTreeWidget(parent);
    arbol->setObjectName(QString::fromLatin1(nombre));
    arbol->setHeaderHidden(true);
    arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection shows while the buttons have the focus.
    arbol->setStyleSheet(
        QStringLiteral("QTreeWidget::item:selected:!active { background: palette(highlight); "
                       "color: palette(highlighted-text); }"));
    // The right button toggles a tick here. PreventContextMenu also keeps the request from being
    // passed on to the parent widget, which NoContextMenu would do.
    arbol->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse presses arrive at the viewport and key presses at the tree itself, so eventFilter has
    // to watch both.
    arbol->viewport()->installEventFilter(this);
    arbol->installEventFilter(this);
    return arbol;
}

// Gives -1 for a null item, which callers take as "no node". An item without a stored index would
// read as 0, the first node, so items should be created through llenaArbolAccesos.
int SistEditAccesos::indiceDe(const QTreeWidgetItem *item)
{
    return item != nullptr ? item->data(0, kEditAccesosNodo).toInt() : -1;
}

QTreeWidget *SistEditAccesos::arbolActivo() const
{
    if (m_paginas->currentIndex() == 0) {
        return m_arbolBase;
    }
    return m_reporteador->currentIndex() == 0 ? m_arbolClasifi : m_arbolEntidades;
}

ArbolDerechos SistEditAccesos::arbolSeleccionado() const
{
    const QTreeWidget *vista = arbolActivo();
    return vista == m_arbolBase      ? ArbolDerechos::adCardo
           : vista == m_arbolClasifi ? ArbolDerechos::adClasifi
                                     : ArbolDerechos::adEntidades;
}

// Pairs a view with the editor's tree behind it. Any view other than the first two counts as the
// entities, so a further tree would need its own case here and in arbolSeleccionado.
ArbolAccesos &SistEditAccesos::modeloDe(QTreeWidget *vista)
{
    return vista == m_arbolBase      ? m_editor.pantallas()
           : vista == m_arbolClasifi ? m_editor.clasificaciones()
                                     : m_editor.entidades();
}

void SistEditAccesos::pintaTodos()
{
    pintaArbolAccesos(m_arbolBase, m_editor.pantallas());
    pintaArbolAccesos(m_arbolClasifi, m_editor.clasificaciones());
    pintaArbolAccesos(m_arbolEntidades, m_editor.entidades());
}

void SistEditAccesos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_paginas->setCurrentIndex(0);
    m_reporteador->setCurrentIndex(0);
    // The editor must be loaded before the titles and trees below are read from it. The trees are
    // refilled, not just repainted, because their nodes may differ from the previous showing.
    atrapaError(windowTitle(), [this] {
        const CursorEspera espera;
        m_editor.muestra();
    });
    m_grupo->setText(m_editor.grupo());
    m_company->setText(m_editor.compania());
    llenaArbolAccesos(m_arbolBase, m_editor.pantallas());
    llenaArbolAccesos(m_arbolClasifi, m_editor.clasificaciones());
    llenaArbolAccesos(m_arbolEntidades, m_editor.entidades());
    m_arbolBase->setFocus();
}

void SistEditAccesos::hideEvent(QHideEvent *event)
{
    // By the time OK hides the dialog, accept has already saved, so closing the editor here comes
    // after the save.
    m_editor.cierra();
    VelaDlgModal::hideEvent(event);
}

bool SistEditAccesos::eventFilter(QObject *watched, QEvent *event)
{
    for (QTreeWidget *vista : {m_arbolBase, m_arbolClasifi, m_arbolEntidades}) {
        // creaArbol installs this filter while the constructor is still assigning the tree
        // pointers, so events can arrive when some are null.
        if (vista == nullptr) {
            continue;
        }
        if (watched == vista->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto *raton = static_cast<QMouseEvent *>(event);
            if (raton->button() == Qt::RightButton) {
                if (QTreeWidgetItem *item = vista->itemAt(raton->position().toPoint())) {
                    // cambiaNodo works on the current item, so the one under the cursor has to
                    // become current first.
                    vista->setCurrentItem(item);
                    atrapaError(windowTitle(), [this] { cambiaNodo(); });
                }
                // The press is consumed even over empty space, so the tree's own handling doesn't
                // see the right button.
                return true;
            }
        }
        if (watched == vista && event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            // Key_Return is the main key and Key_Enter the keypad's. Consuming them keeps Enter
            // from reaching the dialog's default button.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                atrapaError(windowTitle(), [this] { cambiaNodo(); });
                return true;
            }
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

void SistEditAccesos::cambiaNodo()
{
    QTreeWidget *vista = arbolActivo();
    const int i = indiceDe(vista->currentItem());
    if (i < 0) {
        return;
    }
    ArbolAccesos &arbol = modeloDe(vista);
    vista->setUpdatesEnabled(false);
    arbol.cambiaNodo(i);
    // The whole tree is drawn again, so any other nodes the model changes along with this one show
    // their new state too.
    pintaArbolAccesos(vista, arbol);
    vista->setUpdatesEnabled(true);
}

// Affects only the tree on the visible tab; the other two keep their ticks.
void SistEditAccesos::fijaEstado(bool prendido)
{
    QTreeWidget *vista = arbolActivo();
    ArbolAccesos &arbol = modeloDe(vista);
    arbol.fijaEstadoArbol(prendido);
    pintaArbolAccesos(vista, arbol);
}

void SistEditAccesos::copiar()
{
    int grupo = 0;
    QString empresa;
    const ArbolDerechos arbol = arbolSeleccionado();
    // The chooser fills grupo and empresa by reference. If it returns false, nothing is copied.
    if (!escogeDerechosACopiar(m_sistema, grupo, empresa)) {
        return;
    }
    const CursorEspera espera;
    m_editor.copia(arbol, grupo, empresa);
    pintaTodos();
}

void SistEditAccesos::imprime(bool exportar)
{
    {
        // This block ends the wait cursor before the preview or export starts, as those may open
        // windows of their own. The print data must be filled before either runs.
        const CursorEspera espera;
        m_editor.llenaImpresion(arbolSeleccionado(), true);
    }
    const auto &salida = exportar ? m_servicios.exporta : m_servicios.preview;
    if (salida) {
        salida(m_sistema.cdsDerechos(), m_company->text(), m_grupo->text());
    }
}

void SistEditAccesos::accept()
{
    // A failed save keeps the editor open with the ticks not yet saved.
    const bool grabado = atrapaError(windowTitle(), [this] {
        const CursorEspera espera;
        m_editor.guarda();
    });
    // Drawn after success and failure alike, so the icons match what the editor holds once the
    // attempt is over.
    pintaTodos();
    if (grabado) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
