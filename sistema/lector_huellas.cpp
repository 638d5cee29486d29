#include "sistema/lector_huellas.h"

#include "foundation/error.h"
#include "sistema/lector_huellas_funciones.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace cardo {

QString textoResultadoLector(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("Exito!");
    case -1:
        return QStringLiteral("Error de imagen de huella!");
    case -2:
        return QStringLiteral("Huella inválida!");
    case -3:
        return QStringLiteral("Error de número biométrico!");
    case -4:
        return QStringLiteral("Error de archivo de dispositivo!");
    case -6:
        return QStringLiteral("Error de almacenamiento de dispositivo!");
    case -7:
        return QStringLiteral("Error de sensor de dispositivo!");
    case -8:
        return QStringLiteral("Orden de enrolamiento incorrecto!");
    case -9:
        return QStringLiteral("No puede analizar las tres capturas, intente de nuevo!");
    case -11:
        return QStringLiteral("La imagen no es un dedo!");
    case -100:
        return QStringLiteral("No hay dispositivo biométrico!");
    case -101:
        return QStringLiteral("No puede abrir archivo de dispositivo local!");
    case -102:
        return QStringLiteral("Ya ha enrolado esa huella!");
    case -103:
        return QStringLiteral("Error de identificación de huella!");
    case -104:
        return QStringLiteral("Error de verificación de huella!");
    case -105:
        return QStringLiteral("No puede abrir la imagen de huella!");
    case -106:
        return QStringLiteral("No puede crear imagen de huella!");
    case -107:
        return QStringLiteral("No puede abrir huella!");
    case -108:
        return QStringLiteral("No puede crear huella!");
    default:
        return QStringLiteral("Error desconocido! (Numero =%1)").arg(codigo);
    }
}

void LectorBiometrico::cargaPlantilla(const QString &archivo)
{
    const QString base = QFileInfo(archivo).completeBaseName();
    const qsizetype guion = base.indexOf(QLatin1Char('_'));
    bool bienId = false;
    bool bienDedo = false;
    const int id = base.left(guion).toInt(&bienId);
    const int dedo = base.mid(guion + 1).toInt(&bienDedo);
    if (guion < 0 || !bienId || !bienDedo) {
        throw Error(QStringLiteral("El archivo de huella «%1» no lleva número y dedo").arg(archivo));
    }
    int resultado = leePlantilla(archivo);
    if (resultado >= 0) {
        resultado = enrolaPlantilla(id, dedo);
    }
    if (resultado < 0) {
        throw Error(textoResultadoLector(resultado));
    }
}

struct BibliotecaLector::Funciones
{
    QLibrary biblioteca;
    LectorAbre abre = nullptr;
    LectorSinArgumentos cierra = nullptr;
    LectorSinArgumentos cuenta = nullptr;
    LectorDedo revisaDedo = nullptr;
    LectorSinArgumentos iniciaEnrolamiento = nullptr;
    LectorSinArgumentos captura = nullptr;
    LectorSinArgumentos mideDedo = nullptr;
    LectorBuffer imagen = nullptr;
    LectorNumero enrolaCaptura = nullptr;
    LectorTerminaEnrolamiento terminaEnrolamiento = nullptr;
    LectorDedoBuffer plantillaLocal = nullptr;
    LectorArchivo guardaPlantilla = nullptr;
    LectorArchivo leePlantilla = nullptr;
    LectorEnrolaPlantilla enrolaPlantilla = nullptr;
};

BibliotecaLector::BibliotecaLector()
    : m_funciones(std::make_unique<Funciones>())
    , m_plantilla(kBytesPlantilla, '\0')
    , m_imagen(kBytesImagen, '\0')
{}

// The library is never unloaded: a reader may keep threads or callbacks of its own.
BibliotecaLector::~BibliotecaLector() = default;

std::unique_ptr<BibliotecaLector> BibliotecaLector::carga(const QString &ruta, QString *motivo)
{
    const auto falla = [motivo](const QString &texto) -> std::unique_ptr<BibliotecaLector> {
        if (motivo != nullptr) {
            *motivo = texto;
        }
        return nullptr;
    };
    if (ruta.trimmed().isEmpty()) {
        return falla(QStringLiteral("No se indicó la biblioteca del lector de huellas."));
    }
    if (QDir::isRelativePath(ruta)) {
        return falla(QStringLiteral("La biblioteca del lector «%1» no es una ruta absoluta.").arg(ruta));
    }
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile()) {
        return falla(QStringLiteral("No existe la biblioteca del lector «%1».").arg(ruta));
    }
    const QFileInfo real(info.canonicalFilePath());
    if ((real.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0) {
        return falla(
            QStringLiteral(
                "La biblioteca del lector «%1» puede ser modificada por otros usuarios; no se carga.")
                .arg(ruta));
    }
    std::unique_ptr<BibliotecaLector> lector(new BibliotecaLector);
    Funciones &f = *lector->m_funciones;
    f.biblioteca.setFileName(real.filePath());
    if (!f.biblioteca.load()) {
        return falla(QStringLiteral("No se pudo cargar la biblioteca del lector «%1»: %2")
                         .arg(ruta, f.biblioteca.errorString()));
    }
    QString falta;
    const auto resuelve = [&f, &falta](auto &destino, const char *nombre) {
        destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(f.biblioteca.resolve(nombre));
        if (destino == nullptr && falta.isEmpty()) {
            falta = QString::fromLatin1(nombre);
        }
    };
    namespace n = lector_huellas;
    resuelve(f.abre, n::kAbre);
    resuelve(f.cierra, n::kCierra);
    resuelve(f.cuenta, n::kCuenta);
    resuelve(f.revisaDedo, n::kRevisaDedo);
    resuelve(f.iniciaEnrolamiento, n::kIniciaEnrolamiento);
    resuelve(f.captura, n::kCaptura);
    resuelve(f.mideDedo, n::kMideDedo);
    resuelve(f.imagen, n::kImagen);
    resuelve(f.enrolaCaptura, n::kEnrolaCaptura);
    resuelve(f.terminaEnrolamiento, n::kTerminaEnrolamiento);
    resuelve(f.plantillaLocal, n::kPlantillaLocal);
    resuelve(f.guardaPlantilla, n::kGuardaPlantilla);
    resuelve(f.leePlantilla, n::kLeePlantilla);
    resuelve(f.enrolaPlantilla, n::kEnrolaPlantilla);
    if (!falta.isEmpty()) {
        return falla(
            QStringLiteral("A la biblioteca del lector «%1» le falta la función %2.").arg(ruta, falta));
    }
    return lector;
}

namespace {

const char16_t *rutaUtf16(const QString &ruta)
{
    return reinterpret_cast<const char16_t *>(ruta.utf16());
}

unsigned char *bytes(QByteArray &buffer)
{
    return reinterpret_cast<unsigned char *>(buffer.data());
}

} // namespace

int BibliotecaLector::abre(const QString &baseDatos)
{
    const QString ruta = QDir::toNativeSeparators(baseDatos);
    return m_funciones->abre(rutaUtf16(ruta), 5, nullptr);
}

void BibliotecaLector::cierra()
{
    m_funciones->cierra();
}

int BibliotecaLector::cuentaPlantillas()
{
    return m_funciones->cuenta();
}

int BibliotecaLector::revisaDedo(int idBiometrico, int indice)
{
    return m_funciones->revisaDedo(idBiometrico, indice);
}

int BibliotecaLector::iniciaEnrolamiento()
{
    return m_funciones->iniciaEnrolamiento();
}

int BibliotecaLector::captura()
{
    return m_funciones->captura();
}

int BibliotecaLector::midaDedo()
{
    return m_funciones->mideDedo();
}

int BibliotecaLector::tomaImagen()
{
    return m_funciones->imagen(bytes(m_imagen));
}

int BibliotecaLector::enrolaCaptura(int numero)
{
    return m_funciones->enrolaCaptura(numero);
}

int BibliotecaLector::terminaEnrolamiento(int idBiometrico, int indice)
{
    return m_funciones->terminaEnrolamiento(idBiometrico, indice, nullptr);
}

int BibliotecaLector::plantillaDeArchivoLocal(int idBiometrico, int indice)
{
    return m_funciones->plantillaLocal(idBiometrico, indice, bytes(m_plantilla));
}

int BibliotecaLector::guardaPlantilla(const QString &archivo)
{
    const QString ruta = QDir::toNativeSeparators(archivo);
    return m_funciones->guardaPlantilla(rutaUtf16(ruta), bytes(m_plantilla));
}

int BibliotecaLector::leePlantilla(const QString &archivo)
{
    const QString ruta = QDir::toNativeSeparators(archivo);
    return m_funciones->leePlantilla(rutaUtf16(ruta), bytes(m_plantilla));
}

int BibliotecaLector::enrolaPlantilla(int idBiometrico, int indice)
{
    return m_funciones->enrolaPlantilla(idBiometrico, indice, 0, bytes(m_plantilla));
}

} // namespace cardo
