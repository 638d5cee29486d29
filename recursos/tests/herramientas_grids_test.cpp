#include "recursos/herramientas_grids.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/grids_captura.h"
#include "recursos/kardex.h"
#include "recursos/tests/recursos_test_support.h"

#include <stdexcept>

namespace cardo {

// The tools' capture grids against the stand-in server. In the demo, employee 1 holds the helmet
// C-001 and boots, employee 3 the drill T-003.
class HerramientasGridsTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        dm->contexto().empleadoLookup = [this](int numero, QString &descripcion) {
            descripcion = enServidor(
                QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = %1")
                    .arg(numero));
            return !descripcion.isEmpty();
        };
        GridsCaptura &grids = dm->estado<GridsCaptura>();
        grids.abreGrid = [this](const QString &grid, const OleVariant &general) {
            abiertos.append(grid);
            generales.push_back(general);
        };
    }

    HerramientasGrids grids() { return HerramientasGrids(*dm); }

    void entrega(VelaClientDataSet &g, int empleadoFila, const char *tool, const char *referencia)
    {
        g.append();
        if (empleadoFila != 0) {
            g.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleadoFila);
        }
        g.field(QStringLiteral("TO_CODIGO")).setAsString(QLatin1String(tool));
        g.field(QStringLiteral("KT_REFEREN")).setAsString(QLatin1String(referencia));
        g.post();
    }

    int activas(int numero)
    {
        return cuentaServidor(
            QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = %1 AND KT_ACTIVO = 'S'")
                .arg(numero));
    }

    // The termination of the active employee as the kardex leaves it: written, with its date.
    void bajaEscrita(DateTime fecha)
    {
        VelaClientDataSet &k = dm->cdsEditHisKardex();
        k.close();
        k.events() = DataSetEvents();
        k.alCrearCampos = nullptr;
        k.init();
        k.addDateField(QStringLiteral("CB_FECHA"));
        k.createTempDataset();
        k.append();
        k.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
        k.post();
        dm->refrescoKardex().set();
    }

    QStringList abiertos;
    std::vector<OleVariant> generales;
};

// Delivering to the active employee: the tool and the size are checked as they are typed, the
// description follows the code, and the send tells the shell the tools and the loans.
TEST_F(HerramientasGridsTest, deliverAToolToTheActiveEmployee)
{
    empleado = 2;
    grids().editarGridEmpTools();
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("GridEmpTools")});
    VelaClientDataSet &g = dm->cdsGridEmpTools();
    g.conectar();
    EXPECT_TRUE(g.isEmpty());
    g.append();
    EXPECT_EQ(g.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    const struct
    {
        const char *campo;
        const char *valor;
        const char *error;
    } cases[] = {
        {"TO_CODIGO", "", "Código de Herramienta NO Puede Quedar Vacío"},
        {"TO_CODIGO", "MARTIL", "No Existe el Código de Herramienta: MARTIL"},
        {"KT_TALLA", "XXL", "No Existe el Código de Talla: XXL"},
        {"KT_TALLA", "", ""},
        {"KT_TALLA", "G", ""},
        {"TO_CODIGO", "guante", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.campo << " " << c.valor);
        try {
            g.field(QLatin1String(c.campo)).setAsString(QString::fromUtf8(c.valor));
            EXPECT_EQ(*c.error, '\0');
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
    }
    EXPECT_EQ(g.field(QStringLiteral("TO_DESCRIP")).asString(), QStringLiteral("Guantes"));
    g.post();
    g.enviar();
    EXPECT_EQ(g.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT KT_TALLA || '/' || US_CODIGO FROM KAR_TOOL WHERE CB_CODIGO = 2 AND "
                                  "TO_CODIGO = 'guante'")),
        QStringLiteral("G/1"));
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{158, 57}}));
}

// Delivering a numbered tool that another employee holds asks to continue: Cancel drops the
// row from the grid's changes, OK sends it again accepting the conflict. An unknown employee is
// refused as typed.
TEST_F(HerramientasGridsTest, aToolLentToAnotherEmployeeAsksToContinue)
{
    VelaClientDataSet &g = dm->cdsGridGlobalTools();
    g.conectar();
    g.append();
    try {
        g.field(QStringLiteral("CB_CODIGO")).setAsInteger(999);
        ADD_FAILURE() << "accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Existe el Empleado #999"));
    }
    g.cancel();
    for (const ModalResult respuesta : {mrCancel, mrOk}) {
        SCOPED_TRACE(respuesta);
        avisos.clear();
        entrega(g, 3, "CASCO", "C-001");
        EXPECT_FALSE(g.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
        DialogScript boxes;
        boxes.answer(respuesta);
        g.enviar();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(
            boxes.shown().at(0).mensaje,
            QString::fromUtf8("La Herramienta CASCO Referencia C-001 está Prestada al Empleado 1\r\n\r\n"
                              "¿ Desea Continuar ?"));
        EXPECT_EQ(g.changeCount(), 0);
        EXPECT_EQ(
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 3 AND TO_CODIGO = "
                                          "'CASCO'")),
            respuesta == mrOk ? 1 : 0);
        EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{158, 57}}));
        g.emptyDataSet();
    }
    // The global grid opens with the general employee lookup and restores it, also on a failure.
    std::vector<QString> pasos;
    GridsCaptura &c = dm->estado<GridsCaptura>();
    c.setLookupEmpleado = [&pasos](TipoLookupEmpleado t) {
        pasos.push_back(QStringLiteral("set %1").arg(int(t)));
    };
    c.resetLookupEmpleado = [&pasos] { pasos.push_back(QStringLiteral("reset")); };
    c.abreGrid = [](const QString &, const OleVariant &) { throw std::runtime_error("grid"); };
    EXPECT_THROW(grids().editarGridGlobalTools(), std::runtime_error);
    EXPECT_EQ(pasos, (std::vector<QString>{QStringLiteral("set 0"), QStringLiteral("reset")}));
}

// After a termination is written the tools the employee holds are returned: through the return
// grid opened with the termination date, or all at once with the date and "BAJA". Nothing is
// offered when the termination was not written or the employee holds no tools.
TEST_F(HerramientasGridsTest, theToolsOfATerminatedEmployeeAreReturned)
{
    const DateTime fecha = DateTime::encodeDate(2027, 6, 30);
    empleado = 1;
    dm->refrescoKardex().clear();
    dm->kardex().revisaTools(true);
    EXPECT_TRUE(abiertos.isEmpty());

    bajaEscrita(fecha);
    dm->kardex().revisaTools(true);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("GridRegresarTools")});
    ASSERT_EQ(generales.size(), 1U);
    EXPECT_EQ(generales.at(0).toDateTime(), fecha);
    EXPECT_EQ(dm->empleadoTools(), 1);
    EXPECT_EQ(
        recursosRenglones(dm->cdsGridBackTools(), {QStringLiteral("TO_CODIGO"), QStringLiteral("TO_DESCRIP"),
                                                   QStringLiteral("KT_ACTIVO")}),
        (QStringList{QStringLiteral("BOTAS|Botas de seguridad|"), QStringLiteral("CASCO|Casco|")}));

    abiertos.clear();
    dm->kardex().revisaTools(false);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(activas(1), 0);
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 1 AND KT_MOT_FIN = "
                                      "'BAJA' AND KT_FEC_FIN = '2027-06-30'")),
        2);
    EXPECT_EQ(activas(3), 1);

    // Once returned there is nothing more to return.
    dm->kardex().revisaTools(true);
    EXPECT_TRUE(abiertos.isEmpty());

    // The return grid opened by hand starts empty, with no employee chosen.
    dm->setEmpleadoTools(3);
    dm->cdsGridBackTools().refrescar();
    grids().editarGridRegresarTools();
    EXPECT_EQ(dm->empleadoTools(), 0);
    EXPECT_TRUE(dm->cdsGridBackTools().isEmpty());
    EXPECT_FALSE(generales.back().toBool());
}

} // namespace cardo
