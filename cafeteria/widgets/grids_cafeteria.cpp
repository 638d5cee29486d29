/*
 * Two capture grids, one for meals and one for gatehouse punches, let the user edit rows of many
 * employees at once, and both share one cell delegate. On connection a grid refreshes its data
 * set, limits and captions the columns, rebinds the data source and only then attaches delegates,
 * because these are found by column. An edit travels from the cell editor through the table model
 * to the Field, and the data set enters edit state first if it is not already there. The employee
 * search and the punctual buttons reach the current row in the same way. These writes run inside
 * atrapaError, titled with the window's caption.
 */
#include "cafeteria/widgets/grids_cafeteria.h"

#include "cafeteria/dm_cafeteria.h"
#include "cafeteria/widgets/pantallas_cafeteria.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The caller gets a row to fill whether or not it could be placed, so it needs no null check. It
// goes to index 0, above the grid, only if the grid's parent widget is laid out by a QVBoxLayout.
QHBoxLayout *cafGridFilaSuperior(BaseGridEdicion &grid)
{
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(grid.grid()->parentWidget()->layout())) {
        vertical->insertLayout(0, fila);
    }
    return fila;
}

void cafDelegado(VelaDbGrid &grid, const char *campo, CafeteriaCeldaDelegate::Tipo tipo,
                 const QStringList &items = {})
{
    // The column is looked up by field name, so callers need not know positions; a negative result
    // means the model has no such column and nothing is installed. The grid is made the delegate's
    // parent because Qt's setItemDelegateForColumn does not take ownership.
    const int columna = grid.tableModel()->columnOf(QString::fromLatin1(campo));
    if (columna >= 0) {
        grid.setItemDelegateForColumn(columna, new CafeteriaCeldaDelegate(tipo, items, &grid));
    }
}

// Room for a date editor and the longest station name, whatever the rows hold.
void cafAnchos(VelaDbGrid &grid, std::initializer_list<std::pair<const char *, int>> anchos)
{
    // The fit to contents must come first, or it would undo the minimums. With a minimum of 120, a
    // column fitted to 80 grows to 120, while one fitted to 150 keeps its 150.
    grid.resizeColumnsToContents();
    for (const auto &[campo, ancho] : anchos) {
        const int columna = grid.tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0 && grid.columnWidth(columna) < ancho) {
            grid.setColumnWidth(columna, ancho);
        }
    }
}

// The employee chosen in the search dialog, written into the row's number.
void cafBuscaEmpleado(DmCafeteria &dm, VelaDbGrid &grid, ClientDataSet &ds)
{
    // The search is offered only from the CB_CODIGO column of an active data set; from another
    // column the call does nothing.
    const Field *campo = grid.tableModel()->fieldAt(grid.currentIndex().column());
    if (campo == nullptr || campo->fieldName() != QLatin1String("CB_CODIGO") || !ds.isActive()) {
        return;
    }
    const ContextoCafeteria &c = dm.contexto();
    VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr;
    QString numero;
    QString descripcion;
    // Leaving here when the search returns false keeps the row out of edit state, since edit()
    // comes later.
    if (empleados == nullptr || !empleados->search(QString(), numero, descripcion)) {
        return;
    }
    atrapaError(grid.window()->windowTitle(), [&] {
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero.toInt());
    });
}

} // namespace

// ---- The cell editors ----

CafeteriaCeldaDelegate::CafeteriaCeldaDelegate(Tipo tipo, QStringList items, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tipo(tipo)
    , m_items(std::move(items))
{}

// The editor is a child of the widget the view passes in, so the view can place it and dispose of
// it. The combo box is not editable, so the user can pick from m_items but cannot type a new
// value.
QWidget *CafeteriaCeldaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &) const
{
    if (m_tipo == Tipo::Fecha) {
        auto *fecha = new VelaFecha(parent);
        fecha->setObjectName(QStringLiteral("ZFecha"));
        return fecha;
    }
    auto *lista = new QComboBox(parent);
    lista->setObjectName(QStringLiteral("ZLista"));
    lista->addItems(m_items);
    return lista;
}

void CafeteriaCeldaDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The delegate works on the Field and not on model roles, so it needs the DataSetTableModel
    // itself. A proxy model would fail this cast and the editor would stay as it was created.
    const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
    const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
    if (campo == nullptr) {
        return;
    }
    if (auto *fecha = qobject_cast<VelaFecha *>(editor)) {
        fecha->setValue(campo->isNull() ? DateTime() : campo->asDateTime());
    } else if (auto *lista = qobject_cast<QComboBox *>(editor)) {
        // findText returns -1 for a text that is not in the list, which leaves the combo box with
        // nothing selected. A null station selects the blank item that GridComidas puts first; a
        // null meal type finds no match among "1" to "9".
        lista->setCurrentIndex(lista->findText(campo->isNull() ? QString() : campo->displayText()));
    }
}

void CafeteriaCeldaDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    auto *modelo = qobject_cast<DataSetTableModel *>(model);
    Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
    if (campo == nullptr) {
        return;
    }
    atrapaError(editor->window()->windowTitle(), [&] {
        // A Field has no row of its own, so the data set must stand on the edited row before the
        // value is compared and written.
        modelo->setCurrentRow(index.row());
        ClientDataSet &ds = campo->dataSet();
        if (auto *fecha = qobject_cast<VelaFecha *>(editor)) {
            // Comparing first means that leaving a cell unchanged does not put the row into edit
            // state. A null field counts as different whatever the editor holds.
            if (campo->isNull() || campo->asDateTime() != fecha->value()) {
                if (!ds.isEditing()) {
                    ds.edit();
                }
                campo->setAsDateTime(fecha->value());
            }
        } else if (auto *lista = qobject_cast<QComboBox *>(editor)) {
            const QString texto = lista->currentText();
            if (campo->isNull() || campo->asString() != texto) {
                if (!ds.isEditing()) {
                    ds.edit();
                }
                campo->setText(texto);
            }
        }
    });
}

// ---- Meals ----

GridComidas::GridComidas(DmCafeteria &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridComidas"));
    setWindowTitle(QStringLiteral("Registro de Comidas"));
    setIndexDerechos(0);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    QHBoxLayout *fila = cafGridFilaSuperior(*this);
    m_comidas = new QRadioButton(QStringLiteral("Comidas"), this);
    m_comidas->setObjectName(QStringLiteral("RGComidaComidas"));
    // With this default, a save without touching the choice passes true to setClaseComidas().
    m_comidas->setChecked(true);
    m_extras = new QRadioButton(QStringLiteral("Extras"), this);
    m_extras->setObjectName(QStringLiteral("RGComidaExtras"));
    // The group keeps this pair exclusive by itself, apart from other radio buttons under the same
    // parent.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(m_comidas);
    grupo->addButton(m_extras);
    fila->addWidget(m_comidas);
    fila->addWidget(m_extras);
    fila->addStretch(1);
    resize(900, 520);
}

void GridComidas::conectaDatos()
{
    const ContextoCafeteria &c = m_dm.contexto();
    // The callback may be unset or may return null; the grid then opens without connecting an
    // employee lookup.
    if (VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr) {
        empleados->conectar();
    }
    VelaClientDataSet &ds = m_dm.cdsComidas();
    ds.refrescar();
    muestraColumnasCafeteria(ds, {{"CB_CODIGO", "Número"},
                                  {"PRETTYNAME", "Nombre Completo"},
                                  {"CF_FECHA", "Fecha"},
                                  {"CF_HORA", "Hora"},
                                  {"CF_TIPO", "Tipo"},
                                  {"COMIDAS", "Comidas"},
                                  {"CF_RELOJ", "Estación"}});
    // The source is detached and bound again after visibility and captions are set. The read-only
    // list, delegates and widths below all work on the model's columns, so they have to follow the
    // binding.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    grid()->tableModel()->setColumnasSoloLectura({QStringLiteral("PRETTYNAME")});
    QStringList tipos;
    // The types are built as text because the delegate's list holds and compares strings.
    for (int i = 1; i <= 9; ++i) {
        tipos << QString::number(i);
    }
    cafDelegado(*grid(), "CF_FECHA", CafeteriaCeldaDelegate::Tipo::Fecha);
    cafDelegado(*grid(), "CF_TIPO", CafeteriaCeldaDelegate::Tipo::Lista, tipos);
    // The leading blank item lets a row have no station. Stations A and B give the list blank, A,
    // B; without the callback the blank is the only item.
    cafDelegado(*grid(), "CF_RELOJ", CafeteriaCeldaDelegate::Tipo::Lista,
                QStringList{QString()} + (c.estaciones ? c.estaciones() : QStringList()));
    cafAnchos(*grid(), {{"PRETTYNAME", 220}, {"CF_FECHA", 120}, {"CF_RELOJ", 90}});
}

void GridComidas::buscar()
{
    cafBuscaEmpleado(m_dm, *grid(), m_dm.cdsComidas());
}

void GridComidas::escribirCambios()
{
    // The choice is read at the moment of saving, so toggling it earlier has no effect on the
    // data. It must reach the data module before the base class writes.
    m_dm.setClaseComidas(m_comidas->isChecked());
    BaseGridEdicion::escribirCambios();
}

// ---- Gatehouse ----

GridCaseta::GridCaseta(DmCafeteria &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridCaseta"));
    setWindowTitle(QStringLiteral("Registro de checadas de caseta"));
    setIndexDerechos(0);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    QHBoxLayout *fila = cafGridFilaSuperior(*this);
    m_entradaPuntual = new QToolButton(this);
    m_entradaPuntual->setObjectName(QStringLiteral("EntradaPuntual"));
    m_entradaPuntual->setText(QStringLiteral("Entrada Puntual"));
    m_entradaPuntual->setToolTip(QStringLiteral("Agregar Entrada Puntual"));
    m_salidaPuntual = new QToolButton(this);
    m_salidaPuntual->setObjectName(QStringLiteral("SalidaPuntual"));
    m_salidaPuntual->setText(QStringLiteral("Salida Puntual"));
    m_salidaPuntual->setToolTip(QStringLiteral("Agregar Salida Puntual"));
    // The buttons start disabled because a click edits the current row, and there is none until
    // data is connected.
    m_entradaPuntual->setEnabled(false);
    m_salidaPuntual->setEnabled(false);
    fila->addWidget(m_entradaPuntual);
    fila->addWidget(m_salidaPuntual);
    fila->addStretch(1);
    connect(m_entradaPuntual, &QToolButton::clicked, this, [this] { ponPuntual(0); });
    connect(m_salidaPuntual, &QToolButton::clicked, this, [this] { ponPuntual(1); });
    // Both signals are needed: rows can come and go with the data, while starting an insert on an
    // empty set is a change of state.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilitaPuntuales(); });
    connect(dataSource(), &DataSource::stateChanged, this, [this] { habilitaPuntuales(); });
    resize(900, 520);
}

void GridCaseta::conectaDatos()
{
    const ContextoCafeteria &c = m_dm.contexto();
    if (VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr) {
        empleados->conectar();
    }
    VelaClientDataSet &ds = m_dm.cdsCaseta();
    ds.refrescar();
    muestraColumnasCafeteria(ds, {{"CB_CODIGO", "Número"},
                                  {"PRETTYNAME", "Nombre Completo"},
                                  {"AL_FECHA", "Fecha"},
                                  {"AL_HORA", "Hora"},
                                  {"AL_ENTRADA", "Tipo"},
                                  {"AL_COMENT", "Observaciones"}});
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    grid()->tableModel()->setColumnasSoloLectura({QStringLiteral("PRETTYNAME")});
    cafDelegado(*grid(), "AL_FECHA", CafeteriaCeldaDelegate::Tipo::Fecha);
    // The items must match the field's display text exactly, since setEditorData() finds the
    // current one by that text.
    cafDelegado(*grid(), "AL_ENTRADA", CafeteriaCeldaDelegate::Tipo::Lista,
                {QStringLiteral("Entrada"), QStringLiteral("Salida")});
    cafAnchos(*grid(), {{"PRETTYNAME", 220}, {"AL_FECHA", 120}, {"AL_ENTRADA", 90}, {"AL_COMENT", 200}});
    // The direct call sets the buttons for the rows just loaded, without relying on a signal from
    // the binding.
    habilitaPuntuales();
}

void GridCaseta::habilitaPuntuales()
{
    const ClientDataSet &ds = m_dm.cdsCaseta();
    // A row being inserted counts even if the set still reports itself empty, so the first punch
    // can take a punctual time before it is posted.
    const bool hay = ds.isActive() && (!ds.isEmpty() || ds.state() == DataSetState::Insert);
    m_entradaPuntual->setEnabled(hay);
    m_salidaPuntual->setEnabled(hay);
}

void GridCaseta::ponPuntual(int tipo)
{
    // The set is put into edit state before the call, because getHoraEntSalEmp() receives it as
    // the target for the time. Here tipo is 0 for the entry and 1 for the exit, as the two click
    // handlers pass it.
    atrapaError(windowTitle(), [&] {
        VelaClientDataSet &ds = m_dm.cdsCaseta();
        if (!ds.isEditing()) {
            ds.edit();
        }
        // The schedule of the row's own day.
        m_dm.getHoraEntSalEmp(ds, ds.field(QStringLiteral("CB_CODIGO")).asInteger(),
                              ds.field(QStringLiteral("AL_FECHA")).asDateTime(), tipo);
    });
}

void GridCaseta::buscar()
{
    cafBuscaEmpleado(m_dm, *grid(), m_dm.cdsCaseta());
}

} // namespace cardo
