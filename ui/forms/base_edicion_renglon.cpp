/*
 * Extends the edit dialog with a detail data set, held by m_dsRenglon and shown in a grid on a
 * second page. The same add, delete and modify commands serve both levels: with the focus inside
 * the grid they press the row buttons, elsewhere they act on the main record as in BaseEdicion.
 * The row buttons ask for the modify right themselves unless the main record is being edited, and
 * habilitaControles applies the same rule to typing in the grid.
 */
#include "ui/forms/base_edicion_renglon.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/renglon_actual_delegate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static QPushButton *renglonBoton(const char *nombre, const char *caption, const char *hint, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(caption), parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // a row button instead of the dialog's own.
    boton->setAutoDefault(false);
    return boton;
}

BaseEdicionRenglon::BaseEdicionRenglon(QWidget *parent)
    : BaseEdicion(parent)
{
    setObjectName(QStringLiteral("BaseEdicionRenglon"));
    m_dsRenglon = new DataSource(this);
    m_dsRenglon->setObjectName(QStringLiteral("dsRenglon"));
    m_pageControl = new QTabWidget(areaEdicion());
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    m_datos = new QWidget(m_pageControl);
    m_datos->setObjectName(QStringLiteral("Datos"));
    m_tabla = new QWidget(m_pageControl);
    m_tabla->setObjectName(QStringLiteral("Tabla"));
    m_pageControl->addTab(m_datos, QStringLiteral("Generales"));
    m_pageControl->addTab(m_tabla, QStringLiteral("Tabla"));

    auto *panel2 = new QWidget(m_tabla);
    panel2->setObjectName(QStringLiteral("Panel2"));
    m_agregar = renglonBoton("BBAgregar_DevEx", " Agregar Renglón", "Agregar Renglón", panel2);
    m_borrar = renglonBoton("BBBorrar_DevEx", "  Borrar Renglón", "Borrar Renglón", panel2);
    m_modificar = renglonBoton("BBModificar_DevEx", " Modificar Renglón", "Modificar Renglón", panel2);
    auto *botones = new QHBoxLayout(panel2);
    botones->setContentsMargins(4, 4, 4, 4);
    botones->addWidget(m_agregar);
    botones->addWidget(m_borrar);
    botones->addWidget(m_modificar);
    botones->addStretch(1);

    m_gridRenglones = new VelaDbGrid(m_tabla);
    m_gridRenglones->setObjectName(QStringLiteral("GridRenglones"));
    preparaGridEdicion(*m_gridRenglones);
    auto *tabla = new QVBoxLayout(m_tabla);
    tabla->setContentsMargins(0, 0, 0, 0);
    tabla->setSpacing(0);
    tabla->addWidget(panel2);
    tabla->addWidget(m_gridRenglones, 1);

    auto *layout = new QVBoxLayout(areaEdicion());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageControl);

    connect(m_agregar, &QPushButton::clicked, this, enSlot(this, [this] { bbAgregarClick(); }));
    connect(m_borrar, &QPushButton::clicked, this, enSlot(this, [this] { bbBorrarClick(); }));
    connect(m_modificar, &QPushButton::clicked, this, enSlot(this, [this] { bbModificarClick(); }));
    // A title click does not reorder the detail rows.
    connect(m_gridRenglones, &VelaDbGrid::titleClicked, this, [](int) {});
    // The grid follows the source's data set; the comparison avoids binding the same one twice.
    // habilitaControles runs next to give the grid its read-only state for the new data.
    connect(m_dsRenglon, &DataSource::dataSetReplaced, this, [this] {
        if (m_gridRenglones->dataSet() != m_dsRenglon->dataSet()) {
            m_gridRenglones->setDataSet(m_dsRenglon->dataSet());
        }
        habilitaControles();
    });
}

BaseEdicionRenglon::~BaseEdicionRenglon()
{
    m_gridRenglones->setDataSet(nullptr);
    m_dsRenglon->setDataSet(nullptr);
}

ClientDataSet *BaseEdicionRenglon::dataSetRenglon() const
{
    return m_dsRenglon->dataSet();
}

// Walks up from the focused widget, because a cell's editor is a descendant of the grid and has
// the focus in its place while the user types.
bool BaseEdicionRenglon::enGridRenglones() const
{
    for (const QWidget *w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == m_gridRenglones) {
            return true;
        }
    }
    return false;
}

int BaseEdicionRenglon::siguienteColumna() const
{
    return siguienteColumnaEditable(*m_gridRenglones, *m_gridRenglones->tableModel(), m_primerColumna);
}

void BaseEdicionRenglon::seleccionaPrimeraColumna()
{
    m_gridRenglones->setFocus(Qt::OtherFocusReason);
    const int row = m_gridRenglones->tableModel()->currentRow();
    // With no current row, or with the first column beyond the model's, the grid keeps the focus
    // but no cell is chosen: of 3 columns the last valid index is 2, so an m_primerColumna of 3 is
    // skipped.
    if (row >= 0 && m_primerColumna < m_gridRenglones->tableModel()->columnCount()) {
        m_gridRenglones->setCurrentIndex(m_gridRenglones->tableModel()->index(row, m_primerColumna));
    }
}

void BaseEdicionRenglon::enfocaBotonSalida()
{
    enfocaBotonSalidaDe(*ok(), *cancelar());
}

// Reached from doInsert after the add right was granted; the click then leads to bbAgregarClick,
// which applies the row rule too. A row added by shortcut thus passes both tests, one added with
// the button just the second.
void BaseEdicionRenglon::agregar()
{
    if (enGridRenglones()) {
        m_agregar->click();
    } else {
        BaseEdicion::agregar();
    }
}

void BaseEdicionRenglon::borrar()
{
    if (enGridRenglones()) {
        m_borrar->click();
    } else {
        BaseEdicion::borrar();
    }
}

void BaseEdicionRenglon::modificar()
{
    if (enGridRenglones()) {
        m_modificar->click();
    } else {
        BaseEdicion::modificar();
    }
}

void BaseEdicionRenglon::habilitaControles()
{
    BaseEdicion::habilitaControles();
    // A user without the modify right who is adding a record has m_modo at Insert, so the rows can
    // be typed; once it is saved the mode is browse, and the grid turns read-only.
    const bool puede = editando() || checkDerechos(kBitModificacion);
    m_dsRenglon->setAutoEdit(puede);
    m_gridRenglones->tableModel()->setReadOnly(!puede);
}

// Takes the row shortcuts before the base class does, because the base refuses keys while the main
// record is being edited. While a row is itself being typed, they are left to the base.
bool BaseEdicionRenglon::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const ClientDataSet *renglones = dataSetRenglon();
    if (enGridRenglones() && (renglones == nullptr || !renglones->isEditing())) {
        const bool shift = modifiers & Qt::ShiftModifier;
        const bool ctrl = modifiers & Qt::ControlModifier;
        if (shift && !ctrl && key == Qt::Key_Insert) {
            doInsert();
            return true;
        }
        if (shift && !ctrl && key == Qt::Key_Delete) {
            doDelete();
            return true;
        }
        if (ctrl && !shift && key == Qt::Key_Insert) {
            doEdit();
            return true;
        }
    }
    return BaseEdicion::keyDown(key, modifiers);
}

void BaseEdicionRenglon::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    // A showing starts on this page, whichever one was open at the last close.
    m_pageControl->setCurrentWidget(m_datos);
}

bool BaseEdicionRenglon::puedeEditarRenglones()
{
    if (editando()) {
        return true;
    }
    QString mensaje;
    if (puedeModificar(mensaje)) {
        return true;
    }
    dialogoInformacion(windowTitle(), mensaje, 0);
    return false;
}

void BaseEdicionRenglon::bbAgregarClick()
{
    ClientDataSet *renglones = dataSetRenglon();
    if (renglones != nullptr && renglones->isActive() && puedeEditarRenglones()) {
        // The grid takes the focus first: gaining it may move its current row, which would post
        // the new row before it is typed.
        m_gridRenglones->setFocus(Qt::OtherFocusReason);
        renglones->append();
    }
}

void BaseEdicionRenglon::bbBorrarClick()
{
    ClientDataSet *renglones = dataSetRenglon();
    // Emptiness is tested after the right, so a refusal is explained even when there is no row to
    // delete.
    if (renglones != nullptr && renglones->isActive() && puedeEditarRenglones() && !renglones->isEmpty()) {
        renglones->deleteRecord();
    }
}

void BaseEdicionRenglon::bbModificarClick()
{
    ClientDataSet *renglones = dataSetRenglon();
    if (renglones != nullptr && renglones->isActive() && puedeEditarRenglones()) {
        m_gridRenglones->setFocus(Qt::OtherFocusReason);
        if (!renglones->isEmpty()) {
            renglones->edit();
        }
    }
}

} // namespace cardo
