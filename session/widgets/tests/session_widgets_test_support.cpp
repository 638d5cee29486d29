/*
 * Skins the application once for the whole test program and gives the dialog tests their input
 * helpers and a private client registry. Keys and clicks are synthetic, and the input helpers
 * drain the event queue before they return, so a test can check the outcome on its next line.
 * SesDlgRegistro sets the configuration folder, creates the registry with itself as its dialogs
 * and undoes both when it dies, so two of them should not overlap.
 */
#include "session_widgets_test_support.h"

#include "foundation/os_utils.h"
#include "test_support/teclado.h"
#include "ui/core/skin.h"

#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// Every test of these dialogs runs under the program's skin, as the client does.
class SesDlgSkinEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        applySkin(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("CARDO"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2024.1.0.7"));
    }
};

// Registered during static initialisation. GoogleTest owns the object and runs its SetUp inside
// RUN_ALL_TESTS, so the QApplication must exist by then.
static ::testing::Environment *const sesDlgSkinEnvironment =
    ::testing::AddGlobalTestEnvironment(new SesDlgSkinEnvironment);

void sesDlgProcesa()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void sesDlgActiva(QWidget &form)
{
    QApplication::setActiveWindow(&form);
    sesDlgProcesa();
}

static QWidget *sesDlgDestino(QWidget *w)
{
    return w != nullptr ? w : QApplication::focusWidget();
}

void sesDlgEscribe(QWidget *w, const QString &texto)
{
    // Without a widget each character goes where the focus is by then.
    for (const QChar c : texto) {
        testing::escribeTexto(sesDlgDestino(w), QString(c));
    }
    sesDlgProcesa();
}

void sesDlgTecla(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(sesDlgDestino(w), key, mods);
    sesDlgProcesa();
}

void sesDlgClic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    sesDlgProcesa();
}

SesDlgRegistro::SesDlgRegistro(bool escribible)
{
    setCarpetaBaseConfiguracion(m_dir.path());
    if (!escribible) {
        // A folder where the file should be: nothing can be read or written.
        QDir().mkpath(rutaArchivoConfiguracion());
    }
    VelaClientRegistry::Opciones opciones;
    opciones.dialogos = this;
    creaClientRegistry(opciones);
}

SesDlgRegistro::~SesDlgRegistro()
{
    // This body runs before m_dir is destroyed, so the registry goes while its folder still
    // exists.
    destruyeClientRegistry();
    setCarpetaBaseConfiguracion(QString());
}

void SesDlgRegistro::dialogoError(const QString &caption, const QString &mensaje)
{
    errores.append(caption + QStringLiteral(" | ") + mensaje);
}

bool SesDlgRegistro::configuraServidor(ConfiguracionServidor &datos)
{
    ++vecesServidor;
    if (!respuesta) {
        return false;
    }
    // Copied, not moved, so the same answer serves further calls.
    datos = *respuesta;
    return true;
}

} // namespace cardo
