/*
 * Wires the two nested data sets of the alimony pensions, a pension and its percentage rows, by
 * installing handlers on them. Opening the pensions binds the percentages to the qryDetail field,
 * so the percentage set follows the current pension. Edits on either side stay local until
 * alEnviarDatos posts both and sends the pensions' delta in one call. Insertion and deletion pass
 * the order number from a before handler to a later one through EstadoPensiones, which the module
 * keeps.
 */
#include "recursos/pensiones.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <vector>

namespace cardo {

namespace {

// Carries PS_ORDEN between the handlers of one operation: maxOrden from beforeInsert to
// onNewRecord, ordenABorrar from beforeDelete to afterDelete. Each is written again when its
// operation starts, so a value left by an earlier one is not reused.
struct EstadoPensiones
{
    int maxOrden = 0;
    int ordenABorrar = 0;
};

// Gives nullptr when no catalogue provider is set or when the data set is not a lookup one, so
// callers test the result before using it.
VelaLookupDataSet *penTipos(DmRecursos &dm)
{
    VelaClientDataSet *ds = dm.contexto().dataSetCatalogos
                                ? dm.contexto().dataSetCatalogos(QStringLiteral("cdsTiposPension"))
                                : nullptr;
    return dynamic_cast<VelaLookupDataSet *>(ds);
}

void penPost(ClientDataSet &d)
{
    if (d.isEditing()) {
        d.post();
    }
}

// The pensions after the deleted one move down one place, each with its percentage rows.
void penRenumera(DmRecursos &dm, VelaClientDataSet &pensiones, int borrado)
{
    ClientDataSet &porcentajes = dm.cdsPorcPensiones();
    // Bookmarks are gathered before anything is written, since a new PS_ORDEN may move the row
    // within the index and upset a loop that is still walking it.
    std::vector<RecordId> siguientes;
    for (pensiones.first(); !pensiones.eof(); pensiones.next()) {
        if (pensiones.field(QStringLiteral("PS_ORDEN")).asInteger() > borrado) {
            siguientes.push_back(pensiones.bookmark());
        }
    }
    // In ascending order, so that each order is free when the next pension takes it.
    for (const RecordId id : siguientes) {
        // With pensions 1, 3 and 4 left after deleting 2, the pension of order 3 becomes 2 and
        // then 4 becomes 3. Standing on the pension also brings its own percentage rows into the
        // nested set, which is what the inner loops rewrite.
        pensiones.gotoBookmark(id);
        const int nuevo = pensiones.field(QStringLiteral("PS_ORDEN")).asInteger() - 1;
        pensiones.edit();
        pensiones.field(QStringLiteral("PS_ORDEN")).setAsInteger(nuevo);
        if (porcentajes.isActive()) {
            std::vector<RecordId> renglones;
            for (porcentajes.first(); !porcentajes.eof(); porcentajes.next()) {
                renglones.push_back(porcentajes.bookmark());
            }
            for (const RecordId r : renglones) {
                porcentajes.gotoBookmark(r);
                porcentajes.edit();
                porcentajes.field(QStringLiteral("PS_ORDEN")).setAsInteger(nuevo);
                porcentajes.post();
            }
        }
        pensiones.post();
    }
}

void penEnvia(DmRecursos &dm, VelaClientDataSet &pensiones)
{
    VelaClientDataSet &porcentajes = dm.cdsPorcPensiones();
    // The nested rows are posted before the pension that holds them, so that both are in the delta
    // before the changes are counted.
    penPost(porcentajes);
    penPost(pensiones);
    if (pensiones.changeCount() == 0) {
        return;
    }
    int errores = pensiones.changeCount();
    OleVariant respuesta;
    {
        const ClientDataSet::ControlsDisabled quiet(pensiones);
        respuesta = dm.servidor().grabaPensionesAlimenticias(dm.empresa(), pensiones.deltaNull(), errores);
    }
    if (pensiones.reconciliar(respuesta) || pensiones.changeCount() == 0) {
        dm.avisa({PensionesRecursos::kEntidadPensiones});
    }
}

} // namespace

void instalaPensiones(DmRecursos &dm)
{
    VelaClientDataSet &pensiones = dm.cdsHisPensionesAlimenticias();
    VelaClientDataSet &porcentajes = dm.cdsPorcPensiones();
    pensiones.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // Both catalogues are connected before setData opens the set, because the alCrearCampos
        // handlers look at whether they are active to choose between a lookup and a calculated
        // column.
        if (VelaLookupDataSet *tipos = penTipos(dm)) {
            tipos->conectar();
        }
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
        d.setData(dm.servidor().getPensionesAlimenticias(dm.empresa(), dm.empleado()).toByteArray());
    };
    pensiones.events().afterOpen = [&dm](ClientDataSet &d) {
        if (Field *detalle = d.findField(QStringLiteral("qryDetail"))) {
            dm.cdsPorcPensiones().setDataSetField(detalle);
        }
    };
    pensiones.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
            d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                 QStringLiteral("US_CODIGO"));
        } else {
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
        }
        if (d.findField(QStringLiteral("PS_FECHA")) != nullptr) {
            d.maskFecha(QStringLiteral("PS_FECHA"));
        }
        if (d.findField(QStringLiteral("PS_FIJA")) != nullptr) {
            d.maskPesos(QStringLiteral("PS_FIJA"));
        }
    };
    pensiones.events().beforeInsert = [&dm](ClientDataSet &d) {
        const ClientDataSet::ControlsDisabled quiet(d);
        // The highest order is taken here, while the cursor can still move freely; in onNewRecord
        // the new row is already the current one. Sorted by PS_ORDEN, the last row has the highest
        // order: 1, 2, 3 gives 3 and the new pension gets 4, while an empty set gives 0 and then
        // 1.
        d.setIndexFieldNames(QStringLiteral("PS_ORDEN"));
        d.last();
        dm.estado<EstadoPensiones>().maxOrden =
            d.isEmpty() ? 0 : d.field(QStringLiteral("PS_ORDEN")).asInteger();
    };
    pensiones.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        d.field(QStringLiteral("PS_ORDEN")).setAsInteger(dm.estado<EstadoPensiones>().maxOrden + 1);
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        d.field(QStringLiteral("PS_FECHA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("PS_ACTIVA")).setAsString(QStringLiteral("S"));
    };
    pensiones.events().beforePost = [](ClientDataSet &d) {
        Field &beneficiario = d.field(QStringLiteral("PS_BENEFIC"));
        // A name made only of spaces counts as empty. Throwing from beforePost stops the post, and
        // focusControl comes first so that the user lands on the field to correct.
        if (beneficiario.asString().trimmed().isEmpty()) {
            beneficiario.focusControl();
            throw DataSetError(QString::fromUtf8("Nombre del Beneficiario No Puede Quedar Vacío"));
        }
        if (Field *fija = d.findField(QStringLiteral("PS_FIJA"));
            fija != nullptr && fija->asCurrency() < Currency()) {
            fija->focusControl();
            throw DataSetError(QString::fromUtf8("La Cantidad Fija No Puede Ser Negativa"));
        }
    };
    pensiones.events().afterCancel = [&porcentajes](ClientDataSet &) {
        if (porcentajes.isActive()) {
            // Percentage rows posted while the pension was being edited would outlive its cancel,
            // so their pending changes are dropped too.
            porcentajes.cancelUpdates();
        }
    };
    // The percentage rows of a deleted pension go with it on the server, in the same write.
    pensiones.events().beforeDelete = [&dm](ClientDataSet &d) {
        // The row is gone by the time afterDelete runs, so its order is noted now.
        dm.estado<EstadoPensiones>().ordenABorrar = d.field(QStringLiteral("PS_ORDEN")).asInteger();
    };
    pensiones.events().afterDelete = [&dm](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        penRenumera(dm, d, dm.estado<EstadoPensiones>().ordenABorrar);
        // enviando is true when the deletion happens inside a send already under way; starting
        // another from there would nest the two.
        if (!d.enviando()) {
            d.enviar();
        }
    };
    pensiones.alEnviarDatos = [&dm](VelaClientDataSet &d) { penEnvia(dm, d); };
    pensiones.alModificar = [&dm](VelaClientDataSet &) {
        dm.abreForma(FormaRecursos::kEditHisPensionAlimenticia);
    };

    porcentajes.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("PP_PORCENT")) != nullptr) {
            d.maskTasa(QStringLiteral("PP_PORCENT"));
        }
        VelaLookupDataSet *tipos = penTipos(dm);
        if (tipos != nullptr && tipos->isActive()) {
            d.createSimpleLookup(*tipos, QStringLiteral("TP_CODIGO_TXT"), QStringLiteral("TP_CODIGO"));
        } else {
            d.createCalculated(QStringLiteral("TP_CODIGO_TXT"), FieldType::String, 30);
        }
        // The rows show the type with its description and the percentage, however they were read.
        for (int i = 0; i < d.fieldCount(); ++i) {
            d.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, titulo] :
             {std::pair{"TP_CODIGO", "Código"}, std::pair{"TP_CODIGO_TXT", "Descripción"},
              std::pair{"PP_PORCENT", "Porcentaje"}}) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
        if (Field *tipo = d.findField(QStringLiteral("TP_CODIGO"))) {
            // An empty code passes here so that the field can be cleared; beforePost refuses it
            // when the row is saved. The lookup uses upper case, so a code typed in small letters
            // is accepted when the catalogue holds it in capitals.
            tipo->events().onValidate = [&dm](Field &f) {
                const QString codigo = f.asString();
                if (codigo.isEmpty()) {
                    return;
                }
                VelaLookupDataSet *tipos = penTipos(dm);
                QString descripcion;
                if (tipos == nullptr || !tipos->lookupKey(codigo.toUpper(), QString(), descripcion)) {
                    throw DataSetError(
                        QString::fromUtf8("No Existe el Código: %1 en Catálogo de Tipos de Pensión")
                            .arg(codigo));
                }
            };
        }
    };
    porcentajes.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("PP_PORCENT")).setAsFloat(0);
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        // The row takes its order from the current pension, so the pension must already have its
        // PS_ORDEN when a percentage is added.
        d.field(QStringLiteral("PS_ORDEN"))
            .setAsInteger(dm.cdsHisPensionesAlimenticias().field(QStringLiteral("PS_ORDEN")).asInteger());
    };
    porcentajes.events().beforePost = [](ClientDataSet &d) {
        Field &tipo = d.field(QStringLiteral("TP_CODIGO"));
        if (tipo.asString().trimmed().isEmpty()) {
            tipo.focusControl();
            throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
        }
        // The code is kept as the catalogue writes it, whatever case the user typed.
        const QString codigo = tipo.asString().trimmed().toUpper();
        if (codigo != tipo.asString()) {
            tipo.setAsString(codigo);
        }
        Field &porcentaje = d.field(QStringLiteral("PP_PORCENT"));
        if (porcentaje.asFloat() < 0 || porcentaje.asFloat() > 100) {
            porcentaje.focusControl();
            throw DataSetError(QString::fromUtf8("El Porcentaje Debe Estar Entre 0 y 100"));
        }
    };
    porcentajes.events().afterDelete = [&dm](ClientDataSet &) {
        VelaClientDataSet &p = dm.cdsHisPensionesAlimenticias();
        // Removing a percentage row puts the pension itself in edit, so that saving or cancelling
        // the pension covers the removal.
        if (!p.isEditing()) {
            p.edit();
        }
    };
}

} // namespace cardo
