#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reportes.h"
#include "session/dm_cliente.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/tab_form.h"

#include <QPushButton>
#include <QTabWidget>

namespace cardo {

namespace {

struct ReporteDemo
{
    int codigo = 0;
    int tipo = 0;
    QString nombre;
};

} // namespace

// The demo company's reports as its administrator runs them from the report explorer, against
// the stand-in server, with the session's active values (employee, period) set.
class ShellReportesDemoTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        arrancaEnEmpresaDemo();
        ASSERT_NE(shell, nullptr);
        shell->abreFormaConsulta(53);
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        ASSERT_NE(tab, nullptr);
        explorador = qobject_cast<Reportes *>(tab->forma());
        ASSERT_NE(explorador, nullptr);
    }

    void TearDown() override
    {
        explorador = nullptr;
        ShellServidorTest::TearDown();
    }

    std::vector<ReporteDemo> reportes()
    {
        std::vector<ReporteDemo> lista;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT RE_CODIGO, RE_TIPO, RE_NOMBRE FROM REPORTE ORDER BY "
                                           "RE_CODIGO"));
        while (q.next()) {
            lista.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
        }
        return lista;
    }

    QString apellido(int empleado)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT CB_APE_PAT FROM COLABORA WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString()
            .trimmed();
    }

    // Opens the report from the explorer to be printed, presses "Preliminar" in its editor and
    // prints the preview to a PDF file; the PDF's text (empty when there was no preview).
    QString previewAPdf(int codigo)
    {
        explorador->pestanias()->setCurrentIndex(Reportes::tabReportes);
        ClientDataSet &catalogo = dm->reportes().cdsReportes();
        EXPECT_TRUE(catalogo.locate(QStringLiteral("RE_CODIGO"), codigo)) << codigo;
        const int fila = catalogo.recNo() - 1;
        explorador->grid()->setCurrentIndex(explorador->grid()->model()->index(fila, 0));
        const QString pdf = salidas.filePath(QStringLiteral("reporte_%1.pdf").arg(codigo));
        QString texto;
        bool visto = false;
        ModalScript editores;
        editores.answer([&](QDialog &d) {
            auto *editor = qobject_cast<BaseReportes *>(&d);
            EXPECT_NE(editor, nullptr) << d.objectName().toStdString();
            if (editor != nullptr) {
                visto = true;
                editor->preliminarBtn()->click();
                EXPECT_NE(previewAbierto(), nullptr) << codigo;
                if (previewAbierto() != nullptr) {
                    testing::capturaSiSePide(previewAbierto(), QStringLiteral("reporte_demo_%1").arg(codigo));
                    EXPECT_TRUE(imprimePreviewAPdf(pdf)) << codigo;
                    texto = testing::textoDePdf(pdf);
                }
            }
            d.close();
        });
        {
            DialogScript cajas;
            explorador->doPrint();
            EXPECT_TRUE(cajas.shown().empty())
                << codigo << ": " << cajas.shown().front().mensaje.toStdString();
        }
        EXPECT_TRUE(visto) << codigo;
        return texto;
    }

    Reportes *explorador = nullptr;
    testing::TempDir salidas;
};

// "Constancia de empleo" filters on the active employee: it prints the employee of the window's
// bar, and none of the others, whichever that is.
TEST_F(ShellReportesDemoTest, aReportFilteredByTheActiveEmployeePrintsThatEmployeeOnly)
{
    DmCliente &cliente = dm->cliente();
    const int primero = cliente.empleado();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(cliente.getEmpleadoSiguiente() || cliente.getEmpleadoAnterior());
    const int segundo = cliente.empleado();
    ASSERT_NE(primero, segundo);
    ASSERT_NE(apellido(primero), apellido(segundo));
    for (const int activo : {segundo, primero}) {
        ASSERT_TRUE(cliente.setEmpleadoNumero(activo));
        const QString otro = apellido(activo == primero ? segundo : primero);
        const QString texto = previewAPdf(1);
        EXPECT_TRUE(texto.contains(apellido(activo))) << activo << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(otro)) << activo << "\n" << texto.toStdString();
    }
}

} // namespace cardo
