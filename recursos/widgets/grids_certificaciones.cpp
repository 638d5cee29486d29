/*
 * Captures certifications in two mirrored grids: one fixes the employee and lists certifications,
 * the other fixes the certification and lists employees. In both, conectaDatos() refreshes the
 * data set, binds the columns and then installs the cell editors, which write straight into the
 * fields of the edited row. On saving, the header's value is copied into the rows before the base
 * class sends them, so the header wins over what a row held. The two functions at the end run the
 * forms modally and report whether they closed with OK.
 */
#include "recursos/widgets/grids_certificaciones.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGcEmpCaption = "Registro de Certificaciones por Empleado";
const char *const kGcGlobalCaption = "Registro de empleados certificados";
const QString kGcSinEmpleado = QStringLiteral("No Se Ha Especificado Un Empleado");
const QString kGcSinCertificacion = QString::fromUtf8("No Se Ha Especificado Una Certificación");

// Returns the certification catalogue already connected, or null when the context has no catalogue
// provider or what it gives is not a lookup data set.
VelaLookupDataSet *gcCatalogo(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    auto *cat = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsCertificaciones")) : nullptr);
    if (cat != nullptr) {
        cat->conectar();
    }
    return cat;
}

// Seven columns shared by both grids. Each grid puts two of its own in front, making nine, and
// passes them to enlaza() one by one as indices 0 to 8; a column added here must also be added to
// both of those calls.
const std::initializer_list<GridCapturaRecursos::Columna> kGcColumnasComunes = {
    {"KI_FEC_CER", "Fecha"},       {"KI_APROBO", "Aprobó"},       {"KI_FOLIO", "Folio"},
    {"KI_RENOVAR", "Renovar"},     {"KI_CALIF_1", "Calific. #1"}, {"KI_CALIF_2", "Calific. #2"},
    {"KI_CALIF_3", "Calific. #3"},
};

} // namespace

EditorCertificacion::EditorCertificacion(Tipo tipo, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tipo(tipo)
{}

// The type matters only here; the other methods recognise the editor by its actual class.
QWidget *EditorCertificacion::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &) const
{
    if (m_tipo == Tipo::Fecha) {
        auto *fecha = new VelaFecha(parent);
        fecha->setObjectName(QStringLiteral("EditorFecha"));
        return fecha;
    }
    auto *lista = new QComboBox(parent);
    lista->setObjectName(QStringLiteral("EditorAprobo"));
    // The order is relied on by setEditorData(), which selects by position: 0 for "Sí", 1 for
    // "No". The item data holds the letter that is stored.
    lista->addItem(QString::fromUtf8("Sí"), QStringLiteral("S"));
    lista->addItem(QStringLiteral("No"), QStringLiteral("N"));
    return lista;
}

void EditorCertificacion::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
    ClientDataSet *ds = modelo != nullptr ? modelo->dataSet() : nullptr;
    const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
    if (ds == nullptr || campo == nullptr) {
        return;
    }
    // A Field reads the data set's current record, so the edited row must be made current before
    // its value is taken. The cast is needed because an index gives out its model as const.
    const_cast<DataSetTableModel *>(modelo)->setCurrentRow(index.row());
    if (auto *fecha = qobject_cast<VelaFecha *>(editor)) {
        fecha->setValue(campo->asDateTime());
    } else if (auto *lista = qobject_cast<QComboBox *>(editor)) {
        // Anything but "N" selects "Sí". An empty value therefore shows as "Sí", and committing
        // the editor stores "S".
        lista->setCurrentIndex(campo->asString() == QLatin1String("N") ? 1 : 0);
    }
}

// Writes the editor's value to the field, not through the model's setData(). A read-only field, or
// a model of another class, leaves the row untouched.
void EditorCertificacion::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *modelo = qobject_cast<DataSetTableModel *>(model);
    ClientDataSet *ds = modelo != nullptr ? modelo->dataSet() : nullptr;
    Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
    if (ds == nullptr || campo == nullptr || campo->isReadOnly()) {
        return;
    }
    // The view calls this method from its event handling, so errors raised by the data set are
    // caught here.
    atrapaError(QString(), [&] {
        // The current row may have changed since the editor was opened, so it is set again before
        // writing.
        modelo->setCurrentRow(index.row());
        // A row already being inserted or edited keeps its state; calling edit() is needed only
        // from Browse.
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        if (auto *fecha = qobject_cast<VelaFecha *>(editor)) {
            // An unchanged value is not assigned again, so the field sees no change that the user
            // did not make.
            if (!(campo->asDateTime() == fecha->value())) {
                campo->setAsDateTime(fecha->value());
            }
        } else if (auto *lista = qobject_cast<QComboBox *>(editor)) {
            const QString valor = lista->currentData().toString();
            if (campo->asString() != valor) {
                campo->setAsString(valor);
            }
        }
    });
}

// Lets the editor grow wider than its cell, over the columns to the right. With a size hint of
// 110, a cell 60 wide gets an editor of 110 and a cell 150 wide one of 152; the height stays that
// of the cell.
void EditorCertificacion::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    QRect r = option.rect;
    r.setWidth(std::max(r.width() + 2, editor->sizeHint().width()));
    editor->setGeometry(r);
}

// Must run after enlaza(), when the columns exist; a column that is not found is skipped. The grid
// is the parent of the delegates because a view does not take ownership of them.
void instalaEditoresCertificacion(VelaDbGrid &grid)
{
    DataSetTableModel *modelo = grid.tableModel();
    const int fecha = modelo->columnOf(QStringLiteral("KI_FEC_CER"));
    const int aprobo = modelo->columnOf(QStringLiteral("KI_APROBO"));
    if (fecha >= 0) {
        grid.setItemDelegateForColumn(fecha,
                                      new EditorCertificacion(EditorCertificacion::Tipo::Fecha, &grid));
    }
    if (aprobo >= 0) {
        grid.setItemDelegateForColumn(aprobo,
                                      new EditorCertificacion(EditorCertificacion::Tipo::Aprobo, &grid));
    }
}

GridEmpCertific::GridEmpCertific(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridEmpCertific", kGcEmpCaption, kAyuda, kDerecho, parent)
{
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    m_empleado = new VelaKeyLookup(this);
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    m_empleado->setMinimumWidth(360);
    agregaSuperior("&Empleado:", m_empleado);
    resize(900, 440);
}

void GridEmpCertific::conectaDatos()
{
    m_empleado->setLookupDataset(lookupEmpleados());
    // Called for its effect of connecting the catalogue; the result is not needed here.
    gcCatalogo(dm());
    VelaClientDataSet &ds = dm().cdsGridEmpCertific();
    // Refreshed each time the form connects, so rows left in the data module from an earlier use
    // are not simply shown again.
    ds.refrescar();
    std::vector<Columna> columnas{{"CI_CODIGO", "Código"}, {"CI_NOMBRE", "Certificación"}};
    columnas.insert(columnas.end(), kGcColumnasComunes.begin(), kGcColumnasComunes.end());
    enlaza(ds,
           {columnas[0], columnas[1], columnas[2], columnas[3], columnas[4], columnas[5], columnas[6],
            columnas[7], columnas[8]},
           {"CI_NOMBRE"});
    instalaEditoresCertificacion(*grid());
}

void GridEmpCertific::showEvent(QShowEvent *event)
{
    muestraEmpleadoActivo(*m_empleado);
    GridCapturaRecursos::showEvent(event);
    m_empleado->setFocus(Qt::OtherFocusReason);
}

// Searching works only on the certification code; on another column, or with no current field, it
// does nothing.
void GridEmpCertific::buscar()
{
    const Field *campo = campoActual();
    if (campo != nullptr && campo->fieldName() == QLatin1String("CI_CODIGO")) {
        buscaEnTabla(gcCatalogo(dm()));
    }
}

bool GridEmpCertific::enMayusculas(const Field &campo) const
{
    return campo.fieldName() == QLatin1String("CI_CODIGO");
}

// Puts the chosen employee on the rows and saves. With employee 120 chosen, a row holding 0 is
// edited and one already holding 120 is skipped.
void GridEmpCertific::escribirCambios()
{
    const int empleado = m_empleado->valor();
    if (empleado <= 0) {
        m_empleado->setFocus(Qt::OtherFocusReason);
        throw DataSetError(kGcSinEmpleado);
    }
    VelaClientDataSet &ds = dm().cdsGridEmpCertific();
    // The row still being typed is posted first, so that the loop includes it.
    ds.postData();
    {
        const ClientDataSet::ControlsDisabled quietos(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.field(QStringLiteral("CB_CODIGO")).asInteger() != empleado) {
                ds.edit();
                ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
                ds.post();
            }
        }
        ds.first();
    }
    GridCapturaRecursos::escribirCambios();
}

GridGlobalCertific::GridGlobalCertific(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridGlobalCertific", kGcGlobalCaption, kAyuda, kDerecho, parent)
{
    QWidget *panel = panelSuperior();
    auto *caja = new QVBoxLayout(panel);
    caja->setContentsMargins(8, 4, 8, 4);
    auto *forma = new QFormLayout();
    m_certificacion = new VelaKeyLookup(panel);
    m_certificacion->setObjectName(QStringLiteral("CI_CODIGO"));
    m_certificacion->setEditarSoloActivos(true);
    m_certificacion->setMinimumWidth(360);
    forma->addRow(QString::fromUtf8("Certificación:"), m_certificacion);
    // The object names KI_SINOD_1 to KI_SINOD_3 are also the field names. The same i + 1 pattern
    // is used in conectaDatos() and escribirCambios(), so the three places must change together.
    for (int i = 0; i < 3; ++i) {
        m_sinodales[i] = new QLineEdit(panel);
        m_sinodales[i]->setObjectName(QStringLiteral("KI_SINOD_%1").arg(i + 1));
        m_sinodales[i]->setMaxLength(50);
        forma->addRow(QStringLiteral("Nombre Calific. #%1:").arg(i + 1), m_sinodales[i]);
    }
    m_observaciones = new QPlainTextEdit(panel);
    m_observaciones->setObjectName(QStringLiteral("KI_OBSERVA"));
    m_observaciones->setFixedHeight(60);
    forma->addRow(QStringLiteral("Observaciones:"), m_observaciones);
    caja->addLayout(forma);
    auto *programadas = new QPushButton(QStringLiteral("&Agregar Certificaciones Programadas"), panel);
    programadas->setObjectName(QStringLiteral("AgregarProgramadas"));
    programadas->setToolTip(QString::fromUtf8("Agregar Certificación"));
    caja->addWidget(programadas, 0, Qt::AlignLeft);
    connect(programadas, &QPushButton::clicked, this, enSlot(this, [this] { agregaProgramadas(); }));
    // A new row is of the header's certification from the start (the row cannot be posted without
    // one); OK gives every row the header's again.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        ClientDataSet *ds = dataSource()->dataSet();
        Field *codigo = ds != nullptr ? ds->findField(QStringLiteral("CI_CODIGO")) : nullptr;
        // A code already in the row is kept. The header is read at the moment of insertion, so
        // choosing another certification later does not alter the row until the save.
        if (estado == DataSetState::Insert && codigo != nullptr && codigo->asString().isEmpty()) {
            codigo->setAsString(m_certificacion->llave().trimmed());
        }
    });
    resize(900, 560);
}

void GridGlobalCertific::conectaDatos()
{
    lookupEmpleados();
    m_certificacion->setLookupDataset(gcCatalogo(dm()));
    VelaClientDataSet &ds = dm().cdsGridGlobalCertific();
    // The refresh comes before the findField() calls below, which ask the loaded data set which
    // optional fields it has.
    ds.refrescar();
    std::vector<Columna> columnas{{"CB_CODIGO", "Empleado"}, {"PRETTYNAME", "Nombre Completo"}};
    columnas.insert(columnas.end(), kGcColumnasComunes.begin(), kGcColumnasComunes.end());
    enlaza(ds,
           {columnas[0], columnas[1], columnas[2], columnas[3], columnas[4], columnas[5], columnas[6],
            columnas[7], columnas[8]},
           {"PRETTYNAME"});
    instalaEditoresCertificacion(*grid());
    // What the server does not keep cannot be typed.
    for (int i = 0; i < 3; ++i) {
        m_sinodales[i]->setEnabled(ds.findField(QStringLiteral("KI_SINOD_%1").arg(i + 1)) != nullptr);
    }
    m_observaciones->setEnabled(ds.findField(QStringLiteral("KI_OBSERVA")) != nullptr);
}

void GridGlobalCertific::showEvent(QShowEvent *event)
{
    GridCapturaRecursos::showEvent(event);
    m_certificacion->setFocus(Qt::OtherFocusReason);
}

// Needs a certification in the header, since that is what selects the programmed employees. The
// exception thrown without one goes to the enSlot() wrapper of the button's connection.
void GridGlobalCertific::agregaProgramadas()
{
    const QString certificacion = m_certificacion->llave().trimmed();
    if (certificacion.isEmpty()) {
        m_certificacion->setFocus(Qt::OtherFocusReason);
        throw DataSetError(kGcSinCertificacion);
    }
    CapacitacionRecursos(dm()).agregarCertificacionesProgramadas(certificacion);
}

// Unlike the grid by employee, this edits each row without comparing first, because several header
// values are copied. A header box left empty blanks that field in the rows as well.
void GridGlobalCertific::escribirCambios()
{
    const QString certificacion = m_certificacion->llave().trimmed();
    if (certificacion.isEmpty()) {
        m_certificacion->setFocus(Qt::OtherFocusReason);
        throw DataSetError(kGcSinCertificacion);
    }
    VelaClientDataSet &ds = dm().cdsGridGlobalCertific();
    ds.postData();
    {
        const ClientDataSet::ControlsDisabled quietos(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            ds.field(QStringLiteral("CI_CODIGO")).setAsString(certificacion);
            for (int i = 0; i < 3; ++i) {
                // Looked up with findField() because the field may be absent; in that case its box
                // was disabled in conectaDatos() and there is nothing to store.
                if (Field *f = ds.findField(QStringLiteral("KI_SINOD_%1").arg(i + 1))) {
                    f->setAsString(m_sinodales[i]->text());
                }
            }
            if (Field *f = ds.findField(QStringLiteral("KI_OBSERVA"))) {
                f->setAsString(m_observaciones->toPlainText());
            }
            ds.post();
        }
        ds.first();
    }
    GridCapturaRecursos::escribirCambios();
}

// The form lives on the stack, so its widgets and delegates are destroyed on return, while the
// data set belongs to the data module. Any result other than mrOk gives false.
bool abreGridEmpCertific(DmRecursos &dm)
{
    GridEmpCertific forma(dm);
    registraFormaDeAplicacion(&forma);
    forma.setGeneral(OleVariant(true));
    return ejecutaModal(forma) == mrOk;
}

// Follows the same steps as the function above: the general value is set before the modal loop
// starts, and the form is gone when the result is returned.
bool abreGridGlobalCertific(DmRecursos &dm)
{
    GridGlobalCertific forma(dm);
    registraFormaDeAplicacion(&forma);
    forma.setGeneral(OleVariant(true));
    return ejecutaModal(forma) == mrOk;
}

} // namespace cardo
