#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace cardo {

// The two classes of the module's data sets: a code table that key-lookup controls and search
// dialogs use (VelaLookupDataSet), or a plain data set (VelaClientDataSet).
enum class TipoDataSet { Lookup, Plain };

// The rights entry of a data set that never grants a right (whatever the session holds).
inline constexpr int kDerechoNiega = -1;

// The rights entry of the establishments' dialog; their data set answers none of its own, and the
// server reads and writes them under this entry.
inline constexpr int kDerechoEstablecimientos = 620;

// One data set of the catalogs module, written once for the client and the stand-in server.
// numero: the catalogue number on the wire (GrabaCatalogo, CambiaOrden); 0 for a data set that is
//   never written through GrabaCatalogo; several data sets share a number where the server
//   writes the same table.
// tabla: the server's table, where the stand-in has one ("" otherwise).
// derecho: the access-rights entry that the data set's rights question asks (0: the data set has
//   no rights handler and answers as its class does; kDerechoNiega: always false).
// ayuda, clase, caption: the help topic, form registry class and caption of its screen ("" when
//   the screen is not part of this module).
// lookupName, campoLlave, campoDescripcion, campoActivo, campoConfidencialidad: what lookups show.
// cache: keeps a local cache file.
// validaCodigo: the post refuses an empty or blank key (campoLlave).
// enviaAlGrabar, enviaAlBorrar: each post, each deletion reaches the server at once through the
//   generic write.
// errorAlGrabar: a post refused by the local engine shows the "Error" box and is cancelled.
// reconciliaPropio: the data set's own code installs its reconcile handler (the general one is
//   installed for every other data set).
struct DescriptorCatalogo final
{
    // The rows use designated initializers, which C++ accepts only in declaration order, so moving
    // a field here breaks the rows that set it together with the fields it moved past. A field
    // that a row leaves out keeps the default given here.
    int numero = 0;
    // Each row sets its own distinct name, the key of the search by name. The text fields default
    // to an empty string and not to a null pointer: that search makes a string view from this
    // pointer, and a null one there is undefined behaviour.
    const char *dataSet = "";
    // Lookup does not promise lookup columns: cdsOrdFolios and cdsSesiones are of that class and
    // leave lookupName and campoLlave empty, so test those fields before using them.
    TipoDataSet tipo = TipoDataSet::Lookup;
    // Not a key: PERIODO appears in cdsPeriodo, cdsPeriodoOtro, cdsTemp and cdsPeriodoAd. A row
    // can also have a number and an empty table, as cdsCursos does with 2, so test the text itself
    // and not the number.
    const char *tabla = "";
    // A plain test for nonzero is not enough, because kDerechoNiega is -1 and would pass for a
    // real entry. One entry can govern several data sets: 522 covers cdsPerfilesPuesto,
    // cdsPerfiles and cdsDescPerfil, and changing it in one row leaves the other two as they were.
    int derecho = 0;
    // Set independently of clase: cdsReglaPrestamo has topic 100001 and no class, while
    // cdsTiposPension has a class and keeps 0 here.
    int ayuda = 0;
    // The rows fill clase and caption together or leave both empty, so a class implies a title;
    // keep the pair whole when a screen is added.
    const char *clase = "";
    const char *caption = "";
    // Some of these literals hold accented letters, so their bytes follow the compiler's execution
    // character set and have to be decoded with that same set. The text is not unique:
    // cdsValNiveles and cdsPuntosNivel both use "Escala de Subfactores".
    const char *lookupName = "";
    // Column names are written out in full because no common pattern would give them: TU_CODIGO,
    // CO_NUMERO, NP_FOLIO and GpoCostoCodigo are all keys. cdsVigenciasSGM has a lookup name and a
    // description column but no key, so an empty value occurs even on a titled lookup.
    const char *campoLlave = "";
    // Renaming a server column means changing each row that names it; CO_DESCRIP, for one, is
    // repeated in the concept rows.
    const char *campoDescripcion = "";
    // Empty on several lookups, cdsTools and cdsCondiciones among them, so test the text before
    // reading the column. The ending is not fixed either: cdsAulas uses AL_ACTIVA.
    const char *campoActivo = "";
    // Given per row and not per table: cdsPuestos names PU_NIVEL0, while cdsPuestosLookup has the
    // same PUESTO table and leaves this empty.
    const char *campoConfidencialidad = "";
    // Also chosen per data set: cdsNomParam keeps a cache and cdsNomParamLookUp does not, though
    // both carry table NOMPARAM and number 21. A search for 21 returns the first of them, so its
    // flag does not describe the second.
    bool cache = false;
    // Does not imply a named key column: cdsMatrizCurso and cdsCamposPerfil set it and leave
    // campoLlave empty.
    bool validaCodigo = false;
    // Independent of enviaAlBorrar, and the rows use all four combinations: cdsClasifi sends both,
    // cdsTPeriodos only the post, cdsTurnos only the deletion and cdsPuestos neither.
    bool enviaAlGrabar = false;
    // The generic write carries the catalogue number, so a row that sets this flag or
    // enviaAlGrabar needs a numero above 0; the rows that set either one keep to this.
    bool enviaAlBorrar = false;
    // Concerns the local post and not the sending, so it also makes sense on a row that sends
    // nothing by itself: cdsConceptos has it with both envia flags false.
    bool errorAlGrabar = false;
    // The general handler and an own one are alternatives, so this flag has to change together
    // with the code that installs the handler. Both classes use it, as in cdsInvitadores and
    // cdsValuaciones.
    bool reconciliaPropio = false;
};

// The data sets of the module, in the order of kDescriptoresCatalogos (cdsX is Cds::X).
enum class Cds : int {
    // Value 0: no enumerator has an explicit value, so each one is the position of its row. Insert
    // a new data set at the same place here and in the table. At different places it still
    // compiles, and the enumerators in between then answer with a neighbour's row.
    Puestos,
    Turnos,
    Cursos,
    NomParam,
    Clasifi,
    Conceptos,
    Condiciones,
    Contratos,
    Eventos,
    // Casting an enumerator gives a position and not a wire number: this one is 9, while its row's
    // numero is 3. Code that fills iCatalogo has to take the number from the row.
    Calendario,
    FestTurno,
    Folios,
    Horarios,
    Invitadores,
    Reglas,
    OtrasPer,
    Maestros,
    // First of the two rows with number 14; cdsMatrizCertificPuesto is the other. Neither names a
    // table, so a search for 14 ends at this row with an empty tabla.
    MatrizCurso,
    OrdFolios,
    EntNivel,
    RPatron,
    // Has to stay ahead of Prestaci. Both carry number 18 and the search by number returns the
    // first; with the two swapped, 18 would lead to a row without a table instead of SSOCIAL.
    SSocial,
    Prestaci,
    PRiesgo,
    Periodo,
    // A second data set over CONCEPTO with numero 0, so the search by number cannot return it;
    // reach it by enumerator or by name.
    ConceptosLookUp,
    NomParamLookUp,
    Tools,
    PercepFijas,
    // The one row that uses kDerechoNiega.
    Areas,
    PuestosLookup,
    PtoTools,
    Sesiones,
    HisCursos,
    AccReglas,
    Aulas,
    PrerequisitosCurso,
    Certificaciones,
    TiposPoliza,
    TPeriodos,
    CamposPerfil,
    SeccionesPerfil,
    PerfilesPuesto,
    Perfiles,
    DescPerfil,
    ProvCap,
    ValPlantilla,
    ValFactores,
    Subfactores,
    ValNiveles,
    Valuaciones,
    ValPuntos,
    PuntosNivel,
    // Shares table, key and description column with cdsPeriodo but has neither number nor rights
    // entry, so the two rows cannot replace each other when saving or asking for rights.
    PeriodoOtro,
    Temp,
    RSocial,
    MatrizCertificPuesto,
    CerNivel,
    ReglaPrestamo,
    PrestaXRegla,
    HistRev,
    PeriodoAd,
    // Its row leaves derecho at 0 and tabla empty. The entry that applies is
    // kDerechoEstablecimientos, 620, so reading the right from the row would give the value meant
    // for a data set without a rights handler.
    Establecimientos,
    // Number 56 belongs to three rows, at positions 63, 72 and 75. This one has to stay the first,
    // because it is the one that names a table, TPENSION.
    TiposPension,
    SegGastosMed,
    VigenciasSGM,
    CosteoGrupos,
    CosteoCriterios,
    CosteoCriteriosPorConcepto,
    ConceptosDisponibles,
    TablasAmortizacion,
    CostosAmortizacion,
    // Searching for its own number, 56, does not lead back here but to cdsTiposPension, and the
    // same holds for CatPerfiles. Keep the enumerator or the row, not the number, when one of
    // these two is meant.
    Competencias,
    CompRevisiones,
    CompCursos,
    CatPerfiles,
    RevPerfiles,
    MatPerfilComps,
    CompNiveles,
    GpoCompPuesto,
    // One of the rows after Conceptos that repeat number 5. None of them names a table; because
    // they come later, a search for 5 still ends at the row with CONCEPTO.
    ConceptosSeguridad,
    ConceptosSeguridadLookUp,
    TiposSAT,
    // Has the number and lookup columns of cdsConceptos, but derecho is 0 and errorAlGrabar is
    // false, so it takes over neither the rights entry nor the error box of that row.
    ConceptosPrioridades,
    RSCedulasImportadas,
    ConceptosVersion,
    ListadoConceptosVersion,
    ConceptoDetalle,
    IdentidadesLookUp,
    ConceptoSeguridadDetalle,
    // Not a data set but the number of them, 90, and therefore it has to stay last. The assertion
    // below the table compares it with the number of rows, which catches a row added on one side
    // only but not two rows in the wrong order.
    Cuantos
};

// Every data set of the catalogs module, in the order the data module declares them.
// clang-format off
inline constexpr DescriptorCatalogo kDescriptoresCatalogos[] = {
    {.numero = 0, .dataSet = "cdsPuestos", .tipo = TipoDataSet::Lookup, .tabla = "PUESTO", .derecho = 136, .lookupName = "Catálogo de Puestos", .campoLlave = "PU_CODIGO", .campoDescripcion = "PU_DESCRIP", .campoActivo = "PU_ACTIVO", .campoConfidencialidad = "PU_NIVEL0", .cache = true, .validaCodigo = true},
    {.numero = 1, .dataSet = "cdsTurnos", .tipo = TipoDataSet::Lookup, .tabla = "TURNO", .derecho = 139, .lookupName = "Catálogo de Turnos", .campoLlave = "TU_CODIGO", .campoDescripcion = "TU_DESCRIP", .campoActivo = "TU_ACTIVO", .campoConfidencialidad = "TU_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlBorrar = true},
    {.numero = 2, .dataSet = "cdsCursos", .tipo = TipoDataSet::Lookup, .derecho = 154, .lookupName = "Catálogo de Cursos", .campoLlave = "CU_CODIGO", .campoDescripcion = "CU_DESCRIP", .campoActivo = "CU_ACTIVO", .validaCodigo = true},
    {.numero = 21, .dataSet = "cdsNomParam", .tipo = TipoDataSet::Lookup, .tabla = "NOMPARAM", .derecho = 97, .lookupName = "Parámetros de Nómina", .campoLlave = "NP_FOLIO", .campoDescripcion = "NP_NOMBRE", .campoActivo = "NP_ACTIVO", .cache = true},
    {.numero = 4, .dataSet = "cdsClasifi", .tipo = TipoDataSet::Lookup, .tabla = "CLASIFI", .derecho = 137, .lookupName = "Catálogo de Clasificaciones", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .campoActivo = "TB_ACTIVO", .campoConfidencialidad = "TB_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true, .errorAlGrabar = true},
    {.numero = 5, .dataSet = "cdsConceptos", .tipo = TipoDataSet::Lookup, .tabla = "CONCEPTO", .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO", .cache = true, .errorAlGrabar = true},
    {.numero = 6, .dataSet = "cdsCondiciones", .tipo = TipoDataSet::Lookup, .tabla = "QUERYS", .derecho = 151, .lookupName = "Catálogo de Condiciones", .campoLlave = "QU_CODIGO", .campoDescripcion = "QU_DESCRIP", .cache = true, .validaCodigo = true},
    {.numero = 7, .dataSet = "cdsContratos", .tipo = TipoDataSet::Lookup, .tabla = "CONTRATO", .derecho = 142, .lookupName = "Tipos de Contrato", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .campoActivo = "TB_ACTIVO", .campoConfidencialidad = "TB_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true, .errorAlGrabar = true},
    {.numero = 8, .dataSet = "cdsEventos", .tipo = TipoDataSet::Lookup, .tabla = "EVENTO", .derecho = 152, .lookupName = "Catálogo de Eventos", .campoLlave = "EV_CODIGO", .campoDescripcion = "EV_DESCRIP", .campoActivo = "EV_ACTIVO", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 3, .dataSet = "cdsCalendario", .tipo = TipoDataSet::Plain, .tabla = "CALCURSO", .derecho = 158, .enviaAlBorrar = true},
    {.numero = 9, .dataSet = "cdsFestTurno", .tipo = TipoDataSet::Lookup, .tabla = "FESTIVO", .derecho = 150, .lookupName = "Catálogo de Festivos por Turno", .campoLlave = "TU_CODIGO", .campoDescripcion = "FE_DESCRIP"},
    {.numero = 10, .dataSet = "cdsFolios", .tipo = TipoDataSet::Lookup, .tabla = "FOLIO_REC", .derecho = 146, .lookupName = "Catálogo de Folios", .campoLlave = "FL_CODIGO", .campoDescripcion = "FL_DESCRIP", .cache = true, .errorAlGrabar = true},
    {.numero = 11, .dataSet = "cdsHorarios", .tipo = TipoDataSet::Lookup, .tabla = "HORARIO", .derecho = 140, .lookupName = "Catálogo de Horarios", .campoLlave = "HO_CODIGO", .campoDescripcion = "HO_DESCRIP", .campoActivo = "HO_ACTIVO", .campoConfidencialidad = "HO_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 12, .dataSet = "cdsInvitadores", .tipo = TipoDataSet::Lookup, .tabla = "INVITA", .derecho = 246, .lookupName = "Catálogo de Invitadores", .campoLlave = "IV_CODIGO", .campoDescripcion = "IV_NOMBRE", .campoActivo = "IV_ACTIVO", .cache = true, .validaCodigo = true, .enviaAlBorrar = true, .reconciliaPropio = true},
    {.numero = 19, .dataSet = "cdsReglas", .tipo = TipoDataSet::Lookup, .tabla = "CAFREGLA", .derecho = 245, .lookupName = "Catálogo de Reglas", .campoLlave = "CL_CODIGO", .campoDescripcion = "CL_LETRERO", .campoActivo = "CL_ACTIVO", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 16, .dataSet = "cdsOtrasPer", .tipo = TipoDataSet::Lookup, .tabla = "OTRASPER", .derecho = 138, .lookupName = "Catálogo de Percepciones Fijas", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 13, .dataSet = "cdsMaestros", .tipo = TipoDataSet::Lookup, .tabla = "MAESTRO", .derecho = 155, .lookupName = "Catálogo de Maestros", .campoLlave = "MA_CODIGO", .campoDescripcion = "MA_NOMBRE", .campoActivo = "MA_ACTIVO", .cache = true, .validaCodigo = true, .enviaAlBorrar = true},
    {.numero = 14, .dataSet = "cdsMatrizCurso", .tipo = TipoDataSet::Plain, .validaCodigo = true, .errorAlGrabar = true},
    {.numero = 0, .dataSet = "cdsOrdFolios", .tipo = TipoDataSet::Lookup, .tabla = "ORD_FOLIO", .derecho = 146},
    {.numero = 0, .dataSet = "cdsEntNivel", .tipo = TipoDataSet::Plain},
    {.numero = 20, .dataSet = "cdsRPatron", .tipo = TipoDataSet::Lookup, .tabla = "RPATRON", .derecho = 148, .lookupName = "Catálogo de Registros Patronales", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .campoActivo = "TB_ACTIVO", .campoConfidencialidad = "TB_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true, .errorAlGrabar = true},
    {.numero = 18, .dataSet = "cdsSSocial", .tipo = TipoDataSet::Lookup, .tabla = "SSOCIAL", .derecho = 141, .clase = "CatPrestaciones", .caption = "Prestaciones", .lookupName = "Catálogo de Prestaciones", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .campoActivo = "TB_ACTIVO", .campoConfidencialidad = "TB_NIVEL0", .cache = true, .validaCodigo = true, .enviaAlBorrar = true, .errorAlGrabar = true},
    {.numero = 18, .dataSet = "cdsPrestaci", .tipo = TipoDataSet::Lookup, .derecho = 141, .validaCodigo = true, .errorAlGrabar = true},
    {.numero = 0, .dataSet = "cdsPRiesgo", .tipo = TipoDataSet::Lookup, .tabla = "PRIESGO"},
    {.numero = 17, .dataSet = "cdsPeriodo", .tipo = TipoDataSet::Lookup, .tabla = "PERIODO", .derecho = 145, .lookupName = "Periodos de Nómina", .campoLlave = "PE_NUMERO", .campoDescripcion = "PE_FEC_INI"},
    {.numero = 0, .dataSet = "cdsConceptosLookUp", .tipo = TipoDataSet::Lookup, .tabla = "CONCEPTO", .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO"},
    {.numero = 21, .dataSet = "cdsNomParamLookUp", .tipo = TipoDataSet::Lookup, .tabla = "NOMPARAM", .derecho = 97, .lookupName = "Parámetros de Nómina", .campoLlave = "NP_FOLIO", .campoDescripcion = "NP_NOMBRE", .campoActivo = "NP_ACTIVO"},
    {.numero = 23, .dataSet = "cdsTools", .tipo = TipoDataSet::Lookup, .tabla = "TOOL", .derecho = 284, .ayuda = 60663, .clase = "CatTools", .caption = "Herramientas", .lookupName = "Catálogo de Herramientas", .campoLlave = "TO_CODIGO", .campoDescripcion = "TO_DESCRIP", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 24, .dataSet = "cdsPercepFijas", .tipo = TipoDataSet::Plain},
    {.numero = 0, .dataSet = "cdsAreas", .tipo = TipoDataSet::Lookup, .derecho = kDerechoNiega, .lookupName = "Catálogo de Areas", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .cache = true},
    {.numero = 0, .dataSet = "cdsPuestosLookup", .tipo = TipoDataSet::Lookup, .tabla = "PUESTO", .lookupName = "Catálogo de Puestos", .campoLlave = "PU_CODIGO", .campoDescripcion = "PU_DESCRIP", .campoActivo = "PU_ACTIVO", .cache = true},
    {.numero = 0, .dataSet = "cdsPtoTools", .tipo = TipoDataSet::Plain},
    {.numero = 26, .dataSet = "cdsSesiones", .tipo = TipoDataSet::Lookup, .derecho = 395},
    {.numero = 0, .dataSet = "cdsHisCursos", .tipo = TipoDataSet::Plain, .errorAlGrabar = true, .reconciliaPropio = true},
    {.numero = 28, .dataSet = "cdsAccReglas", .tipo = TipoDataSet::Lookup, .tabla = "ACCREGLA", .derecho = 406, .lookupName = "Catálogo de Reglas de Acceso", .campoLlave = "AE_CODIGO", .campoDescripcion = "AE_LETRERO", .campoActivo = "AE_ACTIVO", .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 29, .dataSet = "cdsAulas", .tipo = TipoDataSet::Lookup, .tabla = "AULA", .derecho = 473, .lookupName = "Aulas", .campoLlave = "AL_CODIGO", .campoDescripcion = "AL_NOMBRE", .campoActivo = "AL_ACTIVA", .cache = true, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true, .errorAlGrabar = true},
    {.numero = 30, .dataSet = "cdsPrerequisitosCurso", .tipo = TipoDataSet::Plain, .tabla = "CUR_PRE", .derecho = 474, .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 31, .dataSet = "cdsCertificaciones", .tipo = TipoDataSet::Lookup, .tabla = "CERTIFIC", .derecho = 504, .lookupName = "Certificaciones", .campoLlave = "CI_CODIGO", .campoDescripcion = "CI_NOMBRE", .campoActivo = "CI_ACTIVO", .cache = true, .validaCodigo = true},
    {.numero = 32, .dataSet = "cdsTiposPoliza", .tipo = TipoDataSet::Lookup, .tabla = "POL_TIPO", .derecho = 507, .lookupName = "Tipos de Póliza", .campoLlave = "PT_CODIGO", .campoDescripcion = "PT_NOMBRE", .validaCodigo = true},
    {.numero = 33, .dataSet = "cdsTPeriodos", .tipo = TipoDataSet::Lookup, .tabla = "TPERIODO", .derecho = 510, .lookupName = "Tipos de periodo", .campoLlave = "TP_TIPO", .campoDescripcion = "TP_DESCRIP", .validaCodigo = true, .enviaAlGrabar = true, .errorAlGrabar = true, .reconciliaPropio = true},
    {.numero = 36, .dataSet = "cdsCamposPerfil", .tipo = TipoDataSet::Plain, .tabla = "DESC_FLD", .derecho = 513, .validaCodigo = true},
    {.numero = 35, .dataSet = "cdsSeccionesPerfil", .tipo = TipoDataSet::Lookup, .tabla = "DESC_TIPO", .derecho = 512, .lookupName = "Secciones de Perfil", .campoLlave = "DT_CODIGO", .campoDescripcion = "DT_NOMBRE", .validaCodigo = true},
    {.numero = 34, .dataSet = "cdsPerfilesPuesto", .tipo = TipoDataSet::Lookup, .derecho = 522, .lookupName = "Catalogo de Perfiles ", .campoLlave = "PU_CODIGO", .campoDescripcion = "PU_DESCRIP"},
    {.numero = 37, .dataSet = "cdsPerfiles", .tipo = TipoDataSet::Plain, .tabla = "PERFIL", .derecho = 522},
    {.numero = 38, .dataSet = "cdsDescPerfil", .tipo = TipoDataSet::Plain, .tabla = "DESC_PTO", .derecho = 522},
    {.numero = 39, .dataSet = "cdsProvCap", .tipo = TipoDataSet::Lookup, .tabla = "PROV_CAP", .derecho = 529, .lookupName = "Proveedores de Capacitación", .campoLlave = "PC_CODIGO", .campoDescripcion = "PC_NOMBRE", .campoActivo = "PC_ACTIVO", .validaCodigo = true, .enviaAlGrabar = true, .enviaAlBorrar = true},
    {.numero = 41, .dataSet = "cdsValPlantilla", .tipo = TipoDataSet::Lookup, .tabla = "VALPLANT", .derecho = 531, .ayuda = 338000, .clase = "CatValPlantillas", .caption = "Plantillas de Valuación", .lookupName = "Catálogo de Plantillas de Valuación", .campoLlave = "VL_CODIGO", .campoDescripcion = "VL_NOMBRE"},
    {.numero = 43, .dataSet = "cdsValFactores", .tipo = TipoDataSet::Lookup, .tabla = "VALFACTOR", .derecho = 532, .ayuda = 339000, .clase = "CatValFactores", .caption = "Factores de Valuación", .lookupName = "Catálogo de Factores de Valuación", .campoLlave = "VF_ORDEN", .campoDescripcion = "VF_NOMBRE"},
    {.numero = 45, .dataSet = "cdsSubfactores", .tipo = TipoDataSet::Lookup, .tabla = "VALSUBFAC", .derecho = 533, .ayuda = 340000, .clase = "CatValSubfactores", .caption = "Subfactores de Valuación", .lookupName = "Catálogo de Subfactores de Valuación", .campoLlave = "VS_ORDEN", .campoDescripcion = "VS_NOMBRE"},
    {.numero = 46, .dataSet = "cdsValNiveles", .tipo = TipoDataSet::Lookup, .tabla = "VALNIVEL", .derecho = 533, .lookupName = "Escala de Subfactores", .campoLlave = "VN_ORDEN", .campoDescripcion = "VN_NOMBRE"},
    {.numero = 47, .dataSet = "cdsValuaciones", .tipo = TipoDataSet::Plain, .derecho = 534, .ayuda = 341000, .clase = "CatValuaciones", .caption = "Valuaciones de Puesto", .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsValPuntos", .tipo = TipoDataSet::Plain},
    {.numero = 0, .dataSet = "cdsPuntosNivel", .tipo = TipoDataSet::Lookup, .lookupName = "Escala de Subfactores", .campoLlave = "VN_ORDEN", .campoDescripcion = "VN_NOMBRE"},
    {.numero = 0, .dataSet = "cdsPeriodoOtro", .tipo = TipoDataSet::Lookup, .tabla = "PERIODO", .lookupName = "Periodos de Nómina", .campoLlave = "PE_NUMERO", .campoDescripcion = "PE_FEC_INI"},
    {.numero = 0, .dataSet = "cdsTemp", .tipo = TipoDataSet::Plain, .tabla = "PERIODO"},
    {.numero = 49, .dataSet = "cdsRSocial", .tipo = TipoDataSet::Lookup, .tabla = "RSOCIAL", .derecho = 566, .lookupName = "Catálogo de razones sociales", .campoLlave = "RS_CODIGO", .campoDescripcion = "RS_NOMBRE", .validaCodigo = true, .enviaAlBorrar = true},
    {.numero = 14, .dataSet = "cdsMatrizCertificPuesto", .tipo = TipoDataSet::Plain, .validaCodigo = true, .errorAlGrabar = true},
    {.numero = 0, .dataSet = "cdsCerNivel", .tipo = TipoDataSet::Plain},
    {.numero = 52, .dataSet = "cdsReglaPrestamo", .tipo = TipoDataSet::Lookup, .tabla = "REGLAPREST", .derecho = 604, .ayuda = 100001, .lookupName = "Reglas de Préstamos", .campoLlave = "RP_CODIGO", .campoDescripcion = "RP_LETRERO", .campoActivo = "RP_ACTIVO", .validaCodigo = true},
    {.numero = 53, .dataSet = "cdsPrestaXRegla", .tipo = TipoDataSet::Plain, .tabla = "PRESTAXREG", .derecho = 604},
    {.numero = 0, .dataSet = "cdsHistRev", .tipo = TipoDataSet::Lookup, .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsPeriodoAd", .tipo = TipoDataSet::Lookup, .tabla = "PERIODO", .reconciliaPropio = true},
    {.numero = 55, .dataSet = "cdsEstablecimientos", .tipo = TipoDataSet::Lookup, .lookupName = "Establecimientos", .campoLlave = "ES_CODIGO", .campoDescripcion = "ES_ELEMENT", .campoActivo = "ES_ACTIVO", .validaCodigo = true},
    {.numero = 56, .dataSet = "cdsTiposPension", .tipo = TipoDataSet::Lookup, .tabla = "TPENSION", .derecho = 653, .clase = "CatTiposPension", .caption = "Tipos de Pensión", .lookupName = "Tipos de Pensión", .campoLlave = "TP_CODIGO", .campoDescripcion = "TP_NOMBRE", .validaCodigo = true, .enviaAlBorrar = true},
    {.numero = 57, .dataSet = "cdsSegGastosMed", .tipo = TipoDataSet::Lookup, .tabla = "POLIZA_MED", .derecho = 659, .ayuda = 10020207, .clase = "CatSegurosGastosMedicos", .caption = "Seguros de Gastos Médicos", .lookupName = "Pólizas de SGM", .campoLlave = "PM_CODIGO", .campoDescripcion = "PM_DESCRIP", .validaCodigo = true, .reconciliaPropio = true},
    {.numero = 58, .dataSet = "cdsVigenciasSGM", .tipo = TipoDataSet::Lookup, .lookupName = "Vigencias SGM", .campoDescripcion = "PV_REFEREN"},
    {.numero = 60, .dataSet = "cdsCosteoGrupos", .tipo = TipoDataSet::Lookup, .tabla = "COSTEO_GRUPO", .derecho = 648, .ayuda = 10020201, .lookupName = "Grupos de Costeo", .campoLlave = "GpoCostoCodigo", .campoDescripcion = "GpoCostoNombre", .campoActivo = "GpoCostoActivo", .reconciliaPropio = true},
    {.numero = 61, .dataSet = "cdsCosteoCriterios", .tipo = TipoDataSet::Lookup, .tabla = "COSTEO_CRITERIO", .derecho = 649, .ayuda = 10020203, .lookupName = "Criterios de Costeo", .campoLlave = "CritCostoID", .campoDescripcion = "CritCostoNombre", .campoActivo = "CritCostoActivo", .validaCodigo = true},
    {.numero = 62, .dataSet = "cdsCosteoCriteriosPorConcepto", .tipo = TipoDataSet::Plain, .tabla = "COSTEO_CONCEPTO", .derecho = 650, .ayuda = 10020205, .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsConceptosDisponibles", .tipo = TipoDataSet::Lookup, .lookupName = "Conceptos Disponibles", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO"},
    {.numero = 63, .dataSet = "cdsTablasAmortizacion", .tipo = TipoDataSet::Lookup, .tabla = "TABLA_AMORT", .derecho = 664, .ayuda = 484000, .clase = "CatTablasAmortizacion", .caption = "Tablas de Cotización SGM", .lookupName = "Tablas de Cotización SGM", .campoLlave = "AT_CODIGO", .campoDescripcion = "AT_DESCRIP", .campoActivo = "AT_ACTIVO", .validaCodigo = true},
    {.numero = 64, .dataSet = "cdsCostosAmortizacion", .tipo = TipoDataSet::Lookup, .tabla = "COSTO_AMORT", .derecho = 664},
    {.numero = 56, .dataSet = "cdsCompetencias", .tipo = TipoDataSet::Lookup, .derecho = 678, .lookupName = "Competencias", .campoLlave = "CC_CODIGO", .campoDescripcion = "CC_ELEMENT", .campoActivo = "CC_ACTIVO", .validaCodigo = true, .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsCompRevisiones", .tipo = TipoDataSet::Plain},
    {.numero = 0, .dataSet = "cdsCompCursos", .tipo = TipoDataSet::Plain},
    {.numero = 56, .dataSet = "cdsCatPerfiles", .tipo = TipoDataSet::Lookup, .derecho = 677, .lookupName = "Grupos de Competencias", .campoLlave = "CP_CODIGO", .campoDescripcion = "CP_ELEMENT", .campoActivo = "CP_ACTIVO", .validaCodigo = true, .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsRevPerfiles", .tipo = TipoDataSet::Plain},
    {.numero = 69, .dataSet = "cdsMatPerfilComps", .tipo = TipoDataSet::Plain, .derecho = 682, .reconciliaPropio = true},
    {.numero = 0, .dataSet = "cdsCompNiveles", .tipo = TipoDataSet::Lookup, .lookupName = "Niveles", .campoLlave = "NC_NIVEL", .campoDescripcion = "NC_DESCRIP"},
    {.numero = 72, .dataSet = "cdsGpoCompPuesto", .tipo = TipoDataSet::Plain, .tabla = "PTO_GPOCOMP", .derecho = 136},
    {.numero = 5, .dataSet = "cdsConceptosSeguridad", .tipo = TipoDataSet::Lookup, .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO", .cache = true, .errorAlGrabar = true},
    {.numero = 0, .dataSet = "cdsConceptosSeguridadLookUp", .tipo = TipoDataSet::Lookup, .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO"},
    {.numero = 73, .dataSet = "cdsTiposSAT", .tipo = TipoDataSet::Lookup, .tabla = "TIPO_SAT", .derecho = 732, .ayuda = 70079, .clase = "CatTipoSAT", .caption = "Tipos de Conceptos", .lookupName = "Tipo de Concepto SAT", .campoLlave = "TB_CODIGO", .campoDescripcion = "TB_ELEMENT", .campoActivo = "TB_ACTIVO"},
    {.numero = 5, .dataSet = "cdsConceptosPrioridades", .tipo = TipoDataSet::Lookup, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO", .cache = true},
    {.numero = 0, .dataSet = "cdsRSCedulasImportadas", .tipo = TipoDataSet::Plain},
    {.numero = 0, .dataSet = "cdsConceptosVersion", .tipo = TipoDataSet::Plain},
    {.numero = 0, .dataSet = "cdsListadoConceptosVersion", .tipo = TipoDataSet::Plain},
    {.numero = 5, .dataSet = "cdsConceptoDetalle", .tipo = TipoDataSet::Lookup, .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO", .cache = true, .errorAlGrabar = true},
    {.numero = 76, .dataSet = "cdsIdentidadesLookUp", .tipo = TipoDataSet::Lookup, .derecho = 144, .lookupName = "Identidad de Conceptos", .campoLlave = "ID_NUMERO", .campoDescripcion = "ID_DESCRIP", .cache = true},
    {.numero = 5, .dataSet = "cdsConceptoSeguridadDetalle", .tipo = TipoDataSet::Lookup, .derecho = 144, .lookupName = "Catálogo de Conceptos", .campoLlave = "CO_NUMERO", .campoDescripcion = "CO_DESCRIP", .campoActivo = "CO_ACTIVO", .cache = true, .errorAlGrabar = true},
};
// clang-format on

static_assert(std::size(kDescriptoresCatalogos) == std::size_t(Cds::Cuantos));

// Direct indexing, with no search and no null result. The argument must be a real data set:
// Cds::Cuantos is one past the end, which a constant expression rejects and which is undefined
// behaviour at run time.
constexpr const DescriptorCatalogo &descriptorCatalogo(Cds cds)
{
    // A scoped enumeration does not convert to an index by itself, hence the cast: Cds::Tools
    // becomes 27 and picks the row with number 23.
    return kDescriptoresCatalogos[int(cds)];
}

// Keeps the order of Cds, so an index in the view can be turned back into its enumerator: index 5
// is Cds::Conceptos.
constexpr std::span<const DescriptorCatalogo> descriptoresCatalogos()
{
    // The array has static storage and becomes a view without copying a row, so the result may be
    // kept as long as the program runs.
    return kDescriptoresCatalogos;
}

// The catalogue of a data set name; nullptr when there is none.
constexpr const DescriptorCatalogo *descriptorCatalogo(std::string_view dataSet)
{
    // Taken by reference because the address of the element is returned; a copy as the loop
    // variable would end with the iteration and leave the caller a dangling pointer.
    for (const DescriptorCatalogo &c : kDescriptoresCatalogos) {
        // Compares the whole text including case: "cdsTools" is found, "Tools" and "cdstools" are
        // not. An empty name matches nothing, because every row has a name.
        if (dataSet == c.dataSet) {
            return &c;
        }
    }
    // Unlike the overload that takes a Cds, this one can fail, so callers have to test the pointer
    // before reading a field.
    return nullptr;
}

// The first data set written under a catalogue number (the one whose table the server writes);
// nullptr for 0 or an unknown number.
constexpr const DescriptorCatalogo *descriptorCatalogo(int numero)
{
    // Rows without a number hold 0, so without this test a search for 0 would match the first of
    // them, cdsPuestos, and offer it as the target of a write. No row has a negative number, so
    // those leave here too.
    if (numero <= 0) {
        return nullptr;
    }
    // The order of the rows decides between equal numbers. For 5 the walk passes positions 0 to 4,
    // with numbers 0, 1, 2, 21 and 4, and stops at cdsConceptos; the later rows with 5 are not
    // reached.
    for (const DescriptorCatalogo &c : kDescriptoresCatalogos) {
        // The numbers do not rise down the table (21 stands before 4), so the walk cannot stop
        // early at a larger number, nor could a binary search replace it.
        if (c.numero == numero) {
            return &c;
        }
    }
    // The numbers have gaps: 15, 22 and 25 belong to no row and end here, so a number read from a
    // request needs a null test.
    return nullptr;
}

// The data sets that screens and other modules name most.
inline constexpr const DescriptorCatalogo &kCatalogoConceptos = descriptorCatalogo(Cds::Conceptos);
// Refers to the row itself and is not a copy, so its address can be compared with the result of a
// search; the assertion at the end of the file relies on that.
inline constexpr const DescriptorCatalogo &kCatalogoTools = descriptorCatalogo(Cds::Tools);
inline constexpr const DescriptorCatalogo &kCatalogoTiposSAT = descriptorCatalogo(Cds::TiposSAT);
// Number 63, with a screen of its own. The costs in the next constant are a separate data set with
// number 64, yet both use rights entry 664.
inline constexpr const DescriptorCatalogo &kCatalogoTablasAmortizacion =
    descriptorCatalogo(Cds::TablasAmortizacion);
// This row's class is Lookup, but it fills only number, table and rights entry, so no title or key
// column can be taken from it.
inline constexpr const DescriptorCatalogo &kCatalogoCostosAmortizacion =
    descriptorCatalogo(Cds::CostosAmortizacion);

// The inviters' own bits of their right: the biometric identity (assigning and clearing it), the
// enrolment of fingerprints and their deletion.
inline constexpr int kBitInvitadorBiometrico = 2048;
// The three constants are single bits, 1 shifted by 11, 12 and 13, so they combine with | and are
// tested with &. A value of 12288 is 4096 + 8192: enrolment and deletion without the biometric
// bit.
inline constexpr int kBitInvitadorEnrolar = 4096;
// Enrolment does not include deletion, since 4096 & 8192 is 0; test this bit separately. The
// inviters' row carries rights entry 246.
inline constexpr int kBitInvitadorBorrarHuellas = 8192;

// Ties two ways of finding a row together while compiling: position 27 must hold number 23, and
// the search for 23 must return the very same object. Moving a row across this one, or giving an
// earlier row number 23, stops the build.
static_assert(descriptorCatalogo(Cds::Tools).numero == 23 && descriptorCatalogo(23) == &kCatalogoTools);

} // namespace cardo
