/*
 * Runs the update dialog against a test HTTP server and checks the download, the start of the
 * installer, the error boxes and the keys. servidor answers with a chosen status, and dialogo
 * points a dialog at that server and at a temporary directory. The starter is replaced by a
 * closure that records the path and returns codigoInicio, so no installer is executed. The dialog
 * is shown rather than run modally: the click on OK_DevEx comes back with the work done and the
 * result set.
 */
#include "session/widgets/vela_dialogo_actualizador.h"

#include "foundation/os_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/tests/rest_test_server.h"
#include "session_widgets_test_support.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace cardo {

static int s_actualizadorBeeps = 0;
static void actualizadorCuentaBeep()
{
    ++s_actualizadorBeeps;
}

class VelaDialogoActualizadorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_actualizadorBeeps = 0;
        instalaManejadorAviso(&actualizadorCuentaBeep);
        contenido = std::string(200000, 'z');
    }
    void TearDown() override { instalaManejadorAviso(nullptr); }

    std::unique_ptr<RestTestServer> servidor(int status)
    {
        // The route captures this and reads contenido when a request arrives, so the server has to
        // be destroyed before the fixture; as a local of the test, it is.
        return std::make_unique<RestTestServer>([this, status](httplib::Server &s) {
            s.Get("/nueva/setup.run", [this, status](const httplib::Request &, httplib::Response &res) {
                res.status = status;
                if (status == 200) {
                    res.set_content(contenido, "application/octet-stream");
                }
            });
        });
    }

    std::unique_ptr<VelaDialogoActualizador> dialogo(const RestTestServer &http)
    {
        // The directory has to end in a slash because the file name is put straight after it: the
        // first test expects the path dir.path() + "/setup.run".
        auto d = std::make_unique<VelaDialogoActualizador>(http.origin() + QStringLiteral("/nueva/setup.run"),
                                                           dir.path() + u'/', QStringLiteral("setup.run"));
        d->setIniciador([this](const QString &ruta) {
            // codigoInicio is read when the installer is started, not when the dialog is built, so
            // a test can still change it after calling dialogo.
            iniciados.push_back(ruta);
            return codigoInicio;
        });
        return d;
    }

    cardo::testing::TempDir dir;
    std::string contenido;
    std::vector<QString> iniciados;
    // 33 counts as started, while 0 and 32 lead to the box for a failed start.
    int codigoInicio = 33;
};

TEST_F(VelaDialogoActualizadorTest, showsTheWarningAndActualizarDownloadsAndStarts)
{
    auto http = servidor(200);
    auto d = dialogo(*http);
    d->show();
    sesDlgProcesa();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Advertencia") + QString(49, u' '));
    EXPECT_EQ(
        sesDlgHijo<QLabel>(*d, "lblMsg")->text(),
        QString::fromUtf8("\nSe tiene una versión más reciente disponible en el\nservidor, debe actualizar "
                          "antes de poder ingresar\n\n"));
    EXPECT_EQ(s_actualizadorBeeps, 1);
    // The button that does not update is the default one, so a stray Return downloads nothing.
    EXPECT_TRUE(sesDlgHijo<QPushButton>(*d, "Cancelar_DevEx")->isDefault());
    testing::capturaSiSePide(d.get(), QStringLiteral("actualizador"));

    sesDlgHijo<QPushButton>(*d, "OK_DevEx")->click();
    EXPECT_EQ(d->result(), mrOk);
    ASSERT_EQ(iniciados.size(), 1u);
    EXPECT_EQ(iniciados[0], dir.path() + QStringLiteral("/setup.run"));
    QFile f(iniciados[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the size on disk with what was served, so a download cut short would fail here.
    EXPECT_EQ(f.size(), qint64(contenido.size()));
    auto *barra = sesDlgHijo<QProgressBar>(*d, "ProgressBarDescargaInstalador");
    EXPECT_EQ(barra->maximum(), int(contenido.size()));
    EXPECT_EQ(barra->value(), int(contenido.size()));
    // The figure is in units of 1024 bytes: 200000 / 1024 = 195.3125, shown with two decimals as
    // 195.31.
    EXPECT_EQ(sesDlgHijo<QLabel>(*d, "LblInfo")->text(), QStringLiteral("Descargando 195.31 KB/195.31 KB "));
}

// With status 500 the download fails and the starter is never called, so the 33 in that row plays
// no part. With status 200 the file arrives and the starter's code, 0 or 32, causes the error and
// appears in its message.
TEST_F(VelaDialogoActualizadorTest, failuresEndInTheirErrorBoxesAndTheDialogStillClosesWithOk)
{
    struct Caso
    {
        int status;
        int codigo;
        const char *titulo;
        const char *mensaje;
    } casos[] = {
        {500, 33, "Error en descarga",
         "Se encontró un error durante el proceso de descarga.\r\nError al descargar archivo: setup.run"},
        {200, 0, "Error en ejecución", "Se encontró un error durante el proceso de ejecución.\r\nCódigo: 0"},
        {200, 32, "Error en ejecución",
         "Se encontró un error durante el proceso de ejecución.\r\nCódigo: 32"},
    };
    for (const Caso &c : casos) {
        auto http = servidor(c.status);
        auto d = dialogo(*http);
        codigoInicio = c.codigo;
        // The fixture is shared by the rows, so the recorded starts and the downloaded file are
        // cleared to let each row begin with neither.
        iniciados.clear();
        QFile::remove(dir.path() + QStringLiteral("/setup.run"));
        DialogScript script;
        // The box is modal, so its answer is queued before the click that brings it up.
        script.answer(mrOk);
        d->show();
        sesDlgHijo<QPushButton>(*d, "OK_DevEx")->click();
        EXPECT_EQ(d->result(), mrOk);
        ASSERT_EQ(script.shown().size(), 1u) << c.titulo;
        EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(iniciados.size(), c.status == 200 ? 1u : 0u);
    }
}

// The keys act against habit: Return closes with mrYes and starts nothing, while Escape downloads,
// starts the installer and closes with mrOk.
TEST_F(VelaDialogoActualizadorTest, escapeUpdatesAndEnterCloses)
{
    auto http = servidor(200);
    {
        auto d = dialogo(*http);
        d->show();
        sesDlgActiva(*d);
        sesDlgTecla(d.get(), Qt::Key_Return);
        EXPECT_EQ(d->result(), mrYes);
        EXPECT_TRUE(iniciados.empty());
    }
    {
        auto d = dialogo(*http);
        d->show();
        sesDlgActiva(*d);
        sesDlgTecla(d.get(), Qt::Key_Escape);
        EXPECT_EQ(d->result(), mrOk);
        // iniciados is shared with the block above, which left it empty, so the one entry comes
        // from Escape.
        EXPECT_EQ(iniciados.size(), 1u);
    }
}

} // namespace cardo
