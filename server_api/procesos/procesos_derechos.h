/*
 * Maps a process number to the right, and the bits of that right, which a group needs to run the
 * process. The data is a constant table and the lookup is a scan that hands back a pointer to the
 * matching row. The caller has three outcomes to tell apart: no row, a row without a right of its
 * own, and a row with a right whose bits must be tested. They have to be examined in that order,
 * since a later one has no meaning when an earlier one applies.
 */
#pragma once

namespace cardo {

// The right that each process's wizard needs, one row per process number, as the client's
// actions ask it of the group before they offer the process: the server refuses to run a process
// for a session whose group lacks it in the company. bits: the bits of the right that the group
// must hold; kCualquierBitProceso, any of them. kSinDerechoProceso marks the processes that the
// client's action tables start under no right of their own (any session of the company runs
// them) until their wizard says which one. A process without a row runs only for the
// administrators' group.
inline constexpr int kCualquierBitProceso = 0;
// Has the same value as kCualquierBitProceso but belongs in another field: this one goes in
// derecho, the other in bits. Swapping them compiles, and turns "any bit of this right" into "no
// right needed".
inline constexpr int kSinDerechoProceso = 0;

// An aggregate, so that the table can name its fields. The designators must follow the declaration
// order, and a field left out of a row takes the default given here.
struct DerechoProceso
{
    // Key of the lookup. The table has no row for 0, so looking up a default-constructed number
    // finds nothing.
    int proceso = 0;
    // Number of the right, or kSinDerechoProceso. Several processes may share one: 224 and 225
    // both need right 800 with bit 1, so a group gets the two together.
    int derecho = 0;
    // A mask, not a bit position: 16, 32, 64 and 128 in the table are single bits. Right 708
    // serves process 188 with bit 64 and process 190 with bit 128, so a group can hold one without
    // the other. The value kCualquierBitProceso needs its own test, because a plain (held & bits)
    // == bits with bits at 0 is true even for a group that holds nothing. The row of process 44
    // keeps the default 1, which means nothing there because it names no right.
    int bits = 1;
};

// Rows are in ascending order of process, each number once. The gaps, such as 19, 20, 45 and 49,
// count as processes without a row, so deleting a row restricts its process instead of opening it.
// Process 17 asks for any bit of right 86 because each kind of payroll calculation has its own bit
// in tipos_calculo.h: a group that holds just bit 4, "Rango", may start the process, which it
// could not do if the row demanded bit 1.
inline constexpr DerechoProceso kDerechosProcesos[] = {
    {.proceso = 1, .derecho = 44, .bits = 1},
    {.proceso = 2, .derecho = 46, .bits = 1},
    {.proceso = 3, .derecho = 45, .bits = 1},
    {.proceso = 4, .derecho = 47, .bits = 1},
    {.proceso = 5, .derecho = 48, .bits = 1},
    {.proceso = 6, .derecho = 49, .bits = 1},
    {.proceso = 7, .derecho = 50, .bits = 1},
    {.proceso = 8, .derecho = 51, .bits = 1},
    {.proceso = 9, .derecho = 52, .bits = 1},
    {.proceso = 10, .derecho = 62, .bits = 1},
    {.proceso = 11, .derecho = 63, .bits = 1},
    {.proceso = 12, .derecho = 64, .bits = kCualquierBitProceso},
    {.proceso = 13, .derecho = 65, .bits = 1},
    {.proceso = 14, .derecho = 66, .bits = 1},
    {.proceso = 15, .derecho = 67, .bits = 1},
    {.proceso = 16, .derecho = 68, .bits = kCualquierBitProceso},
    {.proceso = 17, .derecho = 86, .bits = kCualquierBitProceso},
    {.proceso = 18, .derecho = 87, .bits = 1},
    {.proceso = 21, .derecho = 91, .bits = 1},
    {.proceso = 22, .derecho = 94, .bits = 1},
    {.proceso = 23, .derecho = 95, .bits = 1},
    {.proceso = 24, .derecho = 98, .bits = 1},
    {.proceso = 25, .derecho = 99, .bits = 1},
    {.proceso = 26, .derecho = 100, .bits = 1},
    {.proceso = 27, .derecho = 101, .bits = 1},
    {.proceso = 28, .derecho = 102, .bits = 1},
    {.proceso = 29, .derecho = 103, .bits = 1},
    {.proceso = 30, .derecho = 104, .bits = 1},
    {.proceso = 31, .derecho = 88, .bits = 1},
    {.proceso = 32, .derecho = 106, .bits = 1},
    {.proceso = 33, .derecho = 107, .bits = 1},
    {.proceso = 34, .derecho = 108, .bits = 1},
    {.proceso = 35, .derecho = 109, .bits = 1},
    {.proceso = 36, .derecho = 110, .bits = 1},
    {.proceso = 37, .derecho = 111, .bits = 1},
    {.proceso = 38, .derecho = 226, .bits = 1},
    {.proceso = 39, .derecho = 124, .bits = 1},
    {.proceso = 40, .derecho = 125, .bits = 1},
    {.proceso = 41, .derecho = 126, .bits = 1},
    {.proceso = 42, .derecho = 127, .bits = 1},
    {.proceso = 43, .derecho = 128, .bits = 1},
    {.proceso = 44, .derecho = kSinDerechoProceso},
    {.proceso = 46, .derecho = 212, .bits = 1},
    {.proceso = 47, .derecho = 213, .bits = 1},
    {.proceso = 48, .derecho = 277, .bits = 1},
    {.proceso = 50, .derecho = 227, .bits = 1},
    {.proceso = 51, .derecho = 228, .bits = 1},
    {.proceso = 52, .derecho = 229, .bits = 1},
    {.proceso = 53, .derecho = 239, .bits = 1},
    {.proceso = 54, .derecho = 230, .bits = 1},
    {.proceso = 55, .derecho = 231, .bits = 1},
    {.proceso = 56, .derecho = 232, .bits = 1},
    {.proceso = 57, .derecho = 235, .bits = 1},
    {.proceso = 58, .derecho = 271, .bits = 1},
    {.proceso = 59, .derecho = 270, .bits = 1},
    {.proceso = 60, .derecho = 214, .bits = 1},
    {.proceso = 61, .derecho = 264, .bits = 1},
    {.proceso = 62, .derecho = 211, .bits = 1},
    {.proceso = 63, .derecho = 273, .bits = 1},
    {.proceso = 69, .derecho = 291, .bits = 1},
    {.proceso = 70, .derecho = 292, .bits = 1},
    {.proceso = 71, .derecho = 293, .bits = 1},
    {.proceso = 72, .derecho = 294, .bits = 1},
    {.proceso = 77, .derecho = 361, .bits = 1},
    {.proceso = 78, .derecho = 360, .bits = 1},
    {.proceso = 79, .derecho = 366, .bits = 1},
    {.proceso = 80, .derecho = 367, .bits = 1},
    {.proceso = 81, .derecho = 374, .bits = 1},
    {.proceso = 84, .derecho = 392, .bits = 1},
    {.proceso = 85, .derecho = 393, .bits = 1},
    {.proceso = 86, .derecho = 396, .bits = 1},
    {.proceso = 87, .derecho = 397, .bits = 1},
    {.proceso = 91, .derecho = 403, .bits = 1},
    {.proceso = 98, .derecho = 457, .bits = 1},
    {.proceso = 99, .derecho = 460, .bits = 1},
    {.proceso = 108, .derecho = 514, .bits = 1},
    {.proceso = 109, .derecho = 515, .bits = 1},
    {.proceso = 110, .derecho = 516, .bits = 1},
    {.proceso = 111, .derecho = 517, .bits = 1},
    {.proceso = 112, .derecho = 519, .bits = 1},
    {.proceso = 134, .derecho = 535, .bits = 1},
    {.proceso = 135, .derecho = 536, .bits = 1},
    {.proceso = 145, .derecho = 582, .bits = 1},
    {.proceso = 146, .derecho = 583, .bits = 1},
    {.proceso = 149, .derecho = 597, .bits = 1},
    {.proceso = 155, .derecho = 606, .bits = 16},
    {.proceso = 158, .derecho = 607, .bits = 1},
    {.proceso = 159, .derecho = 610, .bits = 1},
    {.proceso = 160, .derecho = 611, .bits = 1},
    {.proceso = 162, .derecho = 618, .bits = 1},
    {.proceso = 163, .derecho = 621, .bits = 1},
    {.proceso = 164, .derecho = 622, .bits = kCualquierBitProceso},
    {.proceso = 165, .derecho = 627, .bits = 1},
    {.proceso = 166, .derecho = 630, .bits = 1},
    {.proceso = 167, .derecho = 633, .bits = 1},
    {.proceso = 168, .derecho = 645, .bits = 1},
    {.proceso = 169, .derecho = 647, .bits = 1},
    {.proceso = 170, .derecho = 637, .bits = 1},
    {.proceso = 171, .derecho = 644, .bits = 1},
    {.proceso = 172, .derecho = 642, .bits = 1},
    {.proceso = 173, .derecho = 655, .bits = 1},
    {.proceso = 174, .derecho = 661, .bits = 1},
    {.proceso = 175, .derecho = 662, .bits = 1},
    {.proceso = 176, .derecho = 663, .bits = 1},
    {.proceso = 177, .derecho = 639, .bits = 1},
    {.proceso = 178, .derecho = 671, .bits = 1},
    {.proceso = 179, .derecho = 672, .bits = 1},
    {.proceso = 180, .derecho = 667, .bits = 32},
    {.proceso = 181, .derecho = 674, .bits = 1},
    {.proceso = 182, .derecho = 773, .bits = 1},
    {.proceso = 183, .derecho = 717, .bits = 1},
    {.proceso = 187, .derecho = 713, .bits = 1},
    {.proceso = 188, .derecho = 708, .bits = 64},
    {.proceso = 189, .derecho = 714, .bits = 1},
    {.proceso = 190, .derecho = 708, .bits = 128},
    {.proceso = 191, .derecho = 711, .bits = 1},
    {.proceso = 192, .derecho = 712, .bits = 1},
    {.proceso = 193, .derecho = 710, .bits = 1},
    {.proceso = 194, .derecho = 709, .bits = 1},
    {.proceso = 195, .derecho = 719, .bits = 1},
    {.proceso = 196, .derecho = 725, .bits = 1},
    {.proceso = 197, .derecho = 726, .bits = 1},
    {.proceso = 198, .derecho = 749, .bits = 1},
    {.proceso = 199, .derecho = 751, .bits = 1},
    {.proceso = 202, .derecho = 98, .bits = 2},
    {.proceso = 203, .derecho = 756, .bits = 1},
    {.proceso = 204, .derecho = 758, .bits = 1},
    {.proceso = 206, .derecho = 764, .bits = 1},
    {.proceso = 207, .derecho = 755, .bits = 2},
    {.proceso = 209, .derecho = 767, .bits = 1},
    {.proceso = 210, .derecho = 768, .bits = 1},
    {.proceso = 211, .derecho = 769, .bits = 1},
    {.proceso = 215, .derecho = 772, .bits = 1},
    // The mass enrolment of supervisors adds supervisor users.
    {.proceso = 217, .derecho = 773, .bits = 1},
    {.proceso = 218, .derecho = 778, .bits = 1},
    {.proceso = 219, .derecho = 787, .bits = kCualquierBitProceso},
    {.proceso = 220, .derecho = 780, .bits = 1},
    {.proceso = 221, .derecho = 785, .bits = 1},
    {.proceso = 222, .derecho = 786, .bits = 1},
    {.proceso = 223, .derecho = 789, .bits = 1},
    {.proceso = 224, .derecho = 800, .bits = 1},
    {.proceso = 225, .derecho = 800, .bits = 1},
};

// The row of a process number, or nullptr.
constexpr const DerechoProceso *derechoDeProceso(int proceso)
{
    // Iterates by reference because the address of the row is returned; a copy would die with the
    // loop. The table is static, so the pointer stays valid for the whole run.
    for (const DerechoProceso &fila : kDerechosProcesos) {
        // The first match wins, so a second row added for the same number would have no effect.
        // The scan doesn't depend on the rows being sorted.
        if (fila.proceso == proceso) {
            return &fila;
        }
    }
    // Callers must test for this before they read a field. It is the opposite of finding the row
    // of process 44: that row opens the process to any session of the company, while a null result
    // leaves it to the administrators' group.
    return nullptr;
}

} // namespace cardo
