#include "session/base_cliente.h"

#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/text_utils.h"
#include "server_api/login/api_cliente_login.h"
#include "session/dialogos_sesion.h"
#include "session/globales_sesion.h"

namespace cardo {

namespace {

const QString kBaseCbCodigo = QStringLiteral("CB_CODIGO");
const QString kBasePrettyName = QStringLiteral("PRETTYNAME");
const QString kBaseTpTipo = QStringLiteral("TP_TIPO");
const QString kBaseTpDescrip = QStringLiteral("TP_DESCRIP");
const QString kBaseTpNivel0 = QStringLiteral("TP_NIVEL0");
const QString kBaseTpClas = QStringLiteral("TP_CLAS");
const QString kBaseMensaje = QStringLiteral("Mensaje");

QStringList baseLista(ListaEnEjecucion lista)
{
    return listaEnEjecucion(lista).value_or(QStringList());
}

} // namespace

BaseCliente::BaseCliente(QObject *parent)
    : BasicoCliente(parent)
{
    m_cdsEmpleadoLookUp.setName(QStringLiteral("cdsEmpleadoLookUp"));
    m_cdsEmpleadoLookUp.setLookupName(QStringLiteral("Empleados"));
    m_cdsEmpleadoLookUp.setLookupKeyField(kBaseCbCodigo);
    m_cdsEmpleadoLookUp.setLookupDescriptionField(kBasePrettyName);
    m_cdsEmpleadoLookUp.onLookupKey = [this](VelaLookupDataSet &, bool &ok, const QString &,
                                             const QString &key,
                                             QString &descripcion) { lookupKey(ok, key, descripcion); };
    m_cdsEmpleadoLookUp.onLookupSearch = [this](VelaLookupDataSet &, bool &ok, const QString &, QString &key,
                                                QString &descripcion) {
        ok = m_buscaEmpleado && m_buscaEmpleado(QString(), key, descripcion);
    };

    m_cdsTPeriodos.setName(QStringLiteral("cdsTPeriodos"));
    m_cdsTPeriodos.setLookupName(QStringLiteral("Tipos de periodo"));
    m_cdsTPeriodos.setLookupKeyField(kBaseTpTipo);
    m_cdsTPeriodos.setLookupDescriptionField(kBaseTpDescrip);
    m_cdsTPeriodos.setLookupConfidenField(kBaseTpNivel0);
    m_cdsTPeriodos.alAdquirirDatos = [this](VelaClientDataSet &dataSet) {
        cargaPaquete(dataSet, servidor().getTipoPeriodo(empresa()), QStringLiteral("los tipos de periodo"));
        dataSet.setIndexFieldNames(kBaseTpTipo);
    };

    for (const ListaEnEjecucion lista :
         {ListaEnEjecucion::ListaTipoPeriodo, ListaEnEjecucion::ListaTipoNomina,
          ListaEnEjecucion::ListaTipoPeriodoConfidencial, ListaEnEjecucion::ListaClasificacionPeriodo}) {
        creaListaEnEjecucion(lista, {});
    }
}

BaseCliente::~BaseCliente()
{
    for (const ListaEnEjecucion lista :
         {ListaEnEjecucion::ListaTipoPeriodo, ListaEnEjecucion::ListaTipoNomina,
          ListaEnEjecucion::ListaTipoPeriodoConfidencial, ListaEnEjecucion::ListaClasificacionPeriodo}) {
        destruyeListaEnEjecucion(lista);
    }
}

void BaseCliente::cargaPaquete(ClientDataSet &dataSet, const OleVariant &datos, const QString &que)
{
    if (!datos.isByteArray()) {
        throw Error(QString::fromUtf8("Los datos de %1 que envió el servidor no son válidos").arg(que));
    }
    dataSet.setData(datos.toByteArray());
}

// ---- Global settings ----

bool BaseCliente::globalBooleano(int numero) const
{
    return m_globales && m_globales->getGlobalBooleano(numero);
}

int BaseCliente::globalInteger(int numero) const
{
    return m_globales ? m_globales->getGlobalInteger(numero) : 0;
}

DateTime BaseCliente::globalDate(int numero) const
{
    return m_globales ? m_globales->getGlobalDate(numero) : DateTime();
}

QString BaseCliente::globalString(int numero) const
{
    return m_globales ? m_globales->getGlobalString(numero) : QString();
}

void BaseCliente::muestraAdvertencia(const QString &caption, const QString &mensaje) const
{
    if (m_dialogos) {
        m_dialogos->advertencia(caption, mensaje);
    }
}

// ---- Period types ----

QString BaseCliente::textoTipoPeriodo(const QString &descripcion)
{
    const qsizetype barra = descripcion.indexOf(QLatin1Char('/'));
    if (barra > 0 && barra < descripcion.size() - 1) {
        return descripcion.left(barra);
    }
    return descripcion;
}

QString BaseCliente::textoTipoNomina(const QString &descripcion)
{
    const qsizetype barra = descripcion.indexOf(QLatin1Char('/'));
    return barra < 0 ? descripcion : descripcion.mid(barra + 1);
}

void BaseCliente::initArrayTPeriodo()
{
    // Both lists come from one reading of the payroll types.
    m_cdsTPeriodos.refrescar();
    llenaTiposPeriodo();
    llenaClasificacionYConfidencial();
}

void BaseCliente::llenaTiposPeriodo()
{
    QStringList periodos;
    QStringList nominas;
    for (m_cdsTPeriodos.first(); !m_cdsTPeriodos.eof(); m_cdsTPeriodos.next()) {
        const QString tipo = QString::number(m_cdsTPeriodos.field(kBaseTpTipo).asInteger());
        const QString descripcion = m_cdsTPeriodos.field(kBaseTpDescrip).asString();
        periodos.append(tipo + QLatin1Char('=') + textoTipoPeriodo(descripcion));
        nominas.append(tipo + QLatin1Char('=') + textoTipoNomina(descripcion));
    }
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, periodos);
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoNomina, nominas);
}

void BaseCliente::llenaClasificacionYConfidencial()
{
    QStringList clasificaciones;
    QStringList visibles;
    const QString niveles = confidencialidad();
    for (m_cdsTPeriodos.first(); !m_cdsTPeriodos.eof(); m_cdsTPeriodos.next()) {
        const QString tipo = QString::number(m_cdsTPeriodos.field(kBaseTpTipo).asInteger());
        clasificaciones.append(tipo + QLatin1Char('=') +
                               QString::number(m_cdsTPeriodos.field(kBaseTpClas).asInteger()));
        if (listasSeIntersectan(niveles, m_cdsTPeriodos.field(kBaseTpNivel0).asString())) {
            visibles.append(tipo + QLatin1Char('=') +
                            textoTipoPeriodo(m_cdsTPeriodos.field(kBaseTpDescrip).asString()));
        }
    }
    creaListaEnEjecucion(ListaEnEjecucion::ListaClasificacionPeriodo, clasificaciones);
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodoConfidencial, visibles);
}

QStringList BaseCliente::listaTipoPeriodo() const
{
    return baseLista(ListaEnEjecucion::ListaTipoPeriodo);
}

QStringList BaseCliente::listaTipoNomina() const
{
    return baseLista(ListaEnEjecucion::ListaTipoNomina);
}

QStringList BaseCliente::listaTipoPeriodoConfidencial() const
{
    return baseLista(ListaEnEjecucion::ListaTipoPeriodoConfidencial);
}

QStringList BaseCliente::listaClasificacionPeriodo() const
{
    return baseLista(ListaEnEjecucion::ListaClasificacionPeriodo);
}

// ---- Employee lookup and searches ----

void BaseCliente::lookupKey(bool &ok, const QString &key, QString &descripcion)
{
    bool numero = false;
    int empleado = key.trimmed().toInt(&numero);
    if (!numero) {
        empleado = 0;
    }
    OleVariant datos;
    ok = servidor().getLookupEmpleado(empresa(), empleado, datos, int(m_tipoLookup));
    if (ok) {
        cargaPaquete(m_cdsEmpleadoLookUp, datos, QStringLiteral("el empleado"));
        descripcion = m_cdsEmpleadoLookUp.field(kBasePrettyName).asString();
    }
}

void BaseCliente::setLookupEmpleado(TipoLookupEmpleado tipo)
{
    m_tipoLookup = tipo;
    m_lookupServidor = true;
}

void BaseCliente::resetLookupEmpleado()
{
    if (m_lookupServidor) {
        m_tipoLookup = TipoLookupEmpleado::eLookEmpGeneral;
    }
}

void BaseCliente::getEmpleadosBuscados(const QString &sPaterno, const QString &sMaterno,
                                       const QString &sNombre, const QString &sRFC, const QString &sNSS,
                                       const QString &sBanca, const OleVariant &oEmpresa,
                                       ClientDataSet &oDataSet) const
{
    oDataSet.close();
    cargaPaquete(oDataSet,
                 servidor().getEmpleadosBuscados(oEmpresa, sPaterno, sMaterno, sNombre, sRFC, sNSS, sBanca),
                 QStringLiteral("la búsqueda de empleados"));
}

void BaseCliente::getEmpleadosBuscadosDevEx(const QString &sPista, const OleVariant &oEmpresa,
                                            ClientDataSet &oDataSet) const
{
    oDataSet.close();
    cargaPaquete(oDataSet, servidor().getEmpleadosBuscadosDevEx(oEmpresa, sPista),
                 QStringLiteral("la búsqueda de empleados"));
}

QString BaseCliente::getListaEmpleados(const QString &) const
{
    return {};
}

// ---- Active values ----

void BaseCliente::initActivosSistema()
{
    // The default date follows today (see fechaDefault); the year is today's.
    setYearDefault(fechaDefault().year());
}

void BaseCliente::setYearDefault(int value)
{
    if (m_yearDefault != value) {
        m_yearDefault = value;
    }
}

bool BaseCliente::usaPlazas() const
{
    return globalBooleano(kGlobalUsaPlazas);
}

QString BaseCliente::getValorActivo(RDDValorActivo eValor) const
{
    return m_valorActivoDiccionario ? m_valorActivoDiccionario(eValor) : QString();
}

void BaseCliente::cierraEmpresa()
{
    BasicoCliente::cierraEmpresa();
    m_cdsEmpleadoLookUp.close();
}

// ---- Time cards ----

bool BaseCliente::puedeModificarTarjetasAnteriores() const
{
    return derechos().tieneDerecho(kDerechoTarjetasAnteriores, kBitTarjetasAnteriores);
}

bool BaseCliente::puedeCambiarTarjetaStatus(DateTime, int, StatusPeriodo, bool, QString &)
{
    return false;
}

bool BaseCliente::puedeCambiarTarjeta(DateTime dInicial, DateTime dFinal, int iEmpleado, QString &sMensaje)
{
    if (puedeModificarTarjetasAnteriores()) {
        return true;
    }
    if (!globalBooleano(kGlobalBloqueoPorStatus)) {
        return validaFechaLimiteTarjeta(dInicial, dFinal, globalDate(kGlobalFechaLimiteTarjetas), false,
                                        sMensaje);
    }
    if (iEmpleado == 0) {
        return true;
    }
    if (dInicial != dFinal) {
        sMensaje = QStringLiteral("Bloqueo por No se Puede Validar por Rango de Fechas");
        return false;
    }
    return puedeCambiarTarjetaStatus(
        dInicial, iEmpleado, StatusPeriodo(globalInteger(kGlobalStatusLimiteTarjetas)), false, sMensaje);
}

bool BaseCliente::puedeCambiarTarjeta(ClientDataSet *dataSet, QString &sMensaje)
{
    if (!dataSet) {
        return false;
    }
    const DateTime fecha = dataSet->field(QStringLiteral("AU_FECHA")).asDateTime();
    return puedeCambiarTarjeta(fecha, fecha, dataSet->field(kBaseCbCodigo).asInteger(), sMensaje);
}

bool BaseCliente::puedeCambiarTarjeta(DateTime dFecha, int iEmpleado, QString &sMensaje)
{
    return puedeCambiarTarjeta(dFecha, dFecha, iEmpleado, sMensaje);
}

bool BaseCliente::puedeCambiarTarjetaDlg(DateTime dInicial, DateTime dFinal, int iEmpleado)
{
    QString mensaje;
    const bool puede = puedeCambiarTarjeta(dInicial, dFinal, iEmpleado, mensaje);
    if (!puede) {
        muestraAdvertencia(kBaseMensaje, mensaje);
    }
    return puede;
}

bool BaseCliente::puedeCambiarTarjetaDlg(DateTime dFecha, int iEmpleado)
{
    return puedeCambiarTarjetaDlg(dFecha, dFecha, iEmpleado);
}

bool BaseCliente::puedeCambiarTarjetaDlg(ClientDataSet *dataSet)
{
    QString mensaje;
    const bool puede = puedeCambiarTarjeta(dataSet, mensaje);
    if (!puede) {
        muestraAdvertencia(kBaseMensaje, mensaje);
    }
    return puede;
}

bool BaseCliente::validaTarjetaStatus(StatusPeriodo eTipo, QString &sMensaje) const
{
    if (!globalBooleano(kGlobalBloqueoPorStatus) || puedeModificarTarjetasAnteriores()) {
        return true;
    }
    return validaStatusNominaTarjeta(eTipo, StatusPeriodo(globalInteger(kGlobalStatusLimiteTarjetas)),
                                     sMensaje);
}

bool BaseCliente::validaTarjetaStatusDlg(StatusPeriodo eTipo)
{
    QString mensaje;
    const bool valida = validaTarjetaStatus(eTipo, mensaje);
    if (!valida) {
        muestraAdvertencia(kBaseMensaje, mensaje);
    }
    return valida;
}

// ---- Employee status caption ----

void BaseCliente::getStatusEmpleado(const InfoEmpleado &empleadoActivo, QString &caption, QString &hint,
                                    QColor &color) const
{
    const QString baja = fechaCorta(empleadoActivo.baja);
    const QString ingreso = fechaCorta(empleadoActivo.ingreso);
    const QString noRecontratar =
        empleadoActivo.recontratable ? QString() : QStringLiteral("\nNO RECONTRATAR");
    const QColor verde(0x00, 0x80, 0x00);
    const QColor rojo(0xFF, 0x00, 0x00);
    const QColor negro(0x00, 0x00, 0x00);
    const auto reingreso = [&] {
        caption = QStringLiteral("Reingreso");
        hint = QStringLiteral("Baja: ") + baja + QStringLiteral(" Reingreso: ") + ingreso;
        color = verde;
    };
    const auto deBaja = [&] {
        caption = QStringLiteral("Baja");
        hint = QStringLiteral("Baja desde ") + baja + noRecontratar;
        color = rojo;
    };
    const auto activo = [&] {
        caption = QStringLiteral("Activo");
        hint = QString::fromUtf8("Ingresó ") + ingreso;
        color = negro;
    };
    const bool conBaja = !empleadoActivo.baja.isEmpty();
    if (globalBooleano(kGlobalStatusContraFechaDefault)) {
        // Only this status is held against the default date: reading today's date has the C library
        // look at the time zone's file again.
        const DateTime f = fechaDefault();
        if (empleadoActivo.activo) {
            if (conBaja) {
                f >= empleadoActivo.ingreso ? reingreso() : deBaja();
            } else if (f < empleadoActivo.ingreso) {
                caption = QStringLiteral("Antes ingreso");
                hint = QStringLiteral("Ingresa ") + ingreso;
                color = rojo;
            } else {
                activo();
            }
        } else {
            f > empleadoActivo.baja ? deBaja() : activo();
        }
    } else if (empleadoActivo.activo) {
        conBaja ? reingreso() : activo();
    } else {
        deBaja();
    }
}

// ---- Validators ----

void BaseCliente::cbEMailValidateUsuarios(const Field &sender)
{
    const QString texto = sender.asString();
    if (!texto.trimmed().isEmpty() && !validaEmail(texto)) {
        throw Error(
            QString::fromUtf8("El correo electrónico no es válido, debe estar capturado en el formato "
                              "usuario@dominio.com"));
    }
}

} // namespace cardo
