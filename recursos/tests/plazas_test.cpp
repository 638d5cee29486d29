#include "recursos/tests/recursos_test_support.h"

#include "appserver/tests/plazas_prueba.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/plazas.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QSqlQuery>

namespace cardo {

// The plazas against the stand-in, over the small chart of siembraPlazasDePrueba: 1 the plant
// manager (held by employee 1), 2 and 3 supervisors under it (2 held by employee 2, 3 vacant), 4 to
// 6 operators (4 held by employee 3 under 2; 5 vacant under 2; 6 vacant under 3), 7 the warehouse
// (employee 8) and 8 a temporary plaza no longer valid. The session's employee lookup is the demo's
// employees.
class PlazasTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        siembraPlazasDePrueba(demo());
        empleados.addFieldDef({.name = QStringLiteral("CB_CODIGO"), .type = FieldType::Integer});
        empleados.addFieldDef({.name = QStringLiteral("PRETTYNAME"), .type = FieldType::String, .size = 92});
        empleados.addFieldDef({.name = QStringLiteral("CB_ACTIVO"), .type = FieldType::String, .size = 1});
        empleados.addFieldDef({.name = QStringLiteral("CB_PLAZA"), .type = FieldType::Integer});
        empleados.createDataSet();
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT || ', ' || CB_NOMBRES, "
                                                     "CB_ACTIVO, CB_PLAZA FROM EMPLEADO"));
        while (q.next()) {
            empleados.append();
            empleados.field(QStringLiteral("CB_CODIGO")).setAsInteger(q.value(0).toInt());
            empleados.field(QStringLiteral("PRETTYNAME")).setAsString(q.value(1).toString());
            empleados.field(QStringLiteral("CB_ACTIVO")).setAsString(q.value(2).toString());
            empleados.field(QStringLiteral("CB_PLAZA")).setAsInteger(q.value(3).toInt());
            empleados.post();
        }
        empleados.mergeChangeLog();
        auto &c = dm->contexto();
        c.empleadoLookup = [this](int numero, QString &descripcion) {
            if (!empleados.locate(QStringLiteral("CB_CODIGO"), OleVariant(numero))) {
                return false;
            }
            descripcion = empleados.field(QStringLiteral("PRETTYNAME")).asString();
            return true;
        };
        c.cdsEmpleadoLookup = [this]() -> ClientDataSet * { return &empleados; };
        c.usaPlazas = [this] { return usaPlazas; };
    }

    PlazasRecursos plazas() { return PlazasRecursos(*dm); }
    VelaClientDataSet &cds() { return dm->cdsPlazas(); }

    // "folio:holder>reports" of every plaza on the server.
    QStringList arbol()
    {
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT PL_FOLIO, CB_CODIGO, PL_REPORTA FROM PLAZA ORDER BY "
                                           "PL_FOLIO"));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1:%2>%3")
                             .arg(q.value(0).toInt())
                             .arg(q.value(1).toInt())
                             .arg(q.value(2).toInt()));
        }
        return filas;
    }

    ClientDataSet empleados;
    bool usaPlazas = false;
};

// Create a plaza under plaza 2, give it a holder, swap holders with plaza 2, move its reporting
// line (a line that would make a loop is refused and undone), then delete plazas: the server's
// rows and the employees' plazas follow each step.
TEST_F(PlazasTest, createAssignSwapReportAndDelete)
{
    plazas().refrescaPlaza(2, false);
    EXPECT_EQ(dm->cdsOrganigrama().recordCount(), 2); // plazas 4 and 5 below plaza 2, not plaza 2
    cds().append();
    cds().field(QStringLiteral("PL_NOMBRE")).setAsString(QString::fromUtf8("Operador de producción A3"));
    cds().field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("OPE"));
    cds().field(QStringLiteral("PL_FEC_INI")).setAsDateTime(DateTime::encodeDate(2027, 1, 1));
    cds().field(QStringLiteral("PL_REPORTA")).setAsInteger(2);
    cds()
        .field(QStringLiteral("PL_ORDEN"))
        .setAsInteger(plazas().getMaxOrdenPlazas(QStringLiteral("OPE")) + 1);
    cds().post();
    ASSERT_TRUE(plazas().modificarPlaza(DateTime::encodeDate(2027, 7, 1), QStringLiteral("Plaza nueva")));
    EXPECT_EQ(arbol().last(), QStringLiteral("9:0>2"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_ORDEN FROM PLAZA WHERE PL_FOLIO = 9")),
              QStringLiteral("7"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PM_OBSERVA FROM PLAZA_MOV WHERE PL_FOLIO = 9")),
              QStringLiteral("Plaza nueva"));
    EXPECT_EQ(avisos.back(), (std::vector<int>{271, 10, 33, 50}));

    // Assign employee 101, who holds none.
    plazas().refrescaPlaza(9, false);
    cds().edit();
    cds().field(QStringLiteral("CB_CODIGO")).setAsInteger(101);
    cds().post();
    cds().enviar();
    EXPECT_EQ(arbol().last(), QStringLiteral("9:101>2"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_PLAZA FROM EMPLEADO WHERE CB_CODIGO = 101")),
              QStringLiteral("9"));

    // Swap the holders of plaza 9 and plaza 2.
    ASSERT_TRUE(
        plazas().cambiarTitularPlaza(2, 2, DateTime::encodeDate(2027, 7, 1), QStringLiteral("Cambio")));
    EXPECT_EQ(arbol().at(1), QStringLiteral("2:101>1"));
    EXPECT_EQ(arbol().last(), QStringLiteral("9:2>2"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_PLAZA FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("9"));
    EXPECT_EQ(cds().recordCount(), 1); // the current plaza read again
    EXPECT_EQ(cds().field(QStringLiteral("PL_FOLIO")).asInteger(), 9);

    // The reporting line: 9 under 3; then 1 under 9 would close a loop.
    EXPECT_TRUE(plazas().cambiaCodigoReporta(3));
    EXPECT_EQ(arbol().last(), QStringLiteral("9:2>3"));
    plazas().refrescaPlaza(1, false);
    EXPECT_FALSE(plazas().cambiaCodigoReporta(9));
    EXPECT_EQ(arbol().first(), QStringLiteral("1:1>0"));
    EXPECT_EQ(cds().field(QStringLiteral("PL_REPORTA")).asInteger(), 0);
    EXPECT_EQ(cds().changeCount(), 0);

    // Two vacant leaves go; then of 8 (vacant) and 2 (held) only 8 goes, the tree is read again
    // and the user is told.
    int cuantas = 0;
    EXPECT_TRUE(plazas().borrarPlazas(QStringLiteral("5,6"), cuantas));
    EXPECT_EQ(cuantas, 2);
    dm->cdsArbolPlazas().conectar();
    EXPECT_EQ(dm->cdsArbolPlazas().recordCount(), 7);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_TRUE(plazas().borrarPlazas(QStringLiteral("8,2"), cuantas));
        EXPECT_EQ(cuantas, 1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(
            boxes.shown()[0].mensaje,
            QString::fromUtf8("No se borraron todas las plazas: se borraron 1 de 2. Se leyó de nuevo el "
                              "árbol de plazas."));
    }
    EXPECT_EQ(dm->cdsArbolPlazas().recordCount(), 6);
    EXPECT_FALSE(dm->cdsArbolPlazas().locate(QStringLiteral("PL_FOLIO"), OleVariant(8)));
    EXPECT_EQ(arbol(),
              (QStringList{QStringLiteral("1:1>0"), QStringLiteral("2:101>1"), QStringLiteral("3:0>1"),
                           QStringLiteral("4:3>2"), QStringLiteral("7:8>1"), QStringLiteral("9:2>3")}));
}

// A swap with a plaza that no longer exists undoes everything and says so; both keep their holders.
// The org chart's drop moves the dragged plaza, whatever plaza cdsPlazas holds; what another user
// changed meanwhile (a plaza deleted, a move that now makes a loop) is refused with nothing pending.
TEST_F(PlazasTest, aDropMovesTheDraggedPlazaAndRefusesWhatChangedMeanwhile)
{
    plazas().refrescaPlaza(2, false);
    EXPECT_TRUE(plazas().mueveReporta(6, 4));
    EXPECT_TRUE(arbol().contains(QStringLiteral("6:0>4")));
    EXPECT_TRUE(arbol().contains(QStringLiteral("2:2>1")));
    // Meanwhile plaza 4 was put under plaza 5: plaza 5 may no longer go under 6.
    sqlExec(demo(), QStringLiteral("UPDATE PLAZA SET PL_REPORTA = 5 WHERE PL_FOLIO = 4"));
    EXPECT_FALSE(plazas().mueveReporta(5, 6));
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_TRUE(arbol().contains(QStringLiteral("5:0>2")));
    sqlExec(demo(), QStringLiteral("DELETE FROM PLAZA WHERE PL_FOLIO = 8"));
    EXPECT_FALSE(plazas().mueveReporta(8, 1));
    EXPECT_EQ(cds().changeCount(), 0);
}

TEST_F(PlazasTest, aSwapWithAPlazaThatIsGoneChangesNothing)
{
    plazas().refrescaPlaza(4, false);
    const QStringList antes = arbol();
    DialogScript boxes;
    boxes.answer(mrOk);
    EXPECT_FALSE(plazas().cambiarTitularPlaza(8, 77, DateTime::encodeDate(2027, 7, 1), QString()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Cambiar Titular"));
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("< Error al intercambiar plazas >"));
    EXPECT_EQ(arbol(), antes);
    EXPECT_EQ(cds().field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
    EXPECT_EQ(cds().changeCount(), 0);
}

// The vacancy filter's text, and the plazas it finds: a position code with a quote is quoted with
// the quote doubled and found; SQL text in a filter is refused by the server.
TEST_F(PlazasTest, vacancyFilterQuotesCodesAndTheServerRefusesSqlText)
{
    EXPECT_EQ(plazas().filtroPlazaVacantes(QStringLiteral("OPE"), 7),
              QStringLiteral(
                  "(PL_FOLIO = 7)or((( PU_CODIGO = 'OPE' )  AND ( CB_CODIGO = 0 ) AND ( ( ( PL_FEC_INI<= "
                  "'07/01/2027' ) AND ( PL_FEC_FIN>='07/01/2027' ) ) or ( ( PL_FEC_INI<= '07/01/2027' ) "
                  "AND ( PL_FEC_FIN='12/30/1899' ) ) )))"));
    const auto folios = [this](const QString &filtro) {
        cds().setData(dm->servidor().getPlazasFiltro(dm->empresa(), filtro).toByteArray());
        return recursosRenglones(cds(), {QStringLiteral("PL_FOLIO")});
    };
    EXPECT_EQ(folios(plazas().filtroPlazaVacantes(QStringLiteral("OPE"), 0)),
              (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    // Plaza 8 ended last year: not a vacancy, unless it is the plaza already chosen.
    EXPECT_EQ(folios(plazas().filtroPlazaVacantes(QString(), 8)).size(), 4);
    sqlExec(demo(), QStringLiteral("UPDATE PLAZA SET PU_CODIGO = 'O''P' WHERE PL_FOLIO = 6"));
    EXPECT_EQ(folios(plazas().filtroPlazaVacantes(QStringLiteral("O'P"), 0)),
              QStringList{QStringLiteral("6")});

    for (const char *sql : {"PL_FOLIO = 1; DELETE FROM PLAZA", "PL_FOLIO = 1 OR 1=1 --",
                            "PL_FOLIO IN (SELECT CB_CODIGO FROM EMPLEADO)"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(dm->servidor().getPlazasFiltro(dm->empresa(), QString::fromLatin1(sql)), Error);
    }
    // The folio list of a deletion is checked by the server too.
    EXPECT_THROW(dm->servidor().borrarPlazas(dm->empresa(), QStringLiteral("5) OR (1=1")), Error);
    EXPECT_EQ(arbol().size(), 8);
}

// Bad input keeps the row in edit with what was typed and sends nothing.
TEST_F(PlazasTest, badInputKeepsTheRowInEditAndSendsNothing)
{
    plazas().refrescaPlaza(3, false);
    const QStringList antes = arbol();
    cds().edit();
    cds().field(QStringLiteral("PL_NOMBRE")).setAsString(QString::fromUtf8("Supervisor de línea C"));
    const DateTime inicio = cds().field(QStringLiteral("PL_FEC_INI")).asDateTime();
    cds().field(QStringLiteral("PL_FEC_FIN")).setAsDateTime(DateTime(inicio.days() - 1));
    try {
        cds().post();
        FAIL() << "an end before the start was accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("La fecha final de vigencia debe ser mayor a la fecha de inicio"));
    }
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_EQ(cds().field(QStringLiteral("PL_NOMBRE")).asString(),
              QString::fromUtf8("Supervisor de línea C"));
    try {
        cds().field(QStringLiteral("CB_CODIGO")).setAsInteger(99999);
        FAIL() << "an unknown employee was accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Existe el Empleado #99999"));
    }
    EXPECT_EQ(cds().state(), DataSetState::Edit);
    EXPECT_EQ(cds().field(QStringLiteral("CB_CODIGO")).asInteger(), 0);
    EXPECT_EQ(cds().field(QStringLiteral("PL_NOMBRE")).asString(),
              QString::fromUtf8("Supervisor de línea C"));
    EXPECT_EQ(cds().changeCount(), 0);
    EXPECT_EQ(arbol(), antes);
}

// The holder checks: a terminated employee, one who holds a plaza, one proposed twice in the list
// of new plazas; with plazas in use, the fields that become required and the employer registration
// of a held plaza.
TEST_F(PlazasTest, holderChecksAndTheRequiredFieldsWithPlazas)
{
    plazas().crearListaPlazas();
    ClientDataSet &lista = dm->cdsListaEmpPlazas();
    lista.append();
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(102);
    EXPECT_EQ(lista.field(QStringLiteral("PRETTYNAME")).asString(), QStringLiteral("Flores, Juan Carlos"));
    lista.post();
    lista.append();
    const struct
    {
        int empleado;
        const char *mensaje;
    } casos[] = {
        {102, "Empleado ya tiene asignada plaza"}, // proposed already
        {2, "Empleado ya tiene asignada plaza"},   // holds plaza 2
        {5, "El Empleado # 5 está dado de baja"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empleado);
        try {
            lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.empleado);
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
    }
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(103);
    lista.post();
    // Editing the first row again: its own employee is not counted against it.
    lista.first();
    lista.edit();
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(102);
    EXPECT_TRUE(plazas().empleadoEnListaPlazas(103));
    EXPECT_EQ(dm->estado<EstadoPlazas>().filtroEmpleadosPlaza, QStringLiteral("NOT (CB_CODIGO in ( 103 ))"));
    lista.post();

    usaPlazas = true;
    dm->estado<EstadoPlazas>().numNiveles = [] { return 1; };
    dm->estado<EstadoPlazas>().nombreNivel = [](int) { return QStringLiteral("Departamento"); };
    plazas().refrescaPlaza(3, false);
    cds().edit();
    const auto rechazo = [this]() -> QString {
        try {
            cds().post();
        } catch (const DataSetError &e) {
            return e.message();
        }
        return QString();
    };
    cds().field(QStringLiteral("PL_NIVEL1")).setAsString(QString());
    EXPECT_EQ(rechazo(), QString::fromUtf8("Departamento no puede quedar vacío"));
    cds().field(QStringLiteral("PL_NIVEL1")).setAsString(QStringLiteral("PROD"));
    cds().field(QStringLiteral("PL_TURNO")).setAsString(QString());
    EXPECT_EQ(rechazo(), QString::fromUtf8("El turno no puede quedar vacío"));
    cds().field(QStringLiteral("PL_TURNO")).setAsString(QStringLiteral("VES"));
    cds().field(QStringLiteral("PL_PATRON")).setAsString(QStringLiteral("2"));
    EXPECT_EQ(rechazo(), QString()); // plaza 3 is vacant: its registration may change
    plazas().refrescaPlaza(2, false);
    cds().edit();
    cds().field(QStringLiteral("PL_PATRON")).setAsString(QStringLiteral("2"));
    EXPECT_EQ(rechazo(), QStringLiteral("El Registro Patronal no puede cambiar si la Plaza tiene Titular"));
}

// A kardex row's plaza brings the plaza's position, classification, shift, registration and
// levels; a plaza that does not exist, or none, clears them.
TEST_F(PlazasTest, theKardexPlazaHandlerCopiesOrClearsThePlazaFields)
{
    sqlExec(demo(),
            QStringLiteral("UPDATE PLAZA SET PL_NIVEL1 = 'PROD', PL_NIVEL2 = 'L1' WHERE PL_FOLIO = 5"));
    ClientDataSet kardex;
    for (const char *campo : {"CB_PUESTO", "CB_CLASIFI", "CB_TURNO", "CB_PATRON", "CB_NIVEL1", "CB_NIVEL2"}) {
        kardex.addFieldDef({.name = QLatin1String(campo), .type = FieldType::String, .size = 6});
    }
    kardex.addFieldDef({.name = QStringLiteral("CB_PLAZA"), .type = FieldType::Integer});
    kardex.createDataSet();
    kardex.field(QStringLiteral("CB_PLAZA")).events().onChange = [this](Field &f) {
        plazas().editHisKardexCB_PLAZAChange(f);
    };
    const QStringList campos = {QStringLiteral("CB_PUESTO"), QStringLiteral("CB_CLASIFI"),
                                QStringLiteral("CB_TURNO"),  QStringLiteral("CB_PATRON"),
                                QStringLiteral("CB_NIVEL1"), QStringLiteral("CB_NIVEL2")};
    const struct
    {
        int plaza;
        const char *campos;
    } casos[] = {{5, "OPE|D|MAT|1|PROD|L1"}, {77, "|||||"}, {0, "|||||"}};
    kardex.append();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plaza);
        kardex.field(QStringLiteral("CB_PLAZA")).setAsInteger(c.plaza);
        QStringList valores;
        for (const QString &campo : campos) {
            valores.append(kardex.field(campo).asString());
        }
        EXPECT_EQ(valores.join(u'|'), QString::fromLatin1(c.campos));
    }
}

} // namespace cardo

namespace cardo {

// Reversing the termination of employee 5: refused while the movement before it has no plaza,
// names a plaza that is gone or one that another employee holds; a vacant plaza lets it through,
// with the termination still the current row.
TEST_F(PlazasTest, aTerminationIsReversedOnlyWhenItsLastPlazaIsFree)
{
    usaPlazas = true;
    empleado = 5;
    const QString fin = QString::fromUtf8(
        ".\r\nYa no es posible dar reversa a la Baja del Empleado.\r\n Si quiere activarlo, favor de "
        "reingresarlo y asignarle una plaza vacante");
    const struct
    {
        int plaza;
        QString mensaje;
    } casos[] = {
        {0, QString::fromUtf8("No se pudó determinar la última plaza que tenía el Empleado 5") + fin},
        {77, QStringLiteral("La plaza #77 que tenía el Empleado 5, ya no existe") + fin},
        {2,
         QStringLiteral("La plaza #2 que tenía el Empleado 5, se encuentra ocupada por el Empleado 2") + fin},
        {3, QString()},
    };
    VelaClientDataSet &kardex = dm->cdsHisKardex();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plaza);
        sqlExec(demo(),
                QStringLiteral("UPDATE KARDEX SET CB_PLAZA = ? WHERE CB_CODIGO = 5 AND CB_TIPO <> 'BAJA'"),
                {c.plaza});
        kardex.close();
        kardex.conectar();
        ASSERT_TRUE(kardex.locate(QStringLiteral("CB_TIPO"), OleVariant(QStringLiteral("BAJA"))));
        const RecordId baja = kardex.bookmark();
        QString mensaje;
        try {
            plazas().validaPlazaReversaBaja();
        } catch (const DataSetError &e) {
            mensaje = e.message();
        }
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(kardex.bookmark(), baja);
    }
}

} // namespace cardo
