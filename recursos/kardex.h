#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/rango_salarial.h"
#include "recursos/dm_recursos.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace cardo {

class ClientDataSet;
class Field;
struct TipoKardex;

// What the rehire dialog shows: the employee, the proposed date, the termination date and the
// second date of the termination row.
struct DatosReingreso final
{
    QString descripcion;
    DateTime fecha;
    DateTime baja;
    DateTime fecha2;
};

// The kardex of the active employee: the history of its movements (cdsHisKardex), the one row
// being added or changed (cdsEditHisKardex) with its fixed perceptions (cdsKar_Fija), adding,
// changing and deleting movements with the rules of their types (recursos/tipos_kardex.h), the
// refresh of what a movement changed, the orders of the kardex and loan histories, the
// fixed-perception and tabulator lists of the salary dialogs, and the rehire.
//
// Dialogs open through the module's abreForma with the FormaRecursos names; a movement is written
// when the module's kardex refresh flag is set after its dialog closed.
// Made by DmRecursos with itself and freed with it.
class KardexRecursos final
{
public:
    // Global settings that the kardex reads.
    static constexpr int kGlobalSupervisores = 288;
    static constexpr int kGlobalNivelSupervisor = 120;
    // Entities the shell is told after a kardex write.
    static constexpr int kEntidadIncapacidades = 29;
    static constexpr int kEntidadPlazas = 271;
    static constexpr int kEntidadSupervisores = 85;
    static constexpr int kEntidadVacaciones = 70;

    explicit KardexRecursos(DmRecursos &dm);
    ~KardexRecursos();
    KardexRecursos(const KardexRecursos &) = delete;
    KardexRecursos &operator=(const KardexRecursos &) = delete;

    DmRecursos &dm() { return m_dm; }

    // Installs the handlers of cdsHisKardex, cdsEditHisKardex and cdsKar_Fija.
    void instala();

    // ---- Adding movements ----
    // Records a new movement of the type (empty: the type is chosen in the general dialog). A
    // movement that needs an active employee asks first about a terminated one; a hire or a
    // termination without its right shows why and opens nothing.
    void agregaKardex(const QString &tipo);
    void agregaKardexMultiple();
    // The new row of the type in cdsEditHisKardex (nothing for the linked histories' types).
    void setNuevoKardex(const QString &tipo);
    static bool esKardexRequiereActivo(const QString &tipo);
    // The terminated-employee warning; true on OK.
    static bool showAdvertenciaBaja(int empleado, const QString &nombre, DateTime baja);
    // True for an active employee; otherwise the user's answer to the warning.
    bool checkEmpleadoActivoBaja();
    // Stands the history on the latest hire or movement of the type; false (unfiltered) for none.
    bool kardexBuscaUltimo(const QString &tipo);
    // After a written movement (the refresh flag): the history again, on the new row, the
    // employee record and what the type changed; the flag is consumed. Nothing otherwise.
    void refrescaKardex(const QString &tipo);
    OrdenKardex ordenKardex() const;
    void setOrdenKardex(OrdenKardex orden);
    OrdenKardex ordenPrestamo() const;
    void setOrdenPrestamo(OrdenKardex orden);
    // The other-perceptions catalogue, in its order.
    void llenaOtrasPer(std::vector<OtrasPer> &lista);
    // The perceptions of a classification's tabulator (TB_OP1 to TB_OP5) and its salary; an
    // unknown classification gives 0 and an empty list.
    Currency llenaListaTabulador(std::vector<OtrasPer> &lista, const QString &clasifi);
    Currency getSalClasifi(const QString &clasifi);
    bool derechoAlta(QString &mensaje) const;
    bool derechoBaja(QString &mensaje) const;
    // A vacation closing row for the active employee, edited in the vacation dialog.
    void agregaCierreVacacion();
    void conectarKardexLookups();

    // ---- Rehire ----
    // Checks that the active employee can be rehired and opens the rehire dialog.
    void procesaReingreso();
    const DatosReingreso &datosReingreso() const { return m_datosReingreso; }
    // The rehire dialog's OK: the hire movement of that date.
    void aplicaKardexReingreso(DateTime fecha);
    // Fills the new hire row from the employee's last conditions.
    void setDatosReingreso(DateTime fecha);

    // Removes the settlement payroll row of the termination in cdsEditHisKardex.
    void borrarFiniquito();

    // ---- Hooks of later parts ----
    // Settles the vacations pending at a rehire that moved the hire or seniority date: the row's
    // date, the new hire date and the seniority date. Unset: nothing is offered.
    std::function<void(DateTime fecha, DateTime ingreso, DateTime antiguedad)> saldaVacacionesReingreso;
    // Offers the return of the tools the employee still holds after a termination.
    std::function<void(bool baja)> revisaTools;
    // With plazas in use, the plaza fields of the kardex row follow its CB_PLAZA. Unset: they do
    // not.
    std::function<void(Field &campo)> cambiaPlaza;
    // With plazas in use, refuses (raises with its message) the deletion of the current
    // termination when the employee cannot have the last plaza back. Unset: nothing is checked.
    std::function<void()> validaPlazaReversaBaja;

private:
    struct Guardia;

    VelaClientDataSet &his();
    VelaClientDataSet &edit();
    VelaClientDataSet *empleadoDs() const;
    QString textoEmpleado(const char *campo) const;
    DateTime fechaEmpleado(const char *campo) const;
    bool tieneDerecho(int indice, int bit) const;
    bool globalBooleano(int global) const;
    int globalEntero(int global) const;
    bool recontrataciones() const;
    void cursor(bool on) const;

    void instalaHisKardex();
    void instalaEditHisKardex();
    void instalaKarFija();
    void camposEditHisKardex(VelaClientDataSet &ds);
    void cambiaTipo(Field &campo);
    void cambiaFecha(Field &campo);
    void revisaAntesDeGrabar(ClientDataSet &ds);
    void enviaEditHisKardex(VelaClientDataSet &ds);
    void despuesDeGrabar(VelaClientDataSet &ds);
    void modificaHisKardex();
    void agregaDesdeHisKardex();
    void borraHisKardex();
    void borraHistoriaLigada(ClientDataSet &ds);
    void enviaBorrado(VelaClientDataSet &ds);
    VelaClientDataSet *historia(const TipoKardex &tipo);
    // Connects a linked history, read again when empty or of another employee; false when it
    // cannot be read.
    bool conectaHistoria(VelaClientDataSet &ds);
    void aplicaOrden(VelaClientDataSet &ds, OrdenKardex orden, const QString &campos);
    // The fields of the catalogue of other perceptions that a perception is read from (nullptr
    // where it has none).
    struct CamposOtraPer
    {
        explicit CamposOtraPer(const ClientDataSet &otras);
        const Field *codigo;
        const Field *descripcion;
        const Field *monto;
        const Field *tasa;
        const Field *tope;
        const Field *tipo;
        const Field *imss;
        const Field *ispt;
    };
    void agregaOtraPer(std::vector<OtrasPer> &lista, ClientDataSet &otras);
    static void agregaOtraPer(std::vector<OtrasPer> &lista, const CamposOtraPer &campos);
    void aplicaEfectos(std::uint16_t efectos);
    // The settlement payroll of the row (CB_NOMYEAR, CB_NOMTIPO, CB_NOMNUME) is already applied.
    bool nominaAfectada(const ClientDataSet &d);
    static void copiaDelEmpleado(ClientDataSet &d, const ClientDataSet &emp,
                                 std::initializer_list<const char *> campos);
    // The variable salary of a rehire: the employee's last one inside the termination's two months.
    static void percepcionVariableReingreso(ClientDataSet &d, const ClientDataSet &emp, DateTime fecha);
    void validaSalarioMinimo(ClientDataSet &d, DateTime fecha);

    DmRecursos &m_dm;
    DatosReingreso m_datosReingreso;
};

} // namespace cardo
