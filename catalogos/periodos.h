#pragma once

#include "foundation/date_time.h"

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;
class DmCatalogos;

// What the payroll periods and their types need from the session, the company's settings and
// the shell. The shell fills it when the catalogs module is made; the tests give their own.
struct SesionPeriodos final
{
    std::function<int()> yearDefault;
    // The active period type; negative while the session has no active period.
    std::function<int()> periodoTipo;
    std::function<DateTime()> fechaDefault;
    std::function<DateTime()> ahora;
    std::function<int()> usuario;
    // The name of a user, for the period's last change.
    std::function<QString(int usuario)> nombreUsuario;
    // Makes a period of the active type the session's active period.
    std::function<void(int numero)> setPeriodoNumero;
    std::function<int(int global)> globalEntero;
    std::function<bool(int global)> globalBooleano;
    std::function<QString(int global)> globalTexto;
    // Tells the shell that entities changed.
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // The server recomputes the days of the periods of a type from their dates (the process
    // module's call); unset: "Calcular Días" is not offered.
    std::function<void(int tipo)> recalculoDias;
    // Deletes the payroll of the period on the current row of the periods (the payroll module's
    // deletion, with its own checks, question and server call); unset: deleting a period says
    // that the option is not built and deletes nothing.
    std::function<void()> borraNominaPeriodo;
};

// What the catalogs module keeps for the payroll periods.
struct EstadoPeriodos final
{
    SesionPeriodos sesion;
    // The information and warning boxes, which the widgets install.
    std::function<void(const QString &caption, const QString &mensaje)> informacion;
    std::function<void(const QString &caption, const QString &mensaje)> advertencia;
    int ultimoPeriodo = 0;
    // The number of the period being inserted; 0 otherwise.
    int nuevoPeriodo = 0;
    // A period was saved while its dialog was open.
    bool refrescaPeriodo = false;
    // The periods screen is open and shows the type formaTipoPeriodo.
    bool formaCatPeriodos = false;
    int formaTipoPeriodo = 0;
    // "S" or "N": the period being edited is to be stamped.
    QString debeTimbrarPeriodo;
    // The year and type that the last caller of getDatosPeriodoAd asked for.
    bool conPeriodoAd = false;
    int yearAd = 0;
    int tipoAd = 0;
};

// What the catalogs module keeps for the period types.
struct EstadoTiposPeriodo final
{
    // The code that the next new type gets, and whether it must advance first.
    int ultimoTipoPeriodo = 0;
    bool ultimoTipoPeriodoBandera = false;
    // The classification of the type when its editing began.
    int periodosClas = 0;
};

// Filters a data set with a filter text for its lifetime; afterwards the data set has its own
// filter text and flag again, also when an exception leaves the scope.
class FiltroTemporal final
{
public:
    FiltroTemporal(ClientDataSet &dataSet, const QString &filtro);
    ~FiltroTemporal();
    FiltroTemporal(const FiltroTemporal &) = delete;
    FiltroTemporal &operator=(const FiltroTemporal &) = delete;

private:
    ClientDataSet &m_dataSet;
    QString m_filtro;
    bool m_filtrado;
};

// The payroll periods of the catalogs module: cdsPeriodo (a year and type, the one the periods
// screen edits), cdsPeriodoOtro (every type of a year), cdsPeriodoAd (a year and type a caller
// chooses) and cdsTemp (the scratch of buscaPeriodo). Their defaults, field rules, checks and
// send are installed on the data sets by instalaPeriodos.
class PeriodosCatalogos final
{
public:
    static constexpr int kGlobalPrimerEspecial = 213;
    static constexpr int kGlobalCedulaMensual = 328;

    static EstadoPeriodos &estado(DmCatalogos &dm);
    static void setSesion(DmCatalogos &dm, SesionPeriodos sesion);

    // The periods of a year and type into cdsPeriodo, of every type of a year into
    // cdsPeriodoOtro, of a year and type into cdsPeriodoAd; each clears its data set's change flag.
    // A server failure leaves the data set as it was.
    static void getDatosPeriodo(DmCatalogos &dm, int year, int tipo);
    // The status filter of a period lookup: with aplicar, only the periods not posted yet (status
    // below 5), in the lookup named control (through filtraLookup, which also clears its search
    // memory) and in cdsPeriodo; without it, neither. Nothing at all when the user may pay in
    // posted periods: right 508 bit 128 for the vacation plan's "VP_NOMNUME", else 18 bit 32.
    static void aplicaFiltroStatusPeriodo(DmCatalogos &dm, const QString &control, bool aplicar,
                                          const std::function<void(const QString &filtro)> &filtraLookup);
    static void getDatosPeriodoOtro(DmCatalogos &dm, int year);
    static void getDatosPeriodoAd(DmCatalogos &dm, int year, int tipo);

    // A period of any year and type: its status (and dates) when found; the out values are
    // untouched otherwise. Searches cdsPeriodo when its current row is of that year and type,
    // else cdsTemp, fetched only when its current row is not of that year and type.
    static bool buscaPeriodo(DmCatalogos &dm, int year, int numero, int tipo, int &status);
    static bool buscaPeriodo(DmCatalogos &dm, int year, int numero, int tipo, int &status, DateTime &inicial,
                             DateTime &final);

    // The shell's new payroll: a period of the active type and year, in its dialog.
    static void agregaPeriodo(DmCatalogos &dm);

    // The dialog of the current period. With the payroll's totals (the totals screen's data set,
    // of the confidentiality level chosen there), its employees, perceptions, deductions and net
    // show those totals instead of the period's stored ones while the dialog is open.
    static void modificaEdicionTotalesNomina(DmCatalogos &dm, const ClientDataSet *totales);

    // The first and last period of a type that accumulate into a month (the Fonacot month with
    // the monthly-schedule setting), on cdsPeriodoOtro; untouched when none does.
    static void getPeriodoPorMes(DmCatalogos &dm, int tipo, int mes, int &inicial, int &final);

    // The Fonacot month of the current period.
    static void asignarPeMesFon(DmCatalogos &dm, int mes);

    // The checks of a period before it is posted (the engine's before-post of cdsPeriodo).
    static void validaPeriodo(DmCatalogos &dm, ClientDataSet &ds);
};

// The payroll period types of the catalogs module (cdsTPeriodos), installed by
// instalaTiposPeriodo.
class TiposPeriodoCatalogos final
{
public:
    static EstadoTiposPeriodo &estado(DmCatalogos &dm);
    // Writes a classification and its default days, hours and kind of base days into the row.
    static void aplicaClasificacion(ClientDataSet &ds, int clasificacion);
    // The short description of a type: the text before a "/" written without blanks around it.
    static QString descripcionCorta(const QString &descripcion);
    // Some type (with a description) has the classification.
    static bool usaClasifiPeriodo(DmCatalogos &dm, int clasificacion);
};

} // namespace cardo
