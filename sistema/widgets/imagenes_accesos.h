#pragma once

#include <QIcon>

namespace cardo {

// The images of the rights trees: a node's two tick states, and the group and company nodes of
// the copy chooser. Drawn once.
const QIcon &imagenPrendido();
const QIcon &imagenApagado();
const QIcon &imagenGrupoAcceso();
const QIcon &imagenEmpresaAcceso();

} // namespace cardo
