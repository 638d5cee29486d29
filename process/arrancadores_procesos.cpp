/*
 * Turns a starter name and the wizard's parameters into a run on a module thread. A start finds
 * its row in ArrancadoresTabla, rejects a call form the row does not allow, adds the active values
 * to a copy of the parameters, builds the list the row asks for and gives everything to DmProcesos
 * through lanza. getLista is the step before it: it fetches the verification list from the server
 * into the working list of DmProcesos, which a later start may send back. Errors found on the way
 * are thrown before lanza, so no thread has started.
 */
#include "process/arrancadores_procesos.h"

#include "foundation/error.h"
#include "process/dm_procesos.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/recursos/lista_ascii.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace cardo {

namespace {

const QString &arrancadoresIndice()
{
    static const QString indice = QStringLiteral("CB_CODIGO");
    return indice;
}

std::span<const ServerOperation> arrancadoresOperaciones(ServerModule modulo)
{
    switch (modulo) {
    case ServerModule::Recursos:
        return recursosOperations();
    case ServerModule::Nomina:
        return nominaOperations();
    case ServerModule::DCalcNomina:
        return dcalcnominaOperations();
    case ServerModule::DAnualNomina:
        return danualnominaOperations();
    case ServerModule::Imss:
        return imssOperations();
    case ServerModule::Asistencia:
        return asistenciaOperations();
    case ServerModule::Sistema:
        return sistemaOperations();
    case ServerModule::Cafeteria:
        return cafeteriaOperations();
    default:
        // A module without a table here has no operations to find. TimbradoNomina, the module of
        // TimbrarNomina and TimbrarNominaPruebas, ends here; their rows name no verification list,
        // so getLista raises before it asks.
        return {};
    }
}

// Deletes the rows whose NUM_ERROR is 1 or more.
void arrancadoresBorraErrores(ClientDataSet &dataSet)
{
    dataSet.first();
    while (!dataSet.eof()) {
        // The cursor advances only past a row that stays. After a delete the following row is the
        // current one, so a next here would skip it: with NUM_ERROR 0, 2, 1, 0 both middle rows go
        // and two remain.
        if (dataSet.field(QStringLiteral("NUM_ERROR")).asInteger() >= 1) {
            dataSet.deleteRecord();
        } else {
            dataSet.next();
        }
    }
}

} // namespace

ArrancadoresProcesos::ArrancadoresProcesos(DmProcesos &dm, ActivosArrancadores activos)
    : m_dm(dm)
    , m_activos(std::move(activos))
    , m_listas(dm, *this)
{
    // Reads the member, because the parameter was already moved from in the initializer list.
    m_listas.setLoginAD(m_activos.loginAD);
}

const ServerOperation *ArrancadoresProcesos::operacionDe(ServerModule modulo, const QString &nombre)
{
    for (const ServerOperation &o : arrancadoresOperaciones(modulo)) {
        if (o.name == nombre) {
            return &o;
        }
    }
    // Reached both for an unknown operation name and for a module with no table; getLista turns
    // either into an error.
    return nullptr;
}

// Turns a missing row into an Error, so the callers can use the result without a null test. The
// reference points into the static table and stays valid.
const ArrancadorProceso &ArrancadoresProcesos::fila(const QString &arrancador) const
{
    const ArrancadorProceso *fila = ArrancadoresTabla::busca(arrancador);
    if (fila == nullptr) {
        throw Error(QString::fromUtf8("No existe el arranque del proceso '%1'").arg(arrancador));
    }
    return *fila;
}

void ArrancadoresProcesos::setTerminacion(const QString &nombre, std::function<void()> handler)
{
    m_terminaciones.insert(nombre, std::move(handler));
}

void ArrancadoresProcesos::cargaActivos(unsigned activos, VelaParams &parametros) const
{
    // The order is period, IMSS, system whatever the order of the flags in the mask. A flag whose
    // callback is unset is skipped silently.
    if ((activos & kActivosPeriodo) && m_activos.periodo) {
        m_activos.periodo(parametros);
    }
    if ((activos & kActivosIMSS) && m_activos.imss) {
        m_activos.imss(parametros);
    }
    if ((activos & kActivosSistema) && m_activos.sistema) {
        m_activos.sistema(parametros);
    }
}

int ArrancadoresProcesos::procesoDe(const ArrancadorProceso &fila, const VelaParams &parametros) const
{
    // Without a restart number the parameter "ReinicioFolio" is not required.
    // FoliarCapacitacionesSTPS has one: its run is 179 when "ReinicioFolio" is true and 162 when
    // it is false, and a missing parameter raises instead of counting as false.
    if (fila.procesoReinicio == 0) {
        return fila.proceso;
    }
    const int i = parametros.indexOf(QStringLiteral("ReinicioFolio"));
    if (i < 0) {
        throw Error(QString::fromUtf8("No se encontró el parámetro 'ReinicioFolio'"));
    }
    return parametros.at(i).value.toBool() ? fila.procesoReinicio : fila.proceso;
}

OleVariant ArrancadoresProcesos::lineasArchivo(const VelaParams &parametros) const
{
    const int i = parametros.indexOf(QStringLiteral("Archivo"));
    if (i < 0) {
        throw Error(QString::fromUtf8("No se encontró el parámetro 'Archivo'"));
    }
    const QString archivo = parametros.at(i).value.toString();
    // No file named: the process runs on what the server already holds (the clock poll with only
    // the cards to process).
    if (archivo.trimmed().isEmpty()) {
        return ListaAscii::paquete({});
    }
    // False for a directory as well as for a missing path, so both give the same message.
    if (!QFileInfo(archivo).isFile()) {
        throw Error(QString::fromUtf8("El archivo especificado no existe: %1").arg(archivo));
    }
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            QString::fromUtf8("No se pudo abrir el archivo %1; revise que pueda leerse").arg(archivo));
    }
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it could read and reports no failure itself; without this test a
    // partly read file would be sent as if complete.
    if (file.error() != QFileDevice::NoError) {
        throw Error(QString::fromUtf8("No se pudo leer el archivo %1").arg(archivo));
    }
    // Import files come in UTF-8 or in the workstation's Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The assignment to QString is what runs the decoder, so hasError has a meaning only after
    // this line.
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        // One invalid sequence makes the whole file be decoded again, never just a part. The byte
        // E1 followed by a plain letter is not UTF-8 and becomes "á" here. Latin-1 steps in when
        // Qt offers no decoder of that name.
        texto = ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
    }
    return ListaAscii::paquete(ListaAscii::renglonesDeTexto(texto));
}

OleVariant ArrancadoresProcesos::lista(const ArrancadorProceso &fila, VelaParams &parametros,
                                       bool lVerificacion)
{
    ClientDataSet &ds = m_dm.cdsDataSet();
    switch (fila.lista) {
    case ListaArrancador::Ninguna:
    case ListaArrancador::NoAsignada:
        return OleVariant::null();
    case ListaArrancador::Verificada:
        return m_dm.listaDe(ListaProceso::Verificada, lVerificacion);
    case ListaArrancador::Renglones:
        return m_dm.listaDe(ListaProceso::Renglones, lVerificacion);
    case ListaArrancador::SinErrores:
        return m_dm.listaDe(ListaProceso::SinErrores, lVerificacion);
    case ListaArrancador::SinErroresIndice:
        // Here the error count decides whether the rows are scanned at all; SinErroresSiempre
        // scans them whatever the count says.
        if (m_dm.errorCount() > 0) {
            arrancadoresBorraErrores(ds);
        }
        ds.setIndexFieldNames(arrancadoresIndice());
        return DmProcesos::datosDeDataSet(ds);
    case ListaArrancador::SinErroresSiempre:
        arrancadoresBorraErrores(ds);
        ds.setIndexFieldNames(arrancadoresIndice());
        return DmProcesos::datosDeDataSet(ds);
    case ListaArrancador::Obtenida:
        if (!lVerificacion) {
            // getLista adds the active values of the list to the parameters it receives. The copy
            // keeps those values out of the parameters that the run itself sends.
            VelaParams copia = parametros;
            getLista(QString::fromLatin1(fila.arrancador), copia);
        }
        // Packs the rows fetched just above or, when the wizard verified them, the ones already in
        // the working list, with the user's changes.
        return DmProcesos::datosDeDataSet(m_dm.cdsDataSet());
    case ListaArrancador::LineasArchivo:
        return lineasArchivo(parametros);
    case ListaArrancador::Argumento:
    case ListaArrancador::DataSetExterno:
    case ListaArrancador::VerificadaExterna:
        throw Error(QString::fromUtf8("El arranque del proceso '%1' necesita su lista o su argumento")
                        .arg(QLatin1String(fila.arrancador)));
    }
    return OleVariant::null();
}

bool ArrancadoresProcesos::lanza(const ArrancadorProceso &fila, int proceso, const OleVariant &lista,
                                 const VelaParams *parametros, ProcessInfo::SetResultadoEspecial especial)
{
    OpcionesProceso opciones;
    switch (fila.variante) {
    case VarianteArrancador::Silent:
        opciones.silent = true;
        break;
    case VarianteArrancador::ResultadoEspecial:
        // This variant is silent as well, since its result goes to the given function.
        opciones.silent = true;
        opciones.resultadoEspecial = std::move(especial);
        break;
    case VarianteArrancador::ConTerminacion:
        if (fila.terminacion != nullptr) {
            // A name with no handler registered gives an empty function, so the run starts without
            // one. The handler is read at launch: setTerminacion has to be called before the start
            // to take effect on it.
            opciones.alTerminar = m_terminaciones.value(QString::fromLatin1(fila.terminacion));
        }
        break;
    case VarianteArrancador::Normal:
    case VarianteArrancador::SinParametros:
        break;
    }
    m_dm.lanzaThread(proceso, lista, parametros, opciones);
    return true;
}

bool ArrancadoresProcesos::arranca(const QString &arrancador, const VelaParams &parametros,
                                   bool lVerificacion)
{
    const ArrancadorProceso &f = fila(arrancador);
    // These two variants have entry points of their own, arrancaSinParametros and
    // ejecutaMotorPatch, which pass what this signature cannot.
    if (f.variante == VarianteArrancador::SinParametros ||
        f.variante == VarianteArrancador::ResultadoEspecial) {
        throw Error(
            QString::fromUtf8("El arranque del proceso '%1' no recibe estos argumentos").arg(arrancador));
    }
    // The active values go into a copy, so the caller's parameters do not change.
    VelaParams propios = parametros;
    cargaActivos(f.activos, propios);
    // Resolved before the list is built, so a missing "ReinicioFolio" raises before any fetch of a
    // list from the server.
    const int proceso = procesoDe(f, propios);
    const OleVariant enviada = lista(f, propios, lVerificacion);
    return lanza(f, proceso, enviada, &propios);
}

bool ArrancadoresProcesos::arrancaConArgumento(const QString &arrancador, const VelaParams &parametros,
                                               const OleVariant &argumento)
{
    const ArrancadorProceso &f = fila(arrancador);
    // The test looks at the list kind, which in the table only Poliza and Transferencia have as
    // Argumento.
    if (f.lista != ListaArrancador::Argumento) {
        throw Error(
            QString::fromUtf8("El arranque del proceso '%1' no recibe estos argumentos").arg(arrancador));
    }
    VelaParams propios = parametros;
    cargaActivos(f.activos, propios);
    lanza(f, f.proceso, argumento, &propios);
    // Process 50 is Transferencia. The next employee becomes active as soon as the launch returns,
    // without waiting for the run to end; if the launch throws, the active employee stays.
    if (f.proceso == 50 && m_activos.posicionaSiguienteEmpleado) {
        m_activos.posicionaSiguienteEmpleado();
    }
    return true;
}

bool ArrancadoresProcesos::arrancaDeDataSet(const QString &arrancador, const VelaParams &parametros,
                                            ClientDataSet &dataSet, bool lVerificacion)
{
    const ArrancadorProceso &f = fila(arrancador);
    OleVariant enviada;
    if (f.lista == ListaArrancador::DataSetExterno) {
        enviada = DmProcesos::datosDeDataSet(dataSet);
    } else if (f.lista == ListaArrancador::VerificadaExterna) {
        // Without verification the rows of the data set are ignored and a null list is sent.
        // DataSetExterno, in the branch above, sends its rows regardless of the flag.
        enviada = lVerificacion ? DmProcesos::datosDeDataSet(dataSet) : OleVariant::null();
    } else {
        throw Error(
            QString::fromUtf8("El arranque del proceso '%1' no recibe estos argumentos").arg(arrancador));
    }
    VelaParams propios = parametros;
    cargaActivos(f.activos, propios);
    return lanza(f, f.proceso, enviada, &propios);
}

bool ArrancadoresProcesos::arrancaSinParametros(const QString &arrancador)
{
    const ArrancadorProceso &f = fila(arrancador);
    if (f.variante != VarianteArrancador::SinParametros) {
        throw Error(
            QString::fromUtf8("El arranque del proceso '%1' no recibe estos argumentos").arg(arrancador));
    }
    // A null pointer, not an empty parameter set, tells the launcher that there are no parameters.
    return lanza(f, f.proceso, OleVariant::null(), nullptr);
}

bool ArrancadoresProcesos::ejecutaMotorPatch(const VelaParams &parametros,
                                             ProcessInfo::SetResultadoEspecial setResultado)
{
    const ArrancadorProceso &f = fila(QStringLiteral("EjecutaMotorPatch"));
    // The parameters go out exactly as received: no active values are added on this path.
    return lanza(f, f.proceso, OleVariant::null(), &parametros, std::move(setResultado));
}

bool ArrancadoresProcesos::calcularSimulacionGlobal(int iPeriodo, const VelaParams &parametrosCalculo)
{
    const ArrancadorProceso &f = fila(QStringLiteral("CalcularSimulacionGlobal"));
    VelaParams propios = parametrosCalculo;
    // The calculation parameters already carry the "Numero" of the active period; adding it
    // afterwards lets the simulation period replace it.
    propios.addInteger(QStringLiteral("Numero"), iPeriodo);
    propios.addString(QStringLiteral("SimulacionCiclo"), QStringLiteral("S"));
    return lanza(f, f.proceso, OleVariant::null(), &propios);
}

void ArrancadoresProcesos::getLista(const QString &arrancador, VelaParams &parametros)
{
    const ArrancadorProceso &f = fila(arrancador);
    if (f.getLista == nullptr) {
        throw Error(QString::fromUtf8("El proceso '%1' no tiene lista de verificación").arg(arrancador));
    }
    const ServerOperation *operacion = operacionDe(f.modulo, QLatin1String(f.getLista));
    // The call below passes exactly two values, the company record and the parameters, so an
    // operation declared with any other number of members is refused here.
    if (operacion == nullptr || operacion->members.size() != 2) {
        throw Error(QString::fromUtf8("La lista de verificación '%1' no se puede pedir al servidor")
                        .arg(QLatin1String(f.getLista)));
    }
    // Works on the caller's object, so the added values are still in it after the return. lista
    // passes a copy for this reason.
    cargaActivos(f.activosLista, parametros);
    ClientDataSet &ds = m_dm.cdsDataSet();
    // The wizard's name of the list decides its display set-up.
    QString nombreLista;
    for (const OperacionListaArrancador &o : ListasArrancadores::operaciones(f)) {
        // The first operation of type Verificacion gives the name and later ones are ignored; with
        // none the name stays empty.
        if (nombreLista.isEmpty() && o.tipo == TipoListaArrancador::Verificacion) {
            nombreLista = o.nombre;
        }
    }
    ListasArrancadores::conPresentacion(ds, nombreLista, [&] {
        DMBaseAPI cliente(f.modulo);
        const OperationReply reply =
            callOperation(cliente, *operacion, {m_dm.empresa(), parametros.varValues()});
        // The operation's declared reply shape selects the decoder; both branches end in a packet
        // that is loaded as the rows of the list.
        const OleVariant paquete =
            operacion->reply == ReplyShape::Stream ? decodeStream(reply) : decodeFunctionValue(reply);
        DmProcesos::cargaLista(ds, paquete.toByteArray(), arrancadoresIndice());
    });
}

} // namespace cardo
