#include "catalogos/widgets/pantallas_catalogos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/edita_tabla_amortizacion.h"
#include "tablas/widgets/edita_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPointer>

#include <map>

namespace cardo {

namespace {

VelaClientDataSet *catalogosFuente(const QString &dataSet)
{
    DmCatalogos *dm = DmCatalogos::actual();
    return dm == nullptr ? nullptr : dm->lookup(dataSet);
}

struct PantallaCatalogo
{
    const char *clase;
    ConfigPantallaTabla config;
};

std::vector<PantallaCatalogo> catalogosCreaPantallas()
{
    std::vector<PantallaCatalogo> p;
    ConfigPantallaTabla amortizacion{"cdsTablasAmortizacion",
                                     "Tablas de Cotización SGM",
                                     484000,
                                     DmCatalogos::kDerechoTablasAmortizacion,
                                     {{"AT_CODIGO", "Código"},
                                      {"AT_DESCRIP", "Nombre"},
                                      {"AT_INGLES", "Inglés"},
                                      {"AT_NUMERO", "Número"},
                                      {"AT_ACTIVO", "Activo"}},
                                     true};
    amortizacion.fuente = catalogosFuente;
    p.push_back({"CatTablasAmortizacion", amortizacion});
    ConfigPantallaTabla sat{"cdsTiposSAT",
                            "Tipos de Conceptos",
                            70079,
                            DmCatalogos::kDerechoTiposSAT,
                            {{"TB_CODIGO", "Código"},
                             {"TB_ELEMENT", "Descripción"},
                             {"TB_SAT_CLA", "Clase"},
                             {"TB_SAT_NUM", "Número en SAT"}},
                            true};
    sat.fuente = catalogosFuente;
    // The catalogue is always fresh when the screen opens.
    sat.refrescaAlConectar = true;
    p.push_back({"CatTipoSAT", sat});
    ConfigPantallaTabla tools{"cdsTools",
                              "Herramientas",
                              60663,
                              DmCatalogos::kDerechoTools,
                              {{"TO_CODIGO", "Código"},
                               {"TO_DESCRIP", "Descripción"},
                               {"TO_INGLES", "Inglés"},
                               {"TO_NUMERO", "Número"},
                               {"TO_TEXTO", "Texto"}},
                              true};
    tools.fuente = catalogosFuente;
    p.push_back({"CatTools", tools});
    return p;
}

const std::vector<PantallaCatalogo> &catalogosPantallas()
{
    static const std::vector<PantallaCatalogo> todas = catalogosCreaPantallas();
    return todas;
}

ConfigEdicionTabla catalogosEdicionTools()
{
    using T = TipoControlTabla;
    ConfigEdicionTabla c;
    c.dataSet = "cdsTools";
    c.caption = "Herramienta";
    c.derecho = DmCatalogos::kDerechoTools;
    c.ayuda = 60663;
    c.campos = {{"TO_CODIGO", "Código:", T::Codigo},
                {"TO_DESCRIP", "Descripción:", T::Texto},
                {"TO_INGLES", "Inglés:", T::Texto},
                {"TO_NUMERO", "Número:", T::Numero, MascaraNumerica::mnPesos},
                {"TO_TEXTO", "Texto:", T::Texto},
                {"TO_COSTO", "Costo Unitario:", T::Numero, MascaraNumerica::mnPesos},
                {"TO_VAL_REP", "Valor Reposición:", T::Numero, MascaraNumerica::mnPesos},
                {"TO_VIDA", "Vida Util:", T::Numero, MascaraNumerica::mnDias},
                {"TO_VAL_BAJ", "Valor en Baja:", T::Numero, MascaraNumerica::mnPesos},
                {.campo = "TO_DESCTO",
                 .etiqueta = "Tipo de Descuento:",
                 .tipo = T::Lista,
                 .lista = ListasFijas::lfDescuentoTools}};
    c.alto = 390;
    c.ancho = 520;
    c.fuente = catalogosFuente;
    return c;
}

ConfigEdicionTabla catalogosEdicionTipoSat()
{
    using T = TipoControlTabla;
    ConfigEdicionTabla c;
    c.dataSet = "cdsTiposSAT";
    c.derecho = DmCatalogos::kDerechoTiposSAT;
    c.ayuda = 70079;
    c.campos = {{"TB_CODIGO", "Código:", T::Codigo},
                {"TB_ELEMENT", "Descripción:", T::Texto},
                {"TB_INGLES", "Inglés:", T::Texto},
                {"TB_NUMERO", "Número:", T::Numero},
                {"TB_TEXTO", "Texto:", T::Texto},
                {.campo = "TB_SAT_CLA",
                 .etiqueta = "Clase:",
                 .tipo = T::Lista,
                 .lista = ListasFijas::lfClaseConceptosSAT},
                {"TB_SAT_NUM", "Número SAT:", T::Numero, MascaraNumerica::mnDias}};
    c.alto = 320;
    c.ancho = 520;
    c.fuente = catalogosFuente;
    return c;
}

std::map<QString, QPointer<QDialog>> &catalogosDialogos()
{
    static std::map<QString, QPointer<QDialog>> dialogos;
    return dialogos;
}

} // namespace

const ConfigPantallaTabla *configPantallaCatalogo(const QString &clase)
{
    for (const PantallaCatalogo &p : catalogosPantallas()) {
        if (QLatin1String(p.clase) == clase) {
            return &p.config;
        }
    }
    return nullptr;
}

PantallaTabla *creaPantallaCatalogo(const QString &clase, QWidget *owner)
{
    const ConfigPantallaTabla *config = configPantallaCatalogo(clase);
    return config == nullptr ? nullptr : new PantallaTabla(*config, owner);
}

QStringList clasesPantallasCatalogos()
{
    QStringList clases;
    for (const PantallaCatalogo &p : catalogosPantallas()) {
        clases.append(QString::fromLatin1(p.clase));
    }
    return clases;
}

void abreEdicionCatalogo(const QString &dataSet)
{
    QPointer<QDialog> &forma = catalogosDialogos()[dataSet];
    if (forma.isNull()) {
        if (dataSet == QLatin1String("cdsTools")) {
            forma = new EditaTabla(catalogosEdicionTools());
        } else if (dataSet == QLatin1String("cdsTiposSAT")) {
            forma = new EditaTabla(catalogosEdicionTipoSat());
        } else if (dataSet == QLatin1String("cdsTablasAmortizacion")) {
            forma = new EditaTablaAmortizacion();
        } else {
            catalogosDialogos().erase(dataSet);
            return;
        }
        forma->setObjectName(QStringLiteral("Edit") + dataSet.mid(3));
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
}

QDialog *edicionCatalogo(const QString &dataSet)
{
    const auto it = catalogosDialogos().find(dataSet);
    return it == catalogosDialogos().end() ? nullptr : it->second.data();
}

void instalaEdicionCatalogos(DmCatalogos &dm)
{
    dm.abreEdicion = [](const QString &dataSet) { abreEdicionCatalogo(dataSet); };
}

void liberaEdicionCatalogos()
{
    for (auto &[nombre, forma] : catalogosDialogos()) {
        delete forma.data();
    }
    catalogosDialogos().clear();
}

} // namespace cardo
