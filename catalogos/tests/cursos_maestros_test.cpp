/*
 * Drives the course, teacher, prerequisite and calendar editing through real dialogs and screens,
 * then checks the outcome in the client data sets and, where saving matters, by SQL on the server
 * side. A test that opens a dialog first locates or appends a record, because the dialog works on
 * the data set's current row. conDialogo opens the dialog and runs the test's steps while it is
 * up, and a DialogScript inside those steps answers and records the message boxes they raise. The
 * connection, the catalogue object and the temporary folder are inherited from the base fixture,
 * and the expected codes, such as SEG01 with revisions R1 and R2, are its demo data.
 */
#include "catalogos/capacitacion.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/edit_cat_calendario.h"
#include "catalogos/widgets/edit_cat_cursos.h"
#include "catalogos/widgets/edit_cat_maestros.h"
#include "catalogos/widgets/pantallas_capacitacion.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "tablas/dm_tablas.h"
#include "tablas/tests/tablas_test_support.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/check_tabla.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace cardo {

// The course and teacher dialogs against the stand-in, on the demo company's training catalogue.
class CursosMaestrosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // Must come first: the lines below already use catalogos and dm, which belong to the base
        // fixture.
        TablasEndToEndTest::SetUp();
        instalaDialogosDataSet();
        instalaEdicionCatalogos(*catalogos);
        ContextoEdicionOrganizacion contexto;
        // Captures the fixture's pointer and reads dm at call time, so this lookup is valid only
        // while the fixture lives.
        contexto.tabla = [this](const QString &n) { return dm->lookup(n); };
        instalaEdicionOrganizacion(*catalogos, std::move(contexto));
        // Only user 1 gets a name; another number gives an empty one. The history test relies on
        // this when it expects "Administrador" in US_DESCRIP.
        estadoCapacitacion(*catalogos).nombreUsuario = [](int usuario) {
            return usuario == 1 ? QStringLiteral("Administrador") : QString();
        };
    }
    void TearDown() override
    {
        // The document test installs an opener that holds a reference to its own local list. That
        // list is gone by now, so the opener is replaced before anything else is torn down.
        instalaAbridorEscritorio({});
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Reads one value straight from the database, past the client data sets, so it shows only what
    // was really saved. The value comes back as text, which is why a COUNT(*) is compared with "1"
    // and not with a number.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Opens the data set's dialog and runs the steps while it is shown.
    void conDialogo(const char *dataSet, const std::function<void(QDialog &)> &pasos)
    {
        // The script is registered before abreEdicion so that it is already waiting when the
        // dialog appears.
        ModalScript abre;
        abre.answer([&](QDialog &d) {
            pasos(d);
            // The steps may have closed the dialog themselves; if not, it is cancelled here so
            // that the opening call can return. This also covers a failed ASSERT in the steps,
            // which leaves only the lambda and not the test. The first click can end a pending
            // edit and leave the dialog up, hence the second one, and mrYes answers a confirmation
            // if one is asked.
            if (d.isVisible()) {
                DialogScript salir;
                salir.answer(mrYes);
                // The cast is unchecked, so conDialogo may only be used with data sets whose
                // dialog derives from BaseEdicion.
                static_cast<BaseEdicion &>(d).cancelar()->click();
                if (d.isVisible()) {
                    static_cast<BaseEdicion &>(d).cancelar()->click();
                }
            }
        });
        catalogos->abreEdicion(QString::fromLatin1(dataSet));
        // Proves the dialog did appear. Without this check, a dialog that never opened would skip
        // all the steps and the test would pass with nothing verified.
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }

    // Collects the revision codes in the data set's own order, so comparisons against the list
    // also check the order. The walk moves the cursor of rev, so a caller that needs a certain row
    // has to locate it again afterwards.
    static QStringList revisiones(ClientDataSet &rev)
    {
        QStringList lista;
        for (rev.first(); !rev.eof(); rev.next()) {
            lista.append(rev.field(QStringLiteral("CH_REVISIO")).asString());
        }
        return lista;
    }
};

// A new course takes its first revision in the two fields and shows no history; once saved the
// server holds that revision as the first history row and the fields lock behind "Revisiones".
TEST_F(CursosMaestrosTest, unCursoNuevoGuardaSuPrimeraRevision)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    // The row is appended before the dialog opens, so the dialog starts on a course in insertion;
    // insertandoCurso turning false later marks the end of that state.
    cursos.append();
    conDialogo("cdsCursos", [&](QDialog &forma) {
        // Casting to a reference throws if another dialog was opened, so a wrong registration
        // fails here and not on some later control.
        auto &d = dynamic_cast<EditCatCursos &>(forma);
        EXPECT_FALSE(d.revisionesVisibles());
        EXPECT_TRUE(d.control(QStringLiteral("CU_REVISIO"))->isEnabled());
        EXPECT_TRUE(d.control(QStringLiteral("CU_FEC_REV"))->isEnabled());
        EXPECT_EQ(d.pageControl()->tabText(d.pageControl()->currentIndex()), QStringLiteral("Generales"));
        cursos.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("EXT01"));
        cursos.field(QStringLiteral("CU_NOMBRE")).setAsString(QString::fromUtf8("Extintores y evacuación"));
        cursos.field(QStringLiteral("CU_REVISIO")).setAsString(QStringLiteral("A"));
        cursos.field(QStringLiteral("CU_FEC_REV")).setAsDateTime(DateTime::encodeDate(2027, 2, 1));
        // No box is expected. The queued answer keeps an unexpected one from blocking the run, and
        // its text is then printed as the failure message.
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? "" : cajas.shown()[0].mensaje.toStdString());
        // The dialog stays open after saving and must switch by itself from the layout of a new
        // course to that of an existing one.
        EXPECT_TRUE(d.revisionesVisibles());
        EXPECT_FALSE(d.control(QStringLiteral("CU_REVISIO"))->isEnabled());
        EXPECT_FALSE(d.insertandoCurso());
    });
    // Joins three columns so that one comparison covers them: revision A, date 2027-02-01, user 1.
    // The test never sets the user, so the 1 has to be filled in by the save.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CH_REVISIO || '/' || CH_FECHA || '/' || US_CODIGO FROM CUR_REV "
                                  "WHERE CU_CODIGO = 'EXT01'")),
        QStringLiteral("A/2027-02-01/1"));
}

// Moving to another course reloads the history; a course with a pending change keeps the history
// it has. A repeated revision is refused with its message and nothing is written.
TEST_F(CursosMaestrosTest, elHistorialSigueAlCursoSinPisarCambios)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    VelaLookupDataSet &rev = catalogos->cdsHistRev();
    conDialogo("cdsCursos", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatCursos &>(forma);
        EXPECT_TRUE(d.revisionesVisibles());
        d.pageControl()->setCurrentWidget(d.paginaRevisiones());
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatCursos"));
        EXPECT_EQ(revisiones(rev), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        // Read on whichever row the walk in revisiones left current.
        EXPECT_EQ(rev.field(QStringLiteral("US_DESCRIP")).displayText(), QStringLiteral("Administrador"));
        ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("MON01"))));
        // Nothing is pending in rev at this point, so the move to MON01 replaces the two rows of
        // SEG01 with its single one.
        EXPECT_EQ(revisiones(rev), QStringList{QStringLiteral("R1")});

        // A revision typed but not saved stays when the cursor moves.
        d.pageControl()->setCurrentWidget(d.paginaRevisiones());
        d.bbAgregar()->click();
        rev.field(QStringLiteral("CH_REVISIO")).setAsString(QStringLiteral("R2"));
        // post only records the row among the client's pending changes; the server has not seen it
        // yet. The change count checked next is the condition under which the history must not be
        // reloaded.
        rev.post();
        ASSERT_GT(rev.changeCount(), 0);
        ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
        // SEG01's own history is also R1 and R2, so this list would look the same after a wrong
        // reload. The course code checked next tells the two cases apart: MON01 means that the
        // pending rows were kept.
        EXPECT_EQ(revisiones(rev), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        EXPECT_EQ(rev.field(QStringLiteral("CU_CODIGO")).asString(), QStringLiteral("MON01"));
        // Back to the course that owns the pending revision, so that OK saves the two together.
        ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("MON01"))));

        // Another user saved that revision meanwhile: the server refuses it by its message.
        sqlExec(demo(),
                QStringLiteral("INSERT INTO CUR_REV (CU_CODIGO, CH_REVISIO, CH_FECHA, US_CODIGO) VALUES "
                               "('MON01', 'R2', '2027-03-01', 1)"));
        cursos.edit();
        DialogScript cajas;
        // Two answers are queued because the refusal may raise more than one box. The texts are
        // joined below, so the expected message can be in either of them.
        cajas.answer({mrOk, mrOk});
        d.ok()->click();
        QStringList textos;
        for (const ShownDialog &s : cajas.shown()) {
            textos.append(s.mensaje);
        }
        EXPECT_TRUE(textos.join(u'|').contains(QString::fromUtf8("¡ Revisión Ya Existe !")))
            << textos.join(u'|').toStdString() << " cambios " << rev.changeCount() << "/"
            << cursos.changeCount();
    });
    // The date identifies the surviving row: 2027-03-01 is the one inserted by SQL above, so the
    // dialog's own R2 neither replaced it nor changed it.
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT CH_FECHA FROM CUR_REV WHERE CU_CODIGO = 'MON01' AND CH_REVISIO = 'R2'")),
              QStringLiteral("2027-03-01"));
}

// The STPS box enables the area, objective and delivery mode with their labels; a character typed
// in the date column opens the editor laid over the cell with that character; Enter elsewhere moves
// on to the next column.
TEST_F(CursosMaestrosTest, stpsYTeclasDelHistorial)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    conDialogo("cdsCursos", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatCursos &>(forma);
        // "N" runs before "S", so the second case has to turn the controls on from the disabled
        // state the first one left. The value goes into the field and not through the check box,
        // which tests that the dialog follows the data.
        const struct
        {
            const char *stps;
            bool habilitado;
        } casos[] = {{"N", false}, {"S", true}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.stps);
            // A field can only be set while the data set is editing. The second pass finds it
            // still in edit from the first and must not start again.
            if (!cursos.isEditing()) {
                cursos.edit();
            }
            cursos.field(QStringLiteral("CU_STPS")).setAsString(QString::fromLatin1(c.stps));
            for (const char *campo : {"AT_CODIGO", "CU_OBJETIV", "CU_MODALID"}) {
                EXPECT_EQ(d.control(QString::fromLatin1(campo))->isEnabled(), c.habilitado) << campo;
                EXPECT_EQ(d.etiqueta(QString::fromLatin1(campo))->isEnabled(), c.habilitado) << campo;
            }
        }
        // Drops the CU_STPS change so that the keyboard checks start from an unmodified course.
        cursos.cancel();

        // QWidget::hasFocus is true only inside the active window, so the focus checks below would
        // fail without this.
        QApplication::setActiveWindow(&d);
        d.pageControl()->setCurrentWidget(d.paginaRevisiones());
        VelaDbGrid *grid = d.gridRenglones();
        // Columns are found by field name, so the test survives a change in their order; the
        // ASSERT stops it before a missing column is used as an index.
        const int fecha = grid->tableModel()->columnOf(QStringLiteral("CH_FECHA"));
        const int revision = grid->tableModel()->columnOf(QStringLiteral("CH_REVISIO"));
        ASSERT_GE(fecha, 0);
        grid->setFocus();
        grid->setCurrentIndex(grid->tableModel()->index(0, fecha));
        // Landing on a date cell already shows the editor, but the grid keeps the focus until a
        // character is typed.
        EXPECT_TRUE(d.editorFecha()->isVisible());
        // The key is sent to the grid and not to the editor, so the grid has to hand over both the
        // focus and the character. Only the start of the text is compared, since the editor may
        // show more after the 1.
        QTest::keyClick(grid, Qt::Key_1, Qt::NoModifier);
        EXPECT_TRUE(d.editorFecha()->hasFocus());
        EXPECT_TRUE(d.editorFecha()->text().startsWith(u'1')) << d.editorFecha()->text().toStdString();
        QTest::keyClick(d.editorFecha(), Qt::Key_Escape);
        grid->setFocus();
        grid->setCurrentIndex(grid->tableModel()->index(0, revision));
        EXPECT_FALSE(d.editorFecha()->isVisible());
        QTest::keyClick(grid, Qt::Key_Return);
        // Compares with "greater than" and not with the next index, so that a column skipped on
        // the way does not matter.
        EXPECT_GT(grid->currentIndex().column(), revision);
        DialogScript cajas;
        cajas.answer(mrYes);
        d.cancelar()->click();
    });
}

// "Ver Documento" stays off for a blank path; a missing file is told with its path; an existing file
// of a type that is not a document is refused without handing anything to the desktop; a document
// goes to the desktop.
TEST_F(CursosMaestrosTest, verDocumentoSoloAbreDocumentosQueExisten)
{
    QStringList abiertos;
    // Records the path where the desktop would open it and reports success, so no program is
    // launched by the test.
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos.append(url.toLocalFile());
        return true;
    });
    const QString documento = carpeta.filePath(QStringLiteral("temario.txt"));
    const QString programa = carpeta.filePath(QStringLiteral("instala.sh"));
    // Both files get the same text, so only their names can make the dialog treat them
    // differently. Each QFile is closed, and so flushed, at the end of its pass.
    for (const QString &archivo : {documento, programa}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido\n");
    }
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("SEG01"))));
    conDialogo("cdsCursos", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatCursos &>(forma);
        // An empty error means that no box may appear. The missing file still has the button
        // enabled: a non-blank path is enough for that, and existence is looked at only when the
        // document is opened. Three spaces count as blank.
        const struct
        {
            QString ruta;
            bool habilitado;
            QString error;
            int abiertos;
        } casos[] = {
            {QStringLiteral("   "), false, QString(), 0},
            {carpeta.filePath(QStringLiteral("no_existe.pdf")), true,
             QStringLiteral("No existe el archivo en la ruta: ") +
                 carpeta.filePath(QStringLiteral("no_existe.pdf")),
             0},
            {programa, true, QStringLiteral("no es de un tipo de documento permitido"), 0},
            {documento, true, QString(), 1},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.ruta.toStdString());
            d.eligeArchivo = [&c](const QString &) { return c.ruta; };
            abiertos.clear();
            // A real path goes through the file chooser as a user would do it; the blank one is
            // written straight into the field, which needs the course in edit first.
            if (!c.ruta.trimmed().isEmpty()) {
                d.seleccionarArchivo()->click();
            } else {
                cursos.edit();
                cursos.field(QStringLiteral("CU_DOCUM")).setAsString(c.ruta);
            }
            EXPECT_EQ(d.verDocumento()->isEnabled(), c.habilitado);
            DialogScript cajas;
            cajas.answer(mrOk);
            // The handler is called directly because a disabled button ignores clicks. This way
            // the blank case also checks that the handler itself does nothing.
            d.verDocumentoClick();
            if (c.error.isEmpty()) {
                EXPECT_TRUE(cajas.shown().empty());
            } else {
                // An ASSERT and not an EXPECT, because the next lines read the first box and there
                // must be one.
                ASSERT_EQ(cajas.shown().size(), 1u);
                EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("¡ Error al abrir archivo !"));
                EXPECT_TRUE(cajas.shown()[0].mensaje.contains(c.error))
                    << cajas.shown()[0].mensaje.toStdString();
            }
            EXPECT_EQ(abiertos.size(), c.abiertos);
        }
        DialogScript salir;
        salir.answer(mrYes);
        d.cancelar()->click();
    });
}

// The prerequisites screen starts on the course under the catalogue's cursor, reads the chosen
// course's prerequisites, and refuses an add with no course chosen.
TEST_F(CursosMaestrosTest, prerrequisitosPorCursoElegido)
{
    VelaLookupDataSet &cursos = catalogos->cdsCursos();
    cursos.conectar();
    ASSERT_TRUE(cursos.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("MON01"))));
    std::unique_ptr<PantallaTabla> p(
        creaPantallaCatalogo(*catalogos, QStringLiteral("PrerequisitosCurso"), nullptr));
    auto *pantalla = dynamic_cast<PantallaPrerequisitos *>(p.get());
    ASSERT_NE(pantalla, nullptr);
    QStringList abiertos;
    // Replaces the hook that opens dialogs, so an insert that got through would be listed and not
    // leave a dialog waiting. The list being empty at the end proves that the refusal came first.
    catalogos->abreEdicion = [&abiertos](const QString &ds) { abiertos.append(ds); };
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->resize(800, 400);
    pantalla->show();
    EXPECT_EQ(pantalla->curso()->llave(), QStringLiteral("MON01"));
    VelaClientDataSet &pre = catalogos->cdsPrerequisitosCurso();
    ASSERT_EQ(pre.recordCount(), 1);
    EXPECT_EQ(pre.field(QStringLiteral("CP_CURSO")).asString(), QStringLiteral("SEG01"));
    tablasCaptura(pantalla, QStringLiteral("pantalla_PrerequisitosCurso"));

    // The signal is emitted by hand once the key is set, so its listeners already find CAL01. Both
    // courses have exactly one prerequisite, so the change from SEG01 to PRI01 is what shows the
    // new read.
    pantalla->curso()->setLlave(QStringLiteral("CAL01"));
    emit pantalla->curso()->validLookup();
    ASSERT_EQ(pre.recordCount(), 1);
    EXPECT_EQ(pre.field(QStringLiteral("CP_CURSO")).asString(), QStringLiteral("PRI01"));

    // An empty key stands for no course chosen, the case in which the insert must stop with a
    // message.
    pantalla->curso()->setLlave(QString());
    DialogScript cajas;
    cajas.answer(mrOk);
    pantalla->doInsert();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Es necesario seleccionar un curso"));
    EXPECT_TRUE(abiertos.isEmpty());
    pantalla->doDisconnect();
}

// The calendar shows each date's course name and revision from the course catalogue though it
// stores only the code and the date; a date added in its dialog reaches the server at once, a date
// of an unknown course is refused with a box and nothing stored, and a deleted date leaves the
// server.
TEST_F(CursosMaestrosTest, calendarioDeCursos)
{
    EXPECT_TRUE(clasesPantallasCatalogos().contains(QStringLiteral("CatCalendario")));
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatCalendario"), nullptr));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->resize(700, 360);
    pantalla->show();
    VelaClientDataSet &cal = catalogos->cdsCalendario();
    // Builds one "code|name|revision" text per row. It moves the cursor of cal, which is why the
    // test locates PRI01 again before reading or deleting it.
    const auto renglones = [&cal] {
        QStringList lista;
        for (cal.first(); !cal.eof(); cal.next()) {
            lista.append(QStringList{cal.field(QStringLiteral("CU_CODIGO")).asString(),
                                     cal.field(QStringLiteral("CU_NOMBRE")).asString(),
                                     cal.field(QStringLiteral("CU_REVISIO")).asString()}
                             .join(u'|'));
        }
        return lista;
    };
    // Inside this test the name hides the fixture's demo() method; enServidor still reaches the
    // method because it is a member.
    const QStringList demo = renglones();
    ASSERT_EQ(demo.size(), 5);
    EXPECT_EQ(demo.front(), QString::fromUtf8("CAL01|Control estadístico de procesos|R1"));
    EXPECT_EQ(demo.back(), QString::fromUtf8("SEG01|Seguridad e higiene industrial|R2"));
    tablasCaptura(pantalla.get(), QStringLiteral("pantalla_CatCalendario"));

    const QString nueva = QStringLiteral("SELECT COUNT(*) FROM CALCURSO WHERE CU_CODIGO = '%1'");
    // Appended before opening, so the dialog edits this new row; its blank code is checked as the
    // first proof of that.
    cal.append();
    conDialogo("cdsCalendario", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatCalendario &>(forma);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calendario de Cursos"));
        EXPECT_EQ(d.indexDerechos(), 158);
        EXPECT_TRUE(cal.field(QStringLiteral("CU_CODIGO")).asString().isEmpty());
        cal.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("PRI01"));
        cal.field(QStringLiteral("CC_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 8, 2));
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatCalendario"));
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? "" : cajas.shown()[0].mensaje.toStdString());
    });
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM CALCURSO WHERE CU_CODIGO = 'PRI01' AND CC_FECHA = "
                                  "'2027-08-02'")),
        QStringLiteral("1"));
    // With the row found on the server, zero pending changes shows that the dialog's OK sent it
    // and did not leave it for a later save.
    EXPECT_EQ(cal.changeCount(), 0);
    EXPECT_EQ(renglones().size(), 6);
    ASSERT_TRUE(cal.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("PRI01"))));
    // The test set only the code and the date, so this name has to come from the course catalogue.
    EXPECT_EQ(cal.field(QStringLiteral("CU_NOMBRE")).asString(), QStringLiteral("Primeros auxilios"));

    {
        // Posts on the data set without the dialog, so the refusal is shown to come from the data
        // layer. The block ends this script before the delete below installs its own.
        DialogScript cajas;
        cajas.answer(mrOk);
        cal.append();
        cal.field(QStringLiteral("CU_CODIGO")).setAsString(QStringLiteral("NOHAY"));
        cal.field(QStringLiteral("CC_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 8, 3));
        cal.post();
        EXPECT_FALSE(cajas.shown().empty());
        // Drops the refused row, so that it does not remain pending when the delete is sent.
        cal.cancelUpdates();
    }
    EXPECT_EQ(enServidor(nueva.arg(QStringLiteral("NOHAY"))), QStringLiteral("0"));

    // PRI01 may have more than one date and locate stops at the first match, so the test counts
    // before and after and expects one fewer, without assuming which date went.
    ASSERT_TRUE(cal.locate(QStringLiteral("CU_CODIGO"), OleVariant(QStringLiteral("PRI01"))));
    const QString antes = enServidor(nueva.arg(QStringLiteral("PRI01")));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        pantalla->doDelete();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    EXPECT_EQ(enServidor(nueva.arg(QStringLiteral("PRI01"))).toInt(), antes.toInt() - 1);
    pantalla->doDisconnect();
}

namespace {

// Writes a test picture, yellow on the left half and blue on the right, and returns its path so
// the call can be used as a value. The temporary painter ends with its statement, so the painting
// is complete before the image is saved.
QString archivoImagen(const QString &ruta, const QSize &tamano, const char *formato)
{
    QImage foto(tamano, QImage::Format_RGB32);
    foto.fill(QColor(20, 120, 200));
    QPainter(&foto).fillRect(0, 0, tamano.width() / 2, tamano.height(), Qt::yellow);
    foto.save(ruta, formato);
    return ruta;
}

} // namespace

// A picture read from disk is stored as JPEG and enables saving and clearing; the focus frame is
// drawn once and never stored; clearing stores "D", which browses back as no picture without a box;
// a file that is not a picture, or one whose header claims a huge size, is refused and nothing is
// stored.
TEST_F(CursosMaestrosTest, imagenDelMaestro)
{
    // 0x44 is the letter "D", the mark of a cleared picture. It is written before the data set
    // connects, so LIC02 is loaded already in that state.
    sqlExec(demo(), QStringLiteral("UPDATE MAESTRO SET MA_IMAGEN = X'44' WHERE MA_CODIGO = 'LIC02'"));
    const QString png = archivoImagen(carpeta.filePath(QStringLiteral("maestro.png")), QSize(80, 60), "PNG");
    const QString corrupto = carpeta.filePath(QStringLiteral("roto.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the dialog reads it.
        QFile f(corrupto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
    }
    // A bitmap header that claims 5000 x 5000 pixels (within what the bitmap reader takes, above the
    // dialog's limit), with no pixel data behind it.
    const QString enorme = carpeta.filePath(QStringLiteral("enorme.bmp"));
    {
        QByteArray bmp(54, '\0');
        QDataStream s(&bmp, QIODevice::WriteOnly);
        // The bitmap format is little-endian while QDataStream writes big-endian by default; 5000
        // has to come out as 88 13 00 00. The fields below add up to 54 bytes, 14 of file header
        // and 40 of image header. At 24 bits, the claimed picture would need 75,000,000 bytes of
        // pixels.
        s.setByteOrder(QDataStream::LittleEndian);
        s << quint8('B') << quint8('M') << quint32(54) << quint32(0) << quint32(54) << quint32(40)
          << qint32(5000) << qint32(5000) << quint16(1) << quint16(24) << quint32(0) << quint32(0)
          << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
    }
    VelaLookupDataSet &maestros = catalogos->cdsMaestros();
    maestros.conectar();
    ASSERT_TRUE(maestros.locate(QStringLiteral("MA_CODIGO"), OleVariant(QStringLiteral("ING01"))));
    conDialogo("cdsMaestros", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatMaestros &>(forma);
        EXPECT_FALSE(d.grabarADisco()->isEnabled());
        EXPECT_FALSE(d.borrarImagen()->isEnabled());

        // Each is refused for its own reason: the huge one by its header's size, before any pixel
        // is read, not because the pixels behind the header are missing.
        const struct
        {
            QString archivo;
            QString mensaje;
        } malos[] = {
            {corrupto, QStringLiteral("El archivo roto.jpg no contiene una imagen que se pueda leer: ")},
            {enorme, QString::fromUtf8("La imagen de enorme.bmp es demasiado grande (5000 x 5000 pixeles); "
                                       "el máximo es de ")},
        };
        // After each refusal the field must still be empty and the data set in Browse, so a bad
        // file may not even start an edit. Only the start of the message is compared, because its
        // end varies with the reader's reason or the limit.
        for (const auto &m : malos) {
            const QString &malo = m.archivo;
            SCOPED_TRACE(malo.toStdString());
            d.eligeArchivoLectura = [&malo] { return malo; };
            DialogScript cajas;
            cajas.answer(mrOk);
            d.leerDeDisco()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_TRUE(cajas.shown()[0].mensaje.startsWith(m.mensaje)) << cajas.shown()[0].mensaje.toStdString();
            EXPECT_TRUE(maestros.field(QStringLiteral("MA_IMAGEN")).asBytes().isEmpty());
            EXPECT_EQ(maestros.state(), DataSetState::Browse);
        }

        d.eligeArchivoLectura = [&png] { return png; };
        d.leerDeDisco()->click();
        const QByteArray guardada = maestros.field(QStringLiteral("MA_IMAGEN")).asBytes();
        // FF D8 opens every JPEG, so the PNG was converted on the way in. The size checked below
        // shows that it was not scaled.
        ASSERT_TRUE(guardada.startsWith("\xFF\xD8"));
        d.paginas()->setCurrentIndex(1);
        tablasCaptura(&d, QStringLiteral("dialogo_EditCatMaestros"));
        EXPECT_EQ(cargaFotoDeCampo(guardada).size(), QSize(80, 60));
        EXPECT_TRUE(d.grabarADisco()->isEnabled());
        EXPECT_TRUE(d.borrarImagen()->isEnabled());

        d.paginas()->setCurrentIndex(1);
        d.imagen()->setFocus();
        // The frame adds 4 pixels on each side: 80 + 8 by 60 + 8 gives 88 x 68. A second frame
        // drawn over the first would give 96 x 76. The picture kept in foto must stay at 80 x 60.
        d.ponBorde();
        EXPECT_TRUE(d.borde());
        EXPECT_EQ(d.imagen()->pixmap().size(), QSize(88, 68));
        EXPECT_EQ(d.foto().size(), QSize(80, 60));
        d.ok()->click();
        // The bytes are read as hex because enServidor returns text, then decoded again. A stored
        // size of 80 x 60 proves that the frame on screen was not saved.
        EXPECT_EQ(
            cargaFotoDeCampo(
                QByteArray::fromHex(
                    enServidor(QStringLiteral("SELECT hex(MA_IMAGEN) FROM MAESTRO WHERE MA_CODIGO = 'ING01'"))
                        .toLatin1()))
                .size(),
            QSize(80, 60));

        // The name is given without an extension; the dialog has to add ".jpg", as the next check
        // shows.
        const QString copia = carpeta.filePath(QStringLiteral("copia"));
        d.eligeArchivoEscritura = [&copia] { return copia; };
        d.grabarADisco()->click();
        EXPECT_EQ(QImage(copia + QStringLiteral(".jpg")).size(), QSize(80, 60));

        d.borrarImagen()->click();
        // Clearing stores the one byte "D" and not an empty value, yet the buttons and the image
        // must behave as if there were no picture.
        EXPECT_EQ(maestros.field(QStringLiteral("MA_IMAGEN")).asBytes(), QByteArray("D"));
        EXPECT_FALSE(d.grabarADisco()->isEnabled());
        EXPECT_FALSE(d.borrarImagen()->isEnabled());
        EXPECT_TRUE(d.imagen()->pixmap().isNull());
        d.ok()->click();

        // Browsing a teacher whose picture was cleared shows none, with no box.
        DialogScript cajas;
        // "D" cannot be decoded as an image, so the dialog has to recognise it before trying to
        // load it, or an error box would appear here.
        ASSERT_TRUE(maestros.locate(QStringLiteral("MA_CODIGO"), OleVariant(QStringLiteral("LIC02"))));
        EXPECT_TRUE(cajas.shown().empty());
        EXPECT_TRUE(d.imagen()->pixmap().isNull());
        EXPECT_FALSE(d.borrarImagen()->isEnabled());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT hex(MA_IMAGEN) FROM MAESTRO WHERE MA_CODIGO = 'ING01'")),
              QStringLiteral("44"));
}

// Copy leaves the record alone; cut puts the picture on the clipboard and stores "D"; paste stores
// the clipboard's picture; paste with no picture on the clipboard does nothing.
TEST_F(CursosMaestrosTest, cortarCopiarPegarLaImagen)
{
    const QString png = archivoImagen(carpeta.filePath(QStringLiteral("maestro.png")), QSize(40, 30), "PNG");
    VelaLookupDataSet &maestros = catalogos->cdsMaestros();
    maestros.conectar();
    ASSERT_TRUE(maestros.locate(QStringLiteral("MA_CODIGO"), OleVariant(QStringLiteral("ING01"))));
    conDialogo("cdsMaestros", [&](QDialog &forma) {
        auto &d = dynamic_cast<EditCatMaestros &>(forma);
        d.eligeArchivoLectura = [&png] { return png; };
        d.leerDeDisco()->click();
        // Saved first so that the data set is back in Browse; only then does the state check after
        // copying show that copying starts no edit.
        d.ok()->click();
        QClipboard *portapapeles = QApplication::clipboard();
        // Emptied so that the picture found next can only have come from copiaImagen.
        portapapeles->clear();
        d.copiaImagen();
        EXPECT_EQ(portapapeles->image().size(), QSize(40, 30));
        EXPECT_EQ(maestros.state(), DataSetState::Browse);
        d.cortaImagen();
        EXPECT_EQ(maestros.field(QStringLiteral("MA_IMAGEN")).asBytes(), QByteArray("D"));
        d.pegaImagen();
        // Compares sizes and not bytes, since a picture encoded again as JPEG need not match the
        // stored one byte for byte.
        EXPECT_EQ(cargaFotoDeCampo(maestros.field(QStringLiteral("MA_IMAGEN")).asBytes()).size(),
                  QSize(40, 30));
        // Setting text replaces the picture on the clipboard. The field is cleared before pasting,
        // so a paste that stored anything would show as a value other than "D".
        portapapeles->setText(QStringLiteral("texto"));
        d.borraImagen();
        d.pegaImagen();
        EXPECT_EQ(maestros.field(QStringLiteral("MA_IMAGEN")).asBytes(), QByteArray("D"));
    });
}

} // namespace cardo
