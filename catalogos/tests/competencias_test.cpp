/*
 * Exercises the catalogue datasets for competencies, competency groups and job valuation through
 * the same calls the screens use, then reads the tables back with SQL to see what was really
 * stored. Master and detail datasets share the current row: a test stands on a competency or
 * position, changes its details, and sends or cancels from there. Message boxes and modal dialogs
 * are answered by scripts that must be queued before the call that opens them. The first fixture
 * works on the datasets alone; the second, built on it, installs the editing dialogs so that
 * modificar and agregar open real forms.
 */
#include "catalogos/competencias.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/valuacion.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/valuacion_dialogos.h"
#include "tablas/tests/tablas_test_support.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/edita_tabla.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

// The competencies and their groups against the stand-in: the demo's five competencies (SEGIND
// and others, two revisions each: R1 of the year before, R2 from March) and two groups, with the
// matrix naming both and the positions naming the groups.
class CompetenciasTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already dereference catalogos.
        TablasEndToEndTest::SetUp();
        EstadoCompetencias &e = CompetenciasCatalogos::estado(*catalogos);
        // User and clock are fixed so that the defaults of new rows can be compared exactly: the
        // test of a position's groups expects user 1 and July 1st 2027.
        e.usuario = [] { return 1; };
        e.ahora = [] { return DateTime::encodeDate(2027, 7, 1); };
        catalogos->cdsCompetencias().conectar();
    }
    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    // The demo's year (its revisions in force start on March 1st of it).
    int anio()
    {
        // Takes the year from the first four characters of the newest start date, so a date
        // beginning with 2026-03-01 gives 2026. With no revisions the text is empty and the result
        // is 0.
        return filas(QStringLiteral("SELECT MAX(RC_FEC_INI) FROM COMP_REV")).value(0).left(4).toInt();
    }
    // Makes the given competency the current row, which is what the detail datasets follow. An
    // ASSERT inside a helper ends just the helper, so after a failed locate the failure is
    // recorded but the calling test goes on, on whatever row is current.
    void enCompetencia(const char *codigo)
    {
        ASSERT_TRUE(catalogos->cdsCompetencias().locate(QStringLiteral("CC_CODIGO"),
                                                        OleVariant(QString::fromLatin1(codigo))));
    }
    // Posts a level under the current competency without sending it, so the caller must be on the
    // right competency first and call enviar on it afterwards. The description is read as UTF-8
    // because it may carry accents, unlike field names and codes.
    void agregaNivel(int nivel, const char *descripcion)
    {
        VelaLookupDataSet &n = catalogos->cdsCompNiveles();
        n.append();
        campo(n, "NC_NIVEL").setAsInteger(nivel);
        campo(n, "NC_DESCRIP").setAsString(QString::fromUtf8(descripcion));
        n.post();
    }
};

TEST_F(CompetenciasTest, unaGrabacionDeSoloDetallesLosMandaTodosEnUnaLlamada)
{
    VelaLookupDataSet &c = catalogos->cdsCompetencias();
    enCompetencia("TRAEQU");
    // A detail's change puts the competency in edit state; it carries the competency's code.
    VelaClientDataSet &cursos = catalogos->cdsCompCursos();
    cursos.append();
    EXPECT_EQ(c.state(), DataSetState::Edit);
    EXPECT_EQ(campo(cursos, "CC_CODIGO").asString(), QStringLiteral("TRAEQU"));
    campo(cursos, "CU_CODIGO").setAsString(QStringLiteral("PRI01"));
    campo(cursos, "CC_ORDEN").setAsInteger(1);
    cursos.post();
    // The second pending detail, in another dataset, so the single enviar below has a course and a
    // level to carry.
    agregaNivel(5, "Forma equipos nuevos");
    // Sent from the competency, not from the details; the three change counts that follow show
    // that one call empties the pending changes of master and details alike.
    c.enviar();
    EXPECT_EQ(c.changeCount(), 0);
    EXPECT_EQ(cursos.changeCount(), 0);
    EXPECT_EQ(catalogos->cdsCompNiveles().changeCount(), 0);
    // Sending must not move the cursor: the same competency is still current.
    EXPECT_EQ(campo(c, "CC_CODIGO").asString(), QStringLiteral("TRAEQU"));
    EXPECT_EQ(filas(QStringLiteral("SELECT CU_CODIGO FROM COMP_CUR WHERE CC_CODIGO = 'TRAEQU'")),
              QStringList{QStringLiteral("PRI01")});
    // Number and description are joined in one column so that a single comparison checks both,
    // here as 5:Forma equipos nuevos.
    EXPECT_EQ(filas(QStringLiteral("SELECT NC_NIVEL || ':' || NC_DESCRIP FROM COMP_NIV WHERE CC_CODIGO = "
                                   "'TRAEQU' AND NC_NIVEL = 5")),
              QStringList{QString::fromUtf8("5:Forma equipos nuevos")});
    // The competency's own row went as Null: nothing of it changed.
    EXPECT_EQ(filas(QStringLiteral("SELECT CC_ELEMENT FROM COMPETEN WHERE CC_CODIGO = 'TRAEQU'")),
              QStringList{QStringLiteral("Trabajo en equipo")});
    // An unknown course is refused as it is typed.
    cursos.append();
    // The exception is expected from the assignment itself; no post is attempted with the unknown
    // code.
    EXPECT_THROW(campo(cursos, "CU_CODIGO").setAsString(QStringLiteral("NOEXIS")), DataSetError);
    // The detail is cancelled before its master, since the append above has put the competency in
    // edit again and both have to be left.
    cursos.cancel();
    c.cancel();
}

TEST_F(CompetenciasTest, unDetalleRechazadoConservaSuRenglonYSuCaja)
{
    VelaLookupDataSet &c = catalogos->cdsCompetencias();
    enCompetencia("SEGIND");
    // Level 1 exists: the server refuses the new one; the revision beside it is saved.
    agregaNivel(1, "Repetido");
    VelaClientDataSet &revisiones = catalogos->cdsCompRevisiones();
    revisiones.append();
    campo(revisiones, "RC_REVISIO").setAsString(QStringLiteral("R3"));
    revisiones.post();
    DialogScript cajas;
    // The answer is queued before enviar because the box comes up while that call is running.
    cajas.answer(mrOk);
    c.enviar();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
    VelaLookupDataSet &niveles = catalogos->cdsCompNiveles();
    // The refused level stays pending with its text, so the user can correct it and send again,
    // while the revision sent in the same call counts as saved and has nothing left to send.
    EXPECT_EQ(niveles.changeCount(), 1);
    EXPECT_EQ(campo(niveles, "NC_DESCRIP").asString(), QStringLiteral("Repetido"));
    // The competency must not fall back to browse while one of its details is still unsaved.
    EXPECT_NE(c.state(), DataSetState::Browse);
    EXPECT_EQ(revisiones.changeCount(), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT RC_REVISIO FROM COMP_REV WHERE CC_CODIGO = 'SEGIND' ORDER BY 1")),
              (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    // The stored level 1 keeps its own description: the refused insert did not overwrite it.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NC_DESCRIP FROM COMP_NIV WHERE CC_CODIGO = 'SEGIND' AND NC_NIVEL = 1")),
        QStringList{QStringLiteral("Conoce las normas")});
    // Cancelling the competency drops what the details still had pending.
    c.cancel();
    EXPECT_EQ(niveles.changeCount(), 0);
}

TEST_F(CompetenciasTest, borrarLoQueOtrosUsanDaElMensajeDeLaRelacion)
{
    // The flag picks the dataset and its key field. Messages are compared whole, so the line
    // break, the trailing blank and the double space in "Relacionado  en la" count; adjacent
    // literals join into one string without adding anything between them.
    const struct
    {
        bool grupo;
        const char *codigo;
        const char *mensaje;
    } casos[] = {
        {false, "SEGIND",
         "No se Puede Borrar la Competencia: SEGIND : Seguridad industrial ;\n está Relacionada en la Matriz "
         "de "
         "Funciones "},
        {true, "SUPPRO",
         "No se Puede Borrar Grupo de Competencias: SUPPRO : Supervisión de producción ; \n Está Relacionado "
         " en la "
         "Matriz de Funciones "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.codigo);
        VelaLookupDataSet &ds = k.grupo ? catalogos->cdsCatPerfiles() : catalogos->cdsCompetencias();
        // SetUp opens the competencies but not the groups, so the group case depends on this call.
        ds.conectar();
        const QString llave = k.grupo ? QStringLiteral("CP_CODIGO") : QStringLiteral("CC_CODIGO");
        ASSERT_TRUE(ds.locate(llave, OleVariant(QString::fromLatin1(k.codigo))));
        // Taken before the attempt: after the refusal the count must be the same and the row must
        // be found again, which shows that the local deletion was undone and not just reported.
        const int antes = ds.recordCount();
        DialogScript cajas;
        cajas.answer(mrOk);
        ds.deleteRecord();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al Borrar"));
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(ds.recordCount(), antes);
        EXPECT_TRUE(ds.locate(llave, OleVariant(QString::fromLatin1(k.codigo))));
    }
    // Out of the matrix, a group is still named by the positions.
    sqlExec(demo(), QStringLiteral("DELETE FROM MAT_PERF WHERE CP_CODIGO = 'SUPPRO'"));
    VelaLookupDataSet &g = catalogos->cdsCatPerfiles();
    // The matrix rows were deleted by SQL, behind the dataset's back, so it is read again before
    // the row is looked up.
    g.refrescar();
    ASSERT_TRUE(g.locate(QStringLiteral("CP_CODIGO"), OleVariant(QStringLiteral("SUPPRO"))));
    // This script serves the two refusals that follow and its list of boxes accumulates: the
    // group's is entry 0 and the competency's entry 1, hence the expected sizes 1 and 2.
    DialogScript cajas;
    cajas.answer(mrOk);
    g.deleteRecord();
    ASSERT_EQ(cajas.shown().size(), 1u);
    // Just the ending is compared, because it is what tells this relation from the matrix one.
    EXPECT_TRUE(cajas.shown()[0].mensaje.endsWith(
        QString::fromUtf8("Está Relacionado en las Competencias de algún Puesto ")))
        << cajas.shown()[0].mensaje.toStdString();
    // Out of the matrix, a competency is still named by the employees' competencies.
    sqlExec(demo(), QStringLiteral("DELETE FROM MAT_PERF WHERE CC_CODIGO = 'CALPRO'"));
    VelaLookupDataSet &c = catalogos->cdsCompetencias();
    c.refrescar();
    enCompetencia("CALPRO");
    // The first answer was used by the group's box, so another is queued for the competency's.
    cajas.answer(mrOk);
    c.deleteRecord();
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_TRUE(cajas.shown()[1].mensaje.endsWith(
        QString::fromUtf8("está Relacionada en las Competencias Individuales del Empleado ")))
        << cajas.shown()[1].mensaje.toStdString();
    // A competency nobody names goes with its levels, courses and revisions.
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_COMPET WHERE CC_CODIGO = 'CALPRO'"));
    // Both employee tables that name the competency are emptied, so no relation is left to stop
    // the deletion; no further answer is queued because no box is expected.
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_EVALUA WHERE CC_CODIGO = 'CALPRO'"));
    c.refrescar();
    enCompetencia("CALPRO");
    c.deleteRecord();
    EXPECT_EQ(c.changeCount(), 0);
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables has no row
    // left for the competency.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM COMPETEN WHERE CC_CODIGO = 'CALPRO') + (SELECT "
                             "COUNT(*) FROM COMP_NIV WHERE CC_CODIGO = 'CALPRO') + (SELECT COUNT(*) FROM "
                             "COMP_REV WHERE CC_CODIGO = 'CALPRO')")),
        QStringList{QStringLiteral("0")});
}

TEST_F(CompetenciasTest, laUltimaRevisionEsLaDeFechaMasRecienteYLaNuevaDebeSerPosterior)
{
    // Whatever the order of the rows, the latest revision is March's.
    VelaClientDataSet &revisiones = catalogos->cdsCompRevisiones();
    const DateTime marzo = DateTime::encodeDate(anio(), 3, 1);
    // By code, by date and with no index at all, so the result cannot depend on the latest
    // revision happening to be the first or the last row.
    for (const char *orden : {"RC_REVISIO", "RC_FEC_INI", ""}) {
        SCOPED_TRACE(orden);
        revisiones.setIndexFieldNames(QString::fromLatin1(orden));
        enCompetencia("LIDERA");
        EXPECT_EQ(CompetenciasCatalogos::ultimaRevisionCompetencia(*catalogos), marzo);
        // Looking for the latest date must leave both revisions visible in the detail.
        EXPECT_EQ(revisiones.recordCount(), 2);
    }
    // A competency without revisions has none, and its revisions show empty.
    sqlExec(demo(), QStringLiteral("DELETE FROM COMP_REV WHERE CC_CODIGO = 'TRAEQU'"));
    VelaLookupDataSet &c = catalogos->cdsCompetencias();
    c.refrescar();
    enCompetencia("TRAEQU");
    EXPECT_TRUE(CompetenciasCatalogos::ultimaRevisionCompetencia(*catalogos).isEmpty());
    EXPECT_EQ(revisiones.recordCount(), 0);

    // A new revision must start after March 1st.
    enCompetencia("LIDERA");
    CompetenciasCatalogos::ultimaRevisionCompetencia(*catalogos);
    revisiones.append();
    campo(revisiones, "RC_REVISIO").setAsString(QStringLiteral("R3"));
    // The boundary case: a date equal to the latest revision's is refused, and the day after, used
    // further down, is the first one accepted.
    campo(revisiones, "RC_FEC_INI").setAsDateTime(marzo);
    // Caught by hand instead of with EXPECT_THROW because the text of the message is checked too.
    // FAIL leaves the test at once if the post goes through.
    try {
        revisiones.post();
        FAIL() << "aceptó una revisión que no es posterior";
    } catch (const DataSetError &e) {
        // The year is written with two digits padded with zero: 2026 gives 26 and 2005 would give
        // 05.
        EXPECT_EQ(e.message(), QStringLiteral("La Fecha de Inicio Debe Ser Mayor a: 01/Mar/%1")
                                   .arg(anio() % 100, 2, 10, QChar(u'0')));
    }
    // After the refusal the row is still being edited with what was typed, so changing the date
    // alone is enough to post it.
    EXPECT_EQ(campo(revisiones, "RC_REVISIO").asString(), QStringLiteral("R3"));
    campo(revisiones, "RC_FEC_INI").setAsDateTime(DateTime::encodeDate(anio(), 3, 2));
    revisiones.post();
    // The accepted revision was posted but not sent; cancelling the competency discards it.
    c.cancel();

    // The level a group requires: none when its matrix has no row for the competency.
    VelaLookupDataSet &g = catalogos->cdsCatPerfiles();
    g.conectar();
    // The calls below pass just the competency's code, so the group has to be the current row of
    // its catalogue.
    ASSERT_TRUE(g.locate(QStringLiteral("CP_CODIGO"), OleVariant(QStringLiteral("SUPPRO"))));
    // SEGMAQ is the case without a matrix row: it must give level 0 and an empty description. The
    // other two give the level and its text.
    const struct
    {
        const char *competencia;
        int nivel;
        const char *descripcion;
    } niveles[] = {
        {"LIDERA", 2, "Delega y da seguimiento"}, {"SEGMAQ", 0, ""}, {"SEGIND", 3, "Las enseña a otros"}};
    for (const auto &n : niveles) {
        SCOPED_TRACE(n.competencia);
        // Starts with junk so that a description left untouched would be noticed; for SEGMAQ it
        // has to come back empty, not as it went in.
        QString descripcion = QStringLiteral("basura");
        EXPECT_EQ(CompetenciasCatalogos::nivelRequeridoCompetencia(
                      *catalogos, QString::fromLatin1(n.competencia), descripcion),
                  n.nivel);
        EXPECT_EQ(descripcion, QString::fromUtf8(n.descripcion));
    }
}

// Needs no fixture, since the function works on the text alone. Blanks count as empty and show
// nothing, while a stray value such as X reads as No; testing for S alone would turn the blank
// cases into No as well.
TEST(CompetenciasActivo, muestraSiNoOVacio)
{
    const struct
    {
        const char *valor;
        const char *texto;
    } casos[] = {{"S", "Sí"}, {"N", "No"}, {"  ", ""}, {"", ""}, {"X", "No"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(CompetenciasCatalogos::activoTexto(QString::fromLatin1(c.valor)),
                  QString::fromUtf8(c.texto));
    }
}

} // namespace cardo

namespace cardo {

// The catalogue dialogs of the job valuation and the competencies: each opens on its row with its
// caption, and a competency without a name is refused with its message, the typed code kept.
// A position's competency group: a new row belongs to the current position with the session's user,
// active, weight 0 and today, and puts the position in edit; the group is required and must be one of
// the catalogue; the row is written through the catalogue write.
TEST_F(CompetenciasTest, losGruposDeUnPuestoNacenDelPuestoYPidenUnGrupoDelCatalogo)
{
    catalogos->cdsCatPerfiles().conectar();
    VelaLookupDataSet &puestos = catalogos->cdsPuestos();
    puestos.conectar();
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE"))));
    VelaClientDataSet &grupos = catalogos->cdsGpoCompPuesto();
    // The test does not open this dataset itself: opening the positions must have opened their
    // detail, or the append below would have nothing to work on.
    ASSERT_TRUE(grupos.isActive());
    grupos.append();
    EXPECT_EQ(campo(grupos, "PU_CODIGO").asString(), QStringLiteral("OPE"));
    EXPECT_EQ(campo(grupos, "US_CODIGO").asInteger(), 1);
    EXPECT_EQ(campo(grupos, "PP_ACTIVO").asString(), QStringLiteral("S"));
    EXPECT_EQ(campo(grupos, "PP_PESO").asFloat(), 0.0);
    // July 1st 2027 is the clock fixed in SetUp, not the day the test runs.
    EXPECT_EQ(campo(grupos, "PP_FEC_REG").asDateTime(), DateTime::encodeDate(2027, 7, 1));
    EXPECT_EQ(puestos.state(), DataSetState::Edit) << "the position goes to edit with its detail";
    try {
        // The refused post leaves the new row in place, and the assignments below go on filling
        // that same row. ADD_FAILURE, unlike FAIL, would let the test continue.
        grupos.post();
        ADD_FAILURE() << "a row without a group was posted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Grupo de Competencias es Obligatorio"));
    }
    try {
        // An unknown code is refused on assignment, before any post, and the row remains usable
        // for the valid group that follows.
        campo(grupos, "CP_CODIGO").setAsString(QStringLiteral("NOHAY"));
        ADD_FAILURE() << "an unknown group was taken";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "No Existe Grupo de Competencias: NOHAY ; Favor de Buscar o Capturar uno diferente"));
    }
    campo(grupos, "CP_CODIGO").setAsString(QStringLiteral("SUPPRO"));
    // Called on a row that has not been posted since its group was filled in; the change count and
    // the stored row show that enviar also completes the pending edit.
    grupos.enviar();
    EXPECT_EQ(grupos.changeCount(), 0);
    EXPECT_EQ(
        filas(QStringLiteral("SELECT PP_ACTIVO || '|' || US_CODIGO FROM PTO_GPOCOMP WHERE PU_CODIGO = 'OPE' "
                             "AND CP_CODIGO = 'SUPPRO'")),
        QStringList{QStringLiteral("S|1")});
    // The append left the position in edit, and sending the detail is not relied on to end that.
    puestos.cancel();
}

// A competency the server refuses in the matrix for want of a level is named in its own message and
// leaves the matrix.
TEST_F(CompetenciasTest, unaCompetenciaSinNivelEnLaMatrizDaSuMensaje)
{
    VelaClientDataSet &m = catalogos->cdsMatPerfilComps();
    m.conectar();
    // Stands in for the refused row: an in-memory dataset with just the code and the name, the two
    // values that appear in the expected message.
    ClientDataSet renglon;
    renglon.addFieldDef({QStringLiteral("CC_CODIGO"), FieldType::String, 6});
    renglon.addFieldDef({QStringLiteral("CC_ELEMENT"), FieldType::String, 30});
    renglon.createDataSet();
    renglon.append();
    campo(renglon, "CC_CODIGO").setAsString(QStringLiteral("SEGIND"));
    campo(renglon, "CC_ELEMENT").setAsString(QStringLiteral("Seguridad industrial"));
    renglon.post();
    DialogScript cajas;
    cajas.answer(mrOk);
    // The server error is written by hand and passed straight to the handler, so the test needs no
    // competency that the database would really refuse.
    ReconcileError error;
    error.message =
        QStringLiteral("INSERT STATEMENT CONFLICTED WITH THE FOREIGN KEY CONSTRAINT \"FK_NIVEL\"");
    // Cancel is the answer that drops the pending row from the matrix instead of keeping it for
    // another try.
    EXPECT_EQ(m.events().onReconcileError(renglon, UpdateKind::Insert, error), ReconcileAction::Cancel);
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al Agregar"));
    EXPECT_EQ(
        cajas.shown()[0].mensaje,
        QStringLiteral("No se Puede Agregar Competencia: SEGIND : Seguridad industrial ; a la Matriz  \n No "
                       "tiene al Menos un Nivel"));
}

// Adds the catalogue dialogs to the competencies fixture. They are installed once catalogos is
// ready and released before the base fixture is torn down, so they do not outlive what they were
// installed on.
class CompetenciasDialogosTest : public CompetenciasTest
{
protected:
    void SetUp() override
    {
        CompetenciasTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        CompetenciasTest::TearDown();
    }
};

// The subfactor's "Escala" lists its levels; in a template in design a level is added there through
// its dialog, with the colour chosen in the box; a released template refuses the addition with its
// reason; deleting without levels says there is nothing.
TEST_F(CompetenciasDialogosTest, laEscalaDelSubfactorListaYAgregaSusNiveles)
{
    // Template 2 is the one in design and 1 the released one. The active template is set before
    // the subfactors are read, because both templates can have a subfactor with order 1.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 2);
    VelaLookupDataSet &subfactores = catalogos->cdsSubfactores();
    subfactores.conectar();
    ASSERT_TRUE(subfactores.locate(QStringLiteral("VS_ORDEN"), OleVariant(1)));
    // Queries the table again on each call, and in the order of the levels, so the result can be
    // compared as a list.
    const auto niveles = [this] {
        return filas(
            QStringLiteral("SELECT VN_CODIGO || '|' || VN_COLOR FROM VALNIVEL WHERE VL_CODIGO = 2 AND "
                           "VS_ORDEN = 1 ORDER BY VN_ORDEN"));
    };
    {
        // Answers are used in the order the dialogs open. The first handles the subfactor's form,
        // and its click on zmlAgregar opens the level's form, so the second answer runs inside
        // that click, before the first has finished.
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            // Casting to a reference throws if some other dialog opened, so a wrong form cannot
            // pass unnoticed.
            auto &d = dynamic_cast<EditaTabla &>(form);
            QWidget *escala = d.pagina(QStringLiteral("Escala"));
            ASSERT_NE(escala, nullptr);
            EXPECT_TRUE(d.paginas()->isTabEnabled(d.paginas()->indexOf(escala)));
            auto *grid = escala->findChild<VelaGrid *>(QStringLiteral("GridNiveles"));
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->model()->rowCount(), 2);
            // Asks for the column shown first, through the header's visual order, which may differ
            // from the model's order when columns are moved.
            EXPECT_EQ(grid->model()
                          ->headerData(grid->horizontalHeader()->logicalIndex(0), Qt::Horizontal)
                          .toString(),
                      QStringLiteral("#"));
            d.paginas()->setCurrentWidget(escala);
            testing::capturaSiSePide(&d, QStringLiteral("subfactores_escala"));
            escala->findChild<QPushButton *>(QStringLiteral("zmlAgregar"))->click();
            // The click returns once the level's dialog has closed, so the grid must already show
            // the third level.
            EXPECT_EQ(grid->model()->rowCount(), 3);
            // Cancelling the subfactor does not undo the level: its own dialog has already saved
            // it, as the query after the block confirms.
            d.cancelar()->click();
        });
        dialogos.answer([&](QDialog &forma) {
            auto &n = dynamic_cast<EditaTabla &>(forma);
            EXPECT_EQ(n.windowTitle(), QStringLiteral("Escala de Subfactor"));
            testing::reescribeTexto(n.control(QStringLiteral("VN_CODIGO")), QStringLiteral("Q3"));
            testing::reescribeTexto(n.control(QStringLiteral("VN_NOMBRE")),
                                    QString::fromUtf8("Más de veinte"));
            auto *color = n.findChild<QComboBox *>(QStringLiteral("VN_COLOR"));
            ASSERT_NE(color, nullptr);
            // 0x0000FF is 255, the number expected in the table as Q3|255. findData gives -1 when
            // the colour is not in the list, hence the check that follows.
            const int rojo = color->findData(0x0000FF);
            ASSERT_GE(rojo, 0);
            color->setCurrentIndex(rojo);
            // Changing the index from code does not emit activated, which Qt keeps for a choice
            // made by the user, so it is emitted by hand.
            emit color->activated(rojo);
            testing::capturaSiSePide(&n, QStringLiteral("valniveles_color"));
            // OK saves the level and cancelar then leaves the form; the saved row survives that.
            n.ok()->click();
            n.cancelar()->click();
        });
        subfactores.modificar();
        // Checks inside an answer run only if its dialog opens, so a count of 0 is what proves
        // that both forms came up.
        EXPECT_EQ(dialogos.pendingAnswers(), 0);
    }
    EXPECT_EQ(niveles(),
              (QStringList{QStringLiteral("Q1|0"), QStringLiteral("Q2|0"), QStringLiteral("Q3|255")}));

    // The released template refuses a new level with its reason.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    // The subfactors in memory are still those of template 2; they are read again for template 1
    // before locating.
    subfactores.refrescar();
    ASSERT_TRUE(subfactores.locate(QStringLiteral("VS_ORDEN"), OleVariant(1)));
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript liberada;
    // One answer only: the refusal comes as a message box, and no level dialog is expected to
    // open.
    liberada.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditaTabla &>(form);
        d.pagina(QStringLiteral("Escala"))->findChild<QPushButton *>(QStringLiteral("zmlAgregar"))->click();
        d.cancelar()->click();
    });
    subfactores.modificar();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("No se Puede Agregar a una Plantilla que No este en Diseño"));
}

// A template with valuations refuses going back to design as soon as it is chosen: the combo shows
// the stored status again and the box says why; the dialog then saves without a refusal from the
// server. A template without valuations takes it.
TEST_F(CompetenciasDialogosTest, unaPlantillaConValuacionesNoVuelveADiseno)
{
    VelaLookupDataSet &plantillas = catalogos->cdsValPlantilla();
    plantillas.conectar();
    const auto status = [this](int plantilla) {
        return filas(QStringLiteral("SELECT VL_STATUS FROM VALPLANT WHERE VL_CODIGO = %1").arg(plantilla));
    };
    // Imitates a user's choice: sets the index and emits activated, which setting it from code
    // does not do. It returns the combo, possibly null, so it uses EXPECT and an if; ASSERT would
    // need a lambda that returns nothing.
    const auto eligeStatus = [](EditaTabla &d, int indice) {
        auto *combo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("VL_STATUS")));
        EXPECT_NE(combo, nullptr);
        if (combo != nullptr) {
            combo->setCurrentIndex(indice);
            emit combo->activated(indice);
        }
        return combo;
    };
    ASSERT_EQ(status(1), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(plantillas.locate(QStringLiteral("VL_CODIGO"), OleVariant(1)));
    // Having valuations is what sets template 1 apart here; without this the refusal below would
    // have no cause.
    ASSERT_GT(plantillas.field(QStringLiteral("VL_NUM_PTO")).asInteger(), 0);
    DialogScript cajas;
    // Two answers for one expected box: should saving refuse as well, that second box would be
    // answered and then show up in the count after the block.
    cajas.answer({mrOk, mrOk});
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditaTabla &>(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Plantilla de Valuación"));
            // The refusal happens during the choice, so the box and the restored value are checked
            // before OK is pressed. Position 0 in the list is the design status and 1 the released
            // one.
            VelaDBKeyCombo *combo = eligeStatus(d, 0);
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error"));
            EXPECT_EQ(
                cajas.shown()[0].mensaje,
                QString::fromUtf8("No se puede poner en diseño, porque ya existen valuaciones hechas "));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->valor(), 1);
            EXPECT_EQ(combo->currentText(), QStringLiteral("Liberada"));
            d.ok()->click();
            d.cancelar()->click();
        });
        plantillas.modificar();
        EXPECT_EQ(dialogos.pendingAnswers(), 0);
    }
    EXPECT_EQ(cajas.shown().size(), 1U) << "nothing refused when saving";
    EXPECT_EQ(status(1), QStringList{QStringLiteral("1")});

    // The template in design has no valuations: released, it goes back to design.
    for (const int elegido : {1, 0}) {
        ASSERT_TRUE(plantillas.locate(QStringLiteral("VL_CODIGO"), OleVariant(2)));
        ASSERT_EQ(plantillas.field(QStringLiteral("VL_NUM_PTO")).asInteger(), 0);
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditaTabla &>(form);
            VelaDBKeyCombo *combo = eligeStatus(d, elegido);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->valor(), elegido);
            d.ok()->click();
            d.cancelar()->click();
        });
        plantillas.modificar();
        EXPECT_EQ(dialogos.pendingAnswers(), 0);
        // Still the single box from template 1: neither change of template 2 raised another.
        EXPECT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(status(2), QStringList{QString::number(elegido)});
    }
}

// The level search of the valuation answers: the levels of the filter's subfactor, standing on the
// key given; OK takes the selected level's number and description, and the filter goes on close.
TEST_F(CompetenciasDialogosTest, laBusquedaDeNivelesTomaElNivelElegido)
{
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    // Checks just that a search is attached; the search itself is called directly further down.
    EXPECT_TRUE(static_cast<bool>(catalogos->cdsPuntosNivel().onLookupSearch)) << "the levels' own search";
    VelaLookupDataSet &niveles = catalogos->cdsValNiveles();
    ValuacionCatalogos::conectaNiveles(*catalogos, 1, 0);
    ModalScript busqueda;
    // Runs inside buscaValNivel, when the filter and the starting row are already set. It moves
    // from level 2 to level 3 before OK, so that a result of 3 can come from the selection alone
    // and not from the key given.
    busqueda.answer([&](QDialog &form) {
        auto &d = dynamic_cast<BusquedaValNiveles &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar Nivel de Subfactor"));
        EXPECT_EQ(niveles.recordCount(), 3) << "the levels of subfactor 2";
        EXPECT_EQ(niveles.field(QStringLiteral("VN_ORDEN")).asInteger(), 2) << "on the key given";
        niveles.next();
        testing::capturaSiSePide(&d, QStringLiteral("busqueda_val_niveles"));
        d.ok()->click();
    });
    // Goes in as the level to stand on and comes out as the one chosen: 2 in, 3 out.
    QString llave = QStringLiteral("2");
    QString descripcion;
    const bool ok = buscaValNivel(niveles, QStringLiteral("( VS_ORDEN = 2 )"), llave, descripcion);
    EXPECT_EQ(busqueda.pendingAnswers(), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(llave, QStringLiteral("3"));
    EXPECT_EQ(descripcion, QString::fromUtf8("Más de tres años"));
    // The dataset is shared, so a filter left on it would hide levels from whoever uses it next.
    EXPECT_FALSE(niveles.isFiltered());
}

TEST_F(CompetenciasDialogosTest, cadaDialogoAbreSobreSuRenglonYRechazaSinPerderLoEscrito)
{
    // The expected text is that of the last row of each dataset, because the loop moves there
    // before opening the form.
    const struct
    {
        const char *dataSet;
        const char *caption;
        const char *campo;
        const char *texto;
    } casos[] = {
        {"cdsValPlantilla", "Plantilla de Valuación", "VL_NOMBRE", "Plantilla de mandos medios"},
        {"cdsValFactores", "Factor de Valuación", "VF_NOMBRE", "Liderazgo"},
        {"cdsSubfactores", "Subfactor de Valuación", "VS_NOMBRE", "Tamaño del equipo"},
        {"cdsCompetencias", "Competencia", "CC_ELEMENT", "Trabajo en equipo"},
        {"cdsCatPerfiles", "Grupo de Competencias", "CP_ELEMENT", "Supervisión de producción"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.dataSet);
        VelaClientDataSet *ds = catalogos->dataSet(QString::fromLatin1(k.dataSet));
        ASSERT_NE(ds, nullptr);
        ds->conectar();
        // Leaving the first row makes the check meaningful: a form that opened on the first record
        // would show another text wherever there is more than one.
        ds->last();
        ModalScript abre;
        abre.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditaTabla &>(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(k.caption));
            auto *edit = qobject_cast<QLineEdit *>(d.control(QString::fromLatin1(k.campo)));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QString::fromUtf8(k.texto));
            // Drops the first three letters and lowers the rest for the capture's name:
            // cdsCompetencias gives competencias.
            testing::capturaSiSePide(&d, QString::fromLatin1(k.dataSet).mid(3).toLower());
            d.cancelar()->click();
        });
        ds->modificar();
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }

    // A new row refused before it is sent: its message, and what was typed stays in the dialog.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 2);
    // Each case fills one field and leaves a required one empty: the first two type a code and
    // lack the name, the third types the name and lacks the factor.
    const struct
    {
        const char *dataSet;
        const char *campo;
        const char *texto;
        const char *mensaje;
    } rechazos[] = {
        {"cdsCompetencias", "CC_CODIGO", "NEGOC", "Nombre no puede quedar Vacío"},
        {"cdsCatPerfiles", "CP_CODIGO", "ADMINI", "Nombre no puede quedar Vacío"},
        {"cdsSubfactores", "VS_NOMBRE", "Toma de decisiones", "El Factor No Puede Quedar Vacío"},
    };
    for (const auto &k : rechazos) {
        SCOPED_TRACE(k.dataSet);
        VelaClientDataSet *ds = catalogos->dataSet(QString::fromLatin1(k.dataSet));
        ASSERT_NE(ds, nullptr);
        // The datasets were already opened by the loop above, so the count can be taken directly.
        const int antes = ds->recordCount();
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript alta;
        alta.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditaTabla &>(form);
            testing::reescribeTexto(d.control(QString::fromLatin1(k.campo)), QString::fromUtf8(k.texto));
            // The box appears during this click and the form stays open, which lets the lines
            // below look at the typed text and at the row, still in insert.
            d.ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(k.mensaje));
            EXPECT_EQ(qobject_cast<QLineEdit *>(d.control(QString::fromLatin1(k.campo)))->text(),
                      QString::fromUtf8(k.texto));
            EXPECT_EQ(ds->state(), DataSetState::Insert);
            // Cancelling discards the refused row; after agregar returns, no change is pending and
            // the count is back to the one taken before.
            d.cancelar()->click();
        });
        ds->agregar();
        EXPECT_EQ(alta.pendingAnswers(), 0);
        EXPECT_EQ(ds->changeCount(), 0);
        EXPECT_EQ(ds->recordCount(), antes);
    }
    // The tables are read too, since a clean dataset alone would not show whether a row had
    // reached the server. The sum is 0 only when both counts are.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM COMPETEN WHERE CC_CODIGO = 'NEGOC') + (SELECT "
                             "COUNT(*) FROM VALSUBFAC WHERE VS_NOMBRE = 'Toma de decisiones')")),
        QStringList{QStringLiteral("0")});
}

} // namespace cardo
