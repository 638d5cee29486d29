/*
 * Fetches, defaults, checks and saves the payroll periods of cdsPeriodo, and fills cdsPeriodoOtro
 * and cdsPeriodoAd with periods of other years and types. A save passes through validaPeriodo,
 * which checks the row and notes a new number in nuevoPeriodo, then periodosEnvia, which sends it
 * and may make that number the session's, and ends in alModificar, which tells the rest of the
 * system. These steps talk through the flags of EstadoPeriodos. The year, type, user and clock
 * come from functions handed over with setSesion; each is tested before it is called, so an unset
 * one gives a fallback or skips its step.
 */
#include "catalogos/periodos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

#include <cstring>
#include <functional>
#include <vector>

namespace cardo {

namespace {

const QString kPeriodosCaption = QString::fromUtf8("Períodos");
const QString kPeriodosNoImplementada = QString::fromUtf8("Esta opción no ha sido implementada");
// Ends at the equals sign because validaPeriodo appends the name of the status, either of the
// stamping or of the payroll.
const QString kPeriodosNoModificable = QString::fromUtf8("Nómina no puede ser modificada: STATUS =");
// The entities that a saved period changes for the rest of the system.
const std::vector<int> kPeriodosEntidades = {54, 50, 120, 23, 40, 265};

// For columns that the caller counts on; a column that may be absent is asked for with findField
// and tested instead.
Field &periodosCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

void periodosTexto(ClientDataSet &ds, const char *nombre, const char *valor)
{
    periodosCampo(ds, nombre).setAsString(QString::fromLatin1(valor));
}

void periodosEntero(ClientDataSet &ds, const char *nombre, int valor)
{
    periodosCampo(ds, nombre).setAsInteger(valor);
}

// The packet of the periods of a year and type (every type with -1) made the data set's content.
void periodosCarga(DmCatalogos &dm, VelaClientDataSet &ds, int year, int tipo)
{
    const OleVariant datos = dm.servidorCatalogos().getPeriodos(dm.empresa(), year, tipo);
    ds.setData(datos.toByteArray());
    // The server is the judge of duplicate keys: its refusal comes back through reconcile.
    ds.setUniqueKeyFields(QString());
    // beforeInsert depends on this order: its last() reaches the highest number only because the
    // rows are sorted by PE_NUMERO.
    ds.setIndexFieldNames(QStringLiteral("PE_NUMERO"));
    ds.resetDataChange();
}

// "De <start> a <end>" in the short date.
QString periodosDescripcion(ClientDataSet &ds)
{
    return QStringLiteral("De ") + fechaCorta(periodosCampo(ds, "PE_FEC_INI").asDateTime()) +
           QStringLiteral(" a ") + fechaCorta(periodosCampo(ds, "PE_FEC_FIN").asDateTime());
}

// The row's current period is of that year and type (an empty data set never is).
bool periodosDelTipo(ClientDataSet &ds, int year, int tipo)
{
    // The data set is tested for rows before its fields are read. One row answers for all of
    // cdsPeriodo, since getDatosPeriodo asks for a single year and type.
    return ds.isActive() && !ds.isEmpty() && periodosCampo(ds, "PE_YEAR").asInteger() == year &&
           periodosCampo(ds, "PE_TIPO").asInteger() == tipo;
}

// The lookups of a period data set: the description, and the key located with (cdsPeriodo) or
// without the caller's filter.
void periodosInstalaLookup(VelaLookupDataSet &ds, bool aplicaFiltro)
{
    ds.onLookupDescription = [](VelaLookupDataSet &d, QString &descripcion) {
        descripcion = periodosDescripcion(d);
    };
    ds.onLookupKey = [aplicaFiltro](VelaLookupDataSet &d, bool &ok, const QString &filtro,
                                    const QString &llave, QString &descripcion) {
        // A dialog shows its row's period before it has read the periods of the row's year and
        // type: nothing is found yet, and the dialog looks the period up again once they are read.
        if (!d.isActive()) {
            ok = false;
            return;
        }
        if (aplicaFiltro) {
            // The caller's filter is left on after the lookup, so later moves through the data set
            // see only the rows it lets pass.
            d.setFiltered(false);
            d.setFilter(filtro);
            d.setFiltered(true);
        }
        bool esNumero = false;
        // Blanks around the key do not matter: " 12 " finds period 12. A key that is no number is
        // looked for as 0, which validaPeriodo does not accept as a period number.
        const int numero = llave.trimmed().toInt(&esNumero);
        ok = d.locate(QStringLiteral("PE_NUMERO"), esNumero ? numero : 0);
        if (ok) {
            descripcion = periodosDescripcion(d);
        }
    };
}

// Which fields a change of a period touched, compared field by field with its stored values.
struct PeriodosCambios
{
    // Counts each changed column, including the three that do not raise otro.
    int cuantos = 0;
    bool timChk = false;
    // A field other than the notes, the user and the stamping flag.
    bool otro = false;

    // The stamping flag changed and no other column did.
    bool soloTimChk() const { return timChk && cuantos == 1; }
};

// Works on stored columns only. If the notes and the user changed, cuantos is 2 and otro stays
// false; if PE_DIAS changed as well, cuantos is 3 and otro is true.
PeriodosCambios periodosCompara(ClientDataSet &ds)
{
    PeriodosCambios cambios;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field &f = ds.fieldAt(i);
        // The moment of the change is the save's own, not a change the user made.
        if (f.fieldKind() != FieldKind::Data || f.fieldName() == QLatin1String("PE_FEC_MOD")) {
            continue;
        }
        const OleVariant nuevo = f.value();
        const OleVariant viejo = f.oldValue();
        bool igual = nuevo == viejo;
        // Dates that have a value on both sides are compared by day, so the same day with another
        // time of day is no change. A date that was filled in or emptied remains a change.
        if (!igual && isDateTimeType(f.dataType()) && !f.isNull() && !f.oldCell().isNull()) {
            igual = f.asDateTime().toQDate() == f.oldCell().asDateTime().toQDate();
        }
        if (igual) {
            continue;
        }
        ++cambios.cuantos;
        const QString &nombre = f.fieldName();
        if (nombre == QLatin1String("PE_TIM_CHK")) {
            cambios.timChk = true;
        } else if (nombre != QLatin1String("PE_NOTAS") && nombre != QLatin1String("US_CODIGO")) {
            cambios.otro = true;
        }
    }
    return cambios;
}

// Besides formats and lists, this sets handlers that feed one another: a change of PE_NUMERO
// writes PE_USO, and a change of PE_USO writes the savings, loan and month columns. One typed
// number can therefore rewrite several columns, so values typed by hand should follow it.
void periodosAlCrearCampos(DmCatalogos &dm, VelaClientDataSet &d)
{
    for (const char *campo : {"PE_FEC_INI", "PE_FEC_FIN", "PE_FEC_PAG"}) {
        d.maskFecha(QString::fromLatin1(campo));
    }
    d.listaFija(QStringLiteral("PE_STATUS"), ListasFijas::lfStatusPeriodo);
    d.listaFija(QStringLiteral("PE_TIMBRO"), ListasFijas::lfStatusTimbrado);
    d.listaFija(QStringLiteral("PE_TIPO"), ListasFijas::lfTipoPeriodo);
    d.listaFija(QStringLiteral("PE_USO"), ListasFijas::lfUsoPeriodo);
    d.listaFija(QStringLiteral("PE_MES_FON"), ListasFijas::lfMesesFonacot);
    if (Field *numero = d.findField(QStringLiteral("PE_NUMERO"))) {
        numero->events().onChange = [&dm](Field &f) {
            ClientDataSet &ds = f.dataSet();
            const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
            const int primerEspecial =
                s.globalEntero ? s.globalEntero(PeriodosCatalogos::kGlobalPrimerEspecial) : 0;
            // With a first special number of 200, period 199 gets PE_USO 0 and period 200 gets
            // PE_USO 1 with its flags. Without the session's global the bound is 0, and numbers
            // from 0 up are treated as special.
            if (f.asInteger() < primerEspecial) {
                periodosEntero(ds, "PE_USO", 0);
                periodosTexto(ds, "PE_SOLO_EX", "N");
                periodosTexto(ds, "PE_INC_BAJ", "N");
            } else {
                periodosEntero(ds, "PE_USO", 1);
                periodosTexto(ds, "PE_SOLO_EX", "S");
                periodosTexto(ds, "PE_INC_BAJ", "S");
                periodosTexto(ds, "PE_CAL", "N");
            }
        };
    }
    if (Field *uso = d.findField(QStringLiteral("PE_USO"))) {
        uso->events().onChange = [](Field &f) {
            ClientDataSet &ds = f.dataSet();
            // Only uses 0 and 1 have defaults; any other value leaves these columns as they are.
            if (f.asInteger() == 0) {
                periodosTexto(ds, "PE_AHORRO", "S");
                periodosCampo(ds, "PE_PRESTAM").setAsString(periodosCampo(ds, "PE_AHORRO").asString());
                periodosEntero(ds, "PE_MES", 1);
                periodosEntero(ds, "PE_MES_FON", 1);
            } else if (f.asInteger() == 1) {
                periodosTexto(ds, "PE_AHORRO", "N");
                periodosTexto(ds, "PE_PRESTAM", "N");
                // Month 13 goes together with PE_MES_FON 0: validaPeriodo refuses a PE_MES_FON
                // below PE_MES unless it is 0.
                periodosEntero(ds, "PE_MES", 13);
                periodosEntero(ds, "PE_MES_FON", 0);
            }
        };
    }
    if (Field *usuario = d.findField(QStringLiteral("US_CODIGO"))) {
        usuario->events().onGetText = [&dm](const Field &f, bool displayText) {
            // For editing, the bare number is given, so that what comes back from the control can
            // be stored as a number. The name is added only for display: user 7 reads "7="
            // followed by the name, and user 0 reads blank.
            if (!displayText) {
                return f.asString();
            }
            const int numero = f.asInteger();
            if (numero == 0) {
                return QString();
            }
            const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
            return QStringLiteral("%1=%2").arg(numero).arg(s.nombreUsuario ? s.nombreUsuario(numero)
                                                                           : QString());
        };
    }
    if (Field *mes = d.findField(QStringLiteral("PE_MES"))) {
        mes->events().onGetText = [](const Field &f, bool) {
            // Months count from 1 and the list from 0, so month 1 takes element 0 and month 13
            // takes element 12.
            return f.isNull() ? QString() : obtieneElemento(ListasFijas::lfMes13, f.asInteger() - 1);
        };
        mes->setAlignment(FieldAlignment::Left);
    }
    // Each attendance date follows its period date: a change of PE_FEC_INI overwrites PE_ASI_INI,
    // and PE_FEC_FIN does the same to PE_ASI_FIN. An attendance date that should differ has to be
    // entered after the period date.
    for (const auto &[fecha, asistencia] :
         {std::pair{"PE_FEC_INI", "PE_ASI_INI"}, std::pair{"PE_FEC_FIN", "PE_ASI_FIN"}}) {
        if (Field *f = d.findField(QString::fromLatin1(fecha))) {
            const QString copia = QString::fromLatin1(asistencia);
            f->events().onChange = [copia](Field &campo) {
                campo.dataSet().field(copia).setValue(campo.value());
            };
        }
    }
}

// Counts on beforeInsert having just stored the last number in ultimoPeriodo. The order of the
// assignments matters, because some of them set off the onChange handlers that write other
// columns.
void periodosAlNuevo(DmCatalogos &dm, ClientDataSet &ds)
{
    EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
    const SesionPeriodos &s = e.sesion;
    // Comes first so that its onChange can settle PE_USO, which the month defaults further down
    // read.
    periodosEntero(ds, "PE_NUMERO", e.ultimoPeriodo + 1);
    if (s.ahora) {
        periodosCampo(ds, "PE_FEC_MOD").setAsDateTime(s.ahora());
    }
    const DateTime fecha = s.fechaDefault ? s.fechaDefault() : DateTime();
    for (const char *campo : {"PE_FEC_INI", "PE_FEC_FIN", "PE_FEC_PAG"}) {
        periodosCampo(ds, campo).setAsDateTime(fecha);
    }
    // The attendance dates start equal to the period's dates, whether or not the date fields carry
    // the handlers that copy them.
    periodosCampo(ds, "PE_ASI_INI").setValue(periodosCampo(ds, "PE_FEC_INI").value());
    periodosCampo(ds, "PE_ASI_FIN").setValue(periodosCampo(ds, "PE_FEC_FIN").value());
    periodosEntero(ds, "PE_YEAR", s.yearDefault ? s.yearDefault() : 0);
    const int activo = s.periodoTipo ? s.periodoTipo() : 0;
    // While the periods screen is open the new row takes the type chosen there, unless the active
    // type is negative. Screen 3 with active 1 gives 3; screen 3 with active -1 gives -1.
    periodosEntero(ds, "PE_TIPO", e.formaCatPeriodos && activo >= 0 ? e.formaTipoPeriodo : activo);
    periodosEntero(ds, "US_CODIGO", s.usuario ? s.usuario() : 0);
    periodosEntero(ds, "PE_DIAS", 1);
    for (const char *campo :
         {"PE_DIAS_AC", "PE_DIA_MES", "PE_POS_MES", "PE_PER_MES", "PE_PER_TOT", "PE_STATUS"}) {
        periodosEntero(ds, campo, 0);
    }
    // The same month pairs that the PE_USO handler writes, 1 with 1 and 13 with 0, are set here
    // from the use the row now has.
    if (periodosCampo(ds, "PE_USO").asInteger() == 0) {
        periodosEntero(ds, "PE_MES", 1);
        periodosEntero(ds, "PE_MES_FON", 1);
    } else {
        periodosEntero(ds, "PE_MES", 13);
        periodosEntero(ds, "PE_MES_FON", 0);
    }
    periodosTexto(ds, "PE_CAL", "N");
    periodosTexto(ds, "PE_TIM_CHK", "S");
    // What the server keeps of a payroll not yet calculated.
    periodosEntero(ds, "PE_TIMBRO", 0);
    for (const char *campo : {"PE_NUM_EMP", "PE_TOT_PER", "PE_TOT_DED", "PE_TOT_NET"}) {
        // The totals may be missing from the data set, so only those present are set to 0.
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setAsInteger(0);
        }
    }
}

// Posts and sends the period, and only after an accepted save touches the session and the flags
// that alModificar reads.
void periodosEnvia(DmCatalogos &dm, VelaClientDataSet &ds)
{
    ds.postData();
    if (ds.changeCount() <= 0) {
        return;
    }
    // A save that did not go through stops here, so refrescaPeriodo stays false and no change is
    // announced.
    if (!dm.grabaCatalogo(ds)) {
        return;
    }
    EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
    const SesionPeriodos &s = e.sesion;
    // The session moves to the new period only if it is of the active type. nuevoPeriodo is above
    // 0 only after an insert has passed validaPeriodo; an edit or a deletion sets it back to 0.
    if (e.nuevoPeriodo > 0 && s.periodoTipo && periodosCampo(ds, "PE_TIPO").asInteger() == s.periodoTipo() &&
        s.setPeriodoNumero) {
        s.setPeriodoNumero(e.nuevoPeriodo);
    }
    e.refrescaPeriodo = true;
    e.debeTimbrarPeriodo = periodosCampo(ds, "PE_TIM_CHK").asString();
}

// For a new row the handlers run in this order: beforeInsert keeps the last number, onNewRecord
// fills the defaults, beforePost validates and alEnviarDatos sends. Each relies on what the one
// before left in EstadoPeriodos.
void periodosInstalaPeriodo(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsPeriodo();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &) {
        const EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
        const SesionPeriodos &s = e.sesion;
        // While the periods screen is open it shows the type chosen there.
        PeriodosCatalogos::getDatosPeriodo(dm, s.yearDefault ? s.yearDefault() : 0,
                                           e.formaCatPeriodos ? e.formaTipoPeriodo
                                           : s.periodoTipo    ? s.periodoTipo()
                                                              : 0);
    };
    p.alCrearCampos = [&dm](VelaClientDataSet &d) { periodosAlCrearCampos(dm, d); };
    // A data set without the period's fields (made by hand) gets none of its defaults.
    p.events().beforeInsert = [&dm](ClientDataSet &d) {
        // Visual controls are held still while the cursor jumps to the last row, until this
        // handler ends.
        const ClientDataSet::ControlsDisabled sinControles(d);
        d.last();
        const Field *numero = d.findField(QStringLiteral("PE_NUMERO"));
        // With periods 1 to 24 this keeps 24 and the new row becomes 25; with no rows it keeps 0
        // and the new row becomes 1.
        PeriodosCatalogos::estado(dm).ultimoPeriodo =
            d.isEmpty() || numero == nullptr ? 0 : numero->asInteger();
    };
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        if (d.findField(QStringLiteral("PE_NUMERO")) != nullptr) {
            periodosAlNuevo(dm, d);
        }
    };
    p.events().beforeEdit = [&dm](ClientDataSet &d) {
        // Holds the stamping flag as it was before the edit; periodosEnvia puts the saved one in
        // its place.
        PeriodosCatalogos::estado(dm).debeTimbrarPeriodo = periodosCampo(d, "PE_TIM_CHK").asString();
    };
    p.events().afterEdit = [&dm](ClientDataSet &d) {
        const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
        // The user is written as soon as the edit begins, so US_CODIGO can count as changed
        // although nobody typed it. That is why periodosCompara does not let it raise otro.
        periodosEntero(d, "US_CODIGO", s.usuario ? s.usuario() : 0);
    };
    p.events().beforePost = [&dm](ClientDataSet &d) { PeriodosCatalogos::validaPeriodo(dm, d); };
    // Without this, sending a deletion could make the number of a period added earlier the
    // session's number again.
    p.events().beforeDelete = [&dm](ClientDataSet &) { PeriodosCatalogos::estado(dm).nuevoPeriodo = 0; };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) { periodosEnvia(dm, d); };
    p.alModificar = [&dm](VelaClientDataSet &d) {
        EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
        // The flag carries the outcome out of the dialog: it is lowered here, raised by
        // periodosEnvia when a save goes through, and read after abreEdicion returns. This works
        // only as long as abreEdicion does not return before the dialog is closed.
        e.refrescaPeriodo = false;
        if (dm.abreEdicion) {
            dm.abreEdicion(d.name());
        }
        if (e.refrescaPeriodo && e.sesion.setDataChange) {
            e.sesion.setDataChange(kPeriodosEntidades);
        }
    };
    // Deleting a period deletes its payroll, which the payroll module does; then the number kept
    // is found again (the row stays when only the payroll's records went). Without the payroll
    // module the option says so and deletes nothing.
    p.alBorrar = [&dm](VelaClientDataSet &d) {
        const EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
        if (e.sesion.borraNominaPeriodo) {
            // Read before the payroll is deleted, because the deletion can change the rows and the
            // cursor.
            const int numero = d.isEmpty() ? 0 : d.field(QStringLiteral("PE_NUMERO")).asInteger();
            e.sesion.borraNominaPeriodo();
            if (d.isActive() && !d.isEmpty()) {
                d.locate(QStringLiteral("PE_NUMERO"), numero);
            }
        } else if (e.informacion) {
            e.informacion(kPeriodosCaption, kPeriodosNoImplementada);
        } else if (dm.contexto().dialogoInformacion) {
            dm.contexto().dialogoInformacion(kPeriodosCaption, kPeriodosNoImplementada);
        }
    };
    periodosInstalaLookup(p, true);
}

} // namespace

// Puts a filter on a data set for the life of this object and remembers the earlier text and
// whether it was on. The data set is held by reference, so it has to outlive the object.
FiltroTemporal::FiltroTemporal(ClientDataSet &dataSet, const QString &filtro)
    : m_dataSet(dataSet)
    , m_filtro(dataSet.filter())
    , m_filtrado(dataSet.isFiltered())
{
    m_dataSet.setFiltered(false);
    m_dataSet.setFilter(filtro);
    m_dataSet.setFiltered(true);
}

FiltroTemporal::~FiltroTemporal()
{
    // Runs on each way out of the block, an exception included. The text goes back while filtering
    // is off, so the temporary filter is not applied again.
    m_dataSet.setFiltered(false);
    m_dataSet.setFilter(m_filtro);
    m_dataSet.setFiltered(m_filtrado);
}

EstadoPeriodos &PeriodosCatalogos::estado(DmCatalogos &dm)
{
    return dm.estado<EstadoPeriodos>();
}

// Replaces the whole session: a function left unset in the new one is unset from then on, not kept
// from the earlier one.
void PeriodosCatalogos::setSesion(DmCatalogos &dm, SesionPeriodos sesion)
{
    estado(dm).sesion = std::move(sesion);
}

// Replaces the rows of cdsPeriodo and takes the stamping flag from the row that is current after
// the load; with no periods the flag is empty.
void PeriodosCatalogos::getDatosPeriodo(DmCatalogos &dm, int year, int tipo)
{
    VelaLookupDataSet &p = dm.cdsPeriodo();
    periodosCarga(dm, p, year, tipo);
    estado(dm).debeTimbrarPeriodo = p.isEmpty() ? QString() : periodosCampo(p, "PE_TIM_CHK").asString();
}

// Hides the periods that have reached status 5 from users without the right; which right is asked
// for depends on control. With the right, the function returns before touching any filter, whether
// aplicar is true or false. If the context cannot tell about rights, the filter is applied.
void PeriodosCatalogos::aplicaFiltroStatusPeriodo(
    DmCatalogos &dm, const QString &control, bool aplicar,
    const std::function<void(const QString &filtro)> &filtraLookup)
{
    const bool plan = control == QLatin1String("VP_NOMNUME");
    const auto &c = dm.contexto();
    if (c.tieneDerecho && c.tieneDerecho(plan ? 508 : 18, plan ? 128 : 32)) {
        return;
    }
    VelaLookupDataSet &periodos = dm.cdsPeriodo();
    if (aplicar) {
        // Status 4 stays visible and 5 does not, the same bound from which validaPeriodo restricts
        // changes.
        const QString filtro = QStringLiteral("PE_STATUS < %1").arg(5);
        if (filtraLookup) {
            filtraLookup(filtro);
        }
        periodos.setFiltered(false);
        periodos.setFilter(filtro);
        periodos.setFiltered(true);
    } else {
        if (filtraLookup) {
            filtraLookup(QString());
        }
        periodos.setFiltered(false);
    }
}

void PeriodosCatalogos::getDatosPeriodoOtro(DmCatalogos &dm, int year)
{
    // Type -1 brings the periods of every type, which is why getPeriodoPorMes filters by type
    // before it searches.
    periodosCarga(dm, dm.cdsPeriodoOtro(), year, -1);
}

void PeriodosCatalogos::getDatosPeriodoAd(DmCatalogos &dm, int year, int tipo)
{
    EstadoPeriodos &e = estado(dm);
    periodosCarga(dm, dm.cdsPeriodoAd(), year, tipo);
    // Kept so that a later refresh asks for the same year and type. They are stored after the
    // load, so if the load throws, the earlier pair remains.
    e.conPeriodoAd = true;
    e.yearAd = year;
    e.tipoAd = tipo;
}

bool PeriodosCatalogos::buscaPeriodo(DmCatalogos &dm, int year, int numero, int tipo, int &status)
{
    // For callers that need only the status; the two dates are read and dropped.
    DateTime inicial;
    DateTime final;
    return buscaPeriodo(dm, year, numero, tipo, status, inicial, final);
}

// Searches cdsPeriodo when its current row is of the year and type asked for, and otherwise
// cdsTemp, without reloading cdsPeriodo with another type. The search moves the cursor of the data
// set used. When it returns false, status, inicial and final have not been written, so the caller
// must not read them as results.
bool PeriodosCatalogos::buscaPeriodo(DmCatalogos &dm, int year, int numero, int tipo, int &status,
                                     DateTime &inicial, DateTime &final)
{
    VelaLookupDataSet &periodo = dm.cdsPeriodo();
    periodo.conectar();
    ClientDataSet *donde = &periodo;
    if (!periodosDelTipo(periodo, year, tipo)) {
        VelaClientDataSet &temp = dm.cdsTemp();
        // cdsTemp serves as a small cache: a second search in the same year and type does not go
        // to the server again. Other content it held is replaced.
        if (!periodosDelTipo(temp, year, tipo)) {
            temp.setData(dm.servidorCatalogos().getPeriodos(dm.empresa(), year, tipo).toByteArray());
        }
        donde = &temp;
    }
    if (!donde->locate(QStringLiteral("PE_YEAR;PE_TIPO;PE_NUMERO"),
                       QList<OleVariant>{OleVariant(year), OleVariant(tipo), OleVariant(numero)})) {
        return false;
    }
    status = periodosCampo(*donde, "PE_STATUS").asInteger();
    inicial = periodosCampo(*donde, "PE_FEC_INI").asDateTime();
    final = periodosCampo(*donde, "PE_FEC_FIN").asDateTime();
    return true;
}

// Adds a period of the active type and opens it for editing. The data set is made ready before the
// append, because the new number comes from the last row it holds.
void PeriodosCatalogos::agregaPeriodo(DmCatalogos &dm)
{
    EstadoPeriodos &e = estado(dm);
    const SesionPeriodos &s = e.sesion;
    const int activo = s.periodoTipo ? s.periodoTipo() : 0;
    const int year = s.yearDefault ? s.yearDefault() : 0;
    VelaLookupDataSet &p = dm.cdsPeriodo();
    if (p.isActive()) {
        if (!periodosDelTipo(p, year, activo)) {
            p.refrescar();
        }
    } else {
        p.conectar();
    }
    p.append();
    // Written over what the defaults chose: while the periods screen is open, periodosAlNuevo may
    // have put the screen's type here.
    periodosEntero(p, "PE_TIPO", activo);
    p.modificar();
    // With the screen on type 2 and type 1 active, the period was added under type 1, so the
    // screen's own periods are read again once the dialog is done.
    if (e.formaCatPeriodos && e.formaTipoPeriodo != activo) {
        getDatosPeriodo(dm, year, e.formaTipoPeriodo);
    }
}

// Opens the period's editor with the totals of another data set shown in place of its own. Only
// the display text is swapped; the values stay as they were, so this makes no change to save. With
// totales null the editor opens as usual.
void PeriodosCatalogos::modificaEdicionTotalesNomina(DmCatalogos &dm, const ClientDataSet *totales)
{
    VelaLookupDataSet &p = dm.cdsPeriodo();
    std::vector<std::pair<Field *, std::function<QString(const Field &, bool)>>> anteriores;
    // The guard is set before any handler is swapped, so the earlier ones return even if
    // modificar() throws. They have to return, because the temporary handlers point to fields of
    // totales, which need not live longer than this call.
    const auto restaura = qScopeGuard([&anteriores] {
        for (auto &[campo, handler] : anteriores) {
            campo->events().onGetText = std::move(handler);
        }
    });
    if (totales != nullptr) {
        for (const char *nombre : {"PE_NUM_EMP", "PE_TOT_PER", "PE_TOT_DED", "PE_TOT_NET"}) {
            Field *campo = p.findField(QLatin1String(nombre));
            const Field *origen = totales->findField(QLatin1String(nombre));
            // A total that either data set lacks keeps its usual text.
            if (campo == nullptr || origen == nullptr) {
                continue;
            }
            anteriores.emplace_back(campo, campo->events().onGetText);
            // The number of employees is a count and is shown without decimals; the three amounts
            // get two decimals and a thousands separator.
            const bool entero = std::strcmp(nombre, "PE_NUM_EMP") == 0;
            campo->events().onGetText = [origen, entero](const Field &, bool) {
                if (origen->isNull()) {
                    return QString();
                }
                return entero ? QString::number(origen->asInteger())
                              : formatFloat(QStringLiteral("#,0.00"), origen->asFloat());
            };
        }
    }
    p.modificar();
}

// Finds the first and last period number of a month. The first must also have PE_CAL "S"; after
// it, the run goes on while the month is the same. If 6 and 7 are of month 3, 8 is of month 4 and
// 6 has "S", month 3 gives 6 and 7. When the data set is closed or nothing matches, inicial and
// final are left untouched, so the caller has to give them a value beforehand.
void PeriodosCatalogos::getPeriodoPorMes(DmCatalogos &dm, int tipo, int mes, int &inicial, int &final)
{
    VelaLookupDataSet &otro = dm.cdsPeriodoOtro();
    if (!otro.isActive()) {
        return;
    }
    // Lasts until the function ends, so the caller's filter is back after the early return as
    // well.
    const FiltroTemporal delTipo(otro, QStringLiteral("( PE_TIPO = %1 )").arg(tipo));
    const SesionPeriodos &s = estado(dm).sesion;
    const char *campoMes =
        s.globalBooleano && s.globalBooleano(kGlobalCedulaMensual) ? "PE_MES_FON" : "PE_MES";
    otro.first();
    while (!otro.eof() && !(periodosCampo(otro, campoMes).asInteger() == mes &&
                            periodosCampo(otro, "PE_CAL").asString() == QLatin1String("S"))) {
        otro.next();
    }
    if (otro.eof()) {
        return;
    }
    inicial = periodosCampo(otro, "PE_NUMERO").asInteger();
    int ultimo = inicial;
    // Starts on the row just found, so a month with a single period gives the same number for both
    // ends.
    while (!otro.eof() && periodosCampo(otro, campoMes).asInteger() == mes) {
        ultimo = periodosCampo(otro, "PE_NUMERO").asInteger();
        otro.next();
    }
    final = ultimo;
}

void PeriodosCatalogos::asignarPeMesFon(DmCatalogos &dm, int mes)
{
    VelaLookupDataSet &p = dm.cdsPeriodo();
    // A value can be set only while the row is being edited. The row is left in edit, so posting
    // it remains for the caller.
    if (!p.isEditing()) {
        p.edit();
    }
    periodosEntero(p, "PE_MES_FON", mes);
}

// Called before the post; a throw refuses it. Rows already saved must first pass the locks on
// stamping and status, which a new row skips because it has no stored values to compare with.
void PeriodosCatalogos::validaPeriodo(DmCatalogos &dm, ClientDataSet &ds)
{
    EstadoPeriodos &e = estado(dm);
    const bool inserta = ds.state() == DataSetState::Insert;
    if (!inserta) {
        const int timbro = periodosCampo(ds, "PE_TIMBRO").asInteger();
        // 0 and 7 are the two values that the last line of this function writes; a row with any
        // other stamping status can no longer be changed.
        if (timbro != 0 && timbro != 7) {
            throw DataSetError(kPeriodosNoModificable +
                               obtieneElemento(ListasFijas::lfStatusTimbrado, timbro));
        }
        const int status = periodosCampo(ds, "PE_STATUS").asInteger();
        const PeriodosCambios cambios = periodosCompara(ds);
        // From status 5 on, a row takes only changes to the notes, the user and the stamping flag.
        // Status 6 with new notes and another user gives cuantos 2 and otro false and passes; a
        // changed PE_DIAS raises otro and is refused.
        if (status >= 5 && !cambios.soloTimChk() && (cambios.cuantos > 3 || cambios.otro)) {
            throw DataSetError(kPeriodosNoModificable +
                               obtieneElemento(ListasFijas::lfStatusPeriodo, status));
        }
    }
    const int numero = periodosCampo(ds, "PE_NUMERO").asInteger();
    // Together with the next check this accepts 1 to 999 and puts the focus on the number when it
    // refuses.
    if (numero <= 0) {
        periodosCampo(ds, "PE_NUMERO").focusControl();
        throw DataSetError(QString::fromUtf8("Número de Período debe ser Mayor a Cero"));
    }
    if (numero >= 1000) {
        periodosCampo(ds, "PE_NUMERO").focusControl();
        throw DataSetError(QString::fromUtf8("El Número Máximo Para Un Período Es 999"));
    }
    const int mesFonacot = periodosCampo(ds, "PE_MES_FON").asInteger();
    // 0 is exempt from the comparison. With PE_MES 4, a PE_MES_FON of 4 passes and 3 is refused;
    // PE_MES 13 with 0, the pair of a special period, passes.
    if (mesFonacot != 0 && mesFonacot < periodosCampo(ds, "PE_MES").asInteger()) {
        periodosCampo(ds, "PE_MES_FON").focusControl();
        throw DataSetError(
            QString::fromUtf8("La cédula de pago Fonacot debe ser mayor o igual al mes que acumula"));
    }
    // Set once every check passed: a refused post leaves the row as the user typed it.
    e.nuevoPeriodo = inserta ? numero : 0;
    if (e.sesion.ahora) {
        periodosCampo(ds, "PE_FEC_MOD").setAsDateTime(e.sesion.ahora());
    }
    // The stamping status is worked out again from the flag at each save: "N" gives 7, anything
    // else 0. Nothing is lost on a saved row, as the first check let through only those two
    // values.
    periodosEntero(ds, "PE_TIMBRO", periodosCampo(ds, "PE_TIM_CHK").asString() == QLatin1String("N") ? 7 : 0);
}

void instalaPeriodos(DmCatalogos &dm)
{
    periodosInstalaPeriodo(dm);

    VelaLookupDataSet &otro = dm.cdsPeriodoOtro();
    otro.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const SesionPeriodos &s = PeriodosCatalogos::estado(dm).sesion;
        // A refresh stays in the year already loaded, read from the current row. Only a closed or
        // empty data set goes by the session's year.
        const int year = d.isActive() && !d.isEmpty() ? periodosCampo(d, "PE_YEAR").asInteger()
                                                      : (s.yearDefault ? s.yearDefault() : 0);
        PeriodosCatalogos::getDatosPeriodoOtro(dm, year);
    };
    // With false the lookup ignores the filter it is given, so the key is searched among the rows
    // that the data set's own filter shows.
    periodosInstalaLookup(otro, false);

    // The additional periods stay those of the caller's year and type: a refresh reads them again,
    // never the periods of the active type.
    VelaLookupDataSet &ad = dm.cdsPeriodoAd();
    ad.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const EstadoPeriodos &e = PeriodosCatalogos::estado(dm);
        if (e.conPeriodoAd) {
            periodosCarga(dm, d, e.yearAd, e.tipoAd);
            return;
        }
        // Until getDatosPeriodoAd has been called there is no year and type to keep, and the
        // session's are used.
        periodosCarga(dm, d, e.sesion.yearDefault ? e.sesion.yearDefault() : 0,
                      e.sesion.periodoTipo ? e.sesion.periodoTipo() : 0);
    };
    ad.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
    periodosInstalaLookup(ad, false);
}

} // namespace cardo
