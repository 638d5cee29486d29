/*
 * Holds the constant list of tables and hands it out in two ways: whole, as a span, or one row at
 * a time, found by the name of its data set. The name is what tells the rows apart; the number is
 * not, since 4 stands on three rows and 36 on two. Rows keep the order in which they are written,
 * which is not numeric: 8 is followed by 32 and then by 1. Both functions give access to the same
 * static array without copying it, so what they return stays valid while the program runs.
 */
#include "tablas/catalogo_tablas.h"

#include <cstring>
#include <iterator>

namespace cardo {

namespace {

// Number, data set, caption, lookup, key, description, order, active, confidential, cache, rights.
const TablaCatalogo kCatalogoTablas[] = {
    {6, "cdsHabitacion", "En Dónde Vive", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 167},
    {8, "cdsViveCon", "Con Quién Vive", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 168},
    {32, "cdsMonedas", "Monedas", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 195},
    {1, "cdsTipoCambio", "", false, "", "", "TC_FEC_INI", "", "", true, 267},
    {9, "cdsTransporte", "Transporte", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 170},
    {10, "cdsExtra1", "Extra1", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 183},
    {11, "cdsExtra2", "Extra2", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 184},
    {12, "cdsExtra3", "Extra3", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 185},
    {13, "cdsExtra4", "Extra4", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 186},
    {14, "cdsEstado", "Estados del País", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "TB_NIVEL0", true,
     171},
    {15, "cdsTipoCursos", "Tipo de Curso", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 191},
    {16, "cdsEstudios", "Grado de Estudios", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 169},
    {17, "cdsMovKardex", "Tipo de Kardex", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 188},
    {18, "cdsNivel1", "Nivel1", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     173},
    {19, "cdsNivel2", "Nivel2", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     174},
    {20, "cdsNivel3", "Nivel3", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     175},
    {21, "cdsNivel4", "Nivel4", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     176},
    {22, "cdsNivel5", "Nivel5", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     177},
    {23, "cdsNivel6", "Nivel6", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     178},
    {24, "cdsNivel7", "Nivel7", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     179},
    {25, "cdsNivel8", "Nivel8", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     180},
    {26, "cdsNivel9", "Nivel9", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "TB_NIVEL0", true,
     181},
    {27, "cdsIncidencias", "Incidencias", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 190},
    {28, "cdsMotivoBaja", "Motivo de Baja", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 189},
    {29, "cdsTAhorro", "Tipo de Ahorro", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO",
     "TB_NIVEL0", true, 193},
    {30, "cdsTPresta", "Tipo de Préstamo", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO",
     "TB_NIVEL0", true, 194},
    {31, "cdsMotAuto", "Motivos de Autorización", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true,
     266},
    {2, "cdsSalMin", "", false, "", "", "SM_FEC_INI", "", "", true, 197},
    {63, "cdsUma", "", false, "", "", "", "", "", true, 731},
    {3, "cdsLeyIMSS", "", false, "", "", "SS_INICIAL", "", "", true, 198},
    {4, "cdsNumericas", "ISPT y Númericas", true, "NU_CODIGO", "NU_DESCRIP", "NU_CODIGO", "", "", true, 199},
    {5, "cdsGradosRiesgo", "", false, "", "", "RI_CLASE", "", "", true, 200},
    {7, "cdsEstadoCivil", "Estado Civil", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 166},
    {4, "cdsArt80", "", false, "", "", "A80_LI", "", "", false, 199},
    {33, "cdsTallas", "Tallas", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 285},
    {34, "cdsMotTool", "Motivos de Devolución", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true,
     286},
    {35, "cdsClasifiCurso", "Clase de Cursos", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true,
     372},
    {36, "cdsPrioridAhorroPresta", "", false, "", "", "", "", "", false, 199},
    {36, "cdsTArt80", "", false, "", "", "TI_INICIO", "", "", false, 199},
    {4, "cdsEditNumericas", "", false, "", "", "", "", "", false, 199},
    {37, "cdsColonia", "Colonias", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "TB_NIVEL0", true, 422},
    {38, "cdsExtra5", "Extra5", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 426},
    {39, "cdsExtra6", "Extra6", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 427},
    {40, "cdsExtra7", "Extra7", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 428},
    {41, "cdsExtra8", "Extra8", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 429},
    {42, "cdsExtra9", "Extra9", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 430},
    {44, "cdsExtra11", "Extra11", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 432},
    {43, "cdsExtra10", "Extra10", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 431},
    {45, "cdsExtra12", "Extra12", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 433},
    {46, "cdsExtra13", "Extra13", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 434},
    {47, "cdsExtra14", "Extra14", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", true, 435},
    {49, "cdsNivel10", "Nivel10", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "", true, 0},
    {50, "cdsNivel11", "Nivel11", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "", true, 0},
    {51, "cdsNivel12", "Nivel12", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "", true, 0},
    {48, "cdsMotCheca", "Motivos Checadas Manuales", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "",
     false, 613},
    {52, "cdsOcupaNac", "Ocupaciones Nacionales", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", false,
     0},
    {53, "cdsAreaTemCur", "Areas Temáticas Cursos", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "",
     false, 617},
    {54, "cdsMunicipios", "Municipios", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "", false, 619},
    {55, "cdsMotivoTransfer", "Motivos de Transferencia", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "",
     "", false, 632},
    {57, "cdsTPerfiles", "Tipos de Grupos de Competencias", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "",
     "", false, 676},
    {56, "cdsTCompetencias", "Tipos de Competencias", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "", "",
     false, 675},
    {58, "cdsTNacComp", "Cátalogo Nacional de Competencias", true, "TN_CODIGO", "TN_TITULO", "TN_CODIGO", "",
     "", false, 699},
    {59, "cdsBancos", "Banco", true, "TB_CODIGO", "TB_ELEMENT", "TB_CODIGO", "TB_ACTIVO", "", false, 0},
    {60, "cdsTipoContratoSat", "Tipo de Contrato SAT", true, "TB_CODIGO", "TB_ELEMENT", "", "", "", false,
     728},
    {61, "cdsTipoJornadaSat", "Tipo de Jornada SAT", true, "TB_CODIGO", "TB_ELEMENT", "", "", "", false, 729},
    {62, "cdsRiesgosPuestoSat", "Riesgo de Puesto SAT", true, "TB_CODIGO", "TB_ELEMENT", "", "", "", false,
     730},
    {64, "cdsRegimenContrataTrabajador", "Régimen de Contratación del Trabajador", true, "TL_VALOR",
     "TL_DESCRIP", "TL_VALOR", "TL_ACTIVO", "", false, 0},
};

} // namespace

// The span is a pointer and a length over the array, cheap to pass by value, and its elements are
// const, so callers can read rows but not change them. A caller that looks for a number here must
// expect more than one hit: 4 matches cdsNumericas first, then cdsArt80 and cdsEditNumericas.
std::span<const TablaCatalogo> catalogoTablas()
{
    // The length comes from the array itself, so a row added to the list or taken out of it needs
    // no count to be updated. The braces build the span from the first row and the position just
    // past the last one.
    return {std::begin(kCatalogoTablas), std::end(kCatalogoTablas)};
}

// Walks the rows from the top and compares names, which is enough for a list this short and needs
// no index to be kept in step with it. The argument must be a valid zero-terminated string,
// because strcmp reads it without a null check. An empty string is allowed and finds nothing, as
// no row has an empty name.
const TablaCatalogo *tablaCatalogo(const char *dataSet)
{
    // The row is bound by reference on purpose. With a copy as the loop variable, the address
    // returned below would point to a local object that is gone once the function returns.
    for (const TablaCatalogo &t : kCatalogoTablas) {
        // Compares the characters, not the pointers, so a name built at run time matches as well
        // as a literal. The match is exact in case and length: "cdsNivel1" finds the row numbered
        // 18, while "cdsnivel1" and "cdsNivel" find none.
        if (std::strcmp(t.dataSet, dataSet) == 0) {
            // Names do not repeat in the list, so the first match is the right one. Asking for
            // "cdsArt80" gives its own row, a plain table kept out of the cache, even though the
            // earlier cdsNumericas row has the same number 4.
            return &t;
        }
    }
    // Reached only after the whole list was compared. An unknown name is a normal result and
    // raises no error, so callers have to test the pointer before using it.
    return nullptr;
}

} // namespace cardo
