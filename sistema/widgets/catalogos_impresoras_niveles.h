#pragma once

#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QString>

namespace cardo {

class DmSistema;

// The printers' catalogue (the control sequences of text printers) and the confidentiality
// levels' catalogue of the system module: a read-only grid screen each and its edit dialog,
// over the module's data sets.
ConfigPantallaTabla configPantallaImpresoras(DmSistema &dm);
ConfigPantallaTabla configPantallaNivel0(DmSistema &dm);
ConfigEdicionTabla configEditImpresoras(DmSistema &dm);
ConfigEdicionTabla configEditNivel0(DmSistema &dm);

// Opens the edit dialog of the class ("EditImpresoras", "EditNivel0"), made on its first use and
// kept; false when the class is none of these.
bool abreEdicionImpresorasNiveles(DmSistema &dm, const QString &clase);
// The kept dialog of the class; nullptr before its first use.
EditaTabla *edicionImpresorasNiveles(const QString &clase);
void liberaEdicionImpresorasNiveles();

} // namespace cardo
