/*
 * Resolves a screen number to its rights index, its identifier and its class name through one
 * constant table in which the row position is the number. Two of the lookups index the table
 * directly after the same range check, and the third walks it the other way, from identifier to
 * number. The table holds only literals and is never written, so the functions share no changing
 * state and can be called in any order. An unknown number or identifier gives a default result
 * instead of an error, so a caller that cares has to test what it gets back.
 */
#include "shell/forma_consulta.h"

namespace cardo {

namespace {

// A row is filled by position, as {rights, identifier, class}. Since nombre and clase have the
// same type, a row with the two swapped would still compile, and the mistake would show up only at
// run time: the search by identifier would miss the row and the wrong class name would be handed
// out. Both pointers refer to string literals, which live as long as the program, so a row owns
// nothing and needs no cleanup.
struct FormaConsultaFila
{
    // Not a key, and not in ascending order: row 8 has 11, row 9 has 629 and row 10 has 12. Two
    // screens may be governed by the same entry, as rows 55 and 123 are by 161, and rows 23 and
    // 217 by 26. For this reason a rights index cannot be turned back into a screen number. The
    // row number cannot stand in for it either: screen 126 is governed by entry 285.
    int indexDerechos;
    // The text that formaConsultaPorNombre searches for. It has to stay unique over the table,
    // because the search stops at the first match and a second row with the same identifier could
    // never be found by name. It is stored separately from the class since neither can be worked
    // out from the other: row 113 pairs "efcSistRiesgo" with "Riesgo", and row 147 pairs
    // "efcReservas" with "ReservaAula".
    const char *nombre;
    // The class name handed to callers, which may repeat: rows 31 and 122 both give
    // "NomDatosAsist", with rights 74 and 56. FormManager keeps at most one open screen per class
    // name, so these two numbers cannot be open side by side as separate screens. Code that needs
    // to know which number was asked for must keep the number itself, because the class does not
    // lead back to one row.
    const char *clase;
};

// One row per screen number, in the order of the numbers.
const FormaConsultaFila kFormaConsultaFilas[] = {
    {0, "efcNinguna", ""},                                                   // 0
    {3, "efcEmpIdentifica", "EmpIdentifica"},                                // 1
    {4, "efcEmpContratacion", "EmpContratacion"},                            // 2
    {5, "efcEmpArea", "EmpArea"},                                            // 3
    {6, "efcEmpPercepcion", "EmpPercepcion"},                                // 4
    {7, "efcEmpOtros", "EmpOtros"},                                          // 5
    {8, "efcEmpAdicionales", "EmpAdicionales"},                              // 6
    {10, "efcEmpPersonal", "EmpPersonal"},                                   // 7
    {11, "efcEmpFoto", "EmpFoto"},                                           // 8
    {629, "efcEmpDocumento", "EmpDocumento"},                                // 9
    {12, "efcEmpParientes", "EmpParientes"},                                 // 10
    {13, "efcEmpExperiencia", "EmpExperiencia"},                             // 11
    {14, "efcEmpAntesCur", "EmpAntesCur"},                                   // 12
    {15, "efcEmpAntesPto", "EmpAntesPto"},                                   // 13
    {17, "efcHisKardex", "HisKardex"},                                       // 14
    {18, "efcHisVacacion", "HisVacacion"},                                   // 15
    {19, "efcHisIncapaci", "HisIncapaci"},                                   // 16
    {20, "efcHisPermisos", "HisPermisos"},                                   // 17
    {21, "efcHisCursos", "HisCursos"},                                       // 18
    {215, "efcHisCursosProg", "HisCursosProg"},                              // 19
    {22, "efcHisPagosIMSS", "HisPagosIMSS"},                                 // 20
    {24, "efcHisAhorros", "HisAhorros"},                                     // 21
    {25, "efcHisPrestamos", "HisPrestamos"},                                 // 22
    {26, "efcHisAcumulados", "HisAcumulados"},                               // 23
    {27, "efcHisNominas", "HisNominas"},                                     // 24
    {241, "efcCafDiarias", "CafDiarias"},                                    // 25
    {242, "efcCafPeriodo", "CafPeriodo"},                                    // 26
    {243, "efcCafInvita", "CafInvita"},                                      // 27
    {0, "efcRegEmpleado", ""},                                               // 28
    {0, "efcProcEmpleado", ""},                                              // 29
    {55, "efcAsisTarjeta", "AsisTarjeta"},                                   // 30
    {74, "efcNomDatosAsist", "NomDatosAsist"},                               // 31
    {57, "efcAsisCalendario", "AsisCalendario"},                             // 32
    {265, "efcAutorizaciones", "Autorizaciones"},                            // 33
    {0, "efcRegAsistencia", ""},                                             // 34
    {0, "efcProcAsistencia", ""},                                            // 35
    {71, "efcNomTotales", "NomTotales"},                                     // 36
    {72, "efcNomDiasHoras", "NomDiasHoras"},                                 // 37
    {73, "efcNomMontos", "NomMontos"},                                       // 38
    {75, "efcNomDatosClasifi", "NomDatosClasifi"},                           // 39
    {77, "efcNomExcepciones", "NomExcepciones"},                             // 40
    {78, "efcNomExcepMontos", "NomExcepMontos"},                             // 41
    {251, "efcNomExcepGlobales", "NomExcepGlobales"},                        // 42
    {0, "efcRegNomina", ""},                                                 // 43
    {0, "efcProcNomina", ""},                                                // 44
    {0, "efcAnualNomina", ""},                                               // 45
    {114, "efcIMSSDatosTot", "IMSSDatosTot"},                                // 46
    {115, "efcIMSSDatosMensual", "IMSSDatosMensual"},                        // 47
    {116, "efcIMSSDatosBimestral", "TIMSSDatosBimestral"},                   // 48
    {118, "efcIMSSHisMensual", "IMSSHisMensual"},                            // 49
    {119, "efcIMSSHisBimestral", "IMSSHisBimestral"},                        // 50
    {0, "efcRegIMSS", ""},                                                   // 51
    {0, "efcProcIMSS", ""},                                                  // 52
    {130, "efcReportes", "Reportes"},                                        // 53
    {133, "efcQueryGral", "QueryGral"},                                      // 54
    {161, "efcSistBitacora", "SistBitacora"},                                // 55
    {136, "efcCatPuestos", "CatPuestos"},                                    // 56
    {137, "efcCatClasifi", "CatClasifi"},                                    // 57
    {138, "efcCatOtrasPer", "CatOtrasPer"},                                  // 58
    {139, "efcCatTurnos", "CatTurnos"},                                      // 59
    {140, "efcCatHorarios", "CatHorarios"},                                  // 60
    {141, "efcCatPrestaciones", "CatPrestaciones"},                          // 61
    {142, "efcCatContratos", "CatContratos"},                                // 62
    {144, "efcCatConceptos", "CatConceptos"},                                // 63
    {97, "efcNomParams", "NomParams"},                                       // 64
    {145, "efcCatPeriodos", "CatPeriodos"},                                  // 65
    {146, "efcCatFolios", "CatFolios"},                                      // 66
    {566, "efcCatRSocial", "CatRSocial"},                                    // 67
    {148, "efcCatRPatron", "CatRPatron"},                                    // 68
    {149, "efcCatFestGrales", "CatFestGrales"},                              // 69
    {150, "efcCatFestTurno", "CatFestTurno"},                                // 70
    {151, "efcCatCondiciones", "CatCondiciones"},                            // 71
    {152, "efcCatEventos", "CatEventos"},                                    // 72
    {191, "efcTOTipoCursos", "TOTipoCursos"},                                // 73
    {154, "efcCatCursos", "CatCursos"},                                      // 74
    {155, "efcCatMaestros", "CatMaestros"},                                  // 75
    {529, "efcCatProvCap", "CatProvCap"},                                    // 76
    {156, "efcCatMatrizCurso", "CatMatrizCurso"},                            // 77
    {157, "efcCatMatrizPuesto", "CatMatrizPuesto"},                          // 78
    {158, "efcCatCalendario", "CatCalendario"},                              // 79
    {160, "efcSistGlobales", "SistGlobales"},                                // 80
    {0, "efcDiccion", ""},                                                   // 81
    {245, "efcCatReglas", "CatReglas"},                                      // 82
    {246, "efcCatInvitadores", "CatInvitadores"},                            // 83
    {166, "efcTOEstadoCivil", "TOEstadoCivil"},                              // 84
    {167, "efcTOHabitacion", "TOHabitacion"},                                // 85
    {168, "efcTOViveCon", "TOViveCon"},                                      // 86
    {169, "efcTOEstudios", "TOEstudios"},                                    // 87
    {170, "efcTOTransporte", "TOTransporte"},                                // 88
    {171, "efcTOEstado", "TOEstado"},                                        // 89
    {173, "efcTONivel1", "TONivel1"},                                        // 90
    {174, "efcTONivel2", "TONivel2"},                                        // 91
    {175, "efcTONivel3", "TONivel3"},                                        // 92
    {176, "efcTONivel4", "TONivel4"},                                        // 93
    {177, "efcTONivel5", "TONivel5"},                                        // 94
    {178, "efcTONivel6", "TONivel6"},                                        // 95
    {179, "efcTONivel7", "TONivel7"},                                        // 96
    {180, "efcTONivel8", "TONivel8"},                                        // 97
    {181, "efcTONivel9", "TONivel9"},                                        // 98
    {183, "efcTOExtra1", "TOExtra1"},                                        // 99
    {184, "efcTOExtra2", "TOExtra2"},                                        // 100
    {185, "efcTOExtra3", "TOExtra3"},                                        // 101
    {186, "efcTOExtra4", "TOExtra4"},                                        // 102
    {188, "efcTOMovKardex", "TOMovKardex"},                                  // 103
    {189, "efcTOMotivoBaja", "TOMotivoBaja"},                                // 104
    {190, "efcTOIncidencias", "TOIncidencias"},                              // 105
    {266, "efcTOMotAuto", "TOMotAuto"},                                      // 106
    {193, "efcTOTAhorro", "TOTAhorro"},                                      // 107
    {194, "efcTOTPresta", "TOTPresta"},                                      // 108
    {195, "efcMonedas", "Monedas"},                                          // 109
    {197, "efcSistSalMin", "SistSalMin"},                                    // 110
    {198, "efcSistLeyIMSS", "SistLeyIMSS"},                                  // 111
    {199, "efcSistNumerica", "SistNumerica"},                                // 112
    {200, "efcSistRiesgo", "Riesgo"},                                        // 113
    {267, "efcTipoCambio", "TipoCambio"},                                    // 114
    {203, "efcSistEmpresas", "SistEmpresas"},                                // 115
    {205, "efcSistGrupos", "SistGrupos"},                                    // 116
    {204, "efcSistUsuarios", "SistUsuarios"},                                // 117
    {206, "efcSistPoll", "SistPOLL"},                                        // 118
    {249, "efcImpresoras", "Impresoras"},                                    // 119
    {0, "efcRegSist", ""},                                                   // 120
    {0, "efcProcSist", ""},                                                  // 121
    {56, "efcAsisPreNomina", "NomDatosAsist"},                               // 122
    {161, "efcSistProcesos", "SistProcesos"},                                // 123
    {282, "efcSistNivel0", "Nivel0"},                                        // 124
    {284, "efcCatTools", "CatTools"},                                        // 125
    {285, "efcTOTallas", "TOTallas"},                                        // 126
    {286, "efcTOMotTool", "TOMotTool"},                                      // 127
    {287, "efcHisTools", "HisTools"},                                        // 128
    {131, "efcConteo", "Conteo"},                                            // 129
    {372, "efcTTOClasifiCurso", "TOClasifiCurso"},                           // 130
    {375, "efcOrganigrama", "Organigrama"},                                  // 131
    {395, "efcCatSesiones", "Sesiones"},                                     // 132
    {406, "efcCatAccReglas", "CatAccReglas"},                                // 133
    {408, "efcAsisClasifiTemp", "ClasifTemporal"},                           // 134
    {422, "efcTTOColonia", "TOColonia"},                                     // 135
    {426, "efcTOExtra5", "TOExtra5"},                                        // 136
    {427, "efcTOExtra6", "TOExtra6"},                                        // 137
    {428, "efcTOExtra7", "TOExtra7"},                                        // 138
    {429, "efcTOExtra8", "TOExtra8"},                                        // 139
    {430, "efcTOExtra9", "TOExtra9"},                                        // 140
    {431, "efcTOExtra10", "TOExtra10"},                                      // 141
    {432, "efcTOExtra11", "TOExtra11"},                                      // 142
    {433, "efcTOExtra12", "TOExtra12"},                                      // 143
    {434, "efcTOExtra13", "TOExtra13"},                                      // 144
    {435, "efcTOExtra14", "TOExtra14"},                                      // 145
    {473, "efcCatAulas", "CatAulas"},                                        // 146
    {472, "efcReservas", "ReservaAula"},                                     // 147
    {474, "efcPrerequisitosCurso", "PrerequisitosCurso"},                    // 148
    {504, "efcCertificaciones", "CatCertificaciones"},                       // 149
    {505, "efcKarCertificaciones", "KardexCertificaciones"},                 // 150
    {506, "efcPolizas", "NomPolizas"},                                       // 151
    {507, "efcTiposPoliza", "CatTiposPoliza"},                               // 152
    {510, "efcCatTPeriodos", "CatTPeriodos"},                                // 153
    {508, "efcPlanVacacion", "PlanVacacion"},                                // 154
    {522, "efcCatPerfPuestos", "CatPerfilesPuesto"},                         // 155
    {512, "efcCatSeccPerf", "CatSeccionesPerfil"},                           // 156
    {513, "efcCatCamposPerf", "CatCamposPerfil"},                            // 157
    {534, "efcCatValuaciones", "CatValuaciones"},                            // 158
    {531, "efcCatValPlantillas", "CatValPlantillas"},                        // 159
    {532, "efcCatValFactores", "CatValFactores"},                            // 160
    {533, "efcCatValSubfactores", "CatValSubfactores"},                      // 161
    {521, "efcSimulaMontos", "SimulaMontos"},                                // 162
    {526, "efcBitacoraSistema", "SistBitacoraSistema"},                      // 163
    {581, "efcSistRoles", "CatRoles"},                                       // 164
    {584, "efcEmpUsuario", "EmpDatosUsuario"},                               // 165
    {592, "efcCatMatrizCertsPuesto", "MatrizCertificaPuesto"},               // 166
    {593, "efcCatMatrizPuestosCert", "MatrizPuestosCertificacion"},          // 167
    {591, "efcKarCertificProgramadas", "HisCertificacionesProg"},            // 168
    {589, "efcNomFonacotTotales", "FonacotDatosTot"},                        // 169
    {590, "efcNomFonacotEmpleado", "FonacotDatosEmpleado"},                  // 170
    {595, "efcHisCreInfonavit", "HisCreInfonavit"},                          // 171
    {596, "efcIMSSConciliaInfonavit", "IMSSHisConciliacion"},                // 172
    {604, "efcReglasPrestamos", "ReglasPrestamos"},                          // 173
    {599, "efcCasDiarias", "CasDiarias"},                                    // 174
    {608, "efcSistDispositivos", "SistLstDispositivos"},                     // 175
    {606, "efcSimulaMontoGlobal", "SimulaMontosGlobal"},                     // 176
    {613, "efcMotChecaManual", "TOMotCheca"},                                // 177
    {616, "efcTOcupaNac", "TOOcupaNac"},                                     // 178
    {617, "efcTAreaTemCur", "TOAreaTematicaCursos"},                         // 179
    {619, "efcTOMunicipios", "Municipios"},                                  // 180
    {620, "efcEstablecimientos", "Establecimientos"},                        // 181
    {631, "efcCosteoTransferencias", "CosteoTransferencias"},                // 182
    {632, "efcCosteoMotTransfer", "TOMotivoTransfer"},                       // 183
    {648, "efcCatCosteoGrupos", "CosteoGrupos"},                             // 184
    {649, "efcCatCosteoCriterios", "CosteoCriterios"},                       // 185
    {650, "efcCatCosteoCriteriosPorConcepto", "CosteoCriteriosPorConcepto"}, // 186
    {643, "efcBitacoraBio", "BitacoraRegBio"},                               // 187
    {651, "efcSistListaGrupos", "SistListaGrupos"},                          // 188
    {652, "efcSistTermPorGrupos", "SistDispPorGrupo"},                       // 189
    {653, "efcTiposPension", "CatTiposPension"},                             // 190
    {654, "efcHisPensiones", "HisPensionesAlimenticias"},                    // 191
    {659, "efcCatSegurosGastosMedicos", "CatSegurosGastosMedicos"},          // 192
    {660, "efcHisSegurosGastosMedicos", "HisSegurosGastosMedicos"},          // 193
    {675, "efcTabTCompetencias", "TOTCompetencias"},                         // 194
    {676, "efcTabTPerfiles", "TOTPerfiles"},                                 // 195
    {678, "efcCatCompetencias", "CatCompetencias"},                          // 196
    {677, "efcCatPerfiles", "CatPerfiles"},                                  // 197
    {682, "efcCatMatPerfilComps", "CatMatrizPerfilComps"},                   // 198
    {679, "efcHisPlanCapacitacion", "HisPlanCapacita"},                      // 199
    {694, "efcHisEvaluaCompeten", "HisEvaluaCompeten"},                      // 200
    {695, "efcMtzHabilidades", "MatrizHabilidades"},                         // 201
    {699, "efcCatNacCompetencias", "CatNacCompetencias"},                    // 202
    {0, "efcSistMensajes", ""},                                              // 203
    {666, "efcSistMensajesPorTerminal", "MensajesPorTerminal"},              // 204
    {667, "efcSistTerminales", "Terminales"},                                // 205
    {664, "efcCatTabAmortizacion", "CatTablasAmortizacion"},                 // 206
    {708, "efcSistBaseDatos", "SistBaseDatos"},                              // 207
    {0, "efcSistActualizarBDs", ""},                                         // 208
    {715, "efcBancos", "Bancos"},                                            // 209
    {731, "efcUma", "Uma"},                                                  // 210
    {728, "efcTTipoContratoSAT", "TabOfiSatTipoContrato"},                   // 211
    {729, "efcTTipoJornadaSAT", "TabOfiSatTipoJornada"},                     // 212
    {730, "efcTRiesgoPuestoSAT", "TabOfiSatRiesgoPuesto"},                   // 213
    {732, "efcTTiposConceptosSAT", "CatTipoSAT"},                            // 214
    {750, "efcInicio", "InicioTablero"},                                     // 215
    {761, "efcTablerosPorRoles", "SistTablerosRoles"},                       // 216
    {26, "efcHisAcumulados_RS", "HisAcumulados_RS"},                         // 217
    {757, "efcMtzCursos", "MatrizCursos"},                                   // 218
    {754, "efcSistSolicitudCorreo", "SistLstSolicitudReportes"},             // 219
    {755, "efcSistCalendarioReportes", "SistCalendarioReportes"},            // 220
    {760, "efcSistBitacoraReportes", "SistBitacoraReportes"},                // 221
    {763, "efcEnviosProgramados", "EnviosProgramados"},                      // 222
    {766, "efcSolicitudEnviosProgramados", "SistSolicitudEnvios"},           // 223
    {770, "efcEmpDatosGafeteBiometrico", "EmpGafeteBiometrico"},             // 224
    {782, "efcSistCasosPrueba", "SistCasosPrueba"},                          // 225
    {784, "efcSisEscenariosPrueba", "SisEscenarioPrueba"},                   // 226
    {783, "efcUsuariosSupervisores", "EmpConsultaSupervisores"},             // 227
    {791, "efcIdentidades", "CatIdentidades"},                               // 228
};

// The array takes its size from its initializer, so the division gives the real number of rows and
// the build stops when it differs from kNumFormasConsulta. The range checks below rely on this:
// with 228 rows, number 228 would pass the check and read past the end. Only the count is
// verified, not the order, so two exchanged rows would go unnoticed. A new screen goes after row
// 228, with the constant raised to 230; a row inserted in the middle would shift each later
// number, and the navigation trees keep those numbers in their nodes.
static_assert(sizeof(kFormaConsultaFilas) / sizeof(kFormaConsultaFilas[0]) == kNumFormasConsulta);

} // namespace

// Finds the row by direct indexing, so the cost is the same for each number. The result is a value
// with its own string, which the caller may keep or change without touching the table. For 126 it
// gives rights 285 and class "TOTallas". FormManager::abreNueva has parameters for these same two
// values, the class and the rights index. No rights are tested here: the index is only reported.
FormaConsultaInfo getFormaConsultaInfo(int forma)
{
    // The number is a signed int, so both ends need a test. The valid range is 0 to 228: 228 gives
    // "CatIdentidades", while 229 and -1 are turned away. The -1 case matters because it is what
    // formaConsultaPorNombre returns for an unknown identifier, so its result can be passed
    // straight in without a check between the two calls.
    if (forma < 0 || forma >= kNumFormasConsulta) {
        // The empty braces leave the members at their defaults: indexDerechos is 0 through its
        // initializer in the struct, and clase is a null QString. The 0 alone does not prove that
        // the number was out of range, since rows inside the table, such as 0 and 28, have it as
        // well.
        return {};
    }
    // Bound by reference, so the row is not copied. The number serves as the subscript with no
    // offset, which holds because row 0 is filled too; dropping that first row would move each
    // screen by one.
    const FormaConsultaFila &fila = kFormaConsultaFilas[forma];
    // The braces fill FormaConsultaInfo in the order in which its members are declared, rights
    // first and then class, so reordering the struct in the header means changing this line too.
    // fromLatin1 turns each byte into one character, which is exact for the plain ASCII names of
    // the table; a name with characters outside Latin-1 would need another conversion.
    return {fila.indexDerechos, QString::fromLatin1(fila.clase)};
}

// The reverse of formaConsultaPorNombre: for a number in the table, passing the result to that
// function gives the same number back, because no identifier occurs twice. For example, 53 gives
// "efcReportes", which leads back to 53. The identifier is stable text that does not depend on the
// row's position, whereas the number does.
QString nombreFormaConsulta(int forma)
{
    // Must stay the same test as in getFormaConsultaInfo, so that both functions agree on which
    // numbers exist. Without it a negative or too large number would read memory outside the
    // array.
    if (forma < 0 || forma >= kNumFormasConsulta) {
        // A null QString, for which isEmpty() is true. No row has an empty identifier, so here,
        // unlike with the rights index, an empty result does tell the caller that the number is
        // outside the table.
        return {};
    }
    // Reads the row's second field, not its class: number 113 gives "efcSistRiesgo" here and
    // "Riesgo" in getFormaConsultaInfo. The returned string is built anew on each call.
    return QString::fromLatin1(kFormaConsultaFilas[forma].nombre);
}

// Compares the whole identifier, case included, against the rows in order. "efcSistPoll" gives
// 118, but "efcSistPOLL" gives -1, and so does the class name "SistPOLL", since classes are not
// searched. A null or empty argument matches no row and also gives -1. The caller has to tell -1
// from 0, which is a real result: the number of "efcNinguna".
int formaConsultaPorNombre(const QString &nombre)
{
    // A plain scan, because the rows are sorted by screen number and not by identifier, which
    // rules out a binary search. The cost grows with the position: "efcEmpIdentifica" is found at
    // the second comparison, while "efcIdentidades", or a name that is not there, takes all 229. A
    // caller that resolves many names could keep the numbers it has found.
    for (int i = 0; i < kNumFormasConsulta; ++i) {
        // QLatin1String only wraps the pointer of the literal, so the comparison builds no
        // temporary QString for each row passed.
        if (nombre == QLatin1String(kFormaConsultaFilas[i].nombre)) {
            // The loop index is the screen number itself, again because row position and number
            // are the same; the row does not store the number anywhere else.
            return i;
        }
    }
    // Chosen outside 0 to 228, so that it cannot be mistaken for a screen. The two functions above
    // accept it and answer with their defaults, but using it directly as a subscript would be an
    // error.
    return -1;
}

} // namespace cardo
