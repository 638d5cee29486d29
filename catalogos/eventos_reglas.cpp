/*
 * Gives five catalogues of the module their own behaviour: events, two kinds of rules,
 * establishments and journal types. instalaEventosReglas only hangs handlers on the data sets;
 * they run later, when a data set fetches, creates its fields, starts a new row, posts, deletes or
 * sends. What the handlers need from the session (period types, users, current user) sits in one
 * SesionEventosReglas kept by the module and is read each time a handler runs, so it may be set
 * before or after the installation. A handler refuses a row by throwing, usually after moving the
 * focus to the field at fault.
 */
#include "catalogos/eventos_reglas.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QSet>

namespace cardo {

namespace {

// Turns a comma-separated list into a set of trimmed levels: "1, 2,,1" gives {1, 2}. A list of
// nothing but commas and blanks gives an empty set, which confidencialidadCompatible takes as no
// restriction.
QSet<QString> eventosNiveles(const QString &lista)
{
    QSet<QString> niveles;
    for (const QString &n : lista.split(u',', Qt::SkipEmptyParts)) {
        if (!n.trimmed().isEmpty()) {
            niveles.insert(n.trimmed());
        }
    }
    return niveles;
}

// A payroll type chosen for an event must be one the user may see: its period type's
// confidentiality shares a level with the user's. The same value as the stored one is not checked.
void eventosValidaTipoNomina(DmCatalogos &dm, Field &campo)
{
    if (campo.value() == campo.oldValue()) {
        return;
    }
    // Without a period types catalogue in the session, or with the field null, there is nothing to
    // compare and the value is accepted.
    const SesionEventosReglas &sesion = dm.estado<SesionEventosReglas>();
    VelaLookupDataSet *tipos = sesion.tiposPeriodo ? sesion.tiposPeriodo() : nullptr;
    if (tipos == nullptr || campo.isNull()) {
        return;
    }
    tipos->conectar();
    // The lookup itself names the column that holds its confidentiality. When it names none, or
    // its data lack that column, every type is open to the user.
    const QString confidencialidad = tipos->lookupConfidenField();
    if (confidencialidad.isEmpty() || tipos->findField(confidencialidad) == nullptr) {
        return;
    }
    QString nivel;
    {
        // The period types are a shared lookup and locate moves its current row. The controls are
        // disabled and the bookmark restored so that screens showing it do not follow the jump.
        // The inner block ends this before the focus change and the throw below.
        const ClientDataSet::ControlsDisabled sinControles(*tipos);
        const RecordId marca = tipos->bookmark();
        // A type with no row here leaves nivel empty, which the comparison below accepts.
        if (tipos->locate(QStringLiteral("TP_TIPO"), OleVariant(campo.asInteger()))) {
            nivel = tipos->field(confidencialidad).asString();
        }
        if (tipos->bookmarkValid(marca)) {
            tipos->gotoBookmark(marca);
        }
    }
    if (eventos_reglas::confidencialidadCompatible(nivel,
                                                   VelaClientDataSet::globales().nivelesConfidencialidad)) {
        return;
    }
    campo.focusControl();
    throw DataSetError(QString::fromUtf8(eventos_reglas::kTipoNominaNoPermitido)
                           .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, campo.asInteger())));
}

void eventosInstala(DmCatalogos &dm)
{
    VelaLookupDataSet &e = dm.cdsEventos();
    e.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The facade and the company record are asked for at fetch time, not captured at
        // installation, so each fetch uses what the session gives at that moment.
        d.setData(dm.servidorCatalogos().getEventos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("EV_CODIGO"));
    };
    e.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("EV_PRIORID"), ListasFijas::lfNivelUsuario);
        d.listaFija(QStringLiteral("EV_INCLUYE"), ListasFijas::lfIncluyeEvento);
        d.listaFija(QStringLiteral("EV_TIPNOM"), ListasFijas::lfTipoNomina);
        d.listaFija(QStringLiteral("EV_NOMTIPO"), ListasFijas::lfTipoPeriodo);
        // Both fields go through the same check, which looks up either number as a TP_TIPO. The
        // handler hangs on the Field objects, so it is set when the fields are created.
        for (const char *nombre : {"EV_TIPNOM", "EV_NOMTIPO"}) {
            if (Field *f = d.findField(QString::fromLatin1(nombre))) {
                f->events().onValidate = [&dm](Field &campo) { eventosValidaTipoNomina(dm, campo); };
            }
        }
    };
    e.events().onNewRecord = [](ClientDataSet &d) {
        // Only the first entry needs std::pair: it fixes the element type of the list, and the
        // bare braces after it convert to it. Text and integer defaults need two lists for the
        // same reason.
        for (const auto &[campo, valor] : {std::pair{"EV_ACTIVO", "S"},
                                           {"EV_FEC_CON", "N"},
                                           {"EV_TABULA", "N"},
                                           {"EV_AUTOSAL", "N"},
                                           {"EV_BAJA", "N"},
                                           {"EV_ALTA", "N"},
                                           {"EV_M_ANTIG", "S"},
                                           {"EV_M_SVAC", "N"},
                                           {"EV_CAMBNOM", "N"}}) {
            d.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
        }
        // EV_PRIORID and EV_INCLUYE hold numbers of the fixed lists attached in alCrearCampos;
        // reordering those lists would change what these defaults mean.
        for (const auto &[campo, valor] : {std::pair{"EV_PRIORID", 4},
                                           {"EV_INCLUYE", 0},
                                           {"EV_ANT_INI", 0},
                                           {"EV_ANT_FIN", 0},
                                           {"EV_M_TVAC", 0}}) {
            d.field(QString::fromLatin1(campo)).setAsInteger(valor);
        }
    };
    e.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("EV_CODIGO"));
        // An event without a contract cannot keep this flag on: "S" with a blank EV_CONTRAT is
        // posted as "N", without a message.
        if (d.field(QStringLiteral("EV_CONTRAT")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("EV_FEC_CON")).setAsString(QStringLiteral("N"));
        }
    };
}

void reglasInstala(DmCatalogos &dm)
{
    VelaLookupDataSet &r = dm.cdsReglas();
    r.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getReglas(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("CL_CODIGO"));
    };
    r.events().onNewRecord = [](ClientDataSet &d) {
        // The defaults belong together: a total of DIARIO() against a limit of 1, with a notice
        // that speaks of the daily limit. The limit is stored as text, like the total.
        d.field(QStringLiteral("CL_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("CL_LIMITE")).setAsString(QStringLiteral("1"));
        d.field(QStringLiteral("CL_TOTAL")).setAsString(QStringLiteral("DIARIO()"));
        d.field(QStringLiteral("CL_LETRERO")).setAsString(QStringLiteral("PASO LIMITE DIARIO"));
    };
}

void accReglasInstala(DmCatalogos &dm)
{
    VelaLookupDataSet &a = dm.cdsAccReglas();
    a.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getAccReglas(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("AE_CODIGO"));
    };
    a.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("AE_TIPO"), ListasFijas::lfAccesoRegla);
        d.listaFija(QStringLiteral("AE_SEVERI"), ListasFijas::lfTipoBitacora);
        // The fixed lists are attached before this point, so the early returns below cost only the
        // US_DESCRIP lookup.
        const SesionEventosReglas &sesion = dm.estado<SesionEventosReglas>();
        VelaLookupDataSet *usuarios = sesion.usuarios ? sesion.usuarios() : nullptr;
        if (usuarios == nullptr) {
            return;
        }
        // The author's name is shown only to a session that may read the users: their read refused
        // leaves the rules readable without it.
        try {
            usuarios->conectar();
        } catch (const Error &) {
            return;
        }
        d.createSimpleLookup(*usuarios, QStringLiteral("US_DESCRIP"), QStringLiteral("US_CODIGO"));
    };
    // The kind and severity start at the first of their lists ("Informativo", "Normal"): a rule
    // always has both.
    a.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("AE_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("AE_TIPO")).setAsInteger(0);
        d.field(QStringLiteral("AE_SEVERI")).setAsInteger(0);
    };
    a.events().beforePost = [&dm](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("AE_CODIGO"));
        const SesionEventosReglas &sesion = dm.estado<SesionEventosReglas>();
        // Every post stamps the current user over whoever saved the rule before, or 0 when the
        // session supplies no user. It comes after the code check, so a refused row is not
        // stamped.
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(sesion.usuario ? sesion.usuario() : 0);
    };
}

// Every change of an establishment is written at once, its deletion too, as every other catalogue
// of the module does: a deletion left pending would be lost with the next fetch.
void establecimientosInstala(DmCatalogos &dm)
{
    VelaLookupDataSet &s = dm.cdsEstablecimientos();
    s.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getEstablecimientos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("ES_CODIGO"));
    };
    s.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("ES_ACTIVO")).setAsString(QStringLiteral("S"));
    };
    s.events().beforePost = [](ClientDataSet &d) {
        // validaCodigo throws on a blank code, so the focus has to move before it is called.
        if (d.field(QStringLiteral("ES_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("ES_CODIGO")).focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("ES_CODIGO"));
        // A name made only of blanks is refused here, unlike that of a journal type.
        if (d.field(QStringLiteral("ES_ELEMENT")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("ES_ELEMENT")).focusControl();
            throw DataSetError(QString::fromUtf8(eventos_reglas::kNombreVacio));
        }
    };
    s.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // Posting first brings a row still being edited into the delta; otherwise changeCount
        // could miss it. With no changes the server is not called.
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        int errores = 0;
        d.reconciliar(dm.servidorCatalogos().grabaEstablecimientos(dm.empresa(), d.deltaNull(), errores));
    };
    s.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

void tiposPolizaInstala(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTiposPoliza();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTiposPoliza(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("PT_CODIGO"));
    };
    // The checks run in the order code, name, report format, and the first failure throws, so the
    // user gets one message at a time with the focus on its field.
    t.events().beforePost = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("PT_CODIGO")).asString().trimmed().isEmpty()) {
            d.field(QStringLiteral("PT_CODIGO")).focusControl();
        }
        DmCatalogos::validaCodigo(d, QStringLiteral("PT_CODIGO"));
        // Only an empty name is refused: a name of blanks is a name.
        if (d.field(QStringLiteral("PT_NOMBRE")).asString().isEmpty()) {
            d.field(QStringLiteral("PT_NOMBRE")).focusControl();
            throw DataSetError(QString::fromUtf8(eventos_reglas::kPolizaSinNombre));
        }
        if (d.field(QStringLiteral("PT_REPORTE")).asInteger() == 0) {
            d.field(QStringLiteral("PT_REPORTE")).focusControl();
            throw DataSetError(QString::fromUtf8(eventos_reglas::kPolizaSinFormato));
        }
    };
    t.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

} // namespace

// True when the two lists share a level or when either has none: "1,2" and "2,3" share 2 and
// match, while "1" and "2,3" do not.
bool eventos_reglas::confidencialidadCompatible(const QString &deValor, const QString &delUsuario)
{
    const QSet<QString> valor = eventosNiveles(deValor);
    const QSet<QString> usuario = eventosNiveles(delUsuario);
    return valor.isEmpty() || usuario.isEmpty() || valor.intersects(usuario);
}

// The state is made on first use, so before fijaSesionEventosReglas this returns one with its
// default values. The reference stays good while the module lives and shows later changes.
const SesionEventosReglas &sesionEventosReglas(DmCatalogos &dm)
{
    return dm.estado<SesionEventosReglas>();
}

// Replaces the whole state: a function left unset in the new one is gone, and the handlers then go
// on without it.
void fijaSesionEventosReglas(DmCatalogos &dm, SesionEventosReglas sesion)
{
    dm.estado<SesionEventosReglas>() = std::move(sesion);
}

// Events, cafeteria rules and gatehouse rules write each post and deletion at once (descriptors);
// the establishments and journal types at the dialog's OK and at each deletion.
void instalaEventosReglas(DmCatalogos &dm)
{
    // Each installer touches a different data set, so their order does not matter.
    eventosInstala(dm);
    reglasInstala(dm);
    accReglasInstala(dm);
    establecimientosInstala(dm);
    tiposPolizaInstala(dm);
}

} // namespace cardo
