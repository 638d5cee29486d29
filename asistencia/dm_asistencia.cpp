#include "asistencia/dm_asistencia.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/tools_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "foundation/reglas_periodo.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/super/api_cliente_super.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

const char *const kAsisDataSets[] = {
    "cdsAsisTarjeta",          "cdsAutorizaciones",
    "cdsAsisCalendario",       "cdsChecadas",
    "cdsHorarioTemp",          "cdsErrores",
    "cdsAutoXAprobar",         "cdsClasifiTemp",
    "cdsCalendarioEmpleado",   "cdsGridTarjetasPeriodo",
    "cdsCosteoTransferencias", "cdsCosteoTarjetaLookup",
};

// The global that turns approval of authorized hours on.
constexpr int kGlobalAprobarAutorizaciones = 180;
// The first of the settings that make a motive mandatory per authorization kind (169 + index).
constexpr int kGlobalMotivoAutorizacionBase = 169;
// The right entry and bit that let a user add cards from the period grid.
constexpr int kDerechoAgregarTarjeta = 55;
constexpr int kBitAgregarTarjeta = 2;
constexpr int kGlobalFechaLimite = 182;

// The kinds of the period grid: hours field, in index order (list lfAutorizaChecadas).
const std::vector<QString> kAsisCamposAutorizacion = {
    QStringLiteral("PER_CG"),        QStringLiteral("PER_SG"),         QStringLiteral("HRS_EXTRAS"),
    QStringLiteral("DESCANSO"),      QStringLiteral("PER_CG_ENT"),     QStringLiteral("PER_SG_ENT"),
    QStringLiteral("PRE_FUERA_JOR"), QStringLiteral("PRE_DENTRO_JOR"),
};

// The order in which the period grid's post checks the motives of the kinds.
const int kAsisOrdenMotivos[] = {2, 3, 0, 4, 1, 5, 6, 7};

// The lookup fields of the card: name, code field, source.
const std::tuple<const char *, const char *, const char *> kAsisNombresTarjeta[] = {
    {"HO_DESCRIP", "HO_CODIGO", "cdsHorarios"},  {"TU_DESCRIP", "CB_TURNO", "cdsTurnos"},
    {"PU_DESCRIP", "CB_PUESTO", "cdsPuestos"},   {"Clasifi", "CB_CLASIFI", "cdsClasifi"},
    {"NO_DESCRIP", "CB_NOMINA", "cdsTPeriodos"}, {"IN_ELEMENT", "AU_TIPO", "cdsIncidencias"},
};

const char *const kAsisHorasCalendario[] = {"AU_HORASCK", "AU_HORAS",  "AU_PER_CG",  "AU_PER_SG",
                                            "AU_TRIPLES", "AU_EXTRAS", "AU_DES_TRA", "AU_TARDES"};

Field *asisCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.findField(QString::fromLatin1(nombre));
}

void asisLista(VelaClientDataSet &ds, const char *campo, ListasFijas lista)
{
    ds.listaFija(QString::fromLatin1(campo), lista);
}

void asisHoras(VelaClientDataSet &ds, std::initializer_list<const char *> campos)
{
    for (const char *c : campos) {
        ds.maskHoras(QString::fromLatin1(c));
    }
}

bool asisEsErrorPreNominaAutorizada(const QString &mensaje)
{
    return mensaje.contains(QStringLiteral(" Pre-Nómina Autorizada"));
}

// The long weekday name of a date, for the calculated AU_DIA_SEM.
void asisDiaSemana(ClientDataSet &ds)
{
    Field *dia = asisCampo(ds, "AU_DIA_SEM");
    Field *fecha = asisCampo(ds, "AU_FECHA");
    if (dia != nullptr && fecha != nullptr) {
        dia->setAsString(fecha->asDateTime().days() > 0 ? nombreDiaSemana(fecha->asDateTime()) : QString());
    }
}

} // namespace

DmAsistencia::DmAsistencia(ContextoAsistencia contexto)
    : m_contexto(std::move(contexto))
{
    for (const char *nombre : kAsisDataSets) {
        crea(QString::fromLatin1(nombre));
    }
    cdsChecadas().setIndexFieldNames(QStringLiteral("CH_H_REAL"));
    instalaTarjeta();
    instalaChecadas();
    instalaCalendario();
    instalaGridPeriodo();
    instalaAutorizaciones();
    instalaAutoXAprobar();
    instalaHorarioTemp();
    instalaClasifiTemp();
    instalaTransferencias();
}

DmAsistencia::~DmAsistencia() = default;

VelaClientDataSet &DmAsistencia::crea(const QString &nombre)
{
    auto ds = std::make_unique<VelaClientDataSet>();
    ds->setName(nombre);
    ds->setOwnerName(QStringLiteral("dmAsistencia"));
    VelaClientDataSet &ref = *ds;
    m_dataSets.emplace(nombre, std::move(ds));
    return ref;
}

VelaClientDataSet &DmAsistencia::dataSet(const QString &nombre)
{
    VelaClientDataSet *ds = findDataSet(nombre);
    if (ds == nullptr) {
        throw Error(QStringLiteral("No existe el conjunto de datos %1").arg(nombre));
    }
    return *ds;
}

VelaClientDataSet *DmAsistencia::findDataSet(const QString &nombre)
{
    const auto it = m_dataSets.find(nombre);
    return it == m_dataSets.end() ? nullptr : it->second.get();
}

// ---- The context ----

OleVariant DmAsistencia::empresa() const
{
    return m_contexto.empresa ? m_contexto.empresa() : OleVariant();
}

int DmAsistencia::empleado() const
{
    return m_contexto.empleado ? m_contexto.empleado() : 0;
}

int DmAsistencia::usuario() const
{
    return m_contexto.usuario ? m_contexto.usuario() : 0;
}

DateTime DmAsistencia::fechaAsistencia() const
{
    return m_contexto.fechaAsistencia ? m_contexto.fechaAsistencia() : DateTime();
}

bool DmAsistencia::globalBooleano(int global) const
{
    return m_contexto.globalBooleano && m_contexto.globalBooleano(global);
}

VelaLookupDataSet *DmAsistencia::lookup(const QString &nombre) const
{
    return m_contexto.lookupTablas ? m_contexto.lookupTablas(nombre) : nullptr;
}

VelaLookupDataSet *DmAsistencia::lookupConectado(const QString &nombre) const
{
    VelaLookupDataSet *fuente = m_contexto.dataSetCatalogos
                                    ? dynamic_cast<VelaLookupDataSet *>(m_contexto.dataSetCatalogos(nombre))
                                    : nullptr;
    if (fuente == nullptr) {
        fuente = lookup(nombre);
    }
    if (fuente != nullptr) {
        fuente->conectar();
    }
    return fuente;
}

APIClienteAsistencia &DmAsistencia::servidor() const
{
    return APIClienteAsistencia::getSingleton();
}

APIClienteSuper &DmAsistencia::servidorSuper() const
{
    return APIClienteSuper::getSingleton();
}

void DmAsistencia::avisa(const std::vector<int> &entidades)
{
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio(entidades);
    }
}

// ---- Change notification ----

void DmAsistencia::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    const auto hay = [&entidades](int entidad) {
        return std::find(entidades.begin(), entidades.end(), entidad) != entidades.end();
    };
    const auto marca = [this](const char *nombre) { dataSet(QString::fromLatin1(nombre)).setDataChange(); };
    if (hay(kEntidadAusencia) || estado == TipoEstado::stEmpleado) {
        marca("cdsAsisCalendario");
        if (!m_registrandoTarjetas) {
            marca("cdsAsisTarjeta");
        }
        marca("cdsAutorizaciones");
    }
    if (hay(kEntidadAusencia) || estado == TipoEstado::stFecha) {
        if (!m_registrandoTarjetas) {
            marca("cdsAsisTarjeta");
        }
        marca("cdsAutorizaciones");
        marca("cdsClasifiTemp");
    }
    if (hay(kEntidadChecadas)) {
        marca("cdsAsisTarjeta");
    }
    if (hay(kEntidadTransferencias)) {
        marca("cdsCosteoTransferencias");
        marca("cdsAsisTarjeta");
    }
}

// ---- Shared handlers ----

void DmAsistencia::puedeCambiarTarjetaBeforePost(ClientDataSet &ds)
{
    if (!m_contexto.puedeCambiarTarjeta) {
        return;
    }
    Field *fecha = asisCampo(ds, "AU_FECHA");
    Field *codigo = asisCampo(ds, "CB_CODIGO");
    if (fecha == nullptr || codigo == nullptr) {
        return;
    }
    if (!m_contexto.puedeCambiarTarjeta(fecha->asDateTime(), codigo->asInteger())) {
        ds.cancel();
        throw SilentAbort();
    }
}

// Refuses a schedule code that is unknown or inactive; answers whether the code was looked up
// (false for an empty code or while the schedules are not loaded), leaving the schedules on it.
bool DmAsistencia::validaHorario(const QString &codigo) const
{
    ClientDataSet *horarios = m_contexto.horarios ? m_contexto.horarios() : nullptr;
    if (codigo.isEmpty() || horarios == nullptr || !horarios->isActive()) {
        return false;
    }
    if (!horarios->locate(QStringLiteral("HO_CODIGO"), OleVariant(codigo))) {
        throw ValidationError(
            QStringLiteral("No Existe el Código: %1 en %2").arg(codigo, QStringLiteral("Horarios")));
    }
    const Field *activo = horarios->findField(QStringLiteral("HO_ACTIVO"));
    if (activo != nullptr && activo->asString() == QStringLiteral("N")) {
        throw ValidationError(
            QStringLiteral("No está Activo el Código: %1 en %2").arg(codigo, QStringLiteral("Horarios")));
    }
    return true;
}

void DmAsistencia::hoCodigoChange(Field &field)
{
    if (!m_agregandoTarjeta && !m_cambiaComboFestivo) {
        if (Field *manual = asisCampo(field.dataSet(), "AU_HOR_MAN")) {
            manual->setAsString(QStringLiteral("S"));
        }
    }
    m_cambiaComboFestivo = false;
}

void DmAsistencia::camposUsuario(ClientDataSet &ds, const char *campo)
{
    Field *f = asisCampo(ds, campo);
    if (f == nullptr) {
        return;
    }
    f->events().onGetText = [this](const Field &u, bool) {
        const int numero = u.asInteger();
        if (numero == 0) {
            return QString();
        }
        const QString nombre = m_contexto.nombreUsuario ? m_contexto.nombreUsuario(numero) : QString();
        return QString::number(numero) + QLatin1Char('=') + nombre;
    };
}

ReconcileAction DmAsistencia::cdsReconcileError(ClientDataSet &row, UpdateKind kind,
                                                const ReconcileError &error, bool tarjeta)
{
    if (tarjeta) {
        m_grabandoTarjeta = !asisEsErrorPreNominaAutorizada(error.message);
    }
    return reconciliaErrorGeneral(row, kind, error);
}

// ---- The card ----

void DmAsistencia::inicializaTarjeta(ClientDataSet &ds)
{
    ds.field(QStringLiteral("CB_CODIGO"))
        .setAsInteger(m_registrandoTarjetas ? m_empleadoRegTarjeta : empleado());
    ds.field(QStringLiteral("AU_FECHA"))
        .setAsDateTime(m_registrandoTarjetas ? m_fechaRegTarjeta : fechaAsistencia());
    if (Field *manual = asisCampo(ds, "AU_HOR_MAN")) {
        manual->setAsString(QStringLiteral("N"));
    }
}

void DmAsistencia::asignaClasificacionTarjeta(ClientDataSet &ds)
{
    if (ds.state() != DataSetState::Insert) {
        return;
    }
    if (m_contexto.cursorEspera) {
        m_contexto.cursorEspera(true);
    }
    m_agregandoTarjeta = true;
    const auto fin = qScopeGuard([this] {
        m_agregandoTarjeta = false;
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(false);
        }
    });
    const int codigo = ds.field(QStringLiteral("CB_CODIGO")).asInteger();
    const DateTime fecha = ds.field(QStringLiteral("AU_FECHA")).asDateTime();
    if (m_contexto.datosClasificacion) {
        const DatosClasificacion d = m_contexto.datosClasificacion(codigo, fecha);
        const auto pon = [&ds](const char *campo, const QString &valor) {
            if (Field *f = asisCampo(ds, campo)) {
                f->setAsString(valor);
            }
        };
        pon("CB_CLASIFI", d.clasificacion);
        pon("CB_TURNO", d.turno);
        pon("CB_PUESTO", d.puesto);
        const QString niveles[] = {d.nivel1, d.nivel2, d.nivel3, d.nivel4, d.nivel5,
                                   d.nivel6, d.nivel7, d.nivel8, d.nivel9};
        for (int i = 0; i < 9; ++i) {
            pon(QStringLiteral("CB_NIVEL%1").arg(i + 1).toLatin1().constData(), niveles[i]);
        }
        if (Field *f = asisCampo(ds, "CB_SALARIO")) {
            f->setAsCurrency(d.salario);
        }
        if (Field *f = asisCampo(ds, "CB_NOMINA")) {
            f->setAsInteger(d.nomina);
        }
    }
    Field *turno = asisCampo(ds, "CB_TURNO");
    if (turno == nullptr || turno->asString().trimmed().isEmpty()) {
        return;
    }
    const StatusHorario status = getStatusHorario(turno->asString(), fecha);
    ds.field(QStringLiteral("HO_CODIGO")).setAsString(status.horario);
    m_horario = status.horario;
    if (Field *f = asisCampo(ds, "AU_STATUS")) {
        f->setAsInteger(int(status.status));
    }
}

void DmAsistencia::instalaTarjeta()
{
    VelaClientDataSet &tarjeta = cdsAsisTarjeta();
    tarjeta.alAdquirirDatos = [this](VelaClientDataSet &d) {
        m_horario.clear();
        const int codigo = m_registrandoTarjetas ? m_empleadoRegTarjeta : empleado();
        const DateTime fecha = m_registrandoTarjetas ? m_fechaRegTarjeta : fechaAsistencia();
        OleVariant paquete;
        OleVariant checadas;
        // The packets that the last save returned serve only the card that it saved.
        if (m_grabandoTarjeta && codigo == m_empleadoGrabado && fecha == m_fechaGrabada &&
            m_newTarjeta.isByteArray() && m_newChecadas.isByteArray()) {
            paquete = m_newTarjeta;
            checadas = m_newChecadas;
        } else {
            m_grabandoTarjeta = false;
            paquete = servidor().getTarjeta(empresa(), codigo, fecha, checadas);
        }
        if (!paquete.isByteArray() || !checadas.isByteArray()) {
            throw Error(QStringLiteral("El servidor no devolvió la tarjeta del empleado %1").arg(codigo));
        }
        d.setData(paquete.toByteArray());
        m_checadasBuffer = checadas;
        cdsChecadas().setData(checadas.toByteArray());
        m_checadasHayBuffer = false;
    };
    tarjeta.alCrearCampos = [this](VelaClientDataSet &d) {
        asisLista(d, "AU_STATUS", ListasFijas::lfStatusAusencia);
        asisLista(d, "AU_TIPODIA", ListasFijas::lfTipoDiaAusencia);
        asisLista(d, "AU_OUT2EAT", ListasFijas::lfOut2Eat);
        asisLista(d, "AU_STA_FES", ListasFijas::lfStatusFestivos);
        asisHoras(d, {"AU_HORASCK"});
        d.maskFecha(QStringLiteral("AU_FECHA"));
        camposUsuario(d, "US_CODIGO");
        if (d.findField(QStringLiteral("AU_DIA_SEM")) == nullptr) {
            d.createCalculated(QStringLiteral("AU_DIA_SEM"), FieldType::String, 10);
        }
        if (d.findField(QStringLiteral("AU_PERIODO")) == nullptr) {
            d.createCalculated(QStringLiteral("AU_PERIODO"), FieldType::String, 20);
        }
        // The names of the card's codes, from the catalogs and the tables.
        for (const auto &[nombre, llave, fuente] : kAsisNombresTarjeta) {
            if (d.findField(QString::fromLatin1(nombre)) == nullptr &&
                d.findField(QString::fromLatin1(llave))) {
                if (VelaLookupDataSet *l = lookupConectado(QString::fromLatin1(fuente))) {
                    d.createSimpleLookup(*l, QString::fromLatin1(nombre), QString::fromLatin1(llave));
                }
            }
        }
        if (Field *f = asisCampo(d, "AU_FECHA")) {
            f->events().onChange = [this](Field &campo) { asignaClasificacionTarjeta(campo.dataSet()); };
        }
        // The schedule counts as set by hand only when it differs from the one last set here.
        const auto manual = [this](Field &campo) {
            ClientDataSet &ds = campo.dataSet();
            if (!m_agregandoTarjeta && !m_cambiaComboFestivo) {
                const QString codigo = ds.field(QStringLiteral("HO_CODIGO")).asString();
                if (codigo != m_horario) {
                    m_horario = codigo;
                    if (Field *f = asisCampo(ds, "AU_HOR_MAN")) {
                        f->setAsString(QStringLiteral("S"));
                    }
                }
            }
            m_cambiaComboFestivo = false;
        };
        if (Field *f = asisCampo(d, "HO_CODIGO")) {
            f->events().onChange = manual;
        }
        if (Field *f = asisCampo(d, "AU_STATUS")) {
            f->events().onChange = manual;
        }
    };
    tarjeta.events().onCalcFields = [](ClientDataSet &ds) {
        asisDiaSemana(ds);
        if (Field *periodo = asisCampo(ds, "AU_PERIODO")) {
            Field *year = asisCampo(ds, "PE_YEAR");
            Field *tipo = asisCampo(ds, "PE_TIPO");
            Field *numero = asisCampo(ds, "PE_NUMERO");
            periodo->setAsString(
                year != nullptr && tipo != nullptr && numero != nullptr && numero->asInteger() > 0
                    ? nombrePeriodo(year->asInteger(), tipo->asInteger(), numero->asInteger())
                    : QString());
        }
    };
    tarjeta.events().onNewRecord = [this](ClientDataSet &ds) { inicializaTarjeta(ds); };
    tarjeta.events().afterInsert = [this](ClientDataSet &) {
        VelaClientDataSet &checadas = cdsChecadas();
        if (checadas.isActive()) {
            m_checadasBuffer = OleVariant::fromByteArray(checadas.data());
            m_checadasHayBuffer = true;
            checadas.emptyDataSet();
        } else {
            m_checadasHayBuffer = false;
        }
    };
    tarjeta.events().afterCancel = [this](ClientDataSet &) {
        VelaClientDataSet &checadas = cdsChecadas();
        if (checadas.isActive()) {
            checadas.cancelUpdates();
            if (m_checadasHayBuffer && m_checadasBuffer.isByteArray()) {
                checadas.setData(m_checadasBuffer.toByteArray());
            }
        }
    };
    tarjeta.events().beforePost = [this](ClientDataSet &ds) { puedeCambiarTarjetaBeforePost(ds); };
    tarjeta.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, true);
    };
    tarjeta.alAgregar = [this](VelaClientDataSet &) { registraTarjetas(TipoRegTarjeta::eAgregarTarjeta); };
    tarjeta.alModificar = [this](VelaClientDataSet &) {
        registraTarjetas(TipoRegTarjeta::eModificarTarjeta);
    };
    tarjeta.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(QStringLiteral("¿ Desea Borrar Esta Tarjeta ?"))) {
            d.deleteRecord();
            d.enviar();
        }
    };
    tarjeta.alEnviarDatos = [this](VelaClientDataSet &d) { grabaTarjeta(d); };
}

void DmAsistencia::grabaTarjeta(VelaClientDataSet &tarjeta)
{
    VelaClientDataSet &checadas = cdsChecadas();
    if (checadas.isActive()) {
        checadas.postData();
    }
    const int cambiosChecadas = checadas.isActive() ? checadas.changeCount() : 0;
    const OleVariant deltaChecadas =
        cambiosChecadas > 0 ? OleVariant::fromByteArray(checadas.delta()) : OleVariant::null();
    tarjeta.postData();
    // A card without changes of its own still travels with its punches: it goes as a modified row
    // whose values are the stored ones, so the server sees the card and nothing in it changes.
    if (tarjeta.changeCount() == 0) {
        if (tarjeta.isEmpty()) {
            tarjeta.append();
        } else {
            tarjeta.edit();
            Field &codigo = tarjeta.field(QStringLiteral("CB_CODIGO"));
            codigo.setAsInteger(codigo.asInteger());
        }
        tarjeta.post();
    }
    int errores = tarjeta.changeCount();
    int erroresChecadas = cambiosChecadas;
    OleVariant valor;
    OleVariant nuevaTarjeta;
    OleVariant nuevasChecadas;
    const int codigo = tarjeta.field(QStringLiteral("CB_CODIGO")).asInteger();
    const DateTime fecha = tarjeta.field(QStringLiteral("AU_FECHA")).asDateTime();
    const OleVariant resultado =
        servidor().grabaTarjeta(empresa(), tarjeta.deltaNull(), deltaChecadas, errores, erroresChecadas,
                                valor, nuevaTarjeta, nuevasChecadas);
    m_newTarjeta = nuevaTarjeta;
    m_newChecadas = nuevasChecadas;
    m_empleadoGrabado = codigo;
    m_fechaGrabada = fecha;
    m_grabandoTarjeta = true;
    bool reconciliado = tarjeta.reconciliar(resultado);
    if (reconciliado && cambiosChecadas > 0) {
        reconciliado = checadas.reconciliar(valor);
    }
    if (reconciliado) {
        avisa({kEntidadAusencia, kEntidadChecadas, kEntidadPeriodo});
        const auto fin = qScopeGuard([this] {
            m_grabandoTarjeta = false;
            m_horario.clear();
        });
        tarjeta.refrescar();
        return;
    }
    // An incomplete save never leaves its packets to a later fetch: the next one asks the server.
    m_grabandoTarjeta = false;
    if (tarjeta.changeCount() > 0 || (checadas.isActive() && checadas.changeCount() > 0)) {
        if (!tarjeta.isEditing() && !tarjeta.isEmpty()) {
            tarjeta.edit();
        }
    }
}

// ---- Punches ----

bool DmAsistencia::permiteMotivoChecadaManual() const
{
    return globalBooleano(kGlobalPermiteMotivoChecada);
}

bool DmAsistencia::motivoChecadaManualObligatorio() const
{
    return globalBooleano(kGlobalMotivoChecadaObligatorio) && permiteMotivoChecadaManual();
}

void DmAsistencia::instalaChecadas()
{
    VelaClientDataSet &checadas = cdsChecadas();
    checadas.alModificar = [](VelaClientDataSet &) {};
    checadas.alCrearCampos = [this](VelaClientDataSet &d) {
        // The punch lists show the time, its kind and qualification, the hours and the motive.
        static const std::pair<const char *, const char *> kColumnas[] = {
            {"CH_H_REAL", "Hora"},         {"CH_H_AJUS", "Ajustada"}, {"CH_TIPO", "Tipo"},
            {"CH_DESCRIP", "Descripción"}, {"CH_HOR_ORD", "Horas"},   {"CH_HOR_EXT", "Extras"},
            {"CH_RELOJ", "Reloj"},         {"CH_MOTIVO", "Motivo"},
        };
        for (int i = 0; i < d.fieldCount(); ++i) {
            d.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, titulo] : kColumnas) {
            if (Field *f = asisCampo(d, campo)) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(titulo));
            }
        }
        asisLista(d, "CH_TIPO", ListasFijas::lfTipoChecadas);
        asisLista(d, "CH_DESCRIP", ListasFijas::lfDescripcionChecadas);
        d.maskTime(QStringLiteral("CH_H_REAL"));
        asisHoras(d, {"CH_HOR_ORD", "CH_HOR_EXT"});
        const auto tipo = [](const Field &f) {
            const Field *t = f.dataSet().findField(QStringLiteral("CH_TIPO"));
            return t != nullptr ? t->asInteger() : 0;
        };
        if (Field *f = asisCampo(d, "CH_H_REAL")) {
            f->events().onSetText = [](Field &campo, const QString &texto) {
                campo.setAsString(normalizaChecada(texto));
            };
            f->events().onValidate = [tipo](Field &campo) {
                if (esTipoAutorizacion(tipo(campo))) {
                    throw ValidationError(QStringLiteral("No Se Pueden Modificar Las Autorizaciones"));
                }
                validaChecada(campo.asString());
            };
            f->events().onChange = [this](Field &campo) {
                ClientDataSet &ds = campo.dataSet();
                ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
                Field *motivo = asisCampo(ds, "CH_MOTIVO");
                if (motivo != nullptr && motivo->asString().trimmed().isEmpty() &&
                    !m_ultimoMotivoCh.isEmpty()) {
                    motivo->setAsString(m_ultimoMotivoCh);
                }
                if (Field *ajustada = asisCampo(ds, "CH_H_AJUS")) {
                    ajustada->setAsString(campo.asString());
                }
            };
        }
        if (Field *f = asisCampo(d, "CH_H_AJUS")) {
            f->setAlignment(FieldAlignment::Right);
            f->events().onGetText = [](const Field &campo, bool) {
                return textoHoraAjustada(campo.asString());
            };
        }
        if (Field *f = asisCampo(d, "CH_HOR_DES")) {
            f->events().onGetText = [tipo](const Field &campo, bool) {
                const int t = tipo(campo);
                return t >= 0 && t <= 4 ? formatFloat(QStringLiteral("#0.00;;#"), campo.asFloat())
                                        : QString();
            };
        }
        if (Field *f = asisCampo(d, "CH_APRUEBA")) {
            f->events().onGetText = [tipo](const Field &campo, bool) {
                return esTipoAutorizacion(tipo(campo))
                           ? formatFloat(QStringLiteral("#0.00;;#"), campo.asFloat())
                           : QString();
            };
        }
        if (Field *f = asisCampo(d, "CH_RELOJ")) {
            f->events().onGetText = [this, tipo](const Field &campo, bool) {
                return permiteMotivoChecadaManual() && esTipoAutorizacion(tipo(campo)) ? QString()
                                                                                       : campo.asString();
            };
        }
        if (Field *f = asisCampo(d, "CH_MOTIVO")) {
            f->events().onGetText = [this, tipo](const Field &campo, bool) {
                if (permiteMotivoChecadaManual() && esTipoAutorizacion(tipo(campo))) {
                    const Field *reloj = campo.dataSet().findField(QStringLiteral("CH_RELOJ"));
                    return reloj != nullptr ? reloj->asString() : QString();
                }
                return campo.asString();
            };
            f->events().onValidate = [this, tipo](Field &campo) {
                const QString motivo = campo.asString().trimmed();
                if (motivo.isEmpty()) {
                    return;
                }
                if (esTipoAutorizacion(tipo(campo))) {
                    throw ValidationError(QStringLiteral("No Se Pueden Modificar Las Autorizaciones"));
                }
                if (permiteMotivoChecadaManual() &&
                    campo.dataSet().field(QStringLiteral("US_CODIGO")).asInteger() == 0) {
                    throw ValidationError(
                        QStringLiteral("No se puede especificar Motivo: No es una checada Manual"));
                }
                if (VelaLookupDataSet *motivos = lookup(QStringLiteral("cdsMotCheca"))) {
                    validaLookup(motivo.toUpper(), QString(), *motivos);
                }
            };
        }
    };
    checadas.events().onNewRecord = [this](ClientDataSet &ds) {
        VelaClientDataSet &tarjeta = cdsAsisTarjeta();
        const bool hayTarjeta = tarjeta.isActive() && !tarjeta.isEmpty();
        ds.field(QStringLiteral("CB_CODIGO"))
            .setAsInteger(hayTarjeta ? tarjeta.field(QStringLiteral("CB_CODIGO")).asInteger()
                                     : (m_registrandoTarjetas ? m_empleadoRegTarjeta : empleado()));
        ds.field(QStringLiteral("AU_FECHA"))
            .setAsDateTime(hayTarjeta ? tarjeta.field(QStringLiteral("AU_FECHA")).asDateTime()
                                      : (m_registrandoTarjetas ? m_fechaRegTarjeta : fechaAsistencia()));
        ds.field(QStringLiteral("CH_SISTEMA")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("CH_GLOBAL")).setAsString(QStringLiteral("N"));
        // A typed punch starts of unknown kind; the server's processes qualify it.
        if (Field *tipo = asisCampo(ds, "CH_TIPO"); tipo != nullptr && tipo->isNull()) {
            tipo->setAsInteger(0);
        }
    };
    // A change of the punches always leaves the card pending.
    const auto cardEnEdicion = [this](ClientDataSet &) {
        VelaClientDataSet &tarjeta = cdsAsisTarjeta();
        if (!tarjeta.isActive() || tarjeta.isEditing()) {
            return;
        }
        if (tarjeta.isEmpty()) {
            tarjeta.append();
        } else {
            tarjeta.edit();
        }
    };
    checadas.events().afterInsert = cardEnEdicion;
    checadas.events().afterEdit = cardEnEdicion;
    checadas.events().afterDelete = cardEnEdicion;
    checadas.events().beforePost = [this](ClientDataSet &ds) {
        puedeCambiarTarjetaBeforePost(ds);
        if (ds.field(QStringLiteral("US_CODIGO")).asInteger() == 0) {
            return;
        }
        Field &motivo = ds.field(QStringLiteral("CH_MOTIVO"));
        const QString texto = motivo.asString().trimmed();
        if (texto.isEmpty()) {
            if (motivoChecadaManualObligatorio()) {
                throw ValidationError(QStringLiteral("Motivo no puede quedar vacío "));
            }
        } else if (motivo.asString() != texto.toUpper()) {
            motivo.setAsString(texto.toUpper());
        }
    };
    checadas.events().afterPost = [this](ClientDataSet &ds) {
        if (Field *motivo = asisCampo(ds, "CH_MOTIVO")) {
            m_ultimoMotivoCh = motivo->asString();
        }
    };
    checadas.events().afterOpen = [this](ClientDataSet &) { m_ultimoMotivoCh.clear(); };
    checadas.events().afterCancel = [this](ClientDataSet &) { m_ultimoMotivoCh.clear(); };
    checadas.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, true);
    };
}

bool DmAsistencia::getChecadaPuntual(const QString &horario, int tipoChecada, QString &checada)
{
    ClientDataSet *horarios = m_contexto.horarios ? m_contexto.horarios() : nullptr;
    if (horarios == nullptr) {
        checada = horario.trimmed().isEmpty()
                      ? QStringLiteral("Debe seleccionar horario para capturar %1 puntual.")
                            .arg(tipoChecada == 0 ? QStringLiteral("entrada") : QStringLiteral("salida"))
                      : QStringLiteral("No existe el horario seleccionado");
        return false;
    }
    return checadaPuntualHorario(*horarios, horario, tipoChecada, checada);
}

void DmAsistencia::registrarTarjetaPuntual(const QString &checada)
{
    VelaClientDataSet &checadas = cdsChecadas();
    const QString hora = normalizaChecada(checada);
    if (checadas.locate(QStringLiteral("CH_H_REAL"), OleVariant(hora))) {
        throw ValidationError(QStringLiteral("Ya existe checada a las %1").arg(mascaraHora(hora)));
    }
    checadas.append();
    checadas.field(QStringLiteral("CH_H_REAL")).setText(hora);
    if (!motivoChecadaManualObligatorio()) {
        checadas.post();
    }
}

void DmAsistencia::registrarTarjetaPuntualColectiva(ClientDataSet &ds, const QString &checada,
                                                    const QString &campo, const QString &titulo)
{
    const QString hora = normalizaChecada(checada);
    if (campo == QStringLiteral("CHECADA4") && ds.field(QStringLiteral("CHECADA2")).asString() == hora) {
        dsDialogoError(titulo, QStringLiteral("Ya existe checada a las %1").arg(mascaraHora(hora)));
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(campo).setText(hora);
}

// ---- The daily card entry ----

void DmAsistencia::registraTarjetas(TipoRegTarjeta tipo)
{
    VelaClientDataSet &checadas = cdsChecadas();
    m_registrandoTarjetas = true;
    m_tipoRegTarjeta = tipo;
    if (m_empleadoRegTarjeta == 0) {
        m_empleadoRegTarjeta = empleado();
    }
    if (m_fechaRegTarjeta.days() == 0) {
        m_fechaRegTarjeta = fechaAsistencia();
    }
    checadas.setFilter(QStringLiteral("CH_SISTEMA = 'N'"));
    checadas.setFiltered(true);
    const auto fin = qScopeGuard([this] {
        VelaClientDataSet &c = cdsChecadas();
        c.setFiltered(false);
        c.setFilter(QString());
        m_registrandoTarjetas = false;
    });
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("RegTarjeta"));
    }
    if (m_empleadoRegTarjeta == empleado() && m_fechaRegTarjeta == fechaAsistencia()) {
        return;
    }
    if (m_empleadoRegTarjeta != empleado() && m_contexto.setEmpleadoNumero &&
        m_contexto.setEmpleadoNumero(m_empleadoRegTarjeta) && m_contexto.cambiaEmpleadoActivos) {
        m_contexto.cambiaEmpleadoActivos();
    }
    if (m_contexto.setAsistencia) {
        m_contexto.setAsistencia(m_fechaRegTarjeta);
    }
}

// ---- Schedules and the gate ----

StatusHorario DmAsistencia::getStatusHorario(const QString &turno, DateTime referencia)
{
    OleVariant parametros = OleVariant::createArray(0, 1);
    parametros.setAt(0, OleVariant(turno));
    parametros.setAt(1, OleVariant(referencia));
    const OleVariant respuesta = servidor().getHorarioStatus(empresa(), parametros);
    StatusHorario status;
    if (respuesta.isArray() && respuesta.highBound() >= 1) {
        status.horario = respuesta.at(0).toString();
        status.status = StatusAusencia(respuesta.at(1).toInt());
    }
    return status;
}

QString DmAsistencia::getHorarioTurno(int codigo, DateTime fecha, int tipo)
{
    OleVariant parametros = OleVariant::createArray(0, 2);
    parametros.setAt(0, OleVariant(codigo));
    parametros.setAt(1, OleVariant(fecha));
    parametros.setAt(2, OleVariant(tipo));
    const OleVariant respuesta = servidor().getHorarioTurno(empresa(), parametros);
    return respuesta.isArray() && respuesta.highBound() >= 0 ? respuesta.at(0).toString() : QString();
}

bool DmAsistencia::puedeCambiarTarjetaStatus(DateTime inicial, int codigo, StatusPeriodo limite,
                                             bool puedeModificar, QString &mensaje)
{
    if (puedeModificar) {
        return true;
    }
    if (servidor().puedeCambiarTarjetaStatus(empresa(), inicial, codigo, int(limite))) {
        return true;
    }
    mensaje = QStringLiteral("No se Puede Modificar Tarjetas de Nóminas con Status Mayor a %1")
                  .arg(obtieneElemento(ListasFijas::lfStatusPeriodo, int(limite)));
    return false;
}

// ---- Calendars ----

void DmAsistencia::instalaCalendario()
{
    VelaClientDataSet &calendario = cdsAsisCalendario();
    calendario.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const OleVariant paquete =
            servidor().getCalendario(empresa(), empleado(), m_calendarioInicio, m_calendarioFin);
        if (!paquete.isByteArray()) {
            throw Error(
                QStringLiteral("El servidor no devolvió el calendario del empleado %1").arg(empleado()));
        }
        d.setData(paquete.toByteArray());
    };
    calendario.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("AU_FECHA"));
        asisLista(d, "AU_STATUS", ListasFijas::lfStatusAusencia);
        asisLista(d, "AU_TIPODIA", ListasFijas::lfTipoDiaAusencia);
        asisHoras(
            d, {"AU_HORASCK", "AU_HORAS", "AU_EXTRAS", "AU_PER_CG", "AU_PER_SG", "AU_DES_TRA", "AU_TARDES"});
        camposUsuario(d, "US_CODIGO");
        if (d.findField(QStringLiteral("AU_DIA_SEM")) == nullptr) {
            d.createCalculated(QStringLiteral("AU_DIA_SEM"), FieldType::String, 10);
        }
        if (Field *f = asisCampo(d, "AU_FECHA")) {
            f->events().onChange = [this](Field &campo) { asignaClasificacionTarjeta(campo.dataSet()); };
        }
        for (const char *nombre : {"HO_CODIGO", "AU_STATUS"}) {
            if (Field *f = asisCampo(d, nombre)) {
                f->events().onChange = [this](Field &campo) { hoCodigoChange(campo); };
            }
        }
    };
    calendario.events().onCalcFields = &asisDiaSemana;
    calendario.events().onNewRecord = [this](ClientDataSet &ds) {
        inicializaTarjeta(ds);
        if (Field *f = asisCampo(ds, "AU_TIPODIA")) {
            f->setAsInteger(0);
        }
        for (const char *horas : kAsisHorasCalendario) {
            if (Field *f = asisCampo(ds, horas)) {
                f->setAsFloat(0);
            }
        }
    };
    calendario.events().beforePost = [this](ClientDataSet &ds) { puedeCambiarTarjetaBeforePost(ds); };
    calendario.events().afterDelete = [this](ClientDataSet &) { grabaCambiosCalendario(); };
    calendario.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                  const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, false);
    };
    calendario.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditCalendario"));
        }
    };
    calendario.alEnviarDatos = [this](VelaClientDataSet &d) {
        const DateTime fecha = d.isEmpty() ? DateTime() : d.field(QStringLiteral("AU_FECHA")).asDateTime();
        if (grabaCambiosCalendario()) {
            d.refrescar();
            if (fecha.days() != 0) {
                d.locate(QStringLiteral("AU_FECHA"), OleVariant(fecha));
            }
        }
    };
}

bool DmAsistencia::grabaCambiosCalendario()
{
    VelaClientDataSet &calendario = cdsAsisCalendario();
    calendario.postData();
    if (calendario.changeCount() == 0) {
        return true;
    }
    int errores = calendario.changeCount();
    const OleVariant resultado = servidor().grabaCalendario(empresa(), calendario.deltaNull(), errores);
    if (calendario.reconciliar(resultado)) {
        avisa({kEntidadAusencia, kEntidadPeriodo});
        return true;
    }
    return false;
}

void DmAsistencia::setCalendarioInicio()
{
    m_calendarioInicio = inicioMes(fechaAsistencia());
    m_calendarioFin = fechaAsistencia();
}

void DmAsistencia::aplicaFiltros(const QString &filtros)
{
    VelaClientDataSet &calendario = cdsAsisCalendario();
    calendario.setFilter(filtros);
    calendario.setFiltered(true);
}

void DmAsistencia::resetCalendarioEmpleadoActivo(DateTime inicio, DateTime fin)
{
    const OleVariant paquete = servidor().getCalendarioEmpleado(empresa(), empleado(), inicio, fin);
    if (!paquete.isByteArray()) {
        throw Error(QStringLiteral("El servidor no devolvió el calendario del empleado %1").arg(empleado()));
    }
    cdsCalendarioEmpleado().setData(paquete.toByteArray());
}

void DmAsistencia::muestraCalendarioEmpleado()
{
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("CalendarioEmpleado"));
    }
}

void DmAsistencia::muestraCalendarioVacacion(double diasGozar)
{
    m_diasGozar = diasGozar;
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("CalendarioVacacion"));
    }
}

namespace {

// The hourglass during one of the leave questions, put back in every case.
class AsisEspera final
{
public:
    explicit AsisEspera(const std::function<void(bool)> &cursor)
        : m_cursor(cursor)
    {
        if (m_cursor) {
            m_cursor(true);
        }
    }
    ~AsisEspera()
    {
        if (m_cursor) {
            m_cursor(false);
        }
    }
    AsisEspera(const AsisEspera &) = delete;
    AsisEspera &operator=(const AsisEspera &) = delete;

private:
    const std::function<void(bool)> &m_cursor;
};

Currency asisMoneda(double valor)
{
    return Currency::fromDouble(valor);
}

} // namespace

Currency DmAsistencia::getVacaDiasGozar(int codigo, DateTime inicio, DateTime fin)
{
    const AsisEspera espera(m_contexto.cursorEspera);
    return asisMoneda(servidor().getVacaDiasGozar(empresa(), codigo, inicio, fin));
}

DateTime DmAsistencia::getVacaFechaRegreso(int codigo, DateTime inicio, Currency gozo, double &diasRango)
{
    const AsisEspera espera(m_contexto.cursorEspera);
    return servidor().getVacaFechaRegreso(empresa(), codigo, inicio, gozo.toDouble(), diasRango);
}

Currency DmAsistencia::getPermisoDiasHabiles(int codigo, DateTime inicio, DateTime fin)
{
    const AsisEspera espera(m_contexto.cursorEspera);
    return asisMoneda(servidor().getPermisoDiasHabiles(empresa(), codigo, inicio, fin));
}

DateTime DmAsistencia::getPermisoFechaRegreso(int codigo, DateTime inicio, int dias, double &diasRango)
{
    const AsisEspera espera(m_contexto.cursorEspera);
    return servidor().getPermisoFechaRegreso(empresa(), codigo, inicio, double(dias), diasRango);
}

// ---- Authorizations ----

bool DmAsistencia::aprobarPrendido() const
{
    return globalBooleano(kGlobalAprobarAutorizaciones);
}

bool DmAsistencia::tieneDerechoAprobar() const
{
    return m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoAprobar, kBitAprobar);
}

bool DmAsistencia::aprobarAutorizaciones(ClientDataSet &ds, const QString &campoAprobacion) const
{
    if (!aprobarPrendido()) {
        return true;
    }
    const Field *f = ds.findField(campoAprobacion);
    return f == nullptr || f->asInteger() == 0;
}

const std::vector<QString> &DmAsistencia::camposAutorizacion()
{
    return kAsisCamposAutorizacion;
}

int DmAsistencia::indiceAutorizacion(const QString &campo)
{
    QString nombre = campo.toUpper();
    for (const QString &prefijo : {QStringLiteral("M_"), QStringLiteral("OK_"), QStringLiteral("US_")}) {
        if (nombre.startsWith(prefijo) &&
            std::find(kAsisCamposAutorizacion.begin(), kAsisCamposAutorizacion.end(),
                      nombre.mid(prefijo.size())) != kAsisCamposAutorizacion.end()) {
            nombre = nombre.mid(prefijo.size());
            break;
        }
    }
    const auto it = std::find(kAsisCamposAutorizacion.begin(), kAsisCamposAutorizacion.end(), nombre);
    return it == kAsisCamposAutorizacion.end() ? -1 : int(it - kAsisCamposAutorizacion.begin());
}

int DmAsistencia::getTipoMotivo(const QString &campo)
{
    if (!campo.toUpper().startsWith(QStringLiteral("M_"))) {
        return 0;
    }
    return std::max(0, indiceAutorizacion(campo));
}

bool DmAsistencia::faltaMotivoAutorizacion(int indice, double horas, const QString &motivo,
                                           QString &mensaje) const
{
    if (indice < 0 || indice > 7) {
        return false;
    }
    const int global = kGlobalMotivoAutorizacionBase + indice;
    // The two prepaid kinds keep their settings as texts: a text that is not empty counts as on.
    const bool requerido = globalBooleano(global);
    if (requerido && horas != 0 && motivo.trimmed().isEmpty()) {
        mensaje = QStringLiteral("Falta Especificar El Motivo de Autorización de ") +
                  obtieneElemento(ListasFijas::lfAutorizaChecadas, indice);
        return true;
    }
    return false;
}

// ---- The period grid ----

void DmAsistencia::instalaGridPeriodo()
{
    VelaClientDataSet &grid = cdsGridTarjetasPeriodo();
    grid.alAdquirirDatos = [this](VelaClientDataSet &d) {
        m_ultimoMotivoCh.clear();
        const DatosPeriodo periodo = m_contexto.periodoActivo ? m_contexto.periodoActivo() : DatosPeriodo();
        VelaParams parametros;
        parametros.addDate(QStringLiteral("FechaIni"), periodo.inicioAsis);
        parametros.addDate(QStringLiteral("FechaFin"), periodo.finAsis);
        parametros.addDate(QStringLiteral("Year"), DateTime(double(periodo.year)));
        parametros.addInteger(QStringLiteral("Tipo"), int(periodo.tipo));
        parametros.addInteger(QStringLiteral("Numero"), periodo.numero);
        parametros.addInteger(QStringLiteral("Empleado"), empleado());
        parametros.addBoolean(QStringLiteral("PuedeAgregarTarjeta"),
                              m_contexto.tieneDerecho &&
                                  m_contexto.tieneDerecho(kDerechoAgregarTarjeta, kBitAgregarTarjeta));
        parametros.addBoolean(QStringLiteral("PuedeModificarAnteriores"),
                              m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoTarjetasAnteriores,
                                                                                 kBitTarjetasAnteriores));
        parametros.addBoolean(QStringLiteral("EsFechaLimite"), !globalBooleano(kGlobalBloqueoStatus));
        parametros.addDate(QStringLiteral("FechaLimite"),
                           m_contexto.globalFecha ? m_contexto.globalFecha(kGlobalFechaLimite) : DateTime());
        parametros.addBoolean(QStringLiteral("EsSupervisores"), false);
        parametros.addInteger(QStringLiteral("UsuarioActivo"), usuario());
        const OleVariant paquete = servidorSuper().getTarjetasPeriodo(empresa(), parametros.varValues());
        if (!paquete.isByteArray()) {
            throw Error(QStringLiteral("El servidor no devolvió las tarjetas del período"));
        }
        d.setData(paquete.toByteArray());
    };
    grid.alCrearCampos = [this](VelaClientDataSet &d) {
        if (Field *f = asisCampo(d, "AU_FECHA")) {
            f->events().onGetText = [](const Field &campo, bool) {
                if (campo.dataSet().isEmpty() || campo.asDateTime().days() == 0) {
                    return QString();
                }
                const DateTime fecha = campo.asDateTime();
                return dateToStr(fecha) + QStringLiteral(" -  ") +
                       obtieneElemento(ListasFijas::lfDiasSemana, fecha.dayOfWeek() - 1);
            };
        }
        asisLista(d, "AU_STATUS", ListasFijas::lfStatusAusencia);
        asisLista(d, "AU_OUT2EAT", ListasFijas::lfOut2Eat);
        asisHoras(d, {"AU_HORASCK", "AU_NUM_EXT"});
        for (const QString &horas : kAsisCamposAutorizacion) {
            d.maskHoras(horas);
            Field *f = d.findField(horas);
            if (f == nullptr) {
                continue;
            }
            // Authorized hours take typed input only with the approval right.
            f->events().onSetText = [this](Field &campo, const QString &texto) {
                if (!tieneDerechoAprobar()) {
                    return;
                }
                const QString limpio = texto.trimmed();
                bool ok = limpio.isEmpty();
                const double valor = limpio.isEmpty() ? 0.0 : QLocale::c().toDouble(limpio, &ok);
                if (!ok) {
                    throw ValidationError(QStringLiteral("'%1' no es un número válido").arg(texto));
                }
                campo.setAsFloat(valor);
            };
            if (Field *m = d.findField(QStringLiteral("M_") + horas)) {
                const int indice = indiceAutorizacion(horas);
                m->events().onValidate = [this, indice](Field &campo) {
                    VelaLookupDataSet *motivos = lookup(QStringLiteral("cdsMotAuto"));
                    if (motivos != nullptr) {
                        validaLookup(campo.asString().toUpper(),
                                     QStringLiteral("TB_TIPO = %1 OR TB_TIPO = %2").arg(-1).arg(indice),
                                     *motivos);
                    }
                };
            }
        }
        for (const char *nombre : {"HO_CODIGO", "AU_STATUS"}) {
            if (Field *f = asisCampo(d, nombre)) {
                f->events().onChange = [this](Field &campo) { hoCodigoChange(campo); };
            }
        }
        if (Field *f = asisCampo(d, "HO_CODIGO")) {
            f->events().onValidate = [this](Field &campo) {
                const QString codigo = campo.asString().trimmed();
                if (!validaHorario(codigo)) {
                    return;
                }
                ClientDataSet *horarios = m_contexto.horarios();
                if (Field *descripcion = asisCampo(campo.dataSet(), "HO_DESCRIP")) {
                    descripcion->setAsString(horarios->field(QStringLiteral("HO_DESCRIP")).asString());
                }
            };
        }
        for (int n = 1; n <= 4; ++n) {
            const QString checada = QStringLiteral("CHECADA%1").arg(n);
            const QString usuarioCampo = QStringLiteral("US_") + checada;
            const QString motivoCampo = QStringLiteral("MC_") + checada;
            if (Field *f = d.findField(checada)) {
                d.maskTime(checada);
                f->events().onSetText = [](Field &campo, const QString &texto) {
                    campo.setAsString(texto.trimmed().isEmpty() ? QString() : normalizaChecada(texto));
                };
                f->events().onValidate = [](Field &campo) {
                    if (!campo.asString().trimmed().isEmpty()) {
                        validaChecada(campo.asString());
                    }
                };
                f->events().onChange = [this, usuarioCampo, motivoCampo](Field &campo) {
                    ClientDataSet &ds = campo.dataSet();
                    if (Field *u = ds.findField(usuarioCampo)) {
                        u->setAsInteger(usuario());
                    }
                    Field *m = ds.findField(motivoCampo);
                    if (m != nullptr && m->asString().trimmed().isEmpty() && !m_ultimoMotivoCh.isEmpty()) {
                        m->setAsString(m_ultimoMotivoCh);
                    }
                };
            }
            if (Field *m = d.findField(motivoCampo)) {
                m->events().onValidate = [this, checada, usuarioCampo](Field &campo) {
                    const QString motivo = campo.asString().trimmed();
                    if (motivo.isEmpty()) {
                        return;
                    }
                    ClientDataSet &ds = campo.dataSet();
                    if (ds.field(checada).asString().trimmed().isEmpty()) {
                        throw ValidationError(
                            QStringLiteral("No se puede especificar motivo: No se ha registrado checada"));
                    }
                    const Field *u = ds.findField(usuarioCampo);
                    if (u == nullptr || u->asInteger() == 0) {
                        throw ValidationError(
                            QStringLiteral("No se puede especificar motivo: No es una checada manual"));
                    }
                    if (VelaLookupDataSet *motivos = lookup(QStringLiteral("cdsMotCheca"))) {
                        validaLookup(motivo.toUpper(), QString(), *motivos);
                    }
                };
                m->events().onChange = [this](Field &campo) {
                    if (!campo.asString().trimmed().isEmpty()) {
                        m_ultimoMotivoCh = campo.asString();
                    }
                };
            }
        }
    };
    grid.events().beforePost = [this](ClientDataSet &ds) {
        if (m_contexto.puedeCambiarTarjeta &&
            !m_contexto.puedeCambiarTarjeta(ds.field(QStringLiteral("AU_FECHA")).asDateTime(), empleado())) {
            throw SilentAbort();
        }
        if (motivoChecadaManualObligatorio()) {
            for (int n = 1; n <= 4; ++n) {
                const QString checada = QStringLiteral("CHECADA%1").arg(n);
                const Field *c = ds.findField(checada);
                const Field *u = ds.findField(QStringLiteral("US_") + checada);
                const Field *m = ds.findField(QStringLiteral("MC_") + checada);
                if (c != nullptr && u != nullptr && m != nullptr && !c->asString().trimmed().isEmpty() &&
                    u->asInteger() >= 1 && m->asString().trimmed().isEmpty()) {
                    throw ValidationError(
                        QStringLiteral("No se ha especificado un motivo de checada manual"));
                }
            }
        }
        for (const int indice : kAsisOrdenMotivos) {
            const QString &horas = kAsisCamposAutorizacion[std::size_t(indice)];
            const Field *h = ds.findField(horas);
            const Field *m = ds.findField(QStringLiteral("M_") + horas);
            QString mensaje;
            if (h != nullptr && m != nullptr &&
                faltaMotivoAutorizacion(indice, h->asFloat(), m->asString(), mensaje)) {
                throw ValidationError(mensaje);
            }
        }
        if (permiteMotivoChecadaManual()) {
            for (int n = 1; n <= 4; ++n) {
                Field *m = ds.findField(QStringLiteral("MC_CHECADA%1").arg(n));
                if (m != nullptr && !m->asString().trimmed().isEmpty() &&
                    m->asString() != m->asString().toUpper()) {
                    m->setAsString(m->asString().toUpper());
                }
            }
        }
    };
    grid.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        const QString mensaje =
            QStringLiteral(" ¡ Error al Realizar Ajuste de Asistencia !\n Fecha: %1 Empleado: %2 \n")
                .arg(formatDateTime(QStringLiteral("dd/mmm/yy"),
                                    row.field(QStringLiteral("AU_FECHA")).asDateTime()))
                .arg(row.field(QStringLiteral("CB_CODIGO")).asInteger()) +
            mensajeErrorReconcilia(e);
        dsDialogoError(QStringLiteral("Error al ") + (kind == UpdateKind::Insert ? QStringLiteral("Agregar")
                                                      : kind == UpdateKind::Delete
                                                          ? QStringLiteral("Borrar")
                                                          : QStringLiteral("Modificar")),
                       mensaje);
        return ReconcileAction::Cancel;
    };
    grid.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        VelaParams parametros;
        parametros.addInteger(QStringLiteral("Cambios"), d.changeCount());
        int errores = d.changeCount();
        const OleVariant resultado =
            servidorSuper().grabaTarjetaPeriodo(empresa(), parametros.varValues(), errores, d.deltaNull());
        if (d.reconciliar(resultado)) {
            avisa({kEntidadAusencia, kEntidadChecadas, kEntidadNomina, kEntidadPeriodo});
        }
    };
}

QString campoChecadaPuntual(ClientDataSet &ds, int tipo)
{
    const auto vacia = [&ds](const char *campo) {
        const Field *f = ds.findField(QString::fromLatin1(campo));
        return f != nullptr && f->asString().trimmed().isEmpty();
    };
    if (tipo == 0) {
        return vacia("CHECADA1") ? QStringLiteral("CHECADA1") : QString();
    }
    if (vacia("CHECADA2")) {
        return QStringLiteral("CHECADA2");
    }
    return vacia("CHECADA4") ? QStringLiteral("CHECADA4") : QString();
}

} // namespace cardo
