/*
 * Drives the catalog module's profile data sets and their dialogs from GoogleTest cases, checking
 * field values and states in the client data set, texts in the open dialogs and, through filas,
 * the rows that reached the server. Dialogs are modal, so a test queues its handlers in
 * ModalScript, and its message box replies in DialogScript, before the call that opens them; the
 * handlers then run inside that call. Steps within a test build on each other: a refused record is
 * mended and sent, and later orders count on earlier inserts, moves and deletions.
 */
#include "catalogos/perfiles.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/perfiles_dialogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/tests/tablas_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>

namespace cardo {

// The position profiles against the stand-in: sections and fields take their order from the
// server, the wizard creates a profile, the description rows are edited through the built form
// and a profile is copied to another position.
class PerfilesTest : public TablasEndToEndTest
{
protected:
    // The base set-up goes first because catalogos is dereferenced right after it to install the
    // dialogs.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    // Undoes SetUp in reverse: the catalog dialogs are released while the base fixture still
    // stands.
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }
    // The variable's value is joined to the name with no separator, so a folder must end in one:
    // "/tmp/p/" and "campo_perfil" give /tmp/p/campo_perfil.png, while "/tmp/p" would give
    // /tmp/pcampo_perfil.png.
    static void captura(QWidget *w, const QString &nombre)
    {
        testing::capturaSiSePide(w, nombre);
        if (!qEnvironmentVariableIsEmpty("CARDO_DIALOGOS_PNG")) {
            w->grab().save(qEnvironmentVariable("CARDO_DIALOGOS_PNG") + nombre + QStringLiteral(".png"));
        }
    }
};

TEST_F(PerfilesTest, seccionesYCamposTomanSuOrdenDelServidor)
{
    VelaLookupDataSet &s = catalogos->cdsSeccionesPerfil();
    s.conectar();
    s.append();
    s.field(QStringLiteral("DT_CODIGO")).setAsString(QStringLiteral("COM"));
    // Three blanks rather than an empty string: the check has to treat a name made of spaces as
    // missing.
    s.field(QStringLiteral("DT_NOMBRE")).setAsString(QStringLiteral("   "));
    try {
        s.post();
        FAIL() << "un nombre en blanco pasó";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("El nombre de la sección no puede quedar vacío"));
    }
    // The refused post must leave the same record in Insert with its code, because the next lines
    // mend that record instead of appending another.
    EXPECT_EQ(s.state(), DataSetState::Insert);
    EXPECT_EQ(s.field(QStringLiteral("DT_CODIGO")).asString(), QStringLiteral("COM"));
    s.field(QStringLiteral("DT_NOMBRE")).setAsString(QStringLiteral("Competencias requeridas"));
    // The order stays blank on the client until the record is sent. There are three sections
    // already, so the new one comes back as 4. No post precedes enviar, which therefore has to
    // post the pending insert as well as send it.
    EXPECT_EQ(s.field(QStringLiteral("DT_ORDEN")).displayText(), QString());
    s.enviar();
    EXPECT_EQ(s.changeCount(), 0);
    EXPECT_EQ(s.field(QStringLiteral("DT_ORDEN")).asInteger(), 4);
    EXPECT_EQ(filas(QStringLiteral("SELECT DT_ORDEN FROM DESC_TIPO WHERE DT_CODIGO = 'COM'")),
              QStringList{QStringLiteral("4")});

    // The section has to be set before refrescar, which loads the fields of the section named
    // here.
    PerfilesCatalogos::estado(*catalogos).seccionCampos = QStringLiteral("EQU");
    VelaClientDataSet &c = catalogos->cdsCamposPerfil();
    c.refrescar();
    ASSERT_EQ(c.recordCount(), 3);
    // The rows run in order on one pending record. The first five are refused, each leaving the
    // record in Insert for the next, and the last is accepted. DP_MEMO_01 and DP_MEMO_02 are
    // refused for kinds 4 and 0, while DP_TEXT_02 passes the kind check with both: with 0 it gets
    // as far as the width check, with 4 it is posted.
    const struct
    {
        const char *columna;
        int control;
        int limite;
        const char *valores;
        // An empty text means that the post must succeed.
        const char *error;
    } casos[] = {
        {"DP_MEMO_02", 0, 10, "", "El tipo de campo es inválido"},
        {"DP_TEXT_01", 0, 10, "", "El nombre del campo ya existe"},
        {"DP_TEXT_02", 0, -1, "", "El ancho límite debe ser mayor o igual a  0 (cero) "},
        {"DP_MEMO_01", 4, 0, "Uno,Dos", "El tipo de campo es inválido"},
        {"", 0, 0, "", "El campo no puede quedar vacío"},
        {"DP_TEXT_02", 4, 30, "Diario,Semanal", ""},
    };
    c.append();
    c.field(QStringLiteral("DF_TITULO")).setAsString(QStringLiteral("Frecuencia de uso"));
    // Each pass writes all four fields, so nothing from a refused case leaks into the next.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.columna);
        c.field(QStringLiteral("DF_CAMPO")).setAsString(QString::fromLatin1(caso.columna));
        c.field(QStringLiteral("DF_CONTROL")).setAsInteger(caso.control);
        c.field(QStringLiteral("DF_LIMITE")).setAsInteger(caso.limite);
        c.field(QStringLiteral("DF_VALORES")).setAsString(QString::fromLatin1(caso.valores));
        try {
            c.post();
            // Reached when post does not throw, so it fails a case that expected a refusal. A case
            // that expected success but throws fails in the catch, where the message is compared
            // with the empty text.
            EXPECT_STREQ(caso.error, "");
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.error));
            EXPECT_EQ(c.state(), DataSetState::Insert);
        }
    }
    // A combo keeps its values and loses its width.
    EXPECT_EQ(c.field(QStringLiteral("DF_LIMITE")).asInteger(), 0);
    c.enviar();
    EXPECT_EQ(c.changeCount(), 0);
    EXPECT_EQ(c.field(QStringLiteral("DF_ORDEN")).asInteger(), 4);

    // Moving the new field up and deleting the first one leave the orders 1..n.
    EXPECT_EQ(catalogos->subeBajaOrden(SubeBaja::eSubir, c, QStringLiteral("EQU"), QString()), 3);
    ASSERT_TRUE(c.locate(QStringLiteral("DF_ORDEN"), OleVariant(1)));
    // No enviar follows, yet the query below already sees the result: the deletion goes to the
    // server by itself.
    c.deleteRecord();
    // The new DP_TEXT_02 went from 4 to 3 and pushed DP_FECH_01 to 4. With order 1 gone the rest
    // close up: DP_NUME_01 from 2 to 1, DP_TEXT_02 from 3 to 2, DP_FECH_01 from 4 to 3.
    EXPECT_EQ(filas(QStringLiteral("SELECT DF_ORDEN || ':' || DF_CAMPO FROM DESC_FLD WHERE DT_CODIGO = 'EQU' "
                                   "ORDER BY DF_ORDEN")),
              (QStringList{QStringLiteral("1:DP_NUME_01"), QStringLiteral("2:DP_TEXT_02"),
                           QStringLiteral("3:DP_FECH_01")}));
    EXPECT_EQ(c.recordCount(), 3);

    // Editing a field keeps its own column; a kind changed to a number clears values and width.
    ASSERT_TRUE(c.locate(QStringLiteral("DF_CAMPO"), OleVariant(QStringLiteral("DP_TEXT_02"))));
    c.edit();
    c.field(QStringLiteral("DF_CONTROL")).setAsInteger(0);
    c.post();
    // Cleared values are held as one blank, not as an empty string, which is why the server row
    // below reads "0: " with a trailing space.
    EXPECT_EQ(c.field(QStringLiteral("DF_VALORES")).asString(), QStringLiteral(" "));
    c.enviar();
    EXPECT_EQ(filas(QStringLiteral("SELECT DF_CONTROL || ':' || DF_VALORES FROM DESC_FLD WHERE DF_CAMPO = "
                                   "'DP_TEXT_02' AND DT_CODIGO = 'EQU'")),
              QStringList{QStringLiteral("0: ")});

    // A section that goes takes its fields and description rows with it.
    DialogScript cajas;
    // Queued before borrar, which asks for confirmation and waits for the reply.
    cajas.answer(mrOk);
    ASSERT_TRUE(s.locate(QStringLiteral("DT_CODIGO"), OleVariant(QStringLiteral("FUN"))));
    s.borrar();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8(
                  "¿ Si borra esta sección eliminará información capturada referente a la sección ?"));
    // FUN held order 1, so its removal moves RES from 2 to 1, EQU from 3 to 2 and COM from 4 to 3.
    EXPECT_EQ(filas(QStringLiteral("SELECT DT_CODIGO || ':' || DT_ORDEN FROM DESC_TIPO ORDER BY DT_ORDEN")),
              (QStringList{QStringLiteral("RES:1"), QStringLiteral("EQU:2"), QStringLiteral("COM:3")}));
    EXPECT_TRUE(filas(QStringLiteral("SELECT 1 FROM DESC_PTO WHERE DT_CODIGO = 'FUN'")).isEmpty());
}

TEST_F(PerfilesTest, reglasDeEdadYExperiencia)
{
    VelaLookupDataSet &pp = catalogos->cdsPerfilesPuesto();
    pp.conectar();
    // The profile loaded by refrescar is that of the current position, so the row must be found
    // first.
    ASSERT_TRUE(pp.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("SUP"))));
    VelaClientDataSet &p = catalogos->cdsPerfiles();
    p.refrescar();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.field(QStringLiteral("PF_SEXO")).displayText(), QStringLiteral("I"));
    p.edit();
    const struct
    {
        const char *campo;
        int valor;
        const char *error;
    } casos[] = {
        {"PF_EDADMIN", 15, "La edad debe ser de 16 a 100 años"},
        {"PF_EDADMAX", 101, "La edad debe ser de 16 a 100 años"},
        {"PF_EDADMAX", 100, ""},
        {"PF_EXP_PTO", 101, "Los años de experiencia debe ser menor o igual a 100 años"},
        {"PF_EXP_PTO", 100, ""},
    };
    // The range checks act on the assignment itself, not on post. A refused value must leave the
    // field as it was: after 100 is accepted for PF_EXP_PTO it would stay 100 if 101 were tried
    // again.
    for (const auto &c : casos) {
        // The value is part of the trace because the same field appears in more than one case.
        SCOPED_TRACE(std::string(c.campo) + "=" + std::to_string(c.valor));
        Field &f = p.field(QString::fromLatin1(c.campo));
        const int antes = f.asInteger();
        try {
            f.setAsInteger(c.valor);
            EXPECT_STREQ(c.error, "");
            EXPECT_EQ(f.asInteger(), c.valor);
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
            EXPECT_EQ(f.asInteger(), antes);
        }
    }
    p.field(QStringLiteral("PF_SEXO")).setText(QStringLiteral("F"));
    p.field(QStringLiteral("PF_POSTING")).setAsString(QString());
    p.enviar();
    // The brackets make the blank visible: the empty PF_POSTING is stored as one space, giving "[
    // ]".
    EXPECT_EQ(filas(QStringLiteral("SELECT PF_EDADMAX || ':' || PF_EXP_PTO || ':' || PF_SEXO || ':[' || "
                                   "PF_POSTING || ']' FROM PERFIL WHERE PU_CODIGO = 'SUP'")),
              QStringList{QStringLiteral("100:100:F:[ ]")});
}

TEST_F(PerfilesTest, elAsistenteCreaUnPerfil)
{
    VelaLookupDataSet &pp = catalogos->cdsPerfilesPuesto();
    pp.conectar();
    VelaClientDataSet &p = catalogos->cdsPerfiles();
    ModalScript abre;
    DialogScript cajas;
    // One reply for each of the two refusals on the wizard's first page: no position, then a
    // position that already has a profile.
    cajas.answer(mrOk);
    cajas.answer(mrOk);
    // An ASSERT that fails in this handler leaves the handler, not the test, so the checks after
    // agregar still run. The cast to a reference throws if a different dialog opens.
    abre.answer([&](QDialog &form) {
        auto &w = dynamic_cast<WizPerfil &>(form);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Perfil Nuevo"));
        EXPECT_EQ(
            w.advertencia()->text(),
            QString::fromUtf8("Al aplicar este proceso se creará el perfil con las indicaciones señaladas."));
        ASSERT_EQ(p.state(), DataSetState::Insert);
        p.field(QStringLiteral("PF_CONTRL1")).setAsString(QStringLiteral("RH-PP-07"));
        // No position has been chosen yet, so this click brings up the first message. The next
        // one, with SUP, brings up the second, and both leave the wizard on page 0.
        w.siguiente()->click();
        p.field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("SUP"));
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentIndex(), 0);
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Falta especificar el puesto"));
        EXPECT_EQ(cajas.shown()[1].mensaje,
                  QStringLiteral("El puesto seleccionado ya tiene asignado un perfil"));
        // The refusals must not discard what was typed before them.
        EXPECT_EQ(p.field(QStringLiteral("PF_CONTRL1")).asString(), QStringLiteral("RH-PP-07"));
        captura(&w, QStringLiteral("wizard_perfil"));
        p.field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("ALM"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentIndex(), 1);
        // The 13 characters are exactly "Puesto: ALM: ", so the comparison leaves out the
        // position's name.
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Descripcion_PUESTO"))->text().left(13),
                  QStringLiteral("Puesto: ALM: "));
        p.field(QStringLiteral("PF_DESCRIP"))
            .setAsString(QString::fromUtf8("Recibe y surte el material del almacén."));
        // From page 1, four clicks reach the execution page.
        for (int i = 0; i < 4; ++i) {
            w.siguiente()->click();
        }
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_EQ(w.descripciones().count(), 15);
        captura(&w, QStringLiteral("wizard_perfil_resumen"));
        w.ejecutar()->click();
    });
    pp.agregar();
    // Zero proves that the wizard did open and that its handler was used.
    EXPECT_EQ(abre.pendingAnswers(), 0);
    EXPECT_EQ(
        filas(QStringLiteral("SELECT PF_CONTRL1 || ':' || PF_DESCRIP FROM PERFIL WHERE PU_CODIGO = 'ALM'")),
        QStringList{QString::fromUtf8("RH-PP-07:Recibe y surte el material del almacén.")});
    EXPECT_EQ(p.changeCount(), 0);
    // OPE already has a profile, so another cannot be created for it.
    EXPECT_FALSE(PerfilesCatalogos::puedeCrearPerfil(*catalogos, QStringLiteral("OPE")));
}

TEST_F(PerfilesTest, renglonesDeDescripcionPorLaFormaConstruida)
{
    VelaLookupDataSet &pp = catalogos->cdsPerfilesPuesto();
    pp.conectar();
    ASSERT_TRUE(pp.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("SUP"))));
    VelaClientDataSet &d = catalogos->cdsDescPerfil();
    DialogScript cajas;
    ModalScript abre;
    // Handlers are taken in the order queued. This one belongs to the profile editor opened by
    // modificar; its click on agregarReg opens the row form, whose handler, queued second, runs to
    // its end before the click returns.
    abre.answer([&](QDialog &form) {
        auto &e = dynamic_cast<EditPerfil &>(form);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Perfil de Puesto"));
        ASSERT_EQ(e.secciones()->count(), 3);
        EXPECT_EQ(e.secciones()->item(0)->text(), QStringLiteral("Funciones del puesto"));
        EXPECT_EQ(d.recordCount(), 2);
        EXPECT_EQ(titulosVisibles(*e.grid()), (QStringList{QStringLiteral("#"), QString::fromUtf8("Función"),
                                                           QString::fromUtf8("Detalle de la función")}));
        e.paginas()->setCurrentIndex(2);
        captura(&e, QStringLiteral("perfil_descripcion"));
        e.agregarReg()->click();
        EXPECT_EQ(d.recordCount(), 3);
        // A new row goes last, as 3 after the two existing ones. The change count of 0 shows that
        // the row form's OK has already sent it.
        ASSERT_TRUE(d.locate(QStringLiteral("DP_ORDEN"), OleVariant(3)));
        EXPECT_EQ(d.changeCount(), 0);
        e.arriba()->click();
        // The cursor follows the moved row: it was 3 and is now 2, while the former second row
        // becomes 3.
        EXPECT_EQ(d.field(QStringLiteral("DP_ORDEN")).asInteger(), 2);
        // Choosing a section reloads the same data set, so the count drops from the three rows of
        // the first section to the single row of this one.
        e.seleccionaSeccion(2);
        EXPECT_EQ(d.recordCount(), 1);
        // Cancelling here closes the editor without undoing the added and moved row, as the query
        // after modificar confirms.
        e.cancelar()->click();
    });
    abre.answer([&](QDialog &form) {
        auto &r = dynamic_cast<EditDescPerfil &>(form);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Funciones del puesto"));
        EXPECT_NE(r.findChild<QWidget *>(QStringLiteral("DP_TEXT_01")), nullptr);
        EXPECT_NE(r.findChild<QWidget *>(QStringLiteral("DP_MEMO_01")), nullptr);
        EXPECT_LE(r.height(), 750);
        captura(&r, QStringLiteral("perfil_renglon"));
        d.field(QStringLiteral("DP_TEXT_01"))
            .setAsString(QString::fromUtf8("Capacitar al personal de nuevo ingreso"));
        // OK stores the row but leaves the form open; the click on cancelar is what closes it.
        r.ok()->click();
        r.cancelar()->click();
    });
    pp.modificar();
    EXPECT_EQ(abre.pendingAnswers(), 0);
    // No reply was queued because this path must show no message box.
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(
        filas(QStringLiteral("SELECT DP_ORDEN || ':' || DP_TEXT_01 FROM DESC_PTO WHERE PU_CODIGO = 'SUP' "
                             "AND DT_CODIGO = 'FUN' ORDER BY DP_ORDEN")),
        (QStringList{QStringLiteral("1:Asignar al personal a las líneas de producción"),
                     QString::fromUtf8("2:Capacitar al personal de nuevo ingreso"),
                     QString::fromUtf8("3:Revisar los indicadores de producción")}));
}

TEST_F(PerfilesTest, unPerfilSeCopiaAOtroPuesto)
{
    catalogos->cdsPerfilesPuesto().conectar();
    DialogScript cajas;
    ModalScript abre;
    // copiarPerfil opens the editor on the finished copy, so its handler has to be waiting.
    abre.answer([&](QDialog &form) {
        auto &e = dynamic_cast<EditPerfil &>(form);
        EXPECT_EQ(catalogos->cdsPerfiles().field(QStringLiteral("PU_CODIGO")).asString(),
                  QStringLiteral("CHO"));
        // Two rows are those of the section on show; the 5 counted on the server below cover all
        // the sections copied.
        EXPECT_EQ(catalogos->cdsDescPerfil().recordCount(), 2);
        e.cancelar()->click();
    });
    PerfilesCatalogos::copiarPerfil(*catalogos, QStringLiteral("SUP"), QStringLiteral("CHO"));
    EXPECT_EQ(abre.pendingAnswers(), 0);
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DESC_PTO WHERE PU_CODIGO = 'CHO'")),
              QStringList{QStringLiteral("5")});
    EXPECT_FALSE(PerfilesCatalogos::puedeCrearPerfil(*catalogos, QStringLiteral("CHO")));
    // A position that already has one is refused by the server, and nothing is copied.
    EXPECT_THROW(PerfilesCatalogos::copiarPerfil(*catalogos, QStringLiteral("SUP"), QStringLiteral("OPE")),
                 Error);
    // OPE keeps its own 3 rows; a partial copy would have raised the count.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DESC_PTO WHERE PU_CODIGO = 'OPE'")),
              QStringList{QStringLiteral("3")});
}

} // namespace cardo

namespace cardo {

// The section and field dialogs refuse bad input with its message and keep what was typed.
TEST_F(PerfilesTest, dialogosDeSeccionYCampoRechazanConSuMensaje)
{
    VelaLookupDataSet &s = catalogos->cdsSeccionesPerfil();
    s.conectar();
    // The record is appended before the dialog opens, with a code and no name, so the dialog's
    // first OK is refused.
    s.append();
    s.field(QStringLiteral("DT_CODIGO")).setAsString(QStringLiteral("EXP"));
    DialogScript cajas;
    // The two replies serve different dialogs: the first the blank section name, the second the
    // repeated field name. That is why the count of boxes shown is 1 in one handler and 2 in the
    // other.
    cajas.answer(mrOk);
    cajas.answer(mrOk);
    ModalScript abre;
    abre.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditSeccionPerfil &>(form);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Sección de Perfil"));
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("El nombre de la sección no puede quedar vacío"));
        EXPECT_EQ(s.state(), DataSetState::Insert);
        EXPECT_EQ(s.field(QStringLiteral("DT_CODIGO")).asString(), QStringLiteral("EXP"));
        s.field(QStringLiteral("DT_NOMBRE")).setAsString(QStringLiteral("Experiencia previa"));
        d.ok()->click();
        captura(&d, QStringLiteral("seccion_perfil"));
        d.cancelar()->click();
    });
    // Opens the dialog by its data set's name, on the insert already pending. Its second OK, with
    // the name filled in, sends the section as number 4.
    catalogos->abreEdicion(QStringLiteral("cdsSeccionesPerfil"));
    EXPECT_EQ(filas(QStringLiteral("SELECT DT_ORDEN FROM DESC_TIPO WHERE DT_CODIGO = 'EXP'")),
              QStringList{QStringLiteral("4")});

    PerfilesCatalogos::estado(*catalogos).seccionCampos = QStringLiteral("RES");
    VelaClientDataSet &c = catalogos->cdsCamposPerfil();
    c.refrescar();
    ASSERT_TRUE(c.locate(QStringLiteral("DF_CAMPO"), OleVariant(QStringLiteral("DP_TEXT_02"))));
    abre.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCamposPerfil &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Campo de Perfil"));
        // This field's kind uses a list of values and no width, so the labels start with values
        // enabled and limit disabled.
        EXPECT_TRUE(d.etiquetaValores()->isEnabled());
        EXPECT_FALSE(d.etiquetaLimite()->isEnabled());
        captura(&d, QStringLiteral("campo_perfil"));
        c.edit();
        // Another field of the section has this column. The refusal must leave the record in Edit
        // with the repeated name still in it.
        c.field(QStringLiteral("DF_CAMPO")).setAsString(QStringLiteral("DP_TEXT_01"));
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[1].mensaje, QStringLiteral("El nombre del campo ya existe"));
        EXPECT_EQ(c.state(), DataSetState::Edit);
        EXPECT_EQ(c.field(QStringLiteral("DF_CAMPO")).asString(), QStringLiteral("DP_TEXT_01"));
        // The two labels swap as soon as the kind changes, with no post in between.
        c.field(QStringLiteral("DF_CONTROL")).setAsInteger(0);
        EXPECT_TRUE(d.etiquetaLimite()->isEnabled());
        EXPECT_FALSE(d.etiquetaValores()->isEnabled());
        // The record is still being edited, so the first click gives up the edit and the second
        // closes the dialog.
        d.cancelar()->click();
        d.cancelar()->click();
    });
    catalogos->abreEdicion(QStringLiteral("cdsCamposPerfil"));
    EXPECT_EQ(abre.pendingAnswers(), 0);
}

} // namespace cardo
