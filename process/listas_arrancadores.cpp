#include "process/listas_arrancadores.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"

#include <utility>

namespace cardo {

namespace {

// What sets a list operation apart from the generic one of its kind.
struct ListasArrancadoresRegla
{
    const char *nombre;
    bool leeSiempre = false;            // reads its file whatever lFillASCII says
    bool borraEncabezado = false;       // the file's first line is a header, not sent
    unsigned activos = kActivosNinguno; // values added to the parameters before the call
    bool baseImportacion = false;       // the import database travels instead of the company record
    bool reiniciaErrores = false;       // the import list sets ErrorCount to 0
    const char *indice = "CB_CODIGO";   // the index of the import list; empty for none
    bool local = false;                 // prepared here, without a server call
    const char *servidor = nullptr;     // the server operation when the table's text names none
    // The file's code page: the payroll movements files are read in the OEM code page they are
    // exported in, so that an exported file imports back letter for letter.
    CodePage codePage = CodePage::Windows1252;
};

const ListasArrancadoresRegla kListasArrancadoresReglas[] = {
    {.nombre = "RenumeraVerificaListaASCII", .leeSiempre = true},
    {.nombre = "ImportarAltasGetASCIICatalogos", .leeSiempre = true},
    {.nombre = "ImportarPagoRecibosGetListaASCII", .leeSiempre = true},
    {.nombre = "ImportarCedulasFonacotGetListaASCII",
     .borraEncabezado = true,
     .servidor = "ImportarCedulasFonacotGetASCII"},
    {.nombre = "ImportarMovGetListaASCII",
     .activos = kActivosPeriodo | kActivosIMSS | kActivosSistema,
     .servidor = "ImportarMovimientosGetASCII",
     .codePage = CodePage::Cp850},
    {.nombre = "ImportarTablaCSVGetListaASCII", .baseImportacion = true},
    {.nombre = "ImportarSGMGetLista", .reiniciaErrores = true},
    {.nombre = "ImportarClasificacionesTemporalesGetLista", .indice = ""},
    {.nombre = "ImportarEmpSupervisorGetLista", .indice = "US_CORTO", .local = true},
};

const ListasArrancadoresRegla &listasArrancadoresRegla(const QString &nombre)
{
    static const ListasArrancadoresRegla generica{.nombre = ""};
    for (const ListasArrancadoresRegla &regla : kListasArrancadoresReglas) {
        if (nombre == QLatin1String(regla.nombre)) {
            return regla;
        }
    }
    return generica;
}

const QString &listasArrancadoresFlecha()
{
    static const QString flecha = QString::fromUtf8(" → ");
    return flecha;
}

// The list operation of that name and kind, or an error naming what the wizard asked for.
OperacionListaArrancador listasArrancadoresDeTipo(const QString &nombre, TipoListaArrancador tipo)
{
    const std::optional<OperacionListaArrancador> operacion = ListasArrancadores::busca(nombre);
    if (!operacion || operacion->tipo != tipo) {
        throw Error(
            tipo == TipoListaArrancador::PreCarga
                ? QString::fromUtf8("'%1' no es una precarga de archivo de ningún proceso").arg(nombre)
                : QString::fromUtf8("'%1' no es una lista de importación de ningún proceso").arg(nombre));
    }
    return *operacion;
}

QByteArray listasArrancadoresPaquete(const OleVariant &respuesta, const QString &operacion)
{
    if (!respuesta.isByteArray()) {
        throw Error(QString::fromUtf8("El servidor no devolvió la lista de %1").arg(operacion));
    }
    return respuesta.toByteArray();
}

} // namespace

ListasArrancadores::ListasArrancadores(DmProcesos &dm, const ArrancadoresProcesos &arrancadores)
    : m_dm(dm)
    , m_arrancadores(arrancadores)
{}

std::vector<OperacionListaArrancador> ListasArrancadores::operaciones(const ArrancadorProceso &fila)
{
    std::vector<OperacionListaArrancador> lista;
    if (fila.listas == nullptr) {
        return lista;
    }
    QString texto = QString::fromUtf8(fila.listas);
    texto.replace(u',', u';');
    const QStringList partes = texto.split(u';', Qt::SkipEmptyParts);
    bool hayPreCarga = false;
    for (const QString &parte : partes) {
        hayPreCarga = hayPreCarga || parte.contains(QLatin1String("ASCII"));
    }
    for (const QString &parte : partes) {
        QString nombre = parte.trimmed();
        if (nombre.isEmpty()) {
            continue;
        }
        OperacionListaArrancador operacion;
        operacion.fila = &fila;
        const QLatin1String prefijoImportacion("import list ");
        const bool importacion = nombre.startsWith(prefijoImportacion);
        if (importacion) {
            nombre = nombre.mid(prefijoImportacion.size()).trimmed();
        }
        const qsizetype flecha = nombre.indexOf(listasArrancadoresFlecha());
        if (flecha >= 0) {
            operacion.servidor = nombre.mid(flecha + listasArrancadoresFlecha().size()).trimmed();
            nombre = nombre.left(flecha).trimmed();
        } else {
            operacion.servidor = nombre;
        }
        operacion.nombre = nombre;
        if (importacion) {
            operacion.tipo = TipoListaArrancador::Importacion;
        } else if (nombre.contains(QLatin1String("ASCII"))) {
            operacion.tipo = TipoListaArrancador::PreCarga;
        } else if (fila.getLista != nullptr) {
            operacion.tipo = TipoListaArrancador::Verificacion;
        } else if (nombre.contains(QLatin1String("GetLista")) && hayPreCarga) {
            operacion.tipo = TipoListaArrancador::Importacion;
        }
        const ListasArrancadoresRegla &regla = listasArrancadoresRegla(nombre);
        if (regla.local) {
            operacion.servidor.clear();
        } else if (regla.servidor != nullptr) {
            operacion.servidor = QString::fromLatin1(regla.servidor);
        }
        lista.push_back(std::move(operacion));
    }
    return lista;
}

std::optional<OperacionListaArrancador> ListasArrancadores::busca(const QString &nombre)
{
    std::optional<OperacionListaArrancador> hallada;
    for (const ArrancadorProceso &fila : ArrancadoresTabla::arrancadores()) {
        for (OperacionListaArrancador &operacion : operaciones(fila)) {
            if (operacion.nombre != nombre) {
                continue;
            }
            // A second row may name the same operation without its server's name.
            if (!hallada ||
                (hallada->servidor == hallada->nombre && operacion.servidor != operacion.nombre)) {
                hallada = std::move(operacion);
            }
        }
    }
    return hallada;
}

bool ListasArrancadores::leeSiempre(const QString &nombre)
{
    return listasArrancadoresRegla(nombre).leeSiempre;
}

void ListasArrancadores::permisosAfterOpen(ClientDataSet &dataSet)
{
    if (Field *campo = dataSet.findField(QStringLiteral("PM_CLASIFI"))) {
        campo->setAlignment(FieldAlignment::Left);
        campo->events().onGetText = [](const Field &f, bool) {
            return obtieneElemento(ListasFijas::lfTipoPermiso, f.asInteger());
        };
    }
}

void ListasArrancadores::altasAfterOpen(ClientDataSet &dataSet)
{
    if (Field *campo = dataSet.findField(QStringLiteral("CB_CODIGO"))) {
        campo->setAlignment(FieldAlignment::Left);
        campo->events().onGetText = [](const Field &f, bool displayText) {
            const int numero = f.asInteger();
            return displayText && numero == 0 ? QStringLiteral("Por Asignar") : QString::number(numero);
        };
    }
}

void ListasArrancadores::conPresentacion(ClientDataSet &dataSet, const QString &operacion,
                                         const std::function<void()> &carga)
{
    DataSetEvents::Notify presentacion;
    if (operacion == QLatin1String("CancelarPermisosGlobalesGetLista")) {
        presentacion = &ListasArrancadores::permisosAfterOpen;
    } else if (operacion == QLatin1String("ImportarAltasGetListaASCII")) {
        presentacion = &ListasArrancadores::altasAfterOpen;
    }
    if (!presentacion) {
        carga();
        return;
    }
    // Detached again however the load ends.
    struct Restaura
    {
        ClientDataSet &dataSet;
        DataSetEvents::Notify anterior;
        ~Restaura() { dataSet.events().afterOpen = std::move(anterior); }
    } restaura{dataSet, std::exchange(dataSet.events().afterOpen, presentacion)};
    carga();
}

namespace {

// Calls the server operation of a list with the members its client row declares.
OleVariant listasArrancadoresLlama(const OperacionListaArrancador &operacion, const OleVariant &empresa,
                                   const VelaParams &parametros, const OleVariant &lista, int *errorCount,
                                   const std::function<bool()> &loginAD)
{
    const ServerOperation *servidor =
        ArrancadoresProcesos::operacionDe(operacion.fila->modulo, operacion.servidor);
    if (servidor == nullptr) {
        throw Error(QString::fromUtf8("La lista '%1' no se puede pedir al servidor").arg(operacion.nombre));
    }
    std::vector<OleVariant> valores;
    for (const RequestMember &miembro : servidor->members) {
        if (miembro.name == QLatin1String("Empresa") || miembro.name == QLatin1String("oEmpresa")) {
            valores.push_back(empresa);
        } else if (miembro.name == QLatin1String("Parametros")) {
            valores.push_back(parametros.varValues());
        } else if (miembro.name == QLatin1String("ListaASCII") || miembro.name == QLatin1String("Lista")) {
            valores.push_back(lista);
        } else if (miembro.name == QLatin1String("ErrorCount")) {
            valores.push_back(OleVariant(errorCount != nullptr ? *errorCount : 0));
        } else if (miembro.name == QLatin1String("LoginAD")) {
            valores.push_back(OleVariant(loginAD ? loginAD() : false));
        } else {
            throw Error(
                QString::fromUtf8("La lista '%1' no se puede pedir al servidor").arg(operacion.nombre));
        }
    }
    DMBaseAPI cliente(operacion.fila->modulo);
    const Envelope envelope = cliente.moduleInfo().envelope;
    const OperationReply reply = callOperation(cliente, *servidor, [&](RestRequest &request) {
        for (std::size_t i = 0; i < valores.size(); ++i) {
            writeRequestMember(request, servidor->members[i], valores[i], envelope);
        }
    });
    switch (servidor->reply) {
    case ReplyShape::OutParameters: {
        const ReplyMembers miembros(reply);
        if (errorCount != nullptr) {
            *errorCount = miembros.integer("ErrorCount");
        }
        return miembros.variant("Result");
    }
    case ReplyShape::Stream:
        return decodeStream(reply);
    default:
        return decodeFunctionValue(reply);
    }
}

} // namespace

void ListasArrancadores::getListaASCII(const QString &nombre, VelaParams &parametros, bool lFillASCII)
{
    const OperacionListaArrancador operacion =
        listasArrancadoresDeTipo(nombre, TipoListaArrancador::PreCarga);
    const ListasArrancadoresRegla &regla = listasArrancadoresRegla(nombre);
    ClientDataSet &ascii = m_dm.cdsASCII();
    if (lFillASCII || regla.leeSiempre) {
        const int i = parametros.indexOf(QStringLiteral("Archivo"));
        if (i < 0) {
            throw Error(QString::fromUtf8("No se encontró el parámetro 'Archivo'"));
        }
        m_ultimasLineas.clear();
        ImportaArchivo::cargaArchivoEnDataSet(ascii, parametros.at(i).value.toString(), regla.codePage);
    } else if (!ascii.isActive()) {
        if (m_ultimasLineas.isEmpty()) {
            ascii.createDataSet();
        } else {
            ascii.setData(m_ultimasLineas);
        }
    }
    ascii.mergeChangeLog();
    m_ultimasLineas = ascii.data();
    if (regla.borraEncabezado && ascii.recordCount() > 0) {
        ascii.first();
        ascii.deleteRecord();
    }
    m_arrancadores.cargaActivos(regla.activos, parametros);
    const OleVariant lineas = DmProcesos::datosDeDataSet(ascii);
    const OleVariant empresa = regla.baseImportacion ? m_dm.baseDatosImportacion() : m_dm.empresa();
    int errores = m_dm.errorCount();
    ClientDataSet &ds = m_dm.cdsDataSet();
    conPresentacion(ds, nombre, [&] {
        const OleVariant respuesta =
            listasArrancadoresLlama(operacion, empresa, parametros, lineas, &errores, m_loginAD);
        DmProcesos::cargaLista(ds, listasArrancadoresPaquete(respuesta, nombre), QString());
    });
    m_dm.setErrorCount(errores);
    ascii.close();
}

void ListasArrancadores::getListaImportacion(const QString &nombre, VelaParams &parametros)
{
    const OperacionListaArrancador operacion =
        listasArrancadoresDeTipo(nombre, TipoListaArrancador::Importacion);
    const ListasArrancadoresRegla &regla = listasArrancadoresRegla(nombre);
    ClientDataSet &ds = m_dm.cdsDataSet();
    if (m_dm.errorCount() > 0) {
        ImportaArchivo::borraRenglonesConError(ds);
    }
    if (regla.reiniciaErrores) {
        m_dm.setErrorCount(0);
    }
    const QString indice = QString::fromLatin1(regla.indice);
    if (regla.local) {
        ds.setIndexFieldNames(indice);
    } else {
        const OleVariant lista = DmProcesos::datosDeDataSet(ds);
        const OleVariant respuesta =
            listasArrancadoresLlama(operacion, m_dm.empresa(), parametros, lista, nullptr, m_loginAD);
        DmProcesos::cargaLista(ds, listasArrancadoresPaquete(respuesta, nombre), indice);
    }
}

} // namespace cardo
