#include "session/dm_cliente.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/identificadores.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/text_utils.h"
#include "server_api/login/api_cliente_login.h"
#include "session/dialogos_sesion.h"
#include "session/vela_client_registry.h"

#include <algorithm>

namespace cardo {

namespace {

const QString kDmcCbCodigo = QStringLiteral("CB_CODIGO");
const QString kDmcPeNumero = QStringLiteral("PE_NUMERO");
const QString kDmcTbCodigo = QStringLiteral("TB_CODIGO");

// The value of a field of the current row; empty (or 0) when the data set is closed, empty or
// has no such field.
QString dmcTexto(const ClientDataSet &dataSet, const QString &campo)
{
    const Field *field = dataSet.isActive() && !dataSet.isEmpty() ? dataSet.findField(campo) : nullptr;
    return field ? field->asString() : QString();
}

int dmcEntero(const ClientDataSet &dataSet, const QString &campo)
{
    const Field *field = dataSet.isActive() && !dataSet.isEmpty() ? dataSet.findField(campo) : nullptr;
    return field && !field->isNull() ? field->asInteger() : 0;
}

DateTime dmcFecha(const ClientDataSet &dataSet, const QString &campo)
{
    const Field *field = dataSet.isActive() && !dataSet.isEmpty() ? dataSet.findField(campo) : nullptr;
    return field && !field->isNull() ? field->asDateTime() : DateTime();
}

// Assignments to the record skip the fields that its packet does not have.
void dmcAsignaTexto(ClientDataSet &dataSet, const char *campo, const QString &valor)
{
    if (Field *field = dataSet.findField(QString::fromLatin1(campo))) {
        field->setAsString(valor);
    }
}

void dmcAsignaEntero(ClientDataSet &dataSet, const char *campo, int valor)
{
    if (Field *field = dataSet.findField(QString::fromLatin1(campo))) {
        field->setAsInteger(valor);
    }
}

void dmcAsignaReal(ClientDataSet &dataSet, const char *campo, double valor)
{
    if (Field *field = dataSet.findField(QString::fromLatin1(campo))) {
        field->setAsFloat(valor);
    }
}

void dmcAsignaFecha(ClientDataSet &dataSet, const char *campo, DateTime valor)
{
    if (Field *field = dataSet.findField(QString::fromLatin1(campo))) {
        if (valor.isEmpty()) {
            field->setValue(OleVariant::null());
        } else {
            field->setAsDateTime(valor);
        }
    }
}

QString dmcCampoTexto(ClientDataSet &dataSet, const char *campo)
{
    const Field *field = dataSet.findField(QString::fromLatin1(campo));
    return field ? field->asString() : QString();
}

DateTime dmcCampoFecha(ClientDataSet &dataSet, const char *campo)
{
    const Field *field = dataSet.findField(QString::fromLatin1(campo));
    return field && !field->isNull() ? field->asDateTime() : DateTime();
}

void dmcEditaSiHaceFalta(ClientDataSet &dataSet)
{
    if (!dataSet.isEditing()) {
        dataSet.edit();
    }
}

QString dmcMesCorto(int mes)
{
    return mes >= 1 && mes <= 12 ? FormatSettings::current().shortMonthNames[std::size_t(mes - 1)]
                                 : QString();
}

} // namespace

DmCliente::DmCliente(QObject *parent)
    : BaseCliente(parent)
{
    m_cdsPatron.setName(QStringLiteral("cdsPatron"));
    m_cdsPeriodo.setName(QStringLiteral("cdsPeriodo"));
    m_cdsEmpleado.setName(QStringLiteral("cdsEmpleado"));
    configuraEmpleado();
}

DmCliente::~DmCliente() = default;

void DmCliente::actualizaClaveUsuario(const QString &sAnterior, const QString &sClave)
{
    BaseCliente::actualizaClaveUsuario(sAnterior, sClave);
    if (m_alCambiarEntidad) {
        m_alCambiarEntidad(entidad::kUsuarios);
    }
}

void DmCliente::setSeguridad(const OleVariant &valores)
{
    BaseCliente::setSeguridad(valores);
    if (m_alCambiarTimeout) {
        m_alCambiarTimeout(getSegundosTimeout());
    }
}

bool DmCliente::nordlake() const
{
    return globalBooleano(kGlobalNordlake);
}

// ---- Active values ----

void DmCliente::setPeriodoTipo(qint16 value)
{
    if (m_periodoTipo != value) {
        m_periodoTipo = value;
        posicionaPeriodo();
    }
}

void DmCliente::setYearDefault(int value)
{
    BaseCliente::setYearDefault(value);
    posicionaPeriodo();
}

void DmCliente::setFechaAsistencia(DateTime value)
{
    m_fechaAsistencia = value.datePart();
}

// ---- Server parameters ----

void DmCliente::cargaActivosIMSS(VelaParams &parametros) const
{
    parametros.addString(QStringLiteral("RegistroPatronal"), m_imssPatron);
    parametros.addInteger(QStringLiteral("IMSSYear"), m_imssYear);
    parametros.addInteger(QStringLiteral("IMSSMes"), m_imssMes);
    parametros.addInteger(QStringLiteral("IMSSTipo"), int(m_imssTipo));
}

void DmCliente::cargaActivosPeriodo(VelaParams &parametros) const
{
    parametros.addInteger(QStringLiteral("Year"), yearDefault());
    parametros.addInteger(QStringLiteral("Tipo"), m_periodoTipo);
    parametros.addInteger(QStringLiteral("Numero"), m_periodoNumero);
    parametros.addInteger(QStringLiteral("Clasifi"), int(m_periodoClasificacion));
}

void DmCliente::cargaActivosSistema(VelaParams &parametros) const
{
    parametros.addDate(QStringLiteral("FechaAsistencia"), m_fechaAsistencia);
    parametros.addDate(QStringLiteral("FechaDefault"), fechaDefault());
    parametros.addInteger(QStringLiteral("YearDefault"), yearDefault());
    parametros.addInteger(QStringLiteral("EmpleadoActivo"), m_empleado);
    parametros.addString(QStringLiteral("NombreUsuario"), getDatosUsuarioActivo().nombre);
    parametros.addString(QStringLiteral("CodigoEmpresa"), compania());
}

void DmCliente::cargaActivosTodos(VelaParams &parametros)
{
    cargaActivosIMSS(parametros);
    cargaActivosPeriodo(parametros);
    cargaActivosSistema(parametros);
}

OleVariant DmCliente::parametrosNomina(int iEmpleado)
{
    m_parametros = VelaParams();
    cargaActivosPeriodo(m_parametros);
    m_parametros.addInteger(QStringLiteral("Empleado"), iEmpleado);
    return m_parametros.varValues();
}

// ---- Records and descriptions ----

InfoEmpleado DmCliente::getDatosEmpleadoActivo() const
{
    InfoEmpleado info;
    info.numero = m_empleado;
    info.nombre = dmcTexto(m_cdsEmpleado, QStringLiteral("PRETTYNAME"));
    info.activo = dmcTexto(m_cdsEmpleado, QStringLiteral("CB_ACTIVO")) == QLatin1String("S");
    info.baja = dmcFecha(m_cdsEmpleado, QStringLiteral("CB_FEC_BAJ"));
    info.ingreso = dmcFecha(m_cdsEmpleado, QStringLiteral("CB_FEC_ING"));
    info.recontratable = dmcTexto(m_cdsEmpleado, QStringLiteral("CB_RECONTR")) == QLatin1String("S");
    return info;
}

DatosPeriodo DmCliente::getDatosPeriodoActivo() const
{
    const ClientDataSet &p = m_cdsPeriodo;
    DatosPeriodo datos;
    datos.year = yearDefault();
    datos.tipo = m_periodoTipo;
    datos.numero = m_periodoNumero;
    datos.inicio = dmcFecha(p, QStringLiteral("PE_FEC_INI"));
    datos.fin = dmcFecha(p, QStringLiteral("PE_FEC_FIN"));
    datos.pago = dmcFecha(p, QStringLiteral("PE_FEC_PAG"));
    datos.debeTimbrar = dmcTexto(p, QStringLiteral("PE_TIM_CHK"));
    datos.inicioAsis = dmcFecha(p, QStringLiteral("PE_ASI_INI"));
    datos.finAsis = dmcFecha(p, QStringLiteral("PE_ASI_FIN"));
    datos.dias = dmcEntero(p, QStringLiteral("PE_DIAS"));
    const int status = dmcEntero(p, QStringLiteral("PE_STATUS"));
    datos.status = status >= 0 && status <= int(StatusPeriodo::spAfectadaTotal) ? StatusPeriodo(status)
                                                                                : StatusPeriodo::spNueva;
    const int timbro = dmcEntero(p, QStringLiteral("PE_TIMBRO"));
    datos.statusTimbrado = timbro >= 0 && timbro <= int(StatusTimbrado::estiTimbradoPruebasLimpiar)
                               ? StatusTimbrado(timbro)
                               : StatusTimbrado::estiPendiente;
    datos.uso =
        dmcEntero(p, QStringLiteral("PE_USO")) == 1 ? UsoPeriodo::upEspecial : UsoPeriodo::upOrdinaria;
    datos.mes = quint8(std::clamp(dmcEntero(p, QStringLiteral("PE_MES")), 1, 12));
    datos.soloExcepciones = dmcTexto(p, QStringLiteral("PE_SOLO_EX")) == QLatin1String("S");
    datos.incluyeBajas = dmcTexto(p, QStringLiteral("PE_INC_BAJ")) == QLatin1String("S");
    datos.descripcion = dmcTexto(p, QStringLiteral("PE_DESCRIP"));
    datos.numeroEmpleados = dmcEntero(p, QStringLiteral("PE_NUM_EMP"));
    datos.clasifi = m_periodoClasificacion;
    return datos;
}

QString DmCliente::getPeriodoCampoDescripcion() const
{
    return dmcTexto(m_cdsPeriodo, QStringLiteral("PE_DESCRIP"));
}

int DmCliente::getPeriodoCampoEmpleados() const
{
    return dmcEntero(m_cdsPeriodo, QStringLiteral("PE_NUM_EMP"));
}

bool DmCliente::nominaYaAfectada() const
{
    const StatusPeriodo status = getDatosPeriodoActivo().status;
    return status == StatusPeriodo::spAfectadaParcial || status == StatusPeriodo::spAfectadaTotal;
}

QString DmCliente::getEmpleadoDescripcion() const
{
    if (m_cdsEmpleado.isActive() && m_cdsEmpleado.state() == DataSetState::Insert) {
        // The employee being hired: the number proposed for the row and the name typed so far.
        const auto campo = [this](const char *nombre) {
            const Field *field = m_cdsEmpleado.findField(QString::fromLatin1(nombre));
            return field != nullptr ? field->asString().trimmed() : QString();
        };
        const QString paterno = campo("CB_APE_PAT");
        const QString nombres = campo("CB_NOMBRES");
        const QString nombre = paterno.isEmpty() && nombres.isEmpty()
                                   ? QStringLiteral("Nuevo empleado")
                                   : QStringList{paterno, campo("CB_APE_MAT")}.join(u' ').trimmed() +
                                         QStringLiteral(", ") + nombres;
        const QString numero = campo("CB_CODIGO");
        return numero.isEmpty() || numero == QLatin1String("0") ? nombre
                                                                : numero + QStringLiteral(": ") + nombre;
    }
    return QString::number(m_empleado) + QStringLiteral(": ") +
           dmcTexto(m_cdsEmpleado, QStringLiteral("PRETTYNAME"));
}

QString DmCliente::getPeriodoDescripcion() const
{
    if (m_periodoTipo == -1) {
        return {};
    }
    return valorDeListaPorCodigo(listaTipoNomina(), m_periodoTipo) + QStringLiteral(": ") +
           QString::number(m_periodoNumero);
}

QString DmCliente::getIMSSDescripcion() const
{
    return QString::fromUtf8("Patrón ") + m_imssPatron + QStringLiteral(", ") + dmcMesCorto(m_imssMes) +
           QStringLiteral(" / ") + QString::number(m_imssYear) + QStringLiteral(", ") +
           obtieneElemento(ListasFijas::lfTipoLiqIMSS, int(m_imssTipo));
}

QString DmCliente::getAsistenciaDescripcion() const
{
    return fechaCorta(m_fechaAsistencia);
}

QString DmCliente::getSistemaDescripcion() const
{
    return QString::fromUtf8("Año: ") + QString::number(yearDefault());
}

QString DmCliente::getRazonSocialDescripcion() const
{
    return QString::fromUtf8("Razón social ") + m_razonSocial + QStringLiteral(", ") +
           dmcMesCorto(m_imssMes) + QStringLiteral(" / ") + QString::number(m_imssYear) +
           QStringLiteral(", ") + obtieneElemento(ListasFijas::lfTipoLiqIMSS, int(m_imssTipo));
}

QString DmCliente::getValorActivoStr(TipoEstado eTipo) const
{
    switch (eTipo) {
    case TipoEstado::stEmpleado:
        return getEmpleadoDescripcion();
    case TipoEstado::stPeriodo:
        return getPeriodoDescripcion();
    case TipoEstado::stIMSS:
        return getIMSSDescripcion();
    case TipoEstado::stFecha:
        return getAsistenciaDescripcion();
    case TipoEstado::stSistema:
        return getSistemaDescripcion();
    case TipoEstado::stRazonSocial:
        return getRazonSocialDescripcion();
    case TipoEstado::stNinguno:
    case TipoEstado::stTodos:
    case TipoEstado::stExpediente:
    case TipoEstado::stEvaluacion:
        break; // the session has no text of its own for these
    }
    return {};
}

void DmCliente::leePatrones(QStringList &lista)
{
    lista.clear();
    if (!m_cdsPatron.isActive()) {
        return;
    }
    const QString niveles = confidencialidad();
    const Field *nivel = m_cdsPatron.findField(QStringLiteral("TB_NIVEL0"));
    for (m_cdsPatron.first(); !m_cdsPatron.eof(); m_cdsPatron.next()) {
        if (!nivel || listasSeIntersectan(niveles, nivel->asString())) {
            lista.append(m_cdsPatron.field(kDmcTbCodigo).asString() + QLatin1Char('=') +
                         m_cdsPatron.field(QStringLiteral("TB_ELEMENT")).asString());
        }
    }
}

// ---- Opening and closing a company ----

void DmCliente::initActivosSistema()
{
    BaseCliente::setYearDefault(fechaDefault().year());
}

void DmCliente::initActivosAsistencia()
{
    m_fechaAsistencia = fechaDefault().datePart();
}

qint16 DmCliente::eligeTipoNomina(const QStringList &visibles, int guardado)
{
    if (visibles.isEmpty()) {
        return -1;
    }
    const auto esVisible = [&](int t) { return t >= 0 && !codigoEnLista(visibles, t).isEmpty(); };
    if (esVisible(guardado)) {
        return qint16(guardado);
    }
    if (esVisible(0)) {
        return 0;
    }
    return qint16(visibles.first().section(QLatin1Char('='), 0, 0).toInt());
}

void DmCliente::initActivosPeriodo()
{
    const VelaClientRegistry *registro = clientRegistry();
    m_periodoTipo = eligeTipoNomina(listaTipoPeriodoConfidencial(), registro ? registro->tipoNomina() : -1);
    posicionaPeriodo();
}

void DmCliente::posicionaPeriodo()
{
    // No type, or one the company does not have (also before the period types are read): no
    // period, and nothing to ask the server.
    if (m_periodoTipo < 0 || codigoEnLista(listaClasificacionPeriodo(), m_periodoTipo).isEmpty()) {
        m_cdsPeriodo.close();
        m_periodoNumero = 0;
        m_periodoBOF = true;
        m_periodoEOF = true;
        return;
    }
    m_periodoClasificacion = ClasifiPeriodo(valorNumericoDeLista(listaClasificacionPeriodo(), m_periodoTipo));
    const OleVariant inicial = servidor().getPeriodoInicial(empresa(), yearDefault(), m_periodoTipo);
    cargaPaquete(m_cdsPeriodo, inicial, QStringLiteral("el periodo"));
    // The server's initial period may be the restricted one: then the next allowed one, else
    // the previous one, else none.
    if (!m_cdsPeriodo.isEmpty() && !periodoEsPermitido(m_cdsPeriodo)) {
        const int restringido = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
        if (!leePeriodoVecino(Vecino::siguiente, restringido) &&
            !leePeriodoVecino(Vecino::anterior, restringido)) {
            m_cdsPeriodo.emptyDataSet();
        }
    }
    if (!m_cdsPeriodo.isEmpty()) {
        m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
        m_periodoBOF = false;
        m_periodoEOF = false;
    } else {
        m_periodoNumero = 0;
        m_periodoBOF = true;
        m_periodoEOF = true;
    }
}

QString DmCliente::eligePatron(const QStringList &visibles, const QString &guardado)
{
    if (visibles.isEmpty()) {
        return {};
    }
    for (const QString &linea : visibles) {
        if (linea.section(QLatin1Char('='), 0, 0) == guardado) {
            return guardado;
        }
    }
    return visibles.first().section(QLatin1Char('='), 0, 0);
}

void DmCliente::initActivosIMSS()
{
    const VelaClientRegistry *registro = clientRegistry();
    cargaPaquete(m_cdsPatron, servidor().getPatrones(empresa()), QStringLiteral("los registros patronales"));
    QStringList patrones;
    leePatrones(patrones);
    m_imssPatron = eligePatron(patrones, registro ? registro->regPatronal() : QString());
    const QStringList razones = m_razonesSociales ? m_razonesSociales() : QStringList();
    if (razones.isEmpty()) {
        m_razonSocial.clear();
    } else if (!razones.contains(m_razonSocial)) {
        m_razonSocial = razones.first();
    }
    const DateTime hoy = fechaDefault();
    m_imssTipo = TipoLiqIMSS::tlOrdinaria;
    m_imssYear = hoy.year();
    m_imssMes = hoy.month() - 1;
    if (m_imssMes == 0) {
        m_imssMes = 12;
        m_imssYear = hoy.year() - 1;
    }
}

void DmCliente::initActivos()
{
    initActivosSistema();
    initArrayTPeriodo();
    initActivosAsistencia();
    initActivosEmpleado();
    initActivosPeriodo();
    initActivosIMSS();
    razonSocialAcumulado.clear();
    respaldaValoresActivosGraficas();
    sesionIDDashlet = 0;
}

void DmCliente::cierraEmpresa()
{
    if (VelaClientRegistry *registro = clientRegistry()) {
        registro->setTipoNomina(m_periodoTipo);
        registro->setRegPatronal(m_imssPatron);
    }
    BaseCliente::cierraEmpresa();
    m_cdsPatron.close();
    m_cdsEmpleado.close();
    m_cdsPeriodo.close();
}

// ---- Other operations ----

const OleVariant &DmCliente::empresaSeleccion()
{
    const QString codigo = globalString(kGlobalEmpresaSeleccion).trimmed();
    if (codigo.isEmpty()) {
        throw Error(QString::fromUtf8("No Se Tiene Configurado El Código de Empresa de Selección"));
    }
    if (!m_empresaSeleccion.isArray() || m_empresaSeleccion.at(kEmpresaCodigo).toString() != codigo) {
        const OleVariant lista = servidor().getCompanys(0, int(TipoCompany::tcRecluta));
        ClientDataSet companias;
        cargaPaquete(companias, lista, QStringLiteral("las empresas"));
        if (!companias.locate(QStringLiteral("CM_CODIGO"), OleVariant(codigo))) {
            throw Error(QString::fromUtf8("No Se Pudo Localizar Base De Datos De Selección\n"
                                          "Verifique La Configuración"));
        }
        m_empresaSeleccion = buildEmpresa(companias);
    }
    return m_empresaSeleccion;
}

void DmCliente::respaldaValoresActivosGraficas()
{
    m_periodoActivoNumeroAux = m_periodoNumero;
    m_sistemaYearAux = yearDefault();
}

bool DmCliente::cambioValoresActivosGraficas() const
{
    return m_periodoActivoNumeroAux != m_periodoNumero || m_sistemaYearAux != yearDefault();
}

void DmCliente::grabaBloqueoSistema(bool lBlockSistema)
{
    servidor().grabaBloqueoSistema(lBlockSistema);
}

void DmCliente::refrescaCatalogoTerminales()
{
    if (m_alCambiarEntidad) {
        m_alCambiarEntidad(entidad::kPollTerminales);
    }
}

bool DmCliente::puedeCambiarTarjetaStatus(DateTime dFecha, int iEmpleado, StatusPeriodo eLimite,
                                          bool lPuedeModificar, QString &sMensaje)
{
    return m_tarjetaStatus && m_tarjetaStatus(dFecha, iEmpleado, eLimite, lPuedeModificar, sMensaje);
}

// ---- Employee navigation ----

bool DmCliente::leeEmpleadoVecino(Vecino vecino, int numero)
{
    OleVariant datos;
    bool encontrado = false;
    if (m_formaActivaNomina && m_formaActivaNomina()) {
        VelaParams parametros;
        parametros.setVarValues(parametrosNomina(numero));
        encontrado = vecino == Vecino::anterior ? servidor().getNominaAnterior(empresa(), parametros, datos)
                                                : servidor().getNominaSiguiente(empresa(), parametros, datos);
    } else {
        const QString navegacion = m_navegacion ? m_navegacion() : QString();
        encontrado = vecino == Vecino::anterior
                         ? servidor().getEmpleadoAnterior(empresa(), numero, navegacion, datos)
                         : servidor().getEmpleadoSiguiente(empresa(), numero, navegacion, datos);
    }
    if (encontrado) {
        cargaPaquete(m_cdsEmpleado, datos, QStringLiteral("el empleado"));
    }
    return encontrado;
}

bool DmCliente::getEmpleadoInicial()
{
    OleVariant datos;
    const QString navegacion = m_navegacion ? m_navegacion() : QString();
    const bool encontrado = servidor().getEmpleadoAnterior(empresa(), kMaxEmpleado, navegacion, datos);
    if (encontrado || datos.isByteArray()) {
        cargaPaquete(m_cdsEmpleado, datos, QStringLiteral("el empleado"));
    } else {
        // Nothing found and no packet: no record rather than the previous company's one.
        m_cdsEmpleado.close();
    }
    m_empleado = m_cdsEmpleado.isActive() && !m_cdsEmpleado.isEmpty()
                     ? m_cdsEmpleado.field(kDmcCbCodigo).asInteger()
                     : 0;
    m_empleadoEOF = true;
    return encontrado;
}

bool DmCliente::getEmpleadoPrimero()
{
    if (!leeEmpleadoVecino(Vecino::siguiente, 0)) {
        return false;
    }
    m_empleado = m_cdsEmpleado.field(kDmcCbCodigo).asInteger();
    m_empleadoBOF = true;
    m_empleadoEOF = false;
    return true;
}

bool DmCliente::getEmpleadoAnterior()
{
    if (!leeEmpleadoVecino(Vecino::anterior, m_empleado)) {
        m_empleadoBOF = true;
        return false;
    }
    m_empleado = m_cdsEmpleado.field(kDmcCbCodigo).asInteger();
    m_empleadoEOF = false;
    return true;
}

bool DmCliente::getEmpleadoSiguiente()
{
    if (!leeEmpleadoVecino(Vecino::siguiente, m_empleado)) {
        m_empleadoEOF = true;
        return false;
    }
    m_empleado = m_cdsEmpleado.field(kDmcCbCodigo).asInteger();
    m_empleadoBOF = false;
    return true;
}

bool DmCliente::getEmpleadoUltimo()
{
    if (!leeEmpleadoVecino(Vecino::anterior, kMaxEmpleado)) {
        return false;
    }
    m_empleado = m_cdsEmpleado.field(kDmcCbCodigo).asInteger();
    m_empleadoBOF = false;
    m_empleadoEOF = true;
    return true;
}

bool DmCliente::setEmpleadoNumero(int value)
{
    // The active number answers at once only while its record is there: in a company without
    // employees the active number 0 names nobody.
    if (value == m_empleado && m_cdsEmpleado.isActive() && !m_cdsEmpleado.isEmpty()) {
        return true;
    }
    OleVariant datos;
    if (!servidor().getEmpleado(empresa(), value, datos)) {
        return false;
    }
    cargaPaquete(m_cdsEmpleado, datos, QStringLiteral("el empleado"));
    m_empleado = m_cdsEmpleado.field(kDmcCbCodigo).asInteger();
    m_empleadoBOF = false;
    m_empleadoEOF = false;
    return true;
}

bool DmCliente::activaEmpleado(int value)
{
    const int anterior = m_empleado;
    if (!setEmpleadoNumero(value)) {
        return false;
    }
    if (m_empleado != anterior && m_alActivarEmpleado) {
        m_alActivarEmpleado();
    }
    return true;
}

void DmCliente::refrescaEmpleado()
{
    m_cdsEmpleado.refrescar();
}

bool DmCliente::empleadoDownEnabled() const
{
    return m_cdsEmpleado.isActive() && !m_cdsEmpleado.isEmpty() && !m_empleadoBOF;
}

bool DmCliente::empleadoUpEnabled() const
{
    return m_cdsEmpleado.isActive() && !m_cdsEmpleado.isEmpty() && !m_empleadoEOF;
}

void DmCliente::initNavegadorEmpleado()
{
    m_empleadoBOF = false;
    m_empleadoEOF = false;
}

void DmCliente::initActivosEmpleado()
{
    initNavegadorEmpleado();
    m_empleado = 0;
    getEmpleadoInicial();
}

void DmCliente::posicionaSiguienteEmpleado()
{
    if (!getEmpleadoSiguiente()) {
        getEmpleadoUltimo();
    }
    if (m_alCambiarEmpleado) {
        m_alCambiarEmpleado();
    }
}

// ---- Period navigation ----

bool DmCliente::periodoPermitido(const OleVariant &datos, ClientDataSet &periodo) const
{
    if (!datos.isByteArray()) {
        return false;
    }
    periodo.setData(datos.toByteArray());
    return periodoEsPermitido(periodo);
}

bool DmCliente::periodoEsPermitido(const ClientDataSet &periodo) const
{
    if (periodo.isEmpty()) {
        return false;
    }
    return periodo.field(kDmcPeNumero).asInteger() != globalInteger(kGlobalPeriodoRestringido) ||
           derechos().tieneDerecho(kDerechoPeriodoRestringido, kBitConsulta);
}

bool DmCliente::leePeriodo(int numero)
{
    if (m_periodoTipo < 0) {
        return false;
    }
    OleVariant datos;
    ClientDataSet periodo;
    if (!servidor().getPeriodo(empresa(), yearDefault(), m_periodoTipo, numero, datos) ||
        !periodoPermitido(datos, periodo)) {
        return false;
    }
    // The packet read once: the rows checked are the period's.
    m_cdsPeriodo.copiaDatos(periodo);
    return true;
}

bool DmCliente::leePeriodoVecino(Vecino vecino, int numero)
{
    if (m_periodoTipo < 0) {
        return false;
    }
    const auto pide = [&](int desde, OleVariant &datos) {
        return vecino == Vecino::anterior
                   ? servidor().getPeriodoAnterior(empresa(), yearDefault(), m_periodoTipo, desde, datos)
                   : servidor().getPeriodoSiguiente(empresa(), yearDefault(), m_periodoTipo, desde, datos);
    };
    OleVariant datos;
    ClientDataSet periodo;
    bool encontrado = pide(numero, datos);
    if (encontrado && !periodoPermitido(datos, periodo)) {
        // Skip the restricted period: ask again from its own number.
        encontrado =
            pide(globalInteger(kGlobalPeriodoRestringido), datos) && periodoPermitido(datos, periodo);
    }
    if (encontrado) {
        m_cdsPeriodo.copiaDatos(periodo);
    }
    return encontrado;
}

bool DmCliente::getPeriodoPrimero()
{
    if (!leePeriodoVecino(Vecino::siguiente, 0)) {
        return false;
    }
    m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
    m_periodoBOF = true;
    m_periodoEOF = false;
    return true;
}

bool DmCliente::getPeriodoAnterior()
{
    if (!leePeriodoVecino(Vecino::anterior, m_periodoNumero)) {
        m_periodoBOF = true;
        return false;
    }
    m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
    m_periodoEOF = false;
    return true;
}

bool DmCliente::getPeriodoSiguiente()
{
    if (!leePeriodoVecino(Vecino::siguiente, m_periodoNumero)) {
        m_periodoEOF = true;
        return false;
    }
    m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
    m_periodoBOF = false;
    return true;
}

bool DmCliente::getPeriodoUltimo()
{
    if (!leePeriodoVecino(Vecino::anterior, kMaxPeriodo)) {
        return false;
    }
    m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
    m_periodoBOF = false;
    m_periodoEOF = true;
    return true;
}

bool DmCliente::setPeriodoNumero(int value)
{
    if (value == m_periodoNumero && m_cdsPeriodo.isActive() && !m_cdsPeriodo.isEmpty()) {
        return true;
    }
    if (!leePeriodo(value)) {
        return false;
    }
    m_periodoNumero = m_cdsPeriodo.field(kDmcPeNumero).asInteger();
    m_periodoBOF = false;
    m_periodoEOF = false;
    return true;
}

void DmCliente::refrescaPeriodo()
{
    leePeriodo(m_periodoNumero);
}

bool DmCliente::periodoDownEnabled() const
{
    return m_cdsPeriodo.isActive() && !m_cdsPeriodo.isEmpty() && !m_periodoBOF;
}

bool DmCliente::periodoUpEnabled() const
{
    return m_cdsPeriodo.isActive() && !m_cdsPeriodo.isEmpty() && !m_periodoEOF;
}

bool DmCliente::getPeriodoInicial()
{
    cargaPaquete(m_cdsPeriodo, servidor().getPeriodoInicial(empresa(), yearDefault(), m_periodoTipo),
                 QStringLiteral("el periodo"));
    return !m_cdsPeriodo.isEmpty();
}

int DmCliente::getPeriodoInicialTipoNomina(qint16 tipoNomina, bool bReiniciar)
{
    if (tipoNomina == m_periodoTipo && !bReiniciar) {
        return m_periodoNumero;
    }
    ClientDataSet temporal;
    cargaPaquete(temporal, servidor().getPeriodoInicial(empresa(), yearDefault(), tipoNomina),
                 QStringLiteral("el periodo"));
    return temporal.isEmpty() ? 0 : temporal.field(kDmcPeNumero).asInteger();
}

// ---- Employee master record ----

void DmCliente::configuraEmpleado()
{
    m_cdsEmpleado.alAdquirirDatos = [this](VelaClientDataSet &dataSet) {
        OleVariant datos;
        if (servidor().getEmpleado(empresa(), m_empleado, datos)) {
            cargaPaquete(dataSet, datos, QStringLiteral("el empleado"));
        }
    };
    m_cdsEmpleado.alCrearCampos = [this](VelaClientDataSet &dataSet) {
        const auto evento = [&](const char *campo) -> FieldEvents * {
            Field *field = dataSet.findField(QString::fromLatin1(campo));
            return field ? &field->events() : nullptr;
        };
        const bool sinMascaras = globalBooleano(kGlobalSinMascaras);
        const std::pair<const char *, const char *> mascaras[] = {
            {"CB_RFC", "llll-999999-aaa;0"},
            {"CB_CURP", "llll-999999-l-ll-lll-a-9;0"},
            {"CB_SEGSOC", "99-99-99-9999-9;0"},
        };
        for (const auto &[campo, mascara] : mascaras) {
            if (Field *field = dataSet.findField(QString::fromLatin1(campo))) {
                field->setEditMask(sinMascaras ? QString() : QString::fromLatin1(mascara));
            }
        }
        if (!sinMascaras) {
            if (FieldEvents *e = evento("CB_SEGSOC")) {
                e->onValidate = [this](Field &field) {
                    QString mensaje;
                    if (!validaSEGSOC(field.asString(), mensaje, true)) {
                        if (mensaje.isEmpty()) {
                            throw SilentAbort();
                        }
                        throw Error(mensaje);
                    }
                };
                e->onChange = [this](Field &field) {
                    if (m_recalculaNSS) {
                        m_recalculaNSS = false;
                        const QString diez = field.asString().trimmed().left(10);
                        field.setAsString(diez + calculaDigitoNSS(diez));
                    }
                };
            }
        }
        for (const char *campo : {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES", "CB_FEC_NAC"}) {
            if (FieldEvents *e = evento(campo)) {
                e->onChange = [this, &dataSet](Field &) { recalculaRFC(dataSet); };
            }
        }
        for (const char *campo : {"CB_SEXO", "CB_ENT_NAC"}) {
            if (FieldEvents *e = evento(campo)) {
                e->onChange = [this, &dataSet](Field &) { recalculaCURP(dataSet); };
            }
        }
        if (FieldEvents *e = evento("CB_FEC_ING")) {
            e->onChange = [&dataSet](Field &field) {
                const DateTime ingreso = field.isNull() ? DateTime() : field.asDateTime();
                dmcAsignaFecha(dataSet, "CB_FEC_ANT", ingreso);
                dmcAsignaFecha(dataSet, "CB_FEC_CON", ingreso);
            };
        }
        if (FieldEvents *e = evento("CB_FEC_ANT")) {
            e->onChange = [&dataSet](Field &field) {
                if (!field.isNull() && field.asDateTime() > dmcCampoFecha(dataSet, "CB_FEC_ING")) {
                    throw Error(QString::fromUtf8("Antigüedad No Puede Ser Mayor Que Fecha De Ingreso"));
                }
            };
        }
        if (FieldEvents *e = evento("CB_INF_INI")) {
            e->onChange = [&dataSet](Field &field) {
                dmcAsignaFecha(dataSet, "CB_INF_ANT", field.isNull() ? DateTime() : field.asDateTime());
            };
        }
        if (FieldEvents *e = evento("CB_ESTADO")) {
            e->onChange = [&dataSet](Field &field) {
                if (field.asString().trimmed().isEmpty()) {
                    dmcAsignaTexto(dataSet, "CB_MUNICIP", QString());
                }
            };
        }
        for (const char *campo : {"CB_E_MAIL", "CB_E_INSTI"}) {
            if (FieldEvents *e = evento(campo)) {
                e->onValidate = [](Field &field) { cbEMailValidateUsuarios(field); };
            }
        }
        if (m_alCrearCamposEmpleado) {
            m_alCrearCamposEmpleado(dataSet);
        }
    };
    m_cdsEmpleado.alEnviarDatos = [this](VelaClientDataSet &dataSet) {
        if (m_grabaEmpleado) {
            m_grabaEmpleado();
        } else {
            dataSet.postData();
        }
    };
    DataSetEvents &eventos = m_cdsEmpleado.events();
    eventos.onNewRecord = [this](ClientDataSet &dataSet) { cdsEmpleadoNewRecord(dataSet); };
    eventos.beforePost = [this](ClientDataSet &dataSet) { cdsEmpleadoBeforePost(dataSet); };
    eventos.afterDelete = [this](ClientDataSet &) {
        m_cdsEmpleado.enviar();
        posicionaSiguienteEmpleado();
    };
    eventos.onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        const bool llavePrimaria = kind == UpdateKind::Insert && esErrorLlavePrimaria(error.message);
        if (m_alErrorEmpleado) {
            m_alErrorEmpleado(llavePrimaria);
        }
        if (llavePrimaria) {
            const QString mensaje = QString::fromUtf8("El Número de Empleado ") +
                                    dmcCampoTexto(row, "CB_CODIGO") + QString::fromUtf8(" Ya Existe");
            if (dialogos()) {
                dialogos()->error(QStringLiteral("Error Al Agregar"), mensaje);
            } else {
                dsDialogoError(QStringLiteral("Error Al Agregar"), mensaje);
            }
            return ReconcileAction::Abort;
        }
        return reconciliaErrorGeneral(row, kind, error);
    };
}

void DmCliente::recalculaRFC(ClientDataSet &dataSet)
{
    dmcAsignaTexto(dataSet, "CB_RFC",
                   calculaRFC(dmcCampoTexto(dataSet, "CB_APE_PAT"), dmcCampoTexto(dataSet, "CB_APE_MAT"),
                              dmcCampoTexto(dataSet, "CB_NOMBRES"), dmcCampoFecha(dataSet, "CB_FEC_NAC")));
    recalculaCURP(dataSet);
}

void DmCliente::recalculaCURP(ClientDataSet &dataSet)
{
    // The CURP code of the state of birth comes from the lookup tables, which set it into
    // CB_ENT_NAC's CURP companion when they are there; without them the state's code is used.
    const QString curp =
        calculaCURP(dmcCampoTexto(dataSet, "CB_APE_PAT"), dmcCampoTexto(dataSet, "CB_APE_MAT"),
                    dmcCampoTexto(dataSet, "CB_NOMBRES"), dmcCampoFecha(dataSet, "CB_FEC_NAC"),
                    dmcCampoTexto(dataSet, "CB_SEXO"), dmcCampoTexto(dataSet, "CB_ENT_NAC"));
    if (!curp.trimmed().isEmpty()) {
        dmcAsignaTexto(dataSet, "CB_CURP", curp);
    }
}

void DmCliente::cdsEmpleadoNewRecord(ClientDataSet &dataSet)
{
    dmcAsignaTexto(dataSet, "CB_ACTIVO", QStringLiteral("S"));
    dmcAsignaFecha(dataSet, "CB_FEC_ING", fechaDefault());
    const DateTime ingreso = dmcCampoFecha(dataSet, "CB_FEC_ING");
    dmcAsignaFecha(dataSet, "CB_FEC_ANT", ingreso);
    dmcAsignaFecha(dataSet, "CB_FEC_CON", ingreso);
    dmcAsignaFecha(dataSet, "CB_FEC_RES", ingreso);
    for (const char *campo :
         {"CB_PASAPOR", "CB_EST_HOY", "CB_HABLA", "CB_INFMANT", "CB_INFDISM", "CB_G_LOG_1", "CB_G_LOG_2",
          "CB_G_LOG_3", "CB_DISCAPA", "CB_INDIGE", "CB_EMPLEO"}) {
        dmcAsignaTexto(dataSet, campo, QStringLiteral("N"));
    }
    for (const char *campo : {"CB_NOMYEAR", "CB_NOMTIPO", "CB_NOMNUME", "CB_REGIMEN", "CB_TDISCAP"}) {
        dmcAsignaEntero(dataSet, campo, 0);
    }
    for (const char *campo : {"CB_MOT_BAJ", "CB_E_MAIL", "CB_E_INSTI"}) {
        dmcAsignaTexto(dataSet, campo, QString());
    }
    dmcAsignaReal(dataSet, "CB_DER_PAG", 0.0);
    dmcAsignaReal(dataSet, "CB_DER_GOZ", 0.0);
    dmcAsignaReal(dataSet, "CB_RANGO_S", 100.0);
    dmcAsignaTexto(dataSet, "CB_NIVEL0", confidencialidadDefault());
    dmcAsignaEntero(dataSet, "CB_NOMINA", m_periodoTipo);
}

void DmCliente::cdsEmpleadoBeforePost(ClientDataSet &dataSet)
{
    const Field *idBio = dataSet.findField(QStringLiteral("CB_ID_BIO"));
    // The user lands on the field to mend.
    const auto enfoca = [&dataSet](const char *campo) {
        if (const Field *f = dataSet.findField(QString::fromLatin1(campo))) {
            f->focusControl();
        }
    };
    if (idBio && idBio->asInteger() != 0 && dmcCampoTexto(dataSet, "CB_GP_COD").trimmed().isEmpty()) {
        enfoca("CB_GP_COD");
        throw Error(QStringLiteral("Grupo de terminales es requerido"));
    }
    if (dmcCampoTexto(dataSet, "CB_APE_PAT").isEmpty()) {
        enfoca("CB_APE_PAT");
        if (dmcCampoTexto(dataSet, "CB_APE_MAT").isEmpty()) {
            throw Error(QString::fromUtf8("Apellido Paterno no puede quedar vacío"));
        }
        throw Error(QStringLiteral("Si el Empleado tiene un solo apellido, se debe poner en el Paterno"));
    }
    if (dataSet.state() == DataSetState::Insert) {
        validaCreditoInfo(dataSet);
        inicializaInfonavit(dataSet);
    }
    if (m_antesDePostEmpleado) {
        m_antesDePostEmpleado(dataSet);
    }
}

bool DmCliente::validaSEGSOC(const QString &sNumero, QString &sMensaje, bool lConfirmar)
{
    m_recalculaNSS = false;
    sMensaje.clear();
    const QString numero = sNumero.trimmed();
    const qsizetype largo = numero.size();
    if (largo == 0) {
        return true;
    }
    const bool soloDigitos =
        std::all_of(numero.begin(), numero.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    if (!soloDigitos || numero.count(QLatin1Char('0')) == largo) {
        sMensaje = QString::fromUtf8("El Número de Seguro Social Solo Debe Incluir Dígitos");
        return false;
    }
    if (largo <= 9) {
        sMensaje = QString::fromUtf8("Longitud Debe Ser %1 + Dígito Verificador").arg(10);
        return false;
    }
    const QString titulo = QString::fromUtf8("¡ Error En Dígito Verificador !");
    if (largo == 10) {
        if (lConfirmar) {
            if (!dialogos() ||
                !dialogos()->preguntaSiNo(
                    titulo, QString::fromUtf8("Falta Dígito Verificador\n¿ Asignar el Correcto ?"), true,
                    0)) {
                return false;
            }
        } else {
            sMensaje = QString::fromUtf8("Falta Dígito Verificador - Se Calculará el Correcto");
        }
        m_recalculaNSS = true;
        return true;
    }
    if (largo == 11 && !validaDigitoNSS(numero)) {
        if (lConfirmar) {
            m_recalculaNSS =
                dialogos() &&
                dialogos()->preguntaSiNo(
                    titulo, QString::fromUtf8("Dígito Verificador No Es Válido\n¿ Asignar el Correcto ?"),
                    true, 0);
        } else {
            m_recalculaNSS = true;
            sMensaje = QString::fromUtf8("Dígito Verificador No Es Válido - Se Calculará el Correcto");
        }
    }
    return true;
}

void DmCliente::validaCreditoInfo(ClientDataSet &dataSet)
{
    const Field *tipo = dataSet.findField(QStringLiteral("CB_INFTIPO"));
    if (!tipo || tipo->asInteger() == 0) {
        return;
    }
    dmcEditaSiHaceFalta(dataSet);
    const QString credito = dmcCampoTexto(dataSet, "CB_INFCRED").trimmed();
    dmcAsignaTexto(dataSet, "CB_INFCRED", credito);
    // The field in fault takes the focus before the message, so that the user corrects it there.
    const auto falla = [&dataSet](const char *campo, const QString &mensaje) {
        if (const Field *f = dataSet.findField(QLatin1String(campo))) {
            f->focusControl();
        }
        throw Error(mensaje);
    };
    if (!credito.isEmpty()) {
        if (credito.size() < 10) {
            falla("CB_INFCRED",
                  QString::fromUtf8("# de Crédito INFONAVIT INCOMPLETO. Debe tener %1 dígitos").arg(10));
        }
        if (credito.size() > 10) {
            falla("CB_INFCRED",
                  QString::fromUtf8("# de Crédito INFONAVIT EXCEDE LIMITE. Debe tener %1 dígitos").arg(10));
        }
        QString mensaje;
        if (!validaNumeroCredito(credito, mensaje)) {
            falla("CB_INFCRED", QString::fromUtf8("# de Crédito INFONAVIT:") + mensaje);
        }
    }
    if (tipo->asInteger() == 1 && dmcCampoTexto(dataSet, "CB_INFDISM") == QLatin1String("S")) {
        const Field *tasa = dataSet.findField(QStringLiteral("CB_INFTASA"));
        const double valor = tasa ? tasa->asFloat() : 0.0;
        if (valor != 20.0 && valor != 25.0 && valor != 30.0) {
            falla("CB_INFDISM",
                  QString::fromUtf8("Al aplicar la tabla de disminución %, el valor de descuento debe "
                                    "ser igual a 20,25 o 30"));
        }
    }
}

void DmCliente::inicializaInfonavit(ClientDataSet &dataSet)
{
    const Field *tipo = dataSet.findField(QStringLiteral("CB_INFTIPO"));
    if (!tipo) {
        return;
    }
    if (tipo->asInteger() == 0) {
        dmcEditaSiHaceFalta(dataSet);
        dmcAsignaTexto(dataSet, "CB_INFCRED", QString());
        dmcAsignaReal(dataSet, "CB_INFTASA", 0.0);
        dmcAsignaReal(dataSet, "CB_INF_OLD", 0.0);
        dmcAsignaTexto(dataSet, "CB_INFMANT", QStringLiteral("N"));
        if (!dmcCampoFecha(dataSet, "CB_INF_INI").isEmpty()) {
            dmcAsignaFecha(dataSet, "CB_INF_INI", DateTime());
        }
        dmcAsignaTexto(dataSet, "CB_INFACT", QStringLiteral("N"));
        dmcAsignaTexto(dataSet, "CB_INFDISM", QStringLiteral("N"));
        return;
    }
    if (tipo->asInteger() != 1) {
        dmcAsignaTexto(dataSet, "CB_INFDISM", QStringLiteral("N"));
    }
    dmcAsignaTexto(dataSet, "CB_INFACT", QStringLiteral("S"));
}

} // namespace cardo
