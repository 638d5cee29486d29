#include "recursos/vacaciones.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dias_asistencia.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "recursos/tipos_kardex.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QScopeGuard>

#include <cmath>

namespace cardo {

namespace {

using V = VacacionesRecursos;

int vacEntero(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

DateTime vacFecha(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? DateTime() : f->asDateTime();
}

Currency vacMonto(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QLatin1String(campo));
    return f == nullptr || f->isNull() ? Currency() : f->asCurrency();
}

// Sets a field the record has; a record without it (a data set of another layout) is left alone.
void vacPon(ClientDataSet &d, const char *campo, const OleVariant &valor)
{
    if (Field *f = d.findField(QLatin1String(campo))) {
        f->setValue(valor);
    }
}

void vacPonMonto(ClientDataSet &d, const char *campo, Currency valor)
{
    if (Field *f = d.findField(QLatin1String(campo))) {
        f->setAsCurrency(valor);
    }
}

// Puts the data set in edit state unless it is editing or inserting.
void vacEdita(ClientDataSet &d)
{
    if (!d.isEditing()) {
        d.edit();
    }
}

// A value of the balances answer; Null outside it.
OleVariant vacSaldo(const OleVariant &saldos, int posicion)
{
    if (!saldos.isArray()) {
        return OleVariant();
    }
    const int i = saldos.lowBound() + posicion;
    return i > saldos.highBound() ? OleVariant() : saldos.at(i);
}

Currency vacSaldoMonto(const OleVariant &saldos, int posicion)
{
    const OleVariant v = vacSaldo(saldos, posicion);
    return v.isNull() || v.isEmpty() ? Currency() : Currency::fromDouble(v.toDouble());
}

bool vacDerecho(DmRecursos &dm, int indice, int bit)
{
    return dm.contexto().tieneDerecho && dm.contexto().tieneDerecho(indice, bit);
}

int vacGlobalEntero(DmRecursos &dm, int numero)
{
    return dm.contexto().globalEntero ? dm.contexto().globalEntero(numero) : 0;
}

bool vacGlobalBooleano(DmRecursos &dm, int numero)
{
    return dm.contexto().globalBooleano && dm.contexto().globalBooleano(numero);
}

DateTime vacFechaDefault(DmRecursos &dm)
{
    return dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime();
}

DateTime vacFechaEmpleado(DmRecursos &dm, const char *campo)
{
    VelaClientDataSet *e = dm.cdsDatosEmpleado();
    return e == nullptr || !e->isActive() ? DateTime() : vacFecha(*e, campo);
}

VelaClientDataSet *vacPeriodos(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    VelaClientDataSet *p = c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr;
    if (p != nullptr) {
        p->conectar();
    }
    return p;
}

struct CursorEspera
{
    explicit CursorEspera(DmRecursos &dm)
        : m_dm(dm)
    {
        if (m_dm.contexto().cursorEspera) {
            m_dm.contexto().cursorEspera(true);
        }
    }
    ~CursorEspera()
    {
        if (m_dm.contexto().cursorEspera) {
            m_dm.contexto().cursorEspera(false);
        }
    }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
    DmRecursos &m_dm;
};

EstadoVacaciones &vacEstado(DmRecursos &dm)
{
    return dm.estado<EstadoVacaciones>();
}

// The balances answer of the current record's start, kept in the module.
void vacCargaSaldos(DmRecursos &dm)
{
    VelaClientDataSet &d = dm.cdsHisVacacion();
    vacEstado(dm).saldosVaca =
        dm.servidor().getSaldosVacacion(dm.empresa(), dm.empleado(), vacFecha(d, "VA_FEC_INI"));
}

void vacActualizaMontos(DmRecursos &dm)
{
    EstadoVacaciones &e = vacEstado(dm);
    if (e.saldosVaca.isNull() || e.saldosVaca.isEmpty()) {
        vacCargaSaldos(dm);
    }
    ClientDataSet &d = dm.cdsHisVacacion();
    const MontosVacacion m =
        V::calculaMontos(vacMonto(d, "VA_PAGO"), vacMonto(d, "CB_SALARIO"), vacMonto(d, "VA_P_PRIMA"),
                         vacMonto(d, "VA_OTROS"), vacSaldo(e.saldosVaca, V::kSaldoSeptimoDia).toBool(),
                         vacSaldo(e.saldosVaca, V::kSaldoPrimaSieteSextos).toBool());
    vacEdita(d);
    d.field(QStringLiteral("VA_MONTO")).setAsCurrency(m.monto);
    d.field(QStringLiteral("VA_SEVEN")).setAsCurrency(m.septimo);
    d.field(QStringLiteral("VA_PRIMA")).setAsCurrency(m.prima);
    d.field(QStringLiteral("VA_TOTAL")).setAsCurrency(m.total);
}

// The last anniversary of the seniority date on or before the date.
DateTime vacUltimoAniversario(DateTime antiguedad, DateTime fecha)
{
    if (antiguedad.isEmpty() || fecha.isEmpty()) {
        return fecha;
    }
    const QDate a = antiguedad.toQDate();
    const QDate f = fecha.toQDate();
    QDate aniversario = a.addYears(f.year() - a.year());
    if (aniversario > f) {
        aniversario = aniversario.addYears(-1);
    }
    return aniversario < a ? antiguedad : DateTime::fromQDate(aniversario);
}

// ---- Field handlers of cdsHisVacacion -------------------------------------------------------

void vacAlCambiarTipo(DmRecursos &dm, Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    const DateTime hoy = vacFechaDefault(dm);
    if (campo.asInteger() != V::kTipoCierre) {
        vacPon(d, "VA_FEC_INI", OleVariant(hoy));
        vacPon(d, "VA_FEC_FIN", OleVariant(hoy));
    } else {
        vacPon(d, "VA_FEC_INI", OleVariant(vacUltimoAniversario(vacFechaEmpleado(dm, "CB_FEC_ANT"), hoy)));
        vacPon(d, "VA_GOZO", OleVariant(0.0));
    }
}

void vacAlCambiarInicio(DmRecursos &dm, Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    if (d.state() != DataSetState::Insert) {
        return;
    }
    vacCargaSaldos(dm);
    const OleVariant &s = vacEstado(dm).saldosVaca;
    if (vacEntero(d, "VA_TIPO") == V::kTipoVacacion) {
        vacPon(d, "CB_TABLASS", OleVariant(vacSaldo(s, V::kSaldoTablaSS).toString()));
        vacPonMonto(d, "CB_SALARIO", vacSaldoMonto(s, V::kSaldoSalario));
        vacPonMonto(d, "VA_TASA_PR", vacSaldoMonto(s, V::kSaldoTasaPrima));
    } else {
        const Currency gozoPago =
            vacSaldoMonto(s, V::kSaldoProporcional) + vacSaldoMonto(s, V::kSaldoCierreGozoPago);
        vacPonMonto(d, "VA_D_GOZO", gozoPago);
        vacPonMonto(d, "VA_D_PAGO", gozoPago);
        vacPonMonto(d, "VA_D_PRIMA",
                    vacSaldoMonto(s, V::kSaldoProporcionalPrima) + vacSaldoMonto(s, V::kSaldoCierrePrima));
    }
    V::recalculaVacaDiasGozados(dm);
}

void vacAlCambiarPago(DmRecursos &dm, Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    EstadoVacaciones &e = vacEstado(dm);
    if (e.saldosVaca.isNull() || e.saldosVaca.isEmpty()) {
        vacCargaSaldos(dm);
    }
    if (vacGlobalBooleano(dm, V::kGlobalPrimaAniversario)) {
        vacActualizaMontos(dm);
    } else {
        // Its assignment of the premium days recomputes the amounts.
        d.field(QStringLiteral("VA_P_PRIMA"))
            .setAsCurrency(vacMonto(d, "VA_PAGO") * (vacMonto(d, "VA_TASA_PR") / Currency::fromInt(100)));
    }
}

void vacInstalaCambios(DmRecursos &dm, VelaClientDataSet &d)
{
    const auto al = [&d](const char *campo, std::function<void(Field &)> handler) {
        if (Field *f = d.findField(QLatin1String(campo))) {
            f->events().onChange = std::move(handler);
        }
    };
    al("VA_TIPO", [&dm](Field &f) { vacAlCambiarTipo(dm, f); });
    al("VA_FEC_INI", [&dm](Field &f) { vacAlCambiarInicio(dm, f); });
    al("VA_FEC_FIN", [&dm](Field &f) {
        if (f.dataSet().state() == DataSetState::Insert && vacEstado(dm).vacaCalculaDiasGozados) {
            V::recalculaVacaDiasGozados(dm);
        }
    });
    al("VA_GOZO", [&dm](Field &f) {
        ClientDataSet &r = f.dataSet();
        if (V::puedePagarVacaciones(dm, vacEntero(r, "VA_NOMNUME"))) {
            r.field(QStringLiteral("VA_PAGO")).setAsCurrency(f.asCurrency());
        }
    });
    al("VA_PAGO", [&dm](Field &f) { vacAlCambiarPago(dm, f); });
    al("VA_P_PRIMA", [&dm](Field &) { vacActualizaMontos(dm); });
    al("VA_OTROS", [&dm](Field &) { vacActualizaMontos(dm); });
    if (Field *tipo = d.findField(QStringLiteral("VA_NOMTIPO"))) {
        dm.attachValidaTipoNomina(*tipo);
    }
}

void vacCreaCampos(DmRecursos &dm, VelaClientDataSet &d)
{
    d.listaFija(QStringLiteral("VA_TIPO"), ListasFijas::lfTipoVacacion);
    d.maskFecha(QStringLiteral("VA_FEC_INI"));
    d.maskFecha(QStringLiteral("VA_FEC_FIN"));
    for (const char *campo : {"VA_D_PAGO", "VA_PAGO", "VA_S_PAGO", "VA_D_GOZO", "VA_GOZO", "VA_S_GOZO",
                              "VA_D_PRIMA", "VA_P_PRIMA", "VA_S_PRIMA"}) {
        d.maskHoras(QLatin1String(campo));
    }
    SistemaRecursos *sistema = dm.sistema();
    if (sistema != nullptr && sistema->cdsUsuariosLookup().isActive()) {
        d.createSimpleLookup(sistema->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                             QStringLiteral("US_CODIGO"));
    } else {
        d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
    }
}

// The send of the history and of its read-only copy.
void vacEnvia(DmRecursos &dm, VelaClientDataSet &d)
{
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant respuesta = dm.servidor().grabaHisVacacion(dm.empresa(), d.deltaNull(), false, errores);
    d.reconciliar(respuesta);
    if (errores == 0) {
        dm.refrescoKardex().set();
        vacEstado(dm).cambioVacaciones = true;
    }
}

// The paid-vacation check of a deletion: a vacation paid in a posted period.
bool vacPagada(DmRecursos &dm, const ClientDataSet &d)
{
    if (vacDerecho(dm, V::kDerechoVacaciones, V::kPagarAfectadas) ||
        vacEntero(d, "VA_TIPO") != V::kTipoVacacion || vacEntero(d, "VA_NOMNUME") < 1) {
        return false;
    }
    VelaClientDataSet *periodos = vacPeriodos(dm);
    if (periodos == nullptr) {
        return false;
    }
    const bool filtrado = periodos->isFiltered();
    periodos->setFiltered(false);
    const auto restaura = qScopeGuard([periodos, filtrado] { periodos->setFiltered(filtrado); });
    return periodos->locate(QStringLiteral("PE_YEAR;PE_TIPO;PE_NUMERO"),
                            QList<OleVariant>{vacEntero(d, "VA_NOMYEAR"), vacEntero(d, "VA_NOMTIPO"),
                                              vacEntero(d, "VA_NOMNUME")}) &&
           vacEntero(*periodos, "PE_STATUS") > 4;
}

void vacRefrescaKardex(DmRecursos &dm)
{
    dm.kardex().refrescaKardex(QString::fromLatin1(kKardexVaca));
}

} // namespace

// ---- The arithmetic ---------------------------------------------------------------------------

Currency VacacionesRecursos::diasEntre(DateTime inicio, DateTime fin)
{
    if (!(fin > inicio)) {
        return Currency();
    }
    return Currency::fromDouble(fin - inicio);
}

MontosVacacion VacacionesRecursos::calculaMontos(Currency diasPago, Currency salario, Currency diasPrima,
                                                 Currency otros, bool septimo, bool sieteSextos)
{
    return montosVacacion(diasPago, salario, diasPrima, otros, septimo, sieteSextos);
}

void VacacionesRecursos::calculaDiasGozo(ClientDataSet &d, bool calendario, const DiasFuncion &dias,
                                         const QString &prefijo, const QString &destino)
{
    const DateTime inicio = vacFecha(d, (prefijo + QStringLiteral("FEC_INI")).toLatin1().constData());
    const DateTime fin = vacFecha(d, (prefijo + QStringLiteral("FEC_FIN")).toLatin1().constData());
    Currency valor;
    if (fin > inicio) {
        valor = calendario && dias ? Currency::fromDouble(dias(vacEntero(d, "CB_CODIGO"), inicio, fin))
                                   : diasEntre(inicio, fin);
    }
    Field *campo = d.findField(destino);
    if (campo == nullptr) {
        return;
    }
    vacEdita(d);
    campo->setAsCurrency(valor);
}

// ---- The operations ---------------------------------------------------------------------------

bool VacacionesRecursos::puedePagarVacaciones(DmRecursos &dm, int periodo)
{
    VelaClientDataSet *periodos = vacPeriodos(dm);
    if (periodos == nullptr || !periodos->locate(QStringLiteral("PE_NUMERO"), OleVariant(periodo))) {
        return periodo == 0;
    }
    return vacDerecho(dm, kDerechoVacaciones, kPagarAfectadas) || vacEntero(*periodos, "PE_STATUS") < 5;
}

void VacacionesRecursos::recalculaVacaDiasGozados(DmRecursos &dm)
{
    ClientDataSet &d = dm.cdsHisVacacion();
    if (vacEntero(d, "VA_TIPO") != kTipoVacacion) {
        return;
    }
    DiasAsistencia *asistencia = dm.diasAsistencia();
    calculaDiasGozo(
        d, vacGlobalEntero(dm, kGlobalDiasVacaciones) != 0 && asistencia != nullptr,
        [asistencia](int empleado, DateTime inicio, DateTime fin) {
            return asistencia->getVacaDiasGozar(empleado, inicio, fin);
        },
        QStringLiteral("VA_"), QStringLiteral("VA_GOZO"));
}

void VacacionesRecursos::recalculaVacaFechaRegreso(DmRecursos &dm)
{
    ClientDataSet &d = dm.cdsHisVacacion();
    if (vacEntero(d, "VA_TIPO") != kTipoVacacion) {
        return;
    }
    EstadoVacaciones &e = vacEstado(dm);
    e.vacaCalculaDiasGozados = false;
    const auto restaura = qScopeGuard([&e] { e.vacaCalculaDiasGozados = true; });
    const DateTime inicio = vacFecha(d, "VA_FEC_INI");
    const Currency gozo = vacMonto(d, "VA_GOZO");
    DateTime regreso = inicio;
    Currency rango;
    if (gozo > Currency()) {
        DiasAsistencia *asistencia = dm.diasAsistencia();
        if (vacGlobalEntero(dm, kGlobalDiasVacaciones) != 0 && asistencia != nullptr) {
            double diasRango = 0;
            regreso = asistencia->getVacaFechaRegreso(vacEntero(d, "CB_CODIGO"), inicio, gozo.toDouble(),
                                                      diasRango);
            rango = Currency::fromDouble(diasRango);
        } else {
            rango = Currency::fromInt(gozo.raw() / Currency::kScale);
            regreso = inicio + double(gozo.raw() / Currency::kScale);
        }
    }
    if (vacFecha(d, "VA_FEC_FIN") != regreso) {
        vacEdita(d);
        d.field(QStringLiteral("VA_FEC_FIN")).setAsDateTime(regreso);
    }
    const Currency diferencia = gozo - rango;
    if (diferencia >= Currency::fromRaw(100) || diferencia <= Currency::fromRaw(-100)) {
        dsDialogoAdvertencia(
            QString::fromUtf8("Recálculo de Fecha de Regreso"),
            QString::fromUtf8(
                "¡ El Cálculo De La Fecha De Regreso No Es Exacto Contra Los Días Gozados ! \r\n\r\n") +
                QString::fromUtf8(
                    "Se Ajustó La Fecha De Regreso Hacia Abajo, Que Corresponde a %1 Días Gozados.")
                    .arg(rango.toDouble(), 3, 'f', 2) +
                QStringLiteral("\r\n") +
                QString::fromUtf8("Verifique Los Valores Del Período De Vacaciones") +
                QStringLiteral("\r\n"));
    }
}

void VacacionesRecursos::setSaldosVacaciones(DmRecursos &dm, bool infoAniversario, Currency &gozo,
                                             Currency &pago, Currency &prima)
{
    const OleVariant &s = vacEstado(dm).saldosVaca;
    if (s.isNull() || s.isEmpty()) {
        return;
    }
    gozo = vacSaldoMonto(s, kSaldoGozo);
    pago = vacSaldoMonto(s, kSaldoPago);
    prima = vacSaldoMonto(s, kSaldoPrima);
    if (infoAniversario) {
        gozo -= vacSaldoMonto(s, kSaldoProporcional);
        pago -= vacSaldoMonto(s, kSaldoProporcional);
        prima -= vacSaldoMonto(s, kSaldoProporcionalPrima);
    }
}

void VacacionesRecursos::setDiasPrimasVacaciones(DmRecursos &dm, const QString &fechaTexto, Currency prima)
{
    if (!vacGlobalBooleano(dm, kGlobalPrimaAniversario)) {
        return;
    }
    ClientDataSet &emp = dm.cdsEmpVacacion();
    const DateTime antiguedad = emp.isActive() ? vacFecha(emp, "CB_FEC_ANT") : DateTime();
    const QString aniversario = antiguedad.isEmpty() ? QStringLiteral("  /  /  ")
                                                     : formatDateTime(QStringLiteral("dd/mm/yy"), antiguedad);
    ClientDataSet &d = dm.cdsHisVacacion();
    vacEdita(d);
    d.field(QStringLiteral("VA_P_PRIMA"))
        .setAsCurrency(fechaTexto.left(5) == aniversario.left(5) ? redondeaPesos(prima) : Currency());
}

void VacacionesRecursos::saldaVacacionesReingreso(DmRecursos &dm, DateTime, DateTime ingreso,
                                                  DateTime antiguedad)
{
    VelaClientDataSet &d = dm.cdsHisVacacion();
    d.conectar();
    d.append();
    d.field(QStringLiteral("VA_FEC_INI")).setAsDateTime(ingreso);
    Currency gozo;
    Currency pago;
    Currency prima;
    setSaldosVacaciones(dm, false, gozo, pago, prima);
    const bool pendientes = !gozo.isZero() || !pago.isZero() || !prima.isZero();
    EstadoVacaciones &e = vacEstado(dm);
    const bool saldar =
        pendientes && (e.advertenciaPendientes
                           ? e.advertenciaPendientes(dm.empleado(), ingreso, antiguedad, gozo, pago, prima)
                           : dsDialogoAdvertenciaConfirma(
                                 QStringLiteral("Advertencia"),
                                 QString::fromUtf8("¡ Existe un saldo pendiente de Vacaciones !\r\n\r\n"
                                                   "Empleado: %1\r\nFecha de Reingreso: %2\r\nFecha "
                                                   "Antigüedad: %3\r\n\r\nSaldo al Reingreso:\r\nGozo: "
                                                   "%4\r\nPago: %5\r\nPrima: %6\r\n\r\n¿ Qué desea hacer ?")
                                     .arg(dm.empleado())
                                     .arg(fechaCorta(ingreso), fechaCorta(antiguedad))
                                     .arg(gozo.toDouble(), 0, 'f', 2)
                                     .arg(pago.toDouble(), 0, 'f', 2)
                                     .arg(prima.toDouble(), 0, 'f', 2)));
    if (saldar) {
        dm.abreForma(FormaRecursos::kSaldaVacaciones);
    }
    if (d.isEditing()) {
        d.cancel();
    }
    if (!saldar) {
        d.cancelUpdates();
    }
}

// ---- The installer ----------------------------------------------------------------------------

void instalaVacaciones(DmRecursos &dm)
{
    VelaClientDataSet &his = dm.cdsHisVacacion();
    VelaClientDataSet &soloLectura = dm.cdsHisVacacionSoloLectura();
    VelaClientDataSet &emp = dm.cdsEmpVacacion();
    VelaClientDataSet &saldos = dm.cdsSaldoVacaciones();
    VelaClientDataSet &totales = dm.cdsSaldoVacacionesTotales();

    his.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
        const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
        const DateTime referencia = info.numero == 0 || info.activo ? vacFechaDefault(dm) : info.baja;
        OleVariant datosEmpleado;
        {
            const CursorEspera espera(dm);
            d.setData(dm.servidor()
                          .getHisVacacion(dm.empresa(), dm.empleado(), referencia, datosEmpleado)
                          .toByteArray());
        }
        dm.cdsEmpVacacion().setData(datosEmpleado.toByteArray());
        if (vacGlobalBooleano(dm, VacacionesRecursos::kGlobalSaldoExpediente)) {
            dm.cdsSaldoVacaciones().refrescar();
        }
    };
    his.alCrearCampos = [&dm](VelaClientDataSet &d) {
        vacCreaCampos(dm, d);
        vacInstalaCambios(dm, d);
    };
    soloLectura.alCrearCampos = [&dm](VelaClientDataSet &d) { vacCreaCampos(dm, d); };

    his.events().onNewRecord = [&dm](ClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        vacPon(d, "CB_CODIGO", dm.empleado());
        vacPon(d, "VA_TIPO", VacacionesRecursos::kTipoVacacion);
        vacPon(d, "VA_NOMYEAR", c.yearDefault ? c.yearDefault() : 0);
        VelaClientDataSet *empleado = dm.cdsDatosEmpleado();
        const int tipo = empleado != nullptr && empleado->isActive() ? vacEntero(*empleado, "CB_NOMINA") : 0;
        vacPon(d, "VA_NOMTIPO", tipo);
        const int activo = c.periodoTipo ? c.periodoTipo() : 0;
        int numero = 0;
        if (tipo == activo) {
            numero = c.periodoActivo ? c.periodoActivo().numero : 0;
        } else {
            numero = c.periodoInicialTipoNomina ? c.periodoInicialTipoNomina(tipo) : 0;
        }
        if (!vacDerecho(dm, VacacionesRecursos::kDerechoVacaciones, VacacionesRecursos::kPagarAfectadas)) {
            VelaClientDataSet *periodos = vacPeriodos(dm);
            if (periodos == nullptr || !periodos->locate(QStringLiteral("PE_NUMERO"), OleVariant(numero)) ||
                vacEntero(*periodos, "PE_STATUS") > 4) {
                numero = 0;
            }
        }
        vacPon(d, "VA_NOMNUME", numero);
        vacPon(d, "VA_GLOBAL", QStringLiteral("N"));
        vacPon(d, "VA_AJUSTE", QStringLiteral("N"));
    };
    his.events().beforePost = [&dm](ClientDataSet &d) {
        const int tipo = vacEntero(d, "VA_TIPO");
        Field *fin = d.findField(QStringLiteral("VA_FEC_FIN"));
        if (tipo == VacacionesRecursos::kTipoVacacion && fin != nullptr &&
            vacFecha(d, "VA_FEC_INI") > vacFecha(d, "VA_FEC_FIN")) {
            d.field(QStringLiteral("VA_FEC_INI")).focusControl();
            throw DataSetError(
                QString::fromUtf8("La fecha de inicio debe de ser menor ó igual a la de fecha de regreso"));
        }
        vacPon(d, "VA_CAPTURA", OleVariant(DateTime::fromQDate(QDate::currentDate())));
        vacPon(d, "US_CODIGO", dm.contexto().usuario ? dm.contexto().usuario() : 0);
        if (fin != nullptr && tipo == VacacionesRecursos::kTipoCierre) {
            fin->clear();
        }
    };
    his.events().beforeDelete = [&dm](ClientDataSet &d) {
        if (vacEntero(d, "VA_TIPO") != VacacionesRecursos::kTipoCierre) {
            return;
        }
        const DateTime cierre = vacFechaEmpleado(dm, "CB_DER_FEC");
        if (vacFecha(d, "VA_FEC_INI") < cierre) {
            throw DataSetError(QString::fromUtf8("No se permite borrar cierres antes de:") +
                               formatDateTime(QStringLiteral("dd/mmm/yy"), cierre));
        }
    };
    his.alBorrar = [&dm](VelaClientDataSet &d) {
        if (vacPagada(dm, d)) {
            dsDialogoAdvertencia(QStringLiteral("Al borrar Vacaciones"),
                                 QStringLiteral("No tienes derecho a Borrar Vacaciones Pagadas"));
            return;
        }
        if (!dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
            return;
        }
        d.deleteRecord();
        d.enviar();
        vacRefrescaKardex(dm);
        d.refrescar();
    };
    his.alModificar = [&dm](VelaClientDataSet &d) {
        EstadoVacaciones &e = vacEstado(dm);
        e.cambioVacaciones = false;
        if (d.state() != DataSetState::Insert) {
            e.saldosVaca = OleVariant();
        }
        dm.abreForma(vacEntero(d, "VA_TIPO") == VacacionesRecursos::kTipoVacacion
                         ? FormaRecursos::kEditHisVacacion
                         : FormaRecursos::kEditHisCierre);
        vacRefrescaKardex(dm);
        if (e.cambioVacaciones) {
            d.refrescar();
        }
    };
    his.alEnviarDatos = [&dm](VelaClientDataSet &d) { vacEnvia(dm, d); };

    soloLectura.alEnviarDatos = [&dm](VelaClientDataSet &d) { vacEnvia(dm, d); };
    soloLectura.alBorrar = [&dm](VelaClientDataSet &d) {
        if (!dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
            return;
        }
        d.deleteRecord();
        d.enviar();
        vacRefrescaKardex(dm);
        const DateTime fecha = vacFecha(d, "VA_FEC_INI");
        d.setData(dm.servidor().getHisVacacionAFecha(dm.empresa(), dm.empleado(), fecha).toByteArray());
    };

    emp.alCrearCampos = [&dm](VelaClientDataSet &d) {
        for (const char *campo : {"CB_DER_PAG", "CB_V_PAGO", "CB_SUB_PAG", "CB_PRO_PAG", "CB_TOT_PAG",
                                  "CB_DER_GOZ", "CB_V_GOZO", "CB_SUB_GOZ", "CB_PRO_GOZ", "CB_TOT_GOZ",
                                  "CB_DER_PV", "CB_V_PRIMA", "CB_SUB_PV", "CB_PRO_PV", "CB_TOT_PV"}) {
            d.maskPesos(QLatin1String(campo));
        }
        for (const char *campo : {"CB_FEC_VAC", "CB_DER_FEC", "CB_FEC_ANT"}) {
            d.maskFecha(QLatin1String(campo));
        }
        const ContextoRecursos &c = dm.contexto();
        VelaClientDataSet *tablas =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsSSocial")) : nullptr;
        if (tablas != nullptr) {
            tablas->conectar();
        }
        if (Field *tabla = d.findField(QStringLiteral("CB_TABLASS"))) {
            tabla->events().onGetText = [tablas](const Field &f, bool) {
                const QString codigo = f.asString();
                QString descripcion;
                if (auto *lookup = dynamic_cast<VelaLookupDataSet *>(tablas)) {
                    lookup->lookupKey(codigo, QString(), descripcion);
                }
                return codigo + QStringLiteral(" : ") + descripcion;
            };
        }
    };

    saldos.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        OleVariant suma;
        d.setData(dm.servidor().getSaldosVacaciones(dm.empresa(), dm.empleado(), suma).toByteArray());
        dm.cdsSaldoVacacionesTotales().setData(suma.toByteArray());
    };
    saldos.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *campo : {"VS_D_PAGO", "VS_D_GOZO", "VS_D_PRIMA", "VS_CB_SAL"}) {
            d.maskPesos(QLatin1String(campo));
        }
        for (const char *campo : {"VS_PAGO", "VS_S_PAGO", "VS_GOZO", "VS_S_GOZO", "VS_PRIMA", "VS_S_PRIMA"}) {
            d.maskHoras(QLatin1String(campo));
        }
        d.maskFecha(QStringLiteral("VS_FEC_VEN"));
    };
    totales.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *campo : {"SaldoGozo", "SaldoPago", "SaldoPrima"}) {
            d.maskHoras(QLatin1String(campo));
        }
    };

    dm.kardex().saldaVacacionesReingreso = [&dm](DateTime fecha, DateTime ingreso, DateTime antiguedad) {
        VacacionesRecursos::saldaVacacionesReingreso(dm, fecha, ingreso, antiguedad);
    };
}

} // namespace cardo
