#include "session/widgets/sesion_dialogos_comun.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

namespace cardo {

static std::function<void(const QString &)> &sesDlgManejadorAyuda()
{
    static std::function<void(const QString &)> manejador;
    return manejador;
}

QString versionProductoSesion()
{
    const QString version = QCoreApplication::applicationVersion();
    const qsizetype punto = version.indexOf(QLatin1Char('.'));
    return punto < 0 ? version : version.left(punto);
}

void setManejadorAyudaArchivo(std::function<void(const QString &archivo)> manejador)
{
    sesDlgManejadorAyuda() = std::move(manejador);
}

void muestraAyudaMejoras()
{
    if (const auto &manejador = sesDlgManejadorAyuda()) {
        manejador(QString::fromLatin1(kArchivoAyudaMejoras));
    }
}

void enmascaraClave(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The edit reads its mask character when its style changes, which its own sheet's polish
    // does not tell it; it is told once the sheet is in force.
    edit->ensurePolished();
    QEvent cambio(QEvent::StyleChange);
    QCoreApplication::sendEvent(edit, &cambio);
}

} // namespace cardo
