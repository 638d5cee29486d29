#include "catalogos/dm_catalogos.h"

#include "catalogos/instaladores.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

DmCatalogos::DmCatalogos(ContextoCatalogos contexto)
    : m_contexto(std::move(contexto))
{
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        const DescriptorCatalogo &d = kDescriptoresCatalogos[i];
        if (d.tipo == TipoDataSet::Lookup) {
            m_dataSets[i] = std::make_unique<VelaLookupDataSet>();
        } else {
            m_dataSets[i] = std::make_unique<VelaClientDataSet>();
        }
        instala(*m_dataSets[i], d);
    }
    int cuantos = 0;
    const InstaladorCatalogo *instaladores = instaladoresCatalogos(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        instaladores[i](*this);
    }
}

DmCatalogos::~DmCatalogos() = default;

APIClienteCatalogos &DmCatalogos::servidorCatalogos() const
{
    return APIClienteCatalogos::getSingleton();
}

VelaLookupDataSet &DmCatalogos::lookupDe(Cds cds)
{
    if (descriptorCatalogo(cds).tipo != TipoDataSet::Lookup) {
        throw Error(QStringLiteral("%1 no es un catálogo de búsqueda")
                        .arg(QString::fromLatin1(descriptorCatalogo(cds).dataSet)));
    }
    return static_cast<VelaLookupDataSet &>(dataSet(cds));
}

VelaLookupDataSet *DmCatalogos::lookup(const QString &nombre)
{
    const DescriptorCatalogo *d = descriptorCatalogo(std::string_view(nombre.toLatin1().constData()));
    if (d == nullptr || d->tipo != TipoDataSet::Lookup) {
        return nullptr;
    }
    return static_cast<VelaLookupDataSet *>(m_dataSets[std::size_t(d - kDescriptoresCatalogos)].get());
}

VelaClientDataSet *DmCatalogos::dataSet(const QString &nombre)
{
    const DescriptorCatalogo *d = descriptorCatalogo(std::string_view(nombre.toLatin1().constData()));
    return d == nullptr ? nullptr : m_dataSets[std::size_t(d - kDescriptoresCatalogos)].get();
}

const DescriptorCatalogo *DmCatalogos::descriptor(const VelaClientDataSet &ds) const
{
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        if (m_dataSets[i].get() == &ds) {
            return &kDescriptoresCatalogos[i];
        }
    }
    return nullptr;
}

void DmCatalogos::validaCodigo(ClientDataSet &dataSet, const QString &campo)
{
    if (dataSet.field(campo).asString().trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8("El Código No Puede Quedar Vacío"));
    }
}

void DmCatalogos::enviaAlMomento(ClientDataSet &c)
{
    auto &d = static_cast<VelaClientDataSet &>(c);
    if (!d.enviando()) {
        d.enviar();
    }
}

void DmCatalogos::instala(VelaClientDataSet &ds, const DescriptorCatalogo &catalogo)
{
    ds.setName(QString::fromLatin1(catalogo.dataSet));
    ds.setOwnerName(QStringLiteral("dmCatalogos"));
    ds.setUsaCache(catalogo.cache);
    if (catalogo.tipo == TipoDataSet::Lookup) {
        auto &l = static_cast<VelaLookupDataSet &>(ds);
        l.setLookupName(QString::fromUtf8(catalogo.lookupName));
        l.setLookupKeyField(QString::fromLatin1(catalogo.campoLlave));
        l.setLookupDescriptionField(QString::fromLatin1(catalogo.campoDescripcion));
        l.setLookupActivoField(QString::fromLatin1(catalogo.campoActivo));
        l.setLookupConfidenField(QString::fromLatin1(catalogo.campoConfidencialidad));
        const int derecho = catalogo.derecho;
        if (derecho == kDerechoNiega) {
            l.onGetRights = [](VelaClientDataSet &, int, bool &hasRights) { hasRights = false; };
        } else if (derecho > 0) {
            l.onGetRights = [this, derecho](VelaClientDataSet &, int right, bool &hasRights) {
                hasRights = m_contexto.tieneDerecho && m_contexto.tieneDerecho(derecho, right);
            };
        }
    }
    ds.alModificar = [this](VelaClientDataSet &d) {
        if (abreEdicion) {
            abreEdicion(d.name());
        }
    };
    if (catalogo.numero > 0) {
        ds.alEnviarDatos = [this](VelaClientDataSet &d) { grabaCatalogo(d); };
    }
    if (!catalogo.reconciliaPropio) {
        ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
            return reconciliaErrorGeneral(row, kind, error);
        };
    }
    if (catalogo.errorAlGrabar) {
        ds.events().onPostError = [](ClientDataSet &, const DataSetError &error, DataAction &action) {
            dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
            action = DataAction::Abort;
        };
    }
    if (catalogo.validaCodigo) {
        const QString campo = QString::fromLatin1(catalogo.campoLlave);
        ds.events().beforePost = [campo](ClientDataSet &d) {
            if (d.field(campo).asString().trimmed().isEmpty()) {
                d.field(campo).focusControl();
            }
            validaCodigo(d, campo);
        };
    }
    if (catalogo.enviaAlGrabar) {
        ds.events().afterPost = &DmCatalogos::enviaAlMomento;
    }
    if (catalogo.enviaAlBorrar) {
        ds.events().afterDelete = &DmCatalogos::enviaAlMomento;
    }
}

bool DmCatalogos::grabaCatalogo(VelaClientDataSet &ds)
{
    const DescriptorCatalogo *catalogo = descriptor(ds);
    if (catalogo == nullptr || catalogo->numero <= 0) {
        throw Error(QStringLiteral("%1 no se graba como catálogo").arg(ds.name()));
    }
    ds.postData();
    if (ds.changeCount() <= 0) {
        return true;
    }
    int errores = 0;
    return ds.reconciliar(
        servidorCatalogos().grabaCatalogo(empresa(), catalogo->numero, ds.deltaNull(), errores));
}

} // namespace cardo
