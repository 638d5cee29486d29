#pragma once

#include "foundation/date_time.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class Field;
class VelaClientDataSet;
class VelaLookupDataSet;

// What the plazas keep in the module between calls (dm.estado<EstadoPlazas>()).
struct EstadoPlazas final
{
    // A holder swap is in progress: the holder checks let its intermediate state pass.
    bool intercambioPlaza = false;
    // The filter that leaves out the employees already proposed in cdsListaEmpPlazas, and the
    // same numbers as a set, which the holder check asks.
    QString filtroEmpleadosPlaza;
    QSet<int> empleadosPropuestos;
    // Set by the org-chart screens: the filter of the reporting lookup and the tree's plaza.
    QString filtroReportaAPlaza;
    int plazaArbol = 0;
    // The plaza lookup's answers by folio and filter, read once and kept until a change notice
    // of the plazas, the employees or the kardex marks cdsPlazasLookup stale or another company
    // opens; the answer that cdsPlazasLookup holds now, and the company of those answers.
    struct LookupLeido
    {
        bool encontrado = false;
        QByteArray datos;
    };
    QHash<QString, LookupLeido> lookupsLeidos;
    QString lookupCargado;
    QString lookupEmpresa;

    // ---- Hooks of the screens ----
    // The plaza search dialog over cdsPlazasSearch: true on OK with the chosen key and
    // description. Unset: no search.
    std::function<bool(VelaLookupDataSet &, const QString &filtro, QString &codigo, QString &descripcion)>
        buscaPlaza;
    // The plaza dialog (opened by cdsPlazas' modify).
    std::function<void()> abreEdicionPlaza;
    // The identification photo of the org chart for an employee.
    std::function<void(int empleado)> cargaFotoOrganigrama;

    // ---- The company's settings ----
    // The organisational levels in use and their names (1 to numNiveles); unset: none.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    // Confidentiality levels are defined in the system.
    std::function<bool()> hayNivel0;
};

// The plazas of the employee records module: the edited plazas (cdsPlazas) with their checks and
// dated save, the plaza lookup and search, the tree, the list of employees proposed for new
// plazas, the vacancy filter, the holder swap, the reporting-line change, the deletion of a
// branch, the salary tabulator, the kardex plaza handler and the check of a reversed termination.
//
// Texts that go into filters are quoted with their quotes doubled. Whether an employee is among
// the proposed ones is a set lookup: the time does not grow with the length of the list.
// A view over the module: its state is dm.estado<EstadoPlazas>().
class PlazasRecursos final
{
public:
    static constexpr int kEntidadPlazas = 271;
    static constexpr int kEntidadEmpleado = 10;
    static constexpr int kEntidadKardex = 33;
    static constexpr int kEntidadOrganigrama = 50;

    explicit PlazasRecursos(DmRecursos &dm)
        : m_dm(dm)
    {}

    EstadoPlazas &estado() const;

    // Saves the changes of cdsPlazas with the effective date and comments; true when nothing is
    // left pending.
    bool modificarPlaza(DateTime fecha, const QString &observa);
    int getMaxOrdenPlazas(const QString &puesto) const;
    // Creates or empties cdsListaEmpPlazas.
    void crearListaPlazas();
    // The filter and set of the employees of every row of the data set but the current one.
    void llenaFiltroEmpleados(ClientDataSet &ds);
    bool empleadoEnListaPlazas(int empleado) const;
    // The filter of the vacant plazas of a position valid at the default date; with a plaza
    // number, that plaza is also kept.
    QString filtroPlazaVacantes(const QString &puesto, int plaza) const;
    bool tienePlazaAsignada(int empleado);
    // Whether confidentiality levels exist (the plaza's level may be chosen), with the filter of
    // the levels the user may see (empty: all).
    bool nivel0(QString &filtro) const;
    void refrescaTabuladorPlaza();
    bool getPlazasArbol(int plaza);
    bool cambiarTitularPlaza(int titularIntercambio, int plazaIntercambio, DateTime fecha,
                             const QString &observa);
    void refrescaPlaza(int plaza, bool foto);
    bool cambiaCodigoReporta(int reporta);
    // The org chart's drop: the plaza of that folio (read again from the server, whatever plaza
    // cdsPlazas holds) reports to another one. False, with nothing pending, when the plaza is gone
    // or the server refuses the change (a line that would loop, a plaza that does not exist).
    bool mueveReporta(int folio, int reporta);
    // Deletes the plazas of the list on the server; cuantas is how many it deleted. When that is
    // not the number of folios sent, the tree is read again and the user is told so.
    bool borrarPlazas(const QString &plazas, int &cuantas);
    // Whether the folio is in cdsPlazasLookup (looked up when it is not its current row).
    bool plazaEnLookup(int folio);

    // The kardex row's plaza fields follow its plaza (or are cleared).
    void editHisKardexCB_PLAZAChange(Field &campo);
    // Refuses the reversal of the current termination row of cdsHisKardex when the employee's
    // last plaza cannot be had back.
    void validaPlazaReversaBaja();

    // The CB_CODIGO check of cdsPlazas and of cdsListaEmpPlazas.
    void validaEmpleado(Field &campo);

    void instala();

private:
    bool usaPlazas() const;
    void instalaPlazas();
    void instalaLookups();

    DmRecursos &m_dm;
};

} // namespace cardo
