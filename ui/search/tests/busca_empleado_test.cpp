/*
 * Checks the employee search from its text rules up to the painted dialog. The plain tests feed
 * cases to the functions that clean and split the text, build the result filter and decide which
 * rows are inactive and which cells match. The fixture tests queue a handler in a ModalScript and
 * then call buscaEmpleado, which opens the dialog, lets the handler type and choose or cancel, and
 * hands back the number and name. BuscaEmpleadoDemoTest works on the demo company's own employees,
 * while BuscaEmpleadoE2eTest first replaces them with four known ones.
 */
#include "ui/search/busca_empleado.h"
#include "ui/search/busca_empleado_nombre.h"
#include "ui/search/texto_busqueda.h"

#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/search/tests/ui_search_e2e_support.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace cardo {

TEST(BuscaEmpleadoTexto, cleansAndSplitsSearchTexts)
{
    // The apostrophe, hyphen, full stop, comma, Ç and à are dropped, while é, ê, ñ, ü, digits,
    // underscore and tab stay. The two blanks in a row are the ones on either side of the dropped
    // "Çà".
    EXPECT_EQ(limpiaTextoBusqueda(QString::fromUtf8("O'Brien-Pé.rez, Çà Ñañez Üü ê 12_x\t")),
              QString::fromUtf8("OBrienPérez  Ñañez Üü ê 12_x\t"));
    EXPECT_EQ(limpiaTextoBusqueda(QString()), QString());
    // A plus sign makes it a search by name: the parts are first name, first surname and second
    // surname, and a missing one is empty. From the fourth part on the text joins the third
    // without its plus, so "A+B+C+D" ends in "CD". With no plus, porNombre is false and the parts
    // stay empty.
    const struct
    {
        const char *texto;
        bool porNombre;
        const char *nombre;
        const char *paterno;
        const char *materno;
    } casos[] = {
        {"JUAN+PÉREZ+LÓPEZ", true, "JUAN", "PÉREZ", "LÓPEZ"},
        {"JUAN+PÉREZ", true, "JUAN", "PÉREZ", ""},
        {"JUAN+", true, "JUAN", "", ""},
        {"+PÉREZ", true, "", "PÉREZ", ""},
        {"A+B+C+D", true, "A", "B", "CD"},
        {"PEREZ", false, "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const PartesBusquedaEmpleado p = separaTextoBusqueda(QString::fromUtf8(c.texto));
        EXPECT_EQ(p.porNombre, c.porNombre);
        EXPECT_EQ(p.nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(p.apellidoPaterno, QString::fromUtf8(c.paterno));
        EXPECT_EQ(p.apellidoMaterno, QString::fromUtf8(c.materno));
    }
}

TEST(BuscaEmpleadoTexto, resultFilterLeavesInactiveEmployeesOut)
{
    // With the second argument true the inactive are wanted too, so no condition is added. The
    // third widens the test for active with STATUS <> 9. A caller's filter goes in front with AND,
    // and the added pair has its own brackets so that its "or" cannot bypass the caller's
    // condition.
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QString(), true, false), QString());
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QString(), false, false),
              QStringLiteral("( CB_ACTIVO = 'S' ) "));
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_PLAZA = 0"), false, true),
              QStringLiteral("CB_PLAZA = 0 AND (( CB_ACTIVO = 'S' ) or ( STATUS <> 9 ))"));
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_PLAZA = 0"), true, true),
              QStringLiteral("CB_PLAZA = 0"));
}

TEST(BuscaEmpleadoTexto, inactiveRowsAndMatchingCells)
{
    // An "S" is not inactive, whatever the status. Without it the status decides: empty or "9"
    // means inactive, while "1" does not, in line with the STATUS <> 9 of the filter.
    const struct
    {
        const char *activo;
        const char *status;
        bool baja;
    } bajas[] = {
        {"S", "", false},  {"N", "", true}, {"N", "9", true},
        {"N", "1", false}, {"", "", true},  {"S", "9", false},
    };
    for (const auto &c : bajas) {
        SCOPED_TRACE(std::string(c.activo) + "/" + c.status);
        EXPECT_EQ(BuscaEmpleado::esBaja(QString::fromLatin1(c.activo), QString::fromLatin1(c.status)),
                  c.baja);
    }

    const PartesBusquedaEmpleado nombre = separaTextoBusqueda(QString::fromUtf8("MARÍA+PÉREZ"));
    const PartesBusquedaEmpleado texto = separaTextoBusqueda(QStringLiteral("PEREZ"));
    // By text, case is ignored and any part of the cell will do: "4567" is found inside
    // 12345678901. CB_CURP is not a searched field, so even an equal cell is not marked. By name,
    // each part is compared with its own field: the second surname "PÉREZ" is not marked because
    // only the first was given, and CB_RFC takes no part. An empty search marks nothing.
    const struct
    {
        const char *campo;
        const char *celda;
        const char *buscado;
        // A reference member: the temporary in the last row stays alive as long as the array,
        // because brace initialisation of an aggregate extends its lifetime.
        const PartesBusquedaEmpleado &partes;
        bool marca;
    } celdas[] = {
        {"CB_APE_PAT", "Perez", "PEREZ", texto, true},
        {"CB_APE_MAT", "GUTIERREZ", "PEREZ", texto, false},
        {"CB_RFC", "PEGJ800101AB1", "PEGJ", texto, true},
        {"CB_SEGSOC", "12345678901", "4567", texto, true},
        {"CB_CODIGO", "1045", "104", texto, true},
        {"CB_CURP", "PEREZ", "PEREZ", texto, false},
        {"CB_NOMBRES", "MARÍA JOSÉ", "MARÍA+PÉREZ", nombre, true},
        {"CB_APE_PAT", "PÉREZ", "MARÍA+PÉREZ", nombre, true},
        {"CB_APE_MAT", "PÉREZ", "MARÍA+PÉREZ", nombre, false},
        {"CB_RFC", "MARÍA", "MARÍA+PÉREZ", nombre, false},
        {"CB_NOMBRES", "ANA", "", PartesBusquedaEmpleado{}, false},
    };
    for (const auto &c : celdas) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.celda);
        EXPECT_EQ(BuscaEmpleado::coincide(QString::fromLatin1(c.campo), QString::fromUtf8(c.celda),
                                          QString::fromUtf8(c.buscado), c.partes),
                  c.marca);
    }
}

// The stand-in server with the demo company's employees, and what the search's grid shows.
class BuscaEmpleadoDemoTest : public UiSearchE2eTest
{
protected:
    static QString numerosVisibles(BuscaEmpleado &forma)
    {
        DataSetTableModel *modelo = forma.grid()->tableModel();
        const int columna = modelo->columnOf(QStringLiteral("CB_CODIGO"));
        QStringList numeros;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            numeros.append(modelo->index(r, columna).data().toString());
        }
        return numeros.join(QLatin1Char(','));
    }
    // What the grid draws: the numbers of the rows whose name is painted red, and the cells
    // painted on the match colour as "number:field".
    static QStringList pintado(BuscaEmpleado &forma)
    {
        VelaGrid *grid = forma.grid();
        DataSetTableModel *modelo = grid->tableModel();
        // A selected row would be drawn in the selection's colours and could hide the ones looked
        // for.
        grid->clearSelection();
        const QImage imagen = grid->viewport()->grab().toImage();
        const int numero = modelo->columnOf(QStringLiteral("CB_CODIGO"));
        QStringList rojos;
        QStringList marcadas;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            const QString fila = modelo->index(r, numero).data().toString();
            for (int c = 0; c < modelo->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) {
                    continue;
                }
                // visualRect and the grabbed image share the viewport's coordinates. Two pixels
                // are cut from each side so that grid lines and neighbouring cells are not read.
                const QRect celda = grid->visualRect(modelo->index(r, c)).adjusted(2, 2, -2, -2);
                bool rojo = false;
                bool marca = false;
                for (int y = celda.top(); y <= celda.bottom(); ++y) {
                    for (int x = celda.left(); x <= celda.right(); ++x) {
                        const QColor p = imagen.pixelColor(x, y);
                        // Text edges are blended with the background, so red is a range; the match
                        // colour fills the cell's background and is compared exactly.
                        rojo = rojo || (p.red() > 180 && p.green() < 90 && p.blue() < 90);
                        marca = marca || p == QColor(245, 208, 169);
                    }
                }
                const QString campo = modelo->fieldAt(c)->fieldName();
                if (rojo && campo == QLatin1String("CB_NOMBRES")) {
                    rojos.append(fila);
                }
                if (marca) {
                    marcadas.append(fila + u':' + campo);
                }
            }
        }
        // Sorted as text, since the cells are visited in column order: CB_NOMBRES comes before
        // CB_APE_PAT there, but after it in the expected lists. The result has two entries even
        // when nothing is painted.
        marcadas.sort();
        return {rojos.join(u','), marcadas.join(u',')};
    }
    // Does not clear the box, so callers clear it between two searches in one dialog.
    static void busca(BuscaEmpleado &forma, const QString &texto)
    {
        forma.buscarEdit()->setFocus();
        QTest::keyClicks(forma.buscarEdit(), texto);
        QTest::keyClick(forma.buscarEdit(), Qt::Key_Return);
    }
};

// Four employees of the demo company's own, one of them inactive.
class BuscaEmpleadoE2eTest : public BuscaEmpleadoDemoTest
{
protected:
    void SetUp() override
    {
        BuscaEmpleadoDemoTest::SetUp();
        const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
        sqlExec(base, QStringLiteral("DELETE FROM NOMINA"));
        sqlExec(base, QStringLiteral("DELETE FROM KARDEX"));
        appserverTestBorraEmpleados(base);
        // Employees 1, 2 and 3 share the first surname PEREZ, 1 and 4 the second surname LOPEZ,
        // and only 3 is inactive; the numbers expected by the tests of this fixture follow from
        // these rows.
        const char *const filas[] = {
            "(1, 'PEREZ', 'LOPEZ', 'JUAN', 'S')",
            "(2, 'PEREZ', 'GARCIA', 'MARIA', 'S')",
            "(3, 'PEREZ', 'RUIZ', 'PEDRO', 'N')",
            "(4, 'SOTO', 'LOPEZ', 'ANA', 'S')",
        };
        for (const char *fila : filas) {
            sqlExec(base,
                    QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, "
                                   "CB_ACTIVO) VALUES ") +
                        QString::fromLatin1(fila));
        }
    }
    void TearDown() override
    {
        // The setting made by setOcultaBajas outlives the dialog and the test, so it is put back
        // here, where it also runs after a failed assertion.
        setOcultaBajas(false);
        BuscaEmpleadoDemoTest::TearDown();
    }
};

TEST_F(BuscaEmpleadoE2eTest, searchesByTextAndByNameAndReturnsTheChosenEmployee)
{
    ModalScript script;
    QStringList vistos;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QStringLiteral("Búsqueda de Empleados"));
        EXPECT_TRUE(forma.capturando());
        busca(forma, QStringLiteral("lopez"));
        vistos.append(numerosVisibles(forma)); // many matches by text, the inactive left out
        DataSetTableModel *modelo = forma.grid()->tableModel();
        QStringList titulos;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
        }
        // The answer's other fields (its status among them) are no columns.
        EXPECT_EQ(titulos.join(u'|'), QString::fromUtf8("Número|Nombre(s)|Apellido Paterno|Apellido "
                                                        "Materno|R.F.C.|N.S.S."));
        EXPECT_FALSE(forma.capturando());
        forma.mostrarBajas()->click();
        forma.buscarEdit()->clear();
        busca(forma, QStringLiteral("pedro"));
        vistos.append(numerosVisibles(forma)); // the inactive shown on request
        forma.mostrarBajas()->click();
        forma.buscarEdit()->clear();
        busca(forma, QStringLiteral("maria+perez"));
        vistos.append(numerosVisibles(forma)); // by name and first surname
        QTest::keyClick(forma.grid(), Qt::Key_Return);
    });
    QString numero;
    QString nombre;
    ASSERT_TRUE(buscaEmpleado(sesion, QString(), numero, nombre));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1,4"), QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(numero, QStringLiteral("2"));
    EXPECT_EQ(nombre, QStringLiteral("PEREZ GARCIA, MARIA"));
    // The text typed in lower case reaches the server in capitals and split: only MARIA goes in
    // sNombre.
    EXPECT_EQ(forwarder->ultimo("/GetEmpleadosBuscados").value(QLatin1String("sNombre")).toString(),
              QStringLiteral("MARIA"));
    // The lookup data set belongs to the session and outlives the search, so a filter left on it
    // would hide employees from its next user.
    EXPECT_FALSE(sesion.cdsEmpleadoLookUp().isFiltered());
}

// The dialog is kept between openings: each one starts with the grid of the last search hidden,
// and its search shows that search's rows alone, under the same titles.
TEST_F(BuscaEmpleadoE2eTest, aReopenedSearchStartsWithoutTheLastRowsAndShowsItsOwn)
{
    struct Apertura
    {
        const char *texto;
        const char *numeros;
        const char *elegido;
    };
    const Apertura aperturas[] = {{"lopez", "1,4", "1"}, {"maria", "2", "2"}, {"soto", "4", "4"}};
    const BuscaEmpleado *anterior = nullptr;
    for (const Apertura &a : aperturas) {
        SCOPED_TRACE(a.texto);
        ModalScript script;
        script.answer([&](QDialog &dialogo) {
            auto &forma = static_cast<BuscaEmpleado &>(dialogo);
            // The address kept from the last opening shows that the same dialog comes back; the
            // first round has none to compare.
            EXPECT_TRUE(anterior == nullptr || anterior == &forma);
            anterior = &forma;
            EXPECT_TRUE(forma.grid()->isHidden());
            EXPECT_TRUE(forma.capturando());
            EXPECT_EQ(forma.height(), forma.minimumHeight());
            // busca does not clear the box, so the rows match only if the last search's text no
            // longer gets in the way: "lopez" followed by "maria" must not search for both.
            busca(forma, QString::fromLatin1(a.texto));
            EXPECT_TRUE(forma.grid()->isVisible());
            EXPECT_EQ(numerosVisibles(forma), QString::fromLatin1(a.numeros));
            DataSetTableModel *modelo = forma.grid()->tableModel();
            QStringList titulos;
            for (int c = 0; c < modelo->columnCount(); ++c) {
                titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
            }
            EXPECT_EQ(titulos.join(u'|'), QString::fromUtf8("Número|Nombre(s)|Apellido Paterno|Apellido "
                                                            "Materno|R.F.C.|N.S.S."));
            QTest::keyClick(forma.grid(), Qt::Key_Return);
        });
        QString numero;
        QString nombre;
        ASSERT_TRUE(buscaEmpleado(sesion, QString(), numero, nombre));
        EXPECT_EQ(numero, QString::fromLatin1(a.elegido));
        EXPECT_EQ(script.shown().size(), 1U);
    }
}

// Inactive employees, when shown, are drawn in red; the cells that hold what was searched, on the
// match colour: by text in every searched field, by name in the name and surnames of their parts.
TEST_F(BuscaEmpleadoE2eTest, inactiveEmployeesAreRedAndTheSearchedTextIsMarked)
{
    // "perez" is searched with and without the inactive: row 3 goes, with both its red and its
    // mark. In "ana+soto+lopez" each part marks its own cell, and no row is red.
    const struct
    {
        const char *texto;
        bool bajas;
        const char *rojos;
        const char *marcadas;
    } casos[] = {
        {"perez", true, "3", "1:CB_APE_PAT,2:CB_APE_PAT,3:CB_APE_PAT"},
        {"perez", false, "", "1:CB_APE_PAT,2:CB_APE_PAT"},
        {"pedro+perez", true, "3", "3:CB_APE_PAT,3:CB_NOMBRES"},
        {"ana+soto+lopez", true, "", "4:CB_APE_MAT,4:CB_APE_PAT,4:CB_NOMBRES"},
    };
    ModalScript script;
    QList<QStringList> vistos;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        // Widened so that the columns fit in the viewport, as pintado can only judge cells that
        // are drawn.
        forma.resize(900, forma.height());
        for (const auto &c : casos) {
            // The switch keeps its state from one case to the next and a click flips it, so it is
            // clicked only when it differs.
            if (forma.mostrarBajas()->isChecked() != c.bajas) {
                forma.mostrarBajas()->click();
            }
            forma.buscarEdit()->clear();
            busca(forma, QString::fromLatin1(c.texto));
            vistos.append(pintado(forma));
            if (c.bajas && c.rojos[0] != '\0') {
                testing::capturaSiSePide(&forma, QStringLiteral("busca_empleado_bajas"));
            }
        }
        QTest::keyClick(&forma, Qt::Key_Escape);
    });
    QString numero;
    QString nombre;
    EXPECT_FALSE(buscaEmpleado(sesion, QString(), numero, nombre));
    ASSERT_EQ(vistos.size(), qsizetype(std::size(casos)));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].texto);
        EXPECT_EQ(vistos[i],
                  (QStringList{QString::fromLatin1(casos[i].rojos), QString::fromLatin1(casos[i].marcadas)}));
    }
}

// The demo company has employees who left among those a surname finds: shown on request, in red.
TEST_F(BuscaEmpleadoDemoTest, theDemoCompanysInactiveEmployeesAreFoundAndRed)
{
    ModalScript script;
    QStringList visto;
    QString numeros;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        forma.resize(900, forma.height());
        if (!forma.mostrarBajas()->isChecked()) {
            forma.mostrarBajas()->click();
        }
        busca(forma, QStringLiteral("flores"));
        numeros = numerosVisibles(forma);
        visto = pintado(forma);
        testing::capturaSiSePide(&forma, QStringLiteral("busca_empleado_demo"));
        QTest::keyClick(&forma, Qt::Key_Escape);
    });
    QString numero;
    QString nombre;
    EXPECT_FALSE(buscaEmpleado(sesion, QString(), numero, nombre));
    ASSERT_EQ(visto.size(), 2);
    const QStringList filas = numeros.split(u',');
    // SkipEmptyParts matters: splitting an empty string would otherwise give one empty entry, and
    // the check for at least one red row would pass.
    const QStringList rojos = visto[0].split(u',', Qt::SkipEmptyParts);
    EXPECT_FALSE(rojos.isEmpty()) << numeros.toStdString();
    // How many rows the surname finds is not fixed here; some must be red and some not, which a
    // grid painted all red or not at all would fail.
    EXPECT_LT(rojos.size(), filas.size()) << numeros.toStdString();
    QStringList marcadas;
    for (const QString &fila : filas) {
        marcadas.append(fila + QStringLiteral(":CB_APE_PAT"));
    }
    marcadas.sort();
    EXPECT_EQ(visto[1], marcadas.join(u','));
}

TEST_F(BuscaEmpleadoE2eTest, noMatchWarnsAndCancelKeepsTheCallersValues)
{
    ModalScript script;
    DialogScript cajas;
    // The warning is a message box, answered by its own script, apart from the search dialog's
    // handler.
    cajas.answer(mrOk);
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        busca(forma, QStringLiteral("zzz"));
        EXPECT_TRUE(forma.capturando());
        // hasFocus() is false in a window that is not active, so the focus is required only when
        // the window is.
        EXPECT_TRUE(forma.buscarEdit()->hasFocus() || !forma.isActiveWindow());
        QTest::keyClick(&forma, Qt::Key_Escape);
    });
    // No employee of the fixture has these values, so a write on cancel would show.
    QString numero = QStringLiteral("7");
    QString nombre = QStringLiteral("X");
    EXPECT_FALSE(buscaEmpleado(sesion, QString(), numero, nombre));
    EXPECT_EQ(numero, QStringLiteral("7"));
    EXPECT_EQ(nombre, QStringLiteral("X"));
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Búsqueda de Empleados"));
    EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("¡ No hay empleados con estos datos !"));
}

TEST_F(BuscaEmpleadoE2eTest, advancedSearchAsksForTheNameAndHidingInactiveHidesTheSwitch)
{
    setOcultaBajas(true);
    ModalScript script;
    QString visto;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        EXPECT_TRUE(forma.mostrarBajas()->isHidden());
        forma.buscarEdit()->setText(QStringLiteral("PEDRO+PEREZ"));
        // click() returns only when the name dialog has been closed by the second handler, so
        // visto holds the rows of the corrected name.
        forma.busquedaAvanzada()->click();
        visto = numerosVisibles(forma);
        forma.escoge();
    });
    script.answer([&](QDialog &dialogo) {
        auto &nombre = static_cast<BuscaEmpleadoNombre &>(dialogo);
        EXPECT_EQ(nombre.nombresEdit()->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(nombre.apellidoPaternoEdit()->text(), QStringLiteral("PEREZ"));
        // The edit drops the apostrophe and capitalises at once. With JUAN in place of PEDRO the
        // search finds employee 1; PEDRO is the inactive 3, left out here.
        nombre.nombresEdit()->setText(QStringLiteral("j'uan"));
        EXPECT_EQ(nombre.nombresEdit()->text(), QStringLiteral("JUAN"));
        nombre.ok()->click();
    });
    QString numero;
    QString nombre;
    ASSERT_TRUE(buscaEmpleado(sesion, QString(), numero, nombre));
    EXPECT_EQ(visto, QStringLiteral("1"));
    EXPECT_EQ(numero, QStringLiteral("1"));
}

} // namespace cardo
