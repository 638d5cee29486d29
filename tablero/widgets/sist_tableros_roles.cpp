/*
 * Runs the screen that lists which boards each role has in each company: a row of filters above
 * the grid, a read on each filter change, and add and delete through the data module. Everything
 * goes through leeLista, which does nothing until the first showEvent has raised m_mostrada, and
 * which ignores calls that arrive while it is reading. After each read the data set is unbound and
 * bound again, once its column titles are set.
 */
#include "tablero/widgets/sist_tableros_roles.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/v_dialogo.h"
#include "session/dm_cliente.h"
#include "tablero/dm_tableros_roles.h"
#include "tablero/widgets/edit_sist_tableros_roles.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/texto_busqueda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kSistRolesCaption = QStringLiteral("Tableros de Inicio por Roles de Usuario");
const QString kSistRolesNoModificar = QStringLiteral("No se pueden modificar tableros por roles de usuario");

struct SistRolesColumna
{
    const char *campo;
    const char *titulo;
};

// The titles are UTF-8 because of their accents, the field names plain Latin-1; leeLista converts
// each accordingly and skips a field that the result lacks.
const SistRolesColumna kSistRolesColumnas[] = {
    {"CM_CODIGO", "Código"}, {"CM_NOMBRE", "Empresa"}, {"TableroNombre", "Tablero"},
    {"RO_CODIGO", "Rol"},    {"RO_NOMBRE", "Nombre"},
};

QLabel *sistRolesEtiqueta(const char *texto, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(texto), parent);
}

} // namespace

SistTablerosRoles::SistTablerosRoles(DmCliente &cliente, QWidget *parent)
    : BaseGridLectura(parent)
    , m_cliente(cliente)
    , m_datos(std::make_unique<DmTablerosRoles>(cliente))
{
    setObjectName(QStringLiteral("SistTablerosRoles"));
    setWindowTitle(kSistRolesCaption);
    setIndexDerechos(kIndexDerechos);
    setContextoAyuda(this, kHelpContext);
    encabezado()->hide();

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelParam"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(8, 6, 8, 6);
    m_empresa = new VelaKeyCombo(panel);
    m_empresa->setObjectName(QStringLiteral("Empresa"));
    m_empresa->setMinimumWidth(220);
    m_roles = new VelaKeyLookup(panel);
    m_roles->setObjectName(QStringLiteral("Roles"));
    m_roles->setToolTip(QStringLiteral("Rol"));
    m_roles->setLookupDataset(&m_datos->cdsRoles());
    m_roles->setMinimumWidth(220);
    m_tablero = new VelaKeyCombo(panel);
    m_tablero->setObjectName(QStringLiteral("Tablero"));
    m_tablero->setMinimumWidth(160);
    m_buscar = new QLineEdit(panel);
    m_buscar->setObjectName(QStringLiteral("fBuscar"));
    m_buscar->setToolTip(QStringLiteral("Buscar por palabras claves"));
    fila->addWidget(sistRolesEtiqueta("Empresa:", panel));
    fila->addWidget(m_empresa);
    fila->addWidget(sistRolesEtiqueta("Rol:", panel));
    fila->addWidget(m_roles);
    fila->addWidget(sistRolesEtiqueta("Tablero:", panel));
    fila->addWidget(m_tablero);
    fila->addWidget(sistRolesEtiqueta("Buscar:", panel));
    fila->addWidget(m_buscar, 1);
    // The filter row goes in at the index of the client area, which places it directly above the
    // grid.
    if (auto *principal = qobject_cast<QVBoxLayout *>(layout())) {
        principal->insertWidget(principal->indexOf(areaCliente()), panel);
    }

    const auto lee = enSlot(this, [this] { leeLista(); });
    connect(m_empresa, &VelaKeyCombo::cambio, this, lee);
    connect(m_tablero, &VelaKeyCombo::cambio, this, lee);
    connect(m_roles, &VelaKeyLookup::validKey, this, lee);
    // Emptying the role also has to read the list, now without that filter. Other texts are left
    // to validKey, so typing part of a key starts no read.
    connect(m_roles->editLlave(), &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (texto.isEmpty()) {
            atrapaError(windowTitle(), [this] { leeLista(); });
        }
    });
    connect(m_buscar, &QLineEdit::textChanged, this, lee);
}

SistTablerosRoles::~SistTablerosRoles()
{
    // The lookup is a child widget, deleted by the QWidget base after m_datos is gone, so it has
    // to let go of the roles data set now.
    m_roles->setLookupDataset(nullptr);
    // The data sets are this screen's own and go before the bases let go of them.
    grid()->setDataSet(nullptr);
    dataSource()->setDataSet(nullptr);
}

void SistTablerosRoles::conectaDatos()
{
    m_datos->cdsRoles().conectar();
    // Binding again would drop the fitted column widths of the list already read.
    if (dataSource()->dataSet() != &m_datos->cdsTableroRolesInformacion()) {
        dataSource()->setDataSet(&m_datos->cdsTableroRolesInformacion());
    }
}

void SistTablerosRoles::refrescaDatos()
{
    leeLista();
}

// The first showing fills the filters and reads the list; later ones keep what is there.
// m_mostrada is raised first because leeLista returns at once without it.
void SistTablerosRoles::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        llenaCombos();
        leeLista();
    }
}

// Signals of both combos are blocked while they are filled and given their starting values, so the
// changes cause no reads of their own; showEvent reads once afterwards.
void SistTablerosRoles::llenaCombos()
{
    const QSignalBlocker bloqueoEmpresa(m_empresa);
    const QSignalBlocker bloqueoTablero(m_tablero);
    m_datos->setTableroGlobal(true);
    m_datos->cdsTREmpresa().refrescar();
    m_datos->cdsTRTablero().refrescar();
    m_datos->cdsTREmpresa().first();
    DmTablerosRoles::llenarLista(m_tableroEmpresa, m_datos->cdsTREmpresa());
    m_datos->cdsTRTablero().first();
    DmTablerosRoles::llenarLista(m_tableroIndicadores, m_datos->cdsTRTablero());
    m_empresa->setLista(m_tableroEmpresa);
    m_tablero->setLista(m_tableroIndicadores);
    m_tablero->setValor(0);
    // The screen starts on the company of the session, with the board filter at 0.
    m_empresa->setLlave(m_cliente.compania());
}

void SistTablerosRoles::leeLista()
{
    if (!m_mostrada || m_leyendo) {
        return;
    }
    {
        // The rollback lowers m_leyendo again even when the read throws; a flag left up would stop
        // all later reads.
        const QScopedValueRollback leyendo(m_leyendo, true);
        QString empresa = m_empresa->llave();
        // The key "0" is sent as an empty company, so the query gets "" for that entry and the key
        // itself, such as "DEMO", for a company.
        if (empresa == QLatin1String("0")) {
            empresa.clear();
        }
        m_datos->getRolTablerosConsulta(1, m_tablero->llaveEntero(), empresa,
                                        limpiaTextoBusqueda(m_buscar->text()), m_roles->llave());
    }
    VelaClientDataSet &ds = m_datos->cdsTableroRolesInformacion();
    for (const SistRolesColumna &c : kSistRolesColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(c.campo))) {
            f->setDisplayLabel(QString::fromUtf8(c.titulo));
        }
    }
    // The titles were changed on the data set's fields, so it is unbound and bound again for the
    // grid to start from them.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    // The count column is made once, and not before the model has columns. Until then m_sumatoria
    // stays false and the next read tries again.
    if (!m_sumatoria && grid()->model() != nullptr && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        applyMinWidth();
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    grid()->resizeColumnsToContents();
    applyMinWidth();
}

// The dialog starts from the company, board and role chosen in the filters. The list is read again
// only if it was accepted.
void SistTablerosRoles::agregar()
{
    EditSistTablerosRoles dialogo(m_cliente, *m_datos, this);
    dialogo.setIEmpresa(m_empresa->valor());
    dialogo.setITablero(m_tablero->valor());
    dialogo.setSRol(m_roles->llave());
    if (ejecutaModal(dialogo) == mrOk) {
        leeLista();
    }
}

void SistTablerosRoles::borrar()
{
    // An empty question means that there is nothing to ask about, and nothing is deleted. The list
    // is read again in either case, also when the user declines.
    const QString pregunta = m_datos->preguntaBorrar();
    if (!pregunta.isEmpty() && dialogoAtencion(pregunta)) {
        atrapaError(QString::fromUtf8(kTablerosRolesGrabaCaption), [this] { m_datos->borrar(); });
    }
    leeLista();
}

bool SistTablerosRoles::puedeModificar(QString &mensaje) const
{
    mensaje = kSistRolesNoModificar;
    return false;
}

} // namespace cardo
