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
#include "recursos/widgets/evaluacion_multiple.h"
#include "recursos/widgets/his_plan_capacita.h"
#include "recursos/widgets/matrices_competencias.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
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

// The employee file pages of medical insurance, competencies and evaluations show the active
// employee's rows.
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
        EXPECT_EQ(filas, cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                            .arg(QLatin1String(c.tabla))
                                            .arg(empleado)));
        EXPECT_GT(forma.grid()->model()->columnCount(), 3);
        testing::capturaSiSePide(&forma, QString::fromLatin1(c.clase));
    }
}

// The compliance percentages of a plan: a row is met by an evaluation at its level or above; each
// part counts only when it has rows.
TEST(PlanCapacitacionPorcentajes, tablaDePlanes)
{
    struct Fila
    {
        const char *tipo;
        int requerido;
        int evaluado; // -1: no evaluation
    };
    const struct
    {
        const char *caso;
        std::vector<Fila> filas;
        const char *total;
        const char *puesto;
        const char *individual;
    } casos[] = {
        {"solo del puesto, la mitad",
         {{"Puesto", 2, 2}, {"Puesto", 2, 1}, {"Puesto", 3, 4}, {"Puesto", 1, -1}},
         "50.00 %",
         "50.00 %",
         "0.00 %"},
        {"una individual y cuatro del puesto",
         {{"Individual", 2, 3}, {"Puesto", 2, 2}, {"Puesto", 2, 1}, {"Puesto", 3, -1}, {"Puesto", 1, 0}},
         "62.50 %",
         "25.00 %",
         "100.00 %"},
        {"solo individuales, dos de tres",
         {{"Individual", 1, 1}, {"Individual", 2, 5}, {"Individual", 3, 2}},
         "66.70 %",
         "0.00 %",
         "66.70 %"},
        {"sin evaluaciones", {{"Individual", 1, -1}, {"Puesto", 1, -1}}, "0.00 %", "0.00 %", "0.00 %"},
        {"vacío", {}, "0.00 %", "0.00 %", "0.00 %"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ClientDataSet plan;
        plan.addFieldDef({QStringLiteral("PC_GLOBAL"), FieldType::String, 10});
        plan.addFieldDef({QStringLiteral("NC_NIVEL"), FieldType::Integer});
        plan.addFieldDef({QStringLiteral("EC_NIVEL"), FieldType::Integer});
        plan.addFieldDef({QStringLiteral("EC_FECHA"), FieldType::DateTime});
        plan.createDataSet();
        for (const Fila &f : c.filas) {
            plan.append();
            plan.field(QStringLiteral("PC_GLOBAL")).setAsString(QLatin1String(f.tipo));
            plan.field(QStringLiteral("NC_NIVEL")).setAsInteger(f.requerido);
            if (f.evaluado >= 0) {
                plan.field(QStringLiteral("EC_NIVEL")).setAsInteger(f.evaluado);
                plan.field(QStringLiteral("EC_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 2, 1));
            }
            plan.post();
        }
        if (!c.filas.empty()) {
            plan.last();
        }
        const int antes = plan.recNo();
        const PorcentajesPlan p = CompetenciasEmpleado::porcentajesPlan(plan);
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.total), QString::fromUtf8(c.total));
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.puesto), QString::fromUtf8(c.puesto));
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.individual), QString::fromUtf8(c.individual));
        EXPECT_EQ(plan.recNo(), antes);
    }
}

// The status of a course cell for a table of reference dates and warning days.
TEST(PlanCursosEstatus, tablaDeFechasDeReferencia)
{
    using E = EstatusCeldaCurso;
    const DateTime programado = DateTime::encodeDate(2027, 8, 31);
    const struct
    {
        const char *caso;
        double valor;
        bool deEmpleado;
        DateTime tomado;
        int diasAntes; // reference date this many days before the programmed one (negative: after)
        int aviso;
        E estatus;
    } casos[] = {
        {"10 días antes, aviso 30", 0, true, {}, 10, 30, E::PorVencer},
        {"40 días antes, aviso 30", 0, true, {}, 40, 30, E::Programado},
        {"un día después", 0, true, {}, -1, 30, E::Vencido},
        {"el mismo día", 0, true, {}, 0, 30, E::PorVencer},
        {"justo en el aviso", 0, true, {}, 30, 30, E::Programado},
        {"sin aviso, un día antes", 0, true, {}, 1, 0, E::Programado},
        {"tomado", 1, true, DateTime::encodeDate(2027, 3, 1), -5, 30, E::Tomado},
        {"total de un puesto", 0, false, {}, -5, 30, E::Ninguno},
        {"con fecha tomada y valor 0", 0, true, DateTime::encodeDate(2027, 3, 1), -5, 30, E::Ninguno},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(CompetenciasEmpleado::estatusCeldaCurso(c.valor, c.deEmpleado, c.tomado, programado,
                                                          DateTime(programado.days() - c.diasAntes), c.aviso),
                  c.estatus);
    }
}

// The plan screen shows the profile's and the individual competencies with the percentages; a
// profile row is neither modified nor deleted, and deleting an individual row removes that
// competence only.
TEST_F(CompetenciasEmpleadoDialogosTest, planDeCapacitacionConSusCompetenciasIndividuales)
{
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_PUESTO = 'SUP' WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_COMPET WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_EVALUA WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO EMP_COMPET (CB_CODIGO, CC_CODIGO, NC_NIVEL, ECC_FECHA, ECC_COMENT, "
                       "US_CODIGO) VALUES (?, 'SEGIND', 2, '2027-01-10', 'Por su área', 1), (?, 'SEGMAQ', 1, "
                       "'2027-01-10', '', 1)"),
        {empleado, empleado});
    sqlExec(demo(),
            QStringLiteral("INSERT INTO EMP_EVALUA (CB_CODIGO, CC_CODIGO, EC_FECHA, NC_NIVEL, EC_COMENT, "
                           "US_CODIGO) VALUES (?, 'SEGIND', '2027-02-01 10:00:00', 3, '', 1)"),
            {empleado});
    const int delPuesto = cuentaServidor(QStringLiteral(
        "SELECT COUNT(*) FROM PTO_GPOCOMP G JOIN MAT_PERF M ON M.CP_CODIGO = G.CP_CODIGO WHERE "
        "G.PU_CODIGO = 'SUP' AND G.PP_ACTIVO = 'S'"));
    ASSERT_GT(delPuesto, 0);
    HisPlanCapacita forma(*dm);
    forma.resize(1000, 460);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    VelaClientDataSet &plan = dm->cdsPlanCapacitacion();
    EXPECT_EQ(forma.grid()->model()->rowCount(), delPuesto + 2);
    // SEGIND evaluated at 3 meets the individual row (level 2) and both SEGIND rows of the
    // position's six (levels 2 and 3); SEGMAQ has no evaluation.
    ASSERT_EQ(delPuesto, 6);
    EXPECT_EQ(forma.individual()->text(), QStringLiteral("50.00 %"));
    EXPECT_EQ(forma.puesto()->text(), QStringLiteral("33.30 %"));
    EXPECT_EQ(forma.total()->text(), QStringLiteral("41.70 %"));
    testing::capturaSiSePide(&forma, QStringLiteral("HisPlanCapacita"));
    ASSERT_TRUE(plan.locate(QStringLiteral("PC_GLOBAL"), OleVariant(QStringLiteral("Puesto"))));
    for (const auto &[accion, mensaje] :
         {std::pair{&BaseConsulta::doDelete, "Solo Se Pueden Borrar Competencias Individuales"},
          std::pair{&BaseConsulta::doEdit, "Solo Se Pueden Modificar Competencias Individuales"}}) {
        DialogScript boxes;
        boxes.answer(mrOk);
        (forma.*accion)();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8(mensaje));
    }
    ASSERT_TRUE(plan.locate(
        QStringLiteral("PC_GLOBAL;CC_CODIGO"),
        QList<OleVariant>{OleVariant(QStringLiteral("Individual")), OleVariant(QStringLiteral("SEGMAQ"))}));
    // The individual competencies stand on the other row: the delete goes to the plan's row.
    ASSERT_TRUE(
        dm->cdsHisCompeten().locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("SEGIND"))));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        forma.doDelete();
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT GROUP_CONCAT(CC_CODIGO) FROM EMP_COMPET WHERE CB_CODIGO = %1")
                             .arg(empleado)),
              QStringLiteral("SEGIND"));
    EXPECT_EQ(forma.grid()->model()->rowCount(), delPuesto + 1);
    EXPECT_EQ(forma.individual()->text(), QStringLiteral("100.00 %"));
    EXPECT_EQ(forma.total()->text(), QStringLiteral("66.70 %"));
}

// The multiple evaluation takes only the incomplete pairs of the selection, by their own codes, and
// records one evaluation each; no selection, and a selection of complete pairs only, are refused.
TEST_F(CompetenciasEmpleadoDialogosTest, evaluacionMultipleDeLasParejasIncompletas)
{
    MatrizHabilidades forma(*dm);
    forma.resize(1100, 480);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    const int renglones = forma.grid()->model()->rowCount();
    QList<int> completas;
    QList<int> incompletas;
    for (int r = 0; r < renglones; ++r) {
        (forma.completa(r).value_or(false) ? completas : incompletas) << r;
    }
    ASSERT_FALSE(incompletas.isEmpty());
    auto *evaluar = forma.findChild<QPushButton *>(QStringLiteral("btnEvaluacionMultiple"));
    const auto selecciona = [&](const QList<int> &filas) {
        forma.grid()->selectionModel()->clearSelection();
        for (const int r : filas) {
            forma.grid()->selectionModel()->select(forma.grid()->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    {
        selecciona({});
        DialogScript boxes;
        boxes.answer(mrOk);
        evaluar->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QStringLiteral("Seleccionar al menos una celda de la Matriz de Habilidades"));
    }
    if (!completas.isEmpty()) {
        selecciona(completas.mid(0, 2));
        DialogScript boxes;
        boxes.answer({mrYes, mrOk});
        evaluar->click();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(
            boxes.shown()[1].mensaje,
            QString::fromUtf8("La Evaluación es sobre los registros de empleados y competencias. No sobre "
                              "agrupaciones"));
    }
    // Two incomplete pairs and a complete one.
    QList<int> elegidas = incompletas.mid(0, 2);
    if (!completas.isEmpty()) {
        elegidas << completas.front();
    }
    selecciona(elegidas);
    QStringList esperadas;
    const DataSetTableModel *modelo = forma.grid()->tableModel();
    for (const int r : incompletas.mid(0, 2)) {
        esperadas << modelo->cellText(r, modelo->columnOf(QStringLiteral("CB_CODIGO"))) + QLatin1Char('|') +
                         modelo->cellText(r, modelo->columnOf(QStringLiteral("CC_CODIGO")));
    }
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA"));
    ModalScript dialogos;
    dialogos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EvaluacionMultiple &>(form);
        EXPECT_EQ(recursosRenglones(dm->cdsEvaluacionSel(),
                                    {QStringLiteral("CB_CODIGO"), QStringLiteral("CC_CODIGO")}),
                  esperadas);
        // The grid gains no rows by moving past its end.
        dm->cdsEvaluacionSel().append();
        EXPECT_EQ(dm->cdsEvaluacionSel().recordCount(), esperadas.size());
        testing::capturaSiSePide(&d, QStringLiteral("EvaluacionMultiple"));
        d.ok()->click();
    });
    {
        DialogScript boxes;
        boxes.answer(mrYes);
        evaluar->click();
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA")), antes + esperadas.size());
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
        EXPECT_TRUE(evaluar->isEnabled());
        EXPECT_EQ(evaluar->toolTip(), QStringLiteral("Evaluar Empleados Seleccionados"));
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
