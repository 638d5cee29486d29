#include "ui/forms/edicion_comun.h"

#include <QLabel>

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "ui/data/data_set_table_model.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/renglon_actual_delegate.h"

#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>

namespace cardo {

QLabel *etiquetaDe(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho, int alto)
{
    auto *label = new QLabel(texto, padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, y, ancho, alto);
    label->setBuddy(control);
    return label;
}

namespace {

// The button's icon drawn once and kept on the button under that name: a grid dialog turns its
// button from Salir to Cancelar and back on every edit that starts or ends.
void edicionComunIcono(QPushButton &boton, const char *nombre, QPixmap (*dibuja)())
{
    QVariant icono = boton.property(nombre);
    if (!icono.isValid()) {
        icono = QVariant::fromValue(QIcon(dibuja()));
        boton.setProperty(nombre, icono);
    }
    boton.setIcon(icono.value<QIcon>());
}

} // namespace

void botonComoCancelar(QPushButton &boton, const QString &caption, const QString &hint)
{
    edicionComunIcono(boton, "cardoIconoCancelar", [] { return glyphBoton(QStringLiteral("CancelGlyph")); });
    boton.setText(caption);
    boton.setToolTip(hint);
}

void botonComoSalir(QPushButton &boton, const QString &caption, const QString &hint)
{
    edicionComunIcono(boton, "cardoIconoSalir", &BarraEdicion::glyphSalida);
    boton.setText(caption);
    boton.setToolTip(hint);
}

void enfocaBotonSalidaDe(QPushButton &ok, QPushButton &cancelar)
{
    if (ok.isEnabled()) {
        ok.setFocus(Qt::OtherFocusReason);
    } else {
        cancelar.setFocus(Qt::OtherFocusReason);
    }
}

void enviaCambiosDataSet(ClientDataSet &dataSet)
{
    if (auto *vela = dynamic_cast<VelaClientDataSet *>(&dataSet)) {
        vela->enviar();
    } else if (dataSet.isEditing()) {
        dataSet.post();
    }
}

void cancelaCambiosDataSet(ClientDataSet &dataSet)
{
    if (!dataSet.isActive()) {
        return;
    }
    if (dataSet.isEditing()) {
        dataSet.cancel();
    }
    dataSet.cancelUpdates();
}

int siguienteColumnaEditable(const QTableView &grid, const DataSetTableModel &modelo, int primerColumna)
{
    // In the order the columns are shown, which moved header sections make differ from the
    // model's.
    const QHeaderView &header = *grid.horizontalHeader();
    const int actual = grid.currentIndex().column();
    for (int v = (actual >= 0 ? header.visualIndex(actual) : -1) + 1; v < modelo.columnCount(); ++v) {
        const int c = header.logicalIndex(v);
        const Field *field = modelo.fieldAt(c);
        if (!grid.isColumnHidden(c) && field != nullptr && !field->isReadOnly() &&
            !modelo.columnaSoloLectura(field->fieldName())) {
            return c;
        }
    }
    return primerColumna;
}

void preparaGridEdicion(QTableView &grid)
{
    grid.setTabKeyNavigation(true);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setItemDelegate(new RenglonActualDelegate(&grid));
    grid.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(235, 235, 235); color: rgb(77, 59, 75); }"));
}

} // namespace cardo
