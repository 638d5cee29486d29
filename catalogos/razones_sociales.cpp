#include "catalogos/razones_sociales.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "catalogos/instaladores.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace razones_sociales {

namespace {

const QString kRsEncabezadoCifrada = QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----");

Field &rsCampo(const ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

// Sets a field only when its value differs, so that an untouched row sends nothing.
void rsAsigna(Field &campo, const OleVariant &valor)
{
    if (campo.value() != valor) {
        campo.setValue(valor);
    }
}

} // namespace

bool tieneLlavePrivada(const ClientDataSet &ds)
{
    if (!rsCampo(ds, "RS_KEY_PR").asString().trimmed().isEmpty()) {
        return true;
    }
    const Field *llave = ds.findField(QStringLiteral("RS_LLAVE"));
    return llave != nullptr && llave->asString() == QLatin1String("S");
}

void validaAntesDeGrabar(ClientDataSet &ds, const QDate &hoy)
{
    DmCatalogos::validaCodigo(ds, QStringLiteral("RS_CODIGO"));
    const double subsidio = rsCampo(ds, "RS_SUBSID").asFloat();
    if (subsidio > 1.0 || subsidio < 0.0) {
        rsCampo(ds, "RS_SUBSID").focusControl();
        throw DataSetError(QString::fromUtf8(kSubsidioFueraDeRango));
    }
    if (rsCampo(ds, "RS_SELLO").asString() == QLatin1String("S")) {
        const QString llave = rsCampo(ds, "RS_KEY_PR").asString().trimmed();
        // A key in the clear never goes to the server: only the encrypted form is kept.
        if (rsCampo(ds, "RS_KEY_PU").asString().trimmed().isEmpty() || !tieneLlavePrivada(ds) ||
            (!llave.isEmpty() && !llave.startsWith(kRsEncabezadoCifrada))) {
            throw DataSetError(QString::fromUtf8(kArchivosNoValidados));
        }
        if (!selloVigente(rsCampo(ds, "RS_VAL_INI").asDateTime(), rsCampo(ds, "RS_VAL_FIN").asDateTime(),
                          hoy)) {
            throw DataSetError(QString::fromUtf8(kSelloNoVigente));
        }
        return;
    }
    for (const char *memo : {"RS_CERT", "RS_KEY_PU", "RS_KEY_PR"}) {
        rsAsigna(rsCampo(ds, memo), OleVariant(QStringLiteral(" ")));
    }
    for (const char *texto : {"RS_SERIAL", "RS_ISSUETO", "RS_ISSUEBY"}) {
        rsAsigna(rsCampo(ds, texto), OleVariant(QString()));
    }
    for (const char *fecha : {"RS_VAL_INI", "RS_VAL_FIN"}) {
        if (!rsCampo(ds, fecha).asDateTime().isEmpty()) {
            rsCampo(ds, fecha).setAsDateTime(DateTime());
        }
    }
}

void aplicaSello(ClientDataSet &ds, const SelloSat &sello)
{
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
    rsCampo(ds, "RS_KEY_PR").setAsString(sello.llavePrivadaCifradaPem);
    rsCampo(ds, "RS_CERT").setAsString(sello.certificadoPem);
    rsCampo(ds, "RS_SERIAL").setAsString(sello.serie);
    rsCampo(ds, "RS_ISSUETO").setAsString(sello.emitidoA);
    rsCampo(ds, "RS_ISSUEBY").setAsString(sello.emitidoPor);
    rsCampo(ds, "RS_VAL_INI").setAsDateTime(sello.vigenteDesde);
    rsCampo(ds, "RS_VAL_FIN").setAsDateTime(sello.vigenteHasta);
    rsCampo(ds, "RS_KEY_PU").setAsString(sello.llavePublicaPem);
}

QString textoCertificado(const ClientDataSet &ds)
{
    if (rsCampo(ds, "RS_SELLO").asString() != QLatin1String("S")) {
        return {};
    }
    return QStringLiteral("Serie: %1\nEmitido a: %2\nEmitido por: %3\nVigente desde %4 hasta %5 ")
        .arg(rsCampo(ds, "RS_SERIAL").asString(), rsCampo(ds, "RS_ISSUETO").asString(),
             rsCampo(ds, "RS_ISSUEBY").asString(), fechaCorta(rsCampo(ds, "RS_VAL_INI").asDateTime()),
             fechaCorta(rsCampo(ds, "RS_VAL_FIN").asDateTime()));
}

} // namespace razones_sociales

namespace {

struct HoyRazonesSociales
{
    std::function<QDate()> hoy;
};

struct EstadosRazonesSociales
{
    VelaLookupDataSet *estados = nullptr;
};

} // namespace

void fijaHoyRazonesSociales(DmCatalogos &dm, std::function<QDate()> hoy)
{
    dm.estado<HoyRazonesSociales>().hoy = std::move(hoy);
}

QDate hoyRazonesSociales(DmCatalogos &dm)
{
    const HoyRazonesSociales &e = dm.estado<HoyRazonesSociales>();
    return e.hoy ? e.hoy() : QDate::currentDate();
}

void fijaEstadosRazonesSociales(DmCatalogos &dm, VelaLookupDataSet *estados)
{
    dm.estado<EstadosRazonesSociales>().estados = estados;
}

VelaLookupDataSet *estadosRazonesSociales(DmCatalogos &dm)
{
    return dm.estado<EstadosRazonesSociales>().estados;
}

void instalaRazonesSociales(DmCatalogos &dm)
{
    VelaLookupDataSet &rs = dm.cdsRSocial();
    rs.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getRSocial(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("RS_CODIGO"));
    };
    // A write that the server took whole tells the screens that look legal entities up.
    rs.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        const bool habia =
            d.state() == DataSetState::Edit || d.state() == DataSetState::Insert || d.changeCount() > 0;
        if (dm.grabaCatalogo(d) && habia) {
            dm.notifyDataChange({entidad::kRazonesSociales}, TipoEstado::stNinguno);
        }
    };
    rs.events().beforePost = [&dm](ClientDataSet &d) {
        if (d.field(QStringLiteral("RS_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("RS_CODIGO")).focusControl();
        }
        razones_sociales::validaAntesDeGrabar(d, hoyRazonesSociales(dm));
    };
}

} // namespace cardo
