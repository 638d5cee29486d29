#pragma once

#include <array>

namespace cardo {

// The main entities whose rows carry employees (110 is listed twice): the report editors and the
// receipt data generator filter their reports by the user's confidentiality levels and
// supervisors when the main entity is one of them.
inline constexpr std::array<int, 97> kEntidadesConEmpleados = {
    1,   2,   5,   4,   3,   8,   10,  23,  28,  29,  32,  33,  31,  34,  35,  36,  40,  50,  52,  53,
    55,  57,  70,  89,  91,  92,  95,  107, 108, 110, 111, 112, 114, 115, 116, 131, 132, 133, 134, 143,
    144, 149, 150, 151, 153, 154, 118, 145, 155, 161, 162, 169, 170, 171, 172, 174, 183, 206, 207, 210,
    213, 217, 218, 282, 286, 110, 260, 256, 243, 283, 284, 255, 263, 280, 244, 245, 242, 87,  246, 247,
    292, 81,  266, 327, 326, 314, 315, 330, 323, 342, 361, 362, 363, 364, 365, 394, 341};

constexpr bool esEntidadConEmpleados(int entidad)
{
    for (const int e : kEntidadesConEmpleados) {
        if (e == entidad) {
            return true;
        }
    }
    return false;
}

} // namespace cardo
