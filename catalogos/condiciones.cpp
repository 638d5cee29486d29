/*
 * Loads the catalogue of conditions and controls its changes, and gives the classifications,
 * contract types and course calendar their fetches and defaults. The handlers are hung on data
 * sets of DmCatalogos and run later, when a data set opens, edits, posts or deletes. An existing
 * condition passes the owner and level rule, then the check of the concepts that use it; after the
 * post or delete, condGraba sends it to the server. EstadoCondiciones holds what these steps
 * share.
 */
#include "catalogos/condiciones.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "session/derechos_acceso.h"

#include <QScopeGuard>

namespace cardo {

namespace {

constexpr int kCondDerechoConceptos = 144;
const QString kCondTituloConcepto = QString::fromUtf8("Condición Configurada en Concepto de Nómina");
const QString kCondListaConceptos = QStringLiteral("(Concepto(s): %1)");

const QString &condCodigo()
{
    static const QString campo = QStringLiteral("QU_CODIGO");
    return campo;
}

InfoUsuario condUsuario(DmCatalogos &dm)
{
    return dm.contexto().usuarioActivo ? dm.contexto().usuarioActivo() : InfoUsuario();
}

// The owner lock and the user level, before a condition is changed or deleted.
void condReglaDuenoNivel(DmCatalogos &dm, ClientDataSet &d)
{
    const InfoUsuario usuario = condUsuario(dm);
    // Group 1 skips the lock. For other users a row with QU_CANDADO "S" is open only to the user
    // whose code is in US_CODIGO, which beforePost rewrites: user 12 is refused a locked row last
    // saved by user 8.
    if (usuario.grupo != 1 && d.field(QStringLiteral("QU_CANDADO")).asString() == QLatin1String("S") &&
        d.field(QStringLiteral("US_CODIGO")).asInteger() != usuario.codigo) {
        throw DataSetError(QString::fromUtf8("Usuario No Puede Modificar/Borrar Esta Condición"));
    }
    const int nivel = d.field(QStringLiteral("QU_NIVEL")).asInteger();
    // Group 1 gets no exemption here. A level of 0 or less sets no limit; otherwise the user's
    // level must not exceed the condition's. At condition level 3, a user of level 3 passes and
    // one of level 5 is refused.
    if (nivel > 0 && nivel < int(usuario.nivel)) {
        throw DataSetError(QString::fromUtf8(
            "El Nivel Que Tiene Como Usuario\nNo Le Permite Modificar/Borrar Esta Condición !!!"));
    }
}

// The concepts that use the condition of the current row; empty when none does.
QString condConceptos(DmCatalogos &dm, ClientDataSet &d)
{
    QString conceptos;
    if (!validarCondicionEnConcepto(dm, d.field(condCodigo()).asString(), conceptos)) {
        return {};
    }
    return conceptos;
}

// Runs after a post or delete of a condition. The count is zeroed first so that an earlier refusal
// does not linger, and only a write without refusals moves the navigation and tells the listeners.
void condGraba(DmCatalogos &dm, VelaClientDataSet &d)
{
    EstadoCondiciones &estado = estadoCondiciones(dm);
    estado.hayErrorCount = 0;
    if (!dm.grabaCatalogo(d)) {
        // A failed write must not read as zero errors: with no change left pending the count is
        // still 1, with 3 pending it is 3.
        estado.hayErrorCount = qMax(1, d.changeCount());
        return;
    }
    if (estado.formaCatCondiciones) {
        dm.navegacion().setNavegacion(d.field(condCodigo()).asString());
    }
    if (estado.setDataChange) {
        estado.setDataChange(EstadoCondiciones::kEntidadCondicion);
    }
}

void instalaCondicionesDataSet(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsCondiciones();
    c.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCondiciones(dm.empresa()).toByteArray());
    };
    // QU_NAVEGA follows the flag that abreFormaEdicionCondicion raises before it appends, so a
    // condition added in any other way starts with "N". Level 7 lets users up to that level change
    // the condition later.
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("QU_NIVEL")).setAsInteger(7);
        d.field(QStringLiteral("QU_NAVEGA"))
            .setAsString(estadoCondiciones(dm).formaCatCondiciones ? QStringLiteral("S")
                                                                   : QStringLiteral("N"));
        d.field(QStringLiteral("QU_ORDEN")).setAsInteger(0);
        d.field(QStringLiteral("QU_CANDADO")).setAsString(QStringLiteral("N"));
    };
    c.events().beforeEdit = [&dm](ClientDataSet &d) {
        condReglaDuenoNivel(dm, d);
        const bool puedeConceptos =
            dm.contexto().tieneDerecho && dm.contexto().tieneDerecho(kCondDerechoConceptos, kBitModificacion);
        // A row in Insert passes at once. The right to modify concepts also skips the block, but
        // beforePost still asks that user to confirm. Without a tieneDerecho function the right
        // counts as missing.
        if (d.state() == DataSetState::Insert || puedeConceptos) {
            return;
        }
        const QString conceptos = condConceptos(dm, d);
        if (!conceptos.isEmpty()) {
            dsDialogoError(
                kCondTituloConcepto,
                QString::fromUtf8("No es posible modificar esta condición debido a que se encuentra "
                                  "configurada en un concepto de nómina y no cuenta con permisos para "
                                  "modificar conceptos.\n") +
                    kCondListaConceptos.arg(conceptos));
            throw SilentAbort();
        }
    };
    // Stricter than beforeEdit: the right to modify concepts is not consulted, so a condition that
    // a concept uses cannot be deleted by any user.
    c.events().beforeDelete = [&dm](ClientDataSet &d) {
        condReglaDuenoNivel(dm, d);
        const QString conceptos = condConceptos(dm, d);
        if (!conceptos.isEmpty()) {
            dsDialogoError(
                kCondTituloConcepto,
                QString::fromUtf8("No es posible borrar esta condición porque se estarían afectando los "
                                  "cálculos de los conceptos donde se tengan configurados.\n") +
                    kCondListaConceptos.arg(conceptos));
            throw SilentAbort();
        }
    };
    c.events().beforePost = [&dm](ClientDataSet &d) {
        // The focus moves first because validaCodigo throws on a blank code and nothing after it
        // would run.
        if (d.field(condCodigo()).asString().trimmed().isEmpty()) {
            d.field(condCodigo()).focusControl();
        }
        DmCatalogos::validaCodigo(d, condCodigo());
        // Whoever saves the condition becomes the owner that condReglaDuenoNivel compares with
        // later.
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(condUsuario(dm).codigo);
        // The question concerns concepts that already use the condition, so an insert skips both
        // the query and the dialog.
        if (d.state() != DataSetState::Edit) {
            return;
        }
        const QString conceptos = condConceptos(dm, d);
        if (!conceptos.isEmpty() &&
            !dsDialogoAdvertenciaSiNo(
                QStringLiteral("Advertencia"),
                QString::fromUtf8("Al guardar los cambios en esta condición, se estarán "
                                  "afectando los cálculos de los conceptos donde se tenga "
                                  "configurada.\n") +
                    kCondListaConceptos.arg(conceptos) + QString::fromUtf8(" \n¿Desea continuar?"))) {
            throw SilentAbort();
        }
    };
    const auto graba = [&dm](ClientDataSet &d) { condGraba(dm, static_cast<VelaClientDataSet &>(d)); };
    c.events().afterPost = graba;
    c.events().afterDelete = graba;
}

} // namespace

EstadoCondiciones &estadoCondiciones(DmCatalogos &dm)
{
    return dm.estado<EstadoCondiciones>();
}

void abreFormaEdicionCondicion(DmCatalogos &dm)
{
    EstadoCondiciones &estado = estadoCondiciones(dm);
    // Raised before append because onNewRecord reads it there. It must still be up when the dialog
    // posts, so that condGraba passes the new code to the navigation.
    estado.formaCatCondiciones = true;
    // Lowers the flag on every way out, an exception from conectar or append included; left up, it
    // would make a later ordinary save move the navigation.
    const auto fin = qScopeGuard([&estado] { estado.formaCatCondiciones = false; });
    VelaLookupDataSet &c = dm.cdsCondiciones();
    c.conectar();
    c.append();
    if (c.alModificar) {
        c.alModificar(c);
    }
}

// The employee classifications, the contract types and the course calendar, written with each
// change (descriptors); conditions, written with each change under their rules.
void instalaCondiciones(DmCatalogos &dm)
{
    instalaCondicionesDataSet(dm);

    VelaLookupDataSet &clasifi = dm.cdsClasifi();
    clasifi.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getClasifi(dm.empresa()).toByteArray());
    };
    clasifi.alCrearCampos = [](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("TB_SALARIO")); };
    clasifi.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
    };

    VelaLookupDataSet &contratos = dm.cdsContratos();
    contratos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getContratos(dm.empresa()).toByteArray());
    };
    contratos.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("TB_DIAS")).setAsInteger(0);
    };

    VelaClientDataSet &calendario = dm.cdsCalendario();
    calendario.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The calendar's lookups take the course name and revision from cdsCursos, so the courses
        // are opened before the calendar rows are loaded.
        dm.cdsCursos().conectar();
        d.setData(dm.servidorCatalogos().getCalendario(dm.empresa()).toByteArray());
    };
    calendario.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("CC_FECHA"));
        d.createLookup(dm.cdsCursos(), QStringLiteral("CU_NOMBRE"), QStringLiteral("CU_CODIGO"),
                       QStringLiteral("CU_CODIGO"), QStringLiteral("CU_NOMBRE"));
        d.createLookup(dm.cdsCursos(), QStringLiteral("CU_REVISIO"), QStringLiteral("CU_CODIGO"),
                       QStringLiteral("CU_CODIGO"), QStringLiteral("CU_REVISIO"));
    };
    calendario.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("CU_CODIGO")).setAsString(QString());
        d.field(QStringLiteral("CC_FECHA"))
            .setAsDateTime(dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime());
    };
    calendario.events().afterPost = [&dm](ClientDataSet &d) {
        // grabaCatalogo also returns true when nothing was pending, so the notice means that no
        // row was refused, not that something was sent.
        if (dm.grabaCatalogo(static_cast<VelaClientDataSet &>(d)) && estadoCondiciones(dm).setDataChange) {
            estadoCondiciones(dm).setDataChange(EstadoCondiciones::kEntidadCalendario);
        }
    };
}

} // namespace cardo
