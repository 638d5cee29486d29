/*
 * Shows the employee's salary figures above a grid of the fixed perceptions, which live in a data
 * set of their own. Connecting and refreshing both bring that data set up to date first and then
 * call enlazaGrid, which sets visibility and captions on the fields and binds the grid again. The
 * weekly salary is the one computed box, refilled by calculaTextos. Changes are not typed here:
 * modificar lets the user choose an operation in a dialog and passes the choice on.
 */
#include "recursos/widgets/emp_percepcion.h"

#include "foundation/field.h"
#include "foundation/number_format.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_emp_dlg.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kEmpPercepcionCaption = "Percepciones";
const char *const kEmpPercepcionSemanal = "Salario Semanal:";
// The order of this table is the order of the grid's columns, and a field left out of it is
// hidden. enlazaGrid walks it twice, once for the fields and once for the positions.
const std::pair<const char *, const char *> kEmpPercepcionColumnas[] = {
    {"KF_FOLIO", "#"},     {"KF_CODIGO", "Código"},   {"DESCRIPCION", "Percepciones Fijas"},
    {"KF_MONTO", "Monto"}, {"KF_GRAVADO", "Gravado"},
};

} // namespace

// Always seven days: 350.50 a day gives 2453.50, written with grouped thousands and two decimals.
QString salarioSemanalTexto(double salarioDiario)
{
    return formatFloat(QStringLiteral("#,0.00"), salarioDiario * 7);
}

EmpPercepcion::EmpPercepcion(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kEmpPercepcionCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(8, 8, 8, 8);
    auto *panel = new QHBoxLayout();
    vertical->addLayout(panel);
    auto *izquierda = new QFormLayout();
    izquierda->setVerticalSpacing(4);
    auto *derecha = new QFormLayout();
    derecha->setVerticalSpacing(4);
    panel->addLayout(izquierda, 1);
    panel->addSpacing(16);
    panel->addLayout(derecha, 1);

    renglon(izquierda, "Tabla Prestaciones:", caja("CB_TABLASS"));
    renglon(izquierda, "Zona Geográfica:", caja("CB_ZONA_GE"));
    renglon(izquierda, "Factor de Integración:", caja("CB_FAC_INT"));
    renglon(izquierda, "Pre-Integrado:", caja("CB_PRE_INT"));
    renglon(izquierda, "Variables Gravadas:", caja("CB_PER_VAR"));
    renglon(izquierda, "Fijas Gravadas:", caja("CB_TOT_GRA"));
    // Puts an amount and the date of its last change in one row, so each pair must name the date
    // field that belongs to the amount.
    const auto conFecha = [this](const char *campo, const char *fechaCampo) {
        auto *fila = new QHBoxLayout();
        fila->addWidget(caja(campo), 1);
        auto *cambio = new QLabel(QString::fromUtf8("Cambió:"), areaCliente());
        fila->addWidget(cambio);
        fila->addWidget(caja(fechaCampo), 1);
        return fila;
    };
    derecha->addRow(QStringLiteral("Salario Integrado:"), conFecha("CB_SAL_INT", "CB_FEC_INT"));
    derecha->addRow(QStringLiteral("Salario Diario:"), conFecha("CB_SALARIO", "CB_FEC_REV"));
    m_semanal = cajaTexto("ZSalSemanal");
    m_semanalLbl = renglon(derecha, kEmpPercepcionSemanal, m_semanal);
    renglon(derecha, "Clasificación:", caja("CB_CLASIFI"));
    renglon(derecha, "Salario por Tabulador:", marca("CB_AUTOSAL"));
    m_rango = caja("CB_RANGO_S");
    m_rangoLbl = renglon(derecha, "Rango Salarial:", m_rango);
    const ContextoRecursos &c = dm.contexto();
    // An unset callback counts as no, and the salary range is then hidden together with its label.
    const bool rangos = c.nordlake && c.nordlake();
    m_rango->setVisible(rangos);
    m_rangoLbl->setVisible(rangos);

    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->tableModel()->setReadOnly(true);
    vertical->addWidget(m_grid, 1);
    conectaGrid(m_grid);
}

void EmpPercepcion::conectaDatos()
{
    m_semanalLbl->setText(QString::fromUtf8(kEmpPercepcionSemanal));
    BaseEmpleado::conectaDatos();
    // Opened before enlazaGrid, which needs the fields to be there to hide and label them.
    dm().cdsEmpPercepcion().conectar();
    enlazaGrid();
    calculaTextos(nullptr);
}

void EmpPercepcion::enlazaGrid()
{
    VelaClientDataSet &ds = dm().cdsEmpPercepcion();
    // Everything is hidden first, so that a field the data set brings beyond the table does not
    // turn up as a column.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kEmpPercepcionColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Detaching first makes the grid start the binding afresh, with the visibility and captions
    // just set.
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&ds);
    QHeaderView *titulos = m_grid->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : kEmpPercepcionColumnas) {
        const int columna = m_grid->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            // columnOf gives the logical column while moveSection wants positions on screen, hence
            // visualIndex, which earlier moves may have changed. The target advances only for
            // columns found: without KF_CODIGO, DESCRIPCION takes position 1 and no gap is left.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

void EmpPercepcion::desconectaDatos()
{
    // The grid lets go of the data set before the base class disconnects, so it does not keep
    // showing rows of a page that is no longer connected.
    m_grid->setDataSet(nullptr);
    BaseEmpleado::desconectaDatos();
}

void EmpPercepcion::refrescaDatos()
{
    BaseEmpleado::refrescaDatos();
    dm().cdsEmpPercepcion().refrescar();
    enlazaGrid();
    doBestFit();
}

void EmpPercepcion::agregar()
{
    BaseEmpleado::agregar();
    doBestFit();
}

void EmpPercepcion::borrar()
{
    BaseEmpleado::borrar();
    doBestFit();
}

void EmpPercepcion::calculaTextos(const Field *)
{
    // With no employee row, or no salary field in it, the weekly salary is worked out from 0
    // instead of keeping the previous figure.
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() && !ds->isEmpty()
                         ? ds->findField(QStringLiteral("CB_SALARIO"))
                         : nullptr;
    m_semanal->setValue(salarioSemanalTexto(f != nullptr ? f->asFloat() : 0.0));
}

void EmpPercepcion::modificar()
{
    EditEmpDlg &dlg = formaEmpleado<EditEmpDlg>(dm());
    dlg.setWindowTitle(QString::fromUtf8("Modificación de Salario y Percepciones"));
    // Only an accepted dialog applies the chosen operation. Cancelling changes nothing, though the
    // columns are fitted again in both cases.
    if (ejecutaModal(dlg) == mrOk) {
        aplicaEleccionKardex(dm(), dlg.operacionElegida(), QStringLiteral("CAMBIO"), 2);
    }
    doBestFit();
}

} // namespace cardo
