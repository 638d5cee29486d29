/*
 * Checks the shell's action list and the ribbon built on it: which actions are enabled or visible,
 * which tabs and menus show, what a click runs and how usage counts are stored. The fixture puts
 * both on one window, answers rights questions from a map and logs what runs instead of opening
 * anything. A test changes the map and the flags, calls abre() to run the passes in order, then
 * reads the actions and widgets. Process wizards are registered through a static call and outlive
 * any one action list, so the code that registers them here also clears them.
 */
#include "session/vela_client_registry.h"
#include "shell/acciones_shell.h"
#include "shell/acciones_shell_tabla.h"
#include "shell/contadores_ribbon.h"
#include "shell/forma_consulta.h"
#include "shell/ribbon_shell.h"
#include "shell/ribbon_shell_tabla.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/skin.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// The action list and the ribbon on a window of their own, with every target present (the table
// cases are about rights and state, not about what this program has built yet).
class ShellRibbonTest : public ::testing::Test
{
protected:
    // Process and command actions get a handler that just appends the action's name to ejecutadas,
    // and screens append their number to formasAbiertas, so a test can check both what ran and in
    // which order.
    void SetUp() override
    {
        for (const AccionShellInfo &info : accionesShellTabla()) {
            if (info.destino == DestinoAccion::Proceso) {
                // The handler keeps a reference to info, not a copy, so the table's entries must
                // live as long as the handler is registered.
                AccionesShell::registraWizard(QString::fromLatin1(info.objetivo), [this, &info](QWidget *) {
                    ejecutadas.append(QLatin1String(info.nombre));
                });
            }
        }
        DestinosAccionesShell destinos;
        destinos.formaDisponible = [](int) { return true; };
        destinos.abreForma = [this](int forma) { formasAbiertas.append(forma); };
        // Returns a copy of the fixture's estado at the time of the call, so a test can change the
        // field and have the next update see it without building the action list again.
        destinos.estado = [this] { return estado; };
        acciones = std::make_unique<AccionesShell>(std::move(destinos), &ventana);
        for (const AccionShellInfo &info : accionesShellTabla()) {
            if (info.destino == DestinoAccion::Comando) {
                acciones->setComando(QString::fromLatin1(info.nombre),
                                     [this, &info] { ejecutadas.append(QLatin1String(info.nombre)); });
            }
        }
        ribbon = new RibbonShell(*acciones, &ventana);
    }

    // The registered handlers capture this fixture, which is destroyed after each test. Left in
    // place, they would point at a dead object and would also make wizards available to tests that
    // need them absent.
    void TearDown() override { AccionesShell::olvidaWizards(); }

    // The two right lookups read derechos when they are called, while the open-company, usaPlazas
    // and aprobar values are copied here. Changing one of those flags therefore has no effect
    // until the next abre().
    ContextoDerechosShell contexto(bool abierta) const
    {
        ContextoDerechosShell c;
        // An entry missing from the map grants nothing, and one that is present must share a bit
        // with the mask: with {30, 2}, asking entry 30 for bit 1 gives 2 & 1 = 0, so the right is
        // refused.
        c.tieneDerecho = [this](int indice, int bit) {
            const auto it = derechos.find(indice);
            return it != derechos.end() && (it->second & bit) != 0;
        };
        // Any non-zero mask is enough here: {86, 16} passes although bit 1 is not set in it.
        c.tieneAlgunDerecho = [this](int indice) {
            const auto it = derechos.find(indice);
            return it != derechos.end() && it->second != 0;
        };
        c.empresaAbierta = abierta;
        c.usaPlazas = usaPlazas;
        c.aprobarPrendido = aprobar;
        return c;
    }

    // The company-open sequence of the window: the pass, the tabs and menus, the follow-up pass
    // and the update handlers.
    void abre(bool abierta, bool ocultaIMSS = false)
    {
        // The same value goes into estado and into the context, so the update handlers and the
        // rights passes agree on whether a company is open.
        estado.empresaAbierta = abierta;
        const ContextoDerechosShell c = contexto(abierta);
        acciones->prendeApagaAcciones(c);
        // Runs after the action pass because menus take their state from their items: one whose
        // items are all disabled or hidden is disabled itself.
        ribbon->prendeApaga(c, ocultaIMSS);
        acciones->prendeApagaAccionesSistema(c);
        // Runs last so that what it decides stands over the passes: with no rights at all,
        // _A_Inicio still ends up enabled when a company is open.
        acciones->actualiza();
    }

    bool enabled(const char *nombre) const
    {
        // The looked-up action is used without a null check, so the name must be one from the
        // action table.
        return acciones->accion(QString::fromLatin1(nombre))->isEnabled();
    }
    bool visible(const char *nombre) const
    {
        // This is the action's own visible flag, which does not depend on the window being on
        // screen. Tests can use it without showing ventana.
        return acciones->accion(QString::fromLatin1(nombre))->isVisible();
    }

    // Declared before acciones, so it is destroyed after it. It is also the parent handed to the
    // ribbon, which is why the raw ribbon pointer below is never deleted here.
    QWidget ventana;
    std::unique_ptr<AccionesShell> acciones;
    RibbonShell *ribbon = nullptr;
    std::map<int, int> derechos;
    bool usaPlazas = false;
    bool aprobar = false;
    EstadoAccionesShell estado;
    QStringList ejecutadas;
    QList<int> formasAbiertas;
};

// Checks the static tables against each other and against the screen registry without building any
// window. Actions and screens are referred to by name as text, so a misspelt name compiles and
// would first show up here.
TEST(ShellRibbonTablas, everyItemIsBoundToAnActionAndEveryScreenTargetExists)
{
    QSet<QString> nombres;
    for (const AccionShellInfo &info : accionesShellTabla()) {
        SCOPED_TRACE(info.nombre);
        // Names are the keys by which actions are looked up and given commands, so a repeated one
        // would make two rows compete for the same key.
        EXPECT_FALSE(nombres.contains(QLatin1String(info.nombre)));
        nombres.insert(QLatin1String(info.nombre));
        if (info.destino == DestinoAccion::Forma) {
            EXPECT_GE(formaConsultaPorNombre(QString::fromLatin1(info.objetivo)), 0);
        }
        // The rule's screen name is read just for rules of this kind, apart from the target above:
        // an action may open one thing and take its right from the entry of a screen.
        if (info.regla.prueba == ReglaAccion::Prueba::Forma) {
            EXPECT_GE(formaConsultaPorNombre(QString::fromLatin1(info.regla.forma)), 0);
        }
    }
    // Needs the complete set of names, so it has to follow the loop over the actions.
    for (const RibbonItemInfo &item : ribbonItemsTabla()) {
        SCOPED_TRACE(item.accion);
        EXPECT_TRUE(nombres.contains(QLatin1String(item.accion)));
    }
    // The rights entries of the screens, as the registry gives them.
    EXPECT_EQ(getFormaConsultaInfo(formaConsultaPorNombre(QStringLiteral("efcSistBitacora"))).indexDerechos,
              161);
    // The same entry 750 that a later test must grant before the start board opens.
    EXPECT_EQ(getFormaConsultaInfo(formaConsultaPorNombre(QStringLiteral("efcInicio"))).indexDerechos, 750);
}

TEST_F(ShellRibbonTest, theRightsMaskAndTheOpenScreenDecideWhichActionsAreEnabled)
{
    // Each row gives the rights as pairs of entry and bit mask, whether a company is open, the
    // state of the current screen, and the actions expected on and off. In the first row entry 29
    // holds bit 1 and enables _Emp_Alta, while entry 30 holds just bit 2, so _Emp_Baja stays off.
    // In the "without a company" row the mask 3 does contain bit 1, so it is the closed company
    // that turns _Per_ImportarMovimientos off.
    const struct
    {
        const char *caso;
        std::vector<std::pair<int, int>> derechos;
        bool abierta;
        bool hayFormas;
        bool lookup;
        std::vector<const char *> habilitadas;
        std::vector<const char *> deshabilitadas;
    } casos[] = {
        {"consult bit of one entry",
         {{29, 1}, {30, 2}},
         true,
         false,
         false,
         {"_Emp_Alta", "_A_OtraEmpresa"},
         {"_Emp_Baja", "_Emp_Reingreso", "_E_Agregar", "_V_Cerrar"}},
        {"bit 1 of 98 with a company",
         {{98, 1}},
         true,
         false,
         false,
         {"_Per_ImportarMovimientos"},
         {"_Per_ImportarAcumulados"}},
        {"bit 1 of 98 without a company",
         {{98, 3}},
         false,
         false,
         false,
         {"_Per_ImportarAcumulados"},
         {"_Per_ImportarMovimientos"}},
        {"any bit",
         {{86, 16}, {64, 4}},
         true,
         false,
         false,
         {"_Per_CalcularNomina", "_Asi_Prenomina"},
         {"_Per_AfectarNomina"}},
        {"a screen open",
         {},
         true,
         true,
         false,
         {"_E_Agregar", "_E_Borrar", "_E_Refrescar", "_V_Cerrar", "_A_Imprimir"},
         {"_E_BuscarCodigo"}},
        {"a screen that looks up codes", {}, true, true, true, {"_E_BuscarCodigo"}, {}},
        {"clean-up needs the company",
         {{212, 1}, {800, 1}},
         false,
         false,
         false,
         {"_Sis_Actualizar_TarjetaB2"},
         {"_Sist_BorrarBajas", "_Sis_Actualizar_NumeroGafete"}},
        {"clean-up with the company",
         {{212, 1}, {800, 1}},
         true,
         false,
         false,
         {"_Sist_BorrarBajas", "_Sis_Actualizar_NumeroGafete", "_Sis_Actualizar_TarjetaB2"},
         {}},
        {"new company never", {{1, 0x7FFF}}, true, false, false, {}, {"_Sist_EmpresaNueva"}},
        // The five queries follow the open company whatever the pass said.
        {"queries without rights",
         {},
         true,
         false,
         false,
         {"_A_ExploradorReportes", "_A_SQL_DevEx", "_A_Bitacora_DevEx", "_A_ListaProcesos", "_A_Inicio"},
         {}},
        {"queries without a company",
         {{130, 1}, {161, 1}},
         false,
         false,
         false,
         {},
         {"_A_ExploradorReportes", "_A_Bitacora_DevEx", "_A_Inicio"}},
    };
    // The rows share one action list and run in sequence, so each also proves that a pass undoes
    // what the row before it had enabled.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Rights must not add up from row to row; without this, an action expected to be disabled
        // could be enabled by an earlier row's entry.
        derechos.clear();
        for (const auto &[indice, bits] : c.derechos) {
            derechos[indice] = bits;
        }
        estado.hayFormas = c.hayFormas;
        estado.formaBuscaCodigo = c.lookup;
        abre(c.abierta);
        for (const char *nombre : c.habilitadas) {
            EXPECT_TRUE(enabled(nombre)) << nombre;
        }
        for (const char *nombre : c.deshabilitadas) {
            EXPECT_FALSE(enabled(nombre)) << nombre;
        }
    }
}

TEST_F(ShellRibbonTest, tabsFollowTheModuleBranchesAndSetting212)
{
    // A single entry, 43, is enough for the three employee tabs, while the file and help tabs are
    // on show as well. The tabs of the other modules stay hidden for lack of a right in their own
    // branch.
    derechos = {{43, 1}};
    abre(true);
    for (const char *tab : {"TabEmpleado", "TabExpediente", "TabCapacitacion", "TabArchivo", "TabAyuda"}) {
        EXPECT_TRUE(ribbon->tabVisible(QString::fromLatin1(tab))) << tab;
    }
    for (const char *tab : {"TabAsistencia", "TabNomina", "TabIMSS", "TabSistema"}) {
        EXPECT_FALSE(ribbon->tabVisible(QString::fromLatin1(tab))) << tab;
    }
    derechos = {{28, 1}, {61, 1}, {85, 1}, {123, 1}, {210, 1}};
    // The second argument hides the IMSS tab even though its right is held; the call with false
    // further down, with the same rights, brings it back.
    abre(true, true);
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabAsistencia")));
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabNomina")));
    EXPECT_FALSE(ribbon->tabVisible(QStringLiteral("TabIMSS")));
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabSistema")));
    abre(true, false);
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabIMSS")));
    // System mode: no module tab, the system tab by its right alone.
    abre(false);
    EXPECT_FALSE(ribbon->tabVisible(QStringLiteral("TabEmpleado")));
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabSistema")));
    // The rights are unchanged between these calls, so the argument alone decides whether the
    // system tab shows.
    ribbon->sinEmpresa(false);
    EXPECT_FALSE(ribbon->tabVisible(QStringLiteral("TabSistema")));
    ribbon->sinEmpresa(true);
    EXPECT_TRUE(ribbon->tabVisible(QStringLiteral("TabSistema")));
}

TEST_F(ShellRibbonTest, cardsMenuAndHiddenActions)
{
    // Bit 64 of entry 688 enables the electronic banking action but does not show the two card
    // actions. That one usable item is enough to keep their common menu enabled.
    derechos = {{688, 64}};
    abre(true);
    EXPECT_TRUE(enabled("_Emp_Banca_Elec"));
    EXPECT_FALSE(visible("_Emp_Tarjetas_Gasolina"));
    EXPECT_FALSE(visible("_Emp_Tarjetas_Despensa"));
    EXPECT_TRUE(ribbon->menu(QStringLiteral("EmpTarjetasSub"))->isEnabled());
    // A menu whose items are all disabled, or all hidden, is disabled.
    EXPECT_FALSE(ribbon->menu(QStringLiteral("EmpBeneficiosSub"))->isEnabled());
    // 256 | 512 is 768, and 768 & 64 is 0, so the two card actions appear while the banking action
    // loses its right.
    derechos = {{688, 256 | 512}};
    abre(true);
    EXPECT_TRUE(visible("_Emp_Tarjetas_Despensa"));
    EXPECT_TRUE(visible("_Emp_Tarjetas_Gasolina"));
    EXPECT_FALSE(enabled("_Emp_Banca_Elec"));
    // The grid actions carry no Enabled rule: visible and enabled is enough for the menu.
    EXPECT_TRUE(ribbon->menu(QStringLiteral("EmpTarjetasSub"))->isEnabled());
    // Menus that the pass does not evaluate stay enabled.
    derechos.clear();
    abre(true);
    EXPECT_TRUE(ribbon->menu(QStringLiteral("NomUtileriasSub"))->isEnabled());
    EXPECT_FALSE(ribbon->menu(QStringLiteral("NomAnualesSub"))->isEnabled());

    // An administrator: the hidden ones stay hidden.
    for (int i = 1; i <= 800; ++i) {
        // Sets the fifteen low bits of each entry from 1 to 800, a range that covers the highest
        // entry used in these tests. Whatever is still hidden or disabled afterwards is so for a
        // reason other than a missing right.
        derechos[i] = 0x7FFF;
    }
    abre(true);
    for (const char *nombre :
         {"_Emp_Credito_Infonavit", "_IMSS_CalcularTasa", "_Emp_Supervisor_Enrolar_Super",
          "_Sist_Depura_BitacoraBiometrico", "_Sist_Asigna_NumBiometricos", "_Sist_Asigna_GrupoTerminales"}) {
        EXPECT_FALSE(visible(nombre)) << nombre;
    }
    EXPECT_FALSE(enabled("_Sist_EmpresaNueva"));
    EXPECT_TRUE(ribbon->boton(QStringLiteral("btn_Sist_BorrarBajas"))->isEnabled());
    // Asks isHidden() and not isVisible(): the window is never shown in this test, so isVisible()
    // would be false for every button and prove nothing.
    EXPECT_TRUE(ribbon->boton(QStringLiteral("btn_Sist_Depura_BitacoraBiometrico"))->isHidden());
}

// Only the tab on show is made at start; another is made when it first shows, with what the
// rights pass and the actions decided while it was not there, and keeps following them after.
TEST_F(ShellRibbonTest, aTabMadeWhenItFirstShowsShowsWhatWasDecidedBefore)
{
    // The editing tab is the current one right after construction, which is why it exists while
    // the others do not.
    EXPECT_TRUE(ribbon->tabConstruida(QStringLiteral("TabEditar")));
    EXPECT_FALSE(ribbon->tabConstruida(QStringLiteral("TabEmpleado")));
    // Decided while the employee tab has no widgets yet. usaPlazas changes the caption of the
    // position button and hides the shift action, so both effects must be remembered until the tab
    // is made.
    derechos = {{688, 64}, {28, 1}, {34, 1}};
    usaPlazas = true;
    abre(true);
    EXPECT_FALSE(ribbon->tabConstruida(QStringLiteral("TabEmpleado")));
    // The checks below use isVisible(), which is true just for widgets whose window is on screen
    // too.
    ventana.show();
    QWidget *pagina = ribbon->tab(QStringLiteral("TabEmpleado"));
    ribbon->setCurrentWidget(pagina);
    // Checked before events are processed: the tab is made within the call that selects it, not
    // later from the event loop.
    ASSERT_TRUE(ribbon->tabConstruida(QStringLiteral("TabEmpleado")));
    QCoreApplication::processEvents();

    auto *puesto = pagina->findChild<QToolButton *>(QStringLiteral("EmpCambioPuesto"));
    ASSERT_NE(puesto, nullptr);
    EXPECT_EQ(puesto->text(), QStringLiteral("Clasificación"));
    EXPECT_EQ(puesto->toolTip(), QStringLiteral("Cambiar clasificación a este empleado"));
    EXPECT_TRUE(puesto->isVisible());
    // A hidden action's button is hidden, and the menus follow their items.
    auto *turno = pagina->findChild<QToolButton *>(QStringLiteral("btn_Emp_Cambio_Turno"));
    ASSERT_NE(turno, nullptr);
    EXPECT_FALSE(turno->isVisible());
    auto *beneficios = pagina->findChild<QToolButton *>(QStringLiteral("EmpBeneficiosSub"));
    ASSERT_NE(beneficios, nullptr);
    EXPECT_FALSE(beneficios->isEnabled());
    EXPECT_TRUE(beneficios->isVisible());
    auto *tarjetas = pagina->findChild<QToolButton *>(QStringLiteral("EmpTarjetasSub"));
    ASSERT_NE(tarjetas, nullptr);
    EXPECT_TRUE(tarjetas->isEnabled());
    // Every item of the table shows the state of its action, made or looked up.
    for (int i = 0; i < ribbon->numItems(); ++i) {
        const QAction *accion = ribbon->accionItem(i);
        ASSERT_NE(accion, nullptr);
        // Position i means the same item in the ribbon and in the table. Items inside a menu are
        // left out because they have no button of their own, and other tabs because looking up
        // their buttons would build them.
        if (const RibbonItemInfo &info = ribbonItemsTabla()[std::size_t(i)];
            info.menu == nullptr && QLatin1String(info.tab) == QLatin1String("TabEmpleado")) {
            // An item without a name of its own gets one from its action: _Emp_Alta becomes
            // btn_Emp_Alta.
            const QString nombre = info.nombre ? QString::fromLatin1(info.nombre)
                                               : QStringLiteral("btn") + QString::fromLatin1(info.accion);
            QToolButton *boton = pagina->findChild<QToolButton *>(nombre);
            ASSERT_NE(boton, nullptr) << info.accion;
            EXPECT_EQ(boton->isEnabled(), accion->isEnabled()) << info.accion;
            EXPECT_EQ(!boton->isHidden(), accion->isVisible()) << info.accion;
        }
    }

    // After it is made, it follows the next pass at once.
    usaPlazas = false;
    derechos = {{688, 256 | 512}, {28, 1}, {34, 1}};
    abre(true);
    // Reads the button found earlier, so the pass must update the existing widgets in place; if it
    // replaced them, this pointer and turno would no longer be valid.
    EXPECT_EQ(puesto->text(), QStringLiteral("P&uesto"));
    EXPECT_TRUE(turno->isVisible());
    // Looking a button up makes its tab, still hidden.
    EXPECT_FALSE(ribbon->tabConstruida(QStringLiteral("TabSistema")));
    QToolButton *bajas = ribbon->boton(QStringLiteral("btn_Sist_BorrarBajas"));
    ASSERT_NE(bajas, nullptr);
    EXPECT_TRUE(ribbon->tabConstruida(QStringLiteral("TabSistema")));
    EXPECT_EQ(bajas->isEnabled(), enabled("_Sist_BorrarBajas"));
    EXPECT_EQ(ribbon->boton(QStringLiteral("noExiste")), nullptr);
    EXPECT_EQ(ribbon->menu(QStringLiteral("noExiste")), nullptr);
}

TEST_F(ShellRibbonTest, approvalAndJobPositionsDecideTheirButtons)
{
    // Entry 399 and the approval setting act separately: the setting decides whether the action is
    // visible, the right whether it is enabled. Removing 399 below leaves it visible but disabled.
    derechos = {{399, 1}, {34, 1}};
    aprobar = false;
    abre(true);
    EXPECT_FALSE(visible("_Asi_AutorizacionesXAprobar"));
    aprobar = true;
    abre(true);
    EXPECT_TRUE(visible("_Asi_AutorizacionesXAprobar"));
    EXPECT_TRUE(enabled("_Asi_AutorizacionesXAprobar"));
    derechos = {{34, 1}};
    abre(true);
    EXPECT_TRUE(visible("_Asi_AutorizacionesXAprobar"));
    EXPECT_FALSE(enabled("_Asi_AutorizacionesXAprobar"));

    QToolButton *puesto = ribbon->boton(QStringLiteral("EmpCambioPuesto"));
    ASSERT_NE(puesto, nullptr);
    // Ends with false so that the return from job positions is covered too, not just the switch to
    // them.
    for (const bool plazas : {true, false}) {
        SCOPED_TRACE(plazas);
        usaPlazas = plazas;
        abre(true);
        EXPECT_EQ(visible("_Emp_Cambio_plaza"), plazas);
        EXPECT_EQ(visible("_Emp_Cambio_Turno"), !plazas);
        EXPECT_EQ(visible("_Emp_Cambio_Area"), !plazas);
        EXPECT_EQ(visible("_Emp_Cambios_Multiples"), !plazas);
        EXPECT_EQ(puesto->text(), plazas ? QStringLiteral("Clasificación") : QStringLiteral("P&uesto"));
        EXPECT_EQ(puesto->toolTip(), plazas ? QStringLiteral("Cambiar clasificación a este empleado")
                                            : QStringLiteral("Cambiar puesto a este empleado"));
        // The change of caption belongs to the ribbon button; the text of the action itself is the
        // same in both modes.
        EXPECT_EQ(acciones->accion(QStringLiteral("_Emp_Cambio_Puesto"))->text(),
                  QStringLiteral("Cambio P&uesto"));
    }
}

TEST_F(ShellRibbonTest, subsidyCaptionsReachOnlyTheItemWithoutACaptionOfItsOwn)
{
    // An item is addressed by its index, found here from its action's name. The three differ in
    // what they follow: the first takes the new caption, while the other two have a caption of
    // their own and keep it.
    const int declaracion = ribbon->itemDeAccion(QStringLiteral("_Per_CalcularDeclaracion"));
    const int imprime = ribbon->itemDeAccion(QStringLiteral("_Per_ImprimirDeclaracion"));
    const int sube = ribbon->itemDeAccion(QStringLiteral("_Per_CreditoAplicadoMensual"));
    EXPECT_EQ(ribbon->captionItem(declaracion), QStringLiteral("&Declaración de Crédito al Salario"));
    const struct
    {
        int year;
        const char *declaracion;
        const char *accionSube;
    } casos[] = {{2007, "Declaración de Crédito al Salario", "Crédito Aplicado Mensual"},
                 {2008, "Declaración de Subsidio al Empleo", "SUBE Aplicado Mensual"},
                 {2007, "Declaración de Crédito al Salario", "Crédito Aplicado Mensual"}};
    // The years go 2007, 2008, 2007, which shows that captions are worked out from the year given
    // each time and can go back.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.year);
        acciones->ajustaCaptionsSubsidio(c.year);
        // The expected texts are plain char literals with accented letters, so they are decoded as
        // UTF-8; the Latin-1 conversion used for action names would garble them.
        EXPECT_EQ(ribbon->captionItem(declaracion), QString::fromUtf8(c.declaracion));
        EXPECT_EQ(acciones->accion(QStringLiteral("_Per_CreditoAplicadoMensual"))->text(),
                  QString::fromUtf8(c.accionSube));
        EXPECT_EQ(ribbon->captionItem(sube), QStringLiteral("&SUBE Aplicado Mensual"));
        EXPECT_EQ(ribbon->captionItem(imprime),
                  QStringLiteral("&Imprimir Declaración de Crédito al Salario"));
    }
}

TEST_F(ShellRibbonTest, anItemRunsItsActionsTargetAndTheStartScreenChecksItsRightAgain)
{
    // Entry 29 enables the hire button and 361 the import of hires in the menu. Nothing is granted
    // for _Emp_Baja, so its click must leave no trace in ejecutadas.
    derechos = {{29, 1}, {361, 1}};
    abre(true);
    ribbon->boton(QStringLiteral("btn_Emp_Alta"))->click();
    QMenu *otros = ribbon->menu(QStringLiteral("EmpMovOtros"))->menu();
    for (QAction *a : otros->actions()) {
        if (a->objectName() == QStringLiteral("item_Emp_Importar_Altas")) {
            a->trigger();
        }
    }
    // A disabled button refuses the click.
    ribbon->boton(QStringLiteral("btn_Emp_Baja"))->click();
    EXPECT_EQ(ejecutadas, QStringList({QStringLiteral("_Emp_Alta"), QStringLiteral("_Emp_Importar_Altas")}));

    // Enabled by the open company, the start board opens only with right 750.
    ASSERT_TRUE(enabled("_A_Inicio"));
    // The action is enabled at this point, so an empty formasAbiertas shows that the right is
    // checked again when it is triggered.
    acciones->accion(QStringLiteral("_A_Inicio"))->trigger();
    EXPECT_TRUE(formasAbiertas.isEmpty());
    derechos[750] = 1;
    abre(true);
    acciones->accion(QStringLiteral("_A_Inicio"))->trigger();
    EXPECT_EQ(formasAbiertas, QList<int>({formaConsultaPorNombre(QStringLiteral("efcInicio"))}));
    // The update handler runs before the action: with the company gone it refuses.
    estado.empresaAbierta = false;
    // abre() is deliberately not called after the company closes, so the action is still enabled
    // when triggered. The handler reads estado afresh, leaves the list at one screen and disables
    // the action.
    acciones->accion(QStringLiteral("_A_Inicio"))->trigger();
    EXPECT_EQ(formasAbiertas.size(), 1);
    EXPECT_FALSE(enabled("_A_Inicio"));
}

// Works without the fixture because it needs targets to be absent. It also relies on no wizard
// being registered when it starts, which holds because the fixture clears them after each test.
TEST(ShellRibbonDestinos, anActionWhoseTargetIsNotBuiltIsDisabledAndSaysSo)
{
    QWidget ventana;
    DestinosAccionesShell destinos;
    destinos.formaDisponible = [](int forma) {
        return forma == formaConsultaPorNombre(QStringLiteral("efcSistUsuarios"));
    };
    QList<int> abiertas;
    destinos.abreForma = [&abiertas](int forma) { abiertas.append(forma); };
    AccionesShell acciones(std::move(destinos), &ventana);
    RibbonShell ribbon(acciones);
    ContextoDerechosShell todo;
    // Grants everything, so an action found disabled below can be so just because its target is
    // missing.
    todo.tieneDerecho = [](int, int) { return true; };
    todo.tieneAlgunDerecho = [](int) { return true; };
    todo.empresaAbierta = true;
    acciones.prendeApagaAcciones(todo);
    for (const char *nombre : {"_Emp_Importar_Altas", "_Per_CalcularNomina", "_Emp_Alta", "_A_SQL_DevEx"}) {
        SCOPED_TRACE(nombre);
        QAction *a = acciones.accion(QString::fromLatin1(nombre));
        EXPECT_FALSE(acciones.disponible(QString::fromLatin1(nombre)));
        EXPECT_FALSE(a->isEnabled());
        EXPECT_EQ(a->toolTip(), QStringLiteral("Esta opción no ha sido implementada"));
        // Triggered in spite of being disabled; the check on abiertas after the loop confirms that
        // no screen was opened.
        a->trigger();
    }
    EXPECT_EQ(ribbon.boton(QStringLiteral("btn_Emp_Alta"))->toolTip(),
              QStringLiteral("Esta opción no ha sido implementada"));
    EXPECT_TRUE(abiertas.isEmpty());
    // A screen that the program has opens through the registry.
    QAction *usuarios = acciones.accion(QStringLiteral("_A_CatalogoUsuarios"));
    EXPECT_TRUE(usuarios->isEnabled());
    usuarios->trigger();
    EXPECT_EQ(abiertas, QList<int>({formaConsultaPorNombre(QStringLiteral("efcSistUsuarios"))}));
    // Once its wizard exists, the process action runs.
    int corridas = 0;
    AccionesShell::registraWizard(QStringLiteral("prRHImportarAltas"),
                                  [&corridas](QWidget *) { ++corridas; });
    // Registering the wizard is followed by a new pass, which lets the action that was disabled
    // above pick up its target.
    acciones.prendeApagaAcciones(todo);
    acciones.accion(QStringLiteral("_Emp_Importar_Altas"))->trigger();
    EXPECT_EQ(corridas, 1);
    // The handler refers to the local corridas, so it must be gone before the test returns. There
    // is no TearDown here to do it.
    AccionesShell::olvidaWizards();
}

// Two registry objects on one file play the closing and the next start of the program. Counts are
// kept by item index, written as "index:count" in the list.
TEST_F(ShellRibbonTest, usageCountersAreWrittenAtShutdownAndReadAtStart)
{
    QTemporaryDir dir;
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = dir.path() + QStringLiteral("/cliente.ini");
    derechos = {{29, 1}, {30, 1}};
    abre(true);
    const int alta = ribbon->itemDeAccion(QStringLiteral("_Emp_Alta"));
    const int baja = ribbon->itemDeAccion(QStringLiteral("_Emp_Baja"));
    const int reingreso = ribbon->itemDeAccion(QStringLiteral("_Emp_Reingreso"));
    const int salir = ribbon->itemDeAccion(QStringLiteral("_A_SalirSistema"));
    // The exit item is usable but not counted, so its click below must appear neither in the list
    // nor in the file.
    EXPECT_FALSE(ribbon->cuentaItem(salir));
    EXPECT_TRUE(ribbon->cuentaItem(alta));
    {
        // The block ends the life of the first registry before the second one opens the same file,
        // so the values read later come from storage and not from memory.
        VelaClientRegistry registro(opciones);
        ContadoresRibbon contadores;
        QObject::connect(ribbon, &RibbonShell::itemUsado, [&contadores, this](int index) {
            if (ribbon->cuentaItem(index)) {
                contadores.click(index);
            }
        });
        ribbon->boton(QStringLiteral("btn_Emp_Alta"))->click();
        ribbon->boton(QStringLiteral("btn_Emp_Alta"))->click();
        ribbon->boton(QStringLiteral("btn_Emp_Baja"))->click();
        ribbon->boton(QStringLiteral("TabArchivo_btnSalir"))->click();
        EXPECT_EQ(contadores.lista(),
                  QStringList({QStringLiteral("%1:2").arg(alta), QStringLiteral("%1:1").arg(baja)}));
        contadores.guarda(registro);
        // An entry that is not two numbers is not stored.
        registro.setAccesosDirecto(reingreso, -1);
    }
    VelaClientRegistry registro(opciones);
    EXPECT_EQ(registro.getAccesoDirecto(alta), 2);
    // An item with no stored count reads as -1, which keeps it apart from a real count.
    EXPECT_EQ(registro.getAccesoDirecto(salir), -1);
    // Only usable items enter the list: without the right of 30, its count stays in the store.
    derechos = {{29, 1}};
    abre(true);
    ContadoresRibbon contadores;
    // The predicate filters what is loaded: _Emp_Baja has a stored count of 1 but lost its right,
    // so only _Emp_Alta with 2 enters the list.
    contadores.carga(registro, ribbon->numItems(), [this](int index) { return ribbon->itemUsable(index); });
    EXPECT_EQ(contadores.lista(), QStringList({QStringLiteral("%1:2").arg(alta)}));
    contadores.click(alta);
    contadores.click(reingreso);
    // The loaded 2 plus one click gives 3; an item that was not in the list starts from nothing
    // and reaches 1.
    EXPECT_EQ(contadores.cuenta(alta), 3);
    EXPECT_EQ(contadores.cuenta(reingreso), 1);
    // A load saves the list first.
    contadores.carga(registro, ribbon->numItems(), [](int) { return true; });
    EXPECT_EQ(contadores.lista(),
              QStringList({QStringLiteral("%1:3").arg(alta), QStringLiteral("%1:1").arg(baja),
                           QStringLiteral("%1:1").arg(reingreso)}));
}

} // namespace cardo

namespace cardo {

// The ribbon in the purple skin as an administrator sees it with every target built: each tab on
// a window of the main window's width (pictures only with CARDO_SHELL_FOTOS set).
TEST(ShellRibbonFotos, everyTabFitsTheWindowInThePurpleSkin)
{
    // The style sheet belongs to the application object that other tests in the process share, so
    // it is kept here and put back at the end.
    const QString hoja = qApp->styleSheet();
    applySkin(*qApp);
    QWidget ventana;
    ventana.resize(1456, 140);
    DestinosAccionesShell destinos;
    destinos.formaDisponible = [](int) { return true; };
    destinos.abreForma = [](int) {};
    AccionesShell acciones(std::move(destinos), &ventana);
    // Empty handlers are enough: they make each action count as available, so buttons are drawn
    // enabled.
    for (const AccionShellInfo &info : accionesShellTabla()) {
        if (info.destino == DestinoAccion::Comando) {
            acciones.setComando(QString::fromLatin1(info.nombre), [] {});
        } else if (info.destino == DestinoAccion::Proceso) {
            AccionesShell::registraWizard(QString::fromLatin1(info.objetivo), [](QWidget *) {});
        }
    }
    auto *layout = new QVBoxLayout(&ventana);
    // Without margins the ribbon gets the full 1456 pixels, the same width the pages are compared
    // with below.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ribbon = new RibbonShell(acciones, &ventana);
    layout->addWidget(ribbon);
    layout->addStretch(1);
    ContextoDerechosShell todo;
    todo.tieneDerecho = [](int, int) { return true; };
    todo.tieneAlgunDerecho = [](int) { return true; };
    todo.empresaAbierta = true;
    acciones.prendeApagaAcciones(todo);
    ribbon->prendeApaga(todo, false);
    acciones.ajustaCaptionsSubsidio(2026);
    ventana.show();
    for (const RibbonTabInfo &t : ribbonTabsTabla()) {
        SCOPED_TRACE(t.nombre);
        QWidget *pagina = ribbon->tab(QString::fromLatin1(t.nombre));
        // A page is filled when it becomes current, so it has to be selected and its events
        // processed before its size hint means anything.
        ribbon->setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        // Nothing is squeezed below the size it asks for.
        EXPECT_LE(pagina->minimumSizeHint().width(), ventana.width());
        testing::capturaSiSePide(ribbon, QStringLiteral("ribbon_") + QString::fromLatin1(t.nombre));
    }
    // The yearly menu with its titled separators.
    QMenu *anuales = ribbon->menu(QStringLiteral("NomAnualesSub"))->menu();
    // popup() returns at once, whereas exec() would wait for a choice and block the test.
    anuales->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    // Separators are actions too in a QMenu, so they count towards the total of 25.
    EXPECT_EQ(anuales->actions().size(), 19 + 6);
    testing::capturaSiSePide(anuales, QStringLiteral("ribbon_menu_anuales"));
    anuales->hide();
    AccionesShell::olvidaWizards();
    qApp->setStyleSheet(hoja);
}

} // namespace cardo
