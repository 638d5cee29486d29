/*
 * Tests the company globals window: its header fields, its page buttons, the rights check and the
 * callbacks it runs after a page closes. Pages open as modal dialogs inside the click, so a test
 * that opens one queues the dialog's action in a ModalScript first and checks the window once the
 * click returns. The window, its pages and the assertions share one in-memory store and one set of
 * rights, which is how a saved name reaches the header and how a right changed mid-test takes
 * effect on the next click.
 */
#include "settings/widgets/sist_globales.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/global_cafeteria.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

class SistGlobalesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        global.sirve(1, QStringLiteral("Demo S.A."));
        global.sirve(8, QStringLiteral("DEM010101AAA"));
        global.sirve(9, QStringLiteral("1234567890"));
        global.conectar();
    }
    static QString encabezado(SistGlobales &s, const char *nombre)
    {
        return s.findChild<VelaTextBox *>(QLatin1String(nombre))->value();
    }
    // Types a new company name into the identification page and presses OK or Cancelar.
    static ModalScript::Action sistGlobalesCambiaNombre(bool guarda)
    {
        // The flag is captured by value, since the action runs later, inside the click that opens
        // the page. The cast to a reference throws if the dialog that opened is not a BaseGlobal.
        return [guarda](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("Global1"))->setText(QStringLiteral("Nueva S.A."));
            auto &pagina = dynamic_cast<BaseGlobal &>(d);
            (guarda ? pagina.ok() : pagina.cancelar())->click();
        };
    }

    GlobalesMemoriaPaginas global;
    DerechosAcceso derechos;
};

TEST_F(SistGlobalesTest, theHeaderAndTheButtonsAreThoseOfTheCompany)
{
    SistGlobales s(global, derechosPaginasDePrueba(derechos));
    s.conecta();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Globales de Empresa"));
    EXPECT_EQ(encabezado(s, "RazonSocial"), QStringLiteral("Demo S.A."));
    EXPECT_EQ(encabezado(s, "RFC"), QStringLiteral("DEM010101AAA"));
    EXPECT_EQ(encabezado(s, "Infonavit"), QStringLiteral("1234567890"));
    EXPECT_EQ(s.boton(SistGlobales::bIdentificacion)->text(), QStringLiteral("Identificación"));
    EXPECT_EQ(s.boton(SistGlobales::bCamposAdicionales)->text(), QStringLiteral("Campos Adicionales"));
    EXPECT_EQ(s.boton(SistGlobales::bImss)->toolTip(), QStringLiteral("IMSS/INFONAVIT"));
    EXPECT_EQ(s.boton(SistGlobales::bTimbrado)->toolTip(), QStringLiteral("Global de timbrado de nómina"));
    EXPECT_EQ(s.boton(SistGlobales::bNotificaciones)->text(), QStringLiteral("Notificaciones"));
    EXPECT_TRUE(s.boton(SistGlobales::bCafeteria)->isEnabled());
    // A page the program has not handed in cannot be opened.
    EXPECT_FALSE(s.boton(SistGlobales::bVarEridu)->isEnabled());
    s.resize(1100, 360);
    s.show();
    testing::capturaSiSePide(&s, QStringLiteral("SistGlobales"));
}

TEST_F(SistGlobalesTest, savingTheIdentificationUpdatesTheHeaderAndCancellingDoesNot)
{
    SistGlobales s(global, derechosPaginasDePrueba(derechos));
    s.conecta();
    {
        // The block ends this script before the next one is set up.
        ModalScript script;
        script.answer(sistGlobalesCambiaNombre(false));
        s.boton(SistGlobales::bIdentificacion)->click();
        // Proves that the page did open and took the cancel action; without this the unchanged
        // header would prove nothing.
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    EXPECT_EQ(encabezado(s, "RazonSocial"), QStringLiteral("Demo S.A."));
    EXPECT_TRUE(global.enviados.isEmpty());
    {
        ModalScript script;
        script.answer(sistGlobalesCambiaNombre(true));
        // A double click on a header field opens the identification page too, without its button.
        QTest::mouseDClick(s.findChild<VelaTextBox *>(QStringLiteral("RFC")), Qt::LeftButton);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0], QStringLiteral("GlobalIdentificacion"));
    }
    EXPECT_EQ(encabezado(s, "RazonSocial"), QStringLiteral("Nueva S.A."));
    EXPECT_EQ(global.servido(1), QStringLiteral("Nueva S.A."));
}

TEST_F(SistGlobalesTest, aPageWithoutTheViewRightIsNotShown)
{
    // Overrides the full rights given by SetUp: 494 guards the page set below, 490 the additional
    // fields button.
    derechos.fijaDerecho(494, 0);
    derechos.fijaDerecho(490, 0);
    SistGlobales s(global, derechosPaginasDePrueba(derechos));
    // Any page will do here, as only the right index given to it matters to the check.
    s.setPagina(SistGlobales::bImss, [this] {
        auto pagina = std::make_unique<GlobalCafeteria>(global, derechosPaginasDePrueba(derechos));
        pagina->setIndexDerechos(494);
        return pagina;
    });
    bool configurado = false;
    s.setCamposAdicionales([&configurado] { configurado = true; });
    ModalScript modales;
    DialogScript cajas;
    // One answer for each of the two refused clicks.
    cajas.answer({mrOk, mrOk});
    s.boton(SistGlobales::bImss)->click();
    s.boton(SistGlobales::bCamposAdicionales)->click();
    EXPECT_TRUE(modales.shown().empty());
    EXPECT_FALSE(configurado);
    ASSERT_EQ(cajas.shown().size(), 2u);
    for (const ShownDialog &caja : cajas.shown()) {
        EXPECT_EQ(caja.titulo, QStringLiteral("Globales de Empresa"));
        EXPECT_EQ(caja.mensaje, QStringLiteral("No tiene derechos para consultar estos globales"));
        EXPECT_EQ(caja.tipo, MsgDlgType::mtInformation);
    }

    // The view bit alone is enough, and the existing window sees it, so the right is read at the
    // click and not when the window is built.
    derechos.fijaDerecho(490, kBitConsulta);
    s.boton(SistGlobales::bCamposAdicionales)->click();
    EXPECT_TRUE(configurado);
}

TEST_F(SistGlobalesTest, savedLevelNamesRebuildTheNavigationAndACancelDoesNot)
{
    SistGlobales s(global, derechosPaginasDePrueba(derechos));
    int reconstrucciones = 0;
    s.setAlCambiarNiveles([&reconstrucciones] { ++reconstrucciones; });
    ModalScript script;
    // Answers are taken in the order they were queued: the first click gets Cancelar and leaves
    // the count at 0, the second gets OK and raises it to 1.
    script.answer([](QDialog &d) { dynamic_cast<BaseGlobal &>(d).cancelar()->click(); });
    script.answer([](QDialog &d) { dynamic_cast<BaseGlobal &>(d).ok()->click(); });
    s.boton(SistGlobales::bAreas)->click();
    EXPECT_EQ(reconstrucciones, 0);
    s.boton(SistGlobales::bAreas)->click();
    EXPECT_EQ(reconstrucciones, 1);
}

} // namespace cardo
