#include "foundation/globales_tabla.h"

#include <array>

namespace cardo {

std::span<const GlobalDefinicion> tablaGlobales()
{
    using enum TipoGlobal;
    // Every setting, by position. A new company stores none of them, so each one's text there
    // is the empty text: false, 0, the empty date or an empty text once read by its type.
    static constexpr std::array<GlobalDefinicion, Globales::kNumGlobales> tabla{{
        {1, tgTexto, ""},      {2, tgTexto, ""},       {3, tgTexto, ""},      {4, tgTexto, ""},
        {5, tgTexto, ""},      {6, tgTexto, ""},       {7, tgTexto, ""},      {8, tgTexto, ""},
        {9, tgTexto, ""},      {10, tgTexto, ""},      {11, tgTexto, ""},     {12, tgTexto, ""},
        {13, tgTexto, ""},     {14, tgTexto, ""},      {15, tgTexto, ""},     {16, tgTexto, ""},
        {17, tgTexto, ""},     {18, tgTexto, ""},      {19, tgTexto, ""},     {20, tgTexto, ""},
        {21, tgTexto, ""},     {22, tgTexto, ""},      {23, tgTexto, ""},     {24, tgTexto, ""},
        {25, tgTexto, ""},     {26, tgTexto, ""},      {27, tgTexto, ""},     {28, tgTexto, ""},
        {29, tgTexto, ""},     {30, tgTexto, ""},      {31, tgTexto, ""},     {32, tgTexto, ""},
        {33, tgTexto, ""},     {34, tgTexto, ""},      {35, tgTexto, ""},     {36, tgTexto, ""},
        {37, tgTexto, ""},     {38, tgTexto, ""},      {39, tgFloat, ""},     {40, tgNumero, ""},
        {41, tgBooleano, ""},  {42, tgBooleano, ""},   {43, tgFloat, ""},     {44, tgTexto, ""},
        {45, tgNumero, ""},    {46, tgNumero, ""},     {47, tgFloat, ""},     {48, tgFloat, ""},
        {49, tgFloat, ""},     {50, tgNumero, ""},     {51, tgNumero, ""},    {52, tgNumero, ""},
        {53, tgNumero, ""},    {54, tgBooleano, ""},   {55, tgBooleano, ""},  {56, tgFloat, ""},
        {57, tgFloat, ""},     {58, tgFloat, ""},      {59, tgFloat, ""},     {60, tgFloat, ""},
        {61, tgTexto, ""},     {62, tgNumero, ""},     {63, tgTexto, ""},     {64, tgTexto, ""},
        {65, tgTexto, ""},     {66, tgTexto, ""},      {67, tgTexto, ""},     {68, tgFecha, ""},
        {69, tgBooleano, ""},  {70, tgFloat, ""},      {71, tgNumero, ""},    {72, tgNumero, ""},
        {73, tgNumero, ""},    {74, tgBooleano, ""},   {75, tgBooleano, ""},  {76, tgNumero, ""},
        {77, tgNumero, ""},    {78, tgNumero, ""},     {79, tgBooleano, ""},  {80, tgTexto, ""},
        {81, tgTexto, ""},     {82, tgTexto, ""},      {83, tgTexto, ""},     {84, tgFloat, ""},
        {85, tgFloat, ""},     {86, tgTexto, ""},      {87, tgTexto, ""},     {88, tgTexto, ""},
        {89, tgBooleano, ""},  {90, tgTexto, ""},      {91, tgTexto, ""},     {92, tgBooleano, ""},
        {93, tgFloat, ""},     {94, tgTexto, ""},      {95, tgTexto, ""},     {96, tgTexto, ""},
        {97, tgTexto, ""},     {98, tgTexto, ""},      {99, tgTexto, ""},     {100, tgTexto, ""},
        {101, tgTexto, ""},    {102, tgTexto, ""},     {103, tgTexto, ""},    {104, tgTexto, ""},
        {105, tgTexto, ""},    {106, tgTexto, ""},     {107, tgTexto, ""},    {108, tgTexto, ""},
        {109, tgTexto, ""},    {110, tgTexto, ""},     {111, tgTexto, ""},    {112, tgTexto, ""},
        {113, tgTexto, ""},    {114, tgTexto, ""},     {115, tgTexto, ""},    {116, tgBooleano, ""},
        {117, tgTexto, ""},    {118, tgTexto, ""},     {119, tgBooleano, ""}, {120, tgNumero, ""},
        {121, tgBooleano, ""}, {122, tgBooleano, ""},  {123, tgTexto, ""},    {124, tgTexto, ""},
        {125, tgNumero, ""},   {126, tgTexto, ""},     {127, tgNumero, ""},   {128, tgBooleano, ""},
        {129, tgBooleano, ""}, {130, tgFecha, ""},     {131, tgNumero, ""},   {132, tgNumero, ""},
        {133, tgTexto, ""},    {134, tgTexto, ""},     {135, tgTexto, ""},    {136, tgTexto, ""},
        {137, tgTexto, ""},    {138, tgTexto, ""},     {139, tgTexto, ""},    {140, tgTexto, ""},
        {141, tgTexto, ""},    {142, tgTexto, ""},     {143, tgTexto, ""},    {144, tgTexto, ""},
        {145, tgTexto, ""},    {146, tgBooleano, ""},  {147, tgBooleano, ""}, {148, tgTexto, ""},
        {149, tgTexto, ""},    {150, tgBooleano, ""},  {151, tgNumero, ""},   {152, tgTexto, ""},
        {153, tgTexto, ""},    {154, tgTexto, ""},     {155, tgTexto, ""},    {156, tgTexto, ""},
        {157, tgTexto, ""},    {158, tgTexto, ""},     {159, tgNumero, ""},   {160, tgBooleano, ""},
        {161, tgNumero, ""},   {162, tgNumero, ""},    {163, tgNumero, ""},   {164, tgNumero, ""},
        {165, tgNumero, ""},   {166, tgNumero, ""},    {167, tgBooleano, ""}, {168, tgTexto, ""},
        {169, tgBooleano, ""}, {170, tgBooleano, ""},  {171, tgBooleano, ""}, {172, tgBooleano, ""},
        {173, tgBooleano, ""}, {174, tgBooleano, ""},  {175, tgTexto, ""},    {176, tgTexto, ""},
        {177, tgBooleano, ""}, {178, tgBooleano, ""},  {179, tgTexto, ""},    {180, tgBooleano, ""},
        {181, tgNumero, ""},   {182, tgFecha, ""},     {183, tgNumero, ""},   {184, tgTexto, ""},
        {185, tgFecha, ""},    {186, tgFecha, ""},     {187, tgBooleano, ""}, {188, tgBooleano, ""},
        {189, tgBooleano, ""}, {190, tgBooleano, ""},  {191, tgTexto, ""},    {192, tgNumero, ""},
        {193, tgBooleano, ""}, {194, tgFloat, ""},     {195, tgNumero, ""},   {196, tgNumero, ""},
        {197, tgNumero, ""},   {198, tgTexto, ""},     {199, tgTexto, ""},    {200, tgTexto, ""},
        {201, tgBooleano, ""}, {202, tgNumero, ""},    {203, tgBooleano, ""}, {204, tgNumero, ""},
        {205, tgNumero, ""},   {206, tgNumero, ""},    {207, tgBooleano, ""}, {208, tgTexto, ""},
        {209, tgTexto, ""},    {210, tgNumero, ""},    {211, tgTexto, ""},    {212, tgBooleano, ""},
        {213, tgNumero, ""},   {214, tgBooleano, ""},  {215, tgNumero, ""},   {216, tgNumero, ""},
        {217, tgTexto, ""},    {218, tgTexto, ""},     {219, tgTexto, ""},    {220, tgTexto, ""},
        {221, tgTexto, ""},    {222, tgNumero, ""},    {223, tgTexto, ""},    {224, tgTexto, ""},
        {225, tgBooleano, ""}, {226, tgNumero, ""},    {227, tgBooleano, ""}, {228, tgNumero, ""},
        {229, tgBooleano, ""}, {230, tgTexto, ""},     {231, tgTexto, ""},    {232, tgNumero, ""},
        {233, tgTexto, ""},    {234, tgTexto, ""},     {235, tgTexto, ""},    {236, tgTexto, ""},
        {237, tgTexto, ""},    {238, tgTexto, ""},     {239, tgTexto, ""},    {240, tgBooleano, ""},
        {241, tgBooleano, ""}, {242, tgBooleano, ""},  {243, tgBooleano, ""}, {244, tgBooleano, ""},
        {245, tgTexto, ""},    {246, tgBooleano, ""},  {247, tgTexto, ""},    {248, tgTexto, ""},
        {249, tgTexto, ""},    {250, tgTexto, ""},     {251, tgTexto, ""},    {252, tgTexto, ""},
        {253, tgTexto, ""},    {254, tgTexto, ""},     {255, tgTexto, ""},    {256, tgTexto, ""},
        {257, tgTexto, ""},    {258, tgTexto, ""},     {259, tgTexto, ""},    {260, tgTexto, ""},
        {261, tgTexto, ""},    {262, tgTexto, ""},     {263, tgBooleano, ""}, {264, tgBooleano, ""},
        {265, tgBooleano, ""}, {266, tgBooleano, ""},  {267, tgTexto, ""},    {268, tgTexto, ""},
        {269, tgTexto, ""},    {270, tgTexto, ""},     {271, tgTexto, ""},    {272, tgTexto, ""},
        {273, tgTexto, ""},    {274, tgTexto, ""},     {275, tgBooleano, ""}, {276, tgTexto, ""},
        {277, tgTexto, ""},    {278, tgTexto, ""},     {279, tgTexto, ""},    {280, tgTexto, ""},
        {281, tgTexto, ""},    {282, tgTexto, ""},     {283, tgTexto, ""},    {284, tgTexto, ""},
        {285, tgTexto, ""},    {286, tgTexto, ""},     {287, tgTexto, ""},    {288, tgBooleano, ""},
        {289, tgBooleano, ""}, {290, tgBooleano, ""},  {291, tgBooleano, ""}, {292, tgNumero, ""},
        {293, tgTexto, ""},    {294, tgNumero, ""},    {295, tgTexto, ""},    {296, tgBooleano, ""},
        {297, tgNumero, ""},   {298, tgBooleano, ""},  {299, tgBooleano, ""}, {300, tgBooleano, ""},
        {301, tgTexto, ""},    {302, tgTexto, ""},     {303, tgNumero, ""},   {304, tgBooleano, ""},
        {305, tgBooleano, ""}, {306, tgTexto, ""},     {307, tgBooleano, ""}, {308, tgNumero, ""},
        {309, tgNumero, ""},   {310, tgNumero, ""},    {311, tgTexto, ""},    {312, tgNumero, ""},
        {313, tgTexto, ""},    {314, tgBooleano, ""},  {315, tgNumero, ""},   {316, tgTexto, ""},
        {317, tgTexto, ""},    {318, tgTexto, ""},     {319, tgTexto, ""},    {320, tgTexto, ""},
        {321, tgTexto, ""},    {322, tgTexto, ""},     {323, tgTexto, ""},    {324, tgTexto, ""},
        {325, tgBooleano, ""}, {326, tgNumero, ""},    {327, tgNumero, ""},   {328, tgBooleano, ""},
        {329, tgBooleano, ""}, {330, tgTexto, ""},     {331, tgTexto, ""},    {332, tgBooleano, ""},
        {333, tgNumero, ""},   {334, tgNumero, ""},    {335, tgNumero, ""},   {336, tgNumero, ""},
        {337, tgBooleano, ""}, {338, tgBooleano, ""},  {339, tgBooleano, ""}, {340, tgNumero, ""},
        {341, tgTexto, ""},    {342, tgBooleano, ""},  {343, tgNumero, ""},   {344, tgBooleano, ""},
        {345, tgTexto, ""},    {2001, tgTexto, ""},    {2002, tgTexto, ""},   {2003, tgTexto, ""},
        {2004, tgNumero, ""},  {2005, tgNumero, ""},   {2006, tgTexto, ""},   {2007, tgNumero, ""},
        {2008, tgTexto, ""},   {2009, tgTexto, ""},    {2010, tgTexto, ""},   {2011, tgTexto, ""},
        {2012, tgTexto, ""},   {2013, tgTexto, ""},    {2014, tgTexto, ""},   {2015, tgFloat, ""},
        {2016, tgTexto, ""},   {2017, tgNumero, ""},   {2018, tgNumero, ""},  {2019, tgNumero, ""},
        {2020, tgTexto, ""},   {2021, tgTexto, ""},    {2022, tgTexto, ""},   {2023, tgTexto, ""},
        {2024, tgTexto, ""},   {2025, tgNumero, ""},   {2026, tgNumero, ""},  {2027, tgTexto, ""},
        {2028, tgTexto, ""},   {2029, tgTexto, ""},    {2030, tgNumero, ""},  {2031, tgFloat, ""},
        {2032, tgTexto, ""},   {2033, tgTexto, ""},    {2034, tgTexto, ""},   {2035, tgTexto, ""},
        {2036, tgTexto, ""},   {2037, tgFloat, ""},    {2038, tgTexto, ""},   {2039, tgTexto, ""},
        {2040, tgTexto, ""},   {2041, tgTexto, ""},    {2042, tgTexto, ""},   {2043, tgTexto, ""},
        {2044, tgTexto, ""},   {2045, tgTexto, ""},    {2046, tgTexto, ""},   {2047, tgNumero, ""},
        {2048, tgTexto, ""},   {2049, tgTexto, ""},    {2050, tgTexto, ""},   {2051, tgTexto, ""},
        {2052, tgNumero, ""},  {2053, tgBooleano, ""}, {2054, tgTexto, ""},   {2055, tgTexto, ""},
        {2056, tgTexto, ""},   {2057, tgTexto, ""},    {2058, tgTexto, ""},   {2059, tgTexto, ""},
        {2060, tgNumero, ""},  {2061, tgTexto, ""},    {2062, tgNumero, ""},  {2063, tgTexto, ""},
        {2064, tgTexto, ""},   {2065, tgTexto, ""},    {2066, tgTexto, ""},   {2067, tgTexto, ""},
        {2068, tgTexto, ""},   {2069, tgTexto, ""},    {2070, tgTexto, ""},   {2071, tgTexto, ""},
        {2072, tgTexto, ""},   {2073, tgTexto, ""},    {2074, tgFloat, ""},   {2075, tgTexto, ""},
        {2076, tgTexto, ""},   {2077, tgTexto, ""},    {2078, tgTexto, ""},   {2079, tgTexto, ""},
        {2080, tgNumero, ""},  {2081, tgBooleano, ""},
    }};
    return tabla;
}

int posicionGlobal(int numero)
{
    if (numero >= 1 && numero <= Globales::kUltimoBajo) {
        return numero;
    }
    if (numero >= Globales::kPrimeroAlto && numero <= Globales::kUltimoAlto) {
        return numero - Globales::kPrimeroAlto + Globales::kUltimoBajo + 1;
    }
    return 0;
}

int numeroGlobal(int posicion)
{
    if (posicion >= 1 && posicion <= Globales::kUltimoBajo) {
        return posicion;
    }
    if (posicion > Globales::kUltimoBajo && posicion <= Globales::kNumGlobales) {
        return posicion - Globales::kUltimoBajo - 1 + Globales::kPrimeroAlto;
    }
    return 0;
}

bool esNumeroGlobal(int numero)
{
    return posicionGlobal(numero) != 0;
}

TipoGlobal getTipoGlobal(int numero)
{
    const int posicion = posicionGlobal(numero);
    return posicion == 0 ? TipoGlobal::tgTexto : tablaGlobales()[posicion - 1].tipo;
}

QString defectoGlobal(int numero)
{
    const int posicion = posicionGlobal(numero);
    return posicion == 0 ? QString() : QString::fromUtf8(tablaGlobales()[posicion - 1].defecto);
}

} // namespace cardo
