/*
 * Builds the settings for three forms of the employee search and runs them through one shared
 * modal routine. A variant carries texts, switches and, for the two stamping forms, a callback
 * that queries the stamping module and fills the lookup data set; the remaining form leaves that
 * callback unset and is given the session instead. Control goes from a public search function to
 * its variant builder, then to ejecutaBusqueda, which shows the form and copies the choice out.
 * buscaEmpleadoListaTimbrado sits on top and picks the stamping or the session search from a
 * global setting.
 */
#include "timbrado/widgets/busca_empleado_timbrado.h"

#include "session/base_cliente.h"
#include "timbrado/dm_timbrado.h"
#include "ui/core/modal_script.h"

namespace cardo {

namespace {

const QString kBajasTransferidos = QStringLiteral("Mostrar Ba&jas y Transferidos:");

// The search callback hands over a ClientDataSet, while the stamping module is called with a
// VelaClientDataSet. The reference cast throws std::bad_cast for another kind of data set, so the
// stamping variants must run over a VelaClientDataSet, as the signatures of both stamping
// functions below ensure.
VelaClientDataSet &comoVela(ClientDataSet &ds)
{
    return dynamic_cast<VelaClientDataSet &>(ds);
}

// cliente may be null when the variant brings its own busca callback, as the stamping ones do; the
// session variant has none and comes with the session.
bool ejecutaBusqueda(VarianteBuscaEmpleado variante, BaseCliente *cliente, const QString &filtro,
                     QString &numero, QString &nombre, ClientDataSet &lookup, const OleVariant &empresa)
{
    BuscaEmpleado forma(std::move(variante));
    forma.setCliente(cliente);
    forma.setLookupDataSet(&lookup);
    forma.setEmpresaActual(empresa);
    forma.setFiltro(filtro);
    // An accepted form whose number is 0 counts as no choice. Both outputs are assigned below this
    // test, so the caller sees either a full result or no change.
    if (ejecutaModal(forma) != mrOk || forma.numeroEmpleado() == 0) {
        return false;
    }
    numero = QString::number(forma.numeroEmpleado());
    nombre = forma.nombreEmpleado();
    return true;
}

} // namespace

VarianteBuscaEmpleado varianteBuscaEmpleadoTimbrado(DmTimbrado &dm)
{
    VarianteBuscaEmpleado v;
    v.nombreForma = QStringLiteral("BuscaEmpleado_DevExTimbrado");
    v.textoBajas = kBajasTransferidos;
    v.hintBuscar = QStringLiteral("Buscar Un Empleado");
    v.noHay = QString::fromUtf8("¡ No Hay Empleados Con Estos Datos !");
    v.largoMaximo = 20;
    v.porNombre = false;
    v.conTransferidos = true;
    v.botonAceptar = true;
    v.limpiaTodo = true;
    v.nombreTrasNumero = false;
    // dm is captured by reference, so neither the variant nor a form made from it may outlive the
    // module. The split name parts go unused, since this form searches by free text alone.
    v.busca = [&dm](const QString &texto, const PartesBusquedaEmpleado &, const OleVariant &empresa,
                    ClientDataSet &ds) {
        dm.getEmpleadosBuscadosDevExTimbrado(texto, empresa, comoVela(ds));
    };
    return v;
}

VarianteBuscaEmpleado varianteBuscaEmpleadoTimbradoAvanzada(DmTimbrado &dm)
{
    VarianteBuscaEmpleado v;
    v.nombreForma = QStringLiteral("BuscaEmpleado_DevExTimbradoAvanzada");
    v.textoBajas = kBajasTransferidos;
    v.conTransferidos = true;
    v.nombreTrasNumero = false;
    v.busca = [&dm](const QString &texto, const PartesBusquedaEmpleado &partes, const OleVariant &empresa,
                    ClientDataSet &ds) {
        // When the text was split into a name, the parts go to the name search and texto is not
        // used; otherwise the query is the same free-text one as in the plain stamping form.
        if (partes.porNombre) {
            dm.getEmpleadosBuscadosDevExTimbradoAvanzada(partes.apellidoPaterno, partes.apellidoMaterno,
                                                         partes.nombre, QString(), QString(), QString(),
                                                         empresa, comoVela(ds));
        } else {
            dm.getEmpleadosBuscadosDevExTimbrado(texto, empresa, comoVela(ds));
        }
    };
    return v;
}

VarianteBuscaEmpleado varianteBuscaEmpleadoAvanzada()
{
    VarianteBuscaEmpleado v;
    v.nombreForma = QStringLiteral("BuscaEmpleado_DevExAvanzada");
    return v;
}

bool buscaEmpleadoTimbradoEnDataSet(DmTimbrado &dm, const QString &filtro, QString &numero, QString &nombre,
                                    VelaClientDataSet &lookup, const OleVariant &empresa)
{
    return ejecutaBusqueda(varianteBuscaEmpleadoTimbrado(dm), nullptr, filtro, numero, nombre, lookup,
                           empresa);
}

bool buscaEmpleadoTimbradoAvanzadaEnDataSet(DmTimbrado &dm, const QString &filtro, QString &numero,
                                            QString &nombre, VelaClientDataSet &lookup,
                                            const OleVariant &empresa)
{
    return ejecutaBusqueda(varianteBuscaEmpleadoTimbradoAvanzada(dm), nullptr, filtro, numero, nombre, lookup,
                           empresa);
}

bool buscaEmpleadoAvanzadaEnDataSet(BaseCliente &cliente, const QString &filtro, QString &numero,
                                    QString &nombre, ClientDataSet &lookup, const OleVariant &empresa)
{
    return ejecutaBusqueda(varianteBuscaEmpleadoAvanzada(), &cliente, filtro, numero, nombre, lookup,
                           empresa);
}

bool buscaEmpleadoListaTimbrado(DmTimbrado &dm, BaseCliente &cliente, const QString &filtro, QString &numero,
                                QString &nombre)
{
    const ContextoTimbrado &c = dm.contexto();
    // globalBooleano is tested before it is called, so a context that lacks it takes the session
    // search, just as one where the global is off.
    if (c.globalBooleano && c.globalBooleano(kGlobalConsiderarTransferidos)) {
        return buscaEmpleadoTimbradoAvanzadaEnDataSet(dm, filtro, numero, nombre,
                                                      dm.cdsEmpleadoLookUpTimbrado(),
                                                      c.empresa ? c.empresa() : OleVariant());
    }
    // On this path the lookup and the company both come from the session rather than from the
    // module's context, so they match the search that uses them.
    return buscaEmpleadoAvanzadaEnDataSet(cliente, filtro, numero, nombre, cliente.cdsEmpleadoLookUp(),
                                          cliente.empresa());
}

} // namespace cardo
