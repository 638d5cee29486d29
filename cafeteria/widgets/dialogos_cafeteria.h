#pragma once

namespace cardo {

class DmCafeteria;

// Installs the cafeteria module's dialogs: the daily meal, the invitation, the gatehouse punch and
// the two capture grids, each made for its opening and freed after it.
void instalaDialogosCafeteria(DmCafeteria &dm);

} // namespace cardo
