/*
 * Attaches lookups and change handlers to the fields of the employee record, so that a code typed
 * in one field fills others from the tables. creaCamposEmpleado resolves the tables once, adds the
 * lookup fields and then installs the onChange handlers, which later position a table on the code
 * and copy from its current row. The session calls it through the hook set by
 * conectaCamposEmpleado. The handlers keep pointers to the tables and a reference to the module,
 * so these must outlive the record's fields.
 */
#include "recursos/empleado_campos.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "session/dm_cliente.h"

namespace cardo {

namespace {

// Returns nullptr when the hook is unset or gives no table; the users of the result accept that.
// Connecting here matters because ecLookup and ecPosiciona both turn down an inactive table.
VelaLookupDataSet *ecTabla(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    VelaLookupDataSet *tabla = c.lookupTablas ? c.lookupTablas(QString::fromLatin1(nombre)) : nullptr;
    if (tabla != nullptr) {
        tabla->conectar();
    }
    return tabla;
}

QString ecTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr ? QString() : f->asString();
}

// The record's field takes the table's value when the table has one.
void ecCopiaTexto(const ClientDataSet &tabla, const char *origen, ClientDataSet &registro,
                  const char *destino)
{
    const QString valor = ecTexto(tabla, origen);
    Field *f = registro.findField(QString::fromLatin1(destino));
    // Only the test trims: the value is stored as the table has it. A blank in the table leaves
    // the record's text untouched, so a neighbourhood without a clinic does not erase one already
    // entered.
    if (f != nullptr && !valor.trimmed().isEmpty()) {
        f->setAsString(valor);
    }
}

// The row of the code in the table; false for a blank code, a missing table or an unknown code.
bool ecPosiciona(ClientDataSet *tabla, const char *llave, const QString &codigo)
{
    // The null test must come first, as the later terms use the pointer. A successful locate moves
    // the table's cursor, and callers then read the fields of that row.
    return tabla != nullptr && tabla->isActive() && !codigo.trimmed().isEmpty() &&
           tabla->locate(QString::fromLatin1(llave), OleVariant(codigo));
}

void ecLookup(VelaClientDataSet &empleado, VelaLookupDataSet *fuente, const char *nombre, const char *llave)
{
    const QString campo = QString::fromLatin1(nombre);
    // A lookup that already exists is left alone, so running the creation twice on the same record
    // does not add it twice.
    if (fuente == nullptr || !fuente->isActive() || empleado.findField(campo) != nullptr ||
        empleado.findField(QString::fromLatin1(llave)) == nullptr) {
        return;
    }
    empleado.createSimpleLookup(*fuente, campo, QString::fromLatin1(llave));
}

void ecContratoChange(DmRecursos &dm, ClientDataSet &registro)
{
    const ContextoRecursos &c = dm.contexto();
    VelaClientDataSet *contratos =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsContratos")) : nullptr;
    if (contratos == nullptr) {
        return;
    }
    // The catalogue is asked for and connected at each change, unlike the tables captured when the
    // fields are made.
    contratos->conectar();
    if (!ecPosiciona(contratos, "TB_CODIGO", ecTexto(registro, "CB_CONTRAT"))) {
        return;
    }
    Field *vence = registro.findField(QStringLiteral("CB_FEC_COV"));
    const Field *inicio = registro.findField(QStringLiteral("CB_FEC_CON"));
    const Field *dias = contratos->findField(QStringLiteral("TB_DIAS"));
    if (vence == nullptr || inicio == nullptr) {
        return;
    }
    // A null start date is passed on as an empty DateTime and a missing TB_DIAS as 0 days, so the
    // expiry is rewritten in those cases too rather than keeping its previous value.
    vence->setAsDateTime(ConsultasEmpleado::calculaVencimiento(
        inicio->isNull() ? DateTime() : inicio->asDateTime(), dias == nullptr ? 0 : dias->asInteger()));
}

} // namespace

void creaCamposEmpleado(DmRecursos &dm, VelaClientDataSet &empleado)
{
    VelaLookupDataSet *estados = ecTabla(dm, "cdsEstado");
    VelaLookupDataSet *colonias = ecTabla(dm, "cdsColonia");
    VelaLookupDataSet *municipios = ecTabla(dm, "cdsMunicipios");
    VelaLookupDataSet *bancos = ecTabla(dm, "cdsBancos");
    ecLookup(empleado, estados, "TB_ELEMENT", "CB_ENT_NAC");
    ecLookup(empleado, colonias, "TB_ELEM_COL", "CB_COD_COL");
    ecLookup(empleado, bancos, "TB_ELEM_BAN", "CB_BANCO");

    // Gives nullptr for a field the record lacks, and the handler for it is then not installed.
    const auto evento = [&empleado](const char *campo) -> FieldEvents * {
        Field *f = empleado.findField(QString::fromLatin1(campo));
        return f == nullptr ? nullptr : &f->events();
    };
    if (FieldEvents *e = evento("CB_COD_COL")) {
        e->onChange = [colonias](Field &campo) {
            ClientDataSet &registro = campo.dataSet();
            // The captured table may be null; this check returns before it is dereferenced. An
            // unknown or blank code changes nothing in the record.
            if (!ecPosiciona(colonias, "TB_CODIGO", campo.asString())) {
                return;
            }
            ecCopiaTexto(*colonias, "TB_ELEMENT", registro, "CB_COLONIA");
            ecCopiaTexto(*colonias, "TB_CLINICA", registro, "CB_CLINICA");
            ecCopiaTexto(*colonias, "TB_CODPOST", registro, "CB_CODPOST");
            ecCopiaTexto(*colonias, "TB_ZONA", registro, "CB_ZONA");
        };
    }
    if (FieldEvents *e = evento("CB_MUNICIP")) {
        e->onChange = [municipios](Field &campo) {
            if (!ecPosiciona(municipios, "TB_CODIGO", campo.asString())) {
                return;
            }
            Field *estado = campo.dataSet().findField(QStringLiteral("CB_ESTADO"));
            const QString entidad = ecTexto(*municipios, "TB_ENTIDAD");
            // The state is written only when it differs, which spares a needless change. Unlike
            // the neighbourhood's copies, a blank TB_ENTIDAD is written too and clears the state.
            if (estado != nullptr && estado->asString() != entidad) {
                estado->setAsString(entidad);
            }
        };
    }
    // The expiry depends on both fields, so a change in either one recalculates it from the
    // current values of the two.
    for (const char *campo : {"CB_CONTRAT", "CB_FEC_CON"}) {
        if (FieldEvents *e = evento(campo)) {
            e->onChange = [&dm](Field &f) { ecContratoChange(dm, f.dataSet()); };
        }
    }
}

void conectaCamposEmpleado(DmCliente &cliente, DmRecursos *dm)
{
    if (dm == nullptr) {
        cliente.setAlCrearCamposEmpleado({});
        return;
    }
    // The lambda keeps the pointer, not a copy of the module, so the hook must be cleared with
    // nullptr before the module goes away.
    cliente.setAlCrearCamposEmpleado(
        [dm](VelaClientDataSet &empleado) { creaCamposEmpleado(*dm, empleado); });
}

} // namespace cardo
