/*
 * Connects the DmRecursos logic, which asks for forms by name or through callbacks, to the widgets
 * that show them. instalaFormasAnexos fills those callbacks. Edit forms are made on first use and
 * kept for one DmRecursos at a time, whereas grids are made anew for each opening.
 * registraComandosAnexos covers the other direction, tying user commands to the logic that ends up
 * asking for a grid. liberaFormasAnexos must run before the DmRecursos goes away, because the kept
 * forms were built on it.
 */
#include "recursos/widgets/formas_anexos.h"

#include "foundation/widgets/atrapa_error.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/cuentas_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/grids_captura.h"
#include "recursos/herramientas_grids.h"
#include "recursos/incapacidades.h"
#include "recursos/prestamos_ahorros.h"
#include "recursos/registros_personales.h"
#include "recursos/widgets/edit_emp_documento.h"
#include "recursos/widgets/edit_his_competencia.h"
#include "recursos/widgets/edit_emp_foto.h"
#include "recursos/widgets/edit_emp_registros.h"
#include "recursos/widgets/edit_his_ahorros.h"
#include "recursos/widgets/edit_his_pension_alimenticia.h"
#include "recursos/widgets/edit_his_prestamos.h"
#include "recursos/widgets/edit_his_seguro_gastos_medicos.h"
#include "recursos/widgets/grid_cuenta_empleado.h"
#include "recursos/widgets/grid_emp_tools.h"
#include "recursos/widgets/grid_global_tools.h"
#include "recursos/widgets/grid_incapaci.h"
#include "recursos/widgets/grid_prestamos.h"
#include "recursos/widgets/grid_regresar_tools.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace cardo {

namespace {

// The kept edit forms and the DmRecursos they were built on. QPointer does not own its form, but
// turns null if something else deletes it, and abreFormaAnexo then makes a new one.
struct FormasAnexos
{
    DmRecursos *dm = nullptr;
    QPointer<EditHisAhorros> ahorros;
    QPointer<EditHisPrestamos> prestamos;
    QPointer<EditHisPensionAlimenticia> pension;
    QPointer<EditHisSeguroGastosMedicos> seguro;
    QPointer<EditHisCompetencia> competencia;
    QPointer<EditHisEvaluaComp> evaluacion;
    QPointer<EditEmpDocumento> documento;
    QPointer<EditEmpFoto> foto;
    QPointer<EditEmpPariente> pariente;
    QPointer<EditEmpAntesCur> antesCur;
    QPointer<EditEmpAntesPto> antesPto;
};

// One shared instance for the whole program, made at the first call. Its destruction deletes no
// form; that is left to liberaFormasAnexos.
FormasAnexos &formasAnexos()
{
    static FormasAnexos formas;
    return formas;
}

// Opens the kept form that the member pointer selects: with &FormasAnexos::foto, Forma is
// EditEmpFoto and f.*miembro is f.foto. Returns true only when the form closes with mrOk.
template <class Forma> bool abreFormaAnexo(DmRecursos &dm, QPointer<Forma> FormasAnexos::*miembro)
{
    FormasAnexos &f = formasAnexos();
    // Forms hold on to the DmRecursos they were made with, so a different one means discarding
    // them all. The new address is stored after the release, because liberaFormasAnexos sets dm to
    // null.
    if (f.dm != &dm) {
        liberaFormasAnexos();
        f.dm = &dm;
    }
    QPointer<Forma> &forma = f.*miembro;
    // Null on the first opening, after a release, or when the form was deleted elsewhere;
    // otherwise the same form is shown again and is not registered a second time.
    if (forma.isNull()) {
        forma = new Forma(dm);
        registraFormaDeAplicacion(forma.data());
    }
    return ejecutaModal(*forma) == mrOk;
}

// A grid is made for each opening, given its general value, and freed however it ends.
bool abreGridAnexo(std::unique_ptr<BaseGridEdicion> forma, const OleVariant &general)
{
    registraFormaDeAplicacion(forma.get());
    forma->setGeneral(general);
    return ejecutaModal(*forma) == mrOk;
}

using CreaGrid = std::function<std::unique_ptr<BaseGridEdicion>(DmRecursos &)>;

// Wraps a grid's constructor so that different grid classes fit in one table. The grid is built
// when the returned function is called, not here.
template <class Forma> CreaGrid gridAnexo()
{
    return [](DmRecursos &dm) { return std::make_unique<Forma>(dm); };
}

// Returns the first entry of the table and leaves the number of entries in cuantos, since a plain
// pointer carries no length.
const std::pair<const char *, CreaGrid> *gridsAnexos(std::size_t &cuantos)
{
    // Built once and shared. The entries receive the DmRecursos at each call, so the table is not
    // tied to one.
    static const std::pair<const char *, CreaGrid> tabla[] = {
        {GridRecursos::kGridPrestamos, gridAnexo<GridPrestamos>()},
        {GridRecursos::kGridEmpTools, gridAnexo<GridEmpTools>()},
        {GridRecursos::kGridGlobalTools, gridAnexo<GridGlobalTools>()},
        {GridRecursos::kGridRegresarTools, gridAnexo<GridRegresarTools>()},
    };
    cuantos = std::size(tabla);
    return tabla;
}

} // namespace

// Installs callbacks that hold dm by reference and live inside its own state objects and context,
// so none of them should be copied to a place that outlives it.
void instalaFormasAnexos(DmRecursos &dm)
{
    EstadoPrestamos &prestamos = dm.estado<EstadoPrestamos>();
    prestamos.abreEdicionAhorro = [&dm] { abreFormaAnexo(dm, &FormasAnexos::ahorros); };
    prestamos.abreEdicionPrestamo = [&dm] { abreFormaAnexo(dm, &FormasAnexos::prestamos); };
    // The name is looked up in the table, and a name that is not there opens nothing. The OK or
    // cancel result is dropped, because this callback returns no value.
    dm.estado<GridsCaptura>().abreGrid = [&dm](const QString &nombre, const OleVariant &general) {
        std::size_t cuantos = 0;
        const auto *tabla = gridsAnexos(cuantos);
        for (std::size_t i = 0; i < cuantos; ++i) {
            if (nombre == QLatin1String(tabla[i].first)) {
                abreGridAnexo(tabla[i].second(dm), general);
                return;
            }
        }
    };
    EstadoRegistrosPersonales &registros = dm.estado<EstadoRegistrosPersonales>();
    // Picks the form by the name of the data set being edited; an unknown name does nothing.
    registros.abreEdicion = [&dm](const QString &dataSet) {
        if (dataSet == dm.cdsDocumento().name()) {
            abreFormaAnexo(dm, &FormasAnexos::documento);
        } else if (dataSet == dm.cdsEmpFoto().name()) {
            abreFormaAnexo(dm, &FormasAnexos::foto);
        } else if (dataSet == dm.cdsEmpParientes().name()) {
            abreFormaAnexo(dm, &FormasAnexos::pariente);
        } else if (dataSet == dm.cdsEmpAntesCur().name()) {
            abreFormaAnexo(dm, &FormasAnexos::antesCur);
        } else if (dataSet == dm.cdsEmpAntesPto().name()) {
            abreFormaAnexo(dm, &FormasAnexos::antesPto);
        }
    };
    // Tells whether abreEdicion has a form for this data set. The two lists must agree: a name
    // present only here would promise an edit that opens nothing.
    registros.hayEdicion = [&dm](const QString &dataSet) {
        for (const VelaClientDataSet *ds : {&dm.cdsDocumento(), &dm.cdsEmpFoto(), &dm.cdsEmpParientes(),
                                            &dm.cdsEmpAntesCur(), &dm.cdsEmpAntesPto()}) {
            if (dataSet == ds->name()) {
                return true;
            }
        }
        return false;
    };
    dm.estado<EstadoIncapacidades>().abreGrid = [&dm] {
        abreGridAnexo(std::make_unique<GridIncapaci>(dm), OleVariant(true));
    };
    // The capture takes the handler installed so far before the assignment replaces it, so the two
    // form a chain. Installing twice on the same dm would nest this handler inside itself, though
    // the inner one is reached only for names the outer does not know.
    dm.contexto().abreForma = [&dm, previa = dm.contexto().abreForma](const QString &forma) {
        // These three forms share one grid class and differ in the account field it captures:
        // kTarjetasDespensa opens GridCuentaEmpleado on CB_CTA_VAL.
        const std::pair<const char *, const char *> cuentas[] = {
            {FormaRecursos::kBancaElectronica, "CB_BAN_ELE"},
            {FormaRecursos::kTarjetasDespensa, "CB_CTA_VAL"},
            {FormaRecursos::kTarjetasGasolina, "CB_CTA_GAS"},
        };
        for (const auto &[nombre, campo] : cuentas) {
            if (forma == QLatin1String(nombre)) {
                return abreGridAnexo(std::make_unique<GridCuentaEmpleado>(dm, campo), OleVariant(true));
            }
        }
        if (forma == QLatin1String(FormaRecursos::kEditHisPensionAlimenticia)) {
            return abreFormaAnexo(dm, &FormasAnexos::pension);
        }
        if (forma == QLatin1String(FormaRecursos::kEditHisSeguroGastosMedicos)) {
            return abreFormaAnexo(dm, &FormasAnexos::seguro);
        }
        if (forma == QLatin1String(FormaRecursos::kEditHisCompetencia)) {
            return abreFormaAnexo(dm, &FormasAnexos::competencia);
        }
        if (forma == QLatin1String(FormaRecursos::kEditHisEvaluaComp)) {
            return abreFormaAnexo(dm, &FormasAnexos::evaluacion);
        }
        // Names not handled above go to the earlier handler; without one the answer is false, the
        // same as for a form that was cancelled.
        return previa ? previa(forma) : false;
    };
}

// Can be called at any time, even twice: deleting a null pointer does nothing, and each QPointer
// becomes null once its form is deleted. The next opening makes its form again.
void liberaFormasAnexos()
{
    FormasAnexos &f = formasAnexos();
    delete f.ahorros.data();
    delete f.prestamos.data();
    delete f.pension.data();
    delete f.seguro.data();
    delete f.competencia.data();
    delete f.evaluacion.data();
    delete f.documento.data();
    delete f.foto.data();
    delete f.pariente.data();
    delete f.antesCur.data();
    delete f.antesPto.data();
    f.documento = nullptr;
    f.foto = nullptr;
    f.ahorros = nullptr;
    f.prestamos = nullptr;
    f.pension = nullptr;
    f.seguro = nullptr;
    f.competencia = nullptr;
    f.evaluacion = nullptr;
    // Forgetting the address also matters if another DmRecursos is later created at the same one,
    // as abreFormaAnexo compares only addresses.
    f.dm = nullptr;
}

// Hands each command to setComando under its action name. The actions keep a reference to dm, so
// they must not be run after it is destroyed.
void registraComandosAnexos(DmRecursos &dm, const FijaComandoRecursos &setComando)
{
    struct Comando
    {
        const char *accion;
        const char *caption;
        std::function<void()> ejecuta;
    };
    // The helper objects are made inside each action and last for that one run, so nothing but dm
    // is kept between runs.
    const Comando comandos[] = {
        {"_Emp_Prestamos", "Registro de Préstamos", [&dm] { PrestamosAhorros(dm).editarGridPrestamos(); }},
        {"_Emp_EntregaHerramienta", "Entregar Herramienta",
         [&dm] { HerramientasGrids(dm).editarGridEmpTools(); }},
        {"_Emp_EntregaGlobal", "Entrega Global", [&dm] { HerramientasGrids(dm).editarGridGlobalTools(); }},
        {"_Emp_RegresarHerramienta", "Regresar Herramientas",
         [&dm] { HerramientasGrids(dm).editarGridRegresarTools(); }},
        {"_Emp_Incapacidad", "Registro de Incapacidades",
         [&dm] { IncapacidadesRecursos(dm).editarGridIncapaci(); }},
        {"_Emp_Banca_Elec", "Banca Electrónica", [&dm] { CuentasRecursos::editarGridBancaElectronica(dm); }},
        {"_Emp_Tarjetas_Despensa", "Tarjetas de Despensa",
         [&dm] { CuentasRecursos::editarGridTarjetasDespensa(dm); }},
        {"_Emp_Tarjetas_Gasolina", "Tarjetas de Gasolina",
         [&dm] { CuentasRecursos::editarGridTarjetasGasolina(dm); }},
        {"_Emp_Curso", "Captura de Cursos", [&dm] { CapacitacionRecursos(dm).editarGridCursos(); }},
    };
    for (const Comando &c : comandos) {
        // Caption and action are copied into the handler because the array is gone when this
        // function returns. Running through atrapaError stops an exception at the command and
        // reports it under that caption.
        setComando(QString::fromLatin1(c.accion), [caption = QString::fromUtf8(c.caption),
                                                   ejecuta = c.ejecuta] { atrapaError(caption, ejecuta); });
    }
}

} // namespace cardo
