/*
 * Holds the tables that describe the catalogue screens and the generic edit dialogs, and turns a
 * registry class or a data set name into a live widget. For a screen, the class picks a row, empty
 * settings are filled from the catalogue's descriptor, and a factory builds either the kit's table
 * or a class with actions of its own. For an edit, the data set name goes through a chain of
 * dialog factories, and the dialog made is kept in a shared map for reuse. instalaEdicionCatalogos
 * connects this to the data module; liberaEdicionCatalogos deletes the dialogs kept in the map.
 */
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "catalogos/widgets/pantallas_valuacion.h"
#include "catalogos/widgets/pantallas_capacitacion.h"
#include "catalogos/widgets/edit_cat_cursos.h"
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"

#include "catalogos/capacitacion.h"
#include "catalogos/conceptos.h"
#include "foundation/tipo_entidad.h"
#include "catalogos/widgets/capacitacion_dialogos.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/condiciones.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/widgets/edita_condiciones.h"
#include "catalogos/widgets/edita_conceptos.h"
#include "catalogos/widgets/importa_conceptos_dialogo.h"
#include "catalogos/widgets/edita_costeo.h"
#include "catalogos/widgets/edita_periodos.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/edita_nom_params.h"
#include "catalogos/widgets/edita_regla_prestamo.h"
#include "catalogos/widgets/edita_razon_social.h"
#include "catalogos/widgets/perfiles_dialogos.h"
#include "catalogos/widgets/valuacion_dialogos.h"
#include "catalogos/widgets/puestos_dialogos.h"
#include "catalogos/widgets/edita_seguros_gastos_medicos.h"
#include "catalogos/widgets/edita_tabla_amortizacion.h"
#include "catalogos/widgets/ediciones_folios.h"
#include "catalogos/widgets/ediciones_turnos.h"
#include "catalogos/widgets/prestaciones_ediciones.h"
#include "catalogos/widgets/tipos_pension_edicion.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/documentos_blob.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "session/derechos_acceso.h"
#include "ui/search/busqueda_version.h"
#include "ui/tablas/memo_tabla.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>

#include <map>

namespace cardo {

namespace {

// How a screen is made: the kit's screen, or one with actions of its own.
enum class ClasePantalla {
    // The kit's PantallaTabla with nothing but its configuration. The training classes carry this
    // kind too, because creaPantallaCapacitacion is asked about them before the kind is looked at.
    Tabla,
    Puestos,
    // Shares PantallaFestivos with FestivosTurno. Both rows read cdsFestTurno, so the kind, not
    // the data set, decides which of the two screens is built.
    FestivosGenerales,
    FestivosTurno,
    // Needs a case in creaPantallaCatalogo like every other kind here: a kind without one would
    // leave the switch and come out as the kit's plain table, without its own actions.
    ReglasPrestamo,
    CosteoConceptos,
    Periodos,
    // Shares PantallaValFactores with ValSubfactores; the boolean passed by creaPantallaCatalogo
    // tells the two apart, false for factors and true for subfactors.
    ValFactores,
    ValSubfactores,
    Valuaciones
};

// One screen of the catalogues: its registry class, its kind, and the configuration (a caption,
// help context or rights index left empty comes from the catalogue's descriptor). A screen that
// is not registered keeps its configuration for the day its data is served.
struct PantallaCatalogo final
{
    // The key of the row, compared whole and with case. It must stay unique:
    // configPantallaCatalogo takes the first row that matches while creaPantallaCatalogo keeps the
    // kind of the last one, so a repeated class could join the settings of one row to the kind of
    // another.
    const char *clase;
    // Read by creaPantallaCatalogo alone; configPantallaCatalogo hands out the settings without
    // it.
    ClasePantalla tipo;
    // Written with designated initializers, which C++ accepts only in the order the fields are
    // declared in ConfigPantallaTabla. A new setting has to be put in its place in that order, or
    // the table does not compile.
    ConfigPantallaTabla config;
    // Looked at only by clasesPantallasCatalogos, to decide what is listed. A row with false here
    // can still be configured and created by whoever asks for its class by name.
    bool registrada = true;
};

// The usual choice in the table below: both bits joined in one mask, so a row can name the pair.
// Rows that need another mix write it out, as CatPuestos does with add, modify and delete.
constexpr unsigned kAjusteRefrescarBorrar = kAjusteRefrescar | kAjusteBorrar;

// clang-format off
std::vector<PantallaCatalogo> catalogosPantallas()
{
    using C = ClasePantalla;
    using B = BusquedaTabla;
    // The vector is built anew on every call, so a caller may move a configuration out of it
    // without spoiling the next call. Rows are told apart by class and not by data set:
    // CatMatrizCurso and CatMatrizPuesto both read cdsMatrizCurso, with rights 156 and 157. Where
    // two rows share a data set, what differs between them has to be written in the row, since the
    // descriptor is found by data set and can give both rows just one value.
    return {
        {"CatTablasAmortizacion", C::Tabla,
         {.dataSet = kCatalogoTablasAmortizacion.dataSet,
          .columnas = {{"AT_CODIGO", "Código"}, {"AT_DESCRIP", "Nombre"}, {"AT_INGLES", "Inglés"},
                       {"AT_NUMERO", "Número"}, {"AT_ACTIVO", "Activo"}}}},
        // The catalogue is always fresh when the screen opens.
        {"CatTipoSAT", C::Tabla,
         {.dataSet = kCatalogoTiposSAT.dataSet,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_SAT_CLA", "Clase"},
                       {"TB_SAT_NUM", "Número en SAT"}},
          .refrescaAlConectar = true}},
        {"CatTools", C::Tabla,
         {.dataSet = kCatalogoTools.dataSet,
          .columnas = {{"TO_CODIGO", "Código"}, {"TO_DESCRIP", "Descripción"}, {"TO_INGLES", "Inglés"},
                       {"TO_NUMERO", "Número"}, {"TO_TEXTO", "Texto"}}}},
        // Organisation.
        {"CatPuestos", C::Puestos,
         {.dataSet = "cdsPuestos", .caption = "Puestos", .ayuda = 60611,
          .columnas = {{"PU_CODIGO", "Código"}, {"PU_DESCRIP", "Descripción"}, {"PU_CLASIFI", "Clasificación"},
                       {"PU_SUB_CTA", "Subcuenta"}, {"PU_INGLES", "Inglés"}},
          .modoGrid = false, .tituloBusqueda = "Puestos", .campoBusqueda = "PU_CODIGO",
          .agrupa = true, .noAgrupables = {"PU_CODIGO", "PU_DESCRIP", "PU_SUB_CTA", "PU_INGLES"},
          .ajuste = kAjusteAgregar | kAjusteModificar | kAjusteBorrar}},
        {"CatTurnos", C::Tabla,
         {.dataSet = "cdsTurnos", .caption = "Turnos", .ayuda = 60614,
          .columnas = {{"TU_CODIGO", "Código"}, {"TU_DESCRIP", "Descripción"}, {"TU_DIAS", "Días"},
                       {"TU_JORNADA", "Horas"}, {"TU_SUB_CTA", "Subcuenta"}, {"TU_ACTIVO", "Activo"}},
          .modoGrid = false, .tituloBusqueda = "Turnos", .campoBusqueda = "TU_CODIGO",
          .agrupa = true, .noAgrupables = {"TU_CODIGO", "TU_DESCRIP", "TU_JORNADA", "TU_SUB_CTA", "TU_ACTIVO"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatHorarios", C::Tabla,
         {.dataSet = "cdsHorarios", .caption = "Horarios", .ayuda = 60615,
          .columnas = {{"HO_CODIGO", "Código"}, {"HO_DESCRIP", "Descripción"}, {"HO_INTIME", "Entrada"},
                       {"HO_OUTTIME", "Salida"}, {"HO_JORNADA", "Horas"}, {"HO_TIPO", "Tipo"}, {"HO_ACTIVO", "Activo"}},
          .modoGrid = false, .llaveBusqueda = "Horario", .tituloBusqueda = "Horario", .campoBusqueda = "HO_CODIGO",
          .agrupa = true, .noAgrupables = {"HO_CODIGO", "HO_DESCRIP", "HO_JORNADA", "HO_ACTIVO"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatFestGrales", C::FestivosGenerales,
         {.dataSet = "cdsFestTurno", .caption = "Días Festivos Generales", .ayuda = 60632, .derecho = 149,
          .columnas = {{"FE_MES", "Mes"}, {"FE_DIA", "Día"}, {"FE_YEAR", "Año"}, {"FE_DESCRIP", "Descripción"},
                       {"FE_TIPO", "Tipo"}, {"FE_CAMBIO", "Cambiar Por"}},
          .busqueda = B::Ninguna, .campoConteo = "FE_MES", .conteoDespues = true,
          .agrupa = true, .soloAgrupables = {"FE_TIPO"}, .ajuste = kAjusteRefrescarBorrar}},
        {"CatFestTurno", C::FestivosTurno,
         {.dataSet = "cdsFestTurno", .caption = "Días Festivos Por Turno", .ayuda = 391000, .derecho = 150,
          .columnas = {{"FE_MES", "Mes"}, {"FE_DIA", "Día"}, {"FE_YEAR", "Año"}, {"FE_DESCRIP", "Descripción"},
                       {"FE_TIPO", "Tipo"}, {"FE_CAMBIO", "Cambiar Por"}},
          .busqueda = B::Ninguna, .campoConteo = "FE_MES", .conteoDespues = true,
          .agrupa = true, .soloAgrupables = {"FE_MES"}, .ajuste = kAjusteRefrescarBorrar}},
        {"CatClasifi", C::Tabla,
         {.dataSet = "cdsClasifi", .caption = "Clasificaciones", .ayuda = 60612,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_SALARIO", "Salario"},
                       {"TB_OP1", "Fija 1"}, {"TB_OP2", "Fija 2"}, {"TB_OP3", "Fija 3"}, {"TB_OP4", "Fija 4"},
                       {"TB_OP5", "Fija 5"}, {"TB_SUB_CTA", "Subcuenta"}},
          .modoGrid = false, .tituloBusqueda = "Clasificación", .campoBusqueda = "TB_CODIGO",
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatContratos", C::Tabla,
         {.dataSet = "cdsContratos", .caption = "Tipo de Contrato", .ayuda = 60617,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_DIAS", "Duración"},
                       {"TB_ACTIVO", "Activo"}},
          .modoGrid = false, .tituloBusqueda = "Contrato", .campoBusqueda = "TB_CODIGO",
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatOtrasPer", C::Tabla,
         {.dataSet = "cdsOtrasPer", .caption = "Percepciones Fijas", .ayuda = 60613,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_TIPO", "Tipo"},
                       {"TB_MONTO", "Monto Diario"}, {"TB_TASA", "Porcentaje"}, {"TB_IMSS", "IMSS"}, {"TB_ISPT", "ISPT"}},
          .tituloBusqueda = "Otras Percepciones", .campoBusqueda = "TB_CODIGO",
          .agrupa = true, .noAgrupables = {"TB_CODIGO", "TB_ELEMENT", "TB_MONTO", "TB_TASA", "TB_IMSS", "TB_ISPT"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatRPatron", C::Tabla,
         {.dataSet = "cdsRPatron", .caption = "Registros Patronales", .ayuda = 60631,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_NUMREG", "Número de Registro"},
                       {"TB_MODULO", "Módulo"}, {"RS_NOMBRE", "Razón Social"}},
          .busqueda = B::Ninguna, .campoConteo = "TB_CODIGO", .conteoDespues = true,
          .ajuste = kAjusteRefrescarBorrar}},
        // Conditions: read again at every showing.
        {"CatCondiciones", C::Tabla,
         {.dataSet = "cdsCondiciones", .caption = "Condiciones", .ayuda = 60634,
          .columnas = {{"QU_CODIGO", "Código"}, {"QU_DESCRIP", "Descripción"}, {"QU_NAVEGA", "¿Navegación?"},
                       {"QU_ORDEN", "Orden"}, {"US_CODIGO", "Modificó"}, {"QU_NIVEL", "Nivel"}},
          .refrescaAlConectar = true, .modoGrid = false, .llaveBusqueda = "Condición",
          .tituloBusqueda = "Condición", .campoBusqueda = "QU_CODIGO", .ajuste = kAjusteRefrescarBorrar}},
        // Payroll concepts: who may only consult opens the dialog closed.
        {"CatConceptos", C::Tabla,
         {.dataSet = "cdsConceptos", .caption = "Conceptos de Nómina", .ayuda = 60621,
          .columnas = {{"CO_NUMERO", "Concepto"}, {"CO_DESCRIP", "Descripción"}, {"CO_TIPO", "Tipo"},
                       {"CO_SUB_CTA", "Subcuenta"}, {"CO_ACTIVO", "Activo"}, {"CO_CALCULA", "Calcular"},
                       {"CO_TIMBRA", "Timbrar"}, {"CO_USO_NOM", "Uso de Nómina"}, {"Tipo_SAT", "Tipo SAT"},
                       {"Tipo_SAT_2", "Tipo SAT $-"}, {"Tratamiento", "Tratamiento"},
                       {"CO_Exento_Gravado", "Concepto puente"}},
          .modoGrid = false, .busqueda = B::Entero, .llaveBusqueda = "Número",
          .tituloBusqueda = "Concepto de Nómina", .campoBusqueda = "CO_NUMERO",
          .agrupa = true, .noAgrupables = {"CO_NUMERO", "CO_DESCRIP", "CO_SUB_CTA"},
          .ajuste = kAjusteRefrescarBorrar,
          .derechoModificar = DerechoTabla{kBitConsulta, 0, "No Tiene Permiso Para Modificar Registros"}}},

        {"CatEventos", C::Tabla,
         {.dataSet = "cdsEventos", .caption = "Eventos", .ayuda = 60635,
          .columnas = {{"EV_CODIGO", "Código"}, {"EV_DESCRIP", "Descripción"}, {"EV_ACTIVO", "Activo"},
                       {"EV_PRIORID", "Prioridad"}},
          .llaveBusqueda = "Evento", .tituloBusqueda = "Evento", .campoBusqueda = "EV_CODIGO",
          .campoConteo = "EV_CODIGO", .ajuste = kAjusteRefrescarBorrar}},
        // Benefits, establishments, medical insurance and loan rules.
        {"CatPrestaciones", C::Tabla,
         {.dataSet = descriptorCatalogo(Cds::SSocial).dataSet, .ayuda = 60616,
          .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}, {"TB_PRIMAVA", "Prima Vacacional"},
                       {"TB_DIAS_AG", "Días Aguinaldo"}, {"TB_ACTIVO", "Activo"}},
          .tituloBusqueda = "Prestaciones", .campoBusqueda = "TB_CODIGO", .ajuste = kAjusteRefrescarBorrar}},
        {"Establecimientos", C::Tabla,
         {.dataSet = "cdsEstablecimientos", .caption = "Establecimientos", .ayuda = 431000,
          .derecho = kDerechoEstablecimientos,
          .columnas = {{"ES_CODIGO", "Código"}, {"ES_ELEMENT", "Descripción"}, {"ES_INGLES", "Inglés"},
                       {"ES_NUMERO", "Número"}, {"ES_TEXTO", "Texto"}},
          .busqueda = B::Ninguna, .ajuste = kAjusteNunca, .anchoMinimo = false, .soloReconecta = true}},
        {"CatSegurosGastosMedicos", C::Tabla,
         {.dataSet = "cdsSegGastosMed", .caption = "Seguros de Gastos Médicos", .ayuda = 10020207, .derecho = 659,
          .columnas = {{"PM_CODIGO", "Código"}, {"PM_NUMERO", "No. Póliza"}, {"PM_DESCRIP", "Descripción"},
                       {"PM_TIPO", "Tipo"}, {"PM_ASEGURA", "Aseguradora"}, {"PM_BROKER", "Broker"}},
          .llaveBusqueda = "Seguro de Gastos Médicos", .tituloBusqueda = "Seguros Gastos Médicos",
          .campoBusqueda = "PM_CODIGO", .campoConteo = "PM_CODIGO", .conteoDespues = true,
          .agrupa = true, .soloAgrupables = {"PM_TIPO"}, .ajuste = kAjusteRefrescarBorrar,
          // Who may view the policies may open their detail.
          .derechoModificar = DerechoTabla{kBitConsulta, 0,
                                           "No Tiene Derechos a ver Detalle de Seguros de Gastos Médicos"}}},
        {"ReglasPrestamos", C::ReglasPrestamo,
         {.dataSet = "cdsReglaPrestamo", .caption = "Reglas de Préstamos", .ayuda = 100001,
          .columnas = {{"RP_ORDEN", "Prioridad"}, {"RP_CODIGO", "Código"}, {"RP_LETRERO", "Mensaje"},
                       {"RP_ACTIVO", "Activa"}, {"RP_LIMITE", "Límite"}, {"RP_EMP_STS", "Empleados"},
                       {"RP_VAL_FEC", "Valida Fechas"}, {"RP_LISTA", "Préstamos"}},
          .busqueda = B::Entero, .tituloBusqueda = "Reglas de Validación de Préstamos", .campoBusqueda = "RP_CODIGO",
          .ajuste = kAjusteNunca, .anchoMinimo = false}},
        // Payroll periods of the default year and the type chosen on the screen.
        {"CatPeriodos", C::Periodos,
         {.dataSet = "cdsPeriodo", .caption = "Períodos", .ayuda = 60623,
          .columnas = {{"PE_NUMERO", "Número"}, {"PE_FEC_INI", "Inicial"}, {"PE_FEC_FIN", "Final"},
                       {"PE_FEC_PAG", "Pago"}, {"PE_STATUS", "Status"}, {"PE_TIMBRO", "Status Timbrado"},
                       {"PE_MES", "Mes"}, {"PE_MES_FON", "Mes Fonacot"}, {"PE_DIAS", "Días"},
                       {"PE_DIAS_AC", "Acumulados"}, {"PE_USO", "Uso"}, {"PE_DESCRIP", "Descripción"}},
          .busqueda = B::Ninguna, .agrupa = true, .ajuste = kAjusteNunca, .anchoMinimo = false}},
        // Folios, payroll parameters, period types, policy types, legal entities, pension types.
        {"CatFolios", C::Tabla,
         {.dataSet = "cdsFolios", .caption = "Folios de Recibos", .ayuda = 60624,
          .columnas = {{"FL_CODIGO", "Número"}, {"FL_DESCRIP", "Descripción"}, {"FL_INICIAL", "Folio Inicial"},
                       {"FL_FINAL", "Folio Final"}},
          .busqueda = B::Ninguna, .ajuste = kAjusteNunca}},
        {"NomParams", C::Tabla,
         {.dataSet = "cdsNomParam", .caption = "Parámetros de Nómina", .ayuda = 60622,
          .columnas = {{"NP_FOLIO", "Folio"}, {"NP_NOMBRE", "Nombre"}, {"NP_ACTIVO", "Activo"},
                       {"NP_FORMULA", "Fórmula"}},
          .busqueda = B::Entero, .llaveBusqueda = "Folio", .tituloBusqueda = "Paramétro de Nómina",
          .campoBusqueda = "NP_FOLIO", .agrupa = true, .noAgrupables = {"NP_FOLIO", "NP_NOMBRE", "NP_FORMULA"},
          .sinOrden = {"NP_FORMULA"}, .ajuste = kAjusteNunca}},
        {"CatTPeriodos", C::Tabla,
         {.dataSet = "cdsTPeriodos", .caption = "Tipos de Periodo", .ayuda = 192000,
          .columnas = {{"TP_NOMBRE", "Nombre"}, {"TP_DESCRIP", "Descripción"}, {"TP_CLAS", "Clasificación"}},
          .busqueda = B::Inactiva, .ajuste = kAjusteNunca}},
        {"CatTiposPoliza", C::Tabla,
         {.dataSet = "cdsTiposPoliza", .caption = "Tipos de Póliza", .ayuda = 249000,
          .columnas = {{"PT_CODIGO", "Código"}, {"PT_NOMBRE", "Nombre"}, {"PT_INGLES", "Inglés"},
                       {"PT_REPORTE", "Reporte"}, {"PT_NUMERO", "Número"}, {"PT_TEXTO", "Texto"}},
          .llaveBusqueda = "Tipos de Póliza", .tituloBusqueda = "Tipos de Póliza", .campoBusqueda = "PT_CODIGO",
          .ajuste = kAjusteNunca}},
        {"CatRSocial", C::Tabla,
         {.dataSet = "cdsRSocial", .caption = "Razones Sociales", .ayuda = 349000,
          .columnas = {{"RS_CODIGO", "Código"}, {"RS_NOMBRE", "Razón Social"}, {"RS_RFC", "R.F.C"},
                       {"RS_RLEGAL", "Representante legal"}, {"RS_TEL", "Teléfono"}},
          .tituloBusqueda = "Razón Social", .campoBusqueda = "RS_CODIGO", .conteo = false,
          .ajuste = kAjusteRefrescarBorrar}},
        // Job valuation templates; their factors, subfactors and valuations have screens of their own.
        {"CatValPlantillas", C::Tabla,
         {.dataSet = descriptorCatalogo(Cds::ValPlantilla).dataSet, .caption = "Plantillas de Valuación",
          .ayuda = 338000,
          .columnas = {{"VL_CODIGO", "Código"}, {"VL_NOMBRE", "Nombre"}, {"VL_FECHA", "Fecha"},
                       {"VL_MAX_PTS", "Puntos"}, {"VL_NUM_FAC", "Factores"}, {"VL_NUM_SUB", "Subfactores"},
                       {"VL_NUM_PTO", "Valuaciones"}, {"VL_STATUS", "Status"}},
          .busqueda = B::Entero, .llaveBusqueda = "Plantilla", .tituloBusqueda = "Plantilla",
          .campoBusqueda = "VL_CODIGO", .campoConteo = "VL_CODIGO", .agrupa = true,
          .noAgrupables = {"VL_CODIGO", "VL_NOMBRE"}, .ajuste = kAjusteRefrescarBorrar}},
        {"CatValFactores", C::ValFactores,
         {.dataSet = descriptorCatalogo(Cds::ValFactores).dataSet, .caption = "Factores de Valuación",
          .ayuda = 339000,
          .columnas = {{"VF_ORDEN", "#"}, {"VF_CODIGO", "Código"}, {"VF_NOMBRE", "Nombre"}, {"VF_MAX_PTS", "Puntos"},
                       {"VF_NUM_SUB", "Subfactores"}},
          .busqueda = B::Entero, .llaveBusqueda = "Factor", .tituloBusqueda = "Factor", .campoBusqueda = "VF_ORDEN",
          .campoConteo = "VF_ORDEN", .ajuste = kAjusteRefrescarBorrar}},
        {"CatValSubfactores", C::ValSubfactores,
         {.dataSet = descriptorCatalogo(Cds::Subfactores).dataSet, .caption = "Subfactores de Valuación",
          .ayuda = 340000,
          .columnas = {{"VS_ORDEN", "#"}, {"VS_CODIGO", "Código"}, {"VS_NOMBRE", "Nombre"}, {"VS_MAX_PTS", "Puntos"},
                       {"VS_NUM_NIV", "Valores"}, {"VF_NOMBRE", "Factor"}},
          .busqueda = B::Entero, .llaveBusqueda = "Subfactor", .tituloBusqueda = "Subfactor",
          .campoBusqueda = "VS_ORDEN", .campoConteo = "VS_ORDEN", .agrupa = true,
          .soloAgrupables = {"VF_NOMBRE"}, .ajuste = kAjusteRefrescarBorrar}},
        {"CatValuaciones", C::Valuaciones,
         {.dataSet = descriptorCatalogo(Cds::Valuaciones).dataSet, .caption = "Valuaciones de Puesto",
          .ayuda = 341000, .derecho = 534,
          .columnas = {{"VP_FOLIO", "Folio"}, {"PU_CODIGO", "Puesto"}, {"PU_DESCRIP", "Descripción de Puesto"},
                       {"VP_FECHA", "Fecha"}, {"VP_GRADO", "Grado"}, {"VP_PUNTOS", "Puntos"},
                       {"VP_NUM_FIN", "Respuestas"}, {"VP_STATUS", "Status"}},
          .busqueda = B::Ninguna, .campoConteo = "VP_FOLIO", .ajuste = kAjusteRefrescarBorrar}},
        {"CatTiposPension", C::Tabla,
         {.dataSet = descriptorCatalogo(Cds::TiposPension).dataSet, .ayuda = 10020223,
          .columnas = {{"TP_CODIGO", "Código"}, {"TP_NOMBRE", "Nombre"}, {"TP_APL_NOM", "Nóminas"},
                       {"TP_CO_PENS_TXT", "Base de Pago"}},
          .llaveBusqueda = "Tipos de Pensión", .tituloBusqueda = "Tipos de Pensión", .campoBusqueda = "TP_CODIGO",
          .ajuste = kAjusteNunca}},
        // Training: courses, their prerequisites, teachers, classrooms, providers, certifications and
        // the two matrices from either side.
        {"CatCursos", C::Tabla,
         {.dataSet = "cdsCursos", .caption = "Cursos", .ayuda = 60641,
          .columnas = {{"CU_CODIGO", "Código"}, {"CU_DESCRIP", "Descripción"}, {"CU_REVISIO", "Revisión"},
                       {"CU_ACTIVO", "Activo"}, {"CU_STPS", "STPS"}, {"CU_CLASIFI", "Tipo"}, {"CU_CLASE", "Clase"},
                       {"CU_HORAS", "Horas"}, {"MA_CODIGO", "Maestro"}},
          .llaveBusqueda = "Curso", .tituloBusqueda = "Curso", .campoBusqueda = "CU_CODIGO",
          .agrupa = true, .soloAgrupables = {"CU_CLASIFI", "CU_CLASE", "MA_CODIGO"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"PrerequisitosCurso", C::Tabla,
         {.dataSet = "cdsPrerequisitosCurso", .caption = "Prerrequisitos por Curso", .ayuda = 152000,
          .derecho = 474,
          .columnas = {{"CP_CURSO", "Código"}, {"CU_NOMBRE", "Descripción"}, {"CP_OPCIONA", "Opcional"},
                       {"CP_COMENTA", "Comentario"}},
          .tituloBusqueda = "Prerrequisitos por Curso", .campoBusqueda = "CP_CURSO",
          .ajuste = kAjusteNunca, .anchoMinimo = false}},
        {"CatMaestros", C::Tabla,
         {.dataSet = "cdsMaestros", .caption = "Maestros", .ayuda = 60642,
          .columnas = {{"MA_CODIGO", "Código"}, {"MA_NOMBRE", "Nombre"}, {"MA_CEDULA", "Cédula"}, {"MA_RFC", "R.F.C."}},
          .llaveBusqueda = "Maestro", .tituloBusqueda = "Maestro", .campoBusqueda = "MA_CODIGO",
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatAulas", C::Tabla,
         {.dataSet = "cdsAulas", .caption = "Aulas", .ayuda = 151000,
          .columnas = {{"AL_CODIGO", "Código"}, {"AL_NOMBRE", "Nombre"}, {"AL_CUPO", "Cupo"}, {"AL_ACTIVA", "Activa"}},
          .llaveBusqueda = "Aulas", .tituloBusqueda = "Aulas", .campoBusqueda = "AL_CODIGO",
          .ajuste = kAjusteNunca, .anchoMinimo = false}},
        {"CatProvCap", C::Tabla,
         {.dataSet = "cdsProvCap", .caption = "Proveedores de Capacitación", .ayuda = 334000,
          .columnas = {{"PC_CODIGO", "Código"}, {"PC_NOMBRE", "Nombre"}, {"PC_DIRECCI", "Dirección"},
                       {"PC_CIUDAD", "Ciudad"}, {"PC_TEL", "Teléfono"}, {"PC_ACTIVO", "Activo"}},
          .llaveBusqueda = "Proveedor:", .tituloBusqueda = "Proveedores de Capacitación",
          .campoBusqueda = "PC_CODIGO", .agrupa = true, .soloAgrupables = {"PC_CIUDAD"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatCalendario", C::Tabla,
         {.dataSet = "cdsCalendario", .caption = "Calendario de Cursos", .ayuda = 60645, .derecho = 158,
          .columnas = {{"CU_CODIGO", "Código"}, {"CU_NOMBRE", "Curso"}, {"CU_REVISIO", "Revisión"},
                       {"CC_FECHA", "Fecha"}},
          .llaveBusqueda = "Curso", .tituloBusqueda = "Calendario de Cursos", .campoBusqueda = "CU_CODIGO",
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatCertificaciones", C::Tabla,
         {.dataSet = "cdsCertificaciones", .caption = "Certificaciones", .ayuda = 208000,
          .columnas = {{"CI_CODIGO", "Código"}, {"CI_NOMBRE", "Descripción"}, {"CI_RESUMEN", "Resumen"},
                       {"CI_RENOVAR", "Renovar"}},
          .campoBusqueda = "CI_CODIGO", .ajuste = kAjusteNunca, .anchoMinimo = false}},
        {"CatMatrizCurso", C::Tabla,
         {.dataSet = "cdsMatrizCurso", .caption = "Matriz de Entrenamiento por Curso", .ayuda = 60643,
          .derecho = 156,
          .columnas = {{"PU_CODIGO", "Código"}, {"PU_NOMBRE", "Puesto"}, {"EN_DIAS", "Días de Antigüedad"},
                       {"EN_OPCIONA", "Opcional"}, {"EN_LISTA", "Lista"}},
          .busqueda = B::Ninguna, .agrupa = true, .soloAgrupables = {"EN_OPCIONA"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatMatrizPuesto", C::Tabla,
         {.dataSet = "cdsMatrizCurso", .caption = "Matriz de Entrenamiento por Puesto", .ayuda = 60644,
          .derecho = 157,
          .columnas = {{"CU_CODIGO", "Código"}, {"CU_NOMBRE", "Curso"}, {"CU_REVISIO", "Revisión"},
                       {"EN_DIAS", "Días de Antigüedad"}, {"EN_OPCIONA", "Opcional"}, {"EN_LISTA", "Lista"}},
          .busqueda = B::Ninguna, .agrupa = true, .soloAgrupables = {"EN_OPCIONA"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"MatrizCertificaPuesto", C::Tabla,
         {.dataSet = "cdsMatrizCertificPuesto", .caption = "Certificaciones por Puesto", .ayuda = 358000,
          .derecho = 592,
          .columnas = {{"CI_CODIGO", "Código"}, {"CI_NOMBRE", "Descripción"}, {"PC_DIAS", "Días de Antigüedad"},
                       {"PC_OPCIONA", "Opcional"}},
          .busqueda = B::Ninguna, .agrupa = true, .soloAgrupables = {"PC_OPCIONA"},
          .ajuste = kAjusteRefrescarBorrar}},
        {"MatrizPuestosCertificacion", C::Tabla,
         {.dataSet = "cdsMatrizCertificPuesto", .caption = "Puestos por Certificación", .ayuda = 359000,
          .derecho = 593,
          .columnas = {{"PU_CODIGO", "Código"}, {"PU_NOMBRE", "Puesto"}, {"PC_DIAS", "Días de Antigüedad"},
                       {"PC_OPCIONA", "Opcional"}, {"PC_LISTA", "Lista"}},
          .busqueda = B::Ninguna, .agrupa = true, .soloAgrupables = {"PC_OPCIONA"},
          .ajuste = kAjusteRefrescarBorrar}},
        // Position profiles: sections and fields in their order, positions with a profile.
        {"CatSeccionesPerfil", C::Tabla,
         {.dataSet = "cdsSeccionesPerfil", .caption = "Secciones de Perfil", .ayuda = 270000,
          .columnas = {{"DT_ORDEN", "Orden"}, {"DT_CODIGO", "Código"}, {"DT_NOMBRE", "Nombre"},
                       {"DT_INGLES", "Inglés"}, {"DT_NUMERO", "Número"}, {"DT_TEXTO", "Texto"}},
          .campoBusqueda = "DT_CODIGO", .campoConteo = "DT_ORDEN", .conteoDespues = true,
          .ajuste = kAjusteRefrescarBorrar}},
        {"CatCamposPerfil", C::Tabla,
         {.dataSet = "cdsCamposPerfil", .caption = "Campos de Perfil", .ayuda = 271000,
          .columnas = {{"DF_ORDEN", "Orden"}, {"DF_TITULO", "Título"}, {"DF_CAMPO", "Campo"},
                       {"DF_CONTROL", "Capturar como"}, {"DF_LIMITE", "Ancho límite"}},
          .llaveBusqueda = "Título", .tituloBusqueda = "Campos de Perfil", .campoBusqueda = "DF_TITULO",
          .campoConteo = "DF_ORDEN", .conteoDespues = true, .ajuste = kAjusteRefrescarBorrar}},
        {"CatPerfilesPuesto", C::Tabla,
         {.dataSet = "cdsPerfilesPuesto", .caption = "Perfiles de Puesto", .ayuda = 267000,
          .columnas = {{"PU_CODIGO", "Código"}, {"PU_DESCRIP", "Nombre"}, {"PF_CONTRL1", "Control #1"},
                       {"PF_CONTRL2", "Control #2"}},
          .campoBusqueda = "PU_CODIGO", .campoConteo = "PU_CODIGO", .conteoDespues = true,
          .ajuste = kAjusteRefrescarBorrar}},
        // Competencies, their groups and the functions matrix.
        {"CatCompetencias", C::Tabla,
         {.dataSet = "cdsCompetencias", .caption = "Competencias", .ayuda = 491000, .derecho = 678,
          .columnas = {{"CC_CODIGO", "Código"}, {"CC_ELEMENT", "Nombre"}, {"TB_ELEMENT", "Tipo"},
                       {"CC_ACTIVO", "Activo"}},
          .llaveBusqueda = "Competencia", .tituloBusqueda = "Competencia", .campoBusqueda = "CC_CODIGO",
          .agrupa = true, .ajuste = kAjusteNunca, .anchoMinimo = false}},
        {"CatPerfiles", C::Tabla,
         {.dataSet = "cdsCatPerfiles", .caption = "Grupos de Competencias", .ayuda = 492000, .derecho = 677,
          .columnas = {{"CP_CODIGO", "Código"}, {"CP_ELEMENT", "Nombre"}, {"TB_ELEMENT", "Tipo"},
                       {"CP_ACTIVO", "Activo"}},
          .llaveBusqueda = "Grupos de Competencias", .tituloBusqueda = "Grupos de Competencias",
          .campoBusqueda = "CP_CODIGO", .agrupa = true, .ajuste = kAjusteNunca, .anchoMinimo = false}},
        {"CatMatrizPerfilComps", C::Tabla,
         {.dataSet = "cdsMatPerfilComps", .caption = "Matriz de Funciones", .ayuda = 493000, .derecho = 682,
          .columnas = {{"CC_CODIGO", "Código"}, {"CC_ELEMENT", "Competencia"}, {"NC_DESCRIP", "Nivel"},
                       {"RP_REVISIO", "Revisión"}, {"PC_PESO", "Peso"}},
          .busqueda = B::Ninguna, .ajuste = kAjusteNunca, .anchoMinimo = false}},
        // The cafeteria's rules and inviters and the gatehouse's rules.
        {"CatReglas", C::Tabla,
         {.dataSet = "cdsReglas", .caption = "Reglas", .ayuda = 60661,
          .columnas = {{"CL_CODIGO", "Código"}, {"CL_LETRERO", "Letrero"}, {"CL_LIMITE", "Límite"},
                       {"CL_TIPOS", "Tipos de Comida"}, {"CL_ACTIVO", "Activa"}},
          .busqueda = B::Entero, .llaveBusqueda = "Número", .tituloBusqueda = "Regla de Cafetería",
          .campoBusqueda = "CL_CODIGO", .agrupa = true, .ajuste = kAjusteRefrescarBorrar}},
        {"CatAccReglas", C::Tabla,
         {.dataSet = "cdsAccReglas", .caption = "Reglas de Caseta", .ayuda = 10010130,
          .columnas = {{"AE_CODIGO", "Código"}, {"AE_LETRERO", "Letrero"}, {"AE_ACTIVO", "Activa"},
                       {"US_DESCRIP", "Usuario"}},
          .busqueda = B::Entero, .llaveBusqueda = "Número", .tituloBusqueda = "Regla de Caseta",
          .campoBusqueda = "AE_CODIGO", .ajuste = kAjusteRefrescarBorrar}},
        {"CatInvitadores", C::Tabla,
         {.dataSet = "cdsInvitadores", .caption = "Invitadores", .ayuda = 60662,
          .columnas = {{"IV_CODIGO", "Código"}, {"IV_NOMBRE", "Nombre"}, {"CB_CODIGO", "# Empleado"},
                       {"IV_ACTIVO", "Activo"}, {"IV_FEC_INI", "Inicio"}, {"IV_FEC_FIN", "Final"}},
          .busqueda = B::Entero, .llaveBusqueda = "Número", .tituloBusqueda = "Invitador",
          .campoBusqueda = "IV_CODIGO", .ajuste = kAjusteRefrescarBorrar}},
        // Costing.
        {"CosteoGrupos", C::Tabla,
         {.dataSet = "cdsCosteoGrupos", .caption = "Grupos de Costeo",
          .columnas = {{"GpoCostoCodigo", "Código"}, {"GpoCostoNombre", "Descripción"}, {"GpoCostoActivo", "Activo"}},
          .busqueda = B::Ninguna, .ajuste = kAjusteNunca}},
        {"CosteoCriterios", C::Tabla,
         {.dataSet = "cdsCosteoCriterios", .caption = "Criterios de Costeo",
          .columnas = {{"CritCostoID", "Código"}, {"CritCostoNombre", "Nombre"}, {"CritCostoActivo", "Activo"}},
          .busqueda = B::Ninguna, .ajuste = kAjusteNunca}},
        {"CosteoCriteriosPorConcepto", C::CosteoConceptos,
         {.dataSet = "cdsCosteoCriteriosPorConcepto", .caption = "Conceptos de Costeo",
          .columnas = {{"GpoCostoCodigo", "Grupo"}, {"CritCostoID", "Criterio"}, {"CO_NUMERO", "Número"},
                       {"Descripcion", "Descripción"}},
          .busqueda = B::Ninguna, .campoConteo = "GpoCostoCodigo", .conteoDespues = true,
          .agrupa = true, .noAgrupables = {"CO_NUMERO", "Descripcion"}, .ajuste = kAjusteRefrescarBorrar}},
    };
}
// clang-format on

// The prerequisites dialog names, above its controls, the course whose prerequisites it edits.
void muestraCursoDePrerequisitos(DmCatalogos &dm, EditaTabla &d)
{
    // The edit area is the label's parent and so its owner: the label goes away with the dialog
    // and nobody here has to delete it.
    auto *curso = new QLabel(d.areaEdicion());
    curso->setObjectName(QStringLiteral("ZCurso"));
    // Position 0 puts the label above the controls that are already in the layout. With a layout
    // that is not a box, or with none, the cast gives null and the label stays a child of the area
    // without being placed by a layout.
    if (auto *caja = qobject_cast<QBoxLayout *>(d.areaEdicion()->layout())) {
        caja->insertWidget(0, curso);
    }
    // The Field argument is there to fit the dataChanged signal and is ignored: whichever field
    // changed, the whole text is written again. The lambda keeps a reference to dm, which must
    // therefore outlive the dialog.
    const auto muestra = [&dm, curso](const Field *) {
        // The course comes from the training state, where the chosen course is kept, and not from
        // the record being edited: the record's CP_CURSO is the required course, which is a
        // different one.
        const QString codigo = estadoCapacitacion(dm).prerequisitosCurso;
        QString descripcion;
        // The result of the lookup is not examined. descripcion starts empty, so if the lookup
        // leaves it untouched the label still shows the code, as in "Curso: A1 = " for a code A1.
        dm.cdsCursos().lookupKey(codigo, QString(), descripcion);
        curso->setText(QStringLiteral("Curso: ") + codigo + QStringLiteral(" = ") + descripcion);
    };
    // The dialog is reused from one opening to the next, so the text cannot be set just once: it
    // follows the data source. The label is the context object of the connection, which makes Qt
    // drop the connection when the label is destroyed, before the lambda could use a dead pointer.
    QObject::connect(d.dataSource(), &DataSource::dataChanged, curso, muestra);
    // The signal speaks only of later changes; this call gives the label its first text. The null
    // field is harmless because the lambda does not read it.
    muestra(nullptr);
}

// The dialogs that EditaTabla can build from a description alone, one entry for each data set. An
// entry gives the fields and the size; reglas is the hook for what a description cannot express,
// such as an extra label or a length limit. The two lambdas that capture dm, for the subfactors
// and the prerequisites, keep it by reference, so a configuration must not be used after the data
// module is gone.
std::vector<ConfigEdicionTabla> catalogosEdiciones(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    // The entries are incomplete on purpose: the table number, the right, the data source and the
    // lookups are put in by configEdicionCatalogo, which finds an entry by its dataSet. An entry
    // takes effect in abreEdicionCatalogo only when no earlier branch there makes a dialog for the
    // same data set. A field of type Lookup names its data set as text, for example VF_ORDEN with
    // cdsValFactores, and that name is resolved later through the lookups function.
    return {
        {.dataSet = kCatalogoTools.dataSet,
         .caption = "Herramienta",
         .campos = {{"TO_CODIGO", "Código:", T::Codigo},
                    {"TO_DESCRIP", "Descripción:", T::Texto},
                    {"TO_INGLES", "Inglés:", T::Texto},
                    {"TO_NUMERO", "Número:", T::Numero, MascaraNumerica::mnPesos},
                    {"TO_TEXTO", "Texto:", T::Texto},
                    {"TO_COSTO", "Costo Unitario:", T::Numero, MascaraNumerica::mnPesos},
                    {"TO_VAL_REP", "Valor Reposición:", T::Numero, MascaraNumerica::mnPesos},
                    {"TO_VIDA", "Vida Util:", T::Numero, MascaraNumerica::mnDias},
                    {"TO_VAL_BAJ", "Valor en Baja:", T::Numero, MascaraNumerica::mnPesos},
                    {.campo = "TO_DESCTO",
                     .etiqueta = "Tipo de Descuento:",
                     .tipo = T::Lista,
                     .lista = ListasFijas::lfDescuentoTools}},
         .alto = 390,
         .ancho = 520},
        {.dataSet = kCatalogoTiposSAT.dataSet,
         .campos = {{"TB_CODIGO", "Código:", T::Codigo},
                    {"TB_ELEMENT", "Descripción:", T::Texto},
                    {"TB_INGLES", "Inglés:", T::Texto},
                    {"TB_NUMERO", "Número:", T::Numero},
                    {"TB_TEXTO", "Texto:", T::Texto},
                    {.campo = "TB_SAT_CLA",
                     .etiqueta = "Clase:",
                     .tipo = T::Lista,
                     .lista = ListasFijas::lfClaseConceptosSAT},
                    {"TB_SAT_NUM", "Número SAT:", T::Numero, MascaraNumerica::mnDias}},
         .alto = 320,
         .ancho = 520},
        // Training: classrooms, providers, the prerequisites of a course and certifications.
        {.dataSet = "cdsAulas",
         .ayuda = 151000,
         .campos = {{"AL_CODIGO", "Código:", T::Codigo},
                    {"AL_NOMBRE", "Nombre:", T::Texto},
                    {"AL_CUPO", "Cupo:", T::Numero, MascaraNumerica::mnDias},
                    {"AL_INGLES", "Inglés:", T::Texto},
                    {"AL_NUMERO", "Número:", T::Numero},
                    {"AL_TEXTO", "Texto:", T::Texto},
                    {"AL_ACTIVA", "Activa:", T::Check},
                    {"AL_DESCRIP", "Descripción:", T::Memo}},
         .alto = 420,
         .ancho = 520},
        {.dataSet = "cdsProvCap",
         .ayuda = 334000,
         .campos = {{"PC_CODIGO", "Proveedor:", T::Codigo},
                    {"PC_NOMBRE", "Nombre:", T::Texto},
                    {"PC_CONTACT", "Contacto:", T::Texto},
                    {"PC_DIRECCI", "Dirección:", T::Texto},
                    {"PC_CIUDAD", "Ciudad:", T::Texto},
                    {"PC_ESTADO", "Estado:", T::Texto},
                    {"PC_PAIS", "País:", T::Texto},
                    {"PC_CODPOST", "Código Postal:", T::Texto},
                    {"PC_RFC", "R.F.C.:", T::Mayusculas},
                    {"PC_TEL", "Teléfono:", T::Texto},
                    {"PC_FAX", "Fax:", T::Texto},
                    {"PC_EMAIL", "e-Mail:", T::Texto},
                    {"PC_WEB", "Página Web:", T::Texto},
                    {"PC_NUMERO", "Número:", T::Numero},
                    {"PC_TEXTO", "Texto:", T::Texto},
                    {"PC_ACTIVO", "Activo:", T::Check}},
         .alto = 560,
         .ancho = 560},
        // Job valuation: templates, factors, subfactors and the levels of their scales; the
        // numbers, counters and point totals are the server's.
        {.dataSet = "cdsValPlantilla",
         .caption = "Plantilla de Valuación",
         .ayuda = 338000,
         .campos = {{"VL_CODIGO", "Número:", T::SoloLectura, MascaraNumerica::mnDias},
                    {"VL_NOMBRE", "Nombre:", T::Texto},
                    {"VL_FECHA", "Fecha:", T::Fecha},
                    {.campo = "VL_STATUS",
                     .etiqueta = "Status:",
                     .tipo = T::Lista,
                     .lista = ListasFijas::lfStatusPlantilla},
                    {"VL_TAB_PTS", "Tabla de Grado:", T::Numero, MascaraNumerica::mnDias},
                    {"VL_NUM_FAC", "Factores:", T::SoloLectura, MascaraNumerica::mnDias},
                    {"VL_NUM_SUB", "Subfactores:", T::SoloLectura, MascaraNumerica::mnDias},
                    {"VL_MIN_PTS", "Puntos Mínimos:", T::SoloLectura, MascaraNumerica::mnPesos},
                    {"VL_MAX_PTS", "Puntos Máximos:", T::SoloLectura, MascaraNumerica::mnPesos},
                    {"VL_NUM_PTO", "Valuaciones:", T::SoloLectura, MascaraNumerica::mnDias},
                    {"VL_INGLES", "Inglés:", T::Texto},
                    {"VL_NUMERO", "Número:", T::Numero},
                    {"VL_TEXTO", "Texto:", T::Texto},
                    {"VL_COMENTA", "Descripción:", T::Memo}},
         .alto = 520,
         .reglas = &agregaStatusPlantilla,
         .ancho = 520},
        {.dataSet = "cdsValFactores",
         .caption = "Factor de Valuación",
         .ayuda = 339000,
         .campos =
             {{"VF_ORDEN", "Orden:", T::SoloLectura, MascaraNumerica::mnDias},
              {"VF_CODIGO", "Código:", T::Codigo},
              {"VF_NOMBRE", "Nombre:", T::Texto},
              {"VF_MAX_PTS", "Puntos Máximos:", T::SoloLectura, MascaraNumerica::mnPesos},
              {"VF_INGLES", "Inglés:", T::Texto},
              {"VF_NUMERO", "Número:", T::Numero},
              {"VF_TEXTO", "Texto:", T::Texto},
              {.campo = "VF_DESCRIP", .etiqueta = "Descripción:", .tipo = T::Memo, .pagina = "Descripción"},
              {.campo = "VF_DES_ING", .etiqueta = "Inglés:", .tipo = T::Memo, .pagina = "Inglés"}},
         .alto = 460,
         .ancho = 520},
        {.dataSet = "cdsSubfactores",
         .caption = "Subfactor de Valuación",
         .ayuda = 340000,
         .campos =
             {{"VS_ORDEN", "Orden:", T::SoloLectura, MascaraNumerica::mnDias},
              {"VS_CODIGO", "Código:", T::Codigo},
              {"VS_NOMBRE", "Nombre:", T::Texto},
              {.campo = "VF_ORDEN", .etiqueta = "Factor:", .tipo = T::Lookup, .lookup = "cdsValFactores"},
              {"VS_MAX_PTS", "Puntos Máximos:", T::SoloLectura, MascaraNumerica::mnPesos},
              {"VS_INGLES", "Inglés:", T::Texto},
              {"VS_NUMERO", "Número:", T::Numero},
              {"VS_TEXTO", "Texto:", T::Texto},
              {.campo = "VS_DESCRIP", .etiqueta = "Descripción:", .tipo = T::Memo, .pagina = "Descripción"},
              {.campo = "VS_DES_ING", .etiqueta = "Inglés:", .tipo = T::Memo, .pagina = "Inglés"}},
         .alto = 480,
         .reglas = [&dm](EditaTabla &d) { agregaEscalaSubfactor(dm, d); },
         .ancho = 520},
        {.dataSet = "cdsValNiveles",
         .caption = "Escala de Subfactor",
         .ayuda = 343000,
         .campos =
             {{"VN_ORDEN", "Orden:", T::SoloLectura, MascaraNumerica::mnDias},
              {"VN_CODIGO", "Código:", T::Codigo},
              {"VN_NOMBRE", "Nombre:", T::Texto},
              {"VN_PUNTOS", "Puntos:", T::Numero, MascaraNumerica::mnPesos},
              {"VN_INGLES", "Inglés:", T::Texto},
              {"VN_NUMERO", "Número:", T::Numero},
              {"VN_TEXTO", "Texto:", T::Texto},
              {.campo = "VN_DESCRIP", .etiqueta = "Descripción:", .tipo = T::Memo, .pagina = "Descripción"},
              {.campo = "VN_DES_ING", .etiqueta = "Inglés:", .tipo = T::Memo, .pagina = "Inglés"}},
         .alto = 470,
         .reglas = &agregaColorNivel,
         .ancho = 520},
        // Competencies, their groups and the matrix of what each group requires.
        {.dataSet = "cdsCompetencias",
         .caption = "Competencia",
         .ayuda = 491000,
         .campos = {{"CC_CODIGO", "Código:", T::Codigo},
                    {"CC_ELEMENT", "Nombre:", T::Texto},
                    {"TB_CODIGO", "Tipo:", T::Mayusculas},
                    {"CC_ACTIVO", "Activo:", T::Check},
                    {"CC_INGLES", "Inglés:", T::Texto},
                    {"CC_NUMERO", "Número:", T::Numero},
                    {"CC_TEXTO", "Texto:", T::Texto},
                    {"TN_CODIGO", "Competencia Nacional:", T::Mayusculas},
                    {"CC_DETALLE", "Detalle:", T::Memo}},
         .alto = 430,
         .ancho = 520},
        {.dataSet = "cdsCatPerfiles",
         .caption = "Grupo de Competencias",
         .ayuda = 492000,
         .campos = {{"CP_CODIGO", "Código:", T::Codigo},
                    {"CP_ELEMENT", "Nombre:", T::Texto},
                    {"TB_CODIGO", "Tipo:", T::Mayusculas},
                    {"CP_ACTIVO", "Activo:", T::Check},
                    {"CP_INGLES", "Inglés:", T::Texto},
                    {"CP_NUMERO", "Número:", T::Numero},
                    {"CP_TEXTO", "Texto:", T::Texto},
                    {"CP_DETALLE", "Detalle:", T::Memo}},
         .alto = 400,
         .ancho = 520},
        {.dataSet = "cdsMatPerfilComps",
         .caption = "Matriz de Funciones",
         .ayuda = 493000,
         .campos = {{"CP_CODIGO", "Grupo:", T::Mayusculas},
                    {.campo = "CC_CODIGO",
                     .etiqueta = "Competencia:",
                     .tipo = T::Lookup,
                     .lookup = "cdsCompetencias"},
                    {"NC_NIVEL", "Nivel:", T::Numero, MascaraNumerica::mnDias},
                    {"PC_PESO", "Peso:", T::Numero, MascaraNumerica::mnTasa}},
         .alto = 250,
         .ancho = 480},
        {.dataSet = "cdsPrerequisitosCurso",
         .caption = "Prerequisitos del Curso",
         .ayuda = 152000,
         .campos =
             {{.campo = "CP_CURSO", .etiqueta = "Curso Requerido:", .tipo = T::Lookup, .lookup = "cdsCursos"},
              {"CP_OPCIONA", "Opcional:", T::Check},
              {"CP_COMENTA", "Comentario:", T::Memo}},
         .alto = 320,
         .reglas = [&dm](EditaTabla &d) { muestraCursoDePrerequisitos(dm, d); },
         .ancho = 560},
        {.dataSet = "cdsCertificaciones",
         .ayuda = 208000,
         .campos = {{.campo = "CI_CODIGO", .etiqueta = "Código:", .tipo = T::Codigo, .pagina = "Generales"},
                    {.campo = "CI_NOMBRE", .etiqueta = "Nombre:", .pagina = "Generales"},
                    {.campo = "CI_RENOVAR",
                     .etiqueta = "Renovar cada (días):",
                     .tipo = T::Numero,
                     .mascara = MascaraNumerica::mnDias,
                     .pagina = "Generales"},
                    {.campo = "CI_ACTIVO", .etiqueta = "Activo:", .tipo = T::Check, .pagina = "Generales"},
                    {.campo = "CI_RESUMEN", .etiqueta = "Resumen:", .tipo = T::Memo, .pagina = "Generales"},
                    {.campo = "CI_DETALLE",
                     .etiqueta = "Observaciones:",
                     .tipo = T::Memo,
                     .pagina = "Observaciones"},
                    {.campo = "CI_INGLES", .etiqueta = "Inglés:", .pagina = "Adicionales"},
                    {.campo = "CI_NUMERO", .etiqueta = "Número:", .tipo = T::Numero, .pagina = "Adicionales"},
                    {.campo = "CI_TEXTO", .etiqueta = "Texto:", .pagina = "Adicionales"}},
         .alto = 420,
         // The summary is kept to what the catalogue's reports print.
         .reglas =
             [](EditaTabla &d) {
                 // control is asked by field name and the result is checked by type, so if
                 // CI_RESUMEN stops being a Memo in the fields above, the cast gives null and the
                 // limit is silently not applied. Change both together.
                 if (auto *resumen = qobject_cast<MemoTabla *>(d.control(QStringLiteral("CI_RESUMEN")))) {
                     // The limit is set on the control itself, so it acts while the user types and
                     // not when the record is saved.
                     resumen->setMaxLength(255);
                 }
             },
         .paginas = {"Generales", "Observaciones", "Adicionales"},
         .ancho = 560},
        configEdicionNomParams(dm)};
}

// The concepts screen's import and its stamping audit (the stamping screens' hook).
void agregaBotonesConceptos(DmCatalogos &dm, PantallaTabla &pantalla)
{
    // The panel is filled first and handed to the screen at the end with agregaPanel. Its layout
    // has to exist already and be a horizontal one, since the code below adds widgets to it and
    // casts it to QHBoxLayout.
    QWidget *panel = panelSuperior(&pantalla, "PanelBotones");
    auto *importar = new QPushButton(QStringLiteral("Importar Conceptos"), panel);
    importar->setObjectName(QStringLiteral("btnImportarConceptos"));
    // The window title is read at the moment of the click, so the import gets the title the screen
    // has then. The screen is the context object, so the connection ends with it and the captured
    // reference to it is not used afterwards.
    QObject::connect(importar, &QPushButton::clicked, &pantalla,
                     [&dm, &pantalla] { importaConceptosDeArchivo(dm, pantalla, pantalla.windowTitle()); });
    panel->layout()->addWidget(importar);
    auto *auditar = new QPushButton(QString::fromUtf8("Auditar configuración"), panel);
    auditar->setObjectName(QStringLiteral("btnAuditar"));
    // Whether the button is enabled is decided once, while the screen is being created. The
    // auditaConceptos hook therefore has to be installed in the data module before the concepts
    // screen is made; installing it later does not enable the button of a screen that already
    // exists.
    auditar->setEnabled(static_cast<bool>(dm.auditaConceptos));
    if (!dm.auditaConceptos) {
        // Tells the user why the button is grey; with the hook in place the button gets no tooltip
        // here.
        auditar->setToolTip(QString::fromUtf8("Esta opción no ha sido implementada"));
    }
    QObject::connect(auditar, &QPushButton::clicked, &pantalla, [&dm] {
        // Tested again at the click, because the hook belongs to the data module and may have been
        // emptied since the button was enabled.
        if (dm.auditaConceptos) {
            dm.auditaConceptos();
        }
    });
    // Added after the import button, which fixes the order from left to right.
    panel->layout()->addWidget(auditar);
    // The stretch goes in last and takes up the spare width, so the two buttons stay together at
    // the left. addStretch belongs to box layouts and not to QLayout, hence the cast; it is not
    // checked, so it relies on the panel having a QHBoxLayout.
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    pantalla.agregaPanel(panel);
}

// An active concept to be stamped, a perception or a benefit, without its SAT types: white on
// red, black on light pink when selected.
std::optional<VelaGrid::ColoresRenglon> coloresConcepto(const PantallaTabla &pantalla, int renglon,
                                                        bool seleccionado)
{
    // The data set is taken from the screen at each call and not captured, so the colours follow
    // whatever table the screen has at that moment.
    const VelaClientDataSet *ds = pantalla.tabla();
    // With no table, or with a row outside the data, the row keeps the grid's normal colours. With
    // 5 records the valid rows are 0 to 4; row 5 returns here before a cell is read.
    if (ds == nullptr || renglon < 0 || renglon >= ds->recordCount()) {
        return std::nullopt;
    }
    // Reads one field of the row being painted, which need not be the current record: both
    // branches below take the row number, so painting does not move the cursor. Blanks at both
    // ends are removed, so a value made of spaces counts as empty.
    const auto valor = [ds, renglon](const char *nombre) {
        const Field *f = ds->findField(QString::fromLatin1(nombre));
        // A field that is not in the data set raises an error instead of leaving the row
        // uncoloured, so a renamed or dropped column shows up at once and is not mistaken for a
        // concept in order.
        if (f == nullptr) {
            throw Error(QStringLiteral("Sin campo %1").arg(QString::fromLatin1(nombre)));
        }
        // The names of the SAT types are looked up: their text, not a stored value.
        return (f->fieldKind() == FieldKind::Data ? f->cellAt(renglon).asString() : f->displayText(renglon))
            .trimmed();
    };
    // Kept in a variable because it is compared twice below.
    const QString tipo = valor("CO_TIPO");
    // Returns without colours as soon as one condition fails. Type "1", active "S", stamped "S"
    // and both SAT texts empty gets past this test and is painted; the same concept with Tipo_SAT
    // filled is not, since one of the two SAT types is enough. Type "2" is left alone whatever its
    // other fields say. The comparison is exact, so a lower-case "s" does not count as yes.
    if (!valor("Tipo_SAT").isEmpty() || !valor("Tipo_SAT_2").isEmpty() ||
        (tipo != QLatin1String("1") && tipo != QLatin1String("4")) ||
        valor("CO_ACTIVO") != QLatin1String("S") || valor("CO_TIMBRA") != QLatin1String("S")) {
        // No value means that this rule has nothing to say about the row, which is different from
        // returning a pair of default colours.
        return std::nullopt;
    }
    // The first colour of the pair is the text and the second the background. The selected row has
    // its own pair so that the warning stays visible under the cursor and the row can still be
    // told from its neighbours.
    return seleccionado ? VelaGrid::ColoresRenglon{Qt::black, QColor(255, 204, 204)}
                        : VelaGrid::ColoresRenglon{Qt::white, QColor(221, 21, 39)};
}

// The edit dialogs made so far, by data set name, shared by the functions that open, find and free
// them. QPointer turns null by itself when its dialog is destroyed, so an entry may exist with no
// dialog behind it and readers must allow for that. It does not own the dialog: dropping an entry
// deletes nothing.
std::map<QString, QPointer<QDialog>> &catalogosDialogos()
{
    // Created on the first call and kept until the program ends. A std::map is needed, or another
    // container with stable references: abreEdicionCatalogo holds a reference to one entry while a
    // dialog is built and run, and opening another dialog from it can insert further entries.
    static std::map<QString, QPointer<QDialog>> dialogos;
    return dialogos;
}

} // namespace

// Finds the row of a registry class and completes it: first the settings left empty, then the data
// source, and for the concepts also the hooks of their screen. Returns no value for a class that
// is not in the table. The functions stored in the result keep dm by reference, so the data module
// must outlive every screen made from it.
std::optional<ConfigPantallaTabla> configPantallaCatalogo(DmCatalogos &dm, const QString &clase)
{
    // The vector returned by the call lives until the loop ends, so the references to its rows are
    // good inside the body, though not after it.
    for (PantallaCatalogo &p : catalogosPantallas()) {
        if (clase != QLatin1String(p.clase)) {
            continue;
        }
        // Moving is allowed because this vector belongs to this call; the table is made again for
        // the next one. After this the row's own config must not be read, and the code below works
        // on the local copy.
        ConfigPantallaTabla config = std::move(p.config);
        // The descriptor is looked up by data set, not by class. A data set without a descriptor
        // is no error: the settings stay as the row gives them, even if some are empty.
        if (const DescriptorCatalogo *d = descriptorCatalogo(std::string_view(config.dataSet))) {
            // The caption is a C string and is empty when its first character is the terminator.
            // It is read without a null test, so the pointer has to point to some text, even an
            // empty one.
            if (*config.caption == '\0') {
                config.caption = d->caption;
            }
            // Zero stands for "not given", so a row cannot ask for a help context of 0.
            // CatPrestaciones states 60616 and keeps it, while CosteoGrupos states none and takes
            // the descriptor's.
            if (config.ayuda == 0) {
                config.ayuda = d->ayuda;
            }
            // The same convention as the help context. The two holiday screens show why a row may
            // need its own value: both read cdsFestTurno, so one descriptor serves both, but their
            // rights are 149 and 150.
            if (config.derecho == 0) {
                config.derecho = d->derecho;
            }
        }
        // The screen gets a function and not a data set, so the name is resolved through the data
        // module when the screen asks for it. The return type is written out so that the lambda
        // yields the pointer type the configuration expects.
        config.fuente = [&dm](const QString &dataSet) -> VelaClientDataSet * { return dm.dataSet(dataSet); };
        // The hooks below are for the concepts alone; the other classes leave with the data source
        // as the last thing set here.
        if (clase == QLatin1String("CatConceptos")) {
            // Called by the kit with the screen itself, which does not exist yet while the
            // configuration is put together. That is why the buttons and the row painter are set
            // up in a callback.
            config.alCrear = [&dm](PantallaTabla &p) {
                agregaBotonesConceptos(dm, p);
                // The painter keeps a reference to the screen that owns the grid, so it is good
                // for as long as that grid can paint. coloresConcepto returning no value leaves
                // the row as the grid would draw it.
                p.grid()->setPintaRenglon([&p](int renglon, bool seleccionado) {
                    return coloresConcepto(p, renglon, seleccionado);
                });
            };
            // The concepts' lookup follows every add, modify and delete.
            const auto releeLookup = [&dm](PantallaTabla &) { dm.cdsConceptosLookUp().refrescar(); };
            // One function serves the three events because the answer is the same. The lookup is a
            // data set apart from the one in the grid, so without reading it again the lists that
            // use it would go on offering the concepts as they were before the change.
            config.alAgregar = releeLookup;
            config.alModificar = releeLookup;
            config.alBorrar = releeLookup;
            // Connecting the screen connects the lookup as well; reading it again is left to the
            // three events above.
            config.alConectar = [&dm](PantallaTabla &) { dm.cdsConceptosLookUp().conectar(); };
            // The form of the concept the grid stands on.
            if (ConceptosCatalogos::estado(dm).imprimeFormaRegistro) {
                // Set only if the printing hook is already installed when the configuration is
                // asked for; otherwise imprimirForma keeps its default. The hook is not copied: it
                // is taken from the state again at each print, so it has to remain installed while
                // the screen is in use.
                config.imprimirForma = [&dm](PantallaTabla &p) {
                    // A screen that has no table at that moment prints nothing and gives no error.
                    if (VelaClientDataSet *ds = p.tabla()) {
                        ConceptosCatalogos::estado(dm).imprimeFormaRegistro(entidad::kConceptos, *ds);
                    }
                };
            }
        }
        return config;
    }
    // Reached when no row has this class. creaPantallaCatalogo turns it into a null screen.
    return std::nullopt;
}

// Builds the screen of a registry class, or returns nullptr if the table does not know the class.
// The configuration is prepared first, then the training screens are tried, and last the kind in
// the table chooses the C++ class. The screen is a child of owner; with a null owner the caller
// has to delete it.
PantallaTabla *creaPantallaCatalogo(DmCatalogos &dm, const QString &clase, QWidget *owner)
{
    // Done before anything is created, so an unknown class costs no widget. The value is moved
    // into whichever constructor is used, and after that it must not be read.
    std::optional<ConfigPantallaTabla> config = configPantallaCatalogo(dm, clase);
    if (!config) {
        return nullptr;
    }
    // A starting value for the compiler's sake: a configuration was found, so the class is in the
    // table and the loop below sets the real kind.
    ClasePantalla tipo = ClasePantalla::Tabla;
    // The table is gone through a second time because configPantallaCatalogo returns the settings
    // without the kind. The loop does not stop at the match, which makes no difference while each
    // class appears once.
    for (const PantallaCatalogo &p : catalogosPantallas()) {
        if (clase == QLatin1String(p.clase)) {
            tipo = p.tipo;
        }
    }
    // Has to come before the switch. CatMatrizCurso, PrerequisitosCurso and the like are Tabla in
    // the table, so asking later would give them the plain screen without their chooser. The
    // configuration is passed by reference, and a null answer must leave it whole, since the code
    // below still moves it into another screen.
    if (PantallaTabla *capacitacion = creaPantallaCapacitacion(dm, clase, *config, owner)) {
        return capacitacion;
    }
    // There is no default case, so a compiler with the usual warnings can point out a kind added
    // to the enumeration and forgotten here.
    switch (tipo) {
    case ClasePantalla::Tabla:
        // Leaves the switch for the plain screen made at the end of the function; the other cases
        // return directly.
        break;
    case ClasePantalla::Puestos:
        return new PantallaPuestos(dm, std::move(*config), owner);
    case ClasePantalla::FestivosGenerales:
        // false asks for the general holidays and true, in the next case, for those of one shift.
        // The class and the data set are the same in both.
        return new PantallaFestivos(dm, std::move(*config), false, owner);
    case ClasePantalla::FestivosTurno:
        return new PantallaFestivos(dm, std::move(*config), true, owner);
    case ClasePantalla::ReglasPrestamo:
        return new PantallaReglasPrestamo(dm, std::move(*config), owner);
    case ClasePantalla::CosteoConceptos:
        return new PantallaCosteoConceptos(dm, std::move(*config), owner);
    case ClasePantalla::Periodos:
        return new PantallaPeriodos(dm, std::move(*config), owner);
    case ClasePantalla::ValFactores:
        // false asks for the factors and true, in the next case, for the subfactors, though their
        // rows name different data sets.
        return new PantallaValFactores(dm, std::move(*config), false, owner);
    case ClasePantalla::ValSubfactores:
        return new PantallaValFactores(dm, std::move(*config), true, owner);
    case ClasePantalla::Valuaciones:
        return new PantallaValuaciones(dm, std::move(*config), owner);
    }
    // The plain screen of the kit, for the classes whose row says all there is to say about them.
    return new PantallaTabla(std::move(*config), owner);
}

// The classes offered for registration, in the order of the table. Each name can be given back to
// creaPantallaCatalogo, since both work from the same rows.
QStringList clasesPantallasCatalogos()
{
    QStringList clases;
    for (const PantallaCatalogo &p : catalogosPantallas()) {
        // Leaves out the rows whose data is not served yet, so they are not offered although their
        // settings are kept.
        if (p.registrada) {
            clases.append(QString::fromLatin1(p.clase));
        }
    }
    return clases;
}

// Completes the generic edit dialog of a data set. No value is returned in two cases: the data set
// has no descriptor, or it has one but no entry in catalogosEdiciones, which is so for the
// catalogues whose dialog is a class of its own.
std::optional<ConfigEdicionTabla> configEdicionCatalogo(DmCatalogos &dm, const QString &dataSet)
{
    // The descriptor is required here, unlike in configPantallaCatalogo, because the table number
    // and the right of the dialog have no other source.
    const DescriptorCatalogo *d = descriptorCatalogo(dataSet.toStdString());
    if (d == nullptr) {
        return std::nullopt;
    }
    // Every entry is built for each request, including those that are not wanted. That keeps the
    // entries free to capture dm and to be changed in the loop without affecting a later call.
    for (ConfigEdicionTabla &config : catalogosEdiciones(dm)) {
        // Compared through string_view, so it is the text that counts and not the address of the
        // two strings.
        if (std::string_view(config.dataSet) == d->dataSet) {
            // Taken from the descriptor whatever the entry says, and the right below as well.
            // Writing either in catalogosEdiciones has no effect.
            config.tabla = d->numero;
            config.derecho = d->derecho;
            // An optional, so the test is whether the entry gives a value at all: cdsAulas keeps
            // its 151000, and the tools entry, which gives none, takes the descriptor's. An
            // explicit 0 would be kept, while in the screens' table 0 means not given.
            if (!config.ayuda.has_value()) {
                config.ayuda = d->ayuda;
            }
            // Names are resolved by the data module when the dialog asks, and dm is held by
            // reference, so the dialog must not outlive it.
            config.fuente = [&dm](const QString &nombre) -> VelaClientDataSet * {
                return dm.dataSet(nombre);
            };
            // Serves the fields of type Lookup: the cdsValFactores named in the subfactors' entry
            // reaches the data module through here. It is separate from fuente because it goes
            // through dm.lookup and not dm.dataSet.
            config.lookups = [&dm](const QString &nombre) { return dm.lookup(nombre); };
            // config refers to an element of the loop's vector, so the return makes a copy, which
            // stays good once the vector is gone.
            return config;
        }
    }
    // A known catalogue without a generic dialog. abreEdicionCatalogo asks here after its own
    // factories, so for it this means that there is nothing to open.
    return std::nullopt;
}

// Opens the edit dialog of a data set as a modal window, making it the first time and using the
// same one afterwards. It does nothing, and reports nothing, for a data set that no factory and no
// entry knows. It is what dm.abreEdicion calls once the edits are installed.
void abreEdicionCatalogo(DmCatalogos &dm, const QString &dataSet)
{
    // operator[] adds an empty entry for a name seen for the first time. forma is a reference to
    // that entry, so assigning to it below is what stores the dialog in the map.
    QPointer<QDialog> &forma = catalogosDialogos()[dataSet];
    // Null for a new entry and also for a dialog that was destroyed elsewhere, so such a dialog is
    // simply made again.
    if (forma.isNull()) {
        // The first branch that matches wins. Dialogs with a class of their own come first and the
        // generic EditaTabla last, so an entry in catalogosEdiciones is not used while a factory
        // above it answers for the same data set. Each factory is expected to return null for
        // names that are not its own; one that answered for too many would hide the branches after
        // it.
        if (dataSet == QLatin1String(kCatalogoTablasAmortizacion.dataSet)) {
            // No parent is passed here, so no parent widget will delete this dialog;
            // liberaEdicionCatalogos does it through the map.
            forma = new EditaTablaAmortizacion(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::SegGastosMed).dataSet)) {
            forma = new EditSeguroGastosMedicos(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::VigenciasSGM).dataSet)) {
            forma = new EditCatVigenciasSGM(dm);
        } else if (QDialog *turnos = creaEdicionTurnos(dm, dataSet)) {
            // The factory has already been called in the condition, and its result is reused here.
            // Calling it again would make a second dialog that nobody keeps.
            forma = turnos;
        } else if (QDialog *costeo = creaEdicionCosteo(dm, dataSet)) {
            forma = costeo;
        } else if (QDialog *regla = creaEdicionReglaPrestamo(dm, dataSet)) {
            forma = regla;
        } else if (QDialog *folios = creaEdicionFoliosEventos(dm, dataSet)) {
            forma = folios;
        } else if (QDialog *prestaciones = creaEdicionPrestaciones(dm, dataSet)) {
            forma = prestaciones;
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::Periodo).dataSet)) {
            forma = new EditCatPeriodos(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::Condiciones).dataSet)) {
            forma = new EditCatCondiciones(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::Conceptos).dataSet)) {
            forma = new EditCatConceptos(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::TiposPension).dataSet)) {
            forma = new EditCatTiposPension(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::RSocial).dataSet)) {
            forma = new EditaRazonSocial(dm);
        } else if (QDialog *puestos = creaDialogoPuestos(dm, dataSet)) {
            forma = puestos;
        } else if (QDialog *organizacion = creaEdicionOrganizacion(dm, dataSet)) {
            forma = organizacion;
        } else if (QDialog *cursos = creaDialogoCapacitacionCafeteria(dm, dataSet)) {
            forma = cursos;
        } else if (QDialog *capacitacion = creaDialogoCapacitacion(dm, dataSet)) {
            forma = capacitacion;
        } else if (QDialog *perfiles = creaDialogoPerfiles(dm, dataSet)) {
            forma = perfiles;
        } else if (QDialog *valuacion = creaDialogoValuacion(dm, dataSet)) {
            forma = valuacion;
        } else if (std::optional<ConfigEdicionTabla> config = configEdicionCatalogo(dm, dataSet)) {
            // The fallback for catalogues that need no more than a list of fields. The
            // configuration is moved into the dialog, which holds it from then on.
            forma = new EditaTabla(std::move(*config));
        } else {
            // Takes away the empty entry added by operator[] above, so that unknown names do not
            // pile up in the map. From here on forma refers to nothing, which is why the function
            // has to return at once and not reach the code below.
            catalogosDialogos().erase(dataSet);
            return;
        }
        // Drops the first three characters, the "cds" prefix: cdsAulas gives EditAulas. A data set
        // named without a prefix of three letters would lose part of its own name.
        forma->setObjectName(QStringLiteral("Edit") + dataSet.mid(3));
        // Done once for each dialog made, after it has its object name; opening the same dialog
        // again skips it.
        registraFormaDeAplicacion(forma.data());
    }
    // Runs for new and reused dialogs alike. The dialog is not deleted afterwards, so whatever a
    // dialog keeps between openings is still there the next time.
    ejecutaModal(*forma);
}

// The dialog already made for a data set, or nullptr if it was not opened yet or has been
// destroyed. It does not create one, and the caller does not become its owner.
QDialog *edicionCatalogo(const QString &dataSet)
{
    // find and not operator[], so that asking for a dialog leaves no empty entry behind.
    const auto it = catalogosDialogos().find(dataSet);
    return it == catalogosDialogos().end() ? nullptr : it->second.data();
}

// Puts the widgets of this module behind the hooks of the data module, which itself knows only
// functions and not dialogs. Until this has run, dm.abreEdicion does not lead to
// abreEdicionCatalogo. Several hooks keep dm by reference, so they must not be called once it is
// gone.
void instalaEdicionCatalogos(DmCatalogos &dm)
{
    // The way in for edits asked for by the data module: it gives the data set's name, and the
    // choice of dialog is made in abreEdicionCatalogo.
    dm.abreEdicion = [&dm](const QString &dataSet) { abreEdicionCatalogo(dm, dataSet); };
    // The search answers through its reference parameters: ok tells whether something was chosen,
    // and codigo and descripcion carry the choice back to the lookup. Nothing is captured, since
    // the data set to search comes as an argument.
    dm.cdsTiposSAT().onLookupSearch = [](VelaLookupDataSet &ds, bool &ok, const QString &filtro,
                                         QString &codigo, QString &descripcion) {
        ok = buscaTipoSATVersion(ds, filtro, codigo, descripcion);
    };
    // Stored in the concepts' own state and not in a data set's search hook like the two beside
    // it, so the code that searches concepts has to take it from there.
    ConceptosCatalogos::estado(dm).buscaConceptos = &buscaConceptosVersion;
    // The same arrangement as for the SAT types, with the search made for the levels of a
    // valuation scale.
    dm.cdsPuntosNivel().onLookupSearch = [](VelaLookupDataSet &ds, bool &ok, const QString &filtro,
                                            QString &codigo, QString &descripcion) {
        ok = buscaValNivel(ds, filtro, codigo, descripcion);
    };
    // Opening and loading documents are given as plain functions: they need nothing from this
    // call, so there is no lifetime to look after.
    dm.documentos.abre = &abreDocumento;
    dm.documentos.carga = &cargaDocumento;
    // The groups with hooks of their own install them themselves. A group added to this list may
    // also keep dialogs outside the map of this file, as the profiles do, and then needs its
    // counterpart in liberaEdicionCatalogos.
    instalaEdicionTurnos(dm);
    instalaEdicionCosteo(dm);
    instalaAutorizacionConceptosVersiones(dm);
    instalaEdicionPerfiles(dm);
    // The band's navigation offers "Nuevo..." now that the conditions have their dialog.
    dm.navegacion().abreFormaEdicionCondicion = [&dm] { abreFormaEdicionCondicion(dm); };
}

// Deletes the dialogs kept for reuse. Call it while the application object still exists, because
// Qt widgets cannot outlive it, and while the data module does too, because the dialogs were built
// on it. Opening an edit afterwards is possible and makes a new dialog.
void liberaEdicionCatalogos()
{
    // The entries are not erased inside the loop, so the iteration stays valid. A dialog that is
    // already gone has a null pointer here, and deleting null does nothing.
    for (auto &[nombre, forma] : catalogosDialogos()) {
        delete forma.data();
    }
    // After the loop the entries are left with null pointers; clearing drops the names as well, so
    // the map is as it was before the first opening.
    catalogosDialogos().clear();
    // The profiles keep their own things and free them themselves; this is the counterpart of
    // instalaEdicionPerfiles.
    liberaEdicionPerfiles();
}

} // namespace cardo
