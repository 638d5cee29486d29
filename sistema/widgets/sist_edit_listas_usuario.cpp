/*
 * Shows a list of checkable elements for the current user and saves the ticks through the system
 * module; one dialog serves areas, cost centres and roles, chosen by m_tipo. Each show saves a
 * copy of the work data set where needed, loads m_elementos and fills the list from it row by row,
 * so a row number is valid in both. The first change enables OK. accept copies the ticks back to
 * m_elementos and hands them to the saving routine of the type, and hiding restores the work data
 * set.
 */
#include "sistema/widgets/sist_edit_listas_usuario.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kListasAyudaAreas = 80839;

// A missing field and a null one both read as an empty text.
QString sluTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

} // namespace

SistEditListaUsuario::SistEditListaUsuario(DmSistema &dm, Tipo tipo, Servicios servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_tipo(tipo)
    , m_servicios(std::move(servicios))
{
    setObjectName(tipo == Tipo::Areas    ? QStringLiteral("SistEditUserArea")
                  : tipo == Tipo::CCosto ? QStringLiteral("SistEditUsuarioCCosto")
                                         : QStringLiteral("SistEditUsuarioRoles"));
    if (tipo == Tipo::Areas) {
        setContextoAyuda(this, kListasAyudaAreas);
    }
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *botones = new QHBoxLayout;
    m_prender = new QPushButton(QStringLiteral("&Prender Todos"), areaCliente());
    m_prender->setObjectName(QStringLiteral("PrenderTodos"));
    m_apagar = new QPushButton(QStringLiteral("&Apagar Todos"), areaCliente());
    m_apagar->setObjectName(QStringLiteral("ApagarTodos"));
    m_soloActivos = new QCheckBox(QString::fromUtf8("Mostrar sólo activos"), areaCliente());
    m_soloActivos->setObjectName(QStringLiteral("SoloActivos"));
    // Only the cost centre load reads this box, so the other types do not show it.
    m_soloActivos->setVisible(tipo == Tipo::CCosto);
    for (QPushButton *b : {m_prender, m_apagar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addWidget(m_soloActivos);
    botones->addStretch(1);
    vertical->addLayout(botones);
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    vertical->addWidget(m_lista, 1);
    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Busca:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("Busca"));
    busqueda->addWidget(m_busca, 1);
    m_buscar = new QPushButton(QStringLiteral("Siguiente"), areaCliente());
    m_buscar->setObjectName(QStringLiteral("BuscaSiguiente"));
    m_buscar->setToolTip(QStringLiteral("Buscar el siguiente"));
    m_buscar->setAutoDefault(false);
    busqueda->addWidget(m_buscar);
    vertical->addLayout(busqueda);

    // itemChanged also fires for changes made by code; m_cargando tells those from the user's
    // ticks.
    connect(m_lista, &QListWidget::itemChanged, this, [this] {
        if (!m_cargando) {
            cambio();
        }
    });
    // The flag silences the notice of each row, and cambio is then called once for the whole list.
    // The inner block matters: it releases the flag before that call.
    const auto marcaTodos = [this](bool marca) {
        {
            const QScopedValueRollback<bool> guarda(m_cargando, true);
            for (int i = 0; i < m_lista->count(); ++i) {
                m_lista->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
            }
        }
        cambio();
    };
    connect(m_prender, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(false); });
    connect(m_buscar, &QPushButton::clicked, this, enSlot(this, [this] { buscaSiguiente(); }));
    connect(m_busca, &QLineEdit::returnPressed, this, enSlot(this, [this] { buscaSiguiente(); }));
    // Toggling reloads from the module and would lose ticks not yet saved, which is why cambio
    // disables this box after the first change.
    connect(m_soloActivos, &QCheckBox::toggled, this, enSlot(this, [this] { carga(); }));
    resize(420, 480);
}

SistEditListaUsuario::~SistEditListaUsuario() = default;

// The name shown in titles and messages. It is empty when the service for it was not given.
QString SistEditListaUsuario::nombreElemento() const
{
    if (m_tipo == Tipo::CCosto) {
        return m_servicios.nombreCosteo ? m_servicios.nombreCosteo() : QString();
    }
    return m_servicios.nombreAreas ? m_servicios.nombreAreas() : QString();
}

// The order counts: the copy of cdsUserSuper is taken before carga, because the loaders reuse that
// data set, and OK is disabled after the load so that it waits for a change by the user. The
// search also starts afresh at each show.
void SistEditListaUsuario::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    VelaClientDataSet &trabajo = m_dm.cdsUserSuper();
    m_hayCopia = m_tipo != Tipo::CCosto && trabajo.isActive();
    m_copiaUserSuper = m_hayCopia ? trabajo.data() : QByteArray();
    {
        // Without the blocker, ticking the box would fire toggled and load the list an extra time.
        const QSignalBlocker bloqueo(m_soloActivos);
        m_soloActivos->setChecked(true);
        m_soloActivos->setEnabled(true);
    }
    atrapaError(windowTitle(), [this] { carga(); });
    // Roles can be changed only if the modificaRoles service exists and says yes; otherwise the
    // list is for reading. Areas and cost centres are editable without asking.
    const bool editable = m_tipo != Tipo::Roles || (m_servicios.modificaRoles && m_servicios.modificaRoles());
    m_prender->setEnabled(editable);
    m_apagar->setEnabled(editable);
    m_lista->setEnabled(editable);
    ok()->setEnabled(false);
    m_busca->clear();
    m_posUltimo = -1;
    m_ultimoTexto.clear();
    if (editable) {
        m_lista->setFocus();
    }
}

// Restoring on hide covers OK and cancel alike. The flag is cleared so that another hide without a
// new show does not put back an old copy.
void SistEditListaUsuario::hideEvent(QHideEvent *event)
{
    if (m_hayCopia) {
        m_dm.cdsUserSuper().setData(m_copiaUserSuper);
        m_hayCopia = false;
    }
    VelaDlgModal::hideEvent(event);
}

// Reads the elements of the type with their marks, then rebuilds the list from them. Ticks not
// saved are discarded. m_cargando stays set throughout, so the filling does not count as a change
// by the user.
void SistEditListaUsuario::carga()
{
    const QScopedValueRollback<bool> guarda(m_cargando, true);
    const CursorEspera espera;
    const QString nombre = sluTexto(m_dm.cdsUsuarios(), "US_NOMBRE");
    m_elementos.clear();
    switch (m_tipo) {
    case Tipo::Areas:
        m_dm.cargaListaAreas(m_elementos);
        setWindowTitle(QStringLiteral("Asignar %1 A %2").arg(nombreElemento(), nombre));
        break;
    case Tipo::CCosto: {
        // With no cost level the list is left empty and the title as it was.
        ClientDataSet *nivel = m_servicios.nivelCosteo ? m_servicios.nivelCosteo() : nullptr;
        if (nivel != nullptr) {
            setWindowTitle(
                m_dm.cargaListaCCosto(m_elementos, m_soloActivos->isChecked(), *nivel, nombreElemento()));
        }
        break;
    }
    case Tipo::Roles: {
        setWindowTitle(QStringLiteral("Roles asignados al usuario: ") +
                       sluTexto(m_dm.cdsUsuarios(), "US_CORTO"));
        m_dm.cargaListaRoles(m_elementos);
        // The user's roles tick the catalogue's by their code, whatever order each comes in.
        VelaLookupDataSet &propios = m_dm.cdsUserRoles();
        propios.refrescar();
        // The user's codes are gathered first and then looked up for each catalogue role. They are
        // trimmed, so a stored "ADM  " is kept as "ADM".
        QSet<QString> codigos;
        for (propios.first(); !propios.eof(); propios.next()) {
            codigos.insert(sluTexto(propios, "RO_CODIGO").trimmed());
        }
        for (DmSistema::ElementoSeleccion &e : m_elementos) {
            e.marca = codigos.contains(e.codigo()) ? 1 : 0;
        }
        break;
    }
    }
    // A user with no area marked is shown with all of them ticked: of 4 areas with no marks, 4
    // appear ticked, but with one mark only that one does. This alone does not enable OK, so
    // nothing is saved unless the user changes something.
    if (m_tipo == Tipo::Areas &&
        std::none_of(m_elementos.begin(), m_elementos.end(), [](const auto &e) { return e.marca > 0; })) {
        for (DmSistema::ElementoSeleccion &e : m_elementos) {
            e.marca = 1;
        }
    }
    // Rows follow the order of m_elementos. marcados and accept pair both by index, so the list
    // must not be sorted or filtered by removing rows.
    m_lista->clear();
    for (const DmSistema::ElementoSeleccion &e : m_elementos) {
        // For roles, the text after the first " = " follows the code. With code ADM, "ADM = Ventas
        // = Norte" shows as "ADM : Ventas = Norte".
        const QString texto = m_tipo == Tipo::Roles ? e.codigo() + QStringLiteral(" : ") +
                                                          e.texto.section(QStringLiteral(" = "), 1)
                                                    : e.texto;
        auto *item = new QListWidgetItem(texto, m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.marca > 0 ? Qt::Checked : Qt::Unchecked);
    }
}

// Once there is something to save, the active-only box is locked, since using it would reload the
// list over the pending ticks.
void SistEditListaUsuario::cambio()
{
    ok()->setEnabled(true);
    if (m_tipo == Tipo::CCosto) {
        m_soloActivos->setEnabled(false);
    }
}

// Reads the ticks on screen, not the marks in m_elementos, which are brought up to date only in
// accept.
QStringList SistEditListaUsuario::marcados() const
{
    QStringList r;
    for (int i = 0; i < m_lista->count() && i < int(m_elementos.size()); ++i) {
        if (m_lista->item(i)->checkState() == Qt::Checked) {
            r.append(m_elementos[std::size_t(i)].codigo());
        }
    }
    return r;
}

// m_posUltimo is the row where the next search starts: -1 before any search, and one past the last
// hit afterwards. With 5 rows and matches in rows 1 and 4, the first call stops at 1 and leaves 2,
// the second stops at 4 and leaves 5, and the third finds the end reached, tells there are no more
// and sets 0, so a fourth begins again at the top. An empty text goes straight to the message.
void SistEditListaUsuario::buscaSiguiente()
{
    const QString texto = m_busca->text().trimmed().toUpper();
    const int total = m_lista->count();
    if (!texto.isEmpty() && m_posUltimo != total) {
        int desde = m_posUltimo < 0 ? 0 : m_posUltimo;
        if (texto != m_ultimoTexto) {
            m_ultimoTexto = texto;
            desde = 0;
        }
        for (int i = desde; i < total; ++i) {
            if (m_lista->item(i)->text().toUpper().contains(texto)) {
                m_lista->setCurrentRow(i);
                m_posUltimo = i + 1;
                return;
            }
        }
    }
    if (m_posUltimo >= 0 && m_posUltimo < total) {
        m_lista->item(m_posUltimo)->setSelected(false);
    }
    // A hit leaves m_posUltimo at 1 or more, so a value below 1 means no row has been found since
    // the dialog opened or the search last went back to the top. It chooses between "none" and "no
    // other" in the message.
    const bool primero = m_posUltimo < 1;
    QString titulo;
    QString mensaje;
    switch (m_tipo) {
    case Tipo::Areas:
        titulo = QString::fromUtf8("Búsqueda de áreas");
        mensaje = primero ? QString::fromUtf8("! No hay un área con esos datos !")
                          : QString::fromUtf8("! No hay otra área con esos datos !");
        break;
    case Tipo::CCosto:
        titulo = QString::fromUtf8("Búsqueda de %1").arg(nombreElemento());
        mensaje = (primero ? QStringLiteral("! No hay un(a) %1 con esos Datos !")
                           : QStringLiteral("! No hay otro(a) %1 con esos Datos !"))
                      .arg(nombreElemento());
        break;
    case Tipo::Roles:
        titulo = QString::fromUtf8("Búsqueda de Roles");
        mensaje = primero ? QStringLiteral("! No hay un Rol con esos Datos !")
                          : QStringLiteral("! No hay otro Rol con esos Datos !");
        break;
    }
    dialogoInformacion(titulo, mensaje, 0);
    m_busca->setFocus();
    m_busca->selectAll();
    m_posUltimo = 0;
}

// The marks are taken from the screen first, because the saving routines receive m_elementos and
// not the list.
void SistEditListaUsuario::accept()
{
    for (int i = 0; i < m_lista->count() && i < int(m_elementos.size()); ++i) {
        m_elementos[std::size_t(i)].marca = m_lista->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    bool grabado = false;
    atrapaError(windowTitle(), [this, &grabado] {
        const CursorEspera espera;
        switch (m_tipo) {
        case Tipo::Areas:
            m_dm.descargaListaAreas(m_elementos);
            break;
        case Tipo::CCosto:
            m_dm.descargaListaCCosto(m_elementos, nombreElemento());
            break;
        case Tipo::Roles:
            m_dm.descargaListaUserRoles(m_elementos);
            break;
        }
        // Reached only when saving did not throw. On an error the dialog stays open with its
        // ticks, and the user can try again or cancel.
        grabado = true;
    });
    if (grabado) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
