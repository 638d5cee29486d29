#include "session/widgets/ayuda_html.h"

#include "foundation/error.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace cardo {

namespace {

struct AyudaEstado
{
    std::mutex mutex;
    std::unique_ptr<VisorAyuda> visor = std::make_unique<VisorAyudaLocal>();
    ManejadorErrorAyuda manejador;
};

AyudaEstado &ayudaEstado()
{
    static AyudaEstado estado;
    return estado;
}

void ayudaReporta(const QString &mensaje)
{
    ManejadorErrorAyuda manejador;
    {
        std::lock_guard<std::mutex> lock(ayudaEstado().mutex);
        manejador = ayudaEstado().manejador;
    }
    if (manejador) {
        manejador(mensaje);
    } else {
        dialogoError(QString::fromUtf8("¡ Se Encontró un Error !"), mensaje, 0);
    }
}

} // namespace

QString VisorAyudaLocal::pagina(const QString &archivo, int comando, const QVariant &dato)
{
    const QFileInfo info(archivo);
    const QString carpeta = info.absolutePath() + u'/' + info.completeBaseName() + u'/';
    switch (comando) {
    case kAyudaTemaPorOmision:
    case kAyudaContenido:
        return carpeta + QStringLiteral("index.html");
    case kAyudaIndice:
        return carpeta + QStringLiteral("indice.html");
    case kAyudaContexto:
        return carpeta + QStringLiteral("contexto/%1.html").arg(dato.toLongLong());
    default:
        return {};
    }
}

bool VisorAyudaLocal::instalada(const QString &archivo) const
{
    const QFileInfo info(archivo);
    return QFileInfo(info.absolutePath() + u'/' + info.completeBaseName()).isDir();
}

bool VisorAyudaLocal::muestra(const QString &archivo, int comando, const QVariant &dato)
{
    const QString ruta = pagina(archivo, comando, dato);
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        return false;
    }
    return abreEnEscritorio(QUrl::fromLocalFile(ruta));
}

namespace {

// The message of what failed, empty when the viewer showed the request.
QString ayudaEjecuta(const QString &archivo, quint16 comando, const QVariant &dato)
{
    std::lock_guard<std::mutex> lock(ayudaEstado().mutex);
    VisorAyuda *visor = ayudaEstado().visor.get();
    if (visor == nullptr) {
        return QStringLiteral("No Hay Ayuda de HTML");
    }
    if (!visor->instalada(archivo)) {
        return QString::fromUtf8(kAyudaNoInstalada);
    }
    // The messages name the help file, not the computer's folders.
    const QString nombre = QFileInfo(archivo).fileName();
    int html = 0;
    QVariant datoHtml = 0;
    QString fallo;
    switch (comando) {
    case kPeticionContexto:
    case kPeticionContextoEmergente:
        html = kAyudaContexto;
        datoHtml = dato.toLongLong();
        fallo =
            QStringLiteral("# de contexto %1 no existe en el archivo %2").arg(dato.toLongLong()).arg(nombre);
        break;
    case kPeticionContenido:
    case kPeticionAyudaDeAyuda:
        html = kAyudaContenido;
        fallo = QStringLiteral("Lista del contenido del archivo de ayuda %1 no existe").arg(nombre);
        break;
    case kPeticionBuscador:
        html = kAyudaTemaPorOmision;
        fallo = QString::fromUtf8("Archivo de ayuda %1 Inválido").arg(nombre);
        break;
    case kPeticionPalabraParcial:
        html = kAyudaIndice;
        datoHtml = dato.toString();
        fallo = QString::fromUtf8("No se encontró un tópico relacionado en archivo de ayuda %1").arg(nombre);
        break;
    default:
        return QString::fromUtf8("Comando Inválido ( %1 )").arg(comando);
    }
    try {
        return visor->muestra(archivo, html, datoHtml) ? QString() : fallo;
    } catch (const std::exception &) {
        return fallo;
    }
}

} // namespace

bool ejecutaComandoAyuda(const QString &archivo, quint16 comando, const QVariant &dato, bool &llamaAyuda)
{
    llamaAyuda = false;
    const QString error = ayudaEjecuta(archivo, comando, dato);
    if (!error.isEmpty()) {
        ayudaReporta(error);
    }
    return true;
}

void instalaVisorAyuda(std::unique_ptr<VisorAyuda> visor)
{
    std::lock_guard<std::mutex> lock(ayudaEstado().mutex);
    ayudaEstado().visor = std::move(visor);
}

void finalizaAyuda()
{
    std::unique_ptr<VisorAyuda> visor;
    {
        std::lock_guard<std::mutex> lock(ayudaEstado().mutex);
        visor = std::move(ayudaEstado().visor);
    }
    if (visor) {
        visor->cierraTodo();
    }
}

void instalaManejadorErrorAyuda(ManejadorErrorAyuda manejador)
{
    std::lock_guard<std::mutex> lock(ayudaEstado().mutex);
    ayudaEstado().manejador = std::move(manejador);
}

} // namespace cardo
