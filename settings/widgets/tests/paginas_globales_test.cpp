/*
 * Builds settings pages over a server held in memory and checks what they load, save and refuse. A
 * table pairs plain pages with a setting to change, and one test runs through it; other tests take
 * single pages through narrowed rights, failed saves, load errors and hidden controls. A page
 * loads when shown and saves on ok. The outcome is read from lastAction (2 saved, 4 left without
 * saving, 0 neither) and from the recorded requests, where "NIL" stands for a setting left
 * unchanged.
 */
#include "foundation/widgets/contexto_ayuda.h"
#include "settings/widgets/global_cafeteria.h"
#include "settings/widgets/global_capacitacion.h"
#include "settings/widgets/global_identificacion.h"
#include "settings/widgets/global_niveles.h"
#include "settings/widgets/global_recursos.h"
#include "settings/widgets/global_timbrado.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace cardo {

using CreaPaginaGlobal = std::function<std::unique_ptr<BaseGlobal>(DmBaseGlobal &, BaseGlobal::TieneDerecho)>;

// Wraps a page's constructor in one common signature, so pages of different classes can sit in the
// same table and be built in a loop.
template <class Pagina> static CreaPaginaGlobal creaPaginaGlobal()
{
    return
        [](DmBaseGlobal &g, BaseGlobal::TieneDerecho d) { return std::make_unique<Pagina>(g, std::move(d)); };
}

// One plain page: how to build it, what it is, and one of its settings changed through its control.
struct PaginaGlobalCaso
{
    const char *nombre;
    CreaPaginaGlobal crea;
    const char *caption;
    int indice;
    int ayuda;
    // The setting's number, which is also part of its control's object name: 15 is found as
    // "Global15".
    int numero;
    std::function<void(QWidget *)> cambia;
    // Text expected in the request, in stored form: a ticked box is sent as "S".
    const char *enviado;
    // Tells whether a newly opened page shows the changed value; it gets that page's control, not
    // the one cambia worked on.
    std::function<bool(QWidget *)> muestra;
};

// w has to be a QLineEdit, because qobject_cast gives null for another type. The text is read as
// UTF-8 since the cases carry accents.
static void paginasEscribe(QWidget *w, const char *texto)
{
    qobject_cast<QLineEdit *>(w)->setText(QString::fromUtf8(texto));
}

static std::vector<PaginaGlobalCaso> paginasGlobalesCasos()
{
    const auto alterna = [](QWidget *w) { qobject_cast<QCheckBox *>(w)->setChecked(true); };
    const auto marcado = [](QWidget *w) { return qobject_cast<QCheckBox *>(w)->isChecked(); };
    return {
        {"Identificacion", creaPaginaGlobal<GlobalIdentificacion>(), "Identificación", 488, 65101, 1,
         [](QWidget *w) { paginasEscribe(w, "Razón Nueva S.A."); }, "Razón Nueva S.A.",
         [](QWidget *w) {
             return qobject_cast<QLineEdit *>(w)->text() == QString::fromUtf8("Razón Nueva S.A.");
         }},
        {"Niveles", creaPaginaGlobal<GlobalNiveles>(), "Áreas", 489, 65102, 15,
         [](QWidget *w) { paginasEscribe(w, "Departamento"); }, "Departamento",
         [](QWidget *w) { return qobject_cast<QLineEdit *>(w)->text() == QLatin1String("Departamento"); }},
        {"Capacitacion", creaPaginaGlobal<GlobalCapacitacion>(), "Capacitación", 495, 65108, 80,
         [](QWidget *w) { qobject_cast<QPlainTextEdit *>(w)->setPlainText(QStringLiteral("Textil")); },
         "Textil",
         [](QWidget *w) {
             return qobject_cast<QPlainTextEdit *>(w)->toPlainText() == QLatin1String("Textil");
         }},
        {"Recursos", creaPaginaGlobal<GlobalRecursos>(), "Recursos Humanos", 491, 65104, 168,
         [](QWidget *w) { qobject_cast<VelaKeyCombo *>(w)->setLlave(QStringLiteral("S")); }, "S",
         [](QWidget *w) { return qobject_cast<VelaKeyCombo *>(w)->llave() == QLatin1String("S"); }},
        {"Cafeteria", creaPaginaGlobal<GlobalCafeteria>(), "Cafetería", 498, 65111, 119, alterna, "S",
         marcado},
        {"Timbrado", creaPaginaGlobal<GlobalTimbrado>(), "Timbrado de Nómina", 799, 65116, 329, alterna, "S",
         marcado},
    };
}

class PaginasGlobalesTest : public ::testing::Test
{
protected:
    void SetUp() override { derechos.todosLosDerechos(); }

    // Finds a control by its setting number. EXPECT_NE records a missing control but does not stop
    // the test, and null is returned, so the number has to exist on the page.
    static QWidget *control(BaseGlobal &pagina, int numero)
    {
        QWidget *w = pagina.findChild<QWidget *>(QStringLiteral("Global%1").arg(numero));
        EXPECT_NE(w, nullptr) << numero;
        return w;
    }
    // CARDO_CAPTURAS=<folder> keeps a picture of each page for a look by eye.
    static void captura(QWidget &pagina, const QString &nombre) { testing::capturaSiSePide(&pagina, nombre); }

    GlobalesMemoriaPaginas global;
    DerechosAcceso derechos;
};

// One settings object passes from page to page, so enviados is cleared in each round while the
// values saved by earlier rounds stay. cambiosEnviados must still be 1: a page sends its own
// change and not those of the pages before it.
TEST_F(PaginasGlobalesTest, eachPageSavesItsChangeAndShowsItWhenOpenedAgain)
{
    for (const PaginaGlobalCaso &c : paginasGlobalesCasos()) {
        SCOPED_TRACE(c.nombre);
        global.enviados.clear();
        {
            auto pagina = c.crea(global, derechosPaginasDePrueba(derechos));
            EXPECT_EQ(pagina->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(pagina->indexDerechos(), c.indice);
            EXPECT_EQ(contextoAyuda(pagina.get()), c.ayuda) << "the property F1 reads";
            pagina->show();
            captura(*pagina, QString::fromLatin1(c.nombre));
            EXPECT_TRUE(pagina->ok()->isVisible());
            EXPECT_EQ(pagina->cancelar()->text(), QStringLiteral("&Cancelar"));
            c.cambia(control(*pagina, c.numero));
            pagina->ok()->click();
            EXPECT_FALSE(pagina->isVisible());
            EXPECT_EQ(pagina->result(), mrOk);
            EXPECT_EQ(pagina->lastAction(), 2);
        }
        // Stops here if nothing was sent, because enviado and cambiosEnviados read the last
        // request and need one to exist.
        ASSERT_EQ(global.enviados.size(), 1);
        EXPECT_EQ(global.enviado(c.numero), QString::fromUtf8(c.enviado));
        EXPECT_EQ(global.cambiosEnviados(), 1);

        // Another copy of the settings reads the value from the server and the page shows it.
        GlobalesMemoriaPaginas otro;
        otro.servidor = global.servidor;
        otro.conectar();
        auto pagina = c.crea(otro, derechosPaginasDePrueba(derechos));
        pagina->show();
        EXPECT_TRUE(c.muestra(control(*pagina, c.numero)));
        pagina->cancelar()->click();
        EXPECT_EQ(pagina->lastAction(), 4);
        EXPECT_TRUE(otro.enviados.isEmpty());
    }
}

// fijaDerecho leaves index 488, the one this page answers to, with the consult bit alone, which
// takes away modifying and printing alike. The page still loads and shows its values, but ok is
// hidden and disabled, and the cancel button becomes a plain exit.
TEST_F(PaginasGlobalesTest, withoutTheModifyRightThePageCanOnlyBeLeft)
{
    global.sirve(1, QStringLiteral("Demo S.A."));
    global.conectar();
    derechos.fijaDerecho(488, kBitConsulta);
    GlobalIdentificacion pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    EXPECT_FALSE(pagina.ok()->isVisible());
    EXPECT_FALSE(pagina.ok()->isEnabled());
    EXPECT_EQ(pagina.cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(pagina.cancelar()->toolTip(), QStringLiteral("Cerrar Pantalla y Salir"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 1))->text(), QStringLiteral("Demo S.A."));
    QString mensaje;
    EXPECT_FALSE(pagina.puedeModificar(mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("No Tiene Permiso Para Modificar Registros"));
    EXPECT_FALSE(pagina.puedeImprimir(mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("No Tiene Permiso Para Imprimir Registros"));
    // Even a click on the hidden button writes nothing.
    pagina.okClick();
    EXPECT_TRUE(global.enviados.isEmpty());
    EXPECT_TRUE(pagina.isVisible());
    QTest::keyClick(&pagina, Qt::Key_Escape);
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 4);
}

// An untouched page still sends a full array in which each position is "NIL", so one request with
// no changes is the expected result.
TEST_F(PaginasGlobalesTest, okWithoutChangesStillSendsTheRequestAndCloses)
{
    GlobalCafeteria pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    pagina.ok()->click();
    ASSERT_EQ(global.enviados.size(), 1);
    EXPECT_EQ(global.cambiosEnviados(), 0);
    EXPECT_EQ(pagina.lastAction(), 2);
    EXPECT_FALSE(pagina.isVisible());
}

// An error count of 1 makes the save fail and leaves the server's array as it was. lastAction
// stays 0 and the control keeps the typed text, so the user can try again without typing it twice.
TEST_F(PaginasGlobalesTest, aRefusedSaveIsShownAndThePageStaysOpenWithTheUsersValues)
{
    global.erroresAlGrabar = 1;
    GlobalCafeteria pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    paginasEscribe(control(pagina, 118), "Provecho");
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Cafetería"));
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("Error Al Escribir Valores Globales\r\nError al Grabar en Tabla Global"));
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 118))->text(), QStringLiteral("Provecho"));
    EXPECT_TRUE(global.servido(118).isEmpty());

    // The retry sends the value again and, accepted, closes the page.
    global.erroresAlGrabar = 0;
    pagina.ok()->click();
    // Setting 118 must still count as changed after the failure. Had the first attempt marked it
    // as saved, the retry would carry "NIL" and leave 118 empty on the server.
    EXPECT_EQ(global.servido(118), QStringLiteral("Provecho"));
    EXPECT_FALSE(pagina.isVisible());
}

// "NIL" marks an unchanged setting in a request, so it cannot be saved as a text. The page is
// refused as a whole: the valid address in 2 is not kept in the settings object either, though the
// trouble lies in 3.
TEST_F(PaginasGlobalesTest, anInvalidTextIsRefusedAndNothingIsSaved)
{
    GlobalIdentificacion pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    paginasEscribe(control(pagina, 2), "Juárez 100");
    paginasEscribe(control(pagina, 3), "NIL");
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(
        script.shown()[0].mensaje.startsWith(QStringLiteral("Error Al Escribir Valores Globales\r\n")));
    EXPECT_TRUE(global.enviados.isEmpty());
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_TRUE(global.getGlobalString(2).isEmpty());
}

// An extra control tagged with setting 500 makes the load fail. It is added before show(), when
// the loading happens, and it belongs to the page's client area, which deletes it.
TEST_F(PaginasGlobalesTest, aLoadErrorIsShownAndThePageStaysOpen)
{
    GlobalCafeteria pagina(global, derechosPaginasDePrueba(derechos));
    auto *ajeno = new QLineEdit(pagina.areaCliente());
    setNumeroGlobal(ajeno, 500);
    DialogScript script;
    script.answer(mrOk);
    pagina.show();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.startsWith(QStringLiteral("Error Al Leer Valores Globales\r\n")));
    EXPECT_TRUE(pagina.isVisible());
}

// Setting 234 has a control that is loaded but not visible. After 13 is renamed, 234 goes out as
// "NIL", so the hidden name stays as it was on the server, and the save also asks for the
// dictionary to be updated.
TEST_F(PaginasGlobalesTest, theAreasPageKeepsTheHiddenLevelsAndRefreshesTheNames)
{
    global.sirve(234, QStringLiteral("Región"));
    global.conectar();
    GlobalNiveles pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    auto *nivel10 = qobject_cast<QLineEdit *>(control(pagina, 234));
    EXPECT_FALSE(nivel10->isVisible());
    EXPECT_EQ(nivel10->text(), QStringLiteral("Región"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 13))->maxLength(), 25);
    paginasEscribe(control(pagina, 13), "Planta");
    pagina.ok()->click();
    EXPECT_EQ(global.enviado(13), QStringLiteral("Planta"));
    EXPECT_EQ(global.enviado(234), QStringLiteral("NIL"));
    EXPECT_EQ(global.enviado(236), QStringLiteral("NIL"));
    EXPECT_TRUE(global.actualizaDiccion.last());
}

// The list ends with the name in 15 because 16 has none, so the name served for 17 stays out. Six
// entries have indexes 0 to 5, and the stored 5 selects the last one. The index itself is the
// stored value: choosing entry 2 in 228 sends "2".
TEST_F(PaginasGlobalesTest, theTrainingCriteriaOfferTheNamedLevels)
{
    global.sirve(13, QStringLiteral("Planta"));
    global.sirve(14, QStringLiteral("Área"));
    global.sirve(15, QStringLiteral("Línea"));
    global.sirve(17, QStringLiteral("Sin nivel 4"));
    global.sirve(125, QStringLiteral("5"));
    global.conectar();
    GlobalCapacitacion pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    captura(pagina, QStringLiteral("Capacitacion_niveles"));
    auto *cursos = qobject_cast<QComboBox *>(control(pagina, 125));
    ASSERT_EQ(cursos->count(), 6);
    EXPECT_EQ(cursos->itemText(0), QStringLiteral("<Indefinido>"));
    EXPECT_EQ(cursos->currentText(), QStringLiteral("Línea"));
    auto *certificaciones = qobject_cast<QComboBox *>(control(pagina, 228));
    EXPECT_EQ(certificaciones->currentIndex(), 0);
    certificaciones->setCurrentIndex(2);
    pagina.ok()->click();
    EXPECT_EQ(global.enviado(228), QStringLiteral("2"));
    EXPECT_EQ(global.enviado(125), QStringLiteral("NIL"));
}

// Settings 168 and 331 are stored as letters and shown as their texts. The rights to consult and
// modify are not enough for 344, 61 and its folder button; with full rights, a page built
// afterwards has 344 and 61 enabled.
TEST_F(PaginasGlobalesTest, theHumanResourcesPageShowsKeysAndGuardsTheTemplates)
{
    global.sirve(168, QStringLiteral("P"));
    global.sirve(331, QStringLiteral("E"));
    global.sirve(61, QStringLiteral("/srv/plantillas"));
    global.conectar();
    derechos.fijaDerecho(491, kBitConsulta | kBitModificacion);
    GlobalRecursos pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    captura(pagina, QStringLiteral("Recursos_generales"));
    pagina.findChild<QTabWidget *>(QStringLiteral("Paginas"))->setCurrentIndex(1);
    captura(pagina, QStringLiteral("Recursos_incidencias"));
    EXPECT_EQ(qobject_cast<VelaKeyCombo *>(control(pagina, 168))->currentText(),
              QStringLiteral("Validar impidiendo alta"));
    EXPECT_EQ(qobject_cast<VelaKeyCombo *>(control(pagina, 331))->currentText(),
              QStringLiteral("Restringir en Alta y Cambio de salario"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 11))->maxLength(), 5);
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 44))->maxLength(), 3);
    EXPECT_FALSE(control(pagina, 344)->isEnabled());
    EXPECT_FALSE(control(pagina, 61)->isEnabled());
    EXPECT_FALSE(pagina.findChild<QPushButton *>(QStringLiteral("BuscaDirectorio61"))->isEnabled());
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 61))->text(), QStringLiteral("/srv/plantillas"));
    auto *libre = pagina.findChild<QCheckBox *>(QStringLiteral("CheckLibre"));
    // isHidden singles out a control hidden on purpose; isVisible would also be false for one that
    // merely sits on a tab not selected.
    EXPECT_TRUE(libre->isHidden());
    EXPECT_TRUE(libre->text().isEmpty());
    pagina.ok()->click();
    // Showing stored letters as texts and leaving controls disabled must not count as a change.
    EXPECT_EQ(global.cambiosEnviados(), 0);

    derechos.fijaDerecho(491, DerechosAcceso::kTodos);
    GlobalRecursos conPlantillas(global, derechosPaginasDePrueba(derechos));
    conPlantillas.show();
    EXPECT_TRUE(control(conPlantillas, 344)->isEnabled());
    EXPECT_TRUE(control(conPlantillas, 61)->isEnabled());
}

TEST_F(PaginasGlobalesTest, theFolderButtonKeepsTheFolderWhenTheChooserIsCancelled)
{
    global.sirve(61, QStringLiteral("/srv/plantillas"));
    global.conectar();
    GlobalRecursos pagina(global, derechosPaginasDePrueba(derechos));
    pagina.show();
    ModalScript script;
    script.answer([](QDialog &d) { d.reject(); });
    pagina.findChild<QPushButton *>(QStringLiteral("BuscaDirectorio61"))->click();
    // An answer still pending would mean the chooser did not open, and then the unchanged folder
    // would prove nothing.
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit *>(control(pagina, 61))->text(), QStringLiteral("/srv/plantillas"));
}

TEST_F(PaginasGlobalesTest, pagesThatFocusAControlDoSoWhenShown)
{
    const std::pair<CreaPaginaGlobal, int> casos[] = {
        {creaPaginaGlobal<GlobalIdentificacion>(), 1},
        {creaPaginaGlobal<GlobalCafeteria>(), 118},
        {creaPaginaGlobal<GlobalTimbrado>(), 266},
    };
    for (const auto &[crea, numero] : casos) {
        SCOPED_TRACE(numero);
        auto pagina = crea(global, derechosPaginasDePrueba(derechos));
        pagina->show();
        pagina->activateWindow();
        // focusWidget gives the child that last received setFocus in this window, so the check
        // does not depend on the window being the active one, as hasFocus would.
        EXPECT_EQ(pagina->focusWidget(), control(*pagina, numero));
    }
}

} // namespace cardo
