#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"

#include "catalogos/conceptos.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/edita_costeo.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/edita_nom_params.h"
#include "catalogos/widgets/edita_regla_prestamo.h"
#include "catalogos/widgets/edita_razon_social.h"
#include "catalogos/widgets/puestos_dialogos.h"
#include "catalogos/widgets/edita_tabla_amortizacion.h"
#include "catalogos/widgets/ediciones_folios.h"
#include "catalogos/widgets/ediciones_turnos.h"
#include "catalogos/widgets/prestaciones_ediciones.h"
#include "catalogos/widgets/tipos_pension_edicion.h"
#include "foundation/widgets/documentos_blob.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/search/busqueda_version.h"

#include <QPointer>

#include <map>

namespace cardo {

namespace {

// The screens of the catalogues, with the columns and behaviour of their own; the rest comes
// from the descriptor.
std::vector<ConfigPantallaTabla> catalogosPantallas()
{
    return {{.dataSet = kCatalogoTablasAmortizacion.dataSet,
             .columnas = {{"AT_CODIGO", "Código"},
                          {"AT_DESCRIP", "Nombre"},
                          {"AT_INGLES", "Inglés"},
                          {"AT_NUMERO", "Número"},
                          {"AT_ACTIVO", "Activo"}}},
            // The catalogue is always fresh when the screen opens.
            {.dataSet = kCatalogoTiposSAT.dataSet,
             .columnas = {{"TB_CODIGO", "Código"},
                          {"TB_ELEMENT", "Descripción"},
                          {"TB_SAT_CLA", "Clase"},
                          {"TB_SAT_NUM", "Número en SAT"}},
             .refrescaAlConectar = true},
            {.dataSet = descriptorCatalogo(Cds::SSocial).dataSet,
             .columnas = {{"TB_CODIGO", "Código"},
                          {"TB_ELEMENT", "Descripción"},
                          {"TB_PRIMAVA", "Prima Vacacional"},
                          {"TB_DIAS_AG", "Aguinaldo"},
                          {"TB_ACTIVO", "Activo"}}},
            {.dataSet = descriptorCatalogo(Cds::TiposPension).dataSet,
             .columnas = {{"TP_CODIGO", "Código"},
                          {"TP_NOMBRE", "Nombre"},
                          {"TP_APL_NOM", "Nóminas"},
                          {"TP_CO_PENS_TXT", "Base de Pago"}}},
            {.dataSet = kCatalogoTools.dataSet,
             .columnas = {{"TO_CODIGO", "Código"},
                          {"TO_DESCRIP", "Descripción"},
                          {"TO_INGLES", "Inglés"},
                          {"TO_NUMERO", "Número"},
                          {"TO_TEXTO", "Texto"}}}};
}

std::vector<ConfigEdicionTabla> catalogosEdiciones(DmCatalogos &dm)
{
    using T = TipoControlTabla;
    return {{.dataSet = kCatalogoTools.dataSet,
             .caption = "Herramienta",
             .campos = {{"TO_CODIGO", "Código:", T::Codigo},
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
                         .lista = ListasFijas::lfDescuentoTools}},
             .alto = 390,
             .ancho = 520},
            {.dataSet = kCatalogoTiposSAT.dataSet,
             .campos = {{"TB_CODIGO", "Código:", T::Codigo},
                        {"TB_ELEMENT", "Descripción:", T::Texto},
                        {"TB_INGLES", "Inglés:", T::Texto},
                        {"TB_NUMERO", "Número:", T::Numero},
                        {"TB_TEXTO", "Texto:", T::Texto},
                        {.campo = "TB_SAT_CLA",
                         .etiqueta = "Clase:",
                         .tipo = T::Lista,
                         .lista = ListasFijas::lfClaseConceptosSAT},
                        {"TB_SAT_NUM", "Número SAT:", T::Numero, MascaraNumerica::mnDias}},
             .alto = 320,
             .ancho = 520},
            configEdicionNomParams(dm)};
}

std::map<QString, QPointer<QDialog>> &catalogosDialogos()
{
    static std::map<QString, QPointer<QDialog>> dialogos;
    return dialogos;
}

} // namespace

std::optional<ConfigPantallaTabla> configPantallaCatalogo(DmCatalogos &dm, const QString &clase)
{
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        if (*d.clase == '\0' || clase != QLatin1String(d.clase)) {
            continue;
        }
        for (ConfigPantallaTabla &config : catalogosPantallas()) {
            if (std::string_view(config.dataSet) == d.dataSet) {
                config.caption = d.caption;
                config.ayuda = d.ayuda;
                config.derecho = d.derecho;
                config.fuente = [&dm](const QString &dataSet) -> VelaClientDataSet * {
                    return dm.lookup(dataSet);
                };
                return config;
            }
        }
    }
    return std::nullopt;
}

PantallaTabla *creaPantallaCatalogo(DmCatalogos &dm, const QString &clase, QWidget *owner)
{
    std::optional<ConfigPantallaTabla> config = configPantallaCatalogo(dm, clase);
    return config ? new PantallaTabla(std::move(*config), owner) : nullptr;
}

QStringList clasesPantallasCatalogos()
{
    QStringList clases;
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        if (*d.clase != '\0') {
            clases.append(QString::fromLatin1(d.clase));
        }
    }
    return clases;
}

std::optional<ConfigEdicionTabla> configEdicionCatalogo(DmCatalogos &dm, const QString &dataSet)
{
    const DescriptorCatalogo *d = descriptorCatalogo(dataSet.toStdString());
    if (d == nullptr) {
        return std::nullopt;
    }
    for (ConfigEdicionTabla &config : catalogosEdiciones(dm)) {
        if (std::string_view(config.dataSet) == d->dataSet) {
            config.tabla = d->numero;
            config.derecho = d->derecho;
            if (!config.ayuda.has_value()) {
                config.ayuda = d->ayuda;
            }
            config.fuente = [&dm](const QString &nombre) -> VelaClientDataSet * { return dm.lookup(nombre); };
            config.lookups = [&dm](const QString &nombre) { return dm.lookup(nombre); };
            return config;
        }
    }
    return std::nullopt;
}

void abreEdicionCatalogo(DmCatalogos &dm, const QString &dataSet)
{
    QPointer<QDialog> &forma = catalogosDialogos()[dataSet];
    if (forma.isNull()) {
        if (dataSet == QLatin1String(kCatalogoTablasAmortizacion.dataSet)) {
            forma = new EditaTablaAmortizacion(dm);
        } else if (QDialog *turnos = creaEdicionTurnos(dm, dataSet)) {
            forma = turnos;
        } else if (QDialog *costeo = creaEdicionCosteo(dm, dataSet)) {
            forma = costeo;
        } else if (QDialog *regla = creaEdicionReglaPrestamo(dm, dataSet)) {
            forma = regla;
        } else if (QDialog *folios = creaEdicionFoliosEventos(dm, dataSet)) {
            forma = folios;
        } else if (QDialog *prestaciones = creaEdicionPrestaciones(dm, dataSet)) {
            forma = prestaciones;
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::TiposPension).dataSet)) {
            forma = new EditCatTiposPension(dm);
        } else if (dataSet == QLatin1String(descriptorCatalogo(Cds::RSocial).dataSet)) {
            forma = new EditaRazonSocial(dm);
        } else if (QDialog *puestos = creaDialogoPuestos(dm, dataSet)) {
            forma = puestos;
        } else if (QDialog *organizacion = creaEdicionOrganizacion(dm, dataSet)) {
            forma = organizacion;
        } else if (std::optional<ConfigEdicionTabla> config = configEdicionCatalogo(dm, dataSet)) {
            forma = new EditaTabla(std::move(*config));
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
    dm.abreEdicion = [&dm](const QString &dataSet) { abreEdicionCatalogo(dm, dataSet); };
    dm.cdsTiposSAT().onLookupSearch = [](VelaLookupDataSet &ds, bool &ok, const QString &filtro,
                                         QString &codigo, QString &descripcion) {
        ok = buscaTipoSATVersion(ds, filtro, codigo, descripcion);
    };
    ConceptosCatalogos::estado(dm).buscaConceptos = &buscaConceptosVersion;
    dm.documentos.abre = &abreDocumento;
    dm.documentos.carga = &cargaDocumento;
    instalaEdicionTurnos(dm);
    instalaEdicionCosteo(dm);
    instalaAutorizacionConceptosVersiones(dm);
}

void liberaEdicionCatalogos()
{
    for (auto &[nombre, forma] : catalogosDialogos()) {
        delete forma.data();
    }
    catalogosDialogos().clear();
}

} // namespace cardo
