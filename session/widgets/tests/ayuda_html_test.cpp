#include "session/widgets/ayuda_html.h"

#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// A viewer that records the commands it was given and opens a window only when told to.
struct AyudaVisorGrabado final : VisorAyuda
{
    struct Llamada
    {
        int comando;
        QVariant dato;
    };
    std::vector<Llamada> *llamadas;
    bool abre;
    AyudaVisorGrabado(std::vector<Llamada> *l, bool a)
        : llamadas(l)
        , abre(a)
    {}
    bool muestra(const QString &, int comando, const QVariant &dato) override
    {
        llamadas->push_back({comando, dato});
        return abre;
    }
    void cierraTodo() override {}
};

class AyudaHtmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instalaManejadorErrorAyuda([this](const QString &m) { errores.push_back(m); });
    }
    void TearDown() override
    {
        instalaManejadorErrorAyuda({});
        instalaVisorAyuda(std::make_unique<VisorAyudaLocal>());
        instalaAbridorEscritorio({});
    }
    std::vector<QString> errores;
};

TEST_F(AyudaHtmlTest, requestsMapToViewerCommandsAndTheirFailureMessages)
{
    struct Caso
    {
        quint16 peticion;
        QVariant dato;
        int comando;
        QVariant datoHtml;
        const char *mensaje;
    } casos[] = {
        {1, 22, kAyudaContexto, 22, "# de contexto 22 no existe en el archivo Cardo.chm"},
        {8, 7, kAyudaContexto, 7, "# de contexto 7 no existe en el archivo Cardo.chm"},
        {3, 0, kAyudaContenido, 0, "Lista del contenido del archivo de ayuda Cardo.chm no existe"},
        {4, 0, kAyudaContenido, 0, "Lista del contenido del archivo de ayuda Cardo.chm no existe"},
        {11, 0, kAyudaTemaPorOmision, 0, "Archivo de ayuda Cardo.chm Inválido"},
        {261, QStringLiteral("nómina"), kAyudaIndice, QStringLiteral("nómina"),
         "No se encontró un tópico relacionado en archivo de ayuda Cardo.chm"},
    };
    for (const Caso &c : casos) {
        for (const bool abre : {true, false}) {
            std::vector<AyudaVisorGrabado::Llamada> llamadas;
            instalaVisorAyuda(std::make_unique<AyudaVisorGrabado>(&llamadas, abre));
            errores.clear();
            bool llama = true;
            EXPECT_TRUE(ejecutaComandoAyuda(QStringLiteral("Cardo.chm"), c.peticion, c.dato, llama));
            EXPECT_FALSE(llama);
            ASSERT_EQ(llamadas.size(), 1u) << c.peticion;
            EXPECT_EQ(llamadas[0].comando, c.comando) << c.peticion;
            EXPECT_EQ(llamadas[0].dato, c.datoHtml) << c.peticion;
            if (abre) {
                EXPECT_TRUE(errores.empty()) << c.peticion;
            } else {
                ASSERT_EQ(errores.size(), 1u) << c.peticion;
                EXPECT_EQ(errores[0], QString::fromUtf8(c.mensaje));
            }
        }
    }
}

TEST_F(AyudaHtmlTest, noViewerAndUnknownCommandsAreReportedNotRaised)
{
    std::vector<AyudaVisorGrabado::Llamada> llamadas;
    instalaVisorAyuda(std::make_unique<AyudaVisorGrabado>(&llamadas, true));
    bool llama = true;
    EXPECT_TRUE(ejecutaComandoAyuda(QStringLiteral("Cardo.chm"), 5, 0, llama));
    EXPECT_TRUE(llamadas.empty());
    finalizaAyuda();
    EXPECT_TRUE(ejecutaComandoAyuda(QStringLiteral("Cardo.chm"), 1, 3, llama));
    EXPECT_EQ(errores, (std::vector<QString>{QString::fromUtf8("Comando Inválido ( 5 )"),
                                             QStringLiteral("No Hay Ayuda de HTML")}));
}

TEST_F(AyudaHtmlTest, localViewerOpensTheHtmlPagesBesideTheHelpFile)
{
    cardo::testing::TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Cardo/contexto"));
    for (const char *pagina : {"Cardo/index.html", "Cardo/indice.html", "Cardo/contexto/22.html"}) {
        QFile f(dir.path() + u'/' + QLatin1String(pagina));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    std::vector<QUrl> abiertas;
    instalaAbridorEscritorio([&](const QUrl &url) {
        abiertas.push_back(url);
        return true;
    });
    const QString archivo = dir.path() + QStringLiteral("/Cardo.chm");
    bool llama = true;
    ejecutaComandoAyuda(archivo, 1, 22, llama);
    ejecutaComandoAyuda(archivo, 11, 0, llama);
    ejecutaComandoAyuda(archivo, 261, QStringLiteral("ISR"), llama);
    ejecutaComandoAyuda(archivo, 1, 999, llama); // no such topic
    ASSERT_EQ(abiertas.size(), 3u);
    EXPECT_EQ(abiertas[0].toLocalFile(), dir.path() + QStringLiteral("/Cardo/contexto/22.html"));
    EXPECT_EQ(abiertas[1].toLocalFile(), dir.path() + QStringLiteral("/Cardo/index.html"));
    EXPECT_EQ(abiertas[2].toLocalFile(), dir.path() + QStringLiteral("/Cardo/indice.html"));
    // The message names the help file, not the computer's folder.
    EXPECT_EQ(errores,
              (std::vector<QString>{QStringLiteral("# de contexto 999 no existe en el archivo Cardo.chm")}));
    // Without its pages' folder the help is not installed, and says so.
    errores.clear();
    ejecutaComandoAyuda(dir.path() + QStringLiteral("/Otra.chm"), 1, 22, llama);
    EXPECT_EQ(errores, (std::vector<QString>{QString::fromUtf8(kAyudaNoInstalada)}));
    EXPECT_EQ(abiertas.size(), 3u);
}

} // namespace cardo
