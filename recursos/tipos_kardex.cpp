#include "recursos/tipos_kardex.h"

#include "recursos/formas_recursos.h"

#include <iterator>

namespace cardo {

namespace {

constexpr DerechoKardex kTiposNunca{.indice = -1, .bit = 0};

constexpr std::uint16_t kAgregaCambio = ekReleeEmpleado | ekCierraPercepciones | ekReconecta;
constexpr std::uint16_t kAgregaBaja =
    ekReleeEmpleado | ekCargaEmpleado | ekCierraVacaciones | ekOrganigrama | ekReconecta;
constexpr std::uint16_t kAgregaAlta = kAgregaBaja | ekCierraPercepciones;
constexpr std::uint16_t kAgregaPresta = ekReleeEmpleado | ekCierraVacaciones | ekReconecta;
constexpr std::uint16_t kAgregaPuesto = ekReleeEmpleado | ekOrganigrama | ekReconecta;
constexpr std::uint16_t kAgregaPlaza = kAgregaPuesto | ekCierraPercepciones;

constexpr std::uint16_t kBorraCambio = ekReleeEmpleado | ekCierraPercepciones | ekReconecta;
constexpr std::uint16_t kBorraBaja =
    ekReleeEmpleado | ekCargaEmpleado | ekReactivaUsuario | ekCierraVacaciones | ekEntidadPlaza | ekReconecta;
constexpr std::uint16_t kBorraAlta = ekReleeEmpleado | ekCierraPercepciones | ekCargaEmpleado |
                                     ekDesactivaUsuario | ekCierraVacaciones | ekEntidadPlaza | ekReconecta;
constexpr std::uint16_t kBorraPresta = ekReleeEmpleado | ekCierraVacaciones | ekReconecta;
constexpr std::uint16_t kBorraPuesto = ekReleeEmpleado | ekEntidadPlaza | ekReconecta;

// The server moves the employee record back when a payroll-type or multiple change goes, so
// those deletions read the record again like every other movement that the record follows.
const TipoKardex kTiposKardex[] = {
    {.codigo = kKardexAlta,
     .formaAgregar = FormaRecursos::kKardexAlta,
     .formaModificar = FormaRecursos::kKardexAlta,
     .derecho = kDerechoAlta,
     .derechoDesdeHistoria = kTiposNunca,
     .reglaBorrado = ReglaBorradoKardex::alta,
     .efectosAlAgregar = kAgregaAlta,
     .efectosAlBorrar = kBorraAlta},
    {.codigo = kKardexBaja,
     .formaAgregar = FormaRecursos::kKardexBaja,
     .formaModificar = FormaRecursos::kKardexBaja,
     .derecho = kDerechoBaja,
     .derechoDesdeHistoria = kDerechoBaja,
     .reglaBorrado = ReglaBorradoKardex::baja,
     .efectosAlAgregar = kAgregaBaja,
     .efectosAlBorrar = kBorraBaja},
    {.codigo = kKardexCambio,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexCambio,
     .formaModificar = FormaRecursos::kKardexCambio,
     .derechoDesdeHistoria = kDerechoCambioSalario,
     .camposCopiados = {"CB_SALARIO", "CB_PER_VAR", "CB_ZONA_GE", "CB_TABLASS", "CB_CLASIFI", "CB_FEC_ANT"},
     .efectosAlAgregar = kAgregaCambio,
     .efectosAlBorrar = kBorraCambio},
    {.codigo = kKardexPuesto,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexPuesto,
     .formaModificar = FormaRecursos::kKardexPuesto,
     .camposCopiados = {"CB_PUESTO", "CB_CLASIFI", "CB_AUTOSAL", "CB_RANGO_S"},
     .efectosAlAgregar = kAgregaPuesto,
     .efectosAlBorrar = kBorraPuesto},
    {.codigo = kKardexTurno,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexTurno,
     .formaModificar = FormaRecursos::kKardexTurno,
     .camposCopiados = {"CB_TURNO"},
     .efectosAlAgregar = ekReleeEmpleado,
     .efectosAlBorrar = ekReleeEmpleado},
    {.codigo = kKardexArea,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexArea,
     .formaModificar = FormaRecursos::kKardexArea,
     .camposCopiados = {"CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5", "CB_NIVEL6",
                        "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9"},
     .efectosAlAgregar = ekReleeEmpleado,
     .efectosAlBorrar = ekReleeEmpleado},
    {.codigo = kKardexRenova,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexRenova,
     .formaModificar = FormaRecursos::kKardexRenova,
     .camposCopiados = {"CB_CONTRAT"},
     .efectosAlAgregar = ekReleeEmpleado,
     .efectosAlBorrar = ekReleeEmpleado},
    {.codigo = kKardexPresta,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexPresta,
     .formaModificar = FormaRecursos::kKardexPresta,
     .camposCopiados = {"CB_TABLASS", "CB_FEC_ANT"},
     .efectosAlAgregar = kAgregaPresta,
     .efectosAlBorrar = kBorraPresta},
    {.codigo = kKardexPlaza,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexPlaza,
     .formaModificar = FormaRecursos::kKardexPlaza,
     .efectosAlAgregar = kAgregaPlaza,
     .efectosAlBorrar = kBorraPuesto},
    {.codigo = kKardexTipNom,
     .formaAgregar = FormaRecursos::kKardexTipoNomina,
     .formaModificar = FormaRecursos::kKardexTipoNomina,
     .efectosAlAgregar = ekReleeEmpleado,
     .efectosAlBorrar = ekReleeEmpleado},
    {.codigo = kKardexMultip,
     .requiereActivo = true,
     .formaAgregar = FormaRecursos::kKardexVarios,
     .formaModificar = FormaRecursos::kKardexGeneral,
     .efectosAlAgregar = ekReleeEmpleado | ekCierraPercepciones | ekOrganigrama | ekReconecta,
     .efectosAlBorrar = ekReleeEmpleado},
    {.codigo = kKardexVaca,
     .formaModificar = FormaRecursos::kEditHisVacacion,
     .historia = HistoriaKardex::vacacion,
     .efectosAlAgregar = ekReleeEmpleado,
     .efectosAlBorrar = ekReleeEmpleado | ekCierraVacaciones},
    {.codigo = kKardexPerm,
     .formaModificar = FormaRecursos::kEditHisPermiso,
     .historia = HistoriaKardex::permiso},
    {.codigo = kKardexInca,
     .formaModificar = FormaRecursos::kEditHisIncapaci,
     .historia = HistoriaKardex::incapacidad},
    // Every user-defined code.
    {.codigo = nullptr,
     .formaAgregar = FormaRecursos::kKardexGeneral,
     .formaModificar = FormaRecursos::kKardexGeneral,
     .efectosAlAgregar = ekReleeEmpleado},
    // The type still to be chosen in the general dialog.
    {.codigo = "", .requiereActivo = true, .formaAgregar = FormaRecursos::kKardexGeneral},
};

// The user-defined row, followed by the empty type's.
constexpr int kTiposUsuario = int(std::size(kTiposKardex)) - 2;

} // namespace

const TipoKardex *tiposKardex(int &cuantos)
{
    cuantos = int(std::size(kTiposKardex));
    return kTiposKardex;
}

const TipoKardex &tipoKardex(const QString &codigo)
{
    if (codigo.isEmpty()) {
        return kTiposKardex[kTiposUsuario + 1];
    }
    for (int i = 0; i < kTiposUsuario; ++i) {
        if (codigo == QLatin1String(kTiposKardex[i].codigo)) {
            return kTiposKardex[i];
        }
    }
    return kTiposKardex[kTiposUsuario];
}

bool esKardexRequiereActivo(const QString &codigo)
{
    return tipoKardex(codigo).requiereActivo;
}

bool esTipoKardexSistema(const QString &codigo)
{
    const char *c = tipoKardex(codigo).codigo;
    return c != nullptr && c[0] != '\0';
}

QString mensajeDerechoAlta()
{
    return QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados");
}

QString mensajeDerechoBaja()
{
    return QStringLiteral("Usuario no Posee Derechos para dar de Baja Empleados");
}

QString mensajeBorraBajaAnterior()
{
    return QStringLiteral("Fecha de Baja es Anterior a Reingreso del Empleado");
}

QString mensajeBorraAltaSinBaja()
{
    return QStringLiteral("No se Puede Borrar Registro de Alta del Empleado");
}

QString mensajeBorraAltaBajaPosterior()
{
    return QStringLiteral("No se Puede Borrar Registro de Alta por que existe una Baja Posterior");
}

} // namespace cardo
