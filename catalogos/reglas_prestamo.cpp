/*
 * Checks and writes the loan rules and the loan types listed for each. A save runs in three steps:
 * preparaEscritura puts the dialog's choices into the record, the send posts it through the
 * beforePost checks and hands it to the server, and despuesDeEscritura removes the types of a rule
 * that no longer lists them. The steps share the EstadoReglasPrestamo kept in the module: the
 * first leaves there whether the dialog's list was empty, and the send remembers there that the
 * rule is a new one.
 */
#include "catalogos/reglas_prestamo.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

namespace {

// Never returns: the focus goes to the field first, then the exception stops the post, so callers
// need no return after it.
void reglasPrestamoFalla(ClientDataSet &d, const char *campo, const QString &mensaje)
{
    d.field(QString::fromLatin1(campo)).focusControl();
    throw DataSetError(mensaje);
}

// Any value other than "S", an empty one included, counts as a rule over every loan.
bool reglasPrestamoEsLista(ClientDataSet &d)
{
    return d.field(QStringLiteral("RP_LISTA")).asString() == QLatin1String("S");
}

// Date validation needs the rule to apply to exactly one listed loan type.
void reglasPrestamoValidaFechas(DmCatalogos &dm, ClientDataSet &d)
{
    // The count is that of cdsPrestaXRegla as it stands, with no new fetch, so the current rule's
    // types must be loaded before. With the check on, a listed rule with 1 type passes, one with 0
    // or 2 is refused, and a rule over every loan is refused whatever the count.
    if (d.field(QStringLiteral("RP_VAL_FEC")).asString() == QLatin1String("S") &&
        (!reglasPrestamoEsLista(d) || dm.cdsPrestaXRegla().recordCount() != 1)) {
        reglasPrestamoFalla(d, "RP_VAL_FEC", QString::fromUtf8(reglas_prestamo::kValidarFechas));
    }
}

void reglasPrestamoAntesDeGrabar(DmCatalogos &dm, ClientDataSet &d)
{
    using namespace reglas_prestamo;
    if (d.field(QStringLiteral("RP_CODIGO")).asString().trimmed().isEmpty()) {
        d.field(QStringLiteral("RP_CODIGO")).focusControl();
    }
    DmCatalogos::validaCodigo(d, QStringLiteral("RP_CODIGO"));
    if (d.field(QStringLiteral("RP_LETRERO")).asString().trimmed().isEmpty()) {
        reglasPrestamoFalla(d, "RP_LETRERO", QString::fromUtf8(kMensajeVacio));
    }
    // The flag is the one preparaEscritura left, not a count of the stored types, so that call has
    // to come before the post.
    if (reglasPrestamoEsLista(d) && estadoReglasPrestamo(dm).tiposPrestamosVacios) {
        reglasPrestamoFalla(d, "RP_LISTA", QString::fromUtf8(kSinTipos));
    }
    if (d.field(QStringLiteral("RP_LIMITE")).asInteger() < 0) {
        reglasPrestamoFalla(d, "RP_LIMITE", QString::fromUtf8(kLimiteNegativo));
    }
    reglasPrestamoValidaFechas(dm, d);
    // Both fields are tested for negatives before either is tested against the maximum. With 40000
    // in RP_ANT_INI and -1 in RP_ANT_FIN, the message is the one for the negative, on RP_ANT_FIN.
    for (const char *campo : {"RP_ANT_INI", "RP_ANT_FIN"}) {
        const int dias = d.field(QString::fromLatin1(campo)).asInteger();
        if (dias < 0) {
            reglasPrestamoFalla(d, campo, QString::fromUtf8(kAntiguedadNegativa));
        }
    }
    for (const char *campo : {"RP_ANT_INI", "RP_ANT_FIN"}) {
        // The maximum itself is allowed: 32767 passes and 32768 is refused.
        if (d.field(QString::fromLatin1(campo)).asInteger() > kAntiguedadMaxima) {
            reglasPrestamoFalla(d, campo, QString::fromUtf8(kAntiguedadMayor).arg(kAntiguedadMaxima));
        }
    }
}

void reglasPrestamoInstalaTipos(DmCatalogos &dm)
{
    VelaClientDataSet &t = dm.cdsPrestaXRegla();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The types fetched are those of the rule under the cursor; while the rules are not open,
        // 0 is sent as the rule's code.
        const int regla = dm.cdsReglaPrestamo().isActive()
                              ? dm.cdsReglaPrestamo().field(QStringLiteral("RP_CODIGO")).asInteger()
                              : 0;
        d.setData(dm.servidorCatalogos().getPrestamoPorRegla(dm.empresa(), regla).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    t.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("RP_CODIGO"))
            .setAsInteger(dm.cdsReglaPrestamo().field(QStringLiteral("RP_CODIGO")).asInteger());
    };
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        // A rule over listed types never loses its last type this way.
        if (d.isEmpty() && reglasPrestamoEsLista(dm.cdsReglaPrestamo())) {
            // The deletions are neither sent nor cancelled here, so they stay pending in the local
            // set.
            return;
        }
        dm.grabaCatalogo(d);
    };
}

} // namespace

EstadoReglasPrestamo &estadoReglasPrestamo(DmCatalogos &dm)
{
    return dm.estado<EstadoReglasPrestamo>();
}

void fijaTiposPrestamoReglas(DmCatalogos &dm, VelaLookupDataSet *tipos)
{
    // Null is accepted: textoListaPrestamos then leaves the names blank.
    estadoReglasPrestamo(dm).tiposPrestamo = tipos;
}

namespace reglas_prestamo {

void preparaEscritura(DmCatalogos &dm, bool todosPrestamos, bool listaVacia, int statusEmpleado,
                      int statusPrestamos)
{
    VelaLookupDataSet &r = dm.cdsReglaPrestamo();
    // Only a browsing rule is switched; one being inserted or edited keeps its state and what was
    // typed.
    if (r.state() == DataSetState::Browse) {
        r.edit();
    }
    // Written before the date check below, which reads RP_LISTA from the record and not from the
    // parameter.
    r.field(QStringLiteral("RP_LISTA"))
        .setAsString(todosPrestamos ? QStringLiteral("N") : QStringLiteral("S"));
    estadoReglasPrestamo(dm).tiposPrestamosVacios = listaVacia;
    // A refusal here leaves the rule in edit with its new RP_LISTA and the old status values.
    reglasPrestamoValidaFechas(dm, r);
    r.field(QStringLiteral("RP_EMP_STS")).setAsInteger(statusEmpleado);
    r.field(QStringLiteral("RP_PRE_STS")).setAsInteger(statusPrestamos);
}

void despuesDeEscritura(DmCatalogos &dm)
{
    VelaLookupDataSet &r = dm.cdsReglaPrestamo();
    // Pending changes mean that the server did not take the rule, and one still in edit was not
    // posted; deleting its types then would lose them for a rule that may still list them.
    if (r.changeCount() > 0 || r.isEditing() || r.isEmpty() || reglasPrestamoEsLista(r)) {
        return;
    }
    VelaClientDataSet &t = dm.cdsPrestaXRegla();
    // Fetches the types of the current rule, so the loop below cannot delete rows left over from
    // another one.
    t.refrescar();
    if (t.isEmpty()) {
        return;
    }
    // Each pass deletes the first row until none is left: three types take three passes. The send
    // that follows is not held back by the rule on keeping the last type, because RP_LISTA is not
    // "S" here.
    while (!t.isEmpty()) {
        t.first();
        t.deleteRecord();
    }
    t.enviar();
}

QString textoListaPrestamos(DmCatalogos &dm)
{
    VelaLookupDataSet *tipos = estadoReglasPrestamo(dm).tiposPrestamo;
    if (tipos != nullptr) {
        tipos->conectar();
    }
    VelaClientDataSet &t = dm.cdsPrestaXRegla();
    t.refrescar();
    QStringList lineas;
    for (t.first(); !t.eof(); t.next()) {
        const QString codigo = t.field(QStringLiteral("TB_CODIGO")).asString();
        QString nombre;
        // A code without a match still gets its line: "01" gives "01 = " with nothing after it.
        if (tipos != nullptr && tipos->locate(QStringLiteral("TB_CODIGO"), OleVariant(codigo))) {
            nombre = tipos->field(QStringLiteral("TB_ELEMENT")).asString();
        }
        lineas << codigo + QStringLiteral(" = ") + nombre;
    }
    t.first();
    return lineas.join(u'\n');
}

} // namespace reglas_prestamo

// The loan rules and the loan types of the current rule.
void instalaReglasPrestamo(DmCatalogos &dm)
{
    VelaLookupDataSet &r = dm.cdsReglaPrestamo();
    r.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getReglasPrestamo(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("RP_ORDEN"));
    };
    r.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("RP_EMP_STS"), ListasFijas::lfFiltroStatusEmpleado);
        if (Field *lista = d.findField(QStringLiteral("RP_LISTA"))) {
            // Changes the displayed text only; the stored value stays "S" or "N", which is what
            // the checks compare.
            lista->events().onGetText = [](const Field &f, bool) {
                const QString v = f.asString();
                if (v.isEmpty()) {
                    return QString();
                }
                return v == QLatin1String("S") ? QStringLiteral("Algunos") : QStringLiteral("Todos");
            };
        }
    };
    r.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("RP_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("RP_VAL_FEC")).setAsString(QStringLiteral("N"));
        // The server keeps every one of these; a new rule starts from zero rather than empty.
        for (const char *campo : {"RP_LIMITE", "RP_PRE_STS", "RP_EMP_STS", "RP_ANT_INI", "RP_ANT_FIN"}) {
            d.field(QString::fromLatin1(campo)).setAsInteger(0);
        }
        // Starting over every loan lets a new rule be saved without any listed type.
        d.field(QStringLiteral("RP_LISTA")).setAsString(QStringLiteral("N"));
    };
    r.events().beforePost = [&dm](ClientDataSet &d) { reglasPrestamoAntesDeGrabar(dm, d); };
    r.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        EstadoReglasPrestamo &e = estadoReglasPrestamo(dm);
        // Read before postData, since a posted row is no longer in insert. If the post or the
        // server refuses the rule, the flag stays on, so the next successful send still counts as
        // the addition.
        if (d.state() == DataSetState::Insert) {
            e.agregaReglaPrestamo = true;
        }
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        // Kept before the send because the refresh below replaces the rows and the cursor has to
        // find the rule again.
        const int codigo = d.field(QStringLiteral("RP_CODIGO")).asInteger();
        if (dm.grabaCatalogo(d) && e.agregaReglaPrestamo) {
            e.agregaReglaPrestamo = false;
            // The server gave the new rule its place at the end of the list.
            d.refrescar();
            if (!d.locate(QStringLiteral("RP_CODIGO"), OleVariant(codigo))) {
                d.last();
            }
        }
    };
    // Without this, the next save of an existing rule would be taken for an addition and reload
    // the list.
    r.events().afterCancel = [&dm](ClientDataSet &) { estadoReglasPrestamo(dm).agregaReglaPrestamo = false; };
    r.events().afterDelete = [&dm](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        // A deletion raised while a send is running must not start a second one.
        if (d.enviando()) {
            return;
        }
        dm.grabaCatalogo(d);
        // Reloads whatever grabaCatalogo answered, so a rule the server refused to delete appears
        // again.
        d.refrescar();
    };
    reglasPrestamoInstalaTipos(dm);
}

} // namespace cardo
