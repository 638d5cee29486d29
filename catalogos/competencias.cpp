/*
 * Wires the data sets of competencies, competency groups, the matrix of competencies per group and
 * the groups of each position, using handlers stored on objects owned by the catalogues module.
 * One server call loads a master together with its details, and a change in a detail puts the
 * master in edit. Checks run before a post and refuse it by throwing DataSetError. Saving posts
 * what is open, sends the pending changes, reconciles the answers and, for the two masters and the
 * matrix, reads the data again after success. The handlers share the catalogues' cursors: new rows
 * and revision look-ups take their key from the row where the master stands. Clock, user and type
 * tables come from hooks in EstadoCompetencias.
 */
#include "catalogos/competencias.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/sql_filter.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QDateTime>
#include <QScopeGuard>

namespace cardo {

namespace {

const QString kCompNombreVacio = QString::fromUtf8("Nombre no puede quedar Vacío");
const QString kCompTipoVacio = QString::fromUtf8("Tipo no puede quedar Vacío");
const QString kCompNivelSinDescripcion = QString::fromUtf8("Descripción de Nivel no puede quedar Vacío");
const QString kCompNivelCero = QStringLiteral("Nivel Debe ser Mayor a Cero");
const QString kCompCursoVacio = QString::fromUtf8("Curso No Puede Quedar Vacío");
// %1 is the course code as typed, with the surrounding blanks removed.
const QString kCompCursoNoExiste =
    QString::fromUtf8("No Existe Curso: %1 ; Favor de Buscar o Capturar uno diferente");
const QString kCompFechaRevision = QString::fromUtf8("La Fecha de Inicio Debe Ser Mayor a: %1");
// %1 takes "code : name", %2 a line break and %3 the place that still names the record. This text
// already carries "en" before %3, so the places passed for competencies start with an article.
const QString kCompNoBorra =
    QString::fromUtf8("No se Puede Borrar la Competencia: %1 ;%2 está Relacionada en %3 ");
// Here the text has no "en" before %3, so each place passed for groups has to bring its own.
const QString kCompGrupoNoBorra =
    QString::fromUtf8("No se Puede Borrar Grupo de Competencias: %1 ; %2 Está Relacionado %3 ");
const QString kCompMatrizSinCompetencia = QStringLiteral("Seleccionar Competencia");
const QString kCompMatrizSinNivel = QStringLiteral("Seleccionar Nivel");
// The catalogue number that the general grabaCatalogo call receives when the groups of the
// positions are written.
constexpr int kCompCatalogoGruposPuesto = 72;
const QString kCompGrupoObligatorio = QStringLiteral("Grupo de Competencias es Obligatorio");
const QString kCompGrupoNoExiste =
    QStringLiteral("No Existe Grupo de Competencias: %1 ; Favor de Buscar o Capturar uno diferente");
// %1 takes "code : name" of the competency and %2 a line break.
const QString kCompMatrizSinNivelServidor =
    QStringLiteral("No se Puede Agregar Competencia: %1 ; a la Matriz  %2 No tiene al Menos un Nivel");
const QString kCompGrupoSinRevisiones = QStringLiteral("Grupo de Competencias No Tiene Revisiones");

Field &compCampo(ClientDataSet &d, const char *nombre)
{
    return d.field(QString::fromLatin1(nombre));
}

QString compTexto(ClientDataSet &d, const char *nombre)
{
    // The text is trimmed, so the required-field checks that use it treat a value of nothing but
    // blanks as missing.
    return compCampo(d, nombre).asString().trimmed();
}

// Puts the focus on the offending field before throwing, so the user lands where the correction is
// needed. It does not return, so a handler that calls it several times reports the first failure
// and skips the later checks.
[[noreturn]] void compFalla(ClientDataSet &d, const char *campo, const QString &mensaje)
{
    compCampo(d, campo).focusControl();
    throw DataSetError(mensaje);
}

DateTime compAhora(DmCatalogos &dm)
{
    // The session's clock wins when its hook is set; otherwise the local date and time of this
    // machine are used, time of day included.
    const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
    return e.ahora ? e.ahora() : DateTime::fromQDateTime(QDateTime::currentDateTime());
}

int compUsuario(DmCatalogos &dm)
{
    const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
    // Without a user hook the number is 0, and new rows are stamped with that.
    return e.usuario ? e.usuario() : 0;
}

// The master goes to edit state with the first change of a detail, so that one OK saves all.
void compEditaMaestro(ClientDataSet &maestro)
{
    // Acting from the browse state alone makes repeated calls harmless: a master already being
    // edited or inserted is left as it is. With no row there is nothing to edit.
    if (maestro.state() == DataSetState::Browse && !maestro.isEmpty()) {
        maestro.edit();
    }
}

void compActivo(ClientDataSet &d, const char *campo)
{
    // The display text is translated while the text for editing stays the stored code, so an
    // editor never writes the translated word back to the field. A data set without the field is
    // left alone.
    if (Field *f = d.findField(QString::fromLatin1(campo))) {
        f->events().onGetText = [](const Field &activo, bool display) {
            return display ? CompetenciasCatalogos::activoTexto(activo.asString()) : activo.asString();
        };
    }
}

// The type lookup (TB_ELEMENT) over a lookup table of the tables module, when it is there.
void compTipo(ClientDataSet &d, VelaLookupDataSet *tipos)
{
    // The hook may give no type table, in which case the data set simply has no TB_ELEMENT field.
    // The table is opened before the lookup is made over it, and the search for an existing
    // TB_ELEMENT prevents a second field of that name when the fields are created again.
    if (tipos == nullptr) {
        return;
    }
    tipos->conectar();
    if (auto *v = dynamic_cast<VelaClientDataSet *>(&d);
        v != nullptr && d.findField(QStringLiteral("TB_ELEMENT")) == nullptr) {
        v->createSimpleLookup(*tipos, QStringLiteral("TB_ELEMENT"), QStringLiteral("TB_CODIGO"));
    }
}

// A detail's filter to one master's code, the code quoted.
void compFiltraDetalle(ClientDataSet &detalle, const char *campo, const QString &codigo)
{
    // The filter is switched off while its text changes and on again afterwards, so the new
    // condition is applied as a whole. For the code A1 the condition reads: field = 'A1'.
    detalle.setFiltered(false);
    detalle.setFilter(QStringLiteral(" %1 = %2").arg(QLatin1String(campo), agregaApostrofes(codigo)));
    detalle.setFiltered(true);
}

// The latest start date among the master's revisions; the empty date when it has none.
DateTime compUltimaRevision(ClientDataSet &maestro, VelaClientDataSet &revisiones, const char *llave,
                            const char *fecha)
{
    // Works for the row where the master stands, and leaves the revisions filtered to that
    // master's code on return. Callers that need the revisions of other masters must change the
    // filter first. The scan reads cells by position, so the cursor is not stepped through the
    // rows. With starts of 1 January, 1 June and 1 March of one year, the result is 1 June,
    // whatever the order of the rows.
    revisiones.conectar();
    const QString codigo =
        maestro.isActive() && !maestro.isEmpty() ? compCampo(maestro, llave).asString() : QString();
    compFiltraDetalle(revisiones, llave, codigo);
    DateTime ultima;
    const Field &inicio = compCampo(revisiones, fecha);
    for (int i = 0; i < revisiones.recordCount(); ++i) {
        const DateTime d = inicio.cellAt(i).asDateTime();
        if (d > ultima) {
            ultima = d;
        }
    }
    return ultima;
}

// The refusal of a competency's or group's deletion that other records still name: the place
// by the constraint the server names.
struct LugarRelacion
{
    const char *constraint;
    const char *lugar;
};

ReconcileAction compReconciliaMaestro(VelaClientDataSet &ds, ClientDataSet &row, UpdateKind kind,
                                      const ReconcileError &error, const char *llave, const char *nombre,
                                      const QString &texto, std::initializer_list<LugarRelacion> lugares)
{
    // The special message fits one case, a deletion refused by a foreign key. Any other error,
    // including a foreign key failure on an insert or update, goes to the general handling.
    if (!esErrorLlaveForanea(error.message) || kind != UpdateKind::Delete) {
        return reconciliaErrorGeneral(ds, kind, error);
    }
    QString lugar;
    // The first constraint name found in the server's text decides the place, so the order of the
    // list matters if a message holds more than one. With no match the place stays empty and the
    // message is shown without it.
    for (const LugarRelacion &l : lugares) {
        if (error.message.contains(QLatin1String(l.constraint))) {
            lugar = QString::fromUtf8(l.lugar);
            break;
        }
    }
    // The three values are put in by one arg call, which replaces in a single pass: a percent sign
    // inside a name is not taken for a marker. Code A1 named Ventas, held by C_PER_COMP, gives "A1
    // : Ventas" for %1 and "la Matriz de Funciones" for %3.
    const QString mensaje = texto.arg(compCampo(row, llave).asString().trimmed() + QStringLiteral(" : ") +
                                          compCampo(row, nombre).asString().trimmed(),
                                      QStringLiteral("\n"), lugar);
    dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                   mensaje);
    return ReconcileAction::Cancel;
}

// Reads the master (and its details) again and stands on the code it was on.
void compRelee(VelaClientDataSet &maestro, const char *llave, const QString &codigo)
{
    // Reading again replaces the rows, so the old position means nothing afterwards and the row
    // has to be found by its code. Callers must take the code before this call.
    maestro.refrescar();
    maestro.locate(QString::fromLatin1(llave), OleVariant(codigo));
}

void compInstalaCompetencias(DmCatalogos &dm)
{
    VelaLookupDataSet &c = dm.cdsCompetencias();
    VelaLookupDataSet &niveles = dm.cdsCompNiveles();
    VelaClientDataSet &cursos = dm.cdsCompCursos();
    VelaClientDataSet &revisiones = dm.cdsCompRevisiones();
    // One call brings the competencies and their three details, so refreshing the competencies
    // also replaces the levels, courses and revisions. The out values come in the order revisions,
    // levels, courses, which differs from the order used when saving: keep each one paired with
    // its own data set.
    c.alAdquirirDatos = [&dm, &niveles, &cursos, &revisiones](VelaClientDataSet &d) {
        OleVariant oRevisiones;
        OleVariant oNiveles;
        OleVariant oCursos;
        const OleVariant r =
            dm.servidorCatalogos().getCompetencias(dm.empresa(), oRevisiones, oNiveles, oCursos);
        revisiones.setData(oRevisiones.toByteArray());
        niveles.setData(oNiveles.toByteArray());
        // Levels are numbered within their competency: the lookup's key repeats across them.
        niveles.setUniqueKeyFields(QString());
        cursos.setData(oCursos.toByteArray());
        d.setData(r.toByteArray());
        d.setIndexFieldNames(QStringLiteral("CC_CODIGO"));
    };
    c.alCrearCampos = [&dm](VelaClientDataSet &d) {
        const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
        compTipo(d, e.tiposCompetencia ? e.tiposCompetencia() : nullptr);
        compActivo(d, "CC_ACTIVO");
    };
    c.events().onNewRecord = [&dm](ClientDataSet &d) {
        compCampo(d, "CC_ACTIVO").setAsString(QStringLiteral("S"));
        // The new competency proposes the type where the type table's cursor stands. The table is
        // not opened here; if it is closed, empty or not provided, the type stays blank and the
        // check before posting asks for it.
        const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
        if (VelaLookupDataSet *tipos = e.tiposCompetencia ? e.tiposCompetencia() : nullptr;
            tipos != nullptr && tipos->isActive() && !tipos->isEmpty()) {
            compCampo(d, "TB_CODIGO").setAsString(compCampo(*tipos, "TB_CODIGO").asString());
        }
    };
    c.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("CC_CODIGO"));
        DmCatalogos::validaMemoField(d, QStringLiteral("CC_DETALLE"));
        if (compTexto(d, "CC_ELEMENT").isEmpty()) {
            compFalla(d, "CC_ELEMENT", kCompNombreVacio);
        }
        if (compTexto(d, "TB_CODIGO").isEmpty()) {
            compFalla(d, "TB_CODIGO", kCompTipoVacio);
        }
    };
    // The details keep their own pending changes, which cancelling the competency does not touch
    // by itself. Without this step, edits to levels, courses or revisions that the user gave up
    // would go out with the next save. A detail not yet opened is skipped.
    c.events().afterCancel = [&niveles, &cursos, &revisiones](ClientDataSet &) {
        for (VelaClientDataSet *detalle : {static_cast<VelaClientDataSet *>(&revisiones),
                                           static_cast<VelaClientDataSet *>(&niveles), &cursos}) {
            if (detalle->isActive()) {
                detalle->cancelUpdates();
            }
        }
    };
    c.events().afterDelete = &DmCatalogos::enviaAlMomento;
    c.events().onReconcileError = [&c](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return compReconciliaMaestro(c, row, kind, error, "CC_CODIGO", "CC_ELEMENT", kCompNoBorra,
                                     {{"C_PER_COMP", "la Matriz de Funciones"},
                                      {"C_EVA_COMP", "las Evaluaciones de Competencias del Empleado"},
                                      {"C_EMP_COMP", "las Competencias Individuales del Empleado"}});
    };
    c.alModificar = [&dm](VelaClientDataSet &d) {
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
    };
    // The competency and its details in one call. Every detail answer is reconciled before
    // anything is read again, and the four lists are read again only when nothing was refused.
    c.alEnviarDatos = [&dm, &niveles, &cursos, &revisiones](VelaClientDataSet &d) {
        // The master is posted before its code is read, so the code is the final one; after a
        // deletion it is the code of the row that became current. Posting a detail runs its
        // checks, and a failure there throws before anything has been sent.
        d.postData();
        const QString codigo = d.isEmpty() ? QString() : compCampo(d, "CC_CODIGO").asString();
        niveles.postData();
        revisiones.postData();
        cursos.postData();
        VelaClientDataSet *detalles[] = {&niveles, &cursos, &revisiones};
        bool cambios = d.changeCount() > 0;
        for (VelaClientDataSet *detalle : detalles) {
            cambios = cambios || detalle->changeCount() > 0;
        }
        // With nothing pending in the four data sets there is no server call and no new reading.
        if (!cambios) {
            return;
        }
        d.disableControls();
        // The guard enables the controls again on each way out, including an exception thrown by
        // the server call.
        const auto habilita = qScopeGuard([&d] { d.enableControls(); });
        int errores = d.changeCount();
        int erroresDetalle[3] = {niveles.changeCount(), cursos.changeCount(), revisiones.changeCount()};
        OleVariant resultados[3];
        // Changes, answers and error counts of the details all follow the order levels, courses,
        // revisions, the same as in the array detalles. The loop below pairs an answer with its
        // data set by index alone, so a change of order here has to be made in all of those
        // places.
        const OleVariant r = dm.servidorCatalogos().grabaCompetencias(
            dm.empresa(), d.deltaNull(), niveles.deltaNull(), cursos.deltaNull(), revisiones.deltaNull(),
            errores, resultados[0], resultados[1], resultados[2], erroresDetalle[0], erroresDetalle[1],
            erroresDetalle[2]);
        // A competency without changes of its own counts as accepted and its answer is not used.
        // This is the case when, for example, just one level was edited.
        bool bien = d.changeCount() == 0 || d.reconciliar(r);
        for (int i = 0; i < 3; ++i) {
            VelaClientDataSet &detalle = *detalles[i];
            if (detalle.changeCount() == 0) {
                continue;
            }
            // A refusal does not end the loop, so the remaining details still get their answers
            // and their errors are shown in the same round. The refused detail returns to edit,
            // which through its afterEdit handler also puts the competency in edit.
            if (!detalle.reconciliar(resultados[i])) {
                bien = false;
                if (detalle.changeCount() > 0 && !detalle.isEmpty() &&
                    detalle.state() == DataSetState::Browse) {
                    detalle.edit();
                }
            }
        }
        if (bien) {
            compRelee(d, "CC_CODIGO", codigo);
        } else if (d.changeCount() == 0 && d.state() == DataSetState::Browse && !d.isEmpty()) {
            // A refused detail keeps the dialog editing.
            d.edit();
        }
    };

    // The competency's code is copied once, when the detail row is created, so the competency
    // needs its code by then.
    const auto alNuevoDetalle = [&c](ClientDataSet &d) {
        compCampo(d, "CC_CODIGO").setAsString(compCampo(c, "CC_CODIGO").asString());
    };
    const auto editaMaestro = [&c](ClientDataSet &) { compEditaMaestro(c); };
    for (ClientDataSet *detalle :
         {static_cast<ClientDataSet *>(&niveles), static_cast<ClientDataSet *>(&cursos),
          static_cast<ClientDataSet *>(&revisiones)}) {
        // Deleting a detail row also puts the competency in edit, because the deletion waits among
        // the pending changes and goes out with the competency's save.
        detalle->events().afterInsert = editaMaestro;
        detalle->events().afterEdit = editaMaestro;
        detalle->events().afterDelete = editaMaestro;
        detalle->events().onReconcileError = &reconciliaErrorGeneral;
    }
    niveles.events().onNewRecord = alNuevoDetalle;
    cursos.events().onNewRecord = alNuevoDetalle;
    // The shared handler is captured by value because it is a local of the installer, gone by the
    // time a revision is added. A revision starts now, has an empty end date and carries the
    // current user.
    revisiones.events().onNewRecord = [&dm, alNuevoDetalle](ClientDataSet &d) {
        compCampo(d, "RC_FEC_INI").setAsDateTime(compAhora(dm));
        compCampo(d, "RC_FEC_FIN").setAsDateTime(DateTime());
        compCampo(d, "US_CODIGO").setAsInteger(compUsuario(dm));
        alNuevoDetalle(d);
    };
    niveles.events().beforePost = [](ClientDataSet &d) {
        if (compTexto(d, "NC_DESCRIP").isEmpty()) {
            compFalla(d, "NC_DESCRIP", kCompNivelSinDescripcion);
        }
        // Zero and negative levels are refused, so 1 is the lowest level that can be stored. This
        // fits the matrix, which asks for a level of at least 1, and leaves 0 free to mean that no
        // level is required.
        if (compCampo(d, "NC_NIVEL").asInteger() <= 0) {
            compFalla(d, "NC_NIVEL", kCompNivelCero);
        }
    };
    cursos.events().beforePost = [](ClientDataSet &d) {
        if (compTexto(d, "CU_CODIGO").isEmpty()) {
            compFalla(d, "CU_CODIGO", kCompCursoVacio);
        }
    };
    cursos.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The courses must be open before the lookup is made and before codes are checked against
        // them. The lookup shows the course's CU_NOMBRE under the field name CU_DESCRIP.
        dm.cdsCursos().conectar();
        if (d.findField(QStringLiteral("CU_DESCRIP")) == nullptr) {
            d.createLookup(dm.cdsCursos(), QStringLiteral("CU_DESCRIP"), QStringLiteral("CU_CODIGO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_NOMBRE"));
        }
        compCampo(d, "CU_CODIGO").events().onValidate = [&dm](Field &curso) {
            const QString codigo = curso.asString().trimmed();
            // A blank code passes here and is refused on posting, so the user can clear the field
            // and leave it. A successful search also moves the cursor of the course catalogue to
            // the course found.
            if (!codigo.isEmpty() &&
                !dm.cdsCursos().locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo))) {
                throw DataSetError(kCompCursoNoExiste.arg(codigo));
            }
        };
    };
    revisiones.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("RC_FEC_INI"));
        d.maskFecha(QStringLiteral("RC_FEC_FIN"));
    };
    // A new revision starts after the latest one of its competency (the row itself aside).
    revisiones.events().beforePost = [&dm](ClientDataSet &d) {
        // The limit begins with the date kept in the module's state and grows with the latest
        // start among the visible rows of the same competency. The row in edit is left out, or it
        // would be compared with itself; a new row has no record to leave out. The start must be
        // strictly later: with a limit of 1 March, 1 March is refused and 2 March passes. The
        // check runs for edited rows as well as new ones.
        DateTime limite = CompetenciasCatalogos::estado(dm).fechaUltRevComp;
        const QString codigo = compCampo(d, "CC_CODIGO").asString();
        const RecordId propio = d.state() == DataSetState::Edit ? d.bookmark() : kNoRecord;
        const Field &competencia = compCampo(d, "CC_CODIGO");
        const Field &inicio = compCampo(d, "RC_FEC_INI");
        for (int i = 0; i < d.recordCount(); ++i) {
            if (d.recordIdAt(i) != propio && competencia.cellAt(i).asString() == codigo &&
                inicio.cellAt(i).asDateTime() > limite) {
                limite = inicio.cellAt(i).asDateTime();
            }
        }
        if (compCampo(d, "RC_FEC_INI").asDateTime() <= limite) {
            compFalla(d, "RC_FEC_INI", kCompFechaRevision.arg(fechaCorta(limite)));
        }
    };
}

void compInstalaGrupos(DmCatalogos &dm)
{
    VelaLookupDataSet &g = dm.cdsCatPerfiles();
    VelaClientDataSet &revisiones = dm.cdsRevPerfiles();
    g.alAdquirirDatos = [&dm, &revisiones](VelaClientDataSet &d) {
        OleVariant oRevisiones;
        OleVariant oPuestos;
        const OleVariant r =
            dm.servidorCatalogos().getCatPerfiles(dm.empresa(), OleVariant(QString()), oRevisiones, oPuestos);
        // The groups first: the positions' groups look their names up in them.
        d.setData(r.toByteArray());
        d.setIndexFieldNames(QStringLiteral("CP_CODIGO"));
        revisiones.setData(oRevisiones.toByteArray());
        // The groups of the positions arrive with this reading, so refreshing the competency
        // groups also replaces the rows of cdsGpoCompPuesto.
        dm.cdsGpoCompPuesto().setData(oPuestos.toByteArray());
    };
    g.alCrearCampos = [&dm](VelaClientDataSet &d) {
        const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
        compTipo(d, e.tiposGrupo ? e.tiposGrupo() : nullptr);
        compActivo(d, "CP_ACTIVO");
    };
    g.events().onNewRecord = [&dm](ClientDataSet &d) {
        const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
        if (VelaLookupDataSet *tipos = e.tiposGrupo ? e.tiposGrupo() : nullptr;
            tipos != nullptr && tipos->isActive() && !tipos->isEmpty()) {
            compCampo(d, "TB_CODIGO").setAsString(compCampo(*tipos, "TB_CODIGO").asString());
        }
        compCampo(d, "CP_ACTIVO").setAsString(QStringLiteral("S"));
    };
    g.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("CP_CODIGO"));
        DmCatalogos::validaMemoField(d, QStringLiteral("CP_DETALLE"));
        if (compTexto(d, "CP_ELEMENT").isEmpty()) {
            compFalla(d, "CP_ELEMENT", kCompNombreVacio);
        }
        if (compTexto(d, "TB_CODIGO").isEmpty()) {
            compFalla(d, "TB_CODIGO", kCompTipoVacio);
        }
    };
    // Revisions changed under a cancelled group are dropped with it, or they would go out with the
    // next save.
    g.events().afterCancel = [&revisiones](ClientDataSet &) {
        if (revisiones.isActive()) {
            revisiones.cancelUpdates();
        }
    };
    g.events().afterDelete = &DmCatalogos::enviaAlMomento;
    g.events().onReconcileError = [&g](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return compReconciliaMaestro(g, row, kind, error, "CP_CODIGO", "CP_ELEMENT", kCompGrupoNoBorra,
                                     {{"C_PER_COMP", " en la Matriz de Funciones"},
                                      {"C_PERF_PTO", "en las Competencias de algún Puesto"}});
    };
    g.alModificar = [&dm](VelaClientDataSet &d) {
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
    };
    g.alEnviarDatos = [&dm, &revisiones](VelaClientDataSet &d) {
        d.postData();
        const QString codigo = d.isEmpty() ? QString() : compCampo(d, "CP_CODIGO").asString();
        revisiones.postData();
        if (d.changeCount() == 0 && revisiones.changeCount() == 0) {
            return;
        }
        int errores = d.changeCount();
        int erroresRevisiones = revisiones.changeCount();
        OleVariant resultadoRevisiones;
        const OleVariant r =
            dm.servidorCatalogos().grabaCPerfiles(dm.empresa(), d.deltaNull(), revisiones.deltaNull(),
                                                  resultadoRevisiones, errores, erroresRevisiones);
        // When the group itself is refused the method ends here: its revisions are not reconciled
        // and nothing is read again. This differs from the competencies, where the details are
        // reconciled even if the master was refused.
        if (d.changeCount() > 0 && !d.reconciliar(r)) {
            return;
        }
        // The data is read again in three cases: no revision was pending, the revisions' error
        // count is zero after the call, or their answer reconciles. Otherwise a revision returns
        // to edit, and its afterEdit handler puts the group in edit too, so the dialog stays open
        // for the correction.
        if (revisiones.changeCount() == 0 || erroresRevisiones == 0 ||
            revisiones.reconciliar(resultadoRevisiones)) {
            compRelee(d, "CP_CODIGO", codigo);
        } else if (revisiones.changeCount() > 0 && !revisiones.isEmpty()) {
            revisiones.edit();
        }
    };
    revisiones.events().onNewRecord = [&dm, &g](ClientDataSet &d) {
        compCampo(d, "CP_CODIGO").setAsString(compCampo(g, "CP_CODIGO").asString());
        compCampo(d, "RP_FEC_INI").setAsDateTime(compAhora(dm));
        compCampo(d, "RP_FEC_FIN").setAsDateTime(DateTime());
        compCampo(d, "US_CODIGO").setAsInteger(compUsuario(dm));
    };
    revisiones.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("RP_FEC_INI"));
        d.maskFecha(QStringLiteral("RP_FEC_FIN"));
    };
    const auto editaMaestro = [&g](ClientDataSet &) { compEditaMaestro(g); };
    revisiones.events().afterInsert = editaMaestro;
    revisiones.events().afterEdit = editaMaestro;
    revisiones.events().afterDelete = editaMaestro;
    revisiones.events().onReconcileError = &reconciliaErrorGeneral;
}

// The competencies each group requires, stamped with the group's latest revision on every post.
void compInstalaMatriz(DmCatalogos &dm)
{
    VelaClientDataSet &m = dm.cdsMatPerfilComps();
    m.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getMatrizPerfilComps(dm.empresa()).toByteArray());
    };
    m.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // Both catalogues are opened first because the names of the competency and the group are
        // looked up in them. The group catalogue's cursor also decides the group of new rows and
        // the revision date stamped on posting.
        dm.cdsCompetencias().conectar();
        dm.cdsCatPerfiles().conectar();
        if (d.findField(QStringLiteral("CC_ELEMENT")) == nullptr) {
            d.createSimpleLookup(dm.cdsCompetencias(), QStringLiteral("CC_ELEMENT"),
                                 QStringLiteral("CC_CODIGO"));
        }
        if (d.findField(QStringLiteral("CP_ELEMENT")) == nullptr) {
            d.createSimpleLookup(dm.cdsCatPerfiles(), QStringLiteral("CP_ELEMENT"),
                                 QStringLiteral("CP_CODIGO"));
        }
        d.maskTasa(QStringLiteral("PC_PESO"));
        d.maskFecha(QStringLiteral("RP_FEC_INI"));
    };
    m.events().onNewRecord = [&dm](ClientDataSet &d) {
        VelaLookupDataSet &g = dm.cdsCatPerfiles();
        // A new row belongs to the group where the catalogue stands; with no groups the code is
        // left blank.
        compCampo(d, "CP_CODIGO").setAsString(g.isEmpty() ? QString() : compCampo(g, "CP_CODIGO").asString());
    };
    m.events().beforePost = [&dm](ClientDataSet &d) {
        if (compTexto(d, "CC_CODIGO").isEmpty()) {
            compFalla(d, "CC_CODIGO", kCompMatrizSinCompetencia);
        }
        if (compCampo(d, "NC_NIVEL").asInteger() < 1) {
            compFalla(d, "NC_NIVEL", kCompMatrizSinNivel);
        }
        // The date is that of the group under the catalogue's cursor, not one searched by the
        // row's own CP_CODIGO, so both must be on the same group when the row is posted. The call
        // also leaves the revisions filtered to that group. A group without revisions gives an
        // empty date and the post is refused, since there is no revision for the row to refer to.
        const DateTime revision = CompetenciasCatalogos::ultimaRevisionPerfil(dm);
        if (revision.isEmpty()) {
            throw DataSetError(kCompGrupoSinRevisiones);
        }
        compCampo(d, "RP_FEC_INI").setAsDateTime(revision);
    };
    m.events().afterDelete = &DmCatalogos::enviaAlMomento;
    // A competency added while it has no level is refused by the server's reference: the user is
    // told which, and the row goes.
    m.events().onReconcileError = [&m, &dm](ClientDataSet &row, UpdateKind kind,
                                            const ReconcileError &error) {
        // Deletions, updates and inserts refused for another reason keep the general handling,
        // because the message below speaks just of a competency without levels.
        if (kind != UpdateKind::Insert || !esErrorLlaveForanea(error.message)) {
            return reconciliaErrorGeneral(m, kind, error);
        }
        // A row not read yet has no name from the server: the competencies' catalogue gives it.
        const QString codigo = compCampo(row, "CC_CODIGO").asString().trimmed();
        QString nombre = compCampo(row, "CC_ELEMENT").asString().trimmed();
        if (nombre.isEmpty()) {
            nombre = dm.cdsCompetencias().getDescripcion(codigo).trimmed();
        }
        dsDialogoError(
            QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
            kCompMatrizSinNivelServidor.arg(codigo + QStringLiteral(" : ") + nombre, QStringLiteral("\n")));
        return ReconcileAction::Cancel;
    };
    m.alModificar = [&dm](VelaClientDataSet &d) {
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
    };
    m.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = d.changeCount();
        // After success the matrix is read again first, and then the hook tells the session, if it
        // is set. After a refusal neither step runs.
        if (d.reconciliar(dm.servidorCatalogos().grabaMatrizPerfComp(dm.empresa(), d.deltaNull(), errores))) {
            d.refrescar();
            const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
            if (e.marcaMatrizHabilidades) {
                e.marcaMatrizHabilidades();
            }
        }
    };
}

} // namespace

EstadoCompetencias &CompetenciasCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoCompetencias>();
}

DateTime CompetenciasCatalogos::ultimaRevisionCompetencia(DmCatalogos &dm)
{
    return compUltimaRevision(dm.cdsCompetencias(), dm.cdsCompRevisiones(), "CC_CODIGO", "RC_FEC_INI");
}

DateTime CompetenciasCatalogos::ultimaRevisionPerfil(DmCatalogos &dm)
{
    return compUltimaRevision(dm.cdsCatPerfiles(), dm.cdsRevPerfiles(), "CP_CODIGO", "RP_FEC_INI");
}

// Gives the level that the current group requires of a competency, and its description through the
// out parameter. The result is 0 with an empty description when the matrix has no row for that
// pair. If the row exists but the level is not in the levels' list, the number is returned and the
// description stays empty. The cursors of the matrix and the levels move when a row is found.
int CompetenciasCatalogos::nivelRequeridoCompetencia(DmCatalogos &dm, const QString &competencia,
                                                     QString &descripcion)
{
    descripcion.clear();
    VelaClientDataSet &matriz = dm.cdsMatPerfilComps();
    matriz.conectar();
    VelaLookupDataSet &grupos = dm.cdsCatPerfiles();
    const QString grupo =
        grupos.isActive() && !grupos.isEmpty() ? compCampo(grupos, "CP_CODIGO").asString() : QString();
    if (!matriz.locate(QStringLiteral("CC_CODIGO;CP_CODIGO"),
                       QList<OleVariant>{OleVariant(competencia), OleVariant(grupo)})) {
        return 0;
    }
    const int nivel = compCampo(matriz, "NC_NIVEL").asInteger();
    VelaLookupDataSet &niveles = dm.cdsCompNiveles();
    // The levels may be filtered to another competency, which would hide the row wanted here. The
    // filter stays off on return.
    niveles.setFiltered(false);
    // Level numbers repeat across competencies, so the search needs both keys: level 3 of C01 and
    // level 3 of C02 are different rows.
    if (niveles.locate(QStringLiteral("CC_CODIGO;NC_NIVEL"),
                       QList<OleVariant>{OleVariant(competencia), OleVariant(nivel)})) {
        descripcion = compCampo(niveles, "NC_DESCRIP").asString();
    }
    return nivel;
}

QString CompetenciasCatalogos::activoTexto(const QString &valor)
{
    // Blank stays blank, so a row without a value does not read as "No". The comparison is exact:
    // "S" gives "Sí", while "N" and even a lower-case "s" give "No".
    const QString v = valor.trimmed();
    if (v.isEmpty()) {
        return QString();
    }
    return v == QLatin1String("S") ? QString::fromUtf8("Sí") : QStringLiteral("No");
}

// The competency groups of each position, edited inside the position's dialog and written with it:
// a new row belongs to the position on screen, every change puts the position in edit, and a code
// must name a group of the catalogue.
void compInstalaGruposPuesto(DmCatalogos &dm)
{
    VelaClientDataSet &gp = dm.cdsGpoCompPuesto();
    gp.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("PP_FEC_REG")) != nullptr) {
            d.maskFecha(QStringLiteral("PP_FEC_REG"));
        }
        if (d.findField(QStringLiteral("PP_PESO")) != nullptr) {
            d.maskTasa(QStringLiteral("PP_PESO"));
        }
        // Without the group code there is nothing to look up or check, so the remaining fields and
        // the validation are not set up.
        if (d.findField(QStringLiteral("CP_CODIGO")) == nullptr) {
            return;
        }
        // The rows come with the groups' own reading (not connected from here, which would read
        // these rows again while they are being made).
        if (d.findField(QStringLiteral("CP_ELEMENT")) == nullptr && dm.cdsCatPerfiles().isActive()) {
            d.createSimpleLookup(dm.cdsCatPerfiles(), QStringLiteral("CP_ELEMENT"),
                                 QStringLiteral("CP_CODIGO"));
        }
        if (d.findField(QStringLiteral("US_DESCRIP")) == nullptr &&
            d.findField(QStringLiteral("US_CODIGO"))) {
            // The user's name is not stored in the row: it is asked of the session each time the
            // text is needed, from the row's US_CODIGO. It is empty when the hook is unset or the
            // number is not positive.
            Field &quien = d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
            quien.events().onGetText = [&dm, &d](const Field &, bool) {
                const EstadoCompetencias &e = CompetenciasCatalogos::estado(dm);
                const int usuario = d.field(QStringLiteral("US_CODIGO")).asInteger();
                return e.nombreUsuario && usuario > 0 ? e.nombreUsuario(usuario) : QString();
            };
        }
        if (Field *grupo = d.findField(QStringLiteral("CP_CODIGO"))) {
            grupo->events().onValidate = [&dm](Field &f) {
                const QString codigo = f.asString().trimmed();
                VelaLookupDataSet &grupos = dm.cdsCatPerfiles();
                // Groups cannot be posted without a name, so an empty description means that the
                // code was not found. While the group catalogue is closed the code is accepted
                // unchecked, because opening it here would reload these same rows.
                if (!codigo.isEmpty() && grupos.isActive() &&
                    grupos.getDescripcion(codigo).trimmed().isEmpty()) {
                    throw DataSetError(kCompGrupoNoExiste.arg(codigo));
                }
            };
        }
    };
    gp.events().onNewRecord = [&dm](ClientDataSet &d) {
        VelaLookupDataSet &puestos = dm.cdsPuestos();
        // Sets a value where the data set has that column and skips it otherwise, so a new row can
        // be made whichever of these columns the server sent.
        const auto pon = [&d](const char *campo, const OleVariant &valor) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setValue(valor);
            }
        };
        pon("PU_CODIGO", OleVariant(puestos.isActive() && !puestos.isEmpty() ? compTexto(puestos, "PU_CODIGO")
                                                                             : QString()));
        pon("US_CODIGO", OleVariant(compUsuario(dm)));
        pon("PP_ACTIVO", OleVariant(QStringLiteral("S")));
        pon("PP_FEC_REG", OleVariant(compAhora(dm)));
        pon("PP_PESO", OleVariant(0.0));
    };
    gp.events().beforePost = [](ClientDataSet &d) {
        if (d.findField(QStringLiteral("CP_CODIGO")) != nullptr && compTexto(d, "CP_CODIGO").isEmpty()) {
            compFalla(d, "CP_CODIGO", kCompGrupoObligatorio);
        }
    };
    // The same handler serves insert, edit, post and delete; repeating it does nothing once the
    // position is being edited. It takes cdsPuestos from the module when it runs.
    const auto editaPuesto = [&dm](ClientDataSet &) { compEditaMaestro(dm.cdsPuestos()); };
    gp.events().afterInsert = editaPuesto;
    gp.events().afterEdit = editaPuesto;
    gp.events().afterPost = editaPuesto;
    gp.events().afterDelete = editaPuesto;
    gp.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // An open row is posted first so that it is counted among the changes. The answer is
        // reconciled, but nothing is read again here, unlike the saves of the competencies and
        // groups.
        d.postData();
        if (d.changeCount() > 0) {
            int errores = 0;
            d.reconciliar(dm.servidorCatalogos().grabaCatalogo(dm.empresa(), kCompCatalogoGruposPuesto,
                                                               d.deltaNull(), errores));
        }
    };
    gp.events().onReconcileError = [&gp](ClientDataSet &, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(gp, kind, error);
    };
}

// Competencies and competency groups with their details.
void instalaCompetencias(DmCatalogos &dm)
{
    // The installers just attach handlers and read no data; loading starts when a data set is
    // opened. The handlers keep references to the module and its data sets, so the module must
    // outlive their use.
    compInstalaCompetencias(dm);
    compInstalaGrupos(dm);
    compInstalaMatriz(dm);
    compInstalaGruposPuesto(dm);
}

} // namespace cardo
