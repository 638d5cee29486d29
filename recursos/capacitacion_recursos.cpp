/*
 * Gives the training data sets of DmRecursos their behaviour: how each is read from the server,
 * which defaults and checks its rows get, how its changes are sent and which form edits it. The
 * event functions build a short-lived CapacitacionRecursos from the module when they need one, so
 * whatever has to last between events lives in EstadoCapacitacionRecursos. A typical send posts,
 * passes the delta to the server and reconciles the answer. The session on which cdsSesion stands
 * is the pivot: enrolled, approved and attendance rows are asked for with its SE_FOLIO.
 */
#include "recursos/capacitacion_recursos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/cell_view.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/sistema_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/base_cliente.h"

#include <QDate>
#include <QScopeGuard>
#include <QTime>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace cardo {

namespace {

const QString kCprCursoVacio = QString::fromUtf8("El Código Del Curso No Puede Quedar Vacío");
const QString kCprBaja = QStringLiteral("Empleado dado de baja: ");
const QString kCprFechasSesion =
    QString::fromUtf8("La fecha de inicio debe ser menor o igual a la fecha de terminación");
const QString kCprCursoSesionVacio = QString::fromUtf8(" El código del curso no puede quedar vacío ");
const QString kCprRequeridos = QStringLiteral("Es necesario tomar primero los cursos requeridos: ");
const QString kCprRecomendados = QStringLiteral("Se recomienda haber tomado los siguientes cursos: ");
const QString kCprInscribir = QStringLiteral("¿ Desea inscribir al empleado ?");
const QString kCprSinDatos = QStringLiteral("No hay datos para modificar");
const QString kCprSinInscritos = QStringLiteral("Es necesario tener empleados inscritos");
const QString kCprInformacion = QString::fromUtf8("Información");
const QString kCprConfirmacion = QString::fromUtf8("Confirmación");
const QString kCprReferenciaVacia =
    QString::fromUtf8("La referencia de la reservación no puede quedar vacía");
const QString kCprAulaVacia = QString::fromUtf8("El aula de la reservación no puede quedar vacía");
const QString kCprConAsistencia = QString::fromUtf8(
    " La reservación seleccionada cuenta con lista de asistencia \r\n¿ Desea borrar la reservación ?");
const QString kCprSinReservaciones =
    QString::fromUtf8("Es necesario tener por lo menos una reservación \r\npara el grupo seleccionado");
const QString kCprFechasHistorial = QString::fromUtf8("Fecha de Terminación debe ser Mayor o Igual a Inicio");
const QString kCprCursoHistorialVacio = QString::fromUtf8("El Código del Curso no puede quedar vacío");
const QString kCprEmpleadoMayorCero = QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero");
const QString kCprEmpleadoGridVacio = QString::fromUtf8("Número de Empleado no Puede Quedar Vacío");
const QString kCprEvaluacionNegativa = QString::fromUtf8("La evaluación debe ser mayor ó igual a cero");
const QString kCprCursoRegistrado =
    QString::fromUtf8("El curso ya fué registrado.\r\nEmpleado: %1\r\nFecha: %2");
const QString kCprCertVacio = QString::fromUtf8("El código de certificación no puede quedar vacío");
const QString kCprCertGridVacio = QString::fromUtf8("Código de certificación no puede quedar vacío");
const QString kCprRenovacion =
    QString::fromUtf8("La renovación de la certificación debe ser Mayor o igual a Cero(0)");
const QString kCprRenovacionGrid =
    QString::fromUtf8("La renovación de la certificación debe ser mayor o igual a cero(0)");
const QString kCprFechaCertVacia = QString::fromUtf8("La fecha de la certificación no puede quedar vacía");
const QString kCprEmpleadoCertVacio = QString::fromUtf8("Código de empleado no puede quedar vacío");
const QString kCprCertNoExiste = QString::fromUtf8("No existe el código de la certificación: ");
const QString kCprCertInactiva = QString::fromUtf8("No está activo el código de la certificación : ");
const QString kCprCertRegistrada = QString::fromUtf8(
    "La certificación ya fué registrada.\r\nEmpleado: %1\r\nCódigo de certificación: %2\r\nFecha: %3");

// The order is fixed: cprPonClasificacion pairs these names by position with the values of
// DatosClasificacion, index 2 being CB_PUESTO and d.puesto, so both lists have to change together.
// The quick course grid walks the same names to copy them from the employee lookup.
const char *const kCprClasificacion[][2] = {
    {"CB_CLASIFI", nullptr}, {"CB_TURNO", nullptr},  {"CB_PUESTO", nullptr}, {"CB_NIVEL1", nullptr},
    {"CB_NIVEL2", nullptr},  {"CB_NIVEL3", nullptr}, {"CB_NIVEL4", nullptr}, {"CB_NIVEL5", nullptr},
    {"CB_NIVEL6", nullptr},  {"CB_NIVEL7", nullptr}, {"CB_NIVEL8", nullptr}, {"CB_NIVEL9", nullptr},
};

// Each helper also takes the name as a QString: the rules that run once per row of a long list
// pass QStringLiteral names, which cost no allocation.
Field &cprCampo(ClientDataSet &ds, const QString &nombre)
{
    // The result is a reference, so the field has to exist. cprTexto, cprEntero and cprPon go
    // through findField instead and pass over a field the data set lacks.
    return ds.field(nombre);
}

Field &cprCampo(ClientDataSet &ds, const char *nombre)
{
    return cprCampo(ds, QString::fromLatin1(nombre));
}

// A missing field reads as an empty text, so a caller cannot tell it from an empty value.
QString cprTexto(const ClientDataSet &ds, const QString &nombre)
{
    const Field *f = ds.findField(nombre);
    return f == nullptr ? QString() : f->asString();
}

QString cprTexto(const ClientDataSet &ds, const char *nombre)
{
    return cprTexto(ds, QString::fromLatin1(nombre));
}

// A missing field and a null one both read as 0. Where the difference counts, the caller has to
// look at the field itself.
int cprEntero(const ClientDataSet &ds, const QString &nombre)
{
    const Field *f = ds.findField(nombre);
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

int cprEntero(const ClientDataSet &ds, const char *nombre)
{
    return cprEntero(ds, QString::fromLatin1(nombre));
}

// Does nothing when the field is missing, so columns that only some answers bring, such as
// PRETTYNAME, can be written without asking first.
void cprPon(ClientDataSet &ds, const QString &nombre, const QString &valor)
{
    if (Field *f = ds.findField(nombre)) {
        f->setAsString(valor);
    }
}

void cprPon(ClientDataSet &ds, const char *nombre, const QString &valor)
{
    cprPon(ds, QString::fromLatin1(nombre), valor);
}

// Takes the user to the control of the offending field and then stops the operation with
// DataSetError. It never returns, so the code after a failed check can count on the condition
// being met.
[[noreturn]] void cprFalla(ClientDataSet &ds, const char *campo, const QString &mensaje)
{
    if (Field *f = ds.findField(QLatin1String(campo))) {
        f->focusControl();
    }
    throw DataSetError(mensaje);
}

// Without a fechaDefault function in the context the result is a default-built DateTime.
DateTime cprFechaDefault(DmRecursos &dm)
{
    const auto &c = dm.contexto();
    return c.fechaDefault ? c.fechaDefault() : DateTime();
}

int cprUsuario(DmRecursos &dm)
{
    const auto &c = dm.contexto();
    return c.usuario ? c.usuario() : 0;
}

VelaClientDataSet *cprCatalogo(DmRecursos &dm, const char *nombre)
{
    const auto &c = dm.contexto();
    return c.dataSetCatalogos ? c.dataSetCatalogos(QLatin1String(nombre)) : nullptr;
}

// Null has two causes: the catalogue is not provided, or it is not a lookup data set. Callers have
// to test for it before use.
VelaLookupDataSet *cprLookupCatalogo(DmRecursos &dm, const char *nombre)
{
    return dynamic_cast<VelaLookupDataSet *>(cprCatalogo(dm, nombre));
}

// empleadoLookup hands the description back through its second argument and its own result is not
// looked at. Without the function the text stays empty.
QString cprDescripcionEmpleado(DmRecursos &dm, int empleado)
{
    QString descripcion;
    const auto &c = dm.contexto();
    if (c.empleadoLookup) {
        c.empleadoLookup(empleado, descripcion);
    }
    return descripcion;
}

// The date is part of the question: the approved list passes the start of the session, a new
// history row passes the default date.
void cprPonClasificacion(DmRecursos &dm, ClientDataSet &ds, int empleado, DateTime fecha)
{
    const DatosClasificacion d = dm.consultas().getDatosClasificacion(empleado, fecha);
    const QString valores[] = {d.clasificacion, d.turno,  d.puesto, d.nivel1, d.nivel2, d.nivel3,
                               d.nivel4,        d.nivel5, d.nivel6, d.nivel7, d.nivel8, d.nivel9};
    for (std::size_t i = 0; i < std::size(kCprClasificacion); ++i) {
        cprPon(ds, kCprClasificacion[i][0], valores[i]);
    }
}

// The course-record refusal of the grids: a duplicate says which employee and date.
ReconcileAction cprReconciliaCurso(VelaClientDataSet &ds, ClientDataSet &row, UpdateKind kind,
                                   const ReconcileError &error)
{
    // The general text is the fallback; only a primary key refusal replaces it. Employee and date
    // are read from the refused row handed in, not from the row on which the data set stands.
    QString texto = mensajeErrorReconcilia(error);
    if (esErrorLlavePrimaria(error.message)) {
        texto =
            kCprCursoRegistrado.arg(cprEntero(row, "CB_CODIGO"))
                .arg(formatDateTime(QStringLiteral("dd/mmm/yy"), cprCampo(row, "KC_FEC_TOM").asDateTime()));
    }
    return ds.reconciliaError(row, kind, error, QStringLiteral("CB_CODIGO"), texto);
}

// The counterpart of cprReconciliaCurso for certifications. The first arg fills %1 with the
// employee; the second call fills %2 and %3 in one pass, so a percent sign inside the code is not
// taken for a marker.
ReconcileAction cprReconciliaCertificacion(VelaClientDataSet &ds, ClientDataSet &row, UpdateKind kind,
                                           const ReconcileError &error)
{
    QString texto = mensajeErrorReconcilia(error);
    if (esErrorLlavePrimaria(error.message)) {
        texto =
            kCprCertRegistrada.arg(cprEntero(row, "CB_CODIGO"))
                .arg(cprTexto(row, "CI_CODIGO"),
                     formatDateTime(QStringLiteral("dd/mmm/yy"), cprCampo(row, "KI_FEC_CER").asDateTime()));
    }
    return ds.reconciliaError(row, kind, error, QStringLiteral("CB_CODIGO"), texto);
}

// The send of a training data set: posts; without changes nothing (nullopt); otherwise the delta
// through the server's save and the reconcile of its answer (true when nothing is left pending).
std::optional<bool> cprEnvia(VelaClientDataSet &ds,
                             const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba)
{
    // Posting comes first, so that a row still being edited enters the change count and the delta.
    ds.postData();
    if (ds.changeCount() == 0) {
        // Three results reach the caller: nullopt for nothing to send, true for a clean send,
        // false when something is left pending. value_or(false) joins the first and the last; the
        // approved list needs them apart.
        return std::nullopt;
    }
    int errores = 0;
    return ds.reconciliar(graba(ds.deltaNull(), errores));
}

// A session counter mirrored after a clean save, without sending the session again.
void cprReflejaContador(VelaClientDataSet &sesion, const char *campo, int valor)
{
    // A closed or empty session has no row to write to, and an equal number needs no edit.
    if (!sesion.isActive() || sesion.isEmpty() || cprEntero(sesion, campo) == valor) {
        return;
    }
    // Merging the log turns every logged change into settled data. It is done only when the
    // counter is the sole change; with an edit already pending, merging would hide that edit from
    // the next send.
    const bool pendiente = sesion.changeCount() > 0;
    sesion.edit();
    cprCampo(sesion, campo).setAsInteger(valor);
    sesion.post();
    if (!pendiente) {
        sesion.mergeChangeLog();
    }
}

} // namespace

EstadoCapacitacionRecursos &CapacitacionRecursos::estado() const
{
    // The state belongs to the module and not to this object, which is why objects built on the
    // spot inside the events all see the same values.
    return m_dm.estado<EstadoCapacitacionRecursos>();
}

// The last day is found by going one month on and one day back, so month lengths need no table: in
// a leap year 1 February becomes 1 March and then 29 February. The context's clock is preferred to
// the computer's.
std::pair<DateTime, DateTime> CapacitacionRecursos::mesActual() const
{
    const ContextoRecursos &c = m_dm.contexto();
    const QDate hoy = c.ahora ? c.ahora().toQDate() : QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1);
    return {DateTime::fromQDate(primero), DateTime::fromQDate(primero.addMonths(1).addDays(-1))};
}

// Four digits without a colon: five past nine in the morning is "0905". The session and
// reservation hours are stored in this form, and horaActual, when set, replaces the computer's
// clock.
QString CapacitacionRecursos::hora() const
{
    const EstadoCapacitacionRecursos &e = estado();
    return e.horaActual ? e.horaActual() : QTime::currentTime().toString(QStringLiteral("HHmm"));
}

void instalaCapacitacionRecursos(DmRecursos &dm)
{
    CapacitacionRecursos(dm).instala();
}

// The installers only assign functions; no data is read from the server until a data set is opened
// or an action is called.
void CapacitacionRecursos::instala()
{
    instalaCursosProg();
    instalaSesiones();
    instalaInscritos();
    instalaAprobados();
    instalaReservas();
    instalaHisCursos();
    instalaCertificaciones();
}

// ---- Individual schedule ----

void CapacitacionRecursos::instalaCursosProg()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &prog = dm.cdsCursosProg();
    // The course comes from the row on which cdsHisCursosProg stands. The position of that list
    // therefore decides what is read and edited here, and also what alBorrar deletes.
    const auto lee = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor()
                      .getEmpProg(dm.empresa(), dm.empleado(), cprTexto(dm.cdsHisCursosProg(), "CU_CODIGO"))
                      .toByteArray());
    };
    prog.alAdquirirDatos = lee;
    prog.alModificar = [&dm, lee](VelaClientDataSet &d) {
        // Read again before the form opens, so that the edit starts from what the server holds
        // now.
        lee(d);
        dm.abreForma(FormaCapacitacion::kEditCurProg);
    };
    prog.alAgregar = [&dm](VelaClientDataSet &d) {
        // A new schedule starts on an empty data set. Loaded rows are dropped and the log is
        // merged, so that dropping them is not left as a change to send; a closed data set is
        // opened instead.
        if (d.isActive() && !d.isEmpty()) {
            d.emptyDataSet();
            d.mergeChangeLog();
        } else {
            d.conectar();
        }
        d.append();
        dm.abreForma(FormaCapacitacion::kEditCurProg);
    };
    prog.alCrearCampos = [](VelaClientDataSet &d) { d.maskFecha(QStringLiteral("EP_FECHA")); };
    // Defaults of an individual schedule: the active employee, the default date and 0 days. They
    // are only proposals; beforePost still asks for a course.
    prog.events().onNewRecord = [&dm](ClientDataSet &d) {
        cprCampo(d, "CB_CODIGO").setAsInteger(dm.empleado());
        cprCampo(d, "EP_DIAS").setAsInteger(0);
        cprPon(d, "EP_OPCIONA", QStringLiteral("N"));
        cprCampo(d, "EP_FECHA").setAsDateTime(cprFechaDefault(dm));
        cprPon(d, "EP_GLOBAL", QStringLiteral("N"));
        cprPon(d, "EP_PORDIAS", QStringLiteral("S"));
    };
    prog.events().beforePost = [&dm](ClientDataSet &d) {
        const DateTime fecha = cprCampo(d, "EP_FECHA").asDateTime();
        // The status is asked for the scheduled date, so a terminated employee is refused only if
        // the termination already holds on that day. This check comes before the one on the
        // course, and the message takes the termination date from the open employee record.
        if (dm.consultas().getStatus(dm.empleado(), fecha) == StatusEmpleado::steBaja) {
            const DateTime baja = dm.cdsDatosEmpleado() != nullptr && dm.cdsDatosEmpleado()->isActive()
                                      ? cprCampo(*dm.cdsDatosEmpleado(), "CB_FEC_BAJ").asDateTime()
                                      : DateTime();
            throw DataSetError(kCprBaja + formatDateTime(QStringLiteral("dd/mm/yyyy"), baja));
        }
        if (cprTexto(d, "CU_CODIGO").trimmed().isEmpty()) {
            cprFalla(d, "CU_CODIGO", kCprCursoVacio);
        }
    };
    prog.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        VelaClientDataSet &lista = dm.cdsHisCursosProg();
        // Course and employee are kept before the send, because they serve afterwards to find the
        // entry again in the reread list.
        const QString curso = cprTexto(d, "CU_CODIGO");
        const int empleado = cprEntero(d, "CB_CODIGO");
        int errores = 0;
        d.reconciliar(dm.servidor().grabaEmpProg(dm.empresa(), d.deltaNull(), errores));
        if (lista.isActive()) {
            lista.refrescar();
            // The third key value, "S" in CP_MANUAL, picks the manual entry when the list holds
            // the same course for the employee in another way.
            lista.locate(
                QStringLiteral("CB_CODIGO;CU_CODIGO;CP_MANUAL"),
                QList<OleVariant>{OleVariant(empleado), OleVariant(curso), OleVariant(QStringLiteral("S"))});
        }
    };
    prog.alBorrar = [&dm](VelaClientDataSet &d) {
        // The deletion goes straight to the server and not through the delta, so there is nothing
        // to reconcile: the schedule list and this data set are read again instead, each only if
        // it is open.
        if (!dsDialogoAdvertenciaConfirma(QString(), QStringLiteral("¿ Desea Borrar Este Registro ?"))) {
            return;
        }
        dm.servidor().borraCurIndivid(dm.empresa(), dm.empleado(),
                                      cprTexto(dm.cdsHisCursosProg(), "CU_CODIGO"));
        if (dm.cdsHisCursosProg().isActive()) {
            dm.cdsHisCursosProg().refrescar();
        }
        if (d.isActive()) {
            d.refrescar();
        }
    };
    VelaClientDataSet &lista = dm.cdsHisCursosProg();
    lista.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getHisCursosProg(dm.empresa(), dm.empleado(), false).toByteArray());
    };
    lista.alCrearCampos = [](VelaClientDataSet &d) {
        // Only the dates that the answer brings get a mask; a missing one is passed over.
        for (const char *campo : {"KC_FEC_PRO", "KC_FEC_TOM", "KC_PROXIMO"}) {
            if (d.findField(QLatin1String(campo)) != nullptr) {
                d.maskFecha(QLatin1String(campo));
            }
        }
    };
}

// ---- Sessions ----

void CapacitacionRecursos::obtieneSesiones()
{
    EstadoCapacitacionRecursos &e = estado();
    // These two values are set at every reading, so the list is not narrowed by course; the rest
    // of parametrosSesion goes to the server as the state holds it.
    e.parametrosSesion.addBoolean(QStringLiteral("FiltraCurso"), false);
    e.parametrosSesion.addInteger(QStringLiteral("Usuario"), 0);
    m_dm.cdsSesion().setData(
        m_dm.servidor().getSesiones(m_dm.empresa(), e.parametrosSesion.varValues()).toByteArray());
}

void CapacitacionRecursos::editarSesion()
{
    EstadoCapacitacionRecursos &e = estado();
    // Cleared first and set again only by a clean send of the session. A value above 0 when the
    // form is left therefore means that something was saved, and the list is read again and placed
    // on that session. The guard does this even if the form is left by an exception.
    e.folioSesion = 0;
    const auto vuelve = qScopeGuard([this] {
        const int folio = estado().folioSesion;
        if (folio > 0) {
            obtieneSesiones();
            m_dm.cdsSesion().locate(QStringLiteral("SE_FOLIO"), OleVariant(folio));
        }
    });
    m_dm.abreForma(FormaCapacitacion::kEditSesion);
}

void CapacitacionRecursos::instalaSesiones()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &sesion = dm.cdsSesion();
    sesion.alAdquirirDatos = [&dm](VelaClientDataSet &) { CapacitacionRecursos(dm).obtieneSesiones(); };
    sesion.alCrearCampos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet *cursos = cprLookupCatalogo(dm, "cdsCursos");
        VelaLookupDataSet *maestros = cprLookupCatalogo(dm, "cdsMaestros");
        if (cursos != nullptr) {
            cursos->conectar();
        }
        if (maestros != nullptr) {
            maestros->conectar();
        }
        // When the courses catalogue is at hand, CU_NOMBRE marks that the extra fields were
        // already made; a further pass then only renews masks and events. The catalogues are
        // opened before this point because the lookup fields take their names from them.
        if (d.findField(QStringLiteral("CU_NOMBRE")) == nullptr) {
            if (cursos != nullptr) {
                d.createLookup(*cursos, QStringLiteral("CU_NOMBRE"), QStringLiteral("CU_CODIGO"),
                               QStringLiteral("CU_CODIGO"), QStringLiteral("CU_DESCRIP"));
            }
            if (maestros != nullptr) {
                d.createLookup(*maestros, QStringLiteral("MA_NOMBRE"), QStringLiteral("MA_CODIGO"),
                               QStringLiteral("MA_CODIGO"), QStringLiteral("MA_NOMBRE"));
            }
            d.createCalculated(QStringLiteral("SE_COSTOT"), FieldType::Float, 0);
        }
        d.maskPesos(QStringLiteral("SE_COSTOT"));
        d.maskFecha(QStringLiteral("SE_FEC_INI"));
        d.maskFecha(QStringLiteral("SE_FEC_FIN"));
        d.maskTime(QStringLiteral("SE_HOR_INI"));
        d.maskTime(QStringLiteral("SE_HOR_FIN"));
        d.listaFija(QStringLiteral("SE_STATUS"), ListasFijas::lfStatusSesiones);
        cprCampo(d, "CU_CODIGO").events().onChange = [&dm](Field &f) {
            EstadoCapacitacionRecursos &e = CapacitacionRecursos(dm).estado();
            const QString codigo = f.asString();
            // sesionCurso holds the last code seen. Assigning the same code again copies nothing,
            // so hours, teacher, revision and costs that the user changed by hand survive.
            if (codigo != e.sesionCurso) {
                VelaLookupDataSet *cursos = cprLookupCatalogo(dm, "cdsCursos");
                // The catalogue's current row is tried before locate, which spares the search when
                // the user has just picked the course there. An empty or unknown code copies
                // nothing.
                if (cursos != nullptr && !codigo.isEmpty() &&
                    (cprTexto(*cursos, "CU_CODIGO") == codigo ||
                     cursos->locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo)))) {
                    ClientDataSet &ds = f.dataSet();
                    cprCampo(ds, "SE_HORAS").setAsFloat(cprCampo(*cursos, "CU_HORAS").asFloat());
                    cprPon(ds, "MA_CODIGO", cprTexto(*cursos, "MA_CODIGO"));
                    cprPon(ds, "SE_REVISIO", cprTexto(*cursos, "CU_REVISIO"));
                    for (int i = 1; i <= 3; ++i) {
                        ds.field(QStringLiteral("SE_COSTO%1").arg(i))
                            .setAsFloat(cursos->field(QStringLiteral("CU_COSTO%1").arg(i)).asFloat());
                    }
                }
            }
            // Remembered even when the code is empty or unknown. Going from a course to blank and
            // back to the same course thus counts as a change and brings the catalogue's values
            // again.
            e.sesionCurso = codigo;
        };
    };
    sesion.events().onCalcFields = [](ClientDataSet &d) {
        if (Field *t = d.findField(QStringLiteral("SE_COSTOT"))) {
            // The total is worked out from the three costs and not typed: 100 + 50 + 25 shows 175.
            t->setAsFloat(cprCampo(d, "SE_COSTO1").asFloat() + cprCampo(d, "SE_COSTO2").asFloat() +
                          cprCampo(d, "SE_COSTO3").asFloat());
        }
    };
    sesion.events().onNewRecord = [&dm](ClientDataSet &d) {
        const QString ahora = CapacitacionRecursos(dm).hora();
        cprCampo(d, "SE_STATUS").setAsInteger(0);
        cprCampo(d, "SE_FEC_INI").setAsDateTime(cprFechaDefault(dm));
        cprCampo(d, "SE_FEC_FIN").setAsDateTime(cprFechaDefault(dm));
        cprPon(d, "SE_HOR_INI", ahora);
        cprPon(d, "SE_HOR_FIN", ahora);
        cprPon(d, "SE_EST", QString());
        // 0 marks a session without a number; the folio that the server returns is written over it
        // in alEnviarDatos.
        cprCampo(d, "SE_FOLIO").setAsInteger(0);
        // The counters are the server's, which starts them at 0.
        cprCampo(d, "SE_INSCRITO").setAsInteger(0);
        cprCampo(d, "SE_APROBADO").setAsInteger(0);
    };
    sesion.events().beforePost = [&dm](ClientDataSet &d) {
        cprCampo(d, "US_CODIGO").setAsInteger(cprUsuario(dm));
        // Equal dates pass, so a session of a single day is valid.
        if (cprCampo(d, "SE_FEC_FIN").asDateTime() < cprCampo(d, "SE_FEC_INI").asDateTime()) {
            cprFalla(d, "SE_FEC_FIN", kCprFechasSesion);
        }
        if (cprTexto(d, "CU_CODIGO").trimmed().isEmpty()) {
            cprFalla(d, "CU_CODIGO", kCprCursoSesionVacio);
        }
    };
    sesion.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        const ClientDataSet::ControlsDisabled quietos(d);
        int folio = 0;
        int errores = d.changeCount();
        const OleVariant resultado = dm.servidor().grabaSesiones(dm.empresa(), d.deltaNull(), folio, errores);
        // With rows still pending the function ends here: folioSesion stays as it was, so
        // editarSesion does not reread the list and lose them, and no view is told.
        if (!d.reconciliar(resultado)) {
            return;
        }
        EstadoCapacitacionRecursos &e = CapacitacionRecursos(dm).estado();
        // Without a folio from the server the row keeps its own number. A returned one is written
        // into the row and merged at once, so that this write does not count as a change to send.
        if (folio < 1) {
            e.folioSesion = cprEntero(d, "SE_FOLIO");
        } else {
            d.edit();
            cprCampo(d, "SE_FOLIO").setAsInteger(folio);
            d.post();
            d.mergeChangeLog();
            e.folioSesion = folio;
        }
        dm.avisa({CapacitacionRecursos::kEntidadSesiones});
    };
    sesion.events().afterDelete = [](ClientDataSet &d) {
        // A deletion is sent at once, with no separate save. The test keeps a deletion that
        // happens during a send from starting a second send inside the first.
        auto &v = static_cast<VelaClientDataSet &>(d);
        if (!v.enviando()) {
            v.enviar();
        }
    };
    sesion.alModificar = [&dm](VelaClientDataSet &) { CapacitacionRecursos(dm).editarSesion(); };
}

void CapacitacionRecursos::editarInscripciones()
{
    m_dm.abreForma(FormaCapacitacion::kInscritos);
}

void CapacitacionRecursos::editarAprobados()
{
    m_dm.abreForma(FormaCapacitacion::kAprobados);
}

void CapacitacionRecursos::editarEvaluaciones()
{
    VelaClientDataSet &inscritos = m_dm.cdsInscritos();
    // Read again first, so that the decision to open the form rests on the rows the server holds
    // now. Without enrolled employees there is nobody to evaluate and only a message is shown.
    inscritos.refrescar();
    if (inscritos.isEmpty()) {
        dsDialogoInformacion(kCprInformacion, kCprSinInscritos);
        return;
    }
    m_dm.abreForma(FormaCapacitacion::kEvaluaciones);
}

// ---- Enrolment ----

std::vector<PrerequisitoCurso> CapacitacionRecursos::leePrerequisitos()
{
    std::vector<PrerequisitoCurso> lista;
    VelaClientDataSet *pre = cprCatalogo(m_dm, "cdsPrerequisitosCurso");
    if (pre == nullptr) {
        return lista;
    }
    // The order matters: the course of the current session is passed on first, and only then is
    // the catalogue read again.
    if (estado().setPrerequisitosCurso) {
        estado().setPrerequisitosCurso(cprTexto(m_dm.cdsSesion(), "CU_CODIGO"));
    }
    pre->refrescar();
    const ClientDataSet::ControlsDisabled quietos(*pre);
    for (pre->first(); !pre->eof(); pre->next()) {
        // Only "S" in CP_OPCIONA makes a course recommended; with another value, or none, it is
        // required.
        lista.push_back({cprTexto(*pre, "CP_CURSO"), cprTexto(*pre, "CU_NOMBRE"),
                         cprTexto(*pre, "CP_OPCIONA") == QLatin1String("S")});
    }
    return lista;
}

// Required courses block and recommended ones only ask. Take A as required and B as recommended:
// with neither taken, a message names A and the result is false, without a word about B; with A
// alone taken, the user is asked about B and the answer is the result; with both taken, the result
// is true and no dialog appears.
bool CapacitacionRecursos::revisaPrerequisitos(const std::vector<PrerequisitoCurso> &prerequisitos,
                                               const QSet<QString> &tomados)
{
    const auto faltan = [&](bool recomendado, const QString &separador) {
        QString lista;
        for (const PrerequisitoCurso &p : prerequisitos) {
            if (p.recomendado == recomendado && !tomados.contains(p.curso)) {
                lista += p.curso + separador + p.nombre + QStringLiteral("\r\n");
            }
        }
        return lista;
    };
    const QString requeridos = faltan(false, QStringLiteral("= "));
    if (!requeridos.isEmpty()) {
        dsDialogoInformacion(kCprInformacion, kCprRequeridos + QStringLiteral("\r\n\r\n") + requeridos);
        return false;
    }
    const QString recomendados = faltan(true, QStringLiteral(": "));
    return recomendados.isEmpty() ||
           dsDialogoConfirmaSiNo(kCprConfirmacion,
                                 kCprRecomendados + QStringLiteral("\r\n") + recomendados +
                                     QStringLiteral("\r\n\r\n") + kCprInscribir,
                                 true);
}

// Reads the courses taken from cdsCursosEmpleado, so the caller has to load the history of the
// right employee there first, as the validation of CB_CODIGO does. Without a prerequisites
// catalogue every employee passes; a closed history counts as no course taken.
bool CapacitacionRecursos::verificaPrerequisitos()
{
    if (cprCatalogo(m_dm, "cdsPrerequisitosCurso") == nullptr) {
        return true;
    }
    const std::vector<PrerequisitoCurso> prerequisitos = leePrerequisitos();
    VelaClientDataSet &historia = m_dm.cdsCursosEmpleado();
    QSet<QString> tomados;
    if (historia.isActive()) {
        const ClientDataSet::ControlsDisabled quietos(historia);
        for (historia.first(); !historia.eof(); historia.next()) {
            tomados.insert(cprTexto(historia, "CU_CODIGO"));
        }
    }
    return revisaPrerequisitos(prerequisitos, tomados);
}

// Enrolled rows arrive in two ways. A row typed in the grid is validated, named and completed by
// the events one value at a time. A row added by agregarAlumnos finds lote and inscribiendoLista
// set in the state, and the same events then take values prepared beforehand. The two branches of
// each event have to fill the same fields, so a change in one belongs in the other too.
void CapacitacionRecursos::instalaInscritos()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &inscritos = dm.cdsInscritos();
    inscritos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(
            dm.servidor().getInscritos(dm.empresa(), cprEntero(dm.cdsSesion(), "SE_FOLIO")).toByteArray());
    };
    // The state lives as long as the module: the events read it without looking it up.
    EstadoCapacitacionRecursos *const estado = &CapacitacionRecursos(dm).estado();
    inscritos.alCrearCampos = [&dm, estado](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("IC_STATUS"), ListasFijas::lfStatusInscrito);
        d.maskFecha(QStringLiteral("IC_FEC_INS"));
        d.maskFecha(QStringLiteral("IC_FEC_BAJ"));
        d.maskHoras(QStringLiteral("IC_HOR_INS"));
        for (const char *campo : {"IC_EVA_1", "IC_EVA_2", "IC_EVA_3", "IC_EVA_FIN"}) {
            d.maskPesos(QLatin1String(campo));
        }
        cprCampo(d, "CB_CODIGO").events().onValidate = [&dm, estado](Field &f) {
            if (estado->inscribiendoLista) {
                return; // checked against the candidate's row before the append
            }
            // The number is validated first and the history of that employee loaded next, because
            // verificaPrerequisitos reads it. SilentAbort refuses the value without a further
            // text, as the check has already spoken to the user.
            dm.cdsGridCB_CODIGOValidate(f);
            VelaClientDataSet &historia = dm.cdsCursosEmpleado();
            historia.setData(dm.servidor().getHisCursos(dm.empresa(), f.asInteger()).toByteArray());
            if (!CapacitacionRecursos(dm).verificaPrerequisitos()) {
                throw SilentAbort();
            }
        };
        cprCampo(d, "CB_CODIGO").events().onChange = [&dm, estado](Field &f) {
            // In a batch the name comes from the candidate's row through a field found once, which
            // spares a lookup for each employee.
            if (estado->lote != nullptr) {
                if (estado->lote->nombre != nullptr) {
                    estado->lote->nombre->setAsString(estado->nombreInscribiendo);
                }
                return;
            }
            cprPon(f.dataSet(), QStringLiteral("PRETTYNAME"),
                   estado->inscribiendoLista ? estado->nombreInscribiendo
                                             : cprDescripcionEmpleado(dm, f.asInteger()));
        };
    };
    inscritos.events().onNewRecord = [&dm, estado](ClientDataSet &d) {
        // With a batch active the values were worked out once by agregarAlumnos, so that all its
        // rows share the same date and hour. The return keeps the single-row defaults below from
        // replacing them.
        if (const EstadoCapacitacionRecursos::LoteInscripcion *l = estado->lote) {
            l->grupo->setAsInteger(l->folio);
            l->status->setAsInteger(0);
            l->fecha->setAsDateTime(l->fechaInscripcion);
            if (l->hora != nullptr) {
                l->hora->setAsString(l->horaInscripcion);
            }
            return;
        }
        cprCampo(d, QStringLiteral("SE_FOLIO"))
            .setAsInteger(cprEntero(dm.cdsSesion(), QStringLiteral("SE_FOLIO")));
        cprCampo(d, QStringLiteral("IC_STATUS")).setAsInteger(0);
        cprCampo(d, QStringLiteral("IC_FEC_INS")).setAsDateTime(cprFechaDefault(dm));
        cprPon(d, QStringLiteral("IC_HOR_INS"), CapacitacionRecursos(dm).hora());
    };
    inscritos.events().beforePost = [&dm, estado](ClientDataSet &d) {
        // A row without an employee is never posted, so it is never sent as enrolled.
        if (const EstadoCapacitacionRecursos::LoteInscripcion *l = estado->lote) {
            if (l->empleado->isNull() || l->empleado->asInteger() < 1) {
                cprFalla(d, "CB_CODIGO", kCprEmpleadoMayorCero);
            }
            l->usuario->setAsInteger(l->usuarioInscripcion);
            return;
        }
        if (cprEntero(d, QStringLiteral("CB_CODIGO")) < 1) {
            cprFalla(d, "CB_CODIGO", kCprEmpleadoMayorCero);
        }
        cprCampo(d, QStringLiteral("US_CODIGO")).setAsInteger(cprUsuario(dm));
    };
    inscritos.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        const auto graba = [&dm](const OleVariant &delta, int &errores) {
            return dm.servidor().grabaInscritos(dm.empresa(), delta, errores);
        };
        // Only a clean send moves the counter. With nothing to send or with refused rows, the
        // number in the session stays as it was.
        if (cprEnvia(d, graba).value_or(false)) {
            // The server keeps the counter from the rows; the session only mirrors it.
            cprReflejaContador(dm.cdsSesion(), "SE_INSCRITO", d.recordCount());
        }
    };
    inscritos.alModificar = [&dm](VelaClientDataSet &d) {
        if (d.isActive() && !d.isEmpty()) {
            dm.abreForma(FormaCapacitacion::kEditInscrito);
        } else {
            dsDialogoInformacion(kCprInformacion, kCprSinDatos);
        }
    };
    inscritos.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind,
                                             const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
}

void CapacitacionRecursos::mostrarEmpleadosAInscribir(const VelaParams &parametros)
{
    // Works on a copy, so the caller's parameters stay unchanged. A caller may name the session
    // itself; without "Sesion" the current one is used.
    VelaParams p = parametros;
    if (p.indexOf(QStringLiteral("Sesion")) < 0) {
        p.addInteger(QStringLiteral("Sesion"), cprEntero(m_dm.cdsSesion(), "SE_FOLIO"));
    }
    m_dm.cdsInscribirAlumnos().setData(
        m_dm.servidor().mostrarEmpleadosAInscribir(m_dm.empresa(), p.varValues()).toByteArray());
}

// Appends the candidates of cdsInscribirAlumnos to the enrolled list and leaves them pending;
// nothing is sent here. Candidates without a number or already enrolled are skipped. The loop ends
// at the first candidate whose prerequisites are refused or, with truncar, when the places run
// out, and the rows added until then stay.
void CapacitacionRecursos::agregarAlumnos(bool truncar)
{
    VelaClientDataSet &ofrecidos = m_dm.cdsInscribirAlumnos();
    VelaClientDataSet &inscritos = m_dm.cdsInscritos();
    // Opened and posted before the rows are counted, so that a row still being typed belongs to
    // the employees already present.
    inscritos.conectar();
    inscritos.postData();
    const int cupo = cprEntero(m_dm.cdsSesion(), "SE_CUPO");
    QSet<int> presentes;
    {
        ClientDataSet todos;
        // A clone walks the rows with a cursor of its own, so the enrolled list does not move from
        // the row the user is on. The block closes the clone before the first append.
        todos.cloneCursor(inscritos, true, false);
        for (todos.first(); !todos.eof(); todos.next()) {
            presentes.insert(cprEntero(todos, "CB_CODIGO"));
        }
    }
    const bool conTomados = ofrecidos.findField(QStringLiteral("KC_TOMADOS")) != nullptr;
    const std::vector<PrerequisitoCurso> prerequisitos = leePrerequisitos();
    EstadoCapacitacionRecursos &e = estado();
    // The events of the enrolled list read these three values. They are cleared on every way out,
    // an exception included; otherwise a row typed later would take the last candidate's name, and
    // lote would point to a local that no longer exists.
    const auto termina = qScopeGuard([&e] {
        e.inscribiendoLista = false;
        e.nombreInscribiendo.clear();
        e.lote = nullptr;
    });
    const ClientDataSet::ControlsDisabled quietos(inscritos);
    const Field *codigo = ofrecidos.findField(QStringLiteral("CB_CODIGO"));
    const Field *cursosTomados = ofrecidos.findField(QStringLiteral("KC_TOMADOS"));
    const Field *nombre = ofrecidos.findField(QStringLiteral("PRETTYNAME"));
    Field &empleadoInscrito = cprCampo(inscritos, QStringLiteral("CB_CODIGO"));
    // What every appended row takes is the same for the whole addition.
    const EstadoCapacitacionRecursos::LoteInscripcion lote{
        .grupo = &cprCampo(inscritos, "SE_FOLIO"),
        .status = &cprCampo(inscritos, "IC_STATUS"),
        .fecha = &cprCampo(inscritos, "IC_FEC_INS"),
        .hora = inscritos.findField(QStringLiteral("IC_HOR_INS")),
        .nombre = inscritos.findField(QStringLiteral("PRETTYNAME")),
        .empleado = &empleadoInscrito,
        .usuario = &cprCampo(inscritos, "US_CODIGO"),
        .folio = cprEntero(m_dm.cdsSesion(), "SE_FOLIO"),
        .fechaInscripcion = cprFechaDefault(m_dm),
        .horaInscripcion = hora(),
        .usuarioInscripcion = cprUsuario(m_dm),
    };
    // The codes are turned into UTF-8 once, so that they can be compared with the raw bytes of
    // KC_TOMADOS without making a string for each candidate.
    std::vector<std::string> codigosUtf8;
    for (const PrerequisitoCurso &p : prerequisitos) {
        codigosUtf8.push_back(p.curso.toStdString());
    }
    std::vector<bool> hallados(prerequisitos.size());
    for (ofrecidos.first(); !ofrecidos.eof(); ofrecidos.next()) {
        // Compares all enrolled rows with the places, not only the new ones: with SE_CUPO at 20
        // and 18 enrolled, two more enter. Without truncar the limit is not looked at.
        if (truncar && inscritos.recordCount() >= cupo) {
            break;
        }
        // A missing or null number becomes 0 and is skipped by the next test, as beforePost would
        // refuse the row.
        const int empleado = codigo == nullptr || codigo->isNull() ? 0 : codigo->asInteger();
        if (empleado < 1 || presentes.contains(empleado)) {
            continue;
        }
        // A candidate who took every prerequisite passes without a message; the check, with its
        // messages, runs for the others.
        QSet<QString> tomados;
        // Without prerequisites the candidate passes at once; neither the list of courses nor the
        // history is looked at.
        bool todos = prerequisitos.empty();
        if (conTomados && !todos) {
            std::fill(hallados.begin(), hallados.end(), false);
            const std::string_view lista = cursosTomados->cell().rawBytes();
            // Cuts the list at its commas without copying. For "A1,B2" desde is 0 and coma 2,
            // which gives "A1"; then desde is 3 and coma 5, the length, which gives "B2"; desde
            // becomes 6 and the loop ends. The min with the length closes the last piece, where
            // find has no further comma to report.
            for (std::size_t desde = 0; desde <= lista.size();) {
                const std::size_t coma = std::min(lista.find(',', desde), lista.size());
                const std::string_view curso = lista.substr(desde, coma - desde);
                for (std::size_t k = 0; k < codigosUtf8.size(); ++k) {
                    // The or keeps a course found by an earlier piece; hallados is reset for each
                    // candidate because the vector is shared by all of them.
                    hallados[k] = hallados[k] || curso == codigosUtf8[k];
                }
                desde = coma + 1;
            }
            todos = std::all_of(hallados.begin(), hallados.end(), [](bool h) { return h; });
            // Only needed when something is missing. Of the courses taken just the prerequisites
            // are put in the set, since revisaPrerequisitos asks about no others.
            for (std::size_t k = 0; k < hallados.size() && !todos; ++k) {
                if (hallados[k]) {
                    tomados.insert(prerequisitos[k].curso);
                }
            }
        } else if (!todos) {
            // When the candidates come without KC_TOMADOS, the history is read from the server,
            // one call for each candidate. It goes into a local data set, so cdsCursosEmpleado
            // keeps its rows.
            VelaClientDataSet historia;
            historia.setData(m_dm.servidor().getHisCursos(m_dm.empresa(), empleado).toByteArray());
            for (historia.first(); !historia.eof(); historia.next()) {
                tomados.insert(cprTexto(historia, "CU_CODIGO"));
            }
        }
        if (!todos && !revisaPrerequisitos(prerequisitos, tomados)) {
            break;
        }
        // Set before append, because onNewRecord already reads the batch, and the events of
        // CB_CODIGO read the flag and the name when the employee is assigned below.
        e.inscribiendoLista = true;
        e.nombreInscribiendo = nombre == nullptr ? QString() : nombre->asString();
        e.lote = &lote;
        inscritos.append();
        try {
            empleadoInscrito.setAsInteger(empleado);
            inscritos.post();
        } catch (...) {
            // Drops the half-filled row before the exception goes on, so that the list keeps only
            // complete rows.
            inscritos.cancel();
            throw;
        }
        // Added to the set so that a candidate offered twice is enrolled once.
        presentes.insert(empleado);
    }
}

// Builds the employee condition for a choice of range or list. Type 2 with "10" and "20" gives
// "(COLABORA.CB_CODIGO>= 10) AND (COLABORA.CB_CODIGO<= 20)"; a blank limit drops its half and two
// blanks give an empty text. Type 3 with "3,5" gives "@(COLABORA.CB_CODIGO in ( 3,5 ))", and a
// blank list gives the "@" alone. Other types set no condition.
QString CapacitacionRecursos::filtroRangoLista(int tipo, const QString &inicial, const QString &final_,
                                               const QString &lista)
{
    const QString llave = QStringLiteral("COLABORA.CB_CODIGO");
    if (tipo == 2) {
        QStringList partes;
        if (!inicial.trimmed().isEmpty()) {
            partes << QStringLiteral("(%1>= %2)").arg(llave, inicial.trimmed());
        }
        if (!final_.trimmed().isEmpty()) {
            partes << QStringLiteral("(%1<= %2)").arg(llave, final_.trimmed());
        }
        return partes.join(QStringLiteral(" AND "));
    }
    if (tipo == 3) {
        const QString t = lista.trimmed();
        return t.isEmpty() ? QStringLiteral("@") : QStringLiteral("@(%1 in ( %2 ))").arg(llave, t);
    }
    return QString();
}

QString CapacitacionRecursos::filtroEvaluaciones(const VelaParams &p)
{
    const struct
    {
        const char *parametro;
        const char *campo;
    } umbrales[] = {
        {"Eval1", "IC_EVA_1"}, {"Eval2", "IC_EVA_2"}, {"Eval3", "IC_EVA_3"}, {"EvalFin", "IC_EVA_FIN"}};
    QStringList partes;
    for (const auto &u : umbrales) {
        const int i = p.indexOf(QLatin1String(u.parametro));
        const double valor = i < 0 ? 0 : p.at(i).value.toDouble();
        if (valor != 0) {
            // A point whatever the program's number format: the filter reads only that.
            partes.append(
                QStringLiteral("%1 >= %2").arg(QLatin1String(u.campo), QString::number(valor, 'g', 15)));
        }
    }
    return partes.join(QStringLiteral(" AND "));
}

// ---- Approved list ----

void CapacitacionRecursos::instalaAprobados()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &aprobados = dm.cdsAprobados();
    aprobados.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaClientDataSet &sesion = dm.cdsSesion();
        d.setData(dm.servidor().getAprobados(dm.empresa(), cprEntero(sesion, "SE_FOLIO")).toByteArray());
        // Opening the list can also propose rows. When the server has no approved employees but
        // the session has enrolled ones, a dialog asks for the criteria and those who meet them
        // are appended as new rows, pending until they are sent. If the dialog is missing or
        // cancelled the list stays empty.
        if (!d.isEmpty() || cprEntero(sesion, "SE_INSCRITO") <= 0) {
            return;
        }
        const EstadoCapacitacionRecursos &e = CapacitacionRecursos(dm).estado();
        VelaParams p;
        if (!e.dialogoAprobados || !e.dialogoAprobados(p)) {
            return;
        }
        // A parameter the dialog did not set reads as an empty value instead of an index out of
        // range.
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QLatin1String(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        VelaClientDataSet &inscritos = dm.cdsInscritos();
        inscritos.refrescar();
        // The evaluation condition is laid over the filter of the enrolled list, so its text and
        // state are remembered here and put back by the guard, which also closes the list.
        // Filtering is off while the text is replaced and returns to its former state last.
        const bool filtrado = inscritos.isFiltered();
        const QString filtro = inscritos.filter();
        const auto restaura = qScopeGuard([&inscritos, filtrado, filtro] {
            inscritos.setFiltered(false);
            inscritos.setFilter(filtro);
            inscritos.setFiltered(filtrado);
            inscritos.close();
        });
        QSet<int> asistieron;
        const bool validarAsis = valor("ValidarAsis").toBool();
        if (validarAsis) {
            VelaClientDataSet asistencia;
            // AsisSesiones from the dialog goes to the server along with the session's folio; the
            // employees it returns are the only ones who can pass when attendance is asked for.
            asistencia.setData(dm.servidor()
                                   .getAsistenciaCurso(dm.empresa(), valor("AsisSesiones").toInt(),
                                                       cprEntero(sesion, "SE_FOLIO"))
                                   .toByteArray());
            for (asistencia.first(); !asistencia.eof(); asistencia.next()) {
                asistieron.insert(cprEntero(asistencia, "CB_CODIGO"));
            }
        }
        if (valor("ValidarEval").toBool()) {
            const QString condicion = filtroEvaluaciones(p);
            if (!condicion.isEmpty()) {
                // A filter in force is kept and joined to the marks with AND; a text that was not
                // in force is left out.
                inscritos.setFilter(
                    filtrado && !filtro.isEmpty() ? filtro + QStringLiteral(" AND ") + condicion : condicion);
                inscritos.setFiltered(true);
            }
        }
        for (inscritos.first(); !inscritos.eof(); inscritos.next()) {
            const int empleado = cprEntero(inscritos, "CB_CODIGO");
            if (validarAsis) {
                // remove tells whether the employee is in the set and takes the number out in one
                // step. The set thus shrinks to those still to be found, and once it is empty the
                // loop can stop early, since no later row could pass.
                if (!asistieron.remove(empleado)) {
                    continue;
                }
            }
            const double evaluacion = cprCampo(inscritos, "IC_EVA_FIN").asFloat();
            // The append runs onNewRecord, which takes course, teacher, dates and hours from the
            // session. Only the employee's own values are set here, and assigning CB_CODIGO also
            // brings the name and classification.
            d.append();
            cprCampo(d, "SE_FOLIO").setAsInteger(cprEntero(inscritos, "SE_FOLIO"));
            cprCampo(d, "CB_CODIGO").setAsInteger(empleado);
            cprCampo(d, "KC_EVALUA").setAsFloat(evaluacion);
            d.post();
            if (validarAsis && asistieron.isEmpty()) {
                break;
            }
        }
    };
    aprobados.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskNumerico(QStringLiteral("SE_FOLIO"), QStringLiteral("0;-0;#"));
        d.maskFecha(QStringLiteral("KC_FEC_TOM"));
        d.maskHoras(QStringLiteral("KC_HORAS"));
        d.maskPesos(QStringLiteral("KC_EVALUA"));
        cprCampo(d, "CB_CODIGO").events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
        cprCampo(d, "CB_CODIGO").events().onChange = [&dm](Field &f) {
            ClientDataSet &ds = f.dataSet();
            cprPon(ds, "PRETTYNAME", cprDescripcionEmpleado(dm, f.asInteger()));
            // The classification is asked for the session's first day and not for today, so that
            // the record shows the employee's post and levels at the time of the course.
            cprPonClasificacion(dm, ds, f.asInteger(), cprCampo(dm.cdsSesion(), "SE_FEC_INI").asDateTime());
        };
        cprCampo(d, "KC_EVALUA").events().onValidate = [](Field &f) {
            if (f.asFloat() < 0) {
                throw DataSetError(kCprEvaluacionNegativa);
            }
        };
    };
    // An approved row is a course record in the making: it repeats the session's data, with
    // SE_FEC_INI as the date taken and SE_FEC_FIN as its end. Later changes to the session do not
    // reach rows already created here.
    aprobados.events().onNewRecord = [&dm](ClientDataSet &d) {
        VelaClientDataSet &s = dm.cdsSesion();
        cprPon(d, "CU_CODIGO", cprTexto(s, "CU_CODIGO"));
        cprCampo(d, "SE_FOLIO").setAsInteger(cprEntero(s, "SE_FOLIO"));
        cprPon(d, "MA_CODIGO", cprTexto(s, "MA_CODIGO"));
        cprCampo(d, "KC_FEC_TOM").setAsDateTime(cprCampo(s, "SE_FEC_INI").asDateTime());
        cprCampo(d, "KC_FEC_FIN").setAsDateTime(cprCampo(s, "SE_FEC_FIN").asDateTime());
        cprPon(d, "KC_REVISIO", cprTexto(s, "SE_REVISIO"));
        cprCampo(d, "KC_HORAS").setAsFloat(cprCampo(s, "SE_HORAS").asFloat());
        cprPon(d, "KC_EST", cprTexto(s, "SE_EST"));
    };
    aprobados.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaCapacitacion::kEditAprobado); };
    aprobados.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        const std::optional<bool> limpio = cprEnvia(d, [&dm](const OleVariant &delta, int &errores) {
            return dm.servidor().grabaGridCursos(dm.empresa(), delta, errores);
        });
        // Nothing was sent, so no other view has to be told.
        if (!limpio.has_value()) {
            return;
        }
        // The counter asks for a clean send, while the notice below goes out in both cases,
        // because part of the rows may have been taken even when others were refused.
        if (*limpio) {
            cprReflejaContador(dm.cdsSesion(), "SE_APROBADO", d.recordCount());
        }
        dm.avisa({CapacitacionRecursos::kEntidadHisCursos, CapacitacionRecursos::kEntidadCursosProg});
    };
    aprobados.events().onReconcileError = [&aprobados](ClientDataSet &row, UpdateKind kind,
                                                       const ReconcileError &error) {
        return cprReconciliaCurso(aprobados, row, kind, error);
    };
}

// ---- Reservations and attendance ----

void CapacitacionRecursos::obtieneReservaciones()
{
    VelaClientDataSet &reserva = m_dm.cdsReserva();
    reserva.setData(m_dm.servidor()
                        .getReservas(m_dm.empresa(), estado().parametrosReservacion.varValues())
                        .toByteArray());
    reserva.resetDataChange();
}

void CapacitacionRecursos::obtieneReservasSesion(int sesion)
{
    // The folio stays in the parameters. The reading after a send therefore asks for the same
    // session again, and a new reservation takes its SE_FOLIO from there.
    estado().parametrosReservacion.addInteger(QStringLiteral("FolioSesion"), sesion);
    obtieneReservaciones();
}

// Returns pairs of a text to show and the RV_FOLIO that stands for it. The data set serves only as
// a carrier: it is filled for the current session, walked once and closed by the guard on every
// way out.
std::vector<std::pair<QString, int>> CapacitacionRecursos::llenaReservaCombo()
{
    std::vector<std::pair<QString, int>> lista;
    VelaClientDataSet &reservas = m_dm.cdsReservasSesion();
    reservas.setData(m_dm.servidor()
                         .getReservasSesion(m_dm.empresa(), cprEntero(m_dm.cdsSesion(), "SE_FOLIO"))
                         .toByteArray());
    const auto closes = qScopeGuard([&reservas] { reservas.close(); });
    VelaLookupDataSet *aulas = cprLookupCatalogo(m_dm, "cdsAulas");
    if (aulas != nullptr) {
        aulas->conectar();
    }
    const auto horaTexto = [](const QString &h) {
        // Zeros are added on the left before the cut: "905" becomes "0905" and is shown as
        // "09:05".
        const QString t = h.trimmed().rightJustified(4, QLatin1Char('0'));
        return t.left(2) + QLatin1Char(':') + t.mid(2, 2);
    };
    for (reservas.first(); !reservas.eof(); reservas.next()) {
        QString aula = cprTexto(reservas, "AL_NOMBRE");
        // The name that comes with the reservation is preferred; the catalogue is searched only
        // when it is empty. If neither has it, the text goes without a classroom name.
        if (aula.isEmpty() && aulas != nullptr &&
            aulas->locate(QStringLiteral("AL_CODIGO"), OleVariant(cprTexto(reservas, "AL_CODIGO")))) {
            aula = cprTexto(*aulas, "AL_NOMBRE");
        }
        const DateTime inicio = cprCampo(reservas, "RV_FEC_INI").asDateTime();
        const DateTime fin = cprCampo(reservas, "RV_FEC_FIN").asDateTime();
        const QString fIni = formatDateTime(QStringLiteral("dd/mmm/yy"), inicio);
        const QString hIni = horaTexto(cprTexto(reservas, "RV_HOR_INI"));
        const QString hFin = horaTexto(cprTexto(reservas, "RV_HOR_FIN"));
        // A reservation of several days shows both dates ("del ... al ..."); one that starts and
        // ends on the same day shows the date once.
        const QString texto = inicio != fin
                                  ? QStringLiteral("%1 = %2  del %3 al %4, de %5 a %6")
                                        .arg(cprTexto(reservas, "RV_ORDEN"), aula, fIni,
                                             formatDateTime(QStringLiteral("dd/mmm/yy"), fin), hIni, hFin)
                                  : QStringLiteral("%1 = %2  %3, de %4 a %5")
                                        .arg(cprTexto(reservas, "RV_ORDEN"), aula, fIni, hIni, hFin);
        lista.emplace_back(texto, cprEntero(reservas, "RV_FOLIO"));
    }
    return lista;
}

void CapacitacionRecursos::getListaAsistencia(int reserva, bool traerInscritos)
{
    QString mensaje;
    m_dm.cdsListaAsistencia().setData(m_dm.servidor()
                                          .getListaAsistencia(m_dm.empresa(),
                                                              cprEntero(m_dm.cdsSesion(), "SE_FOLIO"),
                                                              reserva, traerInscritos, mensaje)
                                          .toByteArray());
    // The server can answer with a remark beside the rows. It is shown after the list is loaded,
    // so the user reads it with the data already in place.
    if (!mensaje.isEmpty()) {
        dsDialogoInformacion(kCprInformacion, mensaje);
    }
}

void CapacitacionRecursos::editarListaAsistencia()
{
    // Attendance is taken for a reservation, so the session's reservations are read first and the
    // form opens only if there is at least one.
    obtieneReservasSesion(cprEntero(m_dm.cdsSesion(), "SE_FOLIO"));
    if (m_dm.cdsReserva().isEmpty()) {
        dsDialogoInformacion(kCprInformacion, kCprSinReservaciones);
        return;
    }
    m_dm.abreForma(FormaCapacitacion::kListaAsistencia);
}

void CapacitacionRecursos::editarGridReservacionesSesion()
{
    obtieneReservasSesion(cprEntero(m_dm.cdsSesion(), "SE_FOLIO"));
    estado().folioSesion = 0;
    {
        // The inner block sets the order: the guard rereads the sessions and goes back to the
        // saved one as soon as the form is left, and only after that is cdsReserva marked as
        // changed. As in editarSesion, a folio above 0 tells that a session was saved meanwhile.
        const auto vuelve = qScopeGuard([this] {
            const int folio = estado().folioSesion;
            if (folio > 0) {
                obtieneSesiones();
                m_dm.cdsSesion().locate(QStringLiteral("SE_FOLIO"), OleVariant(folio));
            }
        });
        m_dm.abreForma(FormaCapacitacion::kGridReservacionesSesion);
    }
    m_dm.cdsReserva().setDataChange();
}

void CapacitacionRecursos::instalaReservas()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &reserva = dm.cdsReserva();
    reserva.alAdquirirDatos = [&dm](VelaClientDataSet &) { CapacitacionRecursos(dm).obtieneReservaciones(); };
    reserva.alCrearCampos = [&dm](VelaClientDataSet &d) {
        VelaLookupDataSet *maestros = cprLookupCatalogo(dm, "cdsMaestros");
        if (maestros != nullptr) {
            maestros->conectar();
            if (d.findField(QStringLiteral("MA_NOMBRE")) == nullptr) {
                d.createLookup(*maestros, QStringLiteral("MA_NOMBRE"), QStringLiteral("MA_CODIGO"),
                               QStringLiteral("MA_CODIGO"), QStringLiteral("MA_NOMBRE"));
            }
        }
        if (d.findField(QStringLiteral("RV_DIA")) == nullptr) {
            d.createCalculated(QStringLiteral("RV_DIA"), FieldType::String, 10);
        }
        // The user's description is a lookup when the list of users is open, and otherwise a
        // calculated text of 30 characters, so the field exists either way. Without US_CODIGO in
        // the answer it is not created.
        if (d.findField(QStringLiteral("US_DESCRIP")) == nullptr &&
            d.findField(QStringLiteral("US_CODIGO")) != nullptr) {
            if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
                d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                     QStringLiteral("US_CODIGO"));
            } else {
                d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
            }
        }
        d.maskFecha(QStringLiteral("RV_FEC_INI"));
        d.maskTime(QStringLiteral("RV_HOR_INI"));
        d.maskTime(QStringLiteral("RV_HOR_FIN"));
        d.maskTime(QStringLiteral("RV_HOR_RES"));
        d.listaFija(QStringLiteral("RV_TIPO"), ListasFijas::lfTipoReserva);
        // The cell shows no text, but the value stays in the field for whoever reads it.
        if (Field *f = d.findField(QStringLiteral("CONFLICTO"))) {
            f->events().onGetText = [](const Field &, bool) { return QString(); };
        }
        if (Field *f = d.findField(QStringLiteral("ASISTENCIA"))) {
            f->setAlignment(FieldAlignment::Left);
            f->events().onGetText = [](const Field &campo, bool) {
                // With no rows the cell stays blank; otherwise 0 would be shown as "No" on a line
                // that stands for no reservation.
                if (campo.dataSet().isEmpty()) {
                    return QString();
                }
                return campo.asInteger() > 0 ? QString::fromUtf8("Sí") : QStringLiteral("No");
            };
        }
        // The end date follows each change of the start date, so an end typed before is replaced.
        // Code that sets both has to set the start first.
        cprCampo(d, "RV_FEC_INI").events().onChange = [](Field &f) {
            cprCampo(f.dataSet(), "RV_FEC_FIN").setAsDateTime(f.asDateTime());
        };
    };
    reserva.events().onCalcFields = [](ClientDataSet &d) {
        if (Field *dia = d.findField(QStringLiteral("RV_DIA"))) {
            // The name of the weekday is worked out from the start date, so it changes along with
            // it.
            dia->setAsString(formatDateTime(QStringLiteral("dddd"), cprCampo(d, "RV_FEC_INI").asDateTime()));
        }
    };
    reserva.events().onNewRecord = [&dm](ClientDataSet &d) {
        CapacitacionRecursos vista(dm);
        const QString ahora = vista.hora();
        cprCampo(d, "RV_FEC_INI").setAsDateTime(cprFechaDefault(dm));
        cprCampo(d, "RV_FEC_FIN").setAsDateTime(cprFechaDefault(dm));
        cprPon(d, "RV_HOR_INI", ahora);
        cprPon(d, "RV_HOR_FIN", ahora);
        cprCampo(d, "RV_TIPO").setAsInteger(0);
        cprPon(d, "RV_LISTA", QStringLiteral("N"));
        cprPon(d, "RV_RESUMEN", QStringLiteral("Bloqueo de aula"));
        // Each new reservation holds a folio of its own below 1 until the server gives it one.
        int menor = 0;
        {
            ClientDataSet todas;
            // A clone looks for the lowest folio, so that the row being created is not left while
            // searching.
            todas.cloneCursor(d, true, false);
            for (todas.first(); !todas.eof(); todas.next()) {
                menor = std::min(menor, cprEntero(todas, "RV_FOLIO"));
            }
        }
        // With folios 12, -1 and -2 in the list, menor is -2 and the new row takes -3; with
        // positive folios only, menor stays 0 and the row takes -1. Several unsent reservations
        // thus never share a number.
        cprCampo(d, "RV_FOLIO").setAsInteger(menor - 1);
        const VelaParams &p = vista.estado().parametrosReservacion;
        // What the list was asked for becomes the default: the classroom and the session of the
        // last reading, each only if the parameters hold it.
        const int i = p.indexOf(QStringLiteral("Aula"));
        if (i >= 0) {
            cprPon(d, "AL_CODIGO", p.at(i).value.toString());
        }
        const int s = p.indexOf(QStringLiteral("FolioSesion"));
        if (s >= 0 && d.findField(QStringLiteral("SE_FOLIO")) != nullptr) {
            cprCampo(d, "SE_FOLIO").setAsInteger(p.at(s).value.toInt());
        }
    };
    reserva.events().beforePost = [&dm](ClientDataSet &d) {
        if (cprCampo(d, "RV_FEC_FIN").asDateTime() < cprCampo(d, "RV_FEC_INI").asDateTime()) {
            cprFalla(d, "RV_FEC_FIN", kCprFechasSesion);
        }
        if (cprTexto(d, "RV_ORDEN").trimmed().isEmpty()) {
            cprFalla(d, "RV_ORDEN", kCprReferenciaVacia);
        }
        if (cprTexto(d, "AL_CODIGO").trimmed().isEmpty()) {
            cprFalla(d, "AL_CODIGO", kCprAulaVacia);
        }
        // User, date and hour of the booking are written once the checks have passed, and again at
        // each later post, so they tell of the last change and not of the first booking.
        cprCampo(d, "US_CODIGO").setAsInteger(cprUsuario(dm));
        cprCampo(d, "RV_FEC_RES").setAsDateTime(cprFechaDefault(dm));
        cprPon(d, "RV_HOR_RES", CapacitacionRecursos(dm).hora());
        if (cprTexto(d, "RV_DETALLE").isEmpty()) {
            cprPon(d, "RV_DETALLE", QStringLiteral(" "));
        }
    };
    reserva.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        const ClientDataSet::ControlsDisabled quietos(d);
        int folio = 0;
        int errores = d.changeCount();
        const OleVariant resultado = dm.servidor().grabaReservas(dm.empresa(), d.deltaNull(), folio, errores);
        if (!d.reconciliar(resultado)) {
            return;
        }
        // Chosen before the reread, because obtieneReservaciones replaces all rows. A new
        // reservation is found by the number the server gave it, a changed one by its own.
        const int mostrar = folio != 0 ? folio : cprEntero(d, "RV_FOLIO");
        CapacitacionRecursos(dm).obtieneReservaciones();
        d.locate(QStringLiteral("RV_FOLIO"), OleVariant(mostrar));
    };
    reserva.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaCapacitacion::kEditReservaAula); };
    reserva.alBorrar = [](VelaClientDataSet &d) {
        if (!dsDialogoAdvertenciaConfirma(QString(), QStringLiteral("¿ Desea borrar este registro ?"))) {
            return;
        }
        try {
            // deleteRecord runs beforeDelete, which asks a second question when the reservation
            // has an attendance list. A No there raises SilentAbort, the row stays and nothing is
            // sent; other exceptions go on to the caller.
            d.deleteRecord();
        } catch (const SilentAbort &) {
            return; // kept: the user answered No about its attendance list
        }
        d.enviar();
    };
    reserva.events().beforeDelete = [](ClientDataSet &d) {
        if (cprEntero(d, "ASISTENCIA") > 0 &&
            !dsDialogoConfirmaSiNo(kCprConfirmacion, kCprConAsistencia, false)) {
            throw SilentAbort();
        }
    };

    VelaClientDataSet &reservasSesion = dm.cdsReservasSesion();
    reservasSesion.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor()
                      .getReservasSesion(dm.empresa(), cprEntero(dm.cdsSesion(), "SE_FOLIO"))
                      .toByteArray());
    };

    VelaClientDataSet &lista = dm.cdsListaAsistencia();
    lista.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskNumerico(QStringLiteral("SE_FOLIO"), QStringLiteral("0;-0;#"));
        for (const char *campo : {"CS_EVA_1", "CS_EVA_2", "CS_EVA_3", "CS_EVA_FIN"}) {
            d.maskPesos(QLatin1String(campo));
        }
        // The column carries the attendance value without showing it as text.
        if (Field *f = d.findField(QStringLiteral("CS_ASISTIO"))) {
            f->events().onGetText = [](const Field &, bool) { return QString(); };
        }
        cprCampo(d, "CB_CODIGO").events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
        // The name is not typed: it follows the employee number each time that changes.
        cprCampo(d, "CB_CODIGO").events().onChange = [&dm](Field &f) {
            cprPon(f.dataSet(), "PRETTYNAME", cprDescripcionEmpleado(dm, f.asInteger()));
        };
    };
    lista.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        cprEnvia(d, [&dm](const OleVariant &delta, int &errores) {
            return dm.servidor().grabaListaAsistencia(dm.empresa(), delta, errores);
        });
    };
}

// ---- Course history ----

bool CapacitacionRecursos::checaFolioSesion()
{
    // True when the course on the current row does not come from a session: SE_FOLIO is 0, null or
    // missing. It is the same condition under which beforeDelete lets a history record go.
    return cprEntero(m_dm.cdsHisCursos(), "SE_FOLIO") == 0;
}

void CapacitacionRecursos::modificaHisCurso()
{
    const EstadoCapacitacionRecursos &e = estado();
    // The refreshing of views is off while the form is open and is switched on again by the guard,
    // also after an exception. Left off, later changes would not reach the other views. The
    // function may be unset, hence both tests.
    if (e.setRefrescaEntidades) {
        e.setRefrescaEntidades(false);
    }
    const auto vuelve = qScopeGuard([this] {
        if (estado().setRefrescaEntidades) {
            estado().setRefrescaEntidades(true);
        }
    });
    m_dm.abreForma(FormaCapacitacion::kEditHisCurso);
}

void CapacitacionRecursos::editarGridCursos()
{
    const auto &c = m_dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpCursos));
    }
    {
        // The employee lookup works in its course mode only while the grid form is open. The block
        // ends that mode before the lists below are treated, so that they are refreshed under the
        // usual lookup.
        const auto restaura = qScopeGuard([&c] {
            if (c.resetLookupEmpleado) {
                c.resetLookupEmpleado();
            }
        });
        m_dm.abreForma(FormaCapacitacion::kGridCursos);
    }
    // The grid can add courses to more than one employee, so the history on hand may be out of
    // date: it is closed, and the sessions are marked as changed. The active form reconnects last,
    // when both are ready to be read again.
    m_dm.cdsHisCursos().close();
    if (VelaClientDataSet *sesiones = cprCatalogo(m_dm, "cdsSesiones")) {
        sesiones->setDataChange();
    }
    if (c.reconectaFormaActiva) {
        c.reconectaFormaActiva();
    }
}

// Sends both the history of one employee and the quick grid, which share the server call. Only a
// clean send marks the course matrix as changed and tells the other views.
void CapacitacionRecursos::enviaCursos(VelaClientDataSet &ds)
{
    if (cprEnvia(ds, [this](const OleVariant &delta, int &errores) {
            return m_dm.servidor().grabaGridCursos(m_dm.empresa(), delta, errores);
        }).value_or(false)) {
        estado().cambioMatrizCursos = true;
        // The history already holds its own changes, so its send concerns only the schedule. A
        // send from the grid has to tell the history as well.
        if (&ds == &m_dm.cdsGridCursos()) {
            m_dm.avisa({kEntidadHisCursos, kEntidadCursosProg});
        } else {
            m_dm.avisa({kEntidadCursosProg});
        }
    }
}

void CapacitacionRecursos::instalaHisCursos()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &historia = dm.cdsHisCursos();
    historia.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getHisCursos(dm.empresa(), dm.empleado()).toByteArray());
    };
    historia.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("KC_FEC_TOM")) == nullptr ||
            d.findField(QStringLiteral("CU_CODIGO")) == nullptr) {
            return; // not a course record (a list of another shape)
        }
        d.maskNumerico(QStringLiteral("SE_FOLIO"), QStringLiteral("0;-0;#"));
        d.maskFecha(QStringLiteral("KC_FEC_TOM"));
        VelaLookupDataSet *cursos = cprLookupCatalogo(dm, "cdsCursos");
        // Created once: the field is still there when the function runs again.
        if (cursos != nullptr && d.findField(QStringLiteral("CU_NOMBRE")) == nullptr) {
            cursos->conectar();
            d.createLookup(*cursos, QStringLiteral("CU_NOMBRE"), QStringLiteral("CU_CODIGO"),
                           QStringLiteral("CU_CODIGO"), QStringLiteral("CU_DESCRIP"));
        }
        // As with the reservations, a new date taken moves the end date to the same day, and an
        // end typed before is replaced.
        cprCampo(d, "KC_FEC_TOM").events().onChange = [](Field &f) {
            cprCampo(f.dataSet(), "KC_FEC_FIN").setAsDateTime(f.asDateTime());
        };
        cprCampo(d, "CU_CODIGO").events().onChange = [&dm](Field &f) {
            EstadoCapacitacionRecursos &e = CapacitacionRecursos(dm).estado();
            ClientDataSet &ds = f.dataSet();
            const QString codigo = f.asString();
            VelaLookupDataSet *cursos = cprLookupCatalogo(dm, "cdsCursos");
            // A row being inserted takes teacher, hours and revision with whatever known code it
            // gets. In a row being edited this happens only when the code differs from
            // ultimoCurso, so assigning the remembered course again does not undo values typed by
            // hand.
            if ((codigo != e.ultimoCurso || ds.state() == DataSetState::Insert) && cursos != nullptr &&
                (cprTexto(*cursos, "CU_CODIGO") == codigo ||
                 cursos->locate(QStringLiteral("CU_CODIGO"), OleVariant(codigo)))) {
                cprPon(ds, "MA_CODIGO", cprTexto(*cursos, "MA_CODIGO"));
                cprCampo(ds, "KC_HORAS").setAsFloat(cprCampo(*cursos, "CU_HORAS").asFloat());
                cprPon(ds, "KC_REVISIO", cprTexto(*cursos, "CU_REVISIO"));
            }
            // One memory serves all rows: the code stored here is also what onNewRecord proposes
            // for the next course.
            e.ultimoCurso = codigo;
        };
    };
    historia.events().onNewRecord = [&dm](ClientDataSet &d) {
        const EstadoCapacitacionRecursos &e = CapacitacionRecursos(dm).estado();
        cprCampo(d, "CB_CODIGO").setAsInteger(dm.empleado());
        if (d.findField(QStringLiteral("KC_FEC_TOM")) == nullptr) {
            return; // not a course record (a list of another shape)
        }
        cprCampo(d, "KC_FEC_TOM").setAsDateTime(cprFechaDefault(dm));
        VelaLookupDataSet *cursos = cprLookupCatalogo(dm, "cdsCursos");
        // The last course is proposed again, which suits the capture of one course after another.
        // Assigning the code runs its onChange, and that fills teacher, hours and revision because
        // the row is being inserted. Without a known last course, hours and evaluation start at 0.
        if (cursos != nullptr && !e.ultimoCurso.isEmpty() &&
            cursos->locate(QStringLiteral("CU_CODIGO"), OleVariant(e.ultimoCurso))) {
            cprPon(d, "CU_CODIGO", e.ultimoCurso);
        } else {
            cprCampo(d, "KC_HORAS").setAsFloat(0);
            cprCampo(d, "KC_EVALUA").setAsFloat(0);
        }
        cprPon(d, "KC_EST", QString());
        cprCampo(d, "SE_FOLIO").setAsInteger(0);
        cprPonClasificacion(dm, d, dm.empleado(), cprFechaDefault(dm));
    };
    historia.events().beforePost = [&dm](ClientDataSet &d) {
        // A list of another shape has no end date and is posted without the course checks.
        if (d.findField(QStringLiteral("KC_FEC_FIN")) == nullptr) {
            return;
        }
        if (cprCampo(d, "KC_FEC_FIN").asDateTime() < cprCampo(d, "KC_FEC_TOM").asDateTime()) {
            cprFalla(d, "KC_FEC_FIN", kCprFechasHistorial);
        }
        if (cprTexto(d, "CU_CODIGO").trimmed().isEmpty()) {
            cprFalla(d, "CU_CODIGO", kCprCursoHistorialVacio);
        }
        // Stored after the checks, so a row refused here does not become the proposal for the next
        // one.
        CapacitacionRecursos(dm).estado().ultimoCurso = cprTexto(d, "CU_CODIGO");
    };
    // A record that belongs to a session is deleted from the session's approved list only.
    historia.events().beforeDelete = [&dm](ClientDataSet &d) {
        if (cprEntero(d, "SE_FOLIO") != 0) {
            throw DataSetError(
                QString::fromUtf8("El curso pertenece a la sesión %1: se borra desde la lista de "
                                  "aprobados de la sesión")
                    .arg(cprEntero(d, "SE_FOLIO")));
        }
        (void)dm;
    };
    historia.alModificar = [&dm](VelaClientDataSet &) { CapacitacionRecursos(dm).modificaHisCurso(); };
    historia.alEnviarDatos = [&dm](VelaClientDataSet &d) { CapacitacionRecursos(dm).enviaCursos(d); };
    historia.events().onReconcileError = [&historia](ClientDataSet &row, UpdateKind kind,
                                                     const ReconcileError &error) {
        return cprReconciliaCurso(historia, row, kind, error);
    };

    VelaClientDataSet &grid = dm.cdsGridCursos();
    grid.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getGridCursos(dm.empresa()).toByteArray());
    };
    // Each opening of the quick grid starts without a remembered evaluation, so the mark of an
    // earlier capture does not carry over.
    grid.events().beforeOpen = [&dm](ClientDataSet &) { CapacitacionRecursos(dm).estado().ultimaEval = 0; };
    grid.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskHoras(QStringLiteral("KC_HORAS"));
        cprCampo(d, "CB_CODIGO").events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
        cprCampo(d, "CB_CODIGO").events().onChange = [&dm](Field &f) {
            ClientDataSet &ds = f.dataSet();
            cprPon(ds, "PRETTYNAME", cprDescripcionEmpleado(dm, f.asInteger()));
            const auto &c = dm.contexto();
            // The classification is read from the row on which the employee lookup stands, without
            // a call to the server for each line. Fields that the lookup lacks are not touched.
            if (ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr) {
                for (const auto &campo : kCprClasificacion) {
                    if (lookup->findField(QLatin1String(campo[0])) != nullptr) {
                        cprPon(ds, campo[0], cprTexto(*lookup, campo[0]));
                    }
                }
            }
            // An evaluation still at 0 takes that of the last posted row: after a row with 9, the
            // next employee starts at 9. A mark already typed stays when the employee is changed.
            if (cprCampo(ds, "KC_EVALUA").asFloat() == 0) {
                cprCampo(ds, "KC_EVALUA").setAsFloat(CapacitacionRecursos(dm).estado().ultimaEval);
            }
        };
        cprCampo(d, "KC_EVALUA").events().onValidate = [](Field &f) {
            if (f.asFloat() < 0) {
                throw DataSetError(kCprEvaluacionNegativa);
            }
        };
    };
    grid.events().beforePost = [](ClientDataSet &d) {
        if (cprEntero(d, "CB_CODIGO") == 0) {
            cprFalla(d, "CB_CODIGO", kCprEmpleadoGridVacio);
        }
    };
    grid.events().afterPost = [&dm](ClientDataSet &d) {
        // Remembered after the post and not while typing, so only a row that was accepted passes
        // its mark on.
        CapacitacionRecursos(dm).estado().ultimaEval = cprCampo(d, "KC_EVALUA").asFloat();
    };
    grid.alEnviarDatos = [&dm](VelaClientDataSet &d) { CapacitacionRecursos(dm).enviaCursos(d); };
    grid.events().onReconcileError = [&grid](ClientDataSet &row, UpdateKind kind,
                                             const ReconcileError &error) {
        return cprReconciliaCurso(grid, row, kind, error);
    };
}

// ---- Certifications ----

QString CapacitacionRecursos::vencimiento(DateTime fecha, int renovar)
{
    // 0 means that the certification does not expire, and the text stays empty. Otherwise renovar
    // is a number of days: a certification of 1 March with 30 expires on 31 March.
    if (renovar == 0) {
        return QString();
    }
    return formatDateTime(QStringLiteral("dd/mmm/yy"), DateTime(fecha.days() + renovar));
}

void CapacitacionRecursos::reiniciaCertificacionAnterior()
{
    // The starting values for the first row of a capture: default date, approved and 0 days of
    // renewal. Each posted row replaces them with its own.
    estado().certificacionAnterior = {cprFechaDefault(m_dm), true, 0};
}

void CapacitacionRecursos::agregaCertificacion()
{
    // Opened beforehand because the onChange of CI_CODIGO in this data set uses the catalogue only
    // if it is active and does not open it.
    if (VelaClientDataSet *cat = cprCatalogo(m_dm, "cdsCertificaciones")) {
        cat->conectar();
    }
    VelaClientDataSet &k = m_dm.cdsKarCertificaciones();
    k.conectar();
    k.append();
    k.modificar();
}

void CapacitacionRecursos::editarGridEmpCertific()
{
    // Reset before the form opens, so that the first row does not inherit the values of an earlier
    // capture.
    reiniciaCertificacionAnterior();
    m_dm.abreForma(FormaCapacitacion::kGridEmpCertific);
}

void CapacitacionRecursos::editarGridGlobalCertific()
{
    reiniciaCertificacionAnterior();
    const auto &c = m_dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpGeneral));
    }
    // Puts the employee lookup back after the form, also when an exception ends it; left in the
    // general mode, it would affect the forms opened next.
    const auto restaura = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    m_dm.abreForma(FormaCapacitacion::kGridGlobalCertific);
}

void CapacitacionRecursos::agregarCertificacionesProgramadas(const QString &certificacion)
{
    VelaClientDataSet programadas;
    programadas.setData(m_dm.servidor()
                            .getCertificacionesGlobal(m_dm.empresa(), cprFechaDefault(m_dm), certificacion)
                            .toByteArray());
    VelaClientDataSet &grid = m_dm.cdsGridGlobalCertific();
    grid.conectar();
    // The scheduled rows renew as the catalogue says, as an employee's own record does.
    int renovar = 0;
    // The days are looked up once, as all rows carry the same certification. If the catalogue is
    // missing or does not know the code, renovar stays at 0, which means no expiry.
    VelaLookupDataSet *catalogo = cprLookupCatalogo(m_dm, "cdsCertificaciones");
    if (catalogo != nullptr) {
        catalogo->conectar();
        if (catalogo->locate(QStringLiteral("CI_CODIGO"), OleVariant(certificacion))) {
            renovar = cprEntero(*catalogo, "CI_RENOVAR");
        }
    }
    for (programadas.first(); !programadas.eof(); programadas.next()) {
        grid.append();
        // The grid itself does not check the certification in its global form, so the code is set
        // here on each row.
        cprPon(grid, "CI_CODIGO", certificacion);
        cprCampo(grid, "CB_CODIGO").setAsInteger(cprEntero(programadas, "CB_CODIGO"));
        // Date, approval and renewal have to come after CB_CODIGO. The onChange of the employee
        // writes the previous row's three values into a row being inserted, and would replace
        // these if the order were reversed.
        cprCampo(grid, "KI_FEC_CER").setAsDateTime(cprCampo(programadas, "KI_FEC_PRO").asDateTime());
        cprPon(grid, "KI_APROBO", QStringLiteral("S"));
        cprCampo(grid, "KI_RENOVAR").setAsInteger(renovar);
        grid.post();
    }
}

// Serves both grids: the delta carries employee and certification in each row, so the server call
// needs nothing else. The other views are told only after a clean send.
void CapacitacionRecursos::enviaCertificaciones(VelaClientDataSet &ds)
{
    if (cprEnvia(ds, [this](const OleVariant &delta, int &errores) {
            return m_dm.servidor().grabaGridCertificaciones(m_dm.empresa(), delta, errores);
        }).value_or(false)) {
        m_dm.avisa({kEntidadCertificaciones});
    }
}

// Installs the record of one employee, two capture grids and the scheduled list. The grids share
// instalaGrid and differ by global: with false the employee is the active one and the
// certification is typed and checked; with true the employee is typed and checked. Both carry
// date, approval and renewal from one posted row to the next through certificacionAnterior.
void CapacitacionRecursos::instalaCertificaciones()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &kardex = dm.cdsKarCertificaciones();
    kardex.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getKarCertificaciones(dm.empresa(), dm.empleado()).toByteArray());
    };
    kardex.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KI_FEC_CER"));
        if (d.findField(QStringLiteral("VENCIMIENTO")) == nullptr) {
            d.createCalculated(QStringLiteral("VENCIMIENTO"), FieldType::String, 15);
        }
        cprCampo(d, "CI_CODIGO").events().onChange = [&dm](Field &f) {
            VelaLookupDataSet *cat = cprLookupCatalogo(dm, "cdsCertificaciones");
            // The renewal days follow the chosen certification, so a number typed before choosing
            // the code is replaced.
            if (cat != nullptr && cat->isActive() &&
                cat->locate(QStringLiteral("CI_CODIGO"), OleVariant(f.asString()))) {
                cprCampo(f.dataSet(), "KI_RENOVAR").setAsInteger(cprEntero(*cat, "CI_RENOVAR"));
            }
            if (cat != nullptr && cat->isActive()) {
                cprPon(f.dataSet(), "CI_NOMBRE", cprTexto(*cat, "CI_NOMBRE"));
            }
        };
    };
    kardex.events().onCalcFields = [](ClientDataSet &d) {
        if (Field *v = d.findField(QStringLiteral("VENCIMIENTO"))) {
            // Worked out from date and renewal days, so it follows a change of either.
            v->setAsString(vencimiento(cprCampo(d, "KI_FEC_CER").asDateTime(), cprEntero(d, "KI_RENOVAR")));
        }
    };
    kardex.events().onNewRecord = [&dm](ClientDataSet &d) {
        cprCampo(d, "CB_CODIGO").setAsInteger(dm.empleado());
        cprCampo(d, "KI_FEC_CER").setAsDateTime(cprFechaDefault(dm));
        cprPon(d, "KI_APROBO", QStringLiteral("S"));
        cprCampo(d, "US_CODIGO").setAsInteger(cprUsuario(dm));
    };
    kardex.events().beforePost = [](ClientDataSet &d) {
        if (cprTexto(d, "CI_CODIGO").trimmed().isEmpty()) {
            cprFalla(d, "CI_CODIGO", kCprCertVacio);
        }
        // 0 is accepted and means no expiry; only a negative number is refused.
        if (cprEntero(d, "KI_RENOVAR") < 0) {
            cprFalla(d, "KI_RENOVAR", kCprRenovacion);
        }
        // Only in a row being edited, and not in a new one, an emptied observation is replaced by
        // one blank.
        if (d.state() == DataSetState::Edit && cprTexto(d, "KI_OBSERVA").isEmpty()) {
            cprPon(d, "KI_OBSERVA", QStringLiteral(" "));
        }
    };
    kardex.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        const auto graba = [&dm](const OleVariant &delta, int &errores) {
            return dm.servidor().grabaHistorial(dm.empresa(), 95, delta, errores);
        };
        if (cprEnvia(d, graba).value_or(false)) {
            dm.avisa({CapacitacionRecursos::kEntidadCertificaciones});
        }
    };
    kardex.alModificar = [&dm](VelaClientDataSet &) {
        dm.abreForma(FormaCapacitacion::kEditKardexCertificaciones);
    };
    kardex.events().afterDelete = [](ClientDataSet &d) {
        auto &v = static_cast<VelaClientDataSet &>(d);
        // As with the sessions, a deletion is sent at once, except while a send is already
        // running.
        if (!v.enviando()) {
            v.enviar();
        }
    };

    const auto instalaGrid = [&dm](VelaClientDataSet &grid, bool global) {
        grid.alAdquirirDatos = [&dm, global](VelaClientDataSet &d) {
            d.setData(dm.servidor().getGridCertificaciones(dm.empresa(), global).toByteArray());
        };
        const auto defaults = [&dm](ClientDataSet &ds) {
            // Only a row being inserted takes the previous values. Changing the employee or the
            // certification of an existing row must not replace its date, approval and renewal.
            if (ds.state() != DataSetState::Insert) {
                return;
            }
            const DatosCertificacionAnterior &a = CapacitacionRecursos(dm).estado().certificacionAnterior;
            cprCampo(ds, "KI_FEC_CER").setAsDateTime(a.fecha);
            cprPon(ds, "KI_APROBO", a.aprobo ? QStringLiteral("S") : QStringLiteral("N"));
            cprCampo(ds, "KI_RENOVAR").setAsInteger(a.renovar);
        };
        grid.alCrearCampos = [&dm, global, defaults](VelaClientDataSet &d) {
            d.maskFecha(QStringLiteral("KI_FEC_CER"));
            if (Field *f = d.findField(QStringLiteral("KI_APROBO"))) {
                f->events().onGetText = [](const Field &campo, bool) {
                    return campo.asString() == QLatin1String("S") ? QString::fromUtf8("Sí")
                                                                  : QStringLiteral("No");
                };
            }
            if (global) {
                cprCampo(d, "CB_CODIGO").events().onValidate = [&dm](Field &f) {
                    dm.cdsGridCB_CODIGOValidate(f);
                };
                cprCampo(d, "CB_CODIGO").events().onChange = [&dm, defaults](Field &f) {
                    cprPon(f.dataSet(), "PRETTYNAME", cprDescripcionEmpleado(dm, f.asInteger()));
                    // Set again although onNewRecord has done so: choosing the key of a new row
                    // brings the three values back to those of the previous row. Whoever sets them
                    // by code has to do it afterwards.
                    defaults(f.dataSet());
                };
                return;
            }
            cprCampo(d, "CI_CODIGO").events().onValidate = [&dm](Field &f) {
                const QString codigo = f.asString().trimmed();
                if (codigo.isEmpty()) {
                    throw DataSetError(kCprCertGridVacio);
                }
                VelaLookupDataSet *cat = cprLookupCatalogo(dm, "cdsCertificaciones");
                if (cat != nullptr) {
                    cat->conectar();
                }
                // The catalogue is searched with the code trimmed and in capitals, while the
                // messages quote what was typed. A known certification that is not active is
                // refused as well.
                if (cat == nullptr ||
                    !cat->locate(QStringLiteral("CI_CODIGO"), OleVariant(codigo.toUpper()))) {
                    throw DataSetError(kCprCertNoExiste + f.asString());
                }
                if (cprTexto(*cat, "CI_ACTIVO") != QLatin1String("S")) {
                    throw DataSetError(kCprCertInactiva + f.asString());
                }
            };
            cprCampo(d, "CI_CODIGO").events().onChange = [&dm, defaults](Field &f) {
                VelaLookupDataSet *cat = cprLookupCatalogo(dm, "cdsCertificaciones");
                const QString codigo = f.asString().trimmed().toUpper();
                if (cat != nullptr && cat->locate(QStringLiteral("CI_CODIGO"), OleVariant(codigo))) {
                    cprPon(f.dataSet(), "CI_NOMBRE", cprTexto(*cat, "CI_NOMBRE"));
                    // Rewrites the code as the catalogue has it: " abc " becomes "ABC". The
                    // assignment runs this event once more, and there the text already equals
                    // codigo, so it does not go round again.
                    if (f.asString() != codigo) {
                        f.setAsString(codigo);
                    }
                }
                defaults(f.dataSet());
            };
        };
        grid.events().onNewRecord = [&dm, global](ClientDataSet &d) {
            if (!global) {
                // In the global grid the employee is left open, because it is what the user types
                // in each row.
                cprCampo(d, "CB_CODIGO").setAsInteger(dm.empleado());
            }
            const DatosCertificacionAnterior &a = CapacitacionRecursos(dm).estado().certificacionAnterior;
            cprCampo(d, "KI_FEC_CER").setAsDateTime(a.fecha);
            cprPon(d, "KI_APROBO", a.aprobo ? QStringLiteral("S") : QStringLiteral("N"));
            cprCampo(d, "KI_RENOVAR").setAsInteger(a.renovar);
        };
        grid.events().beforePost = [&dm, global](ClientDataSet &d) {
            // Each grid asks for the key that the user types: the employee in the global one,
            // where blank and 0 are both refused, and the certification in the other.
            if (global) {
                if (cprTexto(d, "CB_CODIGO").trimmed().isEmpty() || cprEntero(d, "CB_CODIGO") == 0) {
                    cprFalla(d, "CB_CODIGO", kCprEmpleadoCertVacio);
                }
            } else if (cprTexto(d, "CI_CODIGO").trimmed().isEmpty()) {
                cprFalla(d, "CI_CODIGO", kCprCertGridVacio);
            }
            if (cprEntero(d, "KI_RENOVAR") < 0) {
                cprFalla(d, "KI_RENOVAR", kCprRenovacionGrid);
            }
            if (cprCampo(d, "KI_FEC_CER").asDateTime().isEmpty()) {
                cprFalla(d, "KI_FEC_CER", kCprFechaCertVacia);
            }
            // Stamped last, once the row has passed the checks, so it names the user of the latest
            // post.
            cprCampo(d, "US_CODIGO").setAsInteger(cprUsuario(dm));
        };
        grid.events().afterPost = [&dm](ClientDataSet &d) {
            // The row just posted becomes the model of the next: after one that was not approved
            // and has 365 days, the new row starts as "N" with 365 and the same date.
            CapacitacionRecursos(dm).estado().certificacionAnterior = {
                cprCampo(d, "KI_FEC_CER").asDateTime(), cprTexto(d, "KI_APROBO") == QLatin1String("S"),
                cprEntero(d, "KI_RENOVAR")};
        };
        grid.alEnviarDatos = [&dm](VelaClientDataSet &d) {
            CapacitacionRecursos(dm).enviaCertificaciones(d);
        };
        grid.events().onReconcileError = [&dm](ClientDataSet &row, UpdateKind kind,
                                               const ReconcileError &error) {
            return cprReconciliaCertificacion(dm.cdsGridEmpCertific(), row, kind, error);
        };
    };
    instalaGrid(dm.cdsGridEmpCertific(), false);
    instalaGrid(dm.cdsGridGlobalCertific(), true);

    VelaClientDataSet &programadas = dm.cdsHisCerProg();
    programadas.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getHisCertificaProg(dm.empresa(), dm.empleado()).toByteArray());
    };
    programadas.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KI_FEC_PRO"));
        d.maskFecha(QStringLiteral("KI_FEC_TOM"));
    };
}

} // namespace cardo
