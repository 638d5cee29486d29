/*
 * Drives the new-report wizard as a user would, through its buttons and lists, and checks both
 * what it builds and what reaches the demo company's database. SetUp joins the report module to a
 * dictionary and registers, for each report kind, an editor that records the header and items in
 * the fixture and then saves them. Each test passes corre an action that runs while the wizard is
 * modal; the action has to end by finishing or leaving it, and corre returns the result of
 * altaReporte. The tests then compare the recorded editado, filtro, items and guardado with their
 * expectations, or count the rows of REPORTE to show that nothing was saved.
 */
#include "reportes/widgets/alta_reportes.h"

#include "foundation/widgets/dialog_script.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The new-report wizard over the demo company's dictionary: a new employees' listing takes the
// default order, columns (the position's description from the related positions' table) and the
// "active" filter; each kind is finished into the editor of its kind, which here saves it.
class AltaReportesTest : public ListadoDemoTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it provides the dm and sesion used from here on.
        ListadoDemoTest::SetUp();
        // As in a program just started: no definition read yet.
        dm->cdsEditReporte().close();
        dm->cdsCampoRep().close();
        ContextoDiccionario c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        c.usuario = [this] { return sesion.usuario(); };
        diccionario = std::make_unique<DmDiccionario>(c);
        dm->contexto().existeEntidad = [this](int entidad) { return localiza(entidad); };
        // localiza leaves the cursor on the row it finds, so the title is read from that same row;
        // an unknown table gives an empty title.
        dm->contexto().tituloEntidad = [this](int entidad) {
            return localiza(entidad)
                       ? diccionario->cdsEntidades().field(QStringLiteral("EN_TITULO")).asString()
                       : QString();
        };
        // Covers the kinds from 0 up to, but not including, trFuturo, so whichever kind the wizard
        // finishes with has an editor to open.
        for (int tipo = 0; tipo < int(TipoReporte::trFuturo); ++tipo) {
            dm->registraEditor(TipoReporte(tipo), [this](DmReportes &reportes, bool, bool) {
                ClientDataSet &h = reportes.cdsEditReporte();
                // The header as "kind table-code table-name report-name", for example "0 10
                // COLABORA Plantilla de personal". The two texts go in one arg call, so a percent
                // sign in the first is not taken for a place marker.
                editado = QStringLiteral("%1 %2 %3 %4")
                              .arg(h.field(QStringLiteral("RE_TIPO")).asInteger())
                              .arg(h.field(QStringLiteral("RE_ENTIDAD")).asInteger())
                              .arg(h.field(QStringLiteral("EN_TABLA")).asString(),
                                   h.field(QStringLiteral("RE_NOMBRE")).asString());
                filtro = h.field(QStringLiteral("RE_FILTRO")).asString();
                // Taken before saving, so it shows the items as the wizard hands them to the
                // editor.
                items = filas(reportes.cdsCampoRep());
                // A failed ASSERT inside this lambda leaves the lambda alone, not the test;
                // guardado then keeps the value it had.
                ASSERT_TRUE(reportes.grabaDefinicion());
                // Read after the save, and used by the tests to find the stored rows by RE_CODIGO.
                guardado = h.field(QStringLiteral("RE_CODIGO")).asInteger();
            });
        }
    }
    void TearDown() override
    {
        // The dictionary's context reads the base fixture's sesion, so the dictionary goes before
        // the base is torn down.
        diccionario.reset();
        ListadoDemoTest::TearDown();
    }

    bool localiza(int entidad)
    {
        VelaClientDataSet &entidades = diccionario->cdsEntidades();
        // The entities have to be open before locate can search them; the tests reach this at any
        // moment through the module's context.
        entidades.conectar();
        return entidades.locate(QStringLiteral("EN_CODIGO"), entidad);
    }

    // Each item as "kind position table formula title".
    static QStringList filas(ClientDataSet &ds)
    {
        QStringList lista;
        // Walks the data set itself and leaves its cursor at the end, so a caller that needs a
        // given row has to position it again.
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(ds.field(QStringLiteral("CR_TIPO")).asInteger())
                             .arg(ds.field(QStringLiteral("CR_POSICIO")).asInteger())
                             .arg(ds.field(QStringLiteral("CR_TABLA")).asInteger())
                             .arg(ds.field(QStringLiteral("CR_FORMULA")).asString(),
                                  ds.field(QStringLiteral("CR_TITULO")).asString()));
        }
        return lista;
    }

    static QStringList paginas(AltaReportes &w)
    {
        QStringList nombres;
        // The pages present in the stack are the ones the chosen kind uses, so their names in
        // order tell the route of the wizard.
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            nombres.append(w.wizardControl()->widget(i)->objectName());
        }
        return nombres;
    }

    static QStringList marcados(AltaReportes &w)
    {
        QStringList lista;
        for (int i = 0; i < w.campos()->count(); ++i) {
            if (w.campos()->item(i)->checkState() == Qt::Checked) {
                lista.append(w.campos()->item(i)->text());
            }
        }
        return lista;
    }

    static void eligeTabla(AltaReportes &w, const QString &titulo)
    {
        const auto encontrados = w.tablas()->findItems(titulo, Qt::MatchExactly);
        // Requires a single match, so that a missing or repeated title is reported here; the
        // ASSERT returns from this helper and the caller's action goes on.
        ASSERT_EQ(encontrados.size(), 1) << titulo.toStdString();
        w.tablas()->setCurrentItem(encontrados.front());
    }

    // Clicks the radio button instead of setting its state, so the wizard's reaction to a click
    // runs too.
    static void eligeTipo(AltaReportes &w, int opcion) { w.tipos()->button(opcion)->click(); }

    static int cuenta(const QSqlDatabase &base, const char *sql)
    {
        return sqlScalar(base, QString::fromLatin1(sql)).toInt();
    }

    // Runs the wizard with the action on it.
    bool corre(const std::function<void(AltaReportes &)> &accion)
    {
        ModalScript script;
        // The answer is called with the modal form while altaReporte is running; the cast relies
        // on the wizard being the form that opens.
        script.answer([&](QDialog &form) {
            auto &w = static_cast<AltaReportes &>(form);
            accion(w);
        });
        ServiciosAltaReportes s;
        s.modoCardo = [] { return true; };
        // Reads filtroPropio and textoPropio when the wizard asks, so a test sets them before
        // calling corre. By default the first is false and the company has no filter of its own.
        s.globalBooleano = [this](int global) { return global == 190 && filtroPropio; };
        s.globalTexto = [this](int global) { return global == 191 ? textoPropio : QString(); };
        // Stands for the template dialog: whatever it is asked, it chooses this name.
        s.escogePlantilla = [](const QString &) { return QStringLiteral("GAFETES.QR2"); };
        s.corrida = contexto;
        return altaReporte(*dm, *diccionario, std::move(s));
    }

    std::unique_ptr<DmDiccionario> diccionario;
    QString editado;
    QString filtro;
    QStringList items;
    int guardado = 0;
    bool filtroPropio = false;
    QString textoPropio;
};

TEST_F(AltaReportesTest, aNewListingTakesTheDefaultItemsKeepsTheUsersChecksAndIsSavedFromItsEditor)
{
    const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
    // Counted before the wizard runs, so the test does not depend on how many reports the demo
    // data brings.
    const int antes = cuenta(base, "SELECT COUNT(*) FROM REPORTE");
    const QStringList defaults{
        QString::fromUtf8("Número de empleado"),     QStringLiteral("Apellido paterno"),
        QStringLiteral("Apellido materno"),          QStringLiteral("Nombre(s)"),
        QString::fromUtf8("Descripción del puesto"), QStringLiteral("Fecha de ingreso")};
    EXPECT_TRUE(corre([&](AltaReportes &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Alta de Reportes"));
        EXPECT_EQ(paginas(w), (QStringList{"tsTipoReporte", "Parametros", "tsCampos"}));
        testing::capturaSiSePide(&w, QStringLiteral("alta_reportes_tipo"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(w.clasificaciones()->currentItem()->text(), QStringLiteral("Empleados"));
        eligeTabla(w, QStringLiteral("Empleados"));
        testing::capturaSiSePide(&w, QStringLiteral("alta_reportes_tablas"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaCampos());
        testing::capturaSiSePide(&w, QStringLiteral("alta_reportes_campos"));
        EXPECT_EQ(marcados(w), defaults) << "the default columns first, in their order";
        // marcados gives the checked texts without their rows; this also proves that the defaults
        // fill rows 0 to 5, on which the row numbers used below depend.
        for (int i = 0; i < defaults.size(); ++i) {
            EXPECT_EQ(w.campos()->item(i)->text(), defaults[i]);
        }
        // This field is not among the defaults, yet it is listed, once and unchecked.
        EXPECT_EQ(w.campos()->findItems(QString::fromUtf8("¿Está activo?"), Qt::MatchExactly).size(), 1)
            << "every field of the main table stays in the list";
        // The user's checks survive a step back and forth over the same table.
        w.campos()->item(2)->setCheckState(Qt::Unchecked);
        // Going back and forward enters the columns page again with the same table; refilling it
        // from the defaults would check row 2 once more.
        w.anterior()->click();
        w.siguiente()->click();
        EXPECT_EQ(w.campos()->item(2)->checkState(), Qt::Unchecked);
        w.apagar()->click();
        EXPECT_TRUE(marcados(w).isEmpty());
        w.prender()->click();
        EXPECT_EQ(marcados(w).size(), w.campos()->count());
        // Starts from nothing checked, so the three rows below are the whole choice.
        w.apagar()->click();
        // Rows 0, 1 and 4 are the employee number, the paternal surname and the position's
        // description, the last one coming from another table.
        for (int i : {0, 1, 4}) {
            w.campos()->item(i)->setCheckState(Qt::Checked);
        }
        w.titulo()->setText(QStringLiteral("Plantilla de personal"));
        w.ejecutar()->click();
    }));
    EXPECT_EQ(editado, QStringLiteral("0 10 COLABORA Plantilla de personal"));
    // Columns are the items of kind 0 and keep their row in the list as position: rows 0, 1 and 4
    // give 0, 1 and 4, without closing the gap. The position's description carries table 59 while
    // the others carry 10. The item of kind 1 has no formula, hence its two spaces in a row.
    EXPECT_EQ(items, (QStringList{
                         QString::fromUtf8("2 0 10 COLABORA.CB_CODIGO Número"),
                         QString::fromUtf8("0 0 10 COLABORA.CB_CODIGO Número"),
                         QStringLiteral("0 1 10 COLABORA.CB_APE_PAT Paterno"),
                         QStringLiteral("0 4 59 PUESTO.PU_DESCRIP Puesto"),
                         QStringLiteral("1 0 0  Grupo Nivel Empresa"),
                         QStringLiteral("5 0 10 COLABORA.CB_ACTIVO ") + QString::fromUtf8("¿Está activo?"),
                     }));
    ASSERT_GT(guardado, 0);
    EXPECT_EQ(cuenta(base, "SELECT COUNT(*) FROM REPORTE"), antes + 1);
    // The stored items are counted under the new code, so rows of other reports cannot hide a lost
    // one; six are expected here.
    EXPECT_EQ(sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO = ?"), {guardado})
                  .toInt(),
              items.size());
    EXPECT_EQ(
        sqlScalar(base, QStringLiteral("SELECT RE_CLASIFI FROM REPORTE WHERE RE_CODIGO = ?"), {guardado})
            .toInt(),
        4)
        << "the classification its table was chosen in";
    EXPECT_FALSE(dm->cdsEditReporte().isEditing());
}

// Each kind: its pages, its report kind and main table, and the items it is created with (no
// column is checked on a form, label or quick print).
TEST_F(AltaReportesTest, everyKindHasItsPagesAndItsDefaultItems)
{
    // editado is the start of the recorded header, as kind, table code and table name; tipos holds
    // the kind of each item in order. The two opPoliza rows differ in the combo index alone: 0
    // gives report kind 4 and 1 gives kind 3, both without items.
    const struct
    {
        int opcion;
        int tipoPoliza;
        QStringList paginas;
        const char *editado;
        QStringList tipos;
    } casos[] = {
        {AltaReportes::opForma,
         0,
         {"tsTipoReporte", "Parametros", "tsPlantilla"},
         "1 10 COLABORA",
         {"2", "5"}},
        {AltaReportes::opEtiqueta,
         0,
         {"tsTipoReporte", "Parametros", "tsPlantilla"},
         "2 10 COLABORA",
         {"2", "5"}},
        {AltaReportes::opPoliza, 0, {"tsTipoReporte", "tsPlantilla"}, "4 50 NOMINA", {}},
        {AltaReportes::opPoliza, 1, {"tsTipoReporte", "tsPlantilla"}, "3 50 NOMINA", {}},
        {AltaReportes::opRapida,
         0,
         {"tsTipoReporte", "Parametros", "tsPlantilla"},
         "5 10 COLABORA",
         {"2", "1", "5"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.editado);
        // The fixture is shared by the rounds, so what the previous one recorded is cleared;
        // otherwise it could pass for this round's result.
        editado.clear();
        items.clear();
        EXPECT_TRUE(corre([&](AltaReportes &w) {
            eligeTipo(w, c.opcion);
            EXPECT_EQ(paginas(w), c.paginas);
            // Two pages take one click and three pages take two. The limit of 3 ends the loop if a
            // page refuses to move on, and the check after it then reports the failure.
            for (int paso = 0; paso < 3 && w.wizardControl()->currentIndex() < w.wizardControl()->count() - 1;
                 ++paso) {
                w.siguiente()->click();
            }
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaPlantilla());
            const bool poliza = c.opcion == AltaReportes::opPoliza;
            // isVisible also needs the page itself to be showing, so these checks come after the
            // last page is reached.
            EXPECT_EQ(w.tipoPoliza()->isVisible(), poliza);
            EXPECT_EQ(w.entidadPoliza()->isVisible(), poliza);
            EXPECT_EQ(w.plantilla()->isVisible(),
                      c.opcion == AltaReportes::opForma || c.opcion == AltaReportes::opEtiqueta);
            if (poliza) {
                w.tipoPoliza()->setCurrentIndex(c.tipoPoliza);
                EXPECT_EQ(w.entidadPoliza()->itemText(0), QString::fromUtf8("Nómina por empleado"));
                testing::capturaSiSePide(&w, QStringLiteral("alta_reportes_poliza"));
            } else if (c.opcion == AltaReportes::opForma) {
                w.findChild<QToolButton *>(QStringLiteral("bPlantilla"))->click();
                EXPECT_EQ(w.plantilla()->text(), QStringLiteral("GAFETES.QR2"));
                testing::capturaSiSePide(&w, QStringLiteral("alta_reportes_plantilla"));
            }
            // The title repeats the expected start: for "1 10 COLABORA" the name is "Nuevo 1 10
            // COLABORA" and the recorded header "1 10 COLABORA Nuevo 1 10 COLABORA".
            w.titulo()->setText(QStringLiteral("Nuevo %1").arg(c.editado));
            w.ejecutar()->click();
        }));
        EXPECT_EQ(editado, QString::fromLatin1(c.editado) + QStringLiteral(" Nuevo ") +
                               QString::fromLatin1(c.editado));
        QStringList tipos;
        for (const QString &item : items) {
            // The kind is the text before the first space, as filas writes it.
            tipos.append(item.section(u' ', 0, 0));
        }
        EXPECT_EQ(tipos, c.tipos);
        EXPECT_GT(guardado, 0);
    }
}

// The company's own filter of the employees' listings replaces the default "active" filter.
TEST_F(AltaReportesTest, theCompanysFilterOfNewEmployeesListingsReplacesTheActiveFilter)
{
    // Set before corre, as the wizard reads both through the services while it runs.
    filtroPropio = true;
    textoPropio = QStringLiteral("COLABORA.CB_NIVEL1 <> ''");
    EXPECT_TRUE(corre([&](AltaReportes &w) {
        w.siguiente()->click();
        eligeTabla(w, QStringLiteral("Empleados"));
        w.siguiente()->click();
        w.ejecutar()->click();
    }));
    // The company's text goes to the header's RE_FILTRO, not into an item; the match also proves
    // that the editor was reached.
    EXPECT_EQ(filtro, textoPropio);
    for (const QString &item : items) {
        // The space after the 5 keeps the test to kind 5, the kind of the "active" filter item in
        // the default listing.
        EXPECT_FALSE(item.startsWith(QLatin1String("5 "))) << item.toStdString();
    }
}

// A classification without tables cannot be left forward; cancelling asks, No keeps the wizard
// and Yes (or Esc) leaves nothing behind; a journal table the dictionary lacks creates nothing.
TEST_F(AltaReportesTest, refusalsAndCancelSaveNothing)
{
    const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
    const int antes = cuenta(base, "SELECT COUNT(*) FROM REPORTE");
    // Both changes are made before the first wizard opens: table 144 is missing for the journal
    // case further down, and classification 9 has no tables for the case that comes first.
    sqlExec(base, QStringLiteral("DELETE FROM R_ENTIDAD WHERE EN_CODIGO = 144"));
    sqlExec(base, QString::fromUtf8(
                      "INSERT INTO R_CLASIFI (RC_CODIGO, RC_NOMBRE, RC_ORDEN) VALUES (9, 'Sin tablas', 9)"));
    {
        DialogScript dialogos;
        // The answers are used in order: OK to the notice of the empty classification, No to the
        // first cancel question and Yes to the second.
        dialogos.answer({mrOk, mrNo, mrYes});
        EXPECT_FALSE(corre([&](AltaReportes &w) {
            w.siguiente()->click();
            int vacia = -1;
            const auto lista = diccionario->getListaClasifi();
            // Stops at the first classification without tables. Its index serves as the row in the
            // wizard, so both lists must have the same order.
            for (int i = 0; i < lista.size() && vacia < 0; ++i) {
                if (diccionario->tablasPorClasificacion(lista[i].second).isEmpty()) {
                    vacia = i;
                }
            }
            ASSERT_GE(vacia, 0);
            w.clasificaciones()->setCurrentRow(vacia);
            EXPECT_EQ(w.tablas()->count(), 0);
            w.siguiente()->click();
            // The refused step leaves the same page showing.
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            w.salir()->click();
            EXPECT_TRUE(w.isVisible()) << "No keeps the wizard open";
            w.salir()->click();
        }));
        ASSERT_EQ(dialogos.shown().size(), 3u);
        EXPECT_EQ(dialogos.shown()[0].mensaje,
                  QString::fromUtf8("La Clasificación no Contiene Ninguna Tabla"));
        EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Alta de Reportes"));
        EXPECT_EQ(dialogos.shown()[1].mensaje,
                  QString::fromUtf8("¿ Desea Cancelar la Creación de Reportes ?"));
        // The question offers No as its default, so a hasty Enter does not throw the report away.
        EXPECT_EQ(dialogos.shown()[1].defaultBoton, MsgDlgBtn::mbNo);
    }
    // Esc closes at once: the new header goes too.
    EXPECT_FALSE(corre([&](AltaReportes &w) { w.reject(); }));
    {
        DialogScript dialogos;
        dialogos.answer(mrOk);
        EXPECT_FALSE(corre([&](AltaReportes &w) {
            eligeTipo(w, AltaReportes::opPoliza);
            w.siguiente()->click();
            // Entry 2 of the combo is the journal over table 144, the one deleted above, so
            // finishing fails with the notice checked below.
            w.entidadPoliza()->setCurrentIndex(2);
            w.ejecutar()->click();
        }));
        ASSERT_EQ(dialogos.shown().size(), 1u);
        EXPECT_EQ(dialogos.shown()[0].mensaje,
                  QStringLiteral("Error al buscar la Tabla #144.\r\nEl reporte no pudo ser dado de alta."));
    }
    // The editors are the ones that write editado, so empty means that none of the three runs got
    // as far as opening one.
    EXPECT_TRUE(editado.isEmpty()) << "no editor opened";
    EXPECT_FALSE(dm->cdsEditReporte().isEditing());
    EXPECT_EQ(cuenta(base, "SELECT COUNT(*) FROM REPORTE"), antes);
}

// "Consultar" previews the listing being built, before anything is saved.
TEST_F(AltaReportesTest, consultarPreviewsTheListingBeingBuilt)
{
    const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
    const int antes = cuenta(base, "SELECT COUNT(*) FROM REPORTE");
    DialogScript dialogos;
    // Answers the cancel question that salir asks at the end.
    dialogos.answer(mrYes);
    EXPECT_FALSE(corre([&](AltaReportes &w) {
        w.siguiente()->click();
        eligeTabla(w, QStringLiteral("Empleados"));
        w.siguiente()->click();
        // The preview is asked for while the report exists just in the data sets; the wizard is
        // then left, so corre returns false.
        w.consultar()->click();
        w.salir()->click();
    }));
    // One click gives one preview, and the unchanged count shows that building it wrote no report.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(cuenta(base, "SELECT COUNT(*) FROM REPORTE"), antes);
}

} // namespace cardo
