/*
 * Drives the edit dialogs and screens of the tables through the same widgets a user would touch,
 * and checks the outcome against the server's own rows. Each dialog test connects a data set,
 * places it on a row where the row matters, and opens the dialog through abre(), which runs the
 * test's lambda inside it and then cancels whatever is still open. Saved values are read back with
 * SQL after the dialog has closed, so a check does not depend on what the client data set holds.
 * Connecting and locating come before opening, because modifying works on the current row.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "tablas/widgets/pantallas_tablas.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/memo_tabla.h"
#include "ui/tablas/pantalla_tabla.h"
#include "ui/tablas/selector_confidencialidad.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace cardo {

// The helpers here script the dialogs; the data module dm and the database demo() come from the
// base fixture. The two members at the end serve only the tests that install a level chooser.
class EditaTablasPropiasTest : public TablasEndToEndTest
{
protected:
    // Reads one value straight from the database and gives it as text, so callers compare strings
    // such as '6NL' or convert back, as the row counts do with toInt().
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    static EditaTabla &propio(QDialog &form)
    {
        auto *d = qobject_cast<EditaTabla *>(&form);
        // This is EXPECT and not ASSERT because the ASSERT macros return without a value, and this
        // function has to return a reference.
        EXPECT_NE(d, nullptr) << form.objectName().toStdString();
        return *d;
    }

    // Chooses a line of a list as the user does.
    static void elige(EditaTabla &d, const char *campo, int linea)
    {
        auto *combo = qobject_cast<QComboBox *>(d.control(QString::fromLatin1(campo)));
        // A fatal failure here leaves only this helper: the lambda that called it carries on with
        // its next statement.
        ASSERT_NE(combo, nullptr) << campo;
        // The focus is taken first, as a mouse click would do, so whichever field was being edited
        // loses it before the list changes.
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(linea);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is emitted by hand. Without it, code that listens for the user's choice
        // would not run. Lines count from 0.
        emit combo->activated(linea);
    }

    // Opens the dialog of the data set's add (or modify) and runs the answer in it.
    void abre(const char *dataSet, bool agrega, std::function<void(EditaTabla &)> respuesta)
    {
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(dataSet));
        ModalScript forms;
        // The answer is queued before the data set is asked to add or modify, since the dialog
        // opens inside that call and the script has to be ready by then.
        forms.answer([&respuesta](QDialog &form) {
            EditaTabla &d = propio(form);
            // A failed ASSERT in the answer returns from that lambda only, so the cancel steps
            // below still run and the dialog does not stay open.
            respuesta(d);
            // While editing, Cancelar cancels the changes first.
            d.cancelar()->click();
            // One click closes a dialog that is only browsing. If the row was still being edited,
            // as after a refused save, the first click only drops the changes and this second one
            // closes the dialog.
            if (d.isVisible()) {
                d.cancelar()->click();
            }
        });
        if (agrega) {
            ds.agregar();
        } else {
            ds.modificar();
        }
        // Zero pending answers proves that the dialog did open. Without this check a data set that
        // opened nothing would let the test pass with its answer never run.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    // Level catalogue of the company and a chooser that answers what the test says.
    void conNiveles(QString respuesta)
    {
        // A null string stands for a chooser the user cancels. The chooser reads this member when
        // it is called, so a test can assign another answer later without building the module
        // again.
        m_respuesta = std::move(respuesta);
        nuevoModuloConNiveles();
    }

    void nuevoModuloConNiveles()
    {
        // Takes a context of its own from the current module, so that it outlives the reset below,
        // and replaces just the two callbacks for the levels; the rest is passed on as it was.
        ContextoTablas c = dm->contexto();
        c.valoresConfidencialidad = [] {
            return QStringList{QStringLiteral("A=Administración"), QStringLiteral("B=Operación"),
                               QStringLiteral("C=Dirección")};
        };
        // The lambda holds this, so the module built from it must not be used after the fixture is
        // gone. The two expectations in it check that the dialog passes on the three catalogue
        // levels and says that a catalogue exists.
        c.seleccionaConfidencialidad = [this](const QString &actuales, const QStringList &valores,
                                              bool catalogo, const QString &) {
            ++m_elecciones;
            EXPECT_EQ(valores.size(), 3);
            EXPECT_TRUE(catalogo);
            // Handing back the levels received is how a cancel is played. The test on isNull()
            // matters: an empty string that is not null would count as an answer.
            return m_respuesta.isNull() ? actuales : m_respuesta;
        };
        // The order counts: the editions are released while the old module still exists, then the
        // module is replaced, and the editions are installed again at the end for the new one. A
        // data set wanted from the module has to be fetched after this, as confidentialitySelector
        // does.
        liberaEdicionTablas();
        dm.reset();
        dm = std::make_unique<DmTablas>(std::move(c));
        instalaEdiciones();
    }

    // What the chooser answers, as a comma-separated list of codes such as "B,C"; null means
    // cancelled.
    QString m_respuesta;
    // Counts how often the chooser was opened, so that a test can tell a cancelled chooser from
    // one that never appeared.
    int m_elecciones = 0;
};

// Each dialog with columns of its own adds a row, modifies it, and gets a code that exists refused
// with the reconcile text while it stays editing the row.
TEST_F(EditaTablasPropiasTest, addModifyAndDuplicateEndToEnd)
{
    using Llena = std::function<void(EditaTabla &)>;
    // For the dialogs that need nothing beyond code and description to be saved.
    const Llena nada = [](EditaTabla &) {};
    // One entry per dialog. The column names are given because not all tables use the same ones:
    // the national competences have TN_CODIGO and TN_TITULO where the others have TB_CODIGO and
    // TB_ELEMENT.
    const struct
    {
        const char *dataSet;
        const char *caption;
        const char *tablaServidor;
        const char *llave;
        const char *descripcion;
        // Typed as written here, some of them in lower case; the test expects the upper-case form
        // on the server, so "promo" has to be stored as PROMO.
        const char *nuevo;
        // Must be a code the demo data already has, or the duplicate step would add a row instead
        // of being refused.
        const char *existente;
        // Runs twice, for the new row and again for the refused duplicate, so it must work on a
        // fresh dialog each time and may not count on being called once.
        Llena llena;
    } casos[] = {
        {.dataSet = "cdsMovKardex",
         .caption = "Tipo de Movimiento de Kardex",
         .tablaServidor = "TKARDEX",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "promo",
         .existente = "CAPAC",
         .llena = nada},
        {.dataSet = "cdsIncidencias",
         .caption = "Incidencias",
         .tablaServidor = "INCIDEN",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "fs",
         .existente = "RET",
         .llena = [](EditaTabla &d) { elige(d, "TB_INCIDEN", 1); }},
        {.dataSet = "cdsEstudios",
         .caption = "Grado de Estudios",
         .tablaServidor = "ESTUDIOS",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "doc",
         .existente = "LIC",
         .llena = [](EditaTabla &d) { elige(d, "TB_TIPO", 7); }},
        {.dataSet = "cdsMotAuto",
         .caption = "Motivos de Autorización",
         .tablaServidor = "MOT_AUTO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "junta",
         .existente = "EXTRA",
         .llena = nada},
        {.dataSet = "cdsMotTool",
         .caption = "Motivo de Devolución de Herramienta",
         .tablaServidor = "MOT_TOOL",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "robo",
         .existente = "DESG",
         .llena = [](EditaTabla &d) { elige(d, "TB_TIPO", 0); }},
        {.dataSet = "cdsBancos",
         .caption = "Banco",
         .tablaServidor = "BANCO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "hsbc",
         .existente = "BBVA",
         .llena =
             [](EditaTabla &d) {
                 tablasEscribe(d.control(QStringLiteral("TB_NOMBRE")), QStringLiteral("HSBC México, S.A."));
                 tablasEscribe(d.control(QStringLiteral("TB_SAT_BAN")), QStringLiteral("21"));
             }},
        {.dataSet = "cdsTipoContratoSat",
         .caption = "Tipo de Contrato SAT",
         .tablaServidor = "SAT_CONTRATO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "10",
         .existente = "01",
         .llena =
             [](EditaTabla &d) {
                 tablasEscribe(d.control(QStringLiteral("TB_COD_SAT")), QStringLiteral("10"));
             }},
        {.dataSet = "cdsTipoJornadaSat",
         .caption = "Tipo de Jornada SAT",
         .tablaServidor = "SAT_JORNADA",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "09",
         .existente = "01",
         .llena = nada},
        {.dataSet = "cdsRiesgosPuestoSat",
         .caption = "Riesgo de Puesto SAT",
         .tablaServidor = "SAT_RIESGO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "7",
         .existente = "1",
         .llena = nada},
        {.dataSet = "cdsTNacComp",
         .caption = "Competencia Nacional",
         .tablaServidor = "COMP_NAC",
         .llave = "TN_CODIGO",
         .descripcion = "TN_TITULO",
         .nuevo = "ec0999",
         .existente = "EC0217",
         .llena =
             [](EditaTabla &d) {
                 tablasEscribe(d.control(QStringLiteral("TN_NIVEL")), QStringLiteral("2"));
                 // This field is typed key by key, so it is given the focus first. The text is
                 // checked on the server after the loop.
                 d.control(QStringLiteral("TN_PERFIL"))->setFocus();
                 QTest::keyClicks(d.control(QStringLiteral("TN_PERFIL")), QStringLiteral("Supervisores"));
             }},
        {.dataSet = "cdsTAhorro",
         .caption = "Tipo de Ahorro",
         .tablaServidor = "TAHORRO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "v",
         .existente = "F",
         .llena =
             [](EditaTabla &d) {
                 // The lookup is made of several parts; the text goes into its key edit, not into
                 // the lookup itself.
                 auto *concepto = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("TB_CONCEPT")));
                 tablasEscribe(concepto->editLlave(), QStringLiteral("64"));
                 // Moves the focus out of the key edit, so the lookup has been left before the
                 // next step or OK comes.
                 d.control(QStringLiteral("TB_ELEMENT"))->setFocus();
             }},
        {.dataSet = "cdsTPresta",
         .caption = "Tipo de Prestamo",
         .tablaServidor = "TPRESTA",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "a",
         .existente = "P",
         .llena =
             [](EditaTabla &d) {
                 auto *concepto = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("TB_CONCEPT")));
                 tablasEscribe(concepto->editLlave(), QStringLiteral("74"));
                 d.control(QStringLiteral("TB_ELEMENT"))->setFocus();
                 // The rates are on this page, so its tab is brought to the front before the field
                 // is typed into.
                 d.paginas()->setCurrentWidget(d.pagina(QString::fromUtf8("Parámetros")));
                 tablasEscribe(d.control(QStringLiteral("TB_TASA2")), QStringLiteral("2.5"));
             }},
        {.dataSet = "cdsMotivoBaja",
         .caption = "Motivo de Baja",
         .tablaServidor = "MOT_BAJA",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "jub",
         .existente = "REN",
         .llena =
             [](EditaTabla &d) {
                 auto *imss = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("TB_IMSS")));
                 ASSERT_NE(imss, nullptr);
                 EXPECT_EQ(imss->itemText(9), QString::fromUtf8("Jubilación"));
                 elige(d, "TB_IMSS", 9);
             }},
        {.dataSet = "cdsMunicipios",
         .caption = "Municipio",
         .tablaServidor = "MUNICIPIO",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "apo",
         .existente = "MTY",
         .llena =
             [this](EditaTabla &d) {
                 auto *estado = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("TB_ENTIDAD")));
                 ASSERT_NE(estado, nullptr);
                 // Puts the states table on another state on purpose. The NL expected below can
                 // then only come from what is typed, not from where the table happened to be.
                 ASSERT_TRUE(dm->lookup(QStringLiteral("cdsEstado"))
                                 ->locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
                 // Typed in lower case; both the states table and the saved row are expected to
                 // have NL.
                 tablasEscribe(estado->editLlave(), QStringLiteral("nl"));
                 d.control(QStringLiteral("TB_ELEMENT"))->setFocus();
                 // Lets pending events run, so that the effects of leaving the lookup are in place
                 // before the states table is read.
                 QCoreApplication::processEvents();
                 // The states table follows the state typed.
                 EXPECT_EQ(
                     dm->lookup(QStringLiteral("cdsEstado"))->field(QStringLiteral("TB_CODIGO")).asString(),
                     QStringLiteral("NL"));
                 // Typed last: OK takes it with the focus still in the field.
                 tablasEscribe(d.control(QStringLiteral("TB_STPS")), QStringLiteral("6"));
             }},
        {.dataSet = "cdsEstado",
         .caption = "Estados del País",
         .tablaServidor = "ENTIDAD",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "ext",
         .existente = "JAL",
         .llena =
             [](EditaTabla &d) {
                 // Lower case again: the check after the loop expects NE in TB_CURP.
                 tablasEscribe(d.control(QStringLiteral("TB_CURP")), QStringLiteral("ne"));
             }},
        {.dataSet = "cdsColonia",
         .caption = "Colonias",
         .tablaServidor = "COLONIA",
         .llave = "TB_CODIGO",
         .descripcion = "TB_ELEMENT",
         .nuevo = "valle",
         .existente = "CENTRO",
         .llena = [](EditaTabla &d) {
             tablasEscribe(d.control(QStringLiteral("TB_CODPOST")), QStringLiteral("66220"));
         }}};
    for (const auto &c : casos) {
        // Names the data set in every failure below, which would otherwise show only a line shared
        // by all the cases.
        SCOPED_TRACE(c.dataSet);
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(c.dataSet));
        ds.conectar();
        const QString tabla = QString::fromLatin1(c.tablaServidor);
        const QString llave = QString::fromLatin1(c.llave);
        const QString descripcion = QString::fromLatin1(c.descripcion);
        // The stored form of the new code. Locating the row and reading it back both use this one,
        // while the dialog is given the code as the table above has it.
        const QString nuevo = QString::fromLatin1(c.nuevo).toUpper();
        // Reads the description of the row with the given code, with the table and column names of
        // the current case.
        const auto valor = [&](const QString &codigo) {
            return enServidor(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(descripcion, tabla, llave, codigo));
        };
        // Counted before anything is added. The last check of the loop expects one more: the add
        // gives one row, the modification none, and the refused duplicate none.
        const int filas = enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
        // Created anew for each case and kept through all three dialogs, so the single box
        // expected at the duplicate also means that the add and the modification showed none.
        DialogScript boxes;
        abre(c.dataSet, true, [&](EditaTabla &d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            tablasEscribe(d.control(llave), QString::fromLatin1(c.nuevo));
            tablasEscribe(d.control(descripcion), QStringLiteral("Nuevo renglón"));
            c.llena(d);
            // mid(3) drops the "cds" prefix: the capture for cdsEstudios is named propio_Estudios.
            // It is taken before OK, while the typed values are still being edited.
            tablasCaptura(&d, QStringLiteral("propio_") + QString::fromLatin1(c.dataSet).mid(3));
            d.ok()->click();
            // A save that succeeds ends the editing state; one that is refused keeps it, as the
            // duplicate step shows.
            EXPECT_FALSE(d.editando());
        });
        // The text of the first box goes into the failure message, guarded so that an empty list
        // is not indexed.
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        EXPECT_EQ(valor(nuevo), QString::fromUtf8("Nuevo renglón"));

        // Modifying opens the current row, so the data set is placed on the new one explicitly.
        // ASSERT stops here, because the next step would otherwise change some other row.
        ASSERT_TRUE(ds.locate(llave, nuevo));
        abre(c.dataSet, false, [&](EditaTabla &d) {
            tablasEscribe(d.control(descripcion), QStringLiteral("Cambiado"));
            d.ok()->click();
            EXPECT_FALSE(d.editando());
        });
        EXPECT_EQ(valor(nuevo), QStringLiteral("Cambiado"));

        // Queued only now, for the one error box the duplicate brings up; the earlier dialogs are
        // expected to need no answer.
        boxes.answer(mrOk);
        // Kept to prove that the refused add did not overwrite the description of the row that
        // owns the code.
        const QString antes = valor(QString::fromLatin1(c.existente));
        abre(c.dataSet, true, [&](EditaTabla &d) {
            tablasEscribe(d.control(llave), QString::fromLatin1(c.existente));
            tablasEscribe(d.control(descripcion), QStringLiteral("Duplicado"));
            c.llena(d);
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Agregar"));
            // The dialog is still editing when the lambda ends, so abre() has to cancel twice
            // here: once for the changes and once to close.
            EXPECT_TRUE(d.editando());
        });
        // The refused row was dropped by the cancel and must not linger as a pending change that a
        // later save would send.
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(valor(QString::fromLatin1(c.existente)), antes);
        EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), filas + 1);
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_SAT_BAN FROM BANCO WHERE TB_CODIGO = 'HSBC'")),
              QStringLiteral("21"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TN_PERFIL FROM COMP_NAC WHERE TN_CODIGO = 'EC0999'")),
              QStringLiteral("Supervisores"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_INCAPA FROM INCIDEN WHERE TB_CODIGO = 'FS'")),
              QStringLiteral("0"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_CURP FROM ENTIDAD WHERE TB_CODIGO = 'EXT'")),
              QStringLiteral("NE"));
    // Compared as a number and not as text, so the way the database writes 2.5 does not matter.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TB_TASA2 FROM TPRESTA WHERE TB_CODIGO = 'A'")).toDouble(),
        2.5);
    // Joins two columns to check both at once: 6 typed in TB_STPS and nl typed in the state lookup
    // give 6NL.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT TB_STPS || TB_ENTIDAD FROM MUNICIPIO WHERE TB_CODIGO = 'APO'")),
        QStringLiteral("6NL"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_IMSS FROM MOT_BAJA WHERE TB_CODIGO = 'JUB'")),
              QStringLiteral("9"));
    // The refused duplicate left the municipality's own number alone.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_STPS FROM MUNICIPIO WHERE TB_CODIGO = 'MTY'")),
              QStringLiteral("39"));
}

// The IMSS quota rates: one grid row per contribution branch under the headings, the note under
// the grid; a new row starts on the session's default date, is saved and modified through its
// cells, and a second row on the same date is refused while the dialog stays editing it.
TEST_F(EditaTablasPropiasTest, imssQuotaRatesEndToEnd)
{
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsLeyIMSS"));
    ds.conectar();
    const int filas = enServidor(QStringLiteral("SELECT COUNT(*) FROM LEY_IMSS")).toInt();
    // Reads a column of the row that starts on 2027-07-01, the date a new row gets by itself, so
    // it follows the same row through all three dialogs.
    const auto valor = [this](const char *campo) {
        return sqlScalar(demo(), QStringLiteral("SELECT %1 FROM LEY_IMSS WHERE SS_INICIAL = '2027-07-01'")
                                     .arg(QLatin1String(campo)))
            .toDouble();
    };
    abre("cdsLeyIMSS", true, [](EditaTabla &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cuotas de IMSS"));
        EXPECT_EQ(d.firstControl(), d.control(QStringLiteral("SS_INICIAL")));
        auto *rejilla = d.areaEdicion()->findChild<QGridLayout *>(QStringLiteral("Rejilla"));
        ASSERT_NE(rejilla, nullptr);
        // Gives the text of the label in a cell. An empty cell, or one with another kind of
        // widget, reads as an empty string rather than ending the test.
        const auto texto = [rejilla](int renglon, int columna) {
            QLayoutItem *item = rejilla->itemAtPosition(renglon, columna);
            auto *label = item == nullptr ? nullptr : qobject_cast<QLabel *>(item->widget());
            return label == nullptr ? QString() : label->text();
        };
        // Gives the object name of the widget in a cell, which for the edit fields is their column
        // name. An empty cell gives an empty string, so "" in the table below asserts that no
        // named field is there.
        const auto celda = [rejilla](int renglon, int columna) {
            QLayoutItem *item = rejilla->itemAtPosition(renglon, columna);
            return item == nullptr || item->widget() == nullptr ? QString() : item->widget()->objectName();
        };
        EXPECT_EQ(texto(0, 1), QString::fromUtf8("Límite"));
        EXPECT_EQ(texto(0, 2), QString::fromUtf8("Patrón"));
        EXPECT_EQ(texto(0, 3), QStringLiteral("Empleado"));
        // Row 0 has the headings and rows 1 to 11 the rates, which makes 12.
        EXPECT_EQ(rejilla->rowCount(), 12);
        // A sample of the rows, chosen for their different shapes: row 1 and row 8 have only a
        // limit, rows 2 and 11 have no employee share, and rows 3 and 10 have all three fields.
        const struct
        {
            int renglon;
            const char *etiqueta;
            const char *limite;
            const char *patron;
            const char *empleado;
        } ramas[] = {{1, "Límite Ingresos( Art. 106 ):", "SS_MAXIMO", "", ""},
                     {2, "EYM: Couta Fija Especie( 106 - I ):", "SS_L_A1061", "SS_P_A1061", ""},
                     {3, "EYM: Excedente Especie ( 106 - II):", "SS_L_A1062", "SS_P_A1062", "SS_O_A1062"},
                     {8, "Riesgos de Trabajo ( Art. 71):", "SS_L_RT", "", ""},
                     {10, "Cesantía y Vejez ( Art. 168 - II):", "SS_L_CV", "SS_P_CV", "SS_O_CV"},
                     {11, "INFONAVIT:", "SS_L_INFO", "SS_P_INFO", ""}};
        for (const auto &r : ramas) {
            SCOPED_TRACE(r.etiqueta);
            EXPECT_EQ(texto(r.renglon, 0), QString::fromUtf8(r.etiqueta));
            EXPECT_EQ(celda(r.renglon, 1), QLatin1String(r.limite));
            EXPECT_EQ(celda(r.renglon, 2), QLatin1String(r.patron));
            EXPECT_EQ(celda(r.renglon, 3), QLatin1String(r.empleado));
        }
        // Two fields of the same grid row have different numeric masks: the limit column has one
        // and the share columns another, so a mask cannot be set by row.
        EXPECT_EQ(qobject_cast<VelaDBNumero *>(d.control(QStringLiteral("SS_L_IV")))->mascaraNumerica(),
                  MascaraNumerica::mnVecesSMGDF);
        EXPECT_EQ(qobject_cast<VelaDBNumero *>(d.control(QStringLiteral("SS_O_IV")))->mascaraNumerica(),
                  MascaraNumerica::mnTasa);
        auto *nota = d.findChild<QLabel *>(QStringLiteral("Nota"));
        ASSERT_NE(nota, nullptr);
        EXPECT_TRUE(nota->text().startsWith(QStringLiteral("A partir del 1 de Enero de 2017")));
        EXPECT_TRUE(nota->text().endsWith(QString::fromUtf8("publicada a la fecha del cálculo.")));

        // The date is checked before any typing, so it comes from the new row itself. No dialog in
        // this test writes SS_INICIAL.
        EXPECT_EQ(d.dataSource()->dataSet()->field(QStringLiteral("SS_INICIAL")).asDateTime(),
                  DateTime::encodeDate(2027, 7, 1));
        tablasEscribe(d.control(QStringLiteral("SS_MAXIMO")), QStringLiteral("25"));
        tablasEscribe(d.control(QStringLiteral("SS_L_IV")), QStringLiteral("25"));
        tablasEscribe(d.control(QStringLiteral("SS_P_IV")), QStringLiteral("1.75"));
        tablasEscribe(d.control(QStringLiteral("SS_O_IV")), QStringLiteral("0.625"));
        tablasCaptura(&d, QStringLiteral("propio_LeyIMSS"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    // The values 25, 1.75 and 0.625 are exact in binary, so comparing the doubles for equality is
    // sound here.
    EXPECT_EQ(valor("SS_MAXIMO"), 25.0);
    EXPECT_EQ(valor("SS_P_IV"), 1.75);
    EXPECT_EQ(valor("SS_O_IV"), 0.625);

    // Located by a date value, as the key of this table is a date and not a code.
    ASSERT_TRUE(ds.locate(QStringLiteral("SS_INICIAL"), DateTime::encodeDate(2027, 7, 1)));
    abre("cdsLeyIMSS", false, [](EditaTabla &d) {
        tablasEscribe(d.control(QStringLiteral("SS_P_CV")), QStringLiteral("4.241"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(valor("SS_P_CV"), 4.241);
    // A column the second dialog did not touch keeps its value, so the modification did not blank
    // the rest of the row.
    EXPECT_EQ(valor("SS_O_IV"), 0.625);

    DialogScript boxes;
    boxes.answer(mrOk);
    // No date is typed: the new row takes the same default date as the first one, and that alone
    // makes it a duplicate.
    abre("cdsLeyIMSS", true, [&boxes](EditaTabla &d) {
        tablasEscribe(d.control(QStringLiteral("SS_P_CV")), QStringLiteral("9"));
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Agregar"));
        EXPECT_TRUE(d.editando());
    });
    EXPECT_EQ(ds.changeCount(), 0);
    // The 9 typed in the refused row must not have reached the row that already has this date.
    EXPECT_EQ(valor("SS_P_CV"), 4.241);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM LEY_IMSS")).toInt(), filas + 1);
}

// The three interest rates of the savings and loan types sit in their group on the parameters tab.
TEST_F(EditaTablasPropiasTest, interestRatesGroup)
{
    for (const char *dataSet : {"cdsTAhorro", "cdsTPresta"}) {
        SCOPED_TRACE(dataSet);
        dm->dataSet(QString::fromLatin1(dataSet))->conectar();
        // No row is located first, as the layout under test does not depend on the data; the
        // dialog opens on whichever row is current after connecting.
        abre(dataSet, false, [dataSet](EditaTabla &d) {
            QWidget *parametros = d.pagina(QString::fromUtf8("Parámetros"));
            ASSERT_NE(parametros, nullptr);
            // The object name has no leading space while the title checked below has one, so the
            // two strings are not interchangeable.
            auto *grupo = parametros->findChild<QGroupBox *>(QString::fromUtf8("Tasas de Interés"));
            ASSERT_NE(grupo, nullptr);
            EXPECT_EQ(grupo->title(), QString::fromUtf8(" Tasas de Interés"));
            for (const char *tasa : {"TB_TASA1", "TB_TASA2", "TB_TASA3"}) {
                // isAncestorOf() is true at any depth, so the field may sit inside a nested layout
                // widget of the group and still pass.
                EXPECT_TRUE(grupo->isAncestorOf(d.control(QString::fromLatin1(tasa)))) << tasa;
                EXPECT_TRUE(grupo->isAncestorOf(d.etiqueta(QString::fromLatin1(tasa)))) << tasa;
            }
            EXPECT_EQ(d.etiqueta(QStringLiteral("TB_TASA3"))->text(), QStringLiteral("Tasa #3:"));
            // Shows that the group surrounds only part of the dialog: without it, a group box
            // wrapped around every field would pass the checks above.
            EXPECT_FALSE(grupo->isAncestorOf(d.control(QStringLiteral("TB_ALTA"))));
            // Needed for the capture alone, so that the picture shows the page with the rates.
            d.paginas()->setCurrentWidget(parametros);
            tablasCaptura(&d, QStringLiteral("propio_tasas_") + QString::fromLatin1(dataSet).mid(3));
        });
    }
}

// The code of a kardex type or incidence the system supplies cannot be changed; a new row's can.
TEST_F(EditaTablasPropiasTest, systemRowsKeepTheirCode)
{
    for (const char *dataSet : {"cdsMovKardex", "cdsIncidencias"}) {
        SCOPED_TRACE(dataSet);
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(dataSet));
        ds.conectar();
        // Finds a system row by its flag and not by a code, so the test does not depend on which
        // codes the system supplies.
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_SISTEMA"), QStringLiteral("S")));
        abre(dataSet, false, [](EditaTabla &d) {
            EXPECT_FALSE(d.control(QStringLiteral("TB_CODIGO"))->isEnabled());
            EXPECT_FALSE(d.etiqueta(QStringLiteral("TB_CODIGO"))->isEnabled());
            EXPECT_TRUE(qobject_cast<CheckTabla *>(d.control(QStringLiteral("TB_SISTEMA")))->isChecked());
        });
        // Stands on a system row again before adding. An enabled code field then shows that the
        // new row is judged by its own flag, not by that of the row it was opened from.
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_SISTEMA"), QStringLiteral("S")));
        abre(dataSet, true, [](EditaTabla &d) {
            EXPECT_TRUE(d.control(QStringLiteral("TB_CODIGO"))->isEnabled());
            EXPECT_FALSE(qobject_cast<CheckTabla *>(d.control(QStringLiteral("TB_SISTEMA")))->isChecked());
        });
    }
}

// The disability kind and the leave class follow the incidence type; "< Todos >" and "<Todos>"
// are stored as -1; the loan type of a tool-return reason applies only when it discounts.
TEST_F(EditaTablasPropiasTest, listsFollowTheirRules)
{
    dm->dataSet(QStringLiteral("cdsIncidencias"))->conectar();
    abre("cdsIncidencias", true, [](EditaTabla &d) {
        auto *incapa = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("TB_INCAPA")));
        auto *permiso = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("TB_PERMISO")));
        EXPECT_EQ(permiso->itemText(0), QStringLiteral("< Todos >"));
        EXPECT_EQ(permiso->valor(), -1);
        tablasEscribe(d.control(QStringLiteral("TB_CODIGO")), QStringLiteral("enf"));
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QStringLiteral("Enfermedad"));
        elige(d, "TB_INCIDEN", 2);
        EXPECT_TRUE(incapa->isEnabled());
        EXPECT_EQ(incapa->currentText(), QStringLiteral("Enfermedad General"));
        EXPECT_FALSE(permiso->isEnabled());
        elige(d, "TB_INCIDEN", 4);
        EXPECT_FALSE(incapa->isEnabled());
        EXPECT_EQ(incapa->currentIndex(), 0);
        EXPECT_TRUE(permiso->isEnabled());
        EXPECT_TRUE(d.etiqueta(QStringLiteral("TB_PERMISO"))->isEnabled());
        elige(d, "TB_INCIDEN", 2);
        d.control(QStringLiteral("TB_ELEMENT"))->setFocus();
        // Read from the data set before OK, to see that the kind chosen by the rule, not by the
        // user, was written to the field.
        EXPECT_EQ(d.dataSource()->dataSet()->field(QStringLiteral("TB_INCAPA")).asInteger(), 1);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    // Both columns in one text: kind 1, and -1 for the leave class, which was never chosen.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_INCAPA || '/' || TB_PERMISO FROM INCIDEN WHERE "
                                        "TB_CODIGO = 'ENF'")),
              QStringLiteral("1/-1"));

    dm->dataSet(QStringLiteral("cdsMotAuto"))->conectar();
    abre("cdsMotAuto", true, [](EditaTabla &d) {
        auto *tipo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("TB_TIPO")));
        EXPECT_EQ(tipo->itemText(0), QStringLiteral("<Todos>"));
        EXPECT_EQ(tipo->itemText(1), QStringLiteral("Permiso c/Goce"));
        EXPECT_EQ(tipo->currentIndex(), 0);
        tablasEscribe(d.control(QStringLiteral("TB_CODIGO")), QStringLiteral("horas"));
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QStringLiteral("Horas extras dobles"));
        elige(d, "TB_TIPO", 3);
        EXPECT_EQ(tipo->valor(), 2);
        d.ok()->click();
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_TIPO FROM MOT_AUTO WHERE TB_CODIGO = 'HORAS'")),
              QStringLiteral("2"));
    // This row is not written by the test; it checks that the demo data uses the same -1 for all
    // types.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_TIPO FROM MOT_AUTO WHERE TB_CODIGO = 'TODOS'")),
              QStringLiteral("-1"));

    VelaClientDataSet &tool = *dm->dataSet(QStringLiteral("cdsMotTool"));
    tool.conectar();
    ASSERT_TRUE(tool.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("DESG")));
    abre("cdsMotTool", false, [](EditaTabla &d) {
        EXPECT_FALSE(d.control(QStringLiteral("TB_PRESTA"))->isEnabled());
        elige(d, "TB_TIPO", 1);
        EXPECT_TRUE(d.control(QStringLiteral("TB_PRESTA"))->isEnabled());
        EXPECT_TRUE(d.etiqueta(QStringLiteral("TB_PRESTA"))->isEnabled());
        // Drops the trial choice, so the row is not saved; abre() then finds the dialog only
        // browsing and closes it.
        d.cancelar()->click();
    });
    ASSERT_TRUE(tool.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("EXTRAV")));
    // Here no list is touched: the rule must already have been applied to the stored type when the
    // dialog opened.
    abre("cdsMotTool", false,
         [](EditaTabla &d) { EXPECT_TRUE(d.control(QStringLiteral("TB_PRESTA"))->isEnabled()); });
}

// The selector shows the row's levels without writing them; "Todas" and the chooser write
// TB_NIVEL0; a cancelled chooser leaves it; a new row shows "Todas".
TEST_F(EditaTablasPropiasTest, confidentialitySelector)
{
    // The stored text is untidy on purpose: a lower-case code, a space, quotes, and a code Z that
    // is not in the catalogue. It must still read as A, C and Z. It is written before the data set
    // connects, so the row is loaded with it.
    sqlExec(demo(), QStringLiteral("UPDATE ENTIDAD SET TB_NIVEL0 = 'a, \"C\",Z' WHERE TB_CODIGO = 'NL'"));
    // A null answer makes the chooser behave as cancelled. The data set is fetched after this call
    // because the call replaces the module.
    conNiveles(QString());
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstado"));
    ds.conectar();
    // Starts on a state without levels, so the selector first shows its empty form.
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    abre("cdsEstado", false, [this, &ds](EditaTabla &d) {
        SelectorConfidencialidad &s = *d.selector();
        EXPECT_EQ(s.title(), QStringLiteral(" Conf&idencialidad: "));
        EXPECT_TRUE(s.todas()->isChecked());
        EXPECT_EQ(s.lista()->count(), 0);
        EXPECT_FALSE(s.seleccionar()->isEnabled());
        // Moves the row while the dialog is open, to check that the selector follows the data set
        // and is not filled only once on opening.
        ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("NL")));
        EXPECT_TRUE(s.algunas()->isChecked());
        // A code the level catalogue lacks is shown as such, not dropped.
        EXPECT_EQ(s.lineas(), (QStringList{QStringLiteral("A=Administración"), QStringLiteral("C=Dirección"),
                                           QStringLiteral("Z= ???")}));
        EXPECT_TRUE(s.seleccionar()->isEnabled());
        // Filling the selector from the row must not count as a change, or merely looking at a row
        // would put it in edit.
        EXPECT_FALSE(d.editando());
        tablasCaptura(&d, QStringLiteral("propio_confidencialidad"));

        // The chooser cancelled: nothing is written.
        s.seleccionar()->click();
        // The chooser did open; together with the next check this shows that its cancel, not a
        // dead button, left the row alone.
        EXPECT_EQ(m_elecciones, 1);
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(s.lista()->count(), 3);

        // Choosing all empties the field, so an empty TB_NIVEL0 is how "all" is stored, and the
        // row enters edit because of the write.
        s.todas()->click();
        EXPECT_TRUE(d.editando());
        EXPECT_TRUE(ds.field(QStringLiteral("TB_NIVEL0")).asString().isEmpty());
        EXPECT_EQ(s.lista()->count(), 0);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    // COALESCE makes a NULL and an empty text read alike, so the check accepts either form in the
    // column.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COALESCE(TB_NIVEL0, '') FROM ENTIDAD WHERE TB_CODIGO = 'NL'")),
        QString());

    // Takes effect at once in the chooser installed above, which reads this member on each call.
    m_respuesta = QStringLiteral("B,C");
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    abre("cdsEstado", false, [](EditaTabla &d) {
        SelectorConfidencialidad &s = *d.selector();
        // Choosing "some" on a row without levels asks the chooser straight away; the button is
        // not clicked here, yet the two levels appear.
        s.algunas()->click();
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(s.lineas(), (QStringList{QStringLiteral("B=Operación"), QStringLiteral("C=Dirección")}));
        d.ok()->click();
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_NIVEL0 FROM ENTIDAD WHERE TB_CODIGO = 'JAL'")),
              QStringLiteral("B,C"));

    // The last row edited has levels B and C, and a new row must not show them.
    abre("cdsEstado", true, [](EditaTabla &d) {
        EXPECT_TRUE(d.selector()->todas()->isChecked());
        EXPECT_EQ(d.selector()->lista()->count(), 0);
    });

    // The savings type carries it on a tab of its own.
    dm->dataSet(QStringLiteral("cdsTAhorro"))->conectar();
    abre("cdsTAhorro", false, [](EditaTabla &d) {
        ASSERT_NE(d.selector(), nullptr);
        EXPECT_NE(d.pagina(QStringLiteral("Confidencialidad")), nullptr);
        // Looked up by object name, which ties this test to the name the dialog gives that button.
        EXPECT_NE(d.findChild<QPushButton *>(QStringLiteral("btSeleccionarConfiden_DevEx")), nullptr);
    });
}

// The savings type writes the range in which loans may be added: 1 January of this year without
// the check, the chosen days and months with it, and no save for a date that does not exist.
TEST_F(EditaTablasPropiasTest, savingsTypeRange)
{
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsTAhorro"));
    ds.conectar();
    // Joins start, end and the range flag into one text, such as "2027-03-15 2027-06-30 S", so
    // each check covers the three columns together.
    const auto fechas = [this] {
        return enServidor(QStringLiteral("SELECT TB_FEC_INI || ' ' || TB_FEC_FIN || ' ' || TB_VAL_RAN FROM "
                                         "TAHORRO WHERE TB_CODIGO = 'F'"));
    };
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("F")));
    abre("cdsTAhorro", false, [](EditaTabla &d) {
        auto *rango = d.findChild<QGroupBox *>(QStringLiteral("TB_VAL_RAN"));
        ASSERT_NE(rango, nullptr);
        EXPECT_FALSE(rango->isChecked());
        // An empty date reads as 30 December.
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("DiaInicio"))->currentText(), QStringLiteral("30"));
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("MesInicio"))->currentText(),
                  QStringLiteral("Diciembre"));
        // Changes the description only to have something to save; the dates that come out are the
        // work of the dialog on OK.
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QStringLiteral("Fondo de ahorro 2027"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    // The lists showed 30 December, yet both dates are 1 January: with the range unchecked, the
    // lists are not used.
    EXPECT_EQ(fechas(), QStringLiteral("2027-01-01 2027-01-01 N"));

    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("F")));
    abre("cdsTAhorro", false, [](EditaTabla &d) {
        d.paginas()->setCurrentWidget(d.pagina(QString::fromUtf8("Parámetros")));
        auto *rango = d.findChild<QGroupBox *>(QStringLiteral("TB_VAL_RAN"));
        rango->setChecked(true);
        // setChecked() emits toggled() but not clicked(), so the click is emitted by hand; the
        // next line expects it to have put the row in edit.
        emit rango->clicked(true);
        EXPECT_TRUE(d.editando());
        const auto combo = [&d](const char *nombre) {
            return d.findChild<QComboBox *>(QString::fromLatin1(nombre));
        };
        // Positions count from 0: 14 is day 15 and 2 is March, then 29 is day 30 and 5 is June,
        // which gives the two dates checked below.
        combo("DiaInicio")->setCurrentIndex(14);
        combo("MesInicio")->setCurrentIndex(2);
        combo("DiaFin")->setCurrentIndex(29);
        combo("MesFin")->setCurrentIndex(5);
        tablasCaptura(&d, QStringLiteral("propio_ahorro_rango"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(fechas(), QStringLiteral("2027-03-15 2027-06-30 S"));

    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("F")));
    DialogScript boxes;
    boxes.answer(mrOk);
    abre("cdsTAhorro", false, [&boxes](EditaTabla &d) {
        // The saved dates must come back into the lists, here 30 June for the end, before the test
        // changes them.
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("DiaFin"))->currentText(), QStringLiteral("30"));
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("MesFin"))->currentText(), QStringLiteral("Junio"));
        auto *dia = d.findChild<QComboBox *>(QStringLiteral("DiaFin"));
        // Position 30 is day 31 and month position 3 below is April, so the end becomes 31 April,
        // which no calendar has.
        dia->setCurrentIndex(30);
        // The row is not in edit yet, so the user's choice has to be announced here; in the
        // previous dialog the click on the group had already started the edit.
        emit dia->activated(30);
        d.findChild<QComboBox *>(QStringLiteral("MesFin"))->setCurrentIndex(3);
        EXPECT_TRUE(d.editando());
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Tipos de Ahorros"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("  Fecha Inválida  "));
        EXPECT_TRUE(d.editando());
    });
    // The refused save must leave the earlier range whole, both dates and the flag.
    EXPECT_EQ(fechas(), QStringLiteral("2027-03-15 2027-06-30 S"));
}

// The screens of the national competences and of the SAT catalogues show the server's rows in
// their columns and count them in the footer.
TEST_F(EditaTablasPropiasTest, nationalCatalogueScreens)
{
    // The columns are one text split at the bars, so neither a title nor its position may differ.
    // The row counts are those of the demo data as it starts: addModifyAndDuplicateEndToEnd adds a
    // row to each of these four tables, so the two tests cannot share one set of data.
    const struct
    {
        const char *dataSet;
        const char *caption;
        const char *columnas;
        int filas;
    } casos[] = {{.dataSet = "cdsTNacComp",
                  .caption = "Catálogo Nacional de Competencias",
                  .columnas = "Código|Título|Comité|Fecha Aprobación|Nivel",
                  .filas = 3},
                 {.dataSet = "cdsTipoContratoSat",
                  .caption = "Tipos de Contrato",
                  .columnas = "Código|Descripción|Código SAT|Inglés",
                  .filas = 8},
                 {.dataSet = "cdsTipoJornadaSat",
                  .caption = "Tipos de Jornada",
                  .columnas = "Código|Descripción|Código SAT|Inglés",
                  .filas = 9},
                 {.dataSet = "cdsRiesgosPuestoSat",
                  .caption = "Riesgo de Puesto",
                  .columnas = "Código|Descripción|Código SAT|Inglés",
                  .filas = 6}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataSet);
        std::optional<ConfigPantallaTabla> config = configPantallaTabla(*dm, QString::fromLatin1(c.dataSet));
        // ASSERT is needed since the value is taken out of the optional on the next line.
        ASSERT_TRUE(config.has_value());
        PantallaTabla pantalla(*config);
        // The screen is connected before it is shown, so the model already has its rows when the
        // tester and the counts look at it.
        ASSERT_TRUE(pantalla.doConnect());
        pantalla.show();
        // Checks the rules of Qt's item models now and on each later change. Declared after the
        // screen, it is destroyed first and never outlives the model it watches.
        QAbstractItemModelTester tester(pantalla.grid()->model());
        EXPECT_EQ(pantalla.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(pantalla.grid()->model()->rowCount(), c.filas);
        // Compares the visible titles in order, so a hidden column is not counted and a moved one
        // fails.
        EXPECT_EQ(titulosVisibles(*pantalla.grid()), QString::fromUtf8(c.columnas).split(u'|'));
        tablasCaptura(&pantalla, QStringLiteral("pantalla_") + QString::fromLatin1(c.dataSet).mid(3));
        // Done while the tester still watches the model, so the changes made by disconnecting are
        // checked as well.
        pantalla.doDisconnect();
    }
}

} // namespace cardo
