/*
 * Adapts the common lookup search to access rights. The constructor hands the base dialog its
 * caption and extra columns, and showEvent, after the base class has handled the event, shows,
 * orders and sizes the grid columns from the same table of fields. buscaDerechoAcceso runs one
 * such dialog through ejecutaBusqueda, which receives the two result arguments.
 */
#include "shell/busqueda_derechos_acceso.h"

#include "foundation/vela_lookup_data_set.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QHeaderView>

#include <algorithm>

namespace cardo {

namespace {

const QString kDerechosAccesoCaption = QStringLiteral("Búsqueda de Derechos de Acceso");

// The columns in the order they are shown, the description last.
struct DerechosAccesoColumna
{
    const char *campo;
    // Captions hold accented letters and are read with fromUtf8, while the field names are plain
    // ASCII.
    const char *caption;
};
const DerechosAccesoColumna kDerechosAccesoColumnas[] = {
    {"AA_SOURCE", "Derechos sobre"},
    {"MO_NOMBRE", "Módulo"},
    {"AX_NUMERO", "Derecho"},
};
const char *const kDerechosAccesoDescripcion = "AA_DESCRIP";

} // namespace

BusquedaDerechosAcceso::BusquedaDerechosAcceso(QWidget *parent)
    : Busqueda(parent)
{
    setObjectName(QStringLiteral("BusquedaDerechosAcceso_DevEx"));
    setCaptionFijo(kDerechosAccesoCaption);
    std::vector<std::pair<QString, QString>> extras;
    for (const auto &c : kDerechosAccesoColumnas) {
        extras.emplace_back(QString::fromLatin1(c.campo), QString::fromUtf8(c.caption));
    }
    // The description is the row's own caption, whatever the lookup's description field is.
    extras.emplace_back(QString::fromLatin1(kDerechosAccesoDescripcion), QStringLiteral("Descripción"));
    setColumnasExtra(std::move(extras));
    setAnchoDescripcion(260);
}

void BusquedaDerechosAcceso::showEvent(QShowEvent *event)
{
    Busqueda::showEvent(event);
    mostrarActivos()->setHidden(true);
    if (dataset() == nullptr || grid()->tableModel() == nullptr) {
        return;
    }
    DataSetTableModel *modelo = grid()->tableModel();
    QHeaderView *header = grid()->horizontalHeader();
    std::vector<int> orden;
    for (const auto &c : kDerechosAccesoColumnas) {
        const QString campo = QString::fromLatin1(c.campo);
        const int columna = modelo->columnOf(campo);
        // A field the model lacks answers a negative column and is left out of orden, so the steps
        // below work with fewer columns.
        if (columna >= 0) {
            // The key column keeps the base dialog's caption unless it is one of these.
            dataset()->field(campo).setDisplayLabel(QString::fromUtf8(c.caption));
            orden.push_back(columna);
        }
    }
    const int descripcion = modelo->columnOf(QString::fromLatin1(kDerechosAccesoDescripcion));
    if (descripcion >= 0) {
        orden.push_back(descripcion);
        grid()->setColumnWidth(descripcion, std::max(grid()->columnWidth(descripcion), 260));
    }
    for (int c = 0; c < modelo->columnCount(); ++c) {
        grid()->setColumnHidden(c, std::find(orden.begin(), orden.end(), c) == orden.end());
    }
    // Each move can shift the sections in between, so visualIndex is asked again every time. With
    // orden {2, 0}, column 2 goes to place 0, which pushes column 0 to place 1, where its own turn
    // leaves it.
    for (std::size_t i = 0; i < orden.size(); ++i) {
        header->moveSection(header->visualIndex(orden[i]), int(i));
    }
    // Wide enough for the four columns, within a common screen.
    int ancho = grid()->verticalHeader()->width() + grid()->frameWidth() * 2 + 40;
    for (const int c : orden) {
        ancho += grid()->columnWidth(c);
    }
    // A sum of 900 in a dialog 700 wide gives 900; one of 1300 stops at 1100.
    resize(std::clamp(ancho, width(), 1100), height());
}

bool buscaDerechoAcceso(VelaLookupDataSet &dataset, QString &codigo, QString &descripcion)
{
    BusquedaDerechosAcceso dialogo;
    return ejecutaBusqueda(dialogo, dataset, QString(), codigo, descripcion);
}

} // namespace cardo
