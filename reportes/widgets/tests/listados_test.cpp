/*
 * Drives the listing editor and its dialogs through their real widgets and checks what reaches the
 * screen, the datasets, the database and the output services. Most tests open an editor over
 * report 5 with abre, change it, and then save, run or close it. Modal dialogs block their caller,
 * so their answers are queued in a ModalScript before the call that opens them, while plain
 * messages are collected by VcdsTestDialogs. The last two tests need neither server nor fixture
 * and exercise the table and group dialogs alone.
 */
#include "reportes/widgets/listados.h"

#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/widgets/guardar_como.h"
#include "reportes/widgets/prop_grupos.h"
#include "reportes/widgets/tabla_principal.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/search/panel_rango_filtro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

// The listing editor over the demo's active employees' listing, against the stand-in server.
class ListadosEditorTest : public ListadoDemoTest
{
protected:
    // The editor works on the fixture's dm, so two editors opened in one test share the same
    // datasets. A test that needs its own services fills servicios or listados before calling
    // this, since they are handed over in the constructor.
    std::unique_ptr<Listados> abre(bool soloLectura = false, bool soloImpresion = false)
    {
        // Reading the definition again drops unsaved changes an earlier editor left in dm, so each
        // editor starts from the stored report.
        dm->leeDefinicion(5);
        auto editor = std::make_unique<Listados>(*dm, servicios, listados);
        // Both modes are set before show, so the first page and the enabled buttons already
        // reflect them.
        editor->setSoloLectura(soloLectura);
        editor->setSoloImpresion(soloImpresion);
        editor->show();
        return editor;
    }

    // Every item row as its kind, place and main columns, in order.
    QStringList items()
    {
        QStringList filas;
        // Walks the live dataset and leaves its cursor at the end; a caller that needs a current
        // row has to position it again.
        ClientDataSet &ds = dm->cdsCampoRep();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const char *c :
                 {"CR_TIPO", "CR_POSICIO", "CR_SUBPOS", "CR_TITULO", "CR_FORMULA", "CR_CALC", "CR_OPER",
                  "CR_TFIELD", "CR_SHOW", "CR_ANCHO", "CR_REQUIER", "CR_MASCARA"}) {
                valores.append(ds.field(QString::fromLatin1(c)).asString());
            }
            // One string per row lets a whole definition be compared as a list, and a failure
            // prints the differing row in full.
            filas.append(valores.join(QLatin1Char('|')));
        }
        return filas;
    }

    // Types as a user would. QLineEdit::setText does not emit editingFinished, which Qt sends on
    // Enter or loss of focus, so it is emitted by hand for the editor to take the text over.
    static void escribe(QLineEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        emit edit->editingFinished();
    }

    ServiciosEditorReportes servicios;
    ServiciosListados listados;
};

TEST_F(ListadosEditorTest, everyKindOfItemEditedSavesAndReloadsInOrder)
{
    // Must exist before the editor opens, because the warning about the missing group is raised
    // during opening and is looked up in shown below.
    VcdsTestDialogs dialogos;
    // A listing without its company group (one an older version saved): the editor says so and
    // keeps it as it is.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("DELETE FROM CAMPOREP WHERE RE_CODIGO = 5 AND CR_TIPO = 1"));
    auto editor = abre();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Listado: Empleados activos"));
    EXPECT_FALSE(editor->ok()->isEnabled()) << "an opened report has no changes";
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peCampos));
    EXPECT_TRUE(
        dialogos.shown.join('\n').contains(QStringLiteral("El Reporte no Tiene \"Grupo Nivel Empresa\"")));

    // Fields: a blank title, a total, a formula and a separator line.
    editor->lbCampos()->setCurrentRow(1);
    // Blanks alone count as no title. After the reload this field carries the text "< TITULO VACIO
    // >", at index 2 because a separator is inserted before it further down.
    escribe(editor->tituloCampo(), QStringLiteral("   "));
    // The enum value serves as combo index here because "Cuantos" is the second entry whatever the
    // field's type. Operations further down the list change place with the type and have to be
    // found by their text.
    editor->operacionCampo()->setCurrentIndex(int(TipoOperacionCampo::ocCuantos));
    // The new field goes to the end and becomes the current one, although row 1 was selected, so
    // the next two steps edit the formula and not the stored field.
    editor->agregaFormulaCampo();
    escribe(editor->tituloCampo(), QStringLiteral("Doble"));
    editor->findChild<QPlainTextEdit *>(QStringLiteral("EFormulaCampo"))
        ->setPlainText(QStringLiteral("COLABORA.CB_CODIGO * 2"));
    // A separator goes in after the selected row. With row 0 selected it lands at index 1 and
    // moves the retitled field from 1 to 2 and the formula from 4 to 5, which are the indexes
    // checked after the reload.
    editor->lbCampos()->setCurrentRow(0);
    editor->agregaRenglonNuevo();
    EXPECT_TRUE(editor->ok()->isEnabled());

    // Orders: the stored one descending, and a formula order.
    editor->lbOrden()->setCurrentRow(0);
    // A click also emits clicked, which setChecked would not, so the editor sees the change
    // however it listens. The reloaded order has direction 1.
    editor->findChild<QRadioButton *>(QStringLiteral("RGOrdenDescendente"))->click();
    editor->agregaFormulaOrden();
    EXPECT_FALSE(editor->findChild<QRadioButton *>(QStringLiteral("RGOrdenDescendente"))->isEnabled())
        << "a formula order has no direction";

    // Ten parameters at most.
    for (int i = 0; i < 12; ++i) {
        // Twelve rounds against a limit of ten: the button turns disabled at the tenth parameter
        // and the last two rounds do nothing.
        if (editor->agregaParametroBtn()->isEnabled()) {
            editor->agregaParametro();
        }
    }
    EXPECT_EQ(editor->lbParametros()->count(), 10);
    EXPECT_FALSE(editor->agregaParametroBtn()->isEnabled());
    // The parameter added last is the current one, so 15 goes to the tenth. It is read back from
    // formula, where a parameter keeps its value.
    escribe(editor->valorParametro(), QStringLiteral("15"));

    // Groups: a formula group with header and footer items through the group dialog.
    editor->agregaFormulaGrupo();
    escribe(editor->findChild<QLineEdit *>(QStringLiteral("ETituloGrupo")), QStringLiteral("Turno"));
    escribe(editor->findChild<QLineEdit *>(QStringLiteral("eFormulaGrupo")),
            QStringLiteral("COLABORA.CB_TURNO"));
    // Both boxes are cleared so that the reload shows a stored "no" for the totals and not just a
    // default.
    editor->saltoPagina()->setChecked(false);
    editor->totalizar()->setChecked(false);
    {
        ModalScript script;
        // Answers are used in the order they are queued, one per dialog: this one serves the
        // header, the next one the footer.
        script.answer([](QDialog &d) {
            // The cast is unchecked, so the queue must match the order in which the dialogs open.
            // The title check shows that this is the header of the group just named.
            auto &prop = static_cast<PropGrupos &>(d);
            EXPECT_EQ(prop.windowTitle(), QStringLiteral("Encabezado: Turno"));
            prop.agregaFormula();
            prop.tituloCampo()->setText(QStringLiteral("Clave"));
            emit prop.tituloCampo()->editingFinished();
            // The formula is the selected line, so the separator follows it and the header ends up
            // as "Clave" and then a separator.
            prop.agregaRenglon();
            testing::capturaSiSePide(&prop, QStringLiteral("prop_grupos"));
            prop.ok()->click();
        });
        script.answer([](QDialog &d) {
            auto &prop = static_cast<PropGrupos &>(d);
            prop.agregaFormula();
            prop.ok()->click();
        });
        // The argument chooses the band: false edits the group's header, true its footer.
        editor->modificaEncabezado(false);
        editor->modificaEncabezado(true);
    }
    EXPECT_EQ(editor->lbGrupoEncabezado()->count(), 2);
    EXPECT_EQ(editor->lbGrupoPie()->count(), 1);
    testing::capturaSiSePide(editor.get(), QStringLiteral("listados_campos"));
    // Each page is brought to the front before its capture. The file name comes from the page
    // title in lower case with underscores for blanks, so "Orden" gives listados_orden.
    for (PaginaEditor p : {PaginaEditor::peGenerales, PaginaEditor::peOrden, PaginaEditor::peGrupos,
                           PaginaEditor::peFiltros, PaginaEditor::peParametros, PaginaEditor::peImpresora}) {
        editor->paginas()->setCurrentWidget(editor->pagina(p));
        testing::capturaSiSePide(editor.get(),
                                 QStringLiteral("listados_") + tituloPagina(p).toLower().replace(' ', '_'));
    }

    ASSERT_TRUE(editor->grabar()) << dialogos.shown.join('\n').toStdString();
    // Saving clears the pending changes, which turns the OK button off again.
    EXPECT_FALSE(editor->ok()->isEnabled());
    // Taken from the dataset the editor has just saved, before the reload replaces its rows.
    const QStringList guardados = items();
    editor.reset();

    dm->leeDefinicion(5);
    // The server gives the rows by kind and place.
    QStringList esperados = guardados;
    // Sorting both sides makes this check blind to order. The indexed checks on leida that follow
    // are what prove the order within each kind.
    esperados.sort();
    QStringList leidos = items();
    leidos.sort();
    EXPECT_EQ(leidos, esperados);
    DefinicionListado leida;
    leida.carga(dm->cdsCampoRep());
    // Four stored fields, the formula and the separator.
    ASSERT_EQ(leida.campos.size(), 6U);
    // A calculado of -2 marks a separator line, and -1, seen on the formula order below, marks a
    // formula.
    EXPECT_EQ(leida.campos[1].calculado, -2);
    EXPECT_EQ(leida.campos[2].titulo, QStringLiteral("< TITULO VACIO >"));
    EXPECT_EQ(leida.campos[2].operacion, TipoOperacionCampo::ocCuantos);
    EXPECT_EQ(leida.campos[5].formula, QStringLiteral("COLABORA.CB_CODIGO * 2"));
    ASSERT_EQ(leida.ordenes.size(), 2U);
    EXPECT_EQ(leida.ordenes[0].direccionOrden, 1);
    EXPECT_EQ(leida.ordenes[1].calculado, -1);
    ASSERT_EQ(leida.parametros.size(), 10U);
    EXPECT_EQ(leida.parametros[9].formula, QStringLiteral("15"));
    // The company group deleted at the start was not put back by the save, so the only group left
    // is the formula one.
    ASSERT_EQ(leida.grupos.size(), 1U);
    EXPECT_EQ(leida.grupos[0].grupo.formula, QStringLiteral("COLABORA.CB_TURNO"));
    EXPECT_FALSE(leida.grupos[0].grupo.totalizar);
    EXPECT_TRUE(leida.grupos[0].grupo.encabezado);
    ASSERT_EQ(leida.grupos[0].encabezado.size(), 2U);
    EXPECT_EQ(leida.grupos[0].encabezado[0].titulo, QStringLiteral("Clave"));
    EXPECT_EQ(leida.grupos[0].encabezado[1].calculado, -2);
    EXPECT_EQ(leida.grupos[0].pie.size(), 1U);
    ASSERT_EQ(leida.filtros.size(), 1U);

    // A second save of the same report works.
    auto otra = abre();
    otra->lbCampos()->setCurrentRow(0);
    escribe(otra->tituloCampo(), QStringLiteral("Núm."));
    ASSERT_TRUE(otra->grabar()) << dialogos.shown.join('\n').toStdString();
    dm->leeDefinicion(5);
    leida.carga(dm->cdsCampoRep());
    EXPECT_EQ(leida.campos[0].titulo, QStringLiteral("Núm."));
}

TEST_F(ListadosEditorTest, closingWithChangesAsksAndReadOnlyOrPrintOnlyEditorsSaveNothing)
{
    VcdsTestDialogs dialogos;
    {
        auto editor = abre();
        editor->agregaFormulaCampo();
        ModalScript script;
        // Two answers for the two calls to reject: the first stays in the editor, the second
        // leaves without saving. That is why the editor is visible after one call and hidden after
        // the other.
        script.answer([](QDialog &d) {
            auto *w = qobject_cast<CerrarEdicion *>(&d);
            // Inside a lambda ASSERT returns from the lambda alone; the test goes on and reports
            // the failure at the end.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->mensaje()->text(), QString::fromUtf8("¡¡¡ Existen datos pendientes de guardar !!!"));
            w->noSalir()->click();
        });
        script.answer([](QDialog &d) { qobject_cast<CerrarEdicion *>(&d)->salirSinGuardar()->click(); });
        editor->reject();
        EXPECT_TRUE(editor->isVisible());
        editor->reject();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    dm->leeDefinicion(5);
    // Four fields, one order, one filter and the company group make 7; the formula added above
    // would have made it 8.
    EXPECT_EQ(items().size(), 7) << "nothing was saved";

    auto lectura = abre(true, false);
    // A read-only editor still lets the items on screen change, so that a run can be adjusted, but
    // the change neither enables OK nor can be saved.
    lectura->agregaFormulaCampo();
    EXPECT_FALSE(lectura->ok()->isEnabled());
    EXPECT_FALSE(lectura->grabar());
    lectura->soloTotales()->setChecked(true);
    // The argument is the destination: 1 shows a preview, 0 goes to the output chosen on the
    // printer page. The run copies "only totals" into the header dataset, and closing has to undo
    // that because dm outlives the editor.
    lectura->ejecutaReporte(1);
    lectura->reject();
    EXPECT_FALSE(lectura->isVisible()) << "a read-only editor closes without asking";
    EXPECT_FALSE(dm->cdsEditReporte().isEditing()) << "what the run wrote into the header is dropped";
    EXPECT_NE(dm->cdsEditReporte().field(QStringLiteral("RE_SOLOT")).asString(), QStringLiteral("S"));

    auto impresion = abre(true, true);
    QStringList visibles;
    // Pages that do not apply are hidden and not removed, so count still includes them and each
    // tab's visibility has to be asked.
    for (int i = 0; i < impresion->paginas()->count(); ++i) {
        if (impresion->paginas()->isTabVisible(i)) {
            visibles.append(impresion->paginas()->tabText(i));
        }
    }
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("Orden"), QStringLiteral("Grupos"),
                                     QStringLiteral("Filtros"), QStringLiteral("Impresora")}));
    EXPECT_EQ(impresion->paginas()->currentWidget(), impresion->pagina(PaginaEditor::peFiltros));
    EXPECT_FALSE(impresion->guardarComoBtn()->isEnabled());
    testing::capturaSiSePide(impresion.get(), QStringLiteral("listados_solo_impresion"));
}

// The total combo offers what the field's type can total: a number all nine operations, a date
// no sum and no total over totals, other types counting and repeating only. An operation the type
// lacks shows and is kept as automatic, also when the type changes under it.
TEST_F(ListadosEditorTest, theTotalComboFollowsTheFieldsType)
{
    VcdsTestDialogs dialogos;
    auto editor = abre();
    QComboBox *tipo = editor->findChild<QComboBox *>(QStringLiteral("CBTipoCampo"));
    QComboBox *operacion = editor->operacionCampo();
    ASSERT_NE(tipo, nullptr);
    // Reads the combo afresh on each call, because its entries are rebuilt when the field's type
    // changes.
    const auto entradas = [operacion] {
        QStringList t;
        for (int i = 0; i < operacion->count(); ++i) {
            t << operacion->itemText(i);
        }
        return t;
    };
    editor->agregaFormulaCampo();
    const int fila = editor->lbCampos()->currentRow();
    // A reference into the vector of fields. Adding or deleting a field could move the elements
    // and leave it dangling, so the list must keep its size from here on.
    CampoListado &campo = editor->definicion().campos[std::size_t(fila)];
    EXPECT_EQ(operacion->currentText(), QString::fromUtf8("Automático"));

    tipo->setCurrentIndex(int(TipoGlobal::tgNumero));
    EXPECT_EQ(entradas(),
              (QStringList{QStringLiteral("< Ninguno >"), QStringLiteral("Cuantos"), QStringLiteral("Suma"),
                           QStringLiteral("Promedio"), QString::fromUtf8("Valor Mínimo"),
                           QString::fromUtf8("Valor Máximo"), QStringLiteral("Sobre Totales"),
                           QStringLiteral("Repite"), QString::fromUtf8("Automático")}));
    // Found by text because the index depends on the type: "Valor Máximo" is entry 5 for a number
    // and entry 4 for a date.
    operacion->setCurrentIndex(operacion->findText(QString::fromUtf8("Valor Máximo")));
    EXPECT_EQ(campo.operacion, TipoOperacionCampo::ocMax);
    tipo->setCurrentIndex(int(TipoGlobal::tgFecha));
    EXPECT_EQ(entradas(), (QStringList{QStringLiteral("< Ninguno >"), QStringLiteral("Cuantos"),
                                       QStringLiteral("Promedio"), QString::fromUtf8("Valor Mínimo"),
                                       QString::fromUtf8("Valor Máximo"), QStringLiteral("Repite"),
                                       QString::fromUtf8("Automático")}));
    // The operation survives the change from number to date even though its index moves from 5 to
    // 4, so the editor keeps the operation and not the position.
    EXPECT_EQ(operacion->currentText(), QString::fromUtf8("Valor Máximo"));
    EXPECT_EQ(campo.operacion, TipoOperacionCampo::ocMax);
    tipo->setCurrentIndex(int(TipoGlobal::tgTexto));
    EXPECT_EQ(entradas(), (QStringList{QStringLiteral("< Ninguno >"), QStringLiteral("Cuantos"),
                                       QStringLiteral("Repite"), QString::fromUtf8("Automático")}));
    // Text has no maximum, so both the combo and the stored operation fall back to automatic.
    EXPECT_EQ(operacion->currentText(), QString::fromUtf8("Automático"));
    EXPECT_EQ(campo.operacion, TipoOperacionCampo::ocAutomatico);

    // A stored date with a sum, and an operation no type knows.
    const struct
    {
        TipoGlobal tipo;
        // A plain int, so that a value outside the enum's known operations, such as the 12 in the
        // last case, can be put in the table. That case ends as none, whereas a known operation
        // the type lacks ends as automatic.
        int operacion;
        const char *muestra;
        TipoOperacionCampo queda;
    } casos[] = {
        {TipoGlobal::tgFecha, int(TipoOperacionCampo::ocSuma), "Automático",
         TipoOperacionCampo::ocAutomatico},
        {TipoGlobal::tgFecha, int(TipoOperacionCampo::ocSobreTotales), "Automático",
         TipoOperacionCampo::ocAutomatico},
        {TipoGlobal::tgFecha, int(TipoOperacionCampo::ocMin), "Valor Mínimo", TipoOperacionCampo::ocMin},
        {TipoGlobal::tgBooleano, int(TipoOperacionCampo::ocPromedio), "Automático",
         TipoOperacionCampo::ocAutomatico},
        {TipoGlobal::tgBooleano, int(TipoOperacionCampo::ocRepite), "Repite", TipoOperacionCampo::ocRepite},
        {TipoGlobal::tgFloat, 12, "< Ninguno >", TipoOperacionCampo::ocNinguno},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.muestra);
        // Written straight into the definition, past the combo, to imitate a value that came from
        // storage.
        campo.tipoCampo = c.tipo;
        campo.operacion = TipoOperacionCampo(c.operacion);
        // Selecting the row that is already current emits no signal. Going to row 0 and back makes
        // the editor load the field again and correct its operation.
        editor->lbCampos()->setCurrentRow(0);
        editor->lbCampos()->setCurrentRow(fila);
        EXPECT_EQ(operacion->currentText(), QString::fromUtf8(c.muestra));
        EXPECT_EQ(campo.operacion, c.queda);
    }
}

// "Guardar Como..." proposes "Copia de" and the name and lets the user name the copy or give up:
// Cancel and an empty name save nothing, OK saves the copy with every item under the name typed.
TEST_F(ListadosEditorTest, saveAsAsksTheCopysNameAndCancelSavesNothing)
{
    VcdsTestDialogs dialogos;
    QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const auto copias = [&demo](const QString &nombre) {
        return sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM REPORTE WHERE RE_NOMBRE = ?"), {nombre})
            .toInt();
    };
    // Counting all reports, and not just those with the proposed name, also catches a copy saved
    // under an unexpected name.
    const int reportes = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt();
    auto editor = abre();
    // The first round cancels; the second accepts a name made of two blanks, which counts as
    // empty.
    for (const bool vacio : {false, true}) {
        ModalScript script;
        script.answer([vacio](QDialog &d) {
            auto *w = qobject_cast<GuardarComo *>(&d);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Guardar Como..."));
            EXPECT_EQ(w->nombre()->text(), QStringLiteral("Copia de Empleados activos"));
            if (vacio) {
                w->nombre()->setText(QStringLiteral("  "));
                w->ok()->click();
            } else {
                w->cancelar()->click();
            }
        });
        editor->guardarComoBtn()->click();
        // Zero answers left proves that the dialog did open, so the checks inside the lambda were
        // run.
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt(), reportes);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Listado: Empleados activos"));

    ModalScript script;
    script.answer([](QDialog &d) {
        auto *w = qobject_cast<GuardarComo *>(&d);
        ASSERT_NE(w, nullptr);
        // The proposed name has 26 characters and fits within this limit.
        EXPECT_EQ(w->nombre()->maxLength(), 30);
        w->nombre()->setText(QStringLiteral("Activos por turno"));
        testing::capturaSiSePide(w, QStringLiteral("guardar_como"));
        w->ok()->click();
    });
    editor->guardarComoBtn()->click();
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(copias(QStringLiteral("Activos por turno")), 1);
    EXPECT_EQ(copias(QStringLiteral("Empleados activos")), 1) << "the original stays";
    // After the copy is saved the editor goes on with the copy, not with the report it was opened
    // on.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Listado: Activos por turno"));
    const int copia = sqlScalar(demo, QStringLiteral("SELECT RE_CODIGO FROM REPORTE WHERE RE_NOMBRE = ?"),
                                {QStringLiteral("Activos por turno")})
                          .toInt();
    EXPECT_NE(copia, 5);
    // The copy has its own code and as many item rows as report 5, which also shows that the rows
    // were added and not moved over.
    EXPECT_EQ(
        sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO = ?"), {copia}).toInt(),
        sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO = 5")).toInt());
}

TEST_F(ListadosEditorTest, theMainTableChangeInformsOrListsTheItemsThatDoNotFit)
{
    VcdsTestDialogs dialogos;
    int elegida = 10;
    QStringList avisados;
    bool acepta = false;
    // Captured by reference: changing elegida between calls changes what the next table dialog
    // would have returned. True means the user accepted.
    listados.escogeTablaPrincipal = [&elegida](int &entidad, int, bool) {
        entidad = elegida;
        return true;
    };
    // Keeps the list of items that do not fit and answers with the current value of acepta, so one
    // callback serves both the refusal and the acceptance.
    listados.confirmaIncompatibles = [&](const QStringList &bitacora) {
        avisados = bitacora;
        return acepta;
    };
    // Table 20 is related to the employees' table, table 30 to none.
    listados.entidadValida = [](int principal, int entidad) { return principal == 20 && entidad == 10; };
    listados.tablaDeEntidad = [](int entidad, QString &tabla, bool &nivel0) {
        tabla = QStringLiteral("TABLA%1").arg(entidad);
        nivel0 = entidad == 20;
        return true;
    };
    listados.nombreEntidad = [](int entidad) { return QStringLiteral("Tabla %1").arg(entidad); };
    auto editor = abre();
    // Drops whatever opening the editor reported, so that the exact comparison below sees just the
    // messages of the change.
    dialogos.shown.clear();

    elegida = 20;
    editor->cambiaTablaPrincipal();
    // The items belong to table 10, which is valid under table 20, so nothing has to be confirmed
    // and a notice is enough.
    EXPECT_TRUE(avisados.isEmpty());
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("informacion|Listado: Empleados activos|La Tabla Principal fue "
                                         "Cambiada de\r\nTabla 10 a Tabla 20")});
    ClientDataSet &h = dm->cdsEditReporte();
    // The change fills the header with the new table's number, its name and its level flag, the
    // last two taken from tablaDeEntidad.
    EXPECT_EQ(h.field(QStringLiteral("RE_ENTIDAD")).asInteger(), 20);
    EXPECT_EQ(h.field(QStringLiteral("EN_TABLA")).asString(), QStringLiteral("TABLA20"));
    EXPECT_EQ(h.field(QStringLiteral("EN_NIVEL0")).asString(), QStringLiteral("S"));
    EXPECT_EQ(editor->lbCampos()->count(), 4);

    dialogos.shown.clear();
    elegida = 30;
    editor->cambiaTablaPrincipal();
    // Four fields, one order and one filter. The company group is not among them, as it does not
    // depend on the table.
    ASSERT_EQ(avisados.size(), 4 + 1 + 1);
    // Orders are listed ahead of fields. The 18 characters of the text are padded with blanks to a
    // width of 40, so the comparison has to pad too.
    EXPECT_EQ(avisados.front(), QStringLiteral("Orden # 0 : Número").leftJustified(40));
    EXPECT_TRUE(dialogos.shown.isEmpty());
    EXPECT_EQ(h.field(QStringLiteral("RE_ENTIDAD")).asInteger(), 20)
        << "declined: the report keeps its table";
    EXPECT_EQ(editor->lbCampos()->count(), 4);

    acepta = true;
    editor->cambiaTablaPrincipal();
    EXPECT_EQ(h.field(QStringLiteral("RE_ENTIDAD")).asInteger(), 30);
    // Accepting removes the items that do not fit, which here leaves no field and no order, and
    // counts as a change to be saved.
    EXPECT_EQ(editor->lbCampos()->count(), 0);
    EXPECT_EQ(editor->lbOrden()->count(), 0);
    EXPECT_TRUE(editor->ok()->isEnabled());
}

// The printer chosen in the editor's list (the default one first) is the one the listing prints
// on; the default entry prints on the default printer.
TEST_F(ListadosEditorTest, aListingPrintsOnThePrinterChosenInItsEditor)
{
    VcdsTestDialogs dialogos;
    listados.impresoras = [] { return QStringList{QStringLiteral("Matriz"), QStringLiteral("Laser")}; };
    // The same printers in the opposite order from the editor's list. Passing on the combo's
    // position in place of the installed printer's index would therefore give wrong numbers.
    listados.corrida.impresorasInstaladas = [] {
        return QStringList{QStringLiteral("Laser"), QStringLiteral("Matriz")};
    };
    std::vector<int> impresoras;
    // Records the printer's index instead of printing. The vector belongs to this test, and
    // TearDown removes the handler that refers to it.
    ServiciosSalida::actuales().imprime = [&impresoras](const ReportePreparado &, int impresora) {
        impresoras.push_back(impresora);
        return true;
    };
    auto editor = abre();
    // The run reaches the imprime service only with the printer format; other formats write a
    // file.
    editor->formato()->setCurrentIndex(int(TipoFormato::tfImpresora));
    for (const char *elegida : {"Laser", "Matriz", "IMPRESORA DEFAULT:(Matriz)"}) {
        editor->impresora()->setCurrentIndex(editor->impresora()->findText(QString::fromLatin1(elegida)));
        editor->ejecutaReporte(0);
    }
    // Laser is installed printer 0 and Matriz 1. The default entry gives -1 although it names
    // Matriz, so the choice stays "default" and is not resolved to an index.
    EXPECT_EQ(impresoras, (std::vector<int>{0, 1, -1})) << dialogos.shown.join(u'\n').toStdString();
}

TEST_F(ListadosEditorTest, aRefusedRunShowsItsPageAndKeepsWhatWasTyped)
{
    VcdsTestDialogs dialogos;
    auto editor = abre();
    editor->agregaParametro();
    // A parameter without a title makes the run stop before anything is sent to the output.
    escribe(editor->tituloParametro(), QString());
    escribe(editor->valorParametro(), QStringLiteral("42"));
    editor->ejecutaReporte(1);
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peParametros));
    ASSERT_FALSE(dialogos.shown.isEmpty());
    // An entry in shown also holds the kind of message and the window title, so just its end is
    // compared.
    EXPECT_TRUE(dialogos.shown.back().endsWith(QString::fromUtf8("El Parámetro #1 no tiene título")))
        << dialogos.shown.back().toStdString();
    EXPECT_EQ(editor->valorParametro()->text(), QStringLiteral("42"));
    EXPECT_TRUE(editor->ok()->isEnabled());

    escribe(editor->tituloParametro(), QStringLiteral("Tope"));
    editor->formato()->setCurrentIndex(int(TipoFormato::tfPDF));
    // The temporary folder exists but no-hay inside it does not, so the path is refused for its
    // directory.
    escribe(editor->archivo(), carpeta.filePath(QStringLiteral("no-hay/activos.pdf")));
    editor->archivo()->setText(carpeta.filePath(QStringLiteral("no-hay/activos.pdf")));
    editor->ejecutaReporte(0);
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peImpresora));
    EXPECT_TRUE(dialogos.shown.back().endsWith(QStringLiteral("El Directorio No Existe")))
        << dialogos.shown.back().toStdString();
    EXPECT_EQ(editor->archivo()->text(), carpeta.filePath(QStringLiteral("no-hay/activos.pdf")));

    // A formula the server cannot evaluate: the fields' page, on that field, with the server's
    // message; what was typed stays.
    editor->formato()->setCurrentIndex(int(TipoFormato::tfImpresora));
    editor->paginas()->setCurrentWidget(editor->pagina(PaginaEditor::peCampos));
    editor->agregaFormulaCampo();
    const int fila = editor->lbCampos()->currentRow();
    auto *formula = editor->findChild<QPlainTextEdit *>(QStringLiteral("EFormulaCampo"));
    formula->setPlainText(QStringLiteral("SIN_TAL_CAMPO"));
    // Another row and another page are chosen on purpose, so that finding the bad field selected
    // afterwards proves that the refused run went back to it.
    editor->lbCampos()->setCurrentRow(0);
    editor->paginas()->setCurrentWidget(editor->pagina(PaginaEditor::peGenerales));
    editor->ejecutaReporte(1);
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peCampos))
        << dialogos.shown.join(u'\n').toStdString() << previews.size();
    EXPECT_EQ(editor->lbCampos()->currentRow(), fila);
    EXPECT_TRUE(dialogos.shown.back().contains(QString::fromUtf8("«SIN_TAL_CAMPO»")))
        << dialogos.shown.back().toStdString();
    EXPECT_EQ(formula->toPlainText(), QStringLiteral("SIN_TAL_CAMPO"));
    // None of the three refused runs got as far as a preview.
    EXPECT_TRUE(previews.empty());
    editor->lbCampos()->setCurrentRow(fila);
    // With the bad formula gone, the same editor runs: a refusal leaves nothing behind that blocks
    // the next attempt.
    editor->borraCampo();

    // Preview of the listing as it is on screen.
    editor->ejecutaReporte(1);
    EXPECT_EQ(previews.size(), 1U) << dialogos.shown.join('\n').toStdString();
}

TEST(TablaPrincipal, aClassificationWithoutTablesCannotBeAcceptedAndMoreInfoKeepsTheReport)
{
    VcdsTestDialogs dialogos;
    const TablaPrincipal::Lista clasificaciones{{QStringLiteral("Empleados"), 4},
                                                {QStringLiteral("Vacía"), 9}};
    // Supplies the tables of a classification: number 4 has two, and any other, such as the 9 of
    // "Vacía", has none.
    TablaPrincipal dialogo(clasificaciones, [](int clasifi) {
        return clasifi == 4
                   ? TablaPrincipal::Lista{{QStringLiteral("Empleados"), 10}, {QStringLiteral("Kardex"), 20}}
                   : TablaPrincipal::Lista{};
    });
    // Table 20 is found in classification 4 and selected. The last argument tells whether the
    // classification may be changed; the call below passes false and the list is disabled.
    dialogo.inicia(20, 4, true);
    EXPECT_EQ(dialogo.tablas()->currentItem()->text(), QStringLiteral("Kardex"));
    dialogo.inicia(77, 4, false);
    EXPECT_EQ(dialogo.tablas()->currentRow(), 0) << "a table not in the classification chooses the first";
    EXPECT_FALSE(dialogo.clasificaciones()->isEnabled());
    // A disabled list still accepts a selection made from code, which is how the empty
    // classification is reached here.
    dialogo.clasificaciones()->setCurrentRow(1);
    dialogo.show();
    testing::capturaSiSePide(&dialogo, QStringLiteral("tabla_principal"));
    dialogo.accept();
    EXPECT_EQ(dialogos.shown,
              QStringList{QString::fromUtf8("informacion|Cambio de Tabla Principal|La Clasificación no "
                                            "contiene Ninguna Tabla")});
    // The refused accept leaves the dialog open so that another classification can be chosen.
    EXPECT_TRUE(dialogo.isVisible());

    dialogos.shown.clear();
    ModalScript script;
    script.answer([](QDialog &d) {
        testing::capturaSiSePide(&d, QStringLiteral("dialogo_princ"));
        // Asking for more information shows the full list and also closes the question as a "no",
        // hence the false below.
        static_cast<DialogoPrinc &>(d).masInfo()->click();
    });
    EXPECT_FALSE(confirmaIncompatibles({QStringLiteral("Campo # 0 : Nombre")}));
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown[0].endsWith(QStringLiteral(
        "Los siguientes datos NO son COMPATIBLES con la nueva Tabla Principal:\r\nCampo # 0 : Nombre")));
}

TEST(PropGrupos, cancelLeavesTheCallersItemsAsTheyWere)
{
    // The dialog function receives this list by reference and may write to it only when the user
    // accepts.
    std::vector<CampoListado> lista(2);
    lista[0].titulo = QStringLiteral("Clave");
    lista[0].calculado = -1;
    lista[1].titulo = QStringLiteral("Nombre");
    ModalScript script;
    script.answer([](QDialog &d) {
        auto &prop = static_cast<PropGrupos &>(d);
        prop.lbCampos()->setCurrentRow(0);
        prop.tituloCampo()->setText(QStringLiteral("Otro"));
        emit prop.tituloCampo()->editingFinished();
        prop.anchoCampo()->setText(QStringLiteral("x"));
        emit prop.anchoCampo()->editingFinished();
        // Deletes both lines, so the formula that follows is added to an empty list. Cancel has to
        // discard all of it.
        prop.borraCampo();
        prop.borraCampo();
        prop.agregaFormula();
        prop.cancelar()->click();
    });
    EXPECT_FALSE(editaPropiedadesGrupo(10, QStringLiteral("Encabezado: X"), lista, {}, {}, {}));
    // Titles and count are as before, so the dialog edits its own copy of the items.
    ASSERT_EQ(lista.size(), 2U);
    EXPECT_EQ(lista[0].titulo, QStringLiteral("Clave"));
    EXPECT_EQ(lista[1].titulo, QStringLiteral("Nombre"));

    // The same script takes a further answer once the first has been used.
    script.answer([](QDialog &d) {
        auto &prop = static_cast<PropGrupos &>(d);
        prop.lbCampos()->setCurrentRow(0);
        prop.tituloCampo()->setText(QStringLiteral("  "));
        emit prop.tituloCampo()->editingFinished();
        // Not a number: the width is stored as 0 and the dialog can still be accepted.
        prop.anchoCampo()->setText(QStringLiteral("x"));
        emit prop.anchoCampo()->editingFinished();
        // Selecting the last of the two lines puts the separator at index 2.
        prop.lbCampos()->setCurrentRow(1);
        prop.agregaRenglon();
        prop.ok()->click();
    });
    // OK returns true and replaces the caller's list with the edited one.
    EXPECT_TRUE(editaPropiedadesGrupo(10, QStringLiteral("Encabezado: X"), lista, {}, {}, {}));
    ASSERT_EQ(lista.size(), 3U);
    EXPECT_EQ(lista[0].titulo, QStringLiteral("< TITULO VACIO >"));
    EXPECT_EQ(lista[0].ancho, 0);
    EXPECT_EQ(lista[2].calculado, -2) << "the separator goes after the selected line";
}

} // namespace cardo
