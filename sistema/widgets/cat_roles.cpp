/*
 * Implements the roles catalogue: CatRoles lists the roles in a grid and CatRolesEdit edits one
 * role together with its users. Both work on the data sets of the DmSistema they are given,
 * cdsRoles for the role and cdsRolUsuarios for its members, so list and dialog share the same
 * current row. The member buttons change the membership through the rolUsuario calls of DmSistema,
 * and their handlers end in habilitaMiembros, which sets the remove buttons by whether any member
 * is left.
 */
#include "sistema/widgets/cat_roles.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/search/buscador.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Pairs of field name and heading. The list is built on the first call and the same object is
// returned afterwards, so callers may keep the reference.
const std::vector<std::pair<QString, QString>> &crColumnasRoles()
{
    static const std::vector<std::pair<QString, QString>> columnas = {
        {QStringLiteral("RO_CODIGO"), QString::fromUtf8("Código")},
        {QStringLiteral("RO_NOMBRE"), QStringLiteral("Nombre")},
        {QStringLiteral("RO_DESCRIP"), QString::fromUtf8("Descripción")},
        {QStringLiteral("RO_NIVEL"), QStringLiteral("Nivel")}};
    return columnas;
}

} // namespace

CatRoles::CatRoles(DmSistema &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Roles"));
    setIndexDerechos(DmSistema::kDerechoRoles);
    setContextoAyuda(this, kAyuda);
    resize(800, 480);
}

void CatRoles::conectaDatos()
{
    m_dm.cdsRoles().conectar();
    // Going through nullptr makes the next assignment a real change even when the source already
    // held this data set.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_dm.cdsRoles());
}

void CatRoles::despuesConectar()
{
    BaseGridLectura::despuesConectar();
    // The columns are narrowed after the base has finished, so its own work cannot undo the
    // choice.
    grid()->muestraSoloColumnas(crColumnasRoles());
}

void CatRoles::refrescaDatos()
{
    m_dm.cdsRoles().refrescar();
    doBestFit();
}

// As in borrar and modificar, the data set carries out the whole operation, and the column widths
// are fitted again once it returns because the rows may have changed.
void CatRoles::agregar()
{
    m_dm.cdsRoles().agregar();
    doBestFit();
}

void CatRoles::borrar()
{
    m_dm.cdsRoles().borrar();
    doBestFit();
}

void CatRoles::modificar()
{
    m_dm.cdsRoles().modificar();
    doBestFit();
}

CatRolesEdit::CatRolesEdit(DmSistema &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("CatRolesEdit"));
    setWindowTitle(QStringLiteral("Rol"));
    setIndexDerechos(DmSistema::kDerechoRoles);
    setContextoAyuda(this, CatRoles::kAyuda);
    auto *vertical = new QVBoxLayout(areaEdicion());
    auto *forma = new QFormLayout;
    m_codigo = new VelaDBEdit(areaEdicion());
    // The object names of the controls are field names too: conectaDatos binds m_codigo and
    // m_nombre by them, so renaming one changes the field it edits.
    m_codigo->setObjectName(QStringLiteral("RO_CODIGO"));
    m_codigo->setMaximumWidth(90);
    forma->addRow(QString::fromUtf8("&Código:"), m_codigo);
    m_nombre = new VelaDBEdit(areaEdicion());
    m_nombre->setObjectName(QStringLiteral("RO_NOMBRE"));
    forma->addRow(QStringLiteral("N&ombre:"), m_nombre);
    m_descripcion = new MemoTabla(areaEdicion());
    m_descripcion->setObjectName(QStringLiteral("RO_DESCRIP"));
    m_descripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_descripcion->setMaximumHeight(70);
    forma->addRow(QString::fromUtf8("&Descripción:"), m_descripcion);
    m_nivel = new VelaDBNumero(areaEdicion());
    m_nivel->setObjectName(QStringLiteral("RO_NIVEL"));
    m_nivel->setMascaraNumerica(MascaraNumerica::mnDias);
    m_nivel->setMaximumWidth(90);
    forma->addRow(QStringLiteral("&Nivel:"), m_nivel);
    vertical->addLayout(forma);

    auto *paginas = new QTabWidget(areaEdicion());
    auto *usuarios = new QWidget(paginas);
    paginas->addTab(usuarios, QStringLiteral("Usuarios"));
    auto *hv = new QHBoxLayout(usuarios);
    m_miembros = new VelaGrid(usuarios);
    m_miembros->setObjectName(QStringLiteral("GridUsuarios"));
    m_miembros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hv->addWidget(m_miembros, 1);
    auto *botones = new QVBoxLayout;
    const auto boton = [usuarios, botones](const char *texto, const char *nombre, const char *hint) {
        auto *b = new QPushButton(QString::fromUtf8(texto), usuarios);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        // Push buttons in a dialog are auto-default in Qt; without this, Enter in a field could
        // press one of them and change the members.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    m_agrega = boton("Agregar", "BAgregaUsuario", "Agregar Un Usuario Al Rol");
    m_quita = boton("Remover", "BQuitaUsuario", "Remover Al Usuario Del Rol");
    m_agregaTodos = boton("Agregar todos", "BAgregaTodos", "Asignar Todos Los Usuarios A Este Rol");
    m_quitaTodos = boton("Remover todos", "BQuitaTodos", "Remover Todos Los Usuarios Asignados A Este Rol");
    botones->addStretch(1);
    hv->addLayout(botones);
    vertical->addWidget(paginas, 1);
    setFirstControl(m_codigo);

    connect(m_agrega, &QPushButton::clicked, this, enSlot(this, [this] { agregaUsuarioClick(); }));
    // Removing a single user asks nothing, unlike quitaTodosClick, which confirms first.
    connect(m_quita, &QPushButton::clicked, this, enSlot(this, [this] {
                m_dm.rolUsuarioBorrar();
                habilitaMiembros();
            }));
    connect(m_agregaTodos, &QPushButton::clicked, this, enSlot(this, [this] { agregaTodosClick(); }));
    connect(m_quitaTodos, &QPushButton::clicked, this, enSlot(this, [this] { quitaTodosClick(); }));
    resize(520, 520);
}

// Opens the roles before binding the controls to them. cdsRolUsuarios is only attached to its
// grid, not opened here, which is why habilitaMiembros also copes with an inactive set.
void CatRolesEdit::conectaDatos()
{
    VelaLookupDataSet &roles = m_dm.cdsRoles();
    roles.conectar();
    dataSource()->setDataSet(&roles);
    for (VelaDBEdit *e : {m_codigo, m_nombre}) {
        e->setDataSource(dataSource());
        e->setDataField(e->objectName());
    }
    m_descripcion->setDataSource(dataSource());
    m_descripcion->setDataField(QStringLiteral("RO_DESCRIP"));
    m_nivel->setDataSource(dataSource());
    m_nivel->setDataField(QStringLiteral("RO_NIVEL"));
    m_miembros->setDataSet(&m_dm.cdsRolUsuarios());
    m_miembros->muestraSoloColumnas({{QStringLiteral("US_CODIGO"), QString::fromUtf8("Código")},
                                     {QStringLiteral("US_NOMBRE"), QStringLiteral("Nombre")}});
    habilitaMiembros();
}

// Removing needs somebody to remove, so both buttons go off when the member set is closed or
// empty. The add buttons are left as they are.
void CatRolesEdit::habilitaMiembros()
{
    const VelaLookupDataSet &miembros = m_dm.cdsRolUsuarios();
    const bool hay = miembros.isActive() && !miembros.isEmpty();
    m_quita->setEnabled(hay);
    m_quitaTodos->setEnabled(hay);
}

// The base goes first, so that the state of the remove buttons is decided last, by the member set.
void CatRolesEdit::habilitaControles()
{
    BaseEdicion::habilitaControles();
    if (m_quita != nullptr) {
        habilitaMiembros();
    }
}

void CatRolesEdit::doLookup()
{
    buscaRegistro(QStringLiteral("Rol"), QStringLiteral("Rol"), QStringLiteral("RO_CODIGO"), m_dm.cdsRoles());
}

void CatRolesEdit::agregaUsuarioClick()
{
    VelaLookupDataSet &usuarios = m_dm.cdsUsuariosLookup();
    usuarios.conectar();
    QString llave;
    QString descripcion;
    // toInt gives 0 for an empty or non-numeric key, so only a positive user code is added: "12"
    // adds user 12, while "" or "abc" adds nothing.
    if (usuarios.search(QString(), llave, descripcion) && llave.toInt() > 0) {
        m_dm.rolUsuarioAgregar(llave.toInt(), descripcion);
    }
    habilitaMiembros();
}

void CatRolesEdit::agregaTodosClick()
{
    if (dialogoConfirma(QStringLiteral("Agregar Todos los Usuarios"),
                        QStringLiteral("¿ Desea Agregar Todos Los Usuarios A Este Rol ?"), 0,
                        MsgDlgBtn::mbNo)) {
        // The wait cursor lives only inside this block, so it does not cover the question before
        // it.
        const CursorEspera espera;
        m_dm.rolUsuarioAgregarTodos();
    }
    habilitaMiembros();
}

void CatRolesEdit::quitaTodosClick()
{
    if (dialogoConfirma(QStringLiteral("Borrar Todos los Usuarios"),
                        QStringLiteral("¿ Desea Remover Todos Los Usuarios De Este Rol ?"), 0,
                        MsgDlgBtn::mbNo)) {
        const CursorEspera espera;
        m_dm.rolUsuarioBorrarTodos();
    }
    // Also runs after a "no", which is harmless: the buttons are just recomputed from the
    // unchanged members.
    habilitaMiembros();
}

} // namespace cardo
