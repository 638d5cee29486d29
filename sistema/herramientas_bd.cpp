#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_data_set.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"
#include "foundation/data_set_dialogs.h"

#include <QFile>

namespace cardo {

namespace {

QString hbdCampo(const ClientDataSet &ds, const char *campo)
{
    return ds.isEmpty() ? QString() : ds.field(QLatin1String(campo)).asString();
}

// A value of the connection text as it is, or between double quotes where it could change the
// text's shape.
QString hbdValorConexion(const QString &valor)
{
    const bool comillas = valor.contains(u';') || valor.contains(u'"') || valor.contains(u'=') ||
                          valor.contains(u'\'') || valor.trimmed() != valor;
    if (!comillas) {
        return valor;
    }
    return QLatin1Char('"') + QString(valor).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

bool DmSistema::esBaseDatosEmpleados(const QString &baseDatos)
{
    return servidorSistema().esBDEmpleados(baseDatos);
}

bool DmSistema::esBaseDatosSeleccion(const QString &baseDatos)
{
    return servidorSistema().esBDSeleccion(baseDatos);
}

bool DmSistema::esBaseDatosAgregada(const QString &ubicacion)
{
    return servidorSistema().esBDAgregada(ubicacion);
}

bool DmSistema::noEsBDSeleccionVisitantes(const QString &baseDatos)
{
    return servidorSistema().noEsBDSeleccionVisitantes(baseDatos);
}

bool DmSistema::noEsBDCardoVisitantes(const QString &baseDatos)
{
    return servidorSistema().noEsBDCardoVisitantes(baseDatos);
}

bool DmSistema::existeBD_DBINFO(const QString &codigo)
{
    return servidorSistema().existeBDDBInfo(codigo);
}

bool DmSistema::existenEspeciales()
{
    return servidorSistema().existenEspeciales();
}

bool DmSistema::crearBDEmpleados(const VelaParams &parametros)
{
    return servidorSistema().crearBDEmpleados(parametros.varValues());
}

bool DmSistema::crearEstructuraBD(const VelaParams &parametros)
{
    return servidorSistema().crearEstructuraBD(parametros.varValues());
}

bool DmSistema::creaEspeciales(const VelaParams &parametros)
{
    return servidorSistema().creaEspeciales(parametros.varValues());
}

bool DmSistema::creaInicialesTabla(const VelaParams &parametros)
{
    return servidorSistema().creaInicialesTabla(parametros.varValues());
}

bool DmSistema::creaSugeridosTabla(const VelaParams &parametros)
{
    return servidorSistema().creaSugeridosTabla(parametros.varValues());
}

bool DmSistema::creaDiccionarioTabla(const VelaParams &parametros)
{
    return servidorSistema().creaDiccionarioTabla(parametros.varValues());
}

bool DmSistema::prepararPresupuestos(const VelaParams &parametros)
{
    return servidorSistema().prepararPresupuestos(parametros.varValues());
}

bool DmSistema::catalogosPresupuestos(const VelaParams &parametros)
{
    return servidorSistema().catalogosPresupuestos(parametros.varValues());
}

bool DmSistema::empleadosPresupuestos(const VelaParams &parametros)
{
    return servidorSistema().empleadosPresupuestos(parametros.varValues());
}

bool DmSistema::optimizarPresupuestos(const VelaParams &parametros)
{
    return servidorSistema().optimizarPresupuestos(parametros.varValues());
}

bool DmSistema::empGrabarDBSistema(const VelaParams &parametros)
{
    return servidorSistema().empGrabarDBSistema(parametros.varValues());
}

bool DmSistema::grabaDB_INFO(const OleVariant &parametros)
{
    return servidorSistema().grabaDBInfo(parametros).toBool();
}

QString DmSistema::getBDFromDB_INFO(const QString &codigo)
{
    return servidorSistema().getBDFromDBInfo(codigo);
}

QString DmSistema::getPathSQLServer()
{
    return servidorSistema().getPathSQLServer().toString();
}

bool DmSistema::getConexion(const QString &conn, const QString &database, const QString &datos,
                            const QString &usuario, const QString &clave)
{
    return servidorSistema().getConexion(conn, database, datos, usuario, cifraClave(clave));
}

bool DmSistema::conectarseServer(const QString &conexion, QString &mensaje)
{
    return servidorSistema().conectarseServidor(conexion, mensaje);
}

QString DmSistema::getLogicalName(const QString &conexion, const QString &nombre, int tipo)
{
    return servidorSistema().getLogicalName(conexion, nombre, tipo);
}

bool DmSistema::backupDB(const QString &conexion, const QString &origen, const QString &destino,
                         const QString &ruta)
{
    return servidorSistema().backupDB(conexion, origen, destino, ruta).toBool();
}

bool DmSistema::restoreDB(const QString &conexion, const QString &origen, const QString &destino,
                          const QString &dataName, const QString &pathDataName, const QString &logName,
                          const QString &pathLogName)
{
    return servidorSistema()
        .restoreDB(conexion, origen, destino, dataName, pathDataName, logName, pathLogName)
        .toBool();
}

bool DmSistema::depurarBitacora(const QString &conexion, const QString &database)
{
    const bool bitacora =
        servidorSistema().depurarTabla(conexion, QStringLiteral("BITACORA"), database).toBool();
    const bool proceso =
        servidorSistema().depurarTabla(conexion, QStringLiteral("PROCESO"), database).toBool();
    return bitacora && proceso;
}

bool DmSistema::depurarAsistencia(const QString &conexion, const QString &database)
{
    const bool checadas =
        servidorSistema().depurarTabla(conexion, QStringLiteral("CHECADAS"), database).toBool();
    const bool ausencia =
        servidorSistema().depurarTabla(conexion, QStringLiteral("AUSENCIA"), database).toBool();
    return checadas && ausencia;
}

bool DmSistema::depurarDigitales(const QString &conexion, const QString &database)
{
    return servidorSistema().depurarTabla(conexion, QStringLiteral("DOCUMENTO"), database).toBool();
}

bool DmSistema::shrinkDB(const QString &conexion, const QString &database)
{
    return servidorSistema().shrinkDB(conexion, database).toBool();
}

QString DmSistema::getDBSize(const QString &conn, const QString &database, bool usarConexion)
{
    return servidorSistema().getDBSize(conn, database, usarConexion).toString();
}

QString DmSistema::getDataLogSize(const QString &conn, const QString &database, bool usarConexion)
{
    return servidorSistema().getDataLogSize(conn, database, usarConexion).toString();
}

QString DmSistema::construyeConexion(const QString &servidor, const QString &usuario, const QString &clave)
{
    QString texto = QStringLiteral("Provider=SQLOLEDB.1;");
    texto += QStringLiteral("Data Source=") + hbdValorConexion(servidor) + QLatin1Char(';');
    texto += QStringLiteral("uid=") + hbdValorConexion(usuario) + QLatin1Char(';');
    texto += QStringLiteral("pwd=") + hbdValorConexion(clave.isEmpty() ? QString() : cifraClave(clave)) +
             QLatin1Char(';');
    return texto;
}

// ---- Database update list ----

ActualizarBDsLista::Fuente DmSistema::fuenteActualizarBDs()
{
    ActualizarBDsLista::Fuente fuente;
    fuente.consulta = [this] { return servidorSistema().consultaActualizarBDs(0); };
    fuente.ejecuta = [this](OleVariant &parametros) {
        return servidorSistema().ejecutaMotorPatch(parametros);
    };
    fuente.usuarioSQL = [this] { return getSQLUserName(); };
    return fuente;
}

OleVariant DmSistema::getMotorPatchAvance(const OleVariant &parametros)
{
    return APIClienteSistema::getSingleton().getMotorPatchAvance(parametros);
}

// ---- Table metadata ----

void DmSistema::getTablasBD(const QString &ubicacion, const QString &usuario, const QString &password)
{
    m_tablasBD.setData(servidorSistema().getTablasBD(ubicacion, usuario, password).toByteArray());
}

void DmSistema::getCamposTabla(const QString &ubicacion, const QString &usuario, const QString &password,
                               const QString &tabla)
{
    m_camposTabla.setData(
        servidorSistema().getCamposTabla(ubicacion, usuario, password, tabla).toByteArray());
}

void DmSistema::getCamposLlaveTabla(const QString &ubicacion, const QString &usuario, const QString &password,
                                    const QString &tabla)
{
    m_camposLlaveTabla.setData(
        servidorSistema().getCamposLlaveTabla(ubicacion, usuario, password, tabla).toByteArray());
}

void DmSistema::getListaTablas(QStringList &tablas)
{
    tablas.clear();
    VelaLookupDataSet &bd = cdsSistBaseDatos();
    getTablasBD(hbdCampo(bd, "DB_DATOS"), hbdCampo(bd, "DB_USRNAME"), hbdCampo(bd, "DB_PASSWRD"));
    for (m_tablasBD.first(); !m_tablasBD.eof(); m_tablasBD.next()) {
        tablas.append(m_tablasBD.field(QStringLiteral("TABLE_NAME")).asString());
    }
}

void DmSistema::getTablaInfo(const QString &tabla, ClientDataSet &destino)
{
    destino.setData(servidorSistema().getTablaInfo(construyeEmpresaBaseDatos(), tabla).toByteArray());
}

void DmSistema::invocarExportarTablasXML()
{
    const VelaLookupDataSet &bd = cdsSistBaseDatos();
    if (!bd.isActive() || bd.recordCount() == 0) {
        dsDialogoError(QStringLiteral("Exportar Tablas"),
                       QStringLiteral("No se pueden exportar tablas, se requiere indicar una base de datos"));
        return;
    }
    if (contexto().abreEdicion) {
        contexto().abreEdicion(QStringLiteral("ExportarTablas"));
    }
}

void DmSistema::getTablaInfoConceptoAutorizado(const QString &tabla, ClientDataSet &destino)
{
    destino.setData(servidorSistema().getTablaInfo(contexto().empresa(), tabla).toByteArray());
}

void DmSistema::leeTablaXml(const QString &archivo, const QString &tabla, ClientDataSet &destino)
{
    VelaLookupDataSet &bd = cdsSistBaseDatos();
    const QString ubicacion = hbdCampo(bd, "DB_DATOS");
    getCamposTabla(ubicacion, hbdCampo(bd, "DB_USRNAME"), hbdCampo(bd, "DB_PASSWRD"), tabla);
    getCamposLlaveTabla(ubicacion, hbdCampo(bd, "DB_USRNAME"), hbdCampo(bd, "DB_PASSWRD"), tabla);
    XmlPacketReadOptions opciones;
    opciones.maxBytes = kMaxBytesTablaXml;
    opciones.maxRows = kMaxRenglonesTablaXml;
    for (m_camposTabla.first(); !m_camposTabla.eof(); m_camposTabla.next()) {
        opciones.allowed.append(m_camposTabla.field(QStringLiteral("NAME")).asString());
    }
    for (m_camposLlaveTabla.first(); !m_camposLlaveTabla.eof(); m_camposLlaveTabla.next()) {
        opciones.required.append(m_camposLlaveTabla.field(QStringLiteral("COLUMN_NAME")).asString());
    }
    QFile file(archivo);
    if (file.size() > kMaxBytesTablaXml) {
        throw ValidationError(QStringLiteral("El archivo %1 excede el tamaño permitido").arg(archivo));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw ValidationError(
            QStringLiteral("No se pudo leer el archivo %1: %2").arg(archivo, file.errorString()));
    }
    try {
        xmlADataSet(leeXmlDataPacket(file.read(kMaxBytesTablaXml + 1), opciones), destino);
    } catch (const Error &error) {
        throw ValidationError(QStringLiteral("Archivo inválido ('%1')\r\n%2").arg(archivo, error.message()));
    }
}

OleVariant DmSistema::construyeEmpresaBaseDatos()
{
    const VelaLookupDataSet &bd = cdsSistBaseDatos();
    OleVariant registro = OleVariant::createArray(0, 7);
    registro.setAt(0, OleVariant(hbdCampo(bd, "DB_DATOS")));
    registro.setAt(1, OleVariant(hbdCampo(bd, "DB_USRNAME")));
    registro.setAt(2, OleVariant(hbdCampo(bd, "DB_PASSWRD")));
    registro.setAt(3, OleVariant(contexto().usuario ? contexto().usuario() : 0));
    registro.setAt(4, OleVariant(QString()));
    registro.setAt(5, OleVariant(QString()));
    registro.setAt(6, OleVariant(contexto().grupoActivo ? contexto().grupoActivo() : 0));
    registro.setAt(7, OleVariant(0));
    return registro;
}

OleVariant DmSistema::getBaseDatosImportacion()
{
    const VelaLookupDataSet &bd = cdsSistBaseDatos();
    OleVariant registro = OleVariant::createArray(0, 5);
    registro.setAt(0, OleVariant(hbdCampo(bd, "DB_DATOS")));
    registro.setAt(1, OleVariant(hbdCampo(bd, "DB_USRNAME")));
    registro.setAt(2, OleVariant(hbdCampo(bd, "DB_PASSWRD")));
    registro.setAt(3, OleVariant(contexto().usuario ? contexto().usuario() : 0));
    registro.setAt(4, OleVariant(hbdCampo(bd, "DB_CODIGO")));
    registro.setAt(5, OleVariant(contexto().grupoActivo ? contexto().grupoActivo() : 0));
    return registro;
}

} // namespace cardo
