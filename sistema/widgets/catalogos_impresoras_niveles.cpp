/*
 * Describes the printer and confidentiality catalogues and manages their edit dialogs. The config
 * functions only fill structures; each carries a fuente function that fetches the data set from dm
 * when it is called. abreEdicionImpresorasNiveles turns a class name into an EditaTabla built from
 * the matching structure and keeps it in a map, so later calls show the same dialog again. The
 * dialogs hold dm by reference through fuente, so it must outlive them, and
 * liberaEdicionImpresorasNiveles destroys those still alive.
 */
#include "sistema/widgets/catalogos_impresoras_niveles.h"

#include "sistema/dm_sistema.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPointer>

#include <map>

namespace cardo {

namespace {

constexpr int kDerechoImpresoras = 249;
constexpr int kDerechoNivel0 = 282;
constexpr int kAyudaNivel0 = 80818;

// A QPointer turns null when its dialog is destroyed elsewhere, so an entry can exist without a
// dialog, and the next opening builds a new one.
std::map<QString, QPointer<EditaTabla>> &edicionesImpresorasNiveles()
{
    static std::map<QString, QPointer<EditaTabla>> formas;
    return formas;
}

// The returned function ignores the name it is given, as these screens have a single data set. It
// captures dm by reference, not the data set itself, which is looked up on each call.
std::function<VelaClientDataSet *(const QString &)> fuenteImpresoras(DmSistema &dm)
{
    return [&dm](const QString &) -> VelaClientDataSet * { return &dm.cdsImpresoras(); };
}

std::function<VelaClientDataSet *(const QString &)> fuenteNivel0(DmSistema &dm)
{
    return [&dm](const QString &) -> VelaClientDataSet * { return &dm.datos().cdsNivel0(); };
}

} // namespace

ConfigPantallaTabla configPantallaImpresoras(DmSistema &dm)
{
    return {.dataSet = "cdsImpresoras",
            .caption = "Impresoras",
            .derecho = kDerechoImpresoras,
            .columnas = {{"PI_NOMBRE", "Nombre"}},
            .buscar = false,
            .fuente = fuenteImpresoras(dm),
            .busqueda = BusquedaTabla::Ninguna,
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

ConfigPantallaTabla configPantallaNivel0(DmSistema &dm)
{
    return {.dataSet = "cdsNivel0",
            .caption = "Confidencialidad",
            .ayuda = kAyudaNivel0,
            .derecho = kDerechoNivel0,
            .columnas = {{"TB_CODIGO", "Código"}, {"TB_ELEMENT", "Descripción"}},
            .fuente = fuenteNivel0(dm),
            .ajuste = kAjusteRefrescar | kAjusteBorrar};
}

// The name of the printer comes first and carries no page; the control sequences follow, nine
// marked "Generales" and five marked "Especiales", which gives 15 fields in all.
ConfigEdicionTabla configEditImpresoras(DmSistema &dm)
{
    ConfigEdicionTabla config{.dataSet = "cdsImpresoras",
                              .caption = "Impresoras",
                              .derecho = kDerechoImpresoras,
                              .ayuda = 0,
                              .alto = 390,
                              .paginas = {"Generales", "Especiales"},
                              .fuente = fuenteImpresoras(dm)};
    config.campos.push_back({.campo = "PI_NOMBRE", .etiqueta = "Nombre:"});
    // The page texts must repeat those of paginas above exactly, since a field refers to its page
    // by text. The table is local, but its strings are literals and outlive it.
    const struct
    {
        const char *campo;
        const char *etiqueta;
        const char *pagina;
    } secuencias[] = {
        {"PI_CHAR_10", "Ancho Normal:", "Generales"},
        {"PI_CHAR_12", "Semi-Comprimido:", "Generales"},
        {"PI_CHAR_17", "Comprimido:", "Generales"},
        {"PI_UNDE_ON", "Inicio Subrayado:", "Generales"},
        {"PI_UNDE_OF", "Fin Subrayado:", "Generales"},
        {"PI_BOLD_ON", "Inicio Negrita:", "Generales"},
        {"PI_BOLD_OF", "Fin Negrita:", "Generales"},
        {"PI_ITAL_ON", "Inicio Italica:", "Generales"},
        {"PI_ITAL_OF", "Fin Italica:", "Generales"},
        {"PI_EJECT", "Eject:", "Especiales"},
        {"PI_RESET", "Reset de Impresora:", "Especiales"},
        {"PI_6_LINES", "Imprimir 6 Renglones / Pulgada:", "Especiales"},
        {"PI_8_LINES", "Imprimir 8 Renglones / Pulgada:", "Especiales"},
        {"PI_LANDSCA", "Impresión Landscape:", "Especiales"},
    };
    for (const auto &s : secuencias) {
        config.campos.push_back({.campo = s.campo, .etiqueta = s.etiqueta, .pagina = s.pagina});
    }
    return config;
}

ConfigEdicionTabla configEditNivel0(DmSistema &dm)
{
    return {.dataSet = "cdsNivel0",
            .caption = "Confidencialidad",
            .derecho = kDerechoNivel0,
            .ayuda = kAyudaNivel0,
            .campos = {{.campo = "TB_CODIGO", .etiqueta = "Código:", .tipo = TipoControlTabla::Codigo},
                       {.campo = "TB_ELEMENT", .etiqueta = "Descripción:"}},
            .alto = 180,
            .fuente = fuenteNivel0(dm)};
}

bool abreEdicionImpresorasNiveles(DmSistema &dm, const QString &clase)
{
    // operator[] inserts an empty entry for a new class name; the branches below either fill it or
    // take it out again.
    QPointer<EditaTabla> &forma = edicionesImpresorasNiveles()[clase];
    if (forma.isNull()) {
        if (clase == QLatin1String("EditImpresoras")) {
            forma = new EditaTabla(configEditImpresoras(dm));
        } else if (clase == QLatin1String("EditNivel0")) {
            forma = new EditaTabla(configEditNivel0(dm));
        } else {
            // Drops the entry just inserted, so that unknown names leave nothing in the map. forma
            // refers to that entry and must not be used after this line.
            edicionesImpresorasNiveles().erase(clase);
            return false;
        }
        forma->setObjectName(clase);
        registraFormaDeAplicacion(forma.data());
    }
    // Whatever way the dialog ends, the call returns true: the result says that the class is
    // known, not that something was saved.
    ejecutaModal(*forma);
    return true;
}

// Uses find rather than operator[], so that asking does not create an entry. A dialog destroyed in
// the meantime also gives nullptr.
EditaTabla *edicionImpresorasNiveles(const QString &clase)
{
    const auto it = edicionesImpresorasNiveles().find(clase);
    return it != edicionesImpresorasNiveles().end() ? it->second.data() : nullptr;
}

void liberaEdicionImpresorasNiveles()
{
    for (auto &[clase, forma] : edicionesImpresorasNiveles()) {
        // data() is null for a dialog already gone, and deleting a null pointer does nothing.
        delete forma.data();
    }
    edicionesImpresorasNiveles().clear();
}

} // namespace cardo
