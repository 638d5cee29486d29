/*
 * Edits one user group and shows below it the companies with that group's access to each. The
 * constructor only builds the controls; conectaDatos opens the data sets, binds the fields and
 * makes the first fill. Later record changes come through the data source and recompute both the
 * parent field and the company grid. The button and a double click in the grid share one path,
 * which refuses or checks rights first, then saves, opens the rights editor and reloads the grid.
 */
#include "sistema/widgets/sist_edit_grupos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditGruposCaption = "Grupos de Usuarios";
constexpr int kEditGruposAyuda = 80812;

} // namespace

// No data is touched here: the controls stay unbound until conectaDatos. The services are optional
// callbacks, and each use tests that one was given.
SistEditGrupos::SistEditGrupos(DmSistema &sistema, ServiciosEditGrupos servicios, QWidget *parent)
    : BaseEdicion(parent)
    , m_sistema(sistema)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("SistEditGrupos"));
    setWindowTitle(QString::fromUtf8(kEditGruposCaption));
    // The same right index is asked again in accesosClick, with a bit of its own for the access
    // editor.
    setIndexDerechos(DmBaseSistema::kDerechoGrupos);
    setContextoAyuda(this, kEditGruposAyuda);
    auto *vertical = new QVBoxLayout(areaEdicion());
    auto *forma = new QFormLayout;
    m_codigo = new VelaDBNumero(areaEdicion());
    m_codigo->setObjectName(QStringLiteral("GR_CODIGO"));
    m_codigo->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    m_codigo->setMaximumWidth(90);
    forma->addRow(QString::fromUtf8("Código:"), m_codigo);
    m_descripcion = new VelaDBEdit(areaEdicion());
    m_descripcion->setObjectName(QStringLiteral("GR_DESCRIP"));
    forma->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    m_subordinado = new QLabel(QStringLiteral("Subordinado a:"), areaEdicion());
    m_subordinado->setObjectName(QStringLiteral("SUBORDINADOlbl"));
    m_padre = new VelaDBKeyLookup(areaEdicion());
    m_padre->setObjectName(QStringLiteral("GR_PADRE"));
    m_padre->setWidthLlave(60);
    m_padre->setEditarSoloActivos(false);
    forma->addRow(m_subordinado, m_padre);
    m_supervisores = new CheckTabla(QStringLiteral("Aplica a Supervisores"), areaEdicion());
    m_supervisores->setObjectName(QStringLiteral("GR_A_SUPER"));
    // The field stores S or N. supervisoresClick writes the same S when it takes back a cleared
    // box, so the two must stay in step.
    m_supervisores->setValores(QStringLiteral("S"), QStringLiteral("N"));
    forma->addRow(QString(), m_supervisores);
    vertical->addLayout(forma);

    m_marco = new QGroupBox(QStringLiteral(" Accesos a Empresas "), areaEdicion());
    auto *marco = new QVBoxLayout(m_marco);
    m_empresas = new VelaGrid(m_marco);
    m_empresas->setObjectName(QStringLiteral("GridEmpresas"));
    // The grid is read only, which leaves the double click free to open the access editor.
    m_empresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    marco->addWidget(m_empresas, 1);
    m_accesos = new QPushButton(QStringLiteral(" Cambiar &Accesos"), m_marco);
    m_accesos->setObjectName(QStringLiteral("Accesos"));
    m_accesos->setToolTip(QStringLiteral("Asignar Permisos de Acceso"));
    m_accesos->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(m_accesos);
    marco->addLayout(botones);
    vertical->addWidget(m_marco, 1);
    setFirstControl(m_codigo);

    connect(m_accesos, &QPushButton::clicked, this, enSlot(this, [this] { accesosClick(); }));
    connect(m_empresas, &QAbstractItemView::doubleClicked, this, enSlot(this, [this] { accesosClick(); }));
    // clicked fires on the user's action and not on setChecked, so supervisoresClick can tick the
    // box again without calling itself.
    connect(m_supervisores, &QCheckBox::clicked, this, enSlot(this, [this] { supervisoresClick(); }));
    // Only a notice without a field is handled, so typing in one field does not reload the
    // companies. Notices that arrive while the grid is reloading or the dialog is hidden are
    // dropped; conectaDatos makes the first fill itself.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        if (field == nullptr && !m_refrescando && isVisible()) {
            atrapaError(windowTitle(), [this] {
                habilitaPadre();
                refrescaEmpresas();
            });
        }
    });
    resize(480, 520);
}

// A missing or null code gives 0, so callers need no check of their own on an empty data set or a
// record still without number.
int SistEditGrupos::grupoActual() const
{
    const Field *f = m_sistema.cdsGrupos().findField(QStringLiteral("GR_CODIGO"));
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

// Both group data sets are opened before any control is bound to them. The last two calls are
// needed because the dataChanged handler does nothing while the dialog is not visible.
void SistEditGrupos::conectaDatos()
{
    m_sistema.cdsGrupos().conectar();
    m_sistema.cdsGruposLookup().conectar();
    dataSource()->setDataSet(&m_sistema.cdsGrupos());
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("GR_CODIGO"));
    m_descripcion->setDataSource(dataSource());
    m_descripcion->setDataField(QStringLiteral("GR_DESCRIP"));
    m_padre->setLookupDataset(&m_sistema.cdsGruposLookup());
    m_padre->setDataSource(dataSource());
    m_padre->setDataField(QStringLiteral("GR_PADRE"));
    m_supervisores->setDataSource(dataSource());
    m_supervisores->setDataField(QStringLiteral("GR_A_SUPER"));
    habilitaPadre();
    refrescaEmpresas();
}

// Columns are fitted to their contents at each show; a later refrescaEmpresas sets its own widths
// again.
void SistEditGrupos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_empresas->resizeColumnsToContents();
}

void SistEditGrupos::refrescaEmpresas()
{
    // The flag goes back to its former value on every way out, an exception included, so a failed
    // refresh does not leave the dialog deaf to record changes.
    const QScopedValueRollback<bool> guarda(m_refrescando, true);
    VelaLookupDataSet &empresas = m_sistema.cdsEmpresasAccesos();
    empresas.refrescar();
    const QString compania = m_servicios.compania ? m_servicios.compania() : QString();
    // The row of the open company becomes the current one, since the rights editor works on the
    // company current here. With no company known, the cursor stays where the refresh left it.
    if (!compania.isEmpty()) {
        empresas.locate(QStringLiteral("CM_CODIGO"), OleVariant(compania),
                        LocateOptions{.caseInsensitive = true});
    }
    m_empresas->setDataSet(&empresas);
    m_empresas->muestraSoloColumnas({{QStringLiteral("CM_CODIGO"), QString::fromUtf8("Código")},
                                     {QStringLiteral("CM_NOMBRE"), QStringLiteral("Nombre")},
                                     {QStringLiteral("ACCESOS"), QStringLiteral("Accesos")}});
    // The code column is never narrower than 100 pixels: a width of 64 becomes 100, while 130
    // stays.
    m_empresas->setColumnWidth(0, std::max(100, m_empresas->columnWidth(0)));
    m_empresas->setColumnWidth(1, 250);
    m_empresas->setColumnWidth(2, 94);
    // The access button depends on the company list having rows, so its state is worked out again
    // after each reload.
    habilitaControles();
}

// Users cannot change the parent of the group they belong to. For that group the lookup is
// disabled and its code and description are set by hand through obtieneDescripcionPadre, with 0
// for a null parent. Without the grupoActivo service no group counts as the user's own.
void SistEditGrupos::habilitaPadre()
{
    const bool propio = m_servicios.grupoActivo && grupoActual() == m_servicios.grupoActivo();
    m_subordinado->setEnabled(!propio);
    m_padre->setEnabled(!propio);
    if (propio) {
        const Field *f = m_sistema.cdsGrupos().findField(QStringLiteral("GR_PADRE"));
        QString codigo;
        QString descripcion;
        m_sistema.obtieneDescripcionPadre(f != nullptr && !f->isNull() ? f->asInteger() : 0, codigo,
                                          descripcion);
        m_padre->setLlaveDescripcion(codigo, descripcion);
    }
}

void SistEditGrupos::habilitaControles()
{
    BaseEdicion::habilitaControles();
    if (m_accesos == nullptr) {
        return;
    }
    const VelaLookupDataSet &empresas = m_sistema.cdsEmpresasAccesos();
    // Accesses can be changed only on a record that is not being edited and with at least one
    // company listed.
    m_accesos->setEnabled(!editando() && empresas.isActive() && !empresas.isEmpty());
}

// Acts only when the box has just been cleared during an edit. The server is asked whether
// supervisors are related to the group, and if so both the field and the box return to their
// ticked state before the message is shown.
void SistEditGrupos::supervisoresClick()
{
    if (!editando() || m_supervisores->isChecked()) {
        return;
    }
    const bool relacionados = APIClienteSistema::getSingleton().supervisoresRelacionadosGrupo(
        grupoActual(), m_servicios.compania ? m_servicios.compania() : QString(), true);
    if (relacionados) {
        m_sistema.cdsGrupos().field(QStringLiteral("GR_A_SUPER")).setAsString(QStringLiteral("S"));
        m_supervisores->setChecked(true);
        dialogoError(windowTitle(),
                     QStringLiteral(
                         "No es posible inhabilitar \"Aplica a supervisores\" porque se tienen supervisores "
                         "relacionados al grupo"),
                     0);
    }
}

void SistEditGrupos::accesosClick()
{
    // A double click gets here whatever the state of the button, so the button's enabled state is
    // tested as well.
    if (insertando() || !m_accesos->isEnabled()) {
        return;
    }
    const int grupo = grupoActual();
    // The refusals come before anything is written on the server.
    if (grupo == 1) {
        dialogoInformacion(
            windowTitle(),
            QString::fromUtf8("¡ El Grupo 1 Tiene Todos Los Derechos: No Se Permite Cambiarle Accesos !"), 0);
        return;
    }
    // The bit asked depends on whose group it is. For a user of group 5, opening group 5 asks
    // kBitDerechosGrupoPropio and opening group 7 asks kBitDerechosOtrosGrupos. Without the
    // tieneDerecho service the answer is no.
    const bool propio = m_servicios.grupoActivo && grupo == m_servicios.grupoActivo();
    const auto tiene = [this](int bit) {
        return m_servicios.tieneDerecho && m_servicios.tieneDerecho(DmBaseSistema::kDerechoGrupos, bit);
    };
    const bool puede = propio ? tiene(DmBaseSistema::kBitDerechosGrupoPropio)
                              : tiene(DmBaseSistema::kBitDerechosOtrosGrupos);
    if (!puede) {
        dialogoInformacion(windowTitle(), QStringLiteral("¡ No tiene Permiso para Modificar Accesos !"), 0);
        return;
    }
    {
        // The inner block ends the wait cursor before the editor opens.
        const CursorEspera espera;
        m_sistema.grabaBaseAdicionales();
    }
    if (m_servicios.abreEditorAccesos) {
        m_servicios.abreEditorAccesos();
    }
    // The ACCESOS column is read again, since the editor may have changed it.
    refrescaEmpresas();
}

} // namespace cardo
