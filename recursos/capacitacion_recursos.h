#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QString>
#include <QSet>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace cardo {

class Field;
class DmRecursos;
class VelaClientDataSet;

// The names of the training dialogs and grids that the module opens through abreForma.
namespace FormaCapacitacion {
inline constexpr char kEditSesion[] = "EditSesion";
inline constexpr char kInscritos[] = "Inscritos";
inline constexpr char kAprobados[] = "Aprobados";
inline constexpr char kEvaluaciones[] = "Evaluaciones";
inline constexpr char kEditInscrito[] = "EditInscrito";
inline constexpr char kEditAprobado[] = "EditAprobado";
inline constexpr char kEditCurProg[] = "EditCurProg";
inline constexpr char kEditHisCurso[] = "EditHisCurso";
inline constexpr char kGridCursos[] = "GridCursos";
inline constexpr char kListaAsistencia[] = "ListaAsistencia";
inline constexpr char kGridReservacionesSesion[] = "GridReservacionesSesion";
inline constexpr char kEditReservaAula[] = "EditReservaAula";
inline constexpr char kEditKardexCertificaciones[] = "EditKardexCertificaciones";
inline constexpr char kGridEmpCertific[] = "GridEmpCertific";
inline constexpr char kGridGlobalCertific[] = "GridGlobalCertific";
} // namespace FormaCapacitacion

// The values of the certification-grid row posted last, the defaults of the next new row.
struct DatosCertificacionAnterior final
{
    DateTime fecha;
    bool aprobo = true;
    int renovar = 0;
};

// What the training part keeps in the module between calls (dm.estado<EstadoCapacitacionRecursos>()).
struct EstadoCapacitacionRecursos final
{
    int folioSesion = 0; // the session saved or edited last (0: none)
    QString sesionCurso; // the course last seen on cdsSesion.CU_CODIGO
    VelaParams parametrosSesion;
    VelaParams parametrosReservacion;
    QString ultimoCurso;   // the course of the last history record posted
    double ultimaEval = 0; // the evaluation of the last global-grid row posted
    bool cambioMatrizCursos = false;
    DatosCertificacionAnterior certificacionAnterior;

    // ---- Hooks of the catalogs module and the screens ----
    // Sets the catalogs module's course whose prerequisites cdsPrerequisitosCurso loads.
    std::function<void(const QString &curso)> setPrerequisitosCurso;
    // Sets the catalogs module's flag by which a course save notifies the shell.
    std::function<void(bool)> setRefrescaEntidades;
    // Loads the catalogs module's course records of a session (cdsHisCursos; 0: an empty list).
    std::function<void(int folio)> conectaCursosDeSesion;
    // The approved-list dialog (TCurDlgAsis): fills the parameters; true on OK.
    std::function<bool(VelaParams &parametros)> dialogoAprobados;
    // The current time as "hhnn"; unset: the clock's.
    std::function<QString()> horaActual;

    // While a candidate list is added to the enrolment: its checks ran before the row was
    // appended, and the row takes the candidate's name.
    bool inscribiendoLista = false;
    QString nombreInscribiendo;
    // The values every row of that addition takes, worked out once for it, and the enrolment's
    // fields they go to; null outside it.
    struct LoteInscripcion
    {
        Field *grupo = nullptr;
        Field *status = nullptr;
        Field *fecha = nullptr;
        Field *hora = nullptr;
        Field *nombre = nullptr;
        Field *empleado = nullptr;
        Field *usuario = nullptr;
        int folio = 0;
        DateTime fechaInscripcion;
        QString horaInscripcion;
        int usuarioInscripcion = 0;
    };
    const LoteInscripcion *lote = nullptr;
};

// A prerequisite of a course: the course required, its name and whether it is only recommended.
struct PrerequisitoCurso final
{
    QString curso;
    QString nombre;
    bool recomendado = false;
};

// The training side of the employee records module: the individual course schedule, the
// sessions with their enrolment under the prerequisites, the approved list that writes course
// records, the evaluations, the attendance per reservation and the classroom reservations, the
// employee's course history with the global capture grid, and the certifications with their
// two capture grids and the scheduled ones.
//
// The session counters of enrolled and approved employees are the server's, kept from the rows in
// the save's transaction; the client's copy only mirrors them after a clean save. A refused row
// stays pending with what the user typed.
class CapacitacionRecursos final
{
public:
    static constexpr int kEntidadHisCursos = 32;
    static constexpr int kEntidadCursosProg = 95;
    static constexpr int kEntidadSesiones = 211;
    static constexpr int kEntidadCertificaciones = 263;

    explicit CapacitacionRecursos(DmRecursos &dm)
        : m_dm(dm)
    {}

    EstadoCapacitacionRecursos &estado() const;

    // ---- Sessions and enrolment ----
    void obtieneSesiones();
    void editarSesion();
    void editarInscripciones();
    void editarAprobados();
    void editarEvaluaciones();
    // The prerequisite check of the current session's course for the employees' history in
    // cdsCursosEmpleado: false (after the message) when enrolment may not go on.
    bool verificaPrerequisitos();
    // The prerequisites of the current session's course, read once from the catalogs module.
    std::vector<PrerequisitoCurso> leePrerequisitos();
    // The check of an employee's courses taken against the prerequisites, with the messages of
    // the enrolment: false when the employee may not be enrolled.
    static bool revisaPrerequisitos(const std::vector<PrerequisitoCurso> &prerequisitos,
                                    const QSet<QString> &tomados);
    void mostrarEmpleadosAInscribir(const VelaParams &parametros);
    // Adds the candidates in their order (up to the capacity with truncar), skipping those already
    // enrolled; the prerequisites are read once and each candidate is checked against the courses
    // its row says it took, so the run costs no server call per employee. A refused candidate
    // stops the run; the employees added before it stay, and no row is left without an employee.
    void agregarAlumnos(bool truncar);
    // The employee range of the enrolment filter: for a range (tipo 2) the bounds given, each as
    // "(COLABORA.CB_CODIGO>= n)" or "(COLABORA.CB_CODIGO<= n)", joined by " AND "; for a list (3)
    // "@(COLABORA.CB_CODIGO in ( list ))", or "@" alone for an empty list; empty for all (0).
    static QString filtroRangoLista(int tipo, const QString &inicial, const QString &final_,
                                    const QString &lista);
    // The filter of the approved list's proposal for the evaluation thresholds, always with a
    // point as the decimal separator.
    static QString filtroEvaluaciones(const VelaParams &parametros);

    // The first and last day of the month of the session's present: the date range every opening of
    // the groups and reservations screens starts with.
    std::pair<DateTime, DateTime> mesActual() const;

    // ---- Reservations and attendance ----
    void obtieneReservaciones();
    void obtieneReservasSesion(int sesion);
    void editarGridReservacionesSesion();
    void editarListaAsistencia();
    // One text per reservation of the current session, with its folio.
    std::vector<std::pair<QString, int>> llenaReservaCombo();
    void getListaAsistencia(int reserva, bool traerInscritos);

    // ---- Course history ----
    // True when the current record of the employee's history belongs to no session.
    bool checaFolioSesion();
    void editarGridCursos();
    void modificaHisCurso();

    // ---- Certifications ----
    void agregaCertificacion();
    void editarGridEmpCertific();
    void editarGridGlobalCertific();
    void agregarCertificacionesProgramadas(const QString &certificacion);
    static QString vencimiento(DateTime fecha, int renovar);

    void instala();

private:
    void instalaCursosProg();
    void instalaSesiones();
    void instalaInscritos();
    void instalaAprobados();
    void instalaReservas();
    void instalaHisCursos();
    void instalaCertificaciones();
    void enviaCursos(VelaClientDataSet &ds);
    void enviaCertificaciones(VelaClientDataSet &ds);
    void reiniciaCertificacionAnterior();
    QString hora() const;

    DmRecursos &m_dm;
};

} // namespace cardo
