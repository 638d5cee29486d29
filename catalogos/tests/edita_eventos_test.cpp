#include "tablas/tests/tablas_test_support.h"

#include "catalogos/tests/tipos_periodo_prueba.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/eventos_reglas.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/date_time.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/dm_tablas.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/edita_tabla.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <functional>

namespace cardo {

// The events' dialog against the stand-in: its enabling chains on showing, on clicks and on a
// move to another event, the termination date, the field list and the payroll types.
class EditaEventosTest : public TablasEndToEndTest
{
protected:
    // The base fixture goes first because catalogos, which the next steps dereference, is
    // inherited from it. The session is set last, without payroll types; tests that need them call
    // fijaSesion again.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        fijaSesion();
    }
    // Undoes SetUp in reverse: the editing is released while the base fixture, and the catalogos
    // it was installed on, still stand.
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // An empty tipos leaves the session without a source of payroll types. Calling this again
    // replaces the whole session, so every other answer is given anew with the same values.
    void fijaSesion(std::function<VelaLookupDataSet *()> tipos = {})
    {
        // The plaza lambda reads the flag when it is called, so a test can set plazas after SetUp
        // and need not install the session again. Any global other than 128 answers false. The
        // fixed day makes the date that a termination fills in predictable: 2027-06-15.
        fijaSesionEventosReglas(
            *catalogos, {.tiposPeriodo = std::move(tipos),
                         .lookupTablas = [this](const QString &nombre) { return dm->lookup(nombre); },
                         .numNiveles = [] { return 2; },
                         .nombreNivel = [](int nivel) { return QStringLiteral("Zona %1").arg(nivel); },
                         .globalBooleano = [this](int global) { return global == 128 && plazas; },
                         .hoy = [] { return QDate(2027, 6, 15); }});
    }

    // Asks the server directly and not the client's data set, so an edit that was not saved does
    // not show. A NULL comes back as an empty string.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Opens the dialog on the event of that code (a new one without code) and runs the answer in
    // it; the answer closes it, or Cancel does.
    void abre(const char *codigo, const std::function<void(EditaTabla &)> &respuesta)
    {
        VelaLookupDataSet &e = catalogos->cdsEventos();
        e.conectar();
        // A fatal assertion here leaves abre alone: the failure is recorded, but the calling test
        // goes on with its next statement.
        if (codigo != nullptr) {
            ASSERT_TRUE(e.locate(QStringLiteral("EV_CODIGO"), OleVariant(QString::fromLatin1(codigo))));
        }
        // The answer has to be queued before agregar or modificar, because the modal dialog runs
        // inside that call and the answer is what closes it.
        ModalScript forms;
        forms.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr) << form.metaObject()->className();
            respuesta(*d);
            if (d->isVisible()) {
                // The first Cancel can leave the dialog open, for instance by just dropping an
                // edit in progress; the second is pressed only if it is still visible.
                d->cancelar()->click();
            }
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        codigo == nullptr ? e.agregar() : e.modificar();
        // An answer still pending means that no dialog was shown, and so none of the checks in the
        // lambda ran.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    // Qt reports a control as disabled when a parent is, so this also sees a closed group box
    // around it. An unknown field returns false, but the recorded failure keeps a check for
    // "closed" from passing unnoticed.
    static bool habilitado(EditaTabla &d, const char *campo)
    {
        QWidget *c = d.control(QString::fromLatin1(campo));
        EXPECT_NE(c, nullptr) << campo;
        return c != nullptr && c->isEnabled();
    }

    // Reads the record, not the date control. A null field and an empty date both give an empty
    // string, so callers need not tell them apart.
    static QString fecha(EditaTabla &d)
    {
        const Field &f = d.tabla()->field(QStringLiteral("EV_FEC_BSS"));
        return f.isNull() || f.asDateTime().isEmpty() ? QString()
                                                      : f.asDateTime().toQDate().toString(Qt::ISODate);
    }

    // A click toggles, so calling this twice restores the box. Qt ignores a click on a disabled
    // button, hence a box that depends on another can be marked only after that other one has
    // opened it.
    static void marca(EditaTabla &d, const char *campo)
    {
        auto *caja = qobject_cast<QAbstractButton *>(d.control(QString::fromLatin1(campo)));
        ASSERT_NE(caja, nullptr) << campo;
        caja->click();
    }

    // Answer to global 128, read by the session's lambda at each question. The fixture is built
    // anew for each test, so it starts as false.
    bool plazas = false;
};

// Each box opens what depends on it, on showing and on its click; a termination fills an empty
// date with today's and clearing it empties the date again.
TEST_F(EditaEventosTest, enablingChainsFollowTheBoxes)
{
    abre("ANIVER", [&](EditaTabla &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eventos"));
        EXPECT_EQ(d.indexDerechos(), 152);
        EXPECT_EQ(d.paginas()->tabText(d.paginas()->currentIndex()), QStringLiteral("Filtros"));
        // State expected for ANIVER before any click. EV_ALTA is open because plazas is false; the
        // others wait for a box or a value that this event does not have yet.
        const struct
        {
            const char *campo;
            bool esperado;
        } inicio[] = {{"EV_PATRON", false},  {"EV_M_ANTIG", false}, {"EV_M_SVAC", false},
                      {"EV_MOT_BAJ", false}, {"EV_NOMTIPO", false}, {"EV_FEC_BSS", false},
                      {"EV_AUTOSAL", false}, {"EV_TIPNOM", false},  {"EV_FEC_CON", false},
                      {"EV_ALTA", true}};
        for (const auto &c : inicio) {
            EXPECT_EQ(habilitado(d, c.campo), c.esperado) << c.campo;
        }
        EXPECT_FALSE(d.findChild<QGroupBox *>(QStringLiteral("EV_M_TVAC"))->isEnabled());
        EXPECT_FALSE(d.findChild<QGroupBox *>(QString::fromUtf8("Ultima Nómina"))->isEnabled());
        EXPECT_EQ(fecha(d), QString());

        marca(d, "EV_BAJA");
        EXPECT_TRUE(habilitado(d, "EV_MOT_BAJ"));
        EXPECT_TRUE(habilitado(d, "EV_FEC_BSS"));
        EXPECT_TRUE(d.findChild<QGroupBox *>(QString::fromUtf8("Ultima Nómina"))->isEnabled());
        EXPECT_EQ(fecha(d), QStringLiteral("2027-06-15"));
        // The second click clears the termination, which must close the reason and take back the
        // date filled above.
        marca(d, "EV_BAJA");
        EXPECT_FALSE(habilitado(d, "EV_MOT_BAJ"));
        EXPECT_EQ(fecha(d), QString());

        marca(d, "EV_TABULA");
        EXPECT_TRUE(habilitado(d, "EV_AUTOSAL"));
        marca(d, "EV_CAMBNOM");
        EXPECT_TRUE(habilitado(d, "EV_TIPNOM"));

        // The vacations follow the kept seniority, which follows the re-hire.
        marca(d, "EV_ALTA");
        // EV_M_SVAC opens with this single click because EV_M_ANTIG already stands marked; the
        // click on EV_M_ANTIG further down therefore clears it and closes EV_M_SVAC.
        EXPECT_TRUE(habilitado(d, "EV_PATRON"));
        EXPECT_TRUE(habilitado(d, "EV_M_ANTIG"));
        EXPECT_TRUE(habilitado(d, "EV_M_SVAC"));
        EXPECT_FALSE(d.findChild<QGroupBox *>(QStringLiteral("EV_M_TVAC"))->isEnabled());
        marca(d, "EV_M_SVAC");
        EXPECT_TRUE(d.findChild<QGroupBox *>(QStringLiteral("EV_M_TVAC"))->isEnabled());
        // The number at the end of the button's name is the value stored: EV_M_TVAC_1 writes 1 in
        // the field.
        d.findChild<QRadioButton *>(QStringLiteral("EV_M_TVAC_1"))->click();
        EXPECT_EQ(d.tabla()->field(QStringLiteral("EV_M_TVAC")).asInteger(), 1);
        marca(d, "EV_M_ANTIG");
        EXPECT_FALSE(habilitado(d, "EV_M_SVAC"));
        EXPECT_FALSE(d.findChild<QGroupBox *>(QStringLiteral("EV_M_TVAC"))->isEnabled());
        // Marks the seniority again before clearing the re-hire, so that EV_M_SVAC closes through
        // the whole chain and not because EV_M_ANTIG was left clear.
        marca(d, "EV_M_ANTIG");
        marca(d, "EV_ALTA");
        EXPECT_FALSE(habilitado(d, "EV_M_ANTIG"));
        EXPECT_FALSE(habilitado(d, "EV_M_SVAC"));

        // A contract opens its renewal date.
        auto *contrato = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("EV_CONTRAT")));
        ASSERT_NE(contrato, nullptr);
        // Written in the record and not through the lookup, so the renewal date must open in
        // response to the field's change.
        d.tabla()->field(QStringLiteral("EV_CONTRAT")).setAsString(QStringLiteral("D"));
        EXPECT_TRUE(habilitado(d, "EV_FEC_CON"));

        // Levels beyond those in use are not shown; the others take their names.
        EXPECT_EQ(d.etiqueta(QStringLiteral("EV_NIVEL2"))->text(), QStringLiteral("Zona 2:"));
        EXPECT_FALSE(d.control(QStringLiteral("EV_NIVEL3"))->isVisibleTo(&d));
        // Compares pointers: the lookup must use the very data set that the session's lookupTablas
        // returns, not another with the same rows.
        EXPECT_EQ(qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("EV_KARDEX")))->lookupDataset(),
                  dm->lookup(QStringLiteral("cdsMovKardex")));
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("catalogos_eventos"));
    });
    // The boxes, the radio button and the contract changed above were not accepted, so abre's
    // Cancel must leave no change behind in the data set.
    EXPECT_EQ(catalogos->cdsEventos().changeCount(), 0);
}

// Opening a termination without date fills it; a move to another event runs every rule again
// from the new row (not only the contract's), and leaves the date of the row alone.
TEST_F(EditaEventosTest, aMoveRunsEveryRuleAgain)
{
    sqlExec(demo(), QStringLiteral("UPDATE EVENTO SET EV_FEC_BSS = NULL WHERE EV_CODIGO = 'FINCON'"));
    abre("FINCON", [&](EditaTabla &d) {
        EXPECT_TRUE(habilitado(d, "EV_MOT_BAJ"));
        EXPECT_EQ(fecha(d), QStringLiteral("2027-06-15"));
        // The date filled on opening exists only in the record being edited. Dropping it lets the
        // return to FINCON, further down, find the date empty again.
        d.tabla()->cancel();
        // Each move checks a control that must close along with one that must open, so a state
        // left over from the previous row would show.
        ASSERT_TRUE(d.tabla()->locate(QStringLiteral("EV_CODIGO"), OleVariant(QStringLiteral("CAMNOM"))));
        EXPECT_FALSE(habilitado(d, "EV_MOT_BAJ"));
        EXPECT_TRUE(habilitado(d, "EV_TIPNOM"));
        EXPECT_FALSE(habilitado(d, "EV_FEC_CON"));
        ASSERT_TRUE(d.tabla()->locate(QStringLiteral("EV_CODIGO"), OleVariant(QStringLiteral("RENCON"))));
        EXPECT_FALSE(habilitado(d, "EV_TIPNOM"));
        EXPECT_TRUE(habilitado(d, "EV_FEC_CON"));
        ASSERT_TRUE(d.tabla()->locate(QStringLiteral("EV_CODIGO"), OleVariant(QStringLiteral("FINCON"))));
        EXPECT_TRUE(habilitado(d, "EV_MOT_BAJ"));
        // Here FINCON is reached by a move and not by opening: its controls open, but no date is
        // filled in and the row is not put in edit.
        EXPECT_EQ(fecha(d), QString());
        EXPECT_FALSE(d.tabla()->isEditing());
    });
    // With the plaza validations on, no event re-hires.
    plazas = true;
    // ANIVER has EV_ALTA open in the test above, so the closed box here comes from the plazas flag
    // alone.
    abre("ANIVER", [&](EditaTabla &d) { EXPECT_FALSE(habilitado(d, "EV_ALTA")); });
}

// The field list starts with "< Ninguno >" and holds the names in ascending order; choosing it
// stores a blank. The condition is kept in its own column.
TEST_F(EditaEventosTest, fieldListAndNoneStoresABlank)
{
    // The event must start with a field chosen; otherwise storing a blank later would prove
    // nothing.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_CAMPO FROM EVENTO WHERE EV_CODIGO = 'ANIVER'")),
              QStringLiteral("CB_G_FEC_1"));
    abre("ANIVER", [&](EditaTabla &d) {
        auto *campo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("EV_CAMPO")));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->currentText(), QStringLiteral("CB_G_FEC_1"));
        // Guards the checks that follow, since an empty or very short list would pass the order
        // and duplicate tests trivially.
        ASSERT_GT(campo->count(), 100);
        EXPECT_EQ(campo->itemText(0), QStringLiteral("< Ninguno >"));
        QStringList nombres;
        for (int i = 1; i < campo->count(); ++i) {
            nombres.append(campo->itemText(i));
        }
        QStringList ordenados = nombres;
        // The default sort compares character codes, so CB_G_TEX24 goes before CB_G_TEX_4: "2" has
        // a lower code than "_".
        ordenados.sort();
        EXPECT_EQ(nombres, ordenados);
        EXPECT_EQ(nombres.count(QStringLiteral("CB_G_TEX_4")), 1);
        EXPECT_EQ(nombres.count(QStringLiteral("CB_G_TEX_5")), 0);
        EXPECT_EQ(nombres.count(QStringLiteral("CB_G_TEX24")), 1);
        EXPECT_EQ(nombres.count(QStringLiteral("EV_TIPNOM")), 1);
        // Works on a copy because removeDuplicates changes the list; it returns how many it
        // removed, so 0 means that every name is unique.
        QStringList unicos = nombres;
        EXPECT_EQ(unicos.removeDuplicates(), 0);
        campo->setFocus(Qt::MouseFocusReason);
        campo->setCurrentIndex(0);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it to have the choice treated as one.
        emit campo->activated(0);
        d.tabla()->field(QStringLiteral("EV_QUERY")).setAsString(QStringLiteral("ACTIVOS"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    // Accepts a NULL, an empty text or blanks alike as "no field", whichever the column ends up
    // holding.
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT COALESCE(TRIM(EV_CAMPO), '') FROM EVENTO WHERE EV_CODIGO = 'ANIVER'")),
              QString());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_QUERY FROM EVENTO WHERE EV_CODIGO = 'ANIVER'")),
              QStringLiteral("ACTIVOS"));
}

// A payroll type the user's confidentiality does not allow is refused with its text and the
// combo shows the stored type again.
TEST_F(EditaEventosTest, aForbiddenPayrollTypeIsRefused)
{
    VelaLookupDataSet tipos;
    // With the user's level set to "A" below, type 1 has no level and passes, type 2 matches, and
    // type 3, of level "C", is refused.
    llenaTiposPeriodoPrueba(tipos, {{1, ""}, {2, "A"}, {3, "C"}});
    fijaSesion([&tipos] { return &tipos; });
    const QString antes = VelaClientDataSet::globales().nivelesConfidencialidad;
    // The globals outlive the test, so the guard puts the level back even when a fatal assertion
    // leaves the test early.
    const auto restaura = qScopeGuard([&] { VelaClientDataSet::globales().nivelesConfidencialidad = antes; });
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("A");
    abre("CAMNOM", [&](EditaTabla &d) {
        auto *tipo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("EV_TIPNOM")));
        ASSERT_NE(tipo, nullptr);
        ASSERT_TRUE(tipo->isEnabled());
        EXPECT_EQ(tipo->listaFija(), ListasFijas::lfTipoPeriodo);
        d.doEdit();
        ASSERT_TRUE(d.editando());
        // What the combo writes when the type is chosen.
        QString error;
        // The refusal arrives as an exception from the assignment itself. If none is thrown, error
        // stays empty and the comparison below fails.
        try {
            d.tabla()->field(QStringLiteral("EV_TIPNOM")).setAsInteger(3);
        } catch (const DataSetError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QStringLiteral("No es posible asignar el tipo de nómina: '%1' ")
                             .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, 3)));
        EXPECT_EQ(d.tabla()->field(QStringLiteral("EV_TIPNOM")).asInteger(), 1);
        // Type 2 is within the user's level, so it is taken, and the record can then be saved with
        // EV_TIPNOM still at 1.
        EXPECT_NO_THROW(d.tabla()->field(QStringLiteral("EV_NOMTIPO")).setAsInteger(2));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_TIPNOM FROM EVENTO WHERE EV_CODIGO = 'CAMNOM'")),
              QStringLiteral("1"));
}

// The same refusal through the combo itself, on the session's list of types: the forbidden type
// chosen is refused with its box when the record is taken, the type stays the stored one, and an
// allowed type chosen the same way is saved.
TEST_F(EditaEventosTest, aForbiddenPayrollTypeChosenInTheComboIsRefused)
{
    // Keeps whether a list existed as well as its contents: the guard creates it again if it did
    // and destroys it if not.
    const std::optional<QStringList> lista = listaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
    const QString antes = VelaClientDataSet::globales().nivelesConfidencialidad;
    const auto restaura = qScopeGuard([&] {
        VelaClientDataSet::globales().nivelesConfidencialidad = antes;
        if (lista) {
            creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, *lista);
        } else {
            destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
        }
    });
    // These names are what the combo shows and the refusal quotes: type 1 reads "Semanal" and type
    // 3 "Quincenal".
    creaListaEnEjecucion(
        ListaEnEjecucion::ListaTipoPeriodo,
        {QStringLiteral("1=Semanal"), QStringLiteral("2=Catorcenal"), QStringLiteral("3=Quincenal")});
    VelaLookupDataSet tipos;
    llenaTiposPeriodoPrueba(tipos, {{1, ""}, {2, "A"}, {3, "C"}});
    fijaSesion([&tipos] { return &tipos; });
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("A");
    // SetUp installed the editing before this list existed; it is installed again now that the
    // list, the types and the level are in place.
    liberaEdicionCatalogos();
    instalaEdicionCatalogos(*catalogos);
    const auto elige = [](VelaDBKeyCombo &combo, int tipo) {
        // Looks the type up by its text, because a row's position in the combo need not equal the
        // type's number.
        const int i = combo.findText(obtieneElemento(ListasFijas::lfTipoPeriodo, tipo));
        ASSERT_GE(i, 0) << tipo;
        combo.setFocus(Qt::MouseFocusReason);
        combo.setCurrentIndex(i);
        emit combo.activated(i);
    };
    abre("CAMNOM", [&](EditaTabla &d) {
        auto *combo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("EV_TIPNOM")));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Semanal"));
        d.doEdit();
        elige(*combo, 3);
        {
            DialogScript cajas;
            // Up to three boxes are answered, as the refusal may show more than one; the text of
            // the first is the one checked.
            cajas.answer({mrOk, mrOk, mrOk});
            d.ok()->click();
            ASSERT_FALSE(cajas.shown().empty());
            EXPECT_EQ(cajas.shown()[0].mensaje,
                      QStringLiteral("No es posible asignar el tipo de nómina: 'Quincenal' "));
        }
        EXPECT_EQ(d.tabla()->field(QStringLiteral("EV_TIPNOM")).asInteger(), 1);
        // The refused record may still be in edit; cancelling it keeps the attempt from carrying
        // over into the next opening.
        if (d.editando()) {
            d.tabla()->cancel();
        }
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_TIPNOM FROM EVENTO WHERE EV_CODIGO = 'CAMNOM'")),
              QStringLiteral("1"));
    abre("CAMNOM", [&](EditaTabla &d) {
        auto *combo = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("EV_TIPNOM")));
        ASSERT_NE(combo, nullptr);
        d.doEdit();
        // Type 2, of level "A", goes through the same steps as type 3 did, which shows that the
        // refusal depends on the level and not on using the combo.
        elige(*combo, 2);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_TIPNOM FROM EVENTO WHERE EV_CODIGO = 'CAMNOM'")),
              QStringLiteral("2"));
}

} // namespace cardo
