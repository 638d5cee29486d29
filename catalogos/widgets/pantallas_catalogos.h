#pragma once

#include "tablas/widgets/pantalla_tabla.h"

#include <QString>

class QDialog;

namespace cardo {

class DmCatalogos;

// The screens of the catalogs module that follow the lookup-table screen: "Tablas de Cotización
// SGM", "Tipos de Conceptos" and "Herramientas", by their registry class names "CatTablasAmortizacion",
// "CatTipoSAT" and "CatTools". nullptr (or no configuration) for another name.
const ConfigPantallaTabla *configPantallaCatalogo(const QString &clase);
PantallaTabla *creaPantallaCatalogo(const QString &clase, QWidget *owner);
// The registry class names of those screens.
QStringList clasesPantallasCatalogos();

// Opens the edit dialog of a data set of the catalogs module: each is made the first time and kept.
void abreEdicionCatalogo(const QString &dataSet);
// The dialog of a data set once made (tests); nullptr otherwise.
QDialog *edicionCatalogo(const QString &dataSet);
// Makes the data module open the dialogs of this layer; frees them on removal.
void instalaEdicionCatalogos(DmCatalogos &dm);
void liberaEdicionCatalogos();

} // namespace cardo
