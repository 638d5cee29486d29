/*
 * Keeps the payroll data sets, the checks that must pass before exceptions, deletions or
 * calculations, and the save that resolves repeated rows. The constructor creates the data sets by
 * name and then installs their behaviour; change notices later mark them stale through a table of
 * rules. Checks read the active period and the employee through the hooks in m_contexto, and hooks
 * that are not set give neutral defaults. A save sends the delta, indexes the rows the server
 * returned by key text in m_errores, and lets the reconcile handler ask what to do with each
 * repeated row before sending again. Keys of refused rows and of returned rows must be built
 * alike, or the earlier value of a row is not found.
 */
#include "nomina/dm_nomina.h"

#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/field_name_key.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "nomina/nomina_numeros.h"
#include "server_api/core/reconcile_resend.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace cardo {

namespace {

using namespace NominaNumeros;

// The constructor creates one data set for each name here. Names used in kAvisosNomina must also
// appear in this list, because notifyDataChange uses the result of dataSet() without testing it
// for null.
const char *const kNomDataSets[] = {
    "cdsDatosNomina",
    "cdsTotales",
    "cdsMovDiasHoras",
    "cdsExcepciones",
    "cdsDatosAsist",
    "cdsMovDatosAsist",
    "cdsMontos",
    "cdsMovMontos",
    "cdsExcepMontos",
    "cdsExcepGlobales",
    "cdsDatosClasifi",
    "cdsDatosClasifiAfectacion",
    "cdsLiquidacion",
    "cdsSimulaLiquidacion",
    "cdsAhorros",
    "cdsPrestamos",
    "cdsSimulaMontos",
    "cdsSimulaTotales",
    "cdsSimulaGlobales",
    "cdsSimGlobalTotales",
    "cdsSimGlobalesMovimien",
    "cdsGridAprobados",
    "cdsPagoRecibos",
    "cdsPolizas",
    "cdsFonTot",
    "cdsFonTotRs",
    "cdsFonTotDetalle",
    "cdsFonTotDiferencias",
    "cdsFonEmp",
    "cdsFoncre",
    "cdsDeclaracionesAnuales",
    "cdsDetalleImportacion",
    "cdsPrestamosRef",
    "cdsErrores",
};

// Which data sets a change notice marks stale: any of the entities listed, or one of the kinds of
// active value; the rules add up.
struct AvisoNomina
{
    std::vector<int> entidades;
    // May be empty: the rule then answers to its entities alone, since a search in an empty list
    // matches no state.
    std::vector<TipoEstado> estados;
    std::vector<const char *> dataSets;
};

// The position of the first rule matters: notifyDataChange recognises it by its address to decide
// on cdsTotales. Put new rules after it. A data set may stand in several rules, as being marked
// stale twice does no harm.
const AvisoNomina kAvisosNomina[] = {
    {{kEntidadPeriodo, kEntidadNomina},
     {TipoEstado::stEmpleado, TipoEstado::stPeriodo},
     {"cdsDatosAsist", "cdsExcepciones", "cdsExcepMontos", "cdsExcepGlobales", "cdsMovMontos",
      "cdsSimulaMontos", "cdsDatosClasifi", "cdsSimulaGlobales", "cdsSimulaTotales", "cdsSimulaLiquidacion",
      "cdsSimGlobalTotales", "cdsMovDiasHoras", "cdsPagoRecibos"}},
    {{kEntidadFaltas}, {}, {"cdsExcepciones", "cdsMovDiasHoras", "cdsDatosAsist"}},
    {{kEntidadMovimien}, {}, {"cdsExcepMontos", "cdsMovMontos"}},
    {{kEntidadExcepGlobales}, {}, {"cdsExcepGlobales"}},
    {{kEntidadAsistencia}, {}, {"cdsDatosAsist"}},
    {{kEntidadPolizas}, {TipoEstado::stPeriodo}, {"cdsPolizas"}},
    {{kEntidadFonacot},
     {TipoEstado::stIMSS, TipoEstado::stRazonSocial},
     {"cdsFonTot", "cdsFonEmp", "cdsFoncre", "cdsFonTotDetalle", "cdsFonTotDiferencias", "cdsFonTotRs"}},
    {{kEntidadFonacotEmpleado}, {TipoEstado::stEmpleado}, {"cdsFonEmp", "cdsFoncre"}},
    {{kEntidadDeclaracionAnual, kEntidadDeclaracion}, {}, {"cdsDeclaracionesAnuales"}},
};

DateTime nomMasDias(DateTime fecha, int dias)
{
    // Works on the day count, so a negative number goes back and month ends need no care.
    return DateTime(fecha.days() + dias);
}

QString nomCampoTexto(const ClientDataSet &ds, const char *campo)
{
    // A column the data set does not have reads as an empty text instead of failing, so callers
    // cannot tell a missing column from a blank one.
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asString() : QString();
}

int nomCampoEntero(const ClientDataSet &ds, const char *campo)
{
    // A missing column reads as 0, which the checks below then compare like a real value.
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asInteger() : 0;
}

// A row's key text, written in place and made a string once: a save keys every refused row and
// every stored one it meets. Each field's part: a date as its day number, anything else as its
// trimmed text; nothing for a field the row has not. The repeated rows and the stored ones they
// meet are keyed alike.
class NomLlave final
{
public:
    void limpia()
    {
        m_largo = 0;
        // A null string, not merely an empty one, marks that the key still lives in the buffer;
        // every method below tests isNull() for this.
        m_desborde = QString();
    }
    void separa() { agrega(QStringView(u"|")); }
    void agregaCampo(const Field *f)
    {
        // The part is left out but the caller still writes its separator, so the parts that follow
        // keep their place.
        if (f == nullptr) {
            return;
        }
        // One read of the cell serves the test for null and the value.
        agregaCelda(f->cell(), f->dataType());
    }
    // The part of a cell of a field of this type, as agregaCampo writes the field's.
    void agregaCelda(const CellView &celda, FieldType tipo)
    {
        // Dates are tested before null, so a date cell writes a number in every case. The time of
        // day is dropped by floor: day 45000.75 gives 45000, and rows that differ only in the hour
        // share a key.
        if (isDateTimeType(tipo)) {
            agregaNumero(qint64(std::floor(celda.asDateTime().days())));
        } else if (isIntegerType(tipo) && !celda.isNull()) {
            agregaNumero(celda.asLargeInt());
        } else if (!celda.isNull()) {
            // A text of plain ASCII is its own UTF-16: it is widened in place, without a string.
            if (isTextType(tipo) && agregaAscii(celda.rawBytes())) {
                return;
            }
            // Reached by non-ASCII text and by types that are neither date, integer nor text; the
            // trimming here must match what agregaAscii does, or the same value would give two
            // keys.
            const QString texto = celda.asString();
            agrega(QStringView(texto).trimmed());
        }
    }
    QString texto() const
    {
        // Makes an owned copy, unlike vista(), which points into this object.
        return m_desborde.isNull() ? QString(reinterpret_cast<const QChar *>(m_texto), m_largo) : m_desborde;
    }
    // The key as it stands, valid until the next change.
    QStringView vista() const
    {
        return m_desborde.isNull() ? QStringView(m_texto, m_largo) : QStringView(m_desborde);
    }

private:
    // Counted in UTF-16 units, separators included. It only decides when the key moves to a
    // string; it is not a limit on key length.
    static constexpr qsizetype kCapacidad = 96;

    void agregaNumero(qint64 valor)
    {
        // Negating after the conversion to unsigned also holds for the lowest 64-bit value, whose
        // positive counterpart does not fit in a signed number.
        const quint64 magnitud = valor < 0 ? 0 - quint64(valor) : quint64(valor);
        // Counts the sign and the first digit, then one more for each further digit. For -305 it
        // starts at 2, grows at 305 and at 30, and ends at 4.
        qsizetype largo = valor < 0 ? 2 : 1;
        for (quint64 resto = magnitud; resto >= 10; resto /= 10) {
            ++largo;
        }
        // Room enough: a 64-bit value takes at most 19 digits and a sign.
        char16_t digitos[24];
        // Written in place, from the last digit back, when the key has room for them.
        const bool enSitio = m_desborde.isNull() && m_largo + largo <= kCapacidad;
        char16_t *const destino = enSitio ? m_texto + m_largo : digitos;
        char16_t *p = destino + largo;
        quint64 resto = magnitud;
        // The body runs before the test so that 0 writes one digit instead of nothing.
        do {
            *--p = char16_t(u'0' + resto % 10);
            resto /= 10;
        } while (resto != 0);
        if (valor < 0) {
            *--p = u'-';
        }
        if (enSitio) {
            m_largo += largo;
            return;
        }
        // Takes the number from the local array, because the key is already in the string or is
        // about to move there.
        agrega(QStringView(digitos, largo));
    }
    // Appends the bytes trimmed as QStringView::trimmed trims; false, appending nothing, when
    // they are not all ASCII.
    bool agregaAscii(std::string_view bytes)
    {
        std::size_t inicio = 0;
        std::size_t fin = bytes.size();
        // The whole text is checked before anything is written; otherwise a refusal halfway would
        // leave part of it in the key, and the caller would then add it again.
        for (const char c : bytes) {
            if ((static_cast<unsigned char>(c) & 0x80u) != 0) {
                return false;
            }
        }
        const auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (inicio < fin && blanco(bytes[inicio])) {
            ++inicio;
        }
        while (fin > inicio && blanco(bytes[fin - 1])) {
            --fin;
        }
        const qsizetype largo = qsizetype(fin - inicio);
        if (largo == 0) {
            // A blank text counts as handled and adds nothing, so it gives the same part as a null
            // cell.
            return true;
        }
        if (m_desborde.isNull() && m_largo + largo <= kCapacidad) {
            for (std::size_t i = inicio; i < fin; ++i) {
                m_texto[m_largo++] = char16_t(bytes[i]);
            }
            return true;
        }
        // Does not fit in the buffer, so agrega moves the key to the string. Reading as Latin-1 is
        // exact, since the bytes were proved ASCII above.
        agrega(QString::fromLatin1(bytes.data() + inicio, largo));
        return true;
    }
    void agrega(QStringView parte)
    {
        if (parte.isEmpty()) {
            return;
        }
        // A key longer than the buffer goes on in a string.
        if (m_desborde.isNull() && m_largo + parte.size() > kCapacidad) {
            // With 90 units held and 10 to add, the 90 are copied here and the 10 are appended
            // below. The string is not null even when m_largo is 0, so the change of mode also
            // holds when the first part alone is too long.
            m_desborde = QString(reinterpret_cast<const QChar *>(m_texto), m_largo);
        }
        // Once the string is in use the buffer is no longer written, even for parts that would
        // fit; mixing both would lose the order of the parts.
        if (!m_desborde.isNull()) {
            m_desborde += parte;
            return;
        }
        std::copy(parte.utf16(), parte.utf16() + parte.size(), m_texto + m_largo);
        m_largo += parte.size();
    }

    char16_t m_texto[kCapacidad] = {};
    qsizetype m_largo = 0;
    QString m_desborde;
};

} // namespace

// The data sets are created before the installers run and before the filter is set on one of them.
// A data set added to the class must be in kNomDataSets to exist by then.
DmNomina::DmNomina(ContextoNomina contexto)
    : m_contexto(std::move(contexto))
{
    for (const char *nombre : kNomDataSets) {
        crea(QString::fromLatin1(nombre));
    }
    cdsPrestamosRef().setFilter(QStringLiteral("PR_STATUS = 0"));
    cdsPrestamosRef().setFiltered(true);
    instalaDatosNomina();
    instalaDiasHoras();
    instalaMontos();
    instalaClasifi();
    instalaPrenomina();
    instalaPequenos();
    instalaPeriodo();
    instalaLiquidacion();
    instalaSimulaciones();
    instalaFonacot();
}

DmNomina::~DmNomina() = default;

VelaClientDataSet &DmNomina::crea(const QString &nombre)
{
    auto ds = std::make_unique<VelaClientDataSet>();
    ds->setName(nombre);
    ds->setOwnerName(QStringLiteral("dmNomina"));
    // Taken before the pointer is moved into the map, since ds is null afterwards. The map owns
    // the data set and the reference lives as long as the entry. The name must not be in the map
    // yet, as emplace keeps the entry already there.
    VelaClientDataSet &ref = *ds;
    m_dataSets.emplace(nombre, std::move(ds));
    return ref;
}

VelaClientDataSet *DmNomina::dataSet(const QString &nombre) const
{
    // An unknown name gives null; nothing is created on demand.
    const auto it = m_dataSets.find(nombre);
    return it == m_dataSets.end() ? nullptr : it->second.get();
}

APIClienteNomina &DmNomina::servidor() const
{
    return APIClienteNomina::getSingleton();
}

VelaClientDataSet *DmNomina::catalogo(const char *nombre) const
{
    // Null when the hook is not set, so callers test the result before they read from it.
    return m_contexto.dataSetCatalogos ? m_contexto.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr;
}

void DmNomina::avisa(const std::vector<int> &entidades) const
{
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio(entidades);
    }
}

// ---- Texts ----

QString DmNomina::textoUsuario(int usuario) const
{
    // User 0 gives no text at all. User 12 gives "12=" followed by the name, or just "12=" when
    // there is no hook for names.
    if (usuario == 0) {
        return QString();
    }
    return QStringLiteral("%1=%2").arg(usuario).arg(
        m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario) : QString());
}

QString DmNomina::textoStatusPeriodo(int valor)
{
    // Only the low byte counts: 256 reads as 0, while -1 becomes 255, lies past the last status
    // and gives an empty text.
    const int v = valor & 0xFF;
    return v <= int(StatusPeriodo::spAfectadaTotal) ? obtieneElemento(ListasFijas::lfStatusPeriodo, v)
                                                    : QString();
}

QString DmNomina::textoStatusTimbrado(int valor)
{
    // The same low-byte reading as for the period status; values above 10 give an empty text
    // rather than a lookup outside the list.
    const int v = valor & 0xFF;
    return v <= 10 ? obtieneElemento(ListasFijas::lfStatusTimbrado, v) : QString();
}

ReconcileAction DmNomina::cdsReconcileError(ClientDataSet &row, UpdateKind kind, const ReconcileError &error)
{
    return reconciliaErrorGeneral(row, kind, error);
}

// ---- Checks ----

bool DmNomina::validaAfectada(QString &mensaje, bool activa, const QString &operacion,
                              bool validacionAfectadaParcial)
{
    // Stays 0 when the active period is not asked for and the catalogue of periods is missing or
    // closed.
    int status = 0;
    if (activa) {
        status = int(periodo().status);
    } else if (VelaClientDataSet *periodos = catalogo("cdsPeriodo");
               periodos != nullptr && periodos->isActive()) {
        status = nomCampoEntero(*periodos, "PE_STATUS");
    }
    // With validacionAfectadaParcial only a totally affected period is refused, so partial ones
    // pass. Without it, partial and anything above it are refused, which relies on the numeric
    // order of the statuses.
    const bool refusa = validacionAfectadaParcial ? status == int(StatusPeriodo::spAfectadaTotal)
                                                  : status >= int(StatusPeriodo::spAfectadaParcial);
    if (refusa) {
        // The operation ends the sentence, so callers pass a bare verb such as "Borrar". The text
        // is left untouched when the check passes.
        mensaje = QStringLiteral("Nómina Ya Fué Afectada, No Se Puede ") + operacion;
        return false;
    }
    return true;
}

bool DmNomina::bajaNominaAnterior(ClientDataSet &emp, QString &mensaje)
{
    // True means refused here, the opposite of validaAfectada. A row without CB_ACTIVO reads as an
    // empty text and is therefore treated as a terminated employee.
    if (nomCampoTexto(emp, "CB_ACTIVO") == QLatin1String("S")) {
        return false;
    }
    const DatosPeriodo p = periodo();
    // Splits the period numbers in two: below the limit the rules depend on the use of the period,
    // from the limit on only incluyeBajas counts. Without the hook the limit is 0, so positive
    // numbers take the second path.
    const int limite = m_contexto.globalEntero ? m_contexto.globalEntero(kGlobalLimiteOrdinarias) : 0;
    const int nomYear = nomCampoEntero(emp, "CB_NOMYEAR");
    const int nomTipo = nomCampoEntero(emp, "CB_NOMTIPO");
    const int nomNume = nomCampoEntero(emp, "CB_NOMNUME");
    const QString base = QStringLiteral("No es posible %1 Excepciones para empleados dados de baja")
                             .arg(QStringLiteral("capturar"));
    if (p.numero < limite) {
        bool acepta = false;
        if (p.uso == UsoPeriodo::upOrdinaria) {
            // The payroll noted on the employee must be of the same type and not earlier than this
            // period. For period 10 of 2024 with a limit of 200, number 12 of 2024 is accepted, 8
            // of 2024 is refused, and 3 of 2025 is accepted because a later year wins over the
            // number.
            acepta = nomNume >= 1 && nomNume <= limite - 1 && nomTipo == p.tipo &&
                     (nomYear > p.year || (nomYear == p.year && nomNume >= p.numero));
        } else if (p.soloExcepciones) {
            acepta = true;
        } else if (p.incluyeBajas) {
            const Field *baja = emp.findField(QStringLiteral("CB_FEC_BAJ"));
            // Needs a termination date whose year is that of the payroll noted on the employee; a
            // missing column or an empty date refuses.
            acepta = baja != nullptr && !baja->asDateTime().isEmpty() && baja->asDateTime().year() == nomYear;
        } else {
            // With terminated employees left out, only the very period noted on the employee is
            // accepted: year, type and number must all match.
            acepta = nomYear == p.year && nomTipo == p.tipo && nomNume == p.numero;
        }
        if (!acepta) {
            mensaje = base + QStringLiteral(" en períodos anteriores");
            return true;
        }
        return false;
    }
    // From the limit on, the period's own setting decides, and the message does not mention
    // earlier periods.
    if (!p.incluyeBajas) {
        mensaje = base;
        return true;
    }
    return false;
}

bool DmNomina::tipoNominaDiferente(ClientDataSet &emp, QString &mensaje)
{
    // Compares the employee's payroll type with the period's, allowing for a change of type inside
    // the period. It also leaves in m_nominaEmpleado the dates between which the employee belongs
    // to this payroll, and does so even when it answers true.
    const DatosPeriodo p = periodo();
    const int tipoEmpleado = nomCampoEntero(emp, "CB_NOMINA");
    bool diferente = tipoEmpleado != p.tipo;
    DatosNominaEmpleado n;
    n.empleado = nomCampoEntero(emp, "CB_CODIGO");
    const Field *cambio = emp.findField(QStringLiteral("CB_FEC_NOM"));
    n.fecCambioTNomina = cambio != nullptr ? cambio->asDateTime() : DateTime();
    n.tNominaInicio = tipoEmpleado;
    n.tNominaFin = tipoEmpleado;
    n.fecNominaInicio = p.inicioAsis;
    n.fecNominaFin = p.finAsis;
    // A change after the end of the period says nothing about the period itself, so the server is
    // asked for the change date as of its last day.
    if (n.fecCambioTNomina.days() > p.fin.days()) {
        n.fecCambioTNomina = servidor().getFecCambioTNom(empresa(), n.empleado, p.fin);
    }
    // Both ends count: a change on the first or the last day is a change within the period.
    n.esCambioEnPeriodo =
        n.fecCambioTNomina.days() >= p.inicio.days() && n.fecCambioTNomina.days() <= p.fin.days();
    if (n.esCambioEnPeriodo) {
        n.tNominaInicio = servidor().getTNomEmpleado(empresa(), n.empleado, p.inicio);
        if (n.tNominaInicio != n.tNominaFin) {
            // The range is cut at the change. In a period from the 1st to the 15th with a change
            // on the 10th, an employee whose current type is not the period's belongs until the
            // 9th; one whose current type is the period's belongs from the 10th.
            if (diferente) {
                n.fecNominaFin = nomMasDias(n.fecCambioTNomina, -1);
            } else {
                n.fecNominaInicio = n.fecCambioTNomina;
            }
        }
    }
    if (diferente && n.esCambioEnPeriodo) {
        // The employee may have left this type midway. If the type at the start was the period's,
        // the first days still belong here and the employee is accepted.
        diferente = n.tNominaInicio != p.tipo;
    }
    // Stored before the result is known to the caller, so it describes the last employee checked,
    // not the last one accepted.
    m_nominaEmpleado = n;
    if (diferente) {
        mensaje = QStringLiteral("El Empleado pertenece a una Nómina ") +
                  obtieneElemento(ListasFijas::lfTipoPeriodo, tipoEmpleado);
    }
    return diferente;
}

bool DmNomina::validaStatusEmpleado(int numero, QString &mensaje)
{
    // Zero or a negative number means there is no employee to check, and the server data is not
    // asked for.
    if (numero <= 0) {
        return true;
    }
    const DatosPeriodo p = periodo();
    // Loads the row read just below, so the order of these two steps matters. If the data set ends
    // up closed or empty, the employee passes.
    getDatosNominaClasifiAfectacion(numero, p.year, p.numero, p.tipo);
    VelaClientDataSet &afectacion = cdsDatosClasifiAfectacion();
    if (afectacion.isActive() && !afectacion.isEmpty() &&
        nomCampoEntero(afectacion, "NO_STATUS") == int(StatusPeriodo::spAfectadaTotal)) {
        // Stays empty when the employee is not found; the refusal stands with the number alone.
        QString nombre;
        if (ClientDataSet *lookup = m_contexto.empleadoLookup ? m_contexto.empleadoLookup(numero) : nullptr) {
            nombre = nomCampoTexto(*lookup, "PRETTYNAME");
        }
        mensaje =
            QStringLiteral("No es posible realizar excepciones para el empleado %1: %2  ya está afectado en "
                           "el periodo.")
                .arg(numero)
                .arg(nombre);
        return false;
    }
    return true;
}

ClientDataSet *DmNomina::validaEmpleadoExcepcion(int numero)
{
    ClientDataSet *lookup = m_contexto.empleadoLookup ? m_contexto.empleadoLookup(numero) : nullptr;
    // An employee without a display name is treated as one that does not exist.
    if (lookup == nullptr || nomCampoTexto(*lookup, "PRETTYNAME").isEmpty()) {
        throw Error(QStringLiteral("No Existe El Empleado #%1").arg(numero));
    }
    QString mensaje;
    // The order matters: the type check runs only when the first one has not refused, so
    // m_nominaEmpleado is not renewed for a terminated employee who is turned away. Both write to
    // the same text, and the one that refuses has filled it.
    if (bajaNominaAnterior(*lookup, mensaje) || tipoNominaDiferente(*lookup, mensaje)) {
        throw Error(mensaje);
    }
    // Not null at this point, so callers need no test; refusals leave by exception.
    return lookup;
}

void DmNomina::validaLiquidaEmpleadoActivo()
{
    const DatosPeriodo p = periodo();
    VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
    // The type is compared only when an employee data set is there and open. The status check
    // below runs in either case.
    if (emp != nullptr && emp->isActive() && nomCampoEntero(*emp, "CB_NOMINA") != p.tipo) {
        throw Error(QStringLiteral("Es necesario que el Tipo de nómina sea el mismo que el del Empleado"));
    }
    if (p.status >= StatusPeriodo::spAfectadaParcial) {
        throw Error(
            QStringLiteral("No Se Permiten Liquidaciones En Períodos Afectados Parcial o Totalmente"));
    }
}

// ---- Deleting a payroll ----

QString DmNomina::mensajeBorrarNomina(bool activa) const
{
    // These defaults go into the message as they are when the active period is not asked for and
    // there is no catalogue of periods.
    int tipo = 0;
    int numero = 0;
    DateTime inicio;
    DateTime fin;
    int status = 0;
    int empleados = 0;
    if (activa) {
        const DatosPeriodo p = periodo();
        tipo = p.tipo;
        numero = p.numero;
        inicio = p.inicio;
        fin = p.fin;
        status = int(p.status);
        empleados = p.numeroEmpleados;
    } else if (VelaClientDataSet *periodos = catalogo("cdsPeriodo")) {
        tipo = nomCampoEntero(*periodos, "PE_TIPO");
        numero = nomCampoEntero(*periodos, "PE_NUMERO");
        inicio = periodos->field(QStringLiteral("PE_FEC_INI")).asDateTime();
        fin = periodos->field(QStringLiteral("PE_FEC_FIN")).asDateTime();
        status = nomCampoEntero(*periodos, "PE_STATUS");
        empleados = nomCampoEntero(*periodos, "PE_NUM_EMP");
    }
    // An empty date is shown as blank instead of being formatted as a real day.
    const auto fecha = [](DateTime d) {
        return d.isEmpty() ? QString() : formatDateTime(QStringLiteral("dd/mmm/yy"), d);
    };
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("El Período") + crlf + obtieneElemento(ListasFijas::lfTipoNomina, tipo) +
           QStringLiteral(": %1").arg(numero) + crlf +
           QStringLiteral(" Del %1 Al %2").arg(fecha(inicio), fecha(fin)) + crlf +
           QStringLiteral("Contiene Percepciones y Deducciones") + crlf +
           QStringLiteral("de la Nómina de %1 Empleados").arg(empleados) + crlf +
           QStringLiteral("Status Actual: ") + textoStatusPeriodo(status);
}

void DmNomina::borrarNominaActiva(bool activa)
{
    // Refuses affected periods, asks the user, has the server delete, and only then brings the
    // local data in line. If the server call throws, the catalogue of periods is left as it was.
    QString mensaje;
    if (!validaAfectada(mensaje, activa, QStringLiteral("Borrar"), false)) {
        dsDialogoInformacion(QStringLiteral("Borrar Nómina"), mensaje);
        return;
    }
    // Without the hook the answer is to cancel, so nothing is deleted that nobody confirmed.
    const BorraNominaRespuesta respuesta = m_contexto.confirmaBorrarNomina
                                               ? m_contexto.confirmaBorrarNomina(mensajeBorrarNomina(activa))
                                               : BorraNominaRespuesta::bnCancelar;
    if (respuesta == BorraNominaRespuesta::bnCancelar) {
        return;
    }
    // The key is copied now, because the catalogue may be closed or lose its row further down
    // while the key is still needed.
    int year = 0;
    int tipo = 0;
    int numero = 0;
    VelaClientDataSet *periodos = catalogo("cdsPeriodo");
    if (activa) {
        const DatosPeriodo p = periodo();
        year = p.year;
        tipo = p.tipo;
        numero = p.numero;
    } else if (periodos != nullptr) {
        year = nomCampoEntero(*periodos, "PE_YEAR");
        tipo = nomCampoEntero(*periodos, "PE_TIPO");
        numero = nomCampoEntero(*periodos, "PE_NUMERO");
    }
    // With bnInit the period itself stays and just its contents go; any answer but this and cancel
    // removes the period as well.
    const bool soloRegistros = respuesta == BorraNominaRespuesta::bnInit;
    {
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(true);
        }
        // Restores the cursor also when the server call throws. The enclosing braces end its life
        // before the data is refreshed.
        const auto restaura = qScopeGuard([this] {
            if (m_contexto.cursorEspera) {
                m_contexto.cursorEspera(false);
            }
        });
        servidor().borraNomina(empresa(), m_contexto.usuario ? m_contexto.usuario() : 0,
                               m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime(), year, tipo,
                               numero, soloRegistros, QString());
    }
    const DatosPeriodo activo = periodo();
    // A period picked from the catalogue may still be the active one, so its year, type and number
    // are compared with the active period's.
    const bool esActivo = activa || (year == activo.year && tipo == activo.tipo && numero == activo.numero);
    if (soloRegistros) {
        if (esActivo) {
            // The active period still exists but its figures changed: the catalogue is closed and
            // the notice makes the dependent data stale. For another period a fresh read of its
            // year and type is enough.
            if (periodos != nullptr) {
                periodos->close();
            }
            avisa({kEntidadPeriodo});
        } else if (m_contexto.getDatosPeriodo) {
            m_contexto.getDatosPeriodo(year, tipo);
        }
        return;
    }
    if (activa) {
        if (periodos != nullptr) {
            periodos->close();
        }
    } else if (periodos != nullptr && periodos->isActive() && !periodos->isEmpty()) {
        // The row goes locally: the server deleted it already.
        periodos->setLogChanges(false);
        // Deleted while the change log is off, so that the removal does not become a pending
        // change of the catalogue.
        periodos->deleteRecord();
        periodos->setLogChanges(true);
    }
    // Needed only when the active period is the one that went; its type and number are passed to
    // find another.
    if (esActivo && m_contexto.buscaNuevoPeriodo) {
        m_contexto.buscaNuevoPeriodo(tipo, numero);
    }
}

// ---- Change notices ----

void DmNomina::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    // Applies the rules of kAvisosNomina and only marks data sets as stale; nothing is read here.
    // Several rules can apply to one notice. kEntidadFaltas, for example, marks cdsExcepciones,
    // cdsMovDiasHoras and cdsDatosAsist, and cdsDatosNomina then follows through the test after
    // the loop.
    const auto lista = [&entidades](int e) {
        return std::find(entidades.begin(), entidades.end(), e) != entidades.end();
    };
    for (const AvisoNomina &aviso : kAvisosNomina) {
        const bool aplica =
            std::any_of(aviso.entidades.begin(), aviso.entidades.end(), lista) ||
            std::find(aviso.estados.begin(), aviso.estados.end(), estado) != aviso.estados.end();
        if (!aplica) {
            continue;
        }
        for (const char *nombre : aviso.dataSets) {
            // Relies on the name being in kNomDataSets.
            dataSet(QString::fromLatin1(nombre))->setDataChange();
        }
        // The totals follow the period, never the employee.
        if (&aviso == &kAvisosNomina[0] && estado != TipoEstado::stEmpleado) {
            cdsTotales().setDataChange();
        }
    }
    // The header is read with the exceptions and amounts and goes stale with them.
    if (cdsMovDiasHoras().hayQueRefrescar()) {
        cdsDatosNomina().setDataChange();
    }
    // Like the test before it, this comes after the loop because it reads the stale marks the loop
    // has just set.
    if (cdsMovMontos().hayQueRefrescar()) {
        cdsMontos().setDataChange();
    }
}

// ---- The save with conflict resolution ----

namespace {

// Writes a row's key over the ";"-list of fields into llave. A save asks for the key of every
// refused row over the same list: it is split once. Each field is looked for at the position it
// had in the last row, by name only when the row is laid out otherwise.
void nomArmaLlave(const ClientDataSet &row, const QString &campos, NomLlave &llave)
{
    struct Posiciones
    {
        QString campos;
        std::vector<QString> nombres;
        std::vector<int> posiciones;
    };
    // One per thread, so no lock is needed. It remembers a single list of fields: calls that
    // alternate between two lists give the right keys but split the list every time.
    thread_local Posiciones cache;
    Posiciones &c = cache;
    // Sharing the same buffer proves the lists equal without comparing them; the text is compared
    // only when the buffers differ.
    if (!campos.isSharedWith(c.campos) && campos != c.campos) {
        c.nombres.clear();
        for (const QStringView campo : QStringView(campos).tokenize(u';')) {
            c.nombres.push_back(campo.toString());
        }
        // -1 means the position is not known yet, which sends the first row to the search by name.
        c.posiciones.assign(c.nombres.size(), -1);
        c.campos = campos;
    }
    for (std::size_t i = 0; i < c.nombres.size(); ++i) {
        if (i > 0) {
            llave.separa();
        }
        const int pos = c.posiciones[i];
        const Field *f = nullptr;
        // The name kept is the field's own, so a row laid out alike holds the very same text.
        const auto mismo = [](const QString &a, const QString &b) {
            return a.size() == b.size() && a.constData() == b.constData();
        };
        // The remembered position is only a hint. It is checked against the row's field count and
        // the name there, so a row with other columns cannot put the wrong field in the key.
        if (pos >= 0 && pos < row.fieldCount() &&
            (mismo(row.fieldAt(pos).fieldName(), c.nombres[i]) ||
             row.fieldAt(pos).fieldName() == c.nombres[i])) {
            f = &row.fieldAt(pos);
        } else {
            // A field the row has not leaves -1 behind and is searched for again in the next row.
            f = row.findField(c.nombres[i]);
            c.posiciones[i] = f != nullptr ? f->index() : -1;
        }
        // Swaps the kept name for the field's own string, so that the next row can be matched by
        // pointer. It is done only when the spelling is identical.
        if (f != nullptr && !mismo(f->fieldName(), c.nombres[i]) && f->fieldName() == c.nombres[i]) {
            c.nombres[i] = f->fieldName();
        }
        // A missing field writes nothing, but its separator is already there: with the middle one
        // of three absent, the key reads like "12||45".
        llave.agregaCampo(f);
    }
}

} // namespace

QString DmNomina::llaveTexto(const ClientDataSet &row, const QString &campos)
{
    NomLlave llave;
    nomArmaLlave(row, campos, llave);
    return llave.texto();
}

Currency DmNomina::valorAnterior(const QString &llave) const
{
    // Gives a zero amount when the key is not in the index, which looks the same as a stored zero.
    return m_errores.valor(llave);
}

Currency DmNomina::valorAnterior(const ClientDataSet &row, const QString &campos) const
{
    // Spares building the key when the last answer held no rows.
    if (m_errores.entradas.empty()) {
        return Currency();
    }
    NomLlave llave;
    nomArmaLlave(row, campos, llave);
    return m_errores.valor(llave.vista());
}

namespace {

// FNV-1a over the key's UTF-16: keys are a few short numbers and codes, for which a general
// string hash costs more than the lookup it serves.
std::size_t nomHashLlave(QStringView llave)
{
    // Each step takes a whole 16-bit unit rather than a byte, so the values differ from those of a
    // bytewise FNV-1a. That is harmless, as the hash is used only inside this index.
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : llave) {
        h = (h ^ c.unicode()) * 1099511628211ull;
    }
    // The table takes its position from the low bits, so the high half is folded into them.
    return std::size_t(h ^ (h >> 32));
}

} // namespace

void DmNomina::ValoresAnteriores::limpia()
{
    // The three go together: entries hold offsets into textos, and the table holds numbers of
    // entries.
    textos.clear();
    entradas.clear();
    tabla.clear();
}

void DmNomina::ValoresAnteriores::agrega(QStringView llave, Currency valor)
{
    // The entry is written before the text is appended, so that textos.size() is where this key
    // begins. Offsets are kept rather than pointers because appending may move the text. A new
    // entry cannot be found until tabula() runs.
    entradas.push_back({nomHashLlave(llave), textos.size(), std::size_t(llave.size()), valor});
    textos.append(llave.utf16(), std::size_t(llave.size()));
}

void DmNomina::ValoresAnteriores::tabula()
{
    // The size is a power of two, so that a mask can replace the division, and at least twice the
    // entries: 8 entries take 16 places, 9 take 32. At least half the table thus stays free, which
    // is what ends the searches.
    std::size_t tamano = 16;
    while (tamano < entradas.size() * 2) {
        tamano *= 2;
    }
    // 0 marks a free place, so entries are stored by their number plus one.
    tabla.assign(tamano, 0);
    const std::size_t mascara = tamano - 1;
    for (std::size_t e = 0; e < entradas.size(); ++e) {
        const Entrada &nueva = entradas[e];
        const QStringView texto(textos.data() + nueva.inicio, qsizetype(nueva.largo));
        std::size_t i = nueva.hash & mascara;
        // Of two rows with the same key, the later one is found, as when it replaced the first.
        while (tabla[i] != 0) {
            const Entrada &vieja = entradas[tabla[i] - 1];
            if (vieja.hash == nueva.hash &&
                QStringView(textos.data() + vieja.inicio, qsizetype(vieja.largo)) == texto) {
                break;
            }
            i = (i + 1) & mascara;
        }
        // Fills a free place or, after the break above, takes over that of an earlier entry with
        // the same key.
        tabla[i] = std::uint32_t(e + 1);
    }
}

Currency DmNomina::ValoresAnteriores::valor(QStringView llave) const
{
    // No table means that nothing was indexed; without this test the mask below would be taken
    // from a size of 0.
    if (tabla.empty()) {
        return Currency();
    }
    const std::size_t hash = nomHashLlave(llave);
    const std::size_t mascara = tabla.size() - 1;
    for (std::size_t i = hash & mascara; tabla[i] != 0; i = (i + 1) & mascara) {
        const Entrada &e = entradas[tabla[i] - 1];
        // The hash is compared first because it is cheap; the text decides, as two keys may share
        // a hash.
        if (e.hash == hash && QStringView(textos.data() + e.inicio, qsizetype(e.largo)) == llave) {
            return e.valor;
        }
    }
    return Currency();
}

void DmNomina::indexaErrores(const PacketContent &filas, const QString &camposLlave)
{
    // Each field by its name as the data set finds it (names differ whatever their case).
    const auto columna = [&filas](const QString &nombre) {
        // Names are folded on both sides; the first column that matches is taken.
        const QString clave = foldedFieldName(nombre);
        for (std::size_t i = 0; i < filas.fields.size(); ++i) {
            if (foldedFieldName(filas.fields[i].name) == clave) {
                return int(i);
            }
        }
        // A name the packet has not is kept as -1, so that the key still has a part for it.
        return -1;
    };
    std::vector<int> columnas;
    for (const QStringView c : QStringView(camposLlave).tokenize(u';')) {
        columnas.push_back(columna(c.toString()));
    }
    // The earlier value is in MO_MONTO for amounts and in FA_VALOR otherwise. If neither column is
    // there, rows are indexed with a zero amount.
    int valor = columna(QStringLiteral("MO_MONTO"));
    if (valor < 0) {
        valor = columna(QStringLiteral("FA_VALOR"));
    }
    const ColumnStore &celdas = filas.rows;
    const auto celda = [&filas, &celdas](int c, ColumnStore::Slot slot) {
        return CellView(&celdas, slot, c, filas.fields[std::size_t(c)].type);
    };
    // The entries are appended, so the caller must have emptied m_errores beforehand.
    m_errores.entradas.reserve(std::size_t(celdas.slotCount()));
    NomLlave llave;
    for (ColumnStore::Slot slot = 0; slot < celdas.slotCount(); ++slot) {
        llave.limpia();
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            if (i > 0) {
                llave.separa();
            }
            // An absent column adds nothing between its separators, just as nomArmaLlave does for
            // an absent field. The two must stay in step for a refused row to meet its stored one.
            if (columnas[i] >= 0) {
                llave.agregaCelda(celda(columnas[i], slot), filas.fields[std::size_t(columnas[i])].type);
            }
        }
        m_errores.agrega(llave.vista(), valor >= 0 ? celda(valor, slot).asCurrency() : Currency());
    }
    // Once, after the last row; lookups work only from here on.
    m_errores.tabula();
}

bool DmNomina::grabaConConflicto(VelaClientDataSet &ds, VelaParams parametros, const GrabaDelta &graba,
                                 const ResuelveRepetida &resuelve, const QString &camposLlave)
{
    // Closes an edit still in progress, so that it counts among the changes tested next. With no
    // changes nothing is sent and the save counts as done.
    ds.postData();
    if (ds.changeCount() == 0) {
        return true;
    }
    bool resueltas = false;
    QSet<QString> mostrados;
    // Starts each save without the refusals of the one before. The list of key fields is kept
    // beside them, since the texts are stored under keys built from it.
    m_erroresFila.clear();
    m_camposErroresFila = camposLlave;
    // The rows a server refuses for one reason share its message: it is read once.
    QString ultimoMensaje;
    bool ultimoRepetido = false;
    const QString campoOperacion = QStringLiteral("OPERACION");
    int posOperacion = -1;
    auto previo = ds.events().onReconcileError;
    ds.events().onReconcileError = [&](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // A message sharing its buffer with the last one gets the same verdict without being read
        // again. A null message is always classified anew, as sharing proves nothing for it.
        if (!error.message.isSharedWith(ultimoMensaje) || error.message.isNull()) {
            ultimoMensaje = error.message;
            ultimoRepetido = esErrorLlavePrimaria(ultimoMensaje);
        }
        if (ultimoRepetido) {
            // The caller's function is asked for each repeated row. To ignore gives up this row's
            // change; any other answer is written into the row, which stays pending to be sent
            // again.
            const OperacionConflicto op = resuelve(row);
            if (op == OperacionConflicto::ocIgnorar) {
                return ReconcileAction::Cancel;
            }
            // The answer belongs to this row alone.
            // Every refused row has the same fields: the operation's is looked for by name once.
            if (posOperacion < 0 || posOperacion >= row.fieldCount() ||
                row.fieldAt(posOperacion).fieldName() != campoOperacion) {
                // Reached for the first repeated row, or if a row is laid out otherwise; after
                // that the position is used directly.
                posOperacion = row.field(campoOperacion).index();
            }
            row.correctField(row.fieldAt(posOperacion), int(op));
            // Tells the resend step below that at least one row now carries an answer and another
            // send makes sense.
            resueltas = true;
            return ReconcileAction::Correct;
        }
        // Any other refusal keeps the typed row pending with its text, shown once per save.
        const QString llave = llaveTexto(row, camposLlave);
        m_erroresFila.insert(llave, error.message);
        // Key and message together decide what was shown. The set lives for the whole save, so a
        // row refused for the same reason in a second send does not open the dialog again.
        const QString visto = llave + u'\n' + error.message;
        if (!mostrados.contains(visto)) {
            mostrados.insert(visto);
            dsDialogoError(QStringLiteral("Error al ") +
                               (kind == UpdateKind::Insert   ? QStringLiteral("Agregar")
                                : kind == UpdateKind::Delete ? QStringLiteral("Borrar")
                                                             : QStringLiteral("Modificar")),
                           mensajeErrorReconcilia(error));
        }
        // A refused deletion is given up, so the row comes back. Insertions and changes stay
        // pending, keeping what was typed.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    };
    // The handler refers to local variables of this method, so it must not outlive it. The guard
    // puts the previous one back on every way out, exceptions included.
    const auto limpia =
        qScopeGuard([&ds, previo = std::move(previo)] { ds.events().onReconcileError = previo; });
    int reconciliados = 0;
    const ReconcileOutcome outcome = saveWithResend(
        ds.deltaNull(),
        [&](const OleVariant &delta, int &errorCount) {
            parametros.addInteger(QStringLiteral("Operacion"), int(operacionConflicto));
            OleVariant errorData;
            OleVariant resultado = graba(parametros, delta, errorCount, errorData);
            // Emptied on each send, because the index must describe the latest answer only. If no
            // rows come back, lookups then give zero instead of a value from an earlier send.
            m_errores.limpia();
            VelaClientDataSet &errores = cdsErrores();
            errores.close();
            if (errorData.isByteArray() && !errorData.toByteArray().isEmpty()) {
                PacketContent filas = DataPacket::decode(errorData.toByteArray());
                if (filas.kind == PacketKind::Data && !errores.isFiltered() &&
                    errores.indexFieldNames().isEmpty()) {
                    // The index is built from the decoded rows, one slot each in the order the
                    // data set then shows them, before they become its data.
                    indexaErrores(filas, camposLlave);
                    // The rows are moved away here, which is why the index had to be built first.
                    errores.setData(std::move(filas));
                    // Confirms that the data set shows exactly one row per indexed entry. If the
                    // counts differ, the index is dropped and rebuilt below by reading the data
                    // set.
                    if (errores.recordCount() == int(m_errores.entradas.size())) {
                        // Where reading every row would have left it.
                        if (errores.recordCount() > 0) {
                            errores.last();
                        }
                        return resultado;
                    }
                    m_errores.limpia();
                } else {
                    // With a filter or an index order set, the rows shown may differ from the
                    // packet in number or order, so the index is taken from the data set itself.
                    errores.setData(std::move(filas));
                }
                // One pass builds the index by key that the repeated rows look up.
                std::vector<const Field *> campos;
                // The fields are looked up once, before the loop; their values follow the current
                // row as the data set advances.
                for (const QStringView c : QStringView(camposLlave).tokenize(u';')) {
                    campos.push_back(errores.findField(c.toString()));
                }
                const Field *valor = errores.findField(QStringLiteral("MO_MONTO"));
                if (valor == nullptr) {
                    valor = errores.findField(QStringLiteral("FA_VALOR"));
                }
                m_errores.entradas.reserve(std::size_t(errores.recordCount()));
                NomLlave llave;
                // Runs from the first row to the end, and order matters: with a repeated key the
                // later row wins.
                for (errores.first(); !errores.eof(); errores.next()) {
                    llave.limpia();
                    for (std::size_t i = 0; i < campos.size(); ++i) {
                        if (i > 0) {
                            llave.separa();
                        }
                        llave.agregaCampo(campos[i]);
                    }
                    m_errores.agrega(llave.vista(), valor != nullptr ? valor->asCurrency() : Currency());
                }
                m_errores.tabula();
            }
            return resultado;
        },
        [&](const OleVariant &reconcile, int) -> std::optional<OleVariant> {
            ++reconciliados;
            // Reset before reconciling, because the handler sets it during the call. Left over
            // from an earlier round, it would ask for a further send with nothing newly answered.
            resueltas = false;
            // Ends the rounds when everything was reconciled or when no row got an answer.
            // Otherwise the changes still pending, with their OPERACION filled in, go out as the
            // next delta.
            if (ds.reconciliar(reconcile) || !resueltas) {
                return std::nullopt;
            }
            return ds.deltaNull();
        });
    // An answer that did not pass through the function above is reconciled here. The count keeps
    // one already handled there from being applied a second time.
    if (reconciliados < outcome.sends) {
        ds.reconciliar(outcome.reconcile);
    }
    // True only when nothing is left pending, so rows kept after a refusal make the save report
    // false.
    return ds.changeCount() == 0;
}

// ---- The one-employee calculation ----

bool DmNomina::calculaNominaEmpleado(QString &mensaje)
{
    // The detailed text of the check is dropped for a general one about the affected payroll. An
    // employee number of 0 passes, as validaStatusEmpleado accepts it.
    QString refusal;
    if (!validaStatusEmpleado(empleado(), refusal)) {
        mensaje = QStringLiteral(
            "¡ Se Encontró Un Error !\r\nLa Nómina ya fué Afectada.\r\nNo se puede volver a Calcular");
        return false;
    }
    return true;
}

} // namespace cardo
