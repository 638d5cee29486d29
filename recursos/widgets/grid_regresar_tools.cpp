/*
 * Takes back the tools an employee holds, working on one data set of the data module. The employee
 * lookup decides which rows are loaded, a click flips KT_ACTIVO in a row, and aplicaDevolucion()
 * later stamps date, reason and user on the returned rows before the base class saves them. The
 * form has two modes, chosen by its general value: a date there means a termination, anything else
 * an ordinary return. In termination mode OK, Cancel and closing the window all lead to
 * aplicaDevolucion(), so the general value has to be set before the form is shown.
 */
#include "recursos/widgets/grid_regresar_tools.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/dm_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/renglon_actual_delegate.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace cardo {

namespace {

// These are narrow literals, converted where they are used: the messages with fromUtf8 because of
// their accents, the plain ASCII reason code with fromLatin1.
const char *const kRegresarToolsCaption = "Regresar Herramientas";
const char *const kRegresarToolsSinEmpleado = "No Se Ha Especificado Un Empleado";
const char *const kRegresarToolsSinMotivo = "No Se Ha Especificado El Motivo de Devolución";
const char *const kRegresarToolsMotivoBaja = "BAJA";

} // namespace

// "Regresó" drawn as a check mark: clear while the employee holds the tool, checked once returned.
class RegresarToolsPintor final : public QStyledItemDelegate
{
public:
    explicit RegresarToolsPintor(QObject *parent)
        : QStyledItemDelegate(parent)
    {}

    // Draws the cell in two passes: the style paints an ordinary item without text, which keeps
    // background and selection, and the check mark goes on top.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fondo(option);
        initStyleOption(&fondo, index);
        // Without this the raw "S" or "N" would show behind the check mark.
        fondo.text.clear();
        const QWidget *w = option.widget;
        QStyle *estilo = w != nullptr ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, w);
        const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
        const Field *campo = modelo != nullptr ? modelo->fieldAt(index.column()) : nullptr;
        if (campo == nullptr || modelo->dataSet() == nullptr) {
            return;
        }
        const QString valor = modelo->cellText(index.row(), index.column());
        QStyleOptionButton marca;
        // The style gives the size of the indicator; its position is then replaced by the centre
        // of the cell.
        marca.rect = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &marca, w);
        marca.rect.moveCenter(option.rect.center());
        // Only "S" draws a clear box; "N", and also an empty value, draws a checked one.
        marca.state =
            QStyle::State_Enabled | (valor == QLatin1String("S") ? QStyle::State_Off : QStyle::State_On);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, painter, w);
    }
};

GridRegresarTools::GridRegresarTools(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridRegresarTools", kRegresarToolsCaption, kAyuda, kDerecho, parent)
{
    setPermiteAltas(false);
    m_empleado = new VelaKeyLookup(this);
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    agregaSuperior("&Empleado:", m_empleado, &m_empleadoLbl);
    m_fecha = new VelaFecha(this);
    m_fecha->setObjectName(QStringLiteral("KT_FEC_FIN"));
    agregaSuperior("&Fecha:", m_fecha);
    m_motivo = new VelaKeyLookup(this);
    m_motivo->setObjectName(QStringLiteral("KT_MOT_FIN"));
    agregaSuperior("&Motivo:", m_motivo);
    resize(760, 420);
    // Both signals lead to the same slot. If both arrive for one choice, the second finds the
    // number already stored in the data module and does not reload.
    connect(m_empleado, &VelaKeyLookup::validKey, this, enSlot(this, [this] { cambiaEmpleado(); }));
    connect(m_empleado, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { cambiaEmpleado(); }));
    // The click runs inside atrapaError because an exception must not escape from a slot into Qt's
    // event loop.
    connect(grid(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex &indice) { atrapaError(windowTitle(), [&] { clickCelda(indice); }); });
}

// An empty result is what marks an ordinary return: a general value of true, for example, is not
// varDate, so esDevolucionPorBaja() is false.
DateTime GridRegresarTools::fechaBaja() const
{
    return general().varType() == varDate ? general().toDateTime() : DateTime();
}

// A termination counts as a change even when the user touched nothing, since the held tools still
// have to be written.
bool GridRegresarTools::hayCambios() const
{
    return esDevolucionPorBaja() || GridCapturaRecursos::hayCambios();
}

void GridRegresarTools::conectaDatos()
{
    m_empleado->setLookupDataset(lookupEmpleados());
    for (VelaLookupDataSet *lookup : {dm().motivosLookup(), dm().tallasLookup(), dm().toolsLookup()}) {
        if (lookup != nullptr) {
            lookup->conectar();
        }
    }
    m_motivo->setLookupDataset(dm().motivosLookup());
    VelaClientDataSet &ds = dm().cdsGridBackTools();
    // An already open data set is used as it is; changing the employee is what reloads it.
    if (!ds.isActive()) {
        ds.conectar();
    }
    enlaza(ds,
           {{"KT_ACTIVO", "Regresó"},
            {"TO_DESCRIP", "Herramienta"},
            {"KT_REFEREN", "Referencia"},
            {"KT_TALLA", "Talla"},
            {"KT_COMENTA", "Comentarios"}},
           {"KT_ACTIVO", "TO_DESCRIP", "KT_REFEREN", "KT_TALLA"});
    // The column can be looked up only after enlaza() has bound the columns. The view does not own
    // its delegates, so the grid is made the parent in order to free this one.
    const int columna = grid()->tableModel()->columnOf(QStringLiteral("KT_ACTIVO"));
    if (columna >= 0) {
        grid()->setItemDelegateForColumn(columna, new RegresarToolsPintor(grid()));
    }
    grid()->setEnabled(!ds.isEmpty());
}

void GridRegresarTools::showEvent(QShowEvent *event)
{
    m_fecha->setValue(esDevolucionPorBaja() ? fechaBaja() : fechaDefault());
    if (esDevolucionPorBaja()) {
        muestraEmpleadoActivo(*m_empleado);
    } else {
        m_empleado->setLlave(dm().empleadoTools() > 0 ? QString::number(dm().empleadoTools()) : QString());
    }
    // After a termination the employee is fixed, so the lookup and its label are disabled and the
    // focus goes to the date instead.
    m_empleado->setEnabled(!esDevolucionPorBaja());
    m_empleadoLbl->setEnabled(!esDevolucionPorBaja());
    GridCapturaRecursos::showEvent(event);
    if (esDevolucionPorBaja()) {
        m_fecha->setFocus(Qt::OtherFocusReason);
    } else {
        m_empleado->setFocus(Qt::OtherFocusReason);
    }
}

// The base class sets the buttons first and the termination mode then overrides them, so this
// order matters.
void GridRegresarTools::habilitaControles()
{
    GridCapturaRecursos::habilitaControles();
    if (esDevolucionPorBaja()) {
        ok()->setEnabled(true);
        botonComoCancelar(*cancelar(), textoForma("&Cancelar"), textoForma("Cancelar Cambios"));
    }
}

void GridRegresarTools::cambiaEmpleado()
{
    const int numero = m_empleado->valor();
    VelaClientDataSet &ds = dm().cdsGridBackTools();
    // Rows are reloaded only for a different employee, which keeps the toggles made so far when
    // the same number is confirmed again.
    if (numero != dm().empleadoTools()) {
        dm().setEmpleadoTools(numero);
        ds.refrescar();
    }
    grid()->setEnabled(ds.isActive() && !ds.isEmpty());
}

// Only the column is taken from the index. The value flipped is that of the data set's current
// row, so the clicked row must already be current. The row stays in edit state until
// aplicaDevolucion() posts it.
void GridRegresarTools::clickCelda(const QModelIndex &indice)
{
    const Field *campo = grid()->tableModel()->fieldAt(indice.column());
    ClientDataSet *ds = dataSetEdicion();
    if (campo == nullptr || ds == nullptr || !ds->isActive() || ds->isEmpty() ||
        campo->fieldName() != QLatin1String("KT_ACTIVO") || !puedeModificar()) {
        return;
    }
    if (ds->state() == DataSetState::Browse) {
        ds->edit();
    }
    Field &activo = ds->field(QStringLiteral("KT_ACTIVO"));
    activo.setAsString(activo.asString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    grid()->clearSelection();
}

// Stamps the rows to be returned. With rows S, N, S an ordinary return edits just the second, with
// the chosen date and reason. After a termination the second is treated the same, while the first
// and third become "N" with the termination date and "BAJA".
void GridRegresarTools::aplicaDevolucion()
{
    VelaClientDataSet &ds = dm().cdsGridBackTools();
    if (!ds.isActive()) {
        return;
    }
    // Posts the row a click may have left in edit, so that the loop reads its new value.
    ds.postData();
    const DateTime fecha = m_fecha->value();
    const QString motivo = m_motivo->llave().trimmed();
    const int quien = usuario();
    const ClientDataSet::ControlsDisabled quietos(ds);
    ds.first();
    while (!ds.eof()) {
        const bool tiene = ds.field(QStringLiteral("KT_ACTIVO")).asString() == QLatin1String("S");
        if (!tiene || esDevolucionPorBaja()) {
            ds.edit();
            if (tiene) {
                ds.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("N"));
                ds.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(fechaBaja());
                ds.field(QStringLiteral("KT_MOT_FIN"))
                    .setAsString(QString::fromLatin1(kRegresarToolsMotivoBaja));
            } else {
                ds.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(fecha);
                ds.field(QStringLiteral("KT_MOT_FIN")).setAsString(motivo);
            }
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(quien);
            ds.post();
        }
        ds.next();
    }
    ds.first();
}

// The focus moves before each throw, leaving the user at the field to fill in. The reason is
// required on OK even after a termination; devuelveTodo() does not pass through these checks.
void GridRegresarTools::escribirCambios()
{
    if (m_empleado->valor() <= 0) {
        m_empleado->setFocus(Qt::OtherFocusReason);
        throw DataSetError(QString::fromUtf8(kRegresarToolsSinEmpleado));
    }
    if (m_motivo->llave().trimmed().isEmpty()) {
        m_motivo->setFocus(Qt::OtherFocusReason);
        throw DataSetError(QString::fromUtf8(kRegresarToolsSinMotivo));
    }
    aplicaDevolucion();
    GridCapturaRecursos::escribirCambios();
}

// Serves Cancel and closing after a termination: the user's unsaved toggles are dropped first,
// then the held tools are returned and saved. If the save reports errors the form stays open.
void GridRegresarTools::devuelveTodo()
{
    VelaClientDataSet &ds = dm().cdsGridBackTools();
    if (ds.isActive()) {
        ds.cancelUpdates();
    }
    aplicaDevolucion();
    // While this is set, a reject() arriving during the save goes to the base class instead of
    // starting the return again. The scope guard clears it even when the save throws.
    m_devolviendo = true;
    const auto fin = qScopeGuard([this] { m_devolviendo = false; });
    GridCapturaRecursos::escribirCambios();
    if (!ds.huboErrores()) {
        desconectaDatos();
        // Calls the dialog's own reject() directly, bypassing the override below, which would
        // otherwise be reached with the data already disconnected.
        VelaDlgModal::reject();
    }
}

void GridRegresarTools::cancelarCambios()
{
    if (esDevolucionPorBaja()) {
        devuelveTodo();
        return;
    }
    GridCapturaRecursos::cancelarCambios();
}

void GridRegresarTools::reject()
{
    // After a termination no way out leaves a tool held.
    if (esDevolucionPorBaja() && !m_devolviendo && isVisible()) {
        atrapaError(windowTitle(), [this] { devuelveTodo(); });
        return;
    }
    GridCapturaRecursos::reject();
}

} // namespace cardo
