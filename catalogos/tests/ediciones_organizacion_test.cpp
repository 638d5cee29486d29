#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/importa_sub_cuentas.h"
#include "ui/tablas/memo_tabla.h"

#include <QHeaderView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <functional>
#include <map>
#include <set>

namespace cardo {

// The dialogs of positions, shifts, classifications, contract types, fixed perceptions and
// employer registrations against the stand-in server, signed in as the demo's administrator; the
// company's settings, level names and confidentiality levels are the test's.
class EdicionesOrganizacionTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first: catalogos, dereferenced on the next line, and dm, used by the
        // callbacks, are not set up here but come from it.
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        ContextoEdicionOrganizacion c;
        c.fuente.valores = [] {
            return QStringList{QString::fromUtf8("01=Planta León"),
                               QStringLiteral("02=Oficinas Corporativas"),
                               QStringLiteral("03=Planta Monterrey")};
        };
        // The callbacks hold the fixture, not copies of its values, so a test that changes
        // niveles, enteros or booleanos changes what the next question answers without installing
        // anything again.
        c.numNiveles = [this] { return int(niveles.size()); };
        c.nombreNivel = [this](int nivel) {
            // Levels count from 1 and the vector from 0: with the three default names level 3
            // gives niveles[2], "Línea", and levels 0 and 4 give an empty name instead of reading
            // out of range.
            return nivel >= 1 && nivel <= int(niveles.size()) ? niveles[std::size_t(nivel - 1)] : QString();
        };
        c.globalEntero = [this](int global) {
            const auto it = enteros.find(global);
            // A number missing from the map reads as 0, so a test lists just the settings it
            // needs.
            return it == enteros.end() ? 0 : it->second;
        };
        // A yes/no setting is on when its number is in the set; the set starts empty, so they all
        // start off.
        c.globalBooleano = [this](int global) { return booleanos.count(global) > 0; };
        c.globalTexto = [](int global) { return global == 139 ? QStringLiteral("Línea") : QString(); };
        // The tables the dialogs look up, such as cdsNivel1, belong to dm, a different module from
        // catalogos.
        c.tabla = [this](const QString &nombre) { return dm->lookup(nombre); };
        instalaEdicionOrganizacion(*catalogos, std::move(c));
    }

    void TearDown() override
    {
        // The reverse of SetUp: what was installed on the catalogues goes before the base takes
        // down its own part, since the installed callbacks point into this fixture.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    int enServidor(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
    // The cast is to a reference, so a dialog of another class throws std::bad_cast instead of
    // being read as the wrong type.
    template <class D> static D &como(QDialog &form) { return dynamic_cast<D &>(form); }
    // The cast is unchecked: pass only controls known to be a QLineEdit or derived from it.
    static QString texto(QWidget *w) { return static_cast<QLineEdit *>(w)->text(); }

    // The positions' competency groups: the rows given (position, group) in place of those read
    // with the groups' catalogue (read first, so that the dialog's connecting reads nothing again).
    void gruposCompetencia(const std::vector<std::pair<QString, QString>> &filas)
    {
        catalogos->cdsCatPerfiles().conectar();
        // The rows are built in a separate data set and handed over as one packet, which replaces
        // whatever rows the real set held.
        ClientDataSet g;
        g.addFieldDef({QStringLiteral("PU_CODIGO"), FieldType::String, 6});
        g.addFieldDef({QStringLiteral("CP_CODIGO"), FieldType::String, 6});
        g.addFieldDef({QStringLiteral("CP_ELEMENT"), FieldType::String, 30});
        g.addFieldDef({QStringLiteral("PP_PESO"), FieldType::Float});
        g.addFieldDef({QStringLiteral("PP_ACTIVO"), FieldType::String, 1});
        g.createDataSet();
        for (const auto &[puesto, grupo] : filas) {
            g.append();
            campo(g, "PU_CODIGO").setAsString(puesto);
            campo(g, "CP_CODIGO").setAsString(grupo);
            campo(g, "CP_ELEMENT").setAsString(QString::fromUtf8("Competencias ") + grupo);
            campo(g, "PP_ACTIVO").setAsString(QStringLiteral("S"));
            g.post();
        }
        // Merging the log turns the appended rows into unchanged ones. Without it they would
        // travel as pending inserts, and a test that counts one new group through changeCount
        // would count these too.
        g.mergeChangeLog();
        catalogos->cdsGpoCompPuesto().setData(g.data());
    }

    // The grid's codes, in order.
    static QStringList codigos(VelaDbGrid *grid)
    {
        // Reads the grid's model and not the data set, so the list holds the rows the grid offers,
        // after any filter; column 0 must be the code.
        QStringList lista;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            lista << grid->model()->index(r, 0).data().toString();
        }
        return lista;
    }

    // The default company: three named levels, numbered 1 to 3 in this order.
    std::vector<QString> niveles = {QStringLiteral("Planta"), QStringLiteral("Departamento"),
                                    QStringLiteral("Línea")};
    // Setting 40 is the first day of the week, 2 here, and setting 127 opens the vacation values
    // when it is not 0.
    std::map<int, int> enteros = {{40, 2}, {127, 1}};
    std::set<int> booleanos;
};

// The levels follow the company's named levels, captioned with their names, at every showing of
// the one dialog: after a company that names five, five show; the modify right too is read at
// each showing.
TEST_F(EdicionesOrganizacionTest, positionLevelsFollowTheCompanyAtEachShowing)
{
    VelaLookupDataSet &puestos = catalogos->cdsPuestos();
    puestos.conectar();
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), QStringLiteral("OPE")));
    // Asks about all nine level positions and keeps the captions of those shown. isHidden is used
    // because it tells whether the control itself was hidden; isVisible would also be false for a
    // control on a tab page that is not in front.
    const auto visibles = [](EditCatPuestos &d) {
        QStringList v;
        for (int n = 1; n <= 9; ++n) {
            if (!d.lookupNivel(n)->isHidden()) {
                v << d.etiquetaNivel(n)->text();
            }
        }
        return v;
    };
    // Kept to compare addresses at the second showing, which must bring back the same dialog and
    // not a new one.
    EditCatPuestos *primero = nullptr;
    {
        // The block ends this script before the second one is made, so the two never overlap.
        ModalScript modales;
        modales.answer([&](QDialog &form) {
            auto &d = como<EditCatPuestos>(form);
            primero = &d;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Puestos"));
            EXPECT_EQ(visibles(d), (QStringList{QStringLiteral("Planta:"), QStringLiteral("Departamento:"),
                                                QString::fromUtf8("Línea:")}));
            // The tables follow the count of levels as well: with three names the first is open
            // and the fourth stays closed.
            EXPECT_TRUE(dm->lookup(QStringLiteral("cdsNivel1"))->isActive());
            EXPECT_FALSE(dm->lookup(QStringLiteral("cdsNivel4"))->isActive());
            EXPECT_EQ(d.etiquetaArea()->text(), QString::fromUtf8("Línea en Labor:"));
            EXPECT_TRUE(d.percepcionesFijas()->isEnabled());
            EXPECT_TRUE(d.herramientas()->isEnabled());
            // Closed because 288 is not yet in booleanos; the second showing, with 288 inserted,
            // expects it open.
            EXPECT_FALSE(d.control(QStringLiteral("PU_CREASUP"))->isEnabled());
            testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_cat_puestos"));
            // modificar does not return until the dialog closes, so a lambda must end by closing
            // it.
            d.reject();
        });
        puestos.modificar();
        // Zero pending answers shows that the dialog did open. If it had not, the lambda and all
        // its checks would have been skipped and the test would still pass.
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }
    // Another company: five named levels, supervisor enrolment on, and no modify right.
    niveles = {QStringLiteral("Región"), QStringLiteral("Planta"), QStringLiteral("Área"),
               QStringLiteral("Turno de Línea"), QStringLiteral("Celda")};
    booleanos.insert(288);
    // Refuses one pair alone, the positions' own right with the modify bit; another bit, or
    // another right with the same bit, is still granted.
    ServiciosForma::actuales().tieneDerecho = [](int indice, int bit) {
        return indice != EditCatPuestos::kDerecho || bit != int(kBitModificacion);
    };
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatPuestos>(form);
        // The same object as before, so what follows cannot come from a newly built dialog: it
        // must have read the names and rights again on being shown.
        EXPECT_EQ(&d, primero);
        EXPECT_EQ(visibles(d), (QStringList{QString::fromUtf8("Región:"), QStringLiteral("Planta:"),
                                            QString::fromUtf8("Área:"), QStringLiteral("Turno de Línea:"),
                                            QStringLiteral("Celda:")}));
        EXPECT_TRUE(dm->lookup(QStringLiteral("cdsNivel5"))->isActive());
        EXPECT_FALSE(d.tieneDerecho());
        // Without the modify right the two buttons close although a position is on screen; at the
        // first showing the same two were open.
        EXPECT_FALSE(d.percepcionesFijas()->isEnabled());
        EXPECT_FALSE(d.herramientas()->isEnabled());
        EXPECT_TRUE(d.control(QStringLiteral("PU_CREASUP"))->isEnabled());
        d.reject();
    });
    puestos.modificar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// The competency grid shows exactly the groups of the position on screen, a code with a quote
// included; it is off and empty while a new position is inserted; and before the groups' data
// set is open it is off with its hint.
TEST_F(EdicionesOrganizacionTest, competencyGridShowsOnlyThePositionsGroups)
{
    // The code is bound as a parameter, so its quote needs no escaping here; it is the grid's own
    // selection of rows that has to cope with it later.
    sqlExec(demo(), QStringLiteral("INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP) VALUES (?, ?)"),
            {QStringLiteral("O'P"), QString::fromUtf8("Operador de prensa")});
    VelaLookupDataSet &puestos = catalogos->cdsPuestos();
    puestos.conectar();
    {
        ModalScript modales;
        // Opened before the competency catalogues: the dialog reads the groups itself, and the
        // grid shows its three columns only.
        EXPECT_FALSE(catalogos->cdsGpoCompPuesto().isActive());
        modales.answer([&](QDialog &form) {
            auto &d = como<EditCatPuestos>(form);
            EXPECT_TRUE(d.gridGrupos()->isEnabled());
            EXPECT_TRUE(d.agregaGrupo()->isEnabled());
            EXPECT_TRUE(d.gridGrupos()->toolTip().isEmpty()) << d.gridGrupos()->toolTip().toStdString();
            QStringList columnas;
            const QHeaderView *cabecera = d.gridGrupos()->horizontalHeader();
            // Walks the header in visual order and turns each place into its model column, so the
            // captions come out as the user sees them, hidden columns left out.
            for (int v = 0; v < cabecera->count(); ++v) {
                const int c = cabecera->logicalIndex(v);
                if (!d.gridGrupos()->isColumnHidden(c)) {
                    columnas << d.gridGrupos()->model()->headerData(c, Qt::Horizontal).toString();
                }
            }
            EXPECT_EQ(columnas,
                      (QStringList{QString::fromUtf8("Código"), QStringLiteral("Grupo de Competencias"),
                                   QStringLiteral("Activo")}));
            d.reject();
        });
        puestos.modificar();
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }
    // The first showing opened the set; from here its rows are replaced by known ones.
    EXPECT_TRUE(catalogos->cdsGpoCompPuesto().isActive());
    // The two groups of O'P are not next to each other, and a position called O has one too: a
    // selection cut short at the quote would show TEC, and one that stopped at the first row of
    // another position would lose LID.
    gruposCompetencia({{QStringLiteral("O'P"), QStringLiteral("SEG")},
                       {QStringLiteral("OPE"), QStringLiteral("CAL")},
                       {QStringLiteral("O'P"), QStringLiteral("LID")},
                       {QStringLiteral("O"), QStringLiteral("TEC")}});
    const struct
    {
        const char *puesto;
        QStringList grupos;
    } casos[] = {
        {"O'P", {QStringLiteral("SEG"), QStringLiteral("LID")}},
        {"OPE", {QStringLiteral("CAL")}},
        {"GER", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puesto);
        ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), QString::fromUtf8(c.puesto)));
        ModalScript modales;
        modales.answer([&](QDialog &form) {
            auto &d = como<EditCatPuestos>(form);
            // Expected for GER as well, which has no groups: an empty list does not close the
            // grid, whereas a new position does.
            EXPECT_TRUE(d.gridGrupos()->isEnabled());
            EXPECT_TRUE(d.gridGrupos()->toolTip().isEmpty());
            d.paginas()->setCurrentIndex(d.paginas()->count() - 1);
            EXPECT_EQ(codigos(d.gridGrupos()), c.grupos);
            if (QString::fromUtf8(c.puesto) == QStringLiteral("O'P")) {
                testing::capturaSiSePide(&d, QStringLiteral("edit_cat_puestos_grupos"));
            }
            d.reject();
        });
        puestos.modificar();
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatPuestos>(form);
        // A position being inserted closes the grid and its three buttons, and no row of the
        // position seen before may remain in it.
        EXPECT_TRUE(d.insertando());
        for (QWidget *w : std::initializer_list<QWidget *>{d.gridGrupos(), d.agregaGrupo(), d.borraGrupo(),
                                                           d.modificaGrupo()}) {
            EXPECT_FALSE(w->isEnabled());
        }
        EXPECT_EQ(d.gridGrupos()->model()->rowCount(), 0);
        EXPECT_FALSE(d.percepcionesFijas()->isEnabled());
        // The insertion is given up before the dialog is closed, so no half-made position stays in
        // the data set.
        d.cancelar()->click();
        d.reject();
    });
    puestos.agregar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// A position the server refuses (its code changed to one that exists) shows the reconcile text,
// keeps the dialog editing it, and its new competency group is not sent.
TEST_F(EdicionesOrganizacionTest, refusedPositionKeepsItsGroupsUnsent)
{
    VelaLookupDataSet &puestos = catalogos->cdsPuestos();
    puestos.conectar();
    // SUP starts with one group, already merged, so the pending changes start at zero.
    gruposCompetencia({{QStringLiteral("SUP"), QStringLiteral("LID")}});
    VelaClientDataSet &grupos = catalogos->cdsGpoCompPuesto();
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), QStringLiteral("SUP")));
    DialogScript cajas;
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatPuestos>(form);
        // Adding a group also puts the position into editing, so the group waits for the
        // position's own save; the new row already carries the code SUP.
        d.agregaGrupo()->click();
        EXPECT_TRUE(d.editando());
        // An assertion, because the lines below write to the current row and would alter LID if no
        // insertion had begun.
        ASSERT_EQ(grupos.state(), DataSetState::Insert);
        EXPECT_EQ(campo(grupos, "PU_CODIGO").asString(), QStringLiteral("SUP"));
        campo(grupos, "CP_CODIGO").setAsString(QStringLiteral("SUPPRO"));
        // Posts to the client's copy only: the grid shows both groups while the new one stays as a
        // pending change.
        grupos.post();
        EXPECT_EQ(codigos(d.gridGrupos()), (QStringList{QStringLiteral("LID"), QStringLiteral("SUPPRO")}));
        // OPE exists, so the server refuses the position on its key. Had the groups been sent
        // first, SUPPRO would already be stored by then.
        campo(puestos, "PU_CODIGO").setAsString(QStringLiteral("OPE"));
        tablasEscribe(d.control(QStringLiteral("PU_DESCRIP")), QStringLiteral("Supervisor de turno"));
        // Queued before the click because the box opens inside it and has to find its answer
        // ready.
        cajas.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(texto(d.control(QStringLiteral("PU_DESCRIP"))), QStringLiteral("Supervisor de turno"));
        // Still one: the new group was neither sent nor lost, so a corrected position could be
        // saved with it.
        EXPECT_EQ(grupos.changeCount(), 1);
        testing::capturaSiSePide(&d, QStringLiteral("edit_cat_puestos_rechazo"));
        d.cancelar()->click();
        d.reject();
    });
    puestos.modificar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PUESTO WHERE PU_CODIGO = 'SUP'")), 1);
    // Cancelling the dialog drops the pending group too, not just the changes to the position.
    EXPECT_EQ(grupos.changeCount(), 0);
}

// The shift's weekday rows start on the company's first day; the vacation values are open only
// while setting 127 uses them; the rhythm start is open only with a pattern.
TEST_F(EdicionesOrganizacionTest, shiftRowsVacationValuesAndRhythm)
{
    VelaLookupDataSet &turnos = catalogos->cdsTurnos();
    turnos.conectar();
    const FormatSettings &f = FormatSettings::current();
    // Each case lists indexes into longDayNames in row order. Row n holds (primerDia - 1 + n - 1)
    // modulo 7: with first day 7, row 1 is index 6 and row 2 wraps round to index 0.
    const struct
    {
        int primerDia;
        int vacaciones;
        std::array<int, 7> dias;
    } casos[] = {
        {2, 1, {1, 2, 3, 4, 5, 6, 0}},
        {1, 0, {0, 1, 2, 3, 4, 5, 6}},
        {7, 3, {6, 0, 1, 2, 3, 4, 5}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.primerDia);
        // Set before the dialog opens, since the rows and the vacation values are worked out for
        // the showing that follows.
        enteros[40] = c.primerDia;
        enteros[127] = c.vacaciones;
        ModalScript modales;
        modales.answer([&](QDialog &form) {
            auto &d = como<EditCatTurnos>(form);
            for (int n = 1; n <= 7; ++n) {
                EXPECT_EQ(d.etiquetaDia(n)->text(),
                          f.longDayNames[std::size_t(c.dias[std::size_t(n - 1)])] + QLatin1Char(':'));
            }
            for (QWidget *w : d.vacaciones()) {
                // Any value other than 0 opens them: the cases with 1 and 3 expect them open, the
                // one with 0 closed.
                EXPECT_EQ(w->isEnabled(), c.vacaciones != 0);
            }
            if (c.primerDia == 2) {
                testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_cat_turnos"));
            }
            d.reject();
        });
        turnos.modificar();
        EXPECT_EQ(modales.pendingAnswers(), 0);
    }
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatTurnos>(form);
        // The pattern is on the third page, which is brought to the front first because a control
        // on a hidden page does not take the focus.
        d.paginas()->setCurrentIndex(2);
        EXPECT_TRUE(d.patron()->toPlainText().isEmpty());
        EXPECT_FALSE(d.control(QStringLiteral("TU_RIT_INI"))->isEnabled());
        EXPECT_FALSE(d.etiquetaRitmo()->isEnabled());
        d.patron()->setFocus();
        // A single character is enough to open the rhythm's start, and erasing it closes the start
        // again: the rule follows the text as it is typed and does not wait for the save.
        QTest::keyClick(d.patron(), Qt::Key_T);
        EXPECT_TRUE(d.editando());
        EXPECT_TRUE(d.control(QStringLiteral("TU_RIT_INI"))->isEnabled());
        QTest::keyClick(d.patron(), Qt::Key_Backspace);
        EXPECT_FALSE(d.control(QStringLiteral("TU_RIT_INI"))->isEnabled());
        d.cancelar()->click();
        d.reject();
    });
    turnos.agregar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// The pattern never holds more than the field stores, line breaks counted: a paste is cut to
// what fits, and a full pattern refuses a character and a line break but takes Backspace.
TEST_F(EdicionesOrganizacionTest, shiftPatternLimitCountsWhatIsStored)
{
    VelaLookupDataSet &turnos = catalogos->cdsTurnos();
    turnos.conectar();
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatTurnos>(form);
        // The limit is asked of the dialog, so the test holds for whatever length the field has.
        const int largo = d.largoPatron();
        ASSERT_GT(largo, 10);
        MemoTabla *memo = d.patron();
        d.paginas()->setCurrentIndex(2);
        memo->setFocus();
        QString lineas;
        // Lines of six characters, break included, until the text is at least 40 over the limit.
        // With a limit of 60 the loop would stop at 102 characters, so the paste must be cut.
        while (lineas.size() < largo + 40) {
            lineas += QStringLiteral("TTTDD\n");
        }
        QApplication::clipboard()->setText(lineas);
        memo->paste();
        // Exactly the limit: the paste is cut and not refused as a whole. In this text a line
        // break counts as one character.
        EXPECT_EQ(memo->toPlainText().size(), largo);
        memo->moveCursor(QTextCursor::End);
        for (const Qt::Key tecla : {Qt::Key_X, Qt::Key_Return}) {
            QTest::keyClick(memo, tecla);
            EXPECT_EQ(memo->toPlainText().size(), largo);
        }
        // One character less makes room again, and the line break that follows uses it up, which
        // shows that a break weighs the same as a letter.
        QTest::keyClick(memo, Qt::Key_Backspace);
        EXPECT_EQ(memo->toPlainText().size(), largo - 1);
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->toPlainText().size(), largo);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        // The saved field has the full length, so neither the save nor the conversion of line
        // breaks cut anything off.
        EXPECT_EQ(campo(turnos, "TU_RIT_PAT").asString().size(), largo);
        d.reject();
    });
    ASSERT_TRUE(turnos.locate(QStringLiteral("TU_CODIGO"), campo(turnos, "TU_CODIGO").asString()));
    turnos.modificar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// The registration's premium rows with their captions, the fraction open only with a class, the
// plan folio only with a plan box ticked, and a new registration on "Todas" and module 10.
TEST_F(EdicionesOrganizacionTest, registrationPremiumsFractionAndPlanRules)
{
    VelaLookupDataSet &registros = catalogos->cdsRPatron();
    registros.conectar();
    ASSERT_TRUE(registros.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("1")));
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatRPatron>(form);
        EXPECT_EQ(d.pageControl()->tabText(1), QStringLiteral("Prima de Riesgo"));
        // The grid shows the premiums of the registration on screen; registration 1 has five in
        // the demo.
        EXPECT_EQ(d.gridRenglones()->model()->rowCount(), 5);
        QStringList titulos;
        for (int c = 0; c < d.gridRenglones()->model()->columnCount(); ++c) {
            titulos << d.gridRenglones()->model()->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_EQ(titulos.join(u'|'), QStringLiteral("Fecha|Prima|S|I|D|N|M|F|Prima Ant."));
        EXPECT_TRUE(d.control(QStringLiteral("TB_FRACC"))->isEnabled());
        EXPECT_TRUE(d.control(QStringLiteral("TB_PLANFOL"))->isEnabled());
        d.pageControl()->setCurrentIndex(1);
        testing::capturaPestanasSiSePide(&d, d.pageControl(), QStringLiteral("edit_cat_rpatron"));
        // Fields can be written from code only while the row is being edited. The writes go to the
        // data set and not through the controls, so the dialog has to react to changes of the
        // data.
        registros.edit();
        // Class 0 stands for no class and closes the fraction with its label; class 4, set next,
        // opens both.
        campo(registros, "TB_CLASE").setAsInteger(0);
        EXPECT_FALSE(d.control(QStringLiteral("TB_FRACC"))->isEnabled());
        EXPECT_FALSE(d.etiqueta(QStringLiteral("TB_FRACC"))->isEnabled());
        campo(registros, "TB_CLASE").setAsInteger(4);
        EXPECT_TRUE(d.control(QStringLiteral("TB_FRACC"))->isEnabled());
        // One plan box cleared is not enough, as TB_PLANPRE is still ticked and keeps the folio
        // open; the folio closes when that one is cleared too.
        campo(registros, "TB_PLANPER").setAsString(QStringLiteral("N"));
        EXPECT_TRUE(d.control(QStringLiteral("TB_PLANFOL"))->isEnabled());
        campo(registros, "TB_PLANPRE").setAsString(QStringLiteral("N"));
        EXPECT_FALSE(d.control(QStringLiteral("TB_PLANFOL"))->isEnabled());
        EXPECT_FALSE(d.etiqueta(QStringLiteral("TB_PLANFOL"))->isEnabled());
        // This time through the check box, to see that a click stores "S" in the field and opens
        // the folio in the same step.
        static_cast<QCheckBox *>(d.control(QStringLiteral("TB_PLANPRE")))->click();
        EXPECT_EQ(campo(registros, "TB_PLANPRE").asString(), QStringLiteral("S"));
        EXPECT_TRUE(d.control(QStringLiteral("TB_PLANFOL"))->isEnabled());
        d.cancelar()->click();
        d.reject();
    });
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatRPatron>(form);
        EXPECT_TRUE(d.insertando());
        EXPECT_TRUE(d.confidencialidad()->todas()->isChecked());
        EXPECT_EQ(campo(registros, "TB_MODULO").asInteger(), 1);
        EXPECT_FALSE(d.control(QStringLiteral("TB_FRACC"))->isEnabled());
        EXPECT_FALSE(d.control(QStringLiteral("TB_PLANFOL"))->isEnabled());
        d.cancelar()->click();
        d.reject();
    });
    // The answers are used in the order queued: the first lambda gets the dialog of modificar, the
    // second that of agregar.
    registros.modificar();
    registros.agregar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
}

// Deleting a registration that employees still name is refused by the server as a whole: the
// registration and its premium rows stay, on the server and on screen; one nobody names goes with
// its premiums.
TEST_F(EdicionesOrganizacionTest, refusedRegistrationDeleteKeepsItsPremiums)
{
    // The reference that stops the deletion is made here: position OPE names registration 1 in
    // PU_PATRON.
    sqlExec(demo(), QStringLiteral("UPDATE PUESTO SET PU_PATRON = '1' WHERE PU_CODIGO = 'OPE'"));
    VelaLookupDataSet &registros = catalogos->cdsRPatron();
    VelaLookupDataSet &primas = catalogos->cdsPRiesgo();
    registros.conectar();
    ASSERT_TRUE(registros.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("1")));
    // The premiums follow the current registration, so the locate above has to come before this
    // count.
    ASSERT_EQ(primas.recordCount(), 5);
    {
        DialogScript cajas;
        // Three answers are queued but two boxes are enough; the refusal is looked for in the
        // second one.
        cajas.answer({mrOk, mrOk, mrOk});
        registros.borrar();
        ASSERT_GE(cajas.shown().size(), 2u);
        // The wording depends on where the refusal is put into words, so the English and the
        // Spanish term are both accepted, in upper or lower case.
        EXPECT_TRUE(cajas.shown()[1].mensaje.contains(QStringLiteral("REFERENCE"), Qt::CaseInsensitive) ||
                    cajas.shown()[1].mensaje.contains(QStringLiteral("referencia"), Qt::CaseInsensitive))
            << cajas.shown()[1].mensaje.toStdString();
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM RPATRON WHERE TB_CODIGO = '1'")), 1);
    // Counted apart from the registration: a deletion that had removed the premiums first and then
    // failed would leave the registration with none.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '1'")), 5);
    // Read again so that the screen's rows come from the server and not from what the client still
    // held after the refusal.
    registros.refrescar();
    ASSERT_TRUE(registros.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("1")));
    EXPECT_EQ(primas.recordCount(), 5);
}

// Bad input in each dialog shows its message and leaves the dialog inserting with what was typed;
// a code the server already holds shows the reconcile text, the dialog still inserting.
TEST_F(EdicionesOrganizacionTest, eachDialogKeepsBadInputAndRefusals)
{
    // A case without mal leaves the code blank as its bad input; a case without existente stops
    // after that first refusal and tries no duplicate.
    const struct
    {
        Cds cds;
        const char *codigo;
        const char *descripcion;
        const char *existente;
        std::function<void(ClientDataSet &)> mal;
        const char *mensaje;
    } casos[] = {
        {Cds::Puestos, "PU_CODIGO", "PU_DESCRIP", "OPE", nullptr, "El Código No Puede Quedar Vacío"},
        {Cds::Turnos, "TU_CODIGO", "TU_DESCRIP", nullptr,
         [](ClientDataSet &d) {
             // The code is filled in so that the negative vacation value, and not a blank code, is
             // what gets refused.
             d.field(QStringLiteral("TU_CODIGO")).setAsString(QStringLiteral("NOCT"));
             d.field(QStringLiteral("TU_VACA_SA")).setAsFloat(-1);
         },
         "Las Vacaciones Proporcionales A Los Sábados No Pueden Ser Negativas"},
        {Cds::Clasifi, "TB_CODIGO", "TB_ELEMENT", "B", nullptr, "El Código No Puede Quedar Vacío"},
        {Cds::Contratos, "TB_CODIGO", "TB_ELEMENT", "P", nullptr, "El Código No Puede Quedar Vacío"},
        {Cds::OtrasPer, "TB_CODIGO", "TB_ELEMENT", "DESPEN", nullptr, "El Código No Puede Quedar Vacío"},
        {Cds::RPatron, "TB_CODIGO", "TB_ELEMENT", nullptr,
         [](ClientDataSet &d) {
             // The same here: with a code present, the blank RS_CODIGO is the one thing left to
             // refuse.
             d.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("9"));
             d.field(QStringLiteral("RS_CODIGO")).setAsString(QString());
         },
         "La razón social no puede quedar vacía"},
    };
    for (const auto &c : casos) {
        const DescriptorCatalogo &desc = descriptorCatalogo(c.cds);
        SCOPED_TRACE(desc.dataSet);
        VelaLookupDataSet &ds = catalogos->lookupDe(c.cds);
        ds.conectar();
        // The table's name comes from the descriptor; the count is compared at the end to show
        // that neither refusal left a row behind.
        const int antes =
            enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(desc.tabla)));
        DialogScript cajas;
        ModalScript modales;
        modales.answer([&](QDialog &form) {
            auto &d = dynamic_cast<BaseEdicion &>(form);
            const auto control = [&](const char *nombre) {
                // The dialogs name their controls after the fields, so one search serves all six
                // classes.
                QWidget *w = d.findChild<QWidget *>(QString::fromLatin1(nombre));
                EXPECT_NE(w, nullptr) << nombre;
                return w;
            };
            EXPECT_TRUE(d.insertando());
            // Typed through the control, with accented letters, and expected unchanged after both
            // refusals.
            tablasEscribe(control(c.descripcion), QString::fromUtf8("Descripción de prueba ñ"));
            if (c.mal) {
                c.mal(ds);
            }
            cajas.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(d.insertando());
            EXPECT_EQ(texto(control(c.descripcion)), QString::fromUtf8("Descripción de prueba ñ"));
            testing::capturaSiSePide(&d, QStringLiteral("edit_mal_") + QString::fromLatin1(desc.dataSet));
            if (c.existente != nullptr) {
                // findField gives null in a data set without TB_SALARIO, so the salary is filled
                // in only where there is one.
                if (Field *salario = ds.findField(QStringLiteral("TB_SALARIO"))) {
                    salario->setAsFloat(480);
                }
                // The blank code is replaced by one that exists, so the row now passes the check
                // that refused it before and gets as far as the server.
                ds.field(QString::fromLatin1(c.codigo)).setAsString(QString::fromLatin1(c.existente));
                cajas.answer(mrOk);
                d.ok()->click();
                // shown() keeps the earlier box, so the second refusal makes two and is found at
                // index 1.
                ASSERT_EQ(cajas.shown().size(), 2u);
                EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
                EXPECT_TRUE(d.editando());
                EXPECT_EQ(texto(control(c.descripcion)), QString::fromUtf8("Descripción de prueba ñ"));
            }
            d.cancelar()->click();
            d.reject();
        });
        ds.agregar();
        EXPECT_EQ(modales.pendingAnswers(), 0);
        EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(desc.tabla))),
                  antes);
    }
}

// The sub-account import of the positions' and shifts' dialogs: a good file reaches the server with
// the success text; a file with bad lines shows one message naming each of them and writes nothing.
TEST_F(EdicionesOrganizacionTest, subAccountImportFromThePositionsAndShiftsDialogs)
{
    const struct
    {
        const char *nombre;
        // A reference, so the loop can connect the data set and move in it although the case
        // itself is const.
        VelaLookupDataSet &ds;
        const char *tabla;
        const char *codigo;
        const char *subCuenta;
    } casos[] = {
        {"puestos", catalogos->cdsPuestos(), "PUESTO", "PU_CODIGO", "PU_SUB_CTA"},
        {"turnos", catalogos->cdsTurnos(), "TURNO", "TU_CODIGO", "TU_SUB_CTA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.ds.conectar();
        // Two rows are needed, since the good file gives a different sub-account to each of two
        // codes.
        ASSERT_GE(c.ds.recordCount(), 2);
        c.ds.first();
        const QString primero = campo(c.ds, c.codigo).asString();
        c.ds.next();
        const QString segundo = campo(c.ds, c.codigo).asString();
        c.ds.first();
        // Reads the sub-account from the database itself. Table and column names cannot be bound,
        // so they are put into the text; the code is bound.
        const auto enBase = [&](const QString &codigo) {
            return sqlScalar(demo(),
                             QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(QString::fromLatin1(c.subCuenta), QString::fromLatin1(c.tabla),
                                      QString::fromLatin1(c.codigo)),
                             {codigo})
                .toString();
        };
        // Imports the file from the dialog's toolbar; the messages shown.
        const auto importa = [&](const QString &nombre, const QByteArray &contenido) {
            const QString ruta = carpeta.filePath(nombre);
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenido);
            // Closed before the import so that all its content is on disk when the dialog reads
            // it.
            f.close();
            // Stands in for the question that asks for a file. The hook outlives this call, so it
            // is set back to null once the dialog has closed.
            ImportaSubCuentas::pideArchivo() = [ruta] { return ruta; };
            DialogScript cajas;
            cajas.answer(mrOk);
            ModalScript modales;
            modales.answer([&](QDialog &form) {
                // The import is reached through the toolbar action of the dialog, so its being
                // present and enabled is checked too.
                QAction *accion = form.findChild<QAction *>(QStringLiteral("bImpSubCuentas"));
                ASSERT_NE(accion, nullptr);
                ASSERT_TRUE(accion->isEnabled());
                accion->trigger();
                form.reject();
            });
            c.ds.modificar();
            EXPECT_EQ(modales.pendingAnswers(), 0);
            ImportaSubCuentas::pideArchivo() = nullptr;
            return std::make_pair(ruta, cajas.shown());
        };

        // One "code,sub-account" line for each of the two rows, ended with CR LF; the bad file
        // below uses LF alone, so both endings are covered.
        const auto [buena, vistos] =
            importa(QStringLiteral("buena.txt"),
                    primero.toUtf8() + ",6100-01\r\n" + segundo.toUtf8() + ",6100-02\r\n");
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].mensaje, QString::fromUtf8("El archivo %1 fué importado.").arg(buena));
        EXPECT_EQ(enBase(primero), QStringLiteral("6100-01"));
        EXPECT_EQ(enBase(segundo), QStringLiteral("6100-02"));
        // The import leaves nothing pending in the data set; a later save of the dialog would not
        // send it again.
        EXPECT_EQ(c.ds.changeCount(), 0);

        const auto [mala, errores] =
            importa(QStringLiteral("mala.txt"), primero.toUtf8() + ",7777\n,5102\n" + segundo.toUtf8() + "," +
                                                    QByteArray(31, '9') + "\n");
        ASSERT_EQ(errores.size(), 1u);
        EXPECT_EQ(errores[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(errores[0].mensaje,
                  QString::fromUtf8("El archivo %1 no fué importado:\nRenglón 2: falta el código\n"
                                    "Renglón 3: la subcuenta de %2 tiene más de 30 caracteres")
                      .arg(mala, segundo));
        // The first row keeps 6100-01 although its line with 7777 was correct: one bad line stops
        // the whole file, not just itself.
        EXPECT_EQ(enBase(primero), QStringLiteral("6100-01"));
        EXPECT_EQ(enBase(segundo), QStringLiteral("6100-02"));
        EXPECT_EQ(c.ds.changeCount(), 0);
    }
}

// The fixed perception's kind opens the amount or the rate and cap; a new one starts on the
// daily amount, taxed 100 % for both; the contract type has its three pages; the classification
// saves its perceptions and levels.
TEST_F(EdicionesOrganizacionTest, smallCataloguesDialogs)
{
    VelaLookupDataSet &otras = catalogos->cdsOtrasPer();
    otras.conectar();
    // One script serves the three dialogs, and each lambda is queued just before the call that
    // opens its dialog.
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatOtrasPer>(form);
        EXPECT_TRUE(d.control(QStringLiteral("TB_MONTO"))->isEnabled());
        EXPECT_FALSE(d.control(QStringLiteral("TB_TASA"))->isEnabled());
        EXPECT_FALSE(d.control(QStringLiteral("TB_TOPE"))->isEnabled());
        EXPECT_EQ(static_cast<QComboBox *>(d.control(QStringLiteral("TB_IMSS")))->currentText(),
                  QStringLiteral("Gravado 100%"));
        EXPECT_EQ(static_cast<QComboBox *>(d.control(QStringLiteral("TB_ISPT")))->currentText(),
                  QStringLiteral("Gravado 100%"));
        // Kind 1 works by rate, so the click stores 1, closes the amount with its label and opens
        // the rate and the cap.
        d.findChild<QRadioButton *>(QStringLiteral("TB_TIPO_1"))->click();
        EXPECT_EQ(campo(otras, "TB_TIPO").asInteger(), 1);
        EXPECT_FALSE(d.control(QStringLiteral("TB_MONTO"))->isEnabled());
        EXPECT_FALSE(d.etiqueta(QStringLiteral("TB_MONTO"))->isEnabled());
        EXPECT_TRUE(d.control(QStringLiteral("TB_TASA"))->isEnabled());
        EXPECT_TRUE(d.etiqueta(QStringLiteral("TB_TOPE"))->isEnabled());
        testing::capturaSiSePide(&d, QStringLiteral("edit_cat_otrasper"));
        d.cancelar()->click();
        d.reject();
    });
    otras.agregar();

    VelaLookupDataSet &contratos = catalogos->cdsContratos();
    contratos.conectar();
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatContratos>(form);
        QStringList paginas;
        for (int i = 0; i < d.paginas()->count(); ++i) {
            paginas << d.paginas()->tabText(i);
        }
        EXPECT_EQ(paginas, (QStringList{QStringLiteral("Generales"), QStringLiteral("Confidencialidad"),
                                        QStringLiteral("SAT")}));
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_cat_contratos"));
        d.reject();
    });
    contratos.modificar();

    VelaLookupDataSet &clasifi = catalogos->cdsClasifi();
    clasifi.conectar();
    // Kept before the edit, to read the same row from the server at the end.
    const QString codigo = campo(clasifi, "TB_CODIGO").asString();
    modales.answer([&](QDialog &form) {
        auto &d = como<EditCatClasifi>(form);
        QAction *importa = d.findChild<QAction *>(QStringLiteral("bImpSubCuentas"));
        ASSERT_NE(importa, nullptr);
        EXPECT_TRUE(importa->isEnabled());
        clasifi.edit();
        // The import closes as soon as the row is being edited, so it cannot run over unsaved
        // changes.
        EXPECT_FALSE(importa->isEnabled());
        campo(clasifi, "TB_OP1").setAsString(QStringLiteral("DESPEN"));
        // Levels are stored as their codes joined by commas; 02 is left out so that the list
        // differs from "all of them".
        campo(clasifi, "TB_NIVEL0").setAsString(QStringLiteral("01,03"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        // After the save the tab shows the levels the row holds.
        EXPECT_TRUE(d.confidencialidad()->algunas()->isChecked());
        // The stored codes come back with the names given in SetUp, "01" as "01=Planta León", and
        // 02 does not appear.
        EXPECT_EQ(d.confidencialidad()->lineas(),
                  (QStringList{QString::fromUtf8("01=Planta León"), QStringLiteral("03=Planta Monterrey")}));
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_cat_clasifi"));
        d.reject();
    });
    clasifi.modificar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
    // Joining both fields checks them in one read; in SQL a null on either side makes the whole
    // result null, so one missing value is enough to fail.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT TB_OP1 || '/' || TB_NIVEL0 FROM CLASIFI WHERE TB_CODIGO = ?"),
                        {codigo})
                  .toString(),
              QStringLiteral("DESPEN/01,03"));
}

} // namespace cardo
