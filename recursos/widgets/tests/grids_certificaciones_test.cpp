#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/widgets/grids_certificaciones.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The certification capture grids as the shell opens them on the demo company. The demo's
// certifications: MONT (renewed every 365 days, programmed for the warehouse job) and BRIG; the
// warehouse employee already holds MONT from last year.
class GridsCertificacionesTest : public SesionDemoTest
{
protected:
    QStringList certificaciones(int empleado)
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CI_CODIGO, KI_FEC_CER, KI_APROBO, KI_RENOVAR FROM KAR_CERT "
                                   "WHERE CB_CODIGO = ? ORDER BY CI_CODIGO, KI_FEC_CER"),
                    {empleado});
        while (q.next()) {
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate),
                              q.value(2).toString(), q.value(3).toString());
        }
        return filas;
    }

    static void nuevoRenglon(ClientDataSet &ds, const char *codigo)
    {
        ds.append();
        ds.field(QStringLiteral("CI_CODIGO")).setAsString(QString::fromLatin1(codigo));
    }
};

// One employee's grid: a new row proposes the date, approval and renewal of the row posted before
// it; the date and "Aprobó" cells are edited through their own editors; OK gives every row the
// employee and stores them; the same certification twice on one date is refused with its message.
TEST_F(GridsCertificacionesTest, oneEmployeesGridProposesThePreviousRowAndRefusesADuplicate)
{
    VelaClientDataSet &ds = dm->recursos().cdsGridEmpCertific();
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto *g = qobject_cast<GridEmpCertific *>(&d);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->empleado()->valor(), 1);
            g->empleado()->setValor(2);
            nuevoRenglon(ds, "mont");
            EXPECT_EQ(ds.field(QStringLiteral("CI_CODIGO")).asString(), QStringLiteral("MONT"));
            EXPECT_EQ(ds.field(QStringLiteral("KI_FEC_CER")).asDateTime(), DateTime::fromQDate(hoy()));
            // The date and approval go through the cells' editors.
            VelaDbGrid *grid = g->grid();
            DataSetTableModel *modelo = grid->tableModel();
            const QModelIndex fecha = modelo->index(0, modelo->columnOf(QStringLiteral("KI_FEC_CER")));
            const QModelIndex aprobo = modelo->index(0, modelo->columnOf(QStringLiteral("KI_APROBO")));
            QAbstractItemDelegate *editorFecha = grid->itemDelegateForColumn(fecha.column());
            QAbstractItemDelegate *editorAprobo = grid->itemDelegateForColumn(aprobo.column());
            ASSERT_NE(qobject_cast<EditorCertificacion *>(editorFecha), nullptr);
            ASSERT_NE(qobject_cast<EditorCertificacion *>(editorAprobo), nullptr);
            std::unique_ptr<QWidget> e1(editorFecha->createEditor(grid->viewport(), {}, fecha));
            editorFecha->setEditorData(e1.get(), fecha);
            qobject_cast<VelaFecha *>(e1.get())->setValue(DateTime::encodeDate(2027, 2, 15));
            editorFecha->setModelData(e1.get(), modelo, fecha);
            std::unique_ptr<QWidget> e2(editorAprobo->createEditor(grid->viewport(), {}, aprobo));
            editorAprobo->setEditorData(e2.get(), aprobo);
            EXPECT_EQ(qobject_cast<QComboBox *>(e2.get())->currentText(), QString::fromUtf8("Sí"));
            qobject_cast<QComboBox *>(e2.get())->setCurrentIndex(1);
            editorAprobo->setModelData(e2.get(), modelo, aprobo);
            ds.field(QStringLiteral("KI_RENOVAR")).setAsInteger(90);
            ds.post();
            EXPECT_EQ(modelo->cellText(0, aprobo.column()), QStringLiteral("No"));
            nuevoRenglon(ds, "BRIG");
            EXPECT_EQ(ds.field(QStringLiteral("KI_FEC_CER")).asDateTime(), DateTime::encodeDate(2027, 2, 15));
            EXPECT_EQ(ds.field(QStringLiteral("KI_APROBO")).asString(), QStringLiteral("N"));
            EXPECT_EQ(ds.field(QStringLiteral("KI_RENOVAR")).asInteger(), 90);
            ds.post();
            testing::capturaSiSePide(g, QStringLiteral("grid-emp-certific"));
            g->ok()->click();
        });
        CapacitacionRecursos(dm->recursos()).editarGridEmpCertific();
    }
    EXPECT_EQ(certificaciones(2),
              (QStringList{QStringLiteral("BRIG 2027-02-15 N 90"), QStringLiteral("MONT 2027-02-15 N 90")}));

    // The same certification of the same employee on the same date again.
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto *g = qobject_cast<GridEmpCertific *>(&d);
            ASSERT_NE(g, nullptr);
            g->empleado()->setValor(2);
            nuevoRenglon(ds, "MONT");
            EXPECT_EQ(ds.field(QStringLiteral("KI_FEC_CER")).asDateTime(), DateTime::fromQDate(hoy()))
                << "the proposal starts again from the default date";
            ds.field(QStringLiteral("KI_FEC_CER")).setAsDateTime(DateTime::encodeDate(2027, 2, 15));
            ds.post();
            // The refused row's message, then the question whether to leave: the grid is left with Salir.
            cajas->answer({mrOk, mrNo});
            g->ok()->click();
            ASSERT_GE(cajas->shown().size(), 1u);
            EXPECT_TRUE(cajas->shown()[0].mensaje.startsWith(QString::fromUtf8(
                "La certificación ya fué registrada.\r\nEmpleado: 2\r\nCódigo de certificación: "
                "MONT")))
                << cajas->shown()[0].mensaje.toStdString();
            g->cancelar()->click();
        });
        CapacitacionRecursos(dm->recursos()).editarGridEmpCertific();
    }
    EXPECT_EQ(certificaciones(2).size(), 2);
}

// The grid of many employees: the programmed employees of the header's certification come in
// approved on their programmed dates; OK gives every row the header's certification and graders.
// Without a certification OK says so and stores nothing.
TEST_F(GridsCertificacionesTest, theGlobalGridAddsTheProgrammedEmployees)
{
    VelaClientDataSet &ds = dm->recursos().cdsGridGlobalCertific();
    const auto montacargas = [this] {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KAR_CERT WHERE CI_CODIGO = 'MONT'"))
            .toInt();
    };
    const int antes = montacargas();
    int filas = 0;
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto *g = qobject_cast<GridGlobalCertific *>(&d);
            ASSERT_NE(g, nullptr);
            g->certificacion()->setLlave(QStringLiteral("MONT"));
            g->findChild<QPushButton *>(QStringLiteral("AgregarProgramadas"))->click();
            ASSERT_GE(ds.recordCount(), 1);
            for (ds.first(); !ds.eof(); ds.next()) {
                EXPECT_EQ(ds.field(QStringLiteral("KI_APROBO")).asString(), QStringLiteral("S"));
                EXPECT_FALSE(ds.field(QStringLiteral("KI_FEC_CER")).asDateTime().isEmpty());
                EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
            }
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
            ds.post();
            filas = ds.recordCount();
            g->certificacion()->setLlave(QString());
            cajas->answer(mrOk);
            g->ok()->click();
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_EQ(cajas->shown()[0].mensaje,
                      QString::fromUtf8("No Se Ha Especificado Una Certificación"));
            g->certificacion()->setLlave(QStringLiteral("MONT"));
            testing::capturaSiSePide(g, QStringLiteral("grid-global-certific"));
            nuevasCajas();
            cajas->answer({mrOk, mrOk});
            g->ok()->click();
            EXPECT_TRUE(cajas->shown().empty()) << cajas->shown().front().mensaje.toStdString();
        });
        CapacitacionRecursos(dm->recursos()).editarGridGlobalCertific();
    }
    EXPECT_EQ(certificaciones(1).size(), 1);
    EXPECT_TRUE(certificaciones(1).value(0).startsWith(QStringLiteral("MONT ")));
    EXPECT_EQ(montacargas(), antes + filas);
}

} // namespace cardo
