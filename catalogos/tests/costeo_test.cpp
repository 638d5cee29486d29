/*
 * Runs the costing and loan-rule data sets and their dialogs from end to end, then compares what
 * the server holds, read back by plain SQL, with what the user was shown. Message boxes and modal
 * forms are answered by scripts: an answer is queued first, then the call that opens the dialog is
 * made, and the queued function works the controls while that call is still waiting. After the
 * call, a pending count of zero shows that the expected forms did open. The fixture builds the
 * catalogue module and its editing hooks around every test. Expected values lean on rows already
 * in the demo company, such as group ADMON, pair PROD/1 and loan rules 1 and 2.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/costeo.h"
#include "catalogos/reglas_prestamo.h"
#include "catalogos/widgets/edita_costeo.h"
#include "catalogos/widgets/edita_regla_prestamo.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_dialogo.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

namespace cardo {

// The costing catalogues and the loan rules against the stand-in server, with the widgets'
// dialogs installed and a module whose information boxes go through the message dialog.
class CosteoReglasTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because dm, used at the end of this method, and the demo
        // connection come from it.
        TablasEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // Refuses one thing only: the kBitBaja right on the index held in m_sinDerecho. With 650
        // there, (650, kBitBaja) gives false, while another bit on 650, or kBitBaja on another
        // index, gives true. It captures this, so a test can change the answer after the module is
        // built.
        cc.tieneDerecho = [this](int indice, int bit) {
            return !(indice == m_sinDerecho && bit == kBitBaja);
        };
        // The call in the body reaches the free function of the same name, since the member can
        // only be named through cc.
        cc.dialogoInformacion = [](const QString &caption, const QString &mensaje) {
            dialogoInformacion(caption, mensaje, 0);
        };
        // The context is moved into the module, so cc must not be read after this. The module has
        // to exist before the two calls that follow, which take it by reference.
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        instalaEdicionCatalogos(*catalogos);
        fijaTiposPrestamoReglas(*catalogos, dm->lookup(QStringLiteral("cdsTPresta")));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the editing hooks are released before the base fixture is
        // taken down.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // The rows of a query on the demo company, cells joined by "/", rows by blanks.
    QString enServidor(const QString &sql)
    {
        // Rows (1, 901) and (2, 1) come back as "1/901 2/1", no rows as an empty string, and a
        // null cell as empty text. Rows keep the order the server returns, so a query that may
        // give several needs an ORDER BY for the comparison to be stable.
        QStringList filas;
        QSqlQuery q = sqlExec(demo(), sql);
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas << q.value(i).toString();
            }
            filas << celdas.join(u'/');
        }
        return filas.join(u' ');
    }

    static QStringList items(QListWidget *lista)
    {
        // One string per entry with its check state in front, such as "[x]1=Sueldo", so that a
        // single comparison covers both text and mark. Anything other than fully checked is
        // written as "[ ]".
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i) {
            textos << (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("[x]")
                                                                   : QStringLiteral("[ ]")) +
                          lista->item(i)->text();
        }
        return textos;
    }
    static void marca(QListWidget *lista, const QString &texto, bool marcado)
    {
        // The text must be the whole entry, number included, and must occur once; the assertion
        // also protects the index below. It only leaves this helper when it fails, so the calling
        // test carries on.
        const QList<QListWidgetItem *> encontrados = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(encontrados.size(), 1) << texto.toStdString();
        encontrados[0]->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }

    // Index whose delete right is refused, read at every rights check. GoogleTest builds a new
    // fixture object for each test, so a value set by one test does not reach the next.
    int m_sinDerecho = 0;
};

// The chooser on a group whose code holds a quote: the lists offer the concepts of each kind up
// to 999 checked as the pair holds them; unchecking one and checking another writes both in one
// send; a pair half given shows why and fills nothing; Cancel sends nothing.
TEST_F(CosteoReglasTest, costingConceptsChosenAndApplied)
{
    // One active concept for each of the three lists: kind 1 lands in Percepciones, 3 in
    // Deducciones and 5 in Otros. Number 1500 is active and of kind 1 too, so only its number can
    // keep it out. The doubled quote is SQL escaping; the stored text is "Bono O'Neil".
    sqlExec(demo(), QStringLiteral("INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO) VALUES "
                                   "(901, 'Bono O''Neil', 'S', 1), (902, 'Cuota sindical', 'S', 3), "
                                   "(903, 'Base temporal', 'S', 5), (1500, 'Total auxiliar', 'S', 1)"));
    VelaLookupDataSet &grupos = catalogos->cdsCosteoGrupos();
    grupos.conectar();
    grupos.append();
    grupos.field(QStringLiteral("GpoCostoCodigo")).setAsString(QStringLiteral("O'HARA"));
    grupos.field(QStringLiteral("GpoCostoNombre")).setAsString(QString::fromUtf8("Planta O'Hara"));
    grupos.enviar();
    // Read again after the write: the new group has the server's identifier and stays current.
    EXPECT_EQ(grupos.field(QStringLiteral("GpoCostoCodigo")).asString(), QStringLiteral("O'HARA"));
    EXPECT_GT(grupos.field(QStringLiteral("GpoCostoID")).asInteger(), 0);
    EXPECT_EQ(grupos.field(QStringLiteral("GpoCostoActivo")).asString(), QStringLiteral("S"));
    // Kept as text because it is pasted into the SQL below; the server assigned it, so it cannot
    // be written as a constant.
    const QString id = grupos.field(QStringLiteral("GpoCostoID")).asString();
    // The starting point: criterion 1 holds concepts 1 and 902, criterion 2 holds concept 1. The
    // criterion 2 row is there to show that applying changes to criterion 1 leaves the group's
    // other criteria alone.
    sqlExec(demo(), QStringLiteral("INSERT INTO COSTEO_CONCEPTO (GpoCostoID, CritCostoID, CO_NUMERO) VALUES "
                                   "(%1, 1, 1), (%1, 1, 902), (%1, 2, 1)")
                        .arg(id));
    VelaClientDataSet &conceptos = catalogos->cdsCosteoCriteriosPorConcepto();
    conceptos.conectar();
    // Points at the handler's slot rather than copying it, so the check after the chooser sees
    // whatever is installed by then.
    auto *afterDelete = &conceptos.events().afterDelete;

    // A reference to the state the module's costing code shares, so later assignments to estado
    // also reach the next call of costeoAgregaConceptos.
    EstadoCosteo &estado = estadoCosteo(*catalogos);
    estado.grupoDeCosteo = QStringLiteral("O'HARA");
    estado.criterioDeCosteo = 1;
    DialogScript cajas;
    ModalScript formas;
    // Queued now, run inside costeoAgregaConceptos below. A failed ASSERT in here leaves only this
    // function, not the test.
    formas.answer([&](QDialog &form) {
        auto *d = qobject_cast<AddCosteoCriteriosPorConcepto *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->ok()->isEnabled());
        EXPECT_FALSE(d->lista(ListaCosteo::Percepciones)->isEnabled());
        d->grupos()->setLlave(QStringLiteral("O'HARA"));
        // Only the group has been given so far. The answer to the box must be queued before the
        // click, because the box opens and closes within it.
        cajas.answer(mrOk);
        d->conceptosDisponibles()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("Para agregar un Concepto es necesario indicar el Grupo y el Criterio."));
        EXPECT_FALSE(d->lista(ListaCosteo::Percepciones)->isEnabled());
        d->criterios()->setLlave(QStringLiteral("1"));
        d->conceptosDisponibles()->click();
        // Once both halves are given and the lists are filled, the group is locked, so the marks
        // cannot end up under another pair.
        EXPECT_FALSE(d->grupos()->isEnabled());
        const QStringList percepciones = items(d->lista(ListaCosteo::Percepciones));
        EXPECT_TRUE(percepciones.contains(QStringLiteral("[x]1=Sueldo")));
        EXPECT_TRUE(percepciones.contains(QStringLiteral("[ ]901=Bono O'Neil")));
        for (const QString &p : percepciones) {
            EXPECT_FALSE(p.contains(QStringLiteral("1500="))) << p.toStdString();
        }
        // The demo company may have deductions of its own, so only the entry for 902 is picked
        // out. Comparing the filtered list as a whole also proves that it appears once.
        EXPECT_EQ(items(d->lista(ListaCosteo::Deducciones)).filter(QStringLiteral("902=")),
                  QStringList{QStringLiteral("[x]902=Cuota sindical")});
        EXPECT_EQ(items(d->lista(ListaCosteo::Otros)), QStringList{QStringLiteral("[ ]903=Base temporal")});
        // Filling the lists is not a change: OK stays disabled until a mark differs from what the
        // pair holds.
        EXPECT_FALSE(d->ok()->isEnabled());
        testing::capturaSiSePide(d, QStringLiteral("catalogos_costeo_conceptos"));
        // From here the pair goes from {1, 902} to {1, 901, 903}: 901 is checked, 902 unchecked,
        // and the button for the whole Otros list adds 903, its only entry. Concept 1 is not
        // touched.
        marca(d->lista(ListaCosteo::Percepciones), QStringLiteral("901=Bono O'Neil"), true);
        EXPECT_TRUE(d->ok()->isEnabled());
        marca(d->lista(ListaCosteo::Deducciones), QStringLiteral("902=Cuota sindical"), false);
        d->findChild<QPushButton *>(QStringLiteral("TodosOtros"))->click();
        d->ok()->click();
    });
    costeoAgregaConceptos(*catalogos);
    EXPECT_EQ(formas.pendingAnswers(), 0);
    // Read as criterion/concept: 902 is gone, 901 and 903 are in, and 2/1 is still there from the
    // setup.
    EXPECT_EQ(enServidor(QStringLiteral(
                             "SELECT CritCostoID, CO_NUMERO FROM COSTEO_CONCEPTO WHERE GpoCostoID = %1 ORDER "
                             "BY 1, 2")
                             .arg(id)),
              QStringLiteral("1/1 1/901 1/903 2/1"));
    // Nothing is left waiting to be sent, and the delete handler is still in place after the rows
    // were removed.
    EXPECT_EQ(conceptos.changeCount(), 0);
    EXPECT_TRUE(*afterDelete != nullptr);
    // The rows read again carry their group's code.
    conceptos.setFilter(filtroGrupoCriterioCosteo(QStringLiteral("O'HARA"), 1));
    conceptos.setFiltered(true);
    // Three of the group's four rows: the filter leaves out 2/1. The count also shows that the
    // quote in O'HARA survives being built into a filter expression.
    EXPECT_EQ(conceptos.recordCount(), 3);
    conceptos.setFiltered(false);

    // Cancel: nothing is sent, and the next showing starts empty.
    formas.answer([&](QDialog &form) {
        auto *d = qobject_cast<AddCosteoCriteriosPorConcepto *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lista(ListaCosteo::Percepciones)->count(), 0);
        EXPECT_TRUE(d->grupos()->llave().isEmpty());
        d->grupos()->setLlave(QStringLiteral("O'HARA"));
        d->criterios()->setLlave(QStringLiteral("1"));
        d->conceptosDisponibles()->click();
        // Clears 1 and 901, a real change, which is why OK becomes available; without it Cancel
        // would have nothing to discard. The count of 4 afterwards is the three rows of criterion
        // 1 plus the one of criterion 2.
        d->findChild<QPushButton *>(QStringLiteral("NingunoPercepciones"))->click();
        EXPECT_TRUE(d->ok()->isEnabled());
        d->cancelar()->click();
    });
    costeoAgregaConceptos(*catalogos);
    EXPECT_EQ(formas.pendingAnswers(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO WHERE GpoCostoID = %1").arg(id)),
        QStringLiteral("4"));

    // Without the delete right on the concept rows, or with nothing offered, the chooser stays shut.
    const struct
    {
        const char *grupo;
        int sinDerecho;
        // Null selects the text for an empty offer, filled in by the loop.
        const char *mensaje;
    } cierres[] = {
        {"O'HARA", 650, "No tiene derecho a Agregar o Borrar o Modificar la Información."},
        {"NOEXISTE", 0, nullptr},
    };
    // With every concept inactive there is nothing to offer in either case. The first case still
    // expects the message about rights, so the right has to be tested before the offer.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_ACTIVO = 'N'"));
    for (const auto &c : cierres) {
        SCOPED_TRACE(c.grupo);
        m_sinDerecho = c.sinDerecho;
        estado.grupoDeCosteo = QString::fromLatin1(c.grupo);
        // The script keeps the boxes of the earlier steps, so the test counts one more than before
        // instead of exactly one.
        const std::size_t vistos = cajas.shown().size();
        cajas.answer(mrOk);
        costeoAgregaConceptos(*catalogos);
        ASSERT_EQ(cajas.shown().size(), vistos + 1);
        EXPECT_EQ(cajas.shown().back().titulo, QStringLiteral("Conceptos de Costeo"));
        EXPECT_EQ(cajas.shown().back().mensaje,
                  QString::fromUtf8(c.mensaje ? c.mensaje : "No hay Conceptos Disponibles para Agregar."));
    }
}

// A group whose code the server refuses: the reconcile says so, the dialog stays in edit on the
// refused row with what the user typed, and the list is not read again over it.
TEST_F(CosteoReglasTest, refusedCostingRowKeepsTheDialogInEdit)
{
    VelaLookupDataSet &grupos = catalogos->cdsCosteoGrupos();
    grupos.conectar();
    const int antes = grupos.recordCount();
    DialogScript cajas;
    ModalScript formas;
    formas.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditCosteoGrupos *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(grupos.field(QStringLiteral("GpoCostoActivo")).asString(), QStringLiteral("S"));
        // Typed in lower case and read back below as ADMON, a code the server already has. That
        // makes the row valid for the dialog and refused only when it is sent.
        tablasEscribe(d->control(QStringLiteral("GpoCostoCodigo")), QStringLiteral("admon"));
        tablasEscribe(d->control(QStringLiteral("GpoCostoNombre")), QString::fromUtf8("Administración bis"));
        testing::capturaSiSePide(d, QStringLiteral("catalogos_costeo_grupo"));
        cajas.answer(mrOk);
        d->ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_TRUE(d->editando());
        EXPECT_EQ(grupos.field(QStringLiteral("GpoCostoCodigo")).asString(), QStringLiteral("ADMON"));
        EXPECT_EQ(grupos.field(QStringLiteral("GpoCostoNombre")).asString(),
                  QString::fromUtf8("Administración bis"));
        // The refused row is still a pending change, so the user can correct it and send it again.
        EXPECT_GT(grupos.changeCount(), 0);
        cajas.answer(mrOk);
        // The first Cancel may only end the edit and leave the dialog open; the second closes it,
        // so that agregar can return.
        d->cancelar()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
    });
    grupos.agregar();
    EXPECT_EQ(formas.pendingAnswers(), 0);
    // The abandoned row is gone from the local list, and the query below shows that the existing
    // ADMON kept its name instead of taking the typed one.
    EXPECT_EQ(grupos.recordCount(), antes);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GpoCostoNombre FROM COSTEO_GRUPO WHERE GpoCostoCodigo = 'ADMON'")),
        QString::fromUtf8("Administración"));
}

// Bad input in each dialog of this share: its message, the dialog still editing with the typed
// values, nothing written.
TEST_F(CosteoReglasTest, badInputKeepsEachDialogEditing)
{
    const struct
    {
        const char *dataSet;
        // Pairs of name and text. The name serves twice: it finds the control to type into, and
        // later the field whose value is compared.
        std::vector<std::pair<const char *, const char *>> escribe;
        const char *mensaje;
        // Query run before and after the dialog; an equal count means no row was added.
        const char *cuenta;
        // A value the number editors cannot take (a sign, more than their digits), put in the field.
        std::pair<const char *, int> directo = {nullptr, 0};
    } casos[] = {
        {"cdsCosteoGrupos",
         {{"GpoCostoCodigo", " "}, {"GpoCostoNombre", "Sin código"}},
         "El Código No Puede Quedar Vacío",
         "SELECT COUNT(*) FROM COSTEO_GRUPO"},
        {"cdsCosteoCriterios",
         {{"CritCostoID", ""}, {"CritCostoNombre", "Sin código"}},
         "El Código No Puede Quedar Vacío",
         "SELECT COUNT(*) FROM COSTEO_CRITERIO"},
        {"cdsCosteoCriterios",
         {{"CritCostoID", "8"}, {"CritCostoNombre", " "}},
         "El Nombre del Criterio No Puede Quedar Vacío",
         "SELECT COUNT(*) FROM COSTEO_CRITERIO"},
        {"cdsReglaPrestamo",
         {{"RP_CODIGO", "9"}, {"RP_LETRERO", " "}},
         "El Mensaje de la Regla No Puede Quedar Vacío",
         "SELECT COUNT(*) FROM REGLAPREST"},
        {"cdsReglaPrestamo",
         {{"RP_CODIGO", "9"}, {"RP_LETRERO", "Tope"}},
         "El límite de Préstamos no puede ser menor a Cero",
         "SELECT COUNT(*) FROM REGLAPREST",
         {"RP_LIMITE", -1}},
        {"cdsReglaPrestamo",
         {{"RP_CODIGO", "9"}, {"RP_LETRERO", "Antigüedad"}},
         "La antigüedad del Empleado no puede ser menor a Cero",
         "SELECT COUNT(*) FROM REGLAPREST",
         {"RP_ANT_INI", -1}},
        {"cdsReglaPrestamo",
         {{"RP_CODIGO", "9"}, {"RP_LETRERO", "Antigüedad"}},
         "La antigüedad del Empleado no puede ser mayor a 32767",
         "SELECT COUNT(*) FROM REGLAPREST",
         {"RP_ANT_FIN", 32768}},
    };
    // The scripts are created anew in each round, so exactly one box shown means that this case
    // raised its own message and nothing else.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        VelaClientDataSet &ds = *catalogos->dataSet(QString::fromLatin1(c.dataSet));
        ds.conectar();
        const QString antes = enServidor(QString::fromLatin1(c.cuenta));
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript formas;
        formas.answer([&](QDialog &form) {
            auto *d = qobject_cast<BaseEdicion *>(&form);
            ASSERT_NE(d, nullptr);
            for (const auto &[campo, texto] : c.escribe) {
                QWidget *w = form.findChild<QWidget *>(QString::fromLatin1(campo));
                ASSERT_NE(w, nullptr) << campo;
                // A control may sit on a tab that is not showing, so its page is made current
                // before typing. Dialogs without a PageControl skip this.
                if (auto *pagina = form.findChild<QTabWidget *>(QStringLiteral("PageControl"))) {
                    for (int i = 0; i < pagina->count(); ++i) {
                        if (pagina->widget(i)->isAncestorOf(w)) {
                            pagina->setCurrentIndex(i);
                        }
                    }
                }
                tablasEscribe(w, QString::fromUtf8(texto));
            }
            if (c.directo.first != nullptr) {
                // Set after the typed texts and before OK, so that it is the value being
                // validated. The cases use -1 and 32768, each one step outside the accepted range
                // of 0 to 32767.
                ds.field(QString::fromLatin1(c.directo.first)).setAsInteger(c.directo.second);
            }
            d->ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(d->editando());
            for (const auto &[campo, texto] : c.escribe) {
                // Validation must not alter the input: a code of " " is refused as empty yet still
                // reads " ", and a cleared CritCostoID reads as empty text.
                EXPECT_EQ(ds.field(QString::fromLatin1(campo)).asString(), QString::fromUtf8(texto)) << campo;
            }
            cajas.answer(mrOk);
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        ds.agregar();
        EXPECT_EQ(formas.pendingAnswers(), 0);
        EXPECT_EQ(enServidor(QString::fromLatin1(c.cuenta)), antes);
        // After Cancel no half-made row may remain, since several cases use the same data set one
        // after another.
        EXPECT_EQ(ds.changeCount(), 0);
    }
    // The number editor takes no sign: a negative criterion can only come from code.
    VelaLookupDataSet &criterios = catalogos->cdsCosteoCriterios();
    // No dialog is involved here: post itself has to throw, before anything goes to the server.
    // Reaching the line after it is the failure.
    criterios.append();
    criterios.field(QStringLiteral("CritCostoID")).setAsInteger(-1);
    criterios.field(QStringLiteral("CritCostoNombre")).setAsString(QStringLiteral("Negativo"));
    try {
        criterios.post();
        ADD_FAILURE() << "a negative criterion was posted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Codigo del Criterio no puede ser Negativo."));
    }
    // The refused post leaves the new row in edit, so it is dropped here.
    criterios.cancel();
}

// A rule switched from listed loan types to every loan and back: its types go once the rule is
// written; choosing none reopens the check list; the list shows "Algunos" or "Todos". A rule that
// the server refuses keeps its loan types.
TEST_F(CosteoReglasTest, loanRuleSwitchedBetweenListedAndAllLoanTypes)
{
    VelaLookupDataSet &reglas = catalogos->cdsReglaPrestamo();
    reglas.conectar();
    ASSERT_TRUE(reglas.locate(QStringLiteral("RP_CODIGO"), OleVariant(1)));
    EXPECT_EQ(reglas.field(QStringLiteral("RP_LISTA")).displayText(), QStringLiteral("Algunos"));
    // Asks the server on each call, so it gives the loan types of rule 1 as stored at that moment,
    // not what the dialog shows.
    const auto tipos = [&] {
        return enServidor(QStringLiteral("SELECT TB_CODIGO FROM PRESTAXREG WHERE RP_CODIGO = 1 ORDER BY 1"));
    };
    // Opens the dialog on the current rule, runs the given step in it and then cancels up to
    // twice, so modificar returns even if an assertion cut the step short. The step also receives
    // the form script, to queue answers for dialogs opened from this one.
    const auto abre = [&](const std::function<void(EditReglaPrestamo &, ModalScript &)> &paso) {
        ModalScript formas;
        formas.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditReglaPrestamo *>(&form);
            ASSERT_NE(d, nullptr);
            paso(*d, formas);
            if (d->isVisible()) {
                d->cancelar()->click();
            }
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        reglas.modificar();
        EXPECT_EQ(formas.pendingAnswers(), 0);
    };

    // A refused write (another user changed the rule meanwhile) deletes no loan type.
    abre([&](EditReglaPrestamo &d, ModalScript &lista) {
        EXPECT_TRUE(d.algunosPrestamos()->isChecked());
        EXPECT_EQ(d.listaPrestamos()->toPlainText(), QString::fromUtf8("P = Préstamo personal"));
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_regla_prestamo"));
        // Changes the row on the server after the dialog has loaded it, so the dialog's write
        // starts from old values and is refused.
        sqlExec(demo(), QStringLiteral("UPDATE REGLAPREST SET RP_LIMITE = 4 WHERE RP_CODIGO = 1"));
        d.todosPrestamos()->click();
        EXPECT_FALSE(d.tiposPrestamo()->isEnabled());
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(d.editando());
        // The option already says all loans, yet type P is still stored: the types are deleted
        // only after the rule itself has been written.
        EXPECT_EQ(tipos(), QStringLiteral("P"));
        cajas.answer(mrOk);
    });
    // Drops the refused change and reads the rule again with its new limit, so the next write
    // starts from current values. The rule is located again because the rows have been reloaded.
    reglas.cancelUpdates();
    reglas.refrescar();
    ASSERT_TRUE(reglas.locate(QStringLiteral("RP_CODIGO"), OleVariant(1)));

    abre([&](EditReglaPrestamo &d, ModalScript &lista) {
        d.todosPrestamos()->click();
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(tipos(), QString());
        EXPECT_TRUE(d.listaPrestamos()->toPlainText().isEmpty());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RP_LISTA FROM REGLAPREST WHERE RP_CODIGO = 1")),
              QStringLiteral("N"));
    EXPECT_EQ(reglas.field(QStringLiteral("RP_LISTA")).displayText(), QStringLiteral("Todos"));

    abre([&](EditReglaPrestamo &d, ModalScript &lista) {
        d.algunosPrestamos()->click();
        ASSERT_TRUE(d.tiposPrestamo()->isEnabled());
        DialogScript cajas;
        cajas.answer(mrOk);
        // Two answers for two showings of the same check list, used in the order queued. The first
        // accepts with nothing checked, which brings the message and a second showing; the other
        // one picks type N. No mark is set at first because P was deleted by the previous step.
        lista.answer([&](QDialog &form) {
            auto *l = qobject_cast<EditPrestaXRegla *>(&form);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->windowTitle(), QString::fromUtf8("Seleccione Tipos de Préstamos"));
            EXPECT_EQ(items(l->lista()).filter(QStringLiteral("[x]")), QStringList());
            l->ok()->click();
        });
        lista.answer([&](QDialog &form) {
            auto *l = qobject_cast<EditPrestaXRegla *>(&form);
            ASSERT_NE(l, nullptr);
            marca(l->lista(), QString::fromUtf8("N=Crédito Fonacot"), true);
            testing::capturaSiSePide(l, QStringLiteral("catalogos_tipos_prestamo_regla"));
            l->ok()->click();
        });
        d.tiposPrestamo()->click();
        EXPECT_EQ(lista.pendingAnswers(), 0);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("No se seleccionó ningún Tipo de Préstamo"));
        // The dialog writes a blank on both sides of the equals sign, while the check list entry
        // is "N=Crédito Fonacot".
        EXPECT_EQ(d.listaPrestamos()->toPlainText(), QString::fromUtf8("N = Crédito Fonacot"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RP_LISTA FROM REGLAPREST WHERE RP_CODIGO = 1")),
              QStringLiteral("S"));
    // Only N is stored; the earlier P does not come back when the rule returns to listed types.
    EXPECT_EQ(tipos(), QStringLiteral("N"));
}

// The rules are an ordered list: a rule moved up takes the place above, the server keeps it.
TEST_F(CosteoReglasTest, loanRulesMoveInTheirList)
{
    VelaLookupDataSet &reglas = catalogos->cdsReglaPrestamo();
    reglas.conectar();
    ASSERT_TRUE(reglas.locate(QStringLiteral("RP_CODIGO"), OleVariant(2)));
    // Rule 2 starts below rule 1 and changes places with it. The codes stay as they are and only
    // RP_ORDEN moves, so the data set is still on rule 2 and the server, sorted by that column,
    // answers "2 1".
    EXPECT_EQ(catalogos->subeBajaOrden(SubeBaja::eSubir, reglas, QString(), QString()), 1);
    EXPECT_EQ(reglas.field(QStringLiteral("RP_CODIGO")).asInteger(), 2);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RP_CODIGO FROM REGLAPREST ORDER BY RP_ORDEN")),
              QStringLiteral("2 1"));
}

} // namespace cardo

namespace cardo {

// The dialog of one concept row shows its group and criterion read-only, offers the concepts of
// that pair and has no add button (rows come through the chooser).
TEST_F(CosteoReglasTest, conceptRowDialogShowsItsPair)
{
    VelaClientDataSet &conceptos = catalogos->cdsCosteoCriteriosPorConcepto();
    conceptos.conectar();
    // The same concept number can belong to several pairs, so the rows are narrowed to PROD/1
    // before locating concept 1; otherwise the search could stop on another pair's row.
    conceptos.setFilter(filtroGrupoCriterioCosteo(QStringLiteral("PROD"), 1));
    conceptos.setFiltered(true);
    ASSERT_TRUE(conceptos.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    EXPECT_EQ(conceptos.field(QStringLiteral("Descripcion")).asString(), QStringLiteral("Sueldo"));
    // The shared state names the same pair as the filter, and is set before modificar opens the
    // dialog.
    estadoCosteo(*catalogos).grupoDeCosteo = QStringLiteral("PROD");
    estadoCosteo(*catalogos).criterioDeCosteo = 1;
    ModalScript formas;
    formas.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditCosteoCriteriosPorConcepto *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Grupo"))->text(),
                  QString::fromUtf8("PROD = Producción"));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Criterio"))->text(),
                  QStringLiteral("1 = Centro de costo"));
        EXPECT_FALSE(d->barra()->agregar()->isVisible());
        // The list of offered concepts is positioned on the row's own concept when the dialog
        // opens.
        EXPECT_EQ(catalogos->cdsConceptosDisponibles().field(QStringLiteral("CO_NUMERO")).asInteger(), 1);
        testing::capturaSiSePide(d, QStringLiteral("catalogos_costeo_concepto"));
        d->cancelar()->click();
    });
    conceptos.modificar();
    EXPECT_EQ(formas.pendingAnswers(), 0);
    conceptos.setFiltered(false);
}

} // namespace cardo
