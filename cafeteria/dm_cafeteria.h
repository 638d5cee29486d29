#pragma once

#include "foundation/date_time.h"
#include "foundation/datos_periodo.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_client_data_set.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cardo {

class APIClienteCafeteria;
class VelaLookupDataSet;

// What the cafeteria module needs from the session, the shell and the modules beside it. The shell
// fills it; the tests give their own. A member left unset answers nothing (0, false, empty) or does
// nothing; a dialog left unset answers as its Cancel button.
struct ContextoCafeteria final
{
    // ---- The session ----
    std::function<OleVariant()> empresa;
    std::function<int()> empleado;
    std::function<int()> usuario;
    std::function<DateTime()> fechaAsistencia;
    std::function<DateTime()> fechaDefault;
    std::function<DatosPeriodo()> periodoActivo;
    // The session's employee lookup (CB_CODIGO, PRETTYNAME, CB_ACTIVO, CB_FEC_BAJ), connected.
    std::function<VelaLookupDataSet *()> empleados;
    // The session's employee lookup restricted to the cafeteria's employees (true) or general again.
    std::function<void(bool comidas)> lookupComidas;
    // The warning about a terminated employee; true when the user goes on.
    std::function<bool(int empleado, const QString &nombre, DateTime baja)> advertenciaBaja;

    // ---- The modules beside it (not owned) ----
    // The inviters' catalogue, connected.
    std::function<VelaLookupDataSet *()> invitadores;
    // The employee's shift on a date (the employee records module) and the schedule of a shift on a
    // date (the attendance module).
    std::function<QString(int empleado, DateTime fecha)> turnoEmpleado;
    std::function<QString(const QString &turno, DateTime fecha)> horarioTurno;
    // The punctual entry (0) or exit (1) time of a schedule; false with the reason in checada.
    std::function<bool(const QString &horario, int tipo, QString &checada)> checadaPuntual;

    // The cafeteria stations of the device catalogue.
    std::function<QStringList()> estaciones;
    // The access rules of the gatehouse, connected.
    std::function<VelaLookupDataSet *()> reglasAcceso;
    // The name of a user ("Modificó").
    std::function<QString(int usuario)> nombreUsuario;
    // True when the active employee is active or the user accepts the warning about a terminated one.
    std::function<bool()> empleadoActivoOBaja;

    // ---- The shell ----
    std::function<void(const std::vector<int> &entidades)> avisaCambio;
    // Makes a date the session's attendance date (the data sets follow through the change notice).
    std::function<void(DateTime fecha)> setAsistencia;
    std::function<void(const QString &caption, const QString &mensaje)> error;

    // ---- The module's dialogs (installed by its widgets) ----
    // Opens a dialog of the module by name ("EditCafDiarias", "EditCafInvita", "GridComidas",
    // "EditCasDiarias", "GridCaseta"); true when it closed with OK.
    std::function<bool(const QString &forma)> abreForma;
};

// The cafeteria data module: the meals of the active employee on the attendance date and in the
// active period (with the totals by meal type), the invitations of an inviter on the attendance
// date, the meal capture grid of many employees, and the gatehouse punches of the active employee
// and their capture grid. Every read and write goes to the server's cafeteria module; no dialogs
// here: they open through the context.
//
// Times are texts of four digits; the capture grids take hours up to 47. Meal types are 1 to 9.
// The last row posted in a capture grid gives its date, time, meal type and count to the next row
// once that row has its employee.
class DmCafeteria final
{
public:
    static constexpr TipoEntidad kEntidadComidas = 115;
    static constexpr TipoEntidad kEntidadCaseta = 217;

    explicit DmCafeteria(ContextoCafeteria contexto);
    ~DmCafeteria();
    DmCafeteria(const DmCafeteria &) = delete;
    DmCafeteria &operator=(const DmCafeteria &) = delete;

    ContextoCafeteria &contexto() { return m_ctx; }

    VelaClientDataSet &cdsCafDiarias() { return m_cafDiarias; }
    VelaClientDataSet &cdsCafPeriodo() { return m_cafPeriodo; }
    VelaClientDataSet &cdsCafInvita() { return m_cafInvita; }
    VelaClientDataSet &cdsComidas() { return m_comidas; }
    VelaClientDataSet &cdsCafPeriodoTotales() { return m_cafPeriodoTotales; }
    VelaClientDataSet &cdsCasDiarias() { return m_casDiarias; }
    VelaClientDataSet &cdsCaseta() { return m_caseta; }

    // The inviter whose invitations cdsCafInvita holds.
    int invitador() const { return m_invitador; }
    void setInvitador(int invitador) { m_invitador = invitador; }
    // True while a capture grid is open.
    bool soloAltas() const { return m_soloAltas; }

    // Flags the data sets that a change of these entities, or of this active value, makes stale.
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // Opens the meal capture grid, or the gatehouse's; the employee lookup kind and the grid flag are
    // put back however the grid ends.
    void editarGridComidas(bool soloAltas);
    void editarGridCaseta(bool soloAltas);
    // Copies the counts typed in the capture grid into the meals (true) or the extras (false).
    void setClaseComidas(bool comidas);

    // The schedule of an employee on a date: its shift's schedule of that day.
    QString obtieneHorario(int empleado, DateTime fecha);
    // The punctual entry (tipo 0) or exit (1) time of the employee's schedule on the date, written
    // into AL_HORA of the data set's row; empty (after the error box) when the schedule has none.
    QString getHoraEntSalEmp(ClientDataSet &dataSet, int empleado, DateTime fecha, int tipo);
    QString registrarCasetaPuntual(ClientDataSet &dataSet, const QString &hora);

    // The texts of the rules, for the tests and the screens.
    static QString textoHoraInvalida(const QString &hora);

private:
    const APIClienteCafeteria &servidor() const;
    // "Modificó": the user's name.
    void campoUsuario(ClientDataSet &ds);
    void instalaComidas();
    void instalaCafInvita();
    void instalaCaptura();
    void instalaCaseta();
    void abre(const char *forma);
    void avisa(TipoEntidad entidad);
    // One of the server's save calls of the module.
    using GrabaCafeteria = OleVariant (APIClienteCafeteria::*)(const OleVariant &empresa,
                                                               const OleVariant &delta,
                                                               int &errorCount) const;
    // Sends the pending changes of the data set through the save call and reconciles the answer;
    // the shell hears of the entity when the server refused none.
    void envia(VelaClientDataSet &ds, GrabaCafeteria graba, TipoEntidad entidad);
    OleVariant empresa() const;
    int usuario() const;
    DateTime fechaAsistencia() const;
    DateTime fechaDefault() const;
    void validaEmpleado(Field &campo, bool advierteBaja);
    void cambiaEmpleado(Field &campo, bool comidas);
    void cafInvitaDespuesDeGrabar();

    ContextoCafeteria m_ctx;
    VelaClientDataSet m_cafDiarias;
    VelaClientDataSet m_cafPeriodo;
    VelaClientDataSet m_cafInvita;
    VelaClientDataSet m_comidas;
    VelaClientDataSet m_cafPeriodoTotales;
    VelaClientDataSet m_casDiarias;
    VelaClientDataSet m_caseta;
    DateTime m_ultimaFecha;
    QString m_ultimaHora;
    QString m_ultimoTipo;
    int m_ultimaComidas = 1;
    int m_invitador = 0;
    bool m_soloAltas = false;
};

} // namespace cardo
