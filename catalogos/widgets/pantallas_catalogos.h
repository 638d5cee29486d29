#pragma once

#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;

namespace cardo {

class DmCatalogos;

// The browse screens of the catalogs module on the kit's table screen, by their registry class
// names ("CatPuestos", "CatTurnos", "CosteoCriteriosPorConcepto", ...): a configuration each, and
// a screen of its own where it adds actions (positions, holidays, loan rules, costing concepts).
// What a screen leaves empty (caption, help context, rights) comes from its catalogue's
// descriptor. None (or nullptr) for another name.
std::optional<ConfigPantallaTabla> configPantallaCatalogo(DmCatalogos &dm, const QString &clase);
PantallaTabla *creaPantallaCatalogo(DmCatalogos &dm, const QString &clase, QWidget *owner);
// The registry class names of the screens the shell registers (a screen whose data is not served
// yet has its configuration but no registration).
QStringList clasesPantallasCatalogos();

// The kit's edit dialog of a catalogue ("cdsTools", "cdsTiposSAT"); none for another data set.
std::optional<ConfigEdicionTabla> configEdicionCatalogo(DmCatalogos &dm, const QString &dataSet);
// Opens the edit dialog of a data set of the catalogs module: each is made the first time and kept.
void abreEdicionCatalogo(DmCatalogos &dm, const QString &dataSet);
// The dialog of a data set once made (tests); nullptr otherwise.
QDialog *edicionCatalogo(const QString &dataSet);
// Makes the data module open the dialogs of this layer; frees them on removal.
void instalaEdicionCatalogos(DmCatalogos &dm);
void liberaEdicionCatalogos();

} // namespace cardo
