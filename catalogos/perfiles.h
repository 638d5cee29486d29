#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cardo {

class DmCatalogos;
class VelaClientDataSet;

// What the position profiles keep in the catalogs module: the section whose fields and
// description rows are shown, the columns of the section's other fields, whether a profile is
// being added, whether a description row is being edited, and the one group and the fields of the
// section that the description dialog is built from. The widgets install the wizard that a new
// profile runs; the shell the change notices.
struct EstadoPerfiles
{
    QString seccionCampos;
    QString listaCampos;
    bool agregandoPerfil = false;
    bool editando = false;
    ListaClasificaciones clasificaciones;
    ListaCampos camposAdic;
    // The new-profile wizard on the appended row of cdsPerfiles; unset: the row stays appended.
    std::function<void()> muestraWizard;
    std::function<void(const std::vector<int> &entidades)> setDataChange;
};

// The position profiles of the catalogs module: sections, their fields, the positions with a
// profile, the profiles and their description rows.
class PerfilesCatalogos final
{
public:
    static constexpr int kEntidadPerfiles = 267;
    static constexpr int kEntidadSecciones = 270;
    static constexpr int kCatalogoPerfiles = 37;
    static constexpr int kDerechoSecciones = 512;
    static constexpr int kDerechoCampos = 513;
    static constexpr int kDerechoPerfiles = 522;

    static EstadoPerfiles &estado(DmCatalogos &dm);

    // The description columns that a section's field may name.
    static QStringList columnasDescripcion();
    // The kind of additional field that a field's capture kind (lfControles) builds.
    static ExCampoTipo tipoCampo(int control);
    // Whether the capture kind suits the column ("DP_NUME_..." only numbers, and so on); a column
    // of none of the known kinds takes any.
    static bool controlValido(const QString &columna, int control);

    // True when no row of cdsPerfilesPuesto is the position's: a position has one profile only.
    static bool puedeCrearPerfil(DmCatalogos &dm, const QString &codigo);
    // Copies the profile of fuente to destino on the server and opens the copy for editing; an
    // error box when the copy is not among the profiles that come back.
    static void copiarPerfil(DmCatalogos &dm, const QString &fuente, const QString &destino);
    // Makes the section current: the description rows filtered to it, its fields fetched and the
    // group and the fields of the description dialog rebuilt.
    static void filtraDatosSeccion(DmCatalogos &dm, const QString &seccion, const QString &descripcion);
    // Rebuilds the columns of the other fields of the section: every field but the one on
    // campo ("" for a new field).
    static void llenaListaCampos(DmCatalogos &dm, VelaClientDataSet &campos, const QString &campo);

    // The send of a list whose new rows take their order number from the server: posts, sends
    // the delta through graba (which gives the reconcile answer, the error count and the
    // number), reconciles and, when nothing remains pending, stores the number in the row
    // without leaving a change behind. False when rows were refused.
    using GrabaConOrden = std::function<OleVariant(const OleVariant &delta, int &errores, int &orden)>;
    static bool enviaConOrden(VelaClientDataSet &ds, const QString &campoOrden, const GrabaConOrden &graba);
};

} // namespace cardo
