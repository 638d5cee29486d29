/*
 * Puts a lookup chooser above a catalogue grid and turns the chosen key into a filter on the
 * grid's data set. The Tipo given at construction decides which catalogue feeds the chooser, which
 * field is filtered and what an empty key means. The filter is set again after connecting, after a
 * refresh and after a valid lookup, so the rows keep matching the chooser.
 * creaPantallaCompetencias picks the Tipo from the registry class name.
 */
#include "catalogos/widgets/pantallas_competencias.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "session/derechos_acceso.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QHBoxLayout>
#include <QLabel>

namespace cardo {

QString filtroPorCodigo(const char *campo, const QString &codigo)
{
    QString escapado = codigo;
    // A lone apostrophe would close the quoted value early. With the field TB_CODIGO, the code O'B
    // gives TB_CODIGO = 'O''B'.
    escapado.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The two-argument arg() fills both places in one pass, so a code that itself contains %1 is
    // kept as it is.
    return QStringLiteral(" %1 = '%2' ").arg(QString::fromLatin1(campo), escapado);
}

PantallaCompetencias::PantallaCompetencias(DmCatalogos &dm, ConfigPantallaTabla config, Tipo tipo,
                                           QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
    , m_tipo(tipo)
{
    QWidget *panel = panelSuperior(this, "PanelSelector");
    auto *etiqueta = new QLabel(tipo == Tipo::MatrizFunciones ? QStringLiteral("Grupo de Competencias:")
                                                              : QStringLiteral("Tipo:"),
                                panel);
    m_selector = new VelaKeyLookup(panel);
    m_selector->setObjectName(QStringLiteral("Selector"));
    m_selector->setMinimumWidth(360);
    etiqueta->setBuddy(m_selector);
    panel->layout()->addWidget(etiqueta);
    panel->layout()->addWidget(m_selector);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_selector, &VelaKeyLookup::validLookup, this, enSlot(this, [this] {
                filtra();
                // The competencies are read again with the new type; the groups only filter.
                if (m_tipo == Tipo::Competencias) {
                    doRefresh();
                }
            }));
}

VelaLookupDataSet *PantallaCompetencias::catalogoSelector() const
{
    if (m_tipo == Tipo::MatrizFunciones) {
        return &m_dm.cdsCatPerfiles();
    }
    // The type catalogues come through a table function that may be unset; the result is then null
    // and conectaDatos leaves the chooser without a data set.
    const ContextoEdicionOrganizacion &c = contextoEdicionOrganizacion(m_dm);
    const QString nombre =
        m_tipo == Tipo::Competencias ? QStringLiteral("cdsTCompetencias") : QStringLiteral("cdsTPerfiles");
    return c.tabla ? c.tabla(nombre) : nullptr;
}

void PantallaCompetencias::filtra()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        return;
    }
    const QString llave = m_selector->llave().trimmed();
    ds->setFiltered(false);
    if (m_tipo == Tipo::MatrizFunciones) {
        // The matrix keeps its filter on even with an empty key, which gives CP_CODIGO = '',
        // whereas the two catalogues below drop the filter.
        ds->setFilter(filtroPorCodigo("CP_CODIGO", llave));
        ds->setFiltered(true);
        return;
    }
    if (llave.isEmpty()) {
        ds->setFilter(QString());
        return;
    }
    ds->setFilter(filtroPorCodigo("TB_CODIGO", llave));
    ds->setFiltered(true);
}

void PantallaCompetencias::conectaDatos()
{
    if (VelaLookupDataSet *catalogo = catalogoSelector()) {
        catalogo->conectar();
        m_selector->setLookupDataset(catalogo);
    }
    PantallaTabla::conectaDatos();
    // The filter goes on after the base class has connected, because filtra() returns at once
    // while tabla() is null.
    filtra();
}

void PantallaCompetencias::refrescaDatos()
{
    PantallaTabla::refrescaDatos();
    filtra();
}

void PantallaCompetencias::desconectaDatos()
{
    m_selector->setLookupDataset(nullptr);
}

void PantallaCompetencias::agregar()
{
    if (m_tipo == Tipo::MatrizFunciones) {
        // A new row belongs to the group this screen shows, wherever another screen left the cursor.
        const QString grupo = m_selector->llave().trimmed();
        // With no group chosen, the cursor of cdsCatPerfiles stays where it is.
        if (!grupo.isEmpty()) {
            m_dm.cdsCatPerfiles().locate(QStringLiteral("CP_CODIGO"), OleVariant(grupo));
        }
    }
    PantallaTabla::agregar();
    if (m_tipo == Tipo::Competencias) {
        doRefresh();
    }
}

bool PantallaCompetencias::puedeModificar(QString &mensaje) const
{
    if (m_tipo == Tipo::MatrizFunciones) {
        return PantallaTabla::puedeModificar(mensaje);
    }
    if (checkDerechos(kBitConsulta)) {
        return true;
    }
    mensaje = QStringLiteral("No Tiene Permiso Para Modificar Registros");
    return false;
}

PantallaTabla *creaPantallaCompetencias(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                        QWidget *owner)
{
    using T = PantallaCompetencias::Tipo;
    const struct
    {
        const char *clase;
        T tipo;
    } pantallas[] = {{"CatCompetencias", T::Competencias},
                     {"CatPerfiles", T::Grupos},
                     {"CatMatrizPerfilComps", T::MatrizFunciones}};
    // config is moved from on a match and left untouched otherwise, so a caller that gets nullptr
    // can still use it.
    for (const auto &p : pantallas) {
        if (clase == QLatin1String(p.clase)) {
            return new PantallaCompetencias(dm, std::move(config), p.tipo, owner);
        }
    }
    return nullptr;
}

} // namespace cardo
