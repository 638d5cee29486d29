// Fingerprints and biometric numbers: the server's operations, and the templates that this
// computer loads into the reader's library through the user's private folder.

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/plantilla_huella.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/sistema/biometricos_sesion.h"
#include "sistema/dm_sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <unistd.h>

namespace cardo {

namespace {

constexpr QFileDevice::Permissions kHuellasCarpeta =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kHuellasArchivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString DmSistema::carpetaHuellas() const
{
    const QString base = m_carpetaHuellas.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             : m_carpetaHuellas;
    if (base.isEmpty()) {
        return {};
    }
    const QString carpeta = QDir(base).filePath(QStringLiteral("huellas"));
    // The templates are personal data: the folder is the user's alone.
    constexpr QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    const bool creada = QDir().mkpath(carpeta);
    const QFileInfo info(carpeta);
    if (!creada || info.isSymLink() || info.ownerId() != ::getuid() ||
        !QFile::setPermissions(carpeta, kHuellasCarpeta) ||
        (QFileInfo(carpeta).permissions() & ajenos) != 0) {
        throw Error(QStringLiteral("No se pudo preparar la carpeta privada de huellas «%1»").arg(carpeta));
    }
    return carpeta;
}

QString DmSistema::archivoTemporalBio() const
{
    const QString carpeta = carpetaHuellas();
    return carpeta.isEmpty() ? QString() : QDir(carpeta).filePath(QStringLiteral("temp.tem"));
}

QString DmSistema::computadora() const
{
    return m_computadora ? m_computadora() : QString();
}

void DmSistema::instalaHuellas()
{
    nombra(m_huellaVrx, "cdsHuellaVrx");
    m_huellaVrx.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        VelaParams p;
        p.addString(QStringLiteral("ComputerName"), computadora());
        ds.setData(servidorSistema().obtieneTemplates(p.varValues()).toByteArray());
    };
}

BiometricosSesion DmSistema::biometricos() const
{
    return BiometricosSesion({.codigoEmpresa = [this] { return empresaAbierta(); },
                              .usuario = [this] { return contexto().usuario ? contexto().usuario() : 0; },
                              .confidencialidad = m_confidencialidad});
}

int DmSistema::obtenMaxIdBio()
{
    return biometricos().obtenMaxIdBio();
}

bool DmSistema::actualizaIdBioRepetido(int empleado, int idBio, const QString &grupo, int invitador)
{
    return biometricos().actualizaIdBio(empleado, idBio, grupo, invitador);
}

int DmSistema::cantidadHuellaEmpleado(int empleado, int numero, int tipo)
{
    return servidorSistema().cantidadHuellaRegistrada(contexto().empresa(), empleado, numero, tipo);
}

bool DmSistema::tieneHuellaEmpleado(int empleado, int numero)
{
    return servidorSistema().existeHuellaRegistrada(empleado, QString::number(numero));
}

void DmSistema::eliminaHuella(int empleado, int invitador, int tipo)
{
    biometricos().eliminaHuella(empleado, invitador, tipo);
}

QString DmSistema::getNuevoGafete(int empleado, const QString &gafete)
{
    return servidorSistema().getNuevoGafete(empleado, gafete, contexto().empresa());
}

void DmSistema::insertaHuella(int empleado, int dedo, const QByteArray &plantilla, int invitador)
{
    insertaHuellaTexto(empleado, dedo, codificaPlantillaHuella(plantilla), invitador);
}

void DmSistema::insertaHuellaTexto(int empleado, int dedo, const QString &texto, int invitador)
{
    VelaParams p;
    p.addString(QStringLiteral("Empresa"), empresaAbierta());
    p.addInteger(QStringLiteral("Empleado"), empleado);
    p.addInteger(QStringLiteral("Dedo"), dedo);
    p.addString(QStringLiteral("Huella"), texto);
    p.addInteger(QStringLiteral("Invitador"), invitador);
    p.addString(QStringLiteral("Computadora"), computadora());
    p.addInteger(QStringLiteral("Usuario"), contexto().usuario ? contexto().usuario() : 0);
    servidorSistema().insertaHuella(p.varValues());
}

void DmSistema::reiniciaHuellas()
{
    VelaParams p;
    p.addString(QStringLiteral("ComputerName"), computadora());
    servidorSistema().reportaHuella(p.varValues());
}

void DmSistema::reportaHuella(int idHuella)
{
    if (!m_huellasReportadas.trimmed().isEmpty()) {
        m_huellasReportadas += QLatin1Char(',');
    }
    m_huellasReportadas += QString::number(idHuella);
}

void DmSistema::reportaHuellas()
{
    if (m_huellasReportadas.trimmed().isEmpty()) {
        return;
    }
    VelaParams p;
    p.addString(QStringLiteral("ComputerName"), computadora());
    p.addString(QStringLiteral("HuellaId"), m_huellasReportadas);
    servidorSistema().reportaHuella(p.varValues());
}

void DmSistema::iniciaLector()
{
    const QString archivo = archivoTemporalBio();
    if (archivo.isEmpty()) {
        throw Error(QStringLiteral("No hay carpeta para el archivo de huellas"));
    }
    if (QFile::exists(archivo) && !QFile::remove(archivo)) {
        throw Error(QStringLiteral("No se pudo borrar el archivo de huellas «%1»").arg(archivo));
    }
    QFile vacio(archivo);
    if (!vacio.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !vacio.setPermissions(kHuellasArchivo)) {
        throw Error(QStringLiteral("No se pudo crear el archivo de huellas «%1»").arg(archivo));
    }
    vacio.close();
    reiniciaHuellas();
}

void DmSistema::abreEnrolamiento(int idBiometrico, int empleado, int invitador)
{
    m_idBiometrico = idBiometrico;
    m_empleadoEnrolamiento = empleado;
    m_invitadorEnrolamiento = invitador;
    if (!contexto().abreEdicion) {
        throw Error(QStringLiteral("Esta opción no ha sido implementada"));
    }
    contexto().abreEdicion(claseEnrolamientoHuellas());
}

int DmSistema::cargaHuellas(LectorHuellas &lector, const AvisosCargaHuellas &avisos)
{
    reportaHuellaBorra();
    m_huellaVrx.refrescar();
    m_huellaVrx.setFilter(QStringLiteral("ID_NUMERO = %1").arg(m_idBiometrico));
    m_huellaVrx.setFiltered(true);
    const auto sinFiltro = qScopeGuard([this] { m_huellaVrx.setFiltered(false); });
    const int cargadas = cargaPlantillasHuella(
        m_huellaVrx, carpetaHuellas(),
        {.toma = [&lector](int numero, int indice) { return lector.revisaDedo(numero, indice) != 0; },
         .carga = [&lector](const QString &archivo) { lector.cargaPlantilla(archivo); },
         .cargada = [this](int idHuella) { reportaHuella(idHuella); },
         .error = avisos.error,
         .avance = avisos.avance});
    reportaHuellas();
    return cargadas;
}

void DmSistema::recargaHuellas()
{
    const QString archivo = archivoTemporalBio();
    if (!archivo.isEmpty()) {
        QFile::remove(archivo);
    }
    reiniciaHuellas();
}

} // namespace cardo
