#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace cardo {

// The kinds of kardex movement and what each one asks of the rest of the system: whether the
// employee must be active, the dialogs that add and change it, the fields it copies from the
// employee record when the type is chosen, the rules of its deletion and what is refreshed after
// it is added or deleted. The system types are fixed codes; any other code is a user-defined type
// of the movement-type table, and the empty code is a movement whose type is still to be chosen.

// Codes of the system types.
inline constexpr char kKardexAlta[] = "ALTA";
inline constexpr char kKardexBaja[] = "BAJA";
inline constexpr char kKardexCambio[] = "CAMBIO";
inline constexpr char kKardexPuesto[] = "PUESTO";
inline constexpr char kKardexTurno[] = "TURNO";
inline constexpr char kKardexArea[] = "AREA";
inline constexpr char kKardexRenova[] = "RENOVA";
inline constexpr char kKardexPresta[] = "PRESTA";
inline constexpr char kKardexPlaza[] = "PLAZA";
inline constexpr char kKardexTipNom[] = "TIPNOM";
inline constexpr char kKardexMultip[] = "MULTIP";
inline constexpr char kKardexVaca[] = "VACA";
inline constexpr char kKardexPerm[] = "PERM";
inline constexpr char kKardexInca[] = "INCA";

// A right of the session's rights table: the entry and the bit that grants it.
struct DerechoKardex final
{
    int indice = 0;
    int bit = 0;
};

inline constexpr DerechoKardex kDerechoAlta{.indice = 29, .bit = 1};
inline constexpr DerechoKardex kDerechoBaja{.indice = 30, .bit = 1};
// Adding a movement of a system type from the history's current row.
inline constexpr DerechoKardex kDerechoTiposSistema{.indice = 17, .bit = 32};
inline constexpr DerechoKardex kDerechoCambioSalario{.indice = 268, .bit = 1};

// The history whose row a kardex movement shadows: its add and change go through that history,
// and its deletion deletes that history's row first.
enum class HistoriaKardex : std::uint8_t { ninguna, vacacion, permiso, incapacidad };

// What the deletion of a row of the type asks before it is sent.
enum class ReglaBorradoKardex : std::uint8_t {
    libre,
    // Refused when dated before the employee's hire date.
    baja,
    // Only the hire of a re-hire after the last termination.
    alta,
};

// What adding, changing or deleting a movement of the type refreshes (bits of `efectos`).
enum EfectoKardex : std::uint16_t {
    ekReleeEmpleado = 1 << 0,      // the employee record is read again
    ekCierraPercepciones = 1 << 1, // the employee's fixed perceptions are closed
    ekCargaEmpleado = 1 << 2,      // the shell shows the active employee again
    ekCierraVacaciones = 1 << 3,   // the vacation history is closed
    ekOrganigrama = 1 << 4,        // the org chart is flagged stale
    ekReconecta = 1 << 5,          // the active screen reconnects
    ekEntidadPlaza = 1 << 6,       // (deletion) the shell is told entity 271
    ekDesactivaUsuario = 1 << 7,   // (deletion) the employee's user is deactivated, entity 70
    ekReactivaUsuario = 1 << 8,    // (deletion) the employee's user is reactivated
};

struct TipoKardex final
{
    // nullptr for the row of every user-defined code.
    const char *codigo = nullptr;
    bool requiereActivo = false;
    // Dialogs of an add and a change; nullptr where the linked history's own dialog opens.
    const char *formaAgregar = nullptr;
    const char *formaModificar = nullptr;
    HistoriaKardex historia = HistoriaKardex::ninguna;
    // The hire or termination right that adding it needs; indice 0 for none.
    DerechoKardex derecho{};
    // Adding from a current history row of this type proposes this type only with this right;
    // indice 0: always; indice -1: never (the general dialog opens with the type to choose).
    DerechoKardex derechoDesdeHistoria{};
    ReglaBorradoKardex reglaBorrado = ReglaBorradoKardex::libre;
    // Fields the new row copies from the employee record when CB_TIPO takes the type.
    std::initializer_list<const char *> camposCopiados{};
    // Refreshes after an add or change, and after a deletion.
    std::uint16_t efectosAlAgregar = 0;
    std::uint16_t efectosAlBorrar = 0;
};

// The row of a code: a system type, the user-defined row for any other code, or the empty type.
const TipoKardex &tipoKardex(const QString &codigo);
// Every row: the system types, the user-defined row and the empty type, in this order.
const TipoKardex *tiposKardex(int &cuantos);

bool esKardexRequiereActivo(const QString &codigo);
// The code is one of the system types (the fixed codes above).
bool esTipoKardexSistema(const QString &codigo);

// Messages of the rules.
QString mensajeDerechoAlta();
QString mensajeDerechoBaja();
QString mensajeBorraBajaAnterior();
QString mensajeBorraAltaSinBaja();
QString mensajeBorraAltaBajaPosterior();

} // namespace cardo
