#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "tablas/widgets/pantallas_tablas.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPushButton>

namespace cardo {

// Shared helpers for the screen tests. It holds no screen itself, so a test can open several in
// turn or replace the module between two of them.
class PantallasTablasTest : public TablasEndToEndTest
{
protected:
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Gives the open form as an EditaTabla. If another kind of form came up, its object name
    // appears in the failure.
    static EditaTabla &dialogo(QDialog &form)
    {
        auto *d = qobject_cast<EditaTabla *>(&form);
        EXPECT_NE(d, nullptr) << form.objectName().toStdString();
        return *d;
    }

    // Reads the headers from the model and not from the view, so the titles come in the order of
    // the model's columns.
    static QStringList titulos(const PantallaTabla &p)
    {
        QStringList t;
        const auto *m = p.grid()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            t.append(m->headerData(c, Qt::Horizontal).toString());
        }
        return t;
    }
};

// One code table screen: its data set, caption, rows in the demo company, the server's table, a
// code to add with its description and the description it is changed to, and a code that exists
// with its description.
struct CodigoPantallaCaso
{
    const char *dataSet;
    const char *caption;
    // Rows before the test adds anything; the add and delete tests count from here.
    int filas;
    const char *tabla;
    // Must not exist in the table yet. It is typed as written here and looked up in upper case, so
    // "xch" is expected as "XCH".
    const char *nuevo;
    const char *elemento;
    const char *cambio;
    const char *existente;
    const char *elementoExistente;
};

// Keeps the parameter's screen open during each test, with a model tester attached to its grid, so
// that inserts, edits and deletes are also checked for consistent model signals.
class CodigoPantallaTest : public PantallasTablasTest,
                           public ::testing::WithParamInterface<CodigoPantallaCaso>
{
protected:
    void SetUp() override
    {
        PantallasTablasTest::SetUp();
        pantalla = std::make_unique<PantallaTabla>(
            *configPantallaTabla(*dm, QString::fromLatin1(GetParam().dataSet)));
        // A fatal failure here skips the test body, but TearDown still runs, which is why TearDown
        // checks what was really created.
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
        tester = std::make_unique<QAbstractItemModelTester>(pantalla->grid()->model());
    }
    void TearDown() override
    {
        if (pantalla != nullptr) {
            pantalla->doDisconnect();
        }
        // The tester watches a model that belongs to the screen's grid, so it goes first. The
        // screen goes before the base TearDown because it works on a data set of the module.
        tester.reset();
        pantalla.reset();
        PantallasTablasTest::TearDown();
    }

    // Reads the description from the server. The code is put in upper case to match what is
    // stored: "z" is looked for as "Z".
    QString elemento(const char *codigo)
    {
        return enServidor(
            QStringLiteral("SELECT TB_ELEMENT FROM %1 WHERE TB_CODIGO = '%2'")
                .arg(QString::fromLatin1(GetParam().tabla), QString::fromLatin1(codigo).toUpper()));
    }
    // Drops the "cds" prefix, so "cdsTallas" gives "Tallas"; used in the names of the captures.
    QString nombre() const { return QString::fromLatin1(GetParam().dataSet).mid(3); }

    // Adds the new code through the screen's dialog.
    void agregaNuevo()
    {
        const CodigoPantallaCaso &c = GetParam();
        ModalScript forms;
        // Capturing by reference is sound because the handler runs inside doInsert below, while c
        // is still alive.
        forms.answer([&c, this](QDialog &form) {
            EditaTabla &d = dialogo(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.height(), 247);
            tablasEscribe(d.control(QStringLiteral("TB_CODIGO")), QString::fromLatin1(c.nuevo));
            tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QString::fromUtf8(c.elemento));
            tablasCaptura(&d, QStringLiteral("edita_") + nombre());
            d.ok()->click();
            // OK saves but leaves the dialog open and browsing. Cancel is what closes it, and
            // doInsert does not return until then.
            EXPECT_FALSE(d.editando());
            d.cancelar()->click();
        });
        pantalla->doInsert();
        // Without this check a dialog that never opened would go unnoticed, since the expectations
        // in the handler would simply not run.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    std::unique_ptr<PantallaTabla> pantalla;
    // Declared after the screen, so it is also destroyed before it.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The screen opens on its table with its caption, rows and the five columns of a code table, and
// the table is kept in the cache file.
TEST_P(CodigoPantallaTest, browsesItsTable)
{
    const CodigoPantallaCaso &c = GetParam();
    EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
    EXPECT_EQ(titulos(*pantalla), QString::fromUtf8("Código|Descripción|Inglés|Número|Texto").split(u'|'));
    EXPECT_TRUE(QFile::exists(cache(QString::fromLatin1(c.dataSet))));
    tablasCaptura(pantalla.get(), QStringLiteral("pantalla_") + nombre());
}

// A row added through the dialog reaches the server and the grid.
TEST_P(CodigoPantallaTest, addsARowThroughItsDialog)
{
    const CodigoPantallaCaso &c = GetParam();
    agregaNuevo();
    EXPECT_EQ(elemento(c.nuevo), QString::fromUtf8(c.elemento));
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas + 1);
}

// A row modified through the dialog reaches the server.
TEST_P(CodigoPantallaTest, modifiesARowThroughItsDialog)
{
    const CodigoPantallaCaso &c = GetParam();
    agregaNuevo();
    // The dialog edits the current row of the data set, so the new row has to be made current
    // first.
    ASSERT_TRUE(
        pantalla->tabla()->locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.nuevo).toUpper()));
    ModalScript forms;
    forms.answer([&c](QDialog &form) {
        EditaTabla &d = dialogo(form);
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QString::fromUtf8(c.cambio));
        d.ok()->click();
        d.cancelar()->click();
    });
    pantalla->doEdit();
    EXPECT_EQ(elemento(c.nuevo), QString::fromUtf8(c.cambio));
}

// A code that exists: the reconcile text, the dialog stays editing the row with what was typed,
// and the server's row is left as it was.
TEST_P(CodigoPantallaTest, refusesACodeThatExists)
{
    const CodigoPantallaCaso &c = GetParam();
    VelaClientDataSet &ds = *pantalla->tabla();
    // The box comes up while the dialog's handler is running, so its script has to be in place
    // before the dialog opens, and the handler needs it to look at the text right after OK.
    DialogScript boxes;
    boxes.answer(mrOk);
    ModalScript forms;
    forms.answer([&boxes, &ds, &c, this](QDialog &form) {
        EditaTabla &d = dialogo(form);
        tablasEscribe(d.control(QStringLiteral("TB_CODIGO")), QString::fromLatin1(c.existente));
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QStringLiteral("Duplicado"));
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Agregar"));
        // The refusal leaves the typed row in the dialog to be corrected. Cancel then discards it,
        // and the change count of zero after doInsert shows that nothing stays pending.
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(ds.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Duplicado"));
        tablasCaptura(&d, QStringLiteral("edita_") + nombre() + QStringLiteral("_rechazo"));
        d.cancelar()->click();
    });
    pantalla->doInsert();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(elemento(c.existente), QString::fromUtf8(c.elementoExistente));
}

// Delete asks first, then the row leaves the server and the grid.
TEST_P(CodigoPantallaTest, deletesARow)
{
    const CodigoPantallaCaso &c = GetParam();
    agregaNuevo();
    // doDelete works on the current row, so without this it could remove one of the demo rows.
    ASSERT_TRUE(
        pantalla->tabla()->locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.nuevo).toUpper()));
    {
        DialogScript boxes;
        // Accepts the question; the row is deleted only after this answer.
        boxes.answer(mrOk);
        pantalla->doDelete();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    // Counts on the server and then in the grid, since either could drop the row without the
    // other.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.tabla))).toInt(),
              c.filas);
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
}

// The row counts and the existing codes must match the demo company's data: EDOCIVIL has 5 rows
// with S as "Soltero(a)", TALLA has 4 with M as "Mediana". Changing that data means changing this
// table.
const CodigoPantallaCaso kCodigoPantallas[] = {
    {.dataSet = "cdsEstadoCivil",
     .caption = "Estado Civil",
     .filas = 5,
     .tabla = "EDOCIVIL",
     .nuevo = "z",
     .elemento = "Separado(a)",
     .cambio = "Separado",
     .existente = "S",
     .elementoExistente = "Soltero(a)"},
    {.dataSet = "cdsTallas",
     .caption = "Tallas",
     .filas = 4,
     .tabla = "TALLA",
     .nuevo = "xch",
     .elemento = "Extra chica",
     .cambio = "Infantil",
     .existente = "M",
     .elementoExistente = "Mediana"},
};

// The data set name without "cds" becomes the test's suffix, for example Tallas. GoogleTest needs
// these suffixes to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pantallas, CodigoPantallaTest, ::testing::ValuesIn(kCodigoPantallas),
                         [](const ::testing::TestParamInfo<CodigoPantallaCaso> &info) {
                             return std::string(info.param.dataSet).substr(3);
                         });

// The next run reads the cache file; the screen's refresh asks the server.
TEST_F(PantallasTablasTest, codeTableReadsItsCacheUntilRefreshed)
{
    {
        // Opening the screen once leaves the cache file behind for the second half of the test.
        PantallaTabla pantalla(*configPantallaTabla(*dm, QStringLiteral("cdsEstadoCivil")));
        ASSERT_TRUE(pantalla.doConnect());
        pantalla.doDisconnect();
    }
    // Written directly on the server, so the client has no way of knowing that its cached copy is
    // old.
    sqlExec(demo(), QStringLiteral("UPDATE EDOCIVIL SET TB_ELEMENT = 'Casado' WHERE TB_CODIGO = 'C'"));
    // Stands for the next run of the program. The module is replaced, so the configuration and the
    // data set have to be asked for again from the new dm.
    nuevoModulo();
    PantallaTabla otra(*configPantallaTabla(*dm, QStringLiteral("cdsEstadoCivil")));
    ASSERT_TRUE(otra.doConnect());
    VelaClientDataSet &cacheado = *otra.tabla();
    ASSERT_TRUE(cacheado.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("C")));
    // Still the old "Casado(a)": connecting took the row from the cache file and not from the
    // server.
    EXPECT_EQ(cacheado.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Casado(a)"));
    otra.doRefresh();
    // The refresh reloads the rows, so the position is looked up again before the field is read.
    ASSERT_TRUE(cacheado.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("C")));
    EXPECT_EQ(cacheado.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Casado"));
    otra.doDisconnect();
}

// The dated table of minimum wages on its screen: a new row starts on today's date, and every
// saved change offers the SUA review once.
class SalariosMinimosTest : public PantallasTablasTest
{
protected:
    void SetUp() override
    {
        PantallasTablasTest::SetUp();
        pantalla = std::make_unique<PantallaTabla>(*configPantallaTabla(*dm, QStringLiteral("cdsSalMin")));
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
    }
    void TearDown() override
    {
        if (pantalla != nullptr) {
            pantalla->doDisconnect();
        }
        pantalla.reset();
        PantallasTablasTest::TearDown();
    }

    // Adds a wage row dated today through the dialog. The values go into the data set instead of
    // the controls; no edit() call is needed because doInsert has already started the new row.
    // Zone B is a fixed 330, as the tests compare only zone A.
    void agrega(double zonaA)
    {
        VelaClientDataSet &ds = *pantalla->tabla();
        ModalScript forms;
        forms.answer([&ds, zonaA](QDialog &form) {
            EditaTabla &d = dialogo(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Salarios Mínimos"));
            // The fixture's today is 15 June 2027. The date is filled in before the handler
            // touches anything, and zonaA() relies on the same date to find the row.
            EXPECT_EQ(ds.field(QStringLiteral("SM_FEC_INI")).asDateTime(), DateTime::encodeDate(2027, 6, 15));
            ds.field(QStringLiteral("SM_ZONA_A")).setAsFloat(zonaA);
            ds.field(QStringLiteral("SM_ZONA_B")).setAsFloat(330);
            tablasCaptura(&d, QStringLiteral("edita_salario_minimo"));
            d.ok()->click();
            d.cancelar()->click();
        });
        pantalla->doInsert();
    }
    // Reads zone A of the row that agrega adds, by its fixed date.
    double zonaA()
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT SM_ZONA_A FROM SAL_MIN WHERE SM_FEC_INI = '2027-06-15'"))
            .toDouble();
    }

    std::unique_ptr<PantallaTabla> pantalla;
};

TEST_F(SalariosMinimosTest, browsesItsTable)
{
    EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8("Salarios Mínimos"));
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), 3);
    EXPECT_EQ(titulos(*pantalla), QStringList({QStringLiteral("Fecha"), QStringLiteral("Zona 'A'"),
                                               QStringLiteral("Zona 'B'"), QStringLiteral("Zona 'C'")}));
    EXPECT_TRUE(QFile::exists(cache(QStringLiteral("cdsSalMin"))));
    tablasCaptura(pantalla.get(), QStringLiteral("pantalla_salarios_minimos"));
}

TEST_F(SalariosMinimosTest, addStartsTodayAndOffersTheSuaReview)
{
    agrega(460.5);
    // One save gives one review, though the dialog was closed with Cancel afterwards.
    EXPECT_EQ(revisionesSua, 1);
    // 460.5 has an exact binary form, so comparing the doubles for equality is reliable here.
    EXPECT_EQ(zonaA(), 460.5);
}

// A second row on the same date is refused, and a refused change offers no review.
TEST_F(SalariosMinimosTest, refusesASecondRowOnTheSameDate)
{
    agrega(460.5);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // The date is again today's, so this row collides with the one just saved. The error box
        // is answered first, and the handler's Cancel then drops the row.
        agrega(470);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
    }
    // Still the 1 from the first save, and zone A is still 460.5 and not 470.
    EXPECT_EQ(revisionesSua, 1);
    EXPECT_EQ(zonaA(), 460.5);
}

TEST_F(SalariosMinimosTest, modifyOffersTheSuaReview)
{
    agrega(460.5);
    VelaClientDataSet &ds = *pantalla->tabla();
    ASSERT_TRUE(ds.locate(QStringLiteral("SM_FEC_INI"), DateTime::encodeDate(2027, 6, 15)));
    ModalScript forms;
    forms.answer([&ds](QDialog &form) {
        EditaTabla &d = dialogo(form);
        // This dialog opens on an existing row in browse state, so the edit has to be started by
        // hand, unlike in agrega.
        ds.edit();
        ds.field(QStringLiteral("SM_ZONA_A")).setAsFloat(461);
        d.ok()->click();
        d.cancelar()->click();
    });
    pantalla->doEdit();
    // One review for the row added by agrega and one for this change.
    EXPECT_EQ(revisionesSua, 2);
    EXPECT_EQ(zonaA(), 461.0);
}

TEST_F(SalariosMinimosTest, deleteOffersTheSuaReview)
{
    agrega(460.5);
    ASSERT_TRUE(pantalla->tabla()->locate(QStringLiteral("SM_FEC_INI"), DateTime::encodeDate(2027, 6, 15)));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        pantalla->doDelete();
    }
    // One review for the add and one for the delete. The count below is back to the 3 rows of the
    // demo company.
    EXPECT_EQ(revisionesSua, 2);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM SAL_MIN")).toInt(), 3);
}

// Every screen of the family opens on its table with its caption and columns.
TEST_F(PantallasTablasTest, everyScreenWithAServerTableOpens)
{
    // A table listed here needs at least one row in the demo company, because an empty grid counts
    // as a failure below.
    const struct
    {
        const char *dataSet;
        const char *caption;
    } casos[] = {{"cdsHabitacion", "En Dónde Vive"},
                 {"cdsViveCon", "Con Quién Vive"},
                 {"cdsTransporte", "Transporte"},
                 {"cdsEstado", "Estados del País"},
                 {"cdsEstudios", "Grado de Estudios"},
                 {"cdsNivel1", "Nivel1"},
                 {"cdsMotivoBaja", "Motivo de Baja"},
                 {"cdsTAhorro", "Tipo de Ahorro"},
                 {"cdsMonedas", "Monedas"},
                 {"cdsLeyIMSS", "Cuotas de IMSS"},
                 {"cdsNumericas", "ISPT y Numéricas"},
                 {"cdsGradosRiesgo", "Grados de Riesgo"},
                 {"cdsTipoCambio", "Tipos de Cambio"},
                 {"cdsBancos", "Bancos"},
                 {"cdsUma", "Unidad de Medida y Actualización"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataSet);
        // A new screen for each case, disconnected at the end of the turn, so that no case works
        // on the screen of the one before.
        PantallaTabla pantalla(*configPantallaTabla(*dm, QString::fromLatin1(c.dataSet)));
        ASSERT_TRUE(pantalla.doConnect());
        pantalla.show();
        EXPECT_EQ(pantalla.windowTitle(), QString::fromUtf8(c.caption));
        // F1 on the screen shows the topic of its help context.
        EXPECT_EQ(pantalla.property("helpCtx").toInt(),
                  configPantallaTabla(*dm, QString::fromLatin1(c.dataSet))->ayuda);
        EXPECT_GT(pantalla.grid()->model()->rowCount(), 0);
        EXPECT_GT(pantalla.grid()->model()->columnCount(), 0);
        tablasCaptura(&pantalla, QStringLiteral("pantalla_") + QString::fromLatin1(c.dataSet).mid(3));
        pantalla.doDisconnect();
    }
}

} // namespace cardo

namespace cardo {

// Every table that a screen of the module shows is one the server serves (a screen of an unserved
// table would open on an error).
TEST_F(PantallasTablasTest, theServerServesTheTableOfEveryScreen)
{
    for (const ConfigPantallaTabla &config : configuracionesTablas(*dm)) {
        VelaClientDataSet *ds = dm->dataSet(QString::fromLatin1(config.dataSet));
        if (ds == nullptr) {
            continue; // a table of another module
        }
        SCOPED_TRACE(config.dataSet);
        // A table the server does not serve is expected to show up as an exception here. The check
        // does not stop the loop, so one run names every such table.
        EXPECT_NO_THROW(ds->conectar());
        EXPECT_GT(ds->fieldCount(), 0);
    }
    // A table served now keeps what is added to it.
    VelaClientDataSet &tallas = *dm->dataSet(QStringLiteral("cdsTallas"));
    // Taken before the append, so the check does not depend on how many sizes the demo company
    // has.
    const int antes = tallas.recordCount();
    EXPECT_GT(antes, 0);
    tallas.append();
    tallas.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("XG"));
    tallas.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Extra grande"));
    tallas.post();
    // Reloads from the server, so that the extra row counted below is one that was stored.
    tallas.refrescar();
    EXPECT_EQ(tallas.recordCount(), antes + 1);
}

// The org-level dialogs: sub-account and active flag, the import button only while browsing, and
// the user of the supervisors' level while supervisor enrolment is on.
TEST_F(PantallasTablasTest, orgLevelDialogs)
{
    // The user field appears only if both conditions hold: the supervisors' level is 1, the level
    // edited here, and enrolment is "S". The dialog is then 21 pixels taller, 443 instead of 422.
    const struct
    {
        const char *nombre;
        const char *nivelSupervisores;
        const char *enrolamiento;
        int alto;
        bool usuario;
    } casos[] = {{.nombre = "sin enrolamiento",
                  .nivelSupervisores = "1",
                  .enrolamiento = "N",
                  .alto = 422,
                  .usuario = false},
                 {.nombre = "nivel de supervisores",
                  .nivelSupervisores = "1",
                  .enrolamiento = "S",
                  .alto = 443,
                  .usuario = true},
                 {.nombre = "otro nivel",
                  .nivelSupervisores = "2",
                  .enrolamiento = "S",
                  .alto = 422,
                  .usuario = false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the dialog opens. Since the dialog is built again in every turn, it takes its
        // layout from the values of that turn; a kept dialog would still have the height of the
        // first case.
        globales[DmTablas::kGlobalNivelSupervisores] = QString::fromLatin1(c.nivelSupervisores);
        globales[DmTablas::kGlobalEnrolamientoSupervisores] = QString::fromLatin1(c.enrolamiento);
        VelaClientDataSet &nivel = *dm->dataSet(QStringLiteral("cdsNivel1"));
        nivel.conectar();
        ASSERT_TRUE(nivel.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("ADM")));
        DialogScript boxes;
        ModalScript forms;
        forms.answer([&c](QDialog &form) {
            EditaTabla &d = dialogo(form);
            EXPECT_EQ(d.height(), c.alto);
            // control() gives null for a field the dialog does not show.
            EXPECT_EQ(d.control(QStringLiteral("US_CODIGO")) != nullptr, c.usuario);
            ASSERT_NE(d.importaSubCuentas(), nullptr);
            EXPECT_EQ(d.importaSubCuentas()->toolTip(),
                      QString::fromUtf8("Importación de Subcuentas Contables"));
            EXPECT_TRUE(d.importaSubCuentas()->isEnabled());
            // Typing in the control starts the edit by itself. From the second turn on the field
            // already holds 5101, and typing the same text must still put the dialog in edit
            // state.
            tablasEscribe(d.control(QStringLiteral("TB_SUB_CTA")), QStringLiteral("5101"));
            EXPECT_TRUE(d.editando());
            EXPECT_FALSE(d.importaSubCuentas()->isEnabled());
            if (c.usuario) {
                tablasCaptura(&d, QStringLiteral("edita_nivel_supervisores"));
            }
            d.ok()->click();
            // After the save the dialog is browsing again, so the import button comes back.
            EXPECT_TRUE(d.importaSubCuentas()->isEnabled());
            d.cancelar()->click();
        });
        nivel.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        // No box is expected. Any that came up is reported with its own text, which says more than
        // a failed count.
        for (const auto &b : boxes.shown()) {
            ADD_FAILURE() << b.mensaje.toStdString();
        }
        // A level dialog is made anew every time.
        EXPECT_EQ(edicionTabla(18), nullptr);
    }
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TB_SUB_CTA FROM NIVEL1 WHERE TB_CODIGO = 'ADM'")).toString(),
        QStringLiteral("5101"));
}

} // namespace cardo

namespace cardo {

// Every edit dialog of a table the server keeps connects to its row with its caption, height and
// help topic.
TEST_F(PantallasTablasTest, everyEditDialogConnects)
{
    // One row for each dialog: data set, caption, height and help topic. The height is compared
    // exactly, so adding or removing a control that resizes a dialog means updating its number
    // here.
    const struct
    {
        const char *dataSet;
        const char *caption;
        int alto;
        int ayuda;
    } casos[] = {
        {.dataSet = "cdsHabitacion", .caption = "En Dónde Vive", .alto = 247, .ayuda = 70712},
        {.dataSet = "cdsViveCon", .caption = "Con Quién Vive", .alto = 247, .ayuda = 70713},
        {.dataSet = "cdsTransporte", .caption = "Transporte", .alto = 247, .ayuda = 70715},
        {.dataSet = "cdsEstado", .caption = "Estados del País", .alto = 400, .ayuda = 70716},
        {.dataSet = "cdsMotivoBaja", .caption = "Motivo de Baja", .alto = 275, .ayuda = 70742},
        {.dataSet = "cdsMonedas", .caption = "Monedas", .alto = 247, .ayuda = 70753},
        {.dataSet = "cdsSalMin", .caption = "Salarios Mínimos", .alto = 247, .ayuda = 70761},
        {.dataSet = "cdsLeyIMSS", .caption = "Cuotas de IMSS", .alto = 480, .ayuda = 70762},
        {.dataSet = "cdsGradosRiesgo", .caption = "Grados de Riesgo", .alto = 247, .ayuda = 70764},
        {.dataSet = "cdsTipoCambio", .caption = "Tipos de Cambio", .alto = 247, .ayuda = 70765},
        {.dataSet = "cdsMunicipios", .caption = "Municipio", .alto = 275, .ayuda = 416000},
        {.dataSet = "cdsNivel1", .caption = "Nivel1", .alto = 422, .ayuda = 70072},
        {.dataSet = "cdsTipoJornadaSat", .caption = "Tipo de Jornada SAT", .alto = 300, .ayuda = 0},
        {.dataSet = "cdsUma", .caption = "Unidad de Medida y Actualización", .alto = 247, .ayuda = 70075}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataSet);
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(c.dataSet));
        ds.conectar();
        DialogScript boxes;
        ModalScript forms;
        forms.answer([&c](QDialog &form) {
            EditaTabla &d = dialogo(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.height(), c.alto);
            EXPECT_EQ(d.helpContext(), c.ayuda);
            EXPECT_EQ(d.property("helpCtx").toInt(), c.ayuda);
            EXPECT_FALSE(d.editando());
            // For dialogs without this field control() gives null, the cast gives null as well and
            // the check is skipped. Where it exists, the monthly value has to show a thousands
            // separator and two decimals.
            if (auto *mensual = qobject_cast<VelaDBNumero *>(d.control(QStringLiteral("UM_VALOR_MENSUAL")))) {
                EXPECT_EQ(mensual->text(), QStringLiteral("3,153.70"));
            }
            tablasCaptura(&d, QStringLiteral("edita_") + QString::fromLatin1(c.dataSet).mid(3));
            // Nothing was edited, so Cancel only closes the dialog and lets modificar return.
            d.cancelar()->click();
        });
        ds.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

} // namespace cardo

#include "tablas/widgets/edita_numerica.h"

#include <QComboBox>
#include <QToolButton>

namespace cardo {

// A numeric table from its screen: a new table with its first period and two brackets sent in
// one call, then a second period added through the period dialog, and the table deleted.
TEST_F(PantallasTablasTest, numericTableThroughItsDialogs)
{
    // The steps build on one another: the table added first is the one that gets a second period
    // and is deleted at the end, so the screen finishes with the row count it started with.
    PantallaTabla pantalla(*configPantallaTabla(*dm, QStringLiteral("cdsNumericas")));
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    const int antes = pantalla.grid()->model()->rowCount();
    // These are the module's own data sets, the ones the dialogs edit, so the handlers can fill in
    // the brackets and periods through them.
    VelaClientDataSet &renglones = *dm->dataSet(QStringLiteral("cdsArt80"));
    VelaClientDataSet &periodos = *dm->dataSet(QStringLiteral("cdsTArt80"));
    // Filled in by the first handler and used by the later queries, after that dialog has closed.
    int codigo = 0;
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditaNumerica *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ISPT y Numéricas"));
            EXPECT_EQ(d->property("helpCtx").toInt(), 70763);
            EXPECT_TRUE(d->insertando());
            // A new table already has one period, starting on 1 July 2027, before anything is
            // typed.
            EXPECT_EQ(d->vigencias()->count(), 1);
            EXPECT_EQ(d->vigencias()->currentData().toString(), QStringLiteral("01/07/2027"));
            tablasEscribe(d->control(QStringLiteral("NU_DESCRIP")), QStringLiteral("Puntos de valuación"));
            // Two brackets as lower limit and fee: from 0 the fee is 5, from 50 it is 8.
            for (const auto &[li, cuota] : {std::pair{0.0, 5.0}, std::pair{50.0, 8.0}}) {
                // The button starts a new row in cdsArt80, so the fields can be set at once. The
                // post closes that row before the button is clicked for the next one.
                d->bbAgregar()->click();
                renglones.field(QStringLiteral("A80_LI")).setAsFloat(li);
                renglones.field(QStringLiteral("A80_CUOTA")).setAsFloat(cuota);
                renglones.post();
            }
            // The test never types a code; the new record already has one, and it is read here
            // while the dialog still holds that record.
            codigo = dm->dataSet(QStringLiteral("cdsEditNumericas"))
                         ->field(QStringLiteral("NU_CODIGO"))
                         .asInteger();
            tablasCaptura(d, QStringLiteral("edita_numerica"));
            d->ok()->click();
            // Unlike the code table dialogs, this one closes on OK, so no Cancel follows.
            EXPECT_FALSE(d->isVisible());
        });
        pantalla.doInsert();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    // One table is one row of the grid, however many brackets it has; the brackets are counted in
    // ART_80 below.
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), antes + 1);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM ART_80 WHERE NU_CODIGO = %1").arg(codigo))
            .toInt(),
        2);

    {
        ASSERT_TRUE(pantalla.tabla()->locate(QStringLiteral("NU_CODIGO"), codigo));
        ModalScript forms;
        // Handlers are used in the order the dialogs open: this one for the table, the next for
        // the period dialog that opens from inside it.
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditaNumerica *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(d->editando());
            // Returns only after the second handler has closed the period dialog, so the new
            // period can be checked on the next line.
            d->agregarVigencia()->click();
            EXPECT_EQ(d->vigencias()->count(), 2);
            // The latest period comes first: 01/01/2028 stands ahead of 01/07/2027.
            EXPECT_EQ(d->vigencias()->itemData(0).toString(), QStringLiteral("01/01/2028"));
            EXPECT_TRUE(d->editando());
            d->ok()->click();
        });
        forms.answer([&](QDialog &form) {
            auto *t = qobject_cast<EditaTArt80 *>(&form);
            ASSERT_NE(t, nullptr);
            // The period dialog has already started the new row, so its start date can be set
            // directly.
            periodos.field(QStringLiteral("TI_INICIO")).setAsDateTime(DateTime::encodeDate(2028, 1, 1));
            tablasCaptura(t, QStringLiteral("edita_vigencia"));
            // OK saves the period and Cancel closes the dialog, which lets the click in the first
            // handler continue.
            t->ok()->click();
            t->cancelar()->click();
        });
        pantalla.doEdit();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    // TART80 holds one row for each period: the first one and the one just added.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TART80 WHERE NU_CODIGO = %1").arg(codigo))
            .toInt(),
        2);

    {
        ASSERT_TRUE(pantalla.tabla()->locate(QStringLiteral("NU_CODIGO"), codigo));
        DialogScript boxes;
        boxes.answer(mrOk);
        pantalla.doDelete();
    }
    // Deleting the table has to take its periods with it.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TART80 WHERE NU_CODIGO = %1").arg(codigo))
            .toInt(),
        0);
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), antes);
    pantalla.doDisconnect();
}

} // namespace cardo

#include "tablas/widgets/prioridad_ahorro_presta.h"
#include "ui/forms/servicios_forma.h"

#include <QListWidget>

namespace cardo {

// The savings and loan priorities: moving the first type down and OK writes the list from the
// last item (priority 1) to the first; without the modify rights nothing moves.
TEST_F(PantallasTablasTest, savingsAndLoanPriorities)
{
    PantallaTabla pantalla(*configPantallaTabla(*dm, QStringLiteral("cdsTAhorro")));
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // The button is found by its object name; this check keeps the later click from going through
    // a null pointer.
    ASSERT_NE(pantalla.findChild<QPushButton *>(QStringLiteral("Prioridad")), nullptr);
    tablasCaptura(&pantalla, QStringLiteral("pantalla_tipos_ahorro"));
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *d = qobject_cast<PrioridadAhorroPresta *>(&form);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->lista()->count(), 4);
            // Each item begins with its class in brackets and its code, here class P, code N.
            EXPECT_TRUE(d->lista()->item(0)->text().startsWith(QStringLiteral("(P) N = ")));
            // As long as the order is unchanged there is nothing to save: OK is off and the other
            // button reads Salir. The first move turns OK on and changes that text to Cancelar.
            EXPECT_FALSE(d->ok()->isEnabled());
            EXPECT_EQ(d->cancelar()->text(), QStringLiteral("&Salir"));
            EXPECT_FALSE(d->subir()->isEnabled());
            // Clicking a disabled button does nothing in Qt, so N must still be first.
            d->subir()->click();
            EXPECT_TRUE(d->lista()->item(0)->text().startsWith(QStringLiteral("(P) N = ")));
            // Moves the selected N from place 0 to place 1 and the item below it up to the top.
            d->bajar()->click();
            EXPECT_TRUE(d->lista()->item(1)->text().startsWith(QStringLiteral("(P) N = ")));
            EXPECT_TRUE(d->ok()->isEnabled());
            EXPECT_EQ(d->cancelar()->text(), QStringLiteral("&Cancelar"));
            tablasCaptura(d, QStringLiteral("prioridad_ahorro_presta"));
            d->ok()->click();
            EXPECT_FALSE(d->isVisible());
        });
        pantalla.findChild<QPushButton *>(QStringLiteral("Prioridad"))->click();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    const auto prioridad = [this](const char *clase, const char *codigo) {
        return sqlScalar(demo(),
                         QStringLiteral(
                             "SELECT TB_PRIORID FROM PRIORIDAD WHERE TB_CLASE = '%1' AND TB_CODIGO = '%2'")
                             .arg(QString::fromLatin1(clase), QString::fromLatin1(codigo)))
            .toInt();
    };
    // The list began as N, F, P, C and is F, N, P, C after the move. Numbering starts at the
    // bottom, so C gets 1, P gets 2, N gets 3 and F gets 4. One sequence runs through both
    // classes.
    EXPECT_EQ(prioridad("A", "C"), 1);
    EXPECT_EQ(prioridad("P", "P"), 2);
    EXPECT_EQ(prioridad("P", "N"), 3);
    EXPECT_EQ(prioridad("A", "F"), 4);

    // Without the modify right on the loan types the buttons stay off.
    ServiciosForma::actuales().tieneDerecho = [](int indice, int) { return indice != 194; };
    {
        ModalScript forms;
        // The right with index 194 is now refused, whatever the second argument, and all others
        // are granted. The dialog still opens and shows the list.
        forms.answer([](QDialog &form) {
            auto *d = qobject_cast<PrioridadAhorroPresta *>(&form);
            ASSERT_NE(d, nullptr);
            // The saved order is read back: F, with priority 4, is now at the top.
            EXPECT_TRUE(d->lista()->item(0)->text().startsWith(QStringLiteral("(A) F = ")));
            EXPECT_FALSE(d->bajar()->isEnabled());
            // The button is off, so this click must not move anything, and OK stays off as well.
            d->bajar()->click();
            EXPECT_FALSE(d->ok()->isEnabled());
            d->cancelar()->click();
        });
        pantalla.findChild<QPushButton *>(QStringLiteral("Prioridad"))->click();
    }
    // Still 4, as stored by the first dialog.
    EXPECT_EQ(prioridad("A", "F"), 4);
    pantalla.doDisconnect();
}

} // namespace cardo

#include "ui/data/vela_key_lookup.h"

namespace cardo {

// The municipalities screen opens on the company's state; another state shows only its
// municipalities, and an empty state all of them.
TEST_F(PantallasTablasTest, municipalitiesByState)
{
    // Set before the screen is made, because the state it opens on is taken from this value.
    globales[DmTablas::kGlobalEstadoEmpresa] = QStringLiteral("NL");
    PantallaTabla pantalla(*configPantallaTabla(*dm, QStringLiteral("cdsMunicipios")));
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    ASSERT_NE(pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look")), nullptr);
    // The lookup already holds the company's state without anyone choosing it, and the 2 rows
    // below are the municipalities of NL.
    EXPECT_EQ(pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"))->llave(),
              QStringLiteral("NL"));
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 2);
    EXPECT_TRUE(titulos(pantalla).contains(QStringLiteral("Estado")));
    tablasCaptura(&pantalla, QStringLiteral("pantalla_municipios"));
    pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"))->setLlave(QStringLiteral("JAL"));
    // The signal is emitted by hand, as if the user had just confirmed the key; it is what makes
    // the screen filter by the new state.
    emit pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"))->validKey();
    // The expected number is counted on the server, so it follows the demo data instead of being
    // fixed here.
    EXPECT_EQ(
        pantalla.grid()->model()->rowCount(),
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM MUNICIPIO WHERE TB_ENTIDAD = 'JAL'")).toInt());
    // Clearing the key and confirming it lifts the filter, so the grid has to match the count of
    // the whole table.
    pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"))->setLlave(QString());
    emit pantalla.findChild<VelaKeyLookup *>(QStringLiteral("ESTADO_look"))->validKey();
    EXPECT_EQ(pantalla.grid()->model()->rowCount(),
              sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM MUNICIPIO")).toInt());
    pantalla.doDisconnect();
}

} // namespace cardo
