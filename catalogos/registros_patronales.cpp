/*
 * Wires the handlers of the employer registrations and of the premium rows nested in them. Loading
 * the registrations connects the legal entities first, since the name lookup and the default of a
 * new row read them, and opening them binds the premiums to the nested field. A post checks the
 * registration and then carries its code into the premiums, while a cancel drops their pending
 * changes. The day used for new premium rows comes from state kept in the module, so it can be
 * replaced from outside.
 */
#include "catalogos/registros_patronales.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

struct EstadoRegistrosPatronales
{
    // Empty until setHoy runs; hoy() tests it before the call, because calling an empty
    // std::function throws.
    std::function<QDate()> hoy;
};

const QString kRegistrosDetalle = QStringLiteral("qryDetail");

Field &registrosCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

// Runs both when the premium fields are created and after each open, so it has to give the same
// result when repeated on the same fields.
void registrosFormatosPrimas(VelaClientDataSet &d)
{
    for (const char *tasa : {"RT_PRIMA", "RT_PTANT", "RT_M"}) {
        d.maskTasa(QString::fromLatin1(tasa));
    }
    for (const char *pesos : {"RT_S", "RT_I", "RT_D", "RT_N", "RT_F"}) {
        d.maskPesos(QString::fromLatin1(pesos));
    }
    d.maskFecha(QStringLiteral("RT_FECHA"));
    if (Field *fecha = d.findField(QStringLiteral("RT_FECHA"))) {
        fecha->setEditMask(QStringLiteral("90/90/0099;1; "));
    }
}

// The premium rows carry their registration's code, which a new registration may get after its
// first premiums were added.
void registrosLlaveEnPrimas(VelaClientDataSet &primas, const QString &codigo)
{
    // With no premiums open there is nothing to stamp, and the registration can still be posted.
    if (!primas.isActive()) {
        return;
    }
    primas.postData();
    for (primas.first(); !primas.eof(); primas.next()) {
        // Rows that already carry the code are skipped, so they gain no needless change. Two
        // premiums added under an empty code both become "A1" when the registration is saved as
        // "A1"; a second save edits neither. The walk counts on the order by RT_FECHA set in
        // afterOpen: an order by TB_CODIGO could move a row while it is being stamped.
        if (registrosCampo(primas, "TB_CODIGO").asString() != codigo) {
            primas.edit();
            registrosCampo(primas, "TB_CODIGO").setAsString(codigo);
            primas.post();
        }
    }
}

} // namespace

void RegistrosPatronales::setHoy(DmCatalogos &dm, std::function<QDate()> hoy)
{
    dm.estado<EstadoRegistrosPatronales>().hoy = std::move(hoy);
}

QDate RegistrosPatronales::hoy(DmCatalogos &dm)
{
    const EstadoRegistrosPatronales &e = dm.estado<EstadoRegistrosPatronales>();
    return e.hoy ? e.hoy() : QDate::currentDate();
}

void instalaRegistrosPatronales(DmCatalogos &dm)
{
    VelaLookupDataSet &r = dm.cdsRPatron();
    VelaLookupDataSet &primas = dm.cdsPRiesgo();
    r.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        dm.cdsRSocial().conectar();
        d.setData(dm.servidorCatalogos().getRPatron(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    r.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("TB_MODULO"), ListasFijas::lfRPatronModulo);
        d.listaFija(QStringLiteral("TB_CLASE"), ListasFijas::lfClaseRiesgo);
        VelaLookupDataSet &razones = dm.cdsRSocial();
        // Connected here as well, so that building the lookup does not depend on the load handler
        // having run first.
        razones.conectar();
        if (d.findField(QStringLiteral("RS_CODIGO")) != nullptr) {
            d.createLookup(razones, QStringLiteral("RS_NOMBRE"), QStringLiteral("RS_CODIGO"),
                           QStringLiteral("RS_CODIGO"), QStringLiteral("RS_NOMBRE"));
        }
    };
    // The premiums follow the registration on which it stands; the link outlives new data.
    r.events().afterOpen = [&primas](ClientDataSet &d) {
        // An existing link to this same set is left alone, and data without the nested field
        // leaves the premiums unbound instead of failing.
        if (primas.masterDataSet() != &d && d.findField(kRegistrosDetalle) != nullptr) {
            primas.setDataSetField(&d.field(kRegistrosDetalle));
            primas.setIndexFieldNames(QStringLiteral("RT_FECHA"));
        }
    };
    r.events().onNewRecord = [&dm](ClientDataSet &d) {
        registrosCampo(d, "TB_MODULO").setAsInteger(1);
        registrosCampo(d, "TB_CLASE").setAsInteger(0);
        for (const char *no : {"TB_PLANPER", "TB_PLANPRE", "TB_STYPS"}) {
            registrosCampo(d, no).setAsString(QStringLiteral("N"));
        }
        registrosCampo(d, "TB_ACTIVO").setAsString(QStringLiteral("S"));
        VelaLookupDataSet &razones = dm.cdsRSocial();
        // The default is the entity on which the other set's cursor stands. With no entities the
        // field stays empty, and beforePost refuses the row until one is chosen.
        if (razones.isActive() && !razones.isEmpty()) {
            registrosCampo(d, "RS_CODIGO").setAsString(registrosCampo(razones, "RS_CODIGO").asString());
        }
    };
    r.events().beforePost = [&primas](ClientDataSet &d) {
        if (registrosCampo(d, "TB_CODIGO").asString().trimmed().isEmpty()) {
            // Only moves the focus; the check of the code is left to validaCodigo.
            registrosCampo(d, "TB_CODIGO").focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("TB_CODIGO"));
        // Class 0 carries no fraction: class 0 with fraction 12 is stored with 0, while class 3
        // keeps its 12.
        if (registrosCampo(d, "TB_CLASE").asInteger() == 0 &&
            registrosCampo(d, "TB_FRACC").asInteger() != 0) {
            registrosCampo(d, "TB_FRACC").setAsInteger(0);
        }
        if (registrosCampo(d, "RS_CODIGO").asString().trimmed().isEmpty()) {
            registrosCampo(d, "RS_CODIGO").focusControl();
            throw DataSetError(QString::fromUtf8(RegistrosPatronales::kRazonSocialVacia));
        }
        // Comes last, so a registration refused by a check above leaves its premium rows
        // untouched.
        registrosLlaveEnPrimas(primas, registrosCampo(d, "TB_CODIGO").asString());
    };
    r.events().afterCancel = [&primas](ClientDataSet &) {
        if (primas.isActive() && primas.changeCount() > 0) {
            primas.cancelUpdates();
        }
    };

    primas.alCrearCampos = &registrosFormatosPrimas;
    primas.events().afterOpen = [&primas](ClientDataSet &) { registrosFormatosPrimas(primas); };
    primas.events().onNewRecord = [&dm, &r](ClientDataSet &d) {
        // The registration may still have no code at this moment; registrosLlaveEnPrimas puts the
        // final one in when it is posted.
        registrosCampo(d, "TB_CODIGO").setAsString(registrosCampo(r, "TB_CODIGO").asString());
        registrosCampo(d, "RT_FECHA").setAsDateTime(DateTime::fromQDate(RegistrosPatronales::hoy(dm)));
    };
    // A premium row deleted while the registration is browsed is written with its next post.
    primas.events().afterDelete = [&r](ClientDataSet &) {
        // A registration in insert or edit is already open for its post, and an empty set has no
        // row to edit.
        if (r.state() == DataSetState::Browse && !r.isEmpty()) {
            r.edit();
        }
    };
    // The premiums travel inside their registration: they are never sent on their own.
    primas.alEnviarDatos = nullptr;
    primas.alModificar = nullptr;
}

} // namespace cardo
