#include "recursos/tests/recursos_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/competencias_empleado.h"
#include "recursos/seguros_gastos_medicos.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>

#include <functional>

namespace cardo {

// The employee records of medical insurance and competencies against the stand-in, with the
// catalogs module beside them as the shell wires it. The demo gives the first active employee
// policies under GMMCOL (VIG-A last year, VIG-B this year as holder and for a relative) and the
// competencies SEGIND and CALPRO.
class SegurosCompetenciasTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMP_POLIZA"));
        anio = enServidor(QStringLiteral("SELECT MAX(PV_FEC_INI) FROM POLIZA_VIG WHERE PV_REFEREN = 'VIG-B'"))
                   .left(4)
                   .toInt();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) {
            return catalogos->dataSet(nombre);
        };
        dm->contexto().fechaDefault = [this] { return DateTime::encodeDate(anio, 1, 15); };
        dm->contexto().ahora = [this] { return DateTime::encodeDate(anio, 8, 20) + 0.5; };
    }
    void TearDown() override
    {
        dm.reset();
        catalogos.reset();
        RecursosEndToEndTest::TearDown();
    }

    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    static QString mensajeAlGrabar(ClientDataSet &d)
    {
        try {
            d.post();
        } catch (const DataSetError &e) {
            return e.message();
        }
        return QString();
    }
    // A new policy row of the active employee under GMMCOL VIG-B that passes every check.
    void nuevaPoliza(VelaClientDataSet &p, int orden)
    {
        p.append();
        campo(p, "PM_CODIGO").setAsString(QStringLiteral("GMMCOL"));
        campo(p, "PV_REFEREN").setAsString(QStringLiteral("VIG-B"));
        campo(p, "EP_ORDEN").setAsInteger(orden);
        campo(p, "EP_CERTIFI").setAsString(QStringLiteral("C-200"));
        campo(p, "EP_FEC_INI").setAsDateTime(DateTime::encodeDate(anio, 1, 1));
        campo(p, "EP_FEC_FIN").setAsDateTime(DateTime::encodeDate(anio, 12, 31));
    }
    QString revisionEnServidor(const char *competencia)
    {
        return enServidor(QStringLiteral("SELECT MAX(RC_FEC_INI) FROM COMP_REV WHERE CC_CODIGO = '%1'")
                              .arg(QString::fromLatin1(competencia)));
    }

    int anio = 0;
    std::unique_ptr<DmCatalogos> catalogos;
};

// A new policy row covers a year from the default date; every check refuses with its message and
// keeps the row as typed; a coverage equal to the validity's first and last day passes.
TEST_F(SegurosCompetenciasTest, employeePolicyChecks)
{
    VelaClientDataSet &p = dm->cdsHisSGM();
    p.conectar();
    p.append();
    EXPECT_EQ(campo(p, "EP_FEC_INI").asDateTime().toQDate(), QDate(anio, 1, 15));
    EXPECT_EQ(campo(p, "EP_FEC_FIN").asDateTime().toQDate(), QDate(anio + 1, 1, 15));
    EXPECT_EQ(campo(p, "EP_ORDEN").asInteger(), 1);
    EXPECT_EQ(campo(p, "EP_CANCELA").asString(), QStringLiteral("N"));
    p.cancel();
    const struct
    {
        const char *mensaje;
        std::function<void(ClientDataSet &)> cambia;
    } casos[] = {
        {"Código de Póliza no puede quedar Vacío",
         [](ClientDataSet &d) { campo(d, "PM_CODIGO").setAsString(""); }},
        {"Referencia de Póliza no puede quedar Vacío",
         [](ClientDataSet &d) { campo(d, "PV_REFEREN").setAsString(" "); }},
        {"Seleccionar Dependiente", [](ClientDataSet &d) { campo(d, "EP_TIPO").setAsInteger(1); }},
        {"Certificado de Póliza no puede quedar Vacío",
         [](ClientDataSet &d) { campo(d, "EP_CERTIFI").setAsString(""); }},
        {"Fecha Final debe ser Mayor a la Fecha Inicial",
         [this](ClientDataSet &d) {
             campo(d, "EP_FEC_FIN").setAsDateTime(DateTime::encodeDate(anio, 1, 1));
         }},
        // A reference that names no validity of the policy is refused, whatever validity the
        // catalogue's cursor stands on.
        {"No Existe la Vigencia VIG-A de la Póliza GMENOR",
         [](ClientDataSet &d) {
             campo(d, "PM_CODIGO").setAsString("GMENOR");
             campo(d, "PV_REFEREN").setAsString("VIG-A");
         }},
        {"Las Fechas de Vigencia estan fuera de Rango de la Póliza Seleccionada",
         [this](ClientDataSet &d) {
             campo(d, "EP_FEC_INI").setAsDateTime(DateTime::encodeDate(anio - 1, 12, 31));
         }},
        {"Fecha de Cancelación es requerida",
         [](ClientDataSet &d) { campo(d, "EP_CANCELA").setAsString("S"); }},
        {"Motivo de Cancelación No Puede Quedar Vacío",
         [this](ClientDataSet &d) {
             campo(d, "EP_CANCELA").setAsString("S");
             campo(d, "EP_CAN_FEC").setAsDateTime(DateTime::encodeDate(anio, 6, 30));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        nuevaPoliza(p, 9);
        c.cambia(p);
        const QString certificado = campo(p, "EP_CERTIFI").asString();
        EXPECT_EQ(mensajeAlGrabar(p), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(p.state(), DataSetState::Insert);
        EXPECT_EQ(campo(p, "EP_CERTIFI").asString(), certificado);
        p.cancel();
    }
    nuevaPoliza(p, 9);
    EXPECT_EQ(mensajeAlGrabar(p), QString());
    p.cancelUpdates();
}

// Orders are consecutive per policy and validity; a new row saved comes back read again and the
// cursor on it; a row that the server refuses is not read over: it stays as typed, pending.
TEST_F(SegurosCompetenciasTest, employeePolicyOrdersAndSaves)
{
    VelaClientDataSet &p = dm->cdsHisSGM();
    p.conectar();
    const SegurosGastosMedicosRecursos seguros(*dm);
    const int maximo = seguros.getMaxOrdenPolizas(QStringLiteral("GMMCOL"), QStringLiteral("VIG-B"));
    EXPECT_EQ(maximo,
              cuentaServidor(QStringLiteral("SELECT MAX(EP_ORDEN) FROM EMP_POLIZA WHERE CB_CODIGO = %1 AND "
                                            "PM_CODIGO = 'GMMCOL' AND PV_REFEREN = 'VIG-B'")
                                 .arg(empleado)));
    EXPECT_EQ(seguros.getMaxOrdenPolizas(QStringLiteral("GMENOR"), QStringLiteral("VIG-2")), 0);
    const int antes = p.recordCount();
    nuevaPoliza(p, maximo + 1);
    p.enviar();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(p.recordCount(), antes + 1);
    EXPECT_EQ(campo(p, "EP_ORDEN").asInteger(), maximo + 1);
    EXPECT_EQ(campo(p, "US_CODIGO").asInteger(), 1);
    EXPECT_EQ(seguros.getMaxOrdenPolizas(QStringLiteral("GMMCOL"), QStringLiteral("VIG-B")), maximo + 1);
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), std::vector<int>{SegurosGastosMedicosRecursos::kEntidadPolizas});

    DialogScript cajas;
    cajas.answer(mrOk);
    const std::size_t avisosAntes = avisos.size();
    nuevaPoliza(p, maximo + 1);
    campo(p, "EP_CERTIFI").setAsString(QStringLiteral("C-REPETIDO"));
    p.enviar();
    EXPECT_EQ(cajas.shown().size(), 1u);
    EXPECT_GT(p.changeCount(), 0);
    EXPECT_EQ(avisos.size(), avisosAntes);
    EXPECT_TRUE(p.locate(QStringLiteral("EP_CERTIFI"), OleVariant(QStringLiteral("C-REPETIDO"))));
    p.cancelUpdates();
}

// Each competency row is stamped with the latest start date among its own competency's
// revisions, wherever the catalogue's cursor stands; saving one re-reads the training plan, and a
// competency without revisions is refused by the server with its own message and goes.
TEST_F(SegurosCompetenciasTest, employeeCompetenciesCarryTheLatestRevision)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM COMP_REV WHERE CC_CODIGO = 'TRAEQU'"));
    // The supervisors' groups ask for LIDERA at level 2, which the employee does not hold.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_PUESTO = 'SUP' WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(
        demo(),
        QStringLiteral("DELETE FROM EMP_COMPET WHERE CB_CODIGO = %1 AND CC_CODIGO = 'LIDERA'").arg(empleado));
    catalogos->cdsCompetencias().conectar();
    ASSERT_TRUE(catalogos->cdsCompetencias().locate(QStringLiteral("CC_CODIGO"),
                                                    OleVariant(QStringLiteral("SEGIND"))));
    VelaClientDataSet &c = dm->cdsHisCompeten();
    c.conectar();
    VelaClientDataSet &plan = dm->cdsPlanCapacitacion();
    plan.conectar();
    c.append();
    EXPECT_EQ(campo(c, "ECC_FECHA").asDateTime().toQDate(), QDate(anio, 1, 15));
    EXPECT_EQ(mensajeAlGrabar(c), QString::fromUtf8("Competencia No Puede Quedar Vacío"));
    campo(c, "CC_CODIGO").setAsString(QStringLiteral("LIDERA"));
    EXPECT_EQ(mensajeAlGrabar(c), QString::fromUtf8("Nivel No Puede Quedar Vacío"));
    EXPECT_EQ(campo(c, "CC_CODIGO").asString(), QStringLiteral("LIDERA"));
    campo(c, "NC_NIVEL").setAsInteger(1);
    c.post();
    EXPECT_EQ(campo(c, "RC_FEC_INI").asDateTime().toQDate().toString(Qt::ISODate),
              revisionEnServidor("LIDERA"));
    const auto nivelEnPlan = [&plan] {
        return plan.locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("LIDERA")))
                   ? campo(plan, "NC_ACTUAL").asInteger()
                   : -1;
    };
    EXPECT_EQ(nivelEnPlan(), 0);
    c.enviar();
    EXPECT_EQ(c.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT RC_FEC_INI FROM EMP_COMPET WHERE CB_CODIGO = %1 AND CC_CODIGO = "
                                  "'LIDERA'")
                       .arg(empleado)),
        revisionEnServidor("LIDERA"));
    // The plan was read again at once: it shows the level now held.
    EXPECT_EQ(nivelEnPlan(), 1);

    DialogScript cajas;
    cajas.answer(mrOk);
    c.append();
    campo(c, "CC_CODIGO").setAsString(QStringLiteral("TRAEQU"));
    campo(c, "NC_NIVEL").setAsInteger(1);
    c.post();
    EXPECT_EQ(campo(c, "RC_FEC_INI").asDateTime().days(), 0);
    c.enviar();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al Agregar"));
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8(
                  "No se Puede Agregar Competencia TRAEQU ; No Tiene Capturada al menos una Revisión "));
    EXPECT_FALSE(c.locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("TRAEQU"))));
    EXPECT_EQ(c.changeCount(), 0);
}

// A saved evaluation is read again with the cursor on its competency and level, and flags the
// plan and the skills matrix; the skills matrix follows its filters and its rows carry the date
// of their competency's latest revision.
TEST_F(SegurosCompetenciasTest, evaluationsAndTheSkillsMatrix)
{
    catalogos->cdsCompetencias().conectar();
    VelaClientDataSet &e = dm->cdsHisCompEvalua();
    e.conectar();
    e.append();
    campo(e, "CC_CODIGO").setAsString(QStringLiteral("CALPRO"));
    campo(e, "NC_NIVEL").setAsInteger(2);
    e.post();
    e.append();
    campo(e, "CC_CODIGO").setAsString(QStringLiteral("SEGIND"));
    campo(e, "NC_NIVEL").setAsInteger(3);
    campo(e, "EC_FECHA").setAsDateTime(DateTime::encodeDate(anio, 8, 21));
    e.post();
    e.enviar();
    EXPECT_EQ(e.changeCount(), 0);
    EXPECT_EQ(campo(e, "CC_CODIGO").asString(), QStringLiteral("SEGIND"));
    EXPECT_EQ(campo(e, "NC_NIVEL").asInteger(), 3);
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA WHERE CB_CODIGO = %1 AND RC_FEC_INI = "
                                      "(SELECT MAX(RC_FEC_INI) FROM COMP_REV R WHERE R.CC_CODIGO = "
                                      "EMP_EVALUA.CC_CODIGO)")
                           .arg(empleado)),
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA WHERE CB_CODIGO = %1").arg(empleado)));

    EstadoCompetenciasEmpleado &estado = CompetenciasEmpleado::estado(*dm);
    VelaClientDataSet &matriz = dm->cdsMatrizHabilidades();
    estado.filtroMatHabilidades.addString(QStringLiteral("Puesto"), QStringLiteral("SUP"));
    estado.filtroMatHabilidades.addString(QStringLiteral("Grupo"), QString());
    matriz.conectar();
    ASSERT_GT(matriz.recordCount(), 0);
    for (matriz.first(); !matriz.eof(); matriz.next()) {
        SCOPED_TRACE(campo(matriz, "CC_CODIGO").asString().toStdString());
        EXPECT_EQ(campo(matriz, "PU_CODIGO").asString(), QStringLiteral("SUP"));
        EXPECT_EQ(campo(matriz, "RC_FEC_INI").asDateTime().toQDate().toString(Qt::ISODate),
                  revisionEnServidor(campo(matriz, "CC_CODIGO").asString().toLatin1().constData()));
    }
    estado.filtroMatHabilidades.addString(QStringLiteral("Grupo"), QStringLiteral("SUPPRO"));
    matriz.refrescar();
    ASSERT_GT(matriz.recordCount(), 0);
    for (matriz.first(); !matriz.eof(); matriz.next()) {
        EXPECT_EQ(campo(matriz, "CP_CODIGO").asString(), QStringLiteral("SUPPRO"));
    }
    // A filter's code is a bound value, never part of the statement.
    estado.filtroMatHabilidades.addString(QStringLiteral("Grupo"), QStringLiteral("X' OR '1'='1"));
    matriz.refrescar();
    EXPECT_EQ(matriz.recordCount(), 0);
}

// Only the skills matrix screen's own appends add to the evaluation selection; any other insert
// edits the current row, or adds nothing to an empty selection.
TEST_F(SegurosCompetenciasTest, theEvaluationSelectionTakesOnlyTheMatrixAppends)
{
    VelaClientDataSet &s = dm->cdsEvaluacionSel();
    s.addIntegerField(QStringLiteral("CB_CODIGO"));
    s.addStringField(QStringLiteral("CC_CODIGO"), 6);
    s.createTempDataset();
    s.append();
    EXPECT_EQ(s.recordCount(), 0);
    EXPECT_EQ(s.state(), DataSetState::Browse);
    EstadoCompetenciasEmpleado &estado = CompetenciasEmpleado::estado(*dm);
    estado.agregandoMatriz = true;
    s.append();
    campo(s, "CB_CODIGO").setAsInteger(empleado);
    campo(s, "CC_CODIGO").setAsString(QStringLiteral("SEGIND"));
    s.post();
    estado.agregandoMatriz = false;
    s.append();
    EXPECT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.state(), DataSetState::Edit);
    s.cancel();
}

// The course matrix lists each active employee with each active course of the position's training
// matrix, with the date the course falls due and the last date taken; each filter of the screen
// narrows it, a filter's code is a bound value and the reference date selects nothing.
TEST_F(SegurosCompetenciasTest, theCourseMatrixFollowsItsFilters)
{
    EstadoCompetenciasEmpleado &estado = CompetenciasEmpleado::estado(*dm);
    VelaClientDataSet &cursos = dm->cdsMatrizCursos();
    const QString todos = QStringLiteral(
        "SELECT COUNT(*) FROM EMPLEADO E JOIN ENTRENA M ON M.PU_CODIGO = E.CB_PUESTO JOIN CURSO C ON "
        "C.CU_CODIGO = M.CU_CODIGO WHERE E.CB_ACTIVO = 'S' AND C.CU_ACTIVO = 'S'");
    cursos.conectar();
    ASSERT_GT(cursos.recordCount(), 0);
    EXPECT_EQ(cursos.recordCount(), cuentaServidor(todos));
    // A course taken shows its last date; one not taken shows none.
    const int tomados = cuentaServidor(
        todos + QStringLiteral(" AND EXISTS (SELECT 1 FROM KARCURSO K WHERE K.CB_CODIGO = E.CB_CODIGO AND "
                               "K.CU_CODIGO = M.CU_CODIGO)"));
    int conFecha = 0;
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        const bool tomado = campo(cursos, "KC_FEC_TOM").asDateTime().days() != 0;
        conFecha += tomado ? 1 : 0;
        EXPECT_EQ(campo(cursos, "CM_TOMADO").asString(), tomado ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_NE(campo(cursos, "KC_FEC_PRO").asDateTime().days(), 0);
    }
    EXPECT_EQ(conFecha, tomados);

    const struct
    {
        const char *caso;
        std::function<void(VelaParams &)> filtra;
        QString donde;
    } casos[] = {
        {"sin opcionales", [](VelaParams &f) { f.addBoolean(QStringLiteral("Opcionales"), false); },
         QStringLiteral(" AND M.EN_OPCIONA = 'N'")},
        {"solo STPS", [](VelaParams &f) { f.addBoolean(QStringLiteral("SoloSTPS"), true); },
         QStringLiteral(" AND C.CU_STPS = 'S'")},
        {"un puesto", [](VelaParams &f) { f.addString(QStringLiteral("Puesto"), QStringLiteral("ALM")); },
         QStringLiteral(" AND E.CB_PUESTO = 'ALM'")},
        {"un curso", [](VelaParams &f) { f.addString(QStringLiteral("Curso"), QStringLiteral("SEG01")); },
         QStringLiteral(" AND M.CU_CODIGO = 'SEG01'")},
        {"código con apóstrofe",
         [](VelaParams &f) { f.addString(QStringLiteral("Puesto"), QStringLiteral("X' OR '1'='1")); },
         QStringLiteral(" AND 1 = 0")},
        {"un turno", [](VelaParams &f) { f.addString(QStringLiteral("Turno"), QStringLiteral("MAT")); },
         QStringLiteral(" AND E.CB_TURNO = 'MAT'")},
        {"un tipo de curso",
         [](VelaParams &f) { f.addString(QStringLiteral("TipoCurso"), QStringLiteral("INT")); },
         QStringLiteral(" AND C.CU_CLASIFI = 'INT'")},
        {"una clase de curso",
         [](VelaParams &f) { f.addString(QStringLiteral("ClaseCurso"), QStringLiteral("X")); },
         QStringLiteral(" AND C.CU_CLASE = 'X'")},
        {"un nivel", [](VelaParams &f) { f.addString(QStringLiteral("Nivel1"), QStringLiteral("01")); },
         QStringLiteral(" AND E.CB_NIVEL1 = '01'")},
        // The reference date colours the cells on the screen: it selects nothing.
        {"referencia antigua",
         [](VelaParams &f) { f.addDate(QStringLiteral("Referencia"), DateTime::encodeDate(1950, 1, 1)); },
         QString()},
        {"referencia futura",
         [this](VelaParams &f) {
             f.addDate(QStringLiteral("Referencia"), DateTime::encodeDate(anio + 50, 1, 1));
         },
         QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        estado.filtroMatCursos = VelaParams();
        c.filtra(estado.filtroMatCursos);
        cursos.refrescar();
        EXPECT_EQ(cursos.recordCount(), cuentaServidor(todos + c.donde));
    }
    estado.filtroMatCursos = VelaParams();
    estado.filtroMatCursos.addString(QStringLiteral("Puesto"), QStringLiteral("ALM"));
    estado.filtroMatCursos.addBoolean(QStringLiteral("Opcionales"), false);
    cursos.refrescar();
    ASSERT_GT(cursos.recordCount(), 0);
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        EXPECT_EQ(campo(cursos, "PU_CODIGO").asString(), QStringLiteral("ALM"));
        EXPECT_EQ(campo(cursos, "EN_OPCIONA").asString(), QStringLiteral("N"));
    }
}

// A course programmed to the employee alone joins the position's courses in the matrix, falling due
// on its fixed date or its days after the seniority date; one the position already programs stays a
// single cell.
TEST_F(SegurosCompetenciasTest, theCourseMatrixTakesTheCoursesProgrammedToTheEmployee)
{
    const QString puesto =
        enServidor(QStringLiteral("SELECT CB_PUESTO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(empleado));
    const QString delPuesto =
        enServidor(QStringLiteral("SELECT MIN(CU_CODIGO) FROM ENTRENA WHERE PU_CODIGO = '%1'").arg(puesto));
    const QStringList ajenos = [&] {
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CU_CODIGO FROM CURSO WHERE CU_ACTIVO = 'S' AND "
                                             "CU_CODIGO NOT IN (SELECT CU_CODIGO FROM ENTRENA WHERE "
                                             "PU_CODIGO = ?) ORDER BY CU_CODIGO"),
                              {puesto});
        QStringList l;
        while (q.next()) {
            l << q.value(0).toString();
        }
        return l;
    }();
    ASSERT_FALSE(delPuesto.isEmpty());
    ASSERT_GE(ajenos.size(), 2);
    const QDate antiguedad = QDate::fromString(
        enServidor(QStringLiteral("SELECT CB_FEC_ANT FROM EMPLEADO WHERE CB_CODIGO = %1").arg(empleado))
            .left(10),
        Qt::ISODate);
    ASSERT_TRUE(antiguedad.isValid());
    const QString inserta = QStringLiteral("INSERT INTO EMP_PROG (CB_CODIGO, CU_CODIGO, EP_PORDIAS, EP_DIAS, "
                                           "EP_FECHA, EP_OPCIONA) VALUES (?, ?, ?, ?, ?, 'N')");
    sqlExec(demo(), inserta, {empleado, ajenos.at(0), QStringLiteral("N"), 0, QDate(anio, 9, 15)});
    sqlExec(demo(), inserta, {empleado, ajenos.at(1), QStringLiteral("S"), 45, QVariant()});
    sqlExec(demo(), inserta, {empleado, delPuesto, QStringLiteral("N"), 0, QDate(anio, 3, 1)});

    VelaClientDataSet &cursos = dm->cdsMatrizCursos();
    cursos.conectar();
    QMap<QString, int> celdas;
    QMap<QString, QDate> fechas;
    for (cursos.first(); !cursos.eof(); cursos.next()) {
        if (campo(cursos, "CB_CODIGO").asInteger() == empleado) {
            const QString curso = campo(cursos, "CU_CODIGO").asString();
            ++celdas[curso];
            fechas[curso] = campo(cursos, "KC_FEC_PRO").asDateTime().toQDate();
        }
    }
    EXPECT_EQ(celdas.value(ajenos.at(0)), 1);
    EXPECT_EQ(fechas.value(ajenos.at(0)), QDate(anio, 9, 15));
    EXPECT_EQ(celdas.value(ajenos.at(1)), 1);
    EXPECT_EQ(fechas.value(ajenos.at(1)), antiguedad.addDays(45));
    EXPECT_EQ(celdas.value(delPuesto), 1);
    EXPECT_NE(fechas.value(delPuesto), QDate(anio, 3, 1));
    // The course filter narrows them too.
    EstadoCompetenciasEmpleado &estado = CompetenciasEmpleado::estado(*dm);
    estado.filtroMatCursos = VelaParams();
    estado.filtroMatCursos.addString(QStringLiteral("Curso"), ajenos.at(0));
    cursos.refrescar();
    ASSERT_EQ(cursos.recordCount(), 1);
    EXPECT_EQ(campo(cursos, "CB_CODIGO").asInteger(), empleado);
}

} // namespace cardo
