#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/competencias_empleado.h"
#include "recursos/tests/recursos_test_support.h"
#include "recursos/widgets/edit_his_competencia.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/matrices_competencias.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>

#include <functional>
#include <memory>

namespace cardo {

// The employee's competency and evaluation dialogs, the employee file pages and the two matrix
// screens against the stand-in, with the catalogs module beside them as the shell wires it. The
// demo's competency SEGMAQ has levels 1 and 2, SEGIND 1 to 3, TRAEQU 1 to 4; each has revisions R1
// (last year) and R2 (this year).
class CompetenciasEmpleadoDialogosTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMP_POLIZA"));
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) {
            return catalogos->dataSet(nombre);
        };
        dm->contexto().fechaDefault = [] { return DateTime::encodeDate(2027, 3, 15); };
        dm->contexto().ahora = [] { return DateTime::encodeDate(2027, 3, 15) + 0.5; };
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        instalaFormasAnexos(*dm);
    }
    void TearDown() override
    {
        liberaFormasAnexos();
        dm.reset();
        catalogos.reset();
        RecursosEndToEndTest::TearDown();
    }

    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    QString revisionEnServidor(const char *competencia)
    {
        return enServidor(QStringLiteral("SELECT MAX(RC_FEC_INI) FROM COMP_REV WHERE CC_CODIGO = '%1'")
                              .arg(QString::fromLatin1(competencia)));
    }

    struct Historia
    {
        const char *tabla;
        const char *dialogo;
        const char *fecha;
        const char *comentario;
        std::function<VelaClientDataSet &(DmRecursos &)> dataSet;
    };
    static std::vector<Historia> historias()
    {
        return {{"EMP_COMPET", "EditHisCompetencia", "ECC_FECHA", "ECC_COMENT",
                 [](DmRecursos &d) -> VelaClientDataSet & { return d.cdsHisCompeten(); }},
                {"EMP_EVALUA", "EditHisEvaluaComp", "EC_FECHA", "EC_COMENT",
                 [](DmRecursos &d) -> VelaClientDataSet & { return d.cdsHisCompEvalua(); }}};
    }

    std::unique_ptr<DmCatalogos> catalogos;
};

// Adding to either history opens its dialog through the module's hook; the level lookup offers
// only the levels of the competency the row names (its code quoted in the filter), and the row is
// saved with the start of that competency's latest revision.
TEST_F(CompetenciasEmpleadoDialogosTest, eachDialogOpensFromItsHistoryAndOffersOnlyItsCompetencysLevels)
{
    for (const Historia &h : historias()) {
        SCOPED_TRACE(h.dialogo);
        VelaClientDataSet &ds = h.dataSet(*dm);
        ds.conectar();
        const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                             .arg(QLatin1String(h.tabla))
                                             .arg(empleado));
        ModalScript forms;
        DialogScript boxes;
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditHisCompetenciaBase *>(&form);
            ASSERT_NE(d, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(form.objectName(), QString::fromLatin1(h.dialogo));
            // A code with an apostrophe stays one quoted value.
            campo(ds, "CC_CODIGO").setAsString(QStringLiteral("O'NE"));
            EXPECT_EQ(d->nivel()->filtro(), QStringLiteral("CC_CODIGO = 'O''NE'"));
            campo(ds, "CC_CODIGO").setAsString(QStringLiteral("SEGMAQ"));
            EXPECT_EQ(d->nivel()->filtro(), QStringLiteral("CC_CODIGO = 'SEGMAQ'"));
            VelaLookupDataSet *niveles = d->nivel()->lookupDataset();
            ASSERT_NE(niveles, nullptr);
            QString descripcion;
            EXPECT_TRUE(niveles->lookupKey(QStringLiteral("2"), d->nivel()->filtro(), descripcion));
            EXPECT_EQ(descripcion, QString::fromUtf8("Opera sin supervisión"));
            // Level 3 belongs to other competencies only.
            EXPECT_FALSE(niveles->lookupKey(QStringLiteral("3"), d->nivel()->filtro(), descripcion));
            campo(ds, "NC_NIVEL").setAsInteger(2);
            campo(ds, h.comentario).setAsString(QString::fromUtf8("Evaluación en planta, línea 3"));
            testing::capturaSiSePide(&form, QString::fromLatin1(h.dialogo));
            // OK saves and the dialog stays on the saved row; Cancelar then closes it.
            d->ok()->click();
            EXPECT_EQ(ds.state(), DataSetState::Browse);
            EXPECT_FALSE(d->revision()->text().isEmpty());
            d->cancelar()->click();
        });
        ds.agregar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                     .arg(QLatin1String(h.tabla))
                                     .arg(empleado)),
                  antes + 1);
        EXPECT_EQ(enServidor(QStringLiteral("SELECT RC_FEC_INI FROM %1 WHERE CB_CODIGO = %2 AND CC_CODIGO = "
                                            "'SEGMAQ'")
                                 .arg(QLatin1String(h.tabla))
                                 .arg(empleado))
                      .left(10),
                  revisionEnServidor("SEGMAQ"));
    }
}

// OK on a row without a competency or without a level shows the check's message; the dialog stays
// with the row as typed (nothing reaches the server).
TEST_F(CompetenciasEmpleadoDialogosTest, badInputInEachDialogShowsItsMessageAndKeepsWhatWasTyped)
{
    const struct
    {
        const char *competencia;
        int nivel;
        const char *mensaje;
    } casos[] = {
        {"", 2, "Competencia No Puede Quedar Vacío"},
        {"  ", 2, "Competencia No Puede Quedar Vacío"},
        {"TRAEQU", 0, "Nivel No Puede Quedar Vacío"},
    };
    for (const Historia &h : historias()) {
        VelaClientDataSet &ds = h.dataSet(*dm);
        ds.conectar();
        std::unique_ptr<EditHisCompetenciaBase> d;
        if (QLatin1String(h.dialogo) == QLatin1String("EditHisCompetencia")) {
            d = std::make_unique<EditHisCompetencia>(*dm);
        } else {
            d = std::make_unique<EditHisEvaluaComp>(*dm);
        }
        const int antes =
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(h.tabla)));
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(h.dialogo) + " " + c.mensaje);
            ds.append();
            d->show();
            campo(ds, "CC_CODIGO").setAsString(QString::fromLatin1(c.competencia));
            campo(ds, "NC_NIVEL").setAsInteger(c.nivel);
            campo(ds, h.fecha).setAsDateTime(DateTime::encodeDate(2027, 2, 3));
            campo(ds, h.comentario).setAsString(QStringLiteral("Revisar con el supervisor"));
            DialogScript boxes;
            boxes.answer(mrOk);
            d->ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(ds.state(), DataSetState::Insert);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->comentario()->text(), QStringLiteral("Revisar con el supervisor"));
            EXPECT_EQ(campo(ds, "CC_CODIGO").asString(), QString::fromLatin1(c.competencia));
            EXPECT_EQ(campo(ds, "NC_NIVEL").asInteger(), c.nivel);
            EXPECT_EQ(campo(ds, h.fecha).asDateTime().toQDate(), QDate(2027, 2, 3));
            testing::capturaSiSePide(d.get(), QString::fromLatin1(h.dialogo) + QStringLiteral("_Error"));
            ds.cancel();
            d->hide();
        }
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(h.tabla))),
                  antes);
    }
}

// The employee file pages of medical insurance, competencies, evaluations and the training plan
// show the active employee's rows; the plan cannot be changed from its page.
TEST_F(CompetenciasEmpleadoDialogosTest, employeeFilePagesShowTheActiveEmployeesRows)
{
    const struct
    {
        const char *clase;
        const char *tabla;
    } casos[] = {
        {"HisSegurosGastosMedicos", "EMP_POLIZA"},
        {"HisCompetencias", "EMP_COMPET"},
        {"HisEvaluaCompeten", "EMP_EVALUA"},
        {"HisPlanCapacita", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        const PaginaGridEmpleado *pagina = nullptr;
        for (const PaginaGridEmpleado &p : paginasGridEmpleado()) {
            if (QLatin1String(p.clase) == QLatin1String(c.clase)) {
                pagina = &p;
            }
        }
        ASSERT_NE(pagina, nullptr);
        EmpGridPagina forma(*dm, *pagina);
        forma.resize(900, 420);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        const int filas = forma.grid()->model()->rowCount();
        if (c.tabla != nullptr) {
            EXPECT_EQ(filas, cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                                .arg(QLatin1String(c.tabla))
                                                .arg(empleado)));
        } else {
            EXPECT_EQ(filas, dm->cdsPlanCapacitacion().recordCount());
            DialogScript boxes;
            boxes.answer(mrOk);
            forma.doInsert();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(QStringLiteral("no se puede modificar")));
        }
        EXPECT_GT(forma.grid()->model()->columnCount(), 3);
        testing::capturaSiSePide(&forma, QString::fromLatin1(c.clase));
    }
}

// Each matrix screen puts its filters into the module and reads the matrix again with "Filtrar".
TEST_F(CompetenciasEmpleadoDialogosTest, matrixScreensFilterThroughTheModule)
{
    {
        MatrizHabilidades forma(*dm);
        forma.resize(1100, 480);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        const int todas = forma.grid()->model()->rowCount();
        ASSERT_GT(todas, 0);
        EXPECT_EQ(todas, dm->cdsMatrizHabilidades().recordCount());
        testing::capturaSiSePide(&forma, QStringLiteral("MatrizHabilidades"));
        forma.puesto()->setLlave(QStringLiteral("SUP"));
        forma.filtrar()->click();
        const VelaParams &f = CompetenciasEmpleado::estado(*dm).filtroMatHabilidades;
        EXPECT_EQ(f.at(f.indexOf(QStringLiteral("Puesto"))).value.toString(), QStringLiteral("SUP"));
        VelaClientDataSet &m = dm->cdsMatrizHabilidades();
        ASSERT_GT(m.recordCount(), 0);
        EXPECT_LT(m.recordCount(), todas);
        for (m.first(); !m.eof(); m.next()) {
            EXPECT_EQ(campo(m, "PU_CODIGO").asString(), QStringLiteral("SUP"));
        }
        auto *evaluar = forma.findChild<QPushButton *>(QStringLiteral("btnEvaluacionMultiple"));
        ASSERT_NE(evaluar, nullptr);
        EXPECT_FALSE(evaluar->isEnabled());
        EXPECT_EQ(evaluar->toolTip(), QStringLiteral("Esta opción no ha sido implementada"));
    }
    {
        MatrizCursos forma(*dm);
        forma.resize(1100, 480);
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        const int todas = forma.grid()->model()->rowCount();
        ASSERT_GT(todas, 0);
        testing::capturaSiSePide(&forma, QStringLiteral("MatrizCursos"));
        forma.opcionales()->setChecked(false);
        forma.puesto()->setLlave(QStringLiteral("ALM"));
        forma.filtrar()->click();
        VelaClientDataSet &m = dm->cdsMatrizCursos();
        ASSERT_GT(m.recordCount(), 0);
        EXPECT_LT(m.recordCount(), todas);
        for (m.first(); !m.eof(); m.next()) {
            EXPECT_EQ(campo(m, "PU_CODIGO").asString(), QStringLiteral("ALM"));
            EXPECT_EQ(campo(m, "EN_OPCIONA").asString(), QStringLiteral("N"));
        }
        // A reference date before anyone's course falls due leaves none.
        forma.conReferencia()->setChecked(true);
        EXPECT_TRUE(forma.referencia()->isEnabled());
        forma.referencia()->setValue(DateTime::encodeDate(1950, 1, 1));
        forma.filtrar()->click();
        EXPECT_EQ(m.recordCount(), 0);
    }
}

} // namespace cardo
