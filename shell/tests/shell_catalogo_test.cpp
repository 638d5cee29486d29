/*
 * Checks the tables behind the navigation, meaning screens by number, nodes and groups, then the
 * trees built from them, and separately the suspension after inactivity. A tree test makes a
 * NavegacionContexto with the helper below, gives a rights function to an ArbolMgr, lets one of
 * the creaArbol functions fill a QTreeWidget and compares the captions. Rights, level names, table
 * names and the clock are all lambdas, so the cases need neither a server nor real waiting.
 */
#include "shell/arbol_mgr.h"
#include "shell/forma_consulta.h"
#include "shell/navegacion_catalogo.h"
#include "shell/suspension_inactividad.h"

#include <QSet>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

// The nodes of a tree, one line each: indentation by depth, then the caption.
QString shellCatalogoTexto(const QTreeWidget &arbol)
{
    QStringList lineas;
    // The lambda calls itself through its own name, which needs a declared std::function; with
    // auto the name could not be used inside its own initialiser.
    std::function<void(QTreeWidgetItem *, int)> recorre = [&](QTreeWidgetItem *item, int nivel) {
        lineas.append(QString(nivel * 2, u' ') + item->text(0));
        for (int i = 0; i < item->childCount(); ++i) {
            recorre(item->child(i), nivel + 1);
        }
    };
    for (int i = 0; i < arbol.topLevelItemCount(); ++i) {
        recorre(arbol.topLevelItem(i), 0);
    }
    // There is no newline after the last node, so splitting the text gives exactly one entry per
    // node. A search for a caption followed by a newline finds it only when another node comes
    // after it.
    return lineas.join(u'\n');
}

NavegacionContexto shellCatalogoContexto(QSet<int> negados, bool empresa = true)
{
    NavegacionContexto c;
    c.empresaAbierta = empresa;
    // Index 0 and negative ones are refused even when nothing is listed in negados. The set is
    // captured by value, so the context can be used after the argument is gone.
    c.consulta = [negados](int indice) { return indice > 0 && !negados.contains(indice); };
    c.algunDerecho = c.consulta;
    c.numNiveles = 3;
    // The blanks around the name are deliberate input: the caption for level 2 is expected as
    // "Nivel 2", without them.
    c.nombreNivel = [](int nivel) { return QStringLiteral(" Nivel %1 ").arg(nivel); };
    // Only entity 19 has a name; the others return an empty one and should not appear in the tree.
    c.nombreAdicional = [](int entidad) { return entidad == 19 ? QStringLiteral("Uniformes") : QString(); };
    return c;
}

TEST(FormaConsulta, givesTheRightsIndexAndClassOfEachScreenNumber)
{
    // Covers the ends of the range and the odd rows: 28 has a name but no class, while 229 and -1
    // lie outside and give empty values instead of failing.
    const struct
    {
        int forma;
        int indice;
        const char *clase;
        const char *nombre;
    } cases[] = {
        {0, 0, "", "efcNinguna"},
        {9, 629, "EmpDocumento", "efcEmpDocumento"},
        {19, 215, "HisCursosProg", "efcHisCursosProg"},
        {28, 0, "", "efcRegEmpleado"},
        {84, 166, "TOEstadoCivil", "efcTOEstadoCivil"},
        {126, 285, "TOTallas", "efcTOTallas"},
        {215, 750, "InicioTablero", "efcInicio"},
        {216, 761, "SistTablerosRoles", "efcTablerosPorRoles"},
        {228, 791, "CatIdentidades", "efcIdentidades"},
        {229, 0, "", ""},
        {-1, 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forma);
        const FormaConsultaInfo info = getFormaConsultaInfo(c.forma);
        EXPECT_EQ(info.indexDerechos, c.indice);
        EXPECT_EQ(info.clase, QString::fromLatin1(c.clase));
        EXPECT_EQ(nombreFormaConsulta(c.forma), QString::fromLatin1(c.nombre));
    }
    int sinClase = 0;
    for (int i = 0; i < kNumFormasConsulta; ++i) {
        sinClase += getFormaConsultaInfo(i).clase.isEmpty() ? 1 : 0;
    }
    // Numbers 0 and 28 from the table above are among these fifteen.
    EXPECT_EQ(sinClase, 15);
    // One class for two numbers with different rights.
    EXPECT_EQ(getFormaConsultaInfo(31).clase, getFormaConsultaInfo(122).clase);
    EXPECT_EQ(getFormaConsultaInfo(31).indexDerechos, 74);
    EXPECT_EQ(getFormaConsultaInfo(122).indexDerechos, 56);
}

TEST(NavegacionCatalogo, knowsNodesAndGroups)
{
    const NavegacionContexto c = shellCatalogoContexto({});
    // The trailing blank here and the double blank in the next caption are part of the stored
    // texts and must match exactly.
    EXPECT_EQ(getNodoInfo(27).caption, QStringLiteral("Historial "));
    EXPECT_EQ(getNodoInfo(157).caption, QStringLiteral("Matriz por  Puesto"));
    EXPECT_TRUE(getNodoInfo(166).esForma);
    EXPECT_EQ(getNodoInfo(166).tipoForma, formaConsultaPorNombre(QStringLiteral("efcTOEstadoCivil")));
    EXPECT_FALSE(getNodoInfo(164).esForma);
    EXPECT_EQ(getNodoInfo(164).indexDerechos, 164);
    EXPECT_EQ(getNodoInfo(174, c).caption, QStringLiteral("Nivel 2"));
    EXPECT_EQ(getNodoInfo(767).caption, QStringLiteral("Supervisores"));
    EXPECT_EQ(getNodoInfo(162).caption, QStringLiteral("Diccionario de Datos"));
    // An unknown node gives an empty caption and rights index 0, which the helper's rights
    // function refuses.
    EXPECT_TRUE(getNodoInfo(4000).caption.isEmpty());
    EXPECT_EQ(getNodoInfo(4000).indexDerechos, 0);
    EXPECT_EQ(getGrupoInfo(9999).caption, QStringLiteral("Árbol Clásico"));
    EXPECT_EQ(getGrupoInfo(201).indexDerechos, 201);
    EXPECT_TRUE(getGrupoInfo(3).caption.isEmpty());
}

TEST(NavegacionCatalogo, aRefusedFolderLiftsItsEntriesAndAGuardedOneHidesThem)
{
    QTreeWidget arbol;
    // The manager and the builder get the same refusals, 1 and 53, since both take part in
    // deciding what is shown.
    ArbolMgr mgr(&arbol, shellCatalogoContexto({1, 53}).consulta);
    creaArbolDefault(mgr, shellCatalogoContexto({1, 53}));
    const QString texto = shellCatalogoTexto(arbol);
    // "Empleados" refused: its folders become top nodes; "Asistencia" refused with its content.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Datos\n  Identificación\n")))
        << texto.left(200).toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Tarjeta Diaria")));
    // A newline directly before the caption, with no blanks, means that the node is at the top
    // level.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nNóminas\n")));
    // Screens without a class never pass; only three levels; the unnamed additional tables go.
    EXPECT_FALSE(texto.split(u'\n').contains(QStringLiteral("Registro")));
    // Four blanks mean two levels down. The context allows three levels, so this is the last one
    // that may appear.
    EXPECT_TRUE(texto.contains(QStringLiteral("    Nivel 3\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Nivel 4")));
    EXPECT_TRUE(texto.contains(QStringLiteral("    Uniformes\n")));
}

TEST(NavegacionCatalogo, buildsGroupSystemAndConfigurationTrees)
{
    const NavegacionContexto c = shellCatalogoContexto({});
    QTreeWidget sistema;
    ArbolMgr mgrSistema(&sistema, c.consulta);
    creaArbolGrupo(mgrSistema, 201, c);
    EXPECT_EQ(sistema.topLevelItem(0)->text(0), QStringLiteral("Datos"));
    EXPECT_EQ(sistema.topLevelItem(0)->child(0)->text(0), QStringLiteral("Bases de Datos"));
    EXPECT_EQ(sistema.topLevelItem(0)->child(1)->text(0), QStringLiteral("Empresas"));

    QTreeWidget soloSistema;
    ArbolMgr mgrSolo(&soloSistema, c.consulta);
    // Configuration mode must be set before the tree is filled, since it changes which nodes are
    // added.
    mgrSolo.setConfiguracion(true);
    creaArbolSistema(mgrSolo, shellCatalogoContexto({}, false));
    // "Registro" and "Procesos" have no screen and no parent: not even configuration shows them.
    EXPECT_EQ(shellCatalogoTexto(soloSistema).split(u'\n').size(), 2 + 11 + 5);
    EXPECT_EQ(soloSistema.topLevelItem(0)->child(1)->text(0),
              QStringLiteral("Actualización de Bases de Datos"));

    // Configuration mode shows the whole classic tree; without a company only "Sistema".
    QTreeWidget clasico;
    // Every right is refused, so whatever appears is there because of configuration mode alone.
    ArbolMgr mgrClasico(&clasico, [](int) { return false; });
    mgrClasico.setConfiguracion(true);
    NavegacionContexto todo = shellCatalogoContexto({});
    // Nine levels and a name for each additional table keep nodes from being dropped for lack of
    // either, so the count covers the full tree.
    todo.numNiveles = 9;
    todo.nombreAdicional = [](int) { return QStringLiteral("Tabla"); };
    creaArbolDefault(mgrClasico, todo);
    EXPECT_EQ(shellCatalogoTexto(clasico).split(u'\n').size(), 271);
    QTreeWidget sinEmpresa;
    ArbolMgr mgrSin(&sinEmpresa, c.consulta);
    creaArbolDefault(mgrSin, shellCatalogoContexto({}, false));
    EXPECT_EQ(sinEmpresa.topLevelItemCount(), 1);
    EXPECT_EQ(sinEmpresa.topLevelItem(0)->text(0), QStringLiteral("Sistema"));
    EXPECT_FALSE(shellCatalogoTexto(sinEmpresa).contains(QStringLiteral("Reportes email")));

    // Supervisors only in the Consultas group, after "Procesos".
    NavegacionContexto sup = c;
    sup.supervisores = true;
    QTreeWidget consultas;
    ArbolMgr mgrConsultas(&consultas, c.consulta);
    creaArbolGrupo(mgrConsultas, 129, sup);
    const QString texto = shellCatalogoTexto(consultas);
    // Neither "Supervisores" nor "Tableros" is indented in the expected text, so both must be top
    // nodes of the group.
    EXPECT_TRUE(texto.contains(QStringLiteral("Procesos\nSupervisores\nTableros"))) << texto.toStdString();
}

TEST(NavegacionCatalogo, nodesKeepTheirNumbersAndSelectTheDefault)
{
    QTreeWidget arbol;
    ArbolMgr mgr(&arbol, [](int) { return true; });
    // The default is given before the tree is built, because the matching node is selected while
    // the nodes are added.
    mgr.setNumDefault(166);
    creaArbolGrupo(mgr, 164, shellCatalogoContexto({}));
    QTreeWidgetItem *actual = arbol.currentItem();
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->text(0), QStringLiteral("Estado Civil"));
    EXPECT_EQ(actual->data(0, ArbolMgr::kRolNodo).toInt(), 166);
    int forma = -1;
    // Fills in the screen number only for a node that opens a screen: 84 is the number of
    // efcTOEstadoCivil. For the parent folder the call returns false.
    EXPECT_TRUE(ArbolMgr::getFormaNodo(actual, forma));
    EXPECT_EQ(forma, 84);
    EXPECT_TRUE(ArbolMgr::esCarpeta(actual->parent()));
    EXPECT_FALSE(ArbolMgr::getFormaNodo(actual->parent(), forma));
    // The default is used once; after the node has been selected it is back to -1.
    EXPECT_EQ(mgr.numDefault(), -1);
}

TEST(SuspensionInactividad, suspendsOnlyAfterTheTimeOutWithoutInput)
{
    qint64 ahora = 1000;
    int suspensiones = 0;
    SuspensionInactividad s;
    // The clock is a plain variable in milliseconds, so time passes only where the test adds to
    // it.
    s.setReloj([&ahora] { return ahora; });
    s.setAlSuspender([&suspensiones] { ++suspensiones; });
    s.activa(60);
    ahora += 59'999;
    EXPECT_FALSE(s.revisa());
    // Activity starts the count again, so the next 59,999 ms are not added to those already
    // passed.
    s.registraActividad();
    ahora += 59'999;
    EXPECT_FALSE(s.revisa());
    // This reaches 60,000 ms since the last activity, and the limit itself already suspends.
    ahora += 1;
    EXPECT_TRUE(s.revisa());
    EXPECT_EQ(suspensiones, 1);
    // Suspending switches the watch off, so the ten minutes added next don't suspend a second time
    // until activa is called again.
    EXPECT_FALSE(s.encendido());
    ahora += 600'000;
    EXPECT_FALSE(s.revisa());
    // A time-out of 0 never suspends.
    s.activa(0);
    ahora += 10'000'000;
    EXPECT_FALSE(s.revisa());
    EXPECT_EQ(suspensiones, 1);
}

} // namespace cardo
