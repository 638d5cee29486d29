/*
 * Runs the list screens for users, supervisor users and user groups, and a modal tree in which
 * groups change parent by drag and drop. The screens work on data sets taken from DmSistema: each
 * connects one, binds it to its grid and hands adding and editing over to it. The two user screens
 * also hang a row filter on their data set while connected and take it off before disconnecting.
 * The group map edits the same groups data set that the group list shows, so the list saves and
 * restores its order and position around the dialog. Drops in the map stay pending in that data
 * set until they are sent or undone.
 */
#include "sistema/widgets/sist_usuarios.h"
#include "ui/forms/cerrar_edicion.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QDropEvent>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// These are UTF-8 bytes and some carry accents, so they are turned into text with
// QString::fromUtf8; a Latin-1 conversion would garble "opción".
const char *const kSistUsuariosCaption = "Usuarios";
const char *const kSistGruposCaption = "Grupos de Usuarios";
const char *const kSistArbolCaption = "Mapa de Grupos de Usuarios";
const char *const kSistSinPermiso = "No Tiene Permiso Para Modificar Registros";
const char *const kSistNoImplementada = "Esta opción no ha sido implementada";

// A missing field and a null cell both give the empty text, so callers need not check which fields
// the data set has.
QString suTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// A missing field and a null cell both read as 0, so a null GR_PADRE looks the same as parent 0.
int suEntero(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

QPushButton *suBoton(const QString &texto, const QString &nombre, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    b->setToolTip(hint);
    return b;
}

// The search box with its toggle button ("Buscar", hint "Buscar Reporte"): typing presses the
// button when the text is not empty and releases it when it is; both re-filter.
void suBusqueda(QWidget *forma, QWidget *padre, QHBoxLayout *fila, QLineEdit *&busca, QPushButton *&boton,
                const std::function<void()> &filtra)
{
    busca = new QLineEdit(padre);
    busca->setObjectName(QStringLiteral("EBuscaNombre"));
    busca->setMinimumWidth(200);
    boton = new QPushButton(QStringLiteral("Buscar"), padre);
    boton->setObjectName(QStringLiteral("BBusca"));
    boton->setCheckable(true);
    boton->setToolTip(QStringLiteral("Buscar Reporte"));
    fila->addWidget(new QLabel(QStringLiteral("Busca:"), padre));
    fila->addWidget(busca);
    fila->addWidget(boton);
    QPushButton *b = boton;
    QObject::connect(busca, &QLineEdit::textChanged, forma, [forma, b, filtra](const QString &texto) {
        {
            // setChecked() would emit toggled, whose handler below filters as well; with the
            // signal blocked each change of the text filters once.
            const QSignalBlocker bloqueo(b);
            b->setChecked(!texto.isEmpty());
        }
        atrapaError(forma->windowTitle(), filtra);
    });
    // Reached when the user clicks the button. Releasing it leaves the text in the box but lifts
    // the name filter, because the filters read the text only while the button is pressed.
    QObject::connect(boton, &QPushButton::toggled, forma,
                     [forma, filtra] { atrapaError(forma->windowTitle(), filtra); });
}

// The groups' tree with drag and drop inside itself only.
class ArbolGruposVista final : public QTreeWidget
{
public:
    ArbolGruposVista(SistArbolGrupos &mapa, QWidget *parent)
        : QTreeWidget(parent)
        , m_mapa(mapa)
    {
        setHeaderHidden(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    // The same test as the drop itself, applied while the mouse moves, so the cursor already shows
    // whether the node under it would take the dragged one. The dragged node is the tree's current
    // item.
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QTreeWidgetItem *destino = itemAt(event->position().toPoint());
        if (event->source() == this && SistArbolGrupos::aceptaSoltar(currentItem(), destino)) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }

    void dropEvent(QDropEvent *event) override
    {
        QTreeWidgetItem *destino = itemAt(event->position().toPoint());
        // The tree moves the node itself once the data set took the change.
        event->setDropAction(Qt::IgnoreAction);
        // Had the drag ended as a move, the view would remove the dragged rows by itself, and the
        // node that suelta() had just placed would be lost.
        event->accept();
        if (event->source() == this) {
            atrapaError(QString::fromUtf8(kSistArbolCaption), [&] { m_mapa.suelta(currentItem(), destino); });
        }
    }

private:
    SistArbolGrupos &m_mapa;
};

} // namespace

// ---- Users ----

SistUsuarios::SistUsuarios(DmSistema &dm, ServiciosUsuarios servicios, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kSistUsuariosCaption));
    setIndexDerechos(DmBaseSistema::kDerechoUsuarios);
    setContextoAyuda(this, kAyuda);
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    // The callback is only stored here; it reads m_status and m_grupos, which are created below,
    // so it must not run before the constructor has made them.
    suBusqueda(this, areaCliente(), fila, m_busca, m_botonBusca, [this] { aplicaFiltro(); });
    m_status = new QComboBox(areaCliente());
    m_status->setObjectName(QStringLiteral("CBStatus"));
    QStringList estados;
    llenaListaFija(ListasFijas::lfFiltroStatusEmpleado, estados);
    m_status->addItems(estados);
    m_grupos = new QComboBox(areaCliente());
    m_grupos->setObjectName(QStringLiteral("CBGrupos"));
    m_grupos->setMinimumWidth(125);
    fila->addSpacing(12);
    fila->addWidget(new QLabel(QStringLiteral("Status:"), areaCliente()));
    fila->addWidget(m_status);
    fila->addSpacing(12);
    fila->addWidget(new QLabel(QStringLiteral("Grupo:"), areaCliente()));
    fila->addWidget(m_grupos);
    fila->addStretch(1);
    m_estado = new QLabel(areaCliente());
    m_estado->setObjectName(QStringLiteral("PanelBloqueo"));
    fila->addWidget(m_estado);

    auto *botones = new QHBoxLayout();
    botones->setContentsMargins(6, 0, 6, 4);
    m_activa = suBoton(QStringLiteral("Activar todos"), QStringLiteral("BActivaTodos"),
                       QStringLiteral("Activa Todos Los Usuarios"), areaCliente());
    m_bloquea = suBoton(QStringLiteral("Bloquear todos"), QStringLiteral("BBloqueaTodos"),
                        QStringLiteral("Bloquea Todos Los Usuarios"), areaCliente());
    m_supervisores = suBoton(QStringLiteral("Supervisores"), QStringLiteral("BSupervisores"),
                             QStringLiteral("Configurar Supervisores A Su Cargo"), areaCliente());
    m_superSupervisores =
        suBoton(QStringLiteral("Supervisor de supervisores"), QStringLiteral("BSuperSupervisores"),
                QStringLiteral("Configurar Supervisor de supervisor"), areaCliente());
    m_areas = suBoton(QStringLiteral("Areas"), QStringLiteral("BAreas"), QString(), areaCliente());
    m_ccosto =
        suBoton(QStringLiteral("Centros de costo"), QStringLiteral("BCCosto"), QString(), areaCliente());
    m_bloqueoSistema =
        suBoton(QStringLiteral("Bloquear/Desbloquear sistema"), QStringLiteral("BBloqueoSistema"),
                QStringLiteral("Bloquear/Desbloquear sistema"), areaCliente());
    for (QPushButton *b :
         {m_activa, m_bloquea, m_supervisores, m_superSupervisores, m_areas, m_ccosto, m_bloqueoSistema}) {
        botones->addWidget(b);
    }
    botones->addStretch(1);
    // Both layouts go in at index 0, the buttons first, so the filter row ends up above the
    // buttons and both above what the layout already held.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertLayout(0, botones);
        vertical->insertLayout(0, fila);
    }
    // Marks the users whose US_DENTRO is "S" in red, with the colours swapped for a selected row.
    // The painter works by row number, so it checks the range itself; a row outside it, or a data
    // set without the field, keeps the grid's own colours.
    grid()->setPintaRenglon(
        [this](int renglon, bool seleccionado) -> std::optional<VelaGrid::ColoresRenglon> {
            VelaLookupDataSet &ds = m_dm.cdsUsuarios();
            const Field *dentro = ds.findField(QStringLiteral("US_DENTRO"));
            if (dentro == nullptr || renglon < 0 || renglon >= ds.recordCount() ||
                dentro->cellAt(renglon).asString() != QLatin1String("S")) {
                return std::nullopt;
            }
            return VelaGrid::ColoresRenglon{seleccionado ? QColor(Qt::white) : QColor(Qt::red),
                                            seleccionado ? QColor(Qt::red) : QColor()};
        });

    // Connected after the status items are in: filling an empty combo selects its first item,
    // which would start a filter pass during construction. Later fills of the group combo block
    // its signals for the same reason.
    for (QComboBox *combo : {m_status, m_grupos}) {
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this] { atrapaError(windowTitle(), [this] { aplicaFiltro(); }); });
    }
    // The rows are filtered again afterwards because a change to all users can alter which of them
    // pass the status filter.
    connect(m_activa, &QPushButton::clicked, this, enSlot(this, [this] {
                const CursorEspera espera;
                m_dm.activaUsuarios();
                aplicaFiltro();
            }));
    connect(m_bloquea, &QPushButton::clicked, this, enSlot(this, [this] {
                const CursorEspera espera;
                m_dm.suspendeUsuarios();
                aplicaFiltro();
            }));
    // One button serves both ways: it sends the opposite of the present state. Without the service
    // nothing is written and the screen is just refreshed.
    connect(m_bloqueoSistema, &QPushButton::clicked, this, enSlot(this, [this] {
                if (m_servicios.grabaBloqueoSistema) {
                    m_servicios.grabaBloqueoSistema(!m_dm.bloqueoSistema());
                }
                doRefresh();
            }));
    connect(m_supervisores, &QPushButton::clicked, this, enSlot(this, [this] { supervisoresClick(false); }));
    connect(m_superSupervisores, &QPushButton::clicked, this,
            enSlot(this, [this] { supervisoresClick(true); }));
    connect(m_areas, &QPushButton::clicked, this, enSlot(this, [this] { areasClick(false); }));
    connect(m_ccosto, &QPushButton::clicked, this, enSlot(this, [this] { areasClick(true); }));
    resize(1000, 560);
}

// A missing service and a blank company code both count as no open company.
bool SistUsuarios::hayEmpresa() const
{
    const ServiciosEditUsuarios &e = m_servicios.edicion;
    return e.compania && !e.compania().trimmed().isEmpty();
}

// Rebuilds the group list and keeps the chosen group by its number, not its position. Signals are
// blocked because clear() and the first addItem() change the index and would filter with a
// half-filled list; the caller therefore applies the filter afterwards.
void SistUsuarios::llenaGrupos()
{
    const QSignalBlocker bloqueo(m_grupos);
    const int antes = m_grupos->currentData().toInt();
    m_grupos->clear();
    m_grupos->addItem(QStringLiteral("<Todos>"), 0);
    for (const QString &linea : m_dm.leeTodosGrupos()) {
        // A line is "number=name". Section 1 runs to the end, so "3=Ventas=Norte" gives the text
        // "Ventas=Norte" with 3 as its data.
        m_grupos->addItem(linea.section(u'=', 1), linea.section(u'=', 0, 0).toInt());
    }
    const int indice = m_grupos->findData(antes);
    m_grupos->setCurrentIndex(indice < 0 ? 0 : indice);
}

namespace {

// Field and title pairs, built once and used after connecting as well as after a refresh, so both
// show the same columns. GR_DESCRIP is the lookup field that aseguraGrupo() adds.
const std::vector<std::pair<QString, QString>> &suColumnasUsuarios()
{
    static const std::vector<std::pair<QString, QString>> columnas = {
        {QStringLiteral("US_CODIGO"), QString::fromUtf8("Número")},
        {QStringLiteral("US_CORTO"), QStringLiteral("Usuario")},
        {QStringLiteral("US_NOMBRE"), QStringLiteral("Nombre")},
        {QStringLiteral("GR_DESCRIP"), QStringLiteral("Grupo")},
        {QStringLiteral("US_ACTIVO"), QStringLiteral("Activo")},
        {QStringLiteral("US_DENTRO"), QStringLiteral("Dentro")},
        {QStringLiteral("US_LUGAR"), QString::fromUtf8("Teléfono")},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
        {QStringLiteral("US_BLOQUEA"), QStringLiteral("Prohibir")},
        {QStringLiteral("US_DOMAIN"), QStringLiteral("Dominio")},
    };
    return columnas;
}

} // namespace

void SistUsuarios::aseguraGrupo()
{
    // The group's name, read from the groups: the users bring only its number.
    VelaLookupDataSet &ds = m_dm.cdsUsuarios();
    // The groups have to be connected first, as the lookup is added only if their GR_DESCRIP can
    // be found. The checks make a repeated call harmless: a data set that already has the field
    // does not get a second one, and one whose fields were rebuilt without it gets it back.
    VelaLookupDataSet &grupos = m_dm.cdsGrupos();
    grupos.conectar();
    if (ds.isActive() && ds.findField(QStringLiteral("GR_DESCRIP")) == nullptr &&
        ds.findField(QStringLiteral("GR_CODIGO")) != nullptr &&
        grupos.findField(QStringLiteral("GR_DESCRIP")) != nullptr) {
        ds.addLookupField(QStringLiteral("GR_DESCRIP"), grupos, QStringLiteral("GR_CODIGO"),
                          QStringLiteral("GR_CODIGO"), QStringLiteral("GR_DESCRIP"));
    }
}

// The order matters: the lookup field is added once the users are active, the filter handler is
// set before filtering is switched on, and the group combo is filled before aplicaFiltro() reads
// the chosen group from it.
void SistUsuarios::conectaDatos()
{
    VelaLookupDataSet &ds = m_dm.cdsUsuarios();
    ds.conectar();
    aseguraGrupo();
    ds.events().onFilterRecord = [this](ClientDataSet &d) { return pasaFiltro(d); };
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    llenaGrupos();
    aplicaFiltro();
    muestraEstado();
}

void SistUsuarios::despuesConectar()
{
    BaseGridLectura::despuesConectar();
    grid()->muestraSoloColumnas(suColumnasUsuarios());
}

// The data set belongs to the data module and can outlive this screen. Its handler captures this
// screen, so leaving it set would let a later filter pass call into a destroyed object, and
// leaving the filter on would hide rows from other users of the data set.
void SistUsuarios::antesDesconectar()
{
    BaseGridLectura::antesDesconectar();
    m_dm.cdsUsuarios().setFiltered(false);
    m_dm.cdsUsuarios().events().onFilterRecord = nullptr;
}

// The lookup field is checked again before the columns are chosen, because one of those columns is
// the group's name. The filter values are left as they were.
void SistUsuarios::refrescaDatos()
{
    m_dm.cdsUsuarios().refrescar();
    aseguraGrupo();
    grid()->muestraSoloColumnas(suColumnasUsuarios());
    muestraEstado();
    doBestFit();
}

// Decides whether the current row stays visible: it must pass the status, the group and the name
// test, and a test whose filter is not set lets everything through. It reads the values that
// aplicaFiltro() stored, not the controls.
bool SistUsuarios::pasaFiltro(ClientDataSet &ds) const
{
    // The fields found while aplicaFiltro filters, otherwise looked up for the row; the cheap
    // tests first, the name compared without making an upper-case copy of it.
    const bool enCache = m_campos.ds == &ds;
    const auto campo = [&ds](const Field *enCacheCampo, bool usaCache, const char *nombre) {
        return usaCache ? enCacheCampo : ds.findField(QLatin1String(nombre));
    };
    // A null cell reads as the empty text and as 0.
    const auto texto = [](const Field *f) { return f == nullptr ? QString() : f->asString(); };
    // Index 0 keeps the rows with US_ACTIVO "S" and index 1 those with "N"; any other index,
    // including -1 for no selection, skips the test. The order of the status list must therefore
    // match these numbers.
    if (m_statusFiltro == 0 || m_statusFiltro == 1) {
        if (texto(campo(m_campos.activo, enCache, "US_ACTIVO")) !=
            (m_statusFiltro == 0 ? QLatin1String("S") : QLatin1String("N"))) {
            return false;
        }
    }
    if (m_grupoFiltro != 0) {
        const Field *grupo = campo(m_campos.grupo, enCache, "GR_CODIGO");
        // With a group chosen, a data set without GR_CODIGO shows no rows at all.
        if (grupo == nullptr || grupo->asInteger() != m_grupoFiltro) {
            return false;
        }
    }
    return m_textoFiltro.isEmpty() ||
           texto(campo(m_campos.nombre, enCache, "US_NOMBRE")).contains(m_textoFiltro, Qt::CaseInsensitive);
}

// Copies the controls into the filter values and runs the filter again. The values are stored even
// when the data set is not active yet; conectaDatos() calls this again once it is.
void SistUsuarios::aplicaFiltro()
{
    m_textoFiltro = m_botonBusca->isChecked() ? m_busca->text().toUpper() : QString();
    m_statusFiltro = m_status->currentIndex();
    m_grupoFiltro = m_grupos->currentData().toInt();
    VelaLookupDataSet &ds = m_dm.cdsUsuarios();
    if (!ds.isActive()) {
        return;
    }
    // Must agree with the tests in pasaFiltro(): a new criterion missing here would be ignored
    // whenever it was the only one set, because filtering would stay off.
    const bool filtra =
        !m_textoFiltro.isEmpty() || m_statusFiltro == 0 || m_statusFiltro == 1 || m_grupoFiltro != 0;
    // Switched off and on so that the rows are filtered again with the new values; the filter's
    // fields are found once for that pass only (a later pass, after a refresh, finds them again).
    m_campos = {&ds, ds.findField(QStringLiteral("US_NOMBRE")), ds.findField(QStringLiteral("US_ACTIVO")),
                ds.findField(QStringLiteral("GR_CODIGO"))};
    // The field pointers hold only as long as the data set keeps its fields, which a refresh may
    // replace. The guard forgets them on leaving, also when a filter pass throws, and pasaFiltro()
    // then looks the fields up by name.
    const auto olvida = qScopeGuard([this] { m_campos = {}; });
    ds.setFiltered(false);
    ds.setFiltered(filtra);
}

void SistUsuarios::muestraEstado()
{
    const bool bloqueado = m_dm.bloqueoSistema();
    m_estado->setText(bloqueado ? QStringLiteral("Sistema Bloqueado") : QStringLiteral("Sistema Habilitado"));
    m_estado->setStyleSheet(bloqueado ? QStringLiteral("color: red; font-weight: bold;")
                                      : QStringLiteral("color: black;"));
}

// Set on each showing and not in the constructor, since the captions, rights and open company come
// from services whose answers can change between showings.
void SistUsuarios::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    atrapaError(windowTitle(), [this] {
        const ServiciosEditUsuarios &e = m_servicios.edicion;
        // Both names may be configured by the user's installation; a missing service or a blank
        // name falls back to the fixed caption. The tooltips are built from the resulting caption,
        // so the caption has to be set first.
        const QString areas =
            e.globalTexto ? e.globalTexto(SistEditUsuarios::kGlobalNombreAreas).trimmed() : QString();
        const QString costeo = e.nombreCosteo ? e.nombreCosteo().trimmed() : QString();
        m_areas->setText(areas.isEmpty() ? QStringLiteral("Areas") : areas);
        m_areas->setToolTip(QStringLiteral("Configurar %1 A Su Cargo").arg(m_areas->text()));
        m_ccosto->setText(costeo.isEmpty() ? QStringLiteral("Centros de costo") : costeo);
        m_ccosto->setToolTip(QStringLiteral("Configurar %1 A Su Cargo").arg(m_ccosto->text()));
        const ServiciosForma &forma = ServiciosForma::actuales();
        m_activa->setEnabled(forma.derecho(SistEditUsuarios::kDerechoActivaUsuarios, kBitConsulta));
        m_bloquea->setEnabled(forma.derecho(SistEditUsuarios::kDerechoBloqueaUsuarios, kBitConsulta));
        // The button to block the system is shown only when the active group is number 1; without
        // the service it stays hidden.
        m_bloqueoSistema->setVisible(m_servicios.grupoActivo && m_servicios.grupoActivo() == 1);
        const bool empresa = hayEmpresa();
        const auto disponible = [&e](const QString &clase) { return e.disponible && e.disponible(clase); };
        const std::pair<QPushButton *, QString> dialogos[] = {
            {m_supervisores, SistEditUsuarios::claseSupervisores()},
            {m_superSupervisores, SistEditUsuarios::claseSuperSupervisores()},
            {m_areas, SistEditUsuarios::claseAreas()},
            {m_ccosto, SistEditUsuarios::claseCCosto()}};
        // A dialog needs an open company and a service that reports it as available. With a
        // company but no such dialog, the tooltip says the option is not implemented; with no
        // company the button is just disabled. This runs after the tooltips above so that it can
        // replace them.
        for (const auto &[boton, claseDialogo] : dialogos) {
            boton->setEnabled(empresa && disponible(claseDialogo));
            if (empresa && !boton->isEnabled()) {
                boton->setToolTip(QString::fromUtf8(kSistNoImplementada));
            }
        }
        grid()->setAgrupamiento(true);
        muestraEstado();
    });
}

void SistUsuarios::resizeEvent(QResizeEvent *event)
{
    BaseGridLectura::resizeEvent(event);
    // The combo follows the window between 125 and 250 pixels: a width of 1000 gives 337, cut to
    // 250; 800 gives 137; 700 gives 37, raised to 125.
    m_grupos->setFixedWidth(std::clamp(event->size().width() - 663, 125, 250));
}

void SistUsuarios::agregar()
{
    m_dm.cdsUsuarios().agregar();
    doBestFit();
}

void SistUsuarios::borrar()
{
    m_dm.cdsUsuarios().borrar();
    doBestFit();
}

void SistUsuarios::modificar()
{
    m_dm.cdsUsuarios().modificar();
    doBestFit();
}

// Adds to the inherited check one that depends on the current user row, so the answer for one row
// does not hold for another.
bool SistUsuarios::puedeModificar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeModificar(mensaje)) {
        return false;
    }
    if (!m_dm.puedeModificarUsuarioPropio(m_dm.cdsUsuarios())) {
        mensaje = QString::fromUtf8(kSistSinPermiso);
        return false;
    }
    return true;
}

// Opens the dialog for the supervisors in the current user's charge, or for the supervisor of
// supervisors, and saves only if it is accepted. It stops with a message when the user may not be
// modified or when the global supervisor level is below 1 or cannot be read.
void SistUsuarios::supervisoresClick(bool deSupervisores)
{
    QString mensaje;
    if (!puedeModificar(mensaje)) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        return;
    }
    const ServiciosEditUsuarios &e = m_servicios.edicion;
    if (!e.globalEntero || e.globalEntero(SistEditUsuarios::kGlobalNivelSupervisores) < 1) {
        dialogoInformacion(windowTitle(),
                           QStringLiteral("No es posible configurar supervisores a su cargo porque no se ha "
                                          "definido un nivel supervisor en globales."),
                           0);
        return;
    }
    // Read once before the dialog opens, so that the levels prepared and the levels saved belong
    // to the same user even if the current row changes meanwhile.
    const int usuario = suEntero(m_dm.cdsUsuarios(), "US_CODIGO");
    m_dm.setPantallaNivelSugerido(DmBaseSistema::kNivelSugeridoUsuario);
    if (m_servicios.preparaNiveles) {
        m_servicios.preparaNiveles(usuario);
    }
    // Without a dialog service this is false, so nothing is saved. The same flag picks the dialog
    // here and the kind of levels saved below; the two must go together.
    const bool aceptado =
        e.abreDialogo && e.abreDialogo(deSupervisores ? SistEditUsuarios::claseSuperSupervisores()
                                                      : SistEditUsuarios::claseSupervisores());
    if (aceptado && m_servicios.grabaNiveles) {
        const CursorEspera espera;
        m_servicios.grabaNiveles(deSupervisores, usuario);
    }
}

// Opens the dialog for cost centres or for areas. Its answer is not used, so nothing is saved here
// after it closes.
void SistUsuarios::areasClick(bool ccosto)
{
    if (!m_dm.puedeModificarUsuarioPropio(m_dm.cdsUsuarios())) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSistSinPermiso), 0);
        return;
    }
    const ServiciosEditUsuarios &e = m_servicios.edicion;
    if (e.abreDialogo) {
        e.abreDialogo(ccosto ? SistEditUsuarios::claseCCosto() : SistEditUsuarios::claseAreas());
    }
}

// ---- Supervisor users ----

EmpConsultaSupervisores::EmpConsultaSupervisores(DmSistema &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Supervisores"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    suBusqueda(this, areaCliente(), fila, m_busca, m_botonBusca, [this] { aplicaFiltro(); });
    fila->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertLayout(0, fila);
    }
    resize(900, 520);
}

// The handler reads m_texto when each row is tested, so aplicaFiltro() can change the search
// without setting the handler again.
void EmpConsultaSupervisores::conectaDatos()
{
    m_dm.cdsGrupos().conectar();
    VelaLookupDataSet &ds = m_dm.cdsUsuariosSupervisorEmp();
    ds.conectar();
    ds.events().onFilterRecord = [this](ClientDataSet &d) {
        // One match in the short name, the name or the e-mail is enough. m_texto is already in
        // upper case, so the field is raised too: "ana" is stored as "ANA" and finds "Mariana".
        for (const char *campo : {"US_CORTO", "US_NOMBRE", "US_EMAIL"}) {
            if (suTexto(d, campo).toUpper().contains(m_texto)) {
                return true;
            }
        }
        return false;
    };
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    aplicaFiltro();
}

void EmpConsultaSupervisores::despuesConectar()
{
    BaseGridLectura::despuesConectar();
    grid()->muestraSoloColumnas({{QStringLiteral("US_CODIGO"), QString::fromUtf8("Número")},
                                 {QStringLiteral("US_CORTO"), QStringLiteral("Usuario")},
                                 {QStringLiteral("US_NOMBRE"), QStringLiteral("Nombre")},
                                 {QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
                                 {QStringLiteral("US_USA_QTZ"), QStringLiteral("Usa QTZ")},
                                 {QStringLiteral("US_A_CARDO"), QStringLiteral("Acceso a CARDO")},
                                 {QStringLiteral("US_EMAIL"), QStringLiteral("Correo")}});
}

// The handler captures this screen while the data set stays in the data module, so it is removed
// before the screen lets go.
void EmpConsultaSupervisores::antesDesconectar()
{
    BaseGridLectura::antesDesconectar();
    m_dm.cdsUsuariosSupervisorEmp().setFiltered(false);
    m_dm.cdsUsuariosSupervisorEmp().events().onFilterRecord = nullptr;
}

void EmpConsultaSupervisores::aplicaFiltro()
{
    m_texto = m_botonBusca->isChecked() ? m_busca->text().toUpper() : QString();
    VelaLookupDataSet &ds = m_dm.cdsUsuariosSupervisorEmp();
    if (ds.isActive()) {
        // Off and then on, so that the rows are tested again with the new text even if the filter
        // was on already. An empty text leaves it off and shows every row.
        ds.setFiltered(false);
        ds.setFiltered(!m_texto.isEmpty());
    }
}

void EmpConsultaSupervisores::refrescaDatos()
{
    m_dm.cdsUsuariosSupervisorEmp().refrescar();
    doBestFit();
}

void EmpConsultaSupervisores::agregar()
{
    m_dm.cdsUsuariosSupervisorEmp().agregar();
    doBestFit();
}

void EmpConsultaSupervisores::modificar()
{
    m_dm.cdsUsuariosSupervisorEmp().modificar();
    doBestFit();
}

// Refuses whatever the user's rights are; the message tells the caller why.
bool EmpConsultaSupervisores::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No se puede borrar en esta pantalla");
    return false;
}

// ---- Groups ----

SistGrupos::SistGrupos(DmSistema &dm, std::function<int()> grupoActivo, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_grupoActivo(std::move(grupoActivo))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kSistGruposCaption));
    setIndexDerechos(DmBaseSistema::kDerechoGrupos);
    setContextoAyuda(this, kAyuda);
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    m_mapa = suBoton(QStringLiteral("Mapa de Grupos"), QStringLiteral("BMapa"),
                     QStringLiteral("Ver Mapa General de Grupos de Usuarios"), areaCliente());
    fila->addWidget(m_mapa);
    fila->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertLayout(0, fila);
    }
    // Marks the active group's row in red. The order of the tests counts: calling an empty
    // m_grupoActivo would throw, and the cell may be read only once the field and the row are
    // known to exist.
    grid()->setPintaRenglon(
        [this](int renglon, bool seleccionado) -> std::optional<VelaGrid::ColoresRenglon> {
            VelaLookupDataSet &ds = m_dm.cdsGrupos();
            const Field *codigo = ds.findField(QStringLiteral("GR_CODIGO"));
            if (!m_grupoActivo || codigo == nullptr || renglon < 0 || renglon >= ds.recordCount() ||
                codigo->cellAt(renglon).asInteger() != m_grupoActivo()) {
                return std::nullopt;
            }
            return VelaGrid::ColoresRenglon{seleccionado ? QColor(Qt::white) : QColor(Qt::red),
                                            seleccionado ? QColor(Qt::red) : QColor()};
        });
    connect(m_mapa, &QPushButton::clicked, this, enSlot(this, [this] { mapaClick(); }));
    resize(700, 520);
}

void SistGrupos::conectaDatos()
{
    VelaLookupDataSet &ds = m_dm.cdsGrupos();
    ds.conectar();
    // All fields are hidden first and then the two wanted ones shown, so a field added to the data
    // set later does not appear in the grid by itself.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    const std::pair<const char *, const char *> columnas[] = {{"GR_CODIGO", "Número"},
                                                              {"GR_DESCRIP", "Nombre"}};
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QLatin1String(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    // Set on connecting only: the map needs at least one group and the right to modify.
    // mapaClick() asks for permission again when the button is pressed.
    m_mapa->setEnabled(!ds.isEmpty() &&
                       ServiciosForma::actuales().derecho(indexDerechos(), kBitModificacion));
}

void SistGrupos::refrescaDatos()
{
    m_dm.cdsGrupos().refrescar();
    doBestFit();
}

void SistGrupos::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    applyMinWidth();
}

void SistGrupos::agregar()
{
    m_dm.cdsGrupos().agregar();
    doBestFit();
}

void SistGrupos::borrar()
{
    m_dm.cdsGrupos().borrar();
    doBestFit();
}

void SistGrupos::modificar()
{
    m_dm.cdsGrupos().modificar();
    doBestFit();
}

// Opens the map on the same data set this grid shows. Building and editing the map moves the
// current row, so the order and the current group are noted first and put back afterwards.
void SistGrupos::mapaClick()
{
    QString mensaje;
    if (!puedeModificar(mensaje)) {
        dialogoInformacion(QStringLiteral("Mapa de Grupos"),
                           QStringLiteral("No tiene permiso para consultar o modificar el mapa de grupos."),
                           0);
        return;
    }
    VelaLookupDataSet &ds = m_dm.cdsGrupos();
    const QString indice = ds.indexFieldNames();
    const int grupo = suEntero(ds, "GR_CODIGO");
    setEnabled(false);
    // Declared before the dialog, so it runs after the dialog has been destroyed, and also when an
    // exception leaves the method. The index is restored before the row is located, so the row is
    // found in the final order.
    const auto restaura = qScopeGuard([this, &ds, indice, grupo] {
        ds.setIndexFieldNames(indice);
        ds.locate(QStringLiteral("GR_CODIGO"), OleVariant(grupo));
        setEnabled(true);
    });
    SistArbolGrupos mapa(m_dm, m_grupoActivo ? m_grupoActivo() : 0, this);
    ejecutaModal(mapa);
}

// ---- Group map ----

SistArbolGrupos::SistArbolGrupos(DmSistema &dm, int grupoActivo, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_grupoActivo(grupoActivo)
{
    setObjectName(QStringLiteral("SistArbolGrupos"));
    setWindowTitle(QString::fromUtf8(kSistArbolCaption));
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    m_arbol = new ArbolGruposVista(*this, areaCliente());
    m_arbol->setObjectName(QStringLiteral("ArbolGrupos"));
    vertical->addWidget(m_arbol);
    resize(480, 560);
}

// The group's number is kept nowhere but in the node's text, "12 = Ventas", of which the part
// before the first " = " is read: 12. This depends on the format construye() writes, so the two
// must change together. No node reads as 0.
int SistArbolGrupos::llave(const QTreeWidgetItem *item)
{
    return item == nullptr ? 0 : item->text(0).section(QStringLiteral(" = "), 0, 0).trimmed().toInt();
}

// Walks the whole tree from the top and returns the first node with that number, or null if there
// is none.
QTreeWidgetItem *SistArbolGrupos::nodo(int grupo) const
{
    for (QTreeWidgetItemIterator it(m_arbol); *it != nullptr; ++it) {
        if (llave(*it) == grupo) {
            return *it;
        }
    }
    return nullptr;
}

// Rebuilds the tree from the data set with the active group as root. It throws, leaving the tree
// empty, if the active group is not among the rows, and returns false after a warning if some rows
// could not be placed; those that could are still shown. The data set's current row is not
// restored.
bool SistArbolGrupos::construye()
{
    VelaLookupDataSet &ds = m_dm.cdsGrupos();
    ds.conectar();
    m_arbol->setUpdatesEnabled(false);
    const auto reanuda = qScopeGuard([this] { m_arbol->setUpdatesEnabled(true); });
    m_arbol->clear();
    if (!ds.locate(QStringLiteral("GR_CODIGO"), OleVariant(m_grupoActivo))) {
        throw Error(QString::fromUtf8("¡ No Existe Grupo Activo !"));
    }
    const auto texto = [&ds] {
        return QStringLiteral("%1 = %2").arg(suEntero(ds, "GR_CODIGO")).arg(suTexto(ds, "GR_DESCRIP"));
    };
    // The locate above left the data set on the active group, so texto() describes the root.
    auto *raiz = new QTreeWidgetItem(m_arbol, QStringList{texto()});
    // The root stands for the active group and has no parent in the tree to be moved from;
    // aceptaSoltar() refuses it as well.
    raiz->setFlags(raiz->flags() & ~Qt::ItemIsDragEnabled);
    // The rows by their parent's code, in row order; the nodes are then placed from the active
    // group down, each under its parent's node found through the hash from code to node, so that a
    // group's row may come before its parent's at any depth. What the walk never reaches hangs on
    // a cycle or outside the group's tree.
    const int filas = ds.recordCount();
    std::vector<int> codigos(static_cast<std::size_t>(filas), 0);
    std::vector<QString> textos(static_cast<std::size_t>(filas));
    QHash<int, std::vector<int>> hijos;
    int colocados = 0;
    int fila = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++fila) {
        const int codigo = suEntero(ds, "GR_CODIGO");
        codigos[std::size_t(fila)] = codigo;
        // The active group is already there as the root, so it counts as placed and its own parent
        // is not followed.
        if (codigo == m_grupoActivo) {
            ++colocados;
            continue;
        }
        textos[std::size_t(fila)] = texto();
        hijos[suEntero(ds, "GR_PADRE")].push_back(fila);
    }
    QHash<int, QTreeWidgetItem *> nodos{{m_grupoActivo, raiz}};
    std::vector<std::pair<int, QTreeWidgetItem *>> porColocar{{m_grupoActivo, raiz}};
    // The list grows while it is walked, so it is indexed and the pair is copied; emplace_back may
    // move the elements and would break an iterator or reference. With 1 active and the rows 3
    // (parent 2), 2 (parent 1) and 1, the walk places 2 under 1, then 3 under 2.
    for (std::size_t i = 0; i < porColocar.size(); ++i) {
        const auto [padre, nodoPadre] = porColocar[i];
        const auto renglones = hijos.constFind(padre);
        if (renglones == hijos.cend()) {
            continue;
        }
        for (const int r : *renglones) {
            auto *item = new QTreeWidgetItem(nodoPadre, QStringList{textos[std::size_t(r)]});
            ++colocados;
            const int codigo = codigos[std::size_t(r)];
            // A number is queued only once, which bounds the walk. If two rows share a number both
            // get a node, but the children hang under the first.
            if (!nodos.contains(codigo)) {
                nodos.insert(codigo, item);
                porColocar.emplace_back(codigo, item);
            }
        }
    }
    // Two groups naming each other as parent, say 4 under 5 and 5 under 4, are never reached from
    // the root: with three others placed, 3 differs from 5 and the warning appears. A row whose
    // parent is not in the tree counts the same way.
    const bool completo = colocados == filas;
    m_arbol->expandAll();
    m_arbol->setCurrentItem(raiz);
    if (!completo) {
        dialogoAdvertencia(QStringLiteral("Aviso"), QString::fromUtf8("¡ Existe una Relación Circular !"), 0,
                           MsgDlgBtn::mbOK);
        return false;
    }
    return true;
}

// Refuses a missing node, a drop on itself, the root, and a drop on any node beneath the dragged
// one, which would close a cycle. In 1 > 2 > 3, dragging 2 onto 3 climbs from 3 to 2 and is
// refused; dragging 3 onto 1 is accepted.
bool SistArbolGrupos::aceptaSoltar(const QTreeWidgetItem *arrastrado, const QTreeWidgetItem *destino)
{
    if (arrastrado == nullptr || destino == nullptr || arrastrado == destino ||
        arrastrado->parent() == nullptr) {
        return false;
    }
    for (const QTreeWidgetItem *p = destino; p != nullptr; p = p->parent()) {
        if (p == arrastrado) {
            return false;
        }
    }
    return true;
}

// Changes the group's parent in the data set first and moves the node only after that succeeded,
// so the tree does not show a change the data set refused. The change remains pending until
// accept() sends it.
bool SistArbolGrupos::suelta(QTreeWidgetItem *arrastrado, QTreeWidgetItem *destino)
{
    if (!aceptaSoltar(arrastrado, destino)) {
        return false;
    }
    VelaLookupDataSet &ds = m_dm.cdsGrupos();
    if (!ds.locate(QStringLiteral("GR_CODIGO"), OleVariant(llave(arrastrado)))) {
        return false;
    }
    try {
        ds.edit();
        ds.field(QStringLiteral("GR_PADRE")).setAsInteger(llave(destino));
        ds.post();
    } catch (...) {
        // Leaves edit mode so the row is not kept half changed, then passes the error on; the node
        // has not been moved yet.
        ds.cancel();
        throw;
    }
    // There is a parent, because aceptaSoltar() refused nodes without one. A node must leave its
    // old parent before another can take it; its own children move along with it.
    QTreeWidgetItem *padre = arrastrado->parent();
    padre->removeChild(arrastrado);
    destino->addChild(arrastrado);
    destino->setExpanded(true);
    m_arbol->setCurrentItem(arrastrado);
    actualizaBotones();
    return true;
}

// Counts the pending changes of the whole groups data set, not just those made by dragging in this
// dialog.
bool SistArbolGrupos::hayCambios() const
{
    return m_dm.cdsGrupos().changeCount() > 0;
}

// Has to follow whatever posts, sends or undoes changes. The caption matches what reject() will
// do: undo while there are changes, close when there are none.
void SistArbolGrupos::actualizaBotones()
{
    const bool cambios = hayCambios();
    ok()->setEnabled(cambios);
    cancelar()->setText(cambios ? QStringLiteral("&Cancelar") : QStringLiteral("&Salir"));
    cancelar()->setToolTip(cambios ? QStringLiteral("Cancelar Cambios")
                                   : QStringLiteral("Cerrar Pantalla y Salir"));
}

void SistArbolGrupos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    atrapaError(windowTitle(), [this] { construye(); });
    actualizaBotones();
    cancelar()->setFocus();
}

// Sends the changes but does not close the dialog. Whether it worked is told by hayCambios(),
// which the buttons and closeEvent() both consult afterwards.
void SistArbolGrupos::accept()
{
    atrapaError(windowTitle(), [this] {
        const CursorEspera espera;
        m_dm.cdsGrupos().enviar();
    });
    actualizaBotones();
}

// The nodes were moved as each drop was posted, so undoing the data is not enough: the tree is
// built again from the restored rows.
void SistArbolGrupos::cancelaCambios()
{
    m_dm.cdsGrupos().cancelUpdates();
    actualizaBotones();
    atrapaError(windowTitle(), [this] { construye(); });
}

// With changes pending it asks first: mrOk sends them, mrIgnore undoes them, and any other answer
// leaves them alone.
void SistArbolGrupos::closeEvent(QCloseEvent *event)
{
    if (hayCambios()) {
        const ModalResult respuesta = preguntaCerrarEdicion();
        if (respuesta == mrOk) {
            accept();
        } else if (respuesta == mrIgnore) {
            cancelaCambios();
        }
        // Checked again because changes still pending mean that the user chose to stay or that
        // sending failed; either way the dialog remains open.
        if (hayCambios()) {
            event->ignore();
            return;
        }
    }
    VelaDlgModal::closeEvent(event);
}

// Works in two steps: with changes pending the first call only undoes them and keeps the dialog
// open, and the next one closes it.
void SistArbolGrupos::reject()
{
    if (!hayCambios()) {
        VelaDlgModal::reject();
        return;
    }
    cancelaCambios();
}

} // namespace cardo
