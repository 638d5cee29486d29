/*
 * Shows the company's positions as a tree, with the selected position's data, its holder's photo,
 * its direct subordinates and the counts of its node beside it. The node selected in the tree
 * drives the rest: seleccionCambio reads that position again through PlazasRecursos and then fills
 * the panel, the grid and the counts. Adding, editing, deleting and dragging go to the data module
 * first, and the tree is brought in line afterwards from the outcome. The tree and the loaded
 * position must name the same folio before an edit or a delete is allowed. Code that rebuilds or
 * moves nodes blocks the tree's signals and then calls seleccionCambio itself where the details
 * must be read again.
 */
#include "recursos/widgets/organigrama.h"

#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "session/base_cliente.h"
#include "recursos/plazas.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/campos_lectura.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kOrgCaption = QStringLiteral("Organigrama de la Empresa");
const QString kOrgNoExiste = QStringLiteral("La plaza %1 no existe");
const QString kOrgSinModificar = QStringLiteral("No se tiene seleccionada una plaza a modificar");
const QString kOrgSinBorrar = QStringLiteral("No se tiene seleccionada una plaza a borrar");
const QString kOrgNoUbicada =
    QStringLiteral("No se pudo ubicar el registro de la plaza %1\r\nSe recomienda refrescar la pantalla");
const QString kOrgConTitular = QStringLiteral("No se puede borrar la plaza si tiene titular");
const QString kOrgSubordinados =
    QStringLiteral("No se puede borrar la plaza si tiene subordinados con titular asignado");
const QString kOrgSinRama = QStringLiteral("Error no se pudo ubicar plaza a borrar");
const QString kOrgConfirmaBorrar = QString::fromUtf8("¿ Está seguro de borrar la Plaza ?\r\nSi la Plaza "
                                                     "tiene Plazas subordinadas, éstas se borrarán también.");
const QString kOrgSinJefe = QStringLiteral("La plaza no tiene asignado un Jefe");
const QString kOrgEmpleadoFuera = QStringLiteral("El Empleado %1 : %2 no se encuentra en el organigrama");
const QString kOrgAtencion = QString::fromUtf8("¡ Atención !");
const QString kOrgTabulador = QString::fromUtf8(
    "Se aplicará tabulador de salarios a las plazas que corresponda\r\n¿ Desea continuar ?");
// %1 is the folio that was dragged and %2 the one it was dropped on, filled in that order by
// mueve.
const QString kOrgNoMovida = QString::fromUtf8(
    "No se pudo mover la plaza %1 bajo la plaza %2: el servidor no lo aceptó (otro usuario pudo haberla "
    "cambiado o borrado, o la línea de reporte formaría un ciclo).\r\nSe leyó de nuevo el organigrama.");
const QString kOrgSubordinadosCaption = QStringLiteral(" Subordinados directos: %1 ");

// Field name and heading of the grid's columns, in pairs; seleccionCambio passes them again each
// time the grid gets its dataset back.
const std::vector<std::pair<QString, QString>> kOrgColumnas = {
    {QStringLiteral("CB_CODIGO"), QString::fromUtf8("Número")},
    {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre Completo")},
    {QStringLiteral("PL_FOLIO"), QStringLiteral("ID")},
    {QStringLiteral("PL_NOMBRE"), QStringLiteral("Plaza")},
};

// Reads an integer field without demanding that the dataset be ready: a closed or empty dataset,
// an unknown field and a null value all give 0. Callers therefore treat 0 as "none", be it a
// position, a boss or a holder. The conditional binds more loosely than the || chain, so the whole
// chain decides between 0 and the value.
int orgEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr || f->isNull() || ds.isEmpty() ? 0 : f->asInteger();
}

QPushButton *orgBoton(const char *nombre, const QString &texto, const QString &hint, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(hint);
    return b;
}

} // namespace

ArbolPlazasWidget::ArbolPlazasWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// The rule for a legal move, shared by the drag feedback, the drop and Organigrama::mueve. The top
// node has no parent and cannot be dragged, and a position cannot go under itself or under its own
// branch, which would close a cycle. If 7 reports to 5, dragging 5 onto 7 is refused while
// dragging 7 onto a position outside its own branch is accepted.
bool ArbolPlazasWidget::aceptaDestino(const QTreeWidgetItem *arrastrado, const QTreeWidgetItem *destino)
{
    return arrastrado != nullptr && destino != nullptr && arrastrado->parent() != nullptr &&
           arrastrado != destino && !ArbolOrganigrama::estaEnRama(destino, arrastrado);
}

// Last check before the move is announced. A puedeArrastrar that was never assigned counts as
// permission, so the tree also works without a screen behind it; the signal carries the two nodes
// and the receiver does the work.
void ArbolPlazasWidget::sueltaEn(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino)
{
    if (aceptaDestino(arrastrado, destino) && (!puedeArrastrar || puedeArrastrar())) {
        emit plazaSoltada(arrastrado, destino);
    }
}

void ArbolPlazasWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends no move events to a widget that ignored the enter event, so a drag from any other
    // source ends here.
    if (event->source() == this) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ArbolPlazasWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Over the blank area below the nodes itemAt gives nullptr, which aceptaDestino refuses, so
    // the cursor shows that a drop there is not possible.
    QTreeWidgetItem *destino = itemAt(event->position().toPoint());
    if (event->source() == this && aceptaDestino(currentItem(), destino) &&
        (!puedeArrastrar || puedeArrastrar())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ArbolPlazasWidget::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *destino = itemAt(event->position().toPoint());
    // The dragged node is taken to be the tree's current one. A drop from another source leaves it
    // null and sueltaEn then does nothing.
    QTreeWidgetItem *arrastrado = event->source() == this ? currentItem() : nullptr;
    // The tree moves nothing itself: the screen moves the node once the server took the change.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    sueltaEn(arrastrado, destino);
}

Organigrama::Organigrama(DmRecursos &dm, ServiciosOrganigrama servicios, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(clase());
    setWindowTitle(kOrgCaption);
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);

    auto *caja = new QVBoxLayout(areaCliente());
    caja->setContentsMargins(0, 0, 0, 0);
    auto *division = new QSplitter(Qt::Horizontal, areaCliente());
    division->setObjectName(QStringLiteral("Division"));
    caja->addWidget(division);

    auto *izquierda = new QWidget(division);
    auto *cajaIzq = new QVBoxLayout(izquierda);
    cajaIzq->setContentsMargins(0, 0, 0, 0);
    auto *botones = new QHBoxLayout();
    auto *expandir =
        orgBoton("Expander", QStringLiteral("Expandir"), QString::fromUtf8("Expandir el Árbol"), izquierda);
    auto *compactar = orgBoton("Compactar", QStringLiteral("Compactar"),
                               QString::fromUtf8("Compactar el Árbol"), izquierda);
    auto *buscarPlaza = orgBoton("BuscarPlaza", QStringLiteral("Buscar plaza"),
                                 QStringLiteral("Buscar plaza dentro del organigrama"), izquierda);
    auto *buscar = orgBoton("Buscar", QStringLiteral("Buscar empleado"),
                            QStringLiteral("Buscar empleado dentro del organigrama"), izquierda);
    auto *tabulador = orgBoton("AplicaTabulador", QStringLiteral("Tabulador"),
                               QStringLiteral("Aplicar tabulador de salarios"), izquierda);
    m_empleadoActivo =
        orgBoton("EmpleadoActivo", QStringLiteral("Titular activo"),
                 QStringLiteral("Posicionar tittular de la Plaza como empleado activo"), izquierda);
    for (QPushButton *b : {expandir, compactar, buscarPlaza, buscar, tabulador, m_empleadoActivo}) {
        botones->addWidget(b);
    }
    botones->addStretch();
    cajaIzq->addLayout(botones);
    m_arbolWidget = new ArbolPlazasWidget(izquierda);
    m_arbolWidget->setObjectName(QStringLiteral("Arbol"));
    m_arbolWidget->setHeaderHidden(true);
    m_arbolWidget->setMinimumWidth(320);
    cajaIzq->addWidget(m_arbolWidget, 1);
    // The helper works on the nodes of this same widget, so the widget has to exist first; what is
    // done through m_arbol and through m_arbolWidget acts on one tree.
    m_arbol = std::make_unique<ArbolOrganigrama>(*m_arbolWidget);

    auto *derecha = new QWidget(division);
    auto *cajaDer = new QVBoxLayout(derecha);
    cajaDer->setContentsMargins(4, 0, 0, 0);
    m_panel = new QWidget(derecha);
    m_panel->setObjectName(QStringLiteral("PanelPlaza"));
    auto *rejilla = new QGridLayout(m_panel);
    rejilla->setContentsMargins(0, 0, 0, 0);
    QWidget *campos = creaCamposLectura(dataSource(),
                                        {{"PL_FOLIO", "ID Plaza:"},
                                         {"PL_CODIGO", "Folio:"},
                                         {"PL_NOMBRE", "Descripción:"},
                                         {"PU_CODIGO", "Puesto:"},
                                         {"PU_DESCRIP", ""},
                                         {"PL_FEC_INI", "Inicio:"},
                                         {"PL_FEC_FIN", "Vence:"},
                                         {"PL_REPORTA", "Reporta a:"},
                                         {"CB_CODIGO", "Titular:"},
                                         {"PL_TIPO", "Tipo:"},
                                         {"PL_TIREP", "Relación:"}},
                                        1, m_panel);
    rejilla->addWidget(campos, 0, 0, 3, 1);
    m_reportaNombre = new QLabel(m_panel);
    m_reportaNombre->setObjectName(QStringLiteral("ReportaNombre"));
    m_titularNombre = new QLabel(m_panel);
    m_titularNombre->setObjectName(QStringLiteral("TitularNombre"));
    auto *nombres = new QFormLayout();
    nombres->addRow(QStringLiteral("Titular de su jefe:"), m_reportaNombre);
    nombres->addRow(QStringLiteral("Nombre del titular:"), m_titularNombre);
    rejilla->addLayout(nombres, 0, 1);
    auto *jefe = orgBoton("UbicarJefe", QStringLiteral("Ir al jefe"),
                          QStringLiteral("Posicionarse sobre la plaza del jefe "), m_panel);
    m_fotoBoton =
        orgBoton("FotoSwitch", QStringLiteral("Mostrar Foto"), QStringLiteral("Mostrar Foto"), m_panel);
    m_fotoBoton->setCheckable(true);
    auto *botonesPanel = new QHBoxLayout();
    botonesPanel->addWidget(jefe);
    botonesPanel->addWidget(m_fotoBoton);
    botonesPanel->addStretch();
    rejilla->addLayout(botonesPanel, 1, 1);
    m_foto = new QLabel(m_panel);
    m_foto->setObjectName(QStringLiteral("Foto"));
    m_foto->setFixedSize(150, 170);
    m_foto->setAlignment(Qt::AlignCenter);
    m_foto->setFrameShape(QFrame::StyledPanel);
    m_foto->setVisible(false);
    rejilla->addWidget(m_foto, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    cajaDer->addWidget(m_panel);

    auto *cuentas = new QHBoxLayout();
    // Adds a caption and its value label to the row of counts and returns the value label, which
    // seleccionCambio rewrites. The label starts at 0 so that the row reads properly before a node
    // is chosen.
    const auto cuenta = [&](const char *nombre, const QString &etiqueta) {
        cuentas->addWidget(new QLabel(etiqueta, derecha));
        auto *valor = new QLabel(QStringLiteral("0"), derecha);
        valor->setObjectName(QLatin1String(nombre));
        valor->setMinimumWidth(50);
        cuentas->addWidget(valor);
        return valor;
    };
    m_plazas = cuenta("Plazas", QStringLiteral("Plazas:"));
    m_ocupadas = cuenta("Ocupadas", QStringLiteral("Ocupadas:"));
    m_vacantes = cuenta("Vacantes", QStringLiteral("Vacantes:"));
    cuentas->addStretch();
    cajaDer->addLayout(cuentas);

    m_subordinados = new QGroupBox(QStringLiteral(" Subordinados "), derecha);
    m_subordinados->setObjectName(QStringLiteral("Subordinados"));
    auto *cajaSub = new QVBoxLayout(m_subordinados);
    m_grid = new VelaGrid(m_subordinados);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setModoGrid(true);
    cajaSub->addWidget(m_grid, 1);
    m_plazaActiva =
        orgBoton("PlazaActiva", QStringLiteral("Empleado activo"),
                 QStringLiteral("Posicionar empleado del grid como empleado activo "), m_subordinados);
    auto *filaActiva = new QHBoxLayout();
    filaActiva->addWidget(m_plazaActiva);
    filaActiva->addStretch();
    cajaSub->addLayout(filaActiva);
    cajaDer->addWidget(m_subordinados, 1);
    division->setStretchFactor(0, 2);
    division->setStretchFactor(1, 3);

    connect(m_arbolWidget, &QTreeWidget::currentItemChanged, this,
            enSlot(this, [this] { seleccionCambio(); }));
    // Permission is checked before the node, so a user without it gets the message wherever the
    // double click falls. The top node stands for the company and has no parent, so it never opens
    // the editor.
    connect(m_arbolWidget, &QTreeWidget::itemDoubleClicked, this, enSlot(this, [this] {
                QTreeWidgetItem *nodo = m_arbolWidget->currentItem();
                QString mensaje;
                if (!puedeModificar(mensaje)) {
                    dialogoInformacion(kOrgCaption, QStringLiteral("No tiene permiso para modificar"), 0);
                } else if (nodo != nullptr && nodo->parent() != nullptr) {
                    modificar();
                }
            }));
    connect(m_arbolWidget, &ArbolPlazasWidget::plazaSoltada, this,
            [this](QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino) {
                atrapaError(kOrgCaption, [&] { mueve(arrastrado, destino); });
            });
    // Runs on each drag move over a valid target and once more on the drop, so it must stay cheap
    // and open no dialog. The reason for a refusal is dropped here; the user just sees that the
    // target does not accept.
    m_arbolWidget->puedeArrastrar = [this] {
        QString mensaje;
        return puedeModificar(mensaje);
    };
    connect(expandir, &QPushButton::clicked, this, [this] { m_arbol->expande(false); });
    // Collapsing also takes the selection back to the top, since the node selected before may now
    // be hidden inside a closed branch. The top node exists only after the first load, hence the
    // null check.
    connect(compactar, &QPushButton::clicked, this, [this] {
        m_arbol->expande(true);
        m_arbol->seleccionaPlaza(0);
        if (m_arbol->raiz() != nullptr) {
            m_arbolWidget->setCurrentItem(m_arbol->raiz());
        }
    });
    connect(buscarPlaza, &QPushButton::clicked, this, enSlot(this, [this] { buscaPlaza(); }));
    connect(buscar, &QPushButton::clicked, this, enSlot(this, [this] { buscaEmpleado(); }));
    connect(tabulador, &QPushButton::clicked, this, enSlot(this, [this] { aplicaTabulador(); }));
    connect(jefe, &QPushButton::clicked, this, enSlot(this, [this] { ubicaJefe(); }));
    // The photo is asked for when the button goes down, and from then on muestraPanel asks for it
    // on each change of position. With the button up no photo is read.
    connect(m_fotoBoton, &QPushButton::toggled, this, enSlot(this, [this] {
                m_foto->setVisible(m_fotoBoton->isChecked());
                if (m_fotoBoton->isChecked()) {
                    muestraFoto();
                }
            }));
    connect(m_empleadoActivo, &QPushButton::clicked, this, enSlot(this, [this] { activa(titularPlaza()); }));
    // The employee is read at the time of the click, from the row of the subordinates' dataset
    // that is current then.
    connect(m_plazaActiva, &QPushButton::clicked, this,
            enSlot(this, [this] { activa(orgEntero(m_dm.cdsOrganigrama(), "CB_CODIGO")); }));
    connect(m_grid, &VelaGrid::doubleClicked, this, enSlot(this, [this] { doEdit(); }));
    resize(1000, 620);
}

// The datasets belong to the data module, which this screen holds just by reference, so the grid
// and the data source let go of them before the widgets are destroyed.
Organigrama::~Organigrama()
{
    m_grid->setDataSet(nullptr);
    dataSource()->setDataSet(nullptr);
}

int Organigrama::folioPlaza() const
{
    return orgEntero(m_dm.cdsPlazas(), "PL_FOLIO");
}

int Organigrama::titularPlaza() const
{
    return orgEntero(m_dm.cdsPlazas(), "CB_CODIGO");
}

// Gives an empty name for a vacant position (0), when no lookup service is set and when the
// employee is not found. Whatever a failed lookup left in the text is cleared, so that it cannot
// be shown as a name.
QString Organigrama::nombreEmpleado(int empleado) const
{
    QString nombre;
    const ContextoRecursos &c = m_dm.contexto();
    if (empleado > 0 && c.empleadoLookup && !c.empleadoLookup(empleado, nombre)) {
        nombre.clear();
    }
    return nombre;
}

void Organigrama::conectaDatos()
{
    const ContextoRecursos &c = m_dm.contexto();
    if (VelaClientDataSet *puestos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPuestos")) : nullptr) {
        puestos->conectar();
    }
    m_dm.cdsEmpPlaza().conectar();
    // The tree is loaded on the first connection and later ones keep it as it is; refrescaDatos is
    // the way to read it again. The flag is cleared after the load, so a load that throws is tried
    // again on the next connection.
    if (m_inicial) {
        cargaOrganigrama();
        m_inicial = false;
    }
    if (m_dm.cdsPlazas().isActive()) {
        dataSource()->setDataSet(&m_dm.cdsPlazas());
    }
}

void Organigrama::refrescaDatos()
{
    cargaOrganigrama();
    m_dm.cdsEmpPlaza().refrescar();
}

// An empty chart still counts as having data; whether there is a position to act on is decided in
// puedeModificar and puedeBorrar, each with its own message.
bool Organigrama::noHayDatos() const
{
    return false;
}

void Organigrama::cargaOrganigrama()
{
    const CursorEspera espera;
    // The selected folio must be taken before the nodes are rebuilt, because it is what llena uses
    // to select the same position again.
    const int folio = m_arbol->folioSeleccionado();
    VelaClientDataSet &arbol = m_dm.cdsArbolPlazas();
    arbol.refrescar();
    const QString raiz = m_servicios.nombreEmpresa ? m_servicios.nombreEmpresa() : QString();
    {
        // Filling the tree changes the current node, and each change would otherwise read a
        // position from the server. With the signals held, the call to seleccionCambio after this
        // block does it once, with the tree complete.
        const QSignalBlocker quieto(m_arbolWidget);
        m_arbol->llena(ArbolOrganigrama::plazasDe(arbol), raiz, folio);
        m_arbol->raiz()->setExpanded(true);
    }
    seleccionCambio();
}

void Organigrama::seleccionCambio()
{
    QTreeWidgetItem *nodo = m_arbolWidget->currentItem();
    if (nodo == nullptr || m_seleccionando) {
        return;
    }
    const CursorEspera espera;
    const int folio = ArbolOrganigrama::folioNodo(nodo);
    m_dm.estado<EstadoPlazas>().plazaArbol = folio;
    // Both views are detached before the position is read and attached again afterwards, so they
    // do not follow the datasets while their contents are being replaced. refrescaPlaza has to
    // come between the two steps.
    m_grid->setDataSet(nullptr);
    dataSource()->setDataSet(nullptr);
    PlazasRecursos(m_dm).refrescaPlaza(folio, false);
    dataSource()->setDataSet(&m_dm.cdsPlazas());
    m_grid->setDataSet(&m_dm.cdsOrganigrama());
    m_grid->muestraSoloColumnas(kOrgColumnas);
    muestraPanel();
    // These figures come from the nodes of the tree and not from the datasets just read, so they
    // are right only as long as the tree is kept up to date after each change.
    const ArbolOrganigrama::Cuenta cuenta = ArbolOrganigrama::cuentaPlazas(nodo);
    m_plazas->setText(QString::number(cuenta.plazas));
    m_ocupadas->setText(QString::number(cuenta.ocupadas));
    m_vacantes->setText(QString::number(cuenta.vacantes));
    m_grid->resizeColumnsToContents();
    // The message waits until the panel is filled, so the screen behind the dialog already matches
    // the selection. Folio 0 gives no message, since no position is expected for it.
    if (m_dm.cdsPlazas().isEmpty() && folio > 0) {
        dialogoInformacion(kOrgCaption, kOrgNoExiste.arg(folio), 0);
    }
}

void Organigrama::muestraPanel()
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    const bool hay = plazas.isActive() && !plazas.isEmpty();
    m_panel->setVisible(hay);
    const int titular = titularPlaza();
    m_empleadoActivo->setEnabled(titular > 0);
    m_titularNombre->setText(nombreEmpleado(titular));
    QString jefe;
    // The boss's name takes two steps: PL_REPORTA finds the boss's position in the lookup dataset,
    // and the CB_CODIGO of that row gives the employee. With PL_REPORTA 12 and a holder 340 in
    // position 12, the label shows the name of employee 340. It stays empty when there is no boss
    // or the boss's position is vacant.
    const int reporta = orgEntero(plazas, "PL_REPORTA");
    if (reporta > 0 && PlazasRecursos(m_dm).plazaEnLookup(reporta)) {
        jefe = nombreEmpleado(orgEntero(m_dm.cdsPlazasLookup(), "CB_CODIGO"));
    }
    m_reportaNombre->setText(jefe);
    const int subordinados = m_dm.cdsOrganigrama().isActive() ? m_dm.cdsOrganigrama().recordCount() : 0;
    m_subordinados->setTitle(kOrgSubordinadosCaption.arg(subordinados));
    m_plazaActiva->setEnabled(subordinados > 0);
    if (m_fotoBoton->isChecked()) {
        muestraFoto();
    }
}

void Organigrama::muestraFoto()
{
    const int titular = titularPlaza();
    QImage imagen;
    if (titular > 0) {
        m_dm.consultas().getOrganigramaFoto(titular);
        const VelaClientDataSet &foto = m_dm.cdsFotoOrganigrama();
        // The photo's field, as the server names it.
        const Field *campo = nullptr;
        // The names are tried in order and the first field found is kept; the second is looked up
        // only when the first is missing.
        for (const char *nombre : {"FOTOGRAFIA", "IM_BLOB"}) {
            if (campo == nullptr && foto.isActive() && !foto.isEmpty()) {
                campo = foto.findField(QLatin1String(nombre));
            }
        }
        if (campo != nullptr && !campo->isNull()) {
            imagen = cargaFotoDeCampo(campo->asBytes());
        }
    }
    // A vacant position or a missing photo sets an empty pixmap, which wipes the previous holder's
    // picture. Otherwise the image is fitted into the 150 x 170 label with its proportions kept:
    // one of 300 x 200 becomes 150 x 100.
    m_foto->setPixmap(imagen.isNull() ? QPixmap()
                                      : QPixmap::fromImage(imagen.scaled(m_foto->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
}

bool Organigrama::puedeModificar(QString &mensaje) const
{
    if (!BaseConsulta::puedeModificar(mensaje)) {
        return false;
    }
    if (folioPlaza() <= 0) {
        mensaje = kOrgSinModificar;
        return false;
    }
    // The edit works on the loaded record but updates the selected node, so the two must be the
    // same position. If the tree is on 12 and the record loaded is 9, the edit is refused with a
    // message that names 12.
    if (m_arbol->folioSeleccionado() != folioPlaza()) {
        mensaje = kOrgNoUbicada.arg(m_arbol->folioSeleccionado());
        return false;
    }
    return true;
}

bool Organigrama::puedeBorrar(QString &mensaje) const
{
    if (!BaseConsulta::puedeBorrar(mensaje)) {
        return false;
    }
    if (folioPlaza() <= 0) {
        mensaje = kOrgSinBorrar;
        return false;
    }
    if (titularPlaza() > 0) {
        mensaje = kOrgConTitular;
        return false;
    }
    if (m_arbol->folioSeleccionado() != folioPlaza()) {
        mensaje = kOrgNoUbicada.arg(m_arbol->folioSeleccionado());
        return false;
    }
    // Vacant subordinates do not prevent the deletion, as they go together with the position; one
    // with a holder anywhere this check finds it does. It looks at the tree, so holders assigned
    // since the last load are left to the count made in borrar.
    if (ArbolOrganigrama::tieneTitularSubordinado(m_arbolWidget->currentItem())) {
        mensaje = kOrgSubordinados;
        return false;
    }
    return true;
}

void Organigrama::agregar()
{
    if (!m_servicios.agregaPlazas) {
        return;
    }
    const ContextoRecursos &c = m_dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpPlaza));
    }
    // The kind of employee lookup is shared through the context, so it is put back on each way
    // out, including a cancelled dialog or an exception.
    const auto reset = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    int rama = m_arbol->folioSeleccionado();
    if (!m_servicios.agregaPlazas(rama) || !PlazasRecursos(m_dm).getPlazasArbol(rama)) {
        return;
    }
    const std::vector<NodoPlaza> nuevas = ArbolOrganigrama::plazasDe(m_dm.cdsArbolPlazas());
    QTreeWidgetItem *nodo = m_arbol->buscaNodo(rama);
    if (nodo == nullptr) {
        nodo = m_arbol->raiz();
    }
    {
        // The node is selected with signals held and the details are read explicitly afterwards.
        // Had the node been current already, setCurrentItem would emit nothing and the new
        // subordinates would not appear in the grid.
        const QSignalBlocker quieto(m_arbolWidget);
        m_arbol->agregaNuevas(nuevas, nodo);
        m_arbolWidget->setCurrentItem(nodo);
    }
    seleccionCambio();
}

void Organigrama::modificar()
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    QTreeWidgetItem *nodo = m_arbolWidget->currentItem();
    if (nodo == nullptr) {
        return;
    }
    // Taken before the edit, as the dataset holds the new boss afterwards; the comparison of the
    // two decides whether the node moves.
    const int reportaAntes = orgEntero(plazas, "PL_REPORTA");
    EstadoPlazas &estado = m_dm.estado<EstadoPlazas>();
    // Keeps the position and its whole branch out of the choices for its boss, which would form a
    // cycle. A branch of 5, 7 and 9 gives a filter that excludes those three folios. The filter is
    // shared state, so the guard clears it even when the edit throws.
    estado.filtroReportaAPlaza =
        QStringLiteral("NOT ( PL_FOLIO IN ( %1 ) )").arg(ArbolOrganigrama::listaFoliosRama(nodo));
    {
        const auto limpia = qScopeGuard([&estado] { estado.filtroReportaAPlaza.clear(); });
        plazas.modificar();
    }
    muestraPanel();
    if (plazas.isEmpty()) {
        return;
    }
    const int folio = orgEntero(plazas, "PL_FOLIO");
    const int reporta = orgEntero(plazas, "PL_REPORTA");
    ArbolOrganigrama::actualizaNodo(nodo, folio, plazas.field(QStringLiteral("PL_NOMBRE")).asString(),
                                    titularPlaza());
    if (reporta != reportaAntes) {
        // Reporting to 0 means hanging from the top node. When the new boss has no node in this
        // tree, or lies inside the moved branch, the node stays where it is until the chart is
        // loaded again.
        QTreeWidgetItem *destino = reporta == 0 ? m_arbol->raiz() : m_arbol->buscaNodo(reporta);
        if (destino != nullptr && !ArbolOrganigrama::estaEnRama(destino, nodo)) {
            const QSignalBlocker quieto(m_arbolWidget);
            m_arbol->mueveNodo(nodo, destino);
            m_arbolWidget->setCurrentItem(nodo);
        }
    }
    m_arbolWidget->viewport()->update();
}

void Organigrama::borrar()
{
    QTreeWidgetItem *nodo = m_arbolWidget->currentItem();
    const QString rama = ArbolOrganigrama::listaFoliosRama(nodo);
    if (rama.isEmpty()) {
        dialogoError(kOrgCaption, kOrgSinRama, 0);
        return;
    }
    // The default button is No, so pressing Enter by habit does not delete a branch.
    if (!dialogoConfirma(kOrgCaption, kOrgConfirmaBorrar, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    m_dm.estado<EstadoPlazas>().plazaArbol = 0;
    int cuantas = 0;
    PlazasRecursos(m_dm).borrarPlazas(rama, cuantas);
    // The branch is a list of folios separated by commas, so its size is the commas plus one:
    // "5,7,9" has two commas and three positions. If the server deleted all three, taking the node
    // out is enough and the tree need not be filled again.
    if (cuantas == int(rama.count(QLatin1Char(',')) + 1)) {
        {
            const QSignalBlocker quieto(m_arbolWidget);
            m_arbol->borraNodo(nodo);
        }
        seleccionCambio();
        return;
    }
    // Not all went (another user gave one a holder meanwhile): the tree was read again after the
    // warning, and shows what is left.
    const QString raiz = m_servicios.nombreEmpresa ? m_servicios.nombreEmpresa() : QString();
    // Read before llena rebuilds the tree, after which the node pointer must not be used.
    const int folio = ArbolOrganigrama::folioNodo(nodo);
    {
        const QSignalBlocker quieto(m_arbolWidget);
        m_arbol->llena(ArbolOrganigrama::plazasDe(m_dm.cdsArbolPlazas()), raiz, folio);
        m_arbol->raiz()->setExpanded(true);
    }
    seleccionCambio();
}

void Organigrama::mueve(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino)
{
    if (!ArbolPlazasWidget::aceptaDestino(arrastrado, destino)) {
        return;
    }
    const int folio = ArbolOrganigrama::folioNodo(arrastrado);
    const int reporta = ArbolOrganigrama::folioNodo(destino);
    // The selection is remembered by folio and not by node, so it can be found again whether the
    // node is moved or the whole tree is rebuilt.
    const int seleccionado = m_arbol->folioSeleccionado();
    bool movida = false;
    {
        const CursorEspera espera;
        // The panel lets go of the record while the change is made; seleccionCambio attaches it
        // again, called directly below after a move or through cargaOrganigrama after a refusal.
        dataSource()->setDataSet(nullptr);
        movida = PlazasRecursos(m_dm).mueveReporta(folio, reporta);
    }
    if (movida) {
        const QSignalBlocker quieto(m_arbolWidget);
        m_arbol->mueveNodo(arrastrado, destino);
        m_arbol->seleccionaPlaza(seleccionado);
    } else {
        dialogoInformacion(kOrgCaption, kOrgNoMovida.arg(folio).arg(reporta), 0);
        // The selection is restored first because cargaOrganigrama keeps whichever position is
        // selected when it starts. It also ends in seleccionCambio, so returning here avoids
        // reading the position twice.
        m_arbol->seleccionaPlaza(seleccionado);
        cargaOrganigrama();
        return;
    }
    seleccionCambio();
}

void Organigrama::buscaPlaza()
{
    QString llave;
    QString descripcion;
    if (m_dm.cdsPlazasLookup().search(QString(), llave, descripcion)) {
        // Changing the current node sets off seleccionCambio through the tree's signal, so nothing
        // else has to be read here.
        m_arbol->seleccionaPlaza(llave.toInt());
    }
}

void Organigrama::buscaEmpleado()
{
    if (!m_servicios.buscaEmpleado) {
        return;
    }
    m_arbolWidget->setFocus();
    const ContextoRecursos &c = m_dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpPlaza));
    }
    const auto reset = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    int numero = 0;
    QString nombre;
    if (!m_servicios.buscaEmpleado(numero, nombre) || numero <= 0) {
        return;
    }
    bool hallado = false;
    // When the company works with positions, the employee's own record tells the node: employee
    // 340 with CB_PLAZA 12 selects position 12. Otherwise the tree is searched for the node held
    // by that employee. empleadoLookup has to succeed before CB_PLAZA is read, and an employee
    // without a position ends in the "not found" message.
    if (c.usaPlazas && c.usaPlazas()) {
        QString descripcion;
        ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
        if (c.empleadoLookup && c.empleadoLookup(numero, descripcion) && lookup != nullptr) {
            const int plaza = orgEntero(*lookup, "CB_PLAZA");
            hallado = plaza > 0 && m_arbol->seleccionaPlaza(plaza);
        }
    } else {
        hallado = m_arbol->seleccionaEmpleado(numero);
    }
    if (!hallado) {
        dialogoInformacion(kOrgCaption, kOrgEmpleadoFuera.arg(numero).arg(nombre), 0);
    }
}

void Organigrama::aplicaTabulador()
{
    if (dialogoConfirma(kOrgAtencion, kOrgTabulador, 0, MsgDlgBtn::mbNo)) {
        PlazasRecursos(m_dm).refrescaTabuladorPlaza();
        // The selected node has not changed, so no signal comes; the position is read again by
        // hand to show what the salary table altered.
        seleccionCambio();
    }
}

void Organigrama::ubicaJefe()
{
    const int reporta = orgEntero(m_dm.cdsPlazas(), "PL_REPORTA");
    // A position without a boss and one whose boss is not in the tree get the same message.
    if (reporta <= 0 || !m_arbol->seleccionaPlaza(reporta)) {
        dialogoInformacion(kOrgCaption, kOrgSinJefe, 0);
    }
}

// Does nothing for employee 0, the value of a vacant position or an empty grid, or when the
// service is not set.
void Organigrama::activa(int empleado)
{
    if (empleado > 0 && m_servicios.activaEmpleado) {
        m_servicios.activaEmpleado(empleado);
    }
}

} // namespace cardo
