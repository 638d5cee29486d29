/*
 * Loads, checks and saves the premium quotation tables and their costs by age range, and keeps the
 * list of ranges used to find overlaps. The list exists from creaListaCostoSGM to
 * liberaListaCostoSGM; while it does, each cost is compared with it before the post, and it is
 * filled again after a post or a deletion. Saving a table posts its open cost row too, and the
 * costs are sent only once the table has been accepted.
 */
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

// A cost row's age range may not meet another row's range of the table being edited: neither of
// its ends may fall inside the other range, nor may it enclose it.
void tablasAmortizacionValidaCosto(ClientDataSet &d, const std::optional<std::vector<CostoSGM>> &lista)
{
    const int inicio = d.field(QStringLiteral("AC_EDADINI")).asInteger();
    const int fin = d.field(QStringLiteral("AC_EDADFIN")).asInteger();
    // Age 0 is accepted, so a range may start at birth; -1 is refused.
    if (inicio < 0 || fin < 0) {
        throw DataSetError(QStringLiteral("El rango de Edad debe ser Mayor a 0 (Cero)"));
    }
    // Currency() is zero, so a cost of zero passes, which is also what a new row starts with.
    if (d.field(QStringLiteral("AC_CHOMBRE")).asCurrency() < Currency() ||
        d.field(QStringLiteral("AC_CMUJER")).asCurrency() < Currency()) {
        throw DataSetError(QStringLiteral("El costo debe ser Mayor a 0 (Cero)"));
    }
    // Equal ends are allowed: 30 to 30 covers a single age.
    if (fin < inicio) {
        throw DataSetError(
            QString::fromUtf8("La Edad de Inicio debe ser menor ó igual a la Edad Final del Rango"));
    }
    // Without a list the overlap tests are skipped and only the checks above apply.
    if (!lista) {
        return;
    }
    // Entries are numbered from 1, so 0 matches none and a new row is compared with all of them.
    int propio = 0;
    if (d.state() == DataSetState::Edit) {
        // The list still holds the range from before the edit, so the row finds its own entry by
        // its old values. Without that, changing 20-30 to 20-35 would be refused for meeting
        // itself.
        const int viejoInicio = d.field(QStringLiteral("AC_EDADINI")).oldValue().toInt();
        const int viejoFin = d.field(QStringLiteral("AC_EDADFIN")).oldValue().toInt();
        for (const CostoSGM &c : *lista) {
            if (c.edadInicial == viejoInicio && c.edadFin == viejoFin) {
                propio = c.indice;
                break;
            }
        }
    }
    for (const CostoSGM &c : *lista) {
        if (c.indice == propio) {
            continue;
        }
        // Both ends of a range belong to it. Against an existing 18-30, a new 10-18 is refused
        // because 18 is inside, 10-17 passes, and 10-40 gets past both end tests and is caught by
        // the last one.
        if (c.edadInicial <= inicio && inicio <= c.edadFin) {
            throw DataSetError(QStringLiteral("La Edad Inicial Esta dentro de Otro Rango de Edad"));
        }
        if (c.edadInicial <= fin && fin <= c.edadFin) {
            throw DataSetError(QStringLiteral("La Edad Fin Esta dentro de Otro Rango de Edad"));
        }
        // Neither end inside the other range, yet the two meet: the new one encloses it.
        if (inicio <= c.edadInicial && c.edadFin <= fin) {
            throw DataSetError(QStringLiteral("El Rango de Edad contiene a Otro Rango de Edad"));
        }
    }
}

void tablasAmortizacionInstalaCostos(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsCostosAmortizacion();
    // Written with their table's right through their own operation (GrabaCostosTablaAmort).
    c.alModificar = nullptr;
    c.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("AC_CHOMBRE"));
        d.maskPesos(QStringLiteral("AC_CMUJER"));
    };
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("AT_CODIGO"))
            .setAsString(dm.cdsTablasAmortizacion().field(QStringLiteral("AT_CODIGO")).asString());
        d.field(QStringLiteral("AC_CHOMBRE")).setAsFloat(0);
        d.field(QStringLiteral("AC_CMUJER")).setAsFloat(0);
    };
    c.events().beforePost = [&dm](ClientDataSet &d) { tablasAmortizacionValidaCosto(d, dm.listaCostoSGM()); };
    c.events().afterPost = [&dm](ClientDataSet &) {
        // The test matters because llenarListaCostosSGM creates a missing list, which would switch
        // the overlap checks on after any post.
        if (dm.listaCostoSGM()) {
            dm.llenarListaCostosSGM();
        }
    };
    // Copies the handler as it is at this point, so it has to stay below the assignment of
    // afterPost.
    c.events().afterDelete = c.events().afterPost;
    c.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        int errores = 0;
        d.reconciliar(dm.servidorCatalogos().grabaCostosTablaAmort(dm.empresa(), d.deltaNull(), errores));
    };
}

} // namespace

// The premium quotation tables of the medical insurance with their costs by age range.
void instalaTablasAmortizacion(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTablasAmortizacion();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        OleVariant costos;
        const OleVariant tablas = dm.servidorCatalogos().getTablasAmortizacion(dm.empresa(), costos);
        d.setData(tablas.toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("AT_CODIGO"));
        VelaLookupDataSet &c = dm.cdsCostosAmortizacion();
        c.setData(costos.toByteArray());
        c.setUniqueKeyFields(QString());
        c.setIndexFieldNames(QStringLiteral("AT_CODIGO;AC_EDADINI"));
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("AT_ACTIVO")).setAsString(QStringLiteral("S"));
    };
    t.events().beforePost = [&dm](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("AT_CODIGO"));
        if (d.field(QStringLiteral("AT_DESCRIP")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("AT_DESCRIP")).focusControl();
            throw DataSetError(QString::fromUtf8("Descripción No Puede Quedar Vacía"));
        }
        // An open cost row is posted inside the table's own post, so a cost that fails its check
        // stops the table as well.
        dm.cdsCostosAmortizacion().postData();
    };
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        // Needed besides the call in beforePost, which does not run when the table itself has
        // nothing to post.
        dm.cdsCostosAmortizacion().postData();
        // The costs of a table that the server refused would land on the table of that code.
        if (dm.grabaCatalogo(d)) {
            dm.cdsCostosAmortizacion().enviar();
        }
    };
    t.events().afterDelete = &DmCatalogos::enviaAlMomento;
    // Drops the pending changes of the whole cost set, not just those of the row under the cursor.
    t.events().afterCancel = [&dm](ClientDataSet &) { dm.cdsCostosAmortizacion().cancelUpdates(); };
    tablasAmortizacionInstalaCostos(dm);
}

void DmCatalogos::creaListaCostoSGM()
{
    // Replaces any list already there, and its mere existence turns the overlap checks on.
    m_listaCostoSGM.emplace();
    llenarListaCostosSGM();
}

void DmCatalogos::liberaListaCostoSGM()
{
    m_listaCostoSGM.reset();
}

void DmCatalogos::llenarListaCostosSGM()
{
    if (!m_listaCostoSGM) {
        m_listaCostoSGM.emplace();
    }
    // Emptied before the early return, so with the costs closed or in edit the list is left empty
    // rather than holding old ranges.
    m_listaCostoSGM->clear();
    VelaLookupDataSet &c = cdsCostosAmortizacion();
    // Walking the rows would take the cursor off a row that is still being edited.
    if (!c.isActive() || c.isEditing()) {
        return;
    }
    // Keeps bound controls from following the cursor through the walk; the bookmark then brings it
    // back to where it was.
    c.disableControls();
    const RecordId marca = c.bookmark();
    int indice = 1;
    for (c.first(); !c.eof(); c.next()) {
        // Ranges 0-17 and 18-40 become entries 1 and 2; starting at 1 leaves 0 free to mean "no
        // own entry" in the overlap check.
        m_listaCostoSGM->push_back({indice++, c.field(QStringLiteral("AC_EDADINI")).asInteger(),
                                    c.field(QStringLiteral("AC_EDADFIN")).asInteger()});
    }
    // The marked row may not exist, for instance when the set is empty, so the bookmark is tested
    // first.
    if (c.bookmarkValid(marca)) {
        c.gotoBookmark(marca);
    }
    c.enableControls();
}

} // namespace cardo
