/*
 * End-to-end tests drive the concept dialog, the concepts screen and the identities screen over a
 * demo database, then compare control states, field values, message texts and the rows left on the
 * server. The fixture builds one catalogue module per test and answers rights from plain members,
 * so a test changes the user by setting a flag before it opens a form. Modal forms and message
 * boxes are answered by scripts, which must be in place before the call that opens them. The
 * fixture's opener runs a test's checks inside the open dialog and closes it afterwards. Identity
 * searches go to a scripted object that picks a preset code.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/conceptos.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/widgets/edita_conceptos.h"
#include "catalogos/widgets/importa_conceptos_dialogo.h"
#include "catalogos/widgets/pantalla_identidades.h"
#include "foundation/widgets/control_tools.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/lookup_search_dialog.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/memo_tabla.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <set>

namespace cardo {

namespace {

// The identity search's dialog: picks the code given (nothing: Cancel) and may change the row
// offered before it is chosen.
class BusquedaIdentidad final : public LookupSearchDialog
{
public:
    // Returns false for an empty choice or a code the data set lacks, and then leaves llave and
    // descripcion as they came. On success the data set stands on the chosen row: with elige "30"
    // it locates ID_NUMERO 30, sets llave to "30" and reads that row's ID_DESCRIP.
    bool muestraBusqueda(VelaLookupDataSet &ds, const QString &, QString &llave, QString &descripcion, bool,
                         bool, bool) override
    {
        // Counted before any exit, so 0 proves that the search was never shown, while a cancelled
        // search still counts.
        ++veces;
        // The empty test goes first because toInt() of an empty string is 0, which would otherwise
        // be searched for as an identity number.
        if (elige.isEmpty() || !ds.locate(QStringLiteral("ID_NUMERO"), OleVariant(elige.toInt()))) {
            return false;
        }
        // Posted before returning, so the caller already finds ID_P_EDIT = N in the row it copies
        // from.
        if (reservada) {
            ds.edit();
            ds.field(QStringLiteral("ID_P_EDIT")).setAsString(QStringLiteral("N"));
            ds.post();
        }
        llave = elige;
        descripcion = ds.field(QStringLiteral("ID_DESCRIP")).asString();
        return true;
    }
    // Code to pick, as text; empty stands for Cancel. It keeps its value between searches until a
    // test changes it.
    QString elige;
    bool reservada = false;
    int veces = 0;
};

} // namespace

// The payroll concept's dialog against the stand-in, in a test database (no authorizer asked).
class EditaConceptosTest : public TablasEndToEndTest
{
protected:
    // The base prepares its environment first, then the module is built, and only then are the
    // edit hooks installed on it.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        // Dropped explicitly because an assignment alone would build the new module while the old
        // one still existed.
        catalogos.reset();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // The lambdas capture this and read the members at the moment of the question, so a test
        // may change modifica, especial or grupo after SetUp and the next question gets the new
        // answer.
        cc.tieneDerecho = [this](int indice, int bit) { return permite(indice, bit); };
        cc.usuarioActivo = [this] { return InfoUsuario{.codigo = 1, .grupo = grupo}; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        // The forms' services get the same answers as the module; with only one of the two
        // replaced they could disagree about a right.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return permite(indice, bit);
        };
        instalaEdicionCatalogos(*catalogos);
        // Set on the state of this module, so a test that builds a second DmCatalogos has to set
        // it again on that one.
        autorizacionConceptos(*catalogos).sesion.baseDatosPrueba = [] { return true; };
        // Installed by address, so the member must be withdrawn before the fixture is destroyed;
        // TearDown does it.
        LookupSearchDialog::install(&busqueda);
    }
    // Undoes SetUp from the end: the search pointer first, then the edit hooks, and the base last,
    // so that nothing still points to the fixture when the base tears down its environment.
    void TearDown() override
    {
        LookupSearchDialog::install(nullptr);
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // The modify bit of right 144 follows modifica, any bit of right 790 follows especial, and the
    // rest is granted. With modifica false, 144 is refused for kBitModificacion but still granted
    // for its other bits, which makes a user who may consult and not change.
    bool permite(int indice, int bit) const
    {
        if (indice == 144 && bit == kBitModificacion) {
            return modifica;
        }
        if (indice == 790) {
            return especial;
        }
        return true;
    }

    // Asks the database directly and not the module's data sets, so the value is the one stored
    // and not one waiting in memory.
    QVariant enServidor(const QString &sql) { return sqlScalar(demo(), sql); }

    // Opens the dialog on the concept (0: a new one) and runs the answer; Cancel closes it.
    void abre(int concepto, const std::function<void(EditCatConceptos &)> &respuesta)
    {
        // The list is connected before locating because the dialog opens on the record the list
        // stands on.
        VelaLookupDataSet &lista = catalogos->cdsConceptos();
        lista.conectar();
        if (concepto > 0) {
            ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(concepto)));
        }
        ModalScript forms;
        // The answer is registered before agregar or modificar is called, since the checks run
        // while that call is still holding the dialog open.
        forms.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<EditCatConceptos *>(&form);
            ASSERT_NE(d, nullptr) << form.metaObject()->className();
            respuesta(*d);
            // Closing takes one or two clicks. If the test left the dialog in edit, the first
            // click gives up the changes and the second closes it; if it was browsing, the first
            // click closes it and isVisible() ends the loop.
            for (int i = 0; i < 2 && d->isVisible(); ++i) {
                // A script the test still holds active keeps receiving the boxes, so the test can
                // read them in shown() after abre returns; otherwise a local script answers No.
                if (DialogScript::active()) {
                    d->cancelar()->click();
                    continue;
                }
                DialogScript cierre;
                cierre.answer({mrNo, mrNo});
                d->cancelar()->click();
            }
        });
        concepto == 0 ? lista.agregar() : lista.modificar();
        // No pending answer means that the dialog was opened. Without this check a dialog that
        // never appeared would skip all the test's expectations unnoticed.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    // An unknown name is recorded as a failure and also returns false, so an expectation that a
    // control is closed cannot pass on a misspelt field. Qt's isEnabled() is false inside a
    // disabled parent too, so this is the effective state and not just the control's own flag.
    static bool habilitado(EditCatConceptos &d, const char *campo)
    {
        QWidget *c = d.control(QString::fromLatin1(campo));
        EXPECT_NE(c, nullptr) << campo;
        return c != nullptr && c->isEnabled();
    }
    // Gives the field of the dialog's data set and not the widget's text. Writing through it
    // simulates no click, key or focus change; use elige or marca when the control itself has to
    // act.
    static Field &campo(EditCatConceptos &d, const char *nombre)
    {
        return d.dataSource()->dataSet()->field(QString::fromLatin1(nombre));
    }
    // linea is the key and not a position in the list: elige(d, "CO_SAT_CLP", 4) leads to the
    // filter TB_SAT_CLA = 4. The combo takes the focus first, as it does when a user picks with
    // the mouse.
    static void elige(EditCatConceptos &d, const char *nombre, int linea)
    {
        auto *combo = qobject_cast<VelaDBKeyCombo *>(d.control(QString::fromLatin1(nombre)));
        ASSERT_NE(combo, nullptr) << nombre;
        combo->setFocus(Qt::MouseFocusReason);
        combo->setValor(linea);
    }
    // A click toggles a check box, so the result depends on its earlier state: a box already on
    // ends up off. Qt ignores click() on a disabled button.
    static void marca(EditCatConceptos &d, const char *nombre)
    {
        auto *caja = qobject_cast<QAbstractButton *>(d.control(QString::fromLatin1(nombre)));
        ASSERT_NE(caja, nullptr) << nombre;
        caja->click();
    }

    // The defaults describe a user who may modify concepts but lacks the special permission over
    // reserved identities.
    bool modifica = true;
    bool especial = false;
    // Group 2 by default, because group 1 is treated apart: it keeps reserved identities closed
    // even with especial set.
    int grupo = 2;
    BusquedaIdentidad busqueda;
};

// A new concept takes the number after the last user concept and the defaults; the type rules set
// the print, stamping and perception flags; the save warns of a perception without its SAT
// classification and shows the stamping tab; the number closes once saved.
TEST_F(EditaConceptosTest, newConceptNumberDefaultsTypeRulesAndAfterSaveWarning)
{
    // Worked out before the dialog opens. The bound leaves the concepts from 1000 up out of the
    // maximum: if the highest below it were 80, the dialog would have to propose 81 although 1000
    // exists.
    const int siguiente =
        enServidor(QStringLiteral("SELECT MAX(CO_NUMERO) FROM CONCEPTO WHERE CO_NUMERO < 1000")).toInt() + 1;
    abre(0, [&](EditCatConceptos &d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Conceptos de Nómina"));
        EXPECT_EQ(d.indexDerechos(), 144);
        ASSERT_TRUE(d.insertando());
        EXPECT_EQ(campo(d, "CO_NUMERO").asInteger(), siguiente);
        EXPECT_TRUE(habilitado(d, "CO_NUMERO"));
        // Only the first element names std::pair; the element type deduced from it is then applied
        // to the other braces.
        for (const auto &[nombre, valor] : {std::pair{"CO_TIPO", "1"},
                                            {"CO_ACTIVO", "S"},
                                            {"CO_TIMBRA", "S"},
                                            {"CO_A_PTU", "S"},
                                            {"CO_G_ISPT", "S"},
                                            {"CO_MENSUAL", "N"},
                                            {"CO_SAT_CLP", "0"},
                                            {"CO_VER_ACC", "N"},
                                            {"CO_SUMRECI", "S"}}) {
            EXPECT_EQ(campo(d, nombre).asString(), QString::fromLatin1(valor)) << nombre;
        }
        EXPECT_TRUE(d.grupo(QStringLiteral("gbPositivo"))->isEnabled());
        // Type 6 must turn off five flags that the user never touched and close both groups, so
        // the expectations below test the rule and not the input.
        elige(d, "CO_TIPO", 6);
        for (const char *no : {"CO_IMPRIME", "CO_LISTADO", "CO_TIMBRA", "CO_A_PTU", "CO_G_ISPT"}) {
            EXPECT_EQ(campo(d, no).asString(), QStringLiteral("N")) << no;
        }
        EXPECT_FALSE(d.grupo(QStringLiteral("gbPositivo"))->isEnabled());
        EXPECT_FALSE(d.grupo(QStringLiteral("gbPercepcion"))->isEnabled());
        // Switched on by hand so that the return to type 1 has something to reset. CO_MENSUAL
        // starts as N, this click makes it S, and the N expected further down can then only come
        // from the type rule.
        marca(d, "CO_MENSUAL");
        elige(d, "CO_TIPO", 1);
        for (const char *si : {"CO_IMPRIME", "CO_LISTADO", "CO_TIMBRA", "CO_A_PTU", "CO_G_ISPT"}) {
            EXPECT_EQ(campo(d, si).asString(), QStringLiteral("S")) << si;
        }
        for (const char *no : {"CO_MENSUAL", "CO_G_IMSS", "CO_ISN"}) {
            EXPECT_EQ(campo(d, no).asString(), QStringLiteral("N")) << no;
        }
        EXPECT_TRUE(d.grupo(QStringLiteral("gbPositivo"))->isEnabled());
        campo(d, "CO_DESCRIP").setAsString(QString::fromUtf8("Compensación por antigüedad"));
        // No SAT type has been given, which is what brings the box. The dialog has already left
        // edit when it is checked, so the box is a warning and did not stop the save.
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QString::fromUtf8("El concepto no tiene configuración de timbrado, verifique la clave SAT y "
                              "tratamiento de exento que le corresponde."));
        EXPECT_EQ(d.paginas()->tabText(d.paginas()->currentIndex()), QStringLiteral("Timbrado"));
        EXPECT_FALSE(habilitado(d, "CO_NUMERO"));
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("catalogos_concepto_nuevo"));
    });
    // Asked once the dialog is closed, with the number foreseen at the start, so it confirms both
    // the stored row and the key it was stored under.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = %1").arg(siguiente))
            .toString(),
        QString::fromUtf8("Compensación por antigüedad"));
}

// The SAT types follow their classes (filtered by them), the bridge concept the treatment, whose
// "Exento por Concepto" narrows the concepts' search; each post check refuses with its text and
// keeps the dialog in edit; a bridge concept of another kind is warned of after the save.
TEST_F(EditaConceptosTest, satRulesPostChecksAndBridgeWarning)
{
    // Concept 12 starts with its positive type open and filtered by class 1 and its negative type
    // closed, which shows both states of the rule on one record.
    abre(12, [&](EditCatConceptos &d) {
        auto *tpp = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("CO_SAT_TPP")));
        ASSERT_NE(tpp, nullptr);
        EXPECT_TRUE(tpp->isEnabled());
        EXPECT_EQ(tpp->filtro(), QStringLiteral("(TB_SAT_CLA = 1)"));
        EXPECT_FALSE(habilitado(d, "CO_SAT_TPN"));
        d.doEdit();
        const struct
        {
            // exento is the treatment chosen, puente whether the bridge concept opens, and modo
            // the search mode left in the module's state. Treatment 3 opens it with mode 3, 6
            // opens it with mode 0, and 2 closes it.
            int exento;
            bool puente;
            int modo;
        } tratamientos[] = {{3, true, 3}, {6, true, 0}, {2, false, 0}};
        for (const auto &t : tratamientos) {
            // The order of the cases matters: going from 3 to 6 must give up mode 3, and 2 must
            // close a control that the earlier cases left open.
            elige(d, "CO_SAT_EXE", t.exento);
            EXPECT_EQ(habilitado(d, "CO_SAT_CON"), t.puente) << t.exento;
            EXPECT_EQ(ConceptosCatalogos::estado(*catalogos).modoBusqueda, t.modo) << t.exento;
        }
        // The filter must follow the class at once, from TB_SAT_CLA = 1 to TB_SAT_CLA = 4, in the
        // same lookup object and without opening the dialog again.
        elige(d, "CO_SAT_CLP", 4);
        EXPECT_TRUE(tpp->isEnabled());
        EXPECT_EQ(tpp->filtro(), QStringLiteral("(TB_SAT_CLA = 4)"));
        // Gives up all the changes made so far, so the cases below start from the stored record.
        d.cancelar()->click();

        // Each case writes only the fields it lists, and the rest keep their stored values. In the
        // last one both limits are switched on and the lower one, 100, is above the upper one, 50.
        const struct
        {
            const char *caso;
            std::vector<std::pair<const char *, const char *>> valores;
            const char *mensaje;
        } casos[] = {
            {"tipo positivo",
             {{"CO_SAT_CLP", "1"}},
             "Tipo de Percepción/Deducción en Montos Positivos no puede quedar vacío"},
            {"tipo negativo",
             {{"CO_SAT_CLN", "2"}},
             "Tipo de Percepción/Deducción en Montos Negativos no puede quedar vacío"},
            {"puente", {{"CO_SAT_EXE", "3"}}, "Concepto para Gravado/Exento debe estar capturado"},
            {"límites",
             {{"CO_VER_INF", "S"}, {"CO_VER_SUP", "S"}, {"CO_LIM_INF", "100"}, {"CO_LIM_SUP", "50"}},
             "El Límite Inferior no puede ser mayor al Límite Superior"},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caso);
            // Each round enters edit again and ends by cancelling, so a refused value does not
            // reach the next case. Otherwise the class set in the first case would still raise its
            // own message in the later ones.
            d.doEdit();
            ASSERT_TRUE(d.editando());
            for (const auto &[nombre, valor] : c.valores) {
                campo(d, nombre).setAsString(QString::fromUtf8(valor));
            }
            DialogScript cajas;
            cajas.answer(mrOk);
            d.ok()->click();
            // Exactly one box: the save stops at the refusal, and the expectation after it shows
            // that what was typed is still open for correction.
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(d.editando());
            d.cancelar()->click();
        }
        // A bridge concept that is not an exempt company obligation is warned of after the save.
        d.doEdit();
        // Treatment 3 needs a bridge concept and concept 1 is given, so the check that refused the
        // "puente" case now passes and only the warning about concept 1 is left.
        campo(d, "CO_SAT_EXE").setAsInteger(3);
        campo(d, "CO_SAT_CON").setAsInteger(1);
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QStringLiteral("El concepto puente #1 Sueldo debe configurarse propiamente para ser tomado como "
                           "Exento"));
    });
    // The warning undoes nothing: the bridge concept is in the table.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_SAT_CON FROM CONCEPTO WHERE CO_NUMERO = 12")).toInt(), 1);
}

// A reserved identity closes the concept's properties and its identity to users without the
// special permission (group 1 never holds it), not the receipt, limits and access; an identity
// that cannot be found keeps them closed after its error box.
TEST_F(EditaConceptosTest, identityRulesAndTheReservedLock)
{
    // abierto is the result expected for the properties and the identity alike. The third case has
    // the special permission and still stays closed, so the group outweighs the permission.
    const struct
    {
        const char *caso;
        bool especial;
        int grupo;
        bool abierto;
    } casos[] = {
        {"sin permiso", false, 2, false}, {"con permiso", true, 2, true}, {"grupo 1", true, 1, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both are set before opening, because the dialog's controls are checked as they stand
        // right after it opens.
        especial = c.especial;
        grupo = c.grupo;
        abre(1, [&](EditCatConceptos &d) {
            // Confirms that concept 1 carries an identity; without one the closed controls would
            // prove nothing about the reserved lock.
            EXPECT_EQ(campo(d, "ID_NUMERO").asInteger(), 1);
            EXPECT_EQ(d.propiedadesEditables(), c.abierto);
            EXPECT_EQ(d.identidadCambiable(), c.abierto);
            for (const char *cerrado :
                 {"CO_TIPO", "CO_TIMBRA", "CO_FORMULA", "CO_X_ISPT", "ID_NUMERO", "CO_SAT_CLP"}) {
                EXPECT_EQ(habilitado(d, cerrado), c.abierto) << cerrado;
            }
            EXPECT_EQ(d.botonFormula(QStringLiteral("CO_FORMULA"))->isEnabled(), c.abierto);
            // These stay open in the three cases, so the lock closes a chosen part of the dialog
            // and not the whole of it.
            for (const char *abierto : {"CO_RECIBO", "CO_SUB_CTA", "CO_VER_INF", "CO_DESCRIP"}) {
                EXPECT_TRUE(habilitado(d, abierto)) << abierto;
            }
        });
    }
    especial = false;
    grupo = 2;
    // Written straight to the table before opening, so that the dialog meets a number for which
    // there is no identity.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET ID_NUMERO = 99 WHERE CO_NUMERO = 12"));
    // Declared outside abre because the box appears while the dialog is opening, before the answer
    // runs. There are three answers in case the check is repeated, and only the first box is
    // examined.
    DialogScript cajas;
    cajas.answer({mrOk, mrOk, mrOk});
    abre(12, [&](EditCatConceptos &d) {
        EXPECT_FALSE(d.propiedadesEditables());
        EXPECT_FALSE(habilitado(d, "CO_TIPO"));
        EXPECT_FALSE(habilitado(d, "CO_FORMULA"));
    });
    // An assertion and not an expectation, since the next statements index the first box.
    ASSERT_GE(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al verificar Identidad"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("No se encontró Identidad: 99"));
}

// Choosing an identity copies its default properties and empties the alternative formula, with
// the warning that fits: the plain one, or the reserved one when the properties close.
TEST_F(EditaConceptosTest, identityAssignmentWarnings)
{
    // The plain round goes first: the reserved one writes ID_P_EDIT = N into the row the search
    // offers, and no earlier change of that row should influence the plain case.
    for (const bool reservada : {false, true}) {
        SCOPED_TRACE(reservada);
        busqueda.elige = QStringLiteral("30");
        busqueda.reservada = reservada;
        abre(12, [&](EditCatConceptos &d) {
            // 0 means that no identity is assigned. In the second round it also shows that the
            // assignment of the first was given up on closing.
            EXPECT_EQ(campo(d, "ID_NUMERO").asInteger(), 0);
            // Local to the answer, so it is gone by the time abre closes the dialog and abre's own
            // script replies there.
            DialogScript cajas;
            cajas.answer(mrOk);
            QString codigo;
            QString descripcion;
            // Called without doEdit: the assignment itself has to put the dialog in edit, as the
            // next expectation checks.
            ASSERT_TRUE(d.buscaIdentidad(codigo, descripcion));
            EXPECT_TRUE(d.editando());
            EXPECT_EQ(campo(d, "ID_NUMERO").asInteger(), 30);
            // The formula and the SAT type come from identity 30, while the alternative formula
            // must end up empty and not keep the concept's own text.
            EXPECT_EQ(campo(d, "CO_FORMULA").asString(), QStringLiteral("SALARIO * DIAS_PAGADOS * 0.10"));
            EXPECT_EQ(campo(d, "CO_SAT_TPP").asString(), QStringLiteral("010"));
            EXPECT_EQ(campo(d, "CO_FRM_ALT").asString(), QString());
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].titulo, reservada
                                                   ? QString::fromUtf8("Asignación de Identidad Reservada")
                                                   : QString::fromUtf8("Asignación de Identidad"));
        });
    }
    // Cancelling the search changes nothing.
    busqueda.elige.clear();
    abre(12, [&](EditCatConceptos &d) {
        QString codigo;
        QString descripcion;
        // A cancelled search must return before entering edit, or merely looking up identities
        // would leave a change to save.
        EXPECT_FALSE(d.buscaIdentidad(codigo, descripcion));
        EXPECT_FALSE(d.editando());
    });
}

// A user who may only consult sees every control closed but the memos (read-only) and cannot enter
// edit by typing, a formula button, a document, the identity or the access groups.
TEST_F(EditaConceptosTest, consultOnlyUserCannotEnterEdit)
{
    // Withdrawn before opening, since the dialog is expected to be read-only from the start.
    modifica = false;
    abre(2, [&](EditCatConceptos &d) {
        EXPECT_TRUE(d.soloLectura());
        for (const char *cerrado : {"CO_DESCRIP", "CO_TIPO", "CO_ACTIVO", "CO_QUERY", "ID_NUMERO",
                                    "CO_SAT_CLP", "CO_VER_INF", "CO_CAMBIA", "CO_SUB_CTA"}) {
            EXPECT_FALSE(habilitado(d, cerrado)) << cerrado;
        }
        for (const char *memo : {"CO_FORMULA", "CO_RECIBO", "CO_NOTA", "CO_X_ISPT"}) {
            // Both flags are checked because the memos are the exception: an enabled memo that
            // were not read-only would accept typing.
            auto *m = qobject_cast<MemoTabla *>(d.control(QString::fromLatin1(memo)));
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->isEnabled()) << memo;
            EXPECT_TRUE(m->isReadOnly()) << memo;
        }
        EXPECT_FALSE(d.botonFormula(QStringLiteral("CO_FORMULA"))->isEnabled());
        EXPECT_FALSE(d.botonDocumento("AgregarDocumentoBtn")->isEnabled());
        EXPECT_FALSE(d.autorizar()->isEnabled());
        EXPECT_FALSE(d.todosGrupos()->isEnabled());
        // Every path that would enter edit is refused.
        d.botonFormula(QStringLiteral("CO_FORMULA"))->setEnabled(true);
        // Qt drops click() on a disabled button, so each one is enabled by force beforehand. The
        // click then reaches the handler, which has to refuse on its own and not lean on the
        // button's state.
        d.botonFormula(QStringLiteral("CO_FORMULA"))->click();
        d.botonDocumento("BorrarDocumentoBtn")->setEnabled(true);
        d.botonDocumento("BorrarDocumentoBtn")->click();
        d.algunosGrupos()->setEnabled(true);
        d.algunosGrupos()->click();
        d.asignarGrupos()->setEnabled(true);
        d.asignarGrupos()->click();
        QString codigo;
        QString descripcion;
        busqueda.elige = QStringLiteral("30");
        EXPECT_FALSE(d.buscaIdentidad(codigo, descripcion));
        // The search had a valid code ready and would have succeeded, so 0 shows that the refusal
        // came before the search was shown.
        EXPECT_EQ(busqueda.veces, 0);
        auto *memo = qobject_cast<MemoTabla *>(d.control(QStringLiteral("CO_FORMULA")));
        memo->setFocus();
        // Keys go to the focused memo as a user would type them; neither the dialog nor its data
        // set may leave browsing.
        QTest::keyClicks(memo, QStringLiteral("X"));
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(d.dataSource()->dataSet()->state(), DataSetState::Browse);
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_concepto_consulta"));
    });
    // Checked on the module after the dialog is closed: none of the attempts left a change waiting
    // to be sent.
    EXPECT_EQ(catalogos->cdsConceptoDetalle().changeCount(), 0);
}

// A write forged by a user who may only consult is refused by the stand-in, nothing changed.
TEST_F(EditaConceptosTest, aForgedWriteOfAConsultOnlyUserIsRefused)
{
    // Given to the user's group on the server before logging in as that user, so the session works
    // under the consult right alone.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 144, DerechoConsulta);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ContextoCatalogos contexto;
    contexto.empresa = [] { return demoUsuario(); };
    // The client side grants everything, so no local check stops the write and the refusal has to
    // come from the server.
    contexto.tieneDerecho = [](int, int) { return true; };
    // A second module, since the fixture's one works for the administrator's company data.
    DmCatalogos dm(std::move(contexto));
    autorizacionConceptos(dm).sesion.baseDatosPrueba = [] { return true; };
    VelaLookupDataSet &lista = dm.cdsConceptos();
    lista.conectar();
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(10)));
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});
    bool refusado = false;
    // A refusal may arrive in two ways, and both count: as an exception, or as a post that returns
    // with the change still pending, so that changeCount() stays above 0.
    try {
        lista.edit();
        lista.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Forjado"));
        lista.post();
        refusado = lista.changeCount() > 0;
    } catch (const std::exception &) {
        refusado = true;
    }
    EXPECT_TRUE(refusado);
    // The stored description is the real proof: whatever the client reported, the row must not
    // have changed.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
              QStringLiteral("Premio de puntualidad"));
}

// The group access: the administrators' group is never offered nor stored, an unknown code shows
// " ???" and stays; OK opens only after a change.
TEST_F(EditaConceptosTest, groupAccessNeverStoresGroupOne)
{
    // The list of codes holds both special cases: 1, the administrators' group, and 77, which
    // belongs to no known group.
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '1,77' WHERE CO_NUMERO = 10"));
    QStringList grupos;
    // The groups come from the system database and not from the company's. Same exclusion and
    // order as the dialog's list is expected to have, so grupos.first() is the code on its first
    // line.
    QSqlQuery q =
        sqlExec(server->storage().sistema(),
                QStringLiteral("SELECT GR_CODIGO FROM GRUPO WHERE GR_CODIGO <> 1 ORDER BY GR_CODIGO"));
    while (q.next()) {
        grupos << q.value(0).toString();
    }
    ASSERT_FALSE(grupos.isEmpty());
    abre(10, [&](EditCatConceptos &d) {
        EXPECT_TRUE(d.algunosGrupos()->isChecked());
        EXPECT_FALSE(d.todosGrupos()->isChecked());
        EXPECT_TRUE(d.asignarGrupos()->isEnabled());
        // Built directly and opened with show(), which returns at once, so the checks go on in
        // this same function while the window is open.
        CatConGposAcceso g(*catalogos, *d.dataSource()->dataSet(), &d);
        g.show();
        QStringList textos;
        for (int i = 0; i < g.niveles()->count(); ++i) {
            textos << g.niveles()->item(i)->text();
        }
        // The pattern includes the equals sign so that only group 1 matches, and not codes such as
        // 10 or 11.
        EXPECT_EQ(textos.filter(QRegularExpression(QStringLiteral("^1="))).size(), 0);
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos.last(), QStringLiteral("77= ???"));
        // The unknown code comes last and checked, so accepting the dialog does not lose it.
        EXPECT_EQ(g.niveles()->item(int(textos.size()) - 1)->checkState(), Qt::Checked);
        EXPECT_FALSE(g.ok()->isEnabled());
        // The first group was not in the stored list, so checking it is a real change and must
        // open OK.
        g.niveles()->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(g.ok()->isEnabled());
        testing::capturaSiSePide(&g, QStringLiteral("catalogos_concepto_grupos"));
        g.accept();
        // Group 1 was stored and is dropped on accepting: if the first known group is 2, "1,77"
        // becomes "2,77".
        EXPECT_EQ(campo(d, "CO_GPO_ACC").asString(), grupos.first() + QStringLiteral(",77"));
        // Accepting the groups only changed the dialog's field; this save is what takes it to the
        // table.
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_GPO_ACC FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
              grupos.first() + QStringLiteral(",77"));
}

// "Autorizar configuración": hidden for system concepts, disabled without a version or with the
// last one authorized, enabled for a version waiting for its authorization.
TEST_F(EditaConceptosTest, versionButtonFollowsTheVersionRecord)
{
    // Concept 11 gets a second version that is not authorized and concept 12 loses all of its own.
    // Concept 10 keeps its authorized version, and 1000 is the system concept of the table below.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KAR_CONCEP (CO_NUMERO, KC_VERSION, CO_DESCRIP, CO_TIPO, US_CODIGO, "
                           "AUTORIZADO) VALUES (11, 2, 'Premio de asistencia', 1, 1, 'N')"));
    sqlExec(demo(), QStringLiteral("DELETE FROM KAR_CONCEP WHERE CO_NUMERO = 12"));
    const struct
    {
        int concepto;
        bool visible;
        bool habilitado;
        const char *version;
    } casos[] = {
        {10, true, false, "1"}, {11, true, true, "2"}, {12, true, false, ""}, {1000, false, false, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.concepto);
        abre(c.concepto, [&](EditCatConceptos &d) {
            // isHidden() looks at the button's own flag. isVisible() would also be false while the
            // page that holds the button is not the one shown.
            EXPECT_EQ(!d.autorizar()->isHidden(), c.visible);
            EXPECT_EQ(d.autorizar()->isEnabled(), c.habilitado);
            if (c.concepto < 1000) {
                EXPECT_EQ(d.versionCampo("KC_VERSION")->text(), QString::fromLatin1(c.version));
            }
        });
    }
}

// The concepts screen: its columns, the buttons of the import and the audit (disabled with its
// hint until the stamping screens install it), and a modify of a user who may only consult opens the dialog
// closed.
TEST_F(EditaConceptosTest, theScreenOpensTheDialogClosedForConsultOnly)
{
    // Created without a parent, so the test owns the screen and the pointer destroys it.
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatConceptos"), nullptr));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->show();
    EXPECT_EQ(
        titulosVisibles(*pantalla->grid()).mid(0, 3),
        QStringList({QStringLiteral("Concepto"), QString::fromUtf8("Descripción"), QStringLiteral("Tipo")}));
    auto *auditar = pantalla->findChild<QPushButton *>(QStringLiteral("btnAuditar"));
    ASSERT_NE(auditar, nullptr);
    EXPECT_FALSE(auditar->isEnabled());
    EXPECT_EQ(auditar->toolTip(), QString::fromUtf8("Esta opción no ha sido implementada"));
    // With the stamping screens' audit installed, the button of a new screen runs it.
    int auditorias = 0;
    // A second screen is built after this because the first one fixed its button's state when it
    // was created, before the hook existed.
    catalogos->auditaConceptos = [&auditorias] { ++auditorias; };
    {
        std::unique_ptr<PantallaTabla> otra(
            creaPantallaCatalogo(*catalogos, QStringLiteral("CatConceptos"), nullptr));
        ASSERT_NE(otra, nullptr);
        auto *boton = otra->findChild<QPushButton *>(QStringLiteral("btnAuditar"));
        ASSERT_NE(boton, nullptr);
        EXPECT_TRUE(boton->isEnabled());
        boton->click();
    }
    // The hook holds a reference to a local of this test, so it is withdrawn from the module
    // before that local ends.
    catalogos->auditaConceptos = nullptr;
    EXPECT_EQ(auditorias, 1);
    // The import: an invalid file is refused under the screen's caption; a good one shows its
    // rows in the import dialog.
    auto *importar = pantalla->findChild<QPushButton *>(QStringLiteral("btnImportarConceptos"));
    ASSERT_NE(importar, nullptr);
    ASSERT_TRUE(importar->isEnabled());
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString malo = carpeta.filePath(QStringLiteral("Malo.xml"));
    const QString bueno = carpeta.filePath(QStringLiteral("Bueno.xml"));
    {
        // The block closes both files when it ends, which writes their contents to disk before the
        // import opens them. The invalid one is a tag that is never closed.
        QFile f(malo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET>");
        XmlDataPacket p;
        for (const char *n : {"CO_NUMERO", "CO_DESCRIP", "CO_FORMULA"}) {
            p.fields.push_back({QString::fromLatin1(n), QStringLiteral("string"), 30});
        }
        // One row, with its values in the order of the fields above; the import dialog must
        // therefore show exactly 1.
        p.rows.push_back({QStringLiteral("10"), QStringLiteral("Premio"), QStringLiteral("1")});
        QFile g(bueno);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(escribeXmlDataPacket(p));
    }
    // Captured by reference in the executor, so changing it later from malo to bueno changes the
    // file chosen without installing another executor.
    QString elegido = malo;
    instalaEjecutorDialogoArchivo(
        [&elegido](const DialogoArchivo &) { return std::optional<QString>(elegido); });
    // Runs on every way out, also when a failed assertion returns early; otherwise the installed
    // executor would keep a reference to elegido after it was gone.
    const auto sinEjecutor = qScopeGuard([] { instalaEjecutorDialogoArchivo({}); });
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        importar->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QString::fromUtf8("Archivo inválido ('%1')\r\nFavor de seleccionar otro archivo").arg(malo));
    }
    elegido = bueno;
    {
        ModalScript forms;
        // Starts at -1 so that a dialog that never opened is told apart from one that opened with
        // no rows.
        int filas = -1;
        forms.answer([&filas](QDialog &form) {
            auto *d = qobject_cast<ImportarConceptos *>(&form);
            ASSERT_NE(d, nullptr);
            filas = d->grid()->rowCount();
            EXPECT_TRUE(d->todos()->isChecked());
            d->reject();
        });
        importar->click();
        EXPECT_EQ(filas, 1);
    }
    // Withdrawn with the screen already connected: the dialog must go by the right in force when
    // it opens and not by the one the screen started with.
    modifica = false;
    ASSERT_TRUE(catalogos->cdsConceptos().locate(QStringLiteral("CO_NUMERO"), OleVariant(10)));
    ModalScript forms;
    // Filled inside the answer and checked outside, so it stays false if the dialog does not
    // appear.
    bool cerrado = false;
    forms.answer([&cerrado](QDialog &form) {
        auto *d = qobject_cast<EditCatConceptos *>(&form);
        ASSERT_NE(d, nullptr);
        cerrado = d->soloLectura() && !d->control(QStringLiteral("CO_DESCRIP"))->isEnabled();
        d->cancelar()->click();
    });
    pantalla->doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_TRUE(cerrado);
    pantalla->doDisconnect();
}

// The identities screen: three grids over the server's views, each with its columns; every
// editing, print and export action refused with its own box, whatever the rights; a refresh shows
// what the server holds now.
TEST_F(EditaConceptosTest, theIdentitiesScreenShowsThreeViewsAndRefusesEveryAction)
{
    PantallaIdentidades pantalla(*catalogos);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Identidad de Conceptos"));
    const struct
    {
        const char *titulo;
        QStringList columnas;
    } vistas[] = {
        {"Identidades", {QStringLiteral("Identidad"), QStringLiteral("Concepto")}},
        {"Conceptos que exentan",
         {QStringLiteral("Identidad del Concepto"), QStringLiteral("Pago"), QStringLiteral("Exento"),
          QStringLiteral("Tope"), QStringLiteral("Tipo")}},
        {"Conceptos de timbrado",
         {QStringLiteral("Timbrado"), QStringLiteral("Concepto"), QStringLiteral("Tipo")}},
    };
    // The position ties the three together: the label Titulo0, grid(0) and the first entry of
    // vistas describe the same view.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(vistas[i].titulo);
        auto *titulo = pantalla.findChild<QLabel *>(QStringLiteral("Titulo%1").arg(i));
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->text(), QString::fromUtf8(vistas[i].titulo));
        ASSERT_NE(pantalla.grid(i)->dataSet(), nullptr);
        EXPECT_EQ(titulosVisibles(*pantalla.grid(i)), vistas[i].columnas);
        EXPECT_GT(pantalla.grid(i)->model()->rowCount(), 0);
        EXPECT_FALSE(pantalla.grid(i)->agrupamiento());
        EXPECT_FALSE(pantalla.grid(i)->modoGrid());
    }
    pantalla.resize(900, 640);
    testing::capturaSiSePide(&pantalla, QStringLiteral("cat_identidades"));
    // The exempt view carries the identity's cap; the stamping view the concept's type by name.
    ClientDataSet &exentos = *pantalla.grid(1)->dataSet();
    ASSERT_TRUE(exentos.locate(QStringLiteral("ID_NUMERO"), OleVariant(6)));
    EXPECT_EQ(exentos.field(QStringLiteral("ID_EX_TOPE")).asString(), QStringLiteral("30 UMA"));
    EXPECT_EQ(exentos.field(QStringLiteral("CO_NUMERO")).asInteger(), 6);
    // Concept 1 carries identity 1 in the tests above, so its absence here comes from the view's
    // selection.
    EXPECT_FALSE(exentos.locate(QStringLiteral("ID_NUMERO"), OleVariant(1))) << "not an exempt identity";
    ClientDataSet &timbrado = *pantalla.grid(2)->dataSet();
    ASSERT_TRUE(timbrado.locate(QStringLiteral("ID_NUMERO"), OleVariant(20)));
    // The field holds the type's code; displayText() is what turns it into the name the user
    // reads.
    EXPECT_EQ(timbrado.field(QStringLiteral("CO_TIPO")).displayText(), QString::fromUtf8("Deducción"));
    // The filter lists hold values only.
    const FilterValueList valores = pantalla.grid(0)->obtieneValoresFiltro(0);
    // Checked first because the loop below would pass without testing anything on an empty list.
    EXPECT_FALSE(valores.isEmpty());
    for (const FilterValue &v : valores.entries()) {
        EXPECT_EQ(v.kind, TipoValorFiltro::Valor);
    }

    // Each entry pairs an action with the box it must raise. The double click is sent as the
    // grid's own signal and must end in the same refusal as doEdit.
    const struct
    {
        std::function<void()> accion;
        const char *titulo;
        const char *mensaje;
    } acciones[] = {
        {[&] { pantalla.doInsert(); }, "Error al Agregar", "No es posible agregar registros en esta ventana"},
        {[&] { pantalla.doEdit(); }, "Error al Modificar",
         "No es posible modificar registros en esta ventana"},
        {[&] { emit pantalla.grid(1)->recordActivated(VelaGrid::DobleClick); }, "Error al Modificar",
         "No es posible modificar registros en esta ventana"},
        {[&] { pantalla.doDelete(); }, "Error al Borrar", "No es posible borrar registros en esta ventana"},
        {[&] { pantalla.doPrint(); }, "Error al Imprimir", "No es posible imprimir en esta ventana"},
        {[&] { pantalla.doPrintForma(); }, "Error al Imprimir", "No es posible imprimir en esta ventana"},
        {[&] { pantalla.doExportar(); }, "Error al Exportar", "No es posible exportar en esta ventana"},
    };
    // The same boxes are expected with and without rights, so the refusal belongs to the screen
    // and does not replace or follow a message about permissions.
    for (const bool conDerechos : {true, false}) {
        modifica = conDerechos;
        // The module goes by modifica and the forms by this hook, so both are changed together.
        // SetUp installs the usual answer again for the next test.
        ServiciosForma::actuales().tieneDerecho = [conDerechos](int, int) { return conDerechos; };
        for (const auto &a : acciones) {
            SCOPED_TRACE(a.mensaje);
            DialogScript cajas;
            cajas.answer(mrOk);
            a.accion();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtError);
            EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8(a.titulo));
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(a.mensaje));
        }
    }

    // A refresh reads the server's views again.
    const int antes = pantalla.grid(2)->model()->rowCount();
    sqlExec(demo(), QStringLiteral("UPDATE IDENTIDAD SET ID_TIMBRA = 'N' WHERE ID_NUMERO = 20"));
    pantalla.doRefresh();
    EXPECT_LT(pantalla.grid(2)->model()->rowCount(), antes);
    EXPECT_FALSE(pantalla.grid(2)->dataSet()->locate(QStringLiteral("ID_NUMERO"), OleVariant(20)));
    pantalla.doDisconnect();
}

// The concepts screen: an active perception or benefit to be stamped without its SAT types is
// drawn white on red (black on light pink when selected), the others in the grid's colours; the
// grid names the SAT types, the treatment and the bridge concept; add, modify and delete read
// the concepts' lookup again.
TEST_F(EditaConceptosTest, theScreenHighlightsConceptsWithoutTheirSatTypesAndFollowsTheLookup)
{
    // Each update knocks out one condition of the highlight. Four concepts lose their SAT types;
    // then 11 is made inactive and 12 is not to be stamped, which leaves 10 and 63 to be drawn in
    // red, 63 as a concept of type 4.
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_SAT_TPP = NULL, CO_SAT_TPN = NULL WHERE CO_NUMERO IN "
                           "(10, 11, 12, 63)"));
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_ACTIVO = 'N' WHERE CO_NUMERO = 11"));
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_TIMBRA = 'N' WHERE CO_NUMERO = 12"));
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_TIPO = 4 WHERE CO_NUMERO = 63"));
    // Treatment 3 with bridge concept 61 gives the list two codes to resolve; their names are
    // checked on concept 5 below.
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_SAT_EXE = 3, CO_SAT_CON = 61 WHERE CO_NUMERO = 5"));
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatConceptos"), nullptr));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->resize(1200, 700);
    pantalla->show();
    // From the ninth column on these four must be all there is, so an extra column at the end
    // would fail here too.
    EXPECT_EQ(titulosVisibles(*pantalla->grid()).mid(8),
              QStringList({QStringLiteral("Tipo SAT"), QStringLiteral("Tipo SAT $-"),
                           QStringLiteral("Tratamiento"), QStringLiteral("Concepto puente")}));
    VelaLookupDataSet &lista = catalogos->cdsConceptos();
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(5)));
    EXPECT_EQ(lista.field(QStringLiteral("Tratamiento")).asString(), QStringLiteral("Exento por Concepto"));
    EXPECT_EQ(lista.field(QStringLiteral("CO_Exento_Gravado")).asString(),
              QString::fromUtf8("Aportación empresa fondo"));
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    EXPECT_FALSE(lista.field(QStringLiteral("Tipo_SAT")).asString().isEmpty());

    // Scans the cells by row instead of locating, so the list's current record, and with it the
    // grid's selection, does not move. Returns -1 for a concept that is not in the list.
    const auto renglon = [&](int concepto) {
        for (int r = 0; r < lista.recordCount(); ++r) {
            if (lista.field(QStringLiteral("CO_NUMERO")).cellAt(r).asInteger() == concepto) {
                return r;
            }
        }
        return -1;
    };
    const QColor rojo(221, 21, 39);
    const struct
    {
        int concepto;
        bool resaltado;
    } casos[] = {{10, true}, {63, true}, {11, false}, {12, false}, {1, false}, {51, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.concepto);
        const int r = renglon(c.concepto);
        ASSERT_GE(r, 0);
        const auto colores = pantalla->grid()->coloresRenglon(r, false);
        // An empty result means that the row keeps the grid's own colours. Asserted before the
        // colours are read, because they exist only for a highlighted row.
        ASSERT_EQ(colores.has_value(), c.resaltado);
        if (c.resaltado) {
            EXPECT_EQ(colores->fondo, rojo);
            EXPECT_EQ(colores->texto, QColor(Qt::white));
            const auto seleccion = pantalla->grid()->coloresRenglon(r, true);
            ASSERT_TRUE(seleccion.has_value());
            EXPECT_EQ(seleccion->fondo, QColor(255, 204, 204));
            EXPECT_EQ(seleccion->texto, QColor(Qt::black));
        }
    }
    // What the grid paints: the red band behind an unselected highlighted row.
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    // Concept 1 is now the current record, so the row of concept 10 is unselected and must be red
    // and not pink. The wait lets pending events run before the picture is taken.
    QTest::qWait(0);
    const int r10 = renglon(10);
    // Scrolled into view first: visualRect() works in viewport coordinates and the picture covers
    // just the viewport, so a row out of sight would have no pixels to read.
    pantalla->grid()->scrollTo(pantalla->grid()->model()->index(r10, 0));
    const int columnaCuenta = pantalla->grid()->tableModel()->columnOf(QStringLiteral("CO_SUB_CTA"));
    ASSERT_GE(columnaCuenta, 0);
    const QRect celda = pantalla->grid()->visualRect(pantalla->grid()->model()->index(r10, columnaCuenta));
    const QImage imagen = pantalla->grid()->viewport()->grab().toImage();
    testing::capturaSiSePide(pantalla.get(), QStringLiteral("cat_conceptos"));
    // Sampled 3 pixels inside the right edge at half height, to read the band's background and not
    // the cell's border.
    EXPECT_EQ(imagen.pixelColor(celda.right() - 3, celda.center().y()), rojo);

    // The lookup is read again after each operation: a concept added on the server meanwhile
    // shows in it.
    const auto enLookup = [&](int concepto) {
        QString descripcion;
        return catalogos->cdsConceptosLookUp().lookupKey(QString::number(concepto), QString(), descripcion);
    };
    ASSERT_TRUE(catalogos->cdsConceptosLookUp().isActive());
    // Raised before each operation, giving 501, 502 and 503, so a row loaded by one operation
    // cannot satisfy the check of the next.
    int siguiente = 500;
    // Cancels the dialog with up to two clicks, answering No to any question, so modify and add
    // end without saving.
    const auto cierra = [](QDialog &f) {
        auto *d = qobject_cast<EditCatConceptos *>(&f);
        ASSERT_NE(d, nullptr);
        DialogScript cierre;
        cierre.answer({mrNo, mrNo});
        for (int i = 0; i < 2 && d->isVisible(); ++i) {
            d->cancelar()->click();
        }
    };
    const auto conDialogo = [&](const std::function<void()> &operacion) {
        ModalScript forms;
        forms.answer(cierra);
        operacion();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    };
    // The first two operations are cancelled and the lookup must be read again even so. Only the
    // third changes the list, by deleting concept 74 with its boxes accepted.
    const std::pair<const char *, std::function<void()>> operaciones[] = {
        {"modificar", [&] { conDialogo([&] { pantalla->doEdit(); }); }},
        {"agregar", [&] { conDialogo([&] { pantalla->doInsert(); }); }},
        {"borrar",
         [&] {
             ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(74)));
             DialogScript cajas;
             cajas.answer({mrOk, mrOk, mrOk});
             pantalla->doDelete();
         }},
    };
    for (const auto &[nombre, operacion] : operaciones) {
        SCOPED_TRACE(nombre);
        ++siguiente;
        // Inserted by SQL behind the module's back, so the lookup can learn of the row only by
        // reading the server again.
        sqlExec(demo(),
                QStringLiteral("INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO, CO_FORMULA) "
                               "VALUES (?, 'Nuevo en el servidor', 'S', 1, '1')"),
                {siguiente});
        // The check before the operation gives the one after it its meaning: the row is on the
        // server but not yet in the loaded lookup.
        EXPECT_FALSE(enLookup(siguiente));
        // Puts the list on a known concept before the dialog opens on it; the delete then moves to
        // 74 by itself.
        ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(10)));
        operacion();
        EXPECT_TRUE(enLookup(siguiente));
    }
    pantalla->doDisconnect();
}

} // namespace cardo

namespace cardo {

// The concepts screen and the concept dialog print the form of the concept the list stands on,
// as entity 11, through the print the program installs; without it the screen says it has none.
TEST_F(EditaConceptosTest, theScreenAndTheDialogPrintTheFormOfTheListsConcept)
{
    {
        // Tried first, while the module's state holds no print hook. The block destroys this
        // screen before the hook is set and another screen is created.
        std::unique_ptr<PantallaTabla> pantalla(
            creaPantallaCatalogo(*catalogos, QStringLiteral("CatConceptos"), nullptr));
        ASSERT_NE(pantalla, nullptr);
        ASSERT_TRUE(pantalla->doConnect());
        DialogScript cajas;
        cajas.answer(mrOk);
        pantalla->doPrintForma();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("Esta Pantalla no Cuenta con Impresión de Formas"));
    }
    std::vector<std::pair<int, int>> impresas;
    // Records the entity and the concept on which the received data set stands, which is how the
    // test tells which record would be printed.
    ConceptosCatalogos::estado(*catalogos).imprimeFormaRegistro = [&](int entidad, ClientDataSet &registro) {
        impresas.emplace_back(entidad, registro.field(QStringLiteral("CO_NUMERO")).asInteger());
    };
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatConceptos"), nullptr));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(pantalla->doConnect());
    VelaLookupDataSet &lista = catalogos->cdsConceptos();
    // The last and the first records are used in turn, so a print that always took the same one
    // would be noticed; the assertion below makes sure they differ.
    lista.last();
    const int ultimo = lista.field(QStringLiteral("CO_NUMERO")).asInteger();
    pantalla->doPrintForma();
    EXPECT_EQ(impresas, (std::vector<std::pair<int, int>>{{11, ultimo}}));
    lista.first();
    const int primero = lista.field(QStringLiteral("CO_NUMERO")).asInteger();
    ASSERT_NE(primero, ultimo);
    abre(primero, [](EditCatConceptos &d) { d.doPrintForma(); });
    // The list accumulates: the screen's print stays first and the dialog's comes second, both as
    // entity 11.
    EXPECT_EQ(impresas, (std::vector<std::pair<int, int>>{{11, ultimo}, {11, primero}}));
}

} // namespace cardo
