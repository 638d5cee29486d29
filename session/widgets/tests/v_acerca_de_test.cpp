/*
 * Checks the about box and the support export opened from it, against a fake data source that
 * yields no rows and can refuse to connect. The fixture builds a context whose source factory
 * makes that fake and can report which database it was asked for. One test reads the labels, one
 * follows an export from the button to the file on disk, and one makes the connection fail.
 * Message boxes are answered by a DialogScript set up before the click that raises them.
 */
#include "session/widgets/v_acerca_de.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_script.h"
#include "session_widgets_test_support.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// A source that has no data at all, or that cannot connect.
struct AcercaFuentePrueba final : FuenteSoporte
{
    bool conecta_ = true;
    void conecta(BaseSoporte) override
    {
        if (!conecta_) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
    }
    std::vector<FilaSoporte> consulta(BaseSoporte, const QString &) override { return {}; }
    void desconecta() override {}
};

class VAcercaDeTest : public ::testing::Test
{
protected:
    // The factory runs later, when the export asks for a source, so what baseVista points to must
    // outlive the windows made from this context. Left null, the database name is not recorded.
    ContextoSoporte contexto(bool conecta, QString *baseVista = nullptr)
    {
        ContextoSoporte c;
        c.versionDatos = QStringLiteral("2026.3");
        c.datosEmpresa = QStringLiteral("SERVIDOR.DATOS_DEMO");
        c.maquina = [] { return MaquinaSoporte(); };
        c.fuente = [conecta, baseVista](const QString &base) {
            if (baseVista != nullptr) {
                *baseVista = base;
            }
            auto f = std::make_unique<AcercaFuentePrueba>();
            f->conecta_ = conecta;
            return f;
        };
        return c;
    }
    cardo::testing::TempDir dir;
};

TEST_F(VAcercaDeTest, showsTheVersionsAndClosesWithEscape)
{
    // The second pass has no data version and expects the placeholder text in its label.
    for (const QString &version : {QStringLiteral("2026.3"), QString()}) {
        ContextoSoporte c = contexto(true);
        c.versionDatos = version;
        VAcercaDe acerca(c);
        acerca.show();
        EXPECT_TRUE(acerca.windowTitle().startsWith(QStringLiteral("Acerca de ")));
        EXPECT_EQ(contextoAyuda(&acerca), 22);
        EXPECT_EQ(sesDlgHijo<QLabel>(acerca, "lbServicePackDatos")->text(),
                  version.isEmpty() ? QString::fromUtf8("Versión Datos: <Indefinida>")
                                    : QString::fromUtf8("Versión Datos: 2026.3"));
        EXPECT_TRUE(
            sesDlgHijo<QLabel>(acerca, "LblFileVersion")->text().startsWith(QStringLiteral("Build ")));
        if (!version.isEmpty()) {
            testing::capturaSiSePide(&acerca, QStringLiteral("acerca_de"));
        }
        // The box is shown without a modal loop, so it is activated by hand before it gets the
        // key; result() then holds what Escape left.
        sesDlgActiva(acerca);
        sesDlgTecla(&acerca, Qt::Key_Escape);
        EXPECT_EQ(acerca.result(), mrCancel);
    }
}

TEST_F(VAcercaDeTest, exportWindowBelongsToTheAboutBoxAndWritesTheFile)
{
    // A QPointer turns null when its object is deleted, so it can be tested after the block below
    // has destroyed the about box.
    QPointer<ExportarProcesoSoporte> exportacion;
    QString base;
    {
        VAcercaDe acerca(contexto(true, &base));
        acerca.show();
        sesDlgHijo<QPushButton>(acerca, "btnExportaReporte")->click();
        exportacion = acerca.exportacion();
        ASSERT_TRUE(exportacion);
        EXPECT_TRUE(exportacion->isVisible());
        auto *archivo = sesDlgHijo<QLineEdit>(*exportacion, "txtArchivoSoporte");
        EXPECT_TRUE(archivo->text().endsWith(QStringLiteral("/InformacionSistemaCardo.data")));

        // The folder chosen keeps the file's name; the name typed without extension gets ".data".
        archivo->setText(QStringLiteral("/x/soporte"));
        // Stands in for the folder picker, so no system dialog opens. With "/x/soporte" in the
        // field, choosing dir changes the folder and adds the extension, giving dir +
        // "/soporte.data".
        exportacion->setEscogeCarpeta([&](const QString &) { return dir.path(); });
        sesDlgHijo<QToolButton>(*exportacion, "btArchivoSoporte")->click();
        EXPECT_EQ(archivo->text(), dir.path() + QStringLiteral("/soporte.data"));
        // The extension is taken off again, so the export itself has to add it; the file is later
        // opened as soporte.data.
        archivo->setText(dir.path() + QStringLiteral("/soporte"));

        DialogScript script;
        script.answer(mrOk);
        sesDlgHijo<QPushButton>(*exportacion, "btExportar")->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QStringLiteral("Se ha exportado el reporte en la ruta seleccionada."));
        // The context names "SERVIDOR.DATOS_DEMO", and the source is asked for just the part after
        // the dot.
        EXPECT_EQ(base, QStringLiteral("DATOS_DEMO"));
        EXPECT_EQ(sesDlgHijo<QPushButton>(*exportacion, "Cancelar")->text(), QStringLiteral("&Salir"));
        ExportarProcesoSoporteProgreso *progreso = exportacion->progreso();
        ASSERT_NE(progreso, nullptr);
        EXPECT_TRUE(sesDlgHijo<QPushButton>(*progreso, "btAbrirFolder")->isEnabled());
        testing::capturaSiSePide(exportacion, QStringLiteral("exportar_soporte"));
        testing::capturaSiSePide(progreso, QStringLiteral("exportar_soporte_progreso"));
        QFile f(dir.path() + QStringLiteral("/soporte.data"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is encoded line by line: the first line, without its line end, decodes alone to
        // the XML header.
        EXPECT_EQ(descifraClave(QString::fromLatin1(f.readLine().trimmed())),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    }
    EXPECT_FALSE(exportacion) << "the export window closes with the about box";
}

TEST_F(VAcercaDeTest, aFailedConnectionShowsTheErrorAndWritesNothing)
{
    // Here the export window is made directly, without an about box. Its progress window exists
    // even after the failure, but the button that opens the folder stays disabled.
    ExportarProcesoSoporte exportacion(contexto(false), nullptr);
    exportacion.show();
    sesDlgHijo<QLineEdit>(exportacion, "txtArchivoSoporte")->setText(dir.path() + QStringLiteral("/s.data"));
    DialogScript script;
    script.answer(mrOk);
    sesDlgHijo<QPushButton>(exportacion, "btExportar")->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("Servidor no disponible"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/s.data")));
    EXPECT_FALSE(sesDlgHijo<QPushButton>(*exportacion.progreso(), "btAbrirFolder")->isEnabled());
}

} // namespace cardo
