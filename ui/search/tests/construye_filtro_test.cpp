/*
 * Checks how one filter item becomes SQL text and how the filter dialog joins several items into
 * one condition. The first test calls toSQL directly on hand-filled items; the other two open the
 * dialog through editaFiltro and drive it with ModalScript, whose answers run in the order the
 * dialogs open. The fixture replaces the dialog's outside sources with fixed ones: the default
 * date is 31/01/2021, active value kind 1 is 25, and the field search hands out the records queued
 * in campos while noting its arguments in entidades. The queue therefore has to be filled before
 * the dialog asks for a field.
 */
#include "ui/search/construye_filtro.h"
#include "reportes/campo_master.h"
#include "ui/search/vela_smart_list_box.h"

#include "foundation/error.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// A dictionary field of a test.
DiccionRecord construyeFiltroCampo(const char *nombre, const char *titulo, TipoGlobal tipo, int trango,
                                   int numero = -1, int valorac = 0, int rangoac = 0)
{
    DiccionRecord r;
    r.clasifi = 10;
    // Table and name together give the qualified form seen in the expected conditions, such as
    // COLABORA.CB_ACTIVO.
    r.tabla = QStringLiteral("COLABORA");
    r.nombre = QString::fromLatin1(nombre);
    r.titulo = QString::fromUtf8(titulo);
    r.tfield = tipo;
    r.trango = trango;
    // The yes/no, number and date fields leave this at -1; Puesto passes 5 and Rol the number of a
    // fixed list.
    r.numero = numero;
    // With 0 here the builder disables the active-value choice, which the last test checks on both
    // of its fields.
    r.valorac = valorac;
    // The salary field passes 2, and its item starts with the condition >0 although nothing was
    // typed.
    r.rangoac = rangoac;
    return r;
}

class ConstruyeFiltroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuentesFiltro fuentes;
        fuentes.fechaDefault = [] { return DateTime::encodeDate(2021, 1, 31); };
        fuentes.valorActivo = [](int tipo) { return tipo == 1 ? QStringLiteral("25") : QString(); };
        fuentes.escogeCampo = [this](int entidad, bool relaciones) {
            // The sign carries the relations flag, so entity 10 with relations is stored as -10.
            // Entity 0 stays 0 either way.
            entidades.append(entidad * (relaciones ? -1 : 1));
            // One record is used up per search, in queue order. An empty queue gives a default
            // record, because takeFirst needs a list with at least one element.
            return campos.empty() ? DiccionRecord{} : campos.takeFirst();
        };
        ConstruyeFiltro::setFuentes(std::move(fuentes));
    }
    // The sources are set on the class, not on one dialog, and escogeCampo captures this. Clearing
    // them keeps a later dialog from calling into a fixture that no longer exists.
    void TearDown() override { ConstruyeFiltro::setFuentes({}); }

    QList<DiccionRecord> campos;
    QList<int> entidades;
};

TEST_F(ConstruyeFiltroTest, itemsGiveTheConditionsOfTheirKind)
{
    // Follows the rule of the fixture's source, but is passed by hand because toSQL takes its
    // sources as arguments. The vaEmpleado row receives 25; a kind that receives an empty text
    // ends in an Error, as the last block of this test shows.
    const auto activo = [](int tipo) { return tipo == 1 ? QStringLiteral("25") : QString(); };
    const DateTime defecto = DateTime::encodeDate(2021, 1, 31);
    // Each row describes one item over the formula F. Columns that its kind does not use stay
    // blank, 0 or an empty date.
    const struct
    {
        const char *caso;
        TipoRango rango;
        TipoGlobal tipo;
        TipoRangoActivo eleccion;
        const char *inicial;
        const char *final;
        const char *lista;
        int posicion;
        DateTime desde;
        DateTime hasta;
        const char *esperado;
    } casos[] = {
        {"yes",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         "F='S'"},
        {"no",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         1,
         {},
         {},
         "F='N'"},
        {"both",
         TipoRango::rBool,
         TipoGlobal::tgBooleano,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         2,
         {},
         {},
         ""},
        {"numeric list",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raLista,
         "",
         "",
         "1,2,3",
         0,
         {},
         {},
         "F in ( 1,2,3 )"},
        {"text list",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raLista,
         "",
         "",
         "a,b",
         0,
         {},
         {},
         "F = 'a' OR F = 'b'"},
        {"text range",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raRango,
         "A",
         "C",
         "",
         0,
         {},
         {},
         "F>='A' AND F<='C'"},
        {"active",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgNumero,
         TipoRangoActivo::raActivo,
         "",
         "",
         "",
         0,
         {},
         {},
         "F = 25"},
        {"all codes",
         TipoRango::rRangoEntidad,
         TipoGlobal::tgTexto,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         ""},
        {"free",
         TipoRango::rNinguno,
         TipoGlobal::tgFloat,
         TipoRangoActivo::raTodos,
         ">0",
         "",
         "",
         0,
         {},
         {},
         "F >0"},
        {"only the last date",
         TipoRango::rFechas,
         TipoGlobal::tgFecha,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         DateTime::encodeDate(2021, 1, 31),
         "F <= \"31/01/2021\""},
        {"no dates: the default",
         TipoRango::rFechas,
         TipoGlobal::tgFecha,
         TipoRangoActivo::raTodos,
         "",
         "",
         "",
         0,
         {},
         {},
         "F >= \"31/01/2021\" AND F <= \"31/01/2021\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FiltroOpciones f;
        f.formula = QStringLiteral("F");
        f.titulo = QStringLiteral("T");
        f.tipoRango = c.rango;
        f.tipoCampo = c.tipo;
        f.tipoRangoActivo = c.eleccion;
        // Set for each row, but it shows only in the row that chooses raActivo.
        f.valorActivo = RDDValorActivo::vaEmpleado;
        f.rangoInicial = QString::fromUtf8(c.inicial);
        f.rangoFinal = QString::fromUtf8(c.final);
        f.lista = QString::fromUtf8(c.lista);
        // For a yes/no item 0 gives F='S', 1 gives F='N' and 2 gives no condition.
        f.posicion = c.posicion;
        f.fechaInicial = c.desde;
        // An empty first date is left out when the last one is set, giving just F <= the last
        // date. With both empty, the default date is used for both ends, which selects that single
        // day.
        f.fechaFinal = c.hasta;
        // The text of a single item has no parentheses, even for a list joined with OR. They
        // appear when the dialog combines items, where AND would otherwise bind tighter than the
        // OR.
        EXPECT_EQ(f.toSQL(activo, defecto), QString::fromUtf8(c.esperado));
    }

    FiltroOpciones letras;
    letras.formula = QStringLiteral("F");
    letras.titulo = QStringLiteral("Turno");
    letras.tipoRango = TipoRango::rRangoEntidad;
    letras.tipoCampo = TipoGlobal::tgNumero;
    letras.tipoRangoActivo = TipoRangoActivo::raLista;
    // The same kind of list passes as 1,2,3 in the table above; here the second element is not a
    // number, so the whole list is refused. The title is set because the message quotes it.
    letras.lista = QStringLiteral("1,x");
    try {
        letras.toSQL(activo, defecto);
        // Reached only if toSQL returns normally. Without this line a missing exception would let
        // the test pass.
        ADD_FAILURE() << "letters in a numeric list";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error en Filtro : Turno.\r\nNo Se Aceptan Letras"));
    }
    FiltroOpciones vacio;
    vacio.titulo = QStringLiteral("Sueldo");
    // rangoInicial stays empty. A code range set to raTodos may be blank and gives no condition,
    // but a free condition without text is an error.
    vacio.tipoRango = TipoRango::rNinguno;
    try {
        vacio.toSQL(activo, defecto);
        ADD_FAILURE() << "a blank free condition";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("El Filtro  \"Sueldo\" Se encuentra vacío"));
    }
    // The item still holds the list 1,x. With raActivo that list is not read, so the error
    // concerns the active value, which the lambda leaves empty for this kind.
    letras.tipoRangoActivo = TipoRangoActivo::raActivo;
    letras.valorActivo = RDDValorActivo::vaNumeroNomina;
    try {
        letras.toSQL(activo, defecto);
        ADD_FAILURE() << "an undefined active value";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("El valor activo Número de Nómina no está definido"));
    }
}

TEST_F(ConstruyeFiltroTest, joinsTheItemsInListOrderWithAnd)
{
    // Four searches are answered from here. The second record repeats the first field, so it must
    // not produce another item.
    campos = {construyeFiltroCampo("CB_ACTIVO", "Activo", TipoGlobal::tgBooleano, 4, -1, 0, 0),
              construyeFiltroCampo("CB_ACTIVO", "Activo", TipoGlobal::tgBooleano, 4),
              construyeFiltroCampo("CB_SALARIO", "Salario", TipoGlobal::tgFloat, 0, -1, 0, 2),
              construyeFiltroCampo("CB_FEC_ING", "Ingreso", TipoGlobal::tgFecha, 3)};
    ModalScript script;
    QStringList vistos;
    // Runs while editaFiltro is waiting on the dialog, so the locals captured by reference are
    // still alive.
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFiltro &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QStringLiteral("Constructor de Filtros y Condiciones"));
        QPushButton *agrega = forma.findChild<QPushButton *>(QStringLiteral("BAgregaFiltro"));
        QPushButton *borra = forma.findChild<QPushButton *>(QStringLiteral("bBorraFiltro"));
        EXPECT_FALSE(borra->isEnabled());
        vistos.append(forma.filtro()); // no items
        for (int i = 0; i < 4; ++i) {
            agrega->click();
        }
        EXPECT_EQ(forma.lbFiltro()->count(), 3) << "the same field twice is refused";
        EXPECT_TRUE(forma.panel(TipoRango::rFechas)->isVisibleTo(&forma));
        EXPECT_EQ(forma.panel(TipoRango::rFechas)->title(), QStringLiteral("Ingreso"));
        vistos.append(forma.filtro());
        // A double click on an entry leaves the list unchanged.
        QListWidgetItem *primero = forma.lbFiltro()->item(0);
        emit forma.lbFiltro()->itemDoubleClicked(primero);
        EXPECT_EQ(forma.lbFiltro()->count(), 3);
        // The yes/no item set to "No", then moved below the salary.
        forma.lbFiltro()->setCurrentRow(0);
        // The panel edits the selected item, so row 0 must be current before the click. BajarBtn
        // then turns the order Activo, Salario, Ingreso into Salario, Activo, Ingreso.
        forma.findChild<QAbstractButton *>(QStringLiteral("RBNo"))->click();
        forma.findChild<QAbstractButton *>(QStringLiteral("BajarBtn"))->click();
        vistos.append(forma.filtro());
        // Row 2 is still the date item after the move; deleting it leaves salary and yes/no.
        forma.lbFiltro()->setCurrentRow(2);
        borra->click();
        // Selects the salary again so that the typed text goes to its item and replaces >0.
        forma.lbFiltro()->setCurrentRow(0);
        forma.findChild<QPlainTextEdit *>(QStringLiteral("EAbiertoFiltro"))
            ->setPlainText(QStringLiteral("> 1000"));
        forma.ok()->click();
    });
    QString filtro = QStringLiteral("previo");
    ASSERT_TRUE(editaFiltro(10, filtro, true));
    // Stops the test here if the script did not get through its three readings, since at() needs a
    // valid index.
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_EQ(vistos.at(0), QString());
    EXPECT_EQ(vistos.at(1), QStringLiteral(" COLABORA.CB_ACTIVO='S' AND COLABORA.CB_SALARIO >0 AND "
                                           "COLABORA.CB_FEC_ING >= \"31/01/2021\" AND COLABORA.CB_FEC_ING <= "
                                           "\"31/01/2021\""));
    EXPECT_EQ(vistos.at(2), QStringLiteral(" COLABORA.CB_SALARIO >0 AND COLABORA.CB_ACTIVO='N' AND "
                                           "COLABORA.CB_FEC_ING >= \"31/01/2021\" AND COLABORA.CB_FEC_ING <= "
                                           "\"31/01/2021\""));
    // The result replaces the caller's text instead of being added to it: nothing of "previo"
    // remains.
    EXPECT_EQ(filtro, QStringLiteral(" COLABORA.CB_SALARIO > 1000 AND COLABORA.CB_ACTIVO='N'"));
    EXPECT_EQ(entidades.value(0), -10) << "the field search gets the entity and the relations";
}

TEST_F(ConstruyeFiltroTest, listAndEntityPanelsFollowTheItem)
{
    campos = {construyeFiltroCampo("CB_PUESTO", "Puesto", TipoGlobal::tgTexto, 1, 5, 0, 0),
              construyeFiltroCampo("CB_ROL", "Rol", TipoGlobal::tgNumero, 2,
                                   int(ListasFijas::lfRDDDefaultsLogico), 0, 3)};
    ModalScript script;
    // Answers the first editaFiltro call, which is cancelled before any field is searched. That is
    // why entity 7 leaves no trace in entidades.
    script.answer([](QDialog &dialogo) { static_cast<ConstruyeFiltro &>(dialogo).cancelar()->click(); });
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFiltro &>(dialogo);
        forma.agregaFiltro();
        EXPECT_FALSE(forma.findChild<QAbstractButton *>(QStringLiteral("RBActivoEntidad"))->isEnabled())
            << "a field without an active-value kind";
        EXPECT_FALSE(forma.findChild<QLineEdit *>(QStringLiteral("EInicialRangoEntidad"))->isEnabled());
        forma.findChild<QAbstractButton *>(QStringLiteral("RBListaEntidad"))->click();
        auto *lista = forma.findChild<QLineEdit *>(QStringLiteral("EListaRangoEntidad"));
        EXPECT_TRUE(lista->isEnabled());
        lista->setText(QStringLiteral("A1,B2"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the dialog
        // take over the list.
        emit lista->editingFinished();
        forma.agregaFiltro();
        auto *valores = forma.findChild<QListWidget *>(QStringLiteral("CLBSeleccionValores"));
        EXPECT_FALSE(forma.findChild<QAbstractButton *>(QStringLiteral("RBActivoLista"))->isEnabled());
        // Checking rows 1 and 2 gives the conditions = 1 and = 2, so for this list the row number
        // is the value written.
        valores->item(1)->setCheckState(Qt::Checked);
        valores->item(2)->setCheckState(Qt::Checked);
        // Leaving the item and coming back makes the panel fill again from the item. Both the
        // number of rows and the check marks must survive that.
        forma.lbFiltro()->setCurrentRow(0);
        forma.lbFiltro()->setCurrentRow(1);
        EXPECT_EQ(valores->count(), 3) << "selecting again shows the values once each";
        EXPECT_EQ(valores->item(1)->checkState(), Qt::Checked);
        forma.cancelar()->click();
    });
    QString filtro = QStringLiteral("previo");
    EXPECT_FALSE(editaFiltro(7, filtro, false));
    EXPECT_EQ(filtro, QString()) << "no items: an empty condition";
    // Cancelling returns false here too, yet filtro is written. A caller that wants to keep its
    // old condition must look at the result and not at the text.
    EXPECT_FALSE(editaFiltro(-1, filtro, false));
    EXPECT_EQ(filtro, QStringLiteral(" (COLABORA.CB_PUESTO = 'A1' OR COLABORA.CB_PUESTO = 'B2') AND "
                                     "(COLABORA.CB_ROL = 1 OR COLABORA.CB_ROL = 2)"))
        << "cancelling still gives the items built so far";
    EXPECT_EQ(entidades, (QList<int>{0, 0})) << "entity -1 leaves the builder's own entity";
}

} // namespace cardo
