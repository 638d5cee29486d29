#pragma once

#include "foundation/vela_client_data_set.h"

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class DmCatalogos;
struct DatosPeriodo;

// The stamping counts of a period as the server answers them.
struct ConteosTimbrado
{
    int timbradas = 0;
    int pendientes = 0;
    int timbradoPendientes = 0;
    int cancelacionPendiente = 0;
    int pruebasPendientes = 0;
};

// The catalogs services that the main window's band of active values uses: the saved employee
// conditions (the module's cdsCondiciones), the navigation filter chosen among those flagged for
// navigation (which limits the employees that first, previous, next and last walk through), the
// stamping counts of a period and the question whether the pre-payroll of the active period
// changed after its last calculation. The catalogs module makes and frees it.
class NavegacionCatalogos final
{
public:
    // One entry of the navigation list: the condition's description and its code (empty for
    // "Todos").
    struct ItemNavegacion
    {
        QString texto;
        QString codigo;
    };

    explicit NavegacionCatalogos(DmCatalogos &catalogos);

    // The conditions of the open company, read from the server when first needed.
    VelaClientDataSet &cdsCondiciones();

    // Loads the conditions of the company just opened and clears the navigation filter.
    void initActivosNavegacion();
    // "Todos" first, then the conditions flagged for navigation by QU_ORDEN and QU_DESCRIP; the
    // index of the one whose code is sCodigo (the last such), 0 when none is.
    int llenaNavegacion(std::vector<ItemNavegacion> &lista, const QString &sCodigo);

    // The code of the condition that filters the navigation; empty for all the employees.
    const QString &navegacion() const { return m_navegacion; }
    void setNavegacion(const QString &value);
    // "Navegación: " and the description of the filtering condition, or "Todos" when the filter
    // is empty or names a condition that does not exist.
    QString getNavegacionDescripcion();
    // The formula of the filtering condition, which the employee navigation sends to the server;
    // empty for all the employees.
    QString filtroNavegacion();

    // True when the pre-payroll of the session's active period changed after its calculation.
    bool existeModificacionPreNomina();
    // The stamping counts of a period of the open company.
    ConteosTimbrado conteosTimbrado(const DatosPeriodo &periodo);

    // Opens the dialog of a new navigation condition; unset while the conditions screen is not
    // part of the program, and then the navigation offers no "Nuevo...".
    std::function<void()> abreFormaEdicionCondicion;
    // Called after a condition was saved from its dialog, so that the navigation list shows it;
    // the band of active values sets it.
    std::function<void()> alCambiarCondiciones;

private:
    // Which field of the condition with that code; empty when there is none.
    QString campoCondicion(const QString &codigo, const QString &campo);

    DmCatalogos &m_catalogos;
    QString m_navegacion;
};

} // namespace cardo
