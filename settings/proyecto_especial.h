#pragma once

#include <QtGlobal>

namespace cardo {

// The special projects a company may have turned on; each value is the number of its bit in the
// hexadecimal text of the special-projects setting.
enum class ProyectoEspecial : quint8 {
    peNinguno,
    peCosteo,
    peTransferencias,
    pePolizaEspecial,
    peRecontrataciones,
    peProg3,
    peProg4,
    peProg5,
    peProg6,
    peProg7,
    peProg8,
    peProg9,
    peProg10,
    peProg11,
    peProg12,
    peProg13,
    peProg14,
    peProg15,
    peProg16,
    peProg17,
    peProg18,
    peProg19,
};

} // namespace cardo
