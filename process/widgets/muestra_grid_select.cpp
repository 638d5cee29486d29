/*
 * Runs a modal grid over a data set that belongs to the caller and turns the way it closed into a
 * bool. The select functions end in muestraGridSelectBasico, which refuses an empty set, lends the
 * set to the form that the factory makes, and puts the filter back before it judges the result.
 * muestraGridShow takes the same path but leaves the filter alone.
 */
#include "process/widgets/muestra_grid_select.h"

#include "foundation/client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/empleado_grid_select.h"

#include <QScopeGuard>

namespace cardo {

static const char *const kMuestraGridAtencion = "¡ Atención !";
static const char *const kMuestraGridVacia = "La Lista A Verificar Está Vacía";
static const char *const kMuestraGridShowVacia = "La Lista a verificar está vacía";

// A closed data set counts as empty; isActive is tested first, so recordCount is asked only of an
// open one.
static bool muestraGridVacio(const ClientDataSet &dataSet)
{
    return !dataSet.isActive() || dataSet.recordCount() == 0;
}

bool muestraGridSelectBasico(ClientDataSet &dataSet,
                             const std::function<std::unique_ptr<BasicoGridSelect>()> &crea, bool soloCambios)
{
    if (muestraGridVacio(dataSet)) {
        dialogoInformacion(QString::fromUtf8(kMuestraGridAtencion), QString::fromUtf8(kMuestraGridVacia), 0);
        return false;
    }
    const std::unique_ptr<BasicoGridSelect> forma = crea();
    // Whatever happens in the grid, the data set gets back the filter it had and is detached.
    struct Restaura
    {
        ClientDataSet &dataSet;
        BasicoGridSelect &forma;
        QString filtro;
        bool hayFiltro;
        ~Restaura()
        {
            forma.setDataset(nullptr);
            if (dataSet.filter() != filtro || dataSet.isFiltered() != hayFiltro) {
                // Filtering goes off while the text changes and comes back only if it was on, so a
                // set that arrived with a filter text but unfiltered leaves the same way.
                dataSet.setFiltered(false);
                dataSet.setFilter(filtro);
                dataSet.setFiltered(hayFiltro);
            }
        }
    };
    ModalResult resultado = mrCancel;
    {
        // The inner block ends this object's life as soon as the dialog closes, or throws: the
        // filter is back before changeCount is read, and forma still exists to be detached.
        const Restaura restaura{dataSet, *forma, dataSet.filter(), dataSet.isFiltered()};
        forma->setDataset(&dataSet);
        forma->setFiltro(restaura.filtro);
        forma->setHayFiltro(restaura.hayFiltro);
        resultado = ejecutaModal(*forma);
    }
    if (resultado != mrOk) {
        return false;
    }
    return !soloCambios || dataSet.changeCount() > 0;
}

bool muestraGridSelect(ClientDataSet &dataSet, const std::function<std::unique_ptr<BasicoGridSelect>()> &crea,
                       bool soloCambios)
{
    return muestraGridSelectBasico(dataSet, crea, soloCambios);
}

bool muestraGridEmpleados(ClientDataSet &dataSet, bool soloCambios)
{
    return muestraGridSelect(
        dataSet, [] { return std::unique_ptr<BasicoGridSelect>(std::make_unique<EmpleadoGridSelect>()); },
        soloCambios);
}

bool muestraGridShow(ClientDataSet &dataSet, const std::function<std::unique_ptr<BaseGridShow>()> &crea)
{
    if (muestraGridVacio(dataSet)) {
        dialogoInformacion(QString::fromUtf8(kMuestraGridAtencion), QString::fromUtf8(kMuestraGridShowVacia),
                           0);
        return false;
    }
    const std::unique_ptr<BaseGridShow> forma = crea();
    forma->setDataset(&dataSet);
    // Declared after forma, so it runs first on leaving and detaches a form that is still alive.
    const auto suelta = qScopeGuard([&forma] { forma->setDataset(nullptr); });
    return ejecutaModal(*forma) == mrOk;
}

} // namespace cardo
