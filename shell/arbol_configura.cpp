/*
 * Lets a user's navigation tree be put together from the system tree, with a default node and a
 * choice to include the system tree. Showing the dialog loads both trees; buttons, menus and drops
 * then change just the widgets and call marcaCambio, which switches on OK. On OK, graba stores the
 * user's settings, has grabaArbol turn the widget tree into dataset rows and sends them. Export
 * and import use the same rows with a file instead. While m_cargando is set, item changes made by
 * the code are not taken for the user's edits.
 */
#include "shell/arbol_configura.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "shell/arbol_mgr.h"
#include "shell/busqueda_arbol.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <vector>

namespace cardo {

namespace {

const QString kConfiguraCaption = QStringLiteral("Configuración de Árbol: ");
const QString kConfiguraSistema = QStringLiteral("Árbol Sistema");
const QString kConfiguraUsuario = QStringLiteral("Árbol Usuario");
const QString kConfiguraDefault = QStringLiteral("Default:");
const QString kConfiguraIncluir = QStringLiteral("Incluir Árbol Sistema");
const QString kConfiguraSalir = QStringLiteral("&Salir");
const QString kConfiguraCancelar = QStringLiteral("&Cancelar");
const QString kConfiguraBuscaUsuario = QStringLiteral("Arbol Usuario");
const QString kConfiguraBuscaSistema = QStringLiteral("Arbol Sistema");
const QString kConfiguraBorrarTodo = QStringLiteral("¿ Desea Borrar Todo el Árbol ?");
const QString kConfiguraBorrarTodoCaption = QStringLiteral("Árbol de Usuario");
// The proposed file name carries the user's number: user 12 gets "Usuario12.arb".
const QString kConfiguraArchivo = QStringLiteral("Usuario%1.arb");
const QString kConfiguraExportaTitulo = QStringLiteral("Exportar Arbol de Usuario");
const QString kConfiguraImportaTitulo = QStringLiteral("Importar Arbol de Usuario");
const QString kConfiguraFiltro = QStringLiteral("Arboles de Usuario (*.arb);;Todos (*.*)");

// The actions: name, caption, hint of the menus, hint of the tool bar (empty: the same), shortcut.
struct ConfiguraAccion
{
    const char *nombre;
    const char *caption;
    const char *hint;
    const char *hintBarra;
    const char *atajo;
};
// Captions and hints are UTF-8, while names and shortcuts are read as Latin-1 and have to stay
// plain ASCII. The names are also the keys that accion() searches by, so a renamed row needs its
// lookups changed too.
const ConfiguraAccion kConfiguraAcciones[] = {
    {"_AgregaRama", "&Agregar a Usuario", "Agrega Rama al Arbol de Usuario",
     "Agrega Rama al Árbol de Usuario", ""},
    {"_BuscaRamaUsuario", "Busca Rama", "Busca Forma en Arbol Usuario", "Busca Forma en Árbol Usuario",
     "Ctrl+B"},
    {"_BuscaRamaSistema", "Busca Rama", "Busca Forma en Arbol Sistema", "", "Ctrl+B"},
    {"_BorraRama", "&Borrar Rama", "Borra la Rama Seleccionada", "", "Del"},
    {"_BorraTodo", "Borrar &Todo", "Borra Todo el Arbol de Usuario", "Borra Todo el Árbol de Usuario", ""},
    {"_Renombrar", "Renombrar", "Cambia de Nombre la Rama Seleccionada", "", "Ctrl+R"},
    {"_NodoDefault", "Nodo &Default", "Marca la Forma que aparece abierta", "", "Ctrl+D"},
    {"_Exportar", "E&xportar", "Exportar Arbol de Usuario", "Exportar Árbol de Usuario", ""},
    {"_Importar", "&Importar", "Importar Arbol de Usuario", "Importar Árbol de Usuario", ""},
};

// A tree view whose drops are decided by the dialog: every drop copies, so that a drag never
// removes anything from the tree it started in.
class ArbolConfiguraVista final : public QTreeWidget
{
public:
    using Acepta = std::function<bool(QTreeWidget *fuente)>;
    using Suelta = std::function<void(QTreeWidget *fuente, QTreeWidgetItem *destino)>;

    explicit ArbolConfiguraVista(QWidget *parent)
        : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // With a copy as the result, the view where the drag began doesn't delete the dragged item
        // afterwards, as it would after a move.
        setDefaultDropAction(Qt::CopyAction);
        setIndentation(23);
    }

    // Without acepta the view refuses all drops; without suelta an accepted drop changes nothing.
    Acepta acepta;
    Suelta suelta;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (aceptaDe(event->source())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (aceptaDe(event->source())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        // The base class is not called, so Qt inserts nothing itself and the change is left to
        // suelta. A drag from another application has no source widget here, gives null and is
        // refused.
        auto *fuente = qobject_cast<QTreeWidget *>(event->source());
        if (!aceptaDe(fuente)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (suelta) {
            // The target is null when the drop lands on the empty space below the items; the
            // handlers have to allow for that.
            suelta(fuente, itemAt(event->position().toPoint()));
        }
    }

private:
    bool aceptaDe(QObject *fuente) const
    {
        auto *arbol = qobject_cast<QTreeWidget *>(fuente);
        return arbol != nullptr && acepta && acepta(arbol);
    }
};

// Failures inside the dialog's handlers go to the application's error box, never across a signal.
void configuraProtege(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const std::logic_error &) {
        // This clause has to stand before the one for std::exception, its base class, which would
        // otherwise catch logic errors too and show them in the box.
        throw;
    } catch (const std::exception &error) {
        dialogoExcepcion(QStringLiteral("Error en CARDO"), QStringLiteral("¡ Se Encontró un Error !"), error,
                         0);
    }
}

QTreeWidgetItem *configuraRaiz(QTreeWidget *arbol)
{
    // The trees with a root hold it as their first top-level item; an empty tree gives null.
    return arbol->topLevelItemCount() > 0 ? arbol->topLevelItem(0) : nullptr;
}

bool configuraEsAncestro(const QTreeWidgetItem *posible, const QTreeWidgetItem *item)
{
    // The walk starts at the item itself, so an item counts as its own ancestor. mueveEnUsuario
    // uses that to refuse a drop of a node on itself.
    for (const QTreeWidgetItem *p = item; p != nullptr; p = p->parent()) {
        if (p == posible) {
            return true;
        }
    }
    return false;
}

void configuraEditable(QTreeWidgetItem *item)
{
    // Qt opens an editor only on items that carry this flag, so loaded and copied branches must
    // pass through here before renombrar can work on them.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (int i = 0; i < item->childCount(); ++i) {
        configuraEditable(item->child(i));
    }
}

} // namespace

// m_datos is kept as a reference, so the data object must outlive the dialog.
ArbolConfigura::ArbolConfigura(ArbolUsuarioDatos &datos, Servicios servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_datos(datos)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("ArbolConfigura_DevEx"));
    creaControles();
    resize(760, 560);
}

void ArbolConfigura::creaControles()
{
    auto *layout = new QVBoxLayout(areaCliente());
    m_barra = new QToolBar(areaCliente());
    m_barra->setObjectName(QStringLiteral("BarArbolUsuario"));
    m_barra->setContextMenuPolicy(Qt::PreventContextMenu);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_barra);

    auto *arboles = new QHBoxLayout;
    auto *sistemaGB = new QGroupBox(kConfiguraSistema, areaCliente());
    sistemaGB->setObjectName(QStringLiteral("SistemaGB"));
    auto *sistemaLayout = new QVBoxLayout(sistemaGB);
    auto *vistaSistema = new ArbolConfiguraVista(sistemaGB);
    vistaSistema->setObjectName(QStringLiteral("ArbolSistema"));
    vistaSistema->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arbolSistema = vistaSistema;
    sistemaLayout->addWidget(m_arbolSistema, 1);
    m_gauge = new QProgressBar(sistemaGB);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    // Stays hidden except while grabaArbol writes its rows.
    m_gauge->hide();
    sistemaLayout->addWidget(m_gauge);
    arboles->addWidget(sistemaGB, 1);

    auto *usuarioGB = new QGroupBox(kConfiguraUsuario, areaCliente());
    usuarioGB->setObjectName(QStringLiteral("UsuarioGB"));
    auto *usuarioLayout = new QVBoxLayout(usuarioGB);
    auto *vistaUsuario = new ArbolConfiguraVista(usuarioGB);
    vistaUsuario->setObjectName(QStringLiteral("ArbolUsuario"));
    vistaUsuario->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_arbolUsuario = vistaUsuario;
    usuarioLayout->addWidget(m_arbolUsuario, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(kConfiguraDefault, usuarioGB));
    auto *vistaDefault = new ArbolConfiguraVista(usuarioGB);
    vistaDefault->setObjectName(QStringLiteral("ArbolDefault"));
    // This view is a drop target that shows one node, so nothing can be dragged out of it, and its
    // height is fixed to about one line of text.
    vistaDefault->setDragEnabled(false);
    vistaDefault->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vistaDefault->setRootIsDecorated(false);
    vistaDefault->setFixedHeight(vistaDefault->fontMetrics().height() + 12);
    m_arbolDefault = vistaDefault;
    pie->addWidget(m_arbolDefault, 1);
    m_incluirSistema = new QCheckBox(kConfiguraIncluir, usuarioGB);
    m_incluirSistema->setObjectName(QStringLiteral("IncluirSistCB"));
    pie->addWidget(m_incluirSistema);
    usuarioLayout->addLayout(pie);
    arboles->addWidget(usuarioGB, 1);
    layout->addLayout(arboles, 1);

    for (const ConfiguraAccion &a : kConfiguraAcciones) {
        // The dialog is the direct parent, which accion() needs to find the action by its name.
        auto *accion = new QAction(QString::fromUtf8(a.caption), this);
        accion->setObjectName(QString::fromLatin1(a.nombre));
        accion->setStatusTip(QString::fromUtf8(a.hint));
        accion->setToolTip(QString::fromUtf8(*a.hintBarra ? a.hintBarra : a.hint));
        if (*a.atajo) {
            accion->setShortcut(QKeySequence(QString::fromLatin1(a.atajo)));
            // Two actions share Ctrl+B. With this context a key works only when the focused widget
            // holds the action, so each tree gets its own search; a wider context would make the
            // key ambiguous.
            accion->setShortcutContext(Qt::WidgetShortcut);
        }
    }
    m_barra->addAction(accion("_AgregaRama"));
    m_barra->addSeparator();
    for (const char *n : {"_BuscaRamaUsuario", "_BorraRama", "_BorraTodo", "_Renombrar"}) {
        m_barra->addAction(accion(n));
    }
    m_barra->addSeparator();
    m_barra->addAction(accion("_NodoDefault"));
    m_barra->addSeparator();
    m_barra->addAction(accion("_Exportar"));
    m_barra->addAction(accion("_Importar"));

    // The popups; their shortcuts reach the tree that has the focus.
    m_arbolUsuario->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto separador = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    m_arbolUsuario->addActions({accion("_BorraTodo"), accion("_BorraRama"), accion("_Renombrar"), separador(),
                                accion("_NodoDefault"), separador(), accion("_BuscaRamaUsuario")});
    m_arbolSistema->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_arbolSistema->addAction(accion("_BuscaRamaSistema"));

    connect(accion("_AgregaRama"), &QAction::triggered, this, &ArbolConfigura::agregaRama);
    connect(accion("_BuscaRamaUsuario"), &QAction::triggered, this,
            [this] { muestraBusquedaArbol(m_arbolUsuario, kConfiguraBuscaUsuario); });
    connect(accion("_BuscaRamaSistema"), &QAction::triggered, this,
            [this] { muestraBusquedaArbol(m_arbolSistema, kConfiguraBuscaSistema); });
    connect(accion("_BorraRama"), &QAction::triggered, this, [this] {
        // While the dialog is visible, this action deletes only if the user tree has the focus. A
        // drop on the system tree calls borraRama directly and doesn't pass this test.
        if (m_arbolUsuario->hasFocus() || !isVisible()) {
            borraRama();
        }
    });
    connect(accion("_BorraTodo"), &QAction::triggered, this, &ArbolConfigura::borraTodo);
    connect(accion("_Renombrar"), &QAction::triggered, this, &ArbolConfigura::renombrar);
    connect(accion("_NodoDefault"), &QAction::triggered, this, &ArbolConfigura::marcaNodoDefault);
    connect(accion("_Exportar"), &QAction::triggered, this,
            [this] { configuraProtege([this] { exportar(); }); });
    connect(accion("_Importar"), &QAction::triggered, this,
            [this] { configuraProtege([this] { importar(); }); });
    // The clicked signal comes from the user alone. The setChecked in cargaArbolUsuario doesn't
    // emit it, so loading is not counted as a change.
    connect(m_incluirSistema, &QCheckBox::clicked, this, &ArbolConfigura::marcaCambio);
    // Renaming reaches the dialog through this signal, but so do changes of flags or data made by
    // the code, hence the test of m_cargando.
    connect(m_arbolUsuario, &QTreeWidget::itemChanged, this, [this] {
        if (!m_cargando) {
            marcaCambio();
        }
    });

    vistaUsuario->acepta = [this](QTreeWidget *fuente) {
        return fuente == m_arbolUsuario || fuente == m_arbolSistema;
    };
    // The drop carries no item of its own: the current item of the source tree is taken as the
    // dragged one. From the system tree an empty target is allowed and means the root; within the
    // user tree it leaves everything as it was.
    vistaUsuario->suelta = [this](QTreeWidget *fuente, QTreeWidgetItem *destino) {
        if (fuente == m_arbolSistema) {
            copiaDeSistema(destino);
        } else if (destino != nullptr) {
            mueveEnUsuario(m_arbolUsuario->currentItem(), destino);
        }
    };
    vistaSistema->acepta = [this](QTreeWidget *fuente) { return fuente == m_arbolUsuario; };
    // Dropping a user branch on the system tree removes it from the user tree; the system tree
    // itself is not touched.
    vistaSistema->suelta = [this](QTreeWidget *, QTreeWidgetItem *) { borraRama(); };
    vistaDefault->acepta = [this](QTreeWidget *fuente) { return fuente == m_arbolUsuario; };
    vistaDefault->suelta = [this](QTreeWidget *, QTreeWidgetItem *) { marcaNodoDefault(); };

    // The default button is OK only while there is something to save.
    disconnect(cancelar(), nullptr, this, nullptr);
    connect(cancelar(), &QPushButton::clicked, this, &QDialog::reject);
    // Connections from the button to this dialog that exist already are dropped, so a click
    // doesn't also run an older handler. graba calls accept itself as its last step, which keeps
    // the dialog open when saving raises an exception.
    disconnect(ok(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, [this] { configuraProtege([this] { graba(); }); });
}

QAction *ArbolConfigura::accion(const char *nombre) const
{
    // Gives null for a name that is not in kConfiguraAcciones; callers use the result without
    // testing it.
    return findChild<QAction *>(QString::fromLatin1(nombre), Qt::FindDirectChildrenOnly);
}

void ArbolConfigura::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored. Loading again then would throw away the user's unsaved edits.
    if (event->spontaneous()) {
        return;
    }
    // Remembered for the whole session of the dialog: saving, exporting and the proposed file
    // names use this number.
    m_usuario = m_datos.usuarioPosicionado();
    const Field *nombre = m_datos.cdsUsuarios().findField(QStringLiteral("US_NOMBRE"));
    setWindowTitle(kConfiguraCaption + (nombre ? nombre->asString() : QString()));
    m_cargando = true;
    m_arbolSistema->clear();
    ArbolMgr sistema(m_arbolSistema, m_servicios.contexto.consulta);
    sistema.setConfiguracion(true);
    creaArbolDefault(sistema, m_servicios.contexto);
    m_cargando = false;
    cargaArbolUsuario(QString());
    if (QTreeWidgetItem *primero = configuraRaiz(m_arbolSistema)) {
        m_arbolSistema->setCurrentItem(primero);
    }
    // Reset after both loads and before actualizaBotones, so the dialog opens with OK disabled and
    // the other button reading "Salir".
    m_huboCambios = false;
    actualizaBotones();
}

void ArbolConfigura::keyPressEvent(QKeyEvent *event)
{
    // With unsaved changes a plain Escape is swallowed, so the edits can't be lost by one key
    // press; without changes it goes to the base class.
    if (m_huboCambios && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

// Rebuilds the user tree, the default node and the check box. An empty name is passed when the
// dialog is shown, and a file path when importing. Exceptions go on to the caller, which then
// finds the trees partly filled.
void ArbolConfigura::cargaArbolUsuario(const QString &archivo)
{
    m_cargando = true;
    // Clears the flag on each way out, also when an exception is thrown. If it stayed set, later
    // renames would no longer enable OK.
    struct Fin
    {
        bool &bandera;
        ~Fin() { bandera = false; }
    } fin{m_cargando};
    m_arbolUsuario->clear();
    m_arbolDefault->clear();
    ArbolMgr mgr(m_arbolUsuario, m_servicios.contexto.consulta);
    mgr.setConfiguracion(true);
    const DatosArbolUsuario datos = m_datos.cargaDatosUsuario(archivo);
    mgr.setNumDefault(datos.nodoDefault);
    NodoInfo raiz;
    raiz.caption = datos.nombreNodoInicial;
    raiz.indexDerechos = kDerechosSinteticos;
    mgr.nodoNivel(0, raiz, -1);
    if (datos.tieneArbol) {
        VelaClientDataSet &cds = m_datos.cdsArbol();
        // Starts at the row where cargaDatosUsuario left the dataset, so its position must not be
        // moved in between.
        for (; !cds.eof(); cds.next()) {
            const int nodo = cds.field(QStringLiteral("AB_NODO")).asInteger();
            NodoInfo info = getNodoInfo(nodo, m_servicios.contexto);
            // The stored description replaces the caption from getNodoInfo, so that the names
            // given by the user survive.
            info.caption = cds.field(QStringLiteral("AB_DESCRIP")).asString();
            mgr.nodoNivel(cds.field(QStringLiteral("AB_NIVEL")).asInteger(), info, nodo);
        }
    }
    if (QTreeWidgetItem *r = configuraRaiz(m_arbolUsuario)) {
        configuraEditable(r);
    }
    // From here on the current item stands for the default node; when building the tree selected
    // none, the root takes that place.
    if (m_arbolUsuario->currentItem() == nullptr) {
        m_arbolUsuario->setCurrentItem(configuraRaiz(m_arbolUsuario));
    }
    if (QTreeWidgetItem *actual = m_arbolUsuario->currentItem(); actual && ArbolMgr::esCarpeta(actual)) {
        actual->setExpanded(true);
    }
    if (QTreeWidgetItem *actual = m_arbolUsuario->currentItem()) {
        // The copy constructor takes the item's data without its children, so the default view
        // shows a single line.
        m_arbolDefault->addTopLevelItem(new QTreeWidgetItem(*actual));
    }
    m_incluirSistema->setChecked(datos.incluirSistema);
}

void ArbolConfigura::marcaCambio()
{
    // Only the first change has to update the buttons; later ones return at once.
    if (!m_huboCambios) {
        m_huboCambios = true;
        actualizaBotones();
    }
}

void ArbolConfigura::actualizaBotones()
{
    // Without a root there is nothing that could be written.
    ok()->setEnabled(m_huboCambios && configuraRaiz(m_arbolUsuario) != nullptr);
    cancelar()->setText(m_huboCambios ? kConfiguraCancelar : kConfiguraSalir);
    // With nothing to save, the focus goes to the "Salir" button. Once there are changes it is
    // left where the user is working.
    if (!m_huboCambios) {
        cancelar()->setFocus(Qt::OtherFocusReason);
    }
}

void ArbolConfigura::copiaDeSistema(QTreeWidgetItem *destino)
{
    QTreeWidgetItem *fuente = m_arbolSistema->currentItem();
    if (fuente == nullptr) {
        return;
    }
    // Looks for the folder that receives the copy: the target itself, or else the nearest folder
    // above it. A drop on a screen inside a folder therefore adds the copy at the end of that
    // folder.
    QTreeWidgetItem *carpeta = destino != nullptr ? destino : configuraRaiz(m_arbolUsuario);
    while (carpeta != nullptr && !ArbolMgr::esCarpeta(carpeta)) {
        carpeta = carpeta->parent();
    }
    if (carpeta == nullptr) {
        return;
    }
    // Unlike the copy constructor, clone() also copies the children, so a whole folder is added at
    // once.
    QTreeWidgetItem *copia = fuente->clone();
    configuraEditable(copia);
    carpeta->addChild(copia);
    m_arbolUsuario->setCurrentItem(copia);
    marcaCambio();
}

void ArbolConfigura::mueveEnUsuario(QTreeWidgetItem *nodo, QTreeWidgetItem *destino)
{
    // The root can't be moved, nor can a node go into its own branch: it would be taken out of the
    // tree and hung below itself.
    if (nodo == nullptr || destino == nullptr || nodo == configuraRaiz(m_arbolUsuario) ||
        configuraEsAncestro(nodo, destino)) {
        return;
    }
    QTreeWidgetItem *padre = ArbolMgr::esCarpeta(destino) ? destino : destino->parent();
    if (padre == nullptr) {
        return;
    }
    // An item must leave its old parent before it can be inserted elsewhere. Since nodo is not the
    // root, it has a parent.
    nodo->parent()->removeChild(nodo);
    if (ArbolMgr::esCarpeta(destino)) {
        destino->addChild(nodo);
    } else {
        // The position is read after the removal, because taking nodo out may have shifted
        // destino. With the siblings A, B, C and A dropped on C, C is then at 1 and the result is
        // B, A, C.
        padre->insertChild(padre->indexOfChild(destino), nodo);
    }
    m_arbolUsuario->setCurrentItem(nodo);
    marcaCambio();
}

void ArbolConfigura::agregaRama()
{
    QTreeWidgetItem *fuente = m_arbolSistema->currentItem();
    if (fuente == nullptr) {
        return;
    }
    // The target is whatever item lies in the upper left corner of the view, which is the root
    // while the tree is scrolled to the top.
    copiaDeSistema(m_arbolUsuario->itemAt(0, 0));
    QTreeWidgetItem *padre = fuente->parent();
    const int indice = padre ? padre->indexOfChild(fuente) : m_arbolSistema->indexOfTopLevelItem(fuente);
    const int cuantos = padre ? padre->childCount() : m_arbolSistema->topLevelItemCount();
    QTreeWidgetItem *siguiente = nullptr;
    // Moves on to the next sibling, so that pressing the button repeatedly adds one after another.
    // Of three siblings, index 1 leads to 2; at index 2 the test 3 < 3 fails, the current item is
    // cleared and a further press does nothing.
    if (indice + 1 < cuantos) {
        siguiente = padre ? padre->child(indice + 1) : m_arbolSistema->topLevelItem(indice + 1);
    }
    m_arbolSistema->setCurrentItem(siguiente);
}

void ArbolConfigura::borraRama()
{
    QTreeWidgetItem *nodo = m_arbolUsuario->currentItem();
    if (nodo == nullptr) {
        return;
    }
    if (nodo == configuraRaiz(m_arbolUsuario)) {
        // The root stays and loses only its children, because a tree without a root can't be
        // saved. Any other node is deleted with its whole branch, and its destructor takes it out
        // of the tree.
        qDeleteAll(nodo->takeChildren());
    } else {
        delete nodo;
    }
    marcaCambio();
}

void ArbolConfigura::borraTodo()
{
    // "No" is passed as the default button, and any answer but a confirmation leaves the tree as
    // it is.
    if (!dialogoConfirma(kConfiguraBorrarTodoCaption, kConfiguraBorrarTodo, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    if (QTreeWidgetItem *raiz = configuraRaiz(m_arbolUsuario)) {
        qDeleteAll(raiz->takeChildren());
        m_arbolUsuario->setCurrentItem(raiz);
    }
    marcaCambio();
}

void ArbolConfigura::renombrar()
{
    if (QTreeWidgetItem *nodo = m_arbolUsuario->currentItem()) {
        // Only opens the editor. When the new text is accepted, itemChanged reports it and
        // marcaCambio follows.
        m_arbolUsuario->editItem(nodo, 0);
    }
}

void ArbolConfigura::marcaNodoDefault()
{
    m_arbolDefault->clear();
    if (QTreeWidgetItem *nodo = m_arbolUsuario->currentItem()) {
        // A copy, so a later rename or deletion of the original in the user tree doesn't alter the
        // default shown here.
        m_arbolDefault->addTopLevelItem(new QTreeWidgetItem(*nodo));
    }
    marcaCambio();
}

int ArbolConfigura::nodoDefaultNumero() const
{
    QTreeWidgetItem *nodo = configuraRaiz(m_arbolDefault);
    // The number comes from the copy in the default view; an empty view gives 0.
    return nodo ? nodo->data(0, ArbolMgr::kRolNodo).toInt() : 0;
}

int ArbolConfigura::nivelDe(const QTreeWidgetItem *item)
{
    // Counts the parents: the root is at 0, its children at 1 and their children at 2.
    int nivel = 0;
    for (const QTreeWidgetItem *p = item->parent(); p != nullptr; p = p->parent()) {
        ++nivel;
    }
    return nivel;
}

// Replaces all rows of the tree dataset with the state of the widget. Nothing leaves the program
// here: graba sends the rows afterwards and exportar writes them to a file. Without a root the old
// rows are kept.
void ArbolConfigura::grabaArbol()
{
    QTreeWidgetItem *raiz = configuraRaiz(m_arbolUsuario);
    if (raiz == nullptr) {
        return;
    }
    // Writing the rows marks the root with the default node; that is no change of the user's.
    m_cargando = true;
    struct Fin
    {
        bool &bandera;
        ~Fin() { bandera = false; }
    } fin{m_cargando};
    VelaClientDataSet &cds = m_datos.cdsArbol();
    cds.first();
    while (!cds.isEmpty()) {
        cds.deleteRecord();
    }
    std::vector<QTreeWidgetItem *> nodos;
    // The iterator visits a parent before its children and siblings from top to bottom. The rows
    // need that order, because they store a depth but no link to the parent.
    for (QTreeWidgetItemIterator it(m_arbolUsuario); *it; ++it) {
        nodos.push_back(*it);
    }
    // The bar counts order numbers, which start at 0: four nodes give a range of 0 to 3.
    m_gauge->setRange(0, std::max(0, int(nodos.size()) - 1));
    m_gauge->setValue(0);
    m_gauge->show();
    const int nodoDefault = nodoDefaultNumero();
    raiz->setData(0, ArbolMgr::kRolNodo, nodoDefault);
    // The module number goes into AB_MODULO when the dataset has that field and otherwise into
    // AB_EXE; if neither exists it is left out.
    const bool conModulo = cds.findField(QStringLiteral("AB_MODULO")) != nullptr;
    const QString campoModulo = conModulo ? QStringLiteral("AB_MODULO") : QStringLiteral("AB_EXE");
    auto renglon = [&](int orden, int nodo, int nivel, const QString &descripcion) {
        cds.append();
        cds.field(QStringLiteral("US_CODIGO")).setAsInteger(m_usuario);
        cds.field(QStringLiteral("AB_ORDEN")).setAsInteger(orden);
        cds.field(QStringLiteral("AB_NODO")).setAsInteger(nodo);
        cds.field(QStringLiteral("AB_NIVEL")).setAsInteger(nivel);
        cds.field(QStringLiteral("AB_DESCRIP")).setAsString(descripcion);
        if (Field *modulo = cds.findField(campoModulo)) {
            modulo->setAsInteger(m_datos.appNumber());
        }
        cds.post();
        m_gauge->setValue(orden);
    };
    // The root's row uses two fields in its own way: AB_NODO holds the default node, and AB_NIVEL
    // is 1 or 0 for including the system tree, not a depth.
    renglon(0, nodoDefault, m_incluirSistema->isChecked() ? 1 : 0, raiz->text(0));
    int orden = 0;
    for (QTreeWidgetItem *nodo : nodos) {
        if (nodo != raiz) {
            // For a root with folder A, its child A1 and then B, the orders are 1, 2, 3 and the
            // levels 1, 2, 1.
            renglon(++orden, nodo->data(0, ArbolMgr::kRolNodo).toInt(), nivelDe(nodo), nodo->text(0));
        }
    }
    m_gauge->hide();
}

// Saves the user's settings first and the tree second. An exception in any step skips the
// remaining ones, including accept, so the dialog stays open with the edits still in it.
void ArbolConfigura::graba()
{
    const int nodoDefault = nodoDefaultNumero();
    VelaClientDataSet &usuarios = m_datos.cdsUsuarios();
    const QString arbol = m_incluirSistema->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    usuarios.edit();
    usuarios.field(QStringLiteral("US_ARBOL")).setAsString(arbol);
    usuarios.field(QStringLiteral("US_FORMA")).setAsInteger(nodoDefault);
    usuarios.post();
    m_datos.enviaUsuarios();
    // When users edit their own tree, the logged-in record held by the client is updated as well,
    // so it agrees with what was just sent.
    const bool propio = m_usuario == m_datos.cliente().usuario();
    if (propio) {
        VelaClientDataSet &logueado = m_datos.cliente().cdsUsuario();
        if (logueado.isActive() && !logueado.isEmpty()) {
            logueado.edit();
            if (Field *f = logueado.findField(QStringLiteral("US_ARBOL"))) {
                f->setAsString(arbol);
            }
            if (Field *f = logueado.findField(QStringLiteral("US_FORMA"))) {
                f->setAsInteger(nodoDefault);
            }
            logueado.post();
        }
    }
    grabaArbol();
    m_datos.enviaArbol(m_usuario);
    // Comes after both sends, so the navigation bar is rebuilt from settings and rows that are
    // already stored.
    if (propio && m_servicios.reconstruyeNavBar) {
        m_servicios.reconstruyeNavBar();
    }
    accept();
}

void ArbolConfigura::exportar()
{
    const QString propuesto = kConfiguraArchivo.arg(m_usuario);
    const QString archivo =
        m_servicios.escogeArchivo
            ? m_servicios.escogeArchivo(true, propuesto)
            : QFileDialog::getSaveFileName(this, kConfiguraExportaTitulo, propuesto, kConfiguraFiltro);
    if (archivo.isEmpty()) {
        return;
    }
    // The rows are written from the widget, so the file also contains edits not yet saved. The
    // change mark is left alone: exporting doesn't count as saving.
    grabaArbol();
    m_datos.guardaArbolArchivo(archivo);
}

void ArbolConfigura::importar()
{
    const QString propuesto = kConfiguraArchivo.arg(m_usuario);
    const QString archivo =
        m_servicios.escogeArchivo
            ? m_servicios.escogeArchivo(false, propuesto)
            : QFileDialog::getOpenFileName(this, kConfiguraImportaTitulo, propuesto, kConfiguraFiltro);
    if (archivo.isEmpty()) {
        return;
    }
    try {
        cargaArbolUsuario(archivo);
    } catch (...) {
        // The tree was emptied by then; saving stays refused until a tree is loaded again.
        m_arbolUsuario->clear();
        m_arbolDefault->clear();
        // With the root gone, actualizaBotones disables OK whatever the change mark says; the
        // exception then goes on to the error box.
        actualizaBotones();
        throw;
    }
    // Needed because m_cargando muted the item changes during the load. The imported tree isn't
    // sent for the user until graba runs.
    marcaCambio();
}

} // namespace cardo
