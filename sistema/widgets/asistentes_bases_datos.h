#pragma once

namespace cardo {

class ArrancadoresAsistentes;
class DmSistema;

// The add-database wizards in the slots of their process numbers (they start no process; the
// launcher only opens them).
void registraAsistentesBasesDatos(ArrancadoresAsistentes &asistentes, DmSistema &dm);

} // namespace cardo
