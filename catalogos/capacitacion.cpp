/*
 * Gives the data sets of the training catalogues their behaviour: instalaCapacitacion assigns
 * handlers for loading, field creation, defaults, checks and sending. They share one
 * EstadoCapacitacion per data module, which holds the keys and filters for reading and optional
 * hooks into the session. Courses with their revisions, and sessions with their attendance
 * records, are master and detail pairs: a change in the detail puts the master in edit state, and
 * one server call writes both. The matrices hold their detail as a nested data set, so it travels
 * inside the matrix row.
 */
#include "catalogos/capacitacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QDate>

#include <cmath>

namespace cardo {

namespace {

const QString kCapCodigoConEspacios = QStringLiteral("Código De Curso No Puede Contener Espacios");
const QString kCapRevisionVacia = QString::fromUtf8("La Revisión No Puede Quedar Vacía");
const QString kCapRevisionExiste = QString::fromUtf8("¡ Revisión Ya Existe ! ");
const QString kCapPrerequisitoPropio = QStringLiteral("Un curso no puede ser prerequisito de el mismo");
const QString kCapFechasSesion =
    QString::fromUtf8("La Fecha De Inicio Debe Der Menor o Igual A La Fecha De Terminación");
const QString kCapCursoSesionVacio = QString::fromUtf8(" El Código Del Curso No Puede Quedar Vacío ");
const QString kCapEmpleadoCero = QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero");
const QString kCapEmpleadoNoExiste = QString::fromUtf8("No Existe el Empleado #");
const QString kCapEmpleadoVacio = QString::fromUtf8("Número de Empleado No Puede Quedar Vacío");
const QString kCapHorasCero = QString::fromUtf8("Las Horas Deben Ser Mayores A Cero");
const QString kCapEvaluacionNegativa = QString::fromUtf8("La Evaluación Debe Ser Mayor o Igual A Cero");
const QString kCapCursoRegistrado =
    QString::fromUtf8("El curso ya fué registrado.\r\nEmpleado: %1\r\nFecha: %2");
const QString kCapRenovacionNegativa =
    QString::fromUtf8("La renovación de la certificación debe ser Mayor o igual a Cero(0)");
// Field of a matrix row that contains the nested detail; capInstalaMatriz ties the detail data set
// to it.
const QString kCapDetalle = QStringLiteral("qryDetail");

Field &capCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QLatin1String(nombre));
}

// A missing field reads as an empty string, so a caller cannot tell it from an empty value. Use
// capCampo where the field has to exist.
QString capTexto(const ClientDataSet &ds, const char *nombre)
{
    const Field *f = ds.findField(QLatin1String(nombre));
    return f == nullptr ? QString() : f->asString();
}

bool capEditando(const ClientDataSet &ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

// Leaves a row that is being inserted or edited as it is, and does nothing on a closed data set.
// Handlers can therefore call it repeatedly.
void capEditaSiNo(ClientDataSet &ds)
{
    if (ds.isActive() && !capEditando(ds)) {
        ds.edit();
    }
}

// Moves the focus to the field at fault, if there is one, before throwing. Inside a beforePost
// handler the exception stops the post, so the checks there need no return after it.
[[noreturn]] void capFalla(ClientDataSet &ds, const char *campo, const QString &mensaje)
{
    if (Field *f = ds.findField(QLatin1String(campo))) {
        f->focusControl();
    }
    throw DataSetError(mensaje);
}

// The state's hook gives today's date when it is set; otherwise the clock of this computer does.
DateTime capHoy(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    return e.hoy ? e.hoy() : DateTime::fromQDate(QDate::currentDate());
}

void capAvisa(DmCatalogos &dm, const std::vector<int> &entidades)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    if (e.setDataChange) {
        e.setDataChange(entidades);
    }
}

// ---- Courses and their revisions ----

void capRevisionSigue(DmCatalogos &dm)
{
    // Copies the revision and date of the last history row to the course. "Last" means newest
    // because getCursosRevision orders the rows by CH_FECHA. With revision A of January and B of
    // March the course shows B; once B is deleted, it shows A.
    VelaLookupDataSet &rev = dm.cdsHistRev();
    VelaLookupDataSet &cursos = dm.cdsCursos();
    // With no history left there is nothing to copy, and the course keeps the revision it had.
    if (!rev.isActive() || rev.isEmpty()) {
        return;
    }
    const ClientDataSet::ControlsDisabled quietos(rev);
    rev.last();
    const QString revision = capTexto(rev, "CH_REVISIO");
    const DateTime fecha = capCampo(rev, "CH_FECHA").asDateTime();
    // Without this test a course that already agrees would be put in edit state and its fields set
    // again for nothing.
    if (capTexto(cursos, "CU_REVISIO") == revision && capCampo(cursos, "CU_FEC_REV").asDateTime() == fecha) {
        return;
    }
    capEditaSiNo(cursos);
    capCampo(cursos, "CU_FEC_REV").setAsDateTime(fecha);
    capCampo(cursos, "CU_REVISIO").setAsString(revision);
}

// Writes the course and its revisions with one call, then settles each change log with its own
// result. If either part is refused, its changes stay pending and the row goes back to edit state
// for correction.
void capEnviaCursos(DmCatalogos &dm)
{
    VelaLookupDataSet &cursos = dm.cdsCursos();
    VelaLookupDataSet &rev = dm.cdsHistRev();
    // Revisions are posted first: their afterPost can copy the newest revision to the course, and
    // the course's post below then takes that change in.
    if (rev.isActive()) {
        rev.postData();
    }
    cursos.postData();
    const QString codigo = capTexto(cursos, "CU_CODIGO");
    // Counted after both posts, because posting a new course can itself add its first revision in
    // beforePost.
    const int cambiosRev = rev.isActive() ? rev.changeCount() : 0;
    if (cursos.changeCount() == 0 && cambiosRev == 0) {
        return;
    }
    // Kept before reconciling, which can empty the change log that this count comes from.
    const bool cursoConCambios = cursos.changeCount() > 0;
    int errores = cursos.changeCount();
    int erroresRev = cambiosRev;
    OleVariant resultadoRev;
    const OleVariant resultado = dm.servidorCatalogos().grabaCursos(
        dm.empresa(), cursos.deltaNull(), rev.isActive() ? rev.deltaNull() : OleVariant::null(), errores,
        erroresRev, resultadoRev);
    {
        const ClientDataSet::ControlsDisabled quietos(cursos);
        bool cursoBien = true;
        if (cursoConCambios) {
            cursoBien = cursos.reconciliar(resultado);
        }
        // No reconciling is needed when the call left zero revision errors or the history is
        // closed; the test stops before reconciliar in those cases.
        const bool revBien = erroresRev == 0 || !rev.isActive() || rev.reconciliar(resultadoRev);
        if (!cursoBien) {
            // The course stays in edit state with its revisions pending.
            if (cursos.changeCount() > 0) {
                // Goes to the refused row before editing, since the cursor may stand on another
                // course.
                cursos.posicionaError();
                cursos.edit();
            }
            if (rev.isActive() && erroresRev > 0 && !revBien && rev.changeCount() > 0) {
                rev.posicionaError();
            }
        } else if (revBien) {
            // Reading the catalogue again loses the position, so the cursor is put back by the
            // code saved before the call.
            cursos.refrescar();
            cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo));
        } else if (rev.changeCount() > 0) {
            // Here the course went in but its revision did not, so the revision is what the user
            // gets back to correct.
            rev.edit();
        }
    }
    if (estadoCapacitacion(dm).refrescaEntidades) {
        capAvisa(dm, {32, 16, 6, 95});
    }
}

// Sets up the courses and their revision history together, because their handlers call into each
// other. The flag soloInsercion, set in the course's beforePost, keeps them from chasing one
// another while a new course is posted.
void capInstalaCursos(DmCatalogos &dm)
{
    VelaLookupDataSet &cursos = dm.cdsCursos();
    cursos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCursos(dm.empresa()).toByteArray());
        // Loads the history right after the courses, so that the data set is open when their
        // handlers look at it.
        CapacitacionCatalogos::getCursosRevision(dm, QString());
    };
    cursos.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("CU_FEC_REV"));
        d.maskHoras(QStringLiteral("CU_HORAS"));
        d.listaFija(QStringLiteral("CU_OBJETIV"), ListasFijas::lfObjetivoCursoSTPS);
        d.listaFija(QStringLiteral("CU_MODALID"), ListasFijas::lfModalidadCursoSTPS);
        // Shared by the folio and the name, so the description follows a change in either. Other
        // data sets show CU_DESCRIP through their lookups.
        const auto descripcion = [](Field &f) {
            ClientDataSet &ds = f.dataSet();
            capCampo(ds, "CU_DESCRIP")
                .setAsString(CapacitacionCatalogos::descripcionCurso(capTexto(ds, "CU_FOLIO"),
                                                                     capTexto(ds, "CU_NOMBRE")));
        };
        capCampo(d, "CU_FOLIO").events().onChange = descripcion;
        capCampo(d, "CU_NOMBRE").events().onChange = descripcion;
        capCampo(d, "CU_CODIGO").events().onValidate = [](Field &f) {
            // Refuses a space anywhere in the code, at the ends too.
            if (f.asString().contains(QLatin1Char(' '))) {
                throw DataSetError(kCapCodigoConEspacios);
            }
        };
    };
    cursos.events().onNewRecord = [&dm](ClientDataSet &d) {
        capCampo(d, "CU_ACTIVO").setAsString(QStringLiteral("S"));
        capCampo(d, "CU_FEC_REV").setAsDateTime(capHoy(dm));
        capCampo(d, "CU_STPS").setAsString(QStringLiteral("N"));
        // Replaces the history that was loaded for the earlier course, so its rows do not stay
        // under the new one.
        CapacitacionCatalogos::getCursosRevision(dm, QString());
    };
    cursos.events().beforePost = [&dm](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("CU_CODIGO"));
        // The memo checks run when an existing course is edited, not on an insert.
        if (d.state() == DataSetState::Edit) {
            DmCatalogos::validaMemoField(d, QStringLiteral("CU_TEXTO1"));
            DmCatalogos::validaMemoField(d, QStringLiteral("CU_TEXTO2"));
        }
        EstadoCapacitacion &e = estadoCapacitacion(dm);
        // Noted at each post and read by the history's handlers. While it is true, a change in the
        // history does not put the course in edit state, which would interfere with the post now
        // in progress.
        e.soloInsercion = d.state() == DataSetState::Insert;
        const QString revision = capTexto(d, "CU_REVISIO").trimmed();
        // A new course typed with a revision gets a matching history row. Typing "B" with a date
        // of 3 March leaves a row with that course code, "B" and 3 March; a revision of blanks
        // creates none.
        if (e.soloInsercion && !revision.isEmpty()) {
            VelaLookupDataSet &rev = dm.cdsHistRev();
            const ClientDataSet::ControlsDisabled quietos(rev);
            if (!rev.isActive()) {
                CapacitacionCatalogos::getCursosRevision(dm, QString());
            }
            // Uses the row at the cursor if the history has any, so a second attempt to post the
            // course does not add another first revision.
            if (rev.isEmpty()) {
                rev.append();
            } else {
                capEditaSiNo(rev);
            }
            capCampo(rev, "CU_CODIGO").setAsString(capTexto(d, "CU_CODIGO"));
            capCampo(rev, "CH_REVISIO").setAsString(revision);
            capCampo(rev, "CH_FECHA").setAsDateTime(capCampo(d, "CU_FEC_REV").asDateTime());
            rev.post();
        }
    };
    cursos.alEnviarDatos = [&dm](VelaClientDataSet &) { capEnviaCursos(dm); };
    // A deletion is sent at once and does not wait for the next save.
    cursos.events().afterDelete = [](ClientDataSet &d) { DmCatalogos::enviaAlMomento(d); };

    VelaLookupDataSet &rev = dm.cdsHistRev();
    rev.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("CH_FECHA"));
        // The history grid's columns: the date, the revision, its note and who saved it.
        for (const auto &[campo, titulo] :
             {std::pair{"CH_FECHA", "Fecha"}, std::pair{"CH_REVISIO", "Revisión"},
              std::pair{"CH_OBSERVA", "Observaciones"}}) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
        for (const char *oculto : {"CU_CODIGO", "US_CODIGO"}) {
            if (Field *f = d.findField(QString::fromLatin1(oculto))) {
                f->setVisible(false);
            }
        }
        // Stops when the user column was made by an earlier run, or when there is no user code to
        // look up.
        if (d.findField(QStringLiteral("US_DESCRIP")) != nullptr ||
            d.findField(QStringLiteral("US_CODIGO")) == nullptr) {
            return;
        }
        // Who saved the revision, by the session's user list.
        Field &quien = d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
        quien.setDisplayLabel(QString::fromUtf8("Modificó"));
        // The name is worked out when the cell is drawn and is never stored. It is empty for user
        // 0 or without the hook.
        quien.events().onGetText = [&dm, &d](const Field &, bool) {
            const EstadoCapacitacion &e = estadoCapacitacion(dm);
            const int usuario = d.field(QStringLiteral("US_CODIGO")).asInteger();
            return e.nombreUsuario && usuario > 0 ? e.nombreUsuario(usuario) : QString();
        };
    };
    rev.events().onNewRecord = [&dm](ClientDataSet &d) {
        capCampo(d, "CU_CODIGO").setAsString(capTexto(dm.cdsCursos(), "CU_CODIGO"));
        const auto &c = dm.contexto();
        // The session's default date is preferred; capHoy fills in when the context gives none.
        capCampo(d, "CH_FECHA").setAsDateTime(c.fechaDefault ? c.fechaDefault() : capHoy(dm));
    };
    // Changing a revision has to open its course too, so that the newest revision can be copied
    // into it. A new course is left out, as it is already being inserted.
    const auto cursoEnEdicion = [&dm](ClientDataSet &) {
        if (!estadoCapacitacion(dm).soloInsercion) {
            capEditaSiNo(dm.cdsCursos());
        }
    };
    rev.events().afterInsert = cursoEnEdicion;
    rev.events().afterEdit = cursoEnEdicion;
    rev.events().beforePost = [&dm](ClientDataSet &d) {
        const EstadoCapacitacion &e = estadoCapacitacion(dm);
        if (Field *f = d.findField(QStringLiteral("US_CODIGO"))) {
            // Stamped at each post, so the row names the last user who changed it, or 0 when no
            // hook tells the user.
            f->setAsInteger(e.usuario ? e.usuario() : 0);
        }
        if (capTexto(d, "CH_REVISIO").trimmed().isEmpty()) {
            capFalla(d, "CH_REVISIO", kCapRevisionVacia);
        }
    };
    rev.events().afterPost = [&dm](ClientDataSet &) {
        // Skipped only while a new course is still being inserted: the revision was then copied
        // from the course, and copying it back would be circular.
        if (!estadoCapacitacion(dm).soloInsercion || !capEditando(dm.cdsCursos())) {
            capRevisionSigue(dm);
        }
    };
    rev.events().afterDelete = [&dm](ClientDataSet &) {
        // The course is opened even if no revision remains, a case in which capRevisionSigue
        // returns without touching it.
        capEditaSiNo(dm.cdsCursos());
        capRevisionSigue(dm);
    };
    rev.events().onReconcileError = [&rev](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // A primary key error gets the text that the revision exists already; other errors keep
        // their usual message. The focus goes to CH_REVISIO either way.
        const QString texto =
            esErrorLlavePrimaria(error.message) ? kCapRevisionExiste : mensajeErrorReconcilia(error);
        return rev.reconciliaError(row, kind, error, QStringLiteral("CH_REVISIO"), texto);
    };
}

// ---- Teachers, providers, classrooms, prerequisites ----

void capInstalaCatalogosSimples(DmCatalogos &dm)
{
    // Sets up four smaller data sets. Teachers have their own sending handler; for providers,
    // classrooms and prerequisites none is set here.
    VelaLookupDataSet &maestros = dm.cdsMaestros();
    maestros.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getMaestros(dm.empresa()).toByteArray());
    };
    maestros.events().onNewRecord = [](ClientDataSet &d) {
        capCampo(d, "MA_ACTIVO").setAsString(QStringLiteral("S"));
    };
    maestros.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        // Posting may leave nothing to send, and then the server is not called.
        if (d.changeCount() > 0) {
            int errores = 0;
            d.reconciliar(dm.servidorCatalogos().grabaMaestros(dm.empresa(), d.deltaNull(), errores));
        }
    };

    VelaLookupDataSet &prov = dm.cdsProvCap();
    prov.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getProvCap(dm.empresa()).toByteArray());
    };
    prov.events().onNewRecord = [](ClientDataSet &d) {
        capCampo(d, "PC_ACTIVO").setAsString(QStringLiteral("S"));
    };

    VelaLookupDataSet &aulas = dm.cdsAulas();
    aulas.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getAulas(dm.empresa()).toByteArray());
    };
    aulas.events().onNewRecord = [](ClientDataSet &d) {
        capCampo(d, "AL_ACTIVA").setAsString(QStringLiteral("S"));
    };

    VelaClientDataSet &pre = dm.cdsPrerequisitosCurso();
    pre.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // The course names are looked up in cdsCursos, so that catalogue is opened before the
        // prerequisites arrive.
        dm.cdsCursos().conectar();
        d.setData(dm.servidorCatalogos()
                      .getPrerequisitosCurso(dm.empresa(), estadoCapacitacion(dm).prerequisitosCurso)
                      .toByteArray());
    };
    pre.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The handler can run again on later loads; the lookup must be made once.
        if (d.findField(QStringLiteral("CU_NOMBRE")) == nullptr) {
            d.createLookup(dm.cdsCursos(), QStringLiteral("CU_NOMBRE"), QStringLiteral("CP_CURSO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_DESCRIP"));
        }
    };
    pre.events().onNewRecord = [&dm](ClientDataSet &d) {
        // New rows belong to the course whose prerequisites were read, taken from the same state
        // value as the query.
        capCampo(d, "CU_CODIGO").setAsString(estadoCapacitacion(dm).prerequisitosCurso);
        capCampo(d, "CP_OPCIONA").setAsString(QStringLiteral("N"));
    };
    pre.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("CP_CURSO"));
        // Both codes are trimmed first, so padding cannot hide that a course names itself.
        if (capTexto(d, "CP_CURSO").trimmed() == capTexto(d, "CU_CODIGO").trimmed()) {
            capFalla(d, "CP_CURSO", kCapPrerequisitoPropio);
        }
    };
}

// ---- Sessions and their course records ----

ReconcileAction capReconciliaRegistro(VelaClientDataSet &registros, ClientDataSet &row, UpdateKind kind,
                                      const ReconcileError &error)
{
    // Builds the message for a refused attendance record. For a duplicate key it names employee
    // and date; the first arg fills %1 and the second %2, so the order of the two calls matters.
    QString texto = mensajeErrorReconcilia(error);
    if (esErrorLlavePrimaria(error.message)) {
        texto =
            kCapCursoRegistrado.arg(capCampo(row, "CB_CODIGO").asInteger())
                .arg(formatDateTime(QStringLiteral("dd/mmm/yy"), capCampo(row, "KC_FEC_TOM").asDateTime()));
    }
    // The refused record stays pending with what the user typed, so that it can be corrected.
    return registros.reconciliaError(row, kind, error, QStringLiteral("CB_CODIGO"), texto);
}

// Writes the session and its attendance records together, and is the sending handler of both data
// sets. The session is settled first, because its records need its folio. A refused session ends
// the work with the records still pending; refused records leave the session open for another try.
void capEnviaSesiones(DmCatalogos &dm)
{
    VelaLookupDataSet &sesiones = dm.cdsSesiones();
    VelaClientDataSet &registros = dm.cdsHisCursos();
    // Records go first: their beforePost copies dates, course and folio from the session, and it
    // is their edits that opened the session. Posting the session afterwards closes it again.
    if (registros.isActive()) {
        registros.postData();
    }
    sesiones.postData();
    const int cambiosRegistros = registros.isActive() ? registros.changeCount() : 0;
    // The session goes only when it changed: an edit that left it as it was (but for the user that
    // the server stamps anyway) would be written again, and refused when another user changed the
    // session meanwhile.
    // Taken back, the row keeps what was read, so that its next change starts from the stored row.
    if (sesiones.changeCount() > 0 && !sesiones.cambiaAlgo({QStringLiteral("US_CODIGO")})) {
        // Editing a record puts its session in edit state even if no session field changes; taking
        // that empty change back leaves the records as the only thing to write.
        sesiones.cancelUpdates();
    }
    // Counted after the step above, so a session that was merely opened counts as zero changes
    // here.
    const int cambiosSesiones = sesiones.changeCount();
    if (cambiosRegistros == 0 && cambiosSesiones == 0) {
        return;
    }
    const ClientDataSet::ControlsDisabled quietos(sesiones);
    int folio = 0;
    int errores = cambiosSesiones;
    int erroresRegistros = cambiosRegistros;
    OleVariant valor;
    const OleVariant resultado = dm.servidorCatalogos().grabaSesiones(
        dm.empresa(), sesiones.deltaNull(), registros.isActive() ? registros.deltaNull() : OleVariant::null(),
        folio, 1, errores, erroresRegistros, valor);
    // Reconciled only when something was sent for it; a session without changes counts as
    // accepted.
    const bool sesionBien = cambiosSesiones == 0 || sesiones.reconciliar(resultado);
    if (!sesionBien) {
        if (sesiones.changeCount() > 0) {
            sesiones.posicionaError();
            sesiones.edit();
        }
        return;
    }
    // A positive folio is the number given to a new session. If the row held 0 and the call
    // returns 1205, the row takes 1205 and mergeChangeLog absorbs the edit, so it is not sent
    // again as a change.
    if (folio > 0) {
        // The session must take the folio before the loop over the records, since posting a record
        // copies SE_FOLIO from the session.
        sesiones.edit();
        capCampo(sesiones, "SE_FOLIO").setAsInteger(folio);
        sesiones.post();
        sesiones.mergeChangeLog();
        estadoCapacitacion(dm).maxFolioSesion = folio;
        if (registros.isActive()) {
            // The records were written under the new folio: the list shows it too.
            const ClientDataSet::ControlsDisabled quietosRegistros(registros);
            for (registros.first(); !registros.eof(); registros.next()) {
                // Only records without a folio are renumbered; one that already has a number keeps
                // it out of this loop.
                if (capCampo(registros, "SE_FOLIO").asInteger() <= 0) {
                    registros.edit();
                    capCampo(registros, "SE_FOLIO").setAsInteger(folio);
                    registros.post();
                }
            }
        }
    }
    const bool registrosBien = cambiosRegistros == 0 || registros.reconciliar(valor);
    if (registrosBien) {
        // Renumbering wrote to the records' change log too. The server has those values already,
        // so the log is merged once the records are accepted.
        if (registros.isActive() && folio > 0) {
            registros.mergeChangeLog();
        }
        capAvisa(dm, {CapacitacionCatalogos::kEntidadHisCursos, CapacitacionCatalogos::kEntidadSesiones});
    } else if (registros.changeCount() > 0) {
        // Opens the session so that the refused records can be corrected and sent again.
        sesiones.edit();
    }
}

// Sets up sessions and attendance records as a pair. Defaults flow from course to session and from
// session to record, while edits flow the other way and open the session.
void capInstalaSesiones(DmCatalogos &dm)
{
    VelaLookupDataSet &sesiones = dm.cdsSesiones();
    sesiones.alAdquirirDatos = [&dm](VelaClientDataSet &) { CapacitacionCatalogos::obtieneSesiones(dm); };
    sesiones.alCrearCampos = [&dm](VelaClientDataSet &d) {
        // The lookups below read from these two catalogues, so both are opened first.
        dm.cdsCursos().conectar();
        dm.cdsMaestros().conectar();
        d.maskFecha(QStringLiteral("SE_FEC_INI"));
        d.maskFecha(QStringLiteral("SE_FEC_FIN"));
        // The two lookups and the total are made together, so finding this one field tells that
        // the three exist.
        if (d.findField(QStringLiteral("CU_NOMBRE")) == nullptr) {
            d.createLookup(dm.cdsCursos(), QStringLiteral("CU_NOMBRE"), QStringLiteral("CU_CODIGO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_DESCRIP"));
            d.createLookup(dm.cdsMaestros(), QStringLiteral("MA_NOMBRE"), QStringLiteral("MA_CODIGO"),
                           QStringLiteral("MA_CODIGO"), QStringLiteral("MA_NOMBRE"));
            d.createCalculated(QStringLiteral("SE_COSTOT"), FieldType::Float, 0);
        }
        d.maskPesos(QStringLiteral("SE_COSTOT"));
    };
    // Total of the three costs, recalculated by the data set and not stored: 100, 50 and 25 give
    // 175.
    sesiones.events().onCalcFields = [](ClientDataSet &d) {
        capCampo(d, "SE_COSTOT")
            .setAsFloat(capCampo(d, "SE_COSTO1").asFloat() + capCampo(d, "SE_COSTO2").asFloat() +
                        capCampo(d, "SE_COSTO3").asFloat());
    };
    sesiones.events().onNewRecord = [&dm](ClientDataSet &d) {
        EstadoCapacitacion &e = estadoCapacitacion(dm);
        VelaLookupDataSet &cursos = dm.cdsCursos();
        cursos.conectar();
        // Moves the shared course cursor to the course the sessions are filtered by, because the
        // defaults below are read from its current row. With no such filter, the course at the
        // cursor is used.
        if (!e.codigoCursoSesion.isEmpty() && capTexto(cursos, "CU_CODIGO") != e.codigoCursoSesion) {
            cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(e.codigoCursoSesion));
        }
        const DateTime hoy = capHoy(dm);
        // Zero marks a session that has no number yet; capEnviaSesiones puts in the folio the
        // server returns.
        capCampo(d, "SE_FOLIO").setAsInteger(0);
        capCampo(d, "SE_FEC_INI").setAsDateTime(hoy);
        capCampo(d, "SE_FEC_FIN").setAsDateTime(hoy);
        const double horas = capCampo(cursos, "CU_HORAS").asFloat();
        capCampo(d, "SE_HORAS").setAsFloat(horas);
        // Rounded to four decimals and kept as the fallback for the records' hours: 1.23456
        // becomes 12345.6, then 12346, then 1.2346.
        e.duracionCurso = std::nearbyint(horas * 10000.0) / 10000.0;
        capCampo(d, "CU_CODIGO").setAsString(capTexto(cursos, "CU_CODIGO"));
        capCampo(d, "MA_CODIGO").setAsString(capTexto(cursos, "MA_CODIGO"));
        capCampo(d, "SE_REVISIO").setAsString(capTexto(cursos, "CU_REVISIO"));
        // Copies the three planned costs of the course, CU_COSTO1 to CU_COSTO3, as the starting
        // costs of the session.
        for (int i = 1; i <= 3; ++i) {
            d.field(QStringLiteral("SE_COSTO%1").arg(i))
                .setAsFloat(cursos.field(QStringLiteral("CU_COSTO%1").arg(i)).asFloat());
        }
        capCampo(d, "SE_INSCRITO").setAsInteger(0);
        capCampo(d, "SE_APROBADO").setAsInteger(0);
    };
    sesiones.events().beforePost = [&dm](ClientDataSet &d) {
        const EstadoCapacitacion &e = estadoCapacitacion(dm);
        // Changes the row at each post even if nothing else did, which is why capEnviaSesiones
        // leaves this field out when it asks whether the session changed.
        capCampo(d, "US_CODIGO").setAsInteger(e.usuario ? e.usuario() : 0);
        // A session that starts and ends on the same date passes.
        if (capCampo(d, "SE_FEC_FIN").asDateTime() < capCampo(d, "SE_FEC_INI").asDateTime()) {
            capFalla(d, "SE_FEC_FIN", kCapFechasSesion);
        }
        if (capTexto(d, "CU_CODIGO").trimmed().isEmpty()) {
            capFalla(d, "CU_CODIGO", kCapCursoSesionVacio);
        }
    };
    sesiones.alModificar = [](VelaClientDataSet &) {};
    sesiones.alBorrar = [](VelaClientDataSet &d) {
        // The row goes only after the user confirms; the afterDelete handler then sends the
        // deletion right away.
        if (dsDialogoAdvertenciaConfirma(QString(), QStringLiteral("¿ Desea Borrar Este Registro ? "))) {
            d.deleteRecord();
        }
    };
    sesiones.events().afterDelete = [](ClientDataSet &d) { DmCatalogos::enviaAlMomento(d); };
    sesiones.alEnviarDatos = [&dm](VelaClientDataSet &) { capEnviaSesiones(dm); };

    VelaClientDataSet &registros = dm.cdsHisCursos();
    registros.alAdquirirDatos = [&dm](VelaClientDataSet &) {
        // Reads the records of the session at the cursor, so the sessions have to be on the right
        // row first.
        CapacitacionCatalogos::conectaHisCursos(dm, capCampo(dm.cdsSesiones(), "SE_FOLIO").asInteger());
    };
    registros.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskHoras(QStringLiteral("KC_HORAS"));
        d.maskHoras(QStringLiteral("KC_EVALUA"));
        d.maskFecha(QStringLiteral("KC_FEC_TOM"));
    };
    registros.events().onNewRecord = [&dm](ClientDataSet &d) {
        // The records of a session default to that session's hours, whether it is new or not.
        VelaLookupDataSet &sesiones = dm.cdsSesiones();
        // The remembered course duration serves when there is no session row to read.
        const double horas = sesiones.isActive() && !sesiones.isEmpty()
                                 ? capCampo(sesiones, "SE_HORAS").asFloat()
                                 : estadoCapacitacion(dm).duracionCurso;
        capCampo(d, "KC_HORAS").setAsFloat(horas);
    };
    // Inserting, editing or deleting a record opens the session, so that saving the session takes
    // the records along.
    const auto sesionEnEdicion = [&dm](ClientDataSet &) { capEditaSiNo(dm.cdsSesiones()); };
    registros.events().afterInsert = sesionEnEdicion;
    registros.events().afterEdit = sesionEnEdicion;
    registros.events().afterDelete = sesionEnEdicion;
    // Wraps the handler set above: the capture copies the old one before the assignment replaces
    // it. The masks are applied first, then the employee field gets its events.
    registros.alCrearCampos = [&dm, crea = registros.alCrearCampos](VelaClientDataSet &d) {
        crea(d);
        capCampo(d, "CB_CODIGO").events().onValidate = [&dm](Field &f) {
            const int numero = f.asInteger();
            if (numero < 1) {
                throw DataSetError(kCapEmpleadoCero);
            }
            QString descripcion;
            const EstadoCapacitacion &e = estadoCapacitacion(dm);
            // Without the lookup hook no employee number can be confirmed, so each one is refused.
            if (!e.empleadoLookup || !e.empleadoLookup(numero, descripcion)) {
                throw DataSetError(kCapEmpleadoNoExiste + QString::number(numero));
            }
        };
        // Runs once the number is accepted and fills in what depends on the employee: the name,
        // and the classification as of the default date.
        capCampo(d, "CB_CODIGO").events().onChange = [&dm](Field &f) {
            ClientDataSet &ds = f.dataSet();
            const EstadoCapacitacion &e = estadoCapacitacion(dm);
            QString descripcion;
            if (e.empleadoLookup) {
                e.empleadoLookup(f.asInteger(), descripcion);
            }
            if (Field *nombre = ds.findField(QStringLiteral("PRETTYNAME"))) {
                // An employee that is not found clears the old name, as the description is then
                // whatever the lookup left in an empty string.
                nombre->setAsString(descripcion);
            }
            if (e.datosClasificacion) {
                const auto &c = dm.contexto();
                const QHash<QString, QString> datos =
                    e.datosClasificacion(f.asInteger(), c.fechaDefault ? c.fechaDefault() : capHoy(dm));
                for (auto it = datos.cbegin(); it != datos.cend(); ++it) {
                    // The map goes from field name to value; names that the record lacks are
                    // skipped, so the hook may return more than is kept.
                    if (Field *campo = ds.findField(it.key())) {
                        campo->setAsString(it.value());
                    }
                }
            }
        };
    };
    // Dates, course and folio are taken from the session at each post, overwriting what the record
    // held. A record cannot differ from its session in these.
    registros.events().beforePost = [&dm](ClientDataSet &d) {
        VelaLookupDataSet &sesiones = dm.cdsSesiones();
        capCampo(d, "KC_FEC_TOM").setAsDateTime(capCampo(sesiones, "SE_FEC_INI").asDateTime());
        capCampo(d, "KC_FEC_FIN").setAsDateTime(capCampo(sesiones, "SE_FEC_FIN").asDateTime());
        // Needed besides the field's own validation, which does not run if the user never touches
        // the employee.
        if (capCampo(d, "CB_CODIGO").asInteger() == 0) {
            capFalla(d, "CB_CODIGO", kCapEmpleadoVacio);
        }
        if (capCampo(d, "KC_HORAS").asFloat() <= 0) {
            capFalla(d, "KC_HORAS", kCapHorasCero);
        }
        // Zero is a valid evaluation, unlike zero hours.
        if (capCampo(d, "KC_EVALUA").asFloat() < 0) {
            capFalla(d, "KC_EVALUA", kCapEvaluacionNegativa);
        }
        capCampo(d, "CU_CODIGO").setAsString(capTexto(sesiones, "CU_CODIGO"));
        // For a new session this copies 0; capEnviaSesiones replaces it when the folio is known.
        capCampo(d, "SE_FOLIO").setAsInteger(capCampo(sesiones, "SE_FOLIO").asInteger());
    };
    registros.events().onReconcileError = [&registros](ClientDataSet &row, UpdateKind kind,
                                                       const ReconcileError &error) {
        return capReconciliaRegistro(registros, row, kind, error);
    };
    registros.alEnviarDatos = [&dm](VelaClientDataSet &) { capEnviaSesiones(dm); };
}

// ---- Matrices and certifications ----

// The key the matrix is read for and new rows take: the open screen's chooser, else the cursor of
// the catalogue the view names.
QString capLlaveMatriz(DmCatalogos &dm, const EstadoCapacitacion &e, bool cursos)
{
    // An optional that is set to an empty string still wins over the cursors; only an unset one
    // falls through.
    const std::optional<QString> &fijada = cursos ? e.llaveMatriz : e.llaveMatrizCertific;
    if (fijada) {
        return *fijada;
    }
    // In the view by position the key is the position code, whichever of the two matrices is open.
    if (!(cursos ? e.matrizPorCurso : e.matrizPorCertific)) {
        return capTexto(dm.cdsPuestos(), "PU_CODIGO");
    }
    return cursos ? capTexto(dm.cdsCursos(), "CU_CODIGO") : capTexto(dm.cdsCertificaciones(), "CI_CODIGO");
}

QString capLlaveMatriz(DmCatalogos &dm, bool cursos)
{
    return capLlaveMatriz(dm, estadoCapacitacion(dm), cursos);
}

// Serves both matrices: with cursos true it joins positions to courses, with false to
// certifications, and the flag picks field names, server calls and state. The handlers keep
// references to both data sets, which must live as long as the handlers can run.
void capInstalaMatriz(DmCatalogos &dm, VelaClientDataSet &matriz, VelaClientDataSet &unidades, bool cursos)
{
    matriz.alAdquirirDatos = [&dm, cursos](VelaClientDataSet &d) {
        const EstadoCapacitacion &e = estadoCapacitacion(dm);
        if (cursos) {
            // Opened before the key is worked out, because capLlaveMatriz may read it from this
            // catalogue's cursor.
            dm.cdsCursos().conectar();
            const QString codigo = capLlaveMatriz(dm, true);
            d.setData(dm.servidorCatalogos().getMatriz(dm.empresa(), e.matrizPorCurso, codigo).toByteArray());
        } else {
            dm.cdsCertificaciones().conectar();
            const QString codigo = capLlaveMatriz(dm, false);
            d.setData(dm.servidorCatalogos()
                          .getMatrizCertifica(dm.empresa(), codigo, e.matrizPorCertific)
                          .toByteArray());
        }
    };
    matriz.alCrearCampos = [&dm, cursos](VelaClientDataSet &d) {
        // The position name stands for the whole set of lookups, which are created together below.
        if (d.findField(QStringLiteral("PU_NOMBRE")) != nullptr) {
            return;
        }
        dm.cdsPuestos().conectar();
        d.createLookup(dm.cdsPuestos(), QStringLiteral("PU_NOMBRE"), QStringLiteral("PU_CODIGO"),
                       QStringLiteral("PU_CODIGO"), QStringLiteral("PU_DESCRIP"));
        if (cursos) {
            d.createLookup(dm.cdsCursos(), QStringLiteral("CU_NOMBRE"), QStringLiteral("CU_CODIGO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_DESCRIP"));
            d.createLookup(dm.cdsCursos(), QStringLiteral("CU_REVISIO"), QStringLiteral("CU_CODIGO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_REVISIO"));
        } else {
            d.createLookup(dm.cdsCertificaciones(), QStringLiteral("CI_NOMBRE"), QStringLiteral("CI_CODIGO"),
                           QStringLiteral("CI_CODIGO"), QStringLiteral("CI_NOMBRE"));
        }
    };
    matriz.events().afterOpen = [&unidades](ClientDataSet &d) {
        // Ties the detail to the nested field of this matrix once; on a reopening the link is
        // there already.
        if (unidades.masterDataSet() != &d) {
            unidades.setDataSetField(&d.field(kCapDetalle));
        }
    };
    // The names are made and the fields found once: a matrix gets thousands of rows in one OK
    // of the position list.
    const FieldByName campoLlave(cursos ? QStringLiteral("CU_CODIGO") : QStringLiteral("CI_CODIGO"));
    // These are captured by value in the handlers below, which outlive this function.
    const FieldByName campoPuesto(QStringLiteral("PU_CODIGO"));
    const FieldByName opciona(cursos ? QStringLiteral("EN_OPCIONA") : QStringLiteral("PC_OPCIONA"));
    const FieldByName lista(cursos ? QStringLiteral("EN_LISTA") : QStringLiteral("PC_LISTA"));
    const FieldByName reprog(QStringLiteral("EN_REPROG"));
    // The data module keeps the screens' state, in one place, as long as it lives.
    const EstadoCapacitacion *estado = &estadoCapacitacion(dm);
    matriz.events().onNewRecord = [&dm, cursos, campoLlave, campoPuesto, opciona, lista, reprog,
                                   estado](ClientDataSet &d) {
        // The side the screen is organised by gives the key. Seen by course, a new row takes the
        // course code and the user supplies the position; seen by position, it is the other way
        // round.
        const bool porCatalogo = cursos ? estado->matrizPorCurso : estado->matrizPorCertific;
        (porCatalogo ? campoLlave : campoPuesto).in(d).setAsString(capLlaveMatriz(dm, *estado, cursos));
        opciona.in(d).setAsString(QStringLiteral("S"));
        lista.in(d).setAsString(QStringLiteral("N"));
        // EN_REPROG is set for the course matrix alone; the certification side has no counterpart
        // here.
        if (cursos) {
            reprog.in(d).setAsString(QStringLiteral("N"));
        }
    };
    // Both halves of the key are checked, since only one of them is filled in by default.
    matriz.events().beforePost = [campoLlave, campoPuesto](ClientDataSet &d) {
        DmCatalogos::validaCodigo(campoPuesto.in(d));
        DmCatalogos::validaCodigo(campoLlave.in(d));
    };
    matriz.events().afterCancel = [&unidades](ClientDataSet &) {
        // Cancelling the matrix row does not by itself undo detail rows posted earlier, so their
        // pending changes are taken back here.
        if (unidades.isActive() && unidades.changeCount() > 0) {
            unidades.cancelUpdates();
        }
    };
    matriz.events().beforeDelete = [&unidades](ClientDataSet &) {
        if (unidades.isActive()) {
            // Empties the detail before its matrix row goes. Each pass deletes the first row, so
            // the loop does not depend on where the cursor lands after a deletion.
            while (!unidades.isEmpty()) {
                unidades.first();
                unidades.deleteRecord();
            }
        }
    };
    matriz.events().afterDelete = [](ClientDataSet &d) { DmCatalogos::enviaAlMomento(d); };
    // Sends pending changes by the call for this matrix, then runs the closing hook. The hook also
    // runs when there was nothing to send.
    matriz.alEnviarDatos = [&dm, cursos](VelaClientDataSet &d) {
        d.postData();
        const EstadoCapacitacion &e = estadoCapacitacion(dm);
        if (d.changeCount() > 0) {
            int errores = 0;
            d.reconciliar(cursos ? dm.servidorCatalogos().grabaMatriz(dm.empresa(), e.matrizPorCurso,
                                                                      d.deltaNull(), errores)
                                 : dm.servidorCatalogos().grabaMatrizCetifica(
                                       dm.empresa(), e.matrizPorCertific, d.deltaNull(), errores));
        }
        const auto &cierra = cursos ? e.cierraCursosProgramados : e.cierraCertificacionesProgramadas;
        if (cierra) {
            cierra();
        }
    };
    // A detail row repeats the two codes of its matrix row, so that row must have both before
    // units are added.
    unidades.events().onNewRecord = [&matriz, cursos](ClientDataSet &d) {
        const char *llave = cursos ? "CU_CODIGO" : "CI_CODIGO";
        capCampo(d, llave).setAsString(capTexto(matriz, llave));
        capCampo(d, "PU_CODIGO").setAsString(capTexto(matriz, "PU_CODIGO"));
    };
    // Adding or removing a unit opens the matrix row, so the change in the detail is posted as a
    // change of that row.
    unidades.events().afterDelete = [&matriz](ClientDataSet &) { capEditaSiNo(matriz); };
    unidades.events().afterInsert = [&matriz](ClientDataSet &) { capEditaSiNo(matriz); };
}

void capInstalaCertificaciones(DmCatalogos &dm)
{
    // Certifications follow the plain catalogue pattern: load, defaults, checks, and deletions
    // that are sent at once.
    VelaLookupDataSet &cert = dm.cdsCertificaciones();
    cert.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getCertificaciones(dm.empresa()).toByteArray());
    };
    cert.events().onNewRecord = [](ClientDataSet &d) {
        capCampo(d, "CI_ACTIVO").setAsString(QStringLiteral("S"));
        capCampo(d, "CI_RENOVAR").setAsInteger(0);
    };
    cert.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("CI_CODIGO"));
        // Zero, the default of a new row, is accepted; negative values are not.
        if (capCampo(d, "CI_RENOVAR").asInteger() < 0) {
            capFalla(d, "CI_RENOVAR", kCapRenovacionNegativa);
        }
        if (d.state() == DataSetState::Edit) {
            DmCatalogos::validaMemoField(d, QStringLiteral("CI_DETALLE"));
        }
    };
    cert.events().afterDelete = [](ClientDataSet &d) { DmCatalogos::enviaAlMomento(d); };
}

// The catalogue of a programming criterion (1 classification, 2 shift, 3 to 11 organisation levels
// 1 to 9); none for 0 and other values.
VelaLookupDataSet *capCatalogoDeCriterio(DmCatalogos &dm, int unidad)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    if (unidad == 1) {
        return &dm.cdsClasifi();
    }
    if (unidad == 2) {
        return &dm.cdsTurnos();
    }
    if (unidad >= 3 && unidad <= 11 && e.lookupNivel) {
        // Shifts the criterion down to the level number: 3 asks for level 1 and 11 for level 9.
        // Without the hook the levels give no catalogue.
        return e.lookupNivel(unidad - 2);
    }
    return nullptr;
}

// The unit catalogue that global 228 names (none for 0 and other values).
VelaLookupDataSet *capCatalogoUnidad(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    // A missing hook counts as 0, which has no catalogue, and the list of units then comes out
    // empty.
    return capCatalogoDeCriterio(dm, e.unidadProgramacion ? e.unidadProgramacion() : 0);
}

// The values of a criterion catalogue as "code=description" items, ticked when the detail holds
// the code in its field.
std::vector<CapacitacionCatalogos::Unidad> capListaCriterios(VelaLookupDataSet *catalogo,
                                                             VelaClientDataSet &detalle, const QString &campo)
{
    std::vector<CapacitacionCatalogos::Unidad> lista;
    // No catalogue is a normal case, when no criterion is configured, and gives an empty list.
    if (catalogo == nullptr) {
        return lista;
    }
    catalogo->conectar();
    // The detail's codes are gathered first, so each catalogue row needs one look in the set and
    // not a search through the detail.
    QSet<QString> tiene;
    if (detalle.isActive()) {
        const ClientDataSet::ControlsDisabled quietos(detalle);
        for (detalle.first(); !detalle.eof(); detalle.next()) {
            tiene.insert(detalle.field(campo).asString());
        }
    }
    const ClientDataSet::ControlsDisabled quietos(*catalogo);
    for (catalogo->first(); !catalogo->eof(); catalogo->next()) {
        // Key and description fields are asked of the catalogue, as each criterion has its own. A
        // shift 01 named Matutino becomes "01=Matutino".
        const QString codigo = catalogo->field(catalogo->lookupKeyField()).asString();
        lista.push_back(
            {codigo + QLatin1Char('=') + catalogo->field(catalogo->lookupDescriptionField()).asString(),
             tiene.contains(codigo)});
    }
    return lista;
}

// Brings the detail in line with the ticks by touching only the differences: a ticked code that is
// missing is added, an unticked one that is present is deleted. Repeating the same list changes
// nothing, so it creates no pending changes.
void capAplicaCriterios(VelaClientDataSet &detalle, const QString &campo,
                        const std::vector<CapacitacionCatalogos::Unidad> &criterios)
{
    for (const CapacitacionCatalogos::Unidad &u : criterios) {
        // The code is what stands before the first "=", so a description may contain that sign:
        // "A1=Planta=Norte" gives "A1". A code with "=" in it would be cut.
        const QString codigo = u.texto.section(QLatin1Char('='), 0, 0).trimmed();
        const bool esta = detalle.locate(campo, OleVariant(codigo));
        if (u.marcada && !esta) {
            detalle.append();
            detalle.field(campo).setAsString(codigo);
            detalle.post();
        } else if (!u.marcada && esta) {
            detalle.deleteRecord();
        }
    }
}

} // namespace

// Returns the data module's own object, not a copy. Screens and handlers see each other's changes,
// and capInstalaMatriz keeps its address.
EstadoCapacitacion &estadoCapacitacion(DmCatalogos &dm)
{
    return dm.estado<EstadoCapacitacion>();
}

// Joins folio and name, leaving out the separator when either is empty: "F1" and "Soldadura" give
// "F1 : Soldadura", while a missing folio gives the name alone.
QString CapacitacionCatalogos::descripcionCurso(const QString &folio, const QString &nombre)
{
    if (folio.isEmpty()) {
        return nombre;
    }
    return nombre.isEmpty() ? folio : folio + QStringLiteral(" : ") + nombre;
}

void CapacitacionCatalogos::getCursosRevision(DmCatalogos &dm, const QString &curso)
{
    VelaLookupDataSet &rev = dm.cdsHistRev();
    rev.setData(dm.servidorCatalogos().getHistRev(dm.empresa(), curso).toByteArray());
    // The order by date is what lets capRevisionSigue take the last row as the newest revision.
    rev.setIndexFieldNames(QStringLiteral("CH_FECHA"));
}

void CapacitacionCatalogos::setMatriz(DmCatalogos &dm, bool porCurso)
{
    // Sets the flag and nothing more: the rows already loaded stay until the matrix is read again,
    // but new rows take their key by the new view at once.
    estadoCapacitacion(dm).matrizPorCurso = porCurso;
}

void CapacitacionCatalogos::obtieneSesiones(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    // Course, date range and folio all come from the shared state, so a screen sets its filters
    // there before asking for the data.
    dm.cdsSesiones().setData(
        dm.servidorCatalogos()
            .getSesiones(dm.empresa(), e.codigoCursoSesion, e.fecIniSesion, e.fecFinSesion, e.folioSesion)
            .toByteArray());
}

void CapacitacionCatalogos::conectaHisCursos(DmCatalogos &dm, int folio)
{
    dm.cdsHisCursos().setData(dm.servidorCatalogos().getHisCursos(dm.empresa(), folio).toByteArray());
}

QString CapacitacionCatalogos::captionUnidades(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    return QStringLiteral("Seleccione ") +
           (e.nombreUnidadProgramacion ? e.nombreUnidadProgramacion() : QString());
}

std::vector<CapacitacionCatalogos::Unidad> CapacitacionCatalogos::unidadesMatriz(DmCatalogos &dm)
{
    // Units belong to the certification matrix and live in cdsCerNivel; the criteria of the course
    // matrix are listed by criteriosMatriz from cdsEntNivel.
    return capListaCriterios(capCatalogoUnidad(dm), dm.cdsCerNivel(), QStringLiteral("CN_CODIGO"));
}

void CapacitacionCatalogos::aplicaUnidadesMatriz(DmCatalogos &dm, const std::vector<Unidad> &unidades)
{
    // Works on the detail of the matrix row at the cursor. An insertion or deletion opens that row
    // through the handlers of capInstalaMatriz.
    capAplicaCriterios(dm.cdsCerNivel(), QStringLiteral("CN_CODIGO"), unidades);
}

std::vector<CapacitacionCatalogos::Unidad> CapacitacionCatalogos::criteriosMatriz(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    // The course matrix has its own criterion setting, separate from the one that
    // capCatalogoUnidad reads for certifications.
    return capListaCriterios(capCatalogoDeCriterio(dm, e.criterioCursos ? e.criterioCursos() : 0),
                             dm.cdsEntNivel(), QStringLiteral("ET_CODIGO"));
}

void CapacitacionCatalogos::aplicaCriteriosMatriz(DmCatalogos &dm, const std::vector<Unidad> &criterios)
{
    capAplicaCriterios(dm.cdsEntNivel(), QStringLiteral("ET_CODIGO"), criterios);
}

QString CapacitacionCatalogos::palabraCriterioCursos(DmCatalogos &dm)
{
    const EstadoCapacitacion &e = estadoCapacitacion(dm);
    const QString palabra = e.nombreCriterioCursos ? e.nombreCriterioCursos() : QString();
    // Falls back to "Nivel" both without the hook and when the hook gives an empty name, so a
    // caption is not left blank.
    return palabra.isEmpty() ? QStringLiteral("Nivel") : palabra;
}

// Drops the criteria of a course row whose EN_LISTA is "N", so that a row no longer limited to a
// list does not keep old entries. Other values leave the detail alone.
void CapacitacionCatalogos::preparaRenglonMatriz(DmCatalogos &dm)
{
    VelaClientDataSet &matriz = dm.cdsMatrizCurso();
    VelaClientDataSet &nivel = dm.cdsEntNivel();
    if (capTexto(matriz, "EN_LISTA") == QLatin1String("N") && nivel.isActive()) {
        while (!nivel.isEmpty()) {
            nivel.first();
            nivel.deleteRecord();
        }
    }
}

// The same cleaning for the certification matrix, by PC_LISTA and cdsCerNivel.
void CapacitacionCatalogos::preparaEntradaMatriz(DmCatalogos &dm)
{
    VelaClientDataSet &matriz = dm.cdsMatrizCertificPuesto();
    VelaClientDataSet &nivel = dm.cdsCerNivel();
    if (capTexto(matriz, "PC_LISTA") == QLatin1String("N") && nivel.isActive()) {
        while (!nivel.isEmpty()) {
            nivel.first();
            nivel.deleteRecord();
        }
    }
}

// Only assigns handlers; no catalogue is read here. The matrix routine runs twice, once for each
// pair of matrix and detail, and the last argument has to match the pair.
void instalaCapacitacion(DmCatalogos &dm)
{
    capInstalaCursos(dm);
    capInstalaCatalogosSimples(dm);
    capInstalaSesiones(dm);
    capInstalaMatriz(dm, dm.cdsMatrizCurso(), dm.cdsEntNivel(), true);
    capInstalaMatriz(dm, dm.cdsMatrizCertificPuesto(), dm.cdsCerNivel(), false);
    capInstalaCertificaciones(dm);
}

} // namespace cardo
