#include "session/widgets/connection_problem.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "server_api/core/connection_error.h"
#include "session/client_registry_dialogos.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cardo {

// The settings object of the application on a file of its own; its server dialog answers with
// the next address given, or cancels.
class ConexionRegistroPrueba final : public ClientRegistryDialogos
{
public:
    explicit ConexionRegistroPrueba(bool escribible = true)
    {
        setCarpetaBaseConfiguracion(m_dir.path());
        if (!escribible) {
            QDir().mkpath(rutaArchivoConfiguracion());
        }
        VelaClientRegistry::Opciones opciones;
        opciones.dialogos = this;
        creaClientRegistry(opciones);
    }
    ~ConexionRegistroPrueba() override
    {
        destruyeClientRegistry();
        setCarpetaBaseConfiguracion(QString());
    }
    VelaClientRegistry &registro() { return *clientRegistry(); }
    void dialogoError(const QString &, const QString &) override {}
    bool configuraServidor(ConfiguracionServidor &datos) override
    {
        ++veces;
        if (direccion.isEmpty()) {
            return false;
        }
        datos.webPageRestful = direccion;
        return true;
    }

    QString direccion;
    int veces = 0;

private:
    cardo::testing::TempDir m_dir;
};

static int s_conexionBeeps = 0;
static void conexionCuentaBeep()
{
    ++s_conexionBeeps;
}

static void conexionActiva(QDialog &form)
{
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
}

template <class T> static T *conexionHijo(QDialog &form, const char *nombre)
{
    T *w = form.findChild<T *>(QString::fromLatin1(nombre));
    if (w == nullptr) {
        throw std::logic_error(nombre);
    }
    return w;
}

TEST(ConnectionProblem, showsTheMessageOrTheTextOfAWrongPath)
{
    const QString fijo = QStringLiteral("No está configurada correctamente la ruta de servicios CARDO API");
    const struct
    {
        const char *mensaje;
        bool fijo;
    } casos[] = {
        {"Socket Error # 11001 Host not found. Verifique la red", true},
        {"http/1.1 502 bad gateway", true},
        {"Respuesta HTTP/1.1 404 Not Found", true},
        {"Error en el servidor: HTTP/1.1 500", false},
        {"No se pudo conectar con el servidor https://nomina.local:8443", false},
        {"Conexión rechazada por el servidor «nómina»", false},
        {"", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        ConnectionProblem dlg;
        dlg.setError(ConnectionError(ConnectionError::Kind::ConnectFailed, mensaje));
        EXPECT_EQ(dlg.info(), c.fijo ? fijo : mensaje);
        auto *info = conexionHijo<QTextEdit>(dlg, "Info");
        EXPECT_TRUE(info->isReadOnly());
        EXPECT_EQ(info->document()->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
    // A failure of another kind is shown by its text.
    ConnectionProblem dlg;
    dlg.setError(std::runtime_error("HTTP/1.1 502"));
    EXPECT_EQ(dlg.info(), fijo);
}

TEST(ConnectionProblem, buttonsAnswerRetryOrCancel)
{
    ConexionRegistroPrueba registro;
    const struct
    {
        const char *boton;
        ModalResult resultado;
    } casos[] = {{"OK", mrRetry}, {"Cancelar", mrCancel}, {"Esc", mrCancel}, {"Cerrar", mrCancel}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        s_conexionBeeps = 0;
        instalaManejadorAviso(&conexionCuentaBeep);
        ModalScript script;
        script.answer([&c](QDialog &form) {
            conexionActiva(form);
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Error En Conexión Al Servidor Remoto"));
            EXPECT_EQ(form.size(), QSize(335, 142));
            EXPECT_EQ(conexionHijo<QLabel>(form, "Imagen")->width(), 81);
            auto *ok = conexionHijo<QPushButton>(form, "OK");
            auto *cancelar = conexionHijo<QPushButton>(form, "Cancelar");
            auto *configurar = conexionHijo<QPushButton>(form, "Configurar");
            EXPECT_EQ(ok->text(), QStringLiteral("&Reintentar"));
            EXPECT_EQ(ok->toolTip(), QStringLiteral("Intentar conectar de nuevo"));
            EXPECT_EQ(cancelar->text(), QStringLiteral("&Cancelar"));
            EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Salir de CARDO"));
            EXPECT_EQ(configurar->text(), QStringLiteral("&Configurar"));
            EXPECT_EQ(configurar->toolTip(), QString::fromUtf8("Configurar Conexión Al Servidor Remoto"));
            EXPECT_TRUE(configurar->isDefault());
            EXPECT_TRUE(configurar->isEnabled());
            EXPECT_LT(configurar->x(), ok->x());
            const QString boton = QString::fromLatin1(c.boton);
            if (boton == QLatin1String("Esc")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (boton == QLatin1String("Cerrar")) {
                form.close();
            } else {
                conexionHijo<QPushButton>(form, c.boton)->click();
            }
        });
        EXPECT_EQ(muestraProblemaConexion(Error(QStringLiteral("sin respuesta"))), c.resultado);
        EXPECT_EQ(s_conexionBeeps, 1);
        instalaManejadorAviso(nullptr);
    }
    EXPECT_EQ(registro.veces, 0);
}

TEST(ConnectionProblem, enterOpensTheServerSettingsAndTheRetryReadsThem)
{
    ConexionRegistroPrueba registro;
    registro.registro().setUrlRestful(QStringLiteral("http://viejo/"));
    registro.direccion = QStringLiteral("https://nuevo.local/SistemaCardoAPI/");
    ModalScript script;
    script.answer([](QDialog &form) {
        conexionActiva(form);
        EXPECT_TRUE(conexionHijo<QPushButton>(form, "Configurar")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        conexionHijo<QPushButton>(form, "OK")->click();
    });
    EXPECT_EQ(muestraProblemaConexion(Error(QStringLiteral("HTTP/1.1 404"))), mrRetry);
    EXPECT_EQ(registro.veces, 1);
    EXPECT_EQ(registro.registro().urlRestful(), QStringLiteral("https://nuevo.local/SistemaCardoAPI/"));
}

TEST(ConnectionProblem, unwritableSettingsDisableConfigure)
{
    for (const bool sinRegistro : {false, true}) {
        SCOPED_TRACE(sinRegistro);
        ConexionRegistroPrueba registro(false);
        ASSERT_FALSE(registro.registro().canWrite());
        ModalScript script;
        script.answer([](QDialog &form) {
            conexionActiva(form);
            auto *configurar = conexionHijo<QPushButton>(form, "Configurar");
            EXPECT_FALSE(configurar->isEnabled());
            EXPECT_TRUE(conexionHijo<QPushButton>(form, "OK")->isEnabled());
            EXPECT_TRUE(conexionHijo<QPushButton>(form, "Cancelar")->isEnabled());
            conexionHijo<QPushButton>(form, "OK")->click();
        });
        const Error problema(QStringLiteral("sin respuesta"));
        EXPECT_EQ(sinRegistro ? muestraProblemaConexion(problema, nullptr)
                              : muestraProblemaConexion(problema),
                  mrRetry);
        EXPECT_EQ(registro.veces, 0);
    }
}

} // namespace cardo
