// The data sets of the active employee's payroll and their rules: header and totals, day and hour
// exceptions, amounts, classification, pre-payroll and the small lists.

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <QDateTime>

#include <cmath>

namespace cardo {

namespace {

using namespace NominaNumeros;

// The field is looked up first because not every data set that comes here has the column; a
// missing one is skipped. The handler keeps a reference to dm, so dm has to outlive the field it
// is hung on.
void capTextoUsuario(const DmNomina &dm, VelaClientDataSet &d, const char *campo)
{
    if (Field *f = d.findField(QString::fromLatin1(campo))) {
        f->events().onGetText = [&dm](const Field &c, bool) { return dm.textoUsuario(c.asInteger()); };
    }
}

void capTextoStatus(VelaClientDataSet &d, const char *campo)
{
    if (Field *f = d.findField(QString::fromLatin1(campo))) {
        f->events().onGetText = [](const Field &c, bool) {
            return DmNomina::textoStatusPeriodo(c.asInteger());
        };
    }
}

// The list is attached after checking that the column exists, so one set of calls serves data sets
// with different columns.
void capLista(VelaClientDataSet &d, const char *campo, ListasFijas lista)
{
    if (d.findField(QString::fromLatin1(campo)) != nullptr) {
        d.listaFija(QString::fromLatin1(campo), lista);
    }
}

void capHoras(VelaClientDataSet &d, std::initializer_list<const char *> campos)
{
    for (const char *c : campos) {
        if (d.findField(QString::fromLatin1(c)) != nullptr) {
            d.maskHoras(QString::fromLatin1(c));
        }
    }
}

// The payroll header's fields as every screen shows them.
void capCamposEncabezado(const DmNomina &dm, VelaClientDataSet &d, VelaClientDataSet *turnos)
{
    // The shift description is a convenience: with the catalogue absent, closed or lacking
    // TU_DESCRIP, the header is still built, just without the TURNO column. This is why the
    // readers connect the shifts catalogue before they load the header.
    if (turnos != nullptr && turnos->isActive() && d.findField(QStringLiteral("CB_TURNO")) != nullptr &&
        turnos->findField(QStringLiteral("TU_DESCRIP")) != nullptr) {
        d.createLookup(*turnos, QStringLiteral("TURNO"), QStringLiteral("CB_TURNO"),
                       QStringLiteral("TU_CODIGO"), QStringLiteral("TU_DESCRIP"));
    }
    capTextoStatus(d, "NO_STATUS");
    capLista(d, "NO_PAGO", ListasFijas::lfMetodoPagoSAT);
    capTextoUsuario(dm, d, "US_CODIGO");
    capTextoUsuario(dm, d, "NO_USER_RJ");
}

// Turns a month number into its name. Months count from 1 and the list from 0, so 3 reads element
// 2. The value 13 has a text only for callers that pass trece; 0, negatives and anything larger
// give "< INDEFINIDO >".
QString capMes(int mes, bool trece)
{
    if (mes >= 1 && mes <= 12) {
        return obtieneElemento(ListasFijas::lfMeses, mes - 1);
    }
    if (trece && mes == 13) {
        return QStringLiteral("Mes 13");
    }
    return QStringLiteral("< INDEFINIDO >");
}

// Reads the data set again and comes back to the record that was current (by its key fields), so
// that a dialog left open after OK goes on with the record it saved.
void refrescaEnRegistro(VelaClientDataSet &d, const QString &camposLlave)
{
    // The key values are copied out before the refresh, because afterwards the rows they came from
    // have been replaced.
    QList<OleVariant> llave;
    const bool conRegistro = d.isActive() && !d.isEmpty();
    if (conRegistro) {
        // The values must follow the order of the names in camposLlave, since locate pairs them by
        // position.
        for (const QString &campo : camposLlave.split(QLatin1Char(';'))) {
            llave.append(d.field(campo).value());
        }
    }
    d.refrescar();
    // The result of locate is not looked at: if the record no longer exists after the read, the
    // cursor simply stays where that search leaves it.
    if (conRegistro && d.isActive()) {
        d.locate(camposLlave, llave);
    }
}

} // namespace

// Hangs the read and field handlers on the header and on the period totals. Nothing is fetched
// here; the server is called when a data set asks for its data, and period and employee are taken
// at that moment, not at installation.
void DmNomina::instalaDatosNomina()
{
    VelaClientDataSet &datos = cdsDatosNomina();
    datos.alAdquirirDatos = [this](VelaClientDataSet &d) {
        // The shifts have to be open before setData, because the TURNO lookup is created only over
        // an active catalogue.
        if (VelaClientDataSet *turnos = catalogo("cdsTurnos")) {
            turnos->conectar();
        }
        const DatosPeriodo p = periodo();
        d.setData(servidor().getDatosNomina(empresa(), empleado(), p.year, p.tipo, p.numero).toByteArray());
    };
    datos.alCrearCampos = [this](VelaClientDataSet &d) {
        capCamposEncabezado(*this, d, catalogo("cdsTurnos"));
    };
    datos.events().onReconcileError = &DmNomina::cdsReconcileError;

    VelaClientDataSet &totales = cdsTotales();
    totales.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        // The totals belong to the whole period, so no employee is sent; the confidentiality level
        // goes along with the period key instead.
        d.setData(servidor()
                      .getDatosTotales(empresa(), p.year, p.tipo, p.numero, nivelConfidencialidad)
                      .toByteArray());
    };
    totales.alCrearCampos = [this](VelaClientDataSet &d) {
        capTextoStatus(d, "PE_STATUS");
        if (Field *f = d.findField(QStringLiteral("PE_TIMBRO"))) {
            f->events().onGetText = [](const Field &c, bool) { return textoStatusTimbrado(c.asInteger()); };
        }
        capLista(d, "PE_USO", ListasFijas::lfUsoPeriodo);
        capTextoUsuario(*this, d, "US_CODIGO");
        // PE_MES accepts a thirteenth month and PE_MES_FON does not: the value 13 reads "Mes 13"
        // in the first and "< INDEFINIDO >" in the second.
        if (Field *f = d.findField(QStringLiteral("PE_MES"))) {
            f->events().onGetText = [](const Field &c, bool) { return capMes(c.asInteger(), true); };
        }
        if (Field *f = d.findField(QStringLiteral("PE_MES_FON"))) {
            f->events().onGetText = [](const Field &c, bool) { return capMes(c.asInteger(), false); };
        }
        for (const char *dinero : {"PE_TOT_PER", "PE_TOT_DED", "PE_TOT_NET"}) {
            if (d.findField(QString::fromLatin1(dinero)) != nullptr) {
                d.maskPesos(QString::fromLatin1(dinero));
            }
        }
    };
}

// ---- Day and hour exceptions ----

QString DmNomina::textoMotivo(const QString &tipo, int motivo) const
{
    // The same reason number stands for different things in the day list and in the hour list, so
    // the type decides which one is read. Any type other than "D" or "H" gives an empty text.
    if (tipo == QLatin1String("D")) {
        return obtieneElemento(ListasFijas::lfMotivoFaltaDias, motivo);
    }
    if (tipo == QLatin1String("H")) {
        return obtieneElemento(ListasFijas::lfMotivoFaltaHoras, motivo);
    }
    return QString();
}

// Rounds to the nearest minute instead of cutting: 0.333 hours is 19.98 minutes and becomes 20,
// where a plain cast would give 19.
int DmNomina::minutosDeHoras(double horas)
{
    return int(std::nearbyint(horas * 60.0));
}

// The inverse of minutosDeHoras: 105 minutes are 1.75 hours. A value such as 50 minutes has no
// exact decimal form (0.8333...), but the rounding on the way back restores the 50.
double DmNomina::horasDeMinutos(int minutos)
{
    return double(minutos) / 60.0;
}

// Checks an exception's dates against the payroll range held in m_nominaEmpleado, so that range
// must already be the one for the row's employee; beforePost sees to it before calling. It reports
// a refusal by throwing DataSetError and changes nothing in the row.
void DmNomina::validaFechasExcepcion(ClientDataSet &ds) const
{
    const DateTime inicio = m_nominaEmpleado.fecNominaInicio;
    const DateTime fin = m_nominaEmpleado.fecNominaFin;
    const QString tipo = ds.field(QStringLiteral("FA_DIA_HOR")).asString();
    const int motivo = ds.field(QStringLiteral("FA_MOTIVO")).asInteger();
    // The time of day is dropped, so an exception dated at some hour of the last day is not taken
    // as later than that day.
    const double fecha = std::floor(ds.field(QStringLiteral("FA_FEC_INI")).asDateTime().days());
    if (tipo == QLatin1String("D")) {
        // The last day covered: the first plus the whole days, minus one.
        const double ultimo = fecha + std::floor(ds.field(QStringLiteral("FA_DIAS")).asFloat()) - 1;
        // An unjustified absence must lie wholly inside the payroll. With a range of days 100 to
        // 106, a start on 105 with 2 days ends on 106 and passes; with 3 days it ends on 107 and
        // is refused.
        if (motivo == int(MotivoFaltaDias::mfdInjustificada)) {
            if (fecha < inicio.days()) {
                throw DataSetError(
                    QStringLiteral("La Fecha De Inicio No Puede Ser Anterior Al Inicio De la Nómina"));
            }
            if (ultimo > fin.days()) {
                throw DataSetError(QStringLiteral("Fecha + Días No Puede Ser Superior Al Fin De la Nómina"));
            }
        } else if (motivo == int(MotivoFaltaDias::mfdAjuste)) {
            // An adjustment must lie wholly before the payroll starts. With a start on day 100, a
            // date of 97 with 3 days ends on 99 and passes, while 4 days reach 100 and are
            // refused. A date after the period is refused by the first comparison.
            if (fecha >= inicio.days() || ultimo >= inicio.days()) {
                throw DataSetError(
                    QStringLiteral("Fecha + Días No Puede Quedar Dentro del Rango de Fechas de Nómina"));
            }
        }
        // The remaining day reasons leave without any date check; some of them are captured
        // without a date.
        return;
    }
    // Everything that is not a day exception needs its date inside the payroll, both ends
    // included. The quantity plays no part here, since hours do not extend over later days.
    if (fecha < inicio.days() || fecha > fin.days()) {
        throw DataSetError(QStringLiteral("Fecha Debe Quedar Dentro del Rango de Fechas de Nómina"));
    }
}

// Installs the rules of the day and hour exceptions. The m_ultimo... members carry the last saved
// row's type, reason, quantity and date into the next new row: beforeOpen sets them, the change
// handlers read them and afterPost updates them.
void DmNomina::instalaDiasHoras()
{
    VelaClientDataSet &ds = cdsMovDiasHoras();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        if (VelaClientDataSet *turnos = catalogo("cdsTurnos")) {
            turnos->conectar();
        }
        const DatosPeriodo p = periodo();
        OleVariant totales;
        // One call brings the exception rows and, through totales, the payroll header, so the
        // header shown with the list comes from the same read.
        const OleVariant faltas =
            servidor().getFaltas(empresa(), empleado(), p.year, p.tipo, p.numero, totales);
        d.setData(faltas.toByteArray());
        // The header's own data set is filled here without going through its alAdquirirDatos,
        // which would cost a second trip to the server.
        cdsDatosNomina().setData(totales.toByteArray());
        cdsDatosNomina().resetDataChange();
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        capHoras(d, {"FA_HORAS", "FA_DIAS"});
        d.maskFecha(QStringLiteral("FA_FEC_INI"));
        // The reason's text depends on the FA_DIA_HOR of the same row, so it is worked out from
        // the row being painted and not from the number alone.
        d.field(QStringLiteral("FA_MOTIVO")).events().onGetText = [this](const Field &f, bool) {
            return textoMotivo(f.dataSet().field(QStringLiteral("FA_DIA_HOR")).asString(), f.asInteger());
        };
        d.field(QStringLiteral("FA_MOTIVO")).setAlignment(FieldAlignment::Left);
        // Completes the row when its type changes. Any value other than "H" is handled as days. A
        // reason or quantity of 0 counts as not filled in and takes the last one used; a value
        // already typed is kept.
        d.field(QStringLiteral("FA_DIA_HOR")).events().onChange = [this](Field &f) {
            ClientDataSet &r = f.dataSet();
            if (f.asString() != QLatin1String("H")) {
                if (r.field(QStringLiteral("FA_MOTIVO")).asInteger() == 0) {
                    r.field(QStringLiteral("FA_MOTIVO")).setAsInteger(m_ultimoTipoDias);
                }
                if (r.field(QStringLiteral("FA_DIAS")).asFloat() == 0) {
                    r.field(QStringLiteral("FA_DIAS")).setAsFloat(m_ultimoDias);
                }
                // The quantity of the other type is set to zero so that a row carries either days
                // or hours. resuelveFaltaRepetida relies on that when it adds the two.
                r.field(QStringLiteral("FA_HORAS")).setAsFloat(0);
            } else {
                if (r.field(QStringLiteral("FA_MOTIVO")).asInteger() == 0) {
                    r.field(QStringLiteral("FA_MOTIVO")).setAsInteger(m_ultimoTipoHoras);
                }
                if (r.field(QStringLiteral("FA_HORAS")).asFloat() == 0) {
                    r.field(QStringLiteral("FA_HORAS")).setAsFloat(m_ultimoHoras);
                }
                r.field(QStringLiteral("FA_DIAS")).setAsFloat(0);
            }
            // The date is proposed only while it is empty, so switching between days and hours
            // does not overwrite one already typed.
            if (r.field(QStringLiteral("FA_FEC_INI")).asDateTime().isEmpty()) {
                r.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(m_ultimaFecha);
            }
        };
        d.field(QStringLiteral("CB_CODIGO")).events().onChange = [this](Field &f) {
            ClientDataSet &r = f.dataSet();
            // PRETTYNAME is optional in the data set. When it exists and no employee is found for
            // the number, the name is blanked so that the previous employee's does not remain
            // beside the new number.
            if (Field *nombre = r.findField(QStringLiteral("PRETTYNAME"))) {
                ClientDataSet *lookup = empleadoDelCambio(f);
                nombre->setAsString(lookup != nullptr ? lookup->field(QStringLiteral("PRETTYNAME")).asString()
                                                      : QString());
            }
            // A row still without a type takes the last one used, with "D" for anything that is
            // not "H". Writing it sets off the FA_DIA_HOR handler, which goes on to fill reason,
            // quantity and date.
            if (r.field(QStringLiteral("FA_DIA_HOR")).asString().trimmed().isEmpty()) {
                r.field(QStringLiteral("FA_DIA_HOR"))
                    .setAsString(m_ultimoTipo == QLatin1String("H") ? QStringLiteral("H")
                                                                    : QStringLiteral("D"));
            }
        };
    };
    // Each opening starts again from fixed proposals: one hour of extras, or one day of
    // unjustified absence, on the first attendance day of the period. What was remembered from an
    // earlier period is dropped.
    ds.events().beforeOpen = [this](ClientDataSet &) {
        m_ultimaFecha = periodo().inicioAsis;
        m_ultimoTipo = QStringLiteral("H");
        m_ultimoTipoHoras = int(MotivoFaltaHoras::mfhExtras);
        m_ultimoTipoDias = int(MotivoFaltaDias::mfdInjustificada);
        m_ultimoHoras = 1;
        m_ultimoDias = 1;
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.field(QStringLiteral("PE_YEAR")).setAsInteger(p.year);
        d.field(QStringLiteral("PE_TIPO")).setAsInteger(p.tipo);
        d.field(QStringLiteral("PE_NUMERO")).setAsInteger(p.numero);
        // The employee is set after the period key because its change handler starts the chain
        // that fills name, type, reason, quantity and date.
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado());
    };
    // The order of these checks matters: the payroll range is brought up to date first, the reason
    // is accepted next, then the unused quantity is cleared, and the dates are compared last, once
    // the days are known to be usable.
    ds.events().beforePost = [this](ClientDataSet &d) {
        // The range is the active employee's: computed again when the last check was another's.
        const int numero = d.field(QStringLiteral("CB_CODIGO")).asInteger();
        VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
        if (m_nominaEmpleado.empleado != numero && emp != nullptr && emp->isActive() && !emp->isEmpty() &&
            emp->field(QStringLiteral("CB_CODIGO")).asInteger() == numero) {
            QString ignorado;
            // The call is made for the range it leaves in m_nominaEmpleado; the text it returns is
            // not shown here, hence the name of the variable.
            tipoNominaDiferente(*emp, ignorado);
        }
        const QString tipo = d.field(QStringLiteral("FA_DIA_HOR")).asString();
        const int motivo = d.field(QStringLiteral("FA_MOTIVO")).asInteger();
        const bool dias = tipo == QLatin1String("D");
        // Checked only for days: the reason list can display more day reasons than the user may
        // enter by hand.
        if (dias && !motivoDiaCaptura(motivo)) {
            throw DataSetError(QStringLiteral("No se Permite Capturar Motivo de Falta Día de este Tipo"));
        }
        // Clears whichever quantity does not belong to the type, in case it was typed after the
        // type was chosen. Without this an hours row could be saved with days in it.
        d.field(dias ? QStringLiteral("FA_HORAS") : QStringLiteral("FA_DIAS")).setAsFloat(0);
        // These two reasons are compared with the payroll range below, so an empty date is caught
        // here and gets its own message instead of a misleading one about the range.
        if (dias &&
            (motivo == int(MotivoFaltaDias::mfdInjustificada) || motivo == int(MotivoFaltaDias::mfdAjuste)) &&
            d.field(QStringLiteral("FA_FEC_INI")).asDateTime().isEmpty()) {
            throw DataSetError(QStringLiteral("Fecha No Puede Quedar Vacía Para Este Tipo de Falta"));
        }
        if (dias && d.field(QStringLiteral("FA_DIAS")).asFloat() == 0 && motivoDiaNoCero(motivo)) {
            throw DataSetError(QStringLiteral("Número De Días No Puede Ser Cero"));
        }
        // Only leave with or without pay demands hours; the other hour reasons may be saved with
        // 0.
        if (!dias && d.field(QStringLiteral("FA_HORAS")).asFloat() == 0 &&
            (motivo == int(MotivoFaltaHoras::mfhConGoce) || motivo == int(MotivoFaltaHoras::mfhSinGoce))) {
            throw DataSetError(QStringLiteral("Número De Horas No Puede Ser Cero"));
        }
        // Runs after the zero check because the last day is the date plus the days minus one: with
        // 0 days an unjustified absence would end the day before it starts.
        validaFechasExcepcion(d);
    };
    // Remembers the saved row for the next one. The date is remembered only from day rows, so
    // after an hours row the next proposal still uses the earlier date.
    ds.events().afterPost = [this](ClientDataSet &d) {
        m_ultimoTipo = d.field(QStringLiteral("FA_DIA_HOR")).asString();
        if (m_ultimoTipo != QLatin1String("H")) {
            m_ultimoTipoDias = d.field(QStringLiteral("FA_MOTIVO")).asInteger();
            m_ultimaFecha = d.field(QStringLiteral("FA_FEC_INI")).asDateTime();
            m_ultimoDias = d.field(QStringLiteral("FA_DIAS")).asFloat();
        } else {
            m_ultimoTipoHoras = d.field(QStringLiteral("FA_MOTIVO")).asInteger();
            m_ultimoHoras = d.field(QStringLiteral("FA_HORAS")).asFloat();
        }
    };
    // The deletion is sent at once rather than left pending with later changes. If the user
    // answers no, nothing is touched.
    ds.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(QStringLiteral("¿ Desea Borrar Este Registro ?"))) {
            d.deleteRecord();
            d.enviar();
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditDiasHoras"));
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) {
        grabaExcepcionesDiasHoras(d);
        // A row the server refused stays as it was typed, so it is not read over.
        if (d.changeCount() == 0) {
            // The key lists the same fields that identify a repeated row, so the cursor returns to
            // the record just saved even if the new read brings the rows in another order.
            refrescaEnRegistro(d, QStringLiteral("CB_CODIGO;FA_FEC_INI;FA_DIA_HOR;FA_MOTIVO"));
        }
    };
}

// The day reasons a user may enter. A number outside the list, including one that matches no
// enumerator, falls to the default and is refused by beforePost.
bool DmNomina::motivoDiaCaptura(int motivo)
{
    switch (MotivoFaltaDias(motivo)) {
    case MotivoFaltaDias::mfdInjustificada:
    case MotivoFaltaDias::mfdAguinaldo:
    case MotivoFaltaDias::mfdAsistencia:
    case MotivoFaltaDias::mfdNoTrabajados:
    case MotivoFaltaDias::mfdRetardo:
    case MotivoFaltaDias::mfdAjuste:
    case MotivoFaltaDias::mfdIMSS:
    case MotivoFaltaDias::mfdEM:
        return true;
    default:
        return false;
    }
}

// Three reasons may be saved with 0 days: mfdAsistencia, mfdIMSS and mfdEM. This says nothing
// about whether a reason can be entered; that is motivoDiaCaptura's answer.
bool DmNomina::motivoDiaNoCero(int motivo)
{
    return motivo != int(MotivoFaltaDias::mfdAsistencia) && motivo != int(MotivoFaltaDias::mfdIMSS) &&
           motivo != int(MotivoFaltaDias::mfdEM);
}

// The reasons that may go without days are the same that may go without a date, so a change in
// motivoDiaNoCero changes this answer too.
bool DmNomina::motivoDiaSinFecha(int motivo)
{
    return !motivoDiaNoCero(motivo);
}

// Called for a row whose key already exists: gathers what the user needs to decide, asks, and
// returns the choice. It does not alter the row; the saving code acts on the answer.
OperacionConflicto DmNomina::resuelveFaltaRepetida(ClientDataSet &row)
{
    FilaRepetida fila;
    fila.empleado = row.field(QStringLiteral("CB_CODIGO")).asInteger();
    const QString tipo = row.field(QStringLiteral("FA_DIA_HOR")).asString();
    // textoMotivo knows only "D" and "H", so any other type is described with the day list, in
    // line with how the rest of the data set treats it.
    fila.tipo = textoMotivo(tipo == QLatin1String("H") ? tipo : QStringLiteral("D"),
                            row.field(QStringLiteral("FA_MOTIVO")).asInteger());
    // One of the two quantities is zero after beforePost, so the sum is simply the one in use: 0
    // hours and 3 days give 3.
    fila.nuevo = Currency::fromDouble(row.field(QStringLiteral("FA_HORAS")).asFloat() +
                                      row.field(QStringLiteral("FA_DIAS")).asFloat());
    fila.anterior = valorAnterior(row, QStringLiteral("CB_CODIGO;FA_FEC_INI;FA_DIA_HOR;FA_MOTIVO"));
    // With nobody to ask, the repeated row is ignored, which leaves the stored value as it was.
    const OperacionConflicto op = m_contexto.preguntaFaltaRepetida ? m_contexto.preguntaFaltaRepetida(fila)
                                                                   : OperacionConflicto::ocIgnorar;
    // The flag goes up only when the user chose to do something with the repeated row; an ignored
    // one does not count. Amounts differ: there it is raised whatever the answer.
    if (op != OperacionConflicto::ocIgnorar) {
        conflictoFaltas = true;
    }
    return op;
}

// Adapts the exceptions to the common save: the server call, the question for repeated rows, the
// key that tells them apart and the entities to announce afterwards.
void DmNomina::grabaExcepcionesDiasHoras(VelaClientDataSet &ds)
{
    grabaCaptura(
        ds, m_contexto.cargaActivosTodos,
        [this](const VelaParams &p, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            return servidor().grabaFaltas(empresa(), p.varValues(), delta, errorCount, errorData);
        },
        [this](ClientDataSet &row) { return resuelveFaltaRepetida(row); },
        QStringLiteral("CB_CODIGO;FA_FEC_INI;FA_DIA_HOR;FA_MOTIVO"),
        {kEntidadPeriodo, kEntidadNomina, kEntidadFaltas});
}

// The save shared by exceptions and amounts. Returns false when there was nothing to send. True
// means that a send took place, not that each row was accepted, so a caller that needs to know
// looks at changeCount afterwards, as the exceptions do.
bool DmNomina::grabaCaptura(VelaClientDataSet &ds, const std::function<void(VelaParams &)> &activos,
                            const GrabaDelta &graba, const ResuelveRepetida &resuelve,
                            const QString &camposLlave, const std::vector<int> &entidades,
                            const std::function<void(VelaParams &)> &extra)
{
    // Posting first brings a row still being edited into the change count and runs its beforePost
    // rules; an exception thrown there stops the save before anything reaches the server.
    ds.postData();
    if (ds.changeCount() == 0) {
        return false;
    }
    VelaParams parametros;
    if (activos) {
        activos(parametros);
    }
    // The extra parameters go in after the active ones, so they are added to a set that is already
    // filled.
    if (extra) {
        extra(parametros);
    }
    grabaConConflicto(ds, parametros, graba, resuelve, camposLlave);
    // Reset for the next save once this one has gone through. If the send throws, this line and
    // the notice below are not reached.
    soloAltas = false;
    avisa(entidades);
    return true;
}

// ---- Amounts ----

bool DmNomina::conceptoEsDeduccion(int tipoConcepto)
{
    // One rule for every screen: the results concepts (7) take their amount as a deduction.
    return tipoConcepto == 2 || tipoConcepto == 3 || tipoConcepto == 7;
}

// Decides the side of the row's amount from the row's own CO_TIPO when it has a value, and
// otherwise looks the concept up in the catalogue. When neither gives an answer the result is
// false, so the amount is treated as a perception.
bool DmNomina::conceptoEsDeduccion(const ClientDataSet &ds) const
{
    if (const Field *tipo = ds.findField(QStringLiteral("CO_TIPO")); tipo != nullptr && !tipo->isNull()) {
        return conceptoEsDeduccion(tipo->asInteger());
    }
    VelaClientDataSet *conceptos = catalogo("cdsConceptos");
    const Field *numero = ds.findField(QStringLiteral("CO_NUMERO"));
    if (conceptos == nullptr || numero == nullptr || !conceptos->isActive()) {
        return false;
    }
    const int n = numero->asInteger();
    VelaClientDataSet cursor;
    // The search runs on a cloned cursor so that the catalogue's current record does not move.
    // This method is called while cells are painted, and conceptoRestringido reads the catalogue's
    // current record.
    cursor.cloneCursor(*conceptos, true, false);
    return cursor.locate(QStringLiteral("CO_NUMERO"), n) &&
           conceptoEsDeduccion(cursor.field(QStringLiteral("CO_TIPO")).asInteger());
}

namespace {

// A concept's limit in ten-thousandths, the scale of the amount it is compared with.
Currency capLimite(const ClientDataSet &conceptos, const char *campo)
{
    const Field &f = conceptos.field(QString::fromLatin1(campo));
    // A limit stored as a floating value is converted before comparing; otherwise an amount equal
    // to its limit could fall on the wrong side through binary rounding.
    return f.dataType() == FieldType::Currency ? f.asCurrency() : Currency::fromDouble(f.asFloat());
}

} // namespace

// Tells whether an amount is outside its concept's limits, without asking or reporting. A limit
// counts only when its flag is "S", and the limit itself is allowed: with a maximum of 500.00,
// 500.00 is inside and 500.01 is outside. The search leaves the catalogue on the concept.
bool DmNomina::pasaLimiteMonto(int concepto, Currency monto)
{
    VelaClientDataSet *conceptos = catalogo("cdsConceptos");
    if (conceptos == nullptr || !conceptos->isActive() ||
        !conceptos->locate(QStringLiteral("CO_NUMERO"), concepto)) {
        return false;
    }
    return (conceptos->field(QStringLiteral("CO_VER_INF")).asString() == QLatin1String("S") &&
            monto < capLimite(*conceptos, "CO_LIM_INF")) ||
           (conceptos->field(QStringLiteral("CO_VER_SUP")).asString() == QLatin1String("S") &&
            monto > capLimite(*conceptos, "CO_LIM_SUP"));
}

// Returns true when the amount must not be saved. preguntado tells the caller why: true means the
// user was entitled to be asked and said no, so nothing more needs to be shown; false means
// mensaje holds the refusal to show.
bool DmNomina::hayConflictoLimites(int concepto, Currency monto, QString &mensaje, bool &preguntado)
{
    // Set before any early return, so the caller can read it whatever the outcome.
    preguntado = tieneDerecho(kDerechoExcederLimites, kBitConsulta);
    VelaClientDataSet *conceptos = catalogo("cdsConceptos");
    if (conceptos == nullptr || !conceptos->isActive() ||
        !conceptos->locate(QStringLiteral("CO_NUMERO"), concepto)) {
        return false;
    }
    // Common end for both limits. A user with the right gets a question, and answering yes turns
    // the conflict into false; a user without it gets no choice, and the text goes to mensaje.
    const auto conflicto = [&](const char *limite, const char *pregunta, const char *aviso) {
        const Currency valor = capLimite(*conceptos, limite);
        const QString texto = formatFloat(QStringLiteral("$#,###.00"), valor.toDouble());
        if (preguntado) {
            return !dsDialogoAdvertenciaSiNo(QStringLiteral("Límites de Monto"),
                                             QString::fromUtf8(pregunta).arg(concepto).arg(texto));
        }
        mensaje = QString::fromUtf8(aviso).arg(concepto).arg(texto);
        return true;
    };
    // The lower limit is examined first and its answer is final: once the user accepts going below
    // it, the upper limit is not examined.
    if (conceptos->field(QStringLiteral("CO_VER_INF")).asString() == QLatin1String("S") &&
        monto < capLimite(*conceptos, "CO_LIM_INF")) {
        return conflicto(
            "CO_LIM_INF",
            "El monto mínino permitido para el concepto #%1 es: %2 \r\n¿ Desea Registrar la Excepción ?",
            "El monto mínimo permitido para el concepto #%1 es: %2");
    }
    if (conceptos->field(QStringLiteral("CO_VER_SUP")).asString() == QLatin1String("S") &&
        monto > capLimite(*conceptos, "CO_LIM_SUP")) {
        return conflicto(
            "CO_LIM_SUP",
            "El monto máximo permitido para el concepto #%1 es: %2 \r\n¿ Desea Registrar la Excepción ?",
            "El monto máximo permitido para el concepto #%1 es: %2");
    }
    return false;
}

// Reads the catalogue's current record instead of searching, so the caller must have located the
// concept first; the CO_NUMERO validation does. Returns true, with the text in mensaje, when the
// active group may not enter the concept.
bool DmNomina::conceptoRestringido(QString &mensaje)
{
    VelaClientDataSet *conceptos = catalogo("cdsConceptos");
    const int grupo = m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0;
    // Group 1 is exempt, and so is any concept whose CO_VER_ACC is not "S". When no group can be
    // obtained it counts as 0, which gets no exemption.
    if (conceptos == nullptr || grupo == 1 ||
        conceptos->field(QStringLiteral("CO_VER_ACC")).asString() != QLatin1String("S")) {
        return false;
    }
    const QStringList grupos = conceptos->field(QStringLiteral("CO_GPO_ACC")).asString().split(u',');
    for (const QString &g : grupos) {
        // Each entry is trimmed and compared whole: in "2, 15" group 15 is found, but group 5 is
        // not, as a plain text search would have it.
        if (g.trimmed() == QString::number(grupo)) {
            return false;
        }
    }
    mensaje = QStringLiteral("No tiene permisos para capturar excepciones al concepto #%1 - %2")
                  .arg(conceptos->field(QStringLiteral("CO_NUMERO")).asInteger())
                  .arg(conceptos->field(QStringLiteral("CO_DESCRIP")).asString());
    return true;
}

// Finds the reference to propose for a concept that charges a loan. When the employee has several
// loans of the type, the index on type and reference makes it the lowest reference. On false,
// referencia is left as the caller passed it.
bool DmNomina::getReferenciaPrestamo(int numero, const QString &tipo, QString &referencia)
{
    VelaClientDataSet &prestamos = cdsPrestamosRef();
    const OleVariant datos =
        m_contexto.prestamosEmpleado ? m_contexto.prestamosEmpleado(numero) : OleVariant();
    // Closed before the answer is examined, so that when no data comes back the loans of the
    // employee consulted earlier do not stay loaded.
    prestamos.close();
    if (!datos.isByteArray()) {
        return false;
    }
    prestamos.setData(datos.toByteArray());
    prestamos.setIndexFieldNames(QStringLiteral("PR_TIPO;PR_REFEREN"));
    for (prestamos.first(); !prestamos.eof(); prestamos.next()) {
        if (prestamos.field(QStringLiteral("PR_TIPO")).asString() == tipo) {
            referencia = prestamos.field(QStringLiteral("PR_REFEREN")).asString();
            return true;
        }
    }
    return false;
}

// Checks a reference typed by the user against the employee's loans. It loads them again on each
// call, since the data set may hold another employee's.
bool DmNomina::existePrestamoReferencia(int numero, const QString &tipo, const QString &referencia)
{
    VelaClientDataSet &prestamos = cdsPrestamosRef();
    const OleVariant datos =
        m_contexto.prestamosEmpleado ? m_contexto.prestamosEmpleado(numero) : OleVariant();
    prestamos.close();
    if (!datos.isByteArray()) {
        return false;
    }
    prestamos.setData(datos.toByteArray());
    for (prestamos.first(); !prestamos.eof(); prestamos.next()) {
        // Spaces around the reference are ignored on both sides, so padding in a stored value does
        // not cause a refusal; the type has to match exactly.
        if (prestamos.field(QStringLiteral("PR_TIPO")).asString() == tipo &&
            prestamos.field(QStringLiteral("PR_REFEREN")).asString().trimmed() == referencia.trimmed()) {
            return true;
        }
    }
    return false;
}

namespace {

// The loan type whose charges a concept deducts; empty when it deducts none.
QString capTipoPrestamo(VelaLookupDataSet *tipos, int concepto)
{
    // A table that is missing or not open gives the same answer as a concept with no loan, and the
    // loan checks are then skipped. That is why the amounts connect the table when their fields
    // are created.
    if (tipos == nullptr || !tipos->isActive()) {
        return QString();
    }
    VelaClientDataSet cursor;
    // A cloned cursor walks the table so that the shared lookup keeps its current record. The
    // first type with the concept wins.
    cursor.cloneCursor(*tipos, true, false);
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        if (cursor.field(QStringLiteral("TB_CONCEPT")).asInteger() == concepto) {
            return cursor.field(QStringLiteral("TB_CODIGO")).asString();
        }
    }
    return QString();
}

} // namespace

QString DmNomina::tipoPrestamoDeConcepto(int concepto) const
{
    return capTipoPrestamo(m_contexto.tiposPrestamo ? m_contexto.tiposPrestamo() : nullptr, concepto);
}

// Installs the rules of the amounts and of the header that goes with them. An amount lives in one
// of two columns, MO_PERCEPC or MO_DEDUCCI, and conceptoEsDeduccion decides which; the display,
// change and save handlers all keep to that choice.
void DmNomina::instalaMontos()
{
    VelaClientDataSet &montos = cdsMontos();
    montos.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(servidor().getMontos(empresa(), empleado(), p.year, p.tipo, p.numero).toByteArray());
    };
    montos.alCrearCampos = [this](VelaClientDataSet &d) {
        capTextoStatus(d, "NO_STATUS");
        capLista(d, "NO_LIQUIDA", ListasFijas::lfLiqNomina);
        capLista(d, "NO_APROBA", ListasFijas::lfStatusSimFiniquitos);
        capTextoUsuario(*this, d, "US_CODIGO");
    };
    montos.events().onReconcileError = &DmNomina::cdsReconcileError;

    VelaClientDataSet &ds = cdsMovMontos();
    ds.setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        OleVariant totales;
        const OleVariant datos =
            servidor().getMovMontos(empresa(), empleadoCaptura(), p.year, p.tipo, p.numero, totales);
        d.setData(datos.toByteArray());
        cdsMontos().setData(totales.toByteArray());
        cdsMontos().resetDataChange();
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        if (m_contexto.tiposPrestamo) {
            if (VelaLookupDataSet *tipos = m_contexto.tiposPrestamo()) {
                // Opened here because the validations of concept and reference need the loan types
                // active to recognise a loan concept.
                tipos->conectar();
            }
        }
        VelaClientDataSet *conceptos = catalogo("cdsConceptos");
        if (conceptos != nullptr) {
            conceptos->conectar();
            d.createLookup(*conceptos, QStringLiteral("DESCRIPCION"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
            // With the type looked up into the row, conceptoEsDeduccion usually finds its answer
            // there and need not search the catalogue for each cell painted.
            d.createLookup(*conceptos, QStringLiteral("CO_TIPO"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_TIPO"));
            d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
        }
        // Builds the text handler for one column. The cell shows its amount only when the concept
        // belongs to that side: for a concept of type 2 the deduction column shows "150.00" and
        // the perception column stays blank instead of showing "0.00".
        const auto lado = [this](bool deduccion) {
            return [this, deduccion](const Field &f, bool) {
                return conceptoEsDeduccion(f.dataSet()) == deduccion
                           ? formatFloat(QStringLiteral("#,0.00"), f.asCurrency().toDouble())
                           : QString();
            };
        };
        d.field(QStringLiteral("MO_PERCEPC")).events().onGetText = lado(false);
        d.field(QStringLiteral("MO_DEDUCCI")).events().onGetText = lado(true);
        d.field(QStringLiteral("MO_PERCEPC")).events().onChange = [this](Field &f) {
            // An amount typed on the wrong side goes back to zero. Writing that zero is itself a
            // change, and the test for zero keeps the handler from repeating itself.
            if (!f.asCurrency().isZero() && conceptoEsDeduccion(f.dataSet())) {
                f.setAsCurrency(Currency());
            }
        };
        d.field(QStringLiteral("MO_DEDUCCI")).events().onChange = [this](Field &f) {
            if (!f.asCurrency().isZero() && !conceptoEsDeduccion(f.dataSet())) {
                f.setAsCurrency(Currency());
            }
        };
        // Checks a concept from the cheapest test to the dearest: range 1 to 999, existence,
        // active flag, group permission and finally the loan. The first failure throws and the
        // remaining tests are not made.
        d.field(QStringLiteral("CO_NUMERO")).events().onValidate = [this](Field &f) {
            const int numero = f.asInteger();
            if (numero < 1) {
                throw DataSetError(QStringLiteral("Número de Concepto Debe Ser Mayor a Cero"));
            }
            if (numero > 999) {
                throw DataSetError(QStringLiteral("Número de Concepto Debe Ser Menor a 1000"));
            }
            VelaClientDataSet *cat = catalogo("cdsConceptos");
            // Besides proving that the concept exists, this search places the catalogue on it; the
            // active flag and conceptoRestringido below read from that record.
            if (cat == nullptr || !cat->isActive() || !cat->locate(QStringLiteral("CO_NUMERO"), numero)) {
                throw DataSetError(QStringLiteral("No Existe el Concepto de Nómina #%1").arg(numero));
            }
            // A catalogue without the column, or with anything other than "N" in it, counts the
            // concept as active.
            if (const Field *activo = cat->findField(QStringLiteral("CO_ACTIVO"));
                activo != nullptr && activo->asString() == QLatin1String("N")) {
                throw DataSetError(QStringLiteral("No Está activo el Concepto de Nómina #%1").arg(numero));
            }
            QString mensaje;
            if (conceptoRestringido(mensaje)) {
                throw DataSetError(mensaje);
            }
            const int numEmpleado = f.dataSet().field(QStringLiteral("CB_CODIGO")).asInteger();
            const QString tipo =
                capTipoPrestamo(m_contexto.tiposPrestamo ? m_contexto.tiposPrestamo() : nullptr, numero);
            // The loan is checked only once the row has an employee, since it is that employee's
            // loans that are consulted.
            if (!tipo.isEmpty() && numEmpleado > 0) {
                QString referencia;
                if (!getReferenciaPrestamo(numEmpleado, tipo, referencia)) {
                    throw DataSetError(
                        QStringLiteral("El Empleado no Contiene Ningún Préstamo Asociado al Concepto %1")
                            .arg(numero));
                }
                // Proposes the reference found, replacing whatever the row had, because an earlier
                // one may belong to another concept's loan.
                f.dataSet().field(QStringLiteral("MO_REFEREN")).setAsString(referencia);
            }
        };
        d.field(QStringLiteral("CO_NUMERO")).events().onChange = [this](Field &f) {
            ClientDataSet &r = f.dataSet();
            // Clears the side the new concept does not use. A 500 entered as a perception is
            // therefore lost when the concept is changed to a deduction, and has to be typed
            // again.
            r.field(conceptoEsDeduccion(r) ? QStringLiteral("MO_PERCEPC") : QStringLiteral("MO_DEDUCCI"))
                .setAsCurrency(Currency());
        };
        d.field(QStringLiteral("MO_REFEREN")).events().onValidate = [this](Field &f) {
            const QString referencia = f.asString();
            // Refused for every concept, before asking whether it charges a loan.
            if (referencia.contains(u'\'')) {
                throw DataSetError(QStringLiteral("Referencia No Puede Incluir Comillas"));
            }
            ClientDataSet &r = f.dataSet();
            const int numEmpleado = r.field(QStringLiteral("CB_CODIGO")).asInteger();
            const QString tipo =
                capTipoPrestamo(m_contexto.tiposPrestamo ? m_contexto.tiposPrestamo() : nullptr,
                                r.field(QStringLiteral("CO_NUMERO")).asInteger());
            // For a concept without a loan, or a row still without an employee, the reference is
            // free text.
            if (!tipo.isEmpty() && numEmpleado > 0 &&
                !existePrestamoReferencia(numEmpleado, tipo, referencia)) {
                throw DataSetError(
                    QStringLiteral("El Empleado no Contiene Ningún Préstamo Tipo \"%1\" con la "
                                   "Referencia \"%2\"")
                        .arg(tipo, referencia));
            }
        };
        for (const char *numerico : {"MO_X_ISPT", "MO_IMP_CAL"}) {
            d.maskNumerico(QString::fromLatin1(numerico), QStringLiteral("#,0.00;;#"));
        }
        d.maskNumerico(QStringLiteral("US_CODIGO"), QStringLiteral("#,0;;#"));
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("MO_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("MO_PER_CAL")).setAsString(QStringLiteral("N"));
        // The reference is part of the key that identifies a repeated amount, so it starts as an
        // empty text and not as null.
        d.field(QStringLiteral("MO_REFEREN")).setAsString(QString());
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleadoCaptura());
    };
    ds.events().beforePost = [this](ClientDataSet &d) {
        if (d.field(QStringLiteral("CO_NUMERO")).asInteger() < 1) {
            throw DataSetError(QStringLiteral("El Número de Concepto debe Ser Mayor que Cero"));
        }
        QString mensaje;
        bool preguntado = false;
        // Only one side normally holds a value, so the sum is the amount whichever column it was
        // entered in.
        const Currency monto = d.field(QStringLiteral("MO_PERCEPC")).asCurrency() +
                               d.field(QStringLiteral("MO_DEDUCCI")).asCurrency();
        if (hayConflictoLimites(d.field(QStringLiteral("CO_NUMERO")).asInteger(), monto, mensaje,
                                preguntado)) {
            // The user has just answered no to the question, so the post is stopped without
            // another message; a user who was not asked gets the text.
            if (preguntado) {
                throw SilentAbort();
            }
            throw DataSetError(mensaje);
        }
        // The period key is stamped when the row is posted, not when it is created as the
        // exceptions do, so it is the period in force at that moment.
        const DatosPeriodo p = periodo();
        d.field(QStringLiteral("PE_YEAR")).setAsInteger(p.year);
        d.field(QStringLiteral("PE_TIPO")).setAsInteger(p.tipo);
        d.field(QStringLiteral("PE_NUMERO")).setAsInteger(p.numero);
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        // A cleared reference may come back as null; it is turned into empty text so that the
        // row's key has a value in each part.
        if (d.field(QStringLiteral("MO_REFEREN")).isNull()) {
            d.field(QStringLiteral("MO_REFEREN")).setAsString(QString());
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        // Lowered before the form opens and raised by enviarMontos when something is sent; on
        // return it tells whether the amounts were saved from the form, and only then are the
        // other views notified again.
        refrescaMovMontos = false;
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditMontos"));
        }
        if (refrescaMovMontos) {
            avisa({kEntidadPeriodo, kEntidadNomina, kEntidadMovimien});
        }
    };
    ds.alBorrar = [this](VelaClientDataSet &d) {
        if (!dsDialogoAtencion(QStringLiteral("¿ Desea Borrar Este Monto ?"))) {
            return;
        }
        // Lowered before the deletion so that an earlier save is not mistaken for this one; the
        // send below raises it again.
        refrescaMovMontos = false;
        d.deleteRecord();
        d.enviar();
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { enviarMontos(d); };
}

// The counterpart of resuelveFaltaRepetida for amounts, with one more concern: adding the new
// amount to the stored one may go past the concept's limit even when each of them is within it.
OperacionConflicto DmNomina::resuelveMontoRepetido(ClientDataSet &row)
{
    FilaRepetida fila;
    fila.empleado = row.field(QStringLiteral("CB_CODIGO")).asInteger();
    fila.concepto = row.field(QStringLiteral("CO_NUMERO")).asInteger();
    fila.referencia = row.field(QStringLiteral("MO_REFEREN")).asString();
    fila.anterior = valorAnterior(row, QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"));
    fila.nuevo = row.field(QStringLiteral("MO_PERCEPC")).asCurrency() +
                 row.field(QStringLiteral("MO_DEDUCCI")).asCurrency();
    // The limit is tested on the sum: with a maximum of 500, a stored 300 and a new 250 make 550,
    // outside, although 250 alone is accepted.
    fila.fueraDeLimite = pasaLimiteMonto(fila.concepto, fila.anterior + fila.nuevo);
    const int grupo = m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0;
    // Adding is open to everyone within the limit; beyond it, only to a user with the right to
    // exceed limits or to group 1.
    fila.puedeSumar = !fila.fueraDeLimite || tieneDerecho(kDerechoExcederLimites, kBitConsulta) || grupo == 1;
    OperacionConflicto op = m_contexto.preguntaMontoRepetido ? m_contexto.preguntaMontoRepetido(fila)
                                                             : OperacionConflicto::ocIgnorar;
    // The answer is checked again here, so the rule holds even if the question offers adding when
    // it is not permitted.
    if (op == OperacionConflicto::ocSumar && !fila.puedeSumar) {
        op = OperacionConflicto::ocIgnorar;
    }
    conflictoMontos = true;
    return op;
}

// Sends the amounts through the common save. Unlike the exceptions, it takes the active values of
// the period and adds whether the user may exceed limits, a right known on this side.
void DmNomina::enviarMontos(VelaClientDataSet &ds)
{
    const bool enviado = grabaCaptura(
        ds, m_contexto.cargaActivosPeriodo,
        [this](const VelaParams &p, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            return servidor().grabaMovMontos(empresa(), p.varValues(), delta, errorCount, errorData);
        },
        [this](ClientDataSet &row) { return resuelveMontoRepetido(row); },
        QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"), {kEntidadPeriodo, kEntidadNomina, kEntidadMovimien},
        [this](VelaParams &p) {
            p.addBoolean(QStringLiteral("ExcederLimites"),
                         tieneDerecho(kDerechoExcederLimites, kBitConsulta));
        });
    // Raised only after a real send; alModificar reads it once the form returns.
    if (enviado) {
        refrescaMovMontos = true;
    }
}

// The choice for repeated rows has to be in place before enviar, because the save starts inside
// that call.
void DmNomina::escribeMontos(OperacionConflicto operacion)
{
    operacionConflicto = operacion;
    cdsMovMontos().enviar();
}

// ---- Classification ----

void DmNomina::getDatosNominaClasifi(int numero, int year, int periodoNumero, int tipo)
{
    // The argument order differs on each side: this method receives the period number before the
    // type, while the server call takes the type before the number. Both are integers, so swapping
    // them would still compile.
    cdsDatosClasifi().setData(
        servidor().getEmpleadoClasifi(empresa(), numero, year, tipo, periodoNumero).toByteArray());
}

void DmNomina::getDatosNominaClasifiAfectacion(int numero, int year, int periodoNumero, int tipo)
{
    // The same query into a data set of its own, so that loading one employee's classification
    // here does not replace what cdsDatosClasifi holds.
    cdsDatosClasifiAfectacion().setData(
        servidor().getEmpleadoClasifi(empresa(), numero, year, tipo, periodoNumero).toByteArray());
}

// Puts a new note on top of the earlier ones: the note, a line with user and date, a ruler of 44
// dashes, and then the previous text. Each line of the result, the last included, ends in a line
// break.
QString DmNomina::notasConNota(const QString &nota, int usuario, const QString &notasPrevias) const
{
    QStringList lineas;
    lineas.append(nota);
    lineas.append(QStringLiteral("Por %1 = %2, %3")
                      .arg(usuario)
                      .arg(m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario) : QString())
                      .arg(dateToStr(m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime())));
    lineas.append(QString(44, u'-'));
    if (!notasPrevias.isEmpty()) {
        QString previas = notasPrevias;
        // The final line break is removed before splitting: "A\r\nB\r\n" would otherwise give A, B
        // and an empty line, and the notes would gain a blank line with every addition.
        if (previas.endsWith(QStringLiteral("\r\n"))) {
            previas.chop(2);
        }
        lineas.append(previas.split(QStringLiteral("\r\n")));
    }
    QString texto;
    for (const QString &linea : lineas) {
        texto += linea + QStringLiteral("\r\n");
    }
    return texto;
}

// Installs the rules of the employee's classification within the period. A new record starts as a
// copy of the employee's current data and is then completed with the shift's hours and the initial
// states.
void DmNomina::instalaClasifi()
{
    VelaClientDataSet &ds = cdsDatosClasifi();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(
            servidor().getEmpleadoClasifi(empresa(), empleado(), p.year, p.tipo, p.numero).toByteArray());
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        if (VelaClientDataSet *turnos = catalogo("cdsTurnos");
            turnos != nullptr && turnos->isActive() && turnos->findField(QStringLiteral("TU_DESCRIP"))) {
            d.createLookup(*turnos, QStringLiteral("TURNO"), QStringLiteral("CB_TURNO"),
                           QStringLiteral("TU_CODIGO"), QStringLiteral("TU_DESCRIP"));
        }
        capLista(d, "NO_PAGO", ListasFijas::lfMetodoPagoSAT);
        capTextoStatus(d, "NO_STATUS");
        capLista(d, "NO_LIQUIDA", ListasFijas::lfLiqNomina);
        capLista(d, "NO_TIMBRO", ListasFijas::lfStatusTimbrado);
        capTextoUsuario(*this, d, "US_CODIGO");
        capTextoUsuario(*this, d, "NO_USR_PAG");
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.field(QStringLiteral("PE_YEAR")).setAsInteger(p.year);
        d.field(QStringLiteral("PE_TIPO")).setAsInteger(p.tipo);
        d.field(QStringLiteral("PE_NUMERO")).setAsInteger(p.numero);
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado());
        if (VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
            emp != nullptr && emp->isActive()) {
            for (const char *campo : {"CB_ZONA_GE", "CB_PUESTO", "CB_CLASIFI", "CB_TURNO", "CB_PATRON",
                                      "CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5",
                                      "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9", "CB_TABLASS"}) {
                const QString nombre = QString::fromLatin1(campo);
                // A column that the employee's data set lacks is left untouched in the new record.
                if (const Field *origen = emp->findField(nombre)) {
                    d.field(nombre).setAsString(origen->asString());
                }
            }
            if (const Field *salario = emp->findField(QStringLiteral("CB_SALARIO"))) {
                // The salary is copied as currency, apart from the codes above, so that it does
                // not pass through text and lose or alter decimals.
                d.field(QStringLiteral("CB_SALARIO")).setAsCurrency(salario->asCurrency());
            }
        }
        // Asked after the copy above, since the shift just taken from the employee is one of the
        // arguments.
        const OleVariant jornada = servidor().getDatosJornada(
            empresa(), d.field(QStringLiteral("CB_TURNO")).asString(), p.inicio, p.fin);
        // At least two elements are needed, the hours and then the days. The array's lower bound
        // is respected, so it need not start at 0; with any shorter answer both fields stay as
        // they were.
        if (jornada.isArray() && jornada.highBound() - jornada.lowBound() >= 1) {
            d.field(QStringLiteral("NO_JORNADA")).setAsFloat(jornada.at(jornada.lowBound()).toDouble());
            d.field(QStringLiteral("NO_D_TURNO")).setAsFloat(jornada.at(jornada.lowBound() + 1).toDouble());
        }
        d.field(QStringLiteral("NO_APROBA")).setAsInteger(0);
        d.field(QStringLiteral("NO_GLOBAL")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("NO_STATUS")).setAsInteger(0);
        d.field(QStringLiteral("NO_FUERA")).setAsString(QStringLiteral("N"));
        // A period that does not say whether it must be stamped counts as "N".
        d.field(QStringLiteral("NO_TIM_CHK"))
            .setAsString(p.debeTimbrar.isEmpty() ? QStringLiteral("N") : p.debeTimbrar);
        d.field(QStringLiteral("NO_TIMBRO")).setAsInteger(int(p.statusTimbrado));
        d.field(QStringLiteral("US_FEC_MOD"))
            .setAsDateTime(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    };
    ds.events().afterEdit = [this](ClientDataSet &d) {
        const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
    };
    ds.events().beforePost = [](ClientDataSet &d) {
        d.field(QStringLiteral("US_FEC_MOD"))
            .setAsDateTime(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    };
    // A deletion goes to the server at once. The enviando test keeps a deletion that happens
    // during a send from starting another one inside it. The cast holds because the handler is
    // installed on a VelaClientDataSet.
    ds.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditClasifi"));
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const OleVariant resultado = servidor().grabaEmpleadoClasifi(empresa(), d.deltaNull(), errores);
        // Views are notified and the data read again only when the server's answer reconciles;
        // otherwise the rows stay as typed for the user to correct.
        if (d.reconciliar(resultado)) {
            avisa({kEntidadPeriodo, kEntidadNomina});
            d.refrescar();
        }
    };
    ds.events().onReconcileError = &DmNomina::cdsReconcileError;
}

// ---- Pre-payroll ----

void DmNomina::editarGridMovMontos()
{
    // Forgets conflicts of an earlier session, since the flag is only raised while repeated rows
    // are being resolved.
    conflictoMontos = false;
    VelaClientDataSet &montos = cdsMovMontos();
    const QString indice = montos.indexFieldNames();
    // The grid starts on the active employee. If it ends on another, the code after the form makes
    // that one active.
    empleadoGrid = empleado();
    editandoGrid = true;
    {
        // Restores the index and the flag on any way out of the block, an exception from the form
        // included; without it the list would stay unsorted and the program would go on as if the
        // grid were open.
        const auto fin = qScopeGuard([this, &montos, &indice] {
            montos.setIndexFieldNames(indice);
            editandoGrid = false;
        });
        // While the grid is open there is no index on the concept, so a row does not jump to
        // another position when its concept is typed.
        montos.setIndexFieldNames(QString());
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("GridMontos"));
        }
    }
    // The conditions run in order: 0 means no employee, an unchanged one needs nothing, and the
    // active employee is switched only if setEmpleadoNumero accepts the number.
    if (empleadoGrid != 0 && empleadoGrid != empleado() && m_contexto.setEmpleadoNumero &&
        m_contexto.setEmpleadoNumero(empleadoGrid) && m_contexto.cambiaEmpleadoActivos) {
        m_contexto.cambiaEmpleadoActivos();
    }
}

namespace {

// Hours compared in ten-thousandths, as the day cards keep them.
qint64 capDiezMilesimos(double horas)
{
    // Sums of decimal hours are not exact in binary: 0.1 + 0.2 is not equal to 0.3 as a double,
    // but both give 3000 here.
    return qRound64(horas * 10000.0);
}

// The working hours of the day card's schedule (0 for a code the catalogue has not).
double capJornada(const DmNomina &dm, const ClientDataSet &tarjeta)
{
    const ContextoNomina &c = dm.contexto();
    return c.jornadaHorario
               ? c.jornadaHorario(tarjeta.field(QStringLiteral("HO_CODIGO")).asString().trimmed()).toDouble()
               : 0.0;
}

} // namespace

// Installs the pre-payroll: a header in cdsDatosAsist and its day cards in cdsMovDatosAsist. The
// header's handlers do the reading and saving for both; the cards bring only their own field and
// row rules.
void DmNomina::instalaPrenomina()
{
    VelaClientDataSet &datos = cdsDatosAsist();
    datos.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        VelaParams parametros;
        if (m_contexto.cargaActivosPeriodo) {
            m_contexto.cargaActivosPeriodo(parametros);
        }
        parametros.addInteger(QStringLiteral("Empleado"), empleadoCaptura());
        parametros.addDate(QStringLiteral("FechaIni"), p.inicioAsis);
        parametros.addDate(QStringLiteral("FechaFin"), p.finAsis);
        OleVariant tarjetas;
        const OleVariant encabezado =
            servidor().getNomDatosAsist(empresa(), parametros.varValues(), tarjetas);
        d.setData(encabezado.toByteArray());
        // The cards come out of the same call as the header, so reading the header again renews
        // both together.
        cdsMovDatosAsist().setData(tarjetas.toByteArray());
    };
    datos.alCrearCampos = [this](VelaClientDataSet &d) {
        capCamposEncabezado(*this, d, catalogo("cdsTurnos"));
    };
    datos.events().onReconcileError = &DmNomina::cdsReconcileError;
    datos.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            editandoGrid = true;
            // The guard ends with this block, so editandoGrid is already false when the active
            // employee is changed below.
            const auto fin = qScopeGuard([this] { editandoGrid = false; });
            m_contexto.abreForma(QStringLiteral("GridPrenomina"));
        }
        if (empleadoGrid != 0 && empleadoGrid != empleado() && m_contexto.setEmpleadoNumero &&
            m_contexto.setEmpleadoNumero(empleadoGrid) && m_contexto.cambiaEmpleadoActivos) {
            m_contexto.cambiaEmpleadoActivos();
        }
    };
    // Called on the header, but what travels to the server is the cards' changes. If no card
    // changed, it returns without a call even when the header was in edit.
    datos.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        VelaClientDataSet &tarjetas = cdsMovDatosAsist();
        tarjetas.postData();
        if (tarjetas.changeCount() == 0) {
            return;
        }
        VelaParams parametros;
        if (m_contexto.cargaActivosPeriodo) {
            m_contexto.cargaActivosPeriodo(parametros);
        }
        int errores = 0;
        const OleVariant resultado =
            servidor().grabaPrenomina(empresa(), parametros.varValues(), tarjetas.deltaNull(), errores);
        // With rows refused, neither the notice nor the refresh takes place, so the edits are kept
        // on the cards.
        if (tarjetas.reconciliar(resultado)) {
            avisa({kEntidadPeriodo, kEntidadNomina, kEntidadAsistencia});
            d.refrescar();
        }
    };

    VelaClientDataSet &tarjetas = cdsMovDatosAsist();
    tarjetas.setIndexFieldNames(QStringLiteral("AU_POSICIO"));
    tarjetas.alCrearCampos = [this](VelaClientDataSet &d) {
        d.field(QStringLiteral("AU_FECHA")).events().onGetText = [](const Field &f, bool) {
            // With no rows there is no date to format, and the cell stays blank.
            if (f.dataSet().isEmpty()) {
                return QString();
            }
            const DateTime fecha = f.asDateTime();
            // dayOfWeek counts from 1 and the list of days from 0, hence the subtraction.
            return dateToStr(fecha) + QStringLiteral(" -  ") +
                   obtieneElemento(ListasFijas::lfDiasSemana, fecha.dayOfWeek() - 1);
        };
        capLista(d, "AU_STATUS", ListasFijas::lfStatusAusencia);
        capLista(d, "AU_TIPODIA", ListasFijas::lfTipoDiaAusencia);
        capHoras(d, {"AU_HORAS", "AU_EXTRAS", "AU_DOBLES", "AU_TRIPLES", "AU_TARDES", "AU_PER_CG",
                     "AU_PER_SG", "AU_DES_TRA", "AU_HORASCK", "AU_NUM_EXT"});
        for (const char *checada : {"CHECADA1", "CHECADA2", "CHECADA3", "CHECADA4"}) {
            if (d.findField(QString::fromLatin1(checada)) != nullptr) {
                d.maskTime(QString::fromLatin1(checada));
            }
        }
        // The extra hours are derived: 2 double and 1 triple give 3. Any change to either part
        // recalculates the total, replacing what AU_EXTRAS held.
        const auto extras = [](Field &f) {
            ClientDataSet &r = f.dataSet();
            r.field(QStringLiteral("AU_EXTRAS"))
                .setAsFloat(r.field(QStringLiteral("AU_DOBLES")).asFloat() +
                            r.field(QStringLiteral("AU_TRIPLES")).asFloat());
        };
        d.field(QStringLiteral("AU_DOBLES")).events().onChange = extras;
        d.field(QStringLiteral("AU_TRIPLES")).events().onChange = extras;
        // Marks the card as having its schedule set by hand once the code is changed.
        d.field(QStringLiteral("HO_CODIGO")).events().onChange = [](Field &f) {
            f.dataSet().field(QStringLiteral("AU_HOR_MAN")).setAsString(QStringLiteral("S"));
        };
        // Fewer hours than the schedule's on a working day: late hours, or an absence without any.
        d.field(QStringLiteral("AU_HORAS")).events().onChange = [this](Field &f) {
            ClientDataSet &r = f.dataSet();
            const double horas = f.asFloat();
            const double jornada = capJornada(*this, r);
            double tardes = 0;
            QString tipo;
            // With a schedule of 8 hours, 6.5 give 1.5 late hours and "RE"; 0 give no late hours
            // and "FI"; 8 or more give neither. The comparison is in ten-thousandths so that a
            // rounding trace does not count as lateness.
            if (r.field(QStringLiteral("AU_STATUS")).asInteger() == 0 &&
                capDiezMilesimos(horas) < capDiezMilesimos(jornada)) {
                if (horas <= 0) {
                    tipo = QStringLiteral("FI");
                } else {
                    tardes = jornada - horas;
                    tipo = QStringLiteral("RE");
                }
            }
            // Both fields are written in every case, so correcting the hours back to the full
            // schedule also removes the late hours and the incidence set before.
            r.field(QStringLiteral("AU_TARDES")).setAsFloat(tardes);
            r.field(QStringLiteral("AU_TIPO")).setAsString(tipo);
        };
        d.field(QStringLiteral("AU_DES_TRA")).events().onChange = [](Field &f) {
            ClientDataSet &r = f.dataSet();
            if (r.field(QStringLiteral("AU_STATUS")).asInteger() != 0 &&
                r.field(QStringLiteral("AU_TIPO")).asString().trimmed() == QLatin1String("FSS")) {
                r.field(QStringLiteral("AU_TIPO")).setAsString(QString());
            }
        };
    };
    // The cards are those the server returns for the period's days; the grid cannot add any, and
    // the attempt ends without a message.
    tarjetas.events().beforeInsert = [](ClientDataSet &) { throw SilentAbort(); };
    tarjetas.events().afterEdit = [this](ClientDataSet &) {
        // Editing a card puts its header in edit as well. The tests avoid calling edit on a header
        // that is closed, empty or already being edited.
        if (!cdsDatosAsist().isEditing() && cdsDatosAsist().isActive() && !cdsDatosAsist().isEmpty()) {
            cdsDatosAsist().edit();
        }
    };
    tarjetas.events().beforePost = [this](ClientDataSet &d) {
        // A locked time card: the session said why; the edit goes.
        if (m_contexto.puedeCambiarTarjeta &&
            !m_contexto.puedeCambiarTarjeta(d.field(QStringLiteral("AU_FECHA")).asDateTime(),
                                            d.field(QStringLiteral("CB_CODIGO")).asInteger())) {
            // Cancelled before throwing, so the card returns to its saved values instead of
            // staying in edit with changes that can never be posted.
            d.cancel();
            throw SilentAbort();
        }
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        // The incidence and the hours not worked concern only days with status 0; other days are
        // saved with what they have.
        if (d.field(QStringLiteral("AU_STATUS")).asInteger() != 0) {
            return;
        }
        // A working day without any hours takes the company's incidence for it, and loses it
        // once it has hours.
        const double horas = d.field(QStringLiteral("AU_HORAS")).asFloat();
        // Extra hours and AU_PER_SG count too, so a day with no ordinary hours but some of these
        // is not taken as empty.
        const qint64 total = capDiezMilesimos(horas + d.field(QStringLiteral("AU_EXTRAS")).asFloat() +
                                              d.field(QStringLiteral("AU_PER_SG")).asFloat());
        const QString sinHoras =
            (m_contexto.globalTexto ? m_contexto.globalTexto(kGlobalIncidenciaSinHoras) : QString())
                .trimmed();
        // Without that incidence in the settings the day's own stays as it is (a null one null).
        Field &tipo = d.field(QStringLiteral("AU_TIPO"));
        if (!sinHoras.isEmpty()) {
            // An incidence already on the card is respected; only a blank one is filled. In the
            // other direction, it is removed only when it equals the configured one, so any other
            // incidence survives once hours are entered.
            if (total == 0 && tipo.asString().trimmed().isEmpty()) {
                tipo.setAsString(sinHoras);
            } else if (total > 0 && tipo.asString().trimmed() == sinHoras) {
                tipo.clear();
            }
        }
        double noTrabajadas = 0;
        if (d.field(QStringLiteral("AU_TIPODIA")).asInteger() == 0 && total > 0) {
            // With a schedule of 8, a day with 5 hours leaves 3 not worked, and one with 10 leaves
            // 0 rather than -2. Only ordinary hours are subtracted, so extras do not make up for
            // missing ones.
            noTrabajadas = std::max(0.0, capJornada(*this, d) - horas);
        }
        // Written even when zero, so a value from an earlier save does not remain after the hours
        // are completed.
        d.field(QStringLiteral("AU_HORASNT")).setAsFloat(noTrabajadas);
    };
    tarjetas.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind,
                                            const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
}

// ---- Small data sets ----

void DmNomina::instalaPequenos()
{
    cdsDeclaracionesAnuales().alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidor().getDeclaracion(empresa()).toByteArray());
    };
    VelaClientDataSet &detalle = cdsDetalleImportacion();
    detalle.alAdquirirDatos = [this](VelaClientDataSet &d) {
        QString texto;
        // The call returns the rows and, through texto, a description that belongs to the same
        // import; it is stored after the rows have been loaded, so both change together.
        const OleVariant datos = servidor().getDetalleImportacion(empresa(), texto);
        d.setData(datos.toByteArray());
        detalleImportacion = texto;
    };
    detalle.events().onReconcileError = &DmNomina::cdsReconcileError;
}

bool DmNomina::validaPeriodoNomina(int anio, int tipoNomina, int inicial, int final_) const
{
    return servidor().validaPeriodoActivo(empresa(), anio, tipoNomina, inicial, final_);
}

} // namespace cardo
