#include "ui/search/busca_empleado.h"
#include "ui/search/busca_empleado_nombre.h"
#include "ui/search/texto_busqueda.h"

#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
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
    EXPECT_EQ(limpiaTextoBusqueda(QString::fromUtf8("O'Brien-Pé.rez, Çà Ñañez Üü ê 12_x\t")),
              QString::fromUtf8("OBrienPérez  Ñañez Üü ê 12_x\t"));
    EXPECT_EQ(limpiaTextoBusqueda(QString()), QString());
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
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QString(), true, false), QString());
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QString(), false, false),
              QStringLiteral("( CB_ACTIVO = 'S' ) "));
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_PLAZA = 0"), false, true),
              QStringLiteral("CB_PLAZA = 0 AND (( CB_ACTIVO = 'S' ) or ( STATUS <> 9 ))"));
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_PLAZA = 0"), true, true),
              QStringLiteral("CB_PLAZA = 0"));
}

class BuscaEmpleadoE2eTest : public UiSearchE2eTest
{
protected:
    void SetUp() override
    {
        UiSearchE2eTest::SetUp();
        const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
        sqlExec(base, QStringLiteral("DELETE FROM NOMINA"));
        sqlExec(base, QStringLiteral("DELETE FROM KARDEX"));
        sqlExec(base, QStringLiteral("DELETE FROM EMPLEADO"));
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
        setOcultaBajas(false);
        UiSearchE2eTest::TearDown();
    }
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
    static void busca(BuscaEmpleado &forma, const QString &texto)
    {
        forma.buscarEdit()->setFocus();
        QTest::keyClicks(forma.buscarEdit(), texto);
        QTest::keyClick(forma.buscarEdit(), Qt::Key_Return);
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
    EXPECT_EQ(forwarder->ultimo("/GetEmpleadosBuscados").value(QLatin1String("sNombre")).toString(),
              QStringLiteral("MARIA"));
    EXPECT_FALSE(sesion.cdsEmpleadoLookUp().isFiltered());
}

TEST_F(BuscaEmpleadoE2eTest, noMatchWarnsAndCancelKeepsTheCallersValues)
{
    ModalScript script;
    DialogScript cajas;
    cajas.answer(mrOk);
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaEmpleado &>(dialogo);
        busca(forma, QStringLiteral("zzz"));
        EXPECT_TRUE(forma.capturando());
        EXPECT_TRUE(forma.buscarEdit()->hasFocus() || !forma.isActiveWindow());
        QTest::keyClick(&forma, Qt::Key_Escape);
    });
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
        forma.busquedaAvanzada()->click();
        visto = numerosVisibles(forma);
        forma.escoge();
    });
    script.answer([&](QDialog &dialogo) {
        auto &nombre = static_cast<BuscaEmpleadoNombre &>(dialogo);
        EXPECT_EQ(nombre.nombresEdit()->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(nombre.apellidoPaternoEdit()->text(), QStringLiteral("PEREZ"));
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
