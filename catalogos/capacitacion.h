#pragma once

#include "foundation/date_time.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

class DmCatalogos;
class VelaLookupDataSet;

// What the training catalogues keep in the module between calls (dm.estado<EstadoCapacitacion>()).
struct EstadoCapacitacion final
{
    // The course whose prerequisites cdsPrerequisitosCurso holds (set by the enrolment check and
    // the prerequisites screen).
    QString prerequisitosCurso;
    // A course save tells the shell that entities 32, 16, 6 and 95 changed; cleared while the
    // employee's course-history dialog is open.
    bool refrescaEntidades = true;
    // The course being posted is new.
    bool soloInsercion = false;
    // The filter of the session list, set by its screen.
    QString codigoCursoSesion;
    DateTime fecIniSesion;
    DateTime fecFinSesion;
    int folioSesion = 0;
    // The folio the server gave the last new session.
    int maxFolioSesion = 0;
    // The hours of the last new session, kept with four decimals.
    double duracionCurso = 0;
    // The matrices are viewed from a course or certification (true) or from a position (false).
    bool matrizPorCurso = true;
    bool matrizPorCertific = true;
    // The key that the open matrix screen chose (a course, a certification or a position): the
    // matrix is read for it and new rows take it. Unset: the cursor of the catalogue.
    std::optional<QString> llaveMatriz;
    std::optional<QString> llaveMatrizCertific;

    // ---- Hooks of the session and the modules beside it ----
    // Tells the shell that entities changed; unset: nobody is told.
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // The logged user, and the name of a user by number (empty when unknown or unset).
    std::function<int()> usuario;
    std::function<QString(int usuario)> nombreUsuario;
    // The system date (today); unset: the clock's.
    std::function<DateTime()> hoy;
    // The description of an employee number through the session's employee lookup; false when the
    // employee does not exist.
    std::function<bool(int empleado, QString &descripcion)> empleadoLookup;
    // The employee's classification, shift, position and levels on a date (CB_CLASIFI, CB_TURNO,
    // CB_PUESTO, CB_NIVEL1..9), from the employee records module.
    std::function<QHash<QString, QString>(int empleado, DateTime fecha)> datosClasificacion;
    // Closes the employee's scheduled-course list and scheduled-certification list, so that the
    // next employee screen fetches them again.
    std::function<void()> cierraCursosProgramados;
    std::function<void()> cierraCertificacionesProgramadas;
    // The organisation unit of the programming (global 228) and its caption.
    std::function<int()> unidadProgramacion;
    std::function<QString()> nombreUnidadProgramacion;
    // The lookup of an organisation level (1 to 9) of the tables module; nullptr for none.
    std::function<VelaLookupDataSet *(int nivel)> lookupNivel;
    // Opens the unit list of the current certification-matrix entry (TCatCerNivel).
    std::function<void()> abreListaUnidades;
    // The extra criterion of the training matrix (global 125: 0 none, 1 classification, 2 shift,
    // 3 to 11 organisation levels) and its caption word.
    std::function<int()> criterioCursos;
    std::function<QString()> nombreCriterioCursos;
};

// The training catalogues of the catalogs module: courses with their revision history,
// teachers, providers, classrooms, prerequisites, the session list with the course records of
// the current session, the course and certification matrices and the certification catalogue.
//
// A course and its revisions go in one call; a refused course keeps its revisions pending with
// it. A session and its course records go in one call too: a new session's folio comes back and
// is kept in the list without a new fetch, and the course records of a session start with that
// session's hours.
class CapacitacionCatalogos final
{
public:
    static constexpr int kEntidadHisCursos = 32;
    static constexpr int kEntidadSesiones = 211;

    // Loads the revision history of a course (none for an empty code).
    static void getCursosRevision(DmCatalogos &dm, const QString &curso);
    static void setMatriz(DmCatalogos &dm, bool porCurso);
    // Loads the session list with the module's filter, and the course records of a session.
    static void obtieneSesiones(DmCatalogos &dm);
    static void conectaHisCursos(DmCatalogos &dm, int folio);

    // The units of the programming (global 228) as "code=description" items, each ticked when the
    // current entry of the certification matrix holds it; empty when there is no unit catalogue.
    struct Unidad
    {
        QString texto;
        bool marcada = false;
    };
    static std::vector<Unidad> unidadesMatriz(DmCatalogos &dm);
    // Adds the ticked units that the entry lacks and deletes the unticked ones it holds.
    static void aplicaUnidadesMatriz(DmCatalogos &dm, const std::vector<Unidad> &unidades);
    // The caption of the unit list: "Seleccione " and the unit's caption.
    static QString captionUnidades(DmCatalogos &dm);
    // The OK of a certification-matrix dialog: an entry for all employees loses its units.
    static void preparaEntradaMatriz(DmCatalogos &dm);

    // The criterion values of the current training-matrix row (global 125) as "code=description"
    // items, each ticked when the row holds it; empty when the company sets no criterion. Applying
    // adds the ticked values the row lacks and deletes the unticked ones it holds.
    static std::vector<Unidad> criteriosMatriz(DmCatalogos &dm);
    static void aplicaCriteriosMatriz(DmCatalogos &dm, const std::vector<Unidad> &criterios);
    // The criterion word of the training matrix ("Nivel" when there is none).
    static QString palabraCriterioCursos(DmCatalogos &dm);
    // The OK of a training-matrix dialog: a row for all values loses its listed ones.
    static void preparaRenglonMatriz(DmCatalogos &dm);

    // The text of the description of a course: folio, " : " and name, or the one not empty.
    static QString descripcionCurso(const QString &folio, const QString &nombre);
};

EstadoCapacitacion &estadoCapacitacion(DmCatalogos &dm);

} // namespace cardo
