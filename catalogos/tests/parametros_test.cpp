#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/search/busqueda_version.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/edita_tabla.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace cardo {

// The SAT concept types, the payroll parameters, the fixed perceptions and the tools of the
// catalogs module against the stand-in server, with the widgets' dialogs installed.
class ParametrosCatalogosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the next line dereferences catalogos.
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, before the base fixture takes down what the
        // dialogs were installed on.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Asks the server directly instead of the data set under test, so a change that was only made
    // on the client does not show up here. The value comes back as text; counts are converted by
    // the caller.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // The visible column titles and the key column of a search's grid, in the grid's order.
    static QStringList parametrosTitulos(Busqueda &forma)
    {
        QStringList titulos;
        const auto *modelo = forma.grid()->tableModel();
        for (int visual = 0; visual < modelo->columnCount(); ++visual) {
            // Walks the positions on screen and maps each to its model column, so a column moved
            // in the header is reported where the user sees it and not where the model keeps it.
            const int c = forma.grid()->horizontalHeader()->logicalIndex(visual);
            if (!forma.grid()->isColumnHidden(c)) {
                titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
            }
        }
        return titulos;
    }
    // The formula column as a grid over the parameters shows it, row by row.
    static QString parametrosFormulas(DataSetTableModel &modelo)
    {
        // Texts are joined with a bar even when empty, so n rows give n - 1 bars: eight rows with
        // hidden formulas read as seven bars and nothing else.
        QStringList textos;
        const int c = modelo.columnOf(QStringLiteral("NP_FORMULA"));
        for (int r = 0; r < modelo.rowCount(); ++r) {
            textos.append(modelo.index(r, c).data().toString());
        }
        return textos.join(u'|');
    }

    // Runs the answer in the parameters' dialog that adding (or modifying the current row) opens,
    // then leaves it; the answers queued after it go to the dialogs it opens.
    void parametrosDialogo(bool agrega, const std::function<void(EditaTabla &)> &respuesta,
                           const std::function<void(ModalScript &)> &mas = {})
    {
        // Answers are used in the order they are queued: the first is for the parameters' dialog
        // itself, those added by mas are for whatever it opens. All must be queued before
        // agregar() or modificar(), which run the dialog.
        ModalScript formas;
        formas.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr) << form.objectName().toStdString();
            respuesta(*d);
            // Reached even when an ASSERT inside respuesta fails, since that only returns from
            // respuesta. The first Cancel may just abandon the edit and leave the dialog open, so
            // a second click follows while it is still visible.
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        if (mas) {
            mas(formas);
        }
        VelaLookupDataSet &p = catalogos->cdsNomParam();
        if (agrega) {
            p.agregar();
        } else {
            p.modificar();
        }
        // Zero pending answers proves that the dialog opened and that each form scripted through
        // mas opened too.
        EXPECT_EQ(formas.pendingAnswers(), 0);
    }

    // Reads the key column by name through the model, in row order, so the result shows both which
    // rows passed the filter and how they are sorted.
    static QStringList parametrosCodigos(Busqueda &forma, const QString &llave)
    {
        QStringList codigos;
        const auto *modelo = forma.grid()->tableModel();
        const int c = modelo->columnOf(llave);
        for (int r = 0; r < modelo->rowCount(); ++r) {
            codigos.append(modelo->index(r, c).data().toString());
        }
        return codigos;
    }
};

// The SAT types' lookup search and the concepts' search are dialogs of their own with the
// "Número SAT" column; OK gives the chosen code with its description, Cancel leaves both as the
// caller gave them; the caller's filter narrows the rows and the data set comes back unfiltered.
TEST_F(ParametrosCatalogosTest, versionedSearchesShowTheSatNumber)
{
    VelaLookupDataSet &tipos = catalogos->cdsTiposSAT();
    tipos.conectar();
    const struct
    {
        const char *nombre;
        // Wraps the two ways into a search, the data set's own search() and
        // buscaConceptosVersion(), behind one signature so that the loop below can treat them
        // alike.
        std::function<bool(QString &, QString &)> busca;
        const char *filtro;
        const char *escoge; // empty: Cancel
        const char *codigos;
        // What the caller's two strings must hold afterwards: the chosen row for OK, or the
        // starting values XX and antes for Cancel.
        const char *codigo;
        const char *descripcion;
    } casos[] = {
        {.nombre = "BusquedaTipoSAT_Version_DevEx",
         .busca = [&](QString &c,
                      QString &d) { return tipos.search(QStringLiteral("TB_SAT_CLA = 2"), c, d); },
         .filtro = "TB_SAT_CLA = 2",
         .escoge = "D002",
         .codigos = "D001,D002,D004",
         .codigo = "D002",
         .descripcion = "ISR"},
        {.nombre = "BusquedaTipoSAT_Version_DevEx",
         .busca = [&](QString &c, QString &d) { return tipos.search(QString(), c, d); },
         .filtro = "",
         .escoge = "",
         .codigos = "001,002,019,D001,D002,D004,O002",
         .codigo = "XX",
         .descripcion = "antes"},
        {.nombre = "BusquedaConceptos_Version_DevEx",
         .busca =
             [&](QString &c, QString &d) {
                 // Uses the same tipos data set as the other cases, so the checks on its filter
                 // after the search cover this way in as well.
                 return buscaConceptosVersion(tipos, QStringLiteral("TB_SAT_CLA = 4"), c, d);
             },
         .filtro = "TB_SAT_CLA = 4",
         .escoge = "O002",
         .codigos = "O002",
         .codigo = "O002",
         .descripcion = "Subsidio para el empleo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.filtro);
        ModalScript formas;
        formas.answer([&](QDialog &form) {
            auto *b = qobject_cast<BusquedaVersion *>(&form);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->windowTitle(), QString::fromUtf8("Búsqueda de Tipo de Concepto SAT"));
            EXPECT_EQ(parametrosTitulos(*b),
                      (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descripción"),
                                   QString::fromUtf8("Número SAT")}));
            EXPECT_EQ(parametrosCodigos(*b, QStringLiteral("TB_CODIGO")).join(u','),
                      QLatin1String(c.codigos));
            tablasCaptura(b, QStringLiteral("busqueda_") + QLatin1String(c.nombre));
            if (*c.escoge == '\0') {
                b->cancelar()->click();
                return;
            }
            // The choice is made by moving the data set's current record, which OK then takes. The
            // row has to be inside the filter: D002 is one of the three rows left by TB_SAT_CLA =
            // 2.
            ASSERT_TRUE(tipos.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.escoge)));
            b->ok()->click();
        });
        // Recognisable starting values, so a cancelled search that cleared or overwrote the
        // caller's strings would be noticed.
        QString codigo = QStringLiteral("XX");
        QString descripcion = QStringLiteral("antes");
        // The search returns true for OK and false for Cancel, which is the case with an empty
        // escoge.
        EXPECT_EQ(c.busca(codigo, descripcion), *c.escoge != '\0');
        ASSERT_EQ(formas.shown().size(), 1u);
        EXPECT_EQ(formas.shown()[0], QLatin1String(c.nombre));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_FALSE(tipos.isFiltered());
        EXPECT_TRUE(tipos.filter().isEmpty());
        // Seven is the full catalogue, the same seven codes the unfiltered case lists. A filter
        // left behind by the first case would show three here and would also spoil the next round.
        EXPECT_EQ(tipos.recordCount(), 7);
    }
}

// A parameter added through its dialog gets the next number, result kind 1 and active; its
// formula typed on three lines reaches the server on one line. While it is edited the grids show
// no formulas, afterwards they show them again, and the lookup copy holds the new parameter.
TEST_F(ParametrosCatalogosTest, addsAParameterWithItsFormulaOnOneLine)
{
    VelaLookupDataSet &p = catalogos->cdsNomParam();
    p.conectar();
    VelaLookupDataSet &lookUp = catalogos->cdsNomParamLookUp();
    lookUp.conectar();
    ASSERT_EQ(lookUp.recordCount(), 7);
    DataSetTableModel modelo(&p);
    // Stays attached to the model for the whole test, so its consistency checks run while rows are
    // inserted, posted and cancelled and while the formulas disappear and return.
    QAbstractItemModelTester tester(&modelo);
    // Snapshot of the seven stored formulas. Later checks compare against it with the new formula
    // appended, which also proves that the old ones came back unchanged and in the same order.
    const QString formulas = parametrosFormulas(modelo);
    ASSERT_TRUE(formulas.contains(QStringLiteral("CB_SALARIO")));
    // No answers are queued because no message box is expected; one that does appear is reported
    // with its text after the dialog closes.
    DialogScript cajas;
    parametrosDialogo(true, [&](EditaTabla &d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Parámetros de Nómina"));
        EXPECT_EQ(d.helpContext(), 60622);
        EXPECT_TRUE(d.insertando());
        EXPECT_EQ(p.field(QStringLiteral("NP_FOLIO")).asInteger(), 8);
        EXPECT_EQ(p.field(QStringLiteral("NP_TIPO")).asInteger(), 1);
        EXPECT_EQ(p.field(QStringLiteral("NP_ACTIVO")).asString(), QStringLiteral("S"));
        // Seven stored rows plus the one being inserted make eight, hence seven bars with no text
        // between them.
        EXPECT_EQ(parametrosFormulas(modelo), QString(7, u'|'));
        tablasEscribe(d.control(QStringLiteral("NP_NOMBRE")), QStringLiteral("HORAS_EXC"));
        tablasEscribe(d.control(QStringLiteral("NP_DESCRIP")),
                      QString::fromUtf8("Horas después de la novena"));
        auto *memo = qobject_cast<QPlainTextEdit *>(d.control(QStringLiteral("NP_FORMULA")));
        ASSERT_NE(memo, nullptr);
        for (const char *linea : {"IF( NO_HORAS > 9,", "NO_HORAS - 9,", "0 )"}) {
            tablasEscribe(memo, QString::fromLatin1(linea));
            // Return is pressed after the first two lines only; the last one starts with 0 and
            // ends the formula. The two line breaks are what must arrive on the server as single
            // spaces.
            if (*linea != '0') {
                QTest::keyClick(memo, Qt::Key_Return);
            }
        }
        tablasCaptura(&d, QStringLiteral("edita_nom_params"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    for (const auto &caja : cajas.shown()) {
        ADD_FAILURE() << caja.mensaje.toStdString();
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT NP_FORMULA FROM NOMPARAM WHERE NP_FOLIO = 8")),
              QStringLiteral("IF( NO_HORAS > 9, NO_HORAS - 9, 0 )"));
    // Joins name, kind and active flag into one value: HORAS_EXC, a slash, 1 and S give
    // HORAS_EXC/1S.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT NP_NOMBRE || '/' || NP_TIPO || NP_ACTIVO FROM NOMPARAM "
                                        "WHERE NP_FOLIO = 8")),
              QStringLiteral("HORAS_EXC/1S"));
    EXPECT_EQ(parametrosFormulas(modelo), formulas + QStringLiteral("|IF( NO_HORAS > 9, NO_HORAS - 9, 0 )"));
    // The test never refreshes the lookup copy after the post, so the eighth row can only be there
    // because saving the parameter updated it.
    EXPECT_EQ(lookUp.recordCount(), 8);
    EXPECT_TRUE(lookUp.locate(QStringLiteral("NP_FOLIO"), 8));

    // Cancelling an edit shows the formulas again.
    ASSERT_TRUE(p.locate(QStringLiteral("NP_FOLIO"), 2));
    // Edits the data set directly, without a dialog, to show that hiding the formulas depends on
    // the data set's state and not on the form.
    p.edit();
    EXPECT_TRUE(parametrosFormulas(modelo).remove(u'|').isEmpty());
    p.cancel();
    EXPECT_EQ(parametrosFormulas(modelo), formulas + QStringLiteral("|IF( NO_HORAS > 9, NO_HORAS - 9, 0 )"));
}

// The next number follows the last parameter by number, whatever the gaps; an empty catalogue
// starts at 1.
TEST_F(ParametrosCatalogosTest, numbersANewParameterAfterTheLast)
{
    const struct
    {
        // The deletions add up from one case to the next. After the second the highest number left
        // is 5, so the next is 6, while counting the three remaining rows would give 4. The third
        // empties the table.
        const char *borra;
        int siguiente;
    } casos[] = {{"", 8}, {"NP_FOLIO IN (3, 4, 6, 7)", 6}, {"NP_FOLIO > 0", 1}};
    VelaLookupDataSet &p = catalogos->cdsNomParam();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.borra);
        if (*c.borra != '\0') {
            sqlExec(demo(), QStringLiteral("DELETE FROM NOMPARAM WHERE %1").arg(QLatin1String(c.borra)));
        }
        // The rows were deleted behind the data set's back, so it must be read again before it can
        // work out the next number.
        p.refrescar();
        // Leaves the last row on purpose: the new number must not depend on which record is
        // current.
        p.first();
        p.append();
        EXPECT_EQ(p.field(QStringLiteral("NP_FOLIO")).asInteger(), c.siguiente);
        // Drops the new row so that it does not count as the last parameter in the next case.
        p.cancel();
    }
}

// Bad input in the parameters' dialog gives its message and keeps the dialog editing with what
// was typed; nothing reaches the server and the lookup copy keeps the catalogue as it was.
TEST_F(ParametrosCatalogosTest, badParameterKeepsTheDialogEditing)
{
    const struct
    {
        // Each case has a single fault: 3 is taken but has a good name, 9 is free but has a blank
        // name, and 0 is out of range with a good name. An empty titulo means the box's title is
        // not checked.
        const char *folio;
        const char *nombre;
        const char *mensaje;
        const char *titulo;
    } casos[] = {
        {.folio = "3", .nombre = "REPETIDO", .mensaje = "¡ Código Ya Existe !", .titulo = "Error al Agregar"},
        {.folio = "9",
         .nombre = "   ",
         .mensaje = "El Nombre de Columna No Puede Quedar Vacío",
         .titulo = ""},
        {.folio = "0", .nombre = "SIN_FOLIO", .mensaje = "El Folio Debe Ser Mayor A Cero", .titulo = ""},
    };
    VelaLookupDataSet &p = catalogos->cdsNomParam();
    p.conectar();
    VelaLookupDataSet &lookUp = catalogos->cdsNomParamLookUp();
    lookUp.conectar();
    // Kept to show at the end that the attempt to add a second number 3 did not overwrite the
    // existing parameter's name.
    const QString antes = enServidor(QStringLiteral("SELECT NP_NOMBRE FROM NOMPARAM WHERE NP_FOLIO = 3"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        DialogScript cajas;
        // Answers the box that OK brings up. It is queued before the dialog opens because the
        // click on OK does not return until the box is closed.
        cajas.answer(mrOk);
        parametrosDialogo(true, [&](EditaTabla &d) {
            tablasEscribe(d.control(QStringLiteral("NP_FOLIO")), QString::fromLatin1(c.folio));
            tablasEscribe(d.control(QStringLiteral("NP_NOMBRE")), QString::fromLatin1(c.nombre));
            d.ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            if (*c.titulo != '\0') {
                EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8(c.titulo));
            }
            EXPECT_TRUE(d.editando());
            // The blank name is compared with its three spaces, so the refusal must not trim or
            // clear what was typed.
            EXPECT_EQ(p.field(QStringLiteral("NP_NOMBRE")).asString(), QString::fromLatin1(c.nombre));
            EXPECT_EQ(p.field(QStringLiteral("NP_FOLIO")).asString(), QString::fromLatin1(c.folio));
            tablasCaptura(&d, QStringLiteral("rechazo_nom_params_") + QLatin1String(c.folio));
            // parametrosDialogo() clicks Cancel as soon as this function returns, with the edit
            // still open; this answer is ready for a box that click may raise.
            cajas.answer(mrOk);
        });
        EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM NOMPARAM")).toInt(), 7);
        EXPECT_EQ(lookUp.recordCount(), 7);
        // Checked after Cancel: the refused row must not linger as a pending change that a later
        // save would send.
        EXPECT_EQ(p.changeCount(), 0);
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT NP_NOMBRE FROM NOMPARAM WHERE NP_FOLIO = 3")), antes);
}

// The formula button puts a browsing row in edit and writes the builder's text into the formula,
// or leaves it as it was when the builder is cancelled; the dialog's OK sends it. Without the
// modify right the dialog says so, the builder does not open and the row stays browsing.
TEST_F(ParametrosCatalogosTest, formulaButtonOpensTheBuilder)
{
    VelaLookupDataSet &p = catalogos->cdsNomParam();
    p.conectar();
    const struct
    {
        // formula is both the text typed into the builder when it is accepted and the value
        // expected on the server at the end. In the last case acepta plays no part, since the
        // builder never opens.
        bool modifica;
        bool acepta;
        const char *formula;
    } casos[] = {
        {true, true, "CB_SAL_INT * 1.0452"}, {true, false, "CB_SAL_INT"}, {false, true, "CB_SAL_INT"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.formula) + (c.modifica ? "" : " sin derecho"));
        // Puts the starting formula back for each case, because the first one leaves CB_SAL_INT *
        // 1.0452 on the server.
        sqlExec(demo(), QStringLiteral("UPDATE NOMPARAM SET NP_FORMULA = 'CB_SAL_INT' WHERE NP_FOLIO = 2"));
        p.refrescar();
        ASSERT_TRUE(p.locate(QStringLiteral("NP_FOLIO"), 2));
        // Denies a single right, bit 8 of index 97, and grants all others, so the refusal is tied
        // to that one right and the dialog itself can still open.
        ServiciosForma::actuales().tieneDerecho = [&c](int indice, int bit) {
            return c.modifica || indice != 97 || bit != 8;
        };
        DialogScript cajas;
        parametrosDialogo(
            false,
            [&](EditaTabla &d) {
                EXPECT_FALSE(d.editando());
                auto *boton = d.findChild<QToolButton *>(QStringLiteral("SBCO_FORMULA"));
                ASSERT_NE(boton, nullptr);
                EXPECT_EQ(boton->toolTip(), QString::fromUtf8("Abrir Constructor de Fórmulas"));
                // A box is expected only without the right, so only then is an answer queued.
                if (!c.modifica) {
                    cajas.answer(mrOk);
                }
                boton->click();
                EXPECT_EQ(d.editando(), c.modifica);
                EXPECT_EQ(cajas.shown().size(), c.modifica ? 0u : 1u);
                EXPECT_EQ(p.field(QStringLiteral("NP_FORMULA")).asString(), QString::fromLatin1(c.formula));
                d.ok()->click();
                EXPECT_FALSE(d.editando());
            },
            [&](ModalScript &formas) {
                // No builder answer may be queued when it will not open, since parametrosDialogo()
                // requires that none are left over.
                if (!c.modifica) {
                    return;
                }
                formas.answer([&](QDialog &form) {
                    auto *f = qobject_cast<ConstruyeFormula *>(&form);
                    ASSERT_NE(f, nullptr);
                    EXPECT_EQ(f->entidadActiva(), 50);
                    EXPECT_FALSE(f->truncar());
                    // The builder starts from the row's current formula, not from an empty text.
                    EXPECT_EQ(f->memo()->toPlainText(), QStringLiteral("CB_SAL_INT"));
                    if (!c.acepta) {
                        f->cancelar()->click();
                        return;
                    }
                    f->memo()->setPlainText(QString::fromLatin1(c.formula));
                    f->ok()->click();
                });
            });
        EXPECT_EQ(enServidor(QStringLiteral("SELECT NP_FORMULA FROM NOMPARAM WHERE NP_FOLIO = 2")),
                  QString::fromLatin1(c.formula));
    }
    // The services are shared beyond this test, and the last function installed refers to an
    // element of casos, which ends with the test. It is replaced by one that grants everything.
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
}

// A new fixed perception starts as an amount taxed 100 % for social security and income tax; a
// blank code is refused; a post and a deletion reach the server at once; modifying opens the
// dialog through the module's hook.
TEST_F(ParametrosCatalogosTest, fixedPerceptionsDefaultsChecksAndWrites)
{
    QStringList abiertos;
    // Replaces the hook that would open the dialog with one that notes the data set's name. The
    // row is then left in edit, and the test sets its fields directly.
    catalogos->abreEdicion = [&](const QString &dataSet) { abiertos.append(dataSet); };
    VelaLookupDataSet &o = catalogos->cdsOtrasPer();
    o.conectar();
    ASSERT_EQ(o.recordCount(), 5);
    o.agregar();
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsOtrasPer")});
    ASSERT_TRUE(o.isEditing());
    EXPECT_EQ(o.field(QStringLiteral("TB_TIPO")).displayText(), QStringLiteral("Cantidad"));
    EXPECT_EQ(o.field(QStringLiteral("TB_IMSS")).displayText(), QStringLiteral("Gravado 100%"));
    EXPECT_EQ(o.field(QStringLiteral("TB_ISPT")).displayText(), QStringLiteral("Gravado 100%"));
    o.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("  "));
    o.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Sin código"));
    // Only a DataSetError counts as the expected refusal; reaching the line after post() means the
    // blank code was accepted.
    try {
        o.post();
        ADD_FAILURE() << "posted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("El Código No Puede Quedar Vacío"));
    }
    // The refused row stays in edit, so correcting the code and posting again saves that same row.
    ASSERT_TRUE(o.isEditing());
    o.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("BONPRO"));
    o.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Bono de productividad"));
    o.field(QStringLiteral("TB_MONTO")).setAsFloat(750);
    o.post();
    // The stored codes behind the labels checked above: 0 for Cantidad and 1 for each Gravado
    // 100%, giving 011, then the amount as text, 750.0.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT TB_TIPO || TB_IMSS || TB_ISPT || '/' || TB_MONTO FROM OTRASPER "
                                  "WHERE TB_CODIGO = 'BONPRO'")),
        QStringLiteral("011/750.0"));
    EXPECT_EQ(o.changeCount(), 0);
    o.modificar();
    // One entry from agregar() and one from modificar(), so both go through the hook.
    EXPECT_EQ(abiertos.size(), 2);
}

// A deletion reaches the server at once in each of these catalogues; one that the server refuses
// (a row that another table still references)
// shows its box and keeps its row, on the client and on the server.
TEST_F(ParametrosCatalogosTest, deletionsGoAtOnceAndARefusedOneKeepsItsRow)
{
    const struct
    {
        const char *dataSet;
        const char *tabla;
        const char *llave;
        // A QVariant because the keys differ in type: the parameters are found by number, the
        // other three by text.
        QVariant valor;
    } casos[] = {
        {"cdsTiposSAT", "TIPO_SAT", "TB_CODIGO", QStringLiteral("D004")},
        {"cdsOtrasPer", "OTRASPER", "TB_CODIGO", QStringLiteral("ALIMEN")},
        {"cdsNomParam", "NOMPARAM", "NP_FOLIO", 7},
        {"cdsTools", "TOOL", "TO_CODIGO", QStringLiteral("RADIO")},
    };
    // The refused round must come first. It leaves the rows in place, and the second round then
    // deletes the same ones; the other way round they would no longer be found.
    for (const bool rechaza : {true, false}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.dataSet) + (rechaza ? " rechazado" : ""));
            const QString tabla = QString::fromLatin1(c.tabla);
            if (rechaza) {
                // The trigger makes the server fail with the foreign key message for any row of
                // the table, so no referencing row has to be prepared.
                sqlExec(demo(), QStringLiteral("CREATE TRIGGER FIJO_%1 BEFORE DELETE ON %1 BEGIN SELECT "
                                               "RAISE(ABORT, 'FOREIGN KEY constraint failed'); END")
                                    .arg(tabla));
            }
            const int antes = enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
            VelaLookupDataSet &ds = *catalogos->lookup(QString::fromLatin1(c.dataSet));
            ds.conectar();
            ASSERT_TRUE(ds.locate(QString::fromLatin1(c.llave), c.valor));
            DialogScript cajas;
            // One box asks for confirmation; a refused deletion shows a second one with the error,
            // which is why that round queues another answer and looks at the second box's title.
            cajas.answer(mrOk);
            if (rechaza) {
                cajas.answer(mrOk);
            }
            ds.borrar();
            EXPECT_EQ(cajas.pendingAnswers(), 0);
            EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(),
                      rechaza ? antes : antes - 1);
            if (rechaza) {
                ASSERT_EQ(cajas.shown().size(), 2u);
                EXPECT_TRUE(cajas.shown()[1].titulo.contains(QStringLiteral("Error al Borrar")))
                    << cajas.shown()[1].titulo.toStdString();
                EXPECT_TRUE(ds.locate(QString::fromLatin1(c.llave), c.valor));
                // Clears whatever the refused deletion left pending and removes the trigger, so
                // the second round starts clean and can really delete.
                ds.cancelUpdates();
                sqlExec(demo(), QStringLiteral("DROP TRIGGER FIJO_%1").arg(tabla));
            } else {
                EXPECT_FALSE(ds.locate(QString::fromLatin1(c.llave), c.valor));
            }
        }
    }
}

// Bad input in the SAT type and tool dialogs gives its message with the dialog still editing and
// the typed values kept; nothing reaches the server.
TEST_F(ParametrosCatalogosTest, badToolOrSatTypeKeepsTheDialogEditing)
{
    const struct
    {
        const char *dataSet;
        // Column and text pairs, typed in this order through the dialog's controls and later
        // compared exactly, so a code of one space must still be one space after the refusal.
        std::vector<std::pair<const char *, const char *>> escribe;
        int descuento; // -1: not set
        const char *mensaje;
        const char *tabla;
    } casos[] = {
        {"cdsTools",
         {{"TO_CODIGO", " "}, {"TO_DESCRIP", "Chaleco"}},
         -1,
         "El Código No Puede Quedar Vacío",
         "TOOL"},
        {"cdsTools",
         {{"TO_CODIGO", "CHALEC"}, {"TO_DESCRIP", "Chaleco"}},
         2,
         "Eligió Tipo De Descuento Que Requiere Indicar La Vida Util",
         "TOOL"},
        {"cdsTiposSAT",
         {{"TB_CODIGO", " "}, {"TB_ELEMENT", "Sin código"}},
         -1,
         "Código no puede quedar vacío",
         "TIPO_SAT"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        VelaLookupDataSet &ds = *catalogos->lookup(QString::fromLatin1(c.dataSet));
        ds.conectar();
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabla));
        const QString antes = enServidor(cuenta);
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript formas;
        // Scripts the dialog here because parametrosDialogo() works on the parameters' data set
        // only.
        formas.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr);
            for (const auto &[campo, texto] : c.escribe) {
                tablasEscribe(d->control(QString::fromLatin1(campo)), QString::fromUtf8(texto));
            }
            if (c.descuento >= 0) {
                // Sets the discount kind on the data set's field, not through its control. Kind 2
                // needs a useful life, and the case gives none, so OK must refuse it.
                ds.field(QStringLiteral("TO_DESCTO")).setAsInteger(c.descuento);
            }
            d->ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(d->editando());
            for (const auto &[campo, texto] : c.escribe) {
                EXPECT_EQ(ds.field(QString::fromLatin1(campo)).asString(), QString::fromUtf8(texto)) << campo;
            }
            // Ready for a box that cancelling the unsaved row may raise; it is queued after the
            // check that OK showed exactly one.
            cajas.answer(mrOk);
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        ds.agregar();
        EXPECT_EQ(formas.pendingAnswers(), 0);
        EXPECT_EQ(enServidor(cuenta), antes);
        // With the server's count unchanged as well, this shows that the cancelled row is neither
        // saved nor waiting to be sent.
        EXPECT_EQ(ds.changeCount(), 0);
    }
}

} // namespace cardo
