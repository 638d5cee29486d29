#pragma once

#include "foundation/enumeraciones.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cardo {

// The number of one data entity: one table of a company database as the server's data
// dictionary lists it. After a save or a process the caller names the entities it touched, and
// every data module flags the data sets that depend on them as stale.
using TipoEntidad = qint16;
// A list of entities; an empty list names none.
using ListaEntidades = QList<TipoEntidad>;

// The entity numbers that the client names itself. The numbers are fixed by the server's data
// dictionary; the client keeps no other list of them.
namespace entidad {
// The employees' accumulated totals, which a concept's save names.
inline constexpr TipoEntidad kAcumulados = 1;
inline constexpr TipoEntidad kAhorros = 2;
inline constexpr TipoEntidad kAsistencia = 5;
inline constexpr TipoEntidad kCursos = 6;
inline constexpr TipoEntidad kChecadas = 8;
inline constexpr TipoEntidad kClasificaciones = 9;
inline constexpr TipoEntidad kEmpleados = 10;
inline constexpr TipoEntidad kConceptos = 11;
inline constexpr TipoEntidad kCalendarioCursos = 13;
inline constexpr TipoEntidad kCursosPorPuesto = 16;
inline constexpr TipoEntidad kExcepcionesDiasHoras = 23;
inline constexpr TipoEntidad kHorarios = 24;
inline constexpr TipoEntidad kFoliosRecibos = 25;
inline constexpr TipoEntidad kImagenesEmpleado = 28;
inline constexpr TipoEntidad kIncapacidades = 29;
inline constexpr TipoEntidad kCursosTomados = 32;
inline constexpr TipoEntidad kKardex = 33;
inline constexpr TipoEntidad kPagosIMSSEmpleado = 34;
inline constexpr TipoEntidad kPagosIMSSTotales = 35;
inline constexpr TipoEntidad kMovimientosIMSS = 36;
inline constexpr TipoEntidad kExcepcionesMonto = 40;
inline constexpr TipoEntidad kNivel1 = 41; // levels 1 to 9 are 41 to 49
inline constexpr TipoEntidad kNivel9 = 49;
inline constexpr TipoEntidad kNominas = 50;
inline constexpr TipoEntidad kPeriodos = 54;
inline constexpr TipoEntidad kPermisos = 55;
inline constexpr TipoEntidad kPrestamos = 57;
inline constexpr TipoEntidad kPuestos = 59;
inline constexpr TipoEntidad kCondiciones = 60;
inline constexpr TipoEntidad kRegistrosPatronales = 62;
inline constexpr TipoEntidad kTurnos = 69;
inline constexpr TipoEntidad kVacaciones = 70;
inline constexpr TipoEntidad kEmpresas = 76;
inline constexpr TipoEntidad kPollTerminales = 81;
inline constexpr TipoEntidad kKardex2 = 83;
inline constexpr TipoEntidad kSupervisores = 84;
inline constexpr TipoEntidad kUsuarios = 85;
// The payroll-period balance: one row per employee of a period's payroll (TMPBALAN).
inline constexpr TipoEntidad kBalancePeriodo = 89;
inline constexpr TipoEntidad kCursosProgramados = 95;
inline constexpr TipoEntidad kInvitadores = 114;
inline constexpr TipoEntidad kComidasCafeteria = 115;
inline constexpr TipoEntidad kExcepcionesGlobales = 120;
inline constexpr TipoEntidad kTablaPrincipal144 = 144;
inline constexpr TipoEntidad kNivelesConfidencialidad = 157;
inline constexpr TipoEntidad kHerramientasPrestadas = 158;
inline constexpr TipoEntidad kDeclaracionesAnuales = 210;
inline constexpr TipoEntidad kSesionesCapacitacion = 211;
inline constexpr TipoEntidad kEntradasCaseta = 217;
inline constexpr TipoEntidad kClasificacionesTemporales = 218;
inline constexpr TipoEntidad kReservasSalas = 253;
inline constexpr TipoEntidad kEscenariosSimulacion = 257;
inline constexpr TipoEntidad kCertificaciones = 263;
inline constexpr TipoEntidad kPolizas = 265;
inline constexpr TipoEntidad kPlanVacaciones = 266;
inline constexpr TipoEntidad kPerfilesPuesto = 267;
inline constexpr TipoEntidad kCamposPerfil = 270;
inline constexpr TipoEntidad kPlazas = 271;
inline constexpr TipoEntidad kValuacionPlantillas = 273;
inline constexpr TipoEntidad kValuacionFactores = 274;
inline constexpr TipoEntidad kValuacionSubfactores = 275;
inline constexpr TipoEntidad kValuacionEscalas = 276;
inline constexpr TipoEntidad kValuaciones = 277;
inline constexpr TipoEntidad kRazonesSociales = 279;
inline constexpr TipoEntidad kCreditosFonacot = 284;
inline constexpr TipoEntidad kTotalesFonacot = 285;
inline constexpr TipoEntidad kDeclaracionesAnuales2 = 308;
inline constexpr TipoEntidad kDispositivos = 311;
inline constexpr TipoEntidad kTransferenciasCosteo = 327;
inline constexpr TipoEntidad kTerminales = 330;
inline constexpr TipoEntidad kGruposCosteo = 338;
inline constexpr TipoEntidad kCriteriosCosteo = 339;
inline constexpr TipoEntidad kPensionesAlimenticias = 344;
inline constexpr TipoEntidad kPolizasSGM = 353;
inline constexpr TipoEntidad kSGMEmpleado = 355;
inline constexpr TipoEntidad kUsuariosSupervisores = 367;
inline constexpr TipoEntidad kCompetencias = 377;
inline constexpr TipoEntidad kPlanesCapacitacion = 379;
} // namespace entidad

// True when the entity occurs in the list.
bool buscaEnArreglo(TipoEntidad entidad, const ListaEntidades &lista);
bool enArreglo(TipoEntidad entidad, const ListaEntidades &lista);

// Whether the entity may be searched in the field-search dialog: every entity may.
bool regresaVerdadero(TipoEntidad entidad);

// The entity behind a headcount criterion: positions 59, shifts 69, classifications 9,
// confidentiality levels 157, levels 1 to 9 the entities 41 to 49; -1 for coNinguno and any
// other value.
TipoEntidad entidadDeCampoConteo(CamposConteo campo);

// One row of the data dictionary's entity list: its code (EN_CODIGO) and title (EN_TITULO).
// The code is wider than an entity number because the dictionary may hold codes that are not.
struct FilaEntidad
{
    qint64 codigo = 0;
    QString titulo;
};

// Fills the process-wide title table from the dictionary's entity list, replacing what an
// earlier load left: every entity reads "La Tabla #<n> no Existe", then each row's entity reads
// its title, or "Tabla #<n>" when the title is blank. Rows whose code is not an entity number
// are skipped. The table may be read from any thread while it is loaded.
void cargaTitulosEntidades(const QList<FilaEntidad> &filas);
// The title of the entity from the last load; empty before the first one.
QString tituloEntidad(TipoEntidad entidad);

// The choice of main table of a new report and of the journal report editor: the lines
// "0=<title of 50>", "1=<title of 5>" and "2=<title of 144>", replacing the list's content.
void llenaListaCodigosTexto(QStringList &lista);

} // namespace cardo
